// The work the program's own units do once it is started as korvale-server starts it (every unit,
// then the screens), over a base made and saved as a user makes it and read back: the change of
// year, the appreciation grid, the teachers' file, the GEP absences and the lists of classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequence.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/AbsencesGEP.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/ImportExportTxt.h"
#include "exchange/bases/ImportationASCII.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "programs/DemarrageServeur.h"
#include "programs/EcransServeur.h"
#include "screens/general/SelectionCourante.h"
#include "server/MoteurRadirir.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/exchange/EchangesDeTest.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/Patience.h"
#include "users/BaseUtilisateurs.h"

namespace korvale {
namespace {

class TravauxDuProgramme : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    donnees_ = new essai::TDossierEssai("travauxprogramme_donnees");
    essai::PreparerDomaineDeTest();
    FinaliserDomaine();
    std::ostringstream erreurs;
    ASSERT_TRUE(DemarrerUnitesServeur({"korvale-server", "--donnees", donnees_->chemin.string()}, erreurs))
        << erreurs.str();
    InitialiserMoteurRadirir();
    DemarrerEcransServeur();
  }
  static void TearDownTestSuite() {
    FinaliserDomaine();
    delete donnees_;
    donnees_ = nullptr;
  }
  void TearDown() override {
    if (moteur_) moteur_->FermerBase(false);
    moteur_.reset();
  }
  // The base made by `remplir` in a new base file, saved, closed and read back: current.
  void BaseRelue(const std::function<void()>& remplir) {
    std::string erreur;
    {
      TMoteurRadirir moteur;
      ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur, true, remplir)) << erreur;
      ASSERT_TRUE(moteur.FermerBase(false));
    }
    moteur_ = std::make_unique<TMoteurRadirir>();
    ASSERT_TRUE(moteur_->ChargerBase(Nom(), erreur)) << erreur;
  }
  std::string Nom() const { return dossier / "College.KOR"; }
  static uint32_t Niveau(const char* nom) {
    uint32_t trouve = 0;
    TTableDomaine::TPosition position(TableNiveau());
    TableNiveau().Parcourir([&] { return NiveauCourant().Nom.Lire() == nom ? (trouve = TableNiveau().NumeroCourant(), true) : false; });
    return trouve;
  }
  // A class (its level the one its name gives, or `niveau`).
  static uint32_t Classe(const char* nom, uint32_t niveau = 0) {
    EXPECT_TRUE(CreerClasse(nom));
    const uint32_t classe = TableClasse().NumeroCourant();
    if (niveau != 0 && ClasseCourante().Niveau != niveau) {
      EXPECT_TRUE(ModifierNiveauClasse(niveau));
    }
    EXPECT_TRUE(niveau == 0 || ClasseCourante().Niveau == niveau);
    return classe;
  }
  static uint32_t Eleve(const char* nom, uint32_t classe) {
    EXPECT_TRUE(CreerEleve(nom, "Camille", classe, 40000));
    return TableEleve().NumeroCourant();
  }

  // Made by each run of the suite (a repeated run starts it again after its end freed it).
  static inline essai::TDossierEssai* donnees_ = nullptr;
  essai::TDossierEssai dossier{"travauxprogramme"};
  std::unique_ptr<TMoteurRadirir> moteur_;
};

