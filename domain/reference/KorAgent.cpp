/*
 * Keeps the staff table: its file layouts, keys, requests, verification, lookups, changes, walks
 * and import. Each staff member refers to a separate information record that holds login,
 * password, e-mail and SMS number, so many routines here first make that record current and
 * restore its table's position afterwards. Users live in another base and are held as record
 * numbers in memory but as identifiers on file. Routines named "Courant" act on the table's
 * current record, which callers must position first. A change made on request and one made by the
 * server pass through the same routines, and hooks tell other lists when their contents may
 * differ.
 */
#include "domain/reference/KorAgent.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorInfosAgent.h"
#include "domain/orders/KorOrdresInfosAgent.h"
#include "users/Login.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorEleveLogins.h"
#include "netbase/files/FusionFichier.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "users/BaseUtilisateurs.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_AGENT(X)                                                                                         \
  X(Ident, champ::Valeur)                                                                                       \
  X(Civilite, champ::Reference(".CIV", "Civilite inexistante").Effacer()) X(Nom, champ::Texte) X(Prenom, champ::Texte)    \
      X(Fonction, champ::Reference(".FCT", "Fonction inexistante").Effacer())                                             \
          X(InfosAgent, champ::Reference(".IFA", "Infos Agent inexistante").Effacer()) X(Utilisateur, champ::Valeur)      \
              X(Liste, champ::Valeur) X(Extrait, champ::MemoireSeule) X(Inutilise, champ::MemoireSeule)
KORVALE_CHAMPS_TABLE(ChampAgent, TArticleAgent, CHAMPS_AGENT)
#undef CHAMPS_AGENT

namespace {
namespace CA = ChampAgent;
// Numbers follow the order of CLES_AGENT, whose first entry is key 2 and fifth is key 6. Moving an
// entry there without changing these would make searches run on the wrong key.
constexpr int32_t CLE_NOM_AGENT = 2, CLE_FONCTION_AGENT = 3, CLE_UTILISATEUR_AGENT = 4, CLE_EXTRAIT_AGENT = 5,
                  CLE_LISTE_AGENT = 6;
// These codes link a change routine with its entry in REQUETES_AGENT or CHAMPS_MODIFIES_AGENT, so
// both sides must use the same constant.
constexpr uint16_t OP_CIVILITE_AGENT = 0x0201, OP_FONCTION_AGENT = 0x0202, OP_NOM_AGENT = 0x0203,
                   OP_PRENOM_AGENT = 0x0204, OP_UTILISATEUR_AGENT = 0x0205, OP_DRAPEAU_AGENT = 0x0206,
                   OP_CIVILITE_TABLEAU_AGENTS = 0x0207, OP_FONCTION_TABLEAU_AGENTS = 0x0208,
                   OP_LOGINS_TABLEAU_AGENTS = 0x0209, OP_MOTS_DE_PASSE_TABLEAU_AGENTS = 0x020A;

TArticleAgent& ArticleAgentDe(uint8_t* article) { return *reinterpret_cast<TArticleAgent*>(article); }

// ---- The users base: a record number in memory, the user's identifier on file ----
PXi TableUtilisateursAgent() { return DonnerTablesUtilisateurs().Utilisateurs; }
// Reads a copy, so the users table keeps its current record. The answer is 0 for no user, for a
// missing users table and for a number that cannot be read.
uint32_t IdentUtilisateurAgent(uint32_t numero) {
  TypeUtilisateur u{};
  return numero != 0 && TableUtilisateursAgent() != nullptr && CopierArticleXi(TableUtilisateursAgent(), numero, &u)
             ? u.Ident
             : 0;
}
uint32_t NumeroUtilisateurAgent(uint32_t ident) {
  if (ident == 0 || TableUtilisateursAgent() == nullptr) return 0;
  // The search below moves the users table, which other code shares; the guard puts it back.
  TGardePositionXi position(TableUtilisateursAgent());
  return RechercherUtilisateurParIdent(ident) ? DonnerNumeroCourantXi(TableUtilisateursAgent()) : 0;
}
// Used for files before 9.0.0, which name the user by code, and for searches by user code.
uint32_t NumeroUtilisateurDeCodeAgent(const std::string& code) {
  if (TableUtilisateursAgent() == nullptr) return 0;
  TGardePositionXi position(TableUtilisateursAgent());
  return RechercherUtilisateurParCodeBase(code) ? DonnerNumeroCourantXi(TableUtilisateursAgent()) : 0;
}
// No user is a valid choice, so 0 passes; another number must lead to a user with an identifier.
bool ExisteUtilisateurAgent(uint32_t numero) { return numero == 0 || IdentUtilisateurAgent(numero) != 0; }

// ---- Layouts ----
// 72 bytes from 9.0.0: the references as idents, the user as its identifier (converted here).
inline constexpr TPlaceFichier PLACES_AGENT_72[] = {{CA::Ident},    {CA::Civilite},   {CA::Nom},
                                                    {CA::Prenom},   {CA::Fonction},   {CA::InfosAgent},
                                                    {CA::Utilisateur}, {CA::Liste},   Bourrage(3)};
// Plain field-by-field layout without Lire or Ecrire. The two functions below use it for the bulk
// of the record and then handle the user themselves; passing them an entry of DISPOSITIONS_AGENT
// would name these same functions again.
inline constexpr TDispositionFichier DISPOSITION_AGENT_72_CHAMPS = {{}, 72, PLACES_AGENT_72};
// The generic reading leaves the file's identifier in Utilisateur. It is then turned into a record
// number of the users base, after translation when the load keeps correspondences.
bool LireAgent72(const uint8_t* fichier, uint8_t* memoire) {
  const bool ok = TableAgent().VersMemoire(DISPOSITION_AGENT_72_CHAMPS, fichier, memoire, CM_Creation);
  TArticleAgent& a = ArticleAgentDe(memoire);
  const uint32_t ident = a.Utilisateur;
  // A file loaded into an existing base: the user the load recorded for the file's ident. The
  // users base is the server's own, shared by both, so an ident the load recorded nothing for
  // still names the same user (clearing it would strip every staff member of his user); a user
  // the base does not hold is the conversion error below.
  int32_t traduit = int32_t(ident);
  if (ident != 0 && ExistentCorrespondances()) TraduireIdentFichier(traduit, TABLE_CORRESPONDANCE_UTILISATEURS);
  a.Utilisateur = NumeroUtilisateurAgent(uint32_t(traduit));
  // A lost user does not fail the reading: the field becomes 0, an error is noted and the record
  // is kept.
  if (ident != 0 && a.Utilisateur == 0) TableAgent().NoterErreurConversion("Utilisateur inexistant");
  return ok;
}
bool EcrireAgent72(const uint8_t* memoire, uint8_t* fichier) {
  const bool ok = TableAgent().VersFichier(DISPOSITION_AGENT_72_CHAMPS, memoire, fichier, CM_Modification);
  // Replaces the record number just written by the user's identifier, since numbers mean nothing
  // outside memory. Offset 64 comes from the end of the layout: 72 bytes less 3 of padding, 1 for
  // the list flag and 4 for the user itself.
  octets_le::EcrireU32(fichier + 64, IdentUtilisateurAgent(ArticleDeOctets<TArticleAgent>(memoire).Utilisateur));
  return ok;
}
// 36 bytes before 9.0.0: ident, the user's 3-character code, a 26-character surname, the flag.
bool LireAgent36(const uint8_t* fichier, uint8_t* memoire) {
  // The short strings start with a length byte: the code takes bytes 4 to 7, the surname bytes 8
  // to 34, and the flag is byte 35, the last of the 36. Fields the layout lacks keep what the
  // record already held.
  TArticleAgent& a = ArticleAgentDe(memoire);
  a.Ident = octets_le::LireU32(fichier);
  a.Utilisateur = NumeroUtilisateurDeCodeAgent(LireTexteCourt(fichier + 4, 3));
  a.Nom.Ecrire(LireTexteCourt(fichier + 8, 26));
  a.Liste = fichier[35];
  return true;
}
bool EcrireAgent36(const uint8_t* memoire, uint8_t* fichier) {
  // This layout has no room for the first name, civility, function or information record, so they
  // do not survive a write in it.
  const TArticleAgent a = ArticleDeOctets<TArticleAgent>(memoire);
  octets_le::EcrireU32(fichier, a.Ident);
  TypeUtilisateur u{};
  if (a.Utilisateur != 0 && TableUtilisateursAgent() != nullptr && CopierArticleXi(TableUtilisateursAgent(), a.Utilisateur, &u))
    EcrireTexteCourt(fichier + 4, 3, u.Code.Lire());
  EcrireTexteCourt(fichier + 8, 26, a.Nom.Lire());
  fichier[35] = a.Liste;
  return true;
}

// New records start out extracted. The field is never stored on file, so this value is also what a
// loaded record starts with.
void InitialiserOctetsAgent(uint8_t* article) { ArticleAgentDe(article).Extrait = 1; }

bool InfosAgentSaines(const uint8_t* article) {
  // Having no information record counts as sound here, which lets the verification accept the 0
  // left by a failed repair. Creating the missing ones is the work of CreerInfosAgentsManquantes.
  const uint32_t infos = ArticleDeOctets<TArticleAgent>(article).InfosAgent;
  return infos == 0 || EstArticleInfosAgent(infos);
}
// The first repair gives the staff member a new information record; the record is left without
// one when that fails (the after-load step tries again), never deleted.
void ReparerInfosAgent(uint8_t* article, int32_t reparations);

std::string TexteTraceAgent(const uint8_t* article) {
  const TArticleAgent a = ArticleDeOctets<TArticleAgent>(article);
  return "Ident = " + std::to_string(a.Ident) + ";Nom = '" + a.Nom.Lire() + "';Pr\xE9noms = '" + a.Prenom.Lire() + "';";
}

bool ModifierArticleAgentRecu(TContexteRequete& r);
bool GenererLoginsAgentsRecus(TContexteRequete& r);
void SupprimerDependancesAgent();
void ApresChargementAgents();

}  // namespace

