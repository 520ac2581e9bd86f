#pragma once
// The course labels (class table ".ECO", "ETIQUETTECOURS", class TNetEtiquetteCours, from base
// files 10.0.0.0): short texts of the school (a code of 2 characters, a label of 40) that mark
// what happens to a course in one week. The table numbers its records itself; it has no
// default rows, no protected record and no verifier. A label is tied to a course and a week by
// the relations of KorRelationCoursEtiquette.
//
// Invariants:
//   1. Two labels never differ only by case (key 2 is unique and compares without case).
//   2. Deleting a label deletes its relations first (their array order), so no relation is
//      left naming a record number that a later label takes again.
// Changes go through the generated orders of domain/orders/OrdresKor_EtiquetteCours (coded
// results of module 157); the routines that take a genre run one and answer true when it
// succeeded (the optional result by code gives the failure). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEtiquetteCours {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<2> Code;
  TTexteCourt<40> Libelle;
};
#pragma pack(pop)
static_assert(sizeof(TArticleEtiquetteCours) == 52 && offsetof(TArticleEtiquetteCours, Code) == 8 &&
              offsetof(TArticleEtiquetteCours, Libelle) == 11);

inline constexpr uint32_t MODULE_ETIQUETTE_COURS = 157;

// Registers the table and its orders (start-up).
void InitialiserEtiquetteCours();
#define ALIAS_ETIQUETTE_COURS(X, t)                                                \
  X(t, Table, TableEtiquetteCours, InitialiserEtiquetteCours)                      \
  X(t, InitialiserArticle, InitialiserArticleEtiquetteCours)                       \
  X(t, RechercherParIdent, RechercherEtiquetteCours)                               \
  X(t, DonnerReference, DonnerReferenceEtiquetteCours)         /* 0: none */       \
  X(t, Courant, EtiquetteCoursCourante, TArticleEtiquetteCours)                    \
  X(t, Existe, EstEtiquetteCours)                                                  \
  X(t, OrdreForce, SupprimerEtiquetteCoursCourante, TOrdreSupprimerEtiquetteCours)  \
  X(t, DonnerIdent, DonnerIdentEtiquetteCours)                 /* 0: none; the cursor kept */ \
  X(t, RechercherParTexte, RechercherEtiquetteCoursParLibelle, CLE_LIBELLE_ETIQUETTE, Libelle)  /* Positions on the label cut to 40 characters (key 2, case ignored). */ \
  X(t, ChampDe, DonnerLibelleEtiquetteCours, Libelle, std::string)  /* empty when none; the cursor kept */ \
  X(t, TexteSiCourant, DonnerLibelleEtiquetteCoursCourante, Libelle)
KORVALE_DECLARER_ALIAS(ALIAS_ETIQUETTE_COURS)

uint32_t DonnerIdentEtiquetteCoursDeLibelle(std::string_view libelle);  // 0: none; the cursor kept

// ---- Through the orders ----
// Creates a label from a memory record (code and label); the new label is current when true.
bool CreerEtiquetteCours(const TArticleEtiquetteCours& modele, uint8_t genre = 0,
                         IPtr<IResultatParCode>* resultat = nullptr);
// Creates a label of that text (the code empty); the new label is current when true.
bool CreerEtiquetteCoursDeLibelle(std::string_view libelle, uint8_t genre = 0,
                                  IPtr<IResultatParCode>* resultat = nullptr);
// On the current label.
bool ModifierLibelleEtiquetteCours(std::string_view libelle, uint8_t genre = 0,
                                   IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
