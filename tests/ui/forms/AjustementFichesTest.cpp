/*
 * Builds small forms from description rows and checks the faults reported on them: cut text,
 * overlaps, controls outside their parent, raw keys, numbers with a point, columns out of reach
 * and needless scroll bars. The usual path is a headless session, a form filled by
 * ConstruireFiche, list columns and rows added by hand, then ControlerAjustementFiche, whose fault
 * lines are compared by number and wording. One helper goes from rows to faults, another joins
 * fault lines for searches and failure messages. The check of a single text and the one of
 * unregistered descriptions are also called on their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// A form of one group of a few controls, each case adding the row that makes its fault.
std::vector<std::string> Fautes(const std::vector<TLigneFiche>& lignes) {
  // The first row is the form itself. The third field of a row names its parent, empty for the
  // form, so the rows added below can stand in Groupe because that row comes before them. Bounds
  // are left, top, width and height.
  TDescriptionFiche d = {
      {"FicheEssai", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"Groupe", "TGroupBox", "", Bornes(10, 10, 200, 120), {"", "Groupe"}},
  };
  d.insert(d.end(), lignes.begin(), lignes.end());
  // The form has no owner, so the unique_ptr alone frees it; the faults are strings and outlive
  // it.
  std::unique_ptr<TForm> f(new TForm(nullptr));
  ConstruireFiche(*f, d);
  ReplacerControles(*f);
  return ControlerAjustementFiche(*f);
}

// Joined text lets a test look for a fault without depending on its place in the list.
std::string Ensemble(const std::vector<std::string>& fautes) {
  std::string s;
  for (const std::string& f : fautes) s += f + "\n";
  return s;
}

TEST(AjustementFiches, EachFaultIsFoundAndAFittingFormHasNone) {
  TSessionHeadless s;
  struct Cas {
    const char* nom;
    std::vector<TLigneFiche> lignes;
    std::vector<const char*> attendu;   // texts each fault line holds; none: no fault
  };
  // The group is 200 pixels wide. A button at 150 with a width of 75 ends at 225, outside it. Un
  // covers 8..83 by 20..45 and Deux starts at 60, 30, so they share 23 by 15 pixels. AutoSize is
  // off where a label has to keep the size its row gives. Several cases come in pairs that differ
  // by one thing, to show what lifts the fault: an ellipsis asked for, a check box moved past the
  // end of the title, a decimal comma.
  const std::vector<Cas> cas = {
      {"fits", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 150, 16), {"", "Nom :"}},
                {"Bouton", "TButton", "Groupe", Bornes(8, 60, 75, 25), {"", "Valider"}},
                {"Case", "TCheckBox", "Groupe", Bornes(8, 90, 150, 20), {"", "Actif"}}},
       {}},
      {"label cut on the right", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 40, 16), {"", "Vacances de la Toussaint"}, {}, clNone, 0,
                                   {{"AutoSize", "False"}}}},
       {"Libelle (TLabel)", "Vacances de la Toussaint", "right"}},
      {"label ending its caption in an ellipsis", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 40, 16), {"", "Vacances de la Toussaint"},
                                                    {}, clNone, 0, {{"AutoSize", "False"}, {"EndEllipsis", "True"}}}},
       {}},
      {"title puck cut on the right", {{"Puce", "TBCPuceTitre", "Groupe", Bornes(8, 20, 90, 20), {"", "Punitions des \xC3\xA9l\xC3\xA8ves de la classe"}}},
       {"Puce (TBCPuceTitre)", "Punitions des", "right"}},
      {"title puck ending its caption in an ellipsis", {{"Puce", "TBCPuceTitre", "Groupe", Bornes(8, 20, 90, 20),
                                                         {"", "Punitions des \xC3\xA9l\xC3\xA8ves de la classe"}, {}, clNone, 0,
                                                         {{"EndEllipsis", "True"}}}},
       {}},
      {"panel ending its caption in an ellipsis", {{"Panneau", "TPanel", "Groupe", Bornes(8, 20, 90, 24),
                                                    {"", "Punitions et sanctions de Nathan ANDRE"}, {}, clNone, 0,
                                                    {{"BevelOuter", "bvNone"}, {"EndEllipsis", "True"}}}},
       {}},
      {"button caption wider than the button", {{"Bouton", "TButton", "Groupe", Bornes(8, 20, 40, 25), {"", "Enregistrer"}}},
       {"Bouton (TButton)", "Enregistrer"}},
      {"check box caption cut", {{"Case", "TCheckBox", "Groupe", Bornes(8, 20, 50, 20), {"", "La plus proche"}}},
       {"Case (TCheckBox)", "La plus proche"}},
      {"text cut at the top", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 150, 6), {"", "Samedi"}, {}, clNone, 0,
                                {{"AutoSize", "False"}}}},
       {"Libelle (TLabel)", "Samedi", "bottom"}},
      {"control outside its parent", {{"Bouton", "TButton", "Groupe", Bornes(150, 20, 75, 25), {"", "OK"}}},
       {"Bouton (TButton): outside its parent Groupe (TGroupBox)"}},
      {"controls that overlap", {{"Un", "TButton", "Groupe", Bornes(8, 20, 75, 25), {"", "Un"}},
                                 {"Deux", "TButton", "Groupe", Bornes(60, 30, 75, 25), {"", "Deux"}}},
       {"Un (TButton) and Deux (TButton): overlap in Groupe (TGroupBox)"}},
      {"a control on its group's title", {{"Case", "TCheckBox", "Groupe", Bornes(8, 2, 150, 17), {"", "Actif"}}},
       {"Case (TCheckBox): on the title of Groupe (TGroupBox)"}},
      {"a control on the title's row, past its end", {{"Case", "TCheckBox", "Groupe", Bornes(120, 2, 60, 17), {"", "Actif"}}},
       {}},
      {"an entry field scrolls its text", {{"Champ", "TEdit", "Groupe", Bornes(8, 20, 40, 21), {"", "Un texte bien plus long"}}}, {}},
      {"a dictionary key shown as a title", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 180, 16), {"", "EcnAffNoteSelectionnerClasse"}}},
       {"Libelle (TLabel)", "dictionary key EcnAffNoteSelectionnerClasse"}},
      {"a number written with a point", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 150, 16), {"", "Coefficient 1.000000"}}},
       {"Libelle (TLabel)", "number 1.000000", "decimal comma"}},
      {"a number written with a point in an entry field", {{"Champ", "TEdit", "Groupe", Bornes(8, 20, 80, 21), {"", "100.0"}}},
       {"Champ (TEdit)", "number 100.0"}},
      {"the decimal comma", {{"Libelle", "TLabel", "Groupe", Bornes(8, 20, 150, 16), {"", "Coefficient 1,00"}}}, {}},
      {"a shape frames what it overlaps", {{"Cadre", "TShape", "Groupe", Bornes(4, 16, 180, 80)},
                                           {"Bouton", "TButton", "Groupe", Bornes(8, 20, 75, 25), {"", "OK"}}},
       {}},
  };
  for (const Cas& c : cas) {
    const std::vector<std::string> fautes = Fautes(c.lignes);
    if (c.attendu.empty()) {
      EXPECT_TRUE(fautes.empty()) << c.nom << ":\n" << Ensemble(fautes);
      continue;
    }
    // Exactly one fault is required, so a case that also sets off a second check fails even when
    // its own text is found. It is an ASSERT because the next line reads fautes[0].
    ASSERT_EQ(fautes.size(), 1u) << c.nom << ":\n" << Ensemble(fautes);
    for (const char* texte : c.attendu) EXPECT_NE(fautes[0].find(texte), std::string::npos) << c.nom << ": " << fautes[0];
  }
}

// Which words of a shown text are keys, which numbers miss the decimal comma.
TEST(AjustementFiches, RawKeysAndNumbersWithAPoint) {
  struct Cas {
    const char* texte;
    std::vector<const char*> fautes;   // one text per fault line, in order
  };
  // A key is found inside parentheses or after other words, but a short word like EcnCourt or an
  // ordinary one like Kormoran is not a key. Dotted addresses, v1.2 and a file name are not
  // numbers to correct. The 8.0 of the version sentence is passed over while the 8.0 of Moyenne
  // after it is reported, so the exception covers one occurrence and not the whole text.
  const std::vector<Cas> cas = {
      {"EcnAffNoteSelectionnerClasse", {"key EcnAffNoteSelectionnerClasse"}},
      {"(KorConstNouveau)", {"key KorConstNouveau"}},
      {"Erreur : Base_RS_Inconnue", {"key Base_RS_Inconnue"}},
      {"1.000000", {"number 1.000000"}},
      {"Moyenne 100.0 sur 20.5", {"number 100.0", "number 20.5"}},
      {"Taux : 12.5%", {"number 12.5"}},
      {"1,00", {}},
      {"Serveur 127.0.0.1", {}},
      {"Version v1.2", {}},
      {"Une version de LUM ant\xC3\xA9rieure \xC3\xA0 8.0 suffit. Moyenne 8.0", {"number 8.0"}},
      {"ant\xC3\xA9rieure \xC3\xA0 8.0 vous pouvez utiliser la version d'\xC3\xA9valuation.", {}},
      {"Korvale 10h00", {}},
      {"Ecole Kormoran", {}},
      {"EcnCourt", {}},
      {"fichier 2026.kor", {}},
  };
  for (const Cas& c : cas) {
    const std::vector<std::string> fautes = FautesTexteMontre(c.texte);
    // Equal sizes are needed before the loop, which reads both lists with the same index.
    ASSERT_EQ(fautes.size(), c.fautes.size()) << c.texte << ":\n" << Ensemble(fautes);
    for (size_t i = 0; i < fautes.size(); ++i) EXPECT_NE(fautes[i].find(c.fautes[i]), std::string::npos) << c.texte << ": " << fautes[i];
  }
}

// A sheet of another form docked in a window's panel is checked with that window; while a parent
// hides it, it is not shown (its own visible flag is not enough) and says nothing.
TEST(AjustementFiches, ASheetDockedInAHiddenPanelIsCheckedOnceShown) {
  TSessionHeadless s;
  std::unique_ptr<TForm> hote(new TForm(nullptr)), feuille(new TForm(nullptr));
  ConstruireFiche(*hote, {{"FicheHote", "TForm", "", Bornes(0, 0, 400, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                          {"PanelOptions", "TPanel", "", Aligner(alRight, 150)}});
  ConstruireFiche(*feuille, {{"FicheFeuille", "TForm", "", Bornes(0, 0, 150, 300)},
                             {"PanelFeuille", "TPanel", "", Aligner(alClient)},
                             {"Case", "TCheckBox", "PanelFeuille", Bornes(8, 8, 60, 20), {"", "Coefficient de la classe"}}});
  auto& options = ControleFiche<TPanel>(*hote, "PanelOptions");
  auto& panneau = ControleFiche<TPanel>(*feuille, "PanelFeuille");
  // The panel moves into the host's window but still belongs to the sheet's form: from here its
  // parent and its owner are in two different forms.
  panneau.SetParent(&options);
  options.SetVisible(false);
  hote->Show();
  s.processMessages();
  const auto& coche = ControleFiche<TCheckBox>(*feuille, "Case");
  EXPECT_TRUE(coche.Visible());
  // The box's own flag is still true; what hides it is PanelOptions, two levels up.
  EXPECT_FALSE(ControleMontre(coche));
  EXPECT_TRUE(ControlerAjustementFiche(*hote).empty()) << Ensemble(ControlerAjustementFiche(*hote));
  options.SetVisible(true);
  s.processMessages();
  EXPECT_TRUE(ControleMontre(coche));
  const std::vector<std::string> fautes = ControlerAjustementFiche(*hote);
  ASSERT_EQ(fautes.size(), 1u) << Ensemble(fautes);
  // The box stands directly in PanelFeuille, yet the fault names PanelOptions, the host's panel,
  // which tells where in the checked window to look.
  EXPECT_NE(fautes[0].find("Case (TCheckBox) in PanelOptions (TPanel): \"Coefficient de la classe\" cut"), std::string::npos)
      << fautes[0];
  // The panel goes back to its own form before the two forms are destroyed, so that neither goes
  // away while a control of one still stands in the other.
  panneau.SetParent(feuille.get());
}

// A description the program builds that no unit registers is named (no test would build it) and
// checked on a plain form; a registered one is not named.
TEST(AjustementFiches, AnUnregisteredDescriptionIsNamedAndChecked) {
  TSessionHeadless s;
  // Static, because the registration is not undone at the end of the test and these objects have
  // to live as long as it does.
  static const TDescriptionFiche inscrite = {{"FicheInscriteEssai", "TForm", "", Bornes(0, 0, 200, 100)},
                                             {"Libelle", "TLabel", "", Bornes(8, 8, 150, 16), {"", "Nom"}}};
  static const TGestionnairesFiche aucun;
  EnregistrerDescriptionFiche("FicheInscriteEssai", inscrite, aucun);
  for (const TDescriptionFiche& d : std::vector<TDescriptionFiche>{
           inscrite,
           {{"FicheNonInscriteEssai", "TForm", "", Bornes(0, 0, 200, 100), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
            {"Libelle", "TLabel", "", Bornes(8, 8, 30, 16), {"", "Vacances de la Toussaint"}, {}, clNone, 0,
             {{"AutoSize", "False"}}}}}) {
    std::unique_ptr<TForm> f(new TForm(nullptr));
    ConstruireFiche(*f, d);
  }
  // The forms built in the loop and the vector of descriptions are both gone by now, so the result
  // can't rest on either; having been built once is enough for a description to be looked at.
  const auto bilan = ControlerDescriptionsNonEnregistrees();
  EXPECT_EQ(bilan.count("FicheInscriteEssai"), 0u);
  ASSERT_EQ(bilan.count("FicheNonInscriteEssai"), 1u);
  const std::vector<std::string>& fautes = bilan.at("FicheNonInscriteEssai");
  // One line for the missing registration and one for the label, whose text does not fit in 30
  // pixels: the form is named and also checked.
  ASSERT_EQ(fautes.size(), 2u) << Ensemble(fautes);
  EXPECT_NE(fautes[0].find("no unit registers"), std::string::npos) << fautes[0];
  EXPECT_NE(fautes[1].find("\"Vacances de la Toussaint\" cut"), std::string::npos) << fautes[1];
}

// A list's columns past its right edge are reached by its horizontal bar, whatever its style; a
// column no scrolling reaches (fixed columns wider than the list) is a fault.
TEST(AjustementFiches, AColumnTheListCannotShow) {
  TSessionHeadless s;
  struct Cas {
    const char* barres;
    int32_t fixes;
    std::vector<const char*> attendu;
  };
  // The four columns take 200 + 200 + 100 + 40 = 540 pixels in a list of 300. With none fixed,
  // scrolling can reach them and no fault is expected, even with ssNone. With three fixed, Nom
  // takes 200 pixels, Etab has about 100 of its 200 left and Zone would start near 400, past the
  // edge. Those two are the faults; Note, which is not fixed, adds none.
  for (const Cas& c : std::vector<Cas>{{"ssVertical", 0, {}},
                                       {"ssNone", 0, {}},
                                       {"ssNone", 3, {"column Etab shows", "column Zone has no cell rectangle"}}}) {
    std::unique_ptr<TForm> f(new TForm(nullptr));
    ConstruireFiche(*f, {{"FicheColonnes", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                         {"Liste", "TLumStringList", "", Bornes(0, 0, 300, 120), {}, {}, clNone, 0,
                          {{"DefaultRowHeight", "18"}, {"ScrollBars", c.barres}}}});
    auto& l = ControleFiche<TLumStringList>(*f, "Liste");
    for (const auto& [nom, largeur] :
         std::vector<std::pair<const char*, int32_t>>{{"Nom", 200}, {"Etab", 200}, {"Zone", 100}, {"Note", 40}})
      l.AjouterColonne(nom, largeur, {}, {}, {}, {}, nom);
    l.SetRowCount(3);
    l.SetFixedCols(c.fixes);
    f->Show();
    s.processMessages();
    const std::string cas = std::string(c.barres) + "/" + std::to_string(c.fixes);
    const std::vector<std::string> fautes = ControlerAjustementFiche(*f);
    ASSERT_EQ(fautes.size(), c.attendu.size()) << cas << ":\n" << Ensemble(fautes);
    for (const char* a : c.attendu) EXPECT_NE(Ensemble(fautes).find(a), std::string::npos) << cas << ":\n" << Ensemble(fautes);
  }
}

// A list's column title and a cell are checked as any text; an ellipsis the cell's painter asked
// for is whole as drawn, and the rows a scrolling list cuts at its bottom are shown by scrolling.
TEST(AjustementFiches, ListTitlesAndCells) {
  TSessionHeadless s;
  const TDescriptionFiche d = {
      {"FicheListe", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"Liste", "TLumStringList", "", Bornes(10, 10, 200, 60), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
  };
  // Makes a painter for one text. The text is captured by value because the list calls the painter
  // long after this lambda has returned, and the rectangle is copied so that drawing can't change
  // the caller's.
  auto peintre = [](uint32_t drapeaux, std::string texte) {
    return [drapeaux, texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TRect cellule = r;
      l->Canvas().DrawText(texte, cellule, drapeaux | DT_SINGLELINE | DT_VCENTER);
    };
  };
  struct Cas {
    const char* nom;
    uint32_t drapeaux;
    const char* cellule;
    int32_t lignes;
    const char* attendu;
  };
  // The title Coefficient never fits its 45-pixel column, so it is expected in all three cases.
  // Sciences physiques is drawn in two rows but counts as one fault. With DT_END_ELLIPSIS the same
  // text gives none. Twelve rows of 18 pixels need 216 in a list 60 high, and those under the
  // bottom add nothing.
  for (const Cas& c : std::vector<Cas>{{"a cell cut", 0, "Sciences physiques", 2, "Sciences physiques"},
                                       {"an ellipsis asked for", DT_END_ELLIPSIS, "Sciences physiques", 2, nullptr},
                                       {"rows under the bottom", 0, "Math", 12, nullptr}}) {
    std::unique_ptr<TForm> f(new TForm(nullptr));
    ConstruireFiche(*f, d);
    auto& l = ControleFiche<TLumStringList>(*f, "Liste");
    l.AjouterColonne("A", 40, peintre(0, "Code"), nullptr, peintre(c.drapeaux, c.cellule), nullptr, "A");
    l.AjouterColonne("B", 45, peintre(0, "Coefficient"), nullptr, peintre(0, "1"), nullptr, "B");
    // The added row is the title row, painted by the first painter of a column; the other one
    // paints the cells.
    l.SetRowCount(1 + c.lignes);
    const std::vector<std::string> fautes = ControlerAjustementFiche(*f);
    std::vector<std::string> attendues{"\"Coefficient\" cut"};
    if (c.attendu) attendues.push_back(std::string("\"") + c.attendu + "\" cut");
    EXPECT_EQ(fautes.size(), attendues.size()) << c.nom << ":\n" << Ensemble(fautes);
    for (const std::string& a : attendues)
      EXPECT_NE(Ensemble(fautes).find(a), std::string::npos) << c.nom << ":\n" << Ensemble(fautes);
  }
}

// A title painted over two cells, each cell drawing it clipped to itself as the lists' merged
// titles do, shows whole; too long for both cells, it is cut.
TEST(AjustementFiches, ATitlePaintedOverSeveralCells) {
  TSessionHeadless s;
  const TDescriptionFiche d = {
      {"FicheListe", "TForm", "", Bornes(0, 0, 300, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"Liste", "TLumStringList", "", Bornes(10, 10, 200, 60), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
  };
  struct Cas {
    const char* nom;
    const char* titre;
    bool coupe;
  };
  for (const Cas& c : std::vector<Cas>{{"fits the two cells", "Ancien cours", false},
                                       {"longer than the two cells", "Description des anciens cours", true}}) {
    std::unique_ptr<TForm> f(new TForm(nullptr));
    ConstruireFiche(*f, d);
    auto& l = ControleFiche<TLumStringList>(*f, "Liste");
    const std::string titre = c.titre;
    auto peintre = [titre](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
      // The span is columns 0 to 1 of row 0, about 40 + 45 = 85 pixels. Both cells draw the whole
      // title centred in that span and clipped to themselves, so the pieces meet. Taken alone,
      // each piece would look cut: the check has to judge them together.
      const TRect etendue = EtendueCellules(*liste, col, row, r, 0, 1, 0, 0);
      PeindreSurEtendue(liste->Canvas(), r, etendue, [&](const TRect& e) {
        TRect cellule = e;
        liste->Canvas().DrawText(titre, cellule, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      }, true);
    };
    l.AjouterColonne("A", 40, peintre, nullptr, nullptr, nullptr, "A");
    l.AjouterColonne("B", 45, peintre, nullptr, nullptr, nullptr, "B");
    const std::vector<std::string> fautes = ControlerAjustementFiche(*f);
    EXPECT_EQ(!fautes.empty(), c.coupe) << c.nom << ":\n" << Ensemble(fautes);
    // The number of faults is left open, but none may be about something other than the title.
    for (const std::string& faute : fautes) EXPECT_NE(faute.find("\"" + titre + "\" cut"), std::string::npos) << faute;
  }
}

// Columns past a list's right edge behind its horizontal scroll bar are shown by scrolling; the
// bar is a fault where the window leaves the list the room for all its columns beside it.
TEST(AjustementFiches, ColumnsPastAListsEdgeAndANeedlessScrollBar) {
  TSessionHeadless s;
  auto peintre = [](std::string texte) {
    return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TRect cellule = r;
      l->Canvas().DrawText(texte, cellule, DT_SINGLELINE | DT_VCENTER);
    };
  };
  struct Cas {
    const char* nom;
    int32_t largeurListe;        // the list's width in a 400-pixel form (its columns take 330)
    bool voisin;                 // a button stands 10 pixels right of the list
    const char* attendu;         // what the one fault says; none: no fault
  };
  // The columns take 3 * 110 = 330 pixels. A list of 300 needs its bar when the button starts at
  // 310, since 10 more pixels are not enough. Without the button the form leaves 100 pixels beside
  // the list, more than the 30 it lacks, so the bar is a fault. At 400 the columns fit and there
  // is no bar.
  for (const Cas& c : std::vector<Cas>{{"a neighbour leaves no room", 300, true, nullptr},
                                       {"room left beside the list", 300, false, "Liste (TLumStringList)"},
                                       {"the list as wide as its columns", 400, false, nullptr}}) {
    TDescriptionFiche d = {
        {"FicheListe", "TForm", "", Bornes(0, 0, 400, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
        {"Liste", "TLumStringList", "", Bornes(0, 0, c.largeurListe, 120), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
    };
    // For a list of 300 the button runs from 310 to 400, the form's right edge.
    if (c.voisin) d.push_back({"Bouton", "TButton", "", Bornes(c.largeurListe + 10, 0, 400 - c.largeurListe - 10, 25), {"", "OK"}});
    std::unique_ptr<TForm> f(new TForm(nullptr));
    ConstruireFiche(*f, d);
    auto& l = ControleFiche<TLumStringList>(*f, "Liste");
    for (const char* nom : {"Nom", "Classe", "Moyenne"})
      l.AjouterColonne(nom, 110, peintre(nom), nullptr, peintre("12,50"), nullptr, nom);
    l.SetRowCount(3);
    const std::vector<std::string> fautes = ControlerAjustementFiche(*f);
    if (!c.attendu) {
      EXPECT_TRUE(fautes.empty()) << c.nom << ":\n" << Ensemble(fautes);
      continue;
    }
    ASSERT_EQ(fautes.size(), 1u) << c.nom << ":\n" << Ensemble(fautes);
    EXPECT_NE(fautes[0].find(c.attendu), std::string::npos) << c.nom << ": " << fautes[0];
    EXPECT_NE(fautes[0].find("horizontal scroll bar"), std::string::npos) << c.nom << ": " << fautes[0];
  }
}

}  // namespace
// A title the right edge of a list cuts is shown by its horizontal scroll bar, the vertical bar
// shown or not; one its own column cuts is still a fault. (The form leaves the list no room
// beside it: its bar is needed.)
TEST(AjustementFiches, AColumnPastTheRightEdgeOfAScrollingList) {
  // The columns take 40 + 45 + 150 = 235 pixels in a list of 200, so the horizontal bar is there
  // in both turns. Two rows of 18 pixels fit in the height of 80 and twelve do not, which adds the
  // vertical bar in the second turn only.
  for (int32_t lignes : {2, 12}) {
    SCOPED_TRACE(lignes);
    // Declared inside the loop and ahead of the form, so each turn has its own session and the
    // form is destroyed first.
    TSessionHeadless s;
    const TDescriptionFiche d = {
        {"FicheListe", "TForm", "", Bornes(0, 0, 210, 200), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
        {"Liste", "TLumStringList", "", Bornes(10, 10, 200, 80), {}, {}, clNone, 0, {{"DefaultRowHeight", "18"}}},
    };
    auto peintre = [](std::string texte) {
      return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
        TRect cellule = r;
        l->Canvas().DrawText(texte, cellule, DT_SINGLELINE | DT_VCENTER);
      };
    };
    std::unique_ptr<TForm> f(new TForm(nullptr));
    ConstruireFiche(*f, d);
    auto& l = ControleFiche<TLumStringList>(*f, "Liste");
    l.SetScrollBars(TScrollStyle::ssBoth);
    l.AjouterColonne("A", 40, peintre("Code"), nullptr, peintre("1"), nullptr, "A");
    l.AjouterColonne("B", 45, peintre("Coefficient"), nullptr, peintre("2"), nullptr, "B");
    l.AjouterColonne("C", 150, peintre("Appreciation generale de la classe"), nullptr, peintre("3"), nullptr, "C");
    l.SetRowCount(lignes);
    // Makes sure the turn really has the bars it is meant to test; otherwise the fault count below
    // would prove nothing about them.
    ASSERT_EQ(l.BarresVisibles(), lignes > 2 ? TScrollStyle::ssBoth : TScrollStyle::ssHorizontal);
    const std::vector<std::string> fautes = ControlerAjustementFiche(*f);
    ASSERT_EQ(fautes.size(), 1u) << Ensemble(fautes);
    // Column C starts at 85 and ends at 235, so the list's edge cuts its title, but scrolling
    // shows it. Coefficient is cut by its own column, which scrolling does not change.
    EXPECT_NE(fautes[0].find("\"Coefficient\" cut"), std::string::npos) << fautes[0];
  }
}

// A control the description stands in a list's title cell overlaps that list by design; another
// control over the list is still an overlap.
TEST(AjustementFiches, AControlInAListsTitleCellMayOverlapItsList) {
  TSessionHeadless s;
  std::unique_ptr<TForm> f(new TForm(nullptr));
  ConstruireFiche(*f, {{"FicheTitre", "TForm", "", Bornes(0, 0, 400, 300), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
                       {"Grille", "TLumSortedStringList", "", Empiler(3, 3), {}, {}, clNone, 0, {{"NombreTris", "1"}}},
                       {"Choix", "TPanel", "", SurTitreColonne("Grille", "B", 2, 1)},
                       {"Bouton", "TButton", "", Bornes(20, 60, 60, 25), {"", "OK"}}});
  // Columns and rows are set on the inner list, while the control the form knows as Grille is the
  // one around it.
  TLumStringList& l = *ControleFiche<TLumSortedStringList>(*f, "Grille").Liste();
  l.SetFixedRows(2);
  l.SetRowCount(4);
  l.AjouterColonne("A", 80, {}, {}, {}, {}, "A");
  l.AjouterColonne("B", 120, {}, {}, {}, {}, "B");
  ControleFiche<TPanel>(*f, "Choix").SetHeight(21);
  // Column B and the panel's height came after the form was built, so the controls are placed
  // again; the panel needs that column to stand over its title.
  ReplacerControles(*f);
  const std::vector<std::string> fautes = ControlerAjustementFiche(*f);
  // Choix and Bouton both lie over the list, and only the button may be reported. A count of two
  // would mean that the title cell is no longer excepted.
  ASSERT_EQ(fautes.size(), 1u) << Ensemble(fautes);
  EXPECT_NE(fautes[0].find("Grille (TLumSortedStringList) and Bouton (TButton): overlap"), std::string::npos) << fautes[0];
}

}  // namespace korvale
