/*
 * Exercises the coefficient sets of a class and the relations that tie a student to a set, through
 * direct calls, binary requests and the reading of a teacher's file. The tests build records with
 * the fixture's helpers, change them, then read back what the tables, the notices or the replies
 * hold. One rule runs through them: standard periods share the sets and relations stored under
 * period 1, while a free period has its own. Many readers take the current class, period or set
 * instead of arguments, so calls are nested in `SurReference`.
 */
#include "domain/grades/KorJeuCoefficient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveParcours.h"
#include "foundation/objects/Flux.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/grades/CoefficientsDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class JeuCoefficient : public essai::CoefficientsDeTest {
 protected:
  // The labels of the sets `ParcourirJeuxCoefficientsDeClasse` lists for that class and period.
  static std::vector<std::string> Libelles(uint32_t classeJeux, uint32_t periode) {
    // Filled in walk order, which the tests compare as it stands. If the class or the period
    // cannot be made current the list stays empty.
    std::vector<std::string> l;
    // The walk takes neither class nor period as an argument: both must be current when it starts,
    // hence the two nested calls around it.
    TableClasse().SurReference(classeJeux, [&] {
      return TablePeriode().SurReference(periode, [&] {
        // The comma expression stores the label and then yields false, which lets the walk go on
        // to the next set; the tests expect two labels back from one walk.
        ParcourirJeuxCoefficientsDeClasse([&] { return l.push_back(JeuCoefficientCourant().Libelle.Lire()), false; });
        return true;
      });
    });
    return l;
  }
  // The table and ident of each change notice sent, in order.
  static std::vector<std::pair<int32_t, uint8_t>> Notices(const EtatEnvoiDeTest& envoi) {
    std::vector<std::pair<int32_t, uint8_t>> n;
    // A notice starts with one byte for the kind of change, followed by the table number as four
    // little-endian bytes, so the number is read at offset 1.
    for (const auto& m : envoi.serveur.notifications)
      n.emplace_back(int32_t(octets_le::LireU32(reinterpret_cast<const uint8_t*>(m.donnees.data()) + 1)),
                     uint8_t(m.donnees[0]));
    return n;
  }
};

