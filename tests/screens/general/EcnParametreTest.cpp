#include "screens/general/EcnParametre.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

TEST(ListesParametre, PurgeCaptionsAndTitlesCountWhatCanGo) {
  // Only levels, equivalences and disciplines have a purge button.
  for (uint8_t g : {ParametreRegimes, ParametreFilieres, ParametreMentions}) EXPECT_EQ(LibellePurgeParametre(g, 3), "") << int(g);
  EXPECT_EQ(LibellePurgeParametre(ParametreNiveaux, 0), Traduire("EcnParametreSupprimerNiveauxNonUtilises"));
  EXPECT_EQ(LibellePurgeParametre(ParametreNiveaux, 1), Traduire("EcnParametreSupprimerNiveauNonUtilise"));
  EXPECT_EQ(LibellePurgeParametre(ParametreDisciplines, 4),
            Traduire("EcnParametreSupprimerLes") + " 4 " + Traduire("EcnParametreDisciplinexNonUtilises"));
  // The hidden first level is not counted; an empty table shows 0.
  EXPECT_EQ(TitreListeParametre(ParametreNiveaux, 0, 0), Traduire("EcnParametreNiveaux") + " : 0 / 0");
  EXPECT_EQ(TitreListeParametre(ParametreNiveaux, 5, 6), Traduire("EcnParametreNiveaux") + " : 5 / 5");
  EXPECT_EQ(TitreListeParametre(ParametreMentions, 2, 2), Traduire("EcnParametreMentions") + " : 2 / 2");
}

TEST(ListesParametre, ARegimeCodeIsAlwaysTwoCharacters) {
  for (auto [saisi, stocke] : {std::pair{"3", "3 "}, {"12", "12"}, {"123", "12"}, {"", ""}})
    EXPECT_EQ(CodeRegimeSaisi(saisi), stocke) << saisi;
}

TEST(ListesParametre, CreationColumnsExistInTheirList) {
  for (const TDescriptionListeParametre& d : DESCRIPTIONS_LISTES_PARAMETRE) {
    bool debut = false, suite = *d.ColonneCreationSuivante == '\0';
    for (int32_t i = 0; i < d.NombreColonnes; ++i) {
      debut |= std::string(d.Colonnes[size_t(i)].Nom) == d.ColonneCreation;
      suite |= std::string(d.Colonnes[size_t(i)].Nom) == d.ColonneCreationSuivante;
    }
    EXPECT_TRUE(debut && suite) << d.CleOnglet;
  }
}

// A new base with its class and level tables: the blank level and the seven standard ones.
class ListeNiveaux : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsNiveau_ = CrochetsNiveau();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code = 0x800E0000; code <= 0x800E0302; ++code) EnregistrerRequete(code, 0, nullptr);
    for (uint32_t code = 0x80130000; code <= 0x80130302; ++code) EnregistrerRequete(code, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsNiveau() = crochetsNiveau_;
  }
  int32_t Ligne(const TListeValeursParametre& l, const std::string& debut) {
    for (int32_t r = 1; r <= l.NombreLignes(); ++r)
      if (l.Texte(r).rfind(debut, 0) == 0) return r;
    return 0;
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsNiveau crochetsNiveau_;
};

