// A dBase file as the imports read it: the header and its field descriptors checked against the
// file's size, then every live record read through each typed field reader.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "exchange/bases/DBase.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/objects/Fondation.h"
#include "fuzz/CibleFuzz.h"
#include "platform/AffichageMessage.h"

namespace korvale::fuzz {

namespace {

// The refusals are told in the message box: kept quiet here.
class TAfficheurMuetDBase : public IAfficheurMessages {
 public:
  int32_t Afficher(const std::string&, const std::string&, int32_t, uint32_t) override { return reponseOk; }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

}  // namespace

void InitialiserCible() {
  InitialiserFondation();
  static TAfficheurMuetDBase muet;
  DefinirAfficheurMessages(&muet);
  DefinirModeSignalementDBase(TModeSignalementDBase::msAfficherUneFois);
}

std::vector<std::string> Semences() {
  const std::string chemin =
      (std::filesystem::temp_directory_path() / ("korvale-fuzz-dbase-" + std::to_string(::getpid()) + ".DBF")).string();
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  AjouterChampDBase("IDENT", tcNumerique, 6, 0, contexte);
  AjouterChampDBase("NOMEL", tcCaractere, 25, 0, contexte);
  AjouterChampDBase("DATENAIS", tcDate, 8, 0, contexte);
  AjouterChampDBase("MOYENNE", tcNumerique, 6, 2, contexte);
  AjouterChampDBase("HORAIRE", tcDate, 17, 0, contexte);
  AjouterChampDBase("PRESENT", tcLogique, 1, 0, contexte);
  int n = 0;
  EcrireFichierDBase(contexte, nullptr,
                     [&n](TFichierDBase& c) {
                       if (n == 3) return true;
                       EcrireChampDBaseEnNombre(c, "IDENT", 1000 + n);
                       EcrireChampDBaseEnChaine(c, "NOMEL", n == 1 ? "Zo\xE9" : "DUPONT", true);
                       EcrireChampDBaseEnDate(c, "DATENAIS", n == 2 ? 0 : 39692 + n);
                       EcrireChampDBaseEnNombre(c, "MOYENNE", 12.5 + n);
                       EcrireChampDBaseEnDateHeure(c, "HORAIRE", 39692.25 + n);
                       return ++n, false;
                     },
                     nullptr);
  LibererDBase(contexte);
  std::ifstream f(chemin, std::ios::binary);
  std::string octets((std::istreambuf_iterator<char>(f)), {});
  std::remove(chemin.c_str());
  return {octets};
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  try {
    LireDonneesDBase(std::string(reinterpret_cast<const char*>(donnees), taille), "FUZZ.DBF",
                     [](TFichierDBase& c) {
                       for (const TChampDBase& champ : c.Champs) {
                         const std::string nom = champ.Nom();
                         std::string texte;
                         double nombre = 0;
                         TDateTime date = 0;
                         bool logique = false;
                         LireChampDBaseEnChaine(c, nom, texte, true);
                         LireChampDBaseEnNombre(c, nom, nombre);
                         LireChampDBaseEnBooleen(c, nom, logique);
                         try {
                           LireChampDBaseEnDate(c, nom, date);
                           LireChampDBaseEnDateHeure(c, nom, date);
                         } catch (const EConvertError&) {
                           // A text that is no date: the reader's own refusal.
                         }
                       }
                       return false;
                     });
  } catch (const Exception&) {
    // A number or a date that does not convert, raised on to the caller as the imports see it.
  }
  return 0;
}
