#include "database/objects/Champ.h"

#include <algorithm>
#include <type_traits>

#include "database/objects/Article.h"
#include "database/objects/Index.h"
#include "database/objects/Referentiel.h"
#include "database/objects/Table.h"
#include "foundation/objects/ObjetTemporaire.h"
#include "foundation/text/ChaineUnicode.h"

namespace korvale {

bool TInstanciateurChamp::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInstanciateurChamp>(this, iid, sortie) || TCustomInstanciateur::DonnerInterface(iid, sortie);
}

// ---- TCustomChamp ----

TCustomChamp::TCustomChamp(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur)
    : TObjetAbonnant(false, nullptr, false),
      nom_(std::move(nom)),
      table_(table),
      numero_(table ? table->NombreChamps() : 0),
      allocateur_(allocateur) {
  eventId_ = table && table->EstTableDeTransitoires() ? kEventIdChampTransitoire : DonnerNouvelEventId();
  const TDescriptionChamp* description = table ? table->DonnerDescription(numero_) : nullptr;
  if (description && description->InfosAcces) {
    infosAcces_ = Creer<TInfosAccesPourChamp>(description->InfosAcces.get());
    lignesCalculees_ = Creer<TArrayOfInteger>(0, 100);
    lignesCalculees_->AffecterDoublonsAutorises(false);
  }
}

TCustomChamp::~TCustomChamp() {
  // Whoever watches this field forgets it (and everything it learnt with it) before it goes.
  std::vector<TInfosAccesPourChamp*> observateurs;
  observateurs.swap(observateurs_);
  for (TInfosAccesPourChamp* observateur : observateurs) observateur->EditeurDetruit(this);
  if (infosAcces_) infosAcces_->Free();
  if (lignesCalculees_) lignesCalculees_->Free();
  if (valeurs_) valeurs_->Free();
}

void TCustomChamp::AjouterObservateur(TInfosAccesPourChamp* observateur) {
  if (std::find(observateurs_.begin(), observateurs_.end(), observateur) == observateurs_.end())
    observateurs_.push_back(observateur);
}

void TCustomChamp::RetirerObservateur(TInfosAccesPourChamp* observateur) {
  observateurs_.erase(std::remove(observateurs_.begin(), observateurs_.end(), observateur), observateurs_.end());
}

void TCustomChamp::SupprimerLigne(int32_t i) {
  valeurs_->SupprimerIndice(i);
  Publier();
}

void DefinirAttributXml(xmlNodePtr noeud, const char* nom, const std::string& valeur) {
  if (noeud) xmlSetProp(noeud, BAD_CAST nom, BAD_CAST PageDeCodeVersUTF8(valeur, 1252).c_str());
}

xmlNodePtr TCustomChamp::SaveToXMLNode(xmlNodePtr parent) {
  if (!parent) return nullptr;
  xmlNodePtr noeud = xmlNewChild(parent, nullptr, BAD_CAST "champ", nullptr);
  DefinirAttributXml(noeud, "nom", nom_);
  return noeud;
}

bool TCustomChamp::EstCalculeLigne(int32_t e) const {
  return lignesCalculees_ && lignesCalculees_->Contient(e);
}

bool TCustomChamp::DonnerInterne(int32_t e, int32_t& i) const {
  return allocateur_ && allocateur_->DonnerIndiceInterne(e, i) && i < valeurs_->DonnerNombreElements();
}

void TCustomChamp::ViderLignesCalculees() {
  if (lignesCalculees_) lignesCalculees_->Vider();
}

void TCustomChamp::AjouterLigneCalculee(int32_t e) {
  if (lignesCalculees_) lignesCalculees_->Ajouter(e);
}

// ---- The template ----

template <class A>
_CHAMP_CLASS_<A>::_CHAMP_CLASS_(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur,
                                bool libererElements)
    : TCustomChamp(std::move(nom), table, allocateur) {
  A* valeurs = Creer<A>(0, 100);
  valeurs->LibererElements = libererElements;
  // A computed object column holds lists or arrays that nobody else owns.
  if constexpr (std::is_same_v<Type, TObject*>) {
    if (EstCalcule()) valeurs->LibererElements = true;
  }
  AdopterValeurs(valeurs);
}

