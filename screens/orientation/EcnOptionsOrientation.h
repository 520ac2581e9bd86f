#pragma once
// EcnOptionsOrientation: the orientation options list `TFicheOptionsOrientation`, a modal window
// opened by `EditerOptionsOrientation` (the "Modifier" of the options choice and of the
// specialities screen). Its rules are KorOptionsOrientation's.
// - One list of four columns: the link mark over the target specialities ("0"), then the three
//   labels ("1" to "3"); a title row and a creation row; one sort cursor, on "1" at opening.
// - The targets: the specialities selected in the specialities screen while it is open (the
//   screens' full mark when all of them have the option, the partial mark when some do), else the
//   current speciality alone.
// - "Supprimer les options sélectionnées" (enabled once a row is selected, and the delete key)
//   and "Supprimer les options jamais utilisées" (after a question); "Fermer" closes.
// - The list shows 8 to 12 rows, a scroll bar beyond; the window is as wide as the list.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/orientation/KorOptionsOrientation.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TFicheOptionsOrientation : public TForm {
 public:
  explicit TFicheOptionsOrientation(TComponent* AOwner);
  ~TFicheOptionsOrientation() override;

  // The rows filled for the current speciality, the columns declared, the window sized.
  void Preparer();
  // The rows again from the base (after deletions), the selection emptied.
  void Reconstruire();

  bool ListeEditionSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeEditionSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeEditionSurSelection(TComponent* Sender);
  void ListeEditionSurSuppression(TComponent* Sender);
  void ListeEditionSurSauverPointeurs(TComponent* Sender);
  void ListeEditionSurRestaurerPointeurs(TComponent* Sender);
  void ListeEditionSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  int32_t ListeEditionSurParseur(TComponent* Sender, const std::string& Texte);
  std::string ListeEditionSurAccederInfoFantome(TComponent* Sender, int32_t ACol, int32_t ARow);
  void Button1Click(TComponent* Sender);
  void Button2Click(TComponent* Sender);
  void BtnQuitterClick(TComponent* Sender);

  // The window's bounds: as wide as the list, as high as the list and its buttons.
  TRect PlacerFiche();
  // The option of data row `ligne` (from 1); 0 when none.
  uint32_t OptionDeLigne(int32_t ligne) const;
  // The options of the selected rows, in selection order.
  std::vector<uint32_t> OptionsSelectionnees() const;
  // The specialities the link column works for.
  std::vector<uint32_t> Cibles() const;

  TLumSortedStringList* ListeEdition;
  TButton *Button1, *Button2, *BtnQuitter;
  std::vector<TLigneOption> Lignes;
  TCreationOption Creation;
  uint32_t Specialite = 0;   // the current speciality at opening

 private:
  void DeclarerColonnes();
  void Dimensionner();
  void ActualiserLignes();
  void Refuser(TypeToucheDeValidation& touche);
  void EditerLien(int32_t row, bool& continuer);
  void EditerLibelle(TLumStringList* liste, int32_t colonne, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                     bool& continuer);
  void AjouterLigne(uint32_t option);
  int32_t rang_ = 0;     // the data row being drawn
  int32_t hauteurListe_ = 200;
  int32_t rangSauve_ = 0;
  bool tri_ = false;     // a sort in progress (the cursor put back raises no second one)
};

extern TFicheOptionsOrientation* FicheOptionsOrientation;

// Opens the options list for the current speciality (or the specialities screen's selection);
// returns when it is closed. The changes are made at once in the base.
void EditerOptionsOrientation();
// Registers the form's description and fills `CrochetsEcrans().EditerOptionsOrientation`. Run by
// `InitialiserEcrans`.
void InitialiserOptionsOrientation();

}  // namespace korvale
