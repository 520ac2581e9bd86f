#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "domain/reference/KorPerimetreProfesseur.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/reference/KorServiceOperations.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

// The 6A maths service of MARTIN with the first trimester selected, the default list context
// current, and a group "Latin" whose students come from 6A (ALAIN) and 6B (BRUNO), taught by
// DURAND: the group service and one class part per class.
class LignesListeServices : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    ContexteListeServices = &ListeServicesParDefaut;
    ViderSelectionServices();
    classeB = CreerC("6B");
    durand = CreerP("DURAND");
    latin = CreerM("LATIN");
    groupe = CreerG("Latin");
    alain = Eleve("ALAIN", classe);
    bruno = Eleve("BRUNO", classeB);
    AffecterEleveAGroupe(alain, groupe, JourScolaire(9, 2), JourScolaire(9, 2) + 364);
    AffecterEleveAGroupe(bruno, groupe, JourScolaire(9, 2), JourScolaire(9, 2) + 364);
    serviceGroupe = Service(latin, durand, 0, groupe);
    ASSERT_NE(serviceGroupe, 0u);
    parties = ListerServicesRegroupes(serviceGroupe);
    ASSERT_EQ(parties.size(), 2u);
  }
  void TearDown() override {
    ViderSelectionServices();
    LibererListeServices();
    ContexteListeServices = nullptr;
    GenreListeAnnexe = 0;
    for (uint8_t k : {2, 3, 4}) ReinitialiserListeNumeros(ListesAnnexes[k].Selection);
    MoyennesDeTest::TearDown();
  }
  static const TLigneService* Ligne(uint32_t s) {
    for (const TLigneService& l : ListeServicesParDefaut.Lignes)
      if (l.Service == s) return &l;
    return nullptr;
  }
  static std::vector<uint32_t> Services() {
    std::vector<uint32_t> v;
    for (const TLigneService& l : ListeServicesParDefaut.Lignes) v.push_back(l.Service);
    return v;
  }
  // The class part of class `c` of the group service.
  uint32_t Partie(uint32_t c) const {
    for (uint32_t p : parties)
      if (LireS(p).Classe == c) return p;
    return 0;
  }
  static void Lier(uint32_t partie, uint32_t cible) {
    ASSERT_TRUE(TableService().SurReference(partie, [cible] { return LierService(Numero(cible)); }));
  }
  static void Grader(uint32_t s, uint32_t periode, bool note) {
    if (Note(periode, s) == (note ? 1 : 0)) return;
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    ASSERT_TRUE(RechercherRelationPeriodeService(periode, s));
    ASSERT_TRUE(BasculerNoteRelationPeriodeService());
  }

  uint32_t classeB = 0, durand = 0, latin = 0, groupe = 0, alain = 0, bruno = 0, serviceGroupe = 0;
  std::vector<uint32_t> parties;
};

// A service outside the user's perimeter is not listed; an ungraded one is listed inactive, and
// left out when only the active services are asked.
TEST_F(LignesListeServices, PerimeterAndActivity) {
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  ASSERT_NE(Ligne(service), nullptr);
  EXPECT_FALSE(Ligne(service)->Inactif);
  Grader(service, 1, false);
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  ASSERT_NE(Ligne(service), nullptr);
  EXPECT_TRUE(Ligne(service)->Inactif);
  RemplirListeServices(GenreListeServicesMatieres, {maths}, true, 0);
  EXPECT_EQ(Ligne(service), nullptr);
  // In the second trimester the service is graded again.
  SelectionnerPeriode(2, 2);
  RemplirListeServices(GenreListeServicesMatieres, {maths}, true, 0);
  EXPECT_NE(Ligne(service), nullptr);
  // DURAND's perimeter holds the Latin services, not MARTIN's maths.
  MarquerPerimetreProfesseur(durand, false, false);
  RemplirListeServices(0, {}, false, 0);
  EXPECT_EQ(Services(), (std::vector<uint32_t>{serviceGroupe}));
}

