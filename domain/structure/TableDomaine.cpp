/*
 * Runs the domain's tables from their static descriptions: declares them in a base, converts
 * records between file and memory forms, searches, edits and deletes them under the reference
 * rules, answers numbered requests and handles mono-file sections. A process-wide registry maps an
 * extension to its engine, which holds one handle per base and works on the current base's. Many
 * operations go through that handle's single record buffer, so the current record is an implicit
 * argument and searches overwrite it. Tables must be registered before a base can declare them.
 * Registering or replacing one changes a generation number, which makes the caches look their
 * tables up again.
 */
#include "domain/structure/TableDomaine.h"
#include "domain/structure/UnitesTables.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/SecretsNotifications.h"
#include "users/DroitsSession.h"
#include "users/Codage.h"

namespace korvale {

namespace {

struct TRegistreTablesDomaine {
  // Owns the engines, so a raw TTableDomaine pointer taken from here dies when its entry is
  // replaced. The map is ordered by extension, which fixes the order of walks over the tables, and
  // its transparent comparator lets a string_view be searched without building a string.
  std::map<std::string, std::unique_ptr<TTableDomaine>, std::less<>> tables;
  // The start-up unit registering tables now, and the unit of the list during whose start-up each
  // table was first registered in the process, with the description it registered (a table
  // registered outside the list first, or replaced since, by a test's, is no unit's).
  const char* uniteEnDemarrage = nullptr;
  std::map<std::string, std::pair<const char*, const TDescriptionTable*>, std::less<>> unites;
};
// The registry is built on the first call, so code that registers a table during static
// initialisation finds it ready, whatever the order in which the units start.
TRegistreTablesDomaine& RegistreTablesDomaine() {
  static TRegistreTablesDomaine registre;
  return registre;
}
// Changes with every table registered or replaced. A plain word with a constant start, outside
// the registry, so that the table accessors' check of what they keep is one load.
uint64_t g_generationRegistre = 1;

// Tables with no counter word keep their counter here, per base index.
int32_t g_compteursTablesSansMot[NOMBRE_BASES] = {};

// A referenced table when the current base holds it: a table another unit of the process
// registered but this base does not declare translates nothing.
const TTableDomaine* TenueParBaseCourante(const TTableDomaine* table) {
  return table != nullptr && table->Xi() != nullptr ? table : nullptr;
}

// Shared by the choice of a layout (`Avant`) and by the last version a table is declared for
// (`Jusqua`), so that both bounds are read alike.
bool EstVersionAvantDisposition(const TypeVersion& v, const uint32_t (&avant)[4]) {
  return EstVersionAnterieureANumeros(v, avant[0], avant[1], avant[2], avant[3], 4);
}

// Exact search on `cle` of `xi`, the key fields copied from `modele` into a cleared buffer.
// Only the key fields are read from `modele` (a record of the declared size, possibly the
// buffer itself, hence the copy first).
// A cleared record of the table's size for a search: on the stack for the records most tables
// have (searches by ident and keyed searches are the most frequent calls of the domain), on the
// heap past that.
class TArticleRecherche {
 public:
  // The size comes from the handle, not from a description. A 300-byte record uses the stack
  // buffer and clears just its 300 bytes; a 600-byte one goes to the vector, which arrives zeroed,
  // and `pile_` is then left unset.
  explicit TArticleRecherche(PXi xi) : taille_(static_cast<size_t>(DonnerTailleArticleXi(xi))) {
    if (taille_ > sizeof pile_) tas_.assign(taille_, 0);
    else std::memset(pile_, 0, taille_);
  }
  // Repeats the constructor's test on the size, so both must keep the same limit for the cleared
  // buffer to be the one returned.
  uint8_t* data() { return taille_ > sizeof pile_ ? tas_.data() : pile_; }
  size_t size() const { return taille_; }

 private:
  size_t taille_;
  uint8_t pile_[512];
  std::vector<uint8_t> tas_;
};

// The search takes its key from the handle's own buffer, so the whole buffer is overwritten and
// unsaved edits in it are lost. Segments without a comparator are unused and skipped. A StatutXi
// of 1 is the exact match this function reports; RechercherDepuis calls it too, but accepts other
// positive values.
bool ChercherExactTableDomaine(PXi xi, const TCleTable& cle, int32_t numeroCle, const uint8_t* modele) {
  if (xi == nullptr) return false;
  TArticleRecherche m(xi);
  for (const TSegmentCle& s : cle.Segments)
    if (s.Comparer != nullptr) std::memcpy(m.data() + s.Offset, modele + s.Offset, s.Largeur);
  std::memcpy(xi, m.data(), m.size());
  RechercherXi(xi, numeroCle);
  return StatutXi == 1;
}

// The one-number search behind idents (offset 4) and positions (offset 0). The value is placed at
// `offset` in a cleared record, then the exact search copies the fields of key `numeroCle`. That
// key must cover the same offset, or the value is not copied and zeros are sought instead.
bool ChercherNombreTableDomaine(PXi xi, const TDescriptionTable& d, int32_t numeroCle, uint16_t offset,
                                uint32_t valeur) {
  if (xi == nullptr) return false;
  TArticleRecherche m(xi);
  octets_le::EcrireU32(m.data() + offset, valeur);
  return ChercherExactTableDomaine(xi, CleTable(d, size_t(numeroCle)), numeroCle, m.data());
}

// Gives the engine the record size, then the keys with their segments. Keys and segments are
// numbered from 1 there but from 0 in `Segments`, hence the + 1s. A key ends at its first segment
// without a comparator: with comparators at 0 and 1 and none at 2, n is 2. A full array is stopped
// by SEGMENTS_PAR_CLE.
void CreerXiTableDomaine(const TDescriptionTable& d, PXi& xi) {
  const size_t nombre = NombreClesTable(d);
  CreerXi(xi, 0, d.TailleMemoire, static_cast<int32_t>(nombre));
  for (size_t k = 0; k < nombre; ++k) {
    const TCleTable& cle = CleTable(d, k + 1);
    int32_t n = 0;
    while (n < SEGMENTS_PAR_CLE && cle.Segments[n].Comparer != nullptr) ++n;
    DefinirCleXi(xi, int32_t(k + 1), n, cle.Unique);
    // A segment is designated by an address inside the handle's buffer, not by an offset, so the
    // handle must have been created before this point.
    for (int32_t s = 0; s < n; ++s)
      DefinirSegmentCleXi(xi, int32_t(k + 1), s + 1, xi + cle.Segments[s].Offset, cle.Segments[s].Largeur,
                          cle.Segments[s].Comparer);
  }
}

// Copies a text between two ShortString fields of capacities `de` - 1 and `vers` - 1; with
// `rogner`, without its surrounding spaces (and control characters).
void CopierTexteCourtTableDomaine(const uint8_t* source, uint16_t de, uint8_t* destination, uint16_t vers,
                                  bool rogner = false) {
  // The stored length byte is capped by the capacity of its own field, so that a bad length cannot
  // read past it: a byte of 200 in a field 31 wide gives n = 30.
  size_t debut = 1, n = std::min<size_t>(source[0], size_t(de - 1));
  // Trimming moves the start instead of shifting bytes. For two spaces, "ab" and one space,
  // `debut` goes from 1 to 3 and n from 5 to 3, then the tail brings n to 2. The bytes are
  // unsigned, so accented letters above 127 are not taken for blanks.
  if (rogner) {
    while (n > 0 && source[debut] <= ' ') ++debut, --n;
    while (n > 0 && source[debut + n - 1] <= ' ') --n;
  }
  // The cut to the destination's capacity comes after the trimming, so surrounding spaces do not
  // use up room that the text itself needs.
  n = std::min(n, size_t(vers - 1));
  // A length held in one byte is at most 255, so 256 bytes are enough whatever the two widths are.
  uint8_t texte[256];
  std::memcpy(texte, source + debut, n);  // source and destination may be the same field
  // The full width is cleared, not just the part the text fills: SontValeursPermises compares
  // fields byte by byte, and leftovers of a longer text would make two equal texts differ.
  std::memset(destination, 0, vers);
  destination[0] = static_cast<uint8_t>(n);
  std::memcpy(destination + 1, texte, n);
}


// The places of layout `f`, each field's by `champ(index, offset in the file record, width on
// file, raw)`; filler skipped.
template <class F>
void PourChaquePlaceDe(const TDescriptionTable& d, const TDispositionFichier& f, F&& champ) {
  // Offsets are not stored but summed from the widths, so a place depends on the ones before it,
  // and changing one width moves what follows. Without listed places, the layout is the fields in
  // description order at their natural width: 4, 4 and 21 give the offsets 0, 4 and 8. A field of
  // width 0 is not reported.
  uint32_t o = 0;
  if (f.Places.empty()) {
    for (int16_t i = 0; i < int16_t(d.Champs.size()); ++i)
      if (const uint16_t l = LargeurNaturelle(d.Champs[size_t(i)])) {
        champ(i, o, l, false);
        o += l;
      }
    return;
  }
  for (const TPlaceFichier& p : f.Places) {
    const uint16_t l = LargeurPlace(d, p);
    // A negative field number is filler: nothing is reported for it, yet its width still moves the
    // offset of the next place.
    if (p.Champ >= 0) champ(p.Champ, o, l, p.Brut);
    o += l;
  }
}

// A field map's reading worked out once per layout: the bytes a value or raw place copies as
// they stand, runs of them that follow each other both in the file and in memory copied in one
// move; the zeros after a value narrower on file; the texts; the fields that convert
// (references, codes) one by one.
struct TEtapeLecture {
  // Copie and Zeros are the kinds that merge with a neighbouring step. The other three stay one
  // step per field, because each field needs a conversion of its own.
  enum class TGenre : uint8_t { Copie, Zeros, Texte, Reference, Champ };
  TGenre Genre = TGenre::Copie;
  int16_t Champ = AUCUN_CHAMP;  // Texte, Reference, Champ
  uint16_t Fichier = 0;         // offset in the file record
  uint16_t Memoire = 0;         // offset in the memory record
  uint16_t Octets = 0;          // Copie, Zeros: bytes; Texte, Reference, Champ: the width on file
  uint16_t Largeur = 0;         // Texte: the memory width
};

// The steps, and whether they write every byte of the memory record but its position (the
// first 4 bytes, which a reading keeps): the record's initialisation is then overwritten whole.
struct TPlanLecture {
  std::vector<TEtapeLecture> Etapes;
  bool EcritTout = false;
};

// Works in two passes: the layout becomes a list of steps, then a byte map marks what those steps
// are sure to write. The map decides whether VersMemoire may leave out the initialisation of the
// record.
TPlanLecture ConstruirePlanLecture(const TDescriptionTable& d, const TDispositionFichier& f) {
  using TGenre = TEtapeLecture::TGenre;
  TPlanLecture plan;
  std::vector<TEtapeLecture>& etapes = plan.Etapes;
  const auto ajouter = [&etapes](const TEtapeLecture& e) {
    if (!etapes.empty() && etapes.back().Genre == e.Genre && (e.Genre == TGenre::Copie || e.Genre == TGenre::Zeros)) {
      TEtapeLecture& avant = etapes.back();
      // Two copies of 4 bytes, from file 0 to memory 4 and from file 4 to memory 8, become one of
      // 8 bytes. A gap on either side starts a new step. Zeros have no source, so their file
      // offset is not compared.
      const bool suite = avant.Memoire + avant.Octets == e.Memoire &&
                         (e.Genre == TGenre::Zeros || avant.Fichier + avant.Octets == e.Fichier);
      // `Octets` is 16 bits wide: a run that would pass 65535 bytes is continued in a new step
      // instead of wrapping round.
      if (suite && avant.Octets + e.Octets <= UINT16_MAX) {
        avant.Octets = static_cast<uint16_t>(avant.Octets + e.Octets);
        return;
      }
    }
    etapes.push_back(e);
  };
  PourChaquePlaceDe(d, f, [&](int16_t i, uint32_t o, uint16_t l, bool brut) {
    const TChampTable& c = d.Champs[size_t(i)];
    const auto fichier = static_cast<uint16_t>(o);
    if (brut || c.Nature.Genre == TGenreChamp::Valeur) {
      // As many bytes as both widths hold, the rest of the memory field zero.
      const uint16_t n = std::min(l, c.Largeur);
      // A value of 2 bytes on file for a 4-byte field at memory offset 20 gives a copy of 2 bytes
      // to 20, then 2 zeros at 22. The zeros stand between this copy and the next one, which
      // therefore starts a new step.
      if (n != 0) ajouter({TGenre::Copie, i, fichier, c.Offset, n});
      if (c.Largeur > n)
        ajouter({TGenre::Zeros, i, 0, static_cast<uint16_t>(c.Offset + n), static_cast<uint16_t>(c.Largeur - n)});
    } else if (c.Nature.Genre == TGenreChamp::Texte) {
      ajouter({TGenre::Texte, i, fichier, c.Offset, l, c.Largeur});
    } else if (c.Nature.Genre == TGenreChamp::Reference) {
      ajouter({TGenre::Reference, i, fichier, c.Offset, l});
    } else if (c.Nature.Genre != TGenreChamp::MemoireSeule) {
      // What remains here is the coded field. A memory-only field gives no step unless its place
      // is raw, so its bytes stay unmarked in the map below and the record is initialised before
      // the steps run.
      ajouter({TGenre::Champ, i, fichier, c.Offset, l});
    }
  });
  // The bytes each step writes whatever the memory held: a reference its 4, the other kinds
  // their field whole.
  std::vector<bool> ecrit(d.TailleMemoire, false);
  std::fill_n(ecrit.begin(), std::min<size_t>(4, ecrit.size()), true);
  for (const TEtapeLecture& e : etapes) {
    // After a merge, `Champ` names just the first field of the run. Copies and zeros must
    // therefore be measured by `Memoire` and `Octets`, and the field's description is used for the
    // Champ kind alone.
    const TChampTable& c = d.Champs[size_t(e.Champ)];
    size_t debut = e.Memoire, octets = e.Octets;
    if (e.Genre == TGenre::Texte) octets = e.Largeur;
    if (e.Genre == TGenre::Reference) octets = 4;
    if (e.Genre == TGenre::Champ) octets = c.Largeur;
    for (size_t o = debut; o < debut + octets && o < ecrit.size(); ++o) ecrit[o] = true;
  }
  // One unmarked byte is enough to answer false, including a padding byte between two fields that
  // no step covers.
  plan.EcritTout = std::all_of(ecrit.begin(), ecrit.end(), [](bool b) { return b; });
  return plan;
}

// The plan of layout `f` of description `d`. The description's own layouts (static data) keep
// theirs for the process's life, the last ones used by the thread found without a lock; any
// other layout (one a caller made) gets its plan built in `propre`.
const TPlanLecture& PlanLecture(const TDescriptionTable& d, const TDispositionFichier& f, TPlanLecture& propre) {
  struct TPlanConnu {
    const TDispositionFichier* disposition = nullptr;
    const TPlanLecture* etapes = nullptr;
  };
  // Eight recent plans per thread, replaced in turn and recognised by the layout's address.
  // Layouts made by a caller are kept out, because their address may later belong to another
  // layout with other places.
  thread_local TPlanConnu recents[8];
  thread_local size_t suivant = 0;
  for (const TPlanConnu& r : recents)
    if (r.disposition == &f) return *r.etapes;
  const auto dans = [&f](std::span<const TDispositionFichier> liste) {
    // Membership is decided by address, not by content: a caller's copy of a listed layout is
    // still treated as foreign and gets a plan built for it.
    return !liste.empty() && &f >= liste.data() && &f < liste.data() + liste.size();
  };
  if (!dans(d.Dispositions) && !dans(d.DispositionsMonoFichier)) {
    // The reference returned then designates `propre`, so the caller has to keep that object alive
    // for as long as it uses the plan.
    propre = ConstruirePlanLecture(d, f);
    return propre;
  }
  static std::mutex verrou;
  // Map nodes do not move when others are inserted, and nothing is erased here. A pointer taken
  // under the lock therefore stays good after it is released, including in the recent entries of
  // other threads.
  static std::map<const TDispositionFichier*, TPlanLecture> plans;
  const TPlanLecture* etapes;
  {
    std::lock_guard<std::mutex> garde(verrou);
    auto it = plans.find(&f);
    if (it == plans.end()) it = plans.emplace(&f, ConstruirePlanLecture(d, f)).first;
    etapes = &it->second;
  }
  recents[suivant++ % std::size(recents)] = {&f, etapes};
  return *etapes;
}

}  // namespace

// Keeps a reference to the description, not a copy. The rows' spans and the conversion callbacks
// rely on it as well, so it must outlive the engine.
TTableDomaine::TTableDomaine(const TDescriptionTable& description) : d_(description) {
  // The description's field changes become rows: one layout field each, stored once (reserved,
  // so the rows' spans stay valid).
  champsLus_.reserve(d_.RequetesChamps.size());
  lignesChamps_.reserve(d_.RequetesChamps.size());
  for (const TRequeteChampTable& r : d_.RequetesChamps) {
    TChampRequete lu{r.ValeurEnParametre ? TGenreLu::ChampEnParametre : TGenreLu::Champ};
    lu.Champ = r.Champ;
    lu.TexteCourt = !r.Liste;
    champsLus_.push_back(lu);
    lignesChamps_.push_back({.Operation = r.Operation,
                             .Disposition = std::span<const TChampRequete>(&champsLus_.back(), 1),
                             .Routine = [](TContexteRequete& c) {
                               // Nothing is captured: the same routine serves the rows of all the
                               // declared field changes, and finds its field again through the
                               // layout of the row being executed.
                               const int16_t champ = c.Ligne().Disposition[0].Champ;
                               return c.Table().ModifierChamp(champ, c.Valeur(0), c.Operation());
                             },
                             .Forme = r.Liste ? TFormeRequete::ChaqueDeListe : TFormeRequete::Parametre});
  }
}

// ---------------------------------------------------------------- the table in the current base

PXi TTableDomaine::Xi() const { return handles_[IndiceBaseCourante()]; }

// Null covers three cases: no base at the current index, no number for this table in it, or a
// table object that is not a TNetXi.
TNetXi* TTableDomaine::Table() const {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  const int32_t numero = NumeroTable();
  return base && numero >= 0 ? dynamic_cast<TNetXi*>(base->DonnerTableNetXi(numero)) : nullptr;
}

// The handle is tested before either lookup, so a table the current base does not hold answers -1
// even if it has a code. A table with a code reads its number from the numbers array; one without
// (a negative code) is searched by name.
int32_t TTableDomaine::NumeroTable() const {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr || Xi() == nullptr) return -1;
  if (d_.Code >= 0) return DonnerNumerosTables()[size_t(d_.Code)];
  TCustomNetTable* t = base->RechercherTableNetXi(Nom());
  return t ? t->DonnerNumeroTable() : -1;
}

