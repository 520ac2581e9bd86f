#include "screens/discipline/EcnSaisiePunition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorEleve.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"

namespace korvale {
namespace {

class DecisionsSaisiePunition : public essai::PunitionsDeTest {};

// What the panel shows by kind: the duration's caption or none, the session's parts, the
// realisation date's caption and which kinds may be postponed.
TEST_F(DecisionsSaisiePunition, LayoutByKind) {
  const struct {
    uint8_t genre;
    const char* duree;
    bool avecDuree, realisation, seance, exclusion, report;
    const char* date;
  } cas[] = {
      {GNP_ExclusionCours, "EcnSaisiePunitionHeure", true, false, false, true, false, "EcnSaisiePunitionDate"},
      {GNP_Retenue, "EcnSaisiePunitionDuree", true, true, true, false, true, "EcnSaisiePunitionDate"},
      {GNP_TIG, "EcnSaisiePunitionDuree", true, true, true, false, false, "EcnSaisiePunitionDate"},
      {GNP_Devoir, "EcnSaisiePunitionDuree", false, true, false, false, false, "EcnSaisiePunitionDateRetour"},
      {4, "EcnSaisiePunitionDuree", true, true, true, false, false, "EcnSaisiePunitionDate"},
  };
  for (const auto& c : cas) {
    const TDispositionGenrePunition& d = DonnerDispositionGenrePunition(c.genre);
    EXPECT_STREQ(d.CleDuree, c.duree) << int(c.genre);
    EXPECT_EQ(d.AvecDuree, c.avecDuree) << int(c.genre);
    EXPECT_EQ(d.AvecRealisation, c.realisation) << int(c.genre);
    EXPECT_EQ(d.AvecSeanceComplete, c.seance) << int(c.genre);
    EXPECT_EQ(d.AvecDureeExclusion, c.exclusion) << int(c.genre);
    EXPECT_EQ(d.AvecTypeRetenue, c.report) << int(c.genre);
    EXPECT_STREQ(d.CleDate, c.date) << int(c.genre);
  }
}

// The date of request: " xxx" when the selection's dates differ, the date after a blank when
// they agree, a blank alone when it is not set; a duration selects its item when shared.
TEST_F(DecisionsSaisiePunition, DateAndDurationShown) {
  EXPECT_EQ(DonnerTexteDateDemande(MASQUE_PUNITIONS_COMMUNES & ~MPU_DateDemande, 46000), " xxx");
  EXPECT_EQ(DonnerTexteDateDemande(MASQUE_PUNITIONS_COMMUNES, 46000), " " + DateCourteVersTexte(46000));
  EXPECT_EQ(DonnerTexteDateDemande(MASQUE_PUNITIONS_COMMUNES, 0), " ");
  const struct {
    uint32_t masque;
    int32_t duree, indice;
  } cas[] = {{MASQUE_PUNITIONS_COMMUNES, 90, 2},
             {MASQUE_PUNITIONS_COMMUNES, 30, 0},
             {MASQUE_PUNITIONS_COMMUNES, 300, 9},
             {MASQUE_PUNITIONS_COMMUNES, 0, -1},
             {MASQUE_PUNITIONS_COMMUNES & ~MPU_Duree, 90, -1}};
  for (const auto& c : cas) EXPECT_EQ(DonnerIndiceDuree(c.masque, c.duree), c.indice) << c.duree;
  EXPECT_EQ(DonnerDureeIndice(2), 90);
  EXPECT_EQ(TexteDureeMinutes(90), "1h30");
}

// Without a course after it, an exclusion of the morning may last to the end of the afternoon,
// one of the afternoon to the end of the afternoon.
TEST_F(DecisionsSaisiePunition, ExclusionLengthsWithoutCourse) {
  const int32_t parJour = DonnerPlacesParJour();
  const int32_t apresMidi = ParametresBase().GrilleHoraire.PremierePlaceApresMidi;
  ASSERT_GT(apresMidi, 1);
  TLignePunitionAffichee l;
  l.Eleve = Eleve("DUPONT");
  const int32_t jour = 10 * parJour;
  l.PlaceExclusion = jour + 1;
  ASSERT_FALSE(EstPlaceApresMidi(l.PlaceExclusion));
  EXPECT_EQ(CompterDureesExclusion(l), parJour - 1);
  l.PlaceExclusion = jour + apresMidi + 1;
  ASSERT_TRUE(EstPlaceApresMidi(l.PlaceExclusion));
  EXPECT_EQ(CompterDureesExclusion(l), DonnerDernierePlaceDemiJournee(l.PlaceExclusion) - l.PlaceExclusion + 1);
}

// The title: the student, his class and the excluded course's subject, or the selected-students
// text without any class.
TEST_F(DecisionsSaisiePunition, Title) {
  TLignePunitionAffichee l;
  l.LibelleNature = "Exclusion de cours";
  l.NomEleve = "DUPONT P.";
  l.NomClasse = "5B";
  l.LibelleMatiere = "Anglais";
  EXPECT_EQ(DonnerTitreSaisiePunition(l, false), "Exclusion de cours  de DUPONT P. (Anglais) - 5B");
  const std::string plusieurs = DonnerTitreSaisiePunition(l, true);
  EXPECT_EQ(plusieurs.find("5B"), std::string::npos) << plusieurs;
  EXPECT_NE(plusieurs.find("s\xE9lectionn\xE9s"), std::string::npos) << plusieurs;
}

// The mailing part: a student without any guardian shows the no-recipient text and cannot get an
// SMS; the sent labels are empty over two punishments even when both were sent.
TEST_F(DecisionsSaisiePunition, MailingPart) {
  const uint32_t nature = Nature(GNP_Retenue);
  const uint32_t p1 = Punition(Modele(Eleve("DUPONT"), nature));
  const uint32_t p2 = Punition(Modele(Eleve("DURAND"), nature));
  ASSERT_NE(p1, 0u);
  ASSERT_NE(p2, 0u);
  TEtatPublipostagePunitions e = CalculerPublipostagePunitions({p1}, true, true);
  EXPECT_TRUE(e.SansDestinataire);
  EXPECT_EQ(e.TexteSMSType, TraduireCleOuDefaut("EcnSaisiePunitionAucunDestinataire", "Aucun destinataire"));
  EXPECT_FALSE(e.SMSModifiable);
  EXPECT_TRUE(e.CourrierModifiable);
  EXPECT_EQ(e.TexteCourrierEnvoye, "");

  for (uint32_t p : {p1, p2}) {
    std::vector<uint32_t> une{p};
    ASSERT_TRUE(ModifierEtatSMSEnvoyeDuTableauPunitions(une, true, 0));
  }
  e = CalculerPublipostagePunitions({p1}, true, true);
  EXPECT_TRUE(e.SMSEnvoye);
  EXPECT_TRUE(e.ImageSMS);
  EXPECT_FALSE(e.TexteSMSEnvoye.empty());
  e = CalculerPublipostagePunitions({p1, p2}, true, true);
  EXPECT_TRUE(e.SMSEnvoye);
  EXPECT_EQ(e.TexteSMSEnvoye, "");
  EXPECT_EQ(e.TexteCourrierEnvoye, "");
  EXPECT_FALSE(e.ImageSMS);
}

// The allowed dates: the school year narrowed to the presence of every selected punishment's
// student (the latest entry, the earliest leaving), never past the year's end.
TEST_F(DecisionsSaisiePunition, AllowedDatesFollowTheStudentsPresence) {
  const double ancienDebut = ParametresBase().DebutAnneeScolaire, ancienneFin = ParametresBase().FinAnneeScolaire;
  const double debut = 46000, fin = 46300;
  ParametresBase().DebutAnneeScolaire = debut;
  ParametresBase().FinAnneeScolaire = fin;
  const auto eleve = [&](const char* nom, double entree, double sortie) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.DateEntree = entree;
    a.DateSortie = sortie;
    EXPECT_TRUE(TableEleve().Creer(reinterpret_cast<const uint8_t*>(&a)));
    return Punition(Modele(TableEleve().NumeroCourant(), Nature(GNP_Retenue), debut + 50));
  };
  const uint32_t present = eleve("PRESENT", 0, 0), arrive = eleve("ARRIVE", debut + 20, 0),
                 parti = eleve("PARTI", 0, debut + 80), apres = eleve("APRES", debut + 10, fin + 30);
  const struct {
    std::vector<uint32_t> selection;
    double premiere, derniere;
  } cas[] = {
      {{present}, debut, fin},
      {{present, arrive}, debut + 20, fin},
      {{arrive, parti}, debut + 20, debut + 80},
      {{apres}, debut + 10, fin},
      {{}, debut, fin},
  };
  for (const auto& c : cas) {
    const TDatesLimitesPunitions d = CalculerDatesLimitesPunitions(c.selection);
    EXPECT_EQ(d.Premiere, c.premiere) << c.selection.size();
    EXPECT_EQ(d.Derniere, c.derniere) << c.selection.size();
  }
  const TDatesLimitesPunitions d = CalculerDatesLimitesPunitions({arrive, parti});
  EXPECT_FALSE(EstDateAutoriseePunitions(d, debut + 19));
  EXPECT_TRUE(EstDateAutoriseePunitions(d, debut + 20));
  EXPECT_TRUE(EstDateAutoriseePunitions(d, debut + 80.5));
  EXPECT_FALSE(EstDateAutoriseePunitions(d, debut + 81));
  ParametresBase().DebutAnneeScolaire = ancienDebut;
  ParametresBase().FinAnneeScolaire = ancienneFin;
}

}  // namespace
}  // namespace korvale
