/*
 * Exercises the import assistant's window, from the state it displays to the imports and builds it
 * runs. The kind, written to a global before construction, decides the rows, the option boxes and
 * the action. Ticking a box, changing folder or toggling a row then alters the state, texts and
 * button that the tests read back. The actions are followed through callbacks installed in the
 * service globals and through the base's journal. Since options, import plan and services outlive
 * a window, the fixtures drop the window first and then reset them.
 */
#include "exchange/bases/FicheBasesGEP1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "domain/reference/KorInformationBase.h"
#include "domain/structure/KorResponsable.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/DBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/bases/StructuresGEP.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "server/KorVersion.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/exchange/bases/AssistantImportDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/exchange/EchangesDeTest.h"

namespace korvale {
namespace {

void ToucherFichierAssistant(const std::string& chemin) {
  // ofstream creates no folders, so the parent has to exist first.
  std::filesystem::create_directories(std::filesystem::path(chemin).parent_path());
  std::ofstream(chemin) << "x";
}

// The window over a folder of the test, every global it writes put back after each test.
class AssistantImport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The options are globals, so a window would otherwise open with those left by an earlier
    // test.
    EtatGEP() = {};
    EtatImportEntites() = {};
  }
  void TearDown() override {
    // Before the reset, because the window's end still writes to the options.
    fiche_.reset();
    essai::RemettreEtatAssistantImport();
  }
  TFicheBasesGEP1& Ouvrir(uint8_t genre) {
    // The constructor takes no kind, so the global must be set before it runs. The reference
    // returned lives until the next Ouvrir or reset.
    TypeImportBase() = genre;
    fiche_ = std::make_unique<TFicheBasesGEP1>(dossier_.Chemin.string());
    return *fiche_;
  }
  // The display position of the data row of that name.
  size_t Ligne(const std::string& nom) const {
    const std::vector<TLigneAssistant> lignes = fiche_->Lignes();
    for (size_t n = 0; n < lignes.size(); ++n)
      if (lignes[n].Nom == nom) return n;
    ADD_FAILURE() << nom;
    // One past the last row, so that at() in Selectionnee throws instead of reading another row.
    return lignes.size();
  }
  bool Selectionnee(const std::string& nom) const { return fiche_->Lignes().at(Ligne(nom)).Selectionne; }
  void ToutDeselectionner() {
    const std::vector<TLigneAssistant> lignes = fiche_->Lignes();
    // BasculerSelection flips a row, so those already deselected are skipped; calling it on them
    // would select them.
    for (size_t n = 0; n < lignes.size(); ++n)
      if (lignes[n].Selectionne) fiche_->BasculerSelection(n);
  }

  test::TDossierEchanges dossier_;
  test::TMessagesEchanges messages_;
  std::unique_ptr<TFicheBasesGEP1> fiche_;
};

TEST(GenresAssistantImport, EveryKindHasItsKeySessionAndActionAndOthersDoNothing) {
  ASSERT_EQ(GenresAssistantImport().size(), 10u);
  for (uint8_t genre = 1; genre <= 10; ++genre) EXPECT_EQ(DonnerGenreAssistantImport(genre)->Genre, genre);
  // Kinds such as 0 and 11 give a null pointer, which a caller has to test before reading the
  // entry.
  for (uint8_t genre : {0, 11, 12}) EXPECT_EQ(DonnerGenreAssistantImport(genre), nullptr);
  EXPECT_STREQ(DonnerGenreAssistantImport(3)->CleSession, "Base QV");
  EXPECT_EQ(DonnerGenreAssistantImport(6)->Action, TActionAssistant::ImporterDonneesDBaseLum2Vale);
  EXPECT_EQ(DonnerCouleurOptionAssistant(true, 1), 0xFFDEDA);
  EXPECT_EQ(DonnerCouleurOptionAssistant(false, 6), kCouleurSansOption);
}

