#include "database/xi/Xi.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/system/ComparateursTraduits.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/system/OptionsWrapperLibrairies.h"
#include "foundation/system/Stockage.h"
#include "foundation/text/ComparaisonChaines.h"

namespace korvale {

thread_local int32_t StatutXi = 0;

namespace {

// ---------------------------------------------------------------------------------------------
// Entries of one key: the record numbers in key order, in blocks of at most kCapacite entries.
// Each entry carries an order-preserving abbreviation of its record's key (see Abreger): two
// entries whose abbreviations differ are ordered by them without reading the records.
// A Fenwick tree over the block sizes turns a (block, offset) place into a position and back.

constexpr uint32_t kCapacite = 256;
// The exact search counts entries by groups of kGroupe (see Entrees::ChercherExact).
constexpr uint32_t kGroupe = 16;
// From this many blocks of a key (about 12k records) on, a searched block is fetched from memory
// at once before it is read: smaller tables stay in the caches.
constexpr size_t kBlocsHorsCache = 48;

// Keys of up to this many entries get shortcuts once searched often (see Entrees::Raccourci).
constexpr uint32_t kEntreesRaccourcis = 1u << 16;

// A block's unused abbreviation slots (n and after) hold kAbrLibre, which orders after every
// probe (nothing is below it), so that a search reads a fixed number of slots whatever n is.
constexpr uint64_t kAbrLibre = ~uint64_t{0};

// A key's entry as one value: abbreviation and record number, packed in 12 bytes.
struct [[gnu::packed]] TEntreeTri {
  uint64_t first;   // abbreviation
  uint32_t second;  // record number
};
static_assert(sizeof(TEntreeTri) == 12);

struct Bloc {
  Bloc() { std::fill(std::begin(abr), std::end(abr), kAbrLibre); }
  // A block holding the next n entries `suivante()` gives.
  template <class Suivante>
  Bloc(uint32_t nombre, Suivante& suivante) : n(nombre) {
    for (uint32_t i = 0; i < nombre; ++i) {
      const TEntreeTri e = suivante();
      abr[i] = e.first;
      num[i] = e.second;
    }
    std::fill(abr + nombre, std::end(abr), kAbrLibre);
  }
  // From the chunks below, not the heap.
  static void* operator new(size_t taille);
  static void operator delete(void* bloc) noexcept;
  uint32_t n = 0;
  uint64_t abr[kCapacite];
  uint32_t num[kCapacite];
};

// Blocks come from chunks of 2 MiB advised as huge pages, shared by every table of the process:
// a random insertion or search in a table past the caches then pays its cache miss without a
// page walk on top (blocks of the heap each sat on small pages of their own; 1M random
// insertions with two keys took about a quarter longer), and the blocks of small tables sit
// together. A freed block goes on the free list for the next one; the chunks are kept for the
// process's life (the peak of the blocks' memory, or of what a load expected to need when more
// than it used, stays reserved, and is reused).
class ReserveBlocs {
 public:
  static ReserveBlocs& Instance() {
    static ReserveBlocs* reserve = new ReserveBlocs;  // never destroyed: blocks may go at exit
    return *reserve;
  }
  void* Prendre() {
    std::lock_guard<std::mutex> garde(verrou_);
    if (!libres_.empty()) {
      void* b = libres_.back();
      libres_.pop_back();
      return b;
    }
    if (suivant_ == kParMorceau) {
      if (prochains_ < prets_.size()) {
        morceau_ = prets_[prochains_++];
        if (prochains_ == prets_.size()) prets_.clear(), prochains_ = 0;
      } else {
        morceau_ = Cartographier();
      }
      suivant_ = 0;
    }
    return morceau_ + kTailleBloc * suivant_++;
  }
  void Rendre(void* b) {
    std::lock_guard<std::mutex> garde(verrou_);
    libres_.push_back(b);
  }
  // Room for `nombre` more blocks, counting those free, made now in chunks whose pages a thread
  // of their own brings in: a load knows how many blocks its keys will take long before it
  // builds them, and the kernel's zeroing of fresh pages, most of a first load's key building,
  // then runs beside the decoding of the records. Below one chunk's worth, nothing is done.
  void Anticiper(size_t nombre) {
    if (nombre < kParMorceau) return;
    std::vector<uint8_t*> nouveaux;
    {
      std::lock_guard<std::mutex> garde(verrou_);
      size_t prevus = libres_.size() + (kParMorceau - suivant_) + (prets_.size() - prochains_) * kParMorceau;
      try {
        for (; prevus < nombre; prevus += kParMorceau) {
          prets_.push_back(Cartographier());
          nouveaux.push_back(prets_.back());
        }
      } catch (const std::bad_alloc&) {
        // Only ahead of time: the blocks are asked for again as the keys are built.
      }
    }
    if (nouveaux.empty()) return;
    try {
      // The chunks are never unmapped: the thread may outlive anything of the load.
      std::thread([nouveaux = std::move(nouveaux)] {
        for (uint8_t* m : nouveaux) madvise(m, kTailleMorceau, MADV_POPULATE_WRITE);  // advice only
      }).detach();
    } catch (const std::system_error&) {
      // No thread: the pages come as the blocks are first written, as they always did.
    }
  }

 private:
  static constexpr size_t kTailleMorceau = size_t{2} << 20;
  static constexpr size_t kTailleBloc = (sizeof(Bloc) + 63) / 64 * 64;  // whole cache lines
  static constexpr size_t kParMorceau = kTailleMorceau / kTailleBloc;
  // A chunk aligned on its size, as a huge page must be: twice the size mapped, the rest given back.
  static uint8_t* Cartographier() {
    void* p = mmap(nullptr, 2 * kTailleMorceau, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t debut = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligne = (debut + kTailleMorceau - 1) & ~(kTailleMorceau - 1);
    if (aligne > debut) munmap(p, aligne - debut);
    const uintptr_t fin = debut + 2 * kTailleMorceau, finMorceau = aligne + kTailleMorceau;
    if (fin > finMorceau) munmap(reinterpret_cast<void*>(finMorceau), fin - finMorceau);
    madvise(reinterpret_cast<void*>(aligne), kTailleMorceau, MADV_HUGEPAGE);  // advice only
    return reinterpret_cast<uint8_t*>(aligne);
  }
  std::mutex verrou_;
  std::vector<void*> libres_;
  uint8_t* morceau_ = nullptr;
  size_t suivant_ = kParMorceau;
  // Chunks made ahead (Anticiper), taken in order from `prochains_` once the current one is full.
  std::vector<uint8_t*> prets_;
  size_t prochains_ = 0;
};

void* Bloc::operator new(size_t) { return ReserveBlocs::Instance().Prendre(); }
void Bloc::operator delete(void* bloc) noexcept {
  if (bloc) ReserveBlocs::Instance().Rendre(bloc);
}

struct Lieu {
  uint32_t bloc = 0;
  uint32_t indice = 0;
};

// How many of the N values v[0], v[pas], v[2 pas] ... are below `x`: unrolled, in four
// independent sums, so that the comparisons overlap.
template <uint32_t N>
inline uint32_t CompterInferieurs(const uint64_t* v, uint32_t pas, uint64_t x) {
  static_assert(N % 4 == 0);
  uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
#pragma GCC unroll 16
  for (uint32_t i = 0; i < N; i += 4) {
    s0 += v[(i + 0) * pas] < x;
    s1 += v[(i + 1) * pas] < x;
    s2 += v[(i + 2) * pas] < x;
    s3 += v[(i + 3) * pas] < x;
  }
  return s0 + s1 + s2 + s3;
}

// How many of the sorted values v[0..N) are below `x`, N a power of two, when v[N - 1] is not:
// a bisection whose steps are arithmetic, not branches. A branch at each step would be
// mispredicted half the time on keys searched in no particular order.
template <uint32_t N>
inline uint32_t BisecterInferieurs(const uint64_t* v, uint64_t x) {
  static_assert((N & (N - 1)) == 0);
  uint32_t l = 0;
#pragma GCC unroll 16
  for (uint32_t m = N / 2; m; m /= 2) l += m & (0u - static_cast<uint32_t>(v[l + m - 1] < x));
  return l;
}

// The first place of one abbreviation in a key, with its position and record number as they
// stood at the entries' version `version`.
struct TRaccourci {
  uint64_t abr = 0;
  uint32_t position = 0;  // 0: an empty slot
  uint32_t numero = 0;
  Lieu lieu;
  uint64_t version = 0;
};

class Entrees {
 public:
  Entrees() = default;
  Entrees(const Entrees& autre) { *this = autre; }
  Entrees& operator=(const Entrees& autre) {
    if (this == &autre) return *this;
    blocs_.clear();
    for (const auto& b : autre.blocs_) blocs_.push_back(std::unique_ptr<Bloc>(new Bloc(*b)));
    finAbr_ = autre.finAbr_;
    finNum_ = autre.finNum_;
    tailles_ = autre.tailles_;
    fenwick_ = autre.fenwick_;
    sale_ = autre.sale_;
    Changer();
    nombre_ = autre.nombre_;
    return *this;
  }

  uint32_t Nombre() const { return nombre_; }

  void Vider() {
    blocs_.clear();
    finAbr_.clear();
    finNum_.clear();
    tailles_.clear();
    fenwick_.assign(1, 0);
    sale_ = false;
    Changer();
    nombre_ = 0;
  }

  // Builds the entries from entries already in key order.
  void Construire(const std::vector<TEntreeTri>& triees) { Construire(triees.data(), triees.size()); }
  void Construire(const TEntreeTri* triees, size_t nombre) {
    ConstruireDepuis(nombre, [&triees] { return *triees++; });
  }

  // Builds `nombre` entries that `suivante()` gives one by one in key order. Blocks are filled
  // whole: a key built at once is most often only searched and walked afterwards, and full
  // blocks take a quarter less memory than blocks left room for insertions. An insertion
  // into a full block splits it in two halves, as it would at any time.
  template <class Suivante>
  void ConstruireDepuis(size_t nombre, Suivante&& suivante) {
    Vider();
    const size_t nb = (nombre + kCapacite - 1) / kCapacite;
    blocs_.reserve(nb);
    finAbr_.reserve(nb);
    finNum_.reserve(nb);
    tailles_.reserve(nb);
    for (size_t i = 0; i < nombre; i += kCapacite) {
      const auto n = static_cast<uint32_t>(std::min<size_t>(kCapacite, nombre - i));
      std::unique_ptr<Bloc> b(new Bloc(n, suivante));
      finAbr_.push_back(b->abr[b->n - 1]);
      finNum_.push_back(b->num[b->n - 1]);
      tailles_.push_back(b->n);
      blocs_.push_back(std::move(b));
    }
    nombre_ = static_cast<uint32_t>(nombre);
    Refaire();
  }

  // First place whose entry is not before the probe: avant(abr, num) tells whether an entry
  // orders before it. The end place (after every entry) when there is none.
  template <class Avant>
  Lieu Chercher(Avant&& avant) const {
    const uint32_t nb = static_cast<uint32_t>(blocs_.size());
    if (nb == 0 || avant(finAbr_[nb - 1], finNum_[nb - 1])) return Fin();  // after the last entry
    uint32_t lo = 0, hi = nb;  // first block whose last entry is not before the probe
    while (lo < hi) {
      const uint32_t m = (lo + hi) / 2;
      if (avant(finAbr_[m], finNum_[m])) {
        lo = m + 1;
      } else {
        hi = m;
      }
    }
    if (lo == nb) return Fin();
    const Bloc& b = *blocs_[lo];
    uint32_t l = 0, h = b.n - 1;  // the last entry is not before the probe
    while (l < h) {
      const uint32_t m = (l + h) / 2;
      if (avant(b.abr[m], b.num[m])) {
        l = m + 1;
      } else {
        h = m;
      }
    }
    return {lo, l};
  }