TEST_F(JeuCoefficient, LabelsAreUniqueWithoutCaseForAClassAndPeriodAndASetServesEveryStandardPeriod) {
  const uint32_t c6b = CreerC("6B"), libre = PeriodeLibre("Oral blanc");
  // Created under period 3 but stored under period 1, as the next check on `Periode` shows. That
  // is why the same label asked for period 2 is refused below.
  const uint32_t latin = Jeu(classe, "Latinistes", 3);
  ASSERT_NE(latin, 0u);
  EXPECT_EQ(+LireJeu(latin).Periode, 1u);
  EXPECT_EQ(Jeu(classe, "LATINISTES", 2), 0u);  // the same class and period once normalised
  EXPECT_NE(Jeu(c6b, "LATINISTES", 1), 0u);
  // A free period keeps its own labels, so this one does not collide with the set stored under
  // period 1.
  EXPECT_NE(Jeu(classe, "latinistes", libre), 0u);
  // An unknown class or an unknown period makes the creation return 0.
  EXPECT_EQ(Jeu(999, "Grec", 1), 0u);
  EXPECT_EQ(Jeu(classe, "Grec", 999), 0u);
  // Renaming obeys the same uniqueness rule as creation, and a refused rename leaves the set
  // usable for the next one. The accepted label is cut to 12 characters: "Germanistes LV2" has 15,
  // so the 11 letters and the space after them remain.
  const uint32_t allemand = Jeu(classe, "Allemand", 1);
  EXPECT_FALSE(TableJeuCoefficient().SurReference(allemand, [] { return RenommerJeuCoefficient("latinISTES"); }));
  EXPECT_TRUE(TableJeuCoefficient().SurReference(allemand, [] { return RenommerJeuCoefficient("Germanistes LV2"); }));
  EXPECT_EQ(LireJeu(allemand).Libelle.Lire(), "Germanistes ");

  for (uint32_t periode = 1; periode <= 6; ++periode)
    EXPECT_EQ(Libelles(classe, periode), (std::vector<std::string>{"Germanistes ", "Latinistes"})) << periode;
  // The free period lists its own set and none of those of period 1, and the same free period is
  // empty for the other class.
  EXPECT_EQ(Libelles(classe, libre), std::vector<std::string>{"latinistes"});
  EXPECT_TRUE(Libelles(c6b, libre).empty());
  // Period 5 is another standard period, so the count finds the two sets stored under period 1.
  uint32_t nombre = 0;
  TableClasse().SurReference(classe, [&] {
    return TablePeriode().SurReference(5, [&] { return nombre = CompterJeuxCoefficientsDeClasse(), true; });
  });
  EXPECT_EQ(nombre, 2u);

  // Positions in key 2: the first set of the class and period, then the next; position 0 is the
  // standard set, named after the current period when it is a free one.
  const uint32_t position = DonnerPositionJeuCoefficient(classe, 2);
  // `position` was asked for period 2 and still lands on the sets of period 1. They follow in
  // label order: "Germanistes " comes first although "Latinistes" was created before it.
  EXPECT_EQ(DonnerLibelleJeuCoefficient(position), "Germanistes ");
  EXPECT_EQ(DonnerLibelleJeuCoefficient(position + 1), "Latinistes");
  EXPECT_EQ(DonnerLibelleJeuCoefficient(DonnerPositionJeuCoefficient(classe, libre)), "latinistes");
  std::string standard, sousLibre;
  // The label of position 0 depends on the current period, so it has to be read inside
  // `SurReference`.
  TablePeriode().SurReference(2, [&] { return standard = DonnerLibelleJeuCoefficient(0), true; });
  TablePeriode().SurReference(libre, [&] { return sousLibre = DonnerLibelleJeuCoefficient(0), true; });
  EXPECT_EQ(sousLibre, "Oral blanc");
  EXPECT_FALSE(standard.empty());
  EXPECT_NE(standard, DonnerLibellePeriode(2));

  // 0x0100: class and period idents then a 16-byte label block; an unknown class creates nothing.
  const auto creation = [](uint32_t identClasse, uint32_t identPeriode, const std::string& libelle) {
    // Six words make 24 bytes: two idents in bytes 0 to 7, then the label block from byte 8. Its
    // first byte is the length and the text follows, so "Grec" gives d[8] = 4 and fills d[9] to
    // d[12]. A label over 15 characters would run past the vector.
    std::vector<uint8_t> d = U32s({identClasse, identPeriode, 0, 0, 0, 0});
    d[8] = uint8_t(libelle.size());
    std::copy(libelle.begin(), libelle.end(), d.begin() + 9);
    return d;
  };
  // Taken before the two refused requests, so the later check on avant + 1 also proves that they
  // created no set.
  const size_t avant = TableJeuCoefficient().Nombre();
  EXPECT_EQ(Requete(0x80290100, 0, creation(999, DonnerIdentPeriode(1), "Grec")), 0);
  EXPECT_EQ(Requete(0x80290100, 0, creation(IdentDe(TableClasse(), classe), 999, "Grec")), 0);
  EXPECT_EQ(Requete(0x80290100, 0, creation(IdentDe(TableClasse(), classe), DonnerIdentPeriode(4), "Grec")), 1);
  EXPECT_EQ(TableJeuCoefficient().Nombre(), avant + 1);
  // The request leaves the new set current. It was sent with period 4 and is stored under period
  // 1, like a set created by a direct call.
  EXPECT_EQ(+JeuCoefficientCourant().Periode, 1u);
}

