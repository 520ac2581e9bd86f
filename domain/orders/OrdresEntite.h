#pragma once
// The generated per-entity orders: one class template per verb, fed by an entity description.
// An entity's order unit (domain/orders/OrdresKor_<Entite>) writes only its description and
// names its classes; everything below is shared.
//
// The entity description `D` (a struct of static members):
//   Extension       the table's extension (its engine, domain/structure/TableDomaine.h)
//   Module          the module of every TResultatParCode its orders answer (154 leaving reasons)
//   CleUnique       a unique key a creation must not duplicate (code 37 with the existing
//                   record); 0: none
//   the wire class names: given by the entity's order list (each ORDRE row's class name,
//   TNomOrdre); only an entity with no list writes them here (NomCreerParDefaut,
//   NomCreerSurModele, NomCreer, NomModifierSurModele, NomCreerTableau, NomSupprimer,
//   NomSupprimerTableau, NomSupprimerTous: those of the verbs it has)
//   ParametresCreation[]   the creation order's parameters (TParametreEntite), from index 2
// and, when the entity has them (each is optional, found by name):
//   static void VerifierModele(const uint8_t* modele)     more checks of a creation, raising
//                                                         LeverExceptionResultatParCode
//   static void VerifierReferences(const uint8_t* modele) the model's references checked with
//                  codes of the entity's own, before the conversion error (code 11)
//   static constexpr bool ReferencesPerduesAdmises        a model whose references did not
//                  convert is created with them empty (no code 11 for the conversion)
//   static void PreparerModele(TSerializable& ordre, uint8_t* modele)   the creation from fields
//                  or from a model and parameters: what the model takes besides its parameters (a
//                  default reference, a parameter of the order's own)
//   static TResultat* ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre,
//                  TResultat* resultat)   what the creation from fields does once the record
//                  exists (numero 0: none was created); answers the order's result
//   static bool EstModificationInterdite(const uint8_t*)  code 8
//   static bool EstProtege(const uint8_t*)                code 38 unless ForcerSiParDefaut
//   static void MettreAJourDependants(uint32_t numero, uint8_t genre)   the records of other
//                  tables that refer to this one, through their own orders run locally (an
//                  exception TExceptionResultatParCode: code 9 with the update's error)
//   static void NettoyerAvantSuppression(const uint8_t* article)        own clean-up
//   static TResultat* CreerParDefaut(uint8_t genre)       the default records (none: nil)
// A field change is described by a struct `C`: `using Entite = D;`, `Nom` (and `NomTableau` for
// its array form) (the entity and the names come from the entity's order list instead: a CHAMP
// or PROPRE row fills TNomsChangement, an ORDRE row over the change's template TNomOrdre),
// `Parametre` (a TParametreEntite), or `Parametres` (a span of them, from index 2: a change of
// several fields, or of none) and, when the change has one, `static void
// ApresModification(uint32_t numero)`: what follows a written change (not in genre 1), or `static
// void ApresModificationOrdre(TSerializable& ordre, uint32_t numero, uint8_t genre)` when that
// needs the order's parameters (a parameter of no field: `Champ` AUCUN_CHAMP), `static
// void AvantEcriture(uint8_t* article)`: what the record derives from the new values before it
// is written, `static void AvantChangement(const uint8_t* article)`: a look at the record as it
// stands before the new values go in (what its follow-up needs of the former values), and
// `static bool EstModificationInterdite(const uint8_t*)`: code 8 for this change alone (the
// entity's own forbids every change), and `static void VerifierValeur(TSerializable& ordre,
// uint32_t numero)`: a check of the new value against the other records (raising
// LeverExceptionResultatParCode), run in every genre once the record was read.
//
// An entity's header names its orders in one list (OrdresListe.h): a field change with one
// parameter and no hook is one row there; a struct written by hand gets its names from its row.
// The verbs (parent database orders of netbase/domain/OrdreDBReseau.h):
//   TOrdreCreerParDefautEntite<D>          Modal      D::CreerParDefaut
//   TOrdreCreerSurModeleEntite<D>          Creation   a whole memory record, sent as its file record
//   TOrdreCreerEntite<D>                   Creation   the creation parameters (then D::PreparerModele
//                                                     when given), run as SurModele
//   TOrdreCreerModeleEntite<D>             Creation   a whole record and parameters, prepared by
//                                                     D::PreparerModele, run as D::Modele's SurModele
//   TOrdreModifierSurModeleEntite<D>       Unitaire   a whole record replacing the current one
//   TOrdreCreerTableauEntite<D>            Tableau    one record per element of an array of another
//                                                     table (a relation's other side), as SurModele
//   TOrdreModifierChampEntite<C>           Unitaire   one field of the table's current record
//   TOrdreModifierChampTableauEntite<C>    Tableau    the same on an array of records
//   TOrdreTableauParArticleEntite<C>       Tableau    a change of each record's own (C::Executer)
//   TOrdreSupprimerEntite<D>               Unitaire   ForcerSiParDefaut
//   TOrdreSupprimerTableauEntite<D>        Tableau
//   TOrdreSupprimerTousEntite<D>           Modal      every record, as SupprimerTableau
// Genres: 0 execute; 1 run every check, write nothing, answer nil when they pass; 2 on array
// orders: verify every record first, then execute on those that passed (acts as 0 elsewhere).
// Writes go through the table object (TNetXi::CreerArticleCourant, ModifierArticleCourant,
// DetruireArticleCourant), which writes the record's slot and announces the change; `Traiter`
// keeps the table's position and opens no bracket of its own. Every failure is a
// TResultatParCode (D::Module, code, element): 3 absent, 4 modification refused, 5 creation
// refused, 8 modification forbidden, 9 deletion refused or a dependent update failed, 11 a
// reference that does not convert, 37 already existing, 38 protected.
//
// References travel as idents: a reference parameter holds a record number in memory and an
// ident on the wire (converted in place before the request is written, so the order keeps the
// ident afterwards); a model travels as its file record. A reference that cannot be converted
// sets the order's ident error (code 11).
//
// Registration: the unit's start-up calls EnregistrerClassesOrdres<...>() on its classes in
// declaration order. Wrappers: `ExecuterOrdreEntite` runs an order built here and frees it.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/NomOrdre.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/Arrays.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "network/orders/ComportementCS.h"

