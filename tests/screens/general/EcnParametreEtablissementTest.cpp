#include "screens/general/EcnParametreEtablissement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/values/Octets.h"
#include "tests/network/orders/ServeurFactice.h"
#include "toolkit/print/LumCanvasDestination.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "screens/general/RegistresFiches.h"

namespace korvale {
namespace {

// The current base's parameters, restored after each test; the setters' sends go to a fake server.
class ParametreEtablissement : public ::testing::Test {
 protected:
  void SetUp() override {
    sauve = DonnerInfosBase(0);
    dossier = std::filesystem::temp_directory_path() / ("korvale_etab_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    DonnerInfosBase(0) = sauve;
    GrandePoliceEcrans = false;
    std::filesystem::remove_all(dossier);
  }
  const uint8_t* Octets() const { return reinterpret_cast<const uint8_t*>(&ParametresBase(0)); }
  std::string Fichier(const std::string& nom, const TGraphic& image) {
    const std::string chemin = (dossier / nom).string();
    image.SaveToFile(chemin);
    return chemin;
  }
  TypeInfosBase sauve;
  std::filesystem::path dossier;
};

TEST_F(ParametreEtablissement, DefaultsAndIdentityKeepTheirExactBytes) {
  uint8_t* p = reinterpret_cast<uint8_t*>(&ParametresBase(0));
  std::memset(p + 200, 0xAB, 2000);
  InitialiserIdentiteEtablissement(0);
  for (size_t i = 206; i < 206 + TAILLE_IDENTITE_ETABLISSEMENT; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(p[205], 0xAB);
  EXPECT_EQ(p[1156], 0xAB);  // the abbreviated name follows, untouched

  InitialiserEnTeteEtablissement(0);
  const uint8_t* b = Octets() + offsetof(TParametresBase, EnteteEtablissement);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 0);  // no logo file
  EXPECT_EQ(octets_le::LireU32(b + 204), 133u);
  EXPECT_EQ(octets_le::LireU32(b + 208), 84u);
  for (size_t o : {212, 213, 214, 215, 471, 472, 473, 474, 475}) EXPECT_EQ(b[o], 1) << o;
  EXPECT_EQ(b[216 + 3 * 51], 0);  // line 4 empty
  const uint16_t tailles[5] = {7, 7, 6, 6, 6}, styles[5] = {2, 2, 0, 1, 0};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(octets_le::LireU16(b + 578 + 2 * i), tailles[i]) << i;
    EXPECT_EQ(octets_le::LireU16(b + 588 + 2 * i), styles[i]) << i;
  }
  for (size_t o = 598; o < 624; ++o) EXPECT_EQ(b[o], 0) << o;
  EXPECT_EQ(b[624], 0xAB);  // the byte after the block is not written

  GrandePoliceEcrans = true;
  InitialiserEnTeteEtablissement(0);
  EXPECT_EQ(octets_le::LireU16(b + 578), 9);
  EXPECT_EQ(octets_le::LireU16(b + 586), 8);
}

TEST_F(ParametreEtablissement, AddressLinesShareOneFieldAndTheChainEndsAtTheFax) {
  EtatEnvoiDeTest envoi;
  ParametresBase(0).IdentiteEtablissement2.Ecrire("");
  // Line 2 under an empty line 1 still starts at the 41st character.
  EXPECT_TRUE(ModifierChampIdentite(ChampIdentiteAdresse2, "Batiment B"));
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement2.Lire(), std::string(40, ' ') + "Batiment B");
  EXPECT_EQ(TexteChampIdentite(ChampIdentiteAdresse1), std::string(40, ' '));
  EXPECT_TRUE(ModifierChampIdentite(ChampIdentiteAdresse1, "12 rue Haute"));
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement2.Lire(), "12 rue Haute" + std::string(28, ' ') + "Batiment B");
  EXPECT_EQ(TexteChampIdentite(ChampIdentiteAdresse1), "12 rue Haute" + std::string(28, ' '));
  EXPECT_EQ(TexteChampIdentite(ChampIdentiteAdresse2), "Batiment B");
  // Line 2 changed: line 1 kept with its padding.
  EXPECT_TRUE(ModifierChampIdentite(ChampIdentiteAdresse2, "BP 4"));
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement2.Lire(), "12 rue Haute" + std::string(28, ' ') + "BP 4");
  // The same value again changes nothing and sends nothing more.
  const size_t envois = envoi.serveur.requetes.size();
  EXPECT_FALSE(ModifierChampIdentite(ChampIdentiteAdresse2, "BP 4"));
  EXPECT_EQ(envoi.serveur.requetes.size(), envois);
  // Line 1 longer than its 40 characters is cut there; line 2 stays.
  EXPECT_EQ(AdresseAvecLigne("x", 1, std::string(45, 'L')), std::string(40, 'L'));
  EXPECT_EQ(LigneAdresse("court", 2), "");

  for (int32_t champ = 1; champ < 10; ++champ) EXPECT_EQ(ChampIdentiteSuivant(champ), champ + 1);
  EXPECT_EQ(ChampIdentiteSuivant(ChampIdentiteFax), 0);
  EXPECT_EQ(LongueurSaisieIdentite(ChampIdentiteAdresse1), 40);
  EXPECT_EQ(LongueurSaisieIdentite(ChampIdentiteAdresse2), 215);
}

