/*
 * Keeps one process-wide record of the selected classes and carries it to and from the class
 * combos. RemplirComboClasses and ChoisirClasseDansListe each rebuild their list through
 * ClassesActivesVisibles, so an item index has a meaning only while the classes and avecToutes are
 * the same for both calls. The Preparer functions set the selection from the remembered class or
 * from the saved recap list.
 */
#include "screens/general/SelectionCourante.h"

#include <algorithm>

#include "database/xi/Xi.h"
#include "domain/structure/KorClasse.h"
#include "toolkit/ui/Combos.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TSelectionCourante& SelectionCourante() {
  static TSelectionCourante selection;
  return selection;
}

std::vector<uint32_t> ClassesActivesVisibles() {
  std::vector<uint32_t> classes;
  if (TableClasse().Xi() == nullptr) return classes;
  TTableDomaine::TPosition position(TableClasse());
  ParcourirClassesActivesVisibles([&] {
    if (ClasseCourante().Ident > 1) classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  return classes;
}

void RemplirComboClasses(TComboBox& combo, bool avecToutes) {
  combo.Items().Clear();
  if (avecToutes) combo.Items().Add(TexteCleVersEcran("KorAffGrilleAbsRetEleveToutes", "Toutes"));
  const std::vector<uint32_t> classes = ClassesActivesVisibles();
  for (uint32_t classe : classes) combo.Items().Add(TexteBaseVersEcran(DonnerNomClasseDeReference(classe)));
  int32_t choisi = 0;
  const std::vector<uint32_t>& selection = SelectionCourante().Classes;
  // A lone selected class is searched for only among several classes; with a single class the
  // first item stays chosen, which is "Toutes" when offered. With classes {4, 7, 9}, selection {7}
  // and avecToutes, rank 1 is shifted to item 2.
  if (selection.size() == 1 && classes.size() > 1) {
    const auto it = std::find(classes.begin(), classes.end(), selection.front());
    if (it != classes.end()) choisi = int32_t(it - classes.begin()) + (avecToutes ? 1 : 0);
  }
  combo.SetItemIndex(combo.Items().Count() > 0 ? choisi : -1);
}

void ChoisirClasseDansListe(const TComboBox& combo, bool avecToutes) {
  TSelectionCourante& s = SelectionCourante();
  const int32_t item = combo.ItemIndex();
  if (avecToutes && item == 0) {
    s.Classes = ClassesActivesVisibles();
    s.ClasseRetenue = 0;
    return;
  }
  const std::vector<uint32_t> classes = ClassesActivesVisibles();
  const int32_t rang = item - (avecToutes ? 1 : 0);
  if (rang < 0 || size_t(rang) >= classes.size()) return;  // no item chosen: the selection stays
  s.ClasseRetenue = classes[size_t(rang)];
  s.Classes = {s.ClasseRetenue};
}

void PreparerSelectionClasses() {
  TSelectionCourante& s = SelectionCourante();
  if (TableClasse().Xi() == nullptr) return;
  // A remembered number can outlive its record, so it is checked against the table before use. It
  // is not cleared when the check fails.
  if (s.ClasseRetenue != 0 && s.ClasseRetenue <= TableClasse().Nombre() && TableClasse().Existe(s.ClasseRetenue)) {
    s.Classes = {s.ClasseRetenue};
    LireArticleXi(TableClasse().Xi(), s.ClasseRetenue);
    return;
  }
  s.Classes = ClassesActivesVisibles();
  LirePremierXi(TableClasse().Xi(), 2);
}

void PreparerSelectionClassesRecap() {
  TSelectionCourante& s = SelectionCourante();
  if (!s.ClassesRecap) s.ClassesRecap = ClassesActivesVisibles();
  s.Classes = *s.ClassesRecap;
}

}  // namespace korvale
