// Reference images of the UI library's tests.
//
// A designed state of a form is rendered headless and compared pixel by pixel with the PNG kept
// in tests/ui/references/<name>.png. The rendering is the same on every machine (pinned fonts,
// no hinting), so any difference is a change of look: the test fails, and what it saw stays in
// the run's own folder (`essai::DossierEssai()`, tests/DossierEssai.h) under the image's name. After a deliberate change, run the tests with KORVALE_ECRIRE_REFERENCES=1
// to rewrite the references, and look at them before committing. A test may allow each channel
// of a pixel to differ by `ecartCanal` (gradients computed in floating point).
// With KORVALE_AJUSTEMENT=1 each snapshotted form is also fit-checked (ControlerAjustementFiche)
// and its faults printed as "AJUSTEMENT <name>: <fault>", to survey the references.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/DossierEssai.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/forms/AjustementFiches.h"

namespace korvale {

inline std::filesystem::path DossierReferencesUI() { return KORVALE_REFERENCES_UI; }

inline void VerifierImageReference(TSessionHeadless& s, TCustomForm& f, const std::string& nom,
                                   int32_t ecartCanal = 0) {
  std::filesystem::path reference = DossierReferencesUI() / (nom + ".png");
  std::filesystem::path vu = essai::DossierEssai() / ("korvale_ui_" + nom + ".png");
  s.snapshot(f, vu.string());
  if (const char* ajustement = std::getenv("KORVALE_AJUSTEMENT"); ajustement && *ajustement)
    for (const std::string& faute : ControlerAjustementFiche(f)) std::cout << "AJUSTEMENT " << nom << ": " << faute << "\n";
  if (const char* ecrire = std::getenv("KORVALE_ECRIRE_REFERENCES"); ecrire && *ecrire) {
    std::filesystem::create_directories(reference.parent_path());
    std::filesystem::copy_file(vu, reference, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(reference)) << "no reference image " << reference;
  TPngImage attendu, obtenu;
  attendu.LoadFromFile(reference.string());
  obtenu.LoadFromFile(vu.string());
  ASSERT_EQ(obtenu.Width(), attendu.Width()) << nom;
  ASSERT_EQ(obtenu.Height(), attendu.Height()) << nom;
  int differences = 0;
  for (int32_t y = 0; y < attendu.Height(); ++y)
    for (int32_t x = 0; x < attendu.Width(); ++x)
      for (int decalage : {0, 8, 16, 24}) {
        const int32_t a = (attendu.Pixel(x, y) >> decalage) & 0xFF, o = (obtenu.Pixel(x, y) >> decalage) & 0xFF;
        if (std::abs(a - o) > ecartCanal) {
          ++differences;
          break;
        }
      }
  EXPECT_EQ(differences, 0) << nom << ": the rendering differs from " << reference << ", see " << vu;
}

}  // namespace korvale
