/*
 * Exercises orientations and the records attached to them: natures, level relations, specialities,
 * options and links to host establishments. Rows are created directly, by request or from a file,
 * then changed or deleted, and the tests check which dependants follow and which stay. Several
 * tests compare ident counters and notifications before and after a call, to show that a refused
 * or empty change leaves no trace. The creation functions make the new row current, which the
 * helpers use to return its number. Requests and files need idents instead, obtained through
 * DonnerIdent.
 */
#include "domain/orientation/KorOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/objects/Flux.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

class Orientation : public essai::OrientationDeTest {
 protected:
  uint32_t CreerO(const std::string& libelle, uint8_t type = 1) {
    return CreerOrientation(libelle, type) ? TableOrientation().NumeroCourant() : 0;
  }
  uint32_t Niveau(const char* nom) { return DonnerReferenceNiveauDeNom(nom); }
  uint32_t Nature(const char* libelle) {
    // The label must match exactly, case included. The filter reads each nature while it is
    // current, and 0 means that none has the label.
    const std::vector<uint32_t> n = TableNature().Numeros(0, [&] { return NatureCourante().Libelle.Lire() == libelle; });
    return n.empty() ? 0 : n.front();
  }
  int32_t RangNature(uint32_t nature) { return CopieArticle<TArticleNatureOrientation>(TableNature(), nature).Rang; }
};

TEST_F(Orientation, ALabelIsCutAndUniqueWhateverItsCase) {
  const int32_t compteur = Compteur(76);
  const uint32_t o = CreerO("2NDE GENERALE ET TECHNO");  // 23 characters
  ASSERT_NE(o, 0u);
  // Twelve characters are kept: "2NDE", a space and "GENERAL".
  EXPECT_EQ(OrientationCourante().Libelle.Lire(), "2NDE GENERAL");
  EXPECT_EQ(Compteur(76), compteur + 1);
  // The type is another one, yet the creation is refused: the label alone has to be unique.
  EXPECT_FALSE(CreerOrientation("2nde general", 2));
  EXPECT_EQ(Compteur(76), compteur + 1);  // given back
  EXPECT_EQ(TableOrientation().Nombre(), 1u);
  // By request: [label ShortString 12][type]; answered with the success and the ident.
  envoi.serveur.reponses.clear();
  EXPECT_EQ(Requete(0x804C0100, 0, essai::TDonnees().Texte("CAP", 12).U8(1).octets), 1);
  ASSERT_FALSE(envoi.serveur.reponses.empty());
  // The replies were cleared before the request, so the last one answers it, and its first byte is
  // the success flag.
  EXPECT_EQ(uint8_t(envoi.serveur.reponses.back().donnees[0]), 1);
  EXPECT_EQ(Requete(0x804C0100, 0, essai::TDonnees().Texte("cap", 12).U8(1).octets), 0);
  EXPECT_EQ(Requete(0x804C0100, 0, essai::TDonnees().Texte("BEP", 12).U8(3).octets), 0);  // no such cycle
}

TEST_F(Orientation, TheDefaultTypeFollowsTheLabel) {
  struct {
    const char* libelle;
    uint8_t type;
  } const cas[] = {{"3EME", 2},        {"2GT", 2},  {"1BT", 2},       {"APPRENTISS.", 0},
                   {"2NDE PRO", 2},    {"CAP", 1},  {"", 1},          {"2GT et plus encore", 2}};
  // "2GT et plus encore" still gives 2, so a label need not be exactly "2GT". "CAP" and an empty
  // label both give 1, and the apprenticeship label gives 0.
  for (const auto& c : cas) EXPECT_EQ(DonnerTypeOrientationParDefaut(c.libelle), c.type) << c.libelle;
  EXPECT_EQ(DonnerAbreviationTypeOrientation(0), "");
}

