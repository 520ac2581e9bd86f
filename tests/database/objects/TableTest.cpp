/*
 * Exercises a table that stores values by field and row, from the row allocator up to the articles
 * that give access to a single row. Rows carry a stable number counted from 0, while the allocator
 * also keeps a dense position that shifts when an earlier row goes. Article numbers are the row
 * number plus one, so row 3 is removed with SupprimerNumero(4). Tests typically build a table with
 * Creer, add rows, write through typed fields, then check values, events, error codes or article
 * state.
 */
#include "database/objects/Table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "database/objects/Article.h"
#include "database/objects/ListeArticles.h"
#include "database/objects/Referentiel.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

// A class distinct from TArticle, so that the tests can tell a step's own class from the base
// class that a cleared step falls back to.
class TArticleEssai : public TArticle {
  KORVALE_CLASSE(TArticleEssai, TArticle)
  using TArticle::TArticle;
};

using Table = std::unique_ptr<TCustomTable, TLibererObjet>;

// Counts the events a publisher hands it.
class TCompteur : public TObjetAbonne {
  KORVALE_CLASSE(TCompteur, TObjetAbonne)
  TCompteur() : TObjetAbonne(nullptr, false) {}
  bool TraiterEvenement(TObject*, TypeEventId id, void*) override {
    ids.push_back(id);
    return true;
  }
  // Kept in order of arrival with repeats, so two publications of the same event show up as two
  // entries.
  std::vector<TypeEventId> ids;
};

// gtest builds a new fixture for each test, so each one starts with an empty access path.
class TableTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of this fixture. The allocator tests use plain TEST and so do
  // not depend on it.
  static void SetUpTestSuite() { InitialiserFondation(); }

  // Fields: 0 "Code" Cardinal, 1 "Nom" string, 2 "Actif" Boolean, 3 "NomCalcule" string computed
  // from field 1 through a one-step path.
  Table Creer(bool transitoire = false) {
    // Each call adds a step to the same path, so a test should call this helper at most once. A
    // test that needs another path adds its own step and builds its table directly.
    chemin_->AjouterEtape(TArticleEssai::ClasseStatique(), 1);
    std::vector<TDescriptionChamp> champs = {
        {"Code", "Cardinal", 0, nullptr, nullptr},
        {"Nom", "string", 0, nullptr, nullptr},
        {"Actif", "Boolean", 0, nullptr, nullptr},
        {"NomCalcule", "string", 0, nullptr, chemin_},
    };
    // The qualification is needed: inside the fixture the plain name Creer finds this member and
    // hides the namespace's function.
    return Table(korvale::Creer<TCustomTable>(TArticleEssai::ClasseStatique(), nullptr, champs, transitoire));
  }
  // Gives null when the field is not a string field. Callers dereference the result unchecked, so
  // with the fields above only 1 and 3 are valid.
  static TChampString* Chaine(TCustomTable& t, int32_t no) { return dynamic_cast<TChampString*>(t.DonnerChamp(no)); }

  std::shared_ptr<TInfosAcces> chemin_ = std::make_shared<TInfosAcces>();
};

// ---- The row allocator ----

struct CasAllocateur {
  const char* nom;
  int32_t lignes;                   // rows 0 .. lignes-1 allocated first
  std::vector<int32_t> liberes;     // then freed in this order
  int32_t attendu;                  // the next Allouer
  std::vector<std::pair<int32_t, int32_t>> internes;  // e -> i, or -1 when not live
};

