// The messaging forms' start-up: every description it registers is sound (classes, parents,
// properties, events and handlers), and the windows reach the sequences that ask for them.
#include "messaging/DemarrageMessagerie.h"

#include <gtest/gtest.h>

#include <string>

#include "messaging/mail/CourrierAssistance.h"
#include "messaging/sms/KorEditionEtEnvoiSMS.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

TEST(DemarrageMessagerie, TheFormsDescriptionsAreSoundAndTheWindowsInstalled) {
  InitialiserComposantsUI();
  InitialiserFichesMessagerie();
  for (const char* nom : {"FicheSMSType", "FicheApercuSMS", "FicheLancementSMS", "FicheEditionEtEnvoiSMS",
                          "FicheAssistanceEnvoiBase"}) {
    const auto fiche = DescriptionsFiches().find(nom);
    ASSERT_NE(fiche, DescriptionsFiches().end()) << nom;
    EXPECT_NO_THROW(VerifierDescriptionFiche(*fiche->second.Description, *fiche->second.Gestionnaires)) << nom;
  }
  EXPECT_EQ(CrochetFicheAssistance().Unite(), "FicheAssistanceEnvoiBase");
  EXPECT_EQ(CrochetEditerSMS().Unite(), "FicheEditionEtEnvoiSMS");
  CrochetFicheAssistance().Vider();
  CrochetEditerSMS().Vider();
}

}  // namespace
}  // namespace korvale
