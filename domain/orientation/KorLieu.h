#pragma once
// The places (".LIE", table code 29, counter word 26, family 0x22): towns with a name, unique
// whatever its case (key 2), a postal code, a departement (".DEP") and a country (".PAY").
// Students name a place as their birthplace; the imports find one by its exact name
// (`TLieu::RechercherParNom`) before creating it.
//
// Layouts: files from 10.0.0.0 hold 52-byte records (ident, departement, country, name, postal
// code, filler); older ones 44 bytes without the postal code, which is then empty. A base read
// in the older layout is written back in the current one.
//
// The family answers its default rows (none), the creation [departement ident][country ident]
// [name ShortString 30][1 byte] (an ident that names nothing gives none) with [success][ident],
// the whole record, the departement (0x0201) and country (0x0202) by ident (unknown: none), the
// name (0x0203) and the deletion. Deleting a place takes it off every student born there;
// deleting a departement or a country takes it off its places. After a base was converted the
// places no student was born in are deleted. A teachers' file creates none (matched by ident,
// then by name). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleLieu {
  int32_t Position;
  uint32_t Ident;
  uint32_t Departement;  // ".DEP", 0 for none
  uint32_t Pays;         // ".PAY", 0 for none
  TTexteCourt<5> CodePostal;
  TTexteCourt<30> Nom;
};
#pragma pack(pop)
static_assert(sizeof(TArticleLieu) == 53 && offsetof(TArticleLieu, Nom) == 22);

void InitialiserLieu();
#define ALIAS_LIEU(X, t)                                                                     \
  X(t, Table, TableLieu, InitialiserLieu)                                                    \
  X(t, Courant, LieuCourant, TArticleLieu)                                                   \
  X(t, RechercherParIdent, RechercherLieu)                                                   \
  X(t, ModifierArticle, ModifierLieuCourant, TArticleLieu)                                   \
  X(t, Supprimer, SupprimerLieuCourant)                     /* always false (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerLieu)                                                      \
  X(t, SurIdentArticle, ModifierLieu, ModifierLieuCourant, TArticleLieu)                      \
  X(t, Parcourir, ParcourirLieux)                           /* record order */                \
  X(t, RechercherParTexte, RechercherLieuParNom, CLE_NOM_LIEU, Nom)  /* Key 2: the name cut to 30, whatever its case. */
KORVALE_DECLARER_ALIAS(ALIAS_LIEU)

// The name cut to 30, no postal code. False, nothing tried, when the departement or the country
// is given and absent; false (counter given back) when a place holds the name. Answers the
// request with the ident tried.
bool CreerLieu(uint32_t departement, uint32_t pays, std::string_view nom);
// Record numbers: 0 or an existing record, else nothing changes (false).
bool ModifierDepartementLieuCourant(uint32_t departement);
bool ModifierDepartementLieu(uint32_t ident, uint32_t departement);
bool ModifierPaysLieuCourant(uint32_t pays);
bool ModifierPaysLieu(uint32_t ident, uint32_t pays);
bool ModifierNomLieuCourant(std::string_view nom);
bool ModifierNomLieu(uint32_t ident, std::string_view nom);
// Every place no student was born in, in one modification.
void SupprimerLieuxInutilises();
bool EstLieuUtilise();  // the current place is a student's birthplace

// Walks (the current departement's places on key 3, the current country's on key 5), the place
// current in each call, until one answers true.
bool ParcourirLieuxDuDepartement(const std::function<bool()>& traitement);
bool ParcourirLieuxDuPays(const std::function<bool()>& traitement);

// "Name (code)" with the departement's code, the name alone without departement.
std::string DonnerLibelleLieuCourant();
std::string DonnerLibelleLieu(uint32_t numero);  // empty for 0 or none; cursor kept
std::string DonnerLibellePaysDuLieu(uint32_t numero);
std::string DonnerNomDepartementDuLieu(const TArticleLieu& lieu);
std::string DonnerPaysDuLieu(const TArticleLieu& lieu);

struct TLieu {
  TLieu() = delete;
  // The place whose stored name is byte for byte `nom` (case included; more than 30 characters
  // finds none); 0 otherwise. The cursor is kept.
  static uint32_t RechercherParNom(std::string_view nom);
};

}  // namespace korvale
