#pragma once
// Class walks, counts and list callbacks built on the class table and the memberships of its
// students: the classes of a group's students, the third-year classes (level "3EME") of a
// principal teacher or of the connected teacher, and what a selection of classes shares.
// Walks keep the class table's position and may change or delete the current class; callbacks
// (`Ajouter...`, `DonnerNiveauCommunClasses`) run on the current class as steps of the walks.
// Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/system/ListeNumeros.h"

namespace korvale {

class TTableauIndices;

// The classes of the group's students over [debut, fin] (each student's classes over the same
// days), each once, in record-number order.
std::vector<uint32_t> ListerClassesDesElevesDuGroupe(uint32_t groupe, double debut, double fin);
bool ParcourirClassesDesElevesDuGroupe(uint32_t groupe, double debut, double fin,
                                       const std::function<bool()>& traitement);
uint32_t DonnerNombreClassesDesElevesDuGroupe(uint32_t groupe, double debut, double fin);
// The classes of level "3EME" of which `professeur` is first, then second, principal teacher.
bool ParcourirClassesDuProfesseurPrincipalDeTroisieme(uint32_t professeur, const std::function<bool()>& traitement);
// The third-year classes of `ParcourirClassesDeTroisieme`; with `pourProfesseur` and a teacher
// connected, only those of which that teacher is a principal teacher.
uint32_t DonnerNombreClassesDeTroisieme(bool pourProfesseur);

// A selection of classes (record numbers): one of them is of level "3EME"; the level they all
// share, the blank level (record 1) when they differ (0 for an empty selection).
bool EstSelectionAvecClasseDeTroisieme(const std::vector<uint32_t>& selection);
uint32_t DonnerNiveauCommunSelection(const std::vector<uint32_t>& selection);

// ---- Callbacks of the walks (the current class; false: go on) ----
bool AjouterClasseCouranteAListe(TListeNumeros& liste);
bool AjouterClasseCouranteAuTableau(TTableauIndices& tableau);  // sorted insertion
// Only a class with a name that is not history.
bool AjouterClasseNommeeAListe(TListeNumeros& liste);
// The current class's position in name order (key 2), from 1, in place of its record number.
bool AjouterPositionClasseAListe(TListeNumeros& liste);
// `niveau` 0 takes the current class's level; another level empties it and stops the walk.
bool DonnerNiveauCommunClasses(uint32_t& niveau);

}  // namespace korvale
