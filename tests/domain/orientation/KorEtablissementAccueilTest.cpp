/*
 * Runs the host establishments of the orientation domain against a small base: their links, their
 * language list, the zones they refer to, the processing after loading and the import from another
 * base. Four tables link an establishment to orientations, specialities, speciality-option pairs
 * and languages, and the tests count those links before and after each deletion. The deletion
 * functions take no record number and act on the current record of their table, so a search or
 * SurReference has to set it first. Creations leave the new record current, which is how the tests
 * learn its number.
 */
#include "domain/orientation/KorEtablissementAccueil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/files/MonoFichier.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

class EtablissementAccueil : public essai::OrientationDeTest {
 protected:
  // Gives 0 when the creation is refused. The default code is shared on purpose: LYCEE A and LYCEE
  // B both exist under it, since their names differ.
  uint32_t Etablissement(const std::string& nom, const std::string& code = "0450001A") {
    return CreerEtablissementDAccueil(code, nom, "45", "ORLEANS") ? TableEtablissementDAccueil().NumeroCourant() : 0;
  }
  uint32_t Langue(const std::string& libelle) { return CreerLV1(libelle) ? TableLV1().NumeroCourant() : 0; }
  uint32_t Dernier(TTableDomaine& t) { return t.NumeroCourant(); }
  // The establishment's links, table by table: orientations, specialities, option pairs, languages.
  std::vector<uint32_t> Liens(uint32_t etablissement) {
    // One count for each table, in the order of the loop; the expected vectors below, such as {0,
    // 0, 0, 1} for a lone language link, rely on that order.
    std::vector<uint32_t> n;
    for (TTableDomaine* t : {&TableRelationOrientationEtablissementAccueil(), &TableRelationSpecialiteEtablissementAccueil(),
                             &TableRelationOptionEtablissementAccueil(), &TableRelationEtablissementAccueilLV1()})
      n.push_back(uint32_t(t->Numeros(0, [t, etablissement] {
                             // The establishment is the first record of a language link, the second of the others.
                             const uint32_t* mots = reinterpret_cast<const uint32_t*>(t->Article() + 8);
                             // `mots` starts at byte 8 of the record, so the establishment is read
                             // at byte 8 in .REL and at byte 12 in the other three tables. The
                             // std::string makes this a comparison of text, not of pointers.
                             return mots[t->Description().Extension == std::string(".REL") ? 0 : 1] == etablissement;
                           }).size()));
    return n;
  }
};

TEST_F(EtablissementAccueil, DeletionsTakeTheLinksAtThatEstablishmentOnly) {
  const uint32_t lycee = Etablissement("LYCEE A"), autre = Etablissement("LYCEE B");
  ASSERT_TRUE(CreerOrientation("2GT", 2));
  const uint32_t seconde = TableOrientation().NumeroCourant();
  ASSERT_TRUE(CreerSpecialite("Sciences", seconde));
  const uint32_t sciences = TableSpecialite().NumeroCourant();
  ASSERT_TRUE(CreerOptionOrientation("LATIN", "", ""));
  ASSERT_TRUE(CreerRelationSpecialiteOption(TableOptionOrientation().NumeroCourant(), sciences));
  // An option is linked to an establishment through its pair with a speciality, so the pair's
  // number is kept, not the option's.
  const uint32_t paire = TableRelationSpecialiteOption().NumeroCourant();
  const uint32_t anglais = Langue("ANGLAIS");
  // Both establishments get the same four links, so a deletion that reached too far would show in
  // the counts of the other one.
  for (uint32_t e : {lycee, autre}) {
    ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(seconde, e));
    ASSERT_TRUE(CreerRelationSpecialiteEtablissementAccueil(sciences, e));
    ASSERT_TRUE(CreerRelationOptionEtablissementAccueil(paire, e));
    ASSERT_TRUE(CreerRelationEtablissementAccueilLV1(e, anglais));
  }
  EXPECT_FALSE(CreerRelationEtablissementAccueilLV1(lycee, anglais));  // the pair exists
  EXPECT_FALSE(CreerRelationEtablissementAccueilLV1(lycee, 999));      // no such language
  // Still one language link: neither refused creation left a record behind.
  EXPECT_EQ(Liens(lycee), (std::vector<uint32_t>{1, 1, 1, 1}));
  // The orientation link of one establishment takes the speciality and option links there.
  ASSERT_TRUE(TableOrientation().SurReference(seconde, [lycee] { return RechercherRelationOrientationEtablissementAccueil(lycee); }));
  // Deletes the link that the search just above left current; a call that moves this table's
  // current record must not come between the two.
  SupprimerRelationOrientationEtablissementAccueilCourante();
  // The language link stays, as it hangs on the establishment alone and not on an orientation.
  EXPECT_EQ(Liens(lycee), (std::vector<uint32_t>{0, 0, 0, 1}));
  EXPECT_EQ(Liens(autre), (std::vector<uint32_t>{1, 1, 1, 1}));
  // An establishment takes its four kinds of links.
  TableEtablissementDAccueil().SurReference(autre, SupprimerEtablissementDAccueilCourant);
  EXPECT_EQ(Liens(autre), (std::vector<uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Liens(lycee), (std::vector<uint32_t>{0, 0, 0, 1}));
  // The orientation takes the links left of its own.
  ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(seconde, lycee));
  TableOrientation().SurReference(seconde, SupprimerOrientationCourante);
  EXPECT_EQ(Liens(lycee), (std::vector<uint32_t>{0, 0, 0, 1}));
  // The pair goes as well: its speciality, `sciences`, was created under the deleted orientation.
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 0u);
}

