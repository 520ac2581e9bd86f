/*
 * Checks families, their sub-families, and the relations that put a teacher, class or student in a
 * sub-family. Records are built by direct calls, by orders run in place and by raw requests, then
 * read back from the three tables. Two numberings run side by side: the helpers answer record
 * numbers, while requests and orders take idents, and DonnerNumeroFamille and
 * DonnerNumeroSousFamille turn the first into the second. Many calls act on the current record, so
 * a test positions the table before them. The kind of a family, 1 for teachers, 2 for classes, 3
 * for students, decides which table its elements come from.
 */
#include "domain/reference/KorFamille.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdresRelationFamille.h"
#include "domain/orders/KorOrdresSousFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "network/orders/OrdreReseau.h"
#include "network/orders/NetTraitement.h"
#include "netbase/files/FusionFichier.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// The teachers' set-up with the classes, the students and the three family tables, and the
// orders registered.
class Familles : public essai::ProfesseurDeTest {
 protected:
  // The two sets of hooks are copied before any registration below, so that TearDown can put back
  // what was there before the test. The family tables come last, after the classes and students
  // their relations refer to.
  void InitialiserTables() override {
    crochetsClasse_ = CrochetsClasse();
    servicesEleve_ = ServicesEleve();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserEleve();
    InitialiserRelationFamille();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    // A null handler unregisters a whole range of requests; 0x0D0000 covers the 0x800Dxxxx codes
    // sent below.
    for (uint32_t famille : {0x0D0000u, 0x0E0000u, 0x130000u, 0x2A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    // These codes are cleared one by one, on top of the range above. The upper bound is included,
    // which makes 0x302 + 1 = 771 codes.
    for (uint32_t code = 0x80130000; code <= 0x80130302; ++code) EnregistrerRequete(code, 0, nullptr);
    OublierRequetesEleve();
    CrochetsClasse() = crochetsClasse_;
    ServicesEleve() = servicesEleve_;
  }
  // A successful creation leaves the new record current, which is where the number comes from. 0
  // stands for a refusal, so tests can compare with 0u.
  uint32_t Famille(uint8_t genre, const std::string& nom) {
    return CreerFamille(genre, nom) ? TableFamille().NumeroCourant() : 0;
  }
  uint32_t SousFamille(uint32_t famille, const std::string& nom) {
    return CreerSousFamille(famille, nom) ? TableSousFamille().NumeroCourant() : 0;
  }
  // Goes straight to the table with an initialised record. The fixed first name is why traces show
  // "DURAND X".
  uint32_t Eleve(const std::string& nom) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("X");
    return TableEleve().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableEleve().NumeroCourant() : 0;
  }
  uint32_t ClasseNommee(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  // The message of an order's failure (empty on success).
  static std::string Echec(TOrdreReseauKorVale* ordre) {
    // The text is copied before Free, since the order's result is not to be read afterwards. An
    // order that fails without a result also gives an empty text, so tests that expect a refusal
    // compare with the exact message.
    const bool ok = ordre->ExecuterAvecSucces();
    std::string message = ok || ordre->ResultatTraiter() == nullptr ? "" : ordre->ResultatTraiter()->DonnerMessage();
    ordre->Free();
    return message;
  }
  std::vector<std::string> NomsSousFamilles(uint32_t famille) {
    std::vector<std::string> noms;
    // The callback answers false so that the walk goes on to the next sub-family; the comma
    // expression lets it append and answer in one line.
    ParcourirSousFamillesDeFamille(famille, [&] { return noms.push_back(DonnerNomSousFamilleCourante()), false; });
    return noms;
  }
  // Runs the table's own check over its records. Without correction it only reports; with it, the
  // faulty records are deleted as well. The result carries the messages.
  TResultat* Verifier(TTableDomaine& t, bool corriger) {
    TOptionsVerification options(OV_Globale, corriger ? OptionVerification(OV_AvecCorrection) : OptionVerification(OV_AvecMessage), false);
    return t.Table()->VerifierArticles(&options);
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TServicesEleve servicesEleve_;
};

// Names hold 16 characters: "Une famille au nom trop long" is kept as "Une famille au n".
// Uniqueness is judged within one kind and ignores case, so "SPORT" is refused beside "Sport" in
// kind 1 while kind 3 accepts "Sport".
TEST_F(Familles, NamesAreCutAndUniqueByKindWhateverTheirCase) {
  const uint32_t longue = Famille(1, "Une famille au nom trop long");
  ASSERT_NE(longue, 0u);
  EXPECT_EQ(DonnerNomFamille(longue), "Une famille au n");
  EXPECT_NE(Famille(1, "Sport"), 0u);
  // Counter 63 hands out the family idents. It is read just before the refused creation so that
  // the two values can be compared.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[63];
  EXPECT_EQ(Famille(1, "SPORT"), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[63], compteur);  // the refused creation took no ident
  EXPECT_NE(Famille(3, "Sport"), 0u);
  ASSERT_TRUE(PositionnerFamilleSurNom(3, "sport"));
  EXPECT_EQ(FamilleCourante().Genre, 3);
  // Renaming to a taken name of the kind is refused; by request too, and data too short.
  ASSERT_TRUE(PositionnerFamilleSurNumero(1));
  EXPECT_FALSE(RenommerFamilleCourante("sport"));
  // This form takes an ident: 1 belongs to the first family created, the one held in longue. The
  // new name is cut to 16 characters too.
  EXPECT_TRUE(RenommerFamille(1, "Musique et danse classique"));
  EXPECT_EQ(DonnerNomFamille(longue), "Musique et danse");
  // Request layout: a length byte and 16 characters in bytes 0 to 16, then the kind in byte 17.
  // Announcing 17 bytes leaves the kind out, so the first request is refused.
  std::vector<uint8_t> creation(18, 0);
  EcrireTexteCourt(creation.data(), 16, "Options");
  creation[17] = 2;
  EXPECT_EQ(TraiterRequeteFamille(0x800D0100, 0, 17, creation.data()), 0);
  EXPECT_EQ(TraiterRequeteFamille(0x800D0100, 0, 18, creation.data()), 1);
  ASSERT_TRUE(PositionnerFamilleSurNom(2, "Options"));
}

// Ranks start at 1 and count only families of the same kind, sorted by name. Kind 2 gives Langues
// 1, Options 2, Sections 3, whatever the order of creation; "Aaa" in kind 1 shifts nothing.
TEST_F(Familles, RanksFollowTheNameOrderOfTheKind) {
  Famille(2, "Sections");
  const uint32_t langues = Famille(2, "Langues");
  Famille(2, "Options");
  Famille(3, "Internes");
  Famille(1, "Aaa");
  EXPECT_EQ(CompterFamillesDeGenre(2), 3u);
  EXPECT_EQ(DonnerRangFamille(langues), 1u);
  ASSERT_TRUE(PositionnerFamilleDeRang(2, 2));
  EXPECT_EQ(DonnerNomFamilleCourante(), "Options");
  EXPECT_EQ(DonnerRangFamille(TableFamille().NumeroCourant()), 2u);
  // The arguments are the rank, then the kind: kind 3 holds only "Internes", so rank 1 exists and
  // rank 2 does not. Kind 0 has no family at all.
  EXPECT_TRUE(PositionnerFamilleDeRang(1, 3));
  EXPECT_FALSE(PositionnerFamilleDeRang(2, 3));
  EXPECT_FALSE(PositionnerFamilleDeRang(1, 0));
  // Rank 0 is the answer for record number 0 and for a number no family holds.
  EXPECT_EQ(DonnerRangFamille(0), 0u);
  EXPECT_EQ(DonnerRangFamille(99), 0u);
}

TEST_F(Familles, AListDeletionAnswersTheIdentsItDidNotFind) {
  const uint32_t a = Famille(1, "A"), b = Famille(1, "B");
  Famille(1, "C");
  const uint32_t identA = DonnerNumeroFamille(a), identB = DonnerNumeroFamille(b);
  // The data is a count followed by the idents. 77 and 78 belong to no family; they are mixed with
  // valid idents to show that an unknown one does not stop the rest from being deleted.
  const std::vector<uint8_t> tampon = Tampon({identA, 77, identB, 78});
  std::string reponse;
  {
    // The object catches what the handler sends, so it has to exist before the request is treated.
    // The answer is copied out because the object ends with this block.
    EtatEnvoiDeTest envoi;  // the answers the handler sends
    DefinirRequeteCourante(0x800D0302);
    EXPECT_EQ(TraiterRequeteFamille(0x800D0302, 0, uint32_t(tampon.size()), tampon.data()), 1);
    ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
    reponse = envoi.serveur.reponses[0].donnees;
  }
  ASSERT_GE(reponse.size(), 12u);
  // The answer is read from its end, which leaves aside whatever comes before the payload: a count
  // of 2, then 77 and 78, 4 bytes each.
  const auto* fin = reinterpret_cast<const uint8_t*>(reponse.data() + reponse.size() - 12);
  EXPECT_EQ(octets_le::LireU32(fin), 2u);
  EXPECT_EQ(octets_le::LireU32(fin + 4), 77u);
  EXPECT_EQ(octets_le::LireU32(fin + 8), 78u);
  EXPECT_EQ(TableFamille().Nombre(), 1u);
  // A count that runs past the data is refused, nothing deleted.
  std::vector<uint8_t> court = Tampon({DonnerNumeroFamille(3)});
  // Overwrites the count with 2 while a single ident follows. The handler has to compare the count
  // with the size before it deletes, otherwise family C would be gone.
  octets_le::EcrireU32(court.data(), 2);
  EXPECT_EQ(TraiterRequeteFamille(0x800D0302, 0, uint32_t(court.size()), court.data()), 0);
  EXPECT_EQ(TableFamille().Nombre(), 1u);
  // This code needs no data and removes every family still in the table.
  EXPECT_EQ(TraiterRequeteFamille(0x800D0301, 0, 0, nullptr), 1);
  EXPECT_EQ(TableFamille().Nombre(), 0u);
}

// Sub-family names follow the rules of family names, 16 characters and no regard for case, but are
// unique only within their family. The messages of the orders are compared in full, so changing a
// wording breaks this test.
TEST_F(Familles, SubFamilyNamesAreCutAndUniqueInTheirFamily) {
  const uint32_t f1 = Famille(3, "Regimes"), f2 = Famille(3, "Options");
  const uint32_t longue = SousFamille(f1, "Vingt caracteres ici");
  ASSERT_NE(longue, 0u);
  EXPECT_EQ(DonnerNomSousFamille(longue), "Vingt caracteres");
  const uint32_t internes = SousFamille(f1, "Internes");
  SousFamille(f2, "Latin");
  EXPECT_EQ(SousFamille(f1, "INTERNES"), 0u);
  // The qualified name selects the factory of orders; the unqualified Creer used elsewhere in this
  // fixture creates a teacher.
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreCreerSousFamille>(999u, std::string("X"))), "la famille n'existe pas!");
  // Renamed to the name of another sub-family of its family, in another case: refused.
  ASSERT_TRUE(TableSousFamille().SurReference(longue, [] { return true; }));
  // Makes the record current, because both IdentCourant and RenommerSousFamilleCourante below work
  // on it.
  LireArticleXi(TableSousFamille().Xi(), longue);
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreModifierNomSousFamille>(TableSousFamille().IdentCourant(), std::string("internes"))),
            "Impossible de renommer la sousfamille");
  EXPECT_TRUE(RenommerSousFamilleCourante("latin"));  // taken only in the other family
  // The walk follows the names, not the creation: the record now called "latin" was created before
  // "Internes".
  EXPECT_EQ(NomsSousFamilles(f1), (std::vector<std::string>{"Internes", "latin"}));
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreModifierNomSousFamille>(999u, std::string("Y"))),
            "Impossible de modifier un article inexistant (TOrdreModifierNomSousFamille)");
  // Moved to an unknown family: success, nothing changed; to a known one: moved.
  LireArticleXi(TableSousFamille().Xi(), internes);
  // The ident is kept for the order and for the trace text, while the record itself stays current
  // for ChangerFamilleSousFamilleCourante.
  const uint32_t identInternes = TableSousFamille().IdentCourant();
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreModifierFamilleSousFamille>(identInternes, 999u)), "");
  EXPECT_EQ(DonnerFamilleDeSousFamille(internes), f1);
  EXPECT_TRUE(ChangerFamilleSousFamilleCourante(f2));
  EXPECT_EQ(DonnerFamilleDeSousFamille(internes), f2);
  // "Latin" and the moved "Internes".
  EXPECT_EQ(CompterSousFamillesDeFamille(f2), 2u);
  EXPECT_EQ(DonnerTexteTraceSousFamille(), "Ident = " + std::to_string(identInternes) + ";Nom = Internes;Famille = Options;");
  // An empty list deletes nothing and succeeds.
  TListeNumerosLocale vide;
  EXPECT_TRUE(SupprimerTableauSousFamilles(vide.liste));
  EXPECT_EQ(TableSousFamille().Nombre(), 3u);
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreSupprimerSousFamille>(999u)),
            "Impossible de supprimer un article inexistant (TOrdreSupprimerSousFamille)");
}

