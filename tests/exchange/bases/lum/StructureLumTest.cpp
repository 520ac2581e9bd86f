/*
 * Checks how the timetable side of a LUM export becomes work tables: phone numbers, courses with
 * their weeks, cancellations, substitutions, labels, teachers, absences and resource relations, as
 * well as the refusal of impossible values. The fixture puts a calendar, a time grid and an import
 * date into global state, which the reading routines depend on while they take a file's records in
 * turn. Creating the work tables again empties them, which is how one test runs several
 * independent readings. Courses are read before the records that name them, and the past weeks of
 * child courses are removed by a separate call after the reading.
 */
#include "exchange/bases/lum/StructureLum.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/VersionImportLum.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"

namespace korvale {
namespace {

using TVersionLum = TGestionVersionImportDonneesExternes;
using TArticles = std::vector<essai::TValeursExportLum>;

TEST(StructureLum, TheFirstNumberIsTheMobileOnlyWhenItIsOne) {
  struct Cas {
    const char *tel1, *tel2, *fixe, *portable;
  };
  // The first number counts as a mobile when it starts with 06 and has more than four characters;
  // then the two swap places. Otherwise each keeps its rank, so the second number goes to
  // `portable` whatever it looks like, as "0478000000" does in the second case.
  for (const Cas& c : {Cas{"0612345678", "0478000000", "0478000000", "0612345678"},
                       Cas{"0612", "0478000000", "0612", "0478000000"},  // four characters: a landline
                       Cas{"06123", "", "", "06123"},
                       Cas{"0478000000", "0612345678", "0478000000", "0612345678"},
                       Cas{"", "", "", ""}}) {
    SCOPED_TRACE(c.tel1);
    const TTelephonesLum t = TrierTelephonesLum(c.tel1, c.tel2);
    EXPECT_EQ(t.Fixe, c.fixe);
    EXPECT_EQ(t.Portable, c.portable);
  }
}

// A base whose week starts on Monday 31/08/2026 (five days of 10 places, 2 places an hour),
// imported on `import`, the working tables created.
class StructureLumLecture : public essai::OrientationDeTest {
 protected:
  void SetUp() override {
    essai::OrientationDeTest::SetUp();
    // The work tables come after the parent's SetUp, and TearDown destroys them before the
    // parent's own.
    CreerTablesImportation();
    TParametresBase& p = ParametresBase();
    // Monday to Friday are open, which must agree with NombreJoursOuvres below.
    for (int32_t j = 0; j < 7; ++j) p.JoursOuvres[j] = j < 5;
    // Turns the ISO day (Monday 1 to Sunday 7) into a count that starts at 1 for Sunday: Monday
    // gives 1 % 7 + 1 = 2.
    p.PremierJourSemaine = JourDeSemaineIso(lundi) % 7 + 1;
    DebutPremiereSemaine() = lundi;
    TGrilleHoraire& g = p.GrilleHoraire;
    g.PlacesParJour = 10;
    g.PlacesParHeure = 2;
    g.NombreJoursOuvres = 5;
    // The weekly totals are stored and not derived, so they must follow the daily figure: 5 open
    // days of 10 places make 50, all 7 days make 70. A change to PlacesParJour has to be carried
    // into both.
    g.PlacesParSemaineOuvree = 50;
    g.PlacesParSemaine = 70;
    // Odd weeks hold 1 and even weeks 0; the tests of the A weeks depend on this alternation.
    for (int32_t s = 1; s <= 52; ++s) g.SemainesAlternees[s - 1] = uint8_t(s % 2);
    // The calendar and the import state outlive a test, so both are saved before being changed and
    // put back in TearDown.
    calendrier_ = CalendrierExportLum();
    CalendrierExportLum() = TCalendrierExportLum{};
    etat_ = EtatImportEntites();
    EtatImportEntites().TypeImportBase = 5;
    PremiereSemaineExport() = 1;
    DerniereSemaineExport() = 52;
    // The usual import date is Tuesday of week 1, so that Monday's courses are already over.
    Importer(lundi + 1);
  }
  void TearDown() override {
    CalendrierExportLum() = calendrier_;
    EtatImportEntites() = etat_;
    DetruireTablesImportation();
    essai::OrientationDeTest::TearDown();
  }
  // The import date and every week from its own.
  static void Importer(TDateTime date) {
    TVersionLum::DefinirDateImport(date);
    TypeDomaineHebdomadaire semaines;
    // The cast applies to the number of days, so the division by 7 is a whole one: lundi + 1 gives
    // week 1, lundi + 8 gives 1 + 8 / 7 = 2. Weeks before that one stay out of the import.
    for (int32_t s = 1 + int32_t(date - lundi) / 7; s <= 52; ++s) semaines.Ajouter(s);
    TVersionLum::DefinirDomaineImport(semaines);
  }
  void Lire(const std::string& fichier, const TArticles& articles, void (*routine)(TFichierDBase&)) {
    const std::string chemin = dossier / fichier;
    essai::EcrireFichierImportLum(chemin, articles);
    // The void routine runs first, then false is returned for each record and the reading goes on.
    LireFichierDBase(chemin, [routine](TFichierDBase& f) { return routine(f), false; });
  }
  // A course record: every week, teaching, placed.
  static essai::TValeursExportLum Cours(int ident, int place, int duree, const char* etat = "POSE",
                                        const char* parente = "", int pere = 0, int traitement = 0) {
    // Numbers are passed with a leading "#", texts without. There is no "D_" field here, so the
    // weeks come from PERIODE; a test that wants given weeks adds those fields to the result.
    return {{"IDENT", "#" + std::to_string(ident)}, {"PLACE", "#" + std::to_string(place)},
            {"DUREE", "#" + std::to_string(duree)}, {"COURSPERE", "#" + std::to_string(pere)},
            {"MATIERE", "#1"}, {"PERIODE", "SemaineAB"}, {"PARENTE", parente}, {"STATUT", "Enseignement"},
            {"ETAT", etat}, {"TRAITAF", "#" + std::to_string(traitement)}};
  }
  // Empty when the course was dropped, so tests can assert both its presence and its absence.
  static std::optional<TCoursImporte> CoursLu(uint32_t ident) { return LireImporte<TCoursImporte>(TABLE_COURS_IMPORTES, ident); }
  static uint32_t Nombre(int32_t table) { return DonnerNombreArticlesXi(TableImportation(table)); }

