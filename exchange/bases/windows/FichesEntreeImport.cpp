/*
 * Holds the two windows that come before an import, both built from static descriptions. The first
 * takes a ".KOR" file and the kinds of data wanted, then hands them to `ImporterListesValeurs`.
 * The second shows a notice of up to four lines, chosen by the kind of import, and goes on to
 * `ExecuterAssistantImport` if the user agrees. In both cases the opening function waits for
 * `mrOk` and lets the window be destroyed before the work starts, so whatever the import needs is
 * copied out first.
 */
#include "exchange/bases/windows/FichesEntreeImport.h"

#include <array>
#include <filesystem>
#include <vector>

#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/FichierAppreciations.h"
#include "exchange/bases/ImportDonneesAutreBase.h"
#include "exchange/bases/windows/EntreeImport.h"
#include "foundation/system/Registre.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {
constexpr int32_t kEntreeHauteurCase = 17, kEntreeHauteurGroupeFichier = 60, kEntreeHauteurBoutons = 41,
                  kEntreeLargeur = 380, kEntreeLargeurMessage = 440;
// Used both to read and to write the remembered folder. The spelling counts, spaces included: a
// changed key would no longer find the value already stored.
constexpr const char* kEntreeCleSessionBase = "Base d 'import";
constexpr const char* kEntreeCleNomFichier = "EcnImportDonneesD1AutreBaseNomFichier";
constexpr const char* kEntreeDefautNomFichier = "Aucun fichier choisi";

// Every box is shown, so the data group box holds all seven.
int32_t EntreeHauteurGroupeDonnees() {
  std::array<int32_t, kNombreCasesImportDonnees> hauteurs{};
  hauteurs.fill(kEntreeHauteurCase);
  return HauteurGroupeDonnees(hauteurs);
}

const TDescriptionFiche& DescriptionImportDonnees() {
  static const TDescriptionFiche description = [] {
    // The heights are computed first because the window's own height is derived from them, and the
    // window has to be the first entry of the list.
    const int32_t groupeDonnees = EntreeHauteurGroupeDonnees();
    const int32_t hauteur = HauteurFicheImportDonnees(kEntreeHauteurGroupeFichier, groupeDonnees, kEntreeHauteurBoutons);
    TDescriptionFiche d = {
        {"FicheImportDonnees", "TForm", "", Bornes(0, 0, kEntreeLargeur, hauteur),
         {"EcnImportDonneesD1AutreBaseBaseTitre", "Récupérer les données d'une autre base"}, {}, clNone, 0,
         // The sum is the client height: as the outer height, the frame and title would leave
         // the two boxes 2 pixels of margin above the button bar.
         {{"BorderStyle", "bsDialog"}, {"ClientWidth", std::to_string(kEntreeLargeur)}, {"ClientHeight", std::to_string(hauteur)}}},
        {"GroupBoxFichier", "TGroupBox", "", Bornes(8, 8, kEntreeLargeur - 16, kEntreeHauteurGroupeFichier),
         {"EcnImportDonneesD1AutreBaseBaseContenant", "Base contenant les données"}},
        {"BtnParcourir", "TButton", "GroupBoxFichier", Bornes(kEntreeLargeur - 118, 22, 92, 25),
         {"KorConstParcourir", "Parcourir..."}, {}, clNone, 0, {}, {{"OnClick", "BtnParcourirClick"}}},
        {"LabelNomFichier", "TLabel", "GroupBoxFichier", Bornes(10, 27, kEntreeLargeur - 136, 17),
         {kEntreeCleNomFichier, kEntreeDefautNomFichier}, {}, clNone, 0, {{"AutoSize", "False"}}},
        {"GroupBoxDonnees", "TGroupBox", "", Bornes(8, 16 + kEntreeHauteurGroupeFichier, kEntreeLargeur - 16, groupeDonnees),
         {"EcnImportDonneesD1AutreBaseDonnees", "Données à importer"}},
    };
    // The first box is at 24 and each next one 20 lower (17 of height and 3 of gap): 24, 44, 64,
    // up to 144 for the seventh, which ends at 161. The group box gets its height from
    // `HauteurGroupeDonnees`, so a change of this step must fit that computation.
    int32_t haut = 24;
    for (const TCaseImportDonnees& c : CasesImportDonnees()) {
      d.push_back({c.Nom, "TCheckBox", "GroupBoxDonnees", Bornes(12, haut, kEntreeLargeur - 48, kEntreeHauteurCase),
                   {c.Cle, c.Defaut}});
      haut += kEntreeHauteurCase + 3;
    }
    d.push_back({"PanelBoutons", "TPanel", "", Aligner(alBottom, kEntreeHauteurBoutons), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    // Disabled at first: `BtnParcourirClick` enables it once a file is chosen, so the window
    // cannot be validated by this button without a name.
    d.push_back({"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
                 {{"ModalResult", "mrOk"}, {"Enabled", "False"}}, {{"OnClick", "BtnValiderClick"}}});
    d.push_back({"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
                 {{"ModalResult", "mrCancel"}}});
    return d;
  }();
  return description;
}

const TGestionnairesFiche& GestionnairesImportDonnees() {
  static const TGestionnairesFiche gestionnaires = {
      {"BtnParcourirClick", &TFicheImportDonnees::BtnParcourirClick},
      {"BtnValiderClick", &TFicheImportDonnees::BtnValiderClick},
  };
  return gestionnaires;
}

// The result has no separator at its end, and is empty for an empty name or for a name without a
// folder.
std::string DossierDe(const std::string& nomFichier) {
  return std::filesystem::path(nomFichier).parent_path().string();
}

const TDescriptionFiche& DescriptionMessageConstruire() {
  // The window has no title and the labels no text here, because both depend on the kind of import
  // and are set by the constructor.
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheMessageConstruireBaseLum", "TForm", "", Bornes(0, 0, kEntreeLargeurMessage + 32, 230), {}, {}, clNone, 0,
         {{"BorderStyle", "bsDialog"}}},
        {"PanelBoutons", "TPanel", "", Aligner(alBottom, kEntreeHauteurBoutons), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}}},
        {"BtnValiderConstruire", "TButton", "PanelBoutons", BoutonBarre(),
         {"EcnMessageConstruireBaseLumConstruire", "Continuer"}, {}, clNone, 0, {{"ModalResult", "mrOk"}},
         {{"OnClick", "BtnValiderConstruireClick"}}},
        {"BtnAnnulerFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
         {{"ModalResult", "mrCancel"}}},
    };
    // The numbers 1 to 4 form the names of the labels and of their placing functions;
    // `GestionnairesMessageConstruire` builds the same names, and the two loops must keep the same
    // bounds.
    for (int32_t i = 1; i <= 4; ++i)
      d.push_back({"LabelMessage" + std::to_string(i), "TLabel", "",
                   Calculer("PlacerLigneMessage" + std::to_string(i), 16, 15, kEntreeLargeurMessage, 17), {}, {}, clNone,
                   0, {{"WordWrap", "True"}}});
    return d;
  }();
  return description;
}

