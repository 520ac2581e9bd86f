/*
 * Turns the argument list into one record saying what the program must do, and writes the usage
 * text. Both work from the same option table, so an entry added there is recognised and described
 * at once, though the parser still needs a branch for an option whose effect it must report.
 * Values are checked during a single left-to-right pass and the first bad argument ends it with a
 * refusal; what the line asks for is settled only after the pass.
 */
#include "server/LigneCommandeRadirir.h"

#include "server/ServiceNTBelcroft.h"

namespace korvale {

namespace {

// A port value of the command line: decimal digits only, at most 65535; 0 lets the system
// choose a free port (what the tests ask for).
bool EstPortValide(const std::string& valeur) {
  // The length test comes first so that std::stoul cannot overflow or meet an empty text; "65536"
  // has five digits and falls at the comparison below.
  if (valeur.empty() || valeur.size() > 5) return false;
  for (char c : valeur)
    if (c < '0' || c > '9') return false;
  return std::stoul(valeur) <= 65535;
}

// These wrap the public readers to fit the table's function pointer, so a value is accepted here
// exactly when the reader can return a number for it.
bool EstLimiteIdentificationsValide(const std::string& valeur) { return LireLimiteIdentifications(valeur).has_value(); }
bool EstElevesDemonstrationValide(const std::string& valeur) { return LireElevesDemonstration(valeur).has_value(); }

struct TOption {
  const char* Nom;
  const char* Valeur;  // the value's name; none for a switch
  const char* Aide;
  bool (*Verifier)(const std::string& valeur) = nullptr;  // a value it refuses stops the line
};

// Literals are cut after some accented letters because a hexadecimal escape takes in every hex
// digit that follows: unsplit, the escape before "es" would swallow the e.
const TOption kOptions[] = {
    {"--donnees", "DOSSIER", "dossier des donn\xE9" "es (sinon $KORVALE_DONNEES, sinon ~/.local/share/korvale)"},
    {"--base", "FICHIER", "base servie (sinon Korvale.KOR du dossier des donn\xE9" "es)"},
    {"--adresse", "IP", "adresse d'\xE9" "coute (0.0.0.0 par d\xE9" "faut)"},
    {"--port", "PORT", "port TCP (celui de Radirir.cfg par d\xE9" "faut, 49300)", EstPortValide},
    {"--port-udp", "PORT", "port UDP des demandes de pr\xE9sence (55000 par d\xE9" "faut)", EstPortValide},
    {"--limite-identifications", "N",
     "identifications admises par minute et par adresse avant refus (60 par d\xE9" "faut ; 1 \xE0 1000000, "
     "pour un banc d'essai dont tous les postes viennent d'une adresse)",
     EstLimiteIdentificationsValide},
    {"--demo", nullptr, "sans base, en cr\xE9" "e une de d\xE9monstration (un coll\xE8ge et son ann\xE9" "e)"},
    {"--demo-eleves", "N",
     "avec --demo : un \xE9tablissement de N \xE9l\xE8ves (25 \xE0 10000 ; une classe par centaine d'\xE9l\xE8ves et par "
     "niveau, dix mati\xE8res, 40 devoirs par service et leurs notes)",
     EstElevesDemonstrationValide},
    {"-svc", nullptr, "mode service : rien n'est demand\xE9 (aussi /svc)"},
    {"--installer-service", nullptr, "affiche l'unit\xE9 systemd \xE0 installer ; suivi d'un nom, le compte qui l'ex\xE9" "cute"},
    {"--desinstaller-service", nullptr, "affiche comment retirer l'unit\xE9 systemd"},
    {"--help", nullptr, "affiche cette aide (aussi -h)"},
};

// Returns a pointer into the static table, or null for an unknown text; the parser also calls it
// to see whether a following argument is itself an option.
const TOption* ChercherOption(const std::string& argument) {
  // "-svc" in any case and with "/", and "-h", are other spellings of two of them.
  const std::string nom = EstOptionService(argument) ? "-svc" : argument == "-h" ? "--help" : argument;
  for (const TOption& o : kOptions)
    if (nom == o.Nom) return &o;
  return nullptr;
}

TLigneCommande Refuser(const std::string& message) {
  TLigneCommande l;
  l.Demande = TDemandeLigneCommande::Refus;
  l.Message = message;
  return l;
}

}  // namespace

namespace {
// A count written in digits only (7 at most), within [minimum, maximum].
std::optional<uint32_t> LigneCommandeLireNombre(const std::string& texte, uint32_t minimum, uint32_t maximum) {
  // Seven digits at most keep the number under 10,000,000, far from the 32-bit limit. Leading
  // zeros count as digits, so "0000025" reads as 25.
  if (texte.empty() || texte.size() > 7) return std::nullopt;
  uint32_t n = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  if (n < minimum || n > maximum) return std::nullopt;
  return n;
}
}  // namespace

std::optional<uint32_t> LireLimiteIdentifications(const std::string& texte) { return LigneCommandeLireNombre(texte, 1, 1000000); }

std::optional<uint32_t> LireElevesDemonstration(const std::string& texte) {
  return LigneCommandeLireNombre(texte, ELEVES_DEMONSTRATION_MIN, ELEVES_DEMONSTRATION_MAX);
}

bool EstNomUtilisateurSysteme(const std::string& nom) {
  if (nom.empty() || nom.size() > 32) return false;
  for (size_t i = 0; i < nom.size(); ++i) {
    const char c = nom[i];
    const bool lettre = (c >= 'a' && c <= 'z') || c == '_';
    // Digits and hyphens are barred from the first place: "poste-2" passes, "2poste" and "-poste"
    // do not, nor does a name with a capital letter.
    if (!(lettre || (i > 0 && ((c >= '0' && c <= '9') || c == '-')))) return false;
  }
  return true;
}

TLigneCommande AnalyserLigneCommande(const std::vector<std::string>& arguments) {
  TLigneCommande l;
  bool aide = false, installer = false, desinstaller = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const TOption* o = ChercherOption(a);
    if (o == nullptr) {
      if (!a.empty() && a[0] == '-') return Refuser("Option inconnue : " + a);
      return Refuser("Argument inattendu : " + a);
    }
    const std::string nom = o->Nom;
    if (o->Valeur) {
      // A value is the next argument; another option in its place is no value.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty() || ChercherOption(arguments[i + 1]))
        return Refuser("L'option " + nom + " attend une valeur (" + o->Valeur + ")");
      if (o->Verifier && !o->Verifier(arguments[i + 1]))
        return Refuser("Valeur invalide pour l'option " + nom + " : " + arguments[i + 1] + " (" + o->Valeur + ")");
      // Only the data folder is kept in the record; other values are checked here and stepped
      // over. Given twice, the last folder wins.
      if (nom == "--donnees") l.Donnees = arguments[i + 1];
      ++i;
    } else if (nom == "--help") {
      aide = true;
    } else if (nom == "--installer-service") {
      // The account is optional, so a following text that starts with a hyphen is left for the
      // next turn, where it is read as an option or refused.
      installer = true;
      // The account is the argument right after it, when that is not an option.
      if (i + 1 < arguments.size() && !ChercherOption(arguments[i + 1]) && !arguments[i + 1].empty() &&
          arguments[i + 1][0] != '-') {
        if (!EstNomUtilisateurSysteme(arguments[i + 1]))
          return Refuser("Nom de compte invalide pour le service : " + arguments[i + 1]);
        l.Utilisateur = arguments[++i];
      }
    } else if (nom == "--desinstaller-service") {
      desinstaller = true;
    }
  }
  // Help wins over both service requests, even contradictory ones, but only on a line the loop
  // accepted to its end. With none of the three flags the request stays Executer, as for -svc or
  // --demo.
  if (aide)
    l.Demande = TDemandeLigneCommande::Aide;
  else if (installer && desinstaller)
    return Refuser("--installer-service et --desinstaller-service ne vont pas ensemble");
  else if (installer)
    l.Demande = TDemandeLigneCommande::InstallerService;
  else if (desinstaller)
    l.Demande = TDemandeLigneCommande::DesinstallerService;
  return l;
}

