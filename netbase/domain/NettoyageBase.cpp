/*
 * Prepares the current base for a new school year by running a fixed sequence of steps, whose
 * routines and services other units place in one process-wide state. NettoyerBase drives the run:
 * it takes step keys from a table, runs each through Etape, then empties the publication tables,
 * resets counters and moves the year. Steps add the records they could not remove to the same
 * state, and the end of the run turns those counts into one message. Registration must come first,
 * because a step without a routine stops the run with an exception.
 */
#include "netbase/domain/NettoyageBase.h"

#include <map>
#include <random>
#include <utility>

#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXi.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "platform/AffichageMessage.h"

namespace korvale {

const std::array<int16_t, 40> COMPTEURS_TABLES_NETTOYEES = {
    43, 47, 44, 61, 66, 109, 126, 128, 122, 129, 123, 58, 60, 103, 102, 85, 39, 46, 38, 37,
    35, 48, 49, 93, 69, 94, 53, 42, 41, 51, 40, 143, 145, 146, 147, 140, 139, 36, 31, 32};

namespace {

const char* const TABLES_PUBLICATION[] = {".IID", ".IRQ", ".IRC", ".IRG", ".STU", ".STP",
                                          ".IRE", ".IRA", ".IEV", ".IEC", ".IEG", ".IEP"};

struct TEtat {
  TOptionsNettoyage options;
  TServicesNettoyage services;
  TCrochetsParCle<void()> etapes{"EtapeNettoyage"};
  std::map<int32_t, std::string> tablesCompteurs;
  std::map<std::string, uint32_t> restes;
};
// Every step the cleaning names, in its order: the steps run under an option are marked.
struct TEtapeNettoyage {
  const char* Cle;
  // The table loop in NettoyerBase does not run Option and Eleves rows: they are called by key
  // once the options are known. They are listed here so that the registration check covers them
  // too.
  enum { Toujours, Option, AvantEleves, Eleves, ApresEleves } Moment;
};
// Rows of one moment run from top to bottom; the order between moments is set in NettoyerBase, not
// by position here.
constexpr TEtapeNettoyage ETAPES_NETTOYAGE[] = {
    {"KorNettoyageArchivageDesMoyennes", TEtapeNettoyage::Option},
    {"KorNettoyageDeverrouiller", TEtapeNettoyage::Toujours},
    {"KorNettoyageDevoirs", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageAbsences", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageRetards", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageDispense", TEtapeNettoyage::AvantEleves},
    {"KorNettoyagePassagesInfirmeries", TEtapeNettoyage::AvantEleves},
    {"KorNettoyagePunitions", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageSanctions", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageDossiers", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageClasse", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageCommunications", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageCourrierEnvoyes", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageSMS", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageCahierDeTexte", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageAbsenceProfesseur", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageDonneesStages", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageSuiviAdminstratif", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageOrientationsEleve", TEtapeNettoyage::AvantEleves},
    {"KorNettoyageEleve", TEtapeNettoyage::Eleves},
    {"KorNettoyageRelationsEleve", TEtapeNettoyage::Eleves},
    {"KorNettoyageAppreciations", TEtapeNettoyage::ApresEleves},
    {"KorNettoyageAppreciationsAnnuelles", TEtapeNettoyage::ApresEleves},
    {"KorNettoyageBasesProfesseurs", TEtapeNettoyage::ApresEleves},
    {"KorNettoyageCours", TEtapeNettoyage::ApresEleves},
    {"KorNettoyageJoursFeries", TEtapeNettoyage::ApresEleves},
    {"KorNettoyageBonus", TEtapeNettoyage::ApresEleves},
    {"KorNettoyageServices", TEtapeNettoyage::Option},
    {"KorNettoyageSousServices", TEtapeNettoyage::Option}};

// Built on first use, so a unit can register from its start-up code whatever the order in which
// units start.
TEtat& Etat() {
  static TEtat etat;
  return etat;
}

// The module's routine of that step under its wait window. A step no module registered raises:
// the cleaning would leave that step's records in the new year's base.
void Etape(const std::string& cle) {
  const TCrochetUnique<void()>* trouvee = Etat().etapes.Trouver(cle);
  // The literal is split after \xE9 because the following "e" is a hexadecimal digit and would be
  // read as part of the escape.
  if (trouvee == nullptr)
    throw EEtapeNettoyageInconnue("\xC9tape de nettoyage " + cle + " : enregistr\xE9" "e par aucune unit\xE9");
  const TCrochetUnique<void()> etape = *trouvee;  // a step may register others while it runs
  // The lambda refers to the local copy of the hook, so the runner has to call it before returning
  // and must not keep it.
  if (Etat().services.ExecuterAvecPatience)
    Etat().services.ExecuterAvecPatience(cle, [&etape] { etape(); });
  else
    etape();
}

// An absent service is skipped silently, unlike an absent step, which raises. The arguments are
// still evaluated, so a base number is drawn even when nothing receives it.
template <typename F, typename... A>
void Appeler(const F& service, A&&... args) {
  if (service) service(std::forward<A>(args)...);
}

uint16_t TirerNumeroBase() {
  if (Etat().services.TirerNumeroBase) return Etat().services.TirerNumeroBase();
  // Seeded once per process; later draws continue the same sequence. Both bounds are inclusive, so
  // 65535 is never drawn here and the cast loses nothing.
  static std::mt19937 generateur{std::random_device{}()};
  return static_cast<uint16_t>(std::uniform_int_distribution<int>(0, 65534)(generateur));
}

// Null when no base lives at the current index or the lookup gives no TNetXi. The index is read at
// each call, so the base being cleaned must stay current throughout the run.
TNetXi* TableCourante(const std::string& nom) {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base ? dynamic_cast<TNetXi*>(base->RechercherTableNetXi(nom)) : nullptr;
}

}  // namespace

TOptionsNettoyage& DonnerOptionsNettoyage() { return Etat().options; }
TServicesNettoyage& DonnerServicesNettoyage() { return Etat().services; }

void EnregistrerEtapeNettoyage(const std::string& cle, const std::string& unite, std::function<void()> routine) {
  Etat().etapes.Installer(cle, unite, std::move(routine));
}
void AssocierCompteurTable(int32_t mot, const std::string& nomTable) { Etat().tablesCompteurs[mot] = nomTable; }
// Assigns in place, so references already given out by the getters stay valid but now see default
// contents. The reported leftovers are forgotten as well.
void OublierNettoyage() { Etat() = TEtat{}; }

std::vector<std::string> EtapesNettoyageNonEnregistrees() {
  std::vector<std::string> manquantes;
  // Options are not consulted: a missing "KorNettoyageServices" is reported even when that option
  // is off.
  for (const TEtapeNettoyage& etape : ETAPES_NETTOYAGE)
    if (Etat().etapes.Trouver(etape.Cle) == nullptr) manquantes.push_back(etape.Cle);
  return manquantes;
}

void NettoyerEleves(bool tous) { Etape(tous ? "KorNettoyageEleve" : "KorNettoyageRelationsEleve"); }

void ReinitialiserTablesPublication() {
  for (const char* nom : TABLES_PUBLICATION)
    if (TNetXi* table = TableCourante(nom)) table->CreerTableXi();  // frees the records, makes it anew
}

void RemettreAZeroCompteursTablesVides(TCompteursBase& compteurs) {
  for (int16_t mot : COMPTEURS_TABLES_NETTOYEES) {
    // Guards the index below: with 100 counters, word 109 is skipped and word 43 goes on.
    if (static_cast<size_t>(mot) >= compteurs.size()) continue;
    auto it = Etat().tablesCompteurs.find(mot);
    if (it == Etat().tablesCompteurs.end()) continue;
    TNetXi* table = TableCourante(it->second);
    // A table that still holds rows keeps its counter, since restarting at 0 could give out idents
    // already in use.
    if (table != nullptr && table->DonnerNombreArticles() == 0) compteurs[static_cast<size_t>(mot)] = 0;
  }
}

void SignalerRestesNettoyage(const std::string& cle, uint32_t restes) {
  // Zero creates no entry, so an empty map means nothing was left. Reports of 3 then 2 under one
  // key give 5.
  if (restes != 0) Etat().restes[cle] += restes;
}
const std::map<std::string, uint32_t>& DonnerRestesNettoyage() { return Etat().restes; }

void NettoyerBase() {
  const TOptionsNettoyage options = Etat().options;  // the window's choices, fixed for the run
  // Cleared at the start rather than the end, so the counts stay readable after the run, even one
  // stopped by an exception.
  Etat().restes.clear();
  const TServicesNettoyage& services = Etat().services;
  Appeler(services.ModifierNumeroBase, TirerNumeroBase());
  if (options.ArchiverMoyennes) Etape("KorNettoyageArchivageDesMoyennes");
  const auto etapes = [](auto moment) {
    for (const TEtapeNettoyage& etape : ETAPES_NETTOYAGE)
      if (etape.Moment == moment) Etape(etape.Cle);
  };
  etapes(TEtapeNettoyage::Toujours);
  etapes(TEtapeNettoyage::AvantEleves);
  NettoyerEleves(options.SupprimerTousEleves != 0);
  etapes(TEtapeNettoyage::ApresEleves);
  Appeler(services.NettoyerInformationsBase);
  if (options.NettoyerServices)
    Etape("KorNettoyageServices");
  else if (options.NettoyerSousServices)
    Etape("KorNettoyageSousServices");
  ReinitialiserTablesPublication();
  // Comes after all the removals, because the test looks at what the tables hold now; run earlier,
  // a table not yet emptied would keep its old counter.
  if (services.DonnerCompteurs) RemettreAZeroCompteursTablesVides(services.DonnerCompteurs());
  Appeler(services.ModifierDebutAnneeScolaire, options.DebutAnneeScolaire);
  Appeler(services.ReinitialiserPeriodeCourante);
  Appeler(services.TerminerGrilleHoraire);
  if (!Etat().restes.empty()) {
    std::string message = "Des enregistrements n'ont pu \xEAtre supprim\xE9s :";
    // Lines follow the alphabetical order of the keys, not the order in which the steps ran.
    for (const auto& [cle, n] : Etat().restes) message += "\r\n" + Traduire(cle) + " : " + std::to_string(n);
    AfficherMessage(true, message, "Nettoyage de la base", kmInformationOuConfirmation, bmOk);
  }
}

KORVALE_ATTEINDRE_CROCHETS(NettoyageBase_DonnerServicesNettoyage, DonnerServicesNettoyage())

}  // namespace korvale
