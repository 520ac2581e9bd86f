// The screens that dock the period selector in a cell of their title bar: the cell is as wide as
// the selector's fields, the combo alone or with the free date fields, and stands apart from its
// neighbours. Over the side list of the main screen window, narrower than the selector's row, the
// dates stand under the combo: the cell as high as what it shows, the side list under it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "screens/attendance/EcnAffAbsenceVS.h"
#include "screens/discipline/EcnAffRecapPunitionSanction.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/grades/EcnAffReleve.h"
#include "tests/DossierEssai.h"
#include "tests/programs/ajustement/EcransDemonstrationDeTest.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

TRect RectEcran(const TControl& c) {
  const TPoint o = c.Parent() ? c.Parent()->ClientToScreen({c.Left(), c.Top()}) : TPoint{c.Left(), c.Top()};
  return {o.X, o.Y, o.X + c.Width(), o.Y + c.Height()};
}

bool Dans(const TRect& r, const TRect& cadre) {
  return r.Left >= cadre.Left && r.Top >= cadre.Top && r.Right <= cadre.Right && r.Bottom <= cadre.Bottom;
}

bool Chevauchent(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Faults of the docked selector in its host cell: a shown field outside the cell, the cell outside
// its parent or over a shown neighbour.
std::vector<std::string> FautesCellule(const TWinControl& cellule) {
  std::vector<std::string> fautes;
  const TRect r = RectEcran(cellule);
  if (r.Empty()) fautes.push_back("the cell shows nothing");
  const std::function<void(const TWinControl&)> parcourir = [&](const TWinControl& w) {
    for (int32_t i = 0; i < w.ControlCount(); ++i) {
      const TControl& c = *w.Controls(i);
      if (!c.Visible() || c.Width() <= 0 || c.Height() <= 0) continue;
      if (!Dans(RectEcran(c), r)) fautes.push_back(c.Name() + " runs outside the cell");
      if (const auto* sous = dynamic_cast<const TWinControl*>(&c)) parcourir(*sous);
    }
  };
  parcourir(cellule);
  const TWinControl& parent = *cellule.Parent();
  const TPoint o = parent.ClientToScreen({0, 0});
  if (!Dans(r, {o.X, o.Y, o.X + parent.ClientWidth(), o.Y + parent.ClientHeight()}))
    fautes.push_back("the cell runs outside " + parent.Name());
  for (int32_t i = 0; i < parent.ControlCount(); ++i) {
    const TControl& voisin = *parent.Controls(i);
    if (&voisin == &cellule || !voisin.Visible() || voisin.Width() <= 0 || voisin.Height() <= 0) continue;
    if (Chevauchent(RectEcran(voisin), r)) fautes.push_back("the cell overlaps " + voisin.Name());
  }
  return fautes;
}

// Picks each item of the docked selector as a user does: the date fields show for the dates chosen
// freely and every shown field stands whole in the cell; then the host's own checks.
void ChoisirChaqueItem(TSessionHeadless& s, TFicheAffichagePeriode& selecteur, const TWinControl& cellule,
                       const std::function<void(bool dates)>& verifier) {
  for (int32_t item = 0; item < selecteur.CBPeriode->Items().Count(); ++item) {
    SCOPED_TRACE(item);
    selecteur.CBPeriode->SetItemIndex(item);
    selecteur.CBPeriodeChange(selecteur.CBPeriode);
    s.processMessages();
    const bool dates = item == selecteur.ItemAuChoix;
    EXPECT_EQ(selecteur.PanelDates->Visible(), dates);
    for (const std::string& faute : FautesCellule(cellule)) ADD_FAILURE() << faute;
    verifier(dates);
  }
}

struct THoteSelecteur {
  const char* Nom;
  std::function<TForm*()> Ouvrir;
  std::function<TWinControl*(TForm&)> Cellule;
  uint8_t Mode;         // the selector's mode this screen docks it in
  bool DatesAuChoix;    // the mode offers dates chosen freely
};

TEST(CellulePeriode, EachHostsCellHoldsTheSelectorsFieldsWhateverIsChosen) {
  const THoteSelecteur hotes[] = {
      {"student absences",
       [] { return static_cast<TForm*>(new TFicheAbsencesElevesVS(&Application())); },
       [](TForm& f) -> TWinControl* { return static_cast<TFicheAbsencesElevesVS&>(f).PanelPeriode; }, 1, false},
      {"punishments recap",
       [] { return static_cast<TForm*>(new TFicheAffichageRecapPunitionSanction(&Application())); },
       [](TForm& f) -> TWinControl* { return static_cast<TFicheAffichageRecapPunitionSanction&>(f).PanelPeriode; }, 0,
       true},
      {"report card",
       [] { return static_cast<TForm*>(new TFicheAffichageReleve(&Application())); },
       [](TForm& f) -> TWinControl* { return static_cast<TFicheAffichageReleve&>(f).PanelPeriode; }, 0, true},
      {"report card, homework tab",
       [] { return static_cast<TForm*>(new TFicheAffichageReleve(&Application())); },
       [](TForm& f) -> TWinControl* { return static_cast<TFicheAffichageReleve&>(f).PanelPeriode; }, 3, true},
  };
  SurEcransDemonstration("cellule-periode", [&](TSessionHeadless& s) {
    const TSelectionPeriodeSauvee selectionSauvee;
    const uint8_t ongletSauve = OngletCourant;
    for (const THoteSelecteur& h : hotes) {
      SCOPED_TRACE(h.Nom);
      // The homework tab is the one whose selector offers free dates in its mode.
      OngletCourant = h.Mode == 3 ? 3 : ongletSauve;
      TForm* fiche = h.Ouvrir();
      fiche->Show();
      TWinControl& cellule = *h.Cellule(*fiche);
      cellule.SetVisible(true);
      AfficherPanneauPeriode(&cellule, h.Mode, false);
      PositionnerPanneauPeriode(false);
      s.processMessages();
      ASSERT_TRUE(PanneauPeriodeAffiche && FicheAffichagePeriode);
      TFicheAffichagePeriode& selecteur = *FicheAffichagePeriode;
      ASSERT_EQ(selecteur.PanelPeriode->Parent(), &cellule);
      EXPECT_EQ(selecteur.ItemAuChoix >= 0, h.DatesAuChoix);
      // Each item as a user picks it: the cell follows what the selector shows.
      ChoisirChaqueItem(s, selecteur, cellule, [&](bool dates) {
        // The cell gives back the date fields' room once they are hidden.
        EXPECT_EQ(cellule.Width() > selecteur.PanelCBPeriode->Width() + 100, dates) << cellule.Width();
      });
      MasquerPanneauPeriode();
      delete fiche;
      s.processMessages();
      LibererFichesALiberer();
    }
    OngletCourant = ongletSauve;
  });
}

// Each screen of the main screen window that shows the period over its side list, each item of
// the selector picked as a user does: the selector whole in its cell over the side list, the cell
// as high as what it shows, and the side list whole in what is left of the side area.
TEST(CellulePeriode, TheSideAreasCellHoldsTheSelectorAndLeavesTheRestToTheSideList) {
  SurEcransDemonstration("cellule-periode-menus", [&](TSessionHeadless& s) {
    const TSelectionPeriodeSauvee selectionSauvee;
    auto* fenetre = new TFicheMenus(&Application());
    fenetre->Show();
    s.processMessages();
    TWinControl& cellule = *fenetre->PanelPeriodeHote;
    TWinControl& zone = ControleFiche<TWinControl>(*fenetre, "PanelListeLaterale");
    size_t ecrans = 0;
    for (const TEcranEnregistre& e : EcransEnregistres()) {
      if (!e.AvecPeriode || e.ListeAnnexe == 0) continue;
      SCOPED_TRACE(e.Nom);
      ++ecrans;
      ActiverOnglet(e.Onglet, ModeEcran(e), true);
      s.processMessages();
      ASSERT_TRUE(PanneauPeriodeAffiche && FicheAffichagePeriode);
      TFicheAffichagePeriode& selecteur = *FicheAffichagePeriode;
      ASSERT_EQ(selecteur.PanelPeriode->Parent(), &cellule);
      EXPECT_GE(selecteur.ItemAuChoix, 0);
      ChoisirChaqueItem(s, selecteur, cellule, [&](bool dates) {
        if (dates) s.snapshot(*fenetre, essai::CheminEssai("menus-periode-au-choix-" + e.Nom + ".png"));
        // The dates under the combo make the cell higher; hidden, they give their room back.
        EXPECT_EQ(cellule.Height() > selecteur.PanelCBPeriode->Height(), dates) << cellule.Height();
        const TPoint o = zone.ClientToScreen({0, 0});
        const TRect reste{o.X, o.Y, o.X + zone.ClientWidth(), o.Y + zone.ClientHeight()};
        for (int32_t i = 0; i < zone.ControlCount(); ++i) {
          const TControl& c = *zone.Controls(i);
          if (c.Visible() && !Dans(RectEcran(c), reste)) ADD_FAILURE() << c.Name() << " runs outside the side list's room";
        }
      });
    }
    EXPECT_GT(ecrans, 0u);
    delete fenetre;
    s.processMessages();
    LibererFichesALiberer();
  });
}

}  // namespace
}  // namespace korvale
