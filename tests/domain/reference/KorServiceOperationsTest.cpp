#include "domain/reference/KorServiceOperations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "foundation/objects/FormatSerialisation.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "tests/domain/reference/DevoirsDeTest.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class OperationsService : public essai::ScolariteDeTest, public essai::DevoirsDeTest {
 protected:
  // A service's assignments are the program's: counted and moved by the assignments' units.
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    EnregistrerUnitesDevoirs();
  }
  void TearDown() override {
    ScolariteDeTest::TearDown();
    OublierUnitesDevoirs();
  }
  // The creation request's data: the co-teachers' idents, then the record in its file layout.
  static std::vector<uint8_t> DonneesCreation(const TArticleService& a, const std::vector<uint32_t>& professeurs) {
    TTableauIndices idents;
    for (uint32_t p : professeurs) idents.Ajouter(DonnerNumeroProfesseur(p));
    TBinaryFormatter f;
    TCustomFormatSerialisation::Ecrire(Mode<TFSComplet>(), &idents, f);
    std::vector<uint8_t> fichier(72);
    TableService().ArticleVersFichier(reinterpret_cast<const uint8_t*>(&a), fichier.data());
    f.DonnerFlux()->Ecrire(fichier.data(), 72);
    std::vector<uint8_t> donnees(size_t(f.DonnerFlux()->Taille()));
    f.DonnerFlux()->DefinirPosition(0);
    f.DonnerFlux()->Lire(donnees.data(), int32_t(donnees.size()));
    return donnees;
  }
  static TArticleService Modele(uint32_t matiere, uint32_t professeur, uint32_t classe, uint32_t groupe) {
    return essai::ModeleService(matiere, professeur, classe, groupe);
  }
};

TEST_F(OperationsService, AGroupServiceGetsItsClassPartsAndOnlyItsOwnNumberIsAnswered) {
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT"), g = CreerG("LATIN");
  std::vector<uint32_t> classes;
  for (const char* nom : {"6A", "6B", "6C"}) {
    const uint32_t c = CreerC(nom), e = CreerE(std::string("E") + nom);
    ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
    AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
    classes.push_back(c);
  }
  EtatEnvoiDeTest envoi;
  const std::vector<uint8_t> donnees = DonneesCreation(Modele(maths, prof, 0, g), {});
  // The record must be whole after the list.
  EXPECT_EQ(Requete(0x80310100, 0, std::vector<uint8_t>(donnees.begin(), donnees.end() - 1)), 0);
  EXPECT_EQ(TableService().Nombre(), 0u);
  envoi.serveur.reponses.clear();
  ASSERT_EQ(Requete(0x80310100, 0, donnees), 1);
  ASSERT_TRUE(RechercherService(1, maths, 0, prof, g));
  const uint32_t groupe = TableService().NumeroCourant();
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  const std::string& reponse = envoi.serveur.reponses[0].donnees;
  ASSERT_EQ(reponse.size(), 5u);
  EXPECT_EQ(reponse[0], 1);
  EXPECT_EQ(octets_le::LireU32(reinterpret_cast<const uint8_t*>(reponse.data()) + 1), Numero(groupe));
  const std::vector<uint32_t> parties = ListerServicesRegroupes(groupe);
  ASSERT_EQ(parties.size(), 3u);
  for (size_t i = 0; i < parties.size(); ++i) {
    EXPECT_EQ(LireS(parties[i]).Pere, Numero(groupe));
    EXPECT_EQ(LireS(parties[i]).Classe, classes[i]);
  }
  // A sub-service of the group service: one mirror under each class part.
  const uint32_t oral = CreerSM(maths, "Oral");
  ASSERT_TRUE(CreerSousService(groupe, oral, 256, false, 0, false, false));
  const uint32_t sous = TableService().NumeroCourant();
  EXPECT_EQ(LireS(sous).Pere, Numero(groupe));
  EXPECT_EQ(ListerServicesRegroupes(sous).size(), 3u);
  EXPECT_EQ(TableService().Nombre(), 8u);
  // Deleting the group service deletes its class parts and all their sub-services.
  EXPECT_TRUE(SupprimerServiceDeNumero(Numero(groupe)));
  EXPECT_EQ(TableService().Nombre(), 0u);
}

