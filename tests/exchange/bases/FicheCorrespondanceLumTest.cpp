#include "exchange/bases/FicheCorrespondanceLum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "foundation/text/Traduction.h"
#include "network/orders/NetTraitement.h"
#include "tests/exchange/CorrespondancesDeTest.h"

namespace korvale {
namespace {

// Teachers, classes, groups, subjects and the correspondences of a base; the work tables made
// and filled by the test.
class FicheCorrespondance : public essai::CorrespondancesDeTest {
 protected:
  // The base's own tables come first, then the work tables that the helpers below add to.
  void InitialiserTables() override {
    CorrespondancesDeTest::InitialiserTables();
    CreerTablesImportation();
  }
  // The record starts zeroed, so Lien is 0, which the tests read as "no correspondent yet".
  static void Professeur(uint32_t source, const std::string& nom, const std::string& prenom, uint32_t occurrences = 1) {
    TIndividuARapprocher p{};
    p.Ident = source;
    p.Nom.Ecrire(nom);
    p.Prenom.Ecrire(prenom);
    p.Occurrences = occurrences;
    // A fatal assertion needs a void function and leaves only this helper, so the test goes on
    // after a failed insertion.
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER), &p), 0u);
  }
  static void Division(uint32_t source, const std::string& nom) {
    TDivisionARapprocher d{};
    d.Ident = source;
    d.Nom.Ecrire(nom);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  }
  static void Matiere(uint32_t source, const std::string& libelle, const std::string& code) {
    TMatiereARapprocher m{};
    m.Ident = source;
    m.Libelle.Ecrire(libelle);
    m.Code.Ecrire(code);
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_MATIERES_A_RAPPROCHER), &m), 0u);
  }
  // A has to be the record type of that table, because the record is reached through a cast and
  // not a checked conversion. An ident that is not found gives a zeroed record.
  template <class A>
  static A Importe(int32_t table, uint32_t source) {
    A a{};
    PXi h = TableImportation(table);
    // A successful search leaves the table on the record found, and its content is read through
    // the handle itself.
    if (RechercherImporte(h, source)) a = *reinterpret_cast<const A*>(h);
    return a;
  }
  static uint32_t IdentDe(TTableDomaine& t, uint32_t numero) { return t.DonnerIdent(numero); }
};

TEST_F(FicheCorrespondance, TwoSourceTeachersOfOneNameAreOneLineAndTheChoiceGoesToTheFirst) {
  EtatImportEntites().OptionsImportLum = OIL_NouveauxProfesseurs;
  ASSERT_TRUE(CreerProfesseur("BERNARD", "Luc"));
  // Read straight after the creation, while the new teacher is still the current record.
  const uint32_t bernard = TableProfesseur().IdentCourant();
  // The source counts the occurrences of a name.
  Professeur(20, "LEROY", "Anne", 2);
  // Inserted after 20 although its ident is lower, so the test shows that the first of the pair is
  // not simply the lowest ident.
  Professeur(10, "LEROY", "Anne", 2);
  Professeur(30, "ABEL", "Jean");
  TFicheCorrespondanceLum fiche(GFC_Professeurs, SC_EmploiDuTemps);
  ASSERT_EQ(fiche.NombreLignes(), 3);
  EXPECT_EQ(fiche.Colonnes().size(), 3u);
  EXPECT_EQ(fiche.Cellule(0, 1), "ABEL");
  EXPECT_EQ(fiche.Cellule(0, 2), "LEROY");
  // The cell joins surname, two spaces and first name. A line to be created has no first name,
  // which leaves the two spaces at the end.
  EXPECT_EQ(fiche.Cellule(2, 2), Traduire("EcnCorrespondanceLumAjouterProf") + "  ");

  ASSERT_TRUE(fiche.SelectionnerLigne(2));
  fiche.ChoisirCorrespondant(bernard);
  EXPECT_EQ(fiche.Cellule(2, 2), "BERNARD  Luc");
  // The work record of the first of them (in the link key's order) takes the link and the names.
  const auto premier = Importe<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 20);
  EXPECT_EQ(premier.Lien, bernard);
  EXPECT_EQ(premier.Nom.Lire(), "BERNARD");
  EXPECT_EQ(Importe<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 10).Lien, 0u);

  // Counted after BERNARD exists and before validation, so the difference measured below comes
  // from Valider alone.
  const uint32_t professeurs = DonnerNombreArticlesXi(TableProfesseur().Xi());
  EXPECT_EQ(fiche.Valider(), RESULTAT_VALIDE);
  EXPECT_EQ(DonnerIdentCorrespondant("LEROY", "Anne", GC_Professeur), bernard);
  EXPECT_TRUE(EtatImportEntites().ProfesseursTraites);
  // ABEL is created (new teachers); a name the source holds twice is never created.
  EXPECT_TRUE(RechercherProfesseurParNom("ABEL", "Jean"));
  EXPECT_EQ(DonnerNombreArticlesXi(TableProfesseur().Xi()), professeurs + 1);
}

