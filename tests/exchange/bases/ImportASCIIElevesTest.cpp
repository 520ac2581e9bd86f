// The text import of students on a real domain base: a line's three outcomes (known, new,
// parked), class changes left to the window, first names, guardians, logins; the student-group
// importer.
#include <gtest/gtest.h>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorResponsable.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "foundation/system/DateHeure.h"
#include "tests/exchange/bases/ImportASCIIDeTest.h"
#include "users/Codage.h"

namespace korvale {
namespace {

using Colonnes = std::vector<std::pair<std::string, std::string>>;

// Imports short student texts into a real domain base, then re-reads the tables to see what each
// line changed. SetUp replaces the correspondence and class-change windows with handlers that only
// count, so a test can tell a line that was written directly from one left to a window. The
// inherited Importer returns the last message shown and refills Rejets on each run, so rejections
// must be read before the next import. The two counters add up over a whole test, and several
// tests import in sequence on the same base, so the order of the steps matters.
class ImportASCIIEleves : public ImportationASCII {
 protected:
  // Both handlers answer without applying anything, so whatever reaches a window stays out of the
  // base. The first adds up the rows presented, the second counts openings whatever number of rows
  // they hold.
  void SetUp() override {
    ServicesCorrespondanceEleves().Executer.Installer("essai", [this](TFicheCorrespondanceEleve& fiche) {
      LignesCorrespondance += fiche.NombreLignes();
      return 2;
    });
    ServicesChangementsClasse().Executer.Installer("essai", [this](TFicheMAJClassePostImport&) {
      ++FenetresChangements;
      return 2;
    });
  }
  // The handlers capture this, and the test framework builds a new fixture object for each test.
  // One left installed would write into a destroyed object, so removal uses the same key as
  // installation.
  void TearDown() override {
    ServicesCorrespondanceEleves().Executer.Retirer("essai");
    ServicesChangementsClasse().Executer.Retirer("essai");
  }
  // Finds the class or creates it, and relies on both paths leaving it as the table's current
  // record. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value; after a failed creation, a number is still returned.
  uint32_t Classe(const std::string& nom) {
    if (!PositionnerClasseSurNom(nom)) {
      EXPECT_TRUE(CreerClasse(nom));
    }
    return TableClasse().NumeroCourant();
  }
  // An empty class name gives class 0, a student without class. Otherwise Classe runs first, as an
  // argument, and creates the class if needed. The returned number is that of the current record
  // after creation.
  uint32_t Eleve(const std::string& nom, const std::string& prenom, double naissance, const std::string& classe) {
    EXPECT_TRUE(CreerEleve(nom, prenom, classe.empty() ? 0 : Classe(classe), naissance));
    return TableEleve().NumeroCourant();
  }
  // The comma expression copies the current student, then returns true to SurReference. If the
  // callback does not run, the caller gets the zeroed article, without any error.
  TArticleEleve Lire(uint32_t eleve) {
    TArticleEleve article{};
    TableEleve().SurReference(eleve, [&] { return article = EleveCourant(), true; });
    return article;
  }
  size_t NombreEleves() { return TableEleve().Numeros().size(); }