template <class A>
_CHAMP_CLASS_<A>::~_CHAMP_CLASS_() = default;

template <class A>
typename _CHAMP_CLASS_<A>::Type _CHAMP_CLASS_<A>::LireValeurStockee(int32_t e) const {
  int32_t i = 0;
  return DonnerInterne(e, i) ? Tableau()->DonnerElement(i) : Methodes::ValeurInitiale();
}

template <class A>
void _CHAMP_CLASS_<A>::EcrireValeurStockee(int32_t e, const Type& valeur) {
  int32_t i = 0;
  if (!DonnerInterne(e, i)) return;
  if constexpr (std::is_same_v<Type, TObject*>) {
    if (valeur && Tableau()->LibererElements) {
      if (auto* temporaire = dynamic_cast<TObjetTemporaire*>(valeur)) temporaire->DefinirTemporaire(false);
    }
  }
  Tableau()->AffecterElement(i, valeur);
}

template <class A>
typename _CHAMP_CLASS_<A>::Type _CHAMP_CLASS_<A>::DonnerValeur(int32_t e) {
  if (!EstCalcule()) return LireValeurStockee(e);
  TCustomTable* table = Table();
  if (!table) return Methodes::ValeurInitiale();
  const TLigneArticle r = table->DonnerReference(e);
  if (!r.Table) return Methodes::ValeurInitiale();
  auto* f = dynamic_cast<_CHAMP_CLASS_<A>*>(r.Table->DonnerChamp(Numero()));
  if (!f || !f->EstCalcule()) return Methodes::ValeurInitiale();
  int32_t i = 0;
  if (!f->DonnerInterne(r.Ligne, i)) return Methodes::ValeurInitiale();
  if (f->EstARecalculer()) f->ViderLignesCalculees();
  if (f->EstCalculeLigne(r.Ligne)) return f->LireValeurStockee(r.Ligne);
  const TListeLignesArticles articles = f->InfosAcces()->DonnerArticlesAccessibles(r);
  Type valeur = DonnerValeurPremierArticle(articles, f->InfosAcces()->Chemin()->NumeroChampFinal());
  f->CompterCalcul();
  f->EcrireValeurStockee(r.Ligne, valeur);
  f->AjouterLigneCalculee(r.Ligne);
  return valeur;
}

template <class A>
void _CHAMP_CLASS_<A>::AffecterValeur(int32_t e, const Type& valeur) {
  EcrireValeurStockee(e, valeur);
}

template <class A>
typename _CHAMP_CLASS_<A>::Type _CHAMP_CLASS_<A>::DonnerValeurPremierArticle(const TListeLignesArticles& articles,
                                                                             int32_t numero) {
  if (articles.empty() || !articles.front().Table) return Methodes::ValeurInitiale();
  if constexpr (std::is_same_v<Type, TObject*>) {
    // An object field gathers: the values of that field in every article reached, in a new
    // array of the field's type (owned by the column that stores it).
    TCustomChamp* source = articles.front().Table->DonnerChamp(numero);
    if (!source || source == this) return nullptr;
    if (source->EstReference()) {
      // The articles reached, as a list owned by the column.
      auto* liste = korvale::Creer<TListeArticles>(false);
      for (const TLigneArticle& article : articles) liste->Ajouter(article);
      return liste;
    }
    TCustomArray* valeurs = source->CreerTableauValeurs(static_cast<int32_t>(articles.size()));
    int32_t position = 0;
    for (const TLigneArticle& article : articles) {
      TCustomChamp* champ = article.Table ? article.Table->DonnerChamp(numero) : nullptr;
      if (champ && champ->ClassType() == source->ClassType()) champ->AjouterValeurDansTableau(article.Ligne, valeurs, position++);
    }
    return valeurs;
  }
  auto* champ = dynamic_cast<_CHAMP_CLASS_<A>*>(articles.front().Table->DonnerChamp(numero));
  if (!champ || champ == this) return Methodes::ValeurInitiale();
  return champ->DonnerValeur(articles.front().Ligne);
}