TEST_F(Orientation, DeletingAnOrientationTakesItsDependantsAndNoOtherRecords) {
  const uint32_t seconde = CreerO("2GT"), cap = CreerO("CAP");
  const uint32_t passage = Nature("Passage");
  ASSERT_NE(passage, 0u);
  ASSERT_TRUE(CreerRelationOrientationNiveau(seconde, Niveau("3EME"), passage));
  ASSERT_TRUE(CreerRelationOrientationNiveau(cap, Niveau("3EME"), passage));
  ASSERT_TRUE(CreerSpecialite("Sciences", seconde));
  const uint32_t sciences = TableSpecialite().NumeroCourant();
  // With equal labels, a deletion that went by label instead of by parent orientation would take
  // this one too.
  ASSERT_TRUE(CreerSpecialite("Sciences", cap));  // the same label under another orientation
  ASSERT_TRUE(CreerOptionOrientation("LATIN", "", ""));
  const uint32_t latin = TableOptionOrientation().NumeroCourant();
  ASSERT_TRUE(CreerRelationSpecialiteOption(latin, sciences));
  // The pair of option and speciality has a number of its own, which the link to the host
  // establishment uses further down.
  const uint32_t lien = TableRelationSpecialiteOption().NumeroCourant();
  // The host-establishment links of the orientation, of its speciality and of that speciality's
  // option pair; the CAP's link stays.
  ASSERT_TRUE(CreerEtablissementDAccueil("0750001A", "LYCEE HUGO", "75", "PARIS"));
  const uint32_t lycee = TableEtablissementDAccueil().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(seconde, lycee));
  ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(cap, lycee));
  ASSERT_TRUE(CreerRelationSpecialiteEtablissementAccueil(sciences, lycee));
  ASSERT_TRUE(CreerRelationOptionEtablissementAccueil(lien, lycee));
  // The deletion goes down several levels: to the specialities, to their option pairs, and to the
  // establishment links attached at each of these.
  TableOrientation().SurReference(seconde, SupprimerOrientationCourante);
  EXPECT_FALSE(TableOrientation().Existe(seconde));
  EXPECT_EQ(TableRelationOrientationEtablissementAccueil().Nombre(), 1u);  // the CAP's
  EXPECT_EQ(TableRelationSpecialiteEtablissementAccueil().Nombre(), 0u);
  EXPECT_EQ(TableRelationOptionEtablissementAccueil().Nombre(), 0u);
  // Links are deleted, but what they point to is not: the establishment stays, as does the option.
  EXPECT_TRUE(TableEtablissementDAccueil().Existe(lycee));
  EXPECT_EQ(TableRelationOrientationNiveau().Nombre(), 1u);  // the CAP's
  // Both orientations had a speciality called "Sciences"; the one left is the CAP's.
  EXPECT_EQ(TableSpecialite().Nombre(), 1u);
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 0u);
  EXPECT_TRUE(TableOptionOrientation().Existe(latin));
  // A level that goes takes its relations.
  ASSERT_TRUE(CreerNiveau("3PREPA", 1));
  const uint32_t prepa = TableNiveau().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationNiveau(cap, prepa, 0));
  // Acts on the current level, so it relies on 3PREPA still being current after the relation has
  // been created.
  SupprimerNiveau();
  EXPECT_FALSE(RechercherRelationOrientationNiveau(cap, prepa));
}

TEST_F(Orientation, ADeletedNatureIsTakenOffTheRelationsBeforeItsNumberIsGivenAgain) {
  const uint32_t cap = CreerO("CAP");
  ASSERT_TRUE(CreerNature("Essai"));
  const uint32_t essai = TableNature().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationNiveau(cap, Niveau("3EME"), essai));
  TTableDomaine::TPosition position(TableNature());
  // SurReference hands back the callback's result, so the negation makes the assertion hold when
  // SupprimerNatureCourante returns false.
  ASSERT_TRUE(TableNature().SurReference(essai, [] { return !SupprimerNatureCourante(); }));
  ASSERT_TRUE(RechercherRelationOrientationNiveau(cap, Niveau("3EME")));
  // The relation itself survives, with 0 for no nature. If it kept the old number, a nature
  // created later under that number would appear on it.
  EXPECT_EQ(RelationOrientationNiveauCourante().Nature, 0u);
}

