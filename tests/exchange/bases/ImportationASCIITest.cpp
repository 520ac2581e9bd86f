// The text import of base records, on a real domain base: the resolvers, the subject, class,
// group, teacher, staff and inspector importers, the preview and the run's report.
#include <gtest/gtest.h>

#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "exchange/bases/ImportExportTxt.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorSituation.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/bases/ImportationASCII.h"
#include "netbase/FormatterEssai.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "network/Reseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/exchange/bases/ImportASCIIDeTest.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"

namespace korvale {
namespace {

TEST_F(ImportationASCII, ImportersAreListedByName) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(ClassesImportASCII().empty());
  for (const TClasseImportASCII& c : ClassesImportASCII()) {
    auto import = CreerImportASCII(c.Nom);
    // The check has to stop the test here, because the next two lines dereference the importer.
    ASSERT_NE(import, nullptr) << c.Nom;
    EXPECT_GT(import->NombreChamps(), 0) << c.Nom;
    EXPECT_FALSE(import->LibelleDonnees.empty()) << c.Nom;
  }
  // The name is looked up without regard to case, so the all-lower-case spelling also gives an
  // importer. An unknown name gives null, so a caller must test the result before using it.
  EXPECT_NE(CreerImportASCII("timportasciiclasse"), nullptr);
  EXPECT_EQ(CreerImportASCII("TImportASCIIInconnu"), nullptr);
}

// TrouverOuCreer looks a record up by its texts, creates it when none matches and returns its
// number. The resolver argument picks the kind of record, so the class importer serves here for
// subjects, levels, situations and teachers alike.
TEST_F(ImportationASCII, Resolvers) {
  auto import = CreerImportASCII("TImportASCIIClasse");
  // A subject label without code: the code is the upper-cased label cut to 16, found again.
  const uint32_t matiere = import->TrouverOuCreer(rMatiere, {{"", "Histoire des arts plastiques"}}, 0);
  ASSERT_NE(matiere, 0u);
  // The expected code is exactly 16 characters: 8 for HISTOIRE, a blank, 3 for DES, a blank and 3
  // for ART, the last word being cut.
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Histoire des arts plastiques", "HISTOIRE DES ART"));
  EXPECT_EQ(import->TrouverOuCreer(rMatiere, {{"", "Histoire des arts plastiques"}}, 0), matiere);
  // An empty text keeps the default.
  EXPECT_EQ(import->TrouverOuCreer(rNiveau, {{""}}, 77), 77u);
  // A text made only of blanks counts as empty, so the default 5 comes back and no teacher is
  // created.
  EXPECT_EQ(import->TrouverOuCreer(rProfesseur, {{"   "}}, 5), 5u);
  // A situation differing by case, accents and outer blanks is found.
  const uint32_t situation = import->TrouverOuCreer(rSituation, {{"Employ\xE9"}}, 0);
  // Without this stop, two failed lookups would both give 0 and the comparison below would pass.
  ASSERT_NE(situation, 0u);
  EXPECT_EQ(import->TrouverOuCreer(rSituation, {{"  EMPLOYE "}}, 0), situation);
  // Teacher texts of one and four words.
  bool cree = false;
  // A single word is taken whole as the last name and the first name stays empty, which is how the
  // search two lines below finds it.
  ASSERT_NE(import->TrouverOuCreer(rProfesseur, {{"DUPONT"}}, 0, &cree), 0u);
  EXPECT_TRUE(cree);
  EXPECT_TRUE(RechercherProfesseurParNom("DUPONT", ""));
  // With four words, the leading "Mme" goes to the civility, the next word is the last name and
  // the remaining words stay joined as the first name, "Anne Claire".
  ASSERT_NE(import->TrouverOuCreer(rProfesseur, {{"Mme MARTIN Anne Claire"}}, 0, &cree), 0u);
  EXPECT_TRUE(RechercherProfesseurParNom("MARTIN", "Anne Claire"));
  EXPECT_EQ(DonnerCiviliteProfesseur(), "Mme");
  // The flag is still true from the previous creation, so the false read below proves that a
  // lookup that finds its record writes the flag too.
  EXPECT_NE(import->TrouverOuCreer(rProfesseur, {{"Mme MARTIN Anne Claire"}}, 0, &cree), 0u);
  EXPECT_FALSE(cree);
  // The creations are counted under their labels.
  EXPECT_EQ(import->Compteurs["KorImportASCIIMatiere"], 1u);
  // Two teachers, DUPONT and MARTIN: the third call found MARTIN again and added nothing. The low
  // 16 bits of a counter hold creations and the high 16 bits modifications, so a plain 2 also says
  // that no modification was counted.
  EXPECT_EQ(import->Compteurs["KorImportASCIIProfesseur"], 2u);
  EXPECT_EQ(import->Compteurs["KorImportASCIISituation"], 1u);
}

TEST_F(ImportationASCII, EachTextResolverCreatesOnceAndFindsAgain) {
  auto import = CreerImportASCII("TImportASCIIClasse");
  // Each row gives a resolver, the texts it reads and the key its creations are counted under.
  // Some resolvers take several texts for one record, such as a code with a label, or the three
  // texts of a country.
  struct Cas {
    TResolveur resolveur;
    TEntreesResolveur entrees;
    const char* libelle;
  } cas[] = {
      {rCivilite, {{"Dr"}}, "KorImportASCIICivilite"},
      {rNiveau, {{"BTS1"}}, "KorImportASCIINiveau"},
      {rStatut, {{"Scolaire"}}, "KorImportASCIIStatut"},
      {rMEF, {{"Seconde g\xE9n\xE9rale"}}, "KorImportASCIIMEF"},
      {rLieu, {{"Lyon"}}, "KorImportASCIILieu"},
      {rEtablissement, {{"Coll\xE8ge Jean Moulin"}}, "KorImportASCIIEtablissement"},
      {rActivite, {{"Commerce"}}, "KorImportASCIIActivite"},
      {rRegime, {{"Externe surveill\xE9"}}, "KorImportASCIIRegime"},
      {rGroupe, {{"Chorale"}}, "KorImportASCIIGroupe"},
      {rClasse, {{"2nde A"}}, "KorImportASCIIClasse"},
      {rDiscipline, {{"L1300", "Maths"}}, "KorImportASCIIDiscipline"},
      {rProfession, {{"Boulanger"}}, "KorImportASCIIProfession"},
      {rFonction, {{"Documentaliste"}}, "KorImportASCIIFonction"},
      {rPays, {{"Italie", "Italienne", "ITA"}}, "KorImportASCIIPays"},
      {rEquivalenceMatiere, {{"ARTS", "Arts"}}, "KorImportASCIIMatiereEquivalence"},
  };
  for (const auto& c : cas) {
    // Starting from false shows that the first call really sets the flag. The second call must
    // then bring it back to false.
    bool cree = false;
    const uint32_t numero = import->TrouverOuCreer(c.resolveur, c.entrees, 0, &cree);
    EXPECT_NE(numero, 0u) << c.libelle;
    EXPECT_TRUE(cree) << c.libelle;
    EXPECT_EQ(import->TrouverOuCreer(c.resolveur, c.entrees, 0, &cree), numero) << c.libelle;
    EXPECT_FALSE(cree) << c.libelle;
    // Two calls were made for this row but the counter stays at 1, since finding a record counts
    // nothing.
    EXPECT_EQ(import->Compteurs[c.libelle], 1u) << c.libelle;
  }
}

TEST_F(ImportationASCII, ClassesKeepTheirLinksWhenTheTextIsEmpty) {
  // The third line names 6A again with an empty level. It must neither create a second 6A nor
  // clear the level that the first line gave it, so three lines make two classes.
  EXPECT_EQ(Importer("TImportASCIIClasse", "6A;6EME\r\n6B;\r\n6A;"), Bilan(2, "KorImportASCIIClasse"));
  ASSERT_TRUE(PositionnerClasseSurNom("6A"));
  const uint32_t niveau = ClasseCourante().Niveau;
  ASSERT_NE(niveau, 0u);
  // Comparing with the number found by name proves that the link points to 6EME and not just to
  // some level.
  EXPECT_EQ(niveau, DonnerReferenceNiveauDeNom("6EME"));
  // An empty optional column is no reason to reject a line.
  EXPECT_TRUE(Rejets.empty());
  // Two lines naming one new class create it once; its principal teacher is created too.
  EXPECT_EQ(Importer("TImportASCIIClasse", "5A;5EME;;DURAND Paul\r\n5A;5EME;;DURAND Paul"),
            "Quorvantis a import\xE9 1 KorImportASCIIClasse et modifi\xE9 1 KorImportASCIIClasse avec succ\xE8s.\r\n"
            "Pour cela il a cr\xE9\xE9 :\r\n1 KorImportASCIIProfesseur.");
  // Searching by name also makes 5A the current record, which ClasseCourante reads below.
  ASSERT_TRUE(PositionnerClasseSurNom("5A"));
  // The third column was left empty in the text, so this also shows that the teacher is read from
  // the fourth column and does not slide into the gap.
  EXPECT_NE(ClasseCourante().Professeur1, 0u);
}

TEST_F(ImportationASCII, ModelsThroughTheHooks) {
  // Without the hooks the columns are read and change nothing.
  EXPECT_EQ(Importer("TImportASCIIClasse", "NOM;BULLETIN;RELEVE\r\n1A;Standard;Court", ';', 1,
                     {{"1", "NOM"}, {"2", "BULLETIN"}, {"3", "RELEVE"}}),
            Bilan(1, "KorImportASCIIClasse"));
  // These lists stand in for the stores of report models and transcript layouts that the hooks
  // search and fill.
  std::vector<std::string> modeles, maquettes;
  std::vector<std::pair<uint32_t, uint32_t>> changements;
  // The search gives the position plus one, because 0 has to mean "not found": the first model of
  // the list is number 1.
  auto chercher = [](std::vector<std::string>& liste) {
    return [&liste](std::string_view nom) -> uint32_t {
      for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i] == nom) return static_cast<uint32_t>(i + 1);
      return 0;
    };
  };
  // The comma expression appends the name and then returns true, which tells the importer that the
  // creation succeeded.
  auto creer = [](std::vector<std::string>& liste) {
    return [&liste](std::string_view nom) { return liste.emplace_back(nom), true; };
  };
  TCrochetsImportASCII& crochets = CrochetsImportASCII();
  // The hooks are global and hold references to the local lists above. This object is declared
  // after those lists, so its destructor runs before theirs and no hook is left pointing at a
  // destroyed vector, even when an assertion leaves the test early.
  struct TRetrait {
    ~TRetrait() { CrochetsImportASCII() = TCrochetsImportASCII(); }
  } retrait;
  crochets.ChercherModeleBulletin.Installer("essai", chercher(modeles));
  crochets.CreerModeleBulletin.Installer("essai", creer(modeles));
  crochets.ChercherMaquetteReleve.Installer("essai", chercher(maquettes));
  crochets.CreerMaquetteReleve.Installer("essai", creer(maquettes));
  // The hook notes which class received which model, so the test can count the calls and check the
  // number passed on.
  crochets.ModifierBulletinPeriodeClasse.Installer("essai", [&](uint32_t classe, uint32_t modele) {
    return changements.emplace_back(classe, modele), true;
  });
  // 1A exists from the first run and 1B is new, so the models must be applied to a modified class
  // as well as to a created one. The final 1 before the columns skips the title line.
  Importer("TImportASCIIClasse", "NOM;BULLETIN;RELEVE\r\n1A;Standard;Court\r\n1B;Standard;Court", ';', 1,
           {{"1", "NOM"}, {"2", "BULLETIN"}, {"3", "RELEVE"}});
  // Both lines name Standard but it is created once: the second line finds it through the search
  // hook.
  EXPECT_EQ(modeles, std::vector<std::string>{"Standard"});
  EXPECT_EQ(maquettes, std::vector<std::string>{"Court"});
  ASSERT_EQ(changements.size(), 2u);
  // The model number is 1, that is position 0 plus one, for both classes.
  EXPECT_EQ(changements[0].second, 1u);
  EXPECT_EQ(changements[1].second, 1u);
  // The model is counted once although two classes use it. The comma after the label shows that
  // another creation follows it in the report.
  EXPECT_NE(messages.Messages.back().find("1 KorImportASCIIBulletin,"), std::string::npos) << messages.Messages.back();
}

