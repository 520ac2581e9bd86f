// korvale-server's windows over the demonstration school, headless: the fixture that runs steps
// over them and the clicks of the real input path (a command-bar button, a row of the side list).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "domain/structure/KorClasse.h"
#include "programs/EcransServeur.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "server/ApplicationRadirir.h"
#include "tests/DossierEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/BoutonsGeneraux.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale::essai {

namespace fs = std::filesystem;

// The command-bar button of a display tab, clicked.
inline void CliquerOnglet(TSessionHeadless& s, int32_t onglet) {
  TBoutonsGeneraux& barre = *FicheMenus->BarreBoutons;
  for (int32_t b = 0; b < TBoutonsGeneraux::NombreBoutons; ++b)
    if (barre.Bouton(b).Tag == onglet) {
      const TRect r = barre.RectangleBouton(b);
      s.click(&barre, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
      s.processMessages();
      return;
    }
  ADD_FAILURE() << "no button for tab " << onglet;
}

// A data row (from 1) of the side list shown, clicked.
inline void CliquerLigne(TSessionHeadless& s, int32_t ligne) {
  ASSERT_NE(GenreListeAnnexe, 0);
  TLumStringList& l = *ListesAnnexes[GenreListeAnnexe].Liste->Liste();
  ASSERT_LE(ligne, l.RowCount() - l.FixedRows());
  s.advance(600);
  const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
  s.click(&l, {r.Left + 5, (r.Top + r.Bottom) / 2});
  s.processMessages();
}

// The teachers side list's row of a teacher's record number (0: none).
inline int32_t LigneProfesseur(uint32_t professeur) {
  for (uint32_t ligne = 1; PositionnerXi(TableTriProfesseurs, 1, ligne); ++ligne)
    if (uint32_t(LigneDeTri(TableTriProfesseurs).Numero) == professeur) return int32_t(ligne);
  return 0;
}

// The classes side list's row of a class name (0: none).
inline int32_t LigneClasse(const std::string& nom) {
  for (uint32_t ligne = 1; PositionnerXi(TableTriClasses, 1, ligne); ++ligne) {
    std::string n;
    TableClasse().SurReference(uint32_t(LigneDeTri(TableTriClasses).Numero), [&] {
      n = ClasseCourante().Nom.Lire();
      return true;
    });
    if (n == nom) return int32_t(ligne);
  }
  return 0;
}

class EcransServeur : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dossier); }
  // The images go to the run's own folder, for a person to look at (KORVALE_GARDER_ESSAI keeps
  // it after a run that passed).
  std::string Image(const std::string& nom) {
    const fs::path captures = essai::DossierEssai() / "captures-ecrans";
    fs::create_directories(captures);
    return (captures / (nom + ".png")).string();
  }
  // korvale-server on the demonstration base with its windows open, `etapes` run over them, the
  // windows closed after; a step that throws (a missing menu row, a window waiting without its
  // script) fails the test, and the windows are closed all the same.
  void SurFenetresServeur(const std::function<void(TSessionHeadless&, TServeurApplication&, TFormRadirirPrincipal&)>& etapes) {
    std::string erreurs;
    const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir& application) {
      TSessionHeadless s;
      DemarrerEcransServeur();
      TServeurApplication serveur(application);
      TFormRadirirPrincipal* fenetre = OuvrirFenetresServeur(serveur);
      s.processMessages();
      try {
        etapes(s, serveur, *fenetre);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      delete fenetre;
      ArreterEcransServeur();
      FinaliserComposantsUI();
    }, erreurs);
    EXPECT_TRUE(servi) << erreurs;
  }
  fs::path dossier = fs::temp_directory_path() / ("ecrans-serveur-" + std::to_string(::getpid()));
};

}  // namespace korvale::essai
