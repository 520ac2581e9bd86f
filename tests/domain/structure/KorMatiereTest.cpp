/*
 * Runs the subject, subject-family, reference-subject and student's-subject tables against a test
 * base, partly through direct calls and partly through numbered requests with little-endian data.
 * Two kinds of number circulate: a reference locates a row in a table, while an ident is what
 * files and requests carry, and a reference of 0 means no row. Many calls act on the current row,
 * so they run inside `SurReference` or right after the creation or search that selected it. Hook
 * registries and request handlers are global, which is why the fixture saves the former and clears
 * the latter. The last tests cover merging a teachers' file, the deletion dialogue and the repair
 * of broken links.
 */
#include "domain/structure/KorMatiere.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorMatiereReference.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The student set-up with the families, subjects, reference subjects and students' subjects.
class Matiere : public essai::Eleve {
 protected:
  // Both registries are copied before the initialiser is called, so that whatever it or a test
  // adds to them disappears when `TearDown` writes the copies back.
  void AvantBase() override {
    crochets_ = CrochetsMatiere();
    crochetsFamilles_ = CrochetsMetaMatiere();
    InitialiserRelationMatiereEleve();
  }
  // The parent tears down first, then the request handlers are unregistered and the registries
  // restored. The four numbers are the upper halves of request codes without the top bit:
  // 0x80170204, for example, belongs to 0x170000.
  void TearDown() override {
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x150000u, 0x170000u, 0x670000u, 0x2C0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsMatiere() = crochets_;
    CrochetsMetaMatiere() = crochetsFamilles_;
  }
  // Returns the reference of the new subject, or 0 when the creation is refused. It relies on a
  // successful creation leaving the new row current. With `famille` at 0 the family is found from
  // the label instead of being given.
  static uint32_t CreerM(const std::string& libelle, const std::string& code, uint32_t famille = 0) {
    return CreerMatiere(libelle, code, famille, false, 0xFFFF) ? TableMatiere().NumeroCourant() : 0;
  }
  // Hands back a copy, so a later move of the current row cannot change what a test has read.
  static TArticleMatiere LireM(uint32_t matiere) {
    TArticleMatiere a{};
    CopierArticleXi(TableMatiere().Xi(), matiere, &a);
    return a;
  }
  static TArticleMetaMatiere LireF(uint32_t famille) {
    TArticleMetaMatiere a{};
    CopierArticleXi(TableMetaMatiere().Xi(), famille, &a);
    return a;
  }
  static std::string CodeFamille(uint32_t matiere) { return DonnerCodeMetaMatiereDeMatiere(matiere); }
  uint32_t CreerE(const std::string& nom) { return Creer(nom, "P") != 0 ? table->NumeroCourant() : 0; }
  // The subjects of the student's list for the year, in rank order.
  static std::vector<std::pair<uint32_t, uint32_t>> Liste(uint32_t eleve, uint8_t annee = 1) {
    std::vector<std::pair<uint32_t, uint32_t>> liste;
    // The callback reads the current relation at each stop and returns false to let the walk go
    // on.
    ParcourirMatieresDeEleve(eleve, annee, [&] {
      liste.emplace_back(RelationMatiereEleveCourante().Ordre, RelationMatiereEleveCourante().Matiere);
      return false;
    });
    return liste;
  }

 private:
  TCrochetsMatiere crochets_;
  TCrochetsMetaMatiere crochetsFamilles_;
};

