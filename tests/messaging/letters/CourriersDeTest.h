#pragma once
// The letter documents' tests: a base (for its parameters and the letter types), the three
// letter folders in the test's folder, and documents of any version built byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "messaging/letters/KorCourrier.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale::essai {

class Courriers : public Eleve {
 protected:
  static inline const std::string CORPS = "{\\rtf1 Corps\\par}";
  void AvantBase() override { InitialiserLettreType(); }
  void SetUp() override {
    Eleve::SetUp();
    CreerRepertoiresCourrier(dossier.chemin.string());
  }
  void TearDown() override {
    DefinirRacineCourriers("");
    CrochetsLettreType() = {};
    Eleve::TearDown();
  }

  // A document: the header of `version` (400 bytes from version 7, 384 for 3 to 6, 376 for 1
  // and 2) with its version, address mark, letter type and category, the 20 bytes version 7
  // keeps after it or the `enregistrements` records of 20 bytes of the older ones, then `rtf`.
  static std::string Document(int32_t version, uint8_t categorie, const std::string& lettreType, const std::string& rtf,
                              int32_t marque = 1, int32_t enregistrements = 0) {
    const size_t taille = version >= 7 ? 400 : version >= 3 ? 384 : 376;
    std::string d(taille, '\0');
    auto* o = reinterpret_cast<uint8_t*>(d.data());
    octets_le::EcrireU32(o, uint32_t(version));
    octets_le::EcrireU32(o + 4, uint32_t(marque));
    EcrireTexteCourt(o + 336, 24, lettreType);
    o[361] = categorie;
    if (version <= 6) octets_le::EcrireU32(o + 372, uint32_t(enregistrements));
    if (version == 7) d += std::string(20, '\x7');
    if (version <= 6 && enregistrements > 0) d += std::string(size_t(enregistrements) * 20, '\x6');
    return d + rtf;
  }
  static void Ecrire(const std::string& chemin, const std::string& contenu) {
    std::ofstream(chemin, std::ios::binary) << contenu;
  }
  static std::string LireFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  static int32_t Entier(const std::string& contenu, size_t decalage) {
    return int32_t(octets_le::LireU32(reinterpret_cast<const uint8_t*>(contenu.data()) + decalage));
  }
};

}  // namespace korvale::essai
