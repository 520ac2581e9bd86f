#pragma once
// The screen of the import assistant: a form described as data over the controller
// `TFicheBasesGEP1` (FicheBasesGEP1.h), which keeps every rule; the form shows its folder, its
// option boxes, its rows and its state, and reports the user's moves to it.
//
// - The folder tree of the shell is the current folder's sub-folders in a list beside a "parent"
//   button: a double-click opens a sub-folder, and the controller rescans the folder opened.
// - The option boxes are made from the controller's two tables (name, caption, bit, colour),
//   each with its colour swatch; a box ticked or unticked sets its bit.
// - The file list has one line per data row: its selection on the colour of its option, its
//   name (red when a needed file lacks, grey when not selected), its mandatory and complementary
//   files (one per line when the row is expanded or has one, else their counts), each option's
//   rows framed together in its colour. A click on the first column selects or deselects the row;
//   on the files (and on the name for GEP) it expands or collapses it.
// - The controller's texts are translation keys; the screen shows their French text.
// `InstallerFicheBasesGEP1` makes the main window's import commands run this form modally.
// Main thread only.
#include <string>
#include <vector>

#include "exchange/bases/FicheBasesGEP1.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumStringList;
class TCheckBox;

class TFormBasesGEP1 : public TForm {
 public:
  TFormBasesGEP1(TComponent* AOwner, TFicheBasesGEP1& fiche);

  // The controller's state shown again: title, folder, boxes, rows, labels, the load button.
  void Actualiser();
  // The sub-folders of the current folder, as listed.
  const std::vector<std::string>& Dossiers() const { return dossiers_; }

  TFicheBasesGEP1& Fiche;
  TLumStringList* ListFichiers = nullptr;
  TLumStringList* ShellTreeView1 = nullptr;

  void FormShow(TComponent*);
  void SbParentClick(TComponent*);
  void ShellTreeView1DblClick(TComponent*);
  void CBChoixTypeImportGEPClick(TComponent* Sender);
  void CBChoixTypeImport(TComponent* Sender);
  void CBImportGroupesGEPClick(TComponent*);
  void BoutonChargerClick(TComponent*);
  void BtnAnnulerClick(TComponent*);
  void ListFichiersMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t X, int32_t Y);

 private:
  void Lister();
  void DeclarerColonnes();
  std::vector<std::string> dossiers_;
  std::string dossierListe_;
  bool miseAJour_ = false;  // the boxes are being set from the controller: their clicks are not the user's
};

// The French text of one of the assistant's translation keys (Windows-1252); a text that is no
// key is given back as it stands, a key followed by a blank and more keeps what follows.
std::string TexteAssistantImport(const std::string& cle);

// The import windows' tick: a green check in the middle of the cell.
void DessinerCocheAssistant(TCanvas& c, const TRect& r);
// The import windows' column title: bold black text (UTF-8) at the left of the cell, in
// `taille` points when above 0.
void DessinerTitreListeImport(TLumStringList* liste, TRect& r, const std::string& titre, int32_t taille = 0);

// Installs the screen on the controller's `AfficherAssistantImport` and registers its
// description (called by `InitialiserEcrans`).
void InstallerFicheBasesGEP1();

}  // namespace korvale
