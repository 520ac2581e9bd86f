// KorAffAffichageNote: what the grade-entry grid shows, computed without a window: its columns
// (names, widths, titles, which are shown and how many are fixed), the screen's title, the text
// of its message bar, and what typing or clicking in a cell leads to.
//
// - Columns are data (`TColonneAffNote`), declared in the grid's order; the fixed ones are all
//   but the assignment columns. An assignment column is named by its number: its position from
//   0, plus the raw-average option, plus 4 (plus 3 in the averages row).
// - Entry rules answer a translation key to show (empty: none) and what to write, so that the
//   window only shows and calls.
// Texts are UTF-8 unless said. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/grades/KorNote.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

inline constexpr const char* COLONNE_NOM_ELEVE_AFF_NOTE = "NomEleveAffNote";
inline constexpr const char* COLONNE_NOM_CLASSE_AFF_NOTE = "NomClasseAffNote";
inline constexpr const char* COLONNE_CLASSEMENT_AFF_NOTE = "ClassementAffNote";
inline constexpr const char* COLONNE_NB_NOTES_AFF_NOTE = "NbNotesAffNote";
inline constexpr const char* COLONNE_MOY_NETTE_AFF_NOTE = "MoyNetteEleve";
inline constexpr const char* COLONNE_MOY_BRUTE_AFF_NOTE = "MoyBruteEleve";
inline constexpr const char* COLONNE_BONUS_AFF_NOTE = "BONUSAffNote";

enum class TGenreColonneAffNote : uint8_t {
  NomEleve, NomClasse, Classement, NombreNotes, MoyenneNette, MoyenneBrute, SousService, Periode, Bonus, Devoir
};
struct TColonneAffNote {
  std::string Nom;
  int32_t Largeur = 50;
  bool Visible = true;
  TGenreColonneAffNote Genre = TGenreColonneAffNote::NomEleve;
  int32_t Indice = 0;  // sub-service or assignment (from 0), period (1 to 3)
};

// What the columns depend on.
struct TFaitsColonnesAffNote {
  bool MoyenneBrute = true;
  bool Classement = false;
  bool NombreNotes = false;     // either count option
  bool ColonneClasse = false;
  bool Bonus = false;           // bonus applicable and allowed by the service's period setting
  bool Chronologique = false;
  bool Periodes[3] = {false, false, false};  // T1, T2, T3 shown
  std::size_t SousServices = 0;
  std::size_t Devoirs = 0;
  std::size_t Eleves = 0;
};
// The three period-column flags: T1 and T2 for the year unless the notation is the year alone
// (3), T3 for the year with trimesters (1).
void CalculerColonnesPeriodes(bool vueAnnuelle, uint8_t modeNotation, bool (&periodes)[3]);
// The columns of the grid, in order. The sub-service, period, bonus and assignment columns exist
// only with assignments.
std::vector<TColonneAffNote> ColonnesListeEleves(const TFaitsColonnesAffNote& f);
int32_t NombreColonnesFixesListeEleves(const TFaitsColonnesAffNote& f);
// The columns of the class averages row (no name, class, rank or count column).
std::vector<TColonneAffNote> ColonnesListeMoyennes(const TFaitsColonnesAffNote& f);
int32_t NombreColonnesFixesListeMoyennes(const TFaitsColonnesAffNote& f);
// The number of the column of assignment `devoir` (from 0).
int32_t NumeroColonneDevoir(std::size_t devoir, bool moyenneBrute, bool ligneMoyennes = false);
// The sort column kept: `sauvee` when it names a shown column, else the name column.
std::string ColonneTriAffNote(const std::vector<TColonneAffNote>& colonnes, const std::string& sauvee);

