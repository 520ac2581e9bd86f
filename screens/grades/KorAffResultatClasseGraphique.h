// KorAffResultatClasseGraphique: the data of the class results charts, without a window.
//
// - The averages of the selected classes, or of the selected students, are gathered into two
//   tables: the family table (one row per subject family, holding resources (a class or a group),
//   their subjects, the subjects' services and, per service, the histogram of its students'
//   averages and one record per selected student) and the evolution table (one row per family,
//   holding per service one average per period of the year, for a single selected student).
//   Nested records are plain owned values (vectors), so a table goes whole with its rows,
//   whatever way a computation ends.
// - `CalculerDonneesGraphesClasse` rebuilds both tables from the services lists of KorAffService
//   (kind 5 per student, kind 3 for classes) and the averages engine (domain/grades/KorMoyennes).
// - The chart choice, the layout of the chosen charts, the gap scale and the title are plain
//   functions of their inputs, so the rules are tested without a window.
// - What the base does not hold yet (the chart settings of a family for a level) comes through
//   `CrochetsGraphesClasse()`; unset, every family is shown, in its display order.
// Texts are UTF-8. Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/grades/KorListeNotesMoyenne.h"
#include "foundation/objects/Crochets.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

// ---- Colours ----
// The colours of the selected students or classes, used in turn by their 1-based position in
// their selection list; the first one for an element not in the list.
inline constexpr std::array<TColor, 7> COULEURS_GRAPHES_CLASSE = {
    RGB(255, 255, 0), RGB(0, 255, 0), RGB(255, 102, 255), RGB(0, 255, 255),
    RGB(255, 204, 0), RGB(204, 153, 255), RGB(255, 102, 102)};
inline constexpr TColor COULEUR_GROUPE_GRAPHES_CLASSE = RGB(234, 234, 234);
// Position 0 (absent) and 1 give the first colour, 8 the first again.
TColor DonnerCouleurGrapheClasse(std::size_t position);

// ---- Options of the charts (bytes, as the settings keep them) ----
struct TOptionsGraphesClasse {
  uint8_t OptionGraphe1 = 1;     // the histogram shows the services' distributions
  uint8_t ComparerAuNiveau = 1;  // the families carry their level's average
  uint8_t OptionGraphe2 = 1;     // the selected students are drawn
  uint8_t OptionGraphe3 = 0;     // the profile draws the level's outline
  uint8_t OptionGraphe4 = 0;     // the profile writes the values at its points
  uint8_t OptionGraphe5 = 1;     // kept, read by no chart
};
TOptionsGraphesClasse& OptionsGraphesClasse();

// ---- Records ----
inline constexpr std::size_t NOMBRE_TRANCHES_HISTOGRAMME = 20;
struct THistogrammeGraphe {
  uint16_t Minimum = 0;         // whole points
  uint16_t Maximum = 0;         // whole points
  uint32_t PlusHauteBarre = 0;  // the largest counter
  TNote MoyenneService = NOTE_AUCUNE;
  std::vector<uint16_t> Compteurs;  // 20 counters once computed, empty otherwise
};
// The histogram of a list of averages (the service's students'). For an optional service whose
// average is below 10.00 only the average is set. A grade's bin is its whole part, the highest
// grade when whole one below; bins are kept within 0..19, so a grade of 20.00 or above never
// counts past the last one.
void CalculerHistogrammeGraphe(const TListeNotesMoyenne& notes, bool facultatif, THistogrammeGraphe& histogramme);
// Frees the counters (the record cleared).
void LibererHistogramme(THistogrammeGraphe& histogramme);

struct TInfosEleveGraphe {
  std::string Nom;  // surname and first name, at most 25 characters of the base
  TColor Couleur = 0;
  uint32_t Eleve = 0;
  TNote Moyenne = NOTE_AUCUNE;
};
struct TInfosServiceGraphe {
  uint32_t Service = 0;
  uint32_t ServicePere = 0;  // 0 for a main service
  bool Facultatif = false;
  THistogrammeGraphe Histogramme;
  std::vector<TInfosEleveGraphe> Eleves;
};
struct TInfosMatiereGraphe {
  std::string Matiere, MatiereCourte;
  std::vector<TInfosServiceGraphe> Services;
};
struct TInfosRessourceGraphe {
  std::string Nom;
  TColor Couleur = 0;
  uint32_t Groupe = 0;  // 0 for a class
  uint32_t PositionClasse = 0;
  std::vector<TInfosMatiereGraphe> Matieres;
};
struct TLigneFamilleGraphe {
  bool SansValeur = true;  // no real value anywhere below
  bool AfficheeDansGraphe = true;
  int32_t OrdreGraphe = 0;
  uint32_t Niveau = 0;
  std::string NomNiveau;
  TNote MoyenneNiveau = NOTE_AUCUNE;
  uint32_t Famille = 0;
  TColor CouleurFamille = 0;
  std::string NomFamille;
  std::vector<TInfosRessourceGraphe> Ressources;
};

struct TPeriodeGraphe {
  std::string Libelle;  // a translation key's text, at most 20 characters
  TNote Moyenne = NOTE_AUCUNE;
};
struct TInfosServiceEleveGraphe {
  std::string Matiere;
  uint32_t Service = 0;
  std::vector<TPeriodeGraphe> Periodes;
};
struct TLigneEvolutionGraphe {
  bool SansValeur = true;
  bool AfficheeDansGraphe = true;
  int32_t OrdreGraphe = 0;
  uint32_t Famille = 0;
  TColor CouleurFamille = 0;
  std::string NomFamille;
  std::vector<TInfosServiceEleveGraphe> Services;
};

