#include "exchange/bases/ImportEmploiDuTemps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorCours.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetFichier.h"
#include "foundation/values/Octets.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "server/JournalEvenements.h"
#include "tests/exchange/bases/BaseEmploiDuTempsDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// A served base with a subject, a teacher, a class and a course with a homework content, saved
// on disk; the source a test describes is "read" by the import's reader hook, which fills the
// import tables and the base parameters as a real source would.
class ImportEmploiDuTemps : public essai::BaseEmploiDuTempsDeTest {
 protected:
  void SetUp() override {
    essai::BaseEmploiDuTempsDeTest::SetUp();
    TParametresBase& p = ParametresBase();
    p.DebutAnneeScolaire = JourScolaire(9, 2);
    p.GrilleHoraire.PasHoraire = 55;
    p.GrilleHoraire.PlacesParJour = 10;
    p.GrilleHoraire.PremierePlaceApresMidi = 5;
    p.PremierJourSemaine = 2;
    for (int32_t j = 0; j < 7; ++j) p.JoursOuvres[j] = p.DemiJourneesOuvrees[2 * j] = p.DemiJourneesOuvrees[2 * j + 1] = j < 5 ? 1 : 0;
    matiere = CreerM("MATHS");
    professeur = CreerP("MARTIN");
    classe = CreerC("6A");
    TArticleCours a{};
    a.Matiere = matiere;
    a.Classe = classe;
    a.Place = 12;
    a.Duree = 2;
    a.Alternance = 2;
    for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
    ASSERT_TRUE(CreerCours(a));
    cours = TableCours().NumeroCourant();
    ASSERT_TRUE(CreerRelationCoursProfesseur(cours, professeur));
    ASSERT_TRUE(CreerContenuDeCours("Chapitre 1", cours, [] {
      TypeDomaineHebdomadaire d;
      d.Ajouter(3);
      return d;
    }()));
    MettreEnService();
    EtatImportEntites() = {};
    EtatImportEntites().TypeImportBase = 5;
    EtatImportEntites().OptionsImportLum = OIL_EmploisDuTemps;
    EtatImportCours() = {};
    EtatImportCours().SourceRecente = true;
    MotifsRefusImport() = 0;
  }
  // The source: subject 1, teacher 1, class 1 (each linked to the base's unless told), one course
  // at place `place` over weeks 3 and 4; `avant` changes the parameters the source gives.
  void Source(uint32_t place, const std::function<void(TParametresBase&)>& avant, bool lier = true,
              const std::string& nomClasse = "6A") {
    ServicesImportEntites().Usage.Installer("essai", [](TUsageImport u, uint32_t s) {
      return EstNommeParEmploiDuTemps(static_cast<uint8_t>(u), s);
    });
    ServicesImportEmploiDuTemps().LireSource.Installer("essai", [=, this] {
      CreerTablesImportation();
      TMatiereARapprocher m{};
      m.Ident = 1;
      m.Libelle.Ecrire("MATHS");
      m.Code.Ecrire("MATHS");
      m.Lien = TableMatiere().DonnerIdent(matiere);
      AjouterDepuisXi(TableImportation(TABLE_MATIERES_A_RAPPROCHER), &m);
      TIndividuARapprocher p{};
      p.Ident = 1;
      p.Nom.Ecrire("MARTIN");
      p.Occurrences = 1;
      p.Lien = TableProfesseur().DonnerIdent(professeur);
      AjouterDepuisXi(TableImportation(TABLE_INDIVIDUS_A_RAPPROCHER), &p);
      TDivisionARapprocher d{};
      d.Ident = 1;
      d.Nom.Ecrire(nomClasse);
      d.Lien = lier ? TableClasse().DonnerIdent(classe) : 0;
      AjouterDepuisXi(TableImportation(TABLE_DIVISIONS_A_RAPPROCHER), &d);
      TCoursImporte c{};
      c.Ident = 1;
      c.Place = int32_t(place);
      c.Duree = 2;
      c.Matiere = 1;
      c.Alternance = 2;
      c.Semaines.Ajouter(3);
      c.Semaines.Ajouter(4);
      c.Traitement = 2;
      AjouterDepuisXi(TableImportation(TABLE_COURS_IMPORTES), &c);
      for (auto [ident, genre] : {std::pair{1u, GRC_Classe}, std::pair{2u, GRC_Professeur}}) {
        TRelationCoursImportee r{};
        r.Ident = ident;
        r.Cours = 1;
        r.Genre = genre;
        r.Ressource = 1;
        AjouterDepuisXi(TableImportation(TABLE_RELATIONS_COURS_IMPORTEES), &r);
      }
      avant(ParametresBase());
      return true;
    });
  }

