// KorAffNote: the model behind the grade-entry grid of one teaching service for the selected
// period: one row per student (and class), one per assignment, one per sub-service column, with
// every value the grid shows computed once and kept in the rows.
//
// - The model is `TypeDonneesAffNote`, reached through `DonneesAffNote` (nil: every routine does
//   nothing). Rows are vectors kept in their key order; they are plain records (trivially
//   copyable): a student's grade and reason lists live in the model's store `Listes`, at the
//   row's index `Listes`, and `ViderDonneesNotes` frees them all.
// - The averages are those of the averages engine (domain/grades/KorMoyennes): the model only
//   decides which rows and which grade cells there are. A cell the student is not concerned by
//   holds -1 and a reason (1 no period of the selection, 2 another class at the date, 3 not
//   concerned by the service at the date).
// - Texts are UTF-8. Every routine gives back the positions of the domain tables it moves.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "domain/grades/KorListeNotesMoyenne.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// The display options of the grade-entry screen that the model reads.
struct TOptionsAffichageNotes {
  bool MoyenneBrute = true;
  bool Classement = false;
  bool NombreNotesSupMoyenneClasse = false;  // count the grades at or above the class average
  bool NombreNotesSupDix = false;            // count the grades at or above 10.00
  bool ColonnesSousServices = true;          // sub-service columns; assignments grouped by sub-subject
  bool OrdreChronologique = false;           // assignments by ascending dates
};
extern TOptionsAffichageNotes OptionsAffichageNotes;
// Raw average on, rank and counts off (the other two left as they are).
void InitialiserOptionsAffichageNotes();
// The grade entries of the UI library read and write grade words with the domain's conversions
// (the regional decimal separator); installed by the screens' start-up.
void InstallerConversionsNotesEcrans();

struct TypeEleveAffNote {
  int32_t CleTri = 0;
  uint32_t RangAlphabetique = 0;
  TTexteCourt<13> NumeroNational{};
  TNote MoyenneBrute = NOTE_AUCUNE;
  TNote MoyenneNette = NOTE_AUCUNE;
  uint16_t CleMoyenne = 0;
  TNote Bonus = 0;
  TNote MoyennesPeriodes[3] = {NOTE_AUCUNE, NOTE_AUCUNE, NOTE_AUCUNE};
  uint32_t Listes = 0;  // index of the row's lists in the model's store
  uint32_t RangAlphabetiqueClasse = 0;
  uint32_t Classe = 0;
  uint32_t Eleve = 0;
  uint32_t Rang = 0;
  uint32_t NombreNotes = 0;
  int32_t IndiceNoteHaute = -1;
  int32_t IndiceNoteBasse = -1;
};

struct TypeDevoirAffNote {
  uint32_t Devoir = 0;
  uint32_t ServiceDuDevoir = 0;
  uint32_t RangSousMatiere = 0;  // 0: an assignment of the main service itself
  bool FacultatifNote = false;
  bool FacultatifBonus = false;
  bool SeulementAuDessusDe10 = false;
  double Date = 0;
  TNote Moyenne = NOTE_AUCUNE;
  TNote Bareme = NOTE_VINGT;
  bool RamenerSur20 = false;
  bool DansPeriode[3] = {false, false, false};
};

struct TypeSousServiceAffNote {
  uint32_t Service = 0;
  uint32_t RangService = 0;
  uint32_t RangMatiere = 0;
  uint32_t RangProfesseur = 0;
  TTexteCourt<65> Libelle{};  // Windows-1252
  TNote Coefficient = NOTE_UN;
  uint16_t ArrondiClasse = 0;
  TNote Moyenne = NOTE_AUCUNE;
};

static_assert(std::is_trivially_copyable_v<TypeEleveAffNote> && std::is_trivially_copyable_v<TypeDevoirAffNote> &&
              std::is_trivially_copyable_v<TypeSousServiceAffNote>);

// The lists of one student row: a grade cell per assignment row, an average per sub-service
// row, a reason per assignment row.
struct TListesEleveAffNote {
  TListeNotesMoyenne Notes;
  TListeNotesMoyenne MoyennesSousServices;
  std::vector<uint8_t> Motifs;
};