  // The same search when the abbreviation and the number decide every comparison: the first
  // entry not below (abr, num). It runs on every insertion and every search, and takes no
  // branch that depends on the keys: keys come in no order a predictor could follow. The block
  // is found by bisection over the blocks' last entries. In a table larger than the caches the
  // block is a cache miss: its abbreviations are fetched all at once, and the entries below the
  // probe's abbreviation are counted among every 16th entry (independent loads, which the
  // processor overlaps, where a bisection waits for each load before the next), then among the
  // 16 entries of the group found. A block in the caches is bisected: 8 loads in place of 32.
  // Numbers are read only among equal abbreviations.
  [[gnu::always_inline]] Lieu ChercherExact(uint64_t abr, uint32_t num) const {
    auto avant = [abr, num](uint64_t a, uint32_t n) { return (a < abr) | ((a == abr) & (n < num)); };
    const uint32_t base = BlocExact(abr, num);
    if (base == blocs_.size()) return Fin();
    const Bloc& b = *blocs_[base];
    const uint32_t n = tailles_[base];
    // The block's last entry is not before the probe, so the place lies in 0..n - 1: the count
    // of entries whose abbreviation is below the probe's (free slots never are). Fixed trip
    // counts: no loop exit to mispredict.
    uint32_t l;
    if (blocs_.size() >= kBlocsHorsCache) {
      PrechargerBloc(base);
      const uint32_t groupes = CompterInferieurs<kGroupe>(b.abr + kGroupe - 1, kGroupe, abr);
      const uint32_t debutGroupe = std::min(groupes, kCapacite / kGroupe - 1) * kGroupe;
      l = debutGroupe + CompterInferieurs<kGroupe>(b.abr + debutGroupe, 1, abr);
    } else {
      l = BisecterInferieurs<kCapacite>(b.abr, abr);
    }
    // Among entries of the same abbreviation, the number decides.
    if (l < n && b.abr[l] == abr && b.num[l] < num) {
      uint32_t h = n - 1;  // not before the probe
      while (l < h) {
        const uint32_t m = (l + h) / 2;
        if (avant(b.abr[m], b.num[m])) {
          l = m + 1;
        } else {
          h = m;
        }
      }
    }
    return {base, l};
  }

  // The first block whose last entry is not below (abr, num); the block count when none.
  [[gnu::always_inline]] uint32_t BlocExact(uint64_t abr, uint32_t num) const {
    // A search for a key (number 0) orders on the abbreviation alone.
    auto avant = [&](uint32_t i) {
      const uint64_t a = finAbr_[i];
      if (num == 0) return static_cast<uint32_t>(a < abr);
      return static_cast<uint32_t>(a < abr) |
             (static_cast<uint32_t>(a == abr) & static_cast<uint32_t>(finNum_[i] < num));
    };
    const uint32_t nb = static_cast<uint32_t>(blocs_.size());
    if (nb == 0) return 0;
    // Records loaded in key order go after the last entry: one comparison.
    if (avant(nb - 1)) return nb;
    // The place lies in 0..nb - 1; each step halves that range with arithmetic, not a branch.
    uint32_t base = 0, longueur = nb;
    while (longueur > 1) {
      const uint32_t moitie = longueur / 2;
      base += moitie & (0u - avant(base + moitie - 1));
      longueur -= moitie;
    }
    return base;
  }

  // The first place of abbreviation `abr` (its position and record number), when the key has
  // one and the table of shortcuts is built: false otherwise (then the search bisects). A key
  // searched as many times as it has entries (most school tables: read far more than written)
  // gets a hash table of the first place of each abbreviation, where a search costs one or two
  // loads instead of a bisection's chain of about log2(n). It is kept when entries change: a
  // shortcut made before a change is checked when used (its place still holds the abbreviation
  // and the entry before it another one: the first place, whatever moved) and its position
  // taken again; one that fails lets the search bisect, and the search's answer replaces it
  // (Retenir), as it adds the abbreviations that came since. On an exact key equal
  // abbreviations are equal keys, so the place is the search's answer.
  bool Raccourci(uint64_t abr, uint32_t& position, Lieu& lieu, uint32_t& numero) const {
    if (raccourcis_.empty()) {
      if (nombre_ == 0 || nombre_ > kEntreesRaccourcis) return false;
      if (++recherches_ < std::max(nombre_, 64u)) return false;
      ConstruireRaccourcis();
    }
    for (size_t i = Hacher(abr);; i = (i + 1) & (raccourcis_.size() - 1)) {
      TRaccourci& r = raccourcis_[i];
      if (r.position == 0) return false;
      if (r.abr != abr) continue;
      if (r.version != version_) {
        if (!EstPremiere(r.lieu, abr)) return false;
        r.position = Position(r.lieu);
        r.numero = Numero(r.lieu);
        r.version = version_;
      }
      position = r.position;
      lieu = r.lieu;
      numero = r.numero;
      return true;
    }
  }

  // A search found `l`, at `position`, the first place of `abr`: its shortcut says so from now
  // on (a new one for an abbreviation that came since the table was built; past two thirds
  // full, the table is built again, which drops the shortcuts of abbreviations gone).
  void Retenir(uint64_t abr, Lieu l, uint32_t position) const {
    if (raccourcis_.empty()) return;
    if (nombre_ > kEntreesRaccourcis) {
      raccourcis_.clear();
      recherches_ = 0;
      return;
    }
    size_t i = Hacher(abr);
    while (raccourcis_[i].position != 0 && raccourcis_[i].abr != abr) i = (i + 1) & (raccourcis_.size() - 1);
    if (raccourcis_[i].position == 0) {
      if (3 * (remplis_ + 1) > 2 * raccourcis_.size()) return ConstruireRaccourcis();
      ++remplis_;
    }
    raccourcis_[i] = {abr, position, Numero(l), l, version_};
  }

  // Starts fetching a block's abbreviations from memory without waiting for them.
  void PrechargerBloc(uint32_t bloc) const {
    const uint64_t* a = blocs_[bloc]->abr;
    const uint32_t n = tailles_[bloc];
    for (uint32_t i = 0; i < n; i += 64 / sizeof(uint64_t)) __builtin_prefetch(a + i);
  }

  Lieu Fin() const {
    if (blocs_.empty()) return {0, 0};
    return {static_cast<uint32_t>(blocs_.size() - 1), blocs_.back()->n};
  }

  bool EstFin(Lieu l) const { return blocs_.empty() || l.indice >= blocs_[l.bloc]->n; }

  uint32_t Numero(Lieu l) const { return blocs_[l.bloc]->num[l.indice]; }
  uint64_t Abreviation(Lieu l) const { return blocs_[l.bloc]->abr[l.indice]; }
  // The number after a place in the same block, 0 at the end of the block.
  uint32_t NumeroApres(Lieu l) const {
    const Bloc& b = *blocs_[l.bloc];
    return l.indice + 1 < b.n ? b.num[l.indice + 1] : 0;
  }

  // 1-based position of a place (count + 1 for the end).
  uint32_t Position(Lieu l) const {
    if (blocs_.empty()) return 1;
    return Prefixe(l.bloc) + l.indice + 1;
  }

  // Place of a position 1..count. Stepping from the last place asked costs no search.
  Lieu LieuDe(uint32_t position) const {
    if (memoPosition_ != 0) {
      Lieu l = memoLieu_;
      if (position == memoPosition_) return l;
      if (position == memoPosition_ + 1) {
        if (++l.indice == blocs_[l.bloc]->n) l = {l.bloc + 1, 0};
        if (l.bloc < blocs_.size()) return Memoriser(position, l);
      } else if (position + 1 == memoPosition_) {
        if (l.indice > 0) return Memoriser(position, {l.bloc, l.indice - 1});
        if (l.bloc > 0) return Memoriser(position, {l.bloc - 1, blocs_[l.bloc - 1]->n - 1});
      }
    }
    return Memoriser(position, Calculer(position));
  }

  Lieu Memoriser(uint32_t position, Lieu l) const {
    memoPosition_ = position;
    memoLieu_ = l;
    return l;
  }

  Lieu Calculer(uint32_t position) const {
    Assurer();
    uint32_t reste = position - 1;  // entries to skip
    uint32_t b = 0;
    const uint32_t nb = static_cast<uint32_t>(blocs_.size());
    uint32_t pas = 1;
    while (pas * 2 <= nb) pas *= 2;
    for (; pas; pas /= 2) {
      if (b + pas <= nb && fenwick_[b + pas] <= reste) {
        b += pas;
        reste -= fenwick_[b];
      }
    }
    return {b, reste};
  }

  uint32_t NumeroALaPosition(uint32_t position) const { return Numero(LieuDe(position)); }

  void Inserer(Lieu l, uint64_t abr, uint32_t num) {
    Deplacer();
    if (blocs_.empty()) {
      NouveauBloc(0);
      l = {0, 0};
    }
    if (blocs_[l.bloc]->n == kCapacite) {
      if (l.bloc + 1 == blocs_.size() && l.indice == kCapacite) {
        // Appending after the last entry (records arriving in key order): a new block, so
        // that a load in order leaves full blocks.
        NouveauBloc(l.bloc + 1);
        l = {l.bloc + 1, 0};
      } else {
        Scinder(l.bloc);
        if (l.indice > kCapacite / 2) {
          ++l.bloc;
          l.indice -= kCapacite / 2;
        }
      }
    }
    Bloc& b = *blocs_[l.bloc];
    std::memmove(b.abr + l.indice + 1, b.abr + l.indice, (b.n - l.indice) * sizeof(uint64_t));
    std::memmove(b.num + l.indice + 1, b.num + l.indice, (b.n - l.indice) * sizeof(uint32_t));
    b.abr[l.indice] = abr;
    b.num[l.indice] = num;
    ++b.n;
    ++tailles_[l.bloc];
    if (l.indice == b.n - 1) {
      finAbr_[l.bloc] = abr;
      finNum_[l.bloc] = num;
    }
    Ajuster(l.bloc, 1);
    ++nombre_;
  }

  void Retirer(Lieu l) {
    Deplacer();
    Bloc& b = *blocs_[l.bloc];
    std::memmove(b.abr + l.indice, b.abr + l.indice + 1, (b.n - l.indice - 1) * sizeof(uint64_t));
    std::memmove(b.num + l.indice, b.num + l.indice + 1, (b.n - l.indice - 1) * sizeof(uint32_t));
    --b.n;
    b.abr[b.n] = kAbrLibre;
    --tailles_[l.bloc];
    --nombre_;
    if (b.n == 0) {
      blocs_.erase(blocs_.begin() + l.bloc);
      finAbr_.erase(finAbr_.begin() + l.bloc);
      finNum_.erase(finNum_.begin() + l.bloc);
      tailles_.erase(tailles_.begin() + l.bloc);
      Refaire();
      return;
    }
    if (l.indice == b.n) {
      finAbr_[l.bloc] = b.abr[b.n - 1];
      finNum_[l.bloc] = b.num[b.n - 1];
    }
    Ajuster(l.bloc, -1);
    // Keeps blocks from thinning out: a small block joins its next neighbour when both fit.
    if (b.n < kCapacite / 8 && l.bloc + 1 < blocs_.size() &&
        b.n + blocs_[l.bloc + 1]->n <= kCapacite / 2) {
      Joindre(l.bloc);
    }
  }

  // Finds a number by a linear walk (for orders that a comparer left inconsistent).
  bool ChercherNumero(uint32_t num, Lieu& l) const {
    for (uint32_t b = 0; b < blocs_.size(); ++b) {
      for (uint32_t i = 0; i < blocs_[b]->n; ++i) {
        if (blocs_[b]->num[i] == num) {
          l = {b, i};
          return true;
        }
      }
    }
    return false;
  }

  template <class F>
  void PourChaque(F&& f) const {
    for (const auto& b : blocs_) {
      for (uint32_t i = 0; i < b->n; ++i) f(b->num[i]);
    }
  }

 private:
  // The entries were replaced: the remembered place and the shortcuts no longer hold.
  void Changer() {
    Deplacer();
    raccourcis_.clear();
    remplis_ = 0;
    recherches_ = 0;
  }
  // Entries were added or removed, or moved between blocks: the remembered place no longer
  // holds; each shortcut is checked when next used (see Raccourci).
  void Deplacer() {
    memoPosition_ = 0;
    ++version_;
  }
  // Whether `l` holds `abr` and the entry before it another abbreviation (or none).
  bool EstPremiere(Lieu l, uint64_t abr) const {
    if (l.bloc >= blocs_.size()) return false;
    const Bloc& b = *blocs_[l.bloc];
    if (l.indice >= b.n || b.abr[l.indice] != abr) return false;
    if (l.indice > 0) return b.abr[l.indice - 1] != abr;
    return l.bloc == 0 || finAbr_[l.bloc - 1] != abr;
  }

  // A slot of the shortcuts: the top bits of a multiplicative hash.
  size_t Hacher(uint64_t abr) const {
    return static_cast<size_t>((abr * 0x9E3779B97F4A7C15ull) >> decalageHachage_);
  }

