/*
 * Runs the teacher absences against a small base of teachers, courses, reasons and cancellations,
 * and checks what each deletion, cleaning, request or file reading leaves in the linked tables. An
 * absence points at its teacher and its reason by record number, 0 meaning no reason, and a
 * cancellation points at its absence through its cause. Requests and files carry idents instead,
 * so the tests convert between the two. What is deleted must therefore be followed through these
 * links, since a later record may take a freed number.
 */
#include "domain/structure/KorAbsenceProfesseur.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/netbase/domain/EtapesNettoyageAbsentes.h"
#include "netbase/domain/NettoyageBase.h"
#include "tests/domain/structure/AbsenceProfesseurDeTest.h"

namespace korvale {
namespace {

using AbsenceProfesseur = essai::AbsenceProfesseurDeTest;
using essai::SemainesAbsence;

// The key is the teacher, the reason and the start. The end is not part of it, so 100 to 140 is
// refused beside 100 to 120, and the refusal leaves the counter as it was.
TEST_F(AbsenceProfesseur, OneAbsencePerTeacherReasonAndStart) {
  const uint32_t p = Creer("ABSENT");
  const uint32_t maladie = Motif("Maladie");
  ASSERT_NE(Absence(p, maladie, 100, 120), 0u);
  const int32_t compteur = CompteurAbsences();
  EXPECT_EQ(Absence(p, maladie, 100, 140), 0u);
  EXPECT_EQ(CompteurAbsences(), compteur);
  EXPECT_NE(Absence(p, 0, 100, 120), 0u);
  EXPECT_NE(Absence(p, maladie, 101, 120), 0u);
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 3u);
  ASSERT_TRUE(RechercherAbsenceProfesseurDeProfesseur(p, maladie, 101));
  EXPECT_EQ(AbsenceProfesseurCourante().Fin, 120);
  // Deleting the reason leaves its absences without one.
  ASSERT_TRUE(TableMotifAbsenceProfesseur().SurReference(maladie, [] { return SupprimerMotifAbsenceProfesseurCourant(), true; }));
  // The absence from 101 had no counterpart without reason, so it only loses its reason and is
  // found again under reason 0.
  ASSERT_TRUE(RechercherAbsenceProfesseurDeProfesseur(p, 0, 101));
}

// The teacher is absent without reason from place 100 to 120 and with the reason from 100 to
// 160; the reason's deletion would make the second equal the first (key 3).
TEST_F(AbsenceProfesseur, DeletingAReasonMergesAnAbsenceThatWouldEqualAnotherIntoIt) {
  const uint32_t p = Creer("ABSENT"), maladie = Motif("Maladie");
  const uint32_t c1 = NouveauCours(Classe("6A"), {5, 6}, 0, {p}), c2 = NouveauCours(Classe("6B"), {5, 6}, 0, {p});
  // Both start at 100 and differ only by the reason, so they become equal once the reason is 0.
  const uint32_t sans = Absence(p, 0, 100, 120), malade = Absence(p, maladie, 100, 160);
  // No absence without reason starts at 200, so this one is rewritten rather than merged.
  const uint32_t plusTard = Absence(p, maladie, 200, 220);
  // The first course is cancelled by both absences, one week each, and the second only by the
  // absence that disappears. The merge thus has to join two cancellations in one case and change
  // the cause of a single one in the other.
  ASSERT_TRUE(CreerAnnulationCours(c1, int32_t(sans), SemainesAbsence({5})));
  ASSERT_TRUE(CreerAnnulationCours(c1, int32_t(malade), SemainesAbsence({6})));
  ASSERT_TRUE(CreerAnnulationCours(c2, int32_t(malade), SemainesAbsence({5, 6})));
  ASSERT_TRUE(TableMotifAbsenceProfesseur().SurReference(maladie, [] { return SupprimerMotifAbsenceProfesseurCourant(), true; }));

  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 2u);
  EXPECT_FALSE(ParcourirAbsencesProfesseur([] { return AbsenceProfesseurCourante().Motif != 0; }));
  EXPECT_EQ(LireAbsence(plusTard).Debut, 200);
  ASSERT_TRUE(RechercherAbsenceProfesseurDeProfesseur(p, 0, 100));
  // The record that already had no reason is the one kept, and its end moves from 120 to 160 to
  // cover the merged absence.
  EXPECT_EQ(TableAbsenceProfesseur().NumeroCourant(), sans);
  EXPECT_EQ(AbsenceProfesseurCourante().Fin, 160);
  // The courses stay cancelled in the same weeks, by the absence that remains.
  ASSERT_EQ(DonnerNombreAnnulationsCours(), 2u);
  // For the first course, {5} and {6} become one cancellation of {5, 6}; for the second, the weeks
  // stay and only the cause changes.
  for (auto [cours, semaines] : {std::pair{c1, SemainesAbsence({5, 6})}, {c2, SemainesAbsence({5, 6})}}) {
    ASSERT_TRUE(RechercherAnnulationCoursDeCoursEtCause(cours, int32_t(sans))) << cours;
    EXPECT_EQ(AnnulationCoursCourante().Domaine, semaines) << cours;
  }
}

