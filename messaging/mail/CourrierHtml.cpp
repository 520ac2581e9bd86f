/*
 * Builds the MIME text of a mail from a tree of objects and gives it to an SMTP client.
 * `TCourrierHtml` sets up the tree (mixed, related, text/html) and attachments join its root.
 * `PreparerEnvoi` checks the header values, assembles the header lines and calls `Encoder`, which
 * walks the tree recursively: `Plier` breaks the joined lines after "; ", then each line passes
 * through `EncoderEntete` and `PlierLigneEntete`. Encoding comes before the last folding because
 * it lengthens the line. The client's sender fields must be set before `PreparerEnvoi`, which
 * fills in its message and recipients.
 */
#include "messaging/mail/CourrierHtml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Resultat.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/EntiteSgml.h"
#include "messaging/mail/Base64.h"
#include "messaging/mail/ClientSmtp.h"

namespace korvale {

namespace {

// Counts the 12 characters of `DEBUT_MOT` and `FIN_MOT`, which leaves 63 for the encoded text: ten
// "=C3=A9" pieces (60) fit, an eleventh does not.
constexpr size_t LONGUEUR_MOT_ENCODE_MAX = 75;
// A header line is folded to stay within 78 characters where a blank allows it, and never
// passes 998 (the longest line a server must take).
constexpr size_t LONGUEUR_ENTETE_CONSEILLEE = 78;
// Counted without the CRLF that ends the line.
constexpr size_t LONGUEUR_ENTETE_MAX = 998;
const std::string DEBUT_MOT = "=?utf-8?Q?", FIN_MOT = "?=";

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }
// Either character alone is enough, since a lone CR or LF may also be read as a line end.
bool ContientFinDeLigne(const std::string& texte) { return texte.find_first_of("\r\n") != std::string::npos; }

// The Q-encoded form of a Windows-1252 text, one piece per character (a UTF-8 sequence is never
// split between two words).
std::vector<std::string> PiecesEncodees(const std::string& texte) {
  const std::string utf8 = PageDeCodeVersUTF8(texte, kPageDeCode1252);
  std::vector<std::string> pieces;
  for (size_t i = 0; i < utf8.size();) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so they stay with its first byte:
    // \xE9 becomes C3 A9 and gives the single piece "=C3=A9".
    size_t n = 1;
    while (i + n < utf8.size() && (uint8_t(utf8[i + n]) & 0xC0) == 0x80) ++n;
    pieces.push_back(TObjetMime::EncoderMotQ(std::string_view(utf8).substr(i, n)));
    i += n;
  }
  return pieces;
}

// The longest encoded word that may start after `debut` (the line written so far): 75, but the
// first word of a header's value, which no fold can take from the name's line, ends within 78.
size_t LongueurMotPermise(const std::string& debut) {
  const size_t deuxPoints = debut.find(':');
  // True while nothing but blanks follows the first colon. A continuation line of a recipient list
  // starts with a tab and normally has no colon, so it gets the full 75.
  const bool premierMot = deuxPoints != std::string::npos && debut.find_first_not_of(" \t", deuxPoints + 1) == std::string::npos;
  // "Subject: " has 9 characters, so the first word may take 69. Past 58 characters there would be
  // fewer than 20 left, too little for a useful word, and the usual 75 applies.
  if (premierMot && debut.size() + 20 <= LONGUEUR_ENTETE_CONSEILLEE)
    return std::min(LONGUEUR_MOT_ENCODE_MAX, LONGUEUR_ENTETE_CONSEILLEE - debut.size());
  return LONGUEUR_MOT_ENCODE_MAX;
}

// Every "; " becomes ";" CRLF tab, but " ; " stays on its line.
std::string Plier(const std::string& texte) {
  std::string r;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == ';' && i + 1 < texte.size() && texte[i + 1] == ' ' && (i == 0 || texte[i - 1] != ' ')) {
      // The tab replaces the blank, so the value still has one blank character there when the line
      // is unfolded. `Encoder` later splits the text on this CRLF.
      r += ";\r\n\t";
      ++i;
    } else {
      r += texte[i];
    }
  }
  return r;
}

