// EcnAffSaisieCahier: the homework-book entry screen. For one course of a teacher's week grid and
// one week it shows what was done in the course (its content: title, category, description,
// attached files and web sites, publication) and the homework given in it, and moves to the
// course's previous and next occurrences.
//
// - The screen is the display tab "Cahiers de Texte" beside the teachers' list: the selected
//   teacher's week grid, the docked week strip over it; a click on a course of the grid selects it
//   and the grid's course selection calls `SurChangementCoursSelectionne` while
//   `SaisieCahierAffichee` holds (the grids reach this screen through their installed data).
// - A refresh runs only when the selected course changes; each of its steps is an operation of
//   the form that may also run alone. What the steps compute without a window (texts, work
//   tables, rules, sizes) is KorAffSaisieCahier's.
// - The two work tables (`TableDocumentsContenu`, `TableLignesTAF`) are rebuilt by each refresh and
//   freed with the form.
// - A content found empty on display (no title, category, description, document nor homework) is
//   deleted only when the user may modify the course; a user who only consults sees it empty.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screens/orientation/KorAffSaisieCahier.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TCheckBox;
class TCorrecteurOrthographique;
class TMemoOrthographe;
class TPopupMenu;
class TComboBox;
class TGroupBox;
class TGrilleZoom;
class TLumStringList;
class TMemo;
class TPanel;

// ---------------------------------------------------------------- module state
extern bool SaisieCahierAffichee;      // the screen is displayed
extern uint32_t CoursCahier;           // the course shown
extern uint32_t DernierCoursCahier;    // the course of the last refresh
extern TDateTime DateCoursCahier;      // its date in the shown week
// 1: courses labelled by subject, with their teachers; otherwise by class or group.
extern uint8_t AffichageCahierParMatiere;
// 1: a connected teacher enters his own homework book; otherwise a teacher only consults it.
extern uint8_t ModeSaisieCahierProfesseur;
extern TTableDocumentsContenu TableDocumentsContenu;
extern TTableLignesTAF TableLignesTAF;

class TFicheAffSaisieCahier : public TForm {
 public:
  explicit TFicheAffSaisieCahier(TComponent* AOwner);
  ~TFicheAffSaisieCahier() override;

  // The whole refresh for the grid's selected course (what a change of course runs).
  void AfficherCoursCahier();
  // A description typed and not yet saved is stored on its own course before the screen shows
  // another course, week or teacher, or is hidden.
  void EnregistrerDescriptionEnAttente();
  // The refresh's steps.
  void ActualiserTitreCahier();
  void ActualiserCoursVoisins();
  void ActualiserBoutonCoursSuivant(const std::string& libelle);
  void ActualiserBoutonCoursPrecedent(const std::string& libelle);
  void ActualiserAccesSaisieCahier();
  void ActualiserBoutonChargeTravailClasse();
  void AfficherContenuDuCours();
  void ActualiserPublicationContenu();
  void ActualiserImagePublication();
  void AfficherDocumentsContenu();
  void AfficherTravauxAFaire();
  void DisposerSaisieCahier();
  void AjusterLignesEtColonnesTAF();
  void ActualiserBullesCahier();

  // The user may change what the course shows.
  bool Modifiable() const;
  // The lines a description takes in the description column.
  int32_t CompterLignesDescription(const std::string& texte);
  // The shown week becomes `domaine`: the grid shows it and the screen is refreshed.
  void DefinirDomaineCahier(const TypeDomaineHebdomadaire& domaine);
  // The teacher whose week grid is shown (0: none).
  void DefinirProfesseurCahier(uint32_t professeur);
  uint32_t ProfesseurCahier() const { return professeur_; }

  // Handlers.
  void BtnPrecedentClick(TComponent* Sender);
  void BtnSuivantClick(TComponent* Sender);
  void CBPublieClick(TComponent* Sender);
  void SaisieDateCloseUp(TComponent* Sender);
  // The content's entry: the description typed in the memo is stored by the save button or
  // Ctrl+S; the title is typed after a click on it; the category is chosen in its combo, the
  // categories' list edited from the button beside it.
  void MemoContenuChange(TComponent* Sender);
  void MemoContenuKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void BtnSaveContenuClick(TComponent* Sender);
  void EditTitreClick(TComponent* Sender);
  void CBCategorieChange(TComponent* Sender);
  void BtnCategorieCDTClick(TComponent* Sender);
  // A file chosen by the user is copied into the base's documents; a web address is typed.
  void BtnPieceJointeClick(TComponent* Sender);
  void BtnSiteInternetClick(TComponent* Sender);
  // The homework list: a click on a row opens the menu that adds a homework of the row's kind,
  // modifies or deletes the row's homework; the pointer over a row shows its whole text.
  void ListeTAFMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeTAFMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void PopupCreationElementTAFClick(TComponent* Sender);
  // The class's homework due on the course's day; the course's particulars.
  void btnChargeTravClassClick(TComponent* Sender);
  void BtnInfosDiversesClick(TComponent* Sender);
  // The teacher whose week grid is shown; the courses labelled by class or by subject.
  void CBChoixComboChange(TComponent* Sender);
  void CBParMatiereClick(TComponent* Sender);

