// KorListeHistorique: the work table of the list of history records (one row per archived
// average of the history of previous years, fathers and sons alike) and its sort. Each row keeps
// the record's year, class, teacher, school, subject family and record number, and two sort
// values made from the sort columns' names ("ColListeAnnee", "ColListeNiveau",
// "ColListeMetaMatiere", "ColListeClasse", "ColListeProfesseur", "ColListeEtab",
// "ColListeMoyEleve"); the rows follow those values, then the record number. Sorting again keeps
// the list's selection on the same records. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

class TLumStringList;

struct TLigneListeHistorique {
  int32_t Annee = 0;
  uint32_t Classe = 0, Professeur = 0, Etablissement = 0, MetaMatiere = 0, Historique = 0;
  std::string Cle1, Cle2;
};

struct TListeHistorique {
  std::vector<TLigneListeHistorique> Lignes;  // in sort order
  std::string ColonneTri1, ColonneTri2;        // 30 characters at most
};
TListeHistorique& ListeHistoriqueArchive();

// Rebuilds the rows from the history (`annee`, or -1 for every year), then sorts them.
void ConstruireTableListeHistorique(int32_t annee);
// Recomputes both sort values of every row from the sort columns' names, and sorts.
void CalculerClesTriListeHistorique();
// Sorts by `colonne1` then `colonne2`, the rows selected in `liste` (data rows from 1) selected
// again on the same records; the first selected row is scrolled into view.
void RetrierListeHistoriqueEnGardantSelection(TLumStringList& liste, const std::string& colonne1,
                                              const std::string& colonne2);

}  // namespace korvale