// Reads the buffer at offset 4, just after the 4 bytes of the position. It therefore shows what
// the buffer holds now, saved or not, and 0 without a handle.
uint32_t TTableDomaine::IdentCourant() const { return Xi() ? octets_le::LireU32(Xi() + 4) : 0; }

// ---------------------------------------------------------------- declaration

const TDispositionFichier& DispositionDeVersionTableDomaine(std::span<const TDispositionFichier> liste,
                                                            const TypeVersion& version) {
  // The layouts are tried in list order, and the last one needs no bound because it takes what the
  // others left. With bounds of 3 and 5 and a third layout, version 4 gets the second and version
  // 7 the third. Bounds must therefore rise along the list, and the list must not be empty.
  for (const TDispositionFichier& f : liste)
    if (&f == &liste.back() || EstVersionAvantDisposition(version, f.Avant)) return f;
  return liste.back();
}

const TDispositionFichier& TTableDomaine::DispositionDeVersion(const TypeVersion& version) const {
  return DispositionDeVersionTableDomaine(d_.Dispositions, version);
}

// A table without mono-file layouts of its own uses those of its table file, so the result is
// empty just when the description lists neither.
std::span<const TDispositionFichier> TTableDomaine::DispositionsMonoFichier() const {
  return d_.DispositionsMonoFichier.empty() ? d_.Dispositions : d_.DispositionsMonoFichier;
}

const TDispositionFichier& TTableDomaine::DispositionMonoFichierDeVersion(const TypeVersion& version) const {
  return DispositionDeVersionTableDomaine(DispositionsMonoFichier(), version);
}

namespace {
// Where a field-map layout stores the coded fields (none for an odd layout, which has no map).
std::vector<TPlageSecreteNotification> PlagesChampsCodes(const TDescriptionTable& d, const TDispositionFichier& f) {
  std::vector<TPlageSecreteNotification> plages;
  if (f.Lire != nullptr) return plages;
  // The running sum follows the same rule as PourChaquePlaceDe: filler and ordinary fields add
  // their width without giving a range. A coded field 32 wide after 8 bytes gives {8, 32}. The two
  // walks must stay in step, or the ranges would cover other bytes than the coded ones.
  uint32_t offset = 0;
  const auto ajouter = [&](int16_t champ, uint16_t largeur) {
    if (champ >= 0 && d.Champs[size_t(champ)].Nature.Genre == TGenreChamp::Code && largeur != 0)
      plages.push_back({static_cast<uint16_t>(offset), largeur});
    offset += largeur;
  };
  if (f.Places.empty())
    for (size_t i = 0; i < d.Champs.size(); ++i) ajouter(static_cast<int16_t>(i), LargeurNaturelle(d.Champs[i]));
  else
    for (const TPlaceFichier& p : f.Places) ajouter(p.Champ, LargeurPlace(d, p));
  return plages;
}
}  // namespace

// Binds the table to one base. The layout is chosen here from the base's version, and the
// callbacks keep `this`, the layout's address and the handle's address. That is why
// EnregistrerTableDomaine refuses to replace an engine while a base holds it.
int32_t TTableDomaine::Declarer(TKorCustomNetBase& base) {
  const TDispositionFichier* f = &DispositionDeVersion(base.DonnerVersion());
  PXi* h = &handles_[base.DonnerIndex()];
  TDeclarationTableKor decl;
  decl.Code = d_.Code;
  decl.Handle = h;
  decl.TailleArticleFichier = f->Taille;
  decl.Extension = f->Extension ? f->Extension : d_.Extension;
  decl.Nom = d_.Nom ? d_.Nom : "";
  // The layout is captured once instead of being looked up for each record. References are still
  // resolved through the current base's handles during the conversion.
  decl.NetXiVersXi = [this, f](const uint8_t* s, uint8_t* m, uint8_t c) { return VersMemoire(*f, s, m, c); };
  decl.XiVersNetXi = [this, f](const uint8_t* m, uint8_t* s, uint8_t c) { return VersFichier(*f, m, s, c); };
  // The handle's address is captured and read at each call, because the handle itself is filled in
  // later, by the creation procedure below.
  decl.ChercherParIdent = [this, h](uint32_t ident) { return ChercherNombreTableDomaine(*h, d_, 1, 4, ident); };
  decl.ChercherParPosition = [this, h](uint32_t p) {
    return ChercherNombreTableDomaine(*h, d_, ClePositionTable(d_), 0, p);
  };
  decl.Procedures.creation = [this](TNetXi& t) { CreerXiTableDomaine(d_, *t.DonnerReferenceXi()); };
  // The counter is raised first, so that default rows created by TraiterApresLecture take idents
  // above those just loaded. `releve` is remembered because the counter's hook has to wait until
  // the loading hook has run.
  decl.Procedures.apresChargement = [this] {
    const bool releve = MettreAJourCompteur();
    TraiterApresLecture();
    if (d_.ApresChargement) d_.ApresChargement();
    if (releve && d_.ApresCompteurReleve) d_.ApresCompteurReleve();
  };
  if (f->ApresLecture) decl.Procedures.apresLecture = f->ApresLecture;
  if (d_.ModificationPermise)
    decl.Procedures.apresModifier = [this](uint8_t, int32_t) {
      TPosition position(*this);
      d_.ModificationPermise(false);
    };
  if (d_.ComparerArticles)
    decl.Procedures.comparaison = [this](const uint8_t* a1, TNetBase* b1, const uint8_t* a2, TNetBase* b2) {
      // A missing base is passed as index -1. TComparaisonDeuxBases::Reference resolves numbers
      // with a negative index in the current base.
      return d_.ComparerArticles(a1, b1 ? b1->DonnerIndex() : -1, a2, b2 ? b2->DonnerIndex() : -1);
    };
  // What a record's file form reads outside the table: the numbering of the tables its
  // references designate (their idents by record number). A layout with a writer of its own
  // may read anything: its table is written at every save.
  if (f->Ecrire == nullptr) {
    const int32_t indice = base.DonnerIndex();
    decl.Procedures.dependances = [this, indice]() -> std::optional<uint64_t> {
      // The fingerprint starts from the same value at each call, then mixes in the numbering
      // generation of the referenced tables, field after field. A renumbering in one of them
      // changes the result although no record of this table moved. A table that is not registered
      // counts as 0.
      uint64_t empreinte = 0x9E3779B97F4A7C15ull;
      for (size_t i = 0; i < d_.Champs.size(); ++i) {
        if (d_.Champs[i].Nature.Genre != TGenreChamp::Reference) continue;
        const TTableDomaine* ref = TableReferencee(static_cast<int16_t>(i));
        // The handle is taken by the index of the base declared here, not through Xi(), which
        // would follow whichever base is current at the time of the call.
        const uint64_t numeros = ref != nullptr ? DonnerGenerationNumerosXi(ref->handles_[indice]) : 0;
        empreinte = (empreinte ^ (numeros + 0x9E3779B97F4A7C15ull + (empreinte << 6) + (empreinte >> 2))) * 0xBF58476D1CE4E5B9ull;
      }
      return empreinte;
    };
  }
  decl.ModeCompteur = d_.NumerotationAutomatique ? 1 : 0;
  const int32_t numero = DeclarerTableNetXiKor(base, decl);
  // The ranges are offsets in the file record of layout `f`, so they are worked out again for each
  // base, whose version may have chosen another layout.
  DefinirSecretsNotifications(numero, PlagesChampsCodes(d_, *f),
                              d_.LireChampsCodes ? d_.LireChampsCodes : EstModeAdministration);
  if (auto* t = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(numero))) {
    // The layout's own starting version goes before the table's. A first number of 0 means that
    // none is given, and the table object then keeps the version it had.
    const uint32_t* depuis = f->Depuis[0] != 0 ? f->Depuis : d_.Depuis;
    if (depuis[0] != 0) t->DefinirVersion(depuis[0], depuis[1], depuis[2], depuis[3]);
    if (d_.CleEcriture != 0) t->DefinirCleEcriture(d_.CleEcriture);
    AjouterVerificateurs(*t);
  }
  return numero;
}

// Looks at the handles of all bases, not just the current one: replacing this engine would free
// what another base's callbacks still point to.
bool TTableDomaine::EstTenueParUneBase() const {
  for (const PXi& h : handles_)
    if (TKorCustomNetBase::TableTenue(&h)) return true;
  return false;
}

// The suffix comes from the layout the version selects, so one table can have a different class
// name from one version to the next. Without a class in the description, the generic class name is
// answered and the layout is not consulted.
std::string TTableDomaine::DonnerClassePourVersion(const TypeVersion& version) const {
  if (d_.Classe == nullptr) return TNetXiKor::ClasseStatique()->nom;
  const TDispositionFichier& f = DispositionDeVersion(version);
  return std::string(d_.Classe) + (f.SuffixeClasse ? f.SuffixeClasse : "");
}

// ---------------------------------------------------------------- records

void TTableDomaine::InitialiserArticle(uint8_t* article) const {
  // Zeroing first means the initialiser need only set the fields whose blank value is not zero.
  // The position in bytes 0 to 3 is cleared too, which is why VersMemoire puts it back afterwards.
  std::memset(article, 0, d_.TailleMemoire);
  if (d_.Initialiser) d_.Initialiser(article);
}

// Each record conversion asks for the referenced table of every reference field: the tables are
// looked up by extension once, and again only after the registry has changed.
const TTableDomaine* TTableDomaine::TableReferencee(int16_t champ) const {
  if (generationReferencees_ != g_generationRegistre) [[unlikely]]
    RetrouverReferencees();
  // Replacing a table frees its engine, so these pointers hold for one generation; the check above
  // is what keeps a freed one from being answered. `champ` is not checked and must be an index
  // into the description's fields.
  return referencees_[size_t(champ)];
}

void TTableDomaine::RetrouverReferencees() const {
  // One slot per field, so that a field number indexes the list directly. Null stands both for a
  // field that refers to nothing and for a table that is not registered yet.
  referencees_.assign(d_.Champs.size(), nullptr);
  for (size_t i = 0; i < d_.Champs.size(); ++i)
    if (const char* extension = d_.Champs[i].Nature.TableReferencee) referencees_[i] = DonnerTableDomaine(extension);
  generationReferencees_ = g_generationRegistre;
}

// 0 means that the current layout does not store the field, or that the field number is out of
// range. In a layout with places, the first one that names the field gives the width.
uint16_t TTableDomaine::LargeurFichier(int16_t champ) const {
  const TDispositionFichier& f = DispositionCourante();
  if (champ < 0 || size_t(champ) >= d_.Champs.size()) return 0;
  if (f.Places.empty()) return LargeurNaturelle(d_.Champs[size_t(champ)]);
  for (const TPlaceFichier& p : f.Places)
    if (p.Champ == champ) return LargeurPlace(d_, p);
  return 0;
}

// Looks up the ident filter for this one field. VersMemoire calls the other form, having looked it
// up once for the whole record.
bool TTableDomaine::ChampVersMemoire(int16_t champ, const uint8_t* fichier, uint16_t largeur, uint8_t* memoire) const {
  return ChampVersMemoire(champ, fichier, largeur, memoire, static_cast<bool>(FiltreIdentsRestreints()));
}

bool TTableDomaine::ChampVersMemoire(int16_t champ, const uint8_t* fichier, uint16_t largeur, uint8_t* memoire,
                                     bool identsFiltres) const {
  const TChampTable& c = d_.Champs[size_t(champ)];
  uint8_t* m = memoire + c.Offset;
  switch (c.Nature.Genre) {
    case TGenreChamp::Texte:
      CopierTexteCourtTableDomaine(fichier, largeur, m, c.Largeur);
      break;
    case TGenreChamp::Code: {
      // Every stored byte belongs to the coded value (its prefix may hold zeros); a field of
      // zeros only is no value (the coder never writes one), so records without a login do not
      // all hold the same one.
      const int32_t n = std::min<int32_t>(largeur, c.Largeur - 1);
      // The memory field gives one byte to the length, so a coded value is held to the field's
      // width minus 1: 32 bytes on both sides give n = 31.
      std::string codee = TCustomCodage::LireChaineCodee(fichier, n - 1);
      if (std::all_of(codee.begin(), codee.end(), [](char o) { return o == 0; })) codee.clear();
      std::memset(m, 0, c.Largeur);
      // The coded value may contain zero bytes, so its end cannot be found by looking for one: the
      // length is kept in the first byte, and ChampVersFichier writes back that many bytes.
      m[0] = static_cast<uint8_t>(codee.size());
      std::memcpy(m + 1, codee.data(), codee.size());
      break;
    }
    case TGenreChamp::Reference:
      return ReferenceVersMemoire(champ, fichier, m, identsFiltres);
    case TGenreChamp::Valeur:
      // A 1-byte file value of 5 read into a 4-byte field gives 05 00 00 00, still 5 in
      // little-endian order. A narrower value is widened with zeros, without extending a sign.
      std::memset(m, 0, c.Largeur);
      std::memcpy(m, fichier, std::min(largeur, c.Largeur));
      break;
    case TGenreChamp::MemoireSeule:
      break;
  }
  return true;
}

