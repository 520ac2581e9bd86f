// The translation dictionary: every user-visible text is looked up by its key.
//
// Texts come from the "CHAINES" resource of the current resource module (a
// language module, Config.lng) and from the resource-string maps ("DRC") of the
// program's modules, merged into one table: a resource string is found by its
// name or by its number and module; a "CHAINES" entry named like a resource
// string overrides its default text.
//
// One dictionary serves the process. It is created on first use (`DonnerDictionnaire`)
// and follows language changes in two steps (prepare, then switch). It is an
// interfaced object without destroy-at-zero: the unit owns it and frees it when
// the last user gives it back after `TerminerDictionnaire`.
//
// Threads: the creation, the release, every search and every conversion of a
// found text, and both steps of a language switch run under one process-wide
// lock; callers receive copies of the texts, so a language change never tears or
// frees a text in use.
//
// Failures: an unknown key gives an empty text. Formatted lookups
// (`TraduireFormat`, `FormaterRessource`) fall back to the built-in text when the
// translation does not fit the arguments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/TableModele.h"

namespace korvale {

struct TypeTraduction {
  std::string cle;            // Windows-1252
  int32_t numero = 0;         // resource number, 0 when the key is no resource string
  THandleModule module = 0;   // module whose map declared the number
  std::shared_ptr<TChaineUnicode> texte;
};

class TTableTraductions : public TTableModele<TypeTraduction> {
public:
  TTableTraductions();
  bool ChercherParCle(const std::string& cle, int32_t& ident, const TypeTraduction*& enregistrement) const;
  bool ChercherParRessource(int32_t numero, THandleModule module, const TypeTraduction*& enregistrement,
                            int32_t& ident) const;
  // Replaces a record in place (the indexes follow).
  bool ModifierEnregistrement(int32_t ident, TypeTraduction enregistrement) { return Modifier(ident, std::move(enregistrement)); }

private:
  TIndexModele<TypeTraduction>* FParCle;
  TIndexModele<TypeTraduction>* FParRessource;
};

// Reads the entries of a "CHAINES" text into the table.
void LireChaines(TTableTraductions& table, const std::string& chaines);
// Merges one resource-string map into the table.
void ChargerDRC(TTableTraductions& table, const std::string& drc, THandleModule module);
// Merges the map of every loaded module.
void ChargerRessourcesModules(TTableTraductions& table);

class TDictionnaire : public TObjetInterfacable, public INotifiableLangue {
  KORVALE_CLASSE(TDictionnaire, TObjetInterfacable)

  TDictionnaire();
  ~TDictionnaire() override;
  TDictionnaire(const TDictionnaire&) = delete;
  TDictionnaire& operator=(const TDictionnaire&) = delete;

  // Under the lock; the answer stays valid while the caller holds the dictionary
  // and the lock (use the lookups below, which copy).
  TChaineUnicode* Chercher(const std::string& cle);
  TChaineUnicode* ChercherRessource(int32_t numero, THandleModule module);
  THandleModule ModuleCourant() const { return FModule; }
  int32_t NombreTraductions() const;

  bool PreparerChangement(THandleModule module) override;
  void ValiderChangement(THandleModule module) override;

protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

private:
  std::unique_ptr<TTableTraductions> FTable;
  std::unique_ptr<TTableTraductions> FTableEnAttente;
  THandleModule FModule = 0;
  THandleModule FModuleEnAttente = 0;
};

TDictionnaire* DonnerDictionnaire();
void LibererDictionnaire();
// Shutdown: the dictionary is destroyed now, or when its last user gives it back.
void TerminerDictionnaire();

// Lookups (copies). Code page 0 is Windows-1252.
void Traduire(const std::string& cle, int32_t pageDeCode, std::string& texte);
std::string Traduire(const std::string& cle, int32_t pageDeCode = 0);
void TraduireCle(const std::string& cle, std::string& texte);
// The key's translation, or `defaut` when the dictionary has none (or answers the key itself).
std::string TraduireCleOuDefaut(const std::string& cle, const char* defaut);
void TraduireRessource(int32_t numero, THandleModule module, int32_t pageDeCode, std::string& texte);
void TexteRessourceUTF8(int32_t numero, THandleModule module, std::string& texte);
// True when the program's own map was merged and the language's dictionary holds
// at least one key that is no resource string.
bool RessourcesChargees();

// The translation of `cle` formatted with the arguments; the built-in `defaut`
// when the key is unknown or its translation does not fit the arguments (wrong
// kinds, or conversions beyond them).
std::string TraduireFormat(const std::string& cle, const std::string& defaut, const TArgsFormat& args);

}  // namespace korvale
