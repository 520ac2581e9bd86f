#include "exchange/bases/lum/ImportAutomatiqueLum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/DBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/netbase/FormatterEssai.h"
#include "users/Codage.h"

namespace korvale {
namespace {

class THorlogeImportAuto : public IHorlogeMurale {
 public:
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

constexpr double kMinute = 1.0 / (24 * 60);

// An export folder watched by the settings of the current base, on a clock the test moves; the
// base's block and the unit's state are put back after each test.
class ImportAutomatiqueLum : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(blocAvant_, ParametresBase().ImportAutomatique, sizeof blocAvant_);
    etatAvant_ = EtatImportAutomatique();
    EtatImportAutomatique() = {};
    DefinirHorlogeCalendrier(&horloge);
  }
  void TearDown() override {
    DefinirHorlogeCalendrier(nullptr);
    EtatImportAutomatique() = etatAvant_;
    std::memcpy(ParametresBase().ImportAutomatique, blocAvant_, sizeof blocAvant_);
  }
  // Writes `nom` in the folder and answers its date as the detection reads it.
  TDateTime Ecrire(const std::string& nom) {
    std::ofstream(dossier / nom) << "export";
    return TFile::DonnerDate(dossier / nom);
  }
  TParametresImportAutomatique Parametres(uint8_t source = kSourceImportAutoLum) {
    TParametresImportAutomatique p;
    p.Mode = kModeImportAutoPermanent;
    p.Repertoire = dossier.chemin.string();
    p.Source = source;
    return p;
  }
  essai::TDossierEssai dossier{"import_auto_lum"};
  THorlogeImportAuto horloge;
  uint8_t blocAvant_[360];
  TEtatImportAutomatique etatAvant_;
};

TEST_F(ImportAutomatiqueLum, DetectionWaitsForAFileToBeOldEnoughAndWatchesOnlyTheSourcesFiles) {
  struct Cas {
    const char* nom;
    const char* fichier;
    uint8_t source;
    double minutesDepuisEcriture;
    bool dejaImporte;  // the stored date is the file's
    bool trouve, enAttente;
  };
  for (const Cas& c : {
           Cas{"written a minute ago", "LUM_COURS.DBF", kSourceImportAutoLum, 1, false, false, true},
           Cas{"written four minutes ago", "LUM_COURS.DBF", kSourceImportAutoLum, 4, false, true, false},
           Cas{"absences of a timetable export", "LUM_ABSENCE.DBF", kSourceImportAutoLum, 4, false, true, false},
           Cas{"absences of a planning export", "LUM_ABSENCE.DBF", kSourceImportAutoQuorvantis, 4, false, false, false},
           Cas{"constants of a planning export", "LUM_CONSTANTE.DBF", kSourceImportAutoQuorvantis, 4, false, true, false},
           Cas{"unchanged since the last import", "LUM_COURS.DBF", kSourceImportAutoLum, 60, true, false, false},
       }) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove_all(dossier.chemin);
    std::filesystem::create_directories(dossier.chemin);
    EtatImportAutomatique() = {};
    const TDateTime date = Ecrire(c.fichier);
    horloge.maintenant = date + c.minutesDepuisEcriture * kMinute;
    TParametresImportAutomatique p = Parametres(c.source);
    size_t position = 0;
    while (std::string(FichiersSurveillesImportAuto()[position]) != c.fichier) ++position;
    if (c.dejaImporte) {
      p.DatesFichiers[position] = date;
      EtatImportAutomatique().DatesNotees[position] = date;
    }
    EXPECT_EQ(DetecterExportModifie(p), c.trouve);
    EXPECT_EQ(EtatImportAutomatique().ExportTrouve, c.trouve);
    EXPECT_EQ(EtatImportAutomatique().ExportEnAttente, c.enAttente);
    // Only a found file notes its new date; an unchanged one keeps what was noted.
    EXPECT_EQ(EtatImportAutomatique().DatesNotees[position], c.trouve || c.dejaImporte ? date : 0);
  }
}

TEST_F(ImportAutomatiqueLum, APendingExportIsFoundAtALaterCheckOnceOldEnough) {
  TParametresImportAutomatique p = Parametres();
  p.ProchaineVerification = 0;
  ModifierParametresImportAutomatique(p);
  horloge.maintenant = Ecrire("LUM_COURS.DBF") + kMinute;
  VerifierImportAutomatique();
  EXPECT_TRUE(EtatImportAutomatique().ExportEnAttente);
  EXPECT_FALSE(EtatImportAutomatique().ExportTrouve);
  horloge.maintenant += 3 * kMinute;
  VerifierImportAutomatique();
  EXPECT_TRUE(EtatImportAutomatique().ExportTrouve);
  EXPECT_FALSE(EtatImportAutomatique().EnCours);
}

