// The demonstration school served twice from one data folder, as a school-life office meets it
// over a restart: the first run makes the base (and what `avant` enters through the screens),
// the server ends and saves it to its files; the second run loads it from those files and
// `apres` looks at it through the screens. Between the runs, the state this process keeps for
// the screens' whole life (the attendance state, the sanction lists' filter) goes back to the
// values it holds when a program starts, so that only the load can have built it again.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "domain/schoollife/KorFiltrePunitions.h"
#include "programs/EcransServeur.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "server/ApplicationRadirir.h"
#include "tests/DossierEssai.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// One run of the server with its screens: the main screen window shown, `pendant` run, then the
// window and the screens gone.
inline void ServirAvecEcrans(const std::filesystem::path& dossier, const std::function<void(TSessionHeadless&)>& pendant) {
  std::string erreurs;
  const bool servi = ExecuterSurBaseDemonstration(dossier.string(), [&](TApplicationRadirir&) {
    TSessionHeadless s;
    DemarrerEcransServeur();
    {
      auto* fenetre = new TFicheMenus(&Application());
      fenetre->Show();
      s.processMessages();
      pendant(s);
      s.processMessages();
      delete fenetre;
    }
    ArreterEcransServeur();
    FinaliserComposantsUI();
  }, erreurs);
  ASSERT_TRUE(servi) << erreurs;
}

inline void SurBaseRelancee(const std::string& prefixe, const std::function<void(TSessionHeadless&)>& avant,
                            const std::function<void(TSessionHeadless&)>& apres) {
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / (prefixe + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dossier);
  ServirAvecEcrans(dossier, avant);
  EtatAbsRet() = TEtatAbsRet{};
  ViderFiltreSanctions(FiltreSanctions());
  if (!::testing::Test::HasFatalFailure()) ServirAvecEcrans(dossier, apres);
  std::filesystem::remove_all(dossier);
}

// The registered screen shown in the main window, as its tab and mode are chosen.
inline void OuvrirEcranEnregistre(TSessionHeadless& s, const std::string& nom) {
  const TEcranEnregistre* e = EcranEnregistre(nom);
  ASSERT_NE(e, nullptr) << nom;
  ActiverOnglet(e->Onglet, ModeEcran(*e), true);
  s.processMessages();
}

// Data row `ligne` (from 1) of the shown side list clicked, as a user does.
inline void CliquerLigneListeAnnexe(TSessionHeadless& s, int32_t ligne) {
  ASSERT_NE(GenreListeAnnexe, 0);
  ASSERT_NE(ListesAnnexes[GenreListeAnnexe].Liste, nullptr);
  TLumStringList& l = *ListesAnnexes[GenreListeAnnexe].Liste->Liste();
  ASSERT_LE(ligne, l.RowCount() - l.FixedRows());
  s.advance(600);
  const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
  s.click(&l, {r.Left + 5, r.Top + (r.Bottom - r.Top) / 2});
  s.processMessages();
}

// The main screen window's picture, in the run's scratch folder, for a person to look at.
inline void Capturer(TSessionHeadless& s, const std::string& nom) {
  const std::filesystem::path captures = essai::DossierEssai() / "captures";
  std::filesystem::create_directories(captures);
  s.processMessages();
  s.snapshot(*FicheMenus, (captures / (nom + ".png")).string());
}

// A click on a list's creation line (the last title row).
inline void CliquerLigneCreation(TSessionHeadless& s, TLumStringList& l) {
  s.advance(600);
  const TRect r = l.DonnerRectCellule(1, l.FixedRows() - 1);
  s.click(&l, {r.Left + 5, r.Top + (r.Bottom - r.Top) / 2});
  s.processMessages();
}

}  // namespace korvale
