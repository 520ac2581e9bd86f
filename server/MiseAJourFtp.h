#pragma once
// The automatic update: look on the update servers for a newer build, and when the user accepts,
// start the updater program "majftp.dll" with its four arguments; the caller then ends the
// application. A window (drawn later) only shows what `TVerificationMiseAJour` gives and answers
// its questions through `IDialogueMiseAJour`.
//
// Safety:
//  1. The update account (servers, port, user name, password) and the public key that signs the
//     updater are settings (`LireParametresMiseAJour`); the password is never written to the log.
//  2. Nothing is started unless the updater file verifies: its size equals the size the server
//     lists, and its Ed25519 signature ("majftp.dll.sig", fetched from the server each time)
//     verifies against the public key of the settings. A download is written to a temporary file
//     beside the updater and replaces it only once verified; a failed or unverified download is
//     reported and nothing runs.
//  3. The updater is started from an argument list (no shell, no command line to parse).
// Transfers go through `ITransportFtp` (the real one: `TTransportFtpCurl`, server/TransportFtpCurl.h)
// and the start through `ILanceurProgramme`, so tests run without starting anything. Each transfer
// is bounded: the listing to 1 MiB, the signature to 64 bytes, the updater to its listed size.
// Main thread only; the transfers block until they end or time out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

class TBaseRegistre;

// 7-digit version number: major (two digits) minor (one) release (two) build (two).
// 10.0.1.10 gives 1000110.
int32_t NumeroVersion(uint16_t majeur, uint16_t mineur, uint16_t release, uint16_t build);
void DecoderNumeroVersion(int32_t numero, int32_t& majeur, int32_t& mineur, int32_t& release, int32_t& build);
// [“tests/”] + first two letters of the product code + "/v" + major + "." + minor.
std::string DossierHoteMiseAJour(const std::string& codeProduit, uint16_t majeur, uint16_t mineur, bool test);

// Offer flags.
constexpr uint8_t KOffreNouvelle = 1;  // a build newer than the current one
constexpr uint8_t KOffreEgale = 2;     // the build equal to the current one

struct TAnalyseListing {
  int32_t Meilleure = 0;        // best version found (the current one with flag 1 when none is newer)
  std::string DateTexte;        // "dd/mm" of the offered archive
  std::string TailleTexte;      // its size, 10 characters as listed
  bool UpdaterATelecharger = false;
  int64_t TailleUpdaterServeur = -1;  // size of "majftp.dll" on the server, -1 when not listed
  bool Offre = false;           // something is to be offered
};
// Reads the server folder's listing (Unix- or DOS-style lines). `tailleUpdaterLocal`: size of
// the local updater, 0 when missing. Malformed lines are skipped.
TAnalyseListing AnalyserListing(const std::string& listing, const std::string& codeProduit,
                                const std::string& langue, int32_t courant, uint8_t modeOffre,
                                int64_t tailleUpdaterLocal);

// The settings of the update (machine hive, key `KCleMiseAJour`).
extern const char* const KCleMiseAJour;         // "Software\Belcroft\MiseAJour"
extern const char* const KCleUsageInterne;      // "Software\Belcroft\UsageInterne\"
struct TParametresMiseAJour {
  std::string Serveur1, Serveur2;   // "Serveur1", "Serveur2"
  std::string Utilisateur;          // "Utilisateur"
  std::string MotDePasse;           // "MotDePasse": never logged
  std::string ClePublique;          // "ClePublique": PEM of the Ed25519 key signing the updater
  int32_t Port = 21;                // "Port" (integer), 1 to 65535; 21 otherwise
};
TParametresMiseAJour LireParametresMiseAJour(TBaseRegistre& registre);
// The internal test switch: "TestMAJAuto" under `KCleUsageInterne` (current user) reads "1".
bool EstConfigurationTest(TBaseRegistre& registre);
// Session value "MAJ Automatique": "0" switches the start-up check off; anything else, or nothing,
// leaves it on.
bool EstMiseAJourAutomatique();
// Writes "1" or "0", then calls the update-state hook when one is set.
void ModifierMiseAJourAutomatique(bool actif);
void BasculerMiseAJourAutomatique();
// The update-state hook (the window that shows the state), installed by its unit.
TCrochetUnique<void()>& CrochetEtatMiseAJour();

// Whether `fichier` is exactly `tailleAttendue` bytes and `signature` (raw 64 bytes) is a valid
// Ed25519 signature of its content by the PEM public key. False on any failure.
bool VerifierFichierSigne(const std::string& fichier, int64_t tailleAttendue, const std::string& signature,
                          const std::string& clePubliquePem);