TEST(GestionnaireIndicesExternes, Cas) {
  // In the first case, freeing row 3 of 0..5 moves row 4 to position 3 and row 5 to position 4,
  // while their numbers stay. In "deux trous", rows 0, 2, 4 and 5 remain at positions 0 to 3.
  // Wherever rows were freed, the number expected next is the lowest of them.
  const CasAllocateur cas[] = {
      {"ligne du milieu reprise", 6, {3}, 3, {{3, -1}, {4, 3}, {5, 4}}},
      {"la derniere oublie les libres sous elle", 6, {4, 5}, 4, {{4, -1}, {5, -1}, {3, 3}}},
      {"deux trous", 6, {1, 3}, 1, {{5, 3}, {1, -1}, {3, -1}, {0, 0}, {2, 1}}},
      {"tout libere", 3, {0, 1, 2}, 0, {{0, -1}}},
      {"vide", 0, {}, 0, {{0, -1}, {-1, -1}}},
  };
  for (const CasAllocateur& c : cas) {
    SCOPED_TRACE(c.nom);
    TGestionnaireIndicesExternes g;
    for (int32_t e = 0; e < c.lignes; ++e) EXPECT_EQ(g.Allouer(), e);
    for (int32_t e : c.liberes) EXPECT_TRUE(g.Liberer(e));
    for (auto [e, i] : c.internes) {
      // Starts at a value that no case expects, so a lookup that reports success without setting
      // its output is caught.
      int32_t position = -7;
      EXPECT_EQ(g.DonnerIndiceInterne(e, position), i >= 0) << e;
      if (i >= 0) {
        EXPECT_EQ(position, i) << e;
        int32_t retour = -7;
        EXPECT_TRUE(g.DonnerIndiceExterne(i, retour));
        EXPECT_EQ(retour, e);
      }
    }
    // Comes after the lookups because allocating brings a row back and would change the mapping
    // they check.
    EXPECT_EQ(g.Allouer(), c.attendu);
  }
}

TEST(GestionnaireIndicesExternes, LibererRefuseCeQuiNEstPasVivant) {
  TGestionnaireIndicesExternes g;
  for (int i = 0; i < 4; ++i) g.Allouer();
  EXPECT_FALSE(g.Liberer(-1));
  EXPECT_FALSE(g.Liberer(4));
  EXPECT_TRUE(g.Liberer(1));
  EXPECT_FALSE(g.Liberer(1));  // already free
  int32_t e = 0;
  EXPECT_FALSE(g.DonnerIndiceExterne(3, e));  // three live rows: positions 0..2
  // Rows 0, 2 and 3 are live, so the last position, 2, belongs to row 3.
  EXPECT_TRUE(g.DonnerIndiceExterne(2, e));
  EXPECT_EQ(e, 3);
}

// ---- Fields ----

TEST_F(TableTest, ChampsCreesParNomDeTypeEtValeursHorsLigne) {
  Table t = Creer();
  ASSERT_EQ(t->NombreChamps(), 4);
  EXPECT_NE(dynamic_cast<TChampCardinal*>(t->DonnerChamp(0)), nullptr);
  EXPECT_NE(dynamic_cast<TChampBooleen*>(t->DonnerChamp(2)), nullptr);
  EXPECT_EQ(t->DonnerChamp(1)->Numero(), 1);
  EXPECT_TRUE(t->DonnerChamp(3)->EstCalcule());
  auto* code = dynamic_cast<TChampCardinal*>(t->DonnerChamp(0));
  // Reading a row that does not exist gives the type's default value instead of failing.
  EXPECT_EQ(code->DonnerValeur(kAucuneLigne), 0u);
  EXPECT_EQ(Chaine(*t, 1)->DonnerValeur(kAucuneLigne), "");
  code->AffecterValeur(0, 7);  // no row yet: nothing
  const int32_t e = t->CreerLigne();
  // The write to row 0 made before the row existed must leave no trace once that row is created.
  EXPECT_EQ(code->DonnerValeur(e), 0u);
  code->AffecterValeur(e, 7);
  EXPECT_EQ(code->DonnerValeur(e), 7u);
  EXPECT_EQ(t->NombreArticles(), 1);
}

