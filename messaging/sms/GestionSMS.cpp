#include "messaging/sms/GestionSMS.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/mail/ParametresInternet.h"
#include "platform/AffichageMessage.h"
#include "platform/ClientHttp.h"

namespace korvale {

namespace {

constexpr int32_t PAGE_ANSI = 1252;
constexpr size_t TAILLE_MAX_REPONSE = 1u << 20;

std::string EnUtf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, PAGE_ANSI); }
std::string EnAnsi(const std::string& texte) { return UTF8VersPageDeCode(texte, PAGE_ANSI); }
const xmlChar* X(const char* texte) { return reinterpret_cast<const xmlChar*>(texte); }
const xmlChar* X(const std::string& texte) { return X(texte.c_str()); }

using TDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;
TDocument AucunDocument() { return TDocument(nullptr, xmlFreeDoc); }

std::string Texte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
void Montrer(const std::string& message, const std::string& titre) {
  AfficherMessage(true, message, titre, kmInformation, bmOk);
}
std::string TitreErreur() {
  return Texte("GestionSMSErreurCommunication", "Erreur de communication avec la passerelle SMS");
}

// The text of the element `nom` under the root, in the program's code page; false when absent.
bool TexteEnfant(xmlNode* racine, const char* nom, std::string& texte) {
  for (xmlNode* n = racine->children; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, X(nom)) != 0) continue;
    xmlChar* contenu = xmlNodeGetContent(n);
    texte = contenu == nullptr ? std::string() : EnAnsi(reinterpret_cast<const char*>(contenu));
    xmlFree(contenu);
    return true;
  }
  return false;
}

// The answer a gateway gives without words: root YSMS of that VERSION and REPONSE 0.
std::string ReponseImplicite(const char* version) {
  return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><YSMS VERSION=\"") + version +
         "\"><REPONSE>0</REPONSE></YSMS>";
}

std::string Brouiller(std::string_view texte, const TParametresPasserelleSMS& cles, bool brouiller) {
  std::string resultat(texte.size(), '\0');
  uint16_t valeur = cles.Graine;
  for (size_t i = 0; i < texte.size(); ++i) {
    const auto entree = static_cast<uint8_t>(texte[i]);
    const auto sortie = static_cast<uint8_t>(entree ^ (valeur >> 8));
    resultat[i] = static_cast<char>(sortie);
    const uint8_t brouille = brouiller ? sortie : entree;
    valeur = static_cast<uint16_t>((valeur + brouille) * cles.Multiplicateur + cles.Addende);
  }
  return resultat;
}

// The exchange under way, which `FermerConnexionSMS` abandons.
bool echangeEnCours = false;
bool interrompre = false;

// The request form: one document at a time.
class TFicheSMS {
 public:
  explicit TFicheSMS(TBaseRegistre& registre) : registre_(registre), parametres_(LireParametresPasserelleSMS(registre)) {}

  void PreparerEntete(const TypeEnteteSMS& entete) {
    document_.reset(xmlNewDoc(X("1.0")));
    xmlNode* racine = xmlNewNode(nullptr, X("YSMS"));
    xmlDocSetRootElement(document_.get(), racine);
    const std::pair<const char*, const std::string*> attributs[] = {
        {"CLIENT", &entete.Client},          {"ETABLISSEMENT", &entete.Etablissement},
        {"PRODUIT", &entete.Produit},        {"VERSIONPRODUIT", &entete.VersionProduit},
        {"SOUSVERSION", &entete.SousVersion}, {"RELEASE", &entete.Release},
        {"SOUSRELEASE", &entete.SousRelease}};
    xmlNewProp(racine, X("VERSION"), X("2.0"));
    for (const auto& [nom, valeur] : attributs) xmlNewProp(racine, X(nom), X(EnUtf8(*valeur)));
  }

