#include "domain/reference/KorInfosAgent.h"

#include <vector>

#include "domain/orders/KorOrdresInfosAgent.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "users/Codage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

#define CHAMPS_INFOS_AGENT(X)                                                                                       \
  X(Ident, champ::Valeur)                                                                                           \
  X(Adresse1, champ::Texte) X(Adresse2, champ::Texte) X(Adresse3, champ::Texte) X(Adresse4, champ::Texte)           \
      X(CodePostal, champ::Texte) X(Ville, champ::Texte) X(Inutilise, champ::Valeur)                                \
          X(Pays, champ::Reference(".PAY", "Pays inexistant").Effacer()) X(Telephone, champ::Texte)                           \
              X(IndicatifSMS, champ::Texte) X(NumeroSMS, champ::Texte) X(AccepteSMS, champ::Valeur)                 \
                  X(EMail, champ::Texte) X(EMailActif, champ::Valeur) X(ExpediteursAutorises, champ::Valeur)        \
                      X(Login, champ::Code) X(MotDePasse, champ::Code) X(MotDePasseMasque, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampInfosAgent, TArticleInfosAgent, CHAMPS_INFOS_AGENT)
#undef CHAMPS_INFOS_AGENT

namespace {
namespace CIA = ChampInfosAgent;
constexpr int32_t CLE_LOGIN_INFOS_AGENT = 2;
constexpr uint16_t OP_LOGIN_INFOS_AGENT = 0x0201, OP_MOT_DE_PASSE_INFOS_AGENT = 0x0202, OP_VILLE_INFOS_AGENT = 0x0205,
                   OP_CODE_POSTAL_INFOS_AGENT = 0x0206, OP_TELEPHONE_INFOS_AGENT = 0x0207,
                   OP_NUMERO_SMS_INFOS_AGENT = 0x0208, OP_ACCEPTE_SMS_INFOS_AGENT = 0x0209,
                   OP_EMAIL_INFOS_AGENT = 0x020A, OP_EMAIL_ACTIF_INFOS_AGENT = 0x020B,
                   OP_INDICATIF_SMS_INFOS_AGENT = 0x020C;

// The places common to both layouts, up to the telephone.
#define KORVALE_PLACES_INFOS_AGENT_DEBUT                                                                       \
  {CIA::Ident}, {CIA::Adresse1}, {CIA::Adresse2}, {CIA::Adresse3}, {CIA::Adresse4}, {CIA::CodePostal},         \
      {CIA::Ville}, {CIA::Inutilise}, {CIA::Pays}, {CIA::Telephone}
#define KORVALE_PLACES_INFOS_AGENT_FIN                                                                         \
  {CIA::AccepteSMS}, {CIA::EMail}, {CIA::EMailActif}, {CIA::ExpediteursAutorises}, {CIA::Login},               \
      {CIA::MotDePasse}, {CIA::MotDePasseMasque}
// Before 10.0.0 there is no SMS prefix: the blank record's "+33" stands.
inline constexpr TPlaceFichier PLACES_INFOS_AGENT_336[] = {KORVALE_PLACES_INFOS_AGENT_DEBUT, {CIA::NumeroSMS},
                                                           KORVALE_PLACES_INFOS_AGENT_FIN, Bourrage(3)};
inline constexpr TPlaceFichier PLACES_INFOS_AGENT_356[] = {KORVALE_PLACES_INFOS_AGENT_DEBUT, {CIA::IndicatifSMS},
                                                           {CIA::NumeroSMS}, KORVALE_PLACES_INFOS_AGENT_FIN,
                                                           Bourrage(2)};
#undef KORVALE_PLACES_INFOS_AGENT_DEBUT
#undef KORVALE_PLACES_INFOS_AGENT_FIN

void InitialiserOctetsInfosAgent(uint8_t* article) {
  reinterpret_cast<TArticleInfosAgent*>(article)->IndicatifSMS.Ecrire("+33");
}

// The password and its hidden byte of the record of the parameter's ident: [16 coded bytes][byte].
bool ModifierMotDePasseInfosAgentRecu(TContexteRequete& r) {
  TArticleInfosAgent lu{};
  TableInfosAgent().ChampVersMemoire(CIA::MotDePasse, r.Octets(0), 16, reinterpret_cast<uint8_t*>(&lu));
  const std::string codee = lu.MotDePasse.Lire();
  return ModifierMotDePasseInfosAgentCourant(codee, r.U8(1) != 0);
}

}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_INFOS_AGENT[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 336, .Places = PLACES_INFOS_AGENT_336, .SuffixeClasse = "9_0_0"},
    {.Taille = 356, .Places = PLACES_INFOS_AGENT_356}};