// Each `Avant` is the version below which an entry applies, and the last entry, without one, is
// the current layout. The two 72-byte entries share their functions and differ in class suffix
// only.
inline constexpr TDispositionFichier DISPOSITIONS_AGENT[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 36, .Lire = LireAgent36, .Ecrire = EcrireAgent36, .SuffixeClasse = "8_0_0"},
    {.Avant = {10, 0, 0, 0}, .Taille = 72, .Lire = LireAgent72, .Ecrire = EcrireAgent72, .SuffixeClasse = "9_0_0"},
    {.Taille = 72, .Lire = LireAgent72, .Ecrire = EcrireAgent72}};
#define KORVALE_SEGMENTS_NOM_AGENT                                      \
  KORVALE_SEGMENT(TArticleAgent, Nom, ComparerChainesSansCasse),        \
      KORVALE_SEGMENT(TArticleAgent, Prenom, ComparerChainesSansCasse)
// Extrait and Liste sort in descending order, so records flagged 1 come before those at 0 and a
// walk can stop at the first record outside its group. Names compare without regard to case.
inline constexpr TCleTable CLES_AGENT[] = {
    {true, {KORVALE_SEGMENTS_NOM_AGENT}},
    {true, {KORVALE_SEGMENT(TArticleAgent, Fonction, ComparerCardinaux), KORVALE_SEGMENTS_NOM_AGENT}},
    {false, {KORVALE_SEGMENT(TArticleAgent, Utilisateur, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleAgent, Extrait, ComparerOctetsDecroissant), KORVALE_SEGMENTS_NOM_AGENT}},
    {false,
     {KORVALE_SEGMENT(TArticleAgent, Liste, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticleAgent, Fonction, ComparerCardinaux), KORVALE_SEGMENTS_NOM_AGENT}}};
