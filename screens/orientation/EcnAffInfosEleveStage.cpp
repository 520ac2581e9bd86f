/*
 * Displays one internship of a student (title with state, company, subject, masters and
 * follow-ups) and opens the entry windows that create or change them. Afficher loads Infos and
 * sets the rights and visible parts, then Actualiser fills the controls and Disposer sizes them.
 * The painters read Infos at drawing time, so the lists need new row counts, heights and a repaint
 * after a change, not new columns. User actions test the rights again, open an entry window and
 * refresh when it reports a save. Docking and release go through the free functions at the end,
 * which keep the display flag in step.
 */
#include "screens/orientation/EcnAffInfosEleveStage.h"

#include <algorithm>

#include "domain/orientation/internships/KorSuiviStage.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "printing/DessinImp.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffInfosEleveEntrep.h"
#include "screens/orientation/EcnAffSaisieStage.h"
#include "screens/orientation/EcnAffSaisieSuiviStage.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageInfosEleveStage* FicheAffichageInfosEleveStage = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveStage);
bool FicheInfosEleveStageAffichee = false;

namespace {

// Compared with the current display tab when the form is built, to tell whether the panel runs
// inside the internships tab or elsewhere.
constexpr uint8_t kOngletStages = 8;
constexpr TColor kCouleurGrille = clSilver;
// The follow-up list's fixed columns and the least the event column keeps.
constexpr int32_t kLargeurDate = 80, kLargeurLieu = 110, kLargeurEvenementMin = 70;
// The name column keeps its 200 pixels; DisposerMaitres subtracts the same constant to give the
// rest to the appreciation, so 350 is only a starting width.
constexpr int32_t kLargeurNomMaitre = 200, kLargeurAppreciation = 350;
// The position in this array is the column's index in the list, and the names are also the keys
// for reading a text. They must stay the same, in the same order, as in DeclarerColonnesSuivis.
const char* const kColonnesSuivi[3] = {"Evenement", "DateEvenement", "LieuEvenement"};

// Each entry names its parent in the third field, and parents stand before their children. The
// creation button and the pencil share one click handler. Literals such as "Cr\xC3\xA9" "er" are
// split because the letter e is a hexadecimal digit and would otherwise be read as part of the
// escape before it.
TDescriptionFiche ConstruireDescriptionInfosEleveStage() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires titre = {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}};
  return {
      {"FicheAffichageInfosEleveStage", "TForm", "", Bornes(0, 0, 640, 440), {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"BorderStyle", "bsNone"}}},
      {"PanelInfosEleveStage", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite,
       0, plat, {{"OnResize", "PanelInfosEleveStageResize"}}},
      // The title: the state picture, the text, the creation and the pencil buttons.
      {"PanelTitreInfosEleveStage", "TLumPanel", "PanelInfosEleveStage", Empiler(0, 0).Taille(TPlacement::Reste, 24),
       {}, {}, clWhite, 0, plat},
      {"ImageEtat", "TImage", "PanelTitreInfosEleveStage", EmpilerLigne(4, 4).Taille(16, 16), {}, {}, clNone, 0,
       {{"ShowHint", "True"}}},
      {"LabelTitre", "TLabel", "PanelTitreInfosEleveStage", EmpilerLigne(6, 4).Taille(TPlacement::Reste, 16), {},
       TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"ShowHint", "True"}}},
      {"BtnCreerStage", "TLumSpeedButton", "PanelTitreInfosEleveStage", EmpilerLigne(4, 2).Taille(110, 20),
       {"EcnAffInfosEleveStageCreerUnStage", "Cr\xC3\xA9" "er un stage"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ShowHint", "True"}}, {{"OnClick", "BtnMiseAJourStageClick"}}},
      {"BtnMiseAJourStage", "TLumSpeedButton", "PanelTitreInfosEleveStage", EmpilerLigne(4, 2).Taille(22, 20), {}, {},
       clNone, 0, {{"ShowHint", "True"}}, {{"OnClick", "BtnMiseAJourStageClick"}}},
      // In place of the internship when there is none.
      {"PanelAucuneInfos", "TLumPanel", "PanelInfosEleveStage", Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelFicheInfosEleveStage", "TLumPanel", "PanelInfosEleveStage",
       Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0, plat},
      // The internship: company and activity, subject, detailed subject, masters.
      {"PanelDetailStage", "TPanel", "PanelFicheInfosEleveStage", Empiler(4, 4).Taille(TPlacement::Reste, 0), {}, {},
       clWhite, 0, plat},
      {"LigneEntreprise", "TPanel", "PanelDetailStage", Empiler(0, 0).Taille(TPlacement::Reste, 18), {}, {}, clWhite, 0,
       plat},
      {"LabelEntreprise", "TLabel", "LigneEntreprise", EmpilerLigne(4, 1), {"", "Entreprise"},
       TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {}, {{"OnDblClick", "DetailDblClick"}}},
      {"LabelActivite", "TLabel", "LigneEntreprise", EmpilerLigne(2, 2), {"", "( activite)"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {}, {{"OnDblClick", "DetailDblClick"}}},
      {"LabelSujetDeStage", "TLabel", "PanelDetailStage", Empiler(2, 4), {}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
       {}, {{"OnDblClick", "DetailDblClick"}}},
      {"SujetDetaille", "TMemo", "PanelDetailStage", Empiler(2, 4).Taille(TPlacement::Reste, 44), {},
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"ReadOnly", "True"}, {"WordWrap", "True"}},
       {{"OnDblClick", "DetailDblClick"}}},
      {"PanelMaitreDeStage", "TPanel", "PanelDetailStage", Empiler(4, 4).Taille(TPlacement::Reste, 96), {}, {},
       clWhite, 0, plat},
      {"PanelMDSTitre", "TLumPanel", "PanelMaitreDeStage", Empiler(0, 0).Taille(TPlacement::Reste, 18), {},
       TPoliceFiche(8, fsBold, "Arial"), clBtnFace, 0, titre},
      {"MaitreDeStage", "TLumStringList", "PanelMaitreDeStage", Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, TPoliceFiche(8, 0, "Arial"), clBtnFace, 0,
       {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "17"}, {"ScrollBars", "ssVertical"}},
       {{"OnListDblClick", "MaitreDeStageDblClick"}, {"OnMouseMove", "MaitreDeStageMouseMove"}}},
      // The follow-ups.
      {"PanelSuiviStage", "TPanel", "PanelFicheInfosEleveStage", Empiler(4, 4).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, plat},
      {"PanelSSTitre", "TLumPanel", "PanelSuiviStage", Empiler(0, 0).Taille(TPlacement::Reste, 18), {},
       TPoliceFiche(8, fsBold, "Arial"), clBtnFace, 0, titre},
      {"ListeSuiviStage", "TLumStringList", "PanelSuiviStage", Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
       {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "17"}, {"ScrollBars", "ssVertical"}},
       {{"SurRequeteModification", "ListeSuiviStageSurRequeteModification"},
        {"SurRequeteSuppression", "ListeSuiviStageSurRequeteSuppression"},
        {"SurSuppression", "ListeSuiviStageSurSuppression"},
        {"OnMouseMove", "ListeSuiviStageMouseMove"},
        {"SurAccederInfoFantome", "ListeSuiviStageSurAccederInfoFantome"}}},
      {"PanelBtn", "TPanel", "PanelInfosEleveStage", Empiler(0, 0).Taille(TPlacement::Reste, 32), {}, {}, clWhite, 0,
       plat},
      {"BtnAutreStage", "TButton", "PanelBtn", EmpilerLigne(4, 4).Taille(150, 24),
       {"KorGestionDuStageCreerAutreStage", "Cr\xC3\xA9" "er un autre stage"}, {}, clNone, 0, {},
       {{"OnClick", "BtnAutreStageClick"}}},
  };
}