  static constexpr TDateTime lundi = 46265;  // 31/08/2026

 private:
  TCalendrierExportLum calendrier_;
  TEtatImportEntites etat_;
};

TEST_F(StructureLumLecture, TheStateFilterKeepsUnplacedCoursesOnlyFromTheTimetableWhenTreated) {
  struct Cas {
    uint8_t genre;
    const char* etat;
    int traitement;
    bool garde;
  };
  // "POSE" and "TjsPose" pass for the import types tried with them. "APOSER" and "ECHEC" pass only
  // with treatment 3 and only for types 5 and 11: type 5 with treatment 2 is dropped, as are types
  // 3, 6 and 12 even with 3. An empty state is dropped too.
  for (const Cas& c : {Cas{5, "POSE", 0, true}, Cas{5, "TjsPose", 0, true}, Cas{5, "APOSER", 3, true},
                       Cas{5, "ECHEC", 3, true}, Cas{5, "APOSER", 2, false}, Cas{5, "", 0, false},
                       Cas{6, "APOSER", 3, false}, Cas{6, "ECHEC", 0, false}, Cas{6, "POSE", 0, true},
                       Cas{3, "APOSER", 3, false}, Cas{12, "APOSER", 3, false}, Cas{11, "APOSER", 3, true}}) {
    SCOPED_TRACE(std::to_string(c.genre) + " " + c.etat);
    // Each case reuses ident 1, so a course kept by the case before must be gone first.
    CreerTablesImportation();
    EtatImportEntites().TypeImportBase = c.genre;
    Lire("LUM_COURS.DBF", {Cours(1, 20, 2, c.etat, "", 0, c.traitement)}, LireCours);
    EXPECT_EQ(CoursLu(1).has_value(), c.garde);
  }
  // To place with treatment 3 from the timetable product: kept without weeks.
  CreerTablesImportation();
  EtatImportEntites().TypeImportBase = 5;
  essai::TValeursExportLum sansSemaine = Cours(2, 20, 2, "APOSER", "", 0, 3);
  // One "D_" field is enough for the weeks to be taken from these fields and no longer from
  // PERIODE, which would have given every week.
  sansSemaine["D_1"] = "#0";
  Lire("LUM_COURS.DBF", {sansSemaine}, LireCours);
  ASSERT_TRUE(CoursLu(2));
  EXPECT_TRUE(CoursLu(2)->Semaines.EstVide());
  // The record says 3 and the stored course has 4.
  EXPECT_EQ(+CoursLu(2)->Traitement, 4u);
  // Any other status drops the course; replacements and duties are treated as 2.
  CreerTablesImportation();
  essai::TValeursExportLum remplacement = Cours(3, 20, 2), autre = Cours(4, 20, 2);
  remplacement["STATUT"] = "Remplacement";
  autre["STATUT"] = "Reunion";
  Lire("LUM_COURS.DBF", {remplacement, autre}, LireCours);
  ASSERT_TRUE(CoursLu(3));
  EXPECT_EQ(CoursLu(3)->Statut, 2);
  // The 2 comes from the status: the record itself was built with treatment 0.
  EXPECT_EQ(+CoursLu(3)->Traitement, 2u);
  EXPECT_FALSE(CoursLu(4));
}

TEST_F(StructureLumLecture, ACourseAlreadyOverAtTheImportDateLosesItsFirstWeek) {
  // Imported on Tuesday of week 1: Monday's course is over, also one ending with Monday's last
  // place; Wednesday's is not; a child is placed at its parent's place plus its own (parent at
  // 10, child at 2: 12, after Tuesday's start).
  Lire("LUM_COURS.DBF",
       {Cours(1, 0, 2), Cours(2, 20, 2), Cours(3, 10, 4, "POSE", "PERE"), Cours(4, 2, 1, "POSE", "FILS", 3),
        Cours(5, 0, 4, "POSE", "PERE"), Cours(6, 2, 1, "POSE", "FILS", 5), Cours(13, 8, 2)},
       LireCours);
  // Child courses lose their past weeks in this separate pass, because their real place depends on
  // the parent's, which is certain to be known only when the whole file has been read.
  SupprimerSemainesPasseesCoursFils();
  struct Cas {
    uint32_t ident;
    bool semaine1;
  };
  // Tuesday starts at place 10. Course 13 ends at 8 + 2 = 10, exactly there, and is over. Child 4
  // stands at 10 + 2 = 12 and stays, though its own place 2 alone would be on Monday; child 6
  // stands at 0 + 2 = 2 and is over with its parent. Week 2 stays for all of them.
  for (const Cas& c : {Cas{1, false}, Cas{2, true}, Cas{3, true}, Cas{4, true}, Cas{5, false}, Cas{6, false}, Cas{13, false}}) {
    SCOPED_TRACE(c.ident);
    ASSERT_TRUE(CoursLu(c.ident));
    EXPECT_EQ(CoursLu(c.ident)->Semaines.Contient(1), c.semaine1);
    EXPECT_TRUE(CoursLu(c.ident)->Semaines.Contient(2));
  }

  // Weeks from the "D_" fields (base week i is export week i - offset), cut to the import's.
  CreerTablesImportation();
  CalendrierExportLum().Decalage = 1;
  Importer(lundi + 8);  // from week 2
  // With an offset of 1, base week 1 is read from D_0 and base week 4 from D_3. Week 1 comes
  // before the import, which starts at week 2, so only 4 remains. The loop starts at 0 because the
  // offset reaches that field.
  essai::TValeursExportLum parChamps = Cours(7, 20, 2);
  for (int s = 0; s <= 52; ++s) parChamps["D_" + std::to_string(s)] = s == 0 || s == 3 ? "#1" : "#0";
  Lire("LUM_COURS.DBF", {parChamps}, LireCours);
  ASSERT_TRUE(CoursLu(7));
  EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(CoursLu(7)->Semaines, 52), "[4]");
  // Without them, from the base's weeks A (odd here) and the others.
  CreerTablesImportation();
  CalendrierExportLum().Decalage = 0;
  Importer(lundi + 1);
  // Both courses are on Wednesday (place 20), so week 1 is not over and only the period decides.
  // Weeks A are those marked 1 in SemainesAlternees, the odd ones; a period that is not
  // recognised, like "autre", gets the rest.
  essai::TValeursExportLum a = Cours(9, 20, 2), b = Cours(10, 20, 2);
  a["PERIODE"] = "SemaineA";
  b["PERIODE"] = "autre";
  Lire("LUM_COURS.DBF", {a, b}, LireCours);
  ASSERT_TRUE(CoursLu(9) && CoursLu(10));
  EXPECT_TRUE(CoursLu(9)->Semaines.Contient(1));
  EXPECT_FALSE(CoursLu(9)->Semaines.Contient(2));
  EXPECT_FALSE(CoursLu(10)->Semaines.Contient(1));
  EXPECT_TRUE(CoursLu(10)->Semaines.Contient(2));
  // A child over in its only week goes.
  CreerTablesImportation();
  essai::TValeursExportLum seul = Cours(12, 2, 1, "POSE", "FILS", 0);
  for (int s = 0; s <= 52; ++s) seul["D_" + std::to_string(s)] = s == 1 ? "#1" : "#0";
  Lire("LUM_COURS.DBF", {seul}, LireCours);
  // Still there after the reading: a child is not shortened until the pass that follows.
  ASSERT_TRUE(CoursLu(12));
  SupprimerSemainesPasseesCoursFils();
  EXPECT_FALSE(CoursLu(12));
}

TEST_F(StructureLumLecture, CancellationsSubstitutionsAndLabelsFollowTheirCourses) {
  // Read first, because the files below are kept or dropped according to whether the course they
  // name is present.
  Lire("LUM_COURS.DBF", {Cours(1, 20, 2), Cours(2, 30, 2)}, LireCours);
  // Takes its record by value, so the caller's stays as it was. All 52 weeks are written, zeros
  // included, so the weeks of a record are always given explicitly.
  const auto semaines = [](essai::TValeursExportLum a, std::initializer_list<int> dedans) {
    for (int s = 1; s <= 52; ++s) a["D_" + std::to_string(s)] = "#0";
    for (int s : dedans) a["D_" + std::to_string(s)] = "#1";
    return a;
  };
  Lire("LUM_ANNULATIONCOURS.DBF",
       {semaines({{"IDENT", "#1"}, {"COURS", "#1"}, {"CAUSE", "#-3"}}, {3, 4}),
        semaines({{"IDENT", "#2"}, {"COURS", "#9"}, {"CAUSE", "#1"}}, {3}),  // no such course
        semaines({{"IDENT", "#3"}, {"COURS", "#1"}, {"CAUSE", "#1"}}, {})},
       LireAnnulationCours);
  // Only the first record remains: the second names an unknown course and the third covers no
  // week.
  ASSERT_EQ(Nombre(TABLE_ANNULATIONS_IMPORTEES), 1u);
  const auto annulation = LireImporte<TAnnulationImportee>(TABLE_ANNULATIONS_IMPORTEES, 1);
  // The cause is a signed number and keeps its minus sign.
  EXPECT_EQ(annulation->Cause, -3);
  EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(annulation->Semaines, 52), "[3..4]");
  // A cancellation file without its weeks keeps nothing.
  Lire("LUM_ANNULATIONCOURS.DBF", {{{"IDENT", "#4"}, {"COURS", "#1"}, {"CAUSE", "#1"}}}, LireAnnulationCours);
  // Missing week fields do not mean every week here, unlike for a course, which falls back on its
  // period.
  EXPECT_EQ(Nombre(TABLE_ANNULATIONS_IMPORTEES), 1u);

