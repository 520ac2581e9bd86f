#include "domain/DemarrageDomaine.h"
#include "domain/grades/DemarrageNotes.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/UnitesTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/NoyauBase.h"
#include "domain/orders/KorOrdreReseau.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/values/ProprietesPubliees.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "network/Reseau.h"
#include "network/orders/FSModeRequete.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale {
namespace {

// The order classes that the reference units register at start-up, by unit, in their order.
const char* const ORDRES_DES_UNITES_DE_REFERENCE[] = {
    // KorOrdresSousFamille
    "TOrdreCreerSousFamille", "TOrdreModifierNomSousFamille", "TOrdreModifierFamilleSousFamille",
    "TOrdreSupprimerSousFamille", "TOrdreSupprimerTableauSousFamille",
    // KorOrdresRelationFamille
    "TOrdreCreerRelationFamille", "TOrdreSupprimerRelationFamille", "TOrdreSupprimerTableauRelationFamille",
    // OrdresKor_StatutEleve
    "TOrdreCreerStatutsEleveParDefaut", "TOrdreCreerStatutEleveSurModele", "TOrdreCreerStatutEleve",
    "TOrdreModifierLibelleLongStatutEleve", "TOrdreModifierLibelleCourtStatutEleve",
    "TOrdreModifierCodeSconetStatutEleve", "TOrdreSupprimerStatutEleve", "TOrdreSupprimerTableauStatutsEleve",
    // OrdresKor_RelationProfessionSituation
    "TOrdreCreerRelationProfessionSituationSurModele", "TOrdreCreerRelationProfessionSituation",
    "TOrdreModifierProfessionRelationProfessionSituation", "TOrdreModifierSituationRelationProfessionSituation",
    "TOrdreSupprimerRelationProfessionSituation", "TOrdreSupprimerTableauRelationsProfessionSituation",
    // OrdresKor_Profession
    "TOrdreCreerProfessionsParDefaut", "TOrdreCreerProfessionSurModele", "TOrdreCreerProfession",
    "TOrdreModifierLibelleLongProfession", "TOrdreModifierLibelleCourtProfession",
    "TOrdreModifierCodeSconetProfession", "TOrdreSupprimerProfession", "TOrdreSupprimerTableauProfessions",
    // OrdresKor_Situation
    "TOrdreCreerSituationsParDefaut", "TOrdreCreerSituationSurModele", "TOrdreCreerSituation",
    "TOrdreModifierLibelleLongSituation", "TOrdreModifierLibelleCourtSituation", "TOrdreModifierCodeSconetSituation",
    "TOrdreSupprimerSituation", "TOrdreSupprimerTableauSituations",
    // KorOrdresRelationAgentDiscipline
    "TOrdreCreerRelationAgentDiscipline", "TOrdreSupprimerRelationAgentDiscipline",
    "TOrdreSupprimerTabRelationAgentDiscipline",
    // KorOrdresDiscipline
    "TOrdreCreerDiscipline", "TOrdreModifierCodeDiscipline", "TOrdreModifierLibelleDiscipline",
    "TOrdreSupprimerDiscipline", "TOrdreSupprimerTableauDiscipline",
    // OrdresKor_LienParente
    "TOrdreCreerLiensParenteParDefaut", "TOrdreCreerLienParenteSurModele", "TOrdreCreerLienParente",
    "TOrdreModifierLibelleLongLienParente", "TOrdreModifierLibelleCourtLienParente",
    "TOrdreModifierCodeSconetLienParente", "TOrdreSupprimerLienParente", "TOrdreSupprimerTableauLiensParente",
    // OrdresKor_MotifDeSortie
    "TOrdreCreerMotifsDeSortieParDefaut", "TOrdreCreerMotifDeSortieSurModele", "TOrdreCreerMotifDeSortie",
    "TOrdreModifierLibelleLongMotifDeSortie", "TOrdreModifierLibelleCourtMotifDeSortie",
    "TOrdreModifierCodeSconetMotifDeSortie", "TOrdreSupprimerMotifDeSortie", "TOrdreSupprimerTableauMotifsDeSortie",
    // OrdresKor_Provenance
    "TOrdreCreerProvenancesParDefaut", "TOrdreCreerProvenanceSurModele", "TOrdreCreerProvenance",
    "TOrdreModifierLibelleLongProvenance", "TOrdreModifierLibelleCourtProvenance",
    "TOrdreModifierCodeSconetProvenance", "TOrdreSupprimerProvenance", "TOrdreSupprimerTableauProvenances",
    // KorOrdresRegimeEleve
    "TOrdreModifierInternatRegimeEleve", "TOrdreModifierCodeSconetRegimeEleve",
    // OrdresKor_EtiquetteCours
    "TOrdreCreerEtiquetteCoursSurModele", "TOrdreCreerEtiquetteCours", "TOrdreModifierLibelleEtiquetteCours",
    "TOrdreSupprimerEtiquetteCours", "TOrdreSupprimerTableauEtiquettesCours",
    // OrdresKor_RelationCoursEtiquette
    "TOrdreCreerRelationCoursEtiquetteSurModele", "TOrdreCreerRelationCoursEtiquette",
    "TOrdreSupprimerRelationCoursEtiquette", "TOrdreSupprimerTableauRelationsCoursEtiquette",
};

// What a peer sees of every order class the start-up registers, in registration order: its
// name, its parent's, and each published parameter (name, type, kind, position, stored). The
// recording kept in tests/domain/enregistrements/classes-ordres.txt is made again only on purpose:
//   KORVALE_ENREGISTRER_ORDRES=1 build/test_domain --gtest_filter='DemarrageDomaine.*'
// then read the difference (git diff) before committing it.
const char* const CLASSES_ORDRES = KORVALE_ENREGISTREMENTS "/classes-ordres.txt";

// One block per class: "name < parent", then one indented line per parameter.
std::vector<std::string> DecrireClassesOrdres() {
  std::vector<std::string> blocs;
  for (TClasse classe : ClassesOrdresEnregistrees()) {
    std::ostringstream s;
    s << classe->nom << " < " << (classe->parent != nullptr ? classe->parent->nom : "-") << "\n";
    for (const TDescriptionPropriete& p : DonnerTableProprietes(classe))
      s << "  " << p.Nom << " " << p.NomDuType << " " << int(p.Type) << " "
        << (p.Classe != nullptr ? p.Classe->nom : "-") << " " << p.Position << (p.Stockee ? " stored" : "") << "\n";
    blocs.push_back(s.str());
  }
  return blocs;
}

// The blocks of a recording, as DecrireClassesOrdres writes them.
std::vector<std::string> LireBlocs(std::istream& f) {
  std::vector<std::string> blocs;
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.empty()) continue;
    if (ligne[0] != ' ' || blocs.empty()) blocs.emplace_back();
    blocs.back() += ligne + "\n";
  }
  return blocs;
}