#undef KORVALE_SEGMENTS_NOM_AGENT
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_AGENT[] = {
    {OP_NOM_AGENT, CA::Nom}, {OP_PRENOM_AGENT, CA::Prenom}, {OP_DRAPEAU_AGENT, CA::Liste}};
// Creation: surname (31) and first name (17) as short strings. The civility, function and user
// of the parameter's record come as an ident (one that designates nothing clears it); the
// staff lists take the value as the parameter.
inline constexpr TChampRequete LU_CREATION_AGENT[] = {lu::Texte(30), lu::Texte(16)};
// Record numbers differ between machines, so civility, function and user arrive as identifiers and
// are converted here, before the change routines, which work on local numbers.
inline constexpr TRequeteTable REQUETES_AGENT[] = {
    {OP_CREER, LU_CREATION_AGENT, [](TContexteRequete& r) { return CreerAgent(r.Texte(0), r.Texte(1)); }},
    {OP_MODIFIER_ARTICLE, lu::UN_ARTICLE, ModifierArticleAgentRecu},
    {OP_CIVILITE_AGENT, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierCiviliteAgentCourant(DonnerArticleCiviliteDeNumero(r.U32(0))); },
     TFormeRequete::Parametre},
    {OP_FONCTION_AGENT, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierFonctionAgentCourant(DonnerArticleFonctionDeNumero(r.U32(0))); },
     TFormeRequete::Parametre},
    {OP_UTILISATEUR_AGENT, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierUtilisateurAgentCourant(NumeroUtilisateurAgent(r.U32(0))); },
     TFormeRequete::Parametre},
    {OP_CIVILITE_TABLEAU_AGENTS, {},
     [](TContexteRequete& r) {
       // The list routines return nothing, so the comma expression reports the request as handled;
       // what happened to each staff member is left to TraiterListe.
       return ModifierCiviliteTableauAgents(r.Liste(), DonnerArticleCiviliteDeNumero(r.Parametre())), true;
     },
     TFormeRequete::Liste},
    {OP_FONCTION_TABLEAU_AGENTS, {},
     [](TContexteRequete& r) {
       return ModifierFonctionTableauAgents(r.Liste(), DonnerArticleFonctionDeNumero(r.Parametre())), true;
     },
     TFormeRequete::Liste},
    {OP_LOGINS_TABLEAU_AGENTS, {}, GenererLoginsAgentsRecus, TFormeRequete::Liste},
    {OP_MOTS_DE_PASSE_TABLEAU_AGENTS, {}, [](TContexteRequete& r) { return GenererMotsDePasseTableauAgents(r.Liste()), true; },
     TFormeRequete::Liste}};
// The third entry checks no single field; it relies on its own test and repair functions instead.
inline constexpr TVerificateurTable VERIFICATEURS_AGENT[] = {
    {"V\xE9rification Agent : Perte r\xE9" "f\xE9rence fonction ", CA::Fonction},
    {"V\xE9rification Agent : Perte r\xE9" "f\xE9rence civilit\xE9 ", CA::Civilite},
    {"V\xE9rification Agent : Absence r\xE9" "f\xE9rence Infos Agent ", AUCUN_CHAMP, InfosAgentSaines,
     ReparerInfosAgent}};
inline constexpr TDescriptionTable DESCRIPTION_AGENT = {.Extension = ".AGE",
                                                        .Nom = "AGENT",
                                                        .Code = 95,
                                                        .Compteur = 97,
                                                        .Famille = 0x61,
                                                        .RequetesChamps = CHAMPS_MODIFIES_AGENT,
                                                        .TailleMemoire = sizeof(TArticleAgent),
                                                        .Champs = CA::CHAMPS,
                                                        .Dispositions = DISPOSITIONS_AGENT,
                                                        .Cles = CLES_AGENT,
                                                        .Initialiser = InitialiserOctetsAgent,
                                                        .CreerParDefaut = CreerAgentsParDefaut,
                                                        .ApresChargement = ApresChargementAgents,
                                                        .Forme = TFormeDeclaration::ClasseCommeSimple,
                                                        .Classe = "TNetAgent",
                                                        .Verificateurs = VERIFICATEURS_AGENT,
                                                        .TexteTrace = TexteTraceAgent,
                                                        .Requetes = REQUETES_AGENT};
static_assert(EstDescriptionValide(DESCRIPTION_AGENT));

