// EcnAffSaisieMaitreDeStage: the internship master entry window `TFicheSaisieMaitreDeStage`
// ("Création d'un maître de stage"), opened from the internship entry window's masters list to
// create a master of a given company.
// - Name and first names are mandatory. Leaving the name (unless towards "Annuler") looks for
//   masters of the company whose names begin with it; when there are some, the identification
//   window lets the user take one, which ends the entry at once.
// - Then the civility, the e-mail (typed in place; a first address makes the master a mail
//   recipient), the telephones and fax (stored trimmed, without spaces, "-", "." and "/").
// - `SaisirMaitreDeStage` answers true with the master when the window closed with "Valider": the
//   master identified; else a master of the company with the same name and first names (compared
//   as labels), unchanged; else the master created, who keeps the coded login and password the
//   server gave him and receives every other field typed. A refused creation answers false and
//   is shown; a created master whose other fields cannot be written is kept, and the user told.
// Logins and passwords are copied coded, never shown nor traced. Texts of the base are
// Windows-1252, the toolkit's UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

// A new master's record: zeroes, the mark 1 and the base's dialling code.
void InitialiserArticleMaitreDeStage(TArticleMaitreDeStage& Article);

// The name and first-names lists: an empty item, then the names (first names) of the company's
// masters, once each, sorted.
void RemplirListesMaitreDeStage(uint32_t Entreprise, TComboBox& Noms, TComboBox& Prenoms);

struct TIssueSaisieMaitreDeStage {
  uint32_t Maitre = 0;          // the master taken or created, 0 none
  bool CreationRefusee = false; // the creation was refused: `Refus` says why
  bool ModeleRefuse = false;    // created, but his other fields could not be written
  std::string Refus;
};
TIssueSaisieMaitreDeStage EnregistrerSaisieMaitreDeStage(const TArticleMaitreDeStage& article, uint32_t identifie);

class TFicheSaisieMaitreDeStage : public TForm {
 public:
  TFicheSaisieMaitreDeStage(TComponent* AOwner, uint32_t Entreprise);
  ~TFicheSaisieMaitreDeStage() override;

  void ComboBoxNomExit(TComponent* Sender);
  void ComboBoxPrenomsExit(TComponent* Sender);
  void ComboBoxCiviliteChange(TComponent* Sender);
  void BtnCiviliteClick(TComponent* Sender);
  void LumPanelEMailMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CheckBoxDMailClick(TComponent* Sender);
  void MaskExit(TComponent* Sender);
  void BtnValiderClick(TComponent* Sender);
  // The keys that move on: Enter from the name to the first names; Enter or Tab from the first
  // names to the e-mail; Enter from one telephone to the next, from the fax to "Valider" (or, a
  // mandatory field empty, the message and that field); Escape from the civility to the name.
  void Dispatch(TMessage& m) override;
  bool Touche(uint16_t vk);

  void DefinirEtatValider();
  void SaisirEMail();
  // Once the name is left: the identification of an existing master of the company.
  void ApresNom();

  TComboBox* ComboBoxCivilite;
  TComboBox* ComboBoxNom;
  TComboBox* ComboBoxPrenoms;
  TLumPanel* LumPanelEMail;
  TCheckBox* CheckBoxDMail;
  TMaskEdit* MaskFixe;
  TMaskEdit* MaskPort;
  TMaskEdit* MaskFax;
  TButton* BtnAnnuler;
  TButton* BtnValider;

  TArticleMaitreDeStage Article{};
  uint32_t MaitreIdentifie = 0;
};

extern TFicheSaisieMaitreDeStage* FicheSaisieMaitreDeStage;

// True with `Maitre` when the window closed with "Valider" and a master was taken or created;
// false when cancelled or when the creation was refused (the refusal shown).
bool SaisirMaitreDeStage(uint32_t Entreprise, uint32_t& Maitre);

void EnregistrerFicheSaisieMaitreDeStage();

}  // namespace korvale