struct TRequeteFtp {
  std::string Hote;
  int32_t Port = 21;
  std::string Utilisateur, MotDePasse;
  std::string DossierHote;
  bool Passif = true;
  int32_t DelaiSecondes = 15;
  int64_t TailleMaximale = 64 << 20;  // a longer listing or file is refused
};
class ITransportFtp {
 public:
  virtual ~ITransportFtp() = default;
  // The folder's listing into `listing`; False on any failure.
  virtual bool Lister(const TRequeteFtp& requete, std::string& listing) = 0;
  // The host file into the local file; False on any failure.
  virtual bool Telecharger(const TRequeteFtp& requete, const std::string& fichierHote,
                           const std::string& fichierLocal) = 0;
  // Why the last request failed ("" when unknown); never holds the password.
  virtual std::string DerniereErreur() const { return {}; }
};
class ILanceurProgramme {
 public:
  virtual ~ILanceurProgramme() = default;
  // Starts `programme` with `arguments` (argv, the first being the name shown); no waiting.
  virtual bool Lancer(const std::string& programme, const std::vector<std::string>& arguments) = 0;
};
// posix_spawn, no shell; the child is not waited for.
class TLanceurProcessus : public ILanceurProgramme {
 public:
  bool Lancer(const std::string& programme, const std::vector<std::string>& arguments) override;
};

// Display states of the update window.
enum class TEtatMaj : uint8_t { Recherche = 0, TrouveAuDemarrage = 1, TrouveSurDemande = 2, RienAProposer = 3 };

class IDialogueMiseAJour {
 public:
  virtual ~IDialogueMiseAJour() = default;
  // Offers the analysed version (state 1 or 2); True to install.
  virtual bool Proposer(TEtatMaj etat, const TAnalyseListing& analyse) = 0;
  // On request only: the current build is the latest (state 3).
  virtual void InformerAJour() = 0;
  // A message box (text of `cleMessage`, caption of `cleTitre`).
  virtual void Message(const std::string& cleMessage, const std::string& cleTitre) = 0;
  // A line of the log.
  virtual void Tracer(const std::string& ligne) = 0;
};

// The update window's log: at most 200 lines kept before a new one (the 50 oldest go).
void AjouterTrace(std::vector<std::string>& journal, const std::string& ligne);

enum class TIssueMiseAJour : uint8_t {
  Desactivee,        // start-up with the automatic check off: nothing read
  EnregistrerAvant,  // on request with unsaved modifications: refused, nothing read
  ServeurInjoignable,
  RienAProposer,
  Refusee,           // the user answered No
  VerificationEchouee,  // download failed, size or signature wrong: nothing started
  LancementEchoue,
  Lancee,            // the updater runs: end the application
};

struct TArgumentsMiseAJour {
  bool AuDemarrage = false;
  std::string CodeProduit, Langue = "fr";
  uint16_t Majeur = 10, Mineur = 0, Release = 1, Build = 10;
  uint8_t ModeOffre = KOffreNouvelle;
};

class TVerificationMiseAJour {
 public:
  // `dossierProgramme`: folder holding the updater; `nomProgramme`: the server program's file name.
  TVerificationMiseAJour(TParametresMiseAJour parametres, bool configurationTest, ITransportFtp& transport,
                         ILanceurProgramme& lanceur, IDialogueMiseAJour& dialogue, std::string dossierProgramme,
                         std::string nomProgramme);
  // The whole check; `Lancee` means the caller must end the application at once.
  TIssueMiseAJour Verifier(const TArgumentsMiseAJour& arguments);
  // The four arguments the updater is given.
  std::vector<std::string> ArgumentsUpdater(const TArgumentsMiseAJour& a, const TAnalyseListing& l) const;

 private:
  bool Executer(const std::function<bool()>& requete);
  TParametresMiseAJour FParametres;
  bool FTest;
  ITransportFtp& FTransport;
  ILanceurProgramme& FLanceur;
  IDialogueMiseAJour& FDialogue;
  std::string FDossierProgramme, FNomProgramme;
};

// The Assistance command: refused with "KorMenusCommunsEnregistrezAvantMiseAJourFTP" while the
// current base has unsaved modifications; else a check on request, offer mode 1.
TIssueMiseAJour MettreAJourSurDemande(TVerificationMiseAJour& verification, IDialogueMiseAJour& dialogue,
                                      bool sessionOuverte, const std::string& codeProduit);

}  // namespace korvale