TEST_F(ImportationASCII, SubjectsCountNothingWhenNothingChanges) {
  EXPECT_EQ(Importer("TImportASCIIMatiere", "MATHS;Math\xE9matiques;;"), Bilan(1, "KorImportASCIIMatiere"));
  // The same values are already stored, so the line counts neither as a creation nor as a
  // modification. The literal is cut after \xE9 because a hexadecimal escape takes every
  // hexadecimal digit that follows, and the letter e is one.
  EXPECT_EQ(Importer("TImportASCIIMatiere", "MATHS;Math\xE9matiques;;"), "Aucune donn\xE9" "e import\xE9" "e.");
}

TEST_F(ImportationASCII, GroupsCreateAndLinkTheirClassesOnce) {
  // One cell can name several classes separated by a slash, so "4A/4B" gives two classes and two
  // links to the group.
  const std::string premier = Importer("TImportASCIIGroupe", "NOM;CLASSE\r\nLatin;4A/4B", ';', 1);
  EXPECT_NE(premier.find("1 KorImportASCIIGroupe."), std::string::npos) << premier;
  EXPECT_NE(premier.find("2 KorImportASCIIClasse,"), std::string::npos) << premier;
  EXPECT_NE(premier.find("2 KorImportASCIIRelationGroupeClasse"), std::string::npos) << premier;
  ASSERT_TRUE(PositionnerGroupeSurNom("Latin"));
  std::vector<uint32_t> classes;
  // The function appends the group's class numbers to the vector, which must therefore start empty
  // for the size below to mean two links.
  AjouterClassesDeGroupe(TableGroupe().NumeroCourant(), classes);
  EXPECT_EQ(classes.size(), 2u);
  // Again: nothing is created; the line that gives classes counts as a modification.
  EXPECT_EQ(Importer("TImportASCIIGroupe", "NOM;CLASSE\r\nLatin;4A/4B", ';', 1),
            "Quorvantis a modifi\xE9 avec succ\xE8s 1 KorImportASCIIGroupe.");
}

