/*
 * Manages the ".REI" relations that tie a student to a pillar, with an optional service,
 * observation and value, and answers which pillars a teacher may evaluate. Searches go through
 * ListerRei, which returns an empty list while the table is absent, so most lookups need no test
 * of their own. Results for a pillar are not stored in the relation but gathered from the
 * evaluations of its competences through TRelationEleveCompetence. The rights build on one
 * another, from one student and pillar up to lists of students and groups, and rely on hooks that
 * may be unset; each use tests its hook first.
 */
#include "domain/competences/OutilsCompetences.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"

#include <algorithm>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/OrdresKor_RelationsPiliers.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorEleve.h"

namespace korvale {

namespace {

using ARei = TArticleRelationElevePilierDeCompetence;

namespace ChampRei = champ_relation_eleve_pilier;

// Numbered from 2 in array order: 3 is student then pillar, 4 pillar then student, 5 the service.
// The lookups below pass these numbers as literals, so a key inserted before the end breaks them
// without a compile error.
constexpr TCleTable CLES_REI[] = {
    {false, {KORVALE_SEGMENT(ARei, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(ARei, Eleve, ComparerCardinaux), KORVALE_SEGMENT(ARei, Pilier, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARei, Pilier, ComparerCardinaux), KORVALE_SEGMENT(ARei, Eleve, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARei, Service, ComparerCardinaux)}}};
constexpr TDispositionFichier DISPOSITIONS_REI[] = {{{}, 24}};

// A relation has no meaning without its student and pillar, so these two set ZeroPerdu. The
// observation does not, as 0 there just means that none was written.
constexpr TVerificateurTable VERIFICATEURS_REI[] = {
    {.Texte = "V\xE9rification RelationElevePilierDeCompetence : Perte r\xE9" "f\xE9rence Eleve ",
     .Champ = ChampRei::Eleve, .ZeroPerdu = true, .GarderPerdue = true},
    {.Texte = "V\xE9rification RelationElevePilierDeCompetence : Perte r\xE9" "f\xE9rence Pilier ",
     .Champ = ChampRei::Pilier, .ZeroPerdu = true, .GarderPerdue = true},
    {"V\xE9rification RelationElevePilierDeCompetence : Perte r\xE9" "f\xE9rence Observation ", ChampRei::Observation}};

TTableDomaine* TableRei() { return DonnerTableDomaine(".REI"); }
bool ReiPresente() { return TableRei() != nullptr && TableRei()->Xi() != nullptr; }

// `segments` says how many leading fields of the key must match, and only those need to be set in
// the model. Key 3 with 1 segment gives all relations of a student, with 2 the one for a given
// pillar.
std::vector<uint32_t> ListerRei(int32_t cle, const ARei& modele, int32_t segments) {
  return ReiPresente() ? TableRei()->NumerosPrefixeCle(cle, &modele, segments) : std::vector<uint32_t>{};
}

}  // namespace

// A constexpr variable at namespace scope has internal linkage by default; extern lets other
// source files refer to this description.
extern constexpr TDescriptionTable DESCRIPTION_RELATION_ELEVE_PILIER = {
    .Extension = ".REI", .Nom = "RELATIONELEVEPILIERDECOMPETENCE", .TailleMemoire = sizeof(ARei),
    .Champs = ChampRei::CHAMPS, .Dispositions = DISPOSITIONS_REI, .Cles = CLES_REI, .ClePosition = 2 /* not the last key */,
    .Depuis = {10, 0, 0, 0}, .Forme = TFormeDeclaration::Classe, .Classe = "TNetRelationElevePilierDeCompetence",
    .NumerotationAutomatique = true, .Verificateurs = VERIFICATEURS_REI};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_ELEVE_PILIER));

// Registration on demand goes through InitialiserRelationsPiliers, as this file does not register
// the table itself.
TTableDomaine& TableRelationElevePilierDeCompetence() {
  if (TableRei() == nullptr) InitialiserRelationsPiliers();
  return *TableRei();
}

bool PositionnerRelationElevePilierSurNumero(uint32_t ident) { return ReiPresente() && TableRei()->RechercherParIdent(ident); }

// Moves the table's position to the relation found; Rechercher returns its number instead.
bool PositionnerRelationElevePilierSurElevePilier(uint32_t eleve, uint32_t pilier) {
  if (!ReiPresente()) return false;
  ARei modele{};
  modele.Eleve = eleve;
  modele.Pilier = pilier;
  return TableRei()->Rechercher(3, reinterpret_cast<const uint8_t*>(&modele));
}

