/*
 * Checks the table of absence reasons, from its default filling to its import from another base.
 * Most tests send a numeric request code with an ident and a payload through Requete, then read
 * the table back, so a refusal is judged by counts and counters as well as by the answer. Requests
 * name a reason by its ident, while absences and hooks hold its record number; DonnerReference and
 * IdentCourant lead from one to the other. The tests count on a base that already holds the
 * eighteen defaults, so the first reason added to it gets ident 19.
 */
#include "domain/schoollife/KorMotifAbsence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/structure/ImportAutreBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/TranslateurCle.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"

namespace korvale {
namespace {

using MotifsAbsence = essai::AbsencesDeTest;

TEST_F(MotifsAbsence, ANewBaseHoldsTheEighteenDefaultReasonsInTheirOrderAndASecondRunCreatesNone) {
  std::vector<TArticleMotifAbsence> motifs;
  // The comma expression stores a copy and then gives false, which lets the walk go on to the next
  // reason.
  ParcourirMotifsAbsence([&] { return motifs.push_back(MotifAbsenceCourant()), false; });
  ASSERT_EQ(motifs.size(), NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT);
  std::set<std::string> sansHE, nonRecevables, sante;
  int rf = 0;
  for (size_t i = 0; i < motifs.size(); ++i) {
    const TArticleMotifAbsence& m = motifs[i];
    // Idents run from 1 in walking order; the other tests rely on this when they fetch defaults by
    // ident 2, 3 or 5.
    EXPECT_EQ(m.Ident, i + 1);
    if (m.HE == 0) sansHE.insert(m.Libelle.Lire());
    if (m.Recevable == 0) nonRecevables.insert(m.Libelle.Lire());
    if (m.Sante == 1) sante.insert(m.Libelle.Lire());
    rf += m.Code.Lire() == "RF" ? 1 : 0;
    EXPECT_EQ(m.Disp, 0);
    // The unary plus hands gtest a promoted copy of the field, where the macro would otherwise
    // bind a reference to it.
    EXPECT_EQ(+m.LettreType, 0u);
  }
  EXPECT_EQ(motifs[0].Libelle.Lire(), "INFIRMERIE");
  EXPECT_EQ(motifs[0].Code.Lire(), "99");
  EXPECT_EQ(motifs[17].Libelle.Lire(), "STAGE EN ENTREPRISE");
  // The colours repeat after the twelfth.
  EXPECT_EQ(motifs[0].Couleur, 0x00FFFF00u);
  EXPECT_EQ(motifs[11].Couleur, 0x00000080u);
  EXPECT_EQ(motifs[12].Couleur, motifs[0].Couleur);
  // Twelve colours serve eighteen reasons, so index 17 takes the colour of 17 - 12 = 5.
  EXPECT_EQ(motifs[17].Couleur, motifs[5].Couleur);
  // Two defaults share the code RF: a code, unlike a label, does not identify a reason.
  EXPECT_EQ(rf, 2);
  EXPECT_EQ(sansHE, (std::set<std::string>{"INFIRMERIE", "VISITE MEDICALE", "CONVOCATION ADMINISTRATIV",
                                           "RDV ASSISTANTE SOCIALE", "RDV COP", "REUNION DELEGUES", "REUNION FSE"}));
  EXPECT_EQ(nonRecevables, std::set<std::string>{"SANS EXCUSES"});
  EXPECT_EQ(sante, (std::set<std::string>{"INFIRMERIE", "MALADIE AVEC CERTIFICAT", "MALADIE SANS CERTIFICAT",
                                          "RDV MEDICAL EXTERIEUR", "VISITE MEDICALE"}));

  // The counter is compared as well as the number of records, to show that the second run draws no
  // ident either.
  const int32_t compteur = CompteurMotifs();
  EXPECT_EQ(compteur, 18);
  CreerMotifsAbsenceParDefaut();
  EXPECT_EQ(Requete(0x80400000, 0, {}), 1);
  EXPECT_EQ(DonnerNombreMotifsAbsence(), NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT);
  EXPECT_EQ(CompteurMotifs(), compteur);
}

TEST_F(MotifsAbsence, ANameIsUniqueWhateverItsCaseAndUnknownLetterOrSmsTypesClearTheirField) {
  std::vector<uint32_t> ajoutes;
  // The hook captures the local vector by reference, so it must not be called once this test has
  // returned.
  CrochetsMotifAbsence().AjouterAuxFiltres.Enregistrer("essai", [&](uint32_t m) { ajoutes.push_back(m); });
  const int32_t compteur = CompteurMotifs();
  const int signaux = modifications;
  // This differs from the default INFIRMERIE only by case. The refusal must leave no trace:
  // counter, change signals, number of reasons and filter hook all stay as they were.
  EXPECT_EQ(Requete(0x80400100, 0, Texte("infirmerie")), 0);
  EXPECT_EQ(CompteurMotifs(), compteur);
  EXPECT_EQ(modifications, signaux);
  EXPECT_EQ(DonnerNombreMotifsAbsence(), NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT);
  EXPECT_TRUE(ajoutes.empty());

  // A label that is too long is cut, not refused: 30 letters go in and 28 are stored.
  ASSERT_EQ(Requete(0x80400100, 0, Texte(std::string(30, 'L'))), 1);
  const uint32_t numero = TableMotifAbsence().NumeroCourant();
  const uint32_t ident = TableMotifAbsence().IdentCourant();
  EXPECT_EQ(ident, 19u);
  EXPECT_EQ(Motif(numero).Libelle.Lire(), std::string(28, 'L'));
  EXPECT_EQ(ajoutes, std::vector<uint32_t>{numero});

  // No letter or SMS type table answers the idents: each names nothing, and clears the field.
  TArticleMotifAbsence a = Motif(numero);
  // The two types are written straight into the record, because the requests clear a type they
  // cannot find and the fields would never hold anything to clear.
  a.LettreType = 7;
  a.SMSType = 8;
  ASSERT_TRUE(TableMotifAbsence().SurReference(numero, [&] { return ModifierMotifAbsence(a); }));
  // An unknown type still answers 1, and only the field that the request names is cleared: SMSType
  // keeps its 8 until the next request. An unknown reason, by contrast, answers 0.
  EXPECT_EQ(Requete(0x80400201, ident, Entier(999)), 1);
  EXPECT_EQ(+Motif(numero).LettreType, 0u);
  EXPECT_EQ(Motif(numero).SMSType, 8u);
  EXPECT_EQ(Requete(0x80400203, ident, Entier(999)), 1);
  EXPECT_EQ(Motif(numero).SMSType, 0u);
  EXPECT_EQ(Requete(0x80400201, 999, Entier(0)), 0);
  // The family deletes one reason at a time.
  EXPECT_EQ(Requete(0x80400301, 0, Liste({1, 2})), 0);
  EXPECT_EQ(DonnerNombreMotifsAbsence(), NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT + 1);
}

TEST_F(MotifsAbsence, DispZeroesTheHalfDaysOfTheReasonsAbsencesAndClearingItRecomputesThem) {
  CalendrierDeTest();
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = TableMotifAbsence().DonnerReference(2), autre = TableMotifAbsence().DonnerReference(3);
  // The whole of Monday (two half-days) stored as one and a half; Tuesday as two.
  const uint32_t a = NouvelleAbsence(eleve, Place(0, 0), Place(0, 19), motif, 150);
  const uint32_t b = NouvelleAbsence(eleve, Place(1, 0), Place(1, 19), autre, 200);
  ASSERT_NE(a, 0u);
  // Setting Disp touches the absences of this reason only: a drops from 150 to 0 while b, under
  // another reason, keeps 200.
  ASSERT_EQ(Requete(0x80400202, 2, {1}), 1);
  EXPECT_EQ(Absence(a).DemiJournees, 0);
  EXPECT_EQ(Absence(b).DemiJournees, 200);
  EXPECT_EQ(DonnerDispMotifAbsence(motif), 1);
  // Without the absences' computation, clearing leaves what is stored; with it, it recomputes.
  ASSERT_EQ(Requete(0x80400202, 2, {0}), 1);
  EXPECT_EQ(Absence(a).DemiJournees, 0);
  InitialiserOperationsAbsence();
  // The flag is already 0 here, yet the request still recomputes. The result is 200, Monday's two
  // half-days counted afresh, not the 150 stored at the start.
  ASSERT_EQ(Requete(0x80400202, 2, {0}), 1);
  EXPECT_EQ(Absence(a).DemiJournees, 200);
  EXPECT_EQ(Absence(b).DemiJournees, 200);
  // An empty payload carries no flag value and is refused.
  EXPECT_EQ(Requete(0x80400202, 2, {}), 0);
}

TEST_F(MotifsAbsence, DeletingAReasonClearsItFromItsAbsencesBeforeItsNumberIsGivenAgain) {
  std::vector<uint32_t> retires;
  CrochetsMotifAbsence().RetirerDesFiltres.Enregistrer("essai", [&](uint32_t m) { retires.push_back(m); });
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t motif = NouveauMotif("GREVE");
  // Read at once, while the new reason is still the current record; the deletion request needs the
  // ident, the absences the record number.
  const uint32_t ident = TableMotifAbsence().IdentCourant();
  const uint32_t absence = NouvelleAbsence(eleve, 10, 13, motif);
  const uint32_t autre = NouvelleAbsence(eleve, 20, 23, 1);
  EXPECT_TRUE(EstMotifAbsenceEmploye(motif));
  ASSERT_EQ(Requete(0x80400300, ident, {}), 1);
  // The request names the reason by ident, but the hook receives its record number.
  EXPECT_EQ(retires, std::vector<uint32_t>{motif});
  EXPECT_EQ(Absence(absence).Motif, 0u);
  EXPECT_EQ(Absence(autre).Motif, 1u);
  // The next reason may take the number: the absence does not come with it.
  const uint32_t suivant = NouveauMotif("NEIGE");
  EXPECT_FALSE(EstMotifAbsenceEmploye(suivant));
  EXPECT_EQ(Absence(absence).Motif, 0u);
}

TEST_F(MotifsAbsence, TheOlderLayoutMakesUpCodeColourAndFlags) {
  std::string octets;
  for (const auto& [ident, nom] : {std::pair{40u, std::string("ABSENCE LONGUE")}, std::pair{41u, std::string("X")}}) {
    // A record of the older layout takes 20 bytes: the ident on the first 4, little-endian, then
    // the label as a short text in the 16 that remain.
    std::string r(20, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(r.data()), ident);
    EcrireTexteCourt(reinterpret_cast<uint8_t*>(r.data()) + 4, 15, nom);
    octets += r;
  }
  TFluxMemoire flux(octets);
  // The stream holds 2 x 20 = 40 bytes, which must agree with the count of 2 passed here.
  LireMotifsAbsenceAncienFormatDepuisFlux(flux, 2);
  ASSERT_TRUE(RechercherMotifAbsence(40));
  const TArticleMotifAbsence m = MotifAbsenceCourant();
  EXPECT_EQ(m.Libelle.Lire(), "ABSENCE LONGUE");
  // The older layout has no code, so it is taken from the start of the label: AB for ABSENCE
  // LONGUE, and the single letter for X.
  EXPECT_EQ(m.Code.Lire(), "AB");
  EXPECT_EQ(m.Couleur, 0x0000FFFFu);
  EXPECT_EQ(m.Sante, 0);
  EXPECT_EQ(m.Recevable, 1);
  EXPECT_EQ(m.HE, 1);
  EXPECT_EQ(+m.LettreType, 0u);
  ASSERT_TRUE(RechercherMotifAbsence(41));
  EXPECT_EQ(MotifAbsenceCourant().Code.Lire(), "X");
  // The counter follows the highest ident read, from 18 to 41, so that later reasons do not reuse
  // an imported one.
  EXPECT_EQ(CompteurMotifs(), 41);
}

TEST_F(MotifsAbsence, CountsOfReasonsInUseTakeAbsencesWithoutReasonAsOneReason) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t a = TableMotifAbsence().DonnerReference(2), b = TableMotifAbsence().DonnerReference(5);
  EXPECT_EQ(CompterMotifsAbsenceEmployes(), 0u);
  NouvelleAbsence(eleve, 10, 11, a);
  NouvelleAbsence(eleve, 20, 21, a);
  NouvelleAbsence(eleve, 30, 31, b);
  // Three absences but two distinct reasons.
  EXPECT_EQ(CompterMotifsAbsenceEmployes(), 2u);
  EXPECT_FALSE(EstMotifAbsenceEmploye(0));
  NouvelleAbsence(eleve, 40, 41, 0);
  EXPECT_EQ(CompterMotifsAbsenceEmployes(), 3u);
  EXPECT_TRUE(EstMotifAbsenceEmploye(0));
  EXPECT_FALSE(EstMotifAbsenceEmploye(9999));
  TListeNumerosLocale liste;
  // The order of the list decides, not that of the table: 7 is unused and skipped, so the answer
  // is b although a, also in use, has the lower ident.
  for (uint32_t m : {7u, b, a}) AjouterEnFinDeListeNumeros(m, liste.liste);
  bool trouve = false;
  EXPECT_EQ(DonnerPremierMotifAbsenceEmploye(liste.liste, trouve), b);
  EXPECT_TRUE(trouve);
  EXPECT_EQ(CompterMotifsAbsenceEmployesDeListe(liste.liste), 2u);
  EXPECT_EQ(DonnerLibelleMotifAbsence(a), "MALADIE AVEC CERTIFICAT");
  EXPECT_EQ(DonnerLibelleMotifAbsence(9999), "");
  EXPECT_EQ(DonnerNumeroMotifAbsence(b), 5u);
}

TEST_F(MotifsAbsence, AnAbsencesImportKeepsALocalReasonOfTheSameNameAndAValueListsImportOverwritesIt) {
  TTranslateurCle translateur;
  TArticleMotifAbsence autre{};
  autre.Libelle.Ecrire("maladie avec certificat");
  autre.Code.Ecrire("ZZ");
  autre.Couleur = 0x123456;
  autre.Recevable = 1;
  autre.Disp = 1;
  autre.LettreType = 12;  // no translation: none
  const auto octets = reinterpret_cast<const uint8_t*>(&autre);
  const uint32_t local = TableMotifAbsence().DonnerReference(2);

  TImportateurAutreBase absences{TFormeImportateur::AbsencesRetards, translateur};
  // The record's own Ident stays 0; the 500 passed beside it is the key that the translator links
  // to the local reason. The local fields are kept, but references to 500 now lead to this reason.
  ASSERT_TRUE(ImporterArticleAutreBase(".MOS", octets, 500, absences));
  EXPECT_EQ(Motif(local).Code.Lire(), "MA");
  EXPECT_EQ(Motif(local).Couleur, 0x00FF00FFu);
  EXPECT_EQ(TraduireReferenceImport(translateur, ".MOS", 500), local);

  TImportateurAutreBase listes{TFormeImportateur::ListesValeurs, translateur};
  // The same record now replaces the local fields, except the ident, which stays 2 because
  // existing references depend on it.
  ASSERT_TRUE(ImporterArticleAutreBase(".MOS", octets, 500, listes));
  const TArticleMotifAbsence m = Motif(local);
  EXPECT_EQ(m.Ident, 2u);
  EXPECT_EQ(m.Code.Lire(), "ZZ");
  EXPECT_EQ(m.Couleur, 0x123456u);
  EXPECT_EQ(m.Sante, 0);
  EXPECT_EQ(m.Disp, 1);
  EXPECT_EQ(+m.LettreType, 0u);
  EXPECT_EQ(DonnerNombreMotifsAbsence(), NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT);

  // A reason the base lacks is created with the other base's fields, whatever the import.
  autre.Libelle.Ecrire("GREVE DES TRANSPORTS");
  // octets still points at autre, so the new label is imported without further copying. The
  // created reason takes the next local ident, 19, not 501.
  ASSERT_TRUE(ImporterArticleAutreBase(".MOS", octets, 501, absences));
  const uint32_t cree = TraduireReferenceImport(translateur, ".MOS", 501);
  EXPECT_EQ(Motif(cree).Code.Lire(), "ZZ");
  EXPECT_EQ(Motif(cree).Ident, 19u);
  // A table without callback takes nothing; identifier 0 translates to none.
  EXPECT_FALSE(ImporterArticleAutreBase(".XYZ", octets, 502, absences));
  EXPECT_EQ(TraduireReferenceImport(translateur, ".MOS", 0), 0u);
}

}  // namespace
}  // namespace korvale
