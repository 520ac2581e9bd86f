/*
 * Applies the documents teachers send, covering appreciations, roll call, homework, grades and
 * competences, and checks the resulting records. Appliquer takes the kind of input and its XML
 * body, and an element's E value tells what to do with it: 1 creates, 2 changes, 3 deletes, while
 * 0 and 4 leave the element itself alone. The fixtures build on each other: a class and a student
 * first, then a course or a graded service, then a competence pillar. Each SetUp calls its parent
 * first because it uses the records made there. Documents name stored records by ident and new
 * ones by a temporary number.
 */
#include "web/inputs/SaisiesProfesseurs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "domain/competences/KorCompetence.h"
#include "domain/competences/KorElementPilierDeCompetence.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_Competences.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/structure/KorCours.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "tests/web/inputs/SaisiesWebDeTest.h"

namespace korvale {
namespace {

// Holds the record numbers of one class and one student, on which the derived fixtures build.
// These are not the idents written in the documents, so each test converts them with DonnerIdent
// or Ref.
class SaisiesProfesseurs : public essai::SaisiesWebDeTest {
 protected:
  void SetUp() override {
    SaisiesWebDeTest::SetUp();
    ASSERT_TRUE(CreerClasse("3A"));
    // The number is taken straight after the creation, while the new class is still current; the
    // student created next needs it.
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerEleve("PETIT", "Lea", classe, 40000));
    eleve = TableEleve().NumeroCourant();
  }
  // The texts of the appreciations, in record order.
  std::vector<std::string> Appreciations() {
    std::vector<std::string> textes;
    // Returning false continues the walk, so the callback visits the records one after another.
    TableAppreciation().Parcourir([&] {
      textes.push_back(CopieArticle<TArticleAppreciation>(TableAppreciation(), TableAppreciation().NumeroCourant()).Texte.Lire());
      return false;
    });
    return textes;
  }
  uint32_t classe = 0, eleve = 0;
};

TEST_F(SaisiesProfesseurs, AppreciationRecordElementsCreateRewriteAndDeleteAnEmptyTextDeleting) {
  const auto saisir = [&](int etat, const std::string& texte) {
    uint32_t ident = 0;
    // The ident is looked up at each call because the record changes during the test. With no
    // appreciation stored, 0 is sent, which suits the creation.
    if (TableAppreciation().Nombre()) ident = TableAppreciation().DonnerIdent(TableAppreciation().Numeros().front());
    Appliquer(5, "<Periode N=\"1\"/>" + Ref("Classe", TableClasse(), classe) + "<Eleve N=\"" +
                     std::to_string(TableEleve().DonnerIdent(eleve)) + "\"><Appreciation N=\"" + std::to_string(ident) +
                     "\" E=\"" + std::to_string(etat) + "\" G=\"1\" L=\"" + texte + "\"/></Eleve>");
  };
  saisir(1, "Bon trimestre");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Bon trimestre"});
  saisir(4, "Ignor\xE9");  // no action
  // State 0 must behave like state 4 here: the element names an existing appreciation and carries
  // a text, yet the text is not written.
  saisir(0, "Ignor\xE9");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Bon trimestre"});
  saisir(2, "Tr\xE8s bien");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Tr\xE8s bien"});
  // An empty text sent as a change removes the whole record instead of leaving a blank
  // appreciation.
  saisir(2, "");
  EXPECT_TRUE(Appreciations().empty());
}

// The student's absences as (start, end) places, in record order.
std::vector<std::pair<uint32_t, uint32_t>> AbsencesDe(uint32_t eleve) {
  std::vector<std::pair<uint32_t, uint32_t>> a;
  TableAbsence().Parcourir([&] {
    // Both places are inclusive bounds, and absences of other students are left out.
    if (AbsenceCourante().Eleve == eleve) a.emplace_back(AbsenceCourante().PlaceDebut, AbsenceCourante().PlaceFin);
    return false;
  });
  return a;
}

TEST_F(SaisiesProfesseurs, ARollCallWithoutCourseAppliesTheStudentsEvents) {
  const std::string eleveN = "<Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) + "\"><ListeAbsences>";
  // Four events go in one document. The two with G 12 and state 1 become absences, the one with G
  // 13 becomes a lateness with a start and a duration, and the one in state 4 must leave no trace.
  Appliquer(7, "<ListeEleves>" + eleveN +
                   "<Absence E=\"1\" G=\"12\">" + Valeur("PlaceDebut", 1, "10") + Valeur("PlaceFin", 1, "12") + "</Absence>"
                   "<Absence E=\"1\" G=\"12\">" + Valeur("PlaceDebut", 1, "20") + Valeur("PlaceFin", 1, "22") + "</Absence>"
                   "<Absence E=\"1\" G=\"13\">" + Valeur("PlaceDebut", 1, "30") + Valeur("Duree", 1, "5") + "</Absence>"
                   "<Absence E=\"4\" G=\"12\">" + Valeur("PlaceDebut", 1, "40") + Valeur("PlaceFin", 1, "41") + "</Absence>"
                   "</ListeAbsences></Eleve></ListeEleves>");
  // The places 40 to 41 of the fourth event are missing, as its state asks for nothing. The
  // lateness at 30 is counted in its own table below.
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 12}, {20, 22}}));
  EXPECT_EQ(TableRetard().Nombre(), 1u);
}

