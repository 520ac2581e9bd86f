#pragma once
// The year-change cleaning steps that empty a table of the past year (assignments, absences,
// lateness, exemptions, infirmary visits, punishments, sanctions, dossiers, communications,
// letters and SMS sent, the homework book, internships, follow-ups, orientation wishes, the
// report-card and the brevet appreciations): one data
// table of (step key, owning unit, the tables emptied in order, or the owner's delete-all order),
// registered with the cleaning (`EnregistrerEtapeNettoyage`).
//
// A table is emptied record by record in record-number order, each through the table's own
// deletion (its cascades first). A record that stays is counted and reported once the cleaning
// ends (`SignalerRestesNettoyage`); the other steps still run. Main thread only.
#include <cstdint>
#include <string_view>

namespace korvale {

// Registers the steps (the domain's start-up, after the tables).
void InstallerEtapesNettoyage();
// Empties the table of `extension` record by record; answers how many records stayed.
uint32_t ViderTableParSuppressions(std::string_view extension);

}  // namespace korvale
