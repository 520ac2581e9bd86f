// korvale-demo: opens a form of the toolkit by name, in a real window (SDL2), or
// renders it headless to a PNG after scripted input; renders a registered screen of the
// establishment headless, in the main screen window over the demonstration school.
//
//   korvale-demo --list
//       the registered screens (tab and side list), then the toolkit's forms.
//   korvale-demo --snapshot OUT.png [--donnees DIR] [--row N] [--click C | --type T]... SCREEN
//       the server started on the demonstration school (in DIR, made on first use; a fresh
//       temporary folder by default), the main screen window open on the screen's tab and mode,
//       data row N of its side list clicked, then the clicks and typing, then the window's
//       image as a PNG.
//   korvale-demo --script FILE [--size WxH] [--donnees DIR] [--images DIR] [--window]
//       a journey (programs/Scenario.h) through the screens window over the demonstration
//       school: the base made by a child process and loaded again by this one; headless, or
//       shown in real windows with --window. Failed steps go to the error output (exit 1).
//   korvale-demo [--trace] NAME
//       real window; with --trace, prints where the form and its named controls
//       are ("fiche NAME x y w h", "controle NAME x y" at their centres), then one
//       line per click and per change of text, for scripts driving the window.
//   korvale-demo --snapshot OUT.png [--click CONTROL | --type TEXT]... NAME
//       headless session: the same input through the same dispatcher, then the
//       form's window image as a PNG.
//   korvale-demo --date JJ/MM/AAAA ...
//       any of the above as on that day: the calendar's today is that date (the time of day
//       runs), before the demonstration school is made or loaded.
//   korvale-demo --help
//       these uses.
// Toolkit forms are made by the launcher's table (`Fiches`); the screens come from the registry.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "programs/EcransServeur.h"
#include "programs/JourDemonstration.h"
#include "programs/Scenario.h"
#include "screens/EcransEnregistres.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/DialogsCouleur.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/HtmlLite.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/sdl/BackendSDL.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/BCFlatBoutonImage.h"
#include "ui/controls/BCPopupMenu.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/grids/Grille.h"
#include "ui/calendar/CustomDomaine.h"
#include "ui/grids/Blocs.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/VclGrapheBarre.h"
#include "ui/grids/JourneeCours.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"

using namespace korvale;

namespace {

// Set to true by main when it meets --trace, before a form is created, and read by Tracer alone.
// The form handlers can therefore call Tracer freely: without the option they print nothing.
bool trace = false;

// Writes one line to the standard output and flushes it through std::endl. A script reading
// through a pipe thus gets each line as the event happens; a plain newline could stay in the
// buffer until the window closes.
void Tracer(const std::string& ligne) {
  if (!trace) return;
  std::cout << ligne << std::endl;
}

// The demonstration form: a label counting the clicks of a button, and an edit; a description
// read by the form builder, its handlers bound by name.
class TFicheDemo : public TForm {
 public:
  // Declared here and defined after the two tables below: the handler table takes pointers to this
  // class's members, so the class must be complete first, and the constructor needs both tables.
  explicit TFicheDemo(TComponent* AOwner);
  // Finds the label again by its name in the description, so renaming "Etiquette" in the table
  // alone would break this handler. The counter starts at 0, in step with the caption "Clics : 0"
  // of the description; the first click shows "Clics : 1".
  void BoutonOkClick(TComponent*) {
    ++clics_;
    ControleFiche<TLabel>(*this, "Etiquette").SetCaption("Clics : " + std::to_string(clics_));
    Tracer("clic BoutonOk");
  }
  void SaisieChange(TComponent*) { Tracer("texte Saisie " + ControleFiche<TEdit>(*this, "Saisie").Text()); }
  void SaisieEnter(TComponent*) { Tracer("focus Saisie"); }

 private:
  int clics_ = 0;
};

// The first row is the form itself and the following ones its controls. The last pairs of a row
// tie an event to a handler's name, which is only text here: it is resolved through
// GestionnairesDemo when the form is built, so the compiler cannot catch a name that differs
// between the two tables.
const TDescriptionFiche DescriptionDemo = {
    {"FicheDemo", "TForm", "", Bornes(40, 40, 360, 170), {"", "D\xC3\xA9mo Korvale"}},
    {"Etiquette", "TLabel", "", Bornes(16, 16, 200, 20), {"", "Clics : 0"}},
    {"BoutonOk", "TButton", "", Bornes(16, 44, 120, 28), {"", "Cliquer"}, {}, clNone, 0, {}, {{"OnClick", "BoutonOkClick"}}},
    {"Saisie", "TEdit", "", Bornes(16, 88, 220, 24), {}, {}, clNone, 0, {},
     {{"OnChange", "SaisieChange"}, {"OnEnter", "SaisieEnter"}}},
};
// The names on the left must be spelled as in the description's event pairs. A new handler needs
// three things in step: the method, its entry here and the event pair that names it.
const TGestionnairesFiche GestionnairesDemo = {
    {"BoutonOkClick", &TFicheDemo::BoutonOkClick},
    {"SaisieChange", &TFicheDemo::SaisieChange},
    {"SaisieEnter", &TFicheDemo::SaisieEnter},
};

TFicheDemo::TFicheDemo(TComponent* AOwner) : TForm(AOwner) { ConstruireFiche(*this, DescriptionDemo, GestionnairesDemo); }

// The drop-down controls: a combo box and a date picker, each tracing the user's choice.
class TFicheListes : public TForm {
 public:
  explicit TFicheListes(TComponent* AOwner);
  // Traces the text shown by the combo rather than its index, so a script sees "choix Combo Mardi"
  // after the second item is chosen.
  void ComboChange(TComponent*) { Tracer("choix Combo " + ControleFiche<TComboBox>(*this, "Combo").Text()); }
  void DateChange(TComponent*) { Tracer("choix Date " + ControleFiche<TDateTimePicker>(*this, "Date").Texte()); }
};

const TDescriptionFiche DescriptionListes = {
    {"FicheListes", "TForm", "", Bornes(40, 40, 360, 220), {"", "Listes Korvale"}},
    {"Combo", "TComboBox", "", Bornes(16, 16, 180, 21), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboChange"}}},
    {"Date", "TDateTimePicker", "", Bornes(16, 56, 120, 21), {}, {}, clNone, 0, {}, {{"OnChange", "DateChange"}}},
};
const TGestionnairesFiche GestionnairesListes = {
    {"ComboChange", &TFicheListes::ComboChange},
    {"DateChange", &TFicheListes::DateChange},
};

// The combo's items and the picker's date are given after ConstruireFiche, since the controls
// found by name exist only from then on. The date is a constant, so the rendered form does not
// change with the day it is run.
TFicheListes::TFicheListes(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionListes, GestionnairesListes);
  auto& combo = ControleFiche<TComboBox>(*this, "Combo");
  combo.Items().Assign({"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"});
  combo.SetItemIndex(0);
  ControleFiche<TDateTimePicker>(*this, "Date").SetDate(EncoderDate(2026, 12, 13));
}

// Texts: a spelling-checked memo, a marked-up view with a link, and the file and
// colour dialogs behind two buttons, each tracing what the user did.
class TFicheTextes : public TForm {
 public:
  explicit TFicheTextes(TComponent* AOwner);
  void AppreciationChange(TComponent*) {
    Tracer("texte Appreciation " + ControleFiche<TMemoOrthographe>(*this, "Appreciation").Text());
  }
  // Setting traite tells the view that the click on the link has been dealt with here. The address
  // is only traced, nothing is opened.
  void ConseilsHotSpotClick(TComponent*, const std::string& url, bool& traite) {
    Tracer("lien Conseils " + url);
    traite = true;
  }
  // The dialog is a local object that lives for the time of the handler. The filter is a run of
  // label and pattern pairs split by bars, here two pairs: the .kor files, then every file. A
  // cancelled dialog makes Execute false and leaves no trace line.
  void BoutonOuvrirClick(TComponent*) {
    TOpenDialog d(this);
    d.Filter = "Bases (*.kor)|*.kor|Tous les fichiers (*.*)|*.*";
    if (d.Execute()) Tracer("fichier " + d.FileName);
  }
  // The colour is traced as a decimal number, the plain value of d.Color, not as hexadecimal
  // digits or a name.
  void BoutonCouleurClick(TComponent*) {
    TColorDialog d(this);
    if (d.Execute()) Tracer("couleur " + std::to_string(d.Color));
  }
};

// "Correcteur" has no bounds as it is a component without a surface; the memo refers to it by name
// through its own "Correcteur" property. The memo's text holds the misspelt word "trimèstre",
// which gives the checker something to find.
const TDescriptionFiche DescriptionTextes = {
    {"FicheTextes", "TForm", "", Bornes(40, 40, 420, 330), {"", "Textes Korvale"}},
    {"Correcteur", "TCorrecteurOrthographique", ""},
    {"Appreciation", "TMemoOrthographe", "", Bornes(16, 16, 380, 80), {}, {}, clNone, 0,
     {{"Correcteur", "Correcteur"}, {"Text", "Bon trimèstre, élève sérieux."}}, {{"OnChange", "AppreciationChange"}}},
    {"Conseils", "ThtmlLite", "", Bornes(16, 108, 380, 130), {}, {}, clNone, 0,
     {{"MarginWidth", "5"}, {"MarginHeight", "5"}}, {{"OnHotSpotClick", "ConseilsHotSpotClick"}}},
    {"BoutonOuvrir", "TButton", "", Bornes(16, 252, 120, 28), {"", "Ouvrir..."}, {}, clNone, 0, {},
     {{"OnClick", "BoutonOuvrirClick"}}},
    {"BoutonCouleur", "TButton", "", Bornes(148, 252, 120, 28), {"", "Couleur..."}, {}, clNone, 0, {},
     {{"OnClick", "BoutonCouleurClick"}}},
};
const TGestionnairesFiche GestionnairesTextes = {
    {"AppreciationChange", &TFicheTextes::AppreciationChange},
    {"ConseilsHotSpotClick", &TFicheTextes::ConseilsHotSpotClick},
    {"BoutonOuvrirClick", &TFicheTextes::BoutonOuvrirClick},
    {"BoutonCouleurClick", &TFicheTextes::BoutonCouleurClick},
};

// The marked-up text is loaded once the view exists. The href of its only link,
// "aide:construction", is the address that ConseilsHotSpotClick receives and traces as "lien
// Conseils aide:construction".
TFicheTextes::TFicheTextes(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionTextes, GestionnairesTextes);
  ControleFiche<ThtmlLite>(*this, "Conseils")
      .LoadFromString(
          "<b><big>Construction d'une base</big></b><p>Vous récupérez :<br>&#8226; Les matières<br>"
          "&#8226; Les <i>professeurs</i><br>&#8226; Les <font color=\"#C00000\">élèves</font></p>"
          "<a href=\"aide:construction\">Plus de conseils</a>");
}

