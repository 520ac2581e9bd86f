/*
 * Links a student to a coefficient set for a period, and answers which set a student has. Requests
 * and the student services come in through creation or `AffecterJeu`, which searches by student
 * and period and then creates, rewrites or deletes the relation. Reads go through `JeuDeEleve`.
 * The functions share the table's current record: a search that succeeds moves it, so callers that
 * must not disturb it hold a `TPosition`. Initialisation registers the table and then plugs these
 * functions into the student services.
 */
#include "domain/grades/KorRelationEleveJeuCoefficient.h"

#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "netbase/files/FusionFichier.h"

namespace korvale {

#define CHAMPS_RELATION_ELEVE_JEU(X)                                                               \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(Jeu, champ::Reference(".JEU").Effacer()) \
  X(Periode, champ::Reference(".PER").Cascade())
KORVALE_CHAMPS_TABLE(ChampRelationEleveJeuCoefficient, TArticleRelationEleveJeuCoefficient, CHAMPS_RELATION_ELEVE_JEU)
#undef CHAMPS_RELATION_ELEVE_JEU

namespace {
using ARej = TArticleRelationEleveJeuCoefficient;

// Key numbers are the rank in `CLES_REJ` plus 2: the first entry is key 2, the third is key 4
// (`ClePosition`), the fourth is key 5. Reordering the array means changing these constants and
// `ClePosition` with it.
enum : int32_t { CLE_REJ_ELEVE = 2, CLE_REJ_PERIODE = 3, CLE_REJ_JEU = 5 };
constexpr TDispositionFichier DISPOSITIONS_REJ[] = {{{}, 16}};
// Key 2 alone carries the true flag; `AffecterJeu` counts on one relation per student and period
// and rewrites the one it finds. Keys 2, 3 and 5 each lead with a different field, which lets the
// relations be listed by student, by period or by set.
constexpr TCleTable CLES_REJ[] = {
    {true, {KORVALE_SEGMENT(ARej, Eleve, ComparerCardinaux), KORVALE_SEGMENT(ARej, Periode, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARej, Periode, ComparerCardinaux), KORVALE_SEGMENT(ARej, Eleve, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARej, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(ARej, Jeu, ComparerCardinaux), KORVALE_SEGMENT(ARej, Eleve, ComparerCardinaux)}}};
// 0x0100: the student's, the set's and the period's idents, each naming a record.
constexpr TChampRequete LU_CREATION_REJ[] = {lu::Reference(".ELE"), lu::Reference(".JEU"), lu::Reference(".PER")};
// 0x0201: the set in the parameter (0 or unknown: taken away), the period's ident, then the
// students' ident buffer (read against the students); nothing when the period names none.
constexpr TChampRequete LU_AFFECTATION_REJ[] = {lu::Reference(".PER")};
constexpr TRequeteTable REQUETES_REJ[] = {
    {0x0100, LU_CREATION_REJ,
     [](TContexteRequete& r) {
       return r.Reference(0) != 0 && r.Reference(1) != 0 && r.Reference(2) != 0 &&
              CreerRelationEleveJeuCoefficient(r.Reference(0), r.Reference(1), r.Reference(2));
     }},
    {0x0201, LU_AFFECTATION_REJ,
     [](TContexteRequete& r) {
       const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
       TListeNumerosLocale liste;
       if (eleves == nullptr || !r.LireListe(*eleves, liste.liste)) return false;
       // The list is read before the period is tested, so an unreadable list answers false even
       // with no period, while a readable list with no period answers true and changes nothing.
       // Reference 0 is the period here, but the student in 0x0100.
       if (r.Reference(0) != 0)
         AffecterJeuCoefficientEleves(liste.liste, TContexteRequete::ReferenceDe(".JEU", r.Parametre()), r.Reference(0));
       return true;
     }},
    {0x0301, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_ELEVE_JEU_COEFFICIENT = {
    .Extension = ".REJ", .Code = 39, .Compteur = 36, .Famille = 0x30, .TailleMemoire = sizeof(ARej),
    .Champs = ChampRelationEleveJeuCoefficient::CHAMPS, .Dispositions = DISPOSITIONS_REJ, .Cles = CLES_REJ,
    .ClePosition = 4,  // key 5 comes after it
    .Requetes = REQUETES_REJ};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_ELEVE_JEU_COEFFICIENT));

namespace {

// The relations whose field `champ` (the leading field of key `cle`) is `valeur` (0: none).
std::vector<uint32_t> RelationsJeuPar(int32_t cle, uint32_t ARej::*champ, uint32_t valeur) {
  TTableDomaine& t = TableRelationEleveJeuCoefficient();
  // Value 0 gives an empty list, so a walk started with no current student, period or set does
  // nothing.
  if (valeur == 0 || t.Xi() == nullptr) return {};
  return NumerosParChamp(t, cle, champ, valeur);
}

// The relation of `eleve` for `periode` as it stands (key 2), made current.
bool RechercherRelationJeu(uint32_t eleve, uint32_t periode) {
  // Only the two fields of key 2 need filling in the model. The period is not mapped here; callers
  // that want periods 1 to 6 treated as one do it first.
  ARej modele{};
  modele.Eleve = eleve;
  modele.Periode = periode;
  return eleve != 0 && TableRelationEleveJeuCoefficient().Rechercher(CLE_REJ_ELEVE, OctetsArticle(modele));
}

// The set of `eleve` for `periode` (1 to 6: period 1's relation), 0 when none; the relation current.
uint32_t JeuDeEleve(uint32_t eleve, uint32_t periode) {
  // Period 4 is looked up as 1, while period 9 is looked up as 9, with no fallback to period 1's
  // relation.
  if (periode >= 1 && periode <= 6) periode = 1;
  return RechercherRelationJeu(eleve, periode) ? RelationEleveJeuCoefficientCourante().Jeu : 0;
}

// `eleve` given set `jeu` (0: taken away) for `periode`, the position kept.
bool AffecterJeu(uint32_t eleve, uint32_t jeu, uint32_t periode) {
  TTableDomaine& t = TableRelationEleveJeuCoefficient();
  if (t.Xi() == nullptr || eleve == 0) return false;
  NormaliserNumeroPeriode(periode);
  // Taken before the search, which would otherwise leave the caller on another relation.
  TTableDomaine::TPosition position(t);
  // Without a relation, a set creates one and set 0 answers false, as there is nothing to take
  // away. With one, set 0 deletes it and another set replaces the old one.
  if (!RechercherRelationJeu(eleve, periode)) return jeu != 0 && CreerRelationEleveJeuCoefficient(eleve, jeu, periode);
  if (jeu == 0) return SupprimerRelationEleveJeuCoefficient(), true;
  // Working on a copy of the whole record keeps its ident, student and period; only the set
  // changes.
  ARej a = RelationEleveJeuCoefficientCourante();
  a.Jeu = jeu;
  return ModifierRelationEleveJeuCoefficient(a);
}

// A teachers' file: the base keeps its relation of the same ident or student and period; one
// it lacks is created.
void LireRelationsJeuFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableRelationEleveJeuCoefficient();
  t.LireCorrespondancesMonoFichier(flux, nombre, version, CLE_REJ_ELEVE, [&t](const uint8_t* lu) {
    const ARej a = ArticleDeOctets<ARej>(lu);
    // The ident of the relation just created goes back to the reader, or 0 when creation is
    // refused, for instance because the student does not exist in this base.
    return CreerRelationEleveJeuCoefficient(a.Eleve, a.Jeu, a.Periode) ? t.IdentCourant() : 0u;
  });
}

void InstallerServicesEleveJeuCoefficient() {
  const char* unite = "KorRelationEleveJeuCoefficient";
  TServicesEleve& s = ServicesEleve();
  s.ModifierJeuCoefficients.Installer(unite, [](uint32_t eleve, uint32_t jeu) { return AffecterJeu(eleve, jeu, 1); });
  s.JeuCoefficientsUtilise.Installer(unite, [](uint32_t jeu) { return !RelationsJeuPar(CLE_REJ_JEU, &ARej::Jeu, jeu).empty(); });
  s.JeuCoefficientEleve.Installer(unite, [](uint32_t eleve, uint32_t periode) {
    TTableDomaine& t = TableRelationEleveJeuCoefficient();
    if (t.Xi() == nullptr) return 0u;
    // `JeuDeEleve` makes the relation it finds current; the guard hides that from the student code
    // calling this service.
    TTableDomaine::TPosition position(t);
    return JeuDeEleve(eleve, periode);
  });
  s.DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    // Relations stay when the call is flagged `historique`.
    if (!historique) SupprimerRelationsJeuCoefficientDeEleve(eleve);
  });
}

}  // namespace