namespace korvale {

// The type of a published parameter of a generated order.
enum class TTypeParametreEntite : uint8_t {
  Texte,      // String, cut to the field's capacity
  Reference,  // Cardinal: a record number of the referenced table here, its ident on the wire
  Cardinal,   // Cardinal
  Entier,     // Integer (an enumerated field, `_Champ`, is stored in its byte)
  Booleen,    // Boolean
  Reel,       // Real
  DateHeure,  // TDateTime
};

struct TParametreEntite {
  const char* Nom = nullptr;  // the published property ("LibelleLong", "NumeroEleve")
  TTypeParametreEntite Type = TTypeParametreEntite::Cardinal;
  int16_t Champ = AUCUN_CHAMP;  // the field of the record it sets
  // A reference that sets no field: the extension of the table it names (the punishment a
  // dossier is opened for); null: the field's table.
  const char* Table = nullptr;
  // A reference whose table follows the value of another parameter (a dossier element's record,
  // by its kind): that parameter's index and the extension its value gives. A value giving no
  // table names no record (its value travels as it stands); one giving a table must name a
  // record (0 does not convert); a table no unit serves yet keeps the ident as it stands.
  int16_t ParametreTable = -1;
  const char* (*TableSelon)(uint8_t valeur) = nullptr;
};

// The entity and wire names of a change struct `C` (`Entite`, `Nom`, `NomTableau`): its own
// members, or those its entity's order list gives it (OrdresListe.h, a change written by hand).
template <class C>
struct TNomsChangement : C {};

// ---- The shared parts (OrdresEntite.cpp) ----
namespace ordres_entite {
// The engine of the table, raising std::logic_error when it was never registered.
TTableDomaine& Table(const char* extension);
TNetXi* TableObjet(const char* extension);
// The published properties of the parameters, from index `premier`.
void ListerParametres(TTableProprietes& table, std::span<const TParametreEntite> parametres, int32_t premier);
// The table a reference parameter of `ordre` names (the one its other parameter selects, its
// own `Table`, else its field's); null when absent.
const TTableDomaine* TableReferencee(TSerializable& ordre, const TTableDomaine& table, const TParametreEntite& p);
// Parameter `index` written into its field of `article` (a memory record).
void EcrireDansArticle(TSerializable& ordre, int32_t index, const TParametreEntite& p, const TTableDomaine& table,
                       uint8_t* article);
// The reference parameters converted between record numbers and idents, in place; false when
// one did not convert.
bool ConvertirReferences(TSerializable& ordre, std::span<const TParametreEntite> parametres, int32_t premier,
                         const TTableDomaine& table, bool versIdents);
// Runs `ordre` here (local behaviour), frees it, answers its result (none: success).
TResultat* ExecuterIci(TOrdreReseau* ordre);
// The engine's creation through the table object: the ident from the table object (automatic
// numbering) or the base's counter (given back on failure); raises code 5 on failure.
void CreerArticleCourant(TTableDomaine& table);
void ModifierArticleCourant(TTableDomaine& table);   // code 4
// The deletion applies the deletion rules of the references to the record first
// (`LibererReferences`); code 9 when one of them refuses it.
void DetruireArticleCourant(TTableDomaine& table);   // code 9
// The checks of a model: each reference designates a record (code 11 with the field's record
// number), the unique key is free (code 37 with the existing record).
void VerifierReferencesModele(const TTableDomaine& table, const uint8_t* modele);
void VerifierCleUnique(const TTableDomaine& table, int32_t cle, const uint8_t* modele);
// A failure raised as TExceptionInfosResultatParCode becomes the result of `module`.
template <class F>
TResultat* TraiterAvecCodes(uint32_t module, F&& traiter) {
  try {
    return traiter();
  } catch (const TExceptionInfosResultatParCode& e) {
    return CreerResultatParCodeDepuisException(e, module);
  }
}
// The record a change order works on, read current: code 3 when it is absent, 8 when the
// entity forbids its changes.
template <class D>
void LireArticleModifiable(const TTableDomaine& table, uint32_t article) {
  if (article == 0 || !LireArticleXi(table.Xi(), article)) LeverExceptionResultatParCode(3, article);
  if constexpr (requires(const uint8_t* a) { D::EstModificationInterdite(a); })
    if (D::EstModificationInterdite(table.Article())) LeverExceptionResultatParCode(8, article);
}
// The model's raw file record on the wire.
void EcrireModele(IFormatter& formatter, const TTableDomaine& table, const std::vector<uint8_t>& modele, bool& erreur);
void LireModele(IFormatter& formatter, const TTableDomaine& table, std::vector<uint8_t>& modele, bool& erreur);
// Each record number of the table, key 0 order.
TArrayOfNumero* TousLesArticles(const TTableDomaine& table);
// A new array holding `numeros` (duplicates allowed, not sorted), owned by the caller.
TArrayOfNumero* TableauDeNumeros(const std::vector<uint32_t>& numeros);
// The dependent update of a deletion: array order `O` on records `numeros` (nothing when there
// are none), built with the genre, its parameters set by `preparer(ordre)`, run here; its
// failure raises TExceptionResultatParCode with its result (the deletion's code 9).
template <class O, class F>
void ExecuterDependantsIci(const std::vector<uint32_t>& numeros, uint8_t genre, F&& preparer) {
  if (numeros.empty()) return;
  TPossede<TArrayOfNumero> tableau(TableauDeNumeros(numeros));
  auto* ordre = Creer<O>(tableau.get(), genre);
  preparer(*ordre);
  IPtr<IResultat> r(ExecuterIci(ordre));
  if (r && r->EstErreur()) throw TExceptionResultatParCode(r);
}
}  // namespace ordres_entite

// A generated order's parameters (`P::Liste()`, from index 2, on the table of `P::Extension`):
// its published properties after its parent's, and its reference parameters converted to
// idents before the request is written and back to record numbers once it is read (a failure
// sets the ident error).
template <class Parent, class P>
class TOrdreParametresEntite : public Parent {
 public:
  using Parent::Parent;
  static void ListerProprietes(TTableProprietes& table) {
    Parent::ListerProprietes(table);
    ordres_entite::ListerParametres(table, P::Liste(), 2);
  }
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
    Parent::DeclarerInstanciateurs(classe, metaInfo);
    InscrireProprietes(classe, &TOrdreParametresEntite::ListerProprietes);
  }
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    if (!ordres_entite::ConvertirReferences(*this, P::Liste(), 2, ordres_entite::Table(P::Extension), true))
      this->erreurIdent_ = true;
    Parent::EcrireRequete(formatter, mode);
  }
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    Parent::LireRequete(formatter, mode);
    if (!ordres_entite::ConvertirReferences(*this, P::Liste(), 2, ordres_entite::Table(P::Extension), false))
      this->erreurIdent_ = true;
  }
};
// The parameter lists of the verbs.
template <class D>
struct TParametresCreationEntite {
  static constexpr const char* Extension = D::Extension;
  static std::span<const TParametreEntite> Liste() { return D::ParametresCreation; }
};
template <class C>
struct TParametresChampEntite {
  static constexpr const char* Extension = TNomsChangement<C>::Entite::Extension;
  static std::span<const TParametreEntite> Liste() {
    if constexpr (requires { C::Parametres; })
      return C::Parametres;
    else
      return {&C::Parametre, 1};
  }
};
// A deletion's parameter: "ForcerSiParDefaut", or the entity's own list (`ParametresSuppression`:
// parameters that travel, converted, with an order that does not use them).
template <class D>
struct TParametresSuppressionEntite {
  static constexpr const char* Extension = D::Extension;
  static constexpr TParametreEntite FORCER = {"ForcerSiParDefaut", TTypeParametreEntite::Booleen};
  static constexpr bool PROPRES = requires { D::ParametresSuppression; };
  static std::span<const TParametreEntite> Liste() {
    if constexpr (PROPRES)
      return D::ParametresSuppression;
    else
      return {&FORCER, 1};
  }
};
// The entity whose creation from a model runs a creation from fields: the entity itself, or
// `D::Modele` for a second creation order of an entity (other parameters, the same model order).
template <class D>
struct TEntiteSurModele {
  using Type = D;
};
template <class D>
  requires requires { typename D::Modele; }
