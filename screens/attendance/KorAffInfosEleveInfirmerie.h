// KorAffInfosEleveInfirmerie: the texts of the student infirmary screen, free of any window.
// - The combo fillers of an infirmary visit's intervention type and issue (values 0 to 3, 0 an
//   empty text; each item carries its value).
// - The medical record's summary: the doctor's line, the vaccine rows (a reminder already past is
//   bold) and the allergy rows (the parents' comment on a row of its own).
// - The current visit's texts (the visit at the cursor of the visits table): its date, its times,
//   the accompanying student, its title and the detail's caption.
// - The creation of a visit: the time the start cell proposes and the checks of a departure typed
//   on the creation row, within the day's bounds.
// - What the students' selection window asks of the visit being edited: its own student, left
//   out, and its accompanying student, chosen first.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "screens/general/AffichageTableEnComboBox.h"

namespace korvale {

class TUtilitaireAffichageTypeIntervention : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};
class TUtilitaireAffichageIssueIntervention : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};

// ---- The medical record's summary ----
// "name - telephone" (the number in pairs), the one given, or the no-doctor text.
std::string DonnerTexteMedecinTraitant(const std::string& nom, const std::string& telephone);
struct TLigneResumeMedical {
  std::string Texte;
  bool Gras = false;
  bool operator==(const TLigneResumeMedical&) const = default;
};
// The record's vaccines in the order of their records, each with " - dd/mm/yy" when its link has
// a reminder date, bold when that date is before `aujourdhui`; none (or no record): one row saying so.
std::vector<TLigneResumeMedical> DonnerLignesVaccins(uint32_t dossier, TDateTime aujourdhui);
// The record's allergens in the order of their records, or one row saying there is none; then,
// when `autresAllergies` (the parents' comment on one line) is not empty, the other-allergies row.
std::vector<TLigneResumeMedical> DonnerLignesAllergies(uint32_t dossier, const std::string& autresAllergies);
// The reminder date of the link between `dossier` and `info` (0 when none or no link).
TDateTime DonnerDateRappelInfo(uint32_t dossier, uint32_t info);
// "dd/mm/yy".
std::string TexteDateRappel(TDateTime date);

// ---- The current visit ----
std::string DonnerTexteDatePassage(bool court);   // "dd/mm", else "dd mmm yyyy"
std::string DonnerTexteHeureDepart();             // "hh:nn"
std::string DonnerTexteHeureRetour();             // "hh:nn", "  ?" without a return
std::string DonnerNomAccompagnateur();            // first name and name; empty for none
std::string DonnerCommentairePassage();           // line breaks kept
std::string DonnerTitrePassage();                 // "Passage à l'infirmerie du dd/mm de hh:nn à hh:nn"
std::string DonnerLibelleDetailPassage();         // "Le dd mmm yyyy à hh:nn"

// ---- A visit created on the list's creation row ----
// The departure the start cell proposes for the chosen day: the day at the time of `maintenant`,
// or the day's start when that time is not within [debut, fin).
TDateTime DonnerDepartPropose(TDateTime jour, TDateTime maintenant, TDateTime debut, TDateTime fin);
enum class THoraireCreationPassage : uint8_t { Accepte, NonValide, HorsJournee };
// The departure typed ("hh:nn") on day `jour`: not a time gives NonValide; before `debut` or not a
// minute before `fin`, HorsJournee; else `depart`, and `retour` ten minutes later but not after `fin`.
THoraireCreationPassage VerifierHoraireCreationPassage(TDateTime jour, const std::string& texte, TDateTime debut,
                                                      TDateTime fin, TDateTime& depart, TDateTime& retour);

// ---- The students' selection window over the visit being edited ----
// The visit the infirmary screen edits (0: none): set by the screen around the window.
extern uint32_t PassageInfirmerieEdite;
// The student at the cursor of the students table is the edited visit's own student.
bool EstEleveDuPassageCourant();
// The edited visit's accompanying student (0: none).
uint32_t DonnerAccompagnateurPassageCourant();

}  // namespace korvale
