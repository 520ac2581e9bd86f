#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/forms/AjustementFiches.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorEleveRequetes.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/KorAffRepasHebdomadaires.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

TEST(OptionsCommunesEleves, ARankWhereTheStudentsDifferIsMarked) {
  constexpr uint32_t X = 11, Y = 12, Z = 13;
  const struct {
    std::vector<TOptionsEleve> options;
    std::array<int64_t, 12> attendu;
  } cas[] = {
      {{{X, Y}, {X, Z}}, {X, -1}},
      // The reference student is the one with the most options: ranks it lacks stay 0.
      {{{X}, {X, Y, Z}}, {X, -1, -1}},
      {{{0, Y}, {0, Y}}, {0, Y}},
      {{}, {}},
  };
  for (const auto& c : cas) EXPECT_EQ(CalculerOptionsCommunes(c.options), c.attendu);
}

class EditeurMultiSelection : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserPays();
    InitialiserLieu();
    InitialiserRegimeEleve();
  }
  void SetUp() override {
    essai::Responsable::SetUp();
    InitialiserComposantsUI();
    Droits(true);
    for (const char* nom : {"ALBERT", "BERNARD", "CLEMENT"}) eleves.push_back(Creer(nom, "Jean"));
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterDansListeNumeros(table->DonnerReference(e), ListesAnnexes[5].Selection);
  }
  void TearDown() override {
    MasquerMultiSelection();
    hote.reset();
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    SuivreDroitsUtilisateurConnecte();
    essai::Responsable::TearDown();
  }
  static void Droits(bool modifier) {
    TDroitsAdministration droits{};
    droits.ModifFicheEleve = modifier ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  const TListeNumeros& Selection() const { return ListesAnnexes[5].Selection; }
  void Ecrire(uint32_t ident, int16_t champ, const void* valeur) {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(RechercherEleve(ident));
    ASSERT_TRUE(table->ModifierChamp(champ, valeur, 0));
  }
  // The editor docked in a shown window and refreshed.
  TFicheAffichageInfosEleveIdentiteMultiSelection& Montrer(int32_t hauteur = 760) {
    hote = std::make_unique<TForm>(&Application());
    hote->SetBounds(0, 0, 640, hauteur);
    hote->Show();
    AfficherMultiSelection(hote.get());
    ActualiserMultiSelection();
    return *FicheAffichageInfosEleveIdentiteMultiSelection;
  }
  static uint32_t Article(const TComboBox& c) { return TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(c); }

  TSessionHeadless s;
  THoteEcransEssai hoteEcrans;
  std::unique_ptr<TForm> hote;
  std::vector<uint32_t> eleves;
};

// Different nationalities and one place: the nationality shows nothing, the place shows; a
// nationality chosen is written into every student and shown.
TEST_F(EditeurMultiSelection, ACommonPlaceShowsAndAChosenNationalityIsWrittenIntoAll) {
  ASSERT_TRUE(CreerPays("ZEM", "Zembla", "Zemblienne"));
  const uint32_t zembla = TablePays().NumeroCourant();
  ASSERT_TRUE(CreerPays("BOR", "Bordurie", "Bordure"));
  const uint32_t bordurie = TablePays().NumeroCourant();
  ASSERT_TRUE(CreerLieu(0, 0, "Lyon"));
  const uint32_t lyon = TableLieu().NumeroCourant();
  for (size_t i = 0; i < eleves.size(); ++i) {
    Ecrire(eleves[i], ChampEleve::LieuNaissance, &lyon);
    Ecrire(eleves[i], ChampEleve::Nationalite, i == 0 ? &zembla : &bordurie);
  }
  TFicheAffichageInfosEleveIdentiteMultiSelection& f = Montrer();
  EXPECT_EQ(f.CBNationalite->ItemIndex(), -1);
  EXPECT_EQ(Article(*f.CBLieuNaissance), lyon);
  EXPECT_EQ(f.PanelTitreEleveIdent->Caption().substr(0, 3), " 3 ");
  f.CBNationalite->SetFocus();
  s.key(VK_DOWN);  // the empty item
  s.key(VK_DOWN);  // the first nationality
  const uint32_t choisie = Article(*f.CBNationalite);
  ASSERT_NE(choisie, 0u);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).Nationalite, choisie);
  EXPECT_EQ(Selection().nombre, 3u);
}

