// What an owner's deletion does to the records that name it by a reference field whose rule
// deletes them, or by a kind and a number, over the whole domain started as the program starts
// it: each such record goes, a record of the same table naming another owner stays, and the steps
// a deletion takes in a fixed order still see the records of the later steps. The domain and the web tables are started
// as the program starts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/DemarrageDomaine.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorSimulation.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorEtiquetteCours.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorService.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "web/DemarrageWeb.h"

namespace korvale {
namespace {

TTableDomaine& Table(std::string_view extension) {
  TTableDomaine* t = DonnerTableDomaine(extension);
  if (t == nullptr) throw std::runtime_error("no table " + std::string(extension));
  return *t;
}

// A new record of the table of `extension`, its other fields blank, whose named reference
// fields hold the given record numbers; its number (0: refused).
uint32_t NouvelArticle(std::string_view extension, std::vector<std::pair<std::string_view, uint32_t>> references) {
  TTableDomaine& t = Table(extension);
  std::vector<uint8_t> article(t.Description().TailleMemoire);
  t.InitialiserArticle(article.data());
  for (const auto& [nom, numero] : references) {
    bool trouve = false;
    for (const TChampTable& c : t.Description().Champs)
      if (c.Nom != nullptr && nom == c.Nom) {
        octets_le::EcrireU32(article.data() + c.Offset, numero);
        trouve = true;
      }
    EXPECT_TRUE(trouve) << extension << " " << nom;
  }
  TTableDomaine::TPosition position(t);
  return t.Creer(article.data()) ? t.NumeroCourant() : 0;
}

bool Present(std::string_view extension, uint32_t numero) { return numero != 0 && Table(extension).Existe(numero); }

// The records of the table of `extension` whose field `nom` names record `numero`.
std::vector<uint32_t> Nommant(std::string_view extension, std::string_view nom, uint32_t numero) {
  const TTableDomaine& t = Table(extension);
  const auto& champs = t.Description().Champs;
  for (size_t i = 1; i < champs.size(); ++i)
    if (champs[i].Nom != nullptr && nom == champs[i].Nom) return t.NumerosReferant(int16_t(i), numero);
  ADD_FAILURE() << extension << " " << nom;
  return {};
}

// The owners a case makes, by their own creations.
uint32_t Professeur(const char* nom) { return CreerProfesseur(nom, "P") ? TableProfesseur().NumeroCourant() : 0; }
uint32_t Groupe(const char* nom) { return CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0; }
uint32_t Classe(const char* nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
uint32_t Matiere(const char* nom) { return CreerMatiere(nom, nom, 0, false, 0) ? TableMatiere().NumeroCourant() : 0; }
uint32_t Niveau(const char* nom) { return CreerNiveau(nom, 1) ? TableNiveau().NumeroCourant() : 0; }
uint32_t Simulation(const char* nom) { return CreerSimulation(0, nom) ? TableSimulation().NumeroCourant() : 0; }
// A course of a new class named after it, in the first weeks.
uint32_t Cours(const char* nom) {
  TArticleCours a{};
  a.Classe = Classe(("COURS " + std::string(nom)).c_str());
  a.Place = 1;
  a.Duree = 1;
  for (int32_t s = 1; s <= 3; ++s) a.Domaine.Ajouter(s);
  return a.Classe != 0 && CreerCours(a) ? TableCours().NumeroCourant() : 0;
}

uint32_t Eleve(const char* nom) {
  return CreerEleve(nom, "Eva", 0, ParametresBase().DebutAnneeScolaire) ? TableEleve().NumeroCourant() : 0;
}
uint32_t Responsable(const char* nom) {
  TArticleResponsable a;
  InitialiserArticleResponsable(a);
  a.Personnes[0].Nom.Ecrire(nom);
  a.Personnes[0].Prenom.Ecrire("Eva");
  return CreerResponsable(a) ? TableResponsable().NumeroCourant() : 0;
}
uint32_t MaitreDeStage(const char* nom) {
  return CreerEntreprise(nom) && CreerMaitreDeStage(TableEntreprise().NumeroCourant(), nom, "Eva")
             ? TableMaitreDeStage().NumeroCourant()
             : 0;
}
uint32_t Agent(const char* nom) { return CreerAgent(nom, "Eva") ? TableAgent().NumeroCourant() : 0; }

uint32_t Etiquette(const char* nom) {
  return CreerEtiquetteCoursDeLibelle(nom) ? TableEtiquetteCours().NumeroCourant() : 0;
}

// The owner's deletion as the program runs it, on its record number.
void Supprimer(std::string_view extension, bool (*suppression)(), uint32_t numero) {
  Table(extension).SurReference(numero, [suppression] { return suppression(), false; });
}

// A dependant: a record of table `Extension` naming the owner by field `Champ`, the other
// fields given (an event, an item, another record it needs); the record naming the other owner
// takes `AutresSecond` when given (a unique key would refuse it otherwise).
struct TDependant {
  const char* Extension;
  const char* Champ;
  std::vector<std::pair<std::string_view, uint32_t>> Autres, AutresSecond = {};
};

struct TCasSuppression {
  const char* Nom;
  const char* Extension;                // the owner's table
  uint32_t (*Creer)(const char* nom);   // a new owner
  bool (*Suppression)();                // its deletion, on the current record
  std::vector<TDependant> (*Dependants)();
};

class ReglesSuppression : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::InitialiserDomaineEntierDeTest();
    InitialiserTablesWeb();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override { base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR"); }
  void TearDown() override { base.reset(); }
  essai::TDossierEssai dossier{"reglessuppression"};
  essai::PBaseDomaineDeTest base;
};

// Records the dependants need beside their owner: an agenda event, a web item.
uint32_t Evenement() { return NouvelArticle(".IEV", {}); }
uint32_t Information() { return NouvelArticle(".IID", {}); }

TEST_F(ReglesSuppression, AnOwnersDeletionTakesTheRecordsNamingItAndLeavesTheOthers) {
  const TCasSuppression cas[] = {
      {"teacher", ".PRO", Professeur, SupprimerProfesseur,
       [] {
         return std::vector<TDependant>{{".BAP", "Professeur", {}},
                                        {".RCP", "Professeur", {}},
                                        {".ABP", "Professeur", {}},
                                        {".IEP", "Professeur", {{"Evenement", Evenement()}}},
                                        {".SIM", "Professeur", {}}};
       }},
      {"group", ".GRO", Groupe, SupprimerGroupe,
       [] {
         return std::vector<TDependant>{{".RGC", "Groupe", {}},
                                        {".IEG", "Groupe", {{"Evenement", Evenement()}}},
                                        {".IRG", "Groupe", {{"Information", Information()}}}};
       }},
      {"class", ".CLA", Classe, SupprimerClasse,
       [] {
         return std::vector<TDependant>{{".RCS", "Classe", {}},
                                        {".IEC", "Classe", {{"Evenement", Evenement()}}},
                                        {".IRC", "Classe", {{"Information", Information()}}}};
       }},
      {"subject", ".MAT", Matiere, SupprimerMatiere,
       [] {
         return std::vector<TDependant>{{".COE", "Matiere", {}},
                                        {".SSM", "Matiere", {}},
                                        {".RME", "Matiere", {{"Ordre", 1}}, {{"Ordre", 2}}}};
       }},
      {"simulation", ".SIM", Simulation, SupprimerSimulation,
       [] { return std::vector<TDependant>{{".COE", "Simulation", {}}}; }},
      {"level", ".NIV", Niveau, SupprimerNiveau,
       [] {
         return std::vector<TDependant>{{".RNM", "Niveau", {}}, {".RON", "Niveau", {}}, {".RNP", "Niveau", {}}};
       }},
      {"course", ".COU", Cours, SupprimerCours,
       [] {
         return std::vector<TDependant>{{".RCP", "Cours", {}},
                                        {".RCR", "CoursNormal", {}},
                                        {".RCR", "CoursSubstitut", {}},
                                        {".ANC", "Cours", {}},
                                        {".RCL", "Cours", {}}};
       }},
      {"course label", ".ECO", Etiquette, [] { return SupprimerEtiquetteCoursCourante(); },
       [] { return std::vector<TDependant>{{".RCL", "Etiquette", {{"Semaine", 1}}, {{"Semaine", 2}}}}; }},
  };
  for (const TCasSuppression& c : cas) {
    SCOPED_TRACE(c.Nom);
    const uint32_t owner = c.Creer("ESSAI A"), autre = c.Creer("ESSAI B");
    ASSERT_NE(owner, 0u);
    ASSERT_NE(autre, 0u);
    struct TPaire {
      const char* Extension;
      uint32_t Nommant, NommantAutre;
    };
    std::vector<TPaire> paires;
    for (TDependant d : c.Dependants()) {
      SCOPED_TRACE(d.Extension);
      std::vector<std::pair<std::string_view, uint32_t>> champs = d.Autres;
      champs.emplace_back(d.Champ, owner);
      const uint32_t nommant = NouvelArticle(d.Extension, champs);
      if (!d.AutresSecond.empty()) champs = d.AutresSecond, champs.emplace_back(d.Champ, owner);
      champs.back().second = autre;
      const uint32_t nommantAutre = NouvelArticle(d.Extension, champs);
      ASSERT_TRUE(Present(d.Extension, nommant) && Present(d.Extension, nommantAutre));
      paires.push_back({d.Extension, nommant, nommantAutre});
    }
    Supprimer(c.Extension, c.Suppression, owner);
    EXPECT_FALSE(Table(c.Extension).Existe(owner));
    for (const TPaire& p : paires) {
      EXPECT_FALSE(Present(p.Extension, p.Nommant)) << p.Extension;
      EXPECT_TRUE(Present(p.Extension, p.NommantAutre)) << p.Extension;
    }
  }
}

// A deleted period takes every record that names it: its class and level relations, its
// coefficient sets.
TEST_F(ReglesSuppression, ADeletedPeriodTakesItsRelationsAndCoefficientSets) {
  ASSERT_NE(Classe("6A"), 0u);
  ASSERT_TRUE(CreerPeriode("ESSAI", 0x0109, 1));
  const uint32_t periode = TablePeriode().NumeroCourant();
  std::vector<std::pair<const char*, uint32_t>> nommants;
  for (uint32_t r : Nommant(".RPC", "Periode", periode)) nommants.emplace_back(".RPC", r);
  ASSERT_FALSE(nommants.empty());  // the new period's relation with the class
  nommants.emplace_back(".RNP", NouvelArticle(".RNP", {{"Periode", periode}, {"Niveau", Niveau("ESSAI")}}));
  nommants.emplace_back(".JEU", NouvelArticle(".JEU", {{"Periode", periode}}));
  for (const auto& [extension, numero] : nommants) ASSERT_TRUE(Present(extension, numero)) << extension;
  TablePeriode().SurReference(periode, [] { return SupprimerPeriodeCourante(), false; });
  EXPECT_FALSE(TablePeriode().Existe(periode));
  for (const auto& [extension, numero] : nommants) EXPECT_FALSE(Present(extension, numero)) << extension;
}

// The deletions whose steps come in a fixed order take the records of a rule at their step: a
// step before sees them, a step after does not.
TEST_F(ReglesSuppression, TheRulesStepsKeepTheirPlaceAmongTheDeletionsSteps) {
  std::vector<std::string> vus;
  // Which of the named records are still there when a step runs.
  std::vector<std::pair<const char*, uint32_t>> suivis;
  const auto noter = [&](const char* etape) {
    std::string ligne = etape;
    for (const auto& [extension, numero] : suivis)
      if (Present(extension, numero)) ligne += std::string(" ") + extension;
    vus.push_back(ligne);
  };
  // The test's steps beside the units' ones, taken away after the test.
  TRestaurationCrochets<TCrochetsProfesseur> crochetsProfesseur{CrochetsProfesseur(), false};
  TRestaurationCrochets<TCrochetsGroupe> crochetsGroupe{CrochetsGroupe(), false};
  TRestaurationCrochets<TCrochetsMatiere> crochetsMatiere{CrochetsMatiere(), false};
  TRestaurationCrochets<TCrochetsClasse> crochetsClasse{CrochetsClasse(), false};
  TCrochetsProfesseur& p = CrochetsProfesseur();
  p.RetirerProfesseurPrincipal.Enregistrer("essai", [&](uint32_t) { noter("principal"); });
  p.SupprimerCorrespondancesImport.Enregistrer("essai", [&](uint32_t) { noter("correspondances"); });
  p.SupprimerRelationsFamille.Enregistrer("essai", [&](uint32_t) { noter("familles"); });
  const uint32_t martin = Professeur("MARTIN");
  suivis = {{".BAP", NouvelArticle(".BAP", {{"Professeur", martin}})},
            {".RCP", NouvelArticle(".RCP", {{"Professeur", martin}})},
            {".IEP", NouvelArticle(".IEP", {{"Professeur", martin}, {"Evenement", Evenement()}})},
            {".SIM", NouvelArticle(".SIM", {{"Professeur", martin}})}};
  Supprimer(".PRO", SupprimerProfesseur, martin);
  EXPECT_EQ(vus, (std::vector<std::string>{"principal .BAP .RCP .IEP .SIM", "correspondances .IEP .SIM", "familles .SIM"}));

  vus.clear();
  TCrochetsGroupe& g = CrochetsGroupe();
  g.SupprimerServices.Enregistrer("essai", [&](uint32_t) { noter("services"); });
  g.SupprimerCours.Enregistrer("essai", [&](uint32_t) { noter("cours"); });
  const uint32_t groupe = Groupe("LATIN");
  suivis = {{".IRG", NouvelArticle(".IRG", {{"Groupe", groupe}, {"Information", Information()}})},
            {".RGC", NouvelArticle(".RGC", {{"Groupe", groupe}, {"Classe", Classe("5B")}})}};
  Supprimer(".GRO", SupprimerGroupe, groupe);
  EXPECT_EQ(vus, (std::vector<std::string>{"services .RGC", "cours"}));

  // The test's cascades on tables that have none of their own, each seeing its records go.
  struct TSansCascades {
    ~TSansCascades() {
      for (const char* e : {".COE", ".RCR", ".ANC", ".RCL"}) Table(e).DefinirCascadeSuppression(nullptr);
    }
  } sansCascades;
  const auto voirPartir = [&](std::vector<const char*> tables) {
    for (const char* e : tables) Table(e).DefinirCascadeSuppression([&noter, e] { noter(e); });
  };

  // A subject's coefficients go first, then its sub-subjects.
  vus.clear();
  voirPartir({".COE"});
  TCrochetsMatiere& m = CrochetsMatiere();
  m.SupprimerServices.Enregistrer("essai", [&](uint32_t) { noter("services"); });
  m.SupprimerDispenses.Enregistrer("essai", [&](uint32_t) { noter("dispenses"); });
  const uint32_t grec = Matiere("GREC");
  suivis = {{".COE", NouvelArticle(".COE", {{"Matiere", grec}})},
            {".SSM", NouvelArticle(".SSM", {{"Matiere", grec}})},
            {".RME", NouvelArticle(".RME", {{"Matiere", grec}})}};
  Supprimer(".MAT", SupprimerMatiere, grec);
  EXPECT_EQ(vus, (std::vector<std::string>{".COE .COE .SSM .RME", "services .RME", "dispenses"}));
  Table(".COE").DefinirCascadeSuppression(nullptr);

  // A class's web links go before what leaving the class takes.
  vus.clear();
  CrochetsClasse().QuitterClasse.Enregistrer("essai", [&](uint32_t) { noter("quitter"); });
  const uint32_t classe = Classe("4C");
  suivis = {{".IEC", NouvelArticle(".IEC", {{"Classe", classe}, {"Evenement", Evenement()}})},
            {".RCS", NouvelArticle(".RCS", {{"Classe", classe}})}};
  Supprimer(".CLA", SupprimerClasse, classe);
  EXPECT_EQ(vus, (std::vector<std::string>{"quitter .RCS"}));

  // A course's contents go first, then its teacher relations, substitution relations,
  // cancellations and label relations.
  vus.clear();
  TRestaurationCrochets<TCrochetsCours> crochetsCours{CrochetsCours(), false};
  CrochetsCours().SupprimerContenus.Enregistrer("essai", [&](uint32_t) { noter("contenus"); });
  voirPartir({".RCR", ".ANC", ".RCL"});
  const uint32_t cours = Cours("3D");
  suivis = {{".RCP", NouvelArticle(".RCP", {{"Cours", cours}})},
            {".RCR", NouvelArticle(".RCR", {{"CoursNormal", cours}})},
            {".ANC", NouvelArticle(".ANC", {{"Cours", cours}})},
            {".RCL", NouvelArticle(".RCL", {{"Cours", cours}})}};
  Supprimer(".COU", SupprimerCours, cours);
  EXPECT_FALSE(Present(".COU", cours));
  EXPECT_EQ(vus, (std::vector<std::string>{"contenus .RCP .RCR .ANC .RCL", ".RCR .RCR .ANC .RCL", ".ANC .ANC .RCL",
                                           ".RCL .RCL"}));
}

// A service's deletion takes its assignments first, then its appreciations of both kinds and its
// period-service relations, then what it counted for: its teacher's statistics, its level and
// family relation (it was the last service of them), and the student-pillar relations evaluated
// through it lose it last. Another service's records stay.
TEST_F(ReglesSuppression, AServicesDeletionTakesItsDataStepByStep) {
  ASSERT_TRUE(CreerNiveau("CINQUIEME", 1));
  const uint32_t niveau = TableNiveau().NumeroCourant();
  const uint32_t classe = Classe("5A"), autreClasse = Classe("5B");
  ASSERT_TRUE(TableClasse().SurReference(classe, [niveau] { return ModifierNiveauClasse(niveau); }));
  ASSERT_TRUE(CreerMetaMatiere("HG", "Histoire", 0));
  ASSERT_TRUE(CreerMatiere("Histoire", "HIS", TableMetaMatiere().NumeroCourant(), false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  const uint32_t professeur = Professeur("MARTIN");
  const uint32_t service = essai::NouveauServicePrincipal(matiere, professeur, classe, 0);
  const uint32_t autre = essai::NouveauServicePrincipal(matiere, Professeur("DURAND"), autreClasse, 0);
  ASSERT_NE(service, 0u);
  ASSERT_NE(autre, 0u);
  ASSERT_TRUE(CreerEleve("NOIR", "Eva", classe, ParametresBase().DebutAnneeScolaire));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(CreerPilierDeCompetence("Langue", "LANGUE"));
  const uint32_t pilier = TablePilierDeCompetence().NumeroCourant();

  TDescriptionDevoir d;
  d.Service = service;
  d.Date = ParametresBase().DebutAnneeScolaire + 20;
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{service, 1, 0}}));
  const uint32_t devoir = TableDevoir().NumeroCourant();
  const std::vector<uint32_t> rds = Nommant(".RDS", "Service", service);
  ASSERT_EQ(rds.size(), 1u);
  const std::vector<uint32_t> rnm = Nommant(".RNM", "Niveau", niveau), rpm = Nommant(".RPM", "Professeur", professeur);
  ASSERT_EQ(rnm.size(), 1u);  // made with the service
  ASSERT_EQ(rpm.size(), 1u);
  ASSERT_FALSE(Nommant(".RPS", "Service", service).empty());
  const uint32_t aps = NouvelArticle(".APS", {{"Service", service}, {"Eleve", eleve}});
  const uint32_t apa = NouvelArticle(".APA", {{"Service", service}, {"Eleve", eleve}});
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, pilier, service));
  const std::vector<uint32_t> rei = Nommant(".REI", "Service", service);
  ASSERT_EQ(rei.size(), 1u);
  // The other service's records.
  const uint32_t apsAutre = NouvelArticle(".APS", {{"Service", autre}});
  const uint32_t apaAutre = NouvelArticle(".APA", {{"Service", autre}});
  const size_t rpsAutre = Nommant(".RPS", "Service", autre).size();
  ASSERT_TRUE(Present(".APS", apsAutre) && Present(".APA", apaAutre) && rpsAutre > 0);

