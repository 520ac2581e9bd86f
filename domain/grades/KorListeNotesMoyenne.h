// KorListeNotesMoyenne: grade lists and the averages engine.
//
// What a reader must know:
//  1. A `TListeNotesMoyenne` is a growable list of entries: a grade (`TNote`, a real grade
//     or a special code), its coefficient, its scale and four flags (bonus, optional,
//     grade of an optional service, brought back to 20). It owns its entries; copying the
//     object copies them. Computations take the list by const reference and never change
//     it, except `AppliquerFacteursMeilleurePireNote` and `TrierListeNotesMoyenne`.
//  2. Invariants, kept by append, removal, copy and sort:
//     - `nombre` == entrees.size() <= `capacite`; `capacite` grows and shrinks by 5 and is 0
//       for a list that holds no arrays (never initialised, freed, or emptied by removals);
//     - an entry "holds a real grade" when its grade is real and its scale is a usable
//       scale (neither 0 nor a code); any other entry has coefficient 0 and never counts;
//     - `nombreNormales`, `nombreBonus`, `nombreFacultatives` count the entries holding a
//       real grade by kind (an entry flagged both bonus and optional counts in both);
//       `nombreAutresBaremes` counts every entry whose scale is not 20.00.
//  3. Computations answer with codes, never errors: -2 for an empty list, a division by
//     zero or a single excluded entry; the list's common code when it holds no real grade;
//     -1 from the minimum, the median and the positions when nothing qualifies.
//  4. Ratios of grades on different scales are compared exactly (cross products), so two
//     different grades never tie through rounding.
//  5. Stateless: safe from any thread for lists that thread owns.
//
// ---- Grade words and the averages engine ----
// Units: `domain/grades/KorNote.h` (grade word), `domain/grades/KorListeNotesMoyenne.h` (grade lists
// and averages).
// - `TNote` is `uint16_t` and `TCumulNotes` is `uint32_t` (plain aliases: they are stored in records
//   and on the wire as words). The codes are named constants (`NOTE_AUCUNE` -2, `NOTE_ABSENT` -3 ...);
//   `CUMUL_AUCUN` (0xFFFE) is the answer of a division by zero: test for it before using a quotient.
// - Arithmetic on the words is done on exact integers (hundredths in 64 bits). The "products on
//   reals" keep the rule of the conversion from a real, floor(P x 100 + 0.01) hundredths, but compute
//   it exactly, so results never depend on floating-point precision. The rounding modes use doubles
//   with Delphi's `Round` (`ArrondirAuPair`, halves to even, independent of the FPU mode); an
//   exhaustive test checks them against exact fractions.
// - Texts: the decimal separator is a parameter of every formatting and reading routine, defaulting
//   to `ReglagesRegionaux().SeparateurDecimal`, never the C locale. Grades are formatted from their
//   integer value (no printf). Reading uses `LireReel` and throws the run time's `EConvertError`
//   (`ChaineVersNote`), or answers a value (`EssayerChaineVersNote`, coefficients, scales).
// - The texts of the special codes are one constant table with their translation keys ("KorNote..."),
//   to be routed through `Traduire` once the dictionary exists. Every short text is distinct, so each
//   text reads back as the code it was written for.
// - A grade list is one `std::vector` of entry records plus the design's counters; the logical
//   capacity (steps of 5) is kept as a field. Computations take the list by const reference; copying
//   a list copies its entries.
// - An entry whose scale is 0 or a code holds no usable grade: it counts like a code (coefficient 0,
//   no kind counter) everywhere. Ratios of grades on different scales are compared exactly by cross
//   products, never through a ratio rounded to the hundredth.
// - `ArrondirNote` takes the scale of the value it rounds (default 20.00) and caps there;
//   `CalculerMoyenne` passes its result scale.
//
// ---- Notes: Grade words and the averages engine ----
// - Blanks (spaces, tabs) around a grade text are ignored before anything else, as the run time's
//   text-to-real conversion ignores them around a number: `ChaineVersNote(" 12")` is 12.00, and
//   " abs " reads as the absent code like "abs". An entry field hands its text over untrimmed, and
//   a grade typed with a stray blank is not a conversion error to show the teacher. A blank inside
//   the number ("1 2") is still one.
// - A scale is above 0: `ChaineVersBareme` answers 20.00 for a text of 0 or less (and for one that
//   rounds to 0.00), as for a text that is no number. A scale of 0 would lower every grade of the
//   assignment to 0.00 when set (a new scale caps the grades already there) and leave every ratio
//   over it undefined; the text to enter 0 is a mistake, not a scale.
// - The grades (".NOE"), the assignments' statistics and the teacher statistics (".RPM") hang
//   together through `CrochetsDevoir()`: the grade unit answers `NotesDuDevoir` and the grade
//   cascades, the statistics unit `ModifierResultats`. A change that touches many grades (a bulk
//   entry, a teacher's file, clearing every grade, a student's grades over a window) writes them
//   without statistics and then computes each assignment touched once
//   (`RecalculerStatistiquesDevoir`), so the teacher sums move once per assignment.
// - Sums of grade words (the teacher statistics) never go below 0: a subtraction past 0 gives 0,
//   and the only contributor leaving zeroes every sum, whatever the products' rounding left.
// - Repair mode is an option of the open operation (`TGestionnaireFichier::OuvrirBase(partage,
//   reparer)`, operation bit `OP_Reparation` while the base is read), not a key held down; the
//   assignments' check pass, the relation regrouping and the grades' filter ask that bit, and the
//   conversion bit (`OP_Conversion`) after an older base was read.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/grades/KorNote.h"

