/*
 * Shows the window where the user picks the Sconet files and starts the import. The controls are
 * built from a table of data, and the decisions belong to the controller `Fiche`: handlers pass
 * the user's action to it, then `Actualiser` copies its state back to the screen. `Lister` fills
 * `elements_`, the paths behind the rows of the file list, which drawing, selection and
 * double-click all index. The file table holds no text of its own and asks the controller for
 * cells and colours at each drawing. The window is run through a hook that
 * `InstallerFicheImportSconet` fills.
 */
#include "exchange/national/EcnImportSconetKOR.h"

#include <algorithm>
#include <filesystem>

#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

using P = TLigneFiche::TPaires;
const P SansBiseau = {{"BevelOuter", "bvNone"}};

// The first row is the form, and every control comes after the panel that holds it. Event names
// are plain texts that must match keys of the handler table below. Captions are UTF-8, with
// literals cut after some escapes because a hexadecimal escape would swallow a following letter
// such as "c" or "e".
const TDescriptionFiche DescriptionImportSconet = {
    {"FicheImportSconet", "TForm", "", Bornes(0, 0, 700, 600),
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les donn\xC3\xA9" "es des \xC3\xA9l\xC3\xA8ves depuis Sconet"}, {}, clNone, 0, {},
     {{"OnShow", "FormShow"}}},
    {"LumPanelBoutons", "TLumPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, SansBiseau},
    {"BoutonCharger", "TButton", "LumPanelBoutons", BoutonBarre(), {"", "Importer"}, {}, clNone, 0, {},
     {{"OnClick", "BoutonChargerClick"}}},
    {"BtnAnnuler", "TButton", "LumPanelBoutons", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnAnnulerClick"}}},
    {"CBImporterNouvellesDonnees", "TCheckBox", "LumPanelBoutons", Bornes(8, 3, 300, 17),
     {"", "Importer les nouveaux \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {{"Checked", "True"}},
     {{"OnClick", "CBImporterNouvellesDonneesClick"}}},
    {"CBMiseAJour", "TCheckBox", "LumPanelBoutons", Bornes(8, 21, 300, 17),
     {"", "Mettre \xC3\xA0 jour les donn\xC3\xA9" "es des \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {{"Checked", "True"}},
     {{"OnClick", "CBMiseAJourClick"}}},
    {"CBAvecTraces", "TCheckBox", "LumPanelBoutons", Bornes(320, 12, 100, 17), {"", "Avec traces"}, {}, clNone, 0,
     {{"Visible", "False"}}},
    {"PanelPrincipal", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, SansBiseau},
    {"PanelDossier", "TLumPanel", "PanelPrincipal", Aligner(alTop, 29), {}, {}, clNone, 0, SansBiseau},
    {"SBBack", "TButton", "PanelDossier", Bornes(6, 3, 24, 23), {"", "<"}, {}, clNone, 0, {{"Enabled", "False"}},
     {{"OnClick", "SBBackClick"}}},
    {"SbParent", "TButton", "PanelDossier", Bornes(34, 3, 24, 23), {"", ".."}, {}, clNone, 0, {},
     {{"OnClick", "SBParentClick"}}},
    {"ShellComboBox1", "TComboBox", "PanelDossier", Bornes(64, 4, 500, 21), {}, {}, clNone, 0, {},
     {{"OnChange", "ShellComboBox1Change"}}},
    {"ShellListView1", "TLumStringList", "PanelPrincipal", Aligner(alTop, 170), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "0"}, {"RowCount", "0"}, {"DefaultRowHeight", "17"},
      {"ScrollBars", "ssVertical"}},
     {{"SurSelection", "ShellListView1Change"}, {"OnListDblClick", "ShellListView1DblClick"}}},
    {"PanelAssociation", "TLumPanel", "PanelPrincipal", Aligner(alTop, 33), {}, {}, clNone, 0, SansBiseau},
    {"BtnAssociation", "TButton", "PanelAssociation", Bornes(6, 4, 150, 25), {"", "Valider la s\xC3\xA9lection"}, {},
     clNone, 0, {{"Enabled", "False"}}, {{"OnClick", "BtnAssociationClick"}}},
    {"LabelSelection", "TLabel", "PanelAssociation", Bornes(164, 9, 400, 16),
     {"", " S\xC3\xA9lectionnez le ou les fichiers n\xC3\xA9" "cessaires"}, {10, fsBold}},
    {"PanelReinit", "TLumPanel", "PanelPrincipal", Aligner(alBottom, 29), {}, {}, clNone, 0, SansBiseau},
    {"BtnReinit", "TButton", "PanelReinit", Bornes(6, 3, 160, 23), {"", "R\xC3\xA9initialiser le tableau"}, {}, clNone,
     0, {{"Enabled", "False"}}, {{"OnClick", "BtnReinitClick"}}},
    {"ListFichiers", "TLumStringList", "PanelPrincipal", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "8"}, {"DefaultRowHeight", "20"},
      {"LumOptions", "AvecSuppression"}, {"ScrollBars", "ssBoth"}},
     {{"SurRequeteSuppression", "ListFichiersSurRequeteSuppression"}}},
};

