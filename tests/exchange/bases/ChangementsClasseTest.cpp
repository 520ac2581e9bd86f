#include "exchange/bases/ChangementsClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveScolarite.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "tests/domain/grades/NotesDeTest.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Students in classes and groups made through the domain routines; the change rows recorded as
// the importers do.
class ChangementsClasse : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    CreerTablesChangementsClasse();
    CreerTablesImportation();
  }
  void TearDown() override {
    DetruireTablesChangementsClasse();
    DetruireTablesImportation();
    ServicesChangementsClasse() = {};
    ElevesPresentsAvantImport().clear();
    DefinirAfficheurMessages(nullptr);
    ScolariteDeTest::TearDown();
  }
  // A student of the class and groups over the whole year; its record number, left current.
  uint32_t EleveDans(const std::string& nom, uint32_t classe, std::vector<uint32_t> groupes) {
    const uint32_t eleve = CreerE(nom);
    EXPECT_TRUE(AffecterEleveAClasse(eleve, classe, JourScolaire(9, 2), DonnerFinAnneeScolaireClasses()));
    for (uint32_t g : groupes) AffecterEleveAGroupe(eleve, g, JourScolaire(9, 2), DonnerFinAnneeScolaireClasses());
    EXPECT_TRUE(LireArticleXi(table->Xi(), eleve));
    return eleve;
  }
  // A student's header row and class row, from `ancien` to `nouveau`; whether both were added.
  bool AjouterChangement(uint32_t eleve, uint32_t ancien, uint32_t nouveau, double entree, uint8_t coteImport = 0) {
    TChangementClasseEleve entete{}, classe{};
    entete.Eleve = classe.Eleve = table->DonnerIdent(eleve);
    entete.Entete = 1;
    classe.EstClasse = 1;
    classe.Ancien = ancien;
    classe.Nouveau = nouveau;
    classe.DateEntree = entree;
    classe.CoteImport = coteImport;
    const bool ok = AjouterChangementClasse(entete);
    return AjouterChangementClasse(classe) && ok;
  }
  // Runs the window: the test's steps on it, its answer.
  int32_t Afficher(std::function<int32_t(TFicheMAJClassePostImport&)> etapes, uint8_t type = 0) {
    appels = 0;
    ServicesChangementsClasse().Executer.Installer("essai", [&, etapes](TFicheMAJClassePostImport& f) {
      ++appels;
      return etapes(f);
    });
    return AfficherChangementsClasse(false, SCC_Autre, false, type);
  }
  int appels = 0;
};

TEST_F(ChangementsClasse, WhatChangesNothingGivesNoRowAndNoWindow) {
  const uint32_t a = CreerC("6A"), latin = CreerG("LATIN");
  const uint32_t eleve = EleveDans("LEROY", a, {latin});
  // The import-side class row resolves to the class the student has; the import-side group the
  // student joins is the one it was leaving.
  TDivisionARapprocher d{};
  d.Ident = 40;
  d.Lien = TableClasse().DonnerIdent(a);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d), 0u);
  TGroupeARapprocher g{};
  g.Ident = 50;
  g.Lien = TableGroupe().DonnerIdent(latin);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g), 0u);
  ASSERT_TRUE(AjouterChangement(eleve, a, 40, 0, 1));
  EnregistrerChangementsGroupesEleve({}, {50}, {latin});
  EnregistrerChangementsGroupesEleve({}, {}, {});  // nothing recorded
  ASSERT_EQ(DonnerNombreArticlesXi(TableChangementsClasseEleves()), 4u);

  EXPECT_EQ(Afficher([](TFicheMAJClassePostImport&) { return 1; }), 2);
  EXPECT_EQ(appels, 0);
  EXPECT_EQ(DonnerNombreArticlesXi(TableChangementsClasseEleves()), 0u);
}

TEST_F(ChangementsClasse, AGroupJoinedOnTheImportSideThatWasBeingLeftCancelsTheLeaving) {
  const uint32_t a = CreerC("6A"), latin = CreerG("LATIN"), grec = CreerG("GREC");
  const uint32_t eleve = EleveDans("LEROY", a, {latin});
  TGroupeARapprocher g{};
  g.Ident = 50;
  g.Lien = TableGroupe().DonnerIdent(latin);
  ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_GROUPES_A_RAPPROCHER), &g), 0u);
  // Leaves LATIN and joins GREC; joins LATIN again on the import side.
  EnregistrerChangementsGroupesEleve({grec}, {50}, {latin});
  EXPECT_EQ(Afficher([&](TFicheMAJClassePostImport& f) {
              EXPECT_TRUE(f.TousGroupes());
              EXPECT_EQ(f.NombreLignes(), 2);
              EXPECT_EQ(f.Ligne(2).Cellules[1], "-");
              f.BasculerSelection(1);
              essai::TAfficheurMessagesDeTest oui;
              oui.Reponse = [](const std::string&) { return reponseOui; };
              DefinirAfficheurMessages(&oui);
              const int32_t r = f.Valider();
              DefinirAfficheurMessages(nullptr);
              return r;
            }),
            1);
  EXPECT_TRUE(EstEleveDansGroupe(eleve, latin, JourScolaire(8, 31), JourScolaire(8, 31)));
  EXPECT_TRUE(EstEleveDansGroupe(eleve, grec, JourScolaire(9, 2), JourScolaire(9, 2)));
}

