#include "messaging/mail/ParametresInternet.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/text/ChaineUnicode.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

constexpr TRuche UTILISATEUR = TRuche::UtilisateurCourant;
constexpr const char* CLE_GESTIONNAIRE_COMPTES = "Software\\Microsoft\\Internet Account Manager";
constexpr const char* CLES_PROFILS_MESSAGERIE[] = {
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles",
    "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles"};
constexpr const char* CLE_WINDOWS_MAIL = "Software\\Microsoft\\Windows Mail";
constexpr const char* CLE_NAVIGATEUR = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Reads one key's values: a missing text reads as empty; a missing or mistyped integer or
// Boolean fails the whole reading.
class TLecteurCle {
 public:
  TLecteurCle(TBaseRegistre& registre, std::string cle) : r_(registre), cle_(std::move(cle)) {}
  bool Ouverte() { return r_.CleExiste(UTILISATEUR, cle_) == TStatutRegistre::srOk; }
  std::string Texte(const std::string& nom) {
    std::string texte;
    r_.LireChaine(UTILISATEUR, cle_, nom, texte);
    return texte;
  }
  std::optional<uint32_t> Entier(const std::string& nom) {
    uint32_t v = 0;
    if (r_.LireEntier(UTILISATEUR, cle_, nom, v) != TStatutRegistre::srOk) return std::nullopt;
    return v;
  }
  // A required integer or Boolean: its absence fails the reading.
  template <class T>
  void Lire(const std::string& nom, T& champ) {
    if (const auto v = Entier(nom))
      champ = static_cast<T>(*v);
    else
      ok_ = false;
  }
  void Lire(const std::string& nom, bool& champ) {
    if (const auto v = Entier(nom))
      champ = *v != 0;
    else
      ok_ = false;
  }
  std::optional<std::string> Binaire(const std::string& nom) {
    TValeurRegistre v;
    if (r_.LireValeur(UTILISATEUR, cle_, nom, v) != TStatutRegistre::srOk || v.type != tvrBinaire) return std::nullopt;
    return v.donnees;
  }
  bool Ok() const { return ok_; }

 private:
  TBaseRegistre& r_;
  std::string cle_;
  bool ok_ = true;
};

// A decimal port; the field is kept when the text is not a number of 16 bits.
void LirePort(const std::string& texte, uint16_t& port, int base = 10) {
  if (texte.empty()) return;
  char* fin = nullptr;
  const unsigned long v = std::strtoul(texte.c_str(), &fin, base);
  if (fin != nullptr && *fin == '\0' && v <= 0xFFFF) port = static_cast<uint16_t>(v);
}

// A messaging profile's key, depth first: an account when its three texts are there.
bool LireProfilMessagerie(TBaseRegistre& registre, const std::string& cle, TypeParametresInternet& p) {
  std::string serveur, nom, adresse;
  if (LireChaineBinaireRegistre(registre, cle, "SMTP Server", serveur) &&
      LireChaineBinaireRegistre(registre, cle, "Display Name", nom) &&
      LireChaineBinaireRegistre(registre, cle, "Email", adresse)) {
    TLecteurCle l(registre, cle);
    p.NomRadirir = serveur;
    p.NomExpediteur = nom;
    p.AdresseExpediteur = adresse;
    if (const auto port = l.Entier("SMTP Port")) p.PortIpRadirir = static_cast<uint16_t>(*port);
    if (const auto auth = l.Entier("SMTP Use Auth"); auth && *auth != 0) {
      p.AvecAuthentification = true;
      const auto methode = l.Entier("SMTP Auth Method");
      if (!methode)
        LireChaineBinaireRegistre(registre, cle, "POP3 User", p.Identifiant);
      else if (*methode == 1)
        LireChaineBinaireRegistre(registre, cle, "SMTP User", p.Identifiant);
    }
    return true;
  }
  TLecteurCle l(registre, cle);
  for (const char* nomServeur : {"001e6602", "001e660c"})
    if (std::string s; registre.LireChaine(UTILISATEUR, cle, nomServeur, s) == TStatutRegistre::srOk) {
      p.NomRadirir = s;
      break;
    }
  std::vector<std::string> sousCles;
  registre.ListerSousCles(UTILISATEUR, cle, sousCles);
  for (const std::string& s : sousCles)
    if (LireProfilMessagerie(registre, cle + "\\" + s, p)) return true;
  return false;
}

