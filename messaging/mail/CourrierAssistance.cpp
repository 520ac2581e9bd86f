/*
 * Builds and sends the support mail: an HTML body made from the fields of a form and, if asked,
 * the zipped database. EnvoyerBaseAssistance runs the sequence: the SMTP settings are tested and
 * asked for again until they work, the mail object is filled from the registry and then by the
 * form's hook, the database is compressed, and the mail goes out. NomFichierJoint links the last
 * two steps: compression sets it, and the body, the encryption demand and the attachment all
 * depend on it. The zip lies in a temporary folder that lives as long as the mail object.
 */
#include "messaging/mail/CourrierAssistance.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/Traduction.h"
#include "messaging/mail/ClientSmtp.h"
#include "messaging/mail/CourrierHtml.h"
#include "messaging/mail/EnvoiCourriersHtml.h"
#include "messaging/mail/ParametresInternet.h"
#include "platform/AffichageMessage.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "printing/ImpressionCompteur.h"
#include "server/KorVersion.h"
#include "server/backup/KorZip.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

constexpr const char* CRLF = "\r\n";
constexpr size_t LONGUEUR_MAX_LIGNE = 998;

std::string Texte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// Takes off spaces only; tabs and line ends stay.
std::string Trim(const std::string& t) {
  const size_t debut = t.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return t.substr(debut, t.find_last_not_of(' ') - debut + 1);
}

// A folder of its own under the system's temporary folder ("" when it cannot be made).
std::string CreerDossierPropre() {
  std::error_code ec;
  // mkdtemp puts the real name in place of the X's inside this same string, so `modele` is the
  // folder's path once the call succeeds.
  std::string modele = (fs::temp_directory_path(ec) / "korvale-XXXXXX").string();
  return mkdtemp(modele.data()) != nullptr ? modele : std::string();
}

// Each line of `texte` (CRLF-separated) cut into pieces of at most 998 characters, never inside
// an HTML entity ("&...;").
std::string CasserLignes(const std::string& texte) {
  std::string resultat;
  size_t debut = 0;
  // `<=` lets a text ending with CRLF make one last, empty pass, which keeps that CRLF and adds
  // none.
  while (debut <= texte.size()) {
    size_t fin = texte.find(CRLF, debut);
    const bool derniere = fin == std::string::npos;
    if (derniere) fin = texte.size();
    std::string_view ligne(texte.data() + debut, fin - debut);
    while (ligne.size() > LONGUEUR_MAX_LIGNE) {
      size_t coupe = LONGUEUR_MAX_LIGNE;
      // Looks for an entity the cut would split: an '&' among the last 11 characters with no ';'
      // before the cut. With "&amp;" starting at 995, the piece holds only "&am", so the cut moves
      // back to 995 and the entity opens the next piece. An '&' further back is taken for plain
      // text, and the cut stays at 998.
      const size_t esperluette = ligne.rfind('&', coupe - 1);
      if (esperluette != std::string_view::npos && coupe - esperluette < 12 &&
          ligne.substr(esperluette, coupe - esperluette).find(';') == std::string_view::npos && esperluette > 0)
        coupe = esperluette;
      resultat.append(ligne.substr(0, coupe)).append(CRLF);
      ligne.remove_prefix(coupe);
    }
    resultat.append(ligne);
    if (derniere) break;
    resultat.append(CRLF);
    debut = fin + 2;
  }
  return resultat;
}

// Only the value is escaped. The label goes in as it is, so callers pass the program's own wording
// there and typed text as the value.
std::string LigneTableau(const std::string& libelle, const std::string& valeur) {
  return std::string("   <TR>\r\n") + "      <TD>" + libelle + "</TD>\r\n" + "      <TD><B>" +
         TCourrierHtml::EchapperHtml(valeur) + "</B></TD>\r\n" + "   </TR>\r\n";
}

}  // namespace

// Reads the three values under the names EnregistrerParametresAssistance writes; a name changed in
// one must change in the other.
TParametresAssistance LireParametresAssistance(TBaseRegistre& registre) {
  TParametresAssistance p;
  constexpr TRuche ruche = TRuche::UtilisateurCourant;
  registre.LireChaine(ruche, CLE_ASSISTANCE, "Adresse", p.Adresse);
  registre.LireChaine(ruche, CLE_ASSISTANCE, "ReferenceClient", p.ReferenceClient);
  registre.LireChaine(ruche, CLE_ASSISTANCE, "LibelleClient", p.LibelleClient);
  return p;
}