// Folds one header line (a header's first line, or a continuation line beginning with a blank)
// before blanks, onto `texte`, each line ended by CRLF. A fold goes before a blank that follows
// a non-blank and precedes one, never before the first word of the value (the name never stands
// alone on its line); the longest line within 78 characters is taken, else the shortest that a
// blank allows. False when a line cannot be brought within 998 characters.
bool PlierLigneEntete(const std::string& ligne, std::string& texte) {
  size_t debutValeur = 0;
  // A continuation line has no name: its value starts after its leading blanks. A line with
  // neither leading blank nor colon gets no fold position at all.
  if (!ligne.empty() && !EstBlanc(ligne[0])) {
    const size_t deuxPoints = ligne.find(':');
    debutValeur = deuxPoints == std::string::npos ? ligne.size() : deuxPoints + 1;
  }
  while (debutValeur < ligne.size() && EstBlanc(ligne[debutValeur])) ++debutValeur;
  // Candidate positions in ascending order. Those followed by nothing but blanks are left out, as
  // a fold there would produce a line made of blanks alone.
  std::vector<size_t> plis;
  for (size_t p = debutValeur + 1; p < ligne.size(); ++p)
    if (EstBlanc(ligne[p]) && !EstBlanc(ligne[p - 1]) &&
        ligne.find_first_not_of(" \t", p) != std::string::npos)
      plis.push_back(p);
  size_t debut = 0;
  auto pli = plis.begin();
  while (ligne.size() - debut > LONGUEUR_ENTETE_CONSEILLEE) {
    while (pli != plis.end() && *pli <= debut) ++pli;
    if (pli == plis.end()) break;
    // With folds possible at 40, 70 and 95 in a line of 120 characters, 70 is chosen: 95 is too
    // far, and the remaining 50 characters then fit on one line. If even the first candidate is
    // beyond 78, it is kept as the shortest choice.
    auto choisi = pli;
    for (auto suivant = pli; suivant != plis.end() && *suivant - debut <= LONGUEUR_ENTETE_CONSEILLEE; ++suivant)
      choisi = suivant;
    if (*choisi - debut > LONGUEUR_ENTETE_MAX) return false;
    texte += ligne.substr(debut, *choisi - debut) + "\r\n";
    // The blank itself opens the next line, which is what marks it as a continuation. Dropping it
    // would turn the rest of the value into a separate header line.
    debut = *choisi;
  }
  // Reached with a long remainder when no fold position is left. `texte` may already hold earlier
  // pieces on a false return, so the caller must discard it.
  if (ligne.size() - debut > LONGUEUR_ENTETE_MAX) return false;
  texte += ligne.substr(debut) + "\r\n";
  return true;
}

std::string Rogner(const std::string& texte) {
  // The bytes are compared unsigned; as signed characters, accented Windows-1252 letters would be
  // negative and be trimmed like blanks.
  size_t debut = 0, fin = texte.size();
  while (debut < fin && uint8_t(texte[debut]) <= ' ') ++debut;
  while (fin > debut && uint8_t(texte[fin - 1]) <= ' ') --fin;
  return texte.substr(debut, fin - debut);
}

// "TO: a" or "TO: a," / "\tb," / "\tc".
void AjouterEnteteListe(const char* nom, const std::vector<std::string>& liste, std::vector<std::string>& lignes) {
  // An empty list adds no line, so a mail without copies has no CC header. The tab makes each
  // further entry a continuation of the same header once `Encoder` joins the lines.
  for (size_t i = 0; i < liste.size(); ++i)
    lignes.push_back((i == 0 ? std::string(nom) + ": " : std::string("\t")) + liste[i] + (i + 1 < liste.size() ? "," : ""));
}

}  // namespace

