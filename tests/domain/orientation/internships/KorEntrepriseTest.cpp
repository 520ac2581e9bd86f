// The companies: their counter, their older layouts, their orders and what their deletion takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_Entreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "foundation/values/Octets.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// Exercises the companies through creation, models, older file layouts, deletion and verification.
// Creating a company leaves it current, and the calls that take no record number act on that
// current record, so the order of calls matters throughout. Where a test needs a given company it
// goes through SurReference, which places the table on it for the length of the call. Refusals
// come back in the result pointer, from which Code and Numero read the reason and the record
// concerned.
class Entreprises : public essai::Stages {
 protected:
  // Answers the record number, not the ident, and 0 when the creation fails. NumeroCourant has to
  // be read straight after the creation, before another call moves the table.
  static uint32_t Entreprise(const std::string& nom) {
    return CreerEntreprise(nom) ? TableEntreprise().NumeroCourant() : 0;
  }
  // Gives a copy of the record, so it must be read again after a change to see the new values.
  static TArticleEntreprise Lire(uint32_t numero) { return CopieArticle<TArticleEntreprise>(TableEntreprise(), numero); }
};

// The two names differ by case alone and both are accepted. The counter holds the last ident
// given, hence 2 after two creations.
TEST_F(Entreprises, NamesRepeatAndAFailedInsertionGivesTheCounterBack) {
  const uint32_t premiere = Entreprise("Garage Petit");
  const uint32_t seconde = Entreprise("GARAGE PETIT");
  ASSERT_NE(premiere, 0u);
  ASSERT_NE(seconde, 0u);
  EXPECT_EQ(DonnerNumeroEntreprise(premiere), 1u);
  EXPECT_EQ(DonnerNumeroEntreprise(seconde), 2u);
  EXPECT_EQ(TableEntreprise().Compteur(), 2);
  // The counter set back, the next ident is taken: the insertion fails and the counter stays.
  TableEntreprise().Compteur() = 1;
  IPtr<IResultatParCode> r;
  // The counter at 1 makes the next ident 2, which seconde already holds. After the refusal it
  // must read 1 again and the table still hold two companies.
  EXPECT_EQ(Code(CreerEntreprise("Boulangerie", 0, &r), r), 5u);
  EXPECT_EQ(TableEntreprise().Compteur(), 1);
  EXPECT_EQ(TableEntreprise().Nombre(), 2u);
  // Genre 1 checks and creates nothing.
  TableEntreprise().Compteur() = 2;
  // Emptied so that the refusal above is not carried into the check of this call.
  r = nullptr;
  EXPECT_EQ(Code(CreerEntreprise("Boulangerie", 1, &r), r), 0u);
  EXPECT_EQ(TableEntreprise().Compteur(), 2);
  EXPECT_EQ(TableEntreprise().Nombre(), 2u);
  EXPECT_TRUE(PositionnerEntrepriseSurRaisonSociale("garage petit"));
}

// The model's country and domain must exist; a civility it could not convert is left empty.
TEST_F(Entreprises, AModelIsCheckedForItsCountryAndDomain) {
  ASSERT_TRUE(CreerDomaineProfessionnel("Commerce"));
  const uint32_t commerce = TableDomaineProfessionnel().NumeroCourant();
  TArticleEntreprise modele{};
  modele.RaisonSociale.Ecrire("Boulangerie Martin");
  modele.Adresse1.Ecrire("3 rue des Lilas");
  modele.NumeroDomaineProfessionnel = commerce;
  IPtr<IResultatParCode> r;
  // One bad reference at a time: country 500 answers 69, then domain 600 answers 135 and gives 600
  // back as the number at fault. A reference of 0 means none and passes the check.
  modele.NumeroPays = 500;
  EXPECT_EQ(Code(CreerEntrepriseSurModele(modele, 0, &r), r), 69u);
  modele.NumeroPays = 0;
  modele.NumeroDomaineProfessionnel = 600;
  EXPECT_EQ(Code(CreerEntrepriseSurModele(modele, 0, &r), r), 135u);
  EXPECT_EQ(Numero(r), 600u);
  modele.NumeroDomaineProfessionnel = commerce;
  ASSERT_TRUE(CreerEntrepriseSurModele(modele, 0, &r));
  // The creation leaves the new company current. The label read below and the rewrites from a
  // model name no record, so they rely on that position.
  const uint32_t entreprise = TableEntreprise().NumeroCourant();
  EXPECT_EQ(DonnerLibelleDomaineProfessionnelEntreprise(), "Commerce");
  EXPECT_EQ(Lire(entreprise).Adresse1.Lire(), "3 rue des Lilas");
  // The rewrite from a model keeps the ident; an unknown reference there answers 11.
  modele.RaisonSociale.Ecrire("Boulangerie Martin et fils");
  modele.NumeroCiviliteResponsable = 700;
  EXPECT_EQ(Code(ModifierEntrepriseSurModele(modele, 0, &r), r), 11u);
  modele.NumeroCiviliteResponsable = 0;
  ASSERT_TRUE(ModifierEntrepriseSurModele(modele));
  EXPECT_EQ(Lire(entreprise).RaisonSociale.Lire(), "Boulangerie Martin et fils");
  // The model's own ident is 0 from its initialisation; the rewrite must not copy it over the
  // record's 1.
  EXPECT_EQ(Lire(entreprise).Ident, 1u);
  // One field at a time, cut to its width.
  ASSERT_TRUE(ModifierTexteEntreprise(ChampEntreprise::Ville, std::string(40, 'v')));
  EXPECT_EQ(Lire(entreprise).Ville.Lire(), std::string(30, 'v'));
  EXPECT_EQ(Code(ModifierPaysEntreprise(900, 0, &r), r), 11u);
  EXPECT_EQ(DonnerTexteTraceEntreprise(), "Ident         = 1;RaisonSociale = Boulangerie Martin et fils;CodePostal    = ;"
                                          "Ville         = " + std::string(30, 'v') + ";");
}