void InitialiserAgent() {
  // Civilities, functions and information records are set up before the staff table that refers to
  // them.
  InitialiserCivilite();
  InitialiserFonction();
  InitialiserInfosAgent();
  TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION_AGENT);
  // Runs inside each deletion of a staff record, so dependants go whichever routine starts the
  // deletion.
  table.DefinirCascadeSuppression(SupprimerDependancesAgent);
  ImportsAutreBase().Installer(".AGE", "KorAgent", [](const uint8_t* article, uint32_t numero, TImportateurAutreBase& i) {
    ImporterAgent(ArticleDeOctets<TArticleAgent>(article), numero, i.Translateur);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_AGENT, TableAgent, DESCRIPTION_AGENT, CA)

void InitialiserArticleAgent(TArticleAgent& article) {
  TableAgent().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

// ---------------------------------------------------------------- lookups

bool RechercherAgentParNom(std::string_view nom, std::string_view prenom) {
  TArticleAgent modele{};
  modele.Nom.Ecrire(nom);
  modele.Prenom.Ecrire(prenom);
  // The key ignores case, so "cpe" finds a record named "CPE". On success the record found becomes
  // the current one.
  return TableAgent().Rechercher(CLE_NOM_AGENT, OctetsArticle(modele));
}

bool PositionnerAgentSurUtilisateur(const std::string& codeUtilisateur) {
  TArticleAgent modele{};
  modele.Utilisateur = NumeroUtilisateurDeCodeAgent(codeUtilisateur);
  // An unknown code gives 0, which is refused before the search because staff members without a
  // user all share that value.
  return modele.Utilisateur != 0 && TableAgent().Rechercher(CLE_UTILISATEUR_AGENT, OctetsArticle(modele));
}
uint32_t DonnerArticleAgentDeUtilisateur(const std::string& codeUtilisateur) {
  TTableDomaine& t = TableAgent();
  if (t.Xi() == nullptr) return 0;
  // PositionnerAgentSurUtilisateur moves the table; the guard makes this a pure question for the
  // caller.
  TTableDomaine::TPosition position(t);
  return PositionnerAgentSurUtilisateur(codeUtilisateur) ? t.NumeroCourant() : 0;
}

uint32_t DonnerFonctionDeAgent(uint32_t numero) {
  TArticleAgent a{};
  return EstArticleAgent(numero) && CopierArticleXi(TableAgent().Xi(), numero, &a) ? a.Fonction : 0;
}

bool LireInfosAgentCourant() {
  // Makes the information record current in its own table. Callers that must not disturb that
  // table take a TPosition on it before calling.
  return AgentCourantExiste() && EstArticleInfosAgent(AgentCourant().InfosAgent) &&
         LireArticleXi(TableInfosAgent().Xi(), AgentCourant().InfosAgent);
}

// ---------------------------------------------------------------- texts

std::string DonnerNomAgentDeArticle(uint32_t numero) {
  TArticleAgent a{};
  return EstArticleAgent(numero) && CopierArticleXi(TableAgent().Xi(), numero, &a) ? a.Nom.Lire() : std::string();
}
std::string DonnerCiviliteAgentCourant() {
  return AgentCourantExiste() ? DonnerLibelleCivilite(AgentCourant().Civilite) : std::string();
}
std::string DonnerLibelleFonctionAgentCourant() {
  return AgentCourantExiste() ? DonnerLibelleFonction(AgentCourant().Fonction) : std::string();
}

// With surname "NOM" and first name "Prenom", format 2 gives "NOM Prenom", 3 gives "NOM P.", 4
// gives "NP" and 6 gives "Prenom NOM". Formats 0 and 1 give one name alone. Civility goes in front
// and function behind in parentheses, each only when it has a label.
std::string DonnerNomAgentFormate(int32_t format, bool avecCivilite, bool avecFonction) {
  if (!AgentCourantExiste()) return {};
  const std::string nom = AgentCourant().Nom.Lire(), prenom = AgentCourant().Prenom.Lire();
  // Reads the first character without a test, so it must never get an empty text. The unsigned
  // cast is needed because accented characters are negative in a signed char, which toupper does
  // not accept.
  const auto initiale = [](const std::string& t) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(t[0]))));
  };
  std::string texte;
  switch (format) {
    case 0: texte = nom; break;
    case 1: texte = prenom; break;
    case 2: texte = prenom.empty() ? nom : nom + " " + prenom; break;
    case 3: texte = prenom.empty() ? nom : nom + " " + initiale(prenom) + "."; break;
    case 4:
      if (!nom.empty()) texte += initiale(nom);
      if (!prenom.empty()) texte += initiale(prenom);
      // A single initial takes a full stop, "N.", while two stay bare.
      if (texte.size() == 1) texte += ".";
      break;
    // The outer trim removes the leading space left when there is no first name.
    case 6: texte = TMethodesChaine::Rogner(prenom + " " + TMethodesChaine::Rogner(nom)); break;
    // Other values, 5 included, leave the name part empty, though civility and function may still
    // be added.
    default: break;
  }
  if (avecCivilite && AgentCourant().Civilite != 0) {
    const std::string civilite = DonnerCiviliteAgentCourant();
    if (!civilite.empty()) texte = civilite + " " + texte;
  }
  if (avecFonction && AgentCourant().Fonction != 0) {
    const std::string fonction = DonnerLibelleFonctionAgentCourant();
    if (!fonction.empty()) texte += " (" + fonction + ")";
  }
  return texte;
}

std::string DonnerNomAgentFormateDeArticle(uint32_t numero, int32_t format, bool avecCivilite, bool avecFonction) {
  // Existence is checked before the table moves, so an unknown number costs nothing and gives an
  // empty text.
  if (!EstArticleAgent(numero)) return {};
  TTableDomaine::TPosition position(TableAgent());
  LireArticleXi(TableAgent().Xi(), numero);
  return DonnerNomAgentFormate(format, avecCivilite, avecFonction);
}

std::string DonnerDescriptionAgentCourant() {
  return AgentCourantExiste() ? TexteTraceAgent(TableAgent().Article()) : std::string();
}
std::string DonnerNumeroSMSFormateAgentCourant(bool avecIndicatif) {
  return AgentCourantExiste() ? DonnerNumeroSMSFormateInfosAgent(AgentCourant().InfosAgent, avecIndicatif) : std::string();
}
std::string DonnerNumeroSMSFormateAgent(uint32_t numero, bool avecIndicatif) {
  TArticleAgent a;
  return EstArticleAgent(numero) && CopierArticleXi(TableAgent().Xi(), numero, &a)
             ? DonnerNumeroSMSFormateInfosAgent(a.InfosAgent, avecIndicatif)
             : std::string();
}

bool EstAgentCourantInspecteur() {
  // The test against 0 matters when the base has no inspector function: without it, staff members
  // with no function would pass for inspectors.
  return AgentCourantExiste() && AgentCourant().Fonction != 0 && AgentCourant().Fonction == DonnerFonctionIPR();
}

std::string DonnerLoginAgentCourant() {
  // Reading the login moves the information table; the caller's position there is restored on
  // return.
  TTableDomaine::TPosition position(TableInfosAgent());
  return LireInfosAgentCourant() ? DonnerLoginInfosAgentCourant() : std::string();
}
std::string DonnerEMailAgentCourant() {
  TTableDomaine::TPosition position(TableInfosAgent());
  return LireInfosAgentCourant() ? InfosAgentCourant().EMail.Lire() : std::string();
}

// ---------------------------------------------------------------- the information record

