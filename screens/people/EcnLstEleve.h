// EcnLstEleve: the docked student selection list (`TFicheListeElevesSelection`). The students of
// the classes or groups selected in the side list are listed inside a per-student screen, which
// docks the form's panel `PanelElevesSelection`; the rows selected in it become the selected
// students (side-list entry 5) that every screen follows.
// - The selection table (`EtatListeElevesSelection().Selection`): one 40-byte row per student,
//   keys 1 the student's position in the students' name key (unique), 2 the surname without case
//   then that position. The sort table (`Tri`, ui/lists/TableDeTri.h) holds one row per
//   selection row (`Numero` its record, `Valeur` the average on display tab 4, -2 none); row N
//   of the list is position N of the current sort key (1 ascending, 3 descending).
// - The columns are rows of one table (`ColonnesListeElevesSelection`); a column's place in it is
//   its sort kind (`CleTriListeElevesSelection` makes the key text).
// - A selection change refreshes the student file when it is open (EcnAffInfosEleve.h), otherwise
//   the shown screens in a fixed order through the screens' hooks (`CrochetsEcrans()`), then the
//   common ones.
// - The tables are freed on every path: at each rebuild, at hiding, at the end of the run.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleve.h"
#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

#pragma pack(push, 1)
struct TLigneSelectionEleve {
  uint32_t Position;       // in the students' name key
  uint32_t Libre;
  uint32_t Eleve;          // the student record
  TTexteCourt<25> Nom;     // the surname
  uint8_t DansClasse;      // the student belongs to the class over the range
  uint8_t Remplissage;
};
#pragma pack(pop)
static_assert(sizeof(TLigneSelectionEleve) == 40 && offsetof(TLigneSelectionEleve, Eleve) == 8 &&
              offsetof(TLigneSelectionEleve, Nom) == 12 && offsetof(TLigneSelectionEleve, DansClasse) == 38);

struct TEtatListeElevesSelection {
  bool Affichee = false;
  PXi Selection = nullptr, Tri = nullptr;
  std::string ColonneTri = "ColAffichageNomEleve";   // survives from one docking to the next
  bool Descendant = false;
  int32_t CleTri = 1;            // the sort table's key showing the rows: 1 or 3
  bool AvecMultiSelec = false;
  TArticleEleve EleveCopie{};    // the current student copy
  // The size limits a screen sets for the docked list (0: the host's side-list width, no height
  // limit); back to 0 when the list is hidden.
  int32_t LargeurLimite = 0, HauteurLimite = 0;
};
TEtatListeElevesSelection& EtatListeElevesSelection();

// The student's general average over the selected period in a class (-2 none); the domain's by
// default, tests give theirs.
extern std::function<int32_t(uint32_t eleve, uint32_t classe)> MoyenneListeElevesSelection;
// The students compared on the class results chart (0: a place left empty).
std::vector<uint32_t>& ElevesComparesGraphique();

// The columns of the list, in their sort-kind order (from 1).
extern const char* const ColonnesListeElevesSelection[7];
// The sort key of a column (the column's place in the table; 0 none) from the row's texts;
// false when that column has no key.
struct TTextesTriEleve {
  std::string Nom, Prenom, Classe, Examen, ServiceLangue;
  std::string Moyenne;   // the average's text ("12,00"), empty when none
};
bool CleTriListeElevesSelection(int32_t genre, const TTextesTriEleve& textes, bool descendant, std::string& cle);
// The counter's text: the title, " : ", the rows, " / ", the total; only the numbers when the
// whole text is wider than `largeur` by `mesure`.
std::string CompteurListeElevesSelection(const std::string& titre, int32_t lignes, int32_t total, int32_t largeur,
                                         const std::function<int32_t(const std::string&)>& mesure);

// What the creation row shows in column `colonne` while a student is being created: the surname
// typed so far (Windows-1252), nothing in the other columns.
std::string TexteCreationListeElevesSelection(const std::string& colonne);

class TFicheListeElevesSelection : public TForm {
 public:
  explicit TFicheListeElevesSelection(TComponent* AOwner);
  ~TFicheListeElevesSelection() override;

  void ListeElevesSelectionSurSelection(TComponent* Sender);
  void ListeElevesSelectionSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  void ListeElevesSelectionSurInverserTri(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  void ListeElevesSelectionSurSuppression(TComponent* Sender);
  void ListeElevesSelectionSurAfficherInfos(TComponent* Sender);
  void ListeElevesSelectionSurSauverPointeurs(TComponent* Sender);
  void ListeElevesSelectionSurRestaurerPointeurs(TComponent* Sender);
  int32_t ListeElevesSelectionSurParseur(TComponent* Sender, const std::string& Texte);
  bool ListeElevesSelectionSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeElevesSelectionSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeElevesSelectionTerminerEdition(TLumStringList* Sender);
  std::string ListeEleveSurAccederInfoFantome(TComponent* Sender, int32_t ACol, int32_t ARow);

  TLumPanel* PanelElevesSelection;
  TPanel* EspaceRecapElevesSelection;
  TLumPanel* PanelTitreElevesSelection;
  TPanel* TitreSelectionListeElevesSelection;
  TLumPanel* TitreListeElevesSelection;
  TLabel* LabelElevesSelection;
  TLumPanel* PanelListeElevesSelection;
  TLumSortedStringList* ListeElevesSelection;
  TGestionAffichageListe& Gestion() const { return *gestion_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};
extern TFicheListeElevesSelection* FicheListeElevesSelection;

// Docks the list into `Parent`, under the side list when `Parent` holds it.
void AfficherListeElevesSelection(TWinControl* Parent);
// The same under `Apres`, a control of `Parent` placed by its own window.
void AfficherListeElevesSelectionSous(TWinControl* Parent, TControl* Apres);
// The docked list at most `largeur` wide and `hauteur` high (0: no limit of its own), laid out again.
void DefinirLimitesListeElevesSelection(int32_t largeur, int32_t hauteur);
void MasquerListeElevesSelection();
// The students of the rows picked in the docked list, in the list's order (none while hidden).
std::vector<uint32_t> ElevesChoisisListeElevesSelection();
// The refresh (installed as `ActualiserListeElevesSelection`): nothing while the list is not shown.
void RafraichirListeElevesSelection(bool Recharger);
void PreparerEditionListeElevesSelection(bool AvecEntete);
// Column widths and row height of the size class, the panel's place, then the counter.
void DisposerListeElevesSelection();
void ChangerSelectionListeElevesSelection();
void TrierLesClassesEleves();
void TrierLesGroupesEleves();
// The tables and the positions list freed (the end of the run).
void LibererTablesListeElevesSelection();
void EnregistrerFicheListeElevesSelection();

}  // namespace korvale
