/*
 * Builds the import assistant's form from a static description and a table of named handlers, then
 * keeps it in step with a `TFicheBasesGEP1` controller. The constructor creates the controls,
 * fills the captions, declares the columns and makes a first refresh. Handlers pass the user's
 * moves to the controller, and `Actualiser` then copies its state back into the controls. The cell
 * painters ask the controller for the rows while drawing, so the form keeps no copy of them. Two
 * things are held here: the listed sub-folders, with the folder they came from, and `miseAJour_`,
 * which silences the boxes during a refresh.
 */
#include "exchange/bases/windows/EcnBaseGEP1.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// Read when the description is first built. `DescriptionBasesGEP1` must therefore not be called
// from another file's static initialiser, where this constant might not exist yet.
const TLigneFiche::TPaires SansBiseauAssistant = {{"BevelOuter", "bvNone"}};

// To be applied once per text: é is the byte E9 in Windows-1252 and C3 A9 in UTF-8, and a second
// pass would take those two bytes for two characters.
std::string Utf8Assistant(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }

// The French texts of the assistant's keys (Windows-1252).
const std::map<std::string, const char*>& TextesAssistant() {
  // The literals are cut after `\xE9` where the next letter is a hexadecimal digit, because the
  // escape would swallow it: `\xE9c` reads as one number. Before an `s` or an `r` no cut is
  // needed. Keep this in mind when editing a text.
  static const std::map<std::string, const char*> textes = {
      {"EcnBaseGEP1ConstruireBase", "Construire une base \xE0 partir de GEP"},
      {"EcnBaseGEP1ConstruireBaseLum", "Construire une base \xE0 partir de LUM"},
      {"EcnBaseGEP1ConstruireUneBaseDepuisQV", "Construire une base \xE0 partir de Quorvantis"},
      {"EcnBaseGEP1ImporterDonneesGEP", "R\xE9" "cup\xE9rer des donn\xE9" "es depuis GEP"},
      {"EcnBaseGEP1ImporterDonneesLum", "R\xE9" "cup\xE9rer des donn\xE9" "es depuis LUM"},
      {"EcnBaseGEP1ImporterDonneesQV", "R\xE9" "cup\xE9rer des donn\xE9" "es depuis Quorvantis"},
      {"EcnBaseGEP1ImporterAbsence", "Importer les absences d'une autre base"},
      {"EcnBaseGEP1ImporterAbsenceARD", "Importer les absences et retards de COBA"},
      {"EcnBaseGEP1ImporterAbsenceAES", "Importer les absences d'AES"},
      {"EcnBaseGEP1ImporterAbsenceGEDEP", "Importer les absences de GEDEP"},
      {"EcnBaseGEP1Construire", "Construire"},
      {"EcnBaseGEP1Valider", "Valider"},
      {"EcnBaseGEP1Importer", "Importer"},
      {"EcnBaseGEP1ChoixDonnees", "Choisissez les donn\xE9" "es \xE0 r\xE9" "cup\xE9rer :"},
      {"EcnBaseGEP1ChoixDonneesLumDBase", "Choisissez les donn\xE9" "es \xE0 r\xE9" "cup\xE9rer de la base :"},
      {"EcnBaseGEP1FichiersManquants", "Des fichiers n\xE9" "cessaires manquent"},
      {"EcnBaseGEP1FichiersManquantsLumDBase", "Des fichiers de la base manquent"},
      {"EcnBaseGEP1BaseGEP", "Fichiers GEP du dossier choisi"},
      {"EcnBaseGEP1BaseLumDBase", "Base trouv\xE9" "e dans le dossier choisi"},
      {"EcnBaseGEP1BaseQVDBase", "Base Quorvantis trouv\xE9" "e dans le dossier choisi"},
      {"EcnBaseGEP1BaseARDDBase", "Fichier de mouvements du dossier choisi"},
      {"EcnBaseGEP1TrouverBase", "Dossier des fichiers GEP"},
      {"EcnBaseGEP1TrouveBaseLumDBase", "Dossier de la base"},
      {"EcnBaseGEP1TrouveBaseQVDBase", "Dossier de la base Quorvantis"},
      {"EcnBaseGEP1LocalisationFichier", "Dossier du fichier"},
      {"EcnBaseGEP1CertainsFichiersSontManquants", "Certains fichiers s\xE9lectionn\xE9s sont manquants"},
      {"EcnBaseGEP1CochezDonneesAImporter", "Cochez les donn\xE9" "es \xE0 importer"},
      {"EcnBaseGEP1AucuneDonneeSelectionnee", "Aucune donn\xE9" "e s\xE9lectionn\xE9" "e"},
      {"EcnBaseGEP1DonneeEssentielleManque", "Une donn\xE9" "e essentielle manque (KOR_CONSTANTE.DBF)"},
      {"EcnBaseGEP1RecuperationToutesDonnees", "R\xE9" "cup\xE9ration de toutes les donn\xE9" "es"},
      {"EcnBaseGEP1CBImportLumActualiseVS", "Importer les emplois du temps (ils remplacent ceux de la base)"},
      {"EcnBaseGEP1CBImportLumVS", "Importer les emplois du temps"},
      {"EcnBaseGEP1CBImportLum2007ActualiseVS", "Importer les emplois du temps \xE0 partir du"},
      {"EcnBaseGEP1ImportGroupesGEP", "Importer les groupes de GEP"},
      {"EcnBaseGEP1Donnees", "Donn\xE9" "es"},
      {"EcnBaseGEP1FichiersObligatoires", "Fichiers obligatoires"},
      {"EcnBaseGEP1FichiersComp", "Fichiers compl\xE9mentaires"},
      {"EcnBaseGEP1Fichier", "fichier(s)"},
      {"EcnBaseGEP1FichierManquant", "manquant"},
      {"EcnBaseGEP1FichierManquants", "manquants"},
  };
  return textes;
}

