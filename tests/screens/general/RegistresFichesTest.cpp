#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/objects/ServicesApplication.h"
#include "screens/attendance/EcnAffAbsenceVS.h"
#include "screens/discipline/EcnSaisiePunition.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnFenetreSaisie.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/grades/EcnAffBulletin.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "screens/people/EcnEleve.h"
#include "screens/server/EcnAPropos.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "screens/server/SrvSelec.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

std::vector<std::string> Liberees;

// A screen that notes when it is freed.
class TFicheNotee : public TForm {
 public:
  explicit TFicheNotee(TComponent* owner, std::string nom = "") : TForm(owner), nom_(std::move(nom)) {}
  ~TFicheNotee() override { Liberees.push_back(nom_); }
  std::string nom_;
};
class TAutreFicheNotee : public TFicheNotee {
 public:
  explicit TAutreFicheNotee(TComponent* owner) : TFicheNotee(owner, "autre") {}
};

TFicheNotee* FicheA = nullptr;
TFicheNotee* FicheB = nullptr;
TAutreFicheNotee* FicheAutre = nullptr;

// The screen pattern: free a waiting instance, create, use, register on closing.
void OuvrirEtFermer(TFicheNotee*& variable, const std::string& nom) {
  if (RetirerFicheALiberer(variable)) delete variable;
  variable = new TFicheNotee(&Application(), nom);
  AjouterFicheALiberer(variable, variable);
}

TEST(RegistresFiches, ReopenedBeforeIdleFreesTheOldInstanceThenAndKeepsOneRegistration) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  Liberees.clear();
  OuvrirEtFermer(FicheA, "a1");
  OuvrirEtFermer(FicheA, "a2");
  EXPECT_EQ(Liberees, (std::vector<std::string>{"a1"}));
  EXPECT_EQ(NombreFichesALiberer(), 1);
  EXPECT_FALSE(AjouterFicheALiberer(FicheA, FicheA));   // already registered
  EXPECT_FALSE(AjouterFicheALiberer(static_cast<TCustomForm*>(nullptr), FicheA));
  LibererFichesALiberer();
  EXPECT_EQ(Liberees, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(FicheA, nullptr);
}

TEST(RegistresFiches, TwoClosedThenIdleAreFreedInOrderAndTheirVariablesCleared) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  InitialiserRegistresFiches();
  Liberees.clear();
  OuvrirEtFermer(FicheB, "b");
  OuvrirEtFermer(FicheA, "a");
  TServicesApplication::ExecuterServices(0);   // not the main window's idle pass
  EXPECT_TRUE(Liberees.empty());
  TServicesApplication::ExecuterServices(1);
  EXPECT_EQ(Liberees, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(FicheA, nullptr);
  EXPECT_EQ(FicheB, nullptr);
  EXPECT_EQ(NombreFichesALiberer(), 0);
}

TEST(RegistresFiches, WithdrawingTheLastEntryEmptiesTheRegistry) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  Liberees.clear();
  OuvrirEtFermer(FicheA, "a");
  EXPECT_TRUE(RetirerFicheALiberer(FicheA));
  EXPECT_FALSE(RetirerFicheALiberer(FicheA));
  LibererFichesALiberer();
  EXPECT_TRUE(Liberees.empty());
  EXPECT_NE(FicheA, nullptr);   // the caller frees it
  delete FicheA;
  FicheA = nullptr;
}

TEST(RegistresFiches, AFormFreedByItsOwnerMeanwhileIsNotFreedAgain) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  Liberees.clear();
  TForm* proprietaire = new TForm(nullptr);
  FicheA = new TFicheNotee(proprietaire, "a");
  AjouterFicheALiberer(FicheA, FicheA);
  delete proprietaire;
  LibererFichesALiberer();
  EXPECT_EQ(Liberees, (std::vector<std::string>{"a"}));
  EXPECT_EQ(FicheA, nullptr);
}

