/*
 * Checks the window that lists received orders: its rows appear once it is shown and then grow
 * live, the list keeps the latest 2000, and its drawing matches a reference image. Each test opens
 * a headless session, then a FicheTrace, whose Recevoir feeds the trace and whose Lignes counts
 * the rows displayed.
 */
#include <gtest/gtest.h>

#include "screens/server/FicheProtocole.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// 8 May 2026, 10:15:30 and one second more per order.
class THorlogeTrace : public IHorlogeMurale {
 public:
  TDateTime Maintenant() const override { return 46150.0 + (36930.0 + secondes++) / 86400.0; }
  mutable int secondes = 0;
};

struct FicheTrace {
  THorlogeTrace horloge;
  TTraceProtocole trace{horloge};
  TFicheProtocole* f;
  FicheTrace() {
    InitialiserComposantsUI();
    f = new TFicheProtocole(&Application(), trace);
  }
  // This body runs before the members are destroyed, so the window goes while its trace still
  // exists.
  ~FicheTrace() { delete f; }
  void Recevoir(uint32_t n) {
    // Numbering restarts at 1 on each call, so Recevoir(3) then Recevoir(1) sends number 1 twice
    // and still gives four rows.
    for (uint32_t i = 1; i <= n; ++i)
      trace.TracerOrdreRecu("OrdreConnexion", "192.168.1." + std::to_string(i % 250), i, SensEntrant, 1000 + i);
  }
  int32_t Lignes() const { return f->ListeTraces->Liste()->RowCount() - f->ListeTraces->Liste()->FixedRows(); }
};

TEST(FicheProtocole, RecordedWhileHiddenAndListedWhenShown) {
  TSessionHeadless s;
  FicheTrace d;
  d.Recevoir(3);
  EXPECT_EQ(d.Lignes(), 0);
  d.f->Show();
  EXPECT_EQ(d.Lignes(), 3);
  d.Recevoir(1);
  EXPECT_EQ(d.Lignes(), 4);
  d.trace.TracerOrdreRecu(std::nullopt, "10.0.0.1", 1, SensEntrant, 7);   // not declared: not traced
  EXPECT_EQ(d.Lignes(), 4);
  // The window is as wide as its columns.
  EXPECT_EQ(d.f->ClientWidth(), d.f->ListeTraces->Liste()->CalculerLargeurTotale() + 10);
  s.click("BtnFermer");
  EXPECT_FALSE(d.f->Visible());
}

TEST(FicheProtocole, The2001stOrderDropsTheOldest) {
  TSessionHeadless s;
  FicheTrace d;
  d.f->Show();
  d.Recevoir(2001);
  EXPECT_EQ(d.Lignes(), 2000);
  std::string texte;
  TGestionAffichageTrace g(d.trace);
  g.DonnerTexteCelluleAPosition("6", 1, texte);
  EXPECT_EQ(texte, "2");   // the first order went
  // Row 2000 holds order 2001, whose last argument was 1000 + 2001 = 3001.
  g.DonnerTexteCelluleAPosition("2", 2000, texte);
  EXPECT_EQ(texte, "OrdreConnexion (3001)");
}

TEST(FicheProtocole, Snapshot) {
  TSessionHeadless s;
  FicheTrace d;
  d.Recevoir(4);
  d.f->Show();
  s.processMessages();
  VerifierImageReference(s, *d.f, "fiche_protocole");
}

}  // namespace
}  // namespace korvale
