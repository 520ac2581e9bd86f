#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRegimeEleve.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/screens/discipline/VieScolaireDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/lists/LumStringList.h"

namespace korvale {
namespace {

// The tree of the selected classes' events over the test calendar's weeks.
class ArbreRecapitulatif : public essai::DossiersDeTest {
 protected:
  void SetUp() override {
    DossiersDeTest::SetUp();
    TraiterApresChargementTables();  // the three default regimes
  }
  void TearDown() override {
    LibererTableRecapitulatif(TableRecapitulatifElevesClasse);
    DossiersDeTest::TearDown();
  }
  static constexpr std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> TOUT = {4, 4, 4, 4, 4, 4, 4};
  void Charger(uint8_t type, std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> d = TOUT) {
    ChargerRecapitulatifElevesClasse(type, d, Jour(0), Jour(30));
  }
  // Each shown row of the kind as "level:label:count".
  static std::vector<std::string> Lignes(uint8_t genre) {
    std::vector<std::string> lignes;
    for (const TLigneRecapitulatifClasse& l : DonnerLignesRecapitulatif(genre)) {
      std::string libelle;
      for (const std::string& t : l.Libelles) libelle += t;
      lignes.push_back(std::to_string(l.Niveau) + ":" + libelle + ":" + std::to_string(l.Nombre));
    }
    return lignes;
  }
  uint32_t EleveDansClasses(const std::string& nom, std::initializer_list<uint32_t> classes, const std::string& regime = "") {
    const uint32_t eleve = NouvelEleve(nom);
    if (!regime.empty()) {
      TArticleEleve a = CopieArticle<TArticleEleve>(TableEleve(), eleve);
      a.RegimeCourant = TableRegimeEleve().DonnerReference(DonnerIdentRegimeEleveDeLibelle(regime));
      EXPECT_TRUE(TableEleve().SurReference(eleve, [&] { return TableEleve().ModifierArticle(OctetsArticle(a)); }));
    }
    for (uint32_t c : classes) Inscrire(c, eleve, Jour(0), Jour(300));
    return eleve;
  }
};

// Two absences of one student, same reason and settlement: each group counts 2 over two leaves;
// a student of two selected classes is visited once.
TEST_F(ArbreRecapitulatif, GroupsCountTheirEventsAndAStudentOfTwoClassesOnce) {
  const uint32_t a = NouvelleClasse("6A"), b = NouvelleClasse("6B");
  const uint32_t eleve = EleveDansClasses("DURAND", {a, b});
  const uint32_t motif = NouveauMotif("Maladie");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 0), Place(1, 9), motif, 100), 0u);
  ASSERT_NE(NouvelleAbsence(eleve, Place(2, 0), Place(2, 9), motif, 100), 0u);
  ASSERT_NE(NouvelleAbsence(eleve, Place(40, 0), Place(40, 9), motif, 100), 0u);  // after the window
  ASSERT_NE(NouveauRetard(eleve, Place(3, 2)), 0u);
  SelectionCourante().Classes = {a, b};
  Charger(0);
  const std::vector<std::string> absences = Lignes(grcAbsences);
  ASSERT_EQ(absences.size(), 5u);
  EXPECT_EQ(absences[0], "1:Maladie:2");
  EXPECT_EQ(absences[1], "2:DURAND Paul:2");
  EXPECT_EQ(absences[2].substr(0, 2), "3:");
  EXPECT_EQ(absences[2].substr(absences[2].size() - 2), ":2");
  EXPECT_EQ(absences[3].substr(0, 2), "4:");
  EXPECT_EQ(absences[3].substr(absences[3].size() - 2), ":0");
  const std::vector<std::string> retards = Lignes(grcRetards);
  ASSERT_EQ(retards.size(), 4u);
  EXPECT_EQ(retards[0], "1:Motif non connu:1");  // no reason
  // Another type's load leaves only its kinds.
  Charger(2);
  EXPECT_TRUE(Lignes(grcAbsences).empty());
}

