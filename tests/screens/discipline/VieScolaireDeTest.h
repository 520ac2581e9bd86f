#pragma once
// The set-up of the school-life screens' tests: the lateness tests' base (students, absences,
// reasons, lateness) with the classes, groups, class memberships and courses registered
// (`ClassesDeTest`), then the regimes, meal and boarding absences and the dossiers with what
// they file (`DossiersDeTest`); their hooks put back after each test. Process-wide state: one
// test at a time.
#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "messaging/letters/KorLettreType.h"
#include "network/orders/OrdreReseau.h"
#include "screens/general/SelectionCourante.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale::essai {

class ClassesDeTest : public RetardsDeTest {
 protected:
  void AvantBase() override {
    crochetsClasse = CrochetsClasse();
    crochetsGroupe = CrochetsGroupe();
    crochetsRelationGroupe = CrochetsRelationGroupeEleve();
    crochetsRelationClasse = CrochetsRelationClasseEleve();
    crochetsMatiere = CrochetsMatiere();
    InitialiserRelationClasseEleve();
    InitialiserGroupe();
    InitialiserCours();
    RetardsDeTest::AvantBase();
  }
  void TearDown() override {
    RetardsDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x460000u, 0x470000u, 0x710000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse;
    CrochetsGroupe() = crochetsGroupe;
    CrochetsRelationGroupeEleve() = crochetsRelationGroupe;
    CrochetsRelationClasseEleve() = crochetsRelationClasse;
    CrochetsMatiere() = crochetsMatiere;
  }
  static uint32_t NouvelleClasse(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  // A course of `classe` in `matiere` at weekly `place` for `duree` places, every week of the year.
  static void CoursHebdomadaire(uint32_t classe, uint32_t matiere, uint32_t place, uint32_t duree) {
    TArticleCours a{};
    a.Classe = classe;
    a.Matiere = matiere;
    a.Place = place;
    a.Duree = duree;
    for (int32_t semaine = 1; semaine <= 44; ++semaine) a.Domaine.Ajouter(semaine);
    ASSERT_TRUE(CreerCours(a));
  }
  // `eleve` in `classe` over [debut, fin].
  static void Inscrire(uint32_t classe, uint32_t eleve, double debut, double fin) {
    ASSERT_TRUE(CreerRelationClasseEleve(classe, eleve, debut, fin));
  }

 private:
  TCrochetsClasse crochetsClasse;
  TCrochetsGroupe crochetsGroupe;
  TCrochetsRelationGroupeEleve crochetsRelationGroupe;
  TCrochetsRelationClasseEleve crochetsRelationClasse;
  TCrochetsMatiere crochetsMatiere;
};

// The school-life base with the regimes, meal and boarding absences, the dossiers, their
// subjects, places, actors and elements, the communications, follow-up actions, sent letters and
// letter types; the test calendar (day d of the year holds places 20d to 20d + 19, day 0 the
// first day of the school year); no class selected.
class DossiersDeTest : public ClassesDeTest {
 protected:
  void AvantBase() override {
    ClassesDeTest::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserActeurDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserRegimeEleve();
    InitialiserAbsenceRepas();
    InitialiserAbsenceInternat();
    InitialiserActionDeSuivi();
    InitialiserCommunication();
    InitialiserLettreType();
  }
  void SetUp() override {
    ClassesDeTest::SetUp();
    CalendrierDeTest();
    SelectionCourante().Classes.clear();
  }
  void TearDown() override {
    SelectionCourante().Classes.clear();
    ClassesDeTest::TearDown();
    for (uint32_t famille :
         {0x240000u, 0x260000u, 0x620000u, 0x840000u, 0x850000u, 0x860000u, 0x890000u, 0x8D0000u, 0x8E0000u, 0x8F0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static double Jour(int32_t jour) { return DonnerDateDePlace(Place(jour, 0)); }
  static uint32_t Objet(uint8_t genre, const std::string& nom) {
    TArticleObjetDossier a{};
    a.Genre = genre;
    a.Nom.Ecrire(nom);
    a.Couleur = COULEUR_OBJET_DOSSIER_BLANC;
    return CreerObjetDossier(a) ? TableObjetDossier().NumeroCourant() : 0;
  }
  // A dossier of `eleve` on subject `objet` dated `date`; its category is the subject's kind.
  static uint32_t Dossier(uint32_t eleve, uint32_t objet, double date, bool deploye = true, uint8_t extrait = 1) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = eleve;
    d.NumeroObjetDossier = objet;
    d.GenreCategorieDossier = DonnerGenreObjetDossier(objet);
    d.DateDossier = date;
    d.Deploye = deploye;
    d.Extrait = extrait;
    return TableDossier().Creer(OctetsArticle(d)) ? TableDossier().NumeroCourant() : 0;
  }
  static uint32_t Element(uint32_t dossier, uint8_t genre, uint32_t element) {
    TArticleElementDossier e{};
    e.NumeroDossier = dossier;
    e.GenreElement = genre;
    e.NumeroElement = element;
    return TableElementDossier().Creer(OctetsArticle(e)) ? TableElementDossier().NumeroCourant() : 0;
  }
  TRestaurationCrochets<TCrochetsDossier> crochetsDossier{CrochetsDossier()};
  TRestaurationCrochets<TCrochetsDispense> crochetsDispense{CrochetsDispense()};
  TRestaurationCrochets<TCrochetsPunition> crochetsPunition{CrochetsPunition()};
  TRestaurationCrochets<TCrochetsSuivi> crochetsSuivi{CrochetsSuivi()};
  TRestaurationCrochets<TCrochetsStages> crochetsStages{CrochetsStages()};
};

}  // namespace korvale::essai
