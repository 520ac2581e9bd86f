#pragma once
// What the units of the demonstration base share: its names, its fixed generator, its failure and its
// dates and walks.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale::demo {

struct TPersonne {
  const char* Nom;
  const char* Prenom;
};

// Texts are Windows-1252, as the tables keep them.
constexpr TPersonne kProfesseurs[] = {
    {"MARTIN", "Claire"},     {"BERNARD", "Julien"},   {"DUBOIS", "H\xE9l\xE8ne"},  {"THOMAS", "Nicolas"},
    {"ROBERT", "Sophie"},     {"RICHARD", "Marc"},     {"PETIT", "Isabelle"},       {"DURAND", "St\xE9phane"},
    {"LEROY", "Val\xE9rie"},  {"MOREAU", "Philippe"},  {"SIMON", "Nathalie"},       {"LAURENT", "Fran\xE7ois"},
    {"LEFEBVRE", "C\xE9line"}, {"MICHEL", "Olivier"},
};

constexpr const char* kNomsEleves[] = {
    "GARCIA",  "DAVID",   "BERTRAND", "ROUX",    "VINCENT", "FOURNIER", "MOREL",   "GIRARD",  "ANDRE",
    "MERCIER", "DUPONT",  "LAMBERT",  "BONNET",  "FRANCOIS", "MARTINEZ", "LEGRAND", "GARNIER", "FAURE",
    "ROUSSEAU", "BLANC",  "GUERIN",   "MULLER",  "HENRY",   "ROUSSEL",  "NICOLAS", "PERRIN",  "MORIN",
    "MATHIEU", "CLEMENT", "GAUTHIER", "DUMONT",  "LOPEZ",   "FONTAINE", "CHEVALIER", "ROBIN", "MASSON",
    "SANCHEZ", "GERARD",  "NGUYEN",   "BOYER",   "DENIS",   "LEMAIRE",  "DUVAL",   "JOLY",    "GAUTIER",
};
constexpr const char* kPrenomsFilles[] = {
    "Emma", "Jade", "Louise", "Alice", "Chlo\xE9", "L\xE9na", "Manon", "Lina", "Rose", "Anna",
    "Lou",  "Mila", "Julia",  "In\xE8s", "Zo\xE9", "L\xE9" "a", "Camille", "Sarah", "Eva", "Nina",
};
constexpr const char* kPrenomsGarcons[] = {
    "Gabriel", "L\xE9o", "Rapha\xEBl", "Louis", "Lucas", "Adam", "Hugo", "Arthur", "Jules", "Ma\xEBl",
    "Nathan",  "Paul",   "Tom",        "Sacha", "Noah",  "Ethan", "Th\xE9o", "Mathis", "Axel", "Victor",
};

constexpr int kNiveauxCollege[] = {6, 5, 4, 3};
// Subjects taught in every class, in order: the school teaches the first `Matieres` of them.
constexpr const char* kMatieresEnseignees[] = {"MATHEMATIQUES", "FRANCAIS",    "HISTOIRE-GEO", "ANGLAIS",
                                               "ESPAGNOL",      "SVT",         "PHYSIQUE",     "TECHNOLOGIE",
                                               "ARTS PLAST.",   "EPS"};

// Throws the failure of a record the demonstration could not make.
[[noreturn]] void Echec(const std::string& quoi);

// The first Saturday on or after the date.
TDateTime SamediDepuis(int32_t annee, int32_t mois, int32_t jour);

// The name of a class: its level, then A to Z, then AA, AB ... for the 27th class of a level on.
std::string NomClasseDemonstration(int32_t niveau, uint32_t rang);

// The first `nombre` students of the class over the school year, in the class's order.
std::vector<uint32_t> PremiersElevesDeClasse(uint32_t classe, size_t nombre);

// The class's services.
std::vector<uint32_t> ServicesDeClasse(uint32_t classe);

// The first Monday on or after the day.
TDateTime LundiDepuis(TDateTime date);

// A small fixed generator, so that every demonstration base is the same.
class TSuite {
public:
  uint32_t Suivant(uint32_t borne) {
    etat_ = etat_ * 1103515245u + 12345u;
    return (etat_ >> 8) % borne;
  }

private:
  uint32_t etat_ = 20240901u;
};

}  // namespace korvale::demo