// Without a merge rule the engine deletes the record that cannot lose the reference (with its
// cascades) and says so; none keeps the number.
TEST_F(AbsenceProfesseur, ARecordThatCannotLoseAReferenceIsDeletedAndCounted) {
  const uint32_t p = Creer("ABSENT"), maladie = Motif("Maladie");
  const uint32_t cours = NouveauCours(Classe("6A"), {5}, 0, {p});
  Absence(p, 0, 100, 120);
  const uint32_t malade = Absence(p, maladie, 100, 160), plusTard = Absence(p, maladie, 200, 220);
  ASSERT_TRUE(CreerAnnulationCours(cours, int32_t(malade), SemainesAbsence({5})));
  // With the rule removed, the absence from 100 to 160 has nowhere to go, because teacher, reason
  // 0 and start 100 are already taken.
  TableAbsenceProfesseur().DefinirFusionDoublon(nullptr);
  const TBilanEffacementReferences bilan = LibererReferences(".MAP", maladie);
  // The rewritten record is the absence from 200, the deleted one the absence from 100 to 160.
  EXPECT_EQ(bilan.Reecrits, 1u);
  EXPECT_EQ(bilan.Supprimes, 1u);
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 2u);
  EXPECT_EQ(LireAbsence(plusTard).Motif, 0u);
  EXPECT_FALSE(ParcourirAbsencesProfesseur([] { return AbsenceProfesseurCourante().Motif != 0; }));
  // The only cancellation named the deleted absence and went with it, instead of passing to the
  // remaining one as in a merge.
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 0u);
  // Nothing names the reason now: the same call finds no record.
  const TBilanEffacementReferences encore = LibererReferences(".MAP", maladie);
  EXPECT_EQ(encore.Reecrits + encore.Supprimes, 0u);
}

TEST_F(AbsenceProfesseur, TheFamilyRewritesAndDeletesButItsCreationChangesNothing) {
  const uint32_t p = Creer("ABSENT");
  const uint32_t absence = Absence(p, 0, 100, 120);
  const uint32_t ident = DonnerNumeroAbsenceProfesseur(absence);
  // Both creation requests are answered 1, yet the count checked below is still one absence.
  EXPECT_EQ(Requete(0x80970000, 0, {}), 1);
  EXPECT_EQ(Requete(0x80970100, 0, std::vector<uint8_t>(16, 7)), 1);
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 1u);
  // The request names the absence and its teacher by ident, whereas the checks that follow read it
  // by record number.
  EXPECT_EQ(Requete(0x80970200, ident, Fichier(ident, 200, 230, 0, IdentProfesseur(p))), 1);
  EXPECT_EQ(LireAbsence(absence).Debut, 200);
  EXPECT_EQ(LireAbsence(absence).Fin, 230);
  // The form with a list of idents is answered 0 and deletes nothing, even for an existing
  // absence; an unknown ident gets 0 too.
  EXPECT_EQ(Requete(0x80970301, 0, Tampon({ident})), 0);
  EXPECT_EQ(Requete(0x80970300, ident + 50, {}), 0);
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 1u);
  EXPECT_EQ(Requete(0x80970300, ident, {}), 1);
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 0u);
}

