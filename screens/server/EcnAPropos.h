// EcnAPropos: the server's about box: the product line, the welcome picture, the version
// number, the maker's contact block and Fermer. Its texts come from `DonnerTextesAPropos`
// (server/KorVersion.h); mode 1 gives the server's caption and a height of 597.
// The contact block is stacked from the top: an empty post-office box is hidden and the lines
// under it move up.
// One box per showing (a previous one still queued for release is freed first). Main thread only.
#pragma once

#include <cstdint>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheAPropos : public TForm {
 public:
  TFicheAPropos(TComponent* AOwner, uint8_t mode);
  void BtnFermerClick(TComponent* Sender);
  // Tops of the contact lines from the visible ones' heights (the layout of the block).
  void EmpilerContact();

  TLabel* LabelVersion;
  TLabel* LabelNumero;
  TImage* Image1;
  TButton* BtnFermer;
};

extern TFicheAPropos* FicheAPropos;
// Shows the about box modally in the given mode.
void AfficherAPropos(uint8_t mode);

void EnregistrerFicheAPropos();

}  // namespace korvale
