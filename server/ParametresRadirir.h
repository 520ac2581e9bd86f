// The server's own settings file "Radirir.cfg" (binary, little-endian, byte-exact):
//   0 signature 0xFFFE; 2..65 a 64-byte block (words 10, 0, 1, 10, the iconify flag at
//   offset 10, the load-last-base flag at 12, the rest zero); 66 UDP port, 322 TCP port,
//   578 last base (each a 256-byte short string); 834 range flag; 835 two ranges (16
//   bytes, kept as read); 851 N (int32); 855 N entries of 143 bytes (machine 1+60, TCP
//   port 1+32, label 1+48). A file of N entries is 855 + 143 x N bytes.
//
// Reading: a wrong signature applies nothing. A file shorter than its layout says is a
// read error: what was read before the end stays (base name, ranges, entries already
// read), the options and the two ports go back to their defaults, and the loader moves
// the bad file aside ("Radirir.cfg.illisible...") instead of deleting it, so nothing is
// lost, and reports it. Strings are length-clamped to their field; N is checked against
// the bytes present before anything is allocated.
// Saving writes a temporary file in the same folder and renames it over the old one: a
// failed save leaves the previous file whole.
// Port texts: `AnalyserPort` classes a port text (0 accepted, 1 service not found,
// 2 invalid, 3 reserved) as the connection page and the start-up need.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

// Option bits carried by the file.
constexpr uint8_t OptionRadirirIconifier = 1;      // bit 0
constexpr uint8_t OptionRadirirChargerBase = 2;    // bit 1

constexpr const char* PortUdpParDefaut = "55000";
constexpr const char* PortTcpParDefaut = "49300";
constexpr size_t TailleEnteteParametresRadirir = 855;
constexpr size_t TailleClientAContacter = 143;

struct TClientAContacter {
  std::string Machine;   // at most 60 characters on file
  std::string PortTcp;   // at most 32
  std::string Libelle;   // at most 48
  bool ConnexionEnCours = false;  // not stored
  bool Connecte = false;          // not stored
};

// The settings of the server component that the file carries.
struct TParametresRadirir {
  uint8_t Options = 0;
  std::string PortUdp = PortUdpParDefaut;
  std::string PortTcp = PortTcpParDefaut;
  std::string NomBase;
  uint8_t DrapeauPlages = 0;
  std::array<uint8_t, 16> Plages{};
  std::vector<TClientAContacter> ClientsAContacter;

  // The component's reset: options empty, ports back to their defaults; the rest stays.
  void Reinitialiser();
};

enum class TStatutLectureParametres { Lu, SignatureInvalide, Tronque };

// The reader: applies the file's values to `parametres` as it goes.
TStatutLectureParametres LireParametresRadirir(const std::string& octets, TParametresRadirir& parametres);
std::string EcrireParametresRadirir(const TParametresRadirir& parametres);

// Outcome of a load, for the journal.
struct TResultatChargement {
  bool FichierPresent = false;
  TStatutLectureParametres Statut = TStatutLectureParametres::Lu;
  std::string FichierMisDeCote;  // where a bad file was moved, empty otherwise
};

// Loads "Radirir.cfg" of `dossier` into `parametres`; with no file, the settings stay as
// they are (no earlier versions' settings exist on this system).
TResultatChargement ChargerParametresRadirir(const std::string& dossier, TParametresRadirir& parametres);
// Writes "Radirir.cfg" of `dossier`; False (the old file whole) on failure.
bool SauverParametresRadirir(const std::string& dossier, const TParametresRadirir& parametres);

// Port classes.
constexpr int32_t PortAccepte = 0;
constexpr int32_t PortServiceNonTrouve = 1;
constexpr int32_t PortInvalide = 2;
constexpr int32_t PortReserve = 3;

// Classes a port text (a decimal number or a service name of the system's services
// database for `protocole` "udp"/"tcp", then for the protocol number when not 0).
int32_t AnalyserPort(const std::string& texte, const std::string& protocole, int32_t numeroProtocole,
                     int32_t& port);

}  // namespace korvale
