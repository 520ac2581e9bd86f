// ReouvertureBases: the menu entries of the bases opened recently, and the window that sets how
// many are remembered.
//
// - The list lives in the session settings (foundation/system/Registre.h): "Base 1" .. "Base N"
//   hold the paths (an empty text or a single space is a free slot), "NombreBasesMemorisees"
//   holds N. A stored N outside 0 .. 20 counts as the nearest bound.
// - `ConstruireMenuReouverture` gives a menu N hidden entries (Tag n), a separator when N >= 1,
//   and the settings entry; `MettreAJourMenuReouverture` captions the entries still valid
//   ("<short date> - <path>"), hides the others, and when an entry was dropped writes the kept
//   ones back to the front of the stored list.
// - Drives are file systems: an entry stays while the file system that would hold it is absent
//   (its folder is missing under a removable mount location, or cannot be read); it goes when
//   its file is missing from a present file system, or lies on a removable one.
// - The main window installs the two hooks: the click of an entry (Sender is the item, its Tag
//   the entry's number) and the rebuild of its menus after N changes.
// - Menu items belong to the menu they are added to; the elements keep them by ident, so a
//   menu freed with its items leaves nothing dangling.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

constexpr int32_t MaxBasesMemorisees = 20;

// The items of one menu (at most 22: N entries, a separator, the settings entry).
class TElementsMenuReouverture {
 public:
  int32_t Nombre() const { return static_cast<int32_t>(idents_.size()); }
  // Item i from 0, or none when it was freed.
  TMenuItem* Item(int32_t i) const;
  void Ajouter(TMenuItem* item);
  void Vider();   // frees the items still alive

 private:
  std::vector<uint64_t> idents_;
};

// Hooks of the main window.
extern TNotifyEvent CrochetClicBaseMemorisee;
extern std::function<void()> CrochetReconstruireMenusReouverture;

// N, read from the settings and kept within 0 .. 20.
int32_t NombreBasesAffichees();

void ConstruireMenuReouverture(TElementsMenuReouverture& elements, TMenuItem* parent);
void ConstruireMenuReouverture(TElementsMenuReouverture& elements, TPopupMenu* parent);
void MettreAJourMenuReouverture(TElementsMenuReouverture& elements);

// The date shown for a base: the latest modification among the files named as the base with any
// extension, 0 when there is none.
TDateTime DonnerDateBase(const std::string& chemin);
// The file exists and does not lie on a removable drive.
bool EstBaseAccessible(const std::string& chemin);
// The file system that would hold the path is there to be asked.
bool EstLecteurPresent(const std::string& chemin);

class TFicheNombreBases : public TForm {
 public:
  explicit TFicheNombreBases(TComponent* AOwner);
  TPanel* PanelNombreBases;
  TLabel *LabelNombreBases, *LabelAfficherMenuRouvrir;
  TComboBox* ComboNombreBases;
  TButton *BtnAnnuler, *BtnValider;
  void FormCreate();
  void FormShow();
  void ComboNombreBasesChange();
  void BtnValiderClick();
  void FormActivate();

 private:
  void MettreAJourBoutons();
  bool active_ = false;
};

void AfficherFicheNombreBases();
// Registers the window's description with the form builder's list (the library's start-up).
void EnregistrerFicheNombreBases();

}  // namespace korvale
