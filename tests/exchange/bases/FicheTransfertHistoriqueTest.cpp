/*
 * Runs the history-transfer window on a headless session with fixed rows, then checks its texts,
 * its reference image and the results of its validate button and of Escape.
 */
#include "exchange/bases/FicheTransfertHistorique.h"

#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
namespace {

TContenuTransfertHistorique Contenu() {
  RubriquesInfos() = {1234, 4, 0, "2006 - 2007, 2007 - 2008"};
  TContenuTransfertHistorique c;
  // Each literal is cut after its accent because a \x escape swallows every hex digit that
  // follows: \xE9 directly before the e would be read as one longer number.
  c.Caption = "Importer les donn\xE9" "es de la base d'une ann\xE9" "e pr\xE9" "c\xE9" "dente";
  c.LabelAnnee = "2008-2009";
  c.ListeInfos = {{"Nom de la base", "Annee2008.KOR"},
                  {"Etablissement", "Coll\xE8ge du Port"},
                  {"Ann\xE9" "e Scolaire", "2008-2009"},
                  {"Nombre de niveaux", "4"},
                  {"Nombre de notes", "1234"},
                  {"Appr\xE9" "ciations brevet de 4\xE8me", "Aucune"},
                  {"Autres ann\xE9" "es scolaires", "2006 - 2007, 2007 - 2008"}};
  return c;
}

TEST(FicheTransfertHistorique, ShowsTheRowsAndValidatesWithOk) {
  TSessionHeadless s;
  TFicheTransfertHistorique f(nullptr, Contenu());
  EXPECT_EQ(f.Caption(), "Importer les données de la base d'une année précédente");
  // Rows count from 0, so LibelleInfo5 is the sixth pair of ListeInfos.
  EXPECT_EQ(ControleFiche<TLabel>(f, "LibelleInfo5").Caption(), " Appréciations brevet de 4ème");
  EXPECT_EQ(ControleFiche<TLabel>(f, "ValeurInfo6").Caption(), " 2006 - 2007, 2007 - 2008");
  EXPECT_TRUE(ControleFiche<TButton>(f, "BtnValider").Default());
  VerifierImageReference(s, f, "transfert_historique");
  // The click is queued first, since ShowModal does not return until something closes the window.
  s.script("valider", [](TSessionHeadless& x) { x.click("BtnValider"); });
  EXPECT_EQ(f.ShowModal(), mrOk);
  s.script("echap", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  EXPECT_EQ(f.ShowModal(), mrCancel);
}

}  // namespace
}  // namespace korvale