// Mixed repeating shows greyed; a click makes every student repeating. The AFPS box and the sex
// write every student too.
TEST_F(EditeurMultiSelection, AGreyedBoxClickedTicksEveryStudent) {
  const uint8_t oui = 1;
  Ecrire(eleves[0], ChampEleve::RedoublementCourant, &oui);
  TFicheAffichageInfosEleveIdentiteMultiSelection& f = Montrer();
  EXPECT_EQ(f.CBEleveRedoublant->State(), cbGrayed);
  EXPECT_EQ(f.CBTitulaireAFPS->State(), cbUnchecked);
  s.click(f.CBEleveRedoublant);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).RedoublementCourant, 1);
  EXPECT_EQ(f.CBEleveRedoublant->State(), cbChecked);
  // The boxes and the sex the student orders change.
  s.click(f.CBTitulaireAFPS);
  s.click(f.RBFeminin);
  for (uint32_t e : eleves) {
    EXPECT_EQ(Lire(e).TitulaireAFPS, 1);
    EXPECT_EQ(Lire(e).Sexe, 1);
  }
  EXPECT_TRUE(f.RBFeminin->Checked());
  EXPECT_EQ(Selection().nombre, 3u);
}

// A B2i level one of three students has already goes to the two others; the selection keeps
// all three and nothing is reported refused.
TEST_F(EditeurMultiSelection, AListWriteLeavesTheSelectionWhole) {
  ASSERT_EQ(ModifierNiveauB2IElevesSelection(Selection(), 0), 0);
  {
    TListeNumerosLocale un;
    AjouterDansListeNumeros(table->DonnerReference(eleves[1]), un.liste);
    ModifierNiveauB2IEleves(un.liste, 2);
  }
  EXPECT_EQ(ModifierNiveauB2IElevesSelection(Selection(), 2), 0);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).NiveauB2I, 2);
  EXPECT_EQ(Selection().nombre, 3u);
  EXPECT_EQ(MessageEcrituresRefusees(0), "");
  EXPECT_EQ(MessageEcrituresRefusees(2).substr(0, 2), "2 ");
}

// Different regimes empty the combo and hide the weekly list; one regime with meals shows it.
TEST_F(EditeurMultiSelection, TheWeeklyListShowsForOneRegimeWithMeals) {
  ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
  const uint32_t demi = TableRegimeEleve().NumeroCourant();
  ASSERT_TRUE(CreerRegimeEleve("Essai sans repas", 0, false));
  const uint32_t externe = TableRegimeEleve().NumeroCourant();
  {
    TListeNumerosLocale l(Selection());
    ModifierRegimeEleves(l.liste, demi);
  }
  Ecrire(eleves[2], ChampEleve::RegimeCourant, &externe);
  TFicheAffichageInfosEleveIdentiteMultiSelection& f = Montrer();
  EXPECT_EQ(f.CBQualite->ItemIndex(), -1);
  EXPECT_FALSE(f.ListeRegimeHebdomadaire->Visible());
  // Without the list the status follows the regime's combo on screen; with it, the list.
  const auto haut = [](const TControl& c) { return c.Parent()->ClientToScreen({c.Left(), c.Top()}).Y; };
  const auto bas = [&haut](const TControl& c) { return haut(c) + c.Height(); };
  const TControl& statut = ControleFiche<TControl>(f, "LabelStatutEleve");
  EXPECT_EQ(haut(statut), bas(*f.CBQualite->Parent()) + 5);
  EXPECT_EQ(ModifierRegimeElevesSelection(Selection(), demi), 0);
  ActualiserMultiSelection();
  EXPECT_EQ(Article(*f.CBQualite), demi);
  EXPECT_TRUE(f.ListeRegimeHebdomadaire->Visible());
  EXPECT_GT(f.ListeRegimeHebdomadaire->Height(), 40);
  EXPECT_EQ(haut(*f.ListeRegimeHebdomadaire), bas(*f.CBQualite->Parent()));
  EXPECT_EQ(haut(statut), bas(*f.ListeRegimeHebdomadaire) + 5);
  // The current year's box holds its right column whole; the previous year's follows it.
  const TControl& annee = ControleFiche<TControl>(f, "GBAnneeEnCours");
  EXPECT_LE(bas(ControleFiche<TControl>(f, "LigneStatutEleve")), bas(annee));
  EXPECT_GT(haut(ControleFiche<TControl>(f, "GBAnneePrecedente")), bas(annee));
}

// A differing Monday lunch clicked becomes taken by all, evenings unchanged; clicked again, by
// nobody.
TEST_F(EditeurMultiSelection, AMealClickedIsTakenByAllAndTheOtherMealKept) {
  const uint8_t repas[3] = {1 | 2, 0, 2};
  for (size_t i = 0; i < eleves.size(); ++i) {
    TListeNumerosLocale un;
    AjouterDansListeNumeros(table->DonnerReference(eleves[i]), un.liste);
    ModifierRepasJourEleves(un.liste, 0, repas[i]);
  }
  EXPECT_EQ(BasculerRepasHebdomadaireEleves(Selection(), 0, false, REPAS_CERTAINS), REPAS_TOUS);
  for (size_t i = 0; i < eleves.size(); ++i) EXPECT_EQ(Lire(eleves[i]).Cantine[0], repas[i] | 1) << i;
  EXPECT_EQ(BasculerRepasHebdomadaireEleves(Selection(), 0, false, REPAS_TOUS), REPAS_PERSONNE);
  for (size_t i = 0; i < eleves.size(); ++i) EXPECT_EQ(Lire(eleves[i]).Cantine[0], repas[i] & 2) << i;
  EXPECT_EQ(Selection().nombre, 3u);
}