// The text of an XPath over a document (none: nothing).
std::optional<std::string> TexteXPath(xmlXPathContext* contexte, const char* chemin) {
  std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObject*)> r(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(chemin), contexte), xmlXPathFreeObject);
  if (!r || r->type != XPATH_NODESET || r->nodesetval == nullptr || r->nodesetval->nodeNr == 0) return std::nullopt;
  std::unique_ptr<xmlChar, void (*)(void*)> t(xmlNodeGetContent(r->nodesetval->nodeTab[0]), xmlFree);
  if (!t) return std::nullopt;
  return UTF8VersPageDeCode(reinterpret_cast<const char*>(t.get()), 1252);
}

// "%NAME%" replaced by the environment's values (an unknown name left as it is).
std::string DevelopperVariables(const std::string& texte) {
  std::string r;
  for (size_t i = 0; i < texte.size();) {
    const size_t fin = texte[i] == '%' ? texte.find('%', i + 1) : std::string::npos;
    const char* valeur = fin != std::string::npos ? std::getenv(texte.substr(i + 1, fin - i - 1).c_str()) : nullptr;
    if (valeur != nullptr) {
      r += valeur;
      i = fin + 1;
    } else {
      r += texte[i++];
    }
  }
  return r;
}

}  // namespace

bool ParametresInternetIncomplets(const TypeParametresInternet& p) {
  if (!p.ParametresRenseignes || p.NomRadirir.empty() || p.PortIpRadirir == 0) return true;
  if (p.NomExpediteur.empty() || p.AdresseExpediteur.empty()) return true;
  if (p.AvecAuthentification && (p.Identifiant.empty() || p.MotDePasse.empty())) return true;
  if (p.UtiliserProxy) {
    if (p.NomProxy.empty() || p.PortIpProxy == 0) return true;
    if (p.AvecAuthentificationProxy && (p.IdentifiantProxy.empty() || p.MotDePasseProxy.empty())) return true;
  }
  return false;
}

bool LireParametresSmtpRegistre(TBaseRegistre& registre, TypeParametresInternet& p) {
  p = PARAMETRES_INTERNET_PAR_DEFAUT;
  TLecteurCle l(registre, CLE_PARAMETRES_SMTP);
  if (!l.Ouverte()) return false;
  p.NomRadirir = l.Texte("NomRadirir");
  l.Lire("PortIpRadirir", p.PortIpRadirir);
  p.NomExpediteur = l.Texte("NomExpediteur");
  p.AdresseExpediteur = l.Texte("AdresseExpediteur");
  p.AdresseReponse = l.Texte("AdresseReponse");
  l.Lire("AvecAuthentification", p.AvecAuthentification);
  if (const auto enClair = l.Entier("AuthentificationEnClair")) p.AuthentificationEnClair = *enClair != 0;
  p.Identifiant = l.Texte("Identifiant");
  if (const auto codee = l.Binaire("MotDePasse")) p.MotDePasse = TMotDePasse::DecoderTexte(*codee);
  l.Lire("UtiliserProxy", p.UtiliserProxy);
  p.NomProxy = l.Texte("NomProxy");
  l.Lire("PortIpProxy", p.PortIpProxy);
  l.Lire("AvecAuthentificationProxy", p.AvecAuthentificationProxy);
  p.IdentifiantProxy = l.Texte("IdentifiantProxy");
  const auto codeeProxy = l.Binaire("MotDePasseProxy");
  if (codeeProxy) p.MotDePasseProxy = TMotDePasse::DecoderTexte(*codeeProxy);
  p.ParametresRenseignes = true;
  // The last value written: a key without it was never written whole.
  return l.Ok() && codeeProxy.has_value();
}

bool LireAnciensParametresInternet(TBaseRegistre& registre, TypeParametresInternet& p) {
  p = PARAMETRES_INTERNET_PAR_DEFAUT;
  TLecteurCle l(registre, CLE_ANCIENS_PARAMETRES_INTERNET);
  if (!l.Ouverte()) return false;
  p.ParametresRenseignes = true;
  p.NomRadirir = l.Texte("SMTP");
  LirePort(l.Texte("PortSMTP"), p.PortIpRadirir);
  p.NomExpediteur = l.Texte("Name");
  p.AdresseExpediteur = l.Texte("Email");
  p.AdresseReponse = l.Texte("ReplyTo");
  l.Lire("UtiliserAuthentificationSMTP", p.AvecAuthentification);
  p.Identifiant = l.Texte("StockageParametresInternet");
  const std::string motDePasse = l.Texte("MotDePasseSMTP");
  const bool hexadecimal = EstChaineHexadecimale(motDePasse);
  if (hexadecimal) p.MotDePasse = TMotDePasse::DecoderTexte(DecoderHexadecimal(motDePasse));
  l.Lire("UtiliserProxy", p.UtiliserProxy);
  p.NomProxy = l.Texte("RadirirProxy");
  LirePort(l.Texte("PortProxy"), p.PortIpProxy);
  return l.Ok() && hexadecimal;
}