TEST_F(SaisiesProfesseurs, AnAbsenceMovedOntoAnotherKeepsItsPlacesWhenTheNewOneCannotBeCreated) {
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 10, 12, 0, 0));
  // The ident must be read before the second absence is created, since that creation changes the
  // current record.
  const uint32_t premiere = TableAbsence().IdentCourant();
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 20, 22, 0, 0));
  const auto modifier = [&](const char* debut, const char* fin) {
    Appliquer(7, "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) +
                     "\"><ListeAbsences><Absence N=\"" + std::to_string(premiere) + "\" E=\"2\" G=\"12\">" +
                     Valeur("PlaceDebut", 1, debut) + Valeur("PlaceFin", 1, fin) +
                     "</Absence></ListeAbsences></Eleve></ListeEleves>");
  };
  modifier("20", "25");  // another absence starts there: refused
  // The refused move must leave the first absence at 10 to 12. It may not be removed before its
  // replacement is known to be possible, or the student would lose it.
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 12}, {20, 22}}));
  modifier("14", "16");
  // The moved absence now comes last in record order, which shows that it was created anew and the
  // old one deleted, not rewritten in place.
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{20, 22}, {14, 16}}));
}

// Adds a teacher, a course of the class and a root folder for attached documents to the class and
// student.
class CahierDeTextes : public SaisiesProfesseurs {
 protected:
  void SetUp() override {
    SaisiesProfesseurs::SetUp();
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
    professeur = TableProfesseur().NumeroCourant();
    TArticleCours a{};
    a.Classe = classe;
    a.Place = 2;
    a.Duree = 2;
    // The course runs in weeks 1 to 10, which includes the week 3 that Entete names.
    for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
    ASSERT_TRUE(CreerCours(a));
    cours = TableCours().NumeroCourant();
    // The root is set outside the fixture object and would outlive the test. It points to this
    // test's own folder, so that files are written and measured only there.
    DefinirRacineDocumentsJoints(dossier.chemin.string() + "/");
  }
  void TearDown() override {
    // Undoes the root before the parent's TearDown, so that no later test looks for its documents
    // in this test's folder.
    DefinirRacineDocumentsJoints("");
    SaisiesProfesseurs::TearDown();
  }
  // Each homework document starts with these three elements, which together place the input: the
  // teacher, the course and the week.
  std::string Entete() {
    return Ref("Professeur", TableProfesseur(), professeur) + Ref("Cours", TableCours(), cours) +
           Valeur("NumeroSemaine", 1, "3");
  }
  uint32_t professeur = 0, cours = 0;
};

TEST_F(CahierDeTextes, ACategoryCreatedInTheDocumentIsLinkedToTheContentNamingItsTemporaryNumber) {
  // The number -7 appears twice, once where the category is created and once where the content
  // refers to it. No stored record has it, so the link can only be made by remembering which
  // record the creation produced.
  Appliquer(6, Entete() +
                   "<ListeCategories><Categorie N=\"-7\" E=\"1\" L=\"Contr\xF4le\"/></ListeCategories>"
                   "<ListeCahierDeTextes><CahierDeTextes N=\"-1\" E=\"1\" L=\"Chapitre 2\"><Categorie N=\"-7\"/>" +
                   Valeur("Publie", 2, "1") + Chaine("Descriptif", "Fractions") +
                   "<ListeTravauxAFaire><TravailAFaire N=\"-2\" E=\"1\" G=\"0\" L=\"Exercice 4\">" +
                   Valeur("Date", 7, "20/01/2026") + "</TravailAFaire></ListeTravauxAFaire></CahierDeTextes>"
                   "</ListeCahierDeTextes>");
  ASSERT_EQ(TableContenuDeCours().Nombre(), 1u);
  const uint32_t contenu = TableContenuDeCours().Numeros().front();
  // These readers take no record number and work on the current content, so they are called inside
  // the callback. The label comes from the category record, which shows that -7 was resolved.
  TableContenuDeCours().SurReference(contenu, [] {
    EXPECT_EQ(DonnerTitreContenuDeCoursCourant(), "Chapitre 2");
    EXPECT_EQ(DonnerLibelleCategorieContenuDeCoursCourant(), "Contr\xF4le");
    EXPECT_EQ(DonnerTexteContenuDeCours(), "Fractions");
    EXPECT_EQ(ContenuDeCoursCourant().Publie, 1);
    return true;
  });
  // The homework nested in the content is attached to it, although it was sent with a temporary
  // number of its own.
  EXPECT_EQ(NombreTravauxAFaireDuContenuDeCours(contenu), 1u);
}