TObjetMime::TObjetMime(const std::string& typeContenu, const std::string& encodage) {
  Entetes.push_back("Content-Type: " + typeContenu);
  if (!encodage.empty()) Entetes.push_back("Content-Transfer-Encoding: " + encodage);
}

// The reference stays valid when more parts are added: the vector holds pointers, so its growth
// does not move the objects.
TObjetMime& TObjetMime::AjouterPartie(const std::string& typeContenu, const std::string& encodage) {
  parties_.push_back(std::make_unique<TObjetMime>(typeContenu, encodage));
  return *parties_.back();
}

std::string TObjetMime::EncoderMotQ(std::string_view octets) {
  static constexpr char CHIFFRES[] = "0123456789ABCDEF";
  std::string r;
  for (char c : octets) {
    const uint8_t o = uint8_t(c);
    // The test below 0x80 keeps the result independent of the locale's idea of a letter. "=", "?",
    // "_" and the blank are encoded because they have a meaning of their own inside an encoded
    // word.
    if ((o < 0x80 && std::isalnum(o)) || c == '!' || c == '*' || c == '+' || c == '-' || c == '/')
      r += c;
    else
      r += {'=', CHIFFRES[o >> 4], CHIFFRES[o & 0x0F]};
  }
  return r;
}

std::string TObjetMime::EncoderEntete(const std::string& ligne) {
  // Runs of blanks and runs of other characters, alternately.
  std::vector<std::string> jetons;
  for (size_t i = 0; i < ligne.size();) {
    size_t j = i;
    while (j < ligne.size() && EstBlanc(ligne[j]) == EstBlanc(ligne[i])) ++j;
    jetons.push_back(ligne.substr(i, j - i));
    i = j;
  }
  const size_t n = jetons.size();
  std::vector<std::vector<std::string>> encodes(n);
  std::vector<size_t> longueurs(n);
  std::vector<bool> marques(n);
  // Set when an encoded token contains a quote. In "\xC9cole Jules" between quotes, the first
  // token is encoded with the opening quote, so the last must be encoded too; otherwise a lone
  // closing quote would remain in the header.
  bool guillemetEncode = false;
  for (size_t i = 0; i < n; ++i) {
    encodes[i] = PiecesEncodees(jetons[i]);
    for (const std::string& p : encodes[i]) longueurs[i] += p.size();
    marques[i] = std::any_of(jetons[i].begin(), jetons[i].end(), [](char c) { return uint8_t(c) >= 0x80; });
    guillemetEncode = guillemetEncode || (marques[i] && jetons[i].find('"') != std::string::npos);
  }
  if (guillemetEncode)
    for (size_t i = 0; i < n; ++i) marques[i] = marques[i] || jetons[i].find('"') != std::string::npos;
  // What lies between two encoded tokens joins them when that costs little.
  std::vector<bool> finales = marques;
  for (size_t i = 0; i < n; ++i) {
    if (!marques[i]) continue;
    size_t j = i + 1;
    while (j < n && !marques[j]) ++j;
    if (j >= n || j == i + 1) continue;
    // Growth is the encoded size less the plain size. For "\xE9 - \xE9" the middle costs 4 (each
    // blank becomes "=20"), less than the 12 characters of a second word's markers, so all of it
    // forms one run. This also keeps the blank between two accented words, as readers drop blanks
    // that separate encoded words.
    size_t croissance = 0;
    for (size_t k = i + 1; k < j; ++k) croissance += longueurs[k] - jetons[k].size();
    if (croissance < 12)
      for (size_t k = i + 1; k < j; ++k) finales[k] = true;
  }
  std::string r, mot;
  // Writes the pending word with its markers. It must run before plain text is appended and once
  // at the end, or the pending characters would be misplaced or lost.
  auto fermer = [&] {
    if (!mot.empty()) r += DEBUT_MOT + mot + FIN_MOT;
    mot.clear();
  };
  for (size_t i = 0; i < n; ++i) {
    if (!finales[i]) {
      fermer();
      r += jetons[i];
      continue;
    }
    // Words of at most 75 characters; a blank separates two words of one run.
    for (const std::string& p : encodes[i]) {
      if (!mot.empty() && DEBUT_MOT.size() + mot.size() + p.size() + FIN_MOT.size() > LongueurMotPermise(r)) {
        fermer();
        // Readers ignore this blank between two encoded words, so it adds nothing to the text, and
        // it gives `PlierLigneEntete` a place to fold.
        r += ' ';
      }
      mot += p;
    }
  }
  fermer();
  return r;
}

