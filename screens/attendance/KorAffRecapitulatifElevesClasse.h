// KorAffRecapitulatifElevesClasse: the class recap panels' tree of school-life events and what the
// attendance screens' panels ask of the base.
//
// The tree: one in-memory Xi table of nodes shared by every panel, loaded for a group of kinds
// (`ChargerRecapitulatifElevesClasse`) from the students of the selected classes whose membership
// overlaps the window, each student once however many selected classes hold him. A node of level j
// (1 to 3) groups the events whose first j labels it carries and counts them; each event is a leaf
// of level 4 (count 0). Key 1 lists the shown nodes of a kind first, key 2 every node of a kind,
// each right before its descendants (labels compared without case).
//
// The regime queries: The meal-absence panel shows only when a selected class holds a half-board student over
// the school year, the boarding-absence panel only when one holds a boarder.
//
// - The school year is [F, F + 364], F the base's first day of the year (its last day plays no
//   part); a student counts when a membership of the class overlaps it, whatever its dates.
// - Only the student's present regime counts; a student without regime counts for neither. The
//   default boarder regime counts for both (it has the meals and the boarding).
// - A selected class that no longer exists is skipped. The class, student and membership tables'
//   current records are those of before. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

// The kinds of events a panel shows.
enum TGenreRecapitulatifClasse : uint8_t {
  grcDossiers = 0,
  grcPunitions = 1,
  grcSanctions = 2,
  grcAbsences = 3,
  grcRetards = 4,
  grcAbsencesRepas = 5,
  grcAbsencesInternat = 6,
};
inline constexpr uint8_t NOMBRE_GENRES_RECAPITULATIF = 7;

#pragma pack(push, 1)
struct TNoeudRecapitulatifClasse {
  uint8_t Visible;
  uint8_t Genre;
  TTexteCourt<255> Libelle1, Libelle2, Libelle3, Libelle4;
  int32_t Nombre;  // events under the node; 0 on a leaf
  int32_t Niveau;  // 1 to 4
  TTexteCourt<255> Commentaire;
};
#pragma pack(pop)

extern PXi TableRecapitulatifElevesClasse;
TNoeudRecapitulatifClasse& NoeudRecapitulatifCourant();  // the table's buffer; the table must exist
void CreerTableRecapitulatif(PXi& table);    // empty, an existing one freed first
void LibererTableRecapitulatif(PXi& table);  // null afterwards; nothing when none
// `type` 0: absences, lateness, meal and boarding absences; 1: dossiers, with the dossier screen's
// element totals (reset first, even with no class selected); 2: punishments and sanctions; any
// other only empties the table. `deploiements[k]`: the depth to which kind k's nodes are shown.
// `avecCommentaires`: dossier leaves carry the dossier's comment (the class-council display).
void ChargerRecapitulatifElevesClasse(uint8_t type, const std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF>& deploiements,
                                      TDateTime debut, TDateTime fin, bool avecCommentaires = false);
// Every node of kind `genre` shown when its level is at most `niveau`, hidden otherwise.
void DeployerRecapitulatif(uint8_t genre, int32_t niveau);
// The descendants of node `noeud` take the opposite of the first one's state; when shown, those
// more than one level below stay hidden beyond `niveauDeploiement`. Nothing on a leaf.
void BasculerNoeudRecapitulatif(uint32_t noeud, int32_t niveauDeploiement);
// The shown nodes of kind `genre` in key 1 order: each keeps only the label of its own level.
struct TLigneRecapitulatifClasse {
  std::array<std::string, 4> Libelles;
  int32_t Nombre = 0, Niveau = 0;
  std::string Commentaire;
  uint32_t Noeud = 0;
};
std::vector<TLigneRecapitulatifClasse> DonnerLignesRecapitulatif(uint8_t genre);

// The column layout of a kind: 0 the attendance kinds (3 to 6), 1 the dossiers, 2 punishments and
// sanctions.
uint8_t DonnerDispositionRecapitulatif(uint8_t genre);
// The grid's column widths for size class `classe` (1 to 6): the fixed ones from the layout's
// table, the elastic one (column 3, or 4 with the comment column of the dossiers on the
// class-council display) taking `largeur` less the others, a grid line each, and 8; less
// `largeurBarre` when the rows overflow.
std::vector<int32_t> DonnerLargeursColonnesRecapitulatif(uint8_t disposition, bool avecCommentaires, int32_t classe,
                                                         int32_t largeur, int32_t largeurLigne, bool debordement,
                                                         int32_t largeurBarre);

class TPanel;
class TSpeedButton;
class TBCPuceTitre;
class TLumStringList;
class TGestionLignesRecapitulatif;

// A collapsible recap of one kind of events of the selected classes' students: a header with
// its title and the deployment buttons over a grid of the tree's shown nodes (one row each, the
// node's label at its level's column and its count). A double click on a group row shows or
// hides what it groups; a button shows the tree to its depth. Reads the unit's table at
// `Actualiser`.
class TPanelRecapitulatifElevesClasse : public TLumPanel {
 public:
  TPanelRecapitulatifElevesClasse(TComponent* AOwner, uint8_t genre, uint8_t nombreNiveaux = 4,
                                  bool avecCommentaires = false);
  ~TPanelRecapitulatifElevesClasse() override;

  uint8_t Genre() const { return genre_; }
  uint8_t Disposition() const { return disposition_; }
  int32_t NiveauDeploiement = 4;
  void Actualiser();
  void DefinirTitre(const std::string& texte);
  int32_t NombreLignes() const { return int32_t(lignes_.size()); }
  const std::vector<TLigneRecapitulatifClasse>& Lignes() const { return lignes_; }
  // Lays the header and the grid's columns out for the panel's width and the size class.
  void Retailler();
  void DeployerJusqua(int32_t niveau);  // a deployment button
  void BasculerLigne(int32_t ligne);    // a double click on data row `ligne` (from 1)
  void BoutonProfondeurClick(TComponent* bouton);   // a depth button: its tag is the depth
  void GrilleDblClick(TComponent*);

  TPanel* PanelEntete = nullptr;
  TBCPuceTitre* Titre = nullptr;
  TPanel* PanelBoutons = nullptr;
  std::vector<TSpeedButton*> Boutons;
  TPanel* PanelGrille = nullptr;
  TLumStringList* Grille = nullptr;

 private:
  uint8_t genre_, disposition_;
  bool avecCommentaires_;
  std::vector<TLigneRecapitulatifClasse> lignes_;
  std::unique_ptr<TGestionLignesRecapitulatif> gestion_;
};

bool ExisteEleveDemiPensionDansSelection();
bool ExisteEleveInternatDansSelection();
// The walk callbacks, on the current student.
bool EstEleveCourantDemiPension();
bool EstEleveCourantInternat();

}  // namespace korvale
