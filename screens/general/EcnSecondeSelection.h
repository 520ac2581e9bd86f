#pragma once
// EcnSecondeSelection: the second-level selection window `TFicheSecondeSelection`, a modal pick-list
// opened beside a control of another screen to choose one item of a reference list. Each opening is
// one kind of the kinds table (`GenresSecondeSelection`): 5 orientation natures, 6 cycles, 7
// activity sectors, 8 zones, 11 administrative responsibles (the staff without the regional
// inspectors), 12 the current student's guardians ("Autre", then person 1 and person 2 when the
// record has one), 15 countries, 16 departements: its caption, its columns and their cell texts,
// its fill and its edit routine.
// - The rows are the work table (`XiSecondeSelection`, 24-byte rows): each fill walks its source in
//   its order and adds one row per item, its sort value the item's position in that order; data row
//   N of the list is the row at position N of key 1. The table outlives the window so that the
//   caller reads the choice (`DonnerNumeroSecondeSelection`), then frees it
//   (`LibererTableSecondeSelection`; a later opening frees it too).
// - The window shows 8 to 12 rows, a scroll bar when the list has more; it is shortened when it
//   would run past the bottom of the screen (`CalculerTailleSecondeSelection`), and opens on the
//   control's right, else on its left, else centred (`PlacerSecondeSelection`).
// - The lists that can be edited show a "Modifier" panel outside teacher mode: it runs the kind's
//   editor (the generic list editors, through `CrochetsSecondeSelection()`), the window hidden.
// - A double click or Enter on a row validates it, as "Valider" does; Escape cancels.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/objects/Crochets.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// ---------------------------------------------------------------- the work table

#pragma pack(push, 1)
struct TElementSecondeSelection {
  uint8_t Zero;            // always 0
  uint8_t Selectionnable;  // 1 for every row a fill makes
  uint8_t Affiche;         // 1 for every row a fill makes
  uint32_t Numero;         // the item's record number (a cycle: its value)
  uint32_t Genre;          // the kind that made the row
  int32_t ValeurTri;       // the item's position in its source's order
  uint8_t Libre15[9];
};
#pragma pack(pop)
static_assert(sizeof(TElementSecondeSelection) == 24);

// Keys: 1 (unique) shown rows first, then the sort value, then the number; 2 the number; 3 the sort
// value.
extern PXi XiSecondeSelection;
void CreerTableSecondeSelection();
void LibererTableSecondeSelection();
// The rows shown: those before the first hidden one in key 1.
int32_t DonnerNombreLignesVisiblesSecondeSelection();

// ---------------------------------------------------------------- the kinds

inline constexpr uint8_t GenreSecondeNatures = 5, GenreSecondeCycles = 6, GenreSecondeSecteurs = 7,
                         GenreSecondeZones = 8, GenreSecondeResponsables = 11, GenreSecondeResponsablesEleve = 12,
                         GenreSecondePays = 15, GenreSecondeDepartements = 16;

// Where the window opens beside its control (Part of each kind): at the control; at the control,
// 50 pixels shorter; 200 pixels right of the control, 50 shorter; at (20, 20), 50 shorter.
enum class TPlaceSecondeSelection : uint8_t { Controle, ControleCourt, Droite, Coin };

struct TColonneSecondeSelection {
  const char* Nom;
  int32_t Largeur;
  // The cell of work row `numero` (data row `ligne`, from 1), Windows-1252.
  std::string (*Texte)(uint32_t numero, int32_t ligne);
};
struct TGenreSecondeSelection {
  uint8_t Genre;
  const char* CleTitre;
  const char* TitreDefaut;   // Windows-1252, as every translated default
  std::vector<TColonneSecondeSelection> Colonnes;
  void (*Remplir)();         // adds the kind's rows to the work table
  bool AvecEdition;          // a "Modifier" panel outside teacher mode
  bool ReafficherApresEdition;
  TPlaceSecondeSelection Place;
};
// The kind's row of the table; none for another kind.
const TGenreSecondeSelection* DonnerGenreSecondeSelection(uint8_t genre);
// The kind's rows, the work table made anew first; nothing for another kind.
void RemplirSecondeSelection(uint8_t genre);
// "Aucun", "Court (CC)", "Long (CL)" for cycles 0, 1 and 2 (Windows-1252).
std::string DonnerLibelleCycle(uint8_t cycle);