  // One slot per distinct abbreviation, in a table from a quarter to half full: the
  // abbreviations that come later take the room up to two thirds (Retenir).
  void ConstruireRaccourcis() const {
    uint32_t distincts = 0;
    uint64_t precedente = 0;
    for (const auto& b : blocs_) {
      for (uint32_t i = 0; i < b->n; ++i) {
        distincts += (distincts == 0) | (b->abr[i] != precedente);
        precedente = b->abr[i];
      }
    }
    const uint32_t bits = std::bit_width(2 * distincts);  // at most half full
    raccourcis_.assign(size_t{1} << bits, TRaccourci{});
    remplis_ = distincts;
    decalageHachage_ = 64 - bits;
    uint32_t position = 0;
    bool premiere = true;
    for (uint32_t bloc = 0; bloc < blocs_.size(); ++bloc) {
      const Bloc& b = *blocs_[bloc];
      for (uint32_t i = 0; i < b.n; ++i) {
        ++position;
        if (!premiere && b.abr[i] == precedente) continue;  // not the first of its abbreviation
        premiere = false;
        precedente = b.abr[i];
        size_t j = Hacher(b.abr[i]);
        while (raccourcis_[j].position != 0) j = (j + 1) & (raccourcis_.size() - 1);
        raccourcis_[j] = {b.abr[i], position, b.num[i], {bloc, i}, version_};
      }
    }
  }

  // Entries in blocks before `bloc`. As many steps as the tree's height, whatever the block, so
  // that the loop's end is predicted: fenwick_[0] holds 0, and a finished walk adds it.
  uint32_t Prefixe(uint32_t bloc) const {
    Assurer();
    uint32_t s = 0;
    const uint32_t pas = std::bit_width(static_cast<uint32_t>(fenwick_.size() - 1));
    for (uint32_t k = 0, i = bloc; k < pas; ++k, i &= i - 1) s += fenwick_[i];
    return s;
  }

  void Ajuster(uint32_t bloc, int32_t delta) {
    if (sale_) return;  // rebuilt when next needed
    for (uint32_t i = bloc + 1; i < fenwick_.size(); i += i & (~i + 1)) {
      fenwick_[i] = static_cast<uint32_t>(static_cast<int32_t>(fenwick_[i]) + delta);
    }
  }

  // The block list changed: the Fenwick tree is rebuilt when a position is next needed, so
  // that a load that reads no position never rebuilds it.
  void Refaire() {
    sale_ = true;
    Deplacer();
  }

  // Rebuilds the Fenwick tree from the block sizes (kept contiguous, so no block is read).
  void Assurer() const {
    if (!sale_) return;
    const size_t nb = tailles_.size();
    fenwick_.assign(nb + 1, 0);
    for (size_t i = 1; i <= nb; ++i) {
      fenwick_[i] += tailles_[i - 1];
      const size_t parent = i + (i & (~i + 1));
      if (parent <= nb) fenwick_[parent] += fenwick_[i];
    }
    sale_ = false;
  }

  void NouveauBloc(uint32_t position) {
    blocs_.insert(blocs_.begin() + position, std::unique_ptr<Bloc>(new Bloc));
    finAbr_.insert(finAbr_.begin() + position, 0);
    finNum_.insert(finNum_.begin() + position, 0);
    tailles_.insert(tailles_.begin() + position, 0);
    Refaire();
  }

  void MajFin(uint32_t bloc) {
    const Bloc& b = *blocs_[bloc];
    finAbr_[bloc] = b.abr[b.n - 1];
    finNum_[bloc] = b.num[b.n - 1];
    tailles_[bloc] = b.n;
  }

  void Scinder(uint32_t bloc) {
    Bloc& b = *blocs_[bloc];
    std::unique_ptr<Bloc> nouveau(new Bloc);
    const uint32_t moitie = kCapacite / 2;
    nouveau->n = b.n - moitie;
    std::memcpy(nouveau->abr, b.abr + moitie, nouveau->n * sizeof(uint64_t));
    std::memcpy(nouveau->num, b.num + moitie, nouveau->n * sizeof(uint32_t));
    std::fill(b.abr + moitie, b.abr + b.n, kAbrLibre);
    b.n = moitie;
    blocs_.insert(blocs_.begin() + bloc + 1, std::move(nouveau));
    finAbr_.insert(finAbr_.begin() + bloc + 1, 0);
    finNum_.insert(finNum_.begin() + bloc + 1, 0);
    tailles_.insert(tailles_.begin() + bloc + 1, 0);
    MajFin(bloc);
    MajFin(bloc + 1);
    Refaire();
  }

  void Joindre(uint32_t bloc) {
    Bloc& b = *blocs_[bloc];
    const Bloc& s = *blocs_[bloc + 1];
    std::memcpy(b.abr + b.n, s.abr, s.n * sizeof(uint64_t));
    std::memcpy(b.num + b.n, s.num, s.n * sizeof(uint32_t));
    b.n += s.n;
    blocs_.erase(blocs_.begin() + bloc + 1);
    finAbr_.erase(finAbr_.begin() + bloc + 1);
    finNum_.erase(finNum_.begin() + bloc + 1);
    tailles_.erase(tailles_.begin() + bloc + 1);
    MajFin(bloc);
    Refaire();
  }

  std::vector<std::unique_ptr<Bloc>> blocs_;
  std::vector<uint64_t> finAbr_;  // last entry of each block
  std::vector<uint32_t> finNum_;
  std::vector<uint32_t> tailles_;  // size of each block
  mutable std::vector<uint32_t> fenwick_{0};
  mutable bool sale_ = false;
  mutable uint32_t memoPosition_ = 0;  // last position asked (0: none) and its place
  mutable Lieu memoLieu_;
  uint32_t nombre_ = 0;
  mutable std::vector<TRaccourci> raccourcis_;  // empty: none (see Raccourci)
  mutable uint32_t remplis_ = 0;                // its slots in use
  mutable uint32_t recherches_ = 0;             // searches since the entries were last replaced
  uint64_t version_ = 0;                        // changes at each change of the entries
  mutable uint32_t decalageHachage_ = 63;  // set with the shortcuts
};

// ---------------------------------------------------------------------------------------------
// Keys.

struct Segment {
  TComparateurCle comparer = nullptr;
  int32_t decalage = 0;
  int32_t largeur = 0;
};

// Segments that are a whole number of 1, 2 or 4 bytes: their comparers' order is the plain
// order of a value read from the field.
enum class TGenreEntier : uint8_t { Cardinal, CardinalDecroissant, Entier, Mot, Octet, OctetDecroissant };

struct ChampEntier {
  int32_t decalage = 0;
  TGenreEntier genre = TGenreEntier::Cardinal;
  uint8_t rang = 0;  // bits below it in the abbreviation
};

struct Cle {
  std::vector<Segment> segments;
  bool unique = false;
  Entrees entrees;
  bool exacte = false;        // the abbreviation decides every comparison
  // Leading segments the abbreviation packs whole: entries of equal abbreviations agree on them.
  uint32_t decides = 0;
  // The first segment the abbreviation leaves undecided is a double (ComparerReels, one value)
  // and those after it numbers of 32 bits in all, packed as `entiersApresReel`: see
  // TrierSuiteParReel.
  bool suiteReel = false;
  std::vector<ChampEntier> entiersApresReel;
  // When every segment the abbreviation leaves undecided is a whole number of 1, 2 or 4 bytes:
  // those segments packed in words of 64 bits, most significant first (see TrierSuiteParEntiers).
  std::vector<std::vector<ChampEntier>> motsSuite;
  // When every segment is a whole number of 1, 2 or 4 bytes: each one's place in the
  // abbreviation, which is then built without going through the segments' comparers.
  std::vector<ChampEntier> entiers;
  bool planPret = false;      // `exacte` is up to date with the segments
  bool reconstruire = false;  // defined while records existed: entries to rebuild
};

// The record store: one block of zero-filled slots. A small store grows with realloc; from
// 1 MiB on it is an anonymous mapping grown with mremap, which moves pages instead of copying
// them and gives zero-filled pages, so the slots are never written twice.
//
// A mapping reserves more address range than it uses (`reserve` bytes, twice what was asked
// when it was made), so a store that keeps growing moves only when it passes that range: a
// move splits the huge pages of the store and faults them again one small page at a time.
// The reserved pages past `octets` are never touched, so they take no memory.
struct Magasin {
  static constexpr size_t kSeuilCarte = size_t{1} << 20;
  uint8_t* p = nullptr;
  size_t octets = 0;
  size_t reserve = 0;  // of the mapping
  bool carte = false;
  Magasin() = default;
  Magasin(const Magasin&) = delete;
  Magasin& operator=(const Magasin&) = delete;
  ~Magasin() {
    if (carte) {
      munmap(p, reserve);
    } else {
      std::free(p);
    }
  }
  void Agrandir(size_t nouveau) {
    if (nouveau <= octets) return;
    if (nouveau >= kSeuilCarte) {
      const size_t page = 4096;
      nouveau = (nouveau + page - 1) / page * page;
      if (carte && nouveau <= reserve) {
        octets = nouveau;
        return;
      }
      const size_t voulu = nouveau * 2;
      void* q;
      if (carte) {
        q = mremap(p, reserve, voulu, MREMAP_MAYMOVE);
      } else {
        q = mmap(nullptr, voulu, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (q != MAP_FAILED && octets) std::memcpy(q, p, octets);
      }
      if (q == MAP_FAILED) throw std::bad_alloc();
      if (!carte) std::free(p);
      madvise(q, voulu, MADV_HUGEPAGE);  // fewer page faults for a large table; advice only
      p = static_cast<uint8_t*>(q);
      octets = nouveau;
      reserve = voulu;
      carte = true;
      return;
    }
    auto* q = static_cast<uint8_t*>(std::realloc(p, nouveau));
    if (!q) throw std::bad_alloc();
    std::memset(q + octets, 0, nouveau - octets);
    p = q;
    octets = nouveau;
  }
  bool Contient(const uint8_t* a) const { return p && a >= p && a < p + octets; }
};

// Change stamps, drawn from one process-wide counter (see DonnerGenerationXi). A load stamps every
// record it adds: each thread takes the counter's values by ranges and hands them out itself, so
// that a record costs no shared increment. Stamps stay unique across threads; only their
// equality means anything.
uint64_t NouvelleGeneration() {
  constexpr uint64_t kParTranche = 4096;
  static std::atomic<uint64_t> compteur{0};
  thread_local uint64_t suivante = 0, fin = 0;
  if (suivante == fin) {
    suivante = compteur.fetch_add(kParTranche, std::memory_order_relaxed) + 1;
    fin = suivante + kParTranche;
  }
  return suivante++;
}

struct TXi {
  // Stamps of the records and of the numbering; a new table takes fresh ones.
  uint64_t generation = NouvelleGeneration();
  uint64_t generationNumeros = NouvelleGeneration();
  TCopieArticleXi copie = nullptr;
  TEffacementArticleXi effacement = nullptr;
  int32_t maximum = -1;
  uint32_t nombre = 0;
  uint32_t courant = 0;
  int32_t pas = 0;
  int32_t nombreCles = 0;  // n: keys 0..n
  uint32_t positionCache = 0;
  int32_t cleCourante = -1;
  uint8_t* tampon = nullptr;
  std::vector<Cle> cles;
  // Numbers: 1..plusHaut are in use; vivant[N] tells the live ones; every freed number below
  // plusHaut is in the min-heap `libres` (which may also hold stale numbers, skipped when met).
  uint32_t plusHaut = 0;
  std::vector<uint8_t> vivant{0};
  std::vector<uint32_t> libres;
  // Record store: slot N at (N - 1) x taille. A record's size is rounded up to an even number
  // of bytes; `utile` is the size it was declared with, all that a caller's buffer holds.
  uint32_t taille = 0;
  uint32_t utile = 0;
  std::vector<uint8_t> entree;  // a caller's record widened to `taille` (see DepuisAppelant)
  uint32_t emplacements = 0;
  Magasin magasin;
  TPile pile;
  std::vector<Lieu> lieux;  // scratch: places found by the unique check, per key
  // A load is running (see CommencerChargementXi): keys 1..n hold no entry until it ends.
  bool chargement = false;
  uint32_t refuses = 0;  // records a load's end removed, until TerminerChargementXi tells them
  // The records modified since MarquerModificationsXi, each with the stamp its last change gave
  // the table and whether that change was confirmed; while `suivi` is off there is no list.
  bool suivi = false;
  std::unordered_map<uint32_t, TModificationXi> modifies;
  // The records inserted since the mark, in the order they came (while `suivi` is on).
  std::vector<uint32_t> ajoutes;
};

constexpr size_t kEntete = 16;  // room for the context reference, keeping the buffer aligned

// The table behind a handle, as it stands: during a load, keys 1..n are not built yet.
TXi* ContexteBrut(PXi handle) {
  TXi* x;
  std::memcpy(&x, handle - sizeof(TXi*), sizeof x);
  return x;
}

void FinirChargement(TXi& x);

// The table behind a handle, with every key usable: a load still running ends here.
TXi* Contexte(PXi handle) {
  TXi* x = ContexteBrut(handle);
  if (x->chargement) FinirChargement(*x);
  return x;
}

bool CleValide(const TXi& x, int32_t cle) { return cle >= 0 && cle <= x.nombreCles; }

// The list of modified records follows modifications only: an insertion or a deletion ends it,
// and so does one record too many.
constexpr size_t kModificationsSuiviesAuPlus = size_t(1) << 16;

void AbandonnerSuivi(TXi& x) {
  x.suivi = false;
  std::unordered_map<uint32_t, TModificationXi>().swap(x.modifies);
  std::vector<uint32_t>().swap(x.ajoutes);
}

void NoterAjout(TXi& x, uint32_t numero) {
  if (!x.suivi) return;
  if (x.ajoutes.size() >= kModificationsSuiviesAuPlus)
    AbandonnerSuivi(x);
  else
    x.ajoutes.push_back(numero);
}

void NoterModification(TXi& x, uint32_t numero) {
  if (!x.suivi) return;
  if (x.modifies.size() >= kModificationsSuiviesAuPlus && x.modifies.find(numero) == x.modifies.end())
    AbandonnerSuivi(x);
  else
    x.modifies[numero] = TModificationXi{x.generation, false};
}

uint8_t* Article(TXi& x, uint32_t numero) {
  return x.magasin.p + size_t(numero - 1) * x.taille;
}

bool EstVivant(const TXi& x, uint32_t numero) {
  return numero >= 1 && numero <= x.plusHaut && x.vivant[numero];
}

uint32_t NombreLibres(const TXi& x) { return x.plusHaut - x.nombre; }

void CopierArticle(const TXi& x, const void* source, void* destination) {
  if (source == destination) return;
  if (x.copie) {
    x.copie(source, destination);
  } else if (x.taille != 0) {  // records of size 0 have no buffer
    std::memcpy(destination, source, x.taille);
  }
}

void Effacer(const TXi& x, void* article) {
  if (x.effacement) x.effacement(article);
  std::memset(article, 0, x.taille);
}

// A caller's block holds the declared size (`utile`), never the rounded one: records go to it
// and it is cleared at that size. A table with its own copier copies its records itself.
void CopierVersAppelant(const TXi& x, const void* source, void* destination) {
  if (x.copie)
    x.copie(source, destination);
  else if (x.utile != 0)
    std::memcpy(destination, source, x.utile);
}

void EffacerAppelant(const TXi& x, void* destination) {
  if (x.effacement) x.effacement(destination);
  if (x.utile != 0) std::memset(destination, 0, x.utile);
}

// The key's comparison from segment `debut` on (0: the whole key).
int ComparerCle(const Cle& c, const uint8_t* stocke, const uint8_t* autre, size_t debut = 0) {
  for (size_t i = debut; i < c.segments.size(); ++i) {
    const Segment& s = c.segments[i];
    if (!s.comparer) continue;
    const int32_t r = s.comparer(stocke + s.decalage, autre + s.decalage, s.largeur);
    if (r) return r < 0 ? -1 : 1;
  }
  return 0;
}

// --- Order-preserving abbreviations ---
// A key's abbreviation packs, from the most significant bit, the leading segments whose
// comparers are known here, each as a bit string whose plain order is the comparer's order.
// Different abbreviations order two records as their key does; equal ones decide nothing unless
// every segment was packed whole (the key is then "exact").

class Paquet {
 public:
  // Appends the top `bits` bits of `valeur` (given in its `bits` low bits); false when only a
  // part fitted.
  bool Ajouter(uint64_t valeur, int bits) {
    const int reste = 64 - utilises_;
    if (bits <= reste) {
      if (bits) v_ |= (bits == 64 ? valeur : (valeur & ((uint64_t{1} << bits) - 1))) << (reste - bits);
      utilises_ += bits;
      return true;
    }
    if (reste > 0) v_ |= valeur >> (bits - reste);
    utilises_ = 64;
    return false;
  }
  int Reste() const { return 64 - utilises_; }
  uint64_t Valeur() const { return v_; }

