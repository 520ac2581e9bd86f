// The student attendance page opened as the program opens it: the hooks its start-up installs, a
// drag on the week grid entering and removing an absence that the list then shows, the gestures
// that write nothing, and the page's image after an entry.
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/attendance/KorListeMotifs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The absence tests' calendar (Monday 01/09/2008 starts week 1, Monday to Friday worked,
// Wednesday afternoon not) on 10 one-hour places a day from 08:00, the afternoon from place 5;
// week 2 (from Monday 08/09) shown, today 01/12/2008, the administration user entering absences.
class GrilleAbsRetElevePage : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
    InitialiserSequenceGrille();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    CalendrierDeTest();
    essai::DefinirGrilleHoraireDeTest(60, 10, 5, 5);
    essai::ViderGrilleAbsenceDeTest();
    CreerArticlesParDefautNatureSanction();
    essai::AfficherSemaines({2});
    horloge.maintenant = EncoderDate(2008, 12, 1);
    DefinirHorlogeCalendrier(&horloge);
    DefinirAfficheurMessages(&afficheur);
    TDroitsAdministration d;
    d.AccesAbsences = d.SaisieAbsence = 1;
    ModifierDroitsSession(d);
    eleve = NouvelEleve("DURAND");
    motif = NouveauMotif("Maladie courte");
    EtatAbsRet().MotifAbsenceCourant = motif;
  }
  void TearDown() override {
    if (FicheGrilleAbsRetEleve) FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
    FicheGrilleAbsRetEleve = nullptr;
    DetruireLignesAbsRet(LignesAbsRet);
    SuivreDroitsUtilisateurConnecte();
    DefinirAfficheurMessages(nullptr);
    DefinirHorlogeCalendrier(nullptr);
    essai::ViderGrilleAbsenceDeTest();
    FinaliserComposantsUI();
    RetardsDeTest::TearDown();
  }
  TFicheGrilleAbsRetEleve& Ouvrir(const std::vector<uint32_t>& eleves) {
    OuvrirGrilleAbsRetEleve(nullptr, eleves);
    TFicheGrilleAbsRetEleve& f = *FicheGrilleAbsRetEleve;
    f.Show();
    s.processMessages();
    return f;
  }
  TPoint Centre(TFicheGrilleAbsRetEleve& f, int32_t col, int32_t row) {
    TRect r;
    f.Grille->DonnerRectCellule({col, row}, r);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Glisser(TFicheGrilleAbsRetEleve& f, int32_t col, int32_t de, int32_t a) {
    s.advance(600);
    s.drag(f.Grille->Surface(), Centre(f, col, de), Centre(f, col, a), 4);
  }
  int32_t Lignes(TFicheGrilleAbsRetEleve& f) { return f.ListeAbsRet->Liste()->RowCount() - f.ListeAbsRet->Liste()->FixedRows(); }
  struct TPlage {
    uint32_t Debut, Fin, Motif;
    bool operator==(const TPlage&) const = default;
  };
  std::vector<TPlage> Plages() {
    std::vector<TPlage> plages;
    for (uint32_t a : AbsencesDeEleve(eleve)) {
      const TArticleAbsence x = Absence(a);
      plages.push_back({x.PlaceDebut, x.PlaceFin, x.Motif});
    }
    return plages;
  }
  TSessionHeadless s;
  essai::TAfficheurEssai afficheur;
  essai::THorlogeEssai horloge;
  uint32_t eleve = 0, motif = 0;
};

TEST_F(GrilleAbsRetElevePage, TheProgramsInstallersFillThePagesHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.ActualiserGrilleAbsRetEleveSurSelection && c.ActualiserAbsencesEleve && c.GrilleAvecSelectionSMS &&
              c.RassemblerElevesSelectionnesGrille);
  EXPECT_FALSE(c.GrilleAvecSelectionSMS()) << "the page is not shown";
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  EXPECT_EQ(DonneesGrilleZoom().Presence, &SourcePresenceGrilleAbsences());
  EXPECT_TRUE(c.GrilleAvecSelectionSMS());
  TListeNumeros rassembles{};
  c.RassemblerElevesSelectionnesGrille(rassembles);
  ASSERT_EQ(rassembles.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(rassembles, 1), eleve);
  LibererListeNumeros(rassembles);
  // The docked selection's students follow; the infirmary mode sends no SMS.
  const uint32_t autre = NouvelEleve("MARTIN");
  AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
  AjouterDansListeNumeros(autre, ListesAnnexes[5].Selection);
  c.ActualiserGrilleAbsRetEleveSurSelection();
  EXPECT_EQ(f.Eleves.size(), 2u);
  f.ChoisirMode(3);
  EXPECT_FALSE(c.GrilleAvecSelectionSMS());
  ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
  // Closed: the week grids' presence source goes with it.
  FermerGrilleAbsRetEleve();
  EXPECT_EQ(DonneesGrilleZoom().Presence, nullptr);
  EXPECT_FALSE(c.GrilleAvecSelectionSMS());
}

