/*
 * Drives the embedded security screen in a headless session and checks the parameter text it
 * reads, edits and hands back. A text goes in through LireTexteParametres, clicks and scripted
 * dialogs then change the settings, and the rebuilt text arrives in a recorded list whose last
 * element is the current state. Reading records nothing, so whatever stands in that list comes
 * from a change made afterwards. Each test declares its session before the screen, so the screen
 * is destroyed while the session still exists. The last two tests measure the layout and compare a
 * picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/BlackListageClientRadirir.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/server/EcnParametreSecuriteClientRadirir.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Builds one range entry in the form the screen writes. The second list is always written, as
// ListeAucune's name when the caller gives none, so an entry keeps the same number of fields.
// Empty addresses are allowed and give a text starting with "IP:::", which stands for a rule
// between two lists and not for a range.
std::string Ip(const std::string& a, const std::string& b, uint32_t liste, uint32_t seconde = ListeAucune) {
  return "IP:" + a + ":" + b + ":" + NomListeSecurite(liste) + ":" + NomListeSecurite(seconde) + ";";
}

// The screen embedded in a host panel, the texts it hands over recorded.
struct EcranSecurite {
  // Declared first, so it is constructed before the form and destroyed only after the destructor
  // body has deleted that form.
  THoteEcransEssai hote;
  TForm* hoteFenetre;
  TFicheParametreSecuriteClientRadirir* e;
  std::vector<std::string> textes;
  // The order matters: the components are initialised before a form is created, the host has its
  // size before the screen is embedded in it, and the callback is in place before the window
  // shows.
  explicit EcranSecurite(int32_t largeur = 760, int32_t hauteur = 420) {
    InitialiserComposantsUI();
    hoteFenetre = new TForm(&Application());
    hoteFenetre->SetName("FenetreHote");
    hoteFenetre->SetBorderStyle(bsNone);
    hoteFenetre->SetBounds(0, 0, largeur, hauteur);
    e = EmbarquerParametresSecurite(hoteFenetre);
    // The callback keeps this object's address, so an EcranSecurite must stay where it was built
    // and not be copied or moved while the screen lives.
    e->SurTexteModifie = [this](TFicheParametreSecuriteClientRadirir*, const std::string& t) { textes.push_back(t); };
    hoteFenetre->Show();
  }
  // The embedded screen is released before its host is deleted, since it was embedded in that
  // form. After this, e must not be used.
  ~EcranSecurite() {
    LibererParametresSecurite();
    LibererFichesALiberer();
    delete hoteFenetre;
  }
  // Clicks a list's entry row, column `col`.
  void Entree(TSessionHeadless& s, TLumStringList* l, int32_t col = 0) {
    // The entry row is the last of the fixed rows: below the title and above the ranges. Its index
    // therefore comes from FixedRows() and does not move when ranges are added. The click lands in
    // the middle of the cell, in the list's own coordinates.
    const TRect r = l->DonnerRectCellule(col, l->FixedRows() - 1);
    s.click(l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
};

// Checks a round trip: the text is read, the controls are checked against it, and the text rebuilt
// from them must match character for character.
TEST(ParametreSecurite, TheTextReadIsTheTextBuilt) {
  TSessionHeadless s;
  EcranSecurite d;
  // The order of the fields and the doubled semicolon at the end (the last entry's own, then the
  // closing one) are part of the expected text, because the comparison below is exact. The last
  // entry has no addresses; it is the one that checks the relay box.
  const std::string texte = "version 1.0;NiveauSecurite:2;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:1;" +
                            Ip("10.0.0.1", "10.0.0.9", ListeAdressesPrivilegiees) +
                            Ip("192.168.0.1", "192.168.0.2", ListeAdressesInterdites) +
                            Ip("", "", ListeAdressesRelais, ListeAdressesClients) + ";";
  d.e->LireTexteParametres(texte);
  EXPECT_TRUE(d.textes.empty());   // reading is no change of the user's
  EXPECT_EQ(d.e->TrackBarNiveau->Position(), 2);
  EXPECT_TRUE(d.e->CheckBoxRelaisInterdireClient->Checked());
  EXPECT_FALSE(d.e->CheckBoxKorvaleNetInterdireClient->Checked());
  EXPECT_EQ(d.e->ListePrivilegiees->RowCount(), 3);   // title, entry, one range
  EXPECT_EQ(d.e->ConstruireTexteParametres(), texte);
  // Another version reads nothing (the two boxes are unchecked first, as always).
  d.e->LireTexteParametres("version 2.0;" + Ip("1.1.1.1", "1.1.1.2", ListeAdressesPrivilegiees));
  // The three ranges are those of the first text: privileged, forbidden and the relay entry
  // without addresses. The privileged range in the refused text would have made four.
  EXPECT_EQ(d.e->Plages.size(), 3u);
  EXPECT_EQ(d.e->ListePrivilegiees->RowCount(), 3);
}

// One list control serves both ways of managing addresses. Its Tag says which list it shows, and
// that same Tag's list receives a range typed into it.
TEST(ParametreSecurite, ManagementByAuthorisationShowsTheControlledList) {
  TSessionHeadless s;
  EcranSecurite d;
  d.e->LireTexteParametres("version 1.0;BOOLEAN:GererParInterdiction:1;" + Ip("1.1.1.1", "1.1.1.2", ListeAdressesInterdites) +
                           Ip("2.2.2.1", "2.2.2.2", ListeAdressesControlees) + Ip("2.2.2.5", "2.2.2.6", ListeAdressesControlees));
  EXPECT_EQ(d.e->ListeInterdites->Tag, ListeAdressesInterdites);
  // Title, entry and the single forbidden range. The two controlled ranges have been read too but
  // stay out of view until the radio button switches the list, which then has 2 + 2 = 4 rows.
  EXPECT_EQ(d.e->ListeInterdites->RowCount(), 3);
  s.click(d.e->RadioButtonadresseautorisation);
  EXPECT_TRUE(d.e->RadioButtonadresseautorisation->Checked());
  EXPECT_EQ(d.e->ListeInterdites->Tag, ListeAdressesControlees);
  EXPECT_EQ(d.e->ListeInterdites->RowCount(), 4);
  // Stops the test here when nothing was handed over, because back() on an empty vector is
  // undefined.
  ASSERT_FALSE(d.textes.empty());
  EXPECT_NE(d.textes.back().find("BOOLEAN:GererParInterdiction:0;"), std::string::npos);
  // A range typed there goes to list 2.
  s.script("premiere", [](TSessionHeadless& x) {
    x.typeText("3.3.3.1");
    x.key(VK_RETURN);
  });
  s.script("seconde", [](TSessionHeadless& x) {
    x.typeText("3.3.3.9");
    x.key(VK_RETURN);
  });
  // Both answers are queued before this click, which opens the dialogs. The checks that follow
  // expect the range to be complete when the click returns: one more row, from 4 to 5.
  d.Entree(s, d.e->ListeInterdites);
  EXPECT_NE(d.textes.back().find(Ip("3.3.3.1", "3.3.3.9", ListeAdressesControlees)), std::string::npos);
  EXPECT_EQ(d.e->ListeInterdites->RowCount(), 5);
}

// Covers a refusal at each of the two address prompts. In both cases the half-entered range must
// leave no trace: no range added and no first address pending.
TEST(ParametreSecurite, AnInvalidAddressIsRefusedAndAddsNothing) {
  TSessionHeadless s;
  EcranSecurite d;
  bool message = false;
  s.script("saisie", [](TSessionHeadless& x) {
    x.typeText("10.0.0");
    x.key(VK_RETURN);
  });
  // Queued after the typed answer, so it meets the dialog that follows the address prompt. Setting
  // ModalResult closes that message and lets the click return.
  s.script("message", [&](TSessionHeadless& x) {
    message = true;
    x.topModalForm()->ModalResult = mrOk;
  });
  d.Entree(s, d.e->ListePrivilegiees);
  EXPECT_TRUE(message);
  EXPECT_TRUE(d.e->Plages.empty());
  // A first address left here would be paired with the next address typed, so it has to be empty
  // after a refusal.
  EXPECT_TRUE(d.e->PremiereAdresseEnAttente.empty());
  EXPECT_TRUE(d.textes.empty());
  // An invalid second address: refused, the pending first one forgotten.
  bool refuse = false;
  s.script("premiere", [](TSessionHeadless& x) {
    x.typeText("10.0.0.1");
    x.key(VK_RETURN);
  });
  s.script("seconde", [](TSessionHeadless& x) {
    x.typeText("10.0.0.");
    x.key(VK_RETURN);
  });
  s.script("message", [&](TSessionHeadless& x) {
    refuse = true;
    x.topModalForm()->ModalResult = mrOk;
  });
  // This click is on the second column, yet the first address is still asked for before the second
  // one.
  d.Entree(s, d.e->ListePrivilegiees, 1);
  EXPECT_TRUE(refuse);
  EXPECT_TRUE(d.e->Plages.empty());
  EXPECT_TRUE(d.e->PremiereAdresseEnAttente.empty());
}

// Follows the enabled state through three stages: filtering off, filtering on, then the lock and
// its release. Filtering governs only the network and relay controls, while the lock also covers
// the level, the address lists and the radio buttons.
TEST(ParametreSecurite, FilteringLockAndLevels) {
  TSessionHeadless s;
  EcranSecurite d;
  d.e->LireTexteParametres("version 1.0;BOOLEAN:FiltrageDesApplications:0;");
  for (TControl* c : std::initializer_list<TControl*>{d.e->ListeNet, d.e->ListeRelais, d.e->CheckBoxKorvaleNetInterdireClient,
                                                      d.e->CheckBoxRelaisInterdireClient})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  s.click(d.e->CheckBoxFiltrageDesApplications);
  EXPECT_TRUE(d.e->ListeNet->Enabled());
  s.click(d.e->CheckBoxRelaisInterdireClient);
  // Checking the box adds an entry with empty addresses that names the relay list and the client
  // list. It is the same entry that checks the box when a text is read.
  EXPECT_NE(d.textes.back().find("IP:::" + NomListeSecurite(ListeAdressesRelais) + ":" +
                                 NomListeSecurite(ListeAdressesClients) + ";"),
            std::string::npos);
  // Locked while the server is active: every control, the level included.
  d.e->VerrouillerParametres();
  for (TControl* c : std::initializer_list<TControl*>{d.e->TrackBarNiveau, d.e->ListePrivilegiees, d.e->ListeInterdites,
                                                      d.e->ListeNet, d.e->ListeRelais, d.e->CheckBoxFiltrageDesApplications,
                                                      d.e->RadioButtonadresseautorisation,
                                                      d.e->RadioButtonadresseinterdiction})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  d.e->DeverrouillerParametres();
  EXPECT_TRUE(d.e->TrackBarNiveau->Enabled());
  // A level change hands the new text over with its level.
  d.e->TrackBarNiveau->SetPosition(4);
  // rfind with position 0 can only match at the start of the text, so this tests a prefix: the
  // version first, then the new level.
  EXPECT_EQ(d.textes.back().rfind("version 1.0;NiveauSecurite:4;", 0), 0u);
  EXPECT_EQ(d.e->LignesNiveau(4).size(), 3u);
}

// Every list holds its widest ranges whole, its frame and its entry row's marker inside its group,
// at the screen's own size and in the server window's page.
TEST(ParametreSecurite, TheListsShowTheirRangesWholeInsideTheirGroups) {
  // Each size gets a fresh session and screen inside the loop, so no layout is carried over from
  // the size before.
  const struct {
    int32_t Largeur, Hauteur;
  } tailles[] = {{760, 420}, {800, 440}, {700, 420}};
  for (const auto& t : tailles) {
    SCOPED_TRACE(std::to_string(t.Largeur) + "x" + std::to_string(t.Hauteur));
    TSessionHeadless s;
    EcranSecurite d(t.Largeur, t.Hauteur);
    std::string texte = "version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:1;";
    // One range for each of the four list controls, with 15-character addresses, the longest a
    // dotted IPv4 address can be. That gives every list the 3 rows expected below: title, entry
    // and range.
    for (uint32_t liste : {ListeAdressesPrivilegiees, ListeAdressesInterdites, ListeAdressesServeursHttp, ListeAdressesRelais})
      texte += Ip("192.168.100.200", "192.168.100.254", liste);
    d.e->LireTexteParametres(texte + ";");
    // Lets pending layout and paint messages run before anything is measured.
    s.processMessages();
    EXPECT_EQ(ControlerAjustementFiche(*d.hoteFenetre), std::vector<std::string>());
    for (TLumStringList* l : {d.e->ListePrivilegiees, d.e->ListeInterdites, d.e->ListeNet, d.e->ListeRelais}) {
      SCOPED_TRACE(l->Name());
      ASSERT_EQ(l->RowCount(), 3);
      // Both columns in view, or the list scrolls sideways to the second one and to the marker
      // drawn at the entry row's end.
      const TRect derniere = l->DonnerRectCellule(1, 1);
      EXPECT_FALSE(derniere.Empty());
      // Either condition is enough: a horizontal bar makes the second column reachable, and
      // without one the total column width must fit the client area.
      const bool defile = l->BarresVisibles() == ssHorizontal || l->BarresVisibles() == ssBoth;
      EXPECT_TRUE(defile || l->CalculerLargeurTotale() <= l->ClientWidth()) << l->CalculerLargeurTotale();
      // The list inside its group box, up its parents.
      const TPoint coin = l->Parent()->ClientToScreen({l->Left(), l->Top()});
      // The list's direct parent need not be the group box, so the loop climbs until it meets one.
      // It ends with null when there is none, which the assertion catches before the pointer is
      // used.
      const TWinControl* groupe = l->Parent();
      while (groupe && !dynamic_cast<const TGroupBox*>(groupe)) groupe = groupe->Parent();
      ASSERT_NE(groupe, nullptr);
      const TPoint coinGroupe = groupe->ClientToScreen({0, 0});
      // Both corners are in screen coordinates, because the list and the group may have different
      // parents. The right edges are then compared: list within group, and group within host
      // window.
      EXPECT_LE(coin.X + l->Width(), coinGroupe.X + groupe->ClientWidth());
      EXPECT_LE(coinGroupe.X + groupe->Width(), d.hoteFenetre->ClientToScreen({0, 0}).X + d.hoteFenetre->ClientWidth());
    }
  }
}

TEST(ParametreSecurite, SnapshotAtLevel3) {
  TSessionHeadless s;
  EcranSecurite d;
  d.e->LireTexteParametres("version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:1;" +
                           Ip("10.0.0.1", "10.0.0.50", ListeAdressesPrivilegiees) +
                           Ip("172.16.0.1", "172.16.0.9", ListeAdressesInterdites) +
                           Ip("192.168.1.10", "192.168.1.10", ListeAdressesServeursHttp) + ";");
  s.processMessages();
  VerifierImageReference(s, *d.hoteFenetre, "parametres_securite");
}

}  // namespace
}  // namespace korvale
