// EcnChangementClasse: the modal window that moves the current student of the student table to
// another class from a date (or out of his class), or moves the entry or exit date of one of his
// class memberships.
// - The dates offered are bounded by the student's graded assignments (rules in
//   KorChangementEleve.h); a refusal is a message and no window.
// - A class change lists the groups of the old class (on the day of the last graded assignment)
//   and those of the new class's students (from the chosen date) in a temporary table; a group
//   in both starts ticked, a click on a row toggles it; on validation the ticked groups are
//   joined and the others left from the chosen date.
// - A class assignment the domain refuses on validation (grades given on the chosen period in
//   the meantime) is told; the student keeps his classes and groups, and the routine answers
//   false as after a cancel.
// - One window at a time: a window waiting in the deferred-release list is freed before a new
//   one is made, and the window is queued for release when the routine ends.
// Main thread only.
#pragma once

#include <cstdint>

#include "database/xi/Xi.h"
#include "screens/people/KorChangementEleve.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// A record of the groups table: key 1 unique on `Groupe`.
#pragma pack(push, 1)
struct TGroupeAffecte {
  uint32_t Groupe;
  int32_t RangGroupe;
  int32_t RangClasse;  // -1: listed for both the old and the new class
  uint8_t Coche;
};
#pragma pack(pop)
static_assert(sizeof(TGroupeAffecte) == 13);

class TFicheChangementClasse : public TForm {
 public:
  explicit TFicheChangementClasse(TComponent* AOwner);
  ~TFicheChangementClasse() override;

  void FormCreate();
  void FormShow(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void BtnCreerValiderClick();
  void BtnAnnulerSortieClick();
  void SaisieDateChangementChange();
  bool ListeGroupesAffectesSurAcceder(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeGroupesAffectesSurSelection(TLumCustomAbstractList* Sender);
  void Actualiser();

  // The groups table (none outside a class change to a class).
  void CreerTableGroupesAffectes();
  void AjouterGroupeAffecte(uint32_t groupe, int32_t rangClasse);
  PXi XiGroupes = nullptr;
  TGroupeAffecte& GroupeAffecte() const { return *reinterpret_cast<TGroupeAffecte*>(XiGroupes); }

  uint32_t Eleve = 0;
  TAnneeChangement Annee;
  TEtatChangementClasse Etat;
  // The exit date was removed by `BtnAnnulerSortie`: nothing more to apply.
  bool SortieSupprimee = false;

  TPanel* PanelNomEleve;
  TPanel* PanelChangementClasse;
  TLabel* LabelAncienneClasse;
  TPanel* PanelAncienneClasse;
  TLabel* LabelNouvelleClasse;
  TPanel* PanelNouvelleClasse;
  TLabel* LabelDateDernierDevoirNote;
  TLabel* LabelDateDernierDevoirClasse;
  TLabel* LabelDateProchainDevoirNote;
  TLabel* LabelDateProchainDevoirClasse;
  TLabel* LabelDateChangement;
  TDateTimePicker* SaisieDateChangement;
  TLabel* LabelMessageAFaire;
  TPanel* PanelGroupesAffectes;
  TLabel* LabelGroupesAffectes;
  TLumStringList* ListeGroupesAffectes;
  TButton* BtnAnnulerSortie;
  TButton* BtnAnnulerFermer;
  TButton* BtnCreerValider;

 private:
  bool groupesRetires_ = false;
};

extern TFicheChangementClasse* FicheChangementClasse;

// The current student of the student table; True when the user validated and the change was made.
bool ChangerEleveDeClasse(uint32_t NouvelleClasse);
bool ChangerDateEntreeClasse(uint32_t Classe, double Debut, double Fin);
bool ChangerDateSortieClasse(uint32_t Classe, double Fin, double Debut);

// The facts of the rules for `eleve`, read from the base.
TFaitsChangementClasse FaitsChangementClasse(uint32_t eleve);
TAnneeChangement AnneeChangement();

// The rows of the class and group change windows: a label in the labels' column (110 pixels
// from 8), centred on its row; its field from 122, as wide as the row leaves (8 pixels kept) or of
// a fixed width; a line of text across the panel, one line high even when empty.
TPlacement EtiquetteChangement();
TPlacement ChampChangement(int32_t largeur);
TPlacement LigneTexteChangement(int32_t ecart);

void EnregistrerFicheChangementClasse();

}  // namespace korvale
