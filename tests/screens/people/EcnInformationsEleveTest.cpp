#include "screens/people/EcnInformationsEleve.h"

#include <gtest/gtest.h>

#include "domain/reference/KorTelephoneEleve.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

TEST(EcnInformationsEleve, ChaqueEmplacementGardeSaPosition) {
  TEmplacementsFenetre e(12);
  e[0] = {true, 100, 50};
  e[7] = {true, 300, 80};
  EXPECT_EQ(e.Changer(0, 0, 0).Gauche, 100) << "the first slot: nothing to save yet";
  // The window was moved while on slot 0, then goes to slot 7 and back.
  auto s = e.Changer(7, 120, 60);
  EXPECT_EQ(s.Gauche, 300);
  EXPECT_EQ(s.Haut, 80);
  s = e.Changer(0, 310, 90);
  EXPECT_EQ(s.Gauche, 120);
  EXPECT_EQ(s.Haut, 60);
  EXPECT_EQ(e[7].Gauche, 310);
  EXPECT_EQ(e[7].Haut, 90);
  EXPECT_FALSE(e.Changer(11, 0, 0).Visible);
  EXPECT_FALSE(e.Changer(40, 0, 0).Visible) << "an unknown slot shows nothing";
  EXPECT_EQ(e[11].Gauche, 0) << "nothing saved into a slot left for an unknown one";
}

TEST(EcnInformationsEleve, ValeurNonRenseignee) {
  EXPECT_EQ(ValeurInformationEleve(""), "Non renseign\xE9");
  EXPECT_EQ(ValeurInformationEleve("Externe"), "Externe");
}

TEST(EcnInformationsEleve, BoutonsDeLaBarre) {
  struct Cas {
    TFaitsBarreFicheEleve faits;
    bool premierActif, classeVisible, classeActive;
  };
  const Cas cas[] = {
      {{1, 1, 2, false, false, false}, true, true, true},
      {{1, 2, 2, false, false, false}, true, true, false},  // mode 2: one class selected
      {{1, 1, 2, true, false, false}, true, false, true},   // the class has a transcript template
      {{2, 0, 3, false, false, false}, false, true, true},
      {{1, 0, 6, false, false, false}, true, true, true},
      {{1, 1, 7, false, false, false}, false, false, false},
      {{0, 1, 1, false, false, false}, false, false, false},
  };
  for (const Cas& c : cas) {
    const auto b = EtatBoutonsFicheEleve(c.faits);
    EXPECT_EQ(b[bfePremier].Actif, c.premierActif) << c.faits.Mode << c.faits.Selectionnes;
    EXPECT_EQ(b[bfeContact].Actif, c.premierActif);
    EXPECT_EQ(b[bfeClasse].Visible, c.classeVisible) << c.faits.Mode;
    if (c.classeVisible) {
      EXPECT_EQ(b[bfeClasse].Actif, c.classeActive) << c.faits.Mode;
    }
    EXPECT_EQ(b[bfeDernier].Visible, c.classeVisible);
  }
  TFaitsBarreFicheEleve f{1, 0, 1, false, true, true};
  const auto b = EtatBoutonsFicheEleve(f);
  EXPECT_TRUE(b[bfeContact].Enfonce);
  EXPECT_TRUE(b[bfePhoto].Enfonce);
}

// ---------------------------------------------------------------- the windows

class FenetresFicheEleve : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserTelephoneEleve();
  }
  void SetUp() override {
    essai::Responsable::SetUp();
    InitialiserComposantsUI();
    CreerFenetresFicheEleve();
    EmplacementsInformationsEleve() = TEmplacementsFenetre(12);
    EmplacementsFicheContact() = TEmplacementsFenetre(12);
  }
  void TearDown() override {
    LibererFenetresFicheEleve();
    EtatHoteFicheEleve() = {};
    OngletCourant = 0;
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    LibererFichesALiberer();
    FinaliserComposantsUI();
    essai::Responsable::TearDown();
  }
  uint32_t EleveEssai(const std::string& nom, const std::string& prenom) {
    return table->DonnerReference(Creer(nom, prenom));
  }
  TSessionHeadless s;
};