TEST_F(OperationsService, ATeacherChangeSplitsAServiceWithAssignments) {
  const uint32_t maths = CreerM("MATHS"), ancien = CreerP("ANCIEN"), nouveau = CreerP("NOUVEAU"), c = CreerC("6A");
  ASSERT_TRUE(CreerService(Modele(maths, ancien, c, 0), {}, false));
  const uint32_t s = TableService().NumeroCourant();
  ASSERT_TRUE(DonnerDevoirs(s, 2, JourScolaire(10, 1)));
  ASSERT_EQ(CompterDevoirsDuService(s), 2u);
  ASSERT_TRUE(TableService().SurReference(s, [&] { return ChangerProfesseurService(nouveau, true, false); }));
  EXPECT_EQ(LireS(s).Professeur, nouveau);
  const std::vector<uint32_t> sous = ListerSousServices(s);
  ASSERT_EQ(sous.size(), 2u);
  for (uint32_t ss : sous) {
    EXPECT_EQ(DonnerNomSousMatiere(LireS(ss).Matiere), "MATHS");
    // The old teacher's sub-service takes the assignments; the new teacher's starts with none.
    EXPECT_EQ(CompterDevoirsDuService(ss), LireS(ss).Professeur == ancien ? 2u : 0u);
  }
  // A sub-service refused to a main service with assignments unless forced.
  const uint32_t oral = CreerSM(maths, "Oral");
  const uint32_t t = CreerS(1, CreerM("ANGLAIS"), ancien, c, 0);
  ASSERT_TRUE(DonnerDevoirs(t, 1, JourScolaire(10, 1)));
  EXPECT_FALSE(CreerSousService(t, oral, 256, false, 0, false, false));
  EXPECT_TRUE(ListerSousServices(t).empty());
}

TEST_F(OperationsService, AListDeletionEndsCoTeachingWhenFewerThanTwoTeachersRemain) {
  const uint32_t maths = CreerM("MATHS"), c = CreerC("6A");
  const uint32_t p1 = CreerP("A"), p2 = CreerP("B"), p3 = CreerP("C");
  TArticleService modele = Modele(maths, p1, c, 0);
  modele.CoEnseigne = 1;
  ASSERT_TRUE(CreerService(modele, {p2}, false));
  const uint32_t s = TableService().NumeroCourant();
  EXPECT_EQ(LireS(s).Reglage14, 1);
  EXPECT_EQ(DonnerProfesseursService(s, true), (std::vector<uint32_t>{p1, p2}));
  uint32_t deP2 = 0;
  for (uint32_t ss : ListerSousServices(s))
    if (LireS(ss).Professeur == p2) deP2 = ss;
  ASSERT_NE(deP2, 0u);
  EXPECT_EQ(Requete(0x80310302, 0, Liste({Numero(deP2)})), 1);
  EXPECT_EQ(LireS(s).CoEnseigne, 0);
  EXPECT_EQ(LireS(s).Professeur, p1);
  // Three teachers, the main one's sub-service deleted: the lowest other teacher takes the
  // service, which stays co-taught.
  TArticleService autre = Modele(CreerM("ANGLAIS"), p1, c, 0);
  autre.CoEnseigne = 1;
  ASSERT_TRUE(CreerService(autre, {p2, p3}, false));
  const uint32_t t = TableService().NumeroCourant();
  uint32_t deP1 = 0;
  for (uint32_t ss : ListerSousServices(t))
    if (LireS(ss).Professeur == p1) deP1 = ss;
  EXPECT_EQ(Requete(0x80310302, 0, Liste({Numero(deP1)})), 1);
  EXPECT_EQ(LireS(t).Professeur, p2);
  EXPECT_EQ(LireS(t).CoEnseigne, 1);
}

