/*
 * Follows an old teacher absence from its file record to what it becomes. Reading the record
 * leaves an entry in a work table, and a later conversion step turns the entries into course
 * cancellations, substitute courses and study periods, then drops the table. The read has to come
 * first, since the conversion works from what it left. The first test runs a table of cases
 * through that path and compares the whole outcome; the other two check when the conversion runs
 * and what an old base holds afterwards.
 */
#include "domain/structure/KorConversionAbsencesProfesseur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/domain/structure/AbsenceProfesseurDeTest.h"

namespace korvale {
namespace {

using essai::SemainesAbsence;

// Teachers of a case: 0 and 1 may teach the course, 2 and 3 replace.
constexpr int32_t PROFESSEURS_CAS = 4;
// Markers of the case table, outside the indices 0 to 3 so that none can be taken for a teacher.
// The test writes them into the record as -1, -7 and 99999.
constexpr int32_t ETUDE = -1, SANS = -7, INCONNU = 99;  // replacements that are not a teacher of the case

// A place of the grid: the week and the worked place in it (-1: the last place of Friday).
struct TPlaceCas {
  int32_t Semaine, Place;
};
struct TAbsenceCas {
  int32_t Professeur;
  // Both ends are included: an absence from place 12 to place 13 takes two places and leaves 10
  // and 11 of a slot that runs from 10 to 13.
  TPlaceCas Debut, Fin;
  int32_t Remplacement;  // a teacher of the case, or ETUDE, SANS, INCONNU
  bool AutreMatiere = false;
};
struct TCoursAttendu {
  uint8_t Genre;
  uint32_t Place, Duree;
  std::vector<int32_t> Semaines;
  // Indices into the case's own teachers, not record numbers, so that an expectation can be
  // written before the teachers exist.
  std::vector<int32_t> Professeurs;
  bool AutreMatiere = false;
  // Compares the lists in their order too, so expected weeks are written ascending and teachers in
  // the order the walk gives them.
  bool operator==(const TCoursAttendu&) const = default;
};
// Lets a failed comparison print its courses in readable form. The kind is cast to int because a
// uint8_t would be printed as a character.
std::ostream& operator<<(std::ostream& o, const TCoursAttendu& c) {
  o << "{genre " << int(c.Genre) << ", place " << c.Place << ", duree " << c.Duree << ", semaines";
  for (int32_t s : c.Semaines) o << ' ' << s;
  o << ", professeurs";
  for (int32_t p : c.Professeurs) o << ' ' << p;
  return o << (c.AutreMatiere ? ", autre matiere}" : "}");
}
struct TCas {
  const char* Nom;
  std::vector<int32_t> Enseignants;  // the course's teachers
  std::vector<int32_t> Semaines;     // the course's weeks (places 10 to 13)
  std::vector<TAbsenceCas> Absences;
  std::vector<int32_t> Annulees;     // weeks the course is cancelled by an absence
  // Listed by place, then duration, then weeks, the order in which the test sorts what it finds.
  std::vector<TCoursAttendu> Faits;  // substitute courses and study periods made
};

class ConversionAbsences : public essai::AbsenceProfesseurDeTest {
 protected:
  // Turns a case's place into a place of the year. Days count from Monday as 0, so Friday's last
  // place is 5 * P - 1, which is 99 with 20 places a day.
  int32_t Annuelle(const TPlaceCas& p) const { return DonnerPlaceAnnuelle(p.Place < 0 ? 5 * P - 1 : p.Place, p.Semaine); }
  // Reads an old record as a base file does.
  static void LireAncienne(const std::vector<uint8_t>& fichier) {
    // The converted record is thrown away: here only the entry that the read leaves in the work
    // table matters. The ASSERT needs a function returning void, and its failure leaves this
    // helper, not the calling test.
    TArticleAbsenceProfesseur lu{};
    ASSERT_TRUE(ConvertirArticleFichierAncienEnAbsenceProfesseur(fichier.data(), reinterpret_cast<uint8_t*>(&lu), 0, 0));
  }
};

TEST_F(ConversionAbsences, OldAbsencesBecomeCancellationsSubstituteCoursesAndStudyPeriods) {
  // The last case uses most of the rules. The course fills places 10 to 13 in weeks 3 to 6 and the
  // absence starts at place 11 of week 3. In that week place 10 stays with teacher 0 as a course
  // of duration 1, and places 11 to 13 go to teacher 2 with duration 3. Weeks 4 and 5 are covered
  // whole and share one course of duration 4. Week 6 lies after the absence and is not cancelled.
  const std::vector<TCas> cas = {
      {"substitute", {0}, {5}, {{0, {5, 10}, {5, 13}, 2}}, {5}, {{GC_Remplacement, 10, 4, {5}, {2}}}},
      {"substitute with a subject", {0}, {5}, {{0, {5, 10}, {5, 13}, 2, true}}, {5},
       {{GC_Remplacement, 10, 4, {5}, {2}, true}}},
      {"study period", {0}, {5}, {{0, {5, 10}, {5, 13}, ETUDE}}, {5}, {{GC_Permanence, 10, 4, {5}, {}}}},
      {"two weeks share one substitute course", {0}, {5, 6}, {{0, {5, 10}, {6, 13}, 2}}, {5, 6},
       {{GC_Remplacement, 10, 4, {5, 6}, {2}}}},
      {"no replacement over the whole slot", {0}, {5}, {{0, {5, 10}, {5, 13}, SANS}}, {5}, {}},
      {"an unknown substitute is none", {0}, {5}, {{0, {5, 10}, {5, 13}, INCONNU}}, {5}, {}},
      {"no replacement over the end of the slot", {0}, {5}, {{0, {5, 12}, {5, 13}, SANS}}, {5},
       {{GC_Remplacement, 10, 2, {5}, {0}}}},
      {"no replacement over the start of the slot", {0}, {5}, {{0, {5, 10}, {5, 11}, SANS}}, {5},
       {{GC_Remplacement, 12, 2, {5}, {0}}}},
      {"the substitute absent too only cancels", {0}, {5}, {{0, {5, 10}, {5, 13}, 2}, {2, {5, 0}, {5, -1}, SANS}},
       {5}, {}},
      {"the absent substitute's own substitute", {0}, {5}, {{0, {5, 10}, {5, 13}, 2}, {2, {5, 0}, {5, -1}, 3}},
       {5}, {{GC_Remplacement, 10, 4, {5}, {3}}}},
      {"the present teacher keeps the slot", {0, 1}, {5}, {{0, {5, 10}, {5, 13}, SANS}}, {5},
       {{GC_Remplacement, 10, 4, {5}, {1}}}},
      {"a piece left without a place makes nothing", {0, 1}, {5},
       {{0, {5, 10}, {5, 13}, 2}, {1, {5, 0}, {5, -1}, SANS}, {1, {5, 10}, {5, 13}, SANS}}, {5},
       {{GC_Remplacement, 10, 4, {5}, {2}}}},
      {"from week 3 to the Friday of week 5", {0}, {3, 4, 5, 6}, {{0, {3, 11}, {5, -1}, 2}}, {3, 4, 5},
       {{GC_Remplacement, 10, 1, {3}, {0}}, {GC_Remplacement, 10, 4, {4, 5}, {2}}, {GC_Remplacement, 11, 3, {3}, {2}}}},
  };
  const uint32_t matiere = Matiere("FRANCAIS"), autre = Matiere("LATIN");
  for (size_t i = 0; i < cas.size(); ++i) {
    const TCas& c = cas[i];
    SCOPED_TRACE(c.Nom);
    std::vector<uint32_t> profs;
    // The cases share one base, so the case number goes into the names of teachers and classes to
    // keep each case's records apart from the earlier ones.
    for (int32_t k = 0; k < PROFESSEURS_CAS; ++k) profs.push_back(Creer("P" + std::to_string(i) + "_" + std::to_string(k)));
    std::vector<uint32_t> enseignants;
    for (int32_t k : c.Enseignants) enseignants.push_back(profs[size_t(k)]);
    const uint32_t classe = Classe("C" + std::to_string(i));
    const uint32_t cours = NouveauCours(classe, c.Semaines, matiere, enseignants);
    ASSERT_NE(cours, 0u);
    uint32_t ident = 1000;
    for (const TAbsenceCas& a : c.Absences) {
      // A real replacement is written as the teacher's ident, which is what a file holds; the
      // record number only has a meaning in memory.
      const int32_t remplacement = a.Remplacement == ETUDE     ? -1
                                   : a.Remplacement == SANS    ? -7
                                   : a.Remplacement == INCONNU ? 99999
                                                               : int32_t(IdentProfesseur(profs[size_t(a.Remplacement)]));
      LireAncienne(Fichier(++ident, Annuelle(a.Debut), Annuelle(a.Fin), 0, IdentProfesseur(profs[size_t(a.Professeur)]),
                           true, remplacement, a.AutreMatiere ? TableMatiere().DonnerIdent(autre) : 0));
    }
    // The answer is false even in the cases that make courses, so it does not tell whether
    // something was converted. What was done is read from the tables below.
    EXPECT_FALSE(ConvertirAbsencesProfesseurAnciennes(true));
    EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());

    std::vector<int32_t> annulees;
    for (int32_t s = 1; s <= 52; ++s)
      if (EstCoursAnnulePourAbsenceProfesseur(cours, s)) annulees.push_back(s);
    EXPECT_EQ(annulees, c.Annulees);
    // The first absence's cancellation names the absence made from it.
    const TAbsenceCas& premiere = c.Absences.front();
    ASSERT_TRUE(RechercherAbsenceProfesseurDeProfesseur(profs[size_t(premiere.Professeur)], 0, Annuelle(premiere.Debut)));
    // The cause is the absence's record number, taken from the absence table's current record. The
    // search just above put it there, so the two lines cannot change places.
    EXPECT_TRUE(RechercherAnnulationCoursDeCoursEtCause(cours, int32_t(TableAbsenceProfesseur().NumeroCourant())));

    std::vector<TCoursAttendu> faits;
    ParcourirCoursClasse(classe, [&] {
      const TArticleCours a = CoursCourant();
      const uint32_t fait = TableCours().NumeroCourant();
      // Answering false continues the walk. The normal course is passed over, as only what the
      // conversion made is compared.
      if (fait == cours) return false;
      TCoursAttendu f{a.Genre, a.Place, a.Duree, {}, {}, a.Matiere == autre};
      for (int32_t s = 1; s <= 52; ++s)
        if (a.Domaine.Contient(s)) f.Semaines.push_back(s);
      // A teacher from outside the case would give the index 4, which no case lists, so the
      // comparison would fail.
      for (uint32_t p : DonnerProfesseursDeCoursDeReference(fait))
        f.Professeurs.push_back(int32_t(std::find(profs.begin(), profs.end(), p) - profs.begin()));
      EXPECT_TRUE(a.Matiere == matiere || a.Matiere == autre);
      // Each is linked to the normal course for its weeks.
      EXPECT_TRUE(RechercherRelationCoursSubstitutExacte(cours, fait));
      // The weeks stored on the link must be those of the substitute course itself, or a week
      // would be replaced without a course to show for it.
      EXPECT_EQ(RelationCoursSubstitutCourante().Domaine, a.Domaine);
      faits.push_back(f);
      return false;
    });
    // The order in which the conversion makes its courses is not part of the check. Weeks are the
    // last key, for courses with the same place and duration.
    std::sort(faits.begin(), faits.end(), [](const TCoursAttendu& x, const TCoursAttendu& y) {
      return std::tie(x.Place, x.Duree, x.Semaines) < std::tie(y.Place, y.Duree, y.Semaines);
    });
    EXPECT_EQ(faits, c.Faits);
  }
}

TEST_F(ConversionAbsences, TheOldConverterKeepsTheAbsenceAndRunsOnlyForAnOldBase) {
  const uint32_t p = Creer("ABSENT"), s = Creer("REMPLACANT");
  const uint32_t motif = Motif("Stage");
  const std::vector<uint8_t> f = Fichier(40, 100, 130, TableMotifAbsenceProfesseur().DonnerIdent(motif), IdentProfesseur(p),
                                         true, int32_t(IdentProfesseur(s)));
  TArticleAbsenceProfesseur lu{};
  // A deletion notice converts nothing and makes no work table.
  EXPECT_TRUE(ConvertirArticleFichierAncienEnAbsenceProfesseur(f.data(), reinterpret_cast<uint8_t*>(&lu), 0, 2));
  EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());
  ASSERT_TRUE(ConvertirArticleFichierAncienEnAbsenceProfesseur(f.data(), reinterpret_cast<uint8_t*>(&lu), 0, 0));
  // The file gave the reason and the teacher as idents; the record in memory holds their record
  // numbers.
  EXPECT_EQ(std::make_tuple(lu.Ident, lu.Debut, lu.Fin, lu.Motif, lu.Professeur), std::make_tuple(40u, 100, 130, motif, p));
  // The same teacher, reason and start again is refused.
  EXPECT_FALSE(ConvertirArticleFichierAncienEnAbsenceProfesseur(f.data(), reinterpret_cast<uint8_t*>(&lu), 0, 0));
  EXPECT_EQ(DonnerNombreAbsencesProfesseurAnciennes(), 1u);
  // A read that begins forgets what an earlier read left: the same record is read again.
  DonnerServicesDomaineBase().InitialiserDonnees.Executer(0);
  EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());
  ASSERT_TRUE(ConvertirArticleFichierAncienEnAbsenceProfesseur(f.data(), reinterpret_cast<uint8_t*>(&lu), 0, 0));
  // A base of today read without conversion converts nothing; the work table waits.
  EXPECT_FALSE(ConvertirAbsencesProfesseurApresChargement());
  EXPECT_TRUE(ExisteTableAbsencesProfesseurAnciennes());
  {
    // The call above left the work table alone; with the older version set and a conversion
    // operation open, the same call uses it up. The braces end the operation before the checks.
    base->DefinirVersion({"", 8, 0, 0, 5}, true);
    TNetBase::TOperation conversion(*base, OP_Conversion);
    EXPECT_FALSE(ConvertirAbsencesProfesseurApresChargement());
  }
  EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 0u);  // a base file's absences are its own records
}