const TGestionnairesFiche& GestionnairesMessageConstruire() {
  static const TGestionnairesFiche gestionnaires = [] {
    TGestionnairesFiche g = {{"BtnValiderConstruireClick", &TFicheMessageConstruireBaseLum::BtnValiderConstruireClick}};
    for (size_t i = 1; i <= 4; ++i)
      g.push_back(PlaceurFiche<TFicheMessageConstruireBaseLum>(
          "PlacerLigneMessage" + std::to_string(i),
          [i](TFicheMessageConstruireBaseLum& f) { return f.PlacerLigneMessage(i); }));
    return g;
  }();
  return gestionnaires;
}

TLabel& LigneMessage(TForm& fiche, size_t rang) {
  // Ranks start at 1, as in the names of the labels.
  return ControleFiche<TLabel>(fiche, "LabelMessage" + std::to_string(rang));
}
}  // namespace

// ---- Data of another base ----

TFicheImportDonnees::TFicheImportDonnees(TComponent* owner) : TForm(owner), dialogue_(new TOpenDialog(this)) {
  ConstruireFiche(*this, DescriptionImportDonnees(), GestionnairesImportDonnees());
  dialogue_->Title = DialogsTexte("EcnImportDonneesD1AutreBaseFichierAImporter", "Fichier à importer");
  dialogue_->Filter = "*.KOR|*.KOR";
  // The dialog itself refuses the name of a file that does not exist, so `BtnParcourirClick` makes
  // no such test.
  dialogue_->Options |= ofFileMustExist;
}

TFicheImportDonnees::~TFicheImportDonnees() = default;

void TFicheImportDonnees::BtnParcourirClick(TComponent*) {
  // The dialog opens in the folder of the file already chosen, failing that in the remembered
  // folder, and failing that in the folder of the current base.
  std::string dossier = DossierDe(nomFichier_);
  if (nomFichier_.empty()) {
    dossier = LireValeurSession(kEntreeCleSessionBase);
    if (dossier.empty()) dossier = DossierBaseCourante();
  }
  dialogue_->InitialDir = dossier;
  // Emptied so that the former choice is not proposed again and an empty name after `Execute`
  // really means that no file was given.
  dialogue_->FileName.clear();
  if (!dialogue_->Execute()) return;
  TButton& valider = ControleFiche<TButton>(*this, "BtnValider");
  TLabel& libelle = ControleFiche<TLabel>(*this, "LabelNomFichier");
  // No name puts the label and the button back in their first state. `nomFichier_` is left alone,
  // so the next search still starts from the former folder.
  if (dialogue_->FileName.empty()) {
    valider.SetEnabled(false);
    libelle.SetCaption(DialogsTexte(kEntreeCleNomFichier, kEntreeDefautNomFichier));
    return;
  }
  nomFichier_ = dialogue_->FileName;
  valider.SetEnabled(true);
  libelle.SetCaption(nomFichier_);
  // Joining an empty name adds the final separator: a file in "C:\Bases" stores "C:\Bases\".
  EcrireValeurSession(kEntreeCleSessionBase, (std::filesystem::path(DossierDe(nomFichier_)) / "").string());
}

