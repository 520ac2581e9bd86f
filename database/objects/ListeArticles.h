#pragma once
// Article references, lists of them, filters and visitors.
//
// An article is passed around by reference: a (table, row) pair, `TypeReferenceArticle` (the
// TLigneArticle of the access paths). The reference type has the per-type methods, boxed value
// and typed array of every value type; TListeArticles is the array of references that indexes,
// reference fields and the referential answer.
//
// Invariants and contracts:
//  1. A reference is null when its row is 0x7FFFFFFF or its table is none.
//  2. Without a parameter two references compare by table identity, then by row; with an
//     integer parameter F they compare by the values of field F in their rows (mode 1 inverts).
//  3. A list made with AvecRamasseMiettes is temporary (the collector frees it at the next idle
//     turn unless someone takes it with DefinirTemporaire(false)); any list may be freed with
//     Free by its owner, which withdraws it from the collector first.
//  4. Parcourir tolerates visitors that delete the current article and removes dead references
//     (rows that are not live, tables that are not TTable) from the list it walks.
// Filters and visitors are TArticleEtReference objects: they hold the current reference and give
// a transitory copy of its article on demand, one copy object that follows the reference as it
// moves (released with the filter). One thread: the one that uses the tables.
#include <cstdint>
#include <string>

#include "database/objects/InfosAcces.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/values/Arrays.h"
#include "foundation/values/Parametres.h"

namespace korvale {

class TArticle;
class TCustomChamp;
class TResultat;
class TCustomTraceur;

using TypeReferenceArticle = TLigneArticle;

struct TPolitiqueReferenceArticle {
  using Type = TypeReferenceArticle;
  static constexpr int32_t TailleMinimaleFlux = 0;
  static Type Initiale() { return {}; }
  static bool EstVide(const Type& r) { return r.Ligne == kAucuneLigne || !r.Table; }
  static int8_t ComparerCroissant(const Type& a, const Type& b);
  // Parameter: an integer parameter holding a field number.
  static int8_t ComparerAvecParametre(const Type& a, const Type& b, int32_t mode, TObject* parametre);
  static std::string TexteValeur(const Type& r);
  // References are never written: nothing written, and a read gives (none, 0).
  static int32_t Ecrire(IFormatter&, TModeSerialisation, const Type&) { return 0; }
  static int32_t Lire(IFormatter&, TModeSerialisation, Type& r) {
    r = {nullptr, 0};
    return 0;
  }
  static const char* NomTrace() { return "TypeReferenceArticle"; }
  static IPtr<IMetaInfo> InscrireMetaInfo();
};
KORVALE_TYPE_VALEUR(TPolitiqueReferenceArticle, TMethodesReferenceArticle, TParametreReferenceArticle,
                    TArrayOfReferenceArticle);

class TCustomTraiterArticle;

class TListeArticles : public TArrayOfReferenceArticle {
  KORVALE_CLASSE(TListeArticles, TArrayOfReferenceArticle)
  // Empty, capacity 0, step 100, duplicates allowed, appending without sorting.
  explicit TListeArticles(bool avecRamasseMiettes);
  TListeArticles(int32_t taille, int32_t increment) : TArrayOfReferenceArticle(taille, increment) {}
  TListeArticles(TListeArticles* source, bool avecRamasseMiettes);

  // Replaces the elements from `depuis` on with the source's (appending past the end); empties
  // the list when `depuis` is past the source's end.
  void CopierDepuis(TListeArticles* source, int32_t depuis);
  // A new transitory copy of element i's row (the caller releases it with Liberer), or none.
  TArticle* DonnerArticle(int32_t i);
  void AjouterNumero(int32_t ligne, TCustomTable* table) { Ajouter({table, ligne}); }
  void AjouterArticle(TArticle* article);
  void RetirerNumero(int32_t ligne, TCustomTable* table) { SupprimerValeur({table, ligne}); }
  // Walk from `depuis` (see the unit's header); the first True of the visitor stops it and is
  // answered.
  bool Parcourir(TCustomTraiterArticle* traitement, int32_t depuis = 0);
};

// Holds a reference and gives, on demand, a transitory copy of its article.
class TArticleEtReference : public TObjetTemporaire {
  KORVALE_CLASSE(TArticleEtReference, TObjetTemporaire)
  TArticleEtReference();
  ~TArticleEtReference() override;
  const TypeReferenceArticle& Reference() const noexcept { return reference_; }
  void AffecterReference(const TypeReferenceArticle& reference);
  // The copy of the held row (the same object for every reference), or none without a table.
  TArticle* DonnerArticle();
  int32_t DonnerNumero() const { return reference_.Ligne == kAucuneLigne ? kAucuneLigne : reference_.Ligne + 1; }