// The lookup comes first and the conversion second, so that whatever follows the key is converted
// together with the translated text.
std::string TexteFr(const std::string& cle) { return Utf8Assistant(TexteAssistantImport(cle)); }

// The rows of the boxes of one panel: a swatch and its box, in two columns of three.
void AjouterCasesAssistant(TDescriptionFiche& d, const char* panneau, const std::vector<TCaseOptionAssistant>& cases,
                  const char* gestionnaire) {
  // Boxes fill a column downwards before starting the next. Box 4 gives column 1 and row 1, so x =
  // 8 + 330 = 338 and y = 5 + 21 = 26. The third row ends at 5 + 42 + 17 = 64, inside the panels'
  // height of 70; a fourth row would not fit.
  for (size_t i = 0; i < cases.size(); ++i) {
    const int32_t x = 8 + int32_t(i / 3) * 330, y = 5 + int32_t(i % 3) * 21;
    // `Actualiser` rebuilds this name, `LabelColor` plus the box's name, to show or hide the
    // swatch with its box. Change the prefix in both places.
    d.push_back({std::string("LabelColor") + cases[i].Nom, "TLabel", panneau, Bornes(x, y + 1, 24, 15), {"", "    "}, {},
                 static_cast<TColor>(cases[i].Couleur), 0, {{"Transparent", "False"}}});
    // The bit number travels with the control: the click handlers read it back from `Tag`, which
    // lets one handler serve a whole panel.
    d.push_back({cases[i].Nom, "TCheckBox", panneau, Bornes(x + 30, y, 290, 17), {"", Utf8Assistant(cases[i].Libelle)}, {},
                 clNone, cases[i].Bit, {}, {{"OnClick", gestionnaire}}});
  }
}