  Lire("LUM_RELATIONCOURSSUBSTITUT.DBF",
       {semaines({{"IDENT", "#1"}, {"CRSNORM", "#1"}, {"CRSSUBST", "#2"}}, {5}),
        semaines({{"IDENT", "#2"}, {"CRSNORM", "#1"}, {"CRSSUBST", "#7"}}, {5})},
       LireSubstitutionCours);
  // Both the normal and the substitute course must be known; course 7 is not.
  EXPECT_EQ(Nombre(TABLE_SUBSTITUTIONS_IMPORTEES), 1u);

  Lire("LUM_RELATIONCOURS.DBF",
       {{{"IDENT", "#1"}, {"GENRE", "Professeur"}, {"MATIERE", "#1"}, {"COURS", "#1"}, {"RESSOURCE", "#4"}},
        {{"IDENT", "#2"}, {"GENRE", "PartieDivision"}, {"MATIERE", "#1"}, {"COURS", "#2"}, {"RESSOURCE", "#5"}},
        {{"IDENT", "#3"}, {"GENRE", "Salle"}, {"MATIERE", "#1"}, {"COURS", "#8"}, {"RESSOURCE", "#6"}}},
       LireRelationCours);
  // The relation to course 8 is dropped, since that course was not read.
  EXPECT_EQ(Nombre(TABLE_RELATIONS_COURS_IMPORTEES), 2u);
  EXPECT_EQ(LireImporte<TRelationCoursImportee>(TABLE_RELATIONS_COURS_IMPORTEES, 2)->Genre, GRC_PartieClasse);