TEST_F(CahierDeTextes, ADocumentIsMeasuredOnlyUnderItsTeachersFolderByABareName) {
  const std::string repertoire = DonnerRepertoireDocumentsJoints(TableProfesseur().DonnerIdent(professeur), true);
  std::filesystem::create_directories(repertoire);
  // The file sought is the label followed by the extension of NomFichier, inside the teacher's
  // folder: Cours1 and .pdf give Cours1.pdf. The text "abc" fixes the size and checksum expected
  // at the end.
  std::ofstream(repertoire + "Cours1.pdf") << "abc";
  // This file lies above the teacher's folder, so a label that climbs out of that folder has
  // something to aim at.
  std::ofstream(dossier.chemin.string() + "/secret.pdf") << "hors du dossier";
  // In the first row only the extension of the sender's path is used; its drive and folders play
  // no part in finding the file. The other two labels contain a separator, so they are not bare
  // names and create nothing.
  struct {
    const char* libelle;
    const char* nomFichier;
    bool cree;
  } const cas[] = {
      {"Cours1", "c:\\perso\\original.pdf", true},
      {"../../../secret", "x.pdf", false},
      {"sous/Cours1", "x.pdf", false},
  };
  for (const auto& c : cas) {
    const uint32_t avant = TableDocumentJoint().Nombre();
    Appliquer(6, Entete() + "<ListeDocumentsJoints><DocumentJoint N=\"-1\" E=\"1\" G=\"0\" L=\"" + c.libelle + "\">" +
                     Chaine("NomFichier", c.nomFichier) + "</DocumentJoint></ListeDocumentsJoints>");
    // The count is compared with the one taken just before, so each row is judged alone whatever
    // the earlier rows created.
    EXPECT_EQ(TableDocumentJoint().Nombre(), avant + (c.cree ? 1 : 0)) << c.libelle;
  }
  const TArticleDocumentJoint d = CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), TableDocumentJoint().Numeros().back());
  // Size and checksum come from the file on disk, whose content is the three bytes "abc"; the
  // document sent neither value.
  EXPECT_EQ(+d.TailleDisque, 3);
  EXPECT_EQ(d.CheckSum.Lire(), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(CahierDeTextes, AChangedDocumentWithANewFileTakesItsAddressAndItsMeasures) {
  const std::string repertoire = DonnerRepertoireDocumentsJoints(TableProfesseur().DonnerIdent(professeur), true);
  std::filesystem::create_directories(repertoire);
  std::ofstream(repertoire + "Cours1.pdf") << "abc";
  // The same document serves for creating and changing: a temporary number with state 1 first,
  // then the real ident with state 2.
  const auto saisir = [&](const std::string& n, int etat, const std::string& libelle, const std::string& fichier) {
    Appliquer(6, Entete() + "<ListeDocumentsJoints><DocumentJoint N=\"" + n + "\" E=\"" + std::to_string(etat) +
                     "\" G=\"0\" L=\"" + libelle + "\">" + Chaine("NomFichier", fichier) +
                     "</DocumentJoint></ListeDocumentsJoints>");
  };
  saisir("-1", 1, "Cours1", "original.pdf");
  ASSERT_EQ(TableDocumentJoint().Nombre(), 1u);
  const uint32_t document = TableDocumentJoint().Numeros().front();
  const std::string n = std::to_string(TableDocumentJoint().DonnerIdent(document));
  // Reads the record again at each use, so that every check sees the state after the latest input.
  const auto lu = [&] { return CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), document); };
  saisir(n, 2, "Cours1", "");  // no new file: address and measures kept
  EXPECT_EQ(lu().AdressePhysique.Lire(), "original.pdf");
  // The new file has the same label but another extension and one more byte. A measure of 3 or the
  // old checksum would mean that the former file had been read again.
  std::ofstream(repertoire + "Cours1.odt") << "abcd";
  saisir(n, 2, "Cours1", "nouveau.odt");
  EXPECT_EQ(DonnerExtensionAdresse(lu().AdressePhysique.Lire()), ".odt");
  // The path on disk is built from the label and the new extension, so it is Cours1.odt and not
  // nouveau.odt.
  EXPECT_EQ(DonnerCheminDocumentJoint(lu(), true), repertoire + "Cours1.odt");
  EXPECT_EQ(+lu().TailleDisque, 4);
  EXPECT_EQ(lu().CheckSum.Lire(), "E2FC714C4727EE9395F324CD2E7F331F");
}

