/*
 * Exercises groups, the dated memberships of students and the links between groups and classes,
 * through direct calls, requests, a saved base and mono-file records. The fixture keeps the global
 * hooks aside before the relations install theirs and puts them back after each test. Periods
 * include both their bounds, so joining and cutting them works in whole days. Adding or removing a
 * student also changes other data: the group's notation follows the classes of its students, and a
 * student's arrival removes the link between the group and his class.
 */
#include "domain/structure/KorGroupe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// Places a day in the school year 2024-2025: months 9 to 12 fall in 2024, months 1 to 8 in 2025.
// So J(9, 2) is 2 September 2024 and J(6, 30) is 30 June 2025, which keeps a period such as
// September to June in rising order.
double J(int mois, int jour) { return EncoderDate(mois >= 9 ? 2024 : 2025, mois, jour); }
using TIntervalles = std::vector<std::pair<double, double>>;

// The student set-up with classes, groups and both relations, the class memberships too; a
// student is put in his class over the whole year (`MettreEnClasse`).
class Groupe : public essai::Eleve {
 protected:
  // The hooks are global, so they are copied before the two initialisers run; copied afterwards,
  // the saved state could already hold what this test installed.
  void AvantBase() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsGroupe_ = CrochetsGroupe();
    crochetsRelation_ = CrochetsRelationGroupeEleve();
    crochetsRelationClasse_ = CrochetsRelationClasseEleve();
    InitialiserRelationGroupeEleve();
    InitialiserRelationClasseEleve();
    essai::DonnerAnneeScolaireDeTest({J(9, 2)});
  }
  // The inherited clean-up comes first, while the hooks and request handlers are still in place.
  // The request families are then registered with a null handler and the saved hooks put back, so
  // that nothing global passes to the next test.
  void TearDown() override {
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x140000u, 0x2D0000u, 0x360000u, 0x370000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsGroupe() = crochetsGroupe_;
    CrochetsRelationGroupeEleve() = crochetsRelation_;
    CrochetsRelationClasseEleve() = crochetsRelationClasse_;
  }
  // Adding 364 days to 2 September 2024 gives 1 September 2025, a full year of 365 days with both
  // bounds counted. A failed assertion here leaves only this helper; the calling test goes on.
  static void MettreEnClasse(uint32_t eleve, uint32_t classe) {
    ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, J(9, 2), J(9, 2) + 364));
  }
  // Gives the new group's reference, or 0 when the creation is refused. It relies on a successful
  // creation leaving the new record current.
  static uint32_t CreerG(const std::string& nom) { return CreerGroupe(nom) ? TableGroupe().NumeroCourant() : 0; }
  // The notation is changed on the current record, so this must directly follow the creation. 0
  // means that the class was refused.
  static uint32_t CreerC(const std::string& nom, uint8_t notation) {
    if (!CreerClasse(nom)) return 0;
    ModifierNotationClasse(notation);
    return TableClasse().NumeroCourant();
  }
  uint32_t CreerE(const std::string& nom) { return Creer(nom, "P") != 0 ? table->NumeroCourant() : 0; }
  // Gives a copy of the record, so the value read does not change when the group is modified
  // later.
  static TArticleGroupe LireG(uint32_t groupe) {
    TArticleGroupe a{};
    CopierArticleXi(TableGroupe().Xi(), groupe, &a);
    return a;
  }
  // The student's memberships of the group in end order.
  static TIntervalles Appartenances(uint32_t eleve, uint32_t groupe) {
    TIntervalles liste;
    // The callback answers false to go on with the walk; answering true would stop at the first
    // record.
    TableRelationGroupeEleve().Parcourir(
        [&] {
          const TArticleRelationGroupeEleve& r = RelationGroupeEleveCourante();
          if (r.Eleve == eleve && r.Groupe == groupe) liste.emplace_back(r.Debut, r.Fin);
          return false;
        },
        4);
    return liste;
  }
 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsGroupe crochetsGroupe_;
  TCrochetsRelationGroupeEleve crochetsRelation_;
  TCrochetsRelationClasseEleve crochetsRelationClasse_;
};