  Lire("LUM_ETIQUETTECOURS.DBF",
       {{{"IDENT", "#1"}, {"CODE", "TP"}, {"LIBELLE", "Travaux pratiques"}}, {{"IDENT", "#2"}, {"CODE", "X"}, {"LIBELLE", ""}}},
       LireEtiquetteCours);
  // A label needs its text: the one with only a code is not kept.
  EXPECT_EQ(Nombre(TABLE_ETIQUETTES_IMPORTEES), 1u);
  Lire("LUM_RELATIONCOURSETIQUETTE.DBF",
       {{{"IDENT", "#1"}, {"COURS", "#1"}, {"ETIQUETTE", "#1"}, {"SEMAINE", "#2"}},
        {{"IDENT", "#2"}, {"COURS", "#1"}, {"ETIQUETTE", "#1"}, {"SEMAINE", "#60"}},
        {{"IDENT", "#3"}, {"COURS", "#5"}, {"ETIQUETTE", "#1"}, {"SEMAINE", "#2"}}},
       LireRelationCoursEtiquette);
  // Kept only with a known course and a possible week: 60 is past the 52 weeks of the year, and
  // course 5 does not exist.
  EXPECT_EQ(Nombre(TABLE_RELATIONS_ETIQUETTES_IMPORTEES), 1u);
}

