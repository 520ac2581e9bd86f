/*
 * Walks an access path from a starting row to the articles a computed field reads, and watches the
 * fields along it. The first walk finds the tables of each step and subscribes to their fields; a
 * single visitor then runs step by step, the result of one step being the input of the next. A
 * change event only raises a flag, which the next walk lowers. When a watched field goes, the
 * subscriptions and the tables found are dropped together, because the walk relies on both.
 */
#include "database/objects/InfosAcces.h"

#include <algorithm>

#include "database/objects/Article.h"
#include "database/objects/Champ.h"
#include "database/objects/ListeArticles.h"
#include "database/objects/Referentiel.h"
#include "database/objects/Table.h"
#include "foundation/text/Traceur.h"
#include "foundation/values/ArraysModele.h"
#include "foundation/values/MethodesTypesModele.h"
#include "foundation/values/ParametresModele.h"

namespace korvale {

TItemInfoAcces TPolitiqueItemInfoAcces::Initiale() { return {TArticle::ClasseStatique(), 0x7FFFFFFF, nullptr}; }

// The filter takes no part in the order: two steps that differ only by their filter compare equal.
int8_t TPolitiqueItemInfoAcces::ComparerCroissant(const Type& a, const Type& b) {
  const int8_t r = TMethodesClass::Comparer(a.ClasseArticle, b.ClasseArticle, 0, nullptr);
  return r != 0 ? r : TMethodesInteger::Comparer(a.NumeroChamp, b.NumeroChamp, 0, nullptr);
}

std::string TPolitiqueItemInfoAcces::TexteValeur(const Type& valeur) {
  return std::string(valeur.ClasseArticle ? valeur.ClasseArticle->nom : "NIL") + "." +
         std::to_string(valeur.NumeroChamp);
}

std::string TPolitiqueItemInfoAcces::AttributsTrace(const Type& valeur, TCustomTraceur* traceur) {
  return traceur->FormaterAttribut("ClasseArticle", valeur.ClasseArticle ? valeur.ClasseArticle->nom : "NIL") +
         traceur->FormaterAttribut("NumeroChamp", std::to_string(valeur.NumeroChamp));
}

int32_t TPolitiqueItemInfoAcces::Ecrire(IFormatter& f, TModeSerialisation, const Type& valeur) {
  const int32_t a = f.EcrireClasse(valeur.ClasseArticle);
  if (a < 0) return -1;
  const int32_t b = f.EcrireInteger(valeur.NumeroChamp);
  return b < 0 ? -1 : a + b;
}

int32_t TPolitiqueItemInfoAcces::Lire(IFormatter& f, TModeSerialisation, Type& valeur) {
  // The stream carries no filter, so a step read back accepts every article until it is given one.
  valeur.Filtre = nullptr;
  const int32_t a = f.LireClasse(valeur.ClasseArticle);
  if (a < 0) return -1;
  const int32_t b = f.LireInteger(valeur.NumeroChamp);
  return b < 0 ? -1 : a + b;
}

IPtr<IMetaInfo> TPolitiqueItemInfoAcces::InscrireMetaInfo() {
  return TSingletonMetaInfo::InscrireMetaInfoType(GuidDe("{23FC9DE7-67B3-43E5-8FB8-3F5594EBF695}"),
                                                  "TypeItemInfoAcces", {});
}

KORVALE_INSTANCES_TYPE_VALEUR(TPolitiqueItemInfoAcces, TMethodesItemInfoAcces);

std::shared_ptr<const TInfosAcces> TInfosAcces::Creer(std::initializer_list<TEtapeInfosAcces> etapes) {
  auto chemin = std::make_shared<TInfosAcces>();
  // The maker is called anew for each path, so two paths built from the same steps never share a
  // filter that both would free.
  for (const TEtapeInfosAcces& e : etapes) chemin->AjouterEtape(e.ClasseArticle, e.NumeroChamp, e.Filtre ? e.Filtre() : nullptr);
  return chemin;
}

bool TInfosAcces::AjouterEtape(TClasse classe, int32_t numeroChamp, TCustomFiltreArticle* filtre) {
  if (!classe || numeroChamp < 0) {
    // The caller has already handed the filter over, so a refused step must free it here or it
    // would leak.
    if (filtre) filtre->Free();
    return false;
  }
  // Appended last: a path is never kept sorted and holds the same step twice if asked to.
  Ajouter({classe, numeroChamp, filtre});
  if (filtre) filtre->DefinirTemporaire(false);
  return true;
}

TInfosAcces::~TInfosAcces() {
  for (int32_t i = 0; i < DonnerNombreElements(); ++i)
    if (TCustomFiltreArticle* filtre = DonnerElement(i).Filtre) filtre->Free();
}

int32_t TInfosAcces::NumeroChampFinal() const noexcept {
  const int32_t n = DonnerNombreElements();
  return n == 0 ? kAucuneLigne : DonnerElement(n - 1).NumeroChamp;
}

TInfosAccesPourChamp::TInfosAccesPourChamp(const TInfosAcces* chemin)
    : TObjetAbonne(nullptr, false), chemin_(chemin) {}

TInfosAccesPourChamp::~TInfosAccesPourChamp() { Oublier(); }

bool TInfosAccesPourChamp::TraiterEvenement(TObject*, TypeEventId, void*) {
  // Nothing is recomputed here: several events between two walks cost one recomputation.
  aRecalculer_ = true;
  return true;
}

void TInfosAccesPourChamp::Oublier() {
  std::vector<TCustomChamp*> editeurs;
  // The list is emptied before the fields are called, so a call that comes back here finds nothing
  // left to withdraw. The abonne_ flag stays set: after Oublier alone, a later walk does not
  // subscribe again.
  editeurs.swap(editeurs_);
  for (TCustomChamp* champ : editeurs) {
    champ->Desabonner(this);
    champ->RetirerObservateur(this);
  }
}

void TInfosAccesPourChamp::EditeurDetruit(TCustomChamp* champ) {
  // The field being destroyed leaves the list first, so that Oublier calls only the fields that
  // remain.
  editeurs_.erase(std::remove(editeurs_.begin(), editeurs_.end(), champ), editeurs_.end());
  Oublier();
  tablesParEtape_.clear();
  // Goes with the clearing of tablesParEtape_: the walk indexes that vector by step and refills it
  // only when this flag is false.
  abonne_ = false;
  aRecalculer_ = true;
}

TListeLignesArticles TInfosAccesPourChamp::DonnerArticlesAccessibles(const TLigneArticle& depart) {
  TListeLignesArticles articles;
  if (!chemin_ || !depart.Table) return articles;
  const int32_t n = chemin_->NombreEtapes();
  if (!abonne_) {
    // The tables of each step: those of the base holding the step's class or a subclass (and
    // the starting table when it holds it: a table without base is known to no base).
    abonne_ = true;
    // One entry per step, even if it stays empty, so that the walk below can index it with the
    // step number.
    tablesParEtape_.assign(static_cast<size_t>(n), {});
    for (int32_t i = 0; i < n; ++i) {
      const TItemInfoAcces& etape = chemin_->Etape(i);
      auto& tables = tablesParEtape_[static_cast<size_t>(i)];
      if (depart.Table->Base()) tables = TReferentiel::DonnerTables(etape.ClasseArticle, depart.Table->Base());
      if (HeriteDe(depart.Table->ClasseArticle(), etape.ClasseArticle) &&
          std::find(tables.begin(), tables.end(), depart.Table) == tables.end())
        tables.push_back(depart.Table);
      // Only tables holding the step's field are kept: each is then watched through it, so
      // none can go unnoticed.
      tables.erase(std::remove_if(tables.begin(), tables.end(),
                                  [&etape](TCustomTable* t) { return !t->DonnerChamp(etape.NumeroChamp); }),
                   tables.end());
      for (TCustomTable* table : tables) {
        TCustomChamp* champ = table->DonnerChamp(etape.NumeroChamp);
        // Two steps, or two tables lists, can lead to the same field; it is subscribed to once,
        // which matches the single withdrawal in Oublier.
        if (std::find(editeurs_.begin(), editeurs_.end(), champ) == editeurs_.end()) {
          champ->Abonner(this, CreerListeEventId(champ->EventId()));
          champ->AjouterObservateur(this);
          editeurs_.push_back(champ);
        }
      }
    }
  }
  // With an empty path the loop below does nothing and the starting row itself is the answer.
  // Otherwise the list can grow and shrink: a backward step may turn 1 row into 3, and a forward
  // step then gives up to 3 results, repeated ones included.
  articles.push_back(depart);
  auto* traitement = Creer<TTraitementInfosAcces>();
  for (int32_t i = 0; i < n; ++i) {
    traitement->DefinirEtape(chemin_->Etape(i), &tablesParEtape_[static_cast<size_t>(i)]);
    for (const TLigneArticle& a : articles) {
      traitement->AffecterReference(a);
      traitement->Traiter(nullptr);
    }
    // The results are taken before they are cleared, and only once the loop over the previous
    // articles has ended, since this replaces the list it iterates.
    articles = traitement->Resultat();
    traitement->ViderResultat();
  }
  traitement->Free();
  aRecalculer_ = false;
  return articles;
}

void TTraitementInfosAcces::DefinirEtape(const TItemInfoAcces& etape, const std::vector<TCustomTable*>* tables) {
  etape_ = etape;
  tables_ = tables;
}

// Appends what one article yields to resultat_; the return value is always false and the walk
// ignores it. DefinirEtape and AffecterReference must have been called before.
bool TTraitementInfosAcces::Traiter(TListeArticles*) {
  const TLigneArticle& a = Reference();
  if (!a.Table) return false;
  TCustomFiltreArticle* filtre = etape_.Filtre;
  // The class alone decides the direction: an article of the step's class goes forward even when
  // the field refers to that same class.
  if (!HeriteDe(a.Table->ClasseArticle(), etape_.ClasseArticle)) {
    // Backward: the articles of the step's tables whose field designates A.
    if (!tables_) return false;
    for (TCustomTable* table : *tables_) {
      auto* reference = dynamic_cast<TChampReference*>(table->DonnerChamp(etape_.NumeroChamp));
      if (!reference) continue;
      TListeArticles* referencants = reference->DonnerReferencants(a, filtre);
      for (int32_t k = 0; k < referencants->DonnerNombreElements(); ++k)
        resultat_.push_back(referencants->DonnerElement(k));
      referencants->Free();
    }
    return false;
  }
  // Forward: a reference field is followed; any other field keeps A itself.
  TCustomChamp* champ = a.Table->DonnerChamp(etape_.NumeroChamp);
  if (!champ) return false;
  // A reference that designates nothing has no table, and the article then drops out of the walk.
  const TLigneArticle candidat = champ->EstReference() ? champ->DonnerReference(a.Ligne) : a;
  if (!candidat.Table) return false;
  if (filtre) {
    // The filter judges the article reached, not A, while the field it receives is still the one
    // of A's table.
    filtre->AffecterReference(candidat);
    if (!filtre->Traiter(champ)) return false;
  }
  resultat_.push_back(candidat);
  return false;
}

}  // namespace korvale
