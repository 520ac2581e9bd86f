#pragma once
// The orders of the meal absences (domain/schoollife/KorAbsenceRepas), run on the server; the
// state routines of the meal absences also build them and run them on the server itself, then
// adjust the follow-ups and the canteen counts, which the single orders leave alone. A meal
// travels as its kind `LeGenreRepas` (0 midday, 1 evening; any other kind is refused) and its
// three marks Prevu (1), Effectif (2), Valide (4).
//   TOrdreCreerAbsenceRepas   IdentAbsenceRepas (2, answer only), IdentEleve (3), LaDateRepas (4),
//       LeGenreRepas (5), LEtatRepasPrevu (6), LEtatRepasEffectif (7), LEtatRepasValide (8)
//   TOrdreCreerAbsencRepasTableauEleve  AbsenceRepas (2, not used), TableauIdentEleve (3), then
//       as above from 4: one meal absence per student through the state routine
//   TOrdreModifierGenreAbsenceRepas   IdentAbsenceRepas (2), LeGenreRepas (3), LEtatRepas (4, the
//       number of the mark toggled alone; above 7 nothing)
//   TOrdreModifierGenresAbsenceRepas  IdentAbsenceRepas (2), LeGenreRepas (3), the marks (4 to 6)
//   TOrdreModifierGenresTableauAbsenceRepas  TableauIdentAbsenceRepas (2), LeGenreRepas (3), the
//       marks (4 to 6): each record through the state routine (which deletes a record left
//       without meals, and reports it as not modified)
//   TOrdreSupprimerTableauAbsenceRepas  TableauIdentAbsenceRepas (2)
// Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// The marks of one meal as the orders carry them, from the property at `premier` on.
#define KORVALE_MARQUES_REPAS(premier)                                 \
  {"LEtatRepasPrevu", "Boolean", tkEnumeration, nullptr, premier, true}, \
      {"LEtatRepasEffectif", "Boolean", tkEnumeration, nullptr, premier + 1, true}, \
      {"LEtatRepasValide", "Boolean", tkEnumeration, nullptr, premier + 2, true}

class TOrdreCreerAbsenceRepas : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerAbsenceRepas, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerAbsenceRepas, TOrdreReseauKorVale,
                     {"IdentAbsenceRepas", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentEleve", "Cardinal", tkInteger, nullptr, 3, true},
                     {"LaDateRepas", "TDateTime", tkFloat, nullptr, 4, true},
                     {"LeGenreRepas", "Cardinal", tkInteger, nullptr, 5, true}, KORVALE_MARQUES_REPAS(6))
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // Student `eleve` (record number), meal `repas` at state `etat`, day `date`.
  TOrdreCreerAbsenceRepas(uint32_t eleve, uint8_t etat, uint8_t repas, TDateTime date);
  uint32_t IdentAbsenceRepas() { return LireParametreCardinal(2); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 2 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 2 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

class TOrdreCreerAbsencRepasTableauEleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerAbsencRepasTableauEleve, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerAbsencRepasTableauEleve, TOrdreReseauKorVale,
                     {"AbsenceRepas", "Cardinal", tkInteger, nullptr, 2, true},
                     {"TableauIdentEleve", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 3, true},
                     {"LaDateRepas", "TDateTime", tkFloat, nullptr, 4, true},
                     {"LeGenreRepas", "Cardinal", tkInteger, nullptr, 5, true}, KORVALE_MARQUES_REPAS(6))
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};

class TOrdreModifierGenreAbsenceRepas : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierGenreAbsenceRepas, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierGenreAbsenceRepas, TOrdreReseauKorVale,
                     {"IdentAbsenceRepas", "Cardinal", tkInteger, nullptr, 2, true},
                     {"LeGenreRepas", "Cardinal", tkInteger, nullptr, 3, true},
                     {"LEtatRepas", "Cardinal", tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};

class TOrdreModifierGenresAbsenceRepas : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierGenresAbsenceRepas, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierGenresAbsenceRepas, TOrdreReseauKorVale,
                     {"IdentAbsenceRepas", "Cardinal", tkInteger, nullptr, 2, true},
                     {"LeGenreRepas", "Cardinal", tkInteger, nullptr, 3, true}, KORVALE_MARQUES_REPAS(4))
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // Meal absence `absenceRepas` (record number), meal `repas` at state `etat`.
  TOrdreModifierGenresAbsenceRepas(uint32_t absenceRepas, uint8_t etat, uint8_t repas);
  TResultat* Traiter() override;
};

class TOrdreModifierGenresTableauAbsenceRepas : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierGenresTableauAbsenceRepas, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierGenresTableauAbsenceRepas, TOrdreReseauKorVale,
                     {"TableauIdentAbsenceRepas", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {"LeGenreRepas", "Cardinal", tkInteger, nullptr, 3, true}, KORVALE_MARQUES_REPAS(4))
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};

class TOrdreSupprimerTableauAbsenceRepas : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerTableauAbsenceRepas, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerTableauAbsenceRepas, TOrdreReseauKorVale,
                     {"TableauIdentAbsenceRepas", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};
#undef KORVALE_MARQUES_REPAS

void InitialiserOrdresAbsenceRepas();

}  // namespace korvale