bool EnregistrerParametresAssistance(const TParametresAssistance& p, TBaseRegistre& registre) {
  constexpr TRuche ruche = TRuche::UtilisateurCourant;
  bool ok = registre.EcrireChaine(ruche, CLE_ASSISTANCE, "Adresse", p.Adresse) == TStatutRegistre::srOk;
  // The write stands before `&& ok` so that it is done even when an earlier one failed; the other
  // order would skip it.
  ok = registre.EcrireChaine(ruche, CLE_ASSISTANCE, "ReferenceClient", p.ReferenceClient) == TStatutRegistre::srOk && ok;
  return registre.EcrireChaine(ruche, CLE_ASSISTANCE, "LibelleClient", p.LibelleClient) == TStatutRegistre::srOk && ok;
}

// ---- The mail object ----

TCourrierAssistance::TCourrierAssistance() {
  // When the folder cannot be made, `repertoire_` stays empty, which CompresserBase reports and
  // the destructor takes as nothing to remove.
  const std::string propre = CreerDossierPropre();
  if (propre.empty()) return;
  std::error_code ec;
  repertoire_ = (fs::path(propre) / "SAV").string();
  fs::create_directory(repertoire_, ec);
}

TCourrierAssistance::~TCourrierAssistance() {
  if (repertoire_.empty()) return;
  std::error_code ec;
  // `repertoire_` is the "SAV" folder inside the one made by mkdtemp, so the parent is removed,
  // with all it holds.
  fs::remove_all(fs::path(repertoire_).parent_path(), ec);
}

void TCourrierAssistance::Initialiser() {
  ReferenceClient.clear();
  LibelleClient.clear();
  NomFichierBase.clear();
  NomFichierJoint.clear();
  Description.clear();
  NomEtablissement.clear();
  NomExpediteur.clear();
  telephone_.clear();
  NomContact.clear();
  AdresseDestinataire.clear();
  AvecBase = true;
  LigneDirecte = true;
  // Both versions start as the product's own. VersionBaseConnue stays false until the database's
  // real version is set, which keeps its row out of the body.
  VersionLogiciel = VersionBase = DonnerVersionProduit();
  VersionBaseConnue = false;
}

// Stored without spaces, so that DonnerTelephoneFormate can count pairs and a number made of
// spaces alone counts as missing in VerifierSaisie.
void TCourrierAssistance::AffecterTelephone(const std::string& telephone) {
  telephone_.clear();
  for (char c : telephone)
    if (c != ' ') telephone_ += c;
}

// Pads with spaces to 12 characters, without cutting a longer number; blanks alone give "".
std::string TCourrierAssistance::DonnerTelephoneAffiche(const std::string& telephone) {
  if (telephone.find_first_not_of(' ') == std::string::npos) return {};
  std::string affiche = telephone;
  if (affiche.size() < 12) affiche.resize(12, ' ');
  return affiche;
}

// A space follows each complete pair, even the last: "01234" gives "01 23 4", "0123" gives "01 23
// ".
std::string TCourrierAssistance::DonnerTelephoneFormate() const {
  const std::string numero = Trim(telephone_);
  std::string formate;
  for (size_t i = 0; i < numero.size(); ++i) {
    formate += numero[i];
    if (i % 2 == 1) formate += ' ';
  }
  return formate;
}

bool TCourrierAssistance::ExisteFichier(const std::string& nom) {
  // With the error code, a path that cannot be examined answers false instead of throwing; a
  // folder is refused too.
  std::error_code ec;
  return !nom.empty() && fs::is_regular_file(nom, ec);
}

// Answers the first problem in this order, 0 when there is none. The database is optional: an
// empty name passes, but a name given must be an existing file.
int32_t TCourrierAssistance::VerifierSaisie() const {
  if (!NomFichierBase.empty() && !ExisteFichier(NomFichierBase)) return 1;
  if (Description.empty()) return 2;
  if (NomExpediteur.empty()) return 3;
  if (telephone_.empty()) return 4;
  if (AdresseDestinataire.empty()) return 5;
  return 0;
}

// The client's label is preferred; without one, reference 123 gives "Client : 123". The same text
// serves as the mail's subject and the page's title.
std::string TCourrierAssistance::DonnerObjet() {
  std::string client = LibelleClient;
  if (client.empty())
    client = Texte("CourrierAssistance_RS_Client", "Client") + " : " + ReferenceClient;
  return VersionLogiciel.Nom + " - " + client + " - " + Texte("CourrierAssistance_RS_SAV", "SAV");
}