// A first exit date is written into every student without a question; changing it asks whether
// to carry it, and removing it whether to bring the students back.
TEST_F(EditeurMultiSelection, AFirstExitDateIsCarriedSilentlyAndAChangeAsks) {
  essai::TAfficheurMessagesDeTest afficheur;
  afficheur.Reponse = [](const std::string&) { return 7; };  // No
  DefinirAfficheurMessages(&afficheur);
  TFicheAffichageInfosEleveIdentiteMultiSelection& f = Montrer();
  s.script("sortie", [](TSessionHeadless& x) { x.click("BtnOk"); });
  s.doubleClick(f.LumPanelDateDeSortie);
  EXPECT_TRUE(afficheur.messages.empty());
  const double sortie = Lire(eleves[0]).DateSortie;
  EXPECT_GT(sortie, 0);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).DateSortie, sortie);
  EXPECT_FALSE(f.LumPanelDateDeSortie->Caption().empty());
  s.script("aucune", [](TSessionHeadless& x) { x.click("PanelAucune"); });
  s.doubleClick(f.LumPanelDateDeSortie);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("int\xE9grer"), std::string::npos);
  for (uint32_t e : eleves) EXPECT_EQ(Lire(e).DateSortie, 0);
  EXPECT_EQ(Selection().nombre, 3u);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Without the right every control is disabled and no attached button shows.
TEST_F(EditeurMultiSelection, WithoutTheRightNothingIsEditable) {
  for (const bool droit : {true, false}) {
    Droits(droit);
    MasquerMultiSelection();
    TFicheAffichageInfosEleveIdentiteMultiSelection& f = Montrer();
    for (TControl* c : std::initializer_list<TControl*>{f.CBLieuNaissance, f.CBB2I, f.CBEleveRedoublant, f.RBFeminin,
                                                         f.LumPanelDateDeSortie, f.ListeOptionsAnneePrecedente})
      EXPECT_EQ(c->Enabled(), droit) << c->Name();
    for (const char* bouton : {"BtnLieuNaissance", "BtnQualite", "BtnClasseAP"})
      EXPECT_EQ(ControleFiche<TControl>(f, bouton).Visible(), droit) << bouton;
  }
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The previous year's options keep four rows under their titles whatever the page's height: a
// page too short for the editor scrolls down to them, its titles painted.
TEST_F(EditeurMultiSelection, ThePreviousYearOptionsKeepFourRowsAndThePageScrollsToThem) {
  for (int32_t hauteur : {760, 480}) {
    SCOPED_TRACE(hauteur);
    TFicheAffichageInfosEleveIdentiteMultiSelection& f = Montrer(hauteur);
    s.processMessages();
    TLumStringList& o = *f.ListeOptionsAnneePrecedente;
    ASSERT_EQ(o.RowCount(), 13);
    EXPECT_GE(o.ClientHeight(), 5 * (o.DefaultRowHeight() + 1));
    auto& boite = ControleFiche<TScrollBox>(f, "ScrollBoxMultiSelection");
    const int32_t bas = o.ClientToScreen({0, o.Height()}).Y - boite.ClientToScreen({0, 0}).Y + boite.VertScrollBar().Position();
    EXPECT_LE(bas, boite.VertScrollBar().Range());
    // The list stands inside the box that holds it.
    const TControl& groupe = ControleFiche<TControl>(f, "GBAnneePrecedente");
    EXPECT_LE(o.ClientToScreen({0, o.Height()}).Y, groupe.ClientToScreen({0, groupe.Height()}).Y);
    EXPECT_TRUE(ControlerAjustementFiche(*hote).empty()) << ::testing::PrintToString(ControlerAjustementFiche(*hote));
    MasquerMultiSelection();
  }
}

// The designed state: three students, one of them repeating, a regime with meals for all.
TEST_F(EditeurMultiSelection, Snapshot) {
  ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", 1, false));
  const uint32_t regime = TableRegimeEleve().NumeroCourant();
  {
    TListeNumerosLocale l(Selection());
    ModifierRegimeEleves(l.liste, regime);
  }
  const uint8_t oui = 1;
  Ecrire(eleves[0], ChampEleve::RedoublementCourant, &oui);
  Montrer();
  s.processMessages();
  VerifierImageReference(s, *hote, "multi_selection_eleves");
}

}  // namespace
}  // namespace korvale
