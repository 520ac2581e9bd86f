#pragma once
// The subject-student relation (".RME", table code 42, family 0x2C, counter word 38): for each
// student and each of two school years (`Annee` 0 the previous year, 1 the current one), the
// ordered list of the subjects the student follows as options, ranks 1 to 12.
//
// Invariants: a student follows a subject at most once a year (key 2) and each rank of a year's
// list holds one subject (key 3). A creation either places its subject (moving the subjects from
// its rank to the first free rank down by one) or changes nothing: a full list refuses it and no
// subject is lost. A relation whose subject or student is deleted goes with it.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationMatiereEleve {
  int32_t Position;
  uint32_t Ident;
  uint8_t Annee;  // 0 previous year, 1 current year
  uint8_t AnneeSuite[3];  // copied along with the year
  uint32_t Matiere;  // ".MAT"
  uint32_t Eleve;    // ".ELE"
  uint32_t Ordre;    // 1..12
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationMatiereEleve) == 24 && offsetof(TArticleRelationMatiereEleve, Matiere) == 12);

inline constexpr uint32_t RANG_MATIERE_ELEVE_MAXIMUM = 12;

void InitialiserRelationMatiereEleve();
#define ALIAS_RELATION_MATIERE_ELEVE(X, t)                                                         \
  X(t, Table, TableRelationMatiereEleve, InitialiserRelationMatiereEleve)                          \
  X(t, Supprimer, SupprimerRelationMatiereEleveCourante)                   /* 0x802C0300; false */ \
  X(t, SupprimerDeIdent, SupprimerRelationMatiereEleveDeNumero)                                    \
  X(t, Courant, RelationMatiereEleveCourante, TArticleRelationMatiereEleve)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_MATIERE_ELEVE)

// 0x802C0100 (record numbers): `matiere` at rank `ordre` of the student's list of `annee`. Rank 1
// without `inserer` starts the list again. False when the subject or the student is missing, the
// student already has the subject that year, or no rank from `ordre` to 12 is free.
bool CreerRelationMatiereEleve(uint32_t matiere, uint32_t eleve, uint32_t ordre, bool inserer, uint8_t annee);
bool ModifierRelationMatiereEleveCourante(const TArticleRelationMatiereEleve& article);  // 0x802C0200
bool ModifierMatiereRelationMatiereEleveCourante(uint32_t matiere);                      // 0x802C0201
bool SupprimerRelationMatiereEleve(uint32_t matiere, uint32_t eleve, uint8_t annee);
void SupprimerMatieresDeEleve(uint32_t eleve, uint8_t annee);

bool PositionnerRelationMatiereEleveDeRang(uint32_t ordre, uint32_t eleve);  // current year
// The relations of the student for that year in rank order, the subject table on each subject.
bool ParcourirMatieresDeEleve(uint32_t eleve, uint8_t annee, const std::function<bool()>& traitement);
uint32_t CompterMatieresDeEleve(uint32_t eleve, uint8_t annee);
// The relations of the subject (every year with `toutesAnnees`), the student table on each.
bool ParcourirElevesDeMatiere(uint32_t matiere, bool toutesAnnees, uint8_t annee,
                              const std::function<bool()>& traitement);
bool EleveSuitMatiere(uint32_t matiere, uint32_t eleve);  // current year
std::string DonnerLibelleAnneeRelation(uint8_t annee);
std::string DonnerTexteTraceRelationMatiereEleve();
// Steps of a student's year passage, on the current relation.
bool BasculerRelationMatiereEleveEnAnneePrecedente();
bool CopierRelationMatiereEleveEnAnneePrecedente();

void VerifierRelationsMatiereEleveApresChargement();

}  // namespace korvale
