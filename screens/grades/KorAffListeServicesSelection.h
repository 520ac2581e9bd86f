#pragma once
// The report-card printing tab without a window: the notation modes a side-list selection
// offers to the period selector, the selected service kept over a refill of the docked services
// list, the taking of the list's selection into the services model (then the grade-entry and
// appreciation screens refreshed), the printing page title, and the refresh of the whole tab.
//
// Screens that are not in this library yet are reached through `CrochetsImpressionBulletins`
// (an empty hook does nothing).
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

class TLumStringList;

// The period divisions (trimesters, semesters, continuous) of a side-list selection of kind
// `genre` (1 subjects, 2 teachers: their services' classes; 3 classes: each class's; 4 groups:
// their classes'). An empty set means every mode.
std::set<int32_t> DonnerModesNotationSelection(uint8_t genre, const std::vector<uint32_t>& elements);
// The modes given to the period selector as its three offered divisions (all for an empty set).
struct TDecoupagesProposes {
  bool Trimestre = true, Semestre = true, Continu = true;
};
TDecoupagesProposes DonnerDecoupagesProposes(const std::set<int32_t>& modes);

// The first row (1-based place in the services model's display order) whose service is among
// the selected services; 0 when none.
std::size_t PremiereLigneServiceSelectionne();
// The list's selected rows (data places 1-based, in selection order) become the model's
// selection; then the grade-entry screen and the two appreciation screens are refreshed.
void PrendreSelectionServicesDeLignes(const std::vector<std::size_t>& lignes);

// The printing page's title (UTF-8): classes selected in the side list: no student, one (by
// first name and name) or how many; no class: ask for one.
std::string TitreImpressionBulletin(bool classesSelectionnees, const std::vector<uint32_t>& eleves);

// The refreshes of the screens around the printing tab that other units own.
struct TCrochetsImpressionBulletins {
  std::function<void()> ActualiserAppreciationsBulletin, ActualiserAppreciationsReleve;
  std::function<void()> ActualiserPersonnalisationBulletin;
  std::function<void(bool recharger)> ActualiserZoneAppreciations;
  std::function<void(bool recommencer)> ActualiserVerificationBulletins;
  std::function<void(bool recharger)> ActualiserPageEleves;         // the student page's own refresh
  std::function<void(bool recharger)> ActualiserListeServicesSelection;
};
KORVALE_DECLARER_CROCHETS(TCrochetsImpressionBulletins, CrochetsImpressionBulletins)

// The printing area: which page is active (1 students, 2 services).
struct TEtatImpressionBulletins {
  bool ImpressionActive = false;
  bool ImpressionAffichee = false;
  uint8_t PageImpression = 1;
};
TEtatImpressionBulletins& EtatImpressionBulletins();
// Page 1: its own refresh, then the docked student selection list; page 2: the docked services
// list. Nothing unless the printing area is active.
void ActualiserPageImpression(bool recharger);
// When the printing page shows: the docked student selection list refreshed.
void ActualiserListeElevesImpression();
// Display tab 4 only: the printing page, the template personalisation page, the verification
// (anew), the appreciation area, the student list.
void ActualiserOngletImpressionBulletins();

}  // namespace korvale
