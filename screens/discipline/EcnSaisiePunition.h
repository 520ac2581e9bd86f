// EcnSaisiePunition: the punishment entry panel. It shows one punishment row of the work table
// (KorAffPunition), or several punishments at once with the values they share (the common-value
// mask), and sends each change as the punishment's own order, for every selected punishment; the
// rows are then filled again from the base and the hosting list repainted. The panel keeps no
// data of its own.
//
// - What the panel shows by kind of punishment is one table (`DonnerDispositionGenrePunition`);
//   the texts it shows (date of request, title, durations, mailing part) are decided without a
//   window, by the routines below, and the form only copies them.
// - A change refused by its order leaves the punishment as it was: its rows are not filled again
//   and the control shows the stored value again, with the refusal in a message.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/ResultatParCode.h"
#include "screens/discipline/KorAffPunition.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// What the panel shows for a kind of punishment (keys of the captions; null: hidden control).
struct TDispositionGenrePunition {
  const char* CleDuree;
  const char* DefautDuree;
  const char* CleEffectuee;
  const char* DefautEffectuee;
  const char* CleNonEffectuee;
  const char* DefautNonEffectuee;
  const char* CleDate;
  const char* DefautDate;
  bool AvecDuree;           // the duration (or time of exclusion) combo
  bool AvecRealisation;     // the session's and validation parts
  bool AvecSeanceComplete;  // time, room and supervisor of the session
  bool AvecDureeExclusion;  // the length of an exclusion
  bool AvecTypeRetenue;     // simple or multiple detention, and the postponing
};
const TDispositionGenrePunition& DonnerDispositionGenrePunition(uint8_t genre);

// " " + the date with the mask's date bit (" " alone when the date is not set), else " xxx".
std::string DonnerTexteDateDemande(uint32_t masque, double date);
// The duration item (0 for 30 minutes ... 9 for 300), -1 for none.
int32_t DonnerIndiceDuree(uint32_t masque, int32_t duree);
inline int32_t DonnerDureeIndice(int32_t indice) { return indice * 30 + 30; }
// Minutes written as hours and minutes ("1h30", "0h30").
std::string TexteDureeMinutes(int32_t minutes);
// The lengths an exclusion from class may take, in time slots (1 to n): up to the end of the
// course the student is excluded from, else to the end of his next course in the half-day, else
// to the end of the half-day (afternoon) or of the afternoon (morning).
int32_t CompterDureesExclusion(const TLignePunitionAffichee& ligne);
// The title line: the nature, then the student, the excluded course's subject and the class, or
// the selected-students text.
std::string DonnerTitreSaisiePunition(const TLignePunitionAffichee& ligne, bool plusieursEleves);

// The mailing part over the selected punishments.
struct TEtatPublipostagePunitions {
  std::string NomCourrier, NomSMS;  // Windows-1252; empty when they differ
  bool CourrierEnvoye = false, SMSEnvoye = false, SansDestinataire = false;
  std::string TexteCourrierEnvoye, TexteSMSEnvoye, TexteSMSType;  // Windows-1252
  bool ImageCourrier = false, ImageSMS = false;
  bool CourrierModifiable = false, SMSModifiable = false;
};
TEtatPublipostagePunitions CalculerPublipostagePunitions(const std::vector<uint32_t>& selection, bool droitCourriers,
                                                         bool droitSMS);

