// KorAffResultat: the results of a class or group for the selected period, without a window: the
// table of the service columns, the rows (one per student, or per class or group when several
// are selected) with every value the results grid shows, and the gap colour of a simulated
// average.
//
// - The columns live in `TypeContexteServicesResultat`, reached through `ContexteServicesResultat`;
//   the rows and the class values in `TypeDonneesResultat`, reached through `DonneesResultat`
//   (nil: every routine does nothing). The screen that shows them owns both and sets the pointers.
// - Columns and rows are trivially copyable records kept in vectors; the columns are read in the
//   order of the key in use (key 2 in report-card layout, else key 1), given by
//   `DonnerOrdreServicesResultat`. A row's grade lists live in the context's store `Listes`, at
//   the row's index `Listes`, and `ViderResultats` frees them all.
// - The averages come from the averages engine (domain/grades/KorMoyennes): the third average is
//   the Zelmark value of the simulation mode. A grade word of -2 is "no value" everywhere.
// - What the base does not hold yet (the report-card blocks and groupings of a service, the
//   base switches of the report-card layout, the class-profile panel) comes through
//   `CrochetsResultats()`; unset, there are no groupings, no report-card layout and no panel.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "domain/grades/KorListeNotesMoyenne.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// ---- The service columns ----

struct TypeServiceResultat {
  uint8_t Principal = 0;
  uint8_t EnteteDeRegroupement = 0;
  uint8_t OptionDuService = 0;
  uint8_t Affiche = 0;
  uint8_t GroupeMultiClasses = 0;
  int32_t OrdreDansLeNiveau = 0;
  uint32_t Service = 0;
  uint32_t Famille = 0;
  uint32_t PositionFamille = 0;
  uint32_t PositionNiveau = 0;
  uint32_t PositionMatiere = 0;
  uint32_t PositionMatiereCopie = 0;
  uint32_t PositionSousMatiere = 0;
  uint32_t PositionRegroupement = 0;
  uint32_t NumeroDeBloc = 0;
  uint32_t RangDansLeBloc = 0;
  uint32_t PositionClasse = 0;
  uint32_t PositionGroupe = 0;
  uint32_t PositionProfesseur = 0;
  uint32_t ServicePrincipal = 0;
  uint32_t PositionMatierePrincipale = 0;
  uint32_t PositionClassePrincipale = 0;
  uint32_t PositionGroupePrincipal = 0;
  uint32_t PositionProfesseurPrincipal = 0;
  uint32_t NombreDeSousServices = 0;
  uint32_t ServicesLies = 0;
  uint32_t ServiceLie = 0;
  TNote CoefficientDesSousServices = NOTE_AUCUNE;
  TNote Coefficient = NOTE_UN;
  uint8_t CoefficientsDissemblables = 0;
  TNote MoyenneDeClasse = NOTE_AUCUNE;
  TNote MoyennesDesPeriodes[3] = {NOTE_AUCUNE, NOTE_AUCUNE, NOTE_AUCUNE};
  TNote NoteLaPlusHaute = NOTE_AUCUNE;
  TNote NoteLaPlusBasse = NOTE_AUCUNE;
  TNote NoteMediane = NOTE_AUCUNE;
  TNote MoyenneSimulee = NOTE_AUCUNE;
  TNote MoyenneDuGroupe = NOTE_AUCUNE;
};
static_assert(std::is_trivially_copyable_v<TypeServiceResultat>);

// The selection kinds of the fill.
constexpr uint8_t GENRE_RESULTAT_PROFESSEURS = 2;
constexpr uint8_t GENRE_RESULTAT_CLASSES = 3;
constexpr uint8_t GENRE_RESULTAT_GROUPES = 4;

struct TypeContexteServicesResultat {
  bool Existe = false;                     // the table was created
  std::vector<TypeServiceResultat> Lignes;  // in record order (record number = index + 1)
  bool FiltrePeriode = false;
  bool ModeClasses = false;
  bool ParFamille = false;
  bool AvecNiveau = false;
  bool ControleBulletin = false;
  bool AvecRegroupements = false;
  bool AvecEntetes = false;
  bool AvecSousServices = true;
  uint8_t Decoupages = 0;  // bit d: division d met while filling
  uint8_t Genre = 0;
  bool Simulation = false;  // set by the computation from its context
};
extern TypeContexteServicesResultat* ContexteServicesResultat;