TEST_F(Matiere, ANewBaseHoldsTheStandardFamiliesTheBlankSubjectAndTheReferenceSubjects) {
  ASSERT_EQ(DonnerNombreArticlesMetaMatiere(), 28u);
  // Idents start at 1 and the standard array at 0, so family 28 is compared with entry 27. This
  // also fixes the order in which the default rows must be created.
  for (uint32_t ident = 1; ident <= 28; ++ident) {
    ASSERT_TRUE(RechercherMetaMatiere(ident));
    const TArticleMetaMatiere& f = MetaMatiereCourante();
    EXPECT_EQ(f.Code.Lire(), MATIERES_STANDARD[ident - 1].Code);
    EXPECT_EQ(f.Utilisateur, 0);
    EXPECT_EQ(f.Couleur, COULEUR_META_MATIERE_PAR_DEFAUT);
    EXPECT_EQ(f.Rang, RANG_META_MATIERE_AUCUN);
  }
  ASSERT_TRUE(PositionnerMetaMatiereSurCode("latin"));
  // For this family true adds "LATIN" to the label and false leaves it out. The search just above
  // used lower case, so codes are found whatever their case.
  EXPECT_EQ(DonnerLibelleMetaMatiere(true), "OPTION FACULTATIVE LATIN");
  EXPECT_EQ(DonnerLibelleMetaMatiere(false), "OPTION FACULTATIVE");
  ASSERT_EQ(DonnerNombreMatieres(), 1u);
  ASSERT_TRUE(RechercherMatiere(1));
  EXPECT_TRUE(EstMatiereVide());
  EXPECT_EQ(MatiereCourante().Marque, 1);
  EXPECT_EQ(MatiereCourante().Valeur, VALEUR_MATIERE_PAR_DEFAUT);
  EXPECT_EQ(TableMatiereReference().Nombre(), 28u);
  // The default rows again add nothing; the blank subject is never deleted.
  EXPECT_EQ(Requete(0x80150000, 0, {}), 1);
  // The answer is 1 although nothing is created, so the family count below, not the answer, shows
  // that no duplicate came in.
  EXPECT_EQ(Requete(0x80170000, 0, {}), 1);
  EXPECT_EQ(DonnerNombreArticlesMetaMatiere(), 28u);
  ASSERT_TRUE(RechercherMatiere(1));
  EXPECT_FALSE(SupprimerMatiere());
  // Even the delete-all calls leave the counts as they were: the single blank subject and the 28
  // families whose `Utilisateur` was found to be 0 above.
  SupprimerToutesMatieres();
  SupprimerToutesMetaMatieres();
  EXPECT_EQ(DonnerNombreMatieres(), 1u);
  EXPECT_EQ(DonnerNombreArticlesMetaMatiere(), 28u);
  // Reference 0 and a reference that designates no row both give the same fallback colour.
  EXPECT_EQ(DonnerCouleurMatiereDeReference(0), 0x949494u);
  EXPECT_EQ(DonnerCouleurMatiereDeReference(999), 0x949494u);
}

TEST_F(Matiere, LabelsAreNormalisedAsTheReferenceSubjectsAreSearched) {
  // The pairs show the order of preference: "Math LV1" goes to mathematics despite its LV1, while
  // "Anglais LV1" becomes LV1. Surrounding spaces, the class "6A" and the accent do not prevent a
  // match, and "latin" comes back in its own case. The literal is split after \xE7 because the
  // following "a" is a hexadecimal digit and would be read as part of the escape.
  const struct {
    const char* Libelle;
    const char* Code;
  } CAS[] = {
      {"  Fran\xE7" "ais 6A", "FRANCAIS"}, {"Math LV1", "MATHEMATIQUES"}, {"Anglais LV1", "LV1"},
      {"espagnol lv2", "LV2"},              {"chimie", "PHYSIQUE-CHIMIE"}, {"TECHNOLOGIE", "TECHNOLOGIE"},
      {"latin", "latin"},                   {"", ""},
  };
  for (const auto& c : CAS) EXPECT_EQ(NormaliserCodeMatiereReference(c.Libelle), c.Code) << c.Libelle;
  // Text that matches nothing is returned cut to 30 characters: 40 go in here, 30 come out.
  EXPECT_EQ(NormaliserCodeMatiereReference(std::string(40, 'A')), std::string(30, 'A'));
  // A subject is given the family of its reference subject, found without case.
  for (const auto& [libelle, famille] : std::vector<std::pair<std::string, std::string>>{
           {"latin", "LATIN"}, {"Anglais LV1", "LV1"}, {"chimie", "PHYSIQUE-CHIMIE"}, {"  Fran\xE7" "ais", "FRANCAIS"}}) {
    // The count grows with each creation, so the codes run C1, C2, C3, C4. They must not be empty,
    // because a subject without a code is given no family, as the end of this test shows.
    const uint32_t m = CreerM(libelle, "C" + std::to_string(DonnerNombreMatieres()));
    ASSERT_NE(m, 0u) << libelle;
    EXPECT_EQ(CodeFamille(m), famille) << libelle;
  }
  // A label with no reference subject makes a family of its own, which goes with its subject.
  const uint32_t autre = CreerM("ASTRONOMIE", "AST");
  EXPECT_EQ(CodeFamille(autre), "ASTRONOMIE");
  const uint32_t astronomie = DonnerMetaMatiereDeMatiere(autre);
  // The value 1 distinguishes this family from the standard ones, which hold 0.
  EXPECT_EQ(LireF(astronomie).Utilisateur, 1);
  // The comma drops the result of `SupprimerMatiere` and returns true, so this assertion proves
  // just that the row was reached. The deletion shows in the next line, where the family has gone
  // too.
  ASSERT_TRUE(TableMatiere().SurReference(autre, [] { return SupprimerMatiere(), true; }));
  EXPECT_EQ(DonnerReferenceMetaMatiereDeCode("ASTRONOMIE"), 0u);
  // No code: no family sought.
  EXPECT_EQ(DonnerMetaMatiereDeMatiere(CreerM("latin", "")), 0u);
}