// A co-teacher with two sub-services that one list deletes together loses the service as when
// its only sub-service goes; deleting one of the two leaves the co-teaching as it is.
TEST_F(OperationsService, AListDeletingEveryCoTeachersSubServiceEndsItsCoTeaching) {
  const uint32_t maths = CreerM("MATHS"), c = CreerC("6A");
  const uint32_t p1 = CreerP("A"), p2 = CreerP("B");
  TArticleService modele = Modele(maths, p1, c, 0);
  modele.CoEnseigne = 1;
  ASSERT_TRUE(CreerService(modele, {p2}, false));
  const uint32_t s = TableService().NumeroCourant();
  const uint32_t oral = CreerS(0, CreerSM(maths, "Oral"), p2, c, 0, Numero(s));
  ASSERT_NE(oral, 0u);
  std::vector<uint32_t> deP2;
  for (uint32_t ss : ListerSousServices(s))
    if (LireS(ss).Professeur == p2) deP2.push_back(ss);
  ASSERT_EQ(deP2.size(), 2u);
  EXPECT_EQ(Requete(0x80310302, 0, Liste({Numero(oral)})), 1);
  EXPECT_EQ(LireS(s).CoEnseigne, 1);
  ASSERT_TRUE(TableService().Existe(s));
  const uint32_t oral2 = CreerS(0, CreerSM(maths, "Oral 2"), p2, c, 0, Numero(s));
  ASSERT_NE(oral2, 0u);
  std::vector<uint32_t> idents;
  for (uint32_t ss : ListerSousServices(s))
    if (LireS(ss).Professeur == p2) idents.push_back(Numero(ss));
  ASSERT_EQ(idents.size(), 2u);
  EXPECT_EQ(Requete(0x80310302, 0, Liste(idents)), 1);
  EXPECT_EQ(LireS(s).CoEnseigne, 0);
  EXPECT_EQ(LireS(s).Professeur, p1);
  EXPECT_EQ(DonnerProfesseursService(s, true), std::vector<uint32_t>{p1});
}

TEST_F(OperationsService, CoTeachingComesAndGoesAndRanksAreCopiedByClass) {
  const uint32_t maths = CreerM("MATHS"), a = CreerC("6A"), b = CreerC("6B");
  const uint32_t p1 = CreerP("A"), p2 = CreerP("B"), p3 = CreerP("C");
  ASSERT_TRUE(CreerService(Modele(maths, p1, a, 0), {}, false));
  const uint32_t s = TableService().NumeroCourant();
  ASSERT_TRUE(PasserEnCoEnseignement({p2}));
  EXPECT_EQ(LireS(s).CoEnseigne, 1);
  EXPECT_EQ(DonnerProfesseursService(s, true), (std::vector<uint32_t>{p1, p2}));
  ASSERT_TRUE(TableService().SurReference(s, [&] { return ModifierCoEnseignants({p3}, {p2}); }));
  EXPECT_EQ(DonnerProfesseursService(s, false), (std::vector<uint32_t>{p3}));
  // Leaving co-teaching: p3's sub-service goes, then the main teacher's lone sub-service of the
  // subject-named sub-subject.
  ASSERT_TRUE(TableService().SurReference(s, [&] { return QuitterCoEnseignement({p3}, p1); }));
  EXPECT_EQ(LireS(s).CoEnseigne, 0);
  EXPECT_EQ(LireS(s).Reglage13, 1);
  EXPECT_TRUE(ListerSousServices(s).empty());
  // Report-card ranks by subject from a source class.
  TArticleService m = LireS(s);
  m.RangBulletin = 4;
  m.IndicateurBulletin = 0;
  ASSERT_TRUE(TableService().SurReference(s, [&m] { return ModifierArticleService(m); }));
  const uint32_t autre = CreerS(1, maths, p2, b, 0), anglais = CreerS(1, CreerM("ANGLAIS"), p2, b, 0);
  TArticleService x = LireS(anglais);
  x.RangBulletin = 9;
  ASSERT_TRUE(TableService().SurReference(anglais, [&x] { return ModifierArticleService(x); }));
  std::vector<uint8_t> donnees(4);
  octets_le::EcrireU32(donnees.data(), DonnerNumeroClasse(a));
  const std::vector<uint8_t> liste = Liste({DonnerNumeroClasse(b)});
  donnees.insert(donnees.end(), liste.begin(), liste.end());
  EXPECT_EQ(Requete(0x8031020F, 0, donnees), 1);
  EXPECT_EQ(LireS(autre).RangBulletin, 4);
  EXPECT_EQ(LireS(autre).IndicateurBulletin, 0);
  EXPECT_EQ(LireS(anglais).RangBulletin, -1);
  EXPECT_EQ(LireS(anglais).IndicateurBulletin, 1);
  // The perimeter of p2: its services and their classes only.
  MarquerPerimetreProfesseur(p2, false, false);
  EXPECT_EQ(LireS(s).Perimetre, 0);
  EXPECT_EQ(LireS(autre).Perimetre, 1);
  TArticleClasse ca{}, cb{};
  CopierArticleXi(TableClasse().Xi(), a, &ca);
  CopierArticleXi(TableClasse().Xi(), b, &cb);
  EXPECT_EQ(ca.Visible, 0);
  EXPECT_EQ(cb.Visible, 1);
}