TEST_F(ImportAutomatiqueLum, ADueCheckMovesTheNextOneByTheModesStep) {
  struct Cas {
    const char* nom;
    uint8_t mode;
    int32_t heures;
    double prochaine;  // relative to now, in hours
    bool enAttente;
    double attendue;   // relative to now, in hours
  };
  for (const Cas& c : {
           Cas{"every 3 hours", kModeImportAutoFrequence, 3, 0, false, 3},
           Cas{"every day at a fixed time", kModeImportAutoHeureFixe, 2, -1, false, 23},
           Cas{"at every check", kModeImportAutoPermanent, 2, 0, false, 0},
           Cas{"long overdue keeps the step's phase", kModeImportAutoFrequence, 3, -7, false, 2},
           Cas{"a pending export before the time", kModeImportAutoFrequence, 3, 1, true, 1},
       }) {
    SCOPED_TRACE(c.nom);
    horloge.maintenant = 46000.25;
    EtatImportAutomatique() = {};
    EtatImportAutomatique().ExportEnAttente = c.enAttente;
    TParametresImportAutomatique p = Parametres();
    p.Mode = c.mode;
    p.NombreHeures = c.heures;
    p.ProchaineVerification = horloge.maintenant + c.prochaine / 24;
    ModifierParametresImportAutomatique(p);
    VerifierImportAutomatique();
    EXPECT_NEAR(LireParametresImportAutomatique().ProchaineVerification, horloge.maintenant + c.attendue / 24, 1e-9);
  }
}

TEST_F(ImportAutomatiqueLum, TheBlockKeepsItsOtherBytesAndChecksWhatABaseFileBrings) {
  uint8_t bloc[360];
  for (size_t i = 0; i < sizeof bloc; ++i) bloc[i] = uint8_t(i * 7 + 3);
  struct Cas {
    uint8_t mode;
    int32_t heures;
    uint8_t modeLu;
    int32_t heuresLues;
  };
  for (const Cas& c : {Cas{3, 12, 3, 12}, Cas{1, 1, 1, 1}, Cas{4, 0, 0, 2}, Cas{255, -5, 0, 2}, Cas{2, 13, 2, 2}}) {
    SCOPED_TRACE(int(c.mode));
    bloc[0] = c.mode;
    octets_le::EcrireU32(bloc + 16, uint32_t(c.heures));
    const TParametresImportAutomatique p = TParametresImportAutomatique::Lire(bloc);
    EXPECT_EQ(p.Mode, c.modeLu);
    EXPECT_EQ(p.NombreHeures, c.heuresLues);
  }
  // A valid block read and written back is the same, byte for byte (the folder's text owns
  // its 256 bytes, zero after the text).
  bloc[0] = 2;
  octets_le::EcrireU32(bloc + 16, 5);
  std::memset(bloc + 20, 0, 256);
  EcrireTexteCourt(bloc + 20, 255, "D:\\Lum");
  uint8_t copie[360];
  std::memcpy(copie, bloc, sizeof bloc);
  TParametresImportAutomatique::Lire(bloc).Ecrire(copie);
  EXPECT_EQ(std::memcmp(copie, bloc, sizeof bloc), 0);
  // The fields at their places.
  TParametresImportAutomatique p;
  p.Repertoire = "C:\\Export";
  p.Statut = 256;
  p.Contenu = 33;
  p.Source = 1;
  p.DatesFichiers[6] = 4.5;
  p.ProchaineVerification = 46000.75;
  p.Ecrire(copie);
  EXPECT_EQ(LireTexteCourt(copie + 20, 255), "C:\\Export");
  EXPECT_EQ(octets_le::LireDouble(copie + 280 + 48), 4.5);
  EXPECT_EQ(octets_le::LireU16(copie + 336), 256);
  EXPECT_EQ(copie[338], 33);
  EXPECT_EQ(octets_le::LireDouble(copie + 344), 46000.75);
  EXPECT_EQ(copie[352], 1);
}

