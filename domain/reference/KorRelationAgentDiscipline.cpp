/*
 * Declares to the table engine the relation between staff members and disciplines, and offers
 * lookups, walks and changes on it. Lookups and walks use two keys, one for each direction, and a
 * walk hands its step the relation as the current record. Changes leave here as orders; no record
 * is written directly. When a staff member or a discipline asks through its hook for its relations
 * to go, their record numbers are collected first, then sent together in one deletion order.
 * Registration must follow that of the staff and the disciplines, whose hooks are filled here.
 */
#include "domain/reference/KorRelationAgentDiscipline.h"

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresRelationAgentDiscipline.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDiscipline.h"

namespace korvale {

#define CHAMPS_RELATION_AGENT_DISCIPLINE(X) \
  X(Ident, champ::Valeur) X(Agent, champ::Reference(".AGE").Effacer()) X(Discipline, champ::Reference(".DSP").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationAgentDiscipline, TArticleRelationAgentDiscipline, CHAMPS_RELATION_AGENT_DISCIPLINE)
#undef CHAMPS_RELATION_AGENT_DISCIPLINE

namespace {
// Key numbers as the engine counts them: the first entry of CLES_RELATION_AGENT_DISCIPLINE is key
// 2, the second key 3. Reordering that array without changing these constants would search on the
// wrong leading field.
constexpr int32_t CLE_AGENT_RELATION_DISCIPLINE = 2, CLE_DISCIPLINE_RELATION_AGENT = 3;
std::string TexteTraceRelationAD(const uint8_t* a) {
  return DonnerTexteTraceRelationAgentDiscipline(ArticleDeOctets<TArticleRelationAgentDiscipline>(a));
}
}  // namespace

// A record takes 12 bytes in the file, three fields of 4 bytes (Ident, Agent, Discipline), against
// 16 in memory, where Position is added.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_AGENT_DISCIPLINE[] = {{.Taille = 12}};
// The pair is unique in the first key only; the second holds the same pairs turned round. Each
// direction needs its own leading field, so that the relations of one staff member, or of one
// discipline, stand together.
inline constexpr TCleTable CLES_RELATION_AGENT_DISCIPLINE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRelationAgentDiscipline, Agent, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationAgentDiscipline, Discipline, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRelationAgentDiscipline, Discipline, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationAgentDiscipline, Agent, ComparerCardinaux)}}};
// A relation stands only while both its staff member and its discipline do (0 designates none).
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_AGENT_DISCIPLINE[] = {
    {.Texte = "V\xE9rification RelationAgentDiscipline : Perte r\xE9" "f\xE9rence Agent ",
     .Champ = ChampRelationAgentDiscipline::Agent,
     .Supprimer = SupprimerRelationAgentDisciplineCourante,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationAgentDiscipline : Perte r\xE9" "f\xE9rence Discipline ",
     .Champ = ChampRelationAgentDiscipline::Discipline,
     .Supprimer = SupprimerRelationAgentDisciplineCourante,
     .ZeroPerdu = true}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_AGENT_DISCIPLINE = {
    .Extension = ".RAD",
    .Code = 96,
    .Compteur = 98,
    .TailleMemoire = sizeof(TArticleRelationAgentDiscipline),
    .Champs = ChampRelationAgentDiscipline::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_AGENT_DISCIPLINE,
    .Cles = CLES_RELATION_AGENT_DISCIPLINE,
    .Depuis = {9, 0, 0, 0},
    .Forme = TFormeDeclaration::ClasseCommeSimple,
    .Classe = "TNetRelationAgentDiscipline",
    .Verificateurs = VERIFICATEURS_RELATION_AGENT_DISCIPLINE,
    .TexteTrace = TexteTraceRelationAD};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_AGENT_DISCIPLINE));

void InitialiserRelationAgentDiscipline() {
  // Both tables must stand before this one: its fields refer to them, and their hooks are filled
  // below.
  InitialiserAgent();
  InitialiserDiscipline();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_AGENT_DISCIPLINE);
  InitialiserOrdresRelationAgentDiscipline();
  // These hooks carry the deletion from the other side: the staff and discipline units call them
  // without knowing this table.
  CrochetsAgent().SupprimerRelationsDiscipline.Enregistrer("KorRelationAgentDiscipline", SupprimerRelationsDeAgent);
  CrochetsDiscipline().SupprimerRelations.Enregistrer("KorRelationAgentDiscipline", SupprimerRelationsDeDiscipline);
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_AGENT_DISCIPLINE, TableRelationAgentDiscipline,
                      DESCRIPTION_RELATION_AGENT_DISCIPLINE, ChampRelationAgentDiscipline)

