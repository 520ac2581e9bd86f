#include "programs/BaseDemonstration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "database/NoyauBase.h"
#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorMoyennesMetaMatiere.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorMatiere.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "netbase/NetFichier.h"
#include "netbase/files/EnteteFichierBase.h"
#include "netbase/FormatterEssai.h"
#include "network/Reseau.h"
#include "web/DemarrageWeb.h"
#include "web/tables/KorAgenda.h"
#include "web/tables/KorCantine.h"
#include "web/tables/KorCategorieActualite.h"
#include "web/tables/KorInfosDiverses.h"
#include "web/tables/KorNoeudPublication.h"
#include "web/tables/KorPublicationInfosDiverses.h"
#include "platform/BoucleEvenements.h"
#include "programs/DemarrageServeur.h"
#include "server/ApplicationRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/JournalEvenements.h"
#include "tests/server/ConsoleDeTest.h"
#include "users/ModuleUtilisateurs.h"

using namespace korvale;
namespace fs = std::filesystem;

namespace {

using essai::TConsoleEssai;

// What one start of the server saw of its base while in service.
struct TDemarrage {
  int Code = -1;
  bool EnService = false;
  TContenuBase Contenu;
  std::string Sortie, Erreurs;
};

class BaseDemonstration : public ::testing::Test {
protected:
  // Every unit the server program starts, by its own start-up: the demonstration fills each table
  // the program serves (a table left out here would be registered by its accessor while a base is
  // served, and the base saved without its file).
  static void SetUpTestSuite() {
    racine_ = new essai::TDossierEssai("basedemonstration_racine");
    FinaliserDomaine();
    std::ostringstream erreurs;
    ASSERT_TRUE(DemarrerUnitesServeur({"korvale-server", "--donnees", racine_->chemin.string()}, erreurs))
        << erreurs.str();
  }
  static void TearDownTestSuite() {
    FinaliserDomaine();
    delete racine_;
    racine_ = nullptr;
  }
  // Made by each run of the suite (a repeated run starts it again after its end freed it).
  static inline essai::TDossierEssai* racine_ = nullptr;
  void SetUp() override { fs::remove_all(dossier); }
  void TearDown() override {
    LibererJournalEvenements();
    fs::remove_all(dossier);
  }
  std::vector<std::string> Args(std::vector<std::string> plus = {}) {
    std::vector<std::string> a = {"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0",
                                  "--port-udp", "0", "--adresse", "127.0.0.1"};
    a.insert(a.end(), plus.begin(), plus.end());
    return a;
  }
  // One start of the server; `pendant` runs while it serves, then it ends (and saves).
  TDemarrage Demarrer(std::vector<std::string> options, TConsoleEssai console = {},
                      const std::function<void()>& pendant = nullptr) {
    TDemarrage d;
    TBoucleEvenements boucle;
    TApplicationRadirir app(Args(std::move(options)), &boucle, &console);
    app.RemplirBaseDemonstration = [this] {
      ++remplissages;
      return DecrireContenuBase(RemplirBaseDemonstration(taille));
    };
    app.SurEnService = [&](TApplicationRadirir& a) {
      d.EnService = true;
      d.Contenu = CompterContenuBase();
      if (pendant) pendant();
      a.Terminer();
    };
    d.Code = app.Executer();
    d.Sortie = console.sortie;
    d.Erreurs = console.erreurs;
    return d;
  }
  void DeposerMotDePasse() {
    fs::create_directories(dossier);
    std::ofstream(dossier / "motdepasse-superviseur") << "motdepasse1\n";
  }

