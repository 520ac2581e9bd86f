#pragma once
// KorAffichageServices: the ordered services display the report card and the transcript walk.
// - One record (`TAffichageServices`) designated by `AffichageServices()` (nil while no screen
//   installed one): its rows are the main services, each followed by its sub-services, in key-1
//   order (the subject's place in name order, then the teacher's, then the service).
// - Kind 3 (`GENRE_AFFICHAGE_CLASSES`): the services of the selected classes, groups included.
//   Kind 5 (`GENRE_AFFICHAGE_ELEVES`): the services the selected students follow over the selected
//   period (their class's, and their groups' in that class: the domain's walk of a student's
//   services), kept to those of class `Classe` when it is given.
// - Without `AvecOrdre` the rows keep the walk's order (record numbers).
// Main thread only.
#include <cstdint>
#include <vector>

#include "domain/grades/KorNote.h"

namespace korvale {

inline constexpr uint8_t GENRE_AFFICHAGE_CLASSES = 3, GENRE_AFFICHAGE_ELEVES = 5;

struct TLigneAffichageServices {
  uint8_t Genre = 0;                 // 0 main service, 1 sub-service
  uint32_t Service = 0, ServicePere = 0, ServiceReference = 0;
  uint32_t PositionMatiere = 0, PositionProfesseur = 0, PositionGroupe = 0;
  int32_t SousServices = 0;          // of a main service: its sub-services in the period
  int32_t Notes = 0, Devoirs = 0;    // the first selected student's graded assignments; the period's
  uint8_t CoEnseignement = 0;
  TNote Coefficient = NOTE_UN;
  bool Facultatif = false;
};

struct TAffichageServices {
  std::vector<TLigneAffichageServices> Lignes;
};

// The display the screens read; nil while none is installed.
TAffichageServices*& AffichageServices();
// Installs a display when none is and fills it (`Selection`: classes for kind 3, students for
// kind 5, record numbers).
void RemplirServicesOrdonnes(uint8_t Genre, const std::vector<uint32_t>& Selection, bool AvecOrdre, uint32_t Classe);
// Frees the installed display.
void LibererAffichageServices();

}  // namespace korvale