bool RechercherRelationAgentEtDiscipline(uint32_t agent, uint32_t discipline) {
  // Only the two fields compared by the key are filled; Position and Ident stay 0 and play no part
  // in the search.
  TArticleRelationAgentDiscipline modele{};
  modele.Agent = agent;
  modele.Discipline = discipline;
  return TableRelationAgentDiscipline().Rechercher(CLE_AGENT_RELATION_DISCIPLINE, reinterpret_cast<const uint8_t*>(&modele));
}

std::string DonnerTexteTraceRelationAgentDiscipline(const TArticleRelationAgentDiscipline& relation) {
  return "Ident = " + std::to_string(relation.Ident) + ";Agent = " + DonnerNomAgentDeArticle(relation.Agent) +
         ";Discipline = " + DonnerLibelleDisciplineDeReference(relation.Discipline) + ";";
}

bool ParcourirDisciplinesDeAgent(uint32_t agent, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationAgentDiscipline();
  // The list of numbers is complete before the first step runs, so a step that deletes the current
  // relation does not disturb the search.
  return t.ParcourirNumeros(
      NumerosParChamp(t, CLE_AGENT_RELATION_DISCIPLINE, &TArticleRelationAgentDiscipline::Agent, agent), traitement);
}
bool ParcourirAgentsDeDiscipline(uint32_t discipline, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationAgentDiscipline();
  return t.ParcourirNumeros(
      NumerosParChamp(t, CLE_DISCIPLINE_RELATION_AGENT, &TArticleRelationAgentDiscipline::Discipline, discipline),
      traitement);
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationsAgentDiscipline(uint32_t identAgent, const std::vector<uint32_t>& identsDisciplines) {
  // The order takes idents, not record numbers: a caller holding numbers must convert them first.
  TTableauIndices idents;
  for (uint32_t ident : identsDisciplines) idents.Ajouter(ident);
  return ExecuterOrdreKorVale<TOrdreCreerRelationAgentDiscipline>(identAgent, &idents);
}
bool SupprimerRelationAgentDisciplineCourante() {
  return ExecuterOrdreKorVale<TOrdreSupprimerRelationAgentDiscipline>(TableRelationAgentDiscipline().IdentCourant());
}
bool SupprimerTableauRelationsAgentDiscipline(const std::vector<uint32_t>& relations) {
  // Nothing to delete counts as success, and no order is sent.
  if (relations.empty()) return true;
  TTableDomaine& t = TableRelationAgentDiscipline();
  TTableauIndices idents;
  // Numbers become idents for the order; one whose ident is 0 is left out. With relations 4 and 9,
  // where 9 gives ident 0, only the ident of 4 is sent.
  for (uint32_t numero : relations)
    if (const uint32_t ident = t.DonnerIdent(numero)) idents.Ajouter(ident);
  TTableDomaine::TPosition position(t);
  return ExecuterOrdreKorVale<TOrdreSupprimerTabRelationAgentDiscipline>(&idents);
}

namespace {
// Runs either walk only to note the record numbers, without deleting during it. A table that is
// not loaded gives an empty list, which the deletion then takes as success.
std::vector<uint32_t> RelationsAD(bool (*parcourir)(uint32_t, const std::function<bool()>&), uint32_t element) {
  std::vector<uint32_t> relations;
  if (TableRelationAgentDiscipline().Xi() == nullptr) return relations;
  parcourir(element, [&] {
    relations.push_back(TableRelationAgentDiscipline().NumeroCourant());
    return false;
  });
  return relations;
}
}  // namespace

void SupprimerRelationsDeAgent(uint32_t agent) {
  SupprimerTableauRelationsAgentDiscipline(RelationsAD(ParcourirDisciplinesDeAgent, agent));
}
void SupprimerRelationsDeDiscipline(uint32_t discipline) {
  SupprimerTableauRelationsAgentDiscipline(RelationsAD(ParcourirAgentsDeDiscipline, discipline));
}

}  // namespace korvale
