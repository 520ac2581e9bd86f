/*
 * Turns changes to classes, students and services into orders on two relation tables, class-pillar
 * and student-pillar. The wrappers build an order, fill its numbered parameters and run it. The
 * entity hooks check references and carry the effect on: a new class relation gives the pillar to
 * the students of the class, and the dependants hooks delete the student relations or competence
 * evaluations that hang on a relation. The rules decide which relations should exist and act
 * through the wrappers. InitialiserRelationsPiliers registers the tables and orders, then ties the
 * rules to class, student and base events, so it has to run first.
 */
#include "domain/competences/OutilsCompetences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"

#include <algorithm>

#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/OrdresKor_RelationEleveCompetence.h"
#include "domain/competences/OrdresKor_RelationsPiliers.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/values/Arrays.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_ELEVE_PILIER)
KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_CLASSE_PILIER)

namespace {

using ARei = TArticleRelationElevePilierDeCompetence;
using ARci = TArticleRelationClassePilierDeCompetence;
using P = TParametragePilierDeCompetence;

// Runs an order on one relation of `extension` (absent: code 3 of `module`, nothing run).
template <class TOrdre>
bool SurRelation(const char* extension, uint32_t module, uint32_t relation, PResultatPilier erreur, TOrdre* ordre) {
  TTableDomaine* table = DonnerTableDomaine(extension);
  // Tested before the run so that the caller gets a failure naming the missing relation. The order
  // was built by the caller and will not be run, so it is freed here; on the other path it is
  // handed to ExecuterOrdreEntite.
  if (relation == 0 || table == nullptr || !table->Existe(relation)) {
    ordre->Free();
    if (erreur) *erreur = Supports<IResultatParCode>(static_cast<IInterface*>(Creer<TResultatParCode>(TArgumentsResultatParCode{module, 3, relation})));
    return false;
  }
  // The callers set the new value before coming here; the target record is filled in last, once it
  // is known to exist.
  ordre->DefinirArticle(relation);
  return ExecuterOrdreEntite(ordre, erreur);
}

}  // namespace

// ---------------------------------------------------------------- wrappers

bool CreerRelationClassePilierDeCompetence(uint32_t classe, uint32_t pilier, PResultatPilier erreur, uint8_t genre) {
  auto* ordre = Creer<TOrdreCreerRelationClassePilierDeCompetence>(genre);
  ordre->EcrireParametreCardinal(2, classe);
  ordre->EcrireParametreCardinal(3, pilier);
  return ExecuterCreationEntite(ordre, erreur);
}

bool SupprimerTableauRelationsClassePilierDeCompetence(const std::vector<uint32_t>& relations, PResultatPilier erreur,
                                                       uint8_t genre) {
  // TableauNumeros leaves the array to its caller; the holder keeps it alive while the order works
  // on it through the bare pointer, then releases it on return.
  TPossede<TArrayOfNumero> tableau(competences::TableauNumeros(relations));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsClassePilierDeCompetence>(tableau.get(), genre), erreur);
}

bool CreerRelationElevePilierDeCompetence(uint32_t eleve, uint32_t pilier, uint32_t service, PResultatPilier erreur,
                                          uint8_t genre) {
  // Parameters 2, 3 and 4 are student, pillar and service, the same numbering as in ApresCreation
  // below; change both together. A service of 0 passes VerifierReferences and means none.
  auto* ordre = Creer<TOrdreCreerRelationElevePilierDeCompetence>(genre);
  ordre->EcrireParametreCardinal(2, eleve);
  ordre->EcrireParametreCardinal(3, pilier);
  ordre->EcrireParametreCardinal(4, service);
  return ExecuterCreationEntite(ordre, erreur);
}

bool ModifierServiceRelationElevePilierDeCompetence(uint32_t relation, uint32_t service, PResultatPilier erreur,
                                                    uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierServiceRelationElevePilierDeCompetence>(genre);
  ordre->EcrireParametreCardinal(2, service);
  return SurRelation(".REI", MODULE_RELATION_ELEVE_PILIER, relation, erreur, ordre);
}