TEST_F(ListeNiveaux, TheBlankLevelIsHiddenStandardOnesAreRankedAndProtected) {
  TListeValeursParametre l(ParametreNiveaux);
  ASSERT_EQ(l.NombreLignes(), 7);
  EXPECT_EQ(l.NombreEnregistrements(), 7);
  for (int32_t r = 1; r <= 7; ++r) {
    EXPECT_FALSE(l.Texte(r).empty()) << r;
    EXPECT_NE(l.Texte(r).find(" ("), std::string::npos) << l.Texte(r);
    EXPECT_TRUE(l.EstIntegre(r));
  }
  EXPECT_EQ(l.NombrePurgeables(), 0);

  std::string cle;
  ASSERT_EQ(l.Editer(0, "  CAP ", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.Editer(0, "BTS", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.NombreLignes(), 9);
  const int32_t cap = Ligne(l, "CAP");
  ASSERT_NE(cap, 0);
  EXPECT_EQ(l.Texte(cap), "CAP");  // a name of the user's carries no rank
  EXPECT_EQ(l.NombrePurgeables(), 2);
  // A class on CAP: in use, no longer purged, not deleted.
  // (A new class may bring a level of its own name's initial: the list is read again.)
  const uint32_t numeroCap = l.NumeroLigne(cap);
  ASSERT_TRUE(CreerClasse("CAP1"));
  ASSERT_TRUE(ModifierNiveauClasse(numeroCap));
  l.Actualiser();
  const int32_t lignes = l.NombreLignes();
  EXPECT_TRUE(l.EstUtilise(Ligne(l, "CAP")));
  EXPECT_EQ(l.NombrePurgeables(), lignes - 7 - 1);
  EXPECT_EQ(l.Supprimer(Ligne(l, "CAP")), "EcnParametreNiveauUtilisee");
  EXPECT_EQ(l.Supprimer(Ligne(l, "6EME")), "EcnParametreNiveauNonSupprimable");
  EXPECT_EQ(l.NombreLignes(), lignes);

  // Renames: an existing name (case ignored) is refused and the name kept; a standard level
  // keeps its name.
  const int32_t bts = Ligne(l, "BTS");
  EXPECT_EQ(l.Editer(bts, "cap", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreLibelleDejaDansListe");
  EXPECT_EQ(l.Texte(Ligne(l, "BTS")), "BTS");
  EXPECT_EQ(l.Editer(0, "Cap", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(l.Editer(Ligne(l, "5EME"), "CINQUIEME", cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(cle, "EcnParametreNiveauNonModifiable");
  EXPECT_EQ(l.Editer(bts, "BTS1", cle), TResultatEditionParametre::Fait);
  EXPECT_NE(Ligne(l, "BTS1"), 0);

  // Typing goes to the first label not lower, in label order, the hidden level not counted.
  EXPECT_EQ(l.LigneDuTexte("ca"), Ligne(l, "CAP"));
  EXPECT_EQ(l.LigneDuTexte("BT"), Ligne(l, "BTS1"));
  EXPECT_EQ(l.LigneDuTexte("ZZ"), 0);
  EXPECT_EQ(l.LigneDuTexte(""), 1);

  // An unused level of the user's goes.
  EXPECT_EQ(l.Supprimer(Ligne(l, "BTS1")), "");
  EXPECT_EQ(l.NombreLignes(), lignes - 1);
  EXPECT_EQ(Ligne(l, "BTS1"), 0);
}

// Answers Yes to every question and keeps what was asked.
struct TAfficheurOuiParametre : IAfficheurMessages {
  std::vector<std::string> messages;
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    messages.push_back(m);
    return reponseOui;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

TEST_F(ListeNiveaux, ASelectionIsDeletedAfterOneQuestionAndThePurgeKeepsWhatIsProtected) {
  TListeValeursParametre l(ParametreNiveaux);
  std::string cle;
  for (const char* nom : {"AUTRE1", "AUTRE2", "AUTRE3"}) ASSERT_EQ(l.Editer(0, nom, cle), TResultatEditionParametre::Fait);
  TAfficheurOuiParametre afficheur;
  DefinirAfficheurMessages(&afficheur);
  // Two unused values and a standard one: one question, the two go, the standard one stays selected.
  const std::vector<int32_t> gardees = l.SupprimerSelection({Ligne(l, "AUTRE1"), Ligne(l, "AUTRE2"), Ligne(l, "6EME")});
  EXPECT_EQ(afficheur.messages.size(), 1u);
  ASSERT_EQ(gardees.size(), 1u);
  EXPECT_EQ(gardees[0], Ligne(l, "6EME"));
  EXPECT_EQ(Ligne(l, "AUTRE1"), 0);
  EXPECT_EQ(Ligne(l, "AUTRE2"), 0);
  // The purge: the unused value of the user's goes; the standard ones and the hidden one stay.
  EXPECT_EQ(l.NombrePurgeables(), 1);
  l.Purger();
  DefinirAfficheurMessages(nullptr);
  EXPECT_EQ(l.NombreLignes(), 7);
  EXPECT_EQ(l.NombrePurgeables(), 0);
  EXPECT_EQ(TableNiveau().Nombre(), 8u);
}

}  // namespace
}  // namespace korvale