// The UI library: a panel of the library's buttons asking a question and showing a timed
// notice in the library's message boxes, over a list with named columns and a creation row.
class TFicheBibliotheque : public TForm {
 public:
  explicit TFicheBibliotheque(TComponent* AOwner);
  // The message box gives its answer as a number, traced as it is. The literal is cut in two after
  // \xE9 because a hexadecimal escape takes in all the hexadecimal digits that follow: joined to
  // "finitive", the f would become part of the escape.
  void BoutonQuestionClick(TComponent*) {
    int32_t r = AfficherMessage(true, "Supprimer l'\xE9l\xE8ve ?\\crlf\\Cette op\xE9ration est d\xE9" "finitive.",
                                "Suppression", 1, 3, nullptr, 0, 0, 0, true);
    Tracer("reponse " + std::to_string(r));
  }
  void BoutonNoticeClick(TComponent*) { AfficherMessageTemporise("Sauvegarde termin\xE9" "e.", "", 5000, 0, 8, 0, true); }
  void MoyenneChange(TComponent*) { Tracer("texte Moyenne " + ControleFiche<TLumEdit>(*this, "Moyenne").Text()); }
  void MoyenneInvalidEntry(TComponent*) { Tracer("hors limites Moyenne"); }
  void ElevesTailleColonneChangee(TLumCustomAbstractList*, int32_t n) { Tracer("largeur colonne " + std::to_string(n)); }
  // A double click on a cell changes its text in place.
  void ElevesListDblClick(TComponent*) {
    // Columns can be dragged (goColMoving in the description), so the position of the cell on
    // screen need not be the number of its column. DonnerColonneAPosition turns one into the
    // other, counting from 1; lignes_ is indexed by the column's number, never by its place on
    // screen.
    auto* liste = &ControleFiche<TLumStringList>(*this, "Eleves");
    const TListCoord c = liste->Courant();
    const int32_t numero = liste->DonnerColonneAPosition(c.X + 1);
    // Rows 0 and 1 are fixed (the title and the creation row), and the four students take rows 2
    // to 5; a double click elsewhere is ignored. Since c.Y - 1 skips the title, row 3 of the
    // second column edits lignes_[1][2], "Hugo".
    if (numero < 1 || numero > 3 || c.Y < 2 || c.Y > 5) return;
    std::string texte = lignes_[numero - 1][c.Y - 1];
    TypeToucheDeValidation touche = tvAucune;
    // texte goes in with the cell's present text and comes back with the text typed. It is stored
    // only on a true result, so an abandoned entry leaves the cell as it was. The cell is then
    // invalidated because the list's drawing reads lignes_ again when it repaints.
    if (SaisirTexteDansCellule(liste, TypeDonneeTexte, c.X, c.Y, 30, true, true, nullptr, touche, texte)) {
      lignes_[numero - 1][c.Y - 1] = texte;
      Tracer("cellule " + texte);
      liste->InvaliderCellule(c.X, c.Y);
    }
  }

 private:
  // The cells' texts by column, the title first.
  std::string lignes_[3][5] = {{"Nom", "Martin", "Bernard", "Petit", "Durand"},
                               {"Pr\xC3\xA9nom", "L\xC3\xA9" "a", "Hugo", "Jade", "Louis"},
                               {"Classe", "2nde 1", "1re 3", "Tle 2", "2nde 4"}};
};

// Buttons and edit name "Barre" as their parent, so their bounds are relative to the panel.
// RowCount 6 is the two fixed rows plus four students: adding a student means changing this count,
// the size of lignes_ and the row limit tested in ElevesListDblClick together.
const TDescriptionFiche DescriptionBibliotheque = {
    {"FicheBibliotheque", "TForm", "", Bornes(40, 40, 420, 260), {"", "Biblioth\xC3\xA8que Korvale"}},
    {"Barre", "TLumPanel", "", Aligner(alTop, 36), {}, {}, clNone, 0, {{"BevelInner", "bvLowered"}}},
    {"BoutonQuestion", "TLumSpeedButton", "Barre", Bornes(8, 5, 110, 26), {"", "Question"}, {}, clNone, 0, {},
     {{"OnClick", "BoutonQuestionClick"}}},
    {"BoutonNotice", "TLumSpeedButton", "Barre", Bornes(124, 5, 110, 26), {"", "Notice"}, {}, clNone, 0, {},
     {{"OnClick", "BoutonNoticeClick"}}},
    {"Moyenne", "TLumEdit", "Barre", Bornes(244, 7, 73, 22), {}, {}, clNone, 0,
     {{"MinValue", "0"}, {"MaxValue", "20"}, {"Value", "12.5"}},
     {{"OnChange", "MoyenneChange"}, {"OnInvalidEntry", "MoyenneInvalidEntry"}}},
    {"Eleves", "TLumStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"LumOptions", "AvecCreation,AvecMultiSelec"}, {"FixedRows", "2"}, {"FixedCols", "0"},
      {"Options", "goFixedVertLine,goFixedHorzLine,goVertLine,goHorzLine,goRangeSelect,goThumbTracking,goColSizing,"
                  "goColMoving"},
      {"RowCount", "6"}},
     {{"OnListDblClick", "ElevesListDblClick"}, {"SurTailleColonneChangee", "ElevesTailleColonneChangee"}}},
};
const TGestionnairesFiche GestionnairesBibliotheque = {
    {"BoutonQuestionClick", &TFicheBibliotheque::BoutonQuestionClick},
    {"BoutonNoticeClick", &TFicheBibliotheque::BoutonNoticeClick},
    {"MoyenneChange", &TFicheBibliotheque::MoyenneChange},
    {"MoyenneInvalidEntry", &TFicheBibliotheque::MoyenneInvalidEntry},
    {"ElevesTailleColonneChangee", &TFicheBibliotheque::ElevesTailleColonneChangee},
    {"ElevesListDblClick", &TFicheBibliotheque::ElevesListDblClick},
};