struct TEntiteSurModele<D> {
  using Type = typename D::Modele;
};

// ------------------------------------------------------------------ default records

template <class D>
class TOrdreCreerParDefautEntite : public TOrdreDBReseauModal {
  KORVALE_CLASSE_NOMMEE(TOrdreCreerParDefautEntite, TOrdreDBReseauModal,
                        KORVALE_NOM_VERBE(TOrdreCreerParDefautEntite, D::NomCreerParDefaut))
 public:
  using TOrdreDBReseauModal::TOrdreDBReseauModal;
  explicit TOrdreCreerParDefautEntite(uint8_t genre = 0)
      : TOrdreDBReseauModal(ordres_entite::TableObjet(D::Extension), genre) {}
  TResultat* Traiter() override {
    if constexpr (requires { D::CreerParDefaut(uint8_t{}); })
      return ordres_entite::TraiterAvecCodes(D::Module, [&] { return D::CreerParDefaut(genre_); });
    else
      return nullptr;
  }
};

// ------------------------------------------------------------------ creation from a model

template <class D>
class TOrdreCreerSurModeleEntite : public TOrdreDBReseauCreation {
  KORVALE_CLASSE_NOMMEE(TOrdreCreerSurModeleEntite, TOrdreDBReseauCreation,
                        KORVALE_NOM_VERBE(TOrdreCreerSurModeleEntite, D::NomCreerSurModele))
 public:
  using TOrdreDBReseauCreation::TOrdreDBReseauCreation;
  // A copy of `modele`, a memory record of the table.
  TOrdreCreerSurModeleEntite(const uint8_t* modele, uint8_t genre)
      : TOrdreDBReseauCreation(ordres_entite::TableObjet(D::Extension), genre),
        modele_(modele, modele + Moteur().Description().TailleMemoire) {}
  const std::vector<uint8_t>& Modele() const noexcept { return modele_; }

  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TOrdreDBReseauCreation::EcrireRequete(formatter, mode);
    ordres_entite::EcrireModele(formatter, Moteur(), modele_, erreurIdent_);
  }
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TOrdreDBReseauCreation::LireRequete(formatter, mode);
    ordres_entite::LireModele(formatter, Moteur(), modele_, erreurIdent_);
  }

  TResultat* Traiter() override {
    TTableDomaine& table = Moteur();
    TGardePositionXi position(table.Xi());
    return ordres_entite::TraiterAvecCodes(D::Module, [&]() -> TResultat* {
      // Every check below reads the model as a whole record: an order never read has none.
      if (modele_.size() != table.Description().TailleMemoire) LeverExceptionResultatParCode(11, 0xFFFFFFFFu);
      if constexpr (requires(const uint8_t* a) { D::VerifierReferences(a); }) D::VerifierReferences(modele_.data());
      if (erreurIdent_ && !ReferencesPerduesAdmises()) LeverExceptionResultatParCode(11, 0xFFFFFFFFu);
      ordres_entite::VerifierReferencesModele(table, modele_.data());
      if constexpr (D::CleUnique != 0) ordres_entite::VerifierCleUnique(table, D::CleUnique, modele_.data());
      if constexpr (requires(const uint8_t* a) { D::VerifierModele(a); }) D::VerifierModele(modele_.data());
      if (genre_ == 1) return nullptr;
      std::copy(modele_.begin(), modele_.end(), table.Article());
      ordres_entite::CreerArticleCourant(table);
      article_ = table.NumeroCourant();
      return nullptr;
    });
  }

 private:
  static TTableDomaine& Moteur() { return ordres_entite::Table(D::Extension); }
  static constexpr bool ReferencesPerduesAdmises() {
    if constexpr (requires { D::ReferencesPerduesAdmises; })
      return D::ReferencesPerduesAdmises;
    else
      return false;
  }
  std::vector<uint8_t> modele_;  // sized by the constructor or the read
};

