#pragma once
// EcnAffInfosEleveSaisieDossierMedical: the modal form in which the nurse edits the current
// student's medical record: the doctor's name and telephone, the authorisation of
// hospitalisation, the nurse's comment, and on two tabs the vaccinations (each with its reminder
// date) and the allergies the record links.
// - Every change goes out at once as an order; there is no save step. A student without a record
//   gets one at the first change, attached to him; the filling of the controls sends nothing.
// - The four fields are bound to the record: an entry is written only when it changed, and a
//   refused one shows the stored value again.
// - The list: its creation row opens the chooser of the tab's kind (the ticked informations are
//   linked, the unticked ones unlinked), the reminder cell the date window (on today when there is
//   none), a deletion unlinks the row's information after the usual question. Without the right to
//   enter infirmary data the list has no creation row and edits nothing.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TMaskEdit;
class TCheckBox;
class TMemo;
class TPageControl;
class TTabSheet;
class TButton;
class TLumStringList;
class TCorrecteurOrthographique;

class TFicheAffichageInfosEleveSaisieDossierMedical : public TForm {
 public:
  explicit TFicheAffichageInfosEleveSaisieDossierMedical(TComponent* AOwner);
  ~TFicheAffichageInfosEleveSaisieDossierMedical() override;

  void PanelMedecinMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void PanelTelephoneExit(TComponent* Sender);
  void PanelTelephoneKeyUp(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void CBHospitalisationClick(TComponent* Sender);
  void EditCommentaireMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void PCInfoMedicaleChanging(TComponent* Sender, bool& AllowChange);
  void PCInfoMedicaleChange(TComponent* Sender);
  void ListeInfoMedicaleSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeInfoMedicaleSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void PanelListeInfoMedicaleResize();
  void BtnFermerClick(TComponent* Sender);

  // The current student's record into the controls, then the list.
  void Charger();
  // The list of the active tab's kind again.
  void ActualiserListe();
  // The record exists (created and attached to the student when he had none).
  bool AssurerDossierMedical();
  // The kind the active tab shows (0 vaccines, 1 allergens).
  uint8_t GenreOnglet() const;
  uint32_t InfoDeLigne(int32_t ligne) const;   // data row from 1

  TLumPanel* PanelMedecin;
  TMaskEdit* PanelTelephone;
  TCheckBox* CBHospitalisation;
  TMemo* EditCommentaire;
  TPageControl* PCInfoMedicale;
  TTabSheet *TabVaccinations, *TabAllergies;
  TPanel* PanelListeInfoMedicale;
  TLumStringList* ListeInfoMedicale;
  TButton* BtnFermer;
  TCorrecteurOrthographique* Correcteur = nullptr;

  uint32_t Eleve = 0;              // the current student when the form opened
  uint32_t FDossierMedical = 0;    // 0 while the student has none
  bool FRemplissage = false;
  bool Droit = false;
  std::vector<uint32_t> Infos;     // the list's informations, in label order

 private:
  void DeclarerColonnes();
  void EditerCellule(TLumStringList* liste, int32_t col, int32_t row, bool& continuer);
  void ChoisirInfos();
  void ChoisirRappel(TLumStringList* liste, int32_t col, int32_t row);
  bool Lire(int32_t champ, TValeurChamp& valeur) const;
  bool Ecrire(int32_t champ, const TValeurChamp& valeur);
};

// The form on the current student's record, on its vaccinations tab (else its allergies tab):
// shown modally and freed; true when it closed with its button.
bool SaisirDossierMedical(bool OngletVaccins);
// The form while it is open, else null.
TFicheAffichageInfosEleveSaisieDossierMedical* FicheSaisieDossierMedicalOuverte();

// Registers the form's description with the form builder.
void EnregistrerFicheSaisieDossierMedical();

}  // namespace korvale