// A group service shows what its class parts share: one coefficient, or "#" when they differ;
// a class service its own coefficient for the selected period.
TEST_F(LignesListeServices, GeneralCoefficientsMergedOverClassParts) {
  ASSERT_NE(Coe(maths, 0, 0, 1, 512, classe), 0u);
  ASSERT_NE(Coe(latin, 0, 0, 1, 768, classe), 0u);
  RemplirListeServices(GenreListeServicesGroupes, {groupe}, false, 0);
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ASSERT_NE(Ligne(service), nullptr);
  EXPECT_EQ(Ligne(service)->CoefficientGeneral, 512);
  EXPECT_EQ(TexteCoefficientLigne(*Ligne(service)), CoefficientVersChaine(512, false));
  RemplirListeServices(GenreListeServicesGroupes, {groupe}, false, 0);
  ASSERT_EQ(Services(), (std::vector<uint32_t>{serviceGroupe}));
  const TLigneService& l = ListeServicesParDefaut.Lignes[0];
  EXPECT_EQ(l.NombreClasses, 2u);
  EXPECT_TRUE(l.CoefficientGeneralDivers);
  EXPECT_EQ(TexteCoefficientLigne(l), "#");
  ASSERT_NE(Coe(latin, 0, 0, 1, 768, classeB), 0u);
  RemplirListeServices(GenreListeServicesGroupes, {groupe}, false, 0);
  EXPECT_FALSE(ListeServicesParDefaut.Lignes[0].CoefficientGeneralDivers);
  EXPECT_EQ(ListeServicesParDefaut.Lignes[0].CoefficientGeneral, 768);
  EXPECT_EQ(TexteCoefficientLigne(ListeServicesParDefaut.Lignes[0]), CoefficientVersChaine(768, false));
}

// Linked class parts: counted on the group row, which may no longer take a coefficient once
// every class part is linked; the class service they are linked to counts them in the class list.
TEST_F(LignesListeServices, LinkedClassPartsAreCounted) {
  const uint32_t latinB = Service(latin, durand, classeB, 0);
  const uint32_t latinA = Service(latin, prof, classe, 0);
  ASSERT_NE(latinA, 0u);
  Lier(Partie(classe), latinA);
  RemplirListeServices(GenreListeServicesGroupes, {groupe}, false, 0);
  ASSERT_NE(Ligne(serviceGroupe), nullptr);
  EXPECT_EQ(Ligne(serviceGroupe)->NombreServicesRegroupesLies, 1u);
  EXPECT_TRUE(Ligne(serviceGroupe)->CoefficientGeneralModifiable);
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ASSERT_NE(Ligne(latinA), nullptr);
  EXPECT_EQ(Ligne(latinA)->NombreServicesLies, 1u);
  Lier(Partie(classeB), latinB);
  RemplirListeServices(GenreListeServicesGroupes, {groupe}, false, 0);
  EXPECT_EQ(Ligne(serviceGroupe)->NombreServicesRegroupesLies, 2u);
  EXPECT_FALSE(Ligne(serviceGroupe)->CoefficientGeneralModifiable);
  EXPECT_EQ(TexteCoefficientLigne(*Ligne(serviceGroupe)), "");
}

// Assignments of the selected period only; for the students kind the selected students'
// graded assignments, -1 when they differ.
TEST_F(LignesListeServices, AssignmentCounts) {
  const uint32_t chloe = Eleve("CHLOE", classe);
  ASSERT_NE(Devoir(service, {{alain, N(12)}, {chloe, N(8)}}, 1), 0u);
  ASSERT_NE(Devoir(service, {{alain, N(15)}}, 1, JourScolaire(10, 8)), 0u);
  ASSERT_NE(Devoir(service, {{alain, N(9)}}, 2, JourScolaire(12, 9)), 0u);
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ASSERT_NE(Ligne(service), nullptr);
  EXPECT_EQ(Ligne(service)->NombreDevoirsPeriode, 2u);
  EXPECT_EQ(Ligne(service)->NombreDevoirsAffiches, 2u);
  EXPECT_EQ(Ligne(service)->NombreDevoirsEleves, -2);
  struct TCas {
    std::vector<uint32_t> eleves;
    int32_t attendu;
  };
  const TCas cas[] = {{{alain}, 3}, {{chloe}, 1}, {{alain, chloe}, -1}, {{bruno}, -2}};
  for (const TCas& c : cas) {
    RemplirListeServices(GenreListeServicesEleves, c.eleves, false, classe);
    const TLigneService* l = Ligne(service);
    if (c.attendu == -2 && l == nullptr) continue;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->NombreDevoirsEleves, c.attendu) << c.eleves.size();
    EXPECT_EQ(l->NombreDevoirsAffiches, 2u);
  }
}