// A change of year: every step runs under its own wait window with its text, in the cleaning's
// order; the year's absences go; the session's period comes back to the one the base remembers
// for its division (the second trimester here), not the one selected before.
TEST_F(TravauxDuProgramme, TheChangeOfYearShowsEachStepsWaitWindowAndResetsTheSessionsPeriod) {
  BaseRelue([] {
    const uint32_t eleve = Eleve("PETIT", Classe("4A"));
    ASSERT_TRUE(CreerAbsenceEleve(eleve, 30, 32, 0, 0));
    ParametresBase().PeriodeCouranteParDecoupage[1] = 3;
  });
  ASSERT_EQ(TableAbsence().Nombre(), 1u);
  ASSERT_EQ(ParametresBase().PeriodeCouranteParDecoupage[1], 3);
  SelectionnerPeriode(2, 6);
  std::vector<std::string> fenetres;
  CrochetExecuterAvecPatience = [&](const std::string& texte, const std::function<void()>& travail) {
    fenetres.push_back(texte);
    travail();
  };
  DonnerOptionsNettoyage() = {};
  NettoyerBase();
  CrochetExecuterAvecPatience = nullptr;
  std::vector<std::string> attendues;
  for (const char* cle :
       {"KorNettoyageDeverrouiller", "KorNettoyageDevoirs", "KorNettoyageAbsences", "KorNettoyageRetards",
        "KorNettoyageDispense", "KorNettoyagePassagesInfirmeries", "KorNettoyagePunitions", "KorNettoyageSanctions",
        "KorNettoyageDossiers", "KorNettoyageClasse", "KorNettoyageCommunications", "KorNettoyageCourrierEnvoyes",
        "KorNettoyageSMS", "KorNettoyageCahierDeTexte", "KorNettoyageAbsenceProfesseur", "KorNettoyageDonneesStages",
        "KorNettoyageSuiviAdminstratif", "KorNettoyageOrientationsEleve", "KorNettoyageRelationsEleve",
        "KorNettoyageAppreciations", "KorNettoyageAppreciationsAnnuelles", "KorNettoyageBasesProfesseurs",
        "KorNettoyageCours", "KorNettoyageJoursFeries", "KorNettoyageBonus"})
    attendues.push_back(TexteCleVersEcran(cle));
  EXPECT_EQ(fenetres, attendues);
  EXPECT_EQ(TableAbsence().Nombre(), 0u);
  EXPECT_EQ(PeriodeSelectionnee(), 2u);
  EXPECT_EQ(GenreSelectionPeriode(), 2);
}

// The appreciation grid of a student reads the report card his class takes for each trimester:
// one row per appreciation section shown, and the evolution row (column 8) while the evolution
// indicator is shown and entered by hand; none of it once the indicator is computed.
TEST_F(TravauxDuProgramme, TheAppreciationGridHasTheRowsOfTheClasssReportCard) {
  uint32_t eleve = 0, classe = 0;
  BaseRelue([&] {
    classe = Classe("3B");
    eleve = Eleve("GRAND", classe);
    ASSERT_TRUE(LirePremierXi(TableBulletin().Xi(), 0));
    TArticleBulletin b = BulletinCourant();
    b.Sections[0].Affichee = 1, b.Sections[1].Affichee = 0, b.Sections[2].Affichee = 1;
    b.Options7a35[OPTION_EVOLUTION_BULLETIN - 7] = 1;
    b.Options7a35[OPTION_MODE_EVOLUTION_BULLETIN - 7] = 0;
    ASSERT_TRUE(ModifierBulletin(b));
  });
  ASSERT_EQ(ParametresBase().DecoupageParDefaut, 1);
  const auto lignes = [&] {
    TableEleve().SurReference(eleve, [&] { return PreparerAppreciationsEleveService(0, classe, true), true; });
    std::vector<std::tuple<uint32_t, uint32_t, uint8_t>> l;
    if (LirePremierXi(TableAppreciations(), 1))
      do {
        const auto& a = *reinterpret_cast<const TLigneAppreciation*>(TableAppreciations());
        l.emplace_back(a.Genre, a.Appreciation, a.Colonne);
      } while (LireSuivantXi(TableAppreciations(), 1));
    return l;
  };
  using L = std::vector<std::tuple<uint32_t, uint32_t, uint8_t>>;
  EXPECT_EQ(lignes(), (L{{1, 0, 1}, {1, 0, 3}, {1, 0, 8}, {2, 0, 1}, {2, 0, 3}, {2, 0, 8}, {3, 0, 1}, {3, 0, 3}, {3, 0, 8}}));
  ASSERT_TRUE(LirePremierXi(TableBulletin().Xi(), 0));
  TArticleBulletin b = BulletinCourant();
  b.Options7a35[OPTION_MODE_EVOLUTION_BULLETIN - 7] = 1;
  ASSERT_TRUE(ModifierBulletin(b));
  EXPECT_EQ(lignes(), (L{{1, 0, 1}, {1, 0, 3}, {2, 0, 1}, {2, 0, 3}, {3, 0, 1}, {3, 0, 3}}));
}

