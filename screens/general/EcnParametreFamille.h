// EcnParametreFamille: the window "Paramètres Familles" that edits the families of teachers,
// classes and students (a tab per kind) and the sub-families of the selected family. Its panel
// `PanelParametresFamille` is shown inside the general parameters window. The family list has a
// creation row; the sub-family list has one only while a family is selected. Names are trimmed
// and checked (KorAffParametreFamille.h); families change through the base operations, sub-families
// through their orders; after each change the other screens are told (`SignalerModification`).
// Data row N of the families is the N-th family of the kind in name order, of the sub-families the
// N-th sub-family of the selected family in name order. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheParametreFamille : public TForm {
 public:
  explicit TFicheParametreFamille(TComponent* AOwner);

  // Selects tab 0 teachers, 1 classes, 2 students and sets it up.
  void ChoisirOnglet(int32_t onglet);
  // After a change of the kind shown: the teacher-family menu entries, the family filter of the
  // other screens (a filter on rank `rang` follows `famille`, or is cleared when it is 0), and the
  // main screen's current tab when it shows teachers, classes or students.
  void SignalerModification(int32_t rang, uint32_t famille);

  void FormActivate(TComponent* Sender);
  void OngletParametreFamilleChange(TComponent* Sender);
  void OngletParametreFamilleChanging(TComponent* Sender, bool& AllowChange);
  bool ListeFamilleSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeFamilleSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeFamilleSurSelection(TLumCustomAbstractList* Sender);
  void ListeFamilleSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeFamilleSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  bool ListeSousFamilleSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeSousFamilleSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeSousFamilleSurSelection(TLumCustomAbstractList* Sender);
  void ListeSousFamilleSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeSousFamilleSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListeSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeSurRestaurerPointeurs(TLumCustomAbstractList* Sender);

  TPanel* PanelParametresFamille;
  TPageControl* OngletParametreFamille;
  TPanel* PanelDetail;
  TPanel* PanelListes;
  TLumStringList* ListeFamille;
  TLumStringList* ListeSousFamille;

  uint8_t Genre = 1;              // kind of the active tab: 1 teachers, 2 classes, 3 students
  uint32_t FamilleSelectionnee = 0;
  uint32_t SousFamilleSelectionnee = 0;

 private:
  void FormCreate();
  void SaisirNomFamille(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void SaisirNomSousFamille(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                            bool& continuer);
  void RechargerFamilles();
  void RechargerSousFamilles();
  int32_t rangFamille_ = 0, rangSousFamille_ = 0;  // data row being drawn
};

extern TFicheParametreFamille* FicheParametreFamille;
// Shows the window's panel in `parent`, on tab `onglet` (0 teachers, 1 classes, 2 students).
void AfficherParametresFamille(TWinControl* parent, int32_t onglet);
void FermerParametresFamille();
void EnregistrerFicheParametreFamille();

}  // namespace korvale