TEST_F(EtablissementAccueil, LanguagesListAndZones) {
  const uint32_t lycee = Etablissement("LYCEE A");
  // The list is built for the current establishment, hence the call inside SurReference; with no
  // link yet it is an empty text.
  ASSERT_TRUE(TableEtablissementDAccueil().SurReference(lycee, [] { return DonnerListeLV1EtablissementAccueil().empty(); }));
  ASSERT_TRUE(CreerRelationEtablissementAccueilLV1(lycee, Langue("ANGLAIS")));
  ASSERT_TRUE(CreerRelationEtablissementAccueilLV1(lycee, Langue("ALLEMAND")));
  // Refused because ANGLAIS exists: labels are unique whatever their case.
  EXPECT_FALSE(CreerLV1("anglais"));
  TableEtablissementDAccueil().SurReference(lycee, [] {
    // The languages come in the order they were linked, not in alphabetical order.
    EXPECT_EQ(DonnerListeLV1EtablissementAccueil(), "ANGLAIS, ALLEMAND");
    return true;
  });
  // Six zones, ranked 1 to 6; the family has no rank request; a zone that goes leaves no
  // establishment holding its number.
  ASSERT_EQ(TableZone().Nombre(), 6u);
  // The checks below need this order to follow the rank: the last zone has rank 6 and the second
  // has rank 2.
  const std::vector<uint32_t> zones = TableZone().Numeros(3);
  const int32_t rang = CopieArticle<TArticleZone>(TableZone(), zones.back()).Rang;  // packed: read by value
  EXPECT_EQ(rang, 6);
  // The mono-file's record holds the rank before the label.
  TFluxMemoire flux;
  ASSERT_TRUE(DonnerTableMonoFichier(".ZON")->Ecrire(flux, nullptr));
  ASSERT_EQ(flux.Donnees().size(), 6u * 32);
  // Records take 32 bytes, so 32 + 4 is the rank of the second zone, and its label, a length byte
  // then up to 20 characters, starts at 32 + 8.
  EXPECT_EQ(octets_le::LireU32(flux.Donnees().data() + 32 + 4), 2u);
  EXPECT_EQ(LireTexteCourt(flux.Donnees().data() + 32 + 8, 20), CopieArticle<TArticleZone>(TableZone(), zones[1]).Libelle.Lire());
  const uint32_t ident = TableZone().DonnerIdent(zones.front());
  EXPECT_EQ(Requete(0x80530201, ident, essai::TDonnees().U32(9).octets), 0);
  TArticleEtablissementDAccueil a = CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), lycee);
  a.Zone = zones.front();
  ASSERT_TRUE(TableEtablissementDAccueil().SurReference(lycee, [&a] { return ModifierEtablissementDAccueilCourant(a); }));
  ASSERT_TRUE(TableZone().SurReference(zones.front(), EstZoneUtilisee));
  // A zone in use can still be deleted; the establishment that held it goes back to 0, no zone.
  TableZone().SurReference(zones.front(), SupprimerZoneCourante);
  EXPECT_EQ(CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), lycee).Zone, 0u);
  // By request, a whole zone record keeps its rank.
  const uint32_t deuxieme = zones[1], identDeuxieme = TableZone().DonnerIdent(deuxieme);
  // The request has no place for a rank: 4 bytes of ident, 21 of label and 3 of filler make 28,
  // against 32 in the file. The rank 2 checked below therefore comes from the stored record.
  EXPECT_EQ(Requete(0x80530200, identDeuxieme, essai::TDonnees().U32(identDeuxieme).Texte("Secteur", 20).Zeros(3).octets), 1);
  const int32_t rangDeuxieme = CopieArticle<TArticleZone>(TableZone(), deuxieme).Rang;
  EXPECT_EQ(rangDeuxieme, 2);
}

