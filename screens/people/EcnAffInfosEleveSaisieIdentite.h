// EcnAffInfosEleveSaisieIdentite: the modal entry of one student's identity (names, birth,
// nationality, sex, national number, address, mobile, login, password, photo).
// - Every field is written as soon as its entry ends, through the student table's operations;
//   there is no validate button. The student is the first selected one of the student list.
// - Text fields are entered in place over their panel; Enter (key 1) or Tab (key 2) goes on to
//   the next field of the chain by a mouse-up posted to that field's panel at the point of the
//   click that opened the entry.
// - A change that only alters letter case or accents writes nothing; the surname is never
//   emptied; another student's national number is refused; a login has 5 to 32 characters.
// - Passwords are never shown nor typed: the panel shows "*****"; a click asks, then stores a
//   drawn password (upper-case letters and digits) coded, and shows it once in a message.
// - The field rules are plain functions (below), tested without a window.
// Texts are Windows-1252 in the base, UTF-8 in the controls. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

// ---------------------------------------------------------------- rules without controls

// The panel fields entered as text, in the order of the entry chains.
enum class TChampTexteEleve : uint8_t {
  Nom, Prenom, Prenom2, Prenom3, Email, NumeroNational, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, Ville
};

// What a validated text entry writes (Windows-1252): false when nothing is to be written (the
// trimmed text does not differ from `stocke` but for case and accents, or an empty surname).
bool TexteIdentiteAEcrire(TChampTexteEleve champ, const std::string& saisi, const std::string& stocke,
                          std::string& aEcrire);
// A recipient flag after its number or address changed from `ancien` to `nouveau`: a first
// value sets it, an emptied one clears it, any other change keeps `drapeau`.
bool DestinataireApresChangement(const std::string& ancien, const std::string& nouveau, bool drapeau);
// The login typed, trimmed and upper-cased; false when shorter than 5 characters.
bool LoginEleveSaisi(const std::string& saisi, std::string& login);
// What the password panel shows, whatever is stored.
inline constexpr const char* kMotDePasseEleveMasque = "*****";
// The length of a drawn password (within the 6 to 12 characters a student password has).
inline constexpr int32_t kLongueurMotDePasseEleve = 8;
static_assert(kLongueurMotDePasseEleve >= 6 && kLongueurMotDePasseEleve <= 12);

// Refills the list screen of the current side-list kind (teachers, classes, groups, students).
void ActualiserListeSelectionCourante();

// ---------------------------------------------------------------- the window

class TFicheAffInfosEleveSaisieIdentite : public TForm {
 public:
  explicit TFicheAffInfosEleveSaisieIdentite(TComponent* AOwner);

  void AnnulerSaisie(TComponent* Sender);
  // Every text panel (the Tag is the field).
  void LumPanelTexteMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void LumPanelDateNaissanceMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void LumPanelIdentifiantMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void LumPanelMotDePasseMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CBLieuNaissanceChange(TComponent* Sender);
  void BtnLieuNaissanceClick(TComponent* Sender);
  void CBNationaliteChange(TComponent* Sender);
  void BtnNationaliteClick(TComponent* Sender);
  void CBPays1Change(TComponent* Sender);
  void BtnPays1Click(TComponent* Sender);
  void RBSexeClick(TComponent* Sender);
  void MaskPortable1Exit(TComponent* Sender);
  void MaskPortable1KeyUp(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void ImagePhotoDblClick(TComponent* Sender);
  void ImagePhotoMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ButtonSelectionPhotoClick(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);

  // Positions the student, empties the controls, refills the combos and shows the student.
  void Actualiser();

  bool Remplissage = false;  // the program itself fills the controls
  uint32_t Eleve = 0;        // the student shown (record number)
  TPanel* LumPanelIdentite;
  TComboBox *CBLieuNaissance, *CBNationalite, *CBPays1;
  TRadioButton *RBMasculin, *RBFeminin;
  TCheckBox *CBEleveMajeur, *CheckBoxSMS, *CheckBoxEmail1;
  TMaskEdit* MaskPortable1;
  TLumPanel *LumPanelDateNaissance, *LumPanelIdentifiant, *LumPanelMotDePasse, *LumPanelPhoto, *LumPanelIndicatif;
  TImage* ImagePhoto;
  TControl* ButtonSelectionPhoto;
  TOpenPictureDialog* OpenPictureDialogPhoto;  // owned by the window

 private:
  bool PositionnerEleve();
  void EcrireChoixEleve(bool choisi, int16_t champ, uint32_t valeur, uint16_t operation);
  void Saisir(TLumPanel* panel, TChampTexteEleve champ, TPoint clic);
  void Chainer(TLumPanel* suivant, TPoint clic);
  void EffacerIdentite();
  void RemplirCombosIdentite();
  void AfficherIdentite();
  void AfficherPhoto();
  void Ecrit(bool succes);
  TLumPanel* PanneauTexte(TChampTexteEleve champ) const;
};

extern TFicheAffInfosEleveSaisieIdentite* FicheAffInfosEleveSaisieIdentite;
// The modal result (1 after "Fermer"); 2 at once when the window is already open.
int32_t OuvrirSaisieIdentite();
void ActualiserSaisieIdentite();
void FermerSaisieIdentite();
// Registers the window's description (the screens' start-up).
void EnregistrerFicheSaisieIdentiteEleve();

}  // namespace korvale