// File records name others by ident, memory records by record number, and this translates the
// first into the second: ident 812 held by record 37 gives 37. False means that a non-zero ident
// led to no record. The field is then already 0, and the caller decides whether to note the loss.
bool TTableDomaine::ReferenceVersMemoire(int16_t champ, const uint8_t* fichier, uint8_t* m, bool identsFiltres) const {
  const uint32_t lu = octets_le::LireU32(fichier);
  const TTableDomaine* ref = TableReferencee(champ);
  const PXi xi = ref != nullptr ? ref->Xi() : nullptr;
  // The raw value is kept in two cases: no table to ask, or a value that the field's nature sets
  // apart. ChampVersFichier makes the matching tests, so that such a value goes back to the file
  // unchanged.
  if (xi == nullptr || EstValeurGardee(d_.Champs[size_t(champ)].Nature, lu)) {
    // No unit serves that table yet, or the base does not hold it: the ident is kept as it
    // stands, so a base read and saved meanwhile loses nothing.
    std::memcpy(m, fichier, 4);
    return true;
  }
  // A signed variable of its own, because TraduireIdentFichier replaces the file's ident by the
  // base's in place.
  int32_t ident = static_cast<int32_t>(lu);
  // While a file is merged into a base, an ident is the file's: without a correspondence it
  // designates nothing of this base.
  if (ident != 0 && ExistentCorrespondances() && !TraduireIdentFichier(ident, ref->Description().Code)) ident = 0;
  const uint32_t numero = ident != 0 ? ref->DonnerReferenceDans(xi, static_cast<uint32_t>(ident), identsFiltres) : 0;
  octets_le::EcrireU32(m, numero);
  // The value read is tested, not the translated one: an ident dropped by the file's
  // correspondence counts as lost, while a field that was 0 in the file is no loss.
  return lu == 0 || numero != 0;
}

// Adds a message without stopping the conversion; PrendreErreursConversion collects it later. The
// layout is looked for by address among the table's own file layouts, so a mono-file or caller's
// layout that is not in that list leaves `classeErreurs_` as it was.
void TTableDomaine::NoterReferencePerdue(const TDispositionFichier& f, int16_t champ, uint32_t ident) const {
  const TChampTable& c = d_.Champs[size_t(champ)];
  for (const TDispositionFichier& g : d_.Dispositions)
    if (&g == &f) classeErreurs_ = std::string(d_.Classe ? d_.Classe : TNetXiKor::ClasseStatique()->nom) +
                                   (g.SuffixeClasse ? g.SuffixeClasse : "");
  if (c.Nature.MessagePerte != nullptr)
    erreursConversion_.push_back(c.Nature.MessagePerte);
  else
    erreursConversion_.push_back(std::string(c.Nom) + " : " + c.Nature.TableReferencee + " " + std::to_string(ident) +
                                 " inexistant");
}

void TTableDomaine::NoterErreurConversion(std::string message) const {
  classeErreurs_ = d_.Classe ? d_.Classe : TNetXiKor::ClasseStatique()->nom;
  erreursConversion_.push_back(std::move(message));
}

// Hands over the noted messages as one cumulated result and empties the list, so that a message is
// reported once. Null means there was none. If the title cannot be formatted, the table's name
// takes its place.
TResultat* TTableDomaine::PrendreErreursConversion() {
  if (erreursConversion_.empty()) return nullptr;
  std::string titre;
  if (!EssayerFormater("Erreur conversion d\xE9serialisation %s (%s)", {Nom(), classeErreurs_}, titre))
    titre = Nom();
  TResultat* cumul = nullptr;
  for (const std::string& message : erreursConversion_) CumulerErreur(ErreurTemporaire(message), cumul, titre);
  erreursConversion_.clear();
  return cumul;
}

// The reverse of ChampVersMemoire: record numbers become idents again. False comes from a
// reference whose number no longer gives an ident; 0 has then been written in its place.
bool TTableDomaine::ChampVersFichier(int16_t champ, const uint8_t* memoire, uint8_t* fichier, uint16_t largeur) const {
  const TChampTable& c = d_.Champs[size_t(champ)];
  const uint8_t* m = memoire + c.Offset;
  switch (c.Nature.Genre) {
    case TGenreChamp::Texte:
      CopierTexteCourtTableDomaine(m, c.Largeur, fichier, largeur);
      break;
    case TGenreChamp::Code:
      std::memset(fichier, 0, largeur);
      // Three limits apply: the length byte, the capacity of the memory field and the width on
      // file. The length itself is not stored, and the zeros written just before fill the rest.
      std::memcpy(fichier, m + 1, std::min<size_t>({m[0], size_t(c.Largeur - 1), largeur}));
      break;
    case TGenreChamp::Reference: {
      const TTableDomaine* ref = TenueParBaseCourante(TableReferencee(champ));
      const uint32_t numero = octets_le::LireU32(m);
      if (ref == nullptr || EstValeurGardee(c.Nature, numero)) {
        octets_le::EcrireU32(fichier, numero);  // kept as read (see ChampVersMemoire)
        return true;
      }
      const uint32_t ident = numero != 0 ? ref->DonnerIdent(numero) : 0;
      octets_le::EcrireU32(fichier, ident);
      return numero == 0 || ident != 0;
    }
    case TGenreChamp::Valeur:
      std::memset(fichier, 0, largeur);
      std::memcpy(fichier, m, std::min(largeur, c.Largeur));
      break;
    case TGenreChamp::MemoireSeule:
      break;
  }
  return true;
}

template <class F>
void TTableDomaine::PourChaquePlace(const TDispositionFichier& f, F&& champ) const {
  PourChaquePlaceDe(d_, f, champ);
}

// A raw place copies the field's bytes as they stand, over the shorter width, the rest zero-filled.
bool TTableDomaine::PlaceVersMemoire(int16_t champ, const uint8_t* fichier, uint16_t largeur, bool brut,
                                     uint8_t* memoire) const {
  if (!brut) return ChampVersMemoire(champ, fichier, largeur, memoire);
  const TChampTable& c = d_.Champs[size_t(champ)];
  std::memset(memoire + c.Offset, 0, c.Largeur);
  std::memcpy(memoire + c.Offset, fichier, std::min(largeur, c.Largeur));
  return true;
}

bool TTableDomaine::PlaceVersFichier(int16_t champ, const uint8_t* memoire, uint8_t* fichier, uint16_t largeur,
                                     bool brut) const {
  if (!brut) return ChampVersFichier(champ, memoire, fichier, largeur);
  const TChampTable& c = d_.Champs[size_t(champ)];
  std::memset(fichier, 0, largeur);
  std::memcpy(fichier, memoire + c.Offset, std::min(largeur, c.Largeur));
  return true;
}

bool TTableDomaine::ArticleVersFichier(const uint8_t* memoire, uint8_t* fichier) const {
  const TDispositionFichier& f = DispositionCourante();
  // Clearing the record first makes filler and bytes that no place covers go out as zeros rather
  // than as whatever the caller's buffer held.
  std::memset(fichier, 0, f.Taille);
  if (f.Ecrire) return f.Ecrire(memoire, fichier);
  bool ok = true;
  PourChaquePlace(f, [&](int16_t i, uint32_t o, uint16_t l, bool brut) {
    // The conversion stands before `&& ok`, so the remaining places are still written after one
    // has failed.
    ok = PlaceVersFichier(i, memoire, fichier + o, l, brut) && ok;
  });
  return ok;
}

// Unlike VersMemoire, this resets the whole record, position included, and does not itself note
// lost references: the caller learns of them from the answer false.
bool TTableDomaine::FichierVersArticle(const uint8_t* fichier, uint8_t* memoire) const {
  const TDispositionFichier& f = DispositionCourante();
  InitialiserArticle(memoire);
  if (f.Lire) return f.Lire(fichier, memoire);
  bool ok = true;
  PourChaquePlace(f, [&](int16_t i, uint32_t o, uint16_t l, bool brut) {
    ok = PlaceVersMemoire(i, fichier + o, l, brut, memoire) && ok;
  });
  return ok;
}

// The conversion given to the engine for reading. It keeps the record's position, sets blank
// values where the layout does not write everything, runs the plan's steps, then the layout's own
// completion. A lost reference does not make it fail: it is cleared, noted and, if the caller
// passed `perdues`, listed there by field number.
bool TTableDomaine::VersMemoire(const TDispositionFichier& f, const uint8_t* fichier, uint8_t* memoire,
                                uint8_t commande, std::vector<int16_t>* perdues) const {
  // For a deletion nothing is converted, and the memory record stays as it stands.
  if (commande == CM_Suppression) return true;
  uint8_t position[4];
  std::memcpy(position, memoire, 4);
  std::vector<uint8_t> avant;
  // The old content is copied before the reset below, because LireMemoireSeule receives both the
  // record as it was and the new one.
  if (d_.LireMemoireSeule != nullptr) avant.assign(memoire, memoire + d_.TailleMemoire);
  TPlanLecture propre;
  // A layout with a reader of its own has no plan. The pointer may therefore be null, and is
  // followed unconditionally only after the return through that reader.
  const TPlanLecture* plan = f.Lire ? nullptr : &PlanLecture(d_, f, propre);
  // A record whose every byte the file's layout writes is not initialised first (for the
  // students, coded texts made only to be overwritten).
  if (plan == nullptr || !plan->EcritTout || d_.LireMemoireSeule != nullptr) {
    InitialiserArticle(memoire);
    std::memcpy(memoire, position, 4);
  }
  // Runs before the fields are converted, so a value it puts in a field that the plan writes is
  // overwritten by the steps that follow.
  if (d_.LireMemoireSeule != nullptr) d_.LireMemoireSeule(commande, avant.data(), memoire);
  if (f.Lire) return f.Lire(fichier, memoire);
  const std::vector<TEtapeLecture>& etapes = plan->Etapes;
  const bool identsFiltres = static_cast<bool>(FiltreIdentsRestreints());
  using TGenre = TEtapeLecture::TGenre;
  for (const TEtapeLecture& e : etapes) {
    switch (e.Genre) {
      case TGenre::Copie:
        std::memcpy(memoire + e.Memoire, fichier + e.Fichier, e.Octets);
        break;
      case TGenre::Zeros:
        std::memset(memoire + e.Memoire, 0, e.Octets);
        break;
      case TGenre::Texte:
        CopierTexteCourtTableDomaine(fichier + e.Fichier, e.Octets, memoire + e.Memoire, e.Largeur);
        break;
      case TGenre::Reference:
        // A reference that designates no record is cleared and noted; the record is kept.
        if (ReferenceVersMemoire(e.Champ, fichier + e.Fichier, memoire + e.Memoire, identsFiltres)) break;
        NoterReferencePerdue(f, e.Champ, octets_le::LireU32(fichier + e.Fichier));
        if (perdues != nullptr) perdues->push_back(e.Champ);
        break;
      case TGenre::Champ:
        // ChampVersMemoire adds the field's offset itself, so it gets the start of the record,
        // where ReferenceVersMemoire above gets the address of the field.
        if (ChampVersMemoire(e.Champ, fichier + e.Fichier, e.Octets, memoire, identsFiltres)) break;
        NoterReferencePerdue(f, e.Champ, octets_le::LireU32(fichier + e.Fichier));
        if (perdues != nullptr) perdues->push_back(e.Champ);
        break;
    }
  }
  return f.Completer == nullptr || f.Completer(fichier, memoire);
}

// A record received in a modification request lacks the fields its layout does not store, and its
// conversion gave them blank values. They are taken back from the table's buffer, so that
// ModifierArticle does not erase them. The record being changed must therefore be the current one,
// with its content in the buffer.
void TTableDomaine::GarderChampsHorsDisposition(const TDispositionFichier& f, uint8_t* memoire) const {
  const uint8_t* stocke = Xi();
  if (f.Lire != nullptr || stocke == nullptr) return;
  std::vector<bool> place(d_.Champs.size(), false);
  PourChaquePlace(f, [&](int16_t i, uint32_t, uint16_t, bool) { place[size_t(i)] = true; });
  for (size_t i = 1; i < d_.Champs.size(); ++i)
    if (!place[i]) std::memcpy(memoire + d_.Champs[i].Offset, stocke + d_.Champs[i].Offset, d_.Champs[i].Largeur);
}

// Without a writer of its own the answer is true even if a reference had no ident and went out as
// 0; ArticleVersFichier is the form that reports it.
bool TTableDomaine::VersFichier(const TDispositionFichier& f, const uint8_t* memoire, uint8_t* fichier,
                                uint8_t commande) const {
  if (commande == CM_Suppression) return true;
  std::memset(fichier, 0, f.Taille);
  if (f.Ecrire) return f.Ecrire(memoire, fichier);
  PourChaquePlace(f, [&](int16_t i, uint32_t o, uint16_t l, bool brut) { PlaceVersFichier(i, memoire, fichier + o, l, brut); });
  return true;
}

// ---------------------------------------------------------------- searches and references

bool TTableDomaine::RechercherParIdent(uint32_t ident) const { return ChercherNombreTableDomaine(Xi(), d_, 1, 4, ident); }

bool TTableDomaine::RechercherParPosition(int32_t position) const {
  return ChercherNombreTableDomaine(Xi(), d_, ClePositionTable(d_), 0, static_cast<uint32_t>(position));
}

bool TTableDomaine::Rechercher(int32_t cle, const uint8_t* modele) const {
  if (cle < 1 || size_t(cle) > NombreClesTable(d_)) return false;
  return ChercherExactTableDomaine(Xi(), CleTable(d_, size_t(cle)), cle, modele);
}

// The answer of the exact search is set aside: any positive StatutXi is accepted here, not just
// the 1 of an exact match. The caller has to check the record found if it needs the very key it
// asked for.
bool TTableDomaine::RechercherDepuis(int32_t cle, const uint8_t* modele) const {
  if (cle < 1 || size_t(cle) > NombreClesTable(d_)) return false;
  ChercherExactTableDomaine(Xi(), CleTable(d_, size_t(cle)), cle, modele);
  return Xi() != nullptr && StatutXi > 0;
}

// Both conversions leave the table's current record and buffer alone (a file record being
// converted may sit in that buffer).
namespace references_table_domaine {
// The gap between a record's number and its ident last found, for a few tables at once: records
// made one after the other keep one gap, so a reference is tried at that number before the
// ident key is searched (a base read converts every reference of every record).
struct TEcart {
  PXi xi = nullptr;
  // Records 1 to 500 with idents 101 to 600 share the gap -100, so ident 350 is tried at record
  // 250.
  int64_t ecart = 0;
};
struct TEcarts {
  TEcart places[16];
  size_t suivante = 0;  // the place a new table takes, in turn
  // Finds the table's place, or takes over the next one in turn with a gap of 0. With more than 16
  // tables in use a gap may have to be learned again, which costs a key search and does not change
  // the result.
  TEcart& De(PXi xi) {
    for (TEcart& e : places)
      if (e.xi == xi) return e;
    TEcart& e = places[suivante++ % std::size(places)];
    e = {xi, 0};
    return e;
  }
};
// One set per thread, so no lock is needed. A gap may be out of date after changes in the table,
// since TientIdent checks the guess against the record itself before it is used.
thread_local TEcarts g_ecarts;

// Record `numero` exists and holds `ident` (read in place: the table's position and status kept).
bool TientIdent(PXi xi, int64_t numero, uint32_t ident) {
  // The sum is made in 64 bits by the caller: ident 5 with a gap of -100 gives -95, refused here
  // instead of wrapping round to a large record number.
  if (numero < 1 || numero > int64_t{UINT32_MAX}) return false;
  const uint8_t* article = DonnerAdresseArticleXi(xi, uint32_t(numero));
  return article != nullptr && TEnteteArticleNetXi::DonnerIdent(article) == ident;
}
}  // namespace references_table_domaine

