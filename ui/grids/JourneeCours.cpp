/*
 * Turns the course lists of one day into TBloc objects on the grid. The setters feed Reconstruire,
 * which frees the old blocks, asks ChercherCours for lists of course numbers and builds one block
 * per non-empty list. GrouperCoursEnSuites is a free function that makes lists of that form from
 * places and durations. The grid must be set before a rebuild, or the day ends up with no blocks.
 */
#include "ui/grids/JourneeCours.h"

#include <algorithm>

#include "ui/grids/Blocs.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"

namespace korvale {

// Sweeps the sorted courses, with `fin` as the first place after the current run. Courses at place
// 0 for 2, place 1 for 2 and place 3 for 1 give two runs: 1 < 2 joins and moves `fin` to 3, then 3
// < 3 fails and opens a new run.
std::vector<std::vector<uint32_t>> GrouperCoursEnSuites(std::vector<TCoursDuJour> cours) {
  std::sort(cours.begin(), cours.end(), [](const TCoursDuJour& a, const TCoursDuJour& b) {
    return a.Place != b.Place ? a.Place < b.Place : a.Numero < b.Numero;
  });
  std::vector<std::vector<uint32_t>> suites;
  int64_t fin = 0;
  for (const TCoursDuJour& c : cours) {
    const int64_t finCours = static_cast<int64_t>(c.Place) + c.Duree;
    if (!suites.empty() && c.Place < fin) {
      suites.back().push_back(c.Numero);
      // A short course inside a longer one must not pull the end back: after 0 for 4, a course at
      // 1 for 1 leaves `fin` at 4, so one at 3 still joins.
      fin = std::max(fin, finCours);
    } else {
      suites.push_back({c.Numero});
      fin = finCours;
    }
  }
  return suites;
}

TLumJourneeCours::~TLumJourneeCours() { LibererBlocs(); }

void TLumJourneeCours::LibererBlocs() {
  // The list frees nothing itself, so the blocks are deleted before Vider drops their pointers.
  for (int32_t i = blocs_.Nombre(); i >= 1; --i) delete Bloc(i);
  blocs_.Vider();
}

void TLumJourneeCours::DefinirNombrePlaces(int32_t n) {
  if (n != nombrePlaces_ && n >= 0) nombrePlaces_ = n;
}

void TLumJourneeCours::DefinirPlacesParJour(int32_t n) {
  if (n == placesParJour_ || n < 0) return;
  placesParJour_ = n;
  Reconstruire();
}

void TLumJourneeCours::DefinirPremierePlace(int32_t place) {
  if (place == premierePlace_) return;
  premierePlace_ = place;
  Reconstruire();
}

void TLumJourneeCours::DefinirEtat(uint8_t etat) {
  if (etat == 3 || etat == etat_) return;
  etat_ = etat;
  Reconstruire();
}

void TLumJourneeCours::DefinirEleve(uint32_t eleve) {
  if (eleve == eleve_) return;
  eleve_ = eleve;
  Reconstruire();
}

void TLumJourneeCours::DefinirGroupe(uint32_t groupe) {
  if (groupe == groupe_) return;
  groupe_ = groupe;
  Reconstruire();
}

TGenreProprietaireJour TLumJourneeCours::GenreProprietaire() const {
  if (eleve_ != 0) return gpEleve;
  if (groupe_ != 0) return gpGroupe;
  return gpAucun;
}

uint8_t TLumJourneeCours::GenreShape() const {
  switch (GenreProprietaire()) {
    case gpTroisieme: return 5;
    case gpEleve: return EcranEmploiDuTempsAffiche() ? 0 : 6;
    case gpGroupe: return 7;
    case gpAucun: break;
  }
  return 1;
}

void TLumJourneeCours::Reconstruire() {
  LibererBlocs();
  if (!grille_ || grille_->EnDestruction()) return;
  const uint8_t genre = GenreShape();
  const std::vector<std::vector<uint32_t>> listes = ChercherCours();
  for (size_t i = 0; i < listes.size(); ++i) {
    const std::vector<uint32_t>& cours = listes[i];
    // Skipping does not renumber: `i` stays the index in the ChercherCours result, as EtendueBloc
    // expects, and can differ from the block's number.
    if (cours.empty()) continue;
    auto* bloc = new TBloc(grille_, grille_, genre, this);
    blocs_.Ajouter(bloc);
    bloc->AjouterCours(cours);
    if (int32_t premiere = 0, longueur = 0; EtendueBloc(i, premiere, longueur)) {
      // A negative start is raised to 0, since the unsigned cast would turn it into a huge place.
      bloc->DefinirPremierePlace(static_cast<uint32_t>(std::max(0, premiere)));
      bloc->DefinirLongueur(longueur);
      if (bloc->Shape()) bloc->Shape()->CopierBloc();
    }
    if (bloc->EstPlace()) bloc->DefinirVisible(true);
  }
  grille_->InvaliderCellule({});
}

void TLumJourneeCours::ReplacerBlocs() {
  for (int32_t i = 1; i <= blocs_.Nombre(); ++i)
    if (TBloc* b = Bloc(i)) b->Placer();
}

void TLumJourneeCours::CollecterBlocsDesCours(uint32_t cours, std::vector<int32_t>& numeros) const {
  for (int32_t i = 1; i <= blocs_.Nombre(); ++i)
    if (TBloc* b = Bloc(i); b && b->RangCours(cours) > 0) numeros.push_back(i);
}

namespace {
// The day of a grid whose screens installed no factory: no course.
class TJourneeSansCours final : public TLumJourneeCours {
 protected:
  std::vector<std::vector<uint32_t>> ChercherCours() override { return {}; }
};
}  // namespace

TLumJourneeCours* CreerJourneeCours() {
  if (DonneesGrilleZoom().FabriqueJournee)
    if (TLumJourneeCours* jour = DonneesGrilleZoom().FabriqueJournee()) return jour;
  return new TJourneeSansCours;
}

}  // namespace korvale
