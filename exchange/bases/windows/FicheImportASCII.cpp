/*
 * Lets the user import delimited text, from a file or the clipboard, into the chosen kind of data,
 * after assigning source columns to fields in a preview grid. One static table describes the
 * controls, a second one binds the handler names used there to methods, and the constructor builds
 * the window from both. The engine `import_` holds the parameters, the source, the column mapping
 * and the preview; the window edits them and draws from them. A changed separator or option goes
 * through `RelireSource`, which rebuilds the grid, while a field choice refreshes only the widths,
 * the missing-fields message and the Import button. `PreparerImport` has to succeed before the
 * window is shown, as `OuvrirImportTexte` does.
 */
#include "exchange/bases/windows/FicheImportASCII.h"

#include <algorithm>
#include <filesystem>

#include "exchange/bases/FichierAppreciations.h"
#include "exchange/bases/ImportationEnColonnes.h"
#include "foundation/system/Registre.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Clipbrd.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/BCPopupMenu.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/BCMerePatience.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
// Session values holding the last source file and the last format file; `PreparerImport` reads
// both back to propose them at the next opening.
constexpr const char* kFicheASCIICleFichier = "Fichier Import";
constexpr const char* kFicheASCIICleFormat = "Format Import";
constexpr const char* kFicheASCIIImageTitre = "IMAGETRIBLEU";
// 0xC3C3C3, a light grey that serves as colour key: the picture's background is painted with it
// and the constructor declares it transparent. Both must use the same value, or a grey box would
// show around the triangle.
constexpr TColor kFicheASCIITransparent = static_cast<TColor>(12829635);
// A column that feeds no field gets 70 pixels; otherwise the bold title's width plus 50, which
// leaves room for the picture drawn 25 pixels before the right edge. A title 80 pixels wide gives
// a column of 130: the picture starts at 105, clear of the text.
constexpr int32_t kFicheASCIILargeurSansChamp = 70, kFicheASCIIMargeTitre = 50;

// Texts of the dictionary and the engine are Windows-1252; the screen's are UTF-8.
std::string FicheASCIIEcran(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }
// The way back for whatever the user types or pastes: it has to be converted before it reaches the
// engine or a dictionary format.
std::string FicheASCIIBase(const std::string& texte) { return UTF8VersPageDeCode(texte, kPageDeCode1252); }
// The default goes through the same conversion as the translation, so an accented one would have
// to be given as Windows-1252 bytes; the defaults passed here are plain ASCII, which both
// encodings write alike.
std::string FicheASCIITexte(const char* cle, const char* defaut) {
  return FicheASCIIEcran(TraduireCleOuDefaut(cle, defaut));
}

// The title's sort picture: a small blue triangle on the transparent colour.
void FicheASCIIEnregistrerImageTitre() {
  // The resource outlives the window that registers it, so a later window finds it and draws
  // nothing.
  if (TrouverRessource(kFicheASCIIImageTitre)) return;
  TPngImage image;
  image.SetSize(11, 9);
  TCanvas& c = image.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = kFicheASCIITransparent;
  c.Pen.Color = kFicheASCIITransparent;
  c.FillRect(Rect(0, 0, 11, 9));
  c.Pen.Color = clNavy;
  c.Brush.Color = clBlue;
  // The triangle points down: its base runs from (0,1) to (10,1) and its tip is at (5,7), inside
  // the 11 x 9 picture.
  c.Polygon({{0, 1}, {10, 1}, {5, 7}});
  image.Modified();
  EnregistrerRessource(kFicheASCIIImageTitre, image.SaveToBytes());
}

