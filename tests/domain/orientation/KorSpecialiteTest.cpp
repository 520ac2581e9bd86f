/*
 * Checks how orientations, their specialities, options and activity sectors are created, linked,
 * deleted and merged in a new base. A speciality belongs to an orientation, may refer to a sector,
 * and is tied to options by separate link records. Direct calls take record numbers or act on a
 * table's current record, whereas requests name records by ident, so the tests convert with
 * DonnerIdent before they build a request. A successful creation leaves the new record current,
 * and both the helpers and several checks depend on that.
 */
#include "domain/orientation/KorSpecialite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

// The creation helpers turn a refusal into 0, so a test can keep the record number and check
// success with one value. They read the number at once, before another creation moves the table's
// current record.
class Specialite : public essai::OrientationDeTest {
 protected:
  uint32_t Option(const char* a, const char* b, const char* c) {
    return CreerOptionOrientation(a, b, c) ? TableOptionOrientation().NumeroCourant() : 0;
  }
  uint32_t CreerO(const std::string& libelle) {
    return CreerOrientation(libelle, 1) ? TableOrientation().NumeroCourant() : 0;
  }
  uint32_t CreerS(const std::string& libelle, uint32_t orientation) {
    return CreerSpecialite(libelle, orientation) ? TableSpecialite().NumeroCourant() : 0;
  }
  TArticleSecteurDActivite Secteur(uint32_t n) { return CopieArticle<TArticleSecteurDActivite>(TableSecteurDActivite(), n); }
};

TEST_F(Specialite, AnOptionShowsItsThirdCodeOnlyAfterASecond) {
  // The triples all differ, so none is refused as a duplicate. "A", "", "C" is stored but shows as
  // "A", because the third code waits for a second; three empty codes are also accepted and give
  // an empty label.
  struct {
    const char *a, *b, *c, *libelle;
  } const cas[] = {{"A", "", "C", "A"}, {"A", "B", "", "A - B"}, {"A", "B", "C", "A - B - C"}, {"", "", "", ""}};
  for (const auto& o : cas) {
    const uint32_t n = Option(o.a, o.b, o.c);
    ASSERT_NE(n, 0u) << o.libelle;
    EXPECT_EQ(DonnerLibelleOptionOrientation(n), o.libelle);
  }
  EXPECT_EQ(DonnerLibelleOptionOrientation(0), "");
  // The three codes together are unique whatever their case.
  const int32_t compteur = Compteur(82);
  // Differs from the stored "A", "B", "C" by case alone, so it is refused, and the refusal must
  // leave the counter where it was.
  EXPECT_FALSE(CreerOptionOrientation("a", "b", "c"));
  EXPECT_EQ(Compteur(82), compteur);
  // The position of a code counts: this is not the triple "A", "", "C" made above.
  EXPECT_NE(Option("A", "C", ""), 0u);
}

TEST_F(Specialite, ADeletionListDeletesTheOptionsItNamesAndGivesBackTheOthers) {
  const uint32_t a = Option("A", "", ""), b = Option("B", "", ""), c = Option("C", "", "");
  // 999 names no option and comes back, while a and c are deleted and b, which is not in the list,
  // stays.
  EXPECT_EQ(SupprimerOptionsOrientationDeLaListe({a, 999, c}), std::vector<uint32_t>{999});
  EXPECT_EQ(TableOptionOrientation().Numeros(), std::vector<uint32_t>{b});
  // By request: the idents that named none come back after the success byte.
  const uint32_t identB = TableOptionOrientation().DonnerIdent(b);
  // Emptied so that the answer read below can only come from this request.
  envoi.serveur.reponses.clear();
  // Two idents are announced: 777, which names nothing, and that of b. The result is still 1, and
  // the answer carries a count of 1 followed by 777.
  EXPECT_EQ(Requete(0x80520301, 0, essai::TDonnees().U32(2).U32(777).U32(identB).octets), 1);
  EXPECT_EQ(TableOptionOrientation().Nombre(), 0u);
  ASSERT_FALSE(envoi.serveur.reponses.empty());
  EXPECT_EQ(envoi.serveur.reponses.back().donnees, essai::TDonnees().U8(1).U32(1).U32(777).octets);
}

