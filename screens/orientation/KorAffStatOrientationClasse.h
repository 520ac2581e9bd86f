// KorAffStatOrientationClasse: what the orientation statistics screen shows, decided without a
// window: the steps offered by the period selected in the student file, the students counted,
// the cell texts of the 15 columns and of the percentage column, the row colours and the level
// buttons a model leaves. Texts are in the screen's encoding. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/orientation/KorAffStatOrientation.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

// ---- Steps of the student file (periods of the display: 1 to 3 trimesters, 4 and 5
// semesters, 6 the year) ----
struct TEtapesFicheEleve {
  int32_t PeriodeEtapes = 0;     // the period of the last filling
  std::vector<uint8_t> Etapes;   // the steps of the combo's items
  std::vector<std::string> Textes;
};
// Whether a change of the selected period to `periode` changes the steps offered: from or to
// the first trimester, to or from the year, between the first phase (2, 4) and the final one
// (3, 5), or at the first filling.
bool DoitRemplirEtapesFicheEleve(int32_t periode, int32_t periodeEtapes);
// Fills the items for `periode` (none in the first trimester, where no step is chosen) and
// chooses the first one.
void RemplirEtapesFicheEleve(TEtapesFicheEleve& etapes, int32_t periode, uint8_t mode);
// The step of item `index` becomes the only chosen step (0 out of range).
void ChoisirEtapeFicheEleve(const TEtapesFicheEleve& etapes, int32_t index);

// ---- Students counted ----
// The students of each class over the school year whose last class there is that class, in
// record order, each once.
std::vector<uint32_t> DonnerElevesClassesStat(const std::vector<uint32_t>& classes);
// The students of every service of each teacher over the school year, in record order, each once.
std::vector<uint32_t> DonnerElevesProfesseursStat(const std::vector<uint32_t>& professeurs);

// ---- Cells ----
enum class TAlignementStat : uint8_t { Gauche, Centre, Droite };
struct TCelluleStat {
  std::string Texte;
  TAlignementStat Alignement = TAlignementStat::Gauche;
};
// The titles' keys and French texts, by column.
struct TTitreColonneStat {
  const char* Cle;
  const char* Texte;
};
extern const TTitreColonneStat TitresCellulesStatOrientation[COLONNES_MODELE_ORIENTATION];
TCelluleStat DonnerCelluleStat(const TLigneStatOrientation& ligne, int32_t colonne);
// The share with one decimal ("25.0"); empty when it is not above 0.
std::string DonnerTextePourcentageStat(const TLigneStatOrientation& ligne);

// The colours of a cell of a row of `niveau` (1 to 3 subtotals, 4 detail) in column `colonne`
// of its list (the percentage list when `pourcentage`); `niveauEleve` the context's. The grey
// cells repeat the parent subtotal's values; `fondListe` is the list's own background.
struct TCouleursCelluleStat {
  TColor Texte, Fond;
};
TCouleursCelluleStat DonnerCouleursCelluleStat(int32_t niveau, int32_t colonne, int32_t niveauEleve, bool pourcentage,
                                               TColor fondListe);

// The widths of the 15 columns (column order) written into the model for one window size class
// (1 to 10); the other classes keep theirs. False, nothing written, for a class out of range.
bool CopierLargeursColonnesStat(TArticleModeleOrientation& modele, const int32_t (&largeurs)[COLONNES_MODELE_ORIENTATION],
                                int32_t classeTaille);

// The level buttons shown for the student's level in the model, in their order of placing.
std::vector<std::string> DonnerBoutonsNiveauStat(int32_t niveauEleve);

}  // namespace korvale