// The controls as data. The third text of a row names its parent, which is listed earlier. After
// `clNone` comes the number that `ChoixSeparateurClick` reads back as `Tag`: for the separator
// buttons the character code (9, 32, 44, 59), and 0 for `SelAutre`, whose character is in
// `EditAutre`. Control names are looked up as strings by `ControleFiche`, and handler names
// through `GestionnairesImportASCII`, so the compiler will not catch a renaming done on one side
// only.
const TDescriptionFiche& DescriptionImportASCII() {
  // Built at the first call and kept until the program ends, so the reference given to the
  // constructor and to the registration stays valid.
  static const TDescriptionFiche description = {
      {"FicheImportASCII", "TForm", "", {}, {"EcnImportTitre", "Importation de données"}, {}, clNone, 0,
       {{"ClientWidth", "760"}, {"ClientHeight", "560"}, {"BorderStyle", "bsSizeable"}, {"Position", "poScreenCenter"}},
       {{"OnShow", "FormShow"}, {"OnHide", "FormHide"}}},
      {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
      {"BtnImporter", "TButton", "PanelBoutons", BoutonBarre(), {"EcnImportImporter", "Importer"}, {}, clNone, 0,
       {{"Enabled", "False"}}, {{"OnClick", "BtnImporterClick"}}},
      {"PanelPrincipal", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"BorderWidth", "8"}}},
      // Source, kind of data, separators and formats.
      {"PanelFormatImportEtSeparateur", "TPanel", "PanelPrincipal", Aligner(alTop, 178), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"GroupBoxFichierAImporter", "TGroupBox", "PanelFormatImportEtSeparateur", Aligner(alTop, 54),
       {"EcnImportSource", " Fichier à importer "}},
      {"PanelLocalisationFichierImport", "TPanel", "GroupBoxFichierAImporter", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"BtnChangerSource", "TButton", "PanelLocalisationFichierImport", Bornes(6, 2, 100, 25),
       {"KorConstParcourir", "Parcourir..."}, {}, clNone, 0, {}, {{"OnClick", "BtnChangerSourceClick"}}},
      {"LabelNomFichier", "TLabel", "PanelLocalisationFichierImport", Bornes(116, 6, 600, 17), {}, {}, clNone, 0,
       {{"AutoSize", "False"}, {"ShowHint", "True"}, {"Anchors", "akLeft,akTop,akRight"}}},
      {"PanelChoixDonnees", "TPanel", "PanelFormatImportEtSeparateur", Aligner(alTop, 36), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"LabelChoixDonnees", "TLabel", "PanelChoixDonnees", Bornes(2, 12, 160, 17),
       {"EcnImportChoixDonnees", "Données à importer :"}},
      {"CBChoixDonnees", "TComboBox", "PanelChoixDonnees", Bornes(166, 8, 260, 21), {}, {}, clNone, 0,
       {{"Style", "csDropDownList"}, {"DropDownCount", "12"}}, {{"OnChange", "CBChoixDonneesChange"}}},
      {"PanelSeparateurChamps", "TPanel", "PanelFormatImportEtSeparateur", Aligner(alLeft, 420), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"GroupBoxTypeImport", "TGroupBox", "PanelSeparateurChamps", Aligner(alClient),
       {"EcnImportSelectionTypeImport", " Séparateur de champs "}},
      {"SelTab", "TRadioButton", "GroupBoxTypeImport", Bornes(10, 20, 96, 19), {"KorConstTabulation1", "Tabulation"}, {},
       clNone, 9, {}, {{"OnClick", "ChoixSeparateurClick"}}},
      {"SelEspace", "TRadioButton", "GroupBoxTypeImport", Bornes(112, 20, 80, 19), {"KorConstEspace1", "Espace"}, {},
       clNone, 32, {}, {{"OnClick", "ChoixSeparateurClick"}}},
      {"SelVirgule", "TRadioButton", "GroupBoxTypeImport", Bornes(198, 20, 80, 19), {"KorConstVirgule1", "Virgule"}, {},
       clNone, 44, {}, {{"OnClick", "ChoixSeparateurClick"}}},
      {"SelPointVirgule", "TRadioButton", "GroupBoxTypeImport", Bornes(284, 20, 110, 19),
       {"EcnImportPointVirgule", "Point-virgule"}, {}, clNone, 59, {}, {{"OnClick", "ChoixSeparateurClick"}}},
      {"SelAutre", "TRadioButton", "GroupBoxTypeImport", Bornes(10, 48, 80, 19), {"KorConstAutre1", "Autre :"}, {},
       clNone, 0, {}, {{"OnClick", "ChoixSeparateurClick"}}},
      {"EditAutre", "TEdit", "GroupBoxTypeImport", Bornes(96, 47, 36, 21), {}, {}, clNone, 0, {{"MaxLength", "1"}},
       {{"OnChange", "EditAutreChange"}}},
      {"GroupBoxGestionFormats", "TGroupBox", "PanelFormatImportEtSeparateur", Aligner(alClient),
       {"KorConstGestion_des_formats3", " Gestion des formats "}},
      {"LabelTitreFormat", "TLabel", "GroupBoxGestionFormats", Bornes(10, 22, 110, 17),
       {"KorConstNom_du_format3", "Nom du format : "}},
      {"LabelNomFormat", "TLabel", "GroupBoxGestionFormats", Bornes(120, 22, 180, 17), {}, {0, fsBold}, clNone, 0,
       {{"AutoSize", "False"}}},
      {"BtnLoadFormat", "TButton", "GroupBoxGestionFormats", Bornes(10, 46, 100, 25), {"KorConstCharger1", "Charger..."},
       {}, clNone, 0, {}, {{"OnClick", "BtnLoadFormatClick"}}},
      {"BtnSaveFormat", "TButton", "GroupBoxGestionFormats", Bornes(118, 46, 100, 25),
       {"KorConstEnregistrer1", "Enregistrer..."}, {}, clNone, 0, {{"Enabled", "False"}},
       {{"OnClick", "BtnSaveFormatClick"}}},
      // Options.
      {"PanelOptions", "TPanel", "PanelPrincipal", Aligner(alTop, 50), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"GroupBoxOptions", "TGroupBox", "PanelOptions", Aligner(alClient), {"KorConstOptions1", " Options "}},
      {"ChampsPremiereLigne", "TCheckBox", "GroupBoxOptions", Bornes(10, 22, 340, 19),
       {"EcnImportChampsLigneUn", "La première ligne contient les titres des colonnes"}, {}, clNone, 0, {},
       {{"OnClick", "ChampsPremiereLigneClick"}}},
      {"LabelSeparateurGroupe", "TLabel", "GroupBoxOptions", Bornes(364, 24, 250, 17),
       {"EcnImportSeparateurGroupe", "Séparateur de valeurs dans un champ :"}},
      {"EditSeparateurGroupe", "TEdit", "GroupBoxOptions", Bornes(620, 21, 30, 21), {}, {}, clNone, 0,
       {{"MaxLength", "1"}}, {{"OnChange", "EditSeparateurGroupeChange"}}},
      // The preview.
      {"PanelVisualisation", "TPanel", "PanelPrincipal", Aligner(alTop, 30), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"LabelTitreVisualisation", "TLabel", "PanelVisualisation", Bornes(2, 8, 100, 17),
       {"EcnImportVisualisation", "Visualisation"}, {0, fsBold}},
      {"LabelChampsObligatoires", "TLabel", "PanelVisualisation", Bornes(110, 8, 140, 17),
       {"KorConst*_champs_obligatoires4", "* champs obligatoires"}},
      {"LabelMessageErreur", "TLabel", "PanelVisualisation", Calculer("PlacerMessageErreur", 260, 8, 400, 17), {},
       {0, fsBold}, clNone, 0, {{"AutoSize", "False"}, {"FontColor", "clRed"}}},
      {"CBToutVisualiser", "TCheckBox", "PanelVisualisation", Bornes(634, 7, 110, 19), {"EcnImportVoir", "Tout voir"},
       {}, clNone, 0, {{"Anchors", "akTop,akRight"}}, {{"OnClick", "CBToutVisualiserClick"}}},
      {"AffListe", "TLumStringList", "PanelPrincipal", Aligner(alClient), {}, {}, clNone, 0,
       {{"FixedCols", "0"}, {"DefaultRowHeight", "20"}, {"LumOptions", "SansSelection"},
        {"Options", "goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine"}},
       {{"OnMouseMove", "AffListeMouseMove"}, {"OnMouseUp", "AffListeMouseUp"}}},
      // The column menu and the file dialogs.
      {"PopupChoixColonne", "TBCPopupMenu", "", {}, {}, {}, clNone, 0, {},
       {{"OnCustomText", "PopupChoixColonneCustomText"},
        {"OnCustomFontColorNonSelected", "PopupChoixColonneCustomFontColorNonSelected"},
        {"OnCustomStyleColorNonSelected", "PopupChoixColonneCustomStyleColorNonSelected"}}},
      {"OpenDialogImport", "TOpenDialog", "", {}, {}, {}, clNone, 0, {{"DefaultExt", "TXT"}}},
      {"SaveDialogImport", "TSaveDialog", "", {}, {}, {}, clNone, 0, {{"DefaultExt", "XML"}},
       {{"OnTypeChange", "SaveDialogImportTypeChange"}, {"OnCanClose", "SaveDialogImportCanClose"}}},
  };
  return description;
}

