/*
 * Exercises punishments, their natures and their schedules through request codes, direct calls,
 * orders and, at the end, orders sent over a loopback connection. Natures come first, since a
 * punishment needs one; creating a punishment normally also makes its first schedule, and the
 * checks follow that link through changes, deletion, verification, conversion and old records.
 * Many of the called functions take no record number and work on a table's current record, so a
 * read or a creation has to come just before them. Record numbers and idents are different keys:
 * requests and file records carry idents, while the memory records refer to each other by number.
 */
#include "domain/schoollife/KorPunition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/orders/OrdresKor_Punition.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorPlacesGrille.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "network/orders/OrdreReseau.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"

namespace korvale {
namespace {

class Punitions : public essai::PunitionsDeTest {
 protected:
  // Builds a text field as the requests carry it: one length byte, then the characters, padded
  // with zeros to capacite + 1 bytes. Longer text is cut, so 60 letters with a capacity of 50 give
  // 51 bytes, the first being 50. The capacity has to stay at 255 or below because the length is
  // held in one byte.
  static std::vector<uint8_t> Texte(const std::string& texte, size_t capacite) {
    std::vector<uint8_t> o(capacite + 1, 0);
    o[0] = static_cast<uint8_t>(std::min(texte.size(), capacite));
    std::copy_n(texte.begin(), o[0], o.begin() + 1);
    return o;
  }
  // Sets the code as the current request before handling it, so that both the handler and the
  // shared request state see the same one. In the tests below 1 means accepted and 0 refused.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // Gives the kinds in the order the walk meets the natures, so the tests can check both content
  // and order. A nature made later is expected at the end.
  static std::vector<uint8_t> Genres() {
    std::vector<uint8_t> genres;
    ParcourirNaturesPunition([&] {
      genres.push_back(NaturePunitionCourante().Genre);
      // Returning false lets the walk go on to the next nature; the four-entry lists expected
      // below depend on it.
      return false;
    });
    return genres;
  }
  // Returns a reference to the live counter, so a test that wants the value from before an action
  // has to copy it into a plain integer first.
  int32_t& CompteurPunitions() { return DonnerInfosBase(0).Compteurs[126]; }
};

// ---------------------------------------------------------------- natures

TEST_F(Punitions, DefaultNaturesAreMadeOnceAndARenamedOneComesBack) {
  // A new base holds them; emptied, the table gets them again.
  EXPECT_EQ(Genres(), (std::vector<uint8_t>{0, 1, 2, 3}));
  // These are the idents of the four natures of a new base; deleting all of them empties the
  // table, the state from which the request has to fill it again.
  for (uint32_t ident : {1u, 2u, 3u, 4u}) ASSERT_TRUE(SupprimerNaturePunitionDeIdent(ident));
  ASSERT_EQ(DonnerNombreNaturePunition(), 0u);
  EXPECT_EQ(Requete(0x808C0000, 0, {}), 1);
  EXPECT_EQ(Genres(), (std::vector<uint8_t>{0, 1, 2, 3}));
  // The second identical request finds every default present and adds nothing, so the count stays
  // at 4.
  EXPECT_EQ(Requete(0x808C0000, 0, {}), 1);
  EXPECT_EQ(DonnerNombreNaturePunition(), 4u);
  // The detention renamed: a new detention under the default label.
  ASSERT_TRUE(RechercherNaturePunitionDuGenre(GNP_Retenue));
  // A copy of the nature the search just made current; the stored one changes only when the copy
  // is handed to ModifierNaturePunition.
  TArticleNaturePunition renommee = NaturePunitionCourante();
  renommee.Libelle.Ecrire("Retenue du mercredi");
  ASSERT_TRUE(ModifierNaturePunition(renommee));
  EXPECT_FALSE(EstNaturePunitionParDefaut());
  EXPECT_EQ(Requete(0x808C0000, 0, {}), 1);
  // The renamed nature keeps kind 1 but no longer counts as a default, so the request adds another
  // of kind 1 at the end: five natures, two of them detentions.
  EXPECT_EQ(Genres(), (std::vector<uint8_t>{0, 1, 2, 3, 1}));
  ASSERT_TRUE(RechercherNaturePunitionParLibelle(DonnerLibelleNaturePunitionParDefaut(GNP_Retenue)));
  EXPECT_TRUE(EstNaturePunitionParDefaut());
  EXPECT_NE(DonnerNaturePunitionExclusionCours(), 0u);
  EXPECT_EQ(DonnerGenreNaturePunition(DonnerNaturePunitionExclusionCours()), GNP_ExclusionCours);
}

TEST_F(Punitions, ANatureLabelIsCutUniqueWhateverItsCaseAndNoNatureHasKindFour) {
  const std::string long60(60, 'a');
  // The payload is the 51-byte label field followed by one byte for the kind, 52 bytes in all.
  std::vector<uint8_t> donnees = Texte(long60, 50);
  donnees.push_back(GNP_TIG);
  EXPECT_EQ(Requete(0x808C0100, 0, donnees), 1);
  // The request leaves the nature it created as the table's current record, which is how its
  // number is obtained here.
  const uint32_t nature = TableNaturePunition().NumeroCourant();
  EXPECT_EQ(DonnerLibelleNaturePunition(nature), std::string(50, 'a'));
  EXPECT_EQ(DonnerGenreNaturePunition(nature), GNP_TIG);
  // The same label in capitals is refused and gives its ident back.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[125];
  donnees = Texte(std::string(50, 'A'), 50);
  donnees.push_back(GNP_Autre);
  EXPECT_EQ(Requete(0x808C0100, 0, donnees), 0);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[125], compteur);
  EXPECT_EQ(DonnerNombreNaturePunition(), 5u);  // the four defaults of a new base and this one
  // Number 0 stands for no nature: it reads as kind GNP_Autre with an empty label instead of
  // failing.
  EXPECT_EQ(DonnerGenreNaturePunition(0), GNP_Autre);
  EXPECT_EQ(DonnerLibelleNaturePunition(0), "");
  // The kind and the letter type by request; a letter type no table serves is refused.
  const uint32_t ident = TableNaturePunition().DonnerIdent(nature);
  EXPECT_EQ(Requete(0x808C0203, ident, {GNP_Devoir}), 1);
  EXPECT_EQ(DonnerGenreNaturePunition(nature), GNP_Devoir);
  // The next ident belongs to no nature, so the change is refused.
  EXPECT_EQ(Requete(0x808C0203, ident + 1, {GNP_Devoir}), 0);
}

TEST_F(Punitions, DeletingAUsedNatureClearsItsPunishmentsWhichTheVerificationThenDeletes) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t punition = Punition(Modele(eleve, retenue));
  ASSERT_NE(punition, 0u);
  // The two questions that follow take no number; they answer for the nature read here.
  ASSERT_TRUE(LireArticleXi(TableNaturePunition().Xi(), retenue));
  EXPECT_TRUE(EstNaturePunitionUtilisee());
  EXPECT_TRUE(EstNaturePunitionNonSupprimable());
  // The request names the nature by ident, while the punishment holds its record number. Being in
  // use does not stop this deletion.
  EXPECT_EQ(Requete(0x808C0300, TableNaturePunition().DonnerIdent(retenue), {}), 1);
  EXPECT_FALSE(EstNaturePunitionValide(retenue));
  // A later nature takes the record number back: the punishment does not follow it.
  ASSERT_TRUE(CreerNaturePunition("Colle", GNP_Retenue));
  // The deletion had already set the reference to 0. Had the old number stayed in the punishment,
  // it would now point to the new nature that reuses that record.
  EXPECT_EQ(Lire(punition).NumeroNaturePunition, 0u);
  // With the correction option the verification does more than report: it deletes the punishment
  // that has lost its nature, and its schedule goes too.
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TResultat* r = TablePunition().Table()->VerifierArticles(&correction);
  ASSERT_NE(r, nullptr);
  // The literal is split after \xE9 because the following f is a hexadecimal digit and would
  // otherwise be read as part of the escape. The accented letters are single bytes.
  EXPECT_NE(r->DonnerMessage().find("Perte r\xE9" "f\xE9rence nature punition Ident = 1;El\xE8ve = DURAND Paul;"),
            std::string::npos)
      << r->DonnerMessage();
  EXPECT_FALSE(EstPunitionValide(punition));
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 0u);
}