// Adds what a grade needs: a teacher and a subject joined in a service of the class, and one
// assignment of that service.
class NotesService : public SaisiesProfesseurs {
 protected:
  void SetUp() override {
    SaisiesProfesseurs::SetUp();
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
    ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
    TArticleService a;
    InitialiserArticleService(a);
    // Subject and teacher are taken as the current records of their tables, so each must still be
    // the last one created.
    a.Matiere = TableMatiere().NumeroCourant();
    a.Professeur = TableProfesseur().NumeroCourant();
    a.Classe = classe;
    ASSERT_TRUE(CreerService(a, {}, false));
    service = TableService().NumeroCourant();
    TDescriptionDevoir d;
    d.Service = service;
    d.Date = d.DatePublication = 46000;
    ASSERT_TRUE(CreerDevoirAvecServices(d, {{service, 1, 0}}));
    devoir = TableDevoir().NumeroCourant();
  }
  // A document of one "Devoir" element (its "N", "E" and values) grading the student.
  void Saisir(uint32_t identDevoir, int etat, const std::string& valeurs, const std::string& note) {
    // The student's grade is nested in the assignment, so the handler must first settle which
    // assignment is meant. The outer service and period apply to the whole document.
    Appliquer(2, Ref("Service", TableService(), service) + "<Periode N=\"1\"/><ListeDevoirs><Devoir N=\"" +
                     std::to_string(identDevoir) + "\" E=\"" + std::to_string(etat) + "\">" + valeurs +
                     "<ListeEleves><Eleve N=\"" +
                     std::to_string(TableEleve().DonnerIdent(eleve)) + "\">" + Valeur("Note", 10, note) +
                     "</Eleve></ListeEleves></Devoir></ListeDevoirs>");
  }
  std::vector<TNote> Notes(uint32_t d) { return NotesDuDevoir(d); }
  uint32_t service = 0, devoir = 0;
};

TEST_F(NotesService, AnEmptyGradeDeletesAnExistingGradeAndCreatesNone) {
  const uint32_t ident = TableDevoir().DonnerIdent(devoir);
  // State 0 leaves the assignment as it is, but the grades nested in it are still applied. The
  // comma is the decimal sign in the text of a grade.
  Saisir(ident, 0, "", "12,5");
  EXPECT_EQ(Notes(devoir), std::vector<TNote>{TexteVersNote("12,5")});
  Saisir(ident, 0, "", "14");
  EXPECT_EQ(Notes(devoir), std::vector<TNote>{TexteVersNote("14")});
  Saisir(ident, 0, "", "");
  EXPECT_TRUE(Notes(devoir).empty());
  // Sending the empty grade again, now with nothing to delete, must not create a blank one.
  Saisir(ident, 0, "", "");
  EXPECT_TRUE(Notes(devoir).empty());
}

TEST_F(NotesService, ACreationMissingAValueCreatesNothingAndWritesNoGrade) {
  // All the values of a creation are here except DatePublication, which the second attempt adds.
  const std::string valeurs = Valeur("Date", 7, "05/03/2026") + Valeur("Coefficient", 10, "2") +
                              Valeur("Verrouille", 2, "0") + Valeur("CommeUnBonus", 2, "0") +
                              Valeur("CommeUneNote", 2, "0") + Chaine("Commentaire", "DS 3") + Valeur("Bareme", 10, "20") +
                              Valeur("RamenerSur20", 2, "0");
  // Its temporary number happens to be the existing assignment's ident.
  Saisir(TableDevoir().DonnerIdent(devoir), 1, valeurs, "15");
  EXPECT_EQ(TableDevoir().Nombre(), 1u);
  EXPECT_TRUE(Notes(devoir).empty());
  // The number 999 is only a temporary name. With the missing date supplied, the assignment is
  // created and the nested grade goes to that new record.
  Saisir(999, 1, valeurs + Valeur("DatePublication", 7, "06/03/2026"), "15");
  ASSERT_EQ(TableDevoir().Nombre(), 2u);
  const uint32_t nouveau = TableDevoir().Numeros().back();
  EXPECT_EQ(CopieArticle<TArticleDevoir>(TableDevoir(), nouveau).Coefficient, TexteVersNote("2"));
  EXPECT_EQ(Notes(nouveau), std::vector<TNote>{TexteVersNote("15")});
}