// A service's place on the report card: its block, its rank in the block, its grouping (its
// position among the groupings, 0 none) and whether that grouping asks for a header.
struct TOrdreBulletinService {
  uint32_t NumeroDeBloc = 0;
  uint32_t RangDansLeBloc = 0;
  uint32_t PositionRegroupement = 0;
  bool AvecEntete = false;
};

struct TCrochetsResultats {
  // The base switches read by the fill (unset: off).
  std::function<bool()> ControleBulletinActif;        // enables the report-card layout
  std::function<bool()> ServicesSansDevoirsAffiches;  // main services without assignments shown
  std::function<bool()> SousServicesSansDevoirsAffiches;
  // The report-card order of a service (unset: every value 0, no grouping).
  std::function<TOrdreBulletinService(uint32_t service)> OrdreBulletin;
  // The class-profile panel: active, and whether the periods of the year are deployed (unset: no).
  std::function<bool()> ProfilClasseActif;
  std::function<bool()> PeriodesDeployees;
  std::function<void(bool)> DeployerPeriodes;  // stores the preference
  // The side list is shown (every family column is then shown).
  std::function<bool()> ListeAnnexeAffichee;
  // The name of report-card grouping `position` (Windows-1252; unset: empty).
  std::function<std::string(uint32_t position)> NomRegroupement;
};
KORVALE_DECLARER_CROCHETS(TCrochetsResultats, CrochetsResultats)

void CreerTableServicesResultat();
void DetruireTableServicesResultat();
// Fills the table for the selection (record numbers of teachers, classes or groups per `genre`).
void RemplirServicesResultat(uint8_t genre, const std::vector<uint32_t>& selection, bool filtrePeriode, bool agrege);
// The column order: indexes of `Lignes` in key 2 order in report-card layout, else key 1.
std::vector<std::size_t> DonnerOrdreServicesResultat();
std::vector<std::size_t> DonnerOrdreServicesResultatSelonCle(int cle);
// The number of service columns shown.
uint32_t DonnerNombreColonnesServices();
// Block operations over key 2; `place` is a place in key 2 order (0-based).
uint32_t CompterServicesDuRegroupement(uint32_t numeroDeBloc);
uint32_t CompterServicesAvantDansRegroupement(std::size_t place);
uint32_t CompterServicesApresDansRegroupement(std::size_t place);
bool EstFinDeRegroupement(std::size_t place);
// The purge and the grouping headers of the fill, usable on rows built elsewhere.
void EpurerServicesResultat();
void AjouterEntetesRegroupements();

// ---- The rows ----

struct TypeLigneResultat {
  TTexteCourt<30> Nom{};   // Windows-1252
  TTexteCourt<13> Code{};
  uint32_t Classe = 0;
  uint32_t Groupe = 0;
  uint32_t Periode = 0;
  uint32_t Fiche = 0;
  uint8_t PeriodesSuperieures = 0;
  uint8_t LignePrincipale = 1;
  uint32_t ValeurDeTri = 0;
  uint16_t CleMoyenne = 0;
  TNote MoyenneGenerale = NOTE_AUCUNE;
  TNote MoyenneDesPeriodes = NOTE_AUCUNE;
  TNote MoyenneZelmark = NOTE_AUCUNE;
  TNote MoyenneSimulee = NOTE_AUCUNE;
  uint32_t Listes = 0;  // index of the row's lists in the context's store
  uint32_t Rang = 0;
  uint8_t Redoublant = 0;
  double DateDeNaissance = 0;
  uint32_t DemiJourneesAbsence = 0;
  uint32_t Retards = 0;
  uint8_t JeuDeCoefficientsPropre = 0;  // the student has a coefficient set of his own
};
static_assert(std::is_trivially_copyable_v<TypeLigneResultat>);

// The lists of one row: one entry per column, in the column order.
struct TListesLigneResultat {
  TListeNotesMoyenne MoyennesDesServices;
  TListeNotesMoyenne MoyennesSimulees;
  std::vector<uint32_t> ChoixSimules;
};

