// KorListeHistorique: the work table of the list of history records (one row per archived
// average of the history of previous years, fathers and sons alike) and its sort. Each row keeps
// the record's year, class, teacher, school, subject family and record number (a record without
// teacher also its details' teachers, ascending), and two sort values from the columns under the
// list's two sort cursors ("ColListeAnnee" and "ColListeMetaMatiere" at first); the rows follow
// those values, then the record number. Sorting again keeps the list's selection on the same
// records. Main thread only.
// Sort value of a column: the year; the position of the record's level, subject family, class,
// teacher (for none, its details' first teacher) or school in its table's name order (key 2);
// the student's average by its grade sort key (higher averages first); 0 for another column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

class TLumStringList;

struct TLigneListeHistorique {
  int32_t Annee = 0;
  uint32_t Classe = 0, Professeur = 0, Etablissement = 0, MetaMatiere = 0, Historique = 0;
  std::vector<uint32_t> Professeurs;  // without teacher: its details' teachers, ascending
  int32_t Tri1 = 0, Tri2 = 0;
};

struct TListeHistorique {
  std::vector<TLigneListeHistorique> Lignes;  // in sort order
  std::string ColonneTri1 = "ColListeAnnee", ColonneTri2 = "ColListeMetaMatiere";  // 30 characters at most
};
TListeHistorique& ListeHistoriqueArchive();

// Rebuilds the rows from the history (`annee`, or -1 for every year), then sorts them.
void ConstruireTableListeHistorique(int32_t annee);
// Recomputes both sort values of every row from the sort columns' names, and sorts.
void CalculerClesTriListeHistorique();
// Empties the rows (nothing when there are none); the sort columns stay.
void LibererTableHistorique();
// The index 0 to 6 of a column name (exact, over 30 characters); -1 for another name.
int32_t DonnerIndiceColonneHistorique(const std::string& colonne);
// The sort value of `ligne` for the column of index `indice` (see above).
int32_t DonnerValeurTriHistorique(int32_t indice, const TLigneListeHistorique& ligne);
// Sorts by `colonne1` then `colonne2`, the rows selected in `liste` (data rows from 1) selected
// again on the same records; the first selected row is scrolled into view.
void RetrierListeHistoriqueEnGardantSelection(TLumStringList& liste, const std::string& colonne1,
                                              const std::string& colonne2);

}  // namespace korvale