  // Column positions are texts counted from 1. A non-empty mapping makes Importer skip the
  // importer's default field order, so only these five fields are fed.
  const Colonnes identite = {{"1", "NOM"}, {"2", "PRENOM"}, {"3", "DATENAISS"}, {"4", "CLASSE"}, {"5", "NNA"}};
  int LignesCorrespondance = 0, FenetresChangements = 0;
};

// The steps depend on each other: Marie's national number, written first, is what makes Paul's
// line collide later. Dates in the text are day first, so 04/03/2012 is EncoderDate(2012, 3, 4).
TEST_F(ImportASCIIEleves, LineOutcomes) {
  const uint32_t marie = Eleve("DUPONT", "Marie", EncoderDate(2012, 3, 4), "6A");
  TArticleEleve article = Lire(marie);
  article.INE.Ecrire("123456789AB");
  ASSERT_TRUE(TableEleve().SurReference(marie, [&] { return ModifierArticleEleve(article, true); }));
  const size_t avant = NombreEleves();

  // A known student: one modification even when nothing changes; the same class, no change.
  EXPECT_EQ(Importer("TImportASCIIEleve", "DUPONT;Marie;04/03/2012;6A;", ';', 0, identite),
            "Quorvantis a modifi\xE9 avec succ\xE8s 1 KorImportASCIIEleve.");
  // Each rejected line becomes a failure carrying its own text, which tells more than a bare count
  // would.
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  EXPECT_EQ(FenetresChangements, 0);
  // Another class: a row for the class-change window, the student's class unchanged.
  Importer("TImportASCIIEleve", "DUPONT;Marie;04/03/2012;6B;", ';', 0, identite);
  EXPECT_EQ(FenetresChangements, 1);
  // The class is read at the day after the reference date, so a change taking effect then would
  // show up as 6B.
  EXPECT_EQ(DonnerClasseDeEleveALaDate(marie, DonnerDateReference(false) + 1), Classe("6A"));
  // A national number held by another student: parked, nothing changes in the base.
  Importer("TImportASCIIEleve", "MARTIN;Paul;01/01/2012;6A;123456789AB", ';', 0, identite);
  EXPECT_EQ(LignesCorrespondance, 1);
  EXPECT_EQ(NombreEleves(), avant + 0);
  EXPECT_FALSE(RechercherEleveParIdentite("MARTIN", "Paul", EncoderDate(2012, 1, 1)));
  // Checks the other possible mistake: Paul's line being written over Marie's record because they
  // share the number.
  EXPECT_EQ(Lire(marie).Nom.Lire(), "DUPONT");
  // A national number matching nobody: created directly, in its class.
  EXPECT_EQ(Importer("TImportASCIIEleve", "NOUVEAU;Leo;02/02/2012;6A;999", ';', 0, identite),
            Bilan(1, "KorImportASCIIEleve"));
  // Still 1 from Paul's line, since the counter is not reset; Leo's line added no row.
  EXPECT_EQ(LignesCorrespondance, 1);
  ASSERT_TRUE(RechercherEleveParIdentite("NOUVEAU", "Leo", EncoderDate(2012, 2, 2)));
  EXPECT_EQ(EleveCourant().INE.Lire(), "999");
  // A birth date of today is no date.
  const std::string aujourdhui = DateCourteVersTexte(JourEntier(MaintenantCalendrier()));
  Importer("TImportASCIIEleve", "BEBE;Zoe;" + aujourdhui + ";;", ';', 0, identite);
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  // Date 0 stands for no birth date in this search, so finding Zoe shows that today's date was not
  // stored.
  EXPECT_TRUE(RechercherEleveParIdentite("BEBE", "Zoe", 0));
}

// Column 4 is empty and must not erase the stored Luc. Column 5 brings Pierre, already part of the
// first name Jean Pierre, and the third first name must stay empty.
TEST_F(ImportASCIIEleves, FirstNamesMergeWithTheStudents) {
  const uint32_t eleve = Eleve("DURAND", "Jean Pierre", EncoderDate(2011, 6, 1), "5A");
  TArticleEleve article = Lire(eleve);
  article.Prenom2.Ecrire("Luc");
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] { return ModifierArticleEleve(article, true); }));
  const Colonnes colonnes = {{"1", "NOM"}, {"2", "PRENOM"}, {"3", "DATENAISS"}, {"4", "PRENOM2"}, {"5", "PRENOM3"},
                             {"6", "IDENTIFIANT"}, {"7", "MDP"}};
  Importer("TImportASCIIEleve", "DURAND;Jean Pierre;01/06/2011;;Pierre;jdurand;Secret1", ';', 0, colonnes);
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  article = Lire(eleve);
  EXPECT_EQ(article.Prenom2.Lire(), "Luc");
  EXPECT_EQ(article.Prenom3.Lire(), "");
  // Login and password coded as typed, never shown.
  EXPECT_EQ(TCustomCodage::DecoderTexte(article.Login.Lire()), "jdurand");
  EXPECT_EQ(TCustomCodage::DecoderTexte(article.MotDePasse.Lire()), "Secret1");
  // Goes through the whole message list, because Importer returns only the last one.
  for (const std::string& m : messages.Messages) EXPECT_EQ(m.find("Secret1"), std::string::npos);
}

