/*
 * Keeps one shared table of history rows and sorts it by two named columns.
 * ConstruireTableListeHistorique copies the records into rows, then CalculerClesTriListeHistorique
 * turns the column names into indices, stores two integer sort values in each row and sorts on
 * them. The on-screen list addresses these rows by place, data row 1 being Lignes[0], so sorting
 * invalidates its selection. RetrierListeHistoriqueEnGardantSelection therefore carries the
 * selection across by record number.
 */
#include "screens/grades/KorListeHistorique.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

// A name's place here is the index that the switch in DonnerValeurTriHistorique tests; change both
// together.
constexpr const char* kColonnesHistorique[] = {"ColListeAnnee", "ColListeNiveau", "ColListeMetaMatiere", "ColListeClasse",
                                               "ColListeProfesseur", "ColListeEtab", "ColListeMoyEleve"};

// The position of record `numero` in the name order (key 2) of `table`; 0 for none.
int32_t PositionNom(TTableDomaine& table, uint32_t numero) {
  if (numero == 0 || table.Xi() == nullptr || !table.Existe(numero)) return 0;
  TTableDomaine::TPosition position(table);
  return int32_t(DonnerPositionArticleXi(table.Xi(), numero, 2));
}

// The teachers of the details of the current history record, ascending, each once.
std::vector<uint32_t> ProfesseursDesDetails() {
  std::vector<uint32_t> professeurs;
  // This runs inside the walk that fills the list, over the same table. Walking the details moves
  // the current record, hence the position object held for the whole function.
  TTableDomaine::TPosition position(TableHistorique());
  ParcourirFilsHistorique([&] {
    if (const uint32_t p = HistoriqueCourant().NumeroProfesseur; p != 0) professeurs.push_back(p);
    return false;
  });
  // Sorting by record number makes the first entry the lowest number, not the first name; that
  // entry then stands for the record when sorting by teacher.
  std::sort(professeurs.begin(), professeurs.end());
  professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
  return professeurs;
}

}  // namespace

// An unknown name gives -1, for which every row's sort value is 0, leaving the order to the other
// column and the record number.
int32_t DonnerIndiceColonneHistorique(const std::string& colonne) {
  const std::string nom = colonne.substr(0, 30);
  for (int32_t i = 0; i < int32_t(std::size(kColonnesHistorique)); ++i)
    if (nom == kColonnesHistorique[i]) return i;
  return -1;
}

// Everything is reduced to an int32_t so that two columns of different nature compare the same
// way. A missing reference gives 0, which sorts ahead of real positions.
int32_t DonnerValeurTriHistorique(int32_t indice, const TLigneListeHistorique& l) {
  switch (indice) {
    case 0: return l.Annee;
    case 2: return PositionNom(TableMetaMatiere(), l.MetaMatiere);
    case 3: return PositionNom(TableClasse(), l.Classe);
    // The record's own teacher comes first, then the first of its details' teachers, then 0 when
    // there is neither.
    case 4: return PositionNom(TableProfesseur(), l.Professeur != 0 ? l.Professeur
                                                                    : l.Professeurs.empty() ? 0 : l.Professeurs.front());
    case 5: return PositionNom(TableEtablissement(), l.Etablissement);
    case 1:
    case 6: {
      // Level and average are not kept in the row, so the history record is read again; if it has
      // gone since the list was built, the value is 0.
      if (!TableHistorique().Existe(l.Historique)) return 0;
      const TArticleHistorique h = CopieArticle<TArticleHistorique>(TableHistorique(), l.Historique);
      return indice == 1 ? PositionNom(TableNiveau(), h.NumeroNiveau) : int32_t(DonnerCleTriNote(TNote(h.MoyenneEleve)));
    }
    default: return 0;
  }
}

TListeHistorique& ListeHistoriqueArchive() {
  static TListeHistorique liste;
  return liste;
}

