/*
 * Checks how the reference records of a LUM export (towns, subjects, regimes, disciplines,
 * countries, school identity, national nomenclatures) reach the base. A typical test writes a
 * small dBase file in the fixture's folder, lets one reading routine take its records in turn,
 * then looks at the base table, at the work table pairing export idents with base idents, or at
 * the last record the routine gave. The work tables live for one test, so pairs read from one file
 * can serve the next file of the same test. Files that name records of others, such as the
 * profession and situation pairs, are therefore read last.
 */
#include "exchange/bases/lum/ReferencesLum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/RoutinesLibellesSconet.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/NomenclaturesNationales.h"
#include "exchange/bases/lum/ChampsLum.h"
#include "foundation/text/Traduction.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"

namespace korvale {
namespace {

// The work tables are made after the parent's SetUp and destroyed before its TearDown, so they
// exist only while what the parent sets up is there. Keep that nesting when adding to either
// method.
class ReferencesLum : public essai::OrientationDeTest {
 protected:
  void SetUp() override {
    essai::OrientationDeTest::SetUp();
    CreerTablesImportation();
  }
  void TearDown() override {
    DetruireTablesImportation();
    essai::OrientationDeTest::TearDown();
  }
  // Records of `fichier` (text fields, one entry each), read by `routine`.
  void LireArticles(const std::string& fichier, const std::vector<essai::TValeursExportLum>& articles,
                    void (*routine)(TFichierDBase&)) {
    // The keys of the first record make the columns of the whole file. `articles` must therefore
    // not be empty, and a key that appears only in a later record gets no column.
    std::vector<essai::TChampExportLum> champs;
    for (auto& [k, v] : articles.front()) {
      // These fields are numeric in the written file, 10 digits wide, which just holds the largest
      // 32-bit ident, 4294967295. The others are text of 60 characters, longer than the labels
      // used here.
      const bool nombre = k == "IDENT" || k == "NREG" || k == "PROFESSION" || k == "SITUATION" || k == "NDEP" || k == "COULEUR";
      champs.push_back({k, nombre ? tcNumerique : tcCaractere, uint8_t(nombre ? 10 : 60)});
    }
    const std::string chemin = dossier / fichier;
    essai::EcrireFichierExportLum(chemin, champs, articles);
    // The comma operator runs the void routine, then gives false as the callback's result. Reading
    // goes on to the next record after false, which is how several records of one file all get
    // through.
    LireFichierDBase(chemin, [routine](TFichierDBase& f) { return routine(f), false; });
  }
  // The base record (ident) export ident `ident` stands for; absent from the table: -1.
  static int64_t Lien(int32_t table, uint32_t ident) {
    // The result is a signed 64-bit number so that -1 (no record in the work table) stays distinct
    // from 0 (a record kept without a base counterpart) and from every 32-bit ident. Tests rely on
    // the difference between -1 and 0.
    const auto paire = LireImporte<TCorrespondanceLum>(table, ident);
    return paire ? int64_t(paire->Lien) : -1;
  }
  // One record of `fichier` with those text fields, read by `routine`.
  void Lire(const std::string& fichier, const essai::TValeursExportLum& valeurs, void (*routine)(TFichierDBase&)) {
    // All columns are text here, even idents, so a routine run through this helper has to get its
    // numbers out of character fields. LireArticles writes the numeric columns instead.
    std::vector<essai::TChampExportLum> champs;
    for (auto& [k, v] : valeurs) champs.push_back({k, tcCaractere, 60});
    const std::string chemin = dossier / fichier;
    essai::EcrireFichierExportLum(chemin, champs, {valeurs});
    LireFichierDBase(chemin, [routine](TFichierDBase& f) { return routine(f), false; });
  }
};

TEST(ChampsLum, AnIdentOutOfRangeReadsAsNone) {
  essai::TDossierEssai dossier{"champs_lum"};
  const std::string chemin = dossier / "LUM_PAYS.DBF";
  struct Cas {
    const char* valeur;
    uint32_t attendu;
  };
  // The bounds of a 32-bit unsigned ident: 4294967295 is the largest and is kept, one more reads
  // as 0 instead of wrapping round, and a negative value also reads as 0.
  const Cas cas[] = {{"12", 12}, {"-5", 0}, {"4294967296", 0}, {"4294967295", 4294967295u}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.valeur);
    // Twelve positions leave room for the ten digits of 4294967296, so the value reaches the
    // conversion whole.
    essai::EcrireFichierExportLum(chemin, {{"IDENT", tcNumerique, 12}}, {{{"IDENT", c.valeur}}});
    // It starts at 1, a value no case expects, so an expected 0 can only come from the read
    // itself.
    uint32_t lu = 1;
    LireFichierDBase(chemin, [&](TFichierDBase& f) { return lu = EntierChampLum<uint32_t>(f, "IDENT"), false; });
    EXPECT_EQ(lu, c.attendu);
  }
  // The file has a record but no IDENT column, which is a different case from an IDENT out of
  // range: here the caller's default, 7, comes back instead of 0.
  essai::EcrireFichierExportLum(chemin, {{"AUTRE"}}, {{{"AUTRE", "3"}}});
  uint32_t lu = 0;
  LireFichierDBase(chemin, [&](TFichierDBase& f) { return lu = EntierChampLum<uint32_t>(f, "IDENT", 7u), false; });
  EXPECT_EQ(lu, 7u);  // a field the file lacks reads as its default
}

TEST_F(ReferencesLum, ATownCodeGivesItsDepartementOrNone) {
  struct Cas {
    const char* code;
    const char* departement;  // empty: none
  };
  // Blanks around the code are ignored and the last two of its three digits name the departement:
  // " 069 " gives "69", 970 gives "70", 990 gives "90". The codes 971, 974 and 989 give none, as
  // does an empty or blank code; 970 and 990 stand just outside that range. "075" comes twice on
  // purpose, for the count after the loop.
  for (const Cas& c : {Cas{"974", ""}, Cas{"971", ""}, Cas{"989", ""}, Cas{"", ""}, Cas{"   ", ""},
                       Cas{"075", "75"}, Cas{" 069 ", "69"}, Cas{"970", "70"}, Cas{"990", "90"}, Cas{"075", "75"}}) {
    SCOPED_TRACE(c.code);
    const uint32_t departement = DonnerDepartementDeCode(c.code);
    if (*c.departement == 0) {
      EXPECT_EQ(departement, 0u);
      continue;
    }
    ASSERT_NE(departement, 0u);
    // The result is a reference into the departement table, not the code, so it is turned back
    // into a code to be compared.
    EXPECT_EQ(DonnerCodeDepartement(departement), c.departement);
  }
  // The second "075" found the first one's departement.
  EXPECT_EQ(TableDepartement().Numeros(0, [] { return DepartementCourant().Code.Lire() == "75"; }).size(), 1u);
}

TEST_F(ReferencesLum, ATownOfARecentExportKeepsTheBasesPlaceUpToDate) {
  ASSERT_TRUE(CreerLieu(0, 0, "Lyon"));
  // Taken right after the creation, while the new place is still the current record; the readings
  // below move that position.
  const uint32_t lyon = TableLieu().NumeroCourant();
  // The version is global state that LireVille consults. It is initialised again before each file,
  // then only its number is changed in the copy and written back, so one reading leaves nothing of
  // its version to the next.
  const auto lire = [&](int32_t version, const essai::TValeursExportLum& valeurs) {
    TGestionVersionImportDonneesExternes::Initialiser(false, true);
    TVersionExport v = TGestionVersionImportDonneesExternes::DonnerVersion();
    v.Version = version;
    TGestionVersionImportDonneesExternes::DefinirVersion(v);
    Lire("LUM_VILLE.DBF", valeurs, LireVille);
  };
  lire(13, {{"LIBELLE", "Saint-Denis"}, {"CODEDPT", "974"}});
  EXPECT_FALSE(RechercherLieuParNom("Saint-Denis"));  // an older export keeps no place
  // From version 14 the town also becomes a place. Its postal code is the first five characters of
  // CODECOMINS, "97411X" giving "97411".
  lire(14, {{"LIBELLE", "Saint-Denis"}, {"CODEDPT", "974"}, {"CODECOMINS", "97411X"}});
  ASSERT_TRUE(RechercherLieuParNom("Saint-Denis"));
  EXPECT_EQ(LieuCourant().Departement, 0u);  // overseas: no departement
  EXPECT_EQ(LieuCourant().CodePostal.Lire(), "97411");
  // Lyon already exists without a departement, so the reading completes that record: code "069"
  // leads to departement "69". The record is checked through the number saved at the start, which
  // shows that the same one was updated.
  lire(14, {{"LIBELLE", "Lyon"}, {"CODEDPT", "069"}});
  const uint32_t rhone = TDepartement::RechercherParCode("69");
  ASSERT_NE(rhone, 0u);
  EXPECT_EQ(CopieArticle<TArticleLieu>(TableLieu(), lyon).Departement, rhone);
  lire(14, {{"LIBELLE", "Lyon"}, {"CODEDPT", "075"}});  // a place with a departement keeps it
  EXPECT_EQ(CopieArticle<TArticleLieu>(TableLieu(), lyon).Departement, rhone);
}

TEST_F(ReferencesLum, ASubjectIsMatchedByLabelAndCodeOrByItsOnlyLabel) {
  ASSERT_TRUE(CreerMatiere("Maths", "M1", 0, false, 0));
  // A creation makes the new subject current, so its number must be saved before the next one is
  // created. TrouverMatiereLum answers with such record numbers, while the Lien of a work table
  // holds idents.
  const uint32_t m1 = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Maths", "M2", 0, false, 0));
  const uint32_t m2 = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMatiere("Histoire", "HG", 0, false, 0));
  const uint32_t hg = TableMatiere().NumeroCourant();
  struct Cas {
    const char* libelle;
    const char* code;
    uint32_t attendue;
  };
  // "Maths" alone is ambiguous between M1 and M2 and gives 0, whereas "Histoire" alone has one
  // candidate. A code that is given has to match: "Histoire" with "H1" gives 0 even though the
  // label is unique. Blanks around either text are ignored.
  for (const Cas& c : {Cas{"Maths", "", 0}, Cas{"Maths", "M2", m2}, Cas{" Maths ", " M1", m1}, Cas{"Histoire", "", hg},
                       Cas{"Histoire", "H1", 0}, Cas{"Physique", "", 0}}) {
    SCOPED_TRACE(std::string(c.libelle) + "/" + c.code);
    EXPECT_EQ(TrouverMatiereLum(c.libelle, c.code), c.attendue);
  }
}

