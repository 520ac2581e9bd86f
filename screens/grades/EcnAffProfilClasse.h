#pragma once
// EcnAffProfilClasse: the class profile page (`TFicheProfilClasse`): the categories of the
// counted students in rows, the classes of a level in pairs of columns (count and mean), a
// total row per class under them and a total column for the level beside them, over the
// computation of KorAffProfilClasse.
//
// - The form is a description; its panel `PanelAffichageProfilClasse` is docked into the student
//   file's "Profil" page (display tab 1: the profile of the one class selected in the classes
//   list) or into the display area of the results tab (the level chosen in `CBNiveau`).
// - The ten bound panels (five lower, five upper) stand over the band rows' item cells, placed by
//   their placers from the list's cells; a click opens a whole-number entry over the panel, and a
//   value from 0 to 20 on the right side of the band's other bound replaces it and recomputes.
// - The level choice, the family selection and the band bounds survive the page: they are kept
//   for the run.
// - Hooks filled: `CrochetsEcrans().PageProfilClasse` (show, hide, refresh).
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumPanel;
class TLumStringList;
class TGestionAffichageListe;

// The places of the lists in the page's body of `Largeur` x `Hauteur`: the profile as high as its
// rows (one more for each category of a single row whose title takes two lines: that row is
// twice as high), at
// most the body's height less 40, as wide as its columns within the room the level totals leave
// (20 pixels spared; 10 when there is no room); the class totals row under it, two rows high
// when the profile is cut (room for its scroll bar); the level totals 10 pixels to the right.
struct TMesuresListesProfil {
  int32_t Largeur = 0, Hauteur = 0, HauteurLigne = 0, LignesFixes = 0, Rubriques = 0;
  int32_t LargeurProfils = 0, LargeurTotal = 0;
  int32_t RangsDoubles = 0;
};
struct TDispositionListesProfil {
  TRect Listes, Listes1, Profils, TotalClasse, Total;
};
TDispositionListesProfil DispositionListesProfil(const TMesuresListesProfil& m);

class TFicheProfilClasse : public TForm {
 public:
  explicit TFicheProfilClasse(TComponent* AOwner);
  ~TFicheProfilClasse() override;

  TLumPanel* PanelAffichageProfilClasse;
  TPanel* PanelTitreOngletDonnee;
  TLabel *TitreAffichage, *LabelNiveau, *LabelNbEleves, *LabelReleve, *LabelNotation, *LabelProfPrinc, *LabelBulletin;
  TLumPanel* LumPanelComboPeriode;
  TComboBox* CBNiveau;
  TLabel *LabelMatiere, *LabelMatieresChoisies, *LabelMessageProfil;
  TButton* BtnSelectionMatiere;
  TLumStringList *ListeProfils, *ListeTotalClasse, *ListeTotal;
  // Per band (0 to 4): the lower and the upper bound's panel.
  std::array<TLumPanel*, 5> PanelBornesInf{}, PanelBornesSup{};
  // The level of each item of `CBNiveau`.
  std::vector<uint32_t> NiveauxCombo;

  void CBNiveauChange(TComponent* Sender);
  void BtnSelectionMatiereClick(TComponent* Sender);
  void PanelBornesMoyenneSupOnClick(TComponent* Sender);
  void PanelBornesMoyenneInfOnClick(TComponent* Sender);
  // Scrolling one list scrolls its partners: the profile and the level totals vertically (Tag 0
  // and 1), the class totals row horizontally drives the profile; the totals follow the
  // profile's selected rows.
  void ListeProfilsTopLeftChanged(TLumCustomAbstractList* Sender);
  void ListeTotalClasseTopLeftChanged(TLumCustomAbstractList* Sender);
  void ListeProfilsSurSelection(TLumCustomAbstractList* Sender);
  // The truncated cell's whole text; on a school item its name and code.
  void ListeProfilsMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  // The painting walk keeps the current category in step with the rows drawn.
  void ListeProfilsSurSauverPointeurs(TLumCustomAbstractList* Sender);
  bool ListeProfilsSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeProfilsSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeProfilsSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  TRect PlacerBorne(int32_t bande, bool superieure);
  // The lists' places for the page's present size and content.
  TDispositionListesProfil Disposition();

  // Header, profile and lists for the page's state (`AvecSelection`: the families chosen again).
  void ActualiserProfilClasse(bool AvecSelection);
  // The level the combo shows (0: none).
  uint32_t NiveauChoisi() const;

 private:
  void RemplirNiveaux();
  void ActualiserListes();
  void ActualiserEntete(uint32_t classe);
  void SaisirBorne(TComponent* Sender, bool superieure);
  std::unique_ptr<TGestionAffichageListe> gestionProfils_, gestionTotalClasse_, gestionTotal_;
};

// The widths of the category, item and class columns for a window width class.
struct TLargeursProfil {
  int32_t Categorie = 0, Element = 0, Classe = 0;
};
TLargeursProfil LargeursProfil(int32_t classeLargeur);


extern TFicheProfilClasse* FicheProfilClasse;
extern bool ProfilClasseActif;

// The page shown docked into `Parent` past `Apres` (nothing when it is shown already), hidden
// (its panel back in its form, the form queued for release) and refreshed while shown.
void ActiverProfilClasse(TWinControl* Parent, TControl* Apres = nullptr);
void DesactiverProfilClasse();
void ActualiserProfilClasse(bool AvecSelection);
// The page laid out again over its host's size.
void DisposerProfilClasse();

// Registers the description and fills the page hooks (start-up).
void InitialiserAffichageProfilClasse();

}  // namespace korvale