// Ties the handler names written in the description to methods. Renaming an event in one table
// requires the same change in the other.
const TGestionnairesFiche GestionnairesImportSconet = {
    {"FormShow", &TFormImportSconet::FormShow},
    {"SBBackClick", &TFormImportSconet::SBBackClick},
    {"SBParentClick", &TFormImportSconet::SBParentClick},
    {"ShellComboBox1Change", &TFormImportSconet::ShellComboBox1Change},
    {"ShellListView1Change", &TFormImportSconet::ShellListView1Change},
    {"ShellListView1DblClick", &TFormImportSconet::ShellListView1DblClick},
    {"BtnAssociationClick", &TFormImportSconet::BtnAssociationClick},
    {"BtnReinitClick", &TFormImportSconet::BtnReinitClick},
    {"BoutonChargerClick", &TFormImportSconet::BoutonChargerClick},
    {"BtnAnnulerClick", &TFormImportSconet::BtnAnnulerClick},
    {"CBImporterNouvellesDonneesClick", &TFormImportSconet::CBImporterNouvellesDonneesClick},
    {"CBMiseAJourClick", &TFormImportSconet::CBMiseAJourClick},
    {"ListFichiersSurRequeteSuppression", &TFormImportSconet::ListFichiersSurRequeteSuppression},
};

// Converts code page 1252 text, which the cells, column titles and file names are taken to be,
// into the UTF-8 that the drawing calls receive. Captions in the description are already UTF-8 and
// must not pass through it.
std::string Utf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }

// The lines of a cell, each in an even share of the row's height.
void DessinerLignes(TCanvas& canvas, const TRect& r, const std::string& texte) {
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
    lignes.push_back(texte.substr(debut, fin - debut));
  // The text after the last break is added even when empty, so there is at least one line and the
  // division below cannot be by zero.
  lignes.push_back(texte.substr(debut));
  // Whole division: a row 41 pixels high with two lines gives 20 to each and leaves one pixel at
  // the bottom.
  const int32_t hauteur = (r.Bottom - r.Top) / static_cast<int32_t>(lignes.size());
  for (size_t i = 0; i < lignes.size(); ++i) {
    TRect l = r;
    l.Top = r.Top + hauteur * static_cast<int32_t>(i);
    l.Bottom = l.Top + hauteur;
    DessinerTexteCelluleTransparent(canvas, l, 3, 2, Utf8(lignes[i]), DT_SINGLELINE | DT_LEFT);
  }
}

}  // namespace

