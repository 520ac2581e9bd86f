// The text import of the internship data on a real domain base: the company resolver, the
// company and internship-master importers.
#include <gtest/gtest.h>

#include "domain/orientation/internships/KorDomaineProfessionnel.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "foundation/system/DateHeure.h"
#include "domain/reference/KorPays.h"
#include "tests/exchange/bases/ImportASCIIDeTest.h"

namespace korvale {
namespace {

using Colonnes = std::vector<std::pair<std::string, std::string>>;

struct TEntrepriseLue {
  std::string Nom, Adresse1, CodePostal, Ville;
  uint32_t Pays;
  bool operator==(const TEntrepriseLue&) const = default;
};

std::vector<TEntrepriseLue> Entreprises() {
  std::vector<TEntrepriseLue> liste;
  ParcourirEntreprises([&] {
    const TArticleEntreprise& e = EntrepriseCourante();
    liste.push_back({e.RaisonSociale.Lire(), e.Adresse1.Lire(), e.CodePostal.Lire(), e.Ville.Lire(), e.NumeroPays});
    return false;
  });
  return liste;
}

TEST_F(ImportationASCII, CompanyResolver) {
  auto import = CreerImportASCII("TImportASCIIMaitreDeStage");
  TArticleEntreprise image{};
  image.RaisonSociale.Ecrire("Garage Martin");
  // The name alone: created once, then found by the name, nothing else touched.
  bool cree = false;
  const uint32_t garage = import->TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 0, &cree);
  ASSERT_NE(garage, 0u);
  EXPECT_TRUE(cree);
  ASSERT_TRUE(TableEntreprise().SurReference(garage, [] { return ModifierPaysEntreprise(0) || true; }));
  EXPECT_EQ(import->TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 0, &cree), garage);
  EXPECT_FALSE(cree);
  // With an address: a company of that name and another postcode is another company.
  image.CodePostal.Ecrire("69001");
  image.Ville.Ecrire("Lyon");
  const uint32_t lyon = import->TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 0, &cree);
  EXPECT_TRUE(cree);
  EXPECT_NE(lyon, garage);
  // Found again whatever the case and accents of the texts.
  image.RaisonSociale.Ecrire("GARAGE MARTIN");
  image.Ville.Ecrire(" LYON ");
  EXPECT_EQ(import->TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 0, &cree), lyon);
  EXPECT_FALSE(cree);
  EXPECT_EQ(import->Compteurs["KorImportASCIIEntreprise"], 2u);
  // An empty name keeps the default; a preview finds and creates nothing.
  image.RaisonSociale.Ecrire("");
  EXPECT_EQ(import->TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 9, &cree), 9u);
  import->EnSimulation = true;
  image.RaisonSociale.Ecrire("Boulangerie");
  EXPECT_EQ(import->TrouverOuCreer(rEntreprise, EntreesEntreprise(image), 0), 0u);
  EXPECT_EQ(Entreprises().size(), 2u);
}

TEST_F(ImportationASCII, Companies) {
  // One name with two postcodes: two companies; the same line again: one modification.
  EXPECT_EQ(Importer("TImportASCIIEntreprise",
                     "Garage Martin;1 rue Neuve;;;;69001;Lyon;France;M\xE9""canique;M.;MARTIN;Paul;G\xE9rant\n"
                     "Garage Martin;;;;;75001;Paris\n"
                     "Garage Martin;1 rue Neuve;;;;69001;Lyon"),
            "Quorvantis a import\xE9 2 KorImportASCIIEntreprise et modifi\xE9 1 KorImportASCIIEntreprise avec "
            "succ\xE8s.\r\nPour cela il a cr\xE9\xE9 :\r\n1 KorImportASCIIActivite,\r\n1 KorImportASCIIFonction.");
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  const auto entreprises = Entreprises();
  ASSERT_EQ(entreprises.size(), 2u);
  EXPECT_EQ(entreprises[0].Ville, "Lyon");
  EXPECT_EQ(entreprises[1].CodePostal, "75001");
  EXPECT_NE(entreprises[0].Pays, 0u);
  EXPECT_EQ(entreprises[1].Pays, 0u);
  ASSERT_TRUE(PositionnerEntrepriseSurRaisonSociale("Garage Martin"));
  ParcourirEntreprises([] {
    const TArticleEntreprise& e = EntrepriseCourante();
    if (e.Ville.Lire() != "Lyon") return false;
    EXPECT_EQ(e.NomResponsable.Lire(), "MARTIN");
    EXPECT_NE(+e.NumeroDomaineProfessionnel, 0u);
    EXPECT_NE(+e.NumeroCiviliteResponsable, 0u);
    EXPECT_NE(+e.NumeroFonctionResponsable, 0u);
    return true;
  });
  // The same line again: found, one modification.
  EXPECT_EQ(Importer("TImportASCIIEntreprise", "Garage Martin;1 rue Neuve;;;;69001;Lyon"),
            "Quorvantis a modifi\xE9 avec succ\xE8s 1 KorImportASCIIEntreprise.");
  EXPECT_EQ(Entreprises().size(), 2u);
}