// ---- Titles ----
// The name column's title: "EcnAffNoteLEleve" for one student, else "<n> <KorConstEleves>".
std::string TitreColonneNomEleve(std::size_t eleves);
std::string TitreColonneNomClasse(std::size_t eleves);
// The hint of a column title (a translation key; empty: none): the count, net and raw averages.
const char* CleBulleTitreAffNote(TGenreColonneAffNote genre, bool vueAnnuelle, bool supMoyenneClasse);
// The period column's title key: "EcnAffNoteMoyT<n>", "EcnAffNoteMoyS<n>" when the notation is
// not by trimesters (period 3 always "EcnAffNoteMoyT3").
const char* ClePeriodeAffNote(int32_t periode, uint8_t modeNotation);
// The title row 2 of an assignment: its coefficient, and " - /<scale>" for a scale other than 20.
std::string TexteCoefficientBaremeDevoir(TNote coefficient, TNote bareme);

// The screen's title.
struct TFaitsTitreAffNote {
  bool AvecService = false;
  bool ServiceInactif = false;
  std::string LibellePeriode;
  std::string Classe, Groupe;    // names; empty when the service has none
  int32_t ClasseTaille = 5;      // the screen's size class
  bool ListeClasses = false;     // the side list shows classes
  std::string TexteService;      // the services list's text of the row's service
  bool SelectionAnnexe = false;  // the side list has a selection
  uint8_t GenreListeAnnexe = 0;  // 1 subjects, 2 teachers, 3 classes, 4 groups
};
struct TTitreAffNote {
  std::string Titre;
  std::string LibelleMoyenne;  // "Moyenne de la classe " or "Moyenne du groupe "
};
TTitreAffNote CalculerTitreAffNote(const TFaitsTitreAffNote& f);

// ---- Message bar ----
struct TFaitsMessageAffNote {
  bool AvecService = false;
  bool ProfesseurAutre = false;      // a connected teacher who does not teach the service
  bool FicheVisible = false;         // the service parameters sheet is shown
  bool PeriodeSelectionnee = false;
  bool VueAnnuelle = false;
  bool ToutesPeriodesCloturees = false;
};
struct TMessageAffNote {
  std::string Cle;   // empty: none
  bool Visible = false;
  bool Actif = false;
};
TMessageAffNote CalculerMessageAffNote(const TFaitsMessageAffNote& f);
// Whether every period of the view is closed for the service: in the year view each period of
// the year of the service (`periodesAnnee`), else the selected period; with no period selected
// it holds.
bool ToutesPeriodesClotureesAffNote(bool vueAnnuelle, uint32_t periodeSelectionnee,
                                    const std::vector<uint32_t>& periodesAnnee,
                                    const std::function<bool(uint32_t periode)>& cloturee);
// "EcnAffNoteMessageCreerDevoir" when a service without assignment is shown and an assignment
// may be created, else empty.
std::string CleMessageCreerDevoir(bool avecService, std::size_t devoirs, bool creationPermise);

// ---- Entries ----
// Before a grade entry: the message to show (empty: none) and whether the entry opens.
struct TDecisionSaisieAffNote {
  const char* Message = "";
  bool Saisir = false;
};
TDecisionSaisieAffNote DecisionSaisieNote(bool verrouille, bool periodeCloturee, TNote note);
TDecisionSaisieAffNote DecisionSaisieBonus(bool periodeSelectionnee, bool periodeCloturee);
// What a validated grade does to the base.
enum class TEcritureNote : uint8_t { Rien, Creer, Modifier, Supprimer };
TEcritureNote EcritureNote(bool noteExistante, TNote valeur);
// A click on a grade cell opens the refused-grade message: a cell the student is not concerned by
// for reason 2 (another class at the date) or 3 (not concerned by the service).
bool ClicOuvreMessageNoteImpossible(bool verrouille, TNote note, uint8_t motif);

// ---- Titles in the year view ----
// The periods an assignment belongs to (1 to 3, ascending): the coefficient cell of the year view
// shows a band of each one's colour.
std::vector<int32_t> PeriodesDevoir(const bool (&dansPeriode)[3]);

// The grade of an assignment column is bold: the student's highest grade while the highest-grade
// weight is not 1.00, his lowest while the lowest-grade weight is not 1.00 (`indice` and the
// student's indices from 1, 0 or -1 none).
bool NoteEnGras(int32_t indice, int32_t indiceHaute, bool hautePonderee, int32_t indiceBasse, bool bassePonderee);

}  // namespace korvale
