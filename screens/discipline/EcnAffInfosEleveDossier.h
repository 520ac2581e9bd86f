#pragma once
// EcnAffInfosEleveDossier: the school-life dossier page of the student file. For the students
// selected in the side list it lists their dossiers (one coloured band per dossier, then the rows
// of its elements when it is expanded) and, above the list, six recap panels counting the
// students' absences, lateness, exemptions, punishments, sanctions and communications of the
// school year. When the side list is the classes list and no student is selected, the class recap
// panel of the selected classes' dossiers replaces the list.
// - The title says what the selection allows: red when nothing is selected, blue for a student
//   without information (the recap panels hidden), black otherwise (`DeciderTitreDossierEleve`).
// - The rows come from the dossier row table (KorLignesDossierEleve), rebuilt at each refresh
//   for the selected students and the school year.
// - Activation creates the form through the memorised-forms register, docks its main panel in the
//   host and fills it; deactivation frees the row table and the class recap, and queues the form.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/discipline/KorLignesDossierEleve.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TBCPuceTitre;
class TLumStringList;
class TPanelRecapitulatifElevesClasse;
class TGestionLignesDossierEleve;

// ---------------------------------------------------------------- rules without a window

struct TFaitsDossierEleve {
  bool ListeClasses = false;       // the side list is the classes list
  int32_t Classes = 0, Eleves = 0;
  std::string NomClasse, NomEleve;  // the one class / student (Windows-1252)
  bool EleveSansInformation = false;
};
enum class TCouleurTitreDossier : uint8_t { Noir, Rouge, Bleu };
struct TTitreDossierEleve {
  std::string Texte;               // Windows-1252, three spaces first
  TCouleurTitreDossier Couleur = TCouleurTitreDossier::Noir;
  bool ModeClasse = false;         // the class recap replaces the list
  bool RecapitulatifsVisibles = true;
};
TTitreDossierEleve DeciderTitreDossierEleve(const TFaitsDossierEleve& f);

// The list's column widths (element, date, staff, guardian, comment, web) for a size class (1 to
// 10) and the list's client width: the comment takes what the others leave, never less than 0.
std::vector<int32_t> DonnerLargeursColonnesDossier(int32_t classeTaille, int32_t largeur, int32_t largeurLigne,
                                                   bool debordement, int32_t largeurBarre);

// The recap panels' order on screen (their tags, the element kinds, in that order).
inline constexpr uint8_t OrdreRecapitulatifsDossier[6] = {0, 1, 5, 2, 3, 4};

// ---------------------------------------------------------------- the page

class TFicheAffichageInfosEleveDossier : public TForm {
 public:
  explicit TFicheAffichageInfosEleveDossier(TComponent* AOwner);
  ~TFicheAffichageInfosEleveDossier() override;

  void PanelInfosEleveDossierResize();
  void ListeDossierEleveDblClick();

  // Refreshes the title, the list or the class recap, and the recap panels from the selection.
  void AfficherDossiers();
  // Rebuilds the rows of the selected students and the recap counts.
  void ActualiserListe();
  void Retailler();

  TLumPanel *PanelInfosEleveDossier, *PanelTitreEleveDossier;
  TPanel *GBRecap, *PanelRecapitulatif, *GBListe, *PanelRecapitulatifClasse;
  TBCPuceTitre *TitreRecap, *TitreListe;
  TLumPanel* PanelsRecap[6];   // by element kind 0 to 5
  TLumStringList* ListeDossierEleve;
  TPanelRecapitulatifElevesClasse* RecapitulatifClasse = nullptr;

  bool ModeClasse = false;
  TTitreDossierEleve Titre;
  std::vector<uint32_t> Eleves;             // the selected students, in the side list's order
  std::vector<TLigneDossierEleve> Lignes;   // the rows shown, in the row table's order

 private:
  void DeclarerColonnes();
  void AfficherRecapitulatifs();
  void PeindreLigneDossier(TCanvas& c, const std::string& colonne, uint32_t position, const TRect& r);
  std::unique_ptr<TGestionLignesDossierEleve> gestion_;
};

extern TFicheAffichageInfosEleveDossier* FicheAffichageInfosEleveDossier;
extern bool FicheDossierEleveAffichee;

void AfficherFicheDossierEleve(TWinControl* Panneau);
void AfficherDossiersEleve();
void MasquerFicheDossierEleve();

// Registers the description and installs the page's hooks (the student file's page, the
// selection's refreshes).
void InitialiserAffichageInfosEleveDossier();

}  // namespace korvale
