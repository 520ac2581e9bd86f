/*
 * Checks the yearly results kept for students, from single records up to merging and archiving
 * whole bases. Records form groups of two levels: a father carries its own ident as father ident,
 * and its sons carry the father's. The first tests drive requests, file order, purge, comparison
 * and verification on records written directly; the later ones go through AjouterHistorique and
 * ImporterHistorique, which build the groups themselves. Tables have a current row that creations
 * and searches move, and a current base index that decides which base is addressed, so the order
 * of calls matters throughout.
 */
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "foundation/system/IndiceBaseCourante.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorEtablissement.h"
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
#include "foundation/objects/Resultat.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

using essai::N;

// The hook sets are shared by the whole program and outlive a test. They are copied before the
// units are initialised and put back once the base is gone, so that changes made to them do not
// reach other tests.
class Historique : public essai::Eleve {
 protected:
  void AvantBase() override {
    crochetsClasse_ = CrochetsClasse();
    crochetsProfesseur_ = CrochetsProfesseur();
    crochetsNiveau_ = CrochetsNiveau();
    crochetsMetaMatiere_ = CrochetsMetaMatiere();
    crochetsService_ = CrochetsService();
    crochetsPeriode_ = CrochetsPeriode();
    // This must follow the copies above, or hooks installed by these calls would be saved as if
    // they had been there before.
    InitialiserPeriode();
    InitialiserProfesseur();
    InitialiserClasse();
    InitialiserRelationMatiereEleve();
    InitialiserService();
    InitialiserExamenScolaire();
    InitialiserAppreciationBrevet();
    InitialiserHistorique();
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    CrochetsClasse() = crochetsClasse_;
    CrochetsProfesseur() = crochetsProfesseur_;
    CrochetsNiveau() = crochetsNiveau_;
    CrochetsMetaMatiere() = crochetsMetaMatiere_;
    CrochetsService() = crochetsService_;
    CrochetsPeriode() = crochetsPeriode_;
    // This is emptied by hand because it is not part of the base released above.
    EtablissementDansHistorique().Vider();
    for (uint32_t famille : {0x3A0000u, 0x5E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  TTableDomaine& His() { return TableHistorique(); }
  // Gives 0 when no level has that name. A successful search also moves the current row of the
  // level table.
  uint32_t Niveau(const std::string& nom) {
    TArticleNiveau m{};
    m.Nom.Ecrire(nom);
    return TableNiveau().Rechercher(2, OctetsArticle(m)) ? TableNiveau().NumeroCourant() : 0;
  }
  // The family is created at the first call and its number kept. A later call made while another
  // base is current therefore still returns the number first obtained, which means nothing in that
  // other base.
  uint32_t Meta() {
    if (meta_ == 0 && CreerMetaMatiere("ZHIST", "ZHIST", 1)) meta_ = TableMetaMatiere().NumeroCourant();
    return meta_;
  }
  // A record of `annee` for the student (a father of itself unless `pere` names another ident).
  uint32_t Ecrire(uint32_t eleve, int32_t annee, uint32_t pere = 0, uint32_t professeur = 0, uint32_t classe = 0,
                  uint32_t niveau = 0) {
    TArticleHistorique a{};
    a.Annee = annee;
    a.NumeroEleve = eleve;
    a.NumeroMetaMatiere = Meta();
    a.NumeroNiveau = niveau != 0 ? niveau : Niveau("3EME");
    a.NumeroProfesseur = professeur;
    a.NumeroClasse = classe;
    // ProchainIdent announces the ident that the creation below will assign, so a record can name
    // itself as father before it exists.
    a.IdentHistoriquePere = pere != 0 ? pere : His().ProchainIdent();
    a.EstPere = pere == 0;
    // The result is the record's number, which Lire and Existe take. Requests and father links use
    // its ident instead, and the two should not be mixed.
    return CreerHistorique(a) ? His().NumeroCourant() : 0;
  }
  TArticleHistorique Lire(uint32_t n) { return CopieArticle<TArticleHistorique>(His(), n); }
  // Turns a record into its 52-byte file form, the block that the creation and modification
  // requests carry. Tests then overwrite single idents in it by offset.
  std::vector<uint8_t> Fichier(const TArticleHistorique& a) {
    std::vector<uint8_t> f(52);
    EXPECT_TRUE(His().ArticleVersFichier(OctetsArticle(a), f.data()));
    return f;
  }

 private:
  uint32_t meta_ = 0;
  TCrochetsClasse crochetsClasse_;
  TCrochetsProfesseur crochetsProfesseur_;
  TCrochetsNiveau crochetsNiveau_;
  TCrochetsMetaMatiere crochetsMetaMatiere_;
  TCrochetsService crochetsService_;
  TCrochetsPeriode crochetsPeriode_;
};

TEST_F(Historique, ALoneRecordIsItsOwnFatherAndTheFatherIdentMustDesignateARecord) {
  // The comma drops what Creer returns and keeps the number of the student it has just made
  // current.
  const uint32_t e = (Creer("ALBERT", "Lea"), table->NumeroCourant());
  const uint32_t seul = Ecrire(e, 2008);
  ASSERT_NE(seul, 0u);
  EXPECT_EQ(Lire(seul).IdentHistoriquePere, Lire(seul).Ident);
  EXPECT_EQ(Lire(seul).EstPere, 1);
  const uint32_t autre = Ecrire(e, 2009);
  const uint32_t identSeul = Lire(seul).Ident, identAutre = Lire(autre).Ident;

  // 0x805E0201: an unknown father answers 0 and changes nothing; a record, or itself, is taken.
  const auto pere = [](uint32_t ident) {
    // The request block is a single ident of four bytes, low byte first.
    std::vector<uint8_t> d(4);
    octets_le::EcrireU32(d.data(), ident);
    return d;
  };
  EXPECT_EQ(Requete(0x805E0201, identSeul, pere(4242)), 0);
  EXPECT_EQ(Lire(seul).IdentHistoriquePere, identSeul);
  EXPECT_EQ(Requete(0x805E0201, identSeul, pere(0)), 0);
  EXPECT_EQ(Requete(0x805E0201, identSeul, pere(identAutre)), 1);
  EXPECT_EQ(Lire(seul).IdentHistoriquePere, identAutre);
  // Naming itself again takes the record out of the other's group and makes it its own father.
  EXPECT_EQ(Requete(0x805E0201, identSeul, pere(identSeul)), 1);
  EXPECT_EQ(Lire(seul).IdentHistoriquePere, identSeul);
  // The whole record is held to the same rule.
  TArticleHistorique x = Lire(seul);
  x.IdentHistoriquePere = 4242;
  // A valid change is placed beside the bad father ident. The average staying at 0 proves that the
  // record is refused as a whole and not written in part.
  x.MoyenneEleve = 1500;
  EXPECT_EQ(Requete(0x805E0200, identSeul, Fichier(x)), 0);
  EXPECT_EQ(Lire(seul).MoyenneEleve, 0);
  x.IdentHistoriquePere = identAutre;
  EXPECT_EQ(Requete(0x805E0200, identSeul, Fichier(x)), 1);
  EXPECT_EQ(Lire(seul).MoyenneEleve, 1500);
  EXPECT_EQ(Lire(seul).IdentHistoriquePere, identAutre);
  EXPECT_EQ(Requete(0x805E0000, 0, {}), 0);  // no default rows
}

TEST_F(Historique, TheBaseFileListsAFatherBeforeItsSonsWhateverTheirIdents) {
  const uint32_t e = (Creer("ALBERT", "Lea"), table->NumeroCourant());
  ASSERT_TRUE(CreerClasse("C1"));
  const uint32_t c1 = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerClasse("C2"));
  const uint32_t c2 = TableClasse().NumeroCourant();
  // The sons (one per class) come first; the father, whose class is 0 where they differ, last.
  const uint32_t identPere = His().ProchainIdent() + 2;
  const uint32_t fils1 = Ecrire(e, 2008, identPere, 0, c1), fils2 = Ecrire(e, 2008, identPere, 0, c2);
  ASSERT_NE(fils1, 0u);
  ASSERT_NE(fils2, 0u);
  TArticleHistorique pere{};
  pere.Annee = 2008;
  pere.NumeroEleve = e;
  pere.NumeroMetaMatiere = Meta();
  pere.NumeroNiveau = Niveau("3EME");
  pere.IdentHistoriquePere = identPere;
  pere.EstPere = 1;
  ASSERT_TRUE(CreerHistorique(pere));
  // Guards the arithmetic above: with any other ident the sons would point to nothing.
  ASSERT_EQ(His().IdentCourant(), identPere);

  std::vector<uint8_t> tranche;
  ASSERT_EQ(His().Table()->EcrireTranche(tranche, false), nullptr);
  const size_t debut = 4 + 52;  // the data header, then the header block
  // The slice is 4 + 52 + 3 * 52 = 212 bytes. The first record starts at 56 and the second at 108.
  // The father, created last, must come first so that a reader meets it before its sons.
  ASSERT_EQ(tranche.size(), debut + 3 * 52);
  EXPECT_EQ(octets_le::LireU32(tranche.data() + debut), identPere);
  EXPECT_EQ(tranche[debut + 8], 1);  // EstPere
  EXPECT_EQ(tranche[debut + 52 + 8], 0);

  // Walks: without "all" the father only, with it the father and both sons.
  int peres = 0, tous = 0;
  // The callbacks return false so that the walk continues to the end and each visited record is
  // counted.
  ParcourirHistoriquesAnnee([&] { return ++peres, false; }, 2008, false);
  ParcourirHistoriquesAnnee([&] { return ++tous, false; }, 2008, true);
  EXPECT_EQ(peres, 1);
  EXPECT_EQ(tous, 3);
  int fils = 0;
  // The walk starts from a son, not from the father, and still visits both sons, including the
  // starting one.
  His().SurReference(fils2, [&] { return ParcourirFilsHistorique([&] { return ++fils, false; }), true; });
  EXPECT_EQ(fils, 2);
  // Three records of the same year count as one year.
  EXPECT_EQ(DonnerNombreAnneesHistorique(), 1);
  EXPECT_EQ(TexteAnneesHistorique(), "2008 - 2009");
}

TEST_F(Historique, YearsAndTheirTexts) {
  struct Cas {
    TDateTime date;
    int32_t annee;
  };
  // The calendar year is what counts: 31 August 2009 gives 2009, although the school year running
  // then began in 2008. A value that is no usable date, such as NaN or one far out of range, gives
  // 1.
  const Cas cas[] = {{EncoderDate(2008, 9, 1), 2008}, {EncoderDate(2009, 8, 31), 2009}, {NAN, 1}, {1e12, 1}};
  for (const Cas& c : cas) EXPECT_EQ(AnneeDeDate(c.date), c.annee) << c.date;
  EXPECT_EQ(TexteAnneeHistorique(2008), "2008 - 2009");
  // The expected years are derived from the base's own start of year, so the test does not depend
  // on a fixed date.
  const int32_t rentree = AnneeDeDate(ParametresBase().DebutAnneeScolaire);
  EXPECT_TRUE(EstAnneePrecedente(EncoderDate(rentree - 1, 10, 1)));
  EXPECT_TRUE(EstAnneeAvantPrecedente(EncoderDate(rentree - 2, 10, 1)));
  EXPECT_FALSE(EstAnneePrecedente(EncoderDate(rentree, 10, 1)));
}

TEST_F(Historique, ACreationRequestNeedsEveryIdentItGivesToDesignateARecord) {
  const uint32_t e = (Creer("ALBERT", "Lea"), table->NumeroCourant());
  ASSERT_TRUE(CreerClasse("ZC"));
  TArticleHistorique a{};
  a.Annee = 2008;
  a.NumeroEleve = e;
  a.NumeroMetaMatiere = Meta();
  a.NumeroNiveau = Niveau("3EME");
  a.NumeroClasse = TableClasse().NumeroCourant();
  std::vector<uint8_t> f = Fichier(a);
  // In the file form the subject ident is at offset 20 and the class ident at offset 36.
  octets_le::EcrireU32(f.data() + 20, 999);  // a subject ident that names nothing
  EXPECT_EQ(Requete(0x805E0100, 0, f), 0);
  EXPECT_EQ(His().Nombre(), 0u);
  // A subject of 0 is allowed, as the accepted request below shows, so the refusal here is due to
  // the class alone.
  octets_le::EcrireU32(f.data() + 20, 0);
  octets_le::EcrireU32(f.data() + 36, 0);  // the class is required
  EXPECT_EQ(Requete(0x805E0100, 0, f), 0);
  EXPECT_EQ(Requete(0x805E0100, 0, Fichier(a)), 1);
  ASSERT_EQ(His().Nombre(), 1u);

  // 0x805E0202 with an ident that names no class clears the class.
  std::vector<uint8_t> d(4);
  octets_le::EcrireU32(d.data(), 777);
  // The accepted creation left its record current, which is why IdentCourant can address it here.
  EXPECT_EQ(Requete(0x805E0202, His().IdentCourant(), d), 1);
  EXPECT_EQ(HistoriqueCourant().NumeroClasse, 0u);
  // 0x805E0205 refuses it for the student (the record would go at the next verification).
  const uint32_t eleve = HistoriqueCourant().NumeroEleve;
  EXPECT_EQ(Requete(0x805E0205, His().IdentCourant(), d), 0);
  EXPECT_EQ(HistoriqueCourant().NumeroEleve, eleve);
  // Zero is refused for the student as well, whereas an unknown class above was simply replaced by
  // 0.
  octets_le::EcrireU32(d.data(), 0);
  EXPECT_EQ(Requete(0x805E0205, His().IdentCourant(), d), 0);
  EXPECT_EQ(His().Nombre(), 1u);
}

TEST_F(Historique, PurgingAFourthYearClassTakesBrevetAppreciationsAndWhatOnlyTheHistoryKept) {
  const uint32_t quatrieme = Niveau("4EME");
  ASSERT_TRUE(CreerClasse("4A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  // The "|| true" makes the callback succeed whatever the modification returns; the assertion on
  // the next line is the real check of the level.
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(quatrieme) || true; }));
  ASSERT_TRUE(EstClasseDeQuatrieme(classe));
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return ModifierHistoriqueClasse(1); }));  // kept by 2007
  ASSERT_TRUE(CreerClasse("ANCIENNE"));
  const uint32_t classeHistorique = TableClasse().NumeroCourant();
  // No history record refers to this class. It carries the history mark and nothing else holds it,
  // so the purge must remove it.
  ModifierHistoriqueClasse(1);
  ASSERT_TRUE(CreerProfesseur("ANCIEN", ""));
  const uint32_t profHistorique = TableProfesseur().NumeroCourant();
  ModifierHistoriqueProfesseur(1);
  TArticleEleve parti = Modele("PARTI", "Lea");
  // The mark is set in the model before creation. It separates this student from PRESENT, who also
  // loses his 2008 record but must survive.
  parti.Historique = 1;
  ASSERT_NE(Creer(parti), 0u);
  const uint32_t ancien = table->NumeroCourant();
  const uint32_t present = (Creer("PRESENT", "Max"), table->NumeroCourant());

  // A service, so that one brevet appreciation has one; its teacher is a present one, so the
  // service outlives the purge (a deleted service takes its appreciations).
  ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
  ASSERT_TRUE(CreerProfesseur("ACTUEL", ""));
  TArticleService s;
  InitialiserArticleService(s);
  s.Matiere = TableMatiere().NumeroCourant();
  s.Professeur = TableProfesseur().NumeroCourant();
  s.Classe = classe;
  ASSERT_TRUE(CreerService(s, {}, false));
  const uint32_t service = TableService().NumeroCourant();

  // Two records fall in the purged year. The third has the same class and level but belongs to
  // 2007, so it must stay and keeps the class in use.
  ASSERT_NE(Ecrire(ancien, 2008, 0, profHistorique, classe, quatrieme), 0u);
  ASSERT_NE(Ecrire(present, 2008, 0, 0, classe, quatrieme), 0u);
  const uint32_t gardee = Ecrire(present, 2007, 0, 0, classe, quatrieme);
  ASSERT_TRUE(CreerAppreciationBrevet(ancien, 0, quatrieme, "Sans service", 0));
  ASSERT_TRUE(CreerAppreciationBrevet(present, 0, quatrieme, "Sans service", 0));
  ASSERT_TRUE(CreerAppreciationBrevet(present, 0, quatrieme, "Avec service", service));
  ASSERT_EQ(TableAppreciationBrevet().Nombre(), 3u);

  // The block holds the class ident and then the year, four bytes each. The refused request with
  // ident 999 must leave the three records untouched.
  std::vector<uint8_t> d(8);
  octets_le::EcrireU32(d.data(), 999);
  octets_le::EcrireU32(d.data() + 4, 2008);
  EXPECT_EQ(Requete(0x805E0301, 0, d), 0);  // no such class
  EXPECT_EQ(His().Nombre(), 3u);
  // The request wants the class ident, while the variable holds the table's reference number,
  // hence the conversion.
  octets_le::EcrireU32(d.data(), TableClasse().DonnerIdent(classe));
  EXPECT_EQ(Requete(0x805E0301, 0, d), 1);

  ASSERT_EQ(His().Nombre(), 1u);
  EXPECT_EQ(Lire(gardee).Annee, 2007);
  // Of the three appreciations the two without a service are gone, PRESENT's included; the one
  // tied to a service is kept.
  ASSERT_EQ(TableAppreciationBrevet().Nombre(), 1u);
  std::string reste;
  TableAppreciationBrevet().Parcourir([&] { return reste = AppreciationBrevetCourante().Texte.Lire(), false; });
  EXPECT_EQ(reste, "Avec service");
  // This student was marked as history and his sole record has been purged, so nothing justifies
  // keeping him any longer. The teacher just below goes for the same reason.
  EXPECT_FALSE(table->Existe(ancien));
  EXPECT_TRUE(table->Existe(present));
  EXPECT_FALSE(TableProfesseur().Existe(profHistorique));
  EXPECT_FALSE(TableClasse().Existe(classeHistorique));
  EXPECT_TRUE(TableClasse().Existe(classe));
}