TEST_F(AssistantImport, TheStatesOfAGepImportFollowTheOptionsFilesAndRows) {
  TFicheBasesGEP1& f = Ouvrir(4);
  // The five files that the absences need; the removal of one of them below is enough to make the
  // import partial.
  for (const char* nom : {"F_UAA.DBF", "F_NOMA.DBF", "F_CALEND.DBF", "F_ELE.DBF", "F_EABS.DBF"}) ToucherFichierAssistant(dossier_ / nom);
  // The files came after the window opened. Giving it the same folder again makes it look at the
  // disk anew.
  f.ChangerDossier(dossier_.Chemin.string());
  // No box ticked: nothing to import, whatever the folder holds.
  EXPECT_EQ(f.TextePartiel(), "EcnBaseGEP1CochezDonneesAImporter");
  EXPECT_FALSE(f.BoutonActif());
  EXPECT_EQ(f.Etat(), TFicheBasesGEP1::EtatInutilisable);

  f.CocherOptionGEP(1, true);  // every file of the absences there
  EXPECT_EQ(OptionsImportGEP(), OGEP_Absences);
  EXPECT_EQ(f.Etat(), TFicheBasesGEP1::EtatComplet);
  EXPECT_TRUE(f.LabelTrouveVisible());
  EXPECT_FALSE(f.LabelPartielVisible());
  EXPECT_EQ(f.TexteTrouve(), "EcnBaseGEP1RecuperationToutesDonnees");
  EXPECT_TRUE(f.BoutonActif());

  std::filesystem::remove(dossier_ / "F_EABS.DBF");
  f.ChangerDossier(dossier_.Chemin.string());
  EXPECT_EQ(f.Etat(), TFicheBasesGEP1::EtatPartiel);
  EXPECT_EQ(f.TextePartiel(), "EcnBaseGEP1CertainsFichiersSontManquants");
  EXPECT_TRUE(f.BoutonActif()) << "a partial import stays possible";
  EXPECT_TRUE(f.Lignes().at(Ligne("Absences")).Manquant);

  // The files have not changed: an empty selection by itself replaces the message and turns the
  // button off.
  ToutDeselectionner();
  EXPECT_EQ(f.TextePartiel(), "EcnBaseGEP1AucuneDonneeSelectionnee");
  EXPECT_FALSE(f.BoutonActif());
  EXPECT_FALSE(f.Charger()) << "a disabled button runs nothing";
}

TEST_F(AssistantImport, NewStudentsShowTheGroupsBoxAndAFolderChangeDeselectsTheGroupRowsForThatOptionAlone) {
  TFicheBasesGEP1& f = Ouvrir(4);
  EXPECT_FALSE(f.CaseGroupesGEPVisible());
  f.CocherOptionGEP(2, true);
  EXPECT_TRUE(f.CaseGroupesGEPVisible());
  // The accents are single bytes. An escape takes as many hexadecimal digits as follow, and l and
  // v are none, so both end where intended.
  const std::string liens = "Liens groupe/\xE9l\xE8ves";
  EXPECT_TRUE(Selectionnee("Groupes")) << "ticking the box rebuilds the rows selected";
  f.ChangerDossier(dossier_.Chemin.string());
  // With the new students as the sole option, the folder change drops the two group rows until the
  // groups box is ticked.
  EXPECT_FALSE(Selectionnee("Groupes"));
  EXPECT_FALSE(Selectionnee(liens));
  f.CocherImportGroupesGEP(true);
  EXPECT_TRUE(Selectionnee("Groupes"));
  EXPECT_TRUE(Selectionnee(liens));

  f.CocherOptionGEP(1, true);  // no longer exactly the new students
  // The absences are ticked as well, so the same folder change leaves the group rows selected.
  f.ChangerDossier(dossier_.Chemin.string());
  EXPECT_TRUE(Selectionnee("Groupes"));
  f.CocherOptionGEP(2, false);
  EXPECT_FALSE(f.CaseGroupesGEPVisible());
}

TEST_F(AssistantImport, TheStudentsOfAGepBuildAndTheConstantsOfAnotherBaseCannotBeDeselected) {
  struct Cas {
    uint8_t genre;
    std::string fixe, autre;
  };
  for (const Cas& c : {Cas{1, "El\xE8ves", "Groupes"}, Cas{7, "Constantes", "Absence"}}) {
    SCOPED_TRACE(int(c.genre));
    TFicheBasesGEP1& f = Ouvrir(c.genre);
    // A click on the fixed row is ignored without an error; the second row shows that toggling
    // works in the same window.
    f.BasculerSelection(Ligne(c.fixe));
    EXPECT_TRUE(Selectionnee(c.fixe));
    f.BasculerSelection(Ligne(c.autre));
    EXPECT_FALSE(Selectionnee(c.autre));
  }
}