// An element may sit in several families but in only one sub-family of each. The student in A of
// "Regimes" is therefore refused in B, yet accepted in "Latin" of "Options".
TEST_F(Familles, AnElementIsInOneSubFamilyOfAFamily) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t f1 = Famille(3, "Regimes"), f2 = Famille(3, "Options"), profs = Famille(1, "Equipes");
  const uint32_t a = SousFamille(f1, "A"), b = SousFamille(f1, "B"), latin = SousFamille(f2, "Latin");
  const uint32_t equipe = SousFamille(profs, "Equipe 1");
  ASSERT_TRUE(CreerRelationFamille(a, eleve));
  // Only the sub-family is passed to the creation; the relation's family is derived from it and
  // stored in the record.
  EXPECT_EQ(RelationFamilleCourante().Famille, f1);
  EXPECT_EQ(DonnerTexteTraceRelationFamille(), "Ident = 1;Famille = Regimes;SousFamille = A;Element = DURAND X;");
  const uint32_t identEleve = TableEleve().DonnerIdent(eleve);
  // The order takes idents where CreerRelationFamille takes record numbers. The expected text is
  // split after \xE9 because the next letter, e, is a hexadecimal digit and would be read as part
  // of the escape.
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreCreerRelationFamille>(DonnerNumeroSousFamille(b), identEleve)),
            "Impossible de cr\xE9" "er la relationfamille");
  EXPECT_TRUE(CreerRelationFamille(latin, eleve));
  // The element is looked up in the table of the family's kind.
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreCreerRelationFamille>(DonnerNumeroSousFamille(equipe), 999u)), "l'element n'existe pas!");
  EXPECT_EQ(Echec(::korvale::Creer<TOrdreCreerRelationFamille>(999u, identEleve)), "la sousfamille n'existe pas!");
  // The pair of family and element is enough to find a relation, as it can occur only once.
  ASSERT_TRUE(PositionnerRelationFamilleDeElement(f2, eleve));
  EXPECT_EQ(DonnerNomSousFamilleRelationCourante(), "Latin");
  std::vector<uint32_t> elements;
  ParcourirRelationsDeSousFamille(a, [&] { return elements.push_back(RelationFamilleCourante().Element), false; });
  EXPECT_EQ(elements, std::vector<uint32_t>{eleve});
  ASSERT_TRUE(PositionnerSousFamilleSurNumero(DonnerNumeroSousFamille(a)));
  // A sub-family counts as used once a relation names it: A holds the student, B was refused and
  // holds nothing.
  EXPECT_TRUE(EstSousFamilleCouranteUtilisee());
  ASSERT_TRUE(PositionnerSousFamilleSurNumero(DonnerNumeroSousFamille(b)));
  EXPECT_FALSE(EstSousFamilleCouranteUtilisee());
}

