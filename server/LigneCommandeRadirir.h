#pragma once
// The server program's command line, read before anything is created: the options it knows
// (one table), what the line asks (run, usage, print the service unit, how to remove it) and,
// for a line it cannot take (an unknown option or argument, an option without its value, a
// port that is not decimal digits up to 65535, a user name that is not one), the message that
// refuses it. Texts are Windows-1252, as the
// system's messages are; the program converts them for the terminal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

enum class TDemandeLigneCommande { Executer, Aide, InstallerService, DesinstallerService, Refus };

struct TLigneCommande {
  TDemandeLigneCommande Demande = TDemandeLigneCommande::Executer;
  // For InstallerService: the account the unit runs under ("korvale" unless named right
  // after "--installer-service").
  std::string Utilisateur = "korvale";
  // For InstallerService: the data folder given by "--donnees", else empty (the unit's own
  // state folder).
  std::string Donnees;
  // For Refus: why.
  std::string Message;
};

// `arguments`: the command line, argument 0 the program.
TLigneCommande AnalyserLigneCommande(const std::vector<std::string>& arguments);
// The usage text ("Usage : <programme> ...").
std::string DonnerUsage(const std::string& programme);
// The value of "--limite-identifications": digits only, 1 to 1000000 (identifications a minute
// and per address that the server admits before it refuses the address for a while).
std::optional<uint32_t> LireLimiteIdentifications(const std::string& texte);
// "--demo-eleves": the student count of a larger demonstration school, digits only, from
// ELEVES_DEMONSTRATION_MIN to ELEVES_DEMONSTRATION_MAX.
inline constexpr uint32_t ELEVES_DEMONSTRATION_MIN = 25;
inline constexpr uint32_t ELEVES_DEMONSTRATION_MAX = 10000;
std::optional<uint32_t> LireElevesDemonstration(const std::string& texte);
// A system account name: a lower-case letter or "_", then letters, digits, "_" or "-"; 32 at most.
bool EstNomUtilisateurSysteme(const std::string& nom);

}  // namespace korvale