// ---------------------------------------------------------------- punishments and their orders

TEST_F(Punitions, ACreationTakesItsNaturesTypesAndMakesOneUndatedScheduleGenreOneNothing) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND");
  TArticlePunition modele = Modele(eleve, retenue);
  modele.NumeroLettreType = 0;
  const int32_t compteur = CompteurPunitions();
  // With genre 1 the order reports success but creates no record and leaves the counter alone; the
  // same model then goes through a real creation.
  EXPECT_TRUE(ExecuterOrdreEntite(korvale::Creer<TOrdreCreerPunition>(OctetsArticle(modele), uint8_t{1})));
  EXPECT_EQ(TablePunition().Nombre(), 0u);
  EXPECT_EQ(CompteurPunitions(), compteur);
  const uint32_t punition = Punition(modele);
  ASSERT_NE(punition, 0u);
  EXPECT_EQ(CompteurPunitions(), compteur + 1);
  const std::vector<uint32_t> programmations = DonnerProgrammationsDePunition(punition);
  ASSERT_EQ(programmations.size(), 1u);
  const TArticleProgrammationPunition p = Programmation(programmations[0]);
  // The unary plus turns the field into a plain value, so the macro does not bind a reference to
  // the record's own member.
  EXPECT_EQ(+p.DateExecution, 0);
  EXPECT_EQ(p.Place, 0);
  EXPECT_EQ(p.NoAgentSurveillant + p.NoProfesseurSurveillant + p.NumeroLieuDossier, 0u);
  EXPECT_EQ(p._Etat, 0);
  EXPECT_EQ(DonnerPremiereDateExecutionPunition(punition), 0);
  EXPECT_EQ(DonnerEtatPunition(punition), 0);
  // The references a creation refuses, each with its code.
  struct {
    // Each row breaks a single reference and keeps the others acceptable, so the code can only
    // come from that one. Student and nature are required, hence refused at 0. Requesters and
    // subject may be 0, and are refused here only because record 9 does not exist.
    uint32_t Eleve, Nature, Agent, Professeur, Matiere;
    uint32_t Code;
  } const CAS[] = {{0, retenue, 0, 0, 0, 44},  {eleve, 0, 0, 0, 0, 110}, {eleve, 99, 0, 0, 0, 110},
                   {eleve, retenue, 9, 0, 0, 111}, {eleve, retenue, 0, 9, 0, 41}, {eleve, retenue, 0, 0, 9, 27}};
  for (const auto& c : CAS) {
    TArticlePunition refusee = Modele(c.Eleve, c.Nature);
    refusee.NumeroAgentDemandeur = c.Agent;
    refusee.NumeroProfesseurDemandeur = c.Professeur;
    refusee.NumeroMatiere = c.Matiere;
    // Declared inside the loop so that each case starts with an empty result and cannot pass on
    // the one before.
    IPtr<IResultatParCode> resultat;
    EXPECT_FALSE(CreerPunition(refusee, false, 0, &resultat)) << c.Code;
    ASSERT_TRUE(resultat) << c.Code;
    EXPECT_EQ(resultat->DonnerCode(), MODULE_PUNITION);
    EXPECT_EQ(resultat->DonnerCodeSecondaire(), c.Code);
  }
  // Only the punishment created before the loop remains: no refused creation left a record behind.
  EXPECT_EQ(TablePunition().Nombre(), 1u);
}

