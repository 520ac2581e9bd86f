// Days of the week grid over fixture lessons: each lesson has an owner (a class, or a student)
// and the days place the lessons of their owner with the base's rules; the week of the grid's
// tests (ui/grids/SemaineDeTest.h) gives the time grid and the lessons as courses.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screens/people/KorJourneeCours.h"
#include "ui/grids/SemaineDeTest.h"

namespace korvale::essai {

struct LeconDeTest {
  TCoursJournee cours;
  uint32_t proprietaire;
};

class JourneeFixture : public TJourneeCoursBase {
 public:
  explicit JourneeFixture(const std::vector<LeconDeTest>* lecons) : lecons_(lecons) {}

 protected:
  void RassemblerCours(int32_t, std::vector<TCoursJournee>& cours) override {
    const uint32_t qui = Eleve() != 0 ? Eleve() : Groupe();
    for (const LeconDeTest& l : *lecons_)
      if (l.proprietaire == qui) cours.push_back(l.cours);
  }

 private:
  const std::vector<LeconDeTest>* lecons_;
};

// The week of the grid's tests with these lessons as courses and days that place them; the grid
// shows the week SemaineAfficheeGrille() names.
struct SemaineLecons : SemaineDeTest {
  struct Horaire : HoraireDeTest {
    TGrilleHoraireAffichage Grille() override {
      TGrilleHoraireAffichage h = g;
      h.SemaineCourante = SemaineAfficheeGrille();
      return h;
    }
  };
  Horaire horaireSemaine;
  std::vector<LeconDeTest> lecons;
  int32_t semaineAvant = SemaineAfficheeGrille();
  explicit SemaineLecons(std::vector<LeconDeTest> l) : lecons(std::move(l)) {
    cours.fiches.clear();
    for (const LeconDeTest& x : lecons) {
      TCoursGrille c;
      c.Place = x.cours.Place;
      c.Duree = x.cours.Duree;
      c.Matiere = "M" + std::to_string(x.cours.Numero);
      c.CouleurMatiere = x.cours.Alternance == 0   ? static_cast<TColor>(RGB(255, 230, 120))
                         : x.cours.Alternance == 1 ? static_cast<TColor>(RGB(120, 200, 255))
                                                   : static_cast<TColor>(RGB(160, 255, 160));
      c.Classe = "6A";
      cours.fiches[x.cours.Numero] = {c, x.proprietaire};
    }
    horaireSemaine.g = horaire.g;
    horaireSemaine.feries = horaire.feries;
    DonneesGrilleZoom().Horaire = &horaireSemaine;
    DonneesGrilleZoom().FabriqueJournee = [this] { return new JourneeFixture(&lecons); };
    SemaineAfficheeGrille() = 1;
  }
  ~SemaineLecons() { SemaineAfficheeGrille() = semaineAvant; }
};

}  // namespace korvale::essai
