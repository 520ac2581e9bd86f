#pragma once
// The period-service relation (".RPS", table code 45, family 0x32, counter word 41): how a
// teaching service is graded in each period: whether it is graded at all (`Note`), how its
// average is made (from its sub-services or its assignments, weights of the best and worst
// grades, its weight as a sub-service, roundings, optional assignments), whether bonus and malus
// points count, and which students give a group service's reference average on the report card.
// A main service has one record without period (its yearly settings) and, like a sub-service,
// one per period; a class part of a group service has none: it reads its group service's.
//
// Invariants: one record per (period, service) pair (key 2). The students' bonus and malus
// points hang on the records and go with them. The graded flags are kept consistent across
// periods and services by KorPeriodesNotees. Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationPeriodeService {
  int32_t Position;
  uint32_t Ident;
  uint32_t Service;  // ".SER"
  uint32_t Periode;  // ".PER"; 0: the service's yearly record
  uint8_t Note;      // 1: graded in the period
  uint8_t MoyenneDesSousServices;  // 1: the average of its sub-services' averages
  uint8_t PrendreEnCompteBonus;
  uint8_t DevoirsOptionnels;  // a grade counts only above 10.00
  uint8_t ReferenceElevesMemeClasse;
  uint8_t Libre1;
  uint16_t CoefficientSousService;    // grade word, 256 = 1.00
  uint16_t CoefficientMeilleureNote;  // 0xFFFF, 0xFFFE: unset (256 after a load)
  uint16_t CoefficientMoinsBonneNote;
  uint8_t ArrondiEleve;  // the rounding modes of the period-class relation
  uint8_t ArrondiClasse;
  uint8_t Libre2[2];
  int32_t Complement;  // kept as it stands
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationPeriodeService) == 36 &&
              offsetof(TArticleRelationPeriodeService, Note) == 16 &&
              offsetof(TArticleRelationPeriodeService, CoefficientSousService) == 22 &&
              offsetof(TArticleRelationPeriodeService, ArrondiEleve) == 28 &&
              offsetof(TArticleRelationPeriodeService, Complement) == 32);

// Registers the table, its requests and the hooks it fills (services, periods, bonus points);
// the services, periods and bonus points first.
void InitialiserRelationPeriodeService();
// A copy of record `relation` (false when it does not exist).
bool LireRelationPeriodeService(uint32_t relation, TArticleRelationPeriodeService& article);

// ---- Positioning and walks (record numbers; period 0: the yearly record) ----
// The (period, service) record made current; true when found.
bool RechercherRelationPeriodeService(uint32_t periode, uint32_t service);
// The same, a class part (or mirror) answering with its group counterpart's record.
bool RechercherRelationPeriodeServicePourService(uint32_t periode, uint32_t service);
// The same for the period of the user's selection; false when no period is selected.
bool RechercherRelationPeriodeServiceSelectionnee(uint32_t service);
// The record number of the pair (with the group counterpart), 0 when none; position kept.
uint32_t DonnerRelationPeriodeService(uint32_t periode, uint32_t service);
// The service's records in period order, the period table on each record's period / the
// period's records in service order, the service table on each record's service; until
// `traitement` answers true. The step may change or delete the record.
bool ParcourirPeriodesDeService(uint32_t service, const std::function<bool()>& traitement);
bool ParcourirServicesDePeriode(uint32_t periode, const std::function<bool()>& traitement);

// ---- Readers for a service and the selected period (no record: 0, the weights 256) ----
uint8_t DonnerArrondiElevePeriodeServiceCourant(uint32_t service);
uint8_t DonnerArrondiClassePeriodeServiceCourant(uint32_t service);
uint8_t DonnerArrondiEleveAnnuel(uint32_t service);  // of the yearly record
uint16_t DonnerCoefficientSousServiceCourant(uint32_t service);
uint16_t DonnerCoefficientMeilleureNoteCourant(uint32_t service);
uint16_t DonnerCoefficientMoinsBonneNoteCourant(uint32_t service);
uint8_t DonnerParametrePeriodeServiceCourant(uint32_t service);  // optional assignments
uint8_t DonnerReferenceElevesMemeClasseCourant(uint32_t service);
// 0 for a sub-service or a service linked to another.
uint8_t DonnerPrendreEnCompteBonusCourant(uint32_t service);
// Read on the service its link designates, else on its parent; a group sub-service: true when
// one of its mirrors gives true.
bool DonnerMoyenneDesSousServicesCourant(uint32_t service);