TEST(ParametreEtablissementLogo, SizeBarsFollowTheProportions) {
  struct Cas {
    int32_t l, h;
    bool proportions;
    TBornesLogo attendu;
  } cas[] = {
      {200, 100, true, {28, 168, 14, 84}},   // full height fits: height bar to 84
      {600, 100, true, {168, 252, 28, 42}},  // too wide at full height: width bar to 252
      {100, 200, true, {28, 42, 56, 84}},
      {6, 2, true, {28, 252, 9, 84}},        // exactly 252 wide at full height
      {600, 100, false, {28, 252, 28, 84}},
  };
  for (const Cas& c : cas) {
    const TBornesLogo b = DeterminerBornesLogo(c.proportions, RapportsLogo(c.l, c.h));
    EXPECT_EQ(b.MinLargeur, c.attendu.MinLargeur) << c.l << "x" << c.h;
    EXPECT_EQ(b.MaxLargeur, c.attendu.MaxLargeur) << c.l << "x" << c.h;
    EXPECT_EQ(b.MinHauteur, c.attendu.MinHauteur) << c.l << "x" << c.h;
    EXPECT_EQ(b.MaxHauteur, c.attendu.MaxHauteur) << c.l << "x" << c.h;
  }
  // One bar moves the other, rounding halves to even.
  const TRapportsLogo r = RapportsLogo(5, 4);
  EXPECT_EQ(LargeurLogoProportionnelle(42, r), 52);  // 52.5
  EXPECT_EQ(LargeurLogoProportionnelle(46, r), 58);  // 57.5
  EXPECT_EQ(HauteurLogoProportionnelle(100, r), 80);
  EXPECT_FALSE(TailleLogoDemandeConfirmation(1000000));
  EXPECT_TRUE(TailleLogoDemandeConfirmation(1000001));
}

TEST_F(ParametreEtablissement, ALogoIsStoredAsABitmapAskedWhenLargeAndUnreadableFilesChangeNothing) {
  EtatEnvoiDeTest envoi;
  InitialiserEnTeteEtablissement(0);
  DonnerInfosBase(0).Image.clear();
  TPngImage petit;
  petit.SetSize(20, 10);
  const std::string chemin = Fichier("logo.png", petit);
  int questions = 0;
  auto jamais = [&](size_t) { return ++questions, false; };
  ASSERT_EQ(ChoisirLogoEtablissement(chemin, jamais), TChoixLogo::Adopte);
  EXPECT_EQ(questions, 0);
  const std::vector<uint8_t> image = DonnerInfosBase(0).Image;
  ASSERT_GE(image.size(), 2u);
  EXPECT_EQ(image[0], 'B');
  EXPECT_EQ(image[1], 'M');
  TEnTeteEtablissement e = LireEnTeteEtablissement(0);
  EXPECT_EQ(e.NomFichierLogo.Lire(), chemin);
  EXPECT_EQ(e.HauteurLogo, 84);
  EXPECT_EQ(e.LargeurLogo, 168);

  // A file that is no picture: the logo and the header stay.
  const std::string faux = (dossier / "faux.bmp").string();
  std::ofstream(faux) << "pas une image";
  EXPECT_EQ(ChoisirLogoEtablissement(faux, jamais), TChoixLogo::Illisible);
  EXPECT_EQ(DonnerInfosBase(0).Image, image);
  EXPECT_EQ(LireEnTeteEtablissement(0).NomFichierLogo.Lire(), chemin);

  // Over 1,000,000 bytes once a bitmap: asked; No keeps everything, Yes adopts.
  TPngImage grand;
  grand.SetSize(578, 578);
  const std::string cheminGrand = Fichier("grand.png", grand);
  EXPECT_EQ(ChoisirLogoEtablissement(cheminGrand, jamais), TChoixLogo::Refuse);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(DonnerInfosBase(0).Image, image);
  EXPECT_EQ(ChoisirLogoEtablissement(cheminGrand, [](size_t t) { return t > 1000000; }), TChoixLogo::Adopte);
  EXPECT_GT(DonnerInfosBase(0).Image.size(), 1000000u);

  // Removal: no logo, no file name; the preview falls back to the program's "LOGO".
  SupprimerLogoEtablissement();
  EXPECT_TRUE(DonnerInfosBase(0).Image.empty());
  EXPECT_EQ(LireEnTeteEtablissement(0).NomFichierLogo.Lire(), "");
  const std::unique_ptr<TGraphic> defaut = ImageLogoEtablissement();
  EXPECT_EQ(defaut->Width(), 120);
  EXPECT_EQ(defaut->Height(), 40);
}

