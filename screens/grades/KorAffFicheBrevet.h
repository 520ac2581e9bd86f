#pragma once
// KorAffFicheBrevet: the content of a student's brevet record sheet, computed without a control.
// One row per discipline (subject family) of the student's exam series: the class and student
// averages of the year, the mark kept for the brevet (the average rounded up by the base's brevet
// rounding, capped at 20.00), the points it brings and the wrapped appreciations of the fourth
// and third form; then the total of points over the maximum, the principal's opinion and, merged
// over the students selected, their B2I and A2 evaluations, A2 subject and opinion.
// - Rows are kept counted disciplines first, then the indicative ones ("A titre indicatif"),
//   each part in the series' order; a relation both optional and indicative gives no row.
// - Totals run in 32-bit grade sums (integer part x 256 + hundredths), so a sheet of many
//   disciplines never wraps at 256 points: a counted mark adds mark x coefficient (to the
//   hundredth), an optional one only (mark - 10.00) x coefficient above 10.00 and nothing to the
//   maximum; a discipline without mark adds 20 x coefficient to the maximum only; absent,
//   exempted or not graded add to neither.
// - Texts are wrapped through `IMesureTexteBulletin` (the page's font); without one a text is one
//   line. Cell texts are screen text (UTF-8).
// Every table position the build moves is given back. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/grades/KorNote.h"