TEST_F(EtablissementAccueil, LanguageLinksWithoutLanguageGoAfterOlderFilesOrARepair) {
  struct {
    TypeVersion version;
    bool reparation;
    // Number of links left. Build 12 keeps the link without a language unless a repair is asked
    // for; build 11 loses it without any repair.
    uint32_t reste;
  } const cas[] = {{{"", 8, 0, 0, 12}, false, 1}, {{"", 8, 0, 0, 12}, true, 0}, {{"", 8, 0, 0, 11}, false, 0}};
  for (const auto& c : cas) {
    // The previous base is released first: with the assignment alone, the new one would be built
    // while the old one was still alive.
    base.reset();
    base = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", c.version);
    ASSERT_TRUE(CreerRelationEtablissementAccueilLV1(Etablissement("LYCEE A"), Langue("ANGLAIS")));
    // As a file read with a language ident that named nothing leaves it.
    reinterpret_cast<uint32_t*>(TableRelationEtablissementAccueilLV1().Article())[3] = 0;
    // The creation refuses a language that does not exist, so the link is made whole, then its
    // word 3 (byte 12, the language) is set to 0 in the current record and written back.
    ASSERT_TRUE(ModifierXi(TableRelationEtablissementAccueilLV1().Xi()));
    if (c.reparation) CrochetsService().ReparationDemandee.Installer("essai", [] { return true; });
    TraiterApresChargementTables();
    // Removed in each case, even where it was not installed; otherwise the repair asked for in the
    // second case would still be on in the third and hide what the version alone does.
    CrochetsService().ReparationDemandee.Retirer("essai");
    EXPECT_EQ(TableRelationEtablissementAccueilLV1().Nombre(), c.reste) << c.version.Construction << " " << c.reparation;
  }
}

TEST_F(EtablissementAccueil, AnotherBasesEstablishmentIsTheOneOfExactlyItsCodeAndName) {
  const uint32_t lycee = Etablissement("LYCEE A", "0450001A");
  TTranslateurCle translateur;
  TImportateurAutreBase importateur{.Translateur = translateur};
  TArticleEtablissementDAccueil a{};
  a.Code.Ecrire("0450001A");
  a.Nom.Ecrire("LYCEE A");
  a.Ville.Ecrire("MONTARGIS");
  a.Zone = 4;  // not translated: none
  ASSERT_TRUE(ImporterArticleAutreBase(".ETC", OctetsArticle(a), 7, importateur));
  // The other base's number 7 now leads to the establishment that was already here, so links
  // imported later can be translated to it.
  EXPECT_EQ(TraduireReferenceImport(translateur, ".ETC", 7), lycee);
  // The match is not only recognised: its other fields take the imported values.
  EXPECT_EQ(CopieArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), lycee).Ville.Lire(), "MONTARGIS");
  a.Code.Ecrire("0450002B");
  ImporterArticleAutreBase(".ETC", OctetsArticle(a), 8, importateur);
  a.Code.Ecrire("0450001a");  // another case is another code
  ImporterArticleAutreBase(".ETC", OctetsArticle(a), 9, importateur);
  // The first import reused LYCEE A; 0450002B and 0450001a each created a record, though the name
  // is the same.
  EXPECT_EQ(TableEtablissementDAccueil().Nombre(), 3u);
}

}  // namespace
}  // namespace korvale
