#include "screens/people/EcnChoixFicheEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorClasse.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Answers every question as told and keeps what was shown, with its kind.
struct TAfficheurChoix : IAfficheurMessages {
  std::vector<std::string> messages;
  std::vector<int32_t> genres;
  bool oui = false;
  int32_t Afficher(const std::string& m, const std::string&, int32_t genre, uint32_t) override {
    messages.push_back(m);
    genres.push_back(genre);
    return oui ? reponseOui : 7;  // 7: No
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

TTableDomaine* const* TablesChoix() {
  static TTableDomaine* tables[] = {&TableEtablissement(), &TableLieu(),   &TableDepartement(),
                                    &TablePays(),          &TableStatutEleve(), &TableProvenance(),
                                    &TableMotifDeSortie(), &TableMEF(),     &TableClasse(), nullptr};
  return tables;
}

// Students and the choosers' tables in one base; the choosers' window headless.
class ChoixFiche : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserEtablissement();
    InitialiserDepartement();
    InitialiserPays();
    InitialiserLieu();
    InitialiserStatutEleve();
    InitialiserProvenance();
    InitialiserMotifDeSortie();
    InitialiserMEF();
    InitialiserClasse();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    FinaliserComposantsUI();
    for (TTableDomaine* const* t = TablesChoix(); *t != nullptr; ++t)
      EnregistrerFamilleRequetes(uint32_t((*t)->Description().Famille) << 16, 0, nullptr);
    essai::Eleve::TearDown();
  }
  static TLumStringList& Liste(TSessionHeadless& x) { return x.find<TFicheListeSelection>("FicheListeSelection").Liste(); }
  // A click in a cell of the list (row 1 is the creation row, data rows follow).
  static void Cliquer(TSessionHeadless& x, int32_t col, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(col, row);
    x.click(&l, {r.Left + 5, r.Top + 5});
  }
  static void Taper(TSessionHeadless& x, const std::string& texte) {
    if (!texte.empty()) x.typeText(texte);
    x.key(VK_RETURN);
  }
  static uint32_t Ecole(const std::string& code, const std::string& sigle, const std::string& nom, const std::string& ville) {
    return CreerEtablissement(code, sigle, nom, ville) ? TableEtablissement().NumeroCourant() : 0;
  }
  TSessionHeadless s;
  TAfficheurChoix afficheur;
  essai::TDossierEssai dossier{"choix_fiche"};
};

