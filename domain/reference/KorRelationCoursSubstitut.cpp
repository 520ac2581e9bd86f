/*
 * Stores which course replaces which, and for which weeks, and lets the rest of the program
 * search, walk and change these pairs. Initialisation registers the table and installs two hooks
 * in the course unit, so that courses can ask about their replacement through them. Reads go
 * straight to the table by key 2 (normal course first) or key 3 (substitute first), and both
 * directed walks share one filter on weeks. Creations, changes and deletions are sent as orders,
 * several of which act on the table's current relation, so the caller must position it first.
 */
#include "domain/reference/KorRelationCoursSubstitut.h"

#include <algorithm>

#include "domain/orders/KorOrdresRelationCoursSubstitut.h"
#include "domain/structure/KorCours.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Arrays.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_RELATION_COURS_SUBSTITUT(X)                                                                    \
  X(Ident, champ::Valeur) X(CoursNormal, champ::Reference(".COU").Cascade()) X(CoursSubstitut, champ::Reference(".COU").Cascade()) \
  X(Domaine, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationCoursSubstitut, TArticleRelationCoursSubstitut, CHAMPS_RELATION_COURS_SUBSTITUT)
#undef CHAMPS_RELATION_COURS_SUBSTITUT

namespace {
using TArticleRCR = TArticleRelationCoursSubstitut;
namespace ChpRCR = ChampRelationCoursSubstitut;
// Key numbers used in searches: the entries of CLES_RELATION_COURS_SUBSTITUT count from 2, so
// reordering that array means changing these constants too.
constexpr int32_t CLE_NORMAL_SUBSTITUT = 2, CLE_SUBSTITUT_NORMAL = 3;

// On file a record takes 4 + 4 + 4 bytes of numbers, 7 of domain and 1 of padding, hence 20.
// Position exists in memory only, which accounts for the 24 bytes there.
inline constexpr TPlaceFichier PLACES_RELATION_COURS_SUBSTITUT[] = {
    {ChpRCR::Ident}, {ChpRCR::CoursNormal}, {ChpRCR::CoursSubstitut}, {ChpRCR::Domaine}, Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_COURS_SUBSTITUT[] = {
    {.Taille = 20, .Places = PLACES_RELATION_COURS_SUBSTITUT}};
// The first key holds the rule of one relation per pair. The second reverses the same two fields
// to find relations from the substitute, so it need not enforce that rule again.
inline constexpr TCleTable CLES_RELATION_COURS_SUBSTITUT[] = {
    {true, {KORVALE_SEGMENT(TArticleRCR, CoursNormal, ComparerCardinaux),
            KORVALE_SEGMENT(TArticleRCR, CoursSubstitut, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleRCR, CoursSubstitut, ComparerCardinaux),
             KORVALE_SEGMENT(TArticleRCR, CoursNormal, ComparerCardinaux)}}};
// The literals are cut after \xE9 because a hexadecimal escape takes every hex digit that follows:
// joined, \xE9f would be read as a single character value.
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_COURS_SUBSTITUT[] = {
    {.Texte = "V\xE9rification RelationCoursSubstitut : Perte r\xE9" "f\xE9rence CoursNormal ",
     .Champ = ChpRCR::CoursNormal,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification RelationCoursSubstitut : Perte r\xE9" "f\xE9rence CoursSubstitut ",
     .Champ = ChpRCR::CoursSubstitut,
     .SupprimerArticle = true}};
std::string TracerRelationCoursSubstitut(const uint8_t* article) {
  return DonnerDescriptionRelationCoursSubstitut(ArticleDeOctets<TArticleRCR>(article));
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_COURS_SUBSTITUT = {
    .Extension = ".RCR",
    .Code = 70,
    .Compteur = 71,
    .TailleMemoire = sizeof(TArticleRCR),
    .Champs = ChampRelationCoursSubstitut::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_COURS_SUBSTITUT,
    .Cles = CLES_RELATION_COURS_SUBSTITUT,
    .Depuis = {8, 0, 0, 1},
    .Forme = TFormeDeclaration::ClasseCommeSimple,
    .Classe = "TNetRelationCoursSubstitut",
    .Verificateurs = VERIFICATEURS_RELATION_COURS_SUBSTITUT,
    .TexteTrace = TracerRelationCoursSubstitut};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_COURS_SUBSTITUT));

namespace {
// A teachers' file brings no substitution: its records are read past, without the reader's check.
void PasserRelationsSubstitutFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion&) {
  // The 20 must stay equal to the file size in DISPOSITIONS_RELATION_COURS_SUBSTITUT, or the
  // stream would no longer stand at the end of these records.
  PasserArticlesMonoFichier(flux, nombre, 20, false);
}
// The relations of key `cle` whose `champ` is `cours` and whose domain meets `domaine`, each
// current in turn with the course table on its substitute course.
bool ParcourirRelationsDeCours(int32_t cle, uint32_t TArticleRCR::*champ, uint32_t cours,
                               const std::function<bool()>& traitement, const TypeDomaineHebdomadaire& domaine) {
  // Returns false when either table is not there or the course is 0. Otherwise a true from
  // `traitement` ends the walk and becomes its result, while false goes on to the next relation.
  TTableDomaine& t = TableRelationCoursSubstitut();
  TTableDomaine& c = TableCours();
  if (t.Xi() == nullptr || c.Xi() == nullptr || cours == 0) return false;
  TTableDomaine::TPosition positionCours(c);
  // The numbers are listed before the first step, so a step may change or delete its relation
  // without disturbing the search by key.
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, cours), [&] {
    const TArticleRCR& r = RelationCoursSubstitutCourante();
    if (IntersecterDomaines(r.Domaine, domaine).EstVide()) return false;
    LireArticleXi(c.Xi(), r.CoursSubstitut);
    return traitement();
  });
}
// Wraps one domain in the array form the orders take. The caller owns `tableau` and must free it
// once the order has run.
TypeDomaineHebdomadaire DomaineUnique(const TypeDomaineHebdomadaire& domaine, TArrayOfDomaine*& tableau) {
  tableau = Creer<TArrayOfDomaine>(0, 4);
  tableau->Ajouter(domaine);
  return domaine;
}
}  // namespace

