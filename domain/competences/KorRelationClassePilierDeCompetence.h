#pragma once
// The class-pillar relations (".RCI", class TNetRelationClassePilierDeCompetence): the competence
// pillars a class carries. When a class receives a pillar every student of the class receives a
// student-pillar relation (its creation order); the base control gives the missing ones
// (`ControlerRelationsElevesPiliers`). Key 3 (class, pillar) is unique, key 4 (pillar, class). A
// class table that numbers its records itself, from base version 10.0.0.0 on; no default rows.
// Its orders (module 190) are in OrdresKor_RelationsPiliers.h. Lookups keep the table's
// position. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationClassePilierDeCompetence {
  int32_t Position;
  uint32_t Ident;
  uint32_t Classe;
  uint32_t Pilier;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationClassePilierDeCompetence) == 16);

inline constexpr uint32_t MODULE_RELATION_CLASSE_PILIER = 190;

TTableDomaine& TableRelationClassePilierDeCompetence();
bool PositionnerRelationClassePilierSurNumero(uint32_t ident);
bool PositionnerRelationClassePilierSurClassePilier(uint32_t classe, uint32_t pilier);
// The base-control step: every student whose last class of the year carries a pillar gets the
// relation it lacks (default service). Never fails.
int32_t ControlerRelationsClassePilierDeCompetence();
void ControlerRelationsElevesPiliers();

struct TRelationClassePilierDeCompetence {
  using TArticle = TArticleRelationClassePilierDeCompetence;
  static bool Existe(uint32_t classe, uint32_t pilier) { return Rechercher(classe, pilier) != 0; }
  static uint32_t Rechercher(uint32_t classe, uint32_t pilier);
  static bool Lire(uint32_t relation, TArticle& article);
  static void InitialiserArticle(TArticle& article) { article = TArticle{}; }
  static std::vector<uint32_t> DonnerRelationsClasse(uint32_t classe);
  static std::vector<uint32_t> DonnerRelationsPilier(uint32_t pilier);
  static std::vector<uint32_t> DonnerPiliersClasse(uint32_t classe);
  static std::vector<uint32_t> DonnerClassesPilier(uint32_t pilier);
  // Without teacher: the class carries a pillar.
  static bool ClasseAvecPiliers(uint32_t classe) { return !DonnerRelationsClasse(classe).empty(); }
  // With a teacher: the teacher's profile lets it evaluate one of the class's pillars.
  static bool ClasseAvecPiliers(uint32_t classe, uint32_t professeur);
  // The first class of the list (idents) that passes.
  static bool UneClasseAvecPiliers(const std::vector<uint32_t>& classes, uint32_t professeur);
  // The teacher teaches one of the classes that carry the pillar (a service or course of it).
  static bool ProfesseurConcerneParPilier(uint32_t professeur, uint32_t pilier);
  static bool ProfesseurConcerneParB2ICollege(uint32_t professeur);
  static bool ProfesseurConcerneParB2ILycee(uint32_t professeur);
};

}  // namespace korvale
