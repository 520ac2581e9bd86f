#include "database/objects/Article.h"

#include "database/objects/Table.h"
#include "foundation/objects/Resultat.h"
#include "foundation/values/Parametres.h"

namespace korvale {

TArticle::TArticle(TCustomTable* table, uint8_t genre, int32_t numero)
    : TObjetInterfacable(nullptr, true), table_(table), ligne_(numero == kAucuneLigne ? kAucuneLigne : numero - 1),
      genre_(genre) {}

TArticle::~TArticle() {
  etat_ = EI_Detruite;
  ligne_ = kAucuneLigne;
  table_ = nullptr;
}

void TArticle::LibererParColonne() {
  etat_ = EI_Detruite;
  ligne_ = kAucuneLigne;
  table_ = nullptr;
}

bool TArticle::EstValide() const {
  if (etat_ != EI_Valide || !table_) return false;
  return genre_ == kGenreArticleTransitoire || table_->EstNumeroValide(ligne_);
}

TLigneArticle TArticle::DonnerReference() const {
  if (!EstValide()) return {};
  return {table_, ligne_};
}

int32_t TArticle::DonnerNumero() const {
  return EstValide() && ligne_ != kAucuneLigne ? ligne_ + 1 : kAucuneLigne;
}

TCustomTable* TArticle::DonnerTable() const { return EstValide() ? table_ : nullptr; }

TCustomChamp* TArticle::DonnerChamp(int32_t no) const { return table_ ? table_->DonnerChamp(no) : nullptr; }

void TArticle::Positionner(TCustomTable* table, int32_t numero) {
  if (etat_ != EI_Valide) return;
  table_ = table;
  ligne_ = numero == kAucuneLigne ? kAucuneLigne : numero - 1;
}

bool TArticle::Affecter(TArticle* source) {
  if (!source || !EstValide() || !source->EstValide()) return false;
  if (source == this) return true;
  if (genre_ != kGenreArticleTransitoire && source->genre_ != kGenreArticleTransitoire && source->table_ == table_ &&
      source->ligne_ == ligne_)
    return true;
  if (genre_ == kGenreArticleLibre) {
    table_ = source->table_;
    ligne_ = source->ligne_;
    return true;
  }
  return table_->AffecterArticle(source, ligne_);
}

bool TArticle::Assigner(TArticle* source) {
  if (genre_ != kGenreArticleTransitoire) return Affecter(source);
  if (!source || !EstValide() || !source->EstValide()) return false;
  if (source == this) return true;
  return table_->AffecterArticleTransitoire(source, ligne_);
}

TResultat* TArticle::Supprimer() {
  TCustomTable* table = table_;
  if (table && table->SupprimerArticle(this)) {
    if (genre_ != kGenreArticleTransitoire) {
      table_ = nullptr;
      ligne_ = kAucuneLigne;
    }
    return nullptr;
  }
  auto* erreur = Creer<TErreur>(std::string(ClassName()) + ".Supprimer : Impossible de supprimer l'article");
  if (table) {
    if (table->CodeErreur() == 0) table->DefinirCodeErreur(kErreurSuppression);
    erreur->AjouterSousResultat(Creer<TErreur>(table->DonnerMessageErreur()));
  }
  return erreur;
}

template <class C>
C* TArticle::ChampDe(int32_t no) const {
  TCustomChamp* champ = DonnerChamp(no);
  if (!champ) return nullptr;
  auto* type = dynamic_cast<C*>(champ);
  if (!type) LeverTranstypageIncorrect();
  return type;
}

namespace {
template <class C>
typename C::Type Lire(const TArticle& article, C* champ) {
  if (!champ || article.Etat() != EI_Valide) return C::Methodes::ValeurInitiale();
  return champ->DonnerValeur(article.Ligne());
}
template <class C>
void Ecrire(const TArticle& article, C* champ, const typename C::Type& valeur) {
  if (champ && article.Etat() == EI_Valide) champ->AffecterValeur(article.Ligne(), valeur);
}
}  // namespace

uint32_t TArticle::LireCardinalParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampCardinal>(no)); }
void TArticle::EcrireCardinalParIndice(int32_t no, uint32_t v) { Ecrire(*this, ChampDe<TChampCardinal>(no), v); }
int32_t TArticle::LireEntierParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampInteger>(no)); }
void TArticle::EcrireEntierParIndice(int32_t no, int32_t v) { Ecrire(*this, ChampDe<TChampInteger>(no), v); }
bool TArticle::LireBooleenParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampBooleen>(no)); }
void TArticle::EcrireBooleenParIndice(int32_t no, bool v) { Ecrire(*this, ChampDe<TChampBooleen>(no), v); }
double TArticle::LireReelParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampReal>(no)); }
void TArticle::EcrireReelParIndice(int32_t no, double v) { Ecrire(*this, ChampDe<TChampReal>(no), v); }
std::string TArticle::LireChaineParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampString>(no)); }
void TArticle::EcrireChaineParIndice(int32_t no, const std::string& v) {
  Ecrire(*this, ChampDe<TChampString>(no), v);
}
TDateTime TArticle::LireDateParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampTDateTime>(no)); }
void TArticle::EcrireDateParIndice(int32_t no, TDateTime v) { Ecrire(*this, ChampDe<TChampTDateTime>(no), v); }
TObject* TArticle::LireObjetParIndice(int32_t no) const { return Lire(*this, ChampDe<TChampObject>(no)); }

}  // namespace korvale