TEST_F(NotesService, TheServiceParametersSetTheFlagAndThePeriodRelationAndTheBonusFollowsItsValue) {
  // The documents name the period by its ident, 1; this gives the record number that the searches
  // and readings below need.
  const uint32_t periode = TablePeriode().DonnerReference(1);
  // A successful search leaves the relation current, which is why its number can be read on the
  // next line.
  ASSERT_TRUE(RechercherRelationPeriodeService(periode, service));
  const uint32_t relation = TableRelationPeriodeService().NumeroCourant();
  const auto saisir = [&](const std::string& parametres, const std::string& bonus) {
    Appliquer(2, "<Service N=\"" + std::to_string(TableService().DonnerIdent(service)) + "\" E=\"2\">" + parametres +
                     "</Service><Periode N=\"1\"/>" +
                     "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) + "\">" +
                     Valeur("BonusMalus", 10, bonus) + "</Eleve></ListeEleves>");
  };
  saisir(Valeur("Facultatif", 2, "1") + Valeur("AvecBonusMalus", 2, "1") + Valeur("AvecDevoirSupMoy", 2, "1") +
             Valeur("Coefficient", 10, "2") + Valeur("PonderationNotePlusHaute", 10, "1,5") +
             Valeur("ArrondiEleve", 14, "3"),
         "1,5");
  // The parameters of one element go to two places: Facultatif to the service itself, the others
  // to the relation between the service and the period.
  EXPECT_EQ(CopieArticle<TArticleService>(TableService(), service).Facultatif, 1);
  const auto r = CopieArticle<TArticleRelationPeriodeService>(TableRelationPeriodeService(), relation);
  // The names differ between document and record: AvecBonusMalus sets PrendreEnCompteBonus,
  // AvecDevoirSupMoy sets DevoirsOptionnels, Coefficient sets CoefficientSousService and
  // PonderationNotePlusHaute sets CoefficientMeilleureNote.
  EXPECT_EQ(r.PrendreEnCompteBonus, 1);
  EXPECT_EQ(r.DevoirsOptionnels, 1);
  EXPECT_EQ(r.CoefficientSousService, TexteVersNote("2"));
  EXPECT_EQ(r.CoefficientMeilleureNote, TexteVersNote("1,5"));
  EXPECT_EQ(r.ArrondiEleve, 3);
  EXPECT_EQ(r.MoyenneDesSousServices, 0);  // absent: untouched
  EXPECT_EQ(DonnerBonusEleveService(eleve, service, periode, true), TexteVersNote("1,5"));
  // Parameters in another state apply nothing; a bonus of 0 removes it.
  Appliquer(2, "<Service N=\"" + std::to_string(TableService().DonnerIdent(service)) + "\" E=\"1\">" +
                   Valeur("Facultatif", 2, "0") + "</Service><Periode N=\"1\"/>");
  EXPECT_EQ(CopieArticle<TArticleService>(TableService(), service).Facultatif, 1);
  saisir(Valeur("Facultatif", 2, "0"), "0");
  // The same value sent in state 2 is applied, so it was the state, not the value, that stopped
  // the previous document.
  EXPECT_EQ(CopieArticle<TArticleService>(TableService(), service).Facultatif, 0);
  EXPECT_EQ(DonnerBonusEleveService(eleve, service, periode, true), 0);
}

