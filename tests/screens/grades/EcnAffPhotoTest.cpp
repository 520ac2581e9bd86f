#include "screens/grades/EcnAffPhoto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorPhoto.h"
#include "foundation/text/ModulesRessources.h"
#include "platform/ImageJpeg.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

TEST(EcnAffPhoto, PlacementDUnEmplacement) {
  // Working area 1000 x 700 at (100, 50) under a top bar of 30; desktop 1280 x 1024.
  const TRect zone{100, 50, 1100, 750};
  struct Cas {
    TEtatFichePhoto etat;
    TPoint attendu;
  };
  const TPoint coin{1100 - 20 - 80, 50 + 30 + 20};
  const Cas cas[] = {
      {{false, 0, 0}, coin},         // never placed
      {{true, 300, 200}, {300, 200}},  // where the user left it
      {{true, 1280, 10}, {1280, 10}},  // the desktop's last column still counts
      {{true, 1281, 10}, coin},        // right of the desktop
      {{true, -5, 10}, coin},          // left of it
      {{true, 300, 1100}, coin},       // under it
  };
  for (const Cas& c : cas) {
    const TPoint p = PlacerFichePhoto(c.etat, 80, 100, zone, 30, 1280, 1024);
    EXPECT_EQ(p.X, c.attendu.X) << c.etat.Gauche << "," << c.etat.Haut;
    EXPECT_EQ(p.Y, c.attendu.Y) << c.etat.Gauche << "," << c.etat.Haut;
  }
}

TEST(EcnAffPhoto, EmplacementHorsLimitesRefuse) {
  for (int32_t genre : {-1, 12, 40}) EXPECT_EQ(EtatFichePhoto(genre), nullptr) << genre;
  for (int32_t genre : {0, 2, 11}) EXPECT_EQ(EtatFichePhoto(genre), &EtatsFichePhoto()[size_t(genre)]);
}

// A base with students and the photo store in the test's folder; the screens' installers run, a
// fixture host of 800 x 600 with a top bar of 30 stands in for the main window.
class FenetrePhoto : public essai::Eleve {
 protected:
  void AvantBase() override {
    DefinirRepertoireProgramme(dossier.chemin.string());
    InitialiserPhoto();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    hote = std::make_unique<THoteEcransEssai>();
    hote->Largeur = 800;
    hote->Hauteur = 600;
    hote->BarreVisible = true;
    EtatsFichePhoto() = {};
    TDroitsAdministration d;
    d.AccesPhotoEleve = 1;
    ModifierDroitsSession(d);
  }
  void TearDown() override {
    LibererFichePhoto();
    LibererFichesALiberer();
    EtatsFichePhoto() = {};  // the slots are the process's: the tests' shown slots go with them
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    SuivreDroitsUtilisateurConnecte();
    hote.reset();
    TerminerEcrans();
    FinaliserComposantsUI();
    EnregistrerFamilleRequetes(0x830000, 0, nullptr);
    essai::Eleve::TearDown();
    DefinirRepertoireProgramme("");
  }
  // A student (record number) and, when given, the bytes of his photo file.
  uint32_t EleveAvecPhoto(const std::string& nom, const std::vector<uint8_t>& photo) {
    const uint32_t eleve = table->DonnerReference(Creer(nom, "Li"));
    if (!photo.empty()) {
      const std::string fichier = DonnerFichierPhotoEleve(eleve);
      std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
      std::ofstream(fichier, std::ios::binary).write(reinterpret_cast<const char*>(photo.data()), std::streamsize(photo.size()));
    }
    return eleve;
  }
  // A portrait-shaped picture: a light background and a darker oval.
  static std::vector<uint8_t> Portrait() {
    const int32_t l = 60, h = 80;
    std::vector<uint8_t> rgba(size_t(l * h * 4));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < l; ++x) {
        const double dx = (x - 30) / 20.0, dy = (y - 36) / 28.0;
        const bool visage = dx * dx + dy * dy <= 1.0;
        uint8_t* p = &rgba[size_t((y * l + x) * 4)];
        p[0] = visage ? 200 : 90;
        p[1] = visage ? 160 : 130;
        p[2] = visage ? 120 : 180;
        p[3] = 255;
      }
    return EncoderJpeg(l, h, rgba.data());
  }
  TFicheAffichagePhoto& Fiche() { return *FicheAffichagePhoto; }
  bool MontreInconnu() { return Fiche().LabelInconnu->Visible() && !Fiche().ImageEleve->Visible(); }

  std::unique_ptr<THoteEcransEssai> hote;
  TSessionHeadless s;
};