 private:
  TypeReferenceArticle reference_;
  TArticle* article_ = nullptr;  // one counted reference
};

// Selects referencing rows. `Traiter` (the referencing field) answers whether the row held is
// listed.
class TCustomFiltreArticle : public TArticleEtReference {
  KORVALE_CLASSE(TCustomFiltreArticle, TArticleEtReference)
  explicit TCustomFiltreArticle(bool ignorerOriginesTransitoires = false)
      : IgnorerOriginesTransitoires(ignorerOriginesTransitoires) {}
  virtual bool Traiter(TCustomChamp*) { return true; }
  const bool IgnorerOriginesTransitoires;
};
using TFabriqueFiltre = TCustomFiltreArticle* (*)();

// Deletion test: keeps rule 0 and rule 1 (noting that a rule-1 reference exists), drops rule 2.
class TFiltreSuppressionReferencant : public TCustomFiltreArticle {
  KORVALE_CLASSE(TFiltreSuppressionReferencant, TCustomFiltreArticle)
  TFiltreSuppressionReferencant() : TCustomFiltreArticle(true) {}
  bool Traiter(TCustomChamp* champ) override;
  bool ReferenceInterdite = false;
};

// Deletion: keeps rule 0 (to delete), drops rule 1, and for rule 2 stores in the referencing row
// the replacement article of the referenced class (none: the null reference) and drops it.
class TFiltreDestructionReferencant : public TCustomFiltreArticle {
  KORVALE_CLASSE(TFiltreDestructionReferencant, TCustomFiltreArticle)
  TFiltreDestructionReferencant() : TCustomFiltreArticle(true) {}
  bool Traiter(TCustomChamp* champ) override;
};

// Visits the articles of a list; True stops the walk.
class TCustomTraiterArticle : public TArticleEtReference {
  KORVALE_CLASSE(TCustomTraiterArticle, TArticleEtReference)
  virtual bool Traiter(TListeArticles*) { return false; }
};

// One step of an access path (InfosAcces.h) applied to the article held: when it is of the step's
// class (or a subclass) the step goes forward (a reference field is followed, any other field
// keeps the article), otherwise backward (the articles of the step's tables whose reference field
// designates it). The step's filter decides what is kept; what is kept is appended to the result.
// The walk always goes on.
class TTraitementInfosAcces : public TCustomTraiterArticle {
  KORVALE_CLASSE(TTraitementInfosAcces, TCustomTraiterArticle)
  TTraitementInfosAcces() = default;
  // The step to apply and its tables (not owned).
  void DefinirEtape(const TItemInfoAcces& etape, const std::vector<TCustomTable*>* tables);
  bool Traiter(TListeArticles* liste) override;
  const TListeLignesArticles& Resultat() const noexcept { return resultat_; }
  void ViderResultat() { resultat_.clear(); }

 private:
  TItemInfoAcces etape_{};
  const std::vector<TCustomTable*>* tables_ = nullptr;
  TListeLignesArticles resultat_;
};

class TListerArticleSupprimable : public TCustomTraiterArticle {
  KORVALE_CLASSE(TListerArticleSupprimable, TCustomTraiterArticle)
  TListerArticleSupprimable();
  ~TListerArticleSupprimable() override;
  bool Traiter(TListeArticles* liste) override;
  // The list gathered (temporary); taken from the visitor.
  TListeArticles* Prendre();

 private:
  TListeArticles* liste_;
};

class TVerifierArticle : public TCustomTraiterArticle {
  KORVALE_CLASSE(TVerifierArticle, TCustomTraiterArticle)
  explicit TVerifierArticle(TOptionsVerification* options) : options_(options) {}
  bool Traiter(TListeArticles* liste) override;
  // The gathered error under "Erreur Verification Articles", or none.
  TResultat* Erreur() const noexcept { return erreur_; }

 private:
  TOptionsVerification* options_;
  TResultat* erreur_ = nullptr;
};

// Gathers the articles' traces: short, their one-line descriptions one per line; otherwise
// their full trace texts.
class TTracerArticle : public TCustomTraiterArticle {
  KORVALE_CLASSE(TTracerArticle, TCustomTraiterArticle)
  TTracerArticle(TCustomTraceur* traceur, uint8_t mode, bool court) : traceur_(traceur), mode_(mode), court_(court) {}
  bool Traiter(TListeArticles* liste) override;
  std::string Texte;

 private:
  TCustomTraceur* traceur_;
  uint8_t mode_;
  bool court_;
};

class TTesterSuppressionImpossible : public TCustomTraiterArticle {
  KORVALE_CLASSE(TTesterSuppressionImpossible, TCustomTraiterArticle)
  bool Traiter(TListeArticles* liste) override;
  TResultat* Erreur = nullptr;
};

class TTraiterDestruction : public TCustomTraiterArticle {
  KORVALE_CLASSE(TTraiterDestruction, TCustomTraiterArticle)
  bool Traiter(TListeArticles* liste) override;
};

}  // namespace korvale
