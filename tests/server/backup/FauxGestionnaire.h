#pragma once
// Test doubles of the backup units: a base made of plain files handled by a fake file manager, a
// wall clock driven by the loop's test clock, and a temporary folder.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "network/transport/HorlogeTransport.h"
#include "server/backup/GestionnaireBaseSauvegarde.h"

namespace korvale::test {

inline std::string LireFichier(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void EcrireFichier(const std::filesystem::path& p, const std::string& contenu) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << contenu;
}

// Sets a file's modification time `minutes` after a moment 1000 hours ago.
inline void Dater(const std::string& fichier, int minutes) {
  std::filesystem::last_write_time(fichier, std::filesystem::file_time_type::clock::now() -
                                                std::chrono::hours(1000) + std::chrono::minutes(minutes));
}

// An hour as a fraction of a day (TDateTime) and in milliseconds.
constexpr double kHeure = 1.0 / 24;
constexpr int64_t kMsHeure = 3600000;

struct TDossierTemporaire {
  std::filesystem::path Chemin;
  TDossierTemporaire() {
    char modele[] = "/tmp/korvale-sauv-XXXXXX";
    Chemin = ::mkdtemp(modele);
  }
  ~TDossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(Chemin, ec);
  }
  std::string operator/(const std::string& nom) const { return (Chemin / nom).string(); }
};

// Wall clock = origin + the loop's test clock.
struct THorlogeMuraleTest : IHorlogeMurale {
  THorlogeTest& Horloge;
  TDateTime Origine;
  THorlogeMuraleTest(THorlogeTest& h, TDateTime origine) : Horloge(h), Origine(origine) {}
  TDateTime Maintenant() const override { return Origine + Horloge.MaintenantMs() / 86400000.0; }
};

// The base is the file `Chemin` (its "records" are its content) with its table files beside it.
struct TFauxGestionnaire : IGestionnaireBaseSauvegarde {
  std::string Chemin;
  bool Chargee = true;
  bool EchecCopie = false;
  int32_t Numero = 3;
  int Copies = 0;
  int ParametresEcrits = 0;
  std::string Contenu;  // the open base's records
  std::vector<std::string> CopiesFaites;

  bool EstBaseChargee() const override { return Chargee; }
  std::string DonnerCheminBase() const override { return Chemin; }
  int32_t DonnerNumeroBase() const override { return Numero; }
  bool EnregistrerUneCopieSous(const std::string& chemin, std::string& erreur) override {
    ++Copies;
    if (EchecCopie) {
      erreur = "disque plein";
      return false;
    }
    EcrireFichier(chemin, Contenu);
    CopiesFaites.push_back(chemin);
    return true;
  }
  bool EnregistrerParametres(std::string&) override {
    ++ParametresEcrits;
    return true;
  }
  bool OuvrirBase(const std::string& chemin, std::string& erreur) override {
    if (!std::filesystem::is_regular_file(chemin)) {
      erreur = "introuvable";
      return false;
    }
    Contenu = LireFichier(chemin);
    Chemin = chemin;
    return true;
  }
  bool EnregistrerSous(const std::string& chemin, std::string&) override {
    EcrireFichier(chemin, Contenu);
    Chemin = chemin;
    return true;
  }
  int64_t DonnerTailleEnteteFichier(const std::string&) const override { return 16; }
};

}  // namespace korvale::test