// InitialiserComposantsUI comes before ConstruireFiche, so that the library is set up when its
// controls are created. The columns are then added by hand, since their titles and cells are drawn
// by functions that a description cannot hold.
TFicheBibliotheque::TFicheBibliotheque(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  ConstruireFiche(*this, DescriptionBibliotheque, GestionnairesBibliotheque);
  auto& liste = ControleFiche<TLumStringList>(*this, "Eleves");
  // Draws one line of text, vertically centred, in a copy of the cell's rectangle narrowed by 3
  // pixels on each side. The clear brush keeps the text from painting over the background already
  // drawn, such as that of a selected row.
  auto texte = [](TLumStringList* l, TRect& r, const std::string& t) {
    TRect z = r;
    InflateRect(z, -3, 0);
    l->Canvas().Brush.Style = bsClear;
    l->Canvas().DrawText(t, z, DT_VCENTER | DT_SINGLELINE);
  };
  // Each drawing function keeps a reference to one column of lignes_, not a copy of its texts. An
  // edited cell therefore shows its new text at the next paint, and the references hold because
  // the array is a member of the form. The cell drawn at row 2 reads colonne[1], the first
  // student.
  for (const auto& colonne : lignes_)
    liste.AjouterColonne(
        colonne[0], 120, [&colonne, texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { texte(l, r, colonne[0]); },
        {}, [&colonne, texte](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) { texte(l, r, colonne[row - 1]); },
        {}, colonne[0]);
}

// The library's cell grid: a week of half-hours with its day and hour titles; a press selects
// a cell, Escape or a click beside the cells clears it.
class TFicheGrille : public TForm {
 public:
  explicit TFicheGrille(TComponent* AOwner);
  // Runs for each cell drawn and paints only the selected one. The event counts cells from 0 while
  // the selection counts from 1: column 2, row 0 is filled when the selected column is 3 and the
  // selected row 1. The cast relies on the sender being the grid's inner surface, so this handler
  // must not be bound to another kind of sender.
  void GrilleDrawCell(TComponent* surface, int32_t col, int32_t row, const TRect& r) {
    const TCustomGrille& g = Grille();
    if (col + 1 != g.ColonneSelectionnee() || row + 1 != g.LigneSelectionnee()) return;
    TCanvas& c = static_cast<TGrille*>(surface)->Canvas();
    c.Brush.Color = 0xFFE0C0;
    c.Brush.Style = bsSolid;
    c.FillRect(r);
  }
  // Serves both the row and the column selection events. The whole surface is repainted, not just
  // the new cell, because the cell selected before must also lose its colour.
  void GrilleSelectionChange(TComponent*, TCoordonneeGrille c) {
    Tracer("cellule " + std::to_string(c.X) + " " + std::to_string(c.Y));
    Grille().Surface()->Invalidate();
  }
  // Switching to go_NoSelection drops the current selection, and switching back to go_Selection
  // lets the user select again. Without the second call the grid would stay without selection
  // after the first Escape; without the repaint the old cell would keep its colour.
  void GrilleEscape(TComponent*, TEscapeOption) {
    Grille().SetGrilleOption(go_NoSelection);
    Grille().SetGrilleOption(go_Selection);
    Grille().Surface()->Invalidate();
  }

 private:
  // Looks the grid up by name on each call, so it may be used only once ConstruireFiche has
  // created it.
  TCustomGrille& Grille() { return ControleFiche<TCustomGrille>(*this, "Grille"); }
};

const TDescriptionFiche DescriptionGrille = {
    {"FicheGrille", "TForm", "", Bornes(40, 40, 460, 320), {"", "Grille de cellules"}},
    {"Grille", "TCustomGrille", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"EpaisseurTitreLignes", "48"}, {"VisibleRow", "10"}, {"GrilleOption", "go_Selection"}, {"EscapeOptions", "es_Clavier,es_ClickAilleurs"}},
     {{"OnDrawCell", "GrilleDrawCell"},
      {"SurRowSelectionChange", "GrilleSelectionChange"},
      {"SurColSelectionChange", "GrilleSelectionChange"},
      {"SurEscape", "GrilleEscape"}}},
};
const TGestionnairesFiche GestionnairesGrille = {
    {"GrilleDrawCell", &TFicheGrille::GrilleDrawCell},
    {"GrilleSelectionChange", &TFicheGrille::GrilleSelectionChange},
    {"GrilleEscape", &TFicheGrille::GrilleEscape},
};

TFicheGrille::TFicheGrille(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  ConstruireFiche(*this, DescriptionGrille, GestionnairesGrille);
  TCustomGrille& g = Grille();
  g.SetTitreColonnes({"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"});
  std::vector<std::string> heures;
  // Two rows an hour: h / 2 gives the hour and the remainder the half. h = 0 gives "8h00", h = 1
  // "8h30", and the last one, h = 19, "17h30". Ten of these twenty rows are visible at a time, as
  // set by VisibleRow.
  for (int h = 0; h < 20; ++h) heures.push_back(std::to_string(8 + h / 2) + (h % 2 ? "h30" : "h00"));
  g.SetTitreLignes(heures);
}

// The library's decorations: a rounded group box with a bullet title, a flat image button and
// the owner-drawn context menu (right click on the box).
class TFicheDecorations : public TForm {
 public:
  explicit TFicheDecorations(TComponent* AOwner);
  void BoutonPlatClick(TComponent*) { Tracer("clic BoutonPlat"); }
};

// The menu is a component without bounds, and the box reaches it by name through its PopupMenu
// property. The bullet title and the flat button have the box as parent, so they are placed
// relative to it.
const TDescriptionFiche DescriptionDecorations = {
    {"FicheDecorations", "TForm", "", Bornes(40, 40, 320, 220), {"", "D\xC3\xA9" "corations"}, {}, clWhite},
    {"Menu", "TBCPopupMenu", ""},
    {"Boite", "TBCGroupBox", "", Bornes(10, 10, 290, 160), {"", "Responsables"}, {}, clNone, 0,
     {{"RayonCourbure", "12"}, {"PopupMenu", "Menu"}}},
    {"Puce", "TBCPuceTitre", "Boite", Bornes(6, 6, 260, 10), {"", "Coordonn\xC3\xA9" "es"}},
    {"BoutonPlat", "TBCFlatBoutonImage", "Boite", Bornes(10, 50, 24, 24), {"", "+"}, {}, clNone, 0, {},
     {{"OnClick", "BoutonPlatClick"}}},
};
const TGestionnairesFiche GestionnairesDecorations = {{"BoutonPlatClick", &TFicheDecorations::BoutonPlatClick}};

TFicheDecorations::TFicheDecorations(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  ConstruireFiche(*this, DescriptionDecorations, GestionnairesDecorations);
  // The bullet's picture and the button's images.
  auto& puce = ControleFiche<TBCPuceTitre>(*this, "Puce");
  // The bitmap is painted first and then moved into the picture, which owns it from that point:
  // pastille must not be used after the move. PictureChanged then tells the bullet that its
  // picture is another one.
  auto pastille = std::make_unique<TBitmap>(16, 16);
  pastille->Canvas().Brush.Color = JeuxCouleurs()[4].Couleurs[4];
  pastille->Canvas().FillRect(Rect(0, 0, 16, 16));
  puce.Picture().SetGraphic(std::move(pastille));
  puce.PictureChanged();
  // One strip holds the button's five images side by side, each 24 pixels square: image k covers
  // the pixels from k * 24 up to k * 24 + 24, so the last one runs from 96 to 120. Each is a plain
  // fill taken from five neighbouring colours of one colour set.
  TBitmap images(5 * 24, 24);
  for (int k = 0; k < 5; ++k) {
    images.Canvas().Brush.Color = JeuxCouleurs()[14].Couleurs[2 + k];
    images.Canvas().FillRect(Rect(k * 24, 0, k * 24 + 24, 24));
  }
  ControleFiche<TBCFlatBoutonImage>(*this, "BoutonPlat").DefinirImage(&images);
  // The menu's colours and items.
  auto& menu = ControleFiche<TBCPopupMenu>(*this, "Menu");
  menu.Color = JeuxCouleurs()[20].Couleurs[1];
  menu.EndGradientColor = clWhite;
  // Only the titles starting with & or S get a click handler: "&Appeler", "&Ecrire" and
  // "Supprimer". "Responsable" stands as a heading and "-" as a separator. The handlers keep the
  // pointer titre, which stays valid after the loop since it points to a string literal; the trace
  // shows the & as well.
  for (const char* titre : {"Responsable", "&Appeler", "&Ecrire", "-", "Supprimer"}) {
    auto* item = new TMenuItem(&menu);
    item->Caption = titre;
    if (titre[0] == '&' || titre[0] == 'S')
      item->OnClick = [titre](TComponent*) { Tracer(std::string("menu ") + titre); };
    menu.Items()->Add(item);
  }
}

