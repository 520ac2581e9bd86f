/*
 * Fills, paints and lays out the lists that stand around a report card's grid: council
 * appreciations, comments, the school-life appreciation, family requests and council orientation,
 * absence counts and attestations. Small rule functions work out tabs, columns, heights and widths
 * from plain values, and the form's methods apply the results to the controls. Columns are
 * declared first, then rows are sized from the blocks of ContenuPageBulletin(), and the paint
 * callbacks read those same blocks again at drawing time. A list row therefore holds no data of
 * its own, just a position that is turned back into a block, so rows must be refilled whenever
 * that content changes. Mouse and selection handlers share BlocCourant, the index of the current
 * general block, and the tab handler keeps the page to reopen in OngletAppreciationsMemorise.
 */
#include "screens/grades/EcnAffBulletinPanneaux.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/grades/EcnAffReleve.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/KorAffBulletin.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorAffSaisieAppreciationBulletin.h"
#include "screens/grades/KorAffichageServices.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"
#include "toolkit/ui/BackendFenetres.h"
#include "users/DroitsSession.h"

#include "screens/grades/EcnAffBulletin.h"

namespace korvale {

namespace {
// The three components are equal, so the grey is the same whichever byte order TColor uses.
constexpr int32_t kGrisOrientation = 0xE2E2E2;
}  // namespace

// ---------------------------------------------------------------- the lists under the grid: rules

TLargeursPanneauxBulletin LargeursPanneauxBulletin(int32_t classe) {
  // Entry 0 unused; the size classes 1 to 9.
  static constexpr int32_t titre[10] = {0, 120, 120, 160, 160, 200, 250, 300, 300, 300};
  // From class 3 on the text columns grow much faster than the titles: class 4 gives a 160 title
  // beside a 600 council text, class 7 a 250 title beside 1200.
  static constexpr int32_t conseil[10] = {0, 120, 120, 477, 600, 700, 800, 1200, 1200, 1200};
  static constexpr int32_t commentaires[10] = {0, 120, 120, 477, 625, 775, 950, 1200, 1200, 1200};
  static constexpr int32_t famille[10] = {0, 100, 100, 140, 140, 160, 190, 230, 230, 230};
  static constexpr int32_t orientation[10] = {0, 40, 40, 100, 120, 140, 160, 190, 190, 190};
  static constexpr int32_t specialite[10] = {0, 40, 40, 120, 150, 180, 210, 250, 250, 250};
  static constexpr int32_t commentaire[10] = {0, 40, 40, 130, 160, 200, 240, 280, 280, 280};
  static constexpr int32_t avis[10] = {0, 40, 40, 60, 70, 80, 90, 100, 100, 100};
  static constexpr int32_t precision[10] = {0, 80, 80, 120, 120, 120, 120, 120, 120, 120};
  // Clamping keeps the index inside the tables for a class of 0, a negative one or one above 9, so
  // entry 0 is not reached.
  const size_t i = size_t(std::clamp(classe, 1, 9));
  // The values are positional and must follow the member order of TLargeursPanneauxBulletin.
  // Speciality is given twice because the speciality and option columns share one width.
  return {titre[i], conseil[i], commentaires[i],
          {famille[i], orientation[i], specialite[i], specialite[i], commentaire[i], avis[i]},
          70, 90, precision[i], 30};
}

// Tabs appear as soon as one extra subject exists, even when the card is not a student's; in that
// case the council page is the one tab left visible. With no extra subject, the structure's
// defaults stand and the council list is shown without tabs.
TOngletsAppreciations DeciderOngletsAppreciations(int32_t carte, bool orientation, bool commentaires, bool cpe,
                                                  uint8_t pageMemorisee) {
  TOngletsAppreciations o;
  if (orientation || commentaires || cpe) {
    const bool eleve = carte == 5;
    o.Onglets = true;
    o.LibelleConseil = false;
    o.Orientation = eleve && orientation;
    o.VieScolaire = eleve && cpe;
    o.Commentaires = eleve && commentaires;
  }
  // The order is that of the tab pages: orientation, school life, council, comments. The council
  // entry is constantly true, which makes page 2 a valid fallback: a remembered page 3 on a card
  // without comments opens page 2.
  const bool visibles[4] = {o.Orientation, o.VieScolaire, true, o.Commentaires};
  // The range test must come before the array access, since the remembered value may be 4 or more.
  o.PageActive = pageMemorisee < 4 && visibles[pageMemorisee] ? pageMemorisee : 2;
  return o;
}

// Outside full screen the text column shrinks to fit the page but not below 40; in full screen it
// grows to fill the page and does not shrink. With a class width of 600, a title of 160 and a page
// of 700, 510 is left: the result is 510, or 600 in full screen. With a page of 1000, 810 is left:
// the result is 600, or 810 in full screen.
int32_t LargeurTexteBlocs(int32_t largeurClasse, int32_t titre, int32_t page, bool pleinEcran) {
  const int32_t place = page - titre - 30;
  // A page that has no width yet would give a negative place, so the class width is used as it is.
  if (page <= 0) return largeurClasse;
  if (pleinEcran) return std::max(largeurClasse, place);
  return std::max(std::min(largeurClasse, place), 40);
}

// Returns the highest rank holding a wish, not the number of wishes: wishes at ranks 1 and 3 give
// 3 rows, so that row and rank stay aligned. The result is at least 1, which keeps one row for the
// title when nothing was requested.
int32_t DonnerNombreLignesDemandesFamille(const TContenuBulletin& c) {
  int32_t lignes = 1;
  for (const TBlocOrientation& b : c.BlocsOrientation)
    if ((b.Genre == 1 || b.Genre == 2) && b.Voeu != 0) lignes = std::max(lignes, b.Rang);
  return lignes;
}

// The first block of that kind and rank decides. A result of 0 means there is none; DefinirLignes
// later raises it to 1.
int32_t DonnerHauteurBlocOrientation(const TContenuBulletin& c, uint8_t genre, int32_t rang) {
  for (const TBlocOrientation& b : c.BlocsOrientation)
    if (b.Genre == genre && b.Rang == rang) return b.Hauteur;
  return 0;
}

TColonnesVieScolaire DeciderColonnesVieScolaire(const TOptionsPresentationBulletin& o, bool avecInjustifiees,
                                                bool avecHeures, bool restreint) {
  TColonnesVieScolaire v;
  // A restricted user loses the three groups whatever the presentation options say, and then
  // Visible is false too.
  const bool absences = o.AbsencesRetards && !restreint, punitions = o.Punitions && !restreint,
             sanctions = o.Sanctions && !restreint;
  // Position k - 1 stands for the column named k: 1 to 4 are absences with their details, 5 and 6
  // lateness, 7 and 8 punishments, 9 and 10 sanctions. Lateness follows the absences switch
  // because one option governs both.
  v.Colonnes = {absences, absences, absences && avecInjustifiees && o.DetailInjustifiees,
                absences && avecHeures && o.DetailPlacesManquees, absences, absences, punitions, punitions,
                sanctions, sanctions};
  v.Visible = absences || punitions || sanctions;
  return v;
}

// ---------------------------------------------------------------- the lists under the grid

namespace {

// The general blocks each list shows, in the table's order: the council's appreciations and the
// mention, the comments, the school-life appreciation.
bool GenreDeListe(const TFicheAffichageBulletin& f, const TLumStringList* liste, int32_t genre) {
  // The list is recognised by its address, so any list other than these three gets no blocks and
  // ends up without rows.
  if (liste == f.ListeAppreciationsGenerales) return (genre >= 1 && genre <= 3) || genre == 8;
  if (liste == f.ListeCommentaires) return genre >= 4 && genre <= 6;
  if (liste == f.ListeAppreciationCPE) return genre == 7;
  return false;
}

// Gives indices into BlocsGeneraux, in content order. With blocks of kinds 1, 4, 2 and 7, the
// council list gets {0, 2} and the comments list {1}. Row filling and BlocDeLigne both go through
// here, which is what keeps a row and its block in step.
std::vector<size_t> BlocsDeListe(const TFicheAffichageBulletin& f, const TLumStringList* liste) {
  std::vector<size_t> blocs;
  for (size_t i = 0; i < ContenuPageBulletin().BlocsGeneraux.size(); ++i)
    if (GenreDeListe(f, liste, ContenuPageBulletin().BlocsGeneraux[i].Genre)) blocs.push_back(i);
  return blocs;
}

// The title of a general block: the kind's entry (council appreciations, comments, mention) or
// the school-life appreciation's.
std::string TitreBloc(const TBlocAppreciationGenerale& b) {
  const TContenuBulletin& c = ContenuPageBulletin();
  // Kinds count from 1 and the entries from 0, hence the subtraction. Kinds 7 and 8 have their
  // titles in separate members.
  if (b.Genre >= 1 && b.Genre <= 6) return TexteBaseVersEcran(c.EntreesGenerales[size_t(b.Genre - 1)].Titre);
  if (b.Genre == 7) return TexteBaseVersEcran(c.AppreciationCPE.Titre);
  if (b.Genre == 8) return TexteBaseVersEcran(c.Mention.Titre);
  return {};
}

// The pointer leads into the page's own content, so it must not be kept once that content is
// rebuilt. Null means there is no block of that kind at that rank.
const TBlocOrientation* BlocOrientation(uint8_t genre, int32_t rang) {
  for (const TBlocOrientation& b : ContenuPageBulletin().BlocsOrientation)
    if (b.Genre == genre && b.Rang == rang) return &b;
  return nullptr;
}

// Row heights of a list: each row's, the list's own height following them.
void DefinirLignes(TLumStringList& l, const std::vector<int32_t>& hauteurs) {
  // The row count is set before the heights, since each height is given to a row that must exist.
  // A height of 0 becomes 1, so an empty row still takes its place and the rows after it keep
  // their numbers.
  l.SetRowCount(int32_t(hauteurs.size()));
  for (size_t i = 0; i < hauteurs.size(); ++i) l.DefinirHauteurLigne(int32_t(i), std::max(hauteurs[i], 1));
  l.InvaliderListe();
}

// These names are the keys by which MettreEnPagePanneaux finds the columns again, so declaration
// and layout must use the same array.
const char* const kColonnesOrientation[6] = {"1", "2", "3", "4", "5", "6"};

}  // namespace

// Returns -1 for a fixed row, for the -1 the mouse handler starts from and for a row past the last
// block; callers test for it before indexing BlocsGeneraux.
int32_t TFicheAffichageBulletin::BlocDeLigne(const TLumStringList* liste, int32_t row) const {
  const std::vector<size_t> blocs = BlocsDeListe(*this, liste);
  const int32_t i = row - liste->FixedRows();
  return i >= 0 && size_t(i) < blocs.size() ? int32_t(blocs[size_t(i)]) : -1;
}

// The page takes the whole width of its host (of the form in full screen), laid out or not yet.
int32_t TFicheAffichageBulletin::LargeurPage() const {
  const TWinControl* hote = PanelBulletin->Parent();
  return hote != nullptr ? hote->ClientWidth() : PanelBulletin->Width();
}

// Existing columns are removed before new ones are added, so a second call does not double them.
// The widths given here are provisional; MettreEnPagePanneaux replaces them by column name.
void TFicheAffichageBulletin::DeclarerColonnesPanneaux() {
  const auto peintre = [this](auto methode, TLumStringList* liste, int32_t col) {
    // The list and column are captured at declaration and the ones passed by the caller are
    // ignored, so one painting method can serve several lists. The lambda also holds the form's
    // address, so the form must outlive these columns.
    return [this, methode, liste, col](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      (this->*methode)(*liste, col, row, r);
    };
  };
  for (const auto& [liste, premiere, seconde] :
       {std::tuple{ListeAppreciationsGenerales, 100, 580}, std::tuple{ListeCommentaires, 125, 608},
        std::tuple{ListeAppreciationCPE, 125, 608}}) {
    liste->SupprimerColonnes();
    liste->AjouterColonne("1", premiere, {}, {}, peintre(&TFicheAffichageBulletin::PeindreBloc, liste, 1), {}, "");
    // The text column alone receives an entry callback; the title column cannot start an entry.
    liste->AjouterColonne("2", seconde, {}, {}, peintre(&TFicheAffichageBulletin::PeindreBloc, liste, 2),
                          [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                 bool& continuer) { SaisirAppreciationGenerale(l, col, row, touche, continuer); },
                          "");
  }
  for (TLumStringList* liste : {ListeFamille, ListeConseil}) {
    liste->SupprimerColonnes();
    // The council list has no opinion column, hence five columns against the family's six.
    const int32_t n = liste == ListeFamille ? 6 : 5;
    for (int32_t k = 0; k < n; ++k)
      liste->AjouterColonne(kColonnesOrientation[k], 50, {}, {},
                            peintre(&TFicheAffichageBulletin::PeindreOrientation, liste, k + 1), {}, "");
  }
  ListeAbsenceRetard->SupprimerColonnes();
  // Each painter captures its own k, so a column keeps its content when others are hidden and the
  // visible positions shift.
  for (int32_t k = 1; k <= 10; ++k)
    ListeAbsenceRetard->AjouterColonne(
        std::to_string(k), k == 1 || k > 4 ? 50 : 80, {}, {},
        [this, k](TLumStringList*, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreVieScolaire(k, r); }, {}, "");
}

// A general block's cell: its title, bold and centred; or its text, a row unit per line.
void TFicheAffichageBulletin::PeindreBloc(TLumStringList& liste, int32_t col, int32_t row, TRect r) {
  TCanvas& canvas = liste.Canvas();
  const int32_t indice = BlocDeLigne(&liste, row);
  // The background is painted before the index is tested, so a row without a block is still
  // cleared.
  canvas.Brush.Color = col == 1 ? clBtnFace : clWhite;
  canvas.FillRect(r);
  if (indice < 0) return;
  const TBlocAppreciationGenerale& b = ContenuPageBulletin().BlocsGeneraux[size_t(indice)];
  // The cell the entry assistant is working on is repainted yellow, over the white already laid
  // down and before the text.
  if (col == 2 && EstCelluleSousAssistant(ListeSaisie, RectangleSaisie, &liste, r)) {
    canvas.Brush.Color = clYellow;
    canvas.FillRect(r);
  }
  canvas.Font.Color = clBlack;
  if (col == 1) {
    canvas.Font.Style = fsBold;
    // The title is held to a band of 19 at the top of the cell, or less if the row is shorter, so
    // it stays level with the first text lines in a tall row.
    TRect z{r.Left + 2, r.Top, r.Right - 2, std::min(r.Bottom, r.Top + 15 + 4)};
    canvas.DrawText(TitreBloc(b), z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    canvas.Font.Style = 0;
    return;
  }
  // A comment without its record shows nothing, whatever its title.
  if (b.Genre >= 4 && b.Genre <= 6 && b.Appreciation == 0) return;
  // Lines are numbered from 1 for DonnerLigneAppreciationGenerale, and line i starts (i - 1) row
  // units below the top margin of 2. Drawing stops at the first line that would begin below the
  // cell, and a line that straddles the bottom is clipped.
  for (int32_t i = 1; i <= int32_t(b.Lignes.size()); ++i) {
    TRect z{r.Left + 4, r.Top + 2 + (i - 1) * kHauteurLigneBulletin, r.Right - 4, r.Top + 2 + i * kHauteurLigneBulletin};
    if (z.Top >= r.Bottom) break;
    z.Bottom = std::min(z.Bottom, r.Bottom);
    canvas.DrawText(DonnerLigneAppreciationGenerale(b, i), z, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// An orientation cell: on the family list the rank's title and the request of that rank (first
// phase, else second); on the council list its opinion, else its decision.
void TFicheAffichageBulletin::PeindreOrientation(TLumStringList& liste, int32_t col, int32_t row, TRect r) {
  TCanvas& canvas = liste.Canvas();
  canvas.Brush.Color = TColor(kGrisOrientation);
  canvas.FillRect(r);
  canvas.Font.Color = clBlack;
  const bool famille = &liste == ListeFamille;
  // Family rows are ranks counted from 0, so row 2 shows the request of rank 3. The council list
  // has a single row, always of rank 1.
  const int32_t rang = famille ? row + 1 : 1;
  const TBlocOrientation* b = famille ? BlocOrientation(1, rang) : BlocOrientation(3, 1);
  // The second lookup runs when the first kind has no block at this rank: kind 2 after kind 1 for
  // the family, kind 4 after kind 3 for the council.
  if (b == nullptr) b = famille ? BlocOrientation(2, rang) : BlocOrientation(4, 1);
  // Writes one text line inside the cell, ligne counting from 0. A line starting below the cell is
  // skipped, so a long comment cannot spill onto the next row.
  const auto ecrire = [&](int32_t ligne, const std::string& texte, uint32_t alignement) {
    TRect z{r.Left + 4, r.Top + 2 + ligne * kHauteurLigneBulletin, r.Right - 4, r.Top + 2 + (ligne + 1) * kHauteurLigneBulletin};
    if (z.Top >= r.Bottom) return;
    z.Bottom = std::min(z.Bottom, r.Bottom);
    canvas.DrawText(texte, z, alignement | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  if (col == 1) {
    std::string titre;
    if (famille) {
      static const std::pair<const char*, const char*> rangs[4] = {
          {"EcnAffBulletins1ere", "1\xE8re"}, {"EcnAffBulletins2eme", "2\xE8me"},
          {"EcnAffBulletins3eme", "3\xE8me"}, {"EcnAffBulletins4eme", "4\xE8me"}};
      // Ordinals exist for four ranks; a later row shows the plain request title, without a
      // number.
      if (row >= 0 && row < 4) titre = TexteCleVersEcran(rangs[row].first, rangs[row].second) + " ";
      titre += TexteCleVersEcran("EcnAffBulletinsDemandeFamille", "demande de la famille");
    } else {
      // The fallback literal is cut after the accented letter because a hexadecimal escape takes
      // every hex digit that follows, and the c of the word would be read as one.
      titre = BlocOrientation(3, 1) != nullptr ? TexteCleVersEcran("EcnAffBulletinsAvisDuConseil", "Avis du conseil")
                                               : TexteCleVersEcran("EcnAffBulletinsDecision", "D\xE9" "cision");
    }
    canvas.Font.Style = fsBold;
    ecrire(0, titre, DT_LEFT);
    canvas.Font.Style = 0;
    return;
  }
  // Tested after the title column, so a rank without a block still shows its title and leaves the
  // other cells grey.
  if (b == nullptr) return;
  // Family: orientation, speciality, option, comment, opinion; council: orientation, speciality,
  // option, comment.
  switch (col) {
    case 2: ecrire(0, DonnerLibelleOrientationBloc(*b), DT_LEFT); break;
    case 3: ecrire(0, DonnerLibelleSpecialiteBloc(*b), DT_LEFT); break;
    case 4: ecrire(0, DonnerLibelleOptionBloc(*b), DT_LEFT); break;
    case 5:
      for (int32_t i = 1; i <= int32_t(b->Lignes.size()); ++i) ecrire(i - 1, DonnerLigneOrientation(*b, i), DT_LEFT);
      break;
    // Reached on the family list alone, since the council list is declared with five columns.
    case 6: ecrire(0, DonnerAvisOrientationBloc(*b, false), DT_CENTER); break;
    default: break;
  }
}

// The school-life summary: labels on the button face, counts on white.
void TFicheAffichageBulletin::PeindreVieScolaire(int32_t col, TRect r) {
  TCanvas& canvas = ListeAbsenceRetard->Canvas();
  const TContenuBulletin& c = ContenuPageBulletin();
  // Must name the same columns as the label widths in MettreEnPagePanneaux and the label texts
  // below.
  const bool libelle = col == 1 || col == 5 || col == 7 || col == 9;
  canvas.Brush.Color = libelle ? clBtnFace : clWhite;
  canvas.FillRect(r);
  canvas.Font.Color = clBlack;
  std::string texte;
  switch (col) {
    case 1: texte = TexteCleVersEcran("EcnAffBulletinsAbsences", "Absences"); break;
    case 2: texte = DonnerTexteAbsences(c, false); break;
    case 3: texte = DonnerTexteAbsencesInjustifiees(c); break;
    case 4: texte = DonnerTexteHeuresManquees(c); break;
    case 5: texte = TexteCleVersEcran("EcnAffBulletinsRetards", "Retards"); break;
    case 6: texte = DonnerTexteRetards(c, false); break;
    case 7: texte = TexteCleVersEcran("EcnAffBulletinsPunitions", "Punitions"); break;
    case 8: texte = DonnerTextePunitions(c, false); break;
    case 9: texte = TexteCleVersEcran("EcnAffBulletinsSanctions", "Sanctions"); break;
    case 10: texte = DonnerTexteSanctions(c, false); break;
    default: break;
  }
  TRect z{r.Left + 3, r.Top, r.Right - 3, r.Bottom};
  canvas.DrawText(texte, z, (libelle ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Applies DeciderOngletsAppreciations to the controls. The tabs and the council panel stay hidden
// while pages, rows and parent change, and are shown again once everything is in place.
void TFicheAffichageBulletin::AfficherOngletsAppreciations(int32_t carte) {
  const TContenuBulletin& c = ContenuPageBulletin();
  const TOngletsAppreciations o =
      DeciderOngletsAppreciations(carte, !c.BlocsOrientation.empty(), c.Commentaires > 0, c.AppreciationCPE.Active,
                                  OngletAppreciationsMemorise);
  OngletAppreciationsBulletin->Hide();
  PanelAppreciationsGenerales->Hide();
  TabOrientation->SetTabVisible(o.Orientation);
  TabVieScolaire->SetTabVisible(o.VieScolaire);
  TabCommentaires->SetTabVisible(o.Commentaires);
  // A list is filled when its tab is shown; a hidden tab keeps the rows it had before.
  if (o.Commentaires) RemplirListeCommentaires();
  if (o.Orientation) RemplirListesOrientation();
  if (o.VieScolaire) RemplirListeAppreciationCPE();
  // The council's list fills its page under the tabs, or stands under the grid with its label.
  if (o.Onglets != ConseilSousOnglets) {
    if (o.Onglets)
      DockerEmpile(*this, *PanelAppreciationsGenerales, *TabConseilDeClasse,
                   Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    else
      DockerEmpile(*this, *PanelAppreciationsGenerales, *PanelBasBulletin, Empiler(2).Taille(TPlacement::Reste, 0));
    // Remembers where the council panel is docked, so that the costly move to another parent
    // happens when the layout switches between tabs and no tabs, not at each display.
    ConseilSousOnglets = o.Onglets;
  }
  LabelApprGenerales->SetVisible(o.LibelleConseil);
  OngletAppreciationsBulletin->SetVisible(o.Onglets);
  PanelAppreciationsGenerales->Show();
  DefinirHauteursAppreciationsGenerales();
  // The order must match the page numbers of DeciderOngletsAppreciations, because PageActive
  // indexes this array directly.
  TTabSheet* pages[4] = {TabOrientation, TabVieScolaire, TabConseilDeClasse, TabCommentaires};
  OngletAppreciationsBulletin->SetActivePage(pages[o.PageActive]);
}

void TFicheAffichageBulletin::DefinirHauteursAppreciationsGenerales() {
  std::vector<int32_t> hauteurs;
  for (size_t i : BlocsDeListe(*this, ListeAppreciationsGenerales)) hauteurs.push_back(ContenuPageBulletin().BlocsGeneraux[i].Hauteur);
  DefinirLignes(*ListeAppreciationsGenerales, hauteurs);
}

void TFicheAffichageBulletin::RemplirListeCommentaires() {
  std::vector<int32_t> hauteurs;
  for (size_t i : BlocsDeListe(*this, ListeCommentaires)) hauteurs.push_back(ContenuPageBulletin().BlocsGeneraux[i].Hauteur);
  DefinirLignes(*ListeCommentaires, hauteurs);
}

void TFicheAffichageBulletin::RemplirListeAppreciationCPE() {
  std::vector<int32_t> hauteurs;
  for (size_t i : BlocsDeListe(*this, ListeAppreciationCPE)) hauteurs.push_back(ContenuPageBulletin().BlocsGeneraux[i].Hauteur);
  DefinirLignes(*ListeAppreciationCPE, hauteurs);
}

void TFicheAffichageBulletin::RemplirListesOrientation() {
  const TContenuBulletin& c = ContenuPageBulletin();
  // Orientation is indexed by block kind: 1 and 2 are the family's requests, 3 and 4 the council's
  // opinion and decision.
  const bool demandes = c.Orientation[1].Active || c.Orientation[2].Active;
  const bool conseil = c.Orientation[3].Active || c.Orientation[4].Active;
  PanelListeFamille->SetVisible(demandes);
  PanelListeConseil->SetVisible(conseil);
  std::vector<int32_t> hauteurs;
  const uint8_t genreFamille = c.Orientation[1].Active ? 1 : 2;
  // A rank without a block gives a height of 0, raised to 1 by DefinirLignes: requests at ranks 1
  // and 3 produce three rows, the second almost flat, and the third still reads as rank 3.
  for (int32_t i = 0; i < DonnerNombreLignesDemandesFamille(c); ++i)
    hauteurs.push_back(DonnerHauteurBlocOrientation(c, genreFamille, i + 1));
  DefinirLignes(*ListeFamille, hauteurs);
  DefinirLignes(*ListeConseil, {DonnerHauteurBlocOrientation(c, c.Orientation[3].Active ? 3 : 4, 1)});
  PositionnerListesOrientation();
}

// The lists' places follow their rows (the description stacks them in the page).
void TFicheAffichageBulletin::PositionnerListesOrientation() {
  // There is nothing to stack when no report is active or when both lists are hidden.
  if (!BulletinActif || (!PanelListeFamille->Visible() && !PanelListeConseil->Visible())) return;
  ReplacerPile(*this, *PanelOrientation);
}

void TFicheAffichageBulletin::RemplirListeAbsenceRetard(bool AvecInjustifiees, bool AvecHeures) {
  const TContenuBulletin& c = ContenuPageBulletin();
  const uint32_t professeur = DonnerProfesseurConnecte();
  // A teacher who is not a head teacher of this class is restricted, and the whole summary is then
  // hidden. A number of 0, meaning no teacher is connected, carries no restriction.
  const bool restreint = professeur != 0 && !EstProfesseurPrincipalDeClasse(professeur, c.Classe);
  const TColonnesVieScolaire v = DeciderColonnesVieScolaire(c.Options, AvecInjustifiees, AvecHeures, restreint);
  for (int32_t k = 1; k <= 10; ++k) ListeAbsenceRetard->DefinirColonneVisibleParNom(std::to_string(k), v.Colonnes[size_t(k - 1)]);
  ListeAbsenceRetard->SetVisible(v.Visible);
  DefinirLignes(*ListeAbsenceRetard, {kHauteurLigneVieScolaire});
}

// The widths of the size class; the page's height follows the tallest page.
void TFicheAffichageBulletin::MettreEnPagePanneaux() {
  const TLargeursPanneauxBulletin p = LargeursPanneauxBulletin(std::max(ClasseLargeurFenetre, 1));
  const int32_t page = LargeurPage();
  // The three lists share the title width; the school-life appreciation takes the text width of
  // the comments.
  for (const auto& [liste, texte] : {std::pair{ListeAppreciationsGenerales, p.TexteConseil},
                                     std::pair{ListeCommentaires, p.TexteCommentaires},
                                     std::pair{ListeAppreciationCPE, p.TexteCommentaires}}) {
    liste->DefinirLargeurColonneParNom("1", p.Titre);
    liste->DefinirLargeurColonneParNom("2", LargeurTexteBlocs(texte, p.Titre, page, PleinEcran));
  }
  for (int32_t k = 0; k < 6; ++k) ListeFamille->DefinirLargeurColonneParNom(kColonnesOrientation[k], p.Orientation[size_t(k)]);
  // The council's columns add up to the same total as the family's, so both lists end at the same
  // edge. The width of the missing sixth column goes into the fifth: in class 4 the family has
  // 140+120+150+150+160+70 = 790, and the council 140+120+150+160+220 = 790.
  const int32_t conseil[5] = {p.Orientation[0], p.Orientation[1], p.Orientation[3], p.Orientation[4],
                              p.Orientation[2] + p.Orientation[5]};
  for (int32_t k = 0; k < 5; ++k) ListeConseil->DefinirLargeurColonneParNom(kColonnesOrientation[k], conseil[k]);
  for (int32_t k = 1; k <= 10; ++k) {
    int32_t largeur = p.Compte;
    if (k == 1 || k == 5 || k == 7 || k == 9) largeur = p.Libelle;
    else if (k == 2) largeur = p.Absences;
    else if (k == 3 || k == 4) largeur = p.Precision;
    ListeAbsenceRetard->DefinirLargeurColonneParNom(std::to_string(k), largeur);
  }
}

// The attestations of a student card: each shown as the kind prints it, its level changed by a
// double click when the content allows it.
void TFicheAffichageBulletin::AfficherAttestations() {
  const TContenuBulletin& c = ContenuPageBulletin();
  const bool eleve = Titre.Carte == 5 && c.Eleve != 0;
  PanelASSR->SetVisible(eleve && c.Attestations[0].Active);
  PanelB2I->SetVisible(eleve && c.Attestations[1].Active);
  PanelAFPS->SetVisible(eleve && c.Attestations[2].Active);
  // The frame follows its three panels, so it disappears when none of them is active.
  PanelAttestations->SetVisible(PanelASSR->Visible() || PanelB2I->Visible() || PanelAFPS->Visible());
  if (!eleve) return;
  LabelASSR->Hint = TexteBaseVersEcran(c.Attestations[0].Titre);
  LabelB2I->Hint = TexteBaseVersEcran(c.Attestations[1].Titre);
  PanelNiveauASSR->SetEnabled(c.AttestationsModifiables[0]);
  PanelNiveauB2I->SetEnabled(c.AttestationsModifiables[1]);
  CBAFPS->SetEnabled(c.AttestationsModifiables[2]);
  TTableDomaine::TPosition garde(TableEleve());
  // The label functions take no student, so they are called inside the callback that SurReference
  // runs for this student.
  TableEleve().SurReference(c.Eleve, [&] {
    PanelNiveauASSR->SetCaption(TexteBaseVersEcran(DonnerLibelleNiveauASSREleve()));
    PanelNiveauB2I->SetCaption(TexteBaseVersEcran(DonnerLibelleNiveauB2IEleve()));
    // Checking the box from code may raise its click event. CBAFPSClick returns at once while this
    // flag is set; without it, displaying a student could write the value back and start the
    // display again.
    MiseAJourAttestations = true;
    CBAFPS->SetChecked(EstTitulaireAFPSEleve());
    MiseAJourAttestations = false;
    return true;
  });
}

namespace {

// Writes one student's attestation field through the student file's writer; true when written.
bool EcrireAttestation(uint32_t eleve, TChampScolariteEleve champ, uint32_t valeur) {
  // The writer takes a list of students, so a list of one is built around a local array, which has
  // to live until the call returns.
  uint32_t valeurs[1] = {eleve};
  const TListeNumeros un{1, 1, valeurs};
  return EcrireChampScolariteEleves(un, champ, valeur) == 0;
}

}  // namespace

void TFicheAffichageBulletin::PanelNiveauASSRDblClick() {
  // The chooser opens last, once the panel is known to be enabled and a student is present.
  // DonnerNumeroChoisi is read after it has been confirmed.
  if (!PanelNiveauASSR->Enabled() || ContenuPageBulletin().Eleve == 0 || !ChoisirNiveauASSR()) return;
  EcrireAttestation(ContenuPageBulletin().Eleve, TChampScolariteEleve::NiveauASSR, DonnerNumeroChoisi());
  // The display is reloaded from the student table rather than from the chosen value, so it shows
  // what is actually stored.
  AfficherAttestations();
}

void TFicheAffichageBulletin::PanelNiveauB2IDblClick() {
  if (!PanelNiveauB2I->Enabled() || ContenuPageBulletin().Eleve == 0 || !ChoisirNiveauB2I()) return;
  EcrireAttestation(ContenuPageBulletin().Eleve, TChampScolariteEleve::NiveauB2I, DonnerNumeroChoisi());
  AfficherAttestations();
}

void TFicheAffichageBulletin::CBAFPSClick() {
  // Leaves when the change comes from AfficherAttestations itself, or when the page has no student
  // to write to.
  if (MiseAJourAttestations || ContenuPageBulletin().Eleve == 0) return;
  EcrireAttestation(ContenuPageBulletin().Eleve, TChampScolariteEleve::TitulaireAFPS, CBAFPS->Checked() ? 1 : 0);
  AfficherAttestations();
}

void TFicheAffichageBulletin::OngletAppreciationsBulletinChange() {
  const int32_t page = OngletAppreciationsBulletin->ActivePageIndex();
  // The page is kept for the next card, where DeciderOngletsAppreciations checks it against the
  // visible tabs. An index of -1, meaning no active page, leaves the former choice alone.
  if (page >= 0 && page < 4) OngletAppreciationsMemorise = uint8_t(page);
}

// A selected block becomes the current one; the grid and the lists keep no selection (the
// comments keep theirs while the assistant is on for a user who may enter the council's).
void TFicheAffichageBulletin::ListesAppreciationsSurSelection(TLumCustomAbstractList* Sender) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  BulletinEleve->ViderSelection();
  BulletinEleve->InvaliderListe();
  // The row is read before ViderSelection is called further down, so the block does not depend on
  // what clearing does to the current cell. A row without a block leaves BlocCourant as it was.
  const int32_t bloc = BlocDeLigne(liste, liste->Courant().Y);
  if (bloc >= 0) BlocCourant = bloc;
  const bool garde = liste == ListeCommentaires && !AssistantAppreciationsDesactive() && AvecDroitConseilDeClasseOuPrincipal();
  if (!garde) liste->ViderSelection();
  liste->InvaliderListe();
}

// The block under the mouse becomes the current one; over a text a user may not enter, the cursor
// says so.
void TFicheAffichageBulletin::ListesAppreciationsMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  // Both start at -1, so a position that matches no cell gives no block and the default cursor.
  int32_t col = -1, row = -1;
  liste->DonnerCelluleSouris(X, Y, col, row);
  const int32_t bloc = BlocDeLigne(liste, row);
  TCursor curseur = crDefault;
  if (bloc >= 0) {
    BlocCourant = bloc;
    const TRect texte = liste->DonnerEtendueColonnes("2");
    // The right edge is excluded, so a pointer exactly on it counts as outside the text. The title
    // column keeps the normal cursor even when the block cannot be entered.
    if (X >= texte.Left && X < texte.Right && !ContenuPageBulletin().BlocsGeneraux[size_t(bloc)].Saisissable) curseur = crNoDrop;
  }
  // Set at each move, also when no block is found, so the forbidden sign does not linger after the
  // pointer leaves a text.
  liste->Cursor = curseur;
}

// The orientation is entered elsewhere: its rows say so.
void TFicheAffichageBulletin::ListesOrientationMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  int32_t col = -1, row = -1;
  liste->DonnerCelluleSouris(X, Y, col, row);
  // Rows outside the range, including the initial -1, bring back the default cursor.
  liste->Cursor = row >= liste->FixedRows() && row < liste->RowCount() ? crNoDrop : crDefault;
}

}  // namespace korvale