void TFicheImportDonnees::BtnValiderClick(TComponent*) {
  // The states are gathered in the order of `CasesImportDonnees`, the table that also created the
  // boxes, so index i always refers to the same kind of data. The result is kept in the window for
  // the caller to read after it closes.
  std::array<bool, kNombreCasesImportDonnees> cochees{};
  for (size_t i = 0; i < cochees.size(); ++i)
    cochees[i] = ControleFiche<TCheckBox>(*this, CasesImportDonnees()[i].Nom).Checked();
  selection_ = SelectionCasesImportDonnees(cochees);
}

bool OuvrirImportDonneesAutreBase() {
  std::string nomFichier;
  std::set<std::string> selection;
  {
    // The inner block destroys the window before the import begins; the file name and the
    // selection are copied out beforehand because they would vanish with it.
    TFicheImportDonnees fiche(nullptr);
    if (fiche.ShowModal() != mrOk) return false;
    nomFichier = fiche.NomFichier();
    selection = fiche.Selection();
  }
  return ImporterListesValeurs(nomFichier, selection);
}

// ---- Notice before a build or update ----

TFicheMessageConstruireBaseLum::TFicheMessageConstruireBaseLum(TComponent* owner, uint8_t genre)
    : TForm(owner), genre_(genre) {
  ConstruireFiche(*this, DescriptionMessageConstruire(), GestionnairesMessageConstruire());
  const TMessageConstruire* message = MessageConstruire(genre);
  // A kind without a message leaves the title and the lines as the description made them, that is
  // empty.
  if (message != nullptr) {
    SetCaption(DialogsTexte(message->Titre.Cle, message->Titre.Defaut));
    for (size_t i = 0; i < message->Lignes.size(); ++i) {
      TLabel& ligne = LigneMessage(*this, i + 1);
      const char* cle = message->Lignes[i].Cle;
      // A null key hides the line, whereas an empty key leaves it visible without text.
      ligne.SetVisible(cle != nullptr);
      ligne.SetCaption(cle != nullptr && *cle != '\0' ? DialogsTexte(cle, message->Lignes[i].Defaut) : std::string());
    }
  }
  // Comes after the texts and the visibility, since `PlacerLigneMessage` computes the positions
  // from the height and visibility of the labels.
  ReplacerControles(*this);
}

// Each call measures the four lines again, because the place of one depends on the others. `rang`
// must be from 1 to 4: rank 3 reads index 2 of the computed tops.
TRect TFicheMessageConstruireBaseLum::PlacerLigneMessage(size_t rang) {
  std::array<int32_t, 4> hauteurs{};
  std::array<bool, 4> visibles{};
  for (size_t i = 0; i < 4; ++i) {
    const TLabel& ligne = LigneMessage(*this, i + 1);
    hauteurs[i] = ligne.Height();
    visibles[i] = ligne.Visible();
  }
  const TLabel& ligne = LigneMessage(*this, rang);
  return Bounds(ligne.Left(), EmpilerLignesMessage(hauteurs, visibles)[rang - 1], kEntreeLargeurMessage, ligne.Height());
}

void TFicheMessageConstruireBaseLum::BtnValiderConstruireClick(TComponent*) { ModalResult = mrOk; }

bool AfficherMessageConstruireBaseLum(uint8_t genre, const std::string& dossierDonnees) {
  // Set before the notice is shown, and not restored when the user cancels.
  TypeImportBase() = genre;
  {
    TFicheMessageConstruireBaseLum notice(nullptr, genre);
    if (notice.ShowModal() != mrOk) return false;
  }
  return ExecuterAssistantImport(genre, dossierDonnees);
}

void InitialiserFichesEntreeImport() {
  // The registered names are those of the first entry of each description.
  EnregistrerDescriptionFiche("FicheImportDonnees", DescriptionImportDonnees(), GestionnairesImportDonnees());
  EnregistrerDescriptionFiche("FicheMessageConstruireBaseLum", DescriptionMessageConstruire(),
                              GestionnairesMessageConstruire());
}

}  // namespace korvale
