// EcnAffInfosResponsableSaisieIdentite: the entry of a student's guardians (two persons of one
// guardian record) and of its three emergency contacts, and what that entry picks from the
// situations, the professions and the kinship links.
// - The combos are the fillers of AffichageTableEnComboBox.h (`TUtilitaireAffichageSituation`,
//   `TUtilitaireAffichageProfession`, `TUtilitaireAffichageLienParente`).
// - `ChoisirSituation`, `ChoisirProfession` and `ChoisirLienParente` show the tick-list window on
//   the table, in key 2 order, with three columns (national code, short label, label) edited in
//   place; the creation row collects the code and the short label and creates the value when its
//   label is validated; a deletion refuses a value in use. On True the table's current record is
//   the chosen value. The situations' title row is twice as high as the other rows.
// - With a profession (resp. a situation) given, the situations (resp. professions) that go with
//   it are marked: compatible situations in black and the others in grey, compatible professions
//   in bold. Nothing is marked when none goes with it.
// - `TFicheAffichageInfosResponsableSaisieIdentite` is one modal window in two modes: 0 the two
//   persons (`SaisirIdentiteResponsables`), 1 the emergency contacts (`SaisirContactsUrgence`).
//   Every field is written as soon as its entry ends; "Fermer" runs the close check in mode 0.
//   The window works on the student whose file is open (the first selected one of the students
//   side list, else the student table's current record); with several students selected only
//   the recipient and consent boxes act, on all of them.
// - Passwords are never shown: the field shows "********" when one is set, and its entry starts
//   empty (a person without one is offered a drawn 12-character password, shown in the entry).
// - The enabling rules, the caption, the e-mail consents and the close check are plain functions
//   of facts (`TFaitsSaisieResponsables` ...), tested without a window.
// Texts are Windows-1252 in the base, UTF-8 in the controls. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/KorResponsable.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/Combos.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

bool ChoisirSituation(uint32_t Profession);
bool ChoisirProfession(uint32_t Situation);
bool ChoisirLienParente();

// The code and the short label typed on a creation row, shared by the three lists; both are
// emptied after every attempt to create a value.
extern std::string CodeSconetEnAttente, LibelleCourtEnAttente;

// ---------------------------------------------------------------- rules without controls

// What the enabling rules read: N selected students, the right to change students, the student
// has information (I), it has a guardian record (G), and each person's e-mail and mobile fields
// are not empty.
struct TFaitsSaisieResponsables {
  int32_t Selectionnes = 1;
  bool Droit = false, AvecInformation = false, AvecResponsable = false;
  std::array<bool, 2> AvecEmail{}, AvecPortable{};
};
struct TEtatSaisieResponsables {
  bool PanneauPersonnes = false;  // I
  bool NomPremier = false;        // E1: R, N < 2 and I; also every contact field
  bool AutresChamps = false;      // E2: E1 and G; the attached buttons show under it
  std::array<bool, 2> CasesEmail{}, CasesSMS{};
  bool CasesDestinataires = false;
};
TEtatSaisieResponsables CalculerEtatSaisieResponsables(const TFaitsSaisieResponsables& f);

// The caption (Windows-1252): two spaces, then the count of selected students, or the student's
// name (first name then name) after the mode's key, or the no-information text.
std::string TitreSaisieResponsables(int32_t mode, int32_t selectionnes, bool avecInformation,
                                    const std::string& nomEleve);

// A whole text that is an e-mail address: dot-separated atoms or quoted strings, "@", then at
// least two dot-separated labels, each starting with a letter, of letters, digits and hyphens,
// not ending with a hyphen.
bool EstEmailValide(std::string_view texte);

// The close check: the problem lines (Windows-1252), empty when the window may close at once.
struct TFaitsFermetureResponsables {
  std::array<std::string, 2> Emails;
  std::array<bool, 2> DestinatairesBulletins{}, DestinatairesCourrier{};
};
std::vector<std::string> ProblemesSaisieResponsables(const TFaitsFermetureResponsables& f);

// A person's e-mail changed to `email`: a first address sets the administration's consent, an
// emptied one clears it; the teachers' consent is cleared on every change.
void AppliquerEmailResponsable(TPersonneResponsable& personne, const std::string& email);
// What a password entry stores: the trimmed text in upper case; false when shorter than 6.
bool MotDePasseResponsableSaisi(const std::string& texte, std::string& motDePasse);
// A login entry is long enough: more than 4 characters once trimmed.
bool EstIdentifiantResponsableAssezLong(const std::string& texte);
// What a password field shows: "********" when a password is set, else nothing.
std::string TexteMotDePasseAffiche(const TPersonneResponsable& personne);