// Starts from the beginning whatever the stream's current position, and holds the whole content in
// memory before encoding it.
std::string TObjetMime::LireFluxBase64(TFlux& flux) {
  flux.DefinirPosition(0);
  std::string octets;
  char bloc[65536];
  for (int32_t n; (n = flux.Lire(bloc, sizeof bloc)) > 0;) octets.append(bloc, size_t(n));
  return EncoderBase64EnLignes(octets, 72);
}

bool TObjetMime::Encoder(const std::vector<std::string>* entetes, bool principal, std::string& texte) const {
  // The object's own headers are dropped, while `entetes` and `principal` pass down. Without
  // attachments, both multipart levels vanish this way and the text/html part receives the mail's
  // headers and MIME-Version.
  if (parties_.size() == 1 && Reductible) return parties_[0]->Encoder(entetes, principal, texte);
  std::vector<std::string> lignes;
  if (principal) lignes.push_back("MIME-Version: 1.0");
  lignes.insert(lignes.end(), Entetes.begin(), Entetes.end());
  if (entetes != nullptr) lignes.insert(lignes.end(), entetes->begin(), entetes->end());
  std::string joint;
  for (const std::string& l : lignes) joint += (joint.empty() ? "" : "\r\n") + l;
  const std::string plie = Plier(joint);
  texte.clear();
  // The last line has no CRLF after it: `fin` is then the text's size, and adding 2 ends the loop.
  for (size_t debut = 0; debut <= plie.size();) {
    const size_t fin = std::min(plie.find("\r\n", debut), plie.size());
    if (!PlierLigneEntete(EncoderEntete(plie.substr(debut, fin - debut)), texte)) return false;
    debut = fin + 2;
  }
  if (parties_.empty()) {
    // The header text already ends with CRLF, so this one makes the empty line that separates
    // headers from body.
    texte += "\r\n" + Rogner(Corps) + "\r\n";
    return true;
  }
  if (principal) texte += "\r\nThis is a multi-part message in MIME format.\r\n";
  for (const auto& partie : parties_) {
    std::string t;
    if (!partie->Encoder(nullptr, false, t)) return false;
    texte += "\r\n--" + Frontiere + "\r\n" + t;
  }
  // The two dashes after the boundary mark the end of the last part.
  texte += "\r\n--" + Frontiere + "--\r\n";
  return true;
}

TCourrierHtml::TCourrierHtml(const std::string& frontiere)
    : TObjetMime("multipart/mixed; boundary=\"" + frontiere + "\"", "") {
  Frontiere = frontiere;
  Reductible = true;
  // The body must remain part 0 at both levels, since `DonnerCorps` and `DonnerPartieHtml` find it
  // by position; attachments are appended after it.
  TObjetMime& corps =
      AjouterPartie("multipart/related; type=\"text/html\"; boundary=\"" + frontiere + "_Corps\"", "");
  corps.Frontiere = frontiere + "_Corps";
  corps.Reductible = true;
  corps.AjouterPartie("text/html; charset=\"us-ascii\"", "7bit");
}

// The HTML part is declared us-ascii and 7bit, so text placed in it has to come through here
// first.
std::string TCourrierHtml::EchapperHtml(const std::string& texte) {
  TNoeudTexteSgml noeud(nullptr, false);
  noeud.AffecterTexte(kPageDeCode1252, texte);
  std::string echappe;
  noeud.DonnerEnPageDeCode(kPageDeCodeUSASCII, echappe);
  return echappe;
}

