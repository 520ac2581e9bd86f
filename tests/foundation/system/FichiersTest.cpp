#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCFactoryGUID.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/DisqueVolumeInformations.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

class Fichiers : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/korvale-fichiers-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        racine_ = modele;
    }
    void TearDown() override {
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(racine_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(racine_, ec);
    }
    std::string Ecrire(const std::string& nom, const std::string& contenu = "x") {
        std::string chemin = TPath::Combiner(racine_, nom);
        std::ofstream(chemin) << contenu;
        return chemin;
    }
    std::string racine_;
};

TEST(Path, Combiner) {
    EXPECT_EQ(TPath::Combiner("/srv/bases/", "a.txt"), "/srv/bases/a.txt");
    EXPECT_EQ(TPath::Combiner("/srv/bases", "a.txt"), "/srv/bases/a.txt");
    EXPECT_EQ(TPath::Combiner("", "a.txt"), "a.txt");
    EXPECT_EQ(TPath::DonnerSeparateur(), '/');
    EXPECT_EQ(TPath::Developper("/srv/./bases/../x/"), "/srv/x");
    EXPECT_EQ(TPath::Developper("a.txt"), (fs::current_path() / "a.txt").string());
    EXPECT_EQ(TFile::DonnerCheminComplet("/srv/a.txt"), "/srv/a.txt");
    EXPECT_EQ(TFile::DonnerCheminComplet("a.txt"), (fs::current_path() / "a.txt").string());
}

TEST(Path, DevelopperVariables) {
    ::setenv("KORVALE_ESSAI", "valeur", 1);
    ::unsetenv("KORVALE_ABSENTE");
    EXPECT_EQ(TPath::DevelopperVariables("a%KORVALE_ESSAI%b"), "avaleurb");
    EXPECT_EQ(TPath::DevelopperVariables("%KORVALE_ABSENTE%/%KORVALE_ESSAI%"),
              "%KORVALE_ABSENTE%/valeur");
    EXPECT_EQ(TPath::DevelopperVariables("100%"), "100%");
}

TEST(File, NettoyerNom) {
    EXPECT_EQ(TFile::NettoyerNom("a/b:c", '_'), "a_b_c");
    EXPECT_EQ(TFile::NettoyerNom("\"*<>?\\|", '-'), "-------");
    std::bitset<256> autres;
    autres[' '] = true;
    EXPECT_EQ(TFile::NettoyerNom("a b", '_', autres), "a_b");
}

TEST_F(Fichiers, FichiersEtDates) {
    std::string f = Ecrire("a.txt", "12345");
    EXPECT_TRUE(TFile::Existe(f));
    EXPECT_TRUE(TPath::Existe(f));
    EXPECT_TRUE(TPath::Existe(racine_));
    EXPECT_FALSE(TFile::Existe(racine_));
    EXPECT_EQ(TFile::DonnerTaille(f), 5);
    EXPECT_THROW(TFile::DonnerTaille(racine_ + "/absent"), EFOpenError);
    EXPECT_EQ(TFile::DonnerDate(racine_ + "/absent"), 0.0);
    TDateTime date = TFile::DonnerDate(f);
    std::time_t maintenant = std::time(nullptr);
    std::tm local {};
    localtime_r(&maintenant, &local);
    EXPECT_EQ(static_cast<int32_t>(date),
              static_cast<int32_t>(EncoderDate(local.tm_year + 1900, local.tm_mon + 1,
                                               local.tm_mday)));
    EXPECT_TRUE(TFile::Supprimer(f));
    EXPECT_FALSE(TFile::Existe(f));
    EXPECT_FALSE(TFile::Supprimer(f));
}