TEST_F(Historique, AComparisonNamesEachDifferingFieldWithBothValues) {
  const uint32_t e = (Creer("ALBERT", "Lea"), table->NumeroCourant());
  const uint32_t a = Ecrire(e, 2008), b = Ecrire(e, 2009);
  TArticleHistorique x = Lire(a), y = Lire(b);
  // The father idents differ because each record is its own father. Making them equal leaves the
  // year and the average as the differences to report; the records' own idents still differ but
  // are not listed.
  y.IdentHistoriquePere = x.IdentHistoriquePere;
  y.MoyenneEleve = 1200;
  TNetBase* base = DonnerNetBaseKor(0);
  // Identical records give a null result, not an empty one.
  EXPECT_EQ(His().Table()->ComparerArticles(OctetsArticle(x), base, OctetsArticle(x), base), nullptr);
  auto* r = dynamic_cast<TResultat*>(His().Table()->ComparerArticles(OctetsArticle(x), base, OctetsArticle(y), base));
  ASSERT_NE(r, nullptr);
  // The literal is split because "e" is a hexadecimal digit and would otherwise be read as part of
  // the \xE9 escape.
  EXPECT_EQ(r->DonnerMessage(), "Diff\xE9rence rep\xE9r\xE9" "e sur l'article d'Ident = " + std::to_string(x.Ident));
  ASSERT_EQ(r->NombreSousResultats(), 2);
  EXPECT_EQ(r->SousResultat(0)->DonnerMessage(), "Article1.Annee = 2008 et Article2.Annee = 2009");
  EXPECT_EQ(r->SousResultat(1)->DonnerMessage(), "Article1.MoyenneEleve = 0 et Article2.MoyenneEleve = 1200");
}

