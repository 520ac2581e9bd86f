/*
 * Builds the contents of several file and folder dialogs and runs them on top of the toolkit's own
 * dialogs. Constructors create panels and fill them from description tables whose event names are
 * tied to methods; Execute then lends the panels to the toolkit dialog and puts its own steps in
 * front of the caller's events for the length of the run. Steps that need the form or final widths
 * wait for OnShow, where Affiche runs. Both folder pickers hand folder and selection events to a
 * TActionRepertoire, which keeps the path and the action button in step, while the archive dialog
 * derives its file name from the chosen base.
 */
#include "ui/dialogs/VclDlgs.h"

#include <charconv>
#include <filesystem>
#include <memory>

#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/messages/VclDlgsMessage.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// Puts an action in front of an event for the time of a run, then gives the event back.
class TEvenementPrefixe {
 public:
  // The old handler is copied twice: into garde_ for the restore, and into the new handler so that
  // it still runs, after avant. An event without a handler is accepted, hence the test on suite.
  TEvenementPrefixe(TNotifyEvent& e, std::function<void()> avant) : e_(e), garde_(e) {
    TNotifyEvent suite = e;
    e = [avant = std::move(avant), suite](TComponent* s) {
      avant();
      if (suite) suite(s);
    };
  }
  // Restoring in the destructor covers every way out of Execute, exceptions included. A handler
  // assigned to the event during the run is overwritten here. Several instances on one event must
  // end in reverse order, which local variables do by themselves.
  ~TEvenementPrefixe() { e_ = garde_; }
  TEvenementPrefixe(const TEvenementPrefixe&) = delete;
  TEvenementPrefixe& operator=(const TEvenementPrefixe&) = delete;

 private:
  // Held by reference, so the event must outlive this object; the dialogs use it on their own
  // members from inside Execute.
  TNotifyEvent& e_;
  TNotifyEvent garde_;
};

// The panel belongs to owner but gets no parent here. Panels owned by a dialog outlast its form
// and serve again at the next run, while PanelNew, owned by the form, goes with it.
TPanel* PanelConteneur(TComponent* owner, const char* nom) {
  TPanel* p = new TPanel(owner);
  p->SetName(nom);
  p->SetCaption("");
  p->SetBevelInner(bvNone);
  p->SetBevelOuter(bvNone);
  p->SetBorderWidth(0);
  return p;
}

// Strips spaces at both ends, not tabs or line ends; a text of spaces alone gives an empty string.
// It undoes the space put before shown values: " 2" gives "2".
std::string Rogne(const std::string& s) {
  size_t d = s.find_first_not_of(' ');
  if (d == std::string::npos) return {};
  return s.substr(d, s.find_last_not_of(' ') - d + 1);
}

bool EstDossier(const std::string& chemin) {
  // The error_code overload keeps is_directory from throwing, so an unreadable or missing path
  // simply counts as no folder.
  std::error_code ec;
  return !chemin.empty() && fs::is_directory(chemin, ec);
}

// The white panel with lowered bevels that shows a value typed in place, as row properties.
const TLigneFiche::TPaires ProprietesPanelValeur = {
    {"Alignment", "taLeftJustify"},          {"BevelInner", "bvLowered"},
    {"BevelInnerLightColor", "$E4E4E4"},     {"BevelInnerShadowColor", "clBlack"},
    {"BevelOuter", "bvLowered"},             {"BevelOuterLightColor", "clWhite"},
    {"BevelOuterShadowColor", "clGray"}};
