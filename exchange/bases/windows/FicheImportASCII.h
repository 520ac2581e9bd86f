#pragma once
// The text import window ("Importation de données"): the user chooses the kind of data and the
// source (a ".TXT" or ".CSV" file, or the clipboard's text), sets the field separator, the group
// separator and whether the first line holds titles, gives each column a field of the chosen
// importer by clicking the column's title, watches the preview where each cell shows how it will
// be imported (its diagnosis in a two-part hint), saves or loads these settings as a format, and
// runs the import under a wait window. The import is `TImportTexte`'s: the window only drives it.
// A form description read by the form builder; texts of the engine and the dictionary are
// Windows-1252 and converted at the controls. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/bases/windows/ImportTexte.h"
#include "toolkit/ui/Deroulant.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TBitmap;
class TLumStringList;
class TMenuItem;
class TOpenDialog;
class TSaveDialog;

// The hint window of the preview's cells: the hint's first line in bold at (2, 2), the rest in
// the plain style at (2, 16), both word-wrapped, in the hint font's colour. It never takes the
// focus nor the mouse.
class TErreurHintWindow : public TFenetreDeroulante {
 public:
  static constexpr int32_t kLargeurMax = 400;
  explicit TErreurHintWindow(TComponent* owner);
  // The rectangle that holds the hint within `largeurMax`: the wider part + 6, both heights + 4.
  TRect CalcHintRect(int32_t largeurMax, const std::string& hint);
  // Shows the hint (UTF-8) with its top-left corner at the screen point.
  void Montrer(const std::string& hint, TPoint ecran);
  const std::string& Texte() const { return hint_; }

 protected:
  void PaintWindow(TCanvas& canvas) override;

 private:
  std::string hint_;
};

class TFicheImportASCII : public TForm {
 public:
  explicit TFicheImportASCII(TComponent* owner);
  ~TFicheImportASCII() override;

  // Set by the opener: the source is the clipboard's text.
  bool DepuisPressePapiers = false;
  // Selects the importer of that class, takes the source (the clipboard, or the last file with
  // the last format) and makes the importer. False when there is no source to show.
  bool PreparerImport(const std::string& classeImporteur);

  // Every change of the window's size passes `FormCanResize` first.
  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override;
  // The window keeps room for the separators, the source button, the options and the buttons.
  void FormCanResize(TComponent* sender, int32_t& largeur, int32_t& hauteur, bool& accepte);

  // Handlers, bound by name.
  void FormShow(TComponent* sender);
  void FormHide(TComponent* sender);
  void InitialiserLaListeImport();
  void CBToutVisualiserClick(TComponent* sender);
  void BtnImporterClick(TComponent* sender);
  void AffListeMouseMove(TComponent* sender, TShiftState shift, int32_t x, int32_t y);
  void AffListeMouseUp(TComponent* sender, TMouseButton bouton, TShiftState shift, int32_t x, int32_t y);
  void ChampsPremiereLigneClick(TComponent* sender);
  void ChoixSeparateurClick(TComponent* sender);
  void EditAutreChange(TComponent* sender);
  void EditSeparateurGroupeChange(TComponent* sender);
  void BtnChangerSourceClick(TComponent* sender);
  void BtnSaveFormatClick(TComponent* sender);
  void BtnLoadFormatClick(TComponent* sender);
  void CBChoixDonneesChange(TComponent* sender);
  void SaveDialogImportTypeChange(TComponent* sender);
  void SaveDialogImportCanClose(TComponent* sender, bool& peutFermer);
  void PopupChoixColonneCustomText(TMenuItem* item, std::string& texte);
  TColor PopupChoixColonneCustomFontColorNonSelected(TMenuItem* item);
  TFontStyles PopupChoixColonneCustomStyleColorNonSelected(TMenuItem* item);
  void ChoisirChampColonne(TComponent* item);
  // The parameters differ from the saved format's: "Enregistrer" is offered.
  void SignalerParametresModifies();
  TRect PlacerMessageErreur();

  // The hint of a data cell (column and row from 1), Windows-1252; empty when it has nothing.
  std::string AffecterHintPourLaCellule(int32_t colonne, int32_t ligne) const;

  TImportTexte& Import() { return import_; }
  const std::vector<std::string>& ClassesImporteurs() const { return classes_; }
  bool ParametresModifies() const { return parametresModifies_; }
  TErreurHintWindow* FenetreHint() const { return hint_; }
  TOpenDialog& DialogueOuverture() { return *ouverture_; }
  TSaveDialog& DialogueEnregistrement() { return *enregistrement_; }

 private:
  bool ChoisirFichierSource();
  void AfficherParametres();
  void AfficherVisualisation();
  void ReconstruireSimulation();
  void AfficherChampsManquants();
  void AjusterLargeursColonnes();
  void RemplirListeImporteurs();
  void CreerImporteur();
  void RelireSource(bool nouvelleSource);
  // Loads the format (messages unless `silencieux`); a converted ".FIM" becomes the format
  // remembered.
  void ChargerFormat(const std::string& nomFichier, bool silencieux);
  void DessinerCelluleImport(TLumStringList* liste, int32_t col, int32_t row, TRect& r);
  void DessinerTitreColonneImport(TLumStringList* liste, int32_t col, int32_t row, TRect& r);
  // The source column shown at grid column `col`; empty when none.
  std::string ColonneDeGrille(int32_t col) const;
  void AfficherHint(bool visible, const std::string& texte, TPoint ecran);

  TImportTexte import_;
  std::vector<std::string> classes_;
  std::string colonneCourante_;
  std::string hintCellule_;  // the hint of the cell under the pointer, UTF-8
  bool parametresModifies_ = false;
  bool hintInstalle_ = false;
  bool affichage_ = false;  // AfficherParametres sets the controls: their handlers do nothing
  std::unique_ptr<TBitmap> imageTitre_;
  TErreurHintWindow* hint_ = nullptr;
  TOpenDialog* ouverture_ = nullptr;
  TSaveDialog* enregistrement_ = nullptr;
  std::function<void(bool, const std::string&, TPoint)> hintPrecedent_;
};

// Shows the text import window for that importer class, from the clipboard or from a file; the
// window shows only when its source could be taken. True when something was imported.
bool OuvrirImportTexte(bool depuisPressePapiers, const std::string& classeImporteur);

// Registers the window's description (the form builder's checks build it).
void InitialiserFicheImportASCII();

}  // namespace korvale