namespace {
// `changer` on the current staff member's information record, its table's position kept.
template <class Changer>
bool SurInfosAgentCourant(Changer&& changer) {
  TTableDomaine::TPosition position(TableInfosAgent());
  // `changer` runs only once the information record is current, so a staff member without one
  // gives false and changes nothing.
  return LireInfosAgentCourant() && changer();
}
}  // namespace

bool ModifierAdresseAgentCourant(int32_t ligne, std::string_view adresse) {
  // Goes by the information record's number through an order, so unlike the routines below it does
  // not have to make that record current. The line is cut to 32 characters.
  return AgentCourantExiste() && ExecuterOrdreAdresseInfosAgent(ligne, AgentCourant().InfosAgent, adresse.substr(0, 32));
}
bool ModifierEMailAgentCourant(std::string_view email) {
  return SurInfosAgentCourant([&] { return ModifierEMailInfosAgentCourant(email.substr(0, 50)); });
}
bool ModifierNumeroSMSAgentCourant(std::string_view numero) {
  return SurInfosAgentCourant([&] { return ModifierNumeroSMSInfosAgentCourant(numero.substr(0, 20)); });
}
bool ModifierLoginAgentCourant(std::string_view login) {
  // Trimming and upper-casing come before coding because the coded text is what gets stored and
  // compared; the limit of 36 applies to the coded text, not to what was typed.
  return ModifierLoginCodeAgentCourant(
      TLogin::CoderTexte(TMethodesChaine::EnMajuscules(TMethodesChaine::Rogner(login))).substr(0, 36));
}
bool ModifierLoginCodeAgentCourant(const std::string& loginCode) {
  return SurInfosAgentCourant([&] { return ModifierLoginInfosAgentCourant(loginCode); });
}
bool ModifierMotDePasseCodeAgentCourant(const std::string& motDePasseCode) {
  return SurInfosAgentCourant([&] { return ModifierMotDePasseInfosAgentCourant(motDePasseCode, EstModeProfesseur()); });
}
std::string DonnerMotDePasseAgentCourant() {
  TTableDomaine::TPosition position(TableInfosAgent());
  return LireInfosAgentCourant() ? DonnerMotDePasseInfosAgentCourant() : std::string();
}

// ---------------------------------------------------------------- logins and passwords

namespace {
std::string MotDePasseAleatoireAgent() {
  // Returned already coded, the form in which both callers hand it to the information record.
  return TCustomCodage::CoderTexte(TCustomCodage::GenererCodeAleatoire(6, true, true, false));
}
// The login of `methode` for names `nom`, `prenom`, unique among the information records but
// record `sauf` (the staff member's own).
std::string LoginAgent(uint32_t methode, const std::string& nom, const std::string& prenom, uint32_t sauf) {
  // `sauf` leaves the staff member's own record out of the test, so its present login does not
  // count as taken. A new member passes 0.
  const auto utilise = [sauf](const std::string& codee) { return EstLoginInfosAgentUtilise(codee, sauf); };
  switch (methode) {
    case 0: return LoginCodeUnique(TexteLoginNomPrenom(nom, prenom), utilise);
    case 1: return LoginCodeUnique(TexteLoginCourtNomPrenom(nom, prenom), utilise);
    // Method 2 and any value not listed above draw a random login.
    default: return LoginAleatoireUnique(utilise);
  }
}
// The information record of a new staff member (login from its names, random password), made
// current; 0 when refused.
uint32_t CreerInfosNouvelAgent(const std::string& nom, const std::string& prenom) {
  // Relies on the creation leaving its record current in the information table, whose position
  // therefore moves; the callers hold a guard on it.
  if (!CreerInfosAgent("", LoginAgent(0, nom, prenom, 0), MotDePasseAleatoireAgent(), false)) return 0;
  return TableInfosAgent().NumeroCourant();
}
}  // namespace

std::string GenererLoginAgent(uint32_t methode) {
  if (!AgentCourantExiste()) return {};
  // Only computes the login and stores nothing; GenererLoginsTableauAgents does the storing.
  return LoginAgent(methode, AgentCourant().Nom.Lire(), AgentCourant().Prenom.Lire(), AgentCourant().InfosAgent);
}

// ---------------------------------------------------------------- changes

void CreerAgentsParDefaut() {
  // Defaults are for an empty table only, so staff deleted later are not brought back while one
  // record remains.
  if (TableAgent().Nombre() != 0) return;
  static const char* const DEFAUTS[][3] = {
      {"KorAgentChefDEtab", "Chef d'\xE9tablissement", "KorFonctionProviseur"},
      {"KorAgentCPE", "CPE", "KorFonctionCPE"},
      {"KorAgentAssSociale", "Assistante sociale", "KorFonctionAssSociale"},
      {"KorAgentSurveillant", "Surveillant", "KorFonctionSurveillant"},
      {"KorAgentConseilDiscipline", "Conseil de discipline", nullptr}};
  for (const auto& [cle, defaut, fonction] : DEFAUTS) {
    // A creation leaves the new member current, which is what lets the function be set on it just
    // below. The label is cut to 30, the surname's capacity, and a refused creation moves on to
    // the next default.
    if (!CreerAgent(TraduireCleOuDefaut(cle, defaut).substr(0, 30), "")) continue;
    if (fonction == nullptr) continue;
    // When the base has no function with that label, the member is kept without one.
    if (const uint32_t f = DonnerFonctionDeLibelle(TexteFonction(fonction), 0)) ModifierFonctionAgentCourant(f);
  }
}

