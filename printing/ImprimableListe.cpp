/*
 * Lays out tables block by block and numbers the finished pages. For each block, DonnerTailleBloc
 * gives the options and size, then ImprimerBloc rebuilds the columns, checks the space and leaves
 * the rows to the ImprimerLignes override. The row and slice kept in the current TListe say where
 * the next block resumes, and Suivant moves on once that list is finished. Debut has to run before
 * the first block, since no list is current until then. Pages recorded after successful blocks are
 * read back by Fin, which groups them into documents and writes the numbers into the reserved
 * rectangles.
 */
#include "printing/ImprimableListe.h"

#include "printing/CibleRapport.h"
#include "printing/Rapport.h"

#include <algorithm>

namespace korvale {

namespace {

// Keeps a canvas's font for a scope.
struct TPoliceGardeeListe {
  // The canvas is held by reference and has to outlive the guard. The font is a copy, put back on
  // every way out of the scope, exceptions included.
  TCanvas& c;
  TFont police;
  explicit TPoliceGardeeListe(TCanvas& canevas) : c(canevas), police(canevas.Font) {}
  ~TPoliceGardeeListe() { c.Font = police; }
};

}  // namespace

// ---------------------------------------------------------------- columns

int32_t TColonnesImprimableListe::DonnerDecalage(int32_t i) const {
  // An index past the end is cut to the column count and a negative one gives 0. Widths 30, 50 and
  // 20 put column 2 at 80.
  int32_t somme = 0;
  const int32_t n = std::min(i, DonnerNombre());
  for (int32_t k = 0; k < n; ++k) somme += colonnes_[k]->largeur;
  return somme;
}

int32_t TColonnesImprimableListe::DonnerLargeur(int32_t i) const {
  return i >= 0 && i < DonnerNombre() ? colonnes_[i]->largeur : 0;
}

int32_t TColonnesImprimableListe::ConvertirLargeur(int32_t dixiemesMm) const {
  // The converter takes centimetres, so 250 tenths of a millimetre go in as 2.5.
  return ConvertisseurCourant().CmVersPixelsX(dixiemesMm / 100.0);
}

// With 1000 available and 700 already taken, a request for 400 is cut to 300. Unlimited columns
// may have pushed the total past the available width; a limited column added after them gets width
// 0 but still exists, so indexes stay in step. The returned reference lasts until Vider.
TColonne& TColonnesImprimableListe::AjouterColonne(int32_t etiquette, int32_t largeur, uint32_t options) {
  const int32_t total = DonnerLargeurTotale();
  std::unique_ptr<TColonne> colonne = CreerColonne();
  colonne->etiquette = etiquette;
  colonne->options = options;
  if (!(options & kColonneSansLimite)) {
    if (largeurDisponible_ < total)
      largeur = 0;
    else if (largeur > largeurDisponible_ - total)
      largeur = largeurDisponible_ - total;
  }
  colonne->largeur = largeur;
  colonnes_.push_back(std::move(colonne));
  return *colonnes_.back();
}

TColonne* TColonnesImprimableListe::DonnerColonne(int32_t i) const {
  return i >= 0 && i < DonnerNombre() ? colonnes_[i].get() : nullptr;
}

int32_t TColonnesImprimableListe::DonnerLargeurTotale() const { return DonnerDecalage(DonnerNombre()); }

// ---------------------------------------------------------------- source lists

TListe::TListe(std::unique_ptr<TColonnesImprimableListe> colonnes) : colonnes_(std::move(colonnes)) {
  // Colonnes() dereferences this pointer, so a null argument is replaced by an empty layout.
  if (!colonnes_) colonnes_ = std::make_unique<TColonnesImprimableListe>();
  // The constructor runs this class's Initialiser, as a constructor does.
  TListe::Initialiser();
}

void TListe::Initialiser() {
  RAZColonnes();
  RAZLignes();
  pages.Clear();
}

// A list without a slicing order has a single slice, so its rows alone decide when it ends.
// Otherwise the answer depends on the present layout: starting at column 3 with 4 columns fitting,
// a list of 7 is done because 3 + 4 reaches 7.
bool TListe::ColonnesTerminees() {
  if (!(options & (kListeTrancheParLignes | kListeTrancheParColonnes))) return true;
  return premiereColonne + NbColonnesQuiTiennent() >= colonnes_->DonnerNombre();
}

void TListe::Avancer() {
  if (options & kListeTrancheParLignes) {
    if (ColonnesTerminees()) {
      if (!LignesTerminees()) LigneSuivante();
    } else {
      TrancheSuivante();
      RAZLignes();
    }
  } else if (options & kListeTrancheParColonnes) {
    if (LignesTerminees()) {
      if (!ColonnesTerminees()) {
        RAZLignes();
        TrancheSuivante();
      }
    } else {
      RAZColonnes();
      LigneSuivante();
    }
  } else {
    LigneSuivante();
  }
}

// With this default, consecutive pages belong to one document even when the list changes. An
// override returns false to restart the numbering.
bool TListe::MemeDocument(TListe*) { return true; }

void TListe::DonnerTexte(int32_t, std::string& texte) { texte.clear(); }

int32_t TListe::NbColonnesQuiTiennent() const {
  const int32_t disponible = colonnes_->DonnerLargeurDisponible();
  int32_t n = 0, somme = 0;
  // The sum is tested before the column is added, so the last one counted may stick out. With 100
  // available and widths of 60, two columns count: the second starts at 60, the third would start
  // at 120.
  for (int32_t i = premiereColonne; i < colonnes_->DonnerNombre() && somme < disponible; ++i, ++n)
    somme += colonnes_->DonnerLargeur(i);
  // A slice always moves on, even when no column fits.
  return std::max(n, 1);
}

TListeSimple::TListeSimple(int32_t nombreLignes)
    : TListe(std::make_unique<TColonnesImprimableListe>()), nombreLignesSimple_(nombreLignes) {
  // The base field is kept equal for code that reads it, but LignesTerminees of this class uses
  // its own copy and ignores ligneSupplementaire.
  this->nombreLignes = nombreLignes;
}

// Moves by one list at most; if the next one is already finished too, it takes another call to
// pass it.
void TSourcesListes::PasserSiTerminee() {
  if (TListe* l = ListeCourante(); l && l->EstTerminee()) ++position_;
}

// Takes ownership. The emptiness test runs on the list as it is handed over, so its row count must
// be set before. Adding does not change which position is current.
int32_t TSourcesListes::Ajouter(std::unique_ptr<TListe> liste, bool ignorerSiVide) {
  if (ignorerSiVide && liste->EstTerminee()) return -1;
  listes_.push_back(std::move(liste));
  return static_cast<int32_t>(listes_.size()) - 1;
}

void TSourcesListes::MarquerPage(int32_t page) {
  if (TListe* l = ListeCourante()) l->pages.Add(page);
}

// When several lists share a page, the first in insertion order gives the page its document.
TListe* TSourcesListes::ListeDePage(int32_t page) const {
  for (const auto& l : listes_)
    if (l->pages.Contains(page)) return l.get();
  return nullptr;
}

// The first reservation made for a page wins. On failure position is set to -1, which must not be
// used as an index.
bool TReservationRectsNumeroPage::Rechercher(int32_t page, int32_t& position) const {
  for (size_t i = 0; i < reservations_.size(); ++i)
    if (reservations_[i].page == page) {
      position = static_cast<int32_t>(i);
      return true;
    }
  position = -1;
  return false;
}

TRect TReservationRectsNumeroPage::DonnerRect(int32_t page) const {
  int32_t position;
  return Rechercher(page, position) ? reservations_[position].rect : TRect{};
}

// ---------------------------------------------------------------- printable list

TImprimableListe::TImprimableListe(TRapport* rapport)
    : TImprimable(rapport, std::make_unique<TOptionsImprimableListe>()) {}

void TImprimableListe::AppliquerPoliceListe(TBlocImpression& bloc) const {
  TFont& f = bloc.canevas->Font;
  f.Height = -DonnerOptions()->Police.DonnerHauteurPixels();
  f.Name = DonnerOptions()->Police.Nom;
  f.Style = 0;
  f.Color = clBlack;
}

bool TImprimableListe::RestePlace(const TBlocImpression& bloc, int32_t hauteur) const {
  // An exact fit is accepted. For a block from 0 to 1000 with 100 reserved and 850 used, a height
  // of 50 fits and 51 does not.
  return bloc.rect.Bottom - bloc.hauteurReservee >= hauteur + bloc.rect.Top + bloc.hauteurUtilisee;
}

int32_t TImprimableListe::DonnerHauteurLigne(TBlocImpression&) {
  TListe* l = ListeCourante();
  return !l || l->EstTerminee() ? 0 : DonnerOptions()->DonnerHauteurLigne(0);
}

void TImprimableListe::DefinirColonnes(TBlocImpression&) {
  // The layout is emptied because this runs for every block and AjouterColonne only appends. An
  // override that skips this step would pile up the columns of earlier blocks.
  if (TListe* l = ListeCourante()) l->Colonnes().Vider();
}

// Returning false means that no page is recorded for the list.
bool TImprimableListe::ImprimerLignes(TBlocImpression&, bool) { return false; }

// A finished list answers kBlocRien and leaves taille untouched. The page break asked for by a
// skipped block is added last, because the whole-height case replaces all the options and would
// erase it. The request stays pending until a block is sized for a new page.
void TImprimableListe::DonnerTailleBloc(bool nouvellePage, bool, uint32_t& options, TSize& taille) {
  TListe* l = ListeCourante();
  if (!l || l->EstTerminee()) {
    options = kBlocRien;
    return;
  }
  options = l->options;
  if (nouvellePage) options &= ~kBlocNouvellePage;
  TRapport& r = *DonnerRapport();
  taille = r.DonnerTailleCellule(1, 1, DonnerOptions()->Gouttieres);
  if (!nouvellePage && !(options & kBlocHauteurEntiere)) {
    // Height already taken on the page, gutter included. With a gutter of 20, a line bottom at 320
    // and the content top at 100, it is 240, and a cell of 1000 shrinks to 760. If nothing usable
    // remains by this measure, the whole height is asked for instead.
    const int32_t deja = DonnerOptions()->Gouttieres.DonnerPixels(1) + (r.DonnerBasLigne() - r.DonnerZoneContenu().haut);
    if (deja > 0 && deja < taille.cy)
      taille.cy -= deja;
    else
      options = kBlocHauteurEntiere;
  }
  // A skipped block ends its page.
  if (nouvellePage)
    finDePageDemandee_ = false;
  else if (finDePageDemandee_)
    options |= kBlocNouvellePage;
}

bool TImprimableListe::ImprimerBloc(TBlocImpression& bloc, bool nouvellePage) {
  TCanvas& c = *bloc.canevas;
  TPoliceGardeeListe gardee(c);
  TListe* l = ListeCourante();
  if (!l || l->EstTerminee()) return false;
  TRapport& r = *DonnerRapport();
  const bool debug = r.DonnerOptions().Debug;
  bloc.RAZ();
  TDessinImp::RemplirRect(c, bloc.rect, clWhite, 10);
  if (debug) TTraceDebug::DessinerCadre(c, bloc.rect.Left, bloc.rect.Top, bloc.rect.Right, bloc.rect.Bottom, clRed);
  AppliquerPoliceListe(bloc);
  AjusterHauteurLigne(bloc, 1.0);
  bloc.DefinirColonnes(&l->Colonnes());
  // The layout is rebuilt for each block, so for a sliced list the later end tests rest on the
  // widths of this block.
  DefinirColonnes(bloc);
  bool resultat = false;
  try {
    // The least worth printing is the headings, one row and the footer. For 80 + 30 + 40, a block
    // with 149 pixels left is skipped; on a new page no further room can be gained, hence the
    // exception.
    const int32_t besoin =
        DonnerHauteurTitres(bloc, nouvellePage) + DonnerHauteurLigne(bloc) + DonnerHauteurPied(bloc, nouvellePage);
    if (!RestePlace(bloc, besoin)) {
      if (nouvellePage) throw EExceptionImpressionImpossibleEspace(kMsgReduisezPolice);
      if (debug) TTraceDebug::DessinerCadreLibelle(c, bloc.rect, clPurple, "debug bloc ignor\xE9");
      // Skipped: the block keeps the rest of the page and the next one starts a page.
      bloc.hauteurUtilisee = bloc.hauteur;
      finDePageDemandee_ = true;
      // The skipped block counts as handled, yet its page is not recorded, since nothing of the
      // list was printed there.
      return true;
    }
    ImprimerTitres(bloc, nouvellePage);
    resultat = ImprimerLignes(bloc, nouvellePage);
    if (debug) {
      const int32_t y = bloc.DonnerPositionCourante();
      TTraceDebug::DessinerLigneLibelle(c, bloc.rect.Left, y, bloc.rect.Right, y, clTeal, "Fin de liste", true);
    }
    ApresLignes(bloc, nouvellePage);
    // Recorded only when rows came out: these pages later decide document names and numbering.
    if (resultat) sources_.MarquerPage(r.DonnerNombrePages());
    r.ProgresserEtVerifier(1);
  } catch (const EExceptionImpressionErreur&) {
    // The list moves on rather than offering the same position again. For one already at its end,
    // the flag keeps it finished even if a later layout changes the column test. resultat keeps
    // the value it had when the error came.
    if (l->EstTerminee())
      l->abandonnee = true;
    else
      l->Avancer();
  }
  return resultat;
}

// Until this call the position is -1 and EstTermine answers true.
void TImprimableListe::Debut() { sources_.Debut(); }

// Frees the lists, so pointers obtained from ListeCourante or ListeDePage die here. The font,
// style and alignment of the reservations are kept.
void TImprimableListe::Reinitialiser() {
  sources_.Vider();
  reservations_.Vider();
}

// Numbering waits for the end because each "j/k" needs the document's final page count.
void TImprimableListe::Fin() { NumeroterPages(); }

void TImprimableListe::Suivant() { sources_.PasserSiTerminee(); }

// Changes the canvas font without restoring it; the guard in ImprimerEnteteDePage does that.
void TImprimableListe::ImprimerLignesEntete(TBlocImpression& bloc) {
  TCanvas& c = *bloc.canevas;
  const TOptionsImprimable& o = *DonnerOptions();
  const bool debug = DonnerRapport()->DonnerOptions().Debug;
  bloc.hauteurLigne = o.DonnerHauteurLigne(0);
  c.Font.Name = o.Police.Nom;
  c.Font.Height = -o.Police.DonnerHauteurPixels();
  c.Font.Color = clBlack;
  c.Font.Style = 0;
  const int32_t n = static_cast<int32_t>(lignesEntete.size());
  for (int32_t i = 0; i < n; ++i) {
    // The block only advances after the loop, so each line is placed by its offset i.
    const TRect r = bloc.DonnerRectLignes(bloc.lignesComptees + i, 1);
    DessinerTexte(c, r, lignesEntete[i], alHGauche, alVCentre, true, ".");
    if (debug) TTraceDebug::DessinerCadreLibelle(c, r, clRed, "Debug Entete");
  }
  bloc.Avancer(n, false);
  // The gap is consumed as one line of its own height, at least one pixel when the margin rounds
  // to 0.
  bloc.hauteurLigne = std::max(1, o.EcartEntete.DonnerPixels(1));
  bloc.Avancer(1, false);
}

bool TImprimableListe::ImprimerTitrePage(TBlocImpression& bloc) {
  TCanvas& c = *bloc.canevas;
  TPoliceGardeeListe gardee(c);
  const TOptionsImprimableListe& o = DonnerOptionsListe();
  const TConvertisseurUnitesImp& conv = ConvertisseurCourant();
  // Built from the title's own size, since DonnerHauteurLigne would use the font of the rows.
  bloc.hauteurLigne = conv.PointsVersPixelsY(o.RenduTitre.Police.TailleSouhaitee) + o.MargesCellule.DonnerPixels(1) +
                      o.MargesCellule.DonnerPixels(3);
  // Without a name the canvas font stays, which is the list font when header lines were printed
  // just before.
  if (!o.RenduTitre.Police.Nom.empty()) c.Font.Name = o.RenduTitre.Police.Nom;
  c.Font.Height = -conv.PointsVersPixelsY(o.RenduTitre.Police.TailleSouhaitee);
  c.Font.Color = clBlack;
  c.Font.Style = o.RenduTitre.StylePolice;
  const TRect r = bloc.DonnerRectLignes(bloc.lignesComptees, 1);
  TDessinImp::DessinerTexteAjuste(c, r, o.Titre, conv.PointsVersPixelsY(o.RenduTitre.Police.TailleMin),
                                  o.RenduTitre.Alignement, alVCentre, true, ".");
  if (DonnerRapport()->DonnerOptions().Debug) TTraceDebug::DessinerCadreLibelle(c, r, clGreen, "Debug titre page");
  bloc.Avancer(1, false);
  ApresTitrePage(bloc);
  return true;
}

void TImprimableListe::ImprimerEnteteDePage(TBlocImpression& bloc, TPoint& position, TSize& taille) {
  bloc.hauteurUtilisee = 0;
  TPoliceGardeeListe gardee(*bloc.canevas);
  bool imprime = false;
  if (!lignesEntete.empty()) {
    ImprimerLignesEntete(bloc);
    imprime = true;
  }
  if (DonnerOptionsListe().AvecTitre && ImprimerTitrePage(bloc)) imprime = true;
  if (imprime) {
    // The margin is added only below something printed, so a page without header lines or title
    // loses no height.
    bloc.hauteurLigne = DonnerOptions()->RenduTitre.MargeTitre.DonnerPixels(1);
    if (DonnerRapport()->DonnerOptions().Debug)
      TTraceDebug::DessinerCadreLibelle(*bloc.canevas, bloc.DonnerRectLignes(bloc.lignesComptees, 1), clRed,
                                        "Debug marge sous le titre - entete");
    bloc.Avancer(1, false);
  }
  // What the heading used is taken from the top of the area: with 120 used, Y goes from 100 to 220
  // and the height from 1000 to 880.
  position.Y += bloc.hauteurUtilisee;
  taille.cy -= bloc.hauteurUtilisee;
}

// The result tells whether the page starts a document; the name is filled in either way if a list
// printed there. A page that follows one without a list always starts a document.
bool TImprimableListe::DonnerNomDocument(int32_t page, std::string& nom) {
  nom.clear();
  TListe* l = sources_.ListeDePage(page);
  if (!l) return false;
  l->DonnerNomDocument(nom);
  TListe* precedente = sources_.ListeDePage(page - 1);
  return !precedente || !l->MemeDocument(precedente);
}

// If pages 1 to 3 belong to one document and 4 and 5 to another, they get 1/3, 2/3, 3/3, 1/2 and
// 2/2. Pages without a list are passed over, and the page after such a gap opens a new group.
void TImprimableListe::NumeroterPages() {
  if (reservations_.DonnerNombre() == 0) return;  // nothing reserved, nothing to number
  const int32_t n = DonnerRapport()->DonnerNombrePages();
  std::vector<int32_t> groupe;
  for (int32_t p = 1; p <= n; ++p) {
    if (!sources_.ListeDePage(p)) continue;
    std::string nom;
    if (DonnerNomDocument(p, nom) && !groupe.empty()) {
      NumeroterGroupe(groupe);
      groupe.clear();
    }
    groupe.push_back(p);
  }
  // The last group has no following document to close it; an empty one draws nothing.
  NumeroterGroupe(groupe);
}

void TImprimableListe::NumeroterGroupe(const std::vector<int32_t>& groupe) {
  TRapport& r = *DonnerRapport();
  const int32_t k = static_cast<int32_t>(groupe.size());
  for (int32_t j = 1; j <= k; ++j) {
    TCanvas* c = r.DonnerCanevasPage(groupe[j - 1]);
    // A page without a canvas is not drawn but still counts in j and k.
    if (!c) continue;
    TPoliceGardeeListe gardee(*c);
    c->Font.Name = reservations_.police.Nom;
    c->Font.Height = -reservations_.police.DonnerHauteurPixels();
    c->Font.Style = reservations_.style;
    const TRect rect = reservations_.DonnerRect(groupe[j - 1]);
    TDessinImp::DessinerTexte(*c, rect,
                              TraduireImpression("ImpressionMecanismePage") + " " + std::to_string(j) + "/" +
                                  std::to_string(k),
                              reservations_.alignement, alVCentre, false, ".");
    if (r.DonnerOptions().Debug) TTraceDebug::DessinerCadreLibelle(*c, rect, clGreen, "debug no page");
  }
}

// Sizes follow the list font: 9 points give a title of 12 and comments and footer of 9. The report
// header takes only the name and keeps its size. Minimum sizes are untouched.
void TImprimableListe::HarmoniserPolices() {
  TOptionsImprimableListe& o = DonnerOptionsListe();
  const TPoliceImpression& police = o.Police;
  o.RenduTitre.Police.TailleSouhaitee = police.TailleSouhaitee + 3;
  o.RenduTitre.Police.Nom = police.Nom;
  o.PoliceCommentaire.TailleSouhaitee = police.TailleSouhaitee;
  o.PoliceCommentaire.Nom = police.Nom;
  TOptionsRapport& r = DonnerRapport()->DonnerOptions();
  r.PoliceEntete.Nom = police.Nom;
  r.PolicePied.TailleSouhaitee = police.TailleSouhaitee;
  r.PolicePied.Nom = police.Nom;
  AjusterMargesCellules(police.TailleSouhaitee);
}

void TImprimableListe::AjusterMargesCellules(int32_t taillePoints) {
  TCibleRapport* cible = DonnerRapport()->DonnerCible();
  if (!cible) return;
  const std::unique_ptr<TConvertisseurUnitesImp> conv = cible->CreerConvertisseur();
  // Text height in centimetres, which the factors turn into margins: 10 points are about 0.35 cm.
  // The target's own converter is used, so without a target the margins stay as they were.
  const long double h = conv->PixelsYVersDixiemesMm(conv->PointsVersPixelsY(taillePoints)) / 100.0;
  TOptionsImprimableListe& o = DonnerOptionsListe();
  o.MargesCellule.DefinirHaut(h * o.FacteurMargeCelluleV);
  o.MargesCellule.DefinirBas(h * o.FacteurMargeCelluleV);
  o.MargesCellule.DefinirGauche(h * o.FacteurMargeCelluleH);
  o.MargesCellule.DefinirDroite(h * o.FacteurMargeCelluleH);
}

}  // namespace korvale