  uint32_t matiere = 0, professeur = 0, classe = 0, cours = 0;
};

struct TCasEchec {
  const char* Nom;
  int32_t Jours;     // the source's first date after the base's
  int32_t Pas;       // the source's place length
  int32_t Reponse;   // the user's answer to a question
  size_t Messages;   // messages shown
  uint32_t Place;    // of the imported course (12: the base's course itself)
  int32_t JourFerme = -1;  // a working day of the base the source does not work (0 Monday)
  int32_t PremierJour = 0;  // the source's first weekday (0: the base's)
};
// Without the base information journal, whose entry is the one change a failed import makes.
class ImportEmploiDuTempsSansJournal : public ImportEmploiDuTemps {
 protected:
  ImportEmploiDuTempsSansJournal() { avecJournalBase = false; }
};
class ImportEmploiDuTempsEchec : public ImportEmploiDuTempsSansJournal, public ::testing::WithParamInterface<TCasEchec> {};

TEST_P(ImportEmploiDuTempsEchec, LeavesTheBaseAsItWasOnDiskAndInMemory) {
  const TCasEchec& k = GetParam();
  Source(k.Place, [k](TParametresBase& p) {
    p.DebutAnneeScolaire += k.Jours;
    p.GrilleHoraire.PasHoraire = k.Pas;
    if (k.JourFerme >= 0) p.JoursOuvres[k.JourFerme] = 0;
    if (k.PremierJour != 0) p.PremierJourSemaine = k.PremierJour;
  });
  const std::string memoire = Memoire();
  const auto disque = Disque();
  afficheur.reponse = k.Reponse;

  bool echec = false;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_TRUE(echec);
  EXPECT_EQ(afficheur.messages.size(), k.Messages);
  EXPECT_EQ(ParametresBase().DebutAnneeScolaire, JourScolaire(9, 2));
  EXPECT_EQ(ParametresBase().GrilleHoraire.PasHoraire, 55);
  EXPECT_EQ(Memoire(), memoire);
  EXPECT_EQ(Disque(), disque);
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u);
  EXPECT_NE(JournalEvenements().find("Echec Import Lum"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(
    Cas, ImportEmploiDuTempsEchec,
    ::testing::Values(TCasEchec{"a source 364 days away is refused", 364, 55, reponseOui, 1, 12},
                      TCasEchec{"357 days asks and no fails", 357, 55, reponseNonAffiche, 1, 12},
                      TCasEchec{"a place length of 0 is refused", 0, 0, reponseOui, 1, 12},
                      TCasEchec{"the homework window cancelled", 0, 55, reponseOui, 0, 30},
                      TCasEchec{"a working day closed and no", 0, 55, reponseNonAffiche, 1, 12, 2},
                      TCasEchec{"another first weekday and no", 0, 55, reponseNonAffiche, 1, 12, -1, 1}),
    [](const auto& info) { return "Cas" + std::to_string(info.index); });

TEST_F(ImportEmploiDuTempsSansJournal, AStepThatRaisesLeavesTheBaseAsItWas) {
  // The reader changes a course through its order, then fails with an exception.
  ServicesImportEmploiDuTemps().LireSource.Installer("essai", [this]() -> bool {
    EXPECT_TRUE(LireArticleXi(TableCours().Xi(), cours));
    EXPECT_TRUE(ModifierPlaceDureeCours(40, 1));
    throw std::runtime_error("lecture interrompue");
  });
  const std::string memoire = Memoire();
  const auto disque = Disque();
  bool echec = false;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_TRUE(echec);
  EXPECT_EQ(Memoire(), memoire);
  EXPECT_EQ(Disque(), disque);
  EXPECT_NE(JournalEvenements().find("lecture interrompue"), std::string::npos);
}

TEST_F(ImportEmploiDuTemps, AFailedImportIsJournaledWithMinusOne) {
  Source(12, [](TParametresBase& p) { p.DebutAnneeScolaire += 364; });
  bool echec = false;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_TRUE(echec);
  EXPECT_EQ(Informations(), std::vector<std::string>{"-1:1"});
  // The user's other parts: each its own entry.
  EtatImportEntites().OptionsImportLum = OIL_EmploisDuTemps | OIL_MajProfesseurs;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_EQ(Informations(), (std::vector<std::string>{"-1:1", "-1:1", "-1:4"}));
}

TEST_F(ImportEmploiDuTemps, AHalfDayNotWorkedThatReceivesACourseBecomesWorked) {
  // The source does not work on Tuesday mornings; its course is there (place 12: Tuesday, place 2).
  Source(12, [](TParametresBase& p) { p.DemiJourneesOuvrees[2] = 0; });
  bool echec = true;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_FALSE(echec);
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[2], 1);
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[3], 1);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find(" matin"), std::string::npos);
}

