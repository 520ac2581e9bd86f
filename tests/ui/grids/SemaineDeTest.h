// A week for the week grid's tests: 5 days of 10 places (afternoon from slot 5, Wednesday
// afternoon not worked), two classes, six courses, one holiday (the Friday of week 1); day
// columns that find a class's courses. Installing it replaces the grid's data sources for the
// fixture's life.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/grids/Blocs.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/JourneeCours.h"

namespace korvale::essai {

constexpr uint32_t Classe6A = 1, Classe6B = 2;

struct HoraireDeTest : ISourceGrilleHoraire {
  TGrilleHoraireAffichage g;
  std::vector<double> feries;
  HoraireDeTest() {
    g.PlacesParJour = 10;
    g.PlacesParGroupe = 2;
    g.NombreJours = 5;
    g.PremierePlaceApresMidi = 5;
    g.PlacesParSemaine = 50;
    g.PlaceLimite = 52 * 50;
    g.DemiJourneesOuvrees[2][1] = false;   // Wednesday afternoon
    g.PremiereDateAnnee = EncoderDate(2026, 8, 31);   // a Monday
    g.DebutCalendrier = g.PremiereDateAnnee;
    g.SemaineCourante = 1;
    const char* heures[] = {"08h00", "08h30", "09h00", "09h30", "10h00", "13h00",
                            "13h30", "14h00", "14h30", "15h00", "15h30"};
    for (int i = 0; i < 10; ++i) g.Places.push_back({heures[i], heures[i + 1], i % 2 == 0});
    for (const char* s : {"M1", "M2", "M3", "S1", "S2"}) g.Sequences.push_back({s, true});
    feries.push_back(g.PremiereDateAnnee + 4);
  }
  TGrilleHoraireAffichage Grille() override { return g; }
  bool EstJourFerie(double date) override {
    for (double f : feries)
      if (static_cast<int32_t>(f) == static_cast<int32_t>(date)) return true;
    return false;
  }
};

struct CoursDeTest : ISourceCours {
  struct Fiche {
    TCoursGrille cours;
    uint32_t classe;
    bool annule = false;
  };
  std::map<uint32_t, Fiche> fiches;
  CoursDeTest() {
    auto cours = [&](uint32_t n, uint32_t classe, int32_t place, int32_t duree, const char* matiere, TColor couleur,
                     const char* prof) {
      TCoursGrille c;
      c.Place = place;
      c.Duree = duree;
      c.Matiere = matiere;
      c.CouleurMatiere = couleur;
      c.Classe = classe == Classe6A ? "6A" : "6B";
      c.Professeurs = {prof};
      c.TexteCourt = "salle 1";
      fiches[n] = {c, classe};
    };
    cours(1, Classe6A, 0, 2, "MATHS", static_cast<TColor>(RGB(255, 230, 120)), "DUPONT");
    cours(2, Classe6A, 12, 2, "FRANCAIS", static_cast<TColor>(RGB(120, 200, 255)), "MARTIN");
    cours(3, Classe6A, 12, 2, "ANGLAIS", static_cast<TColor>(RGB(160, 255, 160)), "SMITH");
    cours(4, Classe6A, 31, 3, "HISTOIRE", static_cast<TColor>(RGB(255, 170, 200)), "DURAND");
    cours(5, Classe6B, 2, 2, "EPS", static_cast<TColor>(RGB(200, 160, 255)), "LEROY");
    cours(6, Classe6B, 40, 1, "SVT", static_cast<TColor>(RGB(170, 255, 230)), "PETIT");
  }
  bool DonnerCours(uint32_t n, TCoursGrille& c) override {
    auto it = fiches.find(n);
    if (it == fiches.end()) return false;
    c = it->second.cours;
    return true;
  }
  bool EstCoursAnnuleOuRemplaceSemaine(uint32_t n, int32_t) override {
    auto it = fiches.find(n);
    return it != fiches.end() && it->second.annule;
  }
  std::string TexteEtatCoursSemaine(uint32_t n, int32_t s) override {
    return EstCoursAnnuleOuRemplaceSemaine(n, s) ? "Annul\xE9" : "";
  }
};

// A class's day: one block per run of courses sharing places.
class JourneeDeTest : public TLumJourneeCours {
 public:
  explicit JourneeDeTest(CoursDeTest* cours) : cours_(cours) {}

 protected:
  std::vector<std::vector<uint32_t>> ChercherCours() override {
    std::vector<TCoursDuJour> du;
    for (const auto& [n, f] : cours_->fiches)
      if (f.classe == Groupe() && f.cours.Place >= PremierePlace() && f.cours.Place < PremierePlace() + NombrePlaces())
        du.push_back({n, f.cours.Place, f.cours.Duree});
    return GrouperCoursEnSuites(du);
  }

 private:
  CoursDeTest* cours_;
};

// Installs the week for the fixture's life.
struct SemaineDeTest {
  HoraireDeTest horaire;
  CoursDeTest cours;
  ISourcePresenceEleve presence;
  TDonneesGrilleZoom ancien = DonneesGrilleZoom();
  uint32_t selectionAvant = CoursSelectionneGrilleZoom();
  SemaineDeTest() {
    DonneesGrilleZoom().Horaire = &horaire;
    DonneesGrilleZoom().Cours = &cours;
    DonneesGrilleZoom().FabriqueJournee = [this] { return new JourneeDeTest(&cours); };
    CoursSelectionneGrilleZoom() = 0;
  }
  ~SemaineDeTest() {
    DonneesGrilleZoom() = ancien;
    CoursSelectionneGrilleZoom() = selectionAvant;
  }
};

// A form with a week grid sized for cells of the given width and height (5 columns, 10 rows).
struct FicheSemaine {
  TForm* f;
  TGrilleZoom* g;
  explicit FicheSemaine(int32_t cw = 50, int32_t rh = 20, uint8_t mode = 5) {
    f = new TForm(&Application());
    f->SetName("FicheSemaine");
    f->SetBorderStyle(bsNone);
    f->SetColor(clWhite);
    g = new TGrilleZoom(f, f, mode);
    g->SetName("GrilleZoom");
    Dimensionner(cw, rh);
  }
  ~FicheSemaine() { delete f; }
  FicheSemaine(const FicheSemaine&) = delete;
  FicheSemaine& operator=(const FicheSemaine&) = delete;
  // The grid's bevels and margins take 16 pixels across beside the row labels' frame (which fits
  // the widest label), and 46 down.
  void Dimensionner(int32_t cw, int32_t rh) {
    const int32_t largeur = cw * g->VisibleCol() + 16 + g->EpaisseurTitreLignes(), hauteur = rh * g->VisibleRow() + 46;
    f->SetBounds(10, 10, largeur + 20, hauteur + 20);
    g->SetBounds(0, 0, largeur, hauteur);
  }
};

}  // namespace korvale::essai
