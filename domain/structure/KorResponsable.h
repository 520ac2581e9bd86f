#pragma once
// The guardian table (".REP", table code 33, request family 0x26, counter word 30): one
// 1036-byte record holds up to two persons responsible for students (a 12-byte head, then two
// 512-byte person blocks). A student points to one record; a person is designated by the record
// and its rank, 1 or 2 (or by one person value, KorResponsableRecherches.h).
//
// Declared once as a description (KorResponsable.cpp) read by the domain engine: three table-file
// layouts (700 bytes before 9.0.0, 956 before 10.0.0, 1024 from then on) and two mono-file
// layouts (700 before 9.0.0.0, 1024 from then on), thirteen keys, the blank record. The
// operations are KorResponsableOperations.h; the read side KorResponsableRecherches.h.
//
// Invariants:
//   1. `Marque` (the selection mark) lives in memory only: 1 after every read and creation;
//   2. a person's login is unique among all persons of the table (checked on every change, not
//      by a key), and a SCONET identifier is held by one person at most (-1: none);
//   3. a creation raises the ident counter by two;
//   4. a record read from a mono-file gets a 12-character password for every person without one.
// Main thread only, like every table of the base.
//
// ---- Guardians ----
// - One record holds two persons; the description lists one person's fields once
//   (`CHAMPS_PERSONNE_RESPONSABLE`) and expands it for both ranks, the enumerators suffixed by the
//   rank (`ChampResponsable::Nom1`, `Nom2`); `ChampResponsable::DePersonne(champ1, rang)` gives a
//   rank's field. Layouts and keys are written with the same per-person macros.
// - Older layouts keep the children counts once in a 20-byte head: they are read into person 1
//   and copied to person 2 by the layout's completer, which also sets what the layout lacks. The
//   mono-file has its own layouts (`DispositionsMonoFichier`) whose completers also draw missing
//   passwords.
// - The counter moves by two per creation: the unit raises it by one before the engine's `Creer`
//   (which takes the next ident) and lowers it again when the record does not go in.
// - An empty login is no login: persons without one never clash on the login rule.
// - Login texts from a name and a first name are built once for students and guardians
//   (`TexteLoginNomPrenom`, `LoginCodeUnique` in KorEleveLogins.h), each table giving its own
//   "already used" test.
// - The guardian orders' field changes go through `ServicesResponsable().ExecuterOrdre` when the
//   order unit installed it, else they are written directly.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TPersonneResponsable {
  TTexteCourt<25> Nom, Prenom;
  TTexteCourt<32> Adresse1, Adresse2, Adresse3, Adresse4;
  TTexteCourt<10> CodePostal;
  TTexteCourt<32> Ville;
  uint32_t Pays;  // ".PAY"
  TTexteCourt<60> EMail;
  // Set by the imports from the national registry: the person has an e-mail address; the
  // person's address is not to be passed on. Bytes that older layouts leave unused (zeros).
  uint8_t EMailPresent, SansCommunicationAdresse;
  uint8_t Libre295;
  uint32_t Situation, Civilite;  // ".SIT", ".CIV"
  uint8_t SansSecondResponsable;  // person 1 only: the record has no second person
  uint8_t DestinataireBulletin, DestinataireCourrier;
  TTexteCourt<16> MotDePasse;  // coded
  TTexteCourt<20> TelephoneFixe, IndicatifPortable, TelephonePortable, TelephoneBureau;
  uint8_t DestinataireSMS, AccepteEMailAdministration, AutEmailProf, MotDePassePersonnalise;
  uint8_t Marque;                               // memory only
  TTexteCourt<36> Identifiant, IdentifiantENT;  // coded
  uint8_t Libre487;
  uint32_t Profession;      // ".PON"
  int32_t IdentSconetResp;  // -1: none
  uint8_t IndicateurComplementaire;
  uint8_t Libre497[3];
  int32_t NombreEnfantsACharge, NombreEnfantsSecondDegre, NombreEnfantsEtablissement;
};
struct TArticleResponsable {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroResponsableGEP;
  TPersonneResponsable Personnes[2];
};
#pragma pack(pop)
static_assert(sizeof(TPersonneResponsable) == 512 && sizeof(TArticleResponsable) == 1036);
static_assert(offsetof(TPersonneResponsable, Pays) == 228 && offsetof(TPersonneResponsable, EMail) == 232 &&
              offsetof(TPersonneResponsable, EMailPresent) == 293 &&
              offsetof(TPersonneResponsable, SansCommunicationAdresse) == 294 &&
              offsetof(TPersonneResponsable, Situation) == 296 && offsetof(TPersonneResponsable, MotDePasse) == 307 &&
              offsetof(TPersonneResponsable, TelephoneFixe) == 324 &&
              offsetof(TPersonneResponsable, DestinataireSMS) == 408 && offsetof(TPersonneResponsable, Marque) == 412 &&
              offsetof(TPersonneResponsable, Identifiant) == 413 &&
              offsetof(TPersonneResponsable, IdentifiantENT) == 450 &&
              offsetof(TPersonneResponsable, Profession) == 488 &&
              offsetof(TPersonneResponsable, IndicateurComplementaire) == 496 &&
              offsetof(TPersonneResponsable, NombreEnfantsACharge) == 500);