// A meal absence shows only for a student whose regime has the meals; a dossier only with its
// extraction mark; the dossier totals are reset by a dossier load even with no class selected.
TEST_F(ArbreRecapitulatif, WhatTheRegimeAndTheExtractionMarkLeaveOut) {
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t demiPension = EleveDansClasses("CANTINE", {classe}, "Demi-pensionnaire");
  const uint32_t externe = EleveDansClasses("EXTERNE", {classe}, "Externe");
  for (uint32_t eleve : {demiPension, externe})
    ASSERT_TRUE(CreerAbsenceRepas(eleve, 0, REPAS_PREVU | REPAS_VALIDE, Jour(1)));
  const uint32_t objet = Objet(GOD_Comportement, "Bagarre");
  ASSERT_NE(Dossier(demiPension, objet, Jour(1)), 0u);
  ASSERT_NE(Dossier(externe, objet, Jour(1), true, 0), 0u);

  NombresElementsDossier.fill(9);
  Charger(1);  // no class selected
  EXPECT_EQ(NombresElementsDossier, (std::array<int32_t, 7>{}));
  EXPECT_TRUE(Lignes(grcDossiers).empty());

  SelectionCourante().Classes = {classe};
  Charger(0);
  const std::vector<std::string> repas = Lignes(grcAbsencesRepas);
  ASSERT_EQ(repas.size(), 4u);
  EXPECT_NE(repas[1].find("CANTINE"), std::string::npos);
  Charger(1);
  const std::vector<std::string> dossiers = Lignes(grcDossiers);
  ASSERT_EQ(dossiers.size(), 4u);
  EXPECT_EQ(dossiers[1], "2:Bagarre:1");
  EXPECT_NE(dossiers[2].find("CANTINE"), std::string::npos);
}

// Deployment: the depth shows the levels up to it; toggling a level-1 node under depth 2 shows its
// level-2 children only, and again hides them; a leaf toggles nothing.
TEST_F(ArbreRecapitulatif, DeploymentAndToggling) {
  const uint32_t classe = NouvelleClasse("6A");
  const uint32_t eleve = EleveDansClasses("DURAND", {classe});
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 0), Place(1, 9), NouveauMotif("Maladie"), 100), 0u);
  ASSERT_NE(NouvelleAbsence(eleve, Place(2, 0), Place(2, 9), NouveauMotif("Transport"), 100), 0u);
  SelectionCourante().Classes = {classe};
  std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> d = TOUT;
  d[grcAbsences] = 1;
  Charger(0, d);
  std::vector<TLigneRecapitulatifClasse> l = DonnerLignesRecapitulatif(grcAbsences);
  ASSERT_EQ(l.size(), 2u);  // the two reasons
  BasculerNoeudRecapitulatif(l[0].Noeud, 2);
  EXPECT_EQ(Lignes(grcAbsences), (std::vector<std::string>{"1:Maladie:1", "2:DURAND Paul:1", "1:Transport:1"}));
  BasculerNoeudRecapitulatif(l[0].Noeud, 2);
  EXPECT_EQ(Lignes(grcAbsences).size(), 2u);
  struct Cas {
    int32_t niveau;
    size_t lignes;
  };
  for (const Cas& c : {Cas{4, 8u}, Cas{3, 6u}, Cas{2, 4u}, Cas{1, 2u}}) {
    DeployerRecapitulatif(grcAbsences, c.niveau);
    EXPECT_EQ(Lignes(grcAbsences).size(), c.lignes) << c.niveau;
  }
  DeployerRecapitulatif(grcAbsences, 4);
  const std::vector<TLigneRecapitulatifClasse> tout = DonnerLignesRecapitulatif(grcAbsences);
  BasculerNoeudRecapitulatif(tout[3].Noeud, 4);  // a leaf
  EXPECT_EQ(DonnerLignesRecapitulatif(grcAbsences).size(), 8u);
}

