/*
 * Builds the rows of an orientation statistic in a Xi table and controls which of them are shown.
 * Each retained orientation of a student gives a detail row with four grouping keys; subtotals are
 * then derived level by level, followed by percentages and the hiding of rows too deep to show.
 * Etape keeps the two compared stages apart in the same table, and a row's level is read from
 * which of its keys are zero. Walks follow the display key, where visible rows come first, while
 * opening and closing a subtotal follows the tree key, which ignores visibility. The table's
 * record buffer is shared state: reading a row replaces its content, so the functions that move it
 * mostly put the caller's row back.
 */
#include "screens/orientation/KorAffStatOrientation.h"

#include <cstring>
#include <utility>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorResponsable.h"
#include "screens/orientation/EcnChoixOrientation.h"

namespace korvale {

// Deepest level left visible by a calculation: 1 shows the first subtotals only, 4 goes down to
// the detail rows. It is shared by all contexts.
int32_t ProfondeurStat = 1;

namespace {

// The positions saved by `SauverPositionStat`.
std::vector<uint32_t>& PilePositions() {
  // One stack serves every context, so saves and restores have to be nested, the last saved being
  // the first restored.
  static std::vector<uint32_t> pile;
  return pile;
}

// The table pointer is also the address of its current record. A reference obtained here shows
// another row as soon as one is read, hence the copies taken wherever a row must outlast a move.
TLigneStatOrientation& Ligne(PXi table) { return *reinterpret_cast<TLigneStatOrientation*>(table); }
TLigneStatOrientation CopieLigne(PXi table, uint32_t numero) {
  TLigneStatOrientation l{};
  CopierArticleXi(table, numero, &l);
  return l;
}

// A key as it compares: its low 32 bits, signed.
int32_t Cle(int64_t valeur) { return int32_t(uint32_t(uint64_t(valeur))); }

bool PasseNiveau(const TLigneStatOrientation& l, int32_t niveau) {
  // A subtotal of level n has its first n keys filled and the next at zero. Keys 5, 12, 0, 0 pass
  // level 2, as 5 * 12 is positive and the third is zero; they fail level 1 because the second is
  // not zero. Level 0 accepts any row.
  const int64_t c1 = Cle(l.Cle1), c2 = Cle(l.Cle2), c3 = Cle(l.Cle3), c4 = Cle(l.Cle4);
  switch (niveau) {
    case 0: return true;
    case 1: return c2 == 0 && c1 > 0;
    case 2: return c3 == 0 && c1 * c2 > 0;
    case 3: return c4 == 0 && c1 * c2 * c3 > 0;
    case 4: return c1 * c2 * c3 * c4 > 0;
    default: return false;
  }
}

// The position of record `numero` in key `cle` of a table; 0 for no record.
int32_t PositionDans(const TTableDomaine& table, uint32_t numero, int32_t cle = 2) {
  // Positions rather than record numbers, so that comparing keys as integers follows the sort
  // order of the source table.
  return numero == 0 || table.Xi() == nullptr ? 0 : int32_t(DonnerPositionArticleXi(table.Xi(), numero, cle));
}

// Whether two rows share their first `niveau` keys.
bool MemeGroupe(const TLigneStatOrientation& a, const TLigneStatOrientation& b, int32_t niveau) {
  return Cle(a.Cle1) == Cle(b.Cle1) && (niveau < 2 || Cle(a.Cle2) == Cle(b.Cle2)) &&
         (niveau < 3 || Cle(a.Cle3) == Cle(b.Cle3));
}

// The criterion (1 to 4) a display order stands for, the first one that matches; 0 for none.
int32_t CritereDuRang(const TContexteStatOrientation& c, uint32_t rang) {
  const int32_t r = int32_t(rang);
  return r == c.Critere1 ? 1 : r == c.Critere2 ? 2 : r == c.Critere3 ? 3 : r == c.Critere4 ? 4 : 0;
}

// The 15 column values of an orientation row of the current student.
void RemplirValeurs(const TArticleOrientationEleve& o, uint32_t eleve, int32_t (&v)[COLONNES_MODELE_ORIENTATION]) {
  const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
  const double debut = ParametresBase().DebutAnneeScolaire;
  // The level is that of the student's last class within the school year, taken as its first day
  // plus 364. Without a class, the level and the nature both stay 0.
  const uint32_t classe = DonnerDerniereClasseDeEleve(eleve, debut, debut + 364);
  const uint32_t niveau = classe == 0 ? 0 : CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau;
  uint32_t nature = 0;
  // The nature belongs to the pair of orientation and level, so it needs both, and stays 0 when no
  // relation links them.
  if (o.Orientation != 0 && niveau != 0) {
    TTableDomaine::TPosition garde(TableRelationOrientationNiveau());
    if (RechercherRelationOrientationNiveau(o.Orientation, niveau)) nature = RelationOrientationNiveauCourante().Nature;
  }
  const TArticleSpecialite specialite = CopieArticle<TArticleSpecialite>(TableSpecialite(), o.Specialite);
  const TArticleOrientation orientation = CopieArticle<TArticleOrientation>(TableOrientation(), o.Orientation);
  TArticleResponsable responsable = CopieArticle<TArticleResponsable>(TableResponsable(), e.Responsables);
  v[0] = PositionDans(TableNiveau(), niveau);
  v[1] = PositionDans(TableClasse(), classe);
  v[2] = PositionDans(TableNature(), nature);
  v[3] = PositionDans(TableOrientation(), o.Orientation);
  v[4] = PositionDans(TableSpecialite(), o.Specialite);
  v[5] = PositionDans(TableEleve(), eleve);
  // One is added so that code 0 remains a real value: AjouterLigne takes a zero key as absent. The
  // orientation type below is shifted for the same reason.
  v[6] = e.Sexe + 1;
  v[7] = PositionDans(TableEtablissement(), e.DernierEtablissement);
  v[8] = PositionDans(TableZone(), o.Zone);
  v[9] = PositionDans(TableSecteurDActivite(), specialite.Secteur);
  v[10] = PositionDans(TableProfession(), PersonneResponsable(responsable, 1).Profession, 3);
  v[11] = PositionDans(TableOptionOrientation(), o.Option);
  v[12] = orientation.Type + 1;
  // This value and the next go in as stored, neither turned into a position nor shifted, so a zero
  // in them counts as absent when the column is a criterion.
  v[13] = int32_t(o.Etablissement);
  v[14] = o.Origine;
}

void AjouterLigne(TContexteStatOrientation& c, const TArticleOrientationEleve& o, uint32_t eleve, uint8_t etape) {
  // The row is packed (its values and keys unaligned): they are worked out aside, then copied in.
  int32_t valeurs[COLONNES_MODELE_ORIENTATION];
  RemplirValeurs(o, eleve, valeurs);
  int64_t cles[4] = {};
  const TArticleModeleOrientation& modele = ModeleOrientationCourant();
  // A column feeds a key when its display rank is one of the criteria. If Critere2 is 5 and
  // Rangs[3] is 5, with Critere1 different, the value of column 3 becomes the second key.
  for (int32_t j = 0; j < COLONNES_MODELE_ORIENTATION; ++j)
    if (const int32_t critere = CritereDuRang(c, modele.Rangs[j]); critere != 0) cles[critere - 1] = valeurs[j];
  // Zero is reserved for the unused keys of subtotals. A detail row that kept a zero key could be
  // taken for one and be left out of the counts.
  for (int64_t& cle : cles)
    if (Cle(cle) == 0) cle = CLE_STAT_ABSENTE;
  TLigneStatOrientation l{};
  l.Etape = etape;
  l.Visible = 1;
  std::memcpy(&l.Valeurs, valeurs, sizeof valeurs);
  l.Cle1 = cles[0];
  l.Cle2 = cles[1];
  l.Cle3 = cles[2];
  l.Cle4 = cles[3];
  AjouterDepuisXi(c.Table, &l);
}

void AjouterSousTotal(TContexteStatOrientation& c, const TLigneStatOrientation& groupe, int32_t niveau, int32_t compte) {
  // Keys beyond the level stay at zero, which is what tells PasseNiveau the level of the row and
  // sorts it ahead of the rows with positive keys below it.
  TLigneStatOrientation s{};
  s.Etape = groupe.Etape;
  s.Visible = 1;
  s.Cle1 = groupe.Cle1;
  if (niveau >= 2) s.Cle2 = groupe.Cle2;
  if (niveau >= 3) s.Cle3 = groupe.Cle3;
  s.Effectif = compte;
  const int64_t cles[] = {s.Cle1, s.Cle2, s.Cle3};
  const TArticleModeleOrientation& modele = ModeleOrientationCourant();
  // Only the columns that define the group are filled: a level-2 subtotal shows its first two
  // criteria and leaves the other columns at 0.
  for (int32_t j = 0; j < COLONNES_MODELE_ORIENTATION; ++j)
    if (const int32_t critere = CritereDuRang(c, modele.Rangs[j]); critere != 0 && critere <= niveau)
      s.Valeurs[j] = Cle(cles[critere - 1]);
  AjouterDepuisXi(c.Table, &s);
}

// Sets `Visible` of the step's rows that `cacher` names to 0.
template <class Predicat>
void CacherLignes(TContexteStatOrientation& c, uint8_t etape, Predicat cacher) {
  // The numbers are gathered first and the rows changed afterwards, because Visible is part of the
  // key the walk follows and changing it moves the row.
  std::vector<uint32_t> numeros;
  ParcourirLignesStat(
      c,
      [&] {
        if (cacher(NiveauLigneStat(Ligne(c.Table)))) numeros.push_back(DonnerNumeroCourantXi(c.Table));
        return false;
      },
      false, 0, etape);
  const uint32_t garde = DonnerNumeroCourantXi(c.Table);
  for (const uint32_t n : numeros)
    if (LireArticleXi(c.Table, n)) {
      Ligne(c.Table).Visible = 0;
      ModifierXi(c.Table);
    }
  if (garde != 0) LireArticleXi(c.Table, garde);
}

}  // namespace

int32_t NiveauLigneStat(const TLigneStatOrientation& l) {
  // Starts at 1 because level 0 accepts every row. The result is 0 for a row that fits no level.
  for (int32_t niveau = 1; niveau <= 4; ++niveau)
    if (PasseNiveau(l, niveau)) return niveau;
  return 0;
}

TContexteStatOrientation::~TContexteStatOrientation() { DetruireTableStat(*this); }

void CreerTableStat(TContexteStatOrientation& c) {
  // A new calculation starts from an empty table, and the previous one is released first.
  DetruireTableStat(c);
  CreerXi(c.Table, 0, sizeof(TLigneStatOrientation), 3);
  // Key segments are declared by the address of a field in the record buffer, so the table has to
  // exist before this line.
  const TLigneStatOrientation& l = Ligne(c.Table);
  DefinirCleXi(c.Table, 1, 3, false);
  DefinirSegmentCleXi(c.Table, 1, 1, &l.Etape, 1, ComparerOctets);
  DefinirSegmentCleXi(c.Table, 1, 2, &l.Zero1, 4, ComparerEntiers);
  DefinirSegmentCleXi(c.Table, 1, 3, &l.Zero2, 4, ComparerEntiers);
  // Display order: the step, visible rows before hidden ones, then the four keys.
  // ParcourirLignesStat relies on it to stop at the first hidden row.
  DefinirCleXi(c.Table, CLE_STAT_AFFICHAGE, 6, false);
  DefinirSegmentCleXi(c.Table, CLE_STAT_AFFICHAGE, 1, &l.Etape, 1, ComparerOctets);
  DefinirSegmentCleXi(c.Table, CLE_STAT_AFFICHAGE, 2, &l.Visible, 1, ComparerOctetsDecroissant);
  // Tree order: the same without Visible, so a row keeps its place among its group whether shown
  // or hidden.
  DefinirCleXi(c.Table, CLE_STAT_ARBRE, 5, false);
  DefinirSegmentCleXi(c.Table, CLE_STAT_ARBRE, 1, &l.Etape, 1, ComparerOctets);
  const int64_t* cles[] = {&l.Cle1, &l.Cle2, &l.Cle3, &l.Cle4};
  for (int32_t i = 0; i < 4; ++i) {
    // Four bytes of an eight-byte key are compared; on a little-endian machine they are the low
    // half, the same part that Cle reads.
    DefinirSegmentCleXi(c.Table, CLE_STAT_AFFICHAGE, 3 + i, cles[i], 4, ComparerEntiers);
    DefinirSegmentCleXi(c.Table, CLE_STAT_ARBRE, 2 + i, cles[i], 4, ComparerEntiers);
  }
}

void DetruireTableStat(TContexteStatOrientation& c) {
  if (c.Table != nullptr) DetruireXi(c.Table);
  c.Table = nullptr;
}

TLigneStatOrientation& LigneStatCourante(TContexteStatOrientation& c) { return Ligne(c.Table); }

void AjouterLignesEleve(TContexteStatOrientation& c) {
  // The student has to be current in its table when this is called; the number is kept for the
  // rows added below.
  const uint32_t eleve = TableEleve().NumeroCourant();
  // The student's rows of kind `genre` and of rank at most 1; whether there was one.
  auto ajouter = [&c, eleve](uint8_t genre, uint8_t etape) {
    bool trouve = false;
    ParcourirOrientationsEleve([&] {
      const TArticleOrientationEleve o = OrientationEleveCourante();
      if (o.Rang > 1 || o.Genre != genre) return false;
      trouve = true;
      AjouterLigne(c, o, eleve, etape);
      return false;
    });
    return trouve;
  };
  // Falls back to an earlier decision when the wanted kind has no row: effective orientation, then
  // final decision, then council decision. Other kinds have no substitute. The row is filed under
  // the requested step whichever kind supplied it.
  auto etape = [&ajouter](uint8_t genre, uint8_t numero) {
    if (ajouter(genre, numero)) return;
    if (genre == GOE_OrientationEffective && ajouter(GOE_DecisionDefinitive, numero)) return;
    if (genre == GOE_OrientationEffective || genre == GOE_DecisionDefinitive) ajouter(GOE_DecisionConseil, numero);
  };
  etape(PremiereEtapeChoisie, 0);
  if (SecondeEtapeChoisie != 0) etape(SecondeEtapeChoisie, 1);
}

void CalculerStatistiquesOrientation(TContexteStatOrientation& c, const std::vector<uint32_t>& eleves, bool deuxEtapes) {
  CreerTableStat(c);
  uint32_t r[4];
  DonnerPremiersRangsModeleOrientation(r[0], r[1], r[2], r[3]);
  c.Critere1 = int32_t(r[0]), c.Critere2 = int32_t(r[1]), c.Critere3 = int32_t(r[2]), c.Critere4 = int32_t(r[3]);
  c.NiveauEleve = DonnerPlaceColonneEleve(r[0], r[1], r[2]);
  TableEleve().ParcourirNumeros(eleves, [&c] {
    AjouterLignesEleve(c);
    return false;
  });
  for (uint8_t etape = 0; etape <= (deuxEtapes ? 1 : 0); ++etape) {
    // From the deepest level up, because each level adds up the subtotals of the level below;
    // level 1 first would find nothing to add.
    for (int32_t niveau = 3; niveau >= 1; --niveau) CalculerSousTotaux(c, etape, niveau);
    CalculerPourcentages(c, etape);
    // With the student as first criterion the subtotals of levels 1 to 3 are all hidden below, so
    // the detail rows must stay visible or nothing would be shown.
    if (c.NiveauEleve == 1) ProfondeurStat = 4;
    if (ProfondeurStat < 4) CacherLignes(c, etape, [](int32_t niveau) { return niveau > ProfondeurStat; });
    // A subtotal from the student's level down to 3 would only cover rows of a single student.
    // With NiveauEleve at 2, levels 2 and 3 are hidden, leaving level 1 and whatever detail the
    // depth allows.
    if (c.NiveauEleve != 0)
      CacherLignes(c, etape, [&c](int32_t niveau) { return niveau >= c.NiveauEleve && niveau <= 3; });
  }
}

void CalculerSousTotaux(TContexteStatOrientation& c, uint8_t etape, int32_t niveau) {
  if (c.Table == nullptr || niveau < 1 || niveau > 3) return;
  const uint32_t garde = DonnerNumeroCourantXi(c.Table);
  if (PositionnerDebutEtape(c, etape)) {
    // Rows of a group follow one another as long as none is hidden, so a single pass with a
    // running count is enough. Details keyed 1-1-1 twice, 1-1-2 and 1-2-1 give level-3 counts of
    // 2, 1 and 1, then 3 and 1 at level 2, and 4 at level 1.
    TLigneStatOrientation groupe = Ligne(c.Table);
    // A detail row counts one; a subtotal its count.
    auto poids = [niveau](const TLigneStatOrientation& l) { return niveau == 3 ? 1 : l.Effectif; };
    int32_t compte = 0;
    ParcourirLignesStat(
        c,
        [&] {
          // A copy, because AjouterSousTotal moves the table while this row is still needed as the
          // start of the next group.
          const TLigneStatOrientation l = Ligne(c.Table);
          if (!MemeGroupe(l, groupe, niveau)) {
            AjouterSousTotal(c, groupe, niveau, compte);
            groupe = l;
            compte = 0;
          }
          compte += poids(l);
          return false;
        },
        false, niveau + 1, etape);
    // The last group has no following row to close it, so its subtotal is added here.
    AjouterSousTotal(c, groupe, niveau, compte);
  }
  if (garde != 0) LireArticleXi(c.Table, garde);
}

void CalculerPourcentages(TContexteStatOrientation& c, uint8_t etape) {
  // The step's detail rows are counted once for all its subtotals.
  const double total = CompterLignesDetail(c, etape);
  if (total == 0) return;
  // The share is of the whole step, not of the parent group: a subtotal of 3 among 4 detail rows
  // gets 75. Detail rows keep their initial 0.
  for (int32_t niveau = 1; niveau <= 3; ++niveau)
    ParcourirLignesStat(
        c,
        [&] {
          Ligne(c.Table).Pourcentage = Ligne(c.Table).Effectif / total * 100;
          ModifierXi(c.Table);
          return false;
        },
        false, niveau, etape);
}

bool PositionnerDebutEtape(TContexteStatOrientation& c, uint8_t etape) {
  if (c.Table == nullptr) return false;
  // The record buffer doubles as the search key: zero keys with Visible at 1 aim at the head of
  // the step. This wipes the current row from the buffer, so a caller that needs it must note its
  // number beforehand.
  std::memset(c.Table, 0, sizeof(TLigneStatOrientation));
  Ligne(c.Table).Etape = etape;
  Ligne(c.Table).Visible = 1;
  RechercherXi(c.Table, CLE_STAT_AFFICHAGE);
  // The search can land on a row of the following step when this one is empty, hence the check on
  // Etape.
  return StatutXi > 0 && Ligne(c.Table).Etape == etape;
}

bool PositionnerLigneEtape(TContexteStatOrientation& c, uint32_t numero, uint8_t etape) {
  if (numero == 0 || !PositionnerDebutEtape(c, etape)) return false;
  // The number counts from 1: with a step starting at position 8, row 3 is at 8 + 3 - 1 = 10.
  return PositionnerXi(c.Table, CLE_STAT_AFFICHAGE, DonnerPositionXi(c.Table, CLE_STAT_AFFICHAGE) + numero - 1);
}

bool ParcourirLignesStat(TContexteStatOrientation& c, const std::function<bool()>& traitement, bool seulementVisibles,
                         int32_t niveau, uint8_t etape) {
  if (c.Table == nullptr) return false;
  const uint32_t garde = DonnerNumeroCourantXi(c.Table);
  bool arrete = false;
  if (PositionnerDebutEtape(c, etape)) {
    uint32_t numero = DonnerNumeroCourantXi(c.Table);
    // Read again by number on each turn, as the callback may have left the table on another row.
    while (numero != 0 && LireArticleXi(c.Table, numero)) {
      const TLigneStatOrientation& l = Ligne(c.Table);
      if (l.Etape != etape || (seulementVisibles && l.Visible == 0)) break;
      // The next row is noted first: the step may add rows before this one or change it.
      const uint32_t suivant = DonnerArticleALaPositionXi(
          c.Table, DonnerPositionArticleXi(c.Table, numero, CLE_STAT_AFFICHAGE) + 1, CLE_STAT_AFFICHAGE);
      if (PasseNiveau(l, niveau) && traitement()) {
        arrete = true;
        break;
      }
      numero = suivant;
    }
  }
  // The caller's row comes back even after an early stop, so a callback looking for a row has to
  // note its number itself.
  if (garde != 0) LireArticleXi(c.Table, garde);
  return arrete;
}

uint32_t CompterLignesDetail(TContexteStatOrientation& c, uint8_t etape) {
  uint32_t n = 0;
  // The comma expression counts the row and then returns false, which lets the walk go on.
  ParcourirLignesStat(c, [&n] { return ++n, false; }, false, 4, etape);
  return n;
}

uint32_t CompterLignesVisibles(TContexteStatOrientation& c, uint8_t etape) {
  uint32_t n = 0;
  ParcourirLignesStat(c, [&n] { return ++n, false; }, true, 0, etape);
  return n;
}

void BasculerDetailLigne(TContexteStatOrientation& c) {
  if (c.Table == nullptr) return;
  const uint32_t courante = DonnerNumeroCourantXi(c.Table);
  if (courante == 0) return;
  const TLigneStatOrientation r = CopieLigne(c.Table, courante);
  const int32_t niveau = NiveauLigneStat(r);
  // Only subtotals open or close; on a detail row the call has no effect.
  if (niveau < 1 || niveau > 3) return;
  std::vector<std::pair<uint32_t, uint8_t>> changes;
  // In tree order the rows of a group come right after its subtotal, so the scan starts one
  // position further and ends at the first row of another group or step.
  for (uint32_t p = DonnerPositionArticleXi(c.Table, courante, CLE_STAT_ARBRE) + 1;; ++p) {
    TLigneStatOrientation l{};
    const uint32_t n = CopierArticleALaPositionXi(c.Table, CLE_STAT_ARBRE, p, &l);
    if (n == 0 || l.Etape != r.Etape || !MemeGroupe(l, r, niveau)) break;
    const int32_t sien = NiveauLigneStat(l);
    // Below a level-1 or level-2 subtotal the next level opens, or the detail rows when the
    // student's column is that next level; a level-3 subtotal inverts its detail rows.
    bool visible = l.Visible == 0;
    // Rows already visible always close, at whatever depth. Opening a closed level-1 subtotal
    // shows its level-2 rows and leaves levels 3 and 4 hidden; a second call hides level 2 again.
    if (niveau < 3 && l.Visible == 0)
      visible = c.NiveauEleve == niveau + 1 ? sien == 4 : sien == niveau + 1;
    if (uint8_t(visible) != l.Visible) changes.emplace_back(n, uint8_t(visible));
  }
  for (const auto& [n, visible] : changes)
    if (LireArticleXi(c.Table, n)) {
      Ligne(c.Table).Visible = visible;
      ModifierXi(c.Table);
    }
  // Puts the table back on the toggled subtotal, since the changes above moved it.
  LireArticleXi(c.Table, courante);
}

void SauverPositionStat(TContexteStatOrientation& c) { PilePositions().push_back(DonnerNumeroCourantXi(c.Table)); }

void RestaurerPositionStat(TContexteStatOrientation& c) {
  if (PilePositions().empty()) return;
  const uint32_t numero = PilePositions().back();
  // Removed from the stack even when the number is 0 or the table is gone, so that the outer saves
  // still match their restores.
  PilePositions().pop_back();
  if (c.Table != nullptr && numero != 0) LireArticleXi(c.Table, numero);
}

}  // namespace korvale