TEST_F(ConversionAbsences, AnOldBaseIsConvertedOnceReadWithTheAbsencesItHeld) {
  base.reset();
  base = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", {"", 8, 0, 0, 5});
  // The new base has its own parameters, so the places per day are read again. At least 14 are
  // needed for the course's last place, 13, to fall on the first day.
  P = ParametresBase(0).GrilleHoraire.PlacesParJour;
  ASSERT_GE(P, 14);
  const uint32_t p = Creer("ABSENT"), s = Creer("REMPLACANT");
  const uint32_t cours = NouveauCours(Classe("6A"), {5}, Matiere("MATHS"), {p});
  // The record as the base's table converts it when its file is read, then inserted.
  TTableDomaine& t = TableAbsenceProfesseur();
  // Shows that the table took the old base's layout; with another record size the bytes built
  // below would be read at the wrong offsets.
  ASSERT_EQ(t.Table()->DonnerTailleArticleFichier(), 28);
  const std::vector<uint8_t> f = Fichier(40, DonnerPlaceAnnuelle(0, 5), DonnerPlaceAnnuelle(5 * P - 1, 5), 0,
                                         IdentProfesseur(p), true, int32_t(IdentProfesseur(s)));
  TArticleAbsenceProfesseur lu{};
  // A null answer means success. The read goes through the table here, so the old converter is
  // reached the way a file load reaches it.
  ASSERT_EQ(t.Table()->DeserialiserArticle(f.data(), reinterpret_cast<uint8_t*>(&lu), 0), nullptr);
  EXPECT_EQ(DonnerNombreAbsencesProfesseurAnciennes(), 1u);
  // Reading only fills the structure. The test inserts the record itself, and the count of 1 at
  // the end shows that the conversion does not add a second absence.
  ASSERT_TRUE(CreerAbsenceProfesseur(lu));
  const uint32_t absence = t.NumeroCourant();
  {
    TNetBase::TOperation conversion(*base, OP_Conversion);
    DonnerServicesDomaineBase().ApresConversion.Executer(0);
  }
  EXPECT_FALSE(ExisteTableAbsencesProfesseurAnciennes());
  EXPECT_EQ(DonnerNombreAbsencesProfesseur(), 1u);
  EXPECT_TRUE(RechercherAnnulationCoursDeCoursEtCause(cours, int32_t(absence)));
  EXPECT_EQ(AnnulationCoursCourante().Domaine, SemainesAbsence({5}));
  EXPECT_EQ(DonnerNombreCoursDeGenre(GC_Remplacement), 1u);
}

}  // namespace
}  // namespace korvale