// The current row survives a re-sort through the position stack; an empty stack restores
// nothing, and nothing happens without a context.
TEST_F(LignesListeServices, PositionStack) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ASSERT_GE(ListeServicesParDefaut.Lignes.size(), 2u);
  const std::vector<uint32_t> avant = Services();
  const auto place = std::find(avant.begin(), avant.end(), francais) - avant.begin();
  ASSERT_TRUE(PositionnerLigneService(static_cast<std::size_t>(place) + 1));
  EmpilerPositionLigneService();
  CalculerClesTriListeServices("ColServiceMatiere", "ColServiceEleve");
  std::reverse(ListeServicesParDefaut.Lignes.begin(), ListeServicesParDefaut.Lignes.end());
  PositionnerLigneService(1);
  DepilerPositionLigneService();
  ASSERT_NE(LigneServiceCourante(), nullptr);
  EXPECT_EQ(LigneServiceCourante()->Service, francais);
  PositionnerLigneService(1);
  DepilerPositionLigneService();
  EXPECT_EQ(LigneServiceCourante(), &ListeServicesParDefaut.Lignes[0]);
  EXPECT_FALSE(PositionnerLigneService(ListeServicesParDefaut.Lignes.size() + 1));
  ContexteListeServices = nullptr;
  EmpilerPositionLigneService();
  EXPECT_EQ(LigneServiceCourante(), nullptr);
}

// The selected services outlive a refill; rows follow them, and a service no longer listed
// leaves the selection.
TEST_F(LignesListeServices, SelectionFollowsTheServices) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  ServicesSelectionnes = {francais, serviceGroupe};
  ResynchroniserSelectionServices();
  EXPECT_EQ(ServicesSelectionnes, std::vector<uint32_t>{francais});
  ASSERT_EQ(LignesSelectionnees.size(), 1u);
  EXPECT_EQ(ListeServicesParDefaut.Lignes[LignesSelectionnees[0] - 1].Service, francais);
  // A principal class row whose coefficient may be entered.
  EXPECT_TRUE(ListeServicesParDefaut.SelectionCoefficientsModifiables);
  EXPECT_FALSE(ListeServicesParDefaut.SelectionCoefficientsSousServicesModifiables);
  EXPECT_FALSE(PremierServiceSelectionneEstDeGroupe());
  uint32_t vus = 0;
  EXPECT_FALSE(ParcourirServicesSelectionnes([&] { return ++vus, ServiceCourant().Professeur != prof; }));
  EXPECT_EQ(vus, 1u);
  ViderSelectionServices();
  EXPECT_FALSE(ListeServicesParDefaut.SelectionCoefficientsModifiables);
  EXPECT_TRUE(LignesSelectionnees.empty());
  ServicesSelectionnes = {serviceGroupe};
  EXPECT_TRUE(PremierServiceSelectionneEstDeGroupe());
}

// The selected services may change in the selected period while they have no assignment in it.
TEST_F(LignesListeServices, SelectedServicesChangeWithoutAssignments) {
  EXPECT_TRUE(ServicesSelectionnesModifiables());
  ServicesSelectionnes = {service, serviceGroupe};
  EXPECT_TRUE(ServicesSelectionnesModifiables());
  ASSERT_NE(Devoir(service, {{alain, N(12)}}, 2, JourScolaire(12, 9)), 0u);
  EXPECT_TRUE(ServicesSelectionnesModifiables());
  ASSERT_NE(Devoir(service, {{alain, N(12)}}, 1), 0u);
  EXPECT_FALSE(ServicesSelectionnesModifiables());
  Grader(serviceGroupe, 1, false);
  ServicesSelectionnes = {serviceGroupe};
  EXPECT_FALSE(ServicesSelectionnesModifiables());
}

// The side lists other than the one shown take the teachers, classes and groups of the selection.
TEST_F(LignesListeServices, SideListsTakeTheSelection) {
  GenreListeAnnexe = 3;
  AjouterDansListeNumeros(classeB, ListesAnnexes[3].Selection);
  ServicesSelectionnes = {service, serviceGroupe};
  MettreAJourListesAnnexesDepuisSelection();
  const auto valeurs = [](uint8_t k) {
    const TListeNumeros& l = ListesAnnexes[k].Selection;
    return std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre);
  };
  std::vector<uint32_t> profs{prof, durand};
  std::sort(profs.begin(), profs.end());
  EXPECT_EQ(valeurs(2), profs);
  EXPECT_EQ(valeurs(3), std::vector<uint32_t>{classeB});
  EXPECT_EQ(valeurs(4), std::vector<uint32_t>{groupe});
}

