// FicheProtocole: the window of the protocol trace ("Trace protocole de communication"), a list
// of the trace's entries, oldest first, in six columns (time, order, direction, protocol, address,
// connection). The trace itself is the network's (network/transport/VclProtocole.h); the window
// only sets its row count at each new entry while it is visible, and paints the visible rows
// from the trace's cell texts through the text columns.
// One window per program, made on first showing as an application form. Main thread only.
#pragma once

#include "network/transport/VclProtocole.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

// The trace as a display manager: row N is entry N - 1, columns "1" to "6".
class TGestionAffichageTrace : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionAffichageTrace(const TTraceProtocole& trace);
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  bool PositionnerSurLigne(uint32_t position) override;

 private:
  const TTraceProtocole& trace_;
};

class TFicheProtocole : public TForm {
 public:
  TFicheProtocole(TComponent* AOwner, TTraceProtocole& trace);
  ~TFicheProtocole() override;
  void FormResize(TComponent* Sender);
  void FormShow(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);
  // The row count from the trace, when the window is visible.
  void Actualiser();
  TLumSortedStringList* ListeTraces;

 private:
  TTraceProtocole& trace_;
  TGestionAffichageTrace gestion_;
};

extern TFicheProtocole* FicheProtocole;
// Creates the window once (over the program's trace) and shows it.
void AfficherFicheProtocole();
// Closes the window when it exists and is visible.
void FermerFicheProtocole();
// Registers the window's description with the form builder's list.
void EnregistrerFicheProtocole();

}  // namespace korvale