uint32_t TTableDomaine::DonnerReference(uint32_t ident) const {
  return DonnerReference(ident, static_cast<bool>(FiltreIdentsRestreints()));
}

uint32_t TTableDomaine::DonnerReference(uint32_t ident, bool identsFiltres) const {
  return DonnerReferenceDans(Xi(), ident, identsFiltres);
}

uint32_t TTableDomaine::DonnerReferenceDans(PXi xi, uint32_t ident, bool identsFiltres) const {
  using namespace references_table_domaine;
  // Key 1 is a unique key on the ident alone (the engine's or the table's own): one record at
  // most holds the ident.
  TEcart* e = nullptr;
  // The shortcut is left out under an ident filter, so that the conversion below applies it. Ident
  // 0 names nothing, and idents beyond the signed range are left to the conversion, which works on
  // a signed number.
  if (xi != nullptr && ident != 0 && ident <= uint32_t{INT32_MAX} &&
      (&CleTable(d_, 1) == &CLE_IDENT_TABLE || EstCleIdentEcrite(d_)) && !identsFiltres) {
    e = &g_ecarts.De(xi);
    if (TientIdent(xi, int64_t{ident} + e->ecart, ident)) return uint32_t(int64_t{ident} + e->ecart);
  }
  int32_t valeur = static_cast<int32_t>(ident);
  const uint32_t numero = ConvertirIdentEnNumero(valeur, xi) ? static_cast<uint32_t>(valeur) : 0;
  // The gap is learned from a successful key search only, so an ident that does not exist leaves
  // the last good gap in place.
  if (e != nullptr && numero != 0) e->ecart = int64_t{numero} - int64_t{ident};
  return numero;
}

// Copies just the 4 bytes of the ident, at offset 4 of the stored record. 0 stands for no handle,
// for number 0 and for a record that cannot be read.
uint32_t TTableDomaine::DonnerIdent(uint32_t numero) const {
  PXi xi = Xi();
  if (numero == 0 || xi == nullptr) return 0;
  uint8_t ident[4];
  return CopierChampArticleXi(xi, numero, 4, 4, ident) ? octets_le::LireU32(ident) : 0;
}

// ConvertirListeEnTamponIdents supplies the buffer and its size; both are given back here once the
// answer has been sent.
void TTableDomaine::RepondreIdents(uint32_t code, const TListeNumeros& liste) const {
  uint32_t taille = 0;
  void* tampon = nullptr;
  ConvertirListeEnTamponIdents(liste, Xi(), taille, tampon);
  EnvoyerReponseRequete(code, 1, taille, tampon, false);
  LibererMemoire(tampon, taille);
}

// After `entete` bytes come a count and that many idents. The count is checked against the bytes
// left before anything is added: 3 idents need 12 bytes, so with 10 left the answer is false and
// the list is untouched. An ident that names no record is skipped without making the reading fail.
bool TTableDomaine::LireTamponIdents(const uint8_t* p, uint32_t longueur, TListeNumeros& liste,
                                     uint32_t entete) const {
  if (p == nullptr || longueur < entete) return false;
  TLecteurOctets lecteur(p + entete, longueur - entete);
  const uint32_t n = lecteur.U32();
  if (!lecteur.Ok() || n > lecteur.Reste() / 4) return false;
  for (uint32_t i = 0; i < n; ++i)
    if (const uint32_t numero = DonnerReference(lecteur.U32())) AjouterEnFinDeListeNumeros(numero, liste);
  return true;
}

bool TTableDomaine::Existe(uint32_t numero) const { return Xi() != nullptr && EstArticleXi(Xi(), numero); }

// Number 0 means no reference and is accepted, as are the values that the field's nature sets
// apart. Anything else has to exist in the referenced table of the current base; a table that is
// not registered gives false.
bool TTableDomaine::ExisteReference(int16_t champ, uint32_t numero) const {
  if (numero == 0) return true;
  if (champ >= 1 && size_t(champ) < d_.Champs.size() && EstValeurGardee(d_.Champs[size_t(champ)].Nature, numero))
    return true;
  const TTableDomaine* ref = TableReferencee(champ);
  return ref != nullptr && ref->Existe(numero);
}

// ---------------------------------------------------------------- walks

bool TTableDomaine::Parcourir(const std::function<bool()>& traitement, int32_t cle) const {
  // Walks key `cle` and stops at the first record for which `traitement` answers true, which is
  // also what the result says. The walk gives an address and a number; the record is read as well,
  // so that the callback finds it current and can edit the table's buffer.
  PXi xi = Xi();
  if (xi == nullptr) return false;
  TPosition position(*this);
  TParcoursXi parcours;
  CommencerParcoursXi(parcours, xi, cle);
  const uint8_t* adresse = nullptr;
  bool resultat = false;
  // The iterator finds its place again after the step changed or deleted the record.
  while (!resultat && ParcoursSuivantAdresseXi(parcours, adresse)) {
    LireArticleXi(xi, parcours.numero);
    resultat = traitement();
  }
  return resultat;
}

// The callback given to Parcourir answers false so that the walk does not stop early. An empty
// `garder` keeps the records without a test. The numbers come in the order of the key.
std::vector<uint32_t> TTableDomaine::Numeros(int32_t cle, const std::function<bool()>& garder) const {
  std::vector<uint32_t> numeros;
  Parcourir(
      [&] {
        if (!garder || garder()) numeros.push_back(NumeroCourant());
        return false;
      },
      cle);
  return numeros;
}

bool TTableDomaine::ParcourirNumeros(const std::vector<uint32_t>& numeros,
                                     const std::function<bool()>& traitement) const {
  for (uint32_t numero : numeros)
    if (SurReference(numero, traitement)) return true;
  return false;
}

bool TTableDomaine::ParcourirParmi(const std::vector<uint32_t>& numeros, const std::function<bool()>& traitement,
                                   int32_t cle) const {
  PXi xi = Xi();
  if (numeros.empty() || xi == nullptr) return false;
  // The listed records sorted by their place in the key: the walk costs the list's size, not
  // the table's (a class's students among the school's).
  std::vector<std::pair<uint32_t, uint32_t>> places;
  places.reserve(numeros.size());
  for (uint32_t numero : numeros)
    if (const uint32_t place = DonnerPositionArticleXi(xi, numero, cle)) places.emplace_back(place, numero);
  // Place 0 means that the record has no place in the key, and it was left out above. Numbers 9, 4
  // and 9 at places 2, 1 and 2 sort to (1,4), (2,9), (2,9), and `unique` leaves 4 then 9, so a
  // record listed twice is visited once.
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  for (const auto& [place, numero] : places)
    if (SurReference(numero, traitement)) return true;
  return false;
}

bool TTableDomaine::ParcourirDepuis(int32_t cle, const uint8_t* modele,
                                    const std::function<bool(const uint8_t*)>& tantQue,
                                    const std::function<bool()>& traitement) const {
  // The numbers are gathered before the first record is processed, so `traitement` may change key
  // fields without altering which records are visited.
  return ParcourirNumeros(NumerosDepuis(cle, modele, tantQue), traitement);
}

std::vector<uint32_t> TTableDomaine::NumerosDepuis(int32_t cle, const void* modele,
                                                   const std::function<bool(const uint8_t* article)>& tantQue) const {
  // The walk ends at the first record that `tantQue` refuses, so the condition has to hold over
  // one unbroken run of the key. Records are looked at in place and none is made current.
  std::vector<uint32_t> numeros;
  PXi xi = Xi();
  if (xi == nullptr) return numeros;
  TParcoursXi parcours;
  CommencerParcoursDepuisXi(parcours, xi, cle, modele);
  const uint8_t* adresse = nullptr;
  while (ParcoursSuivantAdresseXi(parcours, adresse) && tantQue(adresse)) numeros.push_back(parcours.numero);
  return numeros;
}

// Gathers the records whose first `segments` key fields equal the model's. They follow each other
// in the key, so the walk can end at the first difference. The key's own comparators are used, so
// that equality means here what it means to the key. An invalid key number gives an empty list.
std::vector<uint32_t> TTableDomaine::NumerosPrefixeCle(int32_t cle, const void* modele, int32_t segments) const {
  if (cle < 1 || size_t(cle) > NombreClesTable(d_)) return {};
  const TCleTable& k = CleTable(d_, size_t(cle));
  const uint8_t* m = static_cast<const uint8_t*>(modele);
  return NumerosDepuis(cle, modele, [&](const uint8_t* a) {
    for (int32_t s = 0; s < segments && s < SEGMENTS_PAR_CLE; ++s) {
      const TSegmentCle& g = k.Segments[s];
      if (g.Comparer != nullptr && g.Comparer(a + g.Offset, m + g.Offset, g.Largeur) != 0) return false;
    }
    return true;
  });
}

// ---------------------------------------------------------------- changes

int32_t& TTableDomaine::Compteur() const {
  // A reference to the word itself is returned, so that callers can raise it in place. It belongs
  // to the current base and holds the last ident given, not the next one.
  const int32_t indice = IndiceBaseCourante();
  if (d_.Compteur < 0) return g_compteursTablesSansMot[indice];
  return DonnerInfosBase(indice).Compteurs[size_t(d_.Compteur)];
}

// Proposes an ident without reserving it: the counter moves in Creer, after the record has been
// added. A counter of 41 gives 42 at each call until then. With automatic numbering and no table
// object the answer is 0, which Creer treats as a refusal.
uint32_t TTableDomaine::ProchainIdent() const {
  if (d_.NumerotationAutomatique) {
    const TNetXi* t = Table();
    return t ? t->DonnerCompteurIdent() + 1 : 0;
  }
  return static_cast<uint32_t>(Compteur()) + 1;
}

// Adds `article` under a new ident, replacing whatever position and ident it carried, then answers
// the request whether or not the record was made. Without a handle it returns before any answer is
// sent. The inner block closes the modification bracket before the answer goes out.
bool TTableDomaine::Creer(const uint8_t* article, uint16_t operation) {
  PXi xi = Xi();
  if (xi == nullptr) return false;
  const uint32_t code = CodeRequete(operation);
  TTraitementEnCours traitement(code);
  bool cree = false;
  {
    TModificationBase modification;
    std::memcpy(xi, article, d_.TailleMemoire);
    const uint32_t ident = ProchainIdent();
    octets_le::EcrireU32(xi, 0);
    octets_le::EcrireU32(xi + 4, ident);
    // The order of the tests matters: a missing ident or a forbidden value stops before AjouterXi,
    // and StatutXi is read after it. Number 0 makes SontValeursPermises compare with a blank
    // record, since none is stored yet.
    cree = ident != 0 && SontValeursPermises(xi, 0) && AjouterXi(xi) && StatutXi == 1;
    // The counter moves only for a creation made: a refused one leaves no gap.
    if (cree && d_.NumerotationAutomatique)
      Table()->ReleverCompteurIdent(ident);
    else if (cree)
      Compteur() = static_cast<int32_t>(ident);
    if (cree) {
      NetModifierArticleCourant(CM_Creation, NumeroTable());
      SignalerBaseModifiee();
    }
  }
  uint8_t ident[4];
  // The answer carries 4 bytes of ident in both cases, so success has to be read from the 1 or 0
  // sent beside them.
  octets_le::EcrireU32(ident, IdentCourant());
  EnvoyerReponseRequete(code, cree ? 1 : 0, 4, ident, false);
  // The listeners run last, once the creation is complete, announced and answered. The table's
  // position is held around them.
  if (cree && !ServicesTablesDomaine().ArticleCree.EstVide()) {
    TPosition position(*this);
    ServicesTablesDomaine().ArticleCree.Executer(*this, NumeroCourant());
  }
  return cree;
}

// For a creation turned down before Creer is tried: the requester gets an answer of the same form
// as after a failed one, and no record is touched.
void TTableDomaine::RefuserCreation(uint16_t operation) {
  TTraitementEnCours traitement(CodeRequete(operation));
  RepondreCreation(false, operation);
}

void TTableDomaine::RepondreCreation(bool succes, uint16_t operation) {
  const uint32_t code = CodeRequete(operation);
  uint8_t ident[4];
  octets_le::EcrireU32(ident, IdentCourant());
  EnvoyerReponseRequete(code, succes ? 1 : 0, 4, ident, false);
}

// A value outside the permitted ones still passes if the stored record, or a blank one for number
// 0, holds the same bytes. An old record can thus be saved for a change in another field: with 0
// to 5 permitted and 9 stored, 9 is accepted and 8 refused.
bool TTableDomaine::SontValeursPermises(const uint8_t* article, uint32_t numero) const {
  std::vector<uint8_t> avant;
  for (const TChampTable& c : d_.Champs) {
    if (EstValeurPermise(c, article)) continue;
    // The earlier record is fetched at the first doubtful field and kept for the following ones,
    // so a record whose values are all permitted costs no copy.
    if (avant.empty()) {
      avant.assign(d_.TailleMemoire, 0);
      if (numero != 0)
        CopierArticleXi(Xi(), numero, avant.data());
      else if (d_.Initialiser != nullptr)
        d_.Initialiser(avant.data());
    }
    if (std::memcmp(article + c.Offset, avant.data() + c.Offset, c.Largeur) != 0) return false;
  }
  return true;
}

// Saves the edited buffer over the current record, then announces the change. Callers edit the
// buffer beforehand, so a refusal reads the stored record back into it and the edits are dropped.
// The handle is not tested here and must not be null.
bool TTableDomaine::Reecrire(uint16_t operation, bool remplacerDoublon) {
  PXi xi = Xi();
  TTraitementEnCours traitement(CodeRequete(operation));
  TModificationBase modification;
  if (!SontValeursPermises(xi, NumeroCourant())) {
    RelireArticleCourantXi(xi);
    return false;
  }
  if (!ModifierXi(xi) || StatutXi != 0) {
    // The replacement needs the caller's consent, a registered routine and no replacement already
    // under way. Any other failed save goes straight to the re-read below.
    if (StatutXi == -5 && remplacerDoublon && remplacement_ && !enRemplacement_) {
      // The rejected content is copied out because the replacement routine may move in the table
      // and overwrite the buffer. `enRemplacement_` keeps a save made by that routine from
      // starting a second replacement.
      const std::vector<uint8_t> article(xi, xi + d_.TailleMemoire);
      const uint32_t numero = NumeroCourant();
      enRemplacement_ = true;
      // Lowers the flag on each way out of the block, an exception included; left raised, it would
      // turn off later replacements in this table.
      struct TFinRemplacement {
        bool& enCours;
        ~TFinRemplacement() { enCours = false; }
      } fin{enRemplacement_};
      if (remplacement_(article.data())) return true;
      // The routine may have left another record current, so the one being changed is read back
      // before its buffer is refreshed.
      LireArticleXi(xi, numero);
    }
    RelireArticleCourantXi(xi);  // the buffer shows the record as it stands
    return false;
  }
  NetModifierArticleCourant(CM_Modification, NumeroTable());
  SignalerBaseModifiee();
  return true;
}

// Puts one field in the buffer and saves it through Reecrire. `valeur` is in memory form: a length
// byte and its characters for a text or a code, a record number for a reference, otherwise
// `Largeur` raw bytes. Field 0 is refused, as is a call when no stored record is current.
bool TTableDomaine::ModifierChamp(int16_t champ, const void* valeur, uint16_t operation) {
  PXi xi = Xi();
  if (xi == nullptr || champ < 1 || size_t(champ) >= d_.Champs.size() || !EstArticleXi(xi, NumeroCourant()))
    return false;
  const TChampTable& c = d_.Champs[size_t(champ)];
  // Tested before the buffer is touched, so this refusal leaves nothing to read back.
  if (c.Nature.Genre == TGenreChamp::Reference &&
      !ExisteReference(champ, octets_le::LireU32(static_cast<const uint8_t*>(valeur))))
    return false;
  if (c.Nature.Genre == TGenreChamp::Texte || c.Nature.Genre == TGenreChamp::Code)
    CopierTexteCourtTableDomaine(static_cast<const uint8_t*>(valeur), c.Largeur, xi + c.Offset, c.Largeur,
                                 c.Nature.Rogner);
  else
    std::memcpy(xi + c.Offset, valeur, c.Largeur);
  return Reecrire(operation);
}

