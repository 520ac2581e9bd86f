// VCLSelec: the dual-list selector. The origin list (left) shows the elements still available,
// the destination list (right) the chosen ones in their chosen order; buttons between move the
// selected elements or all of them, arrows on the right move the one selected destination
// element up or down, a double click moves an element across.
//
// - Elements are 32-bit values the screen chooses; the selector does not know what they stand
//   for. Row r of a list shows element r of its set; the screen draws the rows through the
//   relayed cursor and drawing events. `ElementsOrigine` stays ascending, `ElementsDestination`
//   keeps the user's order. An element is in one set at a time as long as the screen adds
//   distinct elements and moves them only through the selector.
// - Requests: `SurRequetePassage` may keep an element where it is, `SurRequeteTransfert` may
//   refuse a whole transfer (then nothing moves and `OnListeChange` still fires); with
//   `BtnEnleverAutorise` False nothing goes back to the origin.
// - Buttons are named for scripts: "BtnAjouter" (">>"), "BtnEnlever" ("<<"), "BtnTous",
//   "BtnAucun", the arrows "BtnHaut" and "BtnBas"; the lists "ListeOrigine", "ListeDestination".
//   The arrows' pictures are the resources "FLECHEHAUTSELEC" and "FLECHEBASSELEC" (drawn in code).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

using TypeTableauIndices = TListeNumeros;
using TRequetePassage = std::function<bool(TComponent* Sender, uint32_t Element)>;
using TRequeteTransfert = std::function<bool(TComponent* Sender, uint32_t Demandes, uint32_t Accordes)>;
using TPassageEvent = std::function<void(TComponent* Sender, const TypeTableauIndices& ListeElements)>;
using TTriEvent = std::function<void(TComponent* Sender, uint32_t NouvelElementInf, uint32_t NouvelElementSup)>;
using TRequeteAutoriser = std::function<bool(TComponent* Sender)>;
using TRequeteSelecteur = std::function<bool(TComponent* Sender, TListCoord Cellule)>;
using TListeSelecteur = std::function<void(TComponent* Sender)>;
using TChaineSelecteur = std::function<std::string(TComponent* Sender, int32_t ACol, int32_t ARow)>;

class TLumSelection : public TLumPanel {
 public:
  explicit TLumSelection(TComponent* AOwner);
  ~TLumSelection() override;

  void AjouterElement(uint32_t element, bool dansDestination);
  void Vider();
  void TransfererVersDestination();
  void TransfererVersOrigine();
  void TransfererToutVersDestination();
  void TransfererToutVersOrigine();
  void MonterElement();
  void DescendreElement();
  void MettreAJour();

  const TypeTableauIndices& ElementsOrigine() const { return origine_; }
  const TypeTableauIndices& ElementsDestination() const { return destination_; }
  TLumStringList* ListeOrigine() const { return listeOrigine_; }
  TLumStringList* ListeDestination() const { return listeDestination_; }

  int32_t FenetreOrigineWidth() const { return fenetreOrigineWidth_; }
  void SetFenetreOrigineWidth(int32_t v);
  bool ValiderPassageSurDblClick() const { return validerSurDblClick_; }
  void SetValiderPassageSurDblClick(bool v) { validerSurDblClick_ = v; }
  bool PanelUpDownVisible() const { return panelFleches_->Visible(); }
  void SetPanelUpDownVisible(bool v) { panelFleches_->SetVisible(v); }

  TButton *BtnAjouter, *BtnEnlever, *BtnTous, *BtnAucun;
  TLumSpeedButton *BtnHaut, *BtnBas;
  bool AvecRetaillage = true;
  bool BtnEnleverAutorise = true;

  TNotifyEvent OnListeChange;
  TTriEvent OnClicUp, OnClicDown;
  TRequetePassage SurRequetePassage;
  TRequeteTransfert SurRequeteTransfert;
  TPassageEvent SurPassageVersOrigine, SurPassageVersDestination;
  TRequeteAutoriser SurAutoriserBoutonHaut, SurAutoriserBoutonBas;
  // Relayed from the lists, the selector as Sender.
  TRequeteSelecteur SurAvancerOrigine, SurAvancerDestination, SurAccederAuPremierOrigine,
      SurAccederAuPremierDestination;
  TListeSelecteur SurSauverOrigine, SurRestaurerOrigine, SurSauverDestination, SurRestaurerDestination,
      SurSuppressionOrigine, SurSuppressionDestination, SurSelectionOrigine, SurSelectionDestination;
  TChaineSelecteur SurAccederInfoFantomeOrigine, SurAccederInfoFantomeDestination;

  // Lays the lists, their columns and the buttons out again (done on every resize; an owner that
  // adds columns once the selector is placed calls it so that they share the lists' widths).
  void DisposerControles();

 protected:
  void Resize() override;

 private:
  TLumPanel* CreerPanelInterne(TWinControl* parent, TAlign align, int32_t largeur);
  TLumStringList* CreerListe(TLumPanel* cote, bool origine);
  bool Passe(uint32_t element) const;
  bool AccepterTransfert(uint32_t demandes, uint32_t accordes);
  // The four transfers: the selected rows or all, towards the origin or the destination.
  void Transferer(bool versOrigine, bool tout);
  // Selects the rows of the given elements in a list (its element set: where they are).
  static void SelectionnerElements(TLumStringList* liste, const TypeTableauIndices& elements,
                                   const TypeTableauIndices& ensemble, bool sequentiel);

  TypeTableauIndices origine_{}, destination_{};
  TLumPanel *coteOrigine_, *coteDestination_, *panelBoutons_, *panelFleches_;
  TLumStringList *listeOrigine_, *listeDestination_;
  int32_t fenetreOrigineWidth_ = 113;
  bool premiereDisposition_ = false;
  bool validerSurDblClick_ = true;
};

}  // namespace korvale