const TDescriptionFiche& DescriptionInfosEleveStage() {
  // Built at the first call, then shared by the constructor and the registration.
  static const TDescriptionFiche d = ConstruireDescriptionInfosEleveStage();
  return d;
}

using FichePanneauStage = TFicheAffichageInfosEleveStage;
// Links the event names of the description to the methods; a name changed on one side has to be
// changed on the other.
const TGestionnairesFiche& GestionnairesInfosEleveStage() {
  static const TGestionnairesFiche g = {
      {"PanelInfosEleveStageResize", &FichePanneauStage::PanelInfosEleveStageResize},
      {"DetailDblClick", &FichePanneauStage::DetailDblClick},
      {"MaitreDeStageDblClick", &FichePanneauStage::MaitreDeStageDblClick},
      {"MaitreDeStageMouseMove", &FichePanneauStage::MaitreDeStageMouseMove},
      {"BtnMiseAJourStageClick", &FichePanneauStage::BtnMiseAJourStageClick},
      {"BtnAutreStageClick", &FichePanneauStage::BtnAutreStageClick},
      {"ListeSuiviStageSurRequeteModification", &FichePanneauStage::ListeSuiviStageSurRequeteModification},
      {"ListeSuiviStageSurRequeteSuppression", &FichePanneauStage::ListeSuiviStageSurRequeteSuppression},
      {"ListeSuiviStageSurSuppression", &FichePanneauStage::ListeSuiviStageSurSuppression},
      {"ListeSuiviStageMouseMove", &FichePanneauStage::ListeSuiviStageMouseMove},
      {"ListeSuiviStageSurAccederInfoFantome", &FichePanneauStage::ListeSuiviStageSurAccederInfoFantome},
  };
  return g;
}

bool DroitModificationStages(uint32_t classe, bool horsOngletStages) {
  // Two different rights apply: inside the internships tab the right to enter internships,
  // elsewhere the right to modify the internship file. Both depend on the class.
  return horsOngletStages ? AvecDroitModifFicheStage(classe) : AvecDroitSaisieStages(classe);
}

// Lines of `texte` (UTF-8) wrapped at spaces to `largeur` in the canvas's font.
std::vector<std::string> CouperLignes(TCanvas& c, const std::string& texte, int32_t largeur) {
  std::vector<std::string> lignes;
  // Empty text gives no line at all. The width is raised to at least 1, since a very narrow cell
  // less its margins could come out at zero or below.
  if (!texte.empty()) TDessinImp::CouperTexte(c, texte, std::max(largeur, 1), " ", &lignes);
  return lignes;
}

}  // namespace

TBitmap DessinerImageEtatStage(uint8_t etat) {
  // Grey to come, green in progress, orange interrupted, navy finished.
  static constexpr TColor couleurs[4] = {TColor(0x909090), TColor(0x00A000), TColor(0x0080FF), clNavy};
  TBitmap b(16, 16);
  TCanvas& c = b.Canvas();
  // Fuchsia fills the square and is declared transparent below, so only the disc shows on the
  // title's background. It must not be used as a state colour.
  c.Brush.Color = clFuchsia;
  c.FillRect(Rect(0, 0, 16, 16));
  // A state above 3 takes the last colour, which keeps the index inside the four entries.
  c.Brush.Color = couleurs[std::min<uint8_t>(etat, 3)];
  c.Pen.Color = clBlack;
  c.Ellipse(2, 2, 14, 14);
  b.TransparentColor = clFuchsia;
  b.Transparent = true;
  return b;
}

