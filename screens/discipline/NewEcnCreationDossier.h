#pragma once
// NewEcnCreationDossier: the dossier form `TNewFicheCreationDossier`, the modal dialog that creates
// a school-life dossier for one or several students, modifies one, or shows it read-only to a user
// without the right to change dossiers. A dossier has a date, a category (0 behaviour, 1 health,
// 2 social, 3 miscellaneous; 5 none chosen yet), a subject of that category, a responsible staff
// member, a comment and, by category, a context: place, victim and witness for behaviour and
// miscellaneous, place and witness for health, none for social.
// - The context group shows only the panels of the chosen category and the dialog is as high as
//   what it shows. A new category selects its first subject; the same category keeps the one chosen.
// - "Valider" waits for a category and a subject; the subject's label is red while a category has
//   none.
// - On validation one model record is built (the context fields only those of its category) and
//   one order is run per student: a creation, or the modification of the dossier given. A failed
//   order does not stop the others: the failures are gathered and shown once, and the answer stays
//   1 so the caller shows what the base holds.
// - While the dialog is open the general parameters refuse a page change (with the multi-criteria
//   selection in use), through `TCrochetsParamGeneraux::ChangementPageInterdit`.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/schoollife/KorDossier.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// The dossier actors: an empty item (no actor), then every actor with a name, carrying its record.
class TUtilitaireAffichageActeurDossier : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};

// ---------------------------------------------------------------- rules without a window

// The context a category shows.
struct TContexteDossier {
  bool Lieu = false, Victime = false, Temoin = false;
  bool Groupe() const { return Lieu || Victime || Temoin; }
  bool operator==(const TContexteDossier&) const = default;
};
TContexteDossier DonnerContexteCategorieDossier(uint8_t categorie);

// What the dialog holds when validated.
struct TSaisieDossier {
  uint8_t Categorie = 5;
  uint32_t Objet = 0, Agent = 0, Lieu = 0, Victime = 0, Temoin = 0;
  double Date = 0;
  std::string Commentaire;   // Windows-1252
  bool PublicationWeb = false;
};
// The model record: cleared (expanded, extracted), the category, subject, staff member, date and
// comment (cut to 255), the publication flag kept, and only the category's context fields.
TArticleDossier ConstruireModeleDossier(const TSaisieDossier& saisie);
// One order per student on the model: a creation for each, or with `dossier` its modification.
// The failures' text (empty: none), one line per failed student.
std::string EnregistrerDossiersSurModele(const std::vector<uint32_t>& eleves, uint32_t dossier,
                                         const TArticleDossier& modele);

// The state a page change of the general parameters waits on: the multi-criteria selection in
// use or the dossier form open.
bool ChangementPageParamGenerauxInterdit();

// ---------------------------------------------------------------- the form

class TNewFicheCreationDossier : public TForm {
 public:
  explicit TNewFicheCreationDossier(TComponent* AOwner);
  ~TNewFicheCreationDossier() override;

  void ComboCategorieDrawItem(TComponent* Control, int Index, TRect Rect, TOwnerDrawState State);
  void ComboObjetDrawItem(TComponent* Control, int Index, TRect Rect, TOwnerDrawState State);
  void ComboObjetSelect(TComponent* Sender);
  void ComboObjetCloseUp(TComponent* Sender);
  void BtnMotifsClick(TComponent* Sender);
  void BtnLieuClick(TComponent* Sender);
  void BtnVictimeClick(TComponent* Sender);
  void BtnTemoinClick(TComponent* Sender);

  // Fills the combos for `dossier` (0: a creation) and sets the enabling and the context.
  void Preparer(uint32_t dossier);
  // The subjects of `Categorie` again, `ObjetDossier` selected, and the enabling.
  void RemplirObjets();
  // What the dialog holds now.
  TSaisieDossier Saisie() const;

  bool DroitModification = false;
  bool EnModification = false;
  bool PublicationWeb = false;
  double DateMin = 0, DateMax = 0;
  uint8_t Categorie = 5;
  uint32_t ObjetDossier = 0;

  TPanel *PanelBase, *PanelMotif, *PanelLieu, *PanelVictime, *PanelTemoin, *PanelCommentaire, *PanelBoutons;
  TGroupBox* GBContexte;
  TDateTimePicker* ChoixDate;
  TComboBox *ComboCategorie, *ComboObjet, *ComboAgent, *ComboLieu, *ComboVictime, *ComboTemoin;
  TButton *BtnMotifs, *BtnLieu, *BtnVictime, *BtnTemoin, *BtnValider, *BtnAnnuler;
  TLabel* LabelMotif;
  TMemo* EditCommentaire;

 private:
  void ActualiserValidation();
  void DisposerContexte();
  void RemplirAgents(uint32_t agent);
};

extern TNewFicheCreationDossier* NewFicheCreationDossier;
// Opens the dialog for the students `Eleves` on dossier `Dossier` (0: a creation), the date kept
// within [Debut, Fin] (the school year's bound where one is not above 0). 1 when validated (the
// orders run), 2 when cancelled.
int32_t OuvrirFicheCreationDossier(const std::vector<uint32_t>& Eleves, uint32_t Dossier, double Debut, double Fin);
// Registers the form's description and fills the general parameters' page-change hook. Run by
// `InitialiserEcrans`.
void EnregistrerFicheCreationDossier();

}  // namespace korvale
