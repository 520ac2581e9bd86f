/*
 * Tests the option wrappers, which present program variables as a list of named, typed options
 * sorted by path. Initialiser takes the variables' current values, edits then touch only the
 * wrapper's own copy, and Appliquer writes that copy back to the variables. Saving to XML is a
 * separate step that needs no Appliquer. The first group runs on the real library options in a
 * temporary folder; the second uses a small wrapper with other kinds of value and a scripted
 * editor.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/system/OptionsWrapperLibrairies.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

// Reads the whole file in one go; a file that cannot be opened gives an empty string.
std::string Lire(const std::string& nom) {
    std::ifstream f(nom);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Gives each test its own folder and a wrapper pointed at it, so saved files never carry over
// between tests.
class OptionsLibrairies : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // string literal.
        char modele[] = "/tmp/korvale-options-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
        w_.AffecterDossier(dossier_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dossier_);
        // These variables outlive the fixture. Without the reset, a test that applied TRUE would
        // spoil the FALSE defaults expected by another.
        OptionXiVerifXiModifie = false;
        OptionDebug = false;
    }
    std::string dossier_;
    TOptionsWrapperLibrairies w_;
};

TEST_F(OptionsLibrairies, DeclarationsDansLOrdreDesChemins) {
    w_.Initialiser();
    ASSERT_EQ(w_.DonnerNombreOptions(), 6);
    const char* attendus[] = {"debug",        "netbase.affichageTrace", "trace.actif",
                              "xi.checkIndexes", "xi.debugxi",          "xi.verifximodifie"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w_.DonnerNomOption(i), attendus[i]);
        EXPECT_EQ(w_.DonnerTypeOption(i), "Boolean");
        EXPECT_EQ(w_.DonnerTexteValeurOption(i), "FALSE");
        EXPECT_TRUE(w_.EstValeurParDefaut(i));
    }
    EXPECT_EQ(w_.DonnerDescriptionOption(4), "debug des xi");
    // Valid indexes are 0 to 5; one past the end gives an empty name instead of an exception.
    EXPECT_EQ(w_.DonnerNomOption(6), "");
    EXPECT_EQ(w_.DonnerNomFichier(), dossier_ + "/Options librairies.xml");
    // Declaring again without emptying is the tree's duplicate error.
    EXPECT_THROW(w_.DeclarerOptions(0), EStringListError);
}

TEST_F(OptionsLibrairies, ModificationPuisApplication) {
    w_.Initialiser();
    const int verif = 5;
    ASSERT_EQ(w_.DonnerNomOption(verif), "xi.verifximodifie");
    // A Boolean is simply inverted, so no editor has to be attached.
    EXPECT_TRUE(w_.ModifierOption(verif, nullptr));
    EXPECT_FALSE(w_.EstValeurParDefaut(verif));
    EXPECT_EQ(w_.DonnerTexteValeurOption(verif), "TRUE");
    EXPECT_FALSE(OptionXiVerifXiModifie);  // only at Appliquer
    w_.Appliquer();
    EXPECT_TRUE(OptionXiVerifXiModifie);
    // A new wrapper starts from the variables' current values.
    TOptionsWrapperLibrairies autre;
    autre.Initialiser();
    EXPECT_FALSE(autre.EstValeurParDefaut(verif));
    // Restoring the default also changes only the copy; the variable turns false at the Appliquer
    // that follows.
    EXPECT_TRUE(autre.RetablirValeurParDefaut(verif));
    autre.Appliquer();
    EXPECT_FALSE(OptionXiVerifXiModifie);
}

TEST_F(OptionsLibrairies, FichierXml) {
    w_.Initialiser();
    w_.Enregistrer();
    std::string xml = Lire(w_.DonnerNomFichier());
    EXPECT_NE(xml.find("<Options>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Boolean nom=\"debug\" val=\"0\"/>"), std::string::npos);
    // True is written as -1 and false as 0, so with every option at FALSE no -1 may appear.
    EXPECT_EQ(xml.find("val=\"-1\""), std::string::npos);
    // The part of a path before the dot becomes a nested element, and the elements keep the sorted
    // order of the names.
    size_t netbase = xml.find("<Proprietes nom=\"netbase\">");
    size_t trace = xml.find("<Proprietes nom=\"trace\">");
    size_t xi = xml.find("<Proprietes nom=\"xi\">");
    ASSERT_NE(netbase, std::string::npos);
    EXPECT_LT(netbase, trace);
    EXPECT_LT(trace, xi);
    EXPECT_LT(xml.find("checkIndexes"), xml.find("debugxi"));

    w_.ModifierOption(5, nullptr);
    w_.Enregistrer();
    xml = Lire(w_.DonnerNomFichier());
    // The value reaches the file although Appliquer was not called.
    EXPECT_NE(xml.find("<Boolean nom=\"verifximodifie\" val=\"-1\"/>"), std::string::npos) << xml;
    EXPECT_FALSE(std::filesystem::exists(w_.DonnerNomFichier() + ".tmp"));

    w_.SupprimerFichier();
    EXPECT_FALSE(std::filesystem::exists(w_.DonnerNomFichier()));
    // A folder that cannot be written: no exception, no file.
    w_.AffecterDossier(dossier_ + "/absent");
    EXPECT_NO_THROW(w_.Enregistrer());
}

// A wrapper of other kinds, with an editor for the values that are not Booleans.
enum class Couleur : uint8_t { Rouge, Vert, Bleu };
// Stands in for a dialog: records the title and the number of names it receives, picks value 2 and
// reports acceptance.
struct Editeur : IOptionSaisiesDiverses {
    bool Saisir(TypeValeurProp& v, const std::string& titre, void*,
                const std::vector<std::string>& noms) override {
        titres.push_back(titre);
        nombreNoms = noms.size();
        v.Entier = 2;
        return true;
    }
    std::vector<std::string> titres;
    size_t nombreNoms = 0;
};

// Pairs each variable with a constant default. DeclarerOptions is the only override, so it alone
// ties option names to these fields.
class Wrapper : public TOptionsWrapper {
public:
    Wrapper() : TOptionsWrapper("Essai") {}
    void DeclarerOptions(int32_t mode) override {
        DeclarerEnumere("couleur", couleur, defautCouleur, "la couleur",
                        TDescriptionType{"TCouleur", {"Rouge", "Vert", "Bleu"}}, mode);
        DeclarerEntier("nombre", nombre, defautNombre, "un nombre", mode);
        DeclarerChaine("texte", texte, defautTexte, "un texte", mode);
        DeclarerEnsembleType("jours", jours, defautJours, "des jours", 1,
                             TDescriptionType{"TJours", {"lu", "ma", "me"}}, mode);
        // Declares the same bytes as "jours" but without names, to compare the two displays.
        DeclarerEnsemble("bits", jours, defautJours, "des bits", 1, mode);
    }
    uint8_t couleur = 1;
    const uint8_t defautCouleur = 0;
    int32_t nombre = 42;
    const int32_t defautNombre = 0;
    std::string texte = "abc";
    const std::string defautTexte;
    // 0x0B has bits 0, 1 and 3 set. Without names it shows as [0..1,3]; with three names it shows
    // as [lu, ma, 3], since bit 3 has no name and falls back to its number.
    uint8_t jours[1] = {0x0B};
    const uint8_t defautJours[1] = {0};
};

TEST(OptionsWrapper, GenresEtEditeur) {
    Wrapper w;
    auto editeur = std::make_shared<Editeur>();
    w.AffecterEditeur(editeur);
    w.Initialiser();
    ASSERT_EQ(w.DonnerNombreOptions(), 5);
    // bits, couleur, jours, nombre, texte
    EXPECT_EQ(w.DonnerTexteValeurOption(0), "[0..1,3]");
    EXPECT_EQ(w.DonnerTypeOption(1), "TCouleur");
    EXPECT_EQ(w.DonnerTexteValeurOption(1), "Vert");
    EXPECT_EQ(w.DonnerTexteValeurOption(2), "[lu, ma, 3]");
    EXPECT_EQ(w.DonnerTypeOption(2), "TJours");
    EXPECT_EQ(w.DonnerTexteValeurOption(3), "42");
    EXPECT_EQ(w.DonnerTypeOption(4), "STRING");
    // Index 1 is "couleur", an enumeration, so the change goes through the editor, whose answer 2
    // is Bleu.
    EXPECT_TRUE(w.ModifierOption(1, nullptr));
    ASSERT_EQ(editeur->titres.size(), 1u);
    EXPECT_EQ(editeur->titres[0], "Modification de couleur (TCouleur)");
    EXPECT_EQ(editeur->nombreNoms, 3u);
    EXPECT_EQ(w.DonnerTexteValeurOption(1), "Bleu");
    // Until this call the field still holds 1.
    w.Appliquer();
    EXPECT_EQ(w.couleur, 2);
}

}  // namespace
}  // namespace korvale