// The preview: a 252 x 84 image on a form, a logo fixture, five lines of which one too wide.
TEST_F(ParametreEtablissement, HeaderPreviewDrawsLogoAndFiveLines) {
  TSessionHeadless session;
  TForm fiche(&Application());
  fiche.SetName("ApercuEnTete");
  fiche.SetBounds(0, 0, 272, 104);
  fiche.SetColor(clWhite);
  auto* image = new TImage(&fiche);
  image->SetParent(&fiche);
  image->SetBounds(10, 10, 252, 84);
  TLumCanvasDestination destination(&fiche);
  destination.SetSurImprimante(false);
  destination.DefinirImage(image);
  destination.Brosse.Color = clWhite;

  InitialiserEnTeteEtablissement(0);
  TEnTeteEtablissement e = LireEnTeteEtablissement(0);
  const char* lignes[5] = {"COLLEGE DES TILLEULS", "12 rue Haute", "75000 PARIS",
                           "Une ligne bien trop longue pour tenir dans la zone", "Tel 01 02 03 04 05"};
  for (size_t i = 0; i < 5; ++i) e.Lignes[i].Ecrire(lignes[i]);
  e.PoliceLigne1.Ecrire("Arial");
  e.PoliceLignes2A5.Ecrire("Arial");
  e.LargeurLogo = 84;
  e.HauteurLogo = 84;
  e.Alignement = 1;
  TBitmap logo(40, 40);
  logo.Canvas().Brush.Color = clNavy;
  logo.Canvas().FillRect(Rect(0, 0, 40, 40));
  logo.Canvas().Brush.Color = clYellow;
  logo.Canvas().FillRect(Rect(10, 10, 30, 30));
  DessinerEnTeteEtablissement(destination, Rect(0, 0, 252, 84), e, &logo);
  TBitmap* b = image->Picture().Bitmap();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Pixel(2, 2), clNavy);       // the logo, stretched into 84 x 84
  EXPECT_EQ(b->Pixel(42, 42), clYellow);
  EXPECT_EQ(b->Pixel(250, 2), clWhite);     // the text area filled with the brush
  VerifierImageReference(session, fiche, "entete_etablissement");
}

// The screen docked in a host window over a base with a known identity and header.
struct EcranEtablissement {
  TForm* hote;
  EcranEtablissement(int32_t onglet) {
    InitialiserComposantsUI();
    InitialiserIdentiteEtablissement(0);
    InitialiserEnTeteEtablissement(0);
    DonnerInfosBase(0).Image.clear();
    hote = new TForm(&Application());
    hote->SetName("HoteEtablissement");
    hote->SetBorderStyle(bsNone);
    hote->SetBounds(0, 0, 660, 400);
    AfficherFicheParametreEtablissement(hote, onglet);
    hote->Show();
  }
  ~EcranEtablissement() {
    FermerFicheParametreEtablissement();
    LibererFichesALiberer();
    delete hote;
  }
  TFicheParametreEtablissement& f() { return *FicheParametreEtablissement; }
};

