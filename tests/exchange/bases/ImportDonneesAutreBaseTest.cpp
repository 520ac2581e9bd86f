#include "exchange/bases/ImportDonneesAutreBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/grades/KorInfosBase.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/national/ImportAbsencesAutreBase.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "network/transport/HorlogeTransport.h"
#include "server/ApplicationNetlib.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/AutreBaseDeTest.h"
#include "tests/exchange/national/PresencesDBaseDeTest.h"

namespace korvale {
namespace {

using essai::CodesJournal;
using essai::EcrireAutreBase;
using essai::VerifierBaseAuxiliaireLiberee;


class ListesAutreBase : public essai::OrientationDeTest {
 protected:
  std::string Chemin(const std::string& nom) { return dossier / nom; }
  static uint32_t Orientation(const std::string& libelle) {
    uint32_t trouve = 0;
    TableOrientation().Parcourir([&] {
      return OrientationCourante().Libelle.Lire() == libelle ? (trouve = TableOrientation().NumeroCourant(), true) : false;
    });
    return trouve;
  }
  test::TMessagesEchanges messages;
};

// The other base's orientation took a number that stands for another record here: its speciality
// still links to it through the translator. Default rows both bases share count nothing.
TEST_F(ListesAutreBase, RecordNumberGapsStillLinkRelationsToTranslatedNumbers) {
  const std::string autre = Chemin("Autre.KOR");
  EcrireAutreBase(autre, [] {
    ASSERT_TRUE(CreerOrientation("PARTIE", 1));
    const uint32_t partie = TableOrientation().NumeroCourant();
    ASSERT_TRUE(CreerOrientation("BAC PRO", 1));
    const uint32_t bac = TableOrientation().NumeroCourant();
    ASSERT_TRUE(TableOrientation().SurReference(partie, [] { return SupprimerOrientationCourante() || true; }));
    ASSERT_TRUE(CreerSpecialite("Cuisine", bac));
  });
  ASSERT_TRUE(CreerOrientation("CAP", 1));
  ASSERT_TRUE(CreerOrientation("SECONDE", 1));
  const uint32_t secteurs = TableSecteurDActivite().Nombre();
  const std::vector<std::string> journal = CodesJournal();

  TImportateurDonneesListesValeurs importateur;
  importateur.Selection = TImportateurDonneesListesValeurs::SelectionOrientations();
  ASSERT_TRUE(importateur.Importer(autre));
  VerifierBaseAuxiliaireLiberee();

  const uint32_t bac = Orientation("BAC PRO");
  ASSERT_NE(bac, 0u);
  EXPECT_EQ(Orientation("PARTIE"), 0u);
  ASSERT_EQ(TableSpecialite().Nombre(), 1u);
  const TArticleSpecialite cuisine = CopieArticle<TArticleSpecialite>(TableSpecialite(), TableSpecialite().Numeros()[0]);
  EXPECT_EQ(cuisine.Libelle.Lire(), "Cuisine");
  EXPECT_EQ(+cuisine.Orientation, bac);
  EXPECT_EQ(TableSecteurDActivite().Nombre(), secteurs) << "the default sectors were found, not copied";
  EXPECT_EQ(importateur.Rapport, "1 " + Traduire("KorImportDonneesD1AutreBaseOrientationsImport") + "\r\n1 " +
                                     Traduire("KorImportDonneesD1AutreBaseSpecialitesImport") + "\r\n  " +
                                     Traduire("KorImportDonneesD1AutreBaseImportesImport"));
  std::vector<std::string> attendu = journal;
  attendu.push_back("99");
  EXPECT_EQ(CodesJournal(), attendu);

  // The same file again: every record is found, nothing counted, nothing imported.
  TImportateurDonneesListesValeurs encore;
  encore.Selection = TImportateurDonneesListesValeurs::SelectionOrientations();
  ASSERT_TRUE(encore.Importer(autre));
  EXPECT_EQ(encore.Rapport, "");
  EXPECT_EQ(TableSpecialite().Nombre(), 1u);
  EXPECT_EQ(CodesJournal(), attendu);
  ASSERT_FALSE(messages.Messages.empty());
  EXPECT_EQ(messages.Messages.back(), Traduire("KorImportDonneesD1AutreBaseAucuneDonneeImportee"));
}

TEST_F(ListesAutreBase, ThreeAbsenceReasonsGiveOneReportLineAndOneJournalEntry) {
  const std::string autre = Chemin("Motifs.KOR");
  const uint32_t avant = TableMotifAbsence().Nombre();
  EcrireAutreBase(autre, [] {
    for (const char* motif : {"Grippe", "Rendez-vous", "Voyage"}) ASSERT_TRUE(CreerMotifAbsence(motif));
  });
  const size_t journal = CodesJournal().size();
  ASSERT_TRUE(ImporterListesValeurs(autre, TImportateurDonneesListesValeurs::SelectionDesCases(CLV_MotifAbsence)));
  EXPECT_EQ(TableMotifAbsence().Nombre(), avant + 3);
  ASSERT_FALSE(messages.Messages.empty());
  EXPECT_EQ(messages.Messages.back(), "3 " + Traduire("KorImportDonneesD1AutreBaseMotifsAbsencesImport") + "\r\n  " +
                                          Traduire("KorImportDonneesD1AutreBaseImportesImport"));
  const std::vector<std::string> codes = CodesJournal();
  ASSERT_EQ(codes.size(), journal + 1);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "1010"), 1);
}

