/*
 * Checks report-card appreciations on a base that already has a class, a teacher, a service and
 * periods. An appreciation is identified by student, class, service, period and kind, and most
 * tests write through one route (direct creation, batch request, copy or teacher's file) and then
 * search by that key to see what was stored. The fixture's builders lay out the byte records that
 * the request and file routes read. Period and student are often taken from the current selection,
 * so tests set them before asking for an evolution.
 */
#include "domain/grades/KorAppreciation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/grades/KorBulletin.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "users/DroitsSession.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using essai::N;

class AppreciationsBulletin : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    // Copied before the initialisations below, so that TearDown can put the hooks back as they
    // stood ahead of them.
    crochetsGrille_ = CrochetsAppreciationsEleve();
    InitialiserBulletin();
    InitialiserAppreciation();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    eleve = Eleve("ALBERT", classe);
    ASSERT_NE(eleve, 0u);
  }
  void TearDown() override {
    // Undoes the set-up from the inside out: request handlers and hooks first, the parent's base
    // last.
    for (uint32_t famille : {0x100000u, 0x390000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsAppreciationsEleve() = crochetsGrille_;
    MoyennesDeTest::TearDown();
  }
  // The code is set as the current request and also passed to the dispatcher. The byte returned is
  // the answer that the tests compare.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::string& donnees = {}) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // The search moves the table's current record, so the number is read at once, while the position
  // object is still alive. Zero means that no appreciation has this key.
  static uint32_t Trouver(uint32_t service, uint32_t e, int32_t genre, uint32_t periode, uint32_t c) {
    TTableDomaine::TPosition position(TableAppreciation());
    return RechercherAppreciationService(service, e, genre, periode, c) ? TableAppreciation().NumeroCourant() : 0;
  }
  // Returns a copy, which stays valid when a later call moves or changes the table's record.
  static TArticleAppreciation Lire(uint32_t numero) {
    return CopieArticle<TArticleAppreciation>(TableAppreciation(), numero);
  }
  // One item of a batch: student, class and service idents, period number, kind, text.
  static void Item(std::string& lot, uint32_t e, uint32_t c, uint32_t s, uint32_t periode, int32_t genre,
                   const std::string& texte) {
    // The text starts at 20 with a length byte and up to 255 characters, which gives 276 bytes.
    // The period is a plain number here, whereas the teacher's file record holds its ident.
    std::string item(276, '\0');
    auto* p = reinterpret_cast<uint8_t*>(item.data());
    octets_le::EcrireU32(p, TableEleve().DonnerIdent(e));
    octets_le::EcrireU32(p + 4, TableClasse().DonnerIdent(c));
    octets_le::EcrireU32(p + 8, DonnerNumeroDeService(s));
    octets_le::EcrireU32(p + 12, periode);
    octets_le::EcrireU32(p + 16, uint32_t(genre));
    EcrireTexteCourt(p + 20, 255, texte);
    lot += item;
  }
  // The count is passed apart from the items so that a test can announce more items than it
  // supplies.
  static std::string Lot(const std::string& items, uint32_t nombre) {
    std::string lot(4, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(lot.data()), nombre);
    return lot + items;
  }

  // A teacher's file record: ident, deleted mark, student, class, service, period, kind, text.
  std::string EnregistrementFichier(uint32_t ident, uint8_t supprime, uint32_t s, uint32_t periode, int32_t genre,
                                    const std::string& texte) const {
    // The text starts at 28, so the record ends at 28 + 256 = 284. Student and class are the
    // fixture's own, and the caller chooses the rest.
    std::string r(284, '\0');
    auto* p = reinterpret_cast<uint8_t*>(r.data());
    octets_le::EcrireU32(p, ident);
    p[4] = supprime;
    octets_le::EcrireU32(p + 8, TableEleve().DonnerIdent(eleve));
    octets_le::EcrireU32(p + 12, TableClasse().DonnerIdent(classe));
    octets_le::EcrireU32(p + 16, DonnerNumeroDeService(s));
    octets_le::EcrireU32(p + 20, TablePeriode().DonnerIdent(periode));
    octets_le::EcrireU32(p + 24, uint32_t(genre));
    EcrireTexteCourt(p + 28, 255, texte);
    return r;
  }
  // The file's appreciations merged as the connected teacher `prof`.
  void LireFichierProfesseur(const std::string& fichier, int32_t nombre, uint32_t compteur) {
    // The teacher is connected only for the merge, since whose services may be written depends on
    // it. The file mode ends with the inner block, before the disconnection.
    ModifierProfesseurConnecte(prof);
    {
      TModeFichierProfesseur mode;
      TEnteteMonoFichierLu lu;
      lu.Version = {"", 10, 0, 1, 0};
      // Entry 48 holds the appreciations' record count and ident counter. Callers pass the highest
      // ident in their file as the counter.
      lu.NombresArticles[48] = nombre;
      lu.CompteursIdents[48] = compteur;
      TFluxMemoire flux(fichier);
      EXPECT_TRUE(ChargerTablesMonoFichier(flux, lu));
    }
    ModifierProfesseurConnecte(0);
  }

  uint32_t eleve = 0;

 private:
  TCrochetsAppreciationsEleve crochetsGrille_;
};

TEST_F(AppreciationsBulletin, EvolutionSaisieEtUniciteDuGenre) {
  struct Cas {
    const char* texte;
    uint8_t valeur;
    const char* relu;
  };
  // A sign is stored as one byte, 1 for "+", 2 for "=" and 3 for "-". Other text, such as "++" or
  // nothing, is stored as 0 and reads back empty.
  const Cas cas[] = {{"=", 2, "="}, {"+", 1, "+"}, {"-", 3, "-"}, {"++", 0, ""}, {"", 0, ""}};
  uint32_t periode = 0;
  for (const Cas& c : cas) {
    // Each case takes its own period, 1 to 5, because a second evolution in the same period would
    // be refused as a duplicate.
    ++periode;
    ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, c.texte, periode, GENRE_APPRECIATION_EVOLUTION)) << c.texte;
    const TArticleAppreciation a = Lire(TableAppreciation().NumeroCourant());
    EXPECT_EQ(a.Texte.Octets[0], c.valeur) << c.texte;
    EXPECT_EQ(ValeurVersEvolution(a.Texte.Octets[0]), c.relu) << c.texte;
  }
  // One appreciation of a kind per student, class, service and period; a class that does not
  // exist, or a student that does not, creates nothing.
  EXPECT_TRUE(CreerAppreciation(eleve, classe, service, "Bon travail", 1, 1));
  // A different text does not make a different appreciation, as the text is no part of the key.
  EXPECT_FALSE(CreerAppreciation(eleve, classe, service, "Autre", 1, 1));
  EXPECT_FALSE(CreerAppreciation(eleve, 0, service, "Sans classe", 1, 2));
  EXPECT_FALSE(CreerAppreciation(9999, classe, service, "Inconnu", 1, 2));
  // Five evolutions and "Bon travail"; the three refusals added nothing.
  EXPECT_EQ(TableAppreciation().Nombre(), 6u);
  // The file record carries kind 8's byte alone.
  std::vector<uint8_t> f(284);
  // Period 1 received "=", hence the 2 expected in the text's first byte and 0 in the next.
  const uint32_t evolution = Trouver(0, eleve, GENRE_APPRECIATION_EVOLUTION, 1, classe);
  TArticleAppreciation a = Lire(evolution);
  ASSERT_TRUE(TableAppreciation().ArticleVersFichier(reinterpret_cast<const uint8_t*>(&a), f.data()));
  EXPECT_EQ(f[28], 2);
  EXPECT_EQ(f[29], 0);
}

