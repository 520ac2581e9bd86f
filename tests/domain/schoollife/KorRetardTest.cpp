/*
 * Checks a student's lateness from creation to removal: default letters, conflicts with absences,
 * toggling from a selection, binary requests, import, year shifts and grid changes. A lateness
 * sits on a place, a number combining day and slot, and a student has at most one per place.
 * Requests name records by ident while the tables link them by record number, so tests convert
 * between the two. Hooks, the message display and the calendar clock are replaced by local
 * objects, which must be uninstalled before those objects stop being usable.
 */
#include "domain/schoollife/KorRetard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/TranslateurCle.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class Retards : public essai::RetardsDeTest {
 protected:
  void SetUp() override {
    RetardsDeTest::SetUp();
    CalendrierDeTest();
  }
  void TearDown() override {
    // A test may have installed a display living on its own stack, so the pointer is cleared
    // before the base teardown can raise a message.
    DefinirAfficheurMessages(nullptr);
    RetardsDeTest::TearDown();
  }
  // Records the messages shown; answers OK.
  struct TAfficheur : IAfficheurMessages {
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
      messages.push_back(message);
      return reponseOk;
    }
    // Deferred messages are dropped and do not enter the list the tests count.
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  };
};

TEST_F(Retards, ACreationTakesTheReasonsLetterOrTheBasesDefaultAndNoSmsWithoutGuardian) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t avecLettre = NouveauMotifRetard("GREVE"), sansLettre = NouveauMotifRetard("NEIGE");
  TArticleMotifRetard m = CopieArticle<TArticleMotifRetard>(TableMotifRetard(), avecLettre);
  m.LettreType = 7;
  m.SMSType = 9;
  // SurReference makes the reason current while the lambda runs, which the change needs as it
  // takes no number.
  ASSERT_TRUE(TableMotifRetard().SurReference(avecLettre, [&] { return ModifierMotifRetard(m); }));
  ParametresBase().ModelesCourriersEtSMS[1] = 11;  // the base's lateness letter type
  ParametresBase().ModelesCourriersEtSMS[3] = 12;
  // A reason decides by itself: with letter 7 the lateness gets 7 and a due date of 1.0, and
  // without a letter it gets none. The base's letter 11 applies when there is no reason at all,
  // not when the reason lacks a letter.
  struct Cas {
    uint32_t motif;
    uint32_t lettre;
    double echeance;
  } cas[] = {{avecLettre, 7, 1.0}, {sansLettre, 0, 0}, {0, 11, 1.0}};
  uint32_t place = Place(0, 2);
  for (const Cas& c : cas) {
    // The pre-increment gives each case its own place, since a second lateness on the same one
    // would be refused. After the loop, place still holds the last one used, which the duplicate
    // check needs.
    const uint32_t retard = NouveauRetard(eleve, ++place, c.motif);
    ASSERT_NE(retard, 0u);
    // The unary plus hands gtest a plain value instead of a reference to the article's field.
    EXPECT_EQ(+Retard(retard).LettreType, c.lettre) << c.motif;
    EXPECT_EQ(+Retard(retard).Echeance, c.echeance) << c.motif;
    EXPECT_EQ(+Retard(retard).SMSType, 0u) << c.motif;  // no guardian
  }
  EXPECT_EQ(NouveauRetard(eleve, place), 0u);  // one lateness per student and place
  // A reason set to none clears the letter and its due date, and leaves the SMS type.
  const uint32_t retard = NouveauRetard(eleve, Place(1, 0), avecLettre);
  ASSERT_TRUE(PositionnerRetard(retard));
  TArticleRetard a = RetardCourant();
  // The creation left this field at 0, so it is set to 9 to make its survival visible.
  a.SMSType = 9;
  ASSERT_TRUE(ModifierRetard(a));
  ASSERT_TRUE(ModifierMotifRetardDuRetard(0));
  EXPECT_EQ(+Retard(retard).LettreType, 0u);
  EXPECT_EQ(+Retard(retard).Echeance, 0);
  EXPECT_EQ(+Retard(retard).SMSType, 9u);
}