// The window keeps a reference to the controller, which must outlive it. The controls have to be
// built before they are looked up by name, and the pointers set before the final `Actualiser` uses
// them.
TFormImportSconet::TFormImportSconet(TComponent* AOwner, TFicheImportSconet& fiche) : TForm(AOwner), Fiche(fiche) {
  ConstruireFiche(*this, DescriptionImportSconet, GestionnairesImportSconet);
  // Replaces the caption given in the description.
  SetCaption(DialogsTexte("EcnImportSconetKOR_RS_TitreDonneesEleve",
                          "R\xC3\xA9" "cup\xC3\xA9ration des \xC3\xA9l\xC3\xA8ves et de leurs donn\xC3\xA9" "es depuis SCONET"));
  ListFichiers = &ControleFiche<TLumStringList>(*this, "ListFichiers");
  ShellListView1 = &ControleFiche<TLumStringList>(*this, "ShellListView1");
  ShellComboBox1 = &ControleFiche<TComboBox>(*this, "ShellComboBox1");
  CBImporterNouvellesDonnees = &ControleFiche<TCheckBox>(*this, "CBImporterNouvellesDonnees");
  CBMiseAJour = &ControleFiche<TCheckBox>(*this, "CBMiseAJour");

  // The file table: six columns drawn from the controller's cells and colours.
  TLumStringList& l = *ListFichiers;
  l.SupprimerColonnes();
  int32_t largeur = 0;
  const auto& colonnes = ColonnesFichiersSconet();
  for (size_t c = 0; c < colonnes.size(); ++c) {
    // The drawing functions run long after this loop, so they capture this copy of the column
    // number by value.
    const int32_t colonne = static_cast<int32_t>(c);
    largeur += colonnes[c].Largeur;
    l.AjouterColonne(
        std::to_string(c), colonnes[c].Largeur,
        [colonne](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          TCanvas& canvas = liste->Canvas();
          canvas.Font.Style = fsBold;
          canvas.Font.Color = clBlack;
          DessinerTexteCellule(canvas, r, 3, 2, Utf8(ColonnesFichiersSconet()[size_t(colonne)].Titre),
                               DT_SINGLELINE | DT_LEFT);
          // The canvas is shared with the other cells, so bold is removed once the title is drawn.
          canvas.Font.Style = 0;
        },
        nullptr,
        [this, colonne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          TCanvas& canvas = liste->Canvas();
          const int32_t ligne = row - liste->FixedRows() + 1;
          canvas.Brush.Color = static_cast<TColor>(Fiche.CouleurFond(colonne, ligne));
          canvas.FillRect(r);
          canvas.Font.Color = static_cast<TColor>(Fiche.CouleurTexte(colonne, ligne));
          DessinerLignes(canvas, r, Fiche.Cellule(colonne, ligne));
        },
        nullptr, Utf8(colonnes[c].Titre));
  }
  const auto& lignes = LignesFichiersSconet();
  // One row more than the file kinds, for the titles; the heights below skip row 0 for the same
  // reason.
  l.SetRowCount(static_cast<int32_t>(lignes.size()) + 1);
  for (size_t i = 0; i < lignes.size(); ++i) l.DefinirHauteurLigne(static_cast<int32_t>(i) + 1, lignes[i].Hauteur);
  // The row goes to the controller unchanged, which fits its numbering only because the table has
  // exactly one fixed row.
  l.SurAccederInfoFantome = [this](TLumCustomAbstractList*, int32_t, int32_t row) {
    return Utf8(Fiche.TexteFantome(row));
  };
  // The window as wide as the table, "Importer" 6 pixels from the edge.
  const int32_t droite = largeur + 16 + 6;
  SetClientSize(droite, ClientHeight());
  ShellListView1->SupprimerColonnes();
  // The single column is sized from the window: file columns adding up to 600 pixels give a client
  // width of 622 and a column of 592 here.
  ShellListView1->AjouterColonne(
      "Nom", droite - 30, nullptr, nullptr,
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const size_t i = static_cast<size_t>(row - liste->FixedRows());
        // Also covers a row above the data: its negative index becomes a huge unsigned number and
        // fails this test.
        if (i >= elements_.size()) return;
        const fs::path p(elements_[i]);
        const std::string nom = Utf8(p.filename().string());
        // With an error code the folder test does not throw while drawing; a path that cannot be
        // examined is shown as a file, without brackets.
        std::error_code ec;
        DessinerTexteCellule(liste->Canvas(), r, 3, 1, fs::is_directory(p, ec) ? "[" + nom + "]" : nom,
                             DT_SINGLELINE | DT_LEFT);
      },
      nullptr, "");
  // Gives the list, the folder box and the buttons their first state; it also shows messages
  // already waiting in the controller.
  Actualiser();
}

