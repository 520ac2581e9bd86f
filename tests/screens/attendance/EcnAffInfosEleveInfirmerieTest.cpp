// The student file's infirmary page and the medical record form: the summary's texts, the day's
// bounds of a visit created on the list, and both windows driven through real input from the
// student file's "Santé" tab.
#include "screens/attendance/EcnAffInfosEleveInfirmerie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresEleve.h"
#include "network/orders/OrdreReseau.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/ListeNumeros.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnAffInfosEleveSaisieDossierMedical.h"
#include "screens/attendance/KorAffSymptomeMedical.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/screens/attendance/InfirmerieEcransDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

constexpr double kMinuteInfirmerie = 1.0 / 1440;
double HeureInfirmerie(int h, int m = 0) { return (h * 60 + m) * kMinuteInfirmerie; }

// ---------------------------------------------------------------- texts without a window

TEST(InfirmerieTextes, TheDoctorsLineShowsWhatTheRecordHolds) {
  struct Cas {
    std::string nom, telephone, attendu;
  };
  const Cas cas[] = {
      {"", "", "Pas de m\xE9" "decin traitant connu"},
      {"Dr CARON", "", "Dr CARON"},
      {"", "0238003344", "02 38 00 33 44"},
      {"Dr CARON", "0238003344", "Dr CARON - 02 38 00 33 44"},
  };
  for (const Cas& c : cas) EXPECT_EQ(DonnerTexteMedecinTraitant(c.nom, c.telephone), c.attendu) << c.nom << c.telephone;
}

// A departure typed on the creation row: within the day, a minute before its end at the latest; the
// return ten minutes later, never past the day's end.
TEST(InfirmerieTextes, ACreatedVisitStaysWithinItsDay) {
  const TDateTime jour = JourScolaire(10, 8), debut = jour + HeureInfirmerie(8), fin = jour + HeureInfirmerie(17);
  struct Cas {
    std::string texte;
    THoraireCreationPassage attendu;
    double depart, retour;
  };
  using H = THoraireCreationPassage;
  const Cas cas[] = {
      {"10:00", H::Accepte, HeureInfirmerie(10), HeureInfirmerie(10, 10)},
      {"16:58", H::Accepte, HeureInfirmerie(16, 58), HeureInfirmerie(17)},   // two minutes before the end: back at the end
      {"08:00", H::Accepte, HeureInfirmerie(8), HeureInfirmerie(8, 10)},
      {"16:59", H::HorsJournee, 0, 0},
      {"17:00", H::HorsJournee, 0, 0},
      {"07:59", H::HorsJournee, 0, 0},
      {"25:00", H::NonValide, 0, 0},
      {"  :  ", H::NonValide, 0, 0},
  };
  for (const Cas& c : cas) {
    TDateTime depart = 0, retour = 0;
    EXPECT_EQ(VerifierHoraireCreationPassage(jour, c.texte, debut, fin, depart, retour), c.attendu) << c.texte;
    if (c.attendu != H::Accepte) continue;
    EXPECT_NEAR(depart, jour + c.depart, 1e-9) << c.texte;
    EXPECT_NEAR(retour, jour + c.retour, 1e-9) << c.texte;
  }
  // The start cell proposes the time of now on the chosen day, or the day's start outside it.
  EXPECT_NEAR(DonnerDepartPropose(jour, JourScolaire(9, 20) + HeureInfirmerie(10, 30), debut, fin), jour + HeureInfirmerie(10, 30), 1e-9);
  EXPECT_NEAR(DonnerDepartPropose(jour, JourScolaire(9, 20) + HeureInfirmerie(23), debut, fin), debut, 1e-9);
  EXPECT_NEAR(DonnerDepartPropose(jour, JourScolaire(9, 20) + HeureInfirmerie(17), debut, fin), debut, 1e-9);
}

// ---------------------------------------------------------------- the fixture