bool CreerAgent(std::string_view nom, std::string_view prenom) {
  TTableDomaine& t = TableAgent();
  if (t.Xi() == nullptr) return false;
  TArticleAgent a;
  // Initialised through the table rather than zeroed, so the new record gets its starting Extrait
  // of 1.
  InitialiserArticleAgent(a);
  a.Nom.Ecrire(nom);
  a.Prenom.Ecrire(prenom);
  bool succes = false;
  {
    // The engine's creations run nested, so only this routine answers the request.
    TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
    TModificationBase modification;
    succes = t.Creer(OctetsArticle(a));
    if (succes) {
      CrochetsAgent().ListesPersonnesModifiees.Executer();
      // Creating the information record moves its table, so the position is kept for the length of
      // the block.
      TTableDomaine::TPosition positionInfos(TableInfosAgent());
      // A refused information record does not undo the creation: the staff member stays without
      // one and the call still succeeds.
      if (const uint32_t infos = CreerInfosNouvelAgent(a.Nom.Lire(), a.Prenom.Lire())) {
        // Starts from the record as the table now holds it, not from `a`, so that what the
        // creation filled in is not overwritten.
        TArticleAgent modifie = AgentCourant();
        modifie.InfosAgent = infos;
        ModifierAgentCourant(modifie);
      }
      SignalerBaseModifiee();
    }
    // Answered inside the block, while the creation request is still the one being handled, and on
    // failure as well as success.
    t.RepondreCreation(succes);
  }
  return succes;
}

bool ModifierAgentCourant(const TArticleAgent& article) {
  if (!AgentCourantExiste() || !ExisteUtilisateurAgent(article.Utilisateur)) return false;
  TArticleAgent a = article;
  // The extraction flag belongs to the server's working set, so the incoming value is ignored. A
  // record read from a request would otherwise put its initial 1 over the present selection.
  a.Extrait = AgentCourant().Extrait;
  return TableAgent().ModifierArticle(OctetsArticle(a), OP_MODIFIER_ARTICLE, false);
}
bool ModifierCiviliteAgentCourant(uint32_t civilite) {
  return TableAgent().ModifierChamp(CA::Civilite, &civilite, OP_CIVILITE_AGENT);
}
bool ModifierFonctionAgentCourant(uint32_t fonction) {
  return TableAgent().ModifierChamp(CA::Fonction, &fonction, OP_FONCTION_AGENT);
}

bool ModifierUtilisateurAgentCourant(uint32_t utilisateur) {
  // A number that leads to no user is refused before anything is written.
  if (!ExisteUtilisateurAgent(utilisateur)) return false;
  const bool ok = TableAgent().ModifierChamp(CA::Utilisateur, &utilisateur, OP_UTILISATEUR_AGENT);
  if (ok) CrochetsAgent().ListeAgentsSanctionsModifiee.Executer();
  return ok;
}
// Putting a staff member on or off the discipline list changes the deciders offered.
bool ModifierDrapeauAgentCourant(uint8_t liste) {
  if (!AgentCourantExiste()) return false;
  // Compared as yes or no, and before the write, since the current record holds the new value
  // afterwards. Going from 1 to 2 is therefore no change and runs no hook.
  const bool change = (AgentCourant().Liste != 0) != (liste != 0);
  const bool ok = TableAgent().ModifierChamp(CA::Liste, &liste, OP_DRAPEAU_AGENT);
  if (ok && change) CrochetsAgent().ListeAgentsSanctionsModifiee.Executer();
  return ok;
}

void ModifierCiviliteTableauAgents(TListeNumeros& liste, uint32_t civilite) {
  // An unknown civility is refused once for the whole list, so no staff member is touched.
  if (!ExisteDansTableDomaine(".CIV", civilite)) return;
  TableAgent().TraiterListe(liste, OP_CIVILITE_TABLEAU_AGENTS, [civilite] { return ModifierCiviliteAgentCourant(civilite); });
}
void ModifierFonctionTableauAgents(TListeNumeros& liste, uint32_t fonction) {
  // The same single check guards the whole list against an unknown function.
  if (!ExisteDansTableDomaine(".FCT", fonction)) return;
  TableAgent().TraiterListe(liste, OP_FONCTION_TABLEAU_AGENTS, [fonction] { return ModifierFonctionAgentCourant(fonction); });
}

// A login still in use after every attempt would be refused by the information records' unique
// key: the staff member then keeps its login and leaves the answer.
void GenererLoginsTableauAgents(TListeNumeros& liste, uint32_t methode) {
  TableAgent().TraiterListe(liste, OP_LOGINS_TABLEAU_AGENTS, [methode] {
    // TraiterListe makes each staff member current in turn, so both the names and the information
    // record used here are that member's.
    const std::string login = GenererLoginAgent(methode);
    TTableDomaine::TPosition position(TableInfosAgent());
    return LireInfosAgentCourant() && ModifierLoginInfosAgentCourant(login);
  });
}

void GenererMotsDePasseTableauAgents(TListeNumeros& liste) {
  // A new password is drawn for each staff member, and one without an information record counts as
  // not done.
  TableAgent().TraiterListe(liste, OP_MOTS_DE_PASSE_TABLEAU_AGENTS, [] {
    TTableDomaine::TPosition position(TableInfosAgent());
    return LireInfosAgentCourant() && ModifierMotDePasseInfosAgentCourant(MotDePasseAleatoireAgent(), EstModeProfesseur());
  });
}

bool SupprimerAgentCourant() {
  if (!AgentCourantExiste()) return false;
  // Noted before the deletion, because the current record can no longer be read for it afterwards.
  const bool listee = AgentCourant().Liste != 0;
  // SupprimerDependancesAgent runs from within this call, so the information record needs no
  // separate deletion here.
  TableAgent().Supprimer();
  if (listee) CrochetsAgent().ListeAgentsSanctionsModifiee.Executer();
  CrochetsAgent().ListesPersonnesModifiees.Executer();
  return true;
}