// ------------------------------------------------------------------ creation from its fields

template <class D>
class TOrdreCreerEntite : public TOrdreParametresEntite<TOrdreDBReseauCreation, TParametresCreationEntite<D>> {
  using TBase = TOrdreParametresEntite<TOrdreDBReseauCreation, TParametresCreationEntite<D>>;
  KORVALE_CLASSE_NOMMEE(TOrdreCreerEntite, TBase, KORVALE_NOM_VERBE(TOrdreCreerEntite, D::NomCreer))
 public:
  using TBase::TBase;
  // The parameters are set by index (2 on) with the typed accessors before the order runs.
  explicit TOrdreCreerEntite(uint8_t genre) : TBase(ordres_entite::TableObjet(D::Extension), genre) {}

  TResultat* Traiter() override {
    if (this->erreurIdent_)
      return CreerResultatParCodeDepuisException(TExceptionInfosResultatParCode(11, 0xFFFFFFFFu), D::Module);
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    std::vector<uint8_t> modele(table.Description().TailleMemoire);
    table.InitialiserArticle(modele.data());
    for (size_t i = 0; i < std::size(D::ParametresCreation); ++i)
      ordres_entite::EcrireDansArticle(*this, int32_t(i) + 2, D::ParametresCreation[i], table, modele.data());
    if constexpr (requires(TSerializable& o, uint8_t* m) { D::PreparerModele(o, m); })
      D::PreparerModele(*this, modele.data());
    auto* sousOrdre = Creer<TOrdreCreerSurModeleEntite<typename TEntiteSurModele<D>::Type>>(modele.data(), this->genre_);
    TResultat* resultat = sousOrdre->Executer(Comportement<TComportementLocal>());
    this->article_ = sousOrdre->DonnerArticle();
    sousOrdre->Free();
    if constexpr (requires(TSerializable& o, TResultat* r) { D::ApresCreation(o, uint32_t{}, uint8_t{}, r); })
      resultat = D::ApresCreation(*this, this->article_, this->genre_, resultat);
    return resultat;
  }
};

// ------------------------------------------------------------------ creation from a model and parameters

// A creation that carries a whole record (sent as its file record, after its parameters) and
// parameters of its own (`D::ParametresCreation`, from index 2): `D::PreparerModele(ordre,
// modele)` adapts a copy of the record, which the creation from a model of `D::Modele` creates,
// run locally with the order's genre; then `D::ApresCreation` as for TOrdreCreerEntite.
template <class D>
class TOrdreCreerModeleEntite : public TOrdreParametresEntite<TOrdreDBReseauCreation, TParametresCreationEntite<D>> {
  using TBase = TOrdreParametresEntite<TOrdreDBReseauCreation, TParametresCreationEntite<D>>;
  KORVALE_CLASSE_NOMMEE(TOrdreCreerModeleEntite, TBase, KORVALE_NOM_VERBE(TOrdreCreerModeleEntite, D::NomCreer))
 public:
  using TBase::TBase;
  // A copy of `modele`, a memory record of the table; the parameters are set by index (2 on).
  TOrdreCreerModeleEntite(const uint8_t* modele, uint8_t genre)
      : TBase(ordres_entite::TableObjet(D::Extension), genre),
        modele_(modele, modele + ordres_entite::Table(D::Extension).Description().TailleMemoire) {}

  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TBase::EcrireRequete(formatter, mode);
    ordres_entite::EcrireModele(formatter, ordres_entite::Table(D::Extension), modele_, this->erreurIdent_);
  }
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TBase::LireRequete(formatter, mode);
    ordres_entite::LireModele(formatter, ordres_entite::Table(D::Extension), modele_, this->erreurIdent_);
  }

  TResultat* Traiter() override {
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    if (this->erreurIdent_ || modele_.size() != table.Description().TailleMemoire)
      return CreerResultatParCodeDepuisException(TExceptionInfosResultatParCode(11, 0xFFFFFFFFu), D::Module);
    std::vector<uint8_t> copie = modele_;
    D::PreparerModele(*this, copie.data());
    auto* sousOrdre = Creer<TOrdreCreerSurModeleEntite<typename D::Modele>>(copie.data(), this->genre_);
    TResultat* resultat = sousOrdre->Executer(Comportement<TComportementLocal>());
    this->article_ = sousOrdre->DonnerArticle();
    sousOrdre->Free();
    if constexpr (requires(TSerializable& o, TResultat* r) { D::ApresCreation(o, uint32_t{}, uint8_t{}, r); })
      resultat = D::ApresCreation(*this, this->article_, this->genre_, resultat);
    return resultat;
  }

 private:
  std::vector<uint8_t> modele_;
};

