// The side lists' columns over the demonstration school, in korvale-server's windows: the base
// options that show a column (the ENT logins, the class tracks) reach the lists that are built,
// at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/people/EcnEleve.h"
#include "tests/programs/ecrans/EcransServeurDeTest.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {
namespace {

using namespace essai;

// A list's visible columns, by name.
bool ColonneMontree(TLumSortedStringList* liste, const char* nom) {
  return liste && liste->Liste()->EstColonneVisibleParNom(nom);
}

// The track option, as the attendance parameters page writes it, shows and hides the track column
// of the classes side list at once; with the option off, a new opening of the base keeps it hidden.
TEST_F(EcransServeur, TheTrackOptionShowsOrHidesTheClassListsTrackColumnAtOnce) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
    CliquerOnglet(s, 3);
    ASSERT_EQ(GenreListeAnnexe, 3);
    const uint8_t avant = ParametresBase().GestionFilieres;
    ASSERT_EQ(avant, 1);
    EXPECT_TRUE(ColonneMontree(ListesAnnexes[3].Liste, "ColClasseFiliere"));
    ASSERT_EQ(ModifierParametreOctet(CodeModifierGestionFilieres, 0), TResultatModification::Modifie);
    s.processMessages();
    EXPECT_FALSE(ColonneMontree(ListesAnnexes[3].Liste, "ColClasseFiliere"));
    EXPECT_TRUE(ColonneMontree(ListesAnnexes[3].Liste, "ColClasseNom"));
    EXPECT_GT(ListesAnnexes[3].Liste->Liste()->RowCount(), 1) << "the classes are listed again";
    // The steps the base runs once it is read take the option as the base keeps it.
    DonnerServicesDomaineBase().ApresOuverture.Executer(0);
    ASSERT_TRUE(RechercherColonneListe(6, "ColClasseFiliere"));
    EXPECT_EQ(ColonneListeCourante().Drapeaux & (ColonneAffichable | ColonneAffichee), 0);
    ASSERT_EQ(ModifierParametreOctet(CodeModifierGestionFilieres, 1), TResultatModification::Modifie);
    s.processMessages();
    EXPECT_TRUE(ColonneMontree(ListesAnnexes[3].Liste, "ColClasseFiliere"));
  });
}

// The ENT box of the preferences shows the students list's ENT login column when that list is
// built; the guardians list, which the screens do not build, keeps its settings.
TEST_F(EcransServeur, TheEntOptionShowsTheLoginColumnOfTheStudentsListAtOnce) {
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication&, TFormRadirirPrincipal&) {
    CliquerOnglet(s, 1);
    ASSERT_EQ(GenreListeAnnexe, 5);
    ASSERT_NE(TableTriEleves, nullptr);
    ASSERT_EQ(ParametresBase().AvecENT, 0);
    EXPECT_FALSE(ColonneMontree(ListesAnnexes[5].Liste, "ColEleveLoginENT"));
    const TCasePreference* ent = CasePreference("CheckBoxENT");
    ASSERT_NE(ent, nullptr);
    ASSERT_TRUE(EcrireCasePreference(*ent, true));
    s.processMessages();
    EXPECT_EQ(ParametresBase().AvecENT, 1);
    EXPECT_TRUE(ColonneMontree(ListesAnnexes[5].Liste, "ColEleveLoginENT"));
    ASSERT_TRUE(RechercherColonneListe(14, "ColResponsableLoginENT"));
    EXPECT_EQ(ColonneListeCourante().Drapeaux & ColonneAffichee, 0);
    ASSERT_TRUE(EcrireCasePreference(*ent, false));
    s.processMessages();
    EXPECT_FALSE(ColonneMontree(ListesAnnexes[5].Liste, "ColEleveLoginENT"));
  });
}

}  // namespace
}  // namespace korvale