  // Which of the service's records are still there at each step.
  std::vector<std::string> vus;
  const std::vector<std::pair<const char*, std::function<bool()>>> suivis = {
      {".DEV", [&] { return Present(".DEV", devoir); }},
      {".RDS", [&] { return Present(".RDS", rds[0]); }},
      {".APS", [&] { return Present(".APS", aps); }},
      {".APA", [&] { return Present(".APA", apa); }},
      {".RPS", [&] { return !Nommant(".RPS", "Service", service).empty(); }},
      {".RPM", [&] { return Present(".RPM", rpm[0]); }},
      {".RNM", [&] { return Present(".RNM", rnm[0]); }},
      {".REI", [&] { return !Nommant(".REI", "Service", service).empty(); }}};
  const auto noter = [&](const char* etape) {
    std::string ligne = etape;
    for (const auto& [nom, present] : suivis)
      if (present()) ligne += std::string(" ") + nom;
    vus.push_back(ligne);
  };
  TRestaurationCrochets<TCrochetsService> crochetsService{CrochetsService(), false};
  CrochetsService().SupprimerStatistiquesService.Enregistrer("essai", [&](uint32_t) { noter("statistiques"); });
  struct TSansCascades {
    ~TSansCascades() {
      for (const char* e : {".RDS", ".APS", ".APA", ".RNM"}) Table(e).DefinirCascadeSuppression(nullptr);
    }
  } sansCascades;
  for (const char* e : {".RDS", ".APS", ".APA", ".RNM"}) Table(e).DefinirCascadeSuppression([&noter, e] { noter(e); });