bool ModifierEvaluationRelationElevePilierDeCompetence(uint32_t relation, uint8_t valeur, PResultatPilier erreur,
                                                       uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierEvaluationRelationElevePilierDeCompetence>(genre);
  ordre->EcrireParametreInteger(2, valeur);
  return SurRelation(".REI", MODULE_RELATION_ELEVE_PILIER, relation, erreur, ordre);
}

bool ModifierObservationRelationElevePilierDeCompetence(uint32_t relation, const std::string& texte,
                                                        PResultatPilier erreur) {
  // No check-only form here: the order is always built with genre 0. The relation number comes
  // later, from SurRelation.
  auto* ordre = Creer<TOrdreModifierObservationRelationElevePilierDeCompetence>(0u, texte, uint8_t{0});
  return SurRelation(".REI", MODULE_RELATION_ELEVE_PILIER, relation, erreur, ordre);
}

using competences::ModifierTableau;

bool ModifierServiceTableauRelationsElevePilierDeCompetence(std::vector<uint32_t>& relations, uint32_t service,
                                                            PResultatPilier erreur, uint8_t genre) {
  // The list is rewritten from the order's array after the run, and ModifierTableau does this even
  // when the order fails. A caller that still needs its original list must keep a copy.
  return ModifierTableau<TOrdreModifierServiceTableauRelationsElevePilierDeCompetence>(
      relations, erreur, genre, [&](TSerializable& o) { o.EcrireParametreCardinal(2, service); });
}

bool ModifierEvaluationTableauRelationsElevePilierDeCompetence(std::vector<uint32_t>& relations, uint8_t valeur,
                                                               PResultatPilier erreur, uint8_t genre) {
  return ModifierTableau<TOrdreModifierEvaluationTableauRelationsElevePilierDeCompetence>(
      relations, erreur, genre, [&](TSerializable& o) { o.EcrireParametreInteger(2, valeur); });
}

bool SupprimerTableauRelationsElevePilierDeCompetence(const std::vector<uint32_t>& relations, PResultatPilier erreur,
                                                      uint8_t genre) {
  TPossede<TArrayOfNumero> tableau(competences::TableauNumeros(relations));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsElevePilierDeCompetence>(tableau.get(), genre),
                             erreur);
}

// ---------------------------------------------------------------- the orders' own rules

void TEntiteRelationElevePilierDeCompetence::VerifierReferences(const uint8_t* modele) {
  // Each check raises its own code with the offending number, so the first bad reference ends the
  // verification: 44 student, 131 pillar, 134 service, 126 observation. A student is required,
  // while service and observation may be 0.
  const ARei a = ArticleDeOctets<ARei>(modele);
  if (a.Eleve == 0 || !ExisteDansTableDomaine(".ELE", a.Eleve)) LeverExceptionResultatParCode(44, a.Eleve);
  if (!EstPilierDeCompetence(a.Pilier)) LeverExceptionResultatParCode(131, a.Pilier);
  if (a.Service != 0 && !ExisteDansTableDomaine(".SER", a.Service)) LeverExceptionResultatParCode(134, a.Service);
  if (a.Observation != 0 && !ExisteTexteLong(a.Observation)) LeverExceptionResultatParCode(126, a.Observation);
}

void TEntiteRelationElevePilierDeCompetence::MettreAJourDependants(uint32_t relation, uint8_t genre) {
  ARei a;
  // The evaluations are found by student and pillar, not by relation number, so the relation must
  // still be readable when this runs.
  if (!TRelationElevePilierDeCompetence::Lire(relation, a)) return;
  const std::vector<uint32_t> evaluations = TRelationEleveCompetence::DonnerEvaluationsElevePilier(a.Eleve, a.Pilier);
  if (evaluations.empty()) return;
  TPossede<TArrayOfNumero> tableau(competences::TableauNumeros(evaluations));
  // Runs as a sub-order with the same genre. A failure is raised, so the enclosing order does not
  // carry on as if the evaluations were gone.
  competences::LeverSiErreur(ordres_entite::ExecuterIci(Creer<TOrdreSupprimerTableauRelationsEleveCompetence>(tableau.get(), genre)));
}