// The competence inputs: a pillar with one element and two competences, the student's relation
// with it.
class CompetencesSaisies : public NotesService {
 protected:
  // Returns nothing so that it can use ASSERT. A fatal failure leaves only this method, so callers
  // wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Preparer(const std::string& nom) {
    // The pillar may already exist under this name; it is then reused, and only its element and
    // competences are added.
    pilier = TPilierDeCompetence::RechercherParNom(nom);
    if (!pilier) {
      ASSERT_TRUE(CreerPilierDeCompetence("Pilier " + nom, nom));
      pilier = TablePilierDeCompetence().NumeroCourant();
    }
    TArticleElementPilierDeCompetence e{};
    e.Parent = pilier;
    e.Ordre = 1;
    ASSERT_TRUE(CreerElementPilierDeCompetenceSurModele(e));
    // Loops over the addresses of the two members so that each creation fills its own: c1 gets
    // order 1 and c2 order 2. Their parent is the element created just above, which stays current
    // because only the competence table moves.
    for (uint32_t* c : {&c1, &c2}) {
      TArticleCompetence a{};
      a.Parent = TableElementPilierDeCompetence().NumeroCourant();
      a.Ordre = c == &c1 ? 1 : 2;
      ASSERT_TRUE(CreerCompetenceSurModele(a));
      *c = TableCompetence().NumeroCourant();
    }
    // The relation may also exist already, so it is created only when the search returns 0. The
    // search below then gives its number in both cases.
    if (!TRelationElevePilierDeCompetence::Rechercher(eleve, pilier)) {
      ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, pilier, 0));
    }
    relation = TRelationElevePilierDeCompetence::Rechercher(eleve, pilier);
  }
  TArticleRelationElevePilierDeCompetence Relation() {
    TArticleRelationElevePilierDeCompetence a;
    EXPECT_TRUE(TRelationElevePilierDeCompetence::Lire(relation, a));
    return a;
  }
  // The teacher's rights profile gives (or takes back) the A2 evaluation right.
  void DroitLVEA2(bool accorde) {
    TArticleProfesseur p;
    ASSERT_TRUE(CopierArticleProfesseur(titulaire, p));
    TArticleAutorisationProfesseur profil{};
    ASSERT_TRUE(TAutorisationProfesseur::Lire(p.AutorisationProfesseur, profil));
    // The right is one entry of the profile, so the profile is read whole, changed and written
    // back to keep the other entries. A profile can be shared, in which case the change affects
    // each teacher who refers to it.
    profil.Bloc1[66] = accorde ? 1 : 0;
    ASSERT_TRUE(TableAutorisationProfesseur().SurReference(p.AutorisationProfesseur,
                                                          [&] { return ModifierAutorisationProfesseur(profil); }));
  }
  // The A2 pillar of the student, evaluated through the teacher's service, with the right given.
  void PreparerA2() {
    // Keeps the teacher of the service while he is still current; a test that creates another
    // teacher would otherwise lose him.
    titulaire = TableProfesseur().NumeroCourant();
    ASSERT_NO_FATAL_FAILURE(Preparer(TParametragePilierDeCompetence::NomPilierLVEA2()));
    // The input is accepted from the teacher of the service named in this relation, so without
    // this link even the rightful teacher would be refused.
    ASSERT_TRUE(ModifierServiceRelationElevePilierDeCompetence(relation, service));
    ASSERT_NO_FATAL_FAILURE(DroitLVEA2(true));
  }
  uint32_t pilier = 0, c1 = 0, c2 = 0, relation = 0, titulaire = 0;
};

TEST_F(CompetencesSaisies, TheLanguagePillarTakesTheServiceOnlyWhileNothingIsEvaluated) {
  ASSERT_NO_FATAL_FAILURE(Preparer(TParametragePilierDeCompetence::NomPilierLVEA2()));
  const auto valider = [&](uint32_t e) { Appliquer(17, Ref("Service", TableService(), service) + Ref("Eleve", TableEleve(), e)); };
  // This student is in the class but has no relation with the pillar, so the input must pass over
  // him without creating one.
  ASSERT_TRUE(CreerEleve("SANS", "Pilier", classe, 40000));
  valider(TableEleve().NumeroCourant());  // no relation: nothing to change
  valider(eleve);
  EXPECT_EQ(Relation().Service, service);
  // Clears the service so that the next input could set it again; the evaluation added below is
  // then the only thing that prevents it.
  ASSERT_TRUE(ModifierServiceRelationElevePilierDeCompetence(relation, 0));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, c1, 1, TEC_Acquis, 0, 0));
  valider(eleve);
  EXPECT_EQ(Relation().Service, 0u);
}