TEST_F(AssistantImport, AnotherBaseWithoutItsConstantsFileCannotBeImported) {
  for (const char* nom : {"KOR_JOURFERIE.DBF", "KOR_ABSENCE.DBF"}) ToucherFichierAssistant(dossier_ / nom);
  TFicheBasesGEP1& f = Ouvrir(7);
  // A missing constants file blocks the import, whereas other missing files merely make it
  // partial, as seen once it is added.
  EXPECT_EQ(f.TextePartiel(), "EcnBaseGEP1DonneeEssentielleManque");
  EXPECT_FALSE(f.BoutonActif());
  ToucherFichierAssistant(dossier_ / "KOR_CONSTANTE.DBF");
  f.ChangerDossier(dossier_.Chemin.string());
  EXPECT_TRUE(f.BoutonActif());
  EXPECT_EQ(f.Etat(), TFicheBasesGEP1::EtatPartiel) << "the lateness and the others are missing";
  for (const TLigneAssistant& l : f.Lignes()) EXPECT_FALSE(l.CadreHaut || l.CadreBas) << "no frame for kind 7";
}

TEST_F(AssistantImport, TheRememberedFolderIsTakenAndOneThatIsGoneFallsBackToTheDataFolder) {
  TBaseRegistre registre{dossier_.Chemin / "registre"};
  InitialiserRegistreProduit(DonnerInfosProduit, 10, &registre);
  const std::string autre = dossier_ / "ailleurs";
  std::filesystem::create_directories(autre);
  // The folder given to the constructor is the fallback, used when nothing is remembered or the
  // remembered folder does not exist.
  EXPECT_EQ(Ouvrir(8).Dossier(), dossier_.Chemin.string()) << "nothing remembered yet";
  EcrireValeurSession("COBA", autre);
  EXPECT_EQ(Ouvrir(8).Dossier(), autre);
  // Charger does nothing while the button is off, so the folder needs a file to import first.
  ToucherFichierAssistant(autre + "/COBA_MVT.DBF");
  fiche_->ChangerDossier(autre);
  EXPECT_TRUE(fiche_->Charger());  // the import remembers its folder
  EXPECT_EQ(LireValeurSession("COBA"), autre);
  EcrireValeurSession("COBA", dossier_ / "parti");
  EXPECT_EQ(Ouvrir(8).Dossier(), dossier_.Chemin.string());
  // registre is a local handed over by address. It has to be released here, since TearDown runs
  // after its destruction.
  fiche_.reset();
  LibererRegistreProduit();
}

// The timetable builder, as the timetable import lays out its rows: two data rows of the
// timetables (group 0) and one of the new teachers (group 3), each with one file.
class AssistantImportLum : public AssistantImport {
 protected:
  void SetUp() override {
    AssistantImport::SetUp();
    TServicesAssistantImport& s = ServicesAssistantImport();
    s.ConstruireElementsLum.Installer("essai", [](const std::string&) {
      // The first element spells out std::tuple, which gives the braces after it their type.
      for (const auto& [groupe, fichier, categorie] :
           {std::tuple{"Cours", "LUM_COURS.DBF", 0}, {"Salles", "LUM_SALLE.DBF", 0}, {"Professeurs", "LUM_PROF.DBF", 3}}) {
        // Declares the row, then its file, then the relation that ties them by name. The category,
        // 0 or 3, decides which option the row belongs to.
        DeclarerElementPlanImport(false, groupe, "", nullptr, uint8_t(categorie));
        DeclarerElementPlanImport(true, fichier, "", nullptr, uint8_t(categorie));
        DeclarerRelationPlanImport(true, groupe, fichier, uint8_t(categorie));
      }
      return 3u;
    });
    s.EstVersionRecente.Installer("essai", [] { return true; });
    s.DonnerPremiereDateSource.Installer("essai", [] { return kRentree; });
    s.DefinirPremiereDateSource.Installer("essai", [this](TDateTime d) { dateDefinie_ = d; });
  }
  static constexpr TDateTime kRentree = 46266;
  TDateTime dateDefinie_ = 0;
};

