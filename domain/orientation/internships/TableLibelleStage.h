#pragma once
// The label tables of the internship data: the internship types (".TDS", KorTypeDeStage), the
// internship subjects (".SJS", KorSujetDeStage) and the professional domains (".DOP",
// KorDomaineProfessionnel). They are label tables changed through their generated orders
// (domain/orders/TableLibelle.h), each with its own label capacity and file size.
//
// What the family adds: a deletion is refused (38) while another record needs the record, and
// clears the references that may be empty (CrochetsStages.h); a table with default records
// makes them again after each read.
// Main thread only.
#include "domain/orders/TableLibelle.h"
#include "domain/orientation/internships/CrochetsStages.h"

namespace korvale {

// The order entity of one table (KORVALE_ENTITE_LIBELLE), with the family's members; the
// trailing members are the table's own (its default records and their order, its protection).
#define KORVALE_ENTITE_LIBELLE_STAGE(Entite, Pluriel, extension, nom, module, longueur, tailleFichier, ...) \
  KORVALE_ENTITE_LIBELLE(                                                                                 \
      Entite, Pluriel, extension, nom, module, longueur, tailleFichier,                                   \
      static constexpr bool ParDefautApresLecture = true;                                                 \
      static void MettreAJourDependants(uint32_t numero, uint8_t) { stages::RefuserSiNecessaire(extension, numero); } \
      __VA_ARGS__)

}  // namespace korvale