// A relation stores a bare record number for its element, so the cascade must also look at the
// family's kind. With one number shared by a student, a class and a teacher, a cascade that
// compared numbers alone would delete all three relations at the first deletion.
TEST_F(Familles, DeletingAStudentDeletesItsRelationsOnly) {
  // Moves the next student on by one record number, so that it meets those of the teacher and the
  // class, as the two assertions below require.
  Eleve("PREMIER");
  const uint32_t eleve = Eleve("SECOND");
  const uint32_t professeur = Creer("MARTIN"), classe = ClasseNommee("6A");
  ASSERT_EQ(eleve, professeur);  // the same record number in three tables
  ASSERT_EQ(classe, eleve);
  const uint32_t fe = Famille(3, "Eleves"), fc = Famille(2, "Classes"), fp = Famille(1, "Profs");
  ASSERT_TRUE(CreerRelationFamille(SousFamille(fe, "E"), eleve));
  ASSERT_TRUE(CreerRelationFamille(SousFamille(fc, "C"), classe));
  ASSERT_TRUE(CreerRelationFamille(SousFamille(fp, "P"), professeur));
  // SurReference makes the record current for the callback; SupprimerEleve takes no argument and
  // deletes the current student. The classes and teachers below are deleted the same way.
  ASSERT_TRUE(TableEleve().SurReference(eleve, [] { return SupprimerEleve(), true; }));
  EXPECT_FALSE(PositionnerRelationFamilleDeElement(fe, eleve));
  EXPECT_TRUE(PositionnerRelationFamilleDeElement(fc, classe));
  EXPECT_TRUE(PositionnerRelationFamilleDeElement(fp, professeur));
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return SupprimerClasse(), true; }));
  EXPECT_FALSE(PositionnerRelationFamilleDeElement(fc, classe));
  ASSERT_TRUE(TableProfesseur().SurReference(professeur, [] { return SupprimerProfesseur(), true; }));
  // Each deletion took away its own relation, so none of the three is left.
  EXPECT_EQ(TableRelationFamille().Nombre(), 0u);
}