// ------------------------------------------------------------------ a whole record from a model

// The current record replaced by a model (a memory record, sent as its file record), its file
// position and ident kept: the model's checks as for a creation (`D::VerifierReferences`, the
// conversion error, every reference), then the record read (3) and `D::EstModificationInterdite`
// (8); genre 1 stops there.
template <class D>
class TOrdreModifierSurModeleEntite : public TOrdreDBReseauUnitaire {
  KORVALE_CLASSE_NOMMEE(TOrdreModifierSurModeleEntite, TOrdreDBReseauUnitaire,
                        KORVALE_NOM_VERBE(TOrdreModifierSurModeleEntite, D::NomModifierSurModele))
 public:
  TOrdreModifierSurModeleEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TOrdreDBReseauUnitaire(temporaire, conteneur, detruireAZero) {}
  // On the table's current record; a copy of `modele`.
  TOrdreModifierSurModeleEntite(const uint8_t* modele, uint8_t genre)
      : TOrdreDBReseauUnitaire(ordres_entite::TableObjet(D::Extension), genre),
        modele_(modele, modele + ordres_entite::Table(D::Extension).Description().TailleMemoire) {}

  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TOrdreDBReseauUnitaire::EcrireRequete(formatter, mode);
    ordres_entite::EcrireModele(formatter, ordres_entite::Table(D::Extension), modele_, erreurIdent_);
  }
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override {
    TOrdreDBReseauUnitaire::LireRequete(formatter, mode);
    ordres_entite::LireModele(formatter, ordres_entite::Table(D::Extension), modele_, erreurIdent_);
  }

  TResultat* Traiter() override {
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    TGardePositionXi position(table.Xi());
    return ordres_entite::TraiterAvecCodes(D::Module, [&]() -> TResultat* {
      if (modele_.size() != table.Description().TailleMemoire) LeverExceptionResultatParCode(11, 0xFFFFFFFFu);
      if constexpr (requires(const uint8_t* a) { D::VerifierReferences(a); }) D::VerifierReferences(modele_.data());
      if (erreurIdent_) LeverExceptionResultatParCode(11, 0xFFFFFFFFu);
      ordres_entite::VerifierReferencesModele(table, modele_.data());
      ordres_entite::LireArticleModifiable<D>(table, article_);
      if (genre_ == 1) return nullptr;
      std::copy(modele_.begin() + 8, modele_.end(), table.Article() + 8);
      ordres_entite::ModifierArticleCourant(table);
      return nullptr;
    });
  }

 private:
  std::vector<uint8_t> modele_;
};

// ------------------------------------------------------------------ one record per array element

// The array creation of a relation table: the array holds records of the table of
// `D::ExtensionTableau` (its order's table); for each, in order, a record is made of the array
// order's parameters (`D::ParametresCreationTableau`, from index 2) and the element in field
// `D::ChampTableau`, then created from that model, locally, with the order's genre. An element
// whose record the unique key `D::CleUnique` already holds is skipped; the failures are gathered
// (the first is the result, the next are attached to it); none: nil.
template <class D>
struct TParametresCreationTableauEntite {
  static constexpr const char* Extension = D::Extension;
  static std::span<const TParametreEntite> Liste() { return D::ParametresCreationTableau; }
};
template <class D>
class TOrdreCreerTableauEntite
    : public TOrdreParametresEntite<TOrdreDBReseauTableau, TParametresCreationTableauEntite<D>> {
  using TBase = TOrdreParametresEntite<TOrdreDBReseauTableau, TParametresCreationTableauEntite<D>>;
  KORVALE_CLASSE_NOMMEE(TOrdreCreerTableauEntite, TBase,
                        KORVALE_NOM_VERBE(TOrdreCreerTableauEntite, D::NomCreerTableau))
 public:
  TOrdreCreerTableauEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TBase(temporaire, conteneur, detruireAZero) {}
  // The parameters are set by index (2 on) with the typed accessors before the order runs.
  TOrdreCreerTableauEntite(TArrayOfNumero* elements, uint8_t genre)
      : TBase(elements, genre, ordres_entite::TableObjet(D::ExtensionTableau)) {}

  TResultat* Traiter() override {
    if (this->erreurIdent_)
      return CreerResultatParCodeDepuisException(TExceptionInfosResultatParCode(11, 0xFFFFFFFFu), D::Module);
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    TGardePositionXi position(table.Xi());
    std::vector<uint8_t> modele(table.Description().TailleMemoire);
    TResultat* resultat = nullptr;
    for (int32_t i = 0; this->articles_ != nullptr && i < this->articles_->DonnerNombreElements(); ++i) {
      table.InitialiserArticle(modele.data());
      for (size_t p = 0; p < std::size(D::ParametresCreationTableau); ++p)
        ordres_entite::EcrireDansArticle(*this, int32_t(p) + 2, D::ParametresCreationTableau[p], table, modele.data());
      const uint32_t element = this->articles_->DonnerElement(i);
      std::copy_n(reinterpret_cast<const uint8_t*>(&element), sizeof element,
                  modele.data() + table.Description().Champs[size_t(D::ChampTableau)].Offset);
      if (table.Rechercher(D::CleUnique, modele.data())) continue;
      CumulerResultat(ordres_entite::ExecuterIci(Creer<TOrdreCreerSurModeleEntite<D>>(modele.data(), this->genre_)),
                      resultat);
    }
    return resultat;
  }
};

