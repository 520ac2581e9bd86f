// KorAffBulletin: the content of the report card a screen shows, kept without a control.
// - The content is one `TContenuBulletin`, reached through `ContenuBulletinAffiche()` (nil while no
//   report-card screen shows one), with its four tables: service lines, their detail rows, the
//   general blocks and the orientation blocks. Tables are vectors kept in their key order; what a
//   record owns (string lists, grade lists, teacher lists) is a value of the record, so
//   `LibererTablesBulletin` leaves nothing behind and a new build never sees an earlier one.
// - The report-card kind's presentation options live in its option bytes 10 to 30
//   (`LireOptionsPresentation`, the one place that names them: 10 student average, 11 class
//   average, 12 lowest and highest, 13 teachers, 14 number of grades, 15 recalled averages, 16
//   annual average, 17 coefficients, 18 hours, 19 rank, 20 evolution, 21 its mode, 22 points,
//   23/24 absences and lateness in the header / the block, 25/26 missed lesson time, 27/28
//   unjustified absences, 29 punishments, 30 sanctions).
// - The rules a build applies are plain functions of the facts the base gives (tested without a
//   base): period codes and sets, the column mask, the relevance of a service or sub-service,
//   points, the text rows of each row, the numbering of the lines and the grouping-average row.
// - Appreciation texts are cut to `DonnerLongueurMaxAppreciation` and wrapped through
//   `IMesureTexteBulletin`, which the report-card page fills with its hidden memo; without it a
//   text is one line.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorNote.h"