TEST_F(Orientation, TheLevelRelationIsSetOnceAndItsNatureChanged) {
  const uint32_t cap = CreerO("CAP"), troisieme = Niveau("3EME");
  const uint32_t passage = Nature("Passage"), redoublement = Nature("Redoublement");
  // Creates the relation if the pair has none; further calls for the same pair change its nature
  // in place.
  ASSERT_TRUE(AffecterRelationOrientationNiveau(cap, troisieme, passage));
  const int32_t compteur = Compteur(78);
  const size_t notices = envoi.serveur.notifications.size();
  // Setting the same nature again succeeds without doing anything: counter 78 does not move and no
  // client is notified.
  EXPECT_TRUE(AffecterRelationOrientationNiveau(cap, troisieme, passage));  // unchanged
  EXPECT_EQ(Compteur(78), compteur);
  EXPECT_EQ(envoi.serveur.notifications.size(), notices);
  EXPECT_TRUE(AffecterRelationOrientationNiveau(cap, troisieme, redoublement));
  // Changing the nature does not add a second relation for the same orientation and level.
  EXPECT_EQ(TableRelationOrientationNiveau().Nombre(), 1u);
  EXPECT_EQ(RelationOrientationNiveauCourante().Nature, redoublement);
  // By request, an unknown nature refuses; none is no nature.
  const uint32_t identNiveau = TableNiveau().DonnerIdent(Niveau("4EME"));
  const uint32_t identCap = TableOrientation().DonnerIdent(cap);
  // The body holds the idents of level, orientation and nature in that order. An unknown ident for
  // the orientation or the nature refuses the whole request, while 0 as nature is accepted.
  EXPECT_EQ(Requete(0x804E0100, 0, essai::TDonnees().U32(identNiveau).U32(identCap).U32(9999).octets), 0);
  EXPECT_EQ(Requete(0x804E0100, 0, essai::TDonnees().U32(identNiveau).U32(9999).U32(0).octets), 0);
  EXPECT_EQ(Requete(0x804E0100, 0, essai::TDonnees().U32(identNiveau).U32(identCap).U32(0).octets), 1);
  // The walks of a level.
  ASSERT_TRUE(TableNiveau().SurReference(troisieme, [] { return PositionnerNiemeOrientationDuNiveau(1); }));
  // Positions count from 1, and a hit leaves the orientation table on the row found. CAP is the
  // level's single orientation, so position 2 fails.
  EXPECT_EQ(TableOrientation().NumeroCourant(), cap);
  EXPECT_FALSE(TableNiveau().SurReference(troisieme, [] { return PositionnerNiemeOrientationDuNiveau(2); }));
}

TEST_F(Orientation, NaturesKeepTheirRankWhereTheTableFileHasNone) {
  // The default natures, ranks 1 to 5, in an empty table only.
  ASSERT_EQ(TableNature().Nombre(), 5u);
  EXPECT_EQ(RangNature(Nature("Apprentissage")), 1);
  EXPECT_EQ(RangNature(Nature("Vie Active")), 5);
  // Called on a table that is already filled, it adds nothing.
  CreerNaturesParDefaut();
  EXPECT_EQ(TableNature().Nombre(), 5u);
  const uint32_t passage = Nature("Passage");
  const uint32_t ident = TableNature().DonnerIdent(passage);
  // The rank has a request of its own, whose body is just the new value.
  EXPECT_EQ(Requete(0x804D0201, ident, essai::TDonnees().U32(9).octets), 1);
  EXPECT_EQ(RangNature(passage), 9);
  // A whole-record change carries no rank and keeps it.
  EXPECT_EQ(Requete(0x804D0200, ident, essai::TDonnees().U32(ident).Texte("Passage direct", 20).Zeros(3).octets), 1);
  EXPECT_EQ(CopieArticle<TArticleNatureOrientation>(TableNature(), passage).Libelle.Lire(), "Passage direct");
  EXPECT_EQ(RangNature(passage), 9);
  // The table file's record (28 bytes) has no rank; the mono-file's (32 bytes) has it.
  const std::string tranche = essai::TDonnees().U32(50).Texte("Orientation", 20).Zeros(3).octets;
  // Ident 4 bytes, label 21 (a length byte and 20 characters) and padding 3 make 28.
  ASSERT_EQ(tranche.size(), 28u);
  TArticleNatureOrientation lu{};
  // Set beforehand to show that the conversion clears the rank to 0 instead of leaving what was in
  // memory.
  lu.Rang = 4;
  ASSERT_TRUE(TableNature().VersMemoire(TableNature().DispositionCourante(),
                                        reinterpret_cast<const uint8_t*>(tranche.data()),
                                        reinterpret_cast<uint8_t*>(&lu), 1));
  EXPECT_EQ(+lu.Rang, 0);
  EXPECT_EQ(lu.Libelle.Lire(), "Orientation");
  // Adding the rank to the 28 bytes gives the 32-byte record of the mono-file.
  TFluxMemoire image(tranche + essai::TDonnees().U32(7).octets);
  DonnerTableMonoFichier(".NAT")->Lire(image, 1, {"", 10, 0, 1, 0});
  ASSERT_TRUE(RechercherNature(50));
  EXPECT_EQ(+NatureCourante().Rang, 7);
  TFluxMemoire ecrit;
  ASSERT_TRUE(DonnerTableMonoFichier(".NAT")->Ecrire(ecrit, nullptr));
  // Reading the file did not empty the table: five default natures and the one just read make six
  // records, 192 bytes in all.
  EXPECT_EQ(ecrit.Donnees().size(), 6u * 32);
}

