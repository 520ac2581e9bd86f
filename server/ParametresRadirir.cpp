#include "server/ParametresRadirir.h"

#include <netdb.h>
#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/values/TexteNombre.h"

namespace korvale {

void TParametresRadirir::Reinitialiser() {
  Options = 0;
  PortUdp = PortUdpParDefaut;
  PortTcp = PortTcpParDefaut;
}

namespace {

class TLecteur {
public:
  explicit TLecteur(const std::string& o) : o_(o) {}
  bool Reste(size_t n) const { return o_.size() - pos_ >= n; }
  // A short string in a field of 1 + capacite bytes.
  bool Chaine(size_t capacite, std::string& s) {
    if (!Reste(1 + capacite)) return false;
    size_t n = static_cast<uint8_t>(o_[pos_]);
    if (n > capacite) n = capacite;
    s = o_.substr(pos_ + 1, n);
    pos_ += 1 + capacite;
    return true;
  }
  bool Octets(uint8_t* d, size_t n) {
    if (!Reste(n)) return false;
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>(o_[pos_ + i]);
    pos_ += n;
    return true;
  }
  size_t Position() const { return pos_; }

private:
  const std::string& o_;
  size_t pos_ = 0;
};

void EcrireMot(std::string& o, uint16_t v) {
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>(v >> 8);
}

void EcrireChaine(std::string& o, const std::string& s, size_t capacite) {
  size_t n = s.size() < capacite ? s.size() : capacite;
  o += static_cast<char>(n);
  o += s.substr(0, n);
  o.append(capacite - n, '\0');
}

}  // namespace

TStatutLectureParametres LireParametresRadirir(const std::string& octets, TParametresRadirir& p) {
  TLecteur l(octets);
  uint8_t sig[2];
  if (!l.Octets(sig, 2)) return TStatutLectureParametres::Tronque;
  if (sig[0] != 0xFE || sig[1] != 0xFF) return TStatutLectureParametres::SignatureInvalide;
  uint8_t bloc[64];
  if (!l.Octets(bloc, 64)) return TStatutLectureParametres::Tronque;
  // The block starts at offset 2: the flags at 10 and 12 are its bytes 8 and 10.
  p.Options = static_cast<uint8_t>((bloc[8] ? OptionRadirirIconifier : 0) | (bloc[10] ? OptionRadirirChargerBase : 0));
  std::string s;
  if (!l.Chaine(255, s)) return TStatutLectureParametres::Tronque;
  if (!s.empty()) p.PortUdp = s;
  if (!l.Chaine(255, s)) return TStatutLectureParametres::Tronque;
  if (!s.empty()) p.PortTcp = s;
  if (!l.Chaine(255, s)) return TStatutLectureParametres::Tronque;
  p.NomBase = s;
  if (!l.Octets(&p.DrapeauPlages, 1)) return TStatutLectureParametres::Tronque;
  if (!l.Octets(p.Plages.data(), 16)) return TStatutLectureParametres::Tronque;
  uint8_t n4[4];
  if (!l.Octets(n4, 4)) return TStatutLectureParametres::Tronque;
  int32_t n = static_cast<int32_t>(static_cast<uint32_t>(n4[0]) | static_cast<uint32_t>(n4[1]) << 8 |
                                   static_cast<uint32_t>(n4[2]) << 16 | static_cast<uint32_t>(n4[3]) << 24);
  for (int32_t i = 0; i < n; ++i) {
    // Each entry is checked whole before it is added, so no count can make us allocate.
    if (!l.Reste(TailleClientAContacter)) return TStatutLectureParametres::Tronque;
    TClientAContacter c;
    l.Chaine(60, c.Machine);
    l.Chaine(32, c.PortTcp);
    l.Chaine(48, c.Libelle);
    p.ClientsAContacter.push_back(std::move(c));
  }
  return TStatutLectureParametres::Lu;
}

std::string EcrireParametresRadirir(const TParametresRadirir& p) {
  std::string o;
  o.reserve(TailleEnteteParametresRadirir + TailleClientAContacter * p.ClientsAContacter.size());
  EcrireMot(o, 0xFFFE);
  std::string bloc;
  for (uint16_t v : {10, 0, 1, 10}) EcrireMot(bloc, v);
  EcrireMot(bloc, (p.Options & OptionRadirirIconifier) ? 1 : 0);
  EcrireMot(bloc, (p.Options & OptionRadirirChargerBase) ? 1 : 0);
  bloc.append(64 - bloc.size(), '\0');
  o += bloc;
  EcrireChaine(o, p.PortUdp, 255);
  EcrireChaine(o, p.PortTcp, 255);
  EcrireChaine(o, p.NomBase, 255);
  o += static_cast<char>(p.DrapeauPlages);
  o.append(reinterpret_cast<const char*>(p.Plages.data()), p.Plages.size());
  uint32_t n = static_cast<uint32_t>(p.ClientsAContacter.size());
  for (int i = 0; i < 4; ++i) o += static_cast<char>((n >> (8 * i)) & 0xFF);
  for (const TClientAContacter& c : p.ClientsAContacter) {
    EcrireChaine(o, c.Machine, 60);
    EcrireChaine(o, c.PortTcp, 32);
    EcrireChaine(o, c.Libelle, 48);
  }
  return o;
}

namespace {
std::string CheminConfiguration(const std::string& dossier) {
  std::string d = dossier;
  if (!d.empty() && d.back() != '/') d += '/';
  return d + "Radirir.cfg";
}
bool Existe(const std::string& c) {
  struct stat s;
  return ::stat(c.c_str(), &s) == 0;
}
}  // namespace

TResultatChargement ChargerParametresRadirir(const std::string& dossier, TParametresRadirir& parametres) {
  TResultatChargement r;
  std::string chemin = CheminConfiguration(dossier);
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return r;
  r.FichierPresent = true;
  std::ostringstream tout;
  tout << f.rdbuf();
  f.close();
  r.Statut = LireParametresRadirir(tout.str(), parametres);
  if (r.Statut == TStatutLectureParametres::Tronque) {
    parametres.Reinitialiser();
    // Kept aside under a name of its own, never deleted nor overwritten.
    std::string aCote = chemin + ".illisible";
    for (int i = 1; Existe(aCote); ++i) aCote = chemin + ".illisible." + std::to_string(i);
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
  ok = std::fflush(f) == 0 && ok;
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
    port = valeur < INT32_MIN ? INT32_MIN : valeur > INT32_MAX ? INT32_MAX : static_cast<int32_t>(valeur);
  } else {
    port = 0;
    servent resultat{};
    servent* trouve = nullptr;
    char tampon[1024];
    ::getservbyname_r(texte.c_str(), protocole.empty() ? nullptr : protocole.c_str(), &resultat, tampon,
                      sizeof tampon, &trouve);
    if (!trouve && numeroProtocole != 0) {
      std::string numero = std::to_string(numeroProtocole);
      ::getservbyname_r(texte.c_str(), numero.c_str(), &resultat, tampon, sizeof tampon, &trouve);
    }
    if (!trouve) return PortServiceNonTrouve;
    port = ntohs(static_cast<uint16_t>(trouve->s_port));
  }
  if (port >= 1 && port <= 49151) return PortReserve;
  if (port >= 49152 && port <= 65535) return PortAccepte;
  return PortInvalide;
}

}  // namespace korvale
