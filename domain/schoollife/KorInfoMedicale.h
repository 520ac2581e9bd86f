#pragma once
// The medical infos (class table ".IFM", "INFOMEDICALE", class TNetInfoMedicale, from base files
// 10.0.0.0, self-numbering): the vaccinations (type 0), allergies (type 1, `Alimentaire` when
// the allergy concerns food) and dietary restrictions (type 2) that a medical record can carry
// through the record-info relations (KorRelationDossierInfoMedical).
//
// Invariants:
//   1. A label is unique within its type whatever its case (key 3: type, then label); the same
//      label may stand once in each type. Labels hold at most 50 characters.
//   2. A new base holds the 23 default infos (named by translation keys); building them again
//      creates only those missing. A default info is one whose label is the current translation
//      of one of its own type's keys: its label never changes, and it is deleted only when forced.
//   3. Deleting an info first deletes the relations that carry it.
// Changes go through the generated orders of domain/orders/OrdresKor_InfoMedicale (coded results of
// module 162). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleInfoMedicale {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<50> Libelle;
  uint8_t TypeInfo;     // 0 vaccination, 1 allergy, 2 dietary restriction
  uint8_t Alimentaire;  // 0/1: the allergy concerns food
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleInfoMedicale) == 64);
static_assert(offsetof(TArticleInfoMedicale, TypeInfo) == 59);

inline constexpr uint32_t MODULE_INFO_MEDICALE = 162;
inline constexpr uint8_t INFO_MEDICALE_VACCINATION = 0, INFO_MEDICALE_ALLERGIE = 1, INFO_MEDICALE_RESTRICTION = 2;

// Registers the table and its orders (start-up).
void InitialiserInfoMedicale();
#define ALIAS_INFO_MEDICALE(X, t)                                                       \
  X(t, Table, TableInfoMedicale, InitialiserInfoMedicale)                               \
  X(t, Courant, InfoMedicaleCourante, TArticleInfoMedicale)                             \
  X(t, RechercherParIdent, RechercherInfoMedicale)                                      \
  X(t, DonnerIdent, DonnerNumeroInfoMedicale)                                           \
  X(t, DonnerReference, DonnerReferenceInfoMedicale)                                    \
  X(t, Texte, DonnerLibelleInfoMedicale, Libelle)            /* of the current info */  \
  X(t, Existe, ExisteInfoMedicale)                                                      \
  X(t, OrdreParGenre, CreerInfosMedicalesParDefaut, TOrdreCreerInfosMedicalesParDefaut) \
  X(t, OrdreForce, SupprimerInfoMedicale, TOrdreSupprimerInfoMedicale)  /* the current one and the relations that carry it */ \
  X(t, ChampDe, DonnerLibelleInfoMedicaleDeReference, Libelle, std::string)  /* empty when absent */
KORVALE_DECLARER_ALIAS(ALIAS_INFO_MEDICALE)

bool RechercherInfoMedicaleParLibelle(std::string_view libelle, uint8_t type);  // cut to 50, any case
bool EstInfoMedicaleDeType(uint8_t type);
bool EstInfoMedicaleParDefaut();
bool EstInfoMedicaleUtilisee();  // a relation carries the current info
bool EstInfoMedicaleNonSupprimable();  // default or carried

// ---- By type, in key-3 order (type then label) ----
// The first record at or after the type becomes current (it may be of a later type).
bool RechercherPremiereInfoMedicaleDeType(uint8_t type);
uint32_t DonnerPositionPremiereInfoMedicaleDeType(uint8_t type);  // 0 when none
bool PositionnerInfoMedicaleDeType(uint8_t type, uint32_t n);      // n from 1
bool LireInfoMedicaleSuivante();
uint32_t DonnerInfoMedicaleALaPosition(uint32_t position);  // 0 for position 0
// The infos of the type, current in turn; `traitement` answering true stops the walk.
bool ParcourirInfosMedicalesDeType(uint8_t type, const std::function<bool()>& traitement);
uint32_t CompterInfosMedicalesDeType(uint8_t type);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The table then positioned on the new info.
bool CreerInfoMedicale(uint8_t type, std::string_view libelle, bool alimentaire, uint8_t genre,
                       IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierLibelleInfoMedicale(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierAlimentaireInfoMedicale(bool alimentaire, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