TEST_F(Orientation, ShortLabelsOfNatures) {
  ASSERT_TRUE(CreerNature("Passage anticip\xE9"));
  struct {
    const char* libelle;
    const char* abreviation;
  } const cas[] = {{"Redoublement", "Redoubl."},
                   {"R\xE9orientation", "R\xE9orient."},
                   {"Vie Active", "Vie Act."},
                   {"Apprentissage", "Apprent."},
                   {"Passage", "Passage"},
                   {"Passage anticip\xE9", "Passage "}};
  // The added nature is cut to its first eight characters without a dot, and the eighth is a
  // space, hence "Passage " with its trailing blank. The default ones are no plain cut:
  // "Réorient." has nine.
  for (const auto& c : cas) EXPECT_EQ(DonnerAbreviationNature(Nature(c.libelle)), c.abreviation) << c.libelle;
  EXPECT_EQ(DonnerAbreviationNature(0), "");
  EXPECT_EQ(DonnerNatureParDefaut("3TEC"), "Redoublement");
  // The default nature depends on the level name: 3TEC gives another one than 3EME.
  EXPECT_EQ(DonnerNatureParDefaut("3EME"), "Passage");
}

TEST_F(Orientation, ATeachersFileCreatesNoOrientationAndMatchesByLabel) {
  const uint32_t cap = CreerO("CAP");
  const uint32_t identCap = TableOrientation().DonnerIdent(cap);
  // Two records: one of another ident but the same label in another case, one unknown.
  const std::string fichier = essai::TDonnees().U32(70).Texte("cap", 12).U8(1).Zeros(2).octets +
                              essai::TDonnees().U32(71).Texte("BEP", 12).U8(1).Zeros(2).octets;
  // Must come before the reading, which records there which base ident each file ident stands for.
  CreerCorrespondances();
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    DonnerTableMonoFichier(".ORI")->Lire(flux, 2, {"", 10, 0, 1, 0});
  }
  int32_t ident = 70;
  EXPECT_TRUE(TraduireIdentFichier(ident, 75));
  // File ident 70 now leads to the existing CAP, found by label although the case differs.
  EXPECT_EQ(uint32_t(ident), identCap);
  DetruireCorrespondances();
  // The unknown "BEP" was passed over, where an ordinary creation would have added it.
  EXPECT_EQ(TableOrientation().Nombre(), 1u);
}

TEST_F(Orientation, AMonoFileRelationWithoutLevelIsNotRead) {
  const uint32_t cap = CreerO("CAP");
  const uint32_t identCap = TableOrientation().DonnerIdent(cap);
  const uint32_t identNiveau = TableNiveau().DonnerIdent(Niveau("3EME"));
  const std::string fichier = essai::TDonnees().U32(80).U32(0).U32(identCap).U32(0).octets +
                              essai::TDonnees().U32(81).U32(identNiveau).U32(identCap).U32(0).octets;
  TFluxMemoire flux(fichier);
  // Each record is four 32-bit values: ident, level, orientation and nature. The first has 0 as
  // level, the second a real one.
  DonnerTableMonoFichier(".RON")->Lire(flux, 2, {"", 10, 0, 1, 0});
  EXPECT_EQ(TableRelationOrientationNiveau().Nombre(), 1u);
  // The record without a level is skipped and the reading goes on, so the one after it is loaded
  // under its own ident.
  EXPECT_TRUE(TableRelationOrientationNiveau().RechercherParIdent(81));
}

}  // namespace
}  // namespace korvale