TEST_F(Fichiers, NomReel) {
    Ecrire("Base\xC9t\xE9.KOR");
    EXPECT_EQ(TFile::DonnerNomReel(racine_ + "/base\xE9T\xC9.kor"), racine_ + "/Base\xC9t\xE9.KOR");
    EXPECT_EQ(TFile::DonnerNomReel(racine_ + "/baseete.kor"), "");
    EXPECT_EQ(TFile::DonnerNomReel(racine_ + "/"), "");
    EXPECT_EQ(TFile::DonnerNomReel(racine_ + "/absent/x"), "");
}

TEST_F(Fichiers, DossiersEtListes) {
    std::string sous = TPath::Combiner(racine_, "x/y/z");
    EXPECT_TRUE(TDirectory::Creer(sous));
    EXPECT_TRUE(TDirectory::Existe(sous));
    Ecrire("a.txt");
    Ecrire("b.txt");
    auto noms = TDirectory::ListerFichiers(racine_);
    std::sort(noms.begin(), noms.end());
    EXPECT_EQ(noms, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(TDirectory::DonnerNombreFichiers(racine_ + "/absent"), 0);

    // Without content, a folder that is not empty stays and its message comes back.
    auto e = TDirectory::Supprimer(TPath::Combiner(racine_, "x"), false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Message.rfind("Impossible de supprimer le dossier \"" + racine_ + "/x\" : ", 0),
              0u);
    EXPECT_TRUE(TDirectory::Existe(sous));
    // With content everything goes.
    EXPECT_EQ(TDirectory::Supprimer(TPath::Combiner(racine_, "x"), true), nullptr);
    EXPECT_FALSE(TDirectory::Existe(TPath::Combiner(racine_, "x")));
}

TEST_F(Fichiers, FichierEnLectureSeule) {
    std::string dossier = TPath::Combiner(racine_, "d");
    ASSERT_TRUE(TDirectory::Creer(dossier));
    std::string f = TPath::Combiner(dossier, "protege.txt");
    std::ofstream(f) << "x";
    ::chmod(f.c_str(), 0444);
    auto e = TDirectory::Supprimer(dossier, true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Message.rfind("Impossible de supprimer le fichier \"" + dossier +
                                   "/protege.txt\" (ATTR=21) : ",
                               0),
              0u)
        << e->Message;
    ASSERT_EQ(e->SousErreurs.size(), 1u);
    EXPECT_EQ(e->SousErreurs[0]->Message.rfind("Impossible de supprimer le dossier", 0), 0u);
    EXPECT_TRUE(TFile::Existe(f));
}

TEST_F(Fichiers, EtatDuDisque) {
    std::string message;
    EXPECT_EQ(TDisqueInfos::DonnerEtat(racine_, &message, true), 6);
    EXPECT_EQ(message, "Le dossier est vide (" + racine_ + "/)");
    EXPECT_TRUE(TDisqueInfos::EstDisponible(racine_, &message, true));
    Ecrire("a.txt");
    EXPECT_EQ(TDisqueInfos::DonnerEtat(racine_, &message, true), 5);
    EXPECT_EQ(message, "");
    EXPECT_EQ(TDisqueInfos::DonnerEtat(racine_ + "/absent", &message, true), 3);
    EXPECT_FALSE(TDisqueInfos::EstDisponible(racine_ + "/absent", nullptr, true));
    // The drive of a path is the mount point that holds it.
    std::string lecteur = TDisqueInfos::DonnerLecteur(racine_ + "/absent/fichier");
    EXPECT_FALSE(lecteur.empty());
    EXPECT_EQ(racine_.rfind(lecteur == "/" ? "/" : lecteur + "/", 0), 0u);
    EXPECT_EQ(TDisqueInfos::DonnerLecteur("/"), "/");
    EXPECT_TRUE(TDisqueInfos::EstDisponible(racine_ + "/a.txt", nullptr, false));
}

TEST(FactoryGUID, Forme) {
    std::string a = TBCFactoryGUID::CreerGUID(), b = TBCFactoryGUID::CreerGUID();
    EXPECT_TRUE(std::regex_match(
        a, std::regex("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}")))
        << a;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace korvale