TEST_F(ReferencesLum, AMissingRegimeIsCreatedABoardersOneByItsLabel) {
  const std::string interne = TraduireCleOuDefaut("KorRegimeEleveInterne", "Interne");
  // The search makes the regime it finds current, and the deletion acts on the current one. The
  // boarders' regime has to be gone first, or the reading would match it and the creation would go
  // untested.
  if (RechercherRegimeEleveParLibelle(interne)) SupprimerRegimeEleve();
  ASSERT_EQ(DonnerIdentRegimeEleveDeLibelle(interne), 0u);
  struct Cas {
    std::string libelle;
    bool internat;
  };
  // Both regimes come with the same CODEGEP, so the boarding flag can only follow from the label:
  // the translated "Interne" sets it, "Externe du soir" does not.
  for (const Cas& c : {Cas{interne, true}, Cas{"Externe du soir", false}}) {
    SCOPED_TRACE(c.libelle);
    Lire("LUM_REGIME.DBF", {{"LIBL", c.libelle}, {"CODEGEP", "2"}}, LireRegime);
    ASSERT_NE(DernierRegimeLum(), 0u);
    EXPECT_EQ(DernierRegimeLum(), DonnerIdentRegimeEleveDeLibelle(c.libelle));
    // DernierRegimeLum gives an ident; DonnerReference turns it into the record number that
    // EstRegimeInternat takes.
    EXPECT_EQ(EstRegimeInternat(TableRegimeEleve().DonnerReference(DernierRegimeLum())), c.internat);
  }
  const uint32_t nombre = TableRegimeEleve().Nombre();
  Lire("LUM_REGIME.DBF", {{"LIBL", "Externe du soir"}}, LireRegime);  // matched, not created again
  EXPECT_EQ(TableRegimeEleve().Nombre(), nombre);
  // An empty label creates nothing and also resets the last regime to 0, so what is read next
  // cannot pick up the regime of an earlier record.
  Lire("LUM_REGIME.DBF", {{"LIBL", ""}}, LireRegime);
  EXPECT_EQ(DernierRegimeLum(), 0u);
  EXPECT_EQ(TableRegimeEleve().Nombre(), nombre);
}

