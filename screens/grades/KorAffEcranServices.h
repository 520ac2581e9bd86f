// KorAffEcranServices: what the teaching-services list screen and the coefficient sets window
// decide without a window: the columns of the list and when they are rebuilt, the widths by
// window size class, the titles, the sort cursors remembered per side list, the buttons' states,
// the next editable row, the hourly volume typed as a duration, the cell styles of the counts and
// coefficients, and the coefficient sets' layout and lookup.
//
// - Tables are data (columns, widths, title keys); the functions read them with the facts the
//   screen gathers, so the rules are tested as tables of cases.
// - The hourly volume is read at fixed character places ("hh:mm"): a shorter text is read as
//   blanks, never past its end. A duration whose minutes fall on no time slot of the grid is
//   refused (the stored volume stays), where a blank text clears it.
// - A coefficient set is found by its place in the sets' key (kind, class, period, label): set n
//   of a class is the n-th record from the class's first set for the period.
// Texts are UTF-8 unless said. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screens/grades/KorAffService.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

// ---- Side-list kinds of the screen ----
enum : uint8_t { GenreEcranServicesAucun = 0 };  // 1 to 5: the kinds of KorAffService

// ---- Columns ----
// When a column of the table is declared.
enum class TPresenceColonneServices : uint8_t {
  Toujours,
  Professeurs,    // outside teacher mode, or when the teacher table holds more than 2 records
  JeuEleves,      // display tab 1 with the students side list
  HorsEleves,     // any side list other than the students'
};
struct TColonneTableServices {
  TColonneService Colonne;
  int32_t LargeurCreation;  // width at creation, before the layout
  TPresenceColonneServices Presence;
};
// The declared columns in order; the period columns ("C" and the period number, 60 pixels)
// stand before the active periods.
inline constexpr TColonneTableServices COLONNES_ECRAN_SERVICES[] = {
    {ColServiceMatiere, 120, TPresenceColonneServices::Toujours},
    {ColServiceEleve, 120, TPresenceColonneServices::Toujours},
    {ColServiceProfesseur, 120, TPresenceColonneServices::Professeurs},
    {ColServiceFacultatif, 120, TPresenceColonneServices::Professeurs},
    {ColServiceNombreDevoirs, 120, TPresenceColonneServices::Toujours},
    {ColServiceVolumeHoraire, 120, TPresenceColonneServices::Toujours},
    {ColServiceJeuCoefficient, 50, TPresenceColonneServices::JeuEleves},
    {ColServiceCoefficientGeneral, 120, TPresenceColonneServices::HorsEleves},
    {ColServicePeriodesActives, 120, TPresenceColonneServices::HorsEleves},
};
inline constexpr int32_t LARGEUR_COLONNE_PERIODE_SERVICES = 60;

struct TFaitsColonnesServices {
  uint8_t GenreListe = 0;
  bool ModeProfesseur = false;
  uint32_t NombreProfesseurs = 0;  // records of the teacher table
  uint8_t Onglet = 0;              // the display tab
  bool AucunePeriode = false;      // no period selected
  std::vector<uint32_t> Periodes;  // the additional periods with a coefficient column
};
struct TColonneEcranServices {
  std::string Nom;
  TColonneService Colonne = ColServiceBidon;
  uint32_t Periode = 0;  // a period coefficient column: its period
  int32_t Largeur = 120;
};
std::vector<TColonneEcranServices> ColonnesEcranServices(const TFaitsColonnesServices& f);
// "C" followed by the period number.
std::string NomColonnePeriodeServices(uint32_t periode);

// The period selection the columns were built for.
struct TSelectionColonnesServices {
  uint8_t Genre = 0;
  int32_t Numero = -1;  // -1 before the first build
};
// Whether a refresh rebuilds the columns: the selection moved (another number, or both 0 with
// another kind) or the period-to-level associations changed, and the first build, a move to or
// from no period selected, or that change of associations.
bool ColonnesServicesAReconstruire(const TSelectionColonnesServices& avant, const TSelectionColonnesServices& maintenant,
                                   int32_t associationsAvant, int32_t associationsMaintenant);
// Whether the refresh saves the selection (it moved, or the associations changed).
bool SelectionColonnesServicesChangee(const TSelectionColonnesServices& avant,
                                      const TSelectionColonnesServices& maintenant, int32_t associationsAvant,
                                      int32_t associationsMaintenant);