TEST_F(ImportASCIIEleves, Guardians) {
  const Colonnes colonnes = {{"1", "NOM"},
                             {"2", "PRENOM"},
                             {"3", "DATENAISS"},
                             {"4", "RESPONSABLE1.RESP1NOM"},
                             {"5", "RESPONSABLE1.RESP1PRENOM"},
                             {"6", "RESPONSABLE1.RESP1CP"},
                             {"7", "RESPONSABLE2.RESP2NOM"},
                             {"8", "RESPONSABLE2.RESP2CP"},
                             {"9", "RESPONSABLE2.RESP2VILLE"}};
  // Two siblings with identical guardians share one record, counted once.
  const std::string retour = Importer("TImportASCIIEleve",
                                      "ROUX;Ana;01/02/2010;ROUX;Marc;69001;ROUX;75001;Paris\n"
                                      "ROUX;Ben;03/04/2012;ROUX;Marc;69001;ROUX;75001;Paris",
                                      ';', 0, colonnes);
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  EXPECT_NE(retour.find("1 KorImportASCIIResponsable"), std::string::npos) << retour;
  ASSERT_TRUE(RechercherEleveParIdentite("ROUX", "Ana", EncoderDate(2010, 2, 1)));
  // Kept in a variable because the next search makes Ben the current student.
  const uint32_t responsable = EleveCourant().Responsables;
  ASSERT_NE(responsable, 0u);
  ASSERT_TRUE(RechercherEleveParIdentite("ROUX", "Ben", EncoderDate(2012, 4, 3)));
  EXPECT_EQ(EleveCourant().Responsables, responsable);
  TArticleResponsable r{};
  ASSERT_TRUE(TableResponsable().SurReference(responsable, [&] { return r = ResponsableCourant(), true; }));
  EXPECT_EQ(r.Personnes[0].Prenom.Lire(), "Marc");
  EXPECT_EQ(r.Personnes[1].Ville.Lire(), "Paris");
  // Person 2 lives at another postcode: he gets the letters too.
  EXPECT_EQ(r.Personnes[1].DestinataireCourrier, 1);

  // Set 2 without set 1, for a student without guardian record: person 1.
  Importer("TImportASCIIEleve", "SEUL;Eva;05/05/2011;;;;LEBLANC;13001;Marseille", ';', 0, colonnes);
  ASSERT_TRUE(RechercherEleveParIdentite("SEUL", "Eva", EncoderDate(2011, 5, 5)));
  ASSERT_TRUE(TableResponsable().SurReference(EleveCourant().Responsables, [&] { return r = ResponsableCourant(), true; }));
  // Columns 4 to 6 are empty and 7 to 9 filled, so LEBLANC, given as set 2, must land at index 0
  // and leave index 1 blank.
  EXPECT_EQ(r.Personnes[0].Nom.Lire(), "LEBLANC");
  EXPECT_EQ(r.Personnes[1].Nom.Lire(), "");
}

TEST_F(ImportASCIIEleves, ParkedGuardiansFollowTheValidatedRow) {
  const uint32_t marie = Eleve("DUPONT", "Marie", EncoderDate(2012, 3, 4), "6A");
  TArticleEleve article = Lire(marie);
  article.INE.Ecrire("123456789AB");
  ASSERT_TRUE(TableEleve().SurReference(marie, [&] { return ModifierArticleEleve(article, true); }));
  // Uses SetUp's key, so TearDown removes this handler too. It validates the rows instead of
  // counting them, so LignesCorrespondance is of no use in this test.
  ServicesCorrespondanceEleves().Executer.Installer("essai", [](TFicheCorrespondanceEleve& fiche) {
    return fiche.Valider();
  });
  const Colonnes colonnes = {{"1", "NOM"}, {"2", "PRENOM"}, {"3", "DATENAISS"}, {"4", "NNA"},
                             {"5", "RESPONSABLE1.RESP1NOM"}, {"6", "RESPONSABLE1.RESP1PRENOM"}};
  // Parked: no guardian record until the row is validated; then the base student has his.
  Importer("TImportASCIIEleve", "DUPONTE;Marie;04/03/2012;123456789AB;DUPONT;Anne", ';', 0, colonnes);
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  // The line says DUPONTE, but its national number is Marie's. Reading her own record shows that
  // the guardian followed the validated row to her.
  const uint32_t responsable = Lire(marie).Responsables;
  ASSERT_NE(responsable, 0u);
  TArticleResponsable r{};
  ASSERT_TRUE(TableResponsable().SurReference(responsable, [&] { return r = ResponsableCourant(), true; }));
  EXPECT_EQ(r.Personnes[0].Prenom.Lire(), "Anne");
}