// Binds the names written in the description to the methods. `PlacerMessageErreur` is not an
// event: it is the computation that the description names to place `LabelMessageErreur`.
const TGestionnairesFiche& GestionnairesImportASCII() {
  using F = TFicheImportASCII;
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
      {"FormHide", &F::FormHide},
      {"BtnImporterClick", &F::BtnImporterClick},
      {"BtnChangerSourceClick", &F::BtnChangerSourceClick},
      {"CBChoixDonneesChange", &F::CBChoixDonneesChange},
      {"ChoixSeparateurClick", &F::ChoixSeparateurClick},
      {"EditAutreChange", &F::EditAutreChange},
      {"BtnLoadFormatClick", &F::BtnLoadFormatClick},
      {"BtnSaveFormatClick", &F::BtnSaveFormatClick},
      {"ChampsPremiereLigneClick", &F::ChampsPremiereLigneClick},
      {"EditSeparateurGroupeChange", &F::EditSeparateurGroupeChange},
      {"PlacerMessageErreur", &F::PlacerMessageErreur},
      {"CBToutVisualiserClick", &F::CBToutVisualiserClick},
      {"AffListeMouseMove", &F::AffListeMouseMove},
      {"AffListeMouseUp", &F::AffListeMouseUp},
      {"PopupChoixColonneCustomText", &F::PopupChoixColonneCustomText},
      {"PopupChoixColonneCustomFontColorNonSelected", &F::PopupChoixColonneCustomFontColorNonSelected},
      {"PopupChoixColonneCustomStyleColorNonSelected", &F::PopupChoixColonneCustomStyleColorNonSelected},
      {"SaveDialogImportTypeChange", &F::SaveDialogImportTypeChange},
      {"SaveDialogImportCanClose", &F::SaveDialogImportCanClose},
  };
  return gestionnaires;
}

// A path that ends with a separator gives the folder itself, "/base/ecole/" giving "/base/ecole";
// `PreparerImport` relies on this for its default source.
std::string FicheASCIIDossier(const std::string& nomFichier) {
  return std::filesystem::path(nomFichier).parent_path().string();
}
// Only the last extension goes: "Notes.2.XML" is shown as "Notes.2".
std::string FicheASCIINomSansExtension(const std::string& nomFichier) {
  return std::filesystem::path(nomFichier).stem().string();
}
}  // namespace

// ---- Hint window ----

TErreurHintWindow::TErreurHintWindow(TComponent* owner) : TFenetreDeroulante(owner) {
  SetName("ErreurHintWindow");
  SetColor(clInfoBk);
}

// The text has to be measured before the window is open, so a 1 x 1 bitmap lends its canvas. It
// takes the window's font, the one `PaintWindow` draws with, so that the measured rectangle fits
// the drawn text.
TRect TErreurHintWindow::CalcHintRect(int32_t largeurMax, const std::string& hint) {
  TBitmap image(1, 1);
  image.Canvas().Font = Font();
  return MesurerHintErreur(image.Canvas(), largeurMax, hint);
}

// The text is stored first because `PaintWindow` draws from `hint_`. The final `Invalidate` asks
// for a repaint when the window was already open with another text.
void TErreurHintWindow::Montrer(const std::string& hint, TPoint ecran) {
  hint_ = hint;
  const TRect r = CalcHintRect(kLargeurMax, hint);
  OuvrirEn(ecran, r.Width(), r.Height(), false);
  Invalidate();
}

void TErreurHintWindow::PaintWindow(TCanvas& canvas) {
  const TRect r = ClientRect();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clInfoBk;
  canvas.Pen.Color = clBlack;
  // One call fills the background with the brush and draws the border with the pen; the text comes
  // after, or the fill would cover it.
  canvas.Rectangle(r);
  canvas.Font = Font();
  canvas.Font.Color = clInfoText;
  DessinerHintErreur(canvas, r, hint_);
}

// ---- The window ----

TFicheImportASCII::TFicheImportASCII(TComponent* owner) : TForm(owner) {
  // Comes first: everything below looks up controls by name, and they exist only once the
  // description has been built.
  ConstruireFiche(*this, DescriptionImportASCII(), GestionnairesImportASCII());
  ouverture_ = &ControleFiche<TOpenDialog>(*this, "OpenDialogImport");
  enregistrement_ = &ControleFiche<TSaveDialog>(*this, "SaveDialogImport");
  hint_ = new TErreurHintWindow(this);
  // The picture has to be registered before it can be loaded by name on the next line.
  FicheASCIIEnregistrerImageTitre();
  imageTitre_ = ChargerImageRessource<TPngImage>(kFicheASCIIImageTitre);
  imageTitre_->Transparent = true;
  imageTitre_->TransparentColor = kFicheASCIITransparent;
  ReplacerControles(*this);
  RemplirListeImporteurs();
}

TFicheImportASCII::~TFicheImportASCII() {
  // Needed when the window is destroyed without `FormHide` having run: the installed hook captures
  // `this` and would be called on a destroyed object.
  if (hintInstalle_) Application().HintWindow = hintPrecedent_;
}

// Called after each user change to the format's parameters or to the column mapping. The flag
// decides whether `FormHide` offers to save, and the Save button becomes usable.
void TFicheImportASCII::SignalerParametresModifies() {
  parametresModifies_ = true;
  ControleFiche<TButton>(*this, "BtnSaveFormat").SetEnabled(true);
}

// `FormCanResize` receives `w` and `h` by reference and raises them to the minimum, so a size set
// by code obeys the same limits as one dragged by the user.
void TFicheImportASCII::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  bool accepte = true;
  FormCanResize(this, w, h, accepte);
  if (accepte) TForm::SetBounds(l, t, w, h);
}

// Sizes that are too small are raised, not refused. `SetBounds` can also come here before the
// controls exist; the sizes then pass unchanged.
void TFicheImportASCII::FormCanResize(TComponent*, int32_t& largeur, int32_t& hauteur, bool& accepte) {
  const auto* principal = dynamic_cast<const TPanel*>(FindComponent("PanelPrincipal"));
  const auto* source = dynamic_cast<const TControl*>(FindComponent("BtnChangerSource"));
  if (principal == nullptr || source == nullptr) return;  // still being built
  const int32_t bord = 2 * principal->BorderWidth();
  const int32_t cadreX = Width() - ClientWidth(), cadreY = Height() - ClientHeight();
  // The minimum is the window frame plus what must stay visible. With the sizes of the
  // description, the width is 420 for the separators, 6 + 100 for the Browse button and 2 x 8 of
  // border, so 542; the height is 41 + 50 + 178 + 16 = 285.
  const int32_t largeurMin = cadreX + ControleFiche<TPanel>(*this, "PanelSeparateurChamps").Width() +
                             source->Left() + source->Width() + bord;
  const int32_t hauteurMin = cadreY + ControleFiche<TPanel>(*this, "PanelBoutons").Height() +
                             ControleFiche<TPanel>(*this, "PanelOptions").Height() +
                             ControleFiche<TPanel>(*this, "PanelFormatImportEtSeparateur").Height() + bord;
  largeur = std::max(largeur, largeurMin);
  hauteur = std::max(hauteur, hauteurMin);
  accepte = true;
}

