#pragma once
// The history screens' set-up: the grade tables of a base (MoyennesDeTest.h) with the history of
// previous years, a level, a subject family and a student whose past years are archived in
// classes of that level; a headless session for the forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "screens/grades/KorHistoriqueNotes.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

// A history of past years over a few classes of one level.
class HistoriqueNotesBase : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    crochetsNiveau_ = CrochetsNiveau();
    crochetsMetaMatiere_ = CrochetsMetaMatiere();
    crochetsProfesseur_ = CrochetsProfesseur();
    InitialiserExamenScolaire();
    InitialiserAppreciationBrevet();
    InitialiserHistorique();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    niveau = CreerN("SIXIEME");
    ASSERT_TRUE(CreerMetaMatiere("ZMATHS", "ZMATHS", 1));
    meta = TableMetaMatiere().NumeroCourant();
    eleve = CreerE("DURAND");
  }
  void TearDown() override {
    DetruireFichesEnAttente();
    session.reset();
    MoyennesDeTest::TearDown();
    CrochetsNiveau() = crochetsNiveau_;
    CrochetsMetaMatiere() = crochetsMetaMatiere_;
    CrochetsProfesseur() = crochetsProfesseur_;
    for (uint32_t famille : {0x3A0000u, 0x5E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  bool Archiver(uint32_t classeAncienne, int32_t annee, TNote moyenne = N(12), uint32_t famille = 0, uint32_t eleveAncien = 0) {
    TArticleHistorique h{};
    h.Annee = annee;
    h.NumeroEleve = eleveAncien != 0 ? eleveAncien : eleve;
    h.NumeroMetaMatiere = famille != 0 ? famille : meta;
    h.NumeroNiveau = niveau;
    h.NumeroClasse = classeAncienne;
    h.MoyenneEleve = h.MoyenneClasse = moyenne;
    return AjouterHistorique(h, true);
  }
  static std::vector<std::string> Noms(const TListePurge& l) {
    std::vector<std::string> noms;
    for (const auto& [position, c] : l.Classes) noms.push_back(c.NomClasse);
    return noms;
  }

  std::unique_ptr<TSessionHeadless> session;
  uint32_t niveau = 0, meta = 0, eleve = 0;

 private:
  TCrochetsNiveau crochetsNiveau_;
  TCrochetsMetaMatiere crochetsMetaMatiere_;
  TCrochetsProfesseur crochetsProfesseur_;
};

}  // namespace korvale::essai
