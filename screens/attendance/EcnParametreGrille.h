#pragma once
// EcnParametreGrille: the attendance parameters page `TFicheParametreGrille`, shown inside the
// general parameters window (page "ABSENCES"): the tab "Grille horaire" (sequences a day, time
// step, first weekday, start of the day, midday, the grid of worked half-days) and the tab
// "Options" (the base's attendance settings), and between them the tabs "Motifs d'absence" and
// "Motifs de retard": one sorted list of reasons, `ListeMotifs`, moved into the tab shown and
// rebuilt for its table (a creation row on top for a user who may change the reasons, in-place
// entry of code, label and colour, the flags, the letter and SMS templates, deletion of a reason
// no record carries). The rules are KorParametreGrille's and KorListeMotifs'; every change is
// written at once through the base-parameter setters and the reasons' orders.
// - The page's panel `PanelAbsences` is placed in the host's panel while the page is shown.
//   `FermerParametresGrille` runs on every way out the host has (page change, window hidden): the
//   records follow the grid there, from the copy taken when the page opened, so no record stays
//   on an old grid; then the form goes to the deferred release.
// - A click on a cell of the grid switches its half-day (the morning above the midday place);
//   a worked half-day holding courses asks first, one with homework content is refused.
// - A grid that comes with the timetable's courses is shown read-only (sequences, step, first day).
// - The tab shown survives the form (0 the time grid, 1 the absence reasons, 2 the lateness
//   reasons, 3 the options).
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "screens/attendance/KorListeMotifs.h"
#include "screens/attendance/KorParametreGrille.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/grids/Grille.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TComboBox;
class TEditNumerique;
class TLumPanel;
struct TInfosLibelle;

class TFicheParametreGrille : public TForm {
 public:
  explicit TFicheParametreGrille(TComponent* AOwner);
  ~TFicheParametreGrille() override;

  // Tab 0 the time grid, 1 and 2 the absence and lateness reasons, 3 the options.
  void ChoisirOnglet(int32_t onglet);
  // The grid's sizes, titles and combos from the base.
  void ActualiserLaGrilleHoraire();

