/*
 * Converts the settings record to and from its binary file and classes port texts. Loading reads
 * the whole file into memory, then decodes it in order into the caller's record; saving encodes
 * the record in the same field order before touching the disk. The reader and the writer must
 * therefore change together, along with the size constants. AnalyserPort stands apart and uses the
 * system's services database.
 */
#include "server/ParametresRadirir.h"

#include <netdb.h>
#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/values/Octets.h"
#include "foundation/values/TexteNombre.h"

namespace korvale {

void TParametresRadirir::Reinitialiser() {
  Options = 0;
  PortUdp = PortUdpParDefaut;
  PortTcp = PortTcpParDefaut;
}

TStatutLectureParametres LireParametresRadirir(const std::string& octets, TParametresRadirir& p) {
  TLecteurOctets l(octets);
  uint8_t sig[2];
  if (!l.Lire(sig, 2)) return TStatutLectureParametres::Tronque;
  // The word 0xFFFE is stored low byte first, hence FE then FF.
  if (sig[0] != 0xFE || sig[1] != 0xFF) return TStatutLectureParametres::SignatureInvalide;
  const uint8_t* bloc = l.Prendre(64);
  if (bloc == nullptr) return TStatutLectureParametres::Tronque;
  // The block starts at offset 2: the flags at 10 and 12 are its bytes 8 and 10.
  p.Options = static_cast<uint8_t>((bloc[8] ? OptionRadirirIconifier : 0) | (bloc[10] ? OptionRadirirChargerBase : 0));
  const std::string portUdp = l.TexteCourt(255);
  const std::string portTcp = l.TexteCourt(255);
  const std::string nomBase = l.TexteCourt(255);
  // The three texts are checked together before use, so a cut among them leaves the ports and base
  // name of the record untouched, though Options is already set.
  if (!l.Ok()) return TStatutLectureParametres::Tronque;
  // An empty port in the file keeps the record's current port, whereas an empty base name is
  // applied.
  if (!portUdp.empty()) p.PortUdp = portUdp;
  if (!portTcp.empty()) p.PortTcp = portTcp;
  p.NomBase = nomBase;
  if (!l.Lire(&p.DrapeauPlages, 1) || !l.Lire(p.Plages.data(), 16)) return TStatutLectureParametres::Tronque;
  const int32_t n = l.I32();
  if (!l.Ok()) return TStatutLectureParametres::Tronque;
  // A zero or negative count skips the loop and the file still reads as Lu.
  for (int32_t i = 0; i < n; ++i) {
    // Each entry is checked whole before it is added, so no count can make us allocate.
    if (l.Reste() < TailleClientAContacter) return TStatutLectureParametres::Tronque;
    TClientAContacter c;
    c.Machine = l.TexteCourt(60);
    c.PortTcp = l.TexteCourt(32);
    c.Libelle = l.TexteCourt(48);
    p.ClientsAContacter.push_back(std::move(c));
  }
  return TStatutLectureParametres::Lu;
}

std::string EcrireParametresRadirir(const TParametresRadirir& p) {
  std::string o;
  o.reserve(TailleEnteteParametresRadirir + TailleClientAContacter * p.ClientsAContacter.size());
  TEcrivainOctets e(o);
  e.U16(0xFFFE);
  for (uint16_t v : {10, 0, 1, 10}) e.U16(v);
  e.U16((p.Options & OptionRadirirIconifier) ? 1 : 0);
  e.U16((p.Options & OptionRadirirChargerBase) ? 1 : 0);
  // Four words and two flags fill 12 bytes of the block, so 52 zeros complete its 64.
  e.Zeros(64 - 12);
  e.TexteCourt(p.PortUdp, 255);
  e.TexteCourt(p.PortTcp, 255);
  e.TexteCourt(p.NomBase, 255);
  e.U8(p.DrapeauPlages);
  e.Ecrire(p.Plages.data(), p.Plages.size());
  e.U32(static_cast<uint32_t>(p.ClientsAContacter.size()));
  for (const TClientAContacter& c : p.ClientsAContacter) {
    e.TexteCourt(c.Machine, 60);
    e.TexteCourt(c.PortTcp, 32);
    e.TexteCourt(c.Libelle, 48);
  }
  return o;
}

namespace {
std::string CheminConfiguration(const std::string& dossier) {
  std::string d = dossier;
  if (!d.empty() && d.back() != '/') d += '/';
  return d + "Radirir.cfg";
}
bool FichierRadirirExiste(const std::string& c) {
  struct stat s;
  return ::stat(c.c_str(), &s) == 0;
}
}  // namespace

TResultatChargement ChargerParametresRadirir(const std::string& dossier, TParametresRadirir& parametres) {
  TResultatChargement r;
  std::string chemin = CheminConfiguration(dossier);
  std::ifstream f(chemin, std::ios::binary);
  // A file that exists but cannot be opened is also reported as not present, and the settings stay
  // unchanged.
  if (!f) return r;
  r.FichierPresent = true;
  std::ostringstream tout;
  tout << f.rdbuf();
  f.close();
  r.Statut = LireParametresRadirir(tout.str(), parametres);
  // Only a truncated file is reset and moved; one with a wrong signature stays in place and
  // changes no setting.
  if (r.Statut == TStatutLectureParametres::Tronque) {
    parametres.Reinitialiser();
    // Kept aside under a name of its own, never deleted nor overwritten.
    std::string aCote = chemin + ".illisible";
    // Tries ".illisible", then ".illisible.1", ".illisible.2" and so on until a name is free,
    // since rename would replace an existing file.
    for (int i = 1; FichierRadirirExiste(aCote); ++i) aCote = chemin + ".illisible." + std::to_string(i);
    if (::rename(chemin.c_str(), aCote.c_str()) == 0) r.FichierMisDeCote = aCote;
  }
  return r;
}

bool SauverParametresRadirir(const std::string& dossier, const TParametresRadirir& parametres) {
  std::string chemin = CheminConfiguration(dossier);
  std::string temporaire = chemin + ".tmp";
  std::string o = EcrireParametresRadirir(parametres);
  std::FILE* f = std::fopen(temporaire.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(o.data(), 1, o.size(), f) == o.size();
  // The call stands before "&& ok" so that it runs even after an earlier failure; in the same way,
  // fclose below always releases the stream.
  ok = std::fflush(f) == 0 && ok;
  // The data is forced to disk before the rename, so that a crash cannot leave the final name on a
  // file whose contents were never written.
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = ::rename(temporaire.c_str(), chemin.c_str()) == 0;
  if (!ok) ::unlink(temporaire.c_str());
  return ok;
}

int32_t AnalyserPort(const std::string& texte, const std::string& protocole, int32_t numeroProtocole,
                     int32_t& port) {
  int64_t valeur = 0;
  if (LireEntier64(texte, valeur)) {
    // Clamping keeps a huge number invalid: a plain cast would turn 4295016588 into 49292, an
    // accepted port.
    port = valeur < INT32_MIN ? INT32_MIN : valeur > INT32_MAX ? INT32_MAX : static_cast<int32_t>(valeur);
  } else {
    port = 0;
    servent resultat{};
    servent* trouve = nullptr;
    char tampon[1024];
    ::getservbyname_r(texte.c_str(), protocole.empty() ? nullptr : protocole.c_str(), &resultat, tampon,
                      sizeof tampon, &trouve);
    // The second look-up passes the protocol number as text, which matches only entries that list
    // their protocol that way.
    if (!trouve && numeroProtocole != 0) {
      std::string numero = std::to_string(numeroProtocole);
      ::getservbyname_r(texte.c_str(), numero.c_str(), &resultat, tampon, sizeof tampon, &trouve);
    }
    if (!trouve) return PortServiceNonTrouve;
    // The services database gives the port in network byte order.
    port = ntohs(static_cast<uint16_t>(trouve->s_port));
  }
  // Both ranges include their ends: 49151 is reserved, 49152 accepted. Zero, negatives and
  // anything above 65535 fall through to invalid.
  if (port >= 1 && port <= 49151) return PortReserve;
  if (port >= 49152 && port <= 65535) return PortAccepte;
  return PortInvalide;
}

}  // namespace korvale
