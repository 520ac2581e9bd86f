/*
 * Keeps the process's table of translated texts and answers lookups by key or by resource number
 * and module. A table is filled in two passes: LireChaines adds the translations, then ChargerDRC
 * gives them their numbers and adds built-in texts for names still absent. A language change fills
 * a second table aside and swaps it in once it is ready. Lookups count themselves as users of the
 * dictionary, take the lock, and copy the text out before letting go of either.
 */
#include "foundation/text/Traduction.h"

#include <mutex>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/FinsDeLigne.h"
#include "foundation/text/EntiteSgml.h"
#include "foundation/text/HooksTraduction.h"

namespace korvale {

namespace {

// Recursive because locked functions call each other: Traduire holds the lock while Chercher takes
// it again.
std::recursive_mutex& Verrou() {
  static std::recursive_mutex v;
  return v;
}

// Guarded by Verrou(). A count of zero alone does not free the dictionary, which stays for later
// lookups; it goes only when liberationDemandee is set as well.
struct TGlobal {
  TDictionnaire* dictionnaire = nullptr;
  int32_t utilisateurs = 0;
  bool liberationDemandee = false;
};
TGlobal& Global() {
  static TGlobal g;
  return g;
}

// Shutdown of the unit: the dictionary goes (now, or when its last user gives it
// back), and the cached "Config.lng" with it.
void FinaliserTraduction() {
  TracerModule("Finalisation du module Traduction.");
  TerminerDictionnaire();
  OublierConfigLangue();
}

// CompareText: the 26 ASCII letters compared without case.
int ComparerTexte(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, so that bytes above 127 sort after ASCII whatever the sign of char. Accented
    // letters keep their case: only a to z are folded.
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// ---------------------------------------------------------------- table

TTableTraductions::TTableTraductions() {
  FParCle = AjouterIndex(false, false,
                         [](const TypeTraduction& a, const TypeTraduction& b) { return ComparerTexte(a.cle, b.cle); });
  // Ordered by number, then module: (5, module 1) comes before (5, module 2), which comes before
  // (6, module 1). Neither index is unique, so duplicate keys are accepted and the newest is found
  // first.
  FParRessource = AjouterIndex(false, false, [](const TypeTraduction& a, const TypeTraduction& b) {
    if (a.numero != b.numero) return a.numero < b.numero ? -1 : 1;
    uint32_t ma = static_cast<uint32_t>(a.module), mb = static_cast<uint32_t>(b.module);
    return ma == mb ? 0 : (ma < mb ? -1 : 1);
  });
}

// The record answered lies in the table's own storage: a later addition can move it, so the
// pointer must not be kept across one.
bool TTableTraductions::ChercherParCle(const std::string& cle, int32_t& ident,
                                       const TypeTraduction*& enregistrement) const {
  TypeTraduction cherche;
  cherche.cle = cle;
  ident = FParCle->Chercher(cherche, &enregistrement);
  return ident != 0;
}

bool TTableTraductions::ChercherParRessource(int32_t numero, THandleModule module,
                                             const TypeTraduction*& enregistrement, int32_t& ident) const {
  TypeTraduction cherche;
  cherche.numero = numero;
  cherche.module = module;
  ident = FParRessource->Chercher(cherche, &enregistrement);
  return ident != 0;
}

// Finds each entry by its three markers, without checking the tag name. The first incomplete entry
// ends the reading, and the entries before it stay in the table.
void LireChaines(TTableTraductions& table, const std::string& chaines) {
  static const std::string kMarqueCle = "cle=\"";
  static const std::string kFinCle = "\">";
  static const std::string kFin = "</chaine>";
  size_t pos = 0;
  for (;;) {
    size_t k = chaines.find(kMarqueCle, pos);
    if (k == std::string::npos) return;
    size_t debutCle = k + kMarqueCle.size();
    size_t finCle = chaines.find(kFinCle, debutCle);
    if (finCle == std::string::npos) return;
    size_t debutTexte = finCle + kFinCle.size();
    size_t fin = chaines.find(kFin, debutTexte);
    if (fin == std::string::npos) return;
    pos = fin + kFin.size();
    TypeTraduction t;
    // Entities are decoded only once the entry is cut out, so a marker written with entities
    // inside a text does not end it early. The key becomes Windows-1252, the form in which lookups
    // compare it.
    t.cle = UTF8VersPageDeCode(DecoderEntitesDeBase(chaines.substr(debutCle, finCle - debutCle)), kPageDeCode1252);
    t.texte = std::make_shared<TChaineUnicode>();
    t.texte->AffecterUTF8(DecoderEntitesDeBase(ConvertirFinsDeLigne(chaines.substr(debutTexte, fin - debutTexte), fdlWindows)));
    int32_t ident;
    table.Ajouter(std::move(t), ident);
  }
}

// Two cursors move forward: pos over the #define lines, tableChaines over the texts after
// STRINGTABLE. Without that section, names already in the table still get their numbers, but no
// text is added.
void ChargerDRC(TTableTraductions& table, const std::string& drc, THandleModule module) {
  size_t tableChaines = drc.find("STRINGTABLE");
  const size_t finDefines = tableChaines == std::string::npos ? drc.size() : tableChaines;
  if (tableChaines == std::string::npos) tableChaines = drc.size();
  size_t pos = 0;
  for (;;) {
    size_t d = drc.find("#define ", pos);
    if (d == std::string::npos || d >= finDefines) return;
    size_t debutNom = d + 8;
    size_t blanc = drc.find(' ', debutNom);
    if (blanc == std::string::npos) return;
    const std::string nom = drc.substr(debutNom, blanc - debutNom);
    // Up to five digits (a shorter number stops at its first non-digit).
    int32_t numero = 0;
    size_t i = blanc + 1;
    for (; i < drc.size() && i < blanc + 6 && drc[i] >= '0' && drc[i] <= '9'; ++i) numero = numero * 10 + (drc[i] - '0');
    pos = i;
    // No digit after the name: the line is skipped, and pos has already moved past it.
    if (i == blanc + 1) continue;

    int32_t ident;
    const TypeTraduction* existant;
    // A known name keeps its text, which is how a translation wins over the built-in one; only
    // number and module change.
    if (table.ChercherParCle(nom, ident, existant)) {
      // Works on a copy because the indexes compare the old record with the new one to decide
      // whether to move it.
      TypeTraduction t = *existant;
      t.numero = numero;
      t.module = module;
      table.ModifierEnregistrement(ident, std::move(t));
      continue;
    }
    const std::string sequence = "\t" + nom + ",\t\"";
    // The search resumes after the last text found, so texts must follow the order of the #define
    // lines. A name not found leaves the cursor where it was.
    size_t q = drc.find(sequence, tableChaines);
    if (q == std::string::npos) continue;
    tableChaines = q + sequence.size();
    std::string texte;
    size_t j = tableChaines;
    for (; j < drc.size() && drc[j] != '"'; ++j) {
      // An escaped quote is taken as text and does not end the loop: a\"b gives a"b.
      if (drc[j] == '\\' && j + 1 < drc.size()) {
        char e = drc[++j];
        texte += e == 'r' ? '\r' : e == 'n' ? '\n' : e;
      } else {
        texte += drc[j];
      }
    }
    tableChaines = j;
    texte = ConvertirFinsDeLigne(texte, fdlWindows);
    if (texte.empty()) continue;
    TypeTraduction t;
    t.cle = nom;
    t.numero = numero;
    t.module = module;
    t.texte = std::make_shared<TChaineUnicode>();
    t.texte->AffecterEnPageDeCode(kPageDeCodeAnsi, texte);
    table.Ajouter(std::move(t), ident);
  }
}

void ChargerRessourcesModules(TTableTraductions& table) {
  InstallerRessourcesProgramme();
  for (THandleModule m : ListerModules()) {
    std::optional<std::string> drc = DonnerRessource(m, "DRC");
    if (drc) ChargerDRC(table, *drc, m);
  }
}

// ---------------------------------------------------------------- dictionary

TDictionnaire::TDictionnaire() : FTable(std::make_unique<TTableTraductions>()) {
  PreparerHooks(nullptr);
  FModule = DonnerModuleRessources(kModuleProgramme);
  // Must come before the maps: LireChaines does not look for existing names, so run second it
  // would add duplicates without numbers, and lookups by number would still give the built-in
  // texts.
  if (std::optional<std::string> chaines = DonnerRessource(FModule, "CHAINES")) LireChaines(*FTable, *chaines);
  ChargerRessourcesModules(*FTable);
  TChangementDeLangue::Inscrire(this);
}

TDictionnaire::~TDictionnaire() { TChangementDeLangue::Desinscrire(this); }

bool TDictionnaire::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<INotifiableLangue>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

TChaineUnicode* TDictionnaire::Chercher(const std::string& cle) {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  int32_t ident;
  const TypeTraduction* t;
  return FTable->ChercherParCle(cle, ident, t) ? t->texte.get() : nullptr;
}

TChaineUnicode* TDictionnaire::ChercherRessource(int32_t numero, THandleModule module) {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  int32_t ident;
  const TypeTraduction* t;
  return FTable->ChercherParRessource(numero, module, t, ident) ? t->texte.get() : nullptr;
}

int32_t TDictionnaire::NombreTraductions() const {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  return FTable->Nombre();
}

bool TDictionnaire::PreparerChangement(THandleModule module) {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  auto table = std::make_unique<TTableTraductions>();
  if (std::optional<std::string> chaines = DonnerRessource(module, "CHAINES")) LireChaines(*table, *chaines);
  // Tested before the maps are merged, since the built-in strings would hide a module without
  // translations. The current table is untouched on refusal.
  if (table->Nombre() < 1) return false;
  ChargerRessourcesModules(*table);
  FTableEnAttente = std::move(table);
  FModuleEnAttente = module;
  return true;
}

void TDictionnaire::ValiderChangement(THandleModule) {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  if (!FTableEnAttente) return;
  // Frees the old table and leaves the pending pointer null, so a repeated call does nothing.
  FTable = std::move(FTableEnAttente);
  FModule = FModuleEnAttente;
  FModuleEnAttente = 0;
}

TDictionnaire* DonnerDictionnaire() {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  TGlobal& g = Global();
  if (!g.dictionnaire) {
    // Left set by an earlier shutdown, the flag would destroy the new dictionary as soon as its
    // first user gave it back.
    g.liberationDemandee = false;
    g.dictionnaire = Creer<TDictionnaire>();
    TClasseNonInstanciable::InscrireFinalisation(&FinaliserTraduction);
  }
  ++g.utilisateurs;
  return g.dictionnaire;
}

void LibererDictionnaire() {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  TGlobal& g = Global();
  if (g.utilisateurs <= 0) return;
  if (--g.utilisateurs == 0 && g.liberationDemandee) {
    g.dictionnaire->Detruire();
    g.dictionnaire = nullptr;
  }
}

void TerminerDictionnaire() {
  std::lock_guard<std::recursive_mutex> v(Verrou());
  TGlobal& g = Global();
  g.liberationDemandee = true;
  if (g.utilisateurs == 0) {
    g.dictionnaire->Detruire();
    g.dictionnaire = nullptr;
  }
}

// ---------------------------------------------------------------- lookups

namespace {

// Holds the dictionary for one lookup.
struct TUsage {
  TDictionnaire* d;
  TUsage() : d(DonnerDictionnaire()) {}
  ~TUsage() { LibererDictionnaire(); }
};

}  // namespace

void Traduire(const std::string& cle, int32_t pageDeCode, std::string& texte) {
  // The user count keeps the dictionary alive; the lock keeps a language switch from freeing the
  // found text during its conversion.
  TUsage u;
  std::lock_guard<std::recursive_mutex> v(Verrou());
  // Cleared before the search, so cle and texte must be different strings.
  texte.clear();
  if (TChaineUnicode* t = u.d->Chercher(cle)) t->DonnerEnPageDeCode(pageDeCode, texte);
}

std::string Traduire(const std::string& cle, int32_t pageDeCode) {
  std::string t;
  Traduire(cle, pageDeCode, t);
  return t;
}

void TraduireCle(const std::string& cle, std::string& texte) { Traduire(cle, 0, texte); }

std::string TraduireCleOuDefaut(const std::string& cle, const char* defaut) {
  std::string texte;
  TraduireCle(cle, texte);
  return texte.empty() || texte == cle ? std::string(defaut) : texte;
}

void TraduireRessource(int32_t numero, THandleModule module, int32_t pageDeCode, std::string& texte) {
  TUsage u;
  std::lock_guard<std::recursive_mutex> v(Verrou());
  texte.clear();
  if (TChaineUnicode* t = u.d->ChercherRessource(numero, module)) t->DonnerEnPageDeCode(pageDeCode, texte);
}

void TexteRessourceUTF8(int32_t numero, THandleModule module, std::string& texte) {
  TUsage u;
  std::lock_guard<std::recursive_mutex> v(Verrou());
  texte.clear();
  if (TChaineUnicode* t = u.d->ChercherRessource(numero, module)) t->DonnerUTF8(texte);
}

bool RessourcesChargees() {
  std::string a, b;
  TexteRessourceUTF8(65535, kModuleProgramme, a);
  // Entries that no map has numbered keep number 0 and module 0. The search gives the newest of
  // them, whose text must not be empty.
  TexteRessourceUTF8(0, 0, b);
  return !a.empty() && !b.empty();
}

std::string TraduireFormat(const std::string& cle, const std::string& defaut, const TArgsFormat& args) {
  std::string traduit = Traduire(cle, 0);
  std::string resultat;
  if (!traduit.empty() && EssayerFormater(traduit, args, resultat)) return resultat;
  if (EssayerFormater(defaut, args, resultat)) return resultat;
  // Last resort when neither text can be formatted: the pattern itself, its conversions left
  // unreplaced.
  return defaut;
}

}  // namespace korvale
