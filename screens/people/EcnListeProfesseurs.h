// EcnListeProfesseurs: the teachers side list (side-list kind 2) and its window
// `TFicheListeProfesseurs`.
// - The rows are `TableTriProfesseurs`, a sort table of one row per visible teacher.
// - Key 1 comes from the column under the sort cursor (list kind 2's names), key 2 is the
//   surname; columns without a key ("ColProfMotDePasseTavisend", "ColProfCorrespParentsDEleve",
//   "ColProfConsultationCDT" and the password) leave the key as it was, silently.
// - `ProfesseursCompares`: the teachers selected for comparison, in the order they were selected
//   (0 for one no longer selected), kept as the classes list keeps its order.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "database/xi/Xi.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/general/ListesLaterales.h"

namespace korvale {

extern PXi TableTriProfesseurs;
extern std::string ColonneTriProfesseurs;
extern TArticleProfesseur ProfesseurCourantListe;
extern TListeNumeros ProfesseursCompares;

class TFicheListeProfesseurs : public TFicheListeLaterale {
 public:
  explicit TFicheListeProfesseurs(TComponent* AOwner);
  ~TFicheListeProfesseurs() override;
  TPanel* PanelFenetreProfesseurs;
  TButton* BtnExtraire;
  TPanel* PanelTitreProfesseurs;
  TPanel* TitreListeProfesseurs;
  TLabel* LabelProfesseurs;
  TPanel* TitreSelectionListeProfesseurs;
  TLumSpeedButton* SButtonEditerColonnesProfesseurs;
  TLumSortedStringList* ListeProfesseurs;
};
extern TFicheListeProfesseurs* FicheListeProfesseurs;
TFicheListeProfesseurs* CreerFicheListeProfesseurs();
void LibererFicheListeProfesseurs();
void EnregistrerFicheListeProfesseurs();

void RemplirListeProfesseurs();
void RetaillerListeProfesseurs();
void AppliquerColonnesListeProfesseurs();
// Fonts, row height and saved widths of the teachers list (also for the screens that show it).
void AppliquerPolicesListeProfesseurs();
void LireSelectionListeProfesseurs();
void AfficherNombreProfesseurs();
// The key of the current teacher for the column at place `genre` of list kind 2; false when the
// column has none (the key is left as it was).
bool DonnerCleProfesseur(uint8_t genre, TTexteCourt<40>& cle);
void DonnerClassesProfesseurPrincipal(std::string& Texte);

}  // namespace korvale