// Deletion runs down two levels: the family, its sub-families, and their relations. Of the three
// sub-families and three relations only C and its relation remain, although student UN was in both
// families.
TEST_F(Familles, DeletingAFamilyTakesItsSubFamiliesAndRelations) {
  const uint32_t e1 = Eleve("UN"), e2 = Eleve("DEUX");
  const uint32_t f = Famille(3, "Regimes"), autre = Famille(3, "Autre");
  ASSERT_TRUE(CreerRelationFamille(SousFamille(f, "A"), e1));
  ASSERT_TRUE(CreerRelationFamille(SousFamille(f, "B"), e2));
  ASSERT_TRUE(CreerRelationFamille(SousFamille(autre, "C"), e1));
  ASSERT_TRUE(PositionnerFamilleSurNumero(DonnerNumeroFamille(f)));
  EXPECT_TRUE(EstFamilleCouranteUtilisee());
  // The ident travels as the request's parameter, without data. An unknown ident, such as 999
  // below, is answered 0.
  EXPECT_EQ(TraiterRequeteFamille(0x800D0300, DonnerNumeroFamille(f), 0, nullptr), 1);
  EXPECT_EQ(TableSousFamille().Nombre(), 1u);
  EXPECT_EQ(TableRelationFamille().Nombre(), 1u);
  // The freed record number, taken by the next family, names no old relation.
  const uint32_t nouvelle = Famille(3, "Nouvelle");
  EXPECT_EQ(nouvelle, f);
  // Relations and sub-families store the record number of their family, so any left behind would
  // now appear under the new one.
  EXPECT_FALSE(FamilleARelation(nouvelle));
  EXPECT_EQ(CompterSousFamillesDeFamille(nouvelle), 0u);
  EXPECT_EQ(TraiterRequeteFamille(0x800D0300, 999, 0, nullptr), 0);
}

