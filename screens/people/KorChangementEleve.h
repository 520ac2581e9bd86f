// KorChangementEleve: the rules of the class change and group change windows of a student, as
// plain functions of dates.
// - The dates a user may choose are bounded by the student's graded assignments: a change never
//   moves a graded assignment into another class, nor out of a group. The queries over the
//   assignments and memberships come in as functions of a date (`TFaitsChangementClasse`,
//   `TFaitsChangementGroupe`), so the rules run without a base.
// - The school year is [first day, first day + 364]; 0 is no date and 2^63 no later date.
// - The labels of the windows are built from translation keys with their French texts
//   (Windows-1252), names read through the facts, and dates in the short date format.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvale {

inline constexpr double DATE_SANS_FIN = 9223372036854775808.0;

struct TAnneeChangement {
  double Debut = 0;  // first day of the school year
  double Fin() const { return Debut + 364; }
};

// ---------------------------------------------------------------- class change

struct TFaitsChangementClasse {
  std::function<double(double)> DernierDevoir;     // latest graded assignment <= D; 0: none
  std::function<double(double)> ProchainDevoir;    // earliest graded assignment >= D; 2^63: none
  std::function<uint32_t(double)> ClasseALaDate;   // the student's class covering D; 0: none
  std::function<std::string(uint32_t)> NomClasse;  // for the labels
};

// The state of the class change window.
struct TEtatChangementClasse {
  bool Refuse = false;
  uint32_t ClasseDernierDevoir = 0, ClasseProchainDevoir = 0, AncienneClasse = 0, NouvelleClasse = 0;
  uint8_t ModeEntree = 0, ModeDate = 0, ModeSortie = 0;
  double DateMin = 0, DateMax = 0, DateDernierDevoir = 0, DateProchainDevoir = 0, DateChoisie = 0;
};

TEtatChangementClasse EtatChangerEleveDeClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                               uint32_t nouvelleClasse);
TEtatChangementClasse EtatChangerDateEntreeClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                                  uint32_t classe, double debut, double fin);
TEtatChangementClasse EtatChangerDateSortieClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                                  uint32_t classe, double fin, double debut);

// One class membership to write: the student in `Classe` (0: in no class) over [Debut, Fin].
struct TAffectationClasse {
  uint32_t Classe = 0;
  double Debut = 0, Fin = 0;
};
// What validating an entry date change writes (the membership started at `debut`).
TAffectationClasse AffectationDateEntreeClasse(uint32_t classe, double debut, double dateChoisie);
// What validating an exit date change writes (the membership ended at `fin`; `classeApres` the
// class that followed it, 0 when none).
TAffectationClasse AffectationDateSortieClasse(uint32_t classe, double fin, double dateChoisie, uint32_t classeApres);

// The texts of the class change window (Windows-1252).
struct TLibellesChangementClasse {
  std::string Titre, DernierDevoir, ProchainDevoir, MessageAFaire, AncienneClasse;
  bool AvecNouvelleClasse = false;  // the new class's label and panel and the groups panel shown
  bool AnnulerSortieVisible = false;
};
TLibellesChangementClasse LibellesChangementClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                                   const TEtatChangementClasse& e, double maximumSaisie);

// The refusal message of a routine (`cles` after "EcnChangementClasseLEleve" and the name).
std::string MessageRefusChangementClasse(const std::string& nomEleve, uint32_t nouvelleClasse, int32_t routine);

// ---------------------------------------------------------------- group change

struct TFaitsChangementGroupe {
  std::function<double(double)> DernierDevoirEleve;   // in the group, latest <= D; 0: none
  std::function<double(double)> ProchainDevoirEleve;  // in the group, earliest >= D; 2^63: none
  std::function<double(double)> DernierDevoirGroupe;  // the group's own, latest <= D; 0: none
  std::function<double(double)> DebutClasse;          // the class membership holding D, clipped; 0
  std::function<double(double)> FinClasse;
  std::function<uint32_t(double)> ClasseALaDate;
  // The start of the student's class membership that ends last in the year (0: none).
  std::function<double()> DebutDerniereClasse;
  // The end of the student's membership overlapping [D, year end] that ends last; 0 when none.
  std::function<double(double)> FinClasseApres;
  std::function<std::string(uint32_t)> NomClasse;
};

struct TEtatChangementGroupe {
  bool Refuse = false;
  uint32_t ClasseALaDate = 0;
  uint8_t Ajouter = 0, ModeDate = 0, ModeSortie = 0;
  double DateMin = 0, DateMax = 0, DebutClasse = 0, FinClasse = 0;
  double DateDernierDevoirNote = 0, DateDernierDevoirGroupe = 0, DateProchainDevoirNote = 0, DateChoisie = 0;
  // Adding or removing: the window is shown only when the bounds are narrower than the year.
  bool FenetreAMontrer(const TAnneeChangement& annee) const {
    return DateMin > annee.Debut || DateMax < annee.Fin();
  }
};

TEtatChangementGroupe EtatChangerEleveDeGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                               bool ajouter);
TEtatChangementGroupe EtatChangerDateEntreeGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                                  double debut, double fin);
TEtatChangementGroupe EtatChangerDateSortieGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                                  double fin, double debut);

// A period of a group membership to add (`Ajouter`) or to take out, over [Debut, Fin].
struct TModificationGroupe {
  bool Ajouter = false;
  double Debut = 0, Fin = 0;
};
TModificationGroupe ModificationDateEntreeGroupe(double debut, double dateChoisie);
TModificationGroupe ModificationDateSortieGroupe(double fin, double dateChoisie);

struct TLibellesChangementGroupe {
  std::string Titre, Groupe, DevoirNote, MessageAFaire, DernierDevoirGroupe;
  bool AnnulerSortieVisible = false;
};
TLibellesChangementGroupe LibellesChangementGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                                   const TEtatChangementGroupe& e, const std::string& nomGroupe,
                                                   double maximumSaisie);

// Parts joined by single spaces, empty parts kept out.
std::string JoindreParEspaces(std::initializer_list<std::string> parties);

}  // namespace korvale