TEST_F(Groupe, ANewBaseHoldsTheBlankGroupWhichIsNeverDeleted) {
  ASSERT_EQ(DonnerNombreArticlesGroupe(), 1u);
  ASSERT_TRUE(RechercherGroupe(1));
  EXPECT_TRUE(EstGroupeVierge());
  EXPECT_EQ(GroupeCourant().Active, 1);
  EXPECT_EQ(GroupeCourant().Visible, 1);
  // Names differ by more than case: once "G1" exists, "g1" is refused and the helper gives 0.
  const uint32_t a = CreerG("G1"), b = CreerG("G2");
  ASSERT_NE(a, 0u);
  EXPECT_EQ(CreerG("g1"), 0u);
  EXPECT_EQ(LireG(a).Notation, 0);
  // The same notation writes nothing and answers False.
  EXPECT_FALSE(TableGroupe().SurReference(a, [] { return ModifierNotationGroupe(0); }));
  EXPECT_TRUE(TableGroupe().SurReference(a, [] { return ModifierNotationGroupe(2); }));
  // After the masking the count of visible groups is 0 although record 1 still has its Visible
  // flag set, so the blank group is left out of that count. Showing the second group again brings
  // the count of active visible groups to one.
  MasquerTousGroupes();
  EXPECT_EQ(DonnerNombreGroupesVisibles(), 0u);
  EXPECT_EQ(LireG(1).Visible, 1);
  AffecterVisibiliteGroupeDeReference(b, 1);
  EXPECT_EQ(DonnerNombreGroupesActifsVisibles(), 1u);
  // A list of existing groups: all deleted, the list left empty; the blank group stays.
  TListeNumerosLocale liste;
  // The blank group, reference 1, is put in the list on purpose. The two ordinary groups leave
  // both the table and the list, so the list keeps one number, read at position 1 because
  // positions start at 1.
  for (uint32_t g : {a, b, 1u}) AjouterEnFinDeListeNumeros(g, liste.liste);
  SupprimerGroupes(liste.liste);
  EXPECT_EQ(liste.liste.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(liste.liste, 1), 1u);
  EXPECT_EQ(DonnerNombreArticlesGroupe(), 1u);
  // The deletion request for the blank group answers 1, yet the number of groups does not change.
  EXPECT_EQ(Requete(0x80140300, 1, {}), 1);
  EXPECT_EQ(DonnerNombreArticlesGroupe(), 1u);
}

TEST_F(Groupe, MembershipsOverlapWindowsWithTheirBoundsIncluded) {
  const uint32_t g = CreerG("G"), e = CreerE("A");
  ASSERT_TRUE(CreerRelationGroupeEleve(g, e, J(10, 10), J(10, 20)));
  // The membership runs from 10 to 20 October. A window starting on the 20th or ending on the 10th
  // shares one day with it and counts; one starting on the 21st or ending on the 9th does not.
  const struct {
    double Debut, Fin;
    bool Recouvre;
  } CAS[] = {{J(10, 20), J(10, 25), true}, {J(10, 1), J(10, 10), true}, {J(10, 21), J(10, 30), false},
             {J(9, 1), J(10, 9), false}};
  for (const auto& c : CAS) EXPECT_EQ(EstEleveDansGroupe(e, g, c.Debut, c.Fin), c.Recouvre) << c.Debut;
  // Two memberships: an immediate walk meets both, a deferred one the student once.
  const uint32_t f = CreerE("B");
  ASSERT_TRUE(CreerRelationGroupeEleve(g, f, J(9, 1), J(9, 30)));
  ASSERT_TRUE(CreerRelationGroupeEleve(g, f, J(11, 15), J(11, 30)));
  for (const auto& [immediat, visites] : {std::pair{true, 2}, std::pair{false, 1}}) {
    int n = 0;
    ParcourirGroupesDeEleve(f, immediat, J(9, 1), J(6, 30), [&] {
      EXPECT_EQ(TableGroupe().NumeroCourant(), g);
      // The comma counts the visit and then answers false, so that the walk continues to the next
      // group.
      return ++n, false;
    });
    EXPECT_EQ(n, visites) << immediat;
  }
  // Three memberships of two students overlap the year, and the count is 2: each student counts
  // once. None of them reaches December, hence 0 for the second window.
  EXPECT_EQ(CompterElevesDeGroupe(g, J(9, 1), J(6, 30)), 2u);
  EXPECT_EQ(CompterElevesDeGroupe(g, J(12, 1), J(12, 31)), 0u);
  std::vector<uint32_t> eleves;
  TRelationGroupeEleve::DonnerElevesDeGroupe(g, eleves, J(9, 1), J(6, 30));
  // The student with two memberships appears once. He comes first, which agrees with the order of
  // the end dates: his first period ends on 30 September, the other student's on 20 October.
  EXPECT_EQ(eleves, (std::vector<uint32_t>{f, e}));
}

