#pragma once
// The sequence correspondence of the GEP import: the GEP sequences whose times match no range of
// the base's time places wait in `SequencesGEPNonComprises` (filled through the sequences'
// `EnregistrerCorrespondanceSequence`, which `InstallerCorrespondanceSequences` installs with the
// two other hooks of DonnerServicesCorrespondanceSequences), and the window, a controller here
// (`TFicheCorrespondanceSequence`), lets the administrator mark each one's range on the grid of
// the day. Validation writes the ranges into the base's sequences (".SEQ").
//
// Rows are kept in order of addition (the order validation writes them in) and listed in code
// order (case ignored); a code is held by one row. Cells of the grid are numbered
// column x places per day + row. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

struct TSequenceGEPNonComprise {
  std::string Libelle;                 // 15
  std::string Code;                    // 2
  std::string DebutGEP, FinGEP;        // 5, as GEP gives them
  std::string LibelleDebut, LibelleFin;  // 5: the range marked, empty when none
};

// Made empty (an earlier one destroyed first) when the import builds its graph.
void CreerTableSequencesGEPNonComprises();
void DetruireTableSequencesGEPNonComprises();
// The rows in order of addition; null when the table does not exist.
std::vector<TSequenceGEPNonComprise>* SequencesGEPNonComprises();
// A GEP sequence without correspondence; the range of the base sequence of that code, when it
// has one, is shown as its current marking. Nothing without the table or for a code held.
void AjouterSequenceGEPNonComprise(const std::string& debut, const std::string& fin, const std::string& code,
                                   const std::string& libelle);
// The sequences' three correspondence hooks, filled by this unit (the exchanges' start-up).
void InstallerCorrespondanceSequences();

class TFicheCorrespondanceSequence {
 public:
  TFicheCorrespondanceSequence();
  // Title, list title and the two explanation labels (translated).
  const std::array<std::string, 4>& Textes() const { return textes_; }
  int32_t NombreLignes() const;
  // The list's column titles (translated).
  static std::array<std::string, 4> Titres();
  // Line `ligne` (from 1, code order): code, GEP times, label, range marked.
  std::array<std::string, 4> Ligne(int32_t ligne) const;
  void Selectionner(int32_t ligne);  // 0: none
  int32_t LigneSelectionnee() const { return selection_; }
  // The grid: one row per place of the day, its title the place's start label (the last row
  // the day's end label after it).
  int32_t NombreRangees() const;
  std::string TitreRangee(int32_t rangee) const;
  // The mouse on cell (column, row): pressed with a line selected starts a drag, moved extends
  // it, released ends it and marks the range (the current one again clears it).
  void SourisEnfoncee(int32_t colonne, int32_t rangee);
  void SourisDeplacee(int32_t colonne, int32_t rangee);
  void SourisRelachee(int32_t colonne, int32_t rangee);
  bool EnGlissement() const { return glisse_; }
  // The cell is painted green (the drag under way, or the selected line's range).
  bool EstCelluleMarquee(int32_t colonne, int32_t rangee) const;
  // With a row still unmarked the confirmation is asked: no answers 0 (the window stays).
  // Otherwise the ranges are written into the base's sequences and the answer is 1.
  int32_t Valider();

 private:
  TSequenceGEPNonComprise* Courante() const;
  int32_t NumeroCellule(int32_t colonne, int32_t rangee) const;
  std::array<std::string, 4> textes_;
  int32_t selection_ = 0;
  bool glisse_ = false;
  int32_t ancre_ = 0, courant_ = 0;
};

struct TServicesCorrespondanceSequence {
  // The screen's modal run of the window (its modal result); absent, nothing is shown: 2.
  TCrochetUnique<int32_t(TFicheCorrespondanceSequence& fiche)> Executer{"TServicesCorrespondanceSequence::Executer"};
};
TServicesCorrespondanceSequence& ServicesCorrespondanceSequence();

// Creates the window, runs it modally and answers its result.
int32_t AfficherCorrespondanceSequences();

}  // namespace korvale