// The teachers' file of the principal teacher of a "3EME" class carries the flagged "4EME" history
// entries of the year before of its students (two years back for one repeating his year), and
// no entry of another year or level.
TEST_F(TravauxDuProgramme, ThePrincipalTeachersFileCarriesTheSelectiveHistory) {
  uint32_t professeur = 0, classe = 0, eleve = 0, redoublant = 0;
  BaseRelue([&] {
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
    const uint32_t prof = TableProfesseur().NumeroCourant();
    professeur = TableProfesseur().IdentCourant();
    classe = Classe("3C", Niveau("3EME"));
    ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierPremierProfesseurPrincipalClasse(prof); }));
    // The teacher's service in the class brings its students into his file.
    ASSERT_TRUE(LirePremierXi(TableMetaMatiere().Xi(), 0));
    ASSERT_TRUE(CreerMatiere("FRANCAIS", "FRA", TableMetaMatiere().NumeroCourant(), false, 0));
    ASSERT_NE(essai::NouveauServicePrincipal(TableMatiere().NumeroCourant(), prof, classe, 0), 0u);
    eleve = Eleve("DURAND", classe);
    redoublant = Eleve("ROBERT", classe);
    ASSERT_TRUE(TableEleve().SurReference(redoublant, [] {
      TArticleEleve e = EleveCourant();
      e.RedoublementCourant = 1;
      return ModifierArticleEleve(e, false);
    }));
  });
  const uint32_t quatrieme = Niveau("4EME"), cinquieme = Niveau("5EME");
  ASSERT_NE(quatrieme * cinquieme, 0u);
  const int32_t annee = DecoderDate(ParametresBase().DebutAnneeScolaire).Annee;
  ASSERT_TRUE(LirePremierXi(TableMetaMatiere().Xi(), 0));
  const uint32_t metaMatiere = TableMetaMatiere().NumeroCourant();
  std::vector<uint32_t> prises, laissees;
  const auto entree = [&](uint32_t qui, int32_t an, uint32_t niveau, uint8_t pere, bool prise) {
    TArticleHistorique h{};
    h.EstPere = pere, h.Annee = an, h.NumeroEleve = qui, h.NumeroNiveau = niveau, h.Occurrence = 1;
    h.NumeroMetaMatiere = metaMatiere, h.NumeroClasse = classe;
    ASSERT_TRUE(CreerHistorique(h));
    (prise ? prises : laissees).push_back(TableHistorique().IdentCourant());
  };
  entree(eleve, annee - 1, quatrieme, 1, true);
  entree(eleve, annee - 2, quatrieme, 1, false);  // not the year before
  entree(eleve, annee - 1, cinquieme, 1, false);  // another level
  entree(redoublant, annee - 2, quatrieme, 1, true);
  entree(redoublant, annee - 1, quatrieme, 1, false);
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, int32_t(professeur));
  const TListePerimetre& historique = bloc[EmplacementMonoFichier(".HIS")];
  for (uint32_t ident : prises) EXPECT_TRUE(historique.count(int32_t(ident))) << ident;
  for (uint32_t ident : laissees) EXPECT_FALSE(historique.count(int32_t(ident))) << ident;
}

