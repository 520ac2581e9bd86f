#include "screens/people/EcnAffInfosEleveIdentite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/text/ModulesRessources.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/ImageJpeg.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/people/AnneeDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

struct THorlogePageIdentite : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// A student of class 5A with a photo, an address, a regime with lunches, a previous year; the
// identity page docked in a shown host window.
class PageIdentiteEleve : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    DefinirRepertoireProgramme(dossier.chemin.string());
    InitialiserPhoto();
    essai::InitialiserTablesLibellesSconet();
    InitialiserPays();
    InitialiserLieu();
    InitialiserRegimeEleve();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    annee.emplace(JourScolaire(9, 2), JourScolaire(9, 2) + 364);
    InitialiserComposantsUI();
    EnregistrerFicheSaisieIdentiteEleve();
    TDroitsAdministration droits{};
    droits.ModifFicheEleve = 1;
    droits.AccesPhotoEleve = 1;
    ModifierDroitsSession(droits);
    horloge.maintenant = JourScolaire(11, 4) + 0.5;
    DefinirHorlogeCalendrier(&horloge);
    eleve = CreerE("DUPONT");
    ASSERT_NE(eleve, 0u);
    Selectionner({eleve});
  }
  void TearDown() override {
    RetirerFicheIdentiteEleve();
    hote.reset();
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    SuivreDroitsUtilisateurConnecte();
    DefinirHorlogeCalendrier(nullptr);
    EnregistrerFamilleRequetes(0x830000, 0, nullptr);
    annee.reset();
    ScolariteDeTest::TearDown();
    DefinirRepertoireProgramme("");
  }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterDansListeNumeros(e, ListesAnnexes[5].Selection);
  }
  void Ecrire(uint32_t e, int16_t champ, const void* valeur) {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(LireArticleXi(table->Xi(), e));
    ASSERT_TRUE(table->ModifierChamp(champ, valeur, 0));
  }
  void EcrireTexte(uint32_t e, int16_t champ, const std::string& texte) {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(LireArticleXi(table->Xi(), e));
    ASSERT_TRUE(table->ModifierTexte(champ, texte, 0));
  }
  // The fixture student as the snapshot shows it.
  void Remplir() {
    EcrireTexte(eleve, ChampEleve::Prenom, "Marie");
    EcrireTexte(eleve, ChampEleve::Prenom2, "Louise");
    const uint8_t feminin = 1;
    Ecrire(eleve, ChampEleve::Sexe, &feminin);
    const double naissance = EncoderDate(2012, 3, 14);
    Ecrire(eleve, ChampEleve::DateNaissance, &naissance);
    ASSERT_TRUE(CreerPays("BEL", "Belgique", "Belge"));
    const uint32_t belgique = TablePays().NumeroCourant();
    ASSERT_TRUE(CreerLieu(0, belgique, "Li\xE8ge"));
    const uint32_t lyon = TableLieu().NumeroCourant();
    Ecrire(eleve, ChampEleve::LieuNaissance, &lyon);
    Ecrire(eleve, ChampEleve::Nationalite, &belgique);
    EcrireTexte(eleve, ChampEleve::Adresse1, "12 rue des Lilas");
    EcrireTexte(eleve, ChampEleve::CodePostal, "69001");
    EcrireTexte(eleve, ChampEleve::Ville, "Lyon");
    EcrireTexte(eleve, ChampEleve::Portable, "0612345678");
    EcrireTexte(eleve, ChampEleve::EMail, "marie.dupont@exemple.fr");
    EcrireTexte(eleve, ChampEleve::INE, "123456789AB");
    EcrireTexte(eleve, ChampEleve::Login, TCustomCodage::CoderTexte("MDUPONT"));
    EcrireTexte(eleve, ChampEleve::MotDePasse, TCustomCodage::CoderTexte("SECRET7"));
    const double entree = JourScolaire(9, 2);
    Ecrire(eleve, ChampEleve::DateEntree, &entree);
    const uint32_t classe = CreerC("5A"), ancienne = CreerC("6B"), groupe = CreerG("LATIN");
    ASSERT_TRUE(CreerRelationClasseEleve(classe, eleve, JourScolaire(9, 2), FIN_DES_TEMPS));
    AffecterEleveAGroupe(eleve, groupe, JourScolaire(9, 2), JourScolaire(9, 2) + 364);
    Ecrire(eleve, ChampEleve::ClassePrecedente, &ancienne);
    ASSERT_TRUE(CreerRegimeEleve("Essai avec repas", PRESTATION_DEMI_PENSION, false));
    const uint32_t regime = TableRegimeEleve().NumeroCourant();
    Ecrire(eleve, ChampEleve::RegimeCourant, &regime);
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(LireArticleXi(table->Xi(), eleve));
    TArticleEleve a = EleveCourant();
    const uint8_t cantine[7] = {1, 1, 0, 1, 1, 0, 0};
    std::copy(cantine, cantine + 7, a.Cantine);
    ASSERT_TRUE(table->ModifierArticle(reinterpret_cast<const uint8_t*>(&a)));
    std::vector<uint8_t> rgba(78 * 100 * 4);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 78; ++x) {
        uint8_t* p = &rgba[size_t(y * 78 + x) * 4];
        const bool visage = (x - 39) * (x - 39) + (y - 42) * (y - 42) < 22 * 22;
        p[0] = uint8_t(visage ? 230 : 60), p[1] = uint8_t(visage ? 190 : 110), p[2] = uint8_t(visage ? 150 : 170);
        p[3] = 255;
      }
    const std::vector<uint8_t> photo = EncoderJpeg(78, 100, rgba.data());
    ASSERT_TRUE(EnregistrerPhotoEleve(eleve, photo.data(), photo.size()));
  }
  TFicheAffichageInfosEleveIdentite& Montrer() {
    hote = std::make_unique<TForm>(&Application());
    hote->SetBounds(0, 0, 760, 560);
    hote->SetColor(clWhite);
    hote->Show();
    AfficherFicheIdentiteEleve(hote.get());
    s.processMessages();
    return *FicheAffichageInfosEleveIdentite;
  }
  TLabel& L(const std::string& nom) { return s.find<TLabel>("FicheAffichageInfosEleveIdentite." + nom); }
  // A control's edges on screen.
  static TPoint CoinEcran(const TControl& c, int32_t x, int32_t y) {
    return c.Parent() ? c.Parent()->ClientToScreen({c.Left() + x, c.Top() + y}) : TPoint{c.Left() + x, c.Top() + y};
  }
  static int32_t GaucheEcran(const TControl& c) { return CoinEcran(c, 0, 0).X; }
  static int32_t DroiteEcran(const TControl& c) { return CoinEcran(c, c.Width(), 0).X; }
  static int32_t HautEcran(const TControl& c) { return CoinEcran(c, 0, 0).Y; }
  static int32_t BasEcran(const TControl& c) { return CoinEcran(c, 0, c.Height()).Y; }

  std::optional<essai::AnneeDeTest> annee;
  TSessionHeadless s;
  THoteEcransEssai hoteEcrans;
  THorlogePageIdentite horloge;
  std::unique_ptr<TForm> hote;
  uint32_t eleve = 0;
};