// The leading columns of the grid, in their order, before the service columns.
// In the annual detail `MoyenneGenerale` shows the mean of the periods and `MoyenneGeneraleServices`
// the average of the services; in simulation the simulated and Zelmark averages follow.
enum class EColonneResultat : uint8_t {
  Nom, Classe, DateDeNaissance, Redoublant, Absences, Retards, Rang, MoyenneGenerale, MoyenneGeneraleServices,
  MoyenneSimulee, MoyenneZelmark
};

struct TypeDonneesResultat {
  TNote MoyenneGeneraleDeLaClasse = NOTE_AUCUNE;
  TNote MoyennesGeneralesDesPeriodes[3] = {NOTE_AUCUNE, NOTE_AUCUNE, NOTE_AUCUNE};
  TNote NoteLaPlusHaute = NOTE_AUCUNE;
  TNote NoteLaPlusBasse = NOTE_AUCUNE;
  TNote NoteMediane = NOTE_AUCUNE;
  TNote MoyenneDesPeriodesDeLaClasse = NOTE_AUCUNE;
  TNote MedianeAnnuelle = NOTE_AUCUNE;
  TNote PlusHauteAnnuelle = NOTE_AUCUNE;
  TNote PlusBasseAnnuelle = NOTE_AUCUNE;
  TNote MoyenneSimuleeDeLaClasse = 0;
  TNote MoyenneZelmarkDeLaClasse = 0;
  TypeContexteServicesResultat Services;
  std::vector<TypeLigneResultat> Lignes;  // key 1 order (name, class, period)
  std::vector<TListesLigneResultat> Listes;
  uint32_t ColonneDeTri = 0;  // counted from 0 over `ColonnesFixes` then the service columns
  std::vector<EColonneResultat> ColonnesFixes{EColonneResultat::Nom, EColonneResultat::MoyenneGenerale};
  uint8_t ModeEleves = 1;
  uint8_t PeriodesSuperieures = 0;
  uint8_t CoefficientsDePeriodesDifferents = 0;
  TNote CoefficientsDesPeriodes[3] = {NOTE_UN, NOTE_UN, NOTE_UN};
  TListeNotesMoyenne ListeDeClassement;
  // The screen's choices the computation reads.
  uint8_t GenreListe = GENRE_RESULTAT_CLASSES;  // 3 classes, 4 groups
  bool Simulation = false;
};
extern TypeDonneesResultat* DonneesResultat;

// Rebuilds everything for the selection (record numbers of classes or groups, per `GenreListe`)
// and the selected period; without `sansPatience`, the rows are computed behind the wait window.
void CalculerResultats(const std::vector<uint32_t>& selection, bool sansPatience);
// The rows kept, every value computed again (the simulated choices kept).
void RecalculerResultats();
void ViderResultats();
// Simulation: the choice of column `colonne` (0-based, column order) of row `ligne` inverted,
// the row's and the class's simulated averages computed again. False when nothing changed.
bool BasculerMoyenneSimulee(std::size_t ligne, std::size_t colonne);
uint32_t DonnerNombreLignesParEleve(uint32_t classe);
// The period division of a class (1 trimesters, 2 semesters, 3 continuous; 0 none).
uint32_t DonnerDecoupageClasseResultat(uint32_t classe);
// The annual detail: the class-profile panel active, the year selected, one class.
bool EstAnneeDetailleeResultat();
uint32_t DonnerNombreElevesResultat();
// The row of the student and class of row `ligne` with period `periode`; -1 when none.
int32_t PositionnerLignePeriode(std::size_t ligne, uint32_t periode);
// The rank of every row (1 + the rows strictly above it).
void CalculerRangs();
void CalculerClesTri();
bool ExisteServiceGroupeMultiClasses();
// The value of row `ligne` in column `colonne` (the Zelmark value when chosen); -2 beyond.
TNote DonnerValeurResultat(std::size_t ligne, std::size_t colonne);
TNote DonnerValeurZelmarkResultat(std::size_t ligne, std::size_t colonne);
bool EstChoixSimule(std::size_t ligne, std::size_t colonne);

// ---- Gap colour between two averages ----
// 0 when either is no value; red (255) when `valeur` is at least `EcartZelmarkHaut` quarter
// points above `reference`; green (32768) when at least `EcartZelmarkBas` below; else 0.
uint32_t DonnerCouleurEcartZelmark(TNote reference, TNote valeur);

}  // namespace korvale
