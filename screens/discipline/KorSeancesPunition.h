// KorSeancesPunition: the routines through which the rest of the program changes a punishment's
// sessions (its schedule records): create one from a model, move its time slot, change its room or
// its supervisors, delete it, and change the supervisors of a list of sessions at once.
// Each routine sends one order of the sessions' table, tests its result, frees it and answers
// whether it succeeded; a refusal changes nothing and its error goes to `resultat` when one is
// given (never an exception). The single-session routines act on the sessions table's current
// record: the caller positions it first. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/schoollife/KorProgrammationPunition.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

// Creates a session from a whole record; true when it was created and could be read: it is then
// the current session.
bool CreerSeancePunitionSurModele(const TArticleProgrammationPunition& modele, IPtr<IResultatParCode>* resultat,
                                  uint8_t genre);
bool ModifierPlaceExecutionSeance(int32_t place, IPtr<IResultatParCode>* resultat, uint8_t genre);
// `numeroLieuDossier`: a dossier place record, or 0 for none.
bool ModifierLieuSeance(uint32_t numeroLieuDossier, IPtr<IResultatParCode>* resultat, uint8_t genre);
bool ModifierSurveillantsSeance(uint32_t noAgentSurveillant, uint32_t noProfesseurSurveillant,
                                IPtr<IResultatParCode>* resultat, uint8_t genre);
// The two supervisors of every session of `seances` (record numbers) through one order sent with a
// copy of the list; the sessions the order changed leave `seances`, those it refused stay.
bool ModifierSurveillantsTableauSeances(std::vector<uint32_t>& seances, uint32_t noAgentSurveillant,
                                        uint32_t noProfesseurSurveillant, uint8_t genre,
                                        IPtr<IResultatParCode>* resultat);
bool SupprimerSeance(bool forcerSiParDefaut, IPtr<IResultatParCode>* resultat, uint8_t genre);

}  // namespace korvale
