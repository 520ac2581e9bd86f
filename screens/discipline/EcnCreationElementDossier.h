#pragma once
// EcnCreationElementDossier: the dialog `TFicheCreationElementDossier` that adds an element to a
// dossier from the dossier page's creation menu, or lists read-only what a recap panel counts.
// - Absences, lateness, exemptions, punishments, sanctions: the student's elements of the kind, one
//   row each (the student's name first when several students are listed), each student's by
//   place or day; in addition the rows chosen are filed in the dossier on "Ajouter" (failures told
//   in one message), and "Afficher uniquement ..." leaves out what a dossier already files (a
//   sanction is never left out). The dialog is as wide as the kind's columns.
// - For communications it creates a new contact with the family (date, contact action of the
//   sending or the reception list, staff member, guardian, comment) and files it in the dossier.
// - "Envoi" / "Réception" choose the list of the contact actions offered (the first selected) and
//   set the date to today; the staff combo starts on its empty line; the guardian combo shows
//   when the student's guardian record names a first person.
// - Valider creates the communication, then its dossier element; a failure of either is told in
//   one message and nothing is left half made (a communication whose element failed is deleted).
// - When letters were sent for the student, they are listed above (by date): ticking "Sélectionnez
//   les courriers" turns the selected letters, on Valider, into communications filed in the
//   dossier; "... ou créez une communication" (ticked at first) goes back to the new contact.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/schoollife/KorElementDossier.h"
#include "foundation/system/DateHeure.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/VclListe.h"

namespace korvale {

// A new communication of a dossier: texts Windows-1252, record numbers 0 for none.
struct TSaisieCommunicationDossier {
  TDateTime Date = 0;
  uint32_t Eleve = 0, Action = 0, Agent = 0;
  std::string Interlocuteur, Commentaire;
};
// Creates the communication and files it (kind 5, unpublished) in `dossier`. Empty when done,
// else what failed (UTF-8); nothing stays of a failed attempt.
std::string CreerCommunicationDossier(uint32_t dossier, const TSaisieCommunicationDossier& s);

// A letter sent for a student, offered for the dossier.
struct TCourrierCandidat {
  uint32_t Courrier = 0;
  TDateTime Date = 0;
  std::string Nature, Lettre, TexteDate, Interlocuteur;   // UTF-8
  std::string NomAction;  // the contact action's name, the nature cell's hint (UTF-8)
  uint32_t Action = 0;    // the contact action, whose picture the nature cell shows
  bool Recue = false;     // the action is of the reception list: a red "R" beside it
};
// The letters sent for `eleve`, by date.
std::vector<TCourrierCandidat> DonnerCourriersCandidats(uint32_t eleve);
// A communication made of each letter, filed in `dossier`. Empty when all were done, else what
// failed, one line per letter (UTF-8).
std::string CreerCommunicationsDeCourriers(uint32_t dossier, const std::vector<uint32_t>& courriers);

// A student's absence, lateness, exemption, punishment or sanction offered for a dossier (texts
// UTF-8).
struct TElementCandidat {
  uint32_t Eleve = 0, Element = 0;
  TDateTime Date = 0;
  int64_t Ordre = 0;  // the first order: the place of an absence or lateness, else the day
  std::string NomEleve, TexteDate;
  std::string Libelles[4];
  bool RA = false;  // an absence or lateness under the "RA" reason
};
// The elements of kind `genre` (0 to 4) of `eleves`, student by student, each student's by their
// first order; with `horsDossiers` those already filed in a dossier are left out (a sanction never).
std::vector<TElementCandidat> DonnerElementsCandidats(uint8_t genre, const std::vector<uint32_t>& eleves, bool horsDossiers);
// The columns the list shows for kind `genre` (0 to 4), "NomEleve" first with several students.
struct TColonneCandidat {
  const char* Nom;
  int32_t Largeur;
  const char* Cle;
  const char* Titre;  // UTF-8
};
std::vector<TColonneCandidat> DonnerColonnesCandidats(uint8_t genre, bool plusieursEleves, bool avecMatiere);
// Files each of `elements` (kind `genre`) in `dossier`, unpublished; empty when all were done, else
// what failed (UTF-8).
std::string CreerElementsDossier(uint32_t dossier, uint8_t genre, const std::vector<uint32_t>& elements);

class TGestionCourriersCandidats;
class TGestionElementsCandidats;
class TLumStringList;
class TLumCustomAbstractList;

class TFicheCreationElementDossier : public TForm {
 public:
  explicit TFicheCreationElementDossier(TComponent* AOwner);
  ~TFicheCreationElementDossier() override;
  void CBChoixClick(TComponent* Sender);
  void ListeElementSurSelection(TComponent* Sender);
  bool ListeElementSurRequeteSelection(TComponent* Sender, TListCoord Cellule);
  // The sort cursor moved: the rows in the order of its column, the selected ones still selected.
  void ListeElementSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  // Hints: a communication's contact action over its nature, a punishment's programmed dates when
  // their column cuts them.
  void ListeElementMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  // The letters chosen (record numbers), in the list's order; empty when creating a contact.
  std::vector<uint32_t> CourriersChoisis() const;