bool TTableDomaine::ModifierTexte(int16_t champ, std::string_view texte, uint16_t operation) {
  if (champ < 1 || size_t(champ) >= d_.Champs.size()) return false;
  std::vector<uint8_t> v(d_.Champs[size_t(champ)].Largeur, 0);
  // One byte of the field goes to the length: a 40-character text for a field 31 wide keeps its
  // first 30 characters, without an error.
  const size_t n = std::min(texte.size(), v.size() - 1);
  v[0] = static_cast<uint8_t>(n);
  if (n != 0) std::memcpy(v.data() + 1, texte.data(), n);
  return ModifierChamp(champ, v.data(), operation);
}

bool TTableDomaine::ModifierChampDeIdent(uint32_t ident, int16_t champ, const void* valeur, uint16_t operation) {
  return SurIdent(ident, [&] { return ModifierChamp(champ, valeur, operation); });
}

bool TTableDomaine::ModifierTexteDeIdent(uint32_t ident, int16_t champ, std::string_view texte, uint16_t operation) {
  return SurIdent(ident, [&] { return ModifierTexte(champ, texte, operation); });
}


bool TTableDomaine::ModifierChampDeReference(uint32_t numero, int16_t champ, const void* valeur, uint16_t operation) {
  if (Xi() == nullptr) return false;
  TPosition position(*this);
  return LireArticleXi(Xi(), numero) && ModifierChamp(champ, valeur, operation);
}

void TTableDomaine::TraiterListe(TListeNumeros& liste, uint16_t operation, const std::function<bool()>& traiter) {
  TraiterListeSousCode(liste, CodeRequete(operation), traiter);
}

void TTableDomaine::TraiterListeSousCode(TListeNumeros& liste, uint32_t code, const std::function<bool()>& traiter) {
  // A record that has gone since the list was made fails to be read, so `traiter` is not called
  // for it and its number leaves the list.
  TraiterNumerosSousCode(liste, code, [this, &traiter](uint32_t numero) {
    return LireArticleXi(Xi(), numero) && traiter();
  });
}

// Runs `garder` on the numbers of the list, leaves in it those for which it answered true, and
// sends their idents as the answer. The loop reads a copy because the list is emptied and refilled
// meanwhile. `dansLOrdre` appends in processing order; otherwise AjouterDansListeNumeros chooses
// the place. An empty list, or a table the base does not hold, sends no answer.
void TTableDomaine::TraiterNumerosSousCode(TListeNumeros& liste, uint32_t code,
                                           const std::function<bool(uint32_t)>& garder, bool dansLOrdre) {
  if (Xi() == nullptr || liste.nombre == 0) return;
  TTraitementEnCours traitement(code);
  TPosition position(*this);
  {
    TModificationBase modification;
    TListeNumerosLocale copie(liste);
    ReinitialiserListeNumeros(liste);
    for (uint32_t i = 1; i <= copie.liste.nombre; ++i) {
      const uint32_t numero = DonnerElementListeNumeros(copie.liste, i);
      if (garder(numero)) dansLOrdre ? AjouterEnFinDeListeNumeros(numero, liste) : AjouterDansListeNumeros(numero, liste);
    }
  }
  RepondreIdents(code, liste);
}

void TTableDomaine::ModifierChampListe(TListeNumeros& liste, int16_t champ, const void* valeur, uint16_t operation) {
  TraiterListe(liste, operation, [&] { return ModifierChamp(champ, valeur, operation); });
}

// Saves the buffer without what Reecrire adds: no check of the permitted values, no announcement
// to other stations and no mark on the base as modified.
bool TTableDomaine::EcrireEnMemoire() const { return ModifierXi(Xi()) && StatutXi == 0; }

bool TTableDomaine::ModifierArticle(const uint8_t* article, uint16_t operation, bool remplacerDoublon) {
  PXi xi = Xi();
  if (xi == nullptr || !EstArticleXi(xi, NumeroCourant())) return false;
  std::memcpy(xi + 8, article + 8, d_.TailleMemoire - 8u);  // position and ident stay
  return Reecrire(operation, remplacerDoublon);
}

namespace {
// The records being deleted, outermost first: a cascade that comes back to one of them (a record
// that names itself, a cycle of cascades) leaves it to the deletion already under way.
std::vector<std::pair<const TTableDomaine*, uint32_t>>& SuppressionsEnCours() {
  static std::vector<std::pair<const TTableDomaine*, uint32_t>> enCours;
  return enCours;
}
}  // namespace

// Deletes the current record: checks first, then the table's own cascade, the rules of the fields
// that name the record, the announcement, and at last the removal. It answers false even when the
// record went, and the walks rely on that: false lets Parcourir go on and takes the number out of
// a processed list. A caller that needs the outcome asks Existe.
bool TTableDomaine::Supprimer() {
  PXi xi = Xi();
  if (xi == nullptr) return false;
  TTraitementEnCours traitement(CodeRequete(OP_SUPPRIMER));
  // Remembered because the cascade and the reference rules may move the table to other records.
  // The record is found again by this number after each of them.
  const uint32_t numero = NumeroCourant();
  TModificationBase modification;
  if (numero == 0 || !LireArticleXi(xi, numero)) return false;
  auto& enCours = SuppressionsEnCours();
  const std::pair<const TTableDomaine*, uint32_t> cetArticle{this, numero};
  if (std::find(enCours.begin(), enCours.end(), cetArticle) != enCours.end()) return false;
  if (EstSuppressionRefusee(d_.Extension, numero)) return false;
  enCours.push_back(cetArticle);
  // Takes the entry off on each way out, exceptions included. Deletions nested in this one have
  // removed theirs by then, so the last entry is this record's.
  struct TFinSuppression {
    std::vector<std::pair<const TTableDomaine*, uint32_t>>& enCours;
    ~TFinSuppression() { enCours.pop_back(); }
  } fin{enCours};
  if (cascade_) {
    cascade_();
    // The cascade may have taken the record itself. Nothing is then left to announce or remove,
    // and the buffer no longer describes it.
    if (!LireArticleXi(xi, numero)) return false;
  }
  LibererReferences(d_.Extension, numero);
  // Read again because a rule may have rewritten this very record, when one of its fields named
  // itself, or left another one current. The announcement below works on the buffer's record.
  if (!LireArticleXi(xi, numero)) return false;
  // The hole is written and the deletion announced while the record is still readable.
  NetModifierArticleCourant(CM_Suppression, NumeroTable());
  if (SupprimerXi(xi)) SignalerBaseModifiee();
  return false;
}

// True means that the ident was found, not that the record went: a deletion refused inside
// Supprimer is not reported here.
bool TTableDomaine::SupprimerDeIdent(uint32_t ident) {
  if (Xi() == nullptr) return false;
  TPosition position(*this);
  if (!RechercherParIdent(ident)) return false;
  Supprimer();
  return true;
}

void TTableDomaine::SupprimerListe(TListeNumeros& liste, uint16_t operation) {
  // A deletion answers False: the list goes back empty, a count of 0.
  TraiterListe(liste, operation, [this] { return Supprimer(); });
}

// Parcourir stops at the first true, so `supprimer` has to answer false for the walk to reach the
// next record, as TTableDomaine::Supprimer does.
void TTableDomaine::SupprimerTous(bool (*supprimer)()) {
  TTraitementEnCours traitement(CodeRequete(0x0301));
  TModificationBase modification;
  Parcourir(supprimer);
}

// The routine's own answer is ignored. A number stays in the list if its record still exists
// afterwards, so the list ends up with the records that were not deleted.
void TTableDomaine::SupprimerListeAvec(TListeNumeros& liste, bool (*supprimer)()) {
  TraiterListe(liste, 0x0302, [this, supprimer] {
    const uint32_t numero = NumeroCourant();
    supprimer();
    return Existe(numero);
  });
}

// Here the routine gets the number, and no record is read for it beforehand. Its true means
// deleted, hence the negation: the list keeps what remains, in its original order.
void TTableDomaine::SupprimerListeParNumeros(TListeNumeros& liste, bool (*supprimer)(uint32_t numero)) {
  TraiterNumerosSousCode(liste, CodeRequete(0x0301), [supprimer](uint32_t numero) { return !supprimer(numero); }, true);
}

namespace {
// A key of `d` whose first segment is reference field `c` compared as a number: the records that
// name one record sit together there. 0: none.
int32_t CleCommencantPar(const TDescriptionTable& d, const TChampTable& c) {
  for (size_t k = 1; k <= NombreClesTable(d); ++k) {
    const TSegmentCle& s = CleTable(d, k).Segments[0];
    // A plain number comparator is required because NumerosReferant searches this key by halves
    // with that same comparator. The descending one fits too, since the search follows the
    // comparator's sign and not the size of the numbers.
    if (s.Offset == c.Offset && s.Largeur == 4 &&
        (s.Comparer == ComparerCardinaux || s.Comparer == ComparerEntiers || s.Comparer == ComparerCardinauxDecroissant))
      return int32_t(k);
  }
  return 0;
}
}  // namespace

// Lists the records whose field `champ` names `numero`, sorted by record number whichever way they
// were found: by halves in a key that begins with the field, otherwise by reading the whole table.
// Number 0 names nothing and gives an empty list, as do field 0 and a table the base does not
// hold.
std::vector<uint32_t> TTableDomaine::NumerosReferant(int16_t champ, uint32_t numero) const {
  std::vector<uint32_t> numeros;
  PXi xi = Xi();
  if (xi == nullptr || numero == 0 || champ < 1 || size_t(champ) >= d_.Champs.size()) return numeros;
  const TChampTable& c = d_.Champs[size_t(champ)];
  if (const int32_t cle = CleCommencantPar(d_, c); cle != 0) {
    // The key's positions run in the order of the field: the first position not before
    // `numero`, then the records that hold it.
    const TComparateurCle comparer = CleTable(d_, size_t(cle)).Segments[0].Comparer;
    std::vector<uint8_t> article(static_cast<size_t>(DonnerTailleDeclareeArticleXi(xi)));
    uint8_t valeur[4];
    octets_le::EcrireU32(valeur, numero);
    // The record at a position is copied into `article`, so the search does not go through the
    // table's own buffer.
    const auto comparerA = [&](uint32_t position) {
      CopierArticleALaPositionXi(xi, cle, position, article.data());
      return comparer(article.data() + c.Offset, valeur, 4);
    };
    const uint32_t nombre = Nombre();
    // `haut` starts one past the last position. For field values 2, 5, 5, 9 and number 5: position
    // 3 holds 5, so haut = 3; position 2 holds 5, so haut = 2; position 1 holds 2, so bas = 2.
    // Positions 2 and 3 are then collected and position 4 ends the run. In an empty table both
    // bounds are 1 and nothing is read.
    uint32_t bas = 1, haut = nombre + 1;
    while (bas < haut) {
      const uint32_t milieu = bas + (haut - bas) / 2;
      if (comparerA(milieu) < 0)
        bas = milieu + 1;
      else
        haut = milieu;
    }
    for (uint32_t p = bas; p <= nombre && comparerA(p) == 0; ++p) numeros.push_back(DonnerArticleALaPositionXi(xi, p, cle));
    std::sort(numeros.begin(), numeros.end());
    return numeros;
  }
  TParcoursXi parcours;
  CommencerParcoursXi(parcours, xi, 1);
  const uint8_t* adresse = nullptr;
  while (ParcoursSuivantAdresseXi(parcours, adresse))
    if (octets_le::LireU32(adresse + c.Offset) == numero) numeros.push_back(parcours.numero);
  std::sort(numeros.begin(), numeros.end());
  return numeros;
}

// Looks in the unique keys, from the second on, for another record with the key values of
// `article`. A record with the same ident is the article itself and does not count. 0 means that
// there is none.
uint32_t TTableDomaine::DonnerDoublon(const uint8_t* article) const {
  if (Xi() == nullptr) return 0;
  TPosition position(*this);
  const uint32_t ident = octets_le::LireU32(article + 4);
  for (size_t k = 2; k <= NombreClesTable(d_); ++k)
    if (CleTable(d_, k).Unique && Rechercher(int32_t(k), article) && IdentCourant() != ident) return NumeroCourant();
  return 0;
}

// Saves `article` over record `numero`. Clearing a reference can make two records equal in a
// unique key; the save then fails, `fusion_` receives the other record's number, and this record
// is deleted. True means rewritten. After false, the caller asks Existe whether the record went.
bool TTableDomaine::ReecrireOuFusionner(uint32_t numero, const uint8_t* article) {
  PXi xi = Xi();
  if (xi == nullptr) return false;
  TPosition position(*this);
  if (!LireArticleXi(xi, numero)) return false;
  // The replacement of duplicates is turned off for this save, because a duplicate is merged here
  // instead.
  if (ModifierArticle(article, OP_MODIFIER_ARTICLE, false)) return true;
  const uint32_t autre = DonnerDoublon(article);
  // The search for the duplicate works through the table's buffer, so the record is read again
  // first: `fusion_` is given the other's number and has to find this one current.
  if (autre != 0 && fusion_ && LireArticleXi(xi, numero)) fusion_(autre);
  if (LireArticleXi(xi, numero)) Supprimer();
  return false;
}

namespace {
// A count rather than a flag, because guards may be nested: the default creation is over when the
// outermost guard goes.
int32_t g_creationsParDefaut = 0;
}  // namespace

bool EstCreationParDefautEnCours() { return g_creationsParDefaut > 0; }
TGardeCreationParDefaut::TGardeCreationParDefaut() { ++g_creationsParDefaut; }
TGardeCreationParDefaut::~TGardeCreationParDefaut() { --g_creationsParDefaut; }

void TTableDomaine::CreerParDefaut() {
  if (d_.CreerParDefaut == nullptr || Xi() == nullptr) return;
  TGardeCreationParDefaut enCours;
  TTraitementEnCours traitement(CodeRequete(OP_CREER_PAR_DEFAUT));
  TModificationBase modification;
  d_.CreerParDefaut();
}

// ---------------------------------------------------------------- requests

namespace {
// The engine's own rows: what every family serves unless the table names the operation.
std::vector<uint8_t> ArticleLu(TContexteRequete& c, uint8_t commande) {
  // Turns the record of the request from its file form into memory form, idents becoming record
  // numbers on the way. The vector starts as zeros, so the position kept by VersMemoire is 0.
  std::vector<uint8_t> article(c.Table().Description().TailleMemoire);
  c.Table().VersMemoire(c.Table().DispositionCourante(), c.Octets(0), article.data(), commande);
  return article;
}
inline constexpr TChampRequete ARTICLE_LU[] = {lu::Article};
inline constexpr TRequeteTable LIGNES_MOTEUR[] = {
    {.Operation = OP_CREER_PAR_DEFAUT, .Routine = [](TContexteRequete& c) { return c.Table().CreerParDefaut(), true; }},
    {.Operation = OP_CREER,
     .Disposition = ARTICLE_LU,
     .Routine = [](TContexteRequete& c) { return c.Table().Creer(ArticleLu(c, CM_Creation).data(), c.Operation()); }},
    {.Operation = OP_MODIFIER_ARTICLE,
     .Disposition = ARTICLE_LU,
     .Routine =
         [](TContexteRequete& c) {
           std::vector<uint8_t> article = ArticleLu(c, CM_Modification);
           c.Table().GarderChampsHorsDisposition(c.Table().DispositionCourante(), article.data());
           return c.Table().ModifierArticle(article.data(), c.Operation());
         },
     .Forme = TFormeRequete::Parametre},
    {.Operation = OP_SUPPRIMER,
     // Refused (0) while a reference whose rule refuses it names the record.
     .Routine =
         [](TContexteRequete& c) {
           TTableDomaine& t = c.Table();
           // Supprimer answers false even after a deletion, so the comma expression supplies the
           // true that the requester gets.
           return !EstSuppressionRefusee(t.Description().Extension, t.NumeroCourant()) && (t.Supprimer(), true);
         },
     .Forme = TFormeRequete::Parametre},
    {.Operation = OP_SUPPRIMER_LISTE,
     .Routine = [](TContexteRequete& c) { return c.Table().Supprimer(); },
     .Forme = TFormeRequete::ChaqueDeListe},
};
}  // namespace