// The first list is taken by value, so the shared constant passed in stays unchanged and the extra
// pairs go after its own.
TLigneFiche::TPaires Avec(TLigneFiche::TPaires a, const TLigneFiche::TPaires& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// This list and ProprietesPanelValeur are copied into the tables below while those are
// initialised, so they must stay defined above them: within one source file, globals are
// initialised in order of definition.
const TLigneFiche::TPaires SansBiseau = {{"BevelInner", "bvNone"}, {"BevelOuter", "bvNone"}, {"BorderWidth", "0"}};

// The option group of the check-box dialogs: ten boxes, as many shown as the dialog says.
const TDescriptionFiche& DescriptionParametres() {
  // Built at the first call and shared afterwards. Entry 0 is the group box and entry i is box i,
  // an order the constructor of the check-box dialog relies on.
  static const TDescriptionFiche d = [] {
    TDescriptionFiche lignes = {{"GroupBoxParametres", "TGroupBox", "MonConteneurMilieu", Aligner(alClient),
                                 {"VclDlgsParametres", "Paramètres"}, {0, fsBold}}};
    // Names are padded to two digits, "Parametre01" to "Parametre10". Box i sits at 20 * i, and
    // its width stays 0 until Affiche knows that of the group box.
    for (int32_t i = 1; i <= 10; ++i)
      lignes.push_back({std::string("Parametre") + (i < 10 ? "0" : "") + std::to_string(i), "TCheckBox",
                        "GroupBoxParametres", Bornes(10, 20 * i, 0, 17), {"", "Parametre " + std::to_string(i)}, {},
                        clNone, 0, {{"FontStyle", ""}}});
    return lignes;
  }();
  return d;
}

// The archive dialog's top strip: the base's label, its value (typed in place) and the browse button.
const TDescriptionFiche DescriptionBaseACompacter = {
    {"PanelGauche", "TPanel", "MonConteneurHaut", Aligner(alLeft, 93), {}, {}, clNone, 0, SansBiseau},
    {"LabelBase", "TLabel", "PanelGauche", Aligner(alLeft), {"VclDlgsBaseACompacter", "Base à compacter :"}, {},
     clNone, 0, {{"Top", "10"}}},
    {"PanelDroit", "TPanel", "MonConteneurHaut", Aligner(alRight, 90), {}, {}, clNone, 0, SansBiseau},
    {"BoutonParcourir", "TButton", "PanelDroit", Bornes(10, 0, 80, 25), {"VclDlgsParcourir", "Parcourir..."}, {},
     clNone, 0, {}, {{"OnClick", "Parcourir"}}},
    {"PanelFichier", "TLumPanel", "MonConteneurHaut", Aligner(alClient, 25), {}, {}, clWhite, 0, ProprietesPanelValeur,
     {{"OnDblClick", "SaisirFichier"}}},
};

// The copies picker's options: the title line above the files, the numbering and the e-mail below.
const TDescriptionFiche DescriptionCopies = {
    {"LabelTitre", "TLabel", "MonConteneurHaut", Bornes(10, 5, 600, 20), {}, {0, fsBold}, clNone, 0,
     {{"WordWrap", "True"}, {"AutoSize", "False"}}},
    {"LabelNumerotation", "TLabel", "MonConteneurMilieu", Bornes(0, 3, 450, 28), {}, {0, fsBold}, clNone, 0,
     {{"WordWrap", "True"}, {"AutoSize", "False"}}},
    {"RadioNumerotationAutomatique", "TRadioButton", "MonConteneurMilieu", Bornes(5, 41, 450, 17),
     {"VclDlgsNumerotationAutomatique", "Numérotation automatique"}, {}, clNone, 0, {{"Checked", "True"}},
     {{"OnClick", "NumerotationClick"}}},
    {"RadioRenumerotation", "TRadioButton", "MonConteneurMilieu", Bornes(5, 68, 400, 17),
     {"VclDlgsRenumérotationDesFichiers", "Renumérotation des fichiers à partir de"}, {}, clNone, 0, {},
     {{"OnClick", "NumerotationClick"}}},
    {"PanelNumeroDepart", "TLumPanel", "MonConteneurMilieu", Bornes(315, 63, 40, 20), {"", " 2"}, {}, clWhite, 0,
     Avec(ProprietesPanelValeur, {{"Enabled", "False"}}), {{"OnClick", "SaisirNumeroDepart"}}},
    {"Separateur", "TPanel", "MonConteneurMilieu", Bornes(0, 89, 450, 1), {}, {}, clBlack, 0,
     Avec(SansBiseau, {{"Visible", "False"}})},
    {"CheckEnvoyerParEmail", "TCheckBox", "MonConteneurMilieu", Bornes(0, 95, 450, 17),
     {"VclDlgsEnvoyerParEmail", "Envoyer les copies par e-mail"}, {}, clNone, 0, {{"Checked", "True"}},
     {{"OnClick", "EnvoyerParEmailClick"}}},
    {"LabelMessageEmail", "TLabel", "MonConteneurMilieu", Bornes(0, 122, 450, 15),
     {"VclDlgsMessageDeLEmail", "Message de l'e-mail :"}, {0, fsBold}, clNone, 0, {{"AutoSize", "False"}}},
    {"MemoMessageEmail", "TMemo", "MonConteneurMilieu", Bornes(0, 140, 450, 100), {}, {}, clNone, 0,
     {{"MaxLength", "509"}, {"WordWrap", "True"}, {"WantReturns", "True"}}, {{"OnKeyDown", "MessageEmailKeyDown"}}},
};

template <class T>
T* Trouver(TCustomForm& f, const char* nom) {
  // Gives null both when no component has that name and when it is of another type, so callers
  // test the result.
  return dynamic_cast<T*>(f.FindComponent(nom));
}

}  // namespace

