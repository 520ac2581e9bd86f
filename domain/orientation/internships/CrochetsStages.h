#pragma once
// What the internship tables borrow from the units built after them (offers, internships,
// internship masters, their relations and follow-ups), and the deletion steps every internship entity shares.
//
// A record of these tables is named by others through its record number, which the table hands
// to the next record it creates once this one is gone. So a deletion:
//   1. is refused (code 38) while a record of another table needs it (an offer's type or
//      company, an internship's session): `Necessaire`, filled by those tables' units;
//   2. clears the references that may be empty (a session's type, an offer's subject, a
//      company's professional domain, an internship's company) in every registered table,
//      with their change notices, in the same order.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/objects/Crochets.h"

namespace korvale {

struct TCrochetsStages {
  // Sets `necessaire` when a record of the caller's table needs record `numero` of the table of
  // `extension` (".TDS", ".SJS", ".SDS", ".DOP", ".ETR").
  TCrochetsDomaine<void(std::string_view extension, uint32_t numero, bool& necessaire)> Necessaire{"TCrochetsStages::Necessaire"};
  // The internship masters of a company, deleted before it with the deletion's genre; raises
  // TExceptionResultatParCode when their deletion fails (the company then stays).
  TCrochetsDomaine<void(uint32_t entreprise, uint8_t genre)> SupprimerMaitresEntreprise{"TCrochetsStages::SupprimerMaitresEntreprise"};
  // The internships that fill an offer (its availability); absent: none.
  TCrochetUnique<uint32_t(uint32_t offre)> NombreStagesDeOffre{"TCrochetsStages::NombreStagesDeOffre"};
  // An offer's new subject given to its internships, with the change's genre; raises
  // TExceptionResultatParCode when their change fails (the offer keeps its new subject).
  TCrochetsDomaine<void(uint32_t offre, uint32_t sujet, uint8_t genre)> SujetDeOffreModifie{"TCrochetsStages::SujetDeOffreModifie"};
  // An internship's dependants deleted before it (its master relations, its follow-ups), with
  // the deletion's genre; each raises TExceptionResultatParCode when its deletion fails (the
  // internship then stays).
  TCrochetsDomaine<void(uint32_t stage, uint8_t genre)> SupprimerDependantsStage{"TCrochetsStages::SupprimerDependantsStage"};
  // The internship of a taken-over base related to its master (record numbers).
  TCrochetUnique<void(uint32_t stage, uint32_t maitre)> LierMaitreStage{"TCrochetsStages::LierMaitreStage"};
  // What names an internship master (his internship relations, his follow-ups), deleted before
  // him with the deletion's genre; each raises TExceptionResultatParCode when its deletion fails
  // (the master then stays).
  TCrochetsDomaine<void(uint32_t maitre, uint8_t genre)> SupprimerDependantsMaitre{"TCrochetsStages::SupprimerDependantsMaitre"};
  // The label of a letter type (record number), for a follow-up's text; absent: empty.
  TCrochetUnique<std::string(uint32_t lettreType)> LibelleLettreType{"TCrochetsStages::LibelleLettreType"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsStages, CrochetsStages)

namespace stages {
// Step 1 of a deletion: code 38 with the record when another record needs it (the other tables'
// references are then cleared by their fields' deletion rules).
void RefuserSiNecessaire(std::string_view extension, uint32_t numero);
}  // namespace stages

}  // namespace korvale
