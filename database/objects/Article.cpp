#include "database/objects/Article.h"

#include "database/objects/ListeArticles.h"
#include "database/objects/Referentiel.h"
#include "database/objects/Table.h"
#include "database/objects/TableBase.h"
#include "database/objects/Transitoires.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/Traceur.h"
#include "foundation/values/Parametres.h"
#include "foundation/objects/ExceptionsExecution.h"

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
  if (!EstValide() || ligne_ == kAucuneLigne) return {};
  // A transitory copy designates its origin.
  return table_->DonnerReference(ligne_);
}

int32_t TArticle::DonnerNumero() const {
  const TLigneArticle r = DonnerReference();
  return r.Table && r.Ligne != kAucuneLigne ? r.Ligne + 1 : kAucuneLigne;
}

TCustomTable* TArticle::DonnerTable() const {
  if (!EstValide()) return nullptr;
  return genre_ == kGenreArticleTransitoire ? DonnerReference().Table : table_;
}

TCustomChamp* TArticle::DonnerChamp(int32_t no) const { return table_ ? table_->DonnerChamp(no) : nullptr; }

namespace {
TTableDeTransitoires* CopiesDe(TCustomTable* table) { return dynamic_cast<TTableDeTransitoires*>(table); }
}  // namespace

void TArticle::Positionner(TCustomTable* table, int32_t numero, bool copier) {
  if (etat_ != EI_Valide) return;
  if (genre_ == kGenreArticleTransitoire) {
    if (auto* copies = CopiesDe(table_))
      copies->AffecterOrigine(numero == kAucuneLigne ? kAucuneLigne : numero - 1, table, copier, ligne_);
    return;
  }
  table_ = table;
  ligne_ = numero == kAucuneLigne ? kAucuneLigne : numero - 1;
}

void TArticle::OublierOrigine() {
  if (auto* copies = genre_ == kGenreArticleTransitoire ? CopiesDe(table_) : nullptr)
    copies->AffecterOrigine(kAucuneLigne, nullptr, false, ligne_);
}

bool TArticle::ChargerDepuis(TCustomTable* table, int32_t numero) {
  if (genre_ != kGenreArticleTransitoire) LeverTranstypageIncorrect();
  if (!table || numero == kAucuneLigne || !table->EstNumeroValide(numero - 1)) return false;
  auto* copies = CopiesDe(table_);
  return copies && copies->AffecterOrigine(numero - 1, table, true, ligne_);
}

bool TArticle::PositionnerSurRang(TTable* table, int32_t noIndex, int32_t rang) {
  if (genre_ != kGenreArticleTransitoire) LeverTranstypageIncorrect();
  if (!table) return false;
  const int32_t numero = table->DonnerNumeroParRang(rang, noIndex);
  if (numero == kAucuneLigne || !ChargerDepuis(table, numero)) return false;
  rang_ = rang;
  return true;
}

int32_t TArticle::Rechercher(TTable* table, int32_t noIndex) {
  if (genre_ != kGenreArticleTransitoire) LeverTranstypageIncorrect();
  if (!table) return 2;
  int32_t statut = 2;
  const int32_t rang = table->RechercherArticle(noIndex, this, statut);
  if (statut != 2) PositionnerSurRang(table, noIndex, rang);
  return statut;
}

int32_t TArticle::Suivant(int32_t noIndex) {
  if (genre_ != kGenreArticleTransitoire) LeverTranstypageIncorrect();
  const TLigneArticle r = DonnerReference();
  auto* table = dynamic_cast<TTable*>(r.Table);
  if (!table || r.Ligne == kAucuneLigne) return 2;
  TIndex* index = table->DonnerIndex(noIndex);
  if (!index) return 2;
  const int32_t rang = index->DonnerRangLigne(r.Ligne);
  return PositionnerSurRang(table, noIndex, rang + 1) ? 0 : 2;
}

void TArticle::Liberer() {
  if (genre_ != kGenreArticleTransitoire || etat_ != EI_Valide) return;
  if (auto* copies = CopiesDe(table_)) copies->Recycler(this);
}

TTableDeTransitoires* TArticle::DonnerTableDeTransitoires(TClasse classe) {
  return TGestionnaireTablesTransitoires::DonnerTable(classe);
}

TArticle* TArticle::CreerArticleTransitoire(TClasse classe, TCustomTable* table, int32_t numero) {
  return DonnerTableDeTransitoires(classe)->CreerTransitoire(table, numero);
}

TArticle* TArticle::CreerCopieTransitoire(TArticle* source) {
  if (!source || !source->EstValide()) return nullptr;
  TCustomTable* table = source->DonnerTable();
  TArticle* copie = CreerArticleTransitoire(source->table_->ClasseArticle(), table, source->DonnerNumero());
  if (copie) copie->Assigner(source);
  return copie;
}

