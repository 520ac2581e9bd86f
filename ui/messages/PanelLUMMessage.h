// PanelLUMMessage: panels of choices that a message box embeds (the embedded control of
// `AfficherMessage`, VclDialogue.h): a bold title, a word-wrapped text and a column of check
// boxes or radio buttons (each with its own wrapped label), or a row of push buttons.
//
// - The content takes the given width; the container is kept between a minimum and a maximum
//   height: when the content is taller, a vertical scroll bar on the text's right moves the
//   text (the choices stay in view, under the text or at the bottom).
// - `TFichePanelLUMMessage` is a hidden form used as a factory. Each creation makes one form,
//   which every control belongs to, and hands the form to the returned `ConteneurPanel`: the
//   caller owns that panel and frees it (with its form) once the message is answered.
// - At most 10 choices and 4 buttons (the description arrays); a larger count is cut.
// Texts are UTF-8. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

struct TTexteEventChecked {
  std::string texte;
  TNotifyEvent clic;
  bool coche = false;
};
struct TTexteEvent {
  std::string texte;
  TNotifyEvent clic;
};
using TypeTexteEventCheckedPourCheckBox = std::array<TTexteEventChecked, 10>;
using TypeTexteEventPourBouton = std::array<TTexteEvent, 4>;

class TFichePanelLUMMessage : public TForm {
 public:
  // The form belongs to its ConteneurPanel, which belongs to no one.
  TFichePanelLUMMessage();

  // Both answer `ConteneurPanel` of a new form, owned by the caller.
  static TPanel* CreerPanelLUMMessageAvecCheckBox(const std::string& titre, const std::string& texte, int32_t largeur,
                                                  int32_t hauteurMin, int32_t hauteurMax, bool enBas,
                                                  bool radioBoutons, int32_t nombre,
                                                  const TypeTexteEventCheckedPourCheckBox& choix);
  static TPanel* CreerPanelLUMMessageAvecBouton(const std::string& titre, const std::string& texte, int32_t largeur,
                                                int32_t hauteurMin, int32_t hauteurMax, int32_t nombre,
                                                const TypeTexteEventPourBouton& boutons);
  // Among the components owned by the control's parent, the first whose Tag is `tag`.
  static TComponent* RetournerCheckBox(TControl* controle, intptr_t tag);

  void InitialiserListeDeBoiteACoche(int32_t largeur, int32_t nombre, const TypeTexteEventCheckedPourCheckBox& choix,
                                     TPanel* panel);
  void InitialiserListeDeRadioBouton(int32_t largeur, int32_t nombre, const TypeTexteEventCheckedPourCheckBox& choix,
                                     TPanel* panel);
  void InitialiserListeDeBouton(int32_t largeur, int32_t nombre, const TypeTexteEventPourBouton& boutons,
                                TPanel* panel);
  void ScrollBarPanelChange(TComponent* Sender);

  TPanel* ConteneurPanel;
  TPanel* PanelTexteEtScrollBar;
  TPanel* PanelCheckBoxEtRadioBouton;
  TScrollBar* ScrollBarPanel;
  TPanel* PanelTexte;
  TLabel* Titre;
  TLabel* TexteMessage;
  // The check boxes made, from 1.
  std::array<TCheckBox*, 11> CheckBoxes{};

 private:
  // The title and text part of both creations.
  void PreparerTexte(const std::string& titre, const std::string& texte, int32_t largeur);
  // The container's height between the bounds; the scroll bar when the content is taller.
  void Borner(int32_t h, int32_t hauteurMin, int32_t hauteurMax);
  template <class Boite>
  void InitialiserListe(int32_t largeur, int32_t nombre, const TypeTexteEventCheckedPourCheckBox& choix,
                        TPanel* panel);
};

}  // namespace korvale