TEST_F(TableTest, MetaInformationManquante) {
  const std::vector<TDescriptionChamp> champs = {{"X", "TypeInconnu", 0, nullptr, nullptr}};
  try {
    // The type name is resolved while the table is being built, so the constructor call itself
    // must throw. FAIL is reached only if it returns.
    korvale::Creer<TCustomTable>(TArticleEssai::ClasseStatique(), nullptr, champs, false);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // The accented letters are single bytes, and the comparison is byte for byte. A hex escape
    // runs on through any following hex digits, so the letter after each one must not be one; here
    // it is a "t".
    EXPECT_EQ(e.Message(), "Les m\xE9ta-informations de nom \"TypeInconnu\" sont incompl\xE8tes ou manquantes.");
  }
}

TEST_F(TableTest, CopierValeurPublieAffecterValeurNon) {
  Table t = Creer();
  const int32_t a = t->CreerLigne(), b = t->CreerLigne();
  TChampString* nom = Chaine(*t, 1);
  TCompteur compteur;
  // The subscription is to this field's own event id, so writes to other fields would not be
  // counted.
  nom->Abonner(&compteur, CreerListeEventId(nom->EventId()));
  nom->AffecterValeur(a, "Martin");
  EXPECT_TRUE(compteur.ids.empty());
  // Copying between rows is the write that publishes; the direct AffecterValeur above must stay
  // silent.
  nom->CopierValeur(nom, a, b);
  EXPECT_EQ(nom->DonnerValeur(b), "Martin");
  nom->CopierValeur(nom, a, b);  // same value: published all the same
  EXPECT_EQ(compteur.ids, (std::vector<TypeEventId>{nom->EventId(), nom->EventId()}));
  EXPECT_GT(nom->EventId(), 0);
  // The counter is declared after the table and is therefore destroyed before it, so the
  // subscription is ended while both still exist.
  nom->Desabonner(&compteur);
}

// A field of a transient table reports one fixed event id, where an ordinary table's field has a
// positive id of its own.
TEST_F(TableTest, ChampDeTableTransitoirePublieMoinsDeux) {
  Table t = Creer(true);
  EXPECT_EQ(t->DonnerChamp(0)->EventId(), kEventIdChampTransitoire);
}

// A computed field works its value out on the first read of a row and stores it. Two levels of
// state are involved: EstCalculeLigne tells whether one row has a value, and EstARecalculer marks
// the whole field as stale after an event on its path.
TEST_F(TableTest, ChampCalculeUneFoisPuisApresChangementSurLeChemin) {
  Table t = Creer();
  const int32_t a = t->CreerLigne(), b = t->CreerLigne();
  TChampString* nom = Chaine(*t, 1);
  TChampString* calcule = Chaine(*t, 3);
  nom->AffecterValeur(a, "Durand");
  nom->AffecterValeur(b, "Petit");
  EXPECT_EQ(calcule->DonnerValeur(a), "Durand");
  EXPECT_EQ(calcule->DonnerValeur(a), "Durand");
  // Two reads, one calculation: the second read is served from the stored value.
  EXPECT_EQ(calcule->NombreCalculs(), 1);
  EXPECT_TRUE(calcule->EstCalculeLigne(a));
  EXPECT_FALSE(calcule->EstCalculeLigne(b));
  // Stored without an event: the computed value is not dropped.
  nom->AffecterValeur(a, "Bernard");
  EXPECT_FALSE(calcule->EstARecalculer());
  EXPECT_EQ(calcule->DonnerValeur(a), "Durand");
  // Copied through the table's path of writes: the event marks the field for recomputation.
  nom->CopierValeur(nom, b, a);
  EXPECT_TRUE(calcule->EstARecalculer());
  EXPECT_EQ(calcule->DonnerValeur(a), "Petit");
  EXPECT_EQ(calcule->NombreCalculs(), 2);
  // Reading is what clears the mark; the event alone only sets it and computes nothing.
  EXPECT_FALSE(calcule->EstARecalculer());
  // A removed row is a change too.
  EXPECT_TRUE(t->SupprimerNumero(b + 1));
  EXPECT_TRUE(calcule->EstARecalculer());
}

