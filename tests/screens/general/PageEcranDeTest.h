// The page a docked screen's test draws on: the fixture host with a 1000 x 700 main window (the
// size classes adapted to it) and a window of the given size whose client panel is the display
// area the screen docks into.
#pragma once

#include <cstdint>
#include <memory>

#include "screens/general/RegistresFiches.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"

namespace korvale::essai {

inline void OuvrirPageEcran(std::unique_ptr<THoteEcransEssai>& hote, std::unique_ptr<TForm>& fenetre, TPanel*& zone,
                            int32_t largeur, int32_t hauteur) {
  hote = std::make_unique<THoteEcransEssai>();
  hote->Largeur = 1000;
  hote->Hauteur = 700;
  AdapterTaillesALaFenetre(true);
  fenetre = std::make_unique<TForm>(nullptr);
  fenetre->SetBounds(0, 0, largeur, hauteur);
  zone = new TPanel(fenetre.get());
  zone->SetParent(fenetre.get());
  zone->SetAlign(alClient);
}

}  // namespace korvale::essai
