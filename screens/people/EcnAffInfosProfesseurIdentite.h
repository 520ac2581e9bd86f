// EcnAffInfosProfesseurIdentite: the identity card of the teacher selected on the main display:
// his name, address and contact details, his account and rights, and three toggles for his
// communication permissions (SMS, e-mail, e-mail with parents).
// - What the card shows is computed here without a control (`CalculerCarteProfesseur`) from the
//   teacher's facts; the screen that hosts the card creates its labels and buttons and copies the
//   result onto them.
// - The three toggles are one table (`BasculesProfesseur`): hints, question before a permission
//   is withdrawn, the bit they stand for.
// - A password is never shown: the account row reads "********" when one is set.
// - The card's host (`TFicheAffichageInfosProfesseurIdentite`, its panel `PanelProfesseurIdentite`
//   docked by `AfficherCarteProfesseur`) is a description of stacked groups and rows: the photo,
//   the column of identity rows (the name's row carrying the toggles) and the free text beside
//   it, then the account rows; a hidden row takes no room. The teachers are the selection of
//   the teachers side list (entry 2), else the teacher table's current record.
// Texts are Windows-1252 (UTF-8 on the controls). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// The teacher's facts, read by the caller (Windows-1252, the login decoded).
struct TFaitsIdentiteProfesseur {
  int32_t Selectionnes = 1;
  bool VoirPhotos = false;
  std::string Nom, Prenom;
  std::array<std::string, 4> Adresse;
  std::string CodePostal, Ville, Complement;
  std::string Telephone, TelephoneInternational;  // as stored
  std::string EMail2;
  uint8_t DrapeauxEMail2 = 0;  // bit 0 e-mail allowed, bit 1 e-mail with parents allowed
  bool SMSAutorise = false;
  std::string ClassesPrincipal;  // the classes of which he is principal teacher
  std::string Identifiant;
  bool AvecMotDePasse = false;
  std::string Profil;
  bool AutorisationCDT = false;  // logbook authorised by the inspector
};

struct TLibelleCarteProfesseur {
  std::string Texte;
  bool Visible = false, Gras = false;
};
struct TBoutonCarteProfesseur {
  bool Visible = false, Enfonce = false;
  const char* CleIndice = "";
};
struct TCarteProfesseur {
  std::array<TLibelleCarteProfesseur, 10> Identite;
  std::array<TLibelleCarteProfesseur, 5> Legendes, Valeurs;  // account rows
  std::array<TBoutonCarteProfesseur, 3> Boutons;  // SMS, e-mail, e-mail with parents
};

TCarteProfesseur CalculerCarteProfesseur(const TFaitsIdentiteProfesseur& f);

struct TBasculeProfesseur {
  const char* CleIndiceOui;
  const char* CleIndiceNon;
  const char* CleQuestion;  // asked (format: the teacher's name) before a permission is withdrawn
  uint8_t Bit;              // bit of the second e-mail's flags; 0xFF: the SMS flag
};
const std::array<TBasculeProfesseur, 3>& BasculesProfesseur();

// ---------------------------------------------------------------- on the base

// The facts of teacher `professeur` (record number) read from his record and his information
// record; the login decoded, the password only told as set or not.
TFaitsIdentiteProfesseur LireFaitsIdentiteProfesseur(uint32_t professeur, int32_t selectionnes);

// Toggle `bouton` (0 SMS, 1 e-mail, 2 e-mail with parents) of the teachers went down
// (`enfonce`) or up: a withdrawal is asked first (`demander` with the question's text; false
// skips that teacher). The e-mail bits are set only on a second address that is not empty.
using TQuestionCarteProfesseur = std::function<bool(const std::string& texte)>;
void AppliquerBasculeProfesseur(int32_t bouton, const std::vector<uint32_t>& professeurs, bool enfonce,
                                const TQuestionCarteProfesseur& demander);

// ---------------------------------------------------------------- the host

class TLumSpeedButton;

class TFicheAffichageInfosProfesseurIdentite : public TForm {
 public:
  explicit TFicheAffichageInfosProfesseurIdentite(TComponent* AOwner);

  void BasculerAutorisationProfesseur(TComponent* Sender);  // the three toggles (Tag: 0 to 2)
  void RemplirIdentiteProfesseur();

  std::vector<uint32_t> Professeurs() const;
  TPanel *PanelProfesseurIdentite, *GBIdentite, *GBCompte, *PanelPhoto;
  TImage* ImagePhoto;
  std::array<TLabel*, 10> Identite{};
  std::array<TLabel*, 5> Legendes{}, Valeurs{};
  std::array<TLumSpeedButton*, 3> Boutons{};
  const TCarteProfesseur& Carte() const { return carte_; }

 private:
  bool remplissage_ = false;
  TCarteProfesseur carte_{};
};

extern TFicheAffichageInfosProfesseurIdentite* FicheAffichageInfosProfesseurIdentite;
extern bool CarteProfesseurAffichee;
void AfficherCarteProfesseur(TWinControl* Parent);
void MasquerCarteProfesseur();
// Fills the card again and shows the teacher's photo (when the card is docked).
void AfficherIdentiteProfesseur();
void EnregistrerFicheAffichageInfosProfesseurIdentite();

}  // namespace korvale
