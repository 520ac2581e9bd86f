/*
 * Computes what the grade history screens need: colours, row mapping, bar widths, combo
 * conversions, rank moves and the purge list. The display helpers work from their arguments alone,
 * whereas the rank moves rewrite subject family records and the purge acts on the history. A rank
 * move reads both ranks, shifts the families in between, then places the moved one.
 * ConstruireListePurge takes a snapshot, so it has to be built again after
 * PurgerCellulesHistorique.
 */
#include "screens/grades/KorHistoriqueNotes.h"

#include <algorithm>
#include <array>
#include <set>

#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorSuiviHistorique.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"

namespace korvale {

namespace {

constexpr uint32_t KorHistoriqueNotesSansRang = 0xFFFFFFFFu;

// The first ten colours repeat at 10 to 19, so ages 0, 10 and 20 look the same. The last five
// entries follow another order.
constexpr std::array<uint32_t, NombreCouleursAnnees> KorHistoriqueNotesCouleurs = {
    RGB(51, 153, 255),  RGB(204, 255, 255), RGB(204, 153, 255), RGB(204, 102, 153), RGB(102, 0, 153),
    RGB(153, 204, 51),  RGB(204, 255, 153), RGB(128, 128, 0),   RGB(0, 102, 51),    RGB(153, 0, 51),
    RGB(51, 153, 255),  RGB(204, 255, 255), RGB(204, 153, 255), RGB(204, 102, 153), RGB(102, 0, 153),
    RGB(153, 204, 51),  RGB(204, 255, 153), RGB(128, 128, 0),   RGB(0, 102, 51),    RGB(153, 0, 51),
    RGB(51, 153, 255),  RGB(204, 153, 255), RGB(204, 102, 153), RGB(153, 0, 51),    RGB(102, 0, 153)};

// A family that does not exist reads as unranked, which makes the move functions below give up
// before writing anything.
uint32_t KorHistoriqueNotesRang(uint32_t famille) {
  return TableMetaMatiere().Existe(famille) ? CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), famille).Rang
                                            : KorHistoriqueNotesSansRang;
}

void KorHistoriqueNotesAffecterRang(uint32_t famille, uint32_t rang) {
  TableMetaMatiere().SurReference(famille, [rang] { return AffecterRangMetaMatiere(rang), true; });
}

// Adds `pas` to the rank of every family ranked within [de, a] (ranks none and 0 stay).
void KorHistoriqueNotesDecaler(uint32_t de, uint32_t a, int32_t pas) {
  // Numbers are collected first and ranks written afterwards, so no record changes while the walk
  // is still running over the table.
  std::vector<uint32_t> familles;
  ParcourirMetaMatieres([&] {
    const uint32_t r = MetaMatiereCourante().Rang;
    if (r != KorHistoriqueNotesSansRang && r != 0 && r >= de && r <= a) familles.push_back(TableMetaMatiere().NumeroCourant());
    return false;
  });
  // The 64-bit sum lets a negative step apply to an unsigned rank: 5 with -1 gives 4.
  for (uint32_t f : familles) KorHistoriqueNotesAffecterRang(f, uint32_t(int64_t(KorHistoriqueNotesRang(f)) + pas));
}

}  // namespace

// With 2024 as current year, 2021 has age 3 and takes the fourth colour. The clamp comes before
// the modulo because a negative remainder, cast to size_t, would index far outside the table.
TColor CouleurAnnee(int32_t anneeCourante, int32_t annee) {
  const int32_t age = std::max(anneeCourante - annee, 0) % NombreCouleursAnnees;
  return TColor(KorHistoriqueNotesCouleurs[size_t(age)]);
}

TContexteOngletHistorique ContexteOngletHistorique(uint8_t genreListeAnnexe, int32_t elementsSelectionnes) {
  TContexteOngletHistorique c;
  c.SelectionPresente = genreListeAnnexe == 4 || genreListeAnnexe == 5 || elementsSelectionnes > 0;
  c.Mode = c.SelectionPresente ? MH_Eleve : MH_ClasseOuNiveau;
  return c;
}

bool OngletSuitListeElevesSelection(bool ongletConseil, uint8_t genreListeAnnexe) {
  return genreListeAnnexe == 3 || (!ongletConseil && genreListeAnnexe == 4);
}

// Integer division pairs the rows. With one fixed row, rows 1 and 2 give entity 1 and rows 3 and 4
// give 2; with two, rows 2 and 3 give entity 1.
int32_t EntiteDeLigneHistorique(int32_t ligne, int32_t lignesFixes) {
  return lignesFixes >= 2 ? ligne / 2 : (ligne + 1) / 2;
}

// Keeps the bars of one entity within 140 pixels: 6 years take 120, 8 years take 17 each. The test
// below 7 also keeps zero out of the division.
int32_t LargeurBarreHistorique(int32_t nombreAnnees) { return nombreAnnees < 7 ? 20 : 140 / nombreAnnees; }