std::vector<uint32_t> ListerElevesDontDerniereClasseEst(uint32_t classe) {
  std::vector<uint32_t> eleves;
  auto& derniere = ServicesEleve().DerniereClasseSurAnnee;
  TTableDomaine* table = DonnerTableDomaine(".ELE");
  // Class 0 is refused because the hook gives 0 for a student without a class, who would otherwise
  // match. An unset hook also gives an empty list.
  if (classe == 0 || !derniere || table == nullptr || table->Xi() == nullptr) return eleves;
  std::vector<uint32_t> tous;
  // The numbers are collected before the hook is called, so nothing the hook does to the table's
  // position can disturb the walk.
  table->Parcourir([&] { return tous.push_back(table->NumeroCourant()), false; });
  for (uint32_t eleve : tous)
    if (derniere(eleve) == classe) eleves.push_back(eleve);
  return eleves;
}

// ---- TRelationElevePilierDeCompetence ----

bool TRelationElevePilierDeCompetence::EstValide(uint32_t relation) {
  return relation != 0 && ReiPresente() && TableRei()->Existe(relation);
}

// Key 3 is unique, so the list holds one relation at most and the first is the answer.
uint32_t TRelationElevePilierDeCompetence::Rechercher(uint32_t eleve, uint32_t pilier) {
  if (eleve == 0 || pilier == 0) return 0;
  ARei modele{};
  modele.Eleve = eleve;
  modele.Pilier = pilier;
  const std::vector<uint32_t> r = ListerRei(3, modele, 2);
  return r.empty() ? 0 : r.front();
}

// The article is blanked before the checks, so a false result leaves zeros in it. Loops that reuse
// one article depend on this.
bool TRelationElevePilierDeCompetence::Lire(uint32_t relation, TArticle& article) {
  article = TArticle{};
  return EstValide(relation) && CopierArticleXi(TableRei()->Xi(), relation, &article);
}

std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerRelationsEleve(uint32_t eleve) {
  ARei modele{};
  modele.Eleve = eleve;
  return eleve == 0 ? std::vector<uint32_t>{} : ListerRei(3, modele, 1);
}

std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerRelationsPilier(uint32_t pilier) {
  ARei modele{};
  modele.Pilier = pilier;
  return pilier == 0 ? std::vector<uint32_t>{} : ListerRei(4, modele, 1);
}

std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerRelationsService(uint32_t service) {
  ARei modele{};
  modele.Service = service;
  return service == 0 ? std::vector<uint32_t>{} : ListerRei(5, modele, 1);
}

std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerRelationsClassePilier(uint32_t classe, uint32_t pilier) {
  return DonnerRelationsElevesPilier(ListerElevesDontDerniereClasseEst(classe), pilier);
}

// Keeps the order of the students and skips those without a relation. A student listed twice
// counts once: for {7, 9, 7}, where 7 has relation 21 and 9 has none, the result is {21}. The
// duplicate search is linear, so the cost grows with the square of the list.
std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerRelationsElevesPilier(const std::vector<uint32_t>& eleves,
                                                                                   uint32_t pilier) {
  std::vector<uint32_t> relations;
  for (uint32_t eleve : eleves)
    if (const uint32_t r = Rechercher(eleve, pilier); r != 0 && std::find(relations.begin(), relations.end(), r) == relations.end())
      relations.push_back(r);
  return relations;
}

std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerTousPiliersEleve(uint32_t eleve) {
  std::vector<uint32_t> piliers;
  TArticle a;
  for (uint32_t r : DonnerRelationsEleve(eleve))
    if (Lire(r, a)) piliers.push_back(a.Pilier);
  return piliers;
}

// Takes the student and pillar from the relation, then stops at the first competence of the pillar
// with an evaluation in any period.
bool TRelationElevePilierDeCompetence::AUneCompetenceEvaluee(uint32_t relation) {
  TArticle a;
  if (!Lire(relation, a)) return false;
  for (uint32_t competence : TCompetence::DonnerCompetencesPilier(a.Pilier))
    if (TRelationEleveCompetence::Existe(a.Eleve, competence)) return true;
  return false;
}

std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerPiliersEleve(uint32_t eleve) {
  std::vector<uint32_t> piliers;
  TArticle a;
  // Lire has to come first, because the other tests read `a`. AUneCompetenceEvaluee reads the
  // relation into an article of its own and leaves `a` intact. A relation with no evaluation,
  // observation or value is left out here, whereas DonnerTousPiliersEleve keeps it.
  for (uint32_t r : DonnerRelationsEleve(eleve))
    if (Lire(r, a) && (AUneCompetenceEvaluee(r) || a.Observation != 0 || a.Evaluation != TEC_NonRempli))
      piliers.push_back(a.Pilier);
  return piliers;
}

