#pragma once
// A base taken whole, in memory and on disk, to show that a refused import left it byte for byte
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/NetFichier.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale::essai {

// Every table file as a save writes it, and the base parameters but their save date (the main
// file takes the clock's time at each save).
inline std::string BaseEnMemoire(TKorCustomNetBase& base) {
  TFluxMemoire flux;
  TBinaryFormatterWithSize formatter(&flux, false);
  for (int32_t i = 1; i < base.DonnerNombreFichiers(); ++i) EXPECT_EQ(base.DonnerFichier(i)->Ecrire(&formatter, nullptr), nullptr);
  std::string octets(size_t(flux.Taille()), '\0');
  flux.DefinirPosition(0);
  flux.Lire(octets.data(), int32_t(octets.size()));
  TParametresBase p = ParametresBase();
  p.DateSauvegarde = 0;
  return octets + std::string(reinterpret_cast<const char*>(&p), sizeof(p));
}

// Every "Base.*" file of the base's folder, whole, once the pending writes are done.
inline std::map<std::string, std::string> BaseSurDisque(TKorCustomNetBase& base, const std::filesystem::path& dossier) {
  base.ViderEcrituresEnAttente();
  std::map<std::string, std::string> fichiers;
  for (const auto& e : std::filesystem::directory_iterator(dossier))
    if (e.is_regular_file() && e.path().filename().string().rfind("Base.", 0) == 0) {
      std::ifstream f(e.path(), std::ios::binary);
      fichiers[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(f), {});
    }
  return fichiers;
}

}  // namespace korvale::essai
