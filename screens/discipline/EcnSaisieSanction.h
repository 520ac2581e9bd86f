// EcnSaisieSanction: the sanction entry panel. It shows one sanction row of the work table
// (KorAffSanction), or several sanctions of one nature at once with the values they share (the
// common-value mask), and sends each change (dates of decision, start and end, reason, decider,
// duration, its kind, the starting half-day, comment, the dossier's publication) to every
// selected sanction, as do the letter and SMS templates chosen by a double click on their fields;
// the rows are then filled again and the hosting list repainted. Docked in the hosting list (its main panel in the list's entry area) or floating.
//
// - What shows by kind: no period for a warning or a reprimand; a definitive exclusion has a
//   start only; a duration under a day hides the end and offers the morning or the afternoon.
// - The texts it shows are decided by the routines below, tested without a window.
// - The deciders' list follows the staff: it is rebuilt when the staff's list of deciders changes.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/discipline/EcnSaisiePunition.h"
#include "screens/discipline/KorAffSanction.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// The title: the nature, then the selected-students text or " de " the student and " - " the class.
std::string DonnerTitreSaisieSanction(const TLigneSanctionAffichee& ligne, bool plusieursEleves);
// A date field's text: " " and the date with the mask's bit (" " alone without date), else " xxx".
std::string DonnerTexteDateSanction(bool commun, double date);

// What the panel shows of a row's period.
struct TDispositionSanction {
  bool Periode = false, Duree = false, FinPeriode = false, Fin = false, MatinApresMidi = false, JoursOuvres = false;
  bool APartirDu = false;  // the start's label reads "from" rather than "from ... to"
};
TDispositionSanction DonnerDispositionSanction(const TLigneSanctionAffichee& ligne);

// The mailing part over the selected sanctions.
struct TEtatPublipostageSanctions {
  std::string NomCourrier, NomSMS;  // Windows-1252; empty when they differ
  bool CourrierEnvoye = false, SMSEnvoye = false, SansDestinataire = false;
  std::string TexteCourrierEnvoye, TexteSMSEnvoye, TexteSMSType;
  bool CourrierModifiable = false, SMSModifiable = false, LabelSMSActif = false;
};
TEtatPublipostageSanctions CalculerPublipostageSanctions(const std::vector<uint32_t>& selection, bool droitCourriers,
                                                         bool droitSMS);

// Which list hosts the panel.
enum TListeHoteSanction : uint8_t { lhsListe = 0, lhsEleve = 1 };

class TFicheSaisieSanction : public TForm {
 public:
  explicit TFicheSaisieSanction(TComponent* AOwner);

  void AfficherSaisieSanction(const TLigneSanctionAffichee& ligne, const std::vector<uint32_t>& selection, uint32_t masque);
  void ActualiserFicheSaisieSanction();
  // Docked in `zone` (null: floating, in its own window); the fields filled again first when asked.
  void DisposerSaisieSanction(bool remplir);
  // The displayed row read again from the work table, and the host's list repainted.
  void RafraichirLigneSaisieSanction();
  void RemplirDecideurs();

  // Handlers.
  void CBDureeChange(TComponent* Sender);
  void CBTypeDureeChange(TComponent* Sender);
  void RBMatinAMClick(TComponent* Sender);
  void ComboObjetChange(TComponent* Sender);
  void SpeedButtonSMSClick(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);
  void BtnFixerFicheClick(TComponent* Sender);
  void DTDateDemandeDblClick(TComponent* Sender);
  void DTSanctionDebutDblClick(TComponent* Sender);
  void DTSanctionFinDblClick(TComponent* Sender);
  void CBDecideurChange(TComponent* Sender);
  void EditCommentaireExit(TComponent* Sender);
  void chkbPublicationDossierDansEspaceParentsClick(TComponent* Sender);
  void LumPanelCourrierTypeDblClick(TComponent* Sender);
  void LumPanelSMSTypeDblClick(TComponent* Sender);
  void BtnMotifClick(TComponent* Sender);

  TListeHoteSanction Hote = lhsEleve;
  bool Affiche = false;    // raised by the hosting screen
  bool Flottante = false;  // shown in its own window rather than docked
  std::function<void()> RepeindreListe;
  // The SMS button's sending (installed by the lists).
  std::function<void()> EnvoyerSMS;
  // The pin's switch between docked (1) and floating (2), carried out by the hosting list.
  uint8_t ModeAffichage = 1;
  std::function<void(uint8_t mode)> ChangerModeAffichage;

  TCustomPanel *PanelFondSaisie, *DTDateDemande, *DTSanctionDebut, *DTSanctionFin, *LumPanelCourrierType, *LumPanelSMSType;
  TPanel *PanelSanction, *PanelPeriode, *PanelFinPeriode, *PanelRBMAM, *PanelDuree, *PanelValidation, *PanelPublipostage;
  TLabel *LabelTitre, *LabelPeriode, *LabelNombreJoursOuvres, *LabelAu, *LabelCourrierEnvoye, *LabelSMSEnvoye,
      *LabelSMSType, *LabeCourrierType;
  TComboBox *ComboObjet, *CBDecideur, *CBDuree, *CBTypeDuree;
  TRadioButton *RBMatin, *RBAprem;
  TMemo* EditCommentaire;
  TCheckBox* Publication;

  TLigneSanctionAffichee Ligne;
  std::vector<uint32_t> Selection;
  uint32_t Masque = 0;
  bool PlusieursEleves = false;
  bool Remplissage = false;
  float DureeCourante = 0;
  TDatesLimitesPunitions DatesLimites;  // the dates the selected students' sanctions may take

 private:
  // `ordre` sent for each selected sanction that still exists (its record number); their rows
  // and the common-value mask are read again.
  void EnvoyerAuxSelectionnees(const std::function<bool(uint32_t sanction)>& ordre);
  void ChoisirDateSanctions(TCustomPanel& champ, uint32_t bit, double date, const char* cle, const char* defaut,
                            bool (*ecrire)(uint32_t, double));
};

void EnregistrerFicheSaisieSanction();

}  // namespace korvale