 private:
  uint64_t v_ = 0;
  int utilises_ = 0;
};

template <class T>
T LireChamp(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The number kind of a comparer and its width in bits; false for any other comparer.
bool GenreEntier(TComparateurCle c, TGenreEntier& genre, int& bits) {
  static constexpr struct {
    TComparateurCle comparer;
    TGenreEntier genre;
    int bits;
  } kGenres[] = {{ComparerCardinaux, TGenreEntier::Cardinal, 32},
                 {ComparerCardinauxDecroissant, TGenreEntier::CardinalDecroissant, 32},
                 {ComparerEntiers, TGenreEntier::Entier, 32},
                 {ComparerMots, TGenreEntier::Mot, 16},
                 {ComparerOctets, TGenreEntier::Octet, 8},
                 {ComparerOctetsDecroissant, TGenreEntier::OctetDecroissant, 8}};
  for (const auto& g : kGenres) {
    if (g.comparer == c) {
      genre = g.genre;
      bits = g.bits;
      return true;
    }
  }
  return false;
}

// The field's value, whose plain order is its comparer's.
uint64_t ValeurEntier(TGenreEntier genre, const uint8_t* f) {
  switch (genre) {
    case TGenreEntier::Cardinal: return LireChamp<uint32_t>(f);
    case TGenreEntier::CardinalDecroissant: return uint32_t(~LireChamp<uint32_t>(f));
    case TGenreEntier::Entier: return LireChamp<uint32_t>(f) ^ 0x80000000u;
    case TGenreEntier::Mot: return LireChamp<uint16_t>(f);
    case TGenreEntier::Octet: return f[0];
    case TGenreEntier::OctetDecroissant: return uint8_t(~f[0]);
  }
  return 0;
}

// Packs one segment; false when the key cannot be packed further (or not whole).
bool PaquerSegment(Paquet& p, const Segment& s, const uint8_t* r) {
  const uint8_t* f = r + s.decalage;
  const TComparateurCle c = s.comparer;
  TGenreEntier genre;
  int bits;
  if (GenreEntier(c, genre, bits)) return p.Ajouter(ValeurEntier(genre, f), bits);
  if (c == ComparerZonesMemoire || c == ComparerZonesCardinaux) {
    const bool cardinaux = c == ComparerZonesCardinaux;
    const int32_t largeur = cardinaux ? s.largeur / 4 * 4 : s.largeur;
    for (int32_t i = 0; i < largeur; i += cardinaux ? 4 : 1) {
      if (p.Reste() == 0) return false;
      const bool entier = cardinaux ? p.Ajouter(LireChamp<uint32_t>(f + i), 32) : p.Ajouter(f[i], 8);
      if (!entier) return false;
    }
    return true;
  }
  if (c == ComparerDomaines) {
    uint64_t d = 0;
    std::memcpy(&d, f, 7);
    uint64_t v = 0;  // week 1 first; a week in the set orders first, so it packs as 0
    for (int w = 1; w <= 52; ++w) v = v << 1 | ((d >> w & 1) ? 0 : 1);
    return p.Ajouter(v, 52);
  }
  if (c == ComparerChainesSansCasse) {
    size_t longueur = f[0];
    if (s.largeur > 0 && longueur > size_t(s.largeur) - 1) longueur = size_t(s.largeur) - 1;
    uint8_t poids[8] = {};
    const size_t n = static_cast<size_t>(p.Reste() / 8);
    DonnerPoidsPrimaires(std::string_view(reinterpret_cast<const char*>(f + 1), longueur), poids, n);
    for (size_t i = 0; i < n; ++i) p.Ajouter(poids[i], 8);
    return false;  // accents still decide between equal weights
  }
  return false;  // comparers of the tables themselves, and the tolerant double comparers
}

void PreparerPlan(Cle& c) {
  if (c.planPret) return;
  // Exact when every segment packs whole: decided on a record of zeros, since whether a
  // segment packs whole depends only on its comparer and width.
  int32_t taille = 0;
  for (const Segment& s : c.segments) taille = std::max(taille, s.decalage + std::max(s.largeur, 8));
  std::vector<uint8_t> zero(size_t(taille) + 8, 0);
  Paquet p;
  uint32_t decides = 0;
  for (const Segment& s : c.segments) {
    if (!s.comparer || !PaquerSegment(p, s, zero.data())) break;
    ++decides;
  }
  c.decides = decides;
  c.exacte = decides == c.segments.size();
  c.suiteReel = !c.exacte && c.segments[decides].comparer == ComparerReels && c.segments[decides].largeur == 8;
  c.entiersApresReel.clear();
  int rangSuite = 32;
  for (size_t i = decides + 1; c.suiteReel && i < c.segments.size(); ++i) {
    TGenreEntier g = TGenreEntier::Cardinal;
    int bits = 0;
    c.suiteReel = GenreEntier(c.segments[i].comparer, g, bits) && bits <= rangSuite;
    rangSuite -= bits;
    c.entiersApresReel.push_back({c.segments[i].decalage, g, static_cast<uint8_t>(rangSuite)});
  }
  c.motsSuite.clear();
  for (size_t i = decides, reste = 0; !c.exacte && !c.suiteReel && i < c.segments.size(); ++i) {
    TGenreEntier g = TGenreEntier::Cardinal;
    int bits = 0;
    if (!GenreEntier(c.segments[i].comparer, g, bits)) {
      c.motsSuite.clear();
      break;
    }
    if (size_t(bits) > reste) c.motsSuite.emplace_back(), reste = 64;
    reste -= size_t(bits);
    c.motsSuite.back().push_back({c.segments[i].decalage, g, static_cast<uint8_t>(reste)});
  }
  c.entiers.clear();
  int rang = 64;
  for (const Segment& s : c.segments) {
    TGenreEntier g = TGenreEntier::Cardinal;
    int bits = 0;
    if (!GenreEntier(s.comparer, g, bits) || bits > rang) {
      c.entiers.clear();
      break;
    }
    rang -= bits;
    c.entiers.push_back({s.decalage, g, static_cast<uint8_t>(rang)});
  }
  c.planPret = true;
}

uint64_t AbregerSegments(const Cle& c, const uint8_t* r);

inline uint64_t Abreger(const Cle& c, const uint8_t* r) {
  if (c.entiers.size() == 1) [[likely]] {  // a key on one number: the most common
    const ChampEntier& e = c.entiers.front();
    return ValeurEntier(e.genre, r + e.decalage) << e.rang;
  }
  if (c.entiers.size() == 2) {  // on two: the links between tables
    const ChampEntier& e = c.entiers[0];
    const ChampEntier& f = c.entiers[1];
    return ValeurEntier(e.genre, r + e.decalage) << e.rang | ValeurEntier(f.genre, r + f.decalage) << f.rang;
  }
  return AbregerSegments(c, r);
}

[[gnu::noinline]] uint64_t AbregerSegments(const Cle& c, const uint8_t* r) {
  if (!c.entiers.empty()) {
    uint64_t v = 0;
    for (const ChampEntier& e : c.entiers) v |= ValeurEntier(e.genre, r + e.decalage) << e.rang;
    return v;
  }
  Paquet p;
  for (const Segment& s : c.segments) {
    if (!s.comparer || !PaquerSegment(p, s, r)) break;
  }
  return p.Valeur();
}

uint64_t AbregerCle(const Cle& c, int32_t k, uint32_t numero, const uint8_t* r) {
  return k == 0 ? numero : Abreger(c, r);
}

inline Cle& Preparer(TXi& x, int32_t k);

// Lower bound of (r, numero) in key k, r's abbreviation being `abr`: the first place whose
// entry has a key above r's, or an equal key and a number not below `numero`.
Lieu ChercherLieu(TXi& x, int32_t k, const uint8_t* r, uint32_t numero, uint64_t abr) {
  Cle& c = x.cles[k];
  if (k == 0 || c.exacte) return c.entrees.ChercherExact(abr, numero);
  return c.entrees.Chercher([&](uint64_t a, uint32_t n) {
    if (a != abr) return a < abr;
    const int r2 = ComparerCle(c, Article(x, n), r);
    return r2 != 0 ? r2 < 0 : n < numero;
  });
}

Lieu ChercherLieu(TXi& x, int32_t k, const uint8_t* r, uint32_t numero) {
  Cle& c = Preparer(x, k);
  return ChercherLieu(x, k, r, numero, AbregerCle(c, k, numero, r));
}

// Place of a live record in key k.
Lieu LieuDuNumero(TXi& x, int32_t k, uint32_t numero) {
  Lieu l = ChercherLieu(x, k, Article(x, numero), numero);
  Cle& c = x.cles[k];
  if (c.entrees.EstFin(l) || c.entrees.Numero(l) != numero) {
    // A comparer that does not order consistently (the tolerant doubles): find it by walking.
    c.entrees.ChercherNumero(numero, l);
  }
  return l;
}

Cle& Reconstruire(TXi& x, int32_t k);
class TBrouillonsTri;
TBrouillonsTri& Brouillons();
const TEntreeTri* TrierEntrees(TXi& x, Cle& c, TBrouillonsTri& brouillons);
void FinirTri(TBrouillonsTri& brouillons);

// Key k, its plan made and its entries built: most often both already are.
inline Cle& Preparer(TXi& x, int32_t k) {
  Cle& c = x.cles[k];
  if (c.planPret && !c.reconstruire) [[likely]]
    return c;
  return Reconstruire(x, k);
}

[[gnu::noinline]] Cle& Reconstruire(TXi& x, int32_t k) {
  Cle& c = x.cles[k];
  PreparerPlan(c);
  if (c.reconstruire && k == 0) {
    // The live numbers, ascending, straight into its blocks.
    c.reconstruire = false;
    uint32_t n = 0;
    c.entrees.ConstruireDepuis(x.nombre, [&x, &n] {
      do ++n;
      while (!x.vivant[n]);
      return TEntreeTri{n, n};
    });
  } else if (c.reconstruire) {
    c.reconstruire = false;
    TBrouillonsTri& brouillons = Brouillons();
    c.entrees.Construire(TrierEntrees(x, c, brouillons), x.nombre);
    FinirTri(brouillons);
  }
  return c;
}

// Lower-bound position of r in key k for a record number A (0: the plain lower bound). On key 0
// a plain search has nothing to find: its bounds leave position 0.
uint32_t ChercherPosition(TXi& x, int32_t k, const uint8_t* r, uint32_t numero) {
  if (k == 0 && numero == 0) return 0;
  const Lieu l = ChercherLieu(x, k, r, numero);
  const Entrees& e = x.cles[k].entrees;
  const uint32_t p = e.Position(l);
  if (!e.EstFin(l)) e.Memoriser(p, l);  // the read that usually follows costs no search
  return p;
}

uint32_t PositionDuNumero(TXi& x, int32_t k, uint32_t numero) {
  const Lieu l = LieuDuNumero(x, k, numero);
  const Entrees& e = x.cles[k].entrees;
  const uint32_t p = e.Position(l);
  if (!e.EstFin(l)) e.Memoriser(p, l);  // a step from here costs no search
  return p;
}

uint32_t NumeroALaPosition(TXi& x, int32_t k, uint32_t position) {
  if (position < 1 || position > x.nombre) return 0;
  return Preparer(x, k).entrees.NumeroALaPosition(position);
}

// The record number at a position 1..count of a walk; starts loading the record after it, as
// walks go on to it.
uint32_t NumeroPourParcours(TXi& x, int32_t k, uint32_t position) {
  const Entrees& e = Preparer(x, k).entrees;
  const Lieu l = e.LieuDe(position);
  const uint32_t suivant = e.NumeroApres(l);
  if (suivant) __builtin_prefetch(Article(x, suivant));
  return e.Numero(l);
}

// First unique key (1..n) in which r conflicts with a record other than `exclu`; 0 when none.
// Leaves in x.lieux[k] the lower bound of r in each unique key checked: where r goes in that key
// when it conflicts nowhere (no entry there has r's key).
int32_t Conflit(TXi& x, const uint8_t* r, uint32_t exclu) {
  for (int32_t k = 1; k <= x.nombreCles; ++k) {
    if (!x.cles[k].unique) continue;
    Cle& c = Preparer(x, k);
    const uint64_t abr = Abreger(c, r);
    const Lieu l = ChercherLieu(x, k, r, 0, abr);
    x.lieux[k] = l;
    if (c.entrees.EstFin(l)) continue;
    const uint32_t n = c.entrees.Numero(l);
    if (n == exclu) continue;
    const bool egal = c.exacte ? c.entrees.Abreviation(l) == abr : ComparerCle(c, Article(x, n), r) == 0;
    if (egal) return k;
  }
  return 0;
}

// --- Debug check ---
bool DebogueurPresent() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return false;
  char ligne[256];
  bool present = false;
  while (std::fgets(ligne, sizeof ligne, f)) {
    if (std::strncmp(ligne, "TracerPid:", 10) == 0) {
      present = std::atoi(ligne + 10) != 0;
      break;
    }
  }
  std::fclose(f);
  return present;
}

void VerifierTampon(TXi& x) {
  if (!OptionXiVerifXiModifie || !DebogueurPresent()) return;
  if (EstVivant(x, x.courant) && std::memcmp(x.tampon, Article(x, x.courant), x.taille) != 0) {
    std::raise(SIGTRAP);  // the buffer was changed and never written
  }
}

// Reads record `numero` into the buffer (the read of every positioning routine).
bool LireNumero(TXi& x, uint32_t numero) {
  x.courant = numero;
  if (EstVivant(x, numero)) {
    const uint8_t* a = Article(x, numero);
    if (x.cleCourante == -1) {
      StatutXi = 1;
    } else {
      StatutXi = ComparerCle(x.cles[x.cleCourante], a, x.tampon) == 0 ? 1 : 2;
    }
    CopierArticle(x, a, x.tampon);
    return true;
  }
  x.courant = 0;
  StatutXi = 0;
  Effacer(x, x.tampon);
  return false;
}

// --- Numbers and the record store ---
bool PlusPetit(uint32_t a, uint32_t b) { return a > b; }  // min-heap order for std::*_heap

uint32_t PrendreNumero(TXi& x) {
  if (NombreLibres(x) == 0) {
    x.libres.clear();
    return x.plusHaut + 1;
  }
  while (true) {
    if (x.libres.empty()) {  // cannot happen while every freed number is in the heap
      for (uint32_t n = 1; n < x.plusHaut; ++n) {
        if (!x.vivant[n]) x.libres.push_back(n);
      }
      std::make_heap(x.libres.begin(), x.libres.end(), PlusPetit);
    }
    std::pop_heap(x.libres.begin(), x.libres.end(), PlusPetit);
    const uint32_t n = x.libres.back();
    x.libres.pop_back();
    if (n < x.plusHaut && !x.vivant[n]) return n;
  }
}

void Liberer(TXi& x, uint32_t numero) {
  x.vivant[numero] = 0;
  if (numero < x.plusHaut) {
    x.libres.push_back(numero);
    std::push_heap(x.libres.begin(), x.libres.end(), PlusPetit);
  } else {
    // The highest number goes: the new highest is the live number before it, and the freed
    // numbers above that one leave the set.
    uint32_t h = numero - 1;
    while (h > 0 && !x.vivant[h]) --h;
    x.plusHaut = h;
  }
  if (x.libres.size() > 64 + 2 * size_t(NombreLibres(x))) {
    x.libres.clear();
    for (uint32_t n = 1; n < x.plusHaut; ++n) {
      if (!x.vivant[n]) x.libres.push_back(n);
    }
    std::make_heap(x.libres.begin(), x.libres.end(), PlusPetit);
  }
}

void AssurerEmplacement(TXi& x, uint32_t numero) {
  if (numero <= x.emplacements) return;
  // Grows by the table's step at least, and geometrically, so that a large load copies the
  // store a bounded number of times.
  uint64_t voulu = std::max<uint64_t>(uint64_t(x.emplacements) + uint64_t(x.pas),
                                      uint64_t(x.emplacements) + x.emplacements / 2);
  voulu = std::max<uint64_t>(voulu, numero);
  x.magasin.Agrandir(size_t(voulu) * x.taille);
  x.emplacements = static_cast<uint32_t>(voulu);
}

// Inserts r as a new record; its number, 0 on failure (StatutXi set).
uint32_t Inserer(TXi& x, const uint8_t* r) {
  if (x.maximum != -1 && x.nombre >= static_cast<uint32_t>(x.maximum)) {
    StatutXi = -1;
    return 0;
  }
  if (!x.chargement && Conflit(x, r, 0)) {
    StatutXi = -2;
    return 0;
  }
  // A source inside the store (an address given by an iterator) may move when the store grows.
  std::vector<uint8_t> garde;
  if (x.magasin.Contient(r)) {
    garde.assign(r, r + x.taille);
    r = garde.data();
  }
  const uint32_t n = PrendreNumero(x);
  x.generation = NouvelleGeneration();
  if (n <= x.plusHaut) x.generationNumeros = x.generation;  // a freed number designates another record
  NoterAjout(x, n);
  AssurerEmplacement(x, n);
  if (x.vivant.size() <= n) x.vivant.resize(std::max<size_t>(n + 1, x.vivant.size() * 3 / 2), 0);
  uint8_t* a = Article(x, n);
  CopierArticle(x, r, a);
  // During a load no key takes the record now.
  const int32_t dernier = x.chargement ? -1 : x.nombreCles;
  for (int32_t k = 0; k <= dernier; ++k) {
    Cle& c = Preparer(x, k);
    const uint64_t abr = AbregerCle(c, k, n, a);
    // In a unique key the unique check already found the place.
    const Lieu l = (k > 0 && c.unique) ? x.lieux[k] : ChercherLieu(x, k, a, n, abr);
    c.entrees.Inserer(l, abr, n);
  }
  x.vivant[n] = 1;
  if (n > x.plusHaut) x.plusHaut = n;
  ++x.nombre;
  x.cleCourante = -1;
  StatutXi = 1;
  return n;
}

bool Modifier(TXi& x, uint32_t numero, const uint8_t* r) {
  if (!EstVivant(x, numero)) {
    StatutXi = -4;
    return false;
  }
  if (Conflit(x, r, numero)) {
    StatutXi = -5;
    return false;
  }
  uint8_t* a = Article(x, numero);
  for (int32_t k = 1; k <= x.nombreCles; ++k) {
    Cle& c = Preparer(x, k);
    if (ComparerCle(c, a, r) == 0) continue;
    c.entrees.Retirer(LieuDuNumero(x, k, numero));
    const Lieu l = ChercherLieu(x, k, r, numero);
    c.entrees.Inserer(l, Abreger(c, r), numero);
  }
  CopierArticle(x, r, a);
  if (numero == x.courant && r != x.tampon) CopierArticle(x, r, x.tampon);
  x.generation = NouvelleGeneration();
  NoterModification(x, numero);
  x.cleCourante = -1;
  StatutXi = 0;
  return true;
}

bool Supprimer(TXi& x, uint32_t numero) {
  if (!EstVivant(x, numero)) {
    StatutXi = -3;
    return false;
  }
  for (int32_t k = 0; k <= x.nombreCles; ++k) {
    Cle& c = Preparer(x, k);
    c.entrees.Retirer(LieuDuNumero(x, k, numero));
  }
  Liberer(x, numero);
  --x.nombre;
  x.generation = x.generationNumeros = NouvelleGeneration();
  if (x.suivi) AbandonnerSuivi(x);
  if (x.courant == numero) {
    Effacer(x, x.tampon);
    x.courant = 0;
  }
  StatutXi = 0;
  return true;
}

// --- Loading a whole table ---
// A table read from its file gets its records in the file's order, which is seldom a key's:
// inserted one by one, each record costs a search and a shift of its block in every key, and
// in a large table a cache miss for each. During a load the records go to the store only; at
// its end each key is built at once: its entries are made in number order into a contiguous
// scratch array, sorted there, and written to the key's blocks once.

// Below this many entries, a key's entries are sorted by insertion rather than by their bytes.
constexpr uint32_t kTriParInsertion = 32;

// The scratch of a key's building: two arrays of packed entries as long as the table, kept by
// the thread from one key and one table to the next. Up to kBrouillonsGardes entries they stay
// for the thread's life; longer ones go once the table's keys are built, so that a large table
// leaves no memory behind beyond its records and keys.
constexpr size_t kBrouillonsGardes = size_t{1} << 16;

class TBrouillonsTri {
 public:
  void Assurer(size_t n) {
    if (n <= capacite_) return;
    Rendre();
    a_.reset(new TEntreeTri[n]);
    b_.reset(new TEntreeTri[n]);
    capacite_ = n;
  }
  void Rendre() {
    a_.reset();
    b_.reset();
    capacite_ = 0;
  }
  size_t Capacite() const { return capacite_; }
  TEntreeTri* A() { return a_.get(); }
  TEntreeTri* B() { return b_.get(); }