template <class A>
int8_t _CHAMP_CLASS_<A>::Comparer(TCustomChamp* autre, int32_t ligneAutre, int32_t ligne, int32_t mode,
                                  TCustomParametre* parametre) {
  auto* source = dynamic_cast<_CHAMP_CLASS_<A>*>(autre);
  if (!source) LeverTranstypageIncorrect();
  return Methodes::Comparer(source->DonnerValeur(ligneAutre), DonnerValeur(ligne), mode, parametre);
}

template <class A>
void _CHAMP_CLASS_<A>::CopierValeur(TCustomChamp* source, int32_t ligneSource, int32_t ligne) {
  auto* champ = dynamic_cast<_CHAMP_CLASS_<A>*>(source);
  if (!champ) LeverTranstypageIncorrect();
  AffecterValeur(ligne, champ->DonnerValeur(ligneSource));
  Publier();
}

template <class A>
void _CHAMP_CLASS_<A>::DonnerParametre(int32_t e, TCustomParametre* parametre) {
  auto* p = dynamic_cast<typename A::TParametreType*>(parametre);
  if (!p) LeverTranstypageIncorrect();
  p->AffecterValeur(DonnerValeur(e));
}

template <class A>
void _CHAMP_CLASS_<A>::AffecterParametre(int32_t e, TCustomParametre* parametre) {
  auto* p = dynamic_cast<typename A::TParametreType*>(parametre);
  if (!p) LeverTranstypageIncorrect();
  AffecterValeur(e, p->DonnerValeur());
}

template <class A>
void _CHAMP_CLASS_<A>::AjouterValeurDansTableau(int32_t e, TCustomArray* tableau, int32_t position) {
  auto* cible = dynamic_cast<A*>(tableau);
  if (!cible) LeverTranstypageIncorrect();
  if (position < cible->DonnerNombreElements())
    cible->AffecterElement(position, DonnerValeur(e));
  else
    cible->Ajouter(DonnerValeur(e));
}

template <class A>
bool _CHAMP_CLASS_<A>::ChercherValeur(const Type& valeur, int32_t& e, int32_t depart, bool versLaFin) {
  e = kAucuneLigne;
  const int32_t n = Tableau()->DonnerNombreElements();
  int32_t i = 0;
  if (depart == kAucuneLigne)
    i = versLaFin ? 0 : n - 1;  // backward from the last element, never from past the end
  else if (!DonnerInterne(depart, i))
    return false;
  for (; i >= 0 && i < n; i += versLaFin ? 1 : -1) {
    if (Methodes::Comparer(valeur, Tableau()->DonnerElement(i), 0, nullptr) != 0) continue;
    int32_t trouve = 0;
    if (!Table() || !Table()->IndicesExternes().DonnerIndiceExterne(i, trouve)) return false;
    e = trouve;
    return true;
  }
  return false;
}

template <class A>
void _CHAMP_CLASS_<A>::DeclarerInstanciateursChamp(TClasse classe, IMetaInfo* metaInfo,
                                                   TInstanciateurChamp::TFabrique fabrique) {
  if (!metaInfo) return;
  IPtr<IInstanciateurChamp> instanciateur(Creer<TInstanciateurChamp>(classe, fabrique));
  metaInfo->AjouterExtension(IInstanciateurChamp::IID, instanciateur.get());
  IPtr<IMetaInfo> type = Methodes::DonnerMetaInfoType();
  TVerrouMetaInfo verrou;
  LierMetaInfos<TAvecMetaInfoTypeValeurs, TAvecClasseChamp>(metaInfo, type.get());
}

template class _CHAMP_CLASS_<TArrayOfReferenceArticle>;
template class _CHAMP_CLASS_<TArrayOfBooleen>;
template class _CHAMP_CLASS_<TArrayOfCardinal>;
template class _CHAMP_CLASS_<TArrayOfInteger>;
template class _CHAMP_CLASS_<TArrayOfInt64>;
template class _CHAMP_CLASS_<TArrayOfReal>;
template class _CHAMP_CLASS_<TArrayOfSingle>;
template class _CHAMP_CLASS_<TArrayOfDateTime>;
template class _CHAMP_CLASS_<TArrayOfDuree>;
template class _CHAMP_CLASS_<TArrayOfString>;
template class _CHAMP_CLASS_<TArrayOfWideString>;
template class _CHAMP_CLASS_<TArrayOfInterface>;
template class _CHAMP_CLASS_<TArrayOfObject>;