TEST_F(CompetencesSaisies, APillarInputReplacesWhatDiffersAndEvaluatesEachPeriod) {
  ASSERT_NO_FATAL_FAILURE(PreparerA2());
  // An earlier evaluation in period 3 gives the input something to remove.
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, c1, 3, TEC_NonAcquis, 0, 0));
  const auto saisir = [&](const std::string& observation, int evaluation, const std::string& periodes) {
    Appliquer(16, Ref("Professeur", TableProfesseur(), TableProfesseur().NumeroCourant()) +
                      Ref("Eleve", TableEleve(), eleve) + "<Pilier N=\"" +
                      std::to_string(TablePilierDeCompetence().DonnerIdent(pilier)) + "\">" + Valeur("GenreEvaluation", 1, std::to_string(evaluation)) +
                      Chaine("Observations", observation) + "<Element><Competence N=\"" +
                      std::to_string(TableCompetence().DonnerIdent(c1)) + "\">" + periodes +
                      "</Competence></Element></Pilier>");
  };
  // Periods are counted from 1 here and turned into an index, so 2 takes the second record of the
  // table and writes its ident.
  const auto periode = [&](int p, int evaluation) {
    return "<Periode N=\"" + std::to_string(TablePeriode().DonnerIdent(TablePeriode().Numeros()[size_t(p - 1)])) +
           "\">" + Valeur("GenreEvaluation", 1, std::to_string(evaluation)) + "</Periode>";
  };
  saisir("Progr\xE8s", TEC_Acquis, periode(2, TEC_Acquis));
  EXPECT_EQ(TRelationElevePilierDeCompetence::DonnerObservation(relation, false), "Progr\xE8s");
  EXPECT_EQ(Relation().Evaluation, TEC_Acquis);
  const uint32_t p2 = TablePeriode().Numeros()[1], p3 = TablePeriode().Numeros()[2];
  EXPECT_NE(TRelationEleveCompetence::Rechercher(eleve, c1, p2), 0u);
  EXPECT_EQ(TRelationEleveCompetence::Rechercher(eleve, c1, p3), 0u);  // acquired in 2: period 3 goes
  // The number of the text record is compared, not its text, since deleting and recreating an
  // equal text would leave the text the same but change the number.
  const uint32_t observation = Relation().Observation;
  saisir("Progr\xE8s", TEC_Acquis, "");  // the same: the text record is kept as it is
  EXPECT_EQ(Relation().Observation, observation);
}

TEST_F(CompetencesSaisies, ATeacherWithoutTheRightOrNotTeachingTheStudentSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(PreparerA2());
  // Takes the teacher of the service before the colleague is created and becomes current.
  const uint32_t professeur = titulaire;
  ASSERT_TRUE(CreerProfesseur("AUTRE", "Paul"));
  const uint32_t autre = TableProfesseur().NumeroCourant();
  const auto saisir = [&](uint32_t qui) {
    Appliquer(16, Ref("Professeur", TableProfesseur(), qui) + Ref("Eleve", TableEleve(), eleve) + "<Pilier N=\"" +
                      std::to_string(TablePilierDeCompetence().DonnerIdent(pilier)) + "\">" +
                      Valeur("GenreEvaluation", 1, std::to_string(TEC_Acquis)) + Chaine("Observations", "Vu") +
                      "<Element><Competence N=\"" + std::to_string(TableCompetence().DonnerIdent(c1)) +
                      "\"><Periode N=\"" + std::to_string(TablePeriode().DonnerIdent(TablePeriode().Numeros()[0])) +
                      "\">" + Valeur("GenreEvaluation", 1, std::to_string(TEC_Acquis)) +
                      "</Periode></Competence></Element></Pilier>");
  };
  // Looks at everything the input could write: the evaluation of the pillar, its observation and
  // the evaluations of its competences. A refusal that let one of them through would show.
  const auto rienEcrit = [&] {
    return Relation().Evaluation == TEC_NonRempli && Relation().Observation == 0 &&
           TRelationEleveCompetence::DonnerEvaluationsElevePilier(eleve, pilier).empty();
  };
  // A colleague who does not teach the student's language service (he has the same profile).
  saisir(autre);
  EXPECT_TRUE(rienEcrit());
  // The teacher of the service, once his profile loses the A2 right.
  ASSERT_NO_FATAL_FAILURE(DroitLVEA2(false));
  saisir(professeur);
  EXPECT_TRUE(rienEcrit());
  // With the right back, his input goes through.
  ASSERT_NO_FATAL_FAILURE(DroitLVEA2(true));
  saisir(professeur);
  // The same document that was refused twice is now accepted, so its content was valid and only
  // the sender's rights made the difference.
  EXPECT_FALSE(rienEcrit());
  EXPECT_EQ(Relation().Evaluation, TEC_Acquis);
}