TEST_F(Matiere, TheGepSubjectFileAddsItsRowsWithAShortLabel) {
  essai::TDossierEssai programme{"korgep"};
  DefinirRepertoireProgramme(programme.chemin.string());
  // The file can stay empty because the hook installed below supplies the rows and ignores the
  // path it receives.
  std::ofstream(programme / "Matieres.dbf") << "";
  CrochetsMatiereReference().LireFichierGEP.Installer("essai", [](const std::string&, const TLigneMatiereGEP& ligne) {
    ligne("SVT", "SVT");           // the standard code: refused
    ligne("ALLEM", "");            // no short label: nothing
    ligne("ALLEMAND", "ALLEMAND");  // made
  });
  CreerMatieresReferenceParDefaut();
  // The hook and the program directory are put back before the first assertion that can end the
  // test early; this fixture's `TearDown` does not restore them.
  CrochetsMatiereReference().LireFichierGEP.Retirer("essai");
  DefinirRepertoireProgramme("");
  // The 28 standard rows plus ALLEMAND; the other two lines offered by the hook add nothing.
  EXPECT_EQ(TableMatiereReference().Nombre(), 29u);
  TArticleMatiereReference modele{};
  // The search key is a whole record in which just the code is filled. Lower case still finds
  // ALLEMAND.
  modele.Code.Ecrire("allemand");
  ASSERT_TRUE(TableMatiereReference().Rechercher(2, reinterpret_cast<const uint8_t*>(&modele)));
  EXPECT_TRUE(MatiereReferenceCourante().LibelleLong.EstVide());
}

TEST_F(Matiere, LabelAndCodeAreUniqueWithoutCase) {
  const uint32_t a = CreerM("ANGLAIS", "AGL1");
  // The same label is accepted with another code: it is the pair that must be unique, not either
  // text alone.
  const uint32_t b = CreerM("ANGLAIS", "AGL2");
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  // Read after the two creations, to show that a refused one does not move the counter.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[15];
  EXPECT_EQ(CreerM("anglais", "agl1"), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[15], compteur);
  // Proves that `b` can be reached, so the false on the next line comes from the refused code and
  // not from a missing row.
  ASSERT_TRUE(TableMatiere().SurReference(b, [] { return true; }));
  EXPECT_FALSE(TableMatiere().SurReference(b, [] { return ModifierCodeMatiere("Agl1"); }));
  EXPECT_EQ(LireM(b).Code.Lire(), "AGL2");
  // Lookups by label and code; an empty code names the only subject of a label.
  EXPECT_EQ(DonnerNumeroMatiereParLibelleEtCode("AGL2", "ANGLAIS"), DonnerNumeroMatiere(b));
  // Two subjects are called ANGLAIS, so an empty code cannot tell them apart and the answer is 0.
  // GREC ANCIEN below has a single subject and is found.
  EXPECT_EQ(DonnerNumeroMatiereParLibelleEtCode("", "ANGLAIS"), 0u);
  const uint32_t seul = CreerM("GREC ANCIEN", "GRA");
  EXPECT_EQ(DonnerNumeroMatiereParLibelleEtCode("", "GREC ANCIEN"), DonnerNumeroMatiere(seul));
  EXPECT_EQ(DonnerLibelleMatiereDeReference(seul, true), "GRA - GREC ANCIEN");
}