TEST_F(AssistantImportLum, TheTimetableBoxCarriesTheTeacherAbsencesOnlyForTimetableBases) {
  struct Cas {
    uint8_t genre;
    uint8_t attendu;
  };
  for (const Cas& c : {Cas{5, OIL_EmploisDuTemps | OIL_AbsencesProfesseurs}, Cas{6, OIL_EmploisDuTemps}}) {
    SCOPED_TRACE(int(c.genre));
    TFicheBasesGEP1& f = Ouvrir(c.genre);
    EXPECT_EQ(OptionsImportLum(), 0);
    f.CocherOptionLum(0, true);
    EXPECT_EQ(OptionsImportLum(), c.attendu);
    // For kind 5 the tick set two bits; the untick has to clear both, or the teacher absences
    // would stay on.
    f.CocherOptionLum(0, false);
    EXPECT_EQ(OptionsImportLum(), 0);
    EXPECT_EQ(f.CaseVisible("CBImporterProfesseur"), c.genre == 5);
    EXPECT_EQ(f.TexteDateQV(), c.genre == 6 ? " " + DateCourteVersTexte(kRentree) : "");
  }
  // Needed before the next Ouvrir: its assignment builds the new window before destroying the old
  // one, whose end would then empty the options that kind 2 has just set.
  fiche_.reset();
  EXPECT_EQ(Ouvrir(2).Genre(), 2);
  EXPECT_EQ(OptionsImportLum(), OIL_Construction);
  fiche_.reset();
  EXPECT_EQ(OptionsImportLum(), 0) << "the window's end empties the options";
}

TEST_F(AssistantImportLum, AFolderChangeResetsTheDateWhileATickKeepsThePickedOne) {
  TFicheBasesGEP1& f = Ouvrir(5);
  EXPECT_TRUE(f.DateVisible());
  EXPECT_EQ(f.Date(), kRentree);
  EXPECT_FALSE(f.DateActive());
  // The picker is visible but inactive until the timetable box is ticked. A date picked beforehand
  // survives the tick and reaches the source.
  f.ChoisirDate(kRentree + 30);
  f.CocherOptionLum(0, true);
  EXPECT_EQ(f.Date(), kRentree + 30);
  EXPECT_EQ(dateDefinie_, kRentree + 30);
  EXPECT_TRUE(f.DateActive());
  EXPECT_EQ(f.LibelleCaseLum(), "EcnBaseGEP1CBImportLum2007ActualiseVS");
  const std::string autre = dossier_ / "autre";
  std::filesystem::create_directories(autre);
  // Another folder may hold another base, so the first date read from the source replaces the
  // picked one.
  f.ChangerDossier(autre);
  EXPECT_EQ(f.Date(), kRentree);
}

TEST_F(AssistantImportLum, DeselectingEveryRowOfAnOptionDisablesItsBox) {
  for (const char* nom : {"LUM_COURS.DBF", "LUM_SALLE.DBF", "LUM_PROF.DBF"}) ToucherFichierAssistant(dossier_ / nom);
  TFicheBasesGEP1& f = Ouvrir(5);
  EXPECT_TRUE(f.CaseActive("CBImporterLum"));
  f.BasculerSelection(Ligne("Cours"));
  EXPECT_TRUE(f.CaseActive("CBImporterLum")) << "one timetable row is still wanted";
  f.BasculerSelection(Ligne("Salles"));
  // A box stays active while a selected row has its category: both rows of category 0 are now off,
  // the teachers' row of category 3 is still on.
  EXPECT_FALSE(f.CaseActive("CBImporterLum"));
  EXPECT_TRUE(f.CaseActive("CBImporterProfesseur"));
  EXPECT_TRUE(f.CaseActive("CBMAJEleves")) << "no row carries the student update";
  // The rows of one option are framed together in its colour.
  const std::vector<TLigneAssistant> lignes = f.Lignes();
  // The first two rows share category 0, so the frame opens on row 0 and closes on row 1; the
  // teachers' row opens the next.
  EXPECT_TRUE(lignes[0].CadreHaut && !lignes[0].CadreBas && lignes[1].CadreBas && lignes[2].CadreHaut);
  EXPECT_EQ(lignes[2].Couleur, 0x33CCFF);
}