// The editors behind "Modifier" (the generic list editors): the list of `genre` edited, the
// window hidden meanwhile.
struct TCrochetsSecondeSelection {
  TCrochetUnique<void(uint8_t genre)> EditerListe{"TCrochetsSecondeSelection::EditerListe"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsSecondeSelection, CrochetsSecondeSelection)

// ---------------------------------------------------------------- geometry without a window

struct TFaitsTailleSecondeSelection {
  int32_t Lignes = 0;              // the list's rows
  int32_t HauteurLigne = 19;       // the list's default row height
  int32_t LargeurColonnes = 0;     // sum over the columns of (width + 1)
  int32_t CadreX = 3, CadreY = 3;  // the dialog frame
  int32_t HauteurTitre = 19;       // the caption
  int32_t HauteurBoutons = 34, HauteurNouveau = 0;   // 0: the panel hidden
  int32_t LargeurBarre = 16;       // the vertical scroll bar
  int32_t Haut = 0;                // the window's top on the screen
  int32_t HauteurEcran = 1024;
};
struct TTailleSecondeSelection {
  int32_t LignesVisibles = 8;
  int32_t Hauteur = 0, Largeur = 0;   // the window's
  int32_t HauteurListe = 0, LargeurListe = 0;
  bool Barre = false;
  bool operator==(const TTailleSecondeSelection&) const = default;
};
// 8 to 12 visible rows; a window that would take more than two thirds of the screen and pass its
// bottom is cut to those two thirds when they fit below its top, else to 330 (or the room left
// above the bottom less 10, when that is over 150).
TTailleSecondeSelection CalculerTailleSecondeSelection(const TFaitsTailleSecondeSelection& f);
// The window's left edge beside the control's screen rectangle: on its right when it fits in the
// screen, else on its left when that stays inside it; -1 when neither (the window is centred).
int32_t PlacerSecondeSelection(const TRect& controle, int32_t largeur, int32_t largeurEcran);

// ---------------------------------------------------------------- the window

class TFicheSecondeSelection : public TForm {
 public:
  explicit TFicheSecondeSelection(TComponent* AOwner);
  ~TFicheSecondeSelection() override;

  // The work table filled for the kind, the edit panel shown or not, the list emptied of its
  // selection and given the shown rows.
  void Preparer(uint8_t genre, bool avecEdition);
  // Placement and size from the control's screen rectangle, row 1 selected, shown modally; the
  // form is then queued for its release. The modal result.
  TModalResult Afficher(const TRect& rectangle);
  // The first selected row (from 1), 0 none.
  int32_t DonnerLigneChoisie() const;
  // The list as wide as its columns and 8 to 12 rows high (`CalculerTailleSecondeSelection`), the
  // window around it.
  void Dimensionner();

  void FormShow(TComponent* Sender);
  bool ListeSecondeSelectionSurRequeteModification(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeSecondeSelectionSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeSecondeSelectionSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void PanelNouveauMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  uint8_t Genre = 0;
  bool AvecEdition = false;
  TTailleSecondeSelection Taille;
  TLumStringList* ListeSecondeSelection;
  TLumPanel* PanelNouveau;
  TPanel* PanelBoutons;
  TButton *BoutonAnnuler, *BoutonValider;

 private:
  int32_t rang_ = 0;   // the data row being drawn
};

extern TFicheSecondeSelection* FicheSecondeSelection;

// The openers: the window beside `Controle` (none: at the screen's corner); true when it closed
// validated. The caller then reads `DonnerNumeroSecondeSelection` and frees the table.
bool ChoisirNatureOrientation(TControl* Controle);
bool ChoisirCycle(TControl* Controle);
bool ChoisirSecteurDActivite(TControl* Controle);
bool ChoisirZone(TControl* Controle);
bool ChoisirResponsableAdministratif(TControl* Controle);
bool ChoisirResponsableEleve(TControl* Controle);
bool ChoisirPaysSecondeSelection(TControl* Controle);
bool ChoisirDepartement(TControl* Controle);
// Any kind of the table.
bool ChoisirSecondeSelection(uint8_t genre, TControl* Controle);
// The `Numero` of the work row of the first selected row; 0 when none (an empty list). For the
// guardians, `DonnerLigneChoisieSecondeSelection() - 1` is the person (0 "Autre").
uint32_t DonnerNumeroSecondeSelection();
int32_t DonnerLigneChoisieSecondeSelection();
// The text of column `colonne` (from 1) on data row `ligne` of the last opening (Windows-1252).
std::string DonnerTexteSecondeSelection(int32_t colonne, int32_t ligne);

// Registers the form's description. Run by `InitialiserEcrans`.
void EnregistrerFicheSecondeSelection();

}  // namespace korvale