TEST_F(AbsenceProfesseur, DeletingAnAbsenceDeletesTheCancellationsItCauses) {
  const uint32_t p = Creer("ABSENT");
  const uint32_t cours = NouveauCours(Classe("6A"), {5, 6, 7}, 0, {p});
  const uint32_t a1 = Absence(p, 0, 100, 120), a2 = Absence(p, 0, 200, 220);
  ASSERT_TRUE(CreerAnnulationCours(cours, int32_t(a1), SemainesAbsence({5})));
  ASSERT_TRUE(CreerAnnulationCours(cours, int32_t(a2), SemainesAbsence({6})));
  // A cause of -1 is a code and not an absence's record number, so no absence deletion may take
  // this cancellation.
  ASSERT_TRUE(CreerAnnulationCours(cours, -1, SemainesAbsence({7})));
  EXPECT_TRUE(EstCoursAnnulePourAbsenceProfesseur(cours, 5));
  EXPECT_TRUE(SupprimerAbsenceProfesseurDeReference(a1));
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 2u);
  EXPECT_FALSE(RechercherAnnulationCoursDeCoursEtCause(cours, int32_t(a1)));
  // The next absence may take the deleted one's record number: no cancellation names it.
  ASSERT_NE(Absence(p, 0, 300, 320), 0u);
  EXPECT_FALSE(EstCoursAnnulePourAbsenceProfesseur(cours, 5));
  EXPECT_TRUE(EstCoursAnnulePourAbsenceProfesseur(cours, 6));
  // The year's cleaning deletes every absence with its cancellations, then every reason; the
  // coded cancellation stays.
  Motif("Maladie");
  // The steps are forgotten first, then the absence unit is started again to register its own.
  OublierNettoyage();
  InitialiserAbsenceProfesseur();
  // The absences' step alone: the courses' own step would take the course and its cancellations.
  EnregistrerEtapeNettoyage("KorNettoyageCours", "KorCours", [] {});
  {
    essai::TEtapesNettoyageAbsentes absentes;
    NettoyerBase();
  }
  // The registered steps are process-wide: the empty course step put in above must not stay for
  // another test.
  OublierNettoyage();
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 0u);
  EXPECT_EQ(DonnerNombreMotifsAbsenceProfesseur(), 0u);
  ASSERT_EQ(DonnerNombreAnnulationsCours(), 1u);
  EXPECT_TRUE(RechercherAnnulationCoursDeCoursEtCause(cours, -1));
}