// ---- Writers ----
// 0x80320100: false (ident given back) when the service or the given period is missing or the
// pair exists. The new record current.
bool CreerRelationPeriodeService(uint32_t periode, uint32_t service);
// The (period, service) record of `modele` created, then `modele`'s settings written over it
// (its own ident and position kept).
bool CreerEtCopierRelationPeriodeService(const TArticleRelationPeriodeService& modele);
// The field setters of the current record, as requests 0x0201 to 0x020A.
#define ALIAS_RELATION_PERIODE_SERVICE(X, t)                                                                  \
  X(t, Table, TableRelationPeriodeService, InitialiserRelationPeriodeService)                                 \
  X(t, Nombre, DonnerNombreRelationsPeriodeService)                                                           \
  X(t, SupprimerDeIdent, SupprimerRelationPeriodeServiceDeNumero)                                               /* whether the ident existed */ \
  X(t, Modifier, ModifierNoteRelationPeriodeService, Note, uint8_t)                                           \
  X(t, Modifier, ModifierMoyenneDesSousServicesRelationPeriodeService, MoyenneDesSousServices, uint8_t)       \
  X(t, Modifier, ModifierReferenceElevesMemeClasseRelationPeriodeService, ReferenceElevesMemeClasse, uint8_t) \
  X(t, Modifier, ModifierPrendreEnCompteBonusRelationPeriodeService, PrendreEnCompteBonus, uint8_t)           \
  X(t, Modifier, ModifierDevoirsOptionnelsRelationPeriodeService, DevoirsOptionnels, uint8_t)                 \
  X(t, Modifier, ModifierCoefficientSousServiceRelationPeriodeService, CoefficientSousService, uint16_t)      \
  X(t, Modifier, ModifierCoefficientMeilleureNoteRelationPeriodeService, CoefficientMeilleureNote, uint16_t)  \
  X(t, Modifier, ModifierCoefficientMoinsBonneNoteRelationPeriodeService, CoefficientMoinsBonneNote, uint16_t) \
  X(t, Modifier, ModifierArrondiEleveRelationPeriodeService, ArrondiEleve, uint8_t)                           \
  X(t, Modifier, ModifierArrondiClasseRelationPeriodeService, ArrondiClasse, uint8_t)                         \
  X(t, Courant, RelationPeriodeServiceCourante, TArticleRelationPeriodeService)                                \
  X(t, Supprimer, SupprimerRelationPeriodeService)                                                              /* 0x80320300: the current record with its students' bonus points; always false (a walk step). */ \
  X(t, ModifierArticle, ModifierArticleRelationPeriodeService, TArticleRelationPeriodeService)                  /* The current record; false when the write failed. 0x0200 */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_PERIODE_SERVICE)
void SupprimerRelationsPeriodeDeService(uint32_t service);
void SupprimerRelationsServicesDePeriode(uint32_t periode);
// The students' points hanging on the service's records whose period is not closed to grade
// entry for it (the yearly record included); a teacher's file merged over the service brings
// them again.
void SupprimerRelationsElevesServiceNonVerrouillees(uint32_t service);

// After a load: the unset best and worst grade weights (0xFFFF, 0xFFFE) become 256.
void CorrigerCoefficientsRelationPeriodeService();

// The students' points of the service: for each of its records (`ParcourirPeriodesDeService`),
// the points hanging on it with the student table on their student
// (`ParcourirElevesDeRelationPeriodeService`), until `traitement` answers true.
bool ParcourirRelationsEleveServiceDeService(uint32_t service, const std::function<bool()>& traitement);

}  // namespace korvale