// ---------------------------------------------------------------- the form

TFicheAffichageInfosEleveStage::TFicheAffichageInfosEleveStage(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionInfosEleveStage(), GestionnairesInfosEleveStage());
  PanelInfosEleveStage = &ControleFiche<TLumPanel>(*this, "PanelInfosEleveStage");
  PanelTitreInfosEleveStage = &ControleFiche<TLumPanel>(*this, "PanelTitreInfosEleveStage");
  PanelAucuneInfos = &ControleFiche<TLumPanel>(*this, "PanelAucuneInfos");
  PanelFicheInfosEleveStage = &ControleFiche<TLumPanel>(*this, "PanelFicheInfosEleveStage");
  PanelDetailStage = &ControleFiche<TPanel>(*this, "PanelDetailStage");
  PanelMaitreDeStage = &ControleFiche<TPanel>(*this, "PanelMaitreDeStage");
  PanelSuiviStage = &ControleFiche<TPanel>(*this, "PanelSuiviStage");
  PanelBtn = &ControleFiche<TPanel>(*this, "PanelBtn");
  PanelMDSTitre = &ControleFiche<TLumPanel>(*this, "PanelMDSTitre");
  PanelSSTitre = &ControleFiche<TLumPanel>(*this, "PanelSSTitre");
  ImageEtat = &ControleFiche<TImage>(*this, "ImageEtat");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  LabelEntreprise = &ControleFiche<TLabel>(*this, "LabelEntreprise");
  LabelActivite = &ControleFiche<TLabel>(*this, "LabelActivite");
  LabelSujetDeStage = &ControleFiche<TLabel>(*this, "LabelSujetDeStage");
  SujetDetaille = &ControleFiche<TMemo>(*this, "SujetDetaille");
  BtnMiseAJourStage = &ControleFiche<TLumSpeedButton>(*this, "BtnMiseAJourStage");
  BtnCreerStage = &ControleFiche<TLumSpeedButton>(*this, "BtnCreerStage");
  MaitreDeStage = &ControleFiche<TLumStringList>(*this, "MaitreDeStage");
  ListeSuiviStage = &ControleFiche<TLumStringList>(*this, "ListeSuiviStage");
  BtnAutreStage = &ControleFiche<TButton>(*this, "BtnAutreStage");

  BtnMiseAJourStage->SetGlyph(GlyphesCrayon(clNavy));
  BtnMiseAJourStage->SetNumGlyphs(2);
  BtnMiseAJourStage->Hint =
      TexteCleVersEcran("EcnAffInfosEleveStageModificationStageEleve", "Modifier le stage de l'\xE9l\xE8ve");
  PanelMDSTitre->SetCaption(" " + TexteCleVersEcran("EcnAffInfosEleveStageMaitresDeStage", "Ma\xEEtre (s) de stage") +
                            " :");
  // Decided once, when the form is built. Afficher uses the stored value for the rights and the
  // buttons, so the panel does not follow a later change of tab by itself.
  HorsOngletStages = OngletCourant != kOngletStages;
  // No class is known yet, hence 0; Afficher computes the right again with the real class.
  ModificationAutorisee = DroitModificationStages(0, HorsOngletStages);
  // Has to follow the line above, because outside teacher mode it copies ModificationAutorisee.
  CalculerSaisieSuivisAutorisee();
  BtnMiseAJourStage->SetVisible(ModificationAutorisee);
  PanelTitreInfosEleveStage->SetColor(HorsOngletStages ? clBtnFace : clWhite);
  MaitreDeStage->ShowHint = true;
  ListeSuiviStage->ShowHint = true;
  ListeSuiviStage->ShowLumHint = true;
  ListeSuiviStage->Editable = true;
  // Both lists get their columns here once. The layout methods later find columns by name, so
  // these must exist before the first Disposer.
  DeclarerColonnesMaitres();
  DeclarerColonnesSuivis();
  // The form starts in the state without an internship: the empty panel is visible, the details
  // and creation buttons are hidden. Afficher switches them.
  PanelAucuneInfos->SetVisible(true);
  PanelFicheInfosEleveStage->SetVisible(false);
  PanelBtn->SetVisible(false);
  BtnCreerStage->SetVisible(false);
}

TFicheAffichageInfosEleveStage::~TFicheAffichageInfosEleveStage() {
  if (FicheAffichageInfosEleveStage == this) FicheAffichageInfosEleveStage = nullptr;
}

void TFicheAffichageInfosEleveStage::DeclarerColonnesMaitres() {
  TLumStringList& l = *MaitreDeStage;
  l.SetLumOptions(SansSelection);
  l.SupprimerColonnes();
  // Makes the painter of either column. The flag is captured by value because the returned
  // function lives on in the list after this method ends, and Infos is reached through this, so a
  // repaint shows the internship loaded at that moment.
  const auto cellule = [this](bool appreciation) {
    return [this, appreciation](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Brush.Color = clBtnFace;
      c.Font.Color = clBlack;
      c.Font.Style = 0;
      c.FillRect(r);
      if (!appreciation) {
        DessinerTexteCellule(c, r, 3, 2, TexteBaseVersEcran(Infos.DonnerNomMaitreDeStage(row)), DT_LEFT | DT_SINGLELINE);
        return;
      }
      // Fewer than three masters: the whole appreciation, wrapped, line under line.
      if (Infos.DonnerNombreMaitresDeStage() >= 3) {
        DessinerTexteCellule(c, r, 3, 2, TexteBaseVersEcran(Infos.DonnerAppreciation(row, true)), DT_LEFT | DT_SINGLELINE);
        return;
      }
      // Wrapped lines are stacked at the default row height, and the last is clipped to the cell.
      // In a cell 40 pixels high with lines of 17, they start at 0, 17 and 34, the third having 6
      // pixels; the next would start at 51 and ends the loop.
      const int32_t h = liste->DefaultRowHeight();
      int32_t y = r.Top;
      for (const std::string& paragraphe : std::vector<std::string>{TexteBaseVersEcran(Infos.DonnerAppreciation(row, false))})
        for (const std::string& ligne : CouperLignes(c, paragraphe, r.Width() - 6)) {
          if (y >= r.Bottom) break;
          DessinerTexteCellule(c, Rect(r.Left, y, r.Right, std::min(y + h, r.Bottom)), 3, 2, ligne, DT_LEFT | DT_SINGLELINE);
          y += h;
        }
    };
  };
  l.AjouterColonne("MaitreDeStage", kLargeurNomMaitre, nullptr, nullptr, cellule(false), nullptr, "");
  l.AjouterColonne("Appreciation", kLargeurAppreciation, nullptr, nullptr, cellule(true), nullptr, "");
}