TEST_F(Retards, TheSelectionGetsItsLatenessWhereItsStudentsAreNotAbsentAndAClickTogglesThem) {
  const uint32_t durand = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN"), petit = NouvelEleve("PETIT");
  const uint32_t place = Place(1, 3);
  // Both absences cover slot 3 of day 1: slots 0 to 9 for martin, 2 to 5 for petit. Only durand is
  // free there.
  ASSERT_NE(NouvelleAbsence(martin, Place(1, 0), Place(1, 9)), 0u);
  ASSERT_NE(NouvelleAbsence(petit, Place(1, 2), Place(1, 5)), 0u);
  uint32_t motif = NouveauMotifRetard("GREVE");
  const uint32_t autre = NouveauMotifRetard("NEIGE");
  std::vector<uint32_t> selection{durand, martin, petit};
  // The hooks capture the local variables by reference, so later assignments to selection or motif
  // change what the next click sees without installing anything again.
  CrochetsRetard().ElevesSelection.Installer("essai", [&] { return selection; });
  CrochetsRetard().MotifCourant.Installer("essai", [&] { return motif; });
  CrochetsRetard().MotifCommunSelection.Installer("essai", [](uint32_t p) {
    uint32_t commun = 0;
    // Stores the reason and returns true at a lateness of place p; otherwise returns false. One
    // match is enough here, as the clicks below have a single student selected.
    ParcourirRetards([&] { return RetardCourant().Place == p ? (commun = RetardCourant().Motif, true) : false; });
    return commun;
  });
  TAfficheur afficheur;
  DefinirAfficheurMessages(&afficheur);
  CreerRetardsSelectionALaPlace(place, 5);
  EXPECT_EQ(DonnerNombreRetards(), 1u);
  EXPECT_NE(DonnerRetardEleveALaPlace(durand, place), 0u);
  // The two absent students are reported in one message carrying their count, not in one message
  // each.
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0],
            "2 \xE9l\xE8ves sont absents \xE0 cette place, le retard ne peut leur \xEAtre attribu\xE9");

  // Two clicks with the same reason: made, then gone; a click with another reason replaces.
  selection = {durand};
  const uint32_t suivante = Place(2, 4);
  BasculerRetardsSelectionALaPlace(suivante, 5);
  ASSERT_NE(DonnerRetardEleveALaPlace(durand, suivante), 0u);
  BasculerRetardsSelectionALaPlace(suivante, 5);
  EXPECT_EQ(DonnerRetardEleveALaPlace(durand, suivante), 0u);
  // The second click removed the lateness, so it is made again to give the next click one with the
  // former reason to replace.
  BasculerRetardsSelectionALaPlace(suivante, 5);
  motif = autre;
  BasculerRetardsSelectionALaPlace(suivante, 5);
  const uint32_t remplace = DonnerRetardEleveALaPlace(durand, suivante);
  ASSERT_NE(remplace, 0u);
  EXPECT_EQ(Retard(remplace).Motif, autre);
  // One student with an absence still open, opened before the place (now is earlier in the day).
  struct : IHorlogeMurale {
    // One minute (1/1440 of a day) after the time of slot 0, hence before slot 2 where the
    // lateness is tried.
    TDateTime Maintenant() const override { return DonnerDateHeureDePlace(Place(4, 0), false) + 1.0 / 1440; }
  } horloge;
  DefinirHorlogeCalendrier(&horloge);
  selection = {martin};
  ASSERT_NE(NouvelleAbsence(martin, Place(3, 0), PLACE_ABSENCE_OUVERTE), 0u);
  CreerRetardsSelectionALaPlace(Place(4, 2), 5);
  // The clock is a local object, so the calendar goes back to its default before the test ends.
  DefinirHorlogeCalendrier(nullptr);
  EXPECT_EQ(afficheur.messages.back(), "L'\xE9l\xE8ve a une absence ouverte, le retard ne peut lui \xEAtre attribu\xE9");
}

TEST_F(Retards, AnOlderRecordKeepsItsSmsMarkWithoutTeacherSecondLetterNorFlag) {
  // Builds the old file form by hand: ident at offset 0, place at 4, student ident at 8, SMS mark
  // at 40, school code at 41 and duration at 52. The other bytes stay zero unless set below.
  const uint32_t eleve = NouvelEleve("DURAND");
  std::vector<uint8_t> f(TAILLE_FICHIER_RETARD_AVANT_9, 0);
  octets_le::EcrireU32(f.data(), 8);
  octets_le::EcrireU32(f.data() + 4, 42);
  octets_le::EcrireU32(f.data() + 8, table->DonnerIdent(eleve));
  f[16] = 1;
  octets_le::EcrireDouble(f.data() + 24, 1.0);
  f[40] = 1;  // SMS selected
  // The school code is stored as a length byte, 3, followed by its characters.
  f[41] = 3, f[42] = 'A', f[43] = 'B', f[44] = 'C';
  octets_le::EcrireU32(f.data() + 52, 12);
  // Built from the iterator range so that zero bytes do not cut the content short.
  TFluxMemoire flux(std::string(f.begin(), f.end()));
  TableRetard().FormeMonoFichier().Lire(flux, 1, TypeVersion{"", 8, 0, 0, 0});
  ASSERT_TRUE(RechercherRetard(8));
  const TArticleRetard a = RetardCourant();
  EXPECT_EQ(a.Place, 42u);
  // The file names the student by ident, and reading has turned it into the record number.
  EXPECT_EQ(a.Eleve, eleve);
  EXPECT_EQ(a.SelectionSMS, 1);
  EXPECT_EQ(a.CodeEtablissement.Lire(), "ABC");
  EXPECT_EQ(a.Duree, 12u);
  EXPECT_EQ(a.Professeur, 0u);
  EXPECT_EQ(+a.LettreType2, 0u);
  EXPECT_EQ(a.Indicateur, 0);
}