// ---------------------------------------------------------------------------------------------
// The actions, over a base with its journal.

class ActionsAssistant : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserInformationBase();
    // Saved before InitialiserResponsable can change them, so that TearDown can put the former
    // services back.
    servicesResponsable_ = ServicesResponsable();
    InitialiserResponsable();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    EtatGEP() = {};
    EtatImportEntites() = {};
    TServicesGestionnaireFichier& g = DonnerServicesGestionnaireFichier();
    g.FermerBaseCourante.Installer("essai", [this] {
      // Counts the closings without closing the test's base; true reports success.
      ++fermetures_;
      return true;
    });
    TServicesAssistantImport& s = ServicesAssistantImport();
    // The trace records a table's number with its fate: cote when set aside, remis when put back,
    // fin when dropped after success.
    s.MettreDeCote.Installer("essai", [this](TTableMiseDeCote t) {
      trace_.push_back("cote " + std::to_string(int(t)));
      return true;
    });
    s.Remettre.Installer("essai", [this](TTableMiseDeCote t) { trace_.push_back("remis " + std::to_string(int(t))); });
    s.Abandonner.Installer("essai", [this](TTableMiseDeCote t) { trace_.push_back("fin " + std::to_string(int(t))); });
    s.InitialiserSauvegardeParDefaut.Installer("essai", [this] { ++sauvegardes_; });
  }
  void TearDown() override {
    fiche_.reset();
    // These callbacks capture the fixture, so they have to go before it is destroyed.
    ServicesAssistantImport() = {};
    AfficherAssistantImport().Vider();
    DefinirChoixNomFichier(nullptr);
    DonnerServicesGestionnaireFichier().FermerBaseCourante.Retirer("essai");
    DonnerServicesGestionnaireFichier().AjouterInformationBase.Retirer("KorInformationBase");
    EtatGEP() = {};
    EtatImportEntites() = {};
    CreerPlanImport();
    CreerRelationsPlanImport();
    DetruireTablesGEP();
    ScolariteDeTest::TearDown();
    ServicesResponsable() = servicesResponsable_;
    EnregistrerFamilleRequetes(0x700000, 0, nullptr);
  }
  TFicheBasesGEP1& Ouvrir(uint8_t genre) {
    TypeImportBase() = genre;
    fiche_ = std::make_unique<TFicheBasesGEP1>(dossier_.Chemin.string());
    return *fiche_;
  }
  // The journal's entries as "family:code", in the order they were added.
  std::vector<std::string> Journal() {
    std::vector<std::pair<uint32_t, std::string>> entrees;
    ParcourirInformationsBase([&] {
      const TArticleInformationBase& e = InformationBaseCourante();
      entrees.emplace_back(e.Ident, std::to_string(e.Genre) + ":" + e.Code.Lire());
      // false lets the walk go on to the next entry.
      return false;
    });
    // Pairs sort by their first member, so the Ident decides the order, whatever order the walk
    // used.
    std::sort(entrees.begin(), entrees.end());
    std::vector<std::string> textes;
    for (auto& e : entrees) textes.push_back(e.second);
    return textes;
  }

  test::TDossierEchanges dossier_;
  test::TMessagesEchanges messages_;
  std::unique_ptr<TFicheBasesGEP1> fiche_;
  std::vector<std::string> trace_;
  int fermetures_ = 0, sauvegardes_ = 0;
  TServicesResponsable servicesResponsable_;
};

