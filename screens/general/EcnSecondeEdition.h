// EcnSecondeEdition: the second-level list editor `TFicheSecondeEdition`, opened by the "Modifier"
// panel of the second-level selection window (EcnSecondeSelection) for the lists that can be
// edited there: activity sectors, zones, orientation natures, countries and departements. It is
// the generic editor's window (EcnLstEdition, the same description) over the selection window's
// own work table: after each change that table is filled again, so that the selection window,
// hidden meanwhile, shows the new list.
// - One fixed row, the creation row. Sectors, zones and natures: a label, moved up and down
//   (their ranks swapped under one bracket of the table's rank order). Countries: code, country
//   and nationality; departements: code and name; a field typed on the creation row alone
//   creates the record, the others empty.
// - A duplicate is refused with a beep and "EcnLstSelectionLibelleDejaDansListe".
// - Every deletion is asked first ("KorConstSupprimerSelection"); a used record is refused
//   ("EcnLstSelectionSuppressionImpossibleLibelleOr"): a sector named by a speciality, a zone by
//   an establishment, a nature by a level relation, a country by a student or a guardian, a
//   departement one of whose places is a student's birthplace. A departement deleted takes its
//   places with it.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screens/general/EcnLstEdition.h"

namespace korvale {

class TFicheSecondeEdition : public TFicheEditeurListe {
 public:
  explicit TFicheSecondeEdition(TComponent* AOwner);
  ~TFicheSecondeEdition() override;
  uint8_t Genre = 0;   // the selection window's kind edited

 protected:
  void Liberer() override;
};

extern TFicheSecondeEdition* FicheSecondeEdition;

using TPreparerSecondeEdition = std::function<void(TFicheSecondeEdition&)>;
// Opens the editor modally at `Position`; nothing without a preparation. When it ends (an
// exception too) the selection window's list is given its visible rows again.
void OuvrirSecondeEdition(TPoint Position, const std::string& Titre, bool AvecBoutonsHautBas,
                          const TPreparerSecondeEdition& Preparer);

// The window built, prepared and sized, not shown (the opener's first steps); the caller owns it.
TFicheSecondeEdition* CreerFicheSecondeEdition(const std::string& Titre, bool AvecBoutonsHautBas,
                                               const TPreparerSecondeEdition& Preparer);
// The same for the list of the selection window's kind `genre`, its rows filled; none for another.
TFicheSecondeEdition* CreerFicheSecondeEditionDe(uint8_t genre);

// The openers, at the selection window's top-left corner; true.
bool EditerSecteursDActivite();
bool EditerZones();
bool EditerNatures();
bool EditerPays();
bool EditerDepartements();
// The editor of the selection window's kind `genre` (7, 8, 5, 15, 16); false for another.
bool EditerSecondeSelection(uint8_t genre);

// Whether the departement of record `numero` is used: a place of it is a student's birthplace.
bool EstDepartementUtilise(uint32_t numero);

// Registers the selection window's editor hook. Run by `InitialiserEcrans`.
void EnregistrerFicheSecondeEdition();

}  // namespace korvale
