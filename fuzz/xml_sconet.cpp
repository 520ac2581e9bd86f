// A SCONET BEE file as the import reads it: the first byte chooses the file kind (of the seven),
// the rest is the file, read through the SAX frame into the 41 record tables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "exchange/national/BaseDbXMLSconet.h"
#include "exchange/national/DbXMLReader.h"
#include "foundation/objects/Fondation.h"
#include "fuzz/CibleFuzz.h"

namespace korvale::fuzz {

namespace {

// The tables of the import, without its windows or transfer.
class TBaseFuzzSconet : public TBaseDbXMLSconet {
 public:
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>&, const std::string&) override { return false; }
  bool DoitTransferer() override { return false; }
  bool PeutImporter() override { return false; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
};

// Built on the first call and kept for the whole process, so every input reuses one path; the
// process id keeps targets running side by side off each other's file.
const std::string& FichierFuzzSconet() {
  static const std::string chemin =
      (std::filesystem::temp_directory_path() / ("korvale-fuzz-sconet-" + std::to_string(::getpid()) + ".xml")).string();
  return chemin;
}

}  // namespace

void InitialiserCible() { InitialiserFondation(); }

std::vector<std::string> Semences() {
  const std::string tete = "<PARAMETRES><UAJ>0750001A</UAJ><DATE_EXPORT>15/09/2008</DATE_EXPORT></PARAMETRES>";
  // The leading byte is the file kind: with seven kinds, 5 % 7 picks index 5. Identifiers recur
  // across the sections, such as ELEVE_ID 1 in the pupil, option and structure records and
  // ADRESSE_ID 7 in the pupil and address, so the records refer to one another.
  return {
      std::string(1, '\x05') + "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><BEE_ELEVES>" + tete +
          "<DONNEES><ELEVES><ELEVE ELEVE_ID=\"1\"><NOM>Zo\xE9</NOM><ADRESSE_ID>7</ADRESSE_ID>"
          "<SCOLARITE_AN_DERNIER><CODE_MEF>1</CODE_MEF></SCOLARITE_AN_DERNIER></ELEVE></ELEVES>"
          "<OPTIONS><OPTION ELEVE_ID=\"1\"><OPTIONS_ELEVE><NUM_OPTION>1</NUM_OPTION></OPTIONS_ELEVE></OPTION></OPTIONS>"
          "<STRUCTURES><STRUCTURES_ELEVE ELEVE_ID=\"1\"><STRUCTURE CODE_STRUCTURE=\"6A \"/></STRUCTURES_ELEVE></STRUCTURES>"
          "<ADRESSES><ADRESSE ADRESSE_ID=\"7\"/></ADRESSES></DONNEES></BEE_ELEVES>",
      std::string(1, '\x04') + "<BEE_STRUCTURES>" + tete +
          "<DONNEES><DIVISIONS><DIVISION CODE_STRUCTURE=\"6A\"><MEFS_APPARTENANCE><MEF_APPARTENANCE CODE_MEF=\"1\"/>"
          "</MEFS_APPARTENANCE></DIVISION></DIVISIONS><GROUPES><GROUPE CODE_STRUCTURE=\"G\"><DIVISIONS_APPARTENANCE>"
          "<DIVISION_APPARTENANCE CODE_STRUCTURE=\"6A\"/></DIVISIONS_APPARTENANCE></GROUPE></GROUPES></DONNEES>"
          "</BEE_STRUCTURES>",
      std::string(1, '\x01') + "<BEE_ETABLISSEMENTS>" + tete +
          "<DONNEES><ACADEMIES><ACADEMIE CODE_ACADEMIE=\"01\"><ETABLISSEMENTS><ETABLISSEMENT CODE_RNE=\"1\"/>"
          "</ETABLISSEMENTS></ACADEMIE></ACADEMIES></DONNEES></BEE_ETABLISSEMENTS>",
  };
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  // An empty input has no kind byte, and taille - 1 would wrap round to a huge size.
  if (taille == 0) return 0;
  const auto& kinds = DescriptionsFichiersSconet();
  // The modulo keeps any byte in range: with seven kinds, 9 gives index 2.
  const TFichierXMLSconet fichier(kinds[donnees[0] % kinds.size()]);
  {
    // The inner block closes the stream, which flushes it, before the reader opens the file by
    // name; trunc drops the tail of a longer earlier input.
    std::ofstream sortie(fuzz::FichierFuzzSconet(), std::ios::binary | std::ios::trunc);
    sortie.write(reinterpret_cast<const char*>(donnees + 1), static_cast<std::streamsize>(taille - 1));
  }
  fuzz::TBaseFuzzSconet base;
  base.DeclarerTables();
  TPossede<TDbXMLReader> lecteur(Creer<TDbXMLReader>(base));
  fichier.DeclarerAssociations(*lecteur);
  // A non-null status belongs to this caller, which frees it; the run goes on either way, so the
  // check below also meets tables left partly filled.
  if (TErreurStatut* statut = lecteur->LireFichier(fuzz::FichierFuzzSconet())) statut->Free();
  // The reader was built on base, so it is released first and the check runs with no reader
  // attached.
  lecteur.reset();
  if (TErreurStatut* statut = base.VerifierAvantTransfert()) statut->Free();
  std::remove(fuzz::FichierFuzzSconet().c_str());
  return 0;
}