TEST_F(ActionsAssistant, AbsenceImportsAreJournalledByTheirSource) {
  struct Cas {
    uint8_t genre;
    const char* fichier;
    const char* entree;
  };
  const Cas cas[] = {{7, "KOR_CONSTANTE.DBF", "0:3"}, {8, "COBA_MVT.DBF", "4:0"}, {9, "AES_MVT.DBF", "4:0"},
                     {10, "GEDEP_MVT.DBF", "4:0"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.genre));
    ToucherFichierAssistant(dossier_ / c.fichier);
    TFicheBasesGEP1& f = Ouvrir(c.genre);
    ASSERT_TRUE(f.BoutonActif());
    EXPECT_TRUE(f.Charger());
    // The cases share one base, so the journal grows from case to case and its last entry belongs
    // to the present one; four remain at the end.
    EXPECT_EQ(Journal().back(), c.entree);
    EXPECT_TRUE(f.Liberee());
  }
  EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(ActionsAssistant, AGepImportJournalsEachOptionInItsOrderAndDropsWhatItSetAside) {
  // A student GEP does not bring is shown to the post-import window of the new students.
  const uint32_t ancien = Creer("DURAND", "Zoe");
  std::vector<uint32_t> anciens;
  ServicesChangementsClasse().ExecuterAnciensEleves.Installer("essai", [&](TFicheMAJElevesPostImportGEP& fiche) {
    for (const auto& a : fiche.Anciens()) anciens.push_back(a.Eleve);
    return 2;
  });
  TFicheBasesGEP1& f = Ouvrir(4);
  // 0x7E sets bits 1 to 6, six options, and the journal below gets six entries.
  OptionsImportGEP() = 0x7E;
  EXPECT_TRUE(f.ImporterDonneesDBaseGEP2Vale());
  // The callback holds references to locals of this test, so it is removed before they go.
  ServicesChangementsClasse().ExecuterAnciensEleves.Vider();
  ASSERT_TRUE(RechercherEleve(ancien));
  // RechercherEleve made the student current, which is what NumeroCourant reads here.
  EXPECT_EQ(anciens, std::vector<uint32_t>{TableEleve().NumeroCourant()});
  EXPECT_TRUE(ElevesPresentsAvantImport().empty());
  // The order is the import's own, not that of the codes: 5 comes first and 3 last.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"1:5", "1:4", "1:1", "1:2", "1:6", "1:3"}));
  // On success the four tables are dropped in the order they were set aside; a failure puts them
  // back in reverse.
  EXPECT_EQ(trace_, (std::vector<std::string>{"cote 0", "cote 1", "cote 2", "cote 3", "fin 0", "fin 1", "fin 2", "fin 3"}));
  EXPECT_TRUE(f.Liberee());
  EXPECT_FALSE(TablesGEP().has_value());
}

// A dBase file of one text column and one record, whose header the import checks.
void EcrireFichierAssistant(const std::string& chemin) {
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  AjouterChampDBase("X", tcCaractere, 10, 0, contexte);
  bool ecrit = false;
  // The row callback returns true to end the file. Its first call writes "a" and returns false,
  // its second finds ecrit set and stops, leaving one record.
  EcrireFichierDBase(
      contexte, nullptr,
      [&](TFichierDBase& f) {
        if (ecrit) return true;
        EcrireChampDBaseEnChaine(f, "X", "a", true);
        ecrit = true;
        return false;
      },
      nullptr);
  LibererDBase(contexte);
}