void TFicheAffichageInfosEleveStage::DeclarerColonnesSuivis() {
  TLumStringList& l = *ListeSuiviStage;
  std::vector<TColonneTexte> colonnes = {
      {"Evenement", 200, "EcnAffInfosEleveStageEvenement", "Ev\xC3\xA9nement", false, DT_CENTER, DT_LEFT},
      {"DateEvenement", kLargeurDate, "KorConstDate", "Date", false, DT_CENTER, DT_LEFT},
      {"LieuEvenement", kLargeurLieu, "KorConstLieu", "Lieu", false, DT_CENTER, DT_LEFT},
  };
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  // Each cell hands over to PeindreLigneSuivi, which paints the complete row, because the comment
  // box runs under all three columns.
  options.DessinerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    PeindreLigneSuivi(canvas, colonne, position, r);
    return true;
  };
  // The creation row: "Nouveau" in bold navy, centred on the whole row.
  options.PeintreCreation = [](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    TCanvas& c = liste->Canvas();
    // The extent covers columns 0 to 2 of this one row, so the word is centred on the row and not
    // in each cell.
    const TRect etendue = EtendueCellules(*liste, col, row, r, 0, 2, row, row);
    PeindreSurEtendue(c, r, etendue, [&](const TRect& e) {
      c.Brush.Color = liste->CreateColor();
      c.FillRect(e);
      c.Font.Style = fsBold;
      c.Font.Color = clNavy;
      c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
      DessinerTexteCellule(c, e, 0, 1, TexteCleVersEcran("KorConstNouveau", "Nouveau"), DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }, true);
  };
  // The edit request of the creation row and of a follow-up that can be modified.
  options.Editeur = [this](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    // Entry happens in a separate window, so the list is told not to go on with its own editing.
    continuer = false;
    // A row among the fixed ones stands for creation and passes 0, the value OuvrirSaisieSuivi
    // takes as a new follow-up.
    OuvrirSaisieSuivi(row < liste->FixedRows() ? 0 : SuiviDeLigne(row));
  };
  DeclarerColonnesTexte(l, Infos.Suivis, colonnes, options);
}

uint32_t TFicheAffichageInfosEleveStage::SuiviDeLigne(int32_t row) const {
  // Positions start at 1. With two fixed rows, row 2 gives position 1, while rows 0 and 1 give -1
  // and 0 and are answered with 0, meaning no follow-up. Callers rely on that 0 to recognise the
  // header and the creation row.
  const int32_t position = row - ListeSuiviStage->FixedRows() + 1;
  return position >= 1 ? Infos.Suivis.DonnerSuivi(uint32_t(position)) : 0;
}

// A follow-up row across its three columns: the event's colour, each column's text on the first
// line with a line after every column but the last, then the comment boxed below.
void TFicheAffichageInfosEleveStage::PeindreLigneSuivi(TCanvas& c, const std::string& colonne, uint32_t position,
                                                        const TRect& r) {
  TLumStringList& l = *ListeSuiviStage;
  const uint32_t suivi = Infos.Suivis.DonnerSuivi(position);
  // The reverse of SuiviDeLigne: position 1 with two fixed rows is row 2.
  const int32_t row = int32_t(position) + l.FixedRows() - 1;
  // Finds the column's index from its name. A name not in the table ends at 3 and nothing is
  // painted.
  int32_t col = 0;
  while (col < 3 && colonne != kColonnesSuivi[col]) ++col;
  if (col == 3 || suivi == 0) return;
  const bool selectionnee = l.EstLigneSelectionnee(row);
  // Selection replaces the event's own colour. The text colour is then chosen against the
  // background, so it stays readable on light and dark events alike.
  const TColor fond = selectionnee ? clHighlight : Infos.Suivis.DonnerCouleur(suivi);
  const TColor texte = selectionnee ? clHighlightText : DonnerCouleurTexteContrastee(fond);
  const TRect etendue = EtendueCellules(l, col, row, r, 0, 2, row, row);
  const int32_t h = l.DefaultRowHeight();
  PeindreSurEtendue(c, r, etendue, [&](const TRect& e) {
    c.Brush.Color = fond;
    c.FillRect(e);
    for (int32_t k = 0; k < 3; ++k) {
      // Taken from the current cell towards column k, so each text and its separator fall under
      // the right heading whichever cell asked for the painting.
      const TRect cellule = EtendueCellules(l, col, row, r, k, k, row, row);
      c.Brush.Color = fond;
      c.Font.Color = texte;
      c.Font.Style = k == 0 ? fsBold : 0;
      DessinerTexteCelluleTransparent(c, Rect(cellule.Left, e.Top, cellule.Right, e.Top + h), 3, 2,
                                      TexteBaseVersEcran(Infos.Suivis.DonnerTexte(kColonnesSuivi[k], suivi)),
                                      DT_LEFT | DT_SINGLELINE);
      if (k < 2) {
        c.Pen.Color = kCouleurGrille;
        c.MoveTo(cellule.Right - 1, e.Top);
        c.LineTo(cellule.Right - 1, e.Top + h);
      }
    }
    const std::vector<std::string> lignes = Infos.Suivis.DecouperCommentaire(suivi);
    // Without a comment the row ends after its first line and no box is drawn.
    if (lignes.empty()) return;
    // The box starts right under the first line and leaves 5 pixels at the left, right and bottom.
    // In a row 53 pixels high with lines of 17, it runs from 17 to 48, and its text starts at 18,
    // inside the frame.
    const TRect boite = Rect(e.Left + 5, e.Top + h, e.Right - 5, e.Bottom - 5);
    c.Brush.Color = clWhite;
    c.FillRect(boite);
    // FrameRect draws with the brush and not the pen, so the brush turns grey for the frame and
    // white again for the text.
    c.Brush.Color = kCouleurGrille;
    c.FrameRect(boite);
    c.Brush.Color = clWhite;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    int32_t y = boite.Top + 1;
    for (const std::string& ligne : lignes) {
      // The bottom is limited to one pixel above the box's edge, so a last line too tall for its
      // place is clipped instead of crossing the frame.
      DessinerTexteCelluleTransparent(c, Rect(boite.Left + 1, y, boite.Right - 1, std::min(y + h, boite.Bottom - 1)), 3, 1,
                                      ligne, DT_LEFT | DT_SINGLELINE);
      y += h;
    }
  }, true);
}

