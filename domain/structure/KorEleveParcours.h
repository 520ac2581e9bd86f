#pragma once
// Walks, counts, memory-only marks and queries over the students.
//
// Walks follow the engine's pattern: the position is kept, the step runs with each student
// current and may change or delete it, the walk stops at the first True and answers the last
// answer (False when nobody was visited). The two marks (selection 564, current roll 565) change
// in this server's memory only: no file, no client. Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "foundation/system/ListeNumeros.h"

namespace korvale {

void EnregistrerParcoursEleve();  // request 0x802A021D (with the table's start-up)

// Mode 0 all; 1 and 2 the students whose guardian record has a recipient of the other mail who
// accepts (1) or refuses (2) the school's e-mails; any other mode nobody.
bool ParcourirElevesSelonCourrierResponsables(const std::function<bool()>& traitement, uint8_t mode);
// The current roll in name order (key 5), up to the first student without the mark.
bool ParcourirElevesCourants(const std::function<bool()>& traitement);
// The students whose guardian record, place of birth, nationality, address country, school (last,
// previous or current year), MEF or regime (either year) is record `numero` of that table.
bool ParcourirElevesDuResponsable(uint32_t responsable, const std::function<bool()>& traitement);
bool ParcourirElevesDuLieuDeNaissance(uint32_t lieu, const std::function<bool()>& traitement);
bool ParcourirElevesDeNationalite(uint32_t pays, const std::function<bool()>& traitement);
bool ParcourirElevesDuPays(uint32_t pays, const std::function<bool()>& traitement);
bool ParcourirElevesDeEtablissement(uint32_t etablissement, const std::function<bool()>& traitement);
bool ParcourirElevesDuMEF(uint32_t mef, const std::function<bool()>& traitement);
bool ParcourirElevesDuRegime(uint32_t regime, const std::function<bool()>& traitement);

uint32_t CompterElevesCourants();
uint32_t CompterElevesHistorique();
uint32_t CompterElevesNonHistorique();

bool MarquerEleve(uint8_t marque);
bool MarquerEleveCourant(uint8_t marque);  // a history student always 0
void MarquerTousElevesCourants(bool courant);
void MarquerElevesCourants(const TListeNumeros& liste, bool courant);
void RestreindreElevesCourants(const TListeNumeros& liste);
void ReactiverEleves(const TListeNumeros& liste);

bool EstEleveSansInformation();
bool EleveADossierMedical();
uint8_t DonnerIndicateurComplementaireEleve();
// Whether student record `eleve` takes meal `repas` (0 lunch, 1 evening) on `date`'s weekday:
// its current regime serves it and its canteen byte of that day has the bit.
bool EleveMangeLeJour(uint32_t eleve, uint8_t repas, double date);
// Whether student record `eleve`'s exam series is one of the two vocational series with physical
// sciences; false without a series or a student.
bool EstEleveEnSerieProfessionnelleSciencesPhysiques(uint32_t eleve);
// Whether at least one student is given the coefficient set current in its table; false while
// the base holds no coefficient sets.
bool EstJeuCoefficientUtiliseParEleves();

// Teaching services (record numbers; nothing while the base holds no services). The students of
// a service over [debut, fin]: a group's service its group's members (only those of its class
// too when it names one), else its class's students; each once.
bool ParcourirElevesDuService(uint32_t service, double debut, double fin, const std::function<bool()>& traitement);
// Whether the service concerns the current student over [debut, fin]: the service's class (or
// `classe` when given) over the period, and its group too for a group's service; a grouping
// service through the services grouped under it.
bool EstEleveConcerneParServicePeriode(uint32_t service, uint32_t classe, double debut, double fin);
bool EstEleveConcerneParService(uint32_t service, uint32_t classe, double date);
// One of the current student's services over [debut, fin] is the current teacher's.
bool EstEleveDuProfesseurCourant(double debut, double fin);

// SMS to the guardians: the persons of the current student's guardian record who take the
// school's SMS (0 to 2), those of them whose mobile number is usable and those whose is not.
uint32_t CompterDestinatairesSMSEleve();
uint32_t CompterDestinatairesSMSValidesEleve();
uint32_t CompterDestinatairesSMSInvalidesEleve();
bool EstEleveSansDestinataireSMS();
#define ALIAS_ELEVE_PARCOURS(X, t) X(t, SurReferenceRepond, EstEleveSansDestinataireSMSDeReference, EstEleveSansDestinataireSMS)  /* false for 0 or none */
KORVALE_DECLARER_ALIAS(ALIAS_ELEVE_PARCOURS)
// Over the listed students (record numbers): those with a recipient whose number is usable,
// those with no recipient, those with a recipient whose number is not usable.
uint32_t CompterElevesAvecSMSValide(const TListeNumeros& liste);
uint32_t CompterElevesSansResponsable(const TListeNumeros& liste);
uint32_t CompterElevesAvecSMSInvalide(const TListeNumeros& liste);
// Each recipient of the listed students' guardians whose number is not usable gets selection
// mark 1.
void MarquerResponsablesSMSInvalides(const TListeNumeros& liste);

// Collector steps that other units pass to their walks of class and group members (each answers
// False so the walk goes on): the current student's record number, its position in name order
// (key 2), its groups or classes over [debut, fin], added to `liste`.
bool AjouterEleveCourantDansListe(TListeNumeros& liste);
bool AjouterRangEleveCourantDansListe(TListeNumeros& liste);
bool AjouterGroupesEleveCourantDansListe(TListeNumeros& liste, double debut, double fin);
bool AjouterClassesEleveCourantDansListe(TListeNumeros& liste, double debut, double fin);
// Steps of a country's deletion: the current student's nationality, or address country, cleared.
bool EffacerNationaliteEleveCourant();
bool EffacerPaysAdresseEleveCourant();

// The same-value family: whether every listed student holds the first one's value of a field
// (raw bytes). An empty list answers False without reading anything.
bool OntElevesMemeRegime(const TListeNumeros& liste);
bool OntElevesMemeMEF(const TListeNumeros& liste);
bool OntElevesMemeEtablissement(const TListeNumeros& liste);
bool OntElevesMemeNiveauB2I(const TListeNumeros& liste);
bool OntElevesMemeNiveauASSR(const TListeNumeros& liste);
bool OntElevesMemeStatut(const TListeNumeros& liste);
bool OntElevesMemeSexe(const TListeNumeros& liste);
bool OntElevesMemeRedoublement(const TListeNumeros& liste);
bool OntElevesMemeAFPS(const TListeNumeros& liste);
bool OntElevesMemeTransport(const TListeNumeros& liste);
bool OntElevesMemeNationalite(const TListeNumeros& liste);
bool OntElevesMemeLieuNaissance(const TListeNumeros& liste);
bool OntElevesMemeDateEntree(const TListeNumeros& liste);
bool OntElevesMemeDateSortie(const TListeNumeros& liste);

}  // namespace korvale
