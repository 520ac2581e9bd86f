/*
 * Keeps course cancellations, converts them between their 20-byte file form and memory, and
 * answers whether a course is cancelled in a week. A positive cause is an absence's ident on file
 * but its record number in memory, so both converters go through the ".ABP" table. Walks start
 * from a chosen cause within one course's part of key 3 and filter by weeks. Changes run as
 * orders; those that modify or delete a single cancellation act on the current record, so the
 * caller must position the table first.
 */
#include "domain/structure/KorAnnulationCours.h"

#include <algorithm>
#include <climits>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresAnnulationCours.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorCours.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Arrays.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// Cause is declared a plain value, not a reference, because it can also hold a code; the
// converters below translate it when it names an absence.
#define CHAMPS_ANNULATION_COURS(X)                                                              \
  X(Ident, champ::Valeur) X(Cours, champ::Reference(".COU").Cascade()) X(Cause, champ::Valeur) \
  X(Domaine, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampAnnulationCours, TArticleAnnulationCours, CHAMPS_ANNULATION_COURS)
#undef CHAMPS_ANNULATION_COURS

namespace {
using TArticleANC = TArticleAnnulationCours;
namespace ChpANC = ChampAnnulationCours;
// Numbering starts at the position key, 2, so the second entry of CLES_ANNULATION_COURS is key 3.
constexpr int32_t CLE_COURS_CAUSE = 3;
// Must stay equal to the Code in the ".ABP" description.
constexpr int32_t CODE_TABLE_ABSENCES_PROFESSEUR = 145;

// The cause as a field map carries it raw; the converters then turn an absence's ident into its
// record number and back (a code stays as it stands).
inline constexpr TPlaceFichier PLACES_ANNULATION_COURS[] = {
    {ChpANC::Ident}, {ChpANC::Cours}, {ChpANC::Cause}, {ChpANC::Domaine}, Bourrage(1)};
// Ident, Cours and Cause take 4 bytes each, Domaine 7 and the padding 1, which makes 20 and puts
// Cause at byte 8. Position is not stored.
inline constexpr TDispositionFichier CARTE_ANNULATION_COURS = {.Taille = 20, .Places = PLACES_ANNULATION_COURS};

uint32_t ReferenceAbsence(int32_t ident) {
  const TTableDomaine* absences = DonnerTableDomaine(".ABP");
  if (absences == nullptr) return static_cast<uint32_t>(ident);  // kept as read until the table exists
  // While correspondences exist, the file's ident is translated before the lookup; one that has no
  // translation gives 0, which no longer names an absence.
  if (ExistentCorrespondances() && !TraduireIdentFichier(ident, CODE_TABLE_ABSENCES_PROFESSEUR)) return 0;
  return ident != 0 ? absences->DonnerReference(static_cast<uint32_t>(ident)) : 0;
}
uint32_t IdentAbsence(int32_t numero) {
  const TTableDomaine* absences = DonnerTableDomaine(".ABP");
  return absences == nullptr ? static_cast<uint32_t>(numero) : absences->DonnerIdent(static_cast<uint32_t>(numero));
}
bool LireAnnulationCours(const uint8_t* fichier, uint8_t* memoire) {
  TableAnnulationCours().VersMemoire(CARTE_ANNULATION_COURS, fichier, memoire, 1);
  auto& a = *reinterpret_cast<TArticleANC*>(memoire);
  // Only positive causes are converted: -2, -1 and 0 are codes and must come through unchanged.
  if (a.Cause > 0) a.Cause = static_cast<int32_t>(ReferenceAbsence(a.Cause));
  return true;
}
bool EcrireAnnulationCours(const uint8_t* memoire, uint8_t* fichier) {
  TableAnnulationCours().VersFichier(CARTE_ANNULATION_COURS, memoire, fichier, 1);
  const int32_t cause = ArticleDeOctets<TArticleANC>(memoire).Cause;
  // The map has already written the record number at byte 8; the absence's ident replaces it
  // there, and the memory record stays as it was.
  if (cause > 0) octets_le::EcrireU32(fichier + 8, IdentAbsence(cause));
  return true;
}
inline constexpr TDispositionFichier DISPOSITIONS_ANNULATION_COURS[] = {
    {.Taille = 20, .Lire = LireAnnulationCours, .Ecrire = EcrireAnnulationCours}};

// Cause is compared signed, so a course's codes sort before its absences: -2, -1, 0, then 12. The
// walks that start at -1 or 0 rely on this order.
inline constexpr TCleTable CLES_ANNULATION_COURS[] = {
    {false, {KORVALE_SEGMENT(TArticleANC, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticleANC, Cours, ComparerCardinaux), KORVALE_SEGMENT(TArticleANC, Cause, ComparerEntiers)}}};
// The literal is split after the second \xE9 because the next letter, f, is a hexadecimal digit
// and would be absorbed into the escape.
inline constexpr TVerificateurTable VERIFICATEURS_ANNULATION_COURS[] = {
    {.Texte = "V\xE9rification AnnulationCours : Perte r\xE9" "f\xE9rence Cours ",
     .Champ = ChpANC::Cours,
     .SupprimerArticle = true}};
std::string TracerAnnulationCours(const uint8_t* article) {
  return DonnerTexteTraceAnnulationCours(ArticleDeOctets<TArticleANC>(article));
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ANNULATION_COURS = {
    .Extension = ".ANC",
    .Code = 146,
    .Compteur = 141,
    .TailleMemoire = sizeof(TArticleANC),
    .Champs = ChampAnnulationCours::CHAMPS,
    .Dispositions = DISPOSITIONS_ANNULATION_COURS,
    .Cles = CLES_ANNULATION_COURS,
    .ClePosition = 2,
    .Depuis = {8, 0, 0, 1},
    .Forme = TFormeDeclaration::ClasseCommeSimple,
    .Classe = "TNetAnnulationCours",
    .Verificateurs = VERIFICATEURS_ANNULATION_COURS,
    .TexteTrace = TracerAnnulationCours};
static_assert(EstDescriptionValide(DESCRIPTION_ANNULATION_COURS));

namespace {
// A teachers' file brings no cancellation: its records are read past, without the reader's check.
void PasserAnnulationsFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion&) {
  // The 20 is the file record size declared above; both must change together, or the stream would
  // be left at the wrong place.
  PasserArticlesMonoFichier(flux, nombre, 20, false);
}

// The course's cancellations of key 3 from cause `depuis` whose domain meets `domaine` and that
// `garder` accepts, each current in turn.
bool ParcourirAnnulationsDepuis(uint32_t cours, int32_t depuis, const TypeDomaineHebdomadaire& domaine,
                                const std::function<bool(const TArticleANC&)>& garder,
                                const std::function<bool()>& traitement) {
  TTableDomaine& t = TableAnnulationCours();
  if (t.Xi() == nullptr || cours == 0) return false;
  // Only the starting cause is set here; the course is passed separately to NumerosParChamp.
  TArticleANC m{};
  m.Cause = depuis;
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_COURS_CAUSE, &TArticleANC::Cours, cours, m), [&] {
    const TArticleANC& a = AnnulationCoursCourante();
    // A record that fails a filter yields false and the walk goes on; only `traitement` returning
    // true stops it.
    return !IntersecterDomaines(a.Domaine, domaine).EstVide() && garder(a) && traitement();
  });
}
// Both callers check that the week is within 0 to 55 before building this domain, matching the 56
// bits of its 7 bytes.
TypeDomaineHebdomadaire SemaineSeule(int32_t semaine) {
  TypeDomaineHebdomadaire d;
  d.Ajouter(semaine);
  return d;
}
}  // namespace

