// Resource modules: the program's own module and language modules loaded as data.
//
// A language module is a data file of the project's own: the UTF-8 text of the
// translation dictionary in its "CHAINES" form (entries <chaine cle="KEY">TEXT</chaine>),
// kept next to the program and named by "Config.lng". Loading one gives a handle
// under which its content is the resource "CHAINES".
//
// The program's own module (`kModuleProgramme`) holds the compiled-in resources:
// "DRC", the map of the built-in resource strings, and, when the program sets one,
// its own "CHAINES". Every module has a resource module, where its translated
// resources are read: at first itself, then the language module once one applies.
//
// Threads: every operation takes the unit's lock; a returned content is a copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

using THandleModule = uintptr_t;  // 0: none
constexpr THandleModule kModuleProgramme = 1;

// Loads a file as a data module; 0 when it cannot be read. Each call gives a new handle.
THandleModule ChargerModuleDonnees(const std::string& chemin);
void LibererModule(THandleModule module);
bool ModuleCharge(THandleModule module);
std::string NomFichierModule(THandleModule module);

// A resource of a module ("CHAINES", "DRC"); none when the module lacks it.
std::optional<std::string> DonnerRessource(THandleModule module, const std::string& nom);
// Sets a compiled-in resource of the program's own module.
void DefinirRessourceProgramme(const std::string& nom, const std::string& contenu);

// The program's loaded modules (the program itself first).
std::vector<THandleModule> ListerModules();
THandleModule DonnerModuleRessources(THandleModule module);
// Gives the module a resource module; the old one is released when it is another file.
void AffecterModuleRessources(THandleModule module, THandleModule ressources);

// The folder of the program's data ("Config.lng", language modules), with a final
// "/": the program's folder unless one was set (tests, installations).
std::string DonnerRepertoireProgramme();
// The running program's file, as the system names it (empty when it cannot say).
std::string DonnerCheminProgramme();
void DefinirRepertoireProgramme(const std::string& dossier);

}  // namespace korvale
