#pragma once
// The staff (class table ".AGE", "AGENT", class TNetAgent with its subclasses 8_0_0 and 9_0_0,
// table code 95, counter word 97, family 0x61): the persons of the school who are not teachers,
// each with a surname, a first name, a civility (KorCivilite), a function (KorFonction), a user
// account of the users base and a staff information record (KorInfosAgent) holding their
// addresses, login and password.
//
// Invariants:
//   1. Surname and first name are unique whatever their case (key 2), and so are function,
//      surname and first name (key 3); a refused creation gives its ident back.
//   2. Every staff member created gets a staff information record with a login generated from its
//      names (unique among the information records) and a random password; after every load the
//      staff members whose information record is missing get one the same way.
//   3. `Extrait` is memory only: 1 after every read and creation, changed only by the extraction
//      routines (no notice); a whole-record change keeps it.
//   4. Deleting a staff member deletes its information record and, for an inspector, its
//      discipline relations (through `CrochetsAgent()`).
// On file the civility, function and information record are idents (lost ones cleared with
// "Civilite inexistante", "Fonction inexistante", "Infos Agent inexistante"); the user is the
// user's identifier in the users base ("Utilisateur inexistant"). Files older than 9.0.0 hold a
// 3-character user code and a 26-character surname only. Routines work on the current base;
// record-number forms keep the position. Main thread only.
//
// ---- Staff, their information records, functions and civilities ----
// - The staff table keeps its user as a record number of the users base in memory and the user's
//   identifier on file: the users base is no domain table, so its layouts are odd layouts whose
//   converters run the engine's field map (the other references) and then convert the user.
// - A staff member's information record is made with it (generated login, random password) in the
//   creation's own processing bracket, so the request is answered once; the after-load step gives one
//   to every staff member without. Logins come from `TexteLoginNomPrenom` / `LoginCodeUnique` /
//   `LoginAleatoireUnique` (KorEleveLogins.h), each table giving its own "already used" test; a
//   candidate still in use after every attempt is not written (the unique key would refuse it).
// - Civilities are changed through their generated orders (OrdresKor_Civilite.h); their deletion
//   clears every registered table's civility references by their deletion rule, and runs the
//   internship masters' and companies' steps of `CrochetsCivilite()`. The civility unit installs
//   the teachers' and guardians' `LibelleCivilite` hooks.
// - The six information-record orders are one template (`TOrdreModifierChampInfosAgent<F>`) over
//   a small struct per field; a country that designates no record is refused.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TTranslateurCle;

#pragma pack(push, 1)
struct TArticleAgent {
  int32_t Position;
  uint32_t Ident;
  uint32_t Civilite;  // record number in ".CIV"
  TTexteCourt<30> Nom;
  TTexteCourt<16> Prenom;
  uint32_t Fonction;     // record number in ".FCT"
  uint32_t InfosAgent;   // record number in ".IFA"
  uint32_t Utilisateur;  // record number in the users table of the users base
  uint8_t Liste;         // 1: offered in the punishment screens and selection lists
  uint8_t Extrait;       // memory only: in the current extraction
  uint8_t Inutilise[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleAgent) == 76 && offsetof(TArticleAgent, Nom) == 12 &&
              offsetof(TArticleAgent, Prenom) == 43 && offsetof(TArticleAgent, Fonction) == 60 &&
              offsetof(TArticleAgent, Liste) == 72 && offsetof(TArticleAgent, Extrait) == 73);