TEST_F(Historique, TheVerificationDeletesRecordsThatLostTheirFatherOrAReference) {
  const uint32_t e = (Creer("ALBERT", "Lea"), table->NumeroCourant());
  ASSERT_TRUE(CreerClasse("ZC"));
  const uint32_t classe = TableClasse().NumeroCourant();
  // This record has no class and is its own father, so it must outlive the verification. Of the
  // next three, one is a father about to vanish, one its son, and one depends on the class.
  const uint32_t sain = Ecrire(e, 2006);
  const uint32_t pere = Ecrire(e, 2007);
  const uint32_t orphelin = Ecrire(e, 2007, Lire(pere).Ident, 0, classe);
  const uint32_t sansClasse = Ecrire(e, 2008, 0, 0, classe);
  const uint32_t identOrphelin = Lire(orphelin).Ident;
  // The father and the class leave without their cascades.
  ASSERT_TRUE(LireArticleXi(His().Xi(), pere));
  ASSERT_TRUE(SupprimerXi(His().Xi()));
  ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
  ASSERT_TRUE(SupprimerXi(TableClasse().Xi()));
  // Correction is requested here, so the faulty records are deleted as well as reported.
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TResultat* r = His().Table()->VerifierArticles(&correction);
  ASSERT_NE(r, nullptr);
  const std::string message = r->DonnerMessage();
  EXPECT_NE(message.find("V\xE9rification Historique : Perte r\xE9" "f\xE9rence historique Ident = " +
                         std::to_string(identOrphelin) + ";Ann\xE9" "e = 2007;"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("Perte r\xE9" "f\xE9rence classe "), std::string::npos) << message;
  EXPECT_FALSE(His().Existe(orphelin));
  EXPECT_FALSE(His().Existe(sansClasse));
  EXPECT_TRUE(His().Existe(sain));
  TOptionsVerification seule(OV_Globale, 0x0F, false);
  // A second pass finds nothing and returns null, which confirms that the corrections left no
  // further broken link.
  EXPECT_EQ(His().Table()->VerifierArticles(&seule), nullptr);
}


// ---- Merging results (KorImportHistorique) ----

class FusionHistorique : public Historique {
 protected:
  // A result of 2008 for the student with the given combination and averages.
  TArticleHistorique Resultat(uint32_t eleve, uint32_t matiere, uint32_t professeur, uint32_t classe, TNote moyenne,
                              TNote moyenneClasse) {
    // The father ident, the father mark and the occurrence count stay 0, because AjouterHistorique
    // works them out from the records already present.
    TArticleHistorique a{};
    a.Annee = 2008;
    a.NumeroEleve = eleve;
    a.NumeroMetaMatiere = Meta();
    a.NumeroNiveau = Niveau("3EME");
    a.NumeroMatiere = matiere;
    a.NumeroProfesseur = professeur;
    a.NumeroClasse = classe;
    a.MoyenneEleve = moyenne;
    a.MoyenneClasse = moyenneClasse;
    return a;
  }
  // The student's records, father first then sons by ident.
  std::vector<TArticleHistorique> Enregistrements(uint32_t eleve) {
    std::vector<TArticleHistorique> r;
    His().Parcourir([&] {
      // The record is copied, since the current row changes as the walk goes on.
      if (HistoriqueCourant().NumeroEleve == eleve) r.push_back(HistoriqueCourant());
      return false;
    });
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
      // The father marks are compared crosswise, b against a, so 1 sorts before 0, while the
      // idents stay in ascending order. Tests can thus take r[0] as the father even when its ident
      // is higher than a son's.
      return std::tie(b.EstPere, a.Ident) < std::tie(a.EstPere, b.Ident);
    });
    return r;
  }
  uint32_t NouvelEleve(const std::string& nom) { return Creer(nom, "Lea"), table->NumeroCourant(); }
};