TEST_F(ActionsAssistant, AGepImportThatFailsMidRunPutsEveryTableBackAndJournalsNothing) {
  const uint32_t eleve = Creer("MARTIN", "Paul");
  TArticleResponsable r{};
  r.Personnes[0].Nom.Ecrire("MARTIN");
  ASSERT_TRUE(CreerResponsable(r));
  // Read while the new guardian is still the current record.
  const uint32_t responsable = TableResponsable().NumeroCourant();
  // ModifierResponsableEleve is given the guardian alone and acts on the current student, so the
  // search has to precede it.
  ASSERT_TRUE(RechercherEleve(eleve));
  ASSERT_TRUE(ModifierResponsableEleve(responsable, false));
  // The guardians' file fails while it is read, after every table was set aside.
  EcrireFichierAssistant(dossier_ / "F_ERE.DBF");
  const std::map<std::string, TRappelArticleDBase> lecteurs = LecteursGEP();
  LecteursGEP()["LireResponsablesGEP"] = [](TFichierDBase&) -> bool { throw std::runtime_error("disque plein"); };

  TFicheBasesGEP1& f = Ouvrir(4);
  OptionsImportGEP() = OGEP_Absences | OGEP_MajEleves;
  f.ChangerDossier(dossier_.Chemin.string());
  const bool fait = f.ImporterDonneesDBaseGEP2Vale();
  // Put back before the checks: an ASSERT that fails leaves the test at once and would keep the
  // throwing reader in the shared map.
  LecteursGEP() = lecteurs;
  EXPECT_FALSE(fait);
  // Table 3 does not appear, as the reading failed before its turn. The three others return in the
  // reverse of the order they were set aside.
  EXPECT_EQ(trace_, (std::vector<std::string>{"cote 0", "cote 1", "cote 2", "remis 2", "remis 1", "remis 0"}));
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(messages_.Compter("disque plein"), 1);
  EXPECT_TRUE(f.Liberee());
  EXPECT_FALSE(TablesGEP().has_value());
  // The student keeps a guardian of the same name.
  ASSERT_TRUE(RechercherEleve(eleve));
  ASSERT_NE(EleveCourant().Responsables, 0u);
  std::string nom;
  // SurReference makes the guardian current for the callback, so the name is copied out to nom
  // while inside it.
  TableResponsable().SurReference(EleveCourant().Responsables, [&] {
    nom = ResponsableCourant().Personnes[0].Nom.Lire();
    return true;
  });
  EXPECT_EQ(nom, "MARTIN");

  // A failure after the conversion began puts the follow-ups back too.
  trace_.clear();
  // This failure comes later, with table 3 set aside as well: four cote entries and four remis
  // give 8, and index 4 is the first table put back.
  ServicesAssistantImport().ConvertirAbsencesGEP.Installer("essai", [](bool) { throw std::runtime_error("plein"); });
  std::filesystem::remove(dossier_ / "F_ERE.DBF");
  Ouvrir(4);
  OptionsImportGEP() = OGEP_Absences;
  EXPECT_FALSE(fiche_->ImporterDonneesDBaseGEP2Vale());
  EXPECT_EQ(trace_.size(), 8u);
  EXPECT_EQ(trace_[4], "remis 3");
}

TEST_F(ActionsAssistant, ABuildWhoseSaveIsCancelledClosesItsBaseAndJournalsNothing) {
  struct Cas {
    uint8_t genre;
    bool echec;
  };
  for (const Cas& c : {Cas{1, false}, Cas{2, false}, Cas{3, true}}) {
    SCOPED_TRACE(int(c.genre));
    // The counter is a fixture member, so it restarts at 0 for each case.
    fermetures_ = 0;
    int detruites = 0;
    ServicesAssistantImport().ExecuterImportLum.Vider();
    if (c.echec) ServicesAssistantImport().ExecuterImportLum.Installer("essai", [] { throw std::runtime_error("base QV illisible"); });
    // detruites is a new variable in each round, so the callback bound to the previous one is
    // removed before another is installed.
    ServicesAssistantImport().DetruireTablesTransfertLum.Vider();
    ServicesAssistantImport().DetruireTablesTransfertLum.Installer("essai", [&] { ++detruites; });
    TFicheBasesGEP1& f = Ouvrir(c.genre);
    // No save dialog in this process: the save is cancelled.
    EXPECT_FALSE(c.genre == 1 ? f.TransfererDBaseGEP2Vale() : f.TransfererDBaseLum2Vale());
    // A cancelled save and a failed reading end alike: the base of the build is closed once.
    EXPECT_EQ(fermetures_, 1);
    EXPECT_TRUE(Journal().empty());
    // Kind 1 does not touch the transfer tables; for kinds 2 and 3 they are destroyed once, even
    // when the reading throws.
    EXPECT_EQ(detruites, c.genre == 1 ? 0 : 1);
    EXPECT_EQ(messages_.Compter("base QV illisible"), c.echec ? 1 : 0);
    EXPECT_TRUE(f.Liberee());
  }
}