// (What the deletion does to the punishment's dossiers is checked with the dossiers' tables.)
TEST_F(Punitions, DeletingTakesTheSchedulesDestroyingTakesOnlyTheSchedules) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t supprimee = Punition(Modele(eleve, retenue));
  const uint32_t detruite = Punition(Modele(eleve, retenue, 46001));
  ASSERT_TRUE(CreerProgrammationPunition(supprimee, nullptr, 0));
  // Each creation made one schedule and the explicit call added a second to the first punishment:
  // 2 + 1 = 3. Deleting that punishment takes its two and leaves 1.
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 3u);
  // Genre 1 checks the cascade without touching anything.
  EXPECT_TRUE(SupprimerPunitionDeNumero(supprimee, false, 1));
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 3u);
  EXPECT_TRUE(SupprimerPunitionDeNumero(supprimee, false, 0));
  EXPECT_FALSE(EstPunitionValide(supprimee));
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 1u);
  // The destroying order receives no punishment number, so the one to destroy has to be made
  // current first.
  ASSERT_TRUE(LireArticleXi(TablePunition().Xi(), detruite));
  EXPECT_TRUE(ExecuterOrdreEntite(korvale::Creer<TOrdreDetruirePunition>(false, uint8_t{0})));
  EXPECT_FALSE(EstPunitionValide(detruite));
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 0u);
}

TEST_F(Punitions, ANewDurationReachesADetentionsOnlyScheduleAndNoneOfTwo) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t une = Punition(Modele(eleve, retenue));
  const uint32_t deux = Punition(Modele(eleve, retenue, 46001));
  ASSERT_TRUE(CreerProgrammationPunition(deux, nullptr, 0));
  EXPECT_TRUE(ModifierDureePunitionDeNumero(une, 120, 0));
  EXPECT_TRUE(ModifierDureePunitionDeNumero(deux, 90, 0));
  EXPECT_EQ(Lire(deux).DureePunition, 90);
  // The punishment counts its duration in minutes, the schedule in fractions of a day: 120 minutes
  // become 120 / 1440, one twelfth of a day.
  EXPECT_DOUBLE_EQ(Programmation(uint32_t(DonnerProgrammationUniquePunition(une))).Duree, 120 / 1440.0);
  // With two schedules there is no single one to return, and the answer is -1. Casting the result
  // to uint32_t is therefore right only where exactly one schedule is known to exist.
  EXPECT_EQ(DonnerProgrammationUniquePunition(deux), -1);
  // The punishment itself took the 90 minutes, but with two schedules neither receives them and
  // both stay at 0.
  for (uint32_t p : DonnerProgrammationsDePunition(deux)) EXPECT_EQ(Programmation(p).Duree, 0);
}

