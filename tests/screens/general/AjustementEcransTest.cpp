#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>

#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

// The registered forms that this test cannot yet judge from their description alone, each with
// its reason. A listed form that shows no fault any more fails the test, so the list only shrinks.
const std::map<std::string, const char*> Restants = {
    // Built only by their own class: a handler or placer runs while the form is laid out.
    {"FicheAffichageResultatClasseGraphique", "laid out by its class"},
    {"FicheDomaine", "laid out by its class"},
    {"FicheImportASCII", "laid out by its class"},
    {"FicheImportAutoLum", "laid out by its class"},
    {"FicheListeAnciensEleves", "laid out by its class"},
    {"FicheListeClasses", "laid out by its class"},
    {"FicheListeEleves", "laid out by its class"},
    {"FicheListeElevesSelection", "laid out by its class"},
    {"FicheListeGroupes", "laid out by its class"},
    {"FicheListeNiveauxEtClasses", "laid out by its class"},
    {"FicheListeProfesseurs", "laid out by its class"},
    {"FicheListeSelection", "laid out by its class"},
    {"FicheMessageConstruireBaseLum", "laid out by its class"},
    {"FicheParametre", "laid out by its class"},
    {"FicheParametreAnneeScolaire", "laid out by its class"},
    {"FicheParametreDossier", "laid out by its class"},
    {"FichePreference", "laid out by its class"},
    {"FicheSelectionPhoto", "laid out by its class"},
    {"FicheServices", "laid out by its class"},
    // Their class places the rows it shows (their description stands every row at the origin).
    {"FicheAdministrationUtilisateurs", "the rights rows are placed by its class"},
    {"FicheAffichageResultatGroupeClasseMoyenne", "the rounding cells are placed by its class"},
    {"FicheInfosDevoirsFacultatifs", "the explanation labels are sized by its class"},
    {"LumMessageJPEG", "the buttons, pictures and texts are placed by the message's class"},
    {"FicheDeSaisieDiverse", "one entry control of four is shown by its class"},
    {"FicheParametresService", "the panels shown depend on the service's mode"},
    // Faults still to mend.
    {"FicheAffichageInfosEleve", "the \"Suivi Pluriannuel\" tab is 2 px too narrow"},
};

// Builds a registered description on a plain form, lays it out and answers its faults.
std::vector<std::string> FautesDescription(const TFicheEnregistree& enregistree) {
  std::unique_ptr<TForm> fiche(new TForm(nullptr));
  try {
    ConstruireFiche(*fiche, *enregistree.Description, *enregistree.Gestionnaires);
    ReplacerControles(*fiche);
    return ControlerAjustementFiche(*fiche);
  } catch (const std::exception& e) {
    return {std::string("not built and painted on a plain form: ") + e.what()};
  }
}

// Every registered form at its design size, first with the size classes of a large window, then
// with the smallest window's (the classes the screens read for their widths and fonts).
TEST(AjustementEcrans, EveryRegisteredFormShowsItsTextsWholeAndItsControlsApart) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  InitialiserEcrans();
  ASSERT_GT(DescriptionsFiches().size(), 80u);
  for (const auto& [nom, _] : Restants) EXPECT_GT(DescriptionsFiches().count(nom), 0u) << nom << " is not registered";
  for (const bool petite : {false, true}) {
    ReinitialiserTaillesFenetre();
    if (!petite) {
      ClasseLargeurFenetre = ClasseHauteurFenetre = 6;
      IndiceClasseLargeur = 5;
    }
    for (const auto& [nom, enregistree] : DescriptionsFiches()) {
      const std::vector<std::string> fautes = FautesDescription(enregistree);
      const std::string taille = petite ? " (smallest window)" : "";
      if (Restants.count(nom)) {
        EXPECT_FALSE(fautes.empty()) << nom << taille << " fits now: take it out of the list";
        if (!petite)
          for (const std::string& faute : fautes) std::cout << "left (" << Restants.at(nom) << ") " << nom << ": " << faute << "\n";
        continue;
      }
      for (const std::string& faute : fautes) ADD_FAILURE() << nom << taille << ": " << faute;
    }
  }
  ReinitialiserTaillesFenetre();
}

}  // namespace
}  // namespace korvale