TEST_F(FusionHistorique, TheMeanOfTwoGradesLeavesCodesOut) {
  struct Cas {
    // The last two inputs are the weights of the two grades: 10 with weight 2 and 16 with weight 1
    // give (20 + 16) / 3 = 12. A code drops out together with its weight, so the other grade is
    // returned as it is. Two codes give NOTE_AUCUNE.
    TNote a, b, ca, cb, attendu;
  } const cas[] = {
      {N(10), N(16), N(1), N(1), N(13)},
      {N(10), N(16), N(2), N(1), N(12)},
      {N(10), NOTE_AUCUNE, N(3), N(1), N(10)},
      {NOTE_ABSENT, N(14), N(1), N(1), N(14)},
      {NOTE_ABSENT, NOTE_AUCUNE, N(1), N(1), NOTE_AUCUNE},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CalculerMoyenneDeuxNotes(c.a, c.b, c.ca, c.cb), c.attendu) << c.a << " " << c.b;
}

TEST_F(FusionHistorique, ResultsOfOneCombinationGrowAPlainRecord) {
  const uint32_t e = NouvelEleve("ALBERT");
  // The numbers 11, 21 and 31 designate no rows in the base; they just have to be equal or
  // different to form combinations.
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 21, 31, N(12), N(10)), true));
  auto r = Enregistrements(e);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].EstPere, 1);
  EXPECT_EQ(r[0].IdentHistoriquePere, r[0].Ident);
  EXPECT_EQ(r[0].Occurrence, 1);
  EXPECT_EQ(r[0].MoyenneEleve, N(12));

  // The combination is unchanged, so no son is made: the record itself becomes (12 + 14) / 2 = 13
  // over two occurrences.
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 21, 31, N(14), NOTE_AUCUNE), true));
  r = Enregistrements(e);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Occurrence, 2);
  EXPECT_EQ(r[0].MoyenneEleve, N(13));
  EXPECT_EQ(r[0].MoyenneClasse, N(10)) << "a class average of -2 takes no part";

  // A code is not merged into what exists, but starts a new father of its own group.
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 21, 31, NOTE_ABSENT, N(9)), true));
  // For a student who already has a record the absence changes nothing, neither the count nor the
  // average. It is stored when there is no record yet, as for the second student below.
  r = Enregistrements(e);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Occurrence, 2);
  EXPECT_EQ(r[0].MoyenneEleve, N(13));
  const uint32_t absent = NouvelEleve("BERNARD");
  ASSERT_TRUE(AjouterHistorique(Resultat(absent, 11, 21, 31, NOTE_ABSENT, N(9)), true));
  ASSERT_EQ(Enregistrements(absent).size(), 1u);
  EXPECT_EQ(Enregistrements(absent)[0].MoyenneEleve, NOTE_ABSENT);
}

