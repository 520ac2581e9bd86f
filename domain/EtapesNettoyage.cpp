/*
 * Registers the steps that empty whole tables when a base is cleaned, one per row of a fixed
 * table. Installing them deletes nothing: each row becomes a closure handed over with its key and
 * its unit's name. When run, a step either executes its owner's delete-all order or deletes the
 * records of its tables one by one. Both ways answer how many records remain, and the step signals
 * a sum other than zero under its key.
 */
#include "domain/EtapesNettoyage.h"

#include <array>
#include <string>

#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/orders/OrdresKor_PassageInfirmerie.h"
#include "domain/orders/OrdresKor_Punition.h"
#include "domain/orders/OrdresKor_Stage.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

namespace {

// The owner's order deleting every record of its table; the records still there are counted.
template <class TOrdre, const char* Extension>
uint32_t SupprimerTousParOrdre() {
  ExecuterOrdreEntite(Creer<TOrdre>(uint8_t{0}));
  TTableDomaine* t = DonnerTableDomaine(Extension);
  // Counted after the order has run, so records it left behind show up; a table that is not
  // registered or has no Xi counts as 0.
  return t != nullptr && t->Xi() != nullptr ? t->Nombre() : 0;
}

// Named arrays because a string literal cannot be a template argument.
constexpr char IFI[] = ".IFI", PUN[] = ".PUN", DOS[] = ".DOS", STA[] = ".STA";

struct TEtapeTable {
  const char* Cle;
  const char* Unite;
  std::array<const char*, 2> Tables;  // emptied in this order (nullptr: none)
  uint32_t (*Ordre)() = nullptr;      // instead, the owner's delete-all order
};

// A row fills either its tables or its order: the absences step empties .ABE then .ABF, the
// punishments step names no table and runs its order.
const TEtapeTable ETAPES[] = {
    {"KorNettoyageDevoirs", "KorDevoir", {".DEV", nullptr}},
    {"KorNettoyageAbsences", "KorAbsence", {".ABE", ".ABF"}},
    {"KorNettoyageRetards", "KorRetard", {".RET", nullptr}},
    {"KorNettoyageDispense", "KorDispense", {".DIS", nullptr}},
    {"KorNettoyagePassagesInfirmeries", "KorPassageInfirmerie", {nullptr, nullptr},
     SupprimerTousParOrdre<TOrdreSupprimerTousLesPassagesInfirmeries, IFI>},
    {"KorNettoyagePunitions", "KorPunition", {nullptr, nullptr}, SupprimerTousParOrdre<TOrdreSupprimerToutesLesPunitions, PUN>},
    {"KorNettoyageSanctions", "KorSanction", {".SAN", nullptr}},
    {"KorNettoyageDossiers", "KorDossier", {nullptr, nullptr}, SupprimerTousParOrdre<TOrdreSupprimerTousLesDossiers, DOS>},
    {"KorNettoyageCommunications", "KorCommunication", {".CMO", nullptr}},
    {"KorNettoyageCourrierEnvoyes", "KorCourrierEnvoye", {".ENV", nullptr}},
    {"KorNettoyageSMS", "KorSMS", {".SMS", nullptr}},
    {"KorNettoyageCahierDeTexte", "KorContenuDeCours", {".CDC", nullptr}},
    {"KorNettoyageDonneesStages", "KorStage", {nullptr, nullptr}, SupprimerTousParOrdre<TOrdreSupprimerTousLesStages, STA>},
    {"KorNettoyageSuiviAdminstratif", "KorSuivi", {".SUI", ".EVE"}},
    {"KorNettoyageOrientationsEleve", "KorOrientationEleve", {".ORE", nullptr}},
    {"KorNettoyageAppreciations", "KorAppreciation", {".APS", nullptr}},
    {"KorNettoyageAppreciationsAnnuelles", "KorAppreciationBrevet", {".APA", nullptr}},
};

}  // namespace

uint32_t ViderTableParSuppressions(std::string_view extension) {
  TTableDomaine* t = DonnerTableDomaine(extension);
  if (t == nullptr || t->Xi() == nullptr) return 0;
  for (uint32_t numero : t->Numeros())
    if (t->Existe(numero)) t->SurReference(numero, [t] { return t->Supprimer(); });
  return t->Nombre();
}

void InstallerEtapesNettoyage() {
  for (const TEtapeTable& e : ETAPES) {
    const std::string cle = e.Cle;
    // Captured by value, since both loop variables are gone once the closure runs.
    EnregistrerEtapeNettoyage(cle, e.Unite, [e, cle] {
      uint32_t restes = 0;
      if (e.Ordre != nullptr) restes += e.Ordre();
      for (const char* table : e.Tables)
        if (table != nullptr) restes += ViderTableParSuppressions(table);
      // With 2 records left in .SUI and 3 in .EVE, 5 is signalled once.
      if (restes != 0) SignalerRestesNettoyage(cle, restes);
    });
  }
}

}  // namespace korvale
