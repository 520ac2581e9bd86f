/*
 * Turns one line of semicolon-separated text into a security level, two switches and address
 * lists, and pushes them into the attached blacklist and presence limiter. Loading reads the first
 * line of the file and hands it to AppliquerParametres, which saves the text, empties the lists,
 * then dispatches the items one by one before reapplying the level. The level and switch fields
 * are the shared state: the two AppliquerNiveau methods derive the protections' settings from
 * them, and the journal methods their activity and interval. The connection log gathers HTML
 * reports from the same two protections into one file per day.
 */
#include "network/orders/ParametreSecuriteClientRadirir.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/text/FormatTexte.h"
#include "foundation/text/ModulesRessources.h"
#include "network/transport/BlackListageClientRadirir.h"
#include "network/transport/BlackListageLimitationDemandeDePresence.h"
#include "network/transport/HorlogeTransport.h"
#include "network/transport/VclCommIp.h"
#include "foundation/system/Traces.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {

// The position is the list number handed to the blacklist and the spelling is matched exactly when
// a text is read, so reordering or respelling an entry changes the meaning of texts already saved.
constexpr std::array<const char*, 10> kNomsListes = {
    "ParametreSecuriteClientRadirir_Erreur",
    "ParametreSecuriteClientRadirir_Aucune",
    "ParametreSecuriteClientRadirir_AdresseControlee",
    "ParametreSecuriteClientRadirir_AdressePrivilegiee",
    "ParametreSecuriteClientRadirir_AdresseInderdite",
    "ParametreSecuriteClientRadirir_AdresseRadirir",
    "ParametreSecuriteClientRadirir_AdresseRadirirHttp",
    "ParametreSecuriteClientRadirir_AdresseRelais",
    "ParametreSecuriteClientRadirir_AdresseServiceWeb",
    "ParametreSecuriteClientRadirir_AdresseClient",
};

// Durations are fractions of a day, like TDateTime: 59 * kMinute is 59/1440, about 0.041.
constexpr double kSeconde = 1.0 / 86400;
constexpr double kMinute = 1.0 / 1440;

// A decimal integer, as the run time's text-to-number conversion reads it.
int32_t LireEntier(const std::string& texte) {
  std::string t = texte;
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  const char* debut = t.data();
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over by
  // hand.
  if (!t.empty() && t.front() == '+') ++debut;
  int32_t valeur = 0;
  auto [fin, erreur] = std::from_chars(debut, t.data() + t.size(), valeur);
  // The whole trimmed text must be consumed: "3a", an empty text and a value beyond 32 bits all
  // raise, while " +3 " gives 3.
  if (t.empty() || erreur != std::errc() || fin != t.data() + t.size())
    throw EConvertError("'" + texte + "' n'est pas une valeur enti\xE8re correcte");
  return valeur;
}

// A plain function, so that it has the type of the Maintenant pointer and can replace it when that
// is null.
TDateTime MaintenantMural() { return HorlogeMuraleSysteme().Maintenant(); }

// Written once, when a day's log is created. The body is left open because later sections are
// appended to the same file.
const char* const kEntete[] = {
    "<HTML>", "<head>", " <style>",
    " .titre", "  {", "    border-left:1px solid black;", "    border-top:1px solid black;",
    "    border-bottom:1px solid black;", "  }", "  .titreborddroit", "  {",
    "   border-left:1px solid black;", "    border-top:1px solid black;",
    "    border-right:1px solid black;", " border-bottom:1px solid black;", "      }",
    "  .contenu, .contenuborddroit, .contenubordgauche", " {",
    "    border-bottom:1px solid #999999;", "  }", " .contenu", "  {",
    "    border-left:1px solid grey;", "  }", "  .contenubordgauche", "  {",
    "    border-left:1px solid black;", "  }", "  .contenuborddroit", "  {",
    "    border-left:1px solid grey;", "    border-right:1px solid black;", "  }",
    ("  .body,.titre,.titreborddroit,.contenu, .contenuborddroit, "
     ".contenubordgauche,.contenu,.contenuborddroit,.contenubordgauche"),
    " {", "    font-family: Verdana, Arial, Helvetica, sans-serif;", "  font-size:10px;", "  }",
    "</style>", "</head>", "<BODY class=body>",
};

}  // namespace