TEST_F(Groupe, PuttingInAndTakingOutLeavesNoMembershipsThatTouch) {
  // Each case gives the stored periods, whether the student is put in or taken out, the period
  // concerned and the periods expected afterwards. In the first, 1 to 31 October and 1 to 30
  // November touch, as 1 November follows 31 October, and become one. In the sixth, taking January
  // out of September to June leaves one period ending on 31 December and another starting on 1
  // February.
  const struct {
    TIntervalles Avant;
    bool Affecter;
    std::pair<double, double> Periode;
    TIntervalles Apres;
  } CAS[] = {
      {{{J(10, 1), J(10, 31)}}, true, {J(11, 1), J(11, 30)}, {{J(10, 1), J(11, 30)}}},
      {{{J(10, 10), J(10, 20)}}, true, {J(10, 1), J(10, 30)}, {{J(10, 1), J(10, 30)}}},
      {{{J(10, 1), J(11, 30)}}, true, {J(10, 10), J(10, 20)}, {{J(10, 1), J(11, 30)}}},
      {{{J(9, 1), J(9, 30)}, {J(11, 1), J(11, 30)}}, true, {J(10, 1), J(10, 31)}, {{J(9, 1), J(11, 30)}}},
      {{}, true, {J(10, 1), J(10, 31)}, {{J(10, 1), J(10, 31)}}},
      {{{J(9, 1), J(6, 30)}}, false, {J(1, 1), J(1, 31)}, {{J(9, 1), J(12, 31)}, {J(2, 1), J(6, 30)}}},
      {{{J(9, 1), J(6, 30)}}, false, {J(9, 1), J(1, 31)}, {{J(2, 1), J(6, 30)}}},
      {{{J(9, 1), J(9, 30)}, {J(11, 1), J(11, 30)}}, false, {J(9, 15), J(11, 10)},
       {{J(9, 1), J(9, 14)}, {J(11, 11), J(11, 30)}}},
      {{{J(9, 1), J(9, 30)}}, false, {J(10, 1), J(10, 31)}, {{J(9, 1), J(9, 30)}}},
  };
  int n = 0;
  for (const auto& c : CAS) {
    // A new group and a new student for each case keep the periods of earlier cases out of the
    // result.
    const uint32_t g = CreerG("G" + std::to_string(++n)), e = CreerE("E" + std::to_string(n));
    // The starting periods are created directly, without the joining done by
    // `AffecterEleveAGroupe`. Mind the argument order: the creation takes the group first, the two
    // calls below take the student first. Both are plain integers, so the compiler would not
    // notice a swap.
    for (const auto& [debut, fin] : c.Avant) ASSERT_TRUE(CreerRelationGroupeEleve(g, e, debut, fin));
    if (c.Affecter)
      AffecterEleveAGroupe(e, g, c.Periode.first, c.Periode.second);
    else
      RetirerEleveDeGroupe(e, g, c.Periode.first, c.Periode.second);
    EXPECT_EQ(Appartenances(e, g), c.Apres) << "case " << n;
  }
}

// The day after an open end is the open end again: taking an open-ended period out of an
// open membership leaves its days before the period and no membership after it.
TEST_F(Groupe, TakingAnOpenEndedPeriodOutLeavesNoMembershipAfterIt) {
  const uint32_t g = CreerG("G"), e = CreerE("E");
  ASSERT_TRUE(CreerRelationGroupeEleve(g, e, J(9, 1), FIN_DES_TEMPS));
  RetirerEleveDeGroupe(e, g, J(2, 1), FIN_DES_TEMPS);
  EXPECT_EQ(Appartenances(e, g), (TIntervalles{{J(9, 1), J(1, 31)}}));
  EXPECT_FALSE(EstEleveDansGroupe(e, g, J(2, 1), FIN_DES_TEMPS));
}

TEST_F(Groupe, TheNotationFollowsTheClassesOfTheStudents) {
  const uint32_t trimestres = CreerC("4A", 1), semestres = CreerC("4B", 2);
  const uint32_t a = CreerE("A"), b = CreerE("B");
  MettreEnClasse(a, trimestres);
  MettreEnClasse(b, semestres);
  const uint32_t g = CreerG("MIXTE");
  EXPECT_EQ(LireG(g).Notation, 0);
  // The notation is worked out again at each change of membership: 0 for the empty group, 1 with a
  // student of "4A", mixed once a student of "4B" joins, and 1 again when he is taken out.
  AffecterEleveAGroupe(a, g, J(9, 2), J(6, 30));
  EXPECT_EQ(LireG(g).Notation, 1);
  AffecterEleveAGroupe(b, g, J(9, 2), J(6, 30));
  EXPECT_EQ(LireG(g).Notation, NOTATION_GROUPE_MIXTE);
  EXPECT_TRUE(EstGroupeMultiClasses(g, J(9, 2), J(6, 30)));
  RetirerEleveDeGroupe(b, g, J(9, 2), J(6, 30));
  EXPECT_EQ(LireG(g).Notation, 1);
  EXPECT_EQ(CompterElevesDeClasseDansGroupe(semestres, g, J(9, 2), J(6, 30)), 0u);
  EXPECT_EQ(CompterElevesDeClasseDansGroupe(trimestres, g, J(9, 2), J(6, 30)), 1u);
}