TEST_F(FusionHistorique, AnotherCombinationSplitsThePlainRecordUnderANewFather) {
  const uint32_t e = NouvelEleve("CAMUS");
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 21, 31, N(12), N(10)), true));
  // Another teacher means another combination. The plain record becomes a son, the new result a
  // second son, and a father is added above them, giving three records.
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 22, 31, N(16), N(14)), true));
  auto r = Enregistrements(e);
  ASSERT_EQ(r.size(), 3u);
  const TArticleHistorique pere = r[0], ancien = r[1], nouveau = r[2];
  EXPECT_EQ(pere.EstPere, 1);
  EXPECT_EQ(pere.IdentHistoriquePere, pere.Ident);
  // The father keeps the fields on which its sons agree and has 0 where they differ, here the
  // teacher. Its averages are (12 + 16) / 2 = 14 and, for the class, (10 + 14) / 2 = 12.
  EXPECT_EQ(std::tie(pere.NumeroMatiere, pere.NumeroProfesseur, pere.NumeroClasse), std::make_tuple(11u, 0u, 31u));
  EXPECT_EQ(pere.Occurrence, 2);
  EXPECT_EQ(pere.MoyenneEleve, N(14));
  EXPECT_EQ(pere.MoyenneClasse, N(12));
  for (const TArticleHistorique& fils : {ancien, nouveau}) {
    EXPECT_EQ(fils.EstPere, 0);
    EXPECT_EQ(fils.IdentHistoriquePere, pere.Ident);
    EXPECT_EQ(fils.Occurrence, 1);
  }
  EXPECT_EQ(ancien.NumeroProfesseur, 21u);
  EXPECT_EQ(ancien.MoyenneEleve, N(12));
  EXPECT_EQ(nouveau.NumeroProfesseur, 22u);
  EXPECT_EQ(nouveau.MoyenneEleve, N(16));

  // Later results fold into the father (which loses the class too) and into their son.
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 22, 31, N(8), N(14)), true));
  // This result differs in both teacher and class, so it becomes a third son and the father's
  // class also drops to 0.
  ASSERT_TRUE(AjouterHistorique(Resultat(e, 11, 23, 32, N(14), N(14)), true));
  r = Enregistrements(e);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(std::tie(r[0].NumeroMatiere, r[0].NumeroProfesseur, r[0].NumeroClasse), std::make_tuple(11u, 0u, 0u));
  EXPECT_EQ(r[0].Occurrence, 4);
  // Folding the results in one at a time gives the same value: 14 over two, then (28 + 8) / 3 =
  // 12, then (36 + 14) / 4 = 12.5.
  EXPECT_EQ(r[0].MoyenneEleve, N(12, 50)) << "(12 + 16 + 8 + 14) / 4";
  // The son of teacher 22 received the 8 as well: (16 + 8) / 2 = 12 over two occurrences.
  EXPECT_EQ(r[2].Occurrence, 2);
  EXPECT_EQ(r[2].MoyenneEleve, N(12));
  EXPECT_EQ(r[3].NumeroClasse, 32u);
  EXPECT_EQ(r[3].IdentHistoriquePere, r[0].Ident);
}

