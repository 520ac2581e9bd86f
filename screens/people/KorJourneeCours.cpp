/*
 * Builds the lesson blocks of one day for a student, a teacher or a class, and supplies the week
 * grid with its data from the base. ChercherCours gathers the lessons of the displayed week, lays
 * those of its day on a TPlacesJournee, and joins places that share lessons into blocks. The
 * blocks stay in suites_, where EtendueBloc finds them by the index of the returned lists.
 * InstallerSourcesGrilleBase connects the sources and the day factory to the grid.
 */
#include "screens/people/KorJourneeCours.h"

#include <algorithm>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"
#include "screens/people/KorGrilleBase.h"
#include "ui/grids/DonneesGrilleZoom.h"

namespace korvale {

// AjouterCours raises this flag and does not lower it, so it tells of an overlap met since it was
// last cleared.
uint8_t& ChevauchementTrouve() {
  static uint8_t drapeau = 0;
  return drapeau;
}

// DonnerGrilleHoraireBase copies this week into SemaineCourante, from which ChercherCours takes
// the week to gather.
int32_t& SemaineAfficheeGrille() {
  static int32_t semaine = 1;
  return semaine;
}

// ---------------------------------------------------------------- places of a day
TPlacesJournee::TPlacesJournee(int32_t premiere, int32_t nombre, int32_t parJour)
    : premiere_(premiere), nombre_(std::max(0, nombre)), parJour_(parJour) {
  places_.resize(size_t(nombre_));
  for (auto& s : semaine_) s.assign(size_t(nombre_), 0);
}

// Holds one lesson per place and week row: where several overlap, the last one added is returned.
// A week other than 0 or 1, or a place outside the day, gives 0.
uint32_t TPlacesJournee::CoursSemaine(int32_t semaine, int32_t i) const {
  if (semaine < 0 || semaine > 1 || i < 0 || i >= nombre_) return 0;
  return semaine_[semaine][size_t(i)];
}

bool TPlacesJournee::AjouterCours(const TCoursJournee& cours, bool controler, bool garder) {
  // Only the places inside the day: a lesson running past the day's end does not come back at
  // its start.
  const int32_t debut = std::max(0, cours.Place - premiere_);
  // The lesson is cut at the day's end: with a first place of 20 and 10 places, a lesson at 28
  // lasting 4 covers indexes 8 and 9. A duration of 0 still takes one place, and the 64-bit sum
  // keeps a very long duration from overflowing.
  const int32_t fin = std::min<int64_t>(nombre_, int64_t(cours.Place) - premiere_ + std::max(1, cours.Duree));
  if (debut >= fin) return false;
  // The check covers the whole span before anything is written, so a refused lesson leaves no
  // trace in the day. With `garder` the overlap is only reported and the lesson is added all the
  // same.
  if (controler)
    for (int32_t i = debut; i < fin; ++i)
      if (places_[size_t(i)].size() == 1) {
        ChevauchementTrouve() = 1;
        if (!garder) return false;
      }
  for (int32_t i = debut; i < fin; ++i) {
    auto& liste = places_[size_t(i)];
    // The list stays sorted and holds a number once, even when the same lesson is reached by two
    // paths.
    auto it = std::lower_bound(liste.begin(), liste.end(), cours.Numero);
    if (it == liste.end() || *it != cours.Numero) liste.insert(it, cours.Numero);
    // Alternation 0 fills the first row, 1 the second, and 2 or more both.
    for (int32_t s = 0; s < 2; ++s)
      if (cours.Alternance == s || cours.Alternance >= 2) semaine_[s][size_t(i)] = cours.Numero;
  }
  alternances_.emplace_back(cours.Numero, cours.Alternance);
  return true;
}

// A negative filter keeps all lessons. Otherwise a lesson passes if it takes place in both weeks
// or in the one asked for; a number that was not added is refused.
bool TPlacesJournee::Garde(uint32_t cours, int32_t filtre) const {
  if (filtre < 0) return true;
  for (const auto& [numero, alternance] : alternances_)
    if (numero == cours) return alternance >= 2 || alternance == filtre;
  return false;
}

// Works on the absolute place: with 10 places per day and a first place of 18, index 2 is place 20
// and begins a day. The test on parJour_ also prevents a division by zero.
bool TPlacesJournee::DebutDeJour(int32_t i) const { return parJour_ > 0 && (premiere_ + i) % parJour_ == 0; }

// Grows a block around place `i`, each place joined bringing its own lessons into the list and so
// possibly linking the next. With lesson 1 on places 0 and 1, lesson 2 on 1 and 2, and lesson 3 on
// 3, starting at 0 gives lessons 1 and 2 over three places; place 3 shares neither and stays out.
TSuiteJournee TPlacesJournee::EtendreBloc(int32_t i, int32_t filtre) const {
  std::vector<uint32_t> liste;
  auto ajouter = [&](int32_t r) {
    for (uint32_t c : places_[size_t(r)])
      if (Garde(c, filtre) && std::find(liste.begin(), liste.end(), c) == liste.end()) liste.push_back(c);
  };
  // No filter is needed here: the list holds only lessons that passed it, so a match is a retained
  // lesson.
  auto partage = [&](int32_t r) {
    for (uint32_t c : places_[size_t(r)])
      if (std::find(liste.begin(), liste.end(), c) != liste.end()) return true;
    return false;
  };
  // Upward: while the place before is of the same day and shares a lesson.
  int32_t r = i;
  ajouter(r);
  // An empty list with length 0 tells Construire to move on by one place.
  if (liste.empty()) return {{}, premiere_ + i, 0};
  while (r > 0 && !DebutDeJour(r) && partage(r - 1)) {
    --r;
    ajouter(r);
  }
  const int32_t premiere = r;
  // Downward: while the next place is of the same day and shares a lesson.
  r = premiere;
  ajouter(r);
  while (r + 1 < nombre_ && !DebutDeJour(r + 1) && partage(r + 1)) {
    ++r;
    ajouter(r);
  }
  std::sort(liste.begin(), liste.end());
  return {liste, premiere_ + premiere, r + 1 - premiere};
}

void TPlacesJournee::Construire(int32_t debut, int32_t nombre, int32_t filtre, bool scinder,
                                std::vector<TSuiteJournee>& suites) const {
  int32_t i = debut;
  while (i < debut + nombre && i < nombre_) {
    TSuiteJournee suite = EtendreBloc(i, filtre);
    if (suite.Cours.empty()) {
      ++i;
      continue;
    }
    // EtendreBloc gives an absolute first place, while the walk and the recursive calls count from
    // the start of the day.
    const int32_t relative = suite.Premiere - premiere_, longueur = suite.Longueur;
    bool semaineA = false, semaineB = false, hebdomadaire = false;
    for (uint32_t c : suite.Cours) {
      // A lesson counts for one week only if the other week's filter refuses it; one that passes
      // both is weekly.
      semaineA = semaineA || (Garde(c, 0) && !Garde(c, 1));
      semaineB = semaineB || (Garde(c, 1) && !Garde(c, 0));
      hebdomadaire = hebdomadaire || (Garde(c, 0) && Garde(c, 1));
    }
    // A block is split only if it has several lessons, none of them weekly, and both weeks are
    // present. With lesson 1 of week 0 on places 0 and 1 and lesson 2 of week 1 on 1 and 2, the
    // block of three places becomes two blocks of two, starting at 0 and at 1. The recursive calls
    // pass false, so the split happens once.
    if (scinder && suite.Cours.size() > 1 && !hebdomadaire && semaineA && semaineB) {
      Construire(relative, longueur, 0, false, suites);
      Construire(relative, longueur, 1, false, suites);
    } else {
      suites.push_back(std::move(suite));
    }
    // The block contains `i`, so this moves forward and the loop ends.
    i = relative + longueur;
  }
}

std::vector<TSuiteJournee> TPlacesJournee::ConstruireBlocs(bool scinder) const {
  std::vector<TSuiteJournee> suites;
  Construire(0, nombre_, -1, scinder, suites);
  return suites;
}

// ---------------------------------------------------------------- the day over the base
TCrochetUnique<int32_t()>& TJourneeCoursBase::NombreElevesSelectionnes() {
  static TCrochetUnique<int32_t()> nombre{"TJourneeCoursBase::NombreElevesSelectionnes"};
  return nombre;
}

void TJourneeCoursBase::DefinirProfesseur(uint32_t professeur) {
  // Setting the same teacher again avoids a rebuild.
  if (professeur == professeur_) return;
  professeur_ = professeur;
  Reconstruire();
}

// When several owners are set, the student comes before the teacher and the teacher before the
// class. RassemblerCours tests them in the same order, and the two must agree.
TGenreProprietaireJour TJourneeCoursBase::GenreProprietaire() const {
  if (Eleve() != 0) return gpEleve;
  if (professeur_ != 0) return gpTroisieme;
  if (Groupe() != 0) return gpGroupe;
  return gpAucun;
}

// Answers from the last ChercherCours. An index past the end gives false and leaves both outputs
// untouched.
bool TJourneeCoursBase::EtendueBloc(size_t indice, int32_t& premiere, int32_t& longueur) const {
  if (indice >= suites_.size()) return false;
  premiere = suites_[indice].Premiere;
  longueur = suites_[indice].Longueur;
  return true;
}

namespace {
// Walk step: the current course added to the gathered lessons; false to go on.
bool KorJourneeCoursAjouter(std::vector<TCoursJournee>& cours) {
  const TArticleCours& a = CoursCourant();
  cours.push_back({TableCours().NumeroCourant(), int32_t(a.Place), int32_t(a.Duree), a.Alternance});
  return false;
}
}  // namespace

void TJourneeCoursBase::RassemblerCours(int32_t semaine, std::vector<TCoursJournee>& cours) {
  if (TableCours().Xi() == nullptr) return;
  // The walks below move the lesson table; the guard puts it back on its former record on leaving.
  TTableDomaine::TPosition positionCours(TableCours());
  const auto ajouter = [&] { return KorJourneeCoursAjouter(cours); };
  double debut = 0, fin = 0;
  DonnerDatesSemaineBase(semaine, debut, fin);
  if (Eleve() != 0) {
    if (!ExisteEleve(Eleve())) return;
    ParcourirClassesDeEleve(Eleve(), false, debut, fin,
                            [&] { return ParcourirCoursClasseSemaine(TableClasse().NumeroCourant(), semaine, ajouter); });
    ParcourirGroupesDeEleve(Eleve(), false, debut, fin,
                            [&] { return ParcourirCoursGroupeSemaine(TableGroupe().NumeroCourant(), semaine, ajouter); });
  } else if (professeur_ != 0) {
    if (TableProfesseur().Xi() == nullptr) return;
    TTableDomaine::TPosition positionProfesseur(TableProfesseur());
    // The lesson walk takes no teacher number: it works on the current teacher, who must be read
    // first.
    if (!LireArticleXi(TableProfesseur().Xi(), professeur_)) return;
    ParcourirCoursDuProfesseurDeSemaine(semaine, ajouter);
  } else if (Groupe() != 0) {
    // Groupe() is used here as a record number of the class table.
    if (TableClasse().Xi() == nullptr || !LireArticleXi(TableClasse().Xi(), Groupe())) return;
    ParcourirCoursClasseSemaine(Groupe(), semaine, ajouter);
    // Adds the lessons of the groups that the class's students belong to, so the day shows more
    // than the lessons given to the whole class.
    ParcourirGroupesDesElevesDeClasse(Groupe(), debut, fin, [&] {
      return ParcourirCoursGroupeSemaine(TableGroupe().NumeroCourant(), semaine, ajouter);
    });
  }
}

std::vector<std::vector<uint32_t>> TJourneeCoursBase::ChercherCours() {
  // Emptied before the early return, so that EtendueBloc does not answer with the blocks of an
  // earlier owner.
  suites_.clear();
  if (GenreProprietaire() == gpAucun || PlacesParJour() == 0 || NombrePlaces() <= 0) return {};
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  const int32_t semaine = g.SemaineCourante;
  std::vector<TCoursJournee> rassembles;
  {
    TTableDomaine::TPosition positionEleve(TableEleve());
    RassemblerCours(semaine, rassembles);
  }
  const TGenreProprietaireJour genre = GenreProprietaire();
  // Overlaps are checked for a class or a teacher in any case, and for a student when one student
  // is selected or no hook gives the number. With several students selected, overlapping lessons
  // are accepted without a report.
  const bool controler = genre != gpEleve || !NombreElevesSelectionnes() || NombreElevesSelectionnes()() == 1;
  TPlacesJournee places(PremierePlace(), NombrePlaces(), PlacesParJour());
  for (const TCoursJournee& c : rassembles) {
    // The lesson's start decides its day: one that begins before the first place is left out even
    // if it runs into the day.
    if (c.Place < PremierePlace() || c.Place >= PremierePlace() + NombrePlaces()) continue;
    if (g.EstDemiJourneeNonOuvree(c.Place)) continue;
    // For a class, overlapping lessons are reported and kept; for a teacher or a checked student,
    // the later one is left out.
    places.AjouterCours(c, controler, genre == gpGroupe);
  }
  suites_ = places.ConstruireBlocs(Etat() == 2);
  // The lists follow the order of suites_, so an index into one is valid for the other.
  std::vector<std::vector<uint32_t>> listes;
  for (const TSuiteJournee& s : suites_) listes.push_back(s.Cours);
  return listes;
}

// ---------------------------------------------------------------- the base's sources
TGrilleHoraireAffichage DonnerGrilleHoraireBase() {
  const TValeursGrilleBase v = LireGrilleBase();
  TGrilleHoraireAffichage g;
  // At least 1, even when the base gives 0 places per hour.
  g.PlacesParGroupe = std::max(1, v.PlacesParHeure);
  g.PlacesParJour = v.PlacesParJour;
  g.NombreJours = v.NombreJours;
  g.PlacesParSemaine = v.PlacesParJour * v.NombreJours;
  // With 10 places per day and 5 worked days, a week has 50 places and the limit is 2600.
  g.PlaceLimite = 52 * g.PlacesParSemaine;
  g.PremierePlaceApresMidi = v.PremierePlaceApresMidi;
  g.JoursOuvres = v.JoursOuvres;
  g.DemiJourneesOuvrees = v.DemiJourneesOuvrees;
  g.PremiereDateAnnee = v.DebutPremiereSemaine;
  g.DebutCalendrier = v.DebutAnnee;
  g.SemaineCourante = SemaineAfficheeGrille();
  for (const TValeursGrilleBase::TPlace& p : v.Places) g.Places.push_back({p.Debut, p.Fin, p.Affichee});
  // Rows titled by the timetable's sequences, in their order, when the imported grid says so.
  g.TitresParSequences = AffichageSequencesGrille();
  if (g.TitresParSequences && TableSequenceGrille().Xi() != nullptr)
    TableSequenceGrille().Parcourir(
        [&] {
          const TArticleSequenceGrille& s = SequenceGrilleCourante();
          g.Sequences.push_back({s.Code.Lire(), s.AfficherEcran != 0});
          return false;
        },
        1);
  return g;
}

namespace {

class TSourcesGrilleBase final : public ISourceGrilleHoraire, public ISourceCours {
 public:
  TGrilleHoraireAffichage Grille() override { return DonnerGrilleHoraireBase(); }
  // The qualified name reaches the domain function; without it the method would call itself.
  bool EstJourFerie(double date) override { return korvale::EstJourFerie(date); }

