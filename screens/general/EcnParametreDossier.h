// EcnParametreDossier: the window "Paramètres liés au suivi des dossiers de la vie scolaire",
// shown through its panel `PanelDossier` inside the general parameters window. Three tabs edit the
// reasons of punishments and sanctions (dossier subjects of the behaviour category), the sanction
// natures and the punishment natures; the last two share one list (`ListeCommune`) whose columns
// and handlers are set again at each tab change. The rules (what may change, the letter-type
// categories, the follow-up cascade, the pending punishment nature) are KorAffParametreDossier's.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "screens/general/KorAffParametreDossier.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheParametreDossier : public TForm {
 public:
  explicit TFicheParametreDossier(TComponent* AOwner);

  // 0 reasons, 1 sanctions, 2 punishments; other values keep the tab.
  void ChoisirOngletDossier(int32_t onglet);
  // Sets the active tab up: comment lines, list, columns, rows and counters.
  void AfficherOngletDossier();

  void PageDossierChanging(TComponent* Sender, bool& AllowChange);
  void PageGeneralChange(TComponent* Sender);
  bool ListeObjetSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeObjetSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeObjetSurSelection(TLumCustomAbstractList* Sender);
  void ListeObjetSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeObjetSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void ListeComportementSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeComportementSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListeMotifsSurAfficherInfos(TLumCustomAbstractList* Sender);

  TPanel* PanelDossier;
  TPageControl* PageDossier;
  TTabSheet *TabMotif, *TabSanction, *TabPunitions;
  TPanel* PanelFondCommentaire;
  TLabel *L1, *L2, *L3, *L4;
  TLumStringList* ListeComportement;
  TLumStringList* ListeCommune;

  // The punishment nature typed on the creation row, waiting for its kind.
  TNaturePunitionEnAttente NatureEnAttente;

 private:
  void FormCreate();
  void PreparerMotifs();
  void PreparerNatures(bool punitions);
  void ActualiserCompteurs();
  bool Punitions() const;
  int32_t rang_ = 0;  // data row being drawn
};

extern TFicheParametreDossier* FicheParametreDossier;
// Shows the panel in `parent` on tab `onglet` (0 reasons, 1 sanctions, 2 punishments).
void AfficherParametresDossier(TWinControl* parent, int32_t onglet);
void FermerParametresDossier();
void EnregistrerFicheParametreDossier();

}  // namespace korvale