void TFicheAffichageInfosEleveStage::CalculerSaisieSuivisAutorisee() {
  // In teacher mode two conditions must hold: the right to the internship file, and being the
  // referent teacher of the internship in Infos. The answer therefore depends on the internship
  // loaded, and has to be computed again after each Infos.Initialiser.
  SaisieSuivisAutorisee = EstModeProfesseur()
                              ? AvecDroitFicheStageProfesseur() && Infos.EstProfesseurReferent(DonnerProfesseurConnecte())
                              : ModificationAutorisee;
}

void TFicheAffichageInfosEleveStage::Afficher(int32_t nombreEleves, uint32_t stage, uint32_t eleve, uint32_t classe,
                                              uint32_t session) {
  NombreEleves = nombreEleves;
  SelectionMultiple = nombreEleves > 1;
  Session = session;
  // Computed with the class received, before a multiple selection sets it to 0 two lines below.
  ModificationAutorisee = DroitModificationStages(classe, HorsOngletStages);
  const bool unEleve = nombreEleves == 1;
  // With several students no single internship can be shown, so everything is loaded as 0 and the
  // panel takes its empty state.
  if (SelectionMultiple) stage = eleve = classe = 0;
  Infos.Initialiser(stage, eleve, classe);
  // The visible parts follow what Infos holds after loading, not the stage argument.
  const bool avecStage = Infos.Stage != 0;
  // Each situation has its button. In the internships tab, one student without an internship gets
  // the creation button; with one, he gets the pencil and the bottom bar for another. Outside that
  // tab only the pencil can appear. Without the right, or with a number of students other than
  // one, all three are hidden.
  BtnCreerStage->SetVisible(ModificationAutorisee && !HorsOngletStages && unEleve && !avecStage);
  BtnMiseAJourStage->SetVisible(ModificationAutorisee && unEleve && avecStage);
  PanelAucuneInfos->SetVisible(!avecStage);
  PanelFicheInfosEleveStage->SetVisible(avecStage);
  PanelBtn->SetVisible(ModificationAutorisee && !HorsOngletStages && unEleve && avecStage);
  // Needs both the new ModificationAutorisee and the new Infos, and comes before Actualiser, which
  // sets the follow-up list's options from it.
  CalculerSaisieSuivisAutorisee();
  Actualiser();
}