// A school is typed on the creation row column by column (Enter after each); its code may stay
// empty; the window stays open meanwhile and validating gives the new school.
TEST_F(ChoixFiche, ASchoolTypedOnTheCreationRowIsCreatedEvenWithoutCode) {
  s.script("creation", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
  s.script("code", [](TSessionHeadless& x) { Taper(x, ""); });
  s.script("sigle", [](TSessionHeadless& x) {
    EXPECT_EQ(TableEtablissement().Nombre(), 0u);
    Taper(x, "LGT");
  });
  s.script("nom", [](TSessionHeadless& x) { Taper(x, "Lyc\xC3\xA9" "e Ampère"); });
  s.script("ville", [](TSessionHeadless& x) {
    EXPECT_EQ(SaisieChoixFiche()[2], "Lyc\xE9" "e Amp\xE8re");
    EXPECT_EQ(TableEtablissement().Nombre(), 0u);
    Taper(x, "Lyon");
  });
  s.script("valider", [](TSessionHeadless& x) {
    EXPECT_EQ(TableEtablissement().Nombre(), 1u);
    EXPECT_EQ(Liste(x).RowCount() - Liste(x).FixedRows(), 1);
    x.click("BtnValider");
  });
  ASSERT_TRUE(ChoisirEtablissement());
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_NE(ArticleChoixFiche(), 0u);
  EXPECT_EQ(TableEtablissement().NumeroCourant(), ArticleChoixFiche());
  EXPECT_EQ(EtablissementCourant().Code.Lire(), "");
  EXPECT_EQ(EtablissementCourant().Sigle.Lire(), "LGT");
  EXPECT_EQ(EtablissementCourant().Nom.Lire(), "Lyc\xE9" "e Amp\xE8re");
  EXPECT_EQ(EtablissementCourant().Ville.Lire(), "Lyon");
  EXPECT_TRUE(afficheur.messages.empty());
}

// The type may not stay empty: Enter is ignored there, Escape ends the entry only (the window
// stays), and no school is made; "Annuler" and "Valider" are as before afterwards.
TEST_F(ChoixFiche, ASchoolWithoutTypeIsNotCreatedAndEscapeKeepsTheWindow) {
  bool annuler = false, valider = true;
  s.script("creation", [&](TSessionHeadless& x) {
    TFicheListeSelection& f = x.find<TFicheListeSelection>("FicheListeSelection");
    annuler = f.BtnAnnuler->Cancel;
    valider = f.BtnValider->Default();
    Cliquer(x, 0, 1);
  });
  s.script("code", [](TSessionHeadless& x) {
    TFicheListeSelection& f = x.find<TFicheListeSelection>("FicheListeSelection");
    EXPECT_FALSE(f.BtnAnnuler->Cancel);
    EXPECT_FALSE(f.BtnValider->Default());
    Taper(x, "0691234A");
  });
  s.script("sigle vide", [](TSessionHeadless& x) {
    x.key(VK_RETURN);   // ignored: the entry goes on
    x.key(VK_ESCAPE);
  });
  s.script("toujours ouverte", [&](TSessionHeadless& x) {
    TFicheListeSelection& f = x.find<TFicheListeSelection>("FicheListeSelection");
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(annuler);
    EXPECT_EQ(f.BtnAnnuler->Cancel, annuler);
    EXPECT_EQ(f.BtnValider->Default(), valider);
    EXPECT_EQ(TableEtablissement().Nombre(), 0u);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirEtablissement());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(TableEtablissement().Nombre(), 0u);
}

// The school chooser with three schools, in type, name and town order.
TEST_F(ChoixFiche, TheSchoolChooserShowsItsSchools) {
  Ecole("0690001A", "LGT", "Lyc\xE9" "e du Parc", "Lyon");
  Ecole("0130002B", "CLG", "Coll\xE8ge Mistral", "Avignon");
  Ecole("", "LP", "Lyc\xE9" "e Jean Moulin", "Albi");
  s.script("vue", [](TSessionHeadless& x) {
    EXPECT_EQ(Liste(x).RowCount() - Liste(x).FixedRows(), 3);
    VerifierImageReference(x, x.find<TFicheListeSelection>("FicheListeSelection"), "choix_etablissement");
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(ChoisirEtablissement());
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A school a student refers to goes only after a Yes; a status a student has is kept with a
// message and no question.
TEST_F(ChoixFiche, AUsedSchoolGoesAfterYesAndAUsedStatusStaysWithAMessage) {
  const uint32_t ecole = Ecole("0690001A", "LGT", "Lyc\xE9" "e du Parc", "Lyon");
  ASSERT_TRUE(CreerStatutEleve("Scolaire"));
  const uint32_t statut = TableStatutEleve().NumeroCourant();
  TArticleEleve a = Modele("Durand", "Anne");
  a.EtablissementCourant = ecole;
  a.StatutCourant = statut;
  ASSERT_NE(Creer(a), 0u);
  const auto supprimerPremier = [](TSessionHeadless& x) {
    Cliquer(x, 0, 2);
    Liste(x).SetFocus();   // the selection gave "Valider" the focus
    x.key(VK_DELETE);
    x.click("BtnAnnuler");
  };
  s.script("statut", supprimerPremier);
  ChoisirStatutEleve();
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.genres[0], kmInformation);
  EXPECT_TRUE(TableStatutEleve().Existe(statut));

  s.script("non", supprimerPremier);
  ChoisirEtablissement();
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(afficheur.genres[1], kmConfirmation);
  EXPECT_NE(afficheur.messages[1].find("\r\n"), std::string::npos);
  EXPECT_TRUE(TableEtablissement().Existe(ecole));
  afficheur.oui = true;
  s.script("oui", supprimerPremier);
  ChoisirEtablissement();
  EXPECT_EQ(afficheur.messages.size(), 3u);
  EXPECT_EQ(TableEtablissement().Nombre(), 0u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Places: the label is unique, so a second place of that label cannot be made whatever its INSEE
// code; an INSEE code typed longer keeps its first 5 characters.
TEST_F(ChoixFiche, PlacesAreUniqueByLabelAndKeepFiveCharactersOfTheirCode) {
  ASSERT_TRUE(CreerLieu(0, 0, "Lyon"));
  s.script("creation", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
  s.script("double", [](TSessionHeadless& x) { Taper(x, "LYON"); });
  s.script("code", [](TSessionHeadless& x) {
    EXPECT_EQ(TableLieu().Nombre(), 1u);
    const TRect r = Liste(x).DonnerRectCellule(1, 2);
    x.doubleClick(&Liste(x), {r.Left + 5, r.Top + 5});
  });
  s.script("insee", [](TSessionHeadless& x) { Taper(x, "69123456"); });
  s.script("fin", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  ChoisirLieu();
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Ce nom est d\xE9j\xE0 dans la liste.");
  ASSERT_TRUE(RechercherLieuParNom("Lyon"));
  EXPECT_EQ(LieuCourant().CodePostal.Lire(), "69123");
}

// Typing in the place list selects the first place whose label is not lower, the last one past
// every label.
TEST_F(ChoixFiche, TypingInThePlaceListSelectsTheFirstLabelNotLower) {
  EXPECT_EQ(LigneLieuDeTexte("Lyon"), 0);   // no place
  for (const char* nom : {"Albi", "Lyon", "Nantes"}) ASSERT_TRUE(CreerLieu(0, 0, nom));
  const struct {
    const char* texte;
    int32_t ligne;
  } cas[] = {{"", 1}, {"a", 1}, {"Alc", 2}, {"lyon", 2}, {"M", 3}, {"Nantes", 3}, {"Zurich", 3}, {"\xFF", 3}};
  for (const auto& c : cas) EXPECT_EQ(LigneLieuDeTexte(c.texte), c.ligne) << c.texte;
  // Typed in the list, past every label: the last place is the chosen one.
  s.script("taper", [](TSessionHeadless& x) {
    Liste(x).SetFocus();
    x.typeText("zz");
    x.click("BtnValider");
  });
  ASSERT_TRUE(ChoisirLieu());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(LieuCourant().Nom.Lire(), "Nantes");
}

// A course of study is typed as its national number, two codes and label; the creation keeps
// the number too.
TEST_F(ChoixFiche, ACourseOfStudyIsCreatedFromItsFourColumns) {
  s.script("creation", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
  s.script("matricule", [](TSessionHeadless& x) { Taper(x, "23110010001"); });
  s.script("code 1", [](TSessionHeadless& x) { Taper(x, "2001"); });
  s.script("code 2", [](TSessionHeadless& x) { Taper(x, "10"); });
  s.script("libelle", [](TSessionHeadless& x) {
    EXPECT_EQ(TableMEF().Nombre(), 0u);
    Taper(x, "2NDE GENERALE");
  });
  s.script("valider", [](TSessionHeadless& x) { x.click("BtnValider"); });
  ASSERT_TRUE(ChoisirFormation());
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(TableMEF().Nombre(), 1u);
  EXPECT_EQ(MEFCourant().CodeFormation.Lire(), "2001");
  EXPECT_EQ(MEFCourant().CodeSpecialite.Lire(), "10");
  EXPECT_EQ(MEFCourant().Libelle.Lire(), "2NDE GENERALE");
  EXPECT_EQ(MEFCourant().CodeMEF.Lire(), "23110010001");
}

// The blank first class is never listed; a class is created by its name, and a name already
// taken is refused with the message.
TEST_F(ChoixFiche, TheClassChooserHidesTheBlankClassAndRefusesATakenName) {
  ASSERT_TRUE(CreerClasse("2A"));
  const uint32_t avant = TableClasse().Nombre();
  s.script("creation", [avant](TSessionHeadless& x) {
    EXPECT_EQ(Liste(x).RowCount() - Liste(x).FixedRows(), int32_t(avant) - 1);
    Cliquer(x, 0, 1);
  });
  s.script("nom", [](TSessionHeadless& x) { Taper(x, "2B"); });
  s.script("double", [](TSessionHeadless& x) { Cliquer(x, 0, 1); });
  s.script("nom pris", [](TSessionHeadless& x) { Taper(x, "2a"); });
  s.script("choisir 2B", [](TSessionHeadless& x) {
    Cliquer(x, 0, 3);   // the rows: 2A, 2B
    x.click("BtnValider");
  });
  ASSERT_TRUE(ChoisirClasse());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(TableClasse().Nombre(), avant + 1);
  EXPECT_EQ(ArticleDe<TArticleClasse>(TableClasse()).Nom.Lire(), "2B");
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Ce nom est d\xE9j\xE0 dans la liste.");
}

// A place's département and country are chosen in a second list over the first and written at
// once; the first list goes on afterwards and gives its place.
TEST_F(ChoixFiche, APlacesDepartementAndCountryAreChosenInASecondList) {
  ASSERT_TRUE(CreerDepartement("13", "Bouches-du-Rh\xF4ne"));
  ASSERT_TRUE(CreerDepartement("69", "Rh\xF4ne"));
  const uint32_t rhone = TableDepartement().NumeroCourant();
  ASSERT_TRUE(CreerPays("ATL", "Atlantide", "atlante"));
  const uint32_t atlantide = TablePays().NumeroCourant();
  const int32_t ligneAtlantide = int32_t(DonnerPositionArticleXi(TablePays().Xi(), atlantide, 2));
  ASSERT_TRUE(CreerLieu(0, 0, "Lyon"));
  const uint32_t lyon = TableLieu().NumeroCourant();
  const auto ouvrir = [](int32_t col) {
    return [col](TSessionHeadless& x) {
      x.advance(600);
      const TRect r = Liste(x).DonnerRectCellule(col, 2);
      x.doubleClick(&Liste(x), {r.Left + 5, r.Top + 5});
    };
  };
  const auto choisir = [](int32_t ligne) {
    return [ligne](TSessionHeadless& x) {
      TFicheListeSelection* seconde = dynamic_cast<TFicheListeSelection*>(x.topModalForm());
      ASSERT_NE(seconde, nullptr);
      ASSERT_EQ(seconde, FicheListeSelection);
      TLumStringList& l = seconde->Liste();
      x.advance(600);
      const TRect r = l.DonnerRectCellule(0, ligne);
      x.click(&l, {r.Left + 5, r.Top + 5});
      x.click(seconde->BtnValider);
    };
  };
  s.script("departement", ouvrir(2));
  s.script("Rhone", choisir(2));   // by code: 13, 69
  s.script("pays", ouvrir(3));
  s.script("Atlantide", choisir(ligneAtlantide));
  s.script("valider", [](TSessionHeadless& x) {
    EXPECT_EQ(Liste(x).RowCount() - Liste(x).FixedRows(), 1);
    x.click("BtnValider");
  });
  ASSERT_TRUE(ChoisirLieu());
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ArticleChoixFiche(), lyon);
  EXPECT_EQ(TableLieu().NumeroCourant(), lyon);
  EXPECT_EQ(LieuCourant().Departement, rhone);
  EXPECT_EQ(LieuCourant().Pays, atlantide);
}

}  // namespace
}  // namespace korvale
