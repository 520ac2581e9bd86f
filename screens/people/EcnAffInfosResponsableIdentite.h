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
// Texts are Windows-1252, as the base stores them. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorResponsable.h"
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

// The tops of the rows of both persons (left 18) and the height of the upper panel: from 30,
// rows 8, 12 and 18 five pixels lower, 20 pixels more after a row that shows a text for either.
struct TPlacementLignesResponsables {
  std::array<int32_t, kLignesResponsable> Hauts{};
  int32_t HauteurPanneau = 0;
};
TPlacementLignesResponsables PlacerLignesResponsables(const TLignesResponsable& premier,
                                                     const TLignesResponsable& second);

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

}  // namespace korvale