TEST_F(SaisiesProfesseurs, AnInfirmaryVisitOfTheRollCallIsCreatedChangedAndDeleted) {
  ASSERT_TRUE(CreerEleve("GRAND", "Max", classe, 40000));
  const uint32_t compagnon = TableEleve().NumeroCourant();
  // G 20 marks an infirmary visit, although it is sent as an Absence element in the list of
  // absences. The state and ident vary to cover creation, change and deletion.
  const auto saisir = [&](int etat, uint32_t ident, const std::string& valeurs) {
    Appliquer(7, "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) +
                     "\"><ListeAbsences><Absence N=\"" + std::to_string(ident) + "\" E=\"" + std::to_string(etat) +
                     "\" G=\"20\">" + valeurs + "</Absence></ListeAbsences></Eleve></ListeEleves>");
  };
  // A moment is a day number plus a fraction of a day, so date and time are encoded apart and
  // added.
  const double depart = EncoderDate(2026, 3, 5) + EncoderHeure(10, 0, 0, 0);
  saisir(1, 0, Valeur("DateDebut", 7, "05/03/2026 10:00:00") + Valeur("DateFin", 7, "05/03/2026 10:30:00") +
                   Ref("Accompagnateur", TableEleve(), compagnon) + Chaine("Commentaire", "Chute"));
  ASSERT_EQ(TablePassageInfirmerie().Nombre(), 1u);
  const uint32_t visite = TablePassageInfirmerie().Numeros().front();
  const auto lue = [&] { return CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), visite); };
  EXPECT_EQ(lue().NumeroEleve, eleve);
  EXPECT_EQ(lue().HeureDepart, depart);
  EXPECT_EQ(lue().HeureRetour, EncoderDate(2026, 3, 5) + EncoderHeure(10, 30, 0, 0));
  EXPECT_EQ(lue().NumeroAccompagnateur, compagnon);
  const uint32_t ident = TablePassageInfirmerie().DonnerIdent(visite);
  saisir(2, ident, Valeur("DateDebut", 7, "05/03/2026 10:00:00") + Valeur("DateFin", 7, "05/03/2026 11:00:00"));
  EXPECT_EQ(lue().HeureRetour, EncoderDate(2026, 3, 5) + EncoderHeure(11, 0, 0, 0));
  // The change did not name a companion, and the stored one was cleared. A change thus replaces
  // the whole visit, so a document must repeat the values it wants to keep.
  EXPECT_EQ(lue().NumeroAccompagnateur, 0u);
  // A deletion needs only the ident and the state; no values are sent.
  saisir(3, ident, "");
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 0u);
}

TEST_F(SaisiesProfesseurs, APunishmentOfTheRollCallTakesTheFirstExclusionNatureAndIsDeletedByItsNumber) {
  // The handler picks an existing nature of kind 0, so one is created only if the tables have
  // none. Adding a second could leave it unclear which one is expected.
  if (!DonnerNaturePunitionDuGenre(0)) {
    ASSERT_TRUE(CreerNaturePunition("Exclusion de cours", 0));
  }
  const auto saisir = [&](int etat, uint32_t ident) {
    Appliquer(7, "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) +
                     "\"><ListeAbsences><Absence N=\"" + std::to_string(ident) + "\" E=\"" + std::to_string(etat) +
                     "\" G=\"14\">" + Valeur("PlaceDebut", 1, "12") + Valeur("PlaceFin", 1, "14") +
                     "</Absence></ListeAbsences></Eleve></ListeEleves>");
  };
  saisir(1, 0);
  ASSERT_EQ(TablePunition().Nombre(), 1u);
  const uint32_t punition = TablePunition().Numeros().front();
  const auto p = CopieArticle<TArticlePunition>(TablePunition(), punition);
  EXPECT_EQ(p.NumeroEleve, eleve);
  EXPECT_EQ(p.NumeroNaturePunition, DonnerNaturePunitionDuGenre(0));
  EXPECT_EQ(p.PlaceExclusion, 12);
  // Both ends count, so places 12 to 14 last 14 - 12 + 1 = 3.
  EXPECT_EQ(p.DureePunition, 3);
  // Adding 1000 gives an ident that no punishment has here, so the deletion finds nothing and the
  // existing one must remain.
  saisir(3, TablePunition().DonnerIdent(punition) + 1000);  // not a punishment: nothing
  EXPECT_EQ(TablePunition().Nombre(), 1u);
  saisir(3, TablePunition().DonnerIdent(punition));
  EXPECT_EQ(TablePunition().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
