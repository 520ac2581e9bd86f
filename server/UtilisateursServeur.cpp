#include "server/UtilisateursServeur.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace korvale {

namespace {

constexpr int Iterations = 200000;

std::string Hex(const unsigned char* o, size_t n) {
  static const char* c = "0123456789abcdef";
  std::string r;
  for (size_t i = 0; i < n; ++i) {
    r += c[o[i] >> 4];
    r += c[o[i] & 15];
  }
  return r;
}

std::string Deriver(const std::string& motDePasse, const std::string& sel) {
  // Upper case, as the users base compares passwords.
  std::string m = motDePasse;
  for (char& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  unsigned char sortie[32];
  if (PKCS5_PBKDF2_HMAC(m.data(), static_cast<int>(m.size()), reinterpret_cast<const unsigned char*>(sel.data()),
                        static_cast<int>(sel.size()), Iterations, EVP_sha256(), sizeof sortie, sortie) != 1)
    return {};
  OPENSSL_cleanse(m.data(), m.size());
  return Hex(sortie, sizeof sortie);
}

}  // namespace

bool EstMotDePasseSuperviseurValide(const std::string& motDePasse, std::string& erreur) {
  if (motDePasse.size() < 8) {
    erreur = "Le mot de passe du superviseur doit compter au moins 8 caract\xE8res.";
    return false;
  }
  return true;
}

TUtilisateursProvisoires::TUtilisateursProvisoires(std::string dossierDonnees) : Dossier(std::move(dossierDonnees)) {
  if (!Dossier.empty() && Dossier.back() != '/') Dossier += '/';
}

std::string TUtilisateursProvisoires::DonnerNomFichier() const { return Dossier + "Superviseur.mdp"; }

bool TUtilisateursProvisoires::LireFichierUtilisateurs(std::string& erreur) {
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
  return d.size() == Empreinte.size() && CRYPTO_memcmp(d.data(), Empreinte.data(), d.size()) == 0;
}

bool TUtilisateursProvisoires::ModifierMotDePasseSuperviseur(const std::string& motDePasse, std::string& erreur) {
  if (!EstMotDePasseSuperviseurValide(motDePasse, erreur)) return false;
  unsigned char aleas[16];
  if (RAND_bytes(aleas, sizeof aleas) != 1) {
    erreur = "G\xE9n\xE9rateur al\xE9" "atoire indisponible.";
    return false;
  }
  std::string sel = Hex(aleas, sizeof aleas);
  std::string empreinte = Deriver(motDePasse, sel);
  std::string temporaire = DonnerNomFichier() + ".tmp";
  std::FILE* f = std::fopen(temporaire.c_str(), "wb");
  bool ok = f != nullptr && !empreinte.empty();
  if (f) {
    std::string t = sel + "\n" + empreinte + "\n";
    ok = std::fwrite(t.data(), 1, t.size(), f) == t.size() && ok;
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

}  // namespace korvale
