/*
 * Checks the lists of base parameters (levels, tracks, mentions, equivalences, disciplines) both
 * directly on TListeValeursParametre and through the docked screen, driven by a headless session.
 * Fixtures build a base with the tables their lists need. List rows count from 1, and row 0 passed
 * to an edit asks for a creation. Edits return a result and put a message key in cle, while a
 * deletion returns the key itself, empty on success. Rows move when a list changes, so tests look
 * them up again by text or by record number.
 */
#include "screens/general/EcnParametre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "domain/grades/KorMention.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresProfesseur.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorFiliere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"
#include "users/DroitsSession.h"
#include "tests/domain/structure/CoursDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "users/Codage.h"

namespace korvale {
namespace {

TEST(ListesParametre, PurgeCaptionsAndTitlesCountWhatCanGo) {
  // Only levels, equivalences and disciplines have a purge button.
  for (uint8_t g : {ParametreRegimes, ParametreFilieres, ParametreMentions}) EXPECT_EQ(LibellePurgeParametre(g, 3), "") << int(g);
  // The caption depends on the count: 0 gives a plural without a number, 1 the singular, and from
  // there on the number is written out, as with 4 below.
  EXPECT_EQ(LibellePurgeParametre(ParametreNiveaux, 0), "Supprimer les niveaux non utilis\xE9s");
  EXPECT_EQ(LibellePurgeParametre(ParametreNiveaux, 1), "Supprimer le niveau non utilis\xE9");
  // The literal is cut in two after \xE9 because a hex escape takes in every hex digit that
  // follows, and the "e" of "es" is one. The "s" after \xE9 two lines up is not, so that literal
  // needs no cut.
  EXPECT_EQ(LibellePurgeParametre(ParametreDisciplines, 4), "Supprimer les 4 disciplines non utilis\xE9" "es");
  // The hidden first level is not counted; an empty table shows 0.
  EXPECT_EQ(TitreListeParametre(ParametreNiveaux, 0, 0), "Niveaux : 0 / 0");
  // Six records less the hidden level give 5 for both figures. Mentions have no hidden record, so
  // their 2 stays 2.
  EXPECT_EQ(TitreListeParametre(ParametreNiveaux, 5, 6), "Niveaux : 5 / 5");
  EXPECT_EQ(TitreListeParametre(ParametreMentions, 2, 2), "Mentions : 2 / 2");
}

TEST(ListesParametre, ARegimeCodeIsAlwaysTwoCharacters) {
  // A short code is padded with a space, "3" to "3 ", and a long one is cut, "123" to "12". An
  // empty entry stays empty instead of becoming two spaces.
  for (auto [saisi, stocke] : {std::pair{"3", "3 "}, {"12", "12"}, {"123", "12"}, {"", ""}})
    EXPECT_EQ(CodeRegimeSaisi(saisi), stocke) << saisi;
}

TEST(ListesParametre, CreationColumnsExistInTheirList) {
  for (const TDescriptionListeParametre& d : DESCRIPTIONS_LISTES_PARAMETRE) {
    // An empty ColonneCreationSuivante means that the list creates in one step, so there is no
    // second column to look for and suite starts out true.
    bool debut = false, suite = *d.ColonneCreationSuivante == '\0';
    for (int32_t i = 0; i < d.NombreColonnes; ++i) {
      debut |= std::string(d.Colonnes[size_t(i)].Nom) == d.ColonneCreation;
      suite |= std::string(d.Colonnes[size_t(i)].Nom) == d.ColonneCreationSuivante;
    }
    EXPECT_TRUE(debut && suite) << d.CleOnglet;
  }
}

// A new base with its class and level tables: the blank level and the seven standard ones.
class ListeNiveaux : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    // The hooks are copied before the tables are initialised, so that TearDown can put back what
    // was there before this fixture.
    crochetsClasse_ = CrochetsClasse();
    crochetsNiveau_ = CrochetsNiveau();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    // Besides the two families, the single request codes are cleared one by one. Both bounds are
    // included: 0x800E0000 to 0x800E0302 makes 771 codes.
    for (uint32_t code = 0x800E0000; code <= 0x800E0302; ++code) EnregistrerRequete(code, 0, nullptr);
    for (uint32_t code = 0x80130000; code <= 0x80130302; ++code) EnregistrerRequete(code, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsNiveau() = crochetsNiveau_;
  }
  // Gives the first row whose text begins with debut, or 0 when there is none. A prefix is needed
  // because standard levels show a rank after their name, so "6EME" alone would not equal the
  // row's text.
  int32_t Ligne(const TListeValeursParametre& l, const std::string& debut) {
    for (int32_t r = 1; r <= l.NombreLignes(); ++r)
      if (l.Texte(r).rfind(debut, 0) == 0) return r;
    return 0;
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsNiveau crochetsNiveau_;
};

TEST_F(ListeNiveaux, TheBlankLevelIsHiddenStandardOnesAreRankedAndProtected) {
  TListeValeursParametre l(ParametreNiveaux);
  // The table holds eight records here; the blank level is left out of the rows and of the count
  // of records alike.
  ASSERT_EQ(l.NombreLignes(), 7);
  EXPECT_EQ(l.NombreEnregistrements(), 7);
  for (int32_t r = 1; r <= 7; ++r) {
    EXPECT_FALSE(l.Texte(r).empty()) << r;
    EXPECT_NE(l.Texte(r).find(" ("), std::string::npos) << l.Texte(r);
    EXPECT_TRUE(l.EstIntegre(r));
  }
  EXPECT_EQ(l.NombrePurgeables(), 0);

  std::string cle;
  // Spaces around a typed name are dropped: "  CAP " is found below as exactly "CAP".
  ASSERT_EQ(l.Editer(0, "  CAP ", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.Editer(0, "BTS", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.NombreLignes(), 9);
  const int32_t cap = Ligne(l, "CAP");
  ASSERT_NE(cap, 0);
  EXPECT_EQ(l.Texte(cap), "CAP");  // a name of the user's carries no rank
  EXPECT_EQ(l.NombrePurgeables(), 2);
  // A class on CAP: in use, no longer purged, not deleted.
  // (A new class may bring a level of its own name's initial: the list is read again.)
  const uint32_t numeroCap = l.NumeroLigne(cap);
  ASSERT_TRUE(CreerClasse("CAP1"));
  // Acts on the current class, which is the one just created, so the two calls must stay in this
  // order.
  ASSERT_TRUE(ModifierNiveauClasse(numeroCap));
  l.Actualiser();
  const int32_t lignes = l.NombreLignes();
  EXPECT_TRUE(l.EstUtilise(Ligne(l, "CAP")));
  // What can be purged is the rows less the seven standard levels and less CAP, now in use. With
  // no level added by the class, 9 - 7 - 1 leaves 1, which is BTS.
  EXPECT_EQ(l.NombrePurgeables(), lignes - 7 - 1);
  // A refused deletion names its reason: one key for a level in use, another for a standard one.
  // The row count afterwards shows that neither call removed anything.
  EXPECT_EQ(l.Supprimer(Ligne(l, "CAP")), "EcnParametreNiveauUtilisee");
  EXPECT_EQ(l.Supprimer(Ligne(l, "6EME")), "EcnParametreNiveauNonSupprimable");
  EXPECT_EQ(l.NombreLignes(), lignes);

  // Renames: an existing name (case ignored) is refused and the name kept; a standard level
  // keeps its name.
  const int32_t bts = Ligne(l, "BTS");
  // The comparison ignores case, so "cap" collides with "CAP". The same check applies to a
  // creation, tried on row 0 below.
  EXPECT_EQ(l.Editer(bts, "cap", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreLibelleDejaDansListe");
  EXPECT_EQ(l.Texte(Ligne(l, "BTS")), "BTS");
  EXPECT_EQ(l.Editer(0, "Cap", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(l.Editer(Ligne(l, "5EME"), "CINQUIEME", cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(cle, "EcnParametreNiveauNonModifiable");
  EXPECT_EQ(l.Editer(bts, "BTS1", cle), TResultatEditionParametre::Fait);
  EXPECT_NE(Ligne(l, "BTS1"), 0);

  // Typing goes to the first label not lower, in label order, the hidden level not counted.
  EXPECT_EQ(l.LigneDuTexte("ca"), Ligne(l, "CAP"));
  EXPECT_EQ(l.LigneDuTexte("BT"), Ligne(l, "BTS1"));
  // No label reaches "ZZ", hence 0, which is never a row number. An empty text is lower than any
  // label, so it gives row 1.
  EXPECT_EQ(l.LigneDuTexte("ZZ"), 0);
  EXPECT_EQ(l.LigneDuTexte(""), 1);

  // An unused level of the user's goes.
  EXPECT_EQ(l.Supprimer(Ligne(l, "BTS1")), "");
  EXPECT_EQ(l.NombreLignes(), lignes - 1);
  EXPECT_EQ(Ligne(l, "BTS1"), 0);
}

// Answers Yes to every question and keeps what was asked.
struct TAfficheurOuiParametre : IAfficheurMessages {
  std::vector<std::string> messages;
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    messages.push_back(m);
    return reponseOui;
  }
  // Deferred messages are dropped, so the size of messages counts direct questions and warnings
  // alone.
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

TEST_F(ListeNiveaux, ASelectionIsDeletedAfterOneQuestionAndThePurgeKeepsWhatIsProtected) {
  TListeValeursParametre l(ParametreNiveaux);
  std::string cle;
  for (const char* nom : {"AUTRE1", "AUTRE2", "AUTRE3"}) ASSERT_EQ(l.Editer(0, nom, cle), TResultatEditionParametre::Fait);
  TAfficheurOuiParametre afficheur;
  DefinirAfficheurMessages(&afficheur);
  // Two unused values and a standard one: one question, the two go, the standard one stays selected.
  const std::vector<int32_t> gardees = l.SupprimerSelection({Ligne(l, "AUTRE1"), Ligne(l, "AUTRE2"), Ligne(l, "6EME")});
  EXPECT_EQ(afficheur.messages.size(), 1u);
  ASSERT_EQ(gardees.size(), 1u);
  // The returned rows are numbered as the list stands after the deletions: they match a lookup
  // made now, not the row numbers passed in.
  EXPECT_EQ(gardees[0], Ligne(l, "6EME"));
  EXPECT_EQ(Ligne(l, "AUTRE1"), 0);
  EXPECT_EQ(Ligne(l, "AUTRE2"), 0);
  // The purge: the unused value of the user's goes; the standard ones and the hidden one stay.
  EXPECT_EQ(l.NombrePurgeables(), 1);
  l.Purger();
  DefinirAfficheurMessages(nullptr);
  EXPECT_EQ(l.NombreLignes(), 7);
  EXPECT_EQ(l.NombrePurgeables(), 0);
  // Seven visible standard levels and the hidden blank one make 8 records, so the purge did not
  // take the blank level for an unused value.
  EXPECT_EQ(TableNiveau().Nombre(), 8u);
}

// The teachers' set-up with the classes and the tracks: the forty national tracks.
class ListeFilieresParametre : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserFiliere();
  }
  void TearDown() override {
    // Done here as well as after the tests' own work because a failed ASSERT leaves the test body
    // at once, and the displayer is a local of that body.
    DefinirAfficheurMessages(nullptr);
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x6B0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Looks a track up by record number rather than by text, since two tracks of different kinds may
  // carry the same label.
  static int32_t Ligne(const TListeValeursParametre& l, uint32_t numero) {
    for (int32_t r = 1; r <= l.NombreLignes(); ++r)
      if (l.NumeroLigne(r) == numero) return r;
    return 0;
  }
  static uint32_t Filiere(uint8_t genre, const std::string& libelle) {
    // The creation leaves the new track current, which is why its number can be read right after;
    // 0 reports a failure.
    return CreerFiliere(genre, libelle, "") ? TableFiliere().NumeroCourant() : 0;
  }
};

TEST_F(ListeFilieresParametre, ThreeTracksOneUsedOneQuestionTheUsedOneStaysSelected) {
  const uint32_t a = Filiere(1, "Option A"), b = Filiere(1, "Option B"), c = Filiere(2, "Option C");
  ASSERT_TRUE(a != 0 && b != 0 && c != 0);
  ASSERT_TRUE(CreerClasse("C1"));
  // Gives the track to the class created on the line before, which is still the current one.
  ASSERT_TRUE(ModifierFiliereClasse(b));
  TListeValeursParametre l(ParametreFilieres);
  // Forty national tracks and the three made above.
  ASSERT_EQ(l.NombreLignes(), 43);
  EXPECT_TRUE(l.EstUtilise(Ligne(l, b)));
  EXPECT_FALSE(l.EstUtilise(Ligne(l, a)));
  EXPECT_EQ(l.Supprimer(Ligne(l, b)), "EcnParametreFiliereUtilisee");

  // A national track keeps its name and stays; a creation needs the type column.
  std::string cle;
  // The lambda reads each track in turn, because EstFiliereNationale answers for the current
  // record, and stops at the first national one. With none it hands over 0, for which no row is
  // expected, and the assertion below fails.
  const int32_t nationale = Ligne(l, [] {
    for (uint32_t n : TableFiliere().Numeros(2))
      if (LireArticleXi(TableFiliere().Xi(), n) && EstFiliereNationale()) return n;
    return 0u;
  }());
  ASSERT_NE(nationale, 0);
  EXPECT_EQ(l.Editer(nationale, "Autre", cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(cle, "EcnParametreFiliereParDefautNonModifiable");
  EXPECT_EQ(l.Supprimer(nationale), "EcnParametreFiliereParDefaut");
  EXPECT_EQ(l.Editer(0, "Option D", cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(l.NombreLignes(), 43);

  // A label is unique within its kind only.
  EXPECT_EQ(l.Editer(Ligne(l, b), "option a", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreLibelleDejaDansListe");
  EXPECT_EQ(l.Editer(Ligne(l, c), "Option A", cle), TResultatEditionParametre::Fait);
  EXPECT_EQ(l.Texte(Ligne(l, c)), "Option A");

  TAfficheurOuiParametre afficheur;
  DefinirAfficheurMessages(&afficheur);
  const std::vector<int32_t> gardees = l.SupprimerSelection({Ligne(l, a), Ligne(l, b), Ligne(l, c)});
  EXPECT_EQ(afficheur.messages.size(), 1u);
  // The two unused tracks go, 43 - 2 = 41, and the one held by class C1 is kept and handed back as
  // still selected.
  EXPECT_EQ(l.NombreLignes(), 41);
  ASSERT_EQ(gardees.size(), 1u);
  EXPECT_EQ(gardees[0], Ligne(l, b));
  EXPECT_EQ(Ligne(l, a), 0);
  EXPECT_EQ(Ligne(l, c), 0);
}

// The subjects and their families: the 28 standard families, built in.
class ListeEquivalencesParametre : public essai::CoursDeTest {
 protected:
  // Compares the whole text, unlike the prefix lookup used for the levels, and gives 0 when no row
  // has it.
  static int32_t Ligne(const TListeValeursParametre& l, const std::string& texte) {
    for (int32_t r = 1; r <= l.NombreLignes(); ++r)
      if (l.Texte(r) == texte) return r;
    return 0;
  }
  // A new subject of the row's family: the family is in use.
  static void Utiliser(const TListeValeursParametre& l, int32_t ligne, const std::string& matiere) {
    // An ASSERT that fails here ends this helper alone, not the calling test, which goes on to its
    // own checks.
    ASSERT_NE(Matiere(matiere), 0u);
    ASSERT_TRUE(ModifierMetaMatiereDeMatiere(l.NumeroLigne(ligne)));
  }
};

TEST_F(ListeEquivalencesParametre, ABuiltInFamilyIsRefusedAsSuchEvenInUse) {
  TListeValeursParametre l(ParametreEquivalences);
  ASSERT_EQ(l.NombreLignes(), 28);
  std::string cle;
  ASSERT_EQ(l.Editer(0, " MA FAMILLE ", cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.Editer(0, "AUTRE FAMILLE", cle), TResultatEditionParametre::Fait);
  EXPECT_EQ(l.Editer(0, "ma famille", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreLibelleDejaDansListe");
  ASSERT_EQ(l.NombreLignes(), 30);
  // The two families just made are the unused ones; the 28 built-in ones do not count as purgeable
  // although no subject uses them yet.
  EXPECT_EQ(l.NombrePurgeables(), 2);

  EXPECT_EQ(l.Supprimer(Ligne(l, "AUTRE FAMILLE")), "");
  EXPECT_EQ(l.NombreLignes(), 29);
  EXPECT_EQ(l.NombrePurgeables(), 1);

  // User families are mixed with the built-in ones in the list, so row 1 may be either. The scan
  // can end one past the last row, which the assertion after it rejects.
  int32_t standard = 1;
  while (standard <= l.NombreLignes() && !l.EstIntegre(standard)) ++standard;
  ASSERT_LE(standard, l.NombreLignes());
  const std::string nomStandard = l.Texte(standard);
  EXPECT_EQ(l.Editer(standard, "AUTRE NOM", cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(cle, "EcnParametreLibelleLongNonModifible");
  EXPECT_EQ(l.Supprimer(standard), "EcnParametreEquivalenceNonSupprimable");
  // In use as well, a standard family is still refused as built in.
  Utiliser(l, standard, "MATH1");
  // The list keeps what it read until it is refreshed, so the new use shows only after this call.
  // The row is then found again by name in case it moved.
  l.Actualiser();
  const int32_t ligne = Ligne(l, nomStandard);
  EXPECT_TRUE(l.EstUtilise(ligne));
  // The key is the one for built-in families, not one for values in use: being built in is what
  // decides the refusal when both apply.
  EXPECT_EQ(l.Supprimer(ligne), "EcnParametreEquivalenceNonSupprimable");
  EXPECT_NE(Ligne(l, nomStandard), 0);
}

// The disciplines and the teachers in a new base (a new base holds no discipline).
class ListeDisciplinesParametre : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserCodage();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    // The four sets of hooks are saved before the initialisations that follow, since TearDown
    // restores them from these copies.
    crochetsProfesseur_ = CrochetsProfesseur();
    servicesResponsable_ = ServicesResponsable();
    crochetsAgent_ = CrochetsAgent();
    crochetsDiscipline_ = CrochetsDiscipline();
    InitialiserProfesseur();
    InitialiserRelationAgentDiscipline();
    InitialiserOrdresProfesseur();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    // The base is released first, while the tables and handlers it was created with are still
    // registered; handlers and hooks are undone after it.
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u, 0x5F0000u, 0x600000u, 0x610000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsProfesseur() = crochetsProfesseur_;
    ServicesResponsable() = servicesResponsable_;
    CrochetsAgent() = crochetsAgent_;
    CrochetsDiscipline() = crochetsDiscipline_;
    DetruireTablesImportation();
  }
  // Declared before base, whose file lies in this folder: members are destroyed in reverse order,
  // so the base would go before the folder.
  essai::TDossierEssai dossier{"listes_parametre"};
  essai::PBaseDomaineDeTest base;

 private:
  TCrochetsProfesseur crochetsProfesseur_;
  TServicesResponsable servicesResponsable_;
  TCrochetsAgent crochetsAgent_;
  TCrochetsDiscipline crochetsDiscipline_;
};

TEST_F(ListeDisciplinesParametre, LabelsMayRepeatTypingSearchesLabelsAndThePurgeTakesTheUnheld) {
  ASSERT_TRUE(CreerDiscipline("MATH", "Maths"));
  ASSERT_TRUE(CreerDiscipline("PHYS", "Physique"));
  ASSERT_TRUE(CreerDiscipline("ZHIS", "Histoire"));
  TListeValeursParametre l(ParametreDisciplines);
  ASSERT_EQ(l.NombreLignes(), 3);
  // "Histoire" has the code ZHIS, the last of the three codes, so finding it in row 1 shows that
  // codes do not set the order.
  EXPECT_EQ(l.Texte(1), "Histoire");  // label order
  // The type-ahead looks at the labels, not the codes.
  EXPECT_EQ(l.Texte(l.LigneDuTexte("ph")), "Physique");
  // Two disciplines may share a label; a creation needs the code column first.
  std::string cle;
  // Row 3 is "Physique"; after this it reads "Maths" like row 2, which a level or an equivalence
  // would refuse as a duplicate.
  EXPECT_EQ(l.Editer(3, "Maths", cle), TResultatEditionParametre::Fait);
  EXPECT_EQ(l.Texte(3), "Maths");
  // A label alone cannot make a discipline, so a creation on row 0 is refused here. The two-step
  // way through CommencerCreation and TerminerCreation is tested further down.
  EXPECT_EQ(l.Editer(0, "Chimie", cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(l.NombrePurgeables(), 3);
  EXPECT_EQ(LibellePurgeParametre(ParametreDisciplines, l.NombrePurgeables()), "Supprimer les 3 disciplines non utilis\xE9" "es");
  EXPECT_EQ(l.Supprimer(1), "");
  EXPECT_EQ(l.NombreLignes(), 2);
  l.Purger();
  EXPECT_EQ(l.NombreLignes(), 0);
  // Unlike the levels, this table keeps no hidden record, so an empty list means an empty table.
  EXPECT_EQ(TableDiscipline().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The screen docked in a host window over the levels of ListeNiveaux's base.
struct EcranParametre {
  TForm* hote;
  // The UI components come first because the host form is built on them. The screen is docked
  // before the host is shown, and the host has a fixed size and no border, so that reference
  // images compare like with like.
  explicit EcranParametre(int32_t genre) {
    InitialiserComposantsUI();
    hote = new TForm(&Application());
    hote->SetName("HoteParametre");
    hote->SetBorderStyle(bsNone);
    hote->SetBounds(0, 0, 760, 470);
    AfficherFicheParametre(hote, genre);
    hote->Show();
  }
  ~EcranParametre() {
    // Runs in the reverse order of the constructor: the docked screen is closed and freed before
    // its host, and the components go last.
    FermerFicheParametre();
    LibererFichesALiberer();
    delete hote;
    FinaliserComposantsUI();
  }
  // Reads the global form at each call, so it follows a screen that was closed and shown again. A
  // reference kept from an earlier call does not.
  TFicheParametre& f() { return *FicheParametre; }
};

TEST_F(ListeNiveaux, TheLevelsTabShowsTheStandardLevelsGreyedAndAPurgeDisabledAtNone) {
  TSessionHeadless s;
  EcranParametre e(ParametreNiveaux);
  TFicheParametre& f = e.f();
  EXPECT_EQ(f.OngletParametre->ActivePage(), f.Onglets[ParametreNiveaux]);
  // A single panel serves the tabs and is moved to the page that becomes active, so its parent
  // tells which list is on view.
  EXPECT_EQ(f.PanelArticles->Parent(), f.Onglets[ParametreNiveaux]);
  EXPECT_EQ(f.ListeArticles->RowCount() - f.ListeArticles->FixedRows(), 7);
  // The total passed is 8, the hidden level included, and the title takes it off again to show 7 /
  // 7.
  EXPECT_EQ(f.LabelArticles->Caption(), TitreListeParametre(ParametreNiveaux, 7, 8));
  EXPECT_TRUE(f.BtnPurgerArticles->Visible());
  EXPECT_FALSE(f.BtnPurgerArticles->Enabled());
  EXPECT_FALSE(f.ModifierCouleurEquivalences->Visible());
  VerifierImageReference(s, *e.hote, "fiche_parametre_niveaux");
  // Only the levels, equivalences and disciplines can purge.
  for (uint8_t g : {ParametreFilieres, ParametreMentions, ParametreDisciplines, ParametreEquivalences}) {
    f.ActiverOngletGenre(g);
    EXPECT_EQ(GenreParametreCourant, g);
    EXPECT_EQ(f.BtnPurgerArticles->Visible(), g == ParametreDisciplines || g == ParametreEquivalences) << int(g);
    EXPECT_EQ(f.PanelArticles->Parent(), f.Onglets[g]);
  }
}

// Every tab of the shared list shows its texts whole and its controls apart: the equivalences'
// built-in codes and long labels in their columns, the buttons beside the list with their captions;
// a tab's hidden buttons give their room back.
TEST_F(ListeEquivalencesParametre, EveryTabOfTheSharedListShowsItsTextsWhole) {
  TSessionHeadless s;
  EcranParametre e(ParametreNiveaux);
  TFicheParametre& f = e.f();
  for (uint8_t g : {ParametreNiveaux, ParametreEquivalences, ParametreFilieres, ParametreDisciplines, ParametreMentions}) {
    SCOPED_TRACE(int(g));
    f.ActiverOngletGenre(g);
    // Lets queued messages be handled after the change of tab, before positions and sizes are
    // measured.
    s.processMessages();
    // ADD_FAILURE does not stop the test, so the remaining faults and tabs are still reported,
    // each under the trace of its kind.
    for (const std::string& faute : ControlerAjustementFiche(*e.hote)) ADD_FAILURE() << faute;
    // The buttons under each other, 4 pixels over the first, 4 under each.
    const int32_t boutons = (f.BtnPurgerArticles->Visible() ? 1 : 0) + (f.ModifierCouleurEquivalences->Visible() ? 1 : 0);
    // One visible button gives 4 + 29 = 33 pixels and two give 4 + 58 = 62. With none the panel
    // has no height at all, not even the first 4 pixels.
    EXPECT_EQ(ControleFiche<TPanel>(f, "PanelBoutonsArticles").Height(), boutons == 0 ? 0 : 4 + boutons * (25 + 4));
  }
}

TEST_F(ListeNiveaux, TeacherModeHidesEveryTab) {
  // The connected teacher is a setting outside the fixture, so it is set before the screen opens
  // and put back to 0 once the inner block has destroyed the screen.
  ModifierProfesseurConnecte(1);
  {
    EcranParametre e(ParametreNiveaux);
    for (TTabSheet* t : e.f().Onglets) EXPECT_FALSE(t->TabVisible());
  }
  ModifierProfesseurConnecte(0);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(ListeFilieresParametre, ATrackTypedOnTheCreationRowIsMadeOnlyOnceItsTypeIsChosen) {
  // Kept aside because the base parameters are shared; the value is put back after the inner
  // block, when the screen is gone.
  const uint8_t gestion = ParametresBase().GestionFilieres;
  ParametresBase().GestionFilieres = 1;
  {
    TSessionHeadless s;
    EcranParametre e(ParametreFilieres);
    TFicheParametre& f = e.f();
    ASSERT_EQ(f.OngletParametre->ActivePage(), f.Onglets[ParametreFilieres]);
    EXPECT_FALSE(f.BtnPurgerArticles->Visible());
    const uint32_t avant = TableFiliere().Nombre();
    int32_t choix = 0;
    // Stands in for the type dialogue and answers kind 2. It runs in the middle of the creation,
    // so its checks see the label already held and the table still unchanged.
    f.ChoisirTypeFiliere = [&] {
      ++choix;
      EXPECT_EQ(TableFiliere().Nombre(), avant);  // nothing made before the type
      EXPECT_EQ(TListeValeursParametre::TexteCreationEnAttente(), "Option Z");
      return 2;
    };
    const auto cliquerCreation = [&](TSessionHeadless& x) {
      x.advance(600);
      const TRect r = f.ListeArticles->DonnerRectCellule(0, 1);
      x.click(f.ListeArticles, {r.Left + 5, r.Top + 5});
    };
    s.script("libelle", [](TSessionHeadless& x) {
      x.typeText("Option Z");
      x.key(VK_RETURN);
    });
    // After a creation the list goes on to another entry; this second script leaves it with
    // Escape, otherwise the click below would not return to a list at rest.
    s.script("ligne suivante", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
    cliquerCreation(s);
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(choix, 1);
    ASSERT_EQ(TableFiliere().Nombre(), avant + 1);
    {
      TTableDomaine::TPosition position(TableFiliere());
      // Searching under kind 2 shows that the value returned by the chooser became the track's
      // type.
      ASSERT_TRUE(RechercherFiliere(2, "Option Z"));
    }
    EXPECT_EQ(f.ListeArticles->RowCount() - f.ListeArticles->FixedRows(), int32_t(avant + 1));

    // A type not chosen: the typed label is forgotten and nothing is made.
    f.ChoisirTypeFiliere = [] { return -1; };
    s.script("libelle", [](TSessionHeadless& x) {
      x.typeText("Option Y");
      x.key(VK_RETURN);
    });
    cliquerCreation(s);
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(TableFiliere().Nombre(), avant + 1);
    EXPECT_EQ(TListeValeursParametre::TexteCreationEnAttente(), "");
    EXPECT_TRUE(s.failures().empty());
  }
  ParametresBase().GestionFilieres = gestion;
}

TEST_F(ListeFilieresParametre, ATrackIsMadeFromItsTwoColumnsAndANationalOneKeepsItsType) {
  TListeValeursParametre l(ParametreFilieres);
  std::string cle;
  const int32_t avant = l.NombreLignes();
  // Nothing held: the second column makes nothing; leaving between the two forgets the label.
  EXPECT_EQ(l.TerminerCreation("", 1, cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(l.CommencerCreation("   ", cle), TResultatEditionParametre::Refuse);
  ASSERT_EQ(l.CommencerCreation(" Option A ", cle), TResultatEditionParametre::Fait);
  // The waiting label is read through the class, not through l: it is shared by the lists, which
  // is why an abandoned creation must clear it.
  EXPECT_EQ(TListeValeursParametre::TexteCreationEnAttente(), "Option A");
  TListeValeursParametre::AbandonnerCreation();
  EXPECT_EQ(l.TerminerCreation("", 1, cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(l.NombreLignes(), avant);
  ASSERT_EQ(l.CommencerCreation("Option A", cle), TResultatEditionParametre::Fait);
  // For a track the second step takes the type in the numeric argument; for a discipline it takes
  // the label in the text argument.
  ASSERT_EQ(l.TerminerCreation("", 1, cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.NombreLignes(), avant + 1);
  // The same label and type again is refused as a duplicate.
  ASSERT_EQ(l.CommencerCreation("option a", cle), TResultatEditionParametre::Fait);
  EXPECT_EQ(l.TerminerCreation("", 1, cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreLibelleDejaDansListe");
  EXPECT_EQ(l.NombreLignes(), avant + 1);

  int32_t a = 0, nationale = 0;
  for (int32_t r = 1; r <= l.NombreLignes(); ++r) {
    // One pass finds both rows: the track just made, by its label, and the first built-in one met.
    if (l.Texte(r) == "Option A") a = r;
    else if (nationale == 0 && l.EstIntegre(r)) nationale = r;
  }
  ASSERT_TRUE(a != 0 && nationale != 0);
  EXPECT_EQ(l.TexteColonne(a, "2"), DonnerLibelleTypeFiliere(1));
  EXPECT_TRUE(l.EstRouge(a));  // no class has it
  // Changing the type may reorder the list, so the record number is kept to find the row again
  // afterwards.
  const uint32_t numeroA = l.NumeroLigne(a);
  EXPECT_EQ(l.EditerValeur(a, 2, cle), TResultatEditionParametre::Fait);
  for (int32_t r = 1; r <= l.NombreLignes(); ++r)
    if (l.NumeroLigne(r) == numeroA) a = r;  // the type may move it in the list's order
  EXPECT_EQ(l.TexteColonne(a, "2"), DonnerLibelleTypeFiliere(2));
  const std::string type = l.TexteColonne(nationale, "2");
  EXPECT_EQ(l.EditerValeur(nationale, 0, cle), TResultatEditionParametre::Refuse);
  EXPECT_EQ(cle, "EcnParametreFiliereParDefautNonModifiable");
  // The refused edit must leave the type as it was, so it is compared with the text read just
  // before.
  EXPECT_EQ(l.TexteColonne(nationale, "2"), type);
}

TEST_F(ListeDisciplinesParametre, ADisciplineIsMadeFromItsCodeThenItsLabelAndCodesStayUnique) {
  ASSERT_TRUE(CreerDiscipline("MATH", "Maths"));
  TListeValeursParametre l(ParametreDisciplines);
  std::string cle;
  // A code must be unique in the whole list, so unlike a track's label it is checked at the first
  // step, and a refused code is not held.
  EXPECT_EQ(l.CommencerCreation("MATH", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreCodeDejaDansListe");
  EXPECT_EQ(TListeValeursParametre::TexteCreationEnAttente(), "");
  ASSERT_EQ(l.CommencerCreation("CHIMIE-ORGA", cle), TResultatEditionParametre::Fait);
  EXPECT_EQ(TListeValeursParametre::TexteCreationEnAttente(), "CHIMIE-O");  // cut to the code's 8
  // The first step holds the code without making a record: the table still has the one discipline
  // created at the start.
  EXPECT_EQ(TableDiscipline().Nombre(), 1u);
  ASSERT_EQ(l.TerminerCreation("Chimie", 0, cle), TResultatEditionParametre::Fait);
  ASSERT_EQ(l.NombreLignes(), 2);
  // "Chimie" sorts before "Maths" by label, so the new discipline is row 1.
  EXPECT_EQ(l.TexteColonne(1, "1"), "CHIMIE-O");
  EXPECT_EQ(l.TexteColonne(1, "2"), "Chimie");
  EXPECT_TRUE(l.EstRouge(1));  // no teacher has it
  // A code changed to another discipline's is refused.
  EXPECT_EQ(l.EditerCode(1, "MATH", cle), TResultatEditionParametre::Double);
  EXPECT_EQ(cle, "EcnParametreCodeDejaDansListe");
  EXPECT_EQ(l.TexteColonne(1, "1"), "CHIMIE-O");
  EXPECT_EQ(l.EditerCode(1, "CHIM", cle), TResultatEditionParametre::Fait);
  EXPECT_EQ(l.TexteColonne(1, "1"), "CHIM");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(ListeEquivalencesParametre, TheEquivalencesTabPaintsColoursAndChangesThemForTheSelection) {
  std::string cle;
  {
    // The family is created through a list of its own that is gone before the screen opens, so the
    // screen reads it with the others.
    TListeValeursParametre l(ParametreEquivalences);
    ASSERT_EQ(l.Editer(0, "ATELIER", cle), TResultatEditionParametre::Fait);
  }
  TSessionHeadless s;
  EcranParametre e(ParametreEquivalences);
  TFicheParametre& f = e.f();
  ASSERT_EQ(f.OngletParametre->ActivePage(), f.Onglets[ParametreEquivalences]);
  EXPECT_TRUE(f.ModifierCouleurEquivalences->Visible());
  EXPECT_FALSE(f.ModifierCouleurEquivalences->Enabled());  // nothing selected
  int32_t atelier = 0;
  for (int32_t r = 1; r <= f.Valeurs().NombreLignes(); ++r)
    if (f.Valeurs().Texte(r) == "ATELIER") atelier = r;
  ASSERT_NE(atelier, 0);
  // Two rows selected, one colour chosen once for both; a built-in family may change colour.
  f.ListeArticles->AjouterLigneSelectionnee(atelier);
  f.ListeArticles->AjouterLigneSelectionnee(1);
  // Rows are added to the selection from code, then announced in one go; the button must be
  // enabled after this call.
  f.ListeArticles->NotifierSelection();
  EXPECT_TRUE(f.ModifierCouleurEquivalences->Enabled());
  int32_t dialogues = 0;
  // Takes the place of the colour dialogue: the colour goes back through the reference and true
  // confirms it. Counting the calls shows that two rows cost one dialogue.
  f.ChoisirCouleur = [&](TColor& c) {
    ++dialogues;
    c = TColor(0x00336699);
    return true;
  };
  s.click(f.ModifierCouleurEquivalences);
  EXPECT_EQ(dialogues, 1);
  for (int32_t r : {atelier, 1}) {
    // MetaMatiereCourante reads the current record, so the list must be placed on each row before
    // its colour is checked.
    ASSERT_TRUE(f.Valeurs().PositionnerLigne(r));
    EXPECT_EQ(MetaMatiereCourante().Couleur, 0x00336699u) << r;
  }
  // The selection is emptied first so that the reference image shows the rows' own colours, the
  // new one included, without selected rows.
  f.ListeArticles->ViderSelectionEtNotifier();
  EXPECT_EQ(f.TitreSelectionListeArticles->Caption(), "0");
  VerifierImageReference(s, *e.hote, "fiche_parametre_equivalences");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(ListeNiveaux, RenamingToAnExistingNameBeepsWarnsAndKeepsTheNameTypingFindsTheFirstNotLower) {
  std::string cle;
  {
    TListeValeursParametre l(ParametreNiveaux);
    ASSERT_EQ(l.Editer(0, "BTS", cle), TResultatEditionParametre::Fait);
    ASSERT_EQ(l.Editer(0, "CAP", cle), TResultatEditionParametre::Fait);
  }
  TAfficheurOuiParametre afficheur;
  TSessionHeadless s;
  {
    EcranParametre e(ParametreNiveaux);
    DefinirAfficheurMessages(&afficheur);  // in place of the library's message boxes
    TFicheParametre& f = e.f();
    const auto ligne = [&](const std::string& debut) {
      for (int32_t r = 1; r <= f.Valeurs().NombreLignes(); ++r)
        if (f.Valeurs().Texte(r).rfind(debut, 0) == 0) return r;
      return 0;
    };
    const int32_t bts = ligne("BTS");
    ASSERT_NE(bts, 0);
    // The beep count runs on from earlier actions, so the test keeps its starting value and
    // expects one more.
    const uint32_t bips = NombreBips();
    s.script("renommer", [](TSessionHeadless& x) {
      x.typeText("cap");
      x.key(VK_RETURN);
    });
    s.advance(600);
    // Converts a list row to a grid row: row 1 of the list sits right under the fixed rows. With 2
    // fixed rows, list row 3 is grid row 3 + 2 - 1 = 4.
    const TRect r = f.ListeArticles->DonnerRectCellule(0, bts + f.ListeArticles->FixedRows() - 1);
    s.doubleClick(f.ListeArticles, {r.Left + 5, r.Top + 5});
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(NombreBips(), bips + 1);
    ASSERT_EQ(afficheur.messages.size(), 1u);
    EXPECT_EQ(afficheur.messages[0], "Ce libell\xE9 est d\xE9j\xE0 dans la liste.");
    EXPECT_EQ(ligne("BTS"), bts);  // the name kept
    // A standard level is not even opened for an entry.
    afficheur.messages.clear();
    const TRect r6 = f.ListeArticles->DonnerRectCellule(0, ligne("6EME") + f.ListeArticles->FixedRows() - 1);
    s.advance(600);
    // No script is queued because no entry should open: the warning has to come from the double
    // click itself.
    s.doubleClick(f.ListeArticles, {r6.Left + 5, r6.Top + 5});
    ASSERT_EQ(afficheur.messages.size(), 1u);
    EXPECT_EQ(afficheur.messages[0], "Un niveau standard ne peut pas \xEAtre renomm\xE9.");

    // Typing moves to the first name not lower, in name order.
    s.advance(2000);
    f.ListeArticles->SetFocus();
    s.typeText("c");
    EXPECT_EQ(f.ListeArticles->DonnerLigneSelectionnee(1), ligne("CAP"));
    s.advance(2000);
    s.typeText("3");
    EXPECT_EQ(f.ListeArticles->DonnerLigneSelectionnee(1), ligne("3EME"));
    EXPECT_TRUE(s.failures().empty());
    // The displayer is withdrawn while it still exists and before the screen closes at the end of
    // the block.
    DefinirAfficheurMessages(nullptr);
  }
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(ListeNiveaux, DeleteOnASelectionAsksOnceAndLeavesTheKeptLevelSelected) {
  std::string cle;
  {
    TListeValeursParametre l(ParametreNiveaux);
    for (const char* nom : {"AUTRE1", "AUTRE2"}) ASSERT_EQ(l.Editer(0, nom, cle), TResultatEditionParametre::Fait);
  }
  TAfficheurOuiParametre afficheur;
  TSessionHeadless s;
  EcranParametre e(ParametreNiveaux);
  DefinirAfficheurMessages(&afficheur);
  TFicheParametre& f = e.f();
  const auto ligne = [&](const std::string& debut) {
    for (int32_t r = 1; r <= f.Valeurs().NombreLignes(); ++r)
      if (f.Valeurs().Texte(r).rfind(debut, 0) == 0) return r;
    return 0;
  };
  ASSERT_EQ(f.ListeArticles->RowCount() - f.ListeArticles->FixedRows(), 9);
  // Two deletable levels and a protected one are selected together, so the single question below
  // covers both cases.
  for (const char* nom : {"AUTRE1", "AUTRE2", "6EME"}) f.ListeArticles->AjouterLigneSelectionnee(ligne(nom));
  f.ListeArticles->NotifierSelection();
  EXPECT_EQ(f.TitreSelectionListeArticles->Caption(), "3");
  f.ListeArticles->SetFocus();
  s.key(VK_DELETE);
  EXPECT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(f.ListeArticles->RowCount() - f.ListeArticles->FixedRows(), 7);
  // The prefix "AUTRE" matches either name, so one lookup proves that both are gone.
  EXPECT_EQ(ligne("AUTRE"), 0);
  ASSERT_EQ(f.ListeArticles->DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(f.ListeArticles->DonnerLigneSelectionnee(1), ligne("6EME"));
  // The remembered selection holds record numbers, not rows, which lets it survive the closing and
  // reopening below.
  EXPECT_EQ(SelectionParametre(), std::vector<uint32_t>{f.Valeurs().NumeroLigne(ligne("6EME"))});
  // Shown again on the same kind, the screen answers the one selected level's place in name order
  // (the hidden first level counted); on another kind, 0.
  const std::vector<uint32_t> ordre = TableNiveau().Numeros(2);
  // find gives a position from 0 and the screen counts from 1, hence the + 1. The hidden level is
  // in this order too, so a visible level comes out above 1.
  const int32_t place = int32_t(std::find(ordre.begin(), ordre.end(), SelectionParametre()[0]) - ordre.begin()) + 1;
  FermerFicheParametre();
  EXPECT_EQ(AfficherFicheParametre(e.hote, ParametreNiveaux), place);
  EXPECT_GT(place, 1);
  // Going to another kind drops the remembered selection, which is why coming back to the levels
  // answers 0 as well.
  EXPECT_EQ(AfficherFicheParametre(e.hote, ParametreMentions), 0);
  EXPECT_EQ(AfficherFicheParametre(e.hote, ParametreNiveaux), 0);  // the kind changed in between
  // Ctrl+A selects every row.
  TFicheParametre& g = *FicheParametre;
  g.ListeArticles->SetFocus();
  // The creation row is not part of the selection: Ctrl+A counts the seven levels.
  s.key('A', ssCtrl);
  EXPECT_EQ(g.ListeArticles->DonnerNombreLignesSelectionnees(), 7);
  DefinirAfficheurMessages(nullptr);
}

// The mentions in the selection window's base: only the mentions in use are red.
class ListeMentionsParametre : public essai::SelectionDeTest {
 protected:
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    InitialiserMention();
  }
};

TEST_F(ListeMentionsParametre, AnUnusedMentionIsNotRedUnlikeTheOtherLists) {
  ASSERT_TRUE(CreerMention("Tres bien", 0));
  TListeValeursParametre l(ParametreMentions);
  // The count is taken with the new mention in, so the last check does not depend on how many
  // mentions the base already had.
  const int32_t avant = l.NombreLignes();
  int32_t ligne = 0;
  for (int32_t r = 1; r <= avant; ++r)
    if (l.Texte(r) == "Tres bien") ligne = r;
  ASSERT_NE(ligne, 0);
  EXPECT_FALSE(l.EstUtilise(ligne));
  // The other lists tested here paint an unused track or discipline red, but a mention without use
  // stays plain, although it can still be deleted.
  EXPECT_FALSE(l.EstRouge(ligne));
  EXPECT_EQ(l.Supprimer(ligne), "");
  EXPECT_EQ(l.NombreLignes(), avant - 1);
}

}  // namespace
}  // namespace korvale