void InitialiserRelationCoursSubstitut() {
  InitialiserCours();
  InitialiserOrdresRelationCoursSubstitut();
  // The detour applies in teacher-file mode only; other single files are read through the table's
  // usual layout.
  EnregistrerTableDomaine(DESCRIPTION_RELATION_COURS_SUBSTITUT)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                   PasserRelationsSubstitutFichierProfesseur);
  TCrochetsCours& k = CrochetsCours();
  k.EstRemplaceSemaine.Installer("KorRelationCoursSubstitut", [](uint32_t cours, int32_t semaine) {
    // A domain has 7 bytes, so 56 weeks numbered 0 to 55; other values are turned away before
    // Ajouter. For week 12, a relation holding weeks 10 to 14 meets {12}, and the first such
    // relation answers true.
    if (semaine < 0 || semaine > 55) return false;
    TypeDomaineHebdomadaire d;
    d.Ajouter(semaine);
    return ParcourirRelationsCoursSubstitutDeCoursNormal(cours, [] { return true; }, d);
  });
  k.CoursRemplace.Installer("KorRelationCoursSubstitut", DonnerCoursNormalDeCoursSubstitut);
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_COURS_SUBSTITUT, TableRelationCoursSubstitut,
                      DESCRIPTION_RELATION_COURS_SUBSTITUT, ChampRelationCoursSubstitut)

bool RechercherRelationCoursSubstitutExacte(uint32_t normal, uint32_t substitut) {
  // Only the two fields of key 2 are compared, so the rest of the model record can stay zero.
  TArticleRCR m{};
  m.CoursNormal = normal;
  m.CoursSubstitut = substitut;
  return TableRelationCoursSubstitut().Rechercher(CLE_NORMAL_SUBSTITUT, reinterpret_cast<const uint8_t*>(&m));
}

uint32_t DonnerCoursNormalDeCoursSubstitut(uint32_t substitut) {
  TTableDomaine& t = TableRelationCoursSubstitut();
  if (substitut == 0) return 0;
  // If the substitute stands in for several courses, the first relation listed under key 3 decides
  // the answer.
  const std::vector<uint32_t> relations = NumerosParChamp(t, CLE_SUBSTITUT_NORMAL, &TArticleRCR::CoursSubstitut, substitut);
  return relations.empty() ? 0 : CopieArticle<TArticleRCR>(t, relations.front()).CoursNormal;
}

std::string DonnerDescriptionRelationCoursSubstitut(const TArticleRCR& r) {
  return "Ident = " + std::to_string(r.Ident) + ";CoursNormal = " + std::to_string(r.CoursNormal) +
         ";CoursSubstitut = " + std::to_string(r.CoursSubstitut) +
         ";Domaine = " + TMethodesDomaine::DonnerTexteEnsemble(r.Domaine, 52) + ";";
}