TEST_F(Punitions, AnExclusionPlacedOnACoursesSecondPlaceTakesItsRestSubjectAndTeacher) {
  const uint32_t exclusion = Nature(GNP_ExclusionCours);
  const uint32_t classe = Classe("6A"), matiere = Matiere("MATH"), professeur = Creer("MARTIN");
  TArticleCours cours{};
  cours.Classe = classe;
  cours.Matiere = matiere;
  cours.Place = 22;  // Tuesday's third place
  cours.Duree = 3;
  // The course exists in week 3 only, the same week the exclusion places are built with further
  // down.
  cours.Domaine.Ajouter(3);
  ASSERT_TRUE(CreerCours(cours));
  // Adding teachers works on the current course, so it runs inside SurReference for the course
  // just created.
  ASSERT_TRUE(TableCours().SurReference(TableCours().NumeroCourant(), [&] { return AjouterProfesseursACours({professeur}); }));
  const uint32_t eleve = Eleve("DURAND", classe);
  const uint32_t agent = Agent("SURVEILLANT");
  struct {
    // The course covers places 22 to 24, so the time left is 22 + 3 - place: 2 at place 23 and 1
    // at place 24. Place 26 lies outside it and falls back to a duration of 1, without subject or
    // teacher.
    int32_t Place;
    int32_t Duree;
    uint32_t Matiere, Professeur;
  } const CAS[] = {{23, 2, matiere, professeur},  // the course's second place: to its end
                   {24, 1, matiere, professeur},  // its last
                   {26, 1, 0, 0}};                // no course there
  for (const auto& c : CAS) {
    TArticlePunition p = Modele(eleve, exclusion);
    // A staff requester is set beforehand so that the last check proves it is cleared, even where
    // no course supplies a teacher.
    p.NumeroAgentDemandeur = agent;
    p.PlaceExclusion = DonnerPlaceAnnuelle(c.Place, 3);
    AffecterDureeSelonCours(p);
    EXPECT_EQ(p.DureePunition, c.Duree) << c.Place;
    EXPECT_EQ(p.NumeroMatiere, c.Matiere) << c.Place;
    EXPECT_EQ(p.NumeroProfesseurDemandeur, c.Professeur) << c.Place;
    EXPECT_EQ(p.NumeroAgentDemandeur, 0u) << c.Place;
  }
  // Another nature keeps what it was given; the order's place change looks the course up.
  TArticlePunition retenue = Modele(eleve, Nature(GNP_Retenue));
  retenue.PlaceExclusion = DonnerPlaceAnnuelle(23, 3);
  AffecterDureeSelonCours(retenue);
  EXPECT_EQ(retenue.DureePunition, 0);
  TArticlePunition p = Modele(eleve, exclusion);
  p.PlaceExclusion = DonnerPlaceAnnuelle(26, 3);
  const uint32_t punition = Punition(p, true);
  ASSERT_NE(punition, 0u);
  EXPECT_EQ(Lire(punition).DureePunition, 1);
  // Moving the exclusion from the free place 26 to place 23 looks the course up again: the
  // duration goes from the fallback 1 to 2 and the subject is filled in.
  EXPECT_TRUE(ModifierPlaceExclusionPunitionDeNumero(punition, DonnerPlaceAnnuelle(23, 3), 0));
  EXPECT_EQ(Lire(punition).DureePunition, 2);
  EXPECT_EQ(Lire(punition).NumeroMatiere, matiere);
  // Only an exclusion where the student has no course counts among the events without subject.
  ASSERT_NE(Punition(p), 0u);
  const TDateTime debut = ParametresBase().DebutAnneeScolaire;
  // Two exclusions exist by now, but the first was moved onto a course and has a subject, so only
  // the second, still at place 26, is counted.
  EXPECT_EQ(CompterExclusionsSansCoursEleveEntreDates(eleve, debut, debut + 364), 1u);
}

TEST_F(Punitions, OldPunishmentsAreDepersonalisedOnceTheClockPassesTheirYearAndTheVerificationKeepsThem) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND");
  const TDateTime aujourdhui = 46300;
  // The two dates sit on either side of the limit: 45936 + 364 = 46300 is today, whereas 45937 +
  // 364 = 46301 is still to come.
  const uint32_t ancienne = Punition(Modele(eleve, retenue, aujourdhui - 364));
  const uint32_t recente = Punition(Modele(eleve, retenue, aujourdhui - 363));
  horloge.maintenant = aujourdhui;  // midnight: not past yet
  EXPECT_EQ(DepersonnaliserPunitionsAnciennes(), 0u);
  // One minute after midnight, a day being 1440 minutes; this is enough for the older punishment
  // to be past its term.
  horloge.maintenant = aujourdhui + 1.0 / 1440;
  afficheur.reponse = 7;  // no
  EXPECT_EQ(DepersonnaliserPunitionsAnciennes(), 0u);
  // A refusal leaves the punishment as it was, so the same call can still find and handle it
  // afterwards.
  EXPECT_EQ(Lire(ancienne).NumeroEleve, eleve);
  afficheur.reponse = reponseOui;
  EXPECT_EQ(DepersonnaliserPunitionsAnciennes(), 1u);
  EXPECT_EQ(Lire(ancienne).NumeroEleve, 0u);
  EXPECT_EQ(Lire(recente).NumeroEleve, eleve);
  ASSERT_FALSE(afficheur.messages.empty());
  // The message shown to the user begins with the number of punishments handled, here one.
  EXPECT_EQ(afficheur.messages.back().substr(0, 2), "1 ");
  // Student 0 is no lost student: the punishment stays, and its file record reads back without error.
  std::vector<uint8_t> fichier(576);
  const TArticlePunition depersonnalisee = Lire(ancienne);
  ASSERT_TRUE(TablePunition().ArticleVersFichier(OctetsArticle(depersonnalisee), fichier.data()));
  TArticlePunition relue{};
  EXPECT_TRUE(TablePunition().FichierVersArticle(fichier.data(), reinterpret_cast<uint8_t*>(&relue)));
  EXPECT_EQ(relue.NumeroEleve, 0u);
  EXPECT_EQ(TablePunition().PrendreErreursConversion(), nullptr);
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  // A null result means the verification had nothing to report. An empty student is accepted,
  // unlike a lost nature, which leads to deletion.
  EXPECT_EQ(TablePunition().Table()->VerifierArticles(&correction), nullptr);
  EXPECT_TRUE(EstPunitionValide(ancienne));
}