  Supprimer(".SER", SupprimerService, service);
  EXPECT_FALSE(Present(".SER", service));
  EXPECT_EQ(vus, (std::vector<std::string>{".RDS .DEV .RDS .APS .APA .RPS .RPM .RNM .REI",
                                           ".APS .APS .APA .RPS .RPM .RNM .REI", ".APA .APA .RPS .RPM .RNM .REI",
                                           "statistiques .RNM .REI", ".RNM .RNM .REI"}));
  // The student keeps his pillar relation, without service.
  EXPECT_EQ(Nommant(".REI", "Eleve", eleve), rei);
  EXPECT_TRUE(Nommant(".REI", "Service", service).empty());
  EXPECT_TRUE(Present(".APS", apsAutre));
  EXPECT_TRUE(Present(".APA", apaAutre));
  EXPECT_EQ(Nommant(".RPS", "Service", autre).size(), rpsAutre);
}

// A web user's connection days go with him, in each space: the user who takes his number next
// starts with his own days only.
TEST_F(ReglesSuppression, AWebUsersDeletionTakesHisConnectionDays) {
  struct TCas {
    uint8_t Espace;
    const char* Extension;
    uint32_t (*Creer)(const char* nom);
    bool (*Suppression)();
  };
  const TCas cas[] = {
      {EI_Professeurs, ".PRO", Professeur, SupprimerProfesseur},
      {EI_Responsables, ".REP", Responsable, SupprimerResponsable},
      {EI_Eleves, ".ELE", Eleve, SupprimerEleve},
      {EI_MaitresDeStage, ".MDS", MaitreDeStage, [] { return SupprimerMaitreDeStage(), false; }},
      {EI_Personnels, ".AGE", Agent, SupprimerAgentCourant},
  };
  const TDateTime jour = ParametresBase().DebutAnneeScolaire + 10;
  // The connection days of (space, user, person) in each month, none without a record.
  const auto jours = [](uint8_t espace, uint32_t utilisateur, int32_t personne) {
    TArticleStatsUtilisateurInternet modele{};
    modele.GenreUtilisateur = espace;
    modele.Utilisateur = utilisateur;
    modele.Personne = personne;
    TTableDomaine::TPosition position(TableStatsUtilisateurInternet());
    return TableStatsUtilisateurInternet().Rechercher(3, OctetsArticle(modele))
               ? std::optional(StatsUtilisateurInternetCourant().JoursConnexion)
               : std::nullopt;
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Extension);
    const int32_t personne = c.Espace == EI_Responsables ? 1 : 0;
    const uint32_t utilisateur = c.Creer("DUPONT");
    ASSERT_NE(utilisateur, 0u);
    EnregistrerConnexionUtilisateurInternet(c.Espace, utilisateur, personne, jour);
    EnregistrerConnexionUtilisateurInternet(c.Espace, utilisateur, personne, jour + 1);
    if (c.Espace == EI_Responsables) EnregistrerConnexionUtilisateurInternet(c.Espace, utilisateur, 2, jour);
    ASSERT_TRUE(jours(c.Espace, utilisateur, personne).has_value());
    Supprimer(c.Extension, c.Suppression, utilisateur);
    ASSERT_FALSE(Table(c.Extension).Existe(utilisateur));
    for (int32_t p : {0, 1, 2}) EXPECT_FALSE(jours(c.Espace, utilisateur, p).has_value()) << p;
    // The next user connects on another day; the freed number's days are not his.
    const uint32_t suivant = c.Creer("DURAND");
    ASSERT_NE(suivant, 0u);
    EnregistrerConnexionUtilisateurInternet(c.Espace, suivant, personne, jour + 2);
    TFixedArrayOfDomaineJour attendus{};
    const TDateDecodee d = DecoderDate(jour + 2);
    attendus.AjouterJour(d.Mois, d.Jour);
    const auto vus = jours(c.Espace, suivant, personne);
    ASSERT_TRUE(vus.has_value());
    EXPECT_EQ(std::memcmp(vus->Masques, attendus.Masques, sizeof attendus.Masques), 0);
  }
}