struct THorlogeInfirmerie : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// The student file over the infirmary tables, the screens' installers started, the infirmary right
// granted; class 6A with DURAND (selected) and MARTIN; a time grid of ten hours from 08:00 (the
// afternoon from 12:00), Monday to Friday, Wednesday morning only; today Tuesday 08/10/2024 09:30.
class PageInfirmerie : public essai::InfirmerieEcransDeTest {
 protected:
  void AvantBase() override {
    InfirmerieEcransDeTest::AvantBase();
    // The student's orders: the record attached to him goes through one.
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserOrdresEleve();
  }
  void SetUp() override {
    InfirmerieEcransDeTest::SetUp();
    InitialiserEcrans();
    // The selection window the program makes at start-up (the accompanying student is chosen in it).
    CreerFicheSelection();
    Droits(true);
    PageInfosEleve = 0;
    genreAvant_ = GenreListeAnnexe;
    GenreListeAnnexe = 5;
    essai::DefinirGrilleHoraireDeTest(60, 10, 4, 5);
    TParametresBase& p = ParametresBase();
    for (int j = 0; j < 7; ++j) {
      p.JoursOuvres[j] = j < 5;
      p.DemiJourneesOuvrees[2 * j] = j < 5;
      p.DemiJourneesOuvrees[2 * j + 1] = j < 5 && j != 2;
    }
    horloge_.maintenant = MARDI + HeureInfirmerie(9, 30);
    DefinirHorlogeCalendrier(&horloge_);
    classe = CreerC("6A");
    eleve = Inscrire("DURAND");
    martin = Inscrire("MARTIN");
    Selectionner({eleve});
  }
  void TearDown() override {
    FermerFicheInfosEleve();
    PageInfosEleve = 0;
    GenreListeAnnexe = genreAvant_;
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    ReinitialiserOngletsAffichage();
    DefinirHorlogeCalendrier(nullptr);
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    LibererFichesALiberer();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    InfirmerieEcransDeTest::TearDown();
  }
  static void Droits(bool infirmerie) {
    TDroitsAdministration droits{};
    droits.AccesDossierEleveInfirmerie = infirmerie ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  uint32_t Inscrire(const std::string& nom) {
    const uint32_t e = CreerE(nom);
    CreerRelationClasseEleve(classe, e, JourScolaire(9, 2), JourScolaire(7, 4));
    return e;
  }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterEnFinDeListeNumeros(e, ListesAnnexes[5].Selection);
  }
  static uint32_t Passage(uint32_t e, TDateTime depart, TDateTime retour) {
    EXPECT_TRUE(CreerPassageInfirmerie(e, depart));
    const uint32_t p = TablePassageInfirmerie().NumeroCourant();
    if (retour != 0) {
      EXPECT_TRUE(ModifierHeureRetourPassageInfirmerie(retour));
    }
    return p;
  }
  static void Attacher(uint32_t e, uint32_t dossier) {
    TValeursOrdreEleve v;
    v.Eleve = TableEleve().DonnerIdent(e);
    v.Valeur = TableDossierMedical().DonnerIdent(dossier);
    ASSERT_TRUE(ExecuterOrdreKorVale<TOrdreModifierNumeroDossierMedicalEleve>(v));
  }
  static TArticlePassageInfirmerie Visite(uint32_t p) {
    return CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), p);
  }
  // Opens the student file and clicks its "Santé" tab.
  TFicheAffichageInfosEleve& Ouvrir() {
    TFicheAffichageInfosEleve& f = OuvrirFicheInfosEleve(&Application());
    f.SetBounds(0, 0, 900, 620);
    f.Show();
    session->processMessages();
    const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheInfirmerie);
    EXPECT_GT(onglet.Width(), 0);
    session->click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
    session->processMessages();
    return f;
  }
  TFicheAffichageInfosEleveInfirmerie& Page() { return *FicheAffichageInfosEleveInfirmerie; }
  TLumStringList& Liste() { return *Page().ListePassageInfirmerie; }
  static TPoint Milieu(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
  void CliquerCellule(TLumStringList& l, int32_t col, int32_t row) {
    session->advance(600);
    session->click(&l, Milieu(l.DonnerRectCellule(col, row)));
    session->processMessages();
  }
  void DoubleCliquerCellule(TLumStringList& l, int32_t col, int32_t row) {
    session->advance(600);
    session->doubleClick(&l, Milieu(l.DonnerRectCellule(col, row)));
    session->processMessages();
  }
  std::string Cellule(int32_t ligne, int32_t colonne) {
    // The texts the cells draw, through the same routines.
    TTableDomaine::TPosition position(TablePassageInfirmerie());
    LireArticleXi(TablePassageInfirmerie().Xi(), Page().PassageDeLigne(ligne));
    switch (colonne) {
      case 0: return DonnerTexteDatePassage(true);
      case 1: return DonnerTexteHeureDepart();
      case 2: return DonnerTexteHeureRetour();
      default: return DonnerNomAccompagnateur();
    }
  }

  static inline const TDateTime MARDI = JourScolaire(10, 8);
  THorlogeInfirmerie horloge_;
  THoteEcransEssai hoteEcrans_;
  uint8_t genreAvant_ = 0;
  uint32_t classe = 0, eleve = 0, martin = 0;
};