  void PageAbsencesChange(TComponent* Sender);
  void ComboDureeChange(TComponent* Sender);
  void BtnPasHoraireClick(TComponent* Sender);
  void ComboHeureMiJourneeChange(TComponent* Sender);
  void CBHeuresPleinesClick(TComponent* Sender);
  void ComboJourChange(TComponent* Sender);
  void GrilleHoraireDrawCell(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect);
  // The midday bar's place over the grid: the top edge of the afternoon's first row.
  TRect PlacerBarreMiJournee();
  // The frame that shows, during a drag of the bar, the row boundary the bar will take.
  TRect PlacerCadreMiJournee();
  void GrilleHoraireSurGrilleMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y,
                                       TCoordonneeGrille Cellule);
  void RBDemiJourneeClick(TComponent* Sender);
  void CBOptionClick(TComponent* Sender);
  void OVCDureeRetardDefautExit(TComponent* Sender);
  // The start of the day entered in place over its panel.
  // The reason lists.
  void ActualiserListeMotifs();
  void ListeMotifsSurSelection(TComponent* Sender);
  bool ListeMotifsSurAvancer(TComponent* Sender, TListCoord Cellule);
  bool ListeMotifsSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  void ListeMotifsSurSauverPointeurs(TComponent* Sender);
  void ListeMotifsSurRestaurerPointeurs(TComponent* Sender);
  std::string ListeMotifsSurAccederInfoFantome(TComponent* Sender, int32_t ACol, int32_t ARow);
  void ListeMotifsSurSuppression(TComponent* Sender);
  void ListeMotifsSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  void ListeMotifsMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BtnSupprimerMotifAbsenceClick(TComponent* Sender);
  // The list shown: absence or lateness reasons.
  TGenreListeMotifs GenreMotifs() const;
  // The reason of grid row `row` of the list (0 for the creation row and the titles).
  uint32_t MotifDeLigne(int32_t row);

  void PanelHeureDebutMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // A start time of the grid's row titles, entered in place over it (the last, the end of the day):
  // a click on it.
  void GrilleHoraireLibelleClic(TComponent* Sender, const TRect& Rect, TInfosLibelle* Libelle, bool& Invalider);
  // The row titles: the hours in the grid's font, the starts between them in size 7.
  void GrilleHoraireDrawLabelTitreLigne(TComponent* Sender, TRect& Rect, int32_t Indice, bool Selectionne,
                                        bool& Dessine);
  // The start of `place` entered over `rect` of `controle`: the start of the day with its shift of
  // the records, another place between its neighbours.
  void SaisirHeurePlace(int32_t place, TWinControl* controle, const TRect& rect);
  // The midday bar dragged over the grid snaps to the rows; released on another row, it moves
  // the midday there.
  void BarreMiJourneeMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void BarreMiJourneeMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BarreMiJourneeMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  TPanel* PanelAbsences;
  TPageControl* PageAbsences;
  TComboBox* ComboDuree;
  TRadioButton* RBtnPas[4];
  TComboBox* ComboJour;
  TComboBox* ComboHeureMiJournee;
  TCheckBox* CBHeuresPleines;
  TCustomGrille* GrilleHoraire;
  TLumPanel* PanelHeureDebut;
  TPanel* BarreMiJournee;
  TPanel* CadreMiJournee;
  TRadioButton* RBDemiJourneeBrute;
  TRadioButton* RBDemiJourneeCalculee;
  TCheckBox* CBReglementAbsenceAuto;
  TCheckBox* CBAfficherAppelsNonFaits;
  TCheckBox* CBOptionCalculDemiJournee;
  TCheckBox* CBAutoriseAbsenceOuverte;
  TCheckBox* CBFiliere;
  TEditNumerique* OVCDureeRetardDefaut;
  TLumSortedStringList* ListeMotifs;
  TPanel *PanelMotifAbsence, *PanelMotifRetard;
  TLabel *LabelMotifAbsence, *LabelMotifRetard;
  TPanel *PanelNbSelectionMotif, *PanelNbSelectionMotifR;
  TButton *BtnSupprimerMotifAbsence, *ButtonSupprMotif;
  // The reasons' colour chooser (the colour dialog over the reason's colour; false when cancelled).
  std::function<bool(TColor&)> ChoisirCouleur;
  // The code and label typed on each list's creation row (absences, lateness).
  TMotifEnAttente MotifsEnAttente[2];
  PXi TableTriMotifs = nullptr;
  std::string ColonneTriMotifs = COLONNE_MOTIF_LIBELLE;
  std::string TexteBulleMotifs;  // the hint of the cell under the mouse

  TCopieParametreGrille Copie;  // the grid as the page found it

 private:
  void FormCreate();
  void AfficherOptions();
  int32_t HautLigne(int32_t ligne) const;
  void MettreBarreMiJournee(int32_t ligne);
  int32_t LigneBarreMiJournee(int32_t milieu) const;
  void DeclarerColonnesMotifs(bool retards, bool saisie);
  void RafraichirListeMotifs(uint32_t garder);
  void AfficherSelectionMotifs();
  void AfficherNombresMotifs();
  int32_t LargeurLibellesMotifs(TGenreListeMotifs genre) const;
  int32_t rangMotif_ = 0;       // the sort-table row the list walks
  uint32_t motifCourant_ = 0;   // the reason of that row
  std::vector<std::pair<int32_t, uint32_t>> pointeursMotifs_;
  bool creation_ = false;
  bool glisseBarre_ = false;
  bool saisieHeure_ = false;  // an in-place entry of a start time is open
  int32_t decalageBarre_ = 0;
  int32_t ligneBarre_ = 0;  // the row whose top edge the midday bar marks
  std::vector<bool> heuresLignes_;  // per row title: an hour (else a start between the hours)
  int32_t ligneCadre_ = 0;  // the same for the frame of a drag
  // Across every column over the top edge of row `ligne`, 2 x `demiEpaisseur` high.
  TRect BordLigneGrille(int32_t ligne, int32_t demiEpaisseur) const;
};

extern TFicheParametreGrille* FicheParametreGrille;
// Shows the page in `parent` on tab `onglet`; a previous form is freed first.
void OuvrirParametresGrille(TWinControl* parent, int32_t onglet);
// Applies the page's changes to the records, puts the panel back and releases the form.
void FermerParametresGrille();
// Registers the description, and installs the general parameters' hooks of the page.
void EnregistrerFicheParametreGrille();

}  // namespace korvale
