#pragma once
// The publications of an item to classes (".IRC", code 115, family 0x78, counter 115) and to
// groups (".IRG", code 116, family 0x79, counter 116): links of two tables
// (domain/orientation/TablesOrientation.h, `TTableLien`), an item published at most once to a
// class or a group. The class links hold (item, class), the group links (group, item).
// - 0x0100 links two records given by ident (both must exist, else the answer [0][ident]); 0x0101 publishes the parameter's
//   item to an ident buffer of classes (groups) and answers the ones newly linked (an unknown
//   item or an empty list does nothing and answers true); 0x0301 deletes listed links and
//   answers an empty buffer.
// - Withdrawing an item from a class (group) deletes the answers to that item of the students
//   who were in the class (group) on their answer's date, among those who belonged to it during
//   the school year; the others' answers stay.
// - Deleting a class or a group deletes its publications, so withdrawing them.
// - A teachers' file's link the base lacks is created when the base knows both sides; a link
//   read without its item is dropped.
#include <cstdint>
#include <vector>

#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationClasseInfosDiverses {
  int32_t Position;
  uint32_t Ident;
  uint32_t Information;  // record numbers
  uint32_t Classe;
};
struct TArticleRelationGroupeInfosDiverses {
  int32_t Position;
  uint32_t Ident;
  uint32_t Groupe;
  uint32_t Information;
};
#pragma pack(pop)

void InitialiserPublicationsInfosDiverses();
TTableDomaine& TableRelationClasseInfosDiverses();
TTableDomaine& TableRelationGroupeInfosDiverses();

bool CreerRelationClasseInfosDiverses(uint32_t classe, uint32_t information);
bool CreerRelationGroupeInfosDiverses(uint32_t information, uint32_t groupe);
// The publications (record numbers) of an item, of a class, of a group.
std::vector<uint32_t> RelationsClasseDeInfosDiverses(uint32_t information);
std::vector<uint32_t> RelationsGroupeDeInfosDiverses(uint32_t information);
std::vector<uint32_t> RelationsInfosDiversesDeClasse(uint32_t classe);
std::vector<uint32_t> RelationsInfosDiversesDeGroupe(uint32_t groupe);
// Withdraws an item from the listed classes (groups), each with its answers.
void SupprimerRelationsClasseInfosDiverses(const std::vector<uint32_t>& relations);
void SupprimerRelationsGroupeInfosDiverses(const std::vector<uint32_t>& relations);

}  // namespace korvale
