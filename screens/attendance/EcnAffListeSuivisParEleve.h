#pragma once
// EcnAffListeSuivisParEleve: what the follow-up list of the school-life absences page does cell by
// cell, over the working table `ListeSuivis` (KorAffListeSuivis): the two header rows, the event
// rows drawn across the whole width (the add icon, the expand icon, the event's text), the cells
// of the follow-up rows, their editors, the hover text, adding, deleting, expanding an event and
// settling it.
//
// - A follow-up row has an outgoing part (action, staff member, date, family member) and a response
//   part; a part is empty when all four are. Editing an empty part's cell first chooses its action.
// - Every change is written to the base first (the follow-up, absence or lateness operations),
//   then copied into the working row; a change the base refuses leaves the row as it was.
// - A settled event's follow-ups are not changed, and a settled absence or lateness gets no new
//   follow-up. An event row cannot be deleted; the outgoing action of a follow-up whose letter or
//   SMS was produced cannot change.
// - The list's data row `n` (from 1) is the table's row at position `n` of key 1; every routine
//   leaves the table on the row it found.
// Main thread only.
#include <cstdint>
#include <string>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Graphics.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumStringList;
class TPanel;
class TComboBox;

// The eleven columns of the list in their order, with their first widths.
struct TColonneListeSuivis {
  const char* Nom;
  int32_t Largeur;
};
inline constexpr TColonneListeSuivis kColonnesListeSuivis[] = {
    {"ColDate", 100},         {"ColAction", 60},         {"ColLettre", 60},
    {"ColAgent", 120},        {"ColInterlocuteur", 120}, {"ColDateReponse", 60},
    {"ColActionReponse", 60}, {"ColAgentReponse", 148},  {"ColInterlocuteurReponse", 60},
    {"ColCommentaire", 200},  {"ColRA", 50}};

// Colours of the event rows by kind and of the follow-up cells.
inline constexpr TColor kCouleurSuiviAbsence = TColor(11788021), kCouleurSuiviRetard = TColor(16768730),
                        kCouleurSuiviAbsenceRepas = TColor(15728602), kCouleurSuiviAbsenceInternat = TColor(15392761),
                        kCouleurSuiviRegle = TColor(14803425), kCouleurReponseNonReglee = TColor(14220540);
TColor CouleurEvenementSuivi(uint8_t genre);

// The table on data row `ligne` (from 1) of the list; false when there is none.
bool PositionnerLigneSuivi(int32_t ligne);
// The list's data row of the table's current row.
int32_t LigneDeSuiviCourant();
// The student (record number) of the current row.
uint32_t EleveLigneSuivi();
// A part of the current row is empty (`envoi`: the outgoing one).
bool EstPartieVide(bool envoi);

// Declares the eleven columns, their painters and editors, and the header groups.
void DeclarerColonnesListeSuivis(TLumStringList& liste);
// Row count = the table's rows and the two header rows; repaints.
void ReclasserListeSuivis(TLumStringList& liste);

// The event's text on the current row (the student's name first when `avecNom`).
std::string DonnerTexteEvenementSuivi(bool avecNom);
// The hover text of the first selected row.
std::string DonnerInfoBulleSuivi(TLumStringList& liste);

// The action chosen in the dual-list dialog written into one part of the current row's
// follow-up: the "none" response clears the response, and removes the row when the outgoing part
// is empty too. True when an action was chosen.
bool ChoisirEtAppliquerAction(TLumStringList& liste, bool avecEnvoi, bool avecReception, uint32_t action, bool envoi,
                              bool avecInterlocuteur);
// Cancels the letter programmed on the current row's absence or lateness; with `avecQuestion`
// only when the user answers No to keeping it.
void TraiterCourrierProgramme(bool avecQuestion);
// Expands or collapses the current row's event (when it has follow-ups), then refreshes the page.
void BasculerDeploiementEvenement();
// Settles or unsettles the current row's event; a settled one loses its programmed letter.
bool BasculerRegleEvenement();

// A click released at `x` on the list: on the add icon of a selected event row, adds a follow-up.
void CliquerListeSuivis(TLumStringList& liste, int32_t x);
// Creates the follow-ups of the selected event rows from the action chosen; true when the last
// creation succeeded.
bool AjouterSuivi(TLumStringList& liste);
// The delete key: the first selected follow-up row, after a question; never an event row.
void SupprimerSuiviListe(TLumStringList& liste);

// The follow-up list's companion form: made hidden with the school-life absences page and queued
// for release with it. Its making creates the working table and fills its kind combo with the
// kind now chosen; its own page (title, kind and class combos, contacts button, list) is never
// shown.
class TFicheListeSuivisParEleve : public TForm {
 public:
  explicit TFicheListeSuivisParEleve(TComponent* AOwner);
  ~TFicheListeSuivisParEleve() override;
  TPanel* PanelTitreListeSuivis;
  TComboBox* CBChoixAbsRet;
  TComboBox* CBClasse;
  TLumStringList* ListeSuivisParEleve;
  bool EnFenetreAbsences = false;   // made from the student file's tabs (1) or the school-life window (12)
  bool ActualisationEnCours = false, ActualisationListeEnCours = false;
};
extern TFicheListeSuivisParEleve* FicheListeSuivisParEleve;
void EnregistrerFicheListeSuivisParEleve();

// The page's refresh after a change (installed by the page).
void DefinirActualisationListeSuivis(void (*actualiser)());

// The student filter of the students list by the follow-ups (off unless set): the student has an
// event of `ChoixFiltreSuivis` over the range.
extern bool FiltreSuivisActif;
extern uint8_t ChoixFiltreSuivis;
bool EleveGardeParFiltreSuivis(uint32_t eleve, double debut, double fin);

}  // namespace korvale