// The transcript's order and visibility: written only on the services that need it, and a list
// that needs nothing leaves the base unmodified. Order -1 stands for the subject's place.
TEST_F(OperationsService, TranscriptOrderAndVisibilityAreWrittenOnlyWhereTheyChange) {
  const uint32_t maths = CreerM("MATHS"), anglais = CreerM("ANGLAIS"), a = CreerC("6A"), p = CreerP("A");
  const uint32_t s1 = CreerS(1, maths, p, a, 0), s2 = CreerS(1, anglais, p, a, 0);
  ASSERT_NE(s1 * s2, 0u);
  int32_t modifications = 0;
  DonnerServicesDomaineBase().BaseModifiee.Enregistrer("essaiOrdreReleve", [&] { ++modifications; });
  // A fresh service has no order of its own: its subject's place in label order (ANGLAIS first).
  EXPECT_GT(DonnerOrdreReleveService(s2), 0);
  EXPECT_EQ(DonnerOrdreReleveService(s1), DonnerOrdreReleveService(s2) + 1);
  EXPECT_TRUE(EstServiceVisibleReleve(s1));
  ModifierOrdreServices({s1, s2}, 7);
  EXPECT_EQ(LireS(s1).RangBulletin, 7);
  EXPECT_EQ(LireS(s2).RangBulletin, 7);
  EXPECT_EQ(DonnerOrdreReleveService(s1), 7);
  EXPECT_GT(modifications, 0);
  modifications = 0;
  ModifierOrdreServices({s1, s2}, 7);
  ModifierVisibiliteServices({s1, s2}, true);
  ModifierOrdreServices({}, 3);
  EXPECT_EQ(modifications, 0);
  ModifierVisibiliteServices({s2}, false);
  EXPECT_FALSE(EstServiceVisibleReleve(s2));
  EXPECT_TRUE(EstServiceVisibleReleve(s1));
  EXPECT_GT(modifications, 0);
  DonnerServicesDomaineBase().BaseModifiee.Retirer("essaiOrdreReleve");
}