  fs::path dossier = fs::temp_directory_path() / ("demo-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  int remplissages = 0;
  TTailleDemonstration taille;  // the school the next starts make
};

std::string LireFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The files of the base in `dossier` ("Korvale.*"), by name.
std::map<std::string, std::string> LireFichiersBase(const fs::path& dossier) {
  std::map<std::string, std::string> fichiers;
  for (const auto& f : fs::directory_iterator(dossier))
    if (f.path().stem() == "Korvale") fichiers[f.path().filename()] = LireFichier(f.path());
  return fichiers;
}

// The base's files in `dossier` against `fichiers`, read before a save: each keeps its bytes but
// the base identifier each save draws anew, and the main file its date of save (one TDateTime).
void ComparerFichiersBase(const std::map<std::string, std::string>& fichiers, const fs::path& dossier) {
  for (const auto& [nom, avant] : fichiers) {
    const std::string apres = LireFichier(dossier / nom);
    ASSERT_EQ(apres.size(), avant.size()) << nom;
    size_t autres = 0, premier = 0, dernier = 0;
    for (size_t i = 0; i < avant.size(); ++i) {
      const bool identifiant = i >= POSITION_IDENTIFIANT_BASE && i < POSITION_IDENTIFIANT_BASE + LONGUEUR_IDENTIFIANT_BASE;
      if (avant[i] == apres[i] || identifiant) continue;
      if (autres++ == 0) premier = i;
      dernier = i;
    }
    if (nom == "Korvale.KOR")
      EXPECT_TRUE(autres == 0 || dernier - premier < sizeof(double)) << nom << ": " << premier << ".." << dernier;
    else
      EXPECT_EQ(autres, 0u) << nom << ": first at " << premier;
  }
}

// What the demonstration school holds, read from the served base; `ajoutee`: a 3EME class
// added since, with no principal teacher.
void VerifierEcoleDeDemonstration(const std::string& ajoutee = {}) {
  EXPECT_EQ(ParametresBase().NomEtablissement.Lire(), NOM_ETABLISSEMENT_DEMONSTRATION);
  // Each class has the level its name says, a principal teacher and 24 students are born in
  // the year of that level (the students of a class are not told apart here: the membership
  // of a class belongs to another table).
  std::map<std::string, std::string> niveaux;
  ParcourirClassesVisiblesNonHistoriques([&] {
    const TArticleClasse& c = ClasseCourante();
    TArticleNiveau n{};
    TableNiveau().SurReference(c.Niveau, [&] { return n = NiveauCourant(), true; });
    niveaux[c.Nom.Lire()] = n.Nom.Lire();
    if (c.Nom.Lire() != ajoutee) {
      EXPECT_NE(c.Professeur1, 0u) << c.Nom.Lire();
    }
    return false;
  });
  std::map<std::string, std::string> attendu = {{"6A", "6EME"}, {"6B", "6EME"}, {"5A", "5EME"},
                                                      {"5B", "5EME"}, {"4A", "4EME"}, {"4B", "4EME"},
                                                      {"3A", "3EME"}, {"3B", "3EME"}};
  if (!ajoutee.empty()) attendu[ajoutee] = "3EME";
  EXPECT_EQ(niveaux, attendu);
  const TParametresBase& p = ParametresBase();
  const int32_t annee = DecoderDate(p.DebutAnneeScolaire).Annee;
  uint32_t eleves = 0;
  ParcourirEleves([&] {
    const TArticleEleve& e = EleveCourant();
    const int32_t naissance = DecoderDate(e.DateNaissance).Annee;
    EXPECT_TRUE(naissance >= annee - 14 && naissance <= annee - 11) << e.Nom.Lire();
    EXPECT_FALSE(e.Login.EstVide()) << e.Nom.Lire();
    ++eleves;
    return false;
  });
  EXPECT_EQ(eleves, 8u * 24u);
  // Christmas, the All Saints', winter and spring holidays, inside the school year; 1 January
  // is a holiday, the first school day is not.
  uint32_t vacances = 0;
  ParcourirJoursFeries([&] {
    vacances += 1;
    return false;
  });
  EXPECT_GE(vacances, 4u);
  EXPECT_TRUE(EstJourFerie(EncoderDate(annee + 1, 1, 1)));
  EXPECT_TRUE(EstJourFerie(EncoderDate(annee, 11, 1)));
  EXPECT_FALSE(EstJourFerie(p.DebutAnneeScolaire));
  EXPECT_TRUE(JourDeSemaineIso(EncoderDate(annee, 11, 11)) > 5 || EstJourFerie(EncoderDate(annee, 11, 11)));
  // The default absence reasons, and absences that each name a student and a reason.
  EXPECT_EQ(DonnerNombreMotifsAbsence(), NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT);
  uint32_t absences = 0;
  ParcourirAbsences([&] {
    const TArticleAbsence& a = AbsenceCourante();
    EXPECT_NE(a.Eleve, 0u);
    EXPECT_NE(a.Motif, 0u);
    EXPECT_LE(a.PlaceDebut, a.PlaceFin);
    ++absences;
    return false;
  });
  // Six of the first students, three in each class.
  EXPECT_EQ(absences, 6u + 3u * 8u);
  // Lateness, each of a student, with a reason and its minutes: four of the first students, two
  // in each class.
  EXPECT_EQ(DonnerNombreMotifsRetard(), NOMBRE_MOTIFS_RETARD_PAR_DEFAUT);
  EXPECT_EQ(DonnerNombreRetards(), 4u + 2u * 8u);
  ParcourirRetards([] {
    EXPECT_NE(RetardCourant().Eleve, 0u);
    EXPECT_NE(RetardCourant().Motif, 0u);
    EXPECT_NE(RetardCourant().Duree, 0u);
    return false;
  });
  // Competences entered for 3A: its first four students' B2I college items validated (two to
  // five each, by two teachers), three A2 items of each evaluated by period.
  const uint32_t b2i = TParametragePilierDeCompetence::DonnerPilierB2ICollege();
  const uint32_t a2 = TParametragePilierDeCompetence::DonnerPilierLVEA2();
  ASSERT_NE(b2i, 0u);
  ASSERT_NE(a2, 0u);
  std::vector<size_t> validations;
  std::set<uint32_t> valideurs;
  size_t evaluationsA2 = 0;
  ParcourirEleves([&] {
    const uint32_t eleve = TableEleve().NumeroCourant();
    const std::vector<uint32_t> b = TRelationEleveCompetence::DonnerEvaluationsElevePilier(eleve, b2i);
    TArticleRelationEleveCompetence r;
    for (uint32_t v : b)
      if (TRelationEleveCompetence::Lire(v, r)) valideurs.insert(r.Professeur);
    if (!b.empty()) validations.push_back(b.size());
    evaluationsA2 += TRelationEleveCompetence::DonnerEvaluationsElevePilier(eleve, a2).size();
    return false;
  });
  // Every student of the two 3EME classes: two to five items in turn, a quarter of the 48 each.
  std::sort(validations.begin(), validations.end());
  std::vector<size_t> attenduesB2I;
  for (size_t items = 2; items <= 5; ++items) attenduesB2I.insert(attenduesB2I.end(), 12, items);
  EXPECT_EQ(validations, attenduesB2I);
  EXPECT_EQ(valideurs.size(), 2u);
  EXPECT_EQ(evaluationsA2, 48u * 3u);
  // The follow-up categories, event types and actions of a new base, and the follow-ups of the
  // first three absences: three telephone calls and one letter answered.
  EXPECT_EQ(DonnerNombreCategoriesSuivi(), 4u);
  EXPECT_EQ(DonnerNombreEvenementsSuivi(), 16u);
  EXPECT_EQ(DonnerNombreActionsDeSuivi(), 12u);
  uint32_t envois = 0, reponses = 0;
  ParcourirSuivis([&] {
    envois += SuiviCourant().ActionEnvoi != 0 ? 1 : 0;
    reponses += SuiviCourant().ActionReponse != 0 ? 1 : 0;
    EXPECT_NE(SuiviCourant().Source, 0u);
    return false;
  });
  EXPECT_EQ(envois, 4u);
  EXPECT_EQ(reponses, 1u);
  // Two confirmed meal absences (three meals), each with its follow-up.
  EXPECT_EQ(DonnerNombreAbsenceRepas(), 2u);
  uint32_t repas = 0;
  ParcourirAbsencesRepas([&] {
    for (uint8_t etat : AbsenceRepasCourante().Etat) repas += (etat & REPAS_VALIDE) != 0 ? 1 : 0;
    EXPECT_NE(DonnerPremierSuiviDeSource(TableAbsenceRepas().NumeroCourant(), GSS_AbsenceRepas), 0u);
    return false;
  });
  EXPECT_EQ(repas, 3u);
  // Two boarding absences within the school year: five days with a reason, one settled night.
  EXPECT_EQ(DonnerNombreAbsenceInternat(), 2u);
  std::vector<int32_t> joursInternat;
  ParcourirAbsencesInternat([&] {
    const TArticleAbsenceInternat& a = AbsenceInternatCourante();
    EXPECT_GE(a.DateDebut, ParametresBase().DebutAnneeScolaire);
    EXPECT_LE(a.DateFin, ParametresBase().FinAnneeScolaire);
    joursInternat.push_back(int32_t(a.DateFin - a.DateDebut) + 1);
    EXPECT_EQ(a.Motif != 0, a.Reglee == 0);
    return false;
  });
  EXPECT_EQ(joursInternat, (std::vector<int32_t>{5, 1}));
  // Exemptions from sport, each of a student, within the school year.
  EXPECT_EQ(DonnerNombreDispenses(), 3u);
  ParcourirDispenses([&] {
    const TArticleDispense& d = DispenseCourante();
    EXPECT_NE(d.Eleve, 0u);
    EXPECT_NE(d.Matiere, 0u);
    EXPECT_LE(d.Debut, d.Fin);
    EXPECT_LE(d.Fin, p.FinAnneeScolaire);
    return false;
  });
  // Every assignment has a grade for each student of its class (or group) and an average from them.
  ParcourirDevoirs([] {
    const TArticleService s = CopieArticle<TArticleService>(TableService(), DevoirCourant().Service);
    EXPECT_EQ(CompterNotesDuDevoir(TableDevoir().NumeroCourant()),
              s.Groupe != 0 ? CompterElevesDeGroupe(s.Groupe, 0, FIN_DES_TEMPS) : 24u);
    EXPECT_TRUE(EstNoteReelle(TNote(DevoirCourant().Moyenne)));
    return false;
  });
  // The first trimester's maths averages of 6A: each student's is the mean of the real grades of
  // its three assignments of the trimester (rounded to the hundredth), the class's lies between
  // the grades given, and the best student's average is the service's maximum.
  {
    TSelectionPeriodeSauvee selection;
    SelectionnerPeriode(2, 1);
    uint32_t classe = 0, maths = 0;
    ParcourirClasses([&] { return ClasseCourante().Nom.Lire() == "6A" ? (classe = TableClasse().NumeroCourant(), true) : false; });
    ASSERT_NE(classe, 0u);
    ParcourirServicesDeClasse(classe, false, [&] {
      const bool trouve = DonnerNomMatiereService(TableService().NumeroCourant()) == "MATHEMATIQUES";
      if (trouve) maths = TableService().NumeroCourant();
      return trouve;
    });
    ASSERT_NE(maths, 0u);
    TNote meilleure = 0;
    uint32_t calculees = 0;
    ParcourirElevesDeClasse(classe, false, 0, FIN_DES_TEMPS, [&] {
      const uint32_t eleve = TableEleve().NumeroCourant();
      uint32_t somme = 0, nombre = 0;
      ParcourirNotesDeEleve(eleve, [&] {
        const TNote n = TNote(NoteDEleveCourante().Note);
        const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), NoteDEleveCourante().Devoir);
        if (d.Service == maths && EstNoteReelle(n) && d.Date >= DescriptionSelection().Debut &&
            d.Date <= DescriptionSelection().Fin)
          somme += (n >> 8) * 100 + (n & 0xFF), ++nombre;  // hundredths
        return false;
      });
      const TMoyennes m = CalculerMoyennesEleveService(maths, 0, 0, true, true);
      if (nombre == 0) {
        EXPECT_EQ(m.Ponderee, NOTE_ABSENT);
      } else {
        const uint32_t moyenne = (2 * somme + nombre) / (2 * nombre);  // to the nearest hundredth
        EXPECT_EQ(m.Ponderee, ComposerNote(moyenne / 100, moyenne % 100)) << eleve;
        EXPECT_EQ(m.Brute, m.Ponderee);
        meilleure = std::max(meilleure, m.Ponderee);
        ++calculees;
      }
      return false;
    });
    EXPECT_GE(calculees, 20u);
    TMoyennes classeMaths;
    TableClasse().SurReference(classe, [&] { return classeMaths = CalculerMoyennesClasseService(maths, 0), true; });
    EXPECT_TRUE(EstNoteReelle(classeMaths.Ponderee));
    EXPECT_GE(classeMaths.Ponderee, ComposerNote(6, 0));
    EXPECT_LE(classeMaths.Ponderee, ComposerNote(20, 0));
    EXPECT_EQ(DonnerExtremesMoyennesService(maths).Maximum.Ponderee, meilleure);
  }
  // Punishments of default natures, each requested by a teacher and with its schedule: three of
  // the first students, one in each class.
  EXPECT_EQ(TablePunition().Nombre(), 3u + 8u);
  ParcourirPunitions([&] {
    const TArticlePunition& u = PunitionCourante();
    EXPECT_NE(u.NumeroEleve, 0u);
    EXPECT_NE(u.NumeroProfesseurDemandeur, 0u);
    EXPECT_LT(DonnerGenrePunitionCourante(), 4);
    EXPECT_EQ(DonnerProgrammationsDePunition(TablePunition().NumeroCourant()).size(), 1u);
    return false;
  });
  // The default dossier subjects, places and actors, and two dossiers: one of behaviour with its
  // place and witness, one of health without.
  EXPECT_EQ(TableObjetDossier().Nombre(), 15u);
  EXPECT_EQ(TableLieuDossier().Nombre(), 8u);
  EXPECT_EQ(TableActeurDossier().Nombre(), 3u);
  ASSERT_EQ(TableDossier().Nombre(), 2u);
  std::vector<uint8_t> categories;
  ParcourirDossiers([&] {
    const TArticleDossier& d = DossierCourant();
    categories.push_back(uint8_t(d.GenreCategorieDossier));
    EXPECT_EQ(DonnerGenreObjetDossier(d.NumeroObjetDossier), d.GenreCategorieDossier);
    EXPECT_EQ(d.NumeroLieuDossier != 0, d.GenreCategorieDossier == GOD_Comportement);
    EXPECT_EQ(d.NumeroTemoin != 0, d.GenreCategorieDossier == GOD_Comportement);
    return false;
  });
  EXPECT_EQ(categories, (std::vector<uint8_t>{GOD_Comportement, GOD_Sante}));
  // The fight's dossier files its punishment, its sanction and the letter's communication, the
  // health one an absence, each of the dossier's student.
  std::vector<std::pair<uint8_t, uint8_t>> elements;  // category, element kind
  for (uint32_t n : TableElementDossier().Numeros(0)) {
    const TArticleElementDossier e = CopieArticle<TArticleElementDossier>(TableElementDossier(), n);
    const TArticleDossier d = CopieArticle<TArticleDossier>(TableDossier(), e.NumeroDossier);
    elements.push_back({uint8_t(d.GenreCategorieDossier), e.GenreElement});
    uint32_t eleve = 0;
    if (e.GenreElement == GED_Punition) eleve = CopieArticle<TArticlePunition>(TablePunition(), e.NumeroElement).NumeroEleve;
    if (e.GenreElement == GED_Sanction) eleve = CopieArticle<TArticleSanction>(TableSanction(), e.NumeroElement).NumeroEleve;
    if (e.GenreElement == GED_Absence) eleve = CopieArticle<TArticleAbsence>(TableAbsence(), e.NumeroElement).Eleve;
    if (e.GenreElement == GED_Communication)
      eleve = CopieArticle<TArticleCommunication>(TableCommunication(), e.NumeroElement).Eleve;
    EXPECT_EQ(eleve, d.NumeroEleve) << int(e.GenreElement);
  }
  std::sort(elements.begin(), elements.end());
  EXPECT_EQ(elements, (std::vector<std::pair<uint8_t, uint8_t>>{
                          {GOD_Comportement, GED_Punition},
                          {GOD_Comportement, GED_Sanction},
                          {GOD_Comportement, GED_Communication},
                          {GOD_Sante, GED_Absence}}));
  // The standard transcript template, and the 3EME classes' own with the appreciations shown.
  std::vector<std::string> maquettes;
  ParcourirMaquettesReleve([&] { return maquettes.push_back(DonnerLibelleMaquetteReleve()), false; });
  EXPECT_EQ(maquettes, (std::vector<std::string>{NomMaquetteReleveStandard(), LIBELLE_MAQUETTE_RELEVE_DEMONSTRATION}));
  size_t troisiemes = 0;
  ParcourirClasses([&] {
    const uint32_t maquette = ClasseCourante().Maquette;
    if (ClasseCourante().Nom.EstVide() || ClasseCourante().Nom.Lire() == ajoutee) return false;
    const bool troisieme = EstClasseDeTroisieme(TableClasse().NumeroCourant());
    EXPECT_EQ(DonnerLibelleMaquetteReleveDe(maquette),
              troisieme ? LIBELLE_MAQUETTE_RELEVE_DEMONSTRATION : NomMaquetteReleveStandard())
        << ClasseCourante().Nom.Lire();
    if (troisieme) {
      EXPECT_EQ(CopieArticle<TArticleMaquetteReleve>(TableMaquetteReleve(), maquette).Options[OptionAfficherAppreciations], 1);
      ++troisiemes;
    }
    return false;
  });
  // Their first two students' transcript appreciations: one in each service and a general one
  // (no service), each found again by its key.
  size_t generales = 0, parService = 0;
  ParcourirAppreciations([&] {
    const TArticleAppreciation a = AppreciationCourante();
    if (a.Genre != 0) return false;
    ++(a.Service == 0 ? generales : parService);
    TTableDomaine::TPosition garde(TableAppreciation());
    EXPECT_TRUE(RechercherAppreciationService(a.Service, a.Eleve, 0, a.Periode, a.Classe)) << a.Texte.Lire();
    return false;
  });
  EXPECT_EQ(generales, 2 * troisiemes);
  EXPECT_GE(parService, 2 * troisiemes);
  // A 6th-grade student's general evolution ("+") in the second period, read by the report card.
  size_t evolutions = 0;
  ParcourirAppreciations([&] {
    const TArticleAppreciation& a = AppreciationCourante();
    if (a.Genre != GENRE_APPRECIATION_EVOLUTION || a.Service != 0) return false;
    ++evolutions;
    EXPECT_EQ(a.Periode, 2u);
    EXPECT_EQ(ValeurVersEvolution(a.Texte.Octets[0]), "+");
    return false;
  });
  EXPECT_GT(evolutions, 0u);
  // The fight's two days of temporary exclusion, then in every other class a warning or a day of
  // exclusion.
  ASSERT_EQ(DonnerNombreSanction(), 1u + 4u);
  std::multiset<std::pair<uint8_t, double>> sanctions;  // kind, days
  ParcourirSanctions([&] {
    sanctions.insert({DonnerGenreNatureSanction(SanctionCourante().NumeroNatureSanction), DonnerDureeSanctionEnJours()});
    return false;
  });
  EXPECT_EQ(sanctions, (std::multiset<std::pair<uint8_t, double>>{{GNS_Avertissement, 0},
                                                                   {GNS_Avertissement, 0},
                                                                   {GNS_ExclusionTemporaire, 1},
                                                                   {GNS_ExclusionTemporaire, 1},
                                                                   {GNS_ExclusionTemporaire, 2}}));
  // The letter sent to the excluded student's family, and its communication.
  ASSERT_EQ(DonnerNombreCourrierEnvoye(), 1u);
  ASSERT_EQ(DonnerNombreCommunication(), 1u);
  ParcourirCommunications([] {
    const TArticleCommunication& c = CommunicationCourante();
    EXPECT_NE(c.CourrierEnvoye, 0u);
    EXPECT_EQ(CompterCommunicationsEleve(c.Eleve, true), 1u);
    EXPECT_EQ(c.Interlocuteur.Lire(), "Notification d'exclusion temporaire");
    return false;
  });
  // The default medical infos and the school's own vaccine and food allergen, and two students
  // with a medical record carrying four of them.
  EXPECT_EQ(TableInfoMedicale().Nombre(), 25u);
  EXPECT_TRUE(RechercherInfoMedicaleParLibelle("kiwi", INFO_MEDICALE_ALLERGIE));
  EXPECT_TRUE(InfoMedicaleCourante().Alimentaire);
  EXPECT_FALSE(EstInfoMedicaleParDefaut());
  EXPECT_EQ(TableDossierMedical().Nombre(), 2u);
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), 8u);
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), DonnerReferenceEleve(1)));
  EXPECT_EQ(DonnerTexteRestrictionsEleve(), "Halal");
  // The default symptoms and one more, three acts, and two visits of a place each, both with a
  // symptom and an act, the second with a classmate and a comment.
  EXPECT_EQ(TableSymptomeMedical().Nombre(), 8u);
  EXPECT_EQ(TableActeMedical().Nombre(), 3u);
  std::vector<TArticlePassageInfirmerie> passages;
  ParcourirPassagesInfirmerie([&] { return passages.push_back(PassageInfirmerieCourant()), false; });
  ASSERT_EQ(passages.size(), 2u);
  for (const TArticlePassageInfirmerie& v : passages) {
    EXPECT_NE(v.NumeroEleve, 0u);
    EXPECT_GT(v.HeureRetour, v.HeureDepart);
    EXPECT_TRUE(ExisteSymptomeMedical(v.NumeroSymptomeMedical));
    EXPECT_TRUE(ExisteActeMedical(v.NumeroActeMedical));
    EXPECT_NE(v.IssueIntervention, 0);
  }
  EXPECT_NE(passages[1].NumeroAccompagnateur, 0u);
  std::string commentaire;
  LireTexteLong(passages[1].NumeroCommentaire, commentaire);
  EXPECT_EQ(commentaire, "Coupure au doigt en technologie, pansement.");
  // Two web pages attached by two teachers to the homework book.
  EXPECT_EQ(DonnerNombreDocumentsJoints(), 2u);
  std::set<uint32_t> proprietaires;
  TableDocumentJoint().Parcourir([&] {
    const TArticleDocumentJoint& d = DocumentJointCourant();
    EXPECT_EQ(d.Nature, NDJ_URL);
    EXPECT_EQ(d.AdressePhysique.Lire().rfind("https://", 0), 0u);
    proprietaires.insert(uint32_t{d.Professeur});
    return false;
  });
  EXPECT_EQ(proprietaires.size(), 2u);
  EXPECT_EQ(proprietaires.count(0), 0u);
  // The homework book's default categories and common templates, and two of a teacher's own.
  EXPECT_EQ(TableCategorieCahierDeTexte().Nombre(), 6u);
  EXPECT_TRUE(RechercherCategorieParLibelle("Interro"));
  EXPECT_EQ(TableModeleTravailAFaire().Nombre(), 7u);
  std::set<uint32_t> auteurs;
  TableModeleTravailAFaire().Parcourir([&] { return auteurs.insert(ModeleTravailAFaireCourant().Professeur), false; });
  EXPECT_EQ(auteurs.size(), 2u);
  EXPECT_TRUE(RechercherModeleTravailAFaireParTexte(0, "Chapitre"));
  // Eight named sequences of the timetable; the web spaces' use over the first week: three tabs
  // of two spaces each day (60 visits), two teachers connected every day, three students.
  EXPECT_EQ(DonnerNombreSequences(), 8u);
  EXPECT_EQ(DonnerNombreStatsPageInternet(), 30u);
  int32_t visites = 0;
  TableStatsPageInternet().Parcourir([&] { return visites += StatsPageInternetCourant().NombreVisites, false; });
  EXPECT_EQ(visites, 60);
  EXPECT_EQ(DonnerNombreStatsUtilisateurInternet(), 5u);
  uint32_t joursProfesseurs = 0;
  TableStatsUtilisateurInternet().Parcourir([&] {
    const TArticleStatsUtilisateurInternet& u = StatsUtilisateurInternetCourant();
    EXPECT_NE(u.Utilisateur, 0u);
    if (u.GenreUtilisateur == EI_Professeurs) joursProfesseurs += std::popcount(u.JoursConnexion.Masques[8]);
    return false;
  });
  EXPECT_EQ(joursProfesseurs, 10u);
  // The default internship types and an observation one; its session of 3A; two companies of one
  // professional domain.
  EXPECT_EQ(TableTypeDeStage().Nombre(), 4u);
  ASSERT_EQ(TableSessionDeStage().Nombre(), 1u);
  ASSERT_TRUE(LireArticleXi(TableSessionDeStage().Xi(), TableSessionDeStage().Numeros(1).front()));
  EXPECT_EQ(DonnerLibelleTypeDeStageSessionDeStage(), "Stage d'observation");
  EXPECT_GT(DonnerDateFinSessionDeStage(false), DonnerDateDebutSessionDeStage(false));
  const std::vector<uint32_t> classesDeSession = DonnerRelationsDeSessionDeStage(TableSessionDeStage().NumeroCourant());
  ASSERT_EQ(classesDeSession.size(), 1u);
  ASSERT_TRUE(PositionnerClasseSurNom("3A"));
  EXPECT_EQ(CopieArticle<TArticleRelationSessionDeStageClasse>(TableRelationSessionDeStageClasse(),
                                                                classesDeSession.front()).NumeroClasse,
            TableClasse().NumeroCourant());
  ASSERT_EQ(TableEntreprise().Nombre(), 2u);
  for (uint32_t entreprise : TableEntreprise().Numeros(1))
    EXPECT_EQ(DonnerLibelleDomaineProfessionnelEntrepriseDeReference(entreprise), "Commerce et artisanat");
  // Two internship subjects.
  EXPECT_EQ(TableSujetDeStage().Nombre(), 2u);
  EXPECT_TRUE(RechercherSujetDeStageParLibelle("Accueil et vente"));
  // Each company's responsible person is its internship master, with a login from his name and a
  // drawn password.
  // The default letter types and the parents' evening invitation.
  EXPECT_EQ(DonnerNombreLettresTypes(), 24u);
  EXPECT_TRUE(RechercherLettreTypeParLibelle("R\xE9union parents"));
  // The guardians' two default SMS types and the teachers' staff meeting.
  EXPECT_EQ(DonnerNombreSMSTypes(), 3u);
  EXPECT_TRUE(RechercherSMSTypeParLibelle("Conseil p\xE9" "dagogique", CST_Professeurs));
  // One SMS sent to an absent student's family, from the absence type, handed to the gateway.
  ASSERT_EQ(DonnerNombreSMS(), 1u);
  ParcourirSMS([] {
    const TArticleSMS& s = SMSCourant();
    EXPECT_EQ(s.Genre, GDS_ResponsableEleve);
    EXPECT_TRUE(ExisteEleve(s.Destinataire));
    EXPECT_EQ(s.Etat, -1);
    EXPECT_EQ(DonnerLibelleSMSTypeDeReference(s.SMSType), "Absence");
    EXPECT_EQ(s.Message.Lire().find('\xAB'), std::string::npos) << s.Message.Lire();
    EXPECT_EQ(s.Identifiant.Lire().size(), 15u);
    return false;
  });
  ASSERT_EQ(TableMaitreDeStage().Nombre(), 2u);
  for (uint32_t entreprise : TableEntreprise().Numeros(1)) {
    const std::vector<uint32_t> maitres = DonnerMaitresDeStageDeEntreprise(entreprise);
    ASSERT_EQ(maitres.size(), 1u);
    ASSERT_TRUE(TableMaitreDeStage().SurReference(maitres[0], [] {
      EXPECT_EQ(DonnerLoginMaitreDeStage(), MaitreDeStageCourant().Nom.Lire());
      return DonnerMotDePasseMaitreDeStage().size() == 12;
    }));
  }
  // The first 3A student's internship at the bakery with its master, and its follow-up: the
  // agreement sent.
  ASSERT_EQ(TableStage().Nombre(), 1u);
  const uint32_t stage = TableStage().Numeros().front();
  const TArticleStage s = CopieArticle<TArticleStage>(TableStage(), stage);
  ASSERT_TRUE(PositionnerClasseSurNom("3A"));
  EXPECT_EQ(DonnerDerniereClasseDeEleve(s.NumeroEleve, s.DateDebut, s.DateFin), TableClasse().NumeroCourant());
  EXPECT_EQ(DonnerRaisonSocialeEntrepriseDeReference(s.NumeroEntreprise), "Boulangerie Moreau");
  EXPECT_EQ(DonnerMaitresDeStageDuStage(stage).size(), 1u);
  const std::vector<uint32_t> suivisStage = DonnerSuivisDuStage(stage);
  ASSERT_EQ(suivisStage.size(), 1u);
  EXPECT_EQ(DonnerObjetDossierSuiviStage(suivisStage[0]), DonnerObjetDossierCourrierEnvoye());
  EXPECT_EQ(DonnerCommentaireSuiviStageDeReference(suivisStage[0]), "Convention de stage envoy\xE9" "e \xE0 l'entreprise");
  // The 6th grade's parents' evening in the web agenda, given to its two classes and their
  // principal teachers; a week of meals, Monday to Friday, three distinct dishes each.
  ASSERT_EQ(TableEvenement().Nombre(), 1u);
  const uint32_t reunion = TableEvenement().Numeros()[0];
  EXPECT_EQ(LiensEvenementClasses(reunion).size(), 2u);
  EXPECT_EQ(LiensEvenementProfesseurs(reunion).size(), 2u);
  EXPECT_GT(CopieArticle<TArticleEvenement>(TableEvenement(), reunion).DateHeure1, p.DebutAnneeScolaire);
  ASSERT_EQ(TableRepas().Nombre(), 5u);
  std::set<int32_t> jours;
  for (uint32_t r : TableRepas().Numeros()) {
    jours.insert(JourDeSemaineIso(CopieArticle<TArticleRepas>(TableRepas(), r).Date));
    EXPECT_EQ(LiensDuRepas(r).size(), 3u);
  }
  EXPECT_EQ(jours, (std::set<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(TableAliment().Nombre(), 15u);
  // The news: the four default categories and "Voyages scolaires"; the 6th grade's outing and
  // the 3rd grade's survey, a choice among three destinations, each published to its two classes.
  EXPECT_EQ(TableCategorieActualite().Nombre(), 5u);
  ASSERT_EQ(TableInfosDiverses().Nombre(), 2u);
  EXPECT_EQ(TableInternetListeReponse().Nombre(), 3u);
  for (uint32_t item : TableInfosDiverses().Numeros()) {
    const auto a = CopieArticle<TArticleInfosDiverses>(TableInfosDiverses(), item);
    EXPECT_NE(a.Categorie, 0u);
    EXPECT_EQ(a.Enumere != 0, a.GenreReponse == GRI_Choix) << a.Titre.Lire();
    EXPECT_EQ(RelationsClasseDeInfosDiverses(item).size(), 2u) << a.Titre.Lire();
  }
  // The web spaces' default layout: the parents' brevet tab unpublished, the students' results
  // published; the build that follows a load of the base adds and removes nothing.
  EXPECT_FALSE(EstOngletEspacePublie(2, Onglet_FicheBrevet));
  EXPECT_TRUE(EstOngletEspacePublie(3, Onglet_General_Resultats));
  static uint32_t noeudsSite = 0;
  if (ajoutee.empty()) noeudsSite = TableNoeudPublication().Nombre();
  EXPECT_EQ(TableNoeudPublication().Nombre(), noeudsSite);
  // Maths at 2.00 in each class's service; a set of 6A with French at 3.00, given to two of its
  // students for the standard periods.
  uint32_t maths = 0;
  ParcourirTousLesServices([&] {
    if (DonnerNomMatiereService(TableService().NumeroCourant()) == "MATHEMATIQUES") {
      ++maths;
      EXPECT_EQ(DonnerCoefficientDuService(TableService().NumeroCourant(), 0, 2), 512);
    }
    return false;
  });
  EXPECT_EQ(maths, 8u);
  EXPECT_EQ(TableCoefficient().Nombre(), 9u);
  ASSERT_EQ(TableJeuCoefficient().Nombre(), 1u);
  const uint32_t jeu = TableJeuCoefficient().Numeros().front();
  EXPECT_EQ(CopieArticle<TArticleJeuCoefficient>(TableJeuCoefficient(), jeu).Libelle.Lire(), "Latinistes");
  uint32_t avecJeu = 0;
  ParcourirEleves([&] {
    avecJeu += DonnerJeuCoefficientEleve(3) == jeu ? 1 : 0;
    return false;
  });
  EXPECT_EQ(avecJeu, 2u);
  // Six students of 3A with a general brevet appreciation of 3EME, and last year's result in
  // 4EME, each record its own father.
  const uint32_t troisieme = DonnerReferenceNiveauDeNom("3EME"), quatrieme = DonnerReferenceNiveauDeNom("4EME");
  EXPECT_EQ(DonnerNombreAppreciationsBrevet(), 6u);
  ParcourirAppreciationsBrevet([&] {
    const TArticleAppreciationBrevet& a = AppreciationBrevetCourante();
    EXPECT_EQ(a.Niveau, troisieme);
    EXPECT_EQ(a.Service, 0u);
    EXPECT_FALSE(a.Texte.Lire().empty());
    return false;
  });
  // 3A and its students in a brevet series, the taught subjects in their standard families, the
  // first three students with the B2I acquired: their brevet sheet has its averages.
  uint32_t classe3A = 0;
  ParcourirClasses([&] { return ClasseCourante().Nom.Lire() == "3A" && (classe3A = TableClasse().NumeroCourant()) != 0; });
  ASSERT_NE(classe3A, 0u);
  const uint32_t serie = CopieArticle<TArticleClasse>(TableClasse(), classe3A).Examen;
  EXPECT_NE(serie, 0u);
  std::vector<uint32_t> eleves3A;
  ParcourirElevesDeClasseParOrdre(classe3A, 0, FIN_DES_TEMPS, [&] { return eleves3A.push_back(TableEleve().NumeroCourant()), false; });
  ASSERT_GE(eleves3A.size(), 3u);
  for (uint32_t e : eleves3A) EXPECT_EQ(CopieArticle<TArticleEleve>(TableEleve(), e).SerieExamen, serie);
  EXPECT_EQ(DonnerEvaluationB2IEleve(eleves3A[0]), 1);
  TNote moyenne = NOTE_NON_DEFINIE;
  TableEleve().SurReference(eleves3A[0], [&] {
    return moyenne = CalculerMoyenneEleveMetaMatiereAnnee(DonnerReferenceMetaMatiereDeCode("MATHEMATIQUES"), classe3A), true;
  });
  EXPECT_TRUE(EstNoteReelle(moyenne)) << moyenne;
  EXPECT_EQ(TableHistorique().Nombre(), 6u);
  int peres = 0;
  ParcourirHistoriquesAnnee(
      [&] {
        const TArticleHistorique& h = HistoriqueCourant();
        EXPECT_EQ(h.IdentHistoriquePere, h.Ident);
        EXPECT_EQ(h.NumeroNiveau, quatrieme);
        EXPECT_TRUE(EstAnneePrecedente(EncoderDate(h.Annee, 10, 1)));
        return ++peres, false;
      },
      annee - 1, false);
  EXPECT_EQ(peres, 6);
  // Two departements, three towns where the first twelve students were born; four orientations
  // open after 3EME as a move up, three options.
  EXPECT_EQ(TableDepartement().Nombre(), 2u);
  EXPECT_EQ(TableLieu().Nombre(), 3u);
  EXPECT_EQ(DonnerLibelleLieu(TLieu::RechercherParNom("ORLEANS")), "ORLEANS (45)");
  uint32_t nes = 0, francais = 0, tous = 0;
  ParcourirEleves([&] {
    nes += EleveCourant().LieuNaissance != 0 ? 1 : 0;
    francais += EleveCourant().Nationalite != 0 ? 1 : 0;
    ++tous;
    return false;
  });
  EXPECT_EQ(nes, 12u);
  // Every student has a nationality (the identity page shows it on the birth line).
  EXPECT_EQ(francais, tous);
  EXPECT_EQ(TableOrientation().Nombre(), 4u);
  ASSERT_TRUE(PositionnerNiveauTroisieme());
  uint32_t ouvertes = 0;
  ParcourirOrientationsDuNiveau([&] {
    ++ouvertes;
    return false;
  });
  EXPECT_EQ(ouvertes, 4u);
  EXPECT_EQ(TableOptionOrientation().Nombre(), 3u);
  // Two receiving establishments; the first teaches both languages and offers two orientations.
  EXPECT_EQ(TableEtablissementDAccueil().Nombre(), 2u);
  EXPECT_EQ(TableLV1().Nombre(), 2u);
  EXPECT_EQ(TableRelationEtablissementAccueilLV1().Nombre(), 2u);
  EXPECT_EQ(TableRelationOrientationEtablissementAccueil().Nombre(), 2u);
  // Two specialities of 2NDE PRO, each with its sector, offering three options between them.
  EXPECT_EQ(TableSpecialite().Nombre(), 2u);
  EXPECT_EQ(TableSpecialite().Numeros(0, [] { return SpecialiteCourante().Secteur != 0; }).size(), 2u);
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 3u);
  // One service category: MATHEMATIQUES and FRANCAIS of each 6EME class, group 1 of the report card, with
  // the grouping's average row and its average after its name.
  EXPECT_EQ(TableCategorieService().Nombre(), 1u);
  const std::vector<uint32_t> groupes =
      TableService().Numeros(0, [] { return ServiceCourant().SRM != 0 && ServiceCourant().Valeur1 == 1; });
  size_t sixiemes = 0;
  ParcourirClasses([&sixiemes] {
    sixiemes += ClasseCourante().Nom.Lire().rfind("6", 0) == 0 ? 1 : 0;
    return false;
  });
  EXPECT_EQ(groupes.size(), 2 * sixiemes);
  for (uint32_t s : groupes) {
    const TArticleService a = CopieArticle<TArticleService>(TableService(), s);
    EXPECT_EQ(a.Reglage10, 1);
    EXPECT_EQ(a.Reglage19, 1);
  }
  // The first two students of 3A: two first-phase requests and the council's opinion, one request.
  ASSERT_TRUE(PositionnerClasseSurNom("3A"));
  std::vector<uint32_t> premiers3A;
  ParcourirElevesDeClasseParOrdre(TableClasse().NumeroCourant(), ParametresBase().DebutAnneeScolaire,
                                  ParametresBase().FinAnneeScolaire, [&premiers3A] {
                                    premiers3A.push_back(TableEleve().NumeroCourant());
                                    return premiers3A.size() >= 2;
                                  });
  ASSERT_EQ(premiers3A.size(), 2u);
  // Then every other 3EME student's first wish, and a second one for one in two of them.
  EXPECT_EQ(TableOrientationEleve().Nombre(), 4u + 46u + 23u);
  ParcourirClasses([] {
    if (!EstClasseDeTroisieme(TableClasse().NumeroCourant())) return false;
    ParcourirElevesDeClasseParOrdre(TableClasse().NumeroCourant(), 0, FIN_DES_TEMPS, [] {
      EXPECT_TRUE(RechercherOrientationEleve(TableEleve().NumeroCourant(), 1, GOE_DemandeFamillePhase1))
          << TableEleve().NumeroCourant();
      return false;
    });
    return false;
  });
  const auto libelle = [](uint32_t eleve, uint8_t genre, int32_t rang) {
    if (!RechercherOrientationEleve(eleve, rang, genre)) return std::string();
    return CopieArticle<TArticleOrientation>(TableOrientation(), OrientationEleveCourante().Orientation).Libelle.Lire();
  };
  EXPECT_EQ(libelle(premiers3A[0], GOE_DemandeFamillePhase1, 1), "2GT");
  EXPECT_EQ(libelle(premiers3A[0], GOE_DemandeFamillePhase1, 2), "2NDE PRO");
  EXPECT_EQ(libelle(premiers3A[0], GOE_AvisConseil, 1), "2GT");
  EXPECT_EQ(libelle(premiers3A[1], GOE_DemandeFamillePhase1, 1), "CAP");

  // Every class's timetable: two mathematics and two French courses a week over the school year,
  // apart from each other, each taught by the teacher of the class's service of its subject.
  std::map<uint32_t, std::map<std::string, int>> coursParClasse;
  std::map<uint32_t, std::vector<std::pair<uint32_t, uint32_t>>> placesParClasse;  // first place, end
  for (uint32_t c : TableCours().Numeros()) {
    const TArticleCours a = CopieArticle<TArticleCours>(TableCours(), c);
    std::map<uint32_t, uint32_t> professeurDeMatiere;
    ParcourirServicesDeClasse(a.Classe, false, [&] {
      professeurDeMatiere[ServiceCourant().Matiere] = ServiceCourant().Professeur;
      return false;
    });
    EXPECT_EQ(a.Genre, GC_Normal);
    EXPECT_GE(TMethodesDomaine::DonnerNombreSemaines(a.Domaine), 40);
    EXPECT_EQ(DonnerProfesseursDeCoursDeReference(c), std::vector<uint32_t>{professeurDeMatiere[a.Matiere]}) << c;
    ++coursParClasse[a.Classe][CopieArticle<TArticleMatiere>(TableMatiere(), a.Matiere).Libelle.Lire()];
    for (const auto& [debut, fin] : placesParClasse[a.Classe]) EXPECT_TRUE(a.Place >= fin || a.Place + a.Duree <= debut) << c;
    placesParClasse[a.Classe].emplace_back(a.Place, a.Place + a.Duree);
  }
  EXPECT_EQ(coursParClasse.size(), 8u);
  for (const auto& [classe, parMatiere] : coursParClasse)
    EXPECT_EQ(parMatiere, (std::map<std::string, int>{{"FRANCAIS", 2}, {"MATHEMATIQUES", 2}})) << classe;
  // The homework book: three contents a class (its first mathematics course this week and the
  // next, its first French course this week). The first, 6A's mathematics of this week, with its
  // description and two homework, the first due the day of the next mathematics course of that
  // week.
  ASSERT_EQ(TableContenuDeCours().Nombre(), 3u * 8u);
  const TArticleContenuDeCours contenu = CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), 1);
  ASSERT_TRUE(TableCours().Existe(contenu.Cours));
  const TArticleCours cours = CopieArticle<TArticleCours>(TableCours(), contenu.Cours);
  EXPECT_EQ(CopieArticle<TArticleMatiere>(TableMatiere(), cours.Matiere).Libelle.Lire(), "MATHEMATIQUES");
  ASSERT_EQ(TMethodesDomaine::DonnerNombreSemaines(contenu.Semaines), 1);
  EXPECT_EQ(contenu.Titre.Lire(), "Les nombres d\xE9" "cimaux");
  TableContenuDeCours().SurReference(1, [] {
    EXPECT_NE(DonnerTexteContenuDeCours().find("demi-droite"), std::string::npos);
    return true;
  });
  std::vector<TDateTime> echeances;
  ParcourirTravauxAFaireDuContenuDeCours(1, [&echeances] {
    echeances.push_back(TravailAFaireCourant().Date);
    return false;
  });
  ASSERT_EQ(echeances.size(), 2u);
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(contenu.Semaines);
  const TDateTime jourDuCours = DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(cours.Place), semaine));
  EXPECT_GT(echeances[0], jourDuCours);
  EXPECT_LT(echeances[0], jourDuCours + 7);
  EXPECT_EQ(echeances[1], jourDuCours + 7);
}

