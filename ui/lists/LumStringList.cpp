#include "ui/lists/LumStringList.h"

#include <algorithm>

#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"

namespace korvale {

// ---------------------------------------------------------------- columns with callbacks
void TInfoColonneCallbacks::DessinerDonnee(int32_t col, int32_t row, TRect& r, TListLumDrawState e) {
  if (PeintreDonnee) PeintreDonnee(Liste, col, row, r, e);
}
void TInfoColonneCallbacks::DessinerTitre(int32_t col, int32_t row, TRect& r, TListLumDrawState e) {
  if (PeintreTitre) PeintreTitre(Liste, col, row, r, e);
}
void TInfoColonneCallbacks::DessinerCreation(int32_t col, int32_t row, TRect& r, TListLumDrawState e) {
  if (PeintreCreation) PeintreCreation(Liste, col, row, r, e);
}
void TInfoColonneCallbacks::Editer(int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
  if (Editeur) Editeur(Liste, col, row, touche, continuer);
}

// ---------------------------------------------------------------- the list
TLumStringList::TLumStringList(TComponent* AOwner) : TLumDrawAbstractList(AOwner) {
  declarees_ = CreerListe();
  affichees_ = CreerListe();
}

TLumStringList::~TLumStringList() {
  SupprimerColonnes();
  DetruireListe(declarees_);
  DetruireListe(affichees_);
}

TInfoColonne* TLumStringList::Colonne(int32_t numero) const {
  if (numero < 1 || numero > DonnerNombreColonnes()) return nullptr;
  return colonnes_[numero - 1].get();
}

int32_t TLumStringList::AjouterColonne(const std::string& nom, int32_t largeur, TPeintreColonne peintreTitre,
                                       TPeintreColonne peintreCreation, TPeintreColonne peintreDonnee,
                                       TEditeurColonne editeur, const std::string& titre) {
  const std::string n = Coupe(nom);
  if (n.empty())
    Application().MessageBox("ATTENTION : impossible de g\xC3\xA9rer une colonne nomm\xC3\xA9" "e '' ", "", MB_OK);
  else if (DonnerNumeroColonne(n) > 0)
    Application().MessageBox("ATTENTION : la colonne nomm\xC3\xA9" "e '" + PageDeCodeVersUTF8(n, kPageDeCode1252) +
                                 "' existe d\xC3\xA9j\xC3\xA0 ",
                             "", MB_OK);
  auto c = std::make_unique<TInfoColonneCallbacks>();
  c->Nom = n;
  c->Titre = titre.substr(0, 255);
  c->Largeur = largeur;
  c->PeintreTitre = std::move(peintreTitre);
  c->PeintreCreation = std::move(peintreCreation);
  c->PeintreDonnee = std::move(peintreDonnee);
  c->Editeur = std::move(editeur);
  return AjouterInfoColonne(std::move(c));
}

int32_t TLumStringList::AjouterInfoColonne(std::unique_ptr<TInfoColonne> colonne) {
  const int32_t numero = DonnerNombreColonnes() + 1;
  colonne->Numero = numero;
  colonne->Liste = this;
  colonnes_.push_back(std::move(colonne));
  for (auto [liste, noeuds] : {std::pair{declarees_, &noeudsDeclares_}, std::pair{affichees_, &noeudsAffiches_}}) {
    TNoeud* noeud = CreerNoeud();
    noeud->valeur = static_cast<uint32_t>(numero);
    InsererNoeud(noeud, NombreNoeuds(liste) + 1, liste);
    noeuds->push_back(noeud);
  }
  if (static_cast<int32_t>(ordreCreation_.size()) < numero) ordreCreation_.resize(numero);
  ordreCreation_[numero - 1] = numero;
  SetRightFixedColsSansControle(0);
  DeplacerColonne(numero, numero);
  return numero;
}

void TLumStringList::SupprimerColonnes() {
  for (size_t k = 0; k < colonnes_.size(); ++k) {
    DetruireNoeud(noeudsDeclares_[k], declarees_);
    DetruireNoeud(noeudsAffiches_[k], affichees_);
  }
  noeudsDeclares_.clear();
  noeudsAffiches_.clear();
  colonnes_.clear();
  // The title groups belong to the removed columns: a later column of the same name starts in none.
  groupes_.clear();
  remplie_ = 0;
}

// ---------------------------------------------------------------- relayout and widths
void TLumStringList::AppliquerColonnes() {
  const bool visible = Visible();
  SetVisible(false);
  SetColCount(NombreNoeuds(affichees_));
  RemplirDerniereColonne();
  enMasse_ = true;
  int32_t col = 0;
  for (TNoeud* n = affichees_->premier; n; n = n->suivant, ++col)
    DefinirLargeurColonneGrille(col, colonnes_[n->valeur - 1]->Largeur);
  enMasse_ = false;
  SetVisible(visible);
}

int32_t TLumStringList::LargeurDerniereColonneAuReste() const {
  const int32_t ligne = CalculerInfosDessin().LigneH;
  int32_t reste = ClientWidth();
  for (TNoeud* n = affichees_->premier; n; n = n->suivant) reste -= ligne + (n->suivant ? colonnes_[n->valeur - 1]->Largeur : 0);
  return std::max(reste, largeurMinReste_);
}

// The column that filled the rest and is no longer last (or the option is off) gets its own
// width back; the last shown one keeps its own width aside and takes the rest.
void TLumStringList::RemplirDerniereColonne() {
  const int32_t derniere = derniereAuReste_ && affichees_->dernier ? int32_t(affichees_->dernier->valeur) : 0;
  if (remplie_ != 0 && remplie_ != derniere) colonnes_[remplie_ - 1]->Largeur = largeurPropre_;
  if (derniere != 0 && remplie_ != derniere) largeurPropre_ = colonnes_[derniere - 1]->Largeur;
  remplie_ = derniere;
  if (derniere != 0) colonnes_[derniere - 1]->Largeur = LargeurDerniereColonneAuReste();
}

void TLumStringList::DefinirDerniereColonneAuReste(bool avec, int32_t largeurMin) {
  derniereAuReste_ = avec;
  largeurMinReste_ = largeurMin;
  AppliquerColonnes();
}

void TLumStringList::AjusterDerniereColonne() {
  if (remplie_ == 0 || ColCount() == 0) return;
  TInfoColonne* c = colonnes_[remplie_ - 1].get();
  c->Largeur = LargeurDerniereColonneAuReste();
  if (DonnerLargeurColonneGrille(ColCount() - 1) == c->Largeur) return;
  enMasse_ = true;
  DefinirLargeurColonneGrille(ColCount() - 1, c->Largeur);
  enMasse_ = false;
}

// A new size gives the last column what the others leave, as a relayout does.
void TLumStringList::Resize() {
  TLumDrawAbstractList::Resize();
  AjusterDerniereColonne();
}

void TLumStringList::LargeursColonnesChangees() {
  if (!enMasse_) {
    int32_t col = 0;
    for (TNoeud* n = affichees_->premier; n && col < ColCount(); n = n->suivant, ++col) {
      TInfoColonne* c = colonnes_[n->valeur - 1].get();
      const int32_t largeur = DonnerLargeurColonneGrille(col);
      if (c->Largeur != largeur) {
        c->Largeur = largeur;
        if (SurTailleColonneChangee) SurTailleColonneChangee(this, c->Numero);
      }
    }
    // Another column widened or narrowed by the mouse: the last one takes what is left.
    AjusterDerniereColonne();
  }
  TLumDrawAbstractList::LargeursColonnesChangees();
}

// ---------------------------------------------------------------- by number
void TLumStringList::DonnerNomColonne(int32_t numero, std::string& nom) const {
  TInfoColonne* c = Colonne(numero);
  nom = c ? c->Nom : std::string();
}

int32_t TLumStringList::DonnerLargeurColonne(int32_t numero) const {
  if (TInfoColonne* c = Colonne(numero)) return c->Largeur;
  return DonnerLargeurColonneGrille(numero - 1);
}

void TLumStringList::DefinirLargeurColonne(int32_t numero, int32_t largeur) {
  if (TInfoColonne* c = Colonne(numero)) {
    if (numero == remplie_) largeurPropre_ = largeur;   // its own width, given back when it no longer fills
    if (c->Largeur == largeur) return;
    c->Largeur = largeur;
    AppliquerColonnes();
  } else if (numero > DonnerNombreColonnes() && numero < ColCount()) {
    DefinirLargeurColonneGrille(numero - 1, largeur);
  }
}

bool TLumStringList::ElargirColonnesAuContenu() {
  bool changee = false;
  for (TNoeud* n = affichees_->premier; n; n = n->suivant) {
    TInfoColonne* c = colonnes_[n->valeur - 1].get();
    const int32_t largeur = c->LargeurContenu();
    if (largeur <= c->Largeur) continue;
    if (c->Numero == remplie_) largeurPropre_ = largeur;
    c->Largeur = largeur;
    changee = true;
  }
  if (changee) AppliquerColonnes();
  return changee;
}

bool TLumStringList::EstColonneVisible(int32_t numero) const {
  return Colonne(numero) && ContientNoeud(noeudsAffiches_[numero - 1], affichees_);
}

void TLumStringList::DefinirColonneVisible(int32_t numero, bool visible) {
  TInfoColonne* c = Colonne(numero);
  if (!c) return;
  TNoeud* affiche = noeudsAffiches_[numero - 1];
  if (visible) {
    if (ContientNoeud(affiche, affichees_) || !c->Affichable) return;
    // After the nearest earlier column of the declared order that is shown.
    int32_t position = 1;
    for (TNoeud* n = noeudsDeclares_[numero - 1]->precedent; n; n = n->precedent)
      if (int32_t p = PositionNoeud(noeudsAffiches_[n->valeur - 1], affichees_); p > 0) {
        position = p + 1;
        break;
      }
    InsererNoeud(affiche, position, affichees_);
  } else {
    if (!ContientNoeud(affiche, affichees_)) return;
    DetacherNoeud(affiche, affichees_);
  }
  AppliquerColonnes();
}

bool TLumStringList::EstColonneAffichable(int32_t numero) const {
  TInfoColonne* c = Colonne(numero);
  return c && c->Affichable;
}

void TLumStringList::DefinirColonneAffichable(int32_t numero, bool valeur) {
  TInfoColonne* c = Colonne(numero);
  if (!c) return;
  c->Affichable = valeur;
  if (!valeur) DefinirColonneVisible(numero, false);
}

bool TLumStringList::EstColonneEditable(int32_t numero) const {
  TInfoColonne* c = Colonne(numero);
  return c && c->EstEditable();
}

void TLumStringList::DefinirColonneEditable(int32_t numero, bool valeur) {
  if (TInfoColonne* c = Colonne(numero)) c->Editable = valeur;
}

int32_t TLumStringList::DonnerPositionAffichageColonne(int32_t numero) const {
  return Colonne(numero) ? PositionNoeud(noeudsAffiches_[numero - 1], affichees_) : 0;
}

int32_t TLumStringList::DonnerPositionDeclareeColonne(int32_t numero) const {
  return Colonne(numero) ? PositionNoeud(noeudsDeclares_[numero - 1], declarees_) : 0;
}

void TLumStringList::DeplacerColonne(int32_t numero, int32_t position) {
  if (position == 0 || !Colonne(numero)) return;
  TNoeud* declare = noeudsDeclares_[numero - 1];
  const int32_t ancienne = PositionNoeud(declare, declarees_);
  if (position != ancienne) {
    DetacherNoeud(declare, declarees_);
    InsererNoeud(declare, position, declarees_);
    TNoeud* affiche = noeudsAffiches_[numero - 1];
    if (ContientNoeud(affiche, affichees_)) {
      // The shown column moves next to the first shown column it passed, nearest its new place.
      const bool versLaFin = ancienne < position;
      for (TNoeud* n = versLaFin ? declare->precedent : declare->suivant; n; n = versLaFin ? n->precedent : n->suivant) {
        const int32_t p = PositionNoeud(n, declarees_);
        if (versLaFin ? p < ancienne : p > ancienne) break;
        if (int32_t cible = PositionNoeud(noeudsAffiches_[n->valeur - 1], affichees_); cible > 0) {
          DetacherNoeud(affiche, affichees_);
          InsererNoeud(affiche, cible, affichees_);
          break;
        }
      }
    }
  }
  AppliquerColonnes();
}

void TLumStringList::DefinirOrdreEdition(int32_t numero, int32_t position) {
  if (ordreCreation_.empty() || position < 1) return;
  ordreCreation_[std::min<size_t>(position, ordreCreation_.size()) - 1] = numero;
}

// ---------------------------------------------------------------- by name
int32_t TLumStringList::DonnerNumeroColonne(const std::string& nom) const {
  const std::string n = Coupe(nom);
  for (const auto& c : colonnes_)
    if (c->Nom == n) return c->Numero;
  return -1;
}

int32_t TLumStringList::DonnerLargeurColonneParNom(const std::string& nom) const {
  int32_t numero = DonnerNumeroColonne(nom);
  return numero > 0 ? DonnerLargeurColonne(numero) : DonnerLargeurColonneGrille(0);
}

void TLumStringList::DefinirLargeurColonneParNom(const std::string& nom, int32_t largeur) {
  if (int32_t numero = DonnerNumeroColonne(nom); numero > 0) DefinirLargeurColonne(numero, largeur);
}

bool TLumStringList::EstColonneVisibleParNom(const std::string& nom) const {
  int32_t numero = DonnerNumeroColonne(nom);
  return numero > 0 && EstColonneVisible(numero);
}

void TLumStringList::DefinirColonneVisibleParNom(const std::string& nom, bool visible) {
  if (int32_t numero = DonnerNumeroColonne(nom); numero > 0) DefinirColonneVisible(numero, visible);
}

void TLumStringList::DefinirColonneAffichableParNom(const std::string& nom, bool valeur) {
  if (int32_t numero = DonnerNumeroColonne(nom); numero > 0) DefinirColonneAffichable(numero, valeur);
}

void TLumStringList::DefinirColonneEditableParNom(const std::string& nom, bool valeur) {
  if (int32_t numero = DonnerNumeroColonne(nom); numero > 0) DefinirColonneEditable(numero, valeur);
}

void TLumStringList::DeplacerColonneParNom(const std::string& nom, int32_t position) {
  if (int32_t numero = DonnerNumeroColonne(nom); numero > 0) DeplacerColonne(numero, position);
}

int32_t TLumStringList::DonnerPositionDeclareeParNom(const std::string& nom) const {
  int32_t numero = DonnerNumeroColonne(nom);
  return numero > 0 ? DonnerPositionDeclareeColonne(numero) : -1;
}

// ---------------------------------------------------------------- by position
int32_t TLumStringList::NumeroAffiche(int32_t position) const {
  TNoeud* n = NoeudALaPosition(position, affichees_);
  return n ? static_cast<int32_t>(n->valeur) : 0;
}

int32_t TLumStringList::DonnerColonneAPosition(int32_t position) const {
  int32_t numero = NumeroAffiche(position);
  return numero > 0 ? numero : -1;
}

int32_t TLumStringList::DonnerColonneAPositionDeclaree(int32_t position) const {
  TNoeud* n = NoeudALaPosition(position, declarees_);
  return n ? static_cast<int32_t>(n->valeur) : -1;
}

void TLumStringList::DonnerNomColonneAPosition(int32_t position, std::string& nom) const {
  DonnerNomColonne(NumeroAffiche(position), nom);
}

bool TLumStringList::EstTitreColonneRenseigne(int32_t position) const {
  TInfoColonne* c = Colonne(NumeroAffiche(position));
  return c && c->Titre.find_first_not_of(" \t") != std::string::npos;
}

void TLumStringList::DefinirTitreColonneAPosition(int32_t position, const std::string& texte) {
  TInfoColonne* c = Colonne(NumeroAffiche(position));
  if (!c) return;
  size_t debut = texte.find_first_not_of(" \t"), fin = texte.find_last_not_of(" \t");
  c->Titre = debut == std::string::npos ? std::string() : texte.substr(debut, fin - debut + 1);
}

// ---------------------------------------------------------------- geometry
int32_t TLumStringList::CalculerLargeurTotale() const {
  const TInfosDessinListe i = CalculerInfosDessin();
  int32_t total = 1;
  for (int32_t c = 0; c < ColCount(); ++c) total += DonnerLargeurColonneGrille(c) + i.LigneH;
  if (BorderStyle() == bsSingle) total += 4;
  int64_t hauteurLignes = 0;
  for (int32_t r = 0; r < RowCount(); ++r) hauteurLignes += DonnerHauteurLigne(r) + ListLineWidth();
  if (hauteurLignes > Height() && (ScrollBars() == ssVertical || ScrollBars() == ssBoth))
    total += GetSystemMetrics(SM_CXVSCROLL);
  return total;
}

void TLumStringList::DonnerNomColonneSousX(int32_t x, std::string& nom) const {
  nom.clear();
  if (x < 0 || ColCount() == 0 || !affichees_->premier) return;
  const TInfosDessinListe i = CalculerInfosDessin();
  int32_t p = 0;
  if (BorderStyle() == bsSingle) {
    if (x < 2) {
      DonnerNomColonneAPosition(1, nom);
      return;
    }
    p = 2;
  }
  for (int32_t c = 0; c < ColCount(); ++c) {
    p += DonnerLargeurColonneGrille(c) + i.LigneH;
    if (p >= x) {
      DonnerNomColonneAPosition(c + 1, nom);
      return;
    }
  }
  DonnerNomColonneAPosition(NombreNoeuds(affichees_), nom);
}

int32_t TLumStringList::DonnerXColonne(const std::string& nom) const {
  const TInfosDessinListe i = CalculerInfosDessin();
  const std::string n = Coupe(nom);
  int32_t x = BorderStyle() == bsSingle ? 3 : 1;
  int32_t c = 0;
  for (TNoeud* noeud = affichees_->premier; noeud && c < ColCount(); noeud = noeud->suivant, ++c) {
    if (colonnes_[noeud->valeur - 1]->Nom == n) break;
    x += DonnerLargeurColonneGrille(c) + i.LigneH;
  }
  return x;
}

TRect TLumStringList::DonnerEtendueColonnes(const std::string& debut, const std::string& fin) const {
  const std::string d = Coupe(debut), f = Coupe(fin.empty() ? debut : fin);
  const TInfosDessinListe i = CalculerLignesEtFixes();
  const int32_t bord = NonClientBorder();
  int32_t x = bord, gauche = -1, c = 0;
  for (TNoeud* noeud = affichees_->premier; noeud && c < ColCount(); noeud = noeud->suivant, ++c) {
    const std::string& nom = colonnes_[size_t(noeud->valeur - 1)]->Nom;
    if (gauche < 0 && (d.empty() || nom == d)) gauche = x;
    x += DonnerLargeurColonneGrille(c) + i.LigneH;
    if (gauche >= 0 && (f.empty() || nom == f)) return Rect(gauche, bord, x, bord + i.LimiteFixeY);
  }
  return {};
}

TRect TLumStringList::DonnerRectCelluleParNom(const std::string& nom, int32_t row) const {
  if (row < 0 || row >= RowCount() || ColCount() == 0) return {};
  if (nom.empty()) {
    // The row's top and bottom from a shown cell of it: the first column, else the first scrolled one.
    TRect r = DonnerRectCellule(0, row);
    if (r.Height() <= 0) r = DonnerRectCellule(LeftCol(), row);
    return r.Height() > 0 ? Rect(0, r.Top, ClientWidth(), r.Bottom) : TRect{};
  }
  const std::string n = Coupe(nom);
  int32_t c = 0;
  for (TNoeud* noeud = affichees_->premier; noeud && c < ColCount(); noeud = noeud->suivant, ++c)
    if (colonnes_[size_t(noeud->valeur - 1)]->Nom == n) return DonnerRectCellule(c, row);
  return {};
}

// ---------------------------------------------------------------- title groups
std::string TLumStringList::CleGroupe(int32_t ligne, const std::string& nom) {
  return std::to_string(ligne) + "##" + Coupe(nom);
}

void TLumStringList::DefinirGroupeTitre(const std::string& nom, int32_t groupe, int32_t ligne) {
  groupes_[CleGroupe(ligne, nom)] = groupe;
}

int32_t TLumStringList::CalculerRectGroupeTitre(const std::string& nom, int32_t position, TRect& r,
                                                int32_t ligne) const {
  auto groupeDe = [&](int32_t l, const std::string& n) {
    auto it = groupes_.find(CleGroupe(l, n));
    return it == groupes_.end() ? 0 : it->second;
  };
  const TInfosDessinListe i = CalculerInfosDessin();
  const int32_t g = groupeDe(ligne, nom);
  if (g != 0) {
    std::string voisin;
    for (int32_t p = position - 1; p >= 1; --p) {
      DonnerNomColonneAPosition(p, voisin);
      if (groupeDe(ligne, voisin) != g) break;
      r.Left -= DonnerLargeurColonneGrille(p - 1) + i.LigneH;
    }
    for (int32_t p = position + 1; p <= NombreNoeuds(affichees_); ++p) {
      DonnerNomColonneAPosition(p, voisin);
      if (groupeDe(ligne, voisin) != g) break;
      r.Right += DonnerLargeurColonneGrille(p - 1) + i.LigneH;
    }
    return g;
  }
  // A column in no group of any title row spans every title row.
  const int32_t lignesTitre = FixedRows() - ((LumOptions() & AvecCreation) ? 1 : 0);
  for (int32_t l = 0; l < lignesTitre; ++l)
    if (groupeDe(l, nom) != 0) return 0;
  r.Top -= ligne * (DefaultRowHeight() + i.LigneV);
  for (int32_t l = ligne + 1; l < lignesTitre; ++l) r.Bottom += DefaultRowHeight() + i.LigneV;
  return 0;
}

// A title cell whose column shares a group with the column on its left, on that title row: one
// title painted across both, which no edge may cut.
bool TLumStringList::TitreProlongeAGauche(int32_t col, int32_t row) const {
  if (col <= 0 || row >= FixedRows()) return false;
  auto groupeA = [&](int32_t position) {
    std::string nom;
    DonnerNomColonneAPosition(position, nom);
    auto it = groupes_.find(CleGroupe(row, nom));
    return it == groupes_.end() ? 0 : it->second;
  };
  const int32_t g = groupeA(col + 1);
  return g != 0 && groupeA(col) == g;
}

// ---------------------------------------------------------------- painting
namespace lum_string_list {

// Our own pictures of the creation row's marks, registered as named resources on first need.
TOctets DessinerMarque(int genre) {
  TPngImage image;
  image.SetSize(12, 12);
  TCanvas& c = image.Canvas();
  c.Brush.Color = clSilver;
  c.FillRect(Rect(0, 0, 12, 12));
  c.Brush.Color = clNavy;
  c.Pen.Color = clNavy;
  if (genre == 0) c.Polygon({{2, 1}, {9, 6}, {2, 11}});          // left: a pointer to the row
  else if (genre == 1) c.Polygon({{9, 1}, {2, 6}, {9, 11}});     // right
  else {                                                          // plus
    c.FillRect(Rect(5, 1, 7, 11));
    c.FillRect(Rect(1, 5, 11, 7));
  }
  return image.SaveToBytes();
}

void ChargerMarque(TImageList& liste, const char* nom, int genre) {
  if (!TrouverRessource(nom)) EnregistrerRessource(nom, DessinerMarque(genre));
  auto g = ChargerImageRessource(nom);
  auto* b = dynamic_cast<TBitmap*>(g.get());
  if (!b) return;
  if (liste.Count() == 0) liste.SetSize(b->Width(), b->Height());
  liste.AddMasked(*b, clSilver);
}

}  // namespace lum_string_list

void TLumStringList::PreparerImagesCreation() {
  if (CreateBitmap() == cbIndicators && !indicateurs_) {
    indicateurs_ = std::make_unique<TImageList>(nullptr);
    lum_string_list::ChargerMarque(*indicateurs_, "CREATIONGAUCHE", 0);
    lum_string_list::ChargerMarque(*indicateurs_, "CREATIONDROITE", 1);
  } else if (CreateBitmap() == cbPlus && !plus_) {
    plus_ = std::make_unique<TImageList>(nullptr);
    lum_string_list::ChargerMarque(*plus_, "CREATIONPLUS", 2);
  }
}

void TLumStringList::DessinerCellule(int32_t col, int32_t row, TRect r, TListLumDrawState etat) {
  const int32_t numero = NumeroAffiche(col + 1);
  if (TInfoColonne* c = Colonne(numero)) {
    const bool creation = (LumOptions() & AvecCreation) && row == FixedRows() - 1;
    if (creation) {
      PreparerImagesCreation();
      TCanvas& canvas = Canvas();
      TRect etroit = r;
      const TImageList* images = CreateBitmap() == cbIndicators ? indicateurs_.get()
                                 : CreateBitmap() == cbPlus     ? plus_.get()
                                                                : nullptr;
      const int32_t largeurImage =
          images ? images->Width() : (CreateBitmap() == cbCustom && ImageCreation ? ImageCreation->Width() : 0);
      const bool derniere = col == ColCount() - 1;
      if (col == 0) etroit.Left += largeurImage + 2;
      if (CreateBitmap() == cbIndicators && derniere) etroit.Right -= largeurImage + 2;
      c->DessinerCreation(col, row, etroit, etat);
      auto centre = [&](int32_t h) { return r.Top + (r.Height() - h) / 2; };
      if (col == 0) {
        if (images) images->Draw(canvas, r.Left + 1, centre(images->Height()), 0);
        else if (CreateBitmap() == cbCustom && ImageCreation)
          canvas.Draw(r.Left + 1, centre(ImageCreation->Height()), *ImageCreation);
      }
      if (CreateBitmap() == cbIndicators && images && col == ColCount() - RightFixedCols() - 1)
        images->Draw(canvas, r.Right - images->Width() - 1, centre(images->Height()), 1);
    } else if (row < FixedRows()) {
      c->DessinerTitre(col, row, r, etat);
    } else {
      c->DessinerDonnee(col, row, r, etat);
    }
  }
  TLumDrawAbstractList::DessinerCellule(col, row, r, etat);
}

void TLumStringList::ColonneDeplacee(int32_t de, int32_t vers) {
  if (affichees_->premier) {
    TNoeud* affiche = ExtraireNoeud(de + 1, affichees_);
    if (affiche) {
      InsererNoeud(affiche, vers + 1, affichees_);
      const int32_t numero = static_cast<int32_t>(affiche->valeur);
      TNoeud* declare = noeudsDeclares_[numero - 1];
      DetacherNoeud(declare, declarees_);
      // Right after the column that now precedes it on screen.
      int32_t position = 1;
      if (affiche->precedent)
        position = PositionNoeud(noeudsDeclares_[affiche->precedent->valeur - 1], declarees_) + 1;
      InsererNoeud(declare, position, declarees_);
    }
  }
  Invalidate();
  TLumDrawAbstractList::ColonneDeplacee(de, vers);
}

void TLumStringList::LigneDeplacee(int32_t de, int32_t vers) {
  Invalidate();
  TLumDrawAbstractList::LigneDeplacee(de, vers);
}

void TLumStringList::EditerCellule(TInfoColonne* colonne, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                   bool& continuer) {
  if (colonne) colonne->Editer(col, row, touche, continuer);
}

// ---------------------------------------------------------------- creation and modification
bool TLumStringList::ColonneEditable(int32_t col) const {
  const TInfoColonne* c = Colonne(DonnerColonneAPosition(col + 1));
  return c && c->EstEditable();
}

void TLumStringList::EditerColonne(int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
  EditerCellule(Colonne(DonnerColonneAPosition(col + 1)), col, row, touche, continuer);
}

void TLumStringList::ContinuerEdition(TListCoord cellule, TypeToucheDeValidation touche, TListCoord& offset) {
  if (SurContinuerEdition) {
    offset = {0, 0};
    SurContinuerEdition(this, cellule, touche, offset);
  } else {
    TLumDrawAbstractList::ContinuerEdition(cellule, touche, offset);
  }
}

void TLumStringList::TerminerEdition() {
  if (SurTerminerEdition) SurTerminerEdition(this);
}

std::string TLumStringList::DonnerTexteBulle(int32_t col, int32_t row) {
  std::string texte = TLumDrawAbstractList::DonnerTexteBulle(col, row);
  if (!texte.empty() || !EstTitreColonneRenseigne(col + 1)) return texte;
  if (const TInfoColonne* c = Colonne(DonnerColonneAPosition(col + 1))) c->DonnerTitre(texte);
  return texte;
}

bool TLumStringList::TerminerCreation() { return !SurTerminerCreation || SurTerminerCreation(this); }

void TLumStringList::CreerLigne(TListCoord cellule) {
  if (colonnes_.empty()) {
    TLumDrawAbstractList::CreerLigne(cellule);
    return;
  }
  if (!RequeteCreation(cellule)) {
    Click();
    return;
  }
  const TListCoord sauve = Courant();
  DefinirModeAction(ModeCreation);
  SetOptions(static_cast<TListOptions>((Options() & ~goRangeSelect) | goEditing));
  // New rows one after another, each through the columns in creation order, while the edits go
  // on and the owner agrees.
  for (bool encore = true; encore;) {
    encore = false;
    ViderSelectionEtNotifier();
    bool editee = false, continuer = false;
    const int32_t nombre = DonnerNombreColonnes();
    for (int32_t position = 1; position >= 1 && position <= nombre;) {
      const int32_t numero = ordreCreation_[position - 1];
      TInfoColonne* c = Colonne(numero);
      if (!c) break;
      if (!EstColonneVisible(numero) || !c->EstEditable()) {
        ++position;
        continue;
      }
      editee = true;
      const int32_t col = DonnerPositionAffichageColonne(numero) - 1;
      TypeToucheDeValidation touche = tvRetour;
      continuer = false;
      EditerUneCellule(col, cellule.Y, touche, continuer);
      if (!continuer) break;
      TListCoord offset;
      ContinuerEdition({col, cellule.Y}, touche, offset);
      position += offset.X;
    }
    if (editee && continuer) encore = TerminerCreation();
  }
  DeplacerCourant(std::clamp(sauve.X, 0, ColCount() - 1), std::clamp(sauve.Y, 0, RowCount() - 1), true);
  RendreCelluleVisible(Courant());
  TerminerEdition();
  DefinirModeAction(ModeAucun);
  SetOptions(static_cast<TListOptions>((Options() & ~goEditing) | goRangeSelect));
  InvaliderLigne(cellule.Y);
}

void TLumStringList::ModifierLigne(TListCoord cellule) {
  if (colonnes_.empty()) {
    TLumDrawAbstractList::ModifierLigne(cellule);
    return;
  }
  if (!RequeteModification(cellule)) return;
  Modifier();
  DefinirModeAction(ModeModification);
  SetOptions(static_cast<TListOptions>((Options() & ~goRangeSelect) | goEditing));
  TListCoord cel = cellule;
  bool trouve = ColonneEditable(cel.X);
  if (!trouve && SauterColonnesNonEditables) {
    for (int32_t c = cel.X + 1; c < ColCount() && !trouve; ++c)
      if (ColonneEditable(c)) cel.X = c, trouve = true;
    for (int32_t c = cellule.X - 1; c >= 0 && !trouve; --c)
      if (ColonneEditable(c)) cel.X = c, trouve = true;
  }
  while (trouve) {
    TypeToucheDeValidation touche = tvRetour;
    bool continuer = false;
    EditerUneCellule(cel.X, cel.Y, touche, continuer);
    TListCoord offset;
    if (continuer) ContinuerEdition(cel, touche, offset);
    TListCoord suivante{cel.X + offset.X, cel.Y + offset.Y};
    bool encore = continuer && suivante.X >= 0 && suivante.X < ColCount() && suivante.Y >= FixedRows() &&
                  suivante.Y < RowCount();
    if (encore && (offset.X == 1 || offset.X == -1)) {
      // One step left or right walks on to the nearest editable column.
      while (suivante.X >= 0 && suivante.X < ColCount() && !ColonneEditable(suivante.X)) suivante.X += offset.X;
      encore = suivante.X >= 0 && suivante.X < ColCount();
    } else if (encore && offset.X != 0) {
      encore = ColonneEditable(suivante.X);
    }
    if (!encore) {
      TerminerEdition();
      break;
    }
    InvaliderLignesDe(Selection());
    ViderSelection();
    AjouterLigneSelectionnee(suivante.Y - FixedRows() + 1);
    DeplacerCourant(suivante.X, suivante.Y, true);
    RendreSelectionVisible();
    NotifierSelection();
    cel = suivante;
  }
  DefinirModeAction(ModeAucun);
  SetOptions(static_cast<TListOptions>((Options() & ~goEditing) | goRangeSelect));
}

}  // namespace korvale
