// EcnAffInfosEleve: the student file window (`TFicheAffichageInfosEleve`) and the logic of its page
// control: which of the fifteen tabs are offered, the page made active, the activation of a page
// (every page screen hidden, the active one shown docked in its panel) and the refresh of the
// whole file after a change of the selection.
// - The two layouts (student, class) are one table of tab rules (`OngletsFicheEleve`), evaluated
//   without controls over the session's rights and the selection's brevet and competence facts.
// - The page screens: identity, guardians, timetable and grade history are called directly; the
//   pages of the later areas are slots of `CrochetsEcrans()` (show, hide, refresh); an empty slot
//   leaves its panel empty.
// - The window exists exactly while `FicheInfosEleveAffichee` is set; nothing runs without it.
// Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

// ---------------------------------------------------------------- tab rules without controls

inline constexpr int32_t kNombrePagesFicheEleve = 15;
enum TPageFicheEleve : int32_t {
  PageFicheIdentite, PageFicheResponsables, PageFicheEntreprise, PageFicheEmploiDuTemps, PageFicheReleve,
  PageFicheCompetence, PageFicheBulletin, PageFicheSuiviPluriannuel, PageFicheBrevet, PageFicheOrientation,
  PageFicheSuivis, PageFicheAbsences, PageFicheSanctions, PageFicheProfil, PageFicheInfirmerie
};

// What a layout does with a tab: hidden, offered, offered with the row's right, with the right
// and then the brevet condition, by the competence condition, offered outside teacher mode.
enum class TRegleOnglet : uint8_t { Masque, Offert, Droit, DroitPuisBrevet, Competence, HorsProfesseur };

struct TOngletFicheEleve {
  const char* Onglet;               // the tab sheet
  const char* CleTitre;             // its caption: key and French text
  const char* Titre;
  const char* Panneau;              // the panel the page screen docks into
  bool PoliceIdentite;              // bold black Arial 12 (identity and guardians)
  TRegleOnglet Classe, Eleve;       // the class layout's rule, the student layout's
  bool (*Droit)();                  // the right the rules Droit and DroitPuisBrevet read
};
// The fifteen pages in page order (the page index is the position).
const std::array<TOngletFicheEleve, kNombrePagesFicheEleve>& OngletsFicheEleve();

using TOngletsOfferts = std::array<bool, kNombrePagesFicheEleve>;

// The facts the rules read; each is asked only when a rule needs it (the brevet condition only
// once the right holds).
struct TFaitsOngletsFicheEleve {
  std::function<bool(int32_t page)> Droit;
  std::function<bool()> Brevet, Competence;
  bool ModeProfesseur = false;
};
// The student layout applies on the groups or students side lists, or with students selected.
bool EstDispositionEleve(uint8_t genreListe, bool elevesSelectionnes);
TOngletsOfferts OngletsOfferts(bool dispositionEleve, const TFaitsOngletsFicheEleve& faits);
// The remembered page when its tab is offered, else the first offered tab of the fixed order
// (identity, timetable, transcript, competences, report card, follow-up, orientation, dossier,
// absences, sanctions, brevet, profile, health), else 0.
int32_t DonnerPageVisible(int32_t pageMemorisee, const TOngletsOfferts& offerts);

// The selection counts the two tab conditions read (side-list kind, students, classes, groups).
struct TSelectionOnglets {
  uint8_t Genre = 0;
  size_t Eleves = 0, Classes = 0, Groupes = 0;
};
struct TFaitsBrevet {
  bool Droit = false, ClassesDeTroisieme = false;
  std::function<bool()> ClasseSelectionneeDeTroisieme, GroupeSelectionneAvecTroisieme;
};
bool AvecOngletBrevet(const TSelectionOnglets& s, const TFaitsBrevet& f);
struct TFaitsCompetence {
  bool Droit = false;
  std::function<bool()> EleveAvecPiliers, ClasseAvecPiliers, GroupeAvecPiliers;
};
bool AvecOngletCompetence(const TSelectionOnglets& s, const TFaitsCompetence& f);

// The same over the current selection (`ListesAnnexes`, `GenreListeAnnexe`) and the base.
TSelectionOnglets SelectionOngletsCourante();
bool AvecOngletBrevet();
bool AvecOngletCompetence();
TFaitsOngletsFicheEleve FaitsOngletsSession();

// ---------------------------------------------------------------- the window

class TFicheAffichageInfosEleve : public TForm {
 public:
  explicit TFicheAffichageInfosEleve(TComponent* AOwner);
  ~TFicheAffichageInfosEleve() override;

  void OngletInfosEleveChange(TComponent* Sender);

  TLumPanel* PanelInfosEleve;
  // The side area left of the pages and the strip above them: hidden until the shown page asks
  // for them (`AfficherCoteFicheEleve`, `AfficherBandeauFicheEleve`).
  TPanel *PanelCoteInfosEleve, *PanelBandeauInfosEleve;
  TPageControl* OngletInfosEleve;
  std::array<TTabSheet*, kNombrePagesFicheEleve> Onglets{};
  std::array<TLumPanel*, kNombrePagesFicheEleve> Panneaux{};
  bool AvecDispositionEleve = false;
};

extern bool FicheInfosEleveAffichee;
extern uint8_t PageInfosEleve;
extern TFicheAffichageInfosEleve* FicheAffichageInfosEleve;

// Creates the window (once), applies the layout and activates the remembered page.
TFicheAffichageInfosEleve& OuvrirFicheInfosEleve(TComponent* Proprietaire);
// Takes back the page screen docked in the window and frees it.
void FermerFicheInfosEleve();

// A page whose screen docks more than its panel (a list mode's criteria and its student
// selection list) shows the window's side area or its top strip, for page panel `Panneau` of the
// open window (nullptr otherwise, nothing shown). The page's screen takes its controls back when
// it is hidden; activating a page hides both areas again.
TPanel* AfficherCoteFicheEleve(const TWinControl* Panneau);
TPanel* AfficherBandeauFicheEleve(const TWinControl* Panneau);
void MasquerCoteFicheEleve();

void ActualiserFicheEleveSurSelection(bool Recharger);
void ActiverPageFicheEleve(TFicheAffichageInfosEleve& Fiche);
// Every page screen hidden (each back in its own form): the file is leaving its host.
void MasquerEcransPagesFicheEleve();
void ActualiserOngletsFicheEleve(TFicheAffichageInfosEleve& Fiche);
void AppliquerDispositionClasse(TFicheAffichageInfosEleve& Fiche);
void AppliquerDispositionEleve(TFicheAffichageInfosEleve& Fiche);
// The layout the selection calls for, stored in `AvecDispositionEleve` and applied.
void AppliquerDispositionSelection(TFicheAffichageInfosEleve& Fiche);
int32_t DonnerPageVisibleFicheEleve();
void EnregistrerFicheAffichageInfosEleve();

}  // namespace korvale