void TFicheAffichageInfosEleveStage::Actualiser() {
  // The facts are collected first and the text, colour and picture choice come back together, so
  // the title's rules stay out of the form.
  TFaitsTitreInfosEleveStage f;
  f.NombreEleves = NombreEleves;
  f.AvecStage = Infos.Stage != 0;
  f.HorsOngletStages = HorsOngletStages;
  f.ModificationAutorisee = ModificationAutorisee;
  f.NomEleve = TexteBaseVersEcran(Infos.DonnerNomEleve());
  f.Dates = TexteBaseVersEcran(Infos.DonnerTexteDates());
  const TTitreInfosEleveStage t = DonnerTitreInfosEleveStage(f);
  // The uncut title is kept, as DisposerTitre starts from it at each layout: a panel made wider
  // again shows the full text.
  TitreComplet = t.Texte;
  TFont police = LabelTitre->Font();
  police.Color = t.Couleur;
  LabelTitre->SetFont(police);
  LabelTitre->Hint = t.Texte;
  BtnMiseAJourStage->Hint = t.BulleCreation
                                ? TexteCleVersEcran("EcnAffInfosEleveStageCreationStageEleve", "Cr\xE9" "er un stage pour l'\xE9l\xE8ve")
                                : TexteCleVersEcran("EcnAffInfosEleveStageModificationStageEleve",
                                                    "Modifier le stage de l'\xE9l\xE8ve");
  // Hidden by default, so the picture of the internship shown before cannot stay beside a title
  // that has none.
  ImageEtat->SetVisible(false);
  if (t.ImageEtat) {
    ImageEtat->Picture().SetGraphic(std::make_unique<TBitmap>(DessinerImageEtatStage(Infos.Origine.Etat)));
    ImageEtat->PictureChanged();
    ImageEtat->Hint = TexteCleVersEcran("KorGestionDeStageStage", "Stage") + " " +
                      TexteBaseVersEcran(Infos.DonnerLibelleEtat());
    ImageEtat->SetVisible(true);
  }
  // Without an internship these controls keep their old contents, which is harmless because
  // Afficher hides the panel that holds them.
  if (Infos.Stage != 0) {
    LabelEntreprise->SetCaption(TexteBaseVersEcran(Infos.DonnerRaisonSociale()));
    const std::string activite = Infos.DonnerActivite();
    // The brackets are added only around an actual activity, to avoid showing an empty pair.
    LabelActivite->SetCaption(activite.empty() ? std::string() : "(" + TexteBaseVersEcran(activite) + ")");
    LabelActivite->SetVisible(!activite.empty());
    LabelSujetDeStage->SetCaption(TexteBaseVersEcran(Infos.DonnerLibelleSujet()));
    LabelSujetDeStage->SetVisible(!Infos.DonnerLibelleSujet().empty());
    SujetDetaille->SetText("");
    SujetDetaille->SetText(TexteBaseVersEcran(Infos.DonnerSujetDetaille()));
    PanelSSTitre->SetCaption(" " + TexteCleVersEcran("EcnAffInfosEleveStageStageSuiviPar", "Stage suivi par") + " " +
                             TexteBaseVersEcran(Infos.DonnerNomProfesseurReferent()));
    // The hand shows where a double click opens the internship, so it appears only with the right
    // to modify.
    const auto curseur = ModificationAutorisee ? crHandPoint : crDefault;
    for (TControl* c : std::initializer_list<TControl*>{LabelEntreprise, LabelActivite, LabelSujetDeStage, SujetDetaille,
                                                        MaitreDeStage})
      c->Cursor = curseur;
    // No master: no masters' area (the list keeps at least one row).
    PanelMaitreDeStage->SetVisible(Infos.DonnerNombreMaitresDeStage() > 0);
    MaitreDeStage->DefinirNombreLignes(Infos.DonnerNombreMaitresDeStage(), 0, 0);
  }
  // Done even without an internship, so that the follow-ups of the previous one do not stay in the
  // list.
  ActualiserSuivis();
  // Comes last, since the title, the masters' heights and the follow-ups' heights all depend on
  // the contents just set.
  Disposer();
}

