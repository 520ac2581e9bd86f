// KorAffOrientation: what the student orientation page shows of the selected students' rows,
// decided without a window: the cells of its lists, the divergences of the final request from
// the council's opinion, the title, the phase captions by period mode, the half-days of absence
// and whether the previous school is shown.
// - Students are record numbers in the order selected; the first is the one the page describes.
// - A row is answered when the council answered it; beyond the free rank when the first
//   student has no row there and fewer rows of its kind than its rank less one; blocked when
//   several students are selected, it is not the first rank and one of them has no row at the
//   rank before. A value shows when every selected student's row there holds the same (a missing
//   row holds none), else the mixed text.
// Texts are in the screen's encoding. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

enum class TColonneOrientation : uint8_t {
  Orientation,          // request lists
  OrientationUneLigne,  // opinion, decisions, effective orientation
  Nature, Specialite, Option, Commentaire, Reponse, Etablissement, Zone
};

// Where the final request of rank 1 differs from the council's opinion (one student selected).
struct TEcartsOrientation {
  bool Orientation = false, Nature = false, Specialite = false, Option = false;
};
TEcartsOrientation CalculerEcartsAvisDemande(const std::vector<uint32_t>& eleves, uint32_t niveau);

struct TCelluleOrientation {
  std::string Texte;
  bool Grise = false;  // on the grey background
  bool Rouge = false;  // differs from the council's opinion
};
// The cell of (kind, rank) in a column; `niveau` the class's level (natures), `selectionnee`
// whether the cell is the selected one.
TCelluleOrientation DonnerCelluleOrientation(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang,
                                             TColonneOrientation colonne, uint32_t niveau, bool selectionnee,
                                             const TEcartsOrientation& ecarts);
bool EstLigneRepondue(uint32_t eleve, uint8_t genre, int32_t rang);
bool EstAuDelaDuRangLibre(uint32_t eleve, uint8_t genre, int32_t rang);
bool EstLigneBloquee(const std::vector<uint32_t>& eleves, uint8_t genre, int32_t rang);

// The title of one student: the key words with the student's name and birth date.
std::string DonnerTitreEleveOrientation(uint32_t eleve);
// The captions of the two phase groups and of the report button by period mode; the first phase
// and the report are hidden in the year, and a mixed mode leaves the report as it stands.
struct TPhasesOrientation {
  bool PremierePhaseVisible = true;
  bool ReportChange = true, ReportVisible = true;
  std::string PremierePhase, PhaseFinale, Report;
};
TPhasesOrientation DonnerPhasesOrientation(uint8_t mode);
// "Aucune", or the half-days with two decimals and the singular or plural unit.
std::string DonnerTexteAbsencesOrientation(double demiJournees);
// The previous school shows unless it is the current one.
bool EstEtablissementPrecedentAffiche(uint32_t eleve);

// The page's lists by window size class (1 to 10): their font and row height, and the widths of
// their columns. The request lists' five columns (orientation, type, speciality, option,
// comment) set the others': the council's opinion copies the first four, the decision lists the
// first four then the speciality's width for the establishment and their own zone width. Outside
// the class-council display the speciality and comment columns are narrower when the page does
// not follow the side list's selection. In the class-council display the comment takes what the
// panel (`largeurPanneau` wide) leaves, at least the class's own width, and the opinion's comment
// and the decision's establishment and zone share what the request list leaves past its four
// first columns. `ligne` is a grid line's width.
struct TTaillesListesOrientation {
  int32_t Police = 8, HauteurLigne = 19;
  std::vector<int32_t> Demandes, Avis, Decision;
};
TTaillesListesOrientation DonnerTaillesListesOrientation(int32_t classe, bool modeSelection, bool conseil,
                                                         int32_t largeurPanneau, int32_t ligne);

}  // namespace korvale