const TDescriptionFiche& DescriptionBasesGEP1() {
  // Built once, on the first call, then shared by the form's constructor and the registration. The
  // lambda is there because the option boxes come from tables and have to be appended in a loop
  // after the fixed part.
  static const TDescriptionFiche d = [] {
    TDescriptionFiche d = {
        {"FicheBasesGEP1", "TForm", "", Bornes(0, 0, 980, 600), {"", "Assistant d'import"}, {}, clNone, 0, {},
         {{"OnShow", "FormShow"}}},
        {"PanelBoutons", "TLumPanel", "", Aligner(alBottom, 82), {}, {}, clNone, 0, SansBiseauAssistant},
        {"LabelBaseGep", "TLabel", "PanelBoutons", Bornes(8, 4, 420, 16), {}, {10, fsBold}},
        {"LabelBaseTrouvee", "TLabel", "PanelBoutons", Bornes(8, 22, 520, 18), {}, {10, fsBold}},
        {"LabelBasePartielle", "TLabel", "PanelBoutons", Bornes(8, 41, 520, 18), {}, {10, fsBold}},
        {"CBImportGroupesGEP", "TCheckBox", "PanelBoutons", Bornes(8, 61, 300, 17), {}, {}, clNone, 0,
         {{"Visible", "False"}}, {{"OnClick", "CBImportGroupesGEPClick"}}},
        {"BoutonCharger", "TButton", "PanelBoutons", BoutonBarre(), {"", "Valider"}, {}, clNone, 0, {},
         {{"OnClick", "BoutonChargerClick"}}},
        {"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
         {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnAnnulerClick"}}},
        {"PanelGauche", "TLumPanel", "", Aligner(alLeft, 230), {}, {}, clNone, 0, SansBiseauAssistant},
        {"PanelTrouverBase", "TLabel", "PanelGauche", Aligner(alTop, 34), {}, {9, fsBold}, clNone, 0,
         {{"WordWrap", "True"}}},
        {"PanelDossier", "TLumPanel", "PanelGauche", Aligner(alTop, 29), {}, {}, clNone, 0, SansBiseauAssistant},
        {"SbParent", "TButton", "PanelDossier", Bornes(4, 3, 150, 23), {"", "Dossier parent"}, {}, clNone, 0, {},
         {{"OnClick", "SbParentClick"}}},
        {"ShellTreeView1", "TLumStringList", "PanelGauche", Aligner(alClient), {}, {}, clNone, 0,
         {{"FixedCols", "0"}, {"FixedRows", "0"}, {"RowCount", "0"}, {"DefaultRowHeight", "18"},
          {"ScrollBars", "ssVertical"}},
         {{"OnListDblClick", "ShellTreeView1DblClick"}}},
        {"PanelPrincipal", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, SansBiseauAssistant},
        {"LabelTitre", "TLabel", "PanelPrincipal", Aligner(alTop, 22), {}, {10, fsBold}},
        {"LabelChoixDonnees", "TLabel", "PanelPrincipal", Aligner(alTop, 20), {}, {}},
        // Both option panels are laid out; the controller says which one shows.
        {"PanelFondCBGEP", "TLumPanel", "PanelPrincipal", Aligner(alTop, 70), {}, {}, clNone, 0, SansBiseauAssistant},
        {"PanelFondCBLum", "TLumPanel", "PanelPrincipal", Aligner(alTop, 70), {}, {}, clNone, 0, SansBiseauAssistant},
        {"LabelDateImportQV", "TLabel", "PanelPrincipal", Aligner(alTop, 18), {}, {}, clNone, 0, {{"Visible", "False"}}},
        {"ListFichiers", "TLumStringList", "PanelPrincipal", Aligner(alClient), {}, {}, clNone, 0,
         {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "1"}, {"DefaultRowHeight", "20"},
          {"ScrollBars", "ssBoth"}},
         {{"OnMouseDown", "ListFichiersMouseDown"}}},
    };
    // Appended once the two panels named here are already in the list, so parents stand before
    // their children. Each table gets its own handler because the two sets of bits live in
    // separate masks.
    AjouterCasesAssistant(d, "PanelFondCBGEP", CasesOptionsGEP(), "CBChoixTypeImportGEPClick");
    AjouterCasesAssistant(d, "PanelFondCBLum", CasesOptionsLum(), "CBChoixTypeImport");
    return d;
  }();
  return d;
}

// The left-hand names must match the event entries of the description letter for letter. They are
// plain strings, so the compiler catches a renamed method but not a misspelt name.
const TGestionnairesFiche GestionnairesBasesGEP1 = {
    {"FormShow", &TFormBasesGEP1::FormShow},
    {"SbParentClick", &TFormBasesGEP1::SbParentClick},
    {"ShellTreeView1DblClick", &TFormBasesGEP1::ShellTreeView1DblClick},
    {"CBChoixTypeImportGEPClick", &TFormBasesGEP1::CBChoixTypeImportGEPClick},
    {"CBChoixTypeImport", &TFormBasesGEP1::CBChoixTypeImport},
    {"CBImportGroupesGEPClick", &TFormBasesGEP1::CBImportGroupesGEPClick},
    {"BoutonChargerClick", &TFormBasesGEP1::BoutonChargerClick},
    {"BtnAnnulerClick", &TFormBasesGEP1::BtnAnnulerClick},
    {"ListFichiersMouseDown", &TFormBasesGEP1::ListFichiersMouseDown},
};

constexpr TColor kGrisAssistant = static_cast<TColor>(0x808080);

// The files of one cell: one per line when the row is expanded or has one, else their counts.
void DessinerFichiersAssistant(TCanvas& c, const TRect& r, const TLigneAssistant& l,
                      const std::vector<TFichierLigneAssistant>& fichiers) {
  // This also protects the division further down: an expanded row whose cell has no file would
  // otherwise divide its height by zero.
  if (fichiers.empty()) return;
  TRect zone = r;
  // A single file is drawn in full whatever the state of the row, so it gets no mark and keeps the
  // whole width of the cell.
  if (fichiers.size() > 1) {
    // The expand or collapse mark.
    c.Font.Color = clBlack;
    c.Font.Style = fsBold;
    // The mark is held to the top 20 pixels, so it stays beside the first file when the row grows
    // taller.
    DessinerTexteCelluleTransparent(c, {r.Left, r.Top, r.Left + 16, r.Top + 20}, 3, 2, l.Deplie ? "-" : "+",
                                    DT_SINGLELINE | DT_LEFT);
    zone.Left += 16;
  }
  if (l.Deplie || fichiers.size() == 1) {
    // The cell's height is shared equally among its own files. In a row 60 high, three files get
    // 20 each, at offsets 0, 20 and 40, while a neighbouring cell with two files gets 30 each. A
    // remainder of the integer division stays blank at the bottom.
    const int32_t hauteur = (r.Bottom - r.Top) / int32_t(fichiers.size());
    for (size_t i = 0; i < fichiers.size(); ++i) {
      const TFichierLigneAssistant& f = fichiers[i];
      TRect ligne = zone;
      ligne.Top = r.Top + hauteur * int32_t(i);
      ligne.Bottom = ligne.Top + hauteur;
      // Not being selected wins over being missing: a missing file turns red only in a selected
      // row, and is grey otherwise.
      c.Font.Color = !l.Selectionne ? kGrisAssistant : f.Existe ? clBlack : clRed;
      c.Font.Style = fsBold;
      // The blank belongs to the measured text, so it makes the gap between the bold name and the
      // description after it.
      const std::string nom = Utf8Assistant(f.Nom) + " ";
      DessinerTexteCelluleTransparent(c, ligne, 3, 2, nom, DT_SINGLELINE | DT_LEFT);
      TRect suite = ligne;
      suite.Left += 3 + c.TextWidth(nom);  // measured in bold, as drawn
      c.Font.Style = 0;
      DessinerTexteCelluleTransparent(c, suite, 0, 2, Utf8Assistant(f.Libelle), DT_SINGLELINE | DT_LEFT);
    }
    return;
  }
  // Collapsed cell: five files of which two are missing give the total, then "2 manquants". When
  // none is missing, the second text is left out.
  size_t manquants = 0;
  for (const TFichierLigneAssistant& f : fichiers) manquants += f.Existe ? 0 : 1;
  c.Font.Style = 0;
  c.Font.Color = l.Selectionne ? clBlack : kGrisAssistant;
  DessinerTexteCelluleTransparent(c, zone, 3, 2, std::to_string(fichiers.size()) + " " + TexteFr("EcnBaseGEP1Fichier"),
                                  DT_SINGLELINE | DT_LEFT);
  if (manquants > 0) {
    TRect suite = zone;
    // Measured in the plain style set just above, with the same text as drawn. The total starts 3
    // pixels into the zone, so the missing count begins 57 pixels after its end.
    suite.Left += 60 + c.TextWidth(std::to_string(fichiers.size()) + " " + TexteFr("EcnBaseGEP1Fichier"));
    c.Font.Color = l.Selectionne ? clRed : kGrisAssistant;
    DessinerTexteCelluleTransparent(
        c, suite, 0, 2,
        " " + std::to_string(manquants) + " " + TexteFr(manquants == 1 ? "EcnBaseGEP1FichierManquant" : "EcnBaseGEP1FichierManquants"),
        DT_SINGLELINE | DT_LEFT);
  }
}

}  // namespace