namespace korvale {

// ---------------------------------------------------------------- the kind's options

struct TOptionsPresentationBulletin {
  bool MoyenneEleve = false, MoyenneClasse = false, MoyennesExtremes = false, NombreNotes = false;
  bool RappelMoyennes = false, MoyenneAnnuelle = false, Professeurs = false, VolumeHoraire = false;
  bool Coefficients = false, Rang = false, Evolution = false, Points = false;
  uint8_t ModeEvolution = 0;  // 0 entered by the teachers, 1 own previous average, 2 class average
  // School life: absences and lateness in the header or the block, punishments, sanctions, and
  // the two details (missed lesson time, unjustified absences) in the header or the block.
  bool AbsencesRetards = false, Punitions = false, Sanctions = false;
  bool DetailPlacesManquees = false, DetailInjustifiees = false;
};
TOptionsPresentationBulletin LireOptionsPresentation(const TArticleBulletin& bulletin);

// ---------------------------------------------------------------- periods

// The code of a period on a report card: 1, 2, 3 for the trimesters, 5, 6 for the semesters, 8
// for any other period. `decoupage` 1 trimesters, 2 semesters; `numero` from 1.
uint8_t CodePeriodeBulletin(uint8_t decoupage, int32_t numero);
// A 16-bit period set of the kind holds the code (codes above 15 never match).
bool PeriodeDansEnsemble(uint8_t code, uint16_t ensemble);

// ---------------------------------------------------------------- columns

enum : uint32_t {
  COL_MATIERE = 0x1,
  COL_VOLUME_HORAIRE = 0x2,
  COL_COEFF = 0x4,
  COL_NB_DEVOIRS = 0x8,
  COL_CLASSEMENT = 0x10,
  COL_EVOLUTION = 0x20,
  COL_MOYENNE_ANNUELLE = 0x40,
  COL_RAPPEL_1 = 0x80,
  COL_RAPPEL_2 = 0x100,
  COL_POINTS = 0x200,
  COL_MOYENNE_ELEVE = 0x400,
  COL_MOYENNE_CLASSE = 0x800,
  COL_MOYENNE_INF = 0x1000,
  COL_MOYENNE_SUP = 0x2000,
  COL_INF_8 = 0x4000,
  COL_ENTRE_8_12 = 0x8000,
  COL_SUP_12 = 0x10000,
  COL_APPRECIATION_1 = 0x20000,
  COL_APPRECIATION_2 = 0x40000,
  COL_APPRECIATION_3 = 0x80000,
};
// The columns a card shows for a period code: a class card never shows rank, evolution, points,
// annual or recalled averages, and always shows the average and the three distribution columns.
uint32_t CalculerMasqueColonnes(const TOptionsPresentationBulletin& options, const std::array<bool, 3>& appreciations,
                                bool carteEleve, uint8_t codePeriode);

// ---------------------------------------------------------------- counters of the kind

int32_t DonnerNombreColonnesAppreciation(const TArticleBulletin& bulletin);
// Active council appreciations A to C, plus one for an active mention.
int32_t DonnerNombreAppreciationsGenerales(const TArticleBulletin& bulletin);
// Comments 1 to 3 active for the period.
int32_t DonnerNombreCommentairesPeriode(const TArticleBulletin& bulletin, uint8_t codePeriode);
int32_t DonnerNombreRubriquesOrientation(const TArticleBulletin& bulletin);
bool EstAppreciationCPEAffichee(const TArticleBulletin& bulletin);
// 255, 210 with exactly two active appreciation columns, 180 with three.
int32_t DonnerLongueurMaxAppreciation(int32_t colonnesActives);

// ---------------------------------------------------------------- services

// The 19 inclusion parameters of the base, by position: 0/1 only "Abs" (service / sub-service),
// 2/3 only "N.Not", 4/5 only "Disp", 6/7 only "Inap", 8/9 only "N.Rdu", 10/11 no grade record,
// 12/13 no assignment, 14 annotations printed, 15/16 zero coefficient, 17/18 no appreciation.
using TParametresImpressionServices = std::array<uint8_t, 19>;
// The base's own parameters (the report-card contents' option block of the base parameters).
TParametresImpressionServices ParametresImpressionServices();

// What the base says of a student in a service (or sub-service) for the period.
struct TFaitsServiceEleve {
  bool AvecDevoirs = false;          // the service has assignments in the period
  int32_t DevoirsNotes = 0;          // assignments where the student has a grade record
  int32_t NotesReelles = 0;          // the student's real grades
  int32_t Abs = 0, NNot = 0, Disp = 0, Inap = 0, NRdu = 0;
  bool AvecAppreciation = false;     // the student's column-1 appreciation of the service
  TNote Coefficient = NOTE_UN;       // K
};
// Relevance on a student card; `toutService` is the print parameters' every-service switch.
bool EstServicePertinentEleve(const TFaitsServiceEleve& f, const TParametresImpressionServices& p, bool sousService,
                              bool toutService);
// Relevance on a class card.
bool EstServicePertinentClasse(bool avecDevoirs, bool appreciationClasse, const TParametresImpressionServices& p,
                               bool sousService);
// Points of a service row: the average times the coefficient (for an optional service, only what
// is above 10.00), rounded to the nearest half point; the average itself when it is no real grade.
uint32_t CalculerPointsService(TNote moyenne, TNote coefficient, bool facultatif);
// Points hold a real value unless they are one of the grade codes (a 32-bit value may exceed any
// 16-bit grade: 20.00 with coefficient 20 is 400 points).
constexpr bool EstPointsReels(uint32_t points) { return points < NOTE_NON_RENDU || points > NOTE_NON_DEFINIE; }

// ---------------------------------------------------------------- lines and rows

struct TLigneBulletin {
  uint32_t Service = 0;
  uint32_t Groupe = 0xFFFFFFFF;  // the report-card group order (last when none), then 1, 2, ...
  uint32_t RangGroupe = 1;
  uint32_t PositionRegroupement = 0;
  uint32_t PositionMatiere = 0;
  int32_t LignesTexte = 0;
  uint8_t AvecMoyenneRegroupement = 0;
  int32_t SousServices = 0;
  bool ProfesseursAffiches = false;
  std::array<uint8_t, 12> Options{};  // service options 1 to 11 at their number
  bool ProfesseursDifferents = false, Facultatif = false, SaisieAutorisee = false;
  std::vector<uint32_t> Professeurs;
};

struct TDetailLigneBulletin {
  size_t Ligne = 0;                     // index of its line
  uint32_t Entree = 0;                  // 0 for a grouping-average row
  uint32_t Place = 0;                   // 0 service row, label position, 0xFFFFFFFF grouping row
  uint32_t PositionLibelle = 0;
  uint32_t Service = 0;
  TNote MoyenneEleve = NOTE_AUCUNE, MoyenneClasse = NOTE_AUCUNE, MoyenneInf = NOTE_AUCUNE, MoyenneSup = NOTE_AUCUNE;
  TNote MoyenneAnnuelle = NOTE_AUCUNE, Periode1 = NOTE_AUCUNE, Periode2 = NOTE_AUCUNE;
  uint32_t Points = NOTE_AUCUNE;
  uint32_t Professeur = 0;               // teacher of the row's service
  TNote Coefficient = NOTE_UN;
  int32_t Heures = 0;                    // weekly time slots, when the kind shows hours
  int32_t Notes = 0, Devoirs = 0;        // the student's real grades; the period's assignments
  bool NonPertinent = false;
  uint32_t Regroupement = 0;
  int32_t LignesTexte = 0;
  std::array<std::vector<std::string>, 3> Textes;
  uint8_t Evolution = 0;
  uint32_t Classement = 0;               // rank of the student in the service, 0 for none
  std::vector<TNote> Moyennes;           // on a class card, the average of every student
  std::vector<uint32_t> ElevesMoyennes;  // the student of each of them
};

// The service's eleven report-card options (its setting bytes 10 to 20, option k in byte 9 + k)
// copied into a line: option 4 (the service row's teacher) only while teachers are shown,
// option 10 (the grouping's average in its name) only when the service has a grouping, options 9
// and 11 (teachers and appreciations per sub-service) only when the line has sub-service rows.
// `ligne.ProfesseursAffiches`, `PositionRegroupement` and `SousServices` are read.
void CopierOptionsServiceBulletin(TLigneBulletin& ligne, const std::array<uint8_t, 11>& reglages);
// The line shows one appreciation per sub-service row (options 2 and 11).
inline bool EstLigneDetailleeParSousService(const TLigneBulletin& l) { return l.Options[2] != 0 && l.Options[11] != 0; }
// Text rows of a line's service row and of its sub-service rows.
int32_t LignesTexteRangService(const TLigneBulletin& ligne);
int32_t LignesTexteRangSousService(const TLigneBulletin& ligne);
// Text rows of a line whose appreciations are not detailed per sub-service, with n sub-services.
int32_t DonnerNombreLignesServiceClasse(const TLigneBulletin& ligne, int32_t n);
// Orders the lines by (group order, rank, grouping, subject, service), then numbers each run of
// one group order 1, 2, ... with ranks 1, 2, ... inside it.
void NumeroterLignesBulletin(std::vector<TLigneBulletin>& lignes);

// ---------------------------------------------------------------- texts

// Wraps a text to a width in pixels; the report-card page answers with its measuring memo.
class IMesureTexteBulletin {
 public:
  virtual ~IMesureTexteBulletin() = default;
  virtual std::vector<std::string> Couper(const std::string& texte, int32_t largeur) = 0;
};
// The lines of an appreciation: cut to `longueurMax` characters, wrapped by `mesure` at `largeur`,
// one line without it. Never empty.
std::vector<std::string> LignesAppreciation(const std::string& texte, int32_t longueurMax, IMesureTexteBulletin* mesure,
                                            int32_t largeur);

// ---------------------------------------------------------------- the content

// A general block: council appreciations A-C (kinds 1-3), comments 1-3 (4-6), the school-life
// office's appreciation (7), the mention (8); its order number 1 to 8 is its place.
struct TBlocAppreciationGenerale {
  int32_t Ordre = 0;
  int32_t Genre = 0;
  int32_t Hauteur = 0;        // pixels: rows x row unit + 4
  uint32_t Appreciation = 0;  // the appreciation record, 0 for none
  std::vector<std::string> Lignes;
  bool Saisissable = false;
  std::string LibelleMention;
};
// An orientation block: kinds 1 and 2 four ranks, kinds 3 and 4 one.
struct TBlocOrientation {
  uint8_t Genre = 0;
  int32_t Rang = 0;
  int32_t Hauteur = 0;
  uint32_t Voeu = 0;  // the student's orientation record, 0 for none
  std::vector<std::string> Lignes;
};

struct TEntreeBulletin {
  std::string Titre;
  bool Active = false;
  uint16_t Periodes = 0;
};

struct TContenuBulletin {
  TNote MoyenneGeneraleAnnuelle = NOTE_AUCUNE, MoyenneGenerale = NOTE_AUCUNE, MoyenneGeneraleClasse = NOTE_AUCUNE;
  uint32_t Rang = 0;
  uint8_t EvolutionGenerale = 0;
  std::array<TNote, 2> MoyennesPrecedentes{NOTE_AUCUNE, NOTE_AUCUNE};
  uint32_t MasqueColonnes = 0;
  float DemiJourneesAbsence = 0, DemiJourneesInjustifiees = 0;
  int32_t Retards = 0, PlacesManquees = 0, Punitions = 0, Sanctions = 0;
  int32_t ColonnesAppreciation = 0, AppreciationsGenerales = 0, RubriquesOrientation = 0, Commentaires = 0;
  bool DetailPlacesManquees = false, DetailInjustifiees = false;
  bool EvolutionDansLignes = false;
  uint8_t ModeEvolution = 0;
  std::array<TEntreeBulletin, 3> ColonnesTitres;
  std::array<TEntreeBulletin, 6> EntreesGenerales;  // A, B, C, comments 1 to 3
  TEntreeBulletin AppreciationCPE, Mention;
  std::array<TEntreeBulletin, 7> Orientation;
  // The road-safety attestation, the computer certificate and the first-aid unit: shown when the
  // kind prints them in the period (an inactive one has no title); changed only with the right,
  // in a period open to entry.
  std::array<TEntreeBulletin, 3> Attestations;
  std::array<bool, 3> AttestationsModifiables{};
  TOptionsPresentationBulletin Options;  // the kind's presentation options
  uint32_t Classe = 0, Eleve = 0;
  bool Restreint = false;
  uint32_t TotalPoints = 0;
  bool PointsAffiches = false;
  std::vector<TLigneBulletin> Lignes;
  std::vector<TDetailLigneBulletin> Details;
  std::vector<TBlocAppreciationGenerale> BlocsGeneraux;
  std::vector<TBlocOrientation> BlocsOrientation;
};

// The content the report-card screen shows; nil while none.
TContenuBulletin*& ContenuBulletinAffiche();
// Empties the four tables and what their records own.
void LibererTablesBulletin(TContenuBulletin& contenu);
// Copies the kind's titles, active bytes and period sets for a period code (comments active only
// when their set holds the code), fills the counters.
void CopierRubriquesBulletin(const TArticleBulletin& bulletin, uint8_t codePeriode, TContenuBulletin& contenu);
// The attestations a user may change on the student card: those shown, when he has the right and
// the period is open to entry.
void DefinirAttestationsModifiables(TContenuBulletin& contenu, bool droit, bool periodeFermee);
// The class card's items: one appreciation column, council appreciation A alone.
void RubriquesBulletinClasse(TContenuBulletin& contenu, const TArticleBulletin& bulletin);


// ---------------------------------------------------------------- builds over the open base

// What a build takes besides the base: the base's inclusion parameters, the measuring memo of the
// report-card page (none: one line per text) and the widths of its three appreciation columns.
struct TSourcesBulletin {
  TParametresImpressionServices Parametres{};
  IMesureTexteBulletin* Mesure = nullptr;
  std::array<int32_t, 3> LargeursAppreciation{200, 200, 200};
  int32_t LargeurBlocs = 300, LargeurOrientation = 300;  // the general list's column 2, the council list's 3
  int32_t HauteurLigne = 16;                            // the row unit of the page's lists
};
// The block loaders: the text of the student's (the class's) general appreciation of kind
// `genre`, of his mention, of his orientation wishes, each wrapped by the page's memo (one row
// without it, or without a record); height = rows x row unit + 4.
void ChargerAppreciationGenerale(TBlocAppreciationGenerale& bloc, int32_t genre, const TContenuBulletin& c,
                                 const TSourcesBulletin& s);
void ChargerMention(TBlocAppreciationGenerale& bloc, const TContenuBulletin& c, const TSourcesBulletin& s);
void ConstruireBlocsOrientation(TContenuBulletin& c, const TSourcesBulletin& s);
// The general blocks of the card in their order, the entries that are active only; then the
// orientation blocks. `saisie`: the connected user may enter general appreciations.
void ConstruireBlocsGeneraux(TContenuBulletin& c, const TSourcesBulletin& s, bool saisie);
// The service category of a service (its grouping), 0 without one or when the base serves no
// category table.
uint32_t CategorieServiceBulletin(uint32_t service);
// The code of the selected period on a report card (slots 1-3 trimesters, 4-5 semesters).
uint8_t CodePeriodeSelectionBulletin();
// The base serves the report-card kinds and appreciations (a table's accessor would register a
// missing table on the fly, and the base's file set with it): the builds make nothing otherwise.
bool TablesBulletinServies();
// Builds the student card of student `Eleve` in class `Classe` (record numbers) for the selected
// period into `contenu`, which starts cleared; false, with empty tables, when the class has no
// report-card kind for the period. Every table's position is given back on every path.
bool ConstruireBulletinEleve(TContenuBulletin& contenu, uint32_t Eleve, uint32_t Classe,
                             const TSourcesBulletin& sources = {});
// Builds the class card (the first kind in name order when the class has none for the period).
bool ConstruireBulletinClasse(TContenuBulletin& contenu, uint32_t Classe, const TSourcesBulletin& sources = {});
// Orders and numbers the lines (`NumeroterLignesBulletin`) and points every detail row at its
// line's new place, rows kept in (line, place) order.
void OrdonnerLignesBulletin(TContenuBulletin& contenu);
// The grouping-average row of every grouping whose lines carry option 1, once per report-card
// group, owned by the first such line (after its sub-service rows): the averages of the group's
// service rows, each with its coefficient; the annual value weighs the student average, period 1
// and period 2 by the class's period coefficients; on a class card, every student's average over
// the group's service rows he has an average in, for the distribution counts. Lines must be
// numbered. The owner's text rows grow by one.
// `coefficientsAnnuels`: the weights of the student average, period 1 and period 2 in the annual
// value (0: not counted).
void AjouterMoyennesRegroupement(TContenuBulletin& contenu,
                                 const std::array<TNote, 3>& coefficientsAnnuels = {NOTE_UN, NOTE_UN, NOTE_UN});
// Whether line `ligne` owns its group's grouping-average row; that row (nil when none).
bool ExisteMoyenneRegroupement(const TContenuBulletin& c, size_t ligne);
const TDetailLigneBulletin* DetailMoyenneRegroupement(const TContenuBulletin& c, size_t ligne);
// The lines of line `ligne`'s report-card group, the first one's index given in `premiere`.
int32_t DonnerNombreLignesGroupe(const TContenuBulletin& c, size_t ligne, size_t* premiere = nullptr);


// ---------------------------------------------------------------- cell texts
// Every text the report-card page shows, as screen text (UTF-8). A row is given by the line's
// index and its rank in the line (0 the service row, 1.. the sub-service rows).

// The rank that names a line's grouping-average row to the row texts below.
inline constexpr int32_t DETAIL_REGROUPEMENT = -100;
// The rows of line `ligne`, the service row first; nil for a rank beyond them. The grouping-average
// row is not among them: `DETAIL_REGROUPEMENT` names it (nil when the line does not own one).

const TDetailLigneBulletin* DetailLigne(const TContenuBulletin& c, size_t ligne, int32_t indice);
int32_t DonnerNombreDetailsLigne(const TContenuBulletin& c, size_t ligne);
// The first text row of row `indice` in its line's cells, under the grouping's band when the line
// owns it: the service row first; with appreciations per sub-service each row under the rows
// above it, otherwise a sub-service row under the subject and teacher rows.
int32_t DonnerRangeeDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
// The row a text row of the line's cell belongs to for an appreciation entry: with appreciations
// per sub-service the row whose band holds it (the last row below them all), otherwise the service
// row; -1 on the grouping's band.
int32_t DonnerDetailDeRangee(const TContenuBulletin& c, size_t ligne, int32_t rangee);

std::string DonnerLibelleDetailLigne(const TContenuBulletin& c, size_t ligne, int32_t indice);
// The colour (0x00BBGGRR) of a row's texts: black, grey for a row that would not be printed.
uint32_t DonnerCouleurDetailLigne(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerLibelleMatiereLigne(const TContenuBulletin& c, size_t ligne, bool Long);
std::string DonnerVolumeHoraireDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
// The averages of a row; an optional service whose service-row value is a grade not above 10.00
// shows it in parentheses on its service row and nothing on its sub-service rows.
std::string DonnerMoyenneEleveDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerRappelMoyenneDetail(const TContenuBulletin& c, size_t ligne, int32_t indice, int32_t Periode);
std::string DonnerMoyenneAnnuelleDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
// Class average, lowest, highest: empty on every row of an optional service whose student
// average is a grade not above 10.00.
std::string DonnerMoyenneClasseDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerMoyenneInfDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerMoyenneSupDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerPointsDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerEvolutionDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerCoefficientDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
// "n/m" on a student card, "m" on a class card, empty without assignment.
std::string DonnerNombreNotesDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerClassementDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
// How many averages of the row's list lie in Min..Max, compared as unsigned grade words (codes
// never count).
int32_t DonnerNombreMoyennesEntre(const TContenuBulletin& c, size_t ligne, int32_t indice, uint16_t Min, uint16_t Max);
std::string DonnerProfesseurDetail(const TContenuBulletin& c, size_t ligne, int32_t indice);
std::string DonnerProfesseursLigne(const TContenuBulletin& c, size_t ligne);
std::string DonnerTitreColonneAppreciation(int32_t Colonne, const TContenuBulletin& c);
// The name of line `ligne`'s grouping (its service category, at most 12 characters), empty
// without one; when the line's grouping option ANDed with `Masque` is set, followed by a blank and
// the weighted average of the student averages of the group's service rows.
std::string DonnerTexteMoyenneRegroupement(const TContenuBulletin& c, size_t ligne, uint8_t Masque);
// Line `Ligne` (from 1) of column `Colonne`'s text of a row; on a restricted card, a connected
// teacher who does not teach the row's service reads "*" for every character.
std::string DonnerLigneAppreciationService(const TContenuBulletin& c, size_t ligne, int32_t indice, int32_t Colonne,
                                           int32_t Ligne);
std::string DonnerLigneAppreciationGenerale(const TBlocAppreciationGenerale& bloc, int32_t Ligne);
// An orientation block's wish: the labels of its orientation, speciality and option, line `Ligne`
// (from 1) of its comment, its opinion (long or short form); empty without a wish, or when the
// base serves no such table.
std::string DonnerLibelleOrientationBloc(const TBlocOrientation& bloc);
std::string DonnerLibelleSpecialiteBloc(const TBlocOrientation& bloc);
std::string DonnerLibelleOptionBloc(const TBlocOrientation& bloc);
std::string DonnerLigneOrientation(const TBlocOrientation& bloc, int32_t Ligne);
std::string DonnerAvisOrientationBloc(const TBlocOrientation& bloc, bool Long);

std::string DonnerMoyenneGenerale(const TContenuBulletin& c);
std::string DonnerMoyenneGeneraleAnnuelle(const TContenuBulletin& c);
std::string DonnerMoyenneGeneraleClasse(const TContenuBulletin& c);
std::string DonnerRappelMoyenneGenerale(int32_t Periode, const TContenuBulletin& c);
std::string DonnerClassementGeneral(const TContenuBulletin& c);
std::string DonnerEvolutionGenerale(const TContenuBulletin& c);
std::string DonnerTotalPoints(const TContenuBulletin& c);

// School life: the absences ("0" or the no-absence text without any), the literal unjustified
// detail to append, the missed lesson time, and the counts.
std::string DonnerTexteAbsences(const TContenuBulletin& c, bool AvecLibelle);
std::string DonnerTexteAbsencesInjustifiees(const TContenuBulletin& c);
std::string DonnerTexteHeuresManquees(const TContenuBulletin& c);
std::string DonnerTexteRetards(const TContenuBulletin& c, bool AvecLibelle);
std::string DonnerTextePunitions(const TContenuBulletin& c, bool AvecLibelle);
std::string DonnerTexteSanctions(const TContenuBulletin& c, bool AvecLibelle);

}  // namespace korvale