// ---------------------------------------------------------------- the window

class TFicheAffichageInfosResponsableSaisieIdentite : public TForm {
 public:
  TFicheAffichageInfosResponsableSaisieIdentite(TComponent* AOwner, int32_t mode);

  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  // The text panels of both persons (the Tag tells the person and the field).
  void LumPanelChampMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void LumPanelMDPMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void p(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);  // the logins
  void MaskTelephoneExit(TComponent* Sender);
  void MaskTelephoneKeyUp(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  void CBCiviliteChange(TComponent* Sender);
  void CBSituationChange(TComponent* Sender);
  void CBProfessionChange(TComponent* Sender);
  void CBPaysChange(TComponent* Sender);
  void CBLienParenteChange(TComponent* Sender);
  void OvcAttachedButtonCiviliteClick(TComponent* Sender);
  void OvcAttachedButtonSituationClick(TComponent* Sender);
  void OvcAttachedCBProfessionClick(TComponent* Sender);
  void OvcAttachedCBLienDeParenteClick(TComponent* Sender);
  void BtnNationaliteClick(TComponent* Sender);
  void CheckBoxDestinataireClick(TComponent* Sender);
  void CheckBoxDestCourrierClick(TComponent* Sender);
  void CheckBoxSMSRespClick(TComponent* Sender);
  void CheckBoxEmailClick(TComponent* Sender);
  void CBDEmailProfClick(TComponent* Sender);
  // The contacts panel.
  void LumPanelPersonneDblClick(TComponent* Sender);
  void AnnulerSaisie(TComponent* Sender);
  void MaskContactExit(TComponent* Sender);
  void MaskContactKeyUp(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  // The SMS consents of a contact's personal or professional number, from a box whose Tag is the
  // rank (no control of the window is bound to them); a missing contact is created empty.
  void CheckBoxSMSContactPersoMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void CheckBoxSMSContactProMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  // The state and the content, read again from the base.
  void ActualiserEtatSaisieResponsables();
  void ActualiserSaisieResponsables();

  const int32_t Mode;
  bool Remplissage = false;  // the program itself fills the controls
  uint32_t Eleve = 0;        // the student whose file is open
  TPanel *PanelEleveResp, *PanelEleveContact;
  TButton* BtnFermer;

 private:
  struct TControlesPersonne {
    std::vector<TLumPanel*> Panneaux;  // by field (see the unit)
    TLumPanel *MotDePasse, *Identifiant;
    TComboBox *Civilite, *Pays, *Situation, *Profession, *LienParente;
    TMaskEdit *Fixe, *Portable, *Bureau;
    TCheckBox *Email, *EmailProf, *SMS, *Destinataire, *DestCourrier;
    TLabel* LienDeParente;
    std::vector<TControl*> Boutons;  // the attached buttons
  };
  struct TControlesContact {
    TLumPanel* Identite;
    std::array<TMaskEdit*, 3> Numeros;  // personal, professional, mobile
  };
  std::array<TControlesPersonne, 2> personnes_;
  std::array<TControlesContact, 3> contacts_;
  // The states shown greyed, so a click on one ticks it.
  std::vector<TCheckBox*> grisees_;

  bool PositionnerEleve() const;
  bool AvecResponsable() const;
  bool LireResponsable();
  void SaisirChamp(int32_t rang, int32_t champ);
  void Ecrire();
  void AfficherPersonne(int32_t rang);
  void AfficherMotDePasse(int32_t rang);
  void AfficherContacts();
  void ViderSaisieResponsables();
  void RemplirCombos();
  void SelectionnerCombos();
  void AppliquerCase(TCheckBox* caseACocher, int32_t rang, int32_t genre);
  void MontrerCase(TCheckBox* caseACocher, TCheckBoxState etat);
  int32_t NombreSelectionnes() const;
  std::vector<uint32_t> ElevesConcernes() const;
  void ModifierAccordSMSContact(TComponent* Sender, bool professionnel);
};

extern TFicheAffichageInfosResponsableSaisieIdentite* FicheAffichageInfosResponsableSaisieIdentite;
// The modal result; 2 when the window already shows.
int32_t SaisirIdentiteResponsables();
int32_t SaisirContactsUrgence();
// Registers the window's description (the screens' start-up).
void EnregistrerFicheSaisieResponsables();

}  // namespace korvale