std::string TCourrierAssistance::DonnerCorpsHtml() {
  std::string html = TCourrierHtml::DonnerDebutHtml(DonnerObjet());
  if (!NomContact.empty())
    html += "<Table>\r\n" + LigneTableau(Texte("CourrierAssistanceContact", "Contact :"), NomContact) +
            "</Table>\r\n<br>\r\n";
  html += "<Table>\r\n";
  html += LigneTableau(Texte("CourrierAssistanceRefClient", "R\xE9" "f. client :"),
                       LibelleClient.empty() ? ReferenceClient : LibelleClient);
  if (!Trim(NomEtablissement).empty())
    html += LigneTableau(Texte("CourrierAssistanceEtablissement", "Etablissement :"), NomEtablissement);
  html += LigneTableau(Texte("CourrierAssistanceExpediteur", "Exp\xE9" "diteur :"), NomExpediteur);
  html += LigneTableau(Texte("CourrierAssistanceLigne", "Ligne") + " " +
                           (LigneDirecte ? Texte("CourrierAssistanceDirecte", "directe")
                                         : Texte("CourrierAssistanceStandard", "standard")) +
                           " :",
                       DonnerTelephoneFormate());
  html += "</Table>\r\n<br><br>\r\n";
  html += "<B>" + TCourrierHtml::EchapperHtml(DonnerNomProduit()) + "</B>\r\n";
  html += "<Table>\r\n";
  // Needs an attachment as well as a known version, so CompresserBase must have run before the
  // body is built.
  if (VersionBaseConnue && !NomFichierJoint.empty())
    html += LigneTableau(Texte("CourrierAssistanceVersionBase", "Version de la base :"), DonnerVersionBase());
  html += LigneTableau(Texte("CourrierAssistanceVersionLogiciel", "Version du logiciel :"), DonnerVersionLogiciel());
  html += "</Table>\r\n<br><br>\r\n";
  html += Texte("CourrierAssistanceDescription", "Description du probl\xE8me :") + "\r\n<br>\r\n";
  std::string description;
  for (size_t i = 0; i < Description.size(); ++i) description += (i ? CRLF : "") + Description[i];
  std::string echappe;
  // Line breaks become "<br>" after the escaping, which would otherwise escape the tag itself. At
  // each '\n' the '\r' already copied is taken back: "a\r\nb" gives "a<br>\r\nb". A '\r' or '\n'
  // on its own is copied unchanged.
  for (const std::string echappee = TCourrierHtml::EchapperHtml(description); char c : echappee) {
    if (c == '\n' && !echappe.empty() && echappe.back() == '\r') {
      echappe.pop_back();
      echappe += "<br>\r\n";
    } else {
      echappe += c;
    }
  }
  // The description is free text, whose lines can be of any length, so it goes through
  // CasserLignes with its tags.
  html += "<B>" + CasserLignes("<B>" + echappe + "</B>\r\n") + "</B>\r\n";
  return html + TCourrierHtml::DonnerFinHtml();
}

bool TCourrierAssistance::CompresserBase(std::string& erreur) {
  // Cleared first, so that a failure leaves no attachment from an earlier call; the name is set
  // only once the zip is made.
  NomFichierJoint.clear();
  if (repertoire_.empty()) {
    erreur = "Le dossier temporaire n'a pas pu \xEAtre cr\xE9\xE9.";
    return false;
  }
  std::string zip;
  if (!ZipperFichierDans(NomFichierBase, repertoire_, true, zip, erreur)) return false;
  NomFichierJoint = zip;
  return true;
}

bool TCourrierAssistance::Envoyer(TBoucleEvenements& boucle, TBaseRegistre& registre) {
  TEnvoiCourriersHtml envoi(boucle, VersionLogiciel.Nom, FormaterVersion(VersionLogiciel, true, 4, "Version"));
  // Encryption is demanded as soon as a database goes with the mail.
  envoi.ChiffrementExige = !NomFichierJoint.empty();
  envoi.FichierAutorites = FichierAutorites;
  TCourrierHtml& courrier = envoi.NouveauCourrier();
  courrier.Objet = DonnerObjet();
  courrier.DonnerDestinataires(TCourrierHtml::dTO) = {"<" + AdresseDestinataire + ">"};
  courrier.AffecterHtml(DonnerCorpsHtml());
  // Null means no problem so far. An attachment that cannot be read sets an error here, and the
  // mail is then not sent without it: the error goes straight to the message below.
  TResultat* resultat = nullptr;
  if (!NomFichierJoint.empty()) {
    try {
      TFluxFichier flux(NomFichierJoint, fmOpenRead);
      courrier.AjouterPieceJointe(&flux, fs::path(NomFichierJoint).filename().string());
    } catch (const std::exception&) {
      resultat = ErreurTemporaire("Impossible de lire le fichier '" + NomFichierJoint + "'");
    }
  }
  if (resultat == nullptr) resultat = envoi.Envoyer(registre);
  // A null result ends without a message and counts as not sent; a success comes as a result that
  // is not an error, shown as information.
  if (resultat == nullptr) return false;
  const bool erreur = resultat->EstErreur();
  AfficherMessage(true, resultat->DonnerMessage(), DonnerNomProduit(), erreur ? kmAlerte : kmInformation, bmOk);
  return !erreur;
}