TEST_F(ImportationASCII, Teachers) {
  const std::vector<std::pair<std::string, std::string>> nomSeul = {{"1", "NOM"}};
  // Only the name column is mapped and the text has no title line, hence the 0. The teacher is
  // created with an empty first name.
  EXPECT_EQ(Importer("TImportASCIIProfesseur", "BERNARD", ';', 0, nomSeul), Bilan(1, "KorImportASCIIProfesseur"));
  EXPECT_TRUE(RechercherProfesseurParNom("BERNARD", ""));
  EXPECT_EQ(Importer("TImportASCIIProfesseur", "BERNARD", ';', 0, nomSeul), "Aucune donn\xE9" "e import\xE9" "e.");

  // Passwords: a teacher's is stored upper-cased, coded; no message shows it.
  Importer("TImportASCIIProfesseur", "BERNARD;abc;login1", ';', 0, {{"1", "NOM"}, {"2", "MDP"}, {"3", "IDENTIFIANT"}});
  // The search makes the teacher current again, and the two getters below read the current record.
  ASSERT_TRUE(RechercherProfesseurParNom("BERNARD", ""));
  EXPECT_EQ(DonnerMotDePasseProfesseur(), "ABC");
  // The login is upper-cased as the password is: login1 becomes LOGIN1.
  EXPECT_EQ(DonnerIdentifiantProfesseur(), "LOGIN1");
  // Both spellings are searched in the messages, since either the text read or the stored form
  // could leak into a report.
  for (const std::string& m : messages.Messages) {
    EXPECT_EQ(m.find("abc"), std::string::npos) << m;
    EXPECT_EQ(m.find("ABC"), std::string::npos) << m;
  }

  // The discipline: the multi-part column, then the set's code when it gives one.
  const std::vector<std::pair<std::string, std::string>> discipline = {
      {"1", "NOM"}, {"2", "DISCIPLINEM"}, {"3", "DISCIPLINE.CODEDISCIPLINE"}};
  Importer("TImportASCIIProfesseur", "ROUX;L0100,Lettres;", ';', 0, discipline);
  ASSERT_TRUE(RechercherProfesseurParNom("ROUX", ""));
  // The third column is empty here, so this number comes from the text "L0100,Lettres", a code and
  // a label in one cell. It is kept to be compared with the next import.
  const uint32_t lettres = ProfesseurCourant().Discipline;
  EXPECT_NE(lettres, 0u);
  Importer("TImportASCIIProfesseur", "ROUX;L0100,Lettres;L0202", ';', 0, discipline);
  ASSERT_TRUE(RechercherProfesseurParNom("ROUX", ""));
  // Both columns are filled this time and L0202 wins over L0100, so the discipline must differ
  // from the first one and still not be zero.
  EXPECT_NE(ProfesseurCourant().Discipline, lettres);
  EXPECT_NE(ProfesseurCourant().Discipline, 0u);
}