TEST_F(ImportationASCII, MastersFindTheirCompanyByNameAndAddress) {
  Importer("TImportASCIIEntreprise", "Garage Martin;1 rue Neuve;;;;69001;Lyon;France");
  ASSERT_EQ(Entreprises().size(), 1u);
  const Colonnes colonnes = {{"1", "NOM"},
                             {"2", "PRENOM"},
                             {"3", "RAISONSOC"},
                             {"4", "ENTREPRISE.ADRESSE1"},
                             {"5", "ENTREPRISE.ADRESSE3"},
                             {"6", "ENTREPRISE.CP"},
                             {"7", "ENTREPRISE.VILLE"},
                             {"8", "IDENTIFIANT"},
                             {"9", "MDP"},
                             {"10", "EMAIL"}};
  // Name and address match: the master joins the company, whose address takes the line's;
  // its country stays.
  EXPECT_EQ(Importer("TImportASCIIMaitreDeStage", "DURAND;Luc;Garage Martin;1 rue Neuve;B\xE2timent A;69001;Lyon; luc ;abc;",
                     ';', 0, colonnes),
            Bilan(1, "KorImportASCIIMaitreDeStage"));
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  auto entreprises = Entreprises();
  ASSERT_EQ(entreprises.size(), 1u);
  EXPECT_NE(entreprises[0].Pays, 0u);
  ASSERT_TRUE(PositionnerEntrepriseSurRaisonSociale("Garage Martin"));
  EXPECT_EQ(EntrepriseCourante().Adresse3.Lire(), "B\xE2timent A");
  const uint32_t garage = TableEntreprise().NumeroCourant();
  ASSERT_TRUE(PositionnerMaitreDeStageSurEntrepriseNom(garage, "DURAND", "Luc"));
  // Login trimmed and upper-cased, password as typed: both coded, never in clear.
  EXPECT_EQ(DonnerLoginMaitreDeStage(), "LUC");
  EXPECT_EQ(DonnerMotDePasseMaitreDeStage(), "abc");
  EXPECT_NE(MaitreDeStageCourant().MotDePasse.Lire(), "abc");
  for (const std::string& m : messages.Messages) EXPECT_EQ(m.find("abc"), std::string::npos) << m;
  // The name alone finds the company without touching its address; the same master again
  // with an e-mail counts one modification.
  EXPECT_EQ(Importer("TImportASCIIMaitreDeStage", "DURAND;Luc;Garage Martin;;;;;;;luc@garage.fr", ';', 0, colonnes),
            "Quorvantis a modifi\xE9 avec succ\xE8s 1 KorImportASCIIMaitreDeStage.");
  EXPECT_EQ(Entreprises().size(), 1u);
  ASSERT_TRUE(PositionnerEntrepriseSurRaisonSociale("Garage Martin"));
  EXPECT_EQ(EntrepriseCourante().Adresse3.Lire(), "B\xE2timent A");
  ASSERT_TRUE(PositionnerMaitreDeStageSurEntrepriseNom(garage, "DURAND", "Luc"));
  EXPECT_EQ(MaitreDeStageCourant().Email.Lire(), "luc@garage.fr");
  EXPECT_EQ(MaitreDeStageCourant().EmailAutorise, 1);
  // Another address: another company of the same name, with its master.
  Importer("TImportASCIIMaitreDeStage", "DURAND;Luc;Garage Martin;;;75001;Paris", ';', 0, colonnes);
  EXPECT_EQ(Entreprises().size(), 2u);
  EXPECT_EQ(TableMaitreDeStage().Numeros().size(), 2u);
}

TEST_F(ImportationASCII, InternshipRejectedLinesNameTheirLine) {
  // A master without company name, a trainee's detailed subject of 300 000 characters: the
  // first is refused with its line, the second is no field error.
  Importer("TImportASCIIMaitreDeStage", "M.;DURAND;Luc;;;;;Garage\nM.;PETIT;Eve;;;;;");
  ASSERT_EQ(Rejets.size(), 1u);
  EXPECT_EQ(Rejets[0].rfind("Ligne 2 : ", 0), 0u) << Rejets[0];
  Importer("TImportASCIIStagiaires", ";;INCONNU;Zoe;01/01/2006;Garage;;;;;;;;;;;;" + std::string(300000, 'x') + ";;");
  EXPECT_TRUE(Rejets.empty());
}