TEST_F(ReferencesLum, AMefWithoutCodeOrLabelIsDropped) {
  struct Cas {
    const char* nom;
    essai::TValeursExportLum valeurs;
    bool garde;
  };
  // A code and one label are both needed. The label may come from LIBELLEL, from LIBELLEC when the
  // long one is empty, or from INTITULEL in a file with that column. The last case repeats code
  // 1003, so it depends on the case before it having created the record.
  for (const Cas& c : {
           Cas{"no label", {{"CODE", "1001"}, {"CODE2", "11"}, {"LIBELLEL", ""}, {"LIBELLEC", ""}}, false},
           Cas{"no code", {{"CODE", ""}, {"CODE2", "11"}, {"LIBELLEL", "Sixième"}}, false},
           Cas{"short label", {{"CODE", "1002"}, {"CODE2", "11"}, {"LIBELLEL", ""}, {"LIBELLEC", "6e"}}, true},
           Cas{"long label", {{"CODE", "1003"}, {"CODE2", "11"}, {"INTITULEL", "Cinquième"}}, true},
           Cas{"already there", {{"CODE", "1003"}, {"CODE2", "11"}, {"INTITULEL", "Cinquième"}}, true},
       }) {
    SCOPED_TRACE(c.nom);
    const uint32_t avant = TableMEF().Nombre();
    Lire("LUM_MEF.DBF", c.valeurs, LireMef);
    // A refused record leaves the last MEF at 0, even when an earlier case gave one.
    EXPECT_EQ(DernierMefLum() != 0, c.garde);
    if (!c.garde) {
      EXPECT_EQ(TableMEF().Nombre(), avant);
    }
  }
}

