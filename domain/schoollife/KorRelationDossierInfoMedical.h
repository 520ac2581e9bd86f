#pragma once
// The medical infos a medical record carries (class table ".RDM", "RELATIONDOSSIERINFOMEDICALE",
// class TNetRelationDossierInfoMedical, from base files 10.0.0.0, self-numbering): one record per
// (medical record, info) pair with an optional reminder date. Through it the student screens show
// a student's vaccinations, allergies and dietary restrictions.
//
// Invariants:
//   1. A record carries an info at most once: key 3 (record, info) and key 4 (info, record) are
//      both unique; a pair given twice answers code 37.
//   2. A relation whose record or info is gone fails the base's verification, whose repair
//      deletes it; deleting a record or an info deletes its relations first (through the array
//      deletion order below, run by their own deletions).
//   3. The array creation gives a record the listed infos it does not carry yet, skipping the
//      others.
// Changes go through the generated orders of domain/orders/OrdresKor_RelationDossierInfoMedical
// (coded results of module 164; 106 an absent record, 107 an absent info). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationDossierInfoMedical {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroDossierMedical;  // ".DME"
  uint32_t NumeroInfoMedicale;    // ".IFM"
  double DateRappel;              // 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationDossierInfoMedical) == 24);

inline constexpr uint32_t MODULE_RELATION_DOSSIER_INFO_MEDICAL = 164;

// Registers the table and its orders (start-up), after the records and the infos.
void InitialiserRelationDossierInfoMedical();
#define ALIAS_RELATION_DOSSIER_INFO_MEDICAL(X, t)                                                     \
  X(t, Table, TableRelationDossierInfoMedical, InitialiserRelationDossierInfoMedical)                 \
  X(t, TexteDuCourant, DecrireRelationDossierInfoMedical, TracerRelation)  /* for the verifiers: its ident, record number and info's label */ \
  X(t, RechercherParIdent, RechercherRelationDossierInfoMedical)                                      \
  X(t, Courant, RelationDossierInfoMedicalCourante, TArticleRelationDossierInfoMedical)               \
  X(t, NumerosPar, DonnerRelationsDeDossierMedical, CLE_DOSSIER_INFO, NumeroDossierMedical, uint32_t) \
  X(t, NumerosPar, DonnerRelationsDeInfoMedicale, CLE_INFO_DOSSIER, NumeroInfoMedicale, uint32_t)     \
  X(t, OrdreForce, SupprimerRelationDossierInfoMedical, TOrdreSupprimerRelationDossierInfoMedical)     \
  X(t, ParcourirDe, ParcourirRelationsDeDossierMedical, DonnerRelationsDeDossierMedical, uint32_t)  /* Walks (each relation current in turn; `traitement` answering true stops the walk). */ \
  X(t, ParcourirDe, ParcourirRelationsDeInfoMedicale, DonnerRelationsDeInfoMedicale, uint32_t)  /* the same for an info */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_DOSSIER_INFO_MEDICAL)

// The pair's relation becomes current; false when none.
bool RechercherRelationDossierInfoMedicalParCouple(uint32_t dossier, uint32_t info);
bool ExisteRelationDossierInfoMedical(uint32_t dossier, uint32_t info);  // position kept
double DonnerDateRappelRelationDossierInfoMedical(uint32_t dossier, uint32_t info);  // 0 when none

// The record's relations whose info has that type, the info current too (its position restored after).
bool ParcourirInfosMedicalesDeTypeDuDossier(uint8_t type, uint32_t dossier, const std::function<bool()>& traitement);

// For the current student's medical record: the key-3 positions (type, then label) in the info
// table of its vaccinations (0), allergies (1) or restrictions (2), ascending; none without record.
std::vector<uint32_t> DonnerPositionsInfosMedicalesEleve(uint8_t type);
std::vector<uint32_t> DonnerPositionsVaccinationsEleve();
std::vector<uint32_t> DonnerPositionsAllergiesEleve();
std::vector<uint32_t> DonnerPositionsRestrictionsEleve();
// The labels of the current student's restrictions in label order, separated by " ", the first
// with its first letter upper-cased.
std::string DonnerTexteRestrictionsEleve();

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The table then positioned on the new relation.
bool CreerRelationDossierInfoMedical(uint32_t dossier, uint32_t info, uint8_t genre,
                                     IPtr<IResultatParCode>* resultat = nullptr);
// The listed infos (record numbers) the record does not carry yet.
bool CreerRelationsDossierInfoMedical(uint32_t dossier, const std::vector<uint32_t>& infos, uint8_t genre,
                                      IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateRappelRelationDossierInfoMedical(double date, uint8_t genre,
                                                  IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerRelationDossierInfoMedicalDeReference(uint32_t relation, bool forcerSiParDefaut, uint8_t genre,
                                                    IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerRelationsDossierInfoMedical(const std::vector<uint32_t>& relations, uint8_t genre,
                                          IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