  // The homework entry (add when `travail` is 0, of kind `genre`); false when cancelled or refused.
  bool SaisirTravailAFaire(uint32_t travail, uint8_t genre);
  bool SupprimerTravailAFaireLigne(uint32_t travail);
  // The homework of list row `ligne` (0: a title or no row) and its kind.
  uint32_t TravailDeLigneTAF(int32_t ligne, uint8_t* genre = nullptr) const;

  bool FEnMiseAJour = false;
  uint32_t FContenu = 0;
  uint32_t FPremierProfesseur = 0;
  TDateTime FDateCours = 0;
  TypeDomaineHebdomadaire FDomaine;
  uint32_t FCoursSuivant = 0, FCoursPrecedent = 0;
  TDateTime FDateCoursSuivant = 0, FDateCoursPrecedent = 0;
  bool FFichiersJointsAutorises = true, FSitesInternetAutorises = true;
  uint8_t FFichiersJointsVisibles = 1, FSitesInternetVisibles = 1;
  int32_t FTailleMaxDocuments = 0;
  TGrilleZoom* FGrille = nullptr;
  TColor FImagePublie = clLime, FImageNonPublie = clSilver;

  TPanel *PanelFond, *PanelDomaine, *PanelTitreCahier, *PanelDetailCDT, *PanelListeTAF, *PanelPublication,
      *PanelExplicationPublie, *PanelPieceJointe, *PanelSiteInternet, *ListePieceJointe, *ListeSiteInternet, *EditTitre,
      *BtnPublie, *PanelCategorie;
  TLabel *LAbelTitreAffichage, *LabelTitreTAF;
  TGroupBox* GroupBoxCDT;
  TButton *BtnPrecedent, *BtnSuivant, *BtnSaveContenu, *BtnPieceJointe, *BtnSiteInternet, *BtnCategorieCDT,
      *btnChargeTravClass, *BtnInfosDiverses;
  TComboBox *CBCategorie, *CBChoixCombo;
  TMemoOrthographe* MemoContenu;
  TMemo* MemoDescription = nullptr;  // lines are counted by the memo's own line breaking, no hidden memo
  TCorrecteurOrthographique* Correcteur;
  TPopupMenu* PopupCreationElementTAF;
  TCheckBox* CBParMatiere;
  TCheckBox* CBPublie;
  TLumStringList* ListeTAF;

 private:
  void RemplirCategories();
  void RemplirProfesseurs();
  void AllerALOccurrence(uint32_t cours, TDateTime date);
  // The content of the shown course and week, created (empty) when it has none; 0 when the user
  // may not modify or the creation is refused.
  uint32_t ContenuPourSaisie();
  // Runs `ecriture` on the content (created when missing); a refusal shows `echec` and the
  // content is shown again as the base holds it (an empty content left behind is deleted).
  bool EcrireContenu(const std::function<bool()>& ecriture, const std::string& echec);
  // A document created (by `creer`, which answers its record number) and attached to the
  // content; a refusal shows `echec`.
  void AttacherDocument(const std::function<uint32_t()>& creer, const std::string& echec);
  uint32_t ProprietaireDocuments() const;
  uint32_t travailMenu_ = 0;
  uint8_t genreMenu_ = 1;
  uint32_t professeur_ = 0;
};

extern TFicheAffSaisieCahier* FicheAffSaisieCahier;

// The grid's course selection changed: the screen shows the selected course (nothing when it is
// the course already shown).
void SurChangementCoursSelectionne();
// The docked screen shown (its week strip, its grid, the selected course), then hidden.
void AfficherSaisieCahier();
void MasquerSaisieCahier();
// The teachers' list's selection: its first teacher's week grid.
void ActualiserSaisieCahier();
// The homework entry window: its due date and text (screen's encoding), changed when the user
// validates (true); as they were when he cancels.
bool SaisirTravailAFaireFiche(bool creation, TDateTime& date, std::string& texte);
// The description registered and the grids' course selection routed to the screen.
void EnregistrerFicheAffSaisieCahier();

}  // namespace korvale