std::string TCourrierAssistanceKorvale::DonnerVersionLogiciel() {
  const TypeVersion& v = VersionLogiciel;
  // Three numbers of up to ten digits, two dots and the NUL take 33 bytes.
  char numeros[48];
  std::snprintf(numeros, sizeof numeros, "%u.%u.%u", v.Mineur, v.Revision, v.Construction);
  return DonnerAnneeVersion(v.Majeur) + " - " + numeros;
}

void TCourrierAssistanceKorvale::Initialiser() { Initialiser(DonnerBaseRegistre()); }

void TCourrierAssistanceKorvale::Initialiser(TBaseRegistre& registre) {
  // The base class comes first because it clears the three fields filled below.
  TCourrierAssistance::Initialiser();
  const TParametresAssistance p = LireParametresAssistance(registre);
  ReferenceClient = p.ReferenceClient;
  LibelleClient = p.LibelleClient;
  AdresseDestinataire = p.Adresse;
}

// ---- The sequence ----

bool TesterParametresMessagerie(TBoucleEvenements& boucle, TBaseRegistre& registre) {
  TypeParametresInternet parametres;
  LireParametresInternet(parametres, registre);
  const std::string completer = "Veuillez compl\xE9ter vos param\xE8tres de connexion.";
  TClientSmtp client(boucle);
  client.AppliquerParametres(parametres);
  // The connection is tried before completeness is checked, so the user sees the server's reason
  // first. Settings that connect but lack something are still refused below.
  if (TErreur* e = client.Tester()) {
    AfficherMessage(true, "La connexion avec le serveur SMTP a \xE9" "chou\xE9 (" + e->DonnerMessage() + "). \r\n" + completer,
                    "", kmAlerte, bmOk);
    return false;
  }
  if (ParametresInternetIncomplets(parametres)) {
    AfficherMessage(true, completer, "", kmAlerte, bmOk);
    return false;
  }
  return true;
}

bool DemanderParametresMessagerie(TBaseRegistre& registre) {
  TypeParametresInternet parametres;
  LireParametresInternet(parametres, registre);
  // No installed hook, or a refused form, answers false, which ends the loop in
  // EnvoyerBaseAssistance. Accepted settings must be saved, since the next test reads them from
  // the registry.
  if (!DemandeParametresInternet() || !DemandeParametresInternet()(parametres)) return false;
  return EnregistrerParametresInternet(parametres, registre);
}

TCrochetUnique<bool(TCourrierAssistance&)>& CrochetFicheAssistance() {
  // A local static is built on first use, so the hook can be reached whatever the order in which
  // other files' statics are initialised.
  static TCrochetUnique<bool(TCourrierAssistance&)> crochet{"CrochetFicheAssistance"};
  return crochet;
}

bool EnvoyerBaseAssistance(TBoucleEvenements& boucle, TBaseRegistre& registre) {
  // Goes round until the settings pass the test or the user gives up.
  while (!TesterParametresMessagerie(boucle, registre))
    if (!DemanderParametresMessagerie(registre)) return false;
  TCourrierAssistanceKorvale courrier;
  courrier.Initialiser(registre);
  if (!CrochetFicheAssistance() || !CrochetFicheAssistance()(courrier)) return false;
  // Without the option or an existing file, the mail goes out with no attachment; a failed
  // compression, though, stops the sending.
  if (courrier.AvecBase && TCourrierAssistance::ExisteFichier(courrier.NomFichierBase)) {
    std::string erreur;
    if (!courrier.CompresserBase(erreur)) {
      AfficherMessage(true, erreur, courrier.DonnerNomProduit(), kmAlerte, bmOk);
      return false;
    }
  }
  // `courrier` is destroyed only after the sending returns, so the zip's folder is still there
  // while it is read.
  return courrier.Envoyer(boucle, registre);
}

bool EnvoyerBaseAssistance() { return EnvoyerBaseAssistance(DonnerBoucleEvenements(), DonnerBaseRegistre()); }

void InitialiserCourrierAssistance() {
  // The lambda picks the overload without parameters, so the event loop and registry are fetched
  // at each call, not at installation.
  CrochetMailAssistance().Installer("CourrierAssistance", [] { return EnvoyerBaseAssistance(); });
}

KORVALE_ATTEINDRE_CROCHETS(CourrierAssistance_CrochetFicheAssistance, CrochetFicheAssistance())

}  // namespace korvale