// The general coefficient sorts larger first; a row whose classes differ has no value.
TEST_F(LignesListeServices, GeneralCoefficientOrder) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  ASSERT_NE(Coe(maths, 0, 0, 1, 512, classe), 0u);
  ASSERT_NE(Coe(latin, 0, 0, 1, 768, classe), 0u);
  RemplirListeServices(GenreListeServicesMatieres, {maths, CreerM("X"), latin, DonnerMatiereService(francais)}, false, 0);
  CalculerClesTriListeServices("ColServiceCoefficientGeneral", "ColServiceMatiere");
  std::vector<uint32_t> ordre;
  for (uint32_t s : Services())
    if (s == service || s == francais || s == serviceGroupe) ordre.push_back(s);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{service, francais, serviceGroupe}));
  EXPECT_EQ(Ligne(serviceGroupe)->CleTri1, MAX_CLE_SERVICE);
  EXPECT_EQ(Ligne(francais)->CleTri1, MAX_CLE_SERVICE - 256);
}

// With the mock-exam periods' levels: a free period related to a level gets a coefficient column
// when no period is selected; the rows of other levels have none for it.
class CoefficientsPeriodesListe : public LignesListeServices {
 protected:
  void AvantBase() override {
    LignesListeServices::AvantBase();
    InitialiserRelationNiveauPeriode();
  }
  void TearDown() override {
    EnregistrerFamilleRequetes(0x2F0000, 0, nullptr);
    LignesListeServices::TearDown();
  }
};

TEST_F(CoefficientsPeriodesListe, AdditionalPeriodColumns) {
  const uint32_t troisieme = DonnerReferenceNiveauDeNom("3EME");
  const uint32_t c3 = CreerC("3A", troisieme);
  const uint32_t s3 = Service(maths, prof, c3, 0);
  const uint32_t examen = PeriodeLibre("Examen");
  const uint32_t libre = PeriodeLibre("Stage");
  ASSERT_NE(examen, 0u);
  ASSERT_NE(libre, 0u);
  ASSERT_NE(troisieme, 0u);
  ASSERT_TRUE(CreerRelationNiveauPeriode(examen, troisieme));
  ASSERT_NE(Coe(maths, 0, 0, examen, 768, c3), 0u);
  SelectionnerPeriode(0, 0);
  RemplirListeServices(GenreListeServicesClasses, {classe, c3}, false, 0);
  // The default mock exams are related to their levels too; the unrelated period has no column.
  const std::vector<uint32_t>& periodes = ListeServicesParDefaut.Periodes;
  EXPECT_NE(std::find(periodes.begin(), periodes.end(), examen), periodes.end());
  EXPECT_EQ(std::find(periodes.begin(), periodes.end(), libre), periodes.end());
  ASSERT_NE(RechercherCoefficientLigne(s3, examen), nullptr);
  EXPECT_EQ(RechercherCoefficientLigne(s3, examen)->Coefficient, 768);
  ASSERT_NE(RechercherCoefficientLigne(service, examen), nullptr);
  EXPECT_EQ(RechercherCoefficientLigne(service, examen)->Coefficient, -2);
  EXPECT_EQ(RechercherCoefficientLigne(s3, libre), nullptr);
  CalculerClesTriListeServices("C" + std::to_string(examen), "ColServiceEleve");
  EXPECT_EQ(Ligne(s3)->CleTri1, MAX_CLE_SERVICE - 768);
  EXPECT_EQ(Ligne(service)->CleTri1, MAX_CLE_SERVICE);
  EXPECT_EQ(ListeServicesParDefaut.Lignes.front().Service, s3);
  // A period selected: no column is filled.
  SelectionnerPeriode(2, 1);
  RemplirListeServices(GenreListeServicesClasses, {classe, c3}, false, 0);
  EXPECT_TRUE(ListeServicesParDefaut.Coefficients.empty());
}

// The active periods of a service in a class of trimesters (the free periods related to other
// levels left out), and their order: all periods first, none last, the others between.
TEST_F(CoefficientsPeriodesListe, ActivePeriodsTextAndOrder) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  const uint32_t anglais = Service(CreerM("ANGLAIS"), prof, classe, 0);
  EXPECT_EQ(TextePeriodesActivesService(service, false), "Toutes");
  Grader(francais, 2, false);
  EXPECT_EQ(TextePeriodesActivesService(francais, false), "T1,3");
  for (uint32_t p : {1u, 2u, 3u}) Grader(anglais, p, false);
  EXPECT_EQ(TextePeriodesActivesService(anglais, false), "Aucune");
  // A class part reads its group service's settings when asked.
  Grader(serviceGroupe, 3, false);
  EXPECT_EQ(TextePeriodesActivesService(Partie(classe), true), TextePeriodesActivesService(serviceGroupe, false));
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  CalculerClesTriListeServices("ColServicePeriodesActives", "ColServiceMatiere");
  std::vector<uint32_t> ordre;
  for (uint32_t s : Services())
    if (s == service || s == francais || s == anglais) ordre.push_back(s);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{service, francais, anglais}));
}

