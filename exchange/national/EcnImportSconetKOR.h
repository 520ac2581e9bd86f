#pragma once
// The screen of the SCONET file window: a form described as data over the controller
// `TFicheImportSconet` (FicheImportSconet.h), which keeps every rule; the form only shows its
// table, its states and its messages and reports the user's moves to it.
//
// The folder tree, combo and file list of the shell are a folder combo (the current folder, the
// visited ones as items), "back" and "parent" buttons and a list of the current folder's
// sub-folders and XML and ZIP files: a double-click opens a folder or validates the selection.
// `InstallerFicheImportSconet` makes the import run this form modally. Main thread only.
#include <string>
#include <vector>

#include "exchange/national/FicheImportSconet.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumStringList;
class TLumCustomAbstractList;
class TComboBox;
class TCheckBox;
class TButton;
struct TListCoord;

class TFormImportSconet : public TForm {
 public:
  TFormImportSconet(TComponent* AOwner, TFicheImportSconet& fiche);

  // The controller's state shown again: table, buttons, folder, messages (each shown once).
  void Actualiser();
  // The files and folders of the current folder, as listed.
  const std::vector<std::string>& Elements() const { return elements_; }

  TFicheImportSconet& Fiche;
  TLumStringList* ListFichiers = nullptr;
  TLumStringList* ShellListView1 = nullptr;
  TComboBox* ShellComboBox1 = nullptr;
  TCheckBox *CBImporterNouvellesDonnees = nullptr, *CBMiseAJour = nullptr;

  void FormShow(TComponent*);
  void SBBackClick(TComponent*);
  void SBParentClick(TComponent*);
  void ShellComboBox1Change(TComponent*);
  void ShellListView1Change(TLumCustomAbstractList*);
  void ShellListView1DblClick(TComponent*);
  void BtnAssociationClick(TComponent*);
  void BtnReinitClick(TComponent*);
  void BoutonChargerClick(TComponent*);
  void BtnAnnulerClick(TComponent*);
  void CBImporterNouvellesDonneesClick(TComponent*);
  void CBMiseAJourClick(TComponent*);
  bool ListFichiersSurRequeteSuppression(TLumCustomAbstractList*, TListCoord cellule);

 private:
  void Lister();
  void MontrerMessages();
  std::vector<std::string> elements_;
  std::string dossierListe_;
  size_t messagesMontres_ = 0;
};

// The import's file window is this form, run modally.
void InstallerFicheImportSconet();
void EnregistrerFicheImportSconet();

}  // namespace korvale