std::string NomArchiveBase(const std::string& fichierBase) {
  const fs::path p(fichierBase);
  std::string ext = p.extension().string();
  std::string nom = p.stem().string();
  // The test is needed because substr(1) throws on an empty string. Only the last extension moves
  // into the brackets: "Base.v2.KORX" gives "Base.v2(KORX).zip". A name that merely starts with a
  // dot has no extension for the file system library, so ".base" gives ".base.zip".
  if (!ext.empty()) nom += "(" + ext.substr(1) + ")";
  return (p.parent_path() / (nom + ".zip")).string();
}

// ---------------------------------------------------------------- container dialogs
TCustomConteneursOpenDialog::TCustomConteneursOpenDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  // Created in the base constructor, so that the descendants' tables can already name these panels
  // as parents when their constructors run.
  panelHaut_ = CreerPanelHaut();
  panelMilieu_ = CreerPanelMilieu();
  Options &= ~ofOldStyleDialog;
}

TPanel* TCustomConteneursOpenDialog::CreerPanelHaut() { return PanelConteneur(this, "MonConteneurHaut"); }
TPanel* TCustomConteneursOpenDialog::CreerPanelMilieu() { return PanelConteneur(this, "MonConteneurMilieu"); }

void TCustomConteneursOpenDialog::DeclencherNotification1() {
  if (OnNotification1) OnNotification1(this);
}
void TCustomConteneursOpenDialog::DeclencherNotification2() {
  if (OnNotification2) OnNotification2(this);
}

bool TCustomConteneursOpenDialog::Execute() {
  // Must come before the heights are applied, since an override may change them, as the check-box
  // dialog does with HauteurPanelMilieu.
  PreparerPanneaux();
  panelHaut_->SetHeight(HauteurPanelHaut);
  panelMilieu_->SetHeight(HauteurPanelMilieu);
  // Puts the toolkit dialog's previous panel pointers back when Execute ends, whether by a return
  // or an exception, so the loan lasts for one run.
  struct Prete {
    TOpenDialog& d;
    TPanel *haut, *milieu;
    ~Prete() {
      d.PanelHaut = haut;
      d.PanelMilieu = milieu;
    }
  } prete{*this, PanelHaut, PanelMilieu};
  // A null pointer stands for a hidden panel; the panel itself is kept, so its flag can be set
  // again for a later run.
  PanelHaut = PanelHautVisible ? panelHaut_ : nullptr;
  PanelMilieu = PanelMilieuVisible ? panelMilieu_ : nullptr;
  TEvenementPrefixe montre(OnShow, [this] {
    // Affiche goes first so that the notification handlers find the widths set and the added
    // buttons built. The caller's own OnShow comes after all three.
    Affiche(*Form());
    DeclencherNotification1();
    DeclencherNotification2();
  });
  return TOpenDialog::Execute();
}

