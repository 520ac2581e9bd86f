#include "screens/general/EcnMenus.h"

#include <filesystem>

#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/FicheTransfertClient.h"
#include "exchange/bases/GenerationFichierProf.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "screens/general/EcnAssistantConstructionBase.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "toolkit/ui/StdCtrls.h"
#include "screens/general/EcnAttributionPhoto.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnParametre.h"
#include "screens/general/EcnPreference.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/KorMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "ui/dialogs/ReouvertureBases.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheMenus* FicheMenus = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheMenus);

namespace {

// The strip of the command bar above the main screen area.
constexpr int32_t EcnMenusHauteurBarre = 30;

const TDescriptionFiche DescriptionMenus = {
    {"FicheMenus", "TForm", "", Bornes(0, 0, 1024, 720), {"", "KORVALE"}, {}, clNone, 0, {},
     {{"OnResize", "FormResize"}}},
    {"MenuPrincipal", "TMainMenu", ""},
    {"MenuFichier", "TMenuItem", "MenuPrincipal", {}, {"", "&Fichier"}},
    {"CmdRouvrir", "TMenuItem", "MenuFichier", {}, {"", "Rouvrir une base"}},
    {"CmdEnregistrer", "TMenuItem", "MenuFichier", {}, {"", "&Enregistrer"}, {}, clNone, 0,
     {{"ShortCut", "Ctrl+E"}}, {{"OnClick", "CmdEnregistrerClick"}}},
    {"CmdAssistantConstructionBase", "TMenuItem", "MenuFichier", {},
     {"EcnMenusAssistantConstructionBase", "Assistant de construction de base"}, {}, clNone, 0, {},
     {{"OnClick", "CmdAssistantConstructionBaseClick"}}},
    {"CmdConstruireDepuisAnneePrecedente", "TMenuItem", "MenuFichier", {},
     {"", "Construire une base \xC3\xA0 partir de celle de l'ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"}, {},
     clNone, 0, {}, {{"OnClick", "CmdConstruireDepuisAnneePrecedenteClick"}}},
    {"TraitFichier", "TMenuItem", "MenuFichier", {}, {"", "-"}},
    {"CmdQuitter", "TMenuItem", "MenuFichier", {}, {"", "&Quitter"}, {}, clNone, 0, {},
     {{"OnClick", "CmdQuitterClick"}}},
    {"MenuParametres", "TMenuItem", "MenuPrincipal", {}, {"", "&Param\xC3\xA8tres"}},
    {"CmdParametresGeneraux", "TMenuItem", "MenuParametres", {}, {"", "Param\xC3\xA8tres g\xC3\xA9n\xC3\xA9raux"}, {}, clNone, 0,
     {}, {{"OnClick", "CmdParametresGenerauxClick"}}},
    {"CmdListesValeurs", "TMenuItem", "MenuParametres", {}, {"", "Listes de valeurs"}, {}, clNone, 0, {},
     {{"OnClick", "CmdListesValeursClick"}}},
    {"CmdAttribuerPhotos", "TMenuItem", "MenuParametres", {},
     {"EcnMenusCmdImporterEtAttribuerAutomatiquePhoto", "Attribuer automatiquement les photos"}},
    {"CmdAttribuerPhotosEleves", "TMenuItem", "CmdAttribuerPhotos", {},
     {"EcnMenusCmdImporterEtAttribuerAutomatiquePhotoEleve", "des \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {},
     {{"OnClick", "CmdAttribuerPhotosClick"}}},
    {"CmdAttribuerPhotosProfesseurs", "TMenuItem", "CmdAttribuerPhotos", {},
     {"EcnMenusCmdImporterEtAttribuerAutomatiquePhotoProf", "des professeurs"}, {}, clNone, 1, {},
     {{"OnClick", "CmdAttribuerPhotosClick"}}},
    {"CmdExporterPhotos", "TMenuItem", "MenuParametres", {}, {"EcnMenusCmdExportPhotos", "Exporter les photos"}},
    {"CmdExporterPhotosEleves", "TMenuItem", "CmdExporterPhotos", {}, {"", "des \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0,
     {}, {{"OnClick", "CmdExporterPhotosClick"}}},
    {"CmdExporterPhotosProfesseurs", "TMenuItem", "CmdExporterPhotos", {}, {"", "des professeurs"}, {}, clNone, 1, {},
     {{"OnClick", "CmdExporterPhotosClick"}}},
    {"MenuNotes", "TMenuItem", "MenuPrincipal", {}, {"", "&Notes"}},
    {"CmdEchangeTavisend", "TMenuItem", "MenuNotes", {}, {"", "Fichiers de notes"}},
    {"CmdCopiesProfesseurs", "TMenuItem", "CmdEchangeTavisend", {}, {"", "Tous les professeurs"}, {}, clNone, 0, {},
     {{"OnClick", "CmdCopiesProfesseursClick"}}},
    {"DebutFamilles", "TMenuItem", "CmdEchangeTavisend", {}, {"", "-"}},
    {"FinFamilles", "TMenuItem", "CmdEchangeTavisend", {}, {"", "-"}},
    {"PanelBarre", "TPanel", "", Aligner(alTop, EcnMenusHauteurBarre), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelSpecial", "TPanel", "PanelBarre", Aligner(alRight, 220), {}, {0, fsBold}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"BoutonsGeneraux", "TBoutonsGeneraux", "PanelBarre", Aligner(alClient), {}, {}, clNone, 0,
     {{"MargeHaut", "3"}}, {{"OnSourisClick", "BoutonsGenerauxClick"}}},
    // The mode buttons of the tab shown, the whole width under the tab bar: they keep their place
    // whether the screen has a side list or not, so a second click at the same place hits the same mode.
    // The strip is as high as the rows its buttons wrap to (one row: as designed).
    {"PanelModes", "TPanel", "", Aligner(alTop, 28).HauteurSelonContenu(), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    // The side-list area, shown only beside a screen that has a side list.
    {"PanelListeAnnexe", "TPanel", "", Aligner(alLeft, LargeurZoneListeAnnexe), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    // The period selector over the side list, its fields under each other in this narrow area:
    // as high as what it shows, the side list taking the rest.
    {"PanelPeriodeHote", "TPanel", "PanelListeAnnexe", Aligner(alTop, 26).HauteurSelonContenu(), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"PanelListeLaterale", "TPanel", "PanelListeAnnexe", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelAffichage", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"TimerSauvegarde", "TTimer", "", {}, {}, {}, clNone, 0, {{"Interval", "900000"}, {"Enabled", "False"}},
     {{"OnTimer", "TimerSauvegardeTimer"}}},
};
const TGestionnairesFiche GestionnairesMenus = {
    {"TimerSauvegardeTimer", &TFicheMenus::TimerSauvegardeTimer},
    {"CmdEnregistrerClick", &TFicheMenus::CmdEnregistrerClick},
    {"CmdQuitterClick", &TFicheMenus::CmdQuitterClick},
    {"FormResize", &TFicheMenus::FormResize},
    {"BoutonsGenerauxClick", &TFicheMenus::BoutonsGenerauxClick},
    {"BoutonModeClick", &TFicheMenus::BoutonModeClick},
    {"CmdAssistantConstructionBaseClick", &TFicheMenus::CmdAssistantConstructionBaseClick},
    {"CmdConstruireDepuisAnneePrecedenteClick", &TFicheMenus::CmdConstruireDepuisAnneePrecedenteClick},
    {"CmdParametresGenerauxClick", &TFicheMenus::CmdParametresGenerauxClick},
    {"CmdListesValeursClick", &TFicheMenus::CmdListesValeursClick},
    {"CmdAttribuerPhotosClick", &TFicheMenus::CmdAttribuerPhotosClick},
    {"CmdExporterPhotosClick", &TFicheMenus::CmdExporterPhotosClick},
    {"CmdCopiesProfesseursClick", &TFicheMenus::CmdCopiesProfesseursClick},
};

}  // namespace

namespace {
// The side lists the host docks, by kind: their window made, laid out in the side area, freed.
struct TListeLateraleHote {
  uint8_t Genre;
  TFicheListeLaterale* (*Creer)();
  void (*Disposer)();
  void (*Liberer)();
};
constexpr TListeLateraleHote ListesLateralesHote[] = {
    {2, [] { return static_cast<TFicheListeLaterale*>(CreerFicheListeProfesseurs()); }, RetaillerListeProfesseurs,
     LibererFicheListeProfesseurs},
    {3, [] { return static_cast<TFicheListeLaterale*>(CreerFicheListeClasses()); }, DisposerListeClasses,
     LibererFicheListeClasses},
    {4, [] { return static_cast<TFicheListeLaterale*>(CreerFicheListeGroupes()); }, RetaillerListeGroupes,
     LibererFicheListeGroupes},
    {5, [] { return static_cast<TFicheListeLaterale*>(CreerFicheListeEleves()); }, RetaillerListeEleves,
     LibererFicheListeEleves},
};
const TListeLateraleHote* ListeLateraleHote(uint8_t genre) {
  for (const TListeLateraleHote& l : ListesLateralesHote)
    if (l.Genre == genre) return &l;
  return nullptr;
}
}  // namespace

bool SauvegarderBase() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (!base) return false;
  const bool fait = TGestionnaireFichier::EnregistrerBaseCourante();
  if (fait) BaseModifieeHorsFichier = false;
  return fait;
}

TFicheMenus::TFicheMenus(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionMenus, GestionnairesMenus);
  MenuPrincipal = &ControleFiche<TMainMenu>(*this, "MenuPrincipal");
  BarreBoutons = &ControleFiche<TBoutonsGeneraux>(*this, "BoutonsGeneraux");
  Special = &ControleFiche<TControl>(*this, "PanelSpecial");
  PanelBarre = &ControleFiche<TWinControl>(*this, "PanelBarre");
  PanelListeAnnexe = &ControleFiche<TWinControl>(*this, "PanelListeAnnexe");
  PanelAffichage = &ControleFiche<TWinControl>(*this, "PanelAffichage");
  PanelModes = &ControleFiche<TWinControl>(*this, "PanelModes");
  PanelPeriodeHote = &ControleFiche<TWinControl>(*this, "PanelPeriodeHote");
  // The screen docked in the display area follows the area's size.
  PanelAffichage->OnResize = [this, suite = PanelAffichage->OnResize](TComponent* sender) {
    if (ecran_ && ecran_->Disposer) ecran_->Disposer();
    if (suite) suite(sender);
  };
  TMultiFichier::AjouterFichier(&fichiers_);
  TimerSauvegarde = &ControleFiche<TTimer>(*this, "TimerSauvegarde");
  SetMenu(MenuPrincipal);
  AppliquerBoutonsGenerauxConception(*BarreBoutons);
  ConstruireMenuReouverture(MenusBasesRecentes[0], &ControleFiche<TMenuItem>(*this, "CmdRouvrir"));
  ActualiserMenusBasesRecentes();
  hotePrecedent_ = HoteEcrans();
  InstallerHoteEcrans(this);
  if (!FicheMenus) FicheMenus = this;
  if (FicheMenus == this) {
    // The automatic save starts on at the preferences' default interval.
    ::korvale::ReinitialiserSauvegardeAutomatique();
    // A run of teachers' copies suspends this window's automatic save; the sub-family entries of
    // the grade-file menu run such a run.
    SauvegardeAutomatique() = {[this] { return TimerSauvegarde->Enabled(); },
                               [this](bool active) { TimerSauvegarde->SetEnabled(active); }};
    CrochetsEcrans().EnvoyerFichiersProfesseursSousFamille.Installer(
        "EcnMenus", [](uint32_t sousFamille) { GenererCopiesProfesseursSousFamille(sousFamille, false); });
    InstallerOngletsEcrans();
  }
  // The application-wide selection window the screens' choices share.
  if (!FicheSelection) CreerFicheSelection();
  ActualiserFichiersOuverts();
  ActualiserMenus();
  // The command bar follows the session's rights and the base at each idle turn (it repaints
  // only what changed).
  idle_ = Application().AddIdleHandler([this] {
    ActualiserFichiersOuverts();
    ActualiserMenus();
  });
  // The size classes are the host's from now on (the first resize came before it was the host).
  AdapterTaillesALaFenetre(true);
}

TFicheMenus::~TFicheMenus() {
  Application().RemoveIdleHandler(idle_);
  RetirerOngletsEcrans();
  MenusBasesRecentes[0].Vider();
  if (HoteEcrans() == this) InstallerHoteEcrans(hotePrecedent_);
  if (FicheMenus == this) {
    FicheMenus = nullptr;
    SauvegardeAutomatique() = {};
    CrochetsEcrans().EnvoyerFichiersProfesseursSousFamille.Retirer("EcnMenus");
  }
}

void TFicheMenus::TimerSauvegardeTimer(TComponent*) { SauvegarderBase(); }

void TFicheMenus::CmdEnregistrerClick(TComponent*) { SauvegarderBase(); }

void TFicheMenus::CmdQuitterClick(TComponent*) { Close(); }

// A new size may change the size classes, which lay the displays out again.
void TFicheMenus::FormResize(TComponent*) { AdapterTaillesALaFenetre(false); }

// A button opens its tab on the mode shown last.
void TFicheMenus::BoutonsGenerauxClick(TComponent*, int32_t Bouton) {
  if (!hoteOnglets_ || Bouton < 0 || Bouton >= TBoutonsGeneraux::NombreBoutons) return;
  const int32_t onglet = BarreBoutons->Bouton(Bouton).Tag;
  if (!OngletDisponible(onglet)) return;
  ActiverOnglet(uint8_t(onglet), OngletsAffichage[onglet].Valeur, false);
}

bool TFicheMenus::OngletDisponible(int32_t Onglet) {
  return Onglet > 0 && Onglet < NombreOngletsAffichage && NombreEcransOnglet(uint8_t(Onglet)) > 0;
}

// The served base as the window's one open file.
void TFicheMenus::ActualiserFichiersOuverts() {
  const int32_t indice = IndiceBaseCourante();
  while (TMultiFichier::DonnerNombreFichiers(&fichiers_) <= indice) TMultiFichier::AjouterFichier(&fichiers_);
  fichiers_.AffecterIndiceCourant(indice);
  TKorCustomNetBase* base = DonnerNetBaseKor(indice);
  const std::string nom = base ? std::filesystem::path(base->DonnerNomFichier()).filename().string() : std::string();
  if (TMultiFichier::EstCharge(&fichiers_, indice) == (base != nullptr) && TMultiFichier::DonnerNomFichier(&fichiers_, indice) == nom)
    return;
  TMultiFichier::AffecterCharge(&fichiers_, indice, base != nullptr);
  TMultiFichier::AffecterNomFichier(&fichiers_, indice, nom);
  // The caption names the base served.
  if (HoteEcrans() == this) ActualiserTitreFenetrePrincipale();
}

// Each tab that has screens shows the one of its value; the side lists dock in the side area.
void TFicheMenus::InstallerOngletsEcrans() {
  hoteOnglets_ = true;
  MasquerListeLaterale();
  for (uint8_t onglet = 1; onglet < NombreOngletsAffichage; ++onglet) {
    if (!OngletDisponible(onglet)) continue;
    TOngletAffichage& o = OngletsAffichage[onglet];
    o.Activer = [this, onglet](TCustomForm*, int32_t mode) { AfficherEcran(onglet, mode); };
    o.Desactiver = [this, onglet] {
      if (ecran_ && ecran_->Onglet == onglet) FermerEcran();
    };
    o.Actualiser = [this](uint8_t) {
      if (ecran_) ecran_->Actualiser();
    };
    o.Retailler = [this] {
      DisposerListeLaterale();
      PanelAffichage->Realign();
    };
  }
  // One mode button per registered screen (its tag: the screen's place in the registry), at its
  // caption's width in a row over the display that wraps at the strip's right edge, so that every
  // mode stays whole and in reach in a narrow window; only the tab shown shows its own.
  TDescriptionFiche modes;
  const auto& ecrans = EcransEnregistres();
  for (size_t i = 0; i < ecrans.size(); ++i)
    modes.push_back({"BoutonMode" + ecrans[i].Nom, "TButton", "PanelModes", EmpilerLigne(4, 3).Taille(0, 22).ALaLigneSiEtroit(),
                     {"", ecrans[i].Libelle}, {}, clNone, intptr_t(i), {{"Visible", "False"}},
                     {{"OnClick", "BoutonModeClick"}}});
  ConstruireControles(*this, "FicheMenus", modes, GestionnairesMenus);
  for (const TListeLateraleHote& l : ListesLateralesHote) {
    const uint8_t genre = l.Genre;
    ListesAnnexes[genre].Activer = [this, genre](TWinControl*, uint8_t) { AfficherListeLaterale(genre); };
    ListesAnnexes[genre].Desactiver = [this, genre] {
      if (listeAffichee_ == genre) MasquerListeLaterale();
    };
  }
}

void TFicheMenus::RetirerOngletsEcrans() {
  if (!hoteOnglets_) return;
  FermerEcran();
  MasquerListeAnnexe();
  MasquerListeLaterale();
  ReinitialiserOngletsAffichage();
  hoteOnglets_ = false;
}

void TFicheMenus::AfficherEcran(uint8_t onglet, int32_t mode) {
  const TEcranEnregistre* ecran = EcranOnglet(onglet, mode);
  if (!ecran) ecran = EcranOnglet(onglet, mode = 0);
  if (!ecran) return;
  FermerEcran();
  OngletCourant = onglet;
  OngletsAffichage[onglet].Valeur = mode;
  ConstruireBoutonsModes(onglet, mode);
  // The period, then the side list that counts over it, then the screen: its first refresh reads
  // the side list's selection.
  if (ecran->AvecPeriode && ecran->ListeAnnexe != 0) {
    PanelPeriodeHote->Show();
    AfficherPanneauPeriode(PanelPeriodeHote, 0, false);
    PositionnerPanneauPeriodeEnColonne();
  }
  const uint8_t listeAvant = GenreListeAnnexe;
  AfficherListeAnnexe(ecran->ListeAnnexe, PanelListeAnnexe, 0);
  if (ecran->ListeAnnexe == 0) MasquerListeLaterale();
  // A side list kept from the previous screen is laid out for this one, as a new one is: its
  // columns take this tab's widths.
  else if (ecran->ListeAnnexe == listeAvant) DisposerListeLaterale();
  ecran_ = ecran;
  ecran->Afficher(PanelAffichage);
  ecran->Actualiser();
}

void TFicheMenus::FermerEcran() {
  if (!ecran_) return;
  const TEcranEnregistre* ecran = ecran_;
  ecran_ = nullptr;
  ecran->Fermer();
  MasquerPanneauPeriode();
  PanelPeriodeHote->Hide();
}

// The mode buttons of the tab shown, side by side, the current one in bold; the others hidden.
// The buttons stay (a click on one runs from inside it).
void TFicheMenus::ConstruireBoutonsModes(uint8_t onglet, int32_t mode) {
  for (const TEcranEnregistre& e : EcransEnregistres()) {
    auto* bouton = dynamic_cast<TButton*>(FindComponent("BoutonMode" + e.Nom));
    if (!bouton) continue;
    bouton->SetVisible(e.Onglet == onglet);
    if (e.Onglet != onglet) continue;
    bouton->ChangeFont([courant = ModeEcran(e) == mode](TFont& f) { f.Style = courant ? TFontStyles(fsBold) : TFontStyles(0); });
  }
  // The strip's rows and height follow the buttons shown.
  ReplacerControles(*this);
}

void TFicheMenus::BoutonModeClick(TComponent* Sender) {
  const auto& ecrans = EcransEnregistres();
  const size_t i = size_t(Sender->Tag);
  if (i < ecrans.size()) ActiverOnglet(ecrans[i].Onglet, ModeEcran(ecrans[i]), false);
}

void TFicheMenus::AfficherListeLaterale(uint8_t genre) {
  MasquerListeLaterale();
  const TListeLateraleHote* liste = ListeLateraleHote(genre);
  if (!liste) return;
  TFicheListeLaterale* f = liste->Creer();
  listeAffichee_ = genre;
  EtatHoteListeClasses().LargeurAutorisee = LargeurZoneListeAnnexe - 10;
  PanelListeAnnexe->Show();
  // The title and the list window under the period selector, at the places the side list
  // computes in the room the host allows.
  auto* zone = &ControleFiche<TWinControl>(*this, "PanelListeLaterale");
  f->PanelTitre->SetParent(zone);
  f->PanelFenetre->SetParent(zone);
  DisposerListeLaterale();
}

void TFicheMenus::DisposerListeLaterale() {
  if (const TListeLateraleHote* liste = ListeLateraleHote(listeAffichee_)) liste->Disposer();
}

// The side list's panels go home with its window, freed (its selection stays the entry's).
void TFicheMenus::MasquerListeLaterale() {
  const TListeLateraleHote* liste = ListeLateraleHote(listeAffichee_);
  listeAffichee_ = 0;
  // No side list: the display takes the whole width.
  PanelListeAnnexe->Hide();
  if (liste) liste->Liberer();
}

// A screen's own list of the side area (the grade history's former students) stands where the
// side lists do, the screen beside it; the next screen shown without a side list takes the area
// back.
TWinControl* TFicheMenus::ZoneListeAnnexe() {
  PanelListeAnnexe->Show();
  EtatHoteListeClasses().LargeurAutorisee = LargeurZoneListeAnnexe - 10;
  return &ControleFiche<TWinControl>(*this, "PanelListeLaterale");
}

int32_t TFicheMenus::LargeurClient() { return ClientWidth(); }
// The menu bar takes the top of the client area; the screens see what lies under it.
int32_t TFicheMenus::HauteurClient() {
  return ClientHeight() - (BarreMenu() && BarreMenu()->Visible() ? BarreMenu()->Height() : 0);
}
bool TFicheMenus::BarreOutilsVisible() { return PanelBarre->Visible(); }
int32_t TFicheMenus::HauteurBarreOutils() { return PanelBarre->Visible() ? PanelBarre->Height() : 0; }

void TFicheMenus::PlacerZoneEcranPrincipal() {
  Realign();
  RetaillerOngletCourant();
}

TMenusFamillesHote TFicheMenus::MenusFamilles() {
  return {&ControleFiche<TMenuItem>(*this, "CmdEchangeTavisend"), &ControleFiche<TMenuItem>(*this, "DebutFamilles"),
          &ControleFiche<TMenuItem>(*this, "FinFamilles"), this};
}

// The assistant's construction commands are the server window's.
void TFicheMenus::CmdRadirirDebutConstruireDepuisGEPClick() {
  if (FormRadirirPrincipal) FormRadirirPrincipal->Construire(1);
}
void TFicheMenus::CmdRadirirDebutCreerBaseDepuisLUMClick() {
  if (FormRadirirPrincipal) FormRadirirPrincipal->Construire(2);
}
void TFicheMenus::CmdRadirirDebutCreerBaseDepuisQVClick() {
  if (FormRadirirPrincipal) FormRadirirPrincipal->Construire(3);
}
void TFicheMenus::ConstruirelabasedepuisSTSWEB1Click() {
  if (FormRadirirPrincipal) FormRadirirPrincipal->Construire(GenreConstructionStsWeb);
}
void TFicheMenus::CmdConstruireDepuisAnneePrecedenteDebutClick() {
  if (FormRadirirPrincipal) FormRadirirPrincipal->ConstruireDepuisAnneePrecedente();
}
void TFicheMenus::NouvelleBaseClick() {
  if (FormRadirirPrincipal) FormRadirirPrincipal->NouvelleBaseClick(nullptr);
}

void TFicheMenus::CmdAssistantConstructionBaseClick(TComponent*) { ::korvale::ButtonCreerUneBaseClick(*this); }

void TFicheMenus::CmdConstruireDepuisAnneePrecedenteClick(TComponent*) {
  CmdConstruireDepuisAnneePrecedenteDebutClick();
}

// The value lists dock in the display area on the kind shown last.
// The general parameters window opens on the page it showed last.
void TFicheMenus::CmdParametresGenerauxClick(TComponent*) { AfficherParametresGeneraux(PageParamGenerauxMemorisee(), 0); }

void TFicheMenus::CmdListesValeursClick(TComponent*) { AfficherFicheParametre(PanelAffichage, GenreParametreCourant); }

void TFicheMenus::CmdAttribuerPhotosClick(TComponent* Sender) {
  if (Sender) AfficherAttributionPhotos(static_cast<uint8_t>(Sender->Tag), false);
}

void TFicheMenus::CmdExporterPhotosClick(TComponent* Sender) {
  if (Sender) AfficherAttributionPhotos(static_cast<uint8_t>(Sender->Tag), true);
}

// The copies of the active teachers (the run takes off those whose profile grants none).
void TFicheMenus::CmdCopiesProfesseursClick(TComponent*) {
  std::vector<uint32_t> professeurs;
  ParcourirProfesseursActifs([&] {
    professeurs.push_back(TableProfesseur().NumeroCourant());
    return false;
  });
  GenererCopiesProfesseurs(std::move(professeurs), false);
}

TWinControl* ZoneAffichageEcrans() { return FicheMenus ? FicheMenus->PanelAffichage : nullptr; }
TWinControl* ZoneListeAnnexeEcrans() { return FicheMenus ? FicheMenus->PanelListeAnnexe : nullptr; }

void EnregistrerFicheMenus() { EnregistrerDescriptionFiche("FicheMenus", DescriptionMenus, GestionnairesMenus); }

}  // namespace korvale
