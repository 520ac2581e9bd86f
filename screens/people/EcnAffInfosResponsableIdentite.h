// EcnAffInfosResponsableIdentite: the student file's page of the responsible persons and the
// emergency contacts, shown read-only; the user acts through five toggles per person (recipient
// and consent flags), a trash button per person, a sharing button and the pencils of the entry
// windows (EcnAffInfosResponsableSaisieIdentite.h).
// - What the page shows is computed here without a control: the twenty text rows of a person,
//   their tops, the state of each flag toggle, the common state of a flag over several students,
//   the decision a toggle click leads to, the persons a box click changes, the contacts grid.
// - The five flag kinds are one table (`GenresDrapeauxResponsable`): hints, glyph, box caption,
//   the person's field and the operation that changes it on a list of persons.
// - A password is never shown: row 19 reads "********" when a password is set.
// - The page itself (`TFicheAffichageInfosResponsableIdentite`, its panel `PanelEleveResponsable`
//   docked by `AfficherOngletResponsables`) is a description: the row labels, the toggles and the
//   two groups under the title take computed places from what the display last read, so nothing
//   sets a described control's bounds. The students are the selection of the students side list
//   (entry 5), else the student table's current record.
// Texts are Windows-1252, as the base stores them, UTF-8 on the controls. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorResponsable.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

constexpr int32_t kLignesResponsable = 20;
constexpr int32_t kGenresDrapeauResponsable = 5;

// ---------------------------------------------------------------- the flag kinds

struct TGenreDrapeauResponsable {
  const char* CleIndiceOui;  // hint of the toggle when the flag is set
  const char* CleIndiceNon;
  const char* Glyphe;        // resource of the toggle's glyph
  const char* CleCase;       // caption of the box (several students)
  const char* DefautCase;    // its French text (Windows-1252)
  uint8_t TPersonneResponsable::*Champ;
  // Sets the flag of the persons (person values: 2 x record + rank - 2); the recipient kinds keep
  // at least one recipient per record.
  void (*Modifier)(const std::vector<uint32_t>& personnes, uint8_t valeur);
  bool AuMoinsUn;            // recipient kinds: the last person set may not be unset here
  const char* CleAuMoinsUn;  // what is said then
  const char* CleQuestion;   // the question before a flag is unset (format: the person's row 0)
};
const std::array<TGenreDrapeauResponsable, kGenresDrapeauResponsable>& GenresDrapeauxResponsable();

// ---------------------------------------------------------------- the text rows

// The labels of a person's references, resolved by the caller (Windows-1252); the login decoded.
struct TLibellesResponsable {
  std::string Civilite, LienParente, Pays, Situation, Profession, Identifiant;
};
using TLignesResponsable = std::array<std::string, kLignesResponsable>;

// The rows of a person; an empty row shows nothing.
TLignesResponsable LignesResponsable(const TPersonneResponsable& personne, const TLibellesResponsable& libelles);
// The person exists: it has a name or first names.
bool EstResponsablePresent(const TPersonneResponsable& personne);

// The rows that take room on both persons' sides, so that a row stands at the same height on
// both: the name's row always, any other row that shows a text for either person.
using TLignesOccupees = std::array<bool, kLignesResponsable>;
TLignesOccupees LignesOccupeesResponsables(const TLignesResponsable& premier, const TLignesResponsable& second);

// ---------------------------------------------------------------- toggles and boxes

struct TEtatBasculeResponsable {
  bool Visible = false, Active = false, Enfoncee = false;
  const char* CleIndice = "";
};
// The toggle of `genre` for a person shown alone (`selectionnes` students selected).
TEtatBasculeResponsable EtatBasculeResponsable(int32_t genre, int32_t selectionnes,
                                              const TPersonneResponsable& personne,
                                              const TLignesResponsable& lignes);

// The box of a flag over several students: ticked or not when all share it, else greyed.
TCheckBoxState EtatCommunDrapeau(const std::vector<bool>& valeurs);

// What a toggle click does once the right is checked.
enum class TDecisionBascule { Appliquer, Demander, Refuser };
TDecisionBascule DecisionBasculeResponsable(int32_t genre, bool enfoncee, bool autreEnfoncee);

// The persons (sorted, each once) a box of `genre` changes: person `rang` of every record given;
// the administration e-mail leaves out those without an e-mail, the SMS those without a mobile.
struct TResponsableEleve {
  uint32_t Responsable = 0;  // record number
  const TPersonneResponsable* Personne = nullptr;
};
std::vector<uint32_t> PersonnesCaseResponsable(int32_t genre, int32_t rang,
                                               const std::vector<TResponsableEleve>& responsables);