// The dual-list selector over five subjects: double clicks, the transfer buttons and the arrows.
class TFicheSelection : public TForm {
 public:
  explicit TFicheSelection(TComponent* AOwner);
  // Traces the numbers of the chosen subjects separated by spaces, for example "choix 10 40" when
  // the list holds English then mathematics. An empty choice gives "choix " with nothing after it.
  void SelectionListeChange(TComponent*) {
    const TListeNumeros& e = ControleFiche<TLumSelection>(*this, "Selection").ElementsDestination();
    std::string choix;
    for (uint32_t i = 0; i < e.nombre; ++i) choix += (i ? " " : "") + std::to_string(e.valeurs[i]);
    Tracer("choix " + choix);
  }
};

const TDescriptionFiche DescriptionSelection = {
    {"FicheSelection", "TForm", "", Bornes(40, 40, 440, 240), {"", "S\xC3\xA9lection des mati\xC3\xA8res"}},
    {"Selection", "TLumSelection", "", Aligner(alClient), {}, {}, clNone, 0, {}, {{"OnListeChange", "SelectionListeChange"}}},
};
const TGestionnairesFiche GestionnairesSelection = {{"SelectionListeChange", &TFicheSelection::SelectionListeChange}};

TFicheSelection::TFicheSelection(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSelection, GestionnairesSelection);
  auto* sel = &ControleFiche<TLumSelection>(*this, "Selection");
  // Static because the drawing functions read it each time the lists are painted, long after the
  // constructor has returned. Its keys are the element numbers handed to the selector.
  static const std::map<uint32_t, std::string> noms = {
      {10, "Anglais"}, {20, "Fran\xC3\xA7" "ais"}, {30, "Histoire"}, {40, "Math\xC3\xA9matiques"}, {50, "Physique"}};
  // The same column is added to both lists of the selector. The flag origine, kept by each drawing
  // function, decides which set of elements it reads; the title follows the same test.
  for (TLumStringList* l : {sel->ListeOrigine(), sel->ListeDestination()}) {
    const bool origine = l == sel->ListeOrigine();
    const std::string titre = origine ? "Disponibles" : "Choisies";
    l->AjouterColonne("Matiere", 100,
                      [titre](TLumStringList* x, int32_t, int32_t, TRect& r, TListLumDrawState) {
                        TRect z = r;
                        InflateRect(z, -3, 0);
                        x->Canvas().Brush.Style = bsClear;
                        x->Canvas().Font.Style = fsBold;
                        x->Canvas().DrawText(titre, z, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
                      },
                      {},
                      [sel, origine](TLumStringList* x, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                        // The elements are read from the selector at each paint, so a transfer
                        // needs no copy to be kept up to date here. ligne counts from 1: the first
                        // row under the titles gives 1 and reads valeurs[0]. Rows past the last
                        // element are left blank instead of reading beyond the list.
                        const TListeNumeros& e = origine ? sel->ElementsOrigine() : sel->ElementsDestination();
                        const int32_t ligne = row - x->FixedRows() + 1;
                        if (ligne < 1 || ligne > static_cast<int32_t>(e.nombre)) return;
                        TRect z = r;
                        InflateRect(z, -3, 0);
                        x->Canvas().Brush.Style = bsClear;
                        // noms.at throws on a number it does not hold. That cannot come from this
                        // form, as the elements added below are taken from the same map; a new
                        // subject must be added to the map and not only to the selector.
                        x->Canvas().DrawText(noms.at(e.valeurs[ligne - 1]), z, DT_VCENTER | DT_SINGLELINE);
                      },
                      {}, titre);
  }
  sel->DisposerControles();
  // The elements are added last, when both lists have their columns. The map is walked by rising
  // number, which here is also the alphabetical order of the names.
  for (const auto& [element, nom] : noms) sel->AjouterElement(element, false);
}

// The calendar control: a school year in periods (drag the markers, double-click to add one),
// the weeks of the first period chosen below in list mode.
class TFicheCalendrier : public TForm {
 public:
  explicit TFicheCalendrier(TComponent* AOwner);
  // Called by the calendar control to ask for a period's name, so it answers with a text instead
  // of tracing. SemainesInfoFantome does the same for the hint over a week.
  std::string PeriodesNomPeriode(TComponent*, int32_t w) { return "P\xC3\xA9riode " + std::to_string(w); }
  void PeriodesModifiees(TComponent*) { Tracer("periodes"); }
  std::string SemainesInfoFantome(TComponent*, int32_t w) { return "Semaine " + std::to_string(w); }
  void SemainesModifiees(TComponent*) { Tracer("semaines"); }
};

const TDescriptionFiche DescriptionCalendrier = {
    {"FicheCalendrier", "TForm", "", Bornes(40, 40, 580, 170), {"", "Calendrier"}, {}, clWhite},
    {"Periodes", "TCustomDomaine", "", Bornes(10, 10, 543, 60), {}, {}, clNone, 0,
     {{"ModeEdition", "mePeriode"}, {"Options", "Ocd_Rect3d,Ocd_Nombres"}},
     {{"SurAccederNomPeriode", "PeriodesNomPeriode"}, {"SurPostModificationDomaine", "PeriodesModifiees"}}},
    {"Semaines", "TCustomDomaine", "", Bornes(10, 80, 543, 50), {}, {}, clNone, 0,
     {{"Libelle", "Cours"}, {"LeftDomaine", "80"}, {"AfficherTotal", "True"}, {"ModeEdition", "meDomaineCommeListe"},
      {"InfosMois", "True"}, {"CellHint", "True"}},
     {{"SurAccederInfoFantome", "SemainesInfoFantome"}, {"SurPostModificationDomaine", "SemainesModifiees"}}},
};
const TGestionnairesFiche GestionnairesCalendrier = {
    {"PeriodesNomPeriode", &TFicheCalendrier::PeriodesNomPeriode},
    {"PeriodesModifiees", &TFicheCalendrier::PeriodesModifiees},
    {"SemainesInfoFantome", &TFicheCalendrier::SemainesInfoFantome},
    {"SemainesModifiees", &TFicheCalendrier::SemainesModifiees},
};

TFicheCalendrier::TFicheCalendrier(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  ConstruireFiche(*this, DescriptionCalendrier, GestionnairesCalendrier);
  TypeDomaineHebdomadaire debuts;
  // The domain is filled with weeks 14 and 27 and handed over in one call, after the control has
  // been built from the description.
  for (int32_t w : {14, 27}) debuts.Ajouter(w);
  ControleFiche<TCustomDomaine>(*this, "Periodes").SetDomainePeriodes(debuts);
}