TRect TFicheImportASCII::PlacerMessageErreur() {
  const TLabel& obligatoires = ControleFiche<TLabel>(*this, "LabelChampsObligatoires");
  const TLabel& message = ControleFiche<TLabel>(*this, "LabelMessageErreur");
  const TControl& toutVoir = ControleFiche<TControl>(*this, "CBToutVisualiser");
  // Between the mandatory fields' label and the "see all" box, 10 pixels from each.
  const int32_t gauche = obligatoires.Left() + obligatoires.Width() + 10;
  // With the positions of the description, the left edge is 110 + 140 + 10 = 260 and the room is
  // 634 - 10 - 260 = 364, so the label's 400 pixels are cut to 364. The lower bound of 0 avoids a
  // negative width when the "see all" box comes too close.
  return Bounds(gauche, obligatoires.Top(), std::max(0, std::min(message.Width(), toutVoir.Left() - 10 - gauche)), message.Height());
}

// The rank of an item in the combo box is also the rank of its class in `classes_`;
// `PreparerImport` and `CreerImporteur` depend on this, so the two lists must be filled together
// and in the same order.
void TFicheImportASCII::RemplirListeImporteurs() {
  TComboBox& choix = ControleFiche<TComboBox>(*this, "CBChoixDonnees");
  choix.Items().Clear();
  classes_ = ClassesImporteursProposees(DonnerDonneesDroitsSession().AvecFicheEntreprise());
  for (const std::string& classe : classes_) {
    const std::unique_ptr<TImportationASCII> importeur = CreerImportASCII(classe);
    // A class for which no importer can be created is still listed, under its class name: skipping
    // it would shift the ranks of the following ones.
    choix.Items().Add(FicheASCIIEcran(importeur ? importeur->DonnerLibelleType() : classe));
  }
  // Nothing is selected until `PreparerImport` or the user chooses.
  choix.SetItemIndex(-1);
}

// Fills the window before it is shown: kind of data, format, source, then the importer and its
// preview. Returns false when no source was obtained, in which case the window must not be opened.
bool TFicheImportASCII::PreparerImport(const std::string& classeImporteur) {
  TComboBox& choix = ControleFiche<TComboBox>(*this, "CBChoixDonnees");
  // The class name is compared without regard to case. An unknown or empty name leaves -1: nothing
  // is selected, and `CreerImporteur` returns at once until the user picks a kind of data.
  int32_t rang = -1;
  for (size_t i = 0; i < classes_.size(); ++i)
    if (ComparerTextesSansCasse(classes_[i], classeImporteur) == 0) rang = static_cast<int32_t>(i);
  choix.SetItemIndex(rang);

  std::string source = LireValeurSession(kFicheASCIICleFichier);
  // Appending an empty name adds the trailing separator, so `FicheASCIIDossier` later returns the
  // base's folder and not its parent, and the file name proposed by the dialog is empty.
  if (source.empty()) source = (std::filesystem::path(DossierBaseCourante()) / "").string();
  std::string format = LireValeurSession(kFicheASCIICleFormat);
  // Without a remembered format, the default one is looked for next to the source:
  // "/base/ecole/notes.txt" leads to "/base/ecole/DefautImport.XML".
  if (format.empty()) format = (std::filesystem::path(FicheASCIIDossier(source)) / "DefautImport.XML").string();
  ControleFiche<TLabel>(*this, "LabelNomFormat").SetCaption(FicheASCIINomSansExtension(format));

  bool pret = false;
  if (DepuisPressePapiers) {
    // The text is given to the engine directly: no file dialog opens, and this window records
    // neither a source nor a format in the session.
    import_.NouveauFormat(format);
    // The clipboard's text is UTF-8; the engine reads Windows-1252 like the files it imports.
    pret = import_.DefinirSourceTexte(FicheASCIIBase(Clipboard().AsText()));
  } else {
    ChargerFormat(format, true);
    // `ChoisirFichierSource` starts from this name as long as the engine has no source file. The
    // combo box also has to be set by now, since the dialog's title quotes its selection.
    ouverture_->FileName = source;
    pret = ChoisirFichierSource();
  }
  if (!pret) return false;
  // The format comes before the importer: the controls show the parameters just loaded, the
  // modified flag starts from them, and only then is the preview built.
  AfficherParametres();
  parametresModifies_ = false;
  CreerImporteur();
  return true;
}

bool TFicheImportASCII::ChoisirFichierSource() {
  // The source already open has priority; the dialog's own name serves only for the first choice,
  // when `PreparerImport` has just set it.
  const std::string courant = import_.NomFichierSource().empty() ? ouverture_->FileName : import_.NomFichierSource();
  ouverture_->InitialDir = FicheASCIIDossier(courant);
  ouverture_->FileName = std::filesystem::path(courant).filename().string();
  ouverture_->Filter = FicheASCIITexte("EcnExporFiltreTexte", "Fichiers texte") + "|*.TXT;*.CSV|" +
                       FicheASCIITexte("EcnExporFiltreTousFichiers", "Tous les fichiers") + "|*.*";
  ouverture_->Options |= ofReadOnly;
  const TComboBox& choix = ControleFiche<TComboBox>(*this, "CBChoixDonnees");
  // The label goes back to Windows-1252 because it is inserted into a dictionary text, which is
  // converted as a whole afterwards; otherwise its accents would be converted twice. A choice of
  // "Notes" gives the title "Fichier des Notes à importer".
  const std::string genre = choix.ItemIndex() >= 0 ? FicheASCIIBase(choix.Items()[choix.ItemIndex()]) : std::string();
  ouverture_->Title =
      FicheASCIIEcran(TraduireFormat("EcnImportFormatFichierImport", "Fichier des %s \xE0 importer", {genre}));
  // On a cancelled dialog, or a file the engine does not accept, the function leaves before the
  // label and the session value are touched.
  if (!ouverture_->Execute()) return false;
  // The dialog answers a UTF-8 path; the file is opened by that name, read-only.
  if (!import_.DefinirSourceFichier(ouverture_->FileName)) return false;
  TLabel& nom = ControleFiche<TLabel>(*this, "LabelNomFichier");
  nom.SetCaption(ouverture_->FileName);
  nom.Hint = ouverture_->FileName;
  EcrireValeurSession(kFicheASCIICleFichier, ouverture_->FileName);
  return true;
}