// The staff functions in label order after an empty item, each item carrying its record.
void RemplirComboFonctions(TComboBox& combo);
// The persons of a function after an empty item, each item carrying its record: for the teachers'
// function the teachers in name order (archived ones and those without name and first name left
// out) as name and first name; for another function its staff members in name order as surname and
// first name. The empty item alone without a function.
void RemplirComboPersonnesFonction(TComboBox& combo, uint32_t fonction);
// The dates the panel's date choices lie between: the school year, narrowed to the presence of
// each selected punishment's student (entry and leaving dates), never after the year's end.
struct TDatesLimitesPunitions {
  double Premiere = 0, Derniere = 0;
};
TDatesLimitesPunitions CalculerDatesLimitesPunitions(const std::vector<uint32_t>& selection);
// The dossier that files the element (`element` of element kind `genre`) published or withdrawn
// from the parents' space with its elements; false when it has none or the order was refused.
bool ModifierPublicationDossierDeElement(uint32_t element, uint8_t genre, bool publie, IPtr<IResultatParCode>* resultat);
// The same over students (their record numbers): the sanction panel's limits.
TDatesLimitesPunitions CalculerDatesLimitesEleves(const std::vector<uint32_t>& eleves);
// A date is one the panel accepts.
bool EstDateAutoriseePunitions(const TDatesLimitesPunitions& limites, double date);
// The calendar under the date field `champ` (nothing when it is disabled), titled by the key's
// text, from `date` (today within the limits when none); true with an accepted date in `date`, a
// date out of the limits refused with a message. With `sansDate` the calendar also offers "no
// date", answered as true with 0 in `date`.
bool ChoisirDateDansLimites(TCustomPanel& champ, const char* cle, const char* defaut, const TDatesLimitesPunitions& limites,
                            double& date, bool sansDate = false);

// An order sent for one punishment (its record number), its refusal in `resultat`.
using TOrdrePunition = std::function<bool(uint32_t punition, IPtr<IResultatParCode>* resultat)>;
// Sends `ordre` for each selected punishment that still exists and fills the rows of those it
// changed again; answers the first refusal's message (empty when every order was carried out).
std::string EnvoyerOrdrePunitions(const std::vector<uint32_t>& selection, const TOrdrePunition& ordre);
// The session of `punition` that the session controls change: the session chosen in the sessions
// list for a multiple detention, else the punishment's only session (created when it has none).
uint32_t DonnerSeanceAModifier(uint32_t punition, bool retenueMultiple, uint32_t seanceChoisie);

// Which list hosts the panel.
enum TListeHotePunition : uint8_t { lhpListe = 0, lhpProgrammees = 1, lhpEleve = 2 };

class TFicheSaisiePunition : public TForm {
 public:
  explicit TFicheSaisiePunition(TComponent* AOwner);

  // Shows `ligne` for `selection` (punishment record numbers) with the shared values of `masque`,
  // the session `seance` selected among a multiple detention's (0: none).
  void AfficherSaisiePunition(const TLignePunitionAffichee& ligne, const std::vector<uint32_t>& selection,
                              uint32_t masque, uint32_t seance);
  void ActualiserFicheSaisiePunition();
  void ActualiserTitreSaisiePunition();
  // The displayed row read again from the work table, and the host's list repainted.
  void RafraichirLigneSaisiePunition();

  // The sessions of a multiple detention in `ListeDesRetenues`, the one selected shown.
  void AfficherListeSeances();
  void AfficherSeanceSelectionnee();
  void SelectionnerSeance(uint32_t seance);
  uint32_t DonnerSeanceSelectionnee() const;
  // A session's values (those `masque` shares), its controls enabled when `active` and allowed.
  void AfficherSeance(const TLignePunitionAffichee& ligne, uint32_t masque, bool active);
  // Sends `ordre` for every selected punishment: the rows filled again, `bits` of the mask set when
  // none refused, the panel filled again, a refusal said in a message.
  void AppliquerAuxPunitions(const TOrdrePunition& ordre, uint32_t bits);
  // The same for the session of each selected punishment that the session controls change.
  void AppliquerAuxSeances(const std::function<bool(IPtr<IResultatParCode>*)>& ordre, uint32_t bits);
  void EnvoyerDateReport(double date);

  // A date asked in the calendar window under `champ`, within the allowed dates (a date outside
  // them is said and refused); false when none was chosen. With `sansDate`, "no date" answers
  // true with 0.
  bool ChoisirDateAutorisee(TCustomPanel& champ, const char* cle, const char* defaut, double& date, bool sansDate = false);

