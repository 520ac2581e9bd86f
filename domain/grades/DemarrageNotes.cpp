/*
 * Runs the set-up when the count goes from 0 to 1 and the clean-up when it returns from 1 to 0.
 */
#include "domain/grades/DemarrageNotes.h"

#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorInfosBase.h"

namespace korvale {

namespace {
int32_t& Compteur() {
  static int32_t compteur = 0;
  return compteur;
}
}  // namespace

void InitialiserUnitesNotes() {
  if (Compteur()++ != 0) return;
  InitialiserHarmonisation();
  ViderPileIndicesBase();
}

void FinaliserUnitesNotes() {
  // The zero test comes first, so an extra stop leaves the count at 0.
  if (Compteur() == 0 || --Compteur() != 0) return;
  ViderPileIndicesBase();
}

int32_t CompteurUnitesNotes() { return Compteur(); }

}  // namespace korvale