// A queued form freed by its owner (the application frees the forms it still owns when a session
// ends) is never handed back to be freed again: the next opening of its screen makes a new form,
// which is queued in turn; no variable keeps a freed form, and one given a new form keeps it.
TEST(RegistresFiches, AFormFreedByItsOwnerIsNotFreedAgainByTheNextOpening) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  Liberees.clear();
  TForm* proprietaire = new TForm(nullptr);
  FicheA = new TFicheNotee(proprietaire, "a1");
  AjouterFicheALiberer(FicheA, FicheA);
  FicheB = new TFicheNotee(proprietaire, "b1");
  AjouterFicheALiberer(FicheB, FicheB);
  delete proprietaire;
  EXPECT_EQ(Liberees.size(), 2u);
  Liberees.clear();
  EXPECT_FALSE(RetirerFicheALiberer(FicheA)) << "a freed form is not the caller's to free";
  EXPECT_EQ(FicheA, nullptr);
  EXPECT_EQ(FicheB, nullptr) << "no variable keeps a freed form";
  FicheB = new TFicheNotee(&Application(), "b2");   // made since, not queued
  TFicheNotee* b2 = FicheB;
  OuvrirEtFermer(FicheA, "a2");
  EXPECT_TRUE(Liberees.empty());
  EXPECT_EQ(NombreFichesALiberer(), 1);
  LibererFichesALiberer();
  EXPECT_EQ(Liberees, (std::vector<std::string>{"a2"}));
  EXPECT_EQ(FicheA, nullptr);
  EXPECT_EQ(FicheB, b2);
  delete FicheB;
  FicheB = nullptr;
}

TEST(RegistresFiches, CreerFicheMemoriseeFirstDestroysEveryQueuedForm) {
  TSessionHeadless s;
  THoteEcransEssai hote;
  Liberees.clear();
  EXPECT_FALSE(LibererFicheMemorisee(FicheA));   // never created through the registry
  CreerFicheMemorisee(FicheAutre);
  CreerFicheMemorisee(FicheB);
  FicheB->nom_ = "b";
  EXPECT_TRUE(LibererFicheMemorisee(FicheAutre));
  EXPECT_TRUE(LibererFicheMemorisee(FicheB));
  EXPECT_FALSE(AjouterFicheADetruire(FicheB));   // already queued
  EXPECT_TRUE(Liberees.empty());                 // alive until the next creation
  CreerFicheMemorisee(FicheA);
  FicheA->nom_ = "a";
  EXPECT_EQ(Liberees, (std::vector<std::string>{"b", "autre"}));   // last queued first
  EXPECT_EQ(FicheAutre, nullptr);
  EXPECT_EQ(FicheB, nullptr);
  ASSERT_NE(FicheA, nullptr);
  // Taken back from the queue, the caller frees it.
  EXPECT_TRUE(LibererFicheMemorisee(FicheA));
  EXPECT_TRUE(RetirerFicheADetruire(FicheA));
  EXPECT_FALSE(RetirerFicheADetruire(FicheA));
  delete FicheA;
  FicheA = nullptr;
}

TEST(RegistresFiches, TheEndOfTheRunFreesTheSelectionWindowTheQueueThenTheDeferredForms) {
  TSessionHeadless s;
  Liberees.clear();
  {
    THoteEcransEssai hote;
    CreerFicheMemorisee(FicheAutre);
    DefinirFicheSelectionApplication(TVariableFiche::De(FicheAutre));
    OuvrirEtFermer(FicheA, "a");
    TerminerRegistresFiches();
    DefinirFicheSelectionApplication({});
  }
  EXPECT_EQ(Liberees, (std::vector<std::string>{"autre", "a"}));
  EXPECT_EQ(FicheAutre, nullptr);
  EXPECT_EQ(FicheA, nullptr);
}

// A page docked in a window gives itself back for release while that window is freed; the end
// of the run frees it too, and clears its variable, rather than leave it to the application's
// own end with the variable on a freed form (the next start would free it again).
class TFicheHote : public TFicheNotee {
 public:
  using TFicheNotee::TFicheNotee;
  ~TFicheHote() override { AjouterFicheALiberer(FicheB, FicheB); }
};
TFicheHote* FicheHote = nullptr;

TEST(RegistresFiches, AFormQueuedWhileTheEndOfTheRunFreesAnotherIsFreedToo) {
  TSessionHeadless s;
  Liberees.clear();
  {
    THoteEcransEssai hote;
    FicheB = new TFicheNotee(&Application(), "page");
    FicheHote = new TFicheHote(&Application(), "hote");
    AjouterFicheALiberer(FicheHote, FicheHote);
    CreerFicheMemorisee(FicheAutre);
    LibererFicheMemorisee(FicheAutre);
    TerminerRegistresFiches();
    EXPECT_EQ(NombreFichesALiberer(), 0);
  }
  EXPECT_EQ(Liberees, (std::vector<std::string>{"autre", "hote", "page"}));
  EXPECT_EQ(FicheHote, nullptr);
  EXPECT_EQ(FicheB, nullptr);
  EXPECT_EQ(FicheAutre, nullptr);
}