  // Entries [debut, fin[; true when one SMS element was added.
  bool AjouterSMS(TypeListeSMSAEnvoyer& liste, size_t debut, size_t fin) {
    bool ajoute = false;
    xmlNode* racine = xmlDocGetRootElement(document_.get());
    for (size_t i = debut; i < fin; ++i) {
      TypeSMSAEnvoyer& e = liste[i];
      if (e.Identifiant.empty() || e.Telephone.empty() || e.Message.empty()) {
        e.Etat = 100;
        e.LibelleEtat = e.Identifiant.empty()  ? "ID manquant"
                        : e.Telephone.empty() ? "Num\xE9ro de t\xE9l\xE9phone manquant"
                                              : "Message vide";
        continue;
      }
      xmlNode* sms = xmlNewTextChild(racine, nullptr, X("SMS"), X(EnUtf8(e.Message.substr(0, LONGUEUR_MAX_SMS))));
      xmlNewProp(sms, X("KVSMID"), X(EnUtf8(e.Identifiant)));
      xmlNewProp(sms, X("TEL"), X(EnUtf8(e.Telephone)));
      e.Etat = -1;
      e.LibelleEtat.clear();
      ajoute = true;
    }
    return ajoute;
  }

  // `Echec`: not posted, not handed over whole, or an HTTP 4xx; once handed over whole,
  // `SansReponse`: closed without an answer or interrupted, `EchecIncertain`: another failure
  // (reset, timed out, 5xx), shown with its detail.
  enum class TIssue { Reponse, SansReponse, Echec, EchecIncertain };
  // Posts the document; the answer's document replaces it (none when it did not parse).
  TIssue EnvoyerRequete(const std::string& chemin) {
    xmlChar* tampon = nullptr;
    int taille = 0;
    xmlDocDumpMemoryEnc(document_.get(), &tampon, &taille, "ISO-8859-1");
    const std::string xml(reinterpret_cast<const char*>(tampon), size_t(std::max(taille, 0)));
    xmlFree(tampon);

    TOptionsHttp options;
    options.Agent = "Mozilla/3.0 (compatible; Indy Library)";
    options.Http10 = true;
    options.SuivreRedirections = false;
    options.TailleMaximale = TAILLE_MAX_REPONSE;
    options.DelaiTotalS = long(parametres_.Delai);
    options.EnTetes = {"Accept: text/html, */*", "Content-Type: application/xml"};
    options.ProxyDonne = true;
    TypeParametresInternet internet;
    LireParametresInternet(internet, registre_);
    if (internet.UtiliserProxy) {
      options.Proxy = internet.NomProxy + ":" + std::to_string(internet.PortIpProxy);
      if (internet.AvecAuthentificationProxy) {
        options.IdentifiantProxy = internet.IdentifiantProxy;
        options.MotDePasseProxy = internet.MotDePasseProxy;
      }
    }
    options.Interrompre = [] { return interrompre; };
    echangeEnCours = true;
    interrompre = false;
    const TReponseHttp reponse = EnvoyerHttp(parametres_.Adresse + chemin, "xml=" + BrouillerSMS(xml, parametres_), options);
    echangeEnCours = false;
    interrompre = false;
    document_ = AucunDocument();
    const bool refusHttp = reponse.Erreur.empty() && reponse.Statut >= 400 && reponse.Statut <= 499;
    if (reponse.RequeteEnvoyee && !refusHttp && (reponse.SansReponse || reponse.Interrompu)) return TIssue::SansReponse;
    if (!reponse.Erreur.empty() || reponse.Statut < 200 || reponse.Statut > 299) {
      MontrerEchec(chemin, reponse.Erreur.empty() ? "HTTP " + std::to_string(reponse.Statut) : reponse.Erreur);
      return reponse.RequeteEnvoyee && !refusHttp ? TIssue::EchecIncertain : TIssue::Echec;
    }
    if (reponse.Corps.rfind("xml=", 0) != 0) return TIssue::Reponse;  // no usable answer
    const std::string texte = DebrouillerSMS(std::string_view(reponse.Corps).substr(4), parametres_);
    ChargerReponse(texte.rfind("<?xml", 0) == 0 ? texte : ReponseImplicite("0"));
    return TIssue::Reponse;
  }

