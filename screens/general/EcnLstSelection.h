// EcnLstSelection: the shared modal list window (`TFicheListeSelection`) through which screens
// pick records in a short list, tick several records, or edit a small reference list in place.
// - The window knows nothing of the data: `ChoisirDansListeSelection` hands it a fill routine
//   that sets the list's options, declares its columns (with their painters and edit actions),
//   sets the window's list callbacks and the number of data rows, and for a tick list the mode
//   (1: at least one tick to validate, 2: always) and the restricted-mode flag (locked rows).
// - One window per call: a window of an earlier call still waiting in the deferred-release list
//   is freed first; the window is queued for release when the call ends.
// - Its layout (`DimensionnerListeSelection`) and the "Valider" rule (`ValidationPermise`) are
//   plain functions of counts, widths and ticks.
// - The tick table: one temporary Xi table of `TArticleCoche` (keys 1 `Numero` unique, 2 `Rang`,
//   3 `Coche`), created and freed by the caller around the call (`TGardeTableCoches` frees it on
//   every way out), with the standard callbacks a fill routine passes to the list and the fill
//   routines of levels, classes, sanction and punishment natures and meta-subjects. A record
//   whose `Numero` is already in the table is skipped.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "database/xi/Xi.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

// ---------------------------------------------------------------- layout and validation

struct TMesuresListeSelection {
  int32_t NombreLignes = 0;        // data rows
  bool AvecCreation = false;       // the list's options hold the creation row
  int32_t HauteurLigne = 19;       // the list's default row height
  int32_t LargeurColonnes = 0;     // total width of the list's columns
  uint8_t Mode = 0;                // 0 plain list, 1 and 2 tick lists
  int32_t HauteurNonClient = 0;    // the window's frame and caption
  int32_t HauteurBoutons = 31;     // `PanelBouton`
  int32_t HauteurCoches = 33;      // `PanelBtnCoche`, when shown
  int32_t HauteurCommentaire = 0;  // the memo; 0 when there is no comment
  int32_t HauteurTitre = 0;        // the title row's own height; 0: the default row height
};
struct TDimensionsListeSelection {
  int32_t LignesFixes = 1;      // title row, and the creation row
  int32_t LignesGrille = 0;     // the list's row count
  int32_t LignesAffichees = 0;  // data rows the list is tall enough for
  int32_t HauteurListe = 0;
  int32_t Largeur = 0, Hauteur = 0;   // the window
  bool CochesVisibles = false;  // `PanelBtnCoche`
  int32_t LargeurBouton = 0;    // `BtnAnnuler` and `BtnValider`
};
TDimensionsListeSelection DimensionnerListeSelection(const TMesuresListeSelection& m);

// Whether "Valider" may be pressed: mode 0 with a selected row, mode 1 with a tick, mode 2 always.
bool ValidationPermise(uint8_t mode, bool auMoinsUneCoche, bool auMoinsUneLigneSelectionnee);

// Places of the two buttons of `PanelBtnCoche` for a panel of width `w` and height `h`.
struct TPlaceBoutonsCoches {
  int32_t Haut = 0, Hauteur = 0, Largeur = 0, GaucheCocher = 0, GaucheDecocher = 0;
};
TPlaceBoutonsCoches PlacerBoutonsCoches(int32_t w, int32_t h);
// How the form spreads the two tick buttons over their panel: at most 100 wide, 25 high, centred.
inline TPlacement PlacementBoutonsCoches() { return Repartir(100, 25); }

// ---------------------------------------------------------------- the window

class TFicheListeSelection : public TForm {
 public:
  explicit TFicheListeSelection(TComponent* AOwner);

  // Lays the window out again for its current rows (also while it shows).
  void Dimensionner(TPoint Point, const std::string& Commentaire);
  // The window, where it stands, as wide as its list's columns (after the rows of an edited list
  // changed), and as high as the comment then needs; the list keeps its height.
  void ElargirAuxColonnes();
  // The window's bounds, as the layout last set them (its placer's answer).
  TRect PlaceFenetre() const { return BornesFenetre; }

