#include "web/inputs/SaisiesProfesseurs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "domain/grades/KorAppreciation.h"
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

class SaisiesProfesseurs : public essai::SaisiesWebDeTest {
 protected:
  void SetUp() override {
    SaisiesWebDeTest::SetUp();
    ASSERT_TRUE(CreerClasse("3A"));
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerEleve("PETIT", "Lea", classe, 40000));
    eleve = TableEleve().NumeroCourant();
  }
  // The texts of the appreciations, in record order.
  std::vector<std::string> Appreciations() {
    std::vector<std::string> textes;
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
    if (TableAppreciation().Nombre()) ident = TableAppreciation().DonnerIdent(TableAppreciation().Numeros().front());
    Appliquer(5, "<Periode N=\"1\"/>" + Ref("Classe", TableClasse(), classe) + "<Eleve N=\"" +
                     std::to_string(TableEleve().DonnerIdent(eleve)) + "\"><Appreciation N=\"" + std::to_string(ident) +
                     "\" E=\"" + std::to_string(etat) + "\" G=\"1\" L=\"" + texte + "\"/></Eleve>");
  };
  saisir(1, "Bon trimestre");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Bon trimestre"});
  saisir(4, "Ignor\xE9");  // no action
  saisir(0, "Ignor\xE9");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Bon trimestre"});
  saisir(2, "Tr\xE8s bien");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Tr\xE8s bien"});
  saisir(2, "");
  EXPECT_TRUE(Appreciations().empty());
}

// The student's absences as (start, end) places, in record order.
std::vector<std::pair<uint32_t, uint32_t>> AbsencesDe(uint32_t eleve) {
  std::vector<std::pair<uint32_t, uint32_t>> a;
  TableAbsence().Parcourir([&] {
    if (AbsenceCourante().Eleve == eleve) a.emplace_back(AbsenceCourante().PlaceDebut, AbsenceCourante().PlaceFin);
    return false;
  });
  return a;
}

TEST_F(SaisiesProfesseurs, ARollCallWithoutCourseAppliesTheStudentsEvents) {
  const std::string eleveN = "<Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) + "\"><ListeAbsences>";
  Appliquer(7, "<ListeEleves>" + eleveN +
                   "<Absence E=\"1\" G=\"12\">" + Valeur("PlaceDebut", 1, "10") + Valeur("PlaceFin", 1, "12") + "</Absence>"
                   "<Absence E=\"1\" G=\"12\">" + Valeur("PlaceDebut", 1, "20") + Valeur("PlaceFin", 1, "22") + "</Absence>"
                   "<Absence E=\"1\" G=\"13\">" + Valeur("PlaceDebut", 1, "30") + Valeur("Duree", 1, "5") + "</Absence>"
                   "<Absence E=\"4\" G=\"12\">" + Valeur("PlaceDebut", 1, "40") + Valeur("PlaceFin", 1, "41") + "</Absence>"
                   "</ListeAbsences></Eleve></ListeEleves>");
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 12}, {20, 22}}));
  EXPECT_EQ(TableRetard().Nombre(), 1u);
}

TEST_F(SaisiesProfesseurs, AnAbsenceMovedOntoAnotherKeepsItsPlacesWhenTheNewOneCannotBeCreated) {
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 10, 12, 0, 0));
  const uint32_t premiere = TableAbsence().IdentCourant();
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 20, 22, 0, 0));
  const auto modifier = [&](const char* debut, const char* fin) {
    Appliquer(7, "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) +
                     "\"><ListeAbsences><Absence N=\"" + std::to_string(premiere) + "\" E=\"2\" G=\"12\">" +
                     Valeur("PlaceDebut", 1, debut) + Valeur("PlaceFin", 1, fin) +
                     "</Absence></ListeAbsences></Eleve></ListeEleves>");
  };
  modifier("20", "25");  // another absence starts there: refused
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 12}, {20, 22}}));
  modifier("14", "16");
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{20, 22}, {14, 16}}));
}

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
    for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
    ASSERT_TRUE(CreerCours(a));
    cours = TableCours().NumeroCourant();
    DefinirRacineDocumentsJoints(dossier.chemin.string() + "/");
  }
  void TearDown() override {
    DefinirRacineDocumentsJoints("");
    SaisiesProfesseurs::TearDown();
  }
  std::string Entete() {
    return Ref("Professeur", TableProfesseur(), professeur) + Ref("Cours", TableCours(), cours) +
           Valeur("NumeroSemaine", 1, "3");
  }
  uint32_t professeur = 0, cours = 0;
};

TEST_F(CahierDeTextes, ACategoryCreatedInTheDocumentIsLinkedToTheContentNamingItsTemporaryNumber) {
  Appliquer(6, Entete() +
                   "<ListeCategories><Categorie N=\"-7\" E=\"1\" L=\"Contr\xF4le\"/></ListeCategories>"
                   "<ListeCahierDeTextes><CahierDeTextes N=\"-1\" E=\"1\" L=\"Chapitre 2\"><Categorie N=\"-7\"/>" +
                   Valeur("Publie", 2, "1") + Chaine("Descriptif", "Fractions") +
                   "<ListeTravauxAFaire><TravailAFaire N=\"-2\" E=\"1\" G=\"0\" L=\"Exercice 4\">" +
                   Valeur("Date", 7, "20/01/2026") + "</TravailAFaire></ListeTravauxAFaire></CahierDeTextes>"
                   "</ListeCahierDeTextes>");
  ASSERT_EQ(TableContenuDeCours().Nombre(), 1u);
  const uint32_t contenu = TableContenuDeCours().Numeros().front();
  TableContenuDeCours().SurReference(contenu, [] {
    EXPECT_EQ(DonnerTitreContenuDeCoursCourant(), "Chapitre 2");
    EXPECT_EQ(DonnerLibelleCategorieContenuDeCoursCourant(), "Contr\xF4le");
    EXPECT_EQ(DonnerTexteContenuDeCours(), "Fractions");
    EXPECT_EQ(ContenuDeCoursCourant().Publie, 1);
    return true;
  });
  EXPECT_EQ(NombreTravauxAFaireDuContenuDeCours(contenu), 1u);
}

