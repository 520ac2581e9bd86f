/*
 * Stores registry-like keys and typed values in two text files, one per hive, under a root folder.
 * Each public operation on keys or values takes the lock and calls Charger, which reuses the copy
 * in memory while the file's signature is unchanged and parses the file again otherwise. Changes
 * are made in memory, then Enregistrer rewrites the whole hive through a temporary file and a
 * rename. Names compare without case but keep the spelling they were created with. The typed
 * helpers go through LireValeur and EcrireValeur and take no lock themselves, because the mutex is
 * not recursive.
 */
#include "platform/BaseRegistre.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

namespace korvale {

namespace {

// Must be the first line of a hive file, exactly; Charger refuses the file otherwise.
constexpr const char* kEntete = "KORVALE REGISTRE 1";
constexpr size_t kTailleMaxFichier = 64u << 20;  // a settings file larger than this is refused

// Upper case of a Windows-1252 byte, for case-blind names.
unsigned char Majuscule(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Accented capitals sit 32 below their small letters, as in ASCII. 0xF7 is the division sign:
  // folding it would make it equal to the multiplication sign 0xD7.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
  }
  return c;
}

// Folds byte for byte, so the result has the same length as the input. ListerSousCles relies on
// this to cut names by position.
std::string Plier(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(Majuscule(static_cast<unsigned char>(c)));
  return r;
}

// "a\\b\\\\c\\" -> "a\\b\\c": the parts of a key path, empty ones dropped.
std::string Normaliser(const std::string& chemin) {
  std::string r;
  size_t i = 0;
  while (i < chemin.size()) {
    size_t j = chemin.find('\\', i);
    if (j == std::string::npos) j = chemin.size();
    if (j > i) {
      if (!r.empty()) r += '\\';
      r.append(chemin, i, j - i);
    }
    i = j + 1;
  }
  return r;
}

// Escapes what would break the line format: control characters including line ends, the brackets,
// '=', and '%' itself. A colon needs no escape, since the reader looks for it only after the '='.
bool AEchapper(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '%' || c == '=' || c == '[' || c == ']';
}

// For example "a=b" becomes "a%3Db". Bytes from 0x80 up are written as they are.
std::string Echapper(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  r.reserve(s.size());
  for (unsigned char c : s) {
    if (AEchapper(c)) {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

int ValeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strict inverse of Echapper: a '%' without two hex digits after it fails the whole text, so "%4"
// is refused and "%41" gives "A".
bool Desechapper(const std::string& s, std::string& r) {
  r.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      r += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return false;
    int h = ValeurHex(s[i + 1]), l = ValeurHex(s[i + 2]);
    if (h < 0 || l < 0) return false;
    r += static_cast<char>(h * 16 + l);
    i += 2;
  }
  return true;
}

// Accepts digits only, at most 20, the length of the largest 64-bit number.
bool LireDecimal(const std::string& s, uint64_t maximum, uint64_t& v) {
  if (s.empty() || s.size() > 20) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    uint64_t chiffre = static_cast<uint64_t>(c - '0');
    // Tests before multiplying, so v cannot overflow. With a maximum of 4294967295 and v at
    // 429496729, a digit 5 gives the limit 429496729 and passes; a digit 6 gives 429496728 and is
    // refused.
    if (v > (maximum - chiffre) / 10) return false;
    v = v * 10 + chiffre;
  }
  return true;
}

// Starts from the last byte, the most significant: 2C 01 00 00 gives 300. The result does not
// depend on the machine's byte order.
uint64_t LireLE(const std::string& d) {
  uint64_t v = 0;
  for (size_t i = d.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(d[i]);
  return v;
}

std::string EcrireLE(uint64_t v, size_t taille) {
  std::string d(taille, '\0');
  for (size_t i = 0; i < taille; ++i) d[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return d;
}

bool TypeConnu(uint32_t t) {
  return t == tvrChaine || t == tvrChaineExpansible || t == tvrBinaire || t == tvrEntier32 || t == tvrMultiChaine ||
         t == tvrEntier64;
}

// Numbers must have their exact size, because Enregistrer writes them as decimal text and Charger
// rebuilds 4 or 8 bytes from it.
bool ValeurCorrecte(const TValeurRegistre& v) {
  if (!TypeConnu(v.type)) return false;
  if (v.type == tvrEntier32) return v.donnees.size() == 4;
  if (v.type == tvrEntier64) return v.donnees.size() == 8;
  return true;
}

// Identifies one state of a file. Device and inode reveal a file replaced by a rename even when
// size and time are equal.
struct TSignature {
  bool existe = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t taille = 0;
  int64_t mtime = 0;
  bool operator==(const TSignature&) const = default;
};

TSignature Signer(const std::string& nom) {
  TSignature s;
  struct stat st;
  // A file that cannot be examined gives the default signature, so two absences compare equal and
  // an empty hive stays cached.
  if (stat(nom.c_str(), &st) != 0) return s;
  s.existe = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.taille = st.st_size;
  s.mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// Creates each missing level in turn: "/a/b" tries "/a", then "/a/b"; the empty part before the
// first slash is skipped. New folders are open to their owner only.
bool CreerDossiers(const std::string& chemin) {
  if (chemin.empty()) return false;
  std::string partiel;
  size_t i = 0;
  while (i <= chemin.size()) {
    size_t j = chemin.find('/', i);
    if (j == std::string::npos) j = chemin.size();
    partiel = chemin.substr(0, j);
    if (!partiel.empty() && mkdir(partiel.c_str(), 0700) != 0 && errno != EEXIST) return false;
    i = j + 1;
  }
  struct stat st;
  // EEXIST is also the answer when a plain file has the name, so the last level must be checked to
  // be a folder.
  return stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

const char* TexteStatutRegistre(TStatutRegistre statut) {
  switch (statut) {
    case TStatutRegistre::srOk: return "ok";
    case TStatutRegistre::srCleAbsente: return "key not found";
    case TStatutRegistre::srValeurAbsente: return "value not found";
    case TStatutRegistre::srTypeDifferent: return "value of another kind";
    case TStatutRegistre::srValeurInvalide: return "invalid value";
    case TStatutRegistre::srFichierIllisible: return "settings file unreadable";
    case TStatutRegistre::srEcritureImpossible: return "settings file cannot be written";
  }
  return "?";
}

// One hive in memory. The map finds keys by folded path, while the values of a key stay in a list
// in the order they were added.
struct TBaseRegistre::TRucheChargee {
  struct TCle {
    std::string nom;  // the path as first created
    std::vector<std::pair<std::string, TValeurRegistre>> valeurs;
    TValeurRegistre* Trouver(const std::string& nomValeur) {
      std::string p = Plier(nomValeur);
      for (auto& [n, v] : valeurs)
        if (Plier(n) == p) return &v;
      return nullptr;
    }
  };
  bool chargee = false;
  TSignature signature;
  std::map<std::string, TCle> cles;  // by folded normalised path

  TCle* Trouver(const std::string& chemin) {
    auto it = cles.find(Plier(Normaliser(chemin)));
    return it == cles.end() ? nullptr : &it->second;
  }
  // Returns the key, creating it and its missing parents: "A\B\C" gives "A", "A\B" and "A\B\C".
  // Keys already present keep their spelling. An empty path gives the root key, with an empty
  // name.
  TCle& Creer(const std::string& chemin) {
    std::string n = Normaliser(chemin);
    // Every parent exists too, as in the registry.
    size_t p = 0;
    for (;;) {
      size_t j = n.find('\\', p);
      std::string partie = j == std::string::npos ? n : n.substr(0, j);
      auto [it, nouveau] = cles.try_emplace(Plier(partie));
      if (nouveau) it->second.nom = partie;
      if (j == std::string::npos) return it->second;
      p = j + 1;
    }
  }
};

struct TBaseRegistre::TEtat {
  TRucheChargee ruches[2];
};

TBaseRegistre::TBaseRegistre(std::string racine) : FRacine(std::move(racine)), FEtat(std::make_shared<TEtat>()) {
  while (FRacine.size() > 1 && FRacine.back() == '/') FRacine.pop_back();
}

std::string TBaseRegistre::Racine() {
  std::lock_guard<std::mutex> v(FVerrou);
  return FRacine;
}

// The new state drops both cached hives, so the next operation reads from the new folder.
void TBaseRegistre::ChangerRacine(const std::string& racine) {
  std::lock_guard<std::mutex> v(FVerrou);
  FRacine = racine;
  while (FRacine.size() > 1 && FRacine.back() == '/') FRacine.pop_back();
  FEtat = std::make_shared<TEtat>();
}

std::string TBaseRegistre::NomFichierSansVerrou(TRuche ruche) const {
  return FRacine + (ruche == TRuche::Machine ? "/HKEY_LOCAL_MACHINE.reg" : "/HKEY_CURRENT_USER.reg");
}

std::string TBaseRegistre::NomFichier(TRuche ruche) const {
  std::lock_guard<std::mutex> v(FVerrou);
  return NomFichierSansVerrou(ruche);
}

std::string TBaseRegistre::DerniereErreur() {
  std::lock_guard<std::mutex> v(FVerrou);
  return FErreur;
}

// The caller must hold the lock, and r is valid only while it does. A missing file counts as an
// empty hive; an unreadable or malformed one fails as a whole, and being left not loaded it is
// read again at the next call.
TStatutRegistre TBaseRegistre::Charger(TRuche ruche, TRucheChargee*& r) {
  r = &FEtat->ruches[ruche == TRuche::Machine ? 1 : 0];
  const std::string nom = NomFichierSansVerrou(ruche);
  // Taken before reading: if the file changes during the read, the stored signature will not match
  // the next one and the file is loaded again.
  TSignature sig = Signer(nom);
  if (r->chargee && sig == r->signature) return TStatutRegistre::srOk;
  r->chargee = false;
  r->cles.clear();
  if (!sig.existe) {
    r->signature = sig;
    r->chargee = true;
    return TStatutRegistre::srOk;
  }
  auto echec = [&](const std::string& texte) {
    FErreur = nom + ": " + texte;
    r->cles.clear();
    return TStatutRegistre::srFichierIllisible;
  };
  if (sig.taille < 0 || static_cast<size_t>(sig.taille) > kTailleMaxFichier) return echec("file too large");
  int fd = open(nom.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return echec(std::strerror(errno));
  std::string contenu;
  char tampon[65536];
  for (;;) {
    ssize_t n = read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return echec(std::strerror(errno));
    }
    if (n == 0) break;
    contenu.append(tampon, static_cast<size_t>(n));
    // Checked again while reading, since the file may have grown after its size was taken.
    if (contenu.size() > kTailleMaxFichier) {
      close(fd);
      return echec("file too large");
    }
  }
  close(fd);

  TRucheChargee::TCle* courante = nullptr;
  size_t pos = 0;
  int numero = 0;
  while (pos < contenu.size()) {
    size_t fin = contenu.find('\n', pos);
    if (fin == std::string::npos) fin = contenu.size();
    std::string ligne = contenu.substr(pos, fin - pos);
    pos = fin + 1;
    ++numero;
    // Accepts files saved with CR LF line ends.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const std::string ou = "line " + std::to_string(numero) + ": ";
    if (numero == 1) {
      if (ligne != kEntete) return echec(ou + "not a settings file");
      continue;
    }
    if (ligne.empty()) continue;
    if (ligne[0] == '[') {
      std::string chemin;
      if (ligne.back() != ']' || ligne.size() < 2 || !Desechapper(ligne.substr(1, ligne.size() - 2), chemin))
        return echec(ou + "malformed key");
      // The pointer stays valid while later lines add keys, because a std::map does not move its
      // elements.
      courante = &r->Creer(chemin);
      continue;
    }
    size_t egal = ligne.find('=');
    // A value line is name=type:data. The colon is searched from the '=' on, so a name may contain
    // one.
    size_t deuxPoints = egal == std::string::npos ? egal : ligne.find(':', egal);
    if (!courante || egal == std::string::npos || deuxPoints == std::string::npos) return echec(ou + "malformed value");
    std::string nomValeur, donnees;
    uint64_t type = 0;
    if (!Desechapper(ligne.substr(0, egal), nomValeur) ||
        !LireDecimal(ligne.substr(egal + 1, deuxPoints - egal - 1), 0xFFFFFFFFu, type) ||
        !TypeConnu(static_cast<uint32_t>(type)))
      return echec(ou + "malformed value");
    TValeurRegistre v;
    v.type = static_cast<uint32_t>(type);
    const std::string brut = ligne.substr(deuxPoints + 1);
    if (v.type == tvrEntier32 || v.type == tvrEntier64) {
      uint64_t n = 0;
      if (!LireDecimal(brut, v.type == tvrEntier32 ? 0xFFFFFFFFull : ~0ull, n)) return echec(ou + "malformed number");
      v.donnees = EcrireLE(n, v.type == tvrEntier32 ? 4 : 8);
    } else if (!Desechapper(brut, v.donnees)) {
      return echec(ou + "malformed value");
    }
    // For a repeated name the last data wins, at the place and with the spelling of the first.
    if (TValeurRegistre* existante = courante->Trouver(nomValeur))
      *existante = std::move(v);
    else
      courante->valeurs.emplace_back(nomValeur, std::move(v));
  }
  r->signature = sig;
  r->chargee = true;
  return TStatutRegistre::srOk;
}

// Writes every key, even without values, so that empty keys survive a reload. The caller must hold
// the lock.
TStatutRegistre TBaseRegistre::Enregistrer(TRuche ruche, TRucheChargee& r) {
  const std::string nom = NomFichierSansVerrou(ruche);
  std::string texte = kEntete;
  texte += '\n';
  for (auto& [cle, c] : r.cles) {
    texte += "[" + Echapper(c.nom) + "]\n";
    for (auto& [n, v] : c.valeurs) {
      texte += Echapper(n) + "=" + std::to_string(v.type) + ":";
      if (v.type == tvrEntier32 || v.type == tvrEntier64)
        texte += std::to_string(LireLE(v.donnees));
      else
        texte += Echapper(v.donnees);
      texte += "\n";
    }
  }
  auto echec = [&](const std::string& quoi) {
    FErreur = nom + ": " + quoi + ": " + std::strerror(errno);
    r.chargee = false;  // memory no longer matches the file: read it again next time
    return TStatutRegistre::srEcritureImpossible;
  };
  if (!CreerDossiers(FRacine)) return echec("cannot create the folder");
  // In the same folder as the hive, so the rename stays within one file system; the process number
  // keeps two processes from sharing a temporary file.
  const std::string temporaire = nom + ".tmp" + std::to_string(getpid());
  int fd = open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return echec("cannot create the temporary file");
  size_t ecrit = 0;
  while (ecrit < texte.size()) {
    ssize_t n = write(fd, texte.data() + ecrit, texte.size() - ecrit);
    // A write may be interrupted or take only part of the text; the loop goes on from the bytes
    // already written.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      unlink(temporaire.c_str());
      return echec("cannot write");
    }
    ecrit += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename gives it the final name. Readers then find
  // either the old file or the complete new one.
  if (fsync(fd) != 0 || close(fd) != 0) {
    unlink(temporaire.c_str());
    return echec("cannot flush");
  }
  if (rename(temporaire.c_str(), nom.c_str()) != 0) {
    unlink(temporaire.c_str());
    return echec("cannot replace");
  }
  // Records our own write, so that the next Charger does not read the file back.
  r.signature = Signer(nom);
  return TStatutRegistre::srOk;
}

// Declares the lock and the hive pointer in the calling method itself, so the lock lasts until
// that method returns. It must stand as a statement of the method's own block, and it returns the
// status when loading fails.
#define KORVALE_CHARGER(ruche, r)                         \
  std::lock_guard<std::mutex> verrou(FVerrou);            \
  TRucheChargee* r = nullptr;                             \
  if (TStatutRegistre s = Charger(ruche, r); s != TStatutRegistre::srOk) return s

TStatutRegistre TBaseRegistre::CleExiste(TRuche ruche, const std::string& chemin) {
  KORVALE_CHARGER(ruche, r);
  // The root, an empty path once normalised, exists even when nothing is stored.
  return r->Trouver(chemin) || Normaliser(chemin).empty() ? TStatutRegistre::srOk : TStatutRegistre::srCleAbsente;
}

TStatutRegistre TBaseRegistre::CreerCle(TRuche ruche, const std::string& chemin) {
  KORVALE_CHARGER(ruche, r);
  // An existing key returns success without writing the file.
  if (r->Trouver(chemin) || Normaliser(chemin).empty()) return TStatutRegistre::srOk;
  r->Creer(chemin);
  return Enregistrer(ruche, *r);
}

TStatutRegistre TBaseRegistre::SupprimerCle(TRuche ruche, const std::string& chemin) {
  KORVALE_CHARGER(ruche, r);
  std::string p = Plier(Normaliser(chemin));
  if (!r->cles.count(p)) return TStatutRegistre::srCleAbsente;
  // The final backslash limits the match to descendants: deleting "A\B" takes "A\B\C" but leaves
  // "A\BC".
  const std::string prefixe = p + "\\";
  for (auto it = r->cles.begin(); it != r->cles.end();) {
    if (it->first == p || it->first.compare(0, prefixe.size(), prefixe) == 0)
      it = r->cles.erase(it);
    else
      ++it;
  }
  return Enregistrer(ruche, *r);
}

TStatutRegistre TBaseRegistre::LireValeur(TRuche ruche, const std::string& chemin, const std::string& nom,
                                          TValeurRegistre& valeur) {
  KORVALE_CHARGER(ruche, r);
  TRucheChargee::TCle* c = r->Trouver(chemin);
  if (!c) return TStatutRegistre::srCleAbsente;
  TValeurRegistre* v = c->Trouver(nom);
  if (!v) return TStatutRegistre::srValeurAbsente;
  // A copy, usable once the lock is released. On any failure the caller's value is left unchanged.
  valeur = *v;
  return TStatutRegistre::srOk;
}

TStatutRegistre TBaseRegistre::EcrireValeur(TRuche ruche, const std::string& chemin, const std::string& nom,
                                            const TValeurRegistre& valeur) {
  // Checked before loading, so a bad value neither creates the key nor touches the file.
  if (!ValeurCorrecte(valeur)) return TStatutRegistre::srValeurInvalide;
  KORVALE_CHARGER(ruche, r);
  // Creates the key and its parents when missing; an existing value keeps its spelling and only
  // its type and data change.
  TRucheChargee::TCle& c = r->Creer(chemin);
  if (TValeurRegistre* v = c.Trouver(nom))
    *v = valeur;
  else
    c.valeurs.emplace_back(nom, valeur);
  return Enregistrer(ruche, *r);
}

TStatutRegistre TBaseRegistre::SupprimerValeur(TRuche ruche, const std::string& chemin, const std::string& nom) {
  KORVALE_CHARGER(ruche, r);
  TRucheChargee::TCle* c = r->Trouver(chemin);
  if (!c) return TStatutRegistre::srCleAbsente;
  std::string p = Plier(nom);
  for (auto it = c->valeurs.begin(); it != c->valeurs.end(); ++it) {
    if (Plier(it->first) == p) {
      c->valeurs.erase(it);
      return Enregistrer(ruche, *r);
    }
  }
  return TStatutRegistre::srValeurAbsente;
}

TStatutRegistre TBaseRegistre::ListerValeurs(TRuche ruche, const std::string& chemin, std::vector<std::string>& noms) {
  KORVALE_CHARGER(ruche, r);
  TRucheChargee::TCle* c = r->Trouver(chemin);
  if (!c) return TStatutRegistre::srCleAbsente;
  noms.clear();
  for (auto& [n, v] : c->valeurs) noms.push_back(n);
  return TStatutRegistre::srOk;
}

TStatutRegistre TBaseRegistre::ListerSousCles(TRuche ruche, const std::string& chemin, std::vector<std::string>& noms) {
  KORVALE_CHARGER(ruche, r);
  std::string p = Plier(Normaliser(chemin));
  if (!p.empty() && !r->cles.count(p)) return TStatutRegistre::srCleAbsente;
  // For the root the prefix is empty, so the top-level keys are listed.
  const std::string prefixe = p.empty() ? p : p + "\\";
  noms.clear();
  for (auto& [cle, c] : r->cles) {
    if (cle.size() <= prefixe.size() || cle.compare(0, prefixe.size(), prefixe) != 0) continue;
    // A further backslash marks a deeper descendant, not a direct child.
    if (cle.find('\\', prefixe.size()) != std::string::npos) continue;
    // Cuts the child's name from the original spelling: for "Soft\App" under "soft" the folded key
    // has 8 characters and the prefix 5, so the last 3 are kept, "App".
    noms.push_back(c.nom.substr(c.nom.size() - (cle.size() - prefixe.size())));
  }
  return TStatutRegistre::srOk;
}

#undef KORVALE_CHARGER

TStatutRegistre TBaseRegistre::LireChaine(TRuche ruche, const std::string& chemin, const std::string& nom,
                                          std::string& texte) {
  TValeurRegistre v;
  TStatutRegistre s = LireValeur(ruche, chemin, nom, v);
  if (s != TStatutRegistre::srOk) return s;
  // Expandable strings are returned as stored, with their variables not replaced.
  if (v.type != tvrChaine && v.type != tvrChaineExpansible) return TStatutRegistre::srTypeDifferent;
  texte = v.donnees;
  return s;
}

TStatutRegistre TBaseRegistre::EcrireChaine(TRuche ruche, const std::string& chemin, const std::string& nom,
                                            const std::string& texte) {
  return EcrireValeur(ruche, chemin, nom, TValeurRegistre{tvrChaine, texte});
}

TStatutRegistre TBaseRegistre::LireEntier(TRuche ruche, const std::string& chemin, const std::string& nom,
                                          uint32_t& entier) {
  TValeurRegistre v;
  TStatutRegistre s = LireValeur(ruche, chemin, nom, v);
  if (s != TStatutRegistre::srOk) return s;
  if (v.type != tvrEntier32) return TStatutRegistre::srTypeDifferent;
  // Exactly 4 bytes are present, since both loading and writing enforce that size for this type.
  entier = static_cast<uint32_t>(LireLE(v.donnees));
  return s;
}

TStatutRegistre TBaseRegistre::EcrireEntier(TRuche ruche, const std::string& chemin, const std::string& nom,
                                            uint32_t entier) {
  return EcrireValeur(ruche, chemin, nom, TValeurRegistre{tvrEntier32, EcrireLE(entier, 4)});
}

namespace {
std::string RacineParDefaut() {
  // An empty variable counts as unset. Without HOME the folder is taken relative to the current
  // directory.
  if (const char* e = std::getenv("KORVALE_REGISTRE"); e && *e) return e;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/korvale/registre";
}
}  // namespace

TBaseRegistre& DonnerBaseRegistre() {
  // Created on first use, which is when the environment is read; later changes of the variables
  // have no effect.
  static TBaseRegistre base(RacineParDefaut());
  return base;
}

// Changes the shared object in place, so references already obtained stay valid and use the new
// folder.
void DefinirRacineRegistre(const std::string& racine) { DonnerBaseRegistre().ChangerRacine(racine); }

}  // namespace korvale