void InitialiserRelationEleveJeuCoefficient() {
  // The teachers' file reader is chosen by the mode at the time of reading, whatever the file's
  // version.
  EnregistrerTableDomaine(DESCRIPTION_RELATION_ELEVE_JEU_COEFFICIENT)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                   LireRelationsJeuFichierProfesseur);
  InstallerServicesEleveJeuCoefficient();
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_ELEVE_JEU_COEFFICIENT, TableRelationEleveJeuCoefficient,
                      DESCRIPTION_RELATION_ELEVE_JEU_COEFFICIENT, ChampRelationEleveJeuCoefficient)

void InitialiserArticleRelationEleveJeuCoefficient(ARej& article) { article = ARej{}; }

bool CreerRelationEleveJeuCoefficient(uint32_t eleve, uint32_t jeu, uint32_t periode) {
  TTableDomaine& t = TableRelationEleveJeuCoefficient();
  // Period 1 is accepted without a lookup in ".PER"; period 9, for example, must exist there.
  // Student and set must both exist.
  if (eleve == 0 || jeu == 0 || periode == 0 || !ExisteDansTableDomaine(".ELE", eleve) ||
      !ExisteDansTableDomaine(".JEU", jeu) || (periode != 1 && !ExisteDansTableDomaine(".PER", periode))) {
    t.RefuserCreation();
    return false;
  }
  ARej a{};
  a.Eleve = eleve;
  a.Jeu = jeu;
  a.Periode = periode;
  return t.Creer(OctetsArticle(a));
}

