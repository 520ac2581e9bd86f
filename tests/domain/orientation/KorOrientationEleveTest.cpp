/*
 * Exercises the orientation records of a student, which are identified by student, kind and rank
 * and can carry an opinion, a comment, an orientation and an origin. Helpers create the rows and
 * return table numbers, while requests and files refer to the same rows by ident. The tests follow
 * a record through creation, the walk of one student, requests, a file round trip, the merge of a
 * teacher's file and a conversion. They also check what happens to it when the student,
 * orientation or level it depends on is deleted. The last test covers the functions that relate
 * periods, stage positions and opinions to kinds and labels.
 */
#include "domain/orientation/KorOrientationEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "foundation/objects/Flux.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

class OrientationEleve : public essai::OrientationDeTest {
 protected:
  // Returns the number of the new row, or 0 when the table refuses it. Numbers serve calls inside
  // the program; DonnerIdent gives the ident that requests and files need.
  uint32_t Eleve(const std::string& nom) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("Anne");
    a.DateNaissance = 40000;
    return TableEleve().Creer(OctetsArticle(a)) ? TableEleve().NumeroCourant() : 0;
  }
  uint32_t Creer(uint32_t eleve, uint8_t genre, int32_t rang, uint8_t origine = OOE_Korvale) {
    return CreerOrientationEleve(eleve, genre, rang, origine) ? TableOrientationEleve().NumeroCourant() : 0;
  }
  uint32_t Commentaire(uint32_t eleve, const char* texte) {
    return CreerCommentaire(texte, eleve) ? TableCommentaire().NumeroCourant() : 0;
  }
  void Commenter(uint32_t ore, uint32_t commentaire) {
    // SurReference makes the record current for the callback, which edits a copy and writes the
    // whole article back. The other fields therefore keep their values.
    TableOrientationEleve().SurReference(ore, [commentaire] {
      TArticleOrientationEleve a = OrientationEleveCourante();
      a.Commentaire = commentaire;
      return ModifierOrientationEleveCourante(a);
    });
  }
  TArticleOrientationEleve Copie(uint32_t ore) { return CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), ore); }
  // The (kind, rank) pairs a student's walk meets.
  std::vector<std::pair<int, int>> Parcours(uint32_t eleve) {
    std::vector<std::pair<int, int>> vus;
    TableEleve().SurReference(eleve, [&vus] {
      // Returning false lets the walk go on: a student with eight records yields all eight pairs.
      // The walk works on the current student, hence the enclosing SurReference.
      ParcourirOrientationsEleve([&vus] {
        vus.emplace_back(+OrientationEleveCourante().Genre, +OrientationEleveCourante().Rang);
        return false;
      });
      return true;
    });
    return vus;
  }
};