TEST_F(CahierDeTextes, ADocumentIsMeasuredOnlyUnderItsTeachersFolderByABareName) {
  const std::string repertoire = DonnerRepertoireDocumentsJoints(TableProfesseur().DonnerIdent(professeur), true);
  std::filesystem::create_directories(repertoire);
  std::ofstream(repertoire + "Cours1.pdf") << "abc";
  std::ofstream(dossier.chemin.string() + "/secret.pdf") << "hors du dossier";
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
    EXPECT_EQ(TableDocumentJoint().Nombre(), avant + (c.cree ? 1 : 0)) << c.libelle;
  }
  const TArticleDocumentJoint d = CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), TableDocumentJoint().Numeros().back());
  EXPECT_EQ(d.TailleDisque, 3);
  EXPECT_EQ(d.CheckSum.Lire(), "900150983CD24FB0D6963F7D28E17F72");
}

class NotesService : public SaisiesProfesseurs {
 protected:
  void SetUp() override {
    SaisiesProfesseurs::SetUp();
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
    ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
    TArticleService a;
    InitialiserArticleService(a);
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
  Saisir(ident, 0, "", "12,5");
  EXPECT_EQ(Notes(devoir), std::vector<TNote>{TexteVersNote("12,5")});
  Saisir(ident, 0, "", "14");
  EXPECT_EQ(Notes(devoir), std::vector<TNote>{TexteVersNote("14")});
  Saisir(ident, 0, "", "");
  EXPECT_TRUE(Notes(devoir).empty());
  Saisir(ident, 0, "", "");
  EXPECT_TRUE(Notes(devoir).empty());
}

TEST_F(NotesService, ACreationMissingAValueCreatesNothingAndWritesNoGrade) {
  const std::string valeurs = Valeur("Date", 7, "05/03/2026") + Valeur("Coefficient", 10, "2") +
                              Valeur("Verrouille", 2, "0") + Valeur("CommeUnBonus", 2, "0") +
                              Valeur("CommeUneNote", 2, "0") + Chaine("Commentaire", "DS 3") + Valeur("Bareme", 10, "20") +
                              Valeur("RamenerSur20", 2, "0");
  // Its temporary number happens to be the existing assignment's ident.
  Saisir(TableDevoir().DonnerIdent(devoir), 1, valeurs, "15");
  EXPECT_EQ(TableDevoir().Nombre(), 1u);
  EXPECT_TRUE(Notes(devoir).empty());
  Saisir(999, 1, valeurs + Valeur("DatePublication", 7, "06/03/2026"), "15");
  ASSERT_EQ(TableDevoir().Nombre(), 2u);
  const uint32_t nouveau = TableDevoir().Numeros().back();
  EXPECT_EQ(CopieArticle<TArticleDevoir>(TableDevoir(), nouveau).Coefficient, TexteVersNote("2"));
  EXPECT_EQ(Notes(nouveau), std::vector<TNote>{TexteVersNote("15")});
}

TEST_F(SaisiesProfesseurs, TheLanguagePillarTakesTheServiceOnlyWhileNothingIsEvaluated) {
  TRestaurationCrochets garde(web::DonnerServicesSaisiesProfesseurs());
  auto& s = web::DonnerServicesSaisiesProfesseurs();
  struct {
    uint32_t relation;
    bool evaluee;
    bool change;
  } const cas[] = {{0, false, false}, {5, true, false}, {5, false, true}};
  for (const auto& c : cas) {
    std::vector<std::pair<uint32_t, uint32_t>> changes;
    s.RechercherRelationElevePilier.Installer("essai", [&](uint32_t e, uint32_t) { return e == eleve ? c.relation : 0u; });
    s.AUneCompetenceEvaluee.Installer("essai", [&](uint32_t) { return c.evaluee; });
    s.ModifierServiceRelation.Installer("essai", [&](uint32_t r, uint32_t service) {
      return changes.emplace_back(r, service), true;
    });
    Appliquer(17, Ref("Eleve", TableEleve(), eleve));
    EXPECT_EQ(changes.size(), c.change ? 1u : 0u) << c.relation << c.evaluee;
  }
}

TEST_F(SaisiesProfesseurs, AnInfirmaryVisitOfTheRollCallIsCreatedChangedAndDeleted) {
  ASSERT_TRUE(CreerEleve("GRAND", "Max", classe, 40000));
  const uint32_t compagnon = TableEleve().NumeroCourant();
  const auto saisir = [&](int etat, uint32_t ident, const std::string& valeurs) {
    Appliquer(7, "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) +
                     "\"><ListeAbsences><Absence N=\"" + std::to_string(ident) + "\" E=\"" + std::to_string(etat) +
                     "\" G=\"20\">" + valeurs + "</Absence></ListeAbsences></Eleve></ListeEleves>");
  };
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
  EXPECT_EQ(lue().NumeroAccompagnateur, 0u);
  saisir(3, ident, "");
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