// The screens' globals follow their forms: one freed by its own code, or by the application
// when the session ends (it frees the forms it still owns), leaves its variable null, so the next
// opening makes a new form instead of laying out a freed one. Globals of every screen folder
// are followed, those of the main window and the selection window with them.
TEST(RegistresFiches, AScreensGlobalForgetsItsFormWhenTheFormIsFreed) {
  const struct {
    const char* nom;
    const void* variable;
  } suivies[] = {
      {"FicheMenus", &FicheMenus},
      {"FicheAPropos", &FicheAPropos},
      {"FicheChoixDate", &FicheChoixDate},
      {"FicheFenetreSaisie", &FicheFenetreSaisie},
      {"FicheAffichagePhoto", &FicheAffichagePhoto},
      {"FicheAffichageBulletin", &FicheAffichageBulletin},
      {"FicheAbsencesElevesVS", &FicheAbsencesElevesVS},
      {"FicheSaisiePunition", &FicheSaisiePunition},
      {"FicheAffichageSaisieOrientation", &FicheAffichageSaisieOrientation},
      {"FicheListeEleves", &FicheListeEleves},
      {"FormRadirirPrincipal", &FormRadirirPrincipal},
      {"SrvFicheSelection", &SrvFicheSelection},
  };
  for (const auto& v : suivies) EXPECT_TRUE(VariableSuivie(v.variable)) << v.nom;

  InitialiserComposantsUI();
  {
    TSessionHeadless s;
    THoteEcransEssai hote;
    FicheChoixDate = new TFicheChoixDate(&Application());
    delete FicheChoixDate;   // freed by its own code, the variable left as it was
    EXPECT_EQ(FicheChoixDate, nullptr);
    FicheAPropos = new TFicheAPropos(&Application(), 1);
    FicheChoixDate = new TFicheChoixDate(&Application());
    FicheFenetreSaisie = new TFicheFenetreSaisie(&Application());
  }
  EXPECT_EQ(FicheAPropos, nullptr);
  EXPECT_EQ(FicheChoixDate, nullptr);
  EXPECT_EQ(FicheFenetreSaisie, nullptr);
  FinaliserComposantsUI();
}

TEST(TaillesFenetre, ClassesFromTheThresholds) {
  THoteEcransEssai hote;
  struct TCas {
    int32_t largeur, classe;
  };
  for (TCas c : {TCas{579, 1}, {580, 2}, {1024, 4}, {1299, 5}, {1300, 6}, {2560, 6}}) {
    hote.Largeur = c.largeur;
    AdapterTaillesALaFenetre(false);
    EXPECT_EQ(ClasseLargeurFenetre, c.classe) << c.largeur;
    EXPECT_EQ(IndiceClasseLargeur, c.classe - 1) << c.largeur;
  }
  // Usable height: client height less the visible toolbar and 32.
  hote.BarreVisible = true;
  hote.Hauteur = 700 + 32 + 30;
  AdapterTaillesALaFenetre(false);
  EXPECT_EQ(HauteurUtileFenetre, 700);
  EXPECT_EQ(ClasseHauteurFenetre, 5);
  hote.Hauteur = 199 + 62;   // under the first threshold: unchanged
  AdapterTaillesALaFenetre(false);
  EXPECT_EQ(ClasseHauteurFenetre, 5);
  hote.Hauteur = 200 + 62;
  AdapterTaillesALaFenetre(false);
  EXPECT_EQ(ClasseHauteurFenetre, 1);
  EXPECT_EQ(HauteurDisponibleFenetre, 190);
}

TEST(TaillesFenetre, SameSizesReLayOutOnlyWhenForced) {
  THoteEcransEssai hote;
  int retailles = 0;
  OngletsAffichage[4].Activer = [](TCustomForm*, int32_t v) {
    OngletCourant = 4;
    OngletsAffichage[4].Valeur = v;
  };
  OngletsAffichage[4].Retailler = [&] { ++retailles; };
  ActiverOnglet(4, 0, false);
  hote.Largeur = 1024;
  hote.Hauteur = 800;
  AdapterTaillesALaFenetre(false);
  EXPECT_EQ(hote.Placements, 1);
  EXPECT_EQ(retailles, 1);
  AdapterTaillesALaFenetre(false);
  EXPECT_EQ(hote.Placements, 1);
  EXPECT_EQ(retailles, 1);
  HauteurDisponibleFenetre = 0;
  AdapterTaillesALaFenetre(true);
  EXPECT_EQ(hote.Placements, 2);
  EXPECT_EQ(retailles, 2);
  EXPECT_EQ(HauteurDisponibleFenetre, 800 - 32 - 10);
}

}  // namespace
}  // namespace korvale
