#include "screens/grades/EcnAppreciationGenerique.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciationGenerique.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffBulletin.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/grades/PageBulletinDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The genre of every caller's column kind, with and without the variant; a kind outside 1..11
// keeps the previous genre.
TEST(AssistantAppreciations, GenreSelonLaColonne) {
  struct Cas {
    int32_t colonne;
    bool variante;
    uint8_t precedent, genre;
  };
  const Cas cas[] = {{1, false, 9, 0}, {2, false, 9, 1},  {3, false, 9, 2},  {4, false, 9, 6},  {5, false, 9, 7},
                     {6, false, 9, 8}, {7, false, 9, 3},  {8, false, 9, 4},  {9, false, 9, 5},  {10, false, 0, 9},
                     {11, false, 0, 10}, {1, true, 9, 3}, {2, true, 9, 4},   {3, true, 9, 5},   {4, true, 9, 6},
                     {0, false, 7, 7}, {12, true, 5, 5},  {-1, false, 2, 2}};
  for (const Cas& c : cas)
    EXPECT_EQ(GenreAssistantAppreciation(c.colonne, c.variante, c.precedent), c.genre) << c.colonne << " " << c.variante;
  EXPECT_EQ(TitreGenreAppreciation(4), "Autonomie");
  EXPECT_EQ(TitreGenreAppreciation(11), "");
  const std::string q = QuestionSuppressionFamille(3);
  EXPECT_NE(q.find(" 3 "), std::string::npos) << q;
  EXPECT_EQ(std::count(q.begin(), q.end(), '\n'), 2);
}

