#include "domain/grades/KorReponsesGardees.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"

namespace korvale {

namespace reponses_gardees {

// One membership of a student, as the key of its end dates orders them.
struct TAppartenance {
  double Debut, Fin;
  uint32_t Classe;
};
// One grade of a student.
struct TNoteLue {
  uint32_t Devoir;
  int16_t Note;
};
struct TEtat {
  int portees = 0;
  PXi relations = nullptr;  // the memberships table the answers were read from
  std::unordered_map<uint32_t, std::vector<TAppartenance>> appartenances;  // per student
  PXi tableNotes = nullptr;  // the grades table the grades were read from
  std::unordered_map<uint32_t, std::vector<TNoteLue>> notes;  // per student, by assignment
};
thread_local TEtat g_etat;

// The student's memberships whose end is not before day 0, in the order of key 3 (student,
// end, class): the walk `DonnerRelationsDeEleve` makes from a date, read from day 0.
std::vector<TAppartenance> LireAppartenances(uint32_t eleve) {
  std::vector<TAppartenance> liste;
  for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
    const TArticleRelationClasseEleve a = CopieArticle<TArticleRelationClasseEleve>(TableRelationClasseEleve(), r);
    liste.push_back({a.Debut, a.Fin, a.Classe});
  }
  return liste;
}

// The student's grades in the order of key 3 (student, assignment): by assignment number.
std::vector<TNoteLue> LireNotes(uint32_t eleve) {
  std::vector<TNoteLue> liste;
  TTableDomaine& t = TableNoteDEleve();
  for (uint32_t n : NumerosParChamp(t, 3, &TArticleNoteDEleve::Eleve, eleve)) {
    const TArticleNoteDEleve a = CopieArticle<TArticleNoteDEleve>(t, n);
    liste.push_back({a.Devoir, a.Note});
  }
  return liste;
}

}  // namespace reponses_gardees

using namespace reponses_gardees;

void OuvrirReponsesGardees() { ++g_etat.portees; }
bool FermerReponsesGardees() {
  if (--g_etat.portees != 0) return false;
  g_etat.appartenances.clear();
  g_etat.relations = nullptr;
  g_etat.notes.clear();
  g_etat.tableNotes = nullptr;
  return true;
}
bool ReponsesGardeesOuvertes() { return g_etat.portees > 0; }

uint32_t DonnerClasseDeEleveALaDateGardee(uint32_t eleve, double date) {
  // A date before day 0 or past the open end (or none) is asked of the records: the
  // memberships kept are those that can hold a day in between.
  if (g_etat.portees == 0 || eleve == 0 || !(date >= 0 && date <= FIN_DES_TEMPS))
    return DonnerClasseDeEleveALaDate(eleve, date);
  const PXi relations = TableRelationClasseEleve().Xi();
  if (relations == nullptr) return DonnerClasseDeEleveALaDate(eleve, date);
  if (relations != g_etat.relations) {
    g_etat.appartenances.clear();
    g_etat.relations = relations;
  }
  auto it = g_etat.appartenances.find(eleve);
  if (it == g_etat.appartenances.end()) it = g_etat.appartenances.emplace(eleve, LireAppartenances(eleve)).first;
  // The first in key order that ends on or after the date and starts on or before it.
  for (const TAppartenance& a : it->second)
    if (a.Fin >= date && a.Debut <= date) return a.Classe;
  return 0;
}

bool DonnerNoteDEleveGardee(uint32_t devoir, uint32_t eleve, int16_t& note) {
  TTableDomaine& t = TableNoteDEleve();
  const PXi xi = t.Xi();
  if (xi == nullptr) return false;
  if (g_etat.portees == 0) {
    TTableDomaine::TPosition position(t);
    if (!RechercherNoteDEleve(devoir, eleve)) return false;
    note = NoteDEleveCourante().Note;
    return true;
  }
  if (xi != g_etat.tableNotes) {
    g_etat.notes.clear();
    g_etat.tableNotes = xi;
  }
  auto it = g_etat.notes.find(eleve);
  if (it == g_etat.notes.end()) it = g_etat.notes.emplace(eleve, LireNotes(eleve)).first;
  const std::vector<TNoteLue>& liste = it->second;
  const auto trouvee =
      std::lower_bound(liste.begin(), liste.end(), devoir, [](const TNoteLue& n, uint32_t d) { return n.Devoir < d; });
  if (trouvee == liste.end() || trouvee->Devoir != devoir) return false;
  note = trouvee->Note;
  return true;
}

}  // namespace korvale
