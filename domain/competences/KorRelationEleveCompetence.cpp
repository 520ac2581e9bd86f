/*
 * Describes the ".REC" table of competence evaluations, searches it and changes it through orders.
 * Lookups fill a blank model record and search the key of student, competence and period, with all
 * three fields for one evaluation or the first two for all its periods. The functions that grade a
 * list of competences create missing evaluations at once, sort the existing ones into lists by the
 * change they need, then send one array order per non-empty list. While the table is not
 * registered or its Xi is null, the searches answer false, 0 or an empty list.
 */
#include "domain/competences/OutilsCompetences.h"
#include "domain/competences/KorRelationEleveCompetence.h"

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/OrdresKor_RelationEleveCompetence.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorProfesseur.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_ELEVE_COMPETENCE)

namespace {

using AEvaluation = TArticleRelationEleveCompetence;

#define ELEVE_PERDU "Eleve r\xE9" "f\xE9renc\xE9 inexistant"
namespace ChampEvaluation = champ_evaluation;

// Keys are numbered from 2 in the order of this array: ClePosition = 2 names the first entry and
// CLE_ELEVE = 3 the second. Inserting or moving an entry shifts the numbers, so both constants
// must follow.
constexpr TCleTable CLES_EVALUATION[] = {
    {false, {KORVALE_SEGMENT(AEvaluation, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(AEvaluation, Eleve, ComparerCardinaux), KORVALE_SEGMENT(AEvaluation, Competence, ComparerCardinaux),
      KORVALE_SEGMENT(AEvaluation, Periode, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(AEvaluation, Competence, ComparerCardinaux), KORVALE_SEGMENT(AEvaluation, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(AEvaluation, Periode, ComparerCardinaux)}}};
constexpr int32_t CLE_ELEVE = 3;
constexpr TDispositionFichier DISPOSITIONS_EVALUATION[] = {{{}, 48}};

bool EleveExiste(const uint8_t* a) {
  const uint32_t eleve = ArticleDeOctets<AEvaluation>(a).Eleve;
  return eleve != 0 && ExisteDansTableDomaine(".ELE", eleve);
}
// The literals are cut after \xE9 because a hex escape swallows all the hex digits behind it: in
// one piece, \xE9f would be read as a single character code that is too large. The r in
// "V\xE9rification" is no hex digit, so no cut is needed there.
constexpr TVerificateurTable VERIFICATEURS_EVALUATION[] = {
    {.Texte = "V\xE9rification RelationEleveCompetence : Perte r\xE9" "f\xE9rence Eleve ",
     .Champ = ChampEvaluation::Eleve, .ZeroPerdu = true, .GarderPerdue = true},
    {.Texte = "V\xE9rification RelationEleveCompetence : Perte r\xE9" "f\xE9rence Competence ",
     .Champ = ChampEvaluation::Competence, .ZeroPerdu = true, .GarderPerdue = true},
    {"V\xE9rification RelationEleveCompetence : Perte r\xE9" "f\xE9rence Observation ", ChampEvaluation::Observation}};

constexpr TDescriptionTable DESCRIPTION_EVALUATION = {
    .Extension = ".REC", .Nom = "RELATIONELEVECOMPETENCE", .TailleMemoire = sizeof(AEvaluation),
    .Champs = ChampEvaluation::CHAMPS, .Dispositions = DISPOSITIONS_EVALUATION, .Cles = CLES_EVALUATION, .ClePosition = 2 /* not the last key */,
    .Depuis = {10, 0, 0, 0}, .Forme = TFormeDeclaration::Classe, .Classe = "TNetRelationEleveCompetence",
    .NumerotationAutomatique = true, .Verificateurs = VERIFICATEURS_EVALUATION};
// A description that the check refuses stops the build instead of surfacing at start-up.
static_assert(EstDescriptionValide(DESCRIPTION_EVALUATION));

TTableDomaine* TableEvaluations() { return DonnerTableDomaine(".REC"); }
// Covers two states, a table not yet registered and a registered one whose Xi is null. The null
// test on the table has to stay first, since the second test dereferences it.
bool EvaluationsPresentes() { return TableEvaluations() != nullptr && TableEvaluations()->Xi() != nullptr; }

// The student's evaluations of the competence, key 3 from period 0.
void ParcourirEleveCompetence(uint32_t eleve, uint32_t competence, const std::function<bool(uint32_t)>& traitement) {
  // 0 means "no record" for both references, so it ends the walk before any search.
  if (!EvaluationsPresentes() || eleve == 0 || competence == 0) return;
  AEvaluation modele{};
  modele.Eleve = eleve;
  modele.Competence = competence;
  TTableDomaine& t = *TableEvaluations();
  // The 2 limits the match to the first two key segments, student and competence, which leaves the
  // period free. The callback returns true to stop the walk and false to go on.
  for (uint32_t numero : t.NumerosPrefixeCle(CLE_ELEVE, &modele, 2))
    if (t.SurReference(numero, [&] { return traitement(numero); })) return;
}

}  // namespace

// Registers the table on first use, so a caller may come before start-up has done it. The pointer
// is fetched again afterwards because the first lookup gave null.
TTableDomaine& TableRelationEleveCompetence() {
  if (TableEvaluations() == nullptr) InitialiserRelationEleveCompetence();
  return *TableEvaluations();
}

bool PositionnerRelationEleveCompetenceSurNumero(uint32_t ident) { return EvaluationsPresentes() && TableEvaluations()->RechercherParIdent(ident); }

// Moves the table onto the record found, so a caller that needs the previous position must save it
// first, as Rechercher does. Period 0 is searched like any other value and matches an evaluation
// without period.
bool PositionnerRelationEleveCompetenceSurEleveCompetencePeriode(uint32_t eleve, uint32_t competence, uint32_t periode) {
  if (!EvaluationsPresentes()) return false;
  AEvaluation modele{};
  modele.Eleve = eleve;
  modele.Competence = competence;
  modele.Periode = periode;
  return TableEvaluations()->Rechercher(CLE_ELEVE, reinterpret_cast<const uint8_t*>(&modele));
}

bool TRelationEleveCompetence::Existe(uint32_t eleve, uint32_t competence) {
  bool trouve = false;
  // The assignment yields true, which stops the walk at the first evaluation found.
  ParcourirEleveCompetence(eleve, competence, [&](uint32_t) { return trouve = true; });
  return trouve;
}

// The article is blanked first, so after a failed read it holds zeros and not the values of an
// earlier read.
bool TRelationEleveCompetence::Lire(uint32_t relation, TArticle& article) {
  article = TArticle{};
  return relation != 0 && EvaluationsPresentes() && TableEvaluations()->Existe(relation) && CopierArticleXi(TableEvaluations()->Xi(), relation, &article);
}

uint32_t TRelationEleveCompetence::Rechercher(uint32_t eleve, uint32_t competence, uint32_t periode) {
  if (!EvaluationsPresentes()) return 0;
  // Keeps the table's position across the search. The result is read from NumeroCourant before
  // this local is destroyed at the return, so the number is that of the record found.
  TTableDomaine::TPosition position(*TableEvaluations());
  return PositionnerRelationEleveCompetenceSurEleveCompetencePeriode(eleve, competence, periode) ? TableEvaluations()->NumeroCourant()
                                                                                                 : 0;
}

// With evaluations in periods 2 and 4 only, the searches for 0 and 5 find nothing and the one for
// 4 is returned; period 2 is not tried.
uint32_t TRelationEleveCompetence::RechercherDerniere(uint32_t eleve, uint32_t competence) {
  if (eleve == 0 || competence == 0) return 0;
  for (uint32_t periode : {0u, 5u, 4u, 3u, 2u, 1u})
    if (const uint32_t r = Rechercher(eleve, competence, periode)) return r;
  return 0;
}

std::vector<uint32_t> TRelationEleveCompetence::DonnerEvaluationsEleveCompetence(uint32_t eleve, uint32_t competence) {
  std::vector<uint32_t> evaluations;
  // The comma expression adds the number and then yields false, so the walk goes through all
  // periods.
  ParcourirEleveCompetence(eleve, competence, [&](uint32_t r) { return evaluations.push_back(r), false; });
  return evaluations;
}

std::vector<uint32_t> TRelationEleveCompetence::DonnerEvaluationsElevePilier(uint32_t eleve, uint32_t pilier) {
  std::vector<uint32_t> evaluations;
  for (uint32_t competence : TCompetence::DonnerCompetencesPilier(pilier)) {
    const std::vector<uint32_t> d = DonnerEvaluationsEleveCompetence(eleve, competence);
    evaluations.insert(evaluations.end(), d.begin(), d.end());
  }
  return evaluations;
}

// No key starts with the teacher, so the records are filtered one by one on their Professeur
// field. Teacher 0 is refused because it would match the evaluations that have no teacher.
std::vector<uint32_t> TRelationEleveCompetence::DonnerEvaluationsProfesseur(uint32_t professeur) {
  if (!EvaluationsPresentes() || professeur == 0) return {};
  TTableDomaine& table = *TableEvaluations();
  return table.Numeros(0, [&] { return ArticleDe<AEvaluation>(table).Professeur == professeur; });
}

// ---- Through the orders ----

bool CreerRelationEleveCompetence(uint32_t eleve, uint32_t competence, uint32_t periode, uint8_t evaluation,
                                  TDateTime date, uint32_t professeur) {
  // The parameter numbers and the type of each write must agree with the generated order's own
  // declaration.
  auto* ordre = Creer<TOrdreCreerRelationEleveCompetence>(uint8_t{0});
  ordre->EcrireParametreCardinal(2, eleve);
  ordre->EcrireParametreCardinal(3, competence);
  ordre->EcrireParametreCardinal(4, periode);
  ordre->EcrireParametreCardinal(5, professeur);
  ordre->EcrireParametreDateTime(6, date);
  ordre->EcrireParametreInteger(7, evaluation);
  TArticleRelationEleveCompetence lue;
  // The new record's number is taken from the table's current position, so it may only be read
  // once the creation has succeeded; && keeps that order.
  return ExecuterCreationEntite(ordre) && TRelationEleveCompetence::Lire(TableEvaluations()->NumeroCourant(), lue);
}

namespace {
// An array change whose every sent relation leaves the caller's list, whatever the order kept.
template <class TOrdre, class F>
bool ModifierRelations(std::vector<uint32_t>& relations, F&& parametrer) {
  // The list is copied, then emptied before the order is sent, so it ends up empty even when the
  // result is false. A caller that wants to use the numbers again must keep its own copy.
  std::vector<uint32_t> envoyees = relations;
  relations.clear();
  return competences::ModifierTableau<TOrdre>(envoyees, nullptr, 0, std::forward<F>(parametrer));
}
}  // namespace

bool ModifierEvaluationRelationsEleveCompetence(std::vector<uint32_t>& relations, uint8_t evaluation) {
  return ModifierRelations<TOrdreModifierEvaluationTableauRelationsEleveCompetence>(
      relations, [&](TSerializable& o) { o.EcrireParametreInteger(2, evaluation); });
}
bool ModifierDateRelationsEleveCompetence(std::vector<uint32_t>& relations, TDateTime date) {
  return ModifierRelations<TOrdreModifierDateEvaluationTableauRelationsEleveCompetence>(
      relations, [&](TSerializable& o) { o.EcrireParametreDateTime(2, date); });
}
bool ModifierProfesseurRelationsEleveCompetence(std::vector<uint32_t>& relations, uint32_t professeur) {
  return ModifierRelations<TOrdreModifierProfesseurTableauRelationsEleveCompetence>(
      relations, [&](TSerializable& o) { o.EcrireParametreCardinal(2, professeur); });
}
bool SupprimerRelationsEleveCompetence(const std::vector<uint32_t>& relations) {
  // The local holder keeps the array until the function returns, so the pointer handed to the
  // order stays valid while the order is executed.
  TPossede<TArrayOfNumero> tableau(competences::TableauNumeros(relations));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsEleveCompetence>(tableau.get(), uint8_t{0}));
}

// After period 3 this looks at 0, 4 and 5; after period 5 only at 0. The numbers are added behind
// what the list already holds.
void ListerRelationsPeriodesSuivantes(uint32_t eleve, uint32_t competence, uint32_t periode,
                                      std::vector<uint32_t>& relations) {
  if (const uint32_t r = TRelationEleveCompetence::Rechercher(eleve, competence, 0)) relations.push_back(r);
  for (uint32_t p = periode + 1; p <= 5; ++p)
    if (const uint32_t r = TRelationEleveCompetence::Rechercher(eleve, competence, p)) relations.push_back(r);
}

void EvaluerCompetencesEleve(uint32_t eleve, const std::vector<uint32_t>& competences, uint32_t periode,
                             uint8_t evaluation) {
  if (eleve == 0) return;
  std::vector<uint32_t> changees, supprimees;
  for (uint32_t competence : competences) {
    const uint32_t relation = TRelationEleveCompetence::Rechercher(eleve, competence, periode);
    // An evaluation of 0 for a competence that has no record does nothing: there is neither a
    // value to create nor a record to delete.
    if (relation == 0 && evaluation != 0) CreerRelationEleveCompetence(eleve, competence, periode, evaluation, 0, 0);
    if (relation != 0) (evaluation != 0 ? changees : supprimees).push_back(relation);
    // Period 0 must be left out: the listing starts with the record of period 0, so the evaluation
    // just set would land among the deletions as well.
    if (evaluation == TEC_Acquis && periode != 0)
      ListerRelationsPeriodesSuivantes(eleve, competence, periode, supprimees);
  }
  if (!changees.empty()) ModifierEvaluationRelationsEleveCompetence(changees, evaluation);
  if (!supprimees.empty()) SupprimerRelationsEleveCompetence(supprimees);
}

// Compares value, teacher and date separately, so one relation can be in up to three lists. If
// only the date differs, it goes into `dates` alone and a single order is sent for it.
void ValiderCompetencesEleve(uint32_t eleve, const std::vector<uint32_t>& competences, uint32_t professeur,
                             uint8_t evaluation, TDateTime date) {
  if (eleve == 0) return;
  std::vector<uint32_t> evaluations, professeurs, dates, supprimees;
  for (uint32_t competence : competences) {
    const uint32_t relation = TRelationEleveCompetence::Rechercher(eleve, competence, 0);
    if (relation == 0) {
      if (evaluation != 0) CreerRelationEleveCompetence(eleve, competence, 0, evaluation, date, professeur);
      continue;
    }
    if (evaluation == 0) {
      supprimees.push_back(relation);
      continue;
    }
    TArticleRelationEleveCompetence a;
    TRelationEleveCompetence::Lire(relation, a);
    if (a.Evaluation != evaluation) evaluations.push_back(relation);
    if (a.Professeur != professeur) professeurs.push_back(relation);
    if (a.DateEvaluation != date) dates.push_back(relation);
  }
  if (!evaluations.empty()) ModifierEvaluationRelationsEleveCompetence(evaluations, evaluation);
  if (!professeurs.empty()) ModifierProfesseurRelationsEleveCompetence(professeurs, professeur);
  if (!dates.empty()) ModifierDateRelationsEleveCompetence(dates, date);
  if (!supprimees.empty()) SupprimerRelationsEleveCompetence(supprimees);
}

// ---- The orders' own checks ----

void TEntiteRelationEleveCompetence::VerifierReferences(const uint8_t* modele) {
  // The student and the competence are checked in all cases, while period, teacher and observation
  // may be 0, which stands for none. The first reference that fails decides the error code, and
  // its value goes with it.
  const AEvaluation a = ArticleDeOctets<AEvaluation>(modele);
  if (!EleveExiste(modele)) LeverExceptionResultatParCode(44, a.Eleve);
  if (!ExisteCompetence(a.Competence)) LeverExceptionResultatParCode(133, a.Competence);
  if (a.Periode != 0 && !ExisteDansTableDomaine(".PER", a.Periode)) LeverExceptionResultatParCode(28, a.Periode);
  if (a.Professeur != 0 && !ExisteDansTableDomaine(".PRO", a.Professeur)) LeverExceptionResultatParCode(41, a.Professeur);
  if (a.Observation != 0 && !ExisteTexteLong(a.Observation)) LeverExceptionResultatParCode(126, a.Observation);
}

void TEntiteRelationEleveCompetence::NettoyerAvantSuppression(const uint8_t* article) {
  // Both texts belong to the evaluation and go with it. Their numbers are taken from a copy of the
  // record before the first text is deleted.
  const AEvaluation a = ArticleDeOctets<AEvaluation>(article);
  const uint32_t observation = a.Observation, commentaire = a.CommentValidation;
  if (observation != 0) SupprimerTexteLong(observation);
  if (commentaire != 0) SupprimerTexteLong(commentaire);
}

// The table is registered before the hook and the orders that work on it. The hook sends no order
// for a teacher without evaluations.
void InitialiserRelationEleveCompetence() {
  EnregistrerTableDomaine(DESCRIPTION_EVALUATION);
  // A deleted teacher's evaluations go with him: none keeps his freed record number.
  CrochetsProfesseur().SupprimerCompetencesSaisies.Enregistrer("KorRelationEleveCompetence", [](uint32_t professeur) {
    if (const std::vector<uint32_t> saisies = TRelationEleveCompetence::DonnerEvaluationsProfesseur(professeur);
        !saisies.empty())
      SupprimerRelationsEleveCompetence(saisies);
  });
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_ELEVE_COMPETENCE)
}

}  // namespace korvale