// Copies the engine's parameters to the controls. `affichage_` is raised meanwhile because setting
// a box or a text can trigger its handler, which would reread the source and mark the format as
// modified although the user changed nothing.
void TFicheImportASCII::AfficherParametres() {
  affichage_ = true;
  const TParametresFormatImport& p = import_.Parametres;
  ControleFiche<TCheckBox>(*this, "ChampsPremiereLigne").SetChecked(p.AvecEntete);
  // Any separator without a button of its own falls to `SelAutre`, 0 included. So ';' checks
  // `SelPointVirgule` and empties `EditAutre`, '|' checks `SelAutre` and shows "|", and 0 checks
  // `SelAutre` with an empty text.
  const char* radio = "SelAutre";
  if (p.Separateur == 9) radio = "SelTab";
  else if (p.Separateur == ' ') radio = "SelEspace";
  else if (p.Separateur == ',') radio = "SelVirgule";
  else if (p.Separateur == ';') radio = "SelPointVirgule";
  ControleFiche<TRadioButton>(*this, radio).SetChecked(true);
  ControleFiche<TEdit>(*this, "EditAutre")
      .SetText(std::string(radio) == "SelAutre" && p.Separateur != 0
                   ? FicheASCIIEcran(std::string(1, static_cast<char>(p.Separateur)))
                   : std::string());
  ControleFiche<TEdit>(*this, "EditSeparateurGroupe").SetText(FicheASCIIEcran(std::string(1, p.SeparateurGroupe)));
  affichage_ = false;
}

// `silencieux` is true when `PreparerImport` loads the proposed format; the session value is then
// written only if the engine ended up with another file name. A format picked by the user is
// recorded each time. The label follows the engine's name, not the one asked for.
void TFicheImportASCII::ChargerFormat(const std::string& nomFichier, bool silencieux) {
  import_.ChargerFormat(nomFichier, silencieux);
  // A converted ".FIM" format is remembered as its new file.
  if (import_.NomFichierFormat() != nomFichier || !silencieux)
    EcrireValeurSession(kFicheASCIICleFormat, import_.NomFichierFormat());
  ControleFiche<TLabel>(*this, "LabelNomFormat").SetCaption(FicheASCIINomSansExtension(import_.NomFichierFormat()));
}

// Gives the selected kind of data to the engine, then rebuilds what depends on it. The column menu
// has to be refilled after each change because its items hold, in `Tag`, pointers to fields of the
// importer.
void TFicheImportASCII::CreerImporteur() {
  const TComboBox& choix = ControleFiche<TComboBox>(*this, "CBChoixDonnees");
  // No selection, or a rank outside `classes_`, leaves the window as it is; so does a class the
  // engine turns down on the next line.
  if (choix.ItemIndex() < 0 || choix.ItemIndex() >= static_cast<int32_t>(classes_.size())) return;
  if (!import_.ChoisirImporteur(classes_[static_cast<size_t>(choix.ItemIndex())])) return;
  auto& menu = ControleFiche<TBCPopupMenu>(*this, "PopupChoixColonne");
  RemplirMenuChamps(*import_.Importeur(), menu.Items(), [this](TComponent* item) { ChoisirChampColonne(item); });
  AfficherVisualisation();
  InitialiserLaListeImport();
}

// `nouvelleSource` is true after a change of file, of field separator or of group separator, and
// false for the header and "see all" boxes. The grid is rebuilt in both cases, since columns,
// titles and line count may differ.
void TFicheImportASCII::RelireSource(bool nouvelleSource) {
  import_.RelireSource(nouvelleSource);
  InitialiserLaListeImport();
}

void TFicheImportASCII::AfficherVisualisation() {
  const bool avecSource = import_.Apercu() != nullptr;
  ControleFiche<TLabel>(*this, "LabelTitreVisualisation").SetEnabled(avecSource);
  ControleFiche<TCheckBox>(*this, "CBToutVisualiser").SetEnabled(avecSource);
}

// Grid columns count from 0 and the list's positions from 1, hence the + 1. The result is the
// column's name, the key by which the engine knows it; an empty one means that there is no such
// column.
std::string TFicheImportASCII::ColonneDeGrille(int32_t col) const {
  const TLumStringList& liste = ControleFiche<TLumStringList>(*this, "AffListe");
  std::string nom;
  liste.DonnerNomColonneAPosition(col + 1, nom);
  return nom;
}

// Rebuilds the grid from the engine. The columns are removed before `ReconstruireSimulation`, so
// that call finds no width to adjust and in effect refreshes only the message and the Import
// button; the new columns get their widths when they are added.
void TFicheImportASCII::InitialiserLaListeImport() {
  TLumStringList& liste = ControleFiche<TLumStringList>(*this, "AffListe");
  liste.SupprimerColonnes();
  ReconstruireSimulation();
  const TCorrespondanceImport* colonnes = import_.CorrespondanceSource();
  // The list stays hidden until the columns and the row count agree, so it is not painted half
  // built.
  liste.SetVisible(false);
  if (colonnes != nullptr) {
    TCanvas& canvas = liste.Canvas();
    canvas.Font = liste.Font();
    canvas.Font.Style = fsBold;
    for (const std::string& nom : import_.ColonnesSource()) {
      const std::string titre = FicheASCIIEcran(import_.TitreColonne(nom));
      const int32_t largeur = colonnes->ChampDe(nom) == nullptr ? kFicheASCIILargeurSansChamp
                                                                : canvas.TextWidth(titre) + kFicheASCIIMargeTitre;
      // The list stores no cell text: titles and cells are drawn on demand by the two callbacks,
      // which read the engine. A change in the engine therefore only needs a repaint, unless the
      // columns or the line count change.
      liste.AjouterColonne(
          nom, largeur,
          [this](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
            DessinerTitreColonneImport(l, col, row, r);
          },
          {},
          [this](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
            DessinerCelluleImport(l, col, row, r);
          },
          {}, titre);
    }
  }
  // The title rows add to the lines of the preview: 20 lines and 1 fixed row make 21 rows. Without
  // a preview, only the fixed rows remain.
  const int32_t lignes = import_.Apercu() != nullptr ? import_.Apercu()->NombreLignes() : 0;
  liste.SetRowCount(lignes + liste.FixedRows());
  liste.SetVisible(true);
}

