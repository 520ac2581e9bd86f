#pragma once
// The import correspondences (".COR", table code 74, family 0x4B, counter word 75): which
// subject, teacher, class or group of the base an entity named by an outside source (the
// timetable or planning base, the SCONET and STS-Web exports) stands for. A second import of the
// same source finds its entities here by their names (key 2) and asks nothing; the
// correspondence window's answers are stored here (`EnregistrerCorrespondances`). Deleting a
// base entity deletes the correspondences that point to it (key 4), through the deletion hooks
// of the teachers, subjects, classes and groups.
//
// The unit also holds the pending correspondence list: a local Xi table (no base, never saved
// nor sent) that the correspondence window fills, one line per outside entity, and commits on
// Validate.
//
// Invariants: one correspondence per (name 1, name 2, kind), names compared without regard to
// case and cut to 25 characters; clients create correspondences only (0x804B0000). Main thread
// only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "database/xi/Xi.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleCorrespondance {
  int32_t Position;
  uint32_t Ident;
  uint32_t IdentLie;  // the subject, teacher, class or group of the base
  TTexteCourt<25> Nom1;
  TTexteCourt<25> Nom2;
  uint8_t Genre;  // TGenreCorrespondance
};
#pragma pack(pop)
static_assert(sizeof(TArticleCorrespondance) == 65 && offsetof(TArticleCorrespondance, Genre) == 64);

// What name 1 and name 2 hold: subject label and code, teacher's surname and first name, class
// or group name (name 2 empty).
enum TGenreCorrespondance : uint8_t { GC_Matiere = 0, GC_Professeur = 1, GC_Classe = 2, GC_Groupe = 3 };

// Keys of the table beyond the ident (1) and the file position (3).
inline constexpr int32_t CLE_CORRESPONDANCE_NOMS = 2;  // name 1, name 2, kind (unique)
inline constexpr int32_t CLE_CORRESPONDANCE_LIEN = 4;  // kind, linked ident

void InitialiserCorrespondance();
#define ALIAS_CORRESPONDANCE(X, t)                            \
  X(t, Table, TableCorrespondance, InitialiserCorrespondance) \
  X(t, Nombre, DonnerNombreCorrespondances)                   \
  X(t, Courant, CorrespondanceCourante, TArticleCorrespondance)
KORVALE_DECLARER_ALIAS(ALIAS_CORRESPONDANCE)

// 0x804B0000: a new correspondence (names cut to 25); false, the counter where it was, when one
// of those names and kind exists. Answered with the success and the current ident.
bool CreerCorrespondance(uint32_t identLie, std::string_view nom1, std::string_view nom2, uint8_t genre);
// The correspondence of those names (cut to 25) and kind becomes current; false when none.
bool RechercherCorrespondance(std::string_view nom1, std::string_view nom2, uint8_t genre);
// The linked ident of the correspondence of those names and kind, 0 when none.
uint32_t DonnerIdentCorrespondant(std::string_view nom1, std::string_view nom2, uint8_t genre);
// Name 1 of the first correspondence of that kind pointing to `identLie`, empty when none.
std::string DonnerNomSourceCorrespondance(uint8_t genre, uint32_t identLie);
// Deletes (with their notices) every correspondence of that kind pointing to `identLie`.
void SupprimerCorrespondancesArticle(uint8_t genre, uint32_t identLie);
// Commits the pending list for that kind: each line with a chosen ident rewrites the existing
// correspondence of its names when its link differs (a change notice, the base modified), or
// creates one. Lines without a chosen ident leave the table as it is.
void EnregistrerCorrespondances(uint8_t genre);

// ---- The pending correspondence list ----
#pragma pack(push, 1)
struct TCorrespondanceEnAttente {
  TTexteCourt<25> Nom1;
  TTexteCourt<25> Nom2;
  TTexteCourt<25> NomAffiche1;  // the base entity proposed or chosen, or the action's text
  TTexteCourt<25> NomAffiche2;
  uint32_t IdentChoisi;  // 0: none
  uint32_t IdentSource;  // the outside entity's ident in its work table
};
#pragma pack(pop)
static_assert(sizeof(TCorrespondanceEnAttente) == 112 && offsetof(TCorrespondanceEnAttente, IdentSource) == 108);

inline constexpr int32_t CLE_ATTENTE_NOMS = 1;    // name 1, name 2 (unique; the display order)
inline constexpr int32_t CLE_ATTENTE_CHOISI = 2;  // the chosen ident

// Frees any previous list, then creates it empty with its two keys.
void CreerListeCorrespondancesEnAttente();
void LibererListeCorrespondancesEnAttente();
// The list's handle (its buffer is the current line), null when it does not exist.
PXi ListeCorrespondancesEnAttente();
TCorrespondanceEnAttente& CorrespondanceEnAttenteCourante();
// Adds a line (names cut to 25); false when a line of those two names is listed already.
bool AjouterCorrespondanceEnAttente(const TCorrespondanceEnAttente& ligne);
// Writes the current line back.
bool ModifierCorrespondanceEnAttenteCourante();
// Every line in display order, current in turn; stops at the first true.
bool ParcourirCorrespondancesEnAttente(const std::function<bool()>& traitement);

}  // namespace korvale
