// EcnListeClasses: the classes side list (side-list kind 3), the window `TFicheListeClasses` that
// holds it, and two routines that fill and position a combo box of class names.
// - The rows are `TableTriClasses`, a sort table (ui/lists/TableDeTri.h) of one row per listed
//   class in key-1 order: `Numero` the class record, the free data the class's head count over
//   the displayed period. Which classes are listed follows the display (KorListeClasses's rules
//   over `ContexteListeClasses()`); the side list's selection survives a refill, also when the
//   walk throws.
// - `OrdreSelectionClasses` keeps the classes in the order the user selected them (0 for one no
//   longer selected); `ColonneTriClasses` the sort column ("ColClasseNom" at start).
// - The window is a form description; its list's columns are list kind 6's, declared through the
//   text-column helper over a display manager of `TableTriClasses`. Creating the window makes
//   it side-list kind 3 of the side-list table (list, refresh, selection save and restore).
// - What the host knows (tab pages, docked displays, the side-list width it allows) comes
//   through `EtatHoteListeClasses()`, which the host and the docked displays keep up to date.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/ListesLaterales.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

extern PXi TableTriClasses;
extern std::string ColonneTriClasses;
extern TListeNumeros OrdreSelectionClasses;

struct TEtatHoteListeClasses {
  TContexteListeClasses Pages;      // pages and docked displays; tab, value and session are read live
  int32_t LargeurAutorisee = 200;   // the side-list width the host allows
  std::string PilierChoisi;         // the pillar chosen in the docked competence display
};
TEtatHoteListeClasses& EtatHoteListeClasses();
// The context now: the host's state with the current tab, its value and the session's mode.
TContexteListeClasses ContexteListeClasses();
// The dates of the displayed period: the selected notation period's, else the school year.
void DonnerDatesPeriodeAffichee(double& debut, double& fin);

class TFicheListeClasses : public TFicheListeLaterale {
 public:
  explicit TFicheListeClasses(TComponent* AOwner);
  ~TFicheListeClasses() override;

  TPanel* PanelFenetreClasses;
  TPanel* PanelTitreClasses;
  TLumSpeedButton* SButtonEditerColonnesClasses;
  TPanel* TitreListeClasses;
  TLabel* LabelClasses;
  TPanel* TitreSelectionListeClasses;
  TLumSortedStringList* ListeClasses;

  TGestionAffichageListe& Gestion() const { return *gestion_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};

extern TFicheListeClasses* FicheListeClasses;
// Creates the window (freeing an earlier one) and installs it as side-list kind 3.
TFicheListeClasses* CreerFicheListeClasses();
void LibererFicheListeClasses();
void EnregistrerFicheListeClasses();

void RemplirListeClasses();
bool AjouterLigneClasse();
void LireSelectionListeClasses();
void MettreAJourOrdreSelectionClasses();
void RemplirClesDeTriClasses(PXi Table);
void DonnerCleDeTriClasse(uint32_t Ligne, uint8_t Colonne, TTexteCourt<40>& Cle);
// The classes of the students selected in the students side list (their record numbers) become
// the classes selection: over the displayed period on tab 1 with the transcript or report-card
// display docked, over the school year otherwise.
void ReporterClassesDesElevesSelectionnes();
void AfficherNombreClasses();
void DisposerListeClasses();
void DimensionnerColonnesClasses();
// The list-column settings of kind 6 applied to the list again, its widths and rows after them.
void AppliquerColonnesListeClasses();
// A list's font size and row height by the window's width and height classes.
void AppliquerClassesTailleListe(TLumStringList& liste);
// The font size of the window's width class given to each control (its style kept).
void AppliquerClasseTaillePolices(const std::vector<TControl*>& controles);
// The class names in key-2 order from the second class (the blank one is never listed).
void RemplirComboClasses(TComboBox& Combo);
// 0 empties the combo's text; otherwise the item of the class's key-2 position less 2.
void SelectionnerClasseDansCombo(uint32_t Classe, TComboBox& Combo);

// The navigation panel's source (ui/dialogs/UtilitaireNavigationEtModePleinEcran.h): the class
// hooks are the classes side list's (its rows in order, its selection, a class made the only
// selected row and read); the student and period hooks are members the units owning those
// lists fill (an empty one answers none and does nothing).
class TSourceNavigationEcrans : public ISourceNavigationEleve {
 public:
  std::vector<TClasse> Classes() override;
  std::vector<uint32_t> ClassesSelectionnees() override;
  void SelectionnerClasse(uint32_t ident) override;
  std::vector<std::string> Eleves() override { return ListeEleves ? ListeEleves() : std::vector<std::string>{}; }
  int32_t NombreElevesSelectionnes() override { return ElevesSelectionnes ? ElevesSelectionnes() : 0; }
  int32_t RangEleveCourant() override { return RangEleve ? RangEleve() : -1; }
  void SelectionnerEleve(int32_t rang) override {
    if (ChoisirEleve) ChoisirEleve(rang);
  }
  void InsererSelecteurPeriode(TPanel* panel) override {
    if (InsererPeriode) InsererPeriode(panel);
  }
  void RetirerSelecteurPeriode() override {
    if (RetirerPeriode) RetirerPeriode();
  }
  void DisposerSelecteurPeriodeCompact() override {
    if (DisposerPeriodeCompacte) DisposerPeriodeCompacte();
  }

  std::function<std::vector<std::string>()> ListeEleves;
  std::function<int32_t()> ElevesSelectionnes, RangEleve;
  std::function<void(int32_t)> ChoisirEleve;
  std::function<void(TPanel*)> InsererPeriode;
  std::function<void()> RetirerPeriode, DisposerPeriodeCompacte;
};
// The screens' source, installed by the screens' start-up.
TSourceNavigationEcrans& SourceNavigationEcrans();

}  // namespace korvale