// ---------------------------------------------------------------- option check boxes
TCustomCheckBoxOpenDialog::TCustomCheckBoxOpenDialog(TComponent* AOwner) : TCustomConteneursOpenDialog(AOwner) {
  HauteurPanelMilieu = 30;
  PanelHautVisible = false;
  PanelMilieuVisible = true;
  ConstruireControles(*this, "CheckBoxOpenDialog", DescriptionParametres());
  // The pointers are looked up once and kept. In the loop below, i + 1 skips the group box at
  // entry 0 of the table.
  GroupBoxParametre = &ControleFiche<TGroupBox>(*this, "GroupBoxParametres");
  for (size_t i = 0; i < Parametres.size(); ++i)
    Parametres[i] = &ControleFiche<TCheckBox>(*this, DescriptionParametres()[i + 1].Nom);
}

// Larger values are cut to 10, the number of boxes built. The new count shows at the next Execute,
// when PreparerPanneaux applies it.
void TCustomCheckBoxOpenDialog::SetNombreDeParametre(uint32_t n) { nombre_ = std::min<uint32_t>(n, 10); }

void TCustomCheckBoxOpenDialog::PreparerPanneaux() {
  // All ten boxes are gone through, so that those shown by an earlier, larger count are hidden
  // again.
  for (uint32_t i = 1; i <= 10; ++i) {
    TCheckBox* c = Parametres[i - 1];
    c->SetTop(static_cast<int32_t>(20 * i));
    c->SetVisible(i <= nombre_);
  }
  // With 4 boxes the panel is 110 high: the last box starts at 80 and ends at 97, which leaves 13
  // below it. With none, 30 remains.
  HauteurPanelMilieu = static_cast<int32_t>(20 * nombre_ + 30);
}

void TCustomCheckBoxOpenDialog::Affiche(TCustomForm&) {
  // Boxes start at 10, so a width of the group box less 15 leaves 5 free on the right. This waits
  // for the show because the group box fills a panel whose width is not settled before.
  for (TCheckBox* c : Parametres) c->SetWidth(GroupBoxParametre->Width() - 15);
}

std::string TCustomCheckBoxSaveDialog::TitreParDefaut() const {
  return DialogsTexte("Dialogs_EnregistrerSous", "Enregistrer sous");
}