TEST_F(Familles, TheVerificationDeletesRelationsAndSubFamiliesLeftWithoutTheirFamily) {
  const uint32_t eleve = Eleve("SEUL");
  const uint32_t f = Famille(3, "Regimes");
  ASSERT_TRUE(CreerRelationFamille(SousFamille(f, "A"), eleve));
  // The new relation is still current here; its ident is needed for the expected message.
  const uint32_t identRelation = TableRelationFamille().IdentCourant();
  // The family goes without its cascades (as a base damaged elsewhere would hold it).
  ASSERT_TRUE(LireArticleXi(TableFamille().Xi(), f));
  // Deleting at table level runs none of the family's cascade, which leaves the relation and
  // sub-family A orphaned.
  ASSERT_TRUE(SupprimerXi(TableFamille().Xi()));
  TResultat* r = Verifier(TableRelationFamille(), false);
  ASSERT_NE(r, nullptr);
  // Famille is empty because the record is gone, and Element too, since its table is known only
  // through the family's kind. The literals are split after \xE9 because f is also a hexadecimal
  // digit.
  EXPECT_NE(r->DonnerMessage().find("V\xE9rification RelationFamille : Perte r\xE9" "f\xE9rence famille Ident = " +
                                    std::to_string(identRelation) + ";Famille = ;SousFamille = A;Element = ;"),
            std::string::npos)
      << r->DonnerMessage();
  EXPECT_EQ(TableRelationFamille().Nombre(), 1u);
  // The same check with correction deletes the relation that the first run only reported.
  Verifier(TableRelationFamille(), true);
  EXPECT_EQ(TableRelationFamille().Nombre(), 0u);
  // Sub-family A is still there after the relations were corrected; each table is checked and
  // corrected on its own.
  r = Verifier(TableSousFamille(), true);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("Perte r\xE9" "f\xE9rence famille Ident = 1;Nom = A;Famille = ;"), std::string::npos);
  EXPECT_EQ(TableSousFamille().Nombre(), 0u);
}