TEST_F(ChangementsClasse, TheSelectedChangesAreAppliedWithTheirDates) {
  const uint32_t a = CreerC("6A"), latin = CreerG("LATIN"), grec = CreerG("GREC");
  const uint32_t leo = EleveDans("LEO", a, {latin});
  EnregistrerChangementsGroupesEleve({grec}, {}, {latin});
  // Ana entered on 15 October: she joins no group before.
  const uint32_t ana = EleveDans("ANA", a, {});
  TArticleEleve article = EleveCourant();
  article.DateEntree = JourScolaire(10, 15);
  ASSERT_TRUE(ModifierArticleEleve(article, false));
  EnregistrerChangementsGroupesEleve({grec}, {}, {});
  // Tom: the source gives him no class any more.
  const uint32_t tom = EleveDans("TOM", a, {});
  AjouterChangement(tom, a, AUCUNE_CLASSE, JourScolaire(1, 5));

  essai::TAfficheurMessagesDeTest afficheur;
  afficheur.Reponse = [](const std::string&) { return reponseNonAffiche; };
  DefinirAfficheurMessages(&afficheur);
  const int32_t resultat = Afficher([&](TFicheMAJClassePostImport& f) {
    EXPECT_FALSE(f.ToutesClasses());
    EXPECT_FALSE(f.TousGroupes());
    EXPECT_EQ(f.NombreLignes(), 6);
    f.ToutSelectionner();
    // Refused: the window stays with its selections.
    EXPECT_EQ(f.Valider(), 0);
    EXPECT_TRUE(f.Ligne(1).Selectionne);
    afficheur.Reponse = [](const std::string&) { return reponseOui; };
    return f.Valider();
  });
  EXPECT_EQ(resultat, 1);
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(afficheur.messages[0].substr(0, 2), "3 ");

  // No grade in LATIN: Leo leaves it for the whole year; he and Ana join GREC.
  EXPECT_FALSE(EstEleveDansGroupe(leo, latin, JourScolaire(9, 2), JourScolaire(8, 31)));
  EXPECT_TRUE(EstEleveDansGroupe(leo, grec, JourScolaire(9, 2), JourScolaire(9, 2)));
  EXPECT_FALSE(EstEleveDansGroupe(ana, grec, JourScolaire(10, 14), JourScolaire(10, 14)));
  EXPECT_TRUE(EstEleveDansGroupe(ana, grec, JourScolaire(10, 15), JourScolaire(10, 15)));
  // Tom is in no class from 5 January to the end of the year.
  EXPECT_EQ(DonnerClasseDeEleveALaDate(tom, JourScolaire(1, 4)), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(tom, JourScolaire(1, 5)), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(tom, JourScolaire(8, 31)), 0u);
}

// The same with the units a grade stands on: a student's grades are given as the program gives
// them.
class ChangementsClasseNotes : public ChangementsClasse, public essai::NotesDeTest {
 protected:
  void AvantBase() override {
    ChangementsClasse::AvantBase();
    EnregistrerUnitesNotes();
  }
  void TearDown() override {
    ChangementsClasse::TearDown();
    OublierUnitesNotes();
  }
};

// A class change the domain refuses (grades after the change date) leaves that student as he
// was, his group rows with it, and names him to the user; the other students change.
TEST_F(ChangementsClasseNotes, AStudentWhoseClassChangeIsRefusedKeepsHisClassAndGroupsAndIsNamed) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), latin = CreerG("LATIN"), grec = CreerG("GREC");
  const auto changer = [&](uint32_t eleve) {
    AjouterChangement(eleve, a, b, JourScolaire(1, 5));
    ASSERT_TRUE(LireArticleXi(table->Xi(), eleve));
    EnregistrerChangementsGroupesEleve({grec}, {}, {latin});
  };
  const uint32_t leo = EleveDans("LEO", a, {latin});
  changer(leo);
  const uint32_t tom = EleveDans("TOM", a, {latin});
  changer(tom);
  // Tom has a grade in March in his class's maths; Leo one in December, before the change.
  const uint32_t maths = essai::NouveauServicePrincipal(CreerM("MATHS"), CreerP("MARTIN"), a, 0);
  ASSERT_NE(maths, 0u);
  ASSERT_TRUE(Noter(maths, tom, JourScolaire(3, 10)));
  ASSERT_TRUE(Noter(maths, leo, JourScolaire(12, 10)));

  essai::TAfficheurMessagesDeTest afficheur;
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  DefinirAfficheurMessages(&afficheur);
  EXPECT_EQ(Afficher([](TFicheMAJClassePostImport& f) {
              f.ToutSelectionner();
              return f.Valider();
            }),
            1);
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(afficheur.messages[0].substr(0, 2), "2 ");
  EXPECT_NE(afficheur.messages[1].find("TOM"), std::string::npos);
  EXPECT_EQ(afficheur.messages[1].find("LEO"), std::string::npos);

  EXPECT_EQ(DonnerClasseDeEleveALaDate(leo, JourScolaire(1, 5)), b);
  EXPECT_FALSE(EstEleveDansGroupe(leo, latin, JourScolaire(1, 5), JourScolaire(1, 5)));
  EXPECT_TRUE(EstEleveDansGroupe(leo, grec, JourScolaire(1, 5), JourScolaire(1, 5)));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(tom, JourScolaire(1, 5)), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(tom, JourScolaire(8, 31)), a);
  EXPECT_TRUE(EstEleveDansGroupe(tom, latin, JourScolaire(9, 2), JourScolaire(8, 31)));
  EXPECT_FALSE(EstEleveDansGroupe(tom, grec, JourScolaire(9, 2), JourScolaire(8, 31)));
}

