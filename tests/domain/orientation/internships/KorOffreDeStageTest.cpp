// Internship offers: their references, availability, subject, long texts and deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_OffreDeStage.h"
#include "domain/reference/KorTexteLong.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// Runs internship offers through the order functions and checks the stored records, on a fixture
// that has one company, the "Ouvrier" type and one subject ready before each test. Offre() creates
// an offer from these three, and Lire copies a record back so that stored values are checked apart
// from return codes. Changes and deletions act on the table's current record, so the tests place
// it with SurReference first. A trailing genre of 1 tries an order without writing; left out, the
// order is carried out.
class OffresDeStage : public essai::Stages {
 protected:
  void AvantBase() override {
    Stages::AvantBase();
    InitialiserTexteLong();
  }
  // Each number is read right after its creation or search, while the table still stands on that
  // record. A failed ASSERT here keeps the test body from running with a zero number.
  void SetUp() override {
    Stages::SetUp();
    ASSERT_TRUE(CreerEntreprise("Garage Petit"));
    entreprise = TableEntreprise().NumeroCourant();
    ASSERT_TRUE(RechercherTypeDeStageParLibelle("Ouvrier"));
    type = TableTypeDeStage().NumeroCourant();
    // The literal is cut after \xE9 because the next letter, c, is a hexadecimal digit and would
    // be read as part of the escape.
    ASSERT_TRUE(CreerSujetDeStage("M\xE9" "canique"));
    sujet = TableSujetDeStage().NumeroCourant();
  }
  // 0 stands for a failed creation, which is why the tests compare the result with 0u before
  // relying on it.
  uint32_t Offre() { return CreerOffreDeStage(entreprise, type, sujet) ? TableOffreDeStage().NumeroCourant() : 0; }
  static TArticleOffreDeStage Lire(uint32_t offre) {
    return CopieArticle<TArticleOffreDeStage>(TableOffreDeStage(), offre);
  }
  uint32_t entreprise = 0, type = 0, sujet = 0;
};

TEST_F(OffresDeStage, AnOfferNeedsItsCompanyAndTypeAndOnlyExistingSubjectAndTexts) {
  const uint32_t offre = Offre();
  ASSERT_NE(offre, 0u);
  EXPECT_EQ(Lire(offre).Nombre, 1);
  EXPECT_EQ(DecrireOffreDeStage(), "Ident = 1;Entreprise = Garage Petit;TypeDeStage = Ouvrier;");
  // Each row spoils one reference and leaves the others valid or empty, so the code names the
  // reference at fault. Numero is the missing number itself: type 90 gives 122 with 90, and a
  // company left at 0 gives 108 with 0. Company and type are refused at 0, while subject and text
  // are refused only when a number is given that does not exist.
  struct {
    uint32_t Entreprise, Type, Sujet, Texte, Code, Numero;
  } const CAS[] = {
      {0, type, 0, 0, 108, 0},
      {entreprise, 0, 0, 0, 122, 0},
      {entreprise, 90, 0, 0, 122, 90},
      {entreprise, type, 91, 0, 123, 91},
      {entreprise, type, sujet, 92, 126, 92},
  };
  for (const auto& c : CAS) {
    TArticleOffreDeStage modele{};
    modele.NumeroEntreprise = c.Entreprise;
    modele.NumeroTypeDeStage = c.Type;
    modele.NumeroSujetDeStage = c.Sujet;
    modele.NumeroCommentaire = c.Texte;
    IPtr<IResultatParCode> r;
    EXPECT_EQ(Code(CreerOffreDeStageSurModele(modele, 0, &r), r), c.Code) << c.Code;
    EXPECT_EQ(Numero(r), c.Numero) << c.Code;
  }
  // Only the offer made by Offre() is there: the refused models wrote nothing.
  EXPECT_EQ(TableOffreDeStage().Nombre(), 1u);
  // While the offer names them, its company and its type stay.
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(PositionnerEntrepriseSurNumero(DonnerNumeroEntreprise(entreprise)));
  EXPECT_EQ(Code(SupprimerEntreprise(false, 0, &r), r), 38u);
  ASSERT_TRUE(RechercherTypeDeStage(DonnerNumeroTypeDeStage(type)));
  EXPECT_EQ(Code(SupprimerTypeDeStage(true, 0, &r), r), 38u);
  EXPECT_TRUE(ExisteEntreprise(entreprise) && ExisteTypeDeStage(type));
  // The subject may go: the offer is left without one.
  ASSERT_TRUE(RechercherSujetDeStageParLibelle("m\xE9" "canique"));
  // The deletion acts on the current subject, so the search above must find it first, although it
  // spells with a small m the label created with a capital.
  ASSERT_TRUE(SupprimerSujetDeStage(false));
  EXPECT_EQ(Lire(offre).NumeroSujetDeStage, 0u);
}

// An offer's availability against the internships that name it runs over the whole domain, with
// the internships' own count (tests/domain/CrochetsDomaineTest.cpp).

