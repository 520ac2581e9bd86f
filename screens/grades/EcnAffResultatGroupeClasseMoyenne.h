// EcnAffResultatGroupeClasseMoyenne: the results grid of the classes or groups selected for the
// selected period: one line per student (or per class or group when several are selected), the
// leading columns (name, class, optional columns, general averages) and one column per service
// column of KorAffResultat, with the class average and statistics of every column in the
// averages list under it.
//
// - The screen owns the results context (`Donnees`) and points KorAffResultat at it while it
//   lives; `ActualiserResultats` computes, rebuilds the columns of the lists and lays them out.
// - Cells come from display managers over the context; fonts and colours from the column and
//   row. Titles take two rows, three with report-card groupings: a block's grouping name merged
//   over its columns, the header column's "MOY" over its lower rows, black lines around blocks;
//   a family column's title is one cell on the family's colour; a service's label row and its
//   coefficient row on the service's colour.
// - In the annual detail (the class-profile panel, the year, one class) the general average takes
//   two columns (mean of the periods, average of the services); with the periods deployed each
//   student's row holds one line per period, and the averages list one line per period.
// - The students list sorts by its cursor's column (the sort values of KorAffResultat); the
//   averages lists scroll with it. The form builder places the lists, the title combo and the
//   rounding row from their contents (`ReplacerControles` after each refresh).
// - In simulation a click on a service cell whose Zelmark value is a real grade toggles that
//   choice and refreshes the averages list; no editor ever opens. `CrochetActualiserGraphesResultats`
//   is called after a refresh in simulation (the charts' controls; unset: nothing).
// - The rounding boxes store the general average's rounding mode of every selected class for
//   the selected period through the period-class relation.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/grades/KorAffResultat.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumStringList;
class TLumSortedStringList;
class TLumSpeedButton;
class TGestionAffichageListe;
class TComboBox;
class TPopupMenu;
class TMenuItem;
class TLumCustomAbstractList;

// The statistics lines of the averages list (bits of `OptionsStatistiques`).
enum : uint8_t { StatMoyenne = 1, StatMediane = 2, StatHaute = 4, StatBasse = 8 };

class TFicheAffichageResultatGroupeClasseMoyenne : public TForm {
 public:
  explicit TFicheAffichageResultatGroupeClasseMoyenne(TComponent* AOwner);
  ~TFicheAffichageResultatGroupeClasseMoyenne() override;

  TPanel* PanelTitre;
  TPanel* PanelBoutonsTitre;   // the title's buttons and message, at the students list's right end
  TPanel* PanelGrilleNote;
  TPanel* PanelAffichageMoyenne;
  TPanel* PanelTitreMoyenne;
  TPanel* PanelMessageJeuNonStandard;
  TLumSortedStringList* ListeEleves;
  TLumStringList* ListeMoyennes;
  TLumStringList* ListeMoyennesDesGroupes;
  TLumSpeedButton* CmdOptionSousService;
  TLumSpeedButton* BtnDeploiement;
  TLumSpeedButton* BtnParam;
  TComboBox* CBTitreEleve;
  TGroupBox* GroupBoxArrondi;
  TPopupMenu* MenuParametres;

  // Computes the results of `selection` (classes or groups per `genre`) and rebuilds the lists.
  void ActualiserResultats(uint8_t genre, const std::vector<uint32_t>& selection, bool simulation);
  // The text of a cell of the students list or the averages list (column name, data row from 1),
  // Windows-1252 as their managers give it; the lines of a row of several stand on "\n".
  std::string TexteEleve(const std::string& colonne, uint32_t ligne) const;
  std::string TexteMoyenne(const std::string& colonne, uint32_t ligne) const;
  std::string TexteMoyenneGroupe(const std::string& colonne) const;
  // The hint of a column of the students list (UTF-8).
  std::string BulleColonne(const std::string& colonne) const;
  // The rounding box of mode `mode` (1 to 6).
  TCheckBox* CaseArrondi(uint8_t mode) const;

  // Handlers.
  void CmdOptionSousServiceClick(TComponent* Sender);
  void BtnDeploiementClick(TComponent* Sender);
  void BtnParamClick(TComponent* Sender);
  TRect PlacerBoutonsTitre();
  void MenuParametreClick(TComponent* Sender);
  void CBTitreEleveChange(TComponent* Sender);
  void CheckBoxArrondiClick(TComponent* Sender);
  // The lists scroll across together; the students list's hints are the columns'.
  void ListeElevesDefilee(TComponent* Sender);
  void ListeMoyennesDefilee(TLumCustomAbstractList* Sender);
  std::string ListeElevesBulle(TComponent* Sender, int32_t col, int32_t row);

  TypeDonneesResultat Donnees;
  // The settings of the screen.
  std::string ColonneDeTri = "1";  // name of the students list's sort column
  bool EnteteDeTitre = true;       // averages titled for one class or group rather than several
  bool AvecDateDeNaissance = false, AvecRedoublant = false, AvecAbsences = false, AvecRetards = false,
       AvecRang = false;
  uint8_t ChoixDuTitre = 0;  // the name column shows 0 the name, 1 the code, 2 the place in average order
  uint8_t OptionsStatistiques = StatMoyenne | StatMediane | StatHaute | StatBasse;

 private:
  void ConstruireColonnes();
  void ActualiserMoyennes();
  void ActualiserArrondis();
  void ActualiserLignesEleves();
  void Synchroniser(TLumCustomAbstractList* source);
  std::unique_ptr<TGestionAffichageListe> gestionEleves_, gestionMoyennes_, gestionGroupes_;
  std::vector<uint32_t> selection_;
  std::vector<std::size_t> ordre_;   // the rows shown, in display order
  bool miseAJourArrondis_ = false, synchronisation_ = false;
};

extern TFicheAffichageResultatGroupeClasseMoyenne* FicheAffichageResultatGroupeClasseMoyenne;
// Called after a refresh in simulation, for the charts' controls (unset: nothing).
extern std::function<void()> CrochetActualiserGraphesResultats;

void EnregistrerFicheAffichageResultatGroupeClasseMoyenne();

}  // namespace korvale
