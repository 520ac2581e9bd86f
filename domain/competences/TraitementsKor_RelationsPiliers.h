#pragma once
// The pillar relations kept in step with the rest of the base: the wrappers that run the
// relations' orders (genre 0 execute, 1 check only; true when the order succeeded, the optional
// result by code then empty, else holding the failure), and the rules that give a class the
// special pillars of its level, carry a student's pillars to a new class, remove or detach the
// relations of a deleted student, class or service, and convert an older base's brevet values.
// The rules never stop on a refused order: a relation that cannot be created is skipped.
// Records are record numbers. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/ResultatParCode.h"

namespace korvale {

using PResultatPilier = IPtr<IResultatParCode>*;

// ---- Wrappers ----
bool CreerRelationClassePilierDeCompetence(uint32_t classe, uint32_t pilier, PResultatPilier erreur = nullptr,
                                           uint8_t genre = 0);
bool SupprimerTableauRelationsClassePilierDeCompetence(const std::vector<uint32_t>& relations,
                                                       PResultatPilier erreur = nullptr, uint8_t genre = 0);
bool CreerRelationElevePilierDeCompetence(uint32_t eleve, uint32_t pilier, uint32_t service,
                                          PResultatPilier erreur = nullptr, uint8_t genre = 0);
// On one relation (absent: code 3 of module 191, nothing run).
bool ModifierServiceRelationElevePilierDeCompetence(uint32_t relation, uint32_t service,
                                                    PResultatPilier erreur = nullptr, uint8_t genre = 0);
bool ModifierEvaluationRelationElevePilierDeCompetence(uint32_t relation, uint8_t valeur,
                                                       PResultatPilier erreur = nullptr, uint8_t genre = 0);
// The observation (long text, Windows-1252; empty: none), the evaluation kept.
bool ModifierObservationRelationElevePilierDeCompetence(uint32_t relation, const std::string& texte,
                                                        PResultatPilier erreur = nullptr);
// The array forms; `relations` then keeps the relations changed.
bool ModifierServiceTableauRelationsElevePilierDeCompetence(std::vector<uint32_t>& relations, uint32_t service,
                                                            PResultatPilier erreur = nullptr, uint8_t genre = 0);
bool ModifierEvaluationTableauRelationsElevePilierDeCompetence(std::vector<uint32_t>& relations, uint8_t valeur,
                                                               PResultatPilier erreur = nullptr, uint8_t genre = 0);
bool SupprimerTableauRelationsElevePilierDeCompetence(const std::vector<uint32_t>& relations,
                                                      PResultatPilier erreur = nullptr, uint8_t genre = 0);

// ---- Rules ----
// The level's kind by its code: 1 "6EME" .. 4 "3EME", 5 "2NDE", 6 "1ERE", 7 "TERMINALE"; 0 other.
int32_t DonnerGenreNiveau(uint32_t niveau);
// Kind 4: the B2I college and A2 pillars; kinds 5 to 7: the B2I lycée pillar (those that exist).
void CreerRelationsClassePilierSelonNiveau(uint32_t classe, uint32_t niveau);
void CreerRelationsClassesPiliersParticuliers();
bool SupprimerRelationsClassePilierDeClasse(uint32_t classe);
void TraiterChangementClasseAnnuelle(uint32_t eleve, uint32_t nouvelle, uint32_t ancienne);
void CreerRelationsElevePiliersClasse(uint32_t eleve, uint32_t classe);
// The pillars of the new class the student lacks are created; the old class's pillars the new
// one lacks are attached to the new class (so to all its students). Nothing is deleted.
void ReporterPiliersChangementClasse(uint32_t eleve, uint32_t nouvelle, uint32_t ancienne);
void SupprimerRelationsElevePilierDeEleve(uint32_t eleve);
void DetacherServiceRelationsElevePilier(uint32_t service);
void AffecterServicesParDefautLVEA2();
// Brevet values into the B2I college and A2 relations: 1 acquired, 3 absent, others unchanged.
void ConvertirEvaluationsBrevetEnPiliers();
std::vector<uint32_t> DonnerOuCreerRelationsElevesPilier(const std::vector<uint32_t>& eleves, uint32_t pilier);
bool ModifierEvaluationLVEA2Eleves(const std::vector<uint32_t>& eleves, uint8_t valeur);
bool ModifierEvaluationB2ICollegeEleves(const std::vector<uint32_t>& eleves, uint8_t valeur);

}  // namespace korvale