// A period column shows when some row has a coefficient (other than -2) for its period.
bool ColonnePeriodeServicesVisible(const std::vector<TLigneService>& lignes,
                                   const std::vector<TCoefficientPeriodeLigne>& coefficients, uint32_t periode);

// ---- Widths by window size class (1 to 10, clamped) ----
int32_t LargeurColonneEcranServices(TColonneService colonne, bool colonnePeriode, uint8_t genreListe,
                                    int32_t classeLargeur);
// The side list's width beside the screen.
int32_t LargeurListeAnnexeServices(int32_t classeLargeur);

// ---- Title ----
// The key of the title: by side list (0 none, 1 subjects, 2 teachers, 3 classes, 4 groups,
// 5 students), the number of selected elements and of principal rows.
const char* CleTitreEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales);
// Its built-in text (Windows-1252).
const char* DefautTitreEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales);
// " N text name": the name only for a single selected element; with nothing selected in a side
// list, " text". `texteCle` is the key's text.
std::string TitreEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales,
                               const std::string& texteCle, const std::string& nomElement);
uint32_t CompterLignesPrincipales(const std::vector<TLigneService>& lignes);

// ---- Sort cursors, remembered per side-list kind until the program ends ----
extern std::array<std::string, 10> ColonnesTri1Services, ColonnesTri2Services;
void ReinitialiserColonnesTriServices();
struct TReglageTriServices {
  int32_t Curseurs = 1;
  const char* Libelle1 = "KorConstTri";
  const char* Libelle2 = "";
  std::string Colonne1, Colonne2;
};
// The cursors of a fill: two without side list (one in teacher mode without a teacher record),
// else one, on the remembered columns.
TReglageTriServices ReglageTriServices(uint8_t genreListe, bool modeProfesseurSansFiche);
// The columns the keys are computed with after the user's choice; remembers them.
void MemoriserTriServices(uint8_t genreListe, int32_t curseurs, const std::string& colonne1,
                          const std::string& colonne2, std::string& cle1, std::string& cle2);

// ---- Buttons ----
struct TFaitsLigneBoutonsServices {
  bool Principale = false;
  bool SousMatiere = false;       // a sub-subject row
  bool AvecClasse = false, AvecGroupe = false;
  bool EnseigneParConnecte = true;
  bool PeriodeOuverte = false;    // a period record whose period is not closed
  bool CoEnseigne = false;
  bool SansPeriodeCloturee = false;
  uint32_t ProfesseursSousServices = 0;  // distinct teachers of its sub-services
};
struct TFaitsBoutonsServices {
  uint8_t GenreListe = 0;
  bool DroitSousServices = false;
  bool ModeProfesseur = false;
  std::vector<TFaitsLigneBoutonsServices> Lignes;  // the selected rows
};
enum TModeCoEnseignant : int32_t { CoEnseignantAjouter = 1, CoEnseignantGerer = 3, CoEnseignantModifier = 4 };
struct TEtatBoutonsServices {
  bool CreerVisible = false, CreerActif = false;
  bool DetailVisible = false, DetailActif = false;
  bool CoEnseignantVisible = false, CoEnseignantActif = false;
  TModeCoEnseignant ModeCoEnseignant = CoEnseignantAjouter;
  const char* CleCoEnseignant = "EcnAffServiceAjouterCoEnseignant";  // a key, or the text itself in mode 4
  bool LigneCourante = false;  // exactly one row selected
};
// Whether a selected row can receive a sub-service.
bool LignePeutRecevoirSousService(const TFaitsLigneBoutonsServices& l, uint8_t genreListe, bool modeProfesseur);
TEtatBoutonsServices CalculerEtatBoutonsServices(const TFaitsBoutonsServices& f);
// The captions of the create and detail buttons (keys).
struct TLibellesBoutonsServices {
  const char* Creer;
  const char* Detail;
};
TLibellesBoutonsServices LibellesBoutonsServices(int32_t classeLargeur, bool detailVisible);

// ---- Continue-edit ----
// From row `depart` (0-based place in `lignes`) in `sens` (+1 or -1): the next row of the same
// kind (principal or secondary) whose coefficient may be entered; -1 when the list ends first.
int32_t LigneEditableSuivanteServices(const std::vector<TLigneService>& lignes, int32_t depart, int32_t sens);