TEST_F(ReferencesLum, DisciplinesAreMatchedByCodeOrCreatedWhenCoded) {
  CreerTablesImportation();
  ASSERT_TRUE(CreerDiscipline("L0100", "Lettres"));
  const uint32_t lettres = TableDiscipline().IdentCourant();
  struct Cas {
    uint32_t ident;
    const char* code;
    const char* libelle;
    bool lie;
  };
  // Record 1 matches by code although its label differs from "Lettres"; record 2 has an unknown
  // code and is created; record 3 has no code, so it is neither matched nor created.
  const Cas cas[] = {{1, "L0100", "Autre libell\xE9", true}, {2, "L1300", "Maths", true}, {3, "", "Sans code", false}};
  for (const Cas& c : cas) {
    std::vector<essai::TChampExportLum> champs = {{"IDENT"}, {"CODE", tcCaractere, 8}, {"LIBELLE", tcCaractere, 15}};
    const std::string chemin = dossier / "LUM_DISCIPLINE.DBF";
    essai::EcrireFichierExportLum(chemin, champs, {{{"IDENT", std::to_string(c.ident)}, {"CODE", c.code}, {"LIBELLE", c.libelle}}});
    LireFichierDBase(chemin, [](TFichierDBase& f) { return LireDiscipline(f), false; });
  }
  const auto lien = [](uint32_t ident) {
    const auto d = LireImporte<TDisciplineImportee>(TABLE_DISCIPLINES_IMPORTEES, ident);
    // The value for an absent record is the largest 32-bit number, so that "not stored" cannot
    // pass for "stored with link 0", which is what record 3 expects.
    return d ? d->Lien : 0xFFFFFFFFu;
  };
  EXPECT_EQ(lien(1), lettres);
  ASSERT_NE(lien(2), 0u);
  EXPECT_TRUE(RechercherDiscipline(lien(2)));
  EXPECT_EQ(DonnerCodeDiscipline(), "L1300");
  EXPECT_EQ(lien(3), 0u);  // stored, with no base discipline
  // "Lettres", made above, and "Maths" from record 2: the match and the record without a code
  // added nothing.
  EXPECT_EQ(TableDiscipline().Nombre(), 2u);
  DetruireTablesImportation();
}

