#include "ui/dialogs/VclDlgs.h"

#include <charconv>
#include <filesystem>
#include <memory>

#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/messages/VclDlgsMessage.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// Puts an action in front of an event for the time of a run, then gives the event back.
class TEvenementPrefixe {
 public:
  TEvenementPrefixe(TNotifyEvent& e, std::function<void()> avant) : e_(e), garde_(e) {
    TNotifyEvent suite = e;
    e = [avant = std::move(avant), suite](TComponent* s) {
      avant();
      if (suite) suite(s);
    };
  }
  ~TEvenementPrefixe() { e_ = garde_; }
  TEvenementPrefixe(const TEvenementPrefixe&) = delete;
  TEvenementPrefixe& operator=(const TEvenementPrefixe&) = delete;

 private:
  TNotifyEvent& e_;
  TNotifyEvent garde_;
};

TPanel* PanelConteneur(TComponent* owner, const char* nom) {
  TPanel* p = new TPanel(owner);
  p->SetName(nom);
  p->SetCaption("");
  p->SetBevelInner(bvNone);
  p->SetBevelOuter(bvNone);
  p->SetBorderWidth(0);
  return p;
}

void Gras(TControl* c, bool gras) {
  c->ChangeFont([gras](TFont& f) { f.Style = gras ? fsBold : 0; });
}

// The white panel with lowered bevels that shows a value typed in place.
TLumPanel* PanelValeur(TComponent* owner, TWinControl* parent, const char* nom) {
  TLumPanel* p = new TLumPanel(owner);
  p->SetName(nom);
  p->SetParent(parent);
  p->SetAlignment(taLeftJustify);
  p->SetBevelInner(bvLowered);
  p->SetBevelInnerLightColor(static_cast<TColor>(0xE4E4E4));
  p->SetBevelInnerShadowColor(clBlack);
  p->SetBevelOuter(bvLowered);
  p->SetBevelOuterLightColor(clWhite);
  p->SetBevelOuterShadowColor(clGray);
  p->SetColor(clWhite);
  return p;
}

std::string Rogne(const std::string& s) {
  size_t d = s.find_first_not_of(' ');
  if (d == std::string::npos) return {};
  return s.substr(d, s.find_last_not_of(' ') - d + 1);
}

bool EstDossier(const std::string& chemin) {
  std::error_code ec;
  return !chemin.empty() && fs::is_directory(chemin, ec);
}

template <class T>
T* Trouver(TCustomForm& f, const char* nom) {
  return dynamic_cast<T*>(f.FindComponent(nom));
}

}  // namespace

std::string NomArchiveBase(const std::string& fichierBase) {
  const fs::path p(fichierBase);
  std::string ext = p.extension().string();
  std::string nom = p.stem().string();
  if (!ext.empty()) nom += "(" + ext.substr(1) + ")";
  return (p.parent_path() / (nom + ".zip")).string();
}

