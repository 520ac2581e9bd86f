#pragma once
// The classes taking part in an internship session (class table ".RSC",
// "RELATIONSESSIONDESTAGECLASSE", class TNetRelationSessionDeStageClasse, from base files
// 10.0.0.0, self-numbering): one record per (session, class) pair.
//
// Invariants:
//   1. A pair is related at most once: key 3 (session, class) and key 4 (class, session) are
//      both unique; a pair given twice answers code 37.
//   2. A relation needs both: a model without an existing session answers 124, without an
//      existing class 54; one read without them fails the base's verification, whose repair
//      deletes it.
//   3. Deleting a session or a class deletes its relations (the class through
//      `CrochetsClasse().SupprimerDependancesClasse`, internships last); the last class of a
//      session going leaves the session.
// Changes go through the generated orders of domain/orders/OrdresKor_RelationSessionDeStageClasse
// (coded results of module 179). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationSessionDeStageClasse {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroSessionDeStage;  // ".SDS"
  uint32_t NumeroClasse;          // ".CLA"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationSessionDeStageClasse) == 16);

#define CHAMPS_RELATION_SESSION_DE_STAGE_CLASSE(X)                                          \
  X(Ident, champ::Valeur) X(NumeroSessionDeStage, champ::Reference(".SDS", "Session de stage inexistante").Effacer()) \
  X(NumeroClasse, champ::Reference(".CLA", "Classe r\xE9" "f\xE9rence inexistante").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationSessionDeStageClasse, TArticleRelationSessionDeStageClasse,
                     CHAMPS_RELATION_SESSION_DE_STAGE_CLASSE)
#undef CHAMPS_RELATION_SESSION_DE_STAGE_CLASSE

inline constexpr uint32_t MODULE_RELATION_SESSION_DE_STAGE_CLASSE = 179;

// Registers the table and its orders, and the class deletion's step (start-up), after the
// sessions.
void InitialiserRelationSessionDeStageClasse();
#define ALIAS_RELATION_SESSION_DE_STAGE_CLASSE(X, t)                                                    \
  X(t, Table, TableRelationSessionDeStageClasse, InitialiserRelationSessionDeStageClasse)               \
  X(t, RechercherParIdent, RechercherRelationSessionDeStageClasse)                                      \
  X(t, Courant, RelationSessionDeStageClasseCourante, TArticleRelationSessionDeStageClasse)             \
  X(t, NumerosPar, DonnerRelationsDeSessionDeStage, CLE_SESSION_CLASSE, NumeroSessionDeStage, uint32_t) \
  X(t, NumerosPar, DonnerRelationsDeClasse, CLE_CLASSE_SESSION, NumeroClasse, uint32_t)                 \
  X(t, OrdreForce, SupprimerRelationSessionDeStageClasse, TOrdreSupprimerRelationSessionDeStageClasse)   \
  X(t, ParcourirDe, ParcourirRelationsDeSessionDeStage, DonnerRelationsDeSessionDeStage, uint32_t)  /* Walks (each relation current in turn; `action` answering true stops the walk, which may delete the current relation). */ \
  X(t, ParcourirDe, ParcourirRelationsDeClasse, DonnerRelationsDeClasse, uint32_t)  /* the same for a class */ \
  X(t, TexteTrace, DecrireRelationSessionDeStageClasse)  /* "Ident = n;SessionDeStage = s;Classe = c;" (record numbers). */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_SESSION_DE_STAGE_CLASSE)

// The pair's relation becomes current; false when none.
bool RechercherRelationSessionDeStageClasseParSessionEtClasse(uint32_t session, uint32_t classe);
inline bool EstRelationSessionDeStageClasseParDefaut() { return false; }

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
bool CreerRelationSessionDeStageClasse(uint32_t session, uint32_t classe, uint8_t genre = 0,
                                       IPtr<IResultatParCode>* resultat = nullptr);
bool CreerRelationSessionDeStageClasseSurModele(const TArticleRelationSessionDeStageClasse& modele, uint8_t genre = 0,
                                                IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerTableauRelationsSessionDeStageClasse(const std::vector<uint32_t>& relations, uint8_t genre = 0,
                                                   IPtr<IResultatParCode>* resultat = nullptr);
// The class's relations deleted (genre 0), when it has any: the class deletion's step.
void SupprimerRelationsSessionDeStageDeClasse(uint32_t classe);
// A session's deletion: its relations first, in one array order run here with its genre; the
// failure is raised (TExceptionResultatParCode).
void SupprimerRelationsDeSessionAvant(uint32_t session, uint8_t genre);

}  // namespace korvale