// Gives at most one evaluation per competence, the one without period if it exists, otherwise that
// of the highest period. Competences not evaluated add nothing, so the list can be shorter than
// the pillar's.
std::vector<uint32_t> TRelationElevePilierDeCompetence::DonnerDernieresEvaluationsPilier(uint32_t eleve, uint32_t pilier) {
  std::vector<uint32_t> evaluations;
  for (uint32_t competence : TCompetence::DonnerCompetencesPilier(pilier))
    if (const uint32_t e = TRelationEleveCompetence::RechercherDerniere(eleve, competence)) evaluations.push_back(e);
  return evaluations;
}

namespace {
// How many of the competence evaluations hold the value.
int32_t CompterEvaluationsDeValeur(const std::vector<uint32_t>& evaluations, uint8_t valeur) {
  // One article serves all the reads, which works because Lire blanks it each time. An evaluation
  // that cannot be read is not counted, even when the value sought is 0.
  TArticleRelationEleveCompetence e;
  return int32_t(std::count_if(evaluations.begin(), evaluations.end(), [&](uint32_t r) {
    return TRelationEleveCompetence::Lire(r, e) && e.Evaluation == valeur;
  }));
}
}  // namespace

int32_t TRelationElevePilierDeCompetence::CompterEvaluationsPilier(uint32_t eleve, uint32_t pilier, uint8_t valeur) {
  return CompterEvaluationsDeValeur(DonnerDernieresEvaluationsPilier(eleve, pilier), valeur);
}

std::string TRelationElevePilierDeCompetence::DonnerObservation(uint32_t relation, bool uneLigne) {
  TArticle a;
  std::string texte;
  if (Lire(relation, a) && a.Observation != 0) LireTexteLong(a.Observation, texte);
  return uneLigne ? competences::SurUneLigne(texte) : texte;
}

// A default service exists only for the LVEA2 pillar, where it is the student's LV1 service. In
// other cases, or without the hook, 0 stands for no service.
uint32_t TRelationElevePilierDeCompetence::DonnerServiceParDefaut(uint32_t pilier, uint32_t eleve) {
  auto& lv1 = CrochetsPiliers().ServiceLV1DeEleve;
  if (pilier == 0 || !TParametragePilierDeCompetence::EstPilierLVEA2(pilier) || !lv1) return 0;
  return lv1(eleve);
}