std::vector<TDescriptionChamp> TArticle::DonnerListeChampsPublies(TClasse classe) {
  std::vector<TDescriptionChamp> champs;
  for (const TDescriptionPropriete& p : DonnerTableProprietes(classe)) {
    TDescriptionChamp d;
    d.Libelle = p.Nom ? p.Nom : "";
    d.NomDuType = p.NomDuType ? p.NomDuType : "";
    d.Genre = p.Type;
    d.Classe = p.Classe;
    d.Stockee = p.Stockee;
    champs.push_back(std::move(d));
  }
  return champs;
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

namespace {
TErreur* ErreurAvecTable(const std::string& message, TCustomTable* table) {
  auto* erreur = Creer<TErreur>(message);
  if (table) erreur->AjouterSousResultat(Creer<TErreur>(table->DonnerMessageErreur()));
  return erreur;
}
}  // namespace

TResultat* TArticle::Supprimer() {
  IPtr<TArticle> tenu(this);  // the row's going detaches this object from its column
  TCustomTable* table = table_;
  if (table && table->SupprimerArticle(this)) {
    if (genre_ != kGenreArticleTransitoire) {
      table_ = nullptr;
      ligne_ = kAucuneLigne;
    }
    return nullptr;
  }
  if (table && table->CodeErreur() == 0) table->DefinirCodeErreur(kErreurSuppression);
  return ErreurAvecTable(std::string(ClassName()) + ".Supprimer : Impossible de supprimer l'article", table);
}

TResultat* TArticle::Creer(TTable* table) {
  if (table && table->CreerArticle(this) != kAucuneLigne) return nullptr;
  return ErreurAvecTable(std::string(ClassName()) + ".Creer : Impossible de cr\xE9" "er l'article", table);
}

TResultat* TArticle::Modifier(TArticle* source) {
  if (source && !Affecter(source)) return korvale::Creer<TErreur>("TArticle.Modifier : Impossible d'assigner l'article");
  if (genre_ != kGenreArticleTransitoire) return nullptr;
  TCustomTable* table = table_;
  if (table && table->EcrireNumero(ligne_ + 1, this)) return nullptr;
  return ErreurAvecTable(std::string(ClassName()) + ".Modifier : Impossible de modifier l'article", table);
}

TResultat* TArticle::TesterSuppression() {
  auto* filtre = korvale::Creer<TFiltreSuppressionReferencant>();
  TListeArticles* liste = TReferentiel::DonnerReferencantsArticle(this, filtre);
  const bool interdite = filtre->ReferenceInterdite;
  filtre->Free();
  TResultat* refus = nullptr;
  if (!interdite) {
    auto* testeur = korvale::Creer<TTesterSuppressionImpossible>();
    liste->Parcourir(testeur, 0);
    refus = testeur->Erreur;
    testeur->Free();
  }
  liste->Free();
  if (!interdite && !refus) return nullptr;
  auto* erreur = korvale::Creer<TErreur>(std::string("Suppression article Impossible : ") + ClassName());
  if (refus) erreur->AjouterSousResultat(refus);
  return erreur;
}

TListeArticles* TArticle::DonnerArticlesSupprimables(TListeArticles* liste) {
  auto* visiteur = korvale::Creer<TListerArticleSupprimable>();
  if (liste) liste->Parcourir(visiteur, 0);
  TListeArticles* resultat = visiteur->Prendre();
  visiteur->Free();
  return resultat;
}

std::string TArticle::DonnerTexteTrace(uint8_t mode, TCustomTraceur* traceur) {
  if (!tracable_ || mode != 0) return {};
  return TracerElementClasse(traceur, ClassName(), [&](TCustomTraceur* t) {
    std::string texte = DonnerTexteTraceEntete(t);  // the header comes first
    return texte + DonnerTexteTraceContenu(mode, t);
  });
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

TArticle* TArticle::LireArticleParIndice(int32_t no) const {
  const TLigneArticle r = Lire(*this, ChampDe<TChampReference>(no));
  auto* table = dynamic_cast<TTable*>(r.Table);
  return table && r.Ligne != kAucuneLigne ? table->DonnerArticle(r.Ligne + 1, false) : nullptr;
}

void TArticle::EcrireArticleParIndice(int32_t no, TArticle* valeur) {
  TChampReference* champ = ChampDe<TChampReference>(no);
  if (champ && etat_ == EI_Valide) champ->AffecterArticle(valeur, ligne_);
}

}  // namespace korvale