// The plain style is put back at the end because the same canvas goes on to draw other cells.
// Colour and size are left as set, so a painter that needs others must set them itself.
void DessinerTitreListeImport(TLumStringList* liste, TRect& r, const std::string& titre, int32_t taille) {
  TCanvas& canvas = liste->Canvas();
  canvas.Font.Style = fsBold;
  if (taille > 0) canvas.Font.SetSize(taille);
  canvas.Font.Color = clBlack;
  DessinerTexteCellule(canvas, r, 3, 2, titre, DT_SINGLELINE | DT_LEFT);
  canvas.Font.Style = 0;
}

// The tick is 10 pixels wide, and three passes, each one pixel lower, thicken it. In a cell from 0
// to 20 both ways, x is 5 and y is 10, so the first pass runs from (5, 9) down to (8, 12) and up
// to (15, 5).
void DessinerCocheAssistant(TCanvas& c, const TRect& r) {
  const int32_t x = (r.Left + r.Right) / 2 - 5, y = (r.Top + r.Bottom) / 2;
  c.Pen.Color = static_cast<TColor>(0x00A000);
  for (int32_t e = 0; e < 3; ++e) {
    c.MoveTo(x, y - 1 + e);
    c.LineTo(x + 3, y + 2 + e);
    c.LineTo(x + 10, y - 5 + e);
  }
}