TEST_F(ImportationASCII, InternshipPreviewWritesNothing) {
  for (const char* classe : {"TImportASCIIEntreprise", "TImportASCIIMaitreDeStage"})
    Previsualiser(classe, "DURAND;Luc;Garage Martin;1 rue;;;69001;Lyon");
  EXPECT_TRUE(Entreprises().empty());
  EXPECT_TRUE(TableMaitreDeStage().Numeros().empty());
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

struct TStageLu {
  uint32_t Eleve, Session, Entreprise;
  bool operator==(const TStageLu&) const = default;
};

std::vector<TStageLu> Stages() {
  std::vector<TStageLu> liste;
  TableStage().Parcourir([&] {
    liste.push_back({StageCourant().NumeroEleve, StageCourant().NumeroSessionDeStage, StageCourant().NumeroEntreprise});
    return false;
  });
  return liste;
}

TEST_F(ImportationASCII, TraineesShareTheRunsDefaultSessionAndKeepTheirInternships) {
  ASSERT_TRUE(CreerClasse("BTS1"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", classe, EncoderDate(2006, 5, 3)));
  const uint32_t lea = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerEleve("GRAND", "Tom", classe, EncoderDate(2006, 1, 9)));
  // Two students without session, one unknown student (ignored without message).
  const std::string lignes =
      ";;PETIT;Lea;03/05/2006;Garage Martin;;;;;69001;Lyon;France;M.;DURAND;Luc;M\xE9""canique;Entretien;;\n"
      ";;GRAND;Tom;09/01/2006;Boulangerie;;;;;;;Fr;;;;;;;\n"
      ";;INCONNU;Zoe;01/01/2006;Garage Martin;;;;;;;;;;;;;;";
  EXPECT_EQ(Importer("TImportASCIIStagiaires", lignes), Bilan(2, "KorImportExportStagiaires"));
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  const auto stages = Stages();
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0].Session, stages[1].Session);
  std::string session;
  ASSERT_TRUE(TableSessionDeStage().SurReference(stages[0].Session, [&] {
    return session = SessionDeStageCourante().Libelle.Lire(), true;
  }));
  EXPECT_EQ(session.rfind("KorImportExportSessionStageDefaut (", 0), 0u) << session;
  EXPECT_TRUE(RechercherRelationSessionDeStageClasseParSessionEtClasse(stages[0].Session, classe));
  // The new companies: the country only of exactly that label; not counted.
  ASSERT_TRUE(PositionnerEntrepriseSurRaisonSociale("Garage Martin"));
  EXPECT_NE(+EntrepriseCourante().NumeroPays, 0u);
  EXPECT_EQ(EntrepriseCourante().Ville.Lire(), "Lyon");
  const uint32_t garage = TableEntreprise().NumeroCourant();
  ASSERT_TRUE(PositionnerEntrepriseSurRaisonSociale("Boulangerie"));
  EXPECT_EQ(+EntrepriseCourante().NumeroPays, 0u);
  // The master, created in the company and related to the internship; the subject and detail.
  ASSERT_TRUE(PositionnerMaitreDeStageSurEntrepriseNom(garage, "DURAND", "Luc"));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
  const uint32_t stageLea = stages[0].Eleve == lea ? TableStage().Numeros()[0] : TableStage().Numeros()[1];
  EXPECT_NE(DonnerRelationStageMaitreDeStage(stageLea, maitre), 0u);
  TArticleStage stage{};
  ASSERT_TRUE(TableStage().SurReference(stageLea, [&] { return stage = StageCourant(), true; }));
  EXPECT_NE(stage.NumeroSujetDeStage, 0u);
  EXPECT_NE(stage.NumeroSujetDetaille, 0u);
  EXPECT_EQ(stage.DateDebut, ParametresBase().DebutAnneeScolaire);
  // The same student in the same session again: the internship is left as it is.
  Importer("TImportASCIIStagiaires", session + ";;PETIT;Lea;03/05/2006;Autre;;;;;;;;;;;;;;");
  EXPECT_EQ(Stages(), stages);
  // A preview writes nothing.
  Previsualiser("TImportASCIIStagiaires", "S2;Type;GRAND;Tom;09/01/2006;Nouvelle;;;;;;;;;;;;;;");
  EXPECT_EQ(Stages(), stages);
  EXPECT_FALSE(PositionnerEntrepriseSurRaisonSociale("Nouvelle"));
}

}  // namespace
}  // namespace korvale