// The title is escaped here and must be passed in plain, or its entities would be escaped twice.
// The body's content goes between this text and `DonnerFinHtml`.
std::string TCourrierHtml::DonnerDebutHtml(const std::string& titre) {
  const std::string echappe = EchapperHtml(titre);
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
         "<html>\r\n"
         "  <head>\r\n"
         "    <meta http-equiv=\"Content-Type\"\r\n"
         "          content=\"text/html; charset=us-ascii\">\r\n"
         "    <title>" + echappe + "</title>\r\n"
         "  </head>\r\n"
         "  <body>\r\n";
}

std::string TCourrierHtml::DonnerFinHtml() { return "  </body>\r\n</html>"; }

TObjetMime& TCourrierHtml::AjouterPieceJointe(TFlux* flux, const std::string& nomFichier) {
  const std::string type = DonnerTypeMime(DonnerExtension(nomFichier));
  // The name goes inside quotes in two headers that `PreparerEnvoi` does not check. Removing
  // quotes and characters below 0x20 here is what keeps it from closing the quotes or starting a
  // new line.
  std::string affiche;
  for (char c : WideVersPageDeCode(PageDeCodeVersWide(nomFichier, kPageDeCode1252), kPageDeCodeUSASCII))
    if (std::string_view("\"*,/:<>?\\|~").find(c) == std::string_view::npos && uint8_t(c) >= 0x20) affiche += c;
  TObjetMime& partie = AjouterPartie(type + "; name=\"" + affiche + "\"", "base64");
  partie.Entetes.push_back("Content-Description: " + affiche);
  partie.Entetes.push_back("Content-Disposition: attachment; filename=\"" + affiche + "\"");
  if (flux != nullptr) partie.Corps = LireFluxBase64(*flux);
  return partie;
}

std::string TCourrierHtml::DonnerExtension(const std::string& nomFichier) {
  const size_t point = nomFichier.find('.');
  return point == std::string::npos ? std::string() : nomFichier.substr(point + 1);
}