struct TypeDonneesAffNote {
  uint32_t Service = 0;
  TNote MoyenneBruteClasse = NOTE_AUCUNE;
  TNote MoyenneNetteClasse = NOTE_AUCUNE;
  TNote MoyennesClassePeriodes[3] = {NOTE_AUCUNE, NOTE_AUCUNE, NOTE_AUCUNE};
  std::vector<TypeEleveAffNote> Eleves;             // display order: (CleTri, RangAlphabetique)
  std::vector<TypeDevoirAffNote> Devoirs;           // column order
  std::vector<TypeSousServiceAffNote> SousServices; // (RangMatiere, RangProfesseur)
  std::vector<TListesEleveAffNote> Listes;          // the students' lists
  int32_t ColonneTri = 0;
  bool ServiceFacultatif = false;
  bool SeulementAuDessusDe10 = false;
  bool BonusApplicable = false;
  bool VueAnnuelle = false;
  bool ColonneClasse = false;
  std::vector<uint32_t> ProfesseursFiltres;
  uint32_t NombreSousServices = 0;
  TNote CoefficientsPeriodes[3] = {NOTE_UN, NOTE_UN, NOTE_UN};
  bool CoefficientsDifferents = false;
  TListeNotesMoyenne ListeClassement;
  TNote CoefficientNoteHaute = NOTE_UN;
  TNote CoefficientNoteBasse = NOTE_UN;
  bool NoteHautePonderee = false;
  bool NoteBassePonderee = false;
};
extern TypeDonneesAffNote* DonneesAffNote;
// Whether the class-profile area shows the display that reads the optional flags of the grade
// cells (unset: never); the cells then carry them.
extern std::function<bool()> CrochetProfilClasseAvecFacultatifs;

// The model of `service` (0: emptied) for the selected period. `genreListeAnnexe` is the kind
// of the docked side list (2 teachers: `selection` filters the assignments by teacher; 3 classes
// with one class: its period coefficients); `liens` adds the services linked to the service.
void ChargerDonneesNotes(uint8_t genreListeAnnexe, uint32_t service, const std::vector<uint32_t>& selection,
                         bool chronologique, bool liens);
void ViderDonneesNotes();
// The student row at `ligne` (0-based display place) computed again, after a grade or a bonus.
void CalculerNotesEleve(std::size_t ligne);
// The assignment averages and the class values: class averages, ranks, counts, best and worst.
void CalculerStatistiquesClasse();
// The sort key of every row for column `ColonneTri`, the rows put back in display order.
void CalculerClesTriEleves();

// ---- Cell texts; an index beyond its table gives an empty text ----
std::string DonnerNomEleveAffNote(std::size_t ligne);
std::string DonnerNomClasseAffNote(std::size_t ligne);
std::string DonnerTexteMoyenneBrute(std::size_t ligne);
std::string DonnerTexteMoyenneNette(std::size_t ligne);
std::string DonnerTexteMoyennePeriode(int periode, std::size_t ligne);  // periode 1 to 3
std::string DonnerTexteBonus(std::size_t ligne);
std::string DonnerTexteNoteEleve(std::size_t devoir, std::size_t ligne);
std::string DonnerTexteDateDevoir(std::size_t devoir);
std::string DonnerTexteMoyenneDevoir(std::size_t devoir);
std::string DonnerLibelleSousService(std::size_t sousService);
std::string DonnerTexteCoefficientSousService(std::size_t sousService);
std::string DonnerTexteMoyenneSousService(std::size_t sousService);
std::string DonnerTexteMoyenneSousServiceEleve(std::size_t sousService, std::size_t ligne);
std::string DonnerTexteMoyenneBruteClasse();
std::string DonnerTexteMoyenneNetteClasse();
std::string DonnerTexteMoyennePeriodeClasse(int periode);
// The reason of a grade cell (0 concerned; 1, 2, 3 as above); 0 beyond the tables.
uint8_t DonnerMotifNoteEleve(std::size_t devoir, std::size_t ligne);
// The grade of a cell; -1 beyond the tables.
TNote DonnerNoteEleve(std::size_t devoir, std::size_t ligne);

}  // namespace korvale