TEST_F(FicheCorrespondance, ARememberedClassIsProposedAndValidatingUnchangedStoresNothing) {
  ASSERT_TRUE(CreerClasse("3A"));
  const uint32_t classe = TableClasse().IdentCourant();
  // This remembered pair is what lets the window propose 3A for the source class 3EME1.
  ASSERT_TRUE(CreerCorrespondance(classe, "3EME1", "", GC_Classe));
  Division(1, "3EME1");
  Division(2, "4EME2");
  TFicheCorrespondanceLum fiche(GFC_Classes, SC_Sconet);
  EXPECT_TRUE(fiche.AnnulationVisible());
  EXPECT_EQ(fiche.Titre(), Traduire("EcnCorrespondanceSconetClasseSansCorres"));
  EXPECT_EQ(fiche.Libelles()[3], Traduire("EcnCorrespondanceSconetClasse4"));
  ASSERT_EQ(fiche.NombreLignes(), 3);
  EXPECT_EQ(fiche.Cellule(1, 1), "3A");
  EXPECT_EQ(fiche.Cellule(1, 2), Traduire("EcnCorrespondanceLumAjouterClasse"));
  // The proposal is already in the work table once the window is built, before any choice or
  // validation.
  EXPECT_EQ(Importe<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, 1).Lien, classe);

  const int32_t compteur = DonnerInfosBase(0).Compteurs[75];
  // The local hides the member of the same name, hence the explicit this-> here and in the last
  // check.
  const int modifications = this->modifications;
  const uint32_t classes = TableClasse().Nombre();
  fiche.Valider();
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[75], compteur);
  EXPECT_EQ(DonnerNombreCorrespondances(), 1u);
  // Only the class without correspondent is created.
  EXPECT_EQ(TableClasse().Nombre(), classes + 1);
  // The count still grows although no correspondence is stored, since a class was created.
  EXPECT_GT(this->modifications, modifications);
}

TEST_F(FicheCorrespondance, AnUnusedTeacherWithOnlyTheUpdateOptionIsIgnoredAndNoneIsCreated) {
  EtatImportEntites().OptionsImportLum = OIL_MajProfesseurs;
  Professeur(5, "NOUVEAU", "Paul");
  TFicheCorrespondanceLum fiche(GFC_Professeurs, SC_EmploiDuTemps);
  EXPECT_FALSE(fiche.AnnulationVisible());
  ASSERT_EQ(fiche.NombreLignes(), 2);
  // With the update option alone, a teacher without correspondent is marked as ignored, where the
  // new teachers option above marks it for creation.
  EXPECT_EQ(fiche.Cellule(2, 1), Traduire("EcnCorrespondanceLumIgnorerProf") + "  ");
  ASSERT_TRUE(fiche.SelectionnerLigne(1));
  fiche.SansCorrespondant();
  // Taken after the window is built, so the comparison covers Valider only.
  const uint32_t professeurs = TableProfesseur().Nombre();
  fiche.Valider();
  EXPECT_EQ(TableProfesseur().Nombre(), professeurs);
  EXPECT_EQ(DonnerNombreCorrespondances(), 0u);
}

TEST_F(FicheCorrespondance, ClosingAnswersTwoAndStoresAndCreatesNothing) {
  ASSERT_TRUE(CreerGroupe("Latin"));
  const uint32_t groupe = TableGroupe().IdentCourant();
  TGroupeARapprocher g{};
  g.Ident = 4;
  g.Nom.Ecrire("LAT");
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g), 0u);
  g.Ident = 6;
  g.Nom.Ecrire("GREC");
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g), 0u);
  const uint32_t groupes = TableGroupe().Nombre();

  // No screen: the window is not shown, the import is cancelled.
  EXPECT_EQ(AfficherCorrespondances(GFC_Groupes, SC_Sconet), RESULTAT_ANNULE);
  // The hook stands in for the screen: it receives the window, acts on it, and its return value
  // becomes the answer of AfficherCorrespondances.
  ServicesFicheCorrespondance().Executer.Installer("essai", [&](TFicheCorrespondanceLum& fiche) {
    EXPECT_EQ(fiche.GenreSelection(), 3);
    EXPECT_TRUE(fiche.SelectionnerLigne(2));
    fiche.ChoisirCorrespondant(groupe);
    return fiche.Annuler();
  });
  EXPECT_EQ(AfficherCorrespondances(GFC_Groupes, SC_Sconet), RESULTAT_ANNULE);
  EXPECT_EQ(DonnerNombreCorrespondances(), 0u);
  EXPECT_EQ(TableGroupe().Nombre(), groupes);
  // The choice stays in the work table.
  EXPECT_EQ(Importe<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, 4).Lien, groupe);
  EXPECT_EQ(ListeCorrespondancesEnAttente(), nullptr);

  ServicesFicheCorrespondance().Executer.Installer("essai", [](TFicheCorrespondanceLum& fiche) { return fiche.Valider(); });
  EXPECT_EQ(AfficherCorrespondances(GFC_Groupes, SC_Sconet), RESULTAT_VALIDE);
  // LAT still carries the link chosen in the cancelled run, so it needs no new choice and only
  // GREC is created.
  EXPECT_EQ(TableGroupe().Nombre(), groupes + 1);  // GREC
}