// The report-card school with its ready-made appreciations, the screens' installers started and
// the report card of ALBERT docked in a host window.
class Assistant : public essai::PageBulletinDeTest {
 protected:
  void AvantBase() override {
    PageBulletinDeTest::AvantBase();
    InitialiserAppreciationGenerique();
  }
  void SetUp() override {
    PageBulletinDeTest::SetUp();
    autre = CreerP("AUTRE");
    ASSERT_NE(autre, 0u);
  }
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    PageBulletinDeTest::TearDown();
    for (uint32_t famille : {0x680000u, 0x690000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  uint32_t Famille(uint8_t genre, const std::string& nom, uint32_t proprietaire = 0) {
    return CreerFamilleGenerique(genre, nom, proprietaire) ? TableFamilleGenerique().NumeroCourant() : 0;
  }
  uint32_t Appreciation(uint32_t famille, const std::string& texte, uint32_t proprietaire = 0) {
    return CreerAppreciationGenerique(famille, texte, proprietaire) ? TableAppreciationGenerique().NumeroCourant() : 0;
  }
  void Carte() {
    Selectionner(3, {classe});
    Selectionner(5, {elevesA[0]});
    ActiverBulletin(zone);
    fenetre->Show();
    s.processMessages();
  }
  // Clicks (or double-clicks) the first cell of grid row `row` of a list.
  void Cliquer(TLumStringList& l, int32_t row, bool double_ = false) {
    s.advance(600);
    const TRect r = l.DonnerRectCellule(0, row);
    if (double_) s.doubleClick(&l, {r.Left + 5, r.Top + 5});
    else s.click(&l, {r.Left + 5, r.Top + 5});
  }
  std::string TexteLigne(const TLigneAppreciationAssistant& l) {
    std::string t;
    TableAppreciationGenerique().SurReference(l.Appreciation, [&] { return t = AppreciationGeneriqueCourante().Texte.Lire(), true; });
    return t;
  }

  uint32_t autre = 0;
};

// A teacher sees the school's families and appreciations and his own, not another teacher's; the
// school's come first; he may rename or delete only his own records, the administration every
// record.
TEST_F(Assistant, CeQueVoitUnProfesseur) {
  const uint32_t commune = Famille(0, "Travail"), sienne = Famille(0, "Mes remarques", prof);
  const uint32_t autrui = Famille(0, "Celles d'un autre", autre), ailleurs = Famille(1, "Progres");
  ASSERT_NE(commune * sienne * autrui * ailleurs, 0u);
  Appreciation(commune, "Bon travail", prof);
  Appreciation(commune, "Travail serieux");
  Appreciation(commune, "Peut mieux faire", autre);
  Appreciation(commune, "Assez bien");
  const auto familles = [](uint8_t genre, uint32_t p) {
    std::vector<uint32_t> v;
    for (const TLigneFamilleAssistant& l : FamillesAssistant(genre, p)) v.push_back(l.Famille);
    return v;
  };
  EXPECT_EQ(familles(0, prof), (std::vector<uint32_t>{sienne, commune})) << "name order";
  EXPECT_EQ(familles(0, 0), (std::vector<uint32_t>{commune})) << "the administration: the school's";
  EXPECT_EQ(familles(1, prof), (std::vector<uint32_t>{ailleurs}));
  const std::vector<TLigneAppreciationAssistant> a = AppreciationsAssistant(commune, prof);
  std::vector<std::string> textes;
  for (const auto& l : a) textes.push_back(TexteLigne(l) + (l.Commune ? " (c)" : ""));
  EXPECT_EQ(textes, (std::vector<std::string>{"Assez bien (c)", "Travail serieux (c)", "Bon travail"}));
  ModifierProfesseurConnecte(prof);
  EXPECT_FALSE(PeutModifierGenerique(0)) << "a common family";
  EXPECT_TRUE(PeutModifierGenerique(prof));
  EXPECT_FALSE(PeutModifierGenerique(autre));
  ModifierProfesseurConnecte(0);
  EXPECT_TRUE(PeutModifierGenerique(0));
  EXPECT_TRUE(PeutModifierGenerique(autre));
}

// Opened over the report card for an appreciation column with the variant: the genre's families
// and title; a double click on an appreciation closes it with OK and the caller reads that
// appreciation as the current record; an entry counts as in progress while it is open.
TEST_F(Assistant, DoubleClicSurUneAppreciation) {
  const uint32_t f = Famille(4, "Autonomie en classe");
  ASSERT_NE(f, 0u);
  Appreciation(f, "Travaille seul");
  const uint32_t choisie = Appreciation(f, "Sait chercher de l'aide");
  ASSERT_NE(Famille(0, "Autre genre"), 0u);
  Carte();
  bool enCours = false;
  size_t familles = 0;
  s.script("assistant", [&](TSessionHeadless&) {
    TFicheAppreciation& a = *FicheAppreciation;
    enCours = CrochetSaisieSpecialiseeEnCours && CrochetSaisieSpecialiseeEnCours();
    familles = a.Familles.size();
    ASSERT_EQ(a.Appreciations.size(), 2u) << "the first family selected";
    EXPECT_FALSE(a.BtnValider->Enabled());
    Cliquer(*a.ListeAppreciation, a.ListeAppreciation->FixedRows(), true);  // the first in text order
  });
  const TResultatAssistant r = OuvrirAssistantAppreciations(2, true);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(GenreAssistantCourant(), 4);
  EXPECT_TRUE(enCours);
  EXPECT_FALSE(CrochetSaisieSpecialiseeEnCours && CrochetSaisieSpecialiseeEnCours());
  EXPECT_EQ(familles, 1u);
  EXPECT_TRUE(r.Valide);
  EXPECT_FALSE(r.PasserEnSaisie);
  EXPECT_EQ(TableAppreciationGenerique().NumeroCourant(), choisie);
  EXPECT_EQ(AppreciationGeneriqueCourante().Texte.Lire(), "Sait chercher de l'aide");
}

// Deleting a family of three appreciations asks the composed question; Yes removes the four
// records, and the question's box taking the focus does not close the assistant; a click outside
// it afterwards closes it as cancelled. (A script's input is handled once the script returns: each
// step is its own script.)
TEST_F(Assistant, SuppressionPuisClicAuDehors) {
  const uint32_t travail = Famille(0, "Attitude et travail");  // first in name order: selected on opening
  ASSERT_NE(Famille(0, "Conduite"), 0u);
  for (const char* t : {"Bon travail", "Travail serieux", "Assez bien"}) ASSERT_NE(Appreciation(travail, t), 0u);
  Carte();
  bool ouverteApresQuestion = false;
  uint32_t choisie = 0;
  s.script("supprimer", [&](TSessionHeadless& x) {
    ASSERT_EQ(FicheAppreciation->Familles.size(), 2u);
    choisie = FicheAppreciation->FamilleCourante;
    FicheAppreciation->ListeFamille->SetFocus();
    x.key(VK_DELETE);
  });
  s.scriptResult(mrYes);
  s.script("dehors", [&](TSessionHeadless& x) {
    ouverteApresQuestion = FicheAppreciation->ModalResult == mrNone;
    x.advance(600);
    x.click(FicheAffichageBulletin->BulletinEleve, {20, 20});  // above the assistant
  });
  const TResultatAssistant r = OuvrirAssistantAppreciations(1, false);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(choisie, travail);
  EXPECT_TRUE(ouverteApresQuestion);
  EXPECT_FALSE(r.Valide);
  EXPECT_EQ(TableFamilleGenerique().Nombre(), 1u);
  EXPECT_EQ(CompterAppreciationsDeLaFamille(travail), 0u);
  EXPECT_EQ(TableAppreciationGenerique().Nombre(), 0u);
}

// A teacher cannot delete a common family: refused with a message, nothing deleted.
TEST_F(Assistant, FamilleCommuneNonSupprimableParUnProfesseur) {
  const uint32_t commune = Famille(0, "Travail");
  ASSERT_NE(Appreciation(commune, "Bon travail"), 0u);
  Carte();
  ModifierProfesseurConnecte(prof);
  s.script("supprimer", [&](TSessionHeadless& x) {
    ASSERT_EQ(FicheAppreciation->Familles.size(), 1u);
    FicheAppreciation->ListeFamille->SetFocus();
    x.key(VK_DELETE);
  });
  s.scriptResult(mrOk);  // the refusal's message
  s.script("fermer", [&](TSessionHeadless& x) { x.click(FicheAppreciation->BtnFermer); });
  const TResultatAssistant r = OuvrirAssistantAppreciations(1, false);
  ModifierProfesseurConnecte(0);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(r.Valide);
  EXPECT_EQ(TableFamilleGenerique().Nombre(), 1u);
  EXPECT_EQ(TableAppreciationGenerique().Nombre(), 1u);
}

// The assistant with two families, the first one's appreciations listed.
TEST_F(Assistant, ImageDeLAssistant) {
  const uint32_t travail = Famille(0, "Attitude et travail");  // first in name order: selected on opening
  ASSERT_NE(Famille(0, "Conduite en classe"), 0u);
  for (const char* t : {"Bon travail, continuez ainsi.", "Des efforts sont encore attendus \xE0 l'oral.",
                        "Ensemble satisfaisant."})
    ASSERT_NE(Appreciation(travail, t), 0u);
  Carte();
  uint32_t choisie = 0;
  s.script("placer", [&](TSessionHeadless&) { FicheAppreciation->SetBounds(40, 40, 640, 220); });
  s.script("image", [&](TSessionHeadless& x) {
    choisie = FicheAppreciation->FamilleCourante;
    VerifierImageReference(x, *FicheAppreciation, "assistant_appreciations");
    x.click(FicheAppreciation->BtnFermer);
  });
  const TResultatAssistant r = OuvrirAssistantAppreciations(1, false);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(choisie, travail);
  EXPECT_FALSE(r.Valide);
}

// Over a base without the ready-made appreciations' tables the assistant opens with empty lists
// and leaves the base's tables as they were (no table registered or declared on the fly), whether
// or not the process registered the tables: here they are, after the base was made (as a unit
// that started later leaves them), so the base does not hold them.
using SansTablesGeneriques = essai::PageBulletinDeTest;
TEST_F(SansTablesGeneriques, LAssistantNAjouteAucuneTable) {
  InitialiserAppreciationGenerique();
  const TTableDomaine* familles = DonnerTableDomaine(".FGN");
  const TTableDomaine* appreciations = DonnerTableDomaine(".AGN");
  ASSERT_NE(familles, nullptr);
  ASSERT_NE(appreciations, nullptr);
  ASSERT_EQ(familles->Xi(), nullptr);
  ASSERT_EQ(appreciations->Xi(), nullptr);
  Selectionner(3, {classe});
  Selectionner(5, {elevesA[0]});
  ActiverBulletin(zone);
  fenetre->Show();
  size_t nombreFamilles = 99;
  s.script("fermer", [&](TSessionHeadless& x) {
    nombreFamilles = FicheAppreciation->Familles.size();
    x.click(FicheAppreciation->BtnFermer);
  });
  const TResultatAssistant r = OuvrirAssistantAppreciations(1, false);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(r.Valide);
  EXPECT_EQ(nombreFamilles, 0u);
  EXPECT_EQ(DonnerTableDomaine(".FGN"), familles);
  EXPECT_EQ(DonnerTableDomaine(".AGN"), appreciations);
  EXPECT_EQ(familles->Xi(), nullptr);
  EXPECT_EQ(appreciations->Xi(), nullptr);
}

}  // namespace
}  // namespace korvale