std::string NomDuBloc(const std::string& bloc) { return bloc.substr(0, bloc.find(' ')); }

class DemarrageDomaine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::PreparerDomaineDeTest();
    InitialiserNoyauBase();
    InitialiserReseau();
    InitialiserUtilisateurs();
  }
};

TEST_F(DemarrageDomaine, EachUnitStartsOnceAndASecondRunDoesNothing) {
  FinaliserDomaine();  // whatever test of the suite started it before
  const auto unites = UnitesDemarrageDomaine();
  std::set<std::string> noms;
  for (const TUniteDemarrageDomaine& u : unites) EXPECT_TRUE(noms.insert(u.Nom).second) << u.Nom;
  EXPECT_EQ(InitialiserDomaine(), int32_t(unites.size()));
  const size_t classes = ClassesOrdresEnregistrees().size();
  EXPECT_EQ(InitialiserDomaine(), 0);
  EXPECT_EQ(ClassesOrdresEnregistrees().size(), classes);
  // Once finalised, the list runs again; what the units registered is found again, not doubled.
  FinaliserDomaine();
  EXPECT_EQ(InitialiserDomaine(), int32_t(unites.size()));
  EXPECT_EQ(ClassesOrdresEnregistrees().size(), classes);
}

TEST_F(DemarrageDomaine, EveryOrderClassIsReCreatedFromItsNameAndAStream) {
  InitialiserDomaine();
  for (const char* nom : ORDRES_DES_UNITES_DE_REFERENCE)
    EXPECT_TRUE(TSingletonMetaInfo::DonnerMetaInfoParNom(nom)) << nom << " is not registered";
  ASSERT_GT(ClassesOrdresEnregistrees().size(), std::size(ORDRES_DES_UNITES_DE_REFERENCE));
  // Each class comes back from its name as the network layer reads it. The hand-written ones
  // also go through a stream; the generated table orders carry their table's name in theirs, so a
  // blank one cannot travel (their streams are the order templates' tests).
  size_t parFlux = 0;
  for (TClasse classe : ClassesOrdresEnregistrees()) {
    const std::string nom = TSingletonMetaInfo::DonnerMetaInfoClasse(classe)->DonnerNom();
    IPtr<IInstanciateur> instanciateur = Supports<IInstanciateur>(TSingletonMetaInfo::DonnerMetaInfoParNom(nom));
    ASSERT_TRUE(instanciateur) << nom;
    TObject* modele = instanciateur->Instancier();
    if (classe == TOrdreReseauKorVale::ClasseStatique()) {  // the abstract base: never sent itself
      EXPECT_EQ(modele, nullptr);
      continue;
    }
    ASSERT_NE(modele, nullptr) << nom;
    EXPECT_EQ(modele->ClassType(), classe) << nom;
    if (modele->InheritsFrom(TOrdreDBReseauModal::ClasseStatique())) {
      Free(modele);
      continue;
    }
    TBinaryFormatter flux;
    flux.EcrireObjet(modele, Mode<TFSModeRequete>());
    Free(modele);
    flux.DonnerFlux()->DefinirPosition(0);
    TObject* relu = flux.LireObjetInstance(Mode<TFSModeRequete>());
    ASSERT_NE(relu, nullptr) << nom;
    EXPECT_EQ(relu->ClassType(), classe) << nom;
    Free(relu);
    ++parFlux;
  }
  EXPECT_GT(parFlux, 10u);
}

