// KorAffFicheService: what the service parameters sheet shows, computed without a window.
//
// - The sheet merges the settings of the selected teaching services over the periods concerned
//   (the selected period, or every period of the services' divisions for the year). A value all
//   of them share is shown; values that differ show "x,xx" in a coefficient panel or the grey
//   state of a check box. `FusionnerFicheService` does the merge over plain facts of each row
//   (`TFaitsLigneFiche`), `CalculerAffichageFicheService` turns the merge into the state of every
//   control; `FaitsFicheService` reads the facts from the base for the default service list.
// - Whether the sheet is shown, and whether it is a window of its own, are two user values kept
//   in the session's settings; a value that is absent, empty or not a whole number reads false.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// ---- The two stored user values ----
inline constexpr const char* CLE_PARAMETRES_SERVICE_VISIBLES = "ParametresServiceVisibles";
inline constexpr const char* CLE_MODE_FICHE_DETACHE = "ModeFicheDetache";
// True for a whole number (optional sign, digits only) whose low byte is not 0.
bool ValeurSessionVraie(std::string_view texte);
bool LireParametresServiceVisibles();
bool LireModeFicheDetache();
void EcrireParametresServiceVisibles(bool visible);
void EcrireModeFicheDetache(bool detache);

// ---- Rounding codes ----
// A merged rounding code as the combo box and its two radio buttons show it: the combo's item
// ("Sans", "1/10", "1/2", "1 pt"; -1 no item), "Supérieure" and "La plus proche"; the limit panel
// is enabled for an item above 0.
struct TModeArrondiAffiche {
  int32_t Element = -1;
  bool Superieure = false;
  bool Proche = false;
  bool LimiteActive() const { return Element > 0; }
};
TModeArrondiAffiche CalculerModeArrondi(int32_t code);
// The code a combo item and the "La plus proche" button give (item 0: none); the inverse of the above.
uint8_t CodeArrondi(int32_t element, bool proche);

// ---- The merge ----
inline constexpr int32_t ETAT_PERIODE_AUCUN_NIVEAU = 1;        // an additional period of none of the levels
inline constexpr int32_t ETAT_PERIODE_CERTAINS_NIVEAUX = 0x7FFF;  // of only some of them

// The settings of one row for one period concerned.
struct TPeriodeFiche {
  int32_t Etat = 0;
  bool MoyenneSousServices = false;
  bool MoyenneDevoirs = false;
  bool Bonus = false;
  bool SeulementAuDessusDe10 = false;
  bool ReferenceMemeClasse = false;
  int32_t CoefficientNoteHaute = 256;
  int32_t CoefficientNoteBasse = 256;
  uint8_t ArrondiEleve = 0;
  uint8_t ArrondiClasse = 0;
  bool Cloturee = false;  // a period is selected and it is closed for the service
};
// The reference service of a sub-service row, read when that row is the only one selected.
struct TReferenceFiche {
  bool Facultatif = false;
  bool CoefficientGeneralModifiable = false;
  bool CoefficientGeneralDivers = false;
  int16_t CoefficientGeneral = 256;
  uint32_t NombreClasses = 0;
  uint32_t NombreServicesRegroupesLies = 0;
};
struct TFaitsLigneFiche {
  bool Principale = true;
  bool SousServicesOuLies = false;  // a principal row with sub-services or linked services
  bool AvecGroupe = false;
  bool Facultatif = false;
  bool CoefficientGeneralModifiable = true;
  bool CoefficientGeneralDivers = false;
  int16_t CoefficientGeneral = 256;
  bool CoefficientSousServiceApplicable = false;
  bool CoefficientSousServiceDivers = false;
  int16_t CoefficientSousService = -2;
  uint32_t NombreClasses = 0;
  uint32_t NombreServicesRegroupesLies = 0;
  bool DevoirSurPeriodeCloturee = false;
  std::vector<TPeriodeFiche> Periodes;
  std::optional<TReferenceFiche> Reference;
};

// Coefficients and weights: fixed point (256 = 1.00), -2 none (or not read), -1 differing.
// Rounding codes: -1 not read, -2 differing.
struct TFusionFicheService {
  int16_t CoefficientGeneral = -2;
  int16_t CoefficientSousService = -2;
  bool CoefficientSousServiceActif = false;
  int32_t CoefficientNoteHaute = -2;
  int32_t CoefficientNoteBasse = -2;
  int32_t ArrondiEleve = -1;
  int32_t ArrondiClasse = -1;
  int32_t DernierEtat = 0;  // the period state read last
  bool MoyenneSousServices = false, MoyenneDevoirs = false;
  bool BonusOui = false, BonusNon = false;
  bool FacultatifOui = false, FacultatifNon = false;
  bool MemeClasse = false, TousEleves = false;
  bool SeulementDixOui = false, SeulementDixNon = false;
  bool PrincipaleAvecGroupe = false;
  bool ToutesPrincipalesParClasse = true;
  bool ReferenceParClasse = false;
  bool PeriodeCloturee = false;
  bool TousDevoirSurPeriodeCloturee = true;
  bool PrincipalesAvecSousServices = false, PrincipalesSimples = false, Secondaires = false;
  bool UnePrincipale() const { return PrincipalesAvecSousServices || PrincipalesSimples; }
};
// The rows in selection order.
TFusionFicheService FusionnerFicheService(const std::vector<TFaitsLigneFiche>& lignes);