  void FormShow(TComponent* Sender);
  void FormActivate(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void ListeSelectionSurSelection(TComponent* Sender);
  bool ListeSelectionSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeSelectionSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeSelectionSurSauverPointeurs(TComponent* Sender);
  void ListeSelectionSurRestaurerPointeurs(TComponent* Sender);
  void ListeSelectionSurSuppression(TComponent* Sender);
  std::string ListeSelectionSurAccederInfoFantome(TComponent* Sender, int32_t ACol, int32_t ARow);
  int32_t ListeSelectionSurParseur(TComponent* Sender, const std::string& Texte);
  void ListeSelectionKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void ListeSelectionMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BtnCocherClick(TComponent* Sender);
  void BtnDecocherClick(TComponent* Sender);

  TMemo* MemoCommentaire;
  TLumPanel* PanelBtnCoche;
  TButton* BtnCocher;
  TButton* BtnDecocher;
  TLumSortedStringList* ListeSelection;
  TPanel* PanelBouton;
  TButton* BtnAnnuler;
  TButton* BtnValider;

  // What the fill routine sets.
  int32_t NombreLignes = 0;
  uint8_t Mode = 0;
  int32_t HauteurTitre = 0;  // the title row's own height (0: as the other rows)
  std::function<void(TFicheListeSelection*)> SurValidation;
  std::function<bool(TLumStringList*, TListCoord)> AccederPremier, Avancer;
  std::function<void(TLumStringList*)> Selection, Suppression, SauverPositions, RestaurerPositions;
  std::function<std::string(TLumStringList*, int32_t, int32_t)> InfoFantome;
  std::function<int32_t(TLumStringList*, const std::string&)> Parseur;

  TLumStringList& Liste() const { return *ListeSelection->Liste(); }

 private:
  // Lays the window at `bornes`.
  void Placer(const TRect& bornes);
  // The window's size for `mesures_` with the comment measured at the window's width (the window
  // is first laid out at that width, where it stands).
  TDimensionsListeSelection MesurerCommentaire();
  TRect BornesFenetre{0, 0, 200, 300};
  TMesuresListeSelection mesures_;   // what the last layout measured
};

// The window of the running (or last) call.
extern TFicheListeSelection* FicheListeSelection;
// Locked rows in the running tick list (cleared when a window is created).
extern bool ModeRestreint;

// Shows the window with the rows the fill routine declares; answers 1 when the user validated,
// 2 otherwise (at once without a fill routine, and when the application ends meanwhile).
// `Liberation` is accepted and never called; `Placement` is applied to the window ("poDesigned"
// keeps `Point`).
int32_t ChoisirDansListeSelection(TPoint Point, const std::string& Titre, const std::string& Commentaire,
                                  const std::function<void()>& Remplir,
                                  const std::function<void(TFicheListeSelection*)>& SurValidation = {},
                                  const std::function<void()>& Liberation = {}, TPosition Placement = poScreenCenter);

// Registers the window's description (the screens' start-up).
void EnregistrerFicheListeSelection();

// Painters of the window's cells: a data cell's text read at paint time (Windows-1252); a
// title in bold black; the creation row: `texte` when it gives one, else "KorConstNouveau" in
// bold navy.
TPeintreColonne PeintreTexteListeSelection(std::function<std::string()> texte);
TPeintreColonne PeintreTitreListeSelection(const char* cle, const char* defaut);
TPeintreColonne PeintreCreationListeSelection(std::function<std::string()> texte = {});

// While an in-place entry runs in the window's list, "Annuler" is not the cancel button nor
// "Valider" the default one, so that Escape and Enter belong to the entry; both come back.
class TGardeSaisieListeSelection {
 public:
  TGardeSaisieListeSelection();
  ~TGardeSaisieListeSelection();
  TGardeSaisieListeSelection(const TGardeSaisieListeSelection&) = delete;
  TGardeSaisieListeSelection& operator=(const TGardeSaisieListeSelection&) = delete;

 private:
  bool annuler_ = false, valider_ = false;
};

// ---------------------------------------------------------------- the tick table

#pragma pack(push, 1)
struct TArticleCoche {
  uint8_t Coche;
  uint8_t Modifiable;
  int32_t Rang;
  uint32_t Numero;
  TTexteCourt<255> Libelle;
};
#pragma pack(pop)
static_assert(offsetof(TArticleCoche, Rang) == 2 && offsetof(TArticleCoche, Numero) == 6 &&
              offsetof(TArticleCoche, Libelle) == 10 && sizeof(TArticleCoche) == 266);

extern PXi XiCoches;
inline TArticleCoche& ArticleCoche() { return *reinterpret_cast<TArticleCoche*>(XiCoches); }
void CreerTableCoches();
void DetruireTableCoches();
// Creates the tick table and frees it on every way out of the caller.
class TGardeTableCoches {
 public:
  TGardeTableCoches() { CreerTableCoches(); }
  ~TGardeTableCoches() { DetruireTableCoches(); }
  TGardeTableCoches(const TGardeTableCoches&) = delete;
  TGardeTableCoches& operator=(const TGardeTableCoches&) = delete;
};
// Adds a row, ticked when `numero` is in `liste`; false (and nothing added) when the number is
// already in the table or there is no table.
bool AjouterCoche(const TListeNumeros& liste, bool modifiable, int32_t rang, uint32_t numero, const std::string& libelle);
uint32_t CompterCoches();
// Empties `Liste`, then adds the `Numero` of every ticked row.
void LireTableCoches(TListeNumeros& Liste);

// Standard callbacks.
void DessinerCoche(TLumStringList* Liste, int32_t Col, int32_t Row, TRect& Rect, TListLumDrawState State);
void BasculerCoche(TLumStringList* Liste, int32_t Col, int32_t Row, TypeToucheDeValidation& Touche, bool& Continuer);
bool AccederLigneCoches(TLumStringList* Liste, TListCoord Cellule);
bool AvancerCoches(TLumStringList* Liste, TListCoord Cellule);
void SauverPositionCoches(TLumStringList* Liste);
void RestaurerPositionCoches(TLumStringList* Liste);
void ActualiserBoutonValiderCoches();

// Fill routines.
// With `AvecVerrou` a level whose mock-exam period is `Periode` (0: the selected period) stays
// ticked.
void RemplirCochesNiveaux(const TListeNumeros& Liste, bool AvecVerrou, uint32_t Periode = 0);
void RemplirCochesClasses(const TListeNumeros& Liste, bool SeulementAffichees);
void RemplirCochesNaturesSanctions(const TListeNumeros& Liste);
// "Aucun" (number 0), then the listed staff in name order, surname and first name.
void RemplirCochesDecideursSanctions(const TListeNumeros& Liste);
void RemplirCochesNaturesPunitions(const TListeNumeros& Liste, const std::set<uint8_t>& Genres);
void RemplirCochesMetaMatieres(const TListeNumeros& Liste);

// The usual tick list over the tick table: a tick column "Select" and the label column
// "Libelle" (`largeur` pixels) in the table's display order. `Remplir` fills the table;
// `Liste` holds the ticked numbers before, and after a validation. Answers the modal result.
int32_t ChoisirCoches(TPoint Point, const std::string& Titre, const std::string& Commentaire,
                      const std::function<void()>& Remplir, uint8_t Mode, bool Restreint, TListeNumeros& Liste,
                      int32_t largeur = 200);

}  // namespace korvale
