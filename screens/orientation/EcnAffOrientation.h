// EcnAffOrientation: the orientation page of the student file. For the students selected in the
// side list it shows and edits the orientation rows of the school year: the family's requests of
// the first and the final phase (four ranks each, with the council's answers), the council's
// opinion and decision, the appeal with the definitive decision, the orientation taken; above them
// the student's current and previous year (class, training, options, half-days of absence,
// previous school).
// - The title says what the selection allows (red when something must be selected first); the
//   lists show only for one student, or for several of one level and one period mode.
// - Every cell entry is a modal choice (the selection window or the memo window) applied to every
//   selected student through the row changes of KorSaisieOrientation; the page is reloaded after.
//   What a cell shows (grey, red, mixed) is KorAffOrientation's.
// - The context (`ContexteSaisieOrientation`) exists while the page is shown: the first selected
//   student, its class, trainings, subjects and absences.
// Texts are in the screen's encoding. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/orientation/KorAffOrientation.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TLabel;
class TCheckBox;
class TButton;
class TGroupBox;
class TScrollBox;
class TLumStringList;
class TLumCustomAbstractList;
class TLumSpeedButton;
class TGestionAffichageListe;

struct TContexteSaisieOrientation {
  uint32_t Eleve = 0, Classe = 0, Niveau = 0;
  uint32_t FormationPrecedente = 0, Formation = 0;
  std::array<std::vector<uint32_t>, 2> MatieresEleve;  // subjects of the previous (0) and current (1) year
  double Absences = 0;
  uint8_t Appel = 0;
  std::vector<uint32_t> Eleves;  // the selected students, in the order selected
  TEcartsOrientation Ecarts;
};
// Points to the page's context while the page is shown; null otherwise.
extern TContexteSaisieOrientation* ContexteSaisieOrientation;
extern bool SaisieOrientationAffichee;

// One of the page's eight lists: its kind of row, its number of rows, its columns.
struct TColonneListeOrientation {
  std::string Nom;
  int32_t Largeur;
  TColonneOrientation Colonne;
  const char* Cle;
  const char* Titre;  // UTF-8
};
struct TListeOrientation {
  const char* Nom;
  uint8_t Genre;
  int32_t Lignes;
  std::vector<TColonneListeOrientation> Colonnes;
};
const std::vector<TListeOrientation>& ListesOrientation();

// The labels of the context student's subjects of a year (0 previous, 1 current), joined by ", ";
// the last first-language record named by a subject whose label holds "LV1" (0 for none).
std::string DonnerTexteOptionsEleve(int32_t annee);
// The hint of a cell of the page (column name, rank from 1): a comment's whole text, or on the
// first final-phase request the divergence from the council's opinion; empty otherwise.
std::string DonnerBulleOrientation(const std::string& colonne, int32_t rang);
uint32_t DonnerLV1Eleve(int32_t annee);

class TFicheAffichageSaisieOrientation : public TForm {
 public:
  explicit TFicheAffichageSaisieOrientation(TComponent* AOwner);
  ~TFicheAffichageSaisieOrientation() override;

  TLumPanel* PanelAffichageOrientation = nullptr;
  TLumPanel* PanelTitreOrientation = nullptr;
  TPanel* PanelFenetreOrientation = nullptr;
  TPanel* PanelRecapitulatifClasse = nullptr;
  TPanel* PanelsInfosEleve = nullptr;
  TPanel* PanelEtablissement = nullptr;
  TLabel *LabelClasse = nullptr, *LabelFormation = nullptr, *LabelAbsence = nullptr, *LabelOptions = nullptr;
  TLabel *LabelClasseAP = nullptr, *LabelFormationAP = nullptr, *LabelOptionsAP = nullptr, *LabelEtab = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TGroupBox *GroupBoxT2 = nullptr, *GroupBoxT3 = nullptr, *GroupBoxAppel = nullptr;
  TPanel *PanelReport = nullptr, *PanelOrientationEffective = nullptr;
  TButton* BtnReport = nullptr;
  TCheckBox* CBAppel = nullptr;
  TLumSpeedButton* BtnPhoto = nullptr;
  // The eight lists, in the order of `ListesOrientation()`.
  std::vector<TLumStringList*> Listes;

  bool Autorise = false;
  bool ModeSelection = false;
  bool ModeRecapitulatif = false;
  bool EnActualisation = false;
  // The one selected row of the page: its kind (0 none) and rank.
  uint8_t GenreSelectionne = 0;
  int32_t RangSelectionne = 0;

  void Actualiser();
  TLumStringList& Liste(const std::string& nom) const;

  // Handlers bound by the description.
  void PanelAffichageOrientationResize();
  void CBAppelClick();
  void PanelReportClick();
  void BtnPhotoClick();
  void ListeSurSelection(TLumCustomAbstractList* Sender);
  void ListeMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  bool ListeSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);

  // The cell entries (row from 0 in the list).
  void SaisirOrientationLigne(uint8_t genre, int32_t rang);
  void SaisirSpecialiteLigne(uint8_t genre, int32_t rang);
  void SaisirOptionLigne(uint8_t genre, int32_t rang);
  void SaisirCommentaireLigne(TLumStringList& liste, uint8_t genre, int32_t rang);
  void SaisirReponseLigne(uint8_t genre, int32_t rang);
  void SaisirEtablissementLigne(uint8_t genre);
  void SaisirZoneLigne(uint8_t genre);

 private:
  std::vector<std::unique_ptr<TGestionAffichageListe>> gestions_;
  void DeclarerColonnes(size_t indice);
  void AdapterListes();
  void ActualiserPhoto(const std::vector<uint32_t>& eleves);
  void AfficherInfosEleve();
  void ActualiserListes();
  void AfficherTitre(const std::string& texte, bool rouge);
  const TListeOrientation* ListeDe(const TLumCustomAbstractList* liste) const;
};

extern TFicheAffichageSaisieOrientation* FicheAffichageSaisieOrientation;

// The page's activation: shown docked in `Panneau`, hidden (its context freed), refreshed after a
// change of the selection.
void AfficherSaisieOrientation(TWinControl* Panneau);
void MasquerSaisieOrientation();
void ActualiserSaisieOrientation();
// Rebuilds the context for the first selected student and its divergences.
void ChargerContexteOrientation();
// Whether an orientation may be chosen for the first selected class: a class without level asks
// for one in administration mode (its first row cancels); a teacher without restriction is told
// that no entry is possible.
bool VerifierNiveauClassePourSaisie();

// Registers the page's description and installs the student file's hooks.
void InitialiserAffichageSaisieOrientation();

}  // namespace korvale