TEST_F(ImportAutomatiqueLum, TheWindowsEditingWorksInPlaceAndCancelPutsTheBlockBack) {
  horloge.maintenant = EncoderDate(2026, 12, 15) + EncoderHeure(10, 20, 0, 0);
  uint8_t avant[360];
  for (size_t i = 0; i < sizeof avant; ++i) avant[i] = uint8_t(i * 13 + 1);
  avant[0] = 2;
  octets_le::EcrireU32(avant + 16, 5);
  avant[352] = kSourceImportAutoQuorvantis;
  std::memcpy(ParametresBase().ImportAutomatique, avant, sizeof avant);

  TEditionImportAutoLum edition(true);
  EXPECT_FALSE(edition.EstActive());  // on for the other product
  edition.Activer(true);
  TParametresImportAutomatique p = LireParametresImportAutomatique();
  EXPECT_EQ(p.Contenu, kContenuImportAutoLum);
  EXPECT_EQ(p.Mode, kModeImportAutoHeureFixe);
  EXPECT_NEAR(p.HeureFixe, EncoderHeure(11, 20, 0, 0), 1e-9);
  EXPECT_NEAR(p.ProchaineVerification, horloge.maintenant + 1.0 / 24, 1e-9);

  struct Cas {
    const char* texte;
    bool valide;
    double heure;      // hours
    double prochaine;  // days from today
  };
  for (const Cas& c : {Cas{"14h30", true, 14.5, 0}, Cas{"09:15", true, 9.25, 1}, Cas{"25h00", false, 0, 0},
                       Cas{"14h3", false, 0, 0}, Cas{"ab:cd", false, 0, 0}}) {
    SCOPED_TRACE(c.texte);
    const TParametresImportAutomatique avantSaisie = LireParametresImportAutomatique();
    EXPECT_EQ(edition.SaisirHeure(c.texte), c.valide);
    p = LireParametresImportAutomatique();
    if (!c.valide) {
      EXPECT_EQ(p.HeureFixe, avantSaisie.HeureFixe);
      continue;
    }
    EXPECT_NEAR(p.HeureFixe, c.heure / 24, 1e-9);
    EXPECT_NEAR(p.ProchaineVerification, std::floor(horloge.maintenant) + c.prochaine + c.heure / 24, 1e-9);
  }
  edition.ChoisirFrequence(kModeImportAutoFrequence);
  edition.ChangerNombreHeures(2);
  EXPECT_EQ(LireParametresImportAutomatique().NombreHeures, 3);
  edition.ChoisirFrequence(kModeImportAutoPermanent);
  EXPECT_EQ(LireParametresImportAutomatique().ProchaineVerification, 0);

  edition.Annuler();
  EXPECT_EQ(std::memcmp(ParametresBase().ImportAutomatique, avant, sizeof avant), 0);
}

TEST_F(ImportAutomatiqueLum, ValidatingKeepsTheFolderAsTheProductsLastOne) {
  essai::TDossierEssai registre{"import_auto_lum_registre"};
  TBaseRegistre base(registre.chemin.string());
  InitialiserRegistreProduit([](TInfosProduit& i) { i.nom = "KORVALE Radirir"; }, 20, &base);
  struct TFinRegistre {
    ~TFinRegistre() { LibererRegistreProduit(); }
  } fin;
  std::memset(ParametresBase().ImportAutomatique, 0, 360);
  TEditionImportAutoLum edition(false);
  edition.Activer(true);
  EXPECT_TRUE(edition.DefinirRepertoire("/srv/planning"));
  // A path longer than the block's 255 bytes is refused whole: a cut one names another folder.
  EXPECT_FALSE(edition.DefinirRepertoire("/" + std::string(255, 'a')));
  edition.Valider();
  const TParametresImportAutomatique p = LireParametresImportAutomatique();
  EXPECT_EQ(p.Source, kSourceImportAutoQuorvantis);
  EXPECT_EQ(p.Contenu, kContenuImportAutoQuorvantis);
  EXPECT_EQ(p.Repertoire, "/srv/planning");
  EXPECT_EQ(LireValeurSession("Base QV"), "/srv/planning");
  EXPECT_EQ(LireValeurSession("Base Lum"), "");
  EXPECT_TRUE(TEditionImportAutoLum(false).EstActive());
  EXPECT_FALSE(TEditionImportAutoLum(true).EstActive());
  EXPECT_EQ(TEditionImportAutoLum(true).DossierAffiche(), "");
  // The timetable window validated with its box left unticked: the planning import is off, and
  // the folder stored is the one that window showed, not the planning product's.
  EcrireValeurSession("Base Lum", "/srv/lum");
  TEditionImportAutoLum lum(true);
  EXPECT_EQ(lum.DossierAffiche(), "/srv/lum");
  lum.Valider();
  const TParametresImportAutomatique apres = LireParametresImportAutomatique();
  EXPECT_EQ(apres.Mode, kModeImportAutoArret);
  EXPECT_EQ(apres.Contenu, 0);
  EXPECT_EQ(apres.Source, kSourceImportAutoLum);
  EXPECT_EQ(apres.Repertoire, "/srv/lum");
  EXPECT_EQ(LireValeurSession("Base QV"), "/srv/planning");
}