TEST_F(Punitions, AVersion8RecordReadsWithItsStaffRequesterWhoSupervisesItsSchedule) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND");
  // The counter holds the last ident given, so 6 makes the next staff member's ident 7, the value
  // written at byte 28 of the old record below.
  DonnerInfosBase(0).Compteurs[97] = 6;
  const uint32_t agent = Agent("SURVEILLANT");
  ASSERT_EQ(TableAgent().DonnerIdent(agent), 7u);
  const TDispositionFichier& v8 = TablePunition().DispositionDeVersion({"", 8, 0, 0, 0});
  ASSERT_EQ(v8.Taille, 616);
  EXPECT_EQ(TablePunition().DonnerClassePourVersion({"", 8, 0, 0, 0}), "TNetPunition8_0_0");
  // Version 9.5 has no layout of its own here and is read with that of 9.0.0.
  EXPECT_EQ(TablePunition().DonnerClassePourVersion({"", 9, 5, 0, 0}), "TNetPunition9_0_0");
  std::vector<uint8_t> fichier(616, 0);
  // Taken before anything is created, so that the punishment can be found by this ident once it is
  // stored.
  const uint32_t ident = TablePunition().ProchainIdent();
  // The record is filled by hand at the byte offsets of the version 8 layout, in little-endian
  // order. Student and nature are written as idents, which the reading turns into record numbers.
  octets_le::EcrireU32(fichier.data(), ident);
  octets_le::EcrireU32(fichier.data() + 4, TableEleve().DonnerIdent(eleve));
  octets_le::EcrireU32(fichier.data() + 8, TableNaturePunition().DonnerIdent(retenue));
  octets_le::EcrireDouble(fichier.data() + 16, 46000);
  fichier[24] = 2;
  octets_le::EcrireU32(fichier.data() + 28, 7);
  // The text is length-prefixed: the length at byte 36, the characters from byte 37. Bytes 316 and
  // 317 follow the same scheme for the text that ends up in the schedule.
  fichier[36] = 3;
  std::copy_n("abc", 3, fichier.begin() + 37);
  octets_le::EcrireDouble(fichier.data() + 292, 46010);
  fichier[316] = 2;
  std::copy_n("ok", 2, fichier.begin() + 317);
  fichier[584] = 2;
  octets_le::EcrireU32(fichier.data() + 608, 60);
  octets_le::EcrireU32(fichier.data() + 612, 5);
  TArticlePunition p{};
  // This step fills only the punishment. The execution date, place and comment of the old record
  // belong to the schedule and are not picked up until ApresLecture.
  ASSERT_TRUE(TablePunition().VersMemoire(v8, fichier.data(), reinterpret_cast<uint8_t*>(&p), 0));
  EXPECT_EQ(p.NumeroAgentDemandeur, agent);
  EXPECT_EQ(p.NumeroProfesseurDemandeur, 0u);
  EXPECT_EQ(p.Circonstance.Lire(), "");
  EXPECT_EQ(p.CommentaireDemande.Lire(), "abc");
  EXPECT_EQ(p.RetenueMultiple, 0);
  EXPECT_EQ(p.DureePunition, 60);
  ASSERT_TRUE(TablePunition().Creer(OctetsArticle(p)));
  // Has to come after the creation, since the schedule it makes must attach to a stored
  // punishment. It goes back to the raw bytes for the values the memory record does not hold.
  v8.ApresLecture(fichier.data(), reinterpret_cast<const uint8_t*>(&p));
  const uint32_t punition = TablePunition().DonnerReference(ident);
  const std::vector<uint32_t> programmations = DonnerProgrammationsDePunition(punition);
  ASSERT_EQ(programmations.size(), 1u);
  const TArticleProgrammationPunition s = Programmation(programmations[0]);
  // The old record gives one staff member, who becomes both the requester and the supervisor of
  // the schedule.
  EXPECT_EQ(s.NoAgentSurveillant, agent);
  EXPECT_EQ(s.NoProfesseurSurveillant, 0u);
  EXPECT_EQ(+s.DateExecution, 46010);
  EXPECT_EQ(s.Place, 5);
  EXPECT_DOUBLE_EQ(s.Duree, 60 / 1440.0);
  EXPECT_EQ(s.Commentaire.Lire(), "ok");
  EXPECT_EQ(s._Etat, 2);
}

