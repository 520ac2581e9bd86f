// EcnSelection: the shared selection window through which screens pick records. One instance
// (`FicheSelection`, made by `CreerFicheSelection` at start-up) serves every choice:
//   1. an entry routine hides it, `Preparer`s it for a kind of choice (the kind's filler fills
//      `XiSelection`), sets its caption and the list's columns;
//   2. `Afficher` shows it and runs a local loop (never modal) until a button, a double click or
//      a click outside ends the choice; it answers the modal result (1 OK, 2 Cancel, 0 nothing to
//      offer);
//   3. the caller maps the list's selected rows to items: data row N is position N of key 1.
// - `XiSelection` holds `TElementSelection` items; keys 1 (shown first, rank, two texts,
//   number: the row order), 2 (number), 3 (rank), 4 (check mark).
// - `OptionsGenresSelection` remembers, per kind 0..72, which option controls show and the
//   user's last setting of each.
// - The fillers of the kinds come from the units that own their tables (`RemplisseursSelection`);
//   the type-ahead routines likewise (`ParseursSelection`).
// - `DisposerOptions` and `Dimensionner` are plain functions of sizes and flags; the form applies
//   their result to its aligned panels.
// - A choice opened while another is open (from the creation panel) saves the outer choice's
//   kind, flags, items, caption and rows, and gives them back when it ends, so that the outer
//   loop goes on with its own items.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

using TypeGenreSelection = uint8_t;
inline constexpr int32_t NombreGenresSelection = 73;

#pragma pack(push, 1)
struct TElementSelection {
  uint8_t Selectionnable;
  uint8_t EstElement;
  uint8_t Affiche;
  uint8_t Coche;
  uint8_t Cochable;
  uint8_t EstTitre;
  uint8_t EnEvidence;
  uint32_t Numero;
  uint8_t GenreElement;
  int32_t Rang;
  TTexteCourt<40> Texte1;
  TTexteCourt<40> Texte2;
  uint8_t NombreLignes;
};
#pragma pack(pop)
static_assert(offsetof(TElementSelection, Numero) == 7 && offsetof(TElementSelection, Rang) == 12 &&
              offsetof(TElementSelection, Texte2) == 57 && sizeof(TElementSelection) == 99);

extern PXi XiSelection;
inline TElementSelection& ElementSelection() { return *reinterpret_cast<TElementSelection*>(XiSelection); }
// An empty item table (the one before freed).
void CreerTableSelection();
void DetruireTableSelection();
// Adds an item (its fields as given, the rest zero); false on a duplicate row key.
bool AjouterElementSelection(const TElementSelection& element);
int32_t DonnerNombreLignesAffichees();
// The item of data row `Ligne` (from 1) becomes current; false when none.
bool PositionnerLigneSelection(int32_t Ligne);
// The row of the item of a record number (key 2, then its place in key 1); 0 when none.
int32_t LigneDeNumeroSelection(uint32_t Numero);
uint32_t CompterElementsCoches();
void DecocherElementsCochables();
// The type-ahead rule of the lists of people and groups: from the records in key order at and
// after the typed text, the row of the first one that has an item; the last shown row when the
// walk ends first. `Parcourir` calls its argument with each record number until it answers True.
int32_t LigneDuPremierListe(const std::function<void(const std::function<bool(uint32_t)>&)>& Parcourir);
// The type-ahead routines of the kinds whose tables are served (levels, subjects, teachers,
// groups, classes); `ParseursSelection` holds them by kind.
void InitialiserParseursSelection();

// Shown and checked state of the five options of a kind.
struct TOptionsGenreSelection {
  struct TOption {
    uint8_t Affiche, Coche;
  };
  std::array<TOption, 5> Options;   // 1 extracted only, 2 classes/groups, 3 all teachers, 4 all subjects, 5 classes without PP
};
extern std::array<TOptionsGenreSelection, NombreGenresSelection> OptionsGenresSelection;
void InitialiserOptionsGenresSelection();

// ---------------------------------------------------------------- geometry
struct TRectSelection {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
};
struct TDispositionOptions {
  TRectSelection Extrait, Classes, Groupes, ToutesMatieres, ClassesSansPP, TousProfs, PanelCheckBox, PanelNouveau;
};
TDispositionOptions DisposerOptions(int32_t LargeurListe, const TOptionsGenreSelection& Options, bool AvecNouveau);