void TEntiteRelationElevePilierDeCompetence::NettoyerAvantSuppression(const uint8_t* article) {
  // The observation lives in the long-text store and the article holds just its number, so the
  // text is removed while that number is still at hand.
  const uint32_t observation = ArticleDeOctets<ARei>(article).Observation;
  if (observation != 0) SupprimerTexteLong(observation);
}

// Carries a changed evaluation over to the student's B2I level. When DonnerNiveauB2I answers false
// there is no level to carry and the student is left alone.
void TModifierEvaluationRelationElevePilier::ApresModification(uint32_t relation) {
  ARei a;
  uint8_t niveau = 0;
  if (!TRelationElevePilierDeCompetence::Lire(relation, a) ||
      !TRelationElevePilierDeCompetence::DonnerNiveauB2I(a.Eleve, relation, niveau, a.Evaluation))
    return;
  // The student's own change (its bracket and notice); its answer is not examined.
  TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  if (eleves == nullptr || !eleves->Existe(a.Eleve)) return;
  // ModifierNiveauB2IEleve takes no student number, so the student is read first to become the
  // current record. The position object puts the table back where it was, for callers that are
  // walking it.
  TTableDomaine::TPosition position(*eleves);
  if (LireArticleXi(eleves->Xi(), a.Eleve)) ModifierNiveauB2IEleve(niveau);
}

void TEntiteRelationClassePilierDeCompetence::VerifierReferences(const uint8_t* modele) {
  // Same pattern as for the student relation, with code 54 for a missing class and 131 for the
  // pillar.
  const ARci a = ArticleDeOctets<ARci>(modele);
  if (a.Classe == 0 || !ExisteDansTableDomaine(".CLA", a.Classe)) LeverExceptionResultatParCode(54, a.Classe);
  if (!EstPilierDeCompetence(a.Pilier)) LeverExceptionResultatParCode(131, a.Pilier);
}

TResultat* TEntiteRelationClassePilierDeCompetence::ApresCreation(TSerializable&, uint32_t relation, uint8_t genre,
                                                                  TResultat* resultat) {
  ARci a;
  // A failed creation goes back untouched: there is no class relation to spread to the students.
  if (relation == 0 || (resultat != nullptr && resultat->EstErreur()) || !TRelationClassePilierDeCompetence::Lire(relation, a))
    return resultat;
  for (uint32_t eleve : ListerElevesDontDerniereClasseEst(a.Classe)) {
    // A student who already has the pillar keeps that relation, with its service and evaluation.
    if (TRelationElevePilierDeCompetence::Existe(eleve, a.Pilier)) continue;
    auto* ordre = Creer<TOrdreCreerRelationElevePilierDeCompetence>(genre);
    ordre->EcrireParametreCardinal(2, eleve);
    ordre->EcrireParametreCardinal(3, a.Pilier);
    ordre->EcrireParametreCardinal(4, TRelationElevePilierDeCompetence::DonnerServiceParDefaut(a.Pilier, eleve));
    // One refused student does not stop the loop. Each sub-order's result is merged into the
    // answer under code 6 of the class relation module, with the class relation's number.
    CumulerResultatParCode(ordres_entite::ExecuterIci(ordre), resultat, {MODULE_RELATION_CLASSE_PILIER, 6, relation});
  }
  return resultat;
}