TEST_F(Punitions, ATeacherWhoGoesLeavesHisPunishmentsAndSchedules) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND"), professeur = Creer("MARTIN"), agent = Agent("SURVEILLANT");
  TArticlePunition modele = Modele(eleve, retenue);
  modele.NumeroProfesseurDemandeur = professeur;
  modele.NumeroAgentDemandeur = agent;
  const uint32_t punition = Punition(modele);
  const uint32_t programmation = uint32_t(DonnerProgrammationUniquePunition(punition));
  // The supervisor change applies to the current schedule, so it is read first.
  ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), programmation));
  ASSERT_TRUE(ModifierNumerosSurveillantsProgrammationPunition(agent, professeur, nullptr, 0));
  // With both requesters set, the teacher's name is used; the staff member's shows only once the
  // teacher is gone, as the end of the test confirms.
  EXPECT_EQ(DonnerNomDemandeurPunition(punition), "MARTIN");
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), professeur));
  // Deletes the teacher made current on the line above. Only the references to that teacher become
  // 0; the punishment, its schedule and the staff member's references remain.
  SupprimerProfesseur();
  EXPECT_EQ(Lire(punition).NumeroProfesseurDemandeur, 0u);
  EXPECT_EQ(Lire(punition).NumeroAgentDemandeur, agent);
  EXPECT_EQ(Programmation(programmation).NoProfesseurSurveillant, 0u);
  EXPECT_EQ(Programmation(programmation).NoAgentSurveillant, agent);
  EXPECT_EQ(DonnerNomDemandeurPunition(punition), "SURVEILLANT");
}

TEST_F(Punitions, TheComparisonWithAnotherBaseNamesEachDifferingFieldByItsIdent) {
  const uint32_t retenue = Nature(GNP_Retenue), devoir = Nature(GNP_Devoir);
  TArticlePunition a = Modele(Eleve("DURAND"), retenue);
  // The record is never stored, so it is given an ident by hand; the comparison message quotes it.
  a.Ident = 5;
  EXPECT_EQ(ComparerPunitionAvecAutreBase(a, 0, a, 0), nullptr);
  TArticlePunition b = a;
  b.NumeroNaturePunition = devoir;
  b.CourrierEnvoye = 1;
  TResultat* r = ComparerPunitionAvecAutreBase(a, 0, b, 0);
  ASSERT_NE(r, nullptr);
  // The literal is split because the next letter, e, is a hexadecimal digit and would extend the
  // escape.
  EXPECT_EQ(r->DonnerMessage(), "Diff\xE9rence rep\xE9r\xE9" "e sur l'article d'Ident = 5");
  // One main result carries one sub-result for each differing field: the nature, shown by ident
  // instead of record number, then the flag, shown as False or True.
  ASSERT_EQ(r->NombreSousResultats(), 2);
  EXPECT_EQ(r->SousResultat(0)->DonnerMessage(),
            "Article1.NumeroNaturePunition(Ident) = " + std::to_string(TableNaturePunition().DonnerIdent(retenue)) +
                " et Article2.NumeroNaturePunition(Ident) = " + std::to_string(TableNaturePunition().DonnerIdent(devoir)));
  EXPECT_EQ(r->SousResultat(1)->DonnerMessage(), "Article1.CourrierEnvoye = False et Article2.CourrierEnvoye = True");
}

TEST_F(Punitions, AConvertedBaseGivesEachPunishmentASchedulesAndItsExclusionsTheDefaultNature) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t exclusion = Nature(GNP_ExclusionCours);
  // A second nature of the same kind under another label, so the test can tell whether the
  // conversion replaces it with the default one.
  ASSERT_TRUE(CreerNaturePunition("Exclusion du cours de sport", GNP_ExclusionCours));
  const uint32_t autre = TableNaturePunition().NumeroCourant();
  TArticlePunition p = Modele(eleve, autre);
  p.PlaceExclusion = 45;
  TArticlePunition sansPlace = Modele(eleve, autre, 46001);
  uint32_t punitions[2] = {};
  for (size_t i = 0; i < 2; ++i) {
    const TArticlePunition& m = i == 0 ? p : sansPlace;
    // Creation from a model makes no schedule, which reproduces the state of a base that the
    // conversion still has to complete.
    ASSERT_TRUE(ExecuterCreationEntite(korvale::Creer<TOrdreCreerPunitionSurModele>(OctetsArticle(m), uint8_t{0})));
    punitions[i] = TablePunition().NumeroCourant();
  }
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 0u);
  {
    // The object marks a conversion as under way for as long as it lives; the enclosing block ends
    // it before the results are read.
    TNetBase::TOperation conversion(*base, OP_Conversion);
    MettreAJourPunitionsApresChargement();
  }
  // Only the punishment with an exclusion place moves to the default nature. The other keeps its
  // own although that nature has the same kind, and both gain one schedule.
  EXPECT_EQ(Lire(punitions[0]).NumeroNaturePunition, exclusion);
  EXPECT_EQ(Lire(punitions[1]).NumeroNaturePunition, autre);
  for (uint32_t n : punitions) EXPECT_EQ(DonnerProgrammationsDePunition(n).size(), 1u);
}

