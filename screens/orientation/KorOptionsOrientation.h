#pragma once
// KorOptionsOrientation: the rules of the orientation options list, without a window. The list
// shows every option (".OPT") with, in a first column, whether it belongs to the specialities it
// works for: those selected in the specialities screen while that screen is open, else the
// current speciality alone.
// - Rows: one per option, `Numero` its record number, ordered by (`ValeurTri`, `Numero`). The fill
//   puts the options of the current speciality first, each group in label order: the sort value
//   holds (not linked, position in label order) as two fields, so the order holds whatever the
//   number of options.
// - A link click links the option to every target speciality when one of them lacks it, and
//   unlinks it from all of them when every one has it.
// - A creation is typed column by column: label 1, then label 2, then label 3; reaching column 3
//   with label 2 empty creates the option with label 1 alone; a label 3 given without label 2
//   moves up into second place. Two options differing only in case cannot both exist.
// Texts are Windows-1252, as the base's. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

inline constexpr int32_t LongueurLibelleOption = 12;

struct TLigneOption {
  uint32_t Numero = 0;
  uint64_t ValeurTri = 0;
  bool operator==(const TLigneOption&) const = default;
};

// The option's position (from 1) in the options' label order; 0 when it is not there.
int32_t PositionOptionOrientation(uint32_t option);
// Whether speciality `specialite` (record number) offers option `option`.
bool EstOptionDeSpecialite(uint32_t option, uint32_t specialite);
// The rows of every option, the options of `specialite` first, each group in label order.
std::vector<TLigneOption> RemplirLignesOptions(uint32_t specialite);
// Sorts the rows by the sort column: "0" the options of `specialite` first (then by record
// number), any other column the label order. Answers the column the sort cursor goes back to:
// "1" for "2" and "3", the column itself otherwise.
std::string TrierLignesOptions(std::vector<TLigneOption>& lignes, const std::string& colonne, uint32_t specialite);
// The row (from 1) of the first option whose labels come at or after `texte` (cut to 12) as a
// first label; the number of rows when none does.
int32_t RechercherLigneOption(const std::vector<TLigneOption>& lignes, const std::string& texte);

// The mark of the link column over the target specialities.
enum class TMarqueOption : uint8_t { Aucune, Partielle, Complete };
TMarqueOption DonnerMarqueOption(uint32_t option, const std::vector<uint32_t>& specialites);
// A click on the link cell: links to each target when one lacks it, else unlinks from each.
// Answers the mark it leaves.
TMarqueOption BasculerLienOption(uint32_t option, const std::vector<uint32_t>& specialites);

// The three labels of an option; empty for none.
struct TLibellesOption {
  std::string Libelles[3];
};
TLibellesOption DonnerLibellesOption(uint32_t option);
// The three labels joined by single spaces (the hover text).
std::string DonnerBulleOption(uint32_t option);
// Column 3 of an existing option takes an entry only when its second label is given.
bool EstColonneOptionSaisissable(uint32_t option, int32_t colonne);
// Label `colonne` (1 to 3) of `option` replaced by `texte` (cut to 12); false when another option
// holds the three labels (nothing changed), or the option is gone.
bool ModifierLibelleOption(uint32_t option, int32_t colonne, const std::string& texte);

// The creation typed on the creation row, column by column.
struct TCreationOption {
  std::string Libelles[3];
  bool EnCours = false;
  uint32_t Creee = 0;   // the option the last step created
  void Vider() { *this = TCreationOption{}; }
};
enum class TIssueCreationOption : uint8_t { Continuer, Creee, Refusee };
// The text typed in column `colonne` (1 to 3) of the creation row.
TIssueCreationOption SaisirCreationOption(TCreationOption& creation, int32_t colonne, const std::string& texte);
// Reaching column 3: with an empty second label the option is created with its first label
// alone (`Creee`: no entry in column 3; `Refusee`: the entry takes place); otherwise `Continuer`.
TIssueCreationOption AtteindreColonne3Option(TCreationOption& creation);

// Deletes the options of `options` (in selection order): with more than one, `confirmer` is asked
// first (false: nothing). Each option a student's orientation record uses is refused through
// `refuser`; the others go in one order. Answers the options deleted.
std::vector<uint32_t> SupprimerOptionsChoisies(const std::vector<uint32_t>& options, const std::function<bool()>& confirmer,
                                               const std::function<void(uint32_t)>& refuser);

}  // namespace korvale
