#pragma once
// The mail to the support service: what the user writes in the support window (establishment,
// sender, telephone, contact, support address, description) and an optional base of the school,
// zipped, sent as one HTML mail through the mail settings (`TCourrierAssistance`), and the whole
// sequence the "MailAssistance" command runs (`EnvoyerBaseAssistance`).
//
// - The support address, the customer reference and its label are settings of the current user's
//   "Software\Belcroft\Assistance" ("Adresse", "ReferenceClient", "LibelleClient").
// - A mail that carries a base is sent only over a connection that took STARTTLS; otherwise it
//   is refused with a message and nothing leaves. Nothing of the mail settings is logged.
// - Each mail object owns a temporary folder "SAV" (inside a folder of its own under the
//   system's temporary folder, so that two runs never share it) where the zip is written; the
//   folder and the zip are removed when the object goes.
// - Every text the user enters reaches the mail escaped for HTML; the header values (subject,
//   recipient) refuse CR and LF (CourrierHtml.h), so no entry can add a header line.
// Texts are Windows-1252. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"

namespace korvale {

class TBaseRegistre;
class TBoucleEvenements;

inline constexpr const char* CLE_ASSISTANCE = "Software\\Belcroft\\Assistance";

struct TParametresAssistance {
  std::string Adresse = "assistance@belcroft.fr";  // the support service's address
  std::string ReferenceClient;                     // the installation's customer reference
  std::string LibelleClient;                       // shown in its place when not empty
};
TParametresAssistance LireParametresAssistance(TBaseRegistre& registre);
bool EnregistrerParametresAssistance(const TParametresAssistance& parametres, TBaseRegistre& registre);

class TCourrierAssistance {
 public:
  TCourrierAssistance();
  virtual ~TCourrierAssistance();
  TCourrierAssistance(const TCourrierAssistance&) = delete;
  TCourrierAssistance& operator=(const TCourrierAssistance&) = delete;

  virtual std::string DonnerVersionLogiciel() = 0;
  virtual std::string DonnerVersionBase() = 0;
  virtual std::string DonnerNomProduit() = 0;
  // Empties every text and the description; `AvecBase` and `LigneDirecte` set; both versions
  // the application's, no base version known.
  virtual void Initialiser();

  std::string ReferenceClient;
  std::string LibelleClient;
  bool VersionBaseConnue = false;
  TypeVersion VersionBase;
  TypeVersion VersionLogiciel;
  bool AvecBase = true;
  std::string NomFichierBase;
  std::string NomFichierJoint;  // the zip to attach, empty when none
  std::vector<std::string> Description;
  std::string NomEtablissement;
  std::string NomExpediteur;
  bool LigneDirecte = true;
  std::string NomContact;
  std::string AdresseDestinataire;
  // The authorities of the server's certificate (empty: the system's).
  std::string FichierAutorites;

  const std::string& RepertoireTemporaire() const { return repertoire_; }

  // Stores the number without its blanks.
  void AffecterTelephone(const std::string& telephone);
  const std::string& DonnerTelephone() const { return telephone_; }
  // The text padded with blanks to 12 characters, empty when it holds only blanks.
  static std::string DonnerTelephoneAffiche(const std::string& telephone);
  // The number with a blank after every second character ("01 23 45 67 89 ").
  std::string DonnerTelephoneFormate() const;
  static bool ExisteFichier(const std::string& nom);
  // 1 a base named but missing, 2 no description, 3 no sender, 4 no telephone, 5 no support
  // address, else 0.
  int32_t VerifierSaisie() const;

  std::string DonnerObjet();
  std::string DonnerCorpsHtml();
  // Zips the base file and its companion files into the temporary folder; the zip becomes
  // `NomFichierJoint`. False, with `erreur`, when that fails.
  bool CompresserBase(std::string& erreur);
  // Sends the mail with the settings of `registre` and shows the outcome; true unless it failed.
  bool Envoyer(TBoucleEvenements& boucle, TBaseRegistre& registre);

 private:
  std::string telephone_;
  std::string repertoire_;
};

class TCourrierAssistanceKorvale : public TCourrierAssistance {
 public:
  // "2008" (major 10) or 1998 + major, " - ", then minor.release.build.
  std::string DonnerVersionLogiciel() override;
  std::string DonnerVersionBase() override { return {}; }
  std::string DonnerNomProduit() override { return "KORVALE  Radirir"; }
  // Also the customer reference, its label and the support address from the settings.
  void Initialiser() override;
  void Initialiser(TBaseRegistre& registre);
};

// The settings connect and are complete; otherwise the reason is shown and false.
bool TesterParametresMessagerie(TBoucleEvenements& boucle, TBaseRegistre& registre);
// The mail settings window over the stored settings, saved on OK; false on Cancel.
bool DemanderParametresMessagerie(TBaseRegistre& registre);

// The support window, shown modally over the mail object: true when the user sends. The window's
// unit installs it; absent, nothing is sent.
TCrochetUnique<bool(TCourrierAssistance& courrier)>& CrochetFicheAssistance();

// The whole sequence: settings tested (asked again until they pass or are cancelled), the
// support window, the base zipped when asked, the mail sent. True when it went.
bool EnvoyerBaseAssistance(TBoucleEvenements& boucle, TBaseRegistre& registre);
bool EnvoyerBaseAssistance();

// Installs `EnvoyerBaseAssistance` as the "MailAssistance" command (start-up).
void InitialiserCourrierAssistance();

}  // namespace korvale