 private:
  std::unique_ptr<TEntreeTri[]> a_, b_;
  size_t capacite_ = 0;
};

TBrouillonsTri& Brouillons() {
  thread_local TBrouillonsTri brouillons;
  return brouillons;
}

void FinirTri(TBrouillonsTri& brouillons) {
  if (brouillons.Capacite() > kBrouillonsGardes) brouillons.Rendre();
}

// Sorts the n entries of `source` by abbreviation, entries of equal abbreviations left in the
// order they came (number order, as a load makes them): the key's order once equal
// abbreviations are settled. A least-significant-first radix sort, one stable pass for each
// byte where some abbreviations differ (`varient`: the bits that do), between `source` and
// `autre` (as long): every pass reads one array in order and writes the other, so the sort
// runs at the memory's pace whatever the keys. Answers the array that holds the result.
TEntreeTri* TrierParAbreviation(TEntreeTri* source, TEntreeTri* autre, size_t n, uint64_t varient) {
  if (n <= kTriParInsertion) {
    for (size_t i = 1; i < n; ++i) {
      const TEntreeTri e = source[i];
      size_t j = i;
      for (; j > 0 && e.first < source[j - 1].first; --j) source[j] = source[j - 1];
      source[j] = e;
    }
    return source;
  }
  int octets[8];
  int passes = 0;
  for (int o = 0; o < 8; ++o)
    if ((varient >> (8 * o)) & 0xFF) octets[passes++] = o;
  // Every pass's counts in one read.
  uint32_t comptes[8][256] = {};
  for (size_t i = 0; i < n; ++i) {
    const uint64_t abr = source[i].first;
    for (int p = 0; p < passes; ++p) ++comptes[p][(abr >> (8 * octets[p])) & 0xFF];
  }
  for (int p = 0; p < passes; ++p) {
    const int decalage = 8 * octets[p];
    uint32_t tete[256];
    uint32_t s = 0;
    for (int o = 0; o < 256; ++o) {
      tete[o] = s;
      s += comptes[p][o];
    }
    for (size_t i = 0; i < n; ++i) {
      const TEntreeTri e = source[i];
      autre[tete[(e.first >> decalage) & 0xFF]++] = e;
    }
    std::swap(source, autre);
  }
  return source;
}

// The bits of a double (not a NaN) whose plain order is the values' order, both zeros as one.
uint64_t BitsOrdonnes(double v) {
  if (v == 0) v = 0;
  const uint64_t b = std::bit_cast<uint64_t>(v);
  return b >> 63 ? ~b : b | uint64_t{1} << 63;
}

// Orders a run of entries of equal abbreviations, in number order, whose order is left to a
// double (see Cle::suiteReel), as the comparer would: by the value, then the number after it
// (packed as its abbreviation would), then the record number. Two stable radix sorts of the
// run's places, by the number after the value, then by the value's ordered bits. The tolerant
// comparer agrees with the values' order when no two different values of the run lie within its
// tolerance: checked on each pair of neighbours once sorted (two values beyond it are, whatever
// lies between them). False, the run left as it was, when that does not hold (or a value is not
// a number): the comparer then sorts it.
bool TrierSuiteParReel(TXi& x, const Cle& c, TEntreeTri* debut, TEntreeTri* fin) {
  const Segment& s = c.segments[c.decides];
  const size_t n = size_t(fin - debut);
  thread_local std::vector<TEntreeTri> places, autres;
  thread_local std::vector<uint64_t> bits;
  places.resize(n);
  autres.resize(n);
  bits.resize(n);
  uint64_t ou = 0, et = ~uint64_t{0}, ouBits = 0, etBits = ~uint64_t{0};
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = Article(x, debut[i].second);
    const double v = LireChamp<double>(r + s.decalage);
    if (v != v) return false;
    uint64_t suite = 0;
    for (const ChampEntier& e : c.entiersApresReel) suite |= uint32_t(ValeurEntier(e.genre, r + e.decalage) << e.rang);
    bits[i] = BitsOrdonnes(v);
    ou |= suite, et &= suite, ouBits |= bits[i], etBits &= bits[i];
    places[i] = TEntreeTri{suite, uint32_t(i)};
  }
  TEntreeTri* triees = TrierParAbreviation(places.data(), autres.data(), n, ou ^ et);
  for (size_t i = 0; i < n; ++i) triees[i].first = bits[triees[i].second];
  TEntreeTri* autre = triees == places.data() ? autres.data() : places.data();
  triees = TrierParAbreviation(triees, autre, n, ouBits ^ etBits);
  for (size_t i = 1; i < n; ++i) {
    if (triees[i - 1].first == triees[i].first) continue;
    const uint8_t* a = Article(x, debut[triees[i - 1].second].second) + s.decalage;
    if (s.comparer(a, Article(x, debut[triees[i].second].second) + s.decalage, s.largeur) >= 0) return false;
  }
  const uint64_t abr = debut->first;
  for (size_t i = 0; i < n; ++i) triees[i].first = debut[triees[i].second].second;
  for (size_t i = 0; i < n; ++i) debut[i] = TEntreeTri{abr, uint32_t(triees[i].first)};
  return true;
}

// Orders a run of entries of equal abbreviations, in number order, whose order is left to whole
// numbers (see Cle::motsSuite), as the comparer would: by those numbers, then the record number.
// A stable radix sort of the run's places by each word of the numbers, the last word first.
void TrierSuiteParEntiers(TXi& x, const Cle& c, TEntreeTri* debut, TEntreeTri* fin) {
  const size_t n = size_t(fin - debut);
  thread_local std::vector<TEntreeTri> places, autres;
  places.resize(n);
  autres.resize(n);
  TEntreeTri* triees = places.data();
  for (size_t i = 0; i < n; ++i) triees[i] = TEntreeTri{0, uint32_t(i)};
  for (size_t m = c.motsSuite.size(); m-- > 0;) {
    uint64_t ou = 0, et = ~uint64_t{0};
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* r = Article(x, debut[triees[i].second].second);
      uint64_t mot = 0;
      for (const ChampEntier& e : c.motsSuite[m]) mot |= ValeurEntier(e.genre, r + e.decalage) << e.rang;
      triees[i].first = mot;
      ou |= mot, et &= mot;
    }
    TEntreeTri* autre = triees == places.data() ? autres.data() : places.data();
    triees = TrierParAbreviation(triees, autre, n, ou ^ et);
  }
  const uint64_t abr = debut->first;
  for (size_t i = 0; i < n; ++i) triees[i].first = debut[triees[i].second].second;
  for (size_t i = 0; i < n; ++i) debut[i] = TEntreeTri{abr, uint32_t(triees[i].first)};
  if (places.size() > kBrouillonsGardes) std::vector<TEntreeTri>().swap(places), std::vector<TEntreeTri>().swap(autres);
}

// Orders a run of entries of equal abbreviations, in number order, whose order is left to a
// comparer with a text form: each record's text made once, the texts ordered, then the segments
// after it, then the record number, as the comparer would order the run.
void TrierSuiteParTexte(TXi& x, const Cle& c, const TComparateurTraduit& traduit, TEntreeTri* debut, TEntreeTri* fin) {
  const Segment& s = c.segments[c.decides];
  thread_local std::vector<std::string> textes;
  thread_local std::vector<uint32_t> ordre;
  const size_t n = size_t(fin - debut);
  if (textes.size() < n) textes.resize(n);
  ordre.resize(n);
  for (size_t i = 0; i < n; ++i) {
    traduit.traduire(Article(x, debut[i].second) + s.decalage, s.largeur, textes[i]);
    ordre[i] = uint32_t(i);
  }
  std::stable_sort(ordre.begin(), ordre.end(), [&](uint32_t a, uint32_t b) {
    const int32_t r = traduit.comparer(textes[a], textes[b]);
    if (r != 0) return r < 0;
    return ComparerCle(c, Article(x, debut[a].second), Article(x, debut[b].second), c.decides + 1) < 0;
  });
  const uint64_t abr = debut->first;
  for (size_t i = 0; i < n; ++i) ordre[i] = debut[ordre[i]].second;
  for (size_t i = 0; i < n; ++i) debut[i] = TEntreeTri{abr, ordre[i]};
  // As the scratch of the entries: a long run's texts do not stay with the thread.
  if (textes.size() > kBrouillonsGardes) std::vector<std::string>().swap(textes), std::vector<uint32_t>().swap(ordre);
}

// The entries of key c (1..n) of every live record, in the key's order (ties by record number),
// made in the scratch: those of the records in number order, sorted by abbreviation unless they
// came in order, each run of equal abbreviations then ordered by the comparer when the key is
// not exact.
const TEntreeTri* TrierEntrees(TXi& x, Cle& c, TBrouillonsTri& brouillons) {
  PreparerPlan(c);
  const size_t nombre = x.nombre;
  brouillons.Assurer(nombre);
  TEntreeTri* triees = brouillons.A();
  uint64_t ou = 0, et = ~uint64_t{0}, precedente = 0;
  bool enOrdre = true;
  for (uint32_t n = 1, i = 0; i < nombre; ++n) {
    if (!x.vivant[n]) continue;
    const uint64_t abr = Abreger(c, Article(x, n));
    ou |= abr;
    et &= abr;
    enOrdre &= abr >= precedente;
    precedente = abr;
    triees[i++] = TEntreeTri{abr, n};
  }
  if (!enOrdre) triees = TrierParAbreviation(triees, brouillons.B(), nombre, ou ^ et);
  if (c.exacte) return triees;
  const TComparateurTraduit* traduit = DonnerComparateurTraduit(c.segments[c.decides].comparer);
  for (size_t d = 0; d < nombre;) {
    size_t f = d + 1;
    while (f < nombre && triees[f].first == triees[d].first) ++f;
    if (f - d > 1 && traduit) {
      TrierSuiteParTexte(x, c, *traduit, triees + d, triees + f);
    } else if (f - d > 1 && !c.motsSuite.empty()) {
      TrierSuiteParEntiers(x, c, triees + d, triees + f);
    } else if (f - d > 1 && !(c.suiteReel && TrierSuiteParReel(x, c, triees + d, triees + f))) {
      std::stable_sort(triees + d, triees + f, [&](const TEntreeTri& a, const TEntreeTri& b) {
        return ComparerCle(c, Article(x, a.second), Article(x, b.second), c.decides) < 0;
      });
    }
    d = f;
  }
  return triees;
}

bool ClesEgales(TXi& x, const Cle& c, const TEntreeTri& a, const TEntreeTri& b) {
  if (a.first != b.first) return false;
  return c.exacte || ComparerCle(c, Article(x, a.second), Article(x, b.second)) == 0;
}

// Ends a load: builds every key at once from its sorted entries, then removes each record
// whose key, in a unique key, equals that of a record added before it and kept, as adding them
// one by one would have refused it.
void FinirChargement(TXi& x) {
  x.chargement = false;
  if (x.nombre == 0) return;
  const size_t nombre = x.nombre;
  // Key 0 is built when first used (a walk or a search in number order, a change): a table
  // that is only read by number and by its other keys never fills its blocks (12 bytes a
  // record).
  x.cles[0].reconstruire = true;
  // For a unique key holding equal keys: each record's group of equal keys (0: alone).
  std::vector<std::vector<uint32_t>> groupes(size_t(x.nombreCles) + 1);
  bool doublons = false;
  TBrouillonsTri& brouillons = Brouillons();
  for (int32_t k = 1; k <= x.nombreCles; ++k) {
    Cle& c = x.cles[k];
    const TEntreeTri* triees = TrierEntrees(x, c, brouillons);
    c.entrees.Construire(triees, nombre);
    if (c.unique) {
      uint32_t groupe = 0;
      TEntreeTri avant = triees[0];
      for (size_t d = 1; d < nombre; ++d) {
        const TEntreeTri ici = triees[d];
        const bool egales = ClesEgales(x, c, avant, ici);
        avant = ici;
        if (!egales) continue;
        std::vector<uint32_t>& g = groupes[size_t(k)];
        if (g.empty()) g.assign(size_t(x.plusHaut) + 1, 0);
        const uint32_t premier = triees[d - 1].second;
        if (g[premier] == 0) g[premier] = ++groupe;
        g[ici.second] = g[premier];
        doublons = true;
      }
    }
    c.reconstruire = false;
  }
  FinirTri(brouillons);
  if (!doublons) return;
  // In number order, the order they were added: a record is refused when a record kept before
  // it shares one of its unique keys.
  std::vector<uint32_t> refuses;
  std::vector<std::vector<uint8_t>> pris(size_t(x.nombreCles) + 1);
  for (int32_t k = 1; k <= x.nombreCles; ++k) {
    if (!groupes[size_t(k)].empty()) pris[size_t(k)].assign(x.plusHaut + size_t(1), 0);
  }
  for (uint32_t n = 1; n <= x.plusHaut; ++n) {
    if (!x.vivant[n]) continue;
    bool conflit = false;
    for (int32_t k = 1; k <= x.nombreCles && !conflit; ++k) {
      const std::vector<uint32_t>& g = groupes[size_t(k)];
      conflit = !g.empty() && g[n] != 0 && pris[size_t(k)][g[n]];
    }
    if (conflit) {
      refuses.push_back(n);
      continue;
    }
    for (int32_t k = 1; k <= x.nombreCles; ++k) {
      const std::vector<uint32_t>& g = groupes[size_t(k)];
      if (!g.empty() && g[n] != 0) pris[size_t(k)][g[n]] = 1;
    }
  }
  for (uint32_t n : refuses) {
    for (int32_t k = 0; k <= x.nombreCles; ++k) x.cles[k].entrees.Retirer(LieuDuNumero(x, k, n));
    Effacer(x, Article(x, n));
    Liberer(x, n);
    --x.nombre;
    ++x.refuses;
    x.generation = x.generationNumeros = NouvelleGeneration();
    if (x.suivi) AbandonnerSuivi(x);
    if (x.courant == n) {
      Effacer(x, x.tampon);
      x.courant = 0;
    }
  }
}

TXi* Creer(int32_t taille, PXi& handle) {
  auto* bloc = static_cast<uint8_t*>(std::calloc(1, kEntete + size_t(taille)));
  if (!bloc) throw std::bad_alloc();
  TXi* x = new TXi();
  handle = bloc + kEntete;
  std::memcpy(handle - sizeof(TXi*), &x, sizeof x);
  x->tampon = handle;
  return x;
}

void LibererBloc(PXi handle) { std::free(handle - kEntete); }

}  // namespace

// =============================================================================================
// Tables, records and keys.

void CreerXi(PXi& handle, int32_t maximum, int32_t tailleArticle, int32_t nombreCles,
             TCopieArticleXi copie, TEffacementArticleXi effacement) {
  if (tailleArticle < 0) tailleArticle = 0;
  if (nombreCles < 0) nombreCles = 0;
  const int32_t taille = tailleArticle + (tailleArticle & 1);
  TXi* x = Creer(taille, handle);
  x->copie = copie;
  x->effacement = effacement;
  x->taille = static_cast<uint32_t>(taille);
  x->utile = static_cast<uint32_t>(tailleArticle);
  const int32_t m = (maximum == 0 || maximum == -1) ? 1024 : maximum;
  x->maximum = (maximum == 0 || maximum == -1) ? -1 : maximum;
  if (taille > 0) {
    const int64_t produit = int64_t(taille) * m;
    const int64_t borne = (produit > INT32_MAX || produit < 0) ? 262144 : std::min<int64_t>(produit, 262144);
    x->pas = static_cast<int32_t>(std::max<int64_t>(borne / taille, 1));
  } else {
    x->pas = 1024;
  }
  x->nombreCles = nombreCles;
  x->cles.resize(size_t(nombreCles) + 1);
  x->lieux.resize(size_t(nombreCles) + 1);
  x->cles[0].planPret = true;
  x->cles[0].exacte = true;
  StatutXi = 0;
}

void DefinirCleXi(PXi handle, int32_t cle, int32_t nombreSegments, bool unique) {
  if (!handle) return;
  TXi& x = *Contexte(handle);
  if (cle < 1 || cle > x.nombreCles || nombreSegments < 0) return;
  Cle& c = x.cles[cle];
  c.segments.assign(size_t(nombreSegments), Segment{});
  c.unique = unique;
  c.planPret = false;
  c.entiers.clear();
  c.entrees.Vider();
  c.reconstruire = x.nombre > 0;
}

void DefinirSegmentCleXi(PXi handle, int32_t cle, int32_t segment, const void* champ,
                         int32_t largeur, TComparateurCle comparer) {
  if (!handle) return;
  TXi& x = *Contexte(handle);
  if (cle < 1 || cle > x.nombreCles) return;
  Cle& c = x.cles[cle];
  if (segment < 1 || segment > static_cast<int32_t>(c.segments.size())) return;
  const auto decalage = static_cast<const uint8_t*>(champ) - handle;
  if (decalage < 0 || largeur < 0 || decalage + largeur > static_cast<int64_t>(x.taille)) return;
  c.segments[size_t(segment) - 1] = {comparer, static_cast<int32_t>(decalage), largeur};
  c.planPret = false;
  c.entiers.clear();
  c.reconstruire = x.nombre > 0;
}

void DetruireXi(PXi& handle) {
  if (!handle) return;
  TXi* x = ContexteBrut(handle);
  if (x->effacement) {
    for (uint32_t n = 1; n <= x->emplacements; ++n) x->effacement(Article(*x, n));
  }
  Effacer(*x, x->tampon);
  LibererBloc(handle);
  delete x;
  handle = nullptr;
}

void DupliquerXi(PXi source, PXi& copie) {
  if (!source) return;
  TXi& s = *Contexte(source);
  for (int32_t k = 0; k <= s.nombreCles; ++k) Preparer(s, k);
  PXi h;
  TXi* x = Creer(static_cast<int32_t>(s.taille), h);
  x->copie = s.copie;
  x->effacement = s.effacement;
  x->maximum = s.maximum;
  x->nombre = s.nombre;
  x->courant = s.courant;
  x->pas = s.pas;
  x->nombreCles = s.nombreCles;
  x->cles = s.cles;
  x->lieux.resize(s.lieux.size());
  x->plusHaut = s.plusHaut;
  x->vivant = s.vivant;
  x->libres = s.libres;
  x->taille = s.taille;
  x->utile = s.utile;
  x->emplacements = s.emplacements;
  x->magasin.Agrandir(s.magasin.octets);
  if (s.copie) {
    for (uint32_t n = 1; n <= s.emplacements; ++n) s.copie(Article(s, n), Article(*x, n));
  } else if (s.magasin.octets) {
    std::memcpy(x->magasin.p, s.magasin.p, s.magasin.octets);
  }
  for (int32_t i = 0; i < s.pile.Nombre(); ++i) x->pile.Ajouter(s.pile.Entree(i));
  x->cleCourante = -1;
  x->positionCache = 0;
  if (EstVivant(*x, x->courant)) CopierArticle(*x, Article(*x, x->courant), x->tampon);
  copie = h;
  StatutXi = 0;
}

bool AjouterXi(PXi handle) {
  if (!handle) return false;
  TXi& x = *ContexteBrut(handle);  // a load goes on
  const uint32_t n = Inserer(x, x.tampon);
  if (n) x.courant = n;
  return n != 0;
}

// A caller's record (`utile` bytes) as the store reads it (`taille` bytes): when the size was
// rounded up, the record is copied into a buffer whose last byte is zero, so the store never
// reads past the caller's record. A table with its own copier reads its records itself.
const uint8_t* DepuisAppelant(TXi& x, const void* source) {
  if (x.copie || x.utile == x.taille) return static_cast<const uint8_t*>(source);
  x.entree.assign(x.taille, 0);
  std::memcpy(x.entree.data(), source, x.utile);
  return x.entree.data();
}

uint32_t AjouterDepuisXi(PXi handle, const void* source) {
  if (!handle || !source) return 0;
  TXi& x = *ContexteBrut(handle);  // a load goes on
  return Inserer(x, DepuisAppelant(x, source));
}

bool ModifierXi(PXi handle) {
  if (!handle) return false;
  TXi& x = *Contexte(handle);
  return Modifier(x, x.courant, x.tampon);
}

bool ModifierArticleXi(PXi handle, uint32_t numero, const void* source) {
  if (!handle || !source) return false;
  TXi& x = *Contexte(handle);
  return Modifier(x, numero, DepuisAppelant(x, source));
}

bool EcrireChampArticlesXi(PXi handle, int32_t decalage, int32_t largeur, const uint32_t* numeros, size_t nombre,
                           const uint8_t* valeurs) {
  if (!handle || decalage < 0 || largeur <= 0 || (nombre != 0 && (!numeros || !valeurs))) return false;
  TXi& x = *Contexte(handle);
  if (int64_t(decalage) + largeur > int64_t(x.utile)) return false;
  // The keys whose segments hold one of the bytes; a unique one would need its check.
  std::vector<int32_t> touchees;
  for (int32_t k = 1; k <= x.nombreCles; ++k) {
    const Cle& c = x.cles[size_t(k)];
    bool couvre = false;
    for (const Segment& s : c.segments)
      // A segment of no width with a comparer may read anywhere in the record.
      couvre = couvre || (s.decalage < decalage + largeur &&
                          (decalage < s.decalage + s.largeur || (s.largeur == 0 && s.comparer != nullptr)));
    if (!couvre) continue;
    if (c.unique) return false;
    touchees.push_back(k);
  }
  for (size_t i = 0; i < nombre; ++i)
    if (!EstVivant(x, numeros[i])) return false;
  if (nombre == 0) return true;
  // Many records moved in a key: its entries are sorted again at its next use (as a load
  // builds them) rather than each one taken out and put back.
  const bool trier = nombre >= x.nombre / 32;
  for (size_t i = 0; i < nombre; ++i) {
    const uint32_t n = numeros[i];
    const uint8_t* v = valeurs + i * size_t(largeur);
    uint8_t* a = Article(x, n);
    if (trier) {
      std::memcpy(a + decalage, v, size_t(largeur));
    } else {
      for (int32_t k : touchees) Preparer(x, k).entrees.Retirer(LieuDuNumero(x, k, n));
      std::memcpy(a + decalage, v, size_t(largeur));
      for (int32_t k : touchees) {
        Cle& c = x.cles[size_t(k)];
        c.entrees.Inserer(ChercherLieu(x, k, a, n), Abreger(c, a), n);
      }
    }
    if (n == x.courant) std::memcpy(x.tampon + decalage, v, size_t(largeur));
  }
  if (trier)
    for (int32_t k : touchees) x.cles[size_t(k)].reconstruire = true;
  x.generation = NouvelleGeneration();
  for (size_t i = 0; i < nombre; ++i) NoterModification(x, numeros[i]);
  x.cleCourante = -1;
  return true;
}

bool SupprimerXi(PXi handle) {
  if (!handle) return false;
  TXi& x = *Contexte(handle);
  return Supprimer(x, x.courant);
}

bool SupprimerArticleXi(PXi handle, uint32_t numero) {
  if (!handle) return false;
  return Supprimer(*Contexte(handle), numero);
}

bool LireArticleXi(PXi handle, uint32_t numero) {
  if (!handle) return false;
  // Clearing the buffer (number 0) lets a load go on.
  TXi& x = numero == 0 ? *ContexteBrut(handle) : *Contexte(handle);
  if (numero != 0) VerifierTampon(x);
  x.cleCourante = -1;
  return LireNumero(x, numero);
}

bool CopierArticleXi(PXi handle, uint32_t numero, void* destination) {
  if (!handle || !destination) return false;
  TXi& x = *Contexte(handle);
  if (EstVivant(x, numero)) {
    CopierVersAppelant(x, Article(x, numero), destination);
    return true;
  }
  EffacerAppelant(x, destination);
  return false;
}

bool CopierChampArticleXi(PXi handle, uint32_t numero, int32_t decalage, int32_t largeur, void* destination) {
  if (!handle || !destination || decalage < 0 || largeur < 0) return false;
  TXi& x = *Contexte(handle);
  if (!EstVivant(x, numero) || int64_t(decalage) + largeur > int64_t(x.utile)) return false;
  if (largeur != 0) std::memcpy(destination, Article(x, numero) + decalage, size_t(largeur));
  return true;
}

const uint8_t* DonnerAdresseArticleXi(PXi handle, uint32_t numero) {
  if (!handle) return nullptr;
  TXi& x = *Contexte(handle);
  return EstVivant(x, numero) ? Article(x, numero) : nullptr;
}

bool EstArticleXi(PXi handle, uint32_t numero) {
  return handle && EstVivant(*Contexte(handle), numero);
}

uint32_t DonnerNumeroCourantXi(PXi handle) { return handle ? Contexte(handle)->courant : 0; }

uint32_t DonnerNombreArticlesXi(PXi handle) { return handle ? Contexte(handle)->nombre : 0; }

int32_t DonnerTailleArticleXi(PXi handle) {
  return handle ? static_cast<int32_t>(Contexte(handle)->taille) : 0;
}

int32_t DonnerTailleDeclareeArticleXi(PXi handle) {
  return handle ? static_cast<int32_t>(Contexte(handle)->utile) : 0;
}

// =============================================================================================
// Positioning, search and walks.

bool PositionnerXi(PXi handle, int32_t cle, uint32_t position) {
  if (!handle) return false;
  TXi& x = *Contexte(handle);
  if (!CleValide(x, cle)) return false;
  x.cleCourante = cle;
  uint32_t numero = 0;
  if (position >= 1 && position <= x.nombre) {
    x.positionCache = position;
    numero = NumeroPourParcours(x, cle, position);
  } else {
    x.positionCache = 0;
  }
  return LireNumero(x, numero);
}

bool LirePremierXi(PXi handle, int32_t cle) { return PositionnerXi(handle, cle, 1); }

bool LireDernierXi(PXi handle, int32_t cle) {
  return PositionnerXi(handle, cle, DonnerNombreArticlesXi(handle));
}

bool LireSuivantXi(PXi handle, int32_t cle) {
  if (!handle || !CleValide(*Contexte(handle), cle)) return false;
  return PositionnerXi(handle, cle, DonnerPositionXi(handle, cle) + 1);
}

bool LirePrecedentXi(PXi handle, int32_t cle) {
  if (!handle || !CleValide(*Contexte(handle), cle)) return false;
  const uint32_t p = DonnerPositionXi(handle, cle);
  return p != 0 ? PositionnerXi(handle, cle, p - 1) : LireDernierXi(handle, cle);
}

uint32_t RechercherXi(PXi handle, int32_t cle) {
  if (!handle) return 0;
  TXi& x = *Contexte(handle);
  if (!CleValide(x, cle)) return 0;
  if (cle == 0) {  // nothing to find on key 0: position 0, the buffer cleared
    PositionnerXi(handle, 0, 0);
    return 0;
  }
  // The place found is read at once (what PositionnerXi would find again from the position).
  Cle& c = Preparer(x, cle);
  const uint64_t abr = Abreger(c, x.tampon);
  const Entrees& e = c.entrees;
  if (c.exacte) {
    uint32_t position = 0, numero = 0;
    Lieu lieu;
    if (e.Raccourci(abr, position, lieu, numero)) {  // the key is there: its first place, known
      e.Memoriser(position, lieu);
      x.cleCourante = cle;
      x.positionCache = position;
      x.courant = numero;
      StatutXi = 1;
      CopierArticle(x, Article(x, numero), x.tampon);
      return position;
    }
  }
  // An exact key's search is inlined here, made for number 0 (the abbreviation alone decides).
  const Lieu l = c.exacte ? e.ChercherExact(abr, 0) : ChercherLieu(x, cle, x.tampon, 0, abr);
  const uint32_t p = e.Position(l);
  x.cleCourante = cle;
  if (e.EstFin(l)) {  // after the last record
    x.positionCache = 0;
    LireNumero(x, 0);
    return p;
  }
  e.Memoriser(p, l);  // a step from here costs no search
  x.positionCache = p;
  const uint32_t numero = e.Numero(l);
  x.courant = numero;
  const uint8_t* a = Article(x, numero);
  // On an exact key equal abbreviations are equal keys: no comparer to call.
  const bool egal = c.exacte ? e.Abreviation(l) == abr : ComparerCle(c, a, x.tampon) == 0;
  if (c.exacte && egal) e.Retenir(abr, l, p);
  StatutXi = egal ? 1 : 2;
  CopierArticle(x, a, x.tampon);
  return p;
}

bool RelireArticleCourantXi(PXi handle) {
  if (!handle) return false;
  TXi& x = *Contexte(handle);
  x.cleCourante = -1;
  return LireNumero(x, x.courant);
}

uint32_t DonnerPositionXi(PXi handle, int32_t cle) {
  if (!handle) return 0;
  TXi& x = *Contexte(handle);
  if (!CleValide(x, cle)) return 0;
  if (cle == x.cleCourante) return x.positionCache;
  const uint32_t p = EstVivant(x, x.courant) ? PositionDuNumero(x, cle, x.courant) : 0;
  x.cleCourante = cle;
  x.positionCache = p;
  return p;
}

uint32_t DonnerPositionArticleXi(PXi handle, uint32_t numero, int32_t cle) {
  if (!handle) return 0;
  TXi& x = *Contexte(handle);
  if (!CleValide(x, cle) || !EstVivant(x, numero)) return 0;
  return PositionDuNumero(x, cle, numero);
}

uint32_t DonnerArticleALaPositionXi(PXi handle, uint32_t position, int32_t cle) {
  if (!handle) return 0;
  TXi& x = *Contexte(handle);
  if (!CleValide(x, cle)) return 0;
  return NumeroALaPosition(x, cle, position);
}

uint32_t CopierArticleALaPositionXi(PXi handle, int32_t cle, uint32_t position, void* destination) {
  if (!handle || !destination) return 0;
  TXi& x = *Contexte(handle);
  if (!CleValide(x, cle)) return 0;
  const uint32_t numero = NumeroALaPosition(x, cle, position);
  if (numero == 0) {
    EffacerAppelant(x, destination);
    return 0;
  }
  CopierVersAppelant(x, Article(x, numero), destination);
  return numero;
}

void EmpilerPositionXi(PXi handle) {
  if (!handle) return;
  TXi& x = *Contexte(handle);
  VerifierTampon(x);
  x.pile.Ajouter(reinterpret_cast<void*>(uintptr_t{x.courant}));
}

bool DepilerPositionXi(PXi handle) {
  if (!handle) return false;
  TXi& x = *Contexte(handle);
  if (!x.pile.EstNonVide()) return false;
  VerifierTampon(x);
  const auto numero = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(x.pile.Retirer()));
  x.cleCourante = -1;
  return LireNumero(x, numero);
}