TEST_F(Matiere, LayoutsByVersionAndTheWholeRecordRequestKeepsMarkAndValue) {
  TTableDomaine& t = TableMatiere();
  EXPECT_EQ(t.DispositionDeVersion({"", 8, 5, 0, 0}).Taille, 56);
  EXPECT_EQ(t.DispositionDeVersion({"", 9, 5, 0, 0}).Taille, 124);
  EXPECT_EQ(t.DispositionCourante().Taille, 132);
  // Builds a version 8 record by hand. A short text takes one byte more than its capacity, which
  // gives the offsets: the code at 4 ends at 4 + 17 = 21, where the label starts, and the label
  // ends at 21 + 31 = 52, where the family ident starts.
  std::vector<uint8_t> ancien(56, 0);
  octets_le::EcrireU32(ancien.data(), 40);
  EcrireTexteCourt(ancien.data() + 4, 16, "ALL");
  EcrireTexteCourt(ancien.data() + 21, 30, "ALLEMAND");
  octets_le::EcrireU32(ancien.data() + 52, 3);  // the family of ident 3, LV1
  TArticleMatiere lu{};
  // Filled beforehand to show that loading clears a field the old layout does not have, rather
  // than leaving earlier content in it.
  lu.LibelleLong.Ecrire("reste");
  ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion({"", 8, 0, 0, 0}), ancien.data(), reinterpret_cast<uint8_t*>(&lu),
                            CM_Creation));
  EXPECT_EQ(lu.Libelle.Lire(), "ALLEMAND");
  EXPECT_TRUE(lu.LibelleLong.EstVide());
  EXPECT_TRUE(lu.CodeSconet.EstVide());
  EXPECT_EQ(lu.Marque, 1);
  EXPECT_EQ(lu.Valeur, VALEUR_MATIERE_PAR_DEFAUT);
  // The file held the family's ident, 3, but in memory the field is a table reference, which
  // `LireF` can use directly.
  EXPECT_EQ(LireF(lu.MetaMatiere).Code.Lire(), "LV1");

  const uint32_t m = CreerM("ALLEMAND", "ALL", lu.MetaMatiere);
  // Sets the mark and the value away from the defaults that a load gives, so a request that reset
  // them would be noticed below.
  ASSERT_TRUE(t.SurReference(m, [] {
    MatiereCourante().Marque = 0;
    MatiereCourante().Valeur = 5;
    return ModifierXi(TableMatiere().Xi());
  }));
  std::vector<uint8_t> fichier(132);
  TArticleMatiere a = LireM(m);
  a.LibelleLong.Ecrire("LANGUE ALLEMANDE");
  ASSERT_TRUE(t.ArticleVersFichier(reinterpret_cast<const uint8_t*>(&a), fichier.data()));
  EXPECT_EQ(Requete(0x80170200, DonnerNumeroMatiere(m), fichier), 1);
  EXPECT_EQ(LireM(m).LibelleLong.Lire(), "LANGUE ALLEMANDE");
  EXPECT_EQ(LireM(m).Marque, 0);
  EXPECT_EQ(LireM(m).Valeur, 5u);
  // A short block is refused.
  EXPECT_EQ(Requete(0x80170100, 0, std::vector<uint8_t>(59)), 0);
}

