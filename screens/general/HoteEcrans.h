// HoteEcrans: what the screens need of the window that hosts them, and the calls they make into
// screens built later.
//
// - `IHoteEcrans`: the main window's client size, its toolbar, its re-layout and its
//   detailed-teachers flag. Installed by the host window (korvale-server's main window); tests
//   install a fixture. Without a host the size classes see a 0 x 0 window and re-lay out nothing.
// - `TCrochetsEcrans` (`CrochetsEcrans()`): the operations of the later screen areas that these
//   screens call (refresh a list's columns, dock or take back a panel ...), each a hook installed
//   by the area that owns it. An empty hook is a screen not shown: `AppelerCrochetEcran` does
//   nothing and answers the result type's default.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Forms.h"
#include "foundation/system/VclXFile.h"
#include "toolkit/ui/Menus.h"

namespace korvale {

class TBoutonsGeneraux;

// The host window's toolbar as the class-council layout places it: its first panel, the control
// that layout hides, the button groups from left to right, and the button that display tab 13
// shows just before another. The host describes the groups as cells of a row (`EmpilerLigne`: 3
// pixels from the left and the top, 10 after the second group and before the last one), so a
// hidden group takes no room once the layout lays them out again. The shifted button has two
// cells running the same command: `BoutonDecale` at its usual place and `BoutonDecaleAvantRepere`,
// the cell just before the reference button; the layout shows one and hides the other. The first
// panel is a cell of the bar's own row (`EmpilerLigne`, as high as the bar), which the layout
// makes 285 pixels wide.
struct TBarreOutilsHote {
  TControl* PremierPanneau = nullptr;
  TControl* ControleMasque = nullptr;
  std::vector<TControl*> Groupes;
  TControl* BoutonDecale = nullptr;
  TControl* BoutonDecaleAvantRepere = nullptr;
};

// The host window's grade-file menu: the menu, its two markers around the teacher-family entries
// and the owner of the entries made between them.
struct TMenusFamillesHote {
  TMenuItem* Menu = nullptr;
  TMenuItem* Debut = nullptr;
  TMenuItem* Fin = nullptr;
  TComponent* Proprietaire = nullptr;
};

class IHoteEcrans {
 public:
  virtual ~IHoteEcrans() = default;
  virtual TCustomForm* FenetrePrincipale() = 0;
  // Where a screen docks a list of its own in the side area, in place of the side list (the
  // host's side area, kept beside the screen; the main window where the host has none).
  virtual TWinControl* ZoneListeAnnexe() { return FenetrePrincipale(); }
  virtual int32_t LargeurClient() = 0;
  virtual int32_t HauteurClient() = 0;
  virtual bool BarreOutilsVisible() = 0;
  virtual int32_t HauteurBarreOutils() = 0;
  // Re-lays out the main window's panels after a change of size class.
  virtual void PlacerZoneEcranPrincipal() = 0;
  // The teachers' side list shows details (three fixed rows in tab 1).
  virtual bool ProfesseursDetailles() { return false; }
  // The toolbar's parts (none: nothing to lay out).
  virtual TBarreOutilsHote BarreOutils() { return {}; }
  // The command bar, its special-mode label and the family entries' menu (none by default).
  virtual TBoutonsGeneraux* BoutonsGeneraux() { return nullptr; }
  virtual TControl* PanelSpecial() { return nullptr; }
  virtual TMenusFamillesHote MenusFamilles() { return {}; }
  // The secondary form that `RevenirFenetrePrincipale` hides (none by default).
  virtual TCustomForm* FicheSecondaire() { return nullptr; }
  // The display tab has a screen to show (every tab by default); a command-bar button whose tab
  // has none is shown disabled.
  virtual bool OngletDisponible(int32_t /*Onglet*/) { return true; }
  // The list of open base files (none by default: no base is loaded).
  virtual TMultiFichier* FichiersOuverts() { return nullptr; }
  // The user logged in the window's session: code, name and access mode (1 modification).
  struct TUtilisateurSession {
    bool Connecte = false;
    std::string Code, Nom;
    uint8_t ModeAcces = 0;
  };
  virtual TUtilisateurSession UtilisateurSession() { return {}; }
  // The base construction commands the main window launches for the assistant's choices.
  virtual void CmdRadirirDebutConstruireDepuisGEPClick() {}
  virtual void CmdRadirirDebutCreerBaseDepuisLUMClick() {}
  virtual void CmdConstruireDepuisAnneePrecedenteDebutClick() {}
  virtual void NouvelleBaseClick() {}
  virtual void CmdRadirirDebutCreerBaseDepuisQVClick() {}
  virtual void ConstruirelabasedepuisSTSWEB1Click() {}
};

void InstallerHoteEcrans(IHoteEcrans* hote);
IHoteEcrans* HoteEcrans();

// A page screen of the student file that a later area owns: shown docked into a host panel,
// hidden, refreshed after a change of the selection (`Recharger` reaches only the pages that
// reload). An empty slot is a page not built: its panel stays empty.
struct TCrochetsPageEcran {
  explicit TCrochetsPageEcran(const std::string& nom)
      : Afficher(nom + "::Afficher"), Masquer(nom + "::Masquer"), Actualiser(nom + "::Actualiser") {}
  TCrochetUnique<void(TWinControl* Hote)> Afficher;
  TCrochetUnique<void()> Masquer;
  TCrochetUnique<void(bool Recharger)> Actualiser;
};

struct TCrochetsEcrans {
  // Students, staff and school structure.
  // The list-column settings of the students list (kind 8) and the teachers list (kind 2)
  // applied to the list again.
  TCrochetUnique<void()> ActualiserColonnesListeEleves{"TCrochetsEcrans::ActualiserColonnesListeEleves"};
  TCrochetUnique<void()> ActualiserColonnesListeProfesseurs{"TCrochetsEcrans::ActualiserColonnesListeProfesseurs"};
  TCrochetUnique<void()> ActualiserFicheInfosEleveIdentite{"TCrochetsEcrans::ActualiserFicheInfosEleveIdentite"};
  // Shows the current teacher's identity card again (its photo may have changed).
  TCrochetUnique<void()> AfficherIdentiteProfesseur{
      "TCrochetsEcrans::AfficherIdentiteProfesseur",
      TRempliParRien{"filled by the teacher's identity card while it shows (EcnAffInfosProfesseurIdentite); absent, the card is hidden: nothing to show again"}};
  // The screens that follow the students picked in the docked selection list, refreshed in this
  // order when that selection changes (each does nothing while its screen is not shown).
#define KORVALE_CROCHET_SELECTION(nom) TCrochetUnique<void()> nom{"TCrochetsEcrans::" #nom};
  // A screen the program does not build: nothing follows the selection there.
#define KORVALE_CROCHET_SELECTION_SANS_ECRAN(nom) \
  TCrochetUnique<void()> nom{"TCrochetsEcrans::" #nom, TRempliParRien{"absent, no such screen is shown: nothing follows the selection"}};
  KORVALE_CROCHET_SELECTION(ActualiserBulletinSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserReleveSurSelection)
  KORVALE_CROCHET_SELECTION_SANS_ECRAN(ActualiserImpressionReleveSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserSaisieOrientationSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserFicheBrevetSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserRecapAbsRetSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserSuivisParEleveSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserRecapPunitionSanctionSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserDossierEleveSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserRecapitulatifElevesClasse)
  TCrochetUnique<void()> ActualiserResultatClasseGraphique{
      "TCrochetsEcrans::ActualiserResultatClasseGraphique",
      TRempliParRien{"absent, the class results charts are not redrawn when the selection changes"}};
  KORVALE_CROCHET_SELECTION(ActualiserImpressionBulletinSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserGrilleAbsRetEleveSurSelection)
  KORVALE_CROCHET_SELECTION_SANS_ECRAN(ActualiserPublipostageSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserListeDispenseSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserListePunitionSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserListeSanctionSurSelection)
  KORVALE_CROCHET_SELECTION_SANS_ECRAN(ActualiserInformationsEleveSurSelection)
  KORVALE_CROCHET_SELECTION(ActualiserInfosCompetenceSurSelection)
#undef KORVALE_CROCHET_SELECTION
#undef KORVALE_CROCHET_SELECTION_SANS_ECRAN
  // Which of those screens are shown (False while their screen does not exist).
  TCrochetUnique<bool()> BulletinOuReleveAffiche{"TCrochetsEcrans::BulletinOuReleveAffiche"};
  TCrochetUnique<bool()> FicheBrevetAffichee{"TCrochetsEcrans::FicheBrevetAffichee"};
  TCrochetUnique<bool()> RecapAbsRetAffiche{"TCrochetsEcrans::RecapAbsRetAffiche"};
  // The competence screen is shown on the foreign-language pillar.
  TCrochetUnique<bool()> CompetencesSurPilierLVEA2{"TCrochetsEcrans::CompetencesSurPilierLVEA2"};
  // The competence screen is shown, and whether a student is concerned by its current pillar for
  // the connected teacher.
  TCrochetUnique<bool()> EcranCompetencesAffiche{"TCrochetsEcrans::EcranCompetencesAffiche"};
  TCrochetUnique<bool(uint32_t Eleve)> EleveConcerneParPilierCompetences{
      "TCrochetsEcrans::EleveConcerneParPilierCompetences"};
  // The period of the attendance display (False: none).
  TCrochetUnique<bool(double& Debut, double& Fin)> PeriodeAffichageAbsences{"TCrochetsEcrans::PeriodeAffichageAbsences"};
  // The follow-up list's filter keeps the student over the range (True while the filter is off).
  TCrochetUnique<bool(uint32_t Eleve, double Debut, double Fin)> EleveGardeParFiltreSuivis{
      "TCrochetsEcrans::EleveGardeParFiltreSuivis"};
  // Grade entry, results and teaching services.
  TCrochetUnique<void(bool Reinitialiser)> ActualiserHistoriqueNotes{"TCrochetsEcrans::ActualiserHistoriqueNotes"};
  // The grade history page is shown (it writes its own title over the side lists it docks).
  TCrochetUnique<bool()> HistoriqueNotesAffiche{"TCrochetsEcrans::HistoriqueNotesAffiche"};
  // Opens the history display settings (modal).
  TCrochetUnique<void()> AfficherParametresHistorique{"TCrochetsEcrans::AfficherParametresHistorique"};
  TCrochetUnique<void()> ActualiserListeServices{
      "TCrochetsEcrans::ActualiserListeServices",
      TRempliParRien{"filled by the services screen while it shows (EcnAffService); absent, that screen is hidden: nothing to refresh"}};
  TCrochetUnique<void()> LibererTableResultats{
      "TCrochetsEcrans::LibererTableResultats",
      TRempliParRien{"absent, no results table is held: nothing to free"}};
  // Report cards, brevet and competences.
  TCrochetUnique<void()> ActualiserAppreciationsBrevet{"TCrochetsEcrans::ActualiserAppreciationsBrevet"};
  // The floating photo window of a student (0: none) for a position slot of the student sheet.
  TCrochetUnique<void(uint32_t Eleve, int32_t Emplacement)> AfficherFichePhoto{"TCrochetsEcrans::AfficherFichePhoto"};
  TCrochetUnique<void(TWinControl* Parent)> AfficherPanneauBulletin{"TCrochetsEcrans::AfficherPanneauBulletin"};
  TCrochetUnique<void()> MasquerPanneauBulletin{"TCrochetsEcrans::MasquerPanneauBulletin"};
  TCrochetUnique<void(TWinControl* Parent)> AfficherPanneauReleve{"TCrochetsEcrans::AfficherPanneauReleve"};
  TCrochetUnique<void()> MasquerPanneauReleve{"TCrochetsEcrans::MasquerPanneauReleve"};
  // Absences and attendance grids.
  TCrochetUnique<void()> ActualiserAbsencesEleve{"TCrochetsEcrans::ActualiserAbsencesEleve"};
  TCrochetUnique<void()> ReinitialiserSelectionsAbsences{"TCrochetsEcrans::ReinitialiserSelectionsAbsences"};
  TCrochetUnique<void()> FermerParametresGrilleAbsences{"TCrochetsEcrans::FermerParametresGrilleAbsences"};
  // Discipline, dossiers and infirmary.
  TCrochetUnique<void(int32_t Emplacement)> ActualiserRecapitulatifEleve{"TCrochetsEcrans::ActualiserRecapitulatifEleve"};
  TCrochetUnique<void(bool AvecListes)> ActualiserSaisieSanctions{"TCrochetsEcrans::ActualiserSaisieSanctions"};
  // SMS senders of the discipline and attendance screens and of the SMS editing screen. The
  // questions answer False while their screen does not exist.
  TCrochetUnique<bool()> ListesPunitionsSanctionsAffichees{"TCrochetsEcrans::ListesPunitionsSanctionsAffichees"};
  TCrochetUnique<void()> LancerSMSListesPunitionsSanctions{"TCrochetsEcrans::LancerSMSListesPunitionsSanctions"};
  TCrochetUnique<bool()> SaisiePunitionEnModeSMS{"TCrochetsEcrans::SaisiePunitionEnModeSMS"};
  TCrochetUnique<void()> EnvoyerSMSPunitionCourante{"TCrochetsEcrans::EnvoyerSMSPunitionCourante"};
  TCrochetUnique<bool()> SaisieSanctionEnModeSMS{"TCrochetsEcrans::SaisieSanctionEnModeSMS"};
  TCrochetUnique<void()> EnvoyerSMSSanctionCourante{"TCrochetsEcrans::EnvoyerSMSSanctionCourante"};
  // The attendance grid is not in its mode 3 and has selected students.
  TCrochetUnique<bool()> GrilleAvecSelectionSMS{"TCrochetsEcrans::GrilleAvecSelectionSMS"};
  TCrochetUnique<void(TListeNumeros& Eleves)> RassemblerElevesSelectionnesGrille{"TCrochetsEcrans::RassemblerElevesSelectionnesGrille"};
  TCrochetUnique<void(TListeNumeros& Eleves, int32_t Genre)> PublipostageElevesRassembles{
      "TCrochetsEcrans::PublipostageElevesRassembles",
      TRempliParRien{"absent, the gathered students get no mail merge"}};
  TCrochetUnique<void()> EnvoyerSMSFicheSMS{
      "TCrochetsEcrans::EnvoyerSMSFicheSMS",
      TRempliParRien{"absent, the SMS sheet sends nothing"}};
  // Imports: the teachers of a sub-family get their grade files by e-mail.
  TCrochetUnique<void(uint32_t SousFamille)> EnvoyerFichiersProfesseursSousFamille{
      "TCrochetsEcrans::EnvoyerFichiersProfesseursSousFamille",
      TRempliParRien{"filled by the main window's menus once the window is built (EcnMenus); absent before: no menu offers it"}};
  // Orientation, internships and homework.
  TCrochetUnique<void(TWinControl* Parent)> AfficherPanneauOrientation{"TCrochetsEcrans::AfficherPanneauOrientation"};
  TCrochetUnique<void()> MasquerPanneauOrientation{"TCrochetsEcrans::MasquerPanneauOrientation"};
  TCrochetUnique<void()> FermerParametresOrientation{"TCrochetsEcrans::FermerParametresOrientation"};
  // The specialities and options editor docked in (and taken back from) the orientation
  // parameters' tab.
  TCrochetUnique<void(TWinControl* Parent)> AfficherSpecialitesOrientation{"TCrochetsEcrans::AfficherSpecialitesOrientation"};
  TCrochetUnique<void()> MasquerSpecialitesOrientation{"TCrochetsEcrans::MasquerSpecialitesOrientation"};
  // The orientation options' list editor.
  TCrochetUnique<void()> EditerOptionsOrientation{"TCrochetsEcrans::EditerOptionsOrientation"};
  // The student file's pages of the later areas, by name, and the docked selection list's edit
  // options for the page just activated.
  TCrochetsPageEcran PageEntrepriseEleve{"TCrochetsEcrans::PageEntrepriseEleve"};
  TCrochetsPageEcran PageReleve{"TCrochetsEcrans::PageReleve"};
  TCrochetsPageEcran PageInfosEleveCompetence{"TCrochetsEcrans::PageInfosEleveCompetence"};
  TCrochetsPageEcran PageBulletin{"TCrochetsEcrans::PageBulletin"};
  TCrochetsPageEcran PageFicheBrevet{"TCrochetsEcrans::PageFicheBrevet"};
  TCrochetsPageEcran PageSaisieOrientation{"TCrochetsEcrans::PageSaisieOrientation"};
  TCrochetsPageEcran PageDossierEleve{"TCrochetsEcrans::PageDossierEleve"};
  TCrochetsPageEcran PageAbsencesElevesVS{"TCrochetsEcrans::PageAbsencesElevesVS"};
  TCrochetsPageEcran PageRecapPunitionSanction{"TCrochetsEcrans::PageRecapPunitionSanction"};
  TCrochetsPageEcran PageProfilClasse{"TCrochetsEcrans::PageProfilClasse"};
  TCrochetsPageEcran PageInfirmerieEleve{"TCrochetsEcrans::PageInfirmerieEleve"};
  // The docked students list's selection mode for the page the student file shows (with header
  // rows: as the list's display asks).
  TCrochetUnique<void(bool AvecEntetes)> PreparerEditionListeElevesSelection{
      "TCrochetsEcrans::PreparerEditionListeElevesSelection",
      TRempliParRien{"absent, the docked students list keeps its selection mode when the student file changes page"}};
  // Parameters: the general parameters window on a page and a tab, with or without saving the
  // tables' positions and refilling the selection window afterwards.
  TCrochetUnique<void(int32_t Page, int32_t Onglet, bool AvecPositions)> AfficherParametresGeneraux{
      "TCrochetsEcrans::AfficherParametresGeneraux"};
};

KORVALE_DECLARER_CROCHETS(TCrochetsEcrans, CrochetsEcrans)

// Calls the hook when a screen installed it; otherwise does nothing and answers R's default.
template <class R, class... A, class... V>
R AppelerCrochetEcran(const TCrochetUnique<R(A...)>& crochet, V&&... valeurs) {
  if (!crochet) return R();
  return crochet(std::forward<V>(valeurs)...);
}

}  // namespace korvale