TEST_F(AppreciationsBulletin, LotQuiCreeRemplaceEtSupprime) {
  std::string items;
  Item(items, eleve, classe, service, 1, 1, "Travail serieux");
  // An item whose student cannot be found is skipped without failing the batch, so the answer is
  // still 1.
  Item(items, 0, classe, service, 1, 1, "Eleve inconnu : ignore");
  ASSERT_EQ(Requete(0x80390101, 0, Lot(items, 2)), 1);
  const uint32_t numero = Trouver(service, eleve, 1, 1, classe);
  ASSERT_NE(numero, 0u);
  EXPECT_EQ(Lire(numero).Texte.Lire(), "Travail serieux");
  EXPECT_EQ(TableAppreciation().Nombre(), 1u);

  items.clear();
  Item(items, eleve, classe, service, 1, 1, "Des progres");
  ASSERT_EQ(Requete(0x80390101, 0, Lot(items, 1)), 1);
  // The same number shows that the text was replaced in place, not deleted and created again.
  EXPECT_EQ(Trouver(service, eleve, 1, 1, classe), numero);
  EXPECT_EQ(Lire(numero).Texte.Lire(), "Des progres");

  // An empty text deletes the matching appreciation and creates none.
  items.clear();
  Item(items, eleve, classe, service, 1, 1, "");
  // Nothing exists for period 2, and an empty text with nothing to delete is no error.
  Item(items, eleve, classe, service, 2, 1, "");
  EXPECT_EQ(Requete(0x80390101, 0, Lot(items, 2)), 1);
  EXPECT_EQ(TableAppreciation().Nombre(), 0u);
  // A count that runs past the data writes nothing.
  items.clear();
  Item(items, eleve, classe, service, 1, 1, "Trop court");
  // Two items need 4 + 2 × 276 = 556 bytes and only 280 are sent. The whole batch is refused,
  // including the first item, which is complete.
  EXPECT_EQ(Requete(0x80390101, 0, Lot(items, 2)), 0);
  EXPECT_EQ(TableAppreciation().Nombre(), 0u);
}