TEST_F(ParametreEtablissement, TypingANameAndTabWritesItAndOpensAddressLine1UntilTheFax) {
  EtatEnvoiDeTest envoi;
  TSessionHeadless s;
  EcranEtablissement e(0);
  TLumPanel* nom = e.f().PanelsIdentite[0];
  std::string ouverte;
  s.script("nom", [](TSessionHeadless& x) {
    x.typeText("Coll\xC3\xA8ge des Tilleuls");
    x.key(VK_TAB);
  });
  s.script("adresse 1", [&](TSessionHeadless& x) {
    TChampsSaisieSimple* champ = ChampSaisieSimpleCourant();
    // The field stands over address line 1, on screen.
    const TLumPanel* adresse = e.f().PanelsIdentite[1];
    ouverte = champ != nullptr && champ->Parent()->ClientToScreen({champ->Left(), champ->Top()}) ==
                                      adresse->Parent()->ClientToScreen({adresse->Left(), adresse->Top()})
                  ? "adresse 1"
                  : "autre";
    x.key(VK_ESCAPE);
  });
  s.click(nom);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement1.Lire(), "Coll\xE8ge des Tilleuls");
  EXPECT_EQ(nom->Caption(), "Coll\xC3\xA8ge des Tilleuls");
  EXPECT_EQ(ouverte, "adresse 1");
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement2.Lire(), "");  // Escape wrote nothing

  // A click on another panel while an entry is open only ends that entry (validated).
  int entrees = 0;
  s.script("ville", [&](TSessionHeadless& x) {
    ++entrees;
    x.typeText("Lyon");
    x.click(e.f().PanelsIdentite[5]);
  });
  s.click(e.f().PanelsIdentite[4]);
  EXPECT_EQ(entrees, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement4.Lire(), "Lyon");  // the city (tag 5)
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement5.Lire(), "");
  EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);

  // Tab from the fax ends the chain: no other entry opens.
  s.script("fax", [](TSessionHeadless& x) {
    x.typeText("01 02 03 04 05");
    x.key(VK_TAB);
  });
  s.click(e.f().PanelsIdentite[9]);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ParametresBase(0).IdentiteEtablissement9.Lire(), "01 02 03 04 05");
  EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);
  EXPECT_TRUE(s.failures().empty());
}

TEST_F(ParametreEtablissement, TheHeaderTabShowsTheDefaultLogoAndWritesEachChange) {
  EtatEnvoiDeTest envoi;
  TSessionHeadless s;
  EcranEtablissement e(1);
  TFicheParametreEtablissement& f = e.f();
  // No logo: the program's picture; with proportions the height bar at its maximum.
  EXPECT_EQ(f.Image1->Picture().Width(), 120);
  EXPECT_EQ(f.ScrollH->Position(), 84);
  EXPECT_EQ(f.ScrollW->Position(), 252);
  EXPECT_EQ(f.ScrollW->Min(), 28);  // the 120 x 40 picture: 28 wide is 9 high
  EXPECT_EQ(f.ScrollH->Min(), 9);
  EXPECT_EQ(envoi.serveur.requetes.size(), 0u);  // filling the controls writes nothing
  // Without proportions the bars go 28 to 252 and 28 to 84, and move alone.
  s.click(f.Proportion);
  EXPECT_EQ(f.ScrollW->Min(), 28);
  EXPECT_EQ(f.ScrollH->Min(), 28);
  f.ScrollW->SetPosition(100);
  EXPECT_EQ(LireEnTeteEtablissement(0).LargeurLogo, 100);
  EXPECT_EQ(LireEnTeteEtablissement(0).HauteurLogo, 84);
  EXPECT_EQ(LireEnTeteEtablissement(0).GarderProportions, 0);
  // Right alignment, then a line typed and left.
  s.click(f.Fer_Droit);
  EXPECT_EQ(LireEnTeteEtablissement(0).Alignement, 2);
  f.Lignes[3]->SetText("Ligne quatre");
  f.AffichageTexte();
  EXPECT_EQ(LireEnTeteEtablissement(0).Lignes[3].Lire(), "Ligne quatre");
  VerifierImageReference(s, *e.hote, "fiche_parametre_etablissement_entete");
}

}  // namespace
}  // namespace korvale
