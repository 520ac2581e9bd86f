/*
 * Gives the tests a small school to work on and leaves the process-wide hooks as it found them.
 * AvantBase copies each set of hooks before the units are initialised, and TearDown writes the
 * copies back once the student fixture is down. In between, the creation helpers return the record
 * number of what they made, or 0 when it was refused, so their results can be passed straight to
 * one another. A derived fixture that adds units must call both methods of this class and keep its
 * own copies in the same way.
 */
#pragma once
// The set-up of the services and class-membership tests: the student set-up (EleveDeTest.h) with
// classes, levels, groups, subjects, teachers, the group-student relation, the class memberships
// and the services registered, the school year starting on 2 September 2024, and every hook
// these units fill put back after each test. Helpers create classes, groups, students and
// services, and read memberships back.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale::essai {

// A day of the 2024-2025 school year (September to December 2024, January to August 2025).
inline double JourScolaire(int mois, int jour) { return EncoderDate(mois >= 9 ? 2024 : 2025, mois, jour); }

class ScolariteDeTest : public Eleve {
 protected:
  // A unit added here needs four matching changes: a member for its hooks, a copy in this method,
  // the restoring line in TearDown and its request family in the list there.
  void AvantBase() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsGroupe_ = CrochetsGroupe();
    crochetsRelationGroupe_ = CrochetsRelationGroupeEleve();
    crochetsRelationClasse_ = CrochetsRelationClasseEleve();
    crochetsPiliers_ = CrochetsPiliers();
    crochetsService_ = CrochetsService();
    crochetsProfesseur_ = CrochetsProfesseur();
    crochetsMatiere_ = CrochetsMatiere();
    crochetsMetaMatiere_ = CrochetsMetaMatiere();
    crochetsNiveau_ = CrochetsNiveau();
    // Comes after the copies: initialising fills the hooks, and copies taken later would bring the
    // filled versions back at the end of the test.
    InitialiserService();
    // Only the first day of the year is supplied; fixtures that also need period dates call this
    // again with their own list.
    DonnerAnneeScolaireDeTest({JourScolaire(9, 2)});
  }
  void TearDown() override {
    // Runs first, so the student fixture is taken down while the handlers and hooks of these units
    // are still in place.
    Eleve::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x120000u, 0x130000u, 0x140000u, 0x150000u, 0x170000u, 0x180000u, 0x190000u, 0x2D0000u, 0x310000u,
                             0x360000u, 0x370000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsGroupe() = crochetsGroupe_;
    CrochetsRelationGroupeEleve() = crochetsRelationGroupe_;
    CrochetsRelationClasseEleve() = crochetsRelationClasse_;
    CrochetsPiliers() = crochetsPiliers_;
    CrochetsService() = crochetsService_;
    CrochetsProfesseur() = crochetsProfesseur_;
    CrochetsMatiere() = crochetsMatiere_;
    CrochetsMetaMatiere() = crochetsMetaMatiere_;
    CrochetsNiveau() = crochetsNiveau_;
  }

  // The level is applied to the current class, which is the one CreerClasse has just made. The
  // record number is read before that change, and a `niveau` of 0 skips it.
  static uint32_t CreerC(const std::string& nom, uint32_t niveau = 0) {
    if (!CreerClasse(nom)) return 0;
    const uint32_t classe = TableClasse().NumeroCourant();
    if (niveau != 0) ModifierNiveauClasse(niveau);
    return classe;
  }
  // Like the helpers below, relies on a successful creation leaving the new record current, so its
  // number can be read from the table at once.
  static uint32_t CreerN(const std::string& nom) { return CreerNiveau(nom, 1) ? TableNiveau().NumeroCourant() : 0; }
  static uint32_t CreerG(const std::string& nom) { return CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0; }
  static uint32_t CreerP(const std::string& nom) {
    return CreerProfesseur(nom, "P") ? TableProfesseur().NumeroCourant() : 0;
  }
  static uint32_t CreerM(const std::string& libelle) {
    return CreerMatiere(libelle, libelle, 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }
  static uint32_t CreerSM(uint32_t matiere, const std::string& nom) {
    return CreerSousMatiere(matiere, nom) ? TableSousMatiere().NumeroCourant() : 0;
  }
  // Not static, unlike the other helpers, because it goes through the student fixture's own Creer
  // and table.
  uint32_t CreerE(const std::string& nom) { return Creer(nom, "P") != 0 ? table->NumeroCourant() : 0; }

  // A service record created as it stands (its number from the counter; `pere` 0: its own).
  static uint32_t CreerS(uint8_t serviceMatiere, uint32_t matiere, uint32_t professeur, uint32_t classe,
                         uint32_t groupe, uint32_t pere = 0) {
    // Written directly to the table rather than through the service operations, which lets a test
    // set up a record exactly as it wants it.
    TArticleService a;
    InitialiserArticleService(a);
    a.ServiceMatiere = serviceMatiere;
    a.Matiere = matiere;
    a.Professeur = professeur;
    a.Classe = classe;
    a.Groupe = groupe;
    // `pere` is an ident, whereas the other links are record numbers: pass Numero(service) to
    // attach a service to a parent. With 0, the ident about to be given is used, so nothing may
    // create a service between this line and the next.
    a.Pere = pere != 0 ? pere : TableService().ProchainIdent();
    return TableService().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableService().NumeroCourant() : 0;
  }
  // Turns the record number that the helpers return into the service's ident, the form Pere is
  // stored in.
  static uint32_t Numero(uint32_t service) { return DonnerNumeroDeService(service); }
  static TArticleService LireS(uint32_t service) {
    TArticleService a{};
    LireService(service, a);
    return a;
  }

  // The student's memberships as (class, start, end), in end-date order.
  using TAppartenances = std::vector<std::tuple<uint32_t, double, double>>;
  static TAppartenances Appartenances(uint32_t eleve) {
    TAppartenances liste;
    // The window from 0 to FIN_DES_TEMPS leaves no membership out, whatever its dates.
    for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
      TArticleRelationClasseEleve a{};
      CopierArticleXi(TableRelationClasseEleve().Xi(), r, &a);
      // The record is reduced to three plain values, so a test can compare the whole list with an
      // expected one in a single check.
      liste.emplace_back(a.Classe, a.Debut, a.Fin);
    }
    return liste;
  }

 private:
  // Held from AvantBase to TearDown. They are private, so a derived fixture cannot alter what will
  // be put back.
  TCrochetsClasse crochetsClasse_;
  TCrochetsGroupe crochetsGroupe_;
  TCrochetsRelationGroupeEleve crochetsRelationGroupe_;
  TCrochetsRelationClasseEleve crochetsRelationClasse_;
  TCrochetsPiliers crochetsPiliers_;
  TCrochetsService crochetsService_;
  TCrochetsProfesseur crochetsProfesseur_;
  TCrochetsMatiere crochetsMatiere_;
  TCrochetsMetaMatiere crochetsMetaMatiere_;
  TCrochetsNiveau crochetsNiveau_;
};

}  // namespace korvale::essai