// Sets up two sets that share a class and a subject, so that a deletion reaching too far would
// show in the relations or coefficients of the other one.
TEST_F(JeuCoefficient, DeletingASetTakesEveryStudentsRelationAndItsCoefficientsEachAnnounced) {
  const uint32_t latin = Jeu(classe, "Latinistes", 1), grec = Jeu(classe, "Grec", 1);
  const uint32_t francais = CreerM("FRANCAIS");
  const uint32_t e1 = CreerE("GARCIA"), e2 = CreerE("DAVID"), e3 = CreerE("ROUX");
  // The third argument is the set. "Latinistes" gets two coefficients, "Grec" one, and set 0, the
  // standard one, the last; the counts after the deletions rest on this split.
  ASSERT_NE(Coe(maths, 0, latin, 1, 512, classe), 0u);
  ASSERT_NE(Coe(francais, 0, latin, 1, 768, classe), 0u);
  ASSERT_NE(Coe(maths, 0, grec, 1, 640, classe), 0u);
  ASSERT_NE(Coe(maths, 0, 0, 1, 384, classe), 0u);
  ASSERT_TRUE(Affecter(e1, latin, 1) && Affecter(e2, latin, 2) && Affecter(e3, grec, 1));
  bool utilise = false;
  TableJeuCoefficient().SurReference(latin, [&] { return utilise = EstJeuCoefficientUtiliseParEleves(), true; });
  EXPECT_TRUE(utilise);
  MettreEnService();
  {
    // The block ends the capture after one request, so the list compared below holds the notices
    // of that deletion.
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80290301, IdentDe(TableJeuCoefficient(), latin), {}), 1);
    const int32_t rej = TableRelationEleveJeuCoefficient().NumeroTable(), coe = TableCoefficient().NumeroTable(),
                  jeu = TableJeuCoefficient().NumeroTable();
    // Order matters here: two student relations, two coefficients, then the set itself, so what
    // depends on the set is announced as gone before the set.
    EXPECT_EQ(Notices(envoi), (std::vector<std::pair<int32_t, uint8_t>>{{rej, CM_Suppression},
                                                                         {rej, CM_Suppression},
                                                                         {coe, CM_Suppression},
                                                                         {coe, CM_Suppression},
                                                                         {jeu, CM_Suppression}}));
  }
  EXPECT_FALSE(TableJeuCoefficient().Existe(latin));
  // Four coefficients less the two of "Latinistes" leave those of "Grec" and of the standard set.
  EXPECT_EQ(TableCoefficient().Nombre(), 2u);
  EXPECT_EQ(JeuEleve(e1, 1), 0u);
  EXPECT_EQ(JeuEleve(e3, 1), grec);
  // The ident no longer leads to a set, so a second deletion answers 0.
  EXPECT_EQ(Requete(0x80290301, IdentDe(TableJeuCoefficient(), latin), {}), 0);
  // The plain deletion leaves nothing naming the set either.
  EXPECT_EQ(Requete(0x80290300, IdentDe(TableJeuCoefficient(), grec), {}), 1);
  EXPECT_EQ(JeuEleve(e3, 1), 0u);
  // What is left is the coefficient of set 0, which belongs to no deleted set.
  EXPECT_EQ(TableCoefficient().Nombre(), 1u);
  EXPECT_EQ(TableRelationEleveJeuCoefficient().Nombre(), 0u);
}

