#pragma once
// The two small windows that open an import:
// - `TFicheImportDonnees` ("Données à importer"): another base file and the kinds of value lists
//   to copy from it; `OuvrirImportDonneesAutreBase` shows it and runs the value-list import with
//   the file and the tables of the boxes ticked.
// - `TFicheMessageConstruireBaseLum`: the notice shown before a build from, or an update by, the
//   timetable or planning export (import kinds 2, 3, 5, 6); "Continuer" closes it with OK, and
//   `AfficherMessageConstruireBaseLum` then runs the import assistant of that kind.
// Both are form descriptions read by the form builder. Main thread only.
#include <cstdint>
#include <set>
#include <string>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TOpenDialog;

class TFicheImportDonnees : public TForm {
 public:
  explicit TFicheImportDonnees(TComponent* owner);
  ~TFicheImportDonnees() override;

  void BtnParcourirClick(TComponent* sender);
  void BtnValiderClick(TComponent* sender);

  const std::string& NomFichier() const { return nomFichier_; }
  // The tables of the boxes ticked, set when "Valider" is clicked.
  const std::set<std::string>& Selection() const { return selection_; }
  TOpenDialog& DialogueImport() { return *dialogue_; }

 private:
  std::string nomFichier_;
  std::set<std::string> selection_;
  TOpenDialog* dialogue_;
};

// Shows the window; on OK imports the chosen tables of the chosen file. True when an import ran
// and read the file.
bool OuvrirImportDonneesAutreBase();

class TFicheMessageConstruireBaseLum : public TForm {
 public:
  // The notice of import kind `genre` (2, 3, 5 or 6; another kind shows no text).
  TFicheMessageConstruireBaseLum(TComponent* owner, uint8_t genre);

  void BtnValiderConstruireClick(TComponent* sender);
  TRect PlacerLigneMessage(size_t rang);

 private:
  uint8_t genre_;
};

// Sets the import kind, shows the notice and, when the user continues, runs the import assistant
// of that kind over `dossierDonnees`. True when the assistant imported.
bool AfficherMessageConstruireBaseLum(uint8_t genre, const std::string& dossierDonnees);

// Registers the descriptions of both windows (the form builder's checks build them).
void InitialiserFichesEntreeImport();

}  // namespace korvale