TEST_F(ReferencesLum, ACountryIsFoundByLabelThenNationalityElseCreated) {
  ASSERT_TRUE(CreerPays("99100", "ALLEMAGNE", "ALLEMANDE"));
  const uint32_t allemagne = TablePays().IdentCourant();
  struct Cas {
    const char* nom;
    const char* nationalite;
    bool nouveau;
  };
  // The first case matches by name whatever its nationality, the second by nationality because
  // "RFA" is no known name, and the third matches neither. All come with code 99134 while
  // ALLEMAGNE has 99100, so the code does not decide the match.
  for (const Cas& c : {Cas{"ALLEMAGNE", "AUTRE", false}, Cas{"RFA", "ALLEMANDE", false}, Cas{"ESPAGNE", "ESPAGNOLE", true}}) {
    SCOPED_TRACE(c.nom);
    const uint32_t avant = TablePays().Nombre();
    Lire("LUM_PAYS.DBF", {{"IDENT", "3"}, {"CODE", "99134"}, {"NOM", c.nom}, {"NAT", c.nationalite}}, LirePays);
    ASSERT_NE(DernierPaysLum(), 0u);
    // Written as an equality of two conditions so that one line covers both outcomes: a known
    // country must give back ALLEMAGNE's ident, a new one must give another.
    EXPECT_EQ(DernierPaysLum() == allemagne, !c.nouveau);
    EXPECT_EQ(TablePays().Nombre(), avant + (c.nouveau ? 1 : 0));
  }
}

TEST_F(ReferencesLum, TheSchoolIdentityGoesIntoTheBaseParameters) {
  Lire("LUM_ETAB.DBF",
       {{"NOM", "Collège des Tilleuls"}, {"ADR", "1 rue Haute"}, {"NUM", "0750001AXYZ"}, {"CP", "75001"},
        {"VILLE", "Paris"}, {"FAX", "0102030405"}},
       LireEtablissement);
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.IdentiteEtablissement1.Lire(), "Collège des Tilleuls");
  EXPECT_EQ(p.IdentiteEtablissement2.Lire(), "1 rue Haute");
  EXPECT_EQ(p.NumeroEtablissement.Lire(), "0750001A");  // cut to 8
  EXPECT_EQ(p.IdentiteEtablissement3.Lire(), "75001");
  EXPECT_EQ(p.IdentiteEtablissement4.Lire(), "Paris");
  EXPECT_EQ(p.IdentiteEtablissement9.Lire(), "0102030405");
}