bool TTableDomaine::LireValeurChamp(int16_t champ, const uint8_t* fichier, uint16_t largeur, uint8_t* memoire) const {
  const TChampTable& c = d_.Champs[size_t(champ)];
  ChampVersMemoire(champ, fichier, largeur, memoire);
  // An ident that names no record is refused, not taken for "none" (both buffers hold at least
  // the reference's 4 bytes).
  return c.Nature.Genre != TGenreChamp::Reference || octets_le::LireU32(fichier) == 0 ||
         (TenueParBaseCourante(TableReferencee(champ)) != nullptr && octets_le::LireU32(memoire + c.Offset) != 0);
}

const TRequeteTable* TTableDomaine::LigneRequete(uint16_t operation) const {
  const auto de = [operation](const auto& lignes) -> const TRequeteTable* {
    for (const TRequeteTable& l : lignes)
      if (l.Operation == operation) return &l;
    return nullptr;
  };
  // Rows added at run time go before the description's, and these before the engine's, so an
  // operation can be redefined without touching the static tables.
  if (const TRequeteTable* l = de(ajoutees_)) return l;
  if (const TRequeteTable* l = de(d_.Requetes)) return l;
  return LigneMoteur(operation);
}

// Separate from LigneRequete because a row without a routine borrows the engine's for the same
// operation, and has to reach it past the row that hides it.
const TRequeteTable* TTableDomaine::LigneMoteur(uint16_t operation) const {
  for (std::span<const TRequeteTable> lignes : {std::span<const TRequeteTable>(LIGNES_MOTEUR),
                                                 std::span<const TRequeteTable>(lignesChamps_)})
    for (const TRequeteTable& l : lignes)
      if (l.Operation == operation) return &l;
  return nullptr;
}

std::vector<const TRequeteTable*> TTableDomaine::RequetesServies() const {
  std::vector<const TRequeteTable*> lignes;
  const auto ajouter = [&](const auto& source) {
    for (const TRequeteTable& l : source) {
      const uint32_t code = CodeRequete(l.Operation);
      // A code registered on its own is served elsewhere, unless this table made that registration
      // for its rights. Comparing the row's address with LigneRequete's answer leaves out rows
      // hidden by an earlier source.
      const bool ailleurs = EstRequeteEnregistree(code) &&
                            std::find(codesDroits_.begin(), codesDroits_.end(), code) == codesDroits_.end();
      if (LigneRequete(l.Operation) != &l || ailleurs) continue;
      // A row that only gives the engine's row its rights is that row.
      if (l.Routine != nullptr)
        lignes.push_back(&l);
      else if (const TRequeteTable* moteur = LigneMoteur(l.Operation))
        lignes.push_back(moteur);
    }
  };
  ajouter(ajoutees_);
  ajouter(d_.Requetes);
  ajouter(LIGNES_MOTEUR);
  ajouter(lignesChamps_);
  return lignes;
}

// Rows that carry rights get a registration under their full code, beside the one of their family.
// The codes are noted so that RequetesServies can tell them from those of others and
// OublierRequetes can withdraw them.
void TTableDomaine::EnregistrerDroitsRequetes(std::span<const TRequeteTable> lignes) {
  for (const TRequeteTable& l : lignes)
    if (l.Droits != 0) {
      if (std::find(codesDroits_.begin(), codesDroits_.end(), CodeRequete(l.Operation)) == codesDroits_.end())
        codesDroits_.push_back(CodeRequete(l.Operation));
      // The engine of the extension when the request comes: a test may have replaced this one.
      EnregistrerRequete(CodeRequete(l.Operation), l.Droits | RequeteTraitementPropre,
                         [extension = d_.Extension](TRequeteRecue& r) -> uint8_t {
                           TTableDomaine* table = DonnerTableDomaine(extension);
                           return table ? table->TraiterRequete(r.Code(), r.Parametre(), r.Longueur(), r.Donnees()) : 0;
                         });
    }
}

void TTableDomaine::AjouterRequetes(std::span<const TRequeteTable> lignes) {
  // A row for an operation already added takes the old one's place. Rows are copied, but their
  // layout spans still point to the caller's data, which has to live as long as the rows are used.
  for (const TRequeteTable& l : lignes) {
    if (!EstRequeteTableValide(l)) throw std::logic_error("EnregistrerFamilleLignes : ligne invalide");
    auto it = std::find_if(ajoutees_.begin(), ajoutees_.end(),
                           [&](const TRequeteTable& a) { return a.Operation == l.Operation; });
    if (it != ajoutees_.end())
      *it = l;
    else
      ajoutees_.push_back(l);
  }
  EnregistrerDroitsRequetes(lignes);
}

void EnregistrerFamilleLignes(TTableDomaine& table, std::span<const TRequeteTable> lignes) {
  table.AjouterRequetes(lignes);
}

void TTableDomaine::OublierRequetes() {
  for (const TRequeteTable& l : ajoutees_) {
    const uint32_t code = CodeRequete(l.Operation);
    // Just the rows that carried rights had a registration to undo; the others were reached
    // through `ajoutees_` alone, which is emptied at the end.
    const auto it = std::find(codesDroits_.begin(), codesDroits_.end(), code);
    if (it == codesDroits_.end()) continue;
    EnregistrerRequete(code, 0, nullptr);
    codesDroits_.erase(it);
  }
  ajoutees_.clear();
}

uint8_t TTableDomaine::TraiterRequete(uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees) {
  // The low 16 bits are the operation and the high ones the family: 0x00120003 is operation 3 of
  // family 0x12. A code that does not come out the same when rebuilt for this table belongs to
  // another family and is answered 0.
  if (code != CodeRequete(static_cast<uint16_t>(code)) || Xi() == nullptr) return 0;
  const uint16_t operation = static_cast<uint16_t>(code);
  if (const TRequeteTable* ligne = LigneRequete(operation))
    return ExecuterRequete(*ligne, code, parametre, longueur, donnees);
  return 0;
}

// Checks the handle and the row's permission, decodes the request into a context, then runs the
// routine in the way the row's form asks. A failure at one of these steps gives 0, as does a
// routine that answers false.
uint8_t TTableDomaine::ExecuterRequete(const TRequeteTable& ligne, uint32_t code, uint32_t parametre,
                                       uint32_t longueur, const void* donnees) {
  if (Xi() == nullptr || (ligne.Autorise != nullptr && !ligne.Autorise())) return 0;
  // Such a row only adds its permission, already checked above, to the engine's row. The engine's
  // rows have routines, so this call goes one level deep.
  if (ligne.Routine == nullptr) {
    const TRequeteTable* moteur = LigneMoteur(ligne.Operation);
    return moteur != nullptr ? ExecuterRequete(*moteur, code, parametre, longueur, donnees) : 0;
  }
  TContexteRequete requete(*this, ligne, code, parametre, longueur, donnees);
  if (!requete.LireDisposition()) return 0;
  const auto routine = [&] { return ligne.Routine(requete); };
  // The form says what surrounds the routine: nothing for Table, the record given by the parameter
  // for Parametre, a list read beforehand for Liste, and one run per list element for
  // ChaqueDeListe. A list that cannot be read gives 0 without running the routine.
  switch (ligne.Forme) {
    case TFormeRequete::Table:
      return routine() ? 1 : 0;
    case TFormeRequete::Parametre:
      return requete.SurParametre(routine) ? 1 : 0;
    case TFormeRequete::Liste:
      return requete.LireListe() && routine() ? 1 : 0;
    case TFormeRequete::ChaqueDeListe:
      return requete.LireListe() && requete.PourChaque(routine) ? 1 : 0;
  }
  return 0;
}

// ---------------------------------------------------------------- counter

bool TTableDomaine::MettreAJourCompteur() const {
  PXi xi = Xi();
  if (xi == nullptr) return false;
  TPosition position(*this);
  // Key 1 runs by ident, so its last record holds the highest one in use. An empty table has no
  // last record and leaves the counter alone.
  if (!LireDernierXi(xi, 1)) return false;
  const uint32_t ident = IdentCourant();
  if (d_.NumerotationAutomatique) {
    TNetXi* t = Table();
    if (t == nullptr || t->DonnerCompteurIdent() >= ident) return false;
    t->ReleverCompteurIdent(ident);  // the table object's own counter: the base is not changed
    return true;
  }
  int32_t& compteur = Compteur();
  // The counter is raised, not lowered: with a last ident of 57, a counter of 40 becomes 57 and
  // one of 60 stays, so that the idents of records deleted since are not given again.
  if (static_cast<uint32_t>(compteur) >= ident) return false;
  compteur = static_cast<int32_t>(ident);
  SignalerBaseModifiee();
  return true;
}

// ---------------------------------------------------------------- after a read, verifiers

void TTableDomaine::TraiterApresLecture() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // A base being created is left alone here, because CreerContenusParDefautNouvelleBase fills it
  // in the order of the domain's tables.
  if (base == nullptr || Xi() == nullptr || base->EstOperationEnCours(OP_Creation)) return;
  // The description's own hook takes the place of the default rows. Without a hook, a table that
  // has a class gets default rows just when its form is ClasseCommeSimple.
  if (d_.ApresLecture != nullptr)
    d_.ApresLecture();
  else if (d_.Classe == nullptr || d_.Forme == TFormeDeclaration::ClasseCommeSimple)
    CreerParDefaut();
}

namespace {

// One verifier of a description, on the table's current record.
class TVerificationTableDomaine : public TVerificationArticle {
  KORVALE_CLASSE(TVerificationTableDomaine, TVerificationArticle)
 public:
  TVerificationTableDomaine(TTableDomaine& table, const TVerificateurTable& v) : table_(table), v_(v) {}
  TResultat* VerifierUneFois(TOptionsVerificationArticle*) override {
    const uint8_t* article = table_.Article();
    // A record that has gone in the meantime is reported like a sound one: null means there is
    // nothing to say.
    if (article == nullptr || !table_.Existe(table_.NumeroCourant()) || EstSain(article)) return nullptr;
    return ErreurTemporaire(std::string(v_.Texte) + Trace(article));
  }
  // The repair, counted before it runs; the record is checked again after it, at most three times.
  TResultat* VerifierEncore(TOptionsVerificationArticle* options) override {
    if (options->Compteur > 3) {
      options->Continuer = false;
      return nullptr;
    }
    if (v_.Supprimer != nullptr) {
      // A record deleted is checked no further.
      const std::string trace = Trace(table_.Article());
      // The trace was made above because the record's content may no longer be readable after this
      // call.
      const bool supprime = v_.Supprimer();
      options->Continuer = false;
      options->ArretDemande = true;
      const char* texte = supprime ? v_.TexteSupprime : v_.TexteNonSupprime;
      return texte != nullptr ? ErreurTemporaire(texte + trace) : nullptr;
    }
    if (v_.SupprimerArticle) {
      table_.Supprimer();
      options->Continuer = false;
      return nullptr;
    }
    // The repair works on a copy, which ModifierArticle saves or refuses as a whole. Without a
    // repair routine the lost reference is set to 0, unless the rule keeps it, and then the record
    // is saved as it was. A refused save ends the attempts.
    std::vector<uint8_t> article(table_.Article(), table_.Article() + table_.Description().TailleMemoire);
    if (v_.Reparer != nullptr)
      v_.Reparer(article.data(), options->Compteur);
    else if (!v_.GarderPerdue)
      std::memset(article.data() + table_.Description().Champs[size_t(v_.Champ)].Offset, 0, 4);
    if (!table_.ModifierArticle(article.data())) options->Continuer = false;
    return nullptr;
  }

 private:
  std::string Trace(const uint8_t* article) const {
    if (table_.Description().TexteTrace != nullptr) return table_.Description().TexteTrace(article);
    if (!table_.Description().ChampsTrace.empty()) return table_.TexteTraceDeclare(article);
    return "Ident = " + std::to_string(table_.IdentCourant()) + ";";
  }
  bool EstSain(const uint8_t* article) const {
    // The rule's own test decides if there is one. Otherwise field `Champ` is checked as a
    // reference: 0 is sound unless `ZeroPerdu`, a table that is not registered follows
    // `TableAbsenteSaine`, and other numbers must exist in the referenced table.
    if (v_.Verifier != nullptr) return v_.Verifier(article);
    const TTableDomaine* ref = DonnerTableDomaine(table_.Description().Champs[size_t(v_.Champ)].Nature.TableReferencee);
    const uint32_t numero = octets_le::LireU32(article + table_.Description().Champs[size_t(v_.Champ)].Offset);
    if (numero == 0) return !v_.ZeroPerdu;
    if (ref == nullptr) return v_.TableAbsenteSaine;
    return ref->Existe(numero);
  }
  // Both members are references: the engine and the description's rule have to outlive this
  // verifier.
  TTableDomaine& table_;
  const TVerificateurTable& v_;
};

}  // namespace

void TTableDomaine::AjouterVerificateurs(TNetXi& table) {
  // The verifiers are handed over to the table object; this engine keeps no pointer to them.
  for (const TVerificateurTable& v : d_.Verificateurs) table.AjouterVerification(new TVerificationTableDomaine(*this, v));
}

std::string TTableDomaine::TexteTraceDeclare(const uint8_t* article) const { return ::korvale::TexteTraceDeclare(d_, article); }

std::string TexteTraceDeclare(const TDescriptionTable& d, const uint8_t* article) {
  std::string texte;
  // Each field gives its label, " = ", its value and a semicolon, with no space before the next
  // one: `A = 3;B = x;`. Fields other than texts are read as 4-byte numbers, so a traced field
  // must have 4 bytes from its offset.
  for (const TChampTrace& t : d.ChampsTrace) {
    const TChampTable& c = d.Champs[size_t(t.Champ)];
    texte += t.Libelle;
    texte += " = ";
    if (c.Nature.Genre == TGenreChamp::Texte)
      texte += LireTexteCourt(article + c.Offset, size_t(c.Largeur) - 1);
    else
      texte += std::to_string(octets_le::LireU32(article + c.Offset));
    texte += ';';
  }
  return texte;
}

// ---------------------------------------------------------------- mono-file

