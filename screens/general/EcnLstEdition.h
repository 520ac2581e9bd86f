// EcnLstEdition: the generic list editor `TFicheListeEdition`, a small modal window in which the
// administration edits one reference list in place: rows created on the list's creation row,
// cells renamed, rows deleted and, for some lists, moved up and down. Each list is a kind (a
// byte) whose preparation routine declares the columns and fills the routine slots of the list's
// events; the window keeps no rows of its own.
// - Kinds: 2 the host establishments (creation column by column: departement, name, town; the
//   zone chosen on an existing row through the zone selection window), 3 the follow-up actions
//   that are sendings, 4 those that are receptions (code and label; a predefined action grey and
//   locked; deletion asked first; move up and down). Kind 1 (orientation options) is prepared by
//   its own unit (EcnOptionsOrientation) through the same opener.
// - The list is a sorted list: without a sort its cursor panel is hidden and it shows as a plain
//   list; with one (`AvecTri`) the kind answers the sort and type-ahead slots.
// - The work table (`XiListeEdition`, 12-byte rows, made anew on each opening and rebuild): the
//   record number shown, the kind, a sort value; data row N of the list is the row at position N
//   of key 1 (sort value, number).
// - The window is 8 to 12 rows high (a scroll bar past 12) and as wide as its columns
//   (`CalculerTailleListeEdition`); laid out by the form builder from the one description it
//   shares with the second-level editor (EcnSecondeEdition).
// - A move swaps the two records' ranks through the table's own rank order, both changes under
//   one bracket, so that the base counts as changed and the clients get the records' notices.
// - A sending is created with its direction in its one creation, never as a reception first.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "database/xi/Xi.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TTableDomaine;

// ---------------------------------------------------------------- geometry without a window

struct TTailleListeEdition {
  int32_t LignesVisibles = 8;
  int32_t HauteurListe = 0, LargeurListe = 0;
  bool Barre = false;
};
// `lignes` the list's rows, fixed rows included: 8 visible rows up to 8, 12 from 12 on; the list
// as wide as its columns (`largeurColonnes`, each width plus 1) plus 3, plus the scroll bar when
// it cannot show every row.
TTailleListeEdition CalculerTailleListeEdition(int32_t lignes, int32_t hauteurLigne, int32_t largeurColonnes,
                                               int32_t largeurBarre = 16);

// ---------------------------------------------------------------- the window both editors share

// The window of both list editors: the list, the up and down buttons on its right, the two
// optional buttons and "Quitter l'édition" below it. Every list event calls its slot when the
// kind filled it.
class TFicheEditeurListe : public TForm {
 public:
  explicit TFicheEditeurListe(TComponent* AOwner);

  using TSlotListe = std::function<void(TLumCustomAbstractList*)>;
  using TSlotCellule = std::function<bool(TLumCustomAbstractList*, TListCoord)>;
  TSlotCellule AccederAuPremier, Avancer;
  TSlotListe Selection, Suppression, SauverPointeurs, RestaurerPointeurs;
  std::function<void()> ActionBouton1, ActionBouton2, MonterLigne, DescendreLigne;
  std::function<std::string(int32_t ligne)> TexteBulle;   // the data row's hover text
  // The sort cursor moved (the kind re-sorts its rows); the text typed in the list (answers the
  // data row to show).
  std::function<void(TLumSortedStringList*)> Trier;
  std::function<int32_t(const std::string& texte)> Rechercher;

  bool ListeEditionSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeEditionSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeEditionSurSelection(TComponent* Sender);
  void ListeEditionSurSuppression(TComponent* Sender);
  void ListeEditionSurSauverPointeurs(TComponent* Sender);
  void ListeEditionSurRestaurerPointeurs(TComponent* Sender);
  std::string ListeEditionSurAccederInfoFantome(TComponent* Sender, int32_t ACol, int32_t ARow);
  void ListeEditionSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  int32_t ListeEditionSurParseur(TComponent* Sender, const std::string& Texte);
  void BtnUpClick(TComponent* Sender);
  void BtnDownClick(TComponent* Sender);
  void BtnQuitterClick(TComponent* Sender);
  void Button1Click(TComponent* Sender);
  void Button2Click(TComponent* Sender);
  void FormDeactivate(TComponent* Sender);

  // The panels shown as asked, the list sized for its rows and columns (and its sort panel when it
  // has a cursor), the window around it. The buttons' enabling is the kind's.
  void Disposer(bool avecHautBas, bool avecBouton1, bool avecBouton2);
  // Placed at `position` and shown modally; queued for its release however it ends.
  void Montrer(TPoint position);
  // After a change of rows: the row count from `lignes` (data rows), the width again, repainted.
  void Actualiser(int32_t lignes);
  // The first selected data row (from 1), 0 none; -1 when several are.
  int32_t LigneSelectionneeUnique() const;
  // Selects data row `ligne` alone.
  void SelectionnerLigne(int32_t ligne);