TEST_F(ListesAutreBase, SelectionsFollowTheBoxesTicked) {
  using T = TImportateurDonneesListesValeurs;
  EXPECT_EQ(T::SelectionAppreciations(), (std::set<std::string>{".AGN", ".FGN"}));
  EXPECT_EQ(T::SelectionBulletins(), std::set<std::string>{"BULLETIN"});
  EXPECT_EQ(T::SelectionOrientations().size(), 12u);
  EXPECT_FALSE(T::SelectionOrientations().contains(".NIV"));
  EXPECT_EQ(T::SelectionDesCases(CLV_SMSType | CLV_InternetAliment), (std::set<std::string>{".IAL", ".STY"}));
}

// A file the base reader refuses imports nothing, saves nothing, and leaves no base behind.
TEST_F(ListesAutreBase, ADamagedOrHostileFileFailsCleanly) {
  const std::string bonne = Chemin("Bonne.KOR");
  EcrireAutreBase(bonne, [] { ASSERT_TRUE(CreerOrientation("BAC PRO", 1)); });
  std::string octets;
  {
    std::ifstream f(bonne, std::ios::binary);
    octets.assign(std::istreambuf_iterator<char>(f), {});
  }
  ASSERT_GT(octets.size(), 200u);
  std::string faux = octets;
  for (size_t i = 8; i < faux.size(); i += 7) faux[i] = char(0xFF);  // counts and sizes gone wild
  const struct {
    const char* Nom;
    std::string Octets;
  } cas[] = {{"Tronquee.KOR", octets.substr(0, octets.size() / 2)},
             {"Bruit.KOR", std::string(4096, '\xA5')},
             {"Vide.KOR", ""},
             {"Abimee.KOR", faux}};
  const uint32_t orientations = TableOrientation().Nombre();
  const std::vector<std::string> journal = CodesJournal();
  const auto ecriture = std::filesystem::last_write_time(Chemin("Base.KOR"));
  for (const auto& c : cas) {
    {
      std::ofstream f(Chemin(c.Nom), std::ios::binary);
      f << c.Octets;
    }
    TImportateurDonneesListesValeurs importateur;
    importateur.Selection = TImportateurDonneesListesValeurs::SelectionOrientations();
    EXPECT_FALSE(importateur.Importer(Chemin(c.Nom))) << c.Nom;
    VerifierBaseAuxiliaireLiberee();
    EXPECT_EQ(TableOrientation().Nombre(), orientations) << c.Nom;
    EXPECT_EQ(CodesJournal(), journal) << c.Nom;
  }
  EXPECT_FALSE(ImporterListesValeurs(Chemin("Absente.KOR"), TImportateurDonneesListesValeurs::SelectionOrientations()));
  VerifierBaseAuxiliaireLiberee();
  EXPECT_EQ(std::filesystem::last_write_time(Chemin("Base.KOR")), ecriture);
}

