#pragma once
// Hand-written orders that set one field of one record found by its ident: one class template,
// fed by a small struct per field (`F`), for the tables whose peers send such orders (staff and
// teacher information records, subjects):
//   F::Nom              the wire class name ("TOrdreModifierAdresse1InfosAgent"), unless the
//                       table's order list names the class (OrdresListe.h, an ORDRE row)
//   F::ProprieteIdent   parameter 2, the record's ident ("IdentInfosAgent"); F::IdentEntier: sent
//                       as an Integer (else a Cardinal)
//   F::Propriete, F::Type, F::Genre   parameter 3, the value
//   F::Table()          the table's engine
//   F::Parametrer(ordre, valeur)      stores a value given to the constructor (cut to the field)
//   F::Ecrire(ordre)    writes parameter 3 into the current record (true when written)
//   F::Echec            the message of a refused write
//   F::NommerInexistant (optional) the unknown-record message names the order (its wire name)
//   F::NomInexistant    (optional) the name it gives there, when not the wire name
// The array form, `TOrdreModifierChampTableauParIdent<F>`: parameter 2 an ident array
// (F::ProprieteTableau), 3 the value (F::Propriete, F::Type, F::Genre); `F::Valeur(ordre)` is
// worked out once, then `F::EcrireDeNumero(numero, valeur)` runs on each record the array names
// (unknown idents skipped); each failure adds one `F::Format` item (the record number) under a
// root `TErreur` named after the class.
// `Traiter` opens one base modification, finds the record by ident (absent: "Impossible de
// modifier un article inexistant ", or with "(<F::Nom>)" when F::NommerInexistant, nothing
// written) and writes through the table engine (slot and notice). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/NomOrdre.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/NetXiKor.h"

namespace korvale {

// The shared `Traiter`; `nomInexistant`, when given, is named in the unknown-record message.
TResultat* ModifierChampParIdentOrdre(TTableDomaine& table, uint32_t ident, TSerializable& ordre,
                                      bool (*ecrire)(TSerializable& ordre), const char* echec,
                                      const char* nomInexistant = nullptr);

// The name the unknown-record message gives an order of wire name `nom`, null: none.
template <class F>
constexpr const char* NomOrdreInexistant(const char* nom) {
  if constexpr (requires { F::NomInexistant; })
    return F::NomInexistant;
  else if constexpr (requires { F::NommerInexistant; })
    return F::NommerInexistant ? nom : nullptr;
  else
    return nullptr;
}

template <class F>
class TOrdreModifierChampParIdent : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreModifierChampParIdent, TOrdreReseauKorVale,
                        KORVALE_NOM_VERBE(TOrdreModifierChampParIdent, F::Nom))
  KORVALE_PROPRIETES(TOrdreModifierChampParIdent, TOrdreReseauKorVale,
                     {F::ProprieteIdent, F::IdentEntier ? "Integer" : "Cardinal", tkInteger, nullptr, 2, true},
                     {F::Propriete, F::Type, F::Genre, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // On the record of `ident` with `valeur`.
  template <class V>
  TOrdreModifierChampParIdent(uint32_t ident, const V& valeur) {
    if constexpr (F::IdentEntier)
      EcrireParametreInteger(2, static_cast<int32_t>(ident));
    else
      EcrireParametreCardinal(2, ident);
    F::Parametrer(*this, valeur);
  }
  TResultat* Traiter() override {
    const uint32_t ident = F::IdentEntier ? static_cast<uint32_t>(LireParametreInteger(2)) : LireParametreCardinal(2);
    return ModifierChampParIdentOrdre(F::Table(), ident, *this, &F::Ecrire, F::Echec, NomOrdreInexistant<F>(ClassName()));
  }
};

template <class F>
class TOrdreModifierChampTableauParIdent : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreModifierChampTableauParIdent, TOrdreReseauKorVale,
                        KORVALE_NOM_VERBE(TOrdreModifierChampTableauParIdent, F::Nom))
  KORVALE_PROPRIETES(TOrdreModifierChampTableauParIdent, TOrdreReseauKorVale,
                     {F::ProprieteTableau, "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {F::Propriete, F::Type, F::Genre, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override {
    TModificationBase modification;
    const auto valeur = F::Valeur(*this);
    return TraiterTableauIdentsOrdre(GetTableauIdent(2), F::Table().Xi(), ClassName(), F::Format,
                                     [&valeur](uint32_t numero) { return F::EcrireDeNumero(numero, valeur); });
  }
};

// Address line `Ligne` (1 to 4, 32 characters) of an information record: `B` gives the common
// members and `EcrireAdresse(ligne, texte)`; the class names are the order list's.
template <class B, int32_t Ligne>
struct TChampAdresseParIdent : B {
  static constexpr const char* Propriete = Ligne == 1 ? "Adresse1" : Ligne == 2 ? "Adresse2" : Ligne == 3 ? "Adresse3" : "Adresse4";
  static constexpr const char* Type = "String";
  static constexpr TTypeKind Genre = tkLString;
  static void Parametrer(TSerializable& o, std::string_view texte) { o.EcrireParametreString(3, std::string(texte.substr(0, 32))); }
  static bool Ecrire(TSerializable& o) { return B::EcrireAdresse(Ligne, o.LireParametreString(3)); }
};

// Runs the order on record `numero` (a record number) of its table; true on success.
template <class TOrdre, class V>
bool ExecuterOrdreChampParIdent(TTableDomaine& table, uint32_t numero, const V& valeur) {
  const uint32_t ident = numero == 0 ? 0 : table.DonnerIdent(numero);
  return ident != 0 && ExecuterOrdreKorVale<TOrdre>(ident, valeur);
}

// Runs the order of address line `ligne` (1 to 4) of `B`'s records (TChampAdresseParIdent) on
// record `numero` of `table`; false for another line.
template <class B>
bool ExecuterOrdreAdresseParIdent(TTableDomaine& table, int32_t ligne, uint32_t numero, std::string_view texte) {
  switch (ligne) {
    case 1: return ExecuterOrdreChampParIdent<TOrdreModifierChampParIdent<TChampAdresseParIdent<B, 1>>>(table, numero, texte);
    case 2: return ExecuterOrdreChampParIdent<TOrdreModifierChampParIdent<TChampAdresseParIdent<B, 2>>>(table, numero, texte);
    case 3: return ExecuterOrdreChampParIdent<TOrdreModifierChampParIdent<TChampAdresseParIdent<B, 3>>>(table, numero, texte);
    case 4: return ExecuterOrdreChampParIdent<TOrdreModifierChampParIdent<TChampAdresseParIdent<B, 4>>>(table, numero, texte);
    default: return false;
  }
}

}  // namespace korvale