// The tab docks the page; no student or two give the red caption and neither half; another tab
// hides the page.
TEST_F(PageInfirmerie, TheHealthTabDocksThePageAndTheSelectionDecidesWhatShows) {
  TFicheAffichageInfosEleve& f = Ouvrir();
  ASSERT_TRUE(InfirmerieAffichee);
  ASSERT_NE(FicheAffichageInfosEleveInfirmerie, nullptr);
  EXPECT_EQ(Page().PanelEleveInfirmerie->Parent(), f.Panneaux[PageFicheInfirmerie]);
  EXPECT_TRUE(Page().PanelDossierMedical->Visible());
  EXPECT_TRUE(Page().PanelPassageInfirmerie->Visible());
  for (const std::vector<uint32_t>& eleves : {std::vector<uint32_t>{}, std::vector<uint32_t>{eleve, martin}}) {
    Selectionner(eleves);
    CrochetsEcrans().PageInfirmerieEleve.Actualiser(false);
    EXPECT_EQ(Page().PanelEleveInfirmerie->Font().Color, clRed);
    EXPECT_EQ(Page().PanelEleveInfirmerie->Caption(), "S\xC3\xA9lectionnez un \xC3\xA9l\xC3\xA8ve");
    EXPECT_FALSE(Page().PanelDossierMedical->Visible());
    EXPECT_FALSE(Page().PanelPassageInfirmerie->Visible());
    EXPECT_EQ(Liste().FixedRows(), 1) << "no creation row without a student";
  }
  const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheIdentite);
  session->click(f.OngletInfosEleve, Milieu(onglet));
  session->processMessages();
  EXPECT_FALSE(InfirmerieAffichee);
}

// A student without a record: the no-doctor text, the no-vaccine and no-allergy rows, no comment
// panel; the creation row and the edit button with the right.
TEST_F(PageInfirmerie, AStudentWithoutARecordShowsItsAbsence) {
  Ouvrir();
  ASSERT_TRUE(InfirmerieAffichee);
  EXPECT_EQ(Page().MedecinTraitant->Caption(), "Pas de m\xC3\xA9" "decin traitant connu");
  EXPECT_EQ(DonnerLignesVaccins(0, MARDI), (std::vector<TLigneResumeMedical>{{"Aucun vaccin connu"}}));
  EXPECT_EQ(Page().Vaccins->RowCount(), 1);
  EXPECT_EQ(Page().Allergies->RowCount(), 1);
  EXPECT_FALSE(Page().Hospitalisation->Visible());
  EXPECT_FALSE(Page().PanelCommentaire->Visible());
  EXPECT_TRUE(Page().BtnMiseAJourDossierMedical->Visible());
  EXPECT_EQ(Liste().FixedRows(), 2);
  EXPECT_TRUE(Liste().LumOptions() & AvecCreation);
}

