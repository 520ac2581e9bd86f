#pragma once
// KorAffSaisieAppreciationBulletin: the rules of the appreciation entry on the report card, free
// of any control: which appreciation kind a grid column enters, who may enter what (a silent
// refusal before the closed-period refusal), how long a text may be, what validating a text does
// to the stored record, and which detail row of a line an entry moves to.
// Kinds: 1 to 3 the service appreciation of column 1 to 3 on a student card (council
// appreciations A to C in the general list), 9 the class's service appreciation (column 1 on the
// class card), 8 the evolution sign, 4 to 6 the comments, 7 the school-life office's appreciation.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

// The kind a grid column enters: "ColAffichageAppreciation1" 1 (9 on the class card), "...2" 2,
// "...3" 3, "ColAffichageEvolutionEleve" 8, any other 1.
int32_t DonnerGenreAppreciationColonne(std::string_view colonne, bool carteClasse);
// The evolution sign is entered only when the report-card kind leaves it to the teachers.
bool EstGenreAppreciationSaisissable(int32_t genre, uint8_t modeEvolution);

// What is known when an entry starts.
struct TFaitsSaisieAppreciation {
  bool ListeGenerale = false;        // council appreciations, comments or school-life appreciation
  bool ProfesseurConnecte = false;   // a connected teacher with a teacher record
  bool ProfesseurPrincipal = false;  // ... who is a principal teacher of the class
  bool LigneAutorisee = true;        // the grid line's entry-allowed flag
  bool PeriodeFermee = false;        // the appreciation entry of the class's period is closed
};
enum class TRefusSaisie : uint8_t { Aucun, Silencieux, PeriodeFermee };
TRefusSaisie DeciderRefusSaisieAppreciation(const TFaitsSaisieAppreciation& f);

// The longest text of a service appreciation (255, 210 with two active columns, 180 with three);
// general appreciations, comments and the school-life appreciation keep 255.
std::string CouperAppreciationService(const std::string& texte, int32_t colonnesActives);
std::string CouperAppreciationGenerale(const std::string& texte);

// What a validated text does to the stored appreciation.
enum class TEcritureAppreciation : uint8_t { Rien, Creer, Modifier, Supprimer };
TEcritureAppreciation DeciderEcritureAppreciation(bool existe, const std::string& texte);

// The detail row an entry edits (0 the service row, 1.. the sub-service rows, `nombre` rows in
// all) for a requested move: -2 the service row, -1 the previous row, 1 the next, 2 the last, 0
// the row already chosen; -1 when there is no such row (the entry is refused).
int32_t ChoisirDetailSaisie(int32_t navigation, int32_t courant, int32_t nombre);

// A move of the entry up or down over lines whose rows are aligned: it stays in the line while a
// row is left that way (the next navigation 1 or -1), else it goes to the next line's service row
// (-2) or to the previous line's last row (2); up on the first data row it stays where it is.
struct TDeplacementSaisie {
  int32_t Rangee = 0;      // grid row of the next entry
  int32_t Navigation = 0;  // the detail move requested there
};
TDeplacementSaisie DeplacerSaisieVerticale(bool versLeBas, int32_t rangee, int32_t premiereRangee, int32_t detail,
                                           int32_t nombreDetails);

}  // namespace korvale