namespace korvale {

struct TEntreeNoteMoyenne {
    TNote note = NOTE_AUCUNE;
    TNote coefficient = 0;           // unsigned; 0 for an entry that holds no real grade
    bool facultatif = false;         // counts only when it raises the average of the others
    bool bonus = false;              // only the points above half the scale count, unweighted
    bool serviceFacultatif = false;  // counts only when above half its scale
    TNote bareme = NOTE_VINGT;       // unsigned
    bool rameneSur20 = false;        // brought back to 20 in weighted averages on 20
};

struct TListeNotesMoyenne {
    uint16_t capacite = 0;
    uint16_t nombreNormales = 0;
    uint16_t nombreBonus = 0;
    uint16_t nombreFacultatives = 0;
    uint16_t nombreAutresBaremes = 0;
    uint16_t nombre = 0;
    std::vector<TEntreeNoteMoyenne> entrees;
};

// True when the entry's grade is real and its scale usable (not 0, not a code).
bool EstEntreeNoteReelle(const TEntreeNoteMoyenne& e);

// ---- Building ------------------------------------------------------------------------
// Empties the list with capacity 5.
void InitialiserListeNotesMoyenne(TListeNotesMoyenne& liste);
// Empties the list and its capacity.
void LibererListeNotesMoyenne(TListeNotesMoyenne& liste);
void ReinitialiserListeNotesMoyenne(TListeNotesMoyenne& liste);
// Appends one entry; false (nothing appended) when the list already holds 65535 entries.
bool AjouterNoteListeNotesMoyenne(TNote note, TNote coefficient, bool facultatif, bool bonus,
                                  bool serviceFacultatif, TNote bareme, bool rameneSur20,
                                  TListeNotesMoyenne& liste);
// Removes the entry at 1-based position p (1..nombre) and updates the counters; false
// when p is out of range.
bool SupprimerNoteListeNotesMoyenne(int p, TListeNotesMoyenne& liste);
void CopierListeNotesMoyenne(const TListeNotesMoyenne& source, TListeNotesMoyenne& destination);
// Appends the selected entries of the source (see the .cpp); a destination without arrays
// becomes a copy of the source when `toutes` is set.
void AjouterNotesFiltreesListeNotesMoyenne(const TListeNotesMoyenne& source,
                                           TListeNotesMoyenne& destination, bool toutes,
                                           bool normales, bool facultatives, bool bonus,
                                           bool filtreServiceFacultatif);

// ---- Sums ----------------------------------------------------------------------------
TCumulNotes DonnerSommeNotesPonderees(const TListeNotesMoyenne& liste, bool pondere);
TCumulNotes DonnerSommeCoefficients(const TListeNotesMoyenne& liste);
TCumulNotes DonnerSommeBaremes(const TListeNotesMoyenne& liste, bool pondere);
// Multiplies the coefficient of the best entry by `facteurMeilleure` and then that of the
// worst by `facteurPire` (1.00 means no factor); nothing when the list has no normal entry.
void AppliquerFacteursMeilleurePireNote(TListeNotesMoyenne& liste, TNote facteurMeilleure,
                                        TNote facteurPire);

// ---- Averages and statistics ---------------------------------------------------------
// The average of the list, or a code. `bareme` is the scale of the result: 20.00, or an
// assignment's scale to average its grades on that scale; the rounded result never
// exceeds it.
TNote CalculerMoyenne(const TListeNotesMoyenne& liste, bool pondere, TNote facteurMeilleure,
                      TNote facteurPire, uint8_t modeArrondi, TNote bareme = NOTE_VINGT);
void CalculerEcartsMoyens(const TListeNotesMoyenne& liste, TNote reference, uint8_t modeArrondi,
                          TNote& ecartHaut, TNote& ecartBas);
TNote DonnerNoteMaximale(const TListeNotesMoyenne& liste);
TNote DonnerNoteMinimale(const TListeNotesMoyenne& liste);
TNote DonnerNoteMediane(const TListeNotesMoyenne& liste);
// 1-based positions, -1 when there is no candidate.
int DonnerIndiceMeilleureNote(const TListeNotesMoyenne& liste);
int DonnerIndicePireNote(const TListeNotesMoyenne& liste);
int CompterNotesDansIntervalle(const TListeNotesMoyenne& liste, TNote bas, TNote haut);
// Sorts ascending (by ratio to the scale when scales differ); codes come last.
void TrierListeNotesMoyenne(TListeNotesMoyenne& liste);
// 1 + the number of real grades strictly above (below) the grade; 0 for a grade that is
// not real or whose scale is not usable.
int DonnerRangNote(TNote note, TNote bareme, const TListeNotesMoyenne& liste);
int DonnerRangNoteDepuisLeBas(TNote note, TNote bareme, const TListeNotesMoyenne& liste);

// ---- Harmonisation -------------------------------------------------------------------
// Maps a grade from a source distribution (mean, mean deviations above and below) onto a
// target distribution, piecewise linearly; capped at 20.00, floored at 0.00. A grade that
// is not real, or a mean that is not real, leaves the grade unchanged; a deviation that is
// not real counts as 0.
TNote HarmoniserNote(TNote note, TNote moyenneSource, TNote ecartHautSource, TNote ecartBasSource,
                     TNote moyenneCible, TNote ecartHautCible, TNote ecartBasCible);
// The harmonised grade and the two deviations rescaled (-2 where a divisor is 0 or a
// value is not real).
void HarmoniserNoteEtEcarts(TNote note, TNote ecartHaut, TNote ecartBas, TNote moyenneSource,
                            TNote ecartHautSource, TNote ecartBasSource, TNote moyenneCible,
                            TNote ecartHautCible, TNote ecartBasCible, TNote& noteHarmonisee,
                            TNote& ecartHautHarmonise, TNote& ecartBasHarmonise);

}  // namespace korvale
