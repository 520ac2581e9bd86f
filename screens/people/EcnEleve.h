// EcnEleve: the students side list (side-list kind 5), its window `TFicheListeEleves`, and the
// actions the student lists apply to the selected students of that list.
// - The rows are `TableTriEleves`, a sort table (ui/lists/TableDeTri.h) of one row per listed
//   student: `Numero` the student record, `Valeur` its absence counter, the first four bytes of
//   the free data its lateness counter (both 0 here). A student is listed when its current mark
//   is set and it is not a no-information student; on tab 1 also a no-information one.
// - The columns are list kind 8's names (KorColon); each column's cell text and sort key come
//   from one table, `ClesColonnesEleve`, by the column's place in those names. Columns without a
//   key (guardians, contacts, orphan and ward flags, dates in a class or group, signature, origin)
//   put the sort cursors back on surname and first name after the message
//   "EcnEleveTriNonEffectue". Password columns show a mask and have no key.
// - Key 1 is the first cursor's column; on tabs 1, 10 and 12 key 2 is the second cursor's and key
//   3 the surname, elsewhere key 2 is the surname.
// - `ListeElevesActive`: which student list `PositionnerEleveLigne` reads (the docked selection
//   list or a class's student list fill it when they are shown; empty, the side list).
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "screens/general/ListesLaterales.h"
#include "ui/lists/TableDeTri.h"
#include "toolkit/ui/Controls.h"

namespace korvale {

extern PXi TableTriEleves;
extern PXi TableGroupesEleves;   // the groups cache: TLigneEleveGroupes rows (KorColon.h)
extern std::string PremiereColonneTriEleves, SecondeColonneTriEleves;
extern TArticleEleve EleveCourantListe;

class TFicheListeEleves : public TFicheListeLaterale {
 public:
  explicit TFicheListeEleves(TComponent* AOwner);
  ~TFicheListeEleves() override;
  TPanel* PanelFenetreEleves;
  TPanel* PanelTitreEleves;
  TLabel* LabelEleves;
  TPanel* TitreSelectionListeEleves;
  TLumSpeedButton* SButtonEditerColonnesEleves;
  TLumSortedStringList* ListeEleves;
};
extern TFicheListeEleves* FicheListeEleves;
// Creates the window (freeing an earlier one) and installs it as side-list kind 5.
TFicheListeEleves* CreerFicheListeEleves();
void LibererFicheListeEleves();
void EnregistrerFicheListeEleves();

// Another student list that owns the selected rows while it is shown: its selected row `ligne`
// (from 1) made the current student.
struct TListeElevesActive {
  std::function<bool()> Affichee;
  std::function<void(int32_t ligne)> PositionnerLigne;
};
TListeElevesActive& ListeSelectionEleves();   // the docked selection list
TListeElevesActive& ListeElevesDeClasse();    // the students of a class, group or course
// Whether one of the per-student displays is shown (their selected rows are the docked list's
// positions), and that list's positions.
extern std::function<bool()> AffichageParEleveAffiche;
extern TListeNumeros PositionsListeSelectionEleves;

void RemplirListeEleves();
// Makes the students (records) the extraction the list shows: they alone keep the current-roll
// mark; then the students tab is activated and the list refilled.
void ExtraireElevesDansListe(const std::vector<uint32_t>& eleves);
// What the imports hand the students screens: the class-change window's extraction goes to the
// students list.
void InitialiserExtractionElevesImport();
int32_t PositionnerEleveLigne(int32_t Ligne);
void DefinirElevesSelectionnes(const TListeNumeros& Liste);
void AppliquerColonnesListeEleves();
void RetaillerListeEleves();
void DonnerDateEntreeEleve(std::string& Texte);
void AfficherNombreEleves();
// The current students less those marked no-information: the total of the student counters.
uint32_t NombreElevesAvecInformation();
// The selection of the list read back into entry 5 (after a click, after a refill).
void LireSelectionListeEleves();

// The column's place in list kind 8's names (0 when none), and the key or cell text of the
// current student for it. False: the column has no key.
uint8_t GenreColonneEleve(const std::string& colonne);
bool DonnerCleColonneEleve(uint8_t genre, const TLigneDeTri& ligne, TTexteCourt<40>& cle);
std::string DonnerTexteColonneEleve(uint8_t genre, const TLigneDeTri& ligne);

// ---- actions on the selected students (entry 5) ----
bool RetirerEleveDeClasse(uint32_t Classe, double Debut, double Fin);
// The student's events over a range (bits: 1 absences, 2 grades, 4 punishments, 8 sanctions, 16
// exclusions), filled by the screens' start-up from the students' data; grades (2) are also read
// here through the class membership's grade hook. Empty: none.
TCrochetUnique<uint32_t(uint32_t eleve, double debut, double fin)>& EvenementsEleveEntreDates();
void DonnerAvertissementCompetences(uint32_t Classe, std::string& Texte);
bool RetirerEleveDesGroupesSelectionnes();
void AffecterSerieBrevetEleves();
bool DupliquerResponsableSurEleves(TControl* Controle);
void ActualiserVueBrevet(bool Recharger);
// The brevet views, filled by the brevet screens.
extern bool ModeBrevet;
extern uint8_t VueBrevetCourante;
extern std::function<void(uint8_t vue, int32_t parametre)> ActualiserVuesBrevet;
extern std::function<void(bool recharger)> ActualiserListeElevesSelection;

}  // namespace korvale