// The GEP absences and lateness become records of the base on its sequences (one whose sequence
// the base does not know is not made); the tables the import emptied come back whole when the
// run fails, and give way to the converted records once it went through.
TEST_F(TravauxDuProgramme, TheGepAbsencesBecomeRecordsAndASetAsideTableComesBack) {
  uint32_t eleve = 0;
  BaseRelue([&] {
    eleve = Eleve("LEROY", Classe("5A"));
    ASSERT_TRUE(CreerSequence("M1", 0, 1));
    ASSERT_TRUE(CreerSequence("M2", 1, 2));
    ASSERT_TRUE(CreerAbsenceEleve(eleve, 100, 101, 0, 0));
  });
  TServicesAssistantImport& s = ServicesAssistantImport();
  ASSERT_TRUE(s.MettreDeCote && s.Remettre && s.Abandonner && s.ConvertirAbsencesGEP);
  const double jour = std::floor(ParametresBase().DebutAnneeScolaire) + 14;
  CreerTablesGEP();
  TAbsenceGEP absence;
  absence.Eleve = eleve, absence.SequenceDebut = "M1", absence.SequenceFin = "M2", absence.DateDebut = jour;
  absence.DateFin = jour + 1;
  TAbsenceGEP retard;
  retard.Eleve = eleve, retard.Absence = false, retard.SequenceDebut = "M2", retard.DateDebut = jour + 2;
  retard.DateFin = jour + 2, retard.MinutesRetard = 10;
  TAbsenceGEP sansSequence = absence;
  sansSequence.SequenceDebut = "S9";
  TablesGEP()->Absences = {absence, retard, sansSequence};

  ASSERT_TRUE(s.MettreDeCote(TTableMiseDeCote::Absences));
  ASSERT_TRUE(s.MettreDeCote(TTableMiseDeCote::Retards));
  EXPECT_EQ(TableAbsence().Nombre(), 0u);
  s.ConvertirAbsencesGEP(false);
  ASSERT_EQ(TableAbsence().Nombre(), 1u);
  ASSERT_EQ(TableRetard().Nombre(), 1u);
  ASSERT_TRUE(LirePremierXi(TableAbsence().Xi(), 0));
  EXPECT_EQ(AbsenceCourante().PlaceDebut, uint32_t(DonnerPlaceDeDate(jour)));
  EXPECT_EQ(AbsenceCourante().PlaceFin, uint32_t(DonnerPlaceDeDate(jour + 1) + 2));
  ASSERT_TRUE(LirePremierXi(TableRetard().Xi(), 0));
  EXPECT_EQ(RetardCourant().Place, uint32_t(DonnerPlaceDeDate(jour + 2) + 1));
  // The run failed: the absences are those of before, the lateness table as it was (empty).
  s.Remettre(TTableMiseDeCote::Absences);
  s.Remettre(TTableMiseDeCote::Retards);
  ASSERT_EQ(TableAbsence().Nombre(), 1u);
  ASSERT_TRUE(LirePremierXi(TableAbsence().Xi(), 0));
  EXPECT_EQ(AbsenceCourante().PlaceDebut, 100u);
  EXPECT_EQ(TableRetard().Nombre(), 0u);
  // Went through: the converted records stay.
  ASSERT_TRUE(s.MettreDeCote(TTableMiseDeCote::Absences));
  s.ConvertirAbsencesGEP(false);
  s.Abandonner(TTableMiseDeCote::Absences);
  EXPECT_EQ(TableAbsence().Nombre(), 1u);
  ASSERT_TRUE(LirePremierXi(TableAbsence().Xi(), 0));
  EXPECT_EQ(AbsenceCourante().PlaceDebut, uint32_t(DonnerPlaceDeDate(jour)));
  DetruireTablesGEP();
}