// The designed state: photo, name and sex mark, birth, address, pairs of the telephone, the login
// alone, the schooling with the current class, group, regime and lunches, the previous year.
TEST_F(PageIdentiteEleve, ShowsTheStudentWithPhotoAndBothYearBoxes) {
  Remplir();
  TFicheAffichageInfosEleveIdentite& f = Montrer();
  EXPECT_TRUE(f.ScrollBox1->Visible());
  EXPECT_EQ(L("NomPrenom").Caption(), "DUPONT  Marie Louise");
  EXPECT_TRUE(f.ImageF->Visible());
  EXPECT_FALSE(f.ImageM->Visible());
  EXPECT_EQ(L("Telephone").Caption(), "06 12 34 56 78");
  EXPECT_EQ(L("Adresses").Caption(), "12 rue des Lilas\r\n69001 Lyon\r\n");
  // The login only: the password is never shown.
  EXPECT_EQ(L("LoginMDP").Caption(), "MDUPONT");
  EXPECT_EQ(L("Classe").Caption(), "5A");
  EXPECT_EQ(L("Groupes").Caption(), "LATIN");
  EXPECT_EQ(L("JRepasMidi").Caption(), "lun. mar. jeu. ven.");
  EXPECT_FALSE(L("JRepasSoir").Visible());
  EXPECT_EQ(L("ClasseAP").Caption(), "6B");
  EXPECT_TRUE(f.AvecInfosAnneePrecedente);
  VerifierImageReference(s, *hote, "ecn_aff_infos_eleve_identite");
}