TEST_F(FusionHistorique, MergingOutsideTheMainBaseWritesNothingAndSaysSo) {
  const uint32_t e = NouvelEleve("DURAND");
  const TArticleHistorique s = Resultat(e, 11, 21, 31, N(12), N(10));
  {
    // The writers refuse every base but the main one: the failure comes back to the caller.
    TIndiceBaseTemporaire autre(1);
    EXPECT_FALSE(AjouterHistorique(s, false));
    // The failed call has to leave the current base as it found it.
    EXPECT_EQ(IndiceBaseCourante(), 1);
  }
  EXPECT_TRUE(Enregistrements(e).empty());
}

// An earlier base's history: its years before its own replace the main base's, each result once;
// its own year is never copied; a second archiving gives what the first gave.
TEST_F(FusionHistorique, ArchivingAnotherBaseCopiesItsEarlierYearsOnce) {
  // The 2008 results below count as earlier only while this year is later than 2008.
  const int32_t annee = AnneeDeDate(ParametresBase(0).DebutAnneeScolaire) - 1;  // the other base's year
  const uint32_t intrus = NouvelEleve("INTRUS");
  ASSERT_TRUE(AjouterHistorique(Resultat(intrus, 11, 21, 31, N(5), N(5)), true));  // 2008, to be replaced
  TArticleHistorique recent = Resultat(intrus, 11, 21, 31, N(5), N(5));
  recent.Annee = annee + 1;
  ASSERT_TRUE(AjouterHistorique(recent, true));  // a later year: kept
  essai::PBaseDomaineDeTest autre(new TKorCustomNetBase(1));
  {
    // From here to the end of the block the table functions address the second base, so its
    // numbers have no meaning in the main one.
    TIndiceBaseTemporaire indice(1);
    autre->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre->CreerBase(dossier / "Autre.KOR", {}, nullptr);
    ParametresBase(1).DebutAnneeScolaire = ParametresBase(0).DebutAnneeScolaire - 365;
    // Going back 365 days might miss the intended year around a leap year, so the result is
    // checked.
    ASSERT_EQ(AnneeDeDate(ParametresBase(1).DebutAnneeScolaire), annee);
    const uint32_t albert = NouvelEleve("ALBERT");
    ASSERT_TRUE(CreerProfesseur("MARTIN", "Claire"));
    const uint32_t martin = TableProfesseur().NumeroCourant();
    ASSERT_TRUE(CreerProfesseur("DURAND", "Paul"));
    const uint32_t durand = TableProfesseur().NumeroCourant();
    ASSERT_TRUE(CreerClasse("3A"));
    const uint32_t classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerMetaMatiere("ZHIST", "ZHIST", 1));
    // Resultat fills in the main base's family through Meta(). The lambda below replaces it with
    // this number, which belongs to the second base.
    const uint32_t metaLa = TableMetaMatiere().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", metaLa, false, 0));
    const uint32_t maths = TableMatiere().NumeroCourant();
    // 2008: a father of two sons (MARTIN 12, DURAND 16); the base's own year: one record.
    const auto ecrire = [&](TArticleHistorique h, uint32_t pere, uint8_t estPere, int32_t occurrence) {
      h.IdentHistoriquePere = pere != 0 ? pere : His().ProchainIdent();
      h.EstPere = estPere;
      h.Occurrence = occurrence;
      h.NumeroMetaMatiere = metaLa;
      EXPECT_TRUE(His().Creer(OctetsArticle(h)));  // the writers serve the main base alone
      return His().IdentCourant();
    };
    // A hand-made father consistent with its sons: 14 is the mean of 12 and 16, 11 that of 10 and
    // 12, and the teacher is 0 because the sons differ.
    const uint32_t identPere = ecrire(Resultat(albert, maths, 0, classe, N(14), N(11)), 0, 1, 2);
    ecrire(Resultat(albert, maths, martin, classe, N(12), N(10)), identPere, 0, 1);
    ecrire(Resultat(albert, maths, durand, classe, N(16), N(12)), identPere, 0, 1);
    // The average of 3 belongs to the second base's own year and must not turn up in the main
    // base.
    TArticleHistorique propre = Resultat(albert, maths, martin, classe, N(3), N(3));
    propre.Annee = annee;
    ecrire(propre, 0, 1, 1);
    ASSERT_EQ(His().Nombre(), 4u);
  }
  // The second round must find and replace what the first one wrote; if it added to it, the counts
  // and averages would grow.
  for (int fois = 1; fois <= 2; ++fois) {
    ASSERT_TRUE(ImporterHistorique(1)) << fois;
    // Archiving switches between bases, so both the index and its stack must be back at 0
    // afterwards.
    EXPECT_EQ(IndiceBaseCourante(), 0);
    EXPECT_EQ(ProfondeurPileIndicesBase(), 0);
    // The main base's 2008 went, its later year stayed; nothing of the other base's own year.
    const auto intrusRestant = Enregistrements(intrus);
    ASSERT_EQ(intrusRestant.size(), 1u) << fois;
    EXPECT_EQ(intrusRestant[0].Annee, annee + 1);
    uint32_t albert = 0;
    // The student did not exist in the main base and was created by the archiving, so his number
    // there is unknown and he is found by name.
    table->Parcourir([&] { return EleveCourant().Nom.Lire() == "ALBERT" ? (albert = table->NumeroCourant(), true) : false; });
    ASSERT_NE(albert, 0u);
    const auto r = Enregistrements(albert);
    // The father and two sons, the same number after each round; the record of the other base's
    // own year would make a fourth.
    ASSERT_EQ(r.size(), 3u) << fois;
    EXPECT_EQ(r[0].Annee, 2008);
    EXPECT_EQ(r[0].EstPere, 1);
    EXPECT_EQ(r[0].Occurrence, 2) << "a father counts each result once";
    EXPECT_EQ(r[0].MoyenneEleve, N(14));
    EXPECT_EQ(r[0].NumeroProfesseur, 0u);
    EXPECT_NE(r[0].NumeroClasse, 0u);
    // References are translated on the way: the record now points to the main base's family and
    // not to the number it had in the other base.
    EXPECT_EQ(r[0].NumeroMetaMatiere, Meta());
    EXPECT_EQ(DonnerCiviliteNomProfesseurDeReference(r[1].NumeroProfesseur, false, false), "MARTIN");
    for (const auto& fils : {r[1], r[2]}) EXPECT_EQ(fils.IdentHistoriquePere, r[0].Ident);
  }
  autre.reset();
}