// A staff member read from a file loaded into an existing base names the user the load recorded
// for the file's ident; an ident the load recorded nothing for names the same user of the users
// base the server shares; one the users base does not hold leaves him without user.
TEST_F(TravauxDuProgramme, AStaffMembersUserIsTranslatedOnALoadIntoAnExistingBase) {
  BaseRelue([] {});
  PXi utilisateurs = DonnerTablesUtilisateurs().Utilisateurs;
  ASSERT_NE(utilisateurs, nullptr);
  ASSERT_TRUE(CreerUtilisateur("VIE"));
  const TypeUtilisateur u = DonnerUtilisateurCourant();
  const uint32_t numero = DonnerNumeroCourantXi(utilisateurs);
  ASSERT_NE(numero, 0u);
  ASSERT_NE(u.Ident, 900u);
  const auto utilisateurLu = [](uint32_t ident) {
    uint8_t fichier[72] = {};
    octets_le::EcrireU32(fichier, 5000);
    octets_le::EcrireU32(fichier + 64, ident);
    alignas(8) uint8_t memoire[256] = {};
    TableAgent().FichierVersArticle(fichier, memoire);
    return reinterpret_cast<const TArticleAgent*>(memoire)->Utilisateur;
  };
  CreerCorrespondances();
  ASSERT_TRUE(AjouterCorrespondanceIdent(TABLE_CORRESPONDANCE_UTILISATEURS, 900, int32_t(u.Ident)));
  EXPECT_EQ(utilisateurLu(900), numero);
  EXPECT_EQ(utilisateurLu(u.Ident), numero);
  EXPECT_EQ(utilisateurLu(987654), 0u);
  DetruireCorrespondances();
}

// The students a timetable import brought take the day their class membership starts as their
// entry date; a student who has one keeps it, and a row of no base student changes nothing.
TEST_F(TravauxDuProgramme, TheStudentsATimetableImportBroughtTakeTheirEntryDate) {
  uint32_t nouveau = 0, ancien = 0;
  BaseRelue([&] {
    const uint32_t classe = Classe("4B");
    nouveau = Eleve("BLANC", classe);
    ancien = Eleve("NOIR", classe);
    ASSERT_TRUE(TableEleve().SurReference(ancien, [] {
      TArticleEleve e = EleveCourant();
      e.DateEntree = 40100;
      return ModifierArticleEleve(e, false);
    }));
  });
  const auto entree = [](uint32_t eleve) {
    double date = -1;
    TableEleve().SurReference(eleve, [&] { return date = EleveCourant().DateEntree, true; });
    return date;
  };
  ASSERT_EQ(entree(nouveau), 0);
  CreerTablesImportation();
  for (uint32_t eleve : {nouveau, ancien, 0u}) {
    TEleveImporte e{};
    e.Ident = eleve + 10;
    e.Eleve = eleve != 0 ? TableEleve().DonnerIdent(eleve) : 0;
    ASSERT_NE(AjouterDepuisXi(TableImportation(TABLE_ELEVES_IMPORTES), &e), 0u);
  }
  ImporterElevesEmploiDuTemps();
  DetruireTablesImportation();
  EXPECT_EQ(entree(nouveau), std::floor(DonnerDebutAnneeScolaireClasses()));
  EXPECT_EQ(entree(ancien), 40100);
}

