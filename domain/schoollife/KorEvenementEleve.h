#pragma once
// The student events (".EVE", table code 101, counter word 102, family 0x65): dated events of a
// student's school life, each of a follow-up event type (".EVT") with the staff member who
// recorded it, a comment of 50 characters and a web-publication flag. The server writes one when
// a student is excluded from a course (KorExclusionCours).
//
// Invariants:
//   1. One event per student, event type and date-time (key 2, latest first); a refused creation
//      gives its ident back.
//   2. A new event starts published and dated today at 00:00; `CreerEvenementEleve` takes the flag
//      it is given. `OctetReserve` is carried unchanged and 0 on creation.
//   3. A creation needs its student and its event type; the request form needs a known agent too,
//      while the routine accepts none (the exclusion events have none). Each new event gets an
//      empty follow-up; its deletion takes its follow-ups with it.
// Keys: 1 ident, 2 student, event type, date (descending), 3 date (descending) then student, 4
// file position. The event types and the follow-ups come through `CrochetsEvenementEleve()` until
// their units exist; an event type of a table no unit serves keeps its ident. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEvenementEleve {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;           // ".ELE"
  uint32_t EvenementSuivi;  // ".EVT"
  uint32_t Agent;           // ".AGE", 0: none
  double Date;              // date and time
  uint8_t PublicationWeb;
  uint8_t OctetReserve;
  TTexteCourt<50> Commentaire;
};
#pragma pack(pop)
static_assert(sizeof(TArticleEvenementEleve) == 81 && offsetof(TArticleEvenementEleve, Date) == 20 &&
              offsetof(TArticleEvenementEleve, Commentaire) == 30);

// What the events need of the follow-up units (absent: none, nothing).
struct TCrochetsEvenementEleve {
  // The event type "KorEvenementExclusionCours" of the category "KorCategorieSuiviPSanction".
  TCrochetUnique<uint32_t()> EvenementSuiviExclusionCours{"TCrochetsEvenementEleve::EvenementSuiviExclusionCours"};
  TCrochetUnique<uint32_t(uint32_t evenementSuivi)> CategorieEvenementSuivi{"TCrochetsEvenementEleve::CategorieEvenementSuivi"};
  TCrochetsDomaine<void(uint32_t evenement)> CreerSuiviVide{"TCrochetsEvenementEleve::CreerSuiviVide"};            // the empty follow-up of a new event
};
KORVALE_DECLARER_CROCHETS(TCrochetsEvenementEleve, CrochetsEvenementEleve)

void InitialiserEvenementEleve();
#define ALIAS_EVENEMENT_ELEVE(X, t)                                                                          \
  X(t, Table, TableEvenementEleve, InitialiserEvenementEleve)                                                \
  X(t, RechercherParIdent, RechercherEvenementEleve)                                                         \
  X(t, Nombre, DonnerNombreEvenementEleve)                                                                   \
  X(t, Supprimer, SupprimerEvenementEleve)                                          /* 0x80650300, the current event; false */ \
  X(t, SurReference, SupprimerEvenementEleveParReference, SupprimerEvenementEleve)  /* whether it existed */ \
  X(t, Parcourir, ParcourirEvenementsEleves)                                                                 \
  X(t, Courant, EvenementEleveCourant, TArticleEvenementEleve)                                               \
  X(t, ModifierArticle, ModifierEvenementEleve, TArticleEvenementEleve)  /* 0x80650200, the current event */  \
  X(t, ParcourirDuCourant, ParcourirEvenementsEleveCourant, EvenementsDeEleve, TableEleve)
KORVALE_DECLARER_ALIAS(ALIAS_EVENEMENT_ELEVE)
void InitialiserArticleEvenementEleve(TArticleEvenementEleve& article);

// The comment cut to 50 characters; answered (0x80650100) with the success and the new ident.
bool CreerEvenementEleve(uint32_t eleve, uint32_t evenementSuivi, bool publie, std::string_view commentaire,
                         uint32_t agent, TDateTime date);
void SupprimerEvenementsEleveCourant();
// The event of the current class exclusion (KorExclusionCours), made / deleted with it.
bool CreerEvenementExclusionCours();
bool SupprimerEvenementExclusionCours();
uint32_t CompterEvenementsEleveCourantDeCategorie(uint32_t categorie);

}  // namespace korvale