// A meal absence's follow-ups go with it whatever its meals' state and whichever route deletes
// it: its own deletion, its family's deletion request, its student's deletion. Another meal
// absence's follow-up stays.
TEST_F(ReglesSuppression, AMealAbsenceTakesItsFollowUpsWhateverItsMealsState) {
  enum class TRoute { Routine, Requete, Eleve };
  struct TCas {
    const char* Nom;
    uint8_t Etat;  // the midday meal's
    TRoute Route;
  };
  const TCas cas[] = {
      {"validated, its deletion", REPAS_PREVU | REPAS_EFFECTIF | REPAS_VALIDE, TRoute::Routine},
      {"planned only, its deletion", REPAS_PREVU | REPAS_EFFECTIF, TRoute::Routine},
      {"validated, the request", REPAS_EFFECTIF | REPAS_VALIDE, TRoute::Requete},
      {"planned only, the request", REPAS_PREVU, TRoute::Requete},
      {"validated, its student's deletion", REPAS_EFFECTIF | REPAS_VALIDE, TRoute::Eleve},
      {"planned only, its student's deletion", REPAS_PREVU, TRoute::Eleve},
  };
  EtatEnvoiDeTest envoi;
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  const uint32_t autreEleve = Eleve("AUTRE");
  ASSERT_NE(autreEleve, 0u);
  double decalage = 0;
  // A meal absence of `eleve` on a day of its own, and a follow-up naming it.
  const auto absenceSuivie = [&](uint32_t eleve, uint8_t etat) {
    TArticleAbsenceRepas a{};
    a.Eleve = eleve;
    a.Date = debut + ++decalage;
    a.Etat[0] = etat;
    const uint32_t absence = TableAbsenceRepas().Creer(OctetsArticle(a)) ? TableAbsenceRepas().NumeroCourant() : 0;
    TArticleSuivi s{};
    s.GenreSource = GSS_AbsenceRepas;
    s.Source = absence;
    EXPECT_TRUE(absence != 0 && CreerSuivi(s));
    return absence;
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const uint32_t eleve = Eleve(c.Nom);
    ASSERT_NE(eleve, 0u);
    const uint32_t absence = absenceSuivie(eleve, c.Etat), autre = absenceSuivie(autreEleve, c.Etat);
    ASSERT_NE(DonnerPremierSuiviDeSource(absence, GSS_AbsenceRepas), 0u);
    switch (c.Route) {
      case TRoute::Routine: Supprimer(".ABR", SupprimerAbsenceRepas, absence); break;
      case TRoute::Requete: {
        const uint32_t code = TableAbsenceRepas().CodeRequete(OP_SUPPRIMER);
        DefinirRequeteCourante(code);
        TraiterRequeteRadirir(code, TableAbsenceRepas().DonnerIdent(absence), 0, nullptr);
        ViderPileTraitement();
        break;
      }
      case TRoute::Eleve: Supprimer(".ELE", SupprimerEleve, eleve); break;
    }
    ASSERT_FALSE(TableAbsenceRepas().Existe(absence));
    EXPECT_EQ(DonnerPremierSuiviDeSource(absence, GSS_AbsenceRepas), 0u);
    EXPECT_NE(DonnerPremierSuiviDeSource(autre, GSS_AbsenceRepas), 0u);
  }
}

}  // namespace
}  // namespace korvale