TEST_F(BaseDemonstration, AFreshFolderInDemoModeServesTheDemoSchoolAndASecondStartReusesIt) {
  bool ecoleVerifiee = false;
  TDemarrage premier = Demarrer({"--demo"}, {}, [&] {
    VerifierEcoleDeDemonstration();
    ecoleVerifiee = true;
    // A change made while served: the next start must find it (the base is reused, not remade).
    ASSERT_TRUE(CreerClasse("3C"));
  });
  ASSERT_EQ(premier.Code, 0) << premier.Erreurs;
  ASSERT_TRUE(premier.EnService);
  EXPECT_TRUE(ecoleVerifiee);
  EXPECT_EQ(remplissages, 1);
  EXPECT_EQ(premier.Contenu.Classes, 8u);
  EXPECT_EQ(premier.Contenu.Professeurs, 14u);
  EXPECT_EQ(premier.Contenu.Eleves, 192u);
  EXPECT_GE(premier.Contenu.Niveaux, 7u);
  EXPECT_GE(premier.Contenu.Periodes, 1u);
  EXPECT_GE(premier.Contenu.JoursFeries, 4u);
  // Four for each of the 16 class services and the 9 group services: three in the first
  // trimester, one in the second.
  EXPECT_EQ(premier.Contenu.Devoirs, 4u * (16u + 9u));
  EXPECT_EQ(premier.Contenu.AppreciationsBrevet, 6u);
  EXPECT_EQ(premier.Contenu.Historiques, 6u);
  // One for each student of the class (24) or group (24 and 24 of a level's 48 for a second
  // language, 12 Latinists).
  EXPECT_EQ(premier.Contenu.Notes, 4u * (16u * 24u + 3u * (24u + 24u + 12u)));
  EXPECT_NE(premier.Sortie.find("Base de d\xE9monstration"), std::string::npos) << premier.Sortie;
  EXPECT_NE(premier.Sortie.find("8 classes, 14 professeurs, 192 \xE9l\xE8ves"), std::string::npos) << premier.Sortie;
  // The supervisor's password was drawn and shown once: it is the one the users base now takes.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(premier.Sortie, m, std::regex("\\(SPR\\) est ([A-Za-z0-9]{10}) ")))
      << premier.Sortie;
  const std::string motDePasse = m[1];
  ASSERT_TRUE(fs::exists(dossier / "Korvale.KOR"));

  // Second start, from a terminal: the password is asked (not drawn again), the base opened as
  // it was left, the demonstration not made again.
  TConsoleEssai console;
  console.interactive = true;
  console.secrets = {motDePasse};
  TDemarrage second = Demarrer({"--demo"}, console, [] { VerifierEcoleDeDemonstration("3C"); });
  ASSERT_EQ(second.Code, 0) << second.Erreurs;
  EXPECT_EQ(remplissages, 1);
  TContenuBase attendu = premier.Contenu;
  attendu.Classes += 1;
  EXPECT_EQ(second.Contenu, attendu);
  EXPECT_EQ(second.Sortie.find("Base de d\xE9monstration"), std::string::npos);
  EXPECT_EQ(second.Sortie.find(motDePasse), std::string::npos);
}