TEST_F(DemarrageDomaine, TheGradeUnitsSetTheirValuesBeforeAnyBaseIsOpened) {
  InitialiserDomaine();
  EXPECT_EQ(DonnerTexteCodeNote(NOTE_INAPTE, false), "Inap");
  EXPECT_EQ(DonnerTexteCodeNote(NOTE_INAPTE, true), "IN");
  // Every short text names one value, so a text reads back to the grade it came from.
  std::set<std::string> courts;
  for (int i = 0; i < NOMBRE_TEXTES_CODES_NOTE; ++i) EXPECT_TRUE(courts.insert(DonnerTextesCodesNote()[i].texteCourt).second);
  const auto verifier = [](const char* quand) {
    EXPECT_EQ(ModeHarmonisation(), 0) << quand;
    EXPECT_EQ(ProfondeurPileIndicesBase(), 0) << quand;
    for (int32_t indice = 0; indice < NOMBRE_BASES; ++indice) {
      const TParametresBase& p = ParametresBase(indice);
      EXPECT_EQ(p.OptionParametre06, 2) << quand << " slot " << indice;
      EXPECT_EQ(p.ParametreEntier08, 2) << quand << " slot " << indice;
      EXPECT_EQ(p.ParametreEntier0C, 2) << quand << " slot " << indice;
    }
  };
  verifier("first start-up");
  for (const char* nom :
       {"TOrdreCreerRelationPeriodeEleveSurModele", "TOrdreCreerRelationPeriodeEleve",
        "TOrdreAjouterMentionALEleveSurLaPeriode", "TOrdreModifierPeriodeRelationPeriodeEleve",
        "TOrdreModifierMentionRelationPeriodeEleve", "TOrdreModifierCommentaireRelationPeriodeEleve",
        "TOrdreSupprimerRelationPeriodeEleve", "TOrdreSupprimerTableauRelationsPeriodeEleve",
        "TOrdreSupprimerMentionDeLEleveSurLaPeriode", "TOrdreCreerMentionsParDefaut", "TOrdreCreerMentionSurModele",
        "TOrdreCreerMention", "TOrdreModifierLibelleMention", "TOrdreSupprimerMention", "TOrdreSupprimerTableauMentions"})
    EXPECT_TRUE(TSingletonMetaInfo::DonnerMetaInfoParNom(nom)) << nom;

  // A second start-up without a shutdown changes nothing; after the shutdown the values come back.
  ModeHarmonisation() = 1;
  ParametresBase(3).ParametreEntier08 = 7;
  EmpilerIndiceBase();
  InitialiserUnitesNotes();
  EXPECT_EQ(ModeHarmonisation(), 1);
  FinaliserUnitesNotes();
  FinaliserDomaine();
  EXPECT_EQ(CompteurUnitesNotes(), 0);
  InitialiserDomaine();
  verifier("after a shutdown");
}

void Rien() {}