  TTailleListeEdition Taille;
  TLumSortedStringList* ListeTriee;   // the control; `ListeEdition` its rows and columns
  TLumStringList* ListeEdition;
  TPanel *PanelBoutonsUpDown, *PanelUpDown, *PanelQuitter, *PanelBtn1, *PanelBtn2;
  TLumSpeedButton *BtnUp, *BtnDown;
  TButton *BtnQuitter, *Button1, *Button2;

 protected:
  // Queues the window for its release; each editor hands its own variable.
  virtual void Liberer() = 0;
};

// A column's text painted from the record of the work row being drawn.
TPeintreColonne PeintreCelluleEdition(std::function<std::string()> texte);
// Both ranks of a move under one bracket of the table's rank order `operation`: record `p` takes
// `rangP`, `q` takes `rangQ`, each rewritten and notified as the order does.
bool EchangerRangsEdition(TTableDomaine& table, int16_t champRang, uint16_t operation, uint32_t p, int32_t rangP,
                          uint32_t q, int32_t rangQ);

// ---------------------------------------------------------------- the generic editor

#pragma pack(push, 1)
struct TElementListeEdition {
  uint32_t Numero;     // the domain record shown
  uint8_t Genre;       // the kind
  uint32_t ValeurTri;  // the row's sort value
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TElementListeEdition) == 12);

// Keys: 1 (sort value, number), the display order; 2 the number.
extern PXi XiListeEdition;
// The kind's rows, the table made anew first (kind 1 fills its own: an empty table).
void RemplirListeEdition(uint8_t genre);
// One work row added.
void AjouterLigneListeEdition(uint8_t genre, uint32_t numero, uint32_t valeurTri);
// The record shown on data row `ligne` (from 1); 0 none.
uint32_t DonnerNumeroListeEdition(int32_t ligne);
// The record of the work row the table stands on (the row being drawn); 0 none.
uint32_t NumeroCourantListeEdition();
// The data row (from 1) of record `numero`; 0 when it has none.
int32_t DonnerLigneListeEdition(uint32_t numero);
int32_t DonnerNombreLignesListeEdition();

inline constexpr uint8_t GenreEditionOptions = 1, GenreEditionEtablissements = 2, GenreEditionEnvois = 3,
                         GenreEditionReceptions = 4;

class TFicheListeEdition : public TFicheEditeurListe {
 public:
  explicit TFicheListeEdition(TComponent* AOwner);
  ~TFicheListeEdition() override;
  uint8_t Genre = 0;

 protected:
  void Liberer() override;
};

extern TFicheListeEdition* FicheListeEdition;

using TPreparerListeEdition = std::function<void(TFicheListeEdition&)>;
// Opens the editor of kind `Genre` modally at `Position` (its top-left corner on the screen),
// `Preparer` declaring its columns and filling its slots; returns when it is closed. Nothing for
// kind 0 or no preparation.
void OuvrirListeEdition(TPoint Position, const std::string& Titre, bool AvecBoutonsHautBas, bool AvecBouton1,
                        bool AvecBouton2, bool AvecTri, const TPreparerListeEdition& Preparer, uint8_t Genre);

// The window of kind `Genre` built, filled, prepared and sized, not shown (the opener's first
// steps); the caller owns it.
TFicheListeEdition* CreerFicheListeEdition(const std::string& Titre, bool AvecBoutonsHautBas, bool AvecBouton1,
                                           bool AvecBouton2, const TPreparerListeEdition& Preparer, uint8_t Genre,
                                           bool AvecTri = false);
// The slots every kind of the work table shares: rows by key 1, the table's position kept around
// the list's paint passes, the selection's first row made current.
void LierLignesListeEdition(TFicheEditeurListe& f);

// Kind 2, beside `Controle` (at its top-right corner).
bool EditerEtablissementsAccueil(TControl* Controle);
// Kind 3 (`Envois`) or 4, 20 pixels inside `Fiche`'s corner (none: the screen's).
bool EditerActionsDeSuiviEnvoiReception(TForm* Fiche, bool Envois);

// The preparations of kinds 2, 3 and 4 (a caller's own opening, a test).
void PreparerEtablissementsAccueil(TFicheListeEdition& f);
void PreparerActionsDeSuivi(TFicheListeEdition& f);

// Registers the form's description and fills the follow-up dialogs' editor hook. Run by
// `InitialiserEcrans`.
void EnregistrerFicheListeEdition();

}  // namespace korvale