TEST_F(AppreciationsBulletin, CopieDUnServiceVersUnAutre) {
  // The parameters: a sixth value without "$$" after it is not read.
  struct Cas {
    const char* texte;
    int32_t cible;
  };
  // Each value counts only once its "$$" closes it. In the first string the sixth value gives
  // target period 2; in the second it is left open and the field stays 0.
  for (const Cas& c : {Cas{"1$$0$$7$$1$$8$$2$$", 2}, Cas{"1$$0$$7$$1$$8$$2", 0}}) {
    const TDataCopieAppreciation d = AnalyserParametresCopieAppreciation(c.texte);
    EXPECT_EQ(d.AvecServiceSource, 1);
    EXPECT_EQ(d.ServiceSource, 7);
    EXPECT_EQ(d.ServiceCible, 8);
    EXPECT_EQ(d.PeriodeCible, c.cible) << c.texte;
  }
  // A closed value that is not a number raises an exception instead of being read as 0.
  EXPECT_THROW(AnalyserParametresCopieAppreciation("1$$x$$"), EConvertError);

  const uint32_t autre = Service(CreerM("PHYSIQUE"), prof, classe, 0);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "A recopier", 1, 1));
  const auto copie = [](uint32_t source, uint32_t cible, uint32_t periodeCible) {
    const std::string p = "1$$0$$" + std::to_string(source) + "$$1$$" + std::to_string(cible) + "$$" +
                          std::to_string(periodeCible) + "$$";
    // The request data is a short text: one length byte, then the parameters.
    return Requete(0x80390203, 0, std::string(1, char(p.size())) + p);
  };
  // A service or a period that does not exist: nothing copied, the answer 0.
  EXPECT_EQ(copie(9999, autre, 2), 0);
  EXPECT_EQ(copie(service, 9999, 2), 0);
  EXPECT_EQ(copie(service, autre, 99), 0);
  EXPECT_EQ(TableAppreciation().Nombre(), 1u);
  // Every write done: the answer's byte is 0 (no failure).
  copie(service, autre, 2);
  const uint32_t copiee = Trouver(autre, eleve, 1, 2, classe);
  ASSERT_NE(copiee, 0u);
  EXPECT_EQ(Lire(copiee).Texte.Lire(), "A recopier");
}