  bool DonnerCours(uint32_t numero, TCoursGrille& c) override {
    if (TableCours().Xi() == nullptr || !ExisteCours(numero)) return false;
    const TArticleCours a = CopieArticle<TArticleCours>(TableCours(), numero);
    // Cleared first, so that a lesson without subject, class or group shows nothing from the one
    // read before.
    c = {};
    c.Place = int32_t(a.Place);
    c.Duree = int32_t(a.Duree);
    c.Genre = a.Genre;
    if (a.Matiere != 0 && TableMatiere().Xi() != nullptr) {
      c.Matiere = CopieArticle<TArticleMatiere>(TableMatiere(), a.Matiere).Libelle.Lire();
      const uint32_t couleur = DonnerCouleurMatiereDeReference(a.Matiere);
      c.CouleurMatiere = static_cast<TColor>(couleur);
    }
    if (a.Classe != 0) c.Classe = DonnerNomClasseDeReference(a.Classe);
    if (a.Groupe != 0) c.Groupe = DonnerNomGroupeDeReference(a.Groupe);
    for (uint32_t p : DonnerProfesseursDeCoursDeReference(numero)) c.Professeurs.push_back(DonnerNomProfesseurDeReference(p, false, 0));
    c.TexteCourt = a.Salle.Lire();
    for (size_t i = 0; i < c.SemainesMarquees.size(); ++i) c.SemainesMarquees[i] = a.Domaine.Octets[i];
    return true;
  }
  bool EstCoursAnnuleOuRemplaceSemaine(uint32_t numero, int32_t semaine) override {
    return TableCours().Xi() != nullptr && EstCoursAnnuleOuRemplaceSemaineDeReference(numero, semaine);
  }
  std::string TexteEtatCoursSemaine(uint32_t numero, int32_t semaine) override {
    std::string texte;
    if (TableCours().Xi() != nullptr) DonnerLibelleEtatCoursSemaine(numero, semaine, false, texte);
    return texte;
  }
};

// One object serves as both sources and lives until the program ends, so the pointers given to the
// grid stay valid.
TSourcesGrilleBase& SourcesGrilleBase() {
  static TSourcesGrilleBase sources;
  return sources;
}

}  // namespace

void InstallerSourcesGrilleBase() {
  TDonneesGrilleZoom& d = DonneesGrilleZoom();
  d.Horaire = &SourcesGrilleBase();
  d.Cours = &SourcesGrilleBase();
  d.FabriqueJournee = [] { return new TJourneeCoursBase; };
  // The docked timetable panel is the student's timetable screen; the main display's selected
  // students decide whether a student's day refuses overlapping lessons.
  d.EcranEmploiDuTempsAffiche = [] { return EmploiDuTempsAffiche != 0; };
  d.GrilleEcranEmploiDuTemps = []() -> TCustomGrilleZoom* {
    // The screen counts as shown only when its flag is set and its form exists; the form is tested
    // before its grid is read.
    return EmploiDuTempsAffiche && FicheAffEmploiDuTpsFicheEleve ? FicheAffEmploiDuTpsFicheEleve->Grille : nullptr;
  };
  // ChercherCours calls this hook at each search, so a change in the selection counts from the
  // next one.
  TJourneeCoursBase::NombreElevesSelectionnes().Installer(
      "KorJourneeCours", [] { return static_cast<int32_t>(EtatHoteEmploiDuTemps().Eleves.size()); });
}

KORVALE_ATTEINDRE_CROCHETS(KorJourneeCours_TJourneeCoursBase_NombreElevesSelectionnes, TJourneeCoursBase::NombreElevesSelectionnes())

}  // namespace korvale