// The services of the table, as (ident, main flag, class, group, teacher, parent, co-taught).
std::vector<std::vector<uint32_t>> Services() {
  std::vector<std::vector<uint32_t>> services;
  // The callback runs with each service as the current record, and returning false lets the walk
  // go on to the next one.
  TableService().Parcourir([&] {
    const TArticleService& s = ServiceCourant();
    services.push_back({s.Ident, s.ServiceMatiere, s.Classe, s.Groupe, s.Professeur, s.Pere, s.CoEnseigne});
    return false;
  });
  return services;
}

TEST_F(ImportationASCII, Services) {
  // Subject label; code; sub-subject; class; group; teachers; optional; coefficient (a mapped
  // real column must hold a number).
  const std::vector<std::pair<std::string, std::string>> sansCoefficient = {
      {"1", "LIBELLEMATIERE"}, {"2", "CODEMATIERE"}, {"3", "SOUSMATIERE"}, {"4", "CLASSE"},
      {"5", "GROUPE"},         {"6", "PROFESSEUR"},  {"7", "FACULTATIF"}};
  // The first line gives a class, a group and two teachers separated by a comma. The second gives
  // a subject and the optional mark alone, and it must pass without being rejected.
  Importer("TImportASCIIService", "Math\xE9matiques;MATHS;;4A;Gr1;DUPONT Jean,MARTIN Paul;\r\n"
                                  "Musique;;;;;X;",
           ';', 0, sansCoefficient);
  // Each rejected line becomes a failure that carries its own text, so a broken import explains
  // itself before the checks further down.
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  // No column list is passed, so the columns follow the default mapping, where the eighth is the
  // coefficient: 2 for 3A and 3 for 3B.
  Importer("TImportASCIIService", "Physique;;;3A;;DUPONT Jean;;2\r\n"
                                  "Physique;;TP;3B;;DUPONT Jean;;3");
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  // Each search by name makes its record current, and the number has to be read before the next
  // search in the same table moves that position.
  ASSERT_TRUE(PositionnerClasseSurNom("4A"));
  const uint32_t c4A = TableClasse().NumeroCourant();
  ASSERT_TRUE(PositionnerClasseSurNom("3A"));
  const uint32_t c3A = TableClasse().NumeroCourant();
  ASSERT_TRUE(PositionnerClasseSurNom("3B"));
  const uint32_t c3B = TableClasse().NumeroCourant();
  ASSERT_TRUE(PositionnerGroupeSurNom("Gr1"));
  const uint32_t gr1 = TableGroupe().NumeroCourant();
  ASSERT_TRUE(RechercherProfesseurParNom("DUPONT", "Jean"));
  const uint32_t dupont = TableProfesseur().NumeroCourant();
  EXPECT_TRUE(RechercherProfesseurParNom("MARTIN", "Paul"));
  // The main services (the co-teachers' sub-services come from the service table itself); a
  // service without parent is its own parent.
  std::vector<std::vector<uint32_t>> principaux;
  for (const auto& service : Services())
    if (service[1] == 1) principaux.push_back(service);
  // Two services come from 4A with Gr1, one from 3A and one from 3B. The Musique line has neither
  // class nor group and adds none.
  ASSERT_EQ(principaux.size(), 4u);
  // The group's service, co-taught, then the class's service under it.
  EXPECT_EQ(principaux[0], (std::vector<uint32_t>{principaux[0][0], 1, 0, gr1, dupont, principaux[0][0], 1}));
  // The class's service also carries the group, and its parent is the group's service,
  // principaux[0], rather than itself.
  EXPECT_EQ(principaux[1], (std::vector<uint32_t>{principaux[1][0], 1, c4A, gr1, dupont, principaux[0][0], 1}));
  // A class alone: one main service without parent; a sub-subject: a sub-service under it.
  EXPECT_EQ(principaux[2], (std::vector<uint32_t>{principaux[2][0], 1, c3A, 0, dupont, principaux[2][0], 0}));
  EXPECT_EQ(principaux[3], (std::vector<uint32_t>{principaux[3][0], 1, c3B, 0, dupont, principaux[3][0], 0}));
  ASSERT_TRUE(RechercherMatiereParLibelleEtCode("Physique", "PHYSIQUE"));
  // The sub-subject is searched under the subject made current by the line above, so these
  // searches must stay in this order.
  ASSERT_TRUE(RechercherSousMatiere(TableMatiere().NumeroCourant(), "TP"));
  // On success the sub-service becomes current, which lets the next line read its parent: the main
  // service of 3B.
  ASSERT_TRUE(RechercherService(0, TableSousMatiere().NumeroCourant(), c3B, dupont, 0));
  EXPECT_EQ(ServiceCourant().Pere, principaux[3][0]);
  // The total includes the sub-services, so the second import at the end is checked on every
  // service and not just on the main ones.
  const size_t nombre = Services().size();
  // The coefficient of 3A is set; the line with a sub-subject sets none.
  std::vector<std::pair<uint32_t, uint16_t>> coefficients;
  TableCoefficient().Parcourir([&] {
    return coefficients.emplace_back(CoefficientCourant().Classe, CoefficientCourant().Coefficient), false;
  });
  // A coefficient keeps its whole part in the high byte, so 2 is stored as 2 * 256 = 512. The 3
  // given for 3B with TP leaves no entry.
  EXPECT_EQ(coefficients, (std::vector<std::pair<uint32_t, uint16_t>>{{c3A, 2 * 256}}));
  // Again: nothing more is created.
  Importer("TImportASCIIService", "Math\xE9matiques;MATHS;;4A;Gr1;DUPONT Jean,MARTIN Paul;", ';', 0, sansCoefficient);
  EXPECT_EQ(Services().size(), nombre);
}