// ---------------------------------------------------------------- base archive
TParametreZipSaveDialog::TParametreZipSaveDialog(TComponent* AOwner) : TCustomCheckBoxSaveDialog(AOwner) {
  HauteurPanelHaut = 25;
  PanelHautVisible = true;
  SetNombreDeParametre(4);
  // Ties the event names written in DescriptionBaseACompacter to methods; a name changed in one
  // place must be changed in the other.
  static const TGestionnairesFiche gestionnaires = {
      {"Parcourir", &TParametreZipSaveDialog::Parcourir},
      {"SaisirFichier", &TParametreZipSaveDialog::SaisirFichier},
  };
  ConstruireControles(*this, "ParametreZipSaveDialog", DescriptionBaseACompacter, gestionnaires);
  PanelGauche = &ControleFiche<TPanel>(*this, "PanelGauche");
  LabelBase = &ControleFiche<TLabel>(*this, "LabelBase");
  PanelDroit = &ControleFiche<TPanel>(*this, "PanelDroit");
  BoutonParcourir = &ControleFiche<TButton>(*this, "BoutonParcourir");
  PanelFichier = &ControleFiche<TLumPanel>(*this, "PanelFichier");
  static const std::pair<const char*, const char*> Options[] = {
      {"VclDlgsAvecLesPhotos", "Avec les photos"},
      {"VclDlgsAvecLesLettresTypes", "Avec les lettres types"},
      {"VclDlgsAvecLesArchives", "Avec les archives"},
      {"VclDlgsAvecLesDocsJoints", "Avec les documents joints"},
  };
  // Replaces the "Parametre 1" to "Parametre 4" captions given by the shared table. The base
  // constructor has already filled Parametres.
  for (size_t i = 0; i < 4; ++i) Parametres[i]->SetCaption(DialogsTexte(Options[i].first, Options[i].second));
  ParcourirOpenDialog = new TOpenDialog(this);
  // The qualified name is required: the local array Options hides the member, and
  // TOpenDialog::Options reaches this dialog's own options.
  ParcourirOpenDialog->Options = TOpenDialog::Options & ~ofEnableSizing;
  // The browse dialog opens at half the width and a quarter of the height of the screen.
  ParcourirOpenDialog->OnShow = [this](TComponent*) {
    if (TCustomForm* f = ParcourirOpenDialog->Form())
      f->SetBounds(Screen().Width / 2, Screen().Height / 4, f->Width(), f->Height());
  };
}

void TParametreZipSaveDialog::Parcourir() {
  ParcourirOpenDialog->Options &= ~ofEnableSizing;
  const bool choisi = ParcourirOpenDialog->Execute();
  ParcourirOpenDialog->Options |= ofEnableSizing;
  // A cancelled browse leaves the shown base and the proposed archive name as they were.
  if (!choisi) return;
  const std::string base = ParcourirOpenDialog->FileName;
  PanelFichier->SetCaption(" " + base);
  // For "/data/Base.KORX" the panel shows " /data/Base.KORX" and FileName becomes
  // "/data/Base(KORX).zip". Without a form on screen the work ends here; otherwise the folder and
  // the name field follow.
  FileName = NomArchiveBase(base);
  // The dialog goes to the base's folder, so that confirming names the archive beside it.
  if (TCustomForm* f = Form()) {
    OuvrirDossier(fs::path(FileName).parent_path().string());
    if (TEdit* nom = Trouver<TEdit>(*f, "NomFichier")) nom->SetText(fs::path(FileName).filename().string());
  }
}

void TParametreZipSaveDialog::SaisirFichier() {
  TypeToucheDeValidation touche{};
  // The space put before the path for display is removed, so that it does not become part of the
  // text being edited.
  std::string texte = Rogne(PanelFichier->Caption());
  if (SaisirTexteDansRect(PanelFichier, TypeDonneeTexte, PanelFichier->ClientRect(), 255, true, false, false,
                          ValiderParRetour, touche, texte))
    PanelFichier->SetCaption(texte);
}

void TParametreZipSaveDialog::Affiche(TCustomForm& f) {
  GroupBoxParametre->SetCaption(DialogsTexte("VclDlgsOptionsDeCompactage", "Options de compactage"));
  TCustomCheckBoxSaveDialog::Affiche(f);
  // The table aligns the label to the left; the alignment is released first so that the label can
  // take a top of its own.
  LabelBase->SetAlign(alNone);
  LabelBase->SetTop(5);
}