// `niveau` is written only when the result is true. With TEC_Acquis a collège pillar gives 2 and a
// lycée pillar 3; any other value gives one level less, 1 and 2.
bool TRelationElevePilierDeCompetence::DonnerNiveauB2I(uint32_t eleve, uint32_t relation, uint8_t& niveau,
                                                       uint8_t valeur) {
  TArticle a;
  if (eleve == 0 || !Lire(relation, a) || a.Pilier == 0) return false;
  const bool acquis = valeur == TEC_Acquis;
  if (TParametragePilierDeCompetence::EstPilierB2ICollege(a.Pilier)) {
    niveau = acquis ? 2 : 1;
    return true;
  }
  if (TParametragePilierDeCompetence::EstPilierB2ILycee(a.Pilier)) {
    niveau = acquis ? 3 : 2;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- rights

bool TRelationElevePilierDeCompetence::ProfesseurLVEA2DeEleve(uint32_t eleve, uint32_t professeur) {
  // Follows the student's relation for the LVEA2 pillar to its service, then asks the hook whether
  // the teacher gives that service. If no such pillar is set, Rechercher receives 0 and finds no
  // relation, so the answer is false.
  const auto& enseigne = CrochetsPiliers().EstProfesseurDuService;
  TArticle a;
  const uint32_t relation = Rechercher(eleve, TParametragePilierDeCompetence::DonnerPilierLVEA2());
  return enseigne && relation != 0 && Lire(relation, a) && a.Service != 0 && enseigne(professeur, a.Service);
}

bool TRelationElevePilierDeCompetence::ProfesseurLVEA2DeClasse(uint32_t classe, uint32_t professeur) {
  const auto& eleves = CrochetsPiliers().ElevesDeClasseSurAnnee;
  // The fallback on the last class is used only when the hook is unset. An empty list returned by
  // the hook is taken as it is.
  for (uint32_t eleve : eleves ? eleves(classe) : ListerElevesDontDerniereClasseEst(classe))
    if (ProfesseurLVEA2DeEleve(eleve, professeur)) return true;
  return false;
}

// The order of the tests matters: LVEA2 depends on the service alone and B2I is open to any
// teacher, so the teacher's authorisation is consulted just for the remaining pillars.
bool TRelationElevePilierDeCompetence::ProfesseurPeutEvaluerPilierEleve(uint32_t eleve, uint32_t professeur,
                                                                         uint32_t pilier) {
  if (TParametragePilierDeCompetence::EstPilierLVEA2(pilier)) return ProfesseurLVEA2DeEleve(eleve, professeur);
  if (TParametragePilierDeCompetence::EstPilierB2I(pilier)) return true;
  return TAutorisationProfesseur::PeutEvaluerPilier(professeur, pilier);
}

// Teacher 0 means that no teacher restricts the request, so it is granted.
bool TRelationElevePilierDeCompetence::PeutEvaluerPilierEleve(uint32_t eleve, uint32_t professeur, uint32_t pilier) {
  return professeur == 0 || ProfesseurPeutEvaluerPilierEleve(eleve, professeur, pilier);
}

// Only LVEA2 narrows the answer for a class. A true result for another pillar does not mean that
// PeutEvaluerPilierEleve accepts each student, since that one also consults the authorisation.
bool TRelationElevePilierDeCompetence::PeutEvaluerPilierClasse(uint32_t classe, uint32_t professeur, uint32_t pilier) {
  if (professeur != 0 && TParametragePilierDeCompetence::EstPilierLVEA2(pilier))
    return ProfesseurLVEA2DeClasse(classe, professeur);
  return true;
}

bool TRelationElevePilierDeCompetence::ProfesseurAutoriseSurPilier(uint32_t professeur, uint32_t pilier) {
  return TAutorisationProfesseur::AutoriseParticulier(professeur, pilier);
}

// Counts over all periods, unlike CompterEvaluationsPilier. A competence holding the value in
// periods 1 and 3 counts twice here, but once there.
int32_t TRelationElevePilierDeCompetence::DonnerNombreCompetencesEvalueesEleve(uint32_t eleve, uint32_t pilier,
                                                                                uint8_t valeur) {
  return CompterEvaluationsDeValeur(TRelationEleveCompetence::DonnerEvaluationsElevePilier(eleve, pilier), valeur);
}

bool TRelationElevePilierDeCompetence::ProfesseurAvecServiceDeRelation(uint32_t professeur) {
  const auto& services = CrochetsPiliers().ServicesPrincipauxDeProfesseur;
  if (!services || professeur == 0) return false;
  for (uint32_t service : services(professeur))
    if (ExisteRelationService(service)) return true;
  return false;
}

// Without a teacher, one pillar is enough. With one, the same pillar must pass both the particular
// authorisation and the evaluation right; passing one test each on two pillars does not count.
bool TRelationElevePilierDeCompetence::EleveAvecPiliersEvaluables(uint32_t eleve, uint32_t professeur) {
  const std::vector<uint32_t> piliers = DonnerTousPiliersEleve(eleve);
  if (professeur == 0) return !piliers.empty();
  for (uint32_t pilier : piliers)
    if (TAutorisationProfesseur::AutoriseParticulier(professeur, pilier) && PeutEvaluerPilierEleve(eleve, professeur, pilier))
      return true;
  return false;
}

bool TRelationElevePilierDeCompetence::UnEleveDeListeAvecPiliersEvaluables(const std::vector<uint32_t>& eleves,
                                                                            uint32_t professeur) {
  const auto& classeAnnuelle = ServicesEleve().DerniereClasseSurAnnee;
  // Students without a class this year are skipped, and without this hook no class can be known,
  // so the answer is false for the whole list.
  if (!classeAnnuelle) return false;
  for (uint32_t eleve : eleves)
    if (eleve != 0 && classeAnnuelle(eleve) != 0 && EleveAvecPiliersEvaluables(eleve, professeur)) return true;
  return false;
}

bool TRelationElevePilierDeCompetence::UnEleveAvecPiliersEvaluables(const std::vector<uint32_t>& idents,
                                                                     uint32_t professeur) {
  const TTableDomaine* table = DonnerTableDomaine(".ELE");
  if (table == nullptr) return false;
  std::vector<uint32_t> eleves;
  // Turns idents into the record numbers used in memory. An ident that yields 0 may stay in the
  // list, as the next function skips it.
  for (uint32_t ident : idents) eleves.push_back(table->DonnerReference(ident));
  return UnEleveDeListeAvecPiliersEvaluables(eleves, professeur);
}

bool TRelationElevePilierDeCompetence::UnGroupeAvecPiliersEvaluables(const std::vector<uint32_t>& groupes,
                                                                      uint32_t professeur) {
  if (DonnerTableDomaine(".RGE") == nullptr) return false;
  const auto& debutAnnee = ServicesEleve().DebutAnneeScolaire;
  // The date counts in days, so the window for group membership runs from the start of the school
  // year to 364 days later.
  const double debut = debutAnnee ? debutAnnee() : 0;
  for (uint32_t groupe : groupes) {
    std::vector<uint32_t> eleves;
    TRelationGroupeEleve::DonnerElevesDeGroupe(groupe, eleves, debut, debut + 364);
    if (UnEleveDeListeAvecPiliersEvaluables(eleves, professeur)) return true;
  }
  return false;
}

}  // namespace korvale