TEST_F(Retards, MovingTheYearsStartAWeekLaterMovesEveryLatenessBackAndDeletesThoseBefore) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t avant = NouveauRetard(eleve, Place(3, 2));
  const uint32_t apres = NouveauRetard(eleve, Place(9, 2));
  const uint32_t suivant = NouveauRetard(eleve, Place(16, 2));  // takes its place when it moved
  ASSERT_NE(suivant, 0u);
  const TDateTime f = DebutPremiereSemaine();
  // Moving the start by 7 days takes 7 from each day: 3 becomes -4 and is deleted, 9 becomes 2, 16
  // becomes 9. The last lands where apres stood, so a shift that kept apres there meanwhile would
  // collide with the one-per-place rule.
  DecalerRetards(f, f + 7);
  EXPECT_FALSE(LireRetard(avant));
  EXPECT_EQ(Retard(apres).Place, Place(2, 2));
  EXPECT_EQ(Retard(suivant).Place, Place(9, 2));
}

TEST_F(Retards, AnArrayRequestAnswersTheKnownLatenessOnlyAndAnEmptyListNothing) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t a = NouveauRetard(eleve, Place(0, 2)), b = NouveauRetard(eleve, Place(1, 2));
  const uint32_t identA = DonnerNumeroRetard(a), identB = DonnerNumeroRetard(b);
  {
    EtatEnvoiDeTest envoi;
    // The unknown ident 999 is passed over: the request still succeeds, and the two known ones are
    // changed and answered in list order.
    ASSERT_EQ(Requete(0x80450203, 1, Liste({identA, 999, identB})), 1);
    EXPECT_EQ(Retard(a).Reglee, 1);
    EXPECT_EQ(Retard(b).Reglee, 1);
    ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
    // The explicit length keeps the embedded zeros: one byte 1, then the count 2 on four bytes,
    // low byte first. The idents follow, four bytes each.
    std::string attendu("\x01\x02\0\0\0", 5);
    for (uint32_t ident : {identA, identB}) attendu += std::string(reinterpret_cast<const char*>(&ident), 4);
    EXPECT_EQ(envoi.serveur.reponses[0].donnees, attendu);
  }
  {
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80450203, 0, Liste({})), 1);
    EXPECT_TRUE(envoi.serveur.reponses.empty() || envoi.serveur.reponses[0].donnees == std::string("\x01", 1));
    // The empty request carried the value 0, yet the mark is still 1, so an empty list is not read
    // as every lateness.
    EXPECT_EQ(Retard(a).Reglee, 1);
  }
  // A reason given by a record number that names none is refused.
  EXPECT_EQ(Requete(0x80450205, 999, Liste({identA})), 0);
  const uint32_t motif = NouveauMotifRetard("GREVE");
  EXPECT_EQ(Requete(0x80450205, motif, Liste({identA})), 1);
  EXPECT_EQ(Retard(a).Motif, motif);
  // Creation by request: an unknown reason creates nothing.
  std::vector<uint8_t> creation(32, 0);
  // The request body holds the place at offset 0, the student's ident at 4 and the reason at 8,
  // where 0 means none.
  octets_le::EcrireU32(creation.data(), Place(2, 2));
  octets_le::EcrireU32(creation.data() + 4, table->DonnerIdent(eleve));
  octets_le::EcrireU32(creation.data() + 8, 999);
  EXPECT_EQ(Requete(0x80450100, 0, creation), 0);
  octets_le::EcrireU32(creation.data() + 8, 0);
  EXPECT_EQ(Requete(0x80450100, 0, creation), 1);
  // The two made at the start plus the accepted request; the one with reason 999 left nothing
  // behind.
  EXPECT_EQ(DonnerNombreRetards(), 3u);
}