void TFicheAffichageInfosEleveStage::ActualiserSuivis() {
  TLumStringList& l = *ListeSuiviStage;
  // Reads the follow-ups again, so this method alone is enough after one has been added or
  // changed.
  Infos.ChargerSuivis();
  // Row 0 holds the headings; with the right to enter follow-ups, row 1 is the creation row and
  // also counts as fixed. SuiviDeLigne and the painters take the offset from FixedRows, so both
  // cases work without other changes.
  const int32_t fixes = SaisieSuivisAutorisee ? 2 : 1;
  l.SetLumOptions(SaisieSuivisAutorisee ? TLumOptions(AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  // The row count is raised first, so the fixed rows are not set to more than the list has, as
  // when going from 1 to 2 on an empty list.
  if (l.RowCount() < fixes) l.SetRowCount(fixes);
  l.SetFixedRows(fixes);
  ActualiserLignesTexte(l, Infos.Suivis);
  // Needed here although Disposer also does it, because after a follow-up is entered this method
  // runs by itself and the new rows still need their heights.
  DisposerSuivis();
  l.InvaliderListe();
}

// ---------------------------------------------------------------- layout

void TFicheAffichageInfosEleveStage::Disposer() {
  // Must come first: the three methods below read the widths and heights this call gives the
  // controls.
  ReplacerControles(*this);
  DisposerTitre();
  DisposerMaitres();
  DisposerSuivis();
}

// A title wider than its room is cut with "...", its full text then in its hint.
void TFicheAffichageInfosEleveStage::DisposerTitre() {
  // Works on a copy, so cutting does not damage TitreComplet.
  std::string texte = TitreComplet;
  const int32_t place = LabelTitre->Width();
  // A title exactly as wide as its label is left whole.
  const bool coupe = TBCRetaillageObjet::DonnerLargeurTexte(LabelTitre->Font(), texte) > place;
  if (coupe) {
    // The one-pixel bitmap is never shown; it only lends a canvas with the label's font for
    // measuring. The cut aims at 20 pixels less than the room available.
    TBitmap mesure(1, 1);
    mesure.Canvas().Font = LabelTitre->Font();
    TBCEcrireTexte::TronquerTexte(texte, &mesure.Canvas(), place - 20, "...");
  }
  // The hint is turned on only for a cut title, as it would otherwise repeat what is already
  // readable.
  LabelTitre->ShowHint = coupe;
  LabelTitre->SetCaption(texte);
}

// One master: one row as high as the list; two: half each; more: the default height.
void TFicheAffichageInfosEleveStage::DisposerMaitres() {
  TLumStringList& l = *MaitreDeStage;
  const int32_t n = Infos.DonnerNombreMaitresDeStage();
  // With a client height of 78 the zone is 77: one master gets a row of 77, two get 38 each, the
  // division dropping the odd pixel. From three on, rows take the default height and the list
  // scrolls if needed.
  const int32_t zone = l.ClientHeight() - 1;
  for (int32_t row = 0; row < n; ++row)
    l.DefinirHauteurLigne(row, n == 1 ? zone : n == 2 ? zone / 2 : l.DefaultRowHeight());
  // The appreciation takes what the names and two grid lines leave: 600 pixels with lines of 1
  // give 398. It keeps at least 60 even when the panel is narrower than that allows.
  const int32_t reste = l.ClientWidth() - kLargeurNomMaitre - 2 * l.ListLineWidth();
  l.DefinirLargeurColonneParNom("Appreciation", std::max(reste, 60));
  l.InvaliderListe();
}

void TFicheAffichageInfosEleveStage::DisposerSuivis() {
  TLumStringList& l = *ListeSuiviStage;
  AppliquerClassesTailleListe(l);
  const int32_t trait = l.ListLineWidth(), hauteur = l.DefaultRowHeight();
  // Width left to the event column once the date, the place and the grid lines are taken off. With
  // 640 pixels, lines of 1 and no scroll bar, it is 640 - 80 - 110 - 6 = 444. It does not go below
  // 70.
  const auto evenement = [&](bool barre) {
    return std::max(kLargeurEvenementMin, PanelSuiviStage->ClientWidth() - kLargeurDate - kLargeurLieu - 6 * trait -
                                              (barre ? GetSystemMetrics(SM_CYVSCROLL) : 0));
  };
  // The font and width are set before the loop asks for line counts, since wrapping a comment
  // depends on both. This first pass assumes no scroll bar, because whether one is needed is known
  // only from the total.
  Infos.Suivis.Police = l.Font();
  Infos.Suivis.Largeur = evenement(false) + kLargeurDate + kLargeurLieu - 20;
  int32_t total = 0;
  for (int32_t row = 0; row < l.FixedRows(); ++row) total += l.DonnerHauteurLigne(row) + trait;
  for (size_t i = 0; i < Infos.Suivis.IdentsLignes.size(); ++i) {
    const int32_t lignes = Infos.Suivis.DonnerNombreLignes(Infos.Suivis.IdentsLignes[i]);
    // A follow-up of n lines is as high as n default rows with the grid lines between them: 3
    // lines of 17 with a grid line of 1 give 3 * 18 - 1 = 53.
    const int32_t h = lignes * (hauteur + trait) - trait;
    l.DefinirHauteurLigne(l.FixedRows() + int32_t(i), h);
    total += h + trait;
  }
  // total includes the fixed rows and one grid line per row. Rows that exactly fill the list need
  // no scroll bar.
  const bool barre = total > l.ClientHeight();
  l.DefinirLargeurColonneParNom("Evenement", evenement(barre));
  l.DefinirLargeurColonneParNom("DateEvenement", kLargeurDate);
  l.DefinirLargeurColonneParNom("LieuEvenement", kLargeurLieu);
  // Set again from the width the event column finally received, so that later wrapping goes by the
  // column on screen.
  Infos.Suivis.Largeur = evenement(barre) + kLargeurDate + kLargeurLieu - 20;
}

void TFicheAffichageInfosEleveStage::PanelInfosEleveStageResize(TComponent*) { Disposer(); }

// ---------------------------------------------------------------- the user's actions

void TFicheAffichageInfosEleveStage::OuvrirSaisieStage(uint32_t stage) {
  // Nothing opens without the right, with a number of students other than one, or before a student
  // is loaded. The buttons are hidden in such cases, but double clicks also come here.
  if (!ModificationAutorisee || NombreEleves != 1 || Infos.Eleve == 0) return;
  // Copied so that the arguments stay the same whatever happens to Infos while the entry window is
  // open.
  const uint32_t eleve = Infos.Eleve, classe = Infos.Classe;
  // A stage of 0 asks for a new internship. The refreshes run only if the window reports a save.
  if (SaisirStage(false, stage, classe, eleve, Session)) {
    ActualiserOngletCourant(false, 1);
    // The internships page shows the saved internship whichever display holds it.
    ActualiserInfosEleveEntreprise();
  }
  // Reached after a save and after a cancel, so the pencil does not stay pressed.
  BtnMiseAJourStage->SetDown(false);
}

void TFicheAffichageInfosEleveStage::OuvrirSaisieSuivi(uint32_t suivi) {
  if (!SaisieSuivisAutorisee || Infos.Stage == 0) return;
  // The value 0 means a new follow-up, which has no record to test, so both this check and the
  // next one skip it.
  if (suivi != 0 && !Infos.Suivis.EstModifiable(suivi)) return;
  // Deleted meanwhile (another user): nothing to open, the list shows what is left.
  if (suivi != 0 && !ExisteSuiviStage(suivi)) return ActualiserSuivis();
  // Only the follow-up list is reloaded, as the rest of the panel does not show follow-ups.
  if (SaisirSuiviStage(Infos.Eleve, Infos.Stage, suivi)) ActualiserSuivis();
}

void TFicheAffichageInfosEleveStage::DetailDblClick(TComponent*) {
  // An entry under way elsewhere is ended first; if this call answers true, the double click is
  // dropped.
  if (TerminerSaisieEnCours(false)) return;
  OuvrirSaisieStage(Infos.Stage);
}
void TFicheAffichageInfosEleveStage::MaitreDeStageDblClick(TComponent* Sender) { DetailDblClick(Sender); }

void TFicheAffichageInfosEleveStage::BtnMiseAJourStageClick(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  // Serves the creation button as well: that one is visible only when no internship is loaded, so
  // Infos.Stage is then 0 and a new one is created.
  OuvrirSaisieStage(Infos.Stage);
}

void TFicheAffichageInfosEleveStage::BtnAutreStageClick(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  // Passes 0 although an internship is displayed, which is what makes this button create another
  // instead of changing the current one.
  OuvrirSaisieStage(0);
}

void TFicheAffichageInfosEleveStage::MaitreDeStageMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  const TListCoord c = MaitreDeStage->CelluleSouris(X, Y);
  std::string bulle;
  // The list has no fixed row, so the row is the master's index directly. It is compared with the
  // number of masters and not of rows, as an empty list still has a row. Other positions clear the
  // hint.
  if (c.Y >= 0 && c.Y < Infos.DonnerNombreMaitresDeStage())
    bulle = TexteBaseVersEcran(c.X == 0 ? Infos.DonnerNomMaitreDeStage(c.Y) : Infos.DonnerAppreciation(c.Y, false));
  MaitreDeStage->Hint = bulle;
}

bool TFicheAffichageInfosEleveStage::ListeSuiviStageSurRequeteModification(TLumCustomAbstractList*, TListCoord c) {
  const uint32_t suivi = SuiviDeLigne(c.Y);
  // The header and creation rows give 0 and are refused here; an existing follow-up must also be
  // modifiable.
  return SaisieSuivisAutorisee && suivi != 0 && Infos.Suivis.EstModifiable(suivi);
}

bool TFicheAffichageInfosEleveStage::ListeSuiviStageSurRequeteSuppression(TLumCustomAbstractList*, TListCoord c) {
  // Asks only for the right and a real follow-up. The deletion itself may still fail, which the
  // handler below reports.
  return SaisieSuivisAutorisee && SuiviDeLigne(c.Y) != 0;
}

void TFicheAffichageInfosEleveStage::ListeSuiviStageSurSuppression(TLumCustomAbstractList*) {
  // Taken from the list's current row, then checked again, since the creation row has no follow-up
  // to delete.
  const uint32_t suivi = SuiviDeLigne(ListeSuiviStage->Courant().Y);
  if (!SaisieSuivisAutorisee || suivi == 0) return;
  // The order of the two conditions matters: the deletion runs only after a yes, and the second
  // message appears only when it was attempted and failed.
  if (AfficherMessage(true,
                      TraduireCleOuDefaut("EcnAffInfosEleveStageConfirmerSuppressionEvenementDuSuiviStage",
                                          "Voulez-vous supprimer cet \xE9v\xE9nement du suivi de stage ?"),
                      "", kmConfirmation, 1 | 2) == reponseOui &&
      !Infos.SupprimerSuivi(suivi))
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnAffInfosEleveStageSuppressionSuiviImpossible",
                                        "Cet \xE9v\xE9nement du suivi de stage n'a pas pu \xEAtre supprim\xE9."),
                    "", kmInformation, bmOk);
  // Reloads the panel after a refusal or a failure too, so the list shows what the base holds.
  ActualiserInfosEleveStage();
}