// Refreshes what depends on the mapping between columns and fields. It does not repaint the list,
// so `ChoisirChampColonne` invalidates it afterwards.
void TFicheImportASCII::ReconstruireSimulation() {
  AjusterLargeursColonnes();
  AfficherChampsManquants();
}

void TFicheImportASCII::AjusterLargeursColonnes() {
  TLumStringList& liste = ControleFiche<TLumStringList>(*this, "AffListe");
  if (import_.CorrespondanceSource() == nullptr) return;
  TCanvas& canvas = liste.Canvas();
  canvas.Font = liste.Font();
  // Titles are drawn in bold, so they are measured in bold; measured in the normal style, they
  // would come out too narrow.
  canvas.Font.Style = fsBold;
  for (int32_t n = 1; n <= liste.DonnerNombreColonnes(); ++n) {
    // The source's columns are named by their number written as text, "1" for the first, so the
    // loop counts from 1.
    const std::string nom = std::to_string(n);
    liste.DefinirLargeurColonneParNom(nom, canvas.TextWidth(FicheASCIIEcran(import_.TitreColonne(nom))) +
                                               kFicheASCIIMargeTitre);
  }
}

void TFicheImportASCII::AfficherChampsManquants() {
  const int32_t manquants = import_.ChampsManquants();
  ControleFiche<TLabel>(*this, "LabelMessageErreur").SetCaption(FicheASCIIEcran(TexteChampsManquants(manquants)));
  // The button depends on the engine's own test and not on the count shown beside it;
  // `BtnImporterClick` repeats the same test.
  ControleFiche<TButton>(*this, "BtnImporter").SetEnabled(import_.PeutImporter());
}

void TFicheImportASCII::DessinerTitreColonneImport(TLumStringList* liste, int32_t col, int32_t, TRect& r) {
  TCanvas& c = liste->Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = liste->FixedColor();
  c.Font = liste->Font();
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  // The title is asked from the engine at each drawing, so a newly assigned field appears as soon
  // as the list is repainted.
  DessinerTexteCellule(c, r, 3, 3, FicheASCIIEcran(import_.TitreColonne(ColonneDeGrille(col))), DT_SINGLELINE);
  if (imageTitre_) c.Draw(r.Right - 25, r.Top + 4, *imageTitre_);
}

void TFicheImportASCII::DessinerCelluleImport(TLumStringList* liste, int32_t col, int32_t row, TRect& r) {
  TCanvas& c = liste->Canvas();
  std::string texte;
  uint8_t etat = 0;
  const int32_t ligne = row - liste->FixedRows() + 1;
  if (const TImportSimulation* apercu = import_.Apercu(); apercu != nullptr && ligne >= 1 && ligne <= apercu->NombreLignes())
    apercu->DonnerInfosCellule(ColonneDeGrille(col), ligne, nullptr, &etat, &texte);
  // A cell outside the preview keeps state 0 and an empty text, so it is still filled, with the
  // style of that state.
  const TStyleCelluleImport style = StyleCelluleImport(etat);
  c.Brush.Style = bsSolid;
  c.Brush.Color = style.Fond;
  c.Font = liste->Font();
  c.Font.Color = style.Texte;
  c.Font.Style = (style.Gras ? fsBold : 0) | (style.Italique ? fsItalic : 0);
  DessinerTexteCellule(c, r, 3, 3, FicheASCIIEcran(texte), DT_SINGLELINE);
}

// `colonne` and `ligne` both count from 1, unlike the grid's coordinates. The result is in
// Windows-1252, and the caller converts it before display.
std::string TFicheImportASCII::AffecterHintPourLaCellule(int32_t colonne, int32_t ligne) const {
  const TImportSimulation* apercu = import_.Apercu();
  if (apercu == nullptr || ligne < 1 || ligne > apercu->NombreLignes()) return {};
  std::string message;
  uint8_t etat = 0;
  apercu->DonnerInfosCellule(ColonneDeGrille(colonne - 1), ligne, &message, &etat, nullptr);
  // No hint only when there is neither a state nor a message; a cell with a state but no message
  // still gets the text that `TexteHintCellule` makes from the state.
  if (etat == 0 && message.empty()) return {};
  return TexteHintCellule(etat, message);
}

// ---- Show and hide ----

void TFicheImportASCII::FormShow(TComponent*) {
  // The application has a single hint hook, so the previous one is kept and put back by
  // `FormHide`, or by the destructor. `hintInstalle_` records that there is something to restore,
  // even if the previous hook was empty.
  hintPrecedent_ = Application().HintWindow;
  hintInstalle_ = true;
  Application().HintWindow = [this](bool visible, const std::string& texte, TPoint ecran) {
    AfficherHint(visible, texte, ecran);
  };
}

void TFicheImportASCII::AfficherHint(bool visible, const std::string& texte, TPoint ecran) {
  // The application keeps a hint's text up to its first "|"; a cell's diagnosis may hold one
  // (a value, a group separator), so the cell's hint is shown whole.
  if (visible && !texte.empty())
    hint_->Montrer(!hintCellule_.empty() && texte == GetShortHint(hintCellule_) ? hintCellule_ : texte, ecran);
  else if (hint_->Ouverte())
    hint_->Fermer();
}

void TFicheImportASCII::FormHide(TComponent*) {
  // The pending hint is cancelled while this window's hook is still in place; after that the
  // previous hook returns and the hint window is closed if it is still open.
  Application().CancelHint();
  if (hintInstalle_) Application().HintWindow = hintPrecedent_;
  hintInstalle_ = false;
  hintPrecedent_ = nullptr;
  if (hint_->Ouverte()) hint_->Fermer();
  // The question comes only if the parameters changed and something was really imported; closing
  // after mere trials asks nothing. If saving fails, the flag stays raised.
  if (parametresModifies_ && import_.QuelqueChoseImporte() &&
      AfficherMessage(true,
                      TraduireCleOuDefaut("EcnImportConfirmerEnregistrementFormatImport",
                                          "Voulez-vous enregistrer les param\xE8tres de cette importation ?"),
                      "", kmConfirmation, 1 | 2) == reponseOui) {
    if (import_.EnregistrerFormat(import_.NomFichierFormat())) parametresModifies_ = false;
  }
}

// ---- Mouse over the preview ----

