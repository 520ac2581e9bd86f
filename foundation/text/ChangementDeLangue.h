// Language modules and the change of language.
//
// "Config.lng", in the program's folder (`DonnerRepertoireProgramme`), says which
// module serves which language: lines NAME=VALUE ending with CR LF, NAME being a
// language and country ("fr-FR"), a language ("fr"), "Defaut" (VALUE: the module's
// file name, relative to the program's folder) or "CheminMiseAJour" (an update
// location). It is read once per run. The first line whose NAME is L-C, L or
// "Defaut" wins: file order alone decides.
//
// A change loads the module as data, asks every subscriber (`INotifiableLangue`,
// in subscription order) to prepare; the first refusal stops it before anything
// switches. Then the module becomes the resource module of the program and the
// subscribers are told to switch.
//
// An update location in "Config.lng" ("CheminMiseAJour") is where a new copy of the
// module is fetched before a change (`MettreAJour`): the location followed by the
// module's file name, over HTTP or HTTPS only, with time limits and a size cap. Only a
// whole answer of status 200 (its announced length received) of at least 9 bytes that
// is not an error page ("<!DOCTYPE") replaces the module, through a temporary file
// renamed over it; any failure keeps the module present and goes to the trace.
//
// Threads: a change runs on the thread that asks for it (start-up or main thread);
// the subscriber list is not locked. Subscribers protect their own switch.
// A subscriber must leave the list (`Desinscrire`) before it is freed.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/text/ModulesRessources.h"

namespace korvale {

class TTraceSimple;

// An object holding texts that must follow the language. The list of subscribers
// holds a counted reference on each.
class INotifiableLangue : public virtual IInterface {
public:
  static constexpr TGUID IID = GuidDe("{6A839580-0498-4E00-B216-1882F1485993}");
  // Loads what is needed from the module without using it yet; False refuses.
  virtual bool PreparerChangement(THandleModule module) = 0;
  // Switches to what was prepared.
  virtual void ValiderChangement(THandleModule module) = 0;

protected:
  ~INotifiableLangue() = default;
};

// The largest language module fetched (bytes).
inline constexpr uint64_t TAILLE_MAXIMALE_MODULE_LANGUE = 16u << 20;

class TModuleDeRessources {
public:
  TModuleDeRessources(std::string chemin, TTraceSimple* trace);
  ~TModuleDeRessources();  // releases a handle still kept
  TModuleDeRessources(const TModuleDeRessources&) = delete;
  TModuleDeRessources& operator=(const TModuleDeRessources&) = delete;

  // Fetches a new copy of the module from `prefixe` + the module's file name (see above);
  // False, the module file untouched, when none was installed.
  bool MettreAJour(const std::string& prefixe);
  // Loads the file on the first call and keeps the handle; with `ceder`, the
  // handle is given away and the next call loads the file again. 0 on failure.
  THandleModule Charger(bool ceder);
  // Makes the module the resource module of every module of the program.
  void Appliquer();

private:
  std::string FChemin;
  TTraceSimple* FTrace;
  THandleModule FHandle = 0;
};

class TChangementDeLangue {
public:
  static bool Inscrire(INotifiableLangue* abonne);
  static bool Desinscrire(INotifiableLangue* abonne);
  // The whole change for a locale (a Windows locale number; 0: the user's, from
  // the environment). True when a module was loaded.
  static bool ChangerLangue(uint32_t locale, TTraceSimple* trace);
  // The same for a language and country ("fr", "FR").
  static bool ChangerLangue(const std::string& langue, const std::string& pays, TTraceSimple* trace);
  // The change to a given module file.
  static bool ChargerModule(const std::string& chemin, TTraceSimple* trace);
};

// The content of "Config.lng", read on the first call (empty when missing).
std::string LireConfigLangue();
// Forgets the cached content (shutdown; tests).
void OublierConfigLangue();
// The module file for a language and country, empty when no line matches.
std::string DonnerFichierLangue(const std::string& langue, const std::string& pays);
std::string DonnerFichierLangue(uint32_t locale);
std::string DonnerCheminMiseAJour();
// The language and country of a locale number (0: the user's environment).
void DonnerLangueEtPays(uint32_t locale, std::string& langue, std::string& pays);

}  // namespace korvale