TEST_F(ImportASCIIEleves, ContactsAreCreatedThenChanged) {
  const uint32_t eleve = Eleve("VERT", "Ines", EncoderDate(2011, 2, 2), "");
  const Colonnes colonnes = {{"1", "NOM"}, {"2", "PRENOM"}, {"3", "DATENAISS"}, {"4", "CONTACT2.CONTACT2NOM"},
                             {"5", "CONTACT2.CONTACT2PERSO"}, {"6", "CONTACT2.CONTACT2PROF"}};
  // Reads contact 2 from the base at each call, so every check sees the state after the latest
  // import. The copy sits behind the &&, so a missing contact gives a zeroed record.
  const auto contact = [&] {
    TArticleTelephone t{};
    TableEleve().SurReference(eleve, [&] {
      TTableDomaine::TPosition position(TableTelephone());
      return PositionnerTelephoneEleveCourant(2) && (t = TelephoneCourant(), true);
    });
    return t;
  };
  EXPECT_NE(Importer("TImportASCIIEleve", "VERT;Ines;02/02/2011;Tante;0102030405;0607080910", ';', 0, colonnes)
                .find("1 KorImportASCIIContactEleve"),
            std::string::npos);
  EXPECT_EQ(contact().Identite.Lire(), "Tante");
  // Again with a new personal number only: the label and work number stay.
  Importer("TImportASCIIEleve", "VERT;Ines;02/02/2011;;0111111111;", ';', 0, colonnes);
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  EXPECT_EQ(contact().Identite.Lire(), "Tante");
  EXPECT_EQ(contact().Personnel.Lire(), "0111111111");
  EXPECT_EQ(contact().Professionnel.Lire(), "0607080910");
  // The base is new for each test, so a total of one record proves that the second import changed
  // the contact instead of adding another.
  EXPECT_EQ(TableTelephone().Numeros().size(), 1u);
}

// OPTION2 is not mapped, yet Grec ancien must keep rank 3 and not move up to 2. Its subject must
// also be findable with the upper-cased label as code.
TEST_F(ImportASCIIEleves, OptionsTakeTheirRank) {
  const uint32_t eleve = Eleve("GRIS", "Noe", EncoderDate(2011, 3, 3), "");
  const Colonnes colonnes = {{"1", "NOM"}, {"2", "PRENOM"}, {"3", "DATENAISS"}, {"4", "OPTION1"}, {"5", "OPTION3"}};
  Importer("TImportASCIIEleve", "GRIS;Noe;03/03/2011;Latin;Grec ancien", ';', 0, colonnes);
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  EXPECT_EQ(CompterMatieresDeEleve(eleve, 1), 2u);
  EXPECT_TRUE(PositionnerRelationMatiereEleveDeRang(3, eleve));
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("Grec ancien", "GREC ANCIEN"));
}

// No mapping is passed, so columns follow the importer's own field order. The last one holds two
// groups separated by a space: LATIN ESP2 gives the 2 groups created in the report, but a single
// window.
TEST_F(ImportASCIIEleves, StudentGroups) {
  const uint32_t eleve = Eleve("BLANC", "Tom", EncoderDate(2011, 9, 9), "4A");
  // A known student in a class: his groups go to the class-change window.
  EXPECT_EQ(Importer("TImportASCIIGroupeEleve", "BLANC;Tom;09/09/2011;LATIN ESP2"),
            "Quorvantis a modifi\xE9 avec succ\xE8s 1 KorImportASCIIGroupeEleve.\r\nPour cela il a cr\xE9\xE9 :\r\n2 "
            "KorImportASCIIGroupe.");
  for (const auto& r : Rejets) ADD_FAILURE() << r;
  EXPECT_EQ(FenetresChangements, 1);
  EXPECT_NE(eleve, 0u);
  // An unknown student is created, without class: no group.
  Importer("TImportASCIIGroupeEleve", "NOIR;Lou;01/01/2011;LATIN");
  EXPECT_TRUE(RechercherEleveParIdentite("NOIR", "Lou", EncoderDate(2011, 1, 1)));
  // Still 1 from Tom's line: Lou has no class, so no window opened for the group LATIN.
  EXPECT_EQ(FenetresChangements, 1);
}

TEST_F(ImportASCIIEleves, PreviewWritesNothing) {
  const size_t avant = NombreEleves();
  // Previsualiser does not catch the rejection report, so a rejected line would fail the test by
  // exception.
  for (const char* classe : {"TImportASCIIEleve", "TImportASCIIGroupeEleve"})
    Previsualiser(classe, "NEUF;Max;01/01/2011;3A;G1");
  EXPECT_EQ(NombreEleves(), avant);
  // The base starts without a class 3A, so finding one here would mean that a preview had written
  // it.
  EXPECT_FALSE(PositionnerClasseSurNom("3A"));
}

}  // namespace
}  // namespace korvale
