// UtilitairesEcrans: small services shared by several screens.
//
// - `ViderMenu`: frees a menu's items, first to last.
// - Family filters (`FiltresFamille`): per family kind (1 teachers, 2 classes, 3 students) the
//   rank, among the families of that kind in name order, of the family whose sub-family the
//   displays show beside each element (0: none). `AjusterFiltreFamille` follows the creations,
//   renamings and deletions of families; `DonnerSousFamilleFiltree` names the current element's
//   sub-family in the shown family. The arithmetic is `FiltreFamilleAjuste`, without a base.
// - Merge fields of letters: the teachers' and the guardians' field names as two tables;
//   `DonnerChampFusion...` give "«name»".
// - Student extraction criteria (`CriteresExtractionEleves`): reset to "everything" after a
//   class, a group or a level is made and after a base is read, except while the base is being
//   read or tables make their default records; `EleveRespecteCriteres` tests the current student
//   through `RespecteCriteres`, a function of the student's facts and the time.
// - `LancerEnvoiDeSMS`: the right and the establishment identifier are checked before any sender
//   runs; the senders of later screens come through `CrochetsEcrans()`.
// - `SaisirParametreTexteSurPanel`: a text of the base parameters entered in place over the
//   panel that shows it.
// - `ActualiserMenusBasesRecentes`, `EnvoyerFichiersSousFamilleClick`,
//   and `DisposerBarreOutils` over the host window's toolbar (`IHoteEcrans::BarreOutils`).
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"
#include "ui/dialogs/ReouvertureBases.h"

namespace korvale {

void ViderMenu(TMenuItem* Menu);

// ---------------------------------------------------------------- family filters
extern std::array<int32_t, 6> FiltresFamille;
// Side-list kind 2 (teachers) -> 1, 3 (classes) -> 2, 5 (students) -> 3, any other -> 0.
uint8_t GenreFamilleAffichage(uint8_t GenreListe);
// The filter after a family of its kind was created (AncienRang 0), renamed or deleted
// (RangFamille 0: deleted); `RangFamille` is the family's rank now.
int32_t FiltreFamilleAjuste(int32_t Filtre, int32_t AncienRang, bool AvecFamille, int32_t RangFamille);
// `Famille`: the family's record number, 0 when it was deleted.
void AjusterFiltreFamille(uint8_t Genre, int32_t AncienRang, uint32_t Famille);
// The current display's element's sub-family in the shown family of its kind; empty when none.
void DonnerSousFamilleFiltree(std::string& Texte);

// ---------------------------------------------------------------- merge fields
extern const std::array<const char*, 21> ChampsFusionProfesseur;
extern const std::array<const char*, 27> ChampsFusionResponsable;
// "«" + the field's name + "»" (Windows-1252; the name cut so that "«" and it hold 25 bytes);
// empty for a number past the table.
void DonnerChampFusionProfesseur(uint8_t No, std::string& Texte);
void DonnerChampFusionResponsable(uint8_t No, std::string& Texte);

// ---------------------------------------------------------------- extraction criteria
struct TCriteresExtractionEleves {
  uint8_t GenreCritere = 0;  // 0 classes, 1 groups, 2 levels
  TListeNumeros Classes{}, Groupes{}, Niveaux{}, Regimes{};  // regime 0: without regime
  uint8_t OptionExtraction1 = 0;
  uint8_t MineursSeulement = 0;
  uint8_t OptionExtraction2 = 0;
  int32_t ValeurExtraction = 0;
};
extern TCriteresExtractionEleves CriteresExtractionEleves;

// What the criteria read of a student.
struct TFaitsEleveCriteres {
  double DateNaissance = 0;          // 0: unknown
  std::vector<uint32_t> Classes;     // over the whole time span
  std::vector<uint32_t> Groupes;
  std::vector<uint32_t> Niveaux;     // the levels of those classes
  uint32_t Regime = 0;
};
// Of age from the 18th birthday by the calendar (a 29 February birthday: 1 March of a common
// year), wherever a student's age is asked: the extraction criteria and the student screens.
// The time of day of `Aujourdhui` does not count; date of birth 0: never.
bool EstEleveMajeur(double DateNaissance, double Aujourdhui);
bool RespecteCriteres(const TCriteresExtractionEleves& Criteres, const TFaitsEleveCriteres& Eleve, double Maintenant);

void InitialiserCriteresExtraction();
void ReinitialiserCriteresExtraction();
bool EleveRespecteCriteres();   // the student table's current record, now
void LibererCriteresExtraction();

// ---------------------------------------------------------------- commands
void LancerEnvoiDeSMS();
extern std::array<TElementsMenuReouverture, 3> MenusBasesRecentes;
void ActualiserMenusBasesRecentes();
// Sender: a menu item whose Tag is the sub-family's record number.
void EnvoyerFichiersSousFamilleClick(TComponent* Sender);

// The toolbar's layout for the class council: the first panel at its width, the masked control
// hidden, the groups laid out again by their stack, the moved button beside its marker.
void DisposerBarreOutils(TCustomForm* Fiche);

// ---------------------------------------------------------------- base-parameter texts
// The text of the base parameters that `code`'s setter writes, entered in place over `panel`
// (at most `longueur` characters, Enter or Tab validate). A click while another in-place entry is
// open only ends that entry. A validated text is stored through the setter (which keeps what
// the field holds); the panel then shows `stocke()` (the stored Windows-1252 text) again.
// True when a text was validated.
bool SaisirParametreTexteSurPanel(TControl* panel, uint32_t code, int32_t longueur, std::string (*stocke)());

}  // namespace korvale
