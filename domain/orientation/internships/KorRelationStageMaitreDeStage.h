#pragma once
// The internship-master relation (class table ".RSM", "RELATIONSTAGEMAITREDESTAGE", class
// TNetRelationStageMaitreDeStage, from base files 10.0.0.0, self-numbering): links an internship
// to one of its masters, with the master's appreciation kept as a long text; and the text that
// lists the companies of a student's internships with their masters.
//
// Invariants:
//   1. One relation per internship and master (key 3, unique: code 37); both are required (128
//      no internship, 127 no master, 126 an appreciation named but absent).
//   2. The appreciation order works on the relation's own text only (OrdreTexteLongEntite.h): a
//      client never rewrites nor deletes another record's text through it; an empty text
//      deletes the chain.
//   3. Deleting a relation deletes its appreciation first. An internship's or a master's
//      deletion deletes its relations first, with its genre (`CrochetsStages()`), so no relation
//      keeps a record number the table hands to the next record it creates.
//   4. The verification deletes a relation whose internship or master is lost and clears a lost
//      appreciation.
// Changes go through the generated orders of domain/orders/OrdresKor_RelationStageMaitreDeStage
// (coded results of module 181). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationStageMaitreDeStage {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroStage;          // ".STA", required
  uint32_t NumeroMaitreDeStage;  // ".MDS", required
  uint32_t NumeroAppreciation;   // ".TLG", 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationStageMaitreDeStage) == 20);

#define CHAMPS_RELATION_STAGE_MAITRE(X)                                                       \
  X(Ident, champ::Valeur) X(NumeroStage, champ::Reference(".STA", "Stage inexistant").Effacer())        \
  X(NumeroMaitreDeStage, champ::Reference(".MDS", "Maitre de stage inexistant").Effacer())              \
  X(NumeroAppreciation, champ::Reference(".TLG", "Texte inexistant").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationStageMaitreDeStage, TArticleRelationStageMaitreDeStage, CHAMPS_RELATION_STAGE_MAITRE)
#undef CHAMPS_RELATION_STAGE_MAITRE

inline constexpr uint32_t MODULE_RELATION_STAGE_MAITRE_DE_STAGE = 181;

// Registers the table and its orders, and its steps in the internships' and masters' rules
// (start-up), after both.
void InitialiserRelationStageMaitreDeStage();
#define ALIAS_RELATION_STAGE_MAITRE_DE_STAGE(X, t)                                                      \
  X(t, Table, TableRelationStageMaitreDeStage, InitialiserRelationStageMaitreDeStage)                   \
  X(t, RechercherParIdent, PositionnerRelationStageMaitreDeStageSurNumero)                              \
  X(t, Courant, RelationStageMaitreDeStageCourante, TArticleRelationStageMaitreDeStage)                 \
  X(t, NumerosPar, DonnerRelationsDuStage, CLE_RSM_STAGE_MAITRE, NumeroStage, uint32_t)                 \
  X(t, NumerosPar, DonnerRelationsDuMaitreDeStage, CLE_RSM_MAITRE_STAGE, NumeroMaitreDeStage, uint32_t) \
  X(t, OrdreForce, SupprimerRelationStageMaitreDeStage, TOrdreSupprimerRelationStageMaitreDeStage)      \
  X(t, OrdreTexte, ModifierAppreciationRelationStageMaitreDeStage, TOrdreModifierAppreciationRelationStageMaitreDeStage) \
  X(t, TexteTrace, DonnerTexteTraceRelationStageMaitreDeStage)  /* "Ident = n;Stage = s;Maitre de Stage = m;" */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_STAGE_MAITRE_DE_STAGE)

// Key 3, exact match: the relation becomes current.
bool PositionnerRelationStageMaitreDeStage(uint32_t stage, uint32_t maitre);
uint32_t DonnerRelationStageMaitreDeStage(uint32_t stage, uint32_t maitre);  // 0 when either is 0 or none
inline bool EstRelationStageMaitreDeStageParDefaut() { return false; }
std::vector<uint32_t> DonnerMaitresDeStageDuStage(uint32_t stage);
// The pair's appreciation, empty when none; `surUneLigne`: each line break (CR LF) a space.
std::string DonnerAppreciationMaitreDeStage(uint32_t stage, uint32_t maitre, bool surUneLigne);

// The companies of a student's internships (all, or all but the interrupted ones), each with
// its masters in brackets, as one comma text: items sorted without case, duplicates dropped; an
// item holding a blank, a control character or a comma is written between two spaces, each
// space in it doubled.
std::string DonnerListeEntrepriseMaitreDeStageDeLEleve(uint32_t eleve, bool tousLesStages);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new relation.
bool CreerRelationStageMaitreDeStage(uint32_t stage, uint32_t maitre, uint8_t genre = 0,
                                     IPtr<IResultatParCode>* resultat = nullptr);
bool CreerRelationStageMaitreDeStageSurModele(const TArticleRelationStageMaitreDeStage& modele, uint8_t genre = 0,
                                              IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerRelationsStageMaitreDeStage(const std::vector<uint32_t>& relations, uint8_t genre = 0,
                                          IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