// ---------------------------------------------------------------- container dialogs
TCustomConteneursOpenDialog::TCustomConteneursOpenDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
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
  PreparerPanneaux();
  panelHaut_->SetHeight(HauteurPanelHaut);
  panelMilieu_->SetHeight(HauteurPanelMilieu);
  struct Prete {
    TOpenDialog& d;
    TPanel *haut, *milieu;
    ~Prete() {
      d.PanelHaut = haut;
      d.PanelMilieu = milieu;
    }
  } prete{*this, PanelHaut, PanelMilieu};
  PanelHaut = PanelHautVisible ? panelHaut_ : nullptr;
  PanelMilieu = PanelMilieuVisible ? panelMilieu_ : nullptr;
  TEvenementPrefixe montre(OnShow, [this] {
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
  GroupBoxParametre = CreerGroupBoxParametre();
  CreerParametres();
}

void TCustomCheckBoxOpenDialog::SetNombreDeParametre(uint32_t n) { nombre_ = std::min<uint32_t>(n, 10); }

TGroupBox* TCustomCheckBoxOpenDialog::CreerGroupBoxParametre() {
  TGroupBox* g = new TGroupBox(this);
  g->SetName("GroupBoxParametres");
  g->SetParent(panelMilieu_);
  g->SetCaption(DialogsTexte("VclDlgsParametres", "Paramètres"));
  Gras(g, true);
  g->SetAlign(alClient);
  return g;
}

void TCustomCheckBoxOpenDialog::CreerParametres() {
  for (int32_t i = 1; i <= 10; ++i) {
    TCheckBox* c = new TCheckBox(this);
    c->SetName(std::string("Parametre") + (i < 10 ? "0" : "") + std::to_string(i));
    c->SetParent(GroupBoxParametre);
    c->SetCaption("Parametre " + std::to_string(i));
    Gras(c, false);
    c->SetBounds(10, 20 * i, GroupBoxParametre->Width() - 15, 17);
    Parametres[static_cast<size_t>(i - 1)] = c;
  }
}

void TCustomCheckBoxOpenDialog::PreparerPanneaux() {
  for (uint32_t i = 1; i <= 10; ++i) {
    TCheckBox* c = Parametres[i - 1];
    c->SetTop(static_cast<int32_t>(20 * i));
    c->SetVisible(i <= nombre_);
  }
  HauteurPanelMilieu = static_cast<int32_t>(20 * nombre_ + 30);
}

void TCustomCheckBoxOpenDialog::Affiche(TCustomForm&) {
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
  PanelGauche = PanelConteneur(this, "PanelGauche");
  PanelGauche->SetParent(panelHaut_);
  PanelGauche->SetWidth(93);
  PanelGauche->SetAlign(alLeft);
  LabelBase = new TLabel(this);
  LabelBase->SetName("LabelBase");
  LabelBase->SetParent(PanelGauche);
  LabelBase->SetCaption(DialogsTexte("VclDlgsBaseACompacter", "Base à compacter :"));
  LabelBase->SetTop(10);
  LabelBase->SetAlign(alLeft);
  PanelDroit = PanelConteneur(this, "PanelDroit");
  PanelDroit->SetParent(panelHaut_);
  PanelDroit->SetWidth(90);
  PanelDroit->SetAlign(alRight);
  BoutonParcourir = new TButton(this);
  BoutonParcourir->SetName("BoutonParcourir");
  BoutonParcourir->SetParent(PanelDroit);
  BoutonParcourir->SetCaption(DialogsTexte("VclDlgsParcourir", "Parcourir..."));
  BoutonParcourir->SetBounds(10, 0, PanelDroit->Width() - 10, HauteurPanelHaut);
  BoutonParcourir->OnClick = [this](TComponent*) { Parcourir(); };
  PanelFichier = PanelValeur(this, panelHaut_, "PanelFichier");
  PanelFichier->SetHeight(HauteurPanelHaut);
  PanelFichier->SetAlign(alClient);
  PanelFichier->OnDblClick = [this](TComponent*) { SaisirFichier(); };
  static const std::pair<const char*, const char*> Options[] = {
      {"VclDlgsAvecLesPhotos", "Avec les photos"},
      {"VclDlgsAvecLesLettresTypes", "Avec les lettres types"},
      {"VclDlgsAvecLesArchives", "Avec les archives"},
      {"VclDlgsAvecLesDocsJoints", "Avec les documents joints"},
  };
  for (size_t i = 0; i < 4; ++i) Parametres[i]->SetCaption(DialogsTexte(Options[i].first, Options[i].second));
  ParcourirOpenDialog = new TOpenDialog(this);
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
  if (!choisi) return;
  const std::string base = ParcourirOpenDialog->FileName;
  PanelFichier->SetCaption(" " + base);
  FileName = NomArchiveBase(base);
  // The dialog goes to the base's folder, so that confirming names the archive beside it.
  if (TCustomForm* f = Form()) {
    OuvrirDossier(fs::path(FileName).parent_path().string());
    if (TEdit* nom = Trouver<TEdit>(*f, "NomFichier")) nom->SetText(fs::path(FileName).filename().string());
  }
}

void TParametreZipSaveDialog::SaisirFichier() {
  TypeToucheDeValidation touche{};
  std::string texte = Rogne(PanelFichier->Caption());
  if (SaisirTexteDansRect(PanelFichier, TypeDonneeTexte, PanelFichier->ClientRect(), 255, true, false, false,
                          ValiderParRetour, touche, texte))
    PanelFichier->SetCaption(texte);
}

void TParametreZipSaveDialog::Affiche(TCustomForm& f) {
  GroupBoxParametre->SetCaption(DialogsTexte("VclDlgsOptionsDeCompactage", "Options de compactage"));
  TCustomCheckBoxSaveDialog::Affiche(f);
  LabelBase->SetAlign(alNone);
  LabelBase->SetTop(5);
}

// ---------------------------------------------------------------- folder pickers
void TActionRepertoire::Construire(TCustomForm& f, const std::string& libelleParDefaut, std::function<void()> valider) {
  TButton* ok = Trouver<TButton>(f, "OK");
  PanelNew = PanelConteneur(&f, "PanelNew");
  PanelNew->SetParent(&f);
  if (ok) PanelNew->SetBoundsRect(ok->BoundsRect());
  ButtonAction = new TButton(&f);
  ButtonAction->SetName("ButtonAction");
  ButtonAction->SetParent(PanelNew);
  ButtonAction->SetAlign(alClient);
  ButtonAction->SetCaption(!LabelToButtonAction.empty() ? LabelToButtonAction
                           : ok                         ? ok->Caption()
                                                        : libelleParDefaut);
  if (!libelleParDefaut.empty() && LabelToButtonAction.empty()) ButtonAction->SetCaption(libelleParDefaut);
  ButtonAction->OnClick = [valider](TComponent*) { valider(); };
  if (ok) {
    ok->SetDefault(false);
    ok->Hide();
    ok->SetEnabled(false);
  }
  ButtonAction->SetDefault(true);
  DossierChange();
  SelectionChange();
}

void TActionRepertoire::DossierChange() {
  FullPath = d_.Dossier();
  if (!FullPath.empty() && FullPath.back() != '/') FullPath += '/';
}

void TActionRepertoire::SelectionChange() {
  NomSelectionne = d_.Selection();
  const bool existe = EstDossier(NomSelectionne.empty() ? FullPath : FullPath + NomSelectionne);
  if (ButtonAction) ButtonAction->SetEnabled(existe);
}

void TActionRepertoire::Valider() {
  SelectionChange();
  if (ButtonAction && !ButtonAction->Enabled()) return;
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
    std::string dossier = InitialDir;
    if (!SelectDirectory(Title, "", dossier)) return false;
    action_.FullPath = dossier;
    return true;
  }
  action_.LabelToButtonAction = LabelToButtonAction;
  TEvenementPrefixe montre(OnShow, [this] {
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
  LabelTitre = new TLabel(this);
  LabelTitre->SetName("LabelTitre");
  LabelTitre->SetParent(panelHaut_);
  Gras(LabelTitre, true);
  LabelTitre->SetWordWrap(true);
  LabelTitre->SetAutoSize(false);
  LabelTitre->SetCaption("Choisissez le répertoire de génération des copies pour les " +
                         std::to_string(nombreProfesseurs) + " professeurs sélectionnés :");
  LabelTitre->SetBounds(10, 5, 600, 20);

  TPanel* m = panelMilieu_;
  LabelNumerotation = new TLabel(this);
  LabelNumerotation->SetName("LabelNumerotation");
  LabelNumerotation->SetParent(m);
  Gras(LabelNumerotation, true);
  LabelNumerotation->SetWordWrap(true);
  LabelNumerotation->SetAutoSize(false);
  LabelNumerotation->SetCaption(
      DialogsTexte("VclDlgsChoisissezModeNumerotation", "Choisissez le mode de numérotation des fichiers") + "\n" +
      DialogsTexte("VclDlgsGeneres", "générés :"));
  LabelNumerotation->SetBounds(0, 3, 450, 28);
  auto radio = [&](const char* nom, const std::string& texte, int32_t haut, int32_t largeur) {
    TRadioButton* r = new TRadioButton(this);
    r->SetName(nom);
    r->SetParent(m);
    r->SetCaption(texte);
    r->SetBounds(5, haut, largeur, 17);
    return r;
  };
  RadioNumerotationAutomatique =
      radio("RadioNumerotationAutomatique",
            DialogsTexte("VclDlgsNumerotationAutomatique", "Numérotation automatique"), 41, 450);
  RadioRenumerotation = radio(
      "RadioRenumerotation", DialogsTexte("VclDlgsRenumérotationDesFichiers", "Renumérotation des fichiers à partir de"),
      RadioNumerotationAutomatique->Top() + 17 + 10, 400);
  RadioNumerotationAutomatique->SetChecked(true);
  PanelNumeroDepart = PanelValeur(this, m, "PanelNumeroDepart");
  PanelNumeroDepart->SetCaption(" 2");
  PanelNumeroDepart->SetBounds(RadioRenumerotation->Left() + RadioRenumerotation->Width() - 90,
                               RadioRenumerotation->Top() - 5, 40, 20);
  PanelNumeroDepart->SetEnabled(false);
  for (TRadioButton* r : {RadioNumerotationAutomatique, RadioRenumerotation})
    r->OnClick = [this](TComponent*) { PanelNumeroDepart->SetEnabled(RadioRenumerotation->Checked()); };
  PanelNumeroDepart->OnClick = [this](TComponent*) { SaisirNumeroDepart(); };
  Separateur = PanelConteneur(this, "Separateur");
  Separateur->SetParent(m);
  Separateur->SetColor(clBlack);
  Separateur->SetBounds(0, RadioRenumerotation->Top() + 17 + 4, 450, 1);
  Separateur->Hide();
  CheckEnvoyerParEmail = new TCheckBox(this);
  CheckEnvoyerParEmail->SetName("CheckEnvoyerParEmail");
  CheckEnvoyerParEmail->SetParent(m);
  CheckEnvoyerParEmail->SetCaption(DialogsTexte("VclDlgsEnvoyerParEmail", "Envoyer les copies par e-mail"));
  CheckEnvoyerParEmail->SetBounds(0, RadioRenumerotation->Top() + 17 + 10, 450, 17);
  LabelMessageEmail = new TLabel(this);
  LabelMessageEmail->SetName("LabelMessageEmail");
  LabelMessageEmail->SetParent(m);
  Gras(LabelMessageEmail, true);
  LabelMessageEmail->SetAutoSize(false);
  LabelMessageEmail->SetCaption(DialogsTexte("VclDlgsMessageDeLEmail", "Message de l'e-mail :"));
  LabelMessageEmail->SetBounds(0, CheckEnvoyerParEmail->Top() + 17 + 10, 450, 15);
  MemoMessageEmail = new TMemo(this);
  MemoMessageEmail->SetName("MemoMessageEmail");
  MemoMessageEmail->SetParent(m);
  MemoMessageEmail->MaxLength = 509;
  MemoMessageEmail->SetWordWrap(true);
  MemoMessageEmail->WantReturns = true;
  MemoMessageEmail->SetBounds(0, LabelMessageEmail->Top() + 15 + 3, 450, 100);
  MemoMessageEmail->OnKeyDown = [](TComponent*, uint16_t& key, TShiftState) {
    if (key == VK_ESCAPE) key = 0;   // Escape in the message does not cancel the dialog
  };
  CheckEnvoyerParEmail->SetChecked(true);
  CheckEnvoyerParEmail->OnClick = [this](TComponent*) {
    const bool avec = CheckEnvoyerParEmail->Checked();
    LabelMessageEmail->SetEnabled(avec);
    MemoMessageEmail->SetEnabled(avec);
  };
  // The middle panel holds every option (its default height would cut the message).
  HauteurPanelMilieu = MemoMessageEmail->Top() + MemoMessageEmail->Height() + 4;
}

std::string TChoixRepTavisendDialog::TitreParDefaut() const {
  return DialogsTexte("Dialogs_ChoisirDossier", "Choisir un dossier");
}

std::string TChoixRepTavisendDialog::LibelleOK() const { return DialogsTexte("VclDlgsGenerer", "Générer"); }

void TChoixRepTavisendDialog::ValiderRepertoire() { action_.Valider(); }

void TChoixRepTavisendDialog::Affiche(TCustomForm& f) {
  action_.Construire(f, LabelToButtonAction.empty() ? LibelleOK() : LabelToButtonAction,
                     [this] { ValiderRepertoire(); });
  LabelTitre->SetWidth(panelHaut_->Width() - LabelTitre->Left());
  for (TControl* c : std::initializer_list<TControl*>{LabelNumerotation, RadioNumerotationAutomatique, Separateur,
                                                      CheckEnvoyerParEmail, LabelMessageEmail, MemoMessageEmail})
    c->SetWidth(panelMilieu_->Width() - c->Left());
  LabelMessageEmail->SetEnabled(CheckEnvoyerParEmail->Checked());
  MemoMessageEmail->SetEnabled(CheckEnvoyerParEmail->Checked());
  PanelNumeroDepart->SetCaption(" " + Rogne(PanelNumeroDepart->Caption()));
  // Only the action button and Cancel end the dialog, not the window's close request.
  if (TButton* annuler = Trouver<TButton>(f, "Cancel")) {
    auto annule = std::make_shared<bool>(false);
    TNotifyEvent clic = annuler->OnClick;
    annuler->OnClick = [annule, clic](TComponent* s) {
      *annule = true;
      if (clic) clic(s);
    };
    f.OnCloseQuery = [annule](TComponent* s, bool& ok) {
      auto* fiche = static_cast<TCustomForm*>(s);
      ok = fiche->ModalResult != mrCancel || *annule;
    };
  }
}

bool TChoixRepTavisendDialog::Execute() {
  action_.LabelToButtonAction = LabelToButtonAction;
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
  if (ec == std::errc() && fin == texte.data() + texte.size() && !texte.empty() && n > 0 && n <= INT32_MAX) {
    PanelNumeroDepart->SetCaption(" " + std::to_string(n));
    return;
  }
  AfficherDialogueMessage(DialogsTexte("VclDlgsFormatNonValide", "Le format du nombre n'est pas valide."), mtWarning,
                          mbOK, 0);
  PanelNumeroDepart->SetCaption(" " + avant);
}

}  // namespace korvale