// Three archived years give "4", "3", "2"; none gives an empty list.
std::vector<std::string> ItemsComboAnnees(int32_t anneesArchivees) {
  std::vector<std::string> items;
  for (int32_t n = anneesArchivees + 1; n >= 2; --n) items.push_back(std::to_string(n));
  return items;
}

// With 3 archived years, count 4 is item 0 and count 2 is item 2. Counts outside 2 to 4 give an
// index outside the list.
int32_t ItemComboAnnees(int32_t anneesArchivees, int32_t compte) { return anneesArchivees + 1 - compte; }

// Inverse of ItemComboAnnees: the combo has as many items as archived years, so with 3 items, item
// 0 gives 4 and item 2 gives 2.
int32_t CompteItemComboAnnees(int32_t nombreItems, int32_t item) { return nombreItems - item + 1; }

// Duplicates go before counting, so they use up no place: 2021, 2019, 2021, 2020 with `nombre` 2
// leaves 2020, 2021.
std::vector<int32_t> GarderDernieresAnnees(std::vector<int32_t> annees, int32_t nombre) {
  std::sort(annees.begin(), annees.end());
  annees.erase(std::unique(annees.begin(), annees.end()), annees.end());
  if (nombre > 0 && size_t(nombre) < annees.size()) annees.erase(annees.begin(), annees.end() - nombre);
  return annees;
}

// With `sup` at 2 and `inf` at 5, ranks 3, 4, 5 become 2, 3, 4 and `sup` takes 5. Both ranks are
// read first because the shift changes that of `inf` too.
void DescendreRangMetaMatiere(uint32_t inf, uint32_t sup) {
  const uint32_t a = KorHistoriqueNotesRang(inf);
  const uint32_t rangSup = KorHistoriqueNotesRang(sup);
  if (a == KorHistoriqueNotesSansRang || rangSup == KorHistoriqueNotesSansRang) return;
  KorHistoriqueNotesDecaler(rangSup + 1, a, -1);
  KorHistoriqueNotesAffecterRang(sup, a);
}

// With `sup` at 2 and `inf` at 5, ranks 2, 3, 4 become 3, 4, 5 and `inf` takes 2. Refusing rank 0
// also stops `rangInf - 1` from wrapping to the largest value.
void MonterRangMetaMatiere(uint32_t inf, uint32_t sup) {
  const uint32_t a = KorHistoriqueNotesRang(sup);
  const uint32_t rangInf = KorHistoriqueNotesRang(inf);
  if (a == KorHistoriqueNotesSansRang || rangInf == KorHistoriqueNotesSansRang || rangInf == 0) return;
  KorHistoriqueNotesDecaler(a, rangInf - 1, 1);
  KorHistoriqueNotesAffecterRang(inf, a);
}

// The binary search needs ascending years; ConstruireListePurge ensures this by appending them in
// the order of AnneesArchivees.
bool TListePurge::ContientAnnee(uint32_t position, int32_t annee) const {
  const auto c = Classes.find(position);
  return c != Classes.end() &&
         std::binary_search(c->second.AnneesClasse.begin(), c->second.AnneesClasse.end(), annee);
}

TListePurge ConstruireListePurge() {
  TListePurge liste;
  if (!TableHistorique().Xi() || !TableClasse().Xi()) return liste;
  // The set removes repeated years and sorts them.
  std::set<int32_t> annees;
  ParcourirHistoriquesAnnee([&] { return annees.insert(HistoriqueCourant().Annee), false; }, TOUTES_ANNEES, false);
  liste.AnneesArchivees.assign(annees.begin(), annees.end());
  ParcourirClasses([&] {
    const TArticleClasse c = ClasseCourante();
    const std::string nom = c.Nom.Lire();
    const uint32_t classe = TableClasse().NumeroCourant();
    // The year count takes no argument: it relies on the class the walk currently stands on.
    if (nom.empty() || DonnerNombreAnneesHistoriqueClasse() <= 0) return false;
    TClassePurge ligne;
    ligne.PositionClasse = DonnerPositionXi(TableClasse().Xi(), 2);
    ligne.Classe = classe;
    ligne.NomClasse = nom.substr(0, 30);
    {
      // The found record's class and year are compared again, so a year is kept only on an exact
      // match.
      TTableDomaine::TPosition position(TableHistorique());
      for (int32_t annee : liste.AnneesArchivees)
        if (RechercherHistoriqueClasseAnnee(annee, classe) && HistoriqueCourant().NumeroClasse == classe &&
            HistoriqueCourant().Annee == annee)
          ligne.AnneesClasse.push_back(annee);
    }
    liste.Classes.emplace(ligne.PositionClasse, std::move(ligne));
    return false;
  });
  return liste;
}

// A cell whose class no longer exists is skipped and not counted. The result counts purge calls,
// not deleted records, so a repeated cell counts twice.
int32_t PurgerCellulesHistorique(const std::vector<std::pair<uint32_t, int32_t>>& cellules) {
  int32_t purgees = 0;
  for (const auto& [classe, annee] : cellules) {
    if (!TableClasse().Existe(classe)) continue;
    PurgerHistoriqueClasse(classe, annee);
    ++purgees;
  }
  return purgees;
}

}  // namespace korvale