TEST_F(Matiere, DeletingARankedFamilyClosesTheRanksAndFreesItsSubjects) {
  std::vector<uint32_t> familles;
  for (const char* code : {"A1", "A2", "A3", "A4", "A5"}) {
    // Families are created and ranked in turn. The rank is the size of the list after the push, so
    // A1 to A5 receive 1 to 5.
    ASSERT_TRUE(CreerMetaMatiere(code, code, 1));
    familles.push_back(TableMetaMatiere().NumeroCourant());
    ASSERT_TRUE(AffecterRangMetaMatiere(uint32_t(familles.size())));
  }
  const uint32_t m = CreerM("MATIERE A3", "MA3", familles[2]);
  ASSERT_EQ(DonnerMetaMatiereDeMatiere(m), familles[2]);
  EXPECT_FALSE(RangsMetaMatieresIncoherents());
  // A3 holds rank 3. Once it is gone the four remaining ranks must read 1, 2, 3, 4 with no gap,
  // and its subject stays in the base with family 0.
  ASSERT_TRUE(SupprimerMetaMatiereDeReference(familles[2]));
  EXPECT_FALSE(EstMetaMatiere(familles[2]));
  EXPECT_EQ(DonnerMetaMatiereDeMatiere(m), 0u);
  std::vector<uint32_t> rangs;
  ParcourirMetaMatieresDeRang(1, 100, [&] { return rangs.push_back(MetaMatiereCourante().Rang), false; });
  EXPECT_EQ(rangs, (std::vector<uint32_t>{1, 2, 3, 4}));
  // Without any rank, every family is ranked in code order.
  TableMetaMatiere().Parcourir([] { return AffecterRangMetaMatiere(RANG_META_MATIERE_AUCUN), false; });
  RenumeroterMetaMatieres();
  ASSERT_TRUE(PositionnerMetaMatiereSurCode("A1"));
  EXPECT_EQ(MetaMatiereCourante().Rang, 1u);
  ASSERT_TRUE(PositionnerMetaMatiereSurCode("VIE SOCIALE ET PROFESSIONNELLE"));
  // The last code in order gets a rank equal to the count: 28 standard families plus the four left
  // of the five, so 32.
  EXPECT_EQ(MetaMatiereCourante().Rang, DonnerNombreArticlesMetaMatiere());
}

TEST_F(Matiere, AnOlderBaseGetsTheStandardLabelsOfLaterStandardFamilies) {
  for (const char* code : {"VIE SCOLAIRE", "B2I", "NIVEAU A2 EN LANGUE ETRANGERE", "LATIN"}) {
    ASSERT_TRUE(PositionnerMetaMatiereSurCode(code));
    TArticleMetaMatiere a = MetaMatiereCourante();
    // Makes the four families look like a user's own. LATIN gets the same treatment to serve as
    // the contrast at the end.
    a.Libelle.Ecrire("AUTRE");
    a.Utilisateur = 1;
    ASSERT_TRUE(ModifierArticleMetaMatiere(a));
  }
  MettreAJourMetaMatieresStandard({"", 8, 0, 0, 10});
  for (const char* code : {"VIE SCOLAIRE", "B2I", "NIVEAU A2 EN LANGUE ETRANGERE"}) {
    ASSERT_TRUE(PositionnerMetaMatiereSurCode(code));
    EXPECT_EQ(MetaMatiereCourante().Libelle.Lire(), DonnerLibelleMatiereStandard(code)) << code;
    EXPECT_EQ(MetaMatiereCourante().Utilisateur, 0) << code;
  }
  // LATIN keeps its altered label: having a standard code is not enough for the update from this
  // version to reset a family.
  ASSERT_TRUE(PositionnerMetaMatiereSurCode("LATIN"));
  EXPECT_EQ(MetaMatiereCourante().Libelle.Lire(), "AUTRE");
}

