// EcnEtablissementAccueil: the receiving establishments editor (`TFicheEtablissementAccueil`),
// the third page of the orientation parameters. It lists the receiving establishments and, for
// the one selected, marks the first languages, orientations, specialities of the selected
// orientation and options of the selected speciality it offers; a click on a mark links or
// unlinks the item. It also creates, renames and deletes the languages and deletes the
// establishments that no student's orientation row names.
// - Link rules (`BasculerOffre...`): marking a speciality links its orientation too, marking an
//   option links its speciality and orientation; unmarking goes downward only (an orientation
//   takes its specialities and their options at that establishment, a speciality its options).
// - Each dependent list reads its rows from a sort table: the items the selected establishment
//   offers first, each group in its table's label order (`OrdonnerOffresDAbord`); with no
//   establishment selected the label order alone.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TTableDomaine;

// `numeros` (record numbers in label order) reordered: those `offert` accepts first, each group
// keeping its order. Any count of items (no position offset that would mix the groups).
std::vector<uint32_t> OrdonnerOffresDAbord(const std::vector<uint32_t>& numeros, const std::function<bool(uint32_t)>& offert);

// Offer tests of establishment `etablissement` (record numbers; 0 never offers).
bool EstLV1OffertParEtablissement(uint32_t etablissement, uint32_t lv1);
bool EstOrientationOfferteParEtablissement(uint32_t etablissement, uint32_t orientation);
bool EstSpecialiteOfferteParEtablissement(uint32_t etablissement, uint32_t specialite);
// `relation` is a speciality-option pair (".RSO").
bool EstOptionOfferteParEtablissement(uint32_t etablissement, uint32_t relation);

// A click on a mark: links the item when not offered (with what it needs above it), else
// unlinks it (with what hangs below it). False when nothing changed (no establishment).
bool BasculerOffreLV1(uint32_t etablissement, uint32_t lv1);
bool BasculerOffreOrientation(uint32_t etablissement, uint32_t orientation);
bool BasculerOffreSpecialite(uint32_t etablissement, uint32_t specialite);
bool BasculerOffreOption(uint32_t etablissement, uint32_t relation);

// The width of a list of the page that is as wide as its columns: each width plus 1, plus
// `supplement`, plus `largeurBarre` when its `lignes` rows and one more (at `hauteurLigne` each)
// pass `hauteurListe`.
int32_t LargeurListeOffres(const std::vector<int32_t>& colonnes, int32_t supplement, int32_t lignes, int32_t hauteurLigne,
                           int32_t hauteurListe, int32_t largeurBarre = 16);

// The establishment's deletion: refused (false) while a student's orientation row names it.
bool SupprimerEtablissementAccueilSiLibre(uint32_t etablissement);

class TFicheEtablissementAccueil : public TForm {
 public:
  explicit TFicheEtablissementAccueil(TComponent* AOwner);

  // Rebuilds the sort tables and refreshes the five lists.
  void ActualiserListes();
  void ActualiserListeEtablissementAccueil();
  void ActualiserListeLV1();
  void ActualiserListeOrientation();
  void ActualiserListeSpecialite();
  void ActualiserListeOption();
  void RemplirTriLV1();
  void RemplirTriOrientations();
  void RemplirTriSpecialites();
  void RemplirTriOptions();

  void ListeEtablissementAccueilSurSelection(TLumCustomAbstractList* Sender);
  void ListeEtablissementAccueilSurSuppression(TLumCustomAbstractList* Sender);
  bool ListeEtablissementAccueilSurRequeteModification(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeEtablissementAccueilSurRequeteCreation(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeLV1SurSelection(TLumCustomAbstractList* Sender);
  void ListeLV1SurSuppression(TLumCustomAbstractList* Sender);
  void ListeOrientationSurSelection(TLumCustomAbstractList* Sender);
  void ListeSpecialiteSurSelection(TLumCustomAbstractList* Sender);
  // Row access of the five lists: the data rows that their table (the establishments, or the
  // list's sort table) holds.
  bool ListesSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListesSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeMarqueMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListesSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListesSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void BtnSupprimerEtablissementClick(TComponent* Sender);
  void BtnSupprimerLangueClick(TComponent* Sender);
  // The establishments, languages and orientations lists as wide as their columns, their titles
  // with them (again when the page's height changes what their scroll bars need).
  void AjusterLargeurs();
  void PanelEtablissementAccueilResize(TComponent* Sender);

  TPanel* PanelEtablissementAccueil;
  TPanel* PanelOption;
  TLumStringList *ListeEtablissementAccueil, *ListeLV1, *ListeOrientation, *ListeSpecialite, *ListeOptions;
  TButton *BtnSupprimerEtablissement, *BtnSupprimerLangue;

  // The selection (record numbers, 0 for none) and the sort tables (record numbers in row order;
  // the options' table holds speciality-option pairs).
  uint32_t Etablissement = 0, Orientation = 0, Specialite = 0;
  std::vector<uint32_t> Etablissements, TriLV1, TriOrientations, TriSpecialites, TriOptions;

 private:
  void InitialiserListes();
  void AfficherTitreOptions(bool avecSpecialite);
  void SaisirLibelleLV1(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void SupprimerEtablissementSelectionne();
  void SupprimerLangueSelectionnee();
  const std::vector<uint32_t>& TableDeListe(const TLumCustomAbstractList* liste) const;
  int32_t rang_ = 0;  // the data row being drawn
  bool ajustement_ = false;
};

extern TFicheEtablissementAccueil* FicheEtablissementAccueil;
void EnregistrerFicheEtablissementAccueil();

}  // namespace korvale
