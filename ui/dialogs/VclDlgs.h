// VclDlgs: the program's extensions of the toolkit's file dialogs (toolkit/ui/DialogsFichiers.h).
//
// - Container dialogs lend two panels of their own to the dialog: a top panel above the
//   folder line ("MonConteneurHaut") and a middle panel under the file list
//   ("MonConteneurMilieu"), each shown when its flag is set, at its height and the dialog's
//   inner width. The toolkit's dialog lays its controls out around them: nothing is moved
//   by hand. The two notification events fire, first then second, once the panels have
//   their size (the dialog keeps its size while shown).
// - The option dialogs put up to ten check boxes ("Parametre01" .. "Parametre10") in a group
//   box of the middle panel, of which the first `NombeDeParametre` show; the save variant
//   runs as a save dialog. The base-archive dialog adds the base to compact (a file panel
//   and a browse button) and proposes "<base>(<EXT>).zip" beside the chosen base.
// - Folder pickers show folders only (files of their filter dimmed) and an action button
//   ("ButtonAction" in "PanelNew") in place of OK; it is enabled while the folder shown, or
//   the selected sub-folder, exists, and ends the dialog with that folder in `FullPath` (the
//   shown folder ends with "/"). Nothing changes the process's current folder.
// - `TChoixRepTavisendDialog` adds the numbering and e-mail options of the teachers' copies;
//   a start number that is not a positive integer is refused with a warning and the previous
//   one stays.
// Builders are called once, from the constructors; a descendant adjusts the parts in its own.
// Texts are UTF-8 (paths as the file system holds them). Main thread only.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <string>

#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumPanel;

// The archive proposed for a base file: its folder, its name without extension, then
// "(" + the extension without its dot + ")" and ".zip" ("Base.KORX" gives "Base(KORX).zip",
// "Base" gives "Base.zip").
std::string NomArchiveBase(const std::string& fichierBase);

class TCustomConteneursOpenDialog : public TOpenDialog {
 public:
  explicit TCustomConteneursOpenDialog(TComponent* AOwner);
  bool Execute() override;
  bool PanelHautVisible = true, PanelMilieuVisible = true;
  int32_t HauteurPanelHaut = 50, HauteurPanelMilieu = 50;
  TNotifyEvent OnNotification1, OnNotification2;
  TPanel* PanelHautConteneur() const { return panelHaut_; }
  TPanel* PanelMilieuConteneur() const { return panelMilieu_; }

 protected:
  virtual void DeclencherNotification2();
  virtual void DeclencherNotification1();
  TPanel* CreerPanelHaut();
  TPanel* CreerPanelMilieu();
  // Before the dialog is built (heights and contents of the panels), and once it shows.
  virtual void PreparerPanneaux() {}
  virtual void Affiche(TCustomForm& f) { (void)f; }
  TPanel* panelHaut_;
  TPanel* panelMilieu_;
};

class TConteneursOpenDialog : public TCustomConteneursOpenDialog {
 public:
  using TCustomConteneursOpenDialog::TCustomConteneursOpenDialog;
};

class TCustomCheckBoxOpenDialog : public TCustomConteneursOpenDialog {
 public:
  explicit TCustomCheckBoxOpenDialog(TComponent* AOwner);
  uint32_t NombreDeParametre() const { return nombre_; }
  void SetNombreDeParametre(uint32_t n);   // at most 10
  TGroupBox* GroupBoxParametre;
  std::array<TCheckBox*, 10> Parametres{};
  TCheckBox* Parametre(int32_t numero) const { return Parametres.at(static_cast<size_t>(numero - 1)); }

 protected:
  void PreparerPanneaux() override;
  void Affiche(TCustomForm& f) override;

 private:
  uint32_t nombre_ = 4;
};

class TCheckBoxOpenDialog : public TCustomCheckBoxOpenDialog {
 public:
  using TCustomCheckBoxOpenDialog::TCustomCheckBoxOpenDialog;
};

class TCustomCheckBoxSaveDialog : public TCustomCheckBoxOpenDialog {
 public:
  using TCustomCheckBoxOpenDialog::TCustomCheckBoxOpenDialog;

 protected:
  bool Enregistrement() const override { return true; }
  std::string TitreParDefaut() const override;
};

class TParametreZipSaveDialog : public TCustomCheckBoxSaveDialog {
 public:
  explicit TParametreZipSaveDialog(TComponent* AOwner);
  TOpenDialog* ParcourirOpenDialog;
  TLabel* LabelBase;
  TLumPanel* PanelFichier;
  TPanel *PanelGauche, *PanelDroit;
  TButton* BoutonParcourir;
  // The browse button: a base chosen, the archive beside it is proposed.
  void Parcourir();
  // The double click on the file panel: the base's path typed in place.
  void SaisirFichier();

 protected:
  void Affiche(TCustomForm& f) override;
};

// The action button of the folder pickers and the folder it gives (shared by both pickers).
class TActionRepertoire {
 public:
  explicit TActionRepertoire(TOpenDialog& dialogue) : d_(dialogue) {}
  std::string FullPath, LabelToButtonAction, NomSelectionne;
  TPanel* PanelNew = nullptr;
  TButton* ButtonAction = nullptr;
  // Builds "PanelNew" and its button over the OK button of the dialog's form, which hides.
  void Construire(TCustomForm& f, const std::string& libelleParDefaut, std::function<void()> valider);
  void DossierChange();
  void SelectionChange();
  // The chosen folder into FullPath; the dialog ends with OK.
  void Valider();

 private:
  TOpenDialog& d_;
};

class TChoixRepertoireDialog : public TDialogueDossier {
 public:
  explicit TChoixRepertoireDialog(TComponent* AOwner);
  bool Execute() override;
  std::string& FullPath() { return action_.FullPath; }
  std::string LabelToButtonAction;
  TButton* ButtonAction() const { return action_.ButtonAction; }
  virtual void ValiderRepertoire();

 private:
  TActionRepertoire action_;
};

class TChoixRepTavisendDialog : public TConteneursOpenDialog {
 public:
  // `nombreProfesseurs` goes into the title line.
  explicit TChoixRepTavisendDialog(TComponent* AOwner, int32_t nombreProfesseurs = 0);
  bool Execute() override;
  std::string& FullPath() { return action_.FullPath; }
  std::string LabelToButtonAction;
  TButton* ButtonAction() const { return action_.ButtonAction; }
  virtual void ValiderRepertoire();
  // The start-number panel clicked: a positive integer typed in place, else a warning.
  void SaisirNumeroDepart();
  // The numbering choice: the start number is typed only for a renumbering.
  void NumerotationClick();
  // The e-mail box: its message is written only when the copies are sent.
  void EnvoyerParEmailClick();
  // Escape in the message does not cancel the dialog.
  void MessageEmailKeyDown(TComponent*, uint16_t& key, TShiftState);

  TLabel *LabelTitre, *LabelNumerotation, *LabelMessageEmail;
  TRadioButton *RadioNumerotationAutomatique, *RadioRenumerotation;
  TLumPanel* PanelNumeroDepart;
  TPanel* Separateur;
  TCheckBox* CheckEnvoyerParEmail;
  TMemo* MemoMessageEmail;

 protected:
  std::string TitreParDefaut() const override;
  std::string LibelleOK() const override;
  void Affiche(TCustomForm& f) override;

 private:
  TActionRepertoire action_;
};

}  // namespace korvale