// A line holds 32 characters. "Zone artisanale des Grands" takes 26 and " Champs" would bring it
// to 33, so Champs opens the next line. The 105-character address fills three lines, 96
// characters, and the fourth keeps 4: what lies beyond the first 100 is dropped, even though that
// line has room left.
TEST_F(Entreprises, AnOlderAddressIsCutIntoFourLinesAtSpaces) {
  struct {
    std::string Adresse;
    std::vector<std::string> Lignes;
  } const CAS[] = {
      {"  12 rue du Port  ", {"12 rue du Port"}},
      {std::string(32, 'a'), {std::string(32, 'a')}},
      {"Zone artisanale des Grands Champs batiment C", {"Zone artisanale des Grands", "Champs batiment C"}},
      {std::string(40, 'x') + " fin", {std::string(32, 'x'), std::string(8, 'x') + " fin"}},  // a long word is cut
      {std::string(100, 'y') + "perdu", {std::string(32, 'y'), std::string(32, 'y'), std::string(32, 'y'), "yyyy"}},
      {"", {}},
  };
  for (const auto& c : CAS) EXPECT_EQ(RepartirAdresseEntreprise(c.Adresse), c.Lignes) << c.Adresse;

  // A version-8 record: its two parts joined, no country.
  const TDispositionFichier& v8 = TableEntreprise().DispositionDeVersion({"", 8, 0, 0, 0});
  ASSERT_EQ(v8.Taille, 200);
  // A version takes the layout of the range it falls in: 8.5 still reads as 8.0.0, and from 10 the
  // current class serves.
  EXPECT_EQ(TableEntreprise().DonnerClassePourVersion({"", 8, 5, 0, 0}), "TNetEntreprise8_0_0");
  EXPECT_EQ(TableEntreprise().DonnerClassePourVersion({"", 9, 0, 0, 0}), "TNetEntreprise9_0_0");
  EXPECT_EQ(TableEntreprise().DonnerClassePourVersion({"", 10, 0, 0, 0}), "TNetEntreprise");
  EXPECT_EQ(TableEntreprise().DispositionDeVersion({"", 9, 0, 0, 0}).Taille, 236);
  std::vector<uint8_t> fichier(200);
  octets_le::EcrireU32(fichier.data(), 12);
  EcrireTexteCourt(fichier.data() + 4, 50, "Garage Petit");
  // A text of width n takes n + 1 bytes in the file: the name at 4 with width 50 puts the next
  // field at 55, then 106 and 157, and the postal code of width 10 leads to 168.
  EcrireTexteCourt(fichier.data() + 55, 50, " 4 rue ");
  EcrireTexteCourt(fichier.data() + 106, 50, "Neuve ");
  EcrireTexteCourt(fichier.data() + 157, 10, "44000");
  EcrireTexteCourt(fichier.data() + 168, 30, "Nantes");
  TArticleEntreprise a{};
  ASSERT_TRUE(TableEntreprise().VersMemoire(v8, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 12u);
  EXPECT_EQ(a.RaisonSociale.Lire(), "Garage Petit");
  // The outer spaces of the joined parts go, while the one between "rue" and "Neuve" stays.
  EXPECT_EQ(a.Adresse1.Lire(), "4 rue Neuve");
  EXPECT_EQ(a.Adresse2.Lire() + a.Adresse3.Lire() + a.Adresse4.Lire(), "");
  EXPECT_EQ(a.CodePostal.Lire(), "44000");
  EXPECT_EQ(a.Ville.Lire(), "Nantes");
  EXPECT_EQ(+a.NumeroPays, 0u);  // by value: the record is packed
}

// With the masters' unit, whose step deletes a company's masters; the test's step, beside it,
// refuses for one company.
class EntreprisesEtMaitres : public Entreprises {
 protected:
  // The parent's preparation runs first, then the masters' unit adds its own step to the deletion
  // of a company.
  void AvantBase() override {
    Entreprises::AvantBase();
    InitialiserMaitreDeStage();
  }
};

// The masters of a company go before it; one refusing keeps its company, the others go.
TEST_F(EntreprisesEtMaitres, ACompanyWhoseMastersRefuseStaysAndTheOthersGo) {
  const uint32_t a = Entreprise("A"), b = Entreprise("B"), c = Entreprise("C");
  std::vector<uint32_t> maitresSupprimes;
  CrochetsStages().SupprimerMaitresEntreprise.Enregistrer("essai", [&](uint32_t entreprise, uint8_t genre) {
    if (entreprise == b) throw TExceptionResultatParCode(IPtr<IResultat>(new TResultatParCode({170, 9, 42})));
    // The step can also be called to check only, with genre 1; recording just the other calls
    // makes the list show real deletions.
    if (genre != 1) maitresSupprimes.push_back(entreprise);
  });
  IPtr<IResultatParCode> r;
  EXPECT_EQ(Code(SupprimerEntreprises({a, b, c}, 0, &r), r), 9u);
  // The step throws with 42 as its last value, yet the answer carries the number of the company
  // that stayed.
  EXPECT_EQ(Numero(r), b);
  EXPECT_FALSE(ExisteEntreprise(a));
  EXPECT_TRUE(ExisteEntreprise(b));
  EXPECT_FALSE(ExisteEntreprise(c));
  EXPECT_EQ(maitresSupprimes, (std::vector<uint32_t>{a, c}));
  // Every company: the one left still refuses; an empty table answers nothing.
  EXPECT_EQ(Code(SupprimerToutesLesEntreprises(0, &r), r), 9u);
  // Replaces the whole hook, not just the "essai" step, so nothing refuses b any longer. The step
  // also held references to locals of this test and must not outlive them.
  CrochetsStages().SupprimerMaitresEntreprise = {};
  EXPECT_TRUE(SupprimerToutesLesEntreprises());
  EXPECT_EQ(TableEntreprise().Nombre(), 0u);
  EXPECT_TRUE(SupprimerToutesLesEntreprises());
}

TEST_F(Entreprises, ACivilityOrACountryThatGoesLeavesTheCompanies) {
  const uint32_t a = Entreprise("A"), b = Entreprise("B");
  ASSERT_TRUE(CreerCivilite("Docteur"));
  const uint32_t docteur = TableCivilite().NumeroCourant();
  ASSERT_TRUE(CreerPays("XX", "Pays essai", ""));
  const uint32_t pays = TablePays().NumeroCourant();
  for (uint32_t e : {a, b}) {
    // Both changes act on the current company, so SurReference places the table on e before
    // running them.
    ASSERT_TRUE(TableEntreprise().SurReference(e, [&] {
      return ModifierCiviliteResponsableEntreprise(docteur) && ModifierPaysEntreprise(pays);
    }));
  }
  EXPECT_EQ(DonnerEntreprisesDeCivilite(docteur), (std::vector<uint32_t>{a, b}));
  // SupprimerCivilite takes no number: it deletes the current civility. The first call, in genre
  // 1, must leave the companies' reference as it was.
  ASSERT_TRUE(PositionnerCiviliteSurNumero(DonnerNumeroCivilite(docteur)));
  EXPECT_TRUE(SupprimerCivilite(false, 1));
  EXPECT_EQ(+Lire(a).NumeroCiviliteResponsable, docteur);
  EXPECT_TRUE(SupprimerCivilite(false));
  EXPECT_EQ(Lire(a).NumeroCiviliteResponsable + Lire(b).NumeroCiviliteResponsable, 0u);
  ASSERT_TRUE(SupprimerPaysDeNumero(DonnerIdentPays(pays)));
  EXPECT_FALSE(EstPays(pays));
  EXPECT_EQ(Lire(a).NumeroPays + Lire(b).NumeroPays, 0u);
}

TEST_F(Entreprises, TheVerifierReportsALostCountryAndTheRepairClearsIt) {
  const uint32_t a = Entreprise("Garage");
  TArticleEntreprise perdue = Lire(a);
  perdue.NumeroPays = 321;
  // Written straight through the table's Xi, because ModifierPaysEntreprise would refuse an
  // unknown country with code 11.
  ASSERT_TRUE(ModifierArticleXi(TableEntreprise().Xi(), a, &perdue));
  IPtr<IResultat> erreurs = Verifier(TableEntreprise(), false);
  ASSERT_TRUE(erreurs);
  // The literal is split after \xE9 because a hexadecimal escape takes every hex digit that
  // follows, and the f of "férence" is one.
  EXPECT_NE(Messages(erreurs.get())
                .find("V\xE9rification Entreprise : Perte r\xE9" "f\xE9rence pays Ident         = 1;RaisonSociale = Garage;"),
            std::string::npos)
      << Messages(erreurs.get());
  // The same verification with true repairs: the lost country goes back to 0, meaning none.
  Verifier(TableEntreprise(), true);
  EXPECT_EQ(+Lire(a).NumeroPays, 0u);
}

}  // namespace
}  // namespace korvale