static_assert(offsetof(TArticleResponsable, Personnes) == 12);

// Person `rang` (1 or 2) of a record.
inline TPersonneResponsable& PersonneResponsable(TArticleResponsable& a, int32_t rang) {
  return a.Personnes[rang == 2 ? 1 : 0];
}
inline const TPersonneResponsable& PersonneResponsable(const TArticleResponsable& a, int32_t rang) {
  return a.Personnes[rang == 2 ? 1 : 0];
}
inline bool EstRangResponsable(uint32_t rang) { return rang == 1 || rang == 2; }

// The fields of one person, in memory order; the description holds them twice (person 1, then
// person 2), their enumerators suffixed by the rank (ChampResponsable::Nom1, Nom2 ...).
#define CHAMPS_PERSONNE_RESPONSABLE(X, rang)                                                                \
  X(Nom, champ::Texte, rang) X(Prenom, champ::Texte, rang) X(Adresse1, champ::Texte, rang)                  \
  X(Adresse2, champ::Texte, rang) X(Adresse3, champ::Texte, rang) X(Adresse4, champ::Texte, rang)           \
  X(CodePostal, champ::Texte, rang) X(Ville, champ::Texte, rang) X(Pays, champ::Reference(".PAY").Effacer(), rang)    \
  X(EMail, champ::Texte, rang) X(EMailPresent, champ::Valeur, rang)                                      \
  X(SansCommunicationAdresse, champ::Valeur, rang) X(Situation, champ::Reference(".SIT").Effacer(), rang)                                 \
  X(Civilite, champ::Reference(".CIV").Effacer(), rang) X(SansSecondResponsable, champ::Valeur, rang)                 \
  X(DestinataireBulletin, champ::Valeur, rang) X(DestinataireCourrier, champ::Valeur, rang)                 \
  X(MotDePasse, champ::Code, rang) X(TelephoneFixe, champ::Texte, rang)                                     \
  X(IndicatifPortable, champ::Texte, rang) X(TelephonePortable, champ::Texte, rang)                         \
  X(TelephoneBureau, champ::Texte, rang) X(DestinataireSMS, champ::Valeur, rang)                            \
  X(AccepteEMailAdministration, champ::Valeur, rang) X(AutEmailProf, champ::Valeur, rang)                   \
  X(MotDePassePersonnalise, champ::Valeur, rang) X(Marque, champ::MemoireSeule, rang)                       \
  X(Identifiant, champ::Code, rang) X(IdentifiantENT, champ::Code, rang)                                    \
  X(Profession, champ::Reference(".PON").Effacer(), rang) X(IdentSconetResp, champ::Valeur, rang)                     \
  X(IndicateurComplementaire, champ::Valeur, rang) X(NombreEnfantsACharge, champ::Valeur, rang)             \
  X(NombreEnfantsSecondDegre, champ::Valeur, rang) X(NombreEnfantsEtablissement, champ::Valeur, rang)

#define KORVALE_CHAMP_PERSONNE_ENUMERE(nom, nature, rang) nom##rang,
#define KORVALE_CHAMP_PERSONNE_DECRIT(nom, nature, rang)                                                    \
  ::korvale::TChampTable{#nom #rang,                                                                        \
                         static_cast<uint16_t>(offsetof(TArticleResponsable, Personnes) +                   \
                                               (rang - 1) * sizeof(TPersonneResponsable) +                  \
                                               offsetof(TPersonneResponsable, nom)),                        \
                         static_cast<uint16_t>(sizeof(TPersonneResponsable::nom)), ::korvale::nature},
