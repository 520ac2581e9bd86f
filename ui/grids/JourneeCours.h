// JourneeCours: one day column of the week grid (GrilleZoom.h), holding the course blocks of
// its owner over its places.
//
// - The day stores its places (count, places per day, first place), its state and its owner
//   (a student, a class or group, or none); a changed value rebuilds the day, except the place
//   count. Its blocks (TBloc, Blocs.h) are its own: the day frees them.
// - Finding the owner's courses is the screens' work: they derive the day and answer
//   ChercherCours; days come from the factory installed in DonneesGrilleZoom(), and without one
//   the grid's days find nothing. A block takes its places from its courses unless the day
//   gives it its own run (EtendueBloc), which keeps a course crossing the day's end inside it.
// - The blocks' shape kind follows the owner: 5 for the third kind of owner, for a student 0
//   while the student's timetable screen is shown and 6 otherwise, 7 for a class or group, 1
//   without owner.
// Main thread only. No copying.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/grids/LumList.h"

namespace korvale {

class TBloc;
class TCustomGrilleZoom;

enum class TGenreProprietaireJour : uint8_t { gpAucun, gpEleve, gpGroupe, gpTroisieme };
using enum TGenreProprietaireJour;

// A course of a day as the days group them: its record, first place and duration.
struct TCoursDuJour {
  uint32_t Numero = 0;
  int32_t Place = 0;
  int32_t Duree = 1;
};
// The runs of courses sharing places (one block each), in place order; the list's order is free.
std::vector<std::vector<uint32_t>> GrouperCoursEnSuites(std::vector<TCoursDuJour> cours);

class TLumJourneeCours {
 public:
  TLumJourneeCours() = default;
  virtual ~TLumJourneeCours();
  TLumJourneeCours(const TLumJourneeCours&) = delete;
  TLumJourneeCours& operator=(const TLumJourneeCours&) = delete;

  void DefinirGrille(TCustomGrilleZoom* grille) { grille_ = grille; }
  TCustomGrilleZoom* Grille() const { return grille_; }
  // Stores a changed count; the blocks are not rebuilt.
  void DefinirNombrePlaces(int32_t n);
  // Each stores a changed value and rebuilds the day.
  void DefinirPlacesParJour(int32_t n);
  void DefinirPremierePlace(int32_t place);
  void DefinirEtat(uint8_t etat);   // 3 is ignored
  void DefinirEleve(uint32_t eleve);
  void DefinirGroupe(uint32_t groupe);
  int32_t NombrePlaces() const { return nombrePlaces_; }
  int32_t PlacesParJour() const { return placesParJour_; }
  int32_t PremierePlace() const { return premierePlace_; }
  uint8_t Etat() const { return etat_; }
  uint32_t Eleve() const { return eleve_; }
  uint32_t Groupe() const { return groupe_; }

  // The day's blocks, items 1 .. Nombre().
  TLumList& Blocs() { return blocs_; }
  TBloc* Bloc(int32_t i) const { return static_cast<TBloc*>(blocs_.Donner(i)); }
  // Frees the blocks, creates one per run of courses the owner has over the places, then
  // repaints the grid.
  void Reconstruire();
  void ReplacerBlocs();
  void LibererBlocs();
  // Adds the numbers (from 1) of the blocks that hold the course.
  void CollecterBlocsDesCours(uint32_t cours, std::vector<int32_t>& numeros) const;
  // The shape kind of the day's course blocks.
  uint8_t GenreShape() const;

 protected:
  // The owner's courses over the day's places, one list per block (courses sharing places).
  virtual std::vector<std::vector<uint32_t>> ChercherCours() = 0;
  // The run of places of list `indice` (from 0) of the last ChercherCours: its first place and
  // length; false to take them from the courses.
  virtual bool EtendueBloc(size_t, int32_t&, int32_t&) const { return false; }
  // By default: a student when one is given, else a class or group when one is given.
  virtual TGenreProprietaireJour GenreProprietaire() const;

 private:
  TCustomGrilleZoom* grille_ = nullptr;
  uint32_t eleve_ = 0, groupe_ = 0;
  uint8_t etat_ = 2;
  int32_t nombrePlaces_ = 0, placesParJour_ = 0, premierePlace_ = 0;
  TLumList blocs_;
};

// A new day from the installed factory, or a day that finds no course.
TLumJourneeCours* CreerJourneeCours();

}  // namespace korvale