// The arguments are the value sought, the row found, the row to start from, and the direction,
// true being forward. kAucuneLigne as the start means from the first live row going forward, or
// from the last going backward.
TEST_F(TableTest, ChercherValeurBooleen) {
  Table t = Creer();
  for (int i = 0; i < 5; ++i) t->CreerLigne();
  auto* actif = dynamic_cast<TChampBooleen*>(t->DonnerChamp(2));
  actif->AffecterValeur(1, true);
  actif->AffecterValeur(4, true);
  ASSERT_TRUE(t->SupprimerNumero(1));  // row 0 goes: positions shift, row numbers stay
  int32_t e = 0;
  // Rows 1 to 4 are live at positions 0 to 3, with true in rows 1 and 4. The result must be the
  // row number 1, not its position 0.
  ASSERT_TRUE(actif->ChercherValeur(true, e, kAucuneLigne, true));
  EXPECT_EQ(e, 1);
  ASSERT_TRUE(actif->ChercherValeur(true, e, 2, true));
  EXPECT_EQ(e, 4);
  EXPECT_FALSE(actif->ChercherValeur(true, e, 0, true));  // row 0 is not live
  // A failed search overwrites the output, so the 4 found just before does not linger.
  EXPECT_EQ(e, kAucuneLigne);
  ASSERT_TRUE(actif->ChercherValeur(true, e, kAucuneLigne, false));
  EXPECT_EQ(e, 4);
}

TEST_F(TableTest, ChampObjetCalculeRassembleLesValeurs) {
  // Adds the single step, to field 0, without going through the helper, which would have put a
  // step to field 1 first.
  chemin_->AjouterEtape(TArticleEssai::ClasseStatique(), 0);
  const std::vector<TDescriptionChamp> champs = {
      {"Code", "Cardinal", 0, nullptr, nullptr},
      {"Codes", "", kGenreProprieteObjet, nullptr, chemin_},
  };
  Table t(korvale::Creer<TCustomTable>(TArticleEssai::ClasseStatique(), nullptr, champs, false));
  const int32_t e = t->CreerLigne();
  dynamic_cast<TChampCardinal*>(t->DonnerChamp(0))->AffecterValeur(e, 12);
  auto* codes = dynamic_cast<TChampObject*>(t->DonnerChamp(1));
  ASSERT_TRUE(codes->Valeurs()->LibererElements);  // the column owns what it computes
  auto* tableau = dynamic_cast<TArrayOfCardinal*>(codes->DonnerValeur(e));
  ASSERT_NE(tableau, nullptr);
  ASSERT_EQ(tableau->DonnerNombreElements(), 1);
  EXPECT_EQ(tableau->DonnerElement(0), 12u);
  // Compares addresses: a second computation would have produced another array.
  EXPECT_EQ(codes->DonnerValeur(e), tableau);  // stored, not computed again
}

// ---- Tables ----

TEST_F(TableTest, LignesStablesEtErreurs) {
  Table t = Creer();
  auto* code = dynamic_cast<TChampCardinal*>(t->DonnerChamp(0));
  for (uint32_t v = 0; v < 6; ++v) code->AffecterValeur(t->CreerLigne(), v * 10);
  // Rows 0 to 5 hold 0 to 50. Removing row 3 must leave row 5 reading 50 although its position
  // drops to 4.
  ASSERT_TRUE(t->SupprimerNumero(4));  // row 3
  EXPECT_EQ(code->DonnerValeur(5), 50u);
  EXPECT_EQ(code->DonnerValeur(3), 0u);
  EXPECT_EQ(t->CreerLigne(), 3);
  // The reused row number starts from the default value, not from the 30 its former row held.
  EXPECT_EQ(code->DonnerValeur(3), 0u);
  EXPECT_EQ(code->DonnerValeur(4), 40u);

  EXPECT_FALSE(t->SupprimerNumero(99));
  EXPECT_EQ(t->CodeErreur(), kErreurArticleInexistant);
  EXPECT_EQ(t->DonnerMessageErreur(), "Article inexistant");
  TArticle* source = t->DonnerArticle(1);
  ASSERT_NE(source, nullptr);
  // Clears the code left by the failed removal, so the next check proves that AffecterArticle sets
  // it itself.
  t->DefinirCodeErreur(0);
  EXPECT_FALSE(t->AffecterArticle(source, 42));
  EXPECT_EQ(t->CodeErreur(), kErreurArticleInexistant);
  // The message is derived from the current code, so setting the code is enough to check each
  // text.
  t->DefinirCodeErreur(kErreurSuppression);
  EXPECT_EQ(t->DonnerMessageErreur(), "Suppression article impossible");
  t->DefinirCodeErreur(kErreurAssignation);
  EXPECT_EQ(t->DonnerMessageErreur(), "Assignation impossible");
  t->DefinirCodeErreur(kErreurDoublon);
  EXPECT_EQ(t->DonnerMessageErreur(), "");
}