std::string TMethodesConversionChaine::ExtraireChamp(std::string& texte,
                                                     const std::string& separateur) {
  // Nothing is consumed here, so a caller looping until the text is empty must pass a non-empty
  // separator.
  if (separateur.empty()) return texte;
  const size_t p = texte.find(separateur);
  if (p == std::string::npos) {
    // The last field takes everything and leaves the text empty, which is what ends the callers'
    // loops.
    std::string champ = std::move(texte);
    texte.clear();
    return champ;
  }
  std::string champ = texte.substr(0, p);
  texte.erase(0, p + separateur.size());
  return champ;
}

bool ParcourirItemsParametresSecurite(const std::string& texte,
                                      const std::function<void(const TItemParametresSecurite&)>& lire) {
  std::string reste = texte;
  if (TMethodesConversionChaine::ExtraireChamp(reste, ";") != "version 1.0") return false;
  while (!reste.empty()) {
    TItemParametresSecurite item;
    item.Reste = TMethodesConversionChaine::ExtraireChamp(reste, ";");
    // Two semicolons in a row therefore end the reading, and the items after them are ignored.
    if (item.Reste.empty()) break;
    item.Sorte = TMethodesConversionChaine::ExtraireChamp(item.Reste, ":");
    std::string champs = item.Reste;
    // "BOOLEAN:GererParInterdiction:1" gives the kind "BOOLEAN", then the fields
    // "GererParInterdiction", "1" and two empty ones. Anything after a fourth field remains only
    // in Reste.
    for (std::string& c : item.Champs) c = TMethodesConversionChaine::ExtraireChamp(champs, ":");
    lire(item);
  }
  return true;
}

std::string NomListeSecurite(uint32_t liste) {
  // A number outside the table gets the error name instead of reading past the end.
  return liste < kNomsListes.size() ? kNomsListes[liste] : kNomsListes[0];
}

uint32_t NumeroListeSecurite(const std::string& nom) {
  // The search can skip entry 0 because an unknown name gives 0 as well.
  for (uint32_t i = 1; i < kNomsListes.size(); ++i)
    if (nom == kNomsListes[i]) return i;
  return 0;
}

TClassParametreSecuriteClientRadirir::TClassParametreSecuriteClientRadirir()
    : texte_(TexteParDefaut()) {}

void TClassParametreSecuriteClientRadirir::AttacherProtections(
    TClassBlackListageClientRadirir& blacklist, TClassLimitationDemandeDePresence& limiteur) {
  blacklist_ = &blacklist;
  limiteur_ = &limiteur;
  // The current level takes effect at once, without waiting for a text to be loaded. Both objects
  // must outlive this one, which keeps their addresses.
  AppliquerNiveauBlacklist();
  AppliquerNiveauPresence();
}

std::string TClassParametreSecuriteClientRadirir::Repertoire() const {
  return RepertoireBase.empty() ? DonnerRepertoireProgramme() : RepertoireBase;
}

std::string TClassParametreSecuriteClientRadirir::CheminFichier() const {
  return (std::filesystem::path(Repertoire()) / NomFichier).string();
}

void TClassParametreSecuriteClientRadirir::ChargerParametres() {
  std::ifstream entree(CheminFichier(), std::ios::binary);
  // Without a file the current text is kept and applied below, which also writes it, so a first
  // start creates the file.
  if (entree) {
    std::string ligne;
    std::getline(entree, ligne);
    // The file is opened in binary and written with CR LF, so the CR is still at the end of the
    // line.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    texte_ = ligne;
  }
  // Closed before AppliquerParametres, which replaces this same file by a rename.
  entree.close();
  AppliquerParametres(texte_);
}