TEST_F(Punitions, TheRequesterTextsNameTheTeacherFirstElseTheStaffMemberWithTheirFunction) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t eleve = Eleve("DURAND"), professeur = Creer("MARTIN"), agent = Agent("DUPONT");
  // The function is changed on the current staff member, hence the call through SurReference.
  ASSERT_TRUE(TableAgent().SurReference(agent, [] { return ModifierFonctionAgentCourant(DonnerFonctionDeLibelle("CPE", 0)); }));
  struct {
    uint32_t Agent, Professeur;
    const char* Libelle;
    const char* Fonction;
  } const CAS[] = {{agent, professeur, "MARTIN (Professeur)", "Professeur"},
                   {agent, 0, "DUPONT (CPE)", "CPE"},
                   {0, 0, "", ""}};
  for (const auto& c : CAS) {
    TArticlePunition m = Modele(eleve, retenue);
    m.NumeroAgentDemandeur = c.Agent;
    m.NumeroProfesseurDemandeur = c.Professeur;
    const uint32_t punition = Punition(m);
    ASSERT_NE(punition, 0u);
    // Takes no number: it describes the punishment that Punition has just created and left
    // current.
    EXPECT_EQ(DonnerLibelleDemandeurPunitionCourante(), c.Libelle);
    EXPECT_EQ(DonnerFonctionDemandeurPunition(punition), c.Fonction);
  }
  // The value 128 added to a kind does not change the label. A kind beyond the known ones, such as
  // 5, gives an empty text instead of an error.
  EXPECT_EQ(DonnerLibelleGenrePunition(128 + GNP_TIG, false), DonnerLibelleGenrePunition(GNP_TIG, false));
  EXPECT_EQ(DonnerLibelleGenrePunition(5, true), "");
}

// ---------------------------------------------------------------- schedules

TEST_F(Punitions, ScheduleStatesFollowTheRealisationDateAndCombine) {
  const uint32_t retenue = Nature(GNP_Retenue);
  const uint32_t punition = Punition(Modele(Eleve("DURAND"), retenue));
  const uint32_t premiere = uint32_t(DonnerProgrammationUniquePunition(punition));
  ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), premiere));
  ASSERT_TRUE(ModifierEtatProgrammationPunition(2, nullptr, 0));
  EXPECT_EQ(DonnerEtatPunition(punition), 2);
  // Setting a realisation date replaces state 2 with 1, and removing the date gives 0, not the
  // state held before.
  ASSERT_TRUE(ModifierDateRealisationProgrammationPunition(46050, nullptr, 0));
  EXPECT_EQ(Programmation(premiere)._Etat, 1);
  ASSERT_TRUE(ModifierDateRealisationProgrammationPunition(0, nullptr, 0));
  EXPECT_EQ(Programmation(premiere)._Etat, 0);
  ASSERT_TRUE(CreerProgrammationPunition(punition, nullptr, 0));
  const uint32_t seconde = TableProgrammationPunition().NumeroCourant();
  // State 2 on either schedule wins; otherwise a 0 wins, and the punishment reaches 1 only when
  // both schedules are at 1.
  struct {
    int32_t Premiere, Seconde;
    uint8_t Combine;
  } const CAS[] = {{1, 2, 2}, {0, 1, 0}, {1, 1, 1}, {2, 0, 2}};
  for (const auto& c : CAS) {
    // The state change applies to the current schedule, so each one is read again just before its
    // turn.
    ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), premiere));
    ASSERT_TRUE(ModifierEtatProgrammationPunition(c.Premiere, nullptr, 0));
    ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), seconde));
    ASSERT_TRUE(ModifierEtatProgrammationPunition(c.Seconde, nullptr, 0));
    EXPECT_EQ(DonnerEtatPunition(punition), c.Combine) << c.Premiere << c.Seconde;
  }
}