std::string TCourrierHtml::DonnerTypeMime(const std::string& extension) {
  static const std::pair<const char*, const char*> TYPES[] = {
      {"txt", "text/plain"}, {"htm", "text/html"}, {"html", "text/html"}, {"css", "text/css"},
      {"png", "image/png"}, {"gif", "image/gif"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
      {"bmp", "image/bmp"}, {"tif", "image/tiff"}, {"bz2", "application/x-bzip"}, {"gz", "application/x-gzip"},
      {"tar", "application/x-tar"}, {"zip", "application/zip"}, {"aif", "audio/aiff"}, {"aiff", "audio/aiff"},
      {"mid", "audio/mid"}, {"midi", "audio/mid"}, {"mp3", "audio/mpeg"}, {"ogg", "audio/ogg"},
      {"wav", "audio/wav"}, {"wma", "audio/x-ms-wma"}, {"asf", "video/x-ms-asf"}, {"asx", "video/x-ms-asf"},
      {"avi", "video/avi"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"}, {"wmv", "video/x-ms-wmv"},
      {"wmx", "video/x-ms-wmx"}, {"xml", "text/xml"}, {"xsl", "text/xsl"}, {"doc", "application/msword"},
      {"rtf", "application/msword"}, {"xls", "application/excel"}, {"pps", "application/vnd.ms-powerpoint"},
      {"ppt", "application/vnd.ms-powerpoint"}, {"pdf", "application/pdf"}, {"ai", "application/postscript"},
      {"eps", "application/postscript"}, {"psd", "image/psd"}, {"swf", "application/x-shockwave-flash"},
      {"ra", "audio/vnd.rn-realaudio"}, {"ram", "audio/x-pn-realaudio"}, {"rm", "application/vnd.rn-realmedia"},
      {"rv", "video/vnd.rn-realvideo"}, {"exe", "application/x-msdownload"}};
  // The match is exact, on lower-case extensions without their dot; whatever is not listed is sent
  // as plain bytes.
  for (const auto& [e, type] : TYPES)
    if (extension == e) return type;
  return "application/octet-stream";
}

TErreur* TCourrierHtml::PreparerEnvoi(TClientSmtp& client) {
  // All checked before anything is written to the client, so a refused value leaves it as it was.
  std::vector<std::string> valeurs = {client.FromName, client.HdrReplyTo, Objet, Logiciel, IdentifiantMessage};
  for (const auto& liste : destinataires_) valeurs.insert(valeurs.end(), liste.begin(), liste.end());
  for (const std::string& v : valeurs)
    if (ContientFinDeLigne(v)) return ErreurTemporaire("En-t\xEAte de courrier invalide : " + v.substr(0, v.find_first_of("\r\n")));
  std::vector<std::string> lignes = {"From: " + client.FromName};
  if (!client.HdrReplyTo.empty()) lignes.push_back("Reply-To: " + client.HdrReplyTo);
  // TO and CC are written as headers; BCC entries go to `RcptName` alone, so the other recipients
  // do not see them.
  AjouterEnteteListe("TO", destinataires_[dTO], lignes);
  AjouterEnteteListe("CC", destinataires_[dCC], lignes);
  lignes.push_back("Subject: " + Objet);
  lignes.push_back("Date: " + DateRfc822(DateEnvoi));
  lignes.push_back("X-Mailer: " + Logiciel);
  lignes.push_back("Message-Id: <" + IdentifiantMessage + ">");
  if (!Encoder(&lignes, true, client.MailMessage)) {
    // `Encoder` may have written part of the text before failing; clearing it prevents a truncated
    // mail from being sent.
    client.MailMessage.clear();
    return ErreurTemporaire("En-t\xEAte de courrier trop long : " + Objet.substr(0, 60));
  }
  std::vector<std::string> tous;
  for (const auto& liste : destinataires_) tous.insert(tous.end(), liste.begin(), liste.end());
  // `unique` removes neighbours only, so the list is sorted first, with the same comparison. An
  // address present in both TO and CC then receives the mail once.
  std::sort(tous.begin(), tous.end(), [](const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) < 0; });
  tous.erase(std::unique(tous.begin(), tous.end(),
                         [](const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) == 0; }),
             tous.end());
  client.RcptName = tous;
  return nullptr;
}

std::string DateRfc822(double date) {
  static constexpr const char* JOURS[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr const char* MOIS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const TDateDecodee d = DecoderDate(date);
  const THeureDecodee h = DecoderHeure(date);
  std::tm local{};
  local.tm_year = d.Annee - 1900;
  local.tm_mon = d.Mois - 1;
  local.tm_mday = d.Jour;
  local.tm_hour = h.Heure;
  local.tm_min = h.Minute;
  local.tm_sec = h.Seconde;
  // Lets `mktime` decide whether summer time applies on that date; it also fills in `tm_gmtoff`,
  // read just below.
  local.tm_isdst = -1;
  std::mktime(&local);
  // In minutes east of UTC. The sign is printed apart and the parts from the absolute value:
  // -12600 seconds gives -210, written "-0330".
  const long decalage = local.tm_gmtoff / 60;
  char texte[64];
  // Day and month names come from the tables, not from `strftime`, because the format requires
  // English whatever the locale.
  std::snprintf(texte, sizeof texte, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", JOURS[JourDeSemaineIso(date) - 1],
                d.Jour, MOIS[d.Mois - 1], d.Annee, h.Heure, h.Minute, h.Seconde, decalage < 0 ? '-' : '+',
                std::labs(decalage) / 60, std::labs(decalage) % 60);
  return texte;
}

}  // namespace korvale