TEST_F(Familles, AnOldBaseFoldsEveryFamilyRecordIntoSubFamiliesOfOneFamily) {
  // The base of the set-up is released before another one, of version 8.5, takes its place.
  base.reset();
  base = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", {"", 8, 5, 0, 0});
  // The layout depends on the base's version. The size of 280 bytes confirms that the old one is
  // in use before any record is written.
  const TDispositionFichier& ancienne = TableFamille().DispositionDeVersion(base->DonnerVersion());
  ASSERT_EQ(ancienne.Taille, 280);
  // Three old families, as a version-8 base holds them.
  for (const char* nom : {"Equipe 1", "Equipe 2", "Remplacants du lundi"}) {
    TArticleFamille a{};
    a.Nom.Ecrire(nom);
    a.Genre = 1;
    ASSERT_TRUE(TableFamille().Creer(reinterpret_cast<const uint8_t*>(&a)));
  }
  // The table's slice in that layout, read back into the emptied table.
  TNetXi& table = *TableFamille().Table();
  std::vector<uint8_t> tranche;
  // Both slice calls answer a null pointer on success.
  ASSERT_EQ(table.EcrireTranche(tranche, false), nullptr);
  // The reader is given a whole file and finds the slice at DonnerDebut, so that many zero bytes
  // stand in front of it.
  std::vector<uint8_t> fichier(table.DonnerDebut(), 0);
  fichier.insert(fichier.end(), tranche.begin(), tranche.end());
  ASSERT_EQ(fichier.size(), table.DonnerDebut() + tranche.size());
  // Empties the table, so that what is counted afterwards can only come from the read.
  table.CreerTableXi();
  ASSERT_EQ(table.LireTranche(fichier.data(), fichier.size()), nullptr);
  // Three old records give a single family, of kind 1, named NOM_FAMILLE_ANCIENNE. Each old name
  // becomes a sub-family, cut to 16 characters: "Remplacants du lundi" gives "Remplacants du l".
  ASSERT_EQ(TableFamille().Nombre(), 1u);
  ASSERT_TRUE(PositionnerFamilleSurNom(1, NOM_FAMILLE_ANCIENNE));
  EXPECT_EQ(NomsSousFamilles(TableFamille().NumeroCourant()),
            (std::vector<std::string>{"Equipe 1", "Equipe 2", "Remplacants du l"}));
}

