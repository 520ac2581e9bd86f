/*
 * Serves the table of teaching disciplines and builds the 36 in-memory tables that importers work
 * in. Reads go straight to the current record or to a record number, whereas creations, changes
 * and deletions are sent as orders that designate disciplines by ident. Start-up registers the
 * table with its deletion cascade, then the orders, then the hook through which the teacher unit
 * obtains a label. The working tables are separate from all this: static descriptions give their
 * sizes and keys, CreerTablesImportation turns them into tables, and TableImportation hands out
 * their handles by number.
 */
#include "domain/reference/KorDiscipline.h"

#include <array>
#include <initializer_list>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresDiscipline.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/ComparateursCles.h"

namespace korvale {

namespace {
namespace CDsp = ChampDiscipline;
// Has to match the place of the code key in CLES_DISCIPLINE, whose two entries are keys 2 and 3.
constexpr int32_t CLE_CODE_DISCIPLINE = 3;
}  // namespace

// 4 + 9 + 16 + 3 = 32 bytes on file: ident, code, label and padding. Position exists only in
// memory, where the record takes 33 bytes.
inline constexpr TPlaceFichier PLACES_DISCIPLINE[] = {{CDsp::Ident}, {CDsp::Code}, {CDsp::Libelle}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_DISCIPLINE[] = {{.Taille = 32, .Places = PLACES_DISCIPLINE}};
// The label key allows duplicates and uses the code to order equal labels. The code key is unique
// with case ignored, so "abc" and "ABC" cannot both exist.
inline constexpr TCleTable CLES_DISCIPLINE[] = {
    {false,
     {KORVALE_SEGMENT(TArticleDiscipline, Libelle, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleDiscipline, Code, ComparerChainesSansCasse)}},
    {true, {KORVALE_SEGMENT(TArticleDiscipline, Code, ComparerChainesSansCasse)}}};
inline constexpr TDescriptionTable DESCRIPTION_DISCIPLINE = {.Extension = ".DSP",
                                                             .Code = 9,
                                                             .Compteur = 7,
                                                             .TailleMemoire = sizeof(TArticleDiscipline),
                                                             .Champs = CDsp::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_DISCIPLINE,
                                                             .Cles = CLES_DISCIPLINE,
                                                             .Depuis = {9, 0, 0, 0}};
static_assert(EstDescriptionValide(DESCRIPTION_DISCIPLINE));

namespace {
// Before the record goes (in the deletion's bracket): its staff relations (every teacher that
// holds it, archived or not, then loses it by the field's rule).
void SupprimerDependancesDiscipline() {
  TTableDomaine& t = TableDiscipline();
  // The number is kept because the relation hooks may move this table's cursor.
  const uint32_t numero = t.NumeroCourant();
  CrochetsDiscipline().SupprimerRelations.Executer(numero);
  // Makes the discipline current again, so that the deletion under way goes on with the right
  // record.
  LireArticleXi(t.Xi(), numero);
}
}  // namespace

void InitialiserDiscipline() {
  EnregistrerTableDomaine(DESCRIPTION_DISCIPLINE).DefinirCascadeSuppression(SupprimerDependancesDiscipline);
  InitialiserOrdresDiscipline();
  // The teacher unit gets the label through this hook without depending on this one. The text
  // stays empty if SurReference does not run the lambda; the comma expression stores the label,
  // then returns true.
  CrochetsProfesseur().LibelleDiscipline.Installer("KorDiscipline", [](uint32_t discipline) {
    std::string libelle;
    TableDiscipline().SurReference(discipline, [&] { return libelle = DonnerLibelleDiscipline(), true; });
    return libelle;
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_DISCIPLINE, TableDiscipline, DESCRIPTION_DISCIPLINE, CDsp)

uint32_t DonnerReferenceDisciplineParCode(std::string_view code) {
  TTableDomaine& t = TableDiscipline();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  // The number is taken before `position` is destroyed, while the discipline found is still
  // current.
  return RechercherDisciplineParCode(code) ? t.NumeroCourant() : 0;
}

std::string DonnerLibelleDiscipline() {
  // Checked first because DisciplineCourante gives access to a buffer, which means something only
  // when a record is current.
  if (!ExisteDiscipline(TableDiscipline().NumeroCourant())) return {};
  const std::string libelle = DisciplineCourante().Libelle.Lire();
  return libelle.empty() ? DisciplineCourante().Code.Lire() : libelle;
}
std::string DonnerLibelleDisciplineDeReference(uint32_t numero) {
  // Checking before the cursor moves means an unknown number costs no read.
  if (!ExisteDiscipline(numero)) return {};
  TTableDomaine::TPosition position(TableDiscipline());
  // DonnerLibelleDiscipline works on the current record, hence this read; its text is built before
  // the position guard is destroyed.
  LireArticleXi(TableDiscipline().Xi(), numero);
  return DonnerLibelleDiscipline();
}
std::string DonnerCodeDiscipline() {
  return ExisteDiscipline(TableDiscipline().NumeroCourant()) ? DisciplineCourante().Code.Lire() : std::string();
}

bool EstDisciplineCouranteUtilisee() {
  // Teachers hold the discipline's record number, not its ident, so that is what gets compared. It
  // is captured before the teachers are walked.
  const uint32_t discipline = TableDiscipline().NumeroCourant();
  if (!ExisteDiscipline(discipline) || DonnerTableDomaine(".PRO") == nullptr) return false;
  return ParcourirProfesseursActifs([discipline] { return ProfesseurCourant().Discipline == discipline; });
}

// ---------------------------------------------------------------- through the orders

bool CreerDiscipline(std::string_view code, std::string_view libelle) {
  // Filled by the callback from the executed order. The search that makes the new discipline
  // current runs only after a success.
  uint32_t ident = 0;
  const bool ok = ExecuterOrdreKorValeEtLire<TOrdreCreerDiscipline>(
      [&](TOrdreCreerDiscipline& o) { ident = o.IdentDiscipline(); }, code, libelle);
  return ok && RechercherDiscipline(ident);
}
bool ModifierCodeDisciplineCourante(std::string_view code) {
  // The ident designates the discipline because a record number can pass to another one after a
  // deletion.
  return ExecuterOrdreKorVale<TOrdreModifierCodeDiscipline>(TableDiscipline().IdentCourant(), code);
}
bool ModifierLibelleDisciplineCourante(std::string_view libelle) {
  return ExecuterOrdreKorVale<TOrdreModifierLibelleDiscipline>(TableDiscipline().IdentCourant(), libelle);
}
bool SupprimerDisciplineCourante() {
  // The order's success is negated here, whereas SupprimerTableauDisciplines returns it unchanged.
  return !ExecuterOrdreKorVale<TOrdreSupprimerDiscipline>(TableDiscipline().IdentCourant());
}
bool SupprimerTableauDisciplines(const std::vector<uint32_t>& disciplines) {
  if (disciplines.empty()) return true;
  TTableDomaine& t = TableDiscipline();
  TTableauIndices idents;
  // A number without a record gives ident 0 and is dropped: if 3 exists and 99 does not, the order
  // carries only the ident of 3.
  for (uint32_t numero : disciplines)
    if (const uint32_t ident = t.DonnerIdent(numero)) idents.Ajouter(ident);
  TTableDomaine::TPosition position(t);
  return ExecuterOrdreKorVale<TOrdreSupprimerTableauDiscipline>(&idents);
}
void SupprimerDisciplinesInutilisees() {
  // The whole list is drawn up before anything is deleted, so the walk does not run over a table
  // that is changing.
  std::vector<uint32_t> inutilisees = TableDiscipline().Numeros(1, [] { return !EstDisciplineCouranteUtilisee(); });
  SupprimerTableauDisciplines(inutilisees);
}

// ---------------------------------------------------------------- the importers' working tables

namespace {
// The offset counts from the start of the record, and the width is in bytes, 255 at most.
struct TSegmentImportation {
  uint16_t Offset;
  uint8_t Largeur;
  TComparateurCle Comparer;
};
// An initializer_list does not own its elements, so these descriptions have to be static data
// initialised in place, not built from temporaries.
struct TCleImportation {
  bool Unique;
  std::initializer_list<TSegmentImportation> Segments;
};
struct TTableImportationDecrite {
  int32_t Taille;
  std::initializer_list<TCleImportation> Cles;
};
// The width must agree with the comparator: 4 bytes for a cardinal, 8 for a real, while a byte
// zone takes the width it is given.
constexpr TSegmentImportation SegmentCardinalImportation(uint16_t offset) { return {offset, 4, ComparerCardinaux}; }
constexpr TSegmentImportation SegmentOctetsImportation(uint16_t offset, uint8_t largeur) { return {offset, largeur, ComparerZonesMemoire}; }
constexpr TSegmentImportation SegmentReelImportation(uint16_t offset) { return {offset, 8, ComparerReels}; }
// Copying this key into a table description copies a reference to its segment, not the segment
// itself, so it has to live as long as TABLES_IMPORTATION.
const TCleImportation CLE_IMPORTATION_UNIQUE_0{true, {SegmentCardinalImportation(0)}};

// The 36 tables in their order of creation: record size and keys (segment offsets in the record).
const TTableImportationDecrite TABLES_IMPORTATION[NOMBRE_TABLES_IMPORTATION] = {
    {32, {CLE_IMPORTATION_UNIQUE_0}},
    {20, {CLE_IMPORTATION_UNIQUE_0}},
    {16, {{true, {SegmentReelImportation(0)}}}},
    {128, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4)}}}},
    {372, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4)}}}},
    {76, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(16)}}}},
    {32, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(8)}}}},
    {24, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4)}}}},
    {44, {CLE_IMPORTATION_UNIQUE_0}},
    {260, {CLE_IMPORTATION_UNIQUE_0}},
    {24,
     {{true, {SegmentOctetsImportation(0, 4)}},
      {false, {SegmentOctetsImportation(4, 1), SegmentCardinalImportation(8), SegmentOctetsImportation(12, 1), SegmentCardinalImportation(16)}},
      {false, {SegmentOctetsImportation(12, 1), SegmentCardinalImportation(16), SegmentOctetsImportation(4, 1), SegmentCardinalImportation(8)}}}},
    {300, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentOctetsImportation(25, 1)}}, {false, {SegmentCardinalImportation(16)}}}},
    {20, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(12), SegmentOctetsImportation(4, 1), SegmentCardinalImportation(16)}}, {false, {SegmentOctetsImportation(4, 1), SegmentCardinalImportation(16)}}, {false, {SegmentCardinalImportation(12), SegmentOctetsImportation(4, 1)}}}},
    {20, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4)}}}},
    {20, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4), SegmentCardinalImportation(8)}}}},
    {520, {CLE_IMPORTATION_UNIQUE_0}},
    {16, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4)}}}},
    {24, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(4), SegmentOctetsImportation(20, 1), SegmentCardinalImportation(16)}}}},
    {60, {CLE_IMPORTATION_UNIQUE_0}},
    {32, {{true, {SegmentCardinalImportation(16)}}, {false, {SegmentCardinalImportation(4), SegmentCardinalImportation(16)}}, {false, {SegmentCardinalImportation(0)}}, {false, {SegmentCardinalImportation(20)}}}},
    {12, {{true, {SegmentCardinalImportation(0), SegmentCardinalImportation(4)}}, {false, {SegmentCardinalImportation(4)}}, {false, {SegmentCardinalImportation(8)}}}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {12, {{true, {SegmentCardinalImportation(0), SegmentCardinalImportation(4)}}, {false, {SegmentCardinalImportation(4), SegmentCardinalImportation(8)}}}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {424, {CLE_IMPORTATION_UNIQUE_0}},
    {36, {CLE_IMPORTATION_UNIQUE_0}},
    {68, {CLE_IMPORTATION_UNIQUE_0}},
    {44, {CLE_IMPORTATION_UNIQUE_0, {false, {SegmentCardinalImportation(36)}}, {false, {SegmentCardinalImportation(28)}}}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {36, {CLE_IMPORTATION_UNIQUE_0}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {8, {CLE_IMPORTATION_UNIQUE_0}},
    {8, {CLE_IMPORTATION_UNIQUE_0}}};

// The handles start out null, which the destruction and TableImportation take to mean that the
// table does not exist.
std::array<PXi, NOMBRE_TABLES_IMPORTATION>& TablesImportation() {
  static std::array<PXi, NOMBRE_TABLES_IMPORTATION> tables{};
  return tables;
}
}  // namespace

void CreerTablesImportation() {
  // Overwriting handles still in use would leak their tables, so a second call starts again from
  // nothing.
  DetruireTablesImportation();
  for (int32_t i = 0; i < NOMBRE_TABLES_IMPORTATION; ++i) {
    const TTableImportationDecrite& d = TABLES_IMPORTATION[i];
    PXi& h = TablesImportation()[size_t(i)];
    // The number of keys is fixed at creation, before any key is defined.
    CreerXi(h, 0, d.Taille, static_cast<int32_t>(d.Cles.size()));
    int32_t cle = 1;
    // Keys and segments are numbered from 1 in the order listed. For table 11, key 2 gets segments
    // 1 to 4 at offsets 4, 8, 12 and 16, and key 3 takes the same fields in the order 12, 16, 4,
    // 8.
    for (const TCleImportation& k : d.Cles) {
      DefinirCleXi(h, cle, static_cast<int32_t>(k.Segments.size()), k.Unique);
      int32_t segment = 1;
      // The address is computed from the handle just created, so keys cannot be defined before
      // CreerXi.
      for (const TSegmentImportation& s : k.Segments) DefinirSegmentCleXi(h, cle, segment++, h + s.Offset, s.Largeur, s.Comparer);
      ++cle;
    }
  }
}

void DetruireTablesImportation() {
  // Walked by reference so that DetruireXi receives the stored handle and not a copy.
  for (PXi& h : TablesImportation())
    if (h != nullptr) DetruireXi(h);
}

PXi TableImportation(int32_t numero) {
  // Numbers start at 1 and the array at 0: 1 gives index 0, 36 gives index 35, and 0 or 37 gives
  // null. The handle still belongs to this unit and must not be used after
  // DetruireTablesImportation.
  return numero >= 1 && numero <= NOMBRE_TABLES_IMPORTATION ? TablesImportation()[size_t(numero - 1)] : nullptr;
}

}  // namespace korvale