// ---------------------------------------------------------------- folder pickers
void TActionRepertoire::Construire(TCustomForm& f, const std::string& libelleParDefaut, std::function<void()> valider) {
  // The OK button may be missing. Its bounds and caption are read before it is hidden, and each
  // use is guarded.
  TButton* ok = Trouver<TButton>(f, "OK");
  PanelNew = PanelConteneur(&f, "PanelNew");
  PanelNew->SetParent(&f);
  if (ok) PanelNew->SetBoundsRect(ok->BoundsRect());
  ButtonAction = new TButton(&f);
  ButtonAction->SetName("ButtonAction");
  ButtonAction->SetParent(PanelNew);
  ButtonAction->SetAlign(alClient);
  // The caption comes from LabelToButtonAction, else from libelleParDefaut, else from the OK
  // button. The statement after this one puts a non-empty default ahead of the OK caption.
  ButtonAction->SetCaption(!LabelToButtonAction.empty() ? LabelToButtonAction
                           : ok                         ? ok->Caption()
                                                        : libelleParDefaut);
  if (!libelleParDefaut.empty() && LabelToButtonAction.empty()) ButtonAction->SetCaption(libelleParDefaut);
  ButtonAction->OnClick = [valider](TComponent*) { valider(); };
  if (ok) {
    // OK also gives up its default role and is disabled, so that Enter goes to the action button
    // and the folder check cannot be bypassed.
    ok->SetDefault(false);
    ok->Hide();
    ok->SetEnabled(false);
  }
  ButtonAction->SetDefault(true);
  // Sets the button's first state without waiting for an event. The order matters, as
  // SelectionChange tests a path built on the FullPath that DossierChange has just set.
  DossierChange();
  SelectionChange();
}

void TActionRepertoire::DossierChange() {
  FullPath = d_.Dossier();
  // The closing "/" lets a selected name be appended directly; "/" itself and an empty path stay
  // unchanged. FullPath follows the browsing, so it also changes in a dialog that is then
  // cancelled: callers should read it after Execute returns true.
  if (!FullPath.empty() && FullPath.back() != '/') FullPath += '/';
}

void TActionRepertoire::SelectionChange() {
  NomSelectionne = d_.Selection();
  // With "/copies/" shown and "Mars" selected, "/copies/Mars" is tested; with nothing selected,
  // the shown folder is. A selected file is not a directory and disables the button.
  const bool existe = EstDossier(NomSelectionne.empty() ? FullPath : FullPath + NomSelectionne);
  // ButtonAction is null until Construire has first run, and a selection event may come before
  // that.
  if (ButtonAction) ButtonAction->SetEnabled(existe);
}

void TActionRepertoire::Valider() {
  // Checks the disk again, since the folder may have gone since the last event; the dialog then
  // stays open with the button disabled.
  SelectionChange();
  if (ButtonAction && !ButtonAction->Enabled()) return;
  // A selected sub-folder is returned without a closing "/", as "/copies/Mars", whereas the shown
  // folder keeps its own.
  if (!NomSelectionne.empty()) FullPath += NomSelectionne;
  // The chosen folder is only returned: the process's current folder stays where it is.
  if (TCustomForm* f = d_.Form()) f->ModalResult = mrOk;
}

TChoixRepertoireDialog::TChoixRepertoireDialog(TComponent* AOwner) : TDialogueDossier(AOwner), action_(*this) {
  Options = (Options & ~(ofEnableSizing | ofFileMustExist)) | ofPathMustExist;
}

void TChoixRepertoireDialog::ValiderRepertoire() { action_.Valider(); }

bool TChoixRepertoireDialog::Execute() {
  if (Options & ofOldStyleDialog) {
    // The old-style path uses neither the action button nor the events below. FullPath receives
    // the folder as SelectDirectory leaves it, with no "/" added.
    std::string dossier = InitialDir;
    if (!SelectDirectory(Title, "", dossier)) return false;
    action_.FullPath = dossier;
    return true;
  }
  // Copied at each run, because the public label may change between two runs.
  action_.LabelToButtonAction = LabelToButtonAction;
  TEvenementPrefixe montre(OnShow, [this] {
    // The empty default lets the button take over the OK caption when no label is set. Going
    // through ValiderRepertoire, which is virtual, lets a descendant change what confirming does.
    action_.Construire(*Form(), "", [this] { ValiderRepertoire(); });
  });
  TEvenementPrefixe dossier(OnFolderChange, [this] { action_.DossierChange(); });
  TEvenementPrefixe selection(OnSelectionChange, [this] { action_.SelectionChange(); });
  return TDialogueDossier::Execute();
}