TEST_F(Groupe, AStudentPutInAGroupTakesTheLinkOfItsClassAway) {
  const uint32_t c = CreerC("3A", 1), d = CreerC("3B", 1);
  const uint32_t g = CreerG("LATIN"), e = CreerE("A");
  MettreEnClasse(e, c);
  ASSERT_TRUE(CreerRelationGroupeClasse(c, g));
  ASSERT_TRUE(CreerRelationGroupeClasse(d, g));
  // The refused second link must leave this counter as it was, so the counter is read before the
  // attempt and compared after it.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[45];
  EXPECT_FALSE(CreerRelationGroupeClasse(d, g));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[45], compteur);
  std::vector<uint32_t> liees;
  ParcourirClassesDeGroupe(g, [&] { return liees.push_back(TableClasse().NumeroCourant()), false; });
  EXPECT_EQ(liees, (std::vector<uint32_t>{c, d}));
  std::vector<std::pair<uint32_t, uint32_t>> copies;
  // The observer notes the group and class passed to the hook when a class link is removed. It
  // writes into a local vector, so it serves this test only; `TearDown` puts the former hooks
  // back.
  CrochetsRelationGroupeEleve().CreerServicesClasseDeGroupe.Enregistrer(
      "essai", [&](uint32_t groupe, uint32_t classe) { copies.emplace_back(groupe, classe); });
  // The student belongs to "3A", so only that class loses its link. "3B" has no student in the
  // group and keeps its own.
  AffecterEleveAGroupe(e, g, J(9, 2), J(6, 30));
  liees.clear();
  ParcourirClassesDeGroupe(g, [&] { return liees.push_back(TableClasse().NumeroCourant()), false; });
  EXPECT_EQ(liees, (std::vector<uint32_t>{d}));
  EXPECT_EQ(copies, (std::vector<std::pair<uint32_t, uint32_t>>{{g, c}}));
  std::vector<uint32_t> groupes;
  ParcourirGroupesDesElevesDeClasse(c, J(9, 2), J(6, 30),
                                    [&] { return groupes.push_back(TableGroupe().NumeroCourant()), false; });
  EXPECT_EQ(groupes, (std::vector<uint32_t>{g}));
  // Deleting the group takes its memberships and links along.
  ASSERT_TRUE(SupprimerGroupeDeReference(g));
  EXPECT_EQ(TableRelationGroupeEleve().Nombre(), 0u);
  EXPECT_EQ(TableRelationGroupeClasse().Nombre(), 0u);
}

