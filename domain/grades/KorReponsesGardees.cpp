#include "domain/grades/KorReponsesGardees.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"

namespace korvale {

namespace reponses_gardees {

struct TEtat {
  int portees = 0;
  // Changes whenever kept answers go, so that a `TEleveGarde` never uses a list that went.
  uint64_t etat = 1;
  PXi relations = nullptr;  // the memberships table the answers were read from
  std::unordered_map<uint32_t, std::vector<TAppartenanceGardee>> appartenances;  // per student
  PXi tableNotes = nullptr;  // the grades table the grades were read from
  std::unordered_map<uint32_t, std::vector<TNoteGardee>> notes;  // per student, by assignment
};
thread_local TEtat g_etat;

// The student's memberships whose end is not before day 0, in the order of key 3 (student,
// end, class): the walk `DonnerRelationsDeEleve` makes from a date, read from day 0.
std::vector<TAppartenanceGardee> LireAppartenances(uint32_t eleve) {
  std::vector<TAppartenanceGardee> liste;
  for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
    const TArticleRelationClasseEleve a = CopieArticle<TArticleRelationClasseEleve>(TableRelationClasseEleve(), r);
    liste.push_back({a.Debut, a.Fin, a.Classe});
  }
  return liste;
}

// The student's grades in the order of key 3 (student, assignment): by assignment number.
std::vector<TNoteGardee> LireNotes(uint32_t eleve) {
  std::vector<TNoteGardee> liste;
  TTableDomaine& t = TableNoteDEleve();
  for (uint32_t n : NumerosParChamp(t, 3, &TArticleNoteDEleve::Eleve, eleve)) {
    const TArticleNoteDEleve a = CopieArticle<TArticleNoteDEleve>(t, n);
    liste.push_back({a.Devoir, a.Note});
  }
  return liste;
}

// A student's kept list in `gardees` (read by `lire` now when it is not kept yet), the lists read
// from table `xi` (`lue` the table they were read from: another one, and they go); null when the
// question is asked of the records (outside a scope, no table).
template <class T, class Lire>
const std::vector<T>* Gardee(std::unordered_map<uint32_t, std::vector<T>>& gardees, PXi& lue, PXi xi,
                             uint32_t eleve, Lire&& lire) {
  if (g_etat.portees == 0 || xi == nullptr) return nullptr;
  if (xi != lue) {
    gardees.clear();
    lue = xi;
    ++g_etat.etat;
  }
  auto it = gardees.find(eleve);
  if (it == gardees.end()) it = gardees.emplace(eleve, lire(eleve)).first;
  return &it->second;
}
// The student's kept memberships (none for no student), and grades.
const std::vector<TAppartenanceGardee>* AppartenancesGardees(uint32_t eleve) {
  if (eleve == 0) return nullptr;
  return Gardee(g_etat.appartenances, g_etat.relations, TableRelationClasseEleve().Xi(), eleve, LireAppartenances);
}
const std::vector<TNoteGardee>* NotesGardees(uint32_t eleve) {
  return Gardee(g_etat.notes, g_etat.tableNotes, TableNoteDEleve().Xi(), eleve, LireNotes);
}

// A day in the kept memberships: the first in key order that ends on or after it and starts on
// or before it. A date before day 0 or past the open end (or none) is asked of the records: the
// memberships kept are those that can hold a day in between.
bool EstDateGardee(double date) { return date >= 0 && date <= FIN_DES_TEMPS; }
uint32_t ClasseDansAppartenances(const std::vector<TAppartenanceGardee>& liste, double date) {
  for (const TAppartenanceGardee& a : liste)
    if (a.Fin >= date && a.Debut <= date) return a.Classe;
  return 0;
}
// The grade of `devoir` in the student's list, searched from `depuis` (the place after the last
// assignment asked, when the assignments are asked in ascending order as a service's walk gives
// them: a few steps forward then) or from the start; `depuis` is left after the place found.
bool NoteDansListe(const std::vector<TNoteGardee>& liste, uint32_t devoir, int16_t& note, size_t& depuis) {
  auto debut = liste.begin();
  if (depuis <= liste.size() && depuis > 0 && liste[depuis - 1].Devoir < devoir) debut += std::ptrdiff_t(depuis);
  auto trouvee = debut;
  for (int pas = 0; pas < 4 && trouvee != liste.end() && trouvee->Devoir < devoir; ++pas) ++trouvee;
  if (trouvee != liste.end() && trouvee->Devoir < devoir)
    trouvee = std::lower_bound(trouvee, liste.end(), devoir, [](const TNoteGardee& n, uint32_t d) { return n.Devoir < d; });
  depuis = size_t(trouvee - liste.begin());
  if (trouvee == liste.end() || trouvee->Devoir != devoir) return false;
  note = trouvee->Note;
  ++depuis;
  return true;
}
// Outside a scope: the records.
bool LireNoteDEleve(uint32_t devoir, uint32_t eleve, int16_t& note) {
  TTableDomaine& t = TableNoteDEleve();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  if (!RechercherNoteDEleve(devoir, eleve)) return false;
  note = NoteDEleveCourante().Note;
  return true;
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
  ++g_etat.etat;
  return true;
}
bool ReponsesGardeesOuvertes() { return g_etat.portees > 0; }

uint32_t DonnerClasseDeEleveALaDateGardee(uint32_t eleve, double date) {
  const std::vector<TAppartenanceGardee>* liste = EstDateGardee(date) ? AppartenancesGardees(eleve) : nullptr;
  return liste != nullptr ? ClasseDansAppartenances(*liste, date) : DonnerClasseDeEleveALaDate(eleve, date);
}

bool DonnerNoteDEleveGardee(uint32_t devoir, uint32_t eleve, int16_t& note) {
  const std::vector<TNoteGardee>* liste = NotesGardees(eleve);
  size_t depuis = 0;
  return liste != nullptr ? NoteDansListe(*liste, devoir, note, depuis) : LireNoteDEleve(devoir, eleve, note);
}

uint32_t TEleveGarde::ClasseALaDate(double date) {
  if (!EstDateGardee(date)) return DonnerClasseDeEleveALaDate(eleve_, date);
  if (appartenances_ == nullptr || etatAppartenances_ != g_etat.etat) {
    appartenances_ = AppartenancesGardees(eleve_);
    etatAppartenances_ = g_etat.etat;
  }
  return appartenances_ != nullptr ? ClasseDansAppartenances(*appartenances_, date)
                                   : DonnerClasseDeEleveALaDate(eleve_, date);
}

bool TEleveGarde::Note(uint32_t devoir, int16_t& note) {
  if (notes_ == nullptr || etatNotes_ != g_etat.etat) {
    notes_ = NotesGardees(eleve_);
    etatNotes_ = g_etat.etat;
    suivante_ = 0;
  }
  return notes_ != nullptr ? NoteDansListe(*notes_, devoir, note, suivante_) : LireNoteDEleve(devoir, eleve_, note);
}

}  // namespace korvale