// A week of a class on the week grid, from a small timetable of the demonstration.
struct TSemaineDemo : ISourceGrilleHoraire, ISourceCours {
  // The courses by number. The grid asks for them one by one through DonnerCours, and TJourneeDemo
  // walks the whole map to find those of a day.
  std::map<uint32_t, TCoursGrille> cours;
  TSemaineDemo() {
    auto ajouter = [&](uint32_t n, int32_t place, int32_t duree, const char* matiere, TColor couleur) {
      TCoursGrille c;
      c.Place = place;
      c.Duree = duree;
      c.Matiere = matiere;
      c.CouleurMatiere = couleur;
      c.Classe = "6A";
      c.Professeurs = {"MARTIN"};
      cours[n] = c;
    };
    // A place counts through the whole week, ten places a day: place / 10 is the day and the
    // remainder the place in that day. Place 12 is thus the third place of Tuesday, 09h00, and
    // place 31 the second of Thursday, where a length of 3 runs from 08h30 to 10h00. Courses 2 and
    // 3 share place 12 and so end up in one block.
    ajouter(1, 0, 2, "MATHS", static_cast<TColor>(RGB(255, 230, 120)));
    ajouter(2, 12, 2, "FRANCAIS", static_cast<TColor>(RGB(120, 200, 255)));
    ajouter(3, 12, 2, "ANGLAIS", static_cast<TColor>(RGB(160, 255, 160)));
    ajouter(4, 31, 3, "HISTOIRE", static_cast<TColor>(RGB(255, 170, 200)));
  }
  TGrilleHoraireAffichage Grille() override {
    TGrilleHoraireAffichage g;
    // The courses' places are built on these ten places a day: changing the number moves every
    // course but the first to another day or hour. Places 0 to 4 are the morning and 5 to 9 the
    // afternoon.
    g.PlacesParJour = 10;
    g.PremierePlaceApresMidi = 5;
    // Closes one half-day, the afternoon of the third day. None of the four courses falls on that
    // day, whose places run from 20 to 29.
    g.DemiJourneesOuvrees[2][1] = false;
    // The year and the calendar start on the same date, a Monday, so that the first day of the
    // grid matches place 0.
    g.PremiereDateAnnee = g.DebutCalendrier = EncoderDate(2026, 8, 31);
    const char* heures[] = {"08h00", "08h30", "09h00", "09h30", "10h00", "13h00",
                            "13h30", "14h00", "14h30", "15h00", "15h30"};
    // Eleven labels make ten places, as the end of one place is the start of the next: place 4
    // runs from 10h00 to 13h00 and so spans the midday break. The array needs one label more than
    // PlacesParJour.
    for (int i = 0; i < 10; ++i) g.Places.push_back({heures[i], heures[i + 1], i % 2 == 0});
    return g;
  }
  // Copies the course into c and returns true; for an unknown number it returns false and leaves c
  // as it was.
  bool DonnerCours(uint32_t n, TCoursGrille& c) override {
    auto it = cours.find(n);
    if (it == cours.end()) return false;
    c = it->second;
    return true;
  }
};

// A day column of the week grid that finds its courses in the demonstration week. It only
// overrides the search; layout and drawing stay with the base class.
class TJourneeDemo : public TLumJourneeCours {
 public:
  explicit TJourneeDemo(TSemaineDemo* semaine) : semaine_(semaine) {}

 protected:
  // Keeps the courses whose first place lies within the column, the end excluded, and finds none
  // while the group is 0. For Tuesday, with places 10 to 19, it keeps courses 2 and 3 (place 12)
  // and leaves out course 4 (place 31). Only the start is tested, so a course must not run over
  // from one column to the next. GrouperCoursEnSuites then arranges the courses found.
  std::vector<std::vector<uint32_t>> ChercherCours() override {
    std::vector<TCoursDuJour> du;
    for (const auto& [n, c] : semaine_->cours)
      if (Groupe() != 0 && c.Place >= PremierePlace() && c.Place < PremierePlace() + NombrePlaces())
        du.push_back({n, c.Place, c.Duree});
    return GrouperCoursEnSuites(du);
  }

 private:
  // Not owned: it points to the static week of the form's constructor, which lives until the
  // program ends.
  TSemaineDemo* semaine_;
};

// The week grid: a click on a course selects it; the Tuesday block holds two courses.
class TFicheSemaine : public TForm {
 public:
  explicit TFicheSemaine(TComponent* AOwner);
};

const TDescriptionFiche DescriptionSemaine = {
    {"FicheSemaine", "TForm", "", Bornes(40, 40, 520, 300), {"", "Semaine"}},
    {"GrilleZoom", "TGrilleZoom", "", Aligner(alClient), {}, {}, clNone, 0, {{"ModeAffichage", "5"}}},
};

TFicheSemaine::TFicheSemaine(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  // The grid reads its timetable from the start.
  static TSemaineDemo semaine;
  // These sources are shared by the week grids rather than held by this form, and must be set
  // before ConstruireFiche creates the grid. The factory returns a new day column at each call and
  // reaches the week without capturing it, since the week is static.
  DonneesGrilleZoom().Horaire = &semaine;
  DonneesGrilleZoom().Cours = &semaine;
  DonneesGrilleZoom().FabriqueJournee = [] { return new TJourneeDemo(&semaine); };
  ConstruireFiche(*this, DescriptionSemaine);
  auto* g = &ControleFiche<TGrilleZoom>(*this, "GrilleZoom");
  g->DefinirGroupeJours(1);
  AfficherSemaineGrille(*g);
  // The shared data now gives this form's grid to whoever asks for the timetable grid. The pointer
  // is good only as long as the form exists.
  DonneesGrilleZoom().GrilleEcranEmploiDuTemps = [g] { return g; };
}

// The grade bar graph of three subjects: each assignment's grade as a bar, the class's
// distribution with its average beside them, the class average as a band; a double click on a
// bar is traced.
class TFicheGraphe : public TForm {
 public:
  explicit TFicheGraphe(TComponent* AOwner);
  // Receives the column and the bar within it, as the graph counts them, and traces both as
  // numbers.
  void GrapheDblClickObjet(TLumGrapheBarre*, int32_t c, int32_t i) {
    Tracer("barre " + std::to_string(c) + " " + std::to_string(i));
  }
};

const TDescriptionFiche DescriptionGraphe = {
    {"FicheGraphe", "TForm", "", Bornes(40, 40, 460, 320), {"", "R\xC3\xA9sultats"}},
    {"Graphe", "TLumGrapheBarre", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"AvecMoyenneFond", "True"}, {"LargeurColonne", "130"}}, {{"OnDblClickObjet", "GrapheDblClickObjet"}}},
};
const TGestionnairesFiche GestionnairesGraphe = {{"GrapheDblClickObjet", &TFicheGraphe::GrapheDblClickObjet}};

