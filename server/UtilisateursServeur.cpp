/*
 * Keeps the supervisor's password checkable through a salted digest in a small file, and keeps
 * that digest in step with the users base. `TUtilisateursProvisoires` handles the file alone;
 * `TUtilisateursBase` loads the base, copies the supervisor's password into the digest when they
 * differ and checks passwords against the digest. The derivation is slow, so the check made at
 * loading can run on another thread. `ReglerSuivi` collects its result and must come before
 * anything that replaces the digest or relies on its content.
 */
#include "server/UtilisateursServeur.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "database/xi/Xi.h"
#include "platform/BaseRegistre.h"

#include "users/BaseUtilisateurs.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale {

namespace {

// This count is not stored in the file, so changing it makes every digest already written stop
// matching.
constexpr int Iterations = 200000;

// Two digits per byte, high half first: 0x3A gives "3a". The 16-byte salt thus takes 32 characters
// and the 32-byte digest 64, the lengths the reader expects.
std::string Hex(const unsigned char* o, size_t n) {
  static const char* c = "0123456789abcdef";
  std::string r;
  for (size_t i = 0; i < n; ++i) {
    r += c[o[i] >> 4];
    r += c[o[i] & 15];
  }
  return r;
}

// The salt goes in as its hex text, not as the bytes it stands for; writer and checker must both
// keep to that. A failed derivation gives an empty string, which callers treat as failure.
std::string Deriver(const std::string& motDePasse, const std::string& sel) {
  // Upper case, as the users base compares passwords.
  std::string m = motDePasse;
  // `toupper` is undefined for negative values, which accented characters would be where `char` is
  // signed; hence the cast.
  for (char& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  unsigned char sortie[32];
  if (PKCS5_PBKDF2_HMAC(m.data(), static_cast<int>(m.size()), reinterpret_cast<const unsigned char*>(sel.data()),
                        static_cast<int>(sel.size()), Iterations, EVP_sha256(), sizeof sortie, sortie) != 1)
    return {};
  OPENSSL_cleanse(m.data(), m.size());
  return Hex(sortie, sizeof sortie);
}

}  // namespace

// The length is counted in bytes. `erreur` is left untouched when the password is accepted.
bool EstMotDePasseSuperviseurValide(const std::string& motDePasse, std::string& erreur) {
  if (motDePasse.size() < 8) {
    erreur = "Le mot de passe du superviseur doit compter au moins 8 caract\xE8res.";
    return false;
  }
  return true;
}

std::string GenererMotDePasseSuperviseur() {
  static constexpr char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  // The terminating zero is not part of the alphabet, which leaves 57 characters. The bound is
  // then 4 * 57 = 228: byte 60 gives index 3, "d", and bytes 228 to 255 are skipped.
  constexpr unsigned kTaille = sizeof kAlphabet - 1;
  // Bytes at or past the last whole multiple of the alphabet's size are drawn again, so that
  // every character is equally likely.
  constexpr unsigned kBorne = 256 / kTaille * kTaille;
  std::string motDePasse;
  while (motDePasse.size() < 10) {
    unsigned char aleas[16];
    // An empty result means that no random bytes could be had, so callers must test for it.
    if (RAND_bytes(aleas, sizeof aleas) != 1) return {};
    for (unsigned char a : aleas)
      if (a < kBorne && motDePasse.size() < 10) motDePasse += kAlphabet[a % kTaille];
  }
  return motDePasse;
}

TUtilisateursProvisoires::TUtilisateursProvisoires(std::string dossierDonnees) : Dossier(std::move(dossierDonnees)) {
  // An empty folder stays empty, which makes the file relative to the current directory instead of
  // the root.
  if (!Dossier.empty() && Dossier.back() != '/') Dossier += '/';
}

std::string TUtilisateursProvisoires::DonnerNomFichier() const { return Dossier + "Superviseur.mdp"; }

bool TUtilisateursProvisoires::LireFichierUtilisateurs(std::string& erreur) {
  // Cleared first, so a file that cannot be used leaves no digest behind and `VerifierSuperviseur`
  // then refuses every password.
  Sel.clear();
  Empreinte.clear();
  std::ifstream f(DonnerNomFichier());
  if (!f) return true;  // no password set yet
  std::string sel, empreinte;
  f >> sel >> empreinte;
  if (sel.size() != 32 || empreinte.size() != 64) {
    erreur = "Fichier du superviseur illisible : " + DonnerNomFichier();
    return false;
  }
  Sel = sel;
  Empreinte = empreinte;
  return true;
}

bool TUtilisateursProvisoires::VerifierSuperviseur(const std::string& motDePasse) const {
  if (Empreinte.empty()) return false;
  std::string d = Deriver(motDePasse, Sel);
  // The sizes are compared first because `CRYPTO_memcmp` reads the same length from both sides;
  // this also rejects the empty result of a failed derivation. Its duration does not depend on
  // where the digests differ.
  return d.size() == Empreinte.size() && CRYPTO_memcmp(d.data(), Empreinte.data(), d.size()) == 0;
}

// The new digest is written to a temporary file, which is then renamed over the old one. The
// members change only after that, so a failure leaves both the file in use and the digest in
// memory as they were.
bool TUtilisateursProvisoires::ModifierMotDePasseSuperviseur(const std::string& motDePasse, std::string& erreur) {
  if (!EstMotDePasseSuperviseurValide(motDePasse, erreur)) return false;
  // A new salt is drawn each time, so setting the same password again gives a different digest.
  unsigned char aleas[16];
  if (RAND_bytes(aleas, sizeof aleas) != 1) {
    erreur = "G\xE9n\xE9rateur al\xE9" "atoire indisponible.";
    return false;
  }
  std::string sel = Hex(aleas, sizeof aleas);
  std::string empreinte = Deriver(motDePasse, sel);
  std::string temporaire = DonnerNomFichier() + ".tmp";
  // A new file each time, its owner's only (an earlier file, whatever its mode, is replaced).
  ::unlink(temporaire.c_str());
  const int fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  // `fdopen` takes over the descriptor only when it succeeds; otherwise it must be closed here.
  if (fd >= 0 && f == nullptr) ::close(fd);
  bool ok = f != nullptr && !empreinte.empty();
  if (f) {
    std::string t = sel + "\n" + empreinte + "\n";
    // `ok` stands last in these tests so that each step runs even after an earlier failure; the
    // stream must be closed in every case.
    ok = std::fwrite(t.data(), 1, t.size(), f) == t.size() && ok;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) ok = ::rename(temporaire.c_str(), DonnerNomFichier().c_str()) == 0;
  if (!ok) {
    ::unlink(temporaire.c_str());
    erreur = "Impossible d'enregistrer le mot de passe du superviseur : " + DonnerNomFichier();
    return false;
  }
  Sel = sel;
  Empreinte = empreinte;
  return true;
}

// --- The users base ---

TUtilisateursBase::TUtilisateursBase(std::string dossierDonnees)
    : Dossier(std::move(dossierDonnees)), Empreinte(Dossier) {
  if (!Dossier.empty() && Dossier.back() != '/') Dossier += '/';
}

TUtilisateursBase::~TUtilisateursBase() {
  // A check still running is settled first, while the digest it may have to rewrite still exists.
  // The subscription captures `this`, so it must not outlive the object.
  ReglerSuivi();
  if (Jeton) DesabonnerChangementsUtilisateurs(Jeton);
  FermerFichierUtilisateurs();
}

bool TUtilisateursBase::LireFichierUtilisateurs(std::string& erreur) {
  ReglerSuivi();
  if (!Empreinte.LireFichierUtilisateurs(erreur)) return false;
  // A fresh base: the tables of an earlier run in this process are dropped unsaved.
  FermerFichierUtilisateurs();
  if (Jeton) DesabonnerChangementsUtilisateurs(Jeton);
  Jeton = 0;
  FinaliserBaseUtilisateurs();
  InitialiserUtilisateurs();
  ChargerParametresCodage(DonnerBaseRegistre());
  InstallerUtilisateursParDefaut();
  DefinirNomFichierUtilisateurs(Dossier + NomFichierUtilisateursDefaut);
  InitialiserBaseUtilisateurs(std::string());
  // The qualified name reaches the free function, which this method would otherwise hide.
  if (!::korvale::LireFichierUtilisateurs(DonnerConversionDroitsFonctionnels(), erreur)) return false;
  // Started before the subscription, with the background check allowed. Later changes to the
  // supervisor's record arrive through the callback and are checked in place.
  SuivreSuperviseur(true);
  Jeton = AbonnerChangementsUtilisateurs([this](TypeGenreModif, uint32_t, TypePointeurUtilisateur u) {
    // `EnModification` filters out the changes made by `ModifierMotDePasseSuperviseur`, which
    // writes the digest itself.
    if (!EnModification && u && u->Code.Lire() == CodeSuperviseur) SuivreSuperviseur(false);
  });
  return true;
}

// The users base decides and the digest follows. A password that is the default or too short is
// not copied, so an existing digest stays as it is.
void TUtilisateursBase::SuivreSuperviseur(bool enArrierePlan) {
  ReglerSuivi();
  std::string mdp;
  {
    TGardePositionXi position(DonnerTablesUtilisateurs().Utilisateurs);
    // Without a supervisor `mdp` stays empty, fails the length test below and nothing is written.
    if (RechercherUtilisateurParCodeBase(std::string(CodeSuperviseur))) mdp = DonnerMotDePasseUtilisateurCourant();
  }
  std::string erreur;
  if (mdp != TCustomCodage::DonnerMotDePasseParDefaut() && EstMotDePasseSuperviseurValide(mdp, erreur)) {
    // With no digest yet there is nothing to derive before writing one.
    if (enArrierePlan && Empreinte.AvecMotDePasseSuperviseur()) {
      try {
        // The thread checks a copy of the digest: the one here is not changed before it ends.
        Suivi = std::async(std::launch::async, [copie = Empreinte, mdp]() mutable {
          const bool conforme = copie.VerifierSuperviseur(mdp);
          OPENSSL_cleanse(mdp.data(), mdp.size());
          return conforme;
        });
        // Kept for `ReglerSuivi`, which needs the password itself to write a new digest when the
        // check answers no.
        MotDePasseSuivi = mdp;
      } catch (const std::system_error&) {
        // No thread to be had: checked here.
        if (!Empreinte.VerifierSuperviseur(mdp)) Empreinte.ModifierMotDePasseSuperviseur(mdp, erreur);
      }
    } else if (!Empreinte.VerifierSuperviseur(mdp)) {
      Empreinte.ModifierMotDePasseSuperviseur(mdp, erreur);
    }
  }
  OPENSSL_cleanse(mdp.data(), mdp.size());
}

void TUtilisateursBase::ReglerSuivi() const {
  if (!Suivi.valid()) return;
  // A check that failed to run (it cannot throw but for memory) counts as a digest to write again.
  bool conforme = false;
  try {
    // `get` waits for the thread and leaves the future invalid, so a second call to this method
    // returns at once.
    conforme = Suivi.get();
  } catch (const std::exception&) {
  }
  std::string erreur;
  if (!conforme) Empreinte.ModifierMotDePasseSuperviseur(MotDePasseSuivi, erreur);
  OPENSSL_cleanse(MotDePasseSuivi.data(), MotDePasseSuivi.size());
  MotDePasseSuivi.clear();
}

// A check still running leaves the answer as it is: when it ends, the digest there is either
// kept or written again, never removed.
bool TUtilisateursBase::AvecMotDePasseSuperviseur() const {
  return Empreinte.AvecMotDePasseSuperviseur() && EstMotDePasseSuperviseurDefini();
}

bool TUtilisateursBase::VerifierSuperviseur(const std::string& motDePasse) const {
  // Without this wait, a password changed in the base could be compared with the older digest.
  ReglerSuivi();
  return AvecMotDePasseSuperviseur() && Empreinte.VerifierSuperviseur(motDePasse);
}

bool TUtilisateursBase::PeutMettreEnService() const {
  ReglerSuivi();
  return AvecMotDePasseSuperviseur();
}

bool TUtilisateursBase::ModifierMotDePasseSuperviseur(const std::string& motDePasse, std::string& erreur) {
  ReglerSuivi();
  if (!EstMotDePasseSuperviseurValide(motDePasse, erreur)) return false;
  // With the minimum tested above, accepted lengths run from 8 to 12.
  if (motDePasse.size() > 12) {
    // The users base keeps 12 characters: the clients' keys are built from those.
    erreur = "Le mot de passe du superviseur compte au plus 12 caract\xE8res.";
    return false;
  }
  if (motDePasse == TCustomCodage::DonnerMotDePasseParDefaut()) {
    erreur = "Le mot de passe par d\xE9" "faut ne peut pas \xEA" "tre celui du superviseur.";
    return false;
  }
  bool ok = false;
  {
    TGardePositionXi position(DonnerTablesUtilisateurs().Utilisateurs);
    // Without the flag, the change notice would run `SuivreSuperviseur` in the middle of this
    // change and derive the digest there as well.
    EnModification = true;
    ok = RechercherUtilisateurParCodeBase(std::string(CodeSuperviseur)) &&
         ModifierMotDePasseUtilisateurCourant(TMotDePasse(motDePasse).DonnerValeurCodee(), true);
    EnModification = false;
  }
  if (!ok) {
    erreur = "Le superviseur (SPR) est absent de la base des utilisateurs.";
    return false;
  }
  // A failure to save the base's file is reported here, before the digest is touched.
  if (!DonnerErreurFichierUtilisateurs().empty()) {
    erreur = DonnerErreurFichierUtilisateurs();
    return false;
  }
  return Empreinte.ModifierMotDePasseSuperviseur(motDePasse, erreur);
}

}  // namespace korvale
