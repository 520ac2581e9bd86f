// EcnMenus: the administration's menus window and its main screen area, the host of the screens
// (`IHoteEcrans`).
//
// - `TFicheMenus` is a description: its menu bar (the file menu with the recent bases, the
//   grade-file menu `CmdEchangeTavisend` with its two markers around the teacher-family entries),
//   the command bar (`BoutonsGeneraux`) and its special-mode label (`PanelSpecial`) in a strip of
//   30 pixels, then the main screen area: the side-list area (`PanelListeAnnexe`) and the display
//   area (`PanelAffichage`), which the display tabs and side lists of OngletsAffichage.h dock
//   into. The area stands under the strip and takes the rest of the window, so its size (the
//   window's client size less the strip) drives the size classes.
// - `TimerSauvegarde` runs the automatic save of the base (`SauvegarderBase`) at its interval;
//   the preferences switch it on and set its interval (`ReinitialiserSauvegardeAutomatique` of
//   EcnPreference.h: on, (2 + 1) x 300,000 ms by default). It is the automatic save a run of teachers' copies suspends
//   (`SauvegardeAutomatique()`, installed while the window lives).
// - Its commands call what stands: the value lists (`AfficherFicheParametre`), the photo windows,
//   the teachers' copies (all teachers, or a sub-family's from the grade-file menu's entries),
//   the construction assistant and the build from the previous year (the server window's, whose
//   cleaning options window asks first). The shared selection window is made at its creation.
// - The construction commands the assistant asks for go to the server's main window when it is
//   open.
// - The display tabs and side lists: the window fills `OngletsAffichage` and `ListesAnnexes` from
//   the registered screens (RegistreEcrans) while it is the host. A command-bar button opens its
//   tab on the mode shown last; the strip of mode buttons (`PanelModes`, "BoutonMode" + the
//   screen's name) at the top of the display area opens the tab's other screens. A tab's screen
//   docks into `PanelAffichage` under that strip, its side list (students, teachers, classes,
//   groups) into `PanelListeAnnexe` under the period selector; a click in the side list
//   refreshes the screen (`ActualiserOngletCourant`). A button whose tab has no screen is shown
//   disabled.
// - The command bar and the caption follow the served base: the window answers it as its open
//   file list (loaded and name), read again at each idle turn.
// The window installs itself as the screens' host while it lives. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/system/VclXFile.h"
#include "screens/general/HoteEcrans.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"

namespace korvale {

class TBoutonsGeneraux;
struct TEcranEnregistre;

// The automatic save of the base: the current base, when one is loaded, saved in place; true
// when it was saved.
bool SauvegarderBase();

class TFicheMenus : public TForm, public IHoteEcrans {
 public:
  explicit TFicheMenus(TComponent* AOwner);
  ~TFicheMenus() override;

  void TimerSauvegardeTimer(TComponent* Sender);
  void CmdEnregistrerClick(TComponent* Sender);
  void CmdQuitterClick(TComponent* Sender);
  void FormResize(TComponent* Sender);
  void BoutonsGenerauxClick(TComponent* Sender, int32_t Bouton);
  void BoutonModeClick(TComponent* Sender);
  // The construction assistant; its choices go to the server's main window.
  void CmdAssistantConstructionBaseClick(TComponent* Sender);
  void CmdConstruireDepuisAnneePrecedenteClick(TComponent* Sender);
  // The value lists of the base, docked in the display area.
  void CmdParametresGenerauxClick(TComponent* Sender);
  void CmdListesValeursClick(TComponent* Sender);
  // The photo windows: Tag 0 the students, 1 the teachers.
  void CmdAttribuerPhotosClick(TComponent* Sender);
  void CmdExporterPhotosClick(TComponent* Sender);
  // The teachers' copies of the grade files.
  void CmdCopiesProfesseursClick(TComponent* Sender);
  // The automatic save's run-time defaults: on, every 900,000 ms.

  // IHoteEcrans.
  TCustomForm* FenetrePrincipale() override { return this; }
  TWinControl* ZoneListeAnnexe() override;
  int32_t LargeurClient() override;
  int32_t HauteurClient() override;
  bool BarreOutilsVisible() override;
  int32_t HauteurBarreOutils() override;
  void PlacerZoneEcranPrincipal() override;
  TBoutonsGeneraux* BoutonsGeneraux() override { return BarreBoutons; }
  TControl* PanelSpecial() override { return Special; }
  TMenusFamillesHote MenusFamilles() override;
  bool OngletDisponible(int32_t Onglet) override;
  TMultiFichier* FichiersOuverts() override { return &fichiers_; }
  void CmdRadirirDebutConstruireDepuisGEPClick() override;
  void CmdRadirirDebutCreerBaseDepuisLUMClick() override;
  void CmdConstruireDepuisAnneePrecedenteDebutClick() override;
  void NouvelleBaseClick() override;
  void CmdRadirirDebutCreerBaseDepuisQVClick() override;
  void ConstruirelabasedepuisSTSWEB1Click() override;

  TMainMenu* MenuPrincipal;
  TBoutonsGeneraux* BarreBoutons;
  TControl* Special;
  TWinControl* PanelBarre;
  TWinControl* PanelListeAnnexe;
  TWinControl* PanelAffichage;
  TWinControl* PanelModes;
  TWinControl* PanelPeriodeHote;
  TTimer* TimerSauvegarde;

 private:
  void InstallerOngletsEcrans();
  void RetirerOngletsEcrans();
  void AfficherEcran(uint8_t onglet, int32_t mode);
  void FermerEcran();
  void ConstruireBoutonsModes(uint8_t onglet, int32_t mode);
  void AfficherListeLaterale(uint8_t genre);
  void MasquerListeLaterale();
  void DisposerListeLaterale();
  void ActualiserFichiersOuverts();

  IHoteEcrans* hotePrecedent_ = nullptr;
  int idle_ = 0;
  TMultiFichier fichiers_;
  const TEcranEnregistre* ecran_ = nullptr;   // the screen docked in the display area
  uint8_t listeAffichee_ = 0;                        // the side-list kind docked in the side area
  bool hoteOnglets_ = false;                         // this window fills the display tabs
};

extern TFicheMenus* FicheMenus;
// The width of the side area while a side list shows.
inline constexpr int32_t LargeurZoneListeAnnexe = 270;
// The display area of the host window (none without one): where a display tab docks its panel.
TWinControl* ZoneAffichageEcrans();
// The side-list area of the host window (none without one).
TWinControl* ZoneListeAnnexeEcrans();
void EnregistrerFicheMenus();

}  // namespace korvale