TEST_F(AbsenceProfesseur, DeletingATeacherDeletesItsAbsencesAndTheirCancellations) {
  const uint32_t p = Creer("PARTANT"), q = Creer("RESTANT"), classe = Classe("6A");
  const uint32_t maladie = Motif("Maladie");
  const uint32_t coursP = NouveauCours(classe, {5, 6, 7}, 0, {p}), coursQ = NouveauCours(Classe("6B"), {5}, 0, {q});
  const uint32_t a1 = Absence(p, 0, 100, 120), a2 = Absence(p, maladie, 100, 120), b = Absence(q, 0, 100, 120);
  // The product is 0 as soon as one of the three creations was refused.
  ASSERT_NE(a1 * a2 * b, 0u);
  ASSERT_TRUE(CreerAnnulationCours(coursP, int32_t(a1), SemainesAbsence({5})));
  ASSERT_TRUE(CreerAnnulationCours(coursP, int32_t(a2), SemainesAbsence({6})));
  ASSERT_TRUE(CreerAnnulationCours(coursP, -1, SemainesAbsence({7})));
  ASSERT_TRUE(CreerAnnulationCours(coursQ, int32_t(b), SemainesAbsence({5})));

  // The deletion takes the teacher's ident, while the absences hold the record number.
  ASSERT_TRUE(SupprimerProfesseurDeNumero(IdentProfesseur(p)));
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 1u);
  EXPECT_EQ(LireAbsence(b).Professeur, q);
  EXPECT_FALSE(RechercherAnnulationCoursDeCoursEtCause(coursP, int32_t(a1)));
  EXPECT_FALSE(RechercherAnnulationCoursDeCoursEtCause(coursP, int32_t(a2)));
  EXPECT_TRUE(RechercherAnnulationCoursDeCoursEtCause(coursP, -1));  // a coded cancellation stays
  EXPECT_TRUE(RechercherAnnulationCoursDeCoursEtCause(coursQ, int32_t(b)));
  // The next teacher, which may take the deleted one's record number, starts without absences.
  const uint32_t nouveau = Creer("NOUVEAU");
  ASSERT_NE(nouveau, 0u);
  // The walk answers whether a record met the condition, so false means that no absence names the
  // new teacher.
  EXPECT_FALSE(ParcourirAbsencesProfesseur([nouveau] { return AbsenceProfesseurCourante().Professeur == nouveau; }));
}

TEST_F(AbsenceProfesseur, ATimetableUpdateOverTheWholeYearDeletesEveryAbsence) {
  const uint32_t p = Creer("ABSENT");
  const uint32_t cours = NouveauCours(Classe("6A"), {5, 6}, 0, {p});
  ASSERT_TRUE(CreerAnnulationCours(cours, int32_t(Absence(p, 0, 100, 120)), SemainesAbsence({5})));
  Absence(p, 0, 200, 220);
  // The base's own grid is handed back, so the update brings no change of grid.
  const TGrilleHoraire grille = ParametresBase().GrilleHoraire;
  AppliquerMiseAJourEmploiDuTemps(true, true, {}, grille, 0);  // a part of the year only
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 2u);
  AppliquerMiseAJourEmploiDuTemps(true, false, {}, grille, 0);
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 0u);
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 0u);
  // Only the absences and the cancellations they cause go; the course itself remains.
  EXPECT_TRUE(ExisteCours(cours));
}

TEST_F(AbsenceProfesseur, LayoutsByVersionAndAnOldMonoFileKeepsNeitherReplacementNorSubject) {
  TTableDomaine& t = TableAbsenceProfesseur();
  // The 28-byte form has two more four-byte fields than the 20-byte one, the replacement and the
  // subject.
  EXPECT_EQ(t.DispositionDeVersion({"", 8, 0, 0, 9}).Taille, 28);
  EXPECT_EQ(t.DispositionDeVersion({"", 8, 0, 1, 0}).Taille, 20);
  EXPECT_EQ(t.DispositionMonoFichierDeVersion({"", 7, 5, 0, 0}).Taille, 28);
  EXPECT_EQ(t.DispositionMonoFichierDeVersion({"", 10, 0, 0, 0}).Taille, 20);
  const uint32_t p = Creer("ABSENT"), s = Creer("REMPLACANT");
  const uint32_t motif = Motif("Stage");
  const uint32_t matiere = Matiere("MATHS");
  std::vector<uint8_t> octets = Fichier(40, 100, 130, TableMotifAbsenceProfesseur().DonnerIdent(motif), IdentProfesseur(p),
                                        true, int32_t(IdentProfesseur(s)), TableMatiere().DonnerIdent(matiere));
  TFluxMemoire flux(std::string(octets.begin(), octets.end()));
  DonnerTableMonoFichier(".ABP")->Lire(flux, 1, {"", 7, 5, 0, 0});
  ASSERT_TRUE(RechercherAbsenceProfesseur(40));
  const TArticleAbsenceProfesseur a = AbsenceProfesseurCourante();
  // The file held the idents of the reason and the teacher; the record read from it holds their
  // record numbers.
  EXPECT_EQ(std::make_tuple(a.Debut, a.Fin, a.Motif, a.Professeur), std::make_tuple(100, 130, motif, p));
  EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());
  // Written back in the current layout: the five fields.
  std::vector<uint8_t> f(20, 0xAA);
  // The buffer was filled with 0xAA beforehand, so a byte left unwritten would show in the
  // comparison.
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), t.Article(), f.data(), 0));
  EXPECT_EQ(f, Fichier(40, 100, 130, TableMotifAbsenceProfesseur().DonnerIdent(motif), IdentProfesseur(p)));
}