// A larger school: its size follows the student count, its base is saved whole, opens again
// with the same content and its files match memory.
TEST_F(BaseDemonstration, ALargerSchoolIsSavedOpensAgainAndVerifies) {
  taille = TailleDemonstration(250);
  EXPECT_EQ(taille.ClassesParNiveau, 3u);
  EXPECT_EQ(taille.ElevesParClasse, 21u);
  EXPECT_EQ(taille.Professeurs, 18u);
  const TTailleDemonstration grand = TailleDemonstration(2500);
  EXPECT_EQ(grand.ClassesParNiveau * 4, 100u);
  EXPECT_EQ(grand.ElevesParClasse, 25u);
  EXPECT_EQ(grand.Professeurs, 150u);
  EXPECT_EQ(4 * grand.ClassesParNiveau * grand.ElevesParClasse * grand.Matieres * grand.DevoirsParService, 1000000u);

  DeposerMotDePasse();
  bool verifiee = false;
  TDemarrage premier = Demarrer({"--demo"});
  ASSERT_EQ(premier.Code, 0) << premier.Erreurs;
  EXPECT_EQ(premier.Contenu.Classes, 12u);
  EXPECT_EQ(premier.Contenu.Professeurs, 18u);
  EXPECT_EQ(premier.Contenu.Eleves, 252u);
  // The class services' 40 each, and four for each of the three groups of the levels from 5EME;
  // the groups of a level of 63 students: 32 and 31 for the second language, 16 Latinists.
  EXPECT_EQ(premier.Contenu.Devoirs, 12u * 10u * 40u + 9u * 4u);
  EXPECT_EQ(premier.Contenu.Notes, 12u * 10u * 40u * 21u + 3u * 4u * (32u + 31u + 16u));
  EXPECT_EQ(premier.Contenu.AppreciationsBrevet, 6u);
  // The base's files as the making saved them.
  const std::map<std::string, std::string> fichiers = LireFichiersBase(dossier);
  ASSERT_GT(fichiers.size(), 100u);

  TBoucleEvenements boucle;
  TConsoleEssai console;
  TApplicationRadirir app(Args({"--demo"}), &boucle, &console);
  app.RemplirBaseDemonstration = [this] { return ++remplissages, std::string(); };
  TContenuBase relu;
  app.SurEnService = [&](TApplicationRadirir& a) {
    relu = CompterContenuBase();
    verifiee = a.Moteur()->VerifierSynchronisation("demonstration");
    a.Terminer();
  };
  ASSERT_EQ(app.Executer(), 0) << console.erreurs;
  EXPECT_EQ(remplissages, 1);  // opened, not made again
  EXPECT_EQ(relu, premier.Contenu);
  EXPECT_TRUE(verifiee);
  // Read and saved again (at the stop), every file keeps its bytes.
  ComparerFichiersBase(fichiers, dossier);
}