// ------------------------------------------------------------------ one field

template <class C>
class TOrdreModifierChampEntite : public TOrdreParametresEntite<TOrdreDBReseauUnitaire, TParametresChampEntite<C>> {
  using D = typename TNomsChangement<C>::Entite;
  using TBase = TOrdreParametresEntite<TOrdreDBReseauUnitaire, TParametresChampEntite<C>>;
  KORVALE_CLASSE_NOMMEE(TOrdreModifierChampEntite, TBase,
                        KORVALE_NOM_VERBE(TOrdreModifierChampEntite, TNomsChangement<C>::Nom))
 public:
  TOrdreModifierChampEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TBase(temporaire, conteneur, detruireAZero) {}
  // On the table's current record; the value is set with the typed accessor of index 2.
  explicit TOrdreModifierChampEntite(uint8_t genre) : TBase(ordres_entite::TableObjet(D::Extension), genre) {}

  TResultat* Traiter() override {
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    TGardePositionXi position(table.Xi());
    return ordres_entite::TraiterAvecCodes(D::Module, [&]() -> TResultat* {
      const std::span<const TParametreEntite> parametres = TParametresChampEntite<C>::Liste();
      for (size_t i = 0; i < parametres.size(); ++i) {
        if (parametres[i].Type != TTypeParametreEntite::Reference) continue;
        const uint32_t reference = this->LireParametreCardinal(int32_t(i) + 2);
        const TTableDomaine* referencee = ordres_entite::TableReferencee(*this, table, parametres[i]);
        const bool gardee = parametres[i].Table == nullptr && parametres[i].TableSelon == nullptr &&
                            parametres[i].Champ >= 0 &&
                            EstValeurGardee(table.Description().Champs[size_t(parametres[i].Champ)].Nature, reference);
        if (this->erreurIdent_ ||
            (reference != 0 && !gardee && (referencee == nullptr || !referencee->Existe(reference))))
          LeverExceptionResultatParCode(11, reference);
      }
      const uint32_t article = this->article_;
      ordres_entite::LireArticleModifiable<D>(table, article);
      if constexpr (requires(const uint8_t* a) { C::EstModificationInterdite(a); })
        if (C::EstModificationInterdite(table.Article())) LeverExceptionResultatParCode(8, article);
      if constexpr (requires(TSerializable& o) { C::VerifierValeur(o, uint32_t{}); }) C::VerifierValeur(*this, article);
      if (this->genre_ == 1) return nullptr;
      if constexpr (requires(const uint8_t* a) { C::AvantChangement(a); }) C::AvantChangement(table.Article());
      for (size_t i = 0; i < parametres.size(); ++i)
        ordres_entite::EcrireDansArticle(*this, int32_t(i) + 2, parametres[i], table, table.Article());
      if constexpr (requires(uint8_t* a) { C::AvantEcriture(a); }) C::AvantEcriture(table.Article());
      ordres_entite::ModifierArticleCourant(table);
      if constexpr (requires { C::ApresModification(uint32_t{}); }) C::ApresModification(article);
      if constexpr (requires(TSerializable& o) { C::ApresModificationOrdre(o, uint32_t{}, uint8_t{}); })
        C::ApresModificationOrdre(*this, article, this->genre_);
      return nullptr;
    });
  }
};

template <class C>
class TOrdreModifierChampTableauEntite : public TOrdreParametresEntite<TOrdreDBReseauTableau, TParametresChampEntite<C>> {
  using D = typename TNomsChangement<C>::Entite;
  using TBase = TOrdreParametresEntite<TOrdreDBReseauTableau, TParametresChampEntite<C>>;
  KORVALE_CLASSE_NOMMEE(TOrdreModifierChampTableauEntite, TBase,
                        KORVALE_NOM_VERBE(TOrdreModifierChampTableauEntite, TNomsChangement<C>::NomTableau))
 public:
  TOrdreModifierChampTableauEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TBase(temporaire, conteneur, detruireAZero) {}
  TOrdreModifierChampTableauEntite(TArrayOfNumero* articles, uint8_t genre)
      : TBase(articles, genre, ordres_entite::TableObjet(D::Extension)) {}