// The absence table is not initialised from here because its own initialisation calls this one;
// the routines find it by extension and allow for its absence.
void InitialiserAnnulationCours() {
  InitialiserCours();
  InitialiserOrdresAnnulationCours();
  EnregistrerTableDomaine(DESCRIPTION_ANNULATION_COURS)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                   PasserAnnulationsFichierProfesseur);
  TCrochetsCours& k = CrochetsCours();
  // With `absence` set, only cancellations caused by a teacher absence count; otherwise those from
  // cause -1 upward do, so a cause of -2 does not make the week cancelled.
  k.EstAnnuleSemaine.Installer("KorAnnulationCours", [](uint32_t cours, int32_t semaine, bool absence) {
    if (absence) return EstCoursAnnulePourAbsenceProfesseur(cours, semaine);
    return semaine >= 0 && semaine <= 55 &&
           ParcourirAnnulationsDeCours(cours, [] { return true; }, SemaineSeule(semaine));
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_ANNULATION_COURS, TableAnnulationCours,
                      DESCRIPTION_ANNULATION_COURS, ChampAnnulationCours)

bool RechercherAnnulationCoursDeCoursEtCause(uint32_t cours, int32_t cause) {
  TArticleANC m{};
  m.Cours = cours;
  m.Cause = cause;
  return TableAnnulationCours().Rechercher(CLE_COURS_CAUSE, reinterpret_cast<const uint8_t*>(&m));
}

std::string DonnerTexteTraceAnnulationCours(const TArticleANC& a) {
  return "Ident = " + std::to_string(a.Ident) + ";Cours = " + std::to_string(a.Cours) +
         ";CauseAnnulation = " + std::to_string(a.Cause) +
         ";Domaine = " + TMethodesDomaine::DonnerTexteEnsemble(a.Domaine, 52) + ";";
}

bool ParcourirAnnulationsDeCours(uint32_t cours, const std::function<bool()>& traitement,
                                 const TypeDomaineHebdomadaire& domaine) {
  // Starting at -1 leaves out cause -2, which SupprimerAnnulationsDuCours does include.
  return ParcourirAnnulationsDepuis(cours, -1, domaine, [](const TArticleANC&) { return true; }, traitement);
}
bool ParcourirAbsencesAnnulantCours(uint32_t cours, const std::function<bool()>& traitement,
                                    const TypeDomaineHebdomadaire& domaine) {
  TTableDomaine* absences = DonnerTableDomaine(".ABP");
  if (absences == nullptr || absences->Xi() == nullptr) return false;
  // The reads below move the absence table, so its position is held for the length of the walk.
  TTableDomaine::TPosition position(*absences);
  // Starting at 0 still admits the code 0, hence the filter on positive causes. The absence is
  // read by record number so that it is current along with its cancellation when `traitement`
  // runs; if that read fails, the cancellation is passed over.
  return ParcourirAnnulationsDepuis(
      cours, 0, domaine, [](const TArticleANC& a) { return a.Cause > 0; },
      [&] { return LireArticleXi(absences->Xi(), uint32_t(AnnulationCoursCourante().Cause)) && traitement(); });
}
bool EstCoursAnnulePourAbsenceProfesseur(uint32_t cours, int32_t semaine) {
  return semaine >= 0 && semaine <= 55 && ParcourirAbsencesAnnulantCours(cours, [] { return true; }, SemaineSeule(semaine));
}

// ---------------------------------------------------------------- through the orders

bool CreerAnnulationCours(uint32_t cours, int32_t cause, const TypeDomaineHebdomadaire& domaine) {
  // The array belongs to this routine and is freed only once the order has run.
  auto* domaines = Creer<TArrayOfDomaine>(0, 4);
  domaines->Ajouter(domaine);
  uint32_t ident = 0;
  // The new ident is taken from the order itself, then used to make the created record current; on
  // failure no search is made.
  const bool ok = ExecuterOrdreKorValeEtLire<TOrdreCreerAnnulationCours>(
      [&ident](TOrdreCreerAnnulationCours& o) { ident = o.IdentAnnulationCours(); }, cours, cause, domaines);
  domaines->Free();
  if (ok) RechercherAnnulationCours(ident);
  return ok;
}

bool ModifierDomaineAnnulationCours(const TypeDomaineHebdomadaire& domaine) {
  auto* domaines = Creer<TArrayOfDomaine>(0, 4);
  domaines->Ajouter(domaine);
  // The target is whichever cancellation is current at the call.
  const bool ok = ExecuterOrdreKorVale<TOrdreModifierDomaineAnnulationCours>(TableAnnulationCours().NumeroCourant(), domaines);
  domaines->Free();
  return ok;
}

bool SupprimerAnnulationCours() {
  return ExecuterOrdreKorVale<TOrdreSupprimerAnnulationCours>(TableAnnulationCours().NumeroCourant());
}

// One order takes the whole list, given by record numbers, so the current record plays no part in
// the choice.
bool SupprimerAnnulationsCours(const std::vector<uint32_t>& annulations) {
  TListeNumerosLocale liste;
  for (uint32_t a : annulations) AjouterEnFinDeListeNumeros(a, liste.liste);
  return ExecuterOrdreTableauKorVale<TOrdreSupprimerTableauAnnulationCours>(TableAnnulationCours(), liste.liste);
}

bool SupprimerAnnulationsDuCours(uint32_t cours) {
  TTableDomaine& t = TableAnnulationCours();
  // Nothing to delete counts as success, here and for an empty list below.
  if (t.Xi() == nullptr || cours == 0) return true;
  TArticleANC m{};
  // The lowest possible cause as starting point brings in every code, -2 included.
  m.Cause = INT32_MIN;
  std::vector<uint32_t> annulations = NumerosParChamp(t, CLE_COURS_CAUSE, &TArticleANC::Cours, cours, m);
  return annulations.empty() || SupprimerAnnulationsCours(annulations);
}

void RetirerSemainesAnnulationsCours(int32_t limite, const TypeDomaineHebdomadaire& domaine) {
  TTableDomaine& t = TableAnnulationCours();
  if (t.Xi() == nullptr) return;
  t.Parcourir([&] {
    // Taken by copy, since the orders below change or delete the current record while its fields
    // are still needed.
    const TArticleANC a = AnnulationCoursCourante();
    TypeDomaineHebdomadaire semaines;
    DonnerSemainesCoursHorsLimite(a.Cours, limite, domaine, semaines);
    // Only weeks the record really cancels are removed. With weeks 3, 4 and 10 cancelled and 10
    // and 11 past the limit, 10 goes and 3 and 4 remain; had it held only 10, it would be deleted.
    semaines = IntersecterDomaines(semaines, a.Domaine);
    if (semaines.EstVide()) return false;
    const TypeDomaineHebdomadaire reste = SoustraireDomaines(a.Domaine, semaines);
    if (reste.EstVide())
      SupprimerAnnulationCours();
    else
      ModifierDomaineAnnulationCours(reste);
    // False keeps the walk going through the remaining cancellations.
    return false;
  });
}

}  // namespace korvale
