#pragma once
// The follow-up actions (".ADS", table code 98, counter word 99, family 0x62): the means by which
// the school contacts a family (the sending list, `Envoi` 1) or hears from it (the reception
// list, `Envoi` 0). Follow-ups (".SUI", KorSuivi) and communications name them.
//
// Invariants:
//   1. A list holds a label at most once, whatever its case (key 2: label then list).
//   2. The display order lives in memory and in mono-files (44-byte records) but not in the base
//      file (40-byte records): an action read from a base file has order 0. A change of order
//      alone is written in the table only (no bracket, no notice, the base not marked).
//   3. Six default actions in each list come back at every load when missing; each creation
//      starts in the reception list and moves to the sending list.
//   4. Deleting an action clears the follow-ups and communications that name it (their record
//      number would name the next action created), in the deletion's bracket.
// Keys: 1 ident, 2 label then list, 3 order then label, 4 file position, 5 list, order, label.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

class TTranslateurCle;

#pragma pack(push, 1)
struct TArticleActionDeSuivi {
  int32_t Position;
  uint32_t Ident;
  int32_t Ordre;
  TTexteCourt<5> Code;
  TTexteCourt<25> Libelle;
  uint8_t Envoi;  // 1: the sending list, 0: the reception list
};
#pragma pack(pop)
static_assert(sizeof(TArticleActionDeSuivi) == 45 && offsetof(TArticleActionDeSuivi, Libelle) == 18);

void InitialiserActionDeSuivi();
#define ALIAS_ACTION_DE_SUIVI(X, t)                                                                      \
  X(t, Table, TableActionDeSuivi, InitialiserActionDeSuivi)                                              \
  X(t, Nombre, DonnerNombreActionsDeSuivi)                                                               \
  X(t, Modifier, ModifierEnvoiActionDeSuivi, Envoi, uint8_t)  /* 0x80620203 */                           \
  X(t, Supprimer, SupprimerActionDeSuivi)                     /* 0x80620300, the current one; false */   \
  X(t, Parcourir, ParcourirActionsDeSuivi)                                                               \
  X(t, Courant, ActionDeSuiviCourante, TArticleActionDeSuivi)                                            \
  X(t, ModifierArticle, ModifierActionDeSuivi, TArticleActionDeSuivi)  /* 0x80620200, the current one */
KORVALE_DECLARER_ALIAS(ALIAS_ACTION_DE_SUIVI)

// 0x80620100: label cut to 25, code to 5, in the reception list; answered with the new ident.
bool CreerActionDeSuivi(std::string_view libelle, std::string_view code, int32_t ordre);
// The same created straight in list `envoi` (one creation, one notice).
bool CreerActionDeSuiviDansListe(std::string_view libelle, std::string_view code, int32_t ordre, uint8_t envoi);
// The order's field, for a change of order written as a modification of the record.
int16_t ChampOrdreActionDeSuivi();
bool ModifierLibelleActionDeSuivi(std::string_view libelle);       // 0x80620201
bool ModifierOrdreActionDeSuivi(int32_t ordre);                    // the table only
bool ModifierCodeActionDeSuivi(std::string_view code);             // 0x80620204
// Label cut to 25, in list `envoi`; true on a match (case ignored), then current.
bool RechercherActionDeSuiviParLibelle(std::string_view libelle, uint8_t envoi);
// The first action (record order) labelled exactly as the letter action / the SMS action; 0: none.
uint32_t DonnerActionDeSuiviCourrier();
uint32_t DonnerActionSMSDeSuivi();
bool EstActionDeSuiviParDefaut();  // the current action's label is one of the six defaults' (exactly)
bool EstActionDeSuiviUtilisee();   // some follow-up has it as its sending action
bool EstActionDeSuiviProtegee();

// What a list cell shows for the current action: nothing for an empty label, the image of a
// default action whose label it holds exactly, else its code.
enum class TIconeActionDeSuivi : uint8_t { Vide, Telephone, Courrier, Fax, Mail, Entretien, SMS, Code };
TIconeActionDeSuivi DonnerIconeActionDeSuivi();
// The default action of an icon (Telephone .. SMS) in list `envoi`; 0 when missing.
uint32_t DonnerActionDeSuiviParDefaut(TIconeActionDeSuivi icone, uint8_t envoi);

// The import of an action of another base (`autre`, its record there `identifiant`): the action
// of the same label and list, or a new one; the translator records which.
void ImporterActionDeSuivi(const TArticleActionDeSuivi& autre, uint32_t identifiant, TTranslateurCle& translateur);

}  // namespace korvale