// ---- The display ----
enum class TEtatCoche : uint8_t { NonCochee, Cochee, Grisee };
struct TControleFiche {
  bool Visible = false;
  bool Actif = true;
};
struct TCaseFiche {
  bool Visible = true;
  bool Actif = true;
  TEtatCoche Etat = TEtatCoche::NonCochee;
  bool GrisAutorise = false;
};
// What the sheet's display depends on besides the merge.
struct TContexteFicheService {
  uint8_t GenrePeriode = 0;          // 0 none, 1 the year, 2 a period, 3 dates, 4 a period of a list
  std::size_t NombreLignes = 0;      // selected rows
  bool ListeEleves = false;          // the side list shows students
  bool ProfesseurSansFiche = false;  // teacher mode without a teacher record
  uint8_t ModeSelectionPeriode = 0;  // the period panel's selection mode (1: the year)
  bool ModeIdentiqueAnnee = false;   // the last row's service computes alike over the year
};
struct TAffichageFicheService {
  TControleFiche PanelFicheParametres, PanelService, PanelLigne1, PanelLigne3, PanelModeCalcul,
      PanelReferenceBulletin, PanelNotes, LabelCoefficient, PanelCoefficient, PanelCoefSousService,
      PanelCoefficientSousService, LabelCalculMoyenne, PanelPonderer, PanelCoeffHaute, PanelCoeffBasse, PanelArrondir,
      PanelLimiteEleve, PanelLimiteClasse;
  std::string TexteCoefficient, TexteCoefficientSousService, TexteCoeffHaute, TexteCoeffBasse;
  uint16_t TagCoefficientSousService = 0, TagCoeffHaute = 0, TagCoeffBasse = 0;
  TCaseFiche CheckBoxFacultatif, CheckBoxMoyenneSousService, CheckBoxMoyenneDevoir, CheckBoxTousLesEleves,
      CheckBoxElevesMemeClasse, CheckBoxOptionnel, CheckBoxBonus, CBNoteHaute, CBNoteBasse;
  TModeArrondiAffiche ArrondiEleve, ArrondiClasse;
};
// The sheet's controls for a merge; with no row selected, or a period kind other than the year
// or a period, every parameter panel is hidden.
TAffichageFicheService CalculerAffichageFicheService(const TFusionFicheService& f, const TContexteFicheService& c);
// A check box over two opposite facts: grey (and grey allowed) when both were met, else
// checked for the first.
TCaseFiche CaseFiche(bool oui, bool non);
// "x,xx" for -1, else the coefficient's text (empty for -2).
std::string TexteCoefficientFiche(int32_t valeur);

// ---- The period line ----
struct TLignePeriodeFiche {
  bool TitreVisible = false;
  bool FondBlanc = false;        // else the button-face colour
  std::string Titre;             // "EcnFicheServiceMoyenneAnnuelle" or "EcnFicheServiceMoyenne", translated
  std::string TextePeriode;
};
TLignePeriodeFiche CalculerLignePeriodeFiche(uint8_t genrePeriode, const std::string& libellePeriode);

// ---- The year panels ----
struct TPanneauxAnneeFiche {
  bool PanelPeriodeClasse = false;
  int32_t PairesCoefficients = 0;      // 3 trimesters, 2 semesters, 0 none
  uint32_t PremierePlace = 1;          // the period slot of the first pair (1 or 4)
  bool PanelArrondiMoyenneAnnuelle = false;
  bool CasesArrondiActives = false;
  uint8_t ArrondiAnnuel = 0;           // the code whose box is checked (0: none)
};
// `decoupage`: the division kind of the one selected class (0 when not exactly one).
TPanneauxAnneeFiche CalculerPanneauxAnneeFiche(uint8_t genrePeriode, bool listeClasses, std::size_t classesSelectionnees,
                                             int32_t decoupage, bool avecArrondiAnnuel, bool listeEleves,
                                             uint8_t arrondiAnnuel);

// ---- From the base ----
// The facts of the selected rows of the default service list for the selected period (every
// period of their divisions for the year); the period selection is given back afterwards.
std::vector<TFaitsLigneFiche> FaitsFicheService(bool annee);
// The periods of the year of a service: those of each division its classes follow (trimesters
// 1 to 3, semesters 4 and 5, the year 6), several for a group whose classes mix divisions.
std::vector<uint32_t> PeriodesAnneeService(uint32_t service);

}  // namespace korvale