void TFormImportSconet::Lister() {
  elements_.clear();
  const std::string& dossier = Fiche.DossierCourant();
  // Remembered before the folder is read, so one that cannot be opened leaves an empty list and is
  // not tried again at every refresh.
  dossierListe_ = dossier;
  std::error_code ec;
  std::vector<std::string> dossiers, fichiers;
  if (!dossier.empty())
    for (const fs::directory_entry& e : fs::directory_iterator(dossier, ec)) {
      std::string extension = e.path().extension().string();
      // Upper case makes the test below accept ".xml", ".Xml" and ".XML" alike.
      std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
      // Folders are tested first, so one named "export.zip" is listed as a folder.
      if (e.is_directory(ec))
        dossiers.push_back(e.path().string());
      else if (extension == ".XML" || extension == ".ZIP")
        fichiers.push_back(e.path().string());
    }
  // Each group is sorted by its full path, compared byte by byte, which puts capitals before small
  // letters. Folders then stand before files.
  std::sort(dossiers.begin(), dossiers.end());
  std::sort(fichiers.begin(), fichiers.end());
  elements_ = dossiers;
  elements_.insert(elements_.end(), fichiers.begin(), fichiers.end());
  ShellListView1->SetRowCount(static_cast<int32_t>(elements_.size()));
}

// Every handler that acts on the controller ends here, so the screen follows its state whatever
// the action did.
void TFormImportSconet::Actualiser() {
  // The list is rebuilt only when the controller has moved to another folder; other refreshes
  // leave the rows as they are.
  if (Fiche.DossierCourant() != dossierListe_) Lister();
  if (ShellComboBox1->Text() != Fiche.DossierCourant()) {
    // Setting the text could fire the change handler, which would open the folder and come back
    // here. It is detached during the update and then put back.
    const auto change = ShellComboBox1->OnChange;
    ShellComboBox1->OnChange = nullptr;
    // Each folder visited joins the drop-down list once.
    if (ShellComboBox1->Items().IndexOf(Fiche.DossierCourant()) < 0) ShellComboBox1->Items().Add(Fiche.DossierCourant());
    ShellComboBox1->SetText(Fiche.DossierCourant());
    ShellComboBox1->OnChange = change;
  }
  ControleFiche<TButton>(*this, "SBBack").SetEnabled(Fiche.RetourActif());
  ControleFiche<TButton>(*this, "BtnAssociation").SetEnabled(Fiche.ValidationActive());
  ControleFiche<TButton>(*this, "BtnReinit").SetEnabled(Fiche.ReinitialisationActive());
  ControleFiche<TButton>(*this, "BoutonCharger").SetEnabled(Fiche.ImporterActif());
  // The cells are read from the controller as they are drawn, so a redraw is enough to bring the
  // table up to date.
  ListFichiers->Invalidate();
  // Comes last, so buttons and lists already show the new state when a message appears.
  MontrerMessages();
}

void TFormImportSconet::MontrerMessages() {
  // The counter outlives the call, so each message is shown once: with 3 messages and 1 already
  // shown, indexes 1 and 2 appear. This relies on the controller adding to the end of its list.
  for (; messagesMontres_ < Fiche.Messages.size(); ++messagesMontres_) {
    const TMessageFiche& m = Fiche.Messages[messagesMontres_];
    AfficherMessage(true, m.Texte, m.Legende, kmInformation, 1);
  }
}

void TFormImportSconet::FormShow(TComponent*) {
  // The controller is told first, since it may change the folder or add messages that the refresh
  // then shows.
  Fiche.Afficher();
  Actualiser();
}

void TFormImportSconet::SBBackClick(TComponent*) {
  Fiche.Retour();
  Actualiser();
}

void TFormImportSconet::SBParentClick(TComponent*) {
  Fiche.DossierParent();
  Actualiser();
}

void TFormImportSconet::ShellComboBox1Change(TComponent*) {
  std::error_code ec;
  // Only a text naming an existing folder is opened. For anything else the controller keeps its
  // folder, and `Actualiser` writes that one back into the box.
  if (fs::is_directory(ShellComboBox1->Text(), ec)) Fiche.OuvrirDossier(ShellComboBox1->Text());
  Actualiser();
}

