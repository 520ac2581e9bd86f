// EcnAffSaisieEntreprise: the company entry window `TFicheSaisieEntreprise` ("Création d'une
// entreprise"), opened from the internship entry window to create a company that hosts
// internships.
// - The user types the company's name. Leaving the name (unless towards "Annuler") looks for
//   companies whose names begin with it; when there are some, the identification window
//   (EcnAffIdentificationEnregistrement) lets the user take one, which ends the entry at once.
//   Otherwise the entry of the first address line starts.
// - Four address lines are typed in place over their panels (32 characters each; Enter or Tab
//   goes on to the next line, then to the postcode), then the postcode and city (chosen among
//   those of the existing companies or typed), the country and the activity (each with a button
//   that opens its editor).
// - "Valider" is enabled exactly when the name is not empty. `SaisirEntreprise` answers true
//   when the window closed with "Valider": the company identified, else the company created
//   with every field typed (a name already taken answers that company unchanged), else none.
//   When the fields of a created company cannot be written, the user is told that the company
//   exists with its name only.
// Texts of the base are Windows-1252, the toolkit's UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "domain/orientation/internships/KorEntreprise.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

// The name, postcode and city lists: an empty item, then the names of every company in name
// order (duplicates kept); the postcodes and cities once each, sorted, after the empty item.
void RemplirListesEntreprise(TComboBox& Noms, TComboBox& CodesPostaux, TComboBox& Villes);

// What the window's validation comes to.
struct TIssueSaisieEntreprise {
  uint32_t Entreprise = 0;   // the company taken or created, 0 none
  bool ModeleRefuse = false; // created, but its other fields could not be written
};
// The company identified, else the company `article` names created and filled from `article`,
// else (the name refused) the company of exactly that name, unchanged.
TIssueSaisieEntreprise EnregistrerSaisieEntreprise(const TArticleEntreprise& article, uint32_t identifiee);

class TFicheSaisieEntreprise : public TForm {
 public:
  explicit TFicheSaisieEntreprise(TComponent* AOwner);
  ~TFicheSaisieEntreprise() override;

  void CBRaisonSocialeExit(TComponent* Sender);
  void LumPanelAdresseMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void LumPanelAdresseMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ComboEnter(TComponent* Sender);
  void ComboBoxCodePostalChange(TComponent* Sender);
  void ComboBoxVilleChange(TComponent* Sender);
  void ComboBoxPaysChange(TComponent* Sender);
  void ComboBoxActiviteChange(TComponent* Sender);
  void BtnPaysClick(TComponent* Sender);
  void BtnActiviteClick(TComponent* Sender);
  void BtnValiderClick(TComponent* Sender);
  // Enter moves on: from the name to the address, from the postcode to the city, the country, the
  // activity, then to "Valider" (to the name while it is empty).
  void Dispatch(TMessage& m) override;
  bool Entree();

  // Valider's state: the window closes with OK once a company is identified; otherwise Valider is
  // enabled exactly when the name is not empty.
  void DefinirEtatValider();
  // The in-place entry of address line `ligne` (1 to 4).
  void SaisirAdresse(int32_t ligne);
  // Once the name is left: the identification of an existing company, else the first address line.
  void ApresRaisonSociale();

  TComboBox* CBRaisonSociale;
  TLumPanel* LumPanelAdresse[4];
  TComboBox* ComboBoxCodePostal;
  TComboBox* ComboBoxVille;
  TComboBox* ComboBoxPays;
  TComboBox* ComboBoxActivite;
  TButton* BtnPays;
  TButton* BtnActivite;
  TButton* BtnAnnuler;
  TButton* BtnValider;

  TArticleEntreprise Article{};
  uint32_t EntrepriseIdentifiee = 0;
};

extern TFicheSaisieEntreprise* FicheSaisieEntreprise;

// True when the window closed with "Valider"; `Entreprise` the company taken or created (0 none).
bool SaisirEntreprise(uint32_t& Entreprise);

void EnregistrerFicheSaisieEntreprise();

}  // namespace korvale