TFicheGraphe::TFicheGraphe(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  ConstruireFiche(*this, DescriptionGraphe, GestionnairesGraphe);
  auto* g = &ControleFiche<TLumGrapheBarre>(*this, "Graphe");
  // The graph's data: grades, distributions and averages of three subjects.
  struct TMatiere {
    const char* nom;
    // A grade packs two numbers into one word, the points in the high byte: 14 * 256 + 50 is 3634,
    // that is 14 in the high byte and 50 in the low one. The averages are written the same way.
    std::vector<TNoteMot> notes;
    std::vector<int32_t> repartition;   // counts of the slices 6 .. 15
    TNoteMot moyenne;
  };
  // Static because the functions given to the graph read it without capturing it, whenever the
  // graph is rebuilt or painted after the constructor. The index c of each function is the
  // position of the subject here, from 0.
  static const std::vector<TMatiere> matieres = {
      {"Math\xC3\xA9matiques", {14 * 256 + 50, 9 * 256}, {1, 3, 4, 2, 5, 3, 2, 1, 0, 1}, 10 * 256 + 75},
      {"Fran\xC3\xA7" "ais", {12 * 256, 0xFFF9}, {0, 2, 3, 6, 4, 3, 1, 1, 0, 0}, 11 * 256 + 20},
      {"Anglais", {17 * 256 + 25, 13 * 256 + 50}, {0, 1, 1, 2, 3, 5, 4, 2, 1, 1}, 12 * 256 + 40}};
  g->SurAccederNombreObjets = [](TLumGrapheBarre*, int32_t c, int32_t& notes, int32_t& repartitions) {
    // A column holds as many bars as the subject has grades, here two, plus one distribution.
    notes = static_cast<int32_t>(matieres[c].notes.size());
    repartitions = 1;
  };
  g->SurAccederNote = [](TLumGrapheBarre*, int32_t c, int32_t i) { return matieres[c].notes[i]; };
  g->SurAccederLibelleNote = [](TLumGrapheBarre*, int32_t, int32_t i) { return "Devoir " + std::to_string(i + 1); };
  g->SurAccederCouleurNote = [](TLumGrapheBarre*, int32_t c, int32_t) {
    // One colour for each subject, chosen by column: a fourth subject would need a fourth colour,
    // or the index would run past the array.
    const TColor couleurs[] = {0x3050D0, 0x30A040, 0xC07030};
    return couleurs[c];
  };
  g->SurAccederTitreColonne = [](TLumGrapheBarre*, int32_t c, int32_t) { return std::string(matieres[c].nom); };
  g->SurAccederLibelleObjet = [](TLumGrapheBarre*, int32_t c, int32_t) { return "Coef. " + std::to_string(c + 1); };
  g->SurAccederLibelleLigne = [](TLumGrapheBarre* x, int32_t i) {
    return i % 5 == 0 ? std::to_string(x->NombreLignes() - i) : std::string();
  };
  // The slices start at 6 and the upper bound 16 is one past the last one, 15, which makes the ten
  // counts of repartition. The lowest slice is also the offset subtracted when a count is read, so
  // these two bounds, that offset and the length of repartition must change together.
  g->SurAccederTrancheMinimale = [](TLumGrapheBarre*, int32_t, int32_t) { return 6; };
  g->SurAccederTrancheMaximale = [](TLumGrapheBarre*, int32_t, int32_t) { return 16; };
  g->SurAccederEffectifTranche = [](TLumGrapheBarre*, int32_t c, int32_t tranche, int32_t) {
    return matieres[c].repartition[tranche - 6];
  };
  // The highest count of the three distributions, the 6 of the second subject. A greater count in
  // the data calls for a greater value here, as this is the maximum given to the graph.
  g->SurAccederEffectifMaximal = [](TLumGrapheBarre*, int32_t, int32_t) { return 6; };
  g->SurAccederMoyenneObjet = [](TLumGrapheBarre*, int32_t c, int32_t) { return matieres[c].moyenne; };
  g->SurAccederLibelleRepartition = [](TLumGrapheBarre*, int32_t, int32_t) { return std::string("Classe"); };
  g->SurAccederMoyenneFond = [](TLumGrapheBarre*, int32_t c) { return matieres[c].moyenne; };
  g->SurAccederLibelleMoyenneFond = [](TLumGrapheBarre*, int32_t) { return std::string("Moyenne"); };
  // The column count and the rebuild come last, because building the objects calls the functions
  // set above. The count follows the data, so adding a subject does not need a change here.
  g->DefinirNombreColonnes(static_cast<int32_t>(matieres.size()));
  g->ReconstruireObjets();
}

// The sorted list over six students: the two cursors choose the sort columns (dragged over the
// titles, or put on each other's column to swap), a cursor dropped on its own column reverses
// its order; rows are selected and searched by name as in every list.
class TFicheListeTriee : public TForm {
 public:
  explicit TFicheListeTriee(TComponent* AOwner);
  // Both cursors are read again by Trier, so it does not matter which of them moved.
  void ListeTrierColonnes(TLumSortedStringList*, TypeTrisChanges) { Trier(); }
  // The argument is a set of flags, one for each cursor, and both may be set in one call. Each
  // flag flips the direction of its own cursor only: with TriChange1 alone, inverse_[1] changes
  // and the second column keeps its order.
  void ListeInverserTri(TLumSortedStringList*, TypeTrisChanges c) {
    for (int n : {1, 2})
      if (c & (n == 1 ? TriChange1 : TriChange2)) inverse_[n] = !inverse_[n];
    Trier();
  }
  // The first row whose name starts with the text typed (case ignored), -1 when none.
  int32_t ListeParseur(TComponent*, const std::string& texte) {
    // The cast to unsigned char is needed as std::tolower is undefined for negative values, which
    // the bytes of accented UTF-8 letters can be. The comparison goes byte by byte.
    auto minuscule = [](char a) { return std::tolower(static_cast<unsigned char>(a)); };
    for (size_t i = 0; i < ordre_.size(); ++i) {
      const std::string& nom = Eleves()[ordre_[i]].nom;
      if (texte.size() <= nom.size() &&
          std::equal(texte.begin(), texte.end(), nom.begin(), [&](char a, char b) { return minuscule(a) == minuscule(b); }))
        return static_cast<int32_t>(i + 1);
    }
    return -1;
  }
  void ListeSelection(TComponent*) {
    Tracer("selection " + std::to_string(Liste().Liste()->DonnerLigneSelectionnee(1)));
  }

 private:
  struct TEleve {
    std::string nom, prenom, classe;
  };
  // The students never move: sorting and drawing go through ordre_, which holds positions in this
  // vector. It is built at the first call and kept, so references into it stay valid.
  static const std::vector<TEleve>& Eleves() {
    static const std::vector<TEleve> eleves = {{"Martin", "L\xC3\xA9" "a", "2nde 1"}, {"Bernard", "Hugo", "1re 3"},
                                               {"Petit", "Jade", "Tle 2"},         {"Durand", "Louis", "2nde 4"},
                                               {"Moreau", "Chlo\xC3\xA9", "1re 3"},  {"Lefebvre", "Nathan", "2nde 1"}};
    return eleves;
  }
  // Any column name other than "Prenom" and "Classe", an empty one included, gives the family
  // name. A new column needs its case here, otherwise it would silently show and sort by name.
  static const std::string& Champ(const TEleve& e, const std::string& colonne) {
    return colonne == "Prenom" ? e.prenom : colonne == "Classe" ? e.classe : e.nom;
  }
  TLumSortedStringList& Liste() { return ControleFiche<TLumSortedStringList>(*this, "ListeTriee"); }
  // Sorts the positions in ordre_, then repaints the list, whose cells are read through them. In
  // the starting state, class then name, the rows are Bernard, Moreau, Lefebvre, Martin, Durand,
  // Petit. With the first cursor reversed, Petit comes first, yet Lefebvre still precedes Martin
  // within their class.
  void Trier() {
    const std::string c1 = Liste().DonnerColonneTri(1), c2 = Liste().DonnerColonneTri(2);
    // The second column counts only when the first is equal. Rows equal on both must answer false
    // either way, as the sort requires a strict order; reversing swaps the operands of the
    // comparison for that reason rather than negating its result. The stable sort leaves such rows
    // in their previous order.
    std::stable_sort(ordre_.begin(), ordre_.end(), [&](size_t a, size_t b) {
      for (int n : {1, 2}) {
        const std::string& x = Champ(Eleves()[a], n == 1 ? c1 : c2);
        const std::string& y = Champ(Eleves()[b], n == 1 ? c1 : c2);
        if (x != y) return inverse_[n] ? y < x : x < y;
      }
      return false;
    });
    Liste().Liste()->InvaliderListe();
    Tracer("tri " + c1 + " " + c2);
  }

  // For each displayed row, from 0, the position of its student in Eleves(). It must hold every
  // position exactly once: the cells, the name search and the sort all index the students through
  // it.
  std::vector<size_t> ordre_;
  // Direction of each sort cursor, indexed by the cursor's own number, 1 or 2; true means
  // descending.
  bool inverse_[3] = {false, false, false};
};

const TDescriptionFiche DescriptionListeTriee = {
    {"FicheListeTriee", "TForm", "", Bornes(40, 40, 400, 250), {"", "\xC3\x89l\xC3\xA8ves tri\xC3\xA9s"}},
    {"ListeTriee", "TLumSortedStringList", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"DefaultRowHeight", "20"}},
     {{"SurTrierColonnes", "ListeTrierColonnes"},
      {"SurInverserTri", "ListeInverserTri"},
      {"SurParseur", "ListeParseur"},
      {"SurSelection", "ListeSelection"}}},
};
const TGestionnairesFiche GestionnairesListeTriee = {
    {"ListeTrierColonnes", &TFicheListeTriee::ListeTrierColonnes},
    {"ListeInverserTri", &TFicheListeTriee::ListeInverserTri},
    {"ListeParseur", &TFicheListeTriee::ListeParseur},
    {"ListeSelection", &TFicheListeTriee::ListeSelection},
};

