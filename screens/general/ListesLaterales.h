// ListesLaterales: what the side-list windows of the main screen share (students, teachers,
// groups; the classes list keeps its own window).
// - `DescriptionListeLaterale`: the one form description of a side-list window named by its
//   suffix ("Eleves" gives `FicheListeEleves`, `PanelTitreEleves`, `LabelEleves`,
//   `TitreSelectionListeEleves`, `SButtonEditerColonnesEleves`, `PanelFenetreEleves`,
//   `ListeEleves` ...), with extra rows appended by the caller.
// - `TFicheListeLaterale`: the window built from it, its controls found by name; a click on
//   the list calls `SurSelection`.
// - The selection of a side-list entry against the rows of a sort table (key 1 order):
//   `TGardeSelectionListeAnnexe` saves the current entry's selection and gives it back on every
//   way out; `SelectionnerLignesDeTri` selects the rows whose record is listed;
//   `LireLignesSelectionneesDeTri` gives the records of the selected rows in row order.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

// `cleTitre`/`titre`: the window's caption; `libelle`: the title label's start caption.
TDescriptionFiche DescriptionListeLaterale(const std::string& suffixe, const std::string& cleTitre,
                                           const std::string& titre, const std::string& libelle);

class TFicheListeLaterale : public TForm {
 public:
  TFicheListeLaterale(TComponent* AOwner, const std::string& suffixe, const TDescriptionFiche& description,
                      const TGestionnairesFiche& gestionnaires);

  void ListeSurSelection(TComponent* Sender);
  std::function<void()> SurSelectionListe;

  TPanel* PanelFenetre;
  TPanel* PanelTitre;
  TLumSpeedButton* SButtonEditerColonnes;
  TPanel* TitreListe;
  TLabel* Libelle;
  TPanel* PanelPeriode;
  TPanel* TitreSelectionListe;
  TLumSortedStringList* ListeTriee;
  bool PeriodeSuitLibelle = false;  // the period panel follows the title's text (`DisposerTitreListeLaterale`)
  // What the computed places read: the widest the list may be (below 0 until the side area lays
  // the window out) and the ordered-subject panel docked under it.
  int32_t LargeurMaximum = -1;
  bool OrdreAccroche = false;
  TRect PlacerTitre();
  TRect PlacerFenetre();

  TLumStringList& Liste() const { return *ListeTriee->Liste(); }

 private:
  TRect titreDessine_, fenetreDessinee_;   // the designed places, kept until the side area lays the window out
};
// The handlers every side-list window binds.
const TGestionnairesFiche& GestionnairesListeLaterale();

class TGardeSelectionListeAnnexe {
 public:
  TGardeSelectionListeAnnexe();
  ~TGardeSelectionListeAnnexe();
  TGardeSelectionListeAnnexe(const TGardeSelectionListeAnnexe&) = delete;
  TGardeSelectionListeAnnexe& operator=(const TGardeSelectionListeAnnexe&) = delete;

 private:
  TListeNumeros selection_;
};

// Makes the window side-list entry `genre`: its list, its refresh (`remplir`), and its selection
// saved as the entry's and given back to the rows of `*table`. `Desinstaller...` empties the entry.
void InstallerListeLaterale(uint8_t genre, TFicheListeLaterale& fiche, PXi* table, void (*remplir)());
void DesinstallerListeLaterale(uint8_t genre);

// Writes the keys of every row of `table`, in record order, with the row's record current in
// `domaine` (its position kept); rows whose record is gone are left alone.
void EcrireClesDeTri(PXi table, TTableDomaine& domaine, const std::function<void(TLigneDeTri& ligne)>& cles);

void SelectionnerLignesDeTri(TLumStringList& liste, PXi table, const TListeNumeros& selection);
std::vector<uint32_t> LireLignesSelectionneesDeTri(const TLumStringList& liste, PXi table);

// The title of a side list: "prefix : rows<separator>total", or the counts alone when the whole
// title is wider than the label's room (its cell, or where the period panel follows it, the title
// strip less that panel); the count box shows the selected rows.
void AfficherTitreListeLaterale(TFicheListeLaterale& fiche, const std::string& prefixe, bool sansLignes,
                                int32_t lignes, int32_t total, const std::string& separateur);

// The list's font and row height for the size classes, each shown column's width saved for list
// kind `genreListe` and the width class, each widened to its contents where they need more.
void AppliquerPolicesListeLaterale(TFicheListeLaterale& fiche, uint8_t genreListe);
// Each shown column narrower than its title or one of its cells' texts widened to them (after a
// fill, a change of font or of columns); a window the side area lays out follows its list's new
// width within the allowance, the list's scroll bar reaching what the allowance cannot show.
void AjusterColonnesListeLaterale(TFicheListeLaterale& fiche);
// The title label's cell where the period panel does not follow it: the panel stands at 110.
inline constexpr int32_t LargeurCaseLibelleListeLaterale = 103;
// The period panel follows the title's label (5 pixels after its text) or stands at its fixed
// place; the next `ReplacerControles` lays the title out.
void DisposerTitreListeLaterale(TFicheListeLaterale& fiche, bool periodeSuitLibelle);
// The layout in the side area: fonts and widths, the title bar across the main window, the period
// panel docked on the right, the list as wide as its columns up to `largeurMaximum` (none:
// nothing shown).
void DisposerListeLaterale(TFicheListeLaterale& fiche, uint8_t genreListe, int32_t largeurMaximum);

}  // namespace korvale
