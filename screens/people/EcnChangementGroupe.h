// EcnChangementGroupe: the modal window that adds the current student of the student table to a
// group or takes him out of it from a date, or moves the entry or exit date of one of his group
// memberships.
// - The dates offered are bounded by the student's graded assignments in the group and by his
//   class memberships (rules in KorChangementEleve.h).
// - Adding never shows the window; removing shows it only when the student has a graded
//   assignment of the group in the year, and otherwise asks a yes/no question first: answered
//   No, nothing changes and the routine answers False.
// - One window at a time: a window waiting in the deferred-release list is freed before a new
//   one is made, and the window is queued for release when the routine ends.
// Main thread only.
#pragma once

#include <cstdint>

#include "screens/people/KorChangementEleve.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheChangementGroupe : public TForm {
 public:
  explicit TFicheChangementGroupe(TComponent* AOwner);

  void FormCreate();
  void FormShow(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void BtnCreerValiderClick();
  void BtnAnnulerSortieClick();
  void SaisieDateChangementChange();
  void Actualiser();

  uint32_t Eleve = 0;
  uint32_t Groupe = 0;
  TAnneeChangement Annee;
  TEtatChangementGroupe Etat;

  TPanel* PanelNomEleve;
  TLabel* LabelGroupe;
  TPanel* PanelGroupe;
  TLabel* LabelDateDevoirNote;
  TLabel* LabelDateDernierDevoirGroupe;
  TLabel* LabelDateProchainDevoirGroupe;
  TLabel* LabelDateChangement;
  TDateTimePicker* SaisieDateChangement;
  TLabel* LabelMessageAFaire;
  TButton* BtnAnnulerSortie;
  TButton* BtnAnnulerFermer;
  TButton* BtnCreerValider;
};

extern TFicheChangementGroupe* FicheChangementGroupe;

// The current student of the student table. True when the change was confirmed; a removal
// answered No answers False.
bool ChangerEleveDeGroupe(uint32_t Groupe, bool Ajouter);
bool AjouterEleveAuGroupe(uint32_t Groupe);
bool EnleverEleveDuGroupe(uint32_t Groupe);
bool ChangerDateEntreeGroupe(uint32_t Groupe, double Debut, double Fin);
bool ChangerDateSortieGroupe(uint32_t Groupe, double Fin, double Debut);

// The facts of the rules for `eleve` and `groupe`, read from the base.
TFaitsChangementGroupe FaitsChangementGroupe(uint32_t eleve, uint32_t groupe);

void EnregistrerFicheChangementGroupe();

}  // namespace korvale