  void RBEnvoiReceptionClick(TComponent* Sender);
  void BtnEditionEtSelectionClick(TComponent* Sender);

  // Fills the fields for student `eleve` (the sending list chosen).
  void Preparer(uint32_t eleve);
  // Read-only: the letters and communications of `eleves`, no choice, "Fermer".
  void PreparerConsultation(const std::vector<uint32_t>& eleves);
  // Kinds 0 to 4: the elements of `eleves`, read-only (mode 0) or to choose (mode 2, with the
  // "only those in no dossier" box).
  void PreparerElements(uint8_t genre, const std::vector<uint32_t>& eleves, uint8_t mode);
  void CBExtractionClick(TComponent* Sender);
  // The elements chosen (record numbers), in the list's order.
  std::vector<uint32_t> ElementsChoisis() const;
  TRect PlaceFenetre();
  TSaisieCommunicationDossier Saisie() const;

  TPanel *PAnelCommunication, *PanelCommentaire, *PanelBoutons;
  TDateTimePicker* DTDateCourrier;
  TComboBox *ComboAction, *CBAgent, *CBResponsable;
  TRadioButton *RBEnvoi, *RBReception;
  TButton *BtnAgent, *BtnValider, *BtnAnnuler;
  TMemo* EditCommentaire;
  TPanel *LigneResponsable, *PanelListe;
  TCheckBox *CBChoixSelection, *CBChoixCreation;
  TLumSortedStringList* ListeTriee;   // the control; `ListeElement` its rows and columns
  TLumStringList* ListeElement;
  uint32_t Eleve = 0;
  // True when existing letters are chosen, false when a new contact is made.
  bool ChoixSelectionCommunication = false;
  std::vector<TCourrierCandidat> Candidats;
  // Kinds 0 to 4: the kind listed, the students and their elements.
  uint8_t Genre = GED_Communication;
  std::vector<uint32_t> ElevesListes;
  std::vector<TElementCandidat> Elements;
  TCheckBox* CBExtraction;
  TPanel* PanelExtraction;

 private:
  void RemplirElements();
  void ActualiserChoix();
  std::unique_ptr<TGestionCourriersCandidats> gestion_;
  std::unique_ptr<TGestionElementsCandidats> gestionElements_;
  bool elementsAffiches_ = false;   // the list shows elements (else letters)
  // The rows in the order of the sort cursor's column.
  void TrierSelonCurseur();
  bool choixEnCours_ = false;
};

extern TFicheCreationElementDossier* FicheCreationElementDossier;

// Mode 2: opens the dialog on `Dossier` for element kind `Genre` (5: a new communication or
// letters) of the first of `Eleves`; 1 when something was added (the caller refills), 2 otherwise.
// Mode 0: lists what `Eleves` have of that kind, read-only (5: letters and communications); 2.
int32_t ChoisirElementsDossier(const std::string& Titre, uint8_t Genre, const std::vector<uint32_t>& Eleves, uint8_t Mode,
                               uint32_t Dossier);

// The kinds the dialog adds: the student's absences, lateness, exemptions, punishments and
// sanctions, or a communication.
inline bool EstGenreElementAjoutable(uint8_t genre) { return genre <= GED_Communication; }
// The kinds it lists read-only (mode 0): all six.
inline bool EstGenreElementConsultable(uint8_t genre) { return genre <= GED_Communication; }
// The letters sent for `eleves`, then their communications made of no letter, by date.
std::vector<TCourrierCandidat> DonnerCommunicationsConsultees(const std::vector<uint32_t>& eleves);

// Registers the description (called by the screens' installer).
void EnregistrerFicheCreationElementDossier();

}  // namespace korvale
