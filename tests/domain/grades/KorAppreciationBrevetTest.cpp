/*
 * Exercises the appreciations that tie a student to a level and, optionally, to a meta-subject and
 * a service, where 0 stands for none. The fixture registers the tables involved and its helpers
 * hand back record numbers, while requests and teacher files carry idents, so the tests convert
 * between the two. From there the cases follow an appreciation through creation, requests, soft
 * deletion, merging of a teacher's file, a class's change of level, clean-ups, walks and copying
 * between two bases. Several operations act on the current student or record, so they run inside
 * SurReference, which must be given the right record first.
 */
#include "domain/grades/KorAppreciationBrevet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class AppreciationBrevet : public essai::Eleve {
 protected:
  // The hooks are copied before the Initialiser calls, so that TearDown can put back what was
  // there before this fixture registered its tables.
  void AvantBase() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsService_ = CrochetsService();
    crochetsPeriode_ = CrochetsPeriode();
    InitialiserPeriode();
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserRelationMatiereEleve();
    InitialiserService();
    InitialiserExamenScolaire();
    InitialiserAppreciationBrevet();
  }
  // The connected teacher is global state that some tests change, so it goes back to 0 first. The
  // saved hooks return only after the base class has finished its own tear-down.
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    essai::Eleve::TearDown();
    CrochetsClasse() = crochetsClasse_;
    CrochetsService() = crochetsService_;
    CrochetsPeriode() = crochetsPeriode_;
    EnregistrerFamilleRequetes(0x3A0000, 0, nullptr);
  }
  TTableDomaine& Apa() { return TableAppreciationBrevet(); }
  uint32_t Eleve(const std::string& nom) { return Creer(nom, "Lea") ? table->NumeroCourant() : 0; }
  // Looks the level up by name and creates nothing: a name the base lacks gives 0, which the
  // creation of an appreciation refuses.
  uint32_t Niveau(const std::string& nom) {
    TArticleNiveau m{};
    m.Nom.Ecrire(nom);
    return TableNiveau().Rechercher(2, OctetsArticle(m)) ? TableNiveau().NumeroCourant() : 0;
  }
  uint32_t Meta(const std::string& code) {
    return CreerMetaMatiere(code, code, 1) ? TableMetaMatiere().NumeroCourant() : 0;
  }
  uint32_t Classe(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  // A service of a new subject in a new class, taught by a new teacher.
  uint32_t Service(const std::string& matiere) {
    // Each call builds its own set: "MATHS" gives the teacher "PROF MATHS", the subject "MATHS"
    // and the class "C MATHS". Failures here are EXPECTs, so the test goes on after one.
    EXPECT_TRUE(CreerProfesseur("PROF " + matiere, ""));
    const uint32_t prof = TableProfesseur().NumeroCourant();
    EXPECT_TRUE(CreerMatiere(matiere, matiere, 0, false, 0));
    TArticleService a;
    InitialiserArticleService(a);
    a.Matiere = TableMatiere().NumeroCourant();
    a.Professeur = prof;
    a.Classe = Classe("C " + matiere);
    EXPECT_TRUE(CreerService(a, {}, false));
    return TableService().NumeroCourant();
  }
  // Returns 0 when the creation is refused. A zero meta-subject or service is accepted and means
  // none; a zero student or level is not.
  uint32_t Apprec(uint32_t eleve, uint32_t meta, uint32_t niveau, uint32_t service, const std::string& texte = "Bien") {
    return CreerAppreciationBrevet(eleve, meta, niveau, texte, service) ? Apa().NumeroCourant() : 0;
  }
  TArticleAppreciationBrevet Lire(uint32_t numero) { return CopieArticle<TArticleAppreciationBrevet>(Apa(), numero); }
  bool Existe(uint32_t numero) { return Apa().Existe(numero); }
  // Deletes the appreciation of record `numero` softly.
  void EnDouceur(uint32_t numero) {
    Apa().SurReference(numero, [] { return SupprimerAppreciationBrevetEnDouceur(), true; });
  }
  // A date counted in days, so adding 300 gives an end of stay within the school year.
  double Rentree() { return ParametresBase().DebutAnneeScolaire; }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsService crochetsService_;
  TCrochetsPeriode crochetsPeriode_;
};