void TFicheImportASCII::AffListeMouseMove(TComponent* sender, TShiftState, int32_t x, int32_t y) {
  auto& liste = *static_cast<TLumStringList*>(sender);
  const TListCoord cellule = liste.CelluleSouris(x, y);
  const std::string hint = cellule.Y >= liste.FixedRows() && cellule.X >= 0 && cellule.X < liste.ColCount()
                               ? AffecterHintPourLaCellule(cellule.X + 1, cellule.Y - liste.FixedRows() + 1)
                               : std::string();
  if (hint.empty()) {
    liste.Hint.clear();
    hintCellule_.clear();
    Application().CancelHint();
    return;
  }
  const std::string ecran = FicheASCIIEcran(hint);
  // While the pointer stays on cells with the same text, the visible hint is left alone and not
  // reopened at each move.
  if (hintCellule_ == ecran && Application().HintVisible()) return;
  // Must be set before `ActivateHint`: `AfficherHint` compares the received text with it to find
  // the whole hint again.
  hintCellule_ = ecran;
  liste.Hint = ecran;
  Application().ActivateHint(liste.ClientToScreen({x, y}));
}

void TFicheImportASCII::AffListeMouseUp(TComponent* sender, TMouseButton bouton, TShiftState, int32_t x, int32_t y) {
  auto& liste = *static_cast<TLumStringList*>(sender);
  if (bouton != mbLeft || import_.CorrespondanceSource() == nullptr) return;
  const TListCoord cellule = liste.CelluleSouris(x, y);
  if (cellule.X < 0 || cellule.X >= liste.ColCount()) return;
  // The column is remembered for `ChoisirChampColonne`, because the menu's callback receives only
  // the chosen item. A click on a data row records it too but opens no menu.
  colonneCourante_ = ColonneDeGrille(cellule.X);
  if (colonneCourante_.empty() || cellule.Y >= liste.FixedRows()) return;
  // The menu opens at the top left corner of the title cell, not at the pointer, hence the
  // conversion of the cell's corner to screen coordinates.
  const TRect r = liste.DonnerRectCellule(cellule.X, cellule.Y);
  const TPoint coin = liste.ClientToScreen({r.Left, r.Top});
  auto& menu = ControleFiche<TBCPopupMenu>(*this, "PopupChoixColonne");
  menu.PopupComponent = &liste;
  menu.Popup(coin.X, coin.Y);
}

void TFicheImportASCII::ChoisirChampColonne(TComponent* item) {
  const auto* element = dynamic_cast<TMenuItem*>(item);
  if (element == nullptr || colonneCourante_.empty()) return;
  // `Tag` holds the field's pointer as filled by `RemplirMenuChamps`; a null one is passed on as
  // it is, for an item that stands for no field.
  import_.AssignerChamp(colonneCourante_, reinterpret_cast<TChampImportExport*>(element->Tag));
  // The mapping is changed first, because the widths and the missing-fields message are computed
  // from it; the repaint then shows the new titles and cell states.
  ReconstruireSimulation();
  ControleFiche<TLumStringList>(*this, "AffListe").InvaliderListe();
  SignalerParametresModifies();
}

// ---- The column menu's looks ----

void TFicheImportASCII::PopupChoixColonneCustomText(TMenuItem* item, std::string& texte) {
  const auto* champ = reinterpret_cast<const TChampImportExport*>(item->Tag);
  const TCorrespondanceImport* colonnes = import_.CorrespondanceSource();
  // An item without a field, or a menu used while there is no mapping, shows its plain caption.
  if (champ == nullptr || colonnes == nullptr) {
    texte = FicheASCIIEcran(item->Caption);
    return;
  }
  const bool marque = colonnes->EstAssocie(champ) || (champ->Obligatoire && !champ->VerifierEnsemble(nullptr));
  // In effect the star goes to a field that a column already feeds or that is mandatory, and two
  // spaces keep the others aligned: "*Nom" against "  Nom".
  texte = FicheASCIIEcran((marque || champ->Obligatoire ? "*" : "  ") + champ->Libelle);
}

TColor TFicheImportASCII::PopupChoixColonneCustomFontColorNonSelected(TMenuItem* item) {
  const auto* champ = reinterpret_cast<const TChampImportExport*>(item->Tag);
  const TCorrespondanceImport* colonnes = import_.CorrespondanceSource();
  // A field already fed by a column stands out by its colour; the others take the menu's normal
  // colour.
  if (champ != nullptr && colonnes != nullptr && colonnes->EstAssocie(champ)) return static_cast<TColor>(255);
  return ControleFiche<TBCPopupMenu>(*this, "PopupChoixColonne").FontColor;
}

TFontStyles TFicheImportASCII::PopupChoixColonneCustomStyleColorNonSelected(TMenuItem* item) {
  const auto* champ = reinterpret_cast<const TChampImportExport*>(item->Tag);
  const TCorrespondanceImport* colonnes = import_.CorrespondanceSource();
  // Bold: a mandatory field that no column feeds yet.
  return champ != nullptr && colonnes != nullptr && champ->EstObligatoireManquant(*colonnes) ? fsBold : 0;
}

// ---- Parameters ----

void TFicheImportASCII::ChampsPremiereLigneClick(TComponent*) {
  if (affichage_) return;
  import_.Parametres.AvecEntete = ControleFiche<TCheckBox>(*this, "ChampsPremiereLigne").Checked();
  RelireSource(false);
  SignalerParametresModifies();
}

void TFicheImportASCII::ChoixSeparateurClick(TComponent* sender) {
  const auto* radio = dynamic_cast<TRadioButton*>(sender);
  // Ignores the changes made by `AfficherParametres`, and a button that is being unchecked because
  // another was chosen: only the newly checked one sets the separator.
  if (affichage_ || radio == nullptr || !radio->Checked()) return;
  uint8_t separateur = static_cast<uint8_t>(radio->Tag);
  if (radio->Tag == 0) {
    // Converting to Windows-1252 first makes one character one byte: "é" becomes the single byte
    // 233, whereas in UTF-8 `front()` would return half of it. An empty text gives 0.
    const std::string autre = FicheASCIIBase(ControleFiche<TEdit>(*this, "EditAutre").Text());
    separateur = autre.empty() ? 0 : static_cast<uint8_t>(autre.front());
  }
  import_.Parametres.Separateur = separateur;
  RelireSource(true);
  SignalerParametresModifies();
}

void TFicheImportASCII::EditAutreChange(TComponent*) {
  // A character typed while another button is checked has no effect yet; `ChoixSeparateurClick`
  // reads it when `SelAutre` is chosen.
  if (affichage_ || !ControleFiche<TRadioButton>(*this, "SelAutre").Checked()) return;
  const std::string autre = FicheASCIIBase(ControleFiche<TEdit>(*this, "EditAutre").Text());
  import_.Parametres.Separateur = autre.empty() ? 0 : static_cast<uint8_t>(autre.front());
  RelireSource(true);
  SignalerParametresModifies();
}

