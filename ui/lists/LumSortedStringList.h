// LumSortedStringList: the list of the screens that let the user choose the sort of their rows.
//
// - A composite control: a sort panel at the top (20 pixels, shown when `NombreTris` is above 0)
//   carries up to two sort cursors (`TCurseurTri`, an arrow and a caption) that the user drags
//   over the column titles; below it the inner `TLumStringList` shows the rows.
// - The control sorts nothing: a cursor put on another column raises `SurTrierColonnes`, a
//   cursor dropped by the mouse on its own column `SurInverserTri`; the owner reads the columns
//   with `DonnerColonneTri` and orders its rows. With two cursors they stand on different
//   columns: putting one on the other's column swaps them (one request for both).
// - The inner list (`Liste()`) is the control's list: its operations are reached through it, and
//   the control relays its events with itself as the sender, except the three editing events,
//   whose handlers work on the inner list and receive it.
// - The inner list publishes the control's defaults: DefaultMinColWidth 16, no goThumbTracking.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TLumSortedStringList;

// The cursors concerned by a sort request: bit 1 for cursor 1, bit 2 for cursor 2.
using TypeTrisChanges = uint8_t;
enum : uint8_t { TriChange1 = 1, TriChange2 = 2 };
using TTrisChangesEvent = std::function<void(TLumSortedStringList* Sender, TypeTrisChanges TrisChanges)>;

class TCurseurTri : public TLumCustomPanel {
 public:
  TCurseurTri(TComponent* AOwner, const std::string& nomBitmap, TLumSortedStringList* liste, int32_t numero);
  void DefinirColonne(int32_t numero);
  void DefinirColonneParNom(const std::string& nom);
  void DefinirLibelle(const std::string& libelle);
  void Placer();
  std::string DonnerNomColonne() const;

  TImage* Image;
  TLabel* Libelle;
  const int32_t Numero;
  int32_t Colonne = 0, ColonneAEviter = 0;
  int32_t LargeurImage = 0, HauteurImage = 0;
  bool Glisse() const { return glisse_; }

 protected:
  void Resize() override;

 private:
  void ImageMouseDown(TMouseButton b, int32_t x);
  void ImageMouseMove(int32_t x);
  void ImageMouseUp(int32_t x);
  TLumSortedStringList* liste_;
  bool glisse_ = false;
  int32_t decalage_ = 0;
  TCursor curseurAvant_ = crDefault;
};

class TLumSortedStringList : public TCustomControl {
 public:
  explicit TLumSortedStringList(TComponent* AOwner);
  ~TLumSortedStringList() override;

  TLumStringList* Liste() const { return liste_; }
  TLumPanel* PanneauTri() const { return panneau_; }
  TCurseurTri* Curseur(int32_t n) const { return n == 1 ? curseur1_ : n == 2 ? curseur2_ : nullptr; }

  int32_t NombreTris() const { return nombreTris_; }
  void SetNombreTris(int32_t n);   // clamped to 0..2
  void DefinirColonneTri(int32_t n, const std::string& nom);
  std::string DonnerColonneTri(int32_t n) const;
  void DefinirLibelleTri(int32_t n, const std::string& libelle);
  TTrisChangesEvent SurTrierColonnes, SurInverserTri;

  // The unscrolled x of the inner list and the panel's visible x.
  int32_t VersNonDefile(int32_t x) const;
  int32_t VersVisible(int32_t x) const;
  // The inner list's content size (`TLumCustomAbstractList::TailleContenu`) and column spans
  // (`TLumStringList::DonnerEtendueColonnes`) with the sort panel above it.
  TPoint TailleContenu(int32_t largeurMax, int32_t hauteurMax) const;
  TRect DonnerEtendueColonnes(const std::string& debut, const std::string& fin = "") const;
  // Lays out the panel and the list, then re-places the cursors.
  void Disposer();
  void ReplacerCurseurs();
  void Invalidate() override;

  // Relayed events of the inner list (the sender is this control, except the editing events).
  TNotifyEvent OnRowCountChanged, OnTopLeftChanged, OnColWidthsChanged, SurAfficherInfos, SurModification,
      SurSelection, SurSuppression, SurSauverPointeurs, SurRestaurerPointeurs;
  std::function<void(TComponent* Sender, int32_t Numero)> SurTailleColonneChangee;
  std::function<void(TComponent* Sender, int32_t De, int32_t Vers)> OnColumnMoved, OnRowMoved;
  std::function<void(TComponent* Sender, int32_t Col, int32_t Row, TRect& Rect, TListLumDrawState State)> OnDrawCell;
  std::function<bool(TComponent* Sender, TListCoord Cellule)> SurAccederAuPremier, SurAvancer, SurRequeteSelection,
      SurRequeteSuppression, SurRequeteDeplacement, SurRequeteModification, SurRequeteCreation;
  std::function<int32_t(TComponent* Sender, const std::string& Texte)> SurParseur;
  std::function<std::string(TComponent* Sender, int32_t ACol, int32_t ARow)> OnLumHint, SurAccederInfoFantome;
  TLumContinuerEditionProc SurContinuerEdition;
  TLumTerminerEditionProc SurTerminerEdition;
  TLumTerminerCreationProc SurTerminerCreation;

 protected:
  void Resize() override;

 private:
  friend class TCurseurTri;
  // A cursor's column changed (or a double click): raises the request when the cursors are complete.
  void TriModifie(TCurseurTri* curseur, bool doubleClic, int32_t ancienne, int32_t nouvelle);
  void Relayer();
  // How far the inner list is scrolled, in its columns' unscrolled x.
  int32_t Defilement() const;
  TypeTrisChanges changes_ = 0;
  int32_t nombreTris_ = 0;
  TCurseurTri* curseur1_ = nullptr;
  TCurseurTri* curseur2_ = nullptr;
  TLumPanel* panneau_ = nullptr;
  TLumStringList* liste_ = nullptr;
  bool depotUtilisateur_ = false;
};

}  // namespace korvale