// ---- Reference fields ----

TChampReference::TChampReference(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur,
                                 TClasse classeReferencee, bool nulAutorise, uint8_t regleSuppression, bool avecIndex)
    : _CHAMP_CLASS_<TArrayOfReferenceArticle>(std::move(nom), table, allocateur, false),
      classeReferencee_(classeReferencee),
      nulAutorise_(nulAutorise),
      regle_(regleSuppression) {
  if (avecIndex) index_ = korvale::Creer<TIndexReferences>(this);
  TReferentiel::EnregistrerChampReference(this, classeReferencee_);
}

void TChampReference::DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
  DeclarerInstanciateursChamp(classe, metaInfo,
                              [](const std::string& n, TCustomTable* t, TGestionnaireIndicesExternes* a,
                                 bool) -> TCustomChamp* {
                                return korvale::Creer<TChampReference>(n, t, a, TArticle::ClasseStatique(), true, 2,
                                                                       true);
                              });
}

TChampReference::~TChampReference() {
  TReferentiel::RetirerChampReference(this, classeReferencee_);
  if (index_) index_->Free();
}

bool TChampReference::IndexerLigne(int32_t e) {
  if (!index_ || !Table()) return true;
  if (!nulAutorise_ && TMethodesReferenceArticle::EstVide(DonnerValeur(e))) return false;
  return index_->Indexer(e, {}, true, false);
}

void TChampReference::DesindexerLigne(int32_t e, bool suppression) {
  if (index_ && Table()) index_->Desindexer(e, {}, suppression);
}

void TChampReference::Vider() {
  TCustomChamp::Vider();
  if (index_) index_->Vider();
}

void TChampReference::CopierValeur(TCustomChamp* source, int32_t ligneSource, int32_t ligne) {
  AffecterValeur(ligne, source ? source->DonnerReference(ligneSource) : TypeReferenceArticle{});
  Publier();
}

bool TChampReference::AffecterValeur(int32_t e, const TypeReferenceArticle& reference) {
  int32_t i = 0;
  if (!DonnerInterne(e, i)) return false;
  DesindexerLigne(e, true);
  // One form for the null reference, whichever half was missing.
  TypeReferenceArticle valeur = reference;
  if (!valeur.Table || valeur.Ligne == kAucuneLigne) valeur = {};
  EcrireValeurStockee(e, valeur);
  const bool indexe = IndexerLigne(e);
  return indexe && (nulAutorise_ || valeur.Table);
}

bool TChampReference::AffecterReferenceLigne(int32_t ligne, TCustomTable* table, int32_t ligneSource) {
  return AffecterValeur(ligneSource, {table, ligne});
}

bool TChampReference::AffecterArticle(TArticle* article, int32_t ligne) {
  return AffecterValeur(ligne, article ? article->DonnerReference() : TypeReferenceArticle{});
}

bool TChampReference::EstReferenceValide(const TypeReferenceArticle& reference) {
  if (nulAutorise_) return true;
  if (regle_ == 2) {
    if (!reference.Table) return false;
    auto operations = DonnerOperationsClasseArticle(classeReferencee_);
    return operations.DonnerArticleDeRemplacement && operations.DonnerArticleDeRemplacement(reference.Table);
  }
  return reference.Table != nullptr;
}

bool TChampReference::AnnulerReferences(const TypeReferenceArticle& reference) {
  bool change = false;
  int32_t depart = kAucuneLigne;
  for (;;) {
    int32_t e = kAucuneLigne;
    if (index_) {
      int32_t rang = 0;
      bool trouve = false;
      index_->RechercherReference(reference, rang, trouve);
      if (trouve) e = index_->DonnerLigneParRang(rang);
    } else {
      ChercherValeur(reference, e, depart, true);
    }
    if (e == kAucuneLigne) return change;
    AffecterValeur(e, {});
    change = true;
    depart = e;
  }
}