TEST_F(ReferencesLum, NationalNomenclaturesAreMatchedByLabelElseCreatedWithShortLabelAndCode) {
  struct Cas {
    const char* fichier;
    void (*routine)(TFichierDBase&);
    int32_t table;
    TNomenclatureNationale genre;
    const char* code;  // "CODEGEP" "123" as the table keeps it
  };
  // The six files have the same columns and differ in the table they fill and in how much of
  // CODEGEP it keeps: from "123", one character for situations, provenances and family links, two
  // for the others.
  for (const Cas& c : {Cas{"LUM_SITUATION.DBF", LireSituation, TABLE_SITUATIONS_IMPORTEES, TNomenclatureNationale::Situation, "1"},
                       Cas{"LUM_PROFESSION.DBF", LireProfession, TABLE_PROFESSIONS_IMPORTEES, TNomenclatureNationale::Profession, "12"},
                       Cas{"LUM_PROVENANCE.DBF", LireProvenance, TABLE_PROVENANCES_IMPORTEES, TNomenclatureNationale::Provenance, "1"},
                       Cas{"LUM_LIENPARENTE.DBF", LireLienParente, TABLE_LIENS_PARENTE_IMPORTES, TNomenclatureNationale::LienParente, "1"},
                       Cas{"LUM_MOTIFSORTIE.DBF", LireMotifSortie, TABLE_MOTIFS_SORTIE_IMPORTES, TNomenclatureNationale::MotifDeSortie, "12"},
                       Cas{"LUM_STATUTELEVE.DBF", LireStatutEleve, TABLE_STATUTS_ELEVE_IMPORTES, TNomenclatureNationale::StatutEleve, "12"}}) {
    SCOPED_TRACE(c.fichier);
    const TNomenclatureNationaleDecrite& n = NomenclatureNationale(c.genre);
    // The accents are single bytes, written as hex escapes. Such an escape takes in every hex
    // digit that follows it, so a letter from a to f right after one would change the byte.
    ASSERT_TRUE(n.Creer("D\xE9j\xE0 l\xE0", "", ""));
    // Counted after the creation above, so that the record made for the third case is not mistaken
    // for one made by the reading.
    const uint32_t avant = n.Table().Nombre();
    LireArticles(c.fichier,
                 {{{"IDENT", "11"}, {"LIBL", "Nouveau libell\xE9"}, {"LIBC", "Court"}, {"CODEGEP", "123"}},
                  {{"IDENT", "12"}, {"LIBL", "  Nouveau libell\xE9 "}, {"LIBC", "Autre"}, {"CODEGEP", "9"}},
                  {{"IDENT", "13"}, {"LIBL", "D\xE9j\xE0 l\xE0"}, {"LIBC", ""}, {"CODEGEP", ""}},
                  {{"IDENT", "14"}, {"LIBL", ""}, {"LIBC", "Vide"}, {"CODEGEP", "1"}}},
                 c.routine);
    EXPECT_EQ(n.Table().Nombre(), avant + 1);  // one creation; the second record found it
    ASSERT_TRUE(n.Positionner("Nouveau libell\xE9"));
    // Saved now because positioning on the other label below makes that record the current one.
    const uint32_t cree = n.Table().IdentCourant();
    const auto article = CopieArticle<TArticleLibellesSconet<2>>(n.Table(), n.Table().NumeroCourant());
    // Short label and code still come from the record that created the entry; "Autre" and "9" of
    // the second record did not replace them.
    EXPECT_EQ(article.LibelleCourt.Lire(), "Court");
    EXPECT_EQ(article.CodeSconet.Lire(), c.code);
    ASSERT_TRUE(n.Positionner("D\xE9j\xE0 l\xE0"));
    EXPECT_EQ(Lien(c.table, 11), cree);
    EXPECT_EQ(Lien(c.table, 12), cree);
    EXPECT_EQ(Lien(c.table, 13), n.Table().IdentCourant());
    EXPECT_EQ(Lien(c.table, 14), 0);  // no label: neither found nor created, kept unlinked
  }
}