// The program's installers fill the hook; the student sheet's call creates the window, which
// then answers for the student with his photo, at the top right of the working area.
TEST_F(FenetrePhoto, LeCrochetDesEcransMontreLaPhoto) {
  const uint32_t eleve = EleveAvecPhoto("NOE", Portrait());
  ASSERT_TRUE(CrochetsEcrans().AfficherFichePhoto);
  EtatsFichePhoto()[2].Affichee = true;
  CrochetsEcrans().AfficherFichePhoto(eleve, 2);
  ASSERT_TRUE(FichePhotoCreee());
  TFicheAffichagePhoto& f = Fiche();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.GenrePhoto, 2);
  EXPECT_EQ(f.Left(), 800 - 20 - 80) << "20 pixels in from the right edge";
  EXPECT_EQ(f.Top(), 30 + 20) << "20 pixels under the top bar";
  EXPECT_EQ(f.Width(), 80);
  EXPECT_EQ(f.Height(), 100);
  EXPECT_TRUE(f.ImageEleve->Visible());
  EXPECT_FALSE(f.LabelInconnu->Visible());
  VerifierImageReference(s, f, "fiche_photo");
  // A slot outside 0..11 shows nothing and leaves the window as it was.
  CrochetsEcrans().AfficherFichePhoto(eleve, 12);
  EXPECT_EQ(f.GenrePhoto, 2);
  EXPECT_TRUE(f.Visible());
}

// "?" on the info-tip colour: no photo, a photo that does not decode, several students selected
// (even when the first has a photo).
TEST_F(FenetrePhoto, InconnuQuandPasDePhotoAMontrer) {
  const uint32_t avec = EleveAvecPhoto("AVEC", Portrait());
  const uint32_t sans = EleveAvecPhoto("SANS", {});
  const uint32_t abimee = EleveAvecPhoto("ABIMEE", {0xFF, 0xD8, 0xFF, 0x00, 0x01, 0x02, 0x03});
  CreerFichePhoto();
  EtatsFichePhoto()[1].Affichee = true;
  AfficherFichePhoto(avec, 1);
  EXPECT_FALSE(MontreInconnu());
  AfficherFichePhoto(sans, 1);
  EXPECT_TRUE(MontreInconnu());
  EXPECT_EQ(Fiche().LabelInconnu->Caption(), "?");
  EXPECT_EQ(Fiche().Color(), clInfoBk);
  EXPECT_TRUE(Fiche().ImagePetiteCroix->Visible());
  VerifierImageReference(s, Fiche(), "fiche_photo_inconnue");
  AfficherFichePhoto(abimee, 1);
  EXPECT_TRUE(MontreInconnu());
  AfficherFichePhoto(avec, 1);
  EXPECT_FALSE(MontreInconnu());
  AjouterEnFinDeListeNumeros(avec, ListesAnnexes[5].Selection);
  AjouterEnFinDeListeNumeros(sans, ListesAnnexes[5].Selection);
  AfficherFichePhoto(avec, 1);
  EXPECT_TRUE(MontreInconnu());
}