// A save after a grade went and new ones came (a new assignment with a grade for each student of
// a class): the compact file moves the grades after the one gone, which take their new slots; a
// moved grade changed in service afterwards is written to its own, and the files match memory;
// the next start reads the same school, and its save at the stop writes the same bytes.
TEST_F(BaseDemonstration, ASaveAfterGradesWentAndCameGivesTheMovedRecordsTheirSlots) {
  DeposerMotDePasse();
  TDemarrage premier = Demarrer({"--demo"});
  ASSERT_EQ(premier.Code, 0) << premier.Erreurs;
  TContenuBase contenu;
  uint32_t ajoutees = 0;
  {
    TBoucleEvenements boucle;
    TConsoleEssai console;
    TApplicationRadirir app(Args({"--demo"}), &boucle, &console);
    app.RemplirBaseDemonstration = [this] { return ++remplissages, std::string(); };
    app.SurEnService = [&](TApplicationRadirir& a) {
      // However the checks below end, the application stops.
      struct TFin {
        TApplicationRadirir& a;
        ~TFin() { a.Terminer(); }
      } fin{a};
      std::map<uint32_t, int32_t> avant;  // grade ident, slot
      ParcourirNotesDEleve([&] { return avant[NoteDEleveCourante().Ident] = NoteDEleveCourante().Position, false; });
      // The grade in the tenth slot goes.
      std::vector<std::pair<int32_t, uint32_t>> parSlot;
      for (const auto& [ident, slot] : avant) parSlot.emplace_back(slot, ident);
      std::sort(parSlot.begin(), parSlot.end());
      ASSERT_GT(parSlot.size(), 10u);
      bool supprimee = false;
      ParcourirNotesDEleve([&] {
        if (NoteDEleveCourante().Ident != parSlot[9].second) return false;
        return supprimee = SupprimerNoteDEleve(true), true;
      });
      ASSERT_TRUE(supprimee);
      ASSERT_NE(CreerDevoirPremierServiceDeClasse(ParametresBase().DebutAnneeScolaire + 15, 100, 0, ajoutees), 0u);
      ASSERT_GT(ajoutees, 0u);
      ASSERT_TRUE(a.Moteur()->EnregistrerBase());
      uint32_t deplacee = 0;
      size_t deplacees = 0;
      ParcourirNotesDEleve([&] {
        const auto it = avant.find(NoteDEleveCourante().Ident);
        if (it != avant.end() && it->second != NoteDEleveCourante().Position && TNote(NoteDEleveCourante().Note) < 0xFFF9 &&
            ++deplacees == 1)
          deplacee = NoteDEleveCourante().Ident;
        return false;
      });
      ASSERT_GT(deplacees, 0u);
      EXPECT_TRUE(a.Moteur()->VerifierSynchronisation("after new grades"));
      bool change = false;
      ParcourirNotesDEleve([&] {
        if (NoteDEleveCourante().Ident != deplacee) return false;
        change = ModifierValeurNoteDEleve(TNote(NoteDEleveCourante().Note) == 0x0C00 ? TNote(0x0D00) : TNote(0x0C00), true);
        return true;
      });
      ASSERT_TRUE(change);
      EXPECT_TRUE(a.Moteur()->VerifierSynchronisation("after a moved grade changed"));
      ASSERT_TRUE(a.Moteur()->EnregistrerBase());
      EXPECT_TRUE(a.Moteur()->VerifierSynchronisation("saved again"));
      contenu = CompterContenuBase();
    };
    ASSERT_EQ(app.Executer(), 0) << console.erreurs;
  }
  EXPECT_EQ(contenu.Notes, premier.Contenu.Notes + ajoutees - 1);
  const std::map<std::string, std::string> fichiers = LireFichiersBase(dossier);
  TBoucleEvenements boucle;
  TConsoleEssai console;
  TApplicationRadirir app(Args({"--demo"}), &boucle, &console);
  app.RemplirBaseDemonstration = [this] { return ++remplissages, std::string(); };
  TContenuBase relu;
  bool verifiee = false;
  app.SurEnService = [&](TApplicationRadirir& a) {
    relu = CompterContenuBase();
    verifiee = a.Moteur()->VerifierSynchronisation("read again");
    a.Terminer();
  };
  ASSERT_EQ(app.Executer(), 0) << console.erreurs;
  EXPECT_EQ(remplissages, 1);  // made once, then opened twice
  EXPECT_EQ(relu, contenu);
  EXPECT_TRUE(verifiee);
  ComparerFichiersBase(fichiers, dossier);
}