TEST_F(ImportAutomatiqueLum, BrowsingStartsAtTheNearestExistingFolderAndCreatesNone) {
  const std::string existant = dossier.chemin.string();
  const std::string absent = (dossier.chemin / "a" / "b").string();
  EXPECT_EQ(DossierDepartImportAuto(absent, "/base", "/prog"), existant);
  EXPECT_FALSE(std::filesystem::exists(absent));
  EXPECT_EQ(DossierDepartImportAuto("", existant, "/prog"), existant);
  EXPECT_EQ(DossierDepartImportAuto("", "/nulle/part", "/prog"), "/prog");
}

TEST(DemarrageImportAutomatiqueLum, TheStartUpValuesAndTheAccessBlocksOfANewBase) {
  DefinirModeSignalementDBase(TModeSignalementDBase::msIgnorer);
  EtatImportEntites().TypeImportBase = 5;
  PremiereSemaineExport() = 7;
  CalendrierExportLum().PremiereDateExport = 46000;
  CalendrierExportLum().DebutPremiereSemaineBase = 46001;
  DerniereSemaineExport() = 9;
  EtatImportAutomatique().ExportTrouve = EtatImportAutomatique().ExportEnAttente = true;
  EtatImportAutomatique().EnCours = true;
  InitialiserImportAutomatiqueLum();
  EXPECT_EQ(DonnerModeSignalementDBase(), TModeSignalementDBase::msAfficherUneFois);
  EXPECT_EQ(EtatImportEntites().TypeImportBase, 0);
  EXPECT_EQ(PremiereSemaineExport(), 1);
  EXPECT_EQ(DerniereSemaineExport(), 52);
  EXPECT_EQ(CalendrierExportLum().PremiereDateExport, 0);
  EXPECT_EQ(CalendrierExportLum().DebutPremiereSemaineBase, 0);
  EXPECT_FALSE(EtatImportAutomatique().ExportTrouve);
  EXPECT_FALSE(EtatImportAutomatique().ExportEnAttente);
  EXPECT_FALSE(EtatImportAutomatique().EnCours);
  DefinirModeSignalementDBase(TModeSignalementDBase::msIgnorer);

  // A new base's defaults: the two access blocks at 2160 and 2204.
  DonnerDefauts(DonnerInfosBase(0));
  InitialiserOptionsParDefaut(0);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&ParametresBase(0));
  struct Cas {
    size_t place;
    uint8_t jours, drapeau;
  };
  for (const Cas& c : {Cas{2160, 1, 1}, Cas{2204, 0, 0}}) {
    SCOPED_TRACE(c.place);
    const std::string code = LireTexteCourt(p + c.place, 16);
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(TCustomCodage::DecoderTexte(code), "");
    for (size_t jour = 0; jour < 7; ++jour) EXPECT_EQ(p[c.place + 20 + jour], c.jours) << jour;
    EXPECT_EQ(octets_le::LireU32(p + c.place + 32), 0u);
    EXPECT_EQ(octets_le::LireU32(p + c.place + 36), 1u);
    EXPECT_EQ(p[c.place + 40], c.drapeau);
  }
  // The automatic import's block of a new base: off, every 2 hours.
  const TParametresImportAutomatique i = TParametresImportAutomatique::Lire(ParametresBase(0).ImportAutomatique);
  EXPECT_EQ(i.Mode, 0);
  EXPECT_EQ(i.NombreHeures, 2);
  EXPECT_TRUE(i.Repertoire.empty());
  EXPECT_EQ(i.ProchaineVerification, 0);
}

}  // namespace
}  // namespace korvale