TEST_F(Retards, CountsCriteriaAndTheLatestLatenessOfAStudent) {
  const uint32_t eleve = NouvelEleve("DURAND");
  NouveauRetard(eleve, Place(0, 2));
  NouveauRetard(eleve, Place(2, 19));
  const uint32_t dernier = NouveauRetard(eleve, Place(5, 2));  // a Saturday
  ASSERT_TRUE(table->SurReference(eleve, [&] {
    // The end is a date, so the whole of day 2 counts: slot 19 is included although the bound was
    // computed from slot 0.
    EXPECT_EQ(CompterRetardsEleveEntreDates(DonnerDateDePlace(0), DonnerDateDePlace(Place(2, 0))), 2);
    EXPECT_EQ(DonnerDernierRetardEleve(), dernier);
    TCriteresRetards criteres;
    criteres.Premier = DonnerDateDePlace(0);
    criteres.Dernier = DonnerDateDePlace(Place(6, 0));
    // Reason 0 in the list accepts a lateness without a reason, which is the case of all three
    // here.
    criteres.Motifs = {0};
    EXPECT_EQ(CompterRetardsEleveSelonCriteres(criteres), 3);
    criteres.NombreMinimum = 3;  // more than three lateness in the dates
    EXPECT_EQ(CompterRetardsEleveSelonCriteres(criteres), 0);
    return true;
  }));
  EXPECT_EQ(DonnerPlaceDernierRetardEleve(eleve), int64_t(Place(5, 2)));
  // Both are filled by the call, with the days of the earliest and latest lateness.
  TDateTime premier = 0, fin = 0;
  DonnerPlageDatesDonnees(premier, fin);
  EXPECT_EQ(premier, DonnerDateDePlace(0));
  EXPECT_EQ(fin, DonnerDateDePlace(Place(5, 2)));
  ASSERT_EQ(Requete(0x80450206, 0, {}), 1);  // the Saturday's goes
  EXPECT_FALSE(LireRetard(dernier));
  EXPECT_EQ(DonnerNombreRetards(), 2u);
}

TEST_F(Retards, TextsOfALateness) {
  const uint32_t eleve = NouvelEleve("DURAND");
  // The creation leaves the lateness current, and the text functions below read it from there.
  ASSERT_TRUE(CreerRetard(eleve, Place(1, 0), 0, 0, "", 10));
  EXPECT_EQ(DonnerTexteDateRetard(false), "02/09");
  EXPECT_EQ(DonnerTexteDateRetard(true), "mar. 02/09");
  // The hour depends on the grid, so the test takes the text as given and reuses it in the longer
  // one.
  const std::string heure = DonnerTexteHeureRetard();
  EXPECT_FALSE(heure.empty());
  EXPECT_EQ(DonnerTexteRetard(false), " mar. 02/09-" + heure);
  EXPECT_EQ(DonnerTexteRetard(true).substr(0, 6), "de 10 ");
  ASSERT_TRUE(ModifierDureeRetard(0));
  EXPECT_EQ(DonnerTexteDureeRetard(), "-");
}

// (The follow-ups it takes over are checked with the follow-ups' table.)
TEST_F(Retards, AnImportedLatenessReplacesTheLocalOne) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(NouveauRetard(eleve, Place(2, 3)), 0u);
  TTranslateurCle translateur;
  // Tells the import that student 70 of the other base is eleve here, since the incoming article
  // carries the other base's numbers.
  translateur.AjouterTraduction(".ELE", 70, eleve);
  TImportateurAutreBase import{TFormeImportateur::AbsencesRetards, translateur};
  TArticleRetard autre{};
  autre.Eleve = 70;
  autre.Place = Place(2, 3);
  autre.Duree = 25;
  autre.Reglee = 1;
  autre.Motif = 900;  // no translation: none
  // The article is passed as raw bytes, with 12 as its number in the other base. The import
  // records the translation of 12, which is how the new lateness is found afterwards.
  ASSERT_TRUE(ImporterArticleAutreBase(".RET", reinterpret_cast<const uint8_t*>(&autre), 12, import));
  const uint32_t importe = TraduireReferenceImport(translateur, ".RET", 12);
  ASSERT_NE(importe, 0u);
  EXPECT_EQ(Retard(importe).Duree, 25u);
  EXPECT_EQ(Retard(importe).Reglee, 1);
  EXPECT_EQ(Retard(importe).Motif, 0u);
  // The local lateness had the same student and place, so the count stays at 1 instead of reaching
  // 2.
  EXPECT_EQ(DonnerNombreRetards(), 1u);
}