TEST_F(OrientationEleve, OneRecordPerKindAndRankAndAWalkOfOneStudent) {
  const uint32_t anne = Eleve("MARTIN"), paul = Eleve("DURAND");
  ASSERT_NE(Creer(anne, 1, 1), 0u);
  ASSERT_NE(Creer(anne, 1, 2), 0u);
  const int32_t compteur = Compteur(85);
  // The same student, kind and rank again: the creation is refused and counter 85 stays where it
  // was, so no ident is used up.
  EXPECT_EQ(Creer(anne, 1, 2), 0u);
  EXPECT_EQ(Compteur(85), compteur);
  EXPECT_EQ(Creer(999, 1, 3), 0u);  // no such student
  // Created out of order on purpose, so that the walk has to deliver them sorted by kind, then by
  // rank.
  for (const auto& [genre, rang] : std::vector<std::pair<uint8_t, int32_t>>{{6, 1}, {3, 1}, {2, 2}, {2, 1}, {5, 1}, {4, 1}})
    ASSERT_NE(Creer(anne, genre, rang), 0u);
  ASSERT_NE(Creer(paul, 1, 1), 0u);
  EXPECT_EQ(Parcours(anne),
            (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
  EXPECT_EQ(Parcours(paul), (std::vector<std::pair<int, int>>{{1, 1}}));
  TableEleve().SurReference(anne, [] {
    EXPECT_EQ(DonnerNombreOrientationsEleveDeGenre(2), 2u);
    EXPECT_EQ(DonnerNombreOrientationsEleveDeGenre(7), 0u);
    EXPECT_EQ(DonnerNombreOrientationsEleve(), 8u);
    return true;
  });
  EXPECT_TRUE(RechercherOrientationEleve(anne, 2, 1));
  // The search takes the rank before the kind, the reverse of the creation. Kind 3 with rank 1
  // does exist, but this asks for rank 3 of kind 1, which does not.
  EXPECT_FALSE(RechercherOrientationEleve(anne, 3, 1));
  // A search that fails leaves no record current, so the number reads 0 instead of that of the
  // record found just before.
  EXPECT_EQ(TableOrientationEleve().NumeroCourant(), 0u);
  // The first-phase clean-up takes kinds 1 and 3 only.
  TableEleve().SurReference(anne, [] { return ParcourirOrientationsEleve([] { return SupprimerOrientationsPremierePhase(3); }); });
  // Of the eight records, both of kind 1 and the one of kind 3 are gone. Deleting from inside the
  // walk does not make it miss the later ones.
  EXPECT_EQ(Parcours(anne), (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 1}}));
  // A deleted student takes its records.
  TableEleve().SurReference(paul, SupprimerEleve);
  // Paul's single record went with him; the five left are Anne's.
  EXPECT_EQ(TableOrientationEleve().Numeros().size(), 5u);
}

TEST_F(OrientationEleve, TheOriginLivesInMemoryOnly) {
  const uint32_t anne = Eleve("MARTIN");
  const uint32_t ident = TableEleve().DonnerIdent(anne);
  // By request: [student][rank][kind][origin][2 bytes]; an unknown student creates nothing.
  EXPECT_EQ(Requete(0x80550100, 0, essai::TDonnees().U32(ident).U32(1).U8(1).U8(OOE_Internet).Zeros(2).octets), 1);
  EXPECT_EQ(Requete(0x80550100, 0, essai::TDonnees().U32(4321).U32(2).U8(1).U8(1).Zeros(2).octets), 0);
  // The second request was refused, so the first number is that of the record made by the first
  // request.
  const uint32_t ore = TableOrientationEleve().Numeros().front();
  EXPECT_EQ(Copie(ore).Origine, OOE_Internet);
  // A whole record by request keeps it; the stored record has none.
  const uint32_t identOre = TableOrientationEleve().DonnerIdent(ore);
  std::vector<uint8_t> fichier(48);
  const TArticleOrientationEleve avant = Copie(ore);
  ASSERT_TRUE(TableOrientationEleve().ArticleVersFichier(OctetsArticle(avant), fichier.data()));
  // Byte 44 of the 48 is the opinion: ident 4, mark 1, padding 3, student 4, kind 1, padding 3,
  // rank 4 and 24 further bytes come before it.
  fichier[44] = 4;  // very favourable
  EXPECT_EQ(Requete(0x80550200, identOre, std::string(fichier.begin(), fichier.end())), 1);
  EXPECT_EQ(Copie(ore).Avis, 4);
  // The file layout has no place for the origin, so the change by request has to take it over from
  // the record in memory.
  EXPECT_EQ(Copie(ore).Origine, OOE_Internet);
  // Read again, it has none.
  TFluxMemoire flux;
  ASSERT_TRUE(DonnerTableMonoFichier(".ORE")->Ecrire(flux, nullptr));
  ASSERT_EQ(flux.Donnees().size(), 48u);
  // Emptied first, so that the record found afterwards can only come from the stream.
  DonnerTableMonoFichier(".ORE")->Vider();
  TFluxMemoire relu(std::string(flux.Donnees().begin(), flux.Donnees().end()));
  DonnerTableMonoFichier(".ORE")->Lire(relu, 1, {"", 10, 0, 1, 0});
  // The search goes by ident, which is stored in the file.
  ASSERT_TRUE(TableOrientationEleve().RechercherParIdent(identOre));
  EXPECT_EQ(OrientationEleveCourante().Origine, 0);
  EXPECT_EQ(OrientationEleveCourante().Avis, 4);
}

