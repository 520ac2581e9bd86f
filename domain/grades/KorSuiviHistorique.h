#pragma once
// The history follow-up table: for one student (or former student), class, level, teacher or
// meta-subject, one line per meta-subject (or level, or class) and one column per school year,
// the past years from the history of previous years (KorHistorique.h) and the current year from
// the averages engine (KorMoyennes.h), with an overall average per year.
//
// What a reader must know:
//  1. Lines are kept by sort key (`Cle`): in the student modes the meta-subject's history order
//     (its display rank), otherwise p x 100000 (+ p of a sub-line), p being the record's place in
//     its table's name order. Group lines (`EstLigneRegroupement`) sum up the sub-lines that follow
//     them up to the next group line.
//  2. Every cell list holds one value per year of `Annees`, in year order; -2 (NOTE_AUCUNE) is an
//     empty cell. Averages of cells count each real value once; codes take no part.
//  3. The current year is added unless the subject of the table exists only for the history; it
//     is dropped again when no line has a real value for it.
//  4. The number of years shown comes from the history display parameters of the base; 0 is
//     first set to the number of history years plus one.
//  5. A line without any real grade is dropped.
// The screen owns the work object (`TravailHistorique()`): every routine does nothing without it.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorNote.h"
#include "domain/reference/KorParametresBase.h"

namespace korvale {

enum TModeSuiviHistorique : uint8_t {
  MH_Eleve = 0,
  MH_ClasseOuNiveau = 1,
  MH_Professeur = 2,
  MH_MetaMatiere = 3,
  MH_AncienEleve = 4,
};

struct TModeHistorique {
  uint8_t Mode = MH_Eleve;
  uint8_t AnneeCouranteSansDonnee = 0;  // set while the current year has no data
};
TModeHistorique& ModeHistorique();

// The history display parameters of a base slot: the block of its base parameters record.
using TParametresSuiviHistorique = TParametresHistorique;
TParametresSuiviHistorique& ParametresSuiviHistorique(int32_t indice = -1);  // another index: the current base's

struct TLigneHistorique {
  uint32_t Cle = 0;
  uint32_t Numero = 0;  // the meta-subject, level or class of the line
  uint8_t EstLigneRegroupement = 0;
  std::vector<uint32_t> Numeros;  // per year: a teacher (class lines) or a number of classes
  std::vector<TNote> Valeurs;
  std::vector<TNote> ValeursClasse;  // student modes
};

struct TTravailHistorique {
  std::vector<int32_t> Annees;  // ascending
  std::vector<TNote> MoyennesGenerales, MoyennesGeneralesClasse;
  std::map<uint32_t, TLigneHistorique> Lignes;  // by `Cle`
  uint8_t ModeNiveau = 0;                       // mode 1: 1 for a level
};
// Allocated by the screen (`std::make_unique`), freed when it closes.
std::unique_ptr<TTravailHistorique>& TravailHistorique();

// What the screen has selected.
struct TSelectionHistorique {
  uint32_t Eleve = 0;        // modes 0 and 4
  uint32_t Classe = 0;       // mode 1 (a class); the student's class of the year in modes 0 and 4
  uint32_t Niveau = 0;       // mode 1 (a level, in place of a class)
  uint32_t Professeur = 0;   // mode 2
  uint32_t MetaMatiere = 0;  // mode 3
  uint32_t ProfesseurConnecte = 0;  // 0: no teacher connected
};

void InitialiserTravailHistorique();  // empties the work object
void LibererTravailHistorique();
// Computes the whole table for the selection; nothing without a selection for the mode.
void CalculerHistorique(uint8_t mode, const TSelectionHistorique& selection);
// Whether the connected teacher (`professeur`, 0 outside a teacher session) teaches the subject
// family `metaMatiere` in the class.
bool MetaMatiereEnseigneeDansClasse(uint32_t professeur, uint32_t metaMatiere, uint32_t classe);
// The teacher filter of a family met in a class: always passed outside a teacher session; in one,
// passed when the teacher leads the class or teaches the family there.
bool PasseFiltreProfesseurHistorique(uint32_t professeur, uint32_t metaMatiere, uint32_t classe);
// In the student modes: removes each year whose level (by name) is the one of the year after it.
void GarderDerniereAnneeParNiveau(const TSelectionHistorique& selection);

// Lines in key order, until `traitement` answers true.
bool ParcourirLignesHistorique(const std::function<bool(const TLigneHistorique&)>& traitement);
bool ExisteLigneHistorique(uint32_t cle);
void SupprimerLigneHistorique(uint32_t cle);

std::string TexteAnneeScolaire(int32_t annee);  // "2008 - 2009"
// The name of the student's level (class) in that year: the current class's for the current year,
// the history's otherwise; empty when none.
std::string DonnerNomNiveauEleveAnnee(uint32_t eleve, int32_t annee);
std::string DonnerNomClasseEleveAnnee(uint32_t eleve, int32_t annee);
// The teachers of the class's main services (its groups' included) without link under `metaMatiere`.
std::vector<uint32_t> DonnerProfesseursMetaMatiereClasse(uint32_t classe, uint32_t metaMatiere);
// The calendar year of the first day of the base's first week.
int32_t AnneeCouranteHistorique();

}  // namespace korvale
