// EcnFamilleDOrientation: the orientations-by-level editor (`TFicheFamilleOrientation`), the first
// page of the orientation parameters. On the left the school's levels (created, renamed and
// deleted here, the blank level left out); on the right a dual-list selector: all the academy's
// orientations (with their cycle; created, renamed and deleted here) and those attached to the
// selected level (with their cycle and their nature at that level). ">>" attaches the
// orientations selected among all of them to the level, "<<" detaches those selected among the
// attached ones. Elements of both lists are ranks in the orientations' label order.
// - Levels: a standard level is neither renamed nor deleted; a level used by classes or by the
//   history is not deleted; a name held by another level is refused.
// - Orientations: one that a student's orientation row names is not deleted; one that a student
//   of a class of the level names is not detached; an orientation is created from a label and a
//   cycle chosen after it (no cycle chosen, nothing created).
// Without the right to change the orientation parameters every list is read-only; in teacher
// mode the academy's list is hidden. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// Why level `niveau` cannot be deleted: empty when it can, else the message to show.
std::string RefusSuppressionNiveau(uint32_t niveau);
// Why orientation `orientation` cannot be detached from `niveau` (a student of a class of that
// level has an orientation row naming it): empty when it can.
std::string RefusDetachementOrientation(uint32_t orientation, uint32_t niveau);
// Why `orientation` cannot be deleted (a student's orientation row names it): empty when it can.
std::string RefusSuppressionOrientation(uint32_t orientation);
// Attaches `orientations` to `niveau` without nature, as a pass does: one already attached and
// passed alone is left as it is; passed with others it loses its nature.
void AttacherOrientationsNiveau(const std::vector<uint32_t>& orientations, uint32_t niveau);
// The widths of the all-orientations list's label and cycle columns: 131 and 66 while its `lignes`
// rows and one more fit in `hauteurListe`, else 124 and 59 (room for the scroll bar).
std::pair<int32_t, int32_t> LargeursColonnesOrientations(int32_t lignes, int32_t hauteurLigne, int32_t hauteurListe);
// The level list's width: its columns' widths plus 2 each, plus 4, plus `largeurBarre` when its
// `lignes` rows (at `hauteurLigne` + 3 each) pass `hauteurListe`.
int32_t LargeurListeNiveaux(const std::vector<int32_t>& colonnes, int32_t lignes, int32_t hauteurLigne, int32_t hauteurListe,
                            int32_t largeurBarre = 16);

class TFicheFamilleOrientation : public TForm {
 public:
  explicit TFicheFamilleOrientation(TComponent* AOwner);

  void InitialiserListeFamilleOrientation();
  void ActualiserListeFamilleOrientation();
  void InitialiserSelectionOrientation();
  void ActualiserSelectionOrientation();
  void AfficherTitresNiveau();

  bool ListeFamilleOrientationSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeFamilleOrientationSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeFamilleOrientationSurSelection(TLumCustomAbstractList* Sender);
  void ListeFamilleOrientationSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeFamilleOrientationSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListesSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListesSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  // The ghost text of both selector lists: the row's orientation label.
  std::string SelectionOrientationSurAccederInfoFantomeOrigine(TComponent* Sender, int32_t ACol, int32_t ARow);
  std::string SelectionOrientationSurAccederInfoFantomeDestination(TComponent* Sender, int32_t ACol, int32_t ARow);
  bool SelectionOrientationSurRequetePassage(TComponent* Sender, uint32_t Element);
  // All -> attached (">>") and attached -> all ("<<").
  void SelectionOrientationSurPassageVersDestination(TComponent* Sender, const TypeTableauIndices& Elements);
  void SelectionOrientationSurPassageVersOrigine(TComponent* Sender, const TypeTableauIndices& Elements);
  void SelectionOrientationSurSuppressionOrigine(TComponent* Sender);
  void SelectionOrientationSurSuppressionDestination(TComponent* Sender);
  void ButtonSuppressionSelectionClick(TComponent* Sender);

  TPanel* PanelFamilleOrientation;
  TLumStringList* ListeFamille;
  TLumSelection* SelectionOrientation;
  TPanel *LabelOrientation, *PanelToutesLesOrientations, *PanelNiveaux;
  // In teacher mode, over the academy's list and the pass buttons.
  TPanel* PanelCache;
  TRect PlacerPanelCache();
  // The level list as wide as its column, its title with it.
  void AjusterLargeurNiveaux();
  void PanelFamilleOrientationResize(TComponent* Sender);
  TLabel *LabelClassesAffectees, *LabelListeClasse;
  TButton* ButtonSuppressionSelection;

  // The levels of the list (record numbers, row order), the orientations in label order (element
  // r of the selector is Orientations[r - 1]) and the selected level (0: none or several).
  std::vector<uint32_t> Niveaux, Orientations;
  uint32_t Niveau = 0;
  // A label typed on the creation row, shown there while its cycle is being chosen.
  std::string LibelleEnAttente;

  uint32_t OrientationDeRang(uint32_t rang) const;

 private:
  void SaisirNomNiveau(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void SaisirLibelleOrientation(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                bool& continuer);
  void SaisirCycle(TLumStringList* liste, int32_t row);
  void SaisirNature(TLumStringList* liste, int32_t row);
  void SupprimerOrientationSelectionnee();
  uint32_t OrientationDeLigne(TLumStringList* liste, int32_t row) const;
  int32_t rang_ = 0;
  bool ajustement_ = false;
};

extern TFicheFamilleOrientation* FicheFamilleOrientation;
void EnregistrerFicheFamilleOrientation();

}  // namespace korvale