namespace ChampResponsable {
using TArticleChamps = TArticleResponsable;
enum : int16_t {
  Ident,
  NumeroResponsableGEP,
  CHAMPS_PERSONNE_RESPONSABLE(KORVALE_CHAMP_PERSONNE_ENUMERE, 1)
      CHAMPS_PERSONNE_RESPONSABLE(KORVALE_CHAMP_PERSONNE_ENUMERE, 2) NombreChamps
};
inline constexpr int16_t ParPersonne = Nom2 - Nom1;
// Field `champ1` (a person-1 enumerator) of person `rang`.
constexpr int16_t DePersonne(int16_t champ1, int32_t rang) {
  return static_cast<int16_t>(champ1 + (rang == 2 ? ParPersonne : 0));
}
inline constexpr ::korvale::TChampTable CHAMPS[] = {
    {"Ident", 4, 4, champ::Valeur},
    {"NumeroResponsableGEP", 8, 4, champ::Valeur},
    CHAMPS_PERSONNE_RESPONSABLE(KORVALE_CHAMP_PERSONNE_DECRIT, 1)
        CHAMPS_PERSONNE_RESPONSABLE(KORVALE_CHAMP_PERSONNE_DECRIT, 2)};
static_assert(std::size(CHAMPS) == NombreChamps);
}  // namespace ChampResponsable

extern const TDescriptionTable DESCRIPTION_RESPONSABLE;

// Key comparer of two coded passwords (short strings of `longueur` - 1 characters): their
// decoded texts, as the coded logins are compared.
int32_t ComparerMotsDePasseCodes(const void* premier, const void* second, int32_t longueur);

// What the guardians need of units that other lanes build (absent: nothing, or "none").
struct TServicesResponsable {
  // The networked base's guardian-check flag or the server's repair flag: the full repairs run.
  TCrochetUnique<bool()> ReparationsDemandees{"TServicesResponsable::ReparationsDemandees"};
  // The label of a civility record (absent: empty).
  TCrochetUnique<std::string(uint32_t civilite)> LibelleCivilite{"TServicesResponsable::LibelleCivilite"};
  // Whether a mobile number (prefix and number) can receive the school's SMS (absent: any
  // number that is not empty).
  TCrochetUnique<bool(const std::string& indicatif, const std::string& numero)> EstNumeroSMSValide{"TServicesResponsable::EstNumeroSMSValide"};
  // The guardian orders (civility, profession, situation, SCONET identifier, teachers' e-mail
  // consent): field `champ1` (a person-1 field) of person `rang` of each record set to `valeur`.
  // Absent, the field is written here as the order does on the server.
  TCrochetUnique<bool(int16_t champ1, const std::vector<uint32_t>& responsables, uint32_t valeur, int32_t rang)>
      ExecuterOrdre{"TServicesResponsable::ExecuterOrdre"};
};
TServicesResponsable& ServicesResponsable();

// ---- The table ----
// Registers the table, its requests and its cascades (start-up).
void InitialiserResponsable();
#define ALIAS_RESPONSABLE(X, t)                                                                            \
  X(t, Table, TableResponsable, InitialiserResponsable)                                                    \
  X(t, Courant, ResponsableCourant, TArticleResponsable)                 /* the current record's buffer */ \
  X(t, RechercherParIdent, RechercherResponsable)                                                          \
  X(t, RechercherParPosition, PositionnerResponsableSurPositionFichier)                                     \
  X(t, Nombre, DonnerNombreResponsables)
KORVALE_DECLARER_ALIAS(ALIAS_RESPONSABLE)

// The blank record and person: zeros, empty coded password and logins, the base's default
// mobile prefix.
void InitialiserArticleResponsable(TArticleResponsable& article);
void InitialiserPersonneResponsable(TPersonneResponsable& personne);
void CreerResponsablesParDefaut();  // nothing
// A password of 12 distinct capitals and digits, in clear.
std::string GenererMotDePasseResponsable();
// Gives a coded password to each person whose password is empty or decodes to nothing.
void CompleterMotsDePasseResponsable(TArticleResponsable& article);

inline uint32_t DonnerTailleResponsables(uint32_t nombre) { return nombre * 1024; }
bool ParcourirResponsables(const std::function<bool()>& traitement, int32_t cle = 0);
// Raises the counter to the highest ident held.
void MettreAJourNumeroResponsable();

}  // namespace korvale