TEST_F(Retards, AGepTransferMakesItsRowsAndBringsBackTheLatenessOfOtherSchools) {
  const uint32_t durand = NouvelEleve("DURAND"), martin = NouvelEleve("MARTIN");
  TArticleRetard ancien{};
  // Stands where the first row will land. Its letter and SMS mark are expected on the new
  // lateness, while duration and school code come from the transfer.
  ancien.Eleve = durand, ancien.Place = Place(1, 2), ancien.LettreType = 7, ancien.Echeance = 1.0, ancien.SelectionSMS = 1;
  TArticleRetard ailleurs{};
  ailleurs.Eleve = martin, ailleurs.Place = Place(3, 1), ailleurs.Duree = 9;
  ailleurs.CodeEtablissement.Ecrire("0750001A");
  TArticleRetard ici = ailleurs;
  ici.Place = Place(4, 1);
  ici.CodeEtablissement.Ecrire("0330001B");
  TTransfertRetardsGEP transfert;
  transfert.CodeEtablissement = "0330001B";
  transfert.Anciens = {ancien, ailleurs, ici};
  // Slot 2 for 09:00 and -1 for any other hour; a row that gets no slot makes no lateness.
  transfert.CreneauDeHeure = [](const std::string& heure) { return heure == "09:00" ? 2 : -1; };
  // The date of day 1 with slot 2 gives Place(1, 2), the place of ancien. The last field marks a
  // row to skip.
  transfert.Lignes = {{durand, 0, "09:00", DonnerDateDePlace(Place(1, 0)), 5, false},
                      {martin, 0, "09:00", DonnerDateDePlace(Place(2, 0)), 5, true},      // skipped
                      {martin, 0, "25:00", DonnerDateDePlace(Place(2, 0)), 5, false}};    // no slot
  RecreerRetardsApresTransfertGEP(transfert);
  // One from the first row and one brought back because its school code differs from the
  // transfer's.
  EXPECT_EQ(DonnerNombreRetards(), 2u);
  const uint32_t gep = DonnerRetardEleveALaPlace(durand, Place(1, 2));
  ASSERT_NE(gep, 0u);
  EXPECT_EQ(+Retard(gep).LettreType, 7u);
  EXPECT_EQ(Retard(gep).SelectionSMS, 1);
  EXPECT_EQ(Retard(gep).Duree, 5u);
  EXPECT_EQ(Retard(gep).CodeEtablissement.Lire(), "0330001B");
  const uint32_t revenu = DonnerRetardEleveALaPlace(martin, Place(3, 1));
  ASSERT_NE(revenu, 0u);
  EXPECT_EQ(Retard(revenu).Duree, 9u);
  EXPECT_EQ(DonnerRetardEleveALaPlace(martin, Place(4, 1)), 0u);  // this school's: replaced by the GEP rows
}

TEST_F(Retards, ANewGridKeepsTheTimesOfTheLatenessAndDropsThoseAfterTheDaysEnd) {
  // Eight places of an hour a day become six: a time past the sixth hour has no place left.
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  // The reference changes the live grid, so places created from here on count 8 to a day.
  g.PlacesParJour = 8, g.PasHoraire = 60, g.PremierePlaceApresMidi = 4;
  const uint32_t eleve = NouvelEleve("DURAND");
  // A place is places per day times day plus slot: 8 + 2 = 10 for matin, 8 + 7 = 15 for soir, and
  // 17 for lendemain.
  const uint32_t matin = NouveauRetard(eleve, 8 * 1 + 2), soir = NouveauRetard(eleve, 8 * 1 + 7);
  const uint32_t lendemain = NouveauRetard(eleve, 8 * 2 + 1);
  g.PlacesParJour = 6, g.PremierePlaceApresMidi = 3;
  // Takes the former step and places per day, because the parameters already hold the new grid.
  // Place 10 becomes 6 + 2 = 8 and 17 becomes 13, while slot 7 of soir does not exist in a day of
  // 6.
  ConvertirPlacesRetards(60, 8);
  EXPECT_EQ(Retard(matin).Place, 6u * 1 + 2);
  EXPECT_FALSE(LireRetard(soir));
  EXPECT_EQ(Retard(lendemain).Place, 6u * 2 + 1);
  EXPECT_EQ(DonnerNombreRetards(), 2u);
}

}  // namespace
}  // namespace korvale