TEST_F(TableTest, CopierValeursLaisseLesChampsCalcules) {
  Table t = Creer();
  const int32_t a = t->CreerLigne(), b = t->CreerLigne();
  Chaine(*t, 1)->AffecterValeur(a, "Leroy");
  // A marker value: if the copy included computed fields, row b could read "stocke" instead of
  // computing "Leroy" from its own field 1.
  Chaine(*t, 3)->AffecterValeur(a, "stocke");
  ASSERT_TRUE(t->AffecterArticle(t->DonnerArticle(a + 1), b));
  EXPECT_EQ(Chaine(*t, 1)->DonnerValeur(b), "Leroy");
  EXPECT_EQ(Chaine(*t, 3)->DonnerValeur(b), "Leroy");  // computed from the copied field
}

// ---- Steps of access paths ----

TEST_F(TableTest, EtapeDeCheminCommeValeur) {
  TItemInfoAcces etape{TArticleEssai::ClasseStatique(), 3, nullptr};
  // Clearing resets the step to neutral values: the base article class, the largest 32-bit signed
  // field number and no filter.
  TMethodesItemInfoAcces::Liberer(etape, false);
  EXPECT_EQ(etape.ClasseArticle, TArticle::ClasseStatique());
  EXPECT_EQ(etape.NumeroChamp, 0x7FFFFFFF);
  EXPECT_EQ(etape.Filtre, nullptr);
  const TItemInfoAcces a{TArticleEssai::ClasseStatique(), 2, nullptr}, b{TArticleEssai::ClasseStatique(), 5, nullptr};
  EXPECT_EQ(TMethodesItemInfoAcces::Comparer(a, b, 0, nullptr), -1);
  // The third argument changes the direction: field 2 against field 5 gives -1 with 0, and 1 with
  // 1.
  EXPECT_EQ(TMethodesItemInfoAcces::Comparer(a, b, 1, nullptr), 1);
  EXPECT_EQ(TMethodesItemInfoAcces::DonnerMetaInfoType()->DonnerNom(), "TypeItemInfoAcces");

  TObjetSerialisable::DonnerMetaInfo(TArticleEssai::ClasseStatique());
  TBinaryFormatter f;
  auto* filtre = korvale::Creer<TCustomFiltreArticle>();
  const TItemInfoAcces ecrite{TArticleEssai::ClasseStatique(), 7, filtre};
  EXPECT_GT(TMethodesItemInfoAcces::Ecrire(ecrite, f, nullptr), 0);
  // The same formatter writes and reads, so the stream must go back to the start or reading would
  // begin after the step just written.
  f.DonnerFlux()->DefinirPosition(0);
  const TItemInfoAcces lue = TMethodesItemInfoAcces::Lire(f, nullptr);
  EXPECT_EQ(lue.ClasseArticle, TArticleEssai::ClasseStatique());
  EXPECT_EQ(lue.NumeroChamp, 7);
  EXPECT_EQ(lue.Filtre, nullptr);  // the filter is not written
  // The step only refers to the filter; the test created it and frees it once the step has been
  // written.
  filtre->Free();

  // The trace names the step's class and number; the boxed value and the array are the
  // families' own.
  const std::string trace = TMethodesItemInfoAcces::Tracer(a, 0, nullptr);
  EXPECT_NE(trace.find("TypeItemInfoAcces"), std::string::npos) << trace;
  EXPECT_NE(trace.find("TArticleEssai"), std::string::npos) << trace;
  EXPECT_NE(trace.find("NumeroChamp"), std::string::npos) << trace;
  TParametreItemInfoAcces parametre("Etape", false);
  parametre.AffecterValeur(b);
  EXPECT_EQ(parametre.DonnerValeur().NumeroChamp, 5);
  TArrayOfItemInfoAcces etapes(0, 4);
  etapes.Ajouter(b);
  etapes.Ajouter(a);
  ASSERT_EQ(etapes.DonnerNombreElements(), 2);
  // Elements stay in insertion order: b went in first, so index 1 holds a, whose field number is
  // 2.
  EXPECT_EQ(etapes.DonnerElement(1).NumeroChamp, 2);
}

