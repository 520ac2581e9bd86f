#include "foundation/text/HooksTraduction.h"

#include <mutex>

#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

enum : int32_t {
#define KORVALE_RS(nom, texte) kIndex_##nom,
#include "foundation/text/ChainesRessources.def"
#undef KORVALE_RS
  kNombreChainesRessources
};

thread_local bool tTraductionEnCours = false;

std::string EchapperDRC(const std::string& t) {
  std::string r;
  for (char c : t) {
    switch (c) {
      case '\r': r += "\\r"; break;
      case '\n': r += "\\n"; break;
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      default: r += c;
    }
  }
  return r;
}

}  // namespace

#define KORVALE_RS(nom, texte) const TChaineRessource nom{#nom, 65535 - kIndex_##nom, texte};
#include "foundation/text/ChainesRessources.def"
#undef KORVALE_RS

uint8_t UNatureExecutable = 0;

const std::vector<const TChaineRessource*>& ToutesChainesRessources() {
  static const std::vector<const TChaineRessource*> toutes = {
#define KORVALE_RS(nom, texte) &nom,
#include "foundation/text/ChainesRessources.def"
#undef KORVALE_RS
  };
  return toutes;
}

std::string TexteDRCProgramme() {
  const auto& kToutes = ToutesChainesRessources();
  std::string r = "/****************************************************************************\r\n"
                  "  Resource strings of the program\r\n"
                  "****************************************************************************/\r\n\r\n";
  for (const TChaineRessource* c : kToutes) r += std::string("#define ") + c->nom + " " + std::to_string(c->numero) + "\r\n";
  r += "STRINGTABLE\r\nBEGIN\r\n";
  for (const TChaineRessource* c : kToutes) r += std::string("\t") + c->nom + ",\t\"" + EchapperDRC(c->defaut) + "\"\r\n";
  r += "END\r\n";
  return r;
}

void InstallerRessourcesProgramme() {
  static std::once_flag fait;
  std::call_once(fait, [] { DefinirRessourceProgramme("DRC", TexteDRCProgramme()); });
}

std::string ChargerChaineRessource(const TChaineRessource& chaine) {
  if (tTraductionEnCours) return chaine.defaut;
  tTraductionEnCours = true;
  std::string texte;
  try {
    TraduireRessource(chaine.numero, kModuleProgramme, 0, texte);
  } catch (...) {
    texte = chaine.defaut;
  }
  tTraductionEnCours = false;
  return texte;
}

std::string FormaterRessource(const TChaineRessource& chaine, const TArgsFormat& args) {
  std::string resultat;
  if (EssayerFormater(ChargerChaineRessource(chaine), args, resultat)) return resultat;
  if (EssayerFormater(chaine.defaut, args, resultat)) return resultat;
  return chaine.defaut;
}

THandleModule ChargerModuleRessources(const std::string& nomFichier) {
  static std::once_flag choisi;
  std::call_once(choisi, [] { TChangementDeLangue::ChangerLangue(0, nullptr); });
  for (THandleModule m : ListerModules())
    if (NomFichierModule(m) == nomFichier) return DonnerModuleRessources(m);
  return 0;
}

std::string ChargerChaineNumerotee(int32_t) { return std::string(); }

void PreparerHooks(TTraceSimple* trace) {
  InstallerRessourcesProgramme();
  if (UNatureExecutable != 0) return;
  UNatureExecutable = TChangementDeLangue::ChangerLangue(0, trace) ? 2 : 5;
}

}  // namespace korvale
