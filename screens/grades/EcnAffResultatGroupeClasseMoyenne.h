// EcnAffResultatGroupeClasseMoyenne: the results grid of the classes or groups selected for the
// selected period: one line per student (or per class or group when several are selected), the
// name and general-average columns and one column per service column of KorAffResultat, with the
// class average, median, highest and lowest of every column in the averages list under it.
//
// - The screen owns the results context (`DonneesResultatGrille`) and points KorAffResultat at it
//   while it lives; `ActualiserResultats` computes and rebuilds the columns of both lists.
// - Cells come from two display managers over the context; their fonts and colours from the
//   column and row (principal bold, sub-service italic, a grouping header bold black, the gap
//   colour of a simulated value, an optional subject at 10.00 or under in grey parentheses).
// - In simulation a click on a service cell whose Zelmark value is a real grade toggles that
//   choice and refreshes the averages list; no editor ever opens.
// - The class-profile panel's parts (rounding boxes, title combo, period labels, deploy button)
//   and the charts' refresh come later: `CrochetActualiserGraphesResultats` is called after a
//   refresh in simulation (unset: nothing).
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

namespace korvale {

class TLumStringList;
class TLumSpeedButton;
class TGestionAffichageListe;

class TFicheAffichageResultatGroupeClasseMoyenne : public TForm {
 public:
  explicit TFicheAffichageResultatGroupeClasseMoyenne(TComponent* AOwner);
  ~TFicheAffichageResultatGroupeClasseMoyenne() override;

  TPanel* PanelTitre;
  TPanel* PanelGrilleNote;
  TPanel* PanelAffichageMoyenne;
  TPanel* PanelTitreMoyenne;
  TLumStringList* ListeEleves;
  TLumStringList* ListeMoyennes;
  TLumStringList* ListeMoyennesDesGroupes;
  TLumSpeedButton* CmdOptionSousService;

  // Computes the results of `selection` (classes or groups per `genre`) and rebuilds the lists.
  void ActualiserResultats(uint8_t genre, const std::vector<uint32_t>& selection, bool simulation);
  void CmdOptionSousServiceClick(TComponent* Sender);
  // The text of a cell of the students list or the averages list (column name, data row from 1),
  // Windows-1252 as their managers give it.
  std::string TexteEleve(const std::string& colonne, uint32_t ligne) const;
  std::string TexteMoyenne(const std::string& colonne, uint32_t ligne) const;
  std::string TexteMoyenneGroupe(const std::string& colonne) const;

  TypeDonneesResultat Donnees;
  // The optional columns of a single class or group outside simulation.
  bool AvecDateDeNaissance = false, AvecRedoublant = false, AvecAbsences = false, AvecRetards = false,
       AvecRang = false;

 private:
  void ConstruireColonnes();
  void ActualiserMoyennes();
  std::unique_ptr<TGestionAffichageListe> gestionEleves_, gestionMoyennes_, gestionGroupes_;
  std::vector<uint32_t> selection_;
};

extern TFicheAffichageResultatGroupeClasseMoyenne* FicheAffichageResultatGroupeClasseMoyenne;
// Called after a refresh in simulation, for the charts' controls (unset: nothing).
extern std::function<void()> CrochetActualiserGraphesResultats;

void EnregistrerFicheAffichageResultatGroupeClasseMoyenne();

}  // namespace korvale