namespace {
// Before the record goes: its information record and, for an inspector, its discipline relations.
void SupprimerDependancesAgent() {
  // Taken as a copy because the deletions below may move the staff table and change what
  // AgentCourant shows.
  const TArticleAgent a = AgentCourant();
  const uint32_t numero = TableAgent().NumeroCourant();
  if (a.InfosAgent != 0) {
    TTableDomaine::TPosition position(TableInfosAgent());
    SupprimerInfosAgent(a.InfosAgent);
  }
  if (a.Fonction != 0 && a.Fonction == DonnerFonctionIPR()) CrochetsAgent().SupprimerRelationsDiscipline.Executer(numero);
  // Puts the staff record back as current, since the deletion in progress goes on to remove the
  // current record.
  LireArticleXi(TableAgent().Xi(), numero);
}

void ReparerInfosAgent(uint8_t* article, int32_t reparations) {
  TArticleAgent& a = ArticleAgentDe(article);
  // Later repairs give up and set 0, which InfosAgentSaines accepts, so repairing cannot go round
  // for ever.
  if (reparations == 1) {
    TTableDomaine::TPosition position(TableInfosAgent());
    a.InfosAgent = CreerInfosNouvelAgent(a.Nom.Lire(), a.Prenom.Lire());
  } else {
    a.InfosAgent = 0;
  }
}

void ApresChargementAgents() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // Functions are guessed from names only while a base is being converted; missing information
  // records are created after every load.
  if (base != nullptr && base->EstOperationEnCours(OP_Conversion)) AffecterFonctionsAgentsParNom();
  CreerInfosAgentsManquantes();
}

// ---- Requests ----
// The whole record of the parameter's ident, in its file layout.
bool ModifierArticleAgentRecu(TContexteRequete& r) {
  TArticleAgent a;
  InitialiserArticleAgent(a);
  // Reads into an initialised record, so fields that do not travel start from their defaults. The
  // user arrives as an identifier and leaves this call as a record number.
  LireAgent72(r.Octets(0), reinterpret_cast<uint8_t*>(&a));
  return ModifierAgent(r.Parametre(), a);
}
// The login method is the parameter (0 to 2).
bool GenererLoginsAgentsRecus(TContexteRequete& r) {
  // Refused here because LoginAgent would treat a larger value as a request for random logins.
  if (r.Parametre() > 2) return false;
  GenererLoginsTableauAgents(r.Liste(), r.Parametre());
  return true;
}
}  // namespace

// ---------------------------------------------------------------- walks

namespace {
bool EstInspecteur(const uint8_t* article, uint32_t ipr) {
  // With no inspector function in the base nobody is an inspector; comparing with 0 would exclude
  // all staff without a function.
  return ipr != 0 && ArticleDeOctets<TArticleAgent>(article).Fonction == ipr;
}
}  // namespace

bool ParcourirAgentsNonInspecteurs(const std::function<bool()>& traitement) {
  const uint32_t ipr = DonnerFonctionIPR();
  // An inspector answers false, which means "go on", so it is skipped without ending the walk.
  // True from `traitement` stops it.
  return TableAgent().Parcourir(
      [&] { return !EstInspecteur(TableAgent().Article(), ipr) && traitement(); }, CLE_FONCTION_AGENT);
}

bool ParcourirAgentsParNom(const std::function<bool()>& traitement) {
  // The model carries flag 1, function 0 and empty names, which places it at the head of the
  // listed group. The walk ends at the first record whose flag is not 1, and inside the group the
  // order is function first, then name.
  TArticleAgent modele{};
  modele.Liste = 1;
  return TableAgent().ParcourirDepuis(
      CLE_LISTE_AGENT, OctetsArticle(modele),
      [](const uint8_t* a) { return ArticleDeOctets<TArticleAgent>(a).Liste == 1; }, traitement);
}

bool ParcourirAgentsDeFonction(uint32_t fonction, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableAgent();
  // Numbers are collected before the walk, so `traitement` may change a member's function without
  // disturbing the key being followed.
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_FONCTION_AGENT, &TArticleAgent::Fonction, fonction), traitement);
}

bool ParcourirAgentsExtraits(const std::function<bool()>& traitement) {
  const uint32_t ipr = DonnerFonctionIPR();
  // Starts at the head of the extracted group, as ParcourirAgentsParNom does for the listed one,
  // and passes over inspectors without stopping.
  TArticleAgent modele{};
  modele.Extrait = 1;
  return TableAgent().ParcourirDepuis(
      CLE_EXTRAIT_AGENT, OctetsArticle(modele),
      [](const uint8_t* a) { return ArticleDeOctets<TArticleAgent>(a).Extrait == 1; },
      [&] { return !EstInspecteur(TableAgent().Article(), ipr) && traitement(); });
}

namespace {
bool EstAgentExtrait() { return AgentCourant().Extrait == 1; }
}  // namespace

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_AGENT_COMPTES, TableAgent)

// The extraction is the server's working set: a write of the record in memory, no notice.
bool ModifierExtraitAgentCourant(uint8_t valeur) {
  if (!AgentCourantExiste()) return false;
  TArticleAgent a = AgentCourant();
  a.Extrait = valeur;
  return ModifierArticleXi(TableAgent().Xi(), TableAgent().NumeroCourant(), &a);
}

void ModifierExtraitTousAgents(uint8_t valeur) {
  // Looked up once for the whole walk rather than for each record.
  const uint32_t ipr = DonnerFonctionIPR();
  TableAgent().Parcourir([&] {
    // Inspectors keep the value they had, and records already at `valeur` are not rewritten.
    if (AgentCourant().Extrait != valeur && !EstInspecteur(TableAgent().Article(), ipr)) ModifierExtraitAgentCourant(valeur);
    return false;
  });
  // ModifierExtraitAgentCourant signals nothing itself, so one signal covers the whole walk.
  SignalerBaseModifiee();
}

// ---------------------------------------------------------------- SMS

namespace {
// The SMS state of staff member `numero`: -1 none (does not accept or no number), 0 an unusable
// telephone, 1 a usable one.
int32_t EtatSMSAgent(uint32_t numero) {
  TArticleAgent a{};
  TArticleInfosAgent i;
  // A missing staff member, a missing information record and a refusal of SMS all end in the same
  // state, -1.
  if (!EstArticleAgent(numero) || !CopierArticleXi(TableAgent().Xi(), numero, &a) || !LireInfosAgent(a.InfosAgent, i) ||
      i.AccepteSMS == 0)
    return -1;
  const std::string indicatif = i.IndicatifSMS.Lire(), numeroSMS = i.NumeroSMS.Lire();
  const auto& valide = CrochetsAgent().EstNumeroSMSValide;
  // With the hook installed, a number it rejects gives 0 and an empty one -1. Without it, any
  // number that is not empty counts as usable, so state 0 cannot occur.
  if (valide) return valide(indicatif, numeroSMS) ? 1 : (numeroSMS.empty() ? -1 : 0);
  return numeroSMS.empty() ? -1 : 1;
}
uint32_t CompterAgentsSMS(const TListeNumeros& liste, bool (*compte)(int32_t etat)) {
  uint32_t n = 0;
  // Elements of these lists are numbered from 1 to `nombre` inclusive.
  for (uint32_t i = 1; i <= liste.nombre; ++i) n += compte(EtatSMSAgent(DonnerElementListeNumeros(liste, i))) ? 1 : 0;
  return n;
}
}  // namespace