// The classes' modification-rights hook: in administration nothing is computed; under a teacher's
// session a class change evaluates that teacher's perimeter again (its services and classes).
TEST_F(OperationsService, AClassChangeUnderATeachersSessionMarksThatTeachersPerimeter) {
  struct TSession {
    ~TSession() { ModifierProfesseurConnecte(0); }
  } session;
  const uint32_t maths = CreerM("MATHS"), p1 = CreerP("UN"), p2 = CreerP("DEUX");
  const uint32_t a = CreerC("3A"), b = CreerC("3B");
  const uint32_t s1 = CreerS(1, maths, p1, a, 0), s2 = CreerS(1, maths, p2, b, 0);
  auto visible = [](uint32_t c) {
    TArticleClasse x{};
    CopierArticleXi(TableClasse().Xi(), c, &x);
    return x.Visible;
  };
  ASSERT_TRUE(TableClasse().SurReference(a, [] { return ModifierNomClasse("3A1"); }));
  EXPECT_TRUE(EstModificationPermiseProfesseur(false));
  EXPECT_EQ(LireS(s1).Perimetre, 1);
  EXPECT_EQ(visible(b), 1);
  ModifierProfesseurConnecte(p2);
  ASSERT_TRUE(TableClasse().SurReference(a, [] { return ModifierNomClasse("3A2"); }));
  EXPECT_EQ(DonnerNomClasseDeReference(a), "3A2");
  EXPECT_EQ(LireS(s1).Perimetre, 0);
  EXPECT_EQ(LireS(s2).Perimetre, 1);
  EXPECT_EQ(visible(a), 0);
  EXPECT_EQ(visible(b), 1);
  EXPECT_TRUE(EstModificationPermiseProfesseur(false));
  // The classes and groups carry the hook; the levels and subject families do not.
  for (const char* extension : {".CLA", ".GRO"})
    EXPECT_EQ(DonnerTableDomaine(extension)->Description().ModificationPermise, &EstModificationPermiseProfesseur)
        << extension;
  for (const char* extension : {".NIV", ".MTM"})
    EXPECT_EQ(DonnerTableDomaine(extension)->Description().ModificationPermise, nullptr) << extension;
}

// The new year's cleaning of the services: none without its option; the sub-services alone;
// every service, its counter then starting again. Both options: the services step alone.
TEST_F(OperationsService, TheNewYearsCleaningDeletesTheSubServicesOrEveryService) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("DUPONT"), a = CreerC("3A");
  const uint32_t ssm = CreerSM(maths, "ALGEBRE");
  const uint32_t principal = CreerS(1, maths, p, a, 0);
  const uint32_t sous = CreerS(0, ssm, p, a, 0, Numero(principal));
  ASSERT_NE(sous, 0u);
  ASSERT_EQ(TableService().Nombre(), 2u);
  essai::NettoyerBaseDeTest();
  EXPECT_EQ(TableService().Nombre(), 2u);
  TOptionsNettoyage options;
  options.NettoyerSousServices = 1;
  essai::NettoyerBaseDeTest(options);
  EXPECT_EQ(TableService().Nombre(), 1u);
  EXPECT_TRUE(TableService().Existe(principal));
  CreerS(0, ssm, p, a, 0, Numero(principal));
  options.NettoyerServices = 1;
  essai::NettoyerBaseDeTest(options);
  EXPECT_EQ(TableService().Nombre(), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[40], 0);
}