bool ParcourirRelationsCoursSubstitutDeCoursNormal(uint32_t cours, const std::function<bool()>& traitement,
                                                    const TypeDomaineHebdomadaire& domaine) {
  return ParcourirRelationsDeCours(CLE_NORMAL_SUBSTITUT, &TArticleRCR::CoursNormal, cours, traitement, domaine);
}
bool ParcourirRelationsCoursSubstitutDeCoursSubstitut(uint32_t cours, const std::function<bool()>& traitement,
                                                       const TypeDomaineHebdomadaire& domaine) {
  return ParcourirRelationsDeCours(CLE_SUBSTITUT_NORMAL, &TArticleRCR::CoursSubstitut, cours, traitement, domaine);
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationCoursSubstitut(uint32_t normal, uint32_t substitut, const TypeDomaineHebdomadaire& domaine) {
  TArrayOfDomaine* domaines = nullptr;
  DomaineUnique(domaine, domaines);
  uint32_t ident = 0;
  // The new ident is known only once the order has run, so it is picked up from the order itself
  // and then used to make the created relation current for the caller.
  const bool ok = ExecuterOrdreKorValeEtLire<TOrdreCreerRelationCoursSubstitut>(
      [&ident](TOrdreCreerRelationCoursSubstitut& o) { ident = o.IdentRelation(); }, normal, substitut, domaines);
  domaines->Free();
  if (ok) RechercherRelationCoursSubstitut(ident);
  return ok;
}

bool ModifierDomaineRelationCoursSubstitut(const TypeDomaineHebdomadaire& domaine) {
  TArrayOfDomaine* domaines = nullptr;
  DomaineUnique(domaine, domaines);
  const bool ok = ExecuterOrdreKorVale<TOrdreModifierDomaineRelationCoursSubstitut>(
      TableRelationCoursSubstitut().NumeroCourant(), domaines);
  domaines->Free();
  return ok;
}

bool SupprimerRelationCoursSubstitutCourante() {
  return ExecuterOrdreKorVale<TOrdreSupprimerRelationCoursSubstitut>(TableRelationCoursSubstitut().NumeroCourant());
}

// All the numbers travel in one order rather than one order per relation.
bool SupprimerRelationsCoursSubstitut(const std::vector<uint32_t>& relations) {
  TListeNumerosLocale liste;
  for (uint32_t r : relations) AjouterEnFinDeListeNumeros(r, liste.liste);
  return ExecuterOrdreTableauKorVale<TOrdreSupprimerTableauRelationCoursSubstitut>(TableRelationCoursSubstitut(),
                                                                                   liste.liste);
}

bool SupprimerRelationsCoursSubstitutDuCours(uint32_t cours) {
  TypeDomaineHebdomadaire annee;
  // The walks filter on weeks, so this domain of weeks 1 to 52 lets through each relation that
  // holds at least one of them.
  for (int32_t s = 1; s <= 52; ++s) annee.Ajouter(s);
  std::vector<uint32_t> relations;
  // Records the number and answers false, so that the walk continues; the deletion waits until
  // both walks are over.
  const auto noter = [&relations] { return relations.push_back(TableRelationCoursSubstitut().NumeroCourant()), false; };
  ParcourirRelationsCoursSubstitutDeCoursNormal(cours, noter, annee);
  ParcourirRelationsCoursSubstitutDeCoursSubstitut(cours, noter, annee);
  // A relation with `cours` on both sides is found by both walks; sorting and removing duplicates
  // keeps its number from being sent twice.
  std::sort(relations.begin(), relations.end());
  relations.erase(std::unique(relations.begin(), relations.end()), relations.end());
  // Nothing to delete counts as success and sends no order.
  return relations.empty() || SupprimerRelationsCoursSubstitut(relations);
}

void RetirerSemainesRelationsCoursSubstitut(int32_t limite, const TypeDomaineHebdomadaire& domaine) {
  ParcourirRelationsCoursSubstitut([&] {
    // A copy, because the course lookups and the orders below may change what the current record
    // holds.
    const TArticleRCR r = RelationCoursSubstitutCourante();
    TypeDomaineHebdomadaire semaines;
    // The substitute course is asked only when the normal one gives no weeks; the two sets are not
    // added together.
    if (!DonnerSemainesCoursHorsLimite(r.CoursNormal, limite, domaine, semaines) &&
        !DonnerSemainesCoursHorsLimite(r.CoursSubstitut, limite, domaine, semaines))
      return false;
    if (IntersecterDomaines(semaines, r.Domaine).EstVide()) return false;
    // With relation weeks 10 to 14 and course weeks 13 to 20 to remove, 10 to 12 remain and the
    // domain is changed. If 10 to 20 were to be removed, nothing would remain and the relation
    // would be deleted.
    const TypeDomaineHebdomadaire reste = SoustraireDomaines(r.Domaine, semaines);
    if (reste.EstVide())
      SupprimerRelationCoursSubstitutCourante();
    else
      ModifierDomaineRelationCoursSubstitut(reste);
    return false;
  });
}

}  // namespace korvale
