// SelectionCourante: the screens' current selection, one record shared by the screens. The
// class screen fills its selected classes (record numbers of the class table of the current
// base, in the order selected); the attendance panels read them. Main thread only.
//
// The lists of classes of the follow-up and recap screens: a combo of the active visible classes
// in name order, "Toutes" first when offered. Choosing an item selects that class alone and
// remembers it, or every class for "Toutes"; a screen opened again starts from the remembered
// class (`PreparerSelectionClasses`), the recap screens from their own saved list
// (`PreparerSelectionClassesRecap`).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace korvale {

class TComboBox;

struct TSelectionCourante {
  std::vector<uint32_t> Classes;
  uint32_t ClasseRetenue = 0;                          // the class chosen in a list, 0: none
  std::optional<std::vector<uint32_t>> ClassesRecap;  // the recap screens' saved selection
};
TSelectionCourante& SelectionCourante();

// Every active visible class but the blank one, in name order.
std::vector<uint32_t> ClassesActivesVisibles();
// The combo emptied and filled with the active visible classes' names ("Toutes" first with
// `avecToutes`); the item of the class selected alone is chosen, else the first.
void RemplirComboClasses(TComboBox& combo, bool avecToutes);
// The combo's chosen item becomes the selection: "Toutes" every active visible class (nothing
// remembered), another item its class alone, remembered.
void ChoisirClasseDansListe(const TComboBox& combo, bool avecToutes);
// The remembered class alone (made current) while it is a record of the table, else every active
// visible class (the table's first class in record order made current).
void PreparerSelectionClasses();
// The recap screens' saved selection, else every active visible class, then saved.
void PreparerSelectionClassesRecap();

}  // namespace korvale