bool AffecterJeuCoefficientEleve(uint32_t jeu, uint32_t periode) {
  return AffecterJeu(DonnerNumeroCourantTableDomaine(".ELE"), jeu, periode);
}
bool AffecterJeuCoefficientEleveDeNumero(uint32_t eleve, uint32_t jeu) {
  // An unknown student becomes 0, which `AffecterJeu` refuses. The student comes first here,
  // whereas the neighbouring functions start with the set; all are plain integers, so a swap would
  // compile.
  return AffecterJeu(TContexteRequete::ReferenceDe(".ELE", eleve), jeu, 1);
}
void AffecterJeuCoefficientEleves(TListeNumeros& liste, uint32_t jeu, uint32_t periode) {
  TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  // An unknown set stops everything before the first student is touched; set 0 passes, since it
  // means taking the set away.
  if (eleves == nullptr || (jeu != 0 && !ExisteDansTableDomaine(".JEU", jeu))) return;
  // The callback reads the student from the table's current number, so it depends on the list walk
  // positioning each student before calling it.
  eleves->TraiterListeSousCode(liste, TableRelationEleveJeuCoefficient().CodeRequete(0x0201),
                               [&] { return AffecterJeu(eleves->NumeroCourant(), jeu, periode); });
}
bool PositionnerRelationJeuCoefficientEleve(uint32_t periode) {
  return RechercherRelationJeu(DonnerNumeroCourantTableDomaine(".ELE"), periode);
}
// Unlike the installed service, this leaves the relation it finds current.
uint32_t DonnerJeuCoefficientEleve(uint32_t periode) { return JeuDeEleve(DonnerNumeroCourantTableDomaine(".ELE"), periode); }

bool ParcourirRelationsJeuCoefficientDeEleve(const std::function<bool()>& traitement) {
  return TableRelationEleveJeuCoefficient().ParcourirNumeros(
      RelationsJeuPar(CLE_REJ_ELEVE, &ARej::Eleve, DonnerNumeroCourantTableDomaine(".ELE")), traitement);
}
bool ParcourirRelationsJeuCoefficientDePeriode(const std::function<bool()>& traitement) {
  // The match is exact: with period 3 current, the relation stored under period 1 is not visited,
  // although `JeuDeEleve` uses it for period 3.
  return TableRelationEleveJeuCoefficient().ParcourirNumeros(
      RelationsJeuPar(CLE_REJ_PERIODE, &ARej::Periode, DonnerNumeroCourantTableDomaine(".PER")), traitement);
}
bool ParcourirRelationsJeuCoefficientDeJeu(const std::function<bool()>& traitement) {
  return TableRelationEleveJeuCoefficient().ParcourirNumeros(
      RelationsJeuPar(CLE_REJ_JEU, &ARej::Jeu, DonnerNumeroCourantTableDomaine(".JEU")), traitement);
}
void SupprimerRelationsJeuCoefficientDeEleve(uint32_t eleve) {
  // The record numbers are collected before the first deletion, so removing relations does not
  // disturb the key being read.
  TableRelationEleveJeuCoefficient().ParcourirNumeros(RelationsJeuPar(CLE_REJ_ELEVE, &ARej::Eleve, eleve),
                                                      SupprimerRelationEleveJeuCoefficient);
}
void SupprimerRelationsJeuCoefficientDePeriode(uint32_t periode) {
  TableRelationEleveJeuCoefficient().ParcourirNumeros(RelationsJeuPar(CLE_REJ_PERIODE, &ARej::Periode, periode),
                                                      SupprimerRelationEleveJeuCoefficient);
}
void SupprimerRelationsJeuCoefficientDeJeu(uint32_t jeu) {
  TableRelationEleveJeuCoefficient().ParcourirNumeros(RelationsJeuPar(CLE_REJ_JEU, &ARej::Jeu, jeu),
                                                      SupprimerRelationEleveJeuCoefficient);
}

}  // namespace korvale
