#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "screens/general/SelectionCourante.h"

namespace korvale {

namespace {
bool ExisteEleveDansSelection(bool (*critere)()) {
  TTableDomaine& classes = TableClasse();
  if (classes.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(classes);
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  for (uint32_t classe : SelectionCourante().Classes) {
    if (!classes.Existe(classe) || !LireArticleXi(classes.Xi(), classe)) continue;
    if (ParcourirElevesDeClasse(classe, false, debut, fin, critere)) return true;
  }
  return false;
}
}  // namespace

bool EstEleveCourantDemiPension() { return EstRegimeAvecDemiPension(EleveCourant().RegimeCourant); }
bool EstEleveCourantInternat() { return EstRegimeInternat(EleveCourant().RegimeCourant); }
bool ExisteEleveDemiPensionDansSelection() { return ExisteEleveDansSelection(EstEleveCourantDemiPension); }
bool ExisteEleveInternatDansSelection() { return ExisteEleveDansSelection(EstEleveCourantInternat); }

}  // namespace korvale
