#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// A teacher's file merged into the base: the file's records are written in the section layout
// and read back in teacher-file mode for the connected teacher, with the ident correspondences.
// The period-service relations are started: their unit refreshes a merged service's students.
class FichierService : public essai::PeriodesServiceDeTest {
 protected:
  void TearDown() override {
    DetruireCorrespondances();
    ModifierIdentProfesseurConnecte(0);
    DonnerStatistiquesFusion().fill(0);
    essai::PeriodesServiceDeTest::TearDown();
  }
  static const TDispositionFichier& Section() {
    return TableService().DispositionMonoFichierDeVersion({"", 10, 0, 0, 0});
  }
  // A record in the section layout, with the co-teacher ident at offset 68.
  static std::string EnSection(const TArticleService& a, uint32_t coEnseignant = 0) {
    std::vector<uint8_t> f(Section().Taille, 0);
    EXPECT_TRUE(TableService().VersFichier(Section(), reinterpret_cast<const uint8_t*>(&a), f.data(), 0));
    octets_le::EcrireU32(f.data() + 68, coEnseignant);
    return std::string(f.begin(), f.end());
  }
  // The correspondences the merge of the other tables leaves: each record of the base's.
  static void CorrespondancesIdentiques() {
    CreerCorrespondances();
    for (TTableDomaine* t : {&TableProfesseur(), &TableClasse(), &TableGroupe(), &TableMatiere(), &TableSousMatiere(),
                             &TableNiveau(), &TableMetaMatiere()})
      t->Parcourir([t] {
        const int32_t ident = int32_t(t->IdentCourant());
        AjouterCorrespondanceIdent(t->Description().Code, ident, ident);
        return false;
      });
  }
  // The records merged for the teacher of ident `professeur`.
  static void Fusionner(const std::vector<std::string>& enregistrements, int32_t professeur) {
    std::string contenu;
    for (const std::string& e : enregistrements) contenu += e;
    TFluxMemoire flux(contenu);
    CorrespondancesIdentiques();
    ModifierIdentProfesseurConnecte(professeur);
    TModeFichierProfesseur mode(false);
    LireServicesFichierProfesseur(flux, int32_t(enregistrements.size()), {"", 10, 0, 0, 0});
  }
  static int32_t Correspondance(uint32_t identFichier) {
    int32_t ident = int32_t(identFichier);
    return TraduireIdentFichier(ident, 44) ? ident : -1;
  }
};

TEST_F(FichierService, ATeachersFileMergesItsOwnServicesAndMapsTheOthers) {
  const uint32_t c = CreerC("6A");
  const uint32_t maths = CreerM("MATHS"), anglais = CreerM("ANGLAIS"), histoire = CreerM("HISTOIRE"),
                 francais = CreerM("FRANCAIS");
  const uint32_t p = CreerP("MOI"), q = CreerP("AUTRE");
  const int32_t identP = int32_t(DonnerNumeroProfesseur(p)), identQ = int32_t(DonnerNumeroProfesseur(q));
  const uint32_t s1 = CreerS(1, maths, p, c, 0);
  const uint32_t oral = CreerSM(maths, "Oral");
  const uint32_t ss1 = CreerS(0, oral, p, c, 0, Numero(s1));
  const uint32_t s2 = CreerS(1, anglais, q, c, 0);
  const uint32_t s3 = CreerS(1, histoire, p, c, 0);
  {
    TArticleService a = LireS(s2);
    a.Reglage18 = 0;
    ASSERT_TRUE(TableService().SurReference(s2, [&a] { return ModifierArticleService(a); }));
  }
  std::vector<uint32_t> rafraichis;
  CrochetsService().SupprimerRelationsElevesNonVerrouillees.Enregistrer(
      "essai", [&rafraichis](uint32_t s) { rafraichis.push_back(s); });
  const uint32_t ecrit = CreerSM(francais, "Ecrit");

  TArticleService fichierSs1 = LireS(ss1);
  fichierSs1.Valeur1 = 42;
  fichierSs1.Pere = 9999;  // the base keeps its own parent
  TArticleService fichierS2 = LireS(s2);
  fichierS2.Supprime = 1;  // another teacher's deletion: not the merging teacher's to make
  TArticleService fichierS3 = LireS(s3);
  fichierS3.Supprime = 1;
  TArticleService nouveau;
  InitialiserArticleService(nouveau);
  nouveau.Ident = 500;
  nouveau.Matiere = francais;
  nouveau.Professeur = p;
  nouveau.Classe = c;
  nouveau.Pere = 500;
  TArticleService nouveauSous = nouveau;
  nouveauSous.Ident = 501;
  nouveauSous.ServiceMatiere = 0;
  nouveauSous.Matiere = ecrit;
  TArticleService autre = nouveau;
  autre.Ident = 502;
  autre.Professeur = q;
  autre.Matiere = anglais;
  autre.Classe = CreerC("6B");
  TArticleService sansSousMatiere = nouveauSous;
  sansSousMatiere.Ident = 503;
  sansSousMatiere.Matiere = 0;

  Fusionner({EnSection(LireS(s1)), EnSection(fichierSs1), EnSection(fichierS2), EnSection(fichierS3),
             EnSection(nouveau), EnSection(nouveauSous), EnSection(autre), EnSection(sansSousMatiere)},
            identP);
  (void)identQ;

  // The same services stay and map to themselves; a main service's student relations refreshed
  // (the test's step runs after the unit's own).
  EXPECT_EQ(Correspondance(Numero(s1)), int32_t(Numero(s1)));
  EXPECT_EQ(rafraichis, std::vector<uint32_t>{s1});
  EXPECT_EQ(LireS(ss1).Valeur1, 42u);
  EXPECT_EQ(LireS(ss1).Pere, Numero(s1));
  EXPECT_TRUE(EstService(s2));
  EXPECT_EQ(Correspondance(Numero(s2)), int32_t(Numero(s2)));
  EXPECT_FALSE(RechercherService(1, histoire, c, p, 0));
  // The new main service and its sub-service are created, the other teacher's record dropped.
  ASSERT_TRUE(RechercherService(1, francais, c, p, 0));
  const uint32_t cree = TableService().NumeroCourant();
  EXPECT_EQ(Correspondance(500), int32_t(Numero(cree)));
  ASSERT_EQ(ListerSousServices(cree).size(), 1u);
  EXPECT_EQ(LireS(ListerSousServices(cree)[0]).Matiere, ecrit);
  EXPECT_EQ(Correspondance(501), int32_t(Numero(ListerSousServices(cree)[0])));
  EXPECT_EQ(Correspondance(502), 0);
  EXPECT_EQ(Correspondance(503), -1);  // a sub-service without sub-subject is skipped
  EXPECT_EQ(DonnerStatistiquesFusion()[StatistiqueFusionServicesCrees], 2);
  EXPECT_EQ(DonnerStatistiquesFusion()[StatistiqueFusionServicesSupprimes], 1);
  // A deletion made, the main services without sub-service take setting byte 18.
  EXPECT_EQ(LireS(s2).Reglage18, 1);
}