  TResultat* Traiter() override {
    TOrdreModifierChampTableauEntite* verification = nullptr;
    if (this->genre_ == 2) {
      verification = Creer<TOrdreModifierChampTableauEntite>(this->articles_, uint8_t{1});
      CopierParametre(*verification);
    }
    auto* unitaire = Creer<TOrdreModifierChampEntite<C>>(this->genre_);
    CopierParametre(*unitaire);
    if (this->erreurIdent_) {
      // The value did not convert: every record fails the same way.
      unitaire->Free();
      ::korvale::Free(verification);
      return CreerResultatParCodeDepuisException(TExceptionInfosResultatParCode(11, 0xFFFFFFFFu), D::Module);
    }
    return this->ExecuterParArticle(verification, unitaire, 4, D::Module);
  }

 private:
  void CopierParametre(TSerializable& autre) {
    const std::span<const TParametreEntite> parametres = TParametresChampEntite<C>::Liste();
    for (int32_t i = 2; i < int32_t(parametres.size()) + 2; ++i) {
      switch (parametres[size_t(i - 2)].Type) {
        case TTypeParametreEntite::Texte: autre.EcrireParametreString(i, this->LireParametreString(i)); break;
        case TTypeParametreEntite::Reference:
        case TTypeParametreEntite::Cardinal: autre.EcrireParametreCardinal(i, this->LireParametreCardinal(i)); break;
        case TTypeParametreEntite::Entier: autre.EcrireParametreInteger(i, this->LireParametreInteger(i)); break;
        case TTypeParametreEntite::Booleen: autre.EcrireParametreBooleen(i, this->LireParametreBooleen(i)); break;
        case TTypeParametreEntite::Reel: autre.EcrireParametreReal(i, this->LireParametreReal(i)); break;
        case TTypeParametreEntite::DateHeure: autre.EcrireParametreDateTime(i, this->LireParametreDateTime(i)); break;
      }
    }
  }
};

// ------------------------------------------------------------------ one change per record of an array

// An array order whose records each take a value of their own (a login built from the record's
// names, a password drawn for it): `C::Executer(ordre, numero, genre)` runs the change on record
// `numero` and answers its result (none: success); the results are gathered (the first failure
// is the result, the next are attached to it). There is no preliminary check pass, whatever the
// genre. `C` gives `Entite`, `NomTableau` and `Parametres` (a span, from index 2; may be empty)
// and, when the order as a whole can be refused, `static void VerifierOrdre(TSerializable&)`
// (raising LeverExceptionResultatParCode, nothing run then).
template <class C>
class TOrdreTableauParArticleEntite : public TOrdreParametresEntite<TOrdreDBReseauTableau, TParametresChampEntite<C>> {
  using D = typename TNomsChangement<C>::Entite;
  using TBase = TOrdreParametresEntite<TOrdreDBReseauTableau, TParametresChampEntite<C>>;
  KORVALE_CLASSE_NOMMEE(TOrdreTableauParArticleEntite, TBase,
                        KORVALE_NOM_VERBE(TOrdreTableauParArticleEntite, TNomsChangement<C>::NomTableau))
 public:
  TOrdreTableauParArticleEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TBase(temporaire, conteneur, detruireAZero) {}
  TOrdreTableauParArticleEntite(TArrayOfNumero* articles, uint8_t genre)
      : TBase(articles, genre, ordres_entite::TableObjet(D::Extension)) {}

  TResultat* Traiter() override {
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    TGardePositionXi position(table.Xi());
    return ordres_entite::TraiterAvecCodes(D::Module, [&]() -> TResultat* {
      if (this->erreurIdent_) LeverExceptionResultatParCode(11, 0xFFFFFFFFu);
      if constexpr (requires(TSerializable& o) { C::VerifierOrdre(o); }) C::VerifierOrdre(*this);
      TResultat* resultat = nullptr;
      for (int32_t i = 0; this->articles_ != nullptr && i < this->articles_->DonnerNombreElements(); ++i)
        CumulerResultat(C::Executer(*this, this->articles_->DonnerElement(i), this->genre_), resultat);
      return resultat;
    });
  }
};

// ------------------------------------------------------------------ deletion

template <class D>
class TOrdreSupprimerEntite : public TOrdreParametresEntite<TOrdreDBReseauUnitaire, TParametresSuppressionEntite<D>> {
  using TBase = TOrdreParametresEntite<TOrdreDBReseauUnitaire, TParametresSuppressionEntite<D>>;
  KORVALE_CLASSE_NOMMEE(TOrdreSupprimerEntite, TBase, KORVALE_NOM_VERBE(TOrdreSupprimerEntite, D::NomSupprimer))
 public:
  TOrdreSupprimerEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TBase(temporaire, conteneur, detruireAZero) {}
  // On the table's current record.
  TOrdreSupprimerEntite(bool forcerSiParDefaut, uint8_t genre) : TBase(ordres_entite::TableObjet(D::Extension), genre) {
    if constexpr (!TParametresSuppressionEntite<D>::PROPRES) this->EcrireParametreBooleen(2, forcerSiParDefaut);
  }

