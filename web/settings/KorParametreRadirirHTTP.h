#pragma once
// The web publication's settings: an in-memory Xi table of 319-byte records (name, type, value
// as text, version that introduced the setting), key 1 the name (exact, unique). Every setting
// is declared with its default, then "Client.cfg" in the program's folder overrides values: each
// non-empty line holds name, type ("boolean", "cardinal" or "string", any case), version and
// value, separated by tabs (the value is everything after the third tab, tabs included). A line
// changes a setting only when its name, type and version all match the declaration; any other
// line is ignored without a message. The file is outside input: read up to a bound
// (`TAILLE_MAXIMALE_CLIENT_CFG`, a larger file is ignored whole), a line's final carriage
// return dropped, texts cut to their fields.
// One object for the program (`InitialiserParametresRadirirHTTP` / `Finaliser...`), built and
// read on the main thread at start-up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

enum : uint8_t { PARAMETRE_CARDINAL = 1, PARAMETRE_BOOLEEN = 2, PARAMETRE_TEXTE = 3 };

#pragma pack(push, 1)
struct TArticleParametreHTTP {
  TTexteCourt<40> Nom;
  uint8_t Type;
  TTexteCourt<255> Valeur;
  TTexteCourt<20> Version;
};
#pragma pack(pop)
static_assert(sizeof(TArticleParametreHTTP) == 319);

inline constexpr size_t TAILLE_MAXIMALE_CLIENT_CFG = 1u << 20;

class TParametresRadirirHTTP {
 public:
  // Declares every setting with its default, then reads "Client.cfg" of the program's folder.
  TParametresRadirirHTTP();
  ~TParametresRadirirHTTP();
  TParametresRadirirHTTP(const TParametresRadirirHTTP&) = delete;
  TParametresRadirirHTTP& operator=(const TParametresRadirirHTTP&) = delete;

  void CreerTableParametres();
  void DetruireTableParametres();
  // A new setting; false when the name is declared already (the first declaration stays).
  bool DeclarerParametreHTTP(std::string_view nom, uint8_t type, std::string_view valeur, std::string_view version);
  // The value of a setting declared with exactly that name, type and version; true when it changed.
  bool ModifierParametreHTTP(std::string_view nom, uint8_t type, std::string_view valeur, std::string_view version);
  // The setting exists, is a boolean and its value is exactly "1" or "true".
  bool EstParametreHTTPVrai(std::string_view nom) const;
  // The stored value (empty when the setting is unknown).
  std::string DonnerValeurParametreHTTP(std::string_view nom) const;
  // "boolean" 2, "cardinal" 1, "string" 3 (any case); anything else 0.
  static uint8_t DonnerTypeParametreHTTP(std::string_view texte);
  // Applies the lines of a settings file's text.
  void AppliquerClientCfg(std::string_view contenu);
  void ChargerClientCfg();

 private:
  bool Rechercher(std::string_view nom) const;
  void DeclarerParametresParDefaut();
  PXi table_ = nullptr;
};

void InitialiserParametresRadirirHTTP();
void FinaliserParametresRadirirHTTP();
// The program's settings (created on first use).
TParametresRadirirHTTP& ParametresRadirirHTTP();

}  // namespace korvale
