#include <gtest/gtest.h>

#include "screens/InitialisationEcrans.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

TEST(DescriptionsEcrans, EveryRegisteredScreenDescriptionBuilds) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  InitialiserEcrans();
  ASSERT_GT(DescriptionsFiches().count("FicheProtocole"), 0u);
  for (const auto& [nom, fiche] : DescriptionsFiches())
    EXPECT_NO_THROW(VerifierDescriptionFiche(*fiche.Description, *fiche.Gestionnaires)) << nom;
  // What the start made (the lists' column table among it) is not left to the tests after.
  TerminerEcrans();
}

}  // namespace
}  // namespace korvale