TEST_F(OperationsService, SubSubjectNamesAndTheirRequests) {
  const uint32_t maths = CreerM("MATHS");
  const uint32_t longue = CreerSM(maths, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  ASSERT_NE(longue, 0u);
  EXPECT_EQ(DonnerNomSousMatiere(longue), "ABCDEFGHIJKLMNOPQRST");
  const uint32_t oral = CreerSM(maths, "Oral");
  EXPECT_EQ(CreerSM(maths, "ORAL"), 0u);
  EXPECT_NE(CreerSM(CreerM("ANGLAIS"), "ORAL"), 0u);
  EXPECT_EQ(DonnerSousMatiereDeNom(maths, "oRaL"), oral);
  EXPECT_EQ(DonnerSousMatiereDeNom(maths, ""), 0u);
  EXPECT_EQ(DonnerMatiereDeSousMatiere(oral), maths);
  // A creation under an absent subject answers False with ident 0.
  EtatEnvoiDeTest envoi;
  std::vector<uint8_t> donnees(28, 0);
  octets_le::EcrireU32(donnees.data(), 9999);
  donnees[4] = 3;
  std::memcpy(donnees.data() + 5, "Tp.", 3);
  EXPECT_EQ(Requete(0x80180100, 0, donnees), 0);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\0\0\0\0\0", 5));
  // Deleting a sub-subject deletes the services that name it.
  const uint32_t prof = CreerP("DUPONT"), c = CreerC("6A");
  const uint32_t s = CreerS(1, maths, prof, c, 0);
  ASSERT_TRUE(CreerSousService(s, oral, 256, false, 0, false, false));
  EXPECT_TRUE(SousMatiereADesServices(oral));
  EXPECT_EQ(Requete(0x80180300, TableSousMatiere().DonnerIdent(oral), {}), 1);
  EXPECT_TRUE(ListerSousServices(s).empty());
  EXPECT_EQ(TableService().Nombre(), 1u);
}

TEST_F(OperationsService, LevelFamilyRelationsTakeTheirOrderAndFollowTheServices) {
  const uint32_t n = CreerN("QUATRIEME");
  // The subject first: a subject's creation deletes the families no subject uses.
  const uint32_t matiere = CreerM("PHYSIQUE"), prof = CreerP("DUPONT"), c = CreerC("4A", n), g = CreerG("G");
  std::vector<uint32_t> familles;
  for (const char* code : {"F1", "F2", "F3", "F4"}) {
    ASSERT_TRUE(CreerMetaMatiere(code, code, 1));
    familles.push_back(TableMetaMatiere().NumeroCourant());
  }
  auto relation = [](uint32_t niveau, uint32_t famille) {
    TArticleRelationNiveauMetaMatiere a{};
    if (RechercherRelationNiveauMetaMatiere(niveau, famille)) a = RelationNiveauMetaMatiereCourante();
    return a;
  };
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(n, familles[0]));
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(n, familles[1]));
  EXPECT_EQ(relation(n, familles[0]).Ordre, 0u);
  EXPECT_EQ(relation(n, familles[1]).Ordre, 1u);
  EXPECT_FALSE(CreerRelationNiveauMetaMatiere(n, familles[0]));
  // A hidden family is not counted; the flag is written like any field change.
  const uint32_t ident = relation(n, familles[1]).Ident;
  EXPECT_EQ(Requete(0x80190202, ident, {0}), 1);
  EXPECT_EQ(relation(n, familles[1]).Affichage, 0);
  ASSERT_TRUE(CreerRelationNiveauMetaMatiere(n, familles[2]));
  EXPECT_EQ(relation(n, familles[2]).Ordre, 1u);
  EXPECT_EQ(DonnerMetaMatieresDeNiveau(n), (std::vector<uint32_t>{familles[0], familles[2]}));
  std::vector<uint8_t> ordre(4);
  octets_le::EcrireU32(ordre.data(), 7);
  EXPECT_EQ(Requete(0x80190201, ident, ordre), 1);
  // The 12-byte whole record keeps the relation's order and flag.
  std::vector<uint8_t> fichier(12);
  octets_le::EcrireU32(fichier.data(), ident);
  octets_le::EcrireU32(fichier.data() + 4, TableNiveau().DonnerIdent(n));
  octets_le::EcrireU32(fichier.data() + 8, TableMetaMatiere().DonnerIdent(familles[1]));
  EXPECT_EQ(Requete(0x80190200, ident, fichier), 1);
  EXPECT_EQ(relation(n, familles[1]).Ordre, 7u);
  EXPECT_EQ(relation(n, familles[1]).Affichage, 0);
  // A service with a class of the level relates its subject's family, and takes the relation
  // away with it; a service without class has none.
  ASSERT_TRUE(TableMatiere().SurReference(matiere, [&] { return ModifierMetaMatiereDeMatiere(familles[3]); }));
  ASSERT_TRUE(CreerService(Modele(matiere, prof, c, 0), {}, false));
  const uint32_t s = TableService().NumeroCourant();
  EXPECT_TRUE(PositionnerRelationDuService(s));
  EXPECT_EQ(relation(n, familles[3]).Ordre, 2u);
  EXPECT_FALSE(PositionnerRelationDuService(CreerS(1, matiere, prof, 0, g)));
  EXPECT_TRUE(SupprimerServiceDeNumero(Numero(s)));
  EXPECT_FALSE(RechercherRelationNiveauMetaMatiere(n, familles[3]));
}