bool LireParametresGestionnaireComptes(TBaseRegistre& registre, TypeParametresInternet& p) {
  p = PARAMETRES_INTERNET_PAR_DEFAUT;
  TLecteurCle gestionnaire(registre, CLE_GESTIONNAIRE_COMPTES);
  if (!gestionnaire.Ouverte()) return false;
  const std::string compte = gestionnaire.Texte("Default Mail Account");
  TLecteurCle l(registre, std::string(CLE_GESTIONNAIRE_COMPTES) + "\\Accounts\\" + compte);
  if (compte.empty() || !l.Ouverte()) return false;
  p.NomRadirir = l.Texte("SMTP Server");
  if (const auto port = l.Entier("SMTP Port")) p.PortIpRadirir = static_cast<uint16_t>(*port);
  p.NomExpediteur = l.Texte("SMTP Display Name");
  p.AdresseExpediteur = l.Texte("SMTP Email Address");
  p.AdresseReponse = l.Texte("AdresseReponse");
  const uint32_t sicily = l.Entier("SMTP Use Sicily").value_or(0);
  p.AvecAuthentification = sicily == 2 || sicily == 3;
  if (sicily == 2) p.Identifiant = l.Texte("POP3 User Name");
  if (sicily == 3) p.Identifiant = l.Texte("SMTP User Name");
  return true;
}

bool LireParametresProfilsMessagerie(TBaseRegistre& registre, TypeParametresInternet& p) {
  p = PARAMETRES_INTERNET_PAR_DEFAUT;
  for (const char* cle : CLES_PROFILS_MESSAGERIE)
    if (registre.CleExiste(UTILISATEUR, cle) == TStatutRegistre::srOk) return LireProfilMessagerie(registre, cle, p);
  return false;
}

