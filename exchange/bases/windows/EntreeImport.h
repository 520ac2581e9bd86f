#pragma once
// What the two small windows that open an import compute, kept apart from the windows so that
// it is checked without one:
// - "Données à importer": its check boxes, in the order they are read, each with the caption key
//   and the bit of the value-list importer's selection (`TCaseListesValeurs`); the tables of the
//   boxes ticked are united through the importer's own table, so a box gives exactly what the
//   importer declares for it; the heights of the data group box and of the window.
// - the notice before a build or update from the timetable or planning export: per import kind,
//   its title key and the keys of its four lines (hidden lines apart), and the stacking of the
//   lines (the first at 15 pixels, each next one 10 pixels under the previous visible one).
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace korvale {

struct TCaseImportDonnees {
  const char* Nom;      // the check box of the form
  const char* Cle;      // its caption key
  const char* Defaut;   // its caption when the dictionary lacks the key
  uint8_t Bit;          // TCaseListesValeurs
};
constexpr size_t kNombreCasesImportDonnees = 7;
// The seven boxes in their reading order: orientation, report-card models, absence reasons,
// appreciations, punishment and sanction reasons, canteen menus, SMS types.
std::span<const TCaseImportDonnees> CasesImportDonnees();
// The tables of the boxes ticked (`cochees[i]` for box i of `CasesImportDonnees`), united; an
// empty set when none is ticked.
std::set<std::string> SelectionCasesImportDonnees(std::span<const bool> cochees);
// The data group box holds the visible boxes: their heights + 3 each, plus 40.
int32_t HauteurGroupeDonnees(std::span<const int32_t> hauteursCasesVisibles);
// The window: both group boxes and the button panel, plus 30.
int32_t HauteurFicheImportDonnees(int32_t groupeFichier, int32_t groupeDonnees, int32_t panneauBoutons);

// One line of the notice: its key, or hidden (no key and not shown).
struct TLigneMessageConstruire {
  const char* Cle;  // nullptr: hidden and empty; "": shown empty
  const char* Defaut = "";  // the text when the dictionary lacks the key
};
struct TMessageConstruire {
  uint8_t Genre;
  TLigneMessageConstruire Titre;
  std::array<TLigneMessageConstruire, 4> Lignes;
};
// The notice of an import kind (2, 3, 5 or 6); nullptr for another kind.
const TMessageConstruire* MessageConstruire(uint8_t genre);
// The tops of the four lines: the first at 15, each next one at the previous top plus, when the
// previous line is visible, its height + 10.
std::array<int32_t, 4> EmpilerLignesMessage(const std::array<int32_t, 4>& hauteurs, const std::array<bool, 4>& visibles);

}  // namespace korvale
