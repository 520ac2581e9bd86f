// DialogsFichiers: the file dialogs drawn by the toolkit: open, save, open picture,
// and the folder picker.
//
// - TOpenDialog::Execute shows a modal form named "OpenDialog" ("SaveDialog" for
//   TSaveDialog): the current folder in the read-only edit "Dossier", the button
//   "DossierParent", the list "Fichiers" (sub-folders first, then the files the
//   current filter lets through; hidden dot-names left out unless ofForceShowHidden),
//   the edit "NomFichier", the drop-down list of file types "Types", the buttons "OK" and
//   "Cancel". A click on a file puts its name in "NomFichier"; a double click (or
//   Enter) on a folder opens it, on a file confirms it; Backspace in the list goes up. The headless session's
//   scripts answer it by these names.
// - Confirming: an empty name opens the selected folder; a name with "*" or "?"
//   becomes the filter; a folder's name opens it; otherwise the name (relative to
//   the current folder, or absolute) gets DefaultExt when it has no extension and is
//   checked: its folder must exist; an open dialog with ofFileMustExist refuses a
//   missing file, one with ofCreatePrompt asks; a save dialog with
//   ofOverwritePrompt asks before an existing file is named; OnCanClose may refuse.
//   The messages go through MessageDlg. Execute then returns true with FileName (and
//   Files) set to the lexically normal absolute path. Cancel returns false and keeps
//   FileName. With ofAllowMultiSelect the list takes Ctrl+ and Shift+clicks, the
//   selected files show in "NomFichier" each between double quotes, and every name
//   so typed is checked as a single one would be; Files holds them all, FileName the
//   first.
// - The dialog only names a path: it never opens, runs or changes what it names, and
//   never changes the process's current folder.
// - Extra panels: a caller's PanelHaut is placed above the folder line and its
//   PanelMilieu below the file list, at their own heights and the dialog's inner
//   width, for the time of Execute (their parent is given back afterwards).
//   OnShow fires once the form is built, OnClose after it closed; OnFolderChange,
//   OnSelectionChange and OnTypeChange follow the user. While Execute runs,
//   Dossier(), Selection() and Form() tell the state.
// - TOpenPictureDialog adds a preview ("Apercu", with its size in "TailleImage") of
//   the selected picture; a file that cannot be read shows no preview.
// - TDialogueDossier / SelectDirectory: a modal "SelectDirectory" form with the
//   folders (and, through a Filter, dimmed files that cannot be chosen), the edit
//   "Dossier", the buttons "DossierParent", "NouveauDossier" (asks a name with
//   InputQuery, a bare name only, and creates the folder), "OK" and "Cancel"; it
//   returns the folder shown (or the selected sub-folder) on OK.
// Texts are UTF-8 (paths as the file system holds them). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Dialogs.h"

namespace korvale {

class TPanel;
class TListeTextes;
class TImage;
class TEdit;
class TLabel;
class TComboBox;

enum TOpenOption : uint32_t {
  ofReadOnly = 1u << 0, ofOverwritePrompt = 1u << 1, ofHideReadOnly = 1u << 2, ofNoChangeDir = 1u << 3,
  ofShowHelp = 1u << 4, ofNoValidate = 1u << 5, ofAllowMultiSelect = 1u << 6,
  ofExtensionDifferent = 1u << 7, ofPathMustExist = 1u << 8, ofFileMustExist = 1u << 9,
  ofCreatePrompt = 1u << 10, ofShareAware = 1u << 11, ofNoReadOnlyReturn = 1u << 12,
  ofNoTestFileCreate = 1u << 13, ofNoNetworkButton = 1u << 14, ofNoLongNames = 1u << 15,
  ofOldStyleDialog = 1u << 16, ofNoDereferenceLinks = 1u << 17, ofEnableIncludeNotify = 1u << 18,
  ofEnableSizing = 1u << 19, ofDontAddToRecent = 1u << 20, ofForceShowHidden = 1u << 21,
};
using TOpenOptions = uint32_t;

// The (description, masks) pairs of a filter "Texte (*.txt)|*.txt|Tous|*.*".
std::vector<std::pair<std::string, std::string>> AnalyserFiltre(const std::string& filtre);
// Whether a file name matches one of the masks "*.jpg;*.jpeg" ('*', '?', case ignored).
bool CorrespondMasque(const std::string& nom, const std::string& masques);

class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(TComponent* AOwner);
  bool Execute() override;

  std::string FileName, InitialDir, Filter, DefaultExt, Title;
  int32_t FilterIndex = 1;   // from 1
  TOpenOptions Options = ofHideReadOnly | ofEnableSizing;
  std::vector<std::string> Files;
  // Extra panels (not owned), placed for the time of Execute.
  TPanel* PanelHaut = nullptr;
  TPanel* PanelMilieu = nullptr;
  TNotifyEvent OnFolderChange, OnSelectionChange, OnTypeChange;
  TCloseQueryEvent OnCanClose;

  // While Execute runs: the folder shown, the selected name of the list ("" when none).
  const std::string& Dossier() const { return dossier_; }
  std::string Selection() const;
  // Opens a folder of the dialog (as a double click on it would).
  void OuvrirDossier(const std::string& chemin);

 protected:
  virtual bool Enregistrement() const { return false; }
  virtual std::string TitreParDefaut() const;
  virtual std::string LibelleOK() const;
  // Width kept on the right of the file list for a descendant's controls, and the
  // hook that builds them (the zone is in the form's client coordinates).
  virtual int32_t LargeurAnnexe() const { return 0; }
  virtual void ConstruireAnnexe(TForm& f, TRect zone) { (void)f; (void)zone; }
  virtual void SelectionChangee();
  void Remplir();
  bool Valider();

  std::string dossier_;
  std::vector<std::string> noms_;
  std::vector<bool> dossiers_;
  TListeTextes* liste_ = nullptr;
  TComboBox* types_ = nullptr;
  TEdit* nom_ = nullptr;
  TEdit* chemin_ = nullptr;
  bool dossiersSeuls_ = false;   // the folder picker
  bool avecNouveauDossier_ = true;
  std::string racine_;           // the folder picker's root while Execute runs
  virtual std::string RacineVoulue() const { return {}; }
  std::string SousRacine(const std::string& dossier) const;
  std::string masqueSaisi_;   // a mask typed in the name field, in place of the filter's
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

 protected:
  bool Enregistrement() const override { return true; }
  std::string TitreParDefaut() const override;
};

class TOpenPictureDialog : public TOpenDialog {
 public:
  explicit TOpenPictureDialog(TComponent* AOwner);

 protected:
  int32_t LargeurAnnexe() const override { return 168; }
  void ConstruireAnnexe(TForm& f, TRect zone) override;
  void SelectionChangee() override;

 private:
  TImage* apercu_ = nullptr;
  TLabel* taille_ = nullptr;
};

// The folder picker as a component: InitialDir is where it starts, Racine (when an
// existing folder) the folder it never goes above; files that Filter lets through are
// shown dimmed and cannot be chosen (none without a Filter); LibelleBouton captions
// the OK button; the chosen folder comes back in FileName (and Files).
class TDialogueDossier : public TOpenDialog {
 public:
  explicit TDialogueDossier(TComponent* AOwner);
  bool Execute() override;
  std::string Racine, LibelleBouton;
  bool AvecNouveauDossier = true;

 protected:
  std::string TitreParDefaut() const override;
  std::string RacineVoulue() const override { return Racine; }
  std::string LibelleOK() const override;
};

// The folder picker; `directory` is the starting folder on entry and the chosen one on OK.
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory);

}  // namespace korvale