// Saves of a served school: one with nothing changed rewrites no file (every table's file,
// those whose layout has a writer of its own included, keeps its inode); one after a grade
// changed as a teacher changes it (written to its slot at once, the assignment's statistics
// recomputed) neither, and the grade table's file is not even built again. The files then
// match memory.
TEST_F(BaseDemonstration, SavesWithoutChangeOrAfterOneGradeWriteNoFileAgain) {
  DeposerMotDePasse();
  TDemarrage premier = Demarrer({"--demo"});
  ASSERT_EQ(premier.Code, 0) << premier.Erreurs;
  // Each base file's inode (the "_ancien" copies aside).
  auto inodes = [this] {
    std::map<std::string, ino_t> n;
    for (const auto& f : fs::directory_iterator(dossier)) {
      struct stat st {};
      if (f.path().stem() == "Korvale" && ::stat(f.path().c_str(), &st) == 0) n[f.path().filename()] = st.st_ino;
    }
    return n;
  };
  TBoucleEvenements boucle;
  TConsoleEssai console;
  TApplicationRadirir app(Args({"--demo"}), &boucle, &console);
  app.RemplirBaseDemonstration = [this] { return ++remplissages, std::string(); };
  app.SurEnService = [&](TApplicationRadirir& a) {
    ASSERT_TRUE(a.Moteur()->EnregistrerBase());
    const std::map<std::string, ino_t> avant = inodes();
    // Tables whose layout has a writer of its own are among them (those this program declares).
    size_t propres = 0;
    for (const char* e : {".ABF", ".AGE", ".ANC", ".EDO", ".ENV", ".SMS", ".STU", ".SUI"})
      propres += avant.count(std::string("Korvale") + e);
    EXPECT_GE(propres, 5u);
    ASSERT_TRUE(a.Moteur()->EnregistrerBase());
    EXPECT_EQ(inodes(), avant);

    bool change = false;
    ParcourirNotesDEleve([&] {
      const TNote note = TNote(NoteDEleveCourante().Note);
      if (note >= 0xFFF9) return false;
      change = ModifierValeurNoteDEleve(note == 0x0C00 ? TNote(0x0D00) : TNote(0x0C00), true);
      return true;
    });
    ASSERT_TRUE(change);
    ASSERT_TRUE(a.Moteur()->EnregistrerBase());
    EXPECT_EQ(inodes(), avant);
    EXPECT_TRUE(TableNoteDEleve().Table()->DonnerFichier()->ACorpsGarde());
    EXPECT_TRUE(a.Moteur()->VerifierSynchronisation("after one grade"));
    a.Terminer();
  };
  ASSERT_EQ(app.Executer(), 0) << console.erreurs;
}