TEST_F(TableTest, BaseEtTableCommeValeur) {
  // Declared before the table, so the bases are destroyed after it.
  std::unique_ptr<TBase, TLibererObjet> b1(new TBase("Ecole", false)), b2(new TBase("Autre", false));
  TBase &base = *b1, &autre = *b2;
  Table t = Creer();
  TBaseEtTable valeur{&base, t.get()};
  TMethodesBaseEtTable::Liberer(valeur, false);
  EXPECT_EQ(valeur, TBaseEtTable{});  // nothing freed
  // EstVide answers false even for a pair that has just been cleared, so it cannot be used to
  // detect a null base or table.
  EXPECT_FALSE(TMethodesBaseEtTable::EstVide(valeur));
  // Compared by their bases only.
  EXPECT_EQ(TMethodesBaseEtTable::Comparer({&base, t.get()}, {&base, nullptr}, 0, nullptr), 0);
  EXPECT_NE(TMethodesBaseEtTable::Comparer({&base, nullptr}, {&autre, nullptr}, 0, nullptr), 0);
  // The base is null here, and the trace must cope with that by writing NIL.
  const std::string trace = TMethodesBaseEtTable::Tracer({nullptr, t.get()}, 0, nullptr);
  EXPECT_NE(trace.find("TypeBaseEtTable"), std::string::npos) << trace;
  EXPECT_NE(trace.find("NIL"), std::string::npos) << trace;
  EXPECT_NE(trace.find(" de "), std::string::npos) << trace;
  EXPECT_EQ(TMethodesBaseEtTable::DonnerMetaInfoType()->DonnerNom(), "TypeBaseEtTable");
  TParametreBaseEtTable parametre("BaseEtTable", false);
  parametre.AffecterValeur({&base, t.get()});
  EXPECT_EQ(parametre.DonnerValeur().Table, t.get());
  TArrayOfBaseEtTable tables(0, 4);
  tables.Ajouter({&autre, nullptr});
  EXPECT_EQ(tables.DonnerElement(0).Base, &autre);
}

// ---- Articles ----

TEST_F(TableTest, ArticlesDeLaColonne) {
  Table t = Creer();
  const int32_t e = t->CreerLigne();
  TArticle* a = t->DonnerArticle(e + 1);
  ASSERT_NE(a, nullptr);
  // Asking twice for the same number gives the same article object, so the table keeps it between
  // calls.
  EXPECT_EQ(t->DonnerArticle(e + 1), a);
  EXPECT_TRUE(a->EstValide());
  EXPECT_EQ(a->DonnerNumero(), e + 1);
  a->EcrireChaineParIndice(1, "Morel");
  EXPECT_EQ(Chaine(*t, 1)->DonnerValeur(e), "Morel");
  EXPECT_EQ(a->LireChaineParIndice(1), "Morel");
  // Typed access does not convert: reading the string field as an integer throws.
  EXPECT_THROW(a->LireEntierParIndice(1), EInvalidCast);
  EXPECT_EQ(t->DonnerArticle(kAucuneLigne), nullptr);
}

