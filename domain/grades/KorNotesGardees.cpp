#include "domain/grades/KorNotesGardees.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {
namespace {

// One assignment's grades: (student, grade word), sorted by student.
using TNotesRassemblees = std::vector<std::pair<uint32_t, int16_t>>;

struct TNotesGardeesDuFil {
  int portees = 0;
  PXi table = nullptr;  // the grades table they were gathered from
  std::unordered_map<uint32_t, TNotesRassemblees> parDevoir;
};
thread_local TNotesGardeesDuFil g_notesGardees;

const TNotesRassemblees& NotesRassembleesDuDevoir(uint32_t devoir) {
  TNotesGardeesDuFil& gardees = g_notesGardees;
  TTableDomaine& t = TableNoteDEleve();
  if (gardees.table != t.Xi()) {
    // Another base's table became current: what was gathered belongs to the other one.
    gardees.parDevoir.clear();
    gardees.table = t.Xi();
  }
  const auto [it, nouveau] = gardees.parDevoir.try_emplace(devoir);
  if (nouveau) {
    // The key on (assignment, student) is unique: one grade at most per student.
    for (uint32_t numero : NumerosParChamp(t, 2, &TArticleNoteDEleve::Devoir, devoir)) {
      const TArticleNoteDEleve n = CopieArticle<TArticleNoteDEleve>(t, numero);
      const uint32_t eleve = n.Eleve;
      const int16_t note = n.Note;
      it->second.emplace_back(eleve, note);
    }
    std::sort(it->second.begin(), it->second.end());
  }
  return it->second;
}

}  // namespace

TNotesGardees::TNotesGardees() { ++g_notesGardees.portees; }
TNotesGardees::~TNotesGardees() {
  if (--g_notesGardees.portees == 0) {
    g_notesGardees.parDevoir.clear();
    g_notesGardees.table = nullptr;
  }
}

bool ChercherNoteGardee(uint32_t devoir, uint32_t eleve, bool& trouvee, int16_t& note) {
  if (g_notesGardees.portees == 0 || TableNoteDEleve().Xi() == nullptr) return false;
  const TNotesRassemblees& notes = NotesRassembleesDuDevoir(devoir);
  const auto it = std::lower_bound(notes.begin(), notes.end(), eleve,
                                   [](const std::pair<uint32_t, int16_t>& e, uint32_t v) { return e.first < v; });
  trouvee = it != notes.end() && it->first == eleve;
  if (trouvee) note = it->second;
  return true;
}

}  // namespace korvale