TEST_F(OrientationEleve, ADeletionByRequestTakesTheCommentAndTheStudentsWalkSeesTheOrientation) {
  const uint32_t anne = Eleve("MARTIN");
  const uint32_t ore = Creer(anne, 1, 1);
  // The literal is split because a hexadecimal escape takes every hexadecimal digit that follows
  // it: written in one piece, the final "e" would become part of the escape.
  const uint32_t commentaire = Commentaire(anne, "Motiv\xE9" "e");
  Commenter(ore, commentaire);
  ASSERT_TRUE(CreerOrientation("2GT", 2));
  const uint32_t seconde = TableOrientation().NumeroCourant();
  TArticleOrientationEleve a = Copie(ore);
  a.Orientation = seconde;
  ASSERT_TRUE(ModifierOrientationEleve(a.Ident, a));
  // The student's record alone makes the orientation count as used. The deletion that follows goes
  // through all the same and sets the reference in the record to 0.
  ASSERT_TRUE(TableOrientation().SurReference(seconde, EstOrientationUtilisee));
  // The orientation goes: the record stays, without it.
  TableOrientation().SurReference(seconde, SupprimerOrientationCourante);
  EXPECT_EQ(+Copie(ore).Orientation, 0u);
  EXPECT_EQ(Requete(0x80550300, a.Ident, ""), 1);
  EXPECT_FALSE(TableOrientationEleve().Existe(ore));
  // Deleting the record by request deletes its comment too, unlike the merge of a teacher's file,
  // where the comment stays.
  EXPECT_FALSE(TableCommentaire().Existe(commentaire));
}

TEST_F(OrientationEleve, ALevelRelationIsUsedWhenAStudentOfTheLevelHasTheOrientation) {
  const uint32_t anne = Eleve("MARTIN");
  ASSERT_TRUE(CreerClasse("3Z"));
  const uint32_t classe = TableClasse().NumeroCourant();
  const uint32_t troisieme = DonnerReferenceNiveauDeNom("3EME");
  // The level that a new class starts with is not assumed; it is changed only if it differs.
  if (ClasseCourante().Niveau != troisieme) {
    ASSERT_TRUE(ModifierNiveauClasse(troisieme));
  }
  const double debut = ParametresBase().DebutAnneeScolaire;
  ASSERT_TRUE(AffecterEleveAClasse(anne, classe, debut, debut + 364));
  ASSERT_TRUE(CreerOrientation("2GT", 2));
  const uint32_t seconde = TableOrientation().NumeroCourant();
  ASSERT_TRUE(CreerOrientation("CAP", 1));
  const uint32_t cap = TableOrientation().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationNiveau(seconde, troisieme, 0));
  const uint32_t relationSeconde = TableRelationOrientationNiveau().NumeroCourant();
  ASSERT_TRUE(CreerRelationOrientationNiveau(cap, troisieme, 0));
  const uint32_t relationCap = TableRelationOrientationNiveau().NumeroCourant();
  TArticleOrientationEleve a = Copie(Creer(anne, 1, 1));
  a.Orientation = seconde;
  ASSERT_TRUE(ModifierOrientationEleve(a.Ident, a));
  // Both relations belong to the same level, so the difference comes from the orientation: Anne,
  // through her class, is at that level and her record names 2GT, while no record names CAP.
  EXPECT_TRUE(TableRelationOrientationNiveau().SurReference(relationSeconde, EstRelationOrientationNiveauUtilisee));
  EXPECT_FALSE(TableRelationOrientationNiveau().SurReference(relationCap, EstRelationOrientationNiveauUtilisee));
  // The level goes: its class's students lose their records, its relations go.
  ASSERT_TRUE(CreerNiveau("3PREPA", 1));
  const uint32_t prepa = TableNiveau().NumeroCourant();
  // The class moves to the new level before that level is deleted, which brings Anne within reach
  // of the deletion. Her record then goes although its orientation still exists.
  ASSERT_TRUE(TableClasse().SurReference(classe, [prepa] { return ModifierNiveauClasse(prepa); }));
  TableNiveau().SurReference(prepa, SupprimerNiveau);
  EXPECT_EQ(TableOrientationEleve().Nombre(), 0u);
}