void TEntiteRelationClassePilierDeCompetence::MettreAJourDependants(uint32_t relation, uint8_t genre) {
  ARci a;
  if (!TRelationClassePilierDeCompetence::Lire(relation, a)) return;
  // The student relations are found through the class and pillar read just above, so the class
  // relation must still exist at this point. As above, a failed sub-order is raised.
  const std::vector<uint32_t> relations = TRelationElevePilierDeCompetence::DonnerRelationsClassePilier(a.Classe, a.Pilier);
  if (relations.empty()) return;
  TPossede<TArrayOfNumero> tableau(competences::TableauNumeros(relations));
  competences::LeverSiErreur(
      ordres_entite::ExecuterIci(Creer<TOrdreSupprimerTableauRelationsElevePilierDeCompetence>(tableau.get(), genre)));
}

// ---------------------------------------------------------------- rules

int32_t DonnerGenreNiveau(uint32_t niveau) {
  // The place in this list is the kind: "3EME" at index 3 gives 4. PiliersDuGenre and the passes
  // over the classes rely on these numbers, so inserting or moving a code would change which
  // pillars a class gets.
  static constexpr const char* CODES[] = {"6EME", "5EME", "4EME", "3EME", "2NDE", "1ERE", "TERMINALE"};
  TTableDomaine* niveaux = DonnerTableDomaine(".NIV");
  TArticleNiveau n{};
  if (niveau == 0 || niveaux == nullptr || !niveaux->Existe(niveau) || !CopierArticleXi(niveaux->Xi(), niveau, &n))
    return 0;
  const std::string code = n.Nom.Lire();
  // The comparison is exact, case included: "3eme" gives 0, hence no special pillar.
  for (size_t i = 0; i < std::size(CODES); ++i)
    if (code == CODES[i]) return int32_t(i) + 1;
  return 0;
}

namespace {
// Kinds 0 to 3 have no special pillars and get an empty list, which makes the creation rule do
// nothing for them.
std::vector<uint32_t> PiliersDuGenre(int32_t genre) {
  if (genre == 4) return P::DonnerPiliersParticuliersCollege();
  if (genre == 7) return P::DonnerPiliersParticuliersNiveau7();
  if (genre == 5) return P::DonnerPiliersParticuliersLycee();
  if (genre == 6) return P::DonnerPiliersParticuliersNiveau6();
  return {};
}

// An absent class gives level 0, which DonnerGenreNiveau in turn answers with kind 0.
uint32_t NiveauDeClasse(uint32_t classe) {
  TTableDomaine* classes = DonnerTableDomaine(".CLA");
  TArticleClasse c{};
  return classe != 0 && classes != nullptr && classes->Existe(classe) && CopierArticleXi(classes->Xi(), classe, &c)
             ? c.Niveau
             : 0;
}
}  // namespace

void CreerRelationsClassePilierSelonNiveau(uint32_t classe, uint32_t niveau) {
  if (classe == 0) return;
  // Testing for the relation first makes the rule repeatable: run again on the same class, it
  // creates just what is missing. Each creation also reaches the students through ApresCreation.
  for (uint32_t pilier : PiliersDuGenre(DonnerGenreNiveau(niveau)))
    if (!TRelationClassePilierDeCompetence::Existe(classe, pilier)) CreerRelationClassePilierDeCompetence(classe, pilier);
}

void CreerRelationsClassesPiliersParticuliers() {
  TTableDomaine* classes = DonnerTableDomaine(".CLA");
  if (classes == nullptr || classes->Xi() == nullptr) return;
  // The class numbers are collected before any order runs, so the orders cannot disturb the walk.
  // The step answers false to go on to the next class.
  std::vector<uint32_t> toutes;
  classes->Parcourir([&] { return toutes.push_back(classes->NumeroCourant()), false; });
  // One pass per kind, so relations are created for the "3EME" classes first, then "2NDE", "1ERE"
  // and "TERMINALE", whatever the order of the classes in the table.
  for (int32_t genre : {4, 5, 6, 7})
    for (uint32_t classe : toutes) {
      const uint32_t niveau = NiveauDeClasse(classe);
      if (DonnerGenreNiveau(niveau) == genre) CreerRelationsClassePilierSelonNiveau(classe, niveau);
    }
}