TTableMonoFichier TTableDomaine::FormeMonoFichier(std::span<const TDispositionFichier> dispositions) {
  // The functions put in the form keep this engine and ask for the table object at each call,
  // because the current base may differ from one call to the next. `dispositions` is a span, so
  // the layouts behind it must outlive the form.
  TTableMonoFichier t;
  auto table = [this] { return dynamic_cast<TNetXiKor*>(Table()); };
  // Layouts of their own (the description's mono-file ones, or the caller's) go through the
  // engine's conversions; without any the table file's records are written as they stand.
  const bool propres = !dispositions.empty() || !d_.DispositionsMonoFichier.empty();
  if (dispositions.empty()) dispositions = DispositionsMonoFichier();
  t.Nombre = [this] { return static_cast<int32_t>(Nombre()); };
  // Writing uses the last layout of the list, while reading picks one by the file's version. 3
  // records of 120 bytes announce 360, computed in 64 bits so that a large table does not
  // overflow.
  t.Taille = [dispositions](int32_t n) { return int64_t(n) * dispositions.back().Taille; };
  t.Ecrire = [this, table, dispositions, propres](TFlux& flux, const TListePerimetre* liste) {
    TNetXiKor* k = table();
    if (!propres) return k != nullptr && k->EcrireEnregistrements(flux, liste);
    const TDispositionFichier* f = &dispositions.back();
    TNetXi::TConversion conversion = [this, f](const uint8_t* m, uint8_t* s, uint8_t c) {
      return VersFichier(*f, m, s, c);
    };
    return k != nullptr && k->EcrireEnregistrements(flux, liste, f->Taille, &conversion);
  };
  // Each record of the file's layout starts from the blank record (command 1), so fields the
  // layout lacks and memory-only bytes take their blank values.
  // The keep-or-drop rule is asked during the conversion, where the file record and the
  // references it lost are known; the loader then drops what it refused.
  t.Lire = [this, table, dispositions](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    const TDispositionFichier* f = &DispositionDeVersionTableDomaine(dispositions, version);
    // In this mode the table may be left unloaded: Passes reads past its records, Correspondances
    // matches the file's idents with the base's. Both still read `nombre` records, so that the
    // stream stands at the next section afterwards.
    if (d_.FichierProfesseur == TFichierProfesseur::Passes && EstModeFichierProfesseur())
      return PasserArticlesMonoFichier(flux, nombre, f->Taille, true);
    if (d_.FichierProfesseur == TFichierProfesseur::Correspondances && EstModeFichierProfesseur())
      return LireCorrespondancesMonoFichier(flux, nombre, version, d_.CleFichierProfesseur,
                                            d_.CreerAbsentFichierProfesseur);
    // `garde` and `perdues` link the two closures below: the conversion sets `garde` for a record
    // and the filter then reads it. This supposes that the loader calls both for one record before
    // going on to the next.
    bool garde = true;
    std::vector<int16_t> perdues;
    TNetXi::TConversion conversion = [this, f, &garde, &perdues](const uint8_t* s, uint8_t* m, uint8_t c) {
      // The number of errors is noted before the conversion, so that dropping the record can cut
      // the list back to it and earlier records' errors stay.
      const size_t erreurs = erreursConversion_.size();
      perdues.clear();
      garde = true;
      if (!VersMemoire(*f, s, m, c, &perdues)) return false;
      // A dropped record's lost references are no error.
      if (d_.GarderMonoFichier && !d_.GarderMonoFichier(m, TLectureArticleFichier{s, perdues})) {
        garde = false;
        erreursConversion_.resize(erreurs);
        return true;
      }
      // Done last, so that a dropped record uses up no ident and the rule above still sees the
      // ident that came from the file.
      if (d_.NouveauxIdentsMonoFichier) octets_le::EcrireU32(m + 4, static_cast<uint32_t>(++Compteur()));
      return true;
    };
    const std::function<bool(const uint8_t*)> garder = [&garde](const uint8_t*) { return garde; };
    TNetXiKor* k = table();
    if (k == nullptr) VerifierLectureFichier(-1);
    k->ChargerEnregistrements(flux, nombre, f->Taille, &conversion, d_.GarderMonoFichier ? &garder : nullptr);
  };
  // Takes the records in the table file's own form, with no conversion and no perimeter, which is
  // the form that Restaurer reloads. Without a table object the snapshot is empty.
  t.Instantane = [table] {
    TFluxMemoire flux;
    if (TNetXiKor* k = table()) k->EcrireEnregistrements(flux, nullptr);
    return flux.Donnees();
  };
  t.Restaurer = [this, table](const std::vector<uint8_t>& octets) {
    TNetXiKor* k = table();
    if (k == nullptr) return;
    // Recreating the table empties it, as Vider does, so the snapshot replaces the content instead
    // of adding to it.
    k->CreerTableXi();
    TFluxMemoire flux(std::string(octets.begin(), octets.end()));
    // The mark of a failed file reading is lowered for this reload, which reads from memory, then
    // put back, so that the earlier failure stays known to the caller.
    const bool echec = EstLectureFichierEchouee();
    DefinirLectureFichierEchouee(false);
    // The count follows from the size: 1200 bytes in records of 120 make 10.
    k->ChargerEnregistrements(flux, static_cast<int32_t>(octets.size() / DispositionCourante().Taille));
    DefinirLectureFichierEchouee(echec);
  };
  t.Vider = [table] {
    if (TNetXiKor* k = table()) k->CreerTableXi();
  };
  return t;
}

void PasserArticlesMonoFichier(TFlux& flux, int32_t nombre, uint16_t taille, bool verifier) {
  std::vector<uint8_t> tampon(taille);
  for (int32_t i = 0; i < nombre; ++i) {
    // A short read throws at once: going on would leave the stream out of step and make the next
    // section start in the middle of a record.
    if (flux.Lire(tampon.data(), taille) != int32_t(taille)) throw EReadError("Erreur de lecture du flux");
    if (verifier) VerifierLectureFichier();
  }
}

void TTableDomaine::LireCorrespondancesMonoFichier(TFlux& flux, int32_t nombre, const TypeVersion& version,
                                                  int32_t cle,
                                                  const std::function<uint32_t(const uint8_t* article)>& absent) {
  // Matches records instead of loading them: a file record is looked for by its ident, then by key
  // `cle`, and failing both is given to `absent`, which answers an ident of the base. The pair is
  // noted even when the base's ident is 0, which records that the file's ident has no counterpart.
  LireArticlesMonoFichier(flux, nombre, version, [&](const uint8_t* lu, uint32_t identFichier) {
    uint32_t identBase = 0;
    if (Xi() != nullptr && (RechercherParIdent(identFichier) || Rechercher(cle, lu)))
      identBase = IdentCourant();
    else if (absent)
      identBase = absent(lu);
    AjouterCorrespondanceIdent(d_.Code, int32_t(identFichier), int32_t(identBase));
  });
}

void TTableDomaine::LireArticlesMonoFichier(
    TFlux& flux, int32_t nombre, const TypeVersion& version,
    const std::function<void(const uint8_t* article, uint32_t identFichier)>& traiter) {
  const TDispositionFichier& f = DispositionMonoFichierDeVersion(version);
  // The same two buffers serve the whole section, so `traiter` must not keep the pointer it
  // receives: the next record overwrites the content.
  std::vector<uint8_t> tampon(f.Taille), lu(d_.TailleMemoire);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    VersMemoire(f, tampon.data(), lu.data(), CM_Creation);
    // The file's ident is taken from the first 4 bytes of the file record, as they stood before
    // the conversion. Mono-file layouts must therefore begin with the ident.
    traiter(lu.data(), octets_le::LireU32(tampon.data()));
    VerifierLectureFichier();
  }
}

void TTableDomaine::DetournerLectureMonoFichier(
    std::function<bool(const TypeVersion& version)> quand,
    std::function<void(TFlux& flux, int32_t nombre, const TypeVersion& version)> lire) {
  TTableMonoFichier forme = FormeMonoFichier();
  // `defaut` is a copy of the reader made before the assignment, so the new reader does not call
  // itself. The other functions of the form are kept as they are.
  forme.Lire = [defaut = forme.Lire, quand = std::move(quand), lire = std::move(lire)](
                   TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (quand(version))
      lire(flux, nombre, version);
    else
      defaut(flux, nombre, version);
  };
  EnregistrerTableMonoFichier(d_.Extension, std::move(forme));
}

// ---------------------------------------------------------------- registration

namespace {
// A base being created gets the default rows of every registered table, in the domain order
// (so a table's defaults can name the records of the tables before it).
void CreerContenusParDefautNouvelleBase(int32_t indice) {
  TKorCustomNetBase* base = DonnerNetBaseKor(indice);
  // Does nothing outside a creation; a base that is loaded gets its default rows through
  // TraiterApresLecture. The base is then made current, because CreerParDefaut works on the
  // current one.
  if (base == nullptr || !base->EstOperationEnCours(OP_Creation)) return;
  TIndiceBaseTemporaire courante(indice);
  TTraitementEnCours traitement(0x80000000u);
  TModificationBase modification;
  for (const TEntreeTableDomaine& entree : ORDRE_TABLES_DOMAINE)
    if (TTableDomaine* table = DonnerTableDomaine(entree.Extension)) table->CreerParDefaut();
}
}  // namespace

namespace {
// The engine is looked up by extension when the row runs, rather than kept as a pointer, so that a
// table replaced since registration is not reached through its old engine.
uint8_t ExecuterLigneSurTable(const char* extension, const TRequeteTable& ligne, uint32_t code, uint32_t parametre,
                              uint32_t longueur, const void* donnees) {
  TTableDomaine* table = DonnerTableDomaine(extension);
  return table != nullptr ? table->ExecuterRequete(ligne, code, parametre, longueur, donnees) : 0;
}
uint32_t ReferenceDansTable(const char* extension, uint32_t ident) {
  const TTableDomaine* table = DonnerTableDomaine(extension);
  return table != nullptr ? table->DonnerReference(ident) : 0;
}
}  // namespace

// Registers a table and connects it to the base declarations, the mono-file sections, the counters
// and the requests. Calling it again with the same description, recognised by its address, keeps
// the engine and renews the connections. Another description for the same extension replaces the
// engine.
TTableDomaine& EnregistrerTableDomaine(const TDescriptionTable& d) {
  // The compile-time check again, with the function pointers the sanitizer build leaves to it.
  if (!EstDescriptionValide(d))
    throw std::logic_error(std::string("EnregistrerTableDomaine : ") + d.Extension + " : description invalide");
  // The extension must stand in the domain's order with the same code, since the default rows of a
  // new base are created by walking that list: a table absent from it would get none.
  const int32_t rang = DonnerRangTableDomaine(d.Extension);
  if (rang < 0 || ORDRE_TABLES_DOMAINE[size_t(rang)].Code != d.Code)
    throw std::logic_error(std::string("EnregistrerTableDomaine : ") + d.Extension +
                           " : code absent de l'ordre des tables");
  for (const TChampTable& c : d.Champs)
    if (!EstRegleSuppressionValide(c.Nature))
      throw std::logic_error(std::string("EnregistrerTableDomaine : ") + d.Extension + "." + c.Nom +
                             " : r\xE8gle de suppression absente");
  // Rows of families no table owns may name a table or a reference to one: through this engine.
  DefinirTablesDesLignes({.Executer = ExecuterLigneSurTable, .Reference = ReferenceDansTable});
  auto& tables = RegistreTablesDomaine().tables;
  auto it = tables.find(std::string_view(d.Extension));
  if (it == tables.end() || &it->second->Description() != &d) {
    // A base's tables read and convert their records through the table that declared them: the
    // table is replaced only once no base holds it, never freed under one.
    if (it != tables.end() && it->second->EstTenueParUneBase())
      throw std::logic_error(std::string("EnregistrerTableDomaine : ") + d.Extension +
                             " : table d\xE9j\xE0 tenue par une base, enregistr\xE9" "e \xE0 nouveau");
    const char* unite = RegistreTablesDomaine().uniteEnDemarrage;
    if (it == tables.end() && unite != nullptr) RegistreTablesDomaine().unites.emplace(d.Extension, std::make_pair(unite, &d));
    it = tables.insert_or_assign(d.Extension, std::make_unique<TTableDomaine>(d)).first;
    // From here on, what TableReferencee, ChampsReferant and the table accessors kept is out of
    // date, including pointers to an engine just replaced; they compare this number before using
    // it.
    ++g_generationRegistre;
  }
  TTableDomaine* table = it->second.get();
  DonnerServicesDomaineBase().ContenusNouvelleBase.Enregistrer("TableDomaine", CreerContenusParDefautNouvelleBase);
  // Runs when a base declares its tables. A table with a last version (`Jusqua`) is left out of
  // later bases, and its handle there stays null, which the functions above read as not held.
  EnregistrerDeclarationTableDomaine(d.Extension, [table](TKorCustomNetBase& base) {
    const auto& jusqua = table->Description().Jusqua;
    if (jusqua[0] == 0 || EstVersionAvantDisposition(base.DonnerVersion(), jusqua)) table->Declarer(base);
  });
  if (EmplacementMonoFichier(d.Extension) >= 0) EnregistrerTableMonoFichier(d.Extension, table->FormeMonoFichier());
  if (d.Compteur >= 0 && std::find(COMPTEURS_TABLES_NETTOYEES.begin(), COMPTEURS_TABLES_NETTOYEES.end(), d.Compteur) !=
                             COMPTEURS_TABLES_NETTOYEES.end())
    AssocierCompteurTable(d.Compteur, table->Nom());
  if (d.Famille != 0) {
    table->EnregistrerDroitsRequetes(d.Requetes);
    // The family fills the high 16 bits: family 5 covers the codes 0x00050000 to 0x0005FFFF.
    const uint32_t famille = uint32_t(d.Famille) << 16;
    // The table's operations open their own brackets (they also run outside requests).
    EnregistrerFamilleRequetes(famille, RequeteTraitementPropre, [table](TRequeteRecue& r) {
      return table->TraiterRequete(r.Code(), r.Parametre(), r.Longueur(), r.Donnees());
    });
  }
  return *table;
}

std::vector<TChampReferant> ChampsReferant(std::string_view extension) {
  // Asked on every deletion: kept per extension until the registry changes.
  static std::map<std::string, std::vector<TChampReferant>, std::less<>> memoire;
  static uint64_t generation = 0;
  if (generation != g_generationRegistre) {
    memoire.clear();
    generation = g_generationRegistre;
  }
  auto it = memoire.find(extension);
  if (it != memoire.end()) return it->second;
  // The fields come out table by table, then by field number, so those of one table stand side by
  // side. AppliquerReglesSuppression relies on this to group them.
  std::vector<TChampReferant> champs;
  for (const auto& [ext, table] : RegistreTablesDomaine().tables) {
    const auto& liste = table->Description().Champs;
    for (size_t i = 1; i < liste.size(); ++i)
      if (liste[i].Nature.Genre == TGenreChamp::Reference && liste[i].Nature.TableReferencee != nullptr &&
          extension == liste[i].Nature.TableReferencee)
        champs.push_back({table.get(), int16_t(i)});
  }
  return memoire.emplace(std::string(extension), std::move(champs)).first->second;
}

bool EstSuppressionRefusee(std::string_view extension, uint32_t numero) {
  if (numero == 0) return false;
  // One referring record under the Refuser rule is enough to refuse. Just the fields that
  // ChampsReferant lists are asked; references by kind are not looked at here.
  for (const TChampReferant& r : ChampsReferant(extension))
    if (r.Description().Nature.Regle == TRegleSuppression::Refuser && !r.Table->NumerosReferant(r.Champ, numero).empty())
      return true;
  return false;
}

// For a table whose reference is a pair of fields: a 1-byte kind says which table the number
// belongs to. A key that begins with the kind and then the number gives the records directly;
// without such a key, the whole table is read for each matching kind.
std::vector<uint32_t> TTableDomaine::NumerosReferantParGenre(std::string_view extension, uint32_t numero) const {
  const TReferenceParGenre* r = d_.ReferenceParGenre;
  std::vector<uint32_t> numeros;
  if (r == nullptr || numero == 0 || Xi() == nullptr) return numeros;
  const TChampTable& genre = d_.Champs[size_t(r->ChampGenre)];
  const TChampTable& champ = d_.Champs[size_t(r->Champ)];
  int32_t cle = 0;
  for (size_t k = 1; k <= NombreClesTable(d_) && cle == 0; ++k) {
    const TSegmentCle* s = CleTable(d_, k).Segments;
    if (s[0].Offset == genre.Offset && s[0].Largeur == 1 && s[1].Comparer != nullptr && s[1].Offset == champ.Offset &&
        s[1].Largeur == 4)
      cle = int32_t(k);
  }
  // Kind by kind, in the order the description lists them.
  for (const TGenreReference& g : r->Genres) {
    // Several kinds may name the same table, so the loop goes on after a match and their records
    // are put end to end.
    if (extension != g.Table) continue;
    std::vector<uint32_t> ceux;
    if (cle != 0) {
      // The model is all zeros but for the two searched fields. With kind 3 and number 40,
      // comparing 2 segments keeps the run of records that begin with (3, 40).
      std::vector<uint8_t> modele(d_.TailleMemoire);
      modele[genre.Offset] = g.Genre;
      octets_le::EcrireU32(modele.data() + champ.Offset, numero);
      ceux = NumerosPrefixeCle(cle, modele.data(), 2);
    } else {
      ceux = Numeros(1, [&] {
        return Article()[genre.Offset] == g.Genre && octets_le::LireU32(Article() + champ.Offset) == numero;
      });
    }
    numeros.insert(numeros.end(), ceux.begin(), ceux.end());
  }
  return numeros;
}