TEST_F(ImportEmploiDuTemps, AConfirmedSourceMergesItsCourseAndIsJournaled) {
  Source(12, [](TParametresBase& p) { p.DebutAnneeScolaire += 357; });
  bool echec = true;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_FALSE(echec);
  EXPECT_EQ(afficheur.messages.size(), 1u);
  // The source's course is the base's over the same weeks: no new course.
  EXPECT_EQ(TableCours().Nombre(), 1u);
  EXPECT_EQ(Informations().back(), "1");
}

TEST_F(ImportEmploiDuTemps, ServicesTakeTheHourlyVolumeOfTheImportedCourses) {
  // A service whose volume was entered by hand before the timetable came.
  const uint32_t service = CreerS(1, matiere, professeur, classe, 0);
  ASSERT_TRUE(TableService().SurReference(service, [] {
    TArticleService a = ServiceCourant();
    a.VolumeHoraire = 7;
    return TableService().ModifierArticle(OctetsArticle(a), 0x0207);
  }));
  Source(12, [](TParametresBase&) {});
  bool echec = true;
  ImporterBaseEmploiDuTemps(echec);
  ASSERT_FALSE(echec);
  // The source's course is the base's: 2 places every week.
  EXPECT_EQ(DonnerVolumeHoraireService(service), 2);
}

TEST_F(ImportEmploiDuTemps, AScheduledImportRefusesAnUnmatchedClassAndKeepsTheBase) {
  EtatImportEntites().TypeImportBase = 11;
  Source(30, [](TParametresBase&) {}, false);
  bool echec = false;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_TRUE(echec);
  EXPECT_TRUE(afficheur.messages.empty());
  EXPECT_EQ(MotifsRefusImport(), MRI_EntiteSansCorrespondance);
  EXPECT_EQ(Informations(), std::vector<std::string>{"-1:7"});
  EXPECT_EQ(TableCours().Nombre(), 1u);
  // The reason stays in the base put back, added to what the word held.
  EXPECT_EQ(DonnerMotifsRefusImportBase(), MRI_EntiteSansCorrespondance);
  AjouterMotifsRefusImport(0x0100);
  EXPECT_EQ(DonnerMotifsRefusImportBase(), MRI_EntiteSansCorrespondance | 0x0100);
}

TEST_F(ImportEmploiDuTemps, AScheduledImportRefusesToLeaveHomeworkWithoutItsCourse) {
  EtatImportEntites().TypeImportBase = 11;
  // The source moves the course that holds the content of week 3.
  Source(30, [](TParametresBase&) {});
  bool echec = false;
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_TRUE(echec);
  EXPECT_EQ(MotifsRefusImport(), MRI_DevoirsOrphelins);
  EXPECT_EQ(TableCours().Nombre(), 1u);
  // The course brought again over the content's week: the import goes through.
  MotifsRefusImport() = 0;
  Source(12, [](TParametresBase&) {});
  ImporterBaseEmploiDuTemps(echec);
  EXPECT_FALSE(echec);
  EXPECT_EQ(MotifsRefusImport(), 0);
  EXPECT_EQ(TableCours().Nombre(), 1u);
}

