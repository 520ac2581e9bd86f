// KorSaisieOrientation: the changes the student orientation screen makes to the orientation rows
// of the selected students (record numbers, in the order selected), decided and written without
// a window. Each works student by student through the orientation-row and comment routines; a
// student whose row cannot be created is passed over. The table cursors are kept.
// - Family requests (kinds 1 and 2) are ranked 1 to 4 without gaps: deleting one moves the later
//   ones up, each taking the origin of the current mode (2 this application, 3 teachers).
// - The council's opinion (3) follows from the first favourable first-phase request, its decision
//   (4) from the first favourable final-phase request: made once, never changed afterwards.
// - The report copies each first-phase request into the final-phase request of its rank, with no
//   answer; a copied comment is a new comment record of the same text, so that each row owns its
//   comment.
// - A question (deleting rows, the definitive decisions of an appeal withdrawn) is asked once,
//   only while the user shows confirmation messages; otherwise the answer is yes.
// Texts are in the base's encoding. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

// Asks a yes/no question; true for yes.
using TQuestionOrientation = std::function<bool(const std::string& question)>;

uint8_t DonnerOrigineSaisieOrientation();
// The record number of a student's row of that kind and rank; 0 for none.
uint32_t DonnerLigneOrientationEleve(uint32_t eleve, uint8_t genre, int32_t rang);
// The name of a kind of row in messages (empty for another value), and the question "do you
// want to delete" it, as the screen asks it (screen's encoding).
std::string DonnerLibelleGenreOrientation(uint8_t genre);
std::string DonnerQuestionSuppressionOrientation(uint8_t genre);

// The first rank (1 to 4) of the student's rows of that kind with a favourable answer; 0.
int32_t DonnerRangPremiereDemandeFavorable(uint32_t eleve, uint8_t genre);
// Makes the opinion (kind 3) or decision (4) of the student from the request of rank `rang` of the
// phase's requests (its orientation, speciality and zone) when the student has none; false when
// nothing was made.
bool CreerAvisDepuisDemande(uint8_t genreCible, int32_t rang, uint32_t eleve);
// Moves the requests after `rang` up one rank, then makes the opinion or decision that follows.
void RenumeroterDemandes(uint8_t genre, int32_t rang, uint32_t eleve);

// Deletes the row at (kind, rank) of each student that has one, with its comment, and closes the
// gap; false when the user said no.
bool SupprimerLignesOrientation(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                                const TQuestionOrientation& question);
// The orientation chosen for (kind, rank): set on each student's row (its speciality, option and
// establishment cleared), made where a student has none. No orientation on a row without comment
// deletes it once the user agrees; with a comment the row stays, cleared.
void AppliquerOrientationLigne(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang, uint32_t orientation,
                               const TQuestionOrientation& question);
// The comment text common to the students' rows at (kind, rank); empty when they differ.
std::string DonnerCommentaireCommunOrientation(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang);
// The text typed for the rows' comment (only spaces and line breaks: empty). A text replaces or
// makes each row's comment; an empty one takes the comment away, and the row with it when nothing
// else is left on it.
void AppliquerCommentaireLigne(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                               const std::string& texte);
// The answer chosen in the council's list (1 very favourable, 2 favourable, 3 reserved,
// 4 unfavourable, other: none) for each request at (kind, rank); the opinion or decision follows.
uint8_t DonnerReponseDuChoix(int32_t valeur);
void AppliquerReponseLigne(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang, int32_t valeur);
// Copies the first-phase requests into the final phase, rank by rank.
void ReporterDemandesT2VersT3(const std::vector<uint32_t>& eleves);
// The appeal box: unticked, the students' definitive decisions go (asked once when one would);
// the students' appeal flag then follows the box. False, nothing changed, when the user said no.
bool ModifierAppelOrientation(const std::vector<uint32_t>& eleves, bool appel, const TQuestionOrientation& question);

}  // namespace korvale
