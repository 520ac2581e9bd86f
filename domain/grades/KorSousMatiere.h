#pragma once
// The sub-subjects (".SSM", table code 19, family 0x18, counter word 16): the named parts of a
// subject that are taught and graded apart (written and oral ...). Sub-services designate them.
//
// Invariants:
//   1. No two unmarked sub-subjects of one subject share a name, without case (key 2); names are
//      cut to 20 characters.
//   2. Deleting a sub-subject deletes the services that designate it first; it is never refused.
// The deletion mark is set only in teachers' files (a sub-subject the teacher deleted); walks and
// searches by name read unmarked records only. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSousMatiere {
  int32_t Position;
  uint32_t Ident;
  uint32_t Matiere;  // ".MAT"
  TTexteCourt<20> Nom;
  uint8_t Marque;  // deletion mark of a teacher's file
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSousMatiere) == 36 && offsetof(TArticleSousMatiere, Nom) == 12 &&
              offsetof(TArticleSousMatiere, Marque) == 33);

// Registers the table and its requests (start-up; the subjects first) and fills the subjects'
// hooks (default sub-subjects of a new subject, deletion with its subject).
void InitialiserSousMatiere();
#define ALIAS_SOUS_MATIERE(X, t)                        \
  X(t, Table, TableSousMatiere, InitialiserSousMatiere) \
  X(t, Courant, SousMatiereCourante, TArticleSousMatiere) \
  X(t, ChampDe, DonnerMatiereDeSousMatiere, Matiere, uint32_t)  /* 0 for none; position kept */ \
  X(t, ChampDe, DonnerNomSousMatiere, Nom, std::string)         /* empty for none; position kept */ \
  X(t, Supprimer, SupprimerSousMatiere)                         /* Deletes the current sub-subject after its services (0x80180300); always false. */
KORVALE_DECLARER_ALIAS(ALIAS_SOUS_MATIERE)

// 0x80180100: under subject `matiere` (record number), the name cut to 20; answers the request
// with the new ident (0 and false when the subject does not exist). The new record current.
bool CreerSousMatiere(uint32_t matiere, std::string_view nom);
// Key 2 (unmarked, that subject, the name cut to 20): the record current when found.
bool RechercherSousMatiere(uint32_t matiere, std::string_view nom);
// Under subject `matiere`, the sub-subject of that name, created when missing; 0 for an empty
// name (nothing created).
uint32_t DonnerSousMatiereDeNom(uint32_t matiere, std::string_view nom);
// The unmarked sub-subjects of the subject in name order, each current.
bool ParcourirSousMatieresDeLaMatiere(uint32_t matiere, const std::function<bool()>& traitement);
bool RenommerSousMatiere(std::string_view nom);  // 0x80180201, the current record
bool SousMatiereADesServices(uint32_t sousMatiere);

}  // namespace korvale
