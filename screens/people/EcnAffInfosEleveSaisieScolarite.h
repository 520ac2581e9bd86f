// EcnAffInfosEleveSaisieScolarite: the modal entry of the schooling data of the selected students
// (entry and exit dates, exit reason, last school, origin; the current year's classes, groups,
// formation, options, regime, status, weekly meals and dietary restrictions; the previous year's
// formation, class, options, school, status and schooling period).
// - Every change is written at once for the whole selection (the schooling period for the first
//   selected student only), on a copy of the selection as the multi-selection editor does. The
//   first selected student is the first selected row of the student list shown.
// - Only a user with the right to change the students' schooling edits anything: the controls
//   and the lists (their edit options included) are read-only otherwise, the buttons hidden.
// - The rules (rights and visibility, exit-date window and carry-over, the class and group rows
//   of the year, the list widths) are plain functions below, tested without a window.
// Texts are Windows-1252 in the base, UTF-8 in the controls. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"
#include "ui/lists/VclListe.h"

namespace korvale {

// ---------------------------------------------------------------- rules without controls

// Enabled and visible states of the form's controls.
struct TEtatsSaisieScolarite {
  bool Modifiable = false;       // E: the right, outside teacher mode, and a selection
  bool MotifModifiable = false;  // the exit reason: E and the first student has an exit date
  bool AvecTransport = false;    // the transport box and the status row: outside teacher mode
  bool AvecQualite = false;      // the regime row and the previous-year status: no teacher record
};
TEtatsSaisieScolarite DonnerEtatsSaisieScolarite(bool droit, bool modeProfesseur, bool sansFicheProfesseur,
                                                 uint32_t nombreEleves, double dateSortiePremier);

// The list options of the schooling lists, by list: every edit option only with E.
enum class TListeScolarite : uint8_t { Classes, Groupes, Options, OptionsAnneePrecedente, RegimeHebdomadaire };
TLumOptions OptionsListeScolarite(TListeScolarite liste, bool modifiable);

// The exit-date window: where it opens and the earliest date it allows.
struct TFenetreDateSortie {
  double Depart = 0, Minimum = 0;
};
// A student without exit date opens on the year's first day + 364; the minimum is the day before
// the entry date, or the year's first day without entry date.
TFenetreDateSortie DonnerFenetreDateSortie(double dateSortie, double dateEntree, double debutAnnee);

// A membership of the school year, clipped to it.
struct TAppartenanceAnnee {
  uint32_t Reference = 0;  // class or group record
  double Debut = 0, Fin = 0;
};
TAppartenanceAnnee AppartenanceDansAnnee(uint32_t reference, double debut, double fin, double debutAnnee);
// The end cell: empty when the membership runs to the year's last day.
std::string TexteFinAppartenance(double fin, double debutAnnee);
// The student's class memberships over the school year, clipped, in end-date then class order.
std::vector<TAppartenanceAnnee> DonnerClassesEleveAnnee(uint32_t eleve, double debutAnnee);
// The student's group memberships over [debut, fin], clipped to the year, in end, start, group order.
std::vector<TAppartenanceAnnee> DonnerGroupesEleveAnnee(uint32_t eleve, double debut, double fin, double debutAnnee);

// Links the restrictions `ajouter` to the student's medical record, creating and linking one first
// when the student has none, and deletes the record's links `retirer` (the answers of
// `ChoisirRestrictions`, screens/attendance/KorAffInfoMedicale.h). False when the record cannot be made.
bool EcrireRestrictionsEleve(uint32_t eleve, const std::vector<uint32_t>& ajouter, const std::vector<uint32_t>& retirer);

// ---------------------------------------------------------------- the window

class TFicheAffichageInfosEleveSaisieScolarite : public TForm {
 public:
  explicit TFicheAffichageInfosEleveSaisieScolarite(TComponent* AOwner);

  void AnnulerSaisie(TComponent* Sender);
  void LumPanelDateDEntreeDblClick(TComponent* Sender);
  void LumPanelDateDeSortieDblClick(TComponent* Sender);
  void PanelDebutScolariteDblClick(TComponent* Sender);  // the Tag is the year kind
  void PanelFinScolariteDblClick(TComponent* Sender);
  // Every combo with a record (the Tag names the field) and every check box.
  void ComboScolariteChange(TComponent* Sender);
  void CaseScolariteClick(TComponent* Sender);
  // Every attached button (the Tag names the field of its combo).
  void BoutonScolariteClick(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);
  void BtnRestrictionsClick(TComponent* Sender);
  // The class and group lists: the hint of a name cut by its column.
  void ListeAppartenancesMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);

  void Actualiser();           // the rights, then the selection shown
  void AfficherScolarite();
  void RemplirListeClasses();
  void RemplirListeGroupes();
  // Selects the row of this group again when it is still listed (none otherwise).
  void ReselectionnerGroupe(uint32_t groupe);
  void Disposer();

  bool Remplissage = false;
  bool AvecListeHebdomadaire = false;
  TEtatsSaisieScolarite Etats;
  std::vector<TAppartenanceAnnee> Classes, Groupes;
  std::array<int64_t, 12> OptionsAC{}, OptionsAP{};
  TPanel* PanelInfosEleveIdent;
  TLumPanel *LumPanelDateDEntree, *LumPanelDateDeSortie, *PanelDebutScolarite, *PanelFinScolarite,
      *PanelDebutScolariteAP, *PanelFinScolariteAP, *PanelRestrictions;
  TComboBox *CBMotifDeSortie, *CBDernierEtablissement, *CBProvenance, *CBB2I, *CBASSR, *CBFormationAC, *CBQualite,
      *CBStatutEleve, *CBStatutEleveAP, *CBFormationAP, *CBClasseAP, *CBEtablissementAP;
  TCheckBox *CBEleveRedoublant, *CBTitulaireAFPS, *CBAdhesionTransport;
  TLumStringList *ListeClasses, *ListeGroupes, *ListeOptions, *ListeOptionsAnneePrecedente, *ListeRegimeHebdomadaire;
  TPageControl* PageControlAnnees;

 private:
  void Ecrit(int32_t refuses);
  void ChoisirDateScolarite(TLumPanel* panel, bool fin);
  void DeclarerListes();
  std::vector<TComboBox*> Combos() const;
};

extern TFicheAffichageInfosEleveSaisieScolarite* FicheAffichageInfosEleveSaisieScolarite;
// The modal result (1 after "Fermer"); 2 at once when the window is already open.
int32_t OuvrirSaisieScolarite(bool AnneeEnCours);
// While the window is open: shows the selection again. Nothing otherwise.
void ActualiserSaisieScolarite();
// While the window is open: inside its modal loop, ends the loop (the opening then closes it);
// after it, hands the panel back to the window, frees the weekly meal table, queues the window
// for its deferred release and refreshes the identity page. Nothing when it is closed.
void FermerSaisieScolarite();
void EnregistrerFicheSaisieScolariteEleve();

}  // namespace korvale