void CommencerParcoursXi(TParcoursXi& parcours, PXi handle, int32_t cle) {
  parcours = TParcoursXi{};
  parcours.handle = handle;
  parcours.cle = cle;
  if (!handle || !CleValide(*Contexte(handle), cle)) return;  // ended
  TXi& x = *Contexte(handle);
  parcours.position = 1;
  parcours.numero = NumeroALaPosition(x, cle, 1);
  parcours.etat = 0;
}

void CommencerParcoursDepuisXi(TParcoursXi& parcours, PXi handle, int32_t cle,
                               const void* recherche) {
  parcours = TParcoursXi{};
  parcours.handle = handle;
  parcours.cle = cle;
  if (!handle || !recherche || !CleValide(*Contexte(handle), cle)) return;  // ended
  TXi& x = *Contexte(handle);
  if (recherche == x.tampon && OptionXiVerifXiModifie && DebogueurPresent()) {
    std::raise(SIGTRAP);  // the search record must not be the table's own buffer
  }
  parcours.position = ChercherPosition(x, cle, static_cast<const uint8_t*>(recherche), 0);
  parcours.numero = NumeroALaPosition(x, cle, parcours.position);
  parcours.etat = 0;
}

namespace {

bool AvancerParcoursXi(TParcoursXi& p) {
  auto Fin = [&p]() {
    p.numero = 0;
    p.etat = 2;
    return false;
  };
  if (p.etat == 2 || !p.handle) return Fin();
  TXi& x = *Contexte(p.handle);
  if (!CleValide(x, p.cle)) return Fin();
  if (p.etat == 0) {
    if (!EstVivant(x, p.numero)) return Fin();
    p.etat = 1;
    return true;
  }
  if (x.nombre == 0) return Fin();
  uint32_t suivante;
  if (NumeroALaPosition(x, p.cle, p.position) == p.numero) {
    suivante = p.position + 1;
  } else if (EstVivant(x, p.numero)) {
    // The table changed under the iterator: find its record again.
    const uint32_t q = PositionDuNumero(x, p.cle, p.numero);
    if (q < p.position) return Fin();
    suivante = q + 1;
  } else {
    // Its record was deleted: continue with the first record that followed its last content.
    suivante = p.cle == 0 ? ChercherPosition(x, 0, nullptr, p.numero)
                          : ChercherPosition(x, p.cle, Article(x, p.numero), p.numero);
  }
  if (suivante > x.nombre || suivante == 0) return Fin();
  p.position = suivante;
  p.numero = NumeroPourParcours(x, p.cle, suivante);
  return true;
}

}  // namespace