TEST_F(Matiere, AFamilyChangeRunsItsCascadesOnceAndADeletionInOrder) {
  std::vector<std::string> etapes;
  TCrochetsMatiere& c = CrochetsMatiere();
  c.RelationsNiveauxMetaMatiere.Enregistrer("essai", [&](uint32_t, uint32_t, uint32_t) { etapes.push_back("niveaux"); });
  c.HistoriqueMetaMatiere.Enregistrer("essai", [&](uint32_t, uint32_t, uint32_t) { etapes.push_back("historique"); });
  // Both hook lists take a single number, so one loop serves them. `etape` is captured by value
  // because the loop variable ends with each turn, and comparing it with `SupprimerServices` tells
  // which list was called.
  for (auto* etape : {&c.SupprimerServices, &c.RetirerDesCours})
    etape->Enregistrer("essai", [&etapes, etape, &c](uint32_t) {
      etapes.push_back(etape == &c.SupprimerServices ? "services" : "cours");
    });
  const uint32_t m = CreerM("LATIN", "LAT");
  etapes.clear();  // the creation gave it its family
  const uint32_t grec = DonnerReferenceMetaMatiereDeCode("GREC");
  uint32_t meme = DonnerMetaMatiereDeMatiere(m);
  // Giving a subject the family it already has returns false and runs no cascade.
  EXPECT_FALSE(TableMatiere().SurReference(m, [&] { return ModifierMetaMatiereMatiere(meme); }));
  EXPECT_TRUE(etapes.empty());
  uint32_t autre = grec;
  // The result is not checked; the stored family and the two steps, each noted once, prove the
  // change.
  TableMatiere().SurReference(m, [&] { return ModifierMetaMatiereMatiere(autre); });
  EXPECT_EQ(DonnerMetaMatiereDeMatiere(m), grec);
  EXPECT_EQ(etapes, (std::vector<std::string>{"niveaux", "historique"}));
  etapes.clear();
  // By request: answered False, the change made.
  std::vector<uint8_t> latin(4);
  // The request carries the family's ident, not its reference, hence the conversion with
  // `DonnerIdent`.
  octets_le::EcrireU32(latin.data(), TableMetaMatiere().DonnerIdent(DonnerReferenceMetaMatiereDeCode("LATIN")));
  EXPECT_EQ(Requete(0x80170204, DonnerNumeroMatiere(m), latin), 0);
  EXPECT_EQ(CodeFamille(m), "LATIN");
  // Forgets the steps of the change back to LATIN, so the list checked below holds those of the
  // deletion alone.
  etapes.clear();
  ASSERT_TRUE(SupprimerMatiereDeReference(m));
  EXPECT_FALSE(ExisteMatiere(m));
  EXPECT_EQ(etapes, (std::vector<std::string>{"services", "cours"}));
}