TEST_F(Punitions, HalvingTheMinutesPerPlaceDoublesTheSlotsCappedAtTheDay) {
  const uint32_t punition = Punition(Modele(Eleve("DURAND"), Nature(GNP_Retenue)));
  ASSERT_TRUE(CreerProgrammationPunition(punition, nullptr, 0));
  const std::vector<uint32_t> programmations = DonnerProgrammationsDePunition(punition);
  ASSERT_EQ(programmations.size(), 2u);
  TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  const int32_t places = grille.PlacesParJour;
  const int32_t pas = grille.PasHoraire;
  // One start stays within the day when doubled, 4 giving 8. The other, three places before the
  // end, would go past it and is cut to places + 1, hence the expected sum of 8 + places + 1.
  const int32_t depart[] = {4, places - 3};
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(LireArticleXi(TableProgrammationPunition().Xi(), programmations[i]));
    ASSERT_TRUE(ModifierPlaceExecutionProgrammationPunition(depart[i], nullptr, 0));
  }
  // The new step has to be in the grid before the conversion, which receives only the old one and
  // needs both to find the ratio.
  grille.PasHoraire = pas / 2;
  ConvertirPlacesExecutionProgrammations(pas);
  EXPECT_EQ(Programmation(programmations[0]).Place + Programmation(programmations[1]).Place, 8 + places + 1);
  // The grid belongs to the shared base parameters, so its step is put back for whatever runs
  // next.
  grille.PasHoraire = pas;
}


// ---------------------------------------------------------------- over loopback

class PunitionsServies : public essai::DomaineServi {
 protected:
  PunitionsServies() : DomaineServi("punitions-boucle") {}
  // Orders and tables are set up before serving starts, so that the server knows the orders by the
  // time a client sends one.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserEleve();
    InitialiserPunition();
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  // The base fixture is taken down first; the request families are then given a null handler, so
  // that these registrations do not outlast the fixture.
  void TearDown() override {
    essai::DomaineServi::TearDown();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
    EnregistrerFamilleRequetes(0x8C0000, 0, nullptr);
    OublierRequetesEleve();
  }
  // The order sent by the first client and run by the server; its result (none: success).
  TResultat* Envoyer(TOrdreReseau* ordre) {
    TBcClientRadirir composant;
    composant.AttacherTcp(&premier.tcp);
    TResultat* r = nullptr;
    // The send waits for its answer while the server runs in the same loop, so it goes through
    // ExecuterBorne, which must report that it finished.
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
    // The connection belongs to the fixture while the component is local, so they are detached
    // before the component goes out of scope.
    composant.AttacherTcp(nullptr);
    return r;
  }
};

TEST_F(PunitionsServies, TheModelTravelsAsItsFileRecordAndTheCreationMakesOneSchedule) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  EXPECT_EQ(TablePunition().DispositionCourante().Taille, 576);
  TArticleEleve e;
  InitialiserArticleEleve(e);
  e.Nom.Ecrire("DURAND");
  ASSERT_TRUE(TableEleve().Creer(reinterpret_cast<const uint8_t*>(&e)));
  TArticlePunition p{};
  p.NumeroEleve = TableEleve().NumeroCourant();
  p.NumeroNaturePunition = DonnerNaturePunitionDuGenre(GNP_Retenue);
  p.DateDemande = 46000.5;
  p.Circonstance.Ecrire("En cours de musique");
  p.CommentaireDemande.Ecrire("Ligne 1\r\nLigne 2");
  p.PlaceExclusion = 42;
  p.DureePunition = 90;
  p.RetenueMultiple = 1;
  auto* modele = korvale::Creer<TOrdreCreerPunitionSurModele>(OctetsArticle(p), uint8_t{0});
  TResultat* r = Envoyer(modele);
  // The message is built only if the expectation fails, which requires a result; on a null result
  // the condition is already false and the pointer is not followed.
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  // The order was created here and is still held by the test after sending, so it is freed here.
  modele->Free();
  ASSERT_EQ(TablePunition().Nombre(), 1u);
  ASSERT_TRUE(LireArticleXi(TablePunition().Xi(), 1));
  const TArticlePunition lue = PunitionCourante();
  EXPECT_EQ(lue.NumeroEleve, p.NumeroEleve);
  EXPECT_EQ(lue.DateDemande, p.DateDemande);
  EXPECT_EQ(lue.Circonstance.Lire(), "En cours de musique");
  // The stored comment keeps its line break; this reading replaces the break with a single space.
  EXPECT_EQ(DonnerCommentaireDemandePunitionSurUneLigne(), "Ligne 1 Ligne 2");
  EXPECT_EQ(lue.PlaceExclusion, 42);
  EXPECT_EQ(lue.DureePunition, 90);
  EXPECT_EQ(lue.RetenueMultiple, 1);
  // From its model, a punishment has no schedule; the creation order makes its first.
  EXPECT_EQ(TableProgrammationPunition().Nombre(), 0u);
  auto* creation = korvale::Creer<TOrdreCreerPunition>(OctetsArticle(p), uint8_t{0});
  r = Envoyer(creation);
  EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
  creation->Free();
  EXPECT_EQ(TablePunition().Nombre(), 2u);
  ASSERT_EQ(TableProgrammationPunition().Nombre(), 1u);
  // The second punishment owns the first schedule record, which confirms that the one created from
  // the model did not receive it.
  EXPECT_EQ(DonnerProgrammationUniquePunition(2), 1);
}

}  // namespace
}  // namespace korvale