// A student in "3EME" this year in the main base takes, from the previous year's base, his
// "4EME" brevet appreciations in place of those the main base held.
TEST_F(FusionHistorique, ArchivingThePreviousYearCarriesTheFourthYearBrevetAppreciations) {
  const double debut = ParametresBase(0).DebutAnneeScolaire;
  const uint32_t albert = NouvelEleve("ALBERT");
  ASSERT_TRUE(CreerClasse("3A"));
  const uint32_t troisiemeA = TableClasse().NumeroCourant();
  // The level of this class is what places the student in "3EME" for the current year, the
  // condition for the transfer.
  ASSERT_TRUE(TableClasse().SurReference(troisiemeA, [&] { return ModifierNiveauClasse(Niveau("3EME")) || true; }));
  ASSERT_TRUE(AffecterEleveAClasse(albert, troisiemeA, debut, debut + 364));
  // This one must be replaced by the other base's text, while the "3EME" one below must stay.
  ASSERT_TRUE(CreerAppreciationBrevet(albert, 0, Niveau("4EME"), "Ancienne", 0));
  ASSERT_TRUE(CreerAppreciationBrevet(albert, 0, Niveau("3EME"), "De troisieme", 0));
  essai::PBaseDomaineDeTest autre(new TKorCustomNetBase(1));
  {
    TIndiceBaseTemporaire indice(1);
    autre->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre->CreerBase(dossier / "Autre.KOR", {}, nullptr);
    ParametresBase(1).DebutAnneeScolaire = debut - 365;
    const uint32_t la = NouvelEleve("ALBERT");
    ASSERT_TRUE(CreerClasse("4A"));
    const uint32_t quatriemeA = TableClasse().NumeroCourant();
    // The enrolment ends the day before the main base's year begins, so it falls entirely in the
    // previous year.
    ASSERT_TRUE(AffecterEleveAClasse(la, quatriemeA, debut - 365, debut - 1));
    // Niveau searches the base that is current, so the level number here is the second base's own.
    ASSERT_TRUE(CreerAppreciationBrevet(la, 0, Niveau("4EME"), "Reportee", 0));
  }
  for (int fois = 1; fois <= 2; ++fois) {
    ASSERT_TRUE(ImporterHistorique(1));
    std::vector<std::string> textes;
    ParcourirAppreciationsBrevet([&] {
      const TArticleAppreciationBrevet& a = AppreciationBrevetCourante();
      if (a.Eleve == albert) textes.push_back(a.Texte.Lire());
      return false;
    });
    // Sorting frees the comparison from the order of the walk.
    std::sort(textes.begin(), textes.end());
    // The old "4EME" text is gone and the carried one appears once, after the second round too.
    EXPECT_EQ(textes, (std::vector<std::string>{"De troisieme", "Reportee"})) << fois;
  }
  autre.reset();
}

}  // namespace
}  // namespace korvale
