#pragma once
// The web inputs that concern the accounts of the web spaces' users (last connection,
// passwords, identifier, contact details), their navigation statistics, the students' answers
// to information items, the families' orientation wishes and a student's medical information.
// Each handler takes the input's context and its document element; they write the base only
// through the routines and orders of the tables concerned.
//
// Web spaces ("G" of "Espace"): 1 teachers, 2 parents, 3 students, 4 companies, 5 academies; the
// user is "Ressource" (a teacher, a guardian whose "G" is the person 1 or 2, a student, an
// internship master, a staff member).
//
// A refused password or identifier change leaves the base as it was and is traced (never with a
// password); the request is answered with success all the same, as the web servers expect.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "web/inputs/ContexteSaisie.h"

namespace korvale::web {

enum TEspaceWeb : int32_t { EspaceProfesseurs = 1, EspaceParents = 2, EspaceEleves = 3, EspaceEntreprises = 4,
                            EspaceAcademies = 5 };

void EnregistrerDerniereConnexion(TContexteSaisie& c, TElementXml racine);  // 0
void EnregistrerNavigations(TContexteSaisie& c, TElementXml racine);        // 1, 18, 19
void EnregistrerReponseActualite(TContexteSaisie& c, TElementXml racine);   // 8
void EnregistrerOrientationsEleve(TContexteSaisie& c, TElementXml racine);  // 9
void ModifierMotDePasseEspace(TContexteSaisie& c, TElementXml racine);      // 10
void ModifierIdentifiantEspace(TContexteSaisie& c, TElementXml racine);     // 11
void ModifierCoordonneesEspace(TContexteSaisie& c, TElementXml racine);     // 12
void ModifierMotDePasseEleve(TContexteSaisie& c, TElementXml racine);       // 13
void EnregistrerInfosMedicales(TContexteSaisie& c, TElementXml racine);     // 14

}  // namespace korvale::web