// ---------------------------------------------------------------- on the base
// Students are given by record number; a student without a responsible persons record is left out.

struct TResponsableLu {
  uint32_t Responsable = 0;  // record number
  TArticleResponsable Article{};
};
std::vector<TResponsableLu> ResponsablesDesEleves(const std::vector<uint32_t>& eleves);

// The box of a flag of person `rang` over the students (their persons' common value).
TCheckBoxState EtatCaseResponsables(int32_t genre, int32_t rang, const std::vector<uint32_t>& eleves);
// A box clicked: the flag set to `valeur` on the persons it concerns (`PersonnesCaseResponsable`).
void AppliquerCaseResponsables(int32_t genre, int32_t rang, const std::vector<uint32_t>& eleves, bool valeur);

// A toggle of person `rang` of the student's record went down (`enfoncee`) or up. The dialogue
// shows the refusal's text (answer ignored) or asks the question (true: yes). True when the flag
// was changed; the caller shows the stored state again in every case.
using TDialogueBasculeResponsable = std::function<bool(TDecisionBascule decision, const std::string& texte)>;
bool AppliquerBasculeResponsable(int32_t genre, int32_t rang, uint32_t eleve, bool enfoncee,
                                 const TDialogueBasculeResponsable& dialogue);

// Person `rang` removed from the records of all the students (a second person moves up).
void SupprimerPersonneResponsableEleves(int32_t rang, const std::vector<uint32_t>& eleves);

// ---------------------------------------------------------------- the contacts

// The four rows of a contact's column: identity in upper case (bold), then the personal,
// professional and mobile numbers in pairs, each only when set.
std::array<std::string, 4> LignesContact(const TArticleTelephone& contact);
inline constexpr const char* kAucunContact = "Aucun contact renseign\xE9";

// ---------------------------------------------------------------- the page

class TLumSpeedButton;
class TBCPuceTitre;

class TFicheAffichageInfosResponsableIdentite : public TForm {
 public:
  explicit TFicheAffichageInfosResponsableIdentite(TComponent* AOwner);

  void BtnMultiClick(TComponent* Sender);  // the toggles (Tag: the kind)
  void CBMultiClick(TComponent* Sender);   // the boxes (Tag: the kind)
  void BtnPoubelleRespClick(TComponent* Sender);  // Tag: the person
  void BtnPoubelleResp1MouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void BtnMiseAJourIdentite2Click(TComponent* Sender);
  void BtnMiseAJourContactsClick(TComponent* Sender);
  void BtnDupliquerRespMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void AfficherInfosRespClick(TComponent* Sender);

  // Reads the students and shows their persons, toggles, boxes and contacts.
  void AfficherResponsables();
  // The students shown: entry 5's selection, else the student table's current record.
  std::vector<uint32_t> Eleves() const;

  TPanel *PanelEleveResponsable, *PanelTitre, *PanelHaut, *GBContacts;
  std::array<TPanel*, 2> GBResp{};
  std::array<std::array<TLabel*, kLignesResponsable>, 2> Lignes{};
  std::array<std::array<TPanel*, kLignesResponsable>, 2> Rangees{};  // the row holding each label
  std::array<std::array<TLumSpeedButton*, kGenresDrapeauResponsable>, 2> Bascules{};
  std::array<std::array<TCheckBox*, kGenresDrapeauResponsable>, 2> Cases{};
  std::array<TLumSpeedButton*, 2> Poubelles{}, Crayons{};
  TLumSpeedButton *BtnMiseAJourContacts, *BtnDupliquerResp;
  TBCPuceTitre* PuceTitreContact;
  std::array<std::array<TLabel*, 4>, 3> Contacts{};  // by rank, then row

 private:
  bool Dialoguer(TDecisionBascule decision, const std::string& texte);
  bool rafraichissement_ = false;
  std::vector<TCheckBox*> grisees_;
};

extern TFicheAffichageInfosResponsableIdentite* FicheAffichageInfosResponsableIdentite;
extern bool OngletResponsablesAffiche;
void AfficherOngletResponsables(TWinControl* Parent);
void MasquerOngletResponsables();
void ActualiserOngletResponsables();
void EnregistrerFicheAffichageInfosResponsableIdentite();

}  // namespace korvale
