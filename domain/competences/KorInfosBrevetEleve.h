#pragma once
// The students' brevet information (".IBE", class TNetInfosBrevetEleve): for each student of the
// brevet level ("3EME") one record with the subject of the A2 language level, an optional
// subject, the A2 evaluation, the B2I evaluation and the brevet opinion. Key 3 (student) is
// unique. A class table numbered from the base's counter 153, from base version 9.0.0.1 on; no
// default rows. Records are created, changed and deleted only through its generated orders
// (module 172, below): a B2I evaluation written sets the student's B2I state (2 for 1, 1 else).
// A class leaving "3EME" loses its students' records; a class entering it gets them.
// Records and references are record numbers in memory, idents on file and on the wire. Lookups
// keep the table's position. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleInfosBrevetEleve {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;
  uint32_t MatiereA2;           // 0: none
  uint32_t MatiereOptionnelle;  // 0: none
  uint8_t EvaluationA2;
  uint8_t EvaluationB2I;
  uint8_t AvisBrevet;
  uint8_t Reserve;
};
#pragma pack(pop)
static_assert(sizeof(TArticleInfosBrevetEleve) == 24 && offsetof(TArticleInfosBrevetEleve, EvaluationA2) == 20);

inline constexpr uint32_t MODULE_INFOS_BREVET_ELEVE = 172;

// Registers the table, its orders and its services to the students and classes (start-up).
void InitialiserInfosBrevetEleve();
TTableDomaine& TableInfosBrevetEleve();

// Key 3 exact: the student's record becomes current.
bool RechercherInfosBrevetDeEleve(uint32_t eleve);
bool PositionnerInfosBrevetEleveSurNumero(uint32_t ident);
uint8_t DonnerEvaluationA2Eleve(uint32_t eleve);
uint8_t DonnerEvaluationB2IEleve(uint32_t eleve);
uint32_t DonnerMatiereA2Eleve(uint32_t eleve);
// The set of the brevet opinions (0 to 7) of the students that have a record, as bits.
uint8_t DonnerAvisBrevetEleves(const std::vector<uint32_t>& eleves);
// The student's default A2 subject (its LV1 subject, through the pillars' hook); 0: none.
uint32_t DonnerMatiereA2ParDefaut(uint32_t eleve);
// The brevet records of the class's students after its level changed (levels are record numbers).
void MettreAJourInfosBrevetSurChangementNiveau(uint32_t classe, uint32_t ancien, uint32_t nouveau);

// The record's trace text in the verifiers' messages: "Ident = 5;Eleve = DUPONT Jean;MatiereA2 =
// ANGLAIS;" (the student's name and first name, the A2 subject's label; empty when none).
std::string DonnerTexteInfosBrevetEleve(const TArticleInfosBrevetEleve& article);
std::string DonnerTexteInfosBrevetEleve();  // the current record; empty when none

// ---- Wrappers of the orders (true when the order succeeded) ----
bool CreerInfosBrevetEleve(uint32_t eleve, uint32_t matiereA2, IPtr<IResultatParCode>* resultat = nullptr,
                           uint8_t genre = 0);
// On the table's current record.
bool ModifierMatiereA2InfosBrevetEleve(uint32_t matiere, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool ModifierMatiereOptionnelleInfosBrevetEleve(uint32_t matiere, IPtr<IResultatParCode>* resultat = nullptr,
                                                uint8_t genre = 0);
bool ModifierEvaluationA2InfosBrevetEleve(uint8_t valeur, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool ModifierEvaluationB2IInfosBrevetEleve(uint8_t valeur, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool ModifierAvisBrevetInfosBrevetEleve(uint8_t valeur, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool SupprimerInfosBrevetEleve(bool forcer = false, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
// The students' brevet operations (0x802A024E..0x0253 of the student family): the record of the
// student is created when it has none (with the subject of a subject operation), then the value
// set; 0x024F sets the default A2 subject. Installed as the students' `OperationBrevet`.
bool OperationBrevetEleve(uint32_t eleve, uint16_t operation, uint32_t valeur);
// Deletes the record of `eleve` when it has one (adds 1 to `nombre`).
void SupprimerInfosBrevetDeEleve(uint32_t eleve, int32_t* nombre = nullptr);

}  // namespace korvale