TEST_F(Matiere, AStudentsListTakesInsertionsAndNeverLosesASubject) {
  const uint32_t e = CreerE("DUPONT");
  std::vector<uint32_t> m;
  // Thirteen subjects, one more than a student's list can hold for a year.
  for (int i = 0; i < 13; ++i) m.push_back(CreerM("OPTION " + std::to_string(i), "O" + std::to_string(i)));
  const uint32_t a = m[0], b = m[1], c = m[2];
  using L = std::vector<std::pair<uint32_t, uint32_t>>;
  // The arguments are the subject, the student, the rank, whether to insert, and the year.
  ASSERT_TRUE(CreerRelationMatiereEleve(b, e, 1, false, 1));
  ASSERT_TRUE(CreerRelationMatiereEleve(c, e, 2, false, 1));
  // Inserting at rank 1 pushes the others down: `b` goes from 1 to 2 and `c` from 2 to 3.
  ASSERT_TRUE(CreerRelationMatiereEleve(a, e, 1, true, 1));
  EXPECT_EQ(Liste(e), (L{{1, a}, {2, b}, {3, c}}));
  // The same subject twice in a year is refused; the other year takes it.
  EXPECT_FALSE(CreerRelationMatiereEleve(a, e, 4, false, 1));
  EXPECT_TRUE(CreerRelationMatiereEleve(a, e, 1, false, 0));
  EXPECT_EQ(Liste(e), (L{{1, a}, {2, b}, {3, c}}));
  // Rank 1 without insertion starts the list again.
  ASSERT_TRUE(CreerRelationMatiereEleve(a, e, 1, false, 1));
  EXPECT_EQ(Liste(e), (L{{1, a}}));
  EXPECT_TRUE(EleveSuitMatiere(a, e));
  EXPECT_FALSE(EleveSuitMatiere(b, e));
  // Twelve ranks taken: a thirteenth subject is refused, the twelve stay where they were.
  L pleine;
  for (uint32_t rang = 1; rang <= 12; ++rang) {
    // The first turn does not insert, which empties the old list; the following ones insert just
    // past the end, so nothing already placed moves.
    ASSERT_TRUE(CreerRelationMatiereEleve(m[rang - 1], e, rang, rang != 1, 1));
    pleine.emplace_back(rang, m[rang - 1]);
  }
  ASSERT_EQ(Liste(e), pleine);
  const int32_t compteur = DonnerInfosBase(0).Compteurs[38];
  // Inserting at rank 3 would push the twelfth subject off the end, so the call is refused with
  // the list and the counter unchanged.
  EXPECT_FALSE(CreerRelationMatiereEleve(m[12], e, 3, true, 1));
  EXPECT_EQ(Liste(e), pleine);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[38], compteur);
  EXPECT_EQ(CompterMatieresDeEleve(e, 1), 12u);
  // A deleted subject leaves every list; an unknown student is refused.
  ASSERT_TRUE(SupprimerMatiereDeReference(b));
  EXPECT_EQ(CompterMatieresDeEleve(e, 1), 11u);
  EXPECT_EQ(DonnerLibelleAnneeRelation(2), "");
  // The body is 16 bytes, with the subject's ident at 0 and the student's at 4. Student 999 does
  // not exist, and the request after it is refused for being one byte short.
  std::vector<uint8_t> donnees(16);
  octets_le::EcrireU32(donnees.data(), DonnerNumeroMatiere(c));
  octets_le::EcrireU32(donnees.data() + 4, 999);
  EXPECT_EQ(Requete(0x802C0100, 0, donnees), 0);
  EXPECT_EQ(Requete(0x802C0100, 0, std::vector<uint8_t>(15)), 0);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// A teachers' file's subjects are matched by ident, else by label and code, else made; none is