// The save-as dialog answering one name in the test folder.
class TChoixNomAssistant : public IChoixNomFichier {
 public:
  explicit TChoixNomAssistant(std::string dossier) : dossier_(std::move(dossier)) {}
  bool ChoisirFichier(const std::string&, const std::string&, const std::string&, std::string& dossierChoisi,
                      std::string& nomChoisi) override {
    dossierChoisi = dossier_;
    // The counter gives each build a file of its own: Nouvelle1.KOR, Nouvelle2.KOR, Nouvelle3.KOR.
    nomChoisi = "Nouvelle" + std::to_string(++appels) + ".KOR";
    return true;
  }
  int appels = 0;

 private:
  std::string dossier_;
};

TEST_F(ActionsAssistant, ASavedBuildIsJournalledByItsSource) {
  TChoixNomAssistant choix(dossier_.Chemin.string());
  // Held by address; TearDown passes nullptr to take it out.
  DefinirChoixNomFichier(&choix);
  int lectures = 0;
  ServicesAssistantImport().ExecuterImportLum.Installer("essai", [&] { ++lectures; });
  struct Cas {
    uint8_t genre;
    const char* entree;
  };
  for (const Cas& c : {Cas{1, "1:0"}, Cas{2, "2:0"}, Cas{3, "5:0"}}) {
    SCOPED_TRACE(int(c.genre));
    TFicheBasesGEP1& f = Ouvrir(c.genre);
    EXPECT_TRUE(c.genre == 1 ? f.TransfererDBaseGEP2Vale() : f.TransfererDBaseLum2Vale());
    EXPECT_EQ(Journal(), std::vector<std::string>{c.entree}) << "the new base holds its own entry only";
    EXPECT_TRUE(std::filesystem::exists(dossier_ / ("Nouvelle" + std::to_string(choix.appels) + ".KOR")));
  }
  EXPECT_EQ(fermetures_, 0);
  // Kinds 2 and 3 run the timetable reading; kind 1 takes the other path.
  EXPECT_EQ(lectures, 2);
}

TEST_F(ActionsAssistant, OnlyABuildClosedWithOkGetsTheBackupDefaults) {
  struct Cas {
    uint8_t genre;
    bool ok;
    int attendu;
  };
  // Both conditions count: kind 2 is a build but closed without ok, while kinds 4 and 8 are closed
  // with ok but are not builds.
  for (const Cas& c : {Cas{1, true, 1}, Cas{3, true, 1}, Cas{2, false, 0}, Cas{4, true, 0}, Cas{8, true, 0}}) {
    SCOPED_TRACE(int(c.genre));
    sauvegardes_ = 0;
    TFicheBasesGEP1& f = Ouvrir(c.genre);
    f.Fermer(c.ok);
    EXPECT_EQ(sauvegardes_, c.attendu);
    EXPECT_TRUE(f.Liberee());
  }
}

TEST_F(ActionsAssistant, TheMainWindowCommandRunsTheKindThroughTheScreen) {
  ToucherFichierAssistant(dossier_ / "COBA_MVT.DBF");
  EXPECT_FALSE(ExecuterAssistantImport(8, dossier_.Chemin.string())) << "no screen: nothing imported";
  EXPECT_TRUE(Journal().empty());
  // What the screen callback returns becomes the command's result, here that of Charger.
  AfficherAssistantImport().Installer("essai", [](TFicheBasesGEP1& f) {
    EXPECT_EQ(f.Titre(), "EcnBaseGEP1ImporterAbsenceARD");
    EXPECT_EQ(f.PanelTrouverBase(), "EcnBaseGEP1LocalisationFichier COBA_MVT.DBF");
    return f.Charger();
  });
  EXPECT_TRUE(ExecuterAssistantImport(8, dossier_.Chemin.string()));
  // One entry: the earlier call without a screen added none.
  EXPECT_EQ(Journal(), std::vector<std::string>{"4:0"});
  // Kind 11 has no entry in the table of kinds, so the result is false although a screen is
  // installed.
  EXPECT_FALSE(ExecuterAssistantImport(11, dossier_.Chemin.string())) << "the scheduled imports do nothing here";
}

}  // namespace
}  // namespace korvale
