// The built-in resource strings and the loaders that answer them through the
// translation dictionary.
//
// Each built-in message is a resource string: a name "<Unit>_RS_<Name>", a number
// (65535 for the first of the program's map, counting down) and a default text.
// They are declared in ChainesRessources.def; the program carries their map
// ("DRC" of its own module), which the dictionary merges, so a "CHAINES" entry of
// the same name translates them.
//
// `ChargerChaineRessource` answers a resource string through the dictionary by its
// number; while the dictionary is being built (a string needed by the build
// itself) it answers the default text, so the build never recurses into itself.
// Nothing patches code: the loaders are plain lookups.
//
// Threads: any thread; the recursion guard is per thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/text/FormatTexte.h"
#include "foundation/text/ModulesRessources.h"

namespace korvale {

class TTraceSimple;

struct TChaineRessource {
  const char* nom;
  int32_t numero;
  const char* defaut;  // Windows-1252
};

#define KORVALE_RS(nom, texte) extern const TChaineRessource nom;
#include "foundation/text/ChainesRessources.def"
#undef KORVALE_RS

// The text of a resource string in the current language (Windows-1252).
std::string ChargerChaineRessource(const TChaineRessource& chaine);
// Formatted; the default text is used when the translation does not fit.
std::string FormaterRessource(const TChaineRessource& chaine, const TArgsFormat& args);

// The resource module of the module named `nomFichier` (exactly), after the
// language was chosen (once); 0 when no module has that name.
THandleModule ChargerModuleRessources(const std::string& nomFichier);
// Numbered string-table strings: the program has none; empty text.
std::string ChargerChaineNumerotee(int32_t numero);

// Every built-in resource string, in map order.
const std::vector<const TChaineRessource*>& ToutesChainesRessources();
// The program's resource-string map, in the "DRC" text form.
std::string TexteDRCProgramme();
// Puts the compiled-in map into the program's module (once).
void InstallerRessourcesProgramme();

// 0: nothing done yet; 2: a language module was chosen at preparation; 5: none was.
extern uint8_t UNatureExecutable;
// Run by the dictionary's creation: chooses the language once.
void PreparerHooks(TTraceSimple* trace);

}  // namespace korvale