std::string TexteAssistantImport(const std::string& cle) {
  const auto& textes = TextesAssistant();
  // Splits at the first blank. Without one, `find` gives `npos` and `substr(0, npos)` takes the
  // whole text as the key. With "EcnBaseGEP1Valider 12", the key is looked up alone and " 12" is
  // added back, blank included.
  const size_t blanc = cle.find(' ');
  const std::string tete = cle.substr(0, blanc);
  const auto i = textes.find(tete);
  // The comparison is exact, so a plain caption or an empty text comes back unchanged.
  // `Actualiser` can therefore pass the controller's texts without testing them first.
  if (i == textes.end()) return cle;
  // The French text of the table goes along as the default for the translation.
  const std::string texte = TraduireCleOuDefaut(tete, i->second);
  return blanc == std::string::npos ? texte : texte + cle.substr(blanc);
}

// Keeps a reference to the controller, which must outlive the form. `ConstruireFiche` has to run
// first, since the lines after it look the controls up by name.
TFormBasesGEP1::TFormBasesGEP1(TComponent* AOwner, TFicheBasesGEP1& fiche) : TForm(AOwner), Fiche(fiche) {
  ConstruireFiche(*this, DescriptionBasesGEP1(), GestionnairesBasesGEP1);
  ListFichiers = &ControleFiche<TLumStringList>(*this, "ListFichiers");
  ShellTreeView1 = &ControleFiche<TLumStringList>(*this, "ShellTreeView1");
  SetCaption(TexteFr(Fiche.Titre()));
  ControleFiche<TButton>(*this, "BoutonCharger").SetCaption(TexteFr(Fiche.LibelleBouton()));
  ControleFiche<TLabel>(*this, "LabelBaseGep").SetCaption(TexteFr(Fiche.LabelBaseGep()));
  ControleFiche<TLabel>(*this, "PanelTrouverBase").SetCaption(TexteFr(Fiche.PanelTrouverBase()));
  ControleFiche<TLabel>(*this, "LabelChoixDonnees").SetCaption(TexteFr(Fiche.LabelChoixDonnees()));
  ControleFiche<TCheckBox>(*this, "CBImportGroupesGEP").SetCaption(TexteFr("EcnBaseGEP1ImportGroupesGEP"));
  ControleFiche<TLabel>(*this, "LabelBaseTrouvee").ChangeFont([](TFont& f) { f.Color = static_cast<TColor>(0x008000); });
  ControleFiche<TLabel>(*this, "LabelBasePartielle").ChangeFont([](TFont& f) { f.Color = clRed; });
  ShellTreeView1->SupprimerColonnes();
  // Shows the last part of the path in brackets, while `dossiers_` keeps the full path for opening
  // the folder.
  ShellTreeView1->AjouterColonne(
      "Dossier", 222, nullptr, nullptr,
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        // A row above the data gives a negative number, which becomes a huge `size_t` and fails
        // the bound test, so one comparison covers both ends.
        const size_t i = static_cast<size_t>(row - liste->FixedRows());
        if (i < dossiers_.size())
          DessinerTexteCellule(liste->Canvas(), r, 3, 1, "[" + Utf8Assistant(fs::path(dossiers_[i]).filename().string()) + "]",
                               DT_SINGLELINE | DT_LEFT);
      },
      nullptr, "");
  DeclarerColonnes();
  // `dossierListe_` is still empty here, so this first refresh lists the sub-folders as soon as
  // the controller has a folder.
  Actualiser();
}

