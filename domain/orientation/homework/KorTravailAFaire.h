#pragma once
// The homework of the homework book (".TAF", table code 141, family 0x93, counter word 145): work
// set by a course content (".CDC") for a due date (0: none), with a text and a kind given by the
// client (the homework templates use 1 and 2).
//
// Invariant: one content never holds two homework of the same due date and the same text,
// whatever its case (key 5, which also orders a content's homework by due date, those without
// date first, then by text).
//
// Requests (rows of the table; data shorter than a code's layout is refused, False):
//   0x0000 nothing, 0x0100 [date][text, ShortString of 255][kind][3 bytes][content ident]
//   answered [success][ident], 0x0200 the 280-byte file record, 0x0201 text, 0x0202 due date,
//   0x0300 deletion, 0x0301 every homework, 0x0302 [count][idents] answered [1][count][the idents
//   that named none].
// Deleting a homework drops its document links first: a document linked only there goes with it,
// file included. A teachers' file's homework are matched by ident, else by content and text, else
// created. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleTravailAFaire {
  int32_t Position;
  uint32_t Ident;
  double Date;  // due date, 0: none
  TTexteCourt<255> Texte;
  uint8_t Genre;
  uint32_t Contenu;  // ".CDC"
};
#pragma pack(pop)
static_assert(sizeof(TArticleTravailAFaire) == 277 && offsetof(TArticleTravailAFaire, Texte) == 16 &&
              offsetof(TArticleTravailAFaire, Contenu) == 273);

inline constexpr uint16_t TAILLE_FICHIER_TRAVAIL_A_FAIRE = 280;

// What the document links (built after the homework) lend them: a homework's links, deleted
// before it goes.
struct TCrochetsTravailAFaire {
  TCrochetsDomaine<void(uint32_t travail)> SupprimerLiens{"TCrochetsTravailAFaire::SupprimerLiens"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsTravailAFaire, CrochetsTravailAFaire)

void InitialiserTravailAFaire();
#define ALIAS_TRAVAIL_A_FAIRE(X, t)                                                 \
  X(t, Table, TableTravailAFaire, InitialiserTravailAFaire)                         \
  X(t, Modifier, ModifierTexteTravailAFaireCourant, Texte, std::string_view)        \
  X(t, Modifier, ModifierDateTravailAFaireCourant, Date, double)                    \
  X(t, Supprimer, SupprimerTravailAFaireCourant)                                     /* always false (a walk continues) */ \
  X(t, SupprimerDeIdent, SupprimerTravailAFaire)                                    \
  X(t, SupprimerTous, SupprimerTousLesTravauxAFaire, SupprimerTravailAFaireCourant) \
  X(t, RechercherParIdent, RechercherTravailAFaire)                                 \
  X(t, DonnerReference, DonnerReferenceTravailAFaire)                               \
  X(t, Texte, DonnerTexteTravailAFaireCourant, Texte)                               \
  X(t, Courant, TravailAFaireCourant, TArticleTravailAFaire)                         \
  X(t, Parcourir, ParcourirTravauxAFaire)                                            /* all homework in record order, the step may delete the current one */
KORVALE_DECLARER_ALIAS(ALIAS_TRAVAIL_A_FAIRE)

// 0x80930100: false (the counter given back) when the content holds that date and text.
bool CreerTravailAFaire(std::string_view texte, uint8_t genre, uint32_t contenu, double date);

// A content's homework by due date then text; the homework current, the next located first
// (the step may delete it), until a step answers true.
bool ParcourirTravauxAFaireDuContenuDeCours(uint32_t contenu, const std::function<bool()>& traitement);
#define ALIAS_TRAVAIL_A_FAIRE_COMPTES(X, t)                                                                        \
  X(t, CompterDe, NombreTravauxAFaireDuContenuDeCours, uint32_t, ParcourirTravauxAFaireDuContenuDeCours, uint32_t)
KORVALE_DECLARER_ALIAS(ALIAS_TRAVAIL_A_FAIRE_COMPTES)
// A date as "lundi 5 janvier" (`longs`) or "lun. 5 janv.": the day and month names of the
// translation layer; "" when not above 0. The current homework's due date, the same way.
std::string DonnerLibelleDate(double date, bool longs);
#define ALIAS_TRAVAIL_A_FAIRE_DATE(X, t) X(t, DuChamp, DonnerLibelleDateTravailAFaireCourant, std::string, Date, DonnerLibelleDate, bool)
KORVALE_DECLARER_ALIAS(ALIAS_TRAVAIL_A_FAIRE_DATE)
// The name of month 1 to 12 ("janvier", or "janv." when not `longs`) of the translation layer;
// empty outside.
std::string DonnerNomMois(int32_t mois, bool longs);
// The name of ISO weekday 1 (Monday) to 7 ("lundi", or "lun." when not `longs`); empty outside.
std::string DonnerNomJour(int32_t jour, bool longs);

}  // namespace korvale
