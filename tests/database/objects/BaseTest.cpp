/*
 * Exercises the object database on a small school model: indexes, writes and their events,
 * deletion rules, transitory copies, the referential of classes, access paths and the XML dump.
 * The fixture registers the article classes once, then gives each test a new base with a table of
 * classes and one of pupils, which the helpers `Classe` and `Eleve` fill through blank transitory
 * copies. Articles are named in two ways: a number counts from 1, while the row held in a
 * reference or a list counts from 0, hence the many - 1 and + 1. The referential and the tables of
 * copies are shared by the whole program, so one test can see what another declared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "database/objects/Article.h"
#include "database/objects/Referentiel.h"
#include "database/objects/TableBase.h"
#include "database/objects/Transitoires.h"
#include "foundation/objects/Collectable.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/Traceur.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

// ---- Article classes of the tests ----
// A school class: 0 "Code" (string, unique index "ParCode").
class TEssaiClasse : public TArticle {
  KORVALE_CLASSE(TEssaiClasse, TArticle)
  using TArticle::TArticle;
  // A field's number is its place in this list; the indexes, the access paths and the read and
  // write calls by index all use that number.
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse) { return {{"Code", "string", 0}}; }
  // A table already has an index 0, which lists the rows in row order, so this first declared
  // index is number 1 for lookups and lists.
  static void DeclarerIndex(TTable* table) { table->AjouterIndex("ParCode", {{0}}, kUniciteCle); }
};

// A pupil: 0 "Nom", 1 "Age", then three references to the class, one per deletion rule
// (2 "Classe0" rule 0, 3 "Classe1" rule 1, 4 "Classe2" rule 2, without index). Index
// "ParNomAge" (Nom increasing, Age decreasing), index "ClasseNom" (Classe0 increasing, Nom
// decreasing, unique unless both are null).
class TEssaiEleve : public TArticle {
  KORVALE_CLASSE(TEssaiEleve, TArticle)
  using TArticle::TArticle;
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse) {
    const TClasse c = TEssaiClasse::ClasseStatique();
    // In a reference, the class is followed by the access path (none here), whether null is
    // allowed, the deletion rule, and whether the field has an index of its own.
    return {{"Nom", "string", 0},
            {"Age", "Integer", 0},
            {"Classe0", "TEssaiClasse", kGenreProprieteObjet, c, nullptr, true, 0, true},
            {"Classe1", "TEssaiClasse", kGenreProprieteObjet, c, nullptr, true, 1, true},
            {"Classe2", "TEssaiClasse", kGenreProprieteObjet, c, nullptr, true, 2, false}};
  }
  static void DeclarerIndex(TTable* table) {
    table->AjouterIndex("ParNomAge", {{0, kSensCroissant}, {1, kSensDecroissant}}, kUniciteSans);
    // Age is not part of this key, so two pupils without a "Classe0" need different names,
    // whatever their ages. The tests that want two pupils of one name give them different classes
    // in field 2.
    table->AjouterIndex("ClasseNom", {{2, kSensCroissant}, {0, kSensDecroissant, 0}}, kUniciteCleSaufNulle);
  }
};

// A subclass of the pupil with one field of its own, and no table in the bases of the tests.
class TEssaiInterne : public TEssaiEleve {
  KORVALE_CLASSE(TEssaiInterne, TEssaiEleve)
  using TEssaiEleve::TEssaiEleve;
  // Starts from the pupil's list and appends, so the inherited fields keep their numbers 0 to 4
  // and "Chambre" becomes 5. A field put in front would shift the numbers used by the inherited
  // indexes.
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse classe) {
    auto champs = TEssaiEleve::DonnerListeChampsPublies(classe);
    champs.push_back({"Chambre", "Cardinal", 0});
    return champs;
  }
};

// Two classes that reference each other.
class TCycleB;
class TCycleA : public TArticle {
  KORVALE_CLASSE(TCycleA, TArticle)
  using TArticle::TArticle;
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse);
};
class TCycleB : public TArticle {
  KORVALE_CLASSE(TCycleB, TArticle)
  using TArticle::TArticle;
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse) {
    return {{"A", "TCycleA", kGenreProprieteObjet, TCycleA::ClasseStatique()}};
  }
};
// Defined after `TCycleB`, whose `ClasseStatique` it calls: inside `TCycleA` that class is only
// declared, not yet complete.
std::vector<TDescriptionChamp> TCycleA::DonnerListeChampsPublies(TClasse) {
  return {{"B", "TCycleB", kGenreProprieteObjet, TCycleB::ClasseStatique()}};
}

// An enrolment: 0 "Classe" (a reference), 1 "CodeClasse" computed: the code of that class.
class TEssaiInscrit : public TArticle {
  KORVALE_CLASSE(TEssaiInscrit, TArticle)
  using TArticle::TArticle;
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse) {
    auto chemin = std::make_shared<TInfosAcces>();
    chemin->AjouterEtape(TEssaiInscrit::ClasseStatique(), 0);  // forward, through the reference
    chemin->AjouterEtape(TEssaiClasse::ClasseStatique(), 0);   // the class's code
    // The path is given after a null class, since a text field references no class. The shared
    // pointer keeps the path alive once this function has returned.
    return {{"Classe", "TEssaiClasse", kGenreProprieteObjet, TEssaiClasse::ClasseStatique()},
            {"CodeClasse", "string", 0, nullptr, chemin}};
  }
};

// A class with a computed field whose path is wrong: its first step stops on a text field.
class TEssaiCheminFaux : public TArticle {
  KORVALE_CLASSE(TEssaiCheminFaux, TArticle)
  using TArticle::TArticle;
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse) {
    auto chemin = std::make_shared<TInfosAcces>();
    chemin->AjouterEtape(TEssaiEleve::ClasseStatique(), 0);  // "Nom": not a reference
    chemin->AjouterEtape(TEssaiEleve::ClasseStatique(), 1);
    return {{"Age", "Integer", 0}, {"AgeCalcule", "Integer", 0, nullptr, chemin}};
  }
};

// The messages of the referential's verification.
std::vector<std::string> MessagesVerification() {
  std::vector<std::string> messages;
  IPtr<TResultat> erreur(TReferentiel::Verifier());
  for (int32_t i = 0; erreur && i < erreur->NombreSousResultats(); ++i)
    messages.push_back(erreur->SousResultat(i)->DonnerMessage());
  return messages;
}

// Counts the events a table publishes.
class TCompteurEvenements : public TObjetAbonne {
  KORVALE_CLASSE(TCompteurEvenements, TObjetAbonne)
  TCompteurEvenements() : TObjetAbonne(nullptr, false) {}
  bool TraiterEvenement(TObject*, TypeEventId id, void*) override {
    ids.push_back(id);
    return true;
  }
  // In order of arrival, so one comparison checks which events came, how many, and in what
  // sequence.
  std::vector<TypeEventId> ids;
};

// The two tables are the state the tests share with the helpers: a helper that is refused leaves
// its error code in the table, where the test reads it next.
class BaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitialiserFondation();
    InscrireClasseArticle<TEssaiClasse>();
    InscrireClasseArticle<TEssaiEleve>();
    InscrireClasseArticle<TEssaiInterne>();
    // Registering the two classes that reference each other raises nothing yet. The cycle is met
    // when `DeclarerClasse` is called on one of them, in `CycleDeReferencesDetecte`.
    InscrireClasseArticle<TCycleA>();
    InscrireClasseArticle<TCycleB>();
    InscrireClasseArticle<TEssaiCheminFaux>();
    InscrireClasseArticle<TEssaiInscrit>();
  }
  void SetUp() override {
    base_.reset(Creer<TBase>("Essai", false));
    classes_ = base_->CreerTable(TEssaiClasse::ClasseStatique());
    eleves_ = base_->CreerTable(TEssaiEleve::ClasseStatique());
  }
  // The tables of transitory copies are found by article class, not through the base, so they
  // outlast it. They are collected here so that a copy left behind by one test is not met by the
  // next. `TrouverTable` can answer null, hence the tests.
  void TearDown() override {
    base_.reset();
    if (auto* copies = TGestionnaireTablesTransitoires::TrouverTable(TEssaiEleve::ClasseStatique())) copies->Collecter();
    if (auto* copies = TGestionnaireTablesTransitoires::TrouverTable(TEssaiClasse::ClasseStatique())) copies->Collecter();
  }

  // A new pupil through a blank copy; its number, or 0x7FFFFFFF.
  int32_t Eleve(const std::string& nom, int32_t age, int32_t numeroClasse = kAucuneLigne, int32_t champ = 4) {
    IPtr<TArticle> copie(TArticle::CreerArticleTransitoire(TEssaiEleve::ClasseStatique(), nullptr, kAucuneLigne));
    copie->EcrireChaineParIndice(0, nom);
    copie->EcrireEntierParIndice(1, age);
    // With the default `champ` the class goes into "Classe2" (rule 2) and "Classe0" stays null, so
    // the pupil's name must then be unique.
    if (numeroClasse != kAucuneLigne) copie->EcrireArticleParIndice(champ, classes_->DonnerArticle(numeroClasse));
    IPtr<TResultat> erreur(copie->Creer(eleves_));
    // Read while the copy still holds its row: after `Liberer` that row can be given to another
    // copy, as `CopiesTransitoires` shows.
    const int32_t numero = erreur ? kAucuneLigne : copie->DonnerNumero();
    copie->Liberer();
    return numero;
  }
  // Creates through the table rather than through the copy: a refusal comes back as
  // `kAucuneLigne`, with the reason in the table's error code and no result to free.
  int32_t Classe(const std::string& code) {
    IPtr<TArticle> copie(TArticle::CreerArticleTransitoire(TEssaiClasse::ClasseStatique(), nullptr, kAucuneLigne));
    copie->EcrireChaineParIndice(0, code);
    const int32_t numero = classes_->CreerArticle(copie.get());
    copie->Liberer();
    return numero;
  }
  // The articles as "name/age" in the order of index `noIndex`. A list element holds a row from 0
  // and `DonnerArticle` takes a number from 1, hence the + 1.
  std::vector<std::string> Noms(int32_t noIndex) {
    std::vector<std::string> noms;
    TPossede<TListeArticles> liste(eleves_->DonnerListeArticles(noIndex));
    for (int32_t i = 0; i < liste->DonnerNombreElements(); ++i)
      noms.push_back(eleves_->DonnerArticle(liste->DonnerElement(i).Ligne + 1)->LireChaineParIndice(0) + "/" +
                     std::to_string(eleves_->DonnerArticle(liste->DonnerElement(i).Ligne + 1)->LireEntierParIndice(1)));
    return noms;
  }

  // The two table pointers that follow are never freed by the fixture. They hold until the base is
  // reset, or until a test frees a table itself.
  TPossede<TBase> base_;
  TTable* classes_ = nullptr;
  TTable* eleves_ = nullptr;
};

// ---- Indexes ----

TEST_F(BaseTest, IndexEnOrdreDeCleAvecSensEtLignes) {
  // Two classes are needed because the test makes three pupils named "B". In the index "ClasseNom"
  // their keys are (null, B), (x, B) and (y, B), so none is a duplicate.
  const int32_t x = Classe("X"), y = Classe("Y");
  ASSERT_NE(Eleve("B", 5), kAucuneLigne);
  ASSERT_NE(Eleve("B", 7, x, 2), kAucuneLigne);
  ASSERT_NE(Eleve("A", 9), kAucuneLigne);
  ASSERT_NE(Eleve("B", 7, y, 2), kAucuneLigne);  // equal key: after by row number
  // Index 1 puts names in increasing order and ages in decreasing order: A/9 first, then 7 before
  // 5 among the "B". Index 0 gives the order of creation.
  EXPECT_EQ(Noms(1), (std::vector<std::string>{"A/9", "B/7", "B/7", "B/5"}));
  EXPECT_EQ(Noms(0), (std::vector<std::string>{"B/5", "B/7", "A/9", "B/7"}));
  // A new index on a filled table holds every row, pending, in order at its first lookup.
  const int32_t no = eleves_->AjouterIndex("ParAge", {{1}}, kUniciteSans);
  EXPECT_EQ(eleves_->DonnerIndex(no)->NombreATrier(), 4);
  EXPECT_EQ(Noms(no), (std::vector<std::string>{"B/5", "B/7", "B/7", "A/9"}));
  // Only indexes added later can be removed.
  eleves_->SupprimerIndex(1);
  EXPECT_NE(eleves_->DonnerIndex(1), nullptr);
  eleves_->SupprimerIndex(no);
  EXPECT_EQ(eleves_->DonnerIndex(no), nullptr);
}

TEST_F(BaseTest, RechercheParCleDonneLeStatut) {
  Eleve("B", 5);
  Eleve("D", 6);
  IPtr<TArticle> cle(TArticle::CreerArticleTransitoire(TEssaiEleve::ClasseStatique(), nullptr, kAucuneLigne));
  // `statut` is 0 when the key is found, 1 when it is not and the next article in index order is
  // loaded ("C" gives "D"), and 2 when nothing follows, in which case the copy keeps the key as
  // typed ("E"). `charge` is the name read afterwards.
  struct Cas {
    const char* nom;
    int32_t statut;
    std::string charge;
  } cas[] = {{"B", 0, "B"}, {"C", 1, "D"}, {"E", 2, "E"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // One copy serves the three searches, and a search can load an article into it. Its origin is
    // dropped and both key fields are written again: after "C" has loaded D/6, the age would
    // otherwise be 6.
    cle->OublierOrigine();
    cle->EcrireChaineParIndice(0, c.nom);
    cle->EcrireEntierParIndice(1, 5);
    EXPECT_EQ(cle->Rechercher(eleves_, 1), c.statut);
    EXPECT_EQ(cle->LireChaineParIndice(0), c.charge);
  }
  int32_t statut = 0;
  // No such index. The call answers no article, and the table's error code tells this case from an
  // article that does not exist, checked just after.
  EXPECT_EQ(eleves_->RechercherArticle(9, cle.get(), statut), kAucuneLigne);
  EXPECT_EQ(eleves_->CodeErreur(), kErreurIndexInexistant);
  EXPECT_EQ(eleves_->DonnerNumeroParRang(0x7FFFFFFF, 0), kAucuneLigne);
  EXPECT_EQ(eleves_->CodeErreur(), kErreurArticleInexistant);
  // Walking an index with Suivant.
  cle->ChargerDepuis(eleves_, 1);
  // Rank 0 is the place of "B" in the index. The first `Suivant` goes to "D" and answers 0; the
  // second finds nothing after it, answers 2 and leaves "D" in the copy.
  cle->DefinirRang(0);
  EXPECT_EQ(cle->Suivant(1), 0);
  EXPECT_EQ(cle->LireChaineParIndice(0), "D");
  EXPECT_EQ(cle->Suivant(1), 2);
  EXPECT_EQ(cle->LireChaineParIndice(0), "D");
  cle->Liberer();
}

TEST_F(BaseTest, DoublonUniqueRefuseSansLigneEtAccepteEnChargement) {
  ASSERT_NE(Classe("6A"), kAucuneLigne);
  const int32_t avant = classes_->NombreArticles();
  // Taken along with the number of articles, to show that a refused creation leaves no row behind
  // and uses up no external index.
  const int32_t dernier = classes_->IndicesExternes().DernierIndice();
  IPtr<TArticle> copie(TArticle::CreerArticleTransitoire(TEssaiClasse::ClasseStatique(), nullptr, kAucuneLigne));
  copie->EcrireChaineParIndice(0, "6A");
  IPtr<TResultat> erreur(copie->Creer(classes_));
  ASSERT_NE(erreur, nullptr);
  // The literal is cut after \xE9 because the "e" that follows is a hexadecimal digit and would be
  // read as part of the escape. The messages hold one byte per accented letter.
  EXPECT_EQ(erreur->DonnerMessage(), "TArticle.Creer : Impossible de cr\xE9" "er l'article");
  EXPECT_EQ(classes_->CodeErreur(), kErreurDoublon);
  ASSERT_EQ(erreur->NombreSousResultats(), 1);
  EXPECT_EQ(erreur->SousResultat(0)->DonnerMessage(), "Table de TEssaiClasse : Cr\xE9" "ation d'un doublon");
  EXPECT_EQ(classes_->NombreArticles(), avant);
  EXPECT_EQ(classes_->IndicesExternes().DernierIndice(), dernier);

  // The state goes from the base to its tables. While loading, the same copy that was refused
  // above is accepted as a second "6A".
  base_->AffecterEtat(EI_EnChargement);
  EXPECT_EQ(classes_->Etat(), EI_EnChargement);
  EXPECT_NE(classes_->CreerArticle(copie.get()), kAucuneLigne);
  EXPECT_EQ(classes_->NombreArticles(), avant + 1);
  // Uniqueness is checked when the table asks to be valid again: the sort meets the duplicate, the
  // error is kept and the table stays in the loading state.
  classes_->AffecterEtat(EI_Valide);
  EXPECT_EQ(classes_->CodeErreur(), kErreurTriIndex);
  EXPECT_EQ(classes_->Etat(), EI_EnChargement);
  EXPECT_EQ(classes_->DonnerMessageErreur(), "Table de TEssaiClasse : Echec dans le tri des articles selon index");
  // The duplicate stays invisible to the unique index's lookups.
  TPossede<TListeArticles> liste(classes_->DonnerListeArticles(1));
  EXPECT_EQ(liste->DonnerNombreElements(), 1);
  copie->Liberer();
}

// The index at work is "ClasseNom". Its key is wholly null for the two pupils without name or
// class, which are both kept. For the two "Roux" the class alone is null, so the second is refused
// although the ages differ.
TEST_F(BaseTest, SaufZeroAccepteLesClesNulles) {
  EXPECT_NE(Eleve("", 0), kAucuneLigne);
  EXPECT_NE(Eleve("", 0), kAucuneLigne);
  EXPECT_NE(Eleve("Roux", 3), kAucuneLigne);
  EXPECT_EQ(Eleve("Roux", 4), kAucuneLigne);
  EXPECT_EQ(eleves_->CodeErreur(), kErreurDoublon);
  EXPECT_EQ(eleves_->NombreArticles(), 3);
}

TEST_F(BaseTest, IndexationEchoueeRetireLaNouvelleLigne) {
  // A row's own article object, written into a new row of the same table: the duplicate test
  // takes the equal key for the article's own row, and only the indexing refuses it.
  const int32_t numero = Classe("5B");
  const int32_t avant = classes_->NombreArticles();
  IPtr<TArticle> article(classes_->DonnerArticle(numero));
  int32_t ligne = kAucuneLigne;
  EXPECT_FALSE(classes_->EcrireArticle(article.get(), ligne));
  EXPECT_EQ(classes_->CodeErreur(), kErreurIndexation);
  EXPECT_EQ(ligne, kAucuneLigne);
  EXPECT_EQ(classes_->NombreArticles(), avant);
  // Sorted and pending entries together are what an index holds. The sum is back to the earlier
  // number, so index 0 keeps no entry for the withdrawn row.
  EXPECT_EQ(classes_->DonnerIndex(0)->NombreTries() + classes_->DonnerIndex(0)->NombreATrier(), avant);
  // The freed number is the next one given.
  EXPECT_EQ(Classe("5C"), numero + 1);
}

// ---- Writes and events ----

TEST_F(BaseTest, EcritureSansChangementNePublieRien) {
  const int32_t numero = Eleve("Leroy", 12);
  TCompteurEvenements compteur;
  eleves_->Abonner(&compteur, CreerListeEventId(DonnerEvenementsTable().AvantEcritureArticle));
  // With true, `DonnerArticle` gives a transitory copy of the row instead of the row's own object.
  // `Modifier` writes it back, and here the copy still equals its row.
  IPtr<TArticle> copie(eleves_->DonnerArticle(numero, true));
  EXPECT_EQ(copie->Modifier(), nullptr);
  EXPECT_TRUE(compteur.ids.empty());
  copie->EcrireEntierParIndice(1, 13);
  EXPECT_EQ(copie->Modifier(), nullptr);
  EXPECT_EQ(compteur.ids, (std::vector<TypeEventId>{DonnerEvenementsTable().AvantEcritureArticle}));
  EXPECT_EQ(eleves_->DonnerArticle(numero)->LireEntierParIndice(1), 13);
  eleves_->Desabonner(&compteur);
  // A row that is not live is never written (nor put into the indexes).
  EXPECT_FALSE(eleves_->EcrireNumero(numero + 5, copie.get()));
  EXPECT_EQ(eleves_->CodeErreur(), kErreurArticleInexistant);
  // One pupil exists, so one entry is expected: the refused write added none.
  EXPECT_EQ(eleves_->DonnerIndex(0)->NombreTries() + eleves_->DonnerIndex(0)->NombreATrier(), 1);
  copie->Liberer();
}

// ---- Deletion rules ----

TEST_F(BaseTest, ReglesDeSuppression) {
  // Field 2 has rule 0: the pupil is deleted with its class. Field 3 has rule 1: the deletion is
  // refused and nothing changes. Field 4 has rule 2: the class goes, the pupil stays and its
  // reference becomes null.
  struct Cas {
    int32_t champ;           // the referencing field (its rule)
    bool supprime;           // the class is deleted
    bool eleveReste;         // the pupil is still there
    bool referenceNulle;     // its reference became null
  } cas[] = {{2, true, false, false}, {3, false, true, false}, {4, true, true, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.champ);
    // The code and the name include the field number ("C2", "E2"), so no case can collide with an
    // earlier one in the unique indexes.
    const int32_t classe = Classe("C" + std::to_string(c.champ));
    const int32_t eleve = Eleve("E" + std::to_string(c.champ), 10, classe, c.champ);
    ASSERT_NE(eleve, kAucuneLigne);
    TArticle* article = eleves_->DonnerArticle(eleve);
    ASSERT_EQ(article->LireArticleParIndice(c.champ), classes_->DonnerArticle(classe));
    IPtr<TArticle> aSupprimer(classes_->DonnerArticle(classe));
    IPtr<TResultat> erreur(aSupprimer->Supprimer());
    EXPECT_EQ(erreur == nullptr, c.supprime);
    if (erreur) {
      EXPECT_EQ(erreur->DonnerMessage(), "TArticle.Supprimer : Impossible de supprimer l'article");
    }
    // Despite its name, `EstNumeroValide` is given the row counted from 0, hence the - 1.
    EXPECT_EQ(classes_->EstNumeroValide(classe - 1), !c.supprime);
    EXPECT_EQ(eleves_->EstNumeroValide(eleve - 1), c.eleveReste);
    if (c.eleveReste) {
      TArticle* reste = eleves_->DonnerArticle(eleve);
      EXPECT_EQ(reste->LireArticleParIndice(c.champ) == nullptr, c.referenceNulle);
      // The pupil goes before the class, so that nothing refers to the class any more when the
      // refused case deletes it below.
      eleves_->SupprimerParNumero(eleve);
    }
    if (!c.supprime) classes_->SupprimerParNumero(classe);
  }
  EXPECT_EQ(eleves_->NombreArticles(), 0);
}

TEST_F(BaseTest, TestDeSuppressionEtListeDesSupprimables) {
  const int32_t a = Classe("A"), b = Classe("B");
  // Field 3 has rule 1, so this pupil alone keeps class B from being deleted. Class A has no
  // reference to it and is the one expected in the filtered list.
  Eleve("Interdit", 1, b, 3);
  IPtr<TArticle> ca(classes_->DonnerArticle(a)), cb(classes_->DonnerArticle(b));
  EXPECT_EQ(ca->TesterSuppression(), nullptr);
  IPtr<TResultat> refus(cb->TesterSuppression());
  ASSERT_NE(refus, nullptr);
  EXPECT_EQ(refus->DonnerMessage(), "Suppression article Impossible : TArticle");
  TPossede<TListeArticles> toutes(classes_->DonnerListeArticles(0));
  toutes->DefinirTemporaire(false);
  TPossede<TListeArticles> supprimables(ca->DonnerArticlesSupprimables(toutes.get()));
  supprimables->DefinirTemporaire(false);
  ASSERT_EQ(supprimables->DonnerNombreElements(), 1);
  EXPECT_EQ(supprimables->DonnerElement(0).Ligne, a - 1);
}

// ---- Reference fields ----

TEST_F(BaseTest, ChampReferenceNulEtAnnulation) {
  // A free-standing table of pupils whose reference may not be null.
  const std::vector<TDescriptionChamp> champs = {
      {"Classe", "TEssaiClasse", kGenreProprieteObjet, TEssaiClasse::ClasseStatique(), nullptr, false, 2, true}};
  // The field list is given here instead of being taken from the class, and there is no base:
  // field 0 of this table is "Classe", not "Nom".
  TPossede<TTable> table(Creer<TTable>(TEssaiEleve::ClasseStatique(), champs, true, nullptr));
  auto* champ = dynamic_cast<TChampReference*>(table->DonnerChamp(0));
  ASSERT_NE(champ, nullptr);
  EXPECT_FALSE(champ->EstReferenceValide({}));  // rule 2, no replacement article
  const int32_t classe = Classe("2B");
  const TypeReferenceArticle r{classes_, classe - 1};
  // An existing class is refused here as well, while `AffecterValeur` accepts the same reference
  // below: the two calls do not answer the same question.
  EXPECT_FALSE(champ->EstReferenceValide(r));
  const int32_t e = table->CreerLigne();
  EXPECT_FALSE(champ->AffecterValeur(e, {}));  // refused, stored all the same
  EXPECT_TRUE(champ->AffecterValeur(e, r));
  // The field holds `r` by now, not the null written first. The row still fails, in agreement with
  // what `EstReferenceValide` answered for `r`.
  IPtr<TResultat> erreur(table->VerifierReferences(e));
  ASSERT_NE(erreur.get(), nullptr);
  EXPECT_EQ(erreur->DonnerMessage(), "Erreur de r\xE8gle d'int\xE9grit\xE9 du champ r\xE9" "f\xE9rence");
  EXPECT_EQ(erreur->SousResultat(0)->DonnerMessage(), "R\xE9" "f\xE9rence nulle non autoris\xE9" "e pour le champ TEssaiEleve.Classe");
  // The answer tells whether a reference was made null: false for row 99, which the field does not
  // designate, true for `r`, after which the field reads as the empty reference.
  EXPECT_FALSE(champ->AnnulerReferences({classes_, 99}));
  EXPECT_TRUE(champ->AnnulerReferences(r));
  EXPECT_EQ(champ->DonnerValeur(e), TypeReferenceArticle{});
}

// ---- Lists and visitors ----

class TSupprimeur : public TCustomTraiterArticle {
  KORVALE_CLASSE(TSupprimeur, TCustomTraiterArticle)
  bool Traiter(TListeArticles*) override {
    // Deletes the very row being visited (+ 1 turns the row into a number), so the walk has to
    // cope with an entry that dies under it.
    ++visites;
    Reference().Table->SupprimerParNumero(Reference().Ligne + 1);
    return false;
  }
  int visites = 0;
};

TEST_F(BaseTest, ParcoursRetireLesReferencesMortes) {
  const int32_t a = Eleve("A", 1), b = Eleve("B", 2);
  TPossede<TListeArticles> liste(Creer<TListeArticles>(false));
  liste->AjouterNumero(a - 1, eleves_);
  liste->AjouterNumero(b - 1, eleves_);
  // "A" dies before the walk and its entry is dropped without a visit; "B" dies during its visit
  // and its entry goes too. Hence one visit and an empty list.
  ASSERT_TRUE(eleves_->SupprimerParNumero(a));
  TPossede<TSupprimeur> visiteur(Creer<TSupprimeur>());
  EXPECT_FALSE(liste->Parcourir(visiteur.get(), 0));
  EXPECT_EQ(visiteur->visites, 1);
  EXPECT_EQ(liste->DonnerNombreElements(), 0);
  EXPECT_EQ(eleves_->NombreArticles(), 0);
}

TEST_F(BaseTest, ComparaisonParValeurDUnChamp) {
  const int32_t a = Eleve("Zola", 1), b = Eleve("Aubert", 2);
  TPossede<TParametreInteger> champ(Creer<TParametreInteger>(false, nullptr, false));
  // The parameter holds the number of the field to compare, here 0, the name.
  champ->AffecterValeur(0);
  const TypeReferenceArticle ra{eleves_, a - 1}, rb{eleves_, b - 1};
  // By name "Zola" comes after "Aubert", so the answer is 1, and a third argument of 1 reverses
  // it. Without a field the rows decide, and "Zola" was created first.
  EXPECT_EQ(TMethodesReferenceArticle::Comparer(ra, rb, 0, champ.get()), 1);
  EXPECT_EQ(TMethodesReferenceArticle::Comparer(ra, rb, 1, champ.get()), -1);
  EXPECT_EQ(TMethodesReferenceArticle::Comparer(ra, rb, 0, nullptr), -1);  // by row
}

// ---- Transitory copies ----

TEST_F(BaseTest, CopiesTransitoires) {
  const int32_t numero = Eleve("Morel", 11);
  IPtr<TArticle> c1(eleves_->DonnerArticle(numero, true)), c2(eleves_->DonnerArticle(numero, true));
  EXPECT_EQ(c1->Genre(), kGenreArticleTransitoire);
  // Two copies of one article have rows of their own in the table of copies, yet both give the
  // number and the table of their origin.
  EXPECT_NE(c1->Ligne(), c2->Ligne());
  EXPECT_EQ(c1->DonnerNumero(), numero);
  EXPECT_EQ(c1->DonnerTable(), eleves_);
  c1->EcrireChaineParIndice(0, "Morelle");
  c2->EcrireEntierParIndice(1, 12);
  EXPECT_EQ(eleves_->DonnerArticle(numero)->LireChaineParIndice(0), "Morel");
  // The row becomes Morelle/11. The second copy, taken before that, holds Morel/12 and writes back
  // both fields that differ from the row, so the last copy written wins for the name too.
  EXPECT_EQ(c1->Modifier(), nullptr);
  EXPECT_EQ(c2->Modifier(), nullptr);  // puts the old name back: it differs in the copy
  TArticle* ligne = eleves_->DonnerArticle(numero);
  EXPECT_EQ(ligne->LireChaineParIndice(0), "Morel");
  EXPECT_EQ(ligne->LireEntierParIndice(1), 12);

  // The origin goes: the copies lose it, and writing one back fails.
  ASSERT_TRUE(eleves_->SupprimerParNumero(numero));
  EXPECT_EQ(c1->DonnerNumero(), kAucuneLigne);
  IPtr<TResultat> erreur(c1->Modifier());
  ASSERT_NE(erreur, nullptr);
  ASSERT_EQ(erreur->NombreSousResultats(), 1);
  EXPECT_EQ(erreur->SousResultat(0)->DonnerMessage(), "TableDeTransitoires : Pas d'article original");
  EXPECT_EQ(c2->Supprimer(), nullptr);  // no origin: nothing deleted

  // A freed row is taken again, blank.
  const int32_t ligneC1 = c1->Ligne();
  c1->Liberer();
  IPtr<TArticle> c3(TArticle::CreerArticleTransitoire(TEssaiEleve::ClasseStatique(), nullptr, kAucuneLigne));
  EXPECT_EQ(c3->Ligne(), ligneC1);
  EXPECT_EQ(c3->LireChaineParIndice(0), "");
  c2->Liberer();
  c3->Liberer();
}

TEST_F(BaseTest, LeServiceDesCollectablesCollecteLesTables) {
  const int32_t numero = Eleve("Vidal", 8);
  IPtr<TArticle> tenu(eleves_->DonnerArticle(numero));
  ExecuterService<TSingletonCollectables>();
  EXPECT_FALSE(tenu->EstValide());  // detached by the collection, never freed under its holder
  // The data stays in the table and the object is a view of it: asking again for the same number
  // gives another object, with the same name.
  EXPECT_NE(eleves_->DonnerArticle(numero), tenu.get());
  EXPECT_EQ(eleves_->DonnerArticle(numero)->LireChaineParIndice(0), "Vidal");
}

TEST_F(BaseTest, CollecteDesCopiesTenues) {
  const int32_t numero = Eleve("Petit", 9);
  IPtr<TArticle> tenue(eleves_->DonnerArticle(numero, true));
  TTableDeTransitoires* copies = TGestionnaireTablesTransitoires::TrouverTable(TEssaiEleve::ClasseStatique());
  ASSERT_NE(copies, nullptr);
  // The same collection as in `TearDown`, but run while a copy is still held. That is what
  // produces the warning checked next, whose text begins with the words searched for, hence
  // position 0.
  copies->Collecter();
  EXPECT_EQ(copies->DerniereAlerte().find("Attention : Collecte d'instances valides : Classe article = TEssaiEleve"), 0u);
  // The holder keeps a live object that designates nothing any more.
  EXPECT_FALSE(tenue->EstValide());
  EXPECT_EQ(tenue->LireChaineParIndice(0), "");
  EXPECT_NE(tenue->Modifier(), nullptr);
  tenue->Liberer();
  EXPECT_EQ(copies->NombreArticles(), 0);
}

TEST_F(BaseTest, TextesDeTrace) {
  Eleve("A", 1);
  Eleve("B", 2);
  EXPECT_EQ(eleves_->DonnerTexteTrace(0, nullptr), "Table de 'TEssaiEleve' (2 \xE9l\xE9ment(s))");
  TTraceurTexte traceur;
  const std::string texte = eleves_->DonnerTexteTrace(1, &traceur);
  EXPECT_EQ(texte, "TTable\r\n    Nombre Articles = 2\r\n    TTable (TEssaiEleve)\r\n");
  // A table that is not traceable answers empty texts, for its trace and for its description
  // alike.
  eleves_->DefinirTracable(false);
  EXPECT_EQ(eleves_->DonnerTexteTrace(0, nullptr), "");
  EXPECT_EQ(eleves_->DonnerDescription(), "");
}

// ---- Verification ----

TEST_F(BaseTest, VerificationGlobaleEtPartielle) {
  Eleve("A", 1);
  TOptionsVerification partielle(OV_Partielle, 0, false), globale(OV_Globale, 0, false);
  // The first partial verification starts a list of the rows to check next time. "A" existed
  // before it, so the list is empty, and "B", created afterwards, enters it.
  EXPECT_EQ(eleves_->Verifier(&partielle), nullptr);
  ASSERT_NE(eleves_->ListeVerification(), nullptr);
  EXPECT_EQ(eleves_->ListeVerification()->DonnerNombreElements(), 0);
  const int32_t b = Eleve("B", 2);
  ASSERT_EQ(eleves_->ListeVerification()->DonnerNombreElements(), 1);
  EXPECT_EQ(eleves_->ListeVerification()->DonnerElement(0).Ligne, b - 1);
  // A global verification ends that follow-up: the list itself is gone, not just emptied.
  EXPECT_EQ(eleves_->Verifier(&globale), nullptr);
  EXPECT_EQ(eleves_->ListeVerification(), nullptr);
}

// ---- The referential ----

TEST_F(BaseTest, ReferentielDesClassesEtDesTables) {
  TNoeudReferentiel* classe = TReferentiel::DonnerNoeud(TEssaiClasse::ClasseStatique());
  TNoeudReferentiel* eleve = TReferentiel::DonnerNoeud(TEssaiEleve::ClasseStatique());
  ASSERT_NE(classe, nullptr);
  ASSERT_NE(eleve, nullptr);
  // Referenced first: the class ranks before the pupil.
  EXPECT_EQ(TNoeudReferentiel::ComparerOrdre(classe, eleve), 1);
  EXPECT_EQ(base_->DonnerTable(TEssaiEleve::ClasseStatique()), eleves_);
  // A second table of the class in the same base is not recorded.
  TPossede<TTable> seconde(Creer<TTable>(TEssaiEleve::ClasseStatique(), true, base_.get()));
  EXPECT_EQ(base_->DonnerTable(TEssaiEleve::ClasseStatique()), eleves_);
  // Inherited fields first.
  TReferentiel::DeclarerClasse(TEssaiInterne::ClasseStatique());
  const auto champs = TReferentiel::DonnerChampsPublies(TEssaiInterne::ClasseStatique());
  // The pupil's five fields, then "Chambre". The node's own fields, checked below, count just the
  // one the subclass adds.
  ASSERT_EQ(champs.size(), 6u);
  EXPECT_EQ(champs[0].Libelle, "Nom");
  EXPECT_EQ(champs[5].Libelle, "Chambre");
  EXPECT_EQ(TReferentiel::DonnerNoeud(TEssaiInterne::ClasseStatique())->ChampsPropres().size(), 1u);
  // The list is not required to be empty: other tests of the same program declare classes with
  // wrong paths. Just the messages about ordering and nodes are excluded.
  for (const std::string& message : MessagesVerification()) {
    EXPECT_EQ(message.find("ordonnancement"), std::string::npos) << message;
    EXPECT_EQ(message.find("noeud"), std::string::npos) << message;
  }
}

TEST_F(BaseTest, BaseAvecUneTableDUneClasseEtDeSaSousClasse) {
  TPossede<TBase> autre(Creer<TBase>("Autre", false));
  TTable* eleves = autre->CreerTable(TEssaiEleve::ClasseStatique());
  TTable* internes = autre->CreerTable(TEssaiInterne::ClasseStatique());
  std::vector<TCustomTable*> visitees;
  autre->ParcourirTables([&](TCustomTable* t) {
    visitees.push_back(t);
    return false;
  });
  // The base also has a table of the subclass, but the walk gives the pupils' table alone. The
  // verification then reports the situation as an error on the pupil's node.
  EXPECT_EQ(visitees, (std::vector<TCustomTable*>{eleves}));
  const std::vector<std::string> messages = MessagesVerification();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Un fils du noeud ne doit pas avoir la m\xEAme base : TEssaiEleve"),
            messages.end());
  // The subclass's table goes: its base's marks stay where the pupil's table is.
  internes->Free();
  EXPECT_TRUE(TReferentiel::DonnerNoeud(TEssaiEleve::ClasseStatique())->APaire(autre.get()));
  // Kept as a plain address to look up the marks once the base is gone; it is compared, not used
  // as an object.
  TObject* cle = autre.get();
  autre.reset();
  // The marks are checked on `TArticle` too, the ancestor of the pupil, because a base is marked
  // on the nodes above a table as well as on the table's own.
  EXPECT_FALSE(TReferentiel::DonnerNoeud(TArticle::ClasseStatique())->APaire(cle));
  EXPECT_FALSE(TReferentiel::DonnerNoeud(TEssaiEleve::ClasseStatique())->APaire(cle));
}

TEST_F(BaseTest, CycleDeReferencesDetecte) {
  // The second round shows that a failed declaration leaves nothing half done: the same exception
  // comes again, and neither class has a node afterwards.
  for (int essai = 0; essai < 2; ++essai) {
    try {
      TReferentiel::DeclarerClasse(TCycleA::ClasseStatique());
      FAIL() << "no exception";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("TCycleA"), std::string::npos);
    }
  }
  EXPECT_EQ(TReferentiel::DonnerNoeud(TCycleA::ClasseStatique()), nullptr);
  EXPECT_EQ(TReferentiel::DonnerNoeud(TCycleB::ClasseStatique()), nullptr);
}

TEST_F(BaseTest, VerificationDesChemins) {
  TReferentiel::DeclarerClasse(TEssaiCheminFaux::ClasseStatique());
  const std::vector<std::string> messages = MessagesVerification();
  // The message names the class and the field number of the faulty step: field 0 of the pupil is a
  // text, and a path cannot go on from it.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "L'\xE9l\xE9ment (TEssaiEleve, 0) du chemin est incorrect"),
            messages.end());
  // The same check through what the verification service holds.
  ASSERT_NE(TReferentiel::DonnerVerifiable(), nullptr);
  TOptionsVerification options(OV_Globale, 0, false);
  IPtr<TResultat> resultat(TReferentiel::DonnerVerifiable()->Verifier(&options));
  ASSERT_NE(resultat.get(), nullptr);
  EXPECT_EQ(resultat->DonnerMessage(), "TVerifierReferentiel.Verifier");
}

// ---- Access paths through references ----

// A filter that keeps nothing.
class TFiltreRefus : public TCustomFiltreArticle {
  KORVALE_CLASSE(TFiltreRefus, TCustomFiltreArticle)
  TFiltreRefus() = default;
  bool Traiter(TCustomChamp*) override { return false; }
};

// A field's description declares its path by steps, each with the maker of its filter.
TEST_F(BaseTest, UnCheminDeclareParSesEtapesEtSesFiltres) {
  const int32_t classe = Classe("4C");
  const int32_t a = Eleve("Aubry", 14, classe);
  TDescriptionChamp champ{"Classe", "TEssaiClasse", 0};
  EXPECT_FALSE(champ.AvecInfosAcces());
  champ.AffecterInfosAcces(nullptr);  // the path held: nothing changes
  EXPECT_TRUE(champ.Stockee);
  // One step: the class that holds the reference, the field number (4, "Classe2") and the maker of
  // the filter, null for none. From pupil `a` it leads to the class that `Eleve` put in that
  // field.
  champ.DefinirInfosAcces({{TEssaiEleve::ClasseStatique(), 4, nullptr}});
  ASSERT_TRUE(champ.AvecInfosAcces());
  EXPECT_FALSE(champ.Stockee);  // a computed field is not stored
  TInfosAccesPourChamp libre(champ.InfosAcces.get());
  EXPECT_EQ(libre.DonnerArticlesAccessibles({eleves_, a - 1}), (TListeLignesArticles{{classes_, classe - 1}}));
  // The same step with a filter that refuses everything. The description takes a function that
  // makes the filter, not a filter already made.
  champ.DefinirInfosAcces({{TEssaiEleve::ClasseStatique(), 4,
                            []() -> TCustomFiltreArticle* { return korvale::Creer<TFiltreRefus>(); }}});
  TInfosAccesPourChamp refus(champ.InfosAcces.get());
  EXPECT_TRUE(refus.DonnerArticlesAccessibles({eleves_, a - 1}).empty());
  champ.AffecterInfosAcces(nullptr);
  EXPECT_FALSE(champ.AvecInfosAcces());
}

// A path is an array of its steps, kept in the order given (never sorted), which owns the
// steps' filters: each is freed with the path, and a refused step frees its own.
TEST_F(BaseTest, UnCheminEstLeTableauDeSesEtapes) {
  // Static because the destructor of a local class cannot reach the automatic variables of the
  // function around it. It is set back to 0 below, so the test can be repeated in one process.
  static int liberes = 0;
  struct TFiltreCompte : TCustomFiltreArticle {
    ~TFiltreCompte() override { ++liberes; }
  };
  liberes = 0;
  {
    TInfosAcces chemin;
    TArrayOfItemInfoAcces* tableau = &chemin;
    EXPECT_EQ(chemin.NumeroChampFinal(), kAucuneLigne);
    EXPECT_TRUE(chemin.AjouterEtape(TEssaiEleve::ClasseStatique(), 5, korvale::Creer<TFiltreCompte>()));
    EXPECT_TRUE(chemin.AjouterEtape(TEssaiClasse::ClasseStatique(), 2, korvale::Creer<TFiltreCompte>()));
    EXPECT_TRUE(chemin.AjouterEtape(TEssaiEleve::ClasseStatique(), 1));
    // Refused for want of a class. Its filter is freed at once, which accounts for the count of 1
    // checked two lines below.
    EXPECT_FALSE(chemin.AjouterEtape(nullptr, 1, korvale::Creer<TFiltreCompte>()));
    EXPECT_FALSE(chemin.AjouterEtape(TEssaiEleve::ClasseStatique(), -1));
    EXPECT_EQ(liberes, 1);
    ASSERT_EQ(tableau->DonnerNombreElements(), 3);
    EXPECT_EQ(tableau->DonnerElement(0).NumeroChamp, 5);
    EXPECT_EQ(tableau->DonnerElement(1).ClasseArticle, TEssaiClasse::ClasseStatique());
    EXPECT_EQ(chemin.Etape(2).Filtre, nullptr);
    EXPECT_EQ(chemin.NumeroChampFinal(), 1);
  }
  // One filter from the refused step and two from the accepted steps, freed with the path; the
  // third accepted step had none.
  EXPECT_EQ(liberes, 3);
}

TEST_F(BaseTest, CheminsAvantEtArriere) {
  const int32_t classe = Classe("4C");
  const int32_t a = Eleve("Aubry", 14, classe), b = Eleve("Blanc", 15, classe);
  Eleve("Seul", 16);
  // Backward: from a class, the pupils whose "Classe2" designates it; forward: from a pupil,
  // the class its "Classe2" designates.
  TInfosAcces arriere, avant;
  // Both paths are made of the same step. The direction comes from the starting article: from a
  // class the field is followed backward to the pupils, from a pupil it is followed forward.
  arriere.AjouterEtape(TEssaiEleve::ClasseStatique(), 4);
  avant.AjouterEtape(TEssaiEleve::ClasseStatique(), 4);
  TInfosAccesPourChamp pourClasse(&arriere), pourEleve(&avant);
  const TListeLignesArticles eleves = pourClasse.DonnerArticlesAccessibles({classes_, classe - 1});
  // The two pupils come in row order. "Seul" has no class and is not reached.
  EXPECT_EQ(eleves, (TListeLignesArticles{{eleves_, a - 1}, {eleves_, b - 1}}));
  const TListeLignesArticles classes = pourEleve.DonnerArticlesAccessibles({eleves_, a - 1});
  EXPECT_EQ(classes, (TListeLignesArticles{{classes_, classe - 1}}));
  // A write along the path marks the walk for recomputation.
  IPtr<TArticle> copie(eleves_->DonnerArticle(b, true));
  copie->EcrireArticleParIndice(4, nullptr);
  // Changing the copy is not enough to mark the walk: the mark comes when `Modifier` writes the
  // row. The next walk then finds one pupil instead of two.
  EXPECT_FALSE(pourClasse.ARecalculer());
  EXPECT_EQ(copie->Modifier(), nullptr);
  EXPECT_TRUE(pourClasse.ARecalculer());
  EXPECT_EQ(pourClasse.DonnerArticlesAccessibles({classes_, classe - 1}).size(), 1u);
  copie->Liberer();
  pourClasse.Oublier();
  pourEleve.Oublier();
}

TEST_F(BaseTest, ChampCalculeAuBoutDUneReference) {
  TTable* inscrits = base_->CreerTable(TEssaiInscrit::ClasseStatique());
  const int32_t classe = Classe("5A");
  IPtr<TArticle> copie(TArticle::CreerArticleTransitoire(TEssaiInscrit::ClasseStatique(), nullptr, kAucuneLigne));
  copie->EcrireArticleParIndice(0, classes_->DonnerArticle(classe));
  const int32_t inscrit = inscrits->CreerArticle(copie.get());
  ASSERT_NE(inscrit, kAucuneLigne);
  copie->Liberer();
  TArticle* article = inscrits->DonnerArticle(inscrit);
  EXPECT_EQ(article->LireChaineParIndice(1), "5A");
  auto* calcule = inscrits->DonnerChamp(1);
  // The first read computes the value and the second reuses it, so the count stays at 1. It
  // reaches 2 when the field is read after the class's code has changed.
  EXPECT_EQ(calcule->NombreCalculs(), 1);
  EXPECT_EQ(article->LireChaineParIndice(1), "5A");
  EXPECT_EQ(calcule->NombreCalculs(), 1);
  // The class's code changes through its table: the computed value follows.
  IPtr<TArticle> classeCopie(classes_->DonnerArticle(classe, true));
  classeCopie->EcrireChaineParIndice(0, "5B");
  EXPECT_EQ(classeCopie->Modifier(), nullptr);
  classeCopie->Liberer();
  EXPECT_EQ(article->LireChaineParIndice(1), "5B");
  EXPECT_EQ(calcule->NombreCalculs(), 2);
  // The classes' table goes on its own: the enrolment's reference becomes null and the computed
  // value, walked again, is empty (nothing read from the table that went).
  classes_->Free();
  // The fixture's pointer would otherwise designate a freed table.
  classes_ = nullptr;
  EXPECT_EQ(article->LireArticleParIndice(0), nullptr);
  EXPECT_EQ(article->LireChaineParIndice(1), "");
}

// ---- XML dump ----

std::string Attendu(const std::string& nom) {
  const std::string dossier = essai::CheminSourcesEssai("tests/database/objects");
  std::ifstream fichier(dossier + "/attendus/" + nom);
  std::stringstream texte;
  texte << fichier.rdbuf();
  return texte.str();
}

std::string Vidage(TBase* base, uint8_t mode) {
  xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
  xmlNodePtr racine = xmlNewNode(nullptr, BAD_CAST "dump");
  // From here the document owns the root, so `xmlFreeDoc` frees the whole tree, with what the base
  // wrote in it.
  xmlDocSetRootElement(document, racine);
  base->SaveToXMLNode(racine, mode);
  xmlChar* texte = nullptr;
  int taille = 0;
  xmlDocDumpFormatMemory(document, &texte, &taille, 1);
  // Copied before `xmlFree`, because the buffer was allocated by libxml2 and must go back to it.
  std::string resultat(reinterpret_cast<char*>(texte), static_cast<size_t>(taille));
  xmlFree(texte);
  xmlFreeDoc(document);
  return resultat;
}

TEST_F(BaseTest, VidageXmlDesTroisModes) {
  Classe("3A");
  // A class without table in the base: left out of its referential. An index added after
  // creation: left out of the schema.
  TReferentiel::DeclarerClasse(TEssaiInterne::ClasseStatique());
  eleves_->AjouterIndex("Tardif", {{1}}, kUniciteSans);
  // The texts are compared whole, indentation included, so a wanted change to the dump also means
  // changing the expected file.
  EXPECT_EQ(Vidage(base_.get(), kModeXmlReferentiel), Attendu("referentiel.xml"));
  EXPECT_EQ(Vidage(base_.get(), kModeXmlSchema), Attendu("schema.xml"));
  EXPECT_EQ(Vidage(base_.get(), kModeXmlDonnees), Attendu("donnees.xml"));
}

}  // namespace
}  // namespace korvale
