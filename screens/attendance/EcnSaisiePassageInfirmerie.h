#pragma once
// EcnSaisiePassageInfirmerie: the entry of one infirmary visit (its departure and return times,
// the classmate who came with the student, a comment), and what the attendance screens share
// ahead of it: the school weeks in which the user may still enter absences, and the setting of
// the period the attendance lists filter on.
// - Times are entered as "hh:nn" on the visit's day. A departure stands between the lower bound
//   and one minute before the return (the upper bound while there is no return); a return comes
//   after the departure, up to the upper bound; a blank return clears it. Times compare in
//   whole minutes.
// - The visit is the current record of the infirmary-visit table; validating sends one order per
//   changed time or companion, and the comment.
// - Weeks count from 1 at the first day of the base's first week. The set may hold weeks up to
//   55 (today's week past the year's 52 is kept); the weeks after today stop at 52, those before
//   at 1. Outside the school year the set is empty, unless the right to every date is held,
//   which gives weeks 1 to 52.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// The weeks open around today: today's, `apres` after it and `avant` before it; weeks 1 to 52
// with `toutesDates`.
TypeDomaineHebdomadaire DonnerSemainesOuvertes(bool toutesDates, int32_t avant, int32_t apres);
// For the administration user, from the session's rights (all dates, weeks before and after).
void DonnerSemainesSaisissables(TypeDomaineHebdomadaire& semaines);
// For the connected teacher: weeks 1 to 52 with the profile's period right; else today's week
// alone, as the teachers' rights profiles hold no counts of weeks before and after.
void DonnerSemainesSaisissablesProfesseur(TypeDomaineHebdomadaire& semaines);
// The period the attendance lists filter on := [debut, fin].
void AffecterPeriodeAbsences(TDateTime debut, TDateTime fin);

// ---- The visit's entry, without a window ----
enum TResultatHeurePassage : uint8_t { rhpAcceptee, rhpVidee, rhpNonValide, rhpHorsLimite };
struct TSaisiePassage {
  TDateTime Depart = 0, Retour = 0;      // the working times (Retour 0: not back yet)
  TDateTime Jour = 0;                    // the departure's day
  TDateTime BorneInf = 0, BorneSup = 0;  // what the caller allows
};
// The working times of the current visit, between the bounds.
TSaisiePassage DebuterSaisiePassage(TDateTime borneInf, TDateTime borneSup);
// "hh:nn" (hours 00 to 23, minutes 00 to 59) as a fraction of a day; -1 for any other text.
double LireHeurePassage(const std::string& texte);
// A blank text: no figure in it.
bool EstHeurePassageVide(const std::string& texte);
// The entered time checked and, when accepted, made the working one.
TResultatHeurePassage SaisirDepartPassage(TSaisiePassage& saisie, const std::string& texte);
TResultatHeurePassage SaisirRetourPassage(TSaisiePassage& saisie, const std::string& texte);
// "hh:nn", or nothing for 0.
std::string TexteHeurePassage(TDateTime heure);

// The classmates who may come with the student: "Aucun" (student 0) first, then the students of
// the class (else of the group) over the school year in name order ("NAME  First name", cut to
// 52 characters, Windows-1252); `Choisi` is the companion's line (0 for none).
struct TAccompagnateursPassage {
  std::vector<uint32_t> Eleves;
  std::vector<std::string> Libelles;
  int32_t Choisi = 0;
};
TAccompagnateursPassage DonnerAccompagnateursPassage(uint32_t classe, uint32_t groupe, uint32_t accompagnateur);
// The validation on the current visit: the departure and the return when they changed, the
// companion when it changed, the comment always. Answers the problems to show (empty: none).
std::string EnregistrerSaisiePassage(const TSaisiePassage& saisie, uint32_t accompagnateur,
                                     const std::string& commentaire);

// ---- The form ----
class TLumPanel;
class TMemoOrthographe;

// The visit's form: a borderless modal form whose time panels start an in-place "hh:nn" entry
// when the mouse is released on them (the departure's as soon as the form shows); an accepted
// time ended by Enter or Tab moves on to the next field (the return, then the companion) by a
// mouse event posted to it.
class TFicheSaisiePassageInfirmerie : public TForm {
 public:
  TFicheSaisiePassageInfirmerie(TComponent* AOwner, const TSaisiePassage& saisie,
                                const TAccompagnateursPassage& accompagnateurs, const std::string& commentaire,
                                const std::string& titre, bool avecSuppression);
  ~TFicheSaisiePassageInfirmerie() override;

  void FormShow(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void PanelHeureDepartMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void PanelHeureRetourMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CBAccompagnateurKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void CBAccompagnateurKeyUp(TComponent* Sender, uint16_t& Key, TShiftState Shift);

  // The companion chosen (0: none) and the comment (Windows-1252).
  uint32_t AccompagnateurChoisi() const;
  std::string Commentaire() const;

  TSaisiePassage Saisie;
  TAccompagnateursPassage Accompagnateurs;
  TPanel* PanelTitre;
  TLumPanel* PanelHeureDepart;
  TLumPanel* PanelHeureRetour;
  TComboBox* CBAccompagnateur;
  TMemoOrthographe* EditCommentaire;
  TButton* BtnValider;
  TButton* BtnSupprimer;

 private:
  void SaisirHeure(bool retour);
  bool toucheCombo_ = false;
};

// Edits the current infirmary visit in its form, shown modally: `classe` (else `groupe`) gives
// the classmates, the times stay within [borneInf, borneSup]. Answers the form's result: 1
// validated (the changes sent), 2 cancelled, or at once when the form is already open, 7 the
// visit deleted (offered when both authorisations are given).
int32_t SaisirPassageInfirmerie(uint32_t groupe, TDateTime borneInf, TDateTime borneSup, uint32_t classe,
                                const std::string& titre, bool autorisation1, bool autorisation2);
// The form while it is open, else null.
TFicheSaisiePassageInfirmerie* FicheSaisiePassageInfirmerieOuverte();

// Registers the form's description with the form builder. Run by `InitialiserEcrans`.
void EnregistrerFicheSaisiePassageInfirmerie();

}  // namespace korvale