// ---------------------------------------------------------------- teachers' copies
TChoixRepTavisendDialog::TChoixRepTavisendDialog(TComponent* AOwner, int32_t nombreProfesseurs)
    : TConteneursOpenDialog(AOwner), action_(*this) {
  dossiersSeuls_ = true;
  Filter = "* |*.qzt";
  Options = (Options & ~(ofEnableSizing | ofFileMustExist)) | ofPathMustExist;
  static const TGestionnairesFiche gestionnaires = {
      {"NumerotationClick", &TChoixRepTavisendDialog::NumerotationClick},
      {"SaisirNumeroDepart", &TChoixRepTavisendDialog::SaisirNumeroDepart},
      {"EnvoyerParEmailClick", &TChoixRepTavisendDialog::EnvoyerParEmailClick},
      {"MessageEmailKeyDown", &TChoixRepTavisendDialog::MessageEmailKeyDown},
  };
  // The last control of the middle panel is the message, from 140 to 240, so the height computed
  // at the end of this constructor is 244.
  ConstruireControles(*this, "ChoixRepTavisendDialog", DescriptionCopies, gestionnaires);
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  LabelNumerotation = &ControleFiche<TLabel>(*this, "LabelNumerotation");
  RadioNumerotationAutomatique = &ControleFiche<TRadioButton>(*this, "RadioNumerotationAutomatique");
  RadioRenumerotation = &ControleFiche<TRadioButton>(*this, "RadioRenumerotation");
  PanelNumeroDepart = &ControleFiche<TLumPanel>(*this, "PanelNumeroDepart");
  Separateur = &ControleFiche<TPanel>(*this, "Separateur");
  CheckEnvoyerParEmail = &ControleFiche<TCheckBox>(*this, "CheckEnvoyerParEmail");
  LabelMessageEmail = &ControleFiche<TLabel>(*this, "LabelMessageEmail");
  MemoMessageEmail = &ControleFiche<TMemo>(*this, "MemoMessageEmail");
  // Texts made of several parts.
  LabelTitre->SetCaption("Choisissez le répertoire de génération des copies pour les " +
                         std::to_string(nombreProfesseurs) + " professeurs sélectionnés :");
  LabelNumerotation->SetCaption(
      DialogsTexte("VclDlgsChoisissezModeNumerotation", "Choisissez le mode de numérotation des fichiers") + "\n" +
      DialogsTexte("VclDlgsGeneres", "générés :"));
  // The middle panel holds every option (its default height would cut the message).
  HauteurPanelMilieu = MemoMessageEmail->Top() + MemoMessageEmail->Height() + 4;
}

// Both radio buttons call this, so the state is read from RadioRenumerotation and not from the
// sender.
void TChoixRepTavisendDialog::NumerotationClick() { PanelNumeroDepart->SetEnabled(RadioRenumerotation->Checked()); }

void TChoixRepTavisendDialog::EnvoyerParEmailClick() {
  const bool avec = CheckEnvoyerParEmail->Checked();
  LabelMessageEmail->SetEnabled(avec);
  MemoMessageEmail->SetEnabled(avec);
}

void TChoixRepTavisendDialog::MessageEmailKeyDown(TComponent*, uint16_t& key, TShiftState) {
  if (key == VK_ESCAPE) key = 0;   // Escape in the message does not cancel the dialog
}

std::string TChoixRepTavisendDialog::TitreParDefaut() const {
  return DialogsTexte("Dialogs_ChoisirDossier", "Choisir un dossier");
}

std::string TChoixRepTavisendDialog::LibelleOK() const { return DialogsTexte("VclDlgsGenerer", "Générer"); }

void TChoixRepTavisendDialog::ValiderRepertoire() { action_.Valider(); }

