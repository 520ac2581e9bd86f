// EcnListeGroupes: the groups side list (side-list kind 4) and its window `TFicheListeGroupes`.
// - The rows are `TableTriGroupes`, a sort table of one row per listed group (the displayed
//   active groups, the blank one never): `Numero` the group record, `Valeur` its number of
//   students over the displayed period.
// - Key 1 comes from the column under the sort cursor (list kind 4's names), key 2 is the name.
//   A group without students sorts last on "ColGroupeEffectif" (99999 - count), one whose
//   students have no class and that is attached to none last on "ColGroupeClasse".
// - `FiltreGroupesCahierDeTextes`: the homework book's group filter (on tab 2, 1 or 2 in teacher
//   mode lists the connected teacher's groups); 0, off, until the homework screens set it.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "database/xi/Xi.h"
#include "domain/structure/KorGroupe.h"
#include "screens/general/ListesLaterales.h"

namespace korvale {

extern PXi TableTriGroupes;
extern std::string ColonneTriGroupes;
extern TArticleGroupe GroupeCourantListe;
extern uint8_t FiltreGroupesCahierDeTextes;

class TFicheListeGroupes : public TFicheListeLaterale {
 public:
  explicit TFicheListeGroupes(TComponent* AOwner);
  ~TFicheListeGroupes() override;
  TPanel* PanelFenetreGroupes;
  TPanel* PanelTitreGroupes;
  TPanel* TitreListeGroupes;
  TLabel* LabelGroupes;
  TPanel* TitreSelectionListeGroupes;
  TLumSpeedButton* SButtonEditerColonnesGroupes;
  TLumSortedStringList* ListeGroupes;
};
extern TFicheListeGroupes* FicheListeGroupes;
TFicheListeGroupes* CreerFicheListeGroupes();
void LibererFicheListeGroupes();
void EnregistrerFicheListeGroupes();

void RemplirListeGroupes();
void RetaillerListeGroupes();
void LireSelectionListeGroupes();
void AfficherNombreGroupes();
// The key of the current group for the column at place `genre` of list kind 4; `effectif` its
// number of students.
void DonnerCleGroupe(uint8_t genre, int32_t effectif, TTexteCourt<40>& cle);
// The groups of the selected students become the groups selection (not while the groups list
// is the current side list, nor without a selected student).
void SelectionnerGroupesDesElevesSelectionnes();

}  // namespace korvale
