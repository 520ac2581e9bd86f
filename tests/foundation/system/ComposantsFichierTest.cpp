/*
 * Checks when a file component raises its events, and how a list of such components keeps its
 * indices, current item and handlers consistent. Handlers append to a journal, so the tests
 * compare the exact sequence of events rather than just the final state. The list's static methods
 * take the object by pointer and accept null.
 */
#include <gtest/gtest.h>

#include "foundation/system/VclXFile.h"

namespace korvale {
namespace {

TEST(Fichier, EvenementsSeulementAuChangement) {
    TFichier f;
    std::vector<std::string> journal;
    f.OnNomFichier = [&](TFichier*) { journal.push_back("nom"); };
    f.OnCharge = [&](TFichier*) { journal.push_back("charge"); };
    f.OnModifie = [&](TFichier*) { journal.push_back("modifie"); };
    f.AffecterNomFichier("");
    f.AffecterNomFichier("Base.KOR");
    f.AffecterNomFichier("Base.KOR");
    f.AffecterRepertoire("/srv/bases/");
    // The trailing slash is dropped before comparing, so the next assignment is no change; "/"
    // alone is kept.
    EXPECT_EQ(f.Repertoire(), "/srv/bases");
    f.AffecterRepertoire("/srv/bases");
    f.AffecterRepertoire("/");
    EXPECT_EQ(f.Repertoire(), "/");
    // A changed folder raises the name event too: one for the name and two for the folder.
    EXPECT_EQ(journal, (std::vector<std::string>{"nom", "nom", "nom"}));
    journal.clear();
    f.AffecterCharge(true);
    f.AffecterModifie(true);
    journal.clear();
    f.AffecterCharge(false);
    // Unloading also clears the modified flag, which raises the second event.
    EXPECT_EQ(journal, (std::vector<std::string>{"charge", "modifie"}));
    EXPECT_FALSE(f.Modifie());
}

TEST(MultiFichier, AjoutsEtRetraits) {
    TMultiFichier m;
    std::vector<std::string> journal;
    m.SurAjouterBase = [&](int32_t i) { journal.push_back("+" + std::to_string(i)); };
    m.SurEnleverBase = [&](int32_t i) { journal.push_back("-" + std::to_string(i)); };
    // Removal returns 0 when done, 1 for a null list, 2 for an index out of range and 3 for an
    // empty list, which takes precedence over the index.
    EXPECT_EQ(TMultiFichier::EnleverFichier(&m, 0), 3);
    TMultiFichier::AjouterFichier(&m);
    EXPECT_EQ(TMultiFichier::DonnerIndiceCourant(&m), 0);
    TMultiFichier::AjouterFichier(&m);
    // Handlers set later reach the files already there.
    int charges = 0;
    m.AffecterSurChargement([&](TFichier*) { ++charges; });
    TMultiFichier::AffecterCharge(&m, 1, true);
    EXPECT_EQ(charges, 1);
    TMultiFichier::AffecterNomFichier(&m, 1, "B.KOR");
    m.AffecterIndiceCourant(1);
    EXPECT_EQ(TMultiFichier::EnleverFichier(&m, 5), 2);
    EXPECT_EQ(TMultiFichier::EnleverFichier(&m, -1), 2);
    EXPECT_EQ(TMultiFichier::DonnerNombreFichiers(&m), 2);
    EXPECT_EQ(TMultiFichier::EnleverFichier(&m, 0), 0);
    // Removing file 0 shifts the current file from 1 to 0, so the index still designates "B.KOR".
    EXPECT_EQ(TMultiFichier::DonnerIndiceCourant(&m), 0);
    EXPECT_EQ(TMultiFichier::DonnerNomFichier(&m, 0), "B.KOR");
    EXPECT_TRUE(TMultiFichier::EstCharge(&m, 0));
    EXPECT_EQ(TMultiFichier::EnleverFichier(&m, 0), 0);
    EXPECT_EQ(charges, 2);  // unloaded on its way out
    // Refused removals raise no event; both successful ones were at index 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"+0", "+1", "-0", "-0"}));
    EXPECT_EQ(TMultiFichier::DonnerNomFichier(&m, -1), "");
    EXPECT_EQ(TMultiFichier::EnleverFichier(nullptr, 0), 1);
    EXPECT_EQ(TMultiFichier::DonnerNombreFichiers(nullptr), 0);
    EXPECT_EQ(TMultiFichier::DonnerIndiceCourant(nullptr), -1);
    EXPECT_FALSE(TMultiFichier::EstModifie(nullptr, 0));
}

}  // namespace
}  // namespace korvale