void TFormImportSconet::ShellListView1Change(TLumCustomAbstractList*) {
  std::vector<std::string> choisis;
  for (int32_t n = 1; n <= ShellListView1->DonnerNombreLignesSelectionnees(); ++n) {
    // A row number of 0 would wrap to a huge index and be skipped by the test that follows.
    const size_t i = static_cast<size_t>(ShellListView1->DonnerLigneSelectionnee(n) - 1);  // data rows from 1
    if (i < elements_.size()) choisis.push_back(elements_[i]);
  }
  // The whole selection is sent each time, folders included, and an empty one too; the controller
  // decides what can be validated.
  Fiche.SelectionnerElements(choisis);
  Actualiser();
}

void TFormImportSconet::ShellListView1DblClick(TComponent*) {
  std::error_code ec;
  // The current row is counted with the fixed rows, unlike the selected rows above, which start at
  // 1; hence the different subtraction.
  const size_t i = static_cast<size_t>(ShellListView1->Courant().Y - ShellListView1->FixedRows());
  // A double-click opens a folder. On anything else it acts like the validation button, and only
  // when that button would be enabled.
  if (i < elements_.size() && fs::is_directory(elements_[i], ec))
    Fiche.OuvrirDossier(elements_[i]);
  else if (Fiche.ValidationActive())
    Fiche.ValiderSelection();
  Actualiser();
}

void TFormImportSconet::BtnAssociationClick(TComponent*) {
  Fiche.ValiderSelection();
  Actualiser();
}

void TFormImportSconet::BtnReinitClick(TComponent*) {
  Fiche.Reinitialiser();
  Actualiser();
}

void TFormImportSconet::BoutonChargerClick(TComponent*) {
  // `PeutFermer` is asked only after a successful import, and both must agree before the window
  // closes. Otherwise it stays open, and the refresh shows the messages the import left.
  if (Fiche.Importer() == TFicheImportSconet::ResultatOK && Fiche.PeutFermer(TFicheImportSconet::ResultatOK))
    ModalResult = mrOk;
  Actualiser();
}

// Closes without telling the controller; the hook's caller learns of it from the returned result.
void TFormImportSconet::BtnAnnulerClick(TComponent*) { ModalResult = mrCancel; }

void TFormImportSconet::CBImporterNouvellesDonneesClick(TComponent*) {
  // The box's new state is passed on before the refresh, because the controller may enable or
  // disable "Importer" according to it.
  Fiche.CocherImporterNouveaux(CBImporterNouvellesDonnees->Checked());
  Actualiser();
}

void TFormImportSconet::CBMiseAJourClick(TComponent*) {
  Fiche.CocherMiseAJour(CBMiseAJour->Checked());
  Actualiser();
}

bool TFormImportSconet::ListFichiersSurRequeteSuppression(TLumCustomAbstractList*, TListCoord cellule) {
  const int32_t ligne = cellule.Y - ListFichiers->FixedRows() + 1;
  // A line the controller will not empty is left alone, and no refresh is needed.
  if (!Fiche.PeutSupprimer(ligne)) return false;
  Fiche.Supprimer(ligne);
  Actualiser();
  return false;  // the row stays: it is the kind's, emptied
}

void InstallerFicheImportSconet() {
  ServicesFicheImportSconet().Executer.Installer("EcnImportSconetKOR", [](TFicheImportSconet& fiche) {
    // The window lives only for this call and has no owner; the controller belongs to the caller
    // and keeps the outcome after the window is gone.
    TFormImportSconet forme(nullptr, fiche);
    // Any result other than `mrOk` counts as cancelled, including a window closed without using
    // its buttons.
    return forme.ShowModal() == mrOk ? int32_t(TFicheImportSconet::ResultatOK)
                                     : int32_t(TFicheImportSconet::ResultatAnnule);
  });
}

void EnregistrerFicheImportSconet() {
  // Registers the same two tables the constructor uses, under the form's name and without opening
  // a window, so a change to them reaches both uses.
  EnregistrerDescriptionFiche("FicheImportSconet", DescriptionImportSconet, GestionnairesImportSconet);
}

}  // namespace korvale