TEST_F(AppreciationBrevet, LiveAppreciationsCollideOnKeyTwoAndATombstoneDoesNot) {
  const uint32_t e = Eleve("ALBERT"), troisieme = Niveau("3EME"), s = Service("MATHS"), maths = Meta("ZMATHS");
  ASSERT_NE(troisieme, 0u);
  const uint32_t a = Apprec(e, maths, troisieme, s);
  ASSERT_NE(a, 0u);
  // Read after the first creation, to show that the refused duplicate below uses up no ident.
  const int32_t compteur = Apa().Compteur();
  EXPECT_EQ(Apprec(e, maths, troisieme, s), 0u);
  EXPECT_EQ(Apa().Compteur(), compteur);  // the ident goes back
  EXPECT_NE(Apprec(e, maths, troisieme, 0), 0u);  // without service: another key
  TArticleAppreciationBrevet tombe = Lire(a);
  tombe.Supprime = 1;
  // Marks the record as deleted without removing it. The same student, meta-subject, level and
  // service, refused a few lines above, can then be created again.
  ASSERT_TRUE(Apa().SurReference(a, [&] { return ModifierAppreciationBrevet(tombe); }));
  EXPECT_NE(Apprec(e, maths, troisieme, s), 0u);  // beside the tombstone

  // The creation refuses a student, level, meta-subject or service that is not there.
  EXPECT_EQ(Apprec(0, maths, troisieme, s), 0u);
  EXPECT_EQ(Apprec(e, maths, 0, s), 0u);
  EXPECT_EQ(Apprec(e, 999, troisieme, 0), 0u);
  EXPECT_EQ(Apprec(e, maths, troisieme, 999), 0u);
}

TEST_F(AppreciationBrevet, RequestsCreateWithKnownIdentsOnlyAndCodeThreeHundredTwoChangesNothing) {
  const uint32_t e = Eleve("ALBERT"), troisieme = Niveau("3EME"), maths = Meta("ZMATHS");
  // Layout of the creation request: student ident at 0, meta-subject at 4, level at 8, service at
  // 12, then the text at 16 as a length byte and up to 255 characters, which makes 272. The
  // service stays 0, so none is named.
  std::vector<uint8_t> d(272, 0);
  // `meta` is an ident, not a record number; that is why the second call converts `maths` first.
  const auto remplir = [&](uint32_t meta) {
    octets_le::EcrireU32(d.data(), table->DonnerIdent(e));
    octets_le::EcrireU32(d.data() + 4, meta);
    octets_le::EcrireU32(d.data() + 8, TableNiveau().DonnerIdent(troisieme));
    d[16] = 3;
    d[17] = 'A', d[18] = 'B', d[19] = 'C';
  };
  remplir(999);  // no such meta-subject
  EXPECT_EQ(Requete(0x803A0100, 0, d), 0);
  EXPECT_EQ(Apa().Nombre(), 0u);
  remplir(TableMetaMatiere().DonnerIdent(maths));
  EXPECT_EQ(Requete(0x803A0100, 0, d), 1);
  ASSERT_EQ(Apa().Nombre(), 1u);
  const uint32_t ident = Apa().IdentCourant();
  EXPECT_EQ(Lire(Apa().NumeroCourant()).Texte.Lire(), "ABC");
  // Code 302 is answered with success yet the record stays; 301 on the same ident really deletes
  // it, and fails once it is gone.
  EXPECT_EQ(Requete(0x803A0302, ident, {}), 1);
  EXPECT_EQ(Apa().Nombre(), 1u);
  EXPECT_EQ(Requete(0x803A0301, ident, {}), 1);
  EXPECT_EQ(Apa().Nombre(), 0u);
  EXPECT_EQ(Requete(0x803A0301, ident, {}), 0);  // no longer there
  EXPECT_EQ(Requete(0x803A0000, 0, {}), 1);      // no default rows: nothing to do
}

TEST_F(AppreciationBrevet, SoftDeletionKeepsATombstoneOnlyForWhatTheServerHandedOutToATeachersCopy) {
  const uint32_t e = Eleve("ALBERT"), troisieme = Niveau("3EME"), s = Service("MATHS"), s2 = Service("SVT");
  const uint32_t serveur = Apprec(e, 0, troisieme, s), generale = Apprec(e, 0, troisieme, 0);
  // Sets the mark that separates received records from local ones. `serveur` and `generale` have
  // idents up to the mark; `copie` is created afterwards, gets a later one, and is therefore
  // removed outright instead of leaving a tombstone.
  DonnerInfosBase(0).Compteurs2[49] = int32_t(Lire(generale).Ident);  // the copy was made here
  const uint32_t copie = Apprec(e, 0, troisieme, s2);
  ModifierProfesseurConnecte(5);  // a teacher working on his own copy
  for (uint32_t n : {serveur, generale, copie}) EnDouceur(n);
  ASSERT_TRUE(Existe(serveur));
  EXPECT_EQ(Lire(serveur).Supprime, 1);
  EXPECT_TRUE(Existe(generale));  // without service: left alone
  EXPECT_EQ(Lire(generale).Supprime, 0);
  EXPECT_FALSE(Existe(copie));

  ModifierProfesseurConnecte(0);  // administration removes
  // The same key as `serveur` can be used again because that record is now a tombstone.
  const uint32_t autre = Apprec(e, 0, troisieme, s);
  EnDouceur(autre);
  EXPECT_FALSE(Existe(autre));
}