TEST_F(ReferencesLum, SubjectsWaitInTheirWorkTableWithTheirOnlyBaseSubject) {
  ASSERT_TRUE(CreerMatiere("Maths", "M1", 0, false, 0));
  ASSERT_TRUE(CreerMatiere("Maths", "M2", 0, false, 0));
  // The link in the work table is an ident, so the ident is saved here and not the record number.
  const uint32_t m2 = TableMatiere().IdentCourant();
  const uint32_t avant = TableMatiere().Nombre();
  LireArticles("LUM_MATIERE.DBF",
               {{{"IDENT", "1"}, {"CODE", ""}, {"LIBELLE", "Maths"}, {"LIBLONG", "Math\xE9matiques"}, {"COULEUR", "0"}},
                {{"IDENT", "2"}, {"CODE", " M2 "}, {"LIBELLE", "Maths"}, {"LIBLONG", ""}, {"COULEUR", "255"}},
                {{"IDENT", "3"}, {"CODE", "PHY"}, {"LIBELLE", "Physique"}, {"LIBLONG", ""}, {"COULEUR", "-4"}}},
               LireMatiere);
  EXPECT_EQ(TableMatiere().Nombre(), avant);  // never created here
  struct Cas {
    uint32_t ident;
    uint32_t lien;
    const char* code;
    uint32_t couleur;
  };
  // "Maths" without a code has two candidates and stays unlinked, " M2 " is trimmed and finds its
  // subject, "Physique" is unknown. A colour of 0 or below becomes 65535, while 255 is kept as it
  // is.
  for (const Cas& c : {Cas{1, 0, "", 65535}, Cas{2, m2, "M2", 255}, Cas{3, 0, "PHY", 65535}}) {
    SCOPED_TRACE(c.ident);
    const auto m = LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, c.ident);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Lien, c.lien);
    EXPECT_EQ(m->Code.Lire(), c.code);
    // The unary plus hands the assertion a promoted copy instead of the field itself.
    EXPECT_EQ(+m->Couleur, c.couleur);
  }
  // The result is used without a test because the loop above has already asserted that ident 1 is
  // present.
  EXPECT_EQ(LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, 1)->LibelleLong.Lire(), "Math\xE9matiques");
}

TEST_F(ReferencesLum, CountriesRegimesAndMefKeepTheirPairsAndDropWhatGivesNoRecord) {
  LireArticles("LUM_PAYS.DBF",
               {{{"IDENT", "5"}, {"CODE", "99134"}, {"NOM", "ESPAGNE"}, {"NAT", "ESPAGNOLE"}},
                {{"IDENT", "0"}, {"CODE", "99135"}, {"NOM", "PORTUGAL"}, {"NAT", "PORTUGAISE"}}},
               LirePays);
  // The search by label returns a record number, and the pair holds an ident, hence the
  // conversion.
  EXPECT_EQ(Lien(TABLE_PAYS_IMPORTES, 5), TablePays().DonnerIdent(TPays::RechercherParLibelle("ESPAGNE")));
  EXPECT_NE(TPays::RechercherParLibelle("PORTUGAL"), 0u);  // created, but an ident 0 keeps no pair
  EXPECT_EQ(DonnerNombreArticlesXi(TableImportation(TABLE_PAYS_IMPORTES)), 1u);

  LireArticles("LUM_MEF.DBF",
               {{{"IDENT", "7"}, {"CODE", "1001"}, {"CODE2", "11"}, {"LIBELLEL", "Sixi\xE8me"}},
                {{"IDENT", "8"}, {"CODE", "1002"}, {"CODE2", "11"}, {"LIBELLEL", ""}}},
               LireMef);
  ASSERT_TRUE(RechercherMEF("1001", "11"));
  EXPECT_EQ(Lien(TABLE_MEFS_IMPORTES, 7), TableMEF().IdentCourant());
  // A MEF that is refused leaves no pair at all, unlike a nomenclature record without a label,
  // which stays in its work table with link 0.
  EXPECT_EQ(Lien(TABLE_MEFS_IMPORTES, 8), -1);  // no label: dropped

  // The work table of regimes is keyed by NREG, not by IDENT: the record is found under 4 and the
  // 99 is only there to tell the two apart.
  LireArticles("LUM_REGIME.DBF", {{{"NREG", "4"}, {"IDENT", "99"}, {"CODEGEP", "29"}, {"LIBL", "Demi-pension 4 jours"}}},
               LireRegime);
  const auto regime = LireImporte<TRegimeImporte>(TABLE_REGIMES_IMPORTES, 4);
  ASSERT_TRUE(regime);
  EXPECT_EQ(regime->Lien, DonnerIdentRegimeEleveDeLibelle("Demi-pension 4 jours"));
  // Needed beside the equality above, since an unknown label would also give 0 and two zeros would
  // compare equal.
  EXPECT_NE(regime->Lien, 0u);
  EXPECT_EQ(regime->Libelle.Lire(), "Demi-pension 4 jours");
}