TEST_F(AppreciationsBulletin, IndicateurDEvolution) {
  // A tolerance of 0.5 on every report-card kind.
  ParcourirBulletins([] {
    TArticleBulletin b = BulletinCourant();
    // ValeurD counts in tenths, so 5 stands for the tolerance of 0.5.
    b.ValeurD = 5;
    ModifierBulletin(b);
    return false;
  });
  struct Cas {
    uint32_t periode;
    TNote courante, precedente;
    uint8_t attendu;
  };
  // In period 2, 12 against 11.60 differs by 0.40, within the tolerance, and gives 2 (level).
  // Against 11.40 the gap is 0.60 and gives 1 (up), while 11 after 12 in period 3 gives 3 (down).
  // The same 0.60 gives 0 in periods 1, 4 and 6, and so does an absence as the earlier mark.
  const Cas cas[] = {{2, N(12), N(11, 60), 2}, {2, N(12), N(11, 40), 1}, {3, N(11), N(12), 3},
                     {1, N(12), N(11, 40), 0}, {4, N(12), N(11, 40), 0}, {6, N(12), N(11, 40), 0},
                     {2, N(12), NOTE_ABSENT, 0}};
  for (const Cas& c : cas) {
    // The function receives neither period nor student, so both must be current before the call.
    SelectionnerPeriode(2, c.periode);
    TableEleve().SurReference(eleve, [&] {
      EXPECT_EQ(DonnerEvolutionDeClasse(classe, c.courante, c.precedente, 1, N(10)), c.attendu) << c.periode;
      return true;
    });
  }
  // Entered by hand (mode 0): the stored kind-8 appreciation of the period.
  SelectionnerPeriode(2, 2);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, 0, "-", 2, GENRE_APPRECIATION_EVOLUTION));
  uint8_t saisie = 0;
  // The comma stores the result and then returns true from the callback. The marks are all zero
  // because mode 0 reads the stored sign, here "-", which is 3.
  TableEleve().SurReference(eleve, [&] { return saisie = DonnerEvolutionDeClasse(classe, 0, 0, 0, 0), true; });
  EXPECT_EQ(saisie, 3);
}

TEST_F(AppreciationsBulletin, PeriodesSuiventLeDecoupageDeLEleve) {
  struct Cas {
    uint32_t avant;
    uint8_t decoupage;
    uint32_t apres;
  };
  // Each row gives the period before, the new division and the period after. Going to division 2,
  // period 2 becomes 5 and both 1 and 6 become 4, while 3 is kept. Going to division 1, 4 becomes
  // 1 and 5 becomes 2.
  const Cas cas[] = {{2, 2, 5}, {6, 2, 4}, {1, 2, 4}, {3, 2, 3}, {4, 1, 1}, {5, 1, 2}, {1, 3, 6}, {2, 3, 2}};
  int32_t genre = 0;
  for (const Cas& c : cas) {
    // A new kind for each case keeps the keys apart: the second and third cases both end in period
    // 4 and would otherwise be the same appreciation.
    ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Texte", c.avant, genre++));
    const uint32_t numero = TableAppreciation().NumeroCourant();
    TableAppreciation().SurReference(numero, [&] { return AdapterPeriodeAppreciation(c.decoupage), true; });
    EXPECT_EQ(Lire(numero).Periode, c.apres) << c.avant << " " << int(c.decoupage);
  }
}