// A window shorter than the page: every block keeps the height it has in a tall window, the box
// scrolls down to the previous year's box, and laying the page out again while scrolled moves
// nothing.
TEST_F(PageIdentiteEleve, AShortWindowScrollsDownToTheWholePreviousYear) {
  Remplir();
  TFicheAffichageInfosEleveIdentite& f = Montrer();
  hote->SetBounds(0, 0, 760, 900);
  s.processMessages();
  const std::vector<TControl*> blocs = {f.PanelIdentite, f.PanelScolarite, f.GBAnneeEnCours, f.GBAnneePrecedente};
  std::vector<int32_t> hauteurs;
  for (const TControl* b : blocs) hauteurs.push_back(b->Height());
  TControlScrollBar& barre = f.ScrollBox1->VertScrollBar();
  EXPECT_FALSE(barre.IsScrollBarVisible());

  hote->SetBounds(0, 0, 760, 260);
  s.processMessages();
  ASSERT_TRUE(barre.IsScrollBarVisible());
  for (size_t i = 0; i < blocs.size(); ++i) EXPECT_EQ(blocs[i]->Height(), hauteurs[i]) << blocs[i]->Name();
  EXPECT_FALSE(f.ScrollBox1->HorzScrollBar().IsScrollBarVisible());
  f.ScrollBox1->Perform(WM_VSCROLL, SB_BOTTOM);
  EXPECT_GT(barre.Position(), 0);
  EXPECT_GT(HautEcran(*f.GBAnneePrecedente), HautEcran(*f.ScrollBox1));
  EXPECT_LE(BasEcran(*f.GBAnneePrecedente), HautEcran(*f.ScrollBox1) + f.ScrollBox1->ClientHeight());
  EXPECT_EQ(barre.Position() + f.ScrollBox1->ClientHeight(), barre.Range());

  std::vector<int32_t> places;
  for (const TControl* b : blocs) places.push_back(HautEcran(*b));
  places.push_back(HautEcran(L("ClasseAP")));
  ActualiserFicheIdentiteEleve();
  f.Disposer();
  std::vector<int32_t> apres;
  for (const TControl* b : blocs) apres.push_back(HautEcran(*b));
  apres.push_back(HautEcran(L("ClasseAP")));
  EXPECT_EQ(apres, places);
  s.processMessages();
  VerifierImageReference(s, *hote, "ecn_aff_infos_eleve_identite_defilee");
}

// A previous-year status alone is information: it shows, and no "no information" text does.
TEST_F(PageIdentiteEleve, APreviousYearStatusAloneShowsWithoutNoInformation) {
  ASSERT_TRUE(CreerStatutEleve("Scolaire"));
  const uint32_t statut = TableStatutEleve().NumeroCourant();
  Ecrire(eleve, ChampEleve::StatutPrecedent, &statut);
  Montrer();
  EXPECT_TRUE(L("StatutAP").Visible());
  EXPECT_EQ(L("StatutAP").Caption(), "Scolaire");
  EXPECT_TRUE(L("LabelStatutAP").Visible());
  EXPECT_FALSE(L("ClasseAP").Visible());
  // The current year has nothing: its box says so.
  EXPECT_TRUE(L("Classe").Visible());
  EXPECT_NE(L("Classe").Caption(), "");
  EXPECT_EQ(L("Adresses").Caption(), "Aucune adresse renseign\xC3\xA9" "e");
}

// Two students selected: the identity is hidden and the multi-selection editor shown; back to one,
// the student again.
TEST_F(PageIdentiteEleve, TwoSelectedStudentsShowTheEditorAndOneTheStudent) {
  const uint32_t autre = CreerE("MARTIN");
  TFicheAffichageInfosEleveIdentite& f = Montrer();
  Selectionner({eleve, autre});
  ActualiserFicheIdentiteEleve();
  EXPECT_FALSE(f.ScrollBox1->Visible());
  EXPECT_TRUE(f.PanelMultiSelection->Visible());
  ASSERT_NE(FicheAffichageInfosEleveIdentiteMultiSelection, nullptr);
  EXPECT_EQ(FicheAffichageInfosEleveIdentiteMultiSelection->PanelInfosEleveIdentiteMultiSelection->Parent(),
            f.PanelMultiSelection);
  Selectionner({autre});
  ActualiserFicheIdentiteEleve();
  EXPECT_TRUE(f.ScrollBox1->Visible());
  EXPECT_FALSE(f.PanelMultiSelection->Visible());
  EXPECT_EQ(L("NomPrenom").Caption(), "MARTIN  P");
  // No student at all: the page asks for one.
  Selectionner({});
  ActualiserFicheIdentiteEleve();
  EXPECT_FALSE(f.ScrollBox1->Visible());
  EXPECT_NE(f.PanelEleveIdentite->Caption(), "");
}