TEST_F(ReferencesLum, TownsPlacesAndProfessionSituationPairs) {
  LireArticles("LUM_VILLE.DBF", {{{"IDENT", "3"}, {"LIBELLE", "Villeurbanne"}}, {{"IDENT", "4"}, {"LIBELLE", "Bron"}}},
               LireVille);
  EXPECT_EQ(NomVilleExportLum(3), "Villeurbanne");
  EXPECT_EQ(NomVilleExportLum(4), "Bron");
  // An ident that was never read gives an empty name.
  EXPECT_EQ(NomVilleExportLum(5), "");

  ASSERT_TRUE(CreerDepartement("69", "Rh\xF4ne"));
  // A place refers to its departement and its country by record number, so these are saved and not
  // the idents. Both must exist before LUM_LIEU.DBF is read, since an unknown departement or
  // country is left at 0 and not created.
  const uint32_t rhone = TableDepartement().NumeroCourant();
  ASSERT_TRUE(CreerPays("99990", "PAYS D'ESSAI", "ESSAYIENNE"));
  const uint32_t pays = TablePays().NumeroCourant();
  LireArticles("LUM_LIEU.DBF",
               {{{"LIBELLE", "Caluire"}, {"NDEP", "69"}, {"PAYS", "PAYS D'ESSAI"}},
                {{"LIBELLE", "Ailleurs"}, {"NDEP", "98"}, {"PAYS", "NULLE PART"}}},
               LireLieu);
  ASSERT_TRUE(RechercherLieuParNom("Caluire"));
  EXPECT_EQ(LieuCourant().Departement, rhone);
  EXPECT_EQ(LieuCourant().Pays, pays);
  ASSERT_TRUE(RechercherLieuParNom("Ailleurs"));
  EXPECT_EQ(LieuCourant().Departement, 0u);
  EXPECT_EQ(LieuCourant().Pays, 0u);

  // Professions and situations come before the file of pairs, which names them by export ident:
  // the reading has to find 1 and 2 in their work tables to reach the base records.
  LireArticles("LUM_PROFESSION.DBF", {{{"IDENT", "1"}, {"LIBL", "Cadre"}, {"LIBC", "C"}, {"CODEGEP", "23"}}}, LireProfession);
  LireArticles("LUM_SITUATION.DBF", {{{"IDENT", "2"}, {"LIBL", "Occupe un emploi"}, {"LIBC", "E"}, {"CODEGEP", "1"}}},
               LireSituation);
  // Two steps lead from the export ident to the base record: the pair gives the base ident, and
  // DonnerReference gives its record number, which the relation is looked up by.
  const uint32_t profession = TableProfession().DonnerReference(uint32_t(Lien(TABLE_PROFESSIONS_IMPORTEES, 1)));
  const uint32_t situation = TableSituation().DonnerReference(uint32_t(Lien(TABLE_SITUATIONS_IMPORTEES, 2)));
  ASSERT_NE(profession, 0u);
  ASSERT_NE(situation, 0u);
  // The same file is read twice, so the single relation counted below shows that a second reading
  // finds the first one's.
  for (int fois = 0; fois < 2; ++fois)
    LireArticles("LUM_RELATIONPROFESSIONSITUATION.DBF",
                 {{{"PROFESSION", "1"}, {"SITUATION", "2"}}, {{"PROFESSION", "1"}, {"SITUATION", "9"}}},
                 LireRelationProfessionSituation);
  // The situation comes first in this call, although the file lists the profession first.
  EXPECT_TRUE(PositionnerRelationProfessionSituation(situation, profession));
  EXPECT_EQ(TableRelationProfessionSituation().Nombre(), 1u);  // made once; an unknown situation makes none
}

}  // namespace
}  // namespace korvale