bool ParcoursSuivantXi(TParcoursXi& parcours, void* destination) {
  if (!AvancerParcoursXi(parcours)) return false;
  CopierArticleXi(parcours.handle, parcours.numero, destination);
  return true;
}

bool ParcoursSuivantAdresseXi(TParcoursXi& parcours, const uint8_t*& adresse) {
  if (!AvancerParcoursXi(parcours)) {
    adresse = nullptr;
    return false;
  }
  adresse = Article(*Contexte(parcours.handle), parcours.numero);
  return true;
}

bool ParcourirXi(PXi handle, int32_t cle, TFonctionXi action, void* argumentAction,
                 TFonctionXi filtre, void* argumentFiltre, bool sauverPosition) {
  if (!handle || !CleValide(*Contexte(handle), cle)) return false;
  TGardePositionXi position(sauverPosition ? handle : nullptr);
  TListeNumeros numeros;
  InitialiserListeNumeros(numeros);
  LirePremierXi(handle, cle);
  while (StatutXi > 0) {
    if (!filtre || filtre(argumentFiltre)) AjouterEnFinDeListeNumeros(DonnerNumeroCourantXi(handle), numeros);
    LireSuivantXi(handle, cle);
  }
  bool resultat = false;
  for (uint32_t i = 1; i <= numeros.nombre && !resultat; ++i) {
    if (LireArticleXi(handle, DonnerElementListeNumeros(numeros, i)) &&
        (!filtre || filtre(argumentFiltre))) {
      resultat = action ? action(argumentAction) : false;
    }
  }
  LibererListeNumeros(numeros);
  return resultat;
}