void TChoixRepTavisendDialog::Affiche(TCustomForm& f) {
  // LibelleOK is passed as the default caption, so the button does not fall back on the text of
  // the hidden OK button.
  action_.Construire(f, LabelToButtonAction.empty() ? LibelleOK() : LabelToButtonAction,
                     [this] { ValiderRepertoire(); });
  LabelTitre->SetWidth(panelHaut_->Width() - LabelTitre->Left());
  // These controls stretch to the panel's right edge. RadioRenumerotation and PanelNumeroDepart
  // are left out: the number panel, from 315 to 355, lies within the radio button's 5 to 405, and
  // both keep their places.
  for (TControl* c : std::initializer_list<TControl*>{LabelNumerotation, RadioNumerotationAutomatique, Separateur,
                                                      CheckEnvoyerParEmail, LabelMessageEmail, MemoMessageEmail})
    c->SetWidth(panelMilieu_->Width() - c->Left());
  // Done again at each show, as the box may have been changed in code since the last run.
  LabelMessageEmail->SetEnabled(CheckEnvoyerParEmail->Checked());
  MemoMessageEmail->SetEnabled(CheckEnvoyerParEmail->Checked());
  // Trimming before the space is added keeps exactly one in front, however often the dialog is
  // shown.
  PanelNumeroDepart->SetCaption(" " + Rogne(PanelNumeroDepart->Caption()));
  // Only the action button and Cancel end the dialog, not the window's close request.
  if (TButton* annuler = Trouver<TButton>(f, "Cancel")) {
    // Shared by the two handlers below, which outlive this method. Each show makes a new flag, so
    // an earlier cancel does not count.
    auto annule = std::make_shared<bool>(false);
    TNotifyEvent clic = annuler->OnClick;
    // The flag is raised before the original click handler runs, because that handler may itself
    // start the closing and so the query below.
    annuler->OnClick = [annule, clic](TComponent* s) {
      *annule = true;
      if (clic) clic(s);
    };
    f.OnCloseQuery = [annule](TComponent* s, bool& ok) {
      auto* fiche = static_cast<TCustomForm*>(s);
      // A cancel result is accepted only after a click on Cancel; other results, such as mrOk from
      // Valider, pass.
      ok = fiche->ModalResult != mrCancel || *annule;
    };
  }
}

bool TChoixRepTavisendDialog::Execute() {
  action_.LabelToButtonAction = LabelToButtonAction;
  // OnShow is left to the base Execute, which reaches Construire through Affiche; only the folder
  // and selection events are added here.
  TEvenementPrefixe dossier(OnFolderChange, [this] { action_.DossierChange(); });
  TEvenementPrefixe selection(OnSelectionChange, [this] { action_.SelectionChange(); });
  return TConteneursOpenDialog::Execute();
}

void TChoixRepTavisendDialog::SaisirNumeroDepart() {
  TypeToucheDeValidation touche{};
  const std::string avant = Rogne(PanelNumeroDepart->Caption());
  std::string texte = avant;
  if (!SaisirTexteDansRect(PanelNumeroDepart, TypeDonneeTexte, PanelNumeroDepart->ClientRect(), 255, true, false,
                           false, ValiderParRetour, touche, texte))
    return;
  texte = Rogne(texte);
  int64_t n = 0;
  auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
  // The whole text must be a number from 1 to 2147483647. "12a" stops before the end, "-3" fails
  // the range, and a value too large even for 64 bits is reported through ec. "007" passes and is
  // shown as " 7".
  if (ec == std::errc() && fin == texte.data() + texte.size() && !texte.empty() && n > 0 && n <= INT32_MAX) {
    PanelNumeroDepart->SetCaption(" " + std::to_string(n));
    return;
  }
  AfficherDialogueMessage(DialogsTexte("VclDlgsFormatNonValide", "Le format du nombre n'est pas valide."), mtWarning,
                          mbOK, 0);
  PanelNumeroDepart->SetCaption(" " + avant);
}

}  // namespace korvale