TEST_F(AppreciationBrevet, MergingATeachersFileDeletesCounterpartsOfTombstonesAndDropsTheOthers) {
  const uint32_t e = Eleve("ALBERT"), troisieme = Niveau("3EME"), s = Service("MATHS"), s2 = Service("SVT"),
                 s3 = Service("HG");
  ASSERT_NE(Apprec(e, 0, troisieme, s, "Ancien"), 0u);
  const uint32_t remplacee = Apprec(e, 0, troisieme, s3, "Ancien");
  std::string fichier;
  // Appends one 284-byte record: ident at 0, deletion mark at 4, student at 8, level at 16,
  // service at 20, text length at 25 and characters from 26. Bytes not written stay zero.
  // `service` is a record number, converted to an ident here.
  const auto record = [&](uint32_t ident, uint8_t marque, uint32_t service, const std::string& texte) {
    std::string r(284, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    octets_le::EcrireU32(p, ident);
    p[4] = marque;
    octets_le::EcrireU32(p + 8, table->DonnerIdent(e));
    octets_le::EcrireU32(p + 16, TableNiveau().DonnerIdent(troisieme));
    octets_le::EcrireU32(p + 20, TableService().DonnerIdent(service));
    p[25] = uint8_t(texte.size());
    // Overwrites as many bytes as the text has, so the record keeps its 284 bytes and the next one
    // starts where the reader expects it.
    r.replace(26, texte.size(), texte);
    fichier += r;
  };
  record(70, 1, s, "");       // tombstone of a live appreciation: deletes it
  record(71, 1, s2, "");      // tombstone without counterpart: dropped
  record(72, 0, s3, "Neuf");  // live: replaces the text
  record(73, 0, s2, "Cree");  // live without counterpart: created
  {
    // Lives only as long as this block, so the teacher-file mode covers the load and not the
    // checks after it.
    TModeFichierProfesseur mode;
    TEnteteMonoFichierLu lu;
    lu.Version = {"", 10, 0, 1, 0};
    // Must equal the number of records appended above, since the stream holds just those four for
    // this table.
    lu.NombresArticles[49] = 4;
    TFluxMemoire flux(fichier);
    EXPECT_TRUE(ChargerTablesMonoFichier(flux, lu));
  }
  EXPECT_EQ(Lire(remplacee).Texte.Lire(), "Neuf");
  // Two before the merge, minus the one for `s`, plus the one created for `s2`; the one for `s3`
  // only changes its text.
  ASSERT_EQ(Apa().Nombre(), 2u);  // record numbers are reused: the services tell them apart
  // Key 2 is searched with the meta-subject and the deletion mark left at zero, so it matches a
  // live appreciation without meta-subject.
  TArticleAppreciationBrevet m{};
  m.Eleve = e;
  m.Niveau = troisieme;
  m.Service = s;
  EXPECT_FALSE(Apa().Rechercher(2, OctetsArticle(m)));
  m.Service = s2;
  ASSERT_TRUE(Apa().Rechercher(2, OctetsArticle(m)));
  EXPECT_EQ(AppreciationBrevetCourante().Texte.Lire(), "Cree");
}

TEST_F(AppreciationBrevet, AClassChangingLevelMovesOnlyItsStudentsAppreciations) {
  const uint32_t dedans = Eleve("ALBERT"), dehors = Eleve("BERNARD");
  const uint32_t quatrieme = Niveau("4EME"), troisieme = Niveau("3EME"), classe = Classe("ZA");
  // The class gets its first level before the student joins and before the appreciations exist, so
  // the later change is a real move from 4EME to 3EME.
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(quatrieme); }));
  ASSERT_TRUE(AffecterEleveAClasse(dedans, classe, Rentree(), Rentree() + 300));
  const uint32_t a = Apprec(dedans, 0, quatrieme, 0), b = Apprec(dehors, 0, quatrieme, 0);
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(troisieme); }));
  EXPECT_EQ(Lire(a).Niveau, troisieme);
  EXPECT_EQ(Lire(b).Niveau, quatrieme);
  // Only the appreciation of `dehors`, who is in no class, still counts for the old level.
  EXPECT_EQ(CompterAppreciationsBrevetDeNiveau(quatrieme), 1u);
}