TEST_F(ListesAutreBase, ARecordOperationThatThrowsLeavesTheIndexRestoredAndTheBaseReleased) {
  const std::string autre = Chemin("Autre.KOR");
  EcrireAutreBase(autre, [] { ASSERT_TRUE(CreerOrientation("BAC PRO", 1)); });
  ImportsAutreBase().Installer(".ORI", "KorOrientation", [](const uint8_t*, uint32_t, TImportateurAutreBase&) {
    throw std::runtime_error("enregistrement illisible");
  });
  TImportateurDonneesListesValeurs importateur;
  importateur.Selection = TImportateurDonneesListesValeurs::SelectionOrientations();
  EXPECT_THROW(importateur.Importer(autre), std::runtime_error);
  InitialiserOrientation();  // its own operation back
  VerifierBaseAuxiliaireLiberee();
  EXPECT_EQ(Orientation("BAC PRO"), 0u);
  // The next run works on a clean slate.
  ASSERT_TRUE(importateur.Importer(autre));
  EXPECT_NE(Orientation("BAC PRO"), 0u);
  VerifierBaseAuxiliaireLiberee();
}

// ---- Absences and lateness from another copy of the base ----

// A message box that answers Yes or No to questions and keeps every text.
class TReponses : public test::TMessagesEchanges {
 public:
  int32_t Afficher(const std::string& message, const std::string& titre, int32_t genre, uint32_t boutons) override {
    TMessagesEchanges::Afficher(message, titre, genre, boutons);
    return (boutons & 1) != 0 ? (oui ? reponseOui : 7) : reponseOk;
  }
  bool oui = true;
};

class AbsencesAutreBase : public essai::PresencesDBaseDeTest {
 protected:
  void AvantBase() override {
    PresencesDBaseDeTest::AvantBase();
    InitialiserInformationBase();
  }
  // A copy of the base as it stands now.
  std::string Copie() {
    const std::string chemin = sortie / "Copie.KOR";
    std::string erreur;
    TGestionnaireFichier* g = TGestionnaireFichier::DonnerGestionnaireFichier({}, base.get());
    EXPECT_TRUE(g->EnregistrerUneCopieSous(chemin, "", erreur)) << erreur;
    g->Free();
    return chemin;
  }
  static void DaterFichier(const std::string& chemin, TDateTime jour) {
    const auto secondes = std::chrono::seconds(int64_t((jour + 0.5 - 25569) * 86400));
    std::filesystem::last_write_time(
        chemin, std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::seconds>(secondes)));
  }
  TReponses reponses;
};