bool TChampReference::OublierTable(TCustomTable* table) {
  bool change = false;
  for (int32_t i = 0; i < NombreValeurs(); ++i) {
    if (Tableau()->DonnerElement(i).Table != table) continue;
    int32_t e = 0;
    if (!Table() || !Table()->IndicesExternes().DonnerIndiceExterne(i, e)) continue;
    AffecterValeur(e, {});
    change = true;
  }
  return change;
}

TListeArticles* TChampReference::DonnerReferencants(const TypeReferenceArticle& reference,
                                                    TCustomFiltreArticle* filtre) {
  TCustomFiltreArticle* parDefaut = nullptr;
  if (!filtre) filtre = parDefaut = korvale::Creer<TCustomFiltreArticle>(false);
  TListeArticles* liste = nullptr;
  if (index_) {
    liste = index_->DonnerReferencants(reference, filtre);
  } else {
    liste = korvale::Creer<TListeArticles>(true);
    int32_t e = kAucuneLigne, depart = kAucuneLigne;
    for (;;) {
      // Each search starts just after the row found last.
      if (depart != kAucuneLigne) {
        int32_t i = 0, suivant = 0;
        if (!DonnerInterne(depart, i) || !Table()->IndicesExternes().DonnerIndiceExterne(i + 1, suivant)) break;
        depart = suivant;
      }
      if (!ChercherValeur(reference, e, depart, true)) break;
      filtre->AffecterReference({Table(), e});
      if (filtre->Traiter(this)) liste->AjouterNumero(e, Table());
      depart = e;
    }
  }
  if (parDefaut) parDefaut->Free();
  return liste;
}

// ---- The article column ----

TChampArticle::TChampArticle(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur)
    : TChampObject(std::move(nom), table, allocateur, false) {}

TChampArticle::~TChampArticle() { TChampArticle::Compacter(); }

TArticle* TChampArticle::DonnerArticle(int32_t e) {
  int32_t i = 0;
  if (!DonnerInterne(e, i)) return nullptr;
  if (TObject* present = Tableau()->DonnerElement(i)) return static_cast<TArticle*>(present);
  const uint8_t genre = Table() && Table()->EstTableDeTransitoires() ? kGenreArticleTransitoire : kGenreArticleTable;
  auto* article = Creer<TArticle>(Table(), genre, e + 1);
  article->_AddRef();  // the column's reference
  crees_.push_back(article);
  Tableau()->AffecterElement(i, article);
  return article;
}

void TChampArticle::Compacter() {
  TChampObject::Compacter();
  for (int32_t i = 0; i < Tableau()->DonnerNombreElements(); ++i) Tableau()->AffecterElement(i, nullptr);
  std::vector<TArticle*> crees;
  crees.swap(crees_);
  for (TArticle* article : crees) {
    article->LibererParColonne();
    article->_Release();
  }
}

void TChampArticle::DetacherArticle(int32_t i) {
  auto* article = static_cast<TArticle*>(Tableau()->DonnerElement(i));
  if (!article) return;
  Tableau()->AffecterElement(i, nullptr);
  auto place = std::find(crees_.begin(), crees_.end(), article);
  if (place == crees_.end()) return;
  crees_.erase(place);
  article->LibererParColonne();
  article->_Release();
}

void TChampArticle::Assigner(TCustomChamp* source) {
  TChampObject::Assigner(source);
  Compacter();
}

// ---- Start-up ----

void DeclarerMetaInfosChamps() {
  const TClasse classes[] = {
      TChampCardinal::ClasseStatique(), TChampInteger::ClasseStatique(),    TChampInt64::ClasseStatique(),
      TChampBooleen::ClasseStatique(),  TChampSingle::ClasseStatique(),     TChampReal::ClasseStatique(),
      TChampString::ClasseStatique(),   TChampWideString::ClasseStatique(), TChampTDateTime::ClasseStatique(),
      TChampDuree::ClasseStatique(),    TChampObject::ClasseStatique(),     TChampInterface::ClasseStatique(),
      TChampReference::ClasseStatique()};
  for (TClasse classe : classes) TObjetSerialisable::DonnerMetaInfo(classe);
}

}  // namespace korvale