// What the staff need of units that other lanes build (absent: nothing).
struct TCrochetsAgent {
  // The discipline relations of an inspector (record number) deleted with it.
  TCrochetsDomaine<void(uint32_t agent)> SupprimerRelationsDiscipline{"TCrochetsAgent::SupprimerRelationsDiscipline"};
  // The sanction screens' person lists, and the recap's list of listed staff, are rebuilt.
  TCrochetsDomaine<void()> ListesPersonnesModifiees{"TCrochetsAgent::ListesPersonnesModifiees"};
  TCrochetsDomaine<void()> ListeAgentsSanctionsModifiee{"TCrochetsAgent::ListeAgentsSanctionsModifiee"};
  // Whether an SMS telephone (prefix, number) can receive the school's SMS (absent: any number
  // that is not empty).
  TCrochetUnique<bool(const std::string& indicatif, const std::string& numero)> EstNumeroSMSValide{"TCrochetsAgent::EstNumeroSMSValide"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsAgent, CrochetsAgent)

// Registers the table, the function, civility and staff information tables it refers to, and
// its requests (start-up).
void InitialiserAgent();

void InitialiserArticleAgent(TArticleAgent& article);
bool RechercherAgentParNom(std::string_view nom, std::string_view prenom);  // cut to 30 / 16
bool PositionnerAgentSurUtilisateur(const std::string& codeUtilisateur);
uint32_t DonnerArticleAgentDeUtilisateur(const std::string& codeUtilisateur);  // 0: none
uint32_t DonnerFonctionDeAgent(uint32_t numero);
// The current staff member's information record becomes current in its table.
bool LireInfosAgentCourant();

// ---- Texts of the current staff member (and of a record number: empty when none) ----
std::string DonnerNomAgentDeArticle(uint32_t numero);
std::string DonnerCiviliteAgentCourant();
std::string DonnerLibelleFonctionAgentCourant();
// Format 0 surname, 1 first name, 2 "surname first name", 3 "surname F.", 4 the initials (one
// letter: followed by "."), 6 "first name surname"; other: empty. Then the civility first and
// " (function)" after when asked and present.
std::string DonnerNomAgentFormate(int32_t format, bool avecCivilite, bool avecFonction);
std::string DonnerNomAgentFormateDeArticle(uint32_t numero, int32_t format, bool avecCivilite, bool avecFonction);
// "Ident = n;Nom = 'x';Prénoms = 'y';": the verifiers' description (no login, no password).
std::string DonnerDescriptionAgentCourant();
// The SMS number of the staff member's information record, formatted as
// `DonnerNumeroSMSFormateInfosAgent` does; empty without a record. `numero`: a staff record.
std::string DonnerNumeroSMSFormateAgentCourant(bool avecIndicatif);
std::string DonnerNumeroSMSFormateAgent(uint32_t numero, bool avecIndicatif);
bool EstAgentCourantInspecteur();
std::string DonnerLoginAgentCourant();  // decoded
std::string DonnerEMailAgentCourant();

// ---- The current staff member's information record (false when it has none) ----
// Address line 1 to 4 (32 characters) through its order.
bool ModifierAdresseAgentCourant(int32_t ligne, std::string_view adresse);
bool ModifierEMailAgentCourant(std::string_view email);
bool ModifierNumeroSMSAgentCourant(std::string_view numero);
// The plain login trimmed, in capitals, coded.
bool ModifierLoginAgentCourant(std::string_view login);
bool ModifierLoginCodeAgentCourant(const std::string& loginCode);
// Hidden when a teacher session sets it.
bool ModifierMotDePasseCodeAgentCourant(const std::string& motDePasseCode);
std::string DonnerMotDePasseAgentCourant();  // decoded, or "*****" when hidden

// ---- Changes (processing bracket 0x8061yyyy and one base modification each) ----
void CreerAgentsParDefaut();  // only in an empty table
// The new staff member, with its information record, is current when true.
bool CreerAgent(std::string_view nom, std::string_view prenom);
bool ModifierAgentCourant(const TArticleAgent& article);  // position, ident and Extrait kept
// A reference that designates no record changes nothing (false); 0 clears it.
bool ModifierCiviliteAgentCourant(uint32_t civilite);
bool ModifierFonctionAgentCourant(uint32_t fonction);
bool ModifierUtilisateurAgentCourant(uint32_t utilisateur);
// The name, first name and list flag of the current staff member, as their requests.
#define ALIAS_AGENT(X, t)                                                             \
  X(t, Table, TableAgent, InitialiserAgent)                                           \
  X(t, Courant, AgentCourant, TArticleAgent)                                          \
  X(t, RechercherParIdent, PositionnerAgentSurNumero)                                 \
  X(t, DonnerReference, DonnerArticleAgentDeNumero)                     /* 0: none */ \
  X(t, DonnerIdent, DonnerNumeroAgent)                                  /* 0: none */ \
  X(t, Modifier, ModifierNomAgentCourant, Nom, std::string_view)                      \
  X(t, Modifier, ModifierPrenomAgentCourant, Prenom, std::string_view)                \
  X(t, SurIdentArticle, ModifierAgent, ModifierAgentCourant, TArticleAgent)           \
  X(t, Existe, EstArticleAgent)                                                       \
  X(t, TexteSiCourant, DonnerNomAgent, Nom)                                           \
  X(t, TexteSiCourant, DonnerPrenomAgent, Prenom)                                      \
  X(t, SurIdentRepond, SupprimerAgent, SupprimerAgentCourant)                         \
  X(t, CourantExiste, AgentCourantExiste)
KORVALE_DECLARER_ALIAS(ALIAS_AGENT)
// Written by hand: a change of list membership rebuilds the deciders offered.
bool ModifierDrapeauAgentCourant(uint8_t liste);
// The list forms: the records changed stay in the list, which is answered as idents.
void ModifierCiviliteTableauAgents(TListeNumeros& liste, uint32_t civilite);
void ModifierFonctionTableauAgents(TListeNumeros& liste, uint32_t fonction);
// Method 0 from the names, 1 short, 2 random: see KorEleveLogins.h. A staff member whose login
// cannot be written (still in use after 1000 attempts) keeps its login and leaves the list.
void GenererLoginsTableauAgents(TListeNumeros& liste, uint32_t methode);
void GenererMotsDePasseTableauAgents(TListeNumeros& liste);
// The coded login of `methode` for the current staff member, unique among the information records.
std::string GenererLoginAgent(uint32_t methode);
bool SupprimerAgentCourant();

// ---- Walks (the step may change the current record; true from the step stops) ----
bool ParcourirAgentsNonInspecteurs(const std::function<bool()>& traitement);  // key 3 order
bool ParcourirAgentsParNom(const std::function<bool()>& traitement);          // listed ones
bool ParcourirAgentsDeFonction(uint32_t fonction, const std::function<bool()>& traitement);
bool ParcourirAgentsExtraits(const std::function<bool()>& traitement);
#define ALIAS_AGENT_COMPTES(X, t)                                                         \
  X(t, CompterDe, CompterAgentsListes, uint32_t, ParcourirAgentsParNom)                   \
  X(t, CompterDe, CompterAgentsNonInspecteurs, uint32_t, ParcourirAgentsNonInspecteurs)   \
  X(t, Compter, CompterAgentsExtraits, uint32_t, TableAgent().Parcourir, EstAgentExtrait)
KORVALE_DECLARER_ALIAS(ALIAS_AGENT_COMPTES)
// Extraction, in memory only (no notice).
bool ModifierExtraitAgentCourant(uint8_t valeur);
void ModifierExtraitTousAgents(uint8_t valeur);

// ---- Import from another base ----
// The staff member `source` (a memory record of the other base, ident `identSource`): its civility
// and function translated through `translateur`'s ".CIV" and ".FCT" tables (0 without a
// translation), no user. Found by its names it is kept as it stands; otherwise it is created
// (with an information record of its own) and the imported fields written over it. The ".AGE"
// translation from `identSource` to the record number is then recorded; when the creation fails,
// none is. Answers the record number, 0 when none.
uint32_t ImporterAgent(const TArticleAgent& source, uint32_t identSource, TTranslateurCle& translateur);

// ---- SMS (over a list of staff record numbers) ----
// Clears every extraction, then extracts each listed staff member who accepts SMS and whose SMS
// telephone cannot receive them.
void ExtraireAgentsSansSMS(const TListeNumeros& liste);
uint32_t CompterAgentsAvecSMSValide(const TListeNumeros& liste);
uint32_t CompterAgentsAvecSMSInvalide(const TListeNumeros& liste);
// Those who do not accept SMS or have no SMS number.
uint32_t CompterAgentsSansSMS(const TListeNumeros& liste);

// ---- After a load ----
void AffecterFonctionsAgentsParNom();   // the staff of an older base without function
uint32_t CreerInfosAgentsManquantes();  // answers the records created

}  // namespace korvale