// inserted as it stands.
TEST_F(Matiere, ATeachersFileMatchesItsSubjectsOrMakesThem) {
  const uint32_t existante = CreerM("ALLEMAND", "ALL");
  const uint32_t nombre = DonnerNombreMatieres();
  std::string octets;
  for (const auto& [ident, libelle, code] : {std::tuple{900u, "ALLEMAND", "ALL"}, std::tuple{901u, "RUSSE", "RUS"}}) {
    uint8_t r[128] = {};
    octets_le::EcrireU32(r, ident);
    EcrireTexteCourt(r + 4, 16, code);
    EcrireTexteCourt(r + 21, 30, libelle);
    r[118] = 1;
    octets.append(reinterpret_cast<const char*>(r), sizeof r);
  }
  // The correspondences must exist before the file is read: reading fills them with file ident to
  // base ident pairs, which `TraduireIdentFichier` looks up afterwards.
  CreerCorrespondances();
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    DonnerTableMonoFichier(".MAT")->Lire(flux, 2, {"", 10, 0, 1, 0});
  }
  // Two records were read but one subject was added: RUSSE is made, ALLEMAND is matched with the
  // existing one.
  EXPECT_EQ(DonnerNombreMatieres(), nombre + 1);
  int32_t ident = 900;
  // The translation writes into its argument, so 900 is replaced by the ident of the existing
  // ALLEMAND.
  ASSERT_TRUE(TraduireIdentFichier(ident, 18));
  EXPECT_EQ(uint32_t(ident), DonnerNumeroMatiere(existante));
  ident = 901;
  ASSERT_TRUE(TraduireIdentFichier(ident, 18));
  EXPECT_EQ(uint32_t(ident), DonnerNumeroMatiereParLibelleEtCode("RUS", "RUSSE"));
  DetruireCorrespondances();
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(Matiere, TheDeletionQuestionNamesTheProtectedFamiliesAndDeletesTheOthers) {
  // Stands in for the dialogue: it keeps the text of each question and answers yes.
  struct TAfficheurEssai : IAfficheurMessages {
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      return reponseOui;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  } afficheur;
  DefinirAfficheurMessages(&afficheur);
  ASSERT_TRUE(CreerMetaMatiere("LIBRE", "", 1));
  const uint32_t libre = TableMetaMatiere().NumeroCourant();
  ASSERT_TRUE(CreerMetaMatiere("UTILISEE", "", 1));
  const uint32_t utilisee = TableMetaMatiere().NumeroCourant();
  ASSERT_NE(CreerM("MATIERE", "M", utilisee), 0u);
  TListeNumerosLocale liste;
  // Both are protected for different reasons: LV1 is a standard family, and the other one is used
  // by a subject.
  for (uint32_t f : {DonnerReferenceMetaMatiereDeCode("LV1"), utilisee}) AjouterEnFinDeListeNumeros(f, liste.liste);
  EXPECT_FALSE(SupprimerMetaMatieresAvecConfirmation(liste.liste));  // nothing deletable: told only
  AjouterEnFinDeListeNumeros(libre, liste.liste);
  EXPECT_TRUE(SupprimerMetaMatieresAvecConfirmation(liste.liste));
  // The displayer is a local variable, so the global pointer to it is cleared before the function
  // ends.
  DefinirAfficheurMessages(nullptr);
  ASSERT_EQ(afficheur.messages.size(), 2u);
  // Of the three families selected the second time, the message counts the two that must stay: LV1
  // and UTILISEE.
  EXPECT_EQ(afficheur.messages[1].substr(0, 2), "2 ");
  EXPECT_FALSE(EstMetaMatiere(libre));
  EXPECT_TRUE(EstMetaMatiere(utilisee));
  // The list ends empty, although two of its families are still in the base.
  EXPECT_EQ(liste.liste.nombre, 0u);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(Matiere, AStudentsSubjectWhoseSubjectIsGoneIsDeletedByTheVerification) {
  const uint32_t e = CreerE("DURAND");
  const uint32_t perdue = CreerM("PERDUE", "P"), gardee = CreerM("GARDEE", "G");
  ASSERT_TRUE(CreerRelationMatiereEleve(perdue, e, 1, false, 1));
  ASSERT_TRUE(CreerRelationMatiereEleve(gardee, e, 2, false, 1));
  // Makes the subject current, because `SupprimerXi` removes the current row.
  ASSERT_TRUE(LireArticleXi(TableMatiere().Xi(), perdue));
  ASSERT_TRUE(SupprimerXi(TableMatiere().Xi()));  // gone without its cascade
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TResultat* r = TableRelationMatiereEleve().Table()->VerifierArticles(&correction);
  ASSERT_NE(r, nullptr);
  // The literal is split because "f" is a hexadecimal digit and would otherwise extend the \xE9
  // escape.
  EXPECT_NE(r->DonnerMessage().find("Perte r\xE9" "f\xE9rence mati\xE8re"), std::string::npos);
  // The remaining subject keeps rank 2: the repair deletes the broken relation without closing the
  // gap.
  EXPECT_EQ(Liste(e), (std::vector<std::pair<uint32_t, uint32_t>>{{2, gardee}}));
  TOptionsVerification seule(OV_Globale, 0x0F, false);
  // A null result means there is nothing to report, so the first pass left no broken relation
  // behind.
  EXPECT_EQ(TableRelationMatiereEleve().Table()->VerifierArticles(&seule), nullptr);
}

}  // namespace
}  // namespace korvale