TEST_F(OrientationEleve, ATeachersFileDeletesOverwritesOrCreatesByStudentKindAndRank) {
  const uint32_t anne = Eleve("MARTIN");
  const uint32_t identAnne = TableEleve().DonnerIdent(anne);
  // Both start with the Internet origin, so that the overwritten one can show that it lost it.
  const uint32_t premier = Creer(anne, 1, 1, OOE_Internet), second = Creer(anne, 1, 2, OOE_Internet);
  ASSERT_NE(premier, 0u);
  const uint32_t commentaire = Commentaire(anne, "Garder");
  Commenter(premier, commentaire);
  // Three file records: (1, 1) marked, (1, 2) with an opinion, (3, 1) new.
  const auto record = [identAnne](uint32_t ident, uint8_t supprime, uint8_t genre, int32_t rang, uint8_t avis) {
    // Fields in file order: ident, deletion mark, student ident, kind, rank, then the opinion at
    // byte 44, padded to 48 bytes.
    return essai::TDonnees().U32(ident).U8(supprime).Zeros(3).U32(identAnne).U8(genre).Zeros(3).U32(uint32_t(rang))
               .Zeros(24).U8(avis).Zeros(3).octets;
  };
  const std::string fichier = record(501, 1, 1, 1, 0) + record(502, 0, 1, 2, 2) + record(503, 0, 3, 1, 1);
  ASSERT_EQ(fichier.size(), 3u * 48);
  // Cleared so that the count checked at the end comes from this merge alone.
  DonnerStatistiquesFusion().fill(0);
  // The ident correspondences must exist before the file is read and last until its idents have
  // been translated. The student's pair is entered by hand, since no student file is read here.
  CreerCorrespondances();
  AjouterCorrespondanceIdent(38, int32_t(identAnne), int32_t(identAnne));  // the file's student is the base's
  {
    // The mode lasts as long as this object, so the block keeps it to the reading and the checks
    // run outside it.
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    DonnerTableMonoFichier(".ORE")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  int32_t ident = 502;
  EXPECT_TRUE(TraduireIdentFichier(ident, 84));
  // The translation replaces the file's 502 by the ident of the existing record: the match was
  // made on student, kind and rank, and the base keeps its own ident.
  EXPECT_EQ(uint32_t(ident), Copie(second).Ident);
  DetruireCorrespondances();
  EXPECT_FALSE(RechercherOrientationEleve(anne, 1, 1));
  EXPECT_TRUE(TableCommentaire().Existe(commentaire));  // kept while a file is merged
  EXPECT_EQ(Copie(second).Avis, 2);
  // Overwriting from a file drops the origin, whereas a whole-record change by request keeps it.
  EXPECT_EQ(Copie(second).Origine, 0);
  EXPECT_TRUE(RechercherOrientationEleve(anne, 1, 3));
  EXPECT_EQ(OrientationEleveCourante().Avis, 1);
  EXPECT_EQ(DonnerStatistiquesFusion()[StatistiqueFusionOrientationsEleves], 2);
  // Two records at the start, less the marked one, plus the new one of kind 3.
  EXPECT_EQ(TableOrientationEleve().Nombre(), 2u);
}

TEST_F(OrientationEleve, AfterAConversionARecordLosesAnotherStudentsComment) {
  const uint32_t anne = Eleve("MARTIN"), paul = Eleve("DURAND");
  const uint32_t a = Creer(anne, 1, 1), b = Creer(anne, 1, 2);
  Commenter(a, Commentaire(anne, "A elle"));
  const uint32_t autre = Commentaire(paul, "A lui");
  // Record b belongs to Anne but now points to a comment of Paul's, the mismatch that the
  // conversion has to undo.
  Commenter(b, autre);
  base->CommencerOperation(OP_Conversion);
  // Runs while the conversion is marked as under way, so it has to stay between the two operation
  // calls.
  TraiterApresChargementTables();
  base->TerminerOperation(OP_Conversion);
  EXPECT_NE(+Copie(a).Commentaire, 0u);
  // Only the link is cut; Paul's comment itself stays in its table.
  EXPECT_EQ(+Copie(b).Commentaire, 0u);
  EXPECT_TRUE(TableCommentaire().Existe(autre));
}

TEST_F(OrientationEleve, PhasesStagesAndTexts) {
  const auto periode = [](uint8_t decoupage, uint8_t rang) {
    // The name is built from division and rank, for example "P12", which keeps the four periods
    // distinct.
    return CreerPeriode("P" + std::to_string(decoupage) + std::to_string(rang), DecoupageRang(decoupage, rang), 0)
               ? TablePeriode().NumeroCourant()
               : 0u;
  };
  const uint32_t t2 = periode(1, 1), t3 = periode(1, 2), s1 = periode(2, 0), annee = periode(3, 0);
  ASSERT_NE(annee, 0u);
  struct {
    uint32_t periode;
    uint8_t genre;
    bool phase;
  } const cas[] = {{t2, 3, true},     {t2, 1, true},  {t2, 4, false}, {t3, 4, true},  {t3, 2, true},
                   {s1, 1, true},     {annee, 4, true}, {annee, 3, false}, {t2, 5, false}, {annee, 6, false}};
  // In the cases given, t2 goes with kinds 1 and 3 and t3 with kinds 2 and 4; the whole year
  // accepts 4 but not 3, and kinds 5 and 6 are refused.
  for (const auto& c : cas)
    EXPECT_EQ(EstPeriodeDeLaPhaseOrientation(c.periode, c.genre), c.phase) << c.periode << " " << int(c.genre);
  const uint8_t etapes[][2] = {{1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 0}, {6, 0}};
  const uint8_t autres[] = {1, 3, 2, 4, 5, 6};
  for (int32_t position = 1; position <= 6; ++position) {
    // With 3 as second argument position 2 gives kind 4, and with 1 it gives kind 3. Positions 5
    // and 6 have no kind in the first case, shown by 0.
    EXPECT_EQ(DonnerGenreOrientationDeLEtape(position, 3), etapes[position - 1][1]);
    EXPECT_EQ(DonnerGenreOrientationDeLEtape(position, 1), autres[position - 1]);
  }
  EXPECT_EQ(DonnerGenreOrientationDeLEtape(7, 1), 0);
  // Positions do not follow the opinion values: position 1 is opinion 4, position 4 is opinion 3,
  // and a position past the last gives 0.
  EXPECT_EQ(DonnerAvisDeLaPosition(1), 4);
  EXPECT_EQ(DonnerAvisDeLaPosition(4), 3);
  EXPECT_EQ(DonnerAvisDeLaPosition(5), 0);
  std::string texte = "inchang\xE9";
  // An unknown opinion leaves the text as it was, so a caller has to give it a value beforehand.
  DonnerLibelleAvis(9, texte);
  EXPECT_EQ(texte, "inchang\xE9");
  DonnerLibelleAvis(0x81, texte);  // bit 7 set: favourable
  EXPECT_EQ(texte, "Favorable");
  // Opinion 0 does write to the text: the empty label replaces "Favorable".
  DonnerLibelleCourtAvis(0, texte);
  EXPECT_EQ(texte, "");
}

}  // namespace
}  // namespace korvale