// Declares the four columns of the file list, with a title painter and a cell painter for each.
// The lambdas stay in the list after this method returns, so they capture `this` and the column
// number by value, not the local variables.
void TFormBasesGEP1::DeclarerColonnes() {
  TLumStringList& l = *ListFichiers;
  l.SupprimerColonnes();
  // The kind is read once, when the form is built, and fixes the widths: 630 pixels in total for
  // the GEP kinds and 627 for the others. A change of kind would need the columns declared again.
  const bool gep = EstGenreGEP(Fiche.Genre());
  const int32_t largeurs[4] = {gep ? 20 : 22, gep ? 130 : 175, 240, gep ? 240 : 190};
  const char* titres[4] = {"", "EcnBaseGEP1Donnees", "EcnBaseGEP1FichiersObligatoires", "EcnBaseGEP1FichiersComp"};
  for (int32_t c = 0; c < 4; ++c) {
    l.AjouterColonne(
        std::to_string(c + 1), largeurs[c],
        [c](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          TCanvas& canvas = liste->Canvas();
          canvas.Font.Style = fsBold;
          canvas.Font.Color = clBlack;
          DessinerTexteCellule(canvas, r, 3, 2, c == 0 ? "" : TexteFr(c == 1   ? "EcnBaseGEP1Donnees"
                                                                      : c == 2 ? "EcnBaseGEP1FichiersObligatoires"
                                                                               : "EcnBaseGEP1FichiersComp"),
                               DT_SINGLELINE | DT_LEFT);
          canvas.Font.Style = 0;
        },
        nullptr,
        [this, c](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          // The rows are asked for again at each cell drawn instead of being captured, so an
          // expanded or deselected row shows at the next repaint.
          const std::vector<TLigneAssistant> lignes = Fiche.Lignes();
          const size_t i = static_cast<size_t>(row - liste->FixedRows());
          // The list can be repainted between a change in the controller and the new row count; a
          // row that no longer exists is then skipped.
          if (i >= lignes.size()) return;
          const TLigneAssistant& l = lignes[i];
          TCanvas& canvas = liste->Canvas();
          // The background is filled before anything else because the tick and the texts are drawn
          // over it without one of their own.
          canvas.Brush.Color = c == 0 ? static_cast<TColor>(l.Couleur) : clWhite;
          canvas.FillRect(r);
          if (c == 0 && l.Selectionne) DessinerCocheAssistant(canvas, r);
          if (c == 1) {
            canvas.Font.Style = 0;
            canvas.Font.Color = l.Manquant && l.Selectionne ? clRed : l.Selectionne ? clBlack : kGrisAssistant;
            DessinerTexteCelluleTransparent(canvas, r, 3, 2, Utf8Assistant(l.Nom), DT_SINGLELINE | DT_LEFT);
          }
          if (c >= 2) DessinerFichiersAssistant(canvas, r, l, c == 2 ? l.Obligatoires : l.Complementaires);
          // Each option's rows framed together in its colour.
          if (l.Couleur != kCouleurSansOption && Fiche.Genre() != 7) {
            // Drawn last, so that the fill and the texts do not cover it. Each cell draws its part
            // of one rectangle: the first column the left edge, the last column the right edge,
            // and all four the top or bottom edge on the rows flagged for it. Rows without an
            // option, and kind 7, get no frame.
            canvas.Brush.Color = static_cast<TColor>(l.Couleur);
            if (c == 0) canvas.FillRect({r.Left, r.Top, r.Left + 3, r.Bottom});
            if (c == 3) canvas.FillRect({r.Right - 3, r.Top, r.Right, r.Bottom});
            if (l.CadreHaut) canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 3});
            if (l.CadreBas) canvas.FillRect({r.Left, r.Bottom - 3, r.Right, r.Bottom});
          }
        },
        nullptr, titres[c]);
  }
}