// The start-up list's check: each entry starts after the units it needs, each named once and
// listed; the first entries (the base) are everyone's and named by no entry.
TEST(OrdreDemarrageDomaine, AListIsRefusedWithTheTwoUnitsItGetsWrong) {
  struct TCas {
    std::vector<TUniteDemarrageDomaine> liste;
    size_t socle;
    std::string faute;  // empty: accepted
  };
  const TCas cas[] = {
      {{{"A", Rien}, {"B", Rien, "A"}, {"C", Rien, "A B"}}, 0, ""},
      {{{"A", Rien}, {"B", Rien, " A  "}}, 0, ""},  // spaces around the names
      {{{"A", Rien}, {"B", Rien, "C"}, {"C", Rien}}, 0, "B starts before C, which it needs started first"},
      {{{"A", Rien, "A"}}, 0, "A starts before A, which it needs started first"},
      {{{"A", Rien}, {"B", Rien, "Z"}}, 0, "B needs Z, which is not in the start-up list"},
      {{{"A", Rien}, {"B", Rien}, {"A", Rien}}, 0, "A is in the start-up list twice"},
      {{{"S", Rien}, {"A", Rien}, {"B", Rien, "A"}}, 1, ""},
      {{{"S", Rien}, {"A", Rien, "S"}}, 1, "A names S, which every unit needs"},
      {{}, 0, ""},
  };
  for (const TCas& c : cas) EXPECT_EQ(VerifierOrdreDemarrage(c.liste, c.socle), c.faute) << c.faute;
}

// The program's list passes its own check, in the order its entries are written; every table a
// unit registers refers only to tables of units it says it needs.
TEST_F(DemarrageDomaine, TheProgramsListStartsEachUnitAfterWhatItNeeds) {
  const auto unites = UnitesDemarrageDomaine();
  EXPECT_EQ(VerifierOrdreDemarrage(unites, 2), "");
  FinaliserDomaine();
  EXPECT_NO_THROW(InitialiserDomaine());
  EXPECT_EQ(VerifierReferencesDemarrage(unites), "");
  // The order is the one the entries are written in: the parameters first, the cleaning last.
  EXPECT_STREQ(unites.front().Nom, "KorParametresBase");
  EXPECT_STREQ(unites.back().Nom, "EtapesNettoyage");
  // A unit that no longer says it needs the assignments, whose grades refer to them, is caught
  // (when this process registered both tables from the list first, as the program does).
  std::vector<TUniteDemarrageDomaine> sansDevoirs(unites.begin(), unites.end());
  for (TUniteDemarrageDomaine& u : sansDevoirs)
    if (std::string(u.Nom) == "KorNoteDEleve") u.Apres = "";
  if (UniteDeTable(".NOE") != nullptr && UniteDeTable(".DEV") != nullptr) {
    EXPECT_EQ(VerifierReferencesDemarrage(sansDevoirs),
              "KorNoteDEleve: .NOE.Eleve refers to .ELE, a table of KorEleve, which KorNoteDEleve does not say it needs");
  }
  FinaliserDomaine();
}

// Every order keeps its wire name, its parent, its parameters and its place in the registration
// list, whatever the way its class is written.
TEST_F(DemarrageDomaine, EveryOrderClassKeepsItsNameAndParametersAsRecorded) {
  InitialiserDomaine();
  const std::vector<std::string> obtenus = DecrireClassesOrdres();
  ASSERT_GT(obtenus.size(), 500u);
  if (std::getenv("KORVALE_ENREGISTRER_ORDRES") != nullptr) {
    std::ofstream f(CLASSES_ORDRES, std::ios::binary);
    for (const std::string& bloc : obtenus) f << bloc;
    GTEST_SKIP() << "recorded in " << CLASSES_ORDRES;
  }
  std::ifstream f(CLASSES_ORDRES, std::ios::binary);
  ASSERT_TRUE(f) << CLASSES_ORDRES;
  const std::vector<std::string> attendus = LireBlocs(f);
  ASSERT_GT(attendus.size(), 500u);
  // The classes other tests of this program registered (their own, the web's) are not the
  // start-up's: only the recorded names are compared, in the order they were registered.
  std::set<std::string> noms;
  for (const std::string& bloc : attendus) noms.insert(NomDuBloc(bloc));
  std::vector<std::string> compares;
  for (const std::string& bloc : obtenus)
    if (noms.count(NomDuBloc(bloc)) != 0) compares.push_back(bloc);
  for (size_t i = 0; i < attendus.size(); ++i) {
    ASSERT_LT(i, compares.size()) << "missing from " << NomDuBloc(attendus[i]) << " on";
    ASSERT_EQ(attendus[i], compares[i]) << "class " << i + 1;
  }
}

}  // namespace
}  // namespace korvale