// The summary: a reminder already past is bold, one to come is not, one without reminder shows the
// label alone; no allergen but a parents' comment gives the no-allergy row and the comment's row.
TEST_F(PageInfirmerie, TheSummaryShowsTheRecordsVaccinesAndAllergies) {
  const uint32_t grippe = Info(INFO_MEDICALE_VACCINATION, "grippe"), dtp = Info(INFO_MEDICALE_VACCINATION, "DTP"),
                 ror = Info(INFO_MEDICALE_VACCINATION, "ROR");
  const uint32_t dossier = Dossier({grippe, dtp, ror});
  for (const auto& [info, date] : {std::pair{grippe, MARDI - 1}, std::pair{dtp, MARDI + 1}}) {
    ASSERT_TRUE(RechercherRelationDossierInfoMedicalParCouple(dossier, info));
    ASSERT_TRUE(ModifierDateRappelRelationDossierInfoMedical(date, 0));
  }
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  ASSERT_TRUE(ModifierCommentaireParentDossierMedical(0, "noix\r\net noisettes", 0));
  ASSERT_TRUE(ModifierNoTelephoneMedecinDossierMedical("0238003344", 0));
  Attacher(eleve, dossier);
  const std::vector<TLigneResumeMedical> vaccins = DonnerLignesVaccins(dossier, MARDI);
  ASSERT_EQ(vaccins.size(), 3u);
  for (const TLigneResumeMedical& l : vaccins) {
    if (l.Texte.rfind("grippe", 0) == 0) EXPECT_EQ(l, (TLigneResumeMedical{"grippe - 07/10/24", true}));
    else if (l.Texte.rfind("DTP", 0) == 0) EXPECT_EQ(l, (TLigneResumeMedical{"DTP - 09/10/24", false}));
    else EXPECT_EQ(l, (TLigneResumeMedical{"ROR", false}));
  }
  Ouvrir();
  ASSERT_TRUE(InfirmerieAffichee);
  EXPECT_EQ(Page().MedecinTraitant->Caption(), "02 38 00 33 44");
  EXPECT_EQ(Page().Vaccins->RowCount(), 3);
  ASSERT_EQ(Page().Allergies->RowCount(), 2);
  EXPECT_EQ(DonnerLignesAllergies(dossier, Page().FAutresAllergies),
            (std::vector<TLigneResumeMedical>{{"Aucune allergie connue"}, {"Autres allergies: noix et noisettes"}}));
}

// Through real input: the creation row's date cell validated on today, then "10:00" typed in the
// start cell: the visit exists, back at 10:10, and is selected.
TEST_F(PageInfirmerie, TheCreationRowMakesAVisitFromTheDateThenTheStartTime) {
  Ouvrir();
  ASSERT_TRUE(InfirmerieAffichee);
  session->script("date", [](TSessionHeadless& x) {
    ASSERT_NE(ChampSaisieDateCourant(), nullptr);
    x.key(VK_RETURN);
  });
  session->script("heure", [](TSessionHeadless& x) {
    x.typeText("1000");
    x.key(VK_RETURN);
  });
  CliquerCellule(Liste(), 0, 1);
  EXPECT_EQ(session->pendingScripts(), 0u);
  ASSERT_EQ(Page().Passages.size(), 1u);
  const TArticlePassageInfirmerie v = Visite(Page().Passages[0]);
  EXPECT_EQ(v.NumeroEleve, eleve);
  EXPECT_NEAR(v.HeureDepart, MARDI + HeureInfirmerie(10), 1e-6);
  EXPECT_NEAR(v.HeureRetour, MARDI + HeureInfirmerie(10, 10), 1e-6);
  EXPECT_EQ(Page().PassageSelectionne(), Page().Passages[0]);
  EXPECT_EQ(Page().DatePassageEnCreation, 0);
  EXPECT_TRUE(messages.empty());
}