TFicheListeTriee::TFicheListeTriee(TComponent* AOwner) : TForm(AOwner) {
  InitialiserComposantsUI();
  // Starts as the plain order 0, 1, 2 and so on, filled before the controls exist, so that drawing
  // and searching find every student from the start.
  for (size_t i = 0; i < Eleves().size(); ++i) ordre_.push_back(i);
  ConstruireFiche(*this, DescriptionListeTriee, GestionnairesListeTriee);
  TLumSortedStringList& t = Liste();
  TLumStringList* l = t.Liste();
  for (const char* colonne : {"Nom", "Prenom", "Classe"}) {
    // The column keeps the unaccented name, the one Champ and the sort cursors use, while the
    // title shown has its accent. Passing the title to Champ instead would fall back on the family
    // name.
    const std::string nom = colonne, titre = nom == "Prenom" ? "Pr\xC3\xA9nom" : nom;
    l->AjouterColonne(
        nom, 120,
        [titre](TLumStringList* x, int32_t, int32_t, TRect& r, TListLumDrawState) {
          DessinerTexteCellule(x->Canvas(), r, 3, 2, titre, DT_SINGLELINE);
        },
        {},
        [this, nom](TLumStringList* x, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          // Rows under the title become positions in ordre_ from 0; rows outside it are left
          // blank. The function captures the form itself, so the texts follow each new sort
          // without a copy.
          const int32_t ligne = row - x->FixedRows();
          if (ligne < 0 || ligne >= static_cast<int32_t>(ordre_.size())) return;
          DessinerTexteCellule(x->Canvas(), r, 3, 2, Champ(Eleves()[ordre_[ligne]], nom), DT_SINGLELINE);
        },
        {}, titre);
  }
  // One row for each student plus the title row, seven in all.
  l->SetRowCount(static_cast<int32_t>(Eleves().size()) + 1);
  // Two sort cursors once the columns are there.
  t.SetNombreTris(2);
  t.DefinirLibelleTri(1, "1er tri");
  t.DefinirLibelleTri(2, "2e tri");
  t.DefinirColonneTri(1, "Classe");
  t.DefinirColonneTri(2, "Nom");
  // Sorts explicitly for the columns just set, so the first display is in order whether or not
  // setting them raises an event. With --trace this already prints "tri Classe Nom" before the
  // user acts.
  Trier();
}

// Gives every form class the same plain function type, which the table below can store. The new
// form is owned by Application(), so the callers do not delete it.
template <class F>
TCustomForm* CreerFiche() {
  return new F(&Application());
}

// The single list of toolkit forms, used both to create one and to print them for --list; being a
// map, it prints them in alphabetical order. A new form becomes available on the command line by
// its entry here.
const std::map<std::string, std::function<TCustomForm*()>>& Fiches() {
  static const std::map<std::string, std::function<TCustomForm*()>> fiches = {
      {"Bibliotheque", CreerFiche<TFicheBibliotheque>},
      {"Calendrier", CreerFiche<TFicheCalendrier>},
      {"Decorations", CreerFiche<TFicheDecorations>},
      {"Demo", CreerFiche<TFicheDemo>},
      {"Graphe", CreerFiche<TFicheGraphe>},
      {"Grille", CreerFiche<TFicheGrille>},
      {"ListeTriee", CreerFiche<TFicheListeTriee>},
      {"Listes", CreerFiche<TFicheListes>},
      {"Selection", CreerFiche<TFicheSelection>},
      {"Semaine", CreerFiche<TFicheSemaine>},
      {"Textes", CreerFiche<TFicheTextes>},
  };
  return fiches;
}

// An unknown name throws, which main turns into a message on the error output and exit code 2.
TCustomForm* Creer(const std::string& nom) {
  auto it = Fiches().find(nom);
  if (it == Fiches().end()) throw std::invalid_argument("No form named \"" + nom + "\" (--list lists them)");
  return it->second();
}

// Prints the centre of each named control in screen coordinates: a client area of 120 by 28 gives
// its point (60, 14) converted to the screen. It goes down into every windowed child, even under
// an unnamed parent, which itself gets no line.
void TracerPlaces(TWinControl* w) {
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    if (!c->Name().empty()) {
      TRect r = c->ClientRect();
      TPoint p = c->ClientToScreen({r.Width() / 2, r.Height() / 2});
      Tracer("controle " + c->Name() + " " + std::to_string(p.X) + " " + std::to_string(p.Y));
    }
    if (auto* enfant = dynamic_cast<TWinControl*>(c)) TracerPlaces(enfant);
  }
}

int Instantane(const std::string& png, const std::vector<std::pair<std::string, std::string>>& actions,
               const std::string& nom) {
  // The session must exist before the form, which is created and shown within it. Pending messages
  // are handled once before the input, so that the clicks meet a form already laid out.
  TSessionHeadless session;
  TCustomForm* f = Creer(nom);
  f->Show();
  session.processMessages();
  for (const auto& [quoi, valeur] : actions) {
    // The list holds only --click and --type entries, in command-line order, so whatever is not a
    // click is typed. Text goes where the focus is, which is why a --click on an edit usually
    // comes before its --type.
    if (quoi == "--click")
      session.click(&session.find(valeur));
    else
      session.typeText(valeur);
  }
  session.snapshot(*f, png);
  return 0;
}

// A data row of the shown side list clicked (from 1), as a user would.
bool CliquerLigneListeAnnexe(TSessionHeadless& session, int32_t ligne) {
  // Fails when no side list is shown or when the shown kind has no list, before the list is
  // dereferenced.
  if (GenreListeAnnexe == 0 || !ListesAnnexes[GenreListeAnnexe].Liste) return false;
  TLumStringList& l = *ListesAnnexes[GenreListeAnnexe].Liste->Liste();
  // ligne counts data rows from 1, so the fixed rows are taken off the total here and added back
  // below. With one fixed row and ten rows in all, 1 to 9 are accepted and data row 1 is grid row
  // 1.
  if (ligne < 1 || ligne > l.RowCount() - l.FixedRows()) return false;
  session.advance(600);
  const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
  // Clicks 5 pixels from the cell's left edge, at mid-height: a cell from 40 to 60 is clicked at
  // 50.
  session.click(&l, {r.Left + 5, r.Top + (r.Bottom - r.Top) / 2});
  return true;
}

// A registered screen in the main screen window over the demonstration school.
int InstantaneEcran(const std::string& png, const std::string& donnees, int32_t ligne,
                    const std::vector<std::pair<std::string, std::string>>& actions, const TEcranEnregistre& ecran) {
  namespace fs = std::filesystem;
  const bool temporaire = donnees.empty();
  // The process number in the folder's name keeps two runs at the same time from sharing one
  // temporary school.
  const fs::path dossier = temporaire ? fs::temp_directory_path() / ("korvale-demo-" + std::to_string(::getpid())) : fs::path(donnees);
  const std::string nom = ecran.Nom;
  std::string erreurs, echec;
  // The function runs while the server is up. What it starts is undone in reverse: the window is
  // deleted before the server's screens stop and the library is finalised, and the session,
  // created first, goes last.
  const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir&) {
    TSessionHeadless session;
    DemarrerEcransServeur();
    {
      auto* fenetre = new TFicheMenus(&Application());
      fenetre->Show();
      session.processMessages();
      // The result is used without a test because main has already found this name in the
      // registry.
      const TEcranEnregistre* e = EcranEnregistre(nom);
      ActiverOnglet(e->Onglet, ModeEcran(*e), true);
      session.processMessages();
      // A missing row is noted instead of thrown, so that the window and the server's screens are
      // still taken down in order. The later input is still played, but no image is written, and
      // the error is thrown once everything is closed.
      if (ligne > 0 && !CliquerLigneListeAnnexe(session, ligne)) echec = "no data row " + std::to_string(ligne) + " in the side list";
      for (const auto& [quoi, valeur] : actions) {
        if (quoi == "--click")
          session.click(&session.find(valeur));
        else
          session.typeText(valeur);
      }
      session.processMessages();
      if (echec.empty()) session.snapshot(*fenetre, png);
      delete fenetre;
    }
    ArreterEcransServeur();
    FinaliserComposantsUI();
  }, erreurs);
  // Removed before either error is thrown, so a failed run does not leave its temporary school
  // behind. A folder given with --donnees is kept for the next run.
  if (temporaire) fs::remove_all(dossier);
  if (!servi) throw std::runtime_error(erreurs);
  if (!echec.empty()) throw std::invalid_argument(echec);
  return 0;
}