TEST_F(AppreciationBrevet, OutsideTheExamGoOnlyThoseWithAMetaSubjectAndNoService) {
  const uint32_t e = Eleve("ALBERT"), troisieme = Niveau("3EME"), s = Service("MATHS");
  const uint32_t maths = Meta("ZMATHS"), latin = Meta("ZLATIN");
  ASSERT_TRUE(CreerExamenScolaire("DNB", "Generale", "", ""));
  const uint32_t examen = TableExamenScolaire().NumeroCourant();
  // Puts ZMATHS in the exam and leaves ZLATIN out, which is what separates `dansExamen` from
  // `horsExamen`.
  ASSERT_TRUE(CreerExamenMatiere(maths, examen, 1, 0, 0, 256, "MA"));
  const uint32_t dansExamen = Apprec(e, maths, troisieme, 0), horsExamen = Apprec(e, latin, troisieme, 0),
                 generale = Apprec(e, 0, troisieme, 0), avecService = Apprec(e, latin, troisieme, s);
  ASSERT_TRUE(table->SurReference(e, [&] { return SupprimerAppreciationsBrevetHorsExamen(0), true; }));
  EXPECT_EQ(Apa().Nombre(), 4u);  // exam 0: nothing
  // Of the four, only `horsExamen` goes. `avecService` names the same ZLATIN but has a service,
  // and `generale` has no meta-subject to compare with the exam.
  ASSERT_TRUE(table->SurReference(e, [&] { return SupprimerAppreciationsBrevetHorsExamen(examen), true; }));
  EXPECT_TRUE(Existe(dansExamen));
  EXPECT_FALSE(Existe(horsExamen));
  EXPECT_TRUE(Existe(generale));
  EXPECT_TRUE(Existe(avecService));
}

// The clean-up of unused subject families keeps those an appreciation names.
TEST_F(AppreciationBrevet, AFamilyAnAppreciationNamesIsInUse) {
  const uint32_t e = Eleve("ALBERT"), troisieme = Niveau("3EME");
  const uint32_t latin = Meta("ZLATIN"), vide = Meta("ZVIDE");
  const uint32_t a = Apprec(e, latin, troisieme, 0);
  // Both families are unused by anything else created here; the appreciation on `latin` is the one
  // difference between them.
  SupprimerMetaMatieresNonUtilisees();
  EXPECT_TRUE(EstMetaMatiere(latin));
  EXPECT_FALSE(EstMetaMatiere(vide));
  EXPECT_EQ(Lire(a).MetaMatiere, latin);
}

TEST_F(AppreciationBrevet, StudentWalksFollowLevelAndService) {
  const uint32_t e = Eleve("ALBERT"), f = Eleve("BERNARD"), troisieme = Niveau("3EME"), quatrieme = Niveau("4EME");
  const uint32_t s = Service("MATHS"), maths = Meta("ZMATHS");
  Apprec(e, maths, troisieme, 0);
  Apprec(e, 0, troisieme, 0);
  Apprec(e, maths, quatrieme, s);
  Apprec(f, 0, troisieme, 0);
  // Runs a walk with `e` as current student and counts its visits. The visitor returns false to go
  // on to the next record; true would stop the walk at the first.
  const auto compter = [&](auto parcours) {
    int n = 0;
    table->SurReference(e, [&] { return parcours([&] { return ++n, false; }), true; });
    return n;
  };
  // `e` has three appreciations: two at 3EME without service, one of them without meta-subject,
  // and one at 4EME with a service. That gives 3, 2, 1 and 2 for the four walks, and the one of
  // `f` must never be counted.
  EXPECT_EQ(compter([&](auto t) { return ParcourirAppreciationsBrevetDeEleve(t, TOUS_NIVEAUX); }), 3);
  EXPECT_EQ(compter([&](auto t) { return ParcourirAppreciationsBrevetDeEleve(t, troisieme); }), 2);
  EXPECT_EQ(compter([](auto t) { return ParcourirAppreciationsBrevetGeneralesDeEleve(t); }), 1);
  EXPECT_EQ(compter([](auto t) { return ParcourirAppreciationsBrevetSansServiceDeEleve(t); }), 2);
}

