/*
 * Keeps the pairs of period and level that tell whether a period is a mock exam of a level,
 * restores the default pairs, and answers how a class or a group stands towards a period. Classes
 * and groups arrive as positions in key 2, become record numbers, then levels, and the level is
 * what gets related or looked up. Search and deletion share the table's current record: a search
 * leaves the relation it found current, and the deletion acts on that one. The state functions go
 * through EstLie, which puts the position back.
 */
#include "domain/grades/KorRelationNiveauPeriode.h"

#include <algorithm>

#include "domain/grades/KorCoefficient.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorClasseParcours.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"

namespace korvale {

#define CHAMPS_RELATION_NIVEAU_PERIODE(X) \
  X(Ident, champ::Valeur) X(Niveau, champ::Reference(".NIV").Cascade()) X(Periode, champ::Reference(".PER").Cascade())
KORVALE_CHAMPS_TABLE(ChampRelationNiveauPeriode, TArticleRelationNiveauPeriode, CHAMPS_RELATION_NIVEAU_PERIODE)
#undef CHAMPS_RELATION_NIVEAU_PERIODE

namespace {
using ARnp = TArticleRelationNiveauPeriode;
// The numbers follow the order of CLES_RNP, whose first entry is key 2; moving an entry there
// means changing these and ClePosition.
constexpr int32_t CLE_PERIODE_NIVEAU = 3, CLE_NIVEAU_PERIODE = 4;
// Position is not among the declared fields, so a stored record holds three cardinals, 3 x 4 = 12
// bytes, against 16 in memory.
constexpr uint16_t TAILLE_FICHIER_RNP = 12;

constexpr TDispositionFichier DISPOSITIONS_RNP[] = {{{}, TAILLE_FICHIER_RNP, {}}};
constexpr TCleTable CLES_RNP[] = {
    {false, {KORVALE_SEGMENT(ARnp, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(ARnp, Periode, ComparerCardinaux), KORVALE_SEGMENT(ARnp, Niveau, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(ARnp, Niveau, ComparerCardinaux), KORVALE_SEGMENT(ARnp, Periode, ComparerCardinaux)}}};
// 0x0100: the level's ident, then the period's (unknown: none, and nothing created).
constexpr TChampRequete LU_CREATION_RNP[] = {lu::Reference(".NIV"), lu::Reference(".PER")};
// The request carries the level first, the creator takes the period first: hence Reference(1)
// before Reference(0).
constexpr TRequeteTable REQUETES_RNP[] = {
    {0x0100, LU_CREATION_RNP, [](TContexteRequete& r) { return CreerRelationNiveauPeriode(r.Reference(1), r.Reference(0)); }}};

// Serves both as the record to create and as the search key; Position and Ident stay 0, and keys 3
// and 4 do not compare them.
ARnp Modele(uint32_t periode, uint32_t niveau) {
  ARnp a{};
  a.Periode = periode, a.Niveau = niveau;
  return a;
}

// The two defaults: the level's code and the translation key of the period's label.
struct TRelationParDefaut {
  const char* Niveau;
  const char* Periode;
};
constexpr TRelationParDefaut RELATIONS_PAR_DEFAUT[] = {{"3EME", "KorPeriodeBrevetBlanc"},
                                                       {"TERMINALE", "KorPeriodeBacBlanc"}};
// The default's period and level as the base holds them (0 when missing).
std::pair<uint32_t, uint32_t> PeriodeEtNiveauParDefaut(const TRelationParDefaut& d) {
  const uint32_t niveau = DonnerReferenceNiveauDeNom(d.Niveau);
  // The label is searched only once the level is found. Either number can come back 0, so callers
  // test both before using the pair.
  const uint32_t periode = niveau != 0 ? RechercherPeriodeParLibelle(DonnerLibellePeriodeParDefaut(d.Periode)) : 0;
  return {periode, niveau};
}

// The selection's dates, over which a group's students' classes are taken.
std::vector<uint32_t> ClassesDuGroupe(uint32_t groupe) {
  const TDescriptionPeriode& s = DescriptionSelection();
  return ListerClassesDesElevesDuGroupe(groupe, s.Debut, s.Fin);
}
uint32_t NiveauCommunDuGroupe(uint32_t groupe) {
  const TDescriptionPeriode& s = DescriptionSelection();
  return DonnerNiveauCommunGroupe(groupe, s.Debut, s.Fin);
}
// Answers 0 for class 0, so it can be chained on NumeroAPosition without a test in between.
uint32_t NiveauDeClasse(uint32_t classe) {
  return classe != 0 ? CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau : 0;
}
// The record at `position` of key 2 of `table`; 0 when none.
uint32_t NumeroAPosition(TTableDomaine& table, uint32_t position) {
  if (table.Xi() == nullptr || position == 0) return 0;
  // The guard restores the current record on return; the number is read before that, while the
  // record found is still current.
  TTableDomaine::TPosition garde(table);
  return PositionnerXi(table.Xi(), 2, position) ? table.NumeroCourant() : 0;
}
bool EstPeriodeLibre(uint32_t periode) {
  const TTableDomaine& t = TablePeriode();
  return t.Xi() != nullptr && t.Existe(periode) && CopieArticle<TArticlePeriode>(t, periode).Libre != 0;
}
bool EstLie(uint32_t periode, uint32_t niveau) {
  TTableDomaine::TPosition position(TableRelationNiveauPeriode());
  return RechercherRelationDePeriodeEtNiveau(periode, niveau);
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_NIVEAU_PERIODE = {
    .Extension = ".RNP", .Code = 147, .Compteur = 148, .Famille = 0x2F, .TailleMemoire = sizeof(ARnp),
    .Champs = ChampRelationNiveauPeriode::CHAMPS, .Dispositions = DISPOSITIONS_RNP, .Cles = CLES_RNP, .ClePosition = 2,
    .CreerParDefaut = CreerArticlesParDefautRelationNiveauPeriode, .Requetes = REQUETES_RNP,
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_NIVEAU_PERIODE));

void InitialiserRelationNiveauPeriode() {
  EnregistrerTableDomaine(DESCRIPTION_RELATION_NIVEAU_PERIODE);
  // The coefficients reach this table through the hook. Level 0 is answered false without a
  // search.
  CrochetsCoefficient().PeriodeExamenBlancDuNiveau.Installer(
      "KorRelationNiveauPeriode", [](uint32_t periode, uint32_t niveau) { return niveau != 0 && EstLie(periode, niveau); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_NIVEAU_PERIODE, TableRelationNiveauPeriode,
                      DESCRIPTION_RELATION_NIVEAU_PERIODE, ChampRelationNiveauPeriode)

bool CreerRelationNiveauPeriode(uint32_t periode, uint32_t niveau) {
  TTableDomaine& t = TableRelationNiveauPeriode();
  if (t.Xi() == nullptr) return false;
  // Both references are checked before anything is written. A refusal here is also signalled
  // through RefuserCreation, which the early return on a null Xi does not do.
  if (periode == 0 || niveau == 0 || !ExisteDansTableDomaine(".PER", periode) || !ExisteDansTableDomaine(".NIV", niveau)) {
    t.RefuserCreation();
    return false;
  }
  return t.Creer(OctetsArticle(Modele(periode, niveau)));
}

void CreerArticlesParDefautRelationNiveauPeriode() {
  if (TableRelationNiveauPeriode().Xi() == nullptr) return;
  // Resolving the defaults searches both tables, so their current records are held for the whole
  // loop.
  TTableDomaine::TPosition niveaux(TableNiveau()), periodes(TablePeriode());
  for (const TRelationParDefaut& d : RELATIONS_PAR_DEFAUT) {
    const auto [periode, niveau] = PeriodeEtNiveauParDefaut(d);
    // The EstLie test makes the function repeatable: a default already present is passed over
    // instead of going to a creation that would fail on the unique keys.
    if (periode != 0 && niveau != 0 && !EstLie(periode, niveau)) CreerRelationNiveauPeriode(periode, niveau);
  }
}

bool RechercherRelationDePeriodeEtNiveau(uint32_t periode, uint32_t niveau) {
  TTableDomaine& t = TableRelationNiveauPeriode();
  return t.Xi() != nullptr && t.Rechercher(CLE_PERIODE_NIVEAU, OctetsArticle(Modele(periode, niveau)));
}
bool SupprimerRelationDePeriodeEtNiveau(uint32_t periode, uint32_t niveau) {
  if (!RechercherRelationDePeriodeEtNiveau(periode, niveau)) return true;
  // Needs the search above, which made the pair's relation current; without it another relation
  // would be deleted.
  SupprimerRelationNiveauPeriode();
  return false;
}

bool EstRelationParDefaut() {
  const TTableDomaine& t = TableRelationNiveauPeriode();
  if (t.Xi() == nullptr || t.NumeroCourant() == 0) return false;
  const ARnp a = RelationNiveauPeriodeCourante();
  return std::any_of(std::begin(RELATIONS_PAR_DEFAUT), std::end(RELATIONS_PAR_DEFAUT), [&](const TRelationParDefaut& d) {
    const auto [periode, niveau] = PeriodeEtNiveauParDefaut(d);
    return periode != 0 && niveau != 0 && a.Periode == periode && a.Niveau == niveau;
  });
}
bool EstRelationParDefautDePeriodeEtNiveau(uint32_t periode, uint32_t niveau) {
  // The order of the two operands matters: EstRelationParDefaut reads the current relation, which
  // the search has just set. The relation stays current afterwards.
  return RechercherRelationDePeriodeEtNiveau(periode, niveau) && EstRelationParDefaut();
}

bool CreerRelationPeriodePourClasse(uint32_t position, uint32_t periode) {
  const uint32_t niveau = NiveauDeClasse(NumeroAPosition(TableClasse(), position));
  return niveau != 0 && CreerRelationNiveauPeriode(periode, niveau);
}
bool CreerRelationPeriodePourGroupe(uint32_t position, uint32_t periode) {
  const uint32_t groupe = NumeroAPosition(TableGroupe(), position);
  if (groupe == 0) return false;
  // One shared level needs one relation; the classes are listed only when there is no common
  // level.
  if (const uint32_t commun = NiveauCommunDuGroupe(groupe)) return CreerRelationNiveauPeriode(periode, commun);
  for (uint32_t classe : ClassesDuGroupe(groupe)) {
    const uint32_t niveau = NiveauDeClasse(classe);
    // A class without a level is passed over. A refusal ends the loop but keeps what was created:
    // for levels 4, 7 and 9 with 7 refused, 4 is related, 9 is not tried and the answer is false.
    if (niveau != 0 && !CreerRelationNiveauPeriode(periode, niveau)) return false;
  }
  // Also reached when the group yields no class, so true does not mean that a relation was
  // created.
  return true;
}
bool CreerRelationPeriodePourRessource(uint32_t positionClasse, uint32_t positionGroupe, uint32_t periode) {
  // A class position takes precedence; the group position is read only when the class position is
  // 0.
  return positionClasse != 0 ? CreerRelationPeriodePourClasse(positionClasse, periode)
                             : CreerRelationPeriodePourGroupe(positionGroupe, periode);
}

int32_t EtatRelationPeriodePourClasse(uint32_t periode, uint32_t position) {
  if (!EstPeriodeLibre(periode)) return 0;
  // A position without a class gives level 0, which CreerRelationNiveauPeriode refuses to relate,
  // so the answer is normally 1.
  return EstLie(periode, NiveauDeClasse(NumeroAPosition(TableClasse(), position))) ? 0 : 1;
}
int32_t EtatRelationPeriodePourGroupe(uint32_t periode, uint32_t position) {
  if (!EstPeriodeLibre(periode)) return 0;
  const uint32_t groupe = NumeroAPosition(TableGroupe(), position);
  // A position without a group skips this line and has no class to count, so it ends as
  // ETAT_RELATION_PARTIELLE.
  if (const uint32_t commun = groupe != 0 ? NiveauCommunDuGroupe(groupe) : 0) return EstLie(periode, commun) ? 0 : 1;
  size_t lies = 0, classes = 0;
  for (uint32_t classe : groupe != 0 ? ClassesDuGroupe(groupe) : std::vector<uint32_t>{}) {
    ++classes;
    // Classes are counted, not distinct levels. With three classes, lies = 3 gives 0, lies = 0
    // gives 1, and lies = 2 gives ETAT_RELATION_PARTIELLE.
    lies += EstLie(periode, NiveauDeClasse(classe)) ? 1 : 0;
  }
  if (classes != 0 && lies == classes) return 0;
  if (classes != 0 && lies == 0) return 1;
  return ETAT_RELATION_PARTIELLE;
}
int32_t EtatRelationPeriodePourRessource(uint32_t periode, uint32_t positionClasse, uint32_t positionGroupe) {
  return positionClasse != 0 ? EtatRelationPeriodePourClasse(periode, positionClasse)
                             : EtatRelationPeriodePourGroupe(periode, positionGroupe);
}

bool ParcourirRelationsDePeriode(uint32_t periode, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableRelationNiveauPeriode();
  // The period leads key 3, so its relations are adjacent there. Their numbers are gathered first
  // and then walked, which lets the callback delete the current one.
  return t.Xi() != nullptr && t.ParcourirNumeros(NumerosParChamp(t, CLE_PERIODE_NIVEAU, &ARnp::Periode, periode), traitement);
}
bool ParcourirRelationsDeNiveau(uint32_t niveau, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableRelationNiveauPeriode();
  return t.Xi() != nullptr && t.ParcourirNumeros(NumerosParChamp(t, CLE_NIVEAU_PERIODE, &ARnp::Niveau, niveau), traitement);
}
std::vector<uint32_t> DonnerNiveauxDePeriode(uint32_t periode) {
  std::vector<uint32_t> niveaux;
  // The comma expression yields false after the push_back, so the walk goes on to the last
  // relation.
  ParcourirRelationsDePeriode(periode, [&] { return niveaux.push_back(RelationNiveauPeriodeCourante().Niveau), false; });
  return niveaux;
}
std::string DonnerNomsNiveauxDePeriode(uint32_t periode) {
  std::string noms;
  // The comma is added only once the text is no longer empty: "3EME" then "TERMINALE" gives
  // "3EME,TERMINALE".
  for (uint32_t niveau : DonnerNiveauxDePeriode(periode))
    noms += (noms.empty() ? "" : ",") + CopieArticle<TArticleNiveau>(TableNiveau(), niveau).Nom.Lire();
  return noms;
}
// The callback answers true at the first relation, which stops the walk and becomes its result.
bool ExisteRelationDePeriode(uint32_t periode) { return ParcourirRelationsDePeriode(periode, [] { return true; }); }

void SupprimerRelationsEtCoefficientsDePeriode(uint32_t periode) {
  // The deletion is itself the callback: it returns false, so the walk continues until the period
  // has no relation left.
  ParcourirRelationsDePeriode(periode, SupprimerRelationNiveauPeriode);
  SupprimerCoefficientsDePeriode(periode);
}

}  // namespace korvale