bool SupprimerRelationsClassePilierDeClasse(uint32_t classe) {
  const std::vector<uint32_t> relations = TRelationClassePilierDeCompetence::DonnerRelationsClasse(classe);
  // False covers two cases: the class had no relation, or the deletion was refused.
  return !relations.empty() && SupprimerTableauRelationsClassePilierDeCompetence(relations);
}

void CreerRelationsElevePiliersClasse(uint32_t eleve, uint32_t classe) {
  for (uint32_t pilier : TRelationClassePilierDeCompetence::DonnerPiliersClasse(classe))
    if (!TRelationElevePilierDeCompetence::Existe(eleve, pilier))
      CreerRelationElevePilierDeCompetence(eleve, pilier, TRelationElevePilierDeCompetence::DonnerServiceParDefaut(pilier, eleve));
}

void ReporterPiliersChangementClasse(uint32_t eleve, uint32_t nouvelle, uint32_t ancienne) {
  // Both lists are taken before anything is created, so the relations added below do not affect
  // the comparison. With old pillars {1, 2} and new {2, 3}, the student gets 3, pillar 1 is
  // attached to the new class, and 2 needs nothing.
  const std::vector<uint32_t> a = TRelationClassePilierDeCompetence::DonnerPiliersClasse(ancienne);
  const std::vector<uint32_t> b = TRelationClassePilierDeCompetence::DonnerPiliersClasse(nouvelle);
  auto dans = [](const std::vector<uint32_t>& v, uint32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  for (uint32_t pilier : b)
    if (!dans(a, pilier) && !TRelationElevePilierDeCompetence::Existe(eleve, pilier))
      CreerRelationElevePilierDeCompetence(eleve, pilier, TRelationElevePilierDeCompetence::DonnerServiceParDefaut(pilier, eleve));
  // Attached to the class rather than kept for the student alone; the creation hook then gives the
  // pillar to the students of the class who lack it.
  for (uint32_t pilier : a)
    if (!dans(b, pilier)) CreerRelationClassePilierDeCompetence(nouvelle, pilier);
}

void TraiterChangementClasseAnnuelle(uint32_t eleve, uint32_t nouvelle, uint32_t ancienne) {
  // Without a new class nothing changes: the student keeps the existing relations. Without an old
  // one there is nothing to compare, so the student simply gets the pillars of the new class.
  if (nouvelle == 0) return;
  if (ancienne == 0)
    CreerRelationsElevePiliersClasse(eleve, nouvelle);
  else
    ReporterPiliersChangementClasse(eleve, nouvelle, ancienne);
}

void SupprimerRelationsElevePilierDeEleve(uint32_t eleve) {
  const std::vector<uint32_t> relations = TRelationElevePilierDeCompetence::DonnerRelationsEleve(eleve);
  if (!relations.empty()) SupprimerTableauRelationsElevePilierDeCompetence(relations);
}

void DetacherServiceRelationsElevePilier(uint32_t service) {
  // Not const because the array wrapper rewrites the list. Service 0 detaches the relations
  // without deleting them, so their evaluations remain.
  std::vector<uint32_t> relations = TRelationElevePilierDeCompetence::DonnerRelationsService(service);
  if (!relations.empty()) ModifierServiceTableauRelationsElevePilierDeCompetence(relations, 0);
}

void AffecterServicesParDefautLVEA2() {
  const uint32_t a2 = P::DonnerPilierLVEA2();
  if (a2 == 0) return;
  ARei a;
  // A service already set is never replaced, and no order is run when the default is 0.
  for (uint32_t relation : TRelationElevePilierDeCompetence::DonnerRelationsPilier(a2))
    if (TRelationElevePilierDeCompetence::Lire(relation, a) && a.Service == 0)
      if (const uint32_t service = TRelationElevePilierDeCompetence::DonnerServiceParDefaut(a2, a.Eleve))
        ModifierServiceRelationElevePilierDeCompetence(relation, service);
}

namespace {
// Brevet value 1 gives acquired, 3 absent; any other value changes nothing (false).
bool ConvertirValeurBrevet(uint8_t brevet, uint8_t& valeur) {
  // On false `valeur` is left as it was. The callers reuse one variable across their loops, so
  // they must test the answer before using it.
  if (brevet != 1 && brevet != 3) return false;
  valeur = brevet == 1 ? TEC_Acquis : TEC_Absent;
  return true;
}
}  // namespace

void ConvertirEvaluationsBrevetEnPiliers() {
  ARei a;
  uint8_t valeur = 0;
  // A missing B2I pillar skips this half alone; the A2 half below still runs. Conversion works on
  // existing relations and creates none.
  if (const uint32_t b2i = P::DonnerPilierB2ICollege())
    for (uint32_t relation : TRelationElevePilierDeCompetence::DonnerRelationsPilier(b2i))
      if (TRelationElevePilierDeCompetence::Lire(relation, a) &&
          ConvertirValeurBrevet(DonnerEvaluationB2IEleve(a.Eleve), valeur))
        ModifierEvaluationRelationElevePilierDeCompetence(relation, valeur);
  const uint32_t a2 = P::DonnerPilierLVEA2();
  if (a2 == 0) return;
  // Both hooks may be unset, so each is tested before being called.
  auto& serviceDansMatiere = CrochetsPiliers().ServiceEleveDansMatiere;
  auto& matiereDeService = CrochetsPiliers().MatiereDeService;
  for (uint32_t relation : TRelationElevePilierDeCompetence::DonnerRelationsPilier(a2)) {
    if (!TRelationElevePilierDeCompetence::Lire(relation, a)) continue;
    const uint32_t matiere = DonnerMatiereA2Eleve(a.Eleve);
    if (matiere != 0 && serviceDansMatiere) {
      const uint32_t service = serviceDansMatiere(a.Eleve, matiere);
      // The subject is compared, not the service: with A2 subject 12, a current service in subject
      // 9 is replaced, while any service already in 12 is kept. With no service, or no hook to
      // name its subject, this is 0 and the service found is written.
      const uint32_t actuelle = a.Service != 0 && matiereDeService ? matiereDeService(a.Service) : 0;
      if (service != 0 && actuelle != matiere) ModifierServiceRelationElevePilierDeCompetence(relation, service);
    }
    // Independent of the service: the evaluation is converted even when no service was found.
    if (ConvertirValeurBrevet(DonnerEvaluationA2Eleve(a.Eleve), valeur))
      ModifierEvaluationRelationElevePilierDeCompetence(relation, valeur);
  }
}

std::vector<uint32_t> DonnerOuCreerRelationsElevesPilier(const std::vector<uint32_t>& eleves, uint32_t pilier) {
  std::vector<uint32_t> relations;
  auto& derniere = ServicesEleve().DerniereClasseSurAnnee;
  for (uint32_t eleve : eleves) {
    // If the class has the pillar, the student alone is given the relation. If not, the pillar is
    // attached to the class and the creation hook serves its students, so a later classmate in the
    // list may already have a relation. Without a class nothing is created.
    if (!TRelationElevePilierDeCompetence::Existe(eleve, pilier)) {
      const uint32_t classe = derniere ? derniere(eleve) : 0;
      if (TRelationClassePilierDeCompetence::Existe(classe, pilier))
        CreerRelationElevePilierDeCompetence(eleve, pilier, TRelationElevePilierDeCompetence::DonnerServiceParDefaut(pilier, eleve));
      else if (classe != 0)
        CreerRelationClassePilierDeCompetence(classe, pilier);
    }
    // Searched again rather than assumed, since a creation may have been refused. Students still
    // without a relation are left out, so the result can be shorter than `eleves` and must not be
    // matched to it by index.
    if (const uint32_t r = TRelationElevePilierDeCompetence::Rechercher(eleve, pilier)) relations.push_back(r);
  }
  return relations;
}

bool ModifierEvaluationLVEA2Eleves(const std::vector<uint32_t>& eleves, uint8_t valeur) {
  std::vector<uint32_t> relations = DonnerOuCreerRelationsElevesPilier(eleves, P::DonnerPilierLVEA2());
  // The answer tells whether there were relations to change, not whether the order accepted the
  // value. Missing relations are created on the way, even for a single student.
  if (relations.empty()) return false;
  ModifierEvaluationTableauRelationsElevePilierDeCompetence(relations, valeur);
  return true;
}

bool ModifierEvaluationB2ICollegeEleves(const std::vector<uint32_t>& eleves, uint8_t valeur) {
  std::vector<uint32_t> relations = DonnerOuCreerRelationsElevesPilier(eleves, P::DonnerPilierB2ICollege());
  if (relations.empty()) return false;
  ModifierEvaluationTableauRelationsElevePilierDeCompetence(relations, valeur);
  return true;
}

// ---------------------------------------------------------------- start-up

extern const TDescriptionTable DESCRIPTION_RELATION_CLASSE_PILIER;
extern const TDescriptionTable DESCRIPTION_RELATION_ELEVE_PILIER;

void InitialiserRelationsPiliers() {
  // Tables and orders are registered before the hooks that use them.
  EnregistrerTableDomaine(DESCRIPTION_RELATION_CLASSE_PILIER);
  EnregistrerTableDomaine(DESCRIPTION_RELATION_ELEVE_PILIER);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_ELEVE_PILIER)
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_CLASSE_PILIER)
  SuppressionRelationsClassesPilier().Installer("TraitementsKor_RelationsPiliers", [](uint32_t pilier, uint8_t genre) -> TResultat* {
    // Runs inside the pillar's own deletion, so the result is returned for that order to judge
    // rather than dropped; null means there was nothing to delete.
    const std::vector<uint32_t> relations = TRelationClassePilierDeCompetence::DonnerRelationsPilier(pilier);
    if (relations.empty()) return nullptr;
    TPossede<TArrayOfNumero> tableau(competences::TableauNumeros(relations));
    return ordres_entite::ExecuterIci(Creer<TOrdreSupprimerTableauRelationsClassePilierDeCompetence>(tableau.get(), genre));
  });
  const char* unite = "KorRelationClassePilierDeCompetence";
  // The former level is ignored: pillars of the new level are added and those of the old one stay.
  CrochetsClasse().NiveauChange.Enregistrer(unite, [](uint32_t classe, uint32_t, uint32_t nouveau) {
    CreerRelationsClassePilierSelonNiveau(classe, nouveau);
  });
  CrochetsClasse().SupprimerDependancesClasse.Enregistrer(unite, [](uint32_t classe) {
    SupprimerRelationsClassePilierDeClasse(classe);
  });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    // With `historique` set, the student's pillar relations are kept.
    if (!historique) SupprimerRelationsElevePilierDeEleve(eleve);
  });
  EnregistrerEtapeBase(TGenreEtapeBase::Controle, [](const TypeVersion&, TNetBase*) {
    ControlerRelationsClassePilierDeCompetence();
  });
  // A base written before the competences: the special pillars by level, then the brevet values.
  // On the after-read step, which gives the version of the file read (the after-load step runs
  // with none and would take every base for the oldest, converting again at each load).
  // A teacher's file merged into a live base converts nothing of the base.
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, [](const TypeVersion& version, TNetBase*) {
    if (EstModeFichierProfesseur() || !EstVersionAnterieure(version, {10, 0, 0, 0})) return;
    // The order matters: attaching the pillars creates the student relations, and the conversion
    // then walks those relations to write the values. Reversed, it would miss the ones not yet
    // created.
    CreerRelationsClassesPiliersParticuliers();
    ConvertirEvaluationsBrevetEnPiliers();
  });
}

}  // namespace korvale