std::string DonnerUsage(const std::string& programme) {
  std::string t = "Usage : " + programme + " [OPTION]...\n"
                  "Serveur Korvale : sert la base de l'\xE9tablissement \xE0 ses postes clients.\n\n";
  for (const TOption& o : kOptions) {
    std::string gauche = std::string("  ") + o.Nom + (o.Valeur ? std::string(" ") + o.Valeur : std::string());
    // The account is not declared as the option's value in the table because the parser makes a
    // declared value mandatory.
    if (std::string(o.Nom) == "--installer-service") gauche += " [COMPTE]";
    // Pads to a common column for the help texts; without the test, resize would cut a longer
    // entry. The widest entry, the service installation with its account, takes 30.
    if (gauche.size() < 32) gauche.resize(32, ' ');
    t += gauche + o.Aide + "\n";
  }
  t += "\nPORT : des chiffres seulement, de 1 \xE0 65535 (0 : un port libre, choisi par le syst\xE8me).\n";
  t += "\nLe mot de passe du superviseur (SPR) compte de 8 \xE0 12 caract\xE8res : il est demand\xE9 au premier\n"
       "d\xE9marrage depuis un terminal, ou lu une fois dans le fichier motdepasse-superviseur du dossier\n"
       "des donn\xE9" "es ; avec --demo (hors mode service), il est tir\xE9 au hasard et affich\xE9 une seule fois.\n"
       "Codes de sortie : 0 fin normale, 1 \xE9" "chec du d\xE9marrage, 2 ligne de commande refus\xE9" "e,\n"
       "3 derni\xE8re sauvegarde de la base ou de Radirir.cfg en \xE9" "chec \xE0 l'arr\xEAt, 4 affichage perdu sous\n"
       "la fen\xEAtre d'un serveur lanc\xE9 sans terminal (base sauvegard\xE9" "e et ferm\xE9" "e).\n";
  return t;
}

}  // namespace korvale
