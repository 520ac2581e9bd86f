#pragma once
// The input buffer of web requests and its journal of inputs (files "Saisies-*.log" in the
// folder "Saisies"). The web servers fill the buffer and write the journal; this server builds
// the program's one buffer at start-up, tells it whether input files are kept (the setting
// "ConserverFichierSaisie", read once) and frees it at the end. The buffer carries a mutex for
// the web servers' threads; nothing here takes it.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/values/TexteCourt.h"

namespace korvale {

class THttpJournal {
 public:
  THttpJournal(std::string dossier, std::string prefixe, std::string extension);
  const std::string RepertoireParDefaut = "journaux";
  TTexteCourt<14> Constante{};
  const std::string Dossier, Prefixe, Extension;
};

class TBufferRequetesKorVale {
 public:
  static constexpr size_t TAILLE_PREMIERE_ZONE = 80000, TAILLE_SECONDE_ZONE = 40000;
  TBufferRequetesKorVale();
  uint8_t Drapeau = 0;
  int32_t PremierCompteur = 1, SecondCompteur = 1, TroisiemeCompteur = 0;
  std::mutex Verrou;
  THttpJournal Journal{"Saisies", "Saisies-", "log"};
  std::vector<uint8_t> PremiereZone, SecondeZone;
  bool ConserverFichierSaisie = false;
};

// Creates the program's buffer (once) and gives it the setting "ConserverFichierSaisie".
void InitialiserBufferRequetesKorVale();
void FinaliserBufferRequetesKorVale();
// The program's buffer; null before its start-up or after its end.
TBufferRequetesKorVale* BufferRequetesKorVale();

}  // namespace korvale