  void ChargerReponse(const std::string& texte) {
    // Outside input: no DTD loaded, no entity substituted, nothing fetched, no error printed.
    document_.reset(xmlReadMemory(texte.data(), static_cast<int>(texte.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  }

  // True for code 0; `refus` tells a refusal the gateway stated (REPONSE 1 to 4) from an answer
  // that says nothing sure.
  bool AnalyserReponse(bool* refus = nullptr) {
    if (refus != nullptr) *refus = false;
    xmlNode* racine = document_ ? xmlDocGetRootElement(document_.get()) : nullptr;
    if (racine == nullptr) {
      Montrer(Texte("GestionSMSPasDeReponse", "La passerelle SMS n'a pas r\xE9pondu.") + "\r\n" + ContactezBelcroft(),
              TitreErreur());
      return false;
    }
    xmlChar* version = xmlGetProp(racine, X("VERSION"));
    const bool versionOk = version != nullptr && xmlStrcmp(version, X("2.0")) == 0;
    xmlFree(version);
    if (!versionOk) {
      Montrer(Texte("GestionSMSVersionsDifferentes", "Les versions du logiciel et de la passerelle SMS diff\xE8rent.") +
                  "\r\n" + Texte("GestionSMSVeuillezMettreAJour", "Veuillez mettre \xE0 jour votre logiciel."),
              TitreErreur());
      return false;
    }
    std::string message;
    const bool avecMessage = TexteEnfant(racine, "MESSAGE", message) && !message.empty();
    if (avecMessage) Montrer(message, Texte("GestionSMSInformation", "Information"));
    std::string texteReponse;
    if (!TexteEnfant(racine, "REPONSE", texteReponse)) {
      Montrer(ContactezBelcroft(), TitreErreur());
      return false;
    }
    int32_t code = -1;
    if (const auto [fin, erreur] = std::from_chars(texteReponse.data(), texteReponse.data() + texteReponse.size(), code);
        erreur != std::errc() || fin != texteReponse.data() + texteReponse.size())
      code = -1;
    if (refus != nullptr) *refus = code >= 1 && code <= 4;
    switch (code) {
      case 0: return true;
      case 1:
        Montrer(Texte("GestionSMSNonAutorise", "Votre \xE9tablissement n'est pas autoris\xE9 \xE0 envoyer des SMS.") +
                    "\r\n" + Texte("GestionSMSImprimerDepuisMenu", "Imprimez le bon de commande depuis le menu."),
                TitreErreur());
        return false;
      case 2:
        Montrer(Texte("GestionSMSNonReference", "Votre \xE9tablissement n'est pas r\xE9\x66\xE9renc\xE9 aupr\xE8s de la passerelle SMS."),
                TitreErreur());
        return false;
      case 3: Montrer(Texte("GestionSMSContratResilie", "Votre contrat SMS est r\xE9sili\xE9."), TitreErreur()); return false;
      case 4:
        if (avecMessage) return false;
        [[fallthrough]];
      default: {
        std::string texte = Texte("GestionSMSErreurInconnue", "R\xE9ponse inconnue de la passerelle SMS : %s");
        if (const size_t p = texte.find("%s"); p != std::string::npos) texte.replace(p, 2, texteReponse);
        Montrer(texte, TitreErreur());
        return false;
      }
    }
  }

 private:
  static std::string ContactezBelcroft() {
    return Texte("GestionSMSContactezBelcroft", "Contactez le service technique de Belcroft.");
  }
  static void MontrerEchec(const std::string& chemin, const std::string& detail) {
    std::string cle;
    if (chemin == CHEMIN_REQUETE_SMS)
      cle = Texte("GestionSMSErreurEnvoiSMS", "Les SMS n'ont pas pu \xEAtre envoy\xE9s.");
    else if (chemin == CHEMIN_REQUETE_MAJ)
      cle = Texte("GestionSMSErreurMAJSMS", "Les SMS n'ont pas pu \xEAtre mis \xE0 jour.");
    else if (chemin == CHEMIN_REQUETE_MAJ_GLOBALE)
      cle = Texte("GestionSMSErreurMAJGlobaleSMS", "La mise \xE0 jour globale des SMS a \xE9\x63hou\xE9.");
    std::string verifiez = Texte("GestionSMSErreurVerifiez",
                                 "V\xE9rifiez votre connexion Internet.%sV\xE9rifiez les param\xE8tres du proxy.%s");
    for (int i = 0; i < 2; ++i)
      if (const size_t p = verifiez.find("%s"); p != std::string::npos) verifiez.replace(p, 2, "\r\n\r\n");
    Montrer(cle + "\r\n" + verifiez + "\r\n\r\n" + Texte("GestionSMSDetailErreur", "D\xE9tail de l'erreur :") + "\r\n" + detail,
            TitreErreur());
  }

  TBaseRegistre& registre_;
  TParametresPasserelleSMS parametres_;
  TDocument document_ = AucunDocument();
};

// Per base: the last second and number an identifier took.
struct TDernierIdentifiant {
  int64_t Seconde = -1;
  int32_t Numero = -1;
};
std::map<int32_t, TDernierIdentifiant>& DerniersIdentifiants() {
  static std::map<int32_t, TDernierIdentifiant> derniers;
  return derniers;
}

}  // namespace

TParametresPasserelleSMS LireParametresPasserelleSMS(TBaseRegistre& registre) {
  TParametresPasserelleSMS p;
  constexpr TRuche ruche = TRuche::UtilisateurCourant;
  registre.LireChaine(ruche, CLE_PASSERELLE_SMS, "Adresse", p.Adresse);
  registre.LireChaine(ruche, CLE_PASSERELLE_SMS, "Client", p.Client);
  for (auto [nom, valeur] : {std::pair{"Graine", &p.Graine}, std::pair{"Multiplicateur", &p.Multiplicateur},
                             std::pair{"Addende", &p.Addende}})
    if (uint32_t lu = 0; registre.LireEntier(ruche, CLE_PASSERELLE_SMS, nom, lu) == TStatutRegistre::srOk && lu <= 0xFFFF)
      *valeur = static_cast<uint16_t>(lu);
  if (uint32_t lu = 0; registre.LireEntier(ruche, CLE_PASSERELLE_SMS, "Delai", lu) == TStatutRegistre::srOk && lu >= 1 &&
                       lu <= 3600)
    p.Delai = lu;
  return p;
}
bool EnregistrerParametresPasserelleSMS(const TParametresPasserelleSMS& p, TBaseRegistre& registre) {
  constexpr TRuche ruche = TRuche::UtilisateurCourant;
  bool ok = registre.EcrireChaine(ruche, CLE_PASSERELLE_SMS, "Adresse", p.Adresse) == TStatutRegistre::srOk;
  ok = registre.EcrireChaine(ruche, CLE_PASSERELLE_SMS, "Client", p.Client) == TStatutRegistre::srOk && ok;
  for (auto [nom, valeur] :
       {std::pair{"Graine", p.Graine}, std::pair{"Multiplicateur", p.Multiplicateur}, std::pair{"Addende", p.Addende}})
    ok = registre.EcrireEntier(ruche, CLE_PASSERELLE_SMS, nom, valeur) == TStatutRegistre::srOk && ok;
  ok = registre.EcrireEntier(ruche, CLE_PASSERELLE_SMS, "Delai", p.Delai) == TStatutRegistre::srOk && ok;
  return ok;
}

std::string BrouillerSMS(std::string_view texte, const TParametresPasserelleSMS& cles) { return Brouiller(texte, cles, true); }
std::string DebrouillerSMS(std::string_view texte, const TParametresPasserelleSMS& cles) {
  return Brouiller(texte, cles, false);
}

bool EnvoyerListeSMS(const TypeEnteteSMS& entete, uint32_t& nombre, TypeListeSMSAEnvoyer& liste, TBaseRegistre& registre) {
  const size_t total = std::min<size_t>(nombre, liste.size());
  if (total == 0) {
    Montrer(Texte("GestionSMSAucunSMSEnvoye", "Aucun SMS n'a \xE9t\xE9 envoy\xE9."), Texte("GestionSMSInformation", "Information"));
    return false;
  }
  for (size_t i = 0; i < total; ++i) liste[i].Transmission = TS_NonTransmis;
  TFicheSMS fiche(registre);
  bool resultat = true;
  for (size_t debut = 0; resultat && debut < total; debut += NOMBRE_SMS_PAR_REQUETE) {
    const size_t fin = std::min<size_t>(total, debut + NOMBRE_SMS_PAR_REQUETE);
    fiche.PreparerEntete(entete);
    TTransmissionSMS transmission = TS_Accepte;  // a slice with nothing to send is done
    if (fiche.AjouterSMS(liste, debut, fin)) {
      const auto issue = fiche.EnvoyerRequete(CHEMIN_REQUETE_SMS);
      bool refus = false;
      resultat = issue == TFicheSMS::TIssue::Reponse && fiche.AnalyserReponse(&refus);
      // A close without an answer is said as one ("no answer").
      if (issue == TFicheSMS::TIssue::SansReponse) fiche.AnalyserReponse();
      // Only what the gateway surely did not take is "not transmitted": once the request was
      // handed over whole, anything but a stated refusal may have been sent (and billed).
      transmission = resultat                                  ? TS_Accepte
                     : issue == TFicheSMS::TIssue::Echec || refus ? TS_NonTransmis
                                                                : TS_Incertain;
    }
    for (size_t i = debut; i < fin; ++i) liste[i].Transmission = transmission;
  }
  return resultat;
}

void FermerConnexionSMS() {
  if (echangeEnCours) interrompre = true;
}

bool AnalyserReponseSMS(const std::string& texte) {
  TBaseRegistre& registre = DonnerBaseRegistre();
  TFicheSMS fiche(registre);
  if (!texte.empty()) fiche.ChargerReponse(texte);
  return fiche.AnalyserReponse();
}

std::string GenererIdentifiantSMS(uint32_t nombre) { return GenererIdentifiantSMS(nombre, MaintenantCalendrier()); }
std::string GenererIdentifiantSMS(uint32_t nombre, TDateTime instant) {
  int64_t seconde = static_cast<int64_t>(std::floor(instant * 86400.0 + 1e-4));
  auto numero = static_cast<int32_t>(nombre % 1000);
  TDernierIdentifiant& dernier = DerniersIdentifiants()[IndiceBaseCourante()];
  seconde = std::max(seconde, dernier.Seconde);
  if (seconde == dernier.Seconde && numero <= dernier.Numero) numero = dernier.Numero + 1;
  if (numero > 999) {
    ++seconde;
    numero = static_cast<int32_t>(nombre % 1000);
  }
  dernier = {seconde, numero};
  const TDateDecodee d = DecoderDate(static_cast<TDateTime>(seconde / 86400));
  const int64_t s = seconde % 86400;
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2d%.2d%.2d%.2d%.2d%.2d%.3d", d.Annee % 100, d.Mois, d.Jour, int(s / 3600),
                int(s / 60 % 60), int(s % 60), numero);
  return texte;
}

TDateTime DonnerDateIdentifiantSMS(std::string_view identifiant) {
  if (identifiant.size() < 12) return 0;
  int32_t parties[6];
  for (int i = 0; i < 6; ++i) {
    const char* debut = identifiant.data() + 2 * i;
    if (const auto [fin, erreur] = std::from_chars(debut, debut + 2, parties[i]); erreur != std::errc() || fin != debut + 2)
      return 0;
  }
  TDateTime date = 0, heure = 0;
  if (!EssayerEncoderDate(2000 + parties[0], parties[1], parties[2], date) ||
      !EssayerEncoderHeure(parties[3], parties[4], parties[5], 0, heure))
    return 0;
  return date + heure;
}

}  // namespace korvale