// A long title is cut and ends with "..."; a student without regime nor school of origin reads
// the not-informed text; a slot not marked visible hides the window.
TEST_F(FenetresFicheEleve, TheInformationWindowFollowsItsSlot) {
  const uint32_t eleve = EleveEssai("DE LA TOUR D'AUVERGNE-LAURAGUAIS", "Marie-Charlotte");
  TFicheAffichageInformationsEleve& f = *FicheAffichageInformationsEleve;
  EmplacementsInformationsEleve()[0] = {true, 40, 60};
  PositionnerFenetreInformationsEleve(eleve, 0);
  ASSERT_TRUE(f.Visible());
  EXPECT_EQ(f.Left(), 40);
  const std::string titre = f.LabelTitre->Caption();
  ASSERT_GE(titre.size(), 3u);
  EXPECT_EQ(titre.substr(titre.size() - 3), "...");
  EXPECT_NE(f.DateNaissance->Caption(), "?");
  EXPECT_EQ(f.ValeurRegime->Caption(), "Non renseign\xC3\xA9");
  EXPECT_EQ(f.ValeurEtablissement->Caption(), "Non renseign\xC3\xA9");
  for (const TLabel* valeur : {f.ValeurRegime, f.ValeurEtablissement})
    EXPECT_LE(valeur->Left() + valeur->Width(), valeur->Parent()->ClientWidth()) << "the value shows whole";
  VerifierImageReference(s, f, "informations_eleve");
  // Moved by the user on slot 0, then shown on slot 3 (not visible) and back.
  f.SetLeft(90);
  PositionnerFenetreInformationsEleve(eleve, 3);
  EXPECT_FALSE(f.Visible());
  PositionnerFenetreInformationsEleve(eleve, 0);
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Left(), 90);
  // A short name keeps its whole title.
  AfficherInformationsEleve(EleveEssai("NOE", "Li"));
  EXPECT_EQ(f.LabelTitre->Caption(), "  Fiche \xC3\xA9l\xC3\xA8ve - Li NOE");
}

// The contact sheet: both persons' numbers and SMS consents, the student's contact lines; the
// student's group hides without contacts and the sheet is as high as its groups.
TEST_F(FenetresFicheEleve, TheContactSheetShowsTheNumbers) {
  TArticleResponsable r = ModeleResponsable("DUPONT", "Marc");
  r.Personnes[0].TelephonePortable.Ecrire("0612345678");
  r.Personnes[0].DestinataireSMS = 1;
  TArticleEleve e = Modele("DUPONT", "Tom");
  e.Responsables = Reference(CreerResponsableEssai(r));
  const uint32_t eleve = table->DonnerReference(Creer(e));
  TFicheContactEleve& f = *FicheContactEleve;
  EmplacementsFicheContact()[7] = {true, 10, 10};
  AfficherFicheContact(eleve, 7);
  ASSERT_TRUE(f.Visible());
  EXPECT_EQ(f.NomsResp[0]->Caption(), "DUPONT Marc ");
  EXPECT_EQ(f.TelephonesResp[0][1]->Caption(), "Portable : 06 12 34 56 78");
  EXPECT_TRUE(f.DrapeauxResp[0]->Checked());
  EXPECT_FALSE(f.GBResp[1]->Visible()) << "no second person";
  EXPECT_FALSE(f.GBEleveContact->Visible());
  EXPECT_EQ(f.ClientHeight(), 26 + 76);
  // The sheet stands at its slot's point, at its full width.
  EXPECT_EQ(std::vector<int32_t>({f.Left(), f.Top(), f.Width()}), std::vector<int32_t>({10, 10, 330}));
  ASSERT_TRUE(CreerTelephone(eleve, 2, "Voisin", "0102030405", "", "0699887766"));
  AfficherFicheContact(eleve, 7);
  EXPECT_TRUE(f.GBEleveContact->Visible());
  EXPECT_EQ(f.LignesEleve[0]->Caption(), "");
  EXPECT_EQ(f.LignesEleve[1]->Caption(), "Voisin   01 02 03 04 05   06 99 88 77 66");
  EXPECT_EQ(f.ClientHeight(), 26 + 76 + 60);
  EXPECT_EQ(f.GBEleveContact->ClientToScreen({0, 0}).Y, f.GBResp[0]->ClientToScreen({0, f.GBResp[0]->Height()}).Y)
      << "the student's group follows the first person's";
  // Moved to another slot's point, it keeps its size.
  EmplacementsFicheContact()[3] = {true, 120, 45};
  AfficherFicheContact(eleve, 3);
  EXPECT_EQ(std::vector<int32_t>({f.Left(), f.Top(), f.Width(), f.ClientHeight()}),
            std::vector<int32_t>({120, 45, 330, 26 + 76 + 60}));
  VerifierImageReference(s, f, "fiche_contact_eleve");
}

