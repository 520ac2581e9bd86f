/*
 * Handles references to rows, each a table and a row counted from 0, and the lists, filters and
 * visitors built on them. Parcourir hands each reference of a list to a visitor, which returns
 * true to stop the walk, and takes out those whose row no longer exists. A visitor that needs the
 * values asks for an article, numbered from 1, hence the + 1 on rows. The two deletion filters
 * decide, from the rule of a reference field, which referencing rows are kept.
 */
#include "database/objects/ListeArticles.h"

#include <functional>

#include "database/objects/Article.h"
#include "database/objects/Champ.h"
#include "database/objects/Referentiel.h"
#include "database/objects/TableBase.h"
#include "foundation/objects/Resultat.h"
#include "foundation/values/ArraysModele.h"
#include "foundation/values/MethodesTypesModele.h"
#include "foundation/values/ParametresModele.h"

namespace korvale {

// ---- The reference type ----

int8_t TPolitiqueReferenceArticle::ComparerCroissant(const Type& a, const Type& b) {
  // Tables are ordered by address, through std::less because a plain comparison of unrelated
  // pointers has no guaranteed order. The order groups the rows of a table but can change from one
  // run to the next.
  if (a.Table != b.Table) return std::less<TCustomTable*>()(a.Table, b.Table) ? -1 : 1;
  if (a.Ligne != b.Ligne) return a.Ligne < b.Ligne ? -1 : 1;
  return 0;
}

int8_t TPolitiqueReferenceArticle::ComparerAvecParametre(const Type& a, const Type& b, int32_t mode,
                                                          TObject* parametre) {
  // An integer parameter is a field number: the rows are then compared by their values in that
  // field, not by their position. Mode 1 reverses the result in both cases.
  auto* numero = dynamic_cast<TParametreInteger*>(parametre);
  if (!numero) {
    const int8_t r = ComparerCroissant(a, b);
    return mode == 1 ? static_cast<int8_t>(-r) : r;
  }
  const int32_t f = numero->DonnerValeur();
  TCustomChamp* champA = a.Table ? a.Table->DonnerChamp(f) : nullptr;
  TCustomChamp* champB = b.Table ? b.Table->DonnerChamp(f) : nullptr;
  // Without a table or without that field there is no value to compare, and the two references
  // count as equal.
  if (!champA || !champB) return 0;
  // The field's comparison takes the other value first: A's value against B's.
  const int8_t r = champB->Comparer(champA, a.Ligne, b.Ligne, 0, nullptr);
  return mode == 1 ? static_cast<int8_t>(-r) : r;
}

std::string TPolitiqueReferenceArticle::TexteValeur(const Type& r) {
  if (!r.Table) return "NIL";
  return std::to_string(r.Ligne) + " de " + r.Table->ClassName();
}

IPtr<IMetaInfo> TPolitiqueReferenceArticle::InscrireMetaInfo() {
  return TSingletonMetaInfo::InscrireMetaInfoType(GuidDe("{D8E64716-26DA-4026-8782-E98DC167BD70}"),
                                                  "TypeReferenceArticle", {});
}

KORVALE_INSTANCES_TYPE_VALEUR(TPolitiqueReferenceArticle, TMethodesReferenceArticle);

// ---- TListeArticles ----

TListeArticles::TListeArticles(bool avecRamasseMiettes) : TArrayOfReferenceArticle(0, 100) {
  if (avecRamasseMiettes) DefinirTemporaire(true);
}

TListeArticles::TListeArticles(TListeArticles* source, bool avecRamasseMiettes) : TListeArticles(avecRamasseMiettes) {
  CopierDepuis(source, 0);
}

void TListeArticles::CopierDepuis(TListeArticles* source, int32_t depuis) {
  if (!source || depuis >= source->DonnerNombreElements()) {
    Vider();
    return;
  }
  // Positions are the same on both sides. With depuis 2, a source of 5 and 3 elements here,
  // positions 0 and 1 are left alone, 2 is overwritten, 3 and 4 are appended.
  for (int32_t p = depuis; p < source->DonnerNombreElements(); ++p) {
    if (p < DonnerNombreElements())
      AffecterElement(p, source->DonnerElement(p));
    else
      Ajouter(source->DonnerElement(p));
  }
}

TArticle* TListeArticles::DonnerArticle(int32_t i) {
  if (i < 0 || i >= DonnerNombreElements()) return nullptr;
  const TypeReferenceArticle r = DonnerElement(i);
  auto* table = dynamic_cast<TTable*>(r.Table);
  // A reference can outlive its row, so the row is checked before an article is made for it.
  if (!table || !table->EstNumeroValide(r.Ligne)) return nullptr;
  return TArticle::CreerArticleTransitoire(table->ClasseArticle(), table, r.Ligne + 1);
}

void TListeArticles::AjouterArticle(TArticle* article) {
  if (article && article->EstValide()) Ajouter(article->DonnerReference());
}

bool TListeArticles::Parcourir(TCustomTraiterArticle* traitement, int32_t depuis) {
  int32_t p = depuis < 0 ? 0 : depuis;
  // The count is read again at each turn because the visitor receives the list and may change it.
  while (p < DonnerNombreElements()) {
    const TypeReferenceArticle r = DonnerElement(p);
    auto* table = dynamic_cast<TTable*>(r.Table);
    if (!table || !table->EstNumeroValide(r.Ligne)) {
      // The position does not advance after a removal: with rows 4, 7, 9 and row 7 gone at
      // position 1, row 9 slides into position 1 and is visited next.
      SupprimerIndice(p);
      continue;
    }
    traitement->AffecterReference(r);
    const bool arret = traitement->Traiter(this);
    // The visitor may have deleted the row: its reference leaves the list.
    if (table->EstNumeroValide(r.Ligne))
      ++p;
    else if (p < DonnerNombreElements())
      SupprimerIndice(p);
    // Tested after the cleaning above, so a row deleted by the visit that stops the walk also
    // leaves the list.
    if (arret) return true;
  }
  return false;
}

// ---- TArticleEtReference ----

TArticleEtReference::TArticleEtReference() : TObjetTemporaire(false, nullptr, false) {}

TArticleEtReference::~TArticleEtReference() {
  if (article_) {
    article_->Liberer();
    article_->_Release();
  }
}

// Only the reference changes here; the article is moved at the next DonnerArticle, so passing over
// rows without asking for their article loads nothing.
void TArticleEtReference::AffecterReference(const TypeReferenceArticle& reference) { reference_ = reference; }

// One article serves all the references in turn: a pointer obtained earlier shows another row
// after the next move, so it must not be kept from one visit to the next.
TArticle* TArticleEtReference::DonnerArticle() {
  if (!reference_.Table) return nullptr;
  if (article_ && article_->EstValide()) {
    // The same copy follows the reference, its values reloaded.
    if (!(article_->DonnerReference() == reference_)) article_->Positionner(reference_.Table, reference_.Ligne + 1, true);
    return article_;
  }
  if (article_) {
    article_->_Release();
    article_ = nullptr;
  }
  article_ = TArticle::CreerArticleTransitoire(reference_.Table->ClasseArticle(), reference_.Table,
                                               reference_.Ligne + 1);
  // This count keeps the transient article alive between calls; the destructor, or the replacement
  // of an invalid article above, gives it back.
  if (article_) article_->_AddRef();
  return article_;
}

// ---- Filters ----

bool TFiltreSuppressionReferencant::Traiter(TCustomChamp* champ) {
  auto* reference = dynamic_cast<TChampReference*>(champ);
  if (!reference) return false;
  switch (reference->RegleSuppression()) {
    case 0:
      return true;
    case 1:
      // The row is still kept, and the flag tells the caller that at least one reference has rule
      // 1. It is not lowered here, so it holds for all the rows filtered.
      ReferenceInterdite = true;
      return true;
    default:
      return false;
  }
}

// Filters and also writes: rule 0 keeps the row, rule 1 rejects it, and any other rule changes the
// reference in place and then rejects the row, which needs nothing more.
bool TFiltreDestructionReferencant::Traiter(TCustomChamp* champ) {
  auto* reference = dynamic_cast<TChampReference*>(champ);
  if (!reference) return false;
  switch (reference->RegleSuppression()) {
    case 0:
      return true;
    case 1:
      return false;
    default: {
      // The current value is read before it is overwritten, because its table is the one asked for
      // a replacement. Without a replacement the field receives null.
      const TypeReferenceArticle actuelle = reference->DonnerValeur(Reference().Ligne);
      TArticle* remplacement = nullptr;
      if (actuelle.Table) {
        auto operations = DonnerOperationsClasseArticle(reference->ClasseReferencee());
        if (operations.DonnerArticleDeRemplacement)
          remplacement = operations.DonnerArticleDeRemplacement(actuelle.Table);
      }
      reference->AffecterArticle(remplacement, Reference().Ligne);
      return false;
    }
  }
}

// ---- Visitors ----

TListerArticleSupprimable::TListerArticleSupprimable() : liste_(korvale::Creer<TListeArticles>(false)) {}

TListerArticleSupprimable::~TListerArticleSupprimable() {
  if (liste_) liste_->Free();
}

bool TListerArticleSupprimable::Traiter(TListeArticles*) {
  TArticle* article = DonnerArticle();
  if (!article) return false;
  // Only the existence of an error matters here: it is freed at once and the article is left out.
  if (TResultat* erreur = article->TesterSuppression()) {
    erreur->Free();
    return false;
  }
  liste_->Ajouter(Reference());
  return false;
}

// Hands the list over to the caller, so the destructor no longer frees it. Call it after the walk:
// Traiter needs the list, and a second call returns null.
TListeArticles* TListerArticleSupprimable::Prendre() {
  TListeArticles* liste = liste_;
  liste_ = nullptr;
  if (liste) liste->DefinirTemporaire(true);
  return liste;
}

bool TVerifierArticle::Traiter(TListeArticles*) {
  auto* table = dynamic_cast<TCustomTable*>(Reference().Table);
  if (!table) return false;
  // Errors are added up and the walk is never stopped, so one pass reports on all the rows.
  CumulerErreur(table->VerifierReferences(Reference().Ligne), erreur_, "Erreur Verification Articles");
  if (TArticle* article = table->DonnerArticle(Reference().Ligne + 1))
    CumulerErreur(article->Verifier(options_), erreur_, "Erreur Verification Articles");
  return false;
}

bool TTracerArticle::Traiter(TListeArticles*) {
  TCustomTable* table = Reference().Table;
  TArticle* article = table ? table->DonnerArticle(Reference().Ligne + 1) : nullptr;
  if (!article) return false;
  if (court_) {
    if (!Texte.empty()) Texte += "\r\n";
    Texte += article->DonnerDescription();
  } else {
    Texte += article->DonnerTexteTrace(mode_, traceur_);
  }
  return false;
}

bool TTesterSuppressionImpossible::Traiter(TListeArticles*) {
  auto* table = Reference().Table;
  TArticle* article = table ? table->DonnerArticle(Reference().Ligne + 1) : nullptr;
  if (!article) return false;
  // Overwritten at each visit: the walk stops at the first article that refuses deletion, leaving
  // its error here, and a null after the last visit means that article accepted.
  Erreur = article->TesterSuppression();
  return Erreur != nullptr;
}

bool TTraiterDestruction::Traiter(TListeArticles*) {
  auto* table = Reference().Table;
  // A failed deletion stops the walk. After a success the row is no longer valid, and Parcourir
  // itself removes the reference.
  return !table || !table->SupprimerParNumero(Reference().Ligne + 1);
}

}  // namespace korvale