TEST_F(GrilleAbsRetElevePage, ADragEntersAnAbsenceTheListShowsAndTheSameDragRemovesIt) {
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  EXPECT_EQ(Lignes(f), 0);
  Glisser(f, 0, 0, 1);  // Monday 08h00 to 10h00
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{70, 71, motif}}));
  ASSERT_EQ(Lignes(f), 1);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(DonnerTextePeriodeAbsence(true), "le 08/09 de 08h00 \xE0 10h00");
  // Backwards over the same places: the same range, which the shared reason removes.
  Glisser(f, 0, 1, 0);
  EXPECT_TRUE(Plages().empty());
  EXPECT_EQ(Lignes(f), 0);
}

TEST_F(GrilleAbsRetElevePage, TheAdministrationsDragWritesEveryDisplayedWeek) {
  essai::AfficherSemaines({2, 3});
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  Glisser(f, 0, 0, 1);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{70, 71, motif}, {140, 141, motif}}));
  EXPECT_EQ(EtatAbsRet().SemainesAffichees.Contient(3), true) << "the displayed weeks are kept";
}

TEST_F(GrilleAbsRetElevePage, GesturesThatWriteNothing) {
  struct Cas {
    const char* nom;
    std::vector<uint32_t> eleves;
    bool semaines;
    int32_t col, de, a;
  } const cas[] = {
      {"no student", {}, true, 0, 0, 1},
      {"from a half-day not worked", {1}, true, 2, 6, 7},  // Wednesday afternoon
      {"no week shown", {1}, false, 0, 0, 1},
  };
  for (const Cas& c : cas) {
    essai::AfficherSemaines({2});
    if (!c.semaines) EtatAbsRet().SemainesAffichees = {};
    TFicheGrilleAbsRetEleve& f = Ouvrir(c.eleves.empty() ? std::vector<uint32_t>{} : std::vector<uint32_t>{eleve});
    if (c.eleves.empty()) {
      EXPECT_NE(f.LabelTitre->Caption().find("lectionnez"), std::string::npos);
    }
    Glisser(f, c.col, c.de, c.a);
    EXPECT_TRUE(Plages().empty()) << c.nom;
    FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
  }
}

TEST_F(GrilleAbsRetElevePage, TheSmsCommandGoesToTheGridsStudents) {
  // No list and no punishment or sanction entry shown: the grid's selection, one student, kind 0.
  std::vector<std::string> envois;
  CrochetsEcrans().PublipostageElevesRassembles.Installer("essai", [&envois](TListeNumeros& l, int32_t genre) {
    envois.push_back("grille " + std::to_string(l.nombre) + " " + std::to_string(genre));
  });
  TDroitsAdministration d;
  d.AccesAbsences = d.SaisieAbsence = d.EnvoiSMSEleveDivers = 1;
  ModifierDroitsSession(d);
  ParametresBase().NumeroEtablissement.Ecrire("0123456A");
  Ouvrir({eleve});
  LancerEnvoiDeSMS();
  EXPECT_EQ(envois, std::vector<std::string>{"grille 1 0"});
  CrochetsEcrans().PublipostageElevesRassembles.Retirer("essai");
  ParametresBase().NumeroEtablissement.Ecrire("");
}

TEST_F(GrilleAbsRetElevePage, Snapshot) {
  ASSERT_TRUE(ModifierCouleurMotif(TGenreListeMotifs::Absences, motif, 0x80C0FF));  // orange
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  Glisser(f, 0, 0, 1);
  Glisser(f, 3, 2, 6);
  ASSERT_EQ(Lignes(f), 2);
  VerifierImageReference(s, f, "grille_abs_ret_eleve");
}

}  // namespace
}  // namespace korvale