TEST_F(FichierService, ACoTeachersFileNamesItsTeacherAndMakesItConcerned) {
  const uint32_t c = CreerC("6A"), maths = CreerM("MATHS"), p = CreerP("PRINCIPAL"), q = CreerP("CO");
  const uint32_t seul = CreerP("SEUL");
  const int32_t identQ = int32_t(DonnerNumeroProfesseur(q));
  TArticleService modele;
  InitialiserArticleService(modele);
  modele.Matiere = maths;
  modele.Professeur = p;
  modele.Classe = c;
  modele.CoEnseigne = 1;
  ASSERT_TRUE(CreerService(modele, {q}, false));
  const uint32_t principal = TableService().NumeroCourant();
  const std::vector<uint32_t> sous = ListerSousServices(principal);
  ASSERT_EQ(sous.size(), 2u);
  const uint32_t sousP = LireS(sous[0]).Professeur == p ? sous[0] : sous[1];
  const uint32_t autre = CreerS(1, CreerM("ANGLAIS"), seul, c, 0);
  // Written for the co-teacher: the co-taught records name it, the others do not.
  auto coEnseignantEcrit = [](uint32_t service) {
    std::vector<uint8_t> f(76, 0);
    const TArticleService a = LireS(service);
    TableService().VersFichier(Section(), reinterpret_cast<const uint8_t*>(&a), f.data(), 0);
    return octets_le::LireU32(f.data() + 68);
  };
  ModifierIdentProfesseurConnecte(identQ);
  {
    TModeFichierProfesseur mode(true);
    EXPECT_EQ(coEnseignantEcrit(principal), uint32_t(identQ));
    EXPECT_EQ(coEnseignantEcrit(sousP), uint32_t(identQ));
    EXPECT_EQ(coEnseignantEcrit(autre), 0u);
  }
  EXPECT_EQ(coEnseignantEcrit(principal), 0u);  // outside a teacher's file
  // Merged back for the co-teacher: the main teacher's sub-service is the co-teacher's to change.
  TArticleService fichier = LireS(sousP);
  fichier.Valeur2 = 7;
  Fusionner({EnSection(fichier, uint32_t(identQ))}, identQ);
  EXPECT_EQ(LireS(sousP).Valeur2, 7u);
  DetruireCorrespondances();
  fichier.Valeur2 = 8;
  Fusionner({EnSection(fichier, 0)}, identQ);
  EXPECT_EQ(LireS(sousP).Valeur2, 7u);
}