// Refills the sub-folder list from the controller's current folder. An empty folder name gives an
// empty list.
void TFormBasesGEP1::Lister() {
  dossiers_.clear();
  // Noted before the scan, so a folder that cannot be read is not tried again at each refresh.
  dossierListe_ = Fiche.Dossier();
  // With an error code, a folder that cannot be opened yields an iterator already at its end,
  // hence an empty list instead of an exception.
  std::error_code ec;
  if (!dossierListe_.empty())
    for (const fs::directory_entry& e : fs::directory_iterator(dossierListe_, ec))
      if (e.is_directory(ec)) dossiers_.push_back(e.path().string());
  // Directory iteration has no guaranteed order. The comparison is made on bytes, so "Zone" comes
  // before "annee". The painter and the double-click both index this sorted vector.
  std::sort(dossiers_.begin(), dossiers_.end());
  ShellTreeView1->SetRowCount(static_cast<int32_t>(dossiers_.size()));
  ShellTreeView1->Invalidate();
}

// Copies the controller's state into the controls. Call it after a change to the controller: the
// painters read fresh rows, but captions, ticks, row count and heights change only here.
void TFormBasesGEP1::Actualiser() {
  // The disk is read when the folder differs from the one listed, so ticking a box or expanding a
  // row costs no scan.
  if (Fiche.Dossier() != dossierListe_) Lister();
  // A click event raised by `SetChecked` would otherwise send a half-refreshed state back to the
  // controller and enter this method again. The flag must cover the whole loop over the boxes.
  miseAJour_ = true;
  ControleFiche<TLabel>(*this, "LabelTitre").SetCaption(Utf8Assistant(Fiche.Dossier()));
  ControleFiche<TControl>(*this, "PanelFondCBGEP").SetVisible(Fiche.PanneauGEPVisible());
  ControleFiche<TControl>(*this, "PanelFondCBLum").SetVisible(Fiche.PanneauLumVisible());
  // Both tables are walked whatever the panel shown, so the boxes of the hidden panel are up to
  // date too.
  for (bool gep : {true, false})
    for (const TCaseOptionAssistant& c : gep ? CasesOptionsGEP() : CasesOptionsLum()) {
      TCheckBox& b = ControleFiche<TCheckBox>(*this, c.Nom);
      const bool visible = Fiche.CaseVisible(c.Nom);
      b.SetVisible(visible);
      ControleFiche<TControl>(*this, std::string("LabelColor") + c.Nom).SetVisible(visible);
      b.SetEnabled(Fiche.CaseActive(c.Nom));
      // Picks one bit of the mask: with a mask of 5 (binary 101), bit 2 gives 1 and the box is
      // ticked, bit 1 gives 0 and it is not. The masks come from the shared options, not from the
      // controller object.
      b.SetChecked(((gep ? OptionsImportGEP() : OptionsImportLum()) >> c.Bit) & 1);
      // The box of bit 0 in the second table can take its caption from the controller. When that
      // text is empty, the caption already in place stays.
      if (!gep && c.Bit == 0 && !Fiche.LibelleCaseLum().empty()) b.SetCaption(TexteFr(Fiche.LibelleCaseLum()));
    }
  TCheckBox& groupes = ControleFiche<TCheckBox>(*this, "CBImportGroupesGEP");
  // Just the visibility is set here; the tick of this box stays as the user left it.
  groupes.SetVisible(Fiche.CaseGroupesGEPVisible());
  TLabel& dateQV = ControleFiche<TLabel>(*this, "LabelDateImportQV");
  dateQV.SetVisible(!Fiche.TexteDateQV().empty());
  dateQV.SetCaption(Utf8Assistant(Fiche.TexteDateQV()));
  miseAJour_ = false;
  TLabel& trouve = ControleFiche<TLabel>(*this, "LabelBaseTrouvee");
  trouve.SetVisible(Fiche.LabelTrouveVisible());
  trouve.SetCaption(TexteFr(Fiche.TexteTrouve()));
  TLabel& partiel = ControleFiche<TLabel>(*this, "LabelBasePartielle");
  partiel.SetVisible(Fiche.LabelPartielVisible());
  partiel.SetCaption(TexteFr(Fiche.TextePartiel()));
  ControleFiche<TButton>(*this, "BoutonCharger").SetEnabled(Fiche.BoutonActif());
  // One line per data row, each as high as the controller says.
  const std::vector<TLigneAssistant> lignes = Fiche.Lignes();
  TLumStringList& l = *ListFichiers;
  // The title row is counted: 7 data rows and 1 fixed row make 8, and the heights go to rows 1 to
  // 7. The count is set first so that those rows exist when their heights are given.
  l.SetRowCount(static_cast<int32_t>(lignes.size()) + l.FixedRows());
  for (size_t i = 0; i < lignes.size(); ++i) l.DefinirHauteurLigne(int32_t(i) + l.FixedRows(), lignes[i].Hauteur);
  l.Invalidate();
}