// A stored photo that is no picture shows as no photo: the page is drawn, nothing is thrown.
TEST_F(PageIdentiteEleve, AnUnreadableStoredPhotoShowsAsNoPhoto) {
  const std::filesystem::path fichier = DonnerFichierPhotoEleve(eleve);
  std::filesystem::create_directories(fichier.parent_path());
  std::ofstream(fichier, std::ios::binary) << "pas une image";
  TFicheAffichageInfosEleveIdentite& f = Montrer();
  EXPECT_TRUE(f.PanelPhoto->Visible());
  EXPECT_EQ(f.ImagePhoto->Picture().Graphic(), nullptr);
  EXPECT_EQ(f.PanelPhoto->Caption(), "Photo");
  EXPECT_TRUE(f.ScrollBox1->Visible());
}

// A name longer than the room before the right column is shortened with "...", its tooltip the
// whole name.
TEST_F(PageIdentiteEleve, ALongNameIsShortenedWithTheWholeNameAsTooltip) {
  EcrireTexte(eleve, ChampEleve::Nom, "MONTMORENCY-LAVAL");
  EcrireTexte(eleve, ChampEleve::Prenom, "Marie-Christine");
  EcrireTexte(eleve, ChampEleve::Prenom2, "Bernadette");
  EcrireTexte(eleve, ChampEleve::Prenom3, "Philippine");
  Montrer();
  const std::string entier = "MONTMORENCY-LAVAL  Marie-Christine Bernadette Philippine";
  const std::string affiche = L("NomPrenom").Caption();
  ASSERT_GT(affiche.size(), 3u);
  EXPECT_EQ(affiche.substr(affiche.size() - 3), "...");
  EXPECT_EQ(L("NomPrenom").Hint, entier);
  EXPECT_TRUE(L("NomPrenom").ShowHint);
  // On screen the sex mark follows the shortened name, and both stand before the right column.
  TFicheAffichageInfosEleveIdentite& f = *FicheAffichageInfosEleveIdentite;
  TImage& marque = f.ImageF->Visible() ? *f.ImageF : *f.ImageM;
  EXPECT_GE(GaucheEcran(marque), DroiteEcran(L("NomPrenom")));
  EXPECT_LE(DroiteEcran(marque), GaucheEcran(L("NoNational")));
  // Refreshed, the name is measured whole again and shortened the same way.
  ActualiserFicheIdentiteEleve();
  EXPECT_EQ(L("NomPrenom").Caption(), affiche);
}

// Lines without text take no room: without a birth, the address comes right under the name; the
// blocks and the year boxes follow each other without overlapping.
TEST_F(PageIdentiteEleve, LinesWithoutTextTakeNoRoom) {
  const double sansDate = 0;
  const uint32_t sansLieu = 0;
  Ecrire(eleve, ChampEleve::DateNaissance, &sansDate);
  Ecrire(eleve, ChampEleve::LieuNaissance, &sansLieu);
  TFicheAffichageInfosEleveIdentite& f = Montrer();
  ASSERT_FALSE(L("Naissance").Visible());
  EXPECT_EQ(HautEcran(L("Adresses")), BasEcran(ControleFiche<TControl>(f, "LigneNomPrenom")) + 5);
  EXPECT_EQ(HautEcran(L("Telephone")), BasEcran(L("NoNational")) + 5);
  EXPECT_GE(HautEcran(*f.PanelScolarite), BasEcran(*f.PanelPhoto));
  EXPECT_GT(HautEcran(*f.GBAnneePrecedente), BasEcran(*f.GBAnneeEnCours));
  EXPECT_LE(BasEcran(*f.GBAnneePrecedente), BasEcran(*f.ScrollBox1));
  // The current class stands in the box, under its caption.
  EXPECT_GT(HautEcran(L("Classe")), HautEcran(*f.GBAnneeEnCours) + 5);
  EXPECT_LT(BasEcran(L("Classe")), BasEcran(*f.GBAnneeEnCours));
}

// A double click on the name opens the identity entry form; without the right nothing opens.
TEST_F(PageIdentiteEleve, ADoubleClickOnTheNameOpensTheIdentityForm) {
  Montrer();
  bool ouverte = false;
  s.script("fenetre d'identit\xC3\xA9", [&ouverte](TSessionHeadless& x) {
    ouverte = true;
    x.click("FicheAffInfosEleveSaisieIdentite.BtnFermer");
  });
  s.doubleClick(&L("NomPrenom"));
  s.processMessages();
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ModifierDroitsSession(TDroitsAdministration{});
  s.doubleClick(&L("NomPrenom"));
  s.processMessages();
}

}  // namespace
}  // namespace korvale
