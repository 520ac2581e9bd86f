#pragma once
// The modal selection-list window driven by a headless session's scripts: the window found, a
// click on a cell of its list, and a text typed in the cell a click opens.
#include <memory>
#include <string>
#include <vector>

#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

// A fixture's part for the window: the session whose scripts drive it, the window registered, and
// a message box that keeps the messages and answers `reponse` (yes unless a test says otherwise).
class SessionListeSelectionDeTest : public IAfficheurMessages {
 protected:
  void OuvrirSessionListeSelection() {
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    EnregistrerFicheListeSelection();
    DefinirAfficheurMessages(this);
  }
  void FermerSessionListeSelection() {
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    FinaliserComposantsUI();
    session.reset();
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponse;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}

  std::unique_ptr<TSessionHeadless> session;
  std::vector<std::string> messages;
  int32_t reponse = reponseOui;
};

inline TFicheListeSelection& FicheListeSelectionScript(TSessionHeadless& x) {
  return x.find<TFicheListeSelection>("FicheListeSelection");
}

// A click on a cell of the window's list (after the double-click delay).
inline void CliquerListeSelection(TSessionHeadless& x, int32_t col, int32_t row) {
  TLumStringList& l = FicheListeSelectionScript(x).Liste();
  x.advance(600);
  const TRect r = l.DonnerRectCellule(col, row);
  x.click(&l, {r.Left + 5, r.Top + 5});
}

// In a tick list open in the window: every row unticked, then the row of `numero` ticked by a
// double click on it; false when the tick table has no such row.
inline bool CocherSeulementListeSelection(TSessionHeadless& x, uint32_t numero) {
  TFicheListeSelection& f = FicheListeSelectionScript(x);
  x.click("BtnDecocher");
  int32_t ligne = 0;
  for (uint32_t p = 1; p <= DonnerNombreArticlesXi(XiCoches); ++p)
    if (PositionnerXi(XiCoches, 2, p) && ArticleCoche().Numero == numero) ligne = static_cast<int32_t>(p);
  if (ligne <= 0) return false;
  const TRect r = f.Liste().DonnerRectCellule(0, ligne);
  x.doubleClick(&f.Liste(), {r.Left + 5, r.Top + 5});
  return true;
}

// Two scripts: a click on the cell (`col`, `row`), then `texte` typed in the entry it opened and Enter.
inline void SaisirListeSelection(TSessionHeadless& session, const char* nom, int32_t col, int32_t row,
                                 const std::string& texte) {
  session.script(std::string(nom) + " ouvre", [col, row](TSessionHeadless& x) { CliquerListeSelection(x, col, row); });
  session.script(nom, [texte](TSessionHeadless& x) {
    x.typeText(texte);
    x.key(VK_RETURN);
  });
}

}  // namespace korvale::essai