TEST_F(StructureLumLecture, TeachersAbsencesAndResourceRelationsAreConverted) {
  Lire("LUM_PROFESSEUR.DBF",
       {{{"IDENT", "#1"}, {"NOM", "DURAND"}, {"PRENOM", "Anne"}, {"NUMEROTEL1", "0612345678"}, {"NUMEROTEL2", "0478"},
         {"ACCEPTESMS", "#1"}, {"NBOCCUR", "#1"}, {"ADRESSE", "rue A"}, {"ADRESSE1", "rue B"}},
        {{"IDENT", "#2"}, {"NOM", "MARTIN"}, {"PRENOM", "Paul"}, {"NUMEROTEL1", "0612"}, {"NUMEROTEL2", ""},
         {"ACCEPTESMS", "#1"}, {"NBOCCUR", "#1"}, {"ADRESSE", "rue C"}, {"ADRESSE1", ""}},
        {{"IDENT", "#3"}, {"NOM", "MARTIN"}, {"PRENOM", "Paul"}, {"NUMEROTEL1", ""}, {"NUMEROTEL2", ""},
         {"ACCEPTESMS", "#0"}, {"NBOCCUR", "#2"}, {"ADRESSE", ""}, {"ADRESSE1", ""}}},
       LireProfesseur);
  EXPECT_EQ(Nombre(TABLE_INDIVIDUS_A_RAPPROCHER), 2u);  // a second occurrence is not kept
  const auto durand = LireImporte<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 1);
  // The first number is a mobile, so it moves to the mobile field and "0478" becomes the landline.
  EXPECT_EQ(durand->Portable.Lire(), "0612345678");
  EXPECT_EQ(durand->Telephone.Lire(), "0478");
  EXPECT_EQ(durand->AccordSMS, 1);
  EXPECT_EQ(durand->Adresse[0].Lire(), "rue B");  // "ADRESSE1" overrides "ADRESSE"
  const auto martin = LireImporte<TIndividuARapprocher>(TABLE_INDIVIDUS_A_RAPPROCHER, 2);
  EXPECT_EQ(martin->Telephone.Lire(), "0612");
  // "0612" is too short to count as a mobile and the second number is empty, so the consent given
  // by ACCEPTESMS has no number to apply to.
  EXPECT_EQ(martin->AccordSMS, 0);  // no mobile: no consent

  Lire("LUM_MOTIFDABSENCE.DBF",
       {{{"IDENT", "#1"}, {"MOTIF", "Personnel"}, {"LIBELLE", "Maladie"}},
        {{"IDENT", "#2"}, {"MOTIF", "Administratif"}, {"LIBELLE", "Stage"}},
        {{"IDENT", "#3"}, {"MOTIF", "Autre"}, {"LIBELLE", "Divers"}}},
       LireMotifAbsenceProfesseur);
  // A reason whose MOTIF is neither "Personnel" nor "Administratif" is dropped. The file has no
  // colour column, so the reasons that are kept get 65535.
  EXPECT_EQ(Nombre(TABLE_MOTIFS_ABSENCE_IMPORTES), 2u);
  EXPECT_EQ(+LireImporte<TMotifAbsenceImporte>(TABLE_MOTIFS_ABSENCE_IMPORTES, 1)->Couleur, 65535u);

  Lire("LUM_ABSENCE.DBF",
       {{{"IDENT", "#1"}, {"GENRE", "Professeur"}, {"RESSOURCE", "#1"}, {"MOTIF", "#2"}, {"DEBUT", "#480"}, {"FIN", "#600"},
         {"REMPLACANT", "#-2"}},
        {{"IDENT", "#2"}, {"GENRE", "Salle"}, {"RESSOURCE", "#1"}, {"MOTIF", "#1"}, {"DEBUT", "#0"}, {"FIN", "#0"},
         {"REMPLACANT", "#2"}}},
       LireAbsenceProfesseur);
  const auto absence = LireImporte<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES, 1);
  EXPECT_EQ(absence->Professeur, 1u);
  // Minutes become places: at 2 places an hour a place lasts 30 minutes, so 480 / 30 = 16 and 600
  // / 30 = 20.
  EXPECT_EQ(absence->Debut, 16);
  EXPECT_EQ(absence->Fin, 20);
  // A negative replacement is kept with its sign, and the link takes the same value instead of
  // being looked up.
  EXPECT_EQ(absence->Remplacant, -2);
  EXPECT_EQ(absence->LienRemplacant, -2);
  const auto autre = LireImporte<TAbsenceProfesseurImportee>(TABLE_ABSENCES_IMPORTEES, 2);
  EXPECT_EQ(autre->Professeur, 0u);  // a room's absence names no teacher
  EXPECT_EQ(autre->Remplacant, 2);

  struct Cas {
    const char *genre1, *genre2;
    bool garde;
  };
  TArticles relations;
  // The order of the two kinds matters: "Groupe" then "Classe" is kept, "Classe" then "Groupe" is
  // not. Two classes, or a room with a class, are dropped as well.
  const Cas cas[] = {{"Classe", "PartieDivision", true}, {"Groupe", "PartieDivision", true}, {"Groupe", "Classe", true},
                     {"Classe", "Classe", false}, {"Classe", "Groupe", false}, {"Salle", "Classe", false}};
  // The six relations go into one file, with idents from 1 to 6 so that each result can be matched
  // with its case afterwards.
  for (size_t i = 0; i < std::size(cas); ++i)
    relations.push_back({{"IDENT", "#" + std::to_string(i + 1)}, {"GENRE1", cas[i].genre1}, {"GENRE2", cas[i].genre2},
                         {"RESSOURCE1", "#1"}, {"RESSOURCE2", "#2"}, {"PARTITION", "#0"}});
  Lire("LUM_RELATIONRESSOURCE.DBF", relations, LireRelationRessource);
  for (size_t i = 0; i < std::size(cas); ++i)
    EXPECT_EQ(LireImporte<TRelationRessourceImportee>(TABLE_RELATIONS_RESSOURCES_IMPORTEES, uint32_t(i + 1)).has_value(),
              cas[i].garde)
        << cas[i].genre1 << " " << cas[i].genre2;
}