// The constructor's refresh came before this scan, so a second one is needed to show what the scan
// found.
void TFormBasesGEP1::FormShow(TComponent*) {
  Fiche.Rescanner();
  Actualiser();
}

void TFormBasesGEP1::SbParentClick(TComponent*) {
  const fs::path parent = fs::path(Fiche.Dossier()).parent_path();
  // The parent of a root is the root itself, and a bare relative name has an empty parent. In both
  // cases the folder is left as it is.
  if (!parent.empty() && parent != fs::path(Fiche.Dossier())) Fiche.ChangerDossier(parent.string());
  Actualiser();
}

void TFormBasesGEP1::ShellTreeView1DblClick(TComponent*) {
  const size_t i = static_cast<size_t>(ShellTreeView1->Courant().Y - ShellTreeView1->FixedRows());
  // With no current row the index falls outside the vector and nothing is opened. Otherwise the
  // folder changes, and the refresh sees the difference and lists it.
  if (i < dossiers_.size()) Fiche.ChangerDossier(dossiers_[i]);
  Actualiser();
}

// Serves every box of its panel: `Tag` tells which bit to set or clear. The refresh afterwards is
// needed because the controller decides which boxes are visible and active.
void TFormBasesGEP1::CBChoixTypeImportGEPClick(TComponent* Sender) {
  if (miseAJour_) return;
  auto* b = dynamic_cast<TCheckBox*>(Sender);
  if (b == nullptr) return;
  Fiche.CocherOptionGEP(static_cast<uint8_t>(b->Tag), b->Checked());
  Actualiser();
}

// Same path as for the GEP boxes, but toward the other mask, so the same bit number means a
// different option here.
void TFormBasesGEP1::CBChoixTypeImport(TComponent* Sender) {
  if (miseAJour_) return;
  auto* b = dynamic_cast<TCheckBox*>(Sender);
  if (b == nullptr) return;
  Fiche.CocherOptionLum(static_cast<uint8_t>(b->Tag), b->Checked());
  Actualiser();
}

void TFormBasesGEP1::CBImportGroupesGEPClick(TComponent*) {
  if (miseAJour_) return;
  Fiche.CocherImportGroupesGEP(ControleFiche<TCheckBox>(*this, "CBImportGroupesGEP").Checked());
  Actualiser();
}

void TFormBasesGEP1::BoutonChargerClick(TComponent*) {
  // On failure the form stays open, and the refresh shows the state the controller was left in.
  if (Fiche.Charger()) ModalResult = mrOk;
  Actualiser();
}

void TFormBasesGEP1::BtnAnnulerClick(TComponent*) { ModalResult = mrCancel; }

void TFormBasesGEP1::ListFichiersMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  // Starting from -1 means that a point for which no cell is given is refused by the tests below.
  int32_t col = -1, row = -1;
  ListFichiers->DonnerCelluleSouris(X, Y, col, row);
  const int32_t ligne = row - ListFichiers->FixedRows();
  if (ligne < 0 || ligne >= static_cast<int32_t>(Fiche.Lignes().size()) || col < 0) return;
  // The mouse gives columns from 0, while positions are asked for from 1, hence the added one.
  const int32_t colonne = ListFichiers->DonnerColonneAPosition(col + 1);
  // A click that matches neither case, such as one on the name outside the GEP kinds, returns
  // without a refresh.
  if (colonne == 1)
    Fiche.BasculerSelection(size_t(ligne));
  else if (colonne >= 3 || (colonne == 2 && EstGenreGEP(Fiche.Genre())))
    Fiche.BasculerDepli(size_t(ligne));
  else
    return;
  Actualiser();
}

void InstallerFicheBasesGEP1() {
  EnregistrerDescriptionFiche("FicheBasesGEP1", DescriptionBasesGEP1(), GestionnairesBasesGEP1);
  AfficherAssistantImport().Installer("EcnBaseGEP1", [](TFicheBasesGEP1& fiche) {
    // The form lives on the stack and has no owner, so it is destroyed when the lambda returns.
    // Any way of closing other than `mrOk` gives false.
    TFormBasesGEP1 forme(nullptr, fiche);
    return forme.ShowModal() == mrOk;
  });
}

}  // namespace korvale