void CommencerChargementXi(PXi handle, uint32_t articlesPrevus) {
  if (!handle) return;
  TXi& x = *Contexte(handle);
  if (x.nombre != 0) return;
  x.chargement = true;
  if (articlesPrevus >= x.vivant.size()) x.vivant.reserve(size_t(articlesPrevus) + 1);
  if (x.maximum > 0) articlesPrevus = std::min(articlesPrevus, static_cast<uint32_t>(x.maximum));
  // Keys 1..n are built whole at the load's end, in full blocks: their memory is made ready now.
  const size_t blocsParCle = (size_t(articlesPrevus) + kCapacite - 1) / kCapacite;
  ReserveBlocs::Instance().Anticiper(blocsParCle * size_t(x.nombreCles));
  // Sized at once: the records then come into a store that never moves. Only advice: a store
  // that cannot be had now grows as the records come, and fails there as it always did.
  if (articlesPrevus > x.emplacements) {
    try {
      x.magasin.Agrandir(size_t(articlesPrevus) * x.taille);
      x.emplacements = articlesPrevus;
    } catch (const std::bad_alloc&) {
    }
  }
}

uint32_t TerminerChargementXi(PXi handle) {
  if (!handle) return 0;
  TXi& x = *Contexte(handle);
  const uint32_t refuses = x.refuses;
  x.refuses = 0;
  return refuses;
}

void InitialiserXi() {
  TracerModule("Initialisation du module Xi.");
  StatutXi = 0;
}

uint64_t DonnerGenerationXi(PXi handle) { return handle ? ContexteBrut(handle)->generation : 0; }

uint64_t DonnerGenerationNumerosXi(PXi handle) { return handle ? ContexteBrut(handle)->generationNumeros : 0; }

void MarquerModificationsXi(PXi handle) {
  if (!handle) return;
  TXi& x = *ContexteBrut(handle);
  x.modifies.clear();
  x.ajoutes.clear();
  x.suivi = true;
}

const std::unordered_map<uint32_t, TModificationXi>* DonnerModificationsXi(PXi handle) {
  if (!handle) return nullptr;
  const TXi& x = *ContexteBrut(handle);
  return x.suivi && x.ajoutes.empty() ? &x.modifies : nullptr;
}

bool DonnerChangementsXi(PXi handle, const std::unordered_map<uint32_t, TModificationXi>*& modifies,
                         const std::vector<uint32_t>*& ajoutes) {
  modifies = nullptr;
  ajoutes = nullptr;
  if (!handle) return false;
  const TXi& x = *ContexteBrut(handle);
  if (!x.suivi) return false;
  modifies = &x.modifies;
  ajoutes = &x.ajoutes;
  return true;
}

void ConfirmerModificationXi(PXi handle, uint32_t numero, uint64_t generation) {
  if (!handle) return;
  TXi& x = *ContexteBrut(handle);
  const auto m = x.modifies.find(numero);
  if (x.suivi && m != x.modifies.end() && m->second.generation == generation) m->second.confirmee = true;
}

std::vector<uint32_t> DonnerNumerosLibresXi(PXi handle) {
  std::vector<uint32_t> v;
  if (!handle) return v;
  TXi& x = *Contexte(handle);
  for (uint32_t n = 1; n < x.plusHaut; ++n) {
    if (!x.vivant[n]) v.push_back(n);
  }
  return v;
}

}  // namespace korvale