TEST_F(ImportationASCII, EntIdentifierOnlyWithTheOption) {
  // The option is consulted when an importer is created, so each check creates a new one after
  // changing it.
  ParametresBase().AvecENT = 0;
  EXPECT_EQ(CreerImportASCII("TImportASCIIProfesseur")->TrouverChamp("IDENTIFIANTENT"), nullptr);
  ParametresBase().AvecENT = 1;
  EXPECT_NE(CreerImportASCII("TImportASCIIProfesseur")->TrouverChamp("IDENTIFIANTENT"), nullptr);
  ParametresBase().AvecENT = 0;
}

TEST_F(ImportationASCII, StaffAndInspectors) {
  const std::vector<std::pair<std::string, std::string>> colonnes = {{"1", "NOM"}, {"2", "PRENOM"}, {"3", "MDP"}};
  EXPECT_EQ(Importer("TImportASCIIInspecteur", "LEROY;Marc;abc", ';', 0, colonnes), Bilan(1, "KorImportASCIIInspecteur"));
  ASSERT_TRUE(RechercherAgentParNom("LEROY", "Marc"));
  // The text has no function column: the kind of importer alone gives the record its function.
  EXPECT_EQ(AgentCourant().Fonction, DonnerFonctionIPR());
  EXPECT_TRUE(EstAgentCourantInspecteur());
  // A staff member's password keeps its case.
  EXPECT_EQ(DonnerMotDePasseAgentCourant(), "abc");
  // Imported as staff without a function: the inspector function goes; as inspector it comes back.
  Importer("TImportASCIIPersonnel", "LEROY;Marc;abc", ';', 0, colonnes);
  ASSERT_TRUE(RechercherAgentParNom("LEROY", "Marc"));
  EXPECT_EQ(AgentCourant().Fonction, 0u);
  // The line has two values for three mapped columns. The missing last one does not stop the
  // import from finding the agent by name and restoring the function.
  Importer("TImportASCIIInspecteur", "LEROY;Marc", ';', 0, colonnes);
  ASSERT_TRUE(RechercherAgentParNom("LEROY", "Marc"));
  EXPECT_EQ(AgentCourant().Fonction, DonnerFonctionIPR());
}