TEST_F(FicheCorrespondance, TheSelectionOpensOnTheNearestEntity) {
  EtatImportEntites().OptionsImportLum = OIL_EmploisDuTemps;
  ServicesImportEntites().Usage.Installer("essai", [](TUsageImport, uint32_t) { return true; });
  struct Base {
    const char* libelle;
    const char* code;
  };
  // Sorted by code these are AGL1, MATHS, PHY, the order in which the expected neighbours below
  // are to be read.
  for (Base m : {Base{"ANGLAIS", "AGL1"}, Base{"MATHEMATIQUES", "MATHS"}, Base{"PHYSIQUE", "PHY"}})
    ASSERT_TRUE(CreerMatiere(m.libelle, m.code, 0, false, 0));
  struct Cas {
    const char* code;
    const char* attendu;  // the code of the subject proposed, "" for none
  };
  const Cas cas[] = {
      {"MA", "MATHS"},     // shorter than three characters: what it has
      {"MATH2", "MATHS"},  // the same first three characters
      {"MB", "MATHS"},     // none: the one before the next (PHY)
      {"ZZ", "PHY"},       // past the end: the last
      {"AGL", "AGL1"},
  };
  uint32_t source = 1;
  // The labels resemble no subject of the base, so a match can come only from the code.
  for (const Cas& c : cas) Matiere(source++, std::string("Libelle ") + c.code, c.code);
  TFicheCorrespondanceLum fiche(GFC_Matieres, SC_EmploiDuTemps);
  ASSERT_EQ(fiche.NombreLignes(), 6);
  EXPECT_EQ(fiche.Legende(), Traduire("EcnCorrespondanceLumMiseEnCorrespondance"));
  EXPECT_EQ(fiche.Libelles()[0], Traduire("EcnCorrespondanceLumMatiere"));
  for (int32_t ligne = 1; ligne < fiche.NombreLignes(); ++ligne) {
    ASSERT_TRUE(fiche.SelectionnerLigne(ligne));
    // The grid has its own order, so the expected subject is looked up by code and not by line
    // number.
    const std::string code = fiche.Cellule(0, ligne);
    SCOPED_TRACE(code);
    std::string attendu;
    for (const Cas& c : cas)
      if (code == c.code) attendu = c.attendu;
    const uint32_t numero = fiche.PositionnerSurEntiteProche(false);
    // Record number 0 means nothing was found and must be tested before the record is copied.
    EXPECT_EQ(numero == 0 ? std::string() : CopieArticle<TArticleMatiere>(TableMatiere(), numero).Code.Lire(), attendu);
  }
}

TEST_F(FicheCorrespondance, TeachersLinkedByAUniqueSurnameAndSubjectsCreatedWithTheirLabelAsMissingCode) {
  ASSERT_TRUE(CreerProfesseur("UNIQUE", "Marc"));
  const uint32_t unique = TableProfesseur().IdentCourant();
  ASSERT_TRUE(CreerProfesseur("DOUBLE", "Ana"));
  ASSERT_TRUE(CreerProfesseur("DOUBLE", "Eve"));
  Professeur(1, "UNIQUE", "");
  Professeur(2, "DOUBLE", "");
  Professeur(3, "AUTRE", "");
  // Called without a window. The first names are empty, so the surname decides alone: one UNIQUE
  // is linked, while two DOUBLE and no AUTRE leave the link at 0.
  LierProfesseursParNomUnique();
  const auto p1 = Importe<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 1);
  EXPECT_EQ(p1.Lien, unique);
  // Linking also copies the first name from the base into the work record.
  EXPECT_EQ(p1.Prenom.Lire(), "Marc");
  EXPECT_EQ(Importe<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 2).Lien, 0u);
  EXPECT_EQ(Importe<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 3).Lien, 0u);

  Matiere(7, "EDUCATION PHYSIQUE ET SPORTIVE", "");
  CreerMatieresImportees();
  const auto m = Importe<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, 7);
  ASSERT_NE(m.Lien, 0u);
  // With no code in the source, the label cut to 16 characters serves as code: "EDUCATION" (9), a
  // space, then "PHYSIQ" (6).
  EXPECT_EQ(m.Code.Lire(), "EDUCATION PHYSIQ");
  // The search makes the subject current, which MatiereCourante relies on in the next check.
  ASSERT_TRUE(TableMatiere().RechercherParIdent(m.Lien));
  EXPECT_EQ(MatiereCourante().Code.Lire(), "EDUCATION PHYSIQ");
}

}  // namespace
}  // namespace korvale