namespace korvale {

class IMesureTexteBulletin;

// The evaluation sets: bit v marks that value v occurs (2 acquired, 4 not acquired, 8 absent,
// 16 not evaluated; the opinion: 2 favourable, 4 must prove himself).
struct TInfosBrevetEleves {
  uint8_t EnsembleA2 = 0, EnsembleB2I = 0, EnsembleAvis = 0;
  uint32_t MatiereA2 = 0;  // the common A2 subject; 0 when none or when they differ
};

struct TLigneFicheBrevet {
  int32_t Ordre = 0;
  uint32_t Discipline = 0;                        // subject family
  uint32_t Appreciation[2] = {0, 0};              // fourth form, third form (brevet appreciation records)
  TNote MoyenneClasse[2] = {NOTE_AUCUNE, NOTE_AUCUNE};
  TNote MoyenneEleve[2] = {NOTE_AUCUNE, NOTE_AUCUNE};
  TNote Note = NOTE_AUCUNE;                       // the mark kept for the brevet
  std::vector<std::string> Lignes[2];             // wrapped appreciation texts (screen text)
  bool Indicatif = false, Optionnel = false;
  TNote Coefficient = NOTE_UN;
  int32_t NombreLignes = 2;
  uint8_t NiveauxSaisie = 0;                      // 0 none, 2 third form, 3 fourth and third form
  bool SansService = false;                       // no teaching service of the discipline
};

struct TEtatFicheBrevet {
  uint8_t NiveauxSaisie = 0;                      // bit 0 fourth form, bit 1 third form
  bool QuatriemeParDrapeauA = false;
  bool AppreciationsQuatrieme = false;
  uint32_t Classe = 0, Examen = 0, Eleve = 0;
  bool ClasseDeQuatrieme = false, QuatriemeIgnoree = false;
  TCumulNotes TotalPoints = 0, MaximumPoints = 0;
  uint32_t AvisDuChef[2] = {0, 0};
  std::vector<std::string> LignesAvis[2];
  int32_t NombreLignesAvis = 3;
  int32_t NombreIndicatives = 0;
  std::vector<TLigneFicheBrevet> Lignes;          // counted rows, then indicative rows
  bool AucunService = false;
  TInfosBrevetEleves Infos;
};

// What the build needs of the page: the wrapper and the widths of the appreciation column and of
// the opinion column.
struct TSourcesFicheBrevet {
  IMesureTexteBulletin* Mesure = nullptr;
  int32_t LargeurAppreciation = 200, LargeurAvis = 300;
};

// ---- rules without the base
// The mark of an average: none for no average (unset, none), the average rounded up (1 to the
// half point, 2 to the point, 0 unchanged) and capped at 20.00; other codes are kept.
TNote DonnerNoteFicheBrevet(TNote moyenne, uint8_t arrondi);
// Adds a row to the running total and maximum.
void AjouterLigneAuxTotauxFicheBrevet(const TLigneFicheBrevet& ligne, TCumulNotes& total, TCumulNotes& maximum);
// The merged sets of a list of records (A2, B2I, opinion values and A2 subjects).
struct TInfosBrevetUnEleve {
  uint8_t EvaluationA2 = 0, EvaluationB2I = 0, Avis = 0;
  uint32_t MatiereA2 = 0;
};
TInfosBrevetEleves FusionnerInfosBrevet(const std::vector<TInfosBrevetUnEleve>& eleves);
// A box of an evaluation set: checked on an exact match of its bit, greyed when its bit is present
// with others.
struct TEtatCaseBrevet {
  bool Cochee = false, Grisee = false;
};
TEtatCaseBrevet DonnerEtatCaseBrevet(uint8_t ensemble, uint8_t valeur);

// ---- cell texts
// The family's label ("OPTION FACULTATIVE" for the second modern language of the regional-language
// series), prefixed "* " when the row has no teaching service.
std::string DonnerLibelleDisciplineFicheBrevet(const TEtatFicheBrevet& etat, const TLigneFicheBrevet& ligne);
std::string DonnerPointsDisciplineFicheBrevet(const TLigneFicheBrevet& ligne);
std::string DonnerBonusDisciplineFicheBrevet(const TLigneFicheBrevet& ligne);
std::string DonnerBaremeDisciplineFicheBrevet(const TLigneFicheBrevet& ligne);
std::string DonnerTotalPointsFicheBrevet(const TEtatFicheBrevet& etat);
// A grade as the sheet shows it (short codes, empty for none).
std::string DonnerTexteNoteFicheBrevet(TNote note);

// ---- rows
int32_t DonnerNombreLignesComptees(const TEtatFicheBrevet& etat);
// The n-th counted row (0 based), the n-th indicative row; nullptr outside.
const TLigneFicheBrevet* DonnerLigneComptee(const TEtatFicheBrevet& etat, int32_t n);
const TLigneFicheBrevet* DonnerLigneIndicative(const TEtatFicheBrevet& etat, int32_t n);

// ---- builds over the base
// A full build for `eleve` (its class of the school year and its series), or for class `classe`
// when `eleve` is 0 (class averages only, nothing editable). A student or class without series
// gives no rows.
void ConstruireFicheBrevet(TEtatFicheBrevet& etat, uint32_t classe, uint32_t eleve, const TSourcesFicheBrevet& sources);
// Recomputes every row of the built sheet for another student of the series.
void RecalculerFicheBrevetEleve(TEtatFicheBrevet& etat, uint32_t eleve, const TSourcesFicheBrevet& sources);
// Empties what depends on a student (the class averages stay).
void ReinitialiserLignesFicheBrevet(TEtatFicheBrevet& etat);
// The merged brevet information of the students.
TInfosBrevetEleves DonnerInfosBrevetEleves(const std::vector<uint32_t>& eleves);
void LibererTableFicheBrevet(TEtatFicheBrevet& etat);

// ---- entry of the texts (level 0 the fourth form, 1 the third form)
inline constexpr size_t LONGUEUR_APPRECIATION_BREVET = 150;
inline constexpr size_t LONGUEUR_AVIS_BREVET = 90;
// A discipline's cell of a level is entered when the level is open on the sheet and on the row
// (the fourth form also needs its appreciations in use) and the row has a teaching service.
bool AppreciationBrevetSaisissable(const TEtatFicheBrevet& etat, const TLigneFicheBrevet& ligne, int32_t niveau);
// The principal's opinion of a level: the level open on the sheet and the session's opinion right.
bool AvisDuChefBrevetSaisissable(const TEtatFicheBrevet& etat, int32_t niveau);
enum class TResultatSaisieBrevet { Refusee, Inchangee, Modifiee, Supprimee, Creee };
// Stores the text typed (screen text) in a cell of row `ligne` and reloads the row's lines (two
// at least): an empty text deletes the stored appreciation, a longer text is cut to 150
// characters; a new text needs a teaching service of the discipline in a fourth-form class or for
// the third form. A refused entry changes nothing.
TResultatSaisieBrevet EnregistrerAppreciationDisciplineBrevet(TEtatFicheBrevet& etat, size_t ligne, int32_t niveau,
                                                              const std::string& texte,
                                                              const TSourcesFicheBrevet& sources);
// The same for the principal's opinion (90 characters, three lines at least).
TResultatSaisieBrevet EnregistrerAvisDuChefBrevet(TEtatFicheBrevet& etat, int32_t niveau, const std::string& texte,
                                                  const TSourcesFicheBrevet& sources);
// The stored text of a cell (discipline 0: the opinion), screen text; empty when there is none.
std::string LireTexteFicheBrevet(const TEtatFicheBrevet& etat, uint32_t discipline, int32_t niveau);

// ---- the students' brevet records (each created when missing); true when one was written
bool ModifierEvaluationB2IEleves(const std::vector<uint32_t>& eleves, uint8_t evaluation);
bool ModifierEvaluationA2Eleves(const std::vector<uint32_t>& eleves, uint8_t evaluation);
bool ModifierAvisBrevetEleves(const std::vector<uint32_t>& eleves, uint8_t avis);

}  // namespace korvale