TEST_F(ImportationASCII, RejectedLinesNameTheirLineAndKeepTheOthers) {
  // The third line of the text has no name, which is mandatory, while the fourth has an empty
  // level, which is allowed.
  Importer("TImportASCIIClasse", "NOM;NIVEAU\r\n3A;3EME\r\n;4EME\r\n3B;", ';', 1);
  ASSERT_EQ(Rejets.size(), 1u);
  EXPECT_EQ(Rejets[0].rfind("Ligne 3 : ", 0), 0u) << Rejets[0];
  // One class stands before the rejected line and the other after it: a rejection undoes nothing
  // and does not stop the run.
  EXPECT_TRUE(PositionnerClasseSurNom("3A"));
  EXPECT_TRUE(PositionnerClasseSurNom("3B"));
}

// An importer that notes, for each line, whether a base modification is open, and creates the
// class its line names.
class TImportBracket : public TImportationASCII {
 public:
  void DeclarerChamps() override { AjouterChaine("NOM", true, "", "Nom", 30, true); }
  std::string DonnerLibelleType() const override { return "Essai"; }
  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    // The count is read before the class is created, so it shows what the run itself has opened
    // around the line.
    Modifications.push_back(DonnerNetBaseKor(IndiceBaseCourante())->DonnerControle().DonnerNombreModifications());
    TrouverOuCreer(rClasse, {{ValeurChaine("NOM")}}, 0);
  }
  // The list is never cleared, so entries from a real run and from a later preview follow one
  // another in it.
  std::vector<int32_t> Modifications;
};