TEST_F(CoefficientsPeriodesListe, ActivePeriodsShowRelatedFreePeriods) {
  const uint32_t sixieme = DonnerReferenceNiveauDeNom("6EME");
  const uint32_t c = CreerC("6C", sixieme);
  const uint32_t s = Service(maths, prof, c, 0);
  const uint32_t examen = PeriodeLibre("Examen");
  ASSERT_NE(examen, 0u);
  ASSERT_TRUE(CreerRelationNiveauPeriode(examen, sixieme));
  ActualiserRelationsPeriodesService(s);
  EXPECT_EQ(TextePeriodesActivesService(s, false), "Toutes");
  Grader(s, 1, false);
  EXPECT_EQ(TextePeriodesActivesService(s, false), "T2,3  Examen");
  Grader(s, examen, false);
  EXPECT_EQ(TextePeriodesActivesService(s, false), "T2,3");
}

// Messages answered yes and counted.
uint32_t MessagesCoEnseignants = 0;
int32_t MessageCoEnseignantsDeTest(bool, const std::string&, const std::string&, uint8_t, uint8_t, TControl*, int32_t,
                                   int32_t, int32_t, bool) {
  ++MessagesCoEnseignants;
  return reponseOui;
}

// The teachers of the maths service after a change of main teacher and co-teachers, from each
// starting state.
TEST_F(LignesListeServices, CoTeachersChange) {
  const TRoutineAfficherMessage ancien = CrochetAfficherMessage;
  CrochetAfficherMessage = &MessageCoEnseignantsDeTest;
  const uint32_t petit = CreerP("PETIT");
  struct TCas {
    std::vector<uint32_t> avant;  // main teacher first; more than one: co-taught
    uint32_t principal;
    std::set<uint32_t> co;
    bool resultat;
    uint32_t principalApres;
    std::vector<uint32_t> coApres;
  };
  const TCas cas[] = {
      {{prof}, prof, {}, false, prof, {}},
      {{prof}, durand, {}, true, durand, {}},
      {{prof}, prof, {durand}, true, prof, {durand}},
      {{prof}, petit, {durand}, true, petit, {durand}},
      {{prof, durand}, prof, {durand}, false, prof, {durand}},
      {{prof, durand}, durand, {}, true, durand, {}},
      {{prof, durand}, prof, {}, true, prof, {}},
      {{prof, durand}, prof, {petit}, true, prof, {petit}},
      // The same teachers in other roles is not a change.
      {{prof, durand}, durand, {prof}, false, prof, {durand}},
      {{prof, durand}, durand, {prof, petit}, true, durand, {prof, petit}},
  };
  for (const TCas& c : cas) {
    const uint32_t matiere = CreerM("M" + std::to_string(&c - cas));
    const uint32_t s = Service(matiere, c.avant[0], classe, 0);
    ASSERT_NE(s, 0u);
    if (c.avant.size() > 1) {
      ASSERT_TRUE(TableService().SurReference(
          s, [&] { return PasserEnCoEnseignement(std::vector<uint32_t>(c.avant.begin() + 1, c.avant.end())); }));
    }
    bool ok = false;
    ASSERT_TRUE(TableService().SurReference(s, [&] { return ok = ModifierCoEnseignantsService(c.principal, c.co), true; }));
    const std::string cas_ = "case " + std::to_string(&c - cas);
    EXPECT_EQ(ok, c.resultat) << cas_;
    EXPECT_EQ(LireS(s).Professeur, c.principalApres) << cas_;
    std::vector<uint32_t> coApres(c.coApres);
    std::sort(coApres.begin(), coApres.end());
    EXPECT_EQ(DonnerProfesseursService(s, false), coApres) << cas_;
    EXPECT_EQ(LireS(s).CoEnseigne != 0, !coApres.empty()) << cas_;
  }
  CrochetAfficherMessage = ancien;
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The painters drawn on a bitmap and in a list of the rows.
class PeintresListeServices : public LignesListeServices {
 protected:
  void SetUp() override {
    LignesListeServices::SetUp();
    InitialiserComposantsUI();
  }
  void TearDown() override {
    FinaliserComposantsUI();
    LignesListeServices::TearDown();
  }
  TSessionHeadless session;
};

bool EstRouge(TColor c) { return (c & 0xFF) > 160 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90; }
bool EstBleu(TColor c) { return ((c >> 16) & 0xFF) > 160 && (c & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90; }
bool EstNoir(TColor c) { return (c & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60; }
bool EstBlanc(TColor c) { return c == clWhite; }

// What a painter left in a 180 x 20 cell on a white list: the corner's colour (the cell's
// background), and the first column holding a pixel of the text colour (-1: none).
struct TRendu {
  TColor Fond = clNone;
  int32_t PremiereColonne = -1;
};
TRendu Peindre(const std::function<void(TCanvas&, TRect)>& peintre, bool (*couleur)(TColor), TColor fondListe = clWhite) {
  TBitmap image(180, 20);
  TCanvas& c = image.Canvas();
  c.Brush.Color = fondListe;
  c.FillRect(Rect(0, 0, 180, 20));
  peintre(c, Rect(0, 0, 180, 20));
  TRendu r;
  r.Fond = c.GetPixel(179, 19);
  for (int32_t x = 0; x < 178 && r.PremiereColonne < 0; ++x)
    for (int32_t y = 0; y < 19; ++y)
      if (couleur(c.GetPixel(x, y)) && c.GetPixel(x, y) != r.Fond) {
        r.PremiereColonne = x;
        break;
      }
  return r;
}

// The class and group cell's colours and places for each kind of row.
TEST_F(PeintresListeServices, ClassAndGroupCell) {
  const uint32_t vide = Service(latin, prof, CreerC("6C"), 0);
  const uint32_t seul = Service(CreerM("GREC"), durand, 0, CreerG("Grec"));
  RemplirListeServices(GenreListeServicesMatieres, {maths, latin, DonnerMatiereService(seul)}, false, 0);
  ASSERT_NE(Ligne(vide), nullptr);
  ASSERT_NE(Ligne(seul), nullptr);
  TLigneService secondaire = *Ligne(service);
  secondaire.Principale = false;
  TLigneService inactive = *Ligne(service);
  inactive.Inactif = true;
  TLigneService sansClasse = *Ligne(seul);
  sansClasse.Inactif = false;
  struct TCas {
    const char* nom;
    TLigneService ligne;
    TListLumDrawState etat;
    bool (*texte)(TColor);
    TColor fond;
    int32_t avant;  // no text pixel before this column
  };
  const TCas cas[] = {
      {"class with students", *Ligne(service), 0, EstNoir, COULEUR_LIGNE_PRINCIPALE, 2},
      {"class without students", *Ligne(vide), 0, EstRouge, COULEUR_LIGNE_PRINCIPALE, 2},
      {"group of classes", *Ligne(serviceGroupe), 0, EstBleu, COULEUR_LIGNE_PRINCIPALE, 2},
      {"group of no class", sansClasse, 0, EstRouge, COULEUR_LIGNE_PRINCIPALE, 2},
      {"inactive", inactive, 0, EstNoir, COULEUR_LIGNE_INACTIVE, 2},
      {"secondary", secondaire, 0, EstNoir, clWhite, 12},
      {"selected", *Ligne(service), gdSelected, EstBlanc, clNavy, 2},
  };
  for (const TCas& c : cas) {
    const TRendu r = Peindre(
        [&](TCanvas& canvas, TRect rect) {
          if (c.etat & gdSelected) canvas.Brush.Color = clNavy;
          DessinerCelluleClasseGroupe(canvas, rect, c.ligne, c.etat, false);
        },
        c.texte);
    EXPECT_EQ(r.Fond, c.fond) << c.nom;
    EXPECT_GE(r.PremiereColonne, c.avant) << c.nom;
  }
}

// The optional mark shows on principal optional rows, not on grouped linked rows that take no
// coefficient, never on secondary rows.
TEST_F(PeintresListeServices, OptionalCell) {
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  TLigneService l = *Ligne(service);
  struct TCas {
    bool facultatif, principale;
    uint32_t regroupesLies;
    bool modifiable;
    TColor fond;
    bool marque;
  };
  const TCas cas[] = {
      {true, true, 0, true, COULEUR_LIGNE_PRINCIPALE, true},
      {false, true, 0, true, COULEUR_LIGNE_PRINCIPALE, false},
      {true, true, 1, true, COULEUR_LIGNE_LIEE, true},
      {true, true, 2, false, COULEUR_LIGNE_INACTIVE, false},
      {true, false, 0, true, COULEUR_CELLULE_SANS_OBJET, false},
  };
  for (const TCas& c : cas) {
    l.Facultatif = c.facultatif;
    l.Principale = c.principale;
    l.NombreServicesRegroupesLies = c.regroupesLies;
    l.CoefficientGeneralModifiable = c.modifiable;
    const TRendu r = Peindre([&](TCanvas& canvas, TRect rect) { DessinerCelluleFacultatif(canvas, rect, l, 0); }, EstNoir);
    EXPECT_EQ(r.Fond, c.fond) << &c - cas;
    EXPECT_EQ(r.PremiereColonne >= 0, c.marque) << &c - cas;
  }
}

// The coefficient of the student's set: red on principal rows, nothing on secondary rows or rows
// of grouped linked services.
TEST_F(PeintresListeServices, CoefficientSetCell) {
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  TLigneService l = *Ligne(service);
  const auto rendu = [&l] {
    return Peindre([&l](TCanvas& canvas, TRect rect) { DessinerCelluleCoefficientJeu(canvas, rect, l, 0); }, EstRouge);
  };
  TRendu r = rendu();
  EXPECT_EQ(r.Fond, COULEUR_LIGNE_PRINCIPALE);
  EXPECT_GT(r.PremiereColonne, 40);  // centred
  l.NombreServicesRegroupesLies = 1;
  r = rendu();
  EXPECT_EQ(r.Fond, COULEUR_CELLULE_SANS_OBJET);
  EXPECT_EQ(r.PremiereColonne, -1);
  l.NombreServicesRegroupesLies = 0;
  l.Principale = false;
  EXPECT_EQ(rendu().Fond, COULEUR_CELLULE_SANS_OBJET);
}

// The teachers' side list control selects the rows of the selection's teachers; a class out of
// the user's perimeter is not selected.
TEST_F(PeintresListeServices, SideListControlAndVisibility) {
  TForm* f = new TForm(&Application());
  auto* liste = new TLumSortedStringList(f);
  liste->SetParent(f);
  liste->Liste()->DefinirNombreLignes(static_cast<int32_t>(TableProfesseur().Numeros(0).size()), 1, 0);
  ListesAnnexes[2].Liste = liste;
  GenreListeAnnexe = 4;
  ASSERT_TRUE(AffecterVisibiliteClasseDeReference(classeB, 0));
  ServicesSelectionnes = {service, Partie(classeB)};
  MettreAJourListesAnnexesDepuisSelection();
  const TListeNumeros& classes = ListesAnnexes[3].Selection;
  EXPECT_EQ(std::vector<uint32_t>(classes.valeurs, classes.valeurs + classes.nombre), std::vector<uint32_t>{classe});
  TLumStringList& l = *liste->Liste();
  std::vector<int32_t> lignes;
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) lignes.push_back(l.DonnerLigneSelectionnee(n));
  std::vector<int32_t> attendues;
  for (uint32_t p : {prof, durand}) attendues.push_back(static_cast<int32_t>(DonnerPositionArticleXi(TableProfesseur().Xi(), p, 3)) - 1);
  std::sort(attendues.begin(), attendues.end());
  EXPECT_EQ(lignes, attendues);
  ListesAnnexes[2].Liste = nullptr;
  delete f;
}

// Column titles: the class column says "group" while the side list shows groups; the coefficient
// set's title names the current student's set, "Stand." without one; the second title row is blank.
TEST_F(PeintresListeServices, ColumnTitles) {
  GenreListeAnnexe = 4;
  EXPECT_EQ(TexteTitreColonneService(ColServiceEleve), "Groupe");
  GenreListeAnnexe = 3;
  EXPECT_EQ(TexteTitreColonneService(ColServiceEleve), "Classe / Groupe");
  EXPECT_EQ(TexteTitreColonneService(ColServiceVolumeHoraire), "");
  const uint32_t jeu = Jeu(classe, "Renforce", 1);
  ASSERT_NE(jeu, 0u);
  ASSERT_TRUE(Affecter(alain, jeu, 1));
  std::string avecJeu, sansJeu;
  TableEleve().SurReference(alain, [&] { return avecJeu = TexteTitreColonneService(ColServiceJeuCoefficient), true; });
  TableEleve().SurReference(bruno, [&] { return sansJeu = TexteTitreColonneService(ColServiceJeuCoefficient), true; });
  EXPECT_EQ(avecJeu, "Coef Renforce");
  EXPECT_EQ(sansJeu, "Coef Stand.");
  const auto encre = [](int32_t row) {
    return Peindre([row](TCanvas& c, TRect r) { DessinerTitreColonneService(c, r, row, "Professeur", true); }, EstNoir)
        .PremiereColonne;
  };
  EXPECT_GT(encre(0), 20);  // centred
  EXPECT_EQ(encre(1), -1);
}

// In teacher mode the teacher cell is red on the services of another teacher.
TEST_F(PeintresListeServices, TeacherCellInTeacherMode) {
  RemplirListeServices(GenreListeServicesMatieres, {maths}, false, 0);
  const TLigneService l = *Ligne(service);
  const auto couleur = [&](bool (*texte)(TColor)) {
    return Peindre([&](TCanvas& canvas, TRect rect) { DessinerCelluleProfesseur(canvas, rect, l, 0); }, texte).PremiereColonne >= 0;
  };
  EXPECT_TRUE(couleur(EstNoir));
  ModifierProfesseurConnecte(durand);
  EXPECT_TRUE(couleur(EstRouge));
  ModifierProfesseurConnecte(prof);
  EXPECT_FALSE(couleur(EstRouge));
  ModifierProfesseurConnecte(0);
}

// A list of the rows drawn by the painters: a co-taught service's row takes two lines, the
// others one; the rendering is kept as a reference.
TEST_F(PeintresListeServices, ListOfRows) {
  const uint32_t oral = CreerSM(maths, "Oral");
  ASSERT_NE(SousService(service, oral), 0u);
  const uint32_t anglais = Service(CreerM("ANGLAIS"), prof, classe, 0);
  ASSERT_TRUE(TableService().SurReference(anglais, [&] { return PasserEnCoEnseignement({durand}); }));
  Facultatif(service);
  Grader(anglais, 1, false);
  RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  CalculerClesTriListeServices("ColServiceMatiere", "ColServiceEleve");
  const std::vector<TLigneService>& lignes = ListeServicesParDefaut.Lignes;
  ASSERT_GE(lignes.size(), 4u);
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 520, 240);
  auto* l = new TLumStringList(f);
  l->SetParent(f);
  l->SetBounds(0, 0, 520, 240);
  l->SetScrollBars(ssNone);
  const auto ligne = [l](int32_t row) -> const TLigneService& {
    return ListeServicesParDefaut.Lignes[static_cast<std::size_t>(row - l->FixedRows())];
  };
  const auto colonne = [&](const char* nom, int32_t largeur, std::function<void(TCanvas&, TRect, const TLigneService&, TListLumDrawState)> p) {
    l->AjouterColonne(nom, largeur, {}, {},
                      [p, ligne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
                        p(liste->Canvas(), r, ligne(row), etat);
                      },
                      {}, nom);
  };
  colonne("Matiere", 170, DessinerCelluleMatiere);
  colonne("Classe", 130, [](TCanvas& c, TRect r, const TLigneService& x, TListLumDrawState e) {
    DessinerCelluleClasseGroupe(c, r, x, e, false);
  });
  colonne("Professeur", 140, DessinerCelluleProfesseur);
  colonne("Facultatif", 60, DessinerCelluleFacultatif);
  l->DefinirNombreLignes(static_cast<int32_t>(lignes.size()), 1, 0);
  AjusterHauteursLignesServices(*l);
  for (int32_t row = l->FixedRows(); row < l->RowCount(); ++row) {
    const TLigneService& x = ligne(row);
    const int32_t une = l->DefaultRowHeight() + l->ListLineWidth();
    EXPECT_EQ(l->DonnerHauteurLigne(row), x.Service == anglais ? 2 * une : une) << row;
  }
  EXPECT_EQ(l->DonnerHauteurLigne(0), l->DefaultRowHeight());
  f->Show();
  VerifierImageReference(session, *f, "liste_services_peintres");
  // The selected services' rows are the list's selection.
  l->AjouterLigneSelectionnee(1);
  ServicesSelectionnes = {service, anglais};
  ResynchroniserSelectionServices();
  AppliquerSelectionALaListe(*l);
  ASSERT_EQ(l->DonnerNombreLignesSelectionnees(), 2);
  for (int32_t n : {1, 2}) {
    const uint32_t s = ligne(l->DonnerLigneSelectionnee(n) + l->FixedRows() - 1).Service;
    EXPECT_TRUE(s == service || s == anglais) << n;
  }
  delete f;
}

}  // namespace
}  // namespace korvale