TEST_F(AbsenceProfesseur, ATeachersFilesAbsenceIsMatchedByIdentThenByTeacherReasonAndStart) {
  const uint32_t p = Creer("ABSENT");
  const uint32_t motif = Motif("Stage");
  const uint32_t x = Absence(p, motif, 100, 120), z = Absence(p, 0, 300, 320);
  const uint32_t identX = DonnerNumeroAbsenceProfesseur(x), identZ = DonnerNumeroAbsenceProfesseur(z);
  // The file's teacher is 700 and its reason 800.
  std::string octets;
  // The last one's teacher, 701, is not in the base.
  for (const auto& f : {Fichier(identX, 999, 999, 800, 700), Fichier(900, 300, 320, 0, 700), Fichier(901, 500, 520, 800, 700),
                        Fichier(902, 600, 620, 0, 701)})
    octets.append(f.begin(), f.end());
  CreerCorrespondances();
  // The file's idents must be mapped before the reading, which finds the teacher and the reason
  // through them.
  AjouterCorrespondanceIdent(13, 700, int32_t(IdentProfesseur(p)));
  AjouterCorrespondanceIdent(144, 800, int32_t(TableMotifAbsenceProfesseur().DonnerIdent(motif)));
  {
    // The teachers' file mode lasts as long as this object, hence the block around the reading.
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    DonnerTableMonoFichier(".ABP")->Lire(flux, 4, {"", 10, 0, 1, 0});
  }
  // Of four records, two match existing absences, one is created and one is dropped: 2 + 1 = 3.
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 3u);
  EXPECT_EQ(LireAbsence(x).Debut, 100);  // matched, not changed
  // The first is matched by its ident although its dates are 999. Ident 900 is unknown and is
  // matched by teacher, reason 0 and start 300, so it translates to the ident already in the base.
  for (const auto& [fichier, base] : {std::pair{int32_t(identX), identX}, std::pair{900, identZ}}) {
    int32_t ident = fichier;
    ASSERT_TRUE(TraduireIdentFichier(ident, 145)) << fichier;
    EXPECT_EQ(uint32_t(ident), base) << fichier;
  }
  int32_t cree = 901;
  ASSERT_TRUE(TraduireIdentFichier(cree, 145));
  ASSERT_TRUE(RechercherAbsenceProfesseur(uint32_t(cree)));
  EXPECT_EQ(AbsenceProfesseurCourante().Debut, 500);
  EXPECT_EQ(AbsenceProfesseurCourante().Motif, motif);
  int32_t orpheline = 902;
  // A refused translation and a translation to 0 are both accepted here: either way the record has
  // no absence in the base.
  EXPECT_FALSE(TraduireIdentFichier(orpheline, 145) && orpheline != 0);
  EXPECT_FALSE(RechercherAbsenceProfesseurDeProfesseur(0, 0, 600));
  DetruireCorrespondances();
}

}  // namespace
}  // namespace korvale
