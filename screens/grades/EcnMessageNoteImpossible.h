// EcnMessageNoteImpossible: the modal message opened from a grade cell that cannot take a grade
// because the student was not in the service's class (class mode) or group (group mode) on the
// assignment's date. It lists the student's memberships over the school year with their entry
// and exit dates, lets the user move those dates through the class-change and group-change
// windows, or move the assignment's date, and answers OK (1) on "Valider" so the grid recomputes
// the student.
//
// - The memberships are clamped to the school year (its first day to that day plus 364) and
//   listed latest end first; an exit on the year's last day or later shows no date. Class mode
//   lists every class of the student, group mode only the memberships of the given group.
// - A date change is made on the membership's own dates (not the clamped ones shown), so the
//   change windows find the record they change.
// - "Valider" writes the assignment's date only when it changed.
// - The positions of every table of the base are saved before the window opens and restored
//   after it closed, whatever it did.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// One membership of a class or group, as listed.
struct TAppartenanceNoteImpossible {
  uint32_t Element = 0;       // class or group
  double Debut = 0, Fin = 0;  // clamped to the school year
  double DebutReel = 0, FinReel = 0;
};

// The student's memberships of classes (`groupe` 0) or of group `groupe` over the school year
// starting on `debutAnnee`: clamped, latest end first (then latest start, then record order).
std::vector<TAppartenanceNoteImpossible> AppartenancesNoteImpossible(uint32_t eleve, uint32_t groupe,
                                                                    double debutAnnee);
// The exit date's text: empty on the year's last day or later.
std::string TexteSortieAppartenance(double fin, double debutAnnee);

class TFicheMessageNoteImpossible : public TForm {
 public:
  explicit TFicheMessageNoteImpossible(TComponent* AOwner);

  TPanel* PanelTexte;
  TLabel* LabelTexte;
  TPanel* PanelEleve;
  TLabel* LabelChangementClasseGroupe;
  TLumStringList* ListeClassesGroupes;
  TPanel* PanelDateDevoir;
  TDateTimePicker* SaisieDateDevoir;
  TPanel* PanelBoutons;
  TButton* BtnCreerValider;
  TButton* BtnAnnuler;

  std::vector<TAppartenanceNoteImpossible> Appartenances;

  void FormCreate();
  void RemplirListe();
  void BtnCreerValiderClick();
  bool ListeClassesGroupesSurAcceder(TLumCustomAbstractList* Sender, TListCoord Cellule);

 private:
  void ChangerDate(bool entree);
  double debutAnnee_ = 0;
  std::size_t courante_ = 0;
};

extern TFicheMessageNoteImpossible* FicheMessageNoteImpossible;

// 1 (OK) when the user validated.
int32_t AfficherMessageNoteImpossible(uint32_t eleve, uint32_t devoir, uint32_t classe, uint32_t groupe);

void EnregistrerFicheMessageNoteImpossible();

}  // namespace korvale