TEST_F(ImportEmploiDuTemps, NewStudentsOfTheSourceJoinTheirClassesAfterTheCourses) {
  EtatImportEntites().OptionsImportLum = OIL_EmploisDuTemps | OIL_NouveauxEleves;
  const uint32_t ana = CreerE("ANA");
  ASSERT_NE(ana, 0u);
  Source(12, [](TParametresBase&) {});
  const auto lire = ServicesImportEmploiDuTemps().LireSource;
  ServicesImportEmploiDuTemps().LireSource.Vider();
  ServicesImportEmploiDuTemps().LireSource.Installer("essai", [&] {
    if (!lire()) return false;
    // The correspondence tables stand while the source is read.
    EXPECT_NE(TableChangementsClasseEleves(), nullptr);
    TEleveImporte e{};
    e.Ident = 1;
    e.Classe = 1;
    e.Eleve = TableEleve().DonnerIdent(ana);
    AjouterDepuisXi(TableImportation(TABLE_ELEVES_IMPORTES), &e);
    return true;
  });
  bool echec = true;
  ImporterBaseEmploiDuTemps(echec);
  ASSERT_FALSE(echec);
  EXPECT_EQ(DonnerClasseAnnuelleDeEleve(ana), classe);
  EXPECT_EQ(Informations(), (std::vector<std::string>{"1", "3"}));
  // Freed once the import ends.
  EXPECT_EQ(TableChangementsClasseEleves(), nullptr);
  EXPECT_EQ(TableElevesARapprocher(), nullptr);
  EXPECT_EQ(EtatCorrespondanceEleves().OptionsImportLum, 0);
}

TEST_F(ImportEmploiDuTemps, ABaseBuiltFromTheSourceCreatesWhatItNames) {
  EtatImportEntites().TypeImportBase = 2;
  EtatImportEntites().OptionsImportLum = 0;
  Source(30, [](TParametresBase&) {}, false, "6B");
  ASSERT_TRUE(ConstruireBaseDepuisEmploiDuTemps());
  // The unlinked class of the source is made, and the course goes to it.
  const auto d = LireImporte<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, 1);
  ASSERT_TRUE(d && d->Lien != 0);
  EXPECT_NE(TableClasse().DonnerReference(d->Lien), classe);
  ASSERT_EQ(TableCours().Nombre(), 2u);
  const auto c = LireImporte<TCoursImporte>(TABLE_COURS_IMPORTES, 1);
  ASSERT_TRUE(c && c->Lien != 0);
  TArticleCours a{};
  CopierArticleXi(TableCours().Xi(), TableCours().DonnerReference(c->Lien), &a);
  EXPECT_EQ(a.Classe, TableClasse().DonnerReference(d->Lien));
}

// The calendar a successful import leaves: the base's first weekday and year as the source
// gives them (the weekday only for a source of the same week), the first week recomputed.
struct TCasCalendrier {
  const char* Nom;
  int32_t Jours;        // the source's first date after the base's
  int32_t PremierJour;  // the source's first weekday
  int32_t PremierJourAttendu;
};
class ImportEmploiDuTempsCalendrier : public ImportEmploiDuTemps, public ::testing::WithParamInterface<TCasCalendrier> {
 protected:
  void AvantBase() override {
    ImportEmploiDuTemps::AvantBase();
    InitialiserJourFerie();
    InitialiserCivilite();
    InitialiserMotifAbsenceProfesseur();
  }
  void SetUp() override {
    ImportEmploiDuTemps::SetUp();
    ParametresBase().FinAnneeScolaire = Debut() + 355;
    CalculerDebutPremiereSemaine();
  }
  static TDateTime Debut() { return JourScolaire(9, 2); }
  static bool EstPremierJour(TDateTime date, int32_t jour) { return JourDeSemaineIso(date) % 7 + 1 == jour; }
  static std::vector<std::pair<TDateTime, TDateTime>> JoursFeries() {
    std::vector<std::pair<TDateTime, TDateTime>> periodes;
    ParcourirJoursFeries([&] {
      const TArticleJourFerie& a = ArticleDe<TArticleJourFerie>(TableJourFerie());
      return periodes.emplace_back(a.Debut, a.Fin), false;
    });
    return periodes;
  }
};