void TClassParametreSecuriteClientRadirir::AppliquerParametres(const std::string& texte) {
  // ChargerParametres passes texte_ itself, so this can be a self-assignment, which leaves the
  // string intact.
  texte_ = texte;
  {
    // The file is rewritten whole: a temporary file then a rename, so a
    // failed write never leaves a truncated parameters file.
    const std::string chemin = CheminFichier();
    const std::string temporaire = chemin + ".tmp";
    std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
    if (sortie) {
      sortie << texte_ << "\r\n";
      sortie.close();
      std::error_code ec;
      // close() flushes, so a failed write may show in the stream state only now. The error code
      // keeps a failed rename or removal from throwing, and the settings are applied all the same.
      if (sortie) std::filesystem::rename(temporaire, chemin, ec);
      else std::filesystem::remove(temporaire, ec);
    }
  }
  // LireIP only adds entries, so the lists of the previous text must go first.
  if (blacklist_) blacklist_->ViderListes();

  // Items take effect in text order, and an unknown kind is skipped.
  const bool lu = ParcourirItemsParametresSecurite(texte, [this](const TItemParametresSecurite& item) {
    if (item.Sorte == "IP") {
      LireIP(item);
    } else if (item.Sorte == "BOOLEAN") {
      LireBooleen(item);
    } else if (item.Sorte == "NiveauSecurite") {
      NiveauSecurite = LireEntier(item.Reste);
      AppliquerNiveauPresence();
    }
  });
  if (!lu) {
    std::string reste = texte;
    const std::string version = TMethodesConversionChaine::ExtraireChamp(reste, ";");
    Tracer(DonnerTraceReseau(),
           "Param\xE8tres de s\xE9" "curit\xE9 ignor\xE9s : version \"" + version + "\" inconnue", 1);
    return;
  }
  // Done after the items so that the blacklist gets the final level and switches, whatever their
  // order in the text. A text without a level reapplies the current one.
  AppliquerNiveauBlacklist();
  AppliquerNiveauPresence();
}

void TClassParametreSecuriteClientRadirir::LireIP(const TItemParametresSecurite& item) {
  const std::string &a = item.Champs[0], &b = item.Champs[1], &l1 = item.Champs[2], &l2 = item.Champs[3];
  if (!blacklist_) return;
  // One address is enough to make a range. "IP:::X:Y" has two empty addresses, so it links list X
  // to list Y instead.
  if (!a.empty() || !b.empty())
    blacklist_->AjouterPlage(a, b, NumeroListeSecurite(l1));
  else
    blacklist_->AjouterReferenceListe(NumeroListeSecurite(l1), NumeroListeSecurite(l2));
}

void TClassParametreSecuriteClientRadirir::LireBooleen(const TItemParametresSecurite& item) {
  const std::string &nom = item.Champs[0], &valeur = item.Champs[1];
  // Converted before the name is looked at, so a value that is empty or not a number raises even
  // for an unknown switch. Any number but 0 means true.
  const bool vrai = LireEntier(valeur) != 0;
  if (nom == "GererParInterdiction") {
    GererParInterdiction = vrai;
    if (blacklist_) blacklist_->GererParInterdiction = vrai;
  } else if (nom == "FiltrageDesApplications") {
    FiltrageDesApplications = vrai;
    if (blacklist_) blacklist_->FiltrageDesApplications = vrai;
  }
}

// Built from the current fields, so it follows later changes of level or switches; address lists
// are not included.
std::string TClassParametreSecuriteClientRadirir::TexteParDefaut() const {
  return "version 1.0;NiveauSecurite:" + std::to_string(NiveauSecurite) + ";" + TexteBooleens();
}

std::string TClassParametreSecuriteClientRadirir::TexteBooleens() const {
  return std::string("BOOLEAN:GererParInterdiction:") + (GererParInterdiction ? "1" : "0") +
         ";BOOLEAN:FiltrageDesApplications:" + (FiltrageDesApplications ? "1" : "0") + ";";
}

void TClassParametreSecuriteClientRadirir::AppliquerNiveauBlacklist() {
  if (!blacklist_) return;
  TClassBlackListageClientRadirir& b = *blacklist_;
  // The switches are copied whatever the level, even one outside 1 to 4.
  b.GererParInterdiction = GererParInterdiction;
  b.FiltrageDesApplications = FiltrageDesApplications;
  // The field order must match the brace lists below. Level 4 reads as 5 minutes, 11 minutes, 500
  // entries, threshold 300, guard points 200, then 2 and 2.
  struct TNiveau {
    double duree, vie;
    uint32_t maximum;
    int32_t seuil, gardes, connexion, authRetires;
  };
  TNiveau n{};
  switch (NiveauSecurite) {
    case 1:
      // Level 1 makes the blacklist inactive and sets the entry life; the thresholds and reasons
      // keep their previous values.
      b.BlacklistageInactif = true;
      b.DureeVieEntree = 59 * kMinute;
      return;
    case 2: n = {59 * kSeconde, 31 * kMinute, 1000, 500, 300, 1, 1}; break;
    case 3: n = {59 * kSeconde, 31 * kMinute, 1000, 300, 200, 1, 1}; break;
    case 4: n = {5 * kMinute, 11 * kMinute, 500, 300, 200, 2, 2}; break;
    default: return;
  }
  b.BlacklistageInactif = false;
  b.DureeBlacklistage = n.duree;
  b.DureeAnnoncee = n.duree;
  b.DureeVieEntree = n.vie;
  b.MaximumEntrees = n.maximum;
  b.DeclarerRaison("Connexion", n.connexion, 0);
  b.DeclarerRaison("Identification", 100, 0);
  b.DeclarerRaison("Authentification", 100, n.authRetires);
  // The literal is cut after \xE9 because the next letter, e, is a hexadecimal digit and would be
  // read as part of the escape.
  b.DeclarerRaison("EchangeDonn\xE9" "es", 500, 0);  // Windows-1252 e acute
  b.SeuilAdresse = n.seuil;
  b.SeuilIdentification = n.seuil;
  b.PointsGardesAdresse = n.gardes;
  b.PointsGardesIdentification = n.gardes;
}