inline constexpr TCleTable CLES_INFOS_AGENT[] = {
    {true, {KORVALE_SEGMENT(TArticleInfosAgent, Login, ComparerLoginsCodes)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_INFOS_AGENT[] = {
    {OP_LOGIN_INFOS_AGENT, CIA::Login},           {OP_VILLE_INFOS_AGENT, CIA::Ville},
    {OP_CODE_POSTAL_INFOS_AGENT, CIA::CodePostal}, {OP_TELEPHONE_INFOS_AGENT, CIA::Telephone},
    {OP_NUMERO_SMS_INFOS_AGENT, CIA::NumeroSMS},   {OP_ACCEPTE_SMS_INFOS_AGENT, CIA::AccepteSMS},
    {OP_EMAIL_ACTIF_INFOS_AGENT, CIA::EMailActif}, {OP_INDICATIF_SMS_INFOS_AGENT, CIA::IndicatifSMS}};
// The password ([16 coded bytes][hidden byte]) and the e-mail (a length-prefixed text) of the
// parameter's record.
inline constexpr TChampRequete LU_MOT_DE_PASSE_INFOS_AGENT[] = {lu::Octets(16), lu::Octet};
inline constexpr TRequeteTable REQUETES_INFOS_AGENT[] = {
    {OP_MOT_DE_PASSE_INFOS_AGENT, LU_MOT_DE_PASSE_INFOS_AGENT, ModifierMotDePasseInfosAgentRecu, TFormeRequete::Parametre},
    {OP_EMAIL_INFOS_AGENT, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return ModifierEMailInfosAgentCourant(r.Texte(0)); },
     TFormeRequete::Parametre}};
inline constexpr TDescriptionTable DESCRIPTION_INFOS_AGENT = {.Extension = ".IFA",
                                                              .Nom = "INFOSAGENT",
                                                              .Code = 94,
                                                              .Compteur = 96,
                                                              .Famille = 0x60,
                                                              .RequetesChamps = CHAMPS_MODIFIES_INFOS_AGENT,
                                                              .TailleMemoire = sizeof(TArticleInfosAgent),
                                                              .Champs = CIA::CHAMPS,
                                                              .Dispositions = DISPOSITIONS_INFOS_AGENT,
                                                              .Cles = CLES_INFOS_AGENT,
                                                              .Initialiser = InitialiserOctetsInfosAgent,
                                                              .Depuis = {9, 0, 0, 0},
                                                              .Forme = TFormeDeclaration::ClasseCommeSimple,
                                                              .Classe = "TNetInfosAgent",
                                                              .Requetes = REQUETES_INFOS_AGENT};
static_assert(EstDescriptionValide(DESCRIPTION_INFOS_AGENT));

void InitialiserInfosAgent() {
  EnregistrerTableDomaine(DESCRIPTION_INFOS_AGENT);
  InitialiserOrdresInfosAgent();
  // The base's dialling code becomes every staff member's SMS prefix.
  CrochetsParametresBase().IndicatifModifie.Enregistrer(
      "KorInfosAgent", [](const std::string& indicatif) { ModifierIndicatifSMSTousInfosAgents(indicatif); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_INFOS_AGENT, TableInfosAgent, DESCRIPTION_INFOS_AGENT, CIA)

void InitialiserArticleInfosAgent(TArticleInfosAgent& article) {
  TableInfosAgent().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

bool LireInfosAgent(uint32_t numero, TArticleInfosAgent& article) {
  InitialiserArticleInfosAgent(article);
  return EstArticleInfosAgent(numero) && CopierArticleXi(TableInfosAgent().Xi(), numero, &article);
}

bool EstLoginInfosAgentUtilise(const std::string& codee, uint32_t sauf) {
  TTableDomaine& t = TableInfosAgent();
  if (t.Xi() == nullptr) return false;
  TArticleInfosAgent modele{};
  modele.Login.Ecrire(codee);
  const auto egal = [&](const uint8_t* a) {
    return ComparerLoginsCodes(a + offsetof(TArticleInfosAgent, Login), &modele.Login, sizeof(modele.Login)) == 0;
  };
  for (uint32_t numero : t.NumerosDepuis(CLE_LOGIN_INFOS_AGENT, &modele, egal))
    if (numero != sauf) return true;
  return false;
}

// ---------------------------------------------------------------- readers

std::string DonnerLoginInfosAgentCourant() {
  return InfosAgentCourantExiste() ? TCustomCodage::DecoderTexte(InfosAgentCourant().Login.Lire()) : std::string();
}
std::string DonnerMotDePasseDecodeInfosAgentCourant() {
  return InfosAgentCourantExiste() ? TCustomCodage::DecoderTexte(InfosAgentCourant().MotDePasse.Lire()) : std::string();
}
std::string DonnerMotDePasseInfosAgentCourant() {
  if (InfosAgentCourantExiste() && InfosAgentCourant().MotDePasseMasque != 0) return "*****";
  return DonnerMotDePasseDecodeInfosAgentCourant();
}
std::string DonnerIndicatifSMSInfosAgentCourant(bool toujours) {
  if (!InfosAgentCourantExiste()) return {};
  const TArticleInfosAgent& a = InfosAgentCourant();
  return toujours || !a.NumeroSMS.Lire().empty() ? a.IndicatifSMS.Lire() : std::string();
}
std::string DonnerNumeroSMSFormateInfosAgentCourant(bool avecIndicatif) {
  if (!InfosAgentCourantExiste()) return {};
  // The prefix and the number are the 42-byte SMS telephone block.
  return FormaterNumeroTelephoneAvecIndicatif(InfosAgentCourant().IndicatifSMS.Octets, avecIndicatif);
}
std::string DonnerNumeroSMSFormateInfosAgent(uint32_t numero, bool avecIndicatif) {
  TArticleInfosAgent a;
  return LireInfosAgent(numero, a) ? FormaterNumeroTelephoneAvecIndicatif(a.IndicatifSMS.Octets, avecIndicatif)
                                   : std::string();
}

// ---------------------------------------------------------------- changes

bool CreerInfosAgentDepuisArticle(const TArticleInfosAgent& article) {
  return TableInfosAgent().Creer(reinterpret_cast<const uint8_t*>(&article), OP_CREER);
}

bool CreerInfosAgent(std::string_view email, const std::string& loginCode, const std::string& motDePasseCode,
                     bool masque) {
  TArticleInfosAgent a;
  InitialiserArticleInfosAgent(a);
  a.EMail.Ecrire(email);
  a.Login.Ecrire(loginCode);
  a.MotDePasse.Ecrire(motDePasseCode);
  a.MotDePasseMasque = masque ? 1 : 0;
  return CreerInfosAgentDepuisArticle(a);
}

bool ModifierInfosAgentCourant(const TArticleInfosAgent& article) {
  return TableInfosAgent().ModifierArticle(reinterpret_cast<const uint8_t*>(&article), OP_MODIFIER_ARTICLE, false);
}

bool ModifierLoginInfosAgentCourant(const std::string& loginCode) {
  TTexteCourt<36> login;
  login.Ecrire(loginCode);
  return TableInfosAgent().ModifierChamp(CIA::Login, &login, OP_LOGIN_INFOS_AGENT);
}

bool ModifierMotDePasseInfosAgentCourant(const std::string& motDePasseCode, bool masque) {
  if (!InfosAgentCourantExiste()) return false;
  TArticleInfosAgent a = InfosAgentCourant();
  a.MotDePasse.Ecrire(motDePasseCode);
  a.MotDePasseMasque = masque ? 1 : 0;
  return TableInfosAgent().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MOT_DE_PASSE_INFOS_AGENT, false);
}

bool ModifierAccepteSMSInfosAgentCourant(bool accepte) {
  const uint8_t valeur = accepte ? 1 : 0;
  return TableInfosAgent().ModifierChamp(CIA::AccepteSMS, &valeur, OP_ACCEPTE_SMS_INFOS_AGENT);
}
bool ModifierEMailActifInfosAgentCourant(bool actif) {
  const uint8_t valeur = actif ? 1 : 0;
  return TableInfosAgent().ModifierChamp(CIA::EMailActif, &valeur, OP_EMAIL_ACTIF_INFOS_AGENT);
}

// The e-mail and its use flag in one write: an address given where there was none is used, an
// empty one is not.
bool ModifierEMailInfosAgentCourant(std::string_view email) {
  if (!InfosAgentCourantExiste()) return false;
  TArticleInfosAgent a = InfosAgentCourant();
  const bool avant = !a.EMail.Lire().empty();
  a.EMail.Ecrire(email);
  if (!avant) a.EMailActif = 1;
  else if (a.EMail.Lire().empty()) a.EMailActif = 0;
  return TableInfosAgent().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_EMAIL_INFOS_AGENT, false);
}

void ModifierIndicatifSMSTousInfosAgents(std::string_view indicatif) {
  if (TableInfosAgent().Xi() == nullptr) return;
  TableInfosAgent().Parcourir([&] {
    ModifierIndicatifSMSInfosAgentCourant(indicatif);
    return false;
  });
}

bool SupprimerInfosAgentCourant() {
  TTableDomaine& t = TableInfosAgent();
  if (!t.Existe(t.NumeroCourant())) return false;
  t.Supprimer();
  return true;
}

}  // namespace korvale
