#pragma once
// The set-up of the absence tests: the student tests' base (EleveDeTest.h) with the absence
// reasons and the absences registered, the absences' and reasons' hooks put back after each
// test, a count of the base's change signals, and helpers that make students, reasons and
// absences and build request blocks. Process-wide state: one test at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "foundation/system/DateHeure.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale::essai {

class AbsencesDeTest : public Eleve {
 protected:
  void AvantBase() override {
    InitialiserAbsence();
    DonnerServicesDomaineBase().BaseModifiee.Enregistrer("essaiAbsences", [this] { ++modifications; });
  }
  void TearDown() override {
    DonnerServicesDomaineBase().BaseModifiee.Retirer("essaiAbsences");
    Eleve::TearDown();
    EnregistrerFamilleRequetes(0x400000, 0, nullptr);
    EnregistrerFamilleRequetes(0x410000, 0, nullptr);
  }
  int32_t& CompteurMotifs() { return DonnerInfosBase(0).Compteurs[62]; }
  // A student's record number.
  uint32_t NouvelEleve(const std::string& nom) { return table->DonnerReference(Creer(nom, "Paul")); }
  uint32_t NouveauMotif(const std::string& nom) {
    return CreerMotifAbsence(nom) ? TableMotifAbsence().NumeroCourant() : 0;
  }
  // An absence's record number, 0 when refused.
  uint32_t NouvelleAbsence(uint32_t eleve, uint32_t debut, uint32_t fin, uint32_t motif = 0, int32_t demiJournees = 0) {
    TArticleAbsence a;
    InitialiserArticleAbsence(a);
    a.Eleve = eleve;
    a.PlaceDebut = debut;
    a.PlaceFin = fin;
    a.Motif = motif;
    a.DemiJournees = demiJournees;
    return CreerAbsenceDepuisArticle(a) ? TableAbsence().NumeroCourant() : 0;
  }
  // The school year from Monday 01/09/2008 to 05/07/2009, weeks from Monday, the base's 20
  // places a day (the afternoon from place 10), Monday to Friday worked, Wednesday afternoon not:
  // day d of the year holds places 20d to 20d + 19 (day 0 a Monday, day 7 the next Monday).
  static void CalendrierDeTest() {
    TParametresBase& p = ParametresBase();
    p.PremierJourSemaine = 2;
    p.DebutAnneeScolaire = EncoderDate(2008, 9, 1);
    p.FinAnneeScolaire = EncoderDate(2009, 7, 5);
    CalculerDebutPremiereSemaine();
    for (int32_t jour = 0; jour < 7; ++jour) {
      p.JoursOuvres[jour] = jour < 5;
      p.DemiJourneesOuvrees[2 * jour] = jour < 5;
      p.DemiJourneesOuvrees[2 * jour + 1] = jour < 5 && jour != 2;
    }
  }
  static uint32_t Place(int32_t jour, int32_t creneau) { return uint32_t(20 * jour + creneau); }
  TArticleAbsence Absence(uint32_t numero) { return CopieArticle<TArticleAbsence>(TableAbsence(), numero); }
  TArticleMotifAbsence Motif(uint32_t numero) { return CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), numero); }
  // A ShortString as a request carries it: its length byte and its characters.
  static std::vector<uint8_t> Texte(const std::string& texte) {
    std::vector<uint8_t> o{static_cast<uint8_t>(texte.size())};
    o.insert(o.end(), texte.begin(), texte.end());
    return o;
  }
  static std::vector<uint8_t> Entier(uint32_t valeur) {
    std::vector<uint8_t> o(4);
    octets_le::EcrireU32(o.data(), valeur);
    return o;
  }

  TRestaurationCrochets<TCrochetsAbsence> crochetsAbsence{CrochetsAbsence()};
  TRestaurationCrochets<TCrochetsMotifAbsence> crochetsMotifs{CrochetsMotifAbsence()};
  int modifications = 0;
};

}  // namespace korvale::essai