// The shared field kinds, read as the importers read them.
class TImportGenres : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    AjouterChampCoefficient("COEF", false, "", "Coefficient");
    AjouterChampTypeDecoupage("NOTATION", false, "", "Notation");
    AjouterChampSexe("SEXE", false, "", "Sexe");
  }
  std::string DonnerLibelleType() const override { return "Essai"; }
  // Nothing is done with a line: the test puts texts into the fields itself and reads the values
  // back.
  void ImporterLigne(int32_t, TCorrespondanceImport&) override {}
};

TEST_F(ImportationASCII, SharedFieldKinds) {
  // The fields are ready as soon as Creer returns. A base constructor could not do this, since a
  // virtual call made there does not reach the derived DeclarerChamps.
  auto import = TImport::Creer<TImportGenres>();
  struct Cas {
    const char* texte;
    uint16_t mot;
  } coefficients[] = {{"2", 512}, {"2,5", 512 + 50}, {"1.25", 256 + 25}, {"0,01", 1}, {"300", 0xFFFE}, {"-1", 0xFFFE}};
  for (const auto& c : coefficients) {
    import->TrouverChamp("COEF")->Importer(c.texte, 1);
    EXPECT_EQ(import->DonnerCoefficient("COEF"), c.mot) << c.texte;
  }
  import->ViderChamps();
  // Emptying the fields also clears the mark that a value was given, so a value from one line is
  // not taken for the next one's.
  EXPECT_FALSE(import->EstRenseigne("COEF"));
  std::string trimestres;
  // The caption is fetched for type 1 and then imported, so the check is a round trip that does
  // not depend on the wording.
  DonnerLibelleTypeDecoupage(1, trimestres);
  import->TrouverChamp("NOTATION")->Importer(trimestres, 1);
  EXPECT_EQ(import->DonnerTypeDecoupage("NOTATION"), 1);
  // Only F gives 1, in lower case here. M, G and an unknown letter all give 0, and the M that
  // comes right after "f" shows that the old value is replaced.
  for (const auto& [texte, valeur] : std::vector<std::pair<std::string, int32_t>>{{"f", 1}, {"M", 0}, {"G", 0}, {"X", 0}}) {
    import->TrouverChamp("SEXE")->Importer(texte, 1);
    EXPECT_EQ(import->ValeurEnumeree("SEXE"), valeur) << texte;
  }
}