TEST_F(JeuCoefficient, AStudentsSetServesTheStandardPeriodsAndAFreePeriodCarriesItsOwn) {
  const uint32_t libre = PeriodeLibre("Oral blanc"), autreLibre = PeriodeLibre("Brevet blanc 2");
  const uint32_t latin = Jeu(classe, "Latinistes", 1), oral = Jeu(classe, "Oral", libre);
  const uint32_t e = CreerE("GARCIA");
  ASSERT_TRUE(Affecter(e, latin, 3));
  ASSERT_TRUE(Affecter(e, oral, libre));
  EXPECT_EQ(TableRelationEleveJeuCoefficient().Nombre(), 2u);
  // Period 0 and a free period without a relation both read as 0: a free period does not fall back
  // on the set of the standard periods.
  const struct {
    uint32_t Periode, Jeu;
  } lus[] = {{0, 0}, {1, latin}, {2, latin}, {3, latin}, {5, latin}, {6, latin}, {libre, oral}, {autreLibre, 0}};
  for (const auto& l : lus) EXPECT_EQ(JeuEleve(e, l.Periode), l.Jeu) << l.Periode;

  // Set 0 takes the set away: True when there was one, then False.
  EXPECT_TRUE(Affecter(e, 0, 2));
  // The removal was asked for period 2 and is seen from period 1, since one relation serves the
  // standard periods; the free period's relation is untouched.
  EXPECT_EQ(JeuEleve(e, 1), 0u);
  EXPECT_EQ(JeuEleve(e, libre), oral);
  EXPECT_FALSE(Affecter(e, 0, 2));
  // A creation needs a student, a set and a period the base holds.
  EXPECT_FALSE(CreerRelationEleveJeuCoefficient(e, 0, 1));
  EXPECT_FALSE(CreerRelationEleveJeuCoefficient(e, latin, 999));
  EXPECT_FALSE(CreerRelationEleveJeuCoefficient(999, latin, 1));
  // The student still has "Oral" for this free period. The creation refuses a second relation and
  // does not replace the first.
  EXPECT_FALSE(CreerRelationEleveJeuCoefficient(e, latin, libre));  // one relation a period
  std::vector<uint8_t> creation = U32s({IdentDe(TableEleve(), e), IdentDe(TableJeuCoefficient(), latin), 999});
  EXPECT_EQ(Requete(0x80300100, 0, creation), 0);
  // The period is the third word, at byte 8. Overwriting it with a known ident turns the refused
  // request into a valid one.
  octets_le::EcrireU32(creation.data() + 8, DonnerIdentPeriode(1));
  EXPECT_EQ(Requete(0x80300100, 0, creation), 1);
  EXPECT_EQ(JeuEleve(e, 4), latin);

  // The student's own codes give and take the set of period 1 by its ident.
  EXPECT_EQ(Requete(0x802A020D, IdentDe(TableEleve(), e), U32s({IdentDe(TableJeuCoefficient(), oral)})), 1);
  // "Oral" was created for a free period, yet the request puts it on period 1, and period 6 reads
  // it from there.
  EXPECT_EQ(JeuEleve(e, 6), oral);
  // An unknown ident is refused and leaves the set in place, whereas ident 0 is a valid request to
  // remove it.
  EXPECT_EQ(Requete(0x802A020D, IdentDe(TableEleve(), e), U32s({4242})), 0);
  EXPECT_EQ(JeuEleve(e, 6), oral);
  EXPECT_EQ(Requete(0x802A020D, IdentDe(TableEleve(), e), U32s({0})), 1);
  EXPECT_EQ(JeuEleve(e, 6), 0u);
  // The student's deletion takes his relations.
  ASSERT_TRUE(TableEleve().SurReference(e, [] { return SupprimerEleve(), true; }));
  // The standard relation went with the request above, so the one deleted with the student is that
  // of the free period.
  EXPECT_EQ(TableRelationEleveJeuCoefficient().Nombre(), 0u);
}

TEST_F(JeuCoefficient, AListAssignmentAnswersTheStudentsWhoseRelationChanged) {
  const uint32_t latin = Jeu(classe, "Latinistes", 1);
  const uint32_t e1 = CreerE("GARCIA"), e2 = CreerE("DAVID"), e3 = CreerE("ROUX");
  ASSERT_TRUE(Affecter(e2, latin, 1));
  const auto ident = [](uint32_t eleve) { return IdentDe(TableEleve(), eleve); };
  // The set travels as the request's own ident; the data hold the period ident, the count and the
  // student idents. `repondu` tells an absent reply from one that lists nobody, as both return an
  // empty vector.
  const auto requete = [&](uint32_t jeu, uint32_t periode, const std::vector<uint32_t>& idents, bool& repondu) {
    std::vector<uint32_t> v = {DonnerIdentPeriode(periode), uint32_t(idents.size())};
    v.insert(v.end(), idents.begin(), idents.end());
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80300201, jeu, U32s(v)), 1);
    repondu = !envoi.serveur.reponses.empty();
    return repondu ? IdentsReponse(envoi.serveur.reponses.back().donnees) : std::vector<uint32_t>{};
  };
  bool repondu = false;
  // e2 already had the set: listed all the same.
  EXPECT_EQ(requete(IdentDe(TableJeuCoefficient(), latin), 3, {ident(e1), ident(e2), ident(e3)}, repondu),
            (std::vector<uint32_t>{ident(e1), ident(e2), ident(e3)}));
  // Assigned through period 3 and read through period 2. The count of 3 shows that the relation e2
  // already had was not doubled.
  for (uint32_t e : {e1, e2, e3}) EXPECT_EQ(JeuEleve(e, 2), latin);
  EXPECT_EQ(TableRelationEleveJeuCoefficient().Nombre(), 3u);
  // Set 0 (or an unknown one) takes it away from those who had it.
  ASSERT_TRUE(Affecter(e3, 0, 1));
  // e3 lost the set just before and 9999 is no student, so e1 alone is listed. The relation left
  // is that of e2.
  EXPECT_EQ(requete(4242, 1, {ident(e1), ident(e3), 9999}, repondu), std::vector<uint32_t>{ident(e1)});
  EXPECT_EQ(TableRelationEleveJeuCoefficient().Nombre(), 1u);
  // An empty list changes nothing and sends nothing.
  EXPECT_TRUE(requete(IdentDe(TableJeuCoefficient(), latin), 1, {}, repondu).empty());
  EXPECT_FALSE(repondu);
  EXPECT_EQ(TableRelationEleveJeuCoefficient().Nombre(), 1u);
}