// Dragged by its client area, the window moves with the pointer and its slot keeps the place
// when another slot was shown meanwhile; a click on the cross hides it, clears its slot and puts
// the registered photo button up; the next student change does not reopen it.
TEST_F(FenetrePhoto, GlisserEtFermerParLaCroix) {
  const uint32_t eleve = EleveAvecPhoto("NOE", Portrait());
  CreerFichePhoto();
  TForm ecran(nullptr);
  // A photo button is a toggle: one button of its own group that may go up.
  auto* bouton = new TLumSpeedButton(&ecran);
  bouton->SetGroupIndex(1);
  bouton->SetAllowAllUp(true);
  EnregistrerBoutonPhoto(bouton);
  EtatsFichePhoto()[2].Affichee = true;
  EtatsFichePhoto()[5] = {true, 40, 300};
  AfficherFichePhoto(eleve, 2);
  TFicheAffichagePhoto& f = Fiche();
  EXPECT_TRUE(bouton->Down());
  const TPoint depart{f.Left(), f.Top()};
  s.drag(f.ImageEleve, {30, 50}, {30 - 200, 50 + 120});
  EXPECT_EQ(f.Left(), depart.X - 200);
  EXPECT_EQ(f.Top(), depart.Y + 120);
  EXPECT_EQ(EtatsFichePhoto()[2].Gauche, depart.X - 200);
  EXPECT_EQ(EtatsFichePhoto()[2].Haut, depart.Y + 120);
  AfficherFichePhoto(eleve, 5);
  EXPECT_EQ(f.Left(), 40);
  EXPECT_EQ(f.Top(), 300);
  AfficherFichePhoto(eleve, 2);
  EXPECT_EQ(f.Left(), depart.X - 200) << "the slot kept the dragged place";
  EXPECT_EQ(f.Top(), depart.Y + 120);
  s.click(f.ImagePetiteCroix);
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(EtatsFichePhoto()[2].Affichee);
  EXPECT_FALSE(bouton->Down());
  AfficherFichePhoto(eleve, 2);
  EXPECT_FALSE(f.Visible()) << "a student change does not reopen it";
  RetirerBoutonPhoto(bouton);
}

// A window freed by its owner while it exists (the application frees the forms it still owns at
// the end of a session) leaves no window behind: the next creation makes a new one, which shows.
TEST_F(FenetrePhoto, UneFenetreLibereeParSonProprietaireEstRecreee) {
  const uint32_t eleve = EleveAvecPhoto("NOE", Portrait());
  EtatsFichePhoto()[2].Affichee = true;
  CreerFichePhoto();
  ASSERT_NE(FicheAffichagePhoto, nullptr);
  delete FicheAffichagePhoto;  // as its owner frees it
  EXPECT_EQ(FicheAffichagePhoto, nullptr);
  EXPECT_FALSE(FichePhotoCreee());
  AfficherFichePhoto(eleve, 2);  // nothing to show it in
  CreerFichePhoto();
  ASSERT_TRUE(FichePhotoCreee());
  AfficherFichePhoto(eleve, 2);
  EXPECT_TRUE(Fiche().Visible());
  EXPECT_FALSE(MontreInconnu());
}

// Without the photo right the window never shows, whatever the slot says; outside the span of
// `CreerFichePhoto` .. `LibererFichePhoto` nothing happens.
TEST_F(FenetrePhoto, SansDroitNiFenetreRienNeSAffiche) {
  const uint32_t eleve = EleveAvecPhoto("NOE", Portrait());
  EtatsFichePhoto()[2].Affichee = true;
  AfficherFichePhoto(eleve, 2);
  EXPECT_EQ(FicheAffichagePhoto, nullptr);
  CreerFichePhoto();
  ModifierDroitsSession(TDroitsAdministration{});
  AfficherFichePhoto(eleve, 2);
  EXPECT_FALSE(Fiche().Visible());
  LibererFichePhoto();
  EXPECT_FALSE(FichePhotoCreee());
  TDroitsAdministration d;
  d.AccesPhotoEleve = 1;
  ModifierDroitsSession(d);
  AfficherFichePhoto(eleve, 2);
  EXPECT_FALSE(FicheAffichagePhoto != nullptr && FicheAffichagePhoto->Visible());
  // Created again: the queued window is taken back and freed, a new one shows.
  CreerFichePhoto();
  AfficherFichePhoto(eleve, 2);
  EXPECT_TRUE(Fiche().Visible());
}

}  // namespace
}  // namespace korvale