// Over the first line of a follow-up row: that cell's text; elsewhere no hint.
void TFicheAffichageInfosEleveStage::ListeSuiviStageMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  TLumStringList& l = *ListeSuiviStage;
  const TListCoord c = l.CelluleSouris(X, Y);
  const uint32_t suivi = SuiviDeLigne(c.Y);
  std::string bulle;
  // The columns' texts stand on the first line only, and the comment below spans them all, so a
  // position lower in the row gives no hint.
  if (suivi != 0 && c.X >= 0 && c.X < 3 && Y < l.DonnerRectCellule(c.X, c.Y).Top + l.DefaultRowHeight())
    bulle = TexteBaseVersEcran(Infos.Suivis.DonnerTexte(kColonnesSuivi[c.X], suivi));
  // A hint already on screen is taken away when the mouse reaches a place without text; otherwise
  // it would go on showing the previous cell's text.
  if (bulle != l.Hint && bulle.empty()) Application().CancelHint();
  l.Hint = bulle;
}

std::string TFicheAffichageInfosEleveStage::ListeSuiviStageSurAccederInfoFantome(TLumCustomAbstractList*, int32_t,
                                                                                 int32_t ARow) {
  // The event's label stands for the row; DonnerTexte is reached through the same row conversion
  // as the painting.
  return TexteBaseVersEcran(Infos.Suivis.DonnerTexte("Evenement", SuiviDeLigne(ARow)));
}

// ---------------------------------------------------------------- docking

void AfficherInfosEleveStage(TWinControl* Parent) {
  // Ignored when already docked, so the panel stays in its first host until MasquerInfosEleveStage
  // is called.
  if (FicheInfosEleveStageAffichee || Parent == nullptr) return;
  // The layout is done after docking, when the panel has the size of its new parent. No internship
  // is loaded here: the caller does it through Afficher.
  DockerFicheStage(FicheAffichageInfosEleveStage, &TFicheAffichageInfosEleveStage::PanelInfosEleveStage, *Parent)
      .Disposer();
  FicheInfosEleveStageAffichee = true;
}

void MasquerInfosEleveStage() {
  if (!FicheInfosEleveStageAffichee) return;
  // Lowered before the panel is given back, so that a resize of the page during the release no
  // longer lays it out.
  FicheInfosEleveStageAffichee = false;
  RendreFicheStage(FicheAffichageInfosEleveStage, &TFicheAffichageInfosEleveStage::PanelInfosEleveStage);
}

void ActualiserInfosEleveStage() {
  // Redisplays the internship already loaded in Infos; showing another one goes through Afficher.
  if (FicheInfosEleveStageAffichee && FicheAffichageInfosEleveStage != nullptr) FicheAffichageInfosEleveStage->Actualiser();
}

void EnregistrerFicheAffichageInfosEleveStage() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveStage", DescriptionInfosEleveStage(),
                              GestionnairesInfosEleveStage());
}

}  // namespace korvale