TEST_F(StructureLumLecture, AHostileRecordIsRefusedNamingFileAndRecord) {
  struct Cas {
    const char* nom;
    const char* fichier;
    TArticles articles;
    void (*routine)(TFichierDBase&);
    const char* attendu;
  };
  const auto absence = [](const char* debut, const char* fin) {
    return essai::TValeursExportLum{{"IDENT", "#1"}, {"PROFESSEUR", "#1"}, {"DEBUT", debut}, {"FIN", fin}};
  };
  for (const Cas& c : {
           // Places run from 0 to 49 in a week of 50. Place 50 is therefore refused, and so is a
           // course from 45 lasting 6, which would end at 51. The first record is valid, which
           // shows that the message counts records from 1 and names the one at fault.
           Cas{"place past the week", "LUM_COURS.DBF", {Cours(1, 20, 2), Cours(2, 50, 1)}, LireCours,
               "LUM_COURS.DBF est refusé : l'enregistrement 2 a le champ PLACE"},
           Cas{"negative place", "LUM_COURS.DBF", {Cours(1, -1, 2)}, LireCours, "l'enregistrement 1 a le champ PLACE"},
           Cas{"duration past the week", "LUM_COURS.DBF", {Cours(1, 45, 6)}, LireCours, "a le champ DUREE"},
           Cas{"no duration", "LUM_COURS.DBF", {Cours(1, 45, 0)}, LireCours, "a le champ DUREE"},
           Cas{"absence reversed", "LUM_ABSENCE.DBF", {absence("#600", "#480")}, LireAbsenceProfesseur,
               "a le champ FIN avant le champ DEBUT"},
           Cas{"absence before the year", "LUM_ABSENCE.DBF", {absence("#-30", "#480")}, LireAbsenceProfesseur,
               "a le champ DEBUT"},
           Cas{"absence past the year", "LUM_ABSENCE.DBF", {absence("#480", "#99999999")}, LireAbsenceProfesseur,
               "a le champ FIN"},
           Cas{"ident repeated", "LUM_SALLE.DBF",
               {{{"IDENT", "#4"}, {"NOM", "A"}}, {{"IDENT", "#5"}, {"NOM", "B"}}, {{"IDENT", "#4"}, {"NOM", "C"}}},
               LireSalle, "l'enregistrement 3 reprend l'IDENT 4 de l'enregistrement 1"},
       }) {
    SCOPED_TRACE(c.nom);
    // Empty tables for each case, so that records stored by the case before cannot affect this
    // one.
    CreerTablesImportation();
    try {
      Lire(c.fichier, c.articles, c.routine);
      // Reached only when the reading did not throw. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << "not refused";
    } catch (const EImportLumRefuse& e) {
      EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fichier), std::string::npos) << e.what();
    }
  }
  // A course at the week's last place, and the same room file read again, are not refused.
  CreerTablesImportation();
  // The upper limit itself: 49 + 1 = 50 ends exactly with the week.
  Lire("LUM_COURS.DBF", {Cours(1, 49, 1)}, LireCours);
  EXPECT_TRUE(CoursLu(1));
  // A repeated ident is refused within one reading only. Reading the same file a second time is
  // accepted and still leaves a single room.
  for (int fois = 0; fois < 2; ++fois) Lire("LUM_SALLE.DBF", {{{"IDENT", "#4"}, {"NOM", "A"}}}, LireSalle);
  EXPECT_EQ(Nombre(TABLE_SALLES_IMPORTEES), 1u);
}

}  // namespace
}  // namespace korvale