TEST_F(BaseDemonstration, WithoutDemoOptionAFreshFolderGetsAnEmptyBaseAndNoPasswordIsDrawn) {
  TDemarrage sans = Demarrer({});
  EXPECT_EQ(sans.Code, 1);  // nothing in service without a password
  EXPECT_FALSE(sans.EnService);
  EXPECT_EQ(sans.Sortie.find("(SPR) est"), std::string::npos);

  DeposerMotDePasse();
  TDemarrage vide = Demarrer({});
  ASSERT_EQ(vide.Code, 0) << vide.Erreurs;
  EXPECT_EQ(remplissages, 0);
  EXPECT_EQ(vide.Contenu.Classes, 0u);
  EXPECT_EQ(vide.Contenu.Eleves, 0u);
  EXPECT_EQ(vide.Contenu.Professeurs, 0u);
  // A base that exists is never filled, even when the demonstration is asked later.
  TDemarrage ensuite = Demarrer({"--demo"});
  ASSERT_EQ(ensuite.Code, 0) << ensuite.Erreurs;
  EXPECT_EQ(remplissages, 0);
  EXPECT_EQ(ensuite.Contenu.Eleves, 0u);
}

TEST_F(BaseDemonstration, ThePasswordFileAndDaemonModeDrawNoPassword) {
  DeposerMotDePasse();
  TDemarrage fichier = Demarrer({"--demo"});
  ASSERT_EQ(fichier.Code, 0) << fichier.Erreurs;
  EXPECT_EQ(fichier.Sortie.find("(SPR) est"), std::string::npos);
  EXPECT_EQ(fichier.Contenu.Eleves, 192u);
  fs::remove_all(dossier);
  // A daemon's output goes to the system's journal: no password is drawn there.
  TDemarrage service = Demarrer({"--demo", "-svc"});
  EXPECT_EQ(service.Code, 1);
  EXPECT_EQ(service.Sortie.find("(SPR) est"), std::string::npos);
}