// A Sunday is refused with its message and the date cell opens again; a departure at the day's end
// is refused and the start cell opens again.
TEST_F(PageInfirmerie, ACreationOnADayOffOrOutsideTheDayIsRefused) {
  horloge_.maintenant = MARDI - 2 + HeureInfirmerie(10);   // Sunday
  Ouvrir();
  ASSERT_TRUE(InfirmerieAffichee);
  session->script("dimanche", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  session->script("encore la date", [](TSessionHeadless& x) {
    ASSERT_NE(ChampSaisieDateCourant(), nullptr);
    x.key(VK_ESCAPE);
  });
  CliquerCellule(Liste(), 0, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Vous ne pouvez pas saisir de passage sur un jour non ouvr\xE9.");
  EXPECT_TRUE(Page().Passages.empty());

  messages.clear();
  horloge_.maintenant = MARDI + HeureInfirmerie(10);
  session->script("date", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  session->script("fin de journee", [](TSessionHeadless& x) {
    x.typeText("1800");
    x.key(VK_RETURN);
  });
  session->script("encore l'heure", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  CliquerCellule(Liste(), 0, 1);
  EXPECT_EQ(session->pendingScripts(), 0u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Horaire non valide");
  EXPECT_TRUE(Page().Passages.empty());
}

// The day's bounds from the grid: 08:00 to 18:00, and Wednesday (morning only) ends at 12:00, so a
// departure typed after it is outside the day.
TEST_F(PageInfirmerie, AMorningOnlyDayEndsAtTheAfternoonsFirstSlot) {
  TDateTime debut = 0, fin = 0;
  DonnerBornesPassageInfirmerieDuJour(MARDI, debut, fin);
  EXPECT_NEAR(debut, MARDI + HeureInfirmerie(8), 1e-6);
  EXPECT_NEAR(fin, MARDI + HeureInfirmerie(18), 1e-6);
  const TDateTime mercredi = MARDI + 1;
  DonnerBornesPassageInfirmerieDuJour(mercredi, debut, fin);
  EXPECT_NEAR(fin, mercredi + HeureInfirmerie(12), 1e-6);
  TDateTime depart = 0, retour = 0;
  EXPECT_EQ(VerifierHoraireCreationPassage(mercredi, "13:00", debut, fin, depart, retour),
            THoraireCreationPassage::HorsJournee);
  EXPECT_EQ(VerifierHoraireCreationPassage(mercredi, "11:55", debut, fin, depart, retour),
            THoraireCreationPassage::Accepte);
  EXPECT_NEAR(retour, mercredi + HeureInfirmerie(12), 1e-6);
}

// Existing rows: a visit without return moved to another day keeps none ("  ?"); a blanked return
// shows "  ?"; the out-of-lesson cell turns over on a double click, also after another cell of the
// row was edited; the accompanying list leaves the visit's own student out.
TEST_F(PageInfirmerie, TheCellsChangeTheVisits) {
  const uint32_t sansRetour = Passage(eleve, MARDI + HeureInfirmerie(9), 0);
  const uint32_t avecRetour = Passage(eleve, MARDI + 1 + HeureInfirmerie(11), MARDI + 1 + HeureInfirmerie(11, 20));
  Ouvrir();
  ASSERT_EQ(Page().Passages, (std::vector<uint32_t>{sansRetour, avecRetour}));
  EXPECT_EQ(Cellule(1, 2), "  ?");
  EXPECT_EQ(Cellule(2, 2), "11:20");

  // Moved to Thursday: still no return.
  session->script("jeudi", [](TSessionHeadless& x) {
    ASSERT_NE(ChampSaisieDateCourant(), nullptr);
    ChampSaisieDateCourant()->SetDate(essai::JourScolaire(10, 10));
    x.key(VK_RETURN);
  });
  DoubleCliquerCellule(Liste(), 0, 2);
  EXPECT_NEAR(Visite(sansRetour).HeureDepart, MARDI + 2 + HeureInfirmerie(9), 1e-6);
  EXPECT_EQ(Visite(sansRetour).HeureRetour, 0);
  ASSERT_EQ(Page().Passages, (std::vector<uint32_t>{avecRetour, sansRetour}));
  EXPECT_EQ(Cellule(2, 2), "  ?");

  // The return blanked.
  session->script("vide", [](TSessionHeadless& x) {
    x.key(VK_DELETE);
    x.key(VK_DELETE);
    x.key(VK_DELETE);
    x.key(VK_DELETE);
    x.key(VK_DELETE);
    x.key(VK_RETURN);
  });
  DoubleCliquerCellule(Liste(), 2, 2);
  EXPECT_EQ(Visite(avecRetour).HeureRetour, 0) << (messages.empty() ? "" : messages.back());
  EXPECT_EQ(Cellule(1, 2), "  ?");

  // The out-of-lesson mark, after the date cell of the same row was opened and left.
  const bool horsCours = Visite(avecRetour).HorsCours;
  session->script("abandon", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  DoubleCliquerCellule(Liste(), 0, 2);
  DoubleCliquerCellule(Liste(), 4, 2);
  EXPECT_EQ(Visite(avecRetour).HorsCours, !horsCours);
  DoubleCliquerCellule(Liste(), 4, 2);
  EXPECT_EQ(Visite(avecRetour).HorsCours, horsCours);

  // The accompanying student: "none" and MARTIN offered, not DURAND himself.
  session->script("accompagnateur", [&](TSessionHeadless& x) {
    EXPECT_EQ(DonnerNombreLignesAffichees(), 2);
    EXPECT_EQ(DonnerAccompagnateurPassageCourant(), 0u);
    // "Aucun" first, then MARTIN alone.
    TLumStringList& choix = *FicheSelection->ListeSelection->Liste();
    x.advance(600);
    const TRect r = choix.DonnerRectCellule(0, 1 + choix.FixedRows());
    x.doubleClick(&choix, {r.Left + 5, r.Top + 5});
  });
  DoubleCliquerCellule(Liste(), 3, 2);
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(DonnerNumeroChoisi(), martin);
  EXPECT_EQ(Visite(avecRetour).NumeroAccompagnateur, martin);
  EXPECT_EQ(Cellule(1, 3), DonnerNomEleveDeReference(martin, 3));
}

// The detail: the combos send the visit's symptom, act, type and issue; the symptoms' button opens
// their editor and its choice becomes the visit's.
TEST_F(PageInfirmerie, TheDetailChangesTheSelectedVisit) {
  const uint32_t passage = Passage(eleve, MARDI + HeureInfirmerie(9), MARDI + HeureInfirmerie(9, 10));
  ASSERT_TRUE(CreerSymptomeMedical("vertiges", 0));
  const uint32_t fievre = TableSymptomeMedical().NumeroCourant();
  Ouvrir();
  EXPECT_FALSE(Page().CBSymptomes->Enabled()) << "no visit selected";
  CliquerCellule(Liste(), 3, 2);
  ASSERT_EQ(Page().PassageSelectionne(), passage);
  EXPECT_TRUE(Page().CBSymptomes->Enabled());
  EXPECT_EQ(Page().LabelTitrePassage->Caption(), "Le 08 oct. 2024 \xC3\xA0 09:00");
  TComboBox& type = *Page().CBTypeIntervention;
  type.SetItemIndex(2);
  type.OnChange(&type);
  EXPECT_EQ(Visite(passage).TypeIntervention, 2);
  session->script("editeur", [&](TSessionHeadless& x) {
    TFicheListeSelection& s = essai::FicheListeSelectionScript(x);
    const int32_t rang = RangDeArticleInfirmerie(EditeurSymptomes(), fievre);
    ASSERT_GT(rang, 0);
    essai::CliquerListeSelection(x, 0, s.Liste().FixedRows() + rang - 1);
  });
  session->script("valider", [](TSessionHeadless& x) { x.click("BtnValider"); });
  session->click(Page().BtnSymptomes);
  session->processMessages();
  EXPECT_EQ(Visite(passage).NumeroSymptomeMedical, fievre);
  EXPECT_EQ(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*Page().CBSymptomes), fievre);
}

// Without the right (the page docked by the student file's hook in a host of its own): no
// creation row, no edit button, the detail off, a double click changes nothing.
TEST_F(PageInfirmerie, WithoutTheRightThePageOnlyShows) {
  const uint32_t passage = Passage(eleve, MARDI + HeureInfirmerie(9), MARDI + HeureInfirmerie(9, 10));
  const bool horsCours = Visite(passage).HorsCours;
  Droits(false);
  TForm hote(&Application());
  hote.SetBounds(0, 0, 900, 600);
  hote.Show();
  CrochetsEcrans().PageInfirmerieEleve.Afficher(&hote);
  ASSERT_TRUE(InfirmerieAffichee);
  session->processMessages();
  EXPECT_FALSE(Page().BtnMiseAJourDossierMedical->Visible());
  EXPECT_EQ(Liste().FixedRows(), 1);
  EXPECT_EQ(Liste().LumOptions(), 0);
  CliquerCellule(Liste(), 3, 1);
  EXPECT_FALSE(Page().CBSymptomes->Enabled());
  DoubleCliquerCellule(Liste(), 4, 1);
  EXPECT_EQ(Visite(passage).HorsCours, horsCours);
  CrochetsEcrans().PageInfirmerieEleve.Masquer();
  EXPECT_FALSE(InfirmerieAffichee);
}

// The picture: the record's summary and three visits, one selected.
TEST_F(PageInfirmerie, ThePageWithARecordAndThreeVisits) {
  const uint32_t dossier = Dossier({Info(INFO_MEDICALE_VACCINATION, "ROR"), Info(INFO_MEDICALE_ALLERGIE, "kiwi")});
  ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
  ASSERT_TRUE(ModifierNomMedecinDossierMedical("Dr CARON", 0));
  ASSERT_TRUE(ModifierNoTelephoneMedecinDossierMedical("0238003344", 0));
  ASSERT_TRUE(ModifierHospitalisationAutoriseDossierMedical(true, 0));
  ASSERT_TRUE(ModifierCommentaireDossierMedical(0, "Asthme l\xE9ger : Ventoline dans le cartable.", 0));
  Attacher(eleve, dossier);
  Passage(eleve, MARDI - 7 + HeureInfirmerie(10), MARDI - 7 + HeureInfirmerie(10, 15));
  const uint32_t accompagne = Passage(eleve, MARDI - 1 + HeureInfirmerie(14), 0);
  ASSERT_TRUE(LireArticleXi(TablePassageInfirmerie().Xi(), accompagne));
  ASSERT_TRUE(ModifierAccompagnateurPassageInfirmerie(martin, 0));
  ASSERT_TRUE(ModifierHorsCoursPassageInfirmerie(true, 0));
  Passage(eleve, MARDI + HeureInfirmerie(9), MARDI + HeureInfirmerie(9, 10));
  TFicheAffichageInfosEleve& f = Ouvrir();
  ASSERT_EQ(Page().Passages.size(), 3u);
  EXPECT_TRUE(Page().Hospitalisation->Visible());
  EXPECT_TRUE(Page().PanelCommentaire->Visible());
  CliquerCellule(Liste(), 3, 3);
  VerifierImageReference(*session, f, "infirmerie_eleve");
}

// ---------------------------------------------------------------- the medical record form

// Opened from the page's edit button on a student without a record: typing the doctor's name makes
// the record, attaches it and stores the name; the telephone typed with hyphens is stored as
// digits and shown in pairs; the allergies tab hides the reminder column.
TEST_F(PageInfirmerie, TheRecordFormMakesTheRecordAtTheFirstChange) {
  Ouvrir();
  ASSERT_TRUE(InfirmerieAffichee);
  session->script("dossier", [&](TSessionHeadless& x) {
    TFicheAffichageInfosEleveSaisieDossierMedical* d = FicheSaisieDossierMedicalOuverte();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FDossierMedical, 0u) << "opening makes no record";
    EXPECT_EQ(d->PanelMedecin->Caption(), "");
    EXPECT_FALSE(d->CBHospitalisation->Checked());
    EXPECT_EQ(d->ListeInfoMedicale->FixedRows(), 2);
    EXPECT_TRUE(d->ListeInfoMedicale->EstColonneVisibleParNom("ColDateRappel"));
    x.script("nom", [](TSessionHeadless& y) {
      y.typeText("Dr LEROY");
      y.key(VK_RETURN);
    });
    x.click(d->PanelMedecin);
    ASSERT_NE(d->FDossierMedical, 0u);
    EXPECT_EQ(CopieArticle<TArticleEleve>(TableEleve(), eleve).DossierMedical, d->FDossierMedical);
    EXPECT_EQ(d->PanelMedecin->Caption(), "Dr LEROY");
    TableDossierMedical().SurReference(d->FDossierMedical, [] {
      EXPECT_EQ(DonnerNomMedecinDossierMedical(), "Dr LEROY");
      return true;
    });
    d->PanelTelephone->SetText("01-23-45-67-89");
    d->PanelTelephoneExit(d->PanelTelephone);
    TableDossierMedical().SurReference(d->FDossierMedical, [] {
      EXPECT_EQ(DonnerNoTelephoneMedecinDossierMedical(), "0123456789");
      return true;
    });
    EXPECT_EQ(d->PanelTelephone->EditText(), "01 23 45 67 89 --");
    // The allergies tab: the reminder column hidden.
    const TRect onglet = d->PCInfoMedicale->TabRect(1);
    x.click(d->PCInfoMedicale, Milieu(onglet));
    EXPECT_EQ(d->PCInfoMedicale->ActivePage(), d->TabAllergies);
    EXPECT_FALSE(d->ListeInfoMedicale->EstColonneVisibleParNom("ColDateRappel"));
    EXPECT_EQ(d->GenreOnglet(), INFO_MEDICALE_ALLERGIE);
    x.click(d->BtnFermer);
  });
  session->click(Page().BtnMiseAJourDossierMedical);
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(Page().MedecinTraitant->Caption(), "Dr LEROY - 01 23 45 67 89");
}

// The list: the creation row opens the vaccines' chooser, a ticked vaccine is linked; its empty
// reminder cell opens the date window on today; a tab change while the name entry is open validates
// the name and keeps the tab.
TEST_F(PageInfirmerie, TheRecordFormLinksVaccinesAndTheirReminders) {
  const uint32_t ror = Info(INFO_MEDICALE_VACCINATION, "ROR");
  Attacher(eleve, Dossier({}));
  TTableDomaine::TPosition position(TableEleve());
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  session->script("formulaire", [&](TSessionHeadless& x) {
    TFicheAffichageInfosEleveSaisieDossierMedical& d = *FicheSaisieDossierMedicalOuverte();
    TLumStringList& l = *d.ListeInfoMedicale;
    x.script("choix", [&](TSessionHeadless& y) {
      TFicheListeSelection& s = essai::FicheListeSelectionScript(y);
      // The vaccines in label order: ROR's row ticked.
      const int32_t rang = TGestionAffichageInfoMedicale(0, INFO_MEDICALE_VACCINATION).RangDeInfo(ror);
      ASSERT_GT(rang, 0);
      TLumStringList& choix = s.Liste();
      y.advance(600);
      y.doubleClick(&choix, Milieu(choix.DonnerRectCellule(0, choix.FixedRows() + rang - 1)));
      y.click(s.BtnValider);
    });
    x.advance(600);
    x.click(&l, Milieu(l.DonnerRectCellule(0, 1)));
    ASSERT_EQ(d.Infos.size(), 1u);
    x.script("rappel", [](TSessionHeadless& y) { y.key(VK_RETURN); });
    x.advance(600);
    x.doubleClick(&l, Milieu(l.DonnerRectCellule(1, 2)));
    EXPECT_NEAR(DonnerDateRappelInfo(d.FDossierMedical, d.Infos[0]), MARDI, 1e-6) << "today chosen";
    // A tab change during the name entry: the name stored, the tab kept.
    x.script("nom", [&](TSessionHeadless& y) {
      y.typeText("Dr PETIT");
      y.click(d.PCInfoMedicale, Milieu(d.PCInfoMedicale->TabRect(1)));
      EXPECT_EQ(d.PCInfoMedicale->ActivePage(), d.TabVaccinations);
    });
    x.click(d.PanelMedecin);
    EXPECT_EQ(d.PCInfoMedicale->ActivePage(), d.TabVaccinations);
    EXPECT_EQ(d.PanelMedecin->Caption(), "Dr PETIT");
    x.click(d.BtnFermer);
  });
  EXPECT_TRUE(SaisirDossierMedical(true));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Without the right the list has no creation row; a refused hospitalisation shows the stored
// state again.
TEST_F(PageInfirmerie, TheRecordFormShowsTheStoredStateAfterARefusal) {
  const uint32_t dossier = Dossier({});
  Attacher(eleve, dossier);
  TTableDomaine::TPosition position(TableEleve());
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  session->script("refus", [&](TSessionHeadless& x) {
    TFicheAffichageInfosEleveSaisieDossierMedical& d = *FicheSaisieDossierMedicalOuverte();
    // The record goes behind the form's back: the order is refused.
    {
      TTableDomaine::TPosition p(TableDossierMedical());
      ASSERT_TRUE(LireArticleXi(TableDossierMedical().Xi(), dossier));
      ASSERT_TRUE(SupprimerDossierMedical(true, 0));
    }
    x.click(d.CBHospitalisation);
    EXPECT_FALSE(d.CBHospitalisation->Checked());
    x.click(d.BtnFermer);
  });
  SaisirDossierMedical(true);
  Droits(false);
  session->script("sans droit", [](TSessionHeadless& x) {
    TFicheAffichageInfosEleveSaisieDossierMedical& d = *FicheSaisieDossierMedicalOuverte();
    EXPECT_EQ(d.ListeInfoMedicale->FixedRows(), 1);
    EXPECT_EQ(d.ListeInfoMedicale->LumOptions(), 0);
    x.click(d.BtnFermer);
  });
  SaisirDossierMedical(true);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
