#pragma once
// The operations that create and change teaching services (".SER") while keeping the kinds of
// service in step: a group service's class parts, a group sub-service's mirrors under each class
// part, the co-teachers' sub-services of a co-taught service, and the service's companions in
// other tables (through `CrochetsService()`).
//
// Every operation runs inside the processing bracket of its request code and the base
// modification bracket. Nested operations (a class part made by a creation, a sub-service made
// by a teacher change) open their brackets inside the outer one, so only the outermost operation
// answers its request: a client that creates a group service gets the group service's number,
// never a class part's. Yes/no questions go through the server's message interface. Main
// thread only; the current service is the record on which the table stands.
#include <cstdint>
#include <vector>

#include "domain/reference/KorService.h"
#include "network/orders/LignesRequetes.h"

namespace korvale {

// 0x80310100: `modele` (a memory record; its number comes from the counter) with, for a
// co-taught main service, the co-teachers' sub-services (`coEnseignants`: teacher record
// numbers). A group service gets one class part per class of its students over the school year;
// a group service's sub-service one mirror under each class part. The new service current.
bool CreerService(const TArticleService& modele, const std::vector<uint32_t>& coEnseignants, bool repondre);
// 0x80310101: a sub-service of sub-subject `sousMatiere` under main service `principal` (a class
// part: its group service). Refused when the main service has assignments unless `forcer`; its
// assignments then move to the new sub-service, or with `garder` to the sub-service of the
// sub-subject named after the subject. The sub-service current.
bool CreerSousService(uint32_t principal, uint32_t sousMatiere, uint16_t coefficient, bool repondre,
                      uint32_t professeur, bool garder, bool forcer);
// The sub-service of the sub-subject named after the subject of main service `principal`, for
// its class, group and teacher, found or created; 0 when neither.
uint32_t DonnerSousServiceNommeDeLaMatiere(uint32_t principal);
// The sub-services of the co-teachers `liste` under the subject-named sub-subject (the main
// teacher's first when the service has none). False when one was not created.
bool CreerSousServicesCoEnseignants(uint32_t principal, uint32_t professeurPrincipal,
                                    const std::vector<uint32_t>& liste, bool repondre);
// The teacher and co-teaching flag of the current main service with the settings that go with
// it, repeated on its grouped services. A sub-service is left as it is.
bool ModifierCoEnseignementService(uint32_t professeur, bool coEnseigne);
// The current service's teacher becomes `nouveau` (its sub-services, grouped services, and the
// split of a service with assignments); with `annuler`, a failure undoes every change and
// creation of the outermost call.
bool ChangerProfesseurService(uint32_t nouveau, bool annuler, bool repondre);
// 0x8031020C: the current class part linked to service `cible` (0: unlinked).
bool LierService(uint32_t cible);

// Co-teaching of the current main service: it becomes co-taught with the sub-services of
// `liste`; its co-teachers `anciens` become `nouveaux` (pairs change teacher, the extra new ones
// get a sub-service, the extra old ones lose theirs); the sub-services of `liste` go and the
// service is taught by `garde` alone.
bool PasserEnCoEnseignement(const std::vector<uint32_t>& liste);
bool ModifierCoEnseignants(std::vector<uint32_t> nouveaux, std::vector<uint32_t> anciens);
bool QuitterCoEnseignement(const std::vector<uint32_t>& liste, uint32_t garde);
// The current service (and a group service's grouped services) takes subject `matiere`.
bool ChangerMatiereService(uint32_t matiere);
// 0x80310206: the optional flag of each listed service and of a listed group service's class
// parts; the list keeps the services changed.
void ModifierFacultatifServices(TListeNumeros& liste, uint8_t valeur);
// Every main service that is not a class part takes as hourly volume the slots of its placed
// courses (0x80310207; a course of one week out of two counts half, the total rounded to the
// nearest slot). Sub-services keep 0; class parts and mirrors read their parent's. Run after a
// timetable import or a base built from a timetable.
void MettreAJourVolumesHorairesServices();
// 0x8031020F: the main unlinked services of each listed class take the rank and report-card
// flag of the source class's first service of the same subject (none: rank -1, flag 1).
void CopierRangsBulletinClasse(uint32_t source, const std::vector<uint32_t>& classes);
// The transcript's order and visibility of the listed services (0x8031020E, 0x80310211), each
// service written in one processing bracket of its code: those that already hold the value are
// left alone, and nothing happens when none needs the change.
void ModifierOrdreServices(const std::vector<uint32_t>& services, int32_t ordre);
void ModifierVisibiliteServices(const std::vector<uint32_t>& services, bool visible);
// The services of every listed class take the transcript order and visibility of the model
// class's service of the same subject (none: order -1 and visible).
inline void CopierOrdreMatieresDepuisModele(uint32_t modele, const std::vector<uint32_t>& classes) {
  CopierRangsBulletinClasse(modele, classes);
}
// The transcript order of a service: its own, or its subject's place in label order while it
// holds -1; its visibility in the transcript (positions kept).
int32_t DonnerOrdreReleveService(uint32_t service);
bool EstServiceVisibleReleve(uint32_t service);
// The perimeter marks (memory only) of teacher `professeur`: its services, their classes,
// groups, main, linked and group services; with the flags, the classes it is a principal
// teacher of and the classes visible before, with all their services.
void MarquerPerimetreProfesseur(uint32_t professeur, bool classesPrincipales, bool classesVisibles);

// The repair of the current service, made before the base is used: a parent that is gone is
// none; a main service is its own parent; a sub-service or class part without parent takes the
// service its fields designate; a class part none of whose group's students is in its class,
// or without group service, goes; a sub-service of a sub-subject of another subject takes a
// "Correction<n>" sub-subject of its main service's subject; a sub-service whose main service
// does not match its class and group takes (or makes) the one that does, else goes; a record
// numbered before its parent is renumbered. The group services and group sub-services met are
// added to `collectes` (their class parts and mirrors are made afterwards). Always false.
bool ReparerService(std::vector<uint32_t>& collectes);
// Every service repaired, the class parts and mirrors of those collected made, and every
// service's companions (teacher statistics, level-family relation, period relations) refreshed.
void ReparerServices();

// The class copies of group `groupe`'s services for class `classe`: each service of the group
// without class (group service, group sub-service) gets a copy with the class, whose parent is
// the group's service; the group service's assignments are linked to its copy. A copy the class
// already has is left as it is. Run when a student of the class joins the group.
void CreerServicesClasseDeGroupe(uint32_t groupe, uint32_t classe);
// The current service, of class `ancienne`, moved to class `nouvelle`: its assignment links take
// the new class's periods. A service that cannot move (the new class has the same one already,
// or `nouvelle` is 0) is deleted. Always false, so it serves as a walk step.
bool ReporterServiceSurClasse(uint32_t ancienne, uint32_t nouvelle);
// Every service of group `groupe` of class `de` (class parts and mirrors) moved to class `vers`.
void DeplacerServicesClasseDeGroupe(uint32_t groupe, uint32_t de, uint32_t vers);

// The routines of the request rows 0x0100 and 0x0101: a service from the co-teachers' idents (a
// serialised index array) and a 72-byte file record; a sub-service from [main service number]
// [sub-subject ident][teacher ident][coefficient][force][keep].
bool CreerServiceRecu(TContexteRequete& r);
inline constexpr TChampRequete LU_CREATION_SOUS_SERVICE[] = {lu::Entier, lu::Reference(".SSM"), lu::Reference(".PRO"),
                                                             lu::Mot,    lu::Octet,             lu::Octet};
bool CreerSousServiceRecu(TContexteRequete& r);

}  // namespace korvale