TEST_F(OffresDeStage, ASubjectChangeGoesToTheInternshipsOnlyWhenWritten) {
  const uint32_t offre = Offre();
  std::vector<std::pair<uint32_t, uint32_t>> donnes;
  // The hook records what would be passed on to the internships: the offer and its new subject.
  // The list is captured by reference, so it can be read between the two changes below.
  CrochetsStages().SujetDeOffreModifie.Enregistrer(
      "essai", [&](uint32_t o, uint32_t s, uint8_t) { donnes.emplace_back(o, s); });
  ASSERT_TRUE(CreerSujetDeStage("Carrosserie"));
  const uint32_t carrosserie = TableSujetDeStage().NumeroCourant();
  // With genre 1 the change reports success, yet the hook is not called and the offer keeps its
  // first subject.
  ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [&] { return ModifierSujetDeStageOffreDeStage(carrosserie, 1); }));
  EXPECT_TRUE(donnes.empty());
  EXPECT_EQ(Lire(offre).NumeroSujetDeStage, sujet);
  ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [&] { return ModifierSujetDeStageOffreDeStage(carrosserie); }));
  // Exactly one call, from the second change; a call made during the trial would show up here as
  // an extra pair.
  EXPECT_EQ(donnes, (std::vector<std::pair<uint32_t, uint32_t>>{{offre, carrosserie}}));
  EXPECT_EQ(DonnerLibelleSujetDeStageOffreDeStage(), "Carrosserie");
}

// The texts changed are the offer's own; another record's text cannot be named.
TEST_F(OffresDeStage, TheLongTextsAreTheOffersOwnAndGoWithIt) {
  const uint32_t premiere = Offre(), seconde = Offre();
  // The text number is 0 because the offer has no detailed subject yet; the order creates the text
  // and stores its number in the offer.
  ASSERT_TRUE(TableOffreDeStage().SurReference(
      premiere, [] { return ModifierSujetDetailleOffreDeStage(0, "R\xE9paration\r\nEntretien"); }));
  const uint32_t texte = Lire(premiere).NumeroSujetDetaille;
  ASSERT_NE(texte, 0u);
  ASSERT_TRUE(TableOffreDeStage().SurReference(premiere, [] {
    // Asked with true, the text comes back on one line: the \r\n between the two words becomes a
    // single space.
    return DonnerSujetDetailleOffreDeStage(true) == "R\xE9paration Entretien";
  }));
  IPtr<IResultatParCode> r;
  // The second offer names the first one's text, once with an empty text, which would delete it if
  // it were its own, and once with new words. The lambda returns true only when both orders are
  // refused.
  ASSERT_TRUE(TableOffreDeStage().SurReference(seconde, [&] {
    return !ModifierSujetDetailleOffreDeStage(texte, "", 0, &r) && !ModifierCommentaireOffreDeStage(texte, "x", 0, &r);
  }));
  EXPECT_EQ(Code(false, r), 11u);
  EXPECT_TRUE(ExisteTexteLong(texte));
  EXPECT_EQ(Lire(seconde).NumeroCommentaire, 0u);
  // An empty text deletes the chain and leaves no reference.
  ASSERT_TRUE(TableOffreDeStage().SurReference(seconde, [] { return ModifierCommentaireOffreDeStage(0, "Urgent"); }));
  const uint32_t commentaire = Lire(seconde).NumeroCommentaire;
  // Here the number passed is the one the offer itself holds, so the empty text is accepted as a
  // removal.
  ASSERT_TRUE(TableOffreDeStage().SurReference(seconde, [&] { return ModifierCommentaireOffreDeStage(commentaire, ""); }));
  EXPECT_EQ(Lire(seconde).NumeroCommentaire, 0u);
  EXPECT_FALSE(ExisteTexteLong(commentaire));
  // Genre 1 keeps the offer and its text; genre 0 takes both.
  ASSERT_TRUE(TableOffreDeStage().SurReference(premiere, [] { return SupprimerOffreDeStage(false, 1); }));
  EXPECT_TRUE(ExisteTexteLong(texte));
  EXPECT_TRUE(SupprimerOffresDeStage({premiere}));
  EXPECT_FALSE(ExisteOffreDeStage(premiere));
  EXPECT_FALSE(ExisteTexteLong(texte));
}

TEST_F(OffresDeStage, TheVerificationDeletesAnOfferWithoutCompanyAndClearsALostSubject) {
  const uint32_t sansEntreprise = Offre(), sansSujet = Offre();
  TArticleOffreDeStage a = Lire(sansEntreprise);
  a.NumeroEntreprise = 700;
  // The record is written straight into the table, past the checks of the orders, which refuse a
  // company that does not exist.
  ASSERT_TRUE(ModifierArticleXi(TableOffreDeStage().Xi(), sansEntreprise, &a));
  a = Lire(sansSujet);
  a.NumeroSujetDeStage = 701;
  ASSERT_TRUE(ModifierArticleXi(TableOffreDeStage().Xi(), sansSujet, &a));
  IPtr<IResultat> erreurs = Verifier(TableOffreDeStage(), false);
  ASSERT_TRUE(erreurs);
  const std::string messages = Messages(erreurs.get());
  // The company's name is empty in the message because 700 leads to no company; the offer is still
  // identified by its number.
  EXPECT_NE(messages.find("V\xE9rification OffreDeStage : Perte r\xE9" "f\xE9rence entreprise Ident = 1;Entreprise = ;"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("Perte r\xE9" "f\xE9rence sujetdestage Ident = 2;"), std::string::npos) << messages;
  // Passing true repairs what the first pass reported. An offer cannot do without its company and
  // is deleted, whereas the subject is optional and is merely set back to 0.
  Verifier(TableOffreDeStage(), true);
  EXPECT_FALSE(ExisteOffreDeStage(sansEntreprise));
  ASSERT_TRUE(ExisteOffreDeStage(sansSujet));
  EXPECT_EQ(Lire(sansSujet).NumeroSujetDeStage, 0u);
}

}  // namespace
}  // namespace korvale
