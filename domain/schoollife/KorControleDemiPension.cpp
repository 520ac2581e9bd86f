/*
 * Keeps the daily canteen counts and reads them for the lock test and for changes in meal
 * absences. Reading works on a copy found by date, so the table's current record stays where it
 * is. Writing goes through one order per count, started from ModifierCompte. The reader's answer
 * and the record it copies are separate results: it can answer false and still have filled the
 * record, and EstRepasVerrouille relies on this.
 */
#include "domain/schoollife/KorControleDemiPension.h"

#include "domain/orders/KorOrdresControleDemiPension.h"
#include "domain/structure/KorCours.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_CONTROLE_DEMI_PENSION(X)                                                                     \
  X(Ident, champ::Valeur) X(Date, champ::Valeur) X(Heure, champ::Valeur) X(Verrouille, champ::Valeur)      \
  X(NbInscrits, champ::Valeur) X(NbAbsents, champ::Valeur) X(NbAPreparer, champ::Valeur)                    \
  X(NbAPreparerSup, champ::Valeur) X(NbServis, champ::Valeur) X(NbServisSup, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampControleDemiPension, TArticleControleDemiPension, CHAMPS_CONTROLE_DEMI_PENSION)
#undef CHAMPS_CONTROLE_DEMI_PENSION

namespace {
namespace CCDP = ChampControleDemiPension;
using TACDP = TArticleControleDemiPension;
constexpr int32_t CLE_DATE = 3;

// 4 + 4 + 8 + 8 + 2 + 2 = 28 bytes, six pairs of counts of 8 bytes each, then 4 of padding make
// the 80 of the file record, against 74 in memory.
inline constexpr TPlaceFichier PLACES_CONTROLE_DEMI_PENSION[] = {
    {CCDP::Ident},      Bourrage(4),         {CCDP::Date},           {CCDP::Heure},    {CCDP::Verrouille},
    Bourrage(2),        {CCDP::NbInscrits},  {CCDP::NbAbsents},      {CCDP::NbAPreparer}, {CCDP::NbAPreparerSup},
    {CCDP::NbServis},   {CCDP::NbServisSup}, Bourrage(4)};
inline constexpr TDispositionFichier DISPOSITIONS_CONTROLE_DEMI_PENSION[] = {
    {.Taille = TAILLE_FICHIER_CONTROLE_DEMI_PENSION, .Places = PLACES_CONTROLE_DEMI_PENSION}};
inline constexpr TCleTable CLES_CONTROLE_DEMI_PENSION[] = {CLE_POSITION_TABLE,
                                                           {true, {KORVALE_SEGMENT(TACDP, Date, ComparerReels)}}};

// One count of the day's control by its order; true when written.
template <class TOrdre>
bool ModifierCompte(const TACDP& controle, uint8_t genre, uint32_t nombre) {
  return ExecuterOrdreKorVale<TOrdre>(controle, genre, nombre);
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_CONTROLE_DEMI_PENSION = {
    .Extension = ".CDP",
    .Code = 150,
    .Compteur = 151,
    .TailleMemoire = sizeof(TACDP),
    .Champs = CCDP::CHAMPS,
    .Dispositions = DISPOSITIONS_CONTROLE_DEMI_PENSION,
    .Cles = CLES_CONTROLE_DEMI_PENSION,
    .ClePosition = 2,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetControleDemiPension",
    // A teachers' file brings no canteen counts: its records are read past.
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_CONTROLE_DEMI_PENSION));

void InitialiserControleDemiPension() {
  EnregistrerTableDomaine(DESCRIPTION_CONTROLE_DEMI_PENSION);
  InitialiserOrdresControleDemiPension();
}

KORVALE_DEFINIR_ALIAS(ALIAS_CONTROLE_DEMI_PENSION, TableControleDemiPension,
                      DESCRIPTION_CONTROLE_DEMI_PENSION, CCDP)

bool LireControleDemiPensionDuJour(uint8_t genre, TACDP& article, TDateTime date) {
  // Serves as the search key and as the answer when nothing is found: the date asked for, with
  // Ident 0.
  TACDP modele{};
  modele.Date = date;
  article = modele;
  const TTableDomaine& t = TableControleDemiPension();
  if (t.Xi() == nullptr) return false;
  // The first record at or after the date, read as a copy.
  const std::vector<uint32_t> premier =
      t.NumerosDepuis(CLE_DATE, &modele, [n = 0](const uint8_t*) mutable { return n++ == 0; });
  if (premier.empty()) return false;
  article = CopieArticle<TACDP>(t, premier.front());
  // The meal kind is tested first because it indexes arrays of two. A record of a later day is
  // copied too, but the answer is then false.
  return EstGenreRepas(genre) && article.Date == date && (article.NbAPreparer[genre] != 0 || article.NbInscrits[genre] != 0);
}

uint8_t EstRepasVerrouille(uint8_t genre, TDateTime date) {
  if (!EstGenreRepas(genre)) return 0;
  TACDP a{};
  LireControleDemiPensionDuJour(genre, a, date);
  // The reader's answer is ignored, as it is also false for a locked meal whose counts are 0.
  // Ident tells a real record from the search record, which bears the same date.
  return a.Ident != 0 && a.Date == date ? a.Verrouille[genre] : 0;
}

void MettreAJourControleDemiPensionSelonAbsence(uint8_t genre, uint8_t ancien, uint8_t nouveau, TDateTime date) {
  TACDP a{};
  if (!LireControleDemiPensionDuJour(genre, a, date)) return;
  // Gives 1 when the bit was cleared, -1 when it was set, 0 otherwise: from 3 to 2, prevu is 1 and
  // effectif 0.
  const auto change = [&](uint8_t bit, int32_t& sens) {
    sens = (ancien & bit) != 0 && (nouveau & bit) == 0 ? 1 : (nouveau & bit) != 0 && (ancien & bit) == 0 ? -1 : 0;
  };
  int32_t prevu = 0, effectif = 0;
  change(1, prevu);
  change(2, effectif);
  // Adding uint32_t(-1) wraps round to a subtraction, 5 becoming 4; the test above 0 keeps a count
  // of 0 from becoming 4294967295.
  if (a.Verrouille[genre] == 0 && prevu != 0 && (prevu > 0 || a.NbAPreparer[genre] > 0))
    ModifierCompte<TOrdreModifierNombreRepasAPreparerDemiPension>(a, genre, a.NbAPreparer[genre] + uint32_t(prevu));
  // The lock does not hold back the meals served.
  if (effectif != 0 && (effectif > 0 || a.NbServis[genre] > 0))
    ModifierCompte<TOrdreModifierNombreIRepasServisDemiPension>(a, genre, a.NbServis[genre] + uint32_t(effectif));
}

}  // namespace korvale