void ExtraireAgentsSansSMS(const TListeNumeros& liste) {
  // The previous selection is cleared first, so the extraction afterwards holds this result and
  // not a mixture.
  ModifierExtraitTousAgents(0);
  TTableDomaine::TPosition position(TableAgent());
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    const uint32_t numero = DonnerElementListeNumeros(liste, i);
    // Takes state 0 only, a number that is present but unusable; staff members in state -1 are not
    // extracted. The record must be made current before its flag can be set.
    if (EtatSMSAgent(numero) == 0 && LireArticleXi(TableAgent().Xi(), numero)) ModifierExtraitAgentCourant(1);
  }
}
uint32_t CompterAgentsAvecSMSValide(const TListeNumeros& liste) {
  return CompterAgentsSMS(liste, [](int32_t etat) { return etat == 1; });
}
uint32_t CompterAgentsAvecSMSInvalide(const TListeNumeros& liste) {
  return CompterAgentsSMS(liste, [](int32_t etat) { return etat == 0; });
}
uint32_t CompterAgentsSansSMS(const TListeNumeros& liste) {
  // Counts those who do not accept SMS together with those who have no number.
  return CompterAgentsSMS(liste, [](int32_t etat) { return etat == -1; });
}

// ---------------------------------------------------------------- import

uint32_t ImporterAgent(const TArticleAgent& source, uint32_t identSource, TTranslateurCle& translateur) {
  TTableDomaine& t = TableAgent();
  if (t.Xi() == nullptr) return 0;
  uint32_t numero = 0;
  // A staff member of the same name is reused as it stands: nothing from the source is merged,
  // only the link between the two records is noted.
  if (RechercherAgentParNom(source.Nom.Lire(), source.Prenom.Lire())) {
    numero = t.NumeroCourant();
  } else if (CreerAgent(source.Nom.Lire(), source.Prenom.Lire())) {
    numero = t.NumeroCourant();
    TArticleAgent a = source;
    // The source's numbers belong to the other base and must be translated before they mean
    // anything here.
    a.Civilite = TraduireReferenceImport(translateur, ".CIV", source.Civilite);
    a.Fonction = TraduireReferenceImport(translateur, ".FCT", source.Fonction);
    // Keeps the information record that CreerAgent has just made; the source's number would point
    // to an unrelated one.
    a.InfosAgent = AgentCourant().InfosAgent;
    // The user is not carried over, so the imported staff member starts without one.
    a.Utilisateur = 0;
    // A reference whose translation does not exist here is cleared rather than stored dangling.
    if (!ExisteDansTableDomaine(".CIV", a.Civilite)) a.Civilite = 0;
    if (!ExisteDansTableDomaine(".FCT", a.Fonction)) a.Fonction = 0;
    ModifierAgentCourant(a);
  }
  // Recorded for reused and created members alike, so records imported later can translate their
  // references to either.
  if (numero != 0) translateur.AjouterTraduction(".AGE", identSource, numero);
  return numero;
}

// ---------------------------------------------------------------- after a load

void AffecterFonctionsAgentsParNom() {
  static const char* const NOMS[][3] = {{"KorAgentAssSociale", "Assistante sociale", "KorFonctionAssSociale"},
                                        {"KorAgentSurveillant", "Surveillant", "KorFonctionSurveillant"},
                                        {"KorAgentCPE", "CPE", "KorFonctionCPE"},
                                        {"KorAgentPrincipal", "Principal", "KorFonctionProviseur"},
                                        {"KorAgentProviseur", "Proviseur", "KorFonctionProviseur"},
                                        {"KorAgentChefDEtab", "Chef d'\xE9tablissement", "KorFonctionProviseur"}};
  // Searching a function by label may move that table, hence the guard around the whole walk.
  TTableDomaine::TPosition position(TableFonction());
  TableAgent().Parcourir([] {
    const TArticleAgent& a = AgentCourant();
    // Only members with neither function nor first name are considered, which is the shape of the
    // default records. A function already chosen is never replaced.
    if (a.Fonction != 0 || !a.Prenom.Lire().empty()) return false;
    for (const auto& [cle, defaut, fonction] : NOMS)
      if (a.Nom.Lire() == TraduireCleOuDefaut(cle, defaut)) {
        // A match ends the search even if its function is absent from the base; the member then
        // stays without one.
        if (const uint32_t f = DonnerFonctionDeLibelle(TexteFonction(fonction), 0)) ModifierFonctionAgentCourant(f);
        break;
      }
    return false;
  });
}

uint32_t CreerInfosAgentsManquantes() {
  uint32_t crees = 0;
  TableAgent().Parcourir([&] {
    // Catches a reference to a record that is gone as well as an empty one.
    if (EstArticleInfosAgent(AgentCourant().InfosAgent)) return false;
    TTableDomaine::TPosition position(TableInfosAgent());
    if (const uint32_t infos = CreerInfosNouvelAgent(AgentCourant().Nom.Lire(), AgentCourant().Prenom.Lire())) {
      TArticleAgent a = AgentCourant();
      a.InfosAgent = infos;
      // Counted only once the link is stored, so the result is the number of staff members
      // actually completed.
      if (ModifierAgentCourant(a)) ++crees;
    }
    return false;
  });
  return crees;
}

}  // namespace korvale