TEST_F(ChangementsClasse, GEPGroupChangesTouchOnlyTheGroupsGEPKnows) {
  const uint32_t a = CreerC("6A"), latin = CreerG("LATIN"), grec = CreerG("GREC"), allemand = CreerG("ALL");
  const uint32_t stable = EleveDans("STABLE", a, {latin, allemand});
  const uint32_t change = EleveDans("CHANGE", a, {latin, allemand});
  const uint32_t s = table->DonnerIdent(stable), c = table->DonnerIdent(change);
  ReleverChangementsGroupesGEP({{s, "latin"}, {c, "GREC"}}, {"LATIN", "GREC"});
  // The first student's groups that GEP knows are its GEP groups: no row; the last one of the
  // walk leaves LATIN and joins GREC in one row, ALL untouched.
  ASSERT_EQ(DonnerNombreArticlesXi(TableChangementsClasseEleves()), 2u);
  TChangementClasseEleve ligne{};
  ASSERT_NE(CopierArticleALaPositionXi(TableChangementsClasseEleves(), 1, 2, &ligne), 0u);
  EXPECT_EQ(ligne.Eleve, c);
  EXPECT_EQ(ligne.Ancien, latin);
  EXPECT_EQ(ligne.Nouveau, grec);
  EXPECT_EQ(+ligne.DateSortie, 1);  // no grade in LATIN
}

TEST_F(ChangementsClasse, TheScheduledTimetableImportShowsNoWindowAndRecordsItsRefusal) {
  const uint32_t a = CreerC("6A"), latin = CreerG("LATIN");
  EleveDans("LEO", a, {});
  EnregistrerChangementsGroupesEleve({latin}, {}, {});
  uint16_t motifs = 0;
  ServicesChangementsClasse().AjouterMotifsRefusImport.Installer("essai", [&](uint16_t bits) { motifs |= bits; });
  EXPECT_EQ(Afficher([](TFicheMAJClassePostImport& f) { return f.Valider(); }, 11), 2);
  EXPECT_EQ(appels, 0);
  EXPECT_EQ(motifs, 0x400);
}

// A former student with data of the year (here a grade) is never marked nor deleted.
TEST_F(ChangementsClasseNotes, FormerStudentsWithDataAreNeverMarkedNorDeleted) {
  InstallerDonneesEleveEntreDates();
  const uint32_t a = CreerC("6A");
  const uint32_t note = EleveDans("NOTE", a, {}), libre = EleveDans("LIBRE", a, {}), autre = EleveDans("AUTRE", a, {});
  for (uint32_t e : {note, libre, autre}) ElevesPresentsAvantImport().push_back(table->DonnerIdent(e));
  const uint32_t maths = essai::NouveauServicePrincipal(CreerM("MATHS"), CreerP("MARTIN"), a, 0);
  ASSERT_NE(maths, 0u);
  ASSERT_TRUE(Noter(maths, note, JourScolaire(10, 7)));
  essai::TAfficheurMessagesDeTest afficheur;
  DefinirAfficheurMessages(&afficheur);

  TFicheMAJElevesPostImportGEP fiche({"NOUVEAU Jean"});
  ASSERT_EQ(fiche.Anciens().size(), 3u);
  EXPECT_TRUE(fiche.MessageElevesEnRouge());
  EXPECT_TRUE(fiche.Anciens()[0].AvecDonnees);
  fiche.BasculerMarque(0);
  EXPECT_FALSE(fiche.Anciens()[0].Marque);
  fiche.BasculerToutesMarques();
  EXPECT_EQ((std::vector<bool>{fiche.Anciens()[0].Marque, fiche.Anciens()[1].Marque, fiche.Anciens()[2].Marque}),
            (std::vector<bool>{false, true, true}));
  fiche.BasculerMarque(2);  // AUTRE stays
  EXPECT_EQ(fiche.Valider(), 1);
  EXPECT_TRUE(table->Existe(note));
  EXPECT_FALSE(table->Existe(libre));
  EXPECT_TRUE(table->Existe(autre));
  EXPECT_EQ(ElevesPresentsAvantImport().size(), 2u);
  EXPECT_TRUE(afficheur.messages.empty());
  EXPECT_FALSE(DemanderImportNouveauxEleves());
}

}  // namespace
}  // namespace korvale