// Only the student sheet (display kind 13) refreshes its windows: the bar's buttons and place,
// the photo window on slot 11, the contact sheet on slot 7, the information window on slot 0.
TEST_F(FenetresFicheEleve, TheSheetRefreshesItsBarAndWindows) {
  const uint32_t eleve = EleveEssai("MARTIN", "Paul");
  AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
  TForm hote(&Application());
  TBarreFicheEleve barre;
  TDescriptionFiche d = {{"HoteBarreFicheEleve", "TForm", "", Bornes(0, 0, 500, 200)},
                         {"LigneBarre", "TPanel", "", Aligner(alTop, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}}};
  for (TLigneFiche& l : LignesBarreFicheEleve("LigneBarre", "PanelBarre")) d.push_back(std::move(l));
  for (int32_t i = 0; i < bfeNombre; ++i)
    d.push_back({"Bouton" + std::to_string(i), "TLumSpeedButton", "PanelBarre", EmpilerLigne(4).Taille(30, 30), {}, {}, clNone,
                 0, {{"GroupIndex", std::to_string(i + 1)}, {"AllowAllUp", "True"}}});
  ConstruireFiche(hote, d);
  for (int32_t i = 0; i < bfeNombre; ++i) barre.Boutons[size_t(i)] = &ControleFiche<TControl>(hote, "Bouton" + std::to_string(i));
  // The visible buttons' left edges on screen, from the host's client corner, and the bar's right
  // edge's distance to the host's right edge.
  const auto gauches = [&] {
    std::vector<int32_t> x;
    for (TControl* b : barre.Boutons)
      if (b->Visible()) x.push_back(b->Parent()->ClientToScreen({b->Left(), 0}).X - hote.ClientToScreen({0, 0}).X);
    return x;
  };
  const auto marge = [&] {
    const TControl& dernier = *barre.Boutons[barre.Boutons[bfeDernier]->Visible() ? bfeDernier : bfePhoto];
    return hote.ClientWidth() - (dernier.Parent()->ClientToScreen({dernier.Left() + dernier.Width(), 0}).X -
                                 hote.ClientToScreen({0, 0}).X);
  };
  EtatHoteFicheEleve().Barre = &barre;
  EtatHoteFicheEleve().Mode = 1;
  std::vector<std::pair<uint32_t, int32_t>> photos;
  CrochetsEcrans().AfficherFichePhoto.Installer("essai", [&](uint32_t e, int32_t emplacement) { photos.push_back({e, emplacement}); });
  EmplacementsInformationsEleve()[0].Visible = true;
  OngletCourant = 5;
  ActualiserFenetresFicheEleve();
  EXPECT_TRUE(photos.empty());
  EXPECT_FALSE(FicheAffichageInformationsEleve->Visible());
  OngletCourant = 13;
  ActualiserFenetresFicheEleve();
  CrochetsEcrans().AfficherFichePhoto.Retirer("essai");
  EXPECT_EQ(photos, (std::vector<std::pair<uint32_t, int32_t>>{{eleve, 11}}));
  EXPECT_TRUE(FicheAffichageInformationsEleve->Visible());
  EXPECT_FALSE(FicheContactEleve->Visible());
  // Mode 1 hides the class buttons: four buttons of 30, 4 pixels apart, the last one 4 pixels
  // from the right.
  EXPECT_FALSE(barre.Boutons[bfeClasse]->Visible());
  EXPECT_TRUE(barre.Boutons[bfeContact]->Enabled());
  const int32_t w = hote.ClientWidth();
  EXPECT_EQ(gauches(), (std::vector<int32_t>{w - 4 - 4 * 34 + 4, w - 4 - 3 * 34 + 4, w - 4 - 2 * 34 + 4, w - 4 - 34 + 4}));
  EXPECT_EQ(marge(), 4);
  // Mode 3 shows them: the bar grows to the left, its right edge in place.
  EtatHoteFicheEleve().Mode = 3;
  ActualiserFenetresFicheEleve();
  EXPECT_TRUE(barre.Boutons[bfeClasse]->Visible());
  ASSERT_EQ(gauches().size(), 6u);
  EXPECT_EQ(gauches().front(), w - 4 - 6 * 34 + 4);
  EXPECT_EQ(marge(), 4);
}

}  // namespace
}  // namespace korvale
