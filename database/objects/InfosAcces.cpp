#include "database/objects/InfosAcces.h"

#include <algorithm>

#include "database/objects/Article.h"
#include "database/objects/Champ.h"
#include "database/objects/Table.h"
#include "foundation/values/MethodesTypesModele.h"

namespace korvale {

TItemInfoAcces TPolitiqueItemInfoAcces::Initiale() { return {TArticle::ClasseStatique(), 0x7FFFFFFF, nullptr}; }

int8_t TPolitiqueItemInfoAcces::ComparerCroissant(const Type& a, const Type& b) {
  const int8_t r = TMethodesClass::Comparer(a.ClasseArticle, b.ClasseArticle, 0, nullptr);
  return r != 0 ? r : TMethodesInteger::Comparer(a.NumeroChamp, b.NumeroChamp, 0, nullptr);
}

std::string TPolitiqueItemInfoAcces::TexteValeur(const Type& valeur) {
  return std::string(valeur.ClasseArticle ? valeur.ClasseArticle->nom : "NIL") + "." +
         std::to_string(valeur.NumeroChamp);
}

int32_t TPolitiqueItemInfoAcces::Ecrire(IFormatter& f, TModeSerialisation, const Type& valeur) {
  const int32_t a = f.EcrireClasse(valeur.ClasseArticle);
  if (a < 0) return -1;
  const int32_t b = f.EcrireInteger(valeur.NumeroChamp);
  return b < 0 ? -1 : a + b;
}

int32_t TPolitiqueItemInfoAcces::Lire(IFormatter& f, TModeSerialisation, Type& valeur) {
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

template class _METHODES_Classe<TPolitiqueItemInfoAcces>;

bool TInfosAcces::AjouterEtape(TClasse classe, int32_t numeroChamp) {
  if (!classe || numeroChamp < 0) return false;
  etapes_.push_back({classe, numeroChamp});
  return true;
}

int32_t TInfosAcces::NumeroChampFinal() const noexcept {
  return etapes_.empty() ? kAucuneLigne : etapes_.back().NumeroChamp;
}

TInfosAccesPourChamp::TInfosAccesPourChamp(const TInfosAcces* chemin)
    : TObjetAbonne(nullptr, false), chemin_(chemin) {}

TInfosAccesPourChamp::~TInfosAccesPourChamp() { Oublier(); }

bool TInfosAccesPourChamp::TraiterEvenement(TObject*, TypeEventId, void*) {
  aRecalculer_ = true;
  return true;
}

void TInfosAccesPourChamp::Oublier() {
  std::vector<TCustomChamp*> editeurs;
  editeurs.swap(editeurs_);
  for (TCustomChamp* champ : editeurs) champ->Desabonner(this);
}

TListeLignesArticles TInfosAccesPourChamp::DonnerArticlesAccessibles(const TLigneArticle& depart) {
  TListeLignesArticles articles;
  if (!chemin_ || !depart.Table) return articles;
  const int32_t n = chemin_->NombreEtapes();
  if (!abonne_) {
    // The tables of each step: those the walk can stand in that hold the step's class.
    abonne_ = true;
    tablesParEtape_.assign(static_cast<size_t>(n), {});
    for (int32_t i = 0; i < n; ++i) {
      const TItemInfoAcces& etape = chemin_->Etape(i);
      if (!HeriteDe(depart.Table->ClasseArticle(), etape.ClasseArticle)) continue;
      tablesParEtape_[static_cast<size_t>(i)].push_back(depart.Table);
      TCustomChamp* champ = depart.Table->DonnerChamp(etape.NumeroChamp);
      if (champ && std::find(editeurs_.begin(), editeurs_.end(), champ) == editeurs_.end()) {
        champ->Abonner(this, CreerListeEventId(champ->EventId()));
        editeurs_.push_back(champ);
      }
    }
  }
  articles.push_back(depart);
  for (int32_t i = 0; i < n; ++i) {
    const TItemInfoAcces& etape = chemin_->Etape(i);
    const auto& tables = tablesParEtape_[static_cast<size_t>(i)];
    TListeLignesArticles suivants;
    for (const TLigneArticle& a : articles) {
      // Forward step: an article of the step's class whose table was recorded is kept.
      if (!a.Table || !HeriteDe(a.Table->ClasseArticle(), etape.ClasseArticle)) continue;
      if (std::find(tables.begin(), tables.end(), a.Table) == tables.end()) continue;
      if (!a.Table->DonnerChamp(etape.NumeroChamp)) continue;
      suivants.push_back(a);
    }
    articles.swap(suivants);
  }
  aRecalculer_ = false;
  return articles;
}

}  // namespace korvale
