/*
 * Carries out what the server's main window asks for: it works out menu states, times the
 * archiving of the loaded base, and runs the commands on bases, services, updates and pages. Menu
 * states are pure lookups in one table and keep nothing between calls. The commands go through the
 * engine, and those that replace the base first save pending changes, then hold the archiving
 * timer until they return. That timer restarts with a one-second wait, after which its tick
 * computes the real wait for the base now loaded. Commands that need the supervisor stop without
 * acting when the login does not pass.
 */
#include "server/EcnRadirirPrincipal.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/Registre.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/transport/HorlogeTransport.h"
#include "server/GestionnaireFichierRadirir.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MiseAJourFtp.h"
#include "server/MoteurRadirir.h"
#include "server/OptionsKORVALE.h"
#include "server/ServiceControlManager.h"
#include "server/ServiceNTBelcroft.h"
#include "server/backup/Archivage.h"
#include "server/backup/Sauvegarde.h"
#include "users/NetUser.h"

namespace korvale {

namespace {

// A TDateTime counts in days, so one millisecond is 1/86400000 of a unit. It is the tolerance used
// when comparing the next run with the present instant.
constexpr double kUneMilliseconde = 1.0 / 86400000.0;
constexpr int64_t kMsParJour = 86400000;
// Shared by both places that report a failed archiving, the tick and the reprogramming; only the
// display time differs.
const char* const kCleEchecArchivage = "KorArchivageEtSauvegardePbArchivage";
const char* const kNomProduitService = "KORVALE Radirir";

// The translation of `cle`, or `defaut` when the dictionary has none.
std::string TexteCle(const std::string& cle, const std::string& defaut) { return TraduireFormat(cle, defaut, {}); }

// Fills only the outcome and the message; Titre and Texte stay empty, so commands that produce a
// text build their answer by hand.
TReponseCommande Reponse(bool fait, std::string message = {}) {
  TReponseCommande r;
  r.Fait = fait;
  r.Message = std::move(message);
  return r;
}

}  // namespace

// ---------------------------------------------------------------- idle menu state

using R = TRegleMenu;

// Visibility and enabled state of each item over the exclusive mode (X), the in-service state
// (A) and the internships option.
const TEntreeMenuRadirir MENUS_RADIRIR[] = {
    // Base commands: visible while no client holds the exclusive mode, usable out of service.
    {"CmdNouvelleBase", R::NonExclusif, R::HorsService},
    {"CmdAssistantDeConstructionDeBase", R::NonExclusif, R::HorsService},
    {"CmdChargerBase", R::NonExclusif, R::HorsService},
    {"RechargerBase", R::NonExclusif, R::HorsService},
    {"CmdImportHistorique", R::NonExclusif, R::HorsService},
    {"CmdImporterDesDonnesAutresBase", R::NonExclusif, R::HorsService},
    {"CmdRecupererBaseCompactee", R::NonExclusif, R::HorsService},
    {"CmdImporterCourrier", R::NonExclusif, R::HorsService},
    {"CmdEnregistrer", R::NonExclusif, R::HorsService},
    {"CmdEnregistrerSous", R::NonExclusif, R::HorsService},
    {"CmdArchiverEtCompacter", R::NonExclusif, R::HorsService},
    {"CmdRadirirChargeGEP", R::NonExclusif, R::HorsService},
    {"CmdSconet", R::NonExclusif, R::HorsService},
    {"CmdStsWeb1", R::NonExclusif, R::HorsService},
    {"CmdStsWeb2", R::NonExclusif, R::HorsService},
    {"CmdRadirirImporterDonneesLum", R::NonExclusif, R::HorsService},
    {"CmdRadirirChargeCreerDepuisQV", R::NonExclusif, R::HorsService},
    {"CmdRadirirImporterDonneesQV", R::NonExclusif, R::HorsService},
    {"CmdRadirirChargeKORVALE", R::NonExclusif, R::HorsService},
    {"CmdRadirirChargeCOBA", R::NonExclusif, R::HorsService},
    {"RechercherBase", R::NonExclusif, R::HorsService},
    {"CmdRestaurerUneBase", R::NonExclusif, R::HorsService},
    {"CmdRadirirImporterASCII", R::NonExclusif, R::HorsService},
    {"CmdRadirirAttribuerAutomatiquementPhoto", R::NonExclusif, R::HorsService},
    {"CmdRadirirExportDesPhotos", R::NonExclusif, R::HorsService},
    {"TelechargerUneMiseAJour1", R::NonExclusif, R::HorsService},
    {"CmdTelechargerUneMiseAjour", R::NonExclusif, R::HorsService},
    {"CmdRadirirChargeCreerDepuisLUM", R::Inchange, R::HorsService},
    // Available while in service too.
    {"CmdCreerCopieBase", R::NonExclusif, R::NonExclusif},
    {"CmdRadirirChargeLUM", R::NonExclusif, R::NonExclusif},
    {"CmdRadirirChargeQV", R::NonExclusif, R::NonExclusif},
    {"CmdImportAutoLum", R::NonExclusif, R::NonExclusif},
    {"CmdImportAutoQV", R::NonExclusif, R::NonExclusif},
    {"CmdRadirirChargeUtilitaires", R::NonExclusif, R::Inchange},
    // Always hidden.
    {"CmdDebugCompteur", R::Jamais, R::Inchange},
    {"CmdRecupererPhotosCompactees", R::Jamais, R::Inchange},
    {"CmdArchiverEtCompacterPhotosEleves", R::Jamais, R::Inchange},
    {"CmdModifierMotDePasse", R::Jamais, R::Jamais},
    // The ASCII import's items follow it; internships' ones also need the option.
    {"CmdRadirirImportASCIIInspecteurs", R::NonExclusif, R::Inchange},
    {"CmdRadirirImportASCIIEntreprises", R::NonExclusifStages, R::Inchange},
    {"CmdRadirirImportASCIIMaitreDeStage", R::NonExclusifStages, R::Inchange},
    // The separator shows with the save and copy items.
    {"Trait4Fichier", R::NonExclusif, R::Inchange},
    // Assistance.
    {"MenuAssistance", R::Toujours, R::Toujours},
    {"EnvoyerUneBaseAuSAV", R::Toujours, R::Toujours},
    {"MenuAssistanceBaseNonChargee", R::Toujours, R::Toujours},
    {"CmdEnvoyerUneBaseNonChargeeAssistance", R::Toujours, R::Toujours},
    {"CmdActivationMiseAJourAuto", R::Inchange, R::HorsService},
    {"CmdJournalEvenement", R::Inchange, R::Toujours},
};
// The header declares the table without a size, so other units can't take its sizeof; this count,
// computed where the array is complete, is what they can loop with.
const size_t NOMBRE_MENUS_RADIRIR = sizeof MENUS_RADIRIR / sizeof MENUS_RADIRIR[0];

namespace {

// Turns one rule into a value, where nullopt means "don't touch what the window set". With x false
// and a true, NonExclusif gives true while HorsService gives false.
std::optional<bool> Appliquer(TRegleMenu regle, bool x, bool a, bool stages) {
  switch (regle) {
    case R::Inchange: return std::nullopt;
    case R::Toujours: return true;
    case R::Jamais: return false;
    case R::NonExclusif: return !x;
    case R::HorsService: return !x && !a;
    case R::NonExclusifStages: return !x && stages;
  }
  // Reached only for a value outside the enumeration, which is then treated like Inchange.
  return std::nullopt;
}

// The two sides are worked out independently. In service with no exclusive client, CmdEnregistrer
// gives Visible true and Actif false: the item shows but is greyed.
TEtatMenu Etat(const TEntreeMenuRadirir& e, bool x, bool a, bool stages) {
  return {e.Nom, Appliquer(e.Visible, x, a, stages), Appliquer(e.Actif, x, a, stages)};
}

}  // namespace

// Answers one entry per table row, in table order, including rows with a side left unchanged; the
// caller must test each optional before applying it.
std::vector<TEtatMenu> ActualiserMenus(bool exclusif, bool enService, bool avecStages) {
  std::vector<TEtatMenu> etats;
  etats.reserve(NOMBRE_MENUS_RADIRIR);
  for (const TEntreeMenuRadirir& e : MENUS_RADIRIR) etats.push_back(Etat(e, exclusif, enService, avecStages));
  return etats;
}

// Linear search by exact name, stopping at the first match, so a name entered twice in the table
// would only ever answer with its first row.
TEtatMenu DonnerEtatMenu(const std::string& nom, bool exclusif, bool enService, bool avecStages) {
  for (const TEntreeMenuRadirir& e : MENUS_RADIRIR)
    if (nom == e.Nom) return Etat(e, exclusif, enService, avecStages);
  return {nom, std::nullopt, std::nullopt};
}

std::string LibelleInformationBase(const std::string& nomFichierBase) {
  return TexteCle("EcnMenusAProposDe", "A propos de") + " " + nomFichierBase;
}

std::string LibelleMotDePasse(bool defini) {
  // The literal is cut after \xE9 because a hex escape takes every hex digit that follows it: the
  // "f" of "finir" would otherwise be read as part of the character code. Keep the cut when
  // editing such texts.
  return defini ? TexteCle("EcnRadirirPrincipalModifierMDP", "Modifier le mot de passe...")
                : TexteCle("EcnRadirirPrincipalDefinirMDP", "D\xE9" "finir le mot de passe...");
}

std::string LibelleMiseAJourAutomatique(bool actif) {
  return actif ? "D\xE9" "sactiver la mise \xE0 jour automatique" : "Activer la mise \xE0 jour automatique";
}

std::string LibelleSupprimerServices() { return "Supprimer tous les services Windows KORVALE"; }

// Names and values alternate, each closed by "?". Values A, B and C give
// "IPPosteConnecte?A?PosteConnecteIdentifie?B?DateHeureSaturation?C?"; an empty value still leaves
// its "?" so the positions hold.
std::string TexteControleSecurite(const std::string& ip, const std::string& poste, const std::string& dateHeure) {
  return "IPPosteConnecte?" + ip + "?PosteConnecteIdentifie?" + poste + "?DateHeureSaturation?" + dateHeure + "?";
}

// ---------------------------------------------------------------- archiving timer

int64_t IntervalleProchainArchivage(TDateTime prochain, TDateTime maintenant) {
  // Rounded rather than truncated, because a difference of two day fractions can fall just under
  // the whole millisecond it stands for.
  const int64_t ms = std::llround((prochain - maintenant) * kMsParJour);
  // A run 1.25 days ahead is 108000000 ms and leaves 21600000, six hours. The remainder keeps the
  // sign of the dividend, so a run already past gives zero or a negative value.
  const int64_t reste = ms % kMsParJour;
  // Zero or less would leave Armer without a timer, so an exact number of days, or a past run,
  // waits four minutes and is then looked at again.
  return reste <= 0 ? 240000 : reste;
}

// The millisecond of slack absorbs rounding in day fractions, so a tick that lands on the planned
// instant isn't judged too early.
bool EstArchivageEchu(TDateTime prochain, TDateTime maintenant) { return maintenant >= prochain - kUneMilliseconde; }

// `heure` is a fraction of a day. At 100.75 with 0.5, today's 100.5 has passed and the result is
// 101.5; with 0.9 it is 100.9, still today. The same tolerance as in EstArchivageEchu keeps a run
// that has just come due from being planned again.
TDateTime ProchainArchivageApres(TDateTime maintenant, double heure) {
  TDateTime prochain = std::floor(maintenant) + heure;
  while (prochain <= maintenant + kUneMilliseconde) prochain += 1;
  return prochain;
}

TMinuterieArchivage::TMinuterieArchivage(TBoucleEvenements& boucle, const IHorlogeMurale& horloge,
                                         TArchivage& archivage, IGestionnaireBaseSauvegarde& base)
    : FBoucle(boucle), FHorloge(horloge), FArchivage(archivage), FBase(base) {
  // Starts the first countdown from the defaults of FActive and FIntervalle, so the timer runs as
  // soon as the object exists.
  Armer();
}

TMinuterieArchivage::~TMinuterieArchivage() {
  // The loop's callback holds `this`, so the timer must leave the loop before the object goes.
  if (FTimer) FBoucle.SupprimerTimer(FTimer);
}

// Restarts the countdown from zero: the old timer is removed before another is added, so at most
// one is ever registered. FTimer at 0 means none, which is the case while inactive or with an
// interval of zero or less.
void TMinuterieArchivage::Armer() {
  if (FTimer) FBoucle.SupprimerTimer(FTimer);
  FTimer = 0;
  if (FActive && FIntervalle > 0) FTimer = FBoucle.AjouterTimer(FIntervalle, [this] { Declencher(); }, true);
}

void TMinuterieArchivage::DefinirActive(bool active) {
  // Setting the state it already has does nothing, not even restart the countdown. Code that wants
  // a new interval applied through this method must switch off first.
  if (active == FActive) return;
  FActive = active;
  Armer();
}

// Re-arms even when the value is the same. While the timer is off the interval is only stored, and
// serves at the next activation.
void TMinuterieArchivage::DefinirIntervalle(int64_t ms) {
  FIntervalle = ms;
  Armer();
}

bool TMinuterieArchivage::Declencher() {
  // Leaves before the timer is switched off, so without a base or a file name its active state is
  // untouched.
  if (!FBase.EstBaseChargee() || FBase.DonnerCheminBase().empty()) return false;
  // Off while archiving, so that no tick of this timer can start a second archiving in the middle
  // of the first. The two returns just below leave it off until something turns it on again.
  DefinirActive(false);
  if (Tag != 1) return false;
  TypeParametresArchivage& p = FArchivage.Parametres();
  if (!p.Actif) return false;
  // One reading serves both the test and the next date, so the two can't disagree about whether
  // the run has passed.
  const TDateTime maintenant = FHorloge.Maintenant();
  bool archive = false, echec = false;
  if (EstArchivageEchu(p.ProchainArchivage, maintenant)) {
    // Set whatever the outcome: the value returned says an archiving was attempted, and `echec`
    // carries its failure separately.
    archive = true;
    echec = !FArchivage.ArchiverLaBaseCourante();
  }
  // Recomputed on every tick that gets this far, due or not, and after a failure too, so a failed
  // run waits for its next time of day instead of being retried at once.
  p.ProchainArchivage = ProchainArchivageApres(maintenant, p.Heure);
  std::string erreur;
  // Comes after the date has moved, so what is written with the base is the coming run and not the
  // one just handled.
  FBase.EnregistrerParametres(erreur);
  // The call stands on the left of || on purpose: with `archive` first, a tick that had archived
  // would skip the reprogramming. It may archive again if the first archiving lasted past the next
  // planned time.
  archive = ProgrammerProchainArchivage() || archive;
  if (echec && FSurMessage) FSurMessage(kCleEchecArchivage, 5000);
  // No effect when ProgrammerProchainArchivage went through to its end, since the timer is then
  // already on and its countdown isn't restarted.
  DefinirActive(true);
  return archive;
}

bool TMinuterieArchivage::ProgrammerProchainArchivage() {
  // Needed for the activation at the end to take effect: DefinirActive ignores an unchanged state,
  // so a timer left on would keep its old interval. With archiving not active, the timer simply
  // stays off.
  DefinirActive(false);
  TypeParametresArchivage& p = FArchivage.Parametres();
  if (!p.Actif) return false;
  bool archive = false;
  TDateTime maintenant = FHorloge.Maintenant();
  if (EstArchivageEchu(p.ProchainArchivage, maintenant)) {
    // Moved before the archiving starts, so the schedule has already advanced if the archiving
    // fails.
    p.ProchainArchivage = ProchainArchivageApres(maintenant, p.Heure);
    archive = true;
    if (!FArchivage.ArchiverLaBaseCourante() && FSurMessage) FSurMessage(kCleEchecArchivage, 10000);
    // The archiving may have taken minutes. Started at noon for a next run at noon tomorrow and
    // lasting ten minutes, it leaves 85800000 ms; the earlier reading would give a whole day,
    // which IntervalleProchainArchivage turns into 240000.
    maintenant = FHorloge.Maintenant();
  }
  // Written straight to the field, as the timer is off here; the activation that follows arms it
  // once with this value.
  FIntervalle = IntervalleProchainArchivage(p.ProchainArchivage, maintenant);
  DefinirActive(true);
  return archive;
}

// ---------------------------------------------------------------- commands

TCommandesRadirirPrincipal::TCommandesRadirirPrincipal(TMoteurRadirir& moteur) : FMoteur(moteur) {}

// Without a dialogue the login fails, which closes every command that depends on it. Any non-zero
// answer from ConnecterUtilisateur counts as passed.
bool TCommandesRadirirPrincipal::ConnecterSuperviseur(const std::string& cleTitre) {
  if (FDialogue == nullptr) return false;
  // A check that was never set is left out of the call instead of being passed empty, so the login
  // uses its own default.
  if (FVerification) return ConnecterUtilisateur(Traduire(cleTitre), "SPR", true, *FDialogue, FVerification) != 0;
  return ConnecterUtilisateur(Traduire(cleTitre), "SPR", true, *FDialogue) != 0;
}

namespace {

// Holds the archiving timer off while a base is loaded, then lets it reprogram itself within a
// second.
struct TMinuterieSuspendue {
  // May be null when no timer was given to the commands; both constructor and destructor then do
  // nothing. `m` must stay declared before `active`, whose initialiser reads it, because members
  // are initialised in declaration order.
  TMinuterieArchivage* m;
  bool active;
  explicit TMinuterieSuspendue(TMinuterieArchivage* minuterie) : m(minuterie), active(m && m->EstActive()) {
    if (m) m->DefinirActive(false);
  }
  // Runs on every way out of the command, failures included. The interval is set while the timer
  // is normally still off, then the former state is restored: a timer that was on ticks after 1000
  // ms, one that was off stays off.
  ~TMinuterieSuspendue() {
    if (!m) return;
    m->DefinirIntervalle(1000);
    m->DefinirActive(active);
  }
};

// ".KOR" added to a name without an extension.
std::string AvecExtensionKor(const std::string& nom) {
  // "annee" becomes "annee.KOR", while a name that already has another extension is kept as it is.
  return TPath::DonnerExtension(nom).empty() ? nom + ".KOR" : nom;
}

}  // namespace

TReponseCommande TCommandesRadirirPrincipal::RadirirChargerLaBase(const std::string& chemin) {
  // Checked before anything else, so a wrong path neither saves the current base nor disturbs the
  // timer.
  if (!TFile::Existe(chemin)) return Reponse(false, "Le fichier n'existe pas ! " + chemin);
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  // An open session marks changes not yet saved. The loaded test comes first because the base is
  // only looked into when there is one.
  if (FMoteur.EstBaseChargee() && base->DonnerSession().EstOuverte() && !FMoteur.EnregistrerBase())
    return Reponse(false, "Ecriture du fichier en erreur : " + base->DonnerNomFichier());
  // Declared after the refusals, which thus leave the countdown alone. Being a local, it releases
  // the timer only on return, after SurBaseChangee has run.
  TMinuterieSuspendue suspendue(FMinuterie);
  std::string erreur;
  if (!FMoteur.ChargerBase(chemin, erreur)) return Reponse(false, erreur);
  if (SurBaseChangee) SurBaseChangee();
  return Reponse(true);
}

TReponseCommande TCommandesRadirirPrincipal::RechargerBaseNumero(int32_t numero) {
  const std::string nom = LireBaseRecente(numero);
  // An empty recent entry and a file since removed get the same answer, without a message, so the
  // window has nothing to show.
  if (nom.empty() || !TFile::Existe(nom)) return Reponse(false);
  return RadirirChargerLaBase(nom);
}

TReponseCommande TCommandesRadirirPrincipal::NouvelleBase(const std::string& chemin, bool remplacer) {
  // Reset before any check, so it holds 0 even when the creation is then refused.
  TypeConstruction = 0;
  const std::string nom = AvecExtensionKor(chemin);
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  // The current base is saved before the target file is touched: if that fails, both the open base
  // and the file to replace stay as they were.
  if (FMoteur.EstBaseChargee() && base->DonnerSession().EstOuverte() && !FMoteur.EnregistrerBase())
    return Reponse(false, "Ecriture du fichier en erreur : " + base->DonnerNomFichier());
  if (TFile::Existe(nom)) {
    if (!remplacer) return Reponse(false, TexteCle("KorFichierfichierExisteDeja", "Le fichier existe d\xE9j\xE0 : ") + nom);
    // The base that stood there is kept whole before anything is written over it.
    const std::string erreur = ConserverBaseRemplacee(nom);
    // Without a complete copy of the old base the command stops here, and the existing file isn't
    // replaced.
    if (!erreur.empty()) return Reponse(false, erreur);
  }
  TMinuterieSuspendue suspendue(FMinuterie);
  std::string erreur;
  // The last argument is what separates this from opening a file in RadirirChargerLaBase: `nom`
  // need not exist beforehand.
  if (!FMoteur.ChargerBase(nom, erreur, true)) return Reponse(false, erreur);
  if (SurBaseChangee) SurBaseChangee();
  return Reponse(true);
}

TReponseCommande TCommandesRadirirPrincipal::ConstruireDepuisAnneePrecedente(const std::string& ancien,
                                                                              const std::string& nouveau,
                                                                              const TOptionsNettoyage& options) {
  namespace fs = std::filesystem;
  const std::string nom = AvecExtensionKor(nouveau);
  if (!TFile::Existe(ancien)) return Reponse(false, "Le fichier n'existe pas ! " + ancien);
  std::error_code ec;
  // The second test catches two spellings of one file, such as a link. Passing `ec` makes
  // equivalent answer false on an error, for instance a path that doesn't exist, where the other
  // overload would throw.
  if (TFile::Existe(nom) || fs::equivalent(fs::path(ancien), fs::path(nom), ec))
    return Reponse(false, TexteCle("KorFichierfichierExisteDeja", "Le fichier existe d\xE9j\xE0 : ") + nom);
  // Asked after the file checks, so nobody types a code for a request that would be refused
  // anyway, and before the save, so a cancelled login changes nothing.
  if (!ConnecterSuperviseur()) return Reponse(false);
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  if (FMoteur.EstBaseChargee() && base->DonnerSession().EstOuverte() && !FMoteur.EnregistrerBase())
    return Reponse(false, "Ecriture du fichier en erreur : " + base->DonnerNomFichier());
  TMinuterieSuspendue suspendue(FMinuterie);
  // The engine call takes no options, so they travel through this shared object and must be in
  // place before it. They stay there afterwards, as nothing here restores the former ones.
  DonnerOptionsNettoyage() = options;
  std::string erreur;
  if (!FMoteur.ConstruireDepuisAnneePrecedente(ancien, nom, erreur)) return Reponse(false, erreur);
  // Reset only on success, unlike NouvelleBase, which does it on entry.
  TypeConstruction = 0;
  if (SurBaseChangee) SurBaseChangee();
  return Reponse(true);
}

TReponseCommande TCommandesRadirirPrincipal::Importer(int32_t genre) {
  // A genre of 100 or more, for ASCII files, leaves the previous value in place. It is set even
  // when no importer is installed.
  if (genre >= 0 && genre <= 8) TypeConstruction = genre;
  if (!SurImport) return Reponse(false, "Import non disponible dans cette version.");
  TMinuterieSuspendue suspendue(FMinuterie);
  const bool fait = SurImport(genre);
  // Fait reports that the base changed, so an import that ran without changing anything also
  // answers false, and the listener isn't called.
  if (fait && SurBaseChangee) SurBaseChangee();
  return Reponse(fait);
}

TReponseCommande TCommandesRadirirPrincipal::Enregistrer() {
  if (!FMoteur.EstBaseChargee()) return Reponse(false);
  // Saves whether or not the session is open; pending changes aren't a condition here as they are
  // before a load.
  return Reponse(FMoteur.EnregistrerBase());
}

TReponseCommande TCommandesRadirirPrincipal::EnregistrerSous(const std::string& chemin) {
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  if (!FMoteur.EstBaseChargee() || chemin.empty()) return Reponse(false);
  // Works from the base's present file name and is released with Free once the save has answered;
  // it isn't kept between commands.
  auto* g = new TGestionnaireFichierRadirir(base->DonnerNomFichier(), base);
  const bool ok = g->EnregistrerSous(AvecExtensionKor(chemin));
  g->Free();
  // Only after a successful save. ProgrammerProchainArchivage archives on the spot when a run is
  // already due, so this command can last longer than the save itself.
  if (ok && FMinuterie) FMinuterie->ProgrammerProchainArchivage();
  return Reponse(ok);
}

TReponseCommande TCommandesRadirirPrincipal::CreerCopieBase(const std::string& chemin) {
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  if (!FMoteur.EstBaseChargee() || chemin.empty()) return Reponse(false);
  const std::string nom = AvecExtensionKor(chemin);
  // Compared after the extension is added, so typing "x" while "x.KOR" is open is refused too. The
  // test is on the text of the names: both must be written alike to match.
  if (nom == base->DonnerNomFichier()) return Reponse(false, "La copie ne peut pas remplacer la base : " + nom);
  auto* g = new TGestionnaireFichierRadirir(base->DonnerNomFichier(), base);
  std::string erreur;
  const bool ok = g->EnregistrerUneCopieSous(nom, TexteCle("EcnMenusCopieDeLaBase", "Copie de la base"), erreur);
  g->Free();
  // The folder is remembered only when the copy succeeded, so a failed attempt doesn't replace the
  // last good one.
  if (ok) EcrireValeurSession("RepertoireCopieDeBase", TPath::DonnerDossier(nom));
  return Reponse(ok, erreur);
}

TReponseCommande TCommandesRadirirPrincipal::EnregistrerAgrege() {
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  if (!FMoteur.EstBaseChargee()) return Reponse(false);
  auto* g = new TGestionnaireFichierRadirir(base->DonnerNomFichier(), base);
  const bool ok = g->EcrireFichierSauvegarde(".sav", true, true);
  g->Free();
  return Reponse(ok);
}

TReponseCommande TCommandesRadirirPrincipal::SauvegarderBasesPourComparaison(const std::string& hote) {
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  if (!FMoteur.EstBaseChargee()) return Reponse(false);
  TReponseCommande r;
  // Set before the dump is written, so it names the intended file even on failure; callers must
  // look at Fait before using it.
  r.Texte = TPath::Combiner(DonnerDossierVidageDuJour(), DonnerNomFichierVidage(base->DonnerNomFichier(), hote));
  try {
    // Failure arrives as an exception and is turned into the answer's message, keeping this
    // command's contract the same as the others'.
    EnregistrerVidageBase(*base, r.Texte);
    r.Fait = true;
  } catch (const Exception& e) {
    r.Message = e.Message();
  }
  return r;
}

TReponseCommande TCommandesRadirirPrincipal::ArchiverEtCompacter(const std::string& zip,
                                                                 const std::string& dossierProgramme,
                                                                 int32_t numeroBase, const TOptionsZipBase& options) {
  TKorNetBaseRadirir* base = FMoteur.DonnerBase();
  if (!FMoteur.EstBaseChargee() || zip.empty()) return Reponse(false);
  // CompacterBase works from the file on disk, so changes still in memory have to be written first
  // or the archive would lack them.
  if (base->DonnerSession().EstOuverte() && !FMoteur.EnregistrerBase())
    return Reponse(false, "Ecriture du fichier en erreur : " + base->DonnerNomFichier());
  std::string erreur;
  const bool ok = CompacterBase(base->DonnerNomFichier(), zip, dossierProgramme, numeroBase, options, erreur);
  return Reponse(ok, erreur);
}

// Both paths are expanded before comparing, so a relative and a full path to the same file match.
// The loaded test precedes the access to the base's name.
bool TCommandesRadirirPrincipal::EstBaseOuverte(const std::string& chemin) const {
  // The whole path is compared: a base of the same name in another folder is another base.
  return FMoteur.EstBaseChargee() && !chemin.empty() &&
         TPath::Developper(chemin) == TPath::Developper(FMoteur.DonnerBase()->DonnerNomFichier());
}

TReponseCommande TCommandesRadirirPrincipal::ArchiverEtCompacterBase(const std::string& cheminBase,
                                                                     const std::string& zip,
                                                                     const std::string& dossierProgramme,
                                                                     const TOptionsZipBase& options,
                                                                     bool enregistrer) {
  if (zip.empty() || cheminBase.empty()) return Reponse(false);
  // The save is tried only if the path is the open base, the user agreed and changes are pending;
  // in other cases the file is packed as it stands on disk.
  if (EstBaseOuverte(cheminBase) && enregistrer && FMoteur.DonnerBase()->DonnerSession().EstOuverte() &&
      !FMoteur.EnregistrerBase())
    return Reponse(false, "Ecriture du fichier en erreur : " + cheminBase);
  int32_t numero = 0;
  try {
    // Read after the possible save, so the number comes from the file that will be packed. The
    // stream lives only in this block and is closed before CompacterBase opens the base.
    TFluxFichier flux(cheminBase, fmOpenRead);
    numero = LireNumeroBaseFichier(flux);
  } catch (const Exception& e) {
    return Reponse(false, e.Message());
  }
  std::string erreur;
  const bool ok = CompacterBase(cheminBase, zip, dossierProgramme, numero, options, erreur);
  return Reponse(ok, erreur);
}

TReponseCommande TCommandesRadirirPrincipal::RecupererBaseCompactee(const std::string& zip, const std::string& cible,
                                                                    const std::string& dossierProgramme,
                                                                    bool charger) {
  const std::string nom = AvecExtensionKor(cible);
  // Unpacking writes to `nom`, and doing so over the loaded base's file would pull the file from
  // under the engine.
  if (FMoteur.EstBaseChargee() && nom == FMoteur.DonnerBase()->DonnerNomFichier())
    return Reponse(false, "La base ouverte ne peut pas \xEAtre remplac\xE9" "e : " + nom);
  std::string erreur;
  if (!DecompacterBase(zip, nom, dossierProgramme, erreur)) return Reponse(false, erreur);
  // When opening fails, its answer is returned as is, although the unpacked base is already on
  // disk.
  return charger ? RadirirChargerLaBase(nom) : Reponse(true);
}

bool TCommandesRadirirPrincipal::BasculerVerificationSynchronisation() {
  // The flag isn't a member of this class, so the change reaches beyond this object and outlives
  // it.
  VerificationSynchroRequeteActif = !VerificationSynchroRequeteActif;
  return VerificationSynchroRequeteActif;
}

// ---- service

TReponseCommande TCommandesRadirirPrincipal::EnregistrerLeService(const TContexteService& c,
                                                                  const TypeParametresSauvegarde* sauvegarde,
                                                                  const TypeParametresArchivage* archivage) {
  // The checks run from the cheapest to fix to the disks involved, and each refusal names one
  // cause. When a usable manager exists the service is installed at once; otherwise the unit's
  // text is handed over.
  if (!ConnecterSuperviseur()) return Reponse(false);
  const std::string impossible = "Ex\xE9" "cution comme service Windows impossible! ";
  if (!c.ChargerDerniereBase)
    return Reponse(false, impossible +
                              "Vous devez cocher l'option \"Charger automatiquement la derni\xE8re base lue\" "
                              "accessible \xE0 partir des param\xE8tres de connexion.");
  const std::string nomBase = FMoteur.EstBaseChargee() ? FMoteur.DonnerBase()->DonnerNomFichier() : std::string();
  if (nomBase.empty())
    return Reponse(false, impossible +
                              "Vous devez ouvrir la base que vous souhaitez servir et cocher l'option \"Charger "
                              "automatiquement la derni\xE8re base lue\" accessible \xE0 partir des param\xE8tres de "
                              "connexion.");
  if (DonnerEtatDisque(TPath::DonnerDossier(nomBase)).Reseau)
    return Reponse(false, impossible +
                              "Vous ne pouvez pas utiliser le service Windows si la base \xE0 servir est sur un "
                              "lecteur r\xE9seau. La base \xE0 servir doit \xEAtre sur le disque local.");
  // A folder counts only if its task is active and a path is set; a null pointer means there are
  // no such settings, and the check is skipped.
  const bool sauvegardeReseau =
      sauvegarde && sauvegarde->Actif && !sauvegarde->Dossier.empty() && DonnerEtatDisque(sauvegarde->Dossier).Reseau;
  const bool archivageReseau =
      archivage && archivage->Actif && !archivage->Dossier.empty() && DonnerEtatDisque(archivage->Dossier).Reseau;
  if (sauvegardeReseau || archivageReseau)
    return Reponse(false, impossible +
                              "Vous ne pouvez pas utiliser le service Windows si les r\xE9pertoires de sauvegarde "
                              "et/ou archivage sont sur un lecteur r\xE9seau.");
  TServiceNTBelcroft service;
  service.Nom = c.NomService;
  service.NomAffiche = c.NomAffiche;
  service.Description = c.Description;
  if (TServiceControlManager* g = GestionnaireServicesUtilisable()) {
    if (!g->Installer(service, c.Programme, c.Donnees, c.Utilisateur))
      return Reponse(false, impossible + "L'installation du service " + c.NomService + " a \xE9" "chou\xE9.");
    // The state is asked again after the installation, so the sentence tells what the manager sees
    // and not merely that the call succeeded.
    return Reponse(true, TexteEtatService(g->DonnerEtat(c.NomService), c.NomService));
  }
  TReponseCommande r;
  // Here Fait means the unit's text was produced: nothing has been installed, and the
  // administrator still has to do it.
  r.Fait = true;
  r.Texte = service.DonnerUniteSystemd(c.Programme, c.Donnees, c.Utilisateur);
  r.Message = "Pour ex\xE9" "cuter " + std::string(kNomProduitService) +
              " comme un service, installez l'unit\xE9 systemd suivante (" + c.NomService + ".service).";
  return r;
}

namespace {
// The refusal of a service command while the program runs as a service itself.
TReponseCommande RefusEnService() {
  TReponseCommande r;
  r.Fait = false;
  // The product name appears twice in the sentence; the index in %0:s lets both places use the
  // single argument.
  r.Message = FormaterTexte("Cette commande n\xE9" "cessite que %0:s ne soit pas d\xE9"
                            "marr\xE9 en tant que service Windows. Lancez %0:s \xE0 partir "
                            "du menu D\xE9marrer > Programmes > ... et r\xE9" "activez la "
                            "commande.",
                            {kNomProduitService});
  return r;
}
}  // namespace

TReponseCommande TCommandesRadirirPrincipal::DesenregistrerLesServicesKorvale(const TContexteService& c,
                                                                              TServiceControlManager& gestionnaire) {
  if (!ConnecterSuperviseur()) return Reponse(false);
  if (c.EstService) return RefusEnService();
  const std::string etats = gestionnaire.DesinstallerServices("VALE");
  // DesinstallerServices answers the state sentences as text; an empty text means no service
  // matched, and becomes a refusal with its own message.
  return Reponse(!etats.empty(), etats.empty() ? std::string("Aucun service KORVALE n'est enregistr\xE9.") : etats);
}

TReponseCommande TCommandesRadirirPrincipal::DesenregistrerLesServicesKorvale(const TContexteService& c) {
  // Delegated before the login below, because the other overload asks for it itself; the other
  // order would make the supervisor type the code twice.
  if (TServiceControlManager* g = GestionnaireServicesUtilisable()) return DesenregistrerLesServicesKorvale(c, *g);
  if (!ConnecterSuperviseur()) return Reponse(false);
  if (c.EstService) return RefusEnService();
  std::vector<std::string> noms, nomsAffiches;
  if (FServices && FServices->EstDisponible()) FServices->ListerServices(noms, nomsAffiches, {}, "VALE");
  if (noms.empty()) return Reponse(false, "Aucun service KORVALE n'est enregistr\xE9.");
  // Fait keeps its default of false, since the commands are only listed for the administrator and
  // no service has been removed.
  TReponseCommande r;
  // A line break goes before every command but the first, so two services give two lines with none
  // left at the end.
  for (const std::string& nom : noms)
    r.Texte += (r.Texte.empty() ? "" : "\r\n") + std::string("systemctl disable --now ") + CiterPourSystemd(nom + ".service");
  r.Message = "Pour retirer les services KORVALE, ex\xE9" "cutez en administrateur :\r\n" + r.Texte;
  return r;
}

// Evaluated at each command, with the null test first and the availability asked last. A null
// answer sends the callers to the branch that gives instructions instead of acting.
TServiceControlManager* TCommandesRadirirPrincipal::GestionnaireServicesUtilisable() const {
  // systemctl changes the system's units only for the administrator.
  return FServices && ::geteuid() == 0 && FServices->EstDisponible() ? FServices : nullptr;
}

TReponseCommande TCommandesRadirirPrincipal::DesEnregistrerLeService(const TContexteService& c) {
  if (!ConnecterSuperviseur()) return Reponse(false);
  if (c.EstService) return RefusEnService();
  if (TServiceControlManager* g = GestionnaireServicesUtilisable()) {
    if (!g->Desinstaller(c.NomService)) return Reponse(false, "Le service " + c.NomService + " n'a pas pu \xEAtre retir\xE9.");
    // The text follows the state read after removal: 0 says the service is gone, 1 that it is
    // stopped but still registered.
    return Reponse(true, TexteEtatService(g->DonnerEtat(c.NomService), c.NomService));
  }
  // Fait stays false on this path, unlike the registering command: the text is the command line to
  // run, not a result.
  TReponseCommande r;
  r.Texte = "systemctl disable --now " + CiterPourSystemd(c.NomService + ".service");
  r.Message = "Pour retirer le service " + c.NomService + ", ex\xE9" "cutez : " + r.Texte;
  return r;
}

// The state is the index in the table, so the order of the sentences must not change: state 4 with
// name N gives "Le service N est lancé ...".
std::string TCommandesRadirirPrincipal::TexteEtatService(int32_t etat, const std::string& nom) {
  static const char* const textes[] = {
      "Le service %s a \xE9t\xE9 supprim\xE9, il n'est plus enregistr\xE9 comme service Windows ...",
      ("Le service %s est arr\xEAt\xE9, vous devez fermer le gestionnaire des services Windows et recommencer "
       "l'op\xE9ration ou red\xE9marrer Windows."),
      "Le service %s est en cours de d\xE9marrage ...",
      "Le service %s est en cours d'arr\xEAt ...",
      "Le service %s est lanc\xE9 ...",
      "Le service %s est en cours de red\xE9marrage ...",
      "Le service %s va \xEAtre suspendu ...",
      "Le service %s est suspendu ...",
  };
  // Any other state gives an empty text, which the window takes as nothing to show, and keeps the
  // index inside the table.
  if (etat < 0 || etat > 7) return {};
  return FormaterTexte(textes[etat], {nom});
}

// ---- update

TReponseCommande TCommandesRadirirPrincipal::LancerFtp(TVerificationMiseAJour& verification,
                                                       IDialogueMiseAJour& dialogue, const std::string& codeProduit) {
  if (!ConnecterSuperviseur()) return Reponse(false);
  const bool sessionOuverte = FMoteur.EstBaseChargee() && FMoteur.DonnerBase()->DonnerSession().EstOuverte();
  // Only a launched updater counts as done, because the caller closes the application on true.
  // Other outcomes answer false without a message here.
  return Reponse(MettreAJourSurDemande(verification, dialogue, sessionOuverte, codeProduit) == TIssueMiseAJour::Lancee);
}

void TCommandesRadirirPrincipal::ActivationMiseAJourAuto() { BasculerMiseAJourAutomatique(); }

// The hook is a static inside the function, so it is built at the first call and can be filled by
// another unit's start-up code whatever the initialisation order. The two hooks further down work
// the same way.
TCrochetUnique<void()>& ConfigurationEmailProxy() {
  static TCrochetUnique<void()> fenetre{"ConfigurationEmailProxy"};
  return fenetre;
}

bool TCommandesRadirirPrincipal::ConfigEmailProxy() {
  // An empty hook tests false; calling it is allowed only after this check, as in the two other
  // commands built on hooks.
  if (!ConfigurationEmailProxy()) return false;
  ConfigurationEmailProxy()();
  return true;
}

TCrochetUnique<void(const std::vector<std::string>&)>& ImportationCourriers() {
  static TCrochetUnique<void(const std::vector<std::string>&)> import{"ImportationCourriers"};
  return import;
}

bool TCommandesRadirirPrincipal::ImporterCourrier(const std::vector<std::string>& fichiers) {
  if (!ImportationCourriers()) return false;
  ImportationCourriers()(fichiers);
  return true;
}

TCrochetUnique<void()>& VerificationImportAutomatique() {
  static TCrochetUnique<void()> verification{"VerificationImportAutomatique"};
  return verification;
}

bool TCommandesRadirirPrincipal::ActualiserImportAutomatique(bool enService) {
  // The hook is tested along with the state, so true means the check was started; it says nothing
  // of what the check then imported.
  if (!enService || !FMoteur.EstBaseChargee() || !VerificationImportAutomatique()) return false;
  VerificationImportAutomatique()();
  return true;
}

// ---- pages

bool TCommandesRadirirPrincipal::OuvrirPageProtegee(TPageRadirir page) {
  // The two pages open to everyone; they also replace a protected page, so going back to that one
  // asks for the login again.
  if (page == TPageRadirir::Accueil || page == TPageRadirir::UtilisateursConnectes) {
    FPage = page;
    return true;
  }
  // Clicking the button of the page already shown doesn't ask for the code a second time.
  if (FPage == page) return true;
  if (!ConnecterSuperviseur()) return false;
  // Changed only once the login has passed, which is what keeps the former page and its pressed
  // button after a refusal.
  FPage = page;
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(EcnRadirirPrincipal_ConfigurationEmailProxy, ConfigurationEmailProxy())
KORVALE_ATTEINDRE_CROCHETS(EcnRadirirPrincipal_ImportationCourriers, ImportationCourriers())
KORVALE_ATTEINDRE_CROCHETS(EcnRadirirPrincipal_VerificationImportAutomatique, VerificationImportAutomatique())

}  // namespace korvale