// A teacher's file: sets and student relations matched with the base's or created.
TEST_F(JeuCoefficient, ATeachersFileKeepsTheBasesSetForAStudentAndPeriodAndAddsWhatItLacks) {
  const uint32_t latin = Jeu(classe, "Latinistes", 1);
  const uint32_t e1 = CreerE("GARCIA"), e2 = CreerE("DAVID");
  ASSERT_TRUE(Affecter(e1, latin, 1));
  const uint32_t identClasse = IdentDe(TableClasse(), classe);
  // A set record is 32 bytes: its ident, a zero word, the class and period idents, then the label
  // block at byte 16 with its length first and the text from byte 17.
  const auto jeuFichier = [&](uint32_t identJeu, const std::string& libelle) {
    std::vector<uint8_t> r = U32s({identJeu, 0, identClasse, DonnerIdentPeriode(1), 0, 0, 0, 0});
    r[16] = uint8_t(libelle.size());
    std::copy(libelle.begin(), libelle.end(), r.begin() + 17);
    return std::string(r.begin(), r.end());
  };
  const auto relationFichier = [&](uint32_t identRelation, uint32_t eleve, uint32_t identJeu) {
    const std::vector<uint8_t> r = U32s({identRelation, IdentDe(TableEleve(), eleve), identJeu, DonnerIdentPeriode(1)});
    return std::string(r.begin(), r.end());
  };
  ModifierProfesseurConnecte(prof);
  CreerCorrespondances();
  // The class, period and student idents are mapped to themselves, so the file's records find the
  // base's. Table 37, the sets, is left out on purpose of this setup: its pairs come from reading
  // ".JEU".
  AjouterCorrespondanceIdent(14, int32_t(identClasse), int32_t(identClasse));
  AjouterCorrespondanceIdent(36, int32_t(DonnerIdentPeriode(1)), int32_t(DonnerIdentPeriode(1)));
  for (uint32_t e : {e1, e2}) AjouterCorrespondanceIdent(38, int32_t(IdentDe(TableEleve(), e)), int32_t(IdentDe(TableEleve(), e)));
  {
    TModeFichierProfesseur mode;
    // Sets have to be read before relations: the relations name set 81, which can be translated
    // once ".JEU" has been read. Set 80 differs from the base's "Latinistes" by case alone.
    TFluxMemoire jeux(jeuFichier(80, "LATINISTES") + jeuFichier(81, "Grec"));
    DonnerTableMonoFichier(".JEU")->Lire(jeux, 2, {"", 10, 0, 1, 0});
    TFluxMemoire relations(relationFichier(90, e1, 81) + relationFichier(91, e2, 81));
    DonnerTableMonoFichier(".REJ")->Lire(relations, 2, {"", 10, 0, 1, 0});
  }
  // The ident is translated in place, and this must come before `DetruireCorrespondances`, which
  // ends the use of the pairs.
  int32_t ident = 80;
  ASSERT_TRUE(TraduireIdentFichier(ident, 37));
  EXPECT_EQ(uint32_t(ident), IdentDe(TableJeuCoefficient(), latin));  // matched on key 2
  DetruireCorrespondances();
  ASSERT_EQ(TableJeuCoefficient().Nombre(), 2u);
  // The last ident given out belongs to the newest set, the one created from the file.
  const uint32_t grec = TableJeuCoefficient().DonnerReference(TableJeuCoefficient().ProchainIdent() - 1);
  EXPECT_EQ(LireJeu(grec).Libelle.Lire(), "Grec");
  EXPECT_EQ(JeuEleve(e1, 1), latin);  // the base's set kept
  EXPECT_EQ(JeuEleve(e2, 1), grec);
}

}  // namespace
}  // namespace korvale