// The display going away under the server's windows (what korvale-server does when its X display
// ends): every change acknowledged before is in the base the next start opens. Started as a
// service or from a terminal, the server saves at once and goes on without windows, its later
// changes saved at its stop; started without a terminal, it stops in order.
TEST_F(BaseDemonstration, ChangesAcknowledgedBeforeTheDisplayGoesAreInTheNextStartsBase) {
  const struct {
    const char* Nom;
    bool Service, Terminal, Continue;
  } cas[] = {{"as a service", true, false, true}, {"from a terminal", false, true, true}, {"without a terminal", false, false, false}};
  const fs::path copie = dossier.string() + "-a-la-perte";
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    fs::remove_all(dossier);
    fs::remove_all(copie);
    DeposerMotDePasse();
    TBoucleEvenements boucle;
    TConsoleEssai console;
    console.interactive = c.Terminal;
    if (c.Terminal) console.secrets = {"motdepasse1"};  // the supervisor's login, asked at the terminal
    TApplicationRadirir app(Args(c.Service ? std::vector<std::string>{"--demo", "-svc"} : std::vector<std::string>{"--demo"}),
                            &boucle, &console);
    app.RemplirBaseDemonstration = [this] { return DecrireContenuBase(RemplirBaseDemonstration(taille)); };
    bool continue_ = !c.Continue, apres = false;
    app.SurEnService = [&](TApplicationRadirir& a) {
      boucle.AjouterTimer(1, [&] {
        ASSERT_TRUE(CreerClasse("3D"));
        continue_ = a.PerdreFenetres("essai");
        if (!continue_) return;
        // The files as they stand right after the loss (a power cut now keeps these).
        fs::copy(dossier, copie, fs::copy_options::recursive);
        apres = CreerClasse("3E");
        a.Terminer();
      });
    };
    ASSERT_EQ(app.Executer(), 0) << console.erreurs;
    EXPECT_EQ(continue_, c.Continue);
    EXPECT_NE(console.erreurs.find("affichage perdu (essai)"), std::string::npos) << console.erreurs;
    EXPECT_EQ(apres, c.Continue);
    const uint32_t attendues = 8 + 1 + (c.Continue ? 1 : 0);
    // Reopened: the demonstration is not made again; the classes added are there.
    TDemarrage suivant = Demarrer({"--demo"});
    ASSERT_EQ(suivant.Code, 0) << suivant.Erreurs;
    EXPECT_EQ(suivant.Contenu.Classes, attendues);
    EXPECT_EQ(suivant.Contenu.Eleves, 192u);
    if (!c.Continue) continue;
    fs::remove_all(dossier);
    fs::rename(copie, dossier);
    TDemarrage aLaPerte = Demarrer({"--demo"});
    ASSERT_EQ(aLaPerte.Code, 0) << aLaPerte.Erreurs;
    EXPECT_EQ(aLaPerte.Contenu.Classes, 9u);
  }
  fs::remove_all(copie);
}

TEST_F(BaseDemonstration, AFillingThatFailsLeavesNoBaseFile) {
  DeposerMotDePasse();
  TBoucleEvenements boucle;
  TConsoleEssai console;
  TApplicationRadirir app(Args({"--demo"}), &boucle, &console);
  app.RemplirBaseDemonstration = []() -> std::string {
    CreerClasse("6A");
    throw Exception("disque plein");
  };
  EXPECT_EQ(app.Executer(), 1);
  EXPECT_NE(console.erreurs.find("disque plein"), std::string::npos) << console.erreurs;
  EXPECT_FALSE(fs::exists(dossier / "Korvale.KOR"));
  for (const auto& f : fs::directory_iterator(dossier))
    EXPECT_NE(f.path().extension(), ".KOR") << f.path();
}

// Every average a school's report cards show, as text: for each period of the default
// division and each class (by name), the class's general averages, each of its services'
// class averages and each of its students' general averages, then each student's yearly
// general averages (the three grade words each).
std::string MoyennesDeLEcole(size_t& reelles) {
  std::vector<std::pair<std::string, uint32_t>> classes;
  ParcourirClassesVisiblesNonHistoriques([&] {
    classes.emplace_back(ClasseCourante().Nom.Lire(), TableClasse().NumeroCourant());
    return false;
  });
  std::sort(classes.begin(), classes.end());
  const auto ecrire = [](std::string& o, const TMoyennes& m) {
    o += " " + std::to_string(m.Brute) + "/" + std::to_string(m.Ponderee) + "/" + std::to_string(m.Harmonisee);
  };
  std::string o;
  for (uint32_t periode = 1; periode <= 3; ++periode) {
    TSelectionPeriodeSauvee garde;
    SelectionnerPeriode(2, periode);
    for (const auto& [nom, classe] : classes) {
      TableClasse().SurReference(classe, [&] {
        o += nom + " P" + std::to_string(periode) + ":";
        const TMoyennes generale = CalculerMoyennesGeneralesClasse(0, 0);
        ecrire(o, generale);
        if (EstNoteReelle(generale.Ponderee)) ++reelles;
        std::vector<uint32_t> services;
        ParcourirServicesDeClasse(classe, true, [&] { return services.push_back(TableService().NumeroCourant()), false; });
        o += " services";
        for (uint32_t s : services) ecrire(o, CalculerMoyennesClasseService(s, 0));
        o += " eleves";
        for (uint32_t e : ListerElevesDeClasse(classe, 0, 1e18))
          TableEleve().SurReference(e, [&] { return ecrire(o, CalculerMoyennesGeneralesEleve(0, classe)), false; });
        o += "\n";
        return false;
      });
    }
  }
  for (const auto& [nom, classe] : classes) {
    o += nom + " year:";
    for (uint32_t e : ListerElevesDeClasse(classe, 0, 1e18))
      TableEleve().SurReference(e, [&] { return ecrire(o, CalculerMoyennesGeneralesAnnuellesEleve(0, classe)), false; });
    o += "\n";
  }
  return o;
}

// FNV-1a: a short print of a long text.
uint64_t Empreinte(const std::string& texte) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : texte) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The averages of the demonstration school and of a larger one (the "--demo-eleves" generator)
// keep their values to the last digit: the print of every class's, service's and student's
// averages over the three periods and the year is the one pinned here, whatever way the
// computation finds the grades.
TEST_F(BaseDemonstration, EveryAverageOfTheDemonstrationSchoolsKeepsItsValue) {
  struct TCas {
    uint32_t eleves;  // 0: the demonstration school
    uint64_t empreinte;
    size_t reelles;  // general averages of a class that are real grades
  };
  for (const TCas& c : {TCas{0, 18230432643331232529ull, 16}, TCas{250, 5457869798662877807ull, 21}}) {
    SCOPED_TRACE(c.eleves);
    fs::remove_all(dossier);
    DeposerMotDePasse();
    taille = c.eleves == 0 ? TTailleDemonstration{} : TailleDemonstration(c.eleves);
    std::string moyennes;
    size_t reelles = 0;
    TDemarrage d = Demarrer({"--demo"}, {}, [&] { moyennes = MoyennesDeLEcole(reelles); });
    ASSERT_EQ(d.Code, 0) << d.Erreurs;
    EXPECT_EQ(reelles, c.reelles);
    EXPECT_EQ(Empreinte(moyennes), c.empreinte) << moyennes;
  }
}

// The walk of a class's students in name order, on the demonstration school and a larger one
// (both with groups of the levels from 5EME): for every class, its students each once, in the order of the whole
// student table's key 2 cut to them, whatever records the school holds beside them.
TEST_F(BaseDemonstration, ClassWalksInNameOrderFollowTheWholeStudentTable) {
  for (uint32_t eleves : {0u, 250u}) {
    SCOPED_TRACE(eleves);
    fs::remove_all(dossier);
    DeposerMotDePasse();
    taille = eleves == 0 ? TTailleDemonstration{} : TailleDemonstration(eleves);
    size_t classes = 0;
    TDemarrage d = Demarrer({"--demo"}, {}, [&] {
      const std::vector<uint32_t> ordre = TableEleve().Numeros(2);
      for (uint32_t classe : TableClasse().Numeros()) {
        SCOPED_TRACE(classe);
        const std::vector<uint32_t> membres = ListerElevesDeClasse(classe, 0, 1e18);
        const std::set<uint32_t> ensemble(membres.begin(), membres.end());
        std::vector<uint32_t> attendus;
        for (uint32_t e : ordre)
          if (ensemble.count(e)) attendus.push_back(e);
        std::vector<uint32_t> vus;
        EXPECT_FALSE(ParcourirElevesDeClasseParOrdre(classe, 0, 1e18, [&] {
          return vus.push_back(TableEleve().NumeroCourant()), false;
        }));
        EXPECT_EQ(vus, attendus);
        classes += attendus.size() >= 2;
      }
    });
    ASSERT_EQ(d.Code, 0) << d.Erreurs;
    EXPECT_GT(classes, 0u);  // classes of two students or more were walked
  }
}

}  // namespace
