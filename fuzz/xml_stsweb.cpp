// An STS-Web export as the import reads it: the bytes are the file, read through the SAX frame
// into the 21 record tables; every service's teachers are then walked as the transfer walks them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "exchange/national/BaseDbXMLStsWeb.h"
#include "exchange/national/DbXMLReader.h"
#include "foundation/objects/Fondation.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

namespace {

// The tables of the import, without its windows or transfer.
class TBaseFuzzStsWeb : public TBaseDbXMLStsWeb {
 public:
  // These overrides refuse file choice, transfer and import and give no status after a transfer,
  // so the base serves here only to hold the records that are read.
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>&, const std::string&) override { return false; }
  bool DoitTransferer() override { return false; }
  bool PeutImporter() override { return false; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
};

const std::string& FichierFuzzStsWeb() {
  // Built once per process and reused for each input. The process number in the name keeps fuzzers
  // running side by side from overwriting each other's file.
  static const std::string chemin =
      (std::filesystem::temp_directory_path() / ("korvale-fuzz-stsweb-" + std::to_string(::getpid()) + ".xml")).string();
  return chemin;
}

}  // namespace

void InitialiserCible() { InitialiserFondation(); }

// One seed with both kinds of service: one in division 6A, one in a group attached to that
// division. Teacher 7 is among the individuals and teacher 8 is not, so the seed holds a reference
// that can be resolved and one that cannot.
std::vector<std::string> Semences() {
  return {
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><STS_VAD><PARAMETRES><UAJ CODE=\"0750002B\"><ACADEMIE>"
      "<LIBELLE>PARIS</LIBELLE></ACADEMIE></UAJ><ANNEE_SCOLAIRE ANNEE=\"2008\"/></PARAMETRES><NOMENCLATURES>"
      "<MATIERES><MATIERE CODE=\"1\"><CODE_GESTION>M</CODE_GESTION></MATIERE></MATIERES><MODS_COURS>"
      "<MOD_COURS CODE=\"CG\"/></MODS_COURS><MEFS><MEF CODE=\"9\"><MEFSTAT4>2</MEFSTAT4></MEF></MEFS></NOMENCLATURES>"
      "<DONNEES><INDIVIDUS><INDIVIDU ID=\"7\" TYPE=\"epp\"><NOM_USAGE>A</NOM_USAGE><PROFS_PRINC><PROF_PRINC>"
      "<CODE_STRUCTURE>6A</CODE_STRUCTURE></PROF_PRINC></PROFS_PRINC></INDIVIDU></INDIVIDUS><STRUCTURE><DIVISIONS>"
      "<DIVISION CODE=\"6A\"><SERVICES><SERVICE CODE_MATIERE=\"1\" CODE_MOD_COURS=\"CG\"><ENSEIGNANTS>"
      "<ENSEIGNANT ID=\"7\"/><ENSEIGNANT ID=\"8\"/></ENSEIGNANTS></SERVICE></SERVICES></DIVISION></DIVISIONS>"
      "<GROUPES><GROUPE CODE=\"G \"><DIVISIONS_APPARTENANCE><DIVISION_APPARTENANCE CODE=\"6A\"/>"
      "</DIVISIONS_APPARTENANCE><SERVICES><SERVICE CODE_MATIERE=\"1\"><ENSEIGNANTS><ENSEIGNANT ID=\"7\"/>"
      "</ENSEIGNANTS></SERVICE></SERVICES></GROUPE></GROUPES></STRUCTURE></DONNEES></STS_VAD>",
  };
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  {
    // The inner block closes the stream, and so flushes it, before the reader opens the same path.
    std::ofstream sortie(fuzz::FichierFuzzStsWeb(), std::ios::binary | std::ios::trunc);
    sortie.write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
  }
  fuzz::TBaseFuzzStsWeb base;
  base.DeclarerTables();
  const TFichierXMLStsWeb fichier;
  TPossede<TDbXMLReader> lecteur(Creer<TDbXMLReader>(base));
  fichier.DeclarerAssociations(*lecteur);
  // A malformed input is an ordinary outcome: the status is freed and the walk still runs over
  // whatever the tables hold.
  if (TErreurStatut* statut = lecteur->LireFichier(fuzz::FichierFuzzStsWeb())) statut->Free();
  // Releasing the reader first makes the walk depend only on what `base` holds.
  lecteur.reset();
  // What the product's transfer reads of each service: its structure and its teachers' links.
  if (TTableDbXML* services = base.TableStsWeb("STSEDTService"))
    for (int32_t i = 0; i < services->Nombre(); ++i) {
      // The cast is unchecked: it relies on the records of this table being TArticleDbSconet.
      const auto& service = static_cast<const TArticleDbSconet&>(*services->Article(i));
      // A teacher whose Lien is null is skipped; for the others the key is computed and dropped,
      // since only the access matters.
      for (TArticleDbXML* e : service.Valeur("Enseignants").Liste)
        if (const TArticleDbXML* individu = static_cast<const TArticleDbSconet&>(*e).Valeur("Individu").Lien)
          (void)individu->DonnerCle();
      if (const TArticleDbXML* structure = service.Valeur("Structure").Lien) (void)structure->DonnerCle();
    }
  std::remove(fuzz::FichierFuzzStsWeb().c_str());
  return 0;
}