// ---- Hourly volume ----
enum class TGenreVolumeHoraire : uint8_t { Effacer, Tranches, Invalide, HorsTranche };
struct TVolumeHoraireLu {
  TGenreVolumeHoraire Genre = TGenreVolumeHoraire::Invalide;
  int32_t Tranches = 0;
};
// The text typed ("hh:mm": characters 1-2 the hours, 4-5 the minutes) in time slots of the grid,
// `tranchesParHeure` per hour: blanks clear; a single hour digit before a blank is the units; a
// blank digit counts 0; minutes tens 0 to 5 and units a digit, else invalid; minutes that are no
// whole number of slots are `HorsTranche`.
TVolumeHoraireLu LireTexteVolumeHoraire(std::string_view texte, int32_t tranchesParHeure);
// The text of a duration in minutes ("hh:mm", hours on two characters).
std::string TexteSaisieVolumeHoraire(int32_t minutes);
// Minutes of a number of slots.
int32_t MinutesDeTranches(int32_t tranches, int32_t tranchesParHeure);

// ---- Cell styles ----
struct TStyleCelluleServices {
  TColor Fond = clWhite;
  TColor Texte = clBlack;
  bool Gras = false;
  bool Italique = false;
  bool Liste = false;  // the list's own colour, not `Fond`
  std::string Valeur;
  int32_t Marge = 5, MargeHaut = 2;
  int32_t Taille = 0;  // a font size of its own (0: the list's)
};
// The number of assignments: empty without assignment; else the shown count (the students' for
// the students side list, "xx" when negative), "/" and the total.
std::string TexteNombreDevoirsServices(const TLigneService& ligne, uint32_t total, bool listeEleves);
// The counts' cells (number of assignments, hourly volume): principal rows bold on the row's
// colour, greyed with sub-services in the classes, groups and students side lists.
TStyleCelluleServices StyleCelluleCompteServices(const TLigneService& ligne, uint8_t genreListe, std::string valeur);
// The coefficients' cells; `etatPeriode` the row's period test, `texteCoefficient` the general
// coefficient text (or the period's), `jeuxDifferents` the coefficient sets differ.
TStyleCelluleServices StyleCelluleCoefficientServices(const TLigneService& ligne, int32_t etatPeriode, bool listeProfesseurs,
                                                      bool jeuxDifferents, const std::string& texteCoefficient,
                                                      const std::string& texteMulti);
// A period column's coefficient text: empty when the coefficient may not be entered or the row
// has no class, "#" when differing, else the value (1.00 without record).
std::string TexteCoefficientPeriodeServices(const TLigneService& ligne, const TCoefficientPeriodeLigne* coefficient);
TStyleCelluleServices StyleCellulePeriodesActivesServices(const TLigneService& ligne, std::string valeur);
// The background of a principal row's coefficient cells.
TColor FondCoefficientServices(const TLigneService& ligne);

// ---- Coefficient sets window ----
// The sets' period: the standard periods 0 to 6 read and write under 1, an additional one its own.
uint32_t NormaliserPeriodeJeux(uint32_t periode);
extern uint32_t PeriodeJeux;
struct TMiseEnPageJeux {
  int32_t Colonnes = 1;
  int32_t LargeurColonne = 110;
  int32_t LargeurListe = 0;
  int32_t HauteurListe = 0;
  bool Defilement = false;
  int32_t LargeurFenetre = 0;
};
inline constexpr int32_t HAUTEUR_LIGNE_JEUX = 17, GAUCHE_LISTE_JEUX = 30;
TMiseEnPageJeux MettreEnPageJeux(uint32_t nombreJeux, int32_t ligneGrille);
// Black on white when the set's coefficient is the row's general coefficient, else red on yellow.
void CouleursCelluleJeu(uint16_t coefficientJeu, int16_t coefficientGeneral, TColor& fond, TColor& texte);
// The sets of class `classe` for `periode` (normalised), in key order: their record numbers.
std::vector<uint32_t> ListerJeuxClassePeriode(uint32_t classe, uint32_t periode);
// Set n (from 1) of the class for the period; 0 when none.
uint32_t DonnerJeuCoefficientColonne(uint32_t classe, uint32_t periode, uint32_t n);
// Whether a coefficient set of the class for the period gives service `service` a coefficient
// other than `general`, and some set is given to students.
bool JeuxCoefficientsDifferents(uint32_t classe, uint32_t periode, uint32_t service, int16_t general);

}  // namespace korvale