// The two tables and what the last computation was asked. Rows are kept in record order (a
// family is found by its record: the unique first key); `OrdreAffiche` gives the second key's
// order (shown first, with values first, then the chart order).
struct TDonneesGraphesClasse {
  std::vector<TLigneFamilleGraphe> Familles;
  std::vector<TLigneEvolutionGraphe> Evolutions;
  TListeNotesMoyenne MoyennesClasses, MoyennesEleves;
  std::vector<uint32_t> Classes, Eleves;  // the selection computed, in selection order
  uint32_t NombreNiveaux = 0;             // distinct levels among the selected classes
};
TDonneesGraphesClasse& DonneesGraphesClasse();

// The second key's order of a table's rows (indexes), and the rows shown and with values in it.
template <class Ligne>
std::vector<std::size_t> OrdreAffiche(const std::vector<Ligne>& lignes) {
  std::vector<std::size_t> ordre(lignes.size());
  for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    const Ligne& x = lignes[a];
    const Ligne& y = lignes[b];
    if (x.AfficheeDansGraphe != y.AfficheeDansGraphe) return x.AfficheeDansGraphe;
    if (x.SansValeur != y.SansValeur) return !x.SansValeur;
    return x.OrdreGraphe < y.OrdreGraphe;
  });
  return ordre;
}
template <class Ligne>
std::vector<std::size_t> LignesAffichees(const std::vector<Ligne>& lignes) {
  std::vector<std::size_t> ordre = OrdreAffiche(lignes);
  std::erase_if(ordre, [&](std::size_t i) { return !lignes[i].AfficheeDansGraphe || lignes[i].SansValeur; });
  return ordre;
}

// A family's value for the charts: the mean of its services' averages, and of one student's.
TNote DonnerMoyenneFamilleGraphe(const TLigneFamilleGraphe& famille);
TNote DonnerMoyenneEleveFamilleGraphe(const TLigneFamilleGraphe& famille, uint32_t eleve);
// The services of a family, in resource, subject and service order.
std::vector<const TInfosServiceGraphe*> DonnerServicesFamilleGraphe(const TLigneFamilleGraphe& famille);

// ---- The computation ----
struct TReglageGrapheFamille {
  bool Affichee = true;
  int32_t Ordre = 0;
};
struct TCrochetsGraphesClasse {
  // The chart flag and order of family `famille` for level `niveau` (1 for several levels);
  // unset: shown, at the family's display order.
  std::function<TReglageGrapheFamille(uint32_t niveau, uint32_t famille)> ReglageFamille;
};
KORVALE_DECLARER_CROCHETS(TCrochetsGraphesClasse, CrochetsGraphesClasse)
// The settings the level gives the family (its level-family relation's display flag and order);
// without that relation, shown at the family's display order. The screens' start-up makes it the
// hook's answer.
TReglageGrapheFamille DonnerReglageGrapheFamilleDuNiveau(uint32_t niveau, uint32_t famille);

// Rebuilds both tables for the selected classes and, when any, the selected students (record
// numbers in selection order; a student listed twice counts once).
void CalculerDonneesGraphesClasse(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& eleves);
void ViderDonneesGraphesClasse();

// The scale of the gaps chart: 2 x the largest whole gap (up or down) + 4, over the families
// shown with values: without students each service's average against the family's level
// average, with students each student's average against the service's.
int32_t CalculerEchelleEcartsGraphe(const TDonneesGraphesClasse& donnees);
// The students with a value for the profile chart: with a side-list selection only those whose
// average is real, every student record otherwise.
uint32_t CompterValeursElevesGraphe(const TDonneesGraphesClasse& donnees, bool selectionLaterale);

// ---- Chart choice, layout and title ----
enum : uint8_t { GenreGrapheAucun = 0, GenreGrapheHistogramme = 1, GenreGrapheProfil = 2, GenreGrapheEcarts = 3, GenreGrapheEvolution = 4 };
struct TContexteChoixGraphes {
  std::size_t Classes = 0, Eleves = 0;
  bool ModeProfesseur = false;
  bool ProfesseurAutorise = false;  // principal teacher of the first class, or the profile's right
  bool PeriodeStandard = false;     // the selection is a period (kind 2)
  bool DecoupageTrimestresOuSemestres = false;
};
struct TChoixGraphes {
  std::array<uint8_t, 4> Choisis{};  // in display order, 0 after the last
  uint16_t Nombre = 0;
  std::array<bool, 5> Actifs{};  // per kind (index 1 to 4): its buttons enabled
  bool ComboPeriodeActif = true;
};
TChoixGraphes ChoisirGraphes(const std::array<uint8_t, 4>& choisis, const TContexteChoixGraphes& c);
// `choisis` with kind `genre` added at the end (when absent and a place is left) or removed.
std::array<uint8_t, 4> AjouterGraphe(std::array<uint8_t, 4> choisis, uint8_t genre);
std::array<uint8_t, 4> RetirerGraphe(std::array<uint8_t, 4> choisis, uint8_t genre);
// The places of `nombre` charts in a W x H area: one whole, two rows, a row over two halves, or
// a 2 x 2 grid.
std::array<TRect, 4> DisposerGraphes(uint16_t nombre, int32_t largeur, int32_t hauteur);

struct TContexteTitreGraphes {
  std::size_t Classes = 0, Eleves = 0;
  std::array<uint8_t, 4> Choisis{};
  uint16_t Nombre = 0;
  std::string Eleve, Classe, Niveau;  // the first selected student and class, the class's level
};
std::string DonnerTitreGraphes(const TContexteTitreGraphes& c);

}  // namespace korvale