// Earlier rows are dropped even when the history table is not open, in which case the list ends up
// empty.
void ConstruireTableListeHistorique(int32_t annee) {
  TListeHistorique& liste = ListeHistoriqueArchive();
  liste.Lignes.clear();
  if (TableHistorique().Xi())
    ParcourirHistoriquesAnnee(
        [&] {
          const TArticleHistorique& h = HistoriqueCourant();
          TLigneListeHistorique l;
          l.Annee = h.Annee;
          l.Classe = h.NumeroClasse;
          l.Professeur = h.NumeroProfesseur;
          l.Etablissement = h.NumeroEtablissement;
          l.MetaMatiere = h.NumeroMetaMatiere;
          l.Historique = TableHistorique().NumeroCourant();
          // Must run while the walk still stands on this record, since it reads the details of the
          // current one.
          if (l.Professeur == 0) l.Professeurs = ProfesseursDesDetails();
          liste.Lignes.push_back(std::move(l));
          return false;
        },
        annee, true);
  CalculerClesTriListeHistorique();
}

// Needed after any change of rows or sort columns, as Tri1 and Tri2 are stored values that do not
// follow the column names by themselves.
void CalculerClesTriListeHistorique() {
  TListeHistorique& liste = ListeHistoriqueArchive();
  const int32_t colonne1 = DonnerIndiceColonneHistorique(liste.ColonneTri1);
  const int32_t colonne2 = DonnerIndiceColonneHistorique(liste.ColonneTri2);
  for (TLigneListeHistorique& l : liste.Lignes) {
    l.Tri1 = DonnerValeurTriHistorique(colonne1, l);
    l.Tri2 = DonnerValeurTriHistorique(colonne2, l);
  }
  // The record number as last key makes the order repeatable although std::sort is not stable:
  // with equal sort values, record 31 comes before 45.
  std::sort(liste.Lignes.begin(), liste.Lignes.end(), [](const TLigneListeHistorique& a, const TLigneListeHistorique& b) {
    return std::tie(a.Tri1, a.Tri2, a.Historique) < std::tie(b.Tri1, b.Tri2, b.Historique);
  });
}

void LibererTableHistorique() { ListeHistoriqueArchive().Lignes.clear(); }

void RetrierListeHistoriqueEnGardantSelection(TLumStringList& liste, const std::string& colonne1,
                                              const std::string& colonne2) {
  TListeHistorique& l = ListeHistoriqueArchive();
  // Records are remembered instead of row numbers, which mean something else after the sort. If
  // row 3 holds record 45 and the sort brings it to index 0, row 1 gets selected.
  std::vector<uint32_t> choisis;
  for (int32_t k = 1; k <= liste.DonnerNombreLignesSelectionnees(); ++k)
    if (const int32_t r = liste.DonnerLigneSelectionnee(k); r >= 1 && size_t(r) <= l.Lignes.size())
      choisis.push_back(l.Lignes[size_t(r - 1)].Historique);
  // Cut to the same 30 characters that the column lookup compares.
  l.ColonneTri1 = colonne1.substr(0, 30);
  l.ColonneTri2 = colonne2.substr(0, 30);
  CalculerClesTriListeHistorique();
  // The control's row count includes its fixed rows, while the selection numbers data rows from 1.
  liste.SetRowCount(int32_t(l.Lignes.size()) + liste.FixedRows());
  // Old row numbers must go before the new ones are added, or rows now holding other records would
  // stay selected.
  liste.ViderSelection();
  for (uint32_t h : choisis) {
    const auto i = std::find_if(l.Lignes.begin(), l.Lignes.end(), [h](const TLigneListeHistorique& x) { return x.Historique == h; });
    if (i != l.Lignes.end()) liste.AjouterLigneSelectionnee(int32_t(i - l.Lignes.begin()) + 1);
  }
  liste.RendreSelectionVisible();
}

}  // namespace korvale
