#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorCivilite.h"
#include "domain/orders/OrdresKor_RelationProfessionSituation.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "screens/general/OngletsAffichage.h"
#include "users/DroitsSession.h"
#include "users/MotDePasse.h"
#include "ui/entry/ChampsSaisie.h"
#include "netbase/FormatterEssai.h"
#include "domain/orders/OrdresEntite.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class ListesValeursResponsable : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    essai::InitialiserTablesLibellesSconet();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    CodeSconetEnAttente.clear();
    LibelleCourtEnAttente.clear();
  }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
    base.reset();
    essai::OublierDomaineDeTest();
    for (uint32_t famille : {0x120000u, 0x200000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static TLumStringList& Liste(TSessionHeadless& x) {
    return x.find<TFicheListeSelection>("FicheListeSelection").Liste();
  }
  // Clicks the cell of column `col` (from 0) of row `row`.
  static void Cliquer(TSessionHeadless& x, int32_t col, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.click(&l, {r.Left + 5, r.Top + 5});
  }
  static void DoubleCliquer(TSessionHeadless& x, int32_t col, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.doubleClick(&l, {r.Left + 5, r.Top + 5});
  }
  static void Taper(TSessionHeadless& x, const std::string& texte, uint16_t touche = VK_RETURN) {
    x.typeText(texte);
    x.key(touche);
  }
  TSessionHeadless s;
  essai::TDossierEssai dossier{"valeurs_responsable"};
  essai::PBaseDomaineDeTest base;
};

// An empty table gives a list of its title and creation rows only.
TEST_F(ListesValeursResponsable, AnEmptyTableListsNoValueRow) {
  s.script("vide", [](TSessionHeadless& x) {
    TLumStringList& l = Liste(x);
    EXPECT_EQ(l.RowCount(), l.FixedRows());
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirProfession(0));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The situations' title row is twice as high as the other rows; the other lists keep theirs.
TEST_F(ListesValeursResponsable, OnlyTheSituationsHaveADoubleTitleRow) {
  for (const bool situations : {true, false}) {
    s.script("titre", [situations](TSessionHeadless& x) {
      TLumStringList& l = Liste(x);
      EXPECT_EQ(l.DonnerHauteurLigne(0), (situations ? 2 : 1) * l.DefaultRowHeight());
      EXPECT_EQ(l.DonnerHauteurLigne(1), l.DefaultRowHeight());
      x.click("BtnAnnuler");
    });
    EXPECT_FALSE(situations ? ChoisirSituation(0) : ChoisirLienParente());
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Escape on the creation row's code drops it and stays; Enter keeps the code and the short
// label, and the label creates the situation with both; the pending values are emptied and
// the new situation is chosen.
TEST_F(ListesValeursResponsable, ASituationIsCreatedFromTheCreationRow) {
  s.script("code abandonne", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
  s.script("echap", [](TSessionHeadless& x) { Taper(x, "Z", VK_ESCAPE); });
  s.script("code", [](TSessionHeadless& x) {
    EXPECT_EQ(CodeSconetEnAttente, "");
    Cliquer(x, 0, 1);
  });
  s.script("code tape", [](TSessionHeadless& x) { Taper(x, "AB"); });  // one character kept
  s.script("libelle court", [](TSessionHeadless& x) {
    EXPECT_EQ(CodeSconetEnAttente, "A");
    EXPECT_EQ(TableSituation().Nombre(), 0u);
    Taper(x, "Salari\xC3\xA9");
  });
  s.script("libelle", [](TSessionHeadless& x) {
    EXPECT_EQ(LibelleCourtEnAttente, "Salari\xE9");
    Taper(x, "Salari\xC3\xA9 du priv\xC3\xA9");
  });
  s.script("valider", [](TSessionHeadless& x) {
    EXPECT_EQ(CodeSconetEnAttente, "");
    EXPECT_EQ(LibelleCourtEnAttente, "");
    TLumStringList& l = Liste(x);
    EXPECT_EQ(l.RowCount() - l.FixedRows(), 1);
    Cliquer(x, 2, l.FixedRows());
    x.click("BtnValider");
  });
  EXPECT_TRUE(ChoisirSituation(0));
  ASSERT_EQ(TableSituation().Nombre(), 1u);
  const auto& a = *reinterpret_cast<const TArticleSituation*>(TableSituation().Article());
  EXPECT_EQ(a.LibelleLong.Lire(), "Salari\xE9 du priv\xE9");
  EXPECT_EQ(a.LibelleCourt.Lire(), "Salari\xE9");
  EXPECT_EQ(a.CodeSconet.Lire(), "A");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Each table's creation stores the pending code and short label, whichever its order takes.
TEST_F(ListesValeursResponsable, EveryTableStoresThePendingCodeAndShortLabel) {
  const struct {
    bool (*choisir)();
    TTableDomaine& (*table)();
    const char* code;
  } cas[] = {{[] { return ChoisirProfession(0); }, TableProfession, "54"},
             {ChoisirLienParente, TableLienParente, "P"}};
  for (const auto& c : cas) {
    s.script("code", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
    s.script("code tape", [&c](TSessionHeadless& x) { Taper(x, c.code); });
    s.script("court", [](TSessionHeadless& x) { Taper(x, "Court"); });
    s.script("libelle", [](TSessionHeadless& x) { Taper(x, "Long"); });
    s.script("fin", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
    EXPECT_FALSE(c.choisir());
    ASSERT_EQ(c.table().Nombre(), 1u);
    ASSERT_TRUE(LirePremierXi(c.table().Xi(), 2));
    const uint8_t* article = c.table().Article();
    const auto& a = *reinterpret_cast<const TArticleLienParente*>(article);
    EXPECT_EQ(a.LibelleLong.Lire(), "Long");
    EXPECT_EQ(a.LibelleCourt.Lire(), "Court");
    EXPECT_EQ(&c.table() == &TableProfession() ? reinterpret_cast<const TArticleProfession*>(article)->CodeSconet.Lire()
                                               : a.CodeSconet.Lire(),
              c.code);
  }
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A value row's cell is written at once; a label taken by another value is refused with the
// table's message and changes nothing; a label emptied counts as abandoned.
TEST_F(ListesValeursResponsable, ValueRowsAreChangedInPlaceAndDuplicatesRefused) {
  ASSERT_TRUE(CreerLienParente("Mere"));
  ASSERT_TRUE(CreerLienParente("Pere"));
  const uint32_t mere = DonnerNumeroLienParenteDeLibelle("Mere");
  s.script("code", [](TSessionHeadless& x) { DoubleCliquer(x, 0, Liste(x).FixedRows()); });
  s.script("code tape", [](TSessionHeadless& x) { Taper(x, "M"); });
  s.script("libelle", [](TSessionHeadless& x) { DoubleCliquer(x, 2, Liste(x).FixedRows()); });
  s.script("doublon", [](TSessionHeadless& x) { Taper(x, "Pere"); });
  s.scriptResult(mrOk);  // the refusal message
  s.script("vide", [](TSessionHeadless& x) { DoubleCliquer(x, 2, Liste(x).FixedRows()); });
  s.script("vide tape", [](TSessionHeadless& x) {
    x.key(VK_BACK);
    x.key(VK_DELETE);
    Taper(x, "");
  });
  s.script("fin", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  EXPECT_FALSE(ChoisirLienParente());
  EXPECT_EQ(DonnerLibelleLongLienParente(mere), "Mere");
  ASSERT_TRUE(PositionnerLienParenteSurNumero(mere));
  EXPECT_EQ(reinterpret_cast<const TArticleLienParente*>(TableLienParente().Article())->CodeSconet.Lire(), "M");
  EXPECT_EQ(TableLienParente().Nombre(), 2u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// With a profession that has one situation, that situation is black and the others grey; the
// deletion of a value (never in use here) removes it.
TEST_F(ListesValeursResponsable, CompatibleSituationsAreMarkedAndValuesDeleted) {
  ASSERT_TRUE(CreerProfession("Employ\xE9", "54"));
  const uint32_t profession = TableProfession().NumeroCourant();
  for (const char* libelle : {"Au ch\xF4mage", "Retrait\xE9", "Salari\xE9"}) ASSERT_TRUE(CreerSituation(libelle, "S"));
  auto* ordre = korvale::Creer<TOrdreCreerRelationProfessionSituation>(uint8_t{0});
  ordre->EcrireParametreCardinal(2, profession);
  ordre->EcrireParametreCardinal(3, DonnerNumeroSituationDeLibelle("Salari\xE9"));
  ASSERT_EQ(ordres_entite::ExecuterIci(ordre), nullptr);
  s.script("vue", [](TSessionHeadless& x) {
    VerifierImageReference(x, x.find<TFicheListeSelection>("FicheListeSelection"), "liste_situations_compatibles");
    TLumStringList& l = Liste(x);
    Cliquer(x, 2, l.FixedRows() + 1);
    EXPECT_EQ(TableSituation().NumeroCourant(), DonnerNumeroSituationDeLibelle("Retrait\xE9"));
    l.SetFocus();
    x.key(VK_DELETE);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirSituation(profession));
  EXPECT_EQ(TableSituation().Nombre(), 2u);
  EXPECT_EQ(DonnerNumeroSituationDeLibelle("Retrait\xE9"), 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// ---------------------------------------------------------------- rules of the guardians' entry

TEST(SaisieResponsables, EnablingFollowsTheRightTheSelectionAndTheRecord) {
  struct Cas {
    int32_t n;
    bool droit, info, resp, email1, portable2;
    bool nom, autres, email1Actif, sms2Actif, destinataires;
  } cas[] = {
      // one student with a record: everything works; the boxes follow their fields
      {1, true, true, true, true, false, true, true, true, false, true},
      // no record: only the first name, and no recipient box
      {1, true, true, false, false, false, true, false, false, false, false},
      // several students: only the boxes, whatever the fields show
      {2, true, true, false, false, false, false, false, true, true, true},
      // no right: nothing
      {1, false, true, true, true, true, false, false, false, false, false},
      // a student without information
      {1, true, false, true, true, true, false, false, true, true, false},
  };
  for (const Cas& c : cas) {
    TFaitsSaisieResponsables f;
    f.Selectionnes = c.n;
    f.Droit = c.droit;
    f.AvecInformation = c.info;
    f.AvecResponsable = c.resp;
    f.AvecEmail = {c.email1, false};
    f.AvecPortable = {false, c.portable2};
    const TEtatSaisieResponsables e = CalculerEtatSaisieResponsables(f);
    SCOPED_TRACE(testing::Message() << c.n << c.droit << c.info << c.resp);
    EXPECT_EQ(e.NomPremier, c.nom);
    EXPECT_EQ(e.AutresChamps, c.autres);
    EXPECT_EQ(e.CasesEmail[0], c.email1Actif);
    EXPECT_EQ(e.CasesSMS[1], c.sms2Actif);
    EXPECT_EQ(e.CasesDestinataires, c.destinataires);
  }
}

TEST(SaisieResponsables, EmailAddressesAreCheckedWhole) {
  const std::pair<const char*, bool> cas[] = {
      {"marie.durand@exemple.fr", true},  {"m@a.b", true},
      {"\"m d\"@exemple.fr", true},       {"a@b", false},
      {"a@b.", false},                   {"a@1b.fr", false},
      {"a@b-.fr", false},                {"a..b@c.fr", false},
      {".a@c.fr", false},                {"a b@c.fr", false},
      {"a@b.fr ", false},                {"", false},
      {"@b.fr", false},                  {"a@sous-domaine.b.fr", true},
  };
  for (const auto& [adresse, valide] : cas) EXPECT_EQ(EstEmailValide(adresse), valide) << adresse;
}

TEST(SaisieResponsables, TheCloseCheckListsEveryProblemInOrder) {
  TFaitsFermetureResponsables f;
  f.Emails = {"a@b", "ok@exemple.fr"};
  f.DestinatairesBulletins = {false, false};
  f.DestinatairesCourrier = {false, true};
  const std::vector<std::string> lignes = ProblemesSaisieResponsables(f);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_NE(lignes[0].find("Responsable 1"), std::string::npos);
  EXPECT_NE(lignes[1].find("bulletins"), std::string::npos);
  f.Emails = {"", ""};
  f.DestinatairesBulletins = {false, true};
  EXPECT_TRUE(ProblemesSaisieResponsables(f).empty());
}

TEST(SaisieResponsables, EmailConsentsFollowTheChange) {
  struct Cas {
    const char *avant, *apres;
    uint8_t admin, prof, adminApres;
  } cas[] = {{"", "a@b.fr", 0, 1, 1}, {"a@b.fr", "c@d.fr", 1, 1, 1}, {"a@b.fr", "c@d.fr", 0, 1, 0},
             {"a@b.fr", "", 1, 1, 0}};
  for (const Cas& c : cas) {
    TPersonneResponsable p{};
    p.EMail.Ecrire(c.avant);
    p.AccepteEMailAdministration = c.admin;
    p.AutEmailProf = c.prof;
    AppliquerEmailResponsable(p, c.apres);
    EXPECT_EQ(p.AccepteEMailAdministration, c.adminApres) << c.avant << " -> " << c.apres;
    EXPECT_EQ(p.AutEmailProf, 0) << c.avant << " -> " << c.apres;
    EXPECT_EQ(p.EMail.Lire(), c.apres);
  }
}

TEST(SaisieResponsables, PasswordsAndLoginsHaveTheirLengths) {
  std::string mdp;
  EXPECT_FALSE(MotDePasseResponsableSaisi(" abcde ", mdp));
  ASSERT_TRUE(MotDePasseResponsableSaisi(" abcdef ", mdp));
  EXPECT_EQ(mdp, "ABCDEF");
  EXPECT_FALSE(EstIdentifiantResponsableAssezLong(" abcd "));
  EXPECT_TRUE(EstIdentifiantResponsableAssezLong("abcde"));
  TPersonneResponsable p{};
  EXPECT_EQ(TexteMotDePasseAffiche(p), "");
  p.MotDePasse.Ecrire(TMotDePasse::CoderTexte("SECRET"));
  EXPECT_EQ(TexteMotDePasseAffiche(p), "********");
}

// ---------------------------------------------------------------- the window

class FenetreResponsables : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserTelephoneEleve();
    InitialiserCivilite();
  }
  void SetUp() override {
    essai::Responsable::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    TDroitsAdministration droits{};
    droits.ModifFicheEleve = 1;
    ModifierDroitsSession(droits);
    eleve = Creer("MARTIN", "Paul");
    ASSERT_NE(eleve, 0u);
    Selectionner({eleve});
  }
  void TearDown() override {
    LibererFichesALiberer();
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    SuivreDroitsUtilisateurConnecte();
    essai::Responsable::TearDown();
  }
  void Selectionner(const std::vector<uint32_t>& idents) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t ident : idents) AjouterDansListeNumeros(table->DonnerReference(ident), ListesAnnexes[5].Selection);
    if (!idents.empty()) {
      ASSERT_TRUE(RechercherEleve(idents[0]));
    }
  }
  // The student's guardian record created with its first person's name.
  uint32_t DonnerResponsable(uint32_t ident, const std::string& nom) {
    const uint32_t r = CreerResponsableEssai(ModeleResponsable(nom, "Anne"));
    EXPECT_NE(r, 0u);
    TTableDomaine::TPosition position(*table);
    EXPECT_TRUE(RechercherEleve(ident));
    EXPECT_TRUE(ModifierResponsableEleve(Reference(r), false));
    return r;
  }
  TArticleResponsable DuEleve(uint32_t ident) { return LireResponsable(DonnerNumeroResponsable(Lire(ident).Responsables)); }
  static TFicheAffichageInfosResponsableSaisieIdentite& F() { return *FicheAffichageInfosResponsableSaisieIdentite; }
  template <class T>
  static T& C(TSessionHeadless& x, const std::string& nom) {
    return x.find<T>("FicheAffichageInfosResponsableSaisieIdentite." + nom);
  }
  // Clicks a panel (its entry opens) and answers the entry with `script`.
  static void Saisir(TSessionHeadless& x, const std::string& panneau, const TSessionHeadless::TScript& script) {
    x.script(panneau, script);
    x.click(&C<TLumPanel>(x, panneau));
  }
  static void TaperDansMasque(TSessionHeadless& x, const std::string& nom, const std::string& chiffres) {
    TMaskEdit& m = C<TMaskEdit>(x, nom);
    m.SetFocus();
    m.SelectAll();
    x.key(VK_DELETE);
    x.typeText(chiffres);
  }

  TSessionHeadless s;
  uint32_t eleve = 0;
};

// Without a record only the first name works; spaces store nothing and stay; a name creates and
// links the record, opens the first names' entry and makes the other fields usable.
TEST_F(FenetreResponsables, TheFirstNameCreatesTheRecord) {
  s.script("fenetre", [this](TSessionHeadless& x) {
    EXPECT_TRUE(C<TLumPanel>(x, "LumPanelNomResp1").Enabled());
    EXPECT_FALSE(C<TLumPanel>(x, "LumPanelPrenoms1").Enabled());
    EXPECT_FALSE(C<TLumPanel>(x, "LumPanelNomResp2").Enabled());
    EXPECT_FALSE(C<TCheckBox>(x, "CheckBoxDestinataire1").Enabled());
    Saisir(x, "LumPanelNomResp1", [](TSessionHeadless& y) {
      y.typeText("   ");
      y.key(VK_RETURN);
    });
    EXPECT_EQ(Lire(eleve).Responsables, 0u);
    EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);
    x.script("nom", [](TSessionHeadless& y) {
      y.typeText("DURAND");
      y.key(VK_TAB);
    });
    x.script("prenoms", [](TSessionHeadless& y) {
      EXPECT_TRUE(C<TLumPanel>(y, "LumPanelPrenoms1").Enabled());
      y.key(VK_ESCAPE);
    });
    x.click(&C<TLumPanel>(x, "LumPanelNomResp1"));
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelNomResp1").Caption(), "DURAND");
    EXPECT_TRUE(C<TLumPanel>(x, "LumPanelNomResp2").Enabled());
    EXPECT_TRUE(C<TCheckBox>(x, "CheckBoxDestinataire1").Enabled());
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  EXPECT_EQ(SaisirIdentiteResponsables(), mrOk);
  ASSERT_NE(Lire(eleve).Responsables, 0u);
  EXPECT_EQ(DuEleve(eleve).Personnes[0].Nom.Lire(), "DURAND");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Tab or Enter in an address line goes on to the next line; Enter in the e-mail does not; the
// prefix goes on to the mobile number.
TEST_F(FenetreResponsables, AddressLinesChainAndTheEmailStops) {
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    x.script("ligne 1", [](TSessionHeadless& y) {
      y.typeText("3 rue des Lilas & Roses");
      y.key(VK_TAB);
    });
    x.script("ligne 2", [](TSessionHeadless& y) {
      y.typeText("Bat. B");
      y.key(VK_RETURN);
    });
    x.script("ligne 3", [](TSessionHeadless& y) { y.key(VK_ESCAPE); });
    x.click(&C<TLumPanel>(x, "LumPanelAdresse1"));
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelAdresse1").Caption(), "3 rue des Lilas & Roses");
    Saisir(x, "LumPanelEmail1", [](TSessionHeadless& y) {
      y.typeText("anne@exemple.fr");
      y.key(VK_RETURN);
    });
    EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);
    // The prefix goes on to the mobile number.
    Saisir(x, "LumPanelIndicatif1", [](TSessionHeadless& y) {
      y.typeText("+33");
      y.key(VK_TAB);
    });
    EXPECT_EQ(Screen().ActiveControl(), &C<TMaskEdit>(x, "MaskPortable1"));
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  const TPersonneResponsable p = DuEleve(eleve).Personnes[0];
  EXPECT_EQ(p.Adresse1.Lire(), "3 rue des Lilas & Roses");
  EXPECT_EQ(p.Adresse2.Lire(), "Bat. B");
  EXPECT_EQ(p.EMail.Lire(), "anne@exemple.fr");
  EXPECT_EQ(p.AccepteEMailAdministration, 1);
  EXPECT_EQ(p.IndicatifPortable.Lire(), "+33");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The password field masks what is set and its entry never starts with it; 5 characters are
// refused, 6 lower-case letters are stored coded in upper case. A login of 4 characters is
// refused, one of 5 accepted.
TEST_F(FenetreResponsables, PasswordsAreMaskedAndLoginsChecked) {
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelMDP1").Caption(), "********");
    Saisir(x, "LumPanelMDP1", [](TSessionHeadless& y) {
      EXPECT_EQ(ChampSaisieSimpleCourant()->Text(), "");
      y.typeText("abcde");
      y.scriptResult(mrOk);  // too short
      y.key(VK_RETURN);
    });
    Saisir(x, "LumPanelMDP1", [](TSessionHeadless& y) {
      y.typeText("abcdef");
      y.key(VK_RETURN);
    });
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelMDP1").Caption(), "********");
    Saisir(x, "LumPanelIdentifiant1", [](TSessionHeadless& y) {
      y.key(VK_DELETE);
      y.typeText("abcd");
      y.scriptResult(mrOk);  // too short
      y.key(VK_RETURN);
    });
    Saisir(x, "LumPanelIdentifiant1", [](TSessionHeadless& y) {
      y.key(VK_DELETE);
      y.typeText("adura");
      y.key(VK_RETURN);
    });
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  const TPersonneResponsable p = DuEleve(eleve).Personnes[0];
  EXPECT_EQ(TCustomCodage::DecoderTexte(p.MotDePasse.Lire()), "ABCDEF");
  EXPECT_EQ(TCustomCodage::DecoderTexte(p.Identifiant.Lire()), "ADURA");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Emptying the mobile clears the SMS consent, a number ticks it; the number is stored as digits.
TEST_F(FenetreResponsables, TheMobileSetsTheSmsConsent) {
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    TaperDansMasque(x, "MaskPortable1", "0612345678");
    x.key(VK_RETURN);
    EXPECT_TRUE(C<TCheckBox>(x, "CheckBoxSMSResp1").Checked());
    EXPECT_TRUE(C<TCheckBox>(x, "CheckBoxSMSResp1").Enabled());
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(DuEleve(eleve).Personnes[0].TelephonePortable.Lire(), "0612345678");
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireSMS, 1);
  s.script("fenetre", [](TSessionHeadless& x) {
    EXPECT_EQ(C<TMaskEdit>(x, "MaskPortable1").EditText(), "06 12 34 56 78 --");
    TaperDansMasque(x, "MaskPortable1", "");
    x.key(VK_RETURN);
    EXPECT_FALSE(C<TCheckBox>(x, "CheckBoxSMSResp1").Checked());
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(DuEleve(eleve).Personnes[0].TelephonePortable.Lire(), "");
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireSMS, 0);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Two selected students whose first persons differ show the report-card box greyed; ticking it
// sets the flag for both; the other fields are off.
TEST_F(FenetreResponsables, SeveralStudentsShareTheBoxes) {
  const uint32_t autre = Creer("PETIT", "Luc");
  DonnerResponsable(eleve, "DURAND");
  DonnerResponsable(autre, "PETIT");
  for (uint32_t e : {eleve, autre}) {
    TTableDomaine::TPosition position(*responsables);
    ASSERT_TRUE(RechercherResponsable(DonnerNumeroResponsable(Lire(e).Responsables)));
    TArticleResponsable a = ResponsableCourant();
    a.Personnes[0].DestinataireBulletin = e == eleve ? 1 : 0;
    ASSERT_TRUE(ModifierArticleResponsable(a));
  }
  Selectionner({eleve, autre});
  s.script("fenetre", [](TSessionHeadless& x) {
    TCheckBox& b = C<TCheckBox>(x, "CheckBoxDestinataire1");
    EXPECT_EQ(b.State(), cbGrayed);
    EXPECT_FALSE(C<TLumPanel>(x, "LumPanelNomResp1").Enabled());
    EXPECT_FALSE(C<TMaskEdit>(x, "MaskPerso1").Enabled());
    x.click(&b);
    EXPECT_EQ(b.State(), cbChecked);
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireBulletin, 1);
  EXPECT_EQ(DuEleve(autre).Personnes[0].DestinataireBulletin, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Closing with an e-mail whose domain has no dot asks; No keeps the window open.
TEST_F(FenetreResponsables, AnInvalidEmailAsksAtClosing) {
  DonnerResponsable(eleve, "DURAND");
  {
    TTableDomaine::TPosition position(*responsables);
    ASSERT_TRUE(RechercherResponsable(DonnerNumeroResponsable(Lire(eleve).Responsables)));
    TArticleResponsable a = ResponsableCourant();
    a.Personnes[0].EMail.Ecrire("anne@exemple");
    ASSERT_TRUE(ModifierArticleResponsable(a));
  }
  s.script("fenetre", [](TSessionHeadless& x) {
    x.scriptResult(mrNo);
    x.script("encore", [](TSessionHeadless& y) {
      y.scriptResult(mrYes);
      y.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
    });
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  EXPECT_EQ(SaisirIdentiteResponsables(), mrOk);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A snapshot of a fixture student's persons, the password masked.
TEST_F(FenetreResponsables, Snapshot) {
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    VerifierImageReference(x, F(), "saisie_responsables");
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
}

// Contacts: a mobile number for rank 2 creates rank 2 only; leaving a field untouched writes
// nothing; an identity of 45 characters is stored whole and takes no 46th.
TEST_F(FenetreResponsables, EmergencyContactsAreCreatedByTheirFirstValue) {
  s.script("fenetre", [](TSessionHeadless& x) {
    EXPECT_FALSE(C<TPanel>(x, "PanelEleveResp").Visible());
    TaperDansMasque(x, "MaskPort2", "0699887766");
    x.key(VK_RETURN);
    TMaskEdit& perso1 = C<TMaskEdit>(x, "MaskPerso1");
    perso1.SetFocus();
    C<TMaskEdit>(x, "MaskProf1").SetFocus();
    EXPECT_EQ(CompterTelephonesEleveCourant(), 1u);
    x.script("identite", [](TSessionHeadless& y) {
      y.typeText(std::string(46, 'X'));
      y.key(VK_RETURN);
    });
    x.doubleClick(&C<TLumPanel>(x, "LumPanelPersonne3"));
    VerifierImageReference(x, F(), "saisie_contacts_urgence");
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  EXPECT_EQ(SaisirContactsUrgence(), mrOk);
  ASSERT_TRUE(RechercherEleve(eleve));
  EXPECT_FALSE(PositionnerTelephoneEleveCourant(1));
  ASSERT_TRUE(PositionnerTelephoneEleveCourant(2));
  EXPECT_EQ(TelephoneCourant().Portable.Lire(), "0699887766");
  EXPECT_EQ(TelephoneCourant().Identite.Lire(), "");
  ASSERT_TRUE(PositionnerTelephoneEleveCourant(3));
  EXPECT_EQ(TelephoneCourant().Identite.Lire(), std::string(45, 'X'));
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Enter in a contact's number stores it; from a personal number the focus then leaves the row's
// fields for the title strip, so keys typed after it change nothing, while the other numbers keep
// the focus.
TEST_F(FenetreResponsables, APersonalNumbersKeyEndsItsEntryOnTheTitleStrip) {
  const struct {
    const char* champ;
    bool versTitre;
  } cas[] = {{"MaskPerso2", true}, {"MaskPerso3", true}, {"MaskProf1", false}, {"MaskPort1", false}};
  s.script("fenetre", [&](TSessionHeadless& x) {
    for (const auto& c : cas) {
      TaperDansMasque(x, c.champ, "0123456789");
      x.key(VK_RETURN);
      TWinControl* focus = F().ActiveControl();
      EXPECT_EQ(focus == &C<TLumPanel>(x, "LumPanelPersonneUrgence"), c.versTitre) << c.champ;
      EXPECT_EQ(focus == &C<TMaskEdit>(x, c.champ), !c.versTitre) << c.champ;
      if (c.versTitre) x.typeText("55");
    }
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  EXPECT_EQ(SaisirContactsUrgence(), mrOk);
  ASSERT_TRUE(RechercherEleve(eleve));
  ASSERT_TRUE(PositionnerTelephoneEleveCourant(1));
  EXPECT_EQ(TelephoneCourant().Professionnel.Lire(), "0123456789");
  EXPECT_EQ(TelephoneCourant().Portable.Lire(), "0123456789");
  for (uint32_t rang : {2u, 3u}) {
    ASSERT_TRUE(PositionnerTelephoneEleveCourant(rang));
    EXPECT_EQ(TelephoneCourant().Personnel.Lire(), "0123456789") << rang;
  }
}

// One window at a time: a second opening while it shows answers 2.
TEST_F(FenetreResponsables, OneWindowAtATime) {
  s.script("fenetre", [](TSessionHeadless& x) {
    EXPECT_EQ(SaisirContactsUrgence(), 2);
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  EXPECT_EQ(SaisirIdentiteResponsables(), mrOk);
}

// The combos write at once: a situation into the person, a kinship link into the student.
TEST_F(FenetreResponsables, CombosWriteTheCivilityTheSituationAndTheKinship) {
  ASSERT_TRUE(CreerCivilite("Ambassadeur"));
  const uint32_t ambassadeur = TableCivilite().NumeroCourant();
  ASSERT_TRUE(CreerSituation("Salari\xE9", "S"));
  const uint32_t situation = TableSituation().NumeroCourant();
  ASSERT_TRUE(CreerLienParente("M\xE8re"));
  const uint32_t mere = TableLienParente().NumeroCourant();
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    // The civilities' combo draws its own rows and still takes the keyboard: down to the new
    // civility.
    TComboBox& civilite = C<TComboBox>(x, "CBCivilite2");
    EXPECT_EQ(civilite.Style(), csOwnerDrawFixed);
    civilite.SetFocus();
    for (int n = 0; n < 10 && civilite.Text() != "Ambassadeur"; ++n) x.key(VK_DOWN);
    EXPECT_EQ(civilite.Text(), "Ambassadeur");
    for (const char* nom : {"CBSituation1", "CBLienParente2"}) {
      TComboBox& c = C<TComboBox>(x, nom);
      c.SetFocus();
      x.key(VK_DOWN);  // the first value after the empty item
    }
    EXPECT_EQ(C<TLabel>(x, "LabelLienDeParente1").Caption(), "Lien avec Paul");
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(DuEleve(eleve).Personnes[0].Situation, situation);
  EXPECT_EQ(DuEleve(eleve).Personnes[1].Civilite, ambassadeur);
  EXPECT_EQ(DuEleve(eleve).Personnes[0].Civilite, 0u);
  EXPECT_EQ(Lire(eleve).LienParente2, mere);
  EXPECT_EQ(Lire(eleve).LienParente1, 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The numbers of children are whole numbers; the second person's first name gives a login; without
// a record a number says so and changes nothing.
TEST_F(FenetreResponsables, ChildrenCountsAndTheSecondPersonsLogin) {
  s.script("sans responsable", [](TSessionHeadless& x) {
    x.scriptResult(mrOk);  // no guardian record
    // The panel is off; its handler still refuses without a record.
    EXPECT_FALSE(C<TLumPanel>(x, "LumPanelNbACharge").Enabled());
    F().LumPanelChampMouseUp(&C<TLumPanel>(x, "LumPanelNbACharge"), mbLeft, 0, 1, 1);
    EXPECT_EQ(x.pendingScripts(), 0u);
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(Lire(eleve).Responsables, 0u);
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    x.script("enfants", [](TSessionHeadless& y) {
      y.typeText("3");
      y.key(VK_RETURN);
    });
    x.script("second degre", [](TSessionHeadless& y) { y.key(VK_ESCAPE); });
    x.click(&C<TLumPanel>(x, "LumPanelNbACharge2"));
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelNbACharge2").Caption(), "3");
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelIdentifiant2").Caption(), "");
    x.script("nom", [](TSessionHeadless& y) {
      y.typeText("  LEROY");
      y.key(VK_RETURN);
    });
    x.script("prenoms", [](TSessionHeadless& y) { y.key(VK_ESCAPE); });
    x.click(&C<TLumPanel>(x, "LumPanelNomResp2"));
    EXPECT_FALSE(C<TLumPanel>(x, "LumPanelIdentifiant2").Caption().empty());
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  const TPersonneResponsable p = DuEleve(eleve).Personnes[1];
  EXPECT_EQ(p.NombreEnfantsACharge, 3);
  EXPECT_EQ(p.Nom.Lire(), "LEROY");
  EXPECT_NE(TCustomCodage::DecoderTexte(p.Identifiant.Lire()).find("LEROY"), std::string::npos);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// The contacts' SMS consents: a box of rank 1 creates the missing contact, then sets the consent
// of its number.
TEST_F(FenetreResponsables, AContactsSmsConsentCreatesTheContact) {
  s.script("fenetre", [](TSessionHeadless& x) {
    TCheckBox* b = new TCheckBox(&F());
    b->Tag = 1;
    b->SetChecked(true);
    F().CheckBoxSMSContactProMouseUp(b, mbLeft, 0, 1, 1);
    b->SetChecked(false);
    F().CheckBoxSMSContactPersoMouseUp(b, mbLeft, 0, 1, 1);
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirContactsUrgence();
  ASSERT_TRUE(RechercherEleve(eleve));
  EXPECT_EQ(CompterTelephonesEleveCourant(), 1u);
  ASSERT_TRUE(PositionnerTelephoneEleveCourant(1));
  EXPECT_EQ(TelephoneCourant().SMSProfessionnel, 1);
  EXPECT_EQ(TelephoneCourant().SMSPersonnel, 0);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A person without a password is offered a drawn one of 12 characters in the entry (never in the
// field); validating it stores it.
TEST_F(FenetreResponsables, APersonWithoutPasswordIsOfferedOne) {
  DonnerResponsable(eleve, "DURAND");
  {
    TTableDomaine::TPosition position(*responsables);
    ASSERT_TRUE(RechercherResponsable(DonnerNumeroResponsable(Lire(eleve).Responsables)));
    ASSERT_TRUE(ModifierMotDePasseResponsable(1, "", false));
  }
  std::string propose;
  s.script("fenetre", [&propose](TSessionHeadless& x) {
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelMDP1").Caption(), "");
    Saisir(x, "LumPanelMDP1", [&propose](TSessionHeadless& y) {
      propose = ChampSaisieSimpleCourant()->Text();
      y.key(VK_RETURN);
    });
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelMDP1").Caption(), "********");
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(propose.size(), 12u);
  EXPECT_EQ(TCustomCodage::DecoderTexte(DuEleve(eleve).Personnes[0].MotDePasse.Lire()), propose);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// An attached button chooses in its list: the chosen situation is stored and shown in the combo.
TEST_F(FenetreResponsables, TheSituationButtonStoresTheChosenValue) {
  ASSERT_TRUE(CreerSituation("Salari\xE9", "S"));
  const uint32_t situation = TableSituation().NumeroCourant();
  DonnerResponsable(eleve, "DURAND");
  s.script("fenetre", [](TSessionHeadless& x) {
    x.script("liste", [](TSessionHeadless& y) {
      TLumStringList& l = y.find<TFicheListeSelection>("FicheListeSelection").Liste();
      y.advance(600);
      const TRect r = l.DonnerRectCellule(2, l.FixedRows());
      y.click(&l, {r.Left + 5, r.Top + 5});
      y.click("BtnValider");
    });
    x.click(&C<TControl>(x, "OvcAttachedButtonCBSituation1"));
    EXPECT_EQ(C<TComboBox>(x, "CBSituation1").Text(), "Salari\xC3\xA9");
    x.click("FicheAffichageInfosResponsableSaisieIdentite.BtnFermer");
  });
  SaisirIdentiteResponsables();
  EXPECT_EQ(DuEleve(eleve).Personnes[0].Situation, situation);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
