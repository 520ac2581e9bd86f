#pragma once
// The internship windows' tests: the internship test base (companies and masters registered, one
// company made) with the screens installed as the program installs them, a headless session whose
// scripts drive the modal windows, and a message box that keeps the messages and answers yes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

class StagesEcrans : public MaitresDeStage, public IAfficheurMessages {
 protected:
  void SetUp() override {
    MaitresDeStage::SetUp();
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(this);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    TerminerEcrans();
    FinaliserComposantsUI();
    session.reset();
    MaitresDeStage::TearDown();
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOui;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  // A company of that name and address.
  static uint32_t Entreprise(const std::string& nom, const std::string& adresse1 = "", const std::string& codePostal = "",
                             const std::string& ville = "") {
    TArticleEntreprise e{};
    e.RaisonSociale.Ecrire(nom);
    e.Adresse1.Ecrire(adresse1);
    e.CodePostal.Ecrire(codePostal);
    e.Ville.Ecrire(ville);
    return CreerEntrepriseSurModele(e) ? TableEntreprise().NumeroCourant() : 0;
  }
  static uint32_t Maitre(uint32_t entreprise, const std::string& nom, const std::string& prenoms) {
    return CreerMaitreDeStage(entreprise, nom, prenoms) ? TableMaitreDeStage().NumeroCourant() : 0;
  }

  std::unique_ptr<TSessionHeadless> session;
  std::vector<std::string> messages;
};

}  // namespace korvale::essai