// The clean-up of the options no student's record names runs over the whole domain, with the
// students' records (tests/domain/CrochetsDomaineTest.cpp).

TEST_F(Specialite, ALabelIsUniqueWithinItsOrientation) {
  const uint32_t seconde = CreerO("2GT"), cap = CreerO("CAP");
  const uint32_t sciences = CreerS("Sciences", seconde);
  ASSERT_NE(sciences, 0u);
  // The same label in another case is free under CAP, then refused under the orientation that
  // already holds "Sciences".
  EXPECT_NE(CreerS("SCIENCES", cap), 0u);
  EXPECT_EQ(CreerS("SCIENCES", seconde), 0u);
  EXPECT_EQ(CreerS("Lettres", 999), 0u);  // no such orientation
  const uint32_t lettres = CreerS("Lettres", seconde);
  EXPECT_EQ(DonnerNombreSpecialitesDeLOrientation(seconde), 2u);
  // Label order within the orientation.
  ASSERT_TRUE(PositionnerNiemeSpecialiteDeLOrientation(1, seconde));
  // Ranks start at 1 and follow the label, not the creation order: "Lettres" was made after
  // "Sciences" but comes first. With two specialities, rank 3 fails.
  EXPECT_EQ(TableSpecialite().NumeroCourant(), lettres);
  EXPECT_FALSE(PositionnerNiemeSpecialiteDeLOrientation(3, seconde));
  // By request: [label ShortString 40][3 bytes][orientation ident].
  const uint32_t identCap = TableOrientation().DonnerIdent(cap);
  EXPECT_EQ(Requete(0x80500100, 0, essai::TDonnees().Texte("Hotellerie", 40).Zeros(3).U32(identCap).octets), 1);
  // 4444 is the ident of no orientation, so the request is refused.
  EXPECT_EQ(Requete(0x80500100, 0, essai::TDonnees().Texte("Cuisine", 40).Zeros(3).U32(4444).octets), 0);
  // Options of a speciality, in the order of their codes.
  const uint32_t grec = Option("GREC", "", ""), latin = Option("LATIN", "", ""), allemand = Option("ALLEMAND", "", "");
  // Linked before grec on purpose: rank 2 below is latin only if the options are sorted by code
  // instead of by link order.
  ASSERT_TRUE(CreerRelationSpecialiteOption(latin, sciences));
  ASSERT_TRUE(CreerRelationSpecialiteOption(grec, sciences));
  EXPECT_FALSE(CreerRelationSpecialiteOption(grec, sciences));
  EXPECT_FALSE(CreerRelationSpecialiteOption(9999, sciences));
  // The calls inside take no speciality; they work on the current one, which SurReference sets to
  // sciences.
  TableSpecialite().SurReference(sciences, [&] {
    EXPECT_EQ(DonnerNombreOptionsDeLaSpecialite(), 2u);
    EXPECT_TRUE(PositionnerNiemeOptionDeLaSpecialite(2));
    EXPECT_EQ(TableOptionOrientation().NumeroCourant(), latin);
    EXPECT_FALSE(RechercherRelationSpecialiteOption(allemand));
    return true;
  });
  EXPECT_FALSE(EstRelationSpecialiteOptionUtilisee());
  // An option that goes takes its links.
  TableOptionOrientation().SurReference(latin, SupprimerOptionOrientationCourante);
  // Of the two links, the one to latin went with its option and the one to grec remains.
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 1u);
  // After a base was converted, a link that lost its option goes.
  TableRelationSpecialiteOption().Parcourir([] {
    // Written straight into the current record to get a link without option, which the creation
    // call would not be asked for here. A failed write returns true and stops the walk.
    RelationSpecialiteOptionCourante().Option = 0;  // as an older base may hold it
    return !ModifierXi(TableRelationSpecialiteOption().Xi());
  });
  TraiterApresChargementTables();
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 1u);
  // The same treatment, run just before outside a conversion, left the broken link in place; it is
  // removed only while OP_Conversion is under way.
  base->CommencerOperation(OP_Conversion);
  TraiterApresChargementTables();
  base->TerminerOperation(OP_Conversion);
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 0u);
}