TEST_F(Familles, AnOldMonoFileFoldsItsFamiliesIntoSubFamiliesToo) {
  std::vector<uint8_t> fichier;
  for (const char* nom : {"Equipe 1", "Equipe 2", "Equipe 3"}) {
    // An old record takes 280 bytes, with the ident at 0 and the name at 4. The idents come from
    // the size reached so far: 0 / 280 + 5 = 5, then 6 and 7.
    std::vector<uint8_t> r(280, 0);
    octets_le::EcrireU32(r.data(), uint32_t(fichier.size() / 280 + 5));
    EcrireTexteCourt(r.data() + 4, 16, nom);
    fichier.insert(fichier.end(), r.begin(), r.end());
  }
  TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
  // The stream holds bare records, so their number and the version that selects the old layout are
  // passed by the caller.
  DonnerTableMonoFichier(".FAM")->Lire(flux, 3, {"", 8, 5, 0, 0});
  ASSERT_EQ(TableFamille().Nombre(), 1u);
  ASSERT_TRUE(PositionnerFamilleSurNom(1, NOM_FAMILLE_ANCIENNE));
  EXPECT_EQ(NomsSousFamilles(TableFamille().NumeroCourant()),
            (std::vector<std::string>{"Equipe 1", "Equipe 2", "Equipe 3"}));
}

TEST_F(Familles, ATeachersFileFamilyMergesWithTheBaseFamilyOfItsKindAndName) {
  const uint32_t f = Famille(2, "Options");
  // Two records of 24 bytes: the ident at 0, the name's length byte and 16 characters from 4 to
  // 20, the kind at 21. The second record has the same fields at 24, 28 and 45.
  std::vector<uint8_t> fichier(24 * 2, 0);
  octets_le::EcrireU32(fichier.data(), 40);  // another ident, same kind and name
  EcrireTexteCourt(fichier.data() + 4, 16, "OPTIONS");
  fichier[21] = 2;
  octets_le::EcrireU32(fichier.data() + 24, 41);  // a family the base lacks
  EcrireTexteCourt(fichier.data() + 28, 16, "Sections");
  fichier[45] = 2;
  // The table of correspondences must exist before the read that fills it, and until the last
  // translation has been made.
  CreerCorrespondances();
  {
    // The mode lasts for this block only, so it covers the read and not the checks.
    TModeFichierProfesseur mode;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    DonnerTableMonoFichier(".FAM")->Lire(flux, 2, {"", 10, 0, 1, 0});
  }
  int32_t ident = 40;
  // The ident is rewritten in place: 40 in the file becomes the ident of the base's "Options",
  // because kind and name agree apart from case. 41 becomes that of the newly added "Sections".
  EXPECT_TRUE(TraduireIdentFichier(ident, 1));
  EXPECT_EQ(ident, int32_t(DonnerNumeroFamille(f)));
  ident = 41;
  ASSERT_TRUE(TraduireIdentFichier(ident, 1));
  ASSERT_TRUE(PositionnerFamilleSurNom(2, "Sections"));
  EXPECT_EQ(ident, int32_t(TableFamille().IdentCourant()));
  DetruireCorrespondances();
  // "Options" was merged and only "Sections" added: 1 + 1 = 2.
  EXPECT_EQ(TableFamille().Nombre(), 2u);
}

TEST_F(Familles, AnOldTeacherLinkBecomesARelationOnlyInATeachersFamily) {
  const uint32_t professeur = Creer("ANCIEN");
  const uint32_t equipe = SousFamille(Famille(1, "Equipes"), "Equipe 1");
  const uint32_t options = SousFamille(Famille(3, "Options"), "Latin");
  // The hook is checked first, since calling an unset one would end the test.
  ASSERT_TRUE(CrochetsProfesseur().RattacherSousFamille);
  // The hook takes the sub-family's ident and the teacher's record number. "Latin" belongs to a
  // family of kind 3, so the teacher is not linked to it and no relation appears.
  CrochetsProfesseur().RattacherSousFamille(DonnerNumeroSousFamille(options), professeur);
  EXPECT_EQ(TableRelationFamille().Nombre(), 0u);
  CrochetsProfesseur().RattacherSousFamille(DonnerNumeroSousFamille(equipe), professeur);
  ASSERT_TRUE(PositionnerRelationFamilleDeElement(DonnerFamilleDeSousFamille(equipe), professeur));
  EXPECT_EQ(RelationFamilleCourante().SousFamille, equipe);
  EXPECT_EQ(DonnerNomElementRelationCourante(), DonnerCiviliteNomProfesseurDeReference(professeur, true, false));
}

}  // namespace
}  // namespace korvale