// A student joining a group gives its class the copies of the group's services, once, with the
// group services' assignments linked; a student moving to another class takes them along.
TEST_F(OperationsService, AStudentJoiningAGroupGivesItsClassTheGroupsServicesAndAMoveTakesThemAlong) {
  // The assignments' unit links and moves the assignments; the test watches beside it.
  std::vector<std::pair<uint32_t, uint32_t>> liens, deplaces;
  CrochetsService().LierDevoirsAuServiceDeClasse.Enregistrer(
      "essai", [&](uint32_t service, uint32_t copie) { liens.emplace_back(service, copie); });
  CrochetsService().RecalculerPeriodesDevoirsService.Enregistrer(
      "essai", [&](uint32_t service, uint32_t classe) { deplaces.emplace_back(service, classe); });
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT"), g = CreerG("LATIN");
  const uint32_t c = CreerC("6A"), d = CreerC("6B"), s = CreerE("S"), t = CreerE("T");
  for (uint32_t e : {s, t}) ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  // The group has no student yet: its service has no class part.
  ASSERT_TRUE(CreerService(Modele(maths, prof, 0, g), {}, false));
  const uint32_t groupe = TableService().NumeroCourant();
  ASSERT_TRUE(CreerSousService(groupe, CreerSM(maths, "Oral"), 256, false, 0, false, false));
  const uint32_t sous = TableService().NumeroCourant();
  ASSERT_EQ(TableService().Nombre(), 2u);

  AffecterEleveAGroupe(s, g, JourScolaire(9, 2), JourScolaire(6, 30));
  ASSERT_TRUE(RechercherService(1, maths, c, prof, g));
  const uint32_t partie = TableService().NumeroCourant();
  EXPECT_EQ(LireS(partie).Pere, Numero(groupe));
  const std::vector<uint32_t> miroirs = ListerServicesRegroupes(sous);
  ASSERT_EQ(miroirs.size(), 1u);
  EXPECT_EQ(LireS(miroirs[0]).Classe, c);
  EXPECT_EQ(liens, (std::vector<std::pair<uint32_t, uint32_t>>{{groupe, partie}, {sous, miroirs[0]}}));
  // A second student of the class finds the copies there.
  AffecterEleveAGroupe(t, g, JourScolaire(9, 2), JourScolaire(6, 30));
  EXPECT_EQ(TableService().Nombre(), 4u);
  EXPECT_EQ(liens.size(), 2u);

  // Once T has left the group, S moving to 6B takes the class part and its mirror along.
  RetirerEleveDeGroupe(t, g, JourScolaire(9, 2), JourScolaire(6, 30));
  ASSERT_EQ(TableService().Nombre(), 4u);
  ASSERT_TRUE(AffecterEleveAClasse(s, d, JourScolaire(9, 2), FIN_DES_TEMPS));
  EXPECT_EQ(TableService().Nombre(), 4u);
  EXPECT_EQ(LireS(partie).Classe, d);
  EXPECT_EQ(LireS(miroirs[0]).Classe, d);
  EXPECT_EQ(deplaces, (std::vector<std::pair<uint32_t, uint32_t>>{{partie, d}, {miroirs[0], d}}));

  // The current student and group: the same as the routine by record numbers.
  const uint32_t h = CreerG("GREC");
  const double debut = JourScolaire(9, 2), fin = JourScolaire(6, 30);
  TableEleve().SurReference(
      t, [&] { return TableGroupe().SurReference(h, [&] { return AffecterEleveAGroupeParDates(debut, fin); }); });
  EXPECT_TRUE(EstEleveDansGroupe(t, h, debut, fin));
}

}  // namespace
}  // namespace korvale
