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

#include "screens/discipline/KorAffPunition.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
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

  // Handlers.
  void CBDureeChange(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);
  void SpeedButtonSMSClick(TComponent* Sender);

  TListeHotePunition Hote = lhpEleve;
  // The host's list repainted after a change.
  std::function<void()> RepeindreListe;

  TPanel *PanelTitreSaisiePunition, *PanelNotification, *PanelDureeExclusion, *PanelTypeRetenue, *PanelRealisation,
      *PanelValidation, *PanelPublipostage, *PanelBoutonFermer;
  TCustomPanel *PanelFondSaisie, *DTDateDemande, *DTDateExecution, *LumPanelCourrierType, *LumPanelSMSType;
  TLabel *LabelTitre, *LabelDuree, *LabelDate, *LabelCommentaireDemande, *LabelCourrierEnvoye, *LabelSMSEnvoye,
      *LabelDureeExclusion, *LabelSMSType;
  TComboBox *CBDuree, *CBDureeExclusion, *CBFonctionDemandeur, *CBDemandeur, *CBMotif;
  TMemo *EditCommentaireDemande, *EditCirconstance, *EditCommentaire;
  TRadioButton *RBEffectuee, *RBNonEffectuee, *RBReporte, *RBRetenueSimple, *RBRetenueMultiple;

  TLignePunitionAffichee Ligne;
  std::vector<uint32_t> Selection;
  uint32_t Masque = 0;
  uint32_t SeanceChoisie = 0;
  bool PlusieursEleves = false;
  int32_t DureeCourante = 0;
  bool Remplissage = false;
};

extern TFicheSaisiePunition* FicheSaisiePunition;
void EnregistrerFicheSaisiePunition();

}  // namespace korvale