TEST_F(AppreciationsBulletin, RecherchesEtParcours) {
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Transcript", 1, 0));
  EXPECT_FALSE(AAppreciationDansService(eleve, service, 1, classe));  // kind 0 does not count
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Section 2", 1, 2));
  EXPECT_TRUE(AAppreciationDansService(eleve, service, 1, classe));
  EXPECT_FALSE(AAppreciationDansService(eleve, service, 2, classe));
  // The class's own appreciations: no student and no service.
  ASSERT_TRUE(CreerAppreciation(0, classe, 0, "Bilan", 1, 1));
  // This one has no student but does have a service, so the walk over the class's own
  // appreciations leaves it out and finds only "Bilan".
  ASSERT_TRUE(CreerAppreciation(0, classe, service, "Classe en maths", 1, GENRE_APPRECIATION_CLASSE));
  std::vector<std::string> textes;
  ParcourirAppreciationsDeClasse(classe, [&] { return textes.push_back(AppreciationCourante().Texte.Lire()), false; });
  EXPECT_EQ(textes, std::vector<std::string>{"Bilan"});
  // The evolution entered by hand in the service, shown only when asked.
  SelectionnerPeriode(2, 2);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "+", 2, GENRE_APPRECIATION_EVOLUTION));
  // Both start at 9, which no check expects, so a callback that never ran would show.
  uint8_t montree = 9, cachee = 9;
  TableEleve().SurReference(eleve, [&] {
    montree = DonnerEvolution(service, classe, N(12), 1, 0, N(10));
    cachee = DonnerEvolution(service, classe, N(12), 0, 0, N(10));
    return true;
  });
  EXPECT_EQ(montree, 1);
  EXPECT_EQ(cachee, 0);
  // Five appreciations were created. "Bilan" belongs to no service and therefore to no teacher,
  // which leaves four.
  EXPECT_EQ(CompterAppreciationsProfesseur(prof), 4u);
}

// The kinds a group's students take: each student's class's kind for the period, once each.
TEST_F(AppreciationsBulletin, BulletinsDesElevesDUnGroupe) {
  const uint32_t autre = CreerC("6B"), groupe = CreerG("LATIN");
  const uint32_t bernard = Eleve("BERNARD", autre), camus = Eleve("CAMUS", classe);
  for (uint32_t e : {eleve, bernard, camus}) AffecterEleveAGroupe(e, groupe, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  ASSERT_TRUE(CreerBulletin("Latinistes"));
  const uint32_t latinistes = TableBulletin().NumeroCourant();
  // Only 6B changes kind for period 1; the other class keeps the one it had.
  ASSERT_TRUE(SurRPC(autre, 1, [&] { return ModifierBulletinRelationPeriodeClasse(latinistes); }));
  TDescriptionPeriode trimestre;
  LirePeriode(1, trimestre);
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  TableGroupe().SurReference(groupe, [&] { return CollecterBulletinsDesEleves(liste, trimestre), true; });
  // The values are copied out before the list is released, since the pointer is no use afterwards.
  std::vector<uint32_t> bulletins(liste.valeurs, liste.valeurs + liste.nombre);
  LibererListeNumeros(liste);
  // ALBERT and CAMUS share a class, so its kind appears once, and BERNARD's class adds the second.
  EXPECT_EQ(bulletins, (std::vector<uint32_t>{LireRPC(classe, 1).Bulletin, latinistes}));
}

TEST_F(AppreciationsBulletin, FichierDUnProfesseur) {
  const uint32_t autreProf = CreerP("DURAND");
  // A service of another teacher, used to show that a file cannot write outside the connected
  // teacher's own services.
  const uint32_t physique = Service(CreerM("PHYSIQUE"), autreProf, classe, 0);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Ancien", 1, 1));
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "A supprimer", 1, 2));
  std::string fichier;
  const auto record = [&](uint32_t ident, uint8_t supprime, uint32_t s, int32_t genre, const std::string& texte) {
    fichier += EnregistrementFichier(ident, supprime, s, 1, genre, texte);
  };
  record(500, 0, service, 1, "Nouveau");        // replaces the base's
  record(501, 1, service, 2, "");               // deleted by the teacher: the base's goes
  record(502, 1, service, 3, "");               // deleted, and the base has none: dropped
  record(503, 0, service, 0, "Cree");           // created
  record(504, 0, physique, 1, "Pas son service");  // refused
  LireFichierProfesseur(fichier, 5, 504);
  ASSERT_NE(Trouver(service, eleve, 1, 1, classe), 0u);
  EXPECT_EQ(Lire(Trouver(service, eleve, 1, 1, classe)).Texte.Lire(), "Nouveau");
  EXPECT_EQ(Trouver(service, eleve, 2, 1, classe), 0u);
  EXPECT_EQ(Trouver(service, eleve, 3, 1, classe), 0u);
  EXPECT_NE(Trouver(service, eleve, 0, 1, classe), 0u);
  EXPECT_EQ(Trouver(physique, eleve, 1, 1, classe), 0u);
  // Kind 1 with its new text and kind 0, just created, are what remains.
  EXPECT_EQ(TableAppreciation().Nombre(), 2u);
}

