// EcnParametreAnneeScolaire: the window "Paramètres de l'année scolaire" that edits the school
// year of the open base. Its panel `PanelParametresAnneeScolaire` is shown inside the general
// parameters window (`AfficherParametresAnneeScolaire`, taken back by
// `FermerParametresAnneeScolaire`). Three tabs:
// - `TabCalendriers`: the year's first and last day (with their limits), its name, the worked
//   days (boxes) and half-days (a 7 x 2 grid), the holidays as a month grid of 6 weeks on which a
//   drag marks or clears days (one holiday per run of marked days when the mouse is released)
//   and as a list with editable labels, and the academy button;
// - `TabPeriodesNotation`: the six division boundaries, each change pushing the boundaries of its
//   division so that every period keeps a day, and the default notation type;
// - `TabHorsPeriodes`: the custom periods (label, dates, levels), created from the list's creation
//   row only once their levels are validated.
// The rules are KorAffParametreAnneeScolaire.h; every change goes through the base-parameter
// setters and the table operations, which send the network orders. Texts of the base are
// Windows-1252, converted at the controls. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "screens/general/KorAffParametreAnneeScolaire.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/grids/Grille.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheParametreAnneeScolaire : public TForm {
 public:
  explicit TFicheParametreAnneeScolaire(TComponent* AOwner);

  // Selects tab 0 calendar, 1 official periods, 2 custom periods (another value keeps the
  // current tab) and sets it up.
  void ChoisirOnglet(int32_t onglet);
  // The calendar tab from the base: half-days, month tabs, titles, the year's dates and name,
  // the holiday list.
  void RemplirCalendrier();
  // The official periods' tab from the base.
  void AfficherPeriodesOfficielles();
  void ActualiserListePeriodes();
  void ActualiserListeJoursFeries();
  // The first day shown by the month grid (D0).
  TDateTime PremierJourGrille() const;

  void FormActivate(TComponent* Sender);
  void OngletParametreAnneeScolaireChanging(TComponent* Sender, bool& AllowChange);
  void OngletParametreAnneeScolaireChange(TComponent* Sender);
  void LumEdit1erJourCloseUp(TComponent* Sender);
  void DTDernierJourCloseUp(TComponent* Sender);
  void AnneeScolaireClick(TComponent* Sender);
  void AnneeScolaireDblClick(TComponent* Sender);
  void BtnInfosChangement1ereDateClick(TComponent* Sender);
  void BtnCalculJoursFeriesClick(TComponent* Sender);
  void CBJourClick(TComponent* Sender);
  void GrilleSaisieOuvresDrawCell(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect);
  void GrilleSaisieOuvresSurGrilleMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                            int32_t Y, TCoordonneeGrille Cellule);
  void GrilleSaisieOuvresSurGrilleMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                          int32_t Y, TCoordonneeGrille Cellule);
  void TabSetCalendrierChange(TComponent* Sender);
  void GrilleSaisieQuinzaineDrawCell(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect);
  void GrilleSaisieQuinzaineSurGrilleMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                               int32_t Y, TCoordonneeGrille Cellule);
  void GrilleSaisieQuinzaineSurGrilleMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y,
                                               TCoordonneeGrille Cellule);
  void GrilleSaisieQuinzaineSurGrilleMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                             int32_t Y, TCoordonneeGrille Cellule);
  bool ListeJoursFeriesSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeJoursFeriesSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeJoursFeriesSurSelection(TLumCustomAbstractList* Sender);
  void ListeJoursFeriesSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeJoursFeriesSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListeJoursFeriesMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ListeSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void Edit2trimDebutChange(TComponent* Sender);
  void Edit3trimDebutChange(TComponent* Sender);
  void Edit4trimDebutChange(TComponent* Sender);
  void Edit2semDebutChange(TComponent* Sender);
  void Edit2semFinChange(TComponent* Sender);
  void Edit1ContFinChange(TComponent* Sender);
  void BtnTrimestreClick(TComponent* Sender);
  bool ListePeriodesSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListePeriodesSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListePeriodesSurSelection(TLumCustomAbstractList* Sender);
  void ListePeriodesSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListePeriodesSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  int32_t ListePeriodesSurParseur(TLumCustomAbstractList* Sender, const std::string& Texte);
  void ListePeriodesMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BtnSupprimerSelectionClick(TComponent* Sender);

  TPanel* PanelParametresAnneeScolaire;
  TPageControl* OngletParametreAnneeScolaire;
  TTabSheet* TabCalendriers;
  TTabSheet* TabPeriodesNotation;
  TTabSheet* TabHorsPeriodes;
  TPanel* PanelCalendrierEtPeriodes;
  TPanel* PanelPremierLundi;
  TPanel* Panel1erLundi;
  TPanel* Panel1erLundi2;
  TPanel* AnneeScolaire;
  TDateTimePicker* DT1erJour;
  TDateTimePicker* DTDernierJour;
  TCheckBox* CBJour[7];
  TCustomGrille* GrilleSaisieOuvres;
  TPageControl* TabSetCalendrier;
  TCustomGrille* GrilleSaisieQuinzaine;
  TLumStringList* ListeJoursFeries;
  TButton* BtnCalculJoursFeries;
  TLabel* LabelCommentaireJoursOuvres;
  TDateTimePicker* EditBorne[6];  // Edit2trimDebut, Edit3trimDebut, Edit4trimDebut, Edit2semDebut, Edit2semFin, Edit1ContFin
  TEdit* EditDebut[3];            // Edit1trimDebut, Edit1semDebut, Edit1ContDebut
  TRadioButton* BtnNotation[3];   // BtnTrimestre, BtnSemestre, BtnContinue
  TLumStringList* ListePeriodes;
  TButton* BtnSupprimerSelection;

  // State kept from the creation for the closing comparison.
  TDateTime DebutPremiereSemaineInitial = 0, DernierJourInitial = 0;
  TJoursOuvres JoursOuvresInitiaux{};
  TDemiJourneesOuvrees DemiJournees{};  // the working copy
  bool CalendrierModifie = false;
  TGlisserGrilleMois Glisser;
  uint32_t PeriodeSelectionnee = 0;  // last custom period selected (record number)
  // The creation row's period before it exists.
  std::string LibelleEnAttente;
  TDatesPeriode DatesEnAttente;

 private:
  void FormCreate();
  void DefinirColonnesJoursFeries();
  void DefinirColonnesPeriodes();
  void CalculerLimitesDernierJour();
  void ApresChangementDates();
  void MettreAJourCoches();
  void EnregistrerDemiJournees();
  void ModifierBorne(int32_t indice);
  void ChoisirMois(int32_t onglet);
  TDateTime JourCellule(int32_t cellule) const;
  void SaisirLibellePeriode(TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void SaisirDatePeriode(bool fin, TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                         bool& continuer);
  void SaisirNiveauxPeriode(TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void SupprimerPeriodeChoisie(uint32_t periode);
  void SaisirLibelleFerie(TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  bool PositionnerPeriodeDeLigne(int32_t row);
  void ViderPeriodeEnAttente();
  bool occupe_ = false;         // the pickers are being filled: their events do nothing
  bool inhibeCoches_ = false;   // the boxes are being set: their click does nothing
  int32_t rangFerie_ = 0, rangPeriode_ = 0;
};

extern TFicheParametreAnneeScolaire* FicheParametreAnneeScolaire;
// Shows the window's panel in `parent` on tab `onglet` (0 calendar, 1 official periods, 2 custom
// periods); the window of a previous showing still waiting for its release is freed first.
void AfficherParametresAnneeScolaire(TWinControl* parent, int32_t onglet);
// Takes the panel back: the week's dependent data recomputed when the worked days or the
// holidays changed, the week domains and the dated data moved when the first week or the last
// day changed; the window is then queued for release.
void FermerParametresAnneeScolaire();
// The week domains that other screens keep, after the year's first or last day changed.
void ActualiserDomainesSemaines(int32_t indice);
void EnregistrerFicheParametreAnneeScolaire();
// Back to the choices of the program's start: the month shown from today, the official periods'
// tab opened first.
void OublierChoixParametresAnneeScolaire();

}  // namespace korvale