void TFicheImportASCII::EditSeparateurGroupeChange(TComponent*) {
  if (affichage_) return;
  // The typed text goes through `SeparateurGroupeSaisi`, which decides the character kept,
  // including when the box is empty.
  import_.Parametres.SeparateurGroupe =
      SeparateurGroupeSaisi(FicheASCIIBase(ControleFiche<TEdit>(*this, "EditSeparateurGroupe").Text()));
  RelireSource(true);
  SignalerParametresModifies();
}

void TFicheImportASCII::CBToutVisualiserClick(TComponent*) {
  // `ToutVisualiser` lies outside `Parametres`: it changes the preview, not the format, so nothing
  // is marked as modified.
  import_.ToutVisualiser = ControleFiche<TCheckBox>(*this, "CBToutVisualiser").Checked();
  RelireSource(false);
}

void TFicheImportASCII::BtnChangerSourceClick(TComponent*) {
  // A cancelled choice leaves the source and the grid alone; otherwise the columns are read again
  // from the new file.
  if (ChoisirFichierSource()) RelireSource(true);
}

void TFicheImportASCII::CBChoixDonneesChange(TComponent*) { CreerImporteur(); }

// ---- Formats ----

void TFicheImportASCII::SaveDialogImportTypeChange(TComponent*) {
  enregistrement_->DefaultExt = enregistrement_->FilterIndex == 1 ? "XML" : "";
}

void TFicheImportASCII::BtnSaveFormatClick(TComponent*) {
  // The dialog opens on the current format, so confirming at once saves over it, which
  // `SaveDialogImportCanClose` accepts without a question.
  const std::string actuel = import_.NomFichierFormat();
  const std::string type = FicheASCIITexte("EcnExportLabelFormatImport", "Format d'importation");
  enregistrement_->Filter = type + " (*.XML)|*.XML";
  enregistrement_->DefaultExt = "XML";
  enregistrement_->InitialDir = FicheASCIIDossier(actuel);
  enregistrement_->FileName = std::filesystem::path(actuel).filename().string();
  if (!enregistrement_->Execute()) return;
  const std::string nom = enregistrement_->FileName;
  // A failed save leaves the session value, the label, the modified flag and the button as they
  // were, so the user can try again.
  if (!import_.EnregistrerFormat(nom)) return;
  EcrireValeurSession(kFicheASCIICleFormat, nom);
  ControleFiche<TLabel>(*this, "LabelNomFormat").SetCaption(FicheASCIINomSansExtension(nom));
  parametresModifies_ = false;
  ControleFiche<TButton>(*this, "BtnSaveFormat").SetEnabled(false);
}

void TFicheImportASCII::SaveDialogImportCanClose(TComponent*, bool& peutFermer) {
  // Another existing file is replaced only when the user confirms; else the dialog stays open.
  const std::string nom = enregistrement_->FileName;
  std::error_code erreur;
  // The tests run from the cheapest to the question: the current format's own file needs no
  // confirmation, nor does a name that does not exist. With `erreur` given, `exists` does not
  // throw; a path that cannot be examined counts as absent and the dialog closes.
  peutFermer = nom == import_.NomFichierFormat() || !std::filesystem::exists(nom, erreur) ||
               AfficherMessage(true,
                               TraduireCleOuDefaut("KorConstVoulez-vous_vraiment_remplacer_ce_fichie6",
                                                   "Voulez-vous vraiment remplacer ce fichier ?"),
                               "", kmConfirmation, 1 | 2) == reponseOui;
}

void TFicheImportASCII::BtnLoadFormatClick(TComponent*) {
  const std::string actuel = import_.NomFichierFormat();
  const std::string type = FicheASCIITexte("EcnExportLabelFormatImport", "Format d'importation");
  ouverture_->Filter = type + " (*.XML)|*.XML|" + type + " (*.FIM)|*.FIM";
  ouverture_->DefaultExt = "XML";
  ouverture_->InitialDir = FicheASCIIDossier(actuel);
  ouverture_->FileName = std::filesystem::path(actuel).filename().string();
  ouverture_->Title = FicheASCIITexte("KorConstCharger1", "Charger");
  const bool choisi = ouverture_->Execute();
  // The choice is read before the next two lines put the dialog back: the same dialog also picks
  // the source, and `ChoisirFichierSource` does not set `DefaultExt` itself. This is done after a
  // cancel too, which is why `choisi` is tested only afterwards.
  const std::string nom = ouverture_->FileName;
  ouverture_->DefaultExt = "TXT";
  ouverture_->FileName = import_.NomFichierSource();
  if (!choisi) return;
  // Same order as in `PreparerImport`: the format, the controls, the modified flag, then the
  // importer with its menu and preview.
  ChargerFormat(nom, false);
  AfficherParametres();
  parametresModifies_ = false;
  ControleFiche<TButton>(*this, "BtnSaveFormat").SetEnabled(false);
  CreerImporteur();
}

// ---- The run ----

void TFicheImportASCII::BtnImporterClick(TComponent*) {
  if (!import_.PeutImporter()) return;
  {
    // The block limits the life of the wait window, which is gone before the grid is rebuilt.
    IPtr<IProgression> patience(new TPatienceKorvale(
        this, 0, FicheASCIITexte("EcnImportImportEnCours", "Importation en cours...")));
    patience->Afficher();
    // Hides the wait window when the block is left, even if `Importer` throws. Declared after
    // `patience`, `masquer` is destroyed before it, so its reference is still valid at that point.
    struct TMasquerPatience {
      IProgression& p;
      ~TMasquerPatience() { p.Masquer(); }
    } masquer{*patience};
    import_.Importer(patience.get());
  }
  // The preview and the Import button are refreshed from the engine's state after the run, and the
  // window stays open for another import.
  InitialiserLaListeImport();
}

// ---- Opening ----

bool OuvrirImportTexte(bool depuisPressePapiers, const std::string& classeImporteur) {
  TFicheImportASCII fiche(nullptr);
  // Must be set before `PreparerImport`, which chooses between the clipboard and the file dialog
  // from it.
  fiche.DepuisPressePapiers = depuisPressePapiers;
  if (!fiche.PreparerImport(classeImporteur)) return false;
  fiche.ShowModal();
  // The answer tells whether something was imported, however the window was closed; it is also
  // false when no source was obtained and the window never opened.
  return fiche.Import().QuelqueChoseImporte();
}

void InitialiserFicheImportASCII() {
  // Makes the description and its handlers known under the form's name, without creating a window.
  EnregistrerDescriptionFiche("FicheImportASCII", DescriptionImportASCII(), GestionnairesImportASCII());
}

}  // namespace korvale