void TClassParametreSecuriteClientRadirir::AppliquerNiveauPresence() {
  if (!limiteur_) return;
  static constexpr uint32_t kLimites[] = {1000, 200, 100, 50};
  static constexpr uint32_t kCalmes[] = {0, 5, 20, 30};
  // Protects the table lookups: level 3 reads index 2, a limit of 100 and a calm period of 20.
  // Another level leaves the limiter as it was.
  if (NiveauSecurite < 1 || NiveauSecurite > 4) return;
  limiteur_->AffecterLimite(kLimites[NiveauSecurite - 1]);
  limiteur_->AffecterPeriodeCalme(kCalmes[NiveauSecurite - 1]);
}

// Like the two exports below, gives an empty text while no protection is attached.
std::string TClassParametreSecuriteClientRadirir::TexteSaturations() const {
  return limiteur_ ? limiteur_->ExporterSaturations() : std::string();
}
std::string TClassParametreSecuriteClientRadirir::TexteAdresses() const {
  return blacklist_ ? blacklist_->ExporterAdresses() : std::string();
}
std::string TClassParametreSecuriteClientRadirir::TexteIdentifications() const {
  return blacklist_ ? blacklist_->ExporterIdentifications() : std::string();
}

// Level 1, where the blacklist is inactive, has no journal, nor has a level outside the range.
bool TClassParametreSecuriteClientRadirir::JournalActif() const {
  return NiveauSecurite >= 2 && NiveauSecurite <= 4;
}

uint32_t TClassParametreSecuriteClientRadirir::IntervalleJournal() const {
  return NiveauSecurite == 4 ? 600000u : 1800000u;
}

void TClassParametreSecuriteClientRadirir::EcrireJournalConnexions() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dossier = fs::path(Repertoire()) / RepertoireJournal / SousRepertoireJournal;
  fs::create_directories(dossier, ec);
  // The clock is read once, so the file name and the section's heading cannot fall on different
  // days around midnight.
  const TDateTime maintenant = (Maintenant ? Maintenant : MaintenantMural)();
  const TDateDecodee d = DecoderDate(maintenant);
  const std::string jour = DeuxChiffres(d.Jour), mois = DeuxChiffres(d.Mois);
  const fs::path fichier = dossier / (std::to_string(d.Annee) + "-" + mois + "-" + jour + ".log");
  // Tested before the opening below, since opening for append creates the file.
  const bool existe = fs::exists(fichier, ec);
  std::ofstream sortie(fichier, std::ios::binary | std::ios::app);
  // A folder that could not be created ends here too, as its error code is not examined.
  if (!sortie) return;
  auto ligne = [&](const std::string& texte) { sortie << texte << "\r\n"; };
  if (!existe) {
    for (const char* l : kEntete) ligne(l);
    ligne("Suivi des connexions du " + jour + "/" + mois + "/" + std::to_string(d.Annee) +
          "<BR><BR>");
  }
  ligne("<br><hr align=\"left\" width=\"800px\">" + TexteHeureLongue(maintenant) + "<br>");
  ligne(limiteur_ ? limiteur_->RapportSaturationsHtml() : std::string());
  ligne("<table><tr><td width=300px class=body valign=\"top\">Adresses IP connect\xE9" "es");
  // Closes the address cell and opens the one for the identified stations, so these lines must
  // stay in this order.
  ligne((blacklist_ ? blacklist_->RapportAdressesHtml() : std::string()) +
        "</td><td class=body valign=\"top\">");
  ligne("Postes connect\xE9s identifi\xE9s");
  ligne((blacklist_ ? blacklist_->RapportIdentificationsHtml() : std::string()) +
        "</td></tr></table>");
}

}  // namespace korvale