  TResultat* Traiter() override {
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    TGardePositionXi position(table.Xi());
    return ordres_entite::TraiterAvecCodes(D::Module, [&]() -> TResultat* {
      const uint32_t article = this->article_;
      if (article == 0 || !LireArticleXi(table.Xi(), article)) LeverExceptionResultatParCode(3, article);
      if constexpr (requires(const uint8_t* a) { D::EstProtege(a); })
        if (!this->LireParametreBooleen(2) && D::EstProtege(table.Article())) LeverExceptionResultatParCode(38, article);
      if constexpr (requires(uint32_t n, uint8_t g) { D::MettreAJourDependants(n, g); }) {
        try {
          D::MettreAJourDependants(article, this->genre_);
        } catch (const TExceptionResultatParCode& e) {
          TResultat* cumul = nullptr;
          CumulerResultatParCode(e.Resultat().get(), cumul, {D::Module, 9, article});
          return cumul;
        }
        if (!LireArticleXi(table.Xi(), article)) LeverExceptionResultatParCode(3, article);
      }
      if (this->genre_ == 1) return nullptr;
      if constexpr (requires(const uint8_t* a) { D::NettoyerAvantSuppression(a); }) {
        D::NettoyerAvantSuppression(table.Article());
        LireArticleXi(table.Xi(), article);
      }
      ordres_entite::DetruireArticleCourant(table);
      return nullptr;
    });
  }
};

template <class D>
class TOrdreSupprimerTableauEntite : public TOrdreDBReseauTableau {
  KORVALE_CLASSE_NOMMEE(TOrdreSupprimerTableauEntite, TOrdreDBReseauTableau,
                        KORVALE_NOM_VERBE(TOrdreSupprimerTableauEntite, D::NomSupprimerTableau))
 public:
  TOrdreSupprimerTableauEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TOrdreDBReseauTableau(temporaire, conteneur, detruireAZero) {}
  TOrdreSupprimerTableauEntite(TArrayOfNumero* articles, uint8_t genre)
      : TOrdreDBReseauTableau(articles, genre, ordres_entite::TableObjet(D::Extension)) {}

  TResultat* Traiter() override {
    TOrdreSupprimerTableauEntite* verification =
        genre_ == 2 ? Creer<TOrdreSupprimerTableauEntite>(articles_, uint8_t{1}) : nullptr;
    auto* unitaire = Creer<TOrdreSupprimerEntite<D>>(false, genre_);
    return ExecuterParArticle(verification, unitaire, 9, D::Module);
  }
};

template <class D>
class TOrdreSupprimerTousEntite : public TOrdreDBReseauModal {
  KORVALE_CLASSE_NOMMEE(TOrdreSupprimerTousEntite, TOrdreDBReseauModal,
                        KORVALE_NOM_VERBE(TOrdreSupprimerTousEntite, D::NomSupprimerTous))
 public:
  using TOrdreDBReseauModal::TOrdreDBReseauModal;
  explicit TOrdreSupprimerTousEntite(uint8_t genre = 0)
      : TOrdreDBReseauModal(ordres_entite::TableObjet(D::Extension), genre) {}
  TResultat* Traiter() override {
    TPossede<TArrayOfNumero> tous(ordres_entite::TousLesArticles(ordres_entite::Table(D::Extension)));
    if (tous->DonnerNombreElements() == 0) return nullptr;
    return ordres_entite::ExecuterIci(Creer<TOrdreSupprimerTableauEntite<D>>(tous.get(), genre_));
  }
};

// ------------------------------------------------------------------ wrappers

// Runs an order built by the caller (no behaviour given) and frees it: true when its result is
// none or no error; otherwise false and, when asked, the failure as a result by code.
bool ExecuterOrdreEntite(TOrdreReseau* ordre, IPtr<IResultatParCode>* resultat = nullptr);
// The same for a creation: true only when, in addition, the created record can be read; the
// table is then positioned on it.
bool ExecuterCreationEntite(TOrdreDBReseauCreation* ordre, IPtr<IResultatParCode>* resultat = nullptr);
// The field change `C` on the table's current record, its parameter set to `valeur` as its type
// says (a text, a record number, a value), run as ExecuterOrdreEntite.
template <class C, class V>
bool ModifierChampEntite(const V& valeur, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr) {
  auto* ordre = Creer<TOrdreModifierChampEntite<C>>(genre);
  constexpr TTypeParametreEntite type = C::Parametre.Type;
  if constexpr (type == TTypeParametreEntite::Texte)
    ordre->EcrireParametreString(2, std::string(valeur));
  else if constexpr (type == TTypeParametreEntite::Reference || type == TTypeParametreEntite::Cardinal)
    ordre->EcrireParametreCardinal(2, static_cast<uint32_t>(valeur));
  else if constexpr (type == TTypeParametreEntite::Entier)
    ordre->EcrireParametreInteger(2, static_cast<int32_t>(valeur));
  else if constexpr (type == TTypeParametreEntite::Booleen)
    ordre->EcrireParametreBooleen(2, static_cast<bool>(valeur));
  else if constexpr (type == TTypeParametreEntite::Reel)
    ordre->EcrireParametreReal(2, static_cast<double>(valeur));
  else
    ordre->EcrireParametreDateTime(2, static_cast<double>(valeur));
  return ExecuterOrdreEntite(ordre, resultat);
}
// The "by record number" form of an order of entity D: record `numero` of D's table is made current
// (absent: false and code 3 with that number, in D's module), then `envoyer` runs the order on it;
// the table's position is given back after.
template <class D, class F>
bool SurArticleEntite(uint32_t numero, IPtr<IResultatParCode>* resultat, F&& envoyer) {
  TTableDomaine& table = ordres_entite::Table(D::Extension);
  TTableDomaine::TPosition position(table);
  if (numero == 0 || !table.Existe(numero) || !LireArticleXi(table.Xi(), numero)) {
    if (resultat) *resultat = new TResultatParCode({D::Module, 3, numero});
    return false;
  }
  return envoyer();
}

}  // namespace korvale