TEST_F(FichierService, TheLevelFamilyRelationsOfATeachersFileMapToTheBases) {
  const uint32_t n1 = CreerN("NIVEAU UN"), n2 = CreerN("NIVEAU DEUX");
  ASSERT_NE(n1, 0u);
  ASSERT_NE(n2, 0u);
  ASSERT_TRUE(CreerMetaMatiere("SCIENCES", "", 1));
  const uint32_t f1 = TableMetaMatiere().NumeroCourant();
  TTableDomaine& t = TableRelationNiveauMetaMatiere();
  // Relations the family's creation made for the first level are not this test's.
  while (t.Nombre() > 0) {
    t.Parcourir([] { return SupprimerRelationNiveauMetaMatiere(), true; });
  }
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(n1, f1));
  const uint32_t identExistante = t.IdentCourant();
  const TDispositionFichier& section = t.DispositionMonoFichierDeVersion({"", 10, 0, 0, 0});
  ASSERT_EQ(section.Taille, 20);
  auto enSection = [&](uint32_t ident, uint32_t niveau, uint32_t famille) {
    TArticleRelationNiveauMetaMatiere a;
    InitialiserArticleRelationNiveauMetaMatiere(a);
    a.Ident = ident;
    a.Niveau = niveau;
    a.MetaMatiere = famille;
    std::vector<uint8_t> f(20, 0);
    EXPECT_TRUE(t.VersFichier(section, reinterpret_cast<const uint8_t*>(&a), f.data(), 0));
    octets_le::EcrireU32(f.data(), ident);
    return std::string(f.begin(), f.end());
  };
  const std::string contenu = enSection(identExistante, n1, f1) + enSection(300, n1, f1) + enSection(301, n2, f1) +
                              enSection(302, n2, 0);
  TFluxMemoire flux(contenu);
  CorrespondancesIdentiques();
  {
    TModeFichierProfesseur mode(false);
    const TTableMonoFichier* forme = DonnerTableMonoFichier(".RNM");
    ASSERT_NE(forme, nullptr);
    forme->Lire(flux, 4, {"", 10, 0, 0, 0});
  }
  auto correspondance = [](int32_t ident) { return TraduireIdentFichier(ident, 20) ? ident : -1; };
  EXPECT_EQ(correspondance(int32_t(identExistante)), int32_t(identExistante));
  EXPECT_EQ(correspondance(300), int32_t(identExistante));  // the same pair
  ASSERT_TRUE(RechercherRelationNiveauMetaMatiere(n2, f1));
  EXPECT_EQ(correspondance(301), int32_t(t.IdentCourant()));
  EXPECT_EQ(correspondance(302), 0);  // a family the base does not hold
  EXPECT_EQ(t.Nombre(), 2u);
}

TEST_F(FichierService, TheRepairPassMendsParentsClassPartsAndSubSubjects) {
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  const uint32_t latin = CreerM("LATIN"), maths = CreerM("MATHS"), p = CreerP("PROF");
  const uint32_t e = CreerE("ELEVE");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  // A group sub-service and its mirror, numbered before their group service and without it.
  const uint32_t theme = CreerSM(latin, "Theme");
  const uint32_t sousGroupe = CreerS(0, theme, p, 0, g, 9998);
  const uint32_t miroir = CreerS(0, theme, p, a, g, Numero(sousGroupe));
  // A group service without its class part, and a class part of a class none of its students is in.
  const uint32_t groupe = CreerS(1, latin, p, 0, g);
  ASSERT_NE(CreerS(1, latin, p, b, g, Numero(groupe)), 0u);
  // A main service with no parent; its sub-service whose parent is gone; a sub-service of a
  // sub-subject of another subject.
  const uint32_t oral = CreerSM(maths, "Oral");
  const uint32_t orphelin = CreerS(0, oral, p, a, 0, 9999);
  const uint32_t sansPere = CreerS(1, maths, p, a, 0);
  {
    TArticleService x = LireS(sansPere);
    x.Pere = 0;
    ASSERT_TRUE(TableService().SurReference(sansPere, [&x] { return ModifierArticleService(x); }));
  }
  ASSERT_LT(Numero(orphelin), Numero(sansPere));
  const uint32_t ailleurs = CreerS(0, CreerSM(latin, "Version"), p, a, 0, Numero(sansPere));
  CrochetsService().ReparationDemandee.Installer("essai", [] { return true; });
  TerminerChargementServicesBase({"", 10, 0, 0, 0});

  EXPECT_EQ(LireS(sansPere).Pere, Numero(sansPere));
  EXPECT_FALSE(RechercherService(1, latin, b, p, g));  // (its record number may be taken again)
  const std::vector<uint32_t> parties = ListerServicesRegroupes(groupe);
  ASSERT_EQ(parties.size(), 1u);
  EXPECT_EQ(LireS(parties[0]).Classe, a);
  // The orphan found its main service and, numbered before it, a number after it.
  ASSERT_TRUE(EstService(orphelin));
  EXPECT_EQ(LireS(orphelin).Pere, Numero(sansPere));
  EXPECT_GT(Numero(orphelin), Numero(sansPere));
  EXPECT_EQ(DonnerNomSousMatiere(LireS(ailleurs).Matiere), "Correction1");
  EXPECT_EQ(DonnerMatiereService(ailleurs), maths);
  // The group sub-service hangs on its group service, after it; its mirror follows its number.
  EXPECT_EQ(LireS(sousGroupe).Pere, Numero(groupe));
  EXPECT_GT(Numero(sousGroupe), Numero(groupe));
  EXPECT_EQ(LireS(miroir).Pere, Numero(sousGroupe));
  EXPECT_EQ(ListerSousServices(parties[0]), std::vector<uint32_t>{miroir});
}

}  // namespace
}  // namespace korvale