// A journey over the demonstration school; in real windows, each step shown a moment.
int Parcours(const std::string& fichier, const std::string& taille, const std::string& donnees,
             const std::string& images, bool reelle) {
  TOptionsScenario options;
  // "1280x800" is cut at the x into 1280 and 800. Without the option the defaults of
  // TOptionsScenario stay. A part that is not a number makes std::stoi throw, which ends in main
  // with exit code 2.
  if (!taille.empty()) {
    const size_t x = taille.find('x');
    if (x == std::string::npos) throw std::invalid_argument("--size is WIDTHxHEIGHT");
    options.Largeur = std::stoi(taille.substr(0, x));
    options.Hauteur = std::stoi(taille.substr(x + 1));
  }
  options.Dossier = donnees;
  options.DossierImages = images;
  options.Sortie = [](const std::string& t) { std::cout << t << std::endl; };
  // Shared by the two functions below: set while the real windows' backend exists, null before and
  // after. Both capture it by reference, which holds because the scenario runs before this routine
  // returns.
  TBackendSDL* backend = nullptr;
  if (reelle) {
    // Wraps the whole journey: the SDL backend lives exactly as long as executer runs, and the
    // pointer is cleared before the backend is destroyed.
    options.Autour = [&backend](const std::function<void()>& executer) {
      TBackendSDL sdl;
      backend = &sdl;
      sdl.Synchroniser();
      executer();
      backend = nullptr;
    };
    options.ApresEtape = [&backend] {
      if (!backend) return;
      // Brings the windows up to date before the pause of 0.4 second, so that the pause shows the
      // step just done. A journey of 100 steps takes 40 seconds longer this way.
      backend->Synchroniser();
      ::usleep(400000);
    };
  }
  // Only the failures go to the error output; slow places (one second or more), waiting items and
  // the final count go to the standard output. Waiting items are counted apart from failures. The
  // exit code is 0 or 1 from the journey's result, while 2 is left to main for errors that are
  // thrown.
  const TBilanScenario bilan = ExecuterScenario(LireFichierScenario(fichier), options);
  for (const auto& [lieu, ms] : bilan.Durees)
    if (ms >= 1000) std::cout << lieu << ": " << ms << " ms\n";
  for (const std::string& a : bilan.Attentes) std::cout << "waiting: " << a << "\n";
  for (const std::string& e : bilan.Echecs) std::cerr << e << "\n";
  std::cout << bilan.Etapes << " steps, " << bilan.Echecs.size() << " failed, " << bilan.Attentes.size()
            << " waiting for an issue\n";
  return bilan.Reussi() ? 0 : 1;
}

// Runs a form in a real window until the application ends. The clock, the event loop and the UI
// loop are installed before the backend and the form, which depend on them. The inner block makes
// the backend go away while the UI loop is still installed; only then is the loop uninstalled.
int Fenetre(const std::string& nom) {
  THorlogeSysteme horloge;
  TBoucleEvenements boucle(&horloge);
  TBoucleUI ui(boucle);
  InstallerBoucleUI(&ui);
  int code = 0;
  {
    TBackendSDL backend;
    TCustomForm* f = Creer(nom);
    Application().SetMainForm(f);
    f->Show();
    // Synchronises the windows before the places are traced, and traces them before Run, which
    // does not return until the end. A script can thus wait for these lines and then send its
    // clicks.
    backend.Synchroniser();
    TRect r = f->BoundsRect();
    Tracer("fiche " + f->Name() + " " + std::to_string(r.Left) + " " + std::to_string(r.Top) + " " +
           std::to_string(r.Width()) + " " + std::to_string(r.Height()));
    TracerPlaces(f);
    Application().Run();
    // Resets the UI while the backend is still alive, as the block's end destroys it.
    ReinitialiserUI();
  }
  InstallerBoucleUI(nullptr);
  return code;
}

// Printed by --help and added to the error when no name is given. It is plain text kept by hand,
// so a new option in main needs its line here too.
const char* const Aide =
    "usage: korvale-demo [--date JJ/MM/AAAA] ...\n"
    "  --list                             the registered screens, then the toolkit's forms\n"
    "  [--trace] NAME                     a toolkit form in a real window\n"
    "  --snapshot OUT.png [--click C | --type T]... NAME\n"
    "                                     a toolkit form rendered headless after the input\n"
    "  --snapshot OUT.png [--donnees DIR] [--row N] [--click C | --type T]... SCREEN\n"
    "                                     a screen over the demonstration school, headless\n"
    "  --script FILE [--size WxH] [--donnees DIR] [--images DIR] [--window]\n"
    "                                     a journey through the screens window\n"
    "  --date JJ/MM/AAAA                  runs as on that day (the school's today)\n"
    "  --help                             this text\n";

}  // namespace

// Reads the options in order, then picks one mode: a journey, a registered screen, a headless form
// or a real window. The exit code is 0 on success, 1 for a journey with failures and 2 for any
// exception, wrong usage included.
int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string png, nom, donnees, script, taille, images;
    bool reelle = false;
    int32_t ligne = 0;
    std::vector<std::pair<std::string, std::string>> actions;
    // Must come before the options are read, since --list prints the registry and the name given
    // is looked up in it.
    EnregistrerEcransHote();
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Every option that takes a value must be listed here: the branches below read the next
      // argument without checking that there is one. A value is taken as it is, even when it
      // starts with a dash.
      bool valeur = a == "--snapshot" || a == "--click" || a == "--type" || a == "--donnees" || a == "--row" ||
                    a == "--script" || a == "--size" || a == "--images" || a == "--date";
      if (valeur && i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      if (a == "--help") {
        std::cout << Aide;
        return 0;
      } else if (a == "--date") {
        const auto jour = LireJourDemonstration(args[++i]);
        if (!jour) throw std::invalid_argument("--date takes a day that exists, JJ/MM/AAAA: " + args[i]);
        // Takes effect at once, before the later options and before a school is made or loaded,
        // which happens only after the loop.
        FixerJourDemonstration(*jour);
      } else if (a == "--list") {
        // Answers and leaves immediately, as --help does, so the arguments that follow are not
        // even checked.
        for (const TEcranEnregistre& e : EcransEnregistres())
          std::cout << e.Nom << "\t\xC3\xA9" "cran, onglet " << int(e.Onglet) << ", liste annexe " << int(e.ListeAnnexe) << "\n";
        for (const auto& [n, _] : Fiches()) std::cout << n << "\n";
        return 0;
      } else if (a == "--script") {
        script = args[++i];
      } else if (a == "--size") {
        taille = args[++i];
      } else if (a == "--images") {
        images = args[++i];
      } else if (a == "--window") {
        reelle = true;
      } else if (a == "--donnees") {
        donnees = args[++i];
      } else if (a == "--row") {
        ligne = std::stoi(args[++i]);
      } else if (a == "--trace") {
        trace = true;
      } else if (a == "--snapshot") {
        png = args[++i];
      } else if (a == "--click" || a == "--type") {
        // Clicks and typing share one list to keep their relative order: a click on an edit, then
        // its text, then a click on a button are replayed in that sequence.
        actions.emplace_back(a, args[i + 1]);
        ++i;
      } else if (!a.empty() && a[0] == '-') {
        throw std::invalid_argument("Unknown option " + a);
      } else {
        // With several bare words the last one wins. An empty argument also lands here and counts
        // as no name.
        nom = a;
      }
    }
    // A script takes precedence: a name or --snapshot given with it is ignored.
    if (!script.empty()) return Parcours(script, taille, donnees, images, reelle);
    if (nom.empty()) throw std::invalid_argument(std::string("a form or screen to show is missing\n") + Aide);
    // The screens are searched before the toolkit's forms, so a screen would hide a form of the
    // same name. A name that is neither is reported later, by Creer.
    if (const TEcranEnregistre* ecran = EcranEnregistre(nom)) {
      if (png.empty()) throw std::invalid_argument("a screen renders headless only: --snapshot OUT.png " + nom);
      return InstantaneEcran(png, donnees, ligne, actions, *ecran);
    }
    if (!png.empty()) return Instantane(png, actions, nom);
    return Fenetre(nom);
  } catch (const std::exception& e) {
    std::cerr << "korvale-demo: " << e.what() << "\n";
    return 2;
  }
}
