/*
 * Gives a test the makers and readers it chains by record number: a reason and a teacher go into
 * an absence, a class and teachers into a course, and the absence is read back by its number. A
 * maker answers 0 when the creation is refused, so a test can check for 0 before using the number.
 * Raw requests can also be sent, with records laid out byte by byte. The base information is
 * process-wide, so it is copied before the set-up and written back at the very end.
 */
#pragma once
// The set-up of the teacher-absence tests: the teachers' set-up with classes, subjects, courses
// and their teachers, cancellations, substitutions, the absences and their reasons, and the
// base's time grid (`P` places a day). Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorConversionAbsencesProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/CoursDeTest.h"

namespace korvale::essai {

inline TypeDomaineHebdomadaire SemainesAbsence(const std::vector<int32_t>& semaines) {
  TypeDomaineHebdomadaire d;
  for (int32_t s : semaines) d.Ajouter(s);
  return d;
}

// The course tests' set-up with the absences and their reasons.
class AbsenceProfesseurDeTest : public CoursDeTest {
 protected:
  // The information is copied before the base set-up can change it; the grid is read only after
  // that set-up has run.
  void SetUp() override {
    infos_ = DonnerInfosBase(0);
    CoursDeTest::SetUp();
    P = ParametresBase(0).GrilleHoraire.PlacesParJour;
    // The course made below covers places 10 to 13, so a day needs at least 14 places to hold it.
    ASSERT_GE(P, 14);
  }
  void InitialiserTables() override {
    CoursDeTest::InitialiserTables();
    InitialiserAbsenceProfesseur();
  }
  // The parent's tear-down goes first, then the entries of this unit are withdrawn by name. A new
  // table or hook registered for these tests needs its own line here, or it stays for the tests
  // that follow.
  void TearDown() override {
    CoursDeTest::TearDown();
    for (uint32_t famille : {0x970000u, 0x980000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    ReglagesAffichageGrille().CouleurDeRang.Retirer("KorMotifAbsenceProfesseur");
    DonnerServicesDomaineBase().ApresConversion.Retirer("KorAbsenceProfesseur");
    DonnerServicesDomaineBase().InitialiserDonnees.Retirer("KorAbsenceProfesseur");
    // Written back last, so nothing done by the steps above remains in it, the counters included.
    DonnerInfosBase(0) = infos_;
  }
  static uint32_t Motif(const std::string& libelle) {
    return CreerMotifAbsenceProfesseur(libelle, 0, GMA_Personnel) ? TableMotifAbsenceProfesseur().NumeroCourant() : 0;
  }
  // A normal course of the class at place 10 for 4 places, taught by `professeurs`.
  static uint32_t NouveauCours(uint32_t classe, const std::vector<int32_t>& semaines, uint32_t matiere,
                               const std::vector<uint32_t>& professeurs) {
    TArticleCours a{};
    a.Classe = classe;
    a.Place = 10;
    a.Duree = 4;
    a.Domaine = SemainesAbsence(semaines);
    a.Matiere = matiere;
    if (!CreerCours(a)) return 0;
    // Taken before the teachers are linked: the answer does not depend on which record is current
    // afterwards.
    const uint32_t cours = TableCours().NumeroCourant();
    for (uint32_t p : professeurs) CreerRelationCoursProfesseur(cours, p);
    return cours;
  }
  static uint32_t Absence(uint32_t professeur, uint32_t motif, int32_t debut, int32_t fin) {
    TArticleAbsenceProfesseur a{};
    a.Professeur = professeur;
    a.Motif = motif;
    a.Debut = debut;
    a.Fin = fin;
    return CreerAbsenceProfesseur(a) ? TableAbsenceProfesseur().NumeroCourant() : 0;
  }
  static TArticleAbsenceProfesseur LireAbsence(uint32_t numero) {
    TArticleAbsenceProfesseur a{};
    CopierArticleXi(TableAbsenceProfesseur().Xi(), numero, &a);
    return a;
  }
  // The code is set as the current request and also passed to the handler, so both agree.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // A file record: ident, start, end, reason ident, teacher ident (and, 28 bytes, the replacement
  // and the subject ident).
  static std::vector<uint8_t> Fichier(uint32_t ident, int32_t debut, int32_t fin, uint32_t motif, uint32_t professeur,
                                      bool ancien = false, int32_t remplacement = -2, uint32_t matiere = 0) {
    // Little-endian 32-bit fields one after the other: five make 20 bytes, seven make 28. The last
    // two arguments are ignored in the short form.
    std::vector<uint8_t> f(ancien ? 28 : 20, 0);
    octets_le::EcrireU32(f.data(), ident);
    octets_le::EcrireU32(f.data() + 4, uint32_t(debut));
    octets_le::EcrireU32(f.data() + 8, uint32_t(fin));
    octets_le::EcrireU32(f.data() + 12, motif);
    octets_le::EcrireU32(f.data() + 16, professeur);
    if (ancien) {
      // The cast keeps the bits of a negative number: -2 is written as FE FF FF FF.
      octets_le::EcrireU32(f.data() + 20, uint32_t(remplacement));
      octets_le::EcrireU32(f.data() + 24, matiere);
    }
    return f;
  }
  // A reference into the live information: a test can set the counter as well as read it.
  int32_t& CompteurAbsences() { return DonnerInfosBase(0).Compteurs[140]; }
  static uint32_t IdentProfesseur(uint32_t p) { return TableProfesseur().DonnerIdent(p); }

  int32_t P = 0;

 private:
  TypeInfosBase infos_;
};

}  // namespace korvale::essai