TEST_P(ImportEmploiDuTempsCalendrier, TakesTheSourcesFirstWeekdayAndYearStart) {
  const TCasCalendrier& k = GetParam();
  Source(12, [k](TParametresBase& p) {
    p.DebutAnneeScolaire += k.Jours;
    p.PremierJourSemaine = k.PremierJour;
  });
  bool echec = true;
  ImporterBaseEmploiDuTemps(echec);
  ASSERT_FALSE(echec);
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.PremierJourSemaine, k.PremierJourAttendu);
  EXPECT_EQ(p.DebutAnneeScolaire, Debut() + k.Jours);
  const TDateTime f = DebutPremiereSemaine();
  EXPECT_TRUE(f <= p.DebutAnneeScolaire && p.DebutAnneeScolaire - f < 7 && EstPremierJour(f, k.PremierJourAttendu));
  EXPECT_LE(p.FinAnneeScolaire, f + 363);
}
INSTANTIATE_TEST_SUITE_P(
    Cas, ImportEmploiDuTempsCalendrier,
    ::testing::Values(TCasCalendrier{"same week, Sunday first: taken", 0, 1, 1},
                      TCasCalendrier{"a week later, Sunday first: the base's weekday kept", 7, 1, 2},
                      TCasCalendrier{"two weeks earlier, same weekday", -14, 2, 2}),
    [](const auto& info) { return "Cas" + std::to_string(info.index); });

TEST_F(ImportEmploiDuTempsCalendrier, ABaseBuiltFromTheSourceTakesItsHolidaysCivilitiesLevelsAndReasons) {
  EtatImportEntites().TypeImportBase = 2;
  EtatImportEntites().OptionsImportLum = 0;
  Source(30, [](TParametresBase&) {}, false, "6B");
  const auto lire = ServicesImportEmploiDuTemps().LireSource;
  ServicesImportEmploiDuTemps().LireSource.Vider();
  ServicesImportEmploiDuTemps().LireSource.Installer("essai", [&] {
    if (!lire()) return false;
    TJourFerieImporte j{Debut() + 50, Debut() + 52};
    AjouterDepuisXi(TableImportation(TABLE_JOURS_FERIES_IMPORTES), &j);
    TCiviliteImportee c{};
    c.Ident = 1;
    c.Nom.Ecrire("Capitaine");
    AjouterDepuisXi(TableImportation(TABLE_CIVILITES_IMPORTEES), &c);
    TNiveauImporte n{};
    n.Ident = 1;
    n.Nom.Ecrire("NIVEAU X");
    AjouterDepuisXi(TableImportation(TABLE_NIVEAUX_IMPORTES), &n);
    TMotifAbsenceImporte m{};
    m.Ident = 1;
    m.Libelle.Ecrire("Formation");
    AjouterDepuisXi(TableImportation(TABLE_MOTIFS_ABSENCE_IMPORTES), &m);
    return true;
  });
  ASSERT_TRUE(ConstruireBaseDepuisEmploiDuTemps());
  EXPECT_EQ(JoursFeries(), (std::vector<std::pair<TDateTime, TDateTime>>{{Debut() + 50, Debut() + 52}}));
  for (const auto& [table, extension] : {std::pair{TABLE_CIVILITES_IMPORTEES, ".CIV"}, std::pair{TABLE_NIVEAUX_IMPORTES, ".NIV"},
                                         std::pair{TABLE_MOTIFS_ABSENCE_IMPORTES, ".MAP"}}) {
    SCOPED_TRACE(extension);
    PXi t = TableImportation(table);
    ASSERT_TRUE(RechercherImporte(t, 1));
    const uint32_t lien = octets_le::LireU32(t + 4);
    ASSERT_NE(lien, 0u);
    EXPECT_NE(DonnerTableDomaine(extension)->DonnerReference(lien), 0u);
  }
}