  // Handlers.
  void CBDureeChange(TComponent* Sender);
  void CBDureeExclusionChange(TComponent* Sender);
  void DTDateDemandeDblClick(TComponent* Sender);
  void DTDateExecutionDblClick(TComponent* Sender);
  void CBFonctionDemandeurChange(TComponent* Sender);
  void CBDemandeurChange(TComponent* Sender);
  void CBMotifChange(TComponent* Sender);
  void EditCommentaireDemandeExit(TComponent* Sender);
  void EditCirconstanceExit(TComponent* Sender);
  void chkbPublicationDossierDansEspaceParentsClick(TComponent* Sender);
  void RBRetenueClick(TComponent* Sender);
  void ListeDesRetenuesClick(TComponent* Sender);
  void CBHeureChange(TComponent* Sender);
  void CBLieuChange(TComponent* Sender);
  void CBFonctionSurveillantChange(TComponent* Sender);
  void CBSurveillantChange(TComponent* Sender);
  void RBEffectueeClick(TComponent* Sender);
  void EditCommentaireExit(TComponent* Sender);
  void BtnFixerFicheClick(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);
  void SpeedButtonSMSClick(TComponent* Sender);
  // The session's date of realisation and its postponing, each through the calendar window.
  void DTDateEffectiveDblClick(TComponent* Sender);
  void RBReporteClick(TComponent* Sender);
  void DTDateReportDblClick(TComponent* Sender);
  // The letter and SMS templates, chosen in the selection window for every selected punishment.
  void LumPanelCourrierTypeDblClick(TComponent* Sender);
  void LumPanelSMSTypeDblClick(TComponent* Sender);
  // The reasons' and the rooms' editors; the value validated there is sent.
  void BtnMotifClick(TComponent* Sender);
  void BtnSalleClick(TComponent* Sender);

  TListeHotePunition Hote = lhpEleve;
  // The host's list repainted after a change.
  std::function<void()> RepeindreListe;
  // The host's list built again (a detention's type changes its rows).
  std::function<void()> ReconstruireListe;
  // The pin: the host moves the panel between its list (1) and a window of its own (2).
  std::function<void(uint8_t mode)> ChangerModeAffichage;
  uint8_t ModeAffichage = 1;

  TPanel *PanelTitreSaisiePunition, *PanelNotification, *PanelDureeExclusion, *PanelTypeRetenue, *PanelRealisation,
      *PanelValidation, *PanelPublipostage, *PanelBoutonFermer;
  TCustomPanel *PanelFondSaisie, *DTDateDemande, *DTDateExecution, *LumPanelCourrierType, *LumPanelSMSType;
  TLabel *LabelTitre, *LabelDuree, *LabelDate, *LabelCommentaireDemande, *LabelCourrierEnvoye, *LabelSMSEnvoye,
      *LabelDureeExclusion, *LabelSMSType;
  TComboBox *CBDuree, *CBDureeExclusion, *CBFonctionDemandeur, *CBDemandeur, *CBMotif, *CBHeure, *CBLieu,
      *CBFonctionSurveillant, *CBSurveillant;
  TCheckBox* chkbPublicationDossierDansEspaceParents;
  TPanel* PanelListeRetenue;
  TListeTextes* ListeDesRetenues;
  TMemo *EditCommentaireDemande, *EditCirconstance, *EditCommentaire;
  TRadioButton *RBEffectuee, *RBNonEffectuee, *RBReporte, *RBRetenueSimple, *RBRetenueMultiple;

  TLignePunitionAffichee Ligne;
  std::vector<uint32_t> Selection;
  uint32_t Masque = 0;
  uint32_t SeanceChoisie = 0;
  bool PlusieursEleves = false;
  TDatesLimitesPunitions DatesLimites;
  int32_t DureeCourante = 0;
  bool Remplissage = false;
};

extern TFicheSaisiePunition* FicheSaisiePunition;
void EnregistrerFicheSaisiePunition();

}  // namespace korvale