// The text import of classes names the base's report-card kinds and transcript templates: a name
// the base holds is taken, another is made once, and the class's record of the selected period
// takes the kind, the class the template; all of it stands once the base is read again.
TEST_F(TravauxDuProgramme, TheClassTextImportNamesTheBasesModelsAndMakesTheMissingOnesOnce) {
  BaseRelue([] { Classe("4C"); });
  const uint32_t periode = PeriodeSelectionnee();
  const uint32_t bulletins = TableBulletin().Nombre(), maquettes = TableMaquetteReleve().Nombre();
  ASSERT_TRUE(RechercherMaquetteReleveStandard());
  const uint32_t standard = TableMaquetteReleve().NumeroCourant();
  {
    test::TMessagesEchanges messages;
    std::unique_ptr<TImportationASCII> import = CreerImportASCII("TImportASCIIClasse");
    ASSERT_NE(import, nullptr);
    TFluxMemoire flux("NOM;BULLETIN;RELEVE\r\n4C;Brevet blanc;Court\r\n4D;Brevet blanc;" + NomMaquetteReleveStandard() +
                      "\r\n");
    TSourceImportTxt source(&flux, ';', 1);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.DefinirColonnes(correspondance);
    if (!correspondance) correspondance = std::make_unique<TCorrespondanceImport>();
    const std::vector<std::pair<std::string, std::string>> colonnes = {{"1", "NOM"}, {"2", "BULLETIN"}, {"3", "RELEVE"}};
    for (const auto& [colonne, champ] : colonnes) correspondance->Associer(colonne, import->TrouverChamp(champ));
    import->Importer(source, *correspondance);
  }
  const auto verifier = [&] {
    EXPECT_EQ(TableBulletin().Nombre(), bulletins + 1) << "one kind made for both classes";
    EXPECT_EQ(TableMaquetteReleve().Nombre(), maquettes + 1);
    ASSERT_TRUE(RechercherBulletinParNom("Brevet blanc"));
    const uint32_t bulletin = TableBulletin().NumeroCourant();
    for (const char* nom : {"4C", "4D"}) {
      SCOPED_TRACE(nom);
      ASSERT_TRUE(PositionnerClasseSurNom(nom));
      const uint32_t classe = TableClasse().NumeroCourant(), maquette = ClasseCourante().Maquette;
      EXPECT_EQ(DonnerBulletinPeriodeDeClasseCourante(periode), bulletin);
      ASSERT_TRUE(ClasseAvecMaquetteReleve(classe));
      if (std::string(nom) == "4D")
        EXPECT_EQ(maquette, standard) << "a template the base holds is not made again";
      else
        EXPECT_EQ(DonnerLibelleMaquetteReleve(), "Court");
    }
  };
  verifier();
  ASSERT_TRUE(moteur_->FermerBase(true));
  std::string erreur;
  moteur_ = std::make_unique<TMoteurRadirir>();
  ASSERT_TRUE(moteur_->ChargerBase(Nom(), erreur)) << erreur;
  verifier();
}

// The lists of classes: "Toutes" and then the active classes by name; a class chosen is the
// selection alone and is remembered, so a screen prepared again starts from it; "Toutes" selects
// them all and forgets it. The recap screens keep the selection they saved.
TEST_F(TravauxDuProgramme, AClassChosenInAListIsRememberedForTheNextScreen) {
  uint32_t a = 0, b = 0;
  BaseRelue([&] {
    b = Classe("6B");
    a = Classe("6A");
  });
  SelectionCourante() = {};
  TForm fiche(&Application());
  TComboBox combo(&fiche);
  combo.SetParent(&fiche);
  RemplirComboClasses(combo, true);
  ASSERT_EQ(combo.Items().Count(), 3);
  EXPECT_EQ(combo.Items()[1], "6A");
  EXPECT_EQ(combo.Items()[2], "6B");
  combo.SetItemIndex(2);
  ChoisirClasseDansListe(combo, true);
  EXPECT_EQ(SelectionCourante().Classes, std::vector<uint32_t>{b});
  SelectionCourante().Classes.clear();
  PreparerSelectionClasses();
  EXPECT_EQ(SelectionCourante().Classes, std::vector<uint32_t>{b});
  RemplirComboClasses(combo, true);
  EXPECT_EQ(combo.ItemIndex(), 2);
  combo.SetItemIndex(0);
  ChoisirClasseDansListe(combo, true);
  EXPECT_EQ(SelectionCourante().Classes, (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(SelectionCourante().ClasseRetenue, 0u);
  PreparerSelectionClassesRecap();
  const std::vector<uint32_t> recap = SelectionCourante().Classes;
  SelectionCourante().Classes = {a};
  PreparerSelectionClassesRecap();
  EXPECT_EQ(SelectionCourante().Classes, recap);
  SelectionCourante() = {};
}

}  // namespace
}  // namespace korvale