bool LireParametresWindowsMail(TBaseRegistre& registre, TypeParametresInternet& p) {
  p = PARAMETRES_INTERNET_PAR_DEFAUT;
  TLecteurCle l(registre, CLE_WINDOWS_MAIL);
  if (!l.Ouverte()) return false;
  std::string racine = DevelopperVariables(l.Texte("Store Root")) + "Local Folders\\";
  std::replace(racine.begin(), racine.end(), '\\', '/');
  std::error_code erreur;
  std::vector<std::filesystem::path> comptes;
  for (const auto& e : std::filesystem::directory_iterator(racine, erreur))
    if (e.path().extension() == ".oeaccount") comptes.push_back(e.path());
  if (comptes.empty()) return false;
  std::sort(comptes.begin(), comptes.end());
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(
      xmlReadFile(comptes.front().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (!document) return false;
  std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContext*)> contexte(xmlXPathNewContext(document.get()),
                                                                        xmlXPathFreeContext);
  auto texte = [&](const char* chemin, std::string& champ) {
    if (auto t = TexteXPath(contexte.get(), chemin)) champ = *t;
  };
  texte("/MessageAccount/SMTP_Server/text()", p.NomRadirir);
  if (auto port = TexteXPath(contexte.get(), "/MessageAccount/SMTP_Port/text()")) LirePort(*port, p.PortIpRadirir, 16);
  texte("/MessageAccount/SMTP_Display_Name/text()", p.NomExpediteur);
  texte("/MessageAccount/SMTP_Email_Address/text()", p.AdresseExpediteur);
  texte("/MessageAccount/SMTP_Reply_To_Email_Address/text()", p.AdresseReponse);
  uint16_t sicily = 0;
  if (auto s = TexteXPath(contexte.get(), "/MessageAccount/SMTP_Use_Sicily/text()")) LirePort(*s, sicily, 16);
  if (sicily == 2 || sicily == 3) {
    p.AvecAuthentification = true;
    texte(sicily == 2 ? "/MessageAccount/POP3_User_Name/text()" : "/MessageAccount/SMTP_User_Name/text()", p.Identifiant);
  }
  return true;
}

void LireParametresProxyNavigateur(TBaseRegistre& registre, TypeParametresInternet& p) {
  TLecteurCle l(registre, CLE_NAVIGATEUR);
  if (l.Entier("ProxyEnable").value_or(0) == 0) return;
  p.UtiliserProxy = true;
  const std::string serveur = l.Texte("ProxyServer");
  const size_t deuxPoints = serveur.find(':');
  p.NomProxy = serveur.substr(0, deuxPoints);
  if (deuxPoints == std::string::npos)
    p.PortIpProxy = 80;
  else
    LirePort(serveur.substr(deuxPoints + 1), p.PortIpProxy);
}

void LireParametresInternet(TypeParametresInternet& p, TBaseRegistre& registre) {
  if (LireParametresSmtpRegistre(registre, p) || LireAnciensParametresInternet(registre, p)) return;
  if (!LireParametresGestionnaireComptes(registre, p) && !LireParametresProfilsMessagerie(registre, p))
    LireParametresWindowsMail(registre, p);
  LireParametresProxyNavigateur(registre, p);
}

TCrochetUnique<bool(TypeParametresInternet& parametres)>& DemandeParametresInternet() {
  static TCrochetUnique<bool(TypeParametresInternet&)> demande{"DemandeParametresInternet"};
  return demande;
}

void ObtenirParametresInternet(TypeParametresInternet& p, TBaseRegistre& registre) {
  LireParametresInternet(p, registre);
  if (ParametresInternetIncomplets(p) && DemandeParametresInternet() && DemandeParametresInternet()(p))
    EnregistrerParametresInternet(p, registre);
}

bool EnregistrerParametresInternet(const TypeParametresInternet& p, TBaseRegistre& registre) {
  const std::string cle = CLE_PARAMETRES_SMTP;
  bool ok = registre.CreerCle(UTILISATEUR, cle) == TStatutRegistre::srOk;
  auto texte = [&](const char* nom, const std::string& v) {
    ok = registre.EcrireChaine(UTILISATEUR, cle, nom, v) == TStatutRegistre::srOk && ok;
  };
  auto entier = [&](const char* nom, uint32_t v) {
    ok = registre.EcrireEntier(UTILISATEUR, cle, nom, v) == TStatutRegistre::srOk && ok;
  };
  auto secret = [&](const char* nom, const std::string& clair) {
    ok = registre.EcrireValeur(UTILISATEUR, cle, nom, {tvrBinaire, TMotDePasse::CoderTexteEntier(clair)}) ==
             TStatutRegistre::srOk &&
         ok;
  };
  texte("NomRadirir", p.NomRadirir);
  entier("PortIpRadirir", p.PortIpRadirir);
  texte("NomExpediteur", p.NomExpediteur);
  texte("AdresseExpediteur", p.AdresseExpediteur);
  texte("AdresseReponse", p.AdresseReponse);
  entier("AvecAuthentification", p.AvecAuthentification ? 1 : 0);
  entier("AuthentificationEnClair", p.AuthentificationEnClair ? 1 : 0);
  texte("Identifiant", p.Identifiant);
  secret("MotDePasse", p.MotDePasse);
  entier("UtiliserProxy", p.UtiliserProxy ? 1 : 0);
  texte("NomProxy", p.NomProxy);
  entier("PortIpProxy", p.PortIpProxy);
  entier("AvecAuthentificationProxy", p.AvecAuthentificationProxy ? 1 : 0);
  texte("IdentifiantProxy", p.IdentifiantProxy);
  secret("MotDePasseProxy", p.MotDePasseProxy);
  return ok;
}

// ---- Helpers ----

std::string ConvertirOctetEnHexa(uint8_t octet) {
  static constexpr char CHIFFRES[] = "0123456789ABCDEF";
  return {CHIFFRES[octet >> 4], CHIFFRES[octet & 0x0F]};
}

std::string DecoderHexadecimal(std::string_view texte) {
  auto valeur = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
  };
  std::string r;
  for (size_t i = 0; i + 1 < texte.size(); i += 2) r += static_cast<char>(valeur(texte[i]) * 16 + valeur(texte[i + 1]));
  return r;
}

bool EstChaineHexadecimale(std::string_view texte) {
  return texte.size() % 2 == 0 &&
         std::all_of(texte.begin(), texte.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

bool LireChaineBinaireRegistre(TBaseRegistre& registre, const std::string& cle, const std::string& nom,
                               std::string& texte) {
  TValeurRegistre v;
  if (registre.LireValeur(UTILISATEUR, cle, nom, v) != TStatutRegistre::srOk || v.type != tvrBinaire) return false;
  std::u16string large;
  for (size_t i = 0; i + 1 < v.donnees.size(); i += 2)
    large += static_cast<char16_t>(uint8_t(v.donnees[i]) | (uint8_t(v.donnees[i + 1]) << 8));
  if (const size_t fin = large.find(u'\0'); fin != std::u16string::npos) large.resize(fin);
  texte = WideVersPageDeCode(large, 1252);
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(ParametresInternet_DemandeParametresInternet, DemandeParametresInternet())

}  // namespace korvale