TEST_F(ImportEmploiDuTempsCalendrier, AnEarlierYearTakesTheSourcesEndMovesTheDataAndCutsTheHolidays) {
  ASSERT_TRUE(CreerJourFerie(Debut() + 10, Debut() + 11));
  ASSERT_TRUE(CreerJourFerie(Debut() + 340, Debut() + 341));
  TRestaurationCrochets<TCrochetsCalendrier> restauration(CrochetsCalendrier());
  std::vector<std::pair<TDateTime, TDateTime>> decalages;
  CrochetsCalendrier().DecalerDonnees.Enregistrer("essai", [&](TDateTime a, TDateTime n) { decalages.emplace_back(a, n); });
  const TDateTime premiereSemaine = DebutPremiereSemaine();
  // Two weeks earlier: the base's end (S + 355) lies past the source's S + 363, so the
  // source's end (S' + 300) is taken.
  Source(12, [](TParametresBase& p) {
    p.DebutAnneeScolaire -= 14;
    p.FinAnneeScolaire = p.DebutAnneeScolaire + 300;
  });
  bool echec = true;
  ImporterBaseEmploiDuTemps(echec);
  ASSERT_FALSE(echec);
  EXPECT_EQ(ParametresBase().DebutAnneeScolaire, Debut() - 14);
  EXPECT_EQ(ParametresBase().FinAnneeScolaire, Debut() - 14 + 300);
  EXPECT_EQ(DebutPremiereSemaine(), premiereSemaine - 14);
  EXPECT_EQ(decalages, (std::vector<std::pair<TDateTime, TDateTime>>{{premiereSemaine, premiereSemaine - 14}}));
  EXPECT_EQ(JoursFeries(), (std::vector<std::pair<TDateTime, TDateTime>>{{Debut() + 10, Debut() + 11}}));
}

TEST_F(ImportEmploiDuTempsCalendrier, AFailedImportKeepsTheCalendar) {
  const TDateTime premiereSemaine = DebutPremiereSemaine(), fin = ParametresBase().FinAnneeScolaire;
  Source(12, [](TParametresBase& p) {
    p.DebutAnneeScolaire -= 14;
    p.FinAnneeScolaire = p.DebutAnneeScolaire + 300;
  });
  afficheur.reponse = reponseNonAffiche;
  bool echec = false;
  ImporterBaseEmploiDuTemps(echec);
  ASSERT_TRUE(echec);
  EXPECT_EQ(ParametresBase().DebutAnneeScolaire, Debut());
  EXPECT_EQ(ParametresBase().FinAnneeScolaire, fin);
  EXPECT_EQ(DebutPremiereSemaine(), premiereSemaine);
}

TEST_F(ImportEmploiDuTemps, AFirstPlaceAtAnotherTimeMovesTheAttendanceByPlaces) {
  TEntreeHeurePlace* premiere = EntreeHeurePlace(0, false);
  ASSERT_NE(premiere, nullptr);
  std::vector<int32_t> decalages;
  ServicesImportEmploiDuTemps().DecalerPresences.Installer("essai", [&](int32_t places) { decalages.push_back(places); });
  // Base and source times of the first place (55-minute places); a time not set moves nothing.
  const double h8 = 8.0 / 24, minute = 1.0 / (24 * 60);
  for (auto [base, source, attendu] : {std::tuple{h8, h8 + 110 * minute, 2}, std::tuple{h8, h8 - 55 * minute, -1},
                                       std::tuple{h8, h8, 0}, std::tuple{0.0, h8, 0}}) {
    decalages.clear();
    DetruireTablesImportation();
    premiere->Heure = base;
    Source(12, [source](TParametresBase&) { EntreeHeurePlace(0, false)->Heure = source; });
    bool echec = true;
    ImporterBaseEmploiDuTemps(echec);
    ASSERT_FALSE(echec);
    EXPECT_EQ(decalages, attendu == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{attendu}) << base << " " << source;
  }
  ServicesImportEmploiDuTemps().DecalerPresences.Vider();
}

}  // namespace
}  // namespace korvale