TEST_F(Specialite, SectorsAreMadeOnceAndKeepTheirRank) {
  ASSERT_EQ(TableSecteurDActivite().Nombre(), 5u);
  const std::vector<uint32_t> secteurs = TableSecteurDActivite().Numeros(3);  // rank order
  // The default ranks run from 1 to 5 without a gap.
  for (size_t i = 0; i < secteurs.size(); ++i) EXPECT_EQ(+Secteur(secteurs[i]).Rang, int32_t(i + 1));
  CreerSecteursDActiviteParDefaut();
  EXPECT_EQ(TableSecteurDActivite().Nombre(), 5u);
  const uint32_t premier = secteurs.front(), ident = TableSecteurDActivite().DonnerIdent(premier);
  // The rank is set to 8 before the whole record is sent, so the check below also proves that the
  // record's change keeps the rank.
  EXPECT_EQ(Requete(0x804F0201, ident, essai::TDonnees().U32(8).octets), 1);
  EXPECT_EQ(Requete(0x804F0200, ident, essai::TDonnees().U32(ident).Texte("Agricole", 30).Zeros(1).octets), 1);
  EXPECT_EQ(Secteur(premier).Libelle.Lire(), "Agricole");
  EXPECT_EQ(+Secteur(premier).Rang, 8);
  // A sector that goes is taken off its specialities.
  const uint32_t s = CreerS("Vigne", CreerO("BTSA"));
  // CreerS has just made the speciality current, so this copies "Vigne" without a search.
  TArticleSpecialite a = SpecialiteCourante();
  a.Secteur = premier;
  ASSERT_TRUE(ModifierSpecialiteCourante(a));
  // The sector is reported as not deletable, yet the direct deletion below still clears the
  // speciality's reference. A caller that wants to respect this answer has to ask first.
  ASSERT_TRUE(TableSecteurDActivite().SurReference(premier, [] { return EstSecteurDActiviteNonSupprimable(); }));
  TableSecteurDActivite().SurReference(premier, SupprimerSecteurDActiviteCourant);
  // Read again from the table, since the copy in a still holds the old sector number.
  EXPECT_EQ(+CopieArticle<TArticleSpecialite>(TableSpecialite(), s).Secteur, 0u);
}

TEST_F(Specialite, AnotherBasesSpecialityMergesUnderItsTranslatedOrientation) {
  const uint32_t cap = CreerO("CAP");
  TTranslateurCle translateur;
  TImportateurAutreBase importateur{.Translateur = translateur};
  // The other base's orientation 12 is this base's CAP, by its label.
  TArticleOrientation orientation{};
  orientation.Libelle.Ecrire("cap");
  orientation.Type = 2;
  // The orientation has to be imported before its specialities: this records 12 as the number of
  // CAP, which the speciality's import then looks up. The label matches despite its case, so no
  // second orientation is made.
  ASSERT_TRUE(ImporterArticleAutreBase(".ORI", OctetsArticle(orientation), 12, importateur));
  EXPECT_EQ(TraduireReferenceImport(translateur, ".ORI", 12), cap);
  EXPECT_EQ(TableOrientation().Nombre(), 1u);
  TArticleSpecialite specialite{};
  specialite.Libelle.Ecrire("Cuisine");
  specialite.Orientation = 12;
  specialite.Secteur = 3;  // not translated: none
  specialite.Code.Ecrire("C01");
  ASSERT_TRUE(ImporterArticleAutreBase(".SPE", OctetsArticle(specialite), 5, importateur));
  const uint32_t cuisine = TraduireReferenceImport(translateur, ".SPE", 5);
  ASSERT_NE(cuisine, 0u);
  const TArticleSpecialite lu = CopieArticle<TArticleSpecialite>(TableSpecialite(), cuisine);
  EXPECT_EQ(+lu.Orientation, cap);
  EXPECT_EQ(+lu.Secteur, 0u);
  EXPECT_EQ(lu.Code.Lire(), "C01");
  // Without its orientation, nothing.
  specialite.Orientation = 13;
  // No orientation 13 was imported, so its number has no translation and the table keeps just
  // "Cuisine".
  ImporterArticleAutreBase(".SPE", OctetsArticle(specialite), 6, importateur);
  EXPECT_EQ(TableSpecialite().Nombre(), 1u);
}

}  // namespace
}  // namespace korvale