// The column widths of each layout at size classes 1, 4 and 6: the elastic column takes the rest
// less a grid line per other column and 8, and the scroll bar's width when the rows overflow.
TEST(LargeursRecapitulatif, FixedColumnsByLayoutAndTheElasticRest) {
  struct Cas {
    uint8_t disposition;
    bool commentaires;
    int32_t classe;
    bool debordement;
    std::vector<int32_t> largeurs;
  };
  const Cas cas[] = {
      {0, false, 1, false, {90, 95, 90, 1000 - 8 - 90 - 95 - 90 - 30 - 4, 30}},
      {0, false, 4, false, {170, 150, 80, 1000 - 8 - 170 - 150 - 80 - 30 - 4, 30}},
      {2, false, 6, false, {190, 200, 160, 1000 - 8 - 190 - 200 - 160 - 40 - 4, 40}},
      {1, false, 6, true, {115, 280, 160, 1000 - 8 - 115 - 280 - 160 - 40 - 4 - 17, 40}},
      {1, true, 4, false, {110, 170, 170, 110, 1000 - 8 - 110 - 170 - 170 - 110 - 30 - 5, 30}},
      {0, false, 9, false, {190, 200, 100, 1000 - 8 - 190 - 200 - 100 - 40 - 4, 40}},  // beyond 6: the 6th
  };
  for (const Cas& c : cas)
    EXPECT_EQ(DonnerLargeursColonnesRecapitulatif(c.disposition, c.commentaires, c.classe, 1000, 1, c.debordement, 17),
              c.largeurs)
        << int(c.disposition) << " " << c.classe;
  EXPECT_EQ(DonnerLargeursColonnesRecapitulatif(0, false, 1, 100, 1, false, 17)[3], 0);  // never negative
}

// The panel on a form, driven through real input.
class PanneauRecapitulatif : public ArbreRecapitulatif {
 protected:
  void SetUp() override {
    ArbreRecapitulatif::SetUp();
    InitialiserEcrans();
    const uint32_t classe = NouvelleClasse("6A");
    SelectionCourante().Classes = {classe};
    const uint32_t maladie = NouveauMotif("Maladie"), transport = NouveauMotif("Transport");
    for (const char* nom : {"DURAND", "MARTIN"}) {
      const uint32_t eleve = EleveDansClasses(nom, {classe});
      ASSERT_NE(NouvelleAbsence(eleve, Place(1, 0), Place(1, 9), maladie, 100), 0u);
      ASSERT_NE(NouvelleAbsence(eleve, Place(8, 0), Place(8, 19), transport, 200), 0u);
    }
    fiche = new TForm(&Application());
    fiche->SetBounds(0, 0, 640, 260);
    fiche->SetCaption("Recap");
    std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> d = TOUT;
    d[grcAbsences] = 1;
    Charger(0, d);
    panneau = new TPanelRecapitulatifElevesClasse(fiche, grcAbsences);
    panneau->SetParent(fiche);
    panneau->NiveauDeploiement = 2;
    panneau->DefinirTitre("Absences");
    fiche->Show();
    session.processMessages();
    panneau->Actualiser();
  }
  void TearDown() override {
    delete fiche;
    ArbreRecapitulatif::TearDown();
  }
  TSessionHeadless session;
  TForm* fiche = nullptr;
  TPanelRecapitulatifElevesClasse* panneau = nullptr;
};

// A double click on a level-1 row shows its level-2 children only, again hides them; resizing
// the form re-lays the elastic column.
TEST_F(PanneauRecapitulatif, ADoubleClickTogglesAGroupAndAResizeRelaysTheColumns) {
  TLumStringList& g = *panneau->Grille;
  ASSERT_EQ(panneau->NombreLignes(), 2);
  ASSERT_EQ(g.RowCount(), 3);
  const TRect r = g.DonnerRectCellule(0, 1);
  session.doubleClick(&g, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  ASSERT_EQ(panneau->NombreLignes(), 4);
  EXPECT_EQ(panneau->Lignes()[1].Niveau, 2);
  EXPECT_EQ(panneau->Lignes()[2].Niveau, 2);
  VerifierImageReference(session, *fiche, "recapitulatif_classe_profondeur_2");
  session.doubleClick(&g, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  EXPECT_EQ(panneau->NombreLignes(), 2);
  // A deployment button shows the tree to its depth.
  session.click(panneau->Boutons[3]);
  EXPECT_EQ(panneau->NombreLignes(), 14);  // per reason: itself, two students, their settlement, their absence
  EXPECT_EQ(panneau->NiveauDeploiement, 4);

  const int32_t avant = g.DonnerLargeurColonneParNom("3");
  fiche->SetBounds(0, 0, 840, 260);
  session.processMessages();
  EXPECT_EQ(g.DonnerLargeurColonneParNom("3"), avant + 200);
  EXPECT_EQ(g.DonnerLargeurColonneParNom("0"), DonnerLargeursColonnesRecapitulatif(0, false, ClasseLargeurFenetre, 100, 1,
                                                                                     false, 0)[0]);
}

}  // namespace
}  // namespace korvale