TEST_F(TableTest, UnArticleTenuSurvitALaCollecte) {
  Table t = Creer();
  const int32_t e = t->CreerLigne();
  IPtr<TArticle> tenu(t->DonnerArticle(e + 1));
  // Collecting detaches the article from its row but leaves the row itself in place, which is why
  // a new article can be obtained for the same number below.
  t->Collecter();
  // The holder's reference is still a live object, which says it designates nothing.
  EXPECT_FALSE(tenu->EstValide());
  EXPECT_EQ(tenu->Etat(), EI_Detruite);
  EXPECT_EQ(tenu->DonnerNumero(), kAucuneLigne);
  EXPECT_EQ(tenu->LireChaineParIndice(1), "");
  TArticle* nouveau = t->DonnerArticle(e + 1);
  // The old article is still held, so its address cannot have been reused and the comparison is
  // meaningful.
  EXPECT_NE(nouveau, tenu.get());
  EXPECT_TRUE(nouveau->EstValide());
  // And past the table's own end.
  t.reset();
  EXPECT_FALSE(tenu->EstValide());
}

TEST_F(TableTest, ArticleSurLigneSupprimeeNEstPlusValide) {
  Table t = Creer();
  const int32_t e = t->CreerLigne();
  IPtr<TArticle> a(t->DonnerArticle(e + 1));
  ASSERT_TRUE(t->SupprimerArticle(a.get()));
  EXPECT_FALSE(a->EstValide());
  EXPECT_EQ(t->NombreArticles(), 0);
  // A second removal through the same article must fail, since it no longer designates a row.
  EXPECT_FALSE(t->SupprimerArticle(a.get()));
  // The number comes back for a new row: the old article does not designate it.
  EXPECT_EQ(t->CreerLigne(), e);
  EXPECT_FALSE(a->EstValide());
  EXPECT_NE(t->DonnerArticle(e + 1), a.get());
}

TEST_F(TableTest, SupprimerDonneUnResultat) {
  Table t = Creer();
  const int32_t e = t->CreerLigne();
  IPtr<TArticle> a(t->DonnerArticle(e + 1));
  // Created while the row still exists, so both articles designate the same row before the first
  // one removes it.
  IPtr<TArticle> libre(korvale::Creer<TArticle>(t.get(), kGenreArticleLibre, e + 1));
  // Null means success; a failure returns a result object instead.
  EXPECT_EQ(a->Supprimer(), nullptr);
  EXPECT_EQ(t->NombreArticles(), 0);
  // The free article designated the same row, which is gone.
  t->DefinirCodeErreur(0);
  TResultat* erreur = libre->Supprimer();
  ASSERT_NE(erreur, nullptr);
  EXPECT_TRUE(erreur->EstErreur());
  EXPECT_EQ(erreur->DonnerMessage(), "TArticle.Supprimer : Impossible de supprimer l'article");
  // The outer result names the operation that failed, and its one sub-result carries the table's
  // own error message as the cause.
  ASSERT_EQ(erreur->NombreSousResultats(), 1);
  EXPECT_EQ(erreur->SousResultat(0)->DonnerMessage(), "Article inexistant");
}

TEST_F(TableTest, ArticleLibreReprendLaLigneDeLaSource) {
  Table t = Creer();
  const int32_t e = t->CreerLigne();
  IPtr<TArticle> libre(korvale::Creer<TArticle>(t.get(), kGenreArticleLibre, 1));
  const int32_t f = t->CreerLigne();
  Chaine(*t, 1)->AffecterValeur(f, "Roux");
  EXPECT_EQ(libre->LireChaineParIndice(1), "");
  // Assigning to a free article moves it to the source's row: its number goes from 1 to 2 and it
  // then reads "Roux" there. The table's AffecterArticle instead copies values into a given row.
  ASSERT_TRUE(libre->Affecter(t->DonnerArticle(f + 1)));
  EXPECT_EQ(libre->DonnerNumero(), f + 1);
  EXPECT_EQ(libre->LireChaineParIndice(1), "Roux");
  (void)e;
}

}  // namespace
}  // namespace korvale
