#pragma once
// The tracks (".FIL", table code 5, counter word 3, family 0x6B): the year-and-track groupings of
// the national statistics (kind 0 collège, 1 lycée, 2 professional lycée), a label and a second
// text (80 characters each). Every class designates one (`Filiere`).
//
// Invariants:
//   1. A label exists once per kind, whatever its case (key 2).
//   2. The 40 national tracks are created in a new base and again after every read when missing.
//   3. A national track (its label, whatever the kind) or a track a class designates is
//      protected: the confirmation routine leaves it, and the deletion request refuses a track a
//      class designates (False, nothing deleted), so no class is left on a deleted record.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleFiliere {
  int32_t Position;
  uint32_t Ident;
  uint8_t Genre;  // 0 collège, 1 lycée, 2 professional lycée
  TTexteCourt<80> Libelle;
  TTexteCourt<80> Texte;
  uint8_t Creee;  // 1: created by CreerFiliere
};
#pragma pack(pop)
static_assert(sizeof(TArticleFiliere) == 172 && offsetof(TArticleFiliere, Libelle) == 9 &&
              offsetof(TArticleFiliere, Texte) == 90 && offsetof(TArticleFiliere, Creee) == 171);

inline constexpr int32_t NOMBRE_FILIERES_NATIONALES = 40;

// Registers the table and its requests (start-up).
void InitialiserFiliere();
#define ALIAS_FILIERE(X, t)                             \
  X(t, Table, TableFiliere, InitialiserFiliere)         \
  X(t, Courant, FiliereCourante, TArticleFiliere)       \
  X(t, RechercherParIdent, PositionnerFiliereSurNumero)  \
  X(t, SurReferenceRepond, FiliereProtegeeDeNumero, FiliereProtegee) \
  X(t, SurReferenceRepond, SupprimerFiliereDeNumeroArticle, SupprimerFiliere) \
  X(t, CourantExiste, FiliereCouranteExiste)
KORVALE_DECLARER_ALIAS(ALIAS_FILIERE)

bool RechercherFiliere(uint8_t genre, std::string_view libelle);  // cut to 80; found: current
bool EstFiliereNationale();                                       // the current track
bool FiliereUtiliseeParUneClasse();
bool FiliereProtegee();
std::string DonnerLibelleTypeFiliere(uint8_t genre);
std::string DonnerLibelleTypeFiliereCourante();
std::string DonnerTexteFiliere(bool libelle);  // the label, or the second text

// ---- Changes (processing bracket 0x806Byyyy and one base modification each) ----
void CreerFilieresParDefaut();
bool CreerFiliere(uint8_t genre, std::string_view libelle, std::string_view texte);  // new track current
bool ModifierFiliere(const TArticleFiliere& article);  // position and ident kept
bool SupprimerFiliere();                               // the current one, unprotected
// Each listed track is deleted; the list keeps those that could not be.
void SupprimerListeFilieres(TListeNumeros& liste);
void SupprimerFilieresNonProtegees();
// The unprotected tracks of the selection after the user's confirmation; the list then holds the
// protected ones. True when the deletion took place.
bool SupprimerFilieresAvecConfirmation(TListeNumeros& liste);

}  // namespace korvale
