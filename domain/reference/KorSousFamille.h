#pragma once
// The sub-families (".SFM", table code 2, class TNetSousFamille declared as a plain table,
// counter word 64, from base files 9.0.0.0): named subdivisions of a family (KorFamille), in
// which teachers, classes or students are placed by family relations (KorRelationFamille).
//
// Invariants:
//   1. Two sub-families of one family never have the same name, whatever its case (key 2);
//      names hold at most 16 characters.
//   2. A sub-family whose family is gone (0 after a load) is deleted by the base verification.
//   3. Deleting a sub-family deletes the relations that place elements in it, in the same
//      bracket.
// Changes go through the orders of domain/orders/KorOrdresSousFamille (run on the server); the
// routines below build, run and free them. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSousFamille {
  int32_t Position;
  uint32_t Ident;
  uint32_t Famille;  // record number in ".FAM"; 0 = none
  TTexteCourt<16> Nom;
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSousFamille) == 32 && offsetof(TArticleSousFamille, Nom) == 12);

#define CHAMPS_SOUS_FAMILLE(X) X(Ident, champ::Valeur) X(Famille, champ::Reference(".FAM").Effacer()) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampSousFamille, TArticleSousFamille, CHAMPS_SOUS_FAMILLE)
#undef CHAMPS_SOUS_FAMILLE

// Registers the table and its orders (start-up; registers the families first).
void InitialiserSousFamille();
#define ALIAS_SOUS_FAMILLE(X, t)                            \
  X(t, Table, TableSousFamille, InitialiserSousFamille)     \
  X(t, Courant, SousFamilleCourante, TArticleSousFamille)   \
  X(t, RechercherParIdent, PositionnerSousFamilleSurNumero) \
  X(t, DonnerIdent, DonnerNumeroSousFamille)                \
  X(t, Existe, ExisteSousFamille)                           \
  X(t, CourantExiste, SousFamilleCouranteExiste)            \
  X(t, ChampDe, DonnerFamilleDeSousFamille, Famille, uint32_t)  /* 0 for 0 or an absent record */ \
  X(t, TexteSiCourant, DonnerNomSousFamilleCourante, Nom)   \
  X(t, ChampDe, DonnerNomSousFamille, Nom, std::string)
KORVALE_DECLARER_ALIAS(ALIAS_SOUS_FAMILLE)

// ---- Through the orders (true on success) ----
// Positions the table on the new sub-family.
bool CreerSousFamille(uint32_t famille, std::string_view nom);
bool RenommerSousFamilleCourante(std::string_view nom);
bool ChangerFamilleSousFamilleCourante(uint32_t famille);
bool SupprimerSousFamilleCourante();
// One array order for the listed record numbers; true at once for an empty list.
bool SupprimerTableauSousFamilles(const TListeNumeros& liste);
void SupprimerSousFamillesDeFamilleCourante();
bool EstSousFamilleCouranteUtilisee();

// ---- Reading ----
bool PositionnerSousFamilleSurNom(uint32_t famille, std::string_view nom);
uint8_t DonnerGenreFamilleDeSousFamille(uint32_t sousFamille);
std::string DonnerNomFamilleDeSousFamilleCourante();
// Name order, with the sub-family current; the next one is found before the step.
bool ParcourirSousFamillesDeFamille(uint32_t famille, const std::function<bool()>& traitement);
bool ParcourirSousFamillesDeFamilleCourante(const std::function<bool()>& traitement);
#define ALIAS_SOUS_FAMILLE_COMPTES(X, t)                                                            \
  X(t, CompterDe, CompterSousFamillesDeFamille, uint32_t, ParcourirSousFamillesDeFamille, uint32_t)
KORVALE_DECLARER_ALIAS(ALIAS_SOUS_FAMILLE_COMPTES)
uint32_t CompterSousFamillesDeFamilleCourante();
// The teachers placed in the current sub-family, not archived, in record order, each current.
bool ParcourirProfesseursDeSousFamilleCourante(const std::function<bool()>& traitement);
std::string DonnerTexteTraceSousFamille();  // "Ident = n;Nom = x;Famille = y;"

}  // namespace korvale