TEST_F(Groupe, ALoadTakesTheLinksOfPeopledGroupsAndAMonoFileRefusesBadMemberships) {
  const uint32_t c = CreerC("6A", 1);
  const uint32_t peuple = CreerG("PEUPLE"), vide = CreerG("VIDE"), e = CreerE("A");
  ASSERT_TRUE(CreerRelationGroupeClasse(c, peuple));
  ASSERT_TRUE(CreerRelationGroupeClasse(c, vide));
  ASSERT_TRUE(CreerRelationGroupeEleve(peuple, e, J(9, 2), J(6, 30)));
  // Saving answers null when it succeeds. The base is then replaced and read again from the file,
  // so the checks that follow bear on what the load does with the two links.
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  ASSERT_EQ(TableRelationGroupeClasse().Nombre(), 1u);
  uint32_t groupe = 0;
  // Answering true stops at the first link, which is the only one left. The group is then
  // recognised by its name and not by a reference taken before the load.
  TableRelationGroupeClasse().Parcourir([&groupe] { return groupe = RelationGroupeClasseCourante().Groupe, true; });
  EXPECT_EQ(DonnerNomGroupeDeReference(groupe), "VIDE");
  // The name gives the group's ident, and `DonnerReferenceGroupe` turns this into the reference
  // that the count expects. The two numbers are not interchangeable.
  EXPECT_EQ(CompterElevesDeGroupe(DonnerReferenceGroupe(DonnerNumeroGroupeDeNom("PEUPLE")), J(9, 2), J(6, 30)), 1u);

  // Mono-file records: a sound one, one ending before it starts, one of an unknown student.
  const uint32_t identGroupe = DonnerNumeroGroupeDeNom("PEUPLE"), identEleve = 1;
  std::string octets;
  for (const auto& [eleve, debut, fin] : {std::tuple{identEleve, J(9, 2), J(9, 30)},
                                          std::tuple{identEleve, J(10, 30), J(10, 1)},
                                          std::tuple{999u, J(9, 2), J(9, 30)}}) {
    // A record takes 32 bytes: its own ident at 0, the group's at 4, the student's at 8, the start
    // at 16 and the end at 24. Bytes 12 to 15 stay zero. The own idents are 50, 51 and 52, from
    // the number of records already written.
    uint8_t r[32] = {};
    octets_le::EcrireU32(r, 50 + uint32_t(octets.size() / 32));
    octets_le::EcrireU32(r + 4, identGroupe);
    octets_le::EcrireU32(r + 8, eleve);
    std::memcpy(r + 16, &debut, 8);
    std::memcpy(r + 24, &fin, 8);
    octets.append(reinterpret_cast<const char*>(r), 32);
  }
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".RGE");
  ASSERT_NE(mono, nullptr);
  // The table is emptied first, because the membership loaded with the base would otherwise be
  // counted with the mono-file's.
  mono->Vider();
  TFluxMemoire flux(octets);
  mono->Lire(flux, 3, {"", 10, 0, 1, 0});
  ASSERT_EQ(TableRelationGroupeEleve().Nombre(), 1u);
  double fin = 0;
  TableRelationGroupeEleve().Parcourir([&fin] { return fin = RelationGroupeEleveCourante().Fin, true; });
  EXPECT_EQ(fin, J(9, 30));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Reopening the unnamed namespace in the same source gives access to the same names, so the
// fixture and `J` remain usable here.
TEST_F(Groupe, RequestsCreatePutInAndChangeEndsAndRefuseShortBlocks) {
  EXPECT_EQ(Requete(0x80140100, 0, {3, 'L', 'V'}), 0);  // the name runs past the block
  ASSERT_EQ(Requete(0x80140100, 0, {2, 'L', 'V'}), 1);
  const uint32_t identGroupe = DonnerNumeroGroupeDeNom("LV");
  ASSERT_NE(identGroupe, 0u);
  EXPECT_EQ(Requete(0x80140202, identGroupe, {}), 0);
  EXPECT_EQ(Requete(0x80140202, identGroupe, {2}), 1);
  EXPECT_EQ(Requete(0x80140202, identGroupe, {2}), 0);  // unchanged: nothing written
  const uint32_t e = CreerE("A");
  // The block for putting a student in a group has 24 bytes: the group's ident at 0, the student's
  // number at 4, the start at 8 and the end at 16. One byte less and the request is refused.
  std::vector<uint8_t> donnees(24);
  octets_le::EcrireU32(donnees.data(), identGroupe);
  octets_le::EcrireU32(donnees.data() + 4, DonnerNumeroEleve(e));
  const double debut = J(10, 1), fin = J(10, 31);
  std::memcpy(donnees.data() + 8, &debut, 8);
  std::memcpy(donnees.data() + 16, &fin, 8);
  EXPECT_EQ(Requete(0x80370101, 0, donnees), 1);
  EXPECT_EQ(Requete(0x80370101, 0, donnees), 1);  // the same days again: nothing new
  const uint32_t g = DonnerReferenceGroupe(identGroupe);
  ASSERT_EQ(Appartenances(e, g), (TIntervalles{{debut, fin}}));
  EXPECT_EQ(Requete(0x80370101, 0, std::vector<uint8_t>(23)), 0);
  // The end of the listed memberships.
  std::vector<uint8_t> liste(16);
  const double nouvelle = J(11, 15);
  std::memcpy(liste.data(), &nouvelle, 8);
  octets_le::EcrireU32(liste.data() + 8, 1);
  uint32_t identRelation = 0;
  TableRelationGroupeEleve().Parcourir([&] { return identRelation = RelationGroupeEleveCourante().Ident, true; });
  octets_le::EcrireU32(liste.data() + 12, identRelation);
  EXPECT_EQ(Requete(0x80370203, 0, liste), 1);
  EXPECT_EQ(Appartenances(e, g), (TIntervalles{{debut, nouvelle}}));
  liste[8] = 2;  // a count past the block
  EXPECT_EQ(Requete(0x80370203, 0, liste), 0);
}

}  // namespace
}  // namespace korvale
