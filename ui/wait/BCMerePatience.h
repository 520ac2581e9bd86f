// BCMerePatience: the code-built wait window. `TBCMerePatience` creates and arranges the parts,
// keeps the progress values and answers `IProgression`; `TPatienceKorvale` is the product's
// window: its bar, endless gauge, button, frame and layout.
//
// - The window names the task (message), may show a secondary line, "Veuillez patienter.", a bar
//   or the endless gauge, a logo, and an "&Interrompre" button that sets `Interrompu`.
// - Counted through `IProgression` only: the last release frees the window. A caller that takes
//   no reference frees it itself or leaves it to its owner.
// - Values: `Valeur` stays within `ValeurMin` .. `ValeurMax` (the maximum applied last); steps
//   never wrap past 2^32 - 1 nor below 0. With `BCPOActualisationSurTimer` value changes repaint
//   the bar at most every 500 ms of the UI loop's clock; minimum and maximum always repaint.
// - While shown, every other window of the application is disabled; hiding enables them again.
//   Escape hides the window (the flag untouched); the window is dragged from any point.
// - Descendants build the parts: their constructor ends with `Initialiser` (a constructor calls
//   no override).
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/wait/BCGaugeInfinie.h"
#include "ui/wait/BCPatience.h"
#include "ui/wait/Patience.h"

namespace korvale {

class TBCMerePatience : public TForm, public IProgression {
 public:
  explicit TBCMerePatience(TComponent* AOwner);
  ~TBCMerePatience() override;

  // IProgression.
  int32_t QueryInterface(const TGUID& iid, IInterface** objet) override;
  int32_t _AddRef() override;
  int32_t _Release() override;
  bool Interrompu() override { return interrompu_; }
  void DefinirMessage(const std::string& texte) override;
  void DefinirTexteInfoProgression(const std::string& texte) override;
  void DefinirValeur(uint32_t valeur) override;
  void DefinirValeurMin(uint32_t valeur) override;
  void DefinirValeurMax(uint32_t valeur) override;
  void Progresser(uint32_t pas) override;
  void Afficher() override;
  void Masquer() override;

  uint32_t Valeur() const { return valeur_; }
  uint32_t ValeurMin() const { return valeurMin_; }
  uint32_t ValeurMax() const { return valeurMax_; }
  TBCPatienceOptions Options() const { return options_; }
  // Stores the set, shows and places the parts again; the window keeps its size.
  void SetOptions(TBCPatienceOptions options);
  // The message's text without the immediate repaint.
  std::string TexteMessage() const { return LabelMessage->Caption(); }
  void SetTexteMessage(const std::string& texte);

  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override;

  TLabel *LabelMessage = nullptr, *LabelSecondaire = nullptr, *LabelAttente = nullptr;
  TProgressBar* Barre = nullptr;
  TBCGaugeInfinie* Jauge = nullptr;
  TButton* Bouton = nullptr;
  TImage* Logo = nullptr;

 protected:
  virtual TProgressBar* CreerBarreProgression(TBCPatienceOptions options) = 0;
  virtual TBCGaugeInfinie* CreerJaugeInfinie() = 0;
  virtual TButton* CreerBoutonInterruption() = 0;
  virtual void DefinirCadre() = 0;
  virtual void DisposerControles() = 0;
  void Initialiser(const std::string& message, TBCPatienceOptions options);
  virtual void AppliquerOptions();
  virtual void RafraichirProgression();
  void CalculerTaille();
  void Resize() override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

  bool interrompu_ = false;
  int32_t hauteurMin_ = 0, largeurMin_ = 0;

 private:
  void RafraichirSiDelai();
  void Redessiner();
  int32_t references_ = 0;
  TBCPatienceOptions options_ = 0;
  uint32_t valeurMin_ = 0, valeurMax_ = 100, valeur_ = 0;
  uint32_t dernierRafraichissement_ = 0;
  TDesactivationFenetres desactivation_;
  bool glisse_ = false;
  TPoint origineGlisse_;
};

class TPatienceKorvale : public TBCMerePatience {
 public:
  explicit TPatienceKorvale(TComponent* AOwner, TBCPatienceOptions options = BCPOInfinie,
                            const std::string& message = "Traitement en cours ...");
  int32_t NonClientBorder() const override { return 2; }
  void PaintNonClient(TCanvas& canvas) override;

 protected:
  TProgressBar* CreerBarreProgression(TBCPatienceOptions options) override;
  TBCGaugeInfinie* CreerJaugeInfinie() override;
  TButton* CreerBoutonInterruption() override;
  void DefinirCadre() override;
  void DisposerControles() override;
};

}  // namespace korvale