struct TMesuresSelection {
  int32_t NombreLignes = 0, HauteurLigne = 17, LargeurTrait = 1;
  bool AvecCurseursTri = false;
  int32_t HauteurFenetrePrincipale = 0;   // 0: no main window
  int32_t CadreX = 3, CadreY = 3, HauteurTitre = 0;
  int32_t HauteurOptions = 0, HauteurNouveau = 0, HauteurBoutons = 32;   // 0 when hidden
  bool Recalculer = true;
  int32_t HauteurActuelle = 0;
  std::vector<int32_t> Colonnes;   // widths of the grid columns
  bool OptionLarge = false;        // the kind shows option 1 or 2
  bool AvecLignesFixes = false;
  int32_t LargeurBarre = 16;
};
struct TDimensionsSelection {
  int32_t Hauteur = 0, Largeur = 0;        // the window
  int32_t LargeurListe = 0, HauteurListe = 0, HauteurNaturelle = 0;
  std::vector<int32_t> Colonnes;           // widths after widening
};
TDimensionsSelection Dimensionner(const TMesuresSelection& m);

// ---------------------------------------------------------------- fillers and type-ahead
extern std::array<std::function<void()>, NombreGenresSelection> RemplisseursSelection;
extern std::array<std::function<int32_t(const std::string& Texte)>, NombreGenresSelection> ParseursSelection;
// The record counts `EstSelectionVide` reads for kinds 5, 8, 12 and 13 (subjects, teachers,
// groups, classes), by kind; none: the table is taken as empty.
extern std::array<std::function<uint32_t()>, NombreGenresSelection> NombresArticlesSelection;
// Set by `Preparer` and `RafraichirSelection`; the fillers of kinds 5, 8, 12 and 13 clear it on
// their first record.
extern bool RienParcouru;
extern bool CtrlEnfonceFicheSelection;
extern bool CorrespondanceEnCours;

class TFicheSelection : public TForm {
 public:
  explicit TFicheSelection(TComponent* AOwner);
  ~TFicheSelection() override;

  void Preparer(TypeGenreSelection AGenre, std::function<void()> ACreation, bool AAvecAucun, bool AAvecNouveau);
  int32_t Afficher(int32_t NombreLignes, bool GarderSelection, bool SansVerification);
  void Reafficher(int32_t NombreLignes, int32_t Mode);
  void DisposerOptions();
  void Dimensionner(bool Recalculer);
  // The window's bounds: where it stands, at the size its rows and columns ask once measured.
  TRect PlaceFenetre() const;
  bool EstSelectionVide() const;

  void FormShow(TComponent* Sender);
  void FormDeactivate(TComponent* Sender);
  void BoutonAnnulerClick(TComponent* Sender);
  void BoutonValiderClick(TComponent* Sender);
  void PanelNouveauMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeSelectionSurSelection(TComponent* Sender);
  bool ListeSelectionSurRequeteModification(TComponent* Sender, TListCoord Cellule);
  int32_t ListeSelectionSurParseur(TComponent* Sender, const std::string& Texte);
  void ListeSelectionMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeSelectionMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void CheckBoxExtraitMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void RBClassesClick(TComponent* Sender);
  void RBGroupesClick(TComponent* Sender);
  void CheckBoxTousLesProfsMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CheckBoxToutesLesMatieresMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CheckBoxClassesSansPPMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // The edit routine of most columns: the choice ends, the edit is refused.
  bool ValiderSurEdition();

  TypeGenreSelection Genre = 0;
  uint8_t AvecNouveau = 0, AvecAucun = 0, ToutCochable = 0, CochageMultiple = 0;
  std::function<void()> Creation;
  // Kind 18: the calling screen shows a group (group mode of the students' choice).
  bool ModeGroupe = false;

  TLumSortedStringList* ListeSelection;
  TPanel* PanelBoutons;
  TPanel* PanelCheckBox;
  TLumPanel* PanelNouveau;
  TButton* BoutonAnnuler;
  TButton* BoutonValider;
  TCheckBox* CheckBoxExtrait;
  TRadioButton* RBClasses;
  TRadioButton* RBGroupes;
  TCheckBox* CheckBoxTousLesProfs;
  TCheckBox* CheckBoxToutesLesMatieres;
  TCheckBox* CheckBoxClassesSansPP;

 private:
  struct TEtatSauve;
  void RemplirSousAttente();
  void RestaurerChoixExterne();
  int32_t LigneSouris(int32_t X, int32_t Y) const;   // the data row under the mouse, 0 for none
  void CliquerEleveGroupe(int32_t Ligne, TShiftState Shift);
  void CliquerProfesseur(int32_t Ligne);
  void DefinirLignes(int32_t NombreLignes, int32_t Mode);
  void StockerOption(int32_t Option, bool Coche, bool Redimensionner);
  friend void RestaurerEtatSelection();
  bool FMemeChoix = false;                  // a preparation of the running choice itself
  int32_t FProfondeur = 0;                  // Afficher loops running
  std::vector<TEtatSauve*> FSauves;         // outer choices, one per running loop
  TPoint TailleFenetre{0, 0};               // the size Dimensionner measured (none yet: 0)
};

extern TFicheSelection* FicheSelection;
void CreerFicheSelection();
void MemoriserEtatSelection();
void RestaurerEtatSelection();
void RafraichirSelection();
void EnregistrerFicheSelection();

}  // namespace korvale