TEST_F(AbsencesAutreBase, OpenAbsencesOfAFridayFileAreClosedOnYesAndLeftOnNo) {
  // The import runs during the school year: the next Monday. (Read after the year's end, the
  // other base would have its open absences closed by its own load, before the import.)
  struct THorloge : IHorlogeMurale {
    TDateTime Maintenant() const override { return EncoderDate(2008, 9, 8) + 0.5; }
  } horloge;
  DefinirHorlogeCalendrier(&horloge);
  struct TRetraitHorloge {
    ~TRetraitHorloge() { DefinirHorlogeCalendrier(nullptr); }
  } retrait;
  const uint32_t dupont = NouvelEleve("Dupont"), durand = NouvelEleve("Durand");
  const uint32_t motif = NouveauMotif("Maladie");
  // Day 3 of the year is Thursday 04/09/2008; the file is of Friday 05/09/2008 (places 80 to 99).
  ASSERT_NE(NouvelleAbsence(dupont, Place(3, 2), PLACE_ABSENCE_OUVERTE, motif), 0u);
  ASSERT_NE(NouvelleAbsence(durand, Place(3, 12), PLACE_ABSENCE_OUVERTE), 0u);
  const std::string copie = Copie();
  for (bool oui : {true, false}) {
    for (uint32_t a : AbsencesDeEleve(dupont)) SupprimerAbsenceNumero(a);
    for (uint32_t a : AbsencesDeEleve(durand)) SupprimerAbsenceNumero(a);
    DaterFichier(copie, EncoderDate(2008, 9, 5));
    reponses.oui = oui;
    reponses.Messages.clear();
    const size_t journal = CodesJournal().size();
    TImportateurDonneesAbsencesRetards importateur;
    ASSERT_TRUE(importateur.Importer(copie));
    VerifierBaseAuxiliaireLiberee();
    EXPECT_EQ(importateur.Drapeaux, 0);
    EXPECT_EQ(importateur.AbsencesOuvertes().size(), 2u);
    for (uint32_t eleve : {dupont, durand}) {
      ASSERT_EQ(AbsencesDeEleve(eleve).size(), 1u) << oui;
      const TArticleAbsence a = Absence(AbsencesDeEleve(eleve).front());
      EXPECT_EQ(a.PlaceFin, oui ? Place(4, 19) : PLACE_ABSENCE_OUVERTE) << oui;
    }
    EXPECT_EQ(Absence(AbsencesDeEleve(dupont).front()).Motif, motif);
    ASSERT_GE(reponses.Messages.size(), 2u);
    EXPECT_EQ(reponses.Messages[0], Traduire("KorFichierDesAbsencesOuvertesOntEteImportees") + " " +
                                        DateCourteVersTexte(EncoderDate(2008, 9, 5)) + " ?");
    const std::vector<std::string> codes = CodesJournal();
    ASSERT_EQ(codes.size(), journal + 1) << "the journal entry either way";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "2"), oui ? 1 : 2);
  }
}

TEST_F(AbsencesAutreBase, AChangedFirstDateOrAnotherBaseImportsNothing) {
  const uint32_t eleve = NouvelEleve("Dupont");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 5)), 0u);
  const std::string copie = Copie();
  for (uint32_t a : AbsencesDeEleve(eleve)) SupprimerAbsenceNumero(a);
  const struct {
    const char* Cas;
    std::function<void()> Changer, Remettre;
    uint16_t Drapeaux;
  } cas[] = {
      {"first date", [] { ParametresBase().DebutAnneeScolaire += 7; }, [] { ParametresBase().DebutAnneeScolaire -= 7; }, 0x04},
      {"base identifier",
       [] { AffecterNumeroInfosBase(DonnerInfosBase(0), uint16_t(LireNumeroInfosBase(DonnerInfosBase(0)) + 1)); },
       [] { AffecterNumeroInfosBase(DonnerInfosBase(0), uint16_t(LireNumeroInfosBase(DonnerInfosBase(0)) - 1)); },
       0x200}};
  for (const auto& c : cas) {
    c.Changer();
    reponses.Messages.clear();
    const size_t journal = CodesJournal().size();
    TImportateurDonneesAbsencesRetards importateur;
    ASSERT_TRUE(importateur.Importer(copie)) << c.Cas;
    c.Remettre();
    VerifierBaseAuxiliaireLiberee();
    EXPECT_EQ(importateur.Drapeaux, c.Drapeaux) << c.Cas;
    EXPECT_TRUE(AbsencesDeEleve(eleve).empty()) << c.Cas;
    EXPECT_EQ(CodesJournal().size(), journal) << c.Cas;
    ASSERT_EQ(reponses.Messages.size(), 1u) << c.Cas;
    EXPECT_EQ(reponses.Messages[0], TexteCompatibilite(c.Drapeaux)) << c.Cas;
  }
  EXPECT_EQ(TexteCompatibilite(0x200 | 0x04), Traduire("KorImportAbsenceIdentificateurBaseDifferent") + "\r\n" +
                                                  Traduire("KorImportAbsenceImportSeulementAvecFichierDBF"));
  // Unchanged again: the absence comes back.
  TImportateurDonneesAbsencesRetards importateur;
  ASSERT_TRUE(importateur.Importer(copie));
  EXPECT_EQ(AbsencesDeEleve(eleve).size(), 1u);
}

}  // namespace
}  // namespace korvale