namespace {
// The tables that name records by a kind (`ReferenceParGenre`), kept until the registry changes.
const std::vector<TTableDomaine*>& TablesReferantParGenre() {
  static std::vector<TTableDomaine*> tables;
  static uint64_t generation = 0;
  if (generation != g_generationRegistre) {
    tables.clear();
    for (const auto& [ext, table] : RegistreTablesDomaine().tables)
      if (table->Description().ReferenceParGenre != nullptr) tables.push_back(table.get());
    generation = g_generationRegistre;
  }
  return tables;
}

// The rules of the kinds naming record `numero` of the table of `extension`, over the tables
// `dans` accepts: each naming record deleted (`Cascade`) or its number cleared (`Effacer`), a
// table's records in one modification bracket.
template <class Filtre>
void AppliquerReglesParGenre(std::string_view extension, uint32_t numero, Filtre dans, TBilanEffacementReferences& bilan) {
  // Copied, because the kept list is rebuilt when the registry has changed and the deletions below
  // call back into code that asks for it.
  const std::vector<TTableDomaine*> tables = TablesReferantParGenre();
  for (TTableDomaine* t : tables) {
    if (!dans(*t)) continue;
    const std::vector<uint32_t> numeros = t->NumerosReferantParGenre(extension, numero);
    if (numeros.empty()) continue;
    const TReferenceParGenre& r = *t->Description().ReferenceParGenre;
    const TChampTable& genre = t->Description().Champs[size_t(r.ChampGenre)];
    const TChampTable& champ = t->Description().Champs[size_t(r.Champ)];
    TTableDomaine::TPosition position(*t);
    TModificationBase modification;
    std::vector<uint8_t> copie(t->Description().TailleMemoire);
    for (uint32_t n : numeros) {
      // An earlier deletion may have taken the record, or changed it.
      if (!CopierArticleXi(t->Xi(), n, copie.data()) || octets_le::LireU32(copie.data() + champ.Offset) != numero)
        continue;
      // The kind is read again from the copy: a record changed since the list was made may hold
      // the same number for another table, and must then be left alone.
      const TGenreReference* g = GenreReference(r.Genres, copie[genre.Offset]);
      if (g == nullptr || extension != g->Table) continue;
      if (g->Regle == TRegleSuppression::Cascade) {
        LireArticleXi(t->Xi(), n);
        t->Supprimer();
        // Supprimer gives the same answer whether or not the record went, so the count relies on
        // Existe.
        if (!t->Existe(n)) ++bilan.Supprimes;
        continue;
      }
      // Just the number is cleared. The kind stays, so the record still says which sort of
      // reference it had.
      octets_le::EcrireU32(copie.data() + champ.Offset, 0);
      if (t->ReecrireOuFusionner(n, copie.data()))
        ++bilan.Reecrits;
      else if (!t->Existe(n))
        ++bilan.Supprimes;
    }
  }
}

// The rules of the fields naming record `numero` of the table of `extension`, over the referring
// tables `dans` accepts; those of the kinds first.
template <class Filtre>
TBilanEffacementReferences AppliquerReglesSuppression(std::string_view extension, uint32_t numero, Filtre dans) {
  TBilanEffacementReferences bilan;
  if (numero == 0) return bilan;
  AppliquerReglesParGenre(extension, numero, dans, bilan);
  // A copy of the list, since the next line removes from it the tables that `dans` refuses, and
  // the deletions below ask for ChampsReferant again.
  std::vector<TChampReferant> champs = ChampsReferant(extension);
  std::erase_if(champs, [&](const TChampReferant& r) { return !dans(*r.Table); });
  // The cascades first: a record deleted is not rewritten for its other references.
  for (const TChampReferant& r : champs) {
    if (r.Description().Nature.Regle != TRegleSuppression::Cascade) continue;
    TTableDomaine& table = *r.Table;
    TTableDomaine::TPosition position(table);
    // Supprimer calls LibererReferences for each record it deletes, so one deletion can spread
    // through several tables before the loop goes on. The numbers were listed before that, hence
    // the second look at the record.
    for (uint32_t n : table.NumerosReferant(r.Champ, numero)) {
      // An earlier deletion may have taken the record, or changed it.
      if (!LireArticleXi(table.Xi(), n) || octets_le::LireU32(table.Article() + r.Description().Offset) != numero)
        continue;
      table.Supprimer();
      if (!table.Existe(n)) ++bilan.Supprimes;
    }
  }
  // Then the clearings, each record rewritten once with every field of its table that names it.
  const TTableDomaine* faite = nullptr;
  for (size_t i = 0; i < champs.size(); ++i) {
    if (champs[i].Description().Nature.Regle != TRegleSuppression::Effacer || champs[i].Table == faite) continue;
    // Comparing with the last table treated is enough to avoid doing one twice, because the fields
    // of one table follow each other in `champs`.
    faite = champs[i].Table;
    TTableDomaine& table = *champs[i].Table;
    std::vector<const TChampTable*> effaces;
    std::vector<uint32_t> numeros;
    for (size_t j = i; j < champs.size() && champs[j].Table == &table; ++j) {
      if (champs[j].Description().Nature.Regle != TRegleSuppression::Effacer) continue;
      effaces.push_back(&champs[j].Description());
      const std::vector<uint32_t> ceux = table.NumerosReferant(champs[j].Champ, numero);
      numeros.insert(numeros.end(), ceux.begin(), ceux.end());
    }
    // A record that names the deleted one in two fields comes from both searches: 7, 9 and 7
    // become 7 and 9, and record 7 is saved once with both fields cleared.
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    std::vector<uint8_t> copie(table.Description().TailleMemoire);
    for (uint32_t n : numeros) {
      // A merge before may have taken the record.
      if (!CopierArticleXi(table.Xi(), n, copie.data())) continue;
      // Tested field by field: the record may name the deleted one in a single field and another
      // record in the next, which has to stay.
      for (const TChampTable* c : effaces)
        if (octets_le::LireU32(copie.data() + c->Offset) == numero) octets_le::EcrireU32(copie.data() + c->Offset, 0);
      if (table.ReecrireOuFusionner(n, copie.data()))
        ++bilan.Reecrits;
      else if (!table.Existe(n))
        ++bilan.Supprimes;
    }
  }
  return bilan;
}
}  // namespace

TBilanEffacementReferences LibererReferences(std::string_view extension, uint32_t numero) {
  return AppliquerReglesSuppression(extension, numero, [](const TTableDomaine&) { return true; });
}

TBilanEffacementReferences LibererReferencesDans(std::string_view extension, uint32_t numero, std::string_view dans) {
  return AppliquerReglesSuppression(extension, numero,
                                    [dans](const TTableDomaine& t) { return dans == t.Description().Extension; });
}

TServicesTablesDomaine& ServicesTablesDomaine() {
  static TServicesTablesDomaine services;
  return services;
}

TTableDomaine* DonnerTableDomaine(std::string_view extension) {
  auto& tables = RegistreTablesDomaine().tables;
  const auto it = tables.find(extension);
  return it == tables.end() ? nullptr : it->second.get();
}

void DefinirUniteEnDemarrage(const char* unite) { RegistreTablesDomaine().uniteEnDemarrage = unite; }

const char* UniteDeTable(std::string_view extension) {
  const auto& unites = RegistreTablesDomaine().unites;
  const auto it = unites.find(extension);
  const TTableDomaine* table = DonnerTableDomaine(extension);
  if (it == unites.end() || table == nullptr || &table->Description() != it->second.second) return nullptr;
  return it->second.first;
}

std::vector<TTableDomaine*> TablesDomaineEnregistrees() {
  std::vector<TTableDomaine*> tables;
  for (const auto& entree : RegistreTablesDomaine().tables) tables.push_back(entree.second.get());
  return tables;
}

namespace {
// A table already found by an accessor, kept by the address of its description.
struct TTableConnue {
  const TDescriptionTable* description = nullptr;
  TTableDomaine* table = nullptr;
  uint64_t generation = 0;
};
// The accessor's search when `connue` does not hold its table (first use, or the registry
// changed): apart, so that the kept answer costs no more than its check.
[[gnu::noinline]] TTableDomaine& TrouverTableDomaine(const TDescriptionTable& description, void (*initialiser)(),
                                                     TTableConnue& connue) {
  // `initialiser` runs when no table, or one with another description, stands under the extension,
  // and it has to register this description. If it did not, an exception is thrown rather than
  // another table's engine returned.
  TTableDomaine* table = DonnerTableDomaine(description.Extension);
  if (table == nullptr || &table->Description() != &description) {
    initialiser();
    table = DonnerTableDomaine(description.Extension);
  }
  if (table == nullptr || &table->Description() != &description)
    throw std::logic_error(std::string("TableDomaineEnregistree : ") + description.Extension + " : non enregistr\xE9" "e");
  // The generation is read after `initialiser`, which may have changed it by registering; an
  // earlier value would make this answer look out of date at the next call.
  connue = {&description, table, g_generationRegistre};
  return *table;
}
}  // namespace

TTableDomaine& TableDomaineEnregistree(const TDescriptionTable& description, void (*initialiser)()) {
  // Every table accessor comes here on each call: the tables already found are kept by the
  // address of their description, per thread, and forgotten with any change of the registry.
  constexpr size_t PLACES = 1024;
  thread_local TTableConnue connues[PLACES];
  // The address, divided by its alignment, chooses one of the 1024 places. Two descriptions
  // falling on the same place push each other out, which costs a search but gives no wrong answer,
  // because the full address is compared below.
  TTableConnue& connue = connues[(reinterpret_cast<uintptr_t>(&description) / alignof(TDescriptionTable)) % PLACES];
  if (connue.description == &description && connue.generation == g_generationRegistre) [[likely]]
    return *connue.table;
  return TrouverTableDomaine(description, initialiser, connue);
}

namespace {
const TTableDomaine* TableServie(std::string_view extension) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && t->Xi() != nullptr ? t : nullptr;
}
}  // namespace

uint32_t DonnerReferenceTableServie(std::string_view extension, uint32_t ident) {
  // When no table serves the extension, the ident is answered unchanged, as ReferenceVersMemoire
  // keeps it in the record. DonnerIdentTableServie does the same the other way, so such a value
  // survives the round trip.
  const TTableDomaine* t = ident == 0 ? nullptr : TableServie(extension);
  return t == nullptr ? ident : t->DonnerReference(ident);
}
uint32_t DonnerIdentTableServie(std::string_view extension, uint32_t numero) {
  const TTableDomaine* t = numero == 0 ? nullptr : TableServie(extension);
  return t == nullptr ? numero : t->DonnerIdent(numero);
}
bool ExisteDansTableServie(std::string_view extension, uint32_t numero) {
  // Where the table is not served the answer is true, since nothing can be checked.
  // ExisteDansTableDomaine answers false in that case for a number other than 0.
  const TTableDomaine* t = numero == 0 ? nullptr : TableServie(extension);
  return t == nullptr || t->Existe(numero);
}

uint32_t DonnerReferenceIdentFichierServie(const char* extension, uint32_t ident) {
  if (extension == nullptr) return 0;
  // Without a table in the current base, the file's ident is kept as it is and no correspondence
  // is looked up.
  if (TableServie(extension) == nullptr) return ident;
  return DonnerReferenceIdentFichier(extension, static_cast<int32_t>(ident));
}

bool ExisteDansTableDomaine(std::string_view extension, uint32_t numero) {
  if (numero == 0) return true;
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && t->Existe(numero);
}

uint32_t DonnerNumeroCourantTableDomaine(std::string_view extension) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && t->Xi() != nullptr ? t->NumeroCourant() : 0;
}

void TComparaisonDeuxBases::Difference(const std::string& texte) {
  CumulerErreur(ErreurTemporaire(texte), cumul_,
                "Diff\xE9rence rep\xE9r\xE9" "e sur l'article d'Ident = " + std::to_string(ident_));
}
void TComparaisonDeuxBases::Champ(std::string_view nom, const std::string& v1, const std::string& v2) {
  if (v1 != v2)
    Difference("Article1." + std::string(nom) + " = " + v1 + " et Article2." + std::string(nom) + " = " + v2);
}
void TComparaisonDeuxBases::Reference(std::string_view nom, std::string_view extension, uint32_t numero1,
                                      uint32_t numero2) {
  const TTableDomaine* table = DonnerTableDomaine(extension);
  // The same record may have different numbers in two bases, so idents are compared. A number is
  // resolved with its own base made current for that call; an index outside the range uses the
  // base already current.
  const auto ident = [table](int32_t base, uint32_t numero) -> uint32_t {
    if (numero == 0 || table == nullptr) return 0;
    if (base < 0 || base >= NOMBRE_BASES) return table->DonnerIdent(numero);
    TIndiceBaseTemporaire indice(base);
    return table->DonnerIdent(numero);
  };
  Champ(nom, std::to_string(ident(base1_, numero1)), std::to_string(ident(base2_, numero2)));
}

void TComparaisonDeuxBases::Champs(std::span<const TChampTable> champs, const uint8_t* article1,
                                   const uint8_t* article2) {
  for (const TChampTable& champ : champs) {
    const uint8_t* a = article1 + champ.Offset;
    const uint8_t* b = article2 + champ.Offset;
    // Unchecked reads: fields of two whole memory records.
    if (champ.Nature.Genre == TGenreChamp::Reference) {
      Reference(std::string(champ.Nom) + "(Ident)", champ.Nature.TableReferencee, octets_le::LireU32(a),
                octets_le::LireU32(b));
      continue;
    }
    const auto texte = [&champ](const uint8_t* o) -> std::string {
      if (champ.Nature.Genre == TGenreChamp::Texte) return LireTexteCourt(o, champ.Largeur - 1u);
      // The width stands for the type: 8 bytes are a date, 1 byte a yes or no, and the rest are
      // read as 4-byte signed numbers.
      if (champ.Largeur == 8) return DateCourteVersTexte(octets_le::LireDouble(o));
      if (champ.Largeur == 1) return o[0] != 0 ? "True" : "False";
      return std::to_string(static_cast<int32_t>(octets_le::LireU32(o)));
    };
    Champ(champ.Nom, texte(a), texte(b));
  }
}

uint32_t DonnerReferenceIdentFichier(std::string_view extension, int32_t ident) {
  const TTableDomaine* t = DonnerTableDomaine(extension);
  if (t == nullptr || ident == 0) return 0;
  // The translation replaces `ident` by the base's own, or by 0 when the file's ident has no
  // counterpart; that is why it is tested again below.
  if (ExistentCorrespondances() && !TraduireIdentFichier(ident, t->Description().Code)) return 0;
  return ident != 0 ? t->DonnerReference(static_cast<uint32_t>(ident)) : 0;
}

void MettreAJourCompteursTablesDomaine() {
  // Works on the current base alone; a table that this base does not hold is passed over.
  for (auto& [extension, table] : RegistreTablesDomaine().tables) table->MettreAJourCompteur();
}

void SignalerBaseModifiee() { DonnerServicesDomaineBase().BaseModifiee.Executer(); }

bool EstReferenceVers(std::string_view extension, uint32_t numero, std::string_view dans) {
  for (const TChampReferant& r : ChampsReferant(extension))
    if (dans == r.Table->Description().Extension && !r.Table->NumerosReferant(r.Champ, numero).empty()) return true;
  return false;
}

KORVALE_ATTEINDRE_CROCHETS(TableDomaine_ServicesTablesDomaine, ServicesTablesDomaine())

}  // namespace korvale