// The class held semesters in the teacher's file while the base's is in trimesters: the
// file's periods follow the base's division; a class not in that list keeps them.
TEST_F(AppreciationsBulletin, FichierDUnProfesseurDontLaClasseAChangeDeDecoupage) {
  // The expected periods below hold only if the class is in division 1, so this is checked first.
  ASSERT_EQ(DonnerNotationClasseDeReference(classe), 1);
  struct Cas {
    bool changee;
    uint32_t periodeFichier, periodeBase;
  };
  // In a listed class, 5 becomes 2 and 4 becomes 1, while 3 belongs to trimesters already and
  // stays. In the last case the class is not listed and 5 is kept.
  for (const Cas& c : {Cas{true, 5, 2}, Cas{true, 4, 1}, Cas{true, 3, 3}, Cas{false, 5, 5}}) {
    SCOPED_TRACE(testing::Message() << c.changee << " " << c.periodeFichier);
    // Each case starts from an empty table, so the count of 1 refers to its own record.
    SupprimerToutesAppreciations();
    ClassesANotationChangeeFichierProfesseur() = c.changee ? std::vector<uint32_t>{classe} : std::vector<uint32_t>{};
    LireFichierProfesseur(EnregistrementFichier(600, 0, service, c.periodeFichier, 1, "Periode"), 1, 600);
    EXPECT_NE(Trouver(service, eleve, 1, c.periodeBase, classe), 0u);
    EXPECT_EQ(TableAppreciation().Nombre(), 1u);
  }
  // The list outlives the test, so it is emptied for those that follow.
  ClassesANotationChangeeFichierProfesseur().clear();
}

// A copy to a group service lands in its class part of the appreciation's class.
TEST_F(AppreciationsBulletin, CopieVersUnServiceDeGroupe) {
  const uint32_t g = CreerG("LATINISTES");
  AffecterEleveAGroupe(eleve, g, essai::JourScolaire(9, 2), FIN_DES_TEMPS);
  TArticleService a;
  InitialiserArticleService(a);
  a.Matiere = CreerM("LATIN");
  a.Professeur = prof;
  // The service is tied to a group and not to a class, which is why the search below passes 0 for
  // the class.
  a.Groupe = g;
  ASSERT_TRUE(CreerService(a, {}, false));
  ASSERT_TRUE(RechercherService(1, a.Matiere, 0, prof, g));
  const uint32_t groupe = TableService().NumeroCourant();
  const std::vector<uint32_t> parties = ListerServicesRegroupes(groupe);
  // The group's only student comes from one class, so the service has a single class part.
  ASSERT_EQ(parties.size(), 1u);
  ASSERT_TRUE(CreerAppreciation(eleve, classe, service, "Vers le latin", 1, 1));
  TDataCopieAppreciation copie;
  copie.AvecServiceSource = 1;
  copie.ServiceSource = int32_t(service);
  copie.PeriodeSource = 1;
  copie.ServiceCible = int32_t(groupe);
  copie.PeriodeCible = 2;
  // False means that no write failed, not that nothing was copied, as the next check shows.
  EXPECT_FALSE(CopierAppreciations(copie));
  EXPECT_NE(Trouver(parties[0], eleve, 1, 2, classe), 0u);
  EXPECT_EQ(Trouver(groupe, eleve, 1, 2, classe), 0u);
}

}  // namespace
}  // namespace korvale