TEST_F(ImportationASCII, ARunIsOneModificationAndKeepsEveryPosition) {
  // A current class is needed before the run, so that its position can be compared afterwards.
  ASSERT_TRUE(CreerClasse("Avant"));
  const uint32_t avant = TableClasse().NumeroCourant();
  auto import = TImport::Creer<TImportBracket>();
  TFluxMemoire flux("Un\r\nDeux");
  TSourceImportTxt source(&flux, ';', 0);
  std::unique_ptr<TCorrespondanceImport> correspondance;
  // The source first builds the mapping from its columns, and the importer then ties its fields to
  // them. The run needs both steps done in this order.
  source.DefinirColonnes(correspondance);
  import->InitialiserCorrespondance(*correspondance, source);
  EXPECT_EQ(import->Importer(source, *correspondance), 2);
  // Both lines see a count of 1: the run opens one modification around all its lines, not one per
  // line. The count is back to 0 afterwards.
  EXPECT_EQ(import->Modifications, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(DonnerNetBaseKor(IndiceBaseCourante())->DonnerControle().DonnerNombreModifications(), 0);
  // Creating Un and Deux moves the current class, so the run must put the position back. This
  // check has to precede the search below, which moves it again.
  EXPECT_EQ(TableClasse().NumeroCourant(), avant);
  EXPECT_TRUE(PositionnerClasseSurNom("Deux"));
  // A preview opens no modification and creates nothing.
  auto simulation = TImport::Creer<TImportSimulation>(*import, *correspondance);
  TFluxMemoire autre("Trois");
  TSourceImportTxt source2(&autre, ';', 0);
  std::unique_ptr<TCorrespondanceImport> colonnes;
  source2.DefinirColonnes(colonnes);
  EXPECT_EQ(import->Simuler(*simulation, source2), 1);
  // The importer's line method does run during a preview, hence a third entry, and it sees no open
  // modification. TrouverOuCreer must therefore create nothing by itself while previewing.
  EXPECT_EQ(import->Modifications, (std::vector<int32_t>{1, 1, 0}));
  EXPECT_FALSE(PositionnerClasseSurNom("Trois"));
}

TEST_F(ImportationASCII, PreviewWritesNothing) {
  auto import = CreerImportASCII("TImportASCIIGroupe");
  TFluxMemoire flux("Grec;2A/2B\r\nAllemand;2C");
  TSourceImportTxt source(&flux, ';', 0);
  std::unique_ptr<TCorrespondanceImport> correspondance;
  source.DefinirColonnes(correspondance);
  import->InitialiserCorrespondance(*correspondance, source);
  // The counts are taken before the preview and compared after it, so classes already in the base
  // do not disturb the check.
  const uint32_t groupes = TableGroupe().Nombre(), classes = TableClasse().Nombre();
  auto simulation = TImport::Creer<TImportSimulation>(*import, *correspondance);
  EXPECT_EQ(import->Simuler(*simulation, source), 2);
  EXPECT_EQ(simulation->NombreLignes(), 2);
  EXPECT_EQ(TableGroupe().Nombre(), groupes);
  EXPECT_EQ(TableClasse().Nombre(), classes);
  // A preview leaves no counts that a later real run would add to its own report, and it shows no
  // message.
  EXPECT_TRUE(import->Compteurs.empty());
  EXPECT_TRUE(messages.Messages.empty());
}

}  // namespace
}  // namespace korvale
