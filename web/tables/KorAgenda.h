#pragma once
// The web agenda: its events (".IEV") and the links of an event to the classes (".IEC"), groups
// (".IEG") and teachers (".IEP") it is addressed to.
// - The server gives the event's fields no meaning beyond their form: the clients and the web
//   servers fill and read them. The whole record travels as the 336-byte file record (0x0100,
//   0x0200, the engine's); each field has its change code (0x0201 to 0x0209), which answers
//   false and sends no notice when the value is the stored one (a date-time compared as a real).
// - The three link tables are one description (domain/orientation/TablesOrientation.h,
//   `TTableLien`): key 2 (event, target) unique, key 3 (target, event); 0x0100 links two
//   records given by ident, 0x0101 links the parameter's event to an ident buffer of targets
//   and answers the targets linked, 0x0301 deletes listed links and answers an empty buffer.
// - Deleting an event deletes its links first (each with its notice), then the event; deleting
//   a class, a group or a teacher deletes its links and keeps the events.
// - A teachers' file carries no event of its own (its events are read past); its links are
//   matched by ident or created when the base knows both sides. A link read without its event
//   is dropped; one whose target is unknown keeps 0 there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEvenement {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> TexteCourt;
  uint8_t Bourrage1[3];
  double DateHeure1, DateHeure2, DateHeure3, DateHeure4;
  uint8_t Octet1;
  uint8_t Bourrage2[3];
  int32_t Nombre;
  TTexteCourt<255> TexteLong;
  uint8_t Octet2;
  uint8_t Bourrage3[7];
};
struct TArticleLienEvenement {
  int32_t Position;
  uint32_t Ident;
  uint32_t Evenement;  // record number of the event, 0 none
  uint32_t Cible;      // record number of the class, group or teacher, 0 none
};
#pragma pack(pop)
static_assert(sizeof(TArticleEvenement) == 336 && offsetof(TArticleEvenement, DateHeure1) == 32 &&
              offsetof(TArticleEvenement, Nombre) == 68 && offsetof(TArticleEvenement, TexteLong) == 72 &&
              offsetof(TArticleEvenement, Octet2) == 328);
static_assert(sizeof(TArticleLienEvenement) == 16);

void InitialiserAgenda();
// A new event with the fields given (its position and ident are the table's); it is current.
#define ALIAS_EVENEMENT(X, t)                           \
  X(t, Table, TableEvenement, InitialiserAgenda)        \
  X(t, Creer, CreerEvenement, TArticleEvenement)
KORVALE_DECLARER_ALIAS(ALIAS_EVENEMENT)
TTableDomaine& TableLienEvenementClasse();
TTableDomaine& TableLienEvenementGroupe();
TTableDomaine& TableLienEvenementProfesseur();

// The links of an event (record number) in each table, and those of a class, group, teacher.
std::vector<uint32_t> LiensEvenementClasses(uint32_t evenement);
std::vector<uint32_t> LiensEvenementGroupes(uint32_t evenement);
std::vector<uint32_t> LiensEvenementProfesseurs(uint32_t evenement);
std::vector<uint32_t> LiensClasseEvenements(uint32_t classe);
std::vector<uint32_t> LiensGroupeEvenements(uint32_t groupe);
std::vector<uint32_t> LiensProfesseurEvenements(uint32_t professeur);
// Links an event to a class, group or teacher (record numbers); the link is current.
bool CreerLienEvenementClasse(uint32_t evenement, uint32_t classe);
bool CreerLienEvenementGroupe(uint32_t evenement, uint32_t groupe);
bool CreerLienEvenementProfesseur(uint32_t evenement, uint32_t professeur);

}  // namespace korvale