TEST_F(AppreciationBrevet, CopiesFromAnotherBaseFindOrCreateTheirStudentsLevelsAndMetaSubjectsInTheMainBase) {
  const uint32_t ici = Eleve("ALBERT");  // "Lea" here, "Lea Marie" there
  const uint32_t troisiemeIci = Niveau("3EME");
  essai::PBaseDomaineDeTest autre(new TKorCustomNetBase(1));
  {
    // Makes base 1 current until the end of the block, so the fixture's helpers create their
    // records there; the checks after the block read the main base again.
    TIndiceBaseTemporaire indice(1);
    autre->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre->CreerBase(dossier / "Autre.KOR", {}, nullptr);
    TArticleEleve albert = Modele("ALBERT", "Lea Marie"), nouveau = Modele("NOUVEAU", "Max");
    ASSERT_NE(Creer(albert), 0u);
    const uint32_t albertLa = table->NumeroCourant();
    ASSERT_NE(Creer(nouveau), 0u);
    const uint32_t nouveauLa = table->NumeroCourant();
    const uint32_t latin = Meta("ZLATIN"), troisieme = Niveau("3EME");
    ASSERT_NE(Apprec(albertLa, latin, troisieme, 0, "Latin"), 0u);
    ASSERT_NE(Apprec(nouveauLa, 0, troisieme, 0, "General"), 0u);
    ParcourirAppreciationsBrevet(CopierAppreciationBrevetDansBasePrincipale);
    // The copy has to work in the main base for each record and come back, or the walk would
    // continue in the wrong base.
    EXPECT_EQ(IndiceBaseCourante(), 1);
    EXPECT_EQ(ProfondeurPileIndicesBase(), 0);
    EXPECT_EQ(Apa().Nombre(), 2u);  // this base is left as it was
  }
  ASSERT_EQ(Apa().Nombre(), 2u);
  ASSERT_EQ(table->Nombre(), 2u);  // NOUVEAU made, as a history student
  std::vector<TArticleAppreciationBrevet> copiees;
  ParcourirAppreciationsBrevet([&] { return copiees.push_back(AppreciationBrevetCourante()), false; });
  for (const auto& a : copiees) {
    // Record numbers differ from one base to the other, so the copy must carry the main base's own
    // number for 3EME.
    EXPECT_EQ(a.Niveau, troisiemeIci);
    EXPECT_EQ(a.Service, 0u);
    const TArticleEleve e = CopieArticle<TArticleEleve>(*table, a.Eleve);
    if (a.Texte.Lire() == "Latin") {
      EXPECT_EQ(a.Eleve, ici);
      ASSERT_NE(a.MetaMatiere, 0u);
      EXPECT_EQ(CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), a.MetaMatiere).Code.Lire(), "ZLATIN");
    } else {
      EXPECT_EQ(e.Nom.Lire(), "NOUVEAU");
      EXPECT_EQ(e.Historique, 1);
    }
  }
  autre.reset();
}

TEST_F(AppreciationBrevet, ATeachersFileBringsOnlyWhatTheTeacherMayWrite) {
  const uint32_t s = Service("MATHS"), autre = Service("SVT");
  const uint32_t prof = CopieArticle<TArticleService>(TableService(), s).Professeur;
  bool tousServices = false;
  // The hook captures local variables by reference, so it must be withdrawn before the test
  // returns. The loop uses EXPECT and not ASSERT, so a failed case still reaches the Retirer call.
  CrochetsAppreciationBrevet().DroitAppreciationsTousServices.Installer(
      "essai", [&](uint32_t professeur) { return professeur == prof && tousServices; });
  struct Cas {
    uint32_t Professeur, Service;
    bool TousServices, Permis;
  };
  const Cas cas[] = {
      {prof, s, false, true},       // his own service
      {prof, autre, false, false},  // another teacher's
      {prof, 0, false, false},      // a general appreciation needs the right on every service
      {prof, autre, true, true},
      {prof, 0, true, true},
      {0, autre, false, true},      // an administration merge
  };
  for (const Cas& c : cas) {
    // Read by the installed hook through its reference, so it has to be set before the check of
    // each case.
    tousServices = c.TousServices;
    TArticleAppreciationBrevet a{};
    a.Service = c.Service;
    EXPECT_EQ(EstAppreciationBrevetPermiseAuProfesseur(a, c.Professeur), c.Permis)
        << c.Professeur << " " << c.Service << " " << c.TousServices;
  }
  CrochetsAppreciationBrevet().DroitAppreciationsTousServices.Retirer("essai");
}

}  // namespace
}  // namespace korvale
