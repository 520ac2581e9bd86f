/*
 * Keeps a table of fixed-size records in memory in step with its slice of a file: a header, one
 * slot filled with 0xFF, then one slot per record or hole. Loading turns slots into records and
 * lists the holes. Saving builds a compact slice, and the records take their new offsets only once
 * it is on disk. In service, Creer, Modifier and Detruire change memory and go through
 * NetModifier, which writes the slot and notifies; AppliquerModif applies a received change to
 * memory. The holes list, the counter, tampon_ and the pending offsets are shared by these paths.
 */
#include "netbase/NetXi.h"

#include "foundation/values/Octets.h"
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"
#include "netbase/NotificationsModification.h"

namespace korvale {
namespace {

// The bytes of an open file, read in chunks of 1 MiB (a slot longer than that in one chunk of its
// own) through a buffer the thread keeps: a base reads its tables one after the other, and the
// buffer's pages stay in memory and in the caches from one table to the next. A mapping of each
// whole file faulted every page of it and unmapped them after the read: on a 57 MB base that
// took four times as long as reading the same bytes through the kept buffer. A read from within
// another one's (a hook that reads a table) takes a buffer of its own.
class TLecteurMorceaux {
 public:
  static constexpr size_t kTailleMorceau = size_t{1} << 20;
  // Claims the thread's buffer when it is free. Otherwise tampon_ stays null until Assurer points
  // it to propre_.
  TLecteurMorceaux(int fd, size_t taille) : fd_(fd), taille_(taille) {
    if (!Partage().pris) {
      Partage().pris = true;
      tampon_ = &Partage();
    }
  }
  // Only the reader that claimed the thread's buffer gives it back: a nested reader must not
  // release it while the outer one still reads from it.
  ~TLecteurMorceaux() {
    if (tampon_ == &Partage()) Partage().pris = false;
  }
  // A copy would hold the same claim on the thread's buffer, and the first of the two destroyed
  // would release it under the other.
  TLecteurMorceaux(const TLecteurMorceaux&) = delete;
  TLecteurMorceaux& operator=(const TLecteurMorceaux&) = delete;

  // The n bytes from `position` (within the file's size), valid until the next call; null when
  // they cannot be read (a read error, or a file that became shorter).
  const uint8_t* Octets(uint64_t position, size_t n) {
    // The range must lie whole in the chunk held; a slot cut by the chunk's end starts a new chunk
    // at its own position. With slots of 100 from position 100, the first chunk covers 100 to
    // 1048676; the slot at 1048600 would end at 1048700, so it is read again as the start of the
    // next chunk.
    if (position >= debut_ && position + n <= debut_ + remplis_) return tampon_->octets.get() + (position - debut_);
    // Forgets the held range before the buffer is overwritten, so that a read failing halfway
    // cannot leave old bounds on mixed bytes.
    remplis_ = 0;
    // Asks for a chunk, or what is left of the file if less, but never under n. The subtraction is
    // unsigned, so position must not pass the file's size.
    const size_t voulu = std::max<size_t>(n, std::min<uint64_t>(kTailleMorceau, taille_ - position));
    Assurer(voulu);
    // pread may give fewer bytes than asked, hence the loop. A result of 0 means the file now ends
    // earlier than taille_ says, and counts as a failure.
    for (size_t lus = 0; lus < voulu;) {
      const ssize_t r = ::pread(fd_, tampon_->octets.get() + lus, voulu - lus, static_cast<off_t>(position + lus));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return nullptr;
      lus += static_cast<size_t>(r);
    }
    debut_ = position;
    remplis_ = voulu;
    return tampon_->octets.get();
  }

 private:
  struct TTampon {
    std::unique_ptr<uint8_t[]> octets;  // left uninitialised: every byte is read into before use
    size_t capacite = 0;
    // True while a reader uses the thread's buffer. The buffer is thread_local, so the flag needs
    // no lock.
    bool pris = false;
  };
  static TTampon& Partage() {
    thread_local TTampon tampon;
    return tampon;
  }
  // At least n bytes, by powers of two from 4 KiB: a thread that reads small files only keeps a
  // small buffer, and growing to a chunk takes a few steps.
  void Assurer(size_t n) {
    if (tampon_ == nullptr) tampon_ = &propre_;
    if (tampon_->capacite >= n) return;
    size_t c = 4096;
    while (c < n) c *= 2;
    // The old block is freed before the new one is allocated, so both are never held at once. Its
    // bytes are lost, which Octets allows for by refilling from the start. The capacity is zeroed
    // first so that it stays true if the allocation throws.
    tampon_->octets.reset();
    tampon_->capacite = 0;
    tampon_->octets.reset(new uint8_t[c]);
    tampon_->capacite = c;
  }
  int fd_;
  size_t taille_;
  TTampon* tampon_ = nullptr;
  // Used only by a reader that found the thread's buffer taken.
  TTampon propre_;
  // With remplis_, the file range now in the buffer: from debut_ up to, not including, debut_ +
  // remplis_.
  uint64_t debut_ = 0;
  size_t remplis_ = 0;
};

// The bytes of a whole file already in memory.
struct TOctetsEnMemoire {
  // Borrowed: the bytes must outlive the reading.
  const uint8_t* octets;
  // Same call as TLecteurMorceaux::Octets, so that LireTrancheDepuis accepts either source. It
  // checks no bounds, as that loop has already compared the slot's end with the size.
  const uint8_t* Octets(uint64_t position, size_t) const { return octets + position; }
};

using namespace octets_le;

// Value of debut_ meaning that the start of the data has not yet been asked from the file;
// DonnerDebut replaces it.
constexpr uint32_t kDebutDuFichier = 0xFFFFFFFFu;


// A slot is a hole only when all its bytes are 0xFF, the pattern NetModifierCorps writes for a
// deletion. One other byte makes it a record.
bool EstTrou(const uint8_t* p, uint32_t taille) {
  for (uint32_t i = 0; i < taille; ++i)
    if (p[i] != 0xFF) return false;
  return true;
}

std::string Texte(int64_t n) { return std::to_string(n); }


// The records of `slots` take their new file offsets, in one pass over them (the position key
// sorted again once when many moved); one modification each when a unique key holds the
// position.
void ReadresserArticles(PXi xi, const std::vector<std::pair<uint32_t, uint32_t>>& slots) {
  if (xi == nullptr || slots.empty()) return;
  std::vector<uint32_t> numeros(slots.size());
  // Packed offsets, 4 bytes each, in the same order as numeros: record i has its offset at byte 4
  // * i.
  std::vector<uint8_t> positions(slots.size() * 4);
  for (size_t i = 0; i < slots.size(); ++i) {
    numeros[i] = slots[i].first;
    EcrireU32(positions.data() + 4 * i, slots[i].second);
  }
  // The bulk write does the whole job when it is accepted; otherwise the loop below rewrites the
  // records one at a time.
  if (EcrireChampArticlesXi(xi, TEnteteArticleNetXi::OFFSET_POSITION, 4, numeros.data(), numeros.size(),
                            positions.data()))
    return;
  // The loop moves the table's current record, hence the guard around it.
  TGardePositionXi position(xi);
  for (const auto& [numero, p] : slots) {
    LireArticleXi(xi, numero);
    TEnteteArticleNetXi::DefinirPosition(xi, p);
    ModifierXi(xi);
  }
}

}  // namespace

// ---------------------------------------------------------------- writer

TEcrivainFichierTranche::TEcrivainFichierTranche(const std::string& chemin)
    : fd_(::open(chemin.c_str(), O_RDWR | O_CLOEXEC)) {}

// The descriptor is negative when the opening failed; there is then nothing to close, and
// EcrireToutA refuses each write.
TEcrivainFichierTranche::~TEcrivainFichierTranche() {
  if (fd_ >= 0) ::close(fd_);
}

// Writes all the bytes or returns false; after a false, a first part of them may already be in the
// file. An interrupted call is tried again, and a short write goes on from where it stopped. A
// size of 0 succeeds without writing.
bool EcrireToutA(int descripteur, int64_t offset, const uint8_t* donnees, uint32_t taille) {
  if (descripteur < 0 || offset < 0) return false;
  uint32_t fait = 0;
  while (fait < taille) {
    const ssize_t n = ::pwrite(descripteur, donnees + fait, taille - fait, offset + fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<uint32_t>(n);
  }
  return true;
}

bool TEcrivainFichierTranche::EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) {
  return EcrireToutA(fd_, offset, donnees, taille);
}

// ---------------------------------------------------------------- modification record

std::vector<uint8_t> TEnregistrementModification::VersOctets() const {
  std::vector<uint8_t> o(TAILLE_ENREGISTREMENT_MODIFICATION, 0);
  // The text has bytes 1 to 19, just before the command at byte 20. An origin of 25 characters is
  // stored with length 19 and loses its last 6.
  const size_t l = std::min<size_t>(origine.size(), 19);
  o[0] = static_cast<uint8_t>(l);
  std::memcpy(o.data() + 1, origine.data(), l);
  o[20] = commande;
  EcrireU32(o.data() + 28, designation);
  // Data beyond 2048 bytes are cut; shorter data leave the zeros the vector was made with.
  std::memcpy(o.data() + 32, donnees.data(), std::min<size_t>(donnees.size(), 2048));
  return o;
}

bool TEnregistrementModification::DepuisOctets(const uint8_t* octets, size_t taille) {
  // The length byte is checked because a value above 19 would take the command's byte and those
  // after it as text.
  if (octets == nullptr || taille != TAILLE_ENREGISTREMENT_MODIFICATION || octets[0] > 19) return false;
  origine.assign(reinterpret_cast<const char*>(octets + 1), octets[0]);
  commande = octets[20];
  designation = LireU32(octets + 28);
  // Takes the whole data area, zero padding included, so donnees may come back longer than the
  // slot that was sent. AppliquerModif copies at most one slot of it.
  donnees.assign(octets + 32, octets + TAILLE_ENREGISTREMENT_MODIFICATION);
  return true;
}

// ---------------------------------------------------------------- table

TNetXi::TNetXi(PXi* handle, int32_t tailleArticleFichier, const std::string& nom, uint32_t debutDonnees,
               uint8_t modeCompteur, IControleNetXi* controle)
    : TCustomNetTable(nullptr, tailleArticleFichier, nom, {}, false, nullptr),
      handle_(handle),
      debut_(debutDonnees),
      modeCompteur_(modeCompteur),
      controle_(controle),
      tampon_(static_cast<size_t>(DonnerTailleArticleFichier()), 0),
      trous_(new TTableauIndices(16)) {}

// The start of the data depends on the file, so it is left as the marker and DonnerDebut finds it
// at the first need.
TNetXi::TNetXi(TNetBase* base, PXi* handle, int32_t tailleArticleFichier, const std::string& nom,
               const std::string& codeFichier, uint8_t modeCompteur, IControleNetXi* controle,
               IControleBase* controleBase)
    : TCustomNetTable(base, tailleArticleFichier, nom, codeFichier, false, controleBase),
      handle_(handle),
      debut_(kDebutDuFichier),
      modeCompteur_(modeCompteur),
      controle_(controle),
      tampon_(static_cast<size_t>(DonnerTailleArticleFichier()), 0),
      trous_(new TTableauIndices(16)) {}

// Asks the file once and keeps the answer. Without a file it answers 0 but keeps the marker, so a
// later call, once the table has its file, still gets the real start.
uint32_t TNetXi::DonnerDebut() const {
  if (debut_ == kDebutDuFichier) {
    TNetFichier* fichier = DonnerFichier();
    if (fichier == nullptr) return 0;
    debut_ = fichier->DonnerDebutDonnees();
  }
  return debut_;
}

// The table's file comes before controle_ as the source of the writer. The result may be null; an
// opened writer must be given back through FermerEcrivain.
IEcrivainTranche* TNetXi::OuvrirEcrivain() {
  if (TNetFichier* fichier = DonnerFichier()) return fichier->OuvrirEcriture();
  return controle_ ? controle_->OuvrirEcriture() : nullptr;
}

// Follows the same choice as OuvrirEcrivain, so the table must not gain or lose its file between
// the two calls.
void TNetXi::FermerEcrivain() {
  if (TNetFichier* fichier = DonnerFichier())
    fichier->FermerEcriture();
  else if (controle_)
    controle_->LibererEcriture();
}

// Frees the verifiers and the saved copy. The live table behind handle_ is left alone;
// DetruireTableXi is what destroys it.
TNetXi::~TNetXi() {
  korvale::Free(verifications_); DetruireXi(copieSauvee_);
}

// Hands over the pending offsets once: they are cleared whether or not they can be used. False
// when there are none or when the number of records differs from that of the built slice: offsets
// prepared for 10 records are dropped if there are now 11.
bool TNetXi::PrendreReadressages(uint32_t nombre, TReadressagesEnAttente& pris) {
  if (!readressagesEnAttente_) return false;
  pris = std::move(*readressagesEnAttente_);
  readressagesEnAttente_.reset();
  return pris.nombre == nombre;
}

// Without the two conversions, reading and writing a record return an error; without a search
// procedure, the matching search finds nothing.
void TNetXi::DefinirProcedures(TConversion netXiVersXi, TConversion xiVersNetXi, TRecherche chercherParPosition,
                               TRecherche chercherParIdent) {
  netXiVersXi_ = std::move(netXiVersXi);
  xiVersNetXi_ = std::move(xiVersNetXi);
  chercherParPosition_ = std::move(chercherParPosition);
  chercherParIdent_ = std::move(chercherParIdent);
}

// Position 0 is the 0xFF slot and records start at position 1. With the data at 64, a header of 16
// and slots of 100, position 1 gives 64 + 16 + 100 = 180.
int64_t TNetXi::DonnerOffsetFichier(int64_t position) const {
  return int64_t(DonnerDebut()) + DonnerTailleEntete() + position * DonnerTailleArticleFichier();
}

int64_t TNetXi::DonnerPositionFichier(int64_t offset) const {
  return (offset - int64_t(DonnerDebut()) - DonnerTailleEntete()) / DonnerTailleArticleFichier();  // truncates toward zero
}

// True only for the first byte of a record slot that the slice has, records and holes counted
// together. With data at 64, a header of 16, slots of 100, three records and one hole, it accepts
// 180, 280, 380 and 480. It refuses 80 (the 0xFF slot), 230 (inside a slot) and 580 (past the
// last).
bool TNetXi::EstPositionDeTranche(uint32_t offset) const {
  const int64_t relatif = int64_t(offset) - DonnerDebut() - DonnerTailleEntete();
  if (relatif < DonnerTailleArticleFichier() || relatif % DonnerTailleArticleFichier() != 0) return false;
  const int64_t slots = int64_t(DonnerNombreArticles()) + trous_->DonnerNombre();
  return relatif / DonnerTailleArticleFichier() <= slots;
}

void TNetXi::Journal(const std::string& message, const std::string& texte) {
  if (controle_ != nullptr) controle_->Journaliser(message, texte);
}

// A missing procedure and a failed conversion both give an error object, which the caller must
// accumulate or free.
TErreur* TNetXi::DeserialiserArticle(const uint8_t* fichier, uint8_t* memoire, uint8_t commande) {
  if (!netXiVersXi_) return ErreurTemporaire("TNetXi.DeserialiserArticle : ProcConvertionNetXiToXi non assign\xE9");
  if (!netXiVersXi_(fichier, memoire, commande))
    return ErreurTemporaire("TNetXi.DeserialiserArticle : " + DonnerNom() + " : erreur de conversion");
  return nullptr;
}

TErreur* TNetXi::SerialiserArticle(const uint8_t* memoire, uint8_t* fichier, uint8_t commande) {
  if (!xiVersNetXi_)
    return ErreurTemporaire(DonnerNom() + " TNetXi.SerialiserArticle : ProcConvertionXiToNetXi non assign\xE9");
  if (!xiVersNetXi_(memoire, fichier, commande))
    return ErreurTemporaire("TNetXi.SerialiserArticle : " + DonnerNom() + " : erreur de conversion");
  return nullptr;
}

// ---------------------------------------------------------------- reading and writing the slice

TErreur* TNetXi::LireArticle(const uint8_t* slot, uint32_t position, TErreur*& erreur, bool signaler) {
  // Failures leave by two ways: a bad conversion or a null ident is added to erreur and null is
  // returned, while a refused insertion is returned for the caller to accumulate. Either way the
  // loading goes on with the next slot.
  PXi xi = DonnerXi();
  // Tested before the conversion, which would take the 0xFF bytes for field values. The hole's
  // offset is kept so that NetModifierCorps can give the slot to a new record.
  if (EstTrou(slot, static_cast<uint32_t>(DonnerTailleArticleFichier()))) {
    trous_->AjouterTrie(position);
    return nullptr;
  }
  // No stored record has number 0, so the conversion does not start on top of an existing one. The
  // failure paths below go back to it for the same reason.
  LireArticleXi(xi, 0);
  // Cleared before the conversion, during which it may be raised to have the record left out. Such
  // a record is neither added nor listed as a hole, and counts as no error.
  ignorerArticleLu_ = false;
  if (TErreur* e = DeserialiserArticle(slot, xi, CM_Creation)) {
    CumulerErreur(e, erreur, "LireArticle " + DonnerNom() + " : Erreur de convertion");
    LireArticleXi(xi, 0);
    return nullptr;
  }
  if (ignorerArticleLu_) {
    ignorerArticleLu_ = false;
    LireArticleXi(xi, 0);
    return nullptr;
  }
  const uint32_t ident = TEnteteArticleNetXi::DonnerIdent(xi);
  // An ident of 0 stands for no ident: NetModifierCorps refuses it as a designation.
  if (ident == 0) {
    CumulerErreur(ErreurTemporaire("LireArticle " + DonnerNom() + " : Ident = 0"), erreur,
                  "LireArticle " + DonnerNom() + " : Erreur de convertion");
    LireArticleXi(xi, 0);
    return nullptr;
  }
  // The counter follows the highest ident read, so that Creer can give compteur_ + 1. From a
  // counter of 0, idents 4, 9 and 7 leave it at 9 and the next record created gets 10.
  if (modeCompteur_ == 1 && ident > compteur_) compteur_ = ident;
  // Set before the insertion, so that the stored record knows its slot.
  TEnteteArticleNetXi::DefinirPosition(xi, position);
  if (!AjouterXi(xi)) {
    LireArticleXi(xi, 0);
    return ErreurTemporaire("LireArticle " + DonnerNom() + " : Erreur de cr\xE9" "ation");
  }
  if (signaler) ApresLectureArticle(slot, xi);
  return nullptr;
}

TErreur* TNetXi::LireTranche(const uint8_t* octets, size_t taille) {
  TOctetsEnMemoire source{octets};
  return LireTrancheDepuis(source, taille);
}

// Loads the slots one by one from either source. An error in one record is accumulated and the
// next slot is still read; a truncated slot or a failed read ends the loop, with the records read
// before it kept.
template <class Source>
TErreur* TNetXi::LireTrancheDepuis(Source& source, size_t taille) {
  PXi xi = DonnerXi();
  if (xi == nullptr) return ErreurTemporaire("NetXi non assign\xE9");
  TErreur* erreur = nullptr;
  trous_->Vider();
  etatEnregistre_.reset();  // the records read are not a slice this table saved
  const uint64_t s = static_cast<uint64_t>(DonnerTailleArticleFichier());
  uint64_t p = uint64_t(DonnerDebut()) + DonnerTailleEntete() + s;  // after the header block
  // A size equal to p is an empty table and passes; a smaller one lacks part of the header or of
  // the 0xFF slot.
  if (p > taille) return ErreurTemporaire("LireDonnee " + DonnerNom() + " : fichier tronqu\xE9");
  const std::string titre = "LireDonnee " + DonnerNom() + " : Erreur chargement";
  // An empty table is loaded whole, its keys built once at the end (see CommencerChargementXi).
  // Not when a hook follows each record read: a record refused at the end would have had it.
  const bool enBloc = !procedures_.apresLecture && !AUnAbonnePour(EvtNetDonnee::ApresLectureArticle);
  // The file's slots tell how many records may come: the table's store is sized for them at once.
  if (enBloc) {
    // An upper bound, as holes are counted too: a size of 1180 with records starting at 180 and
    // slots of 100 gives 10.
    const uint64_t slots = s == 0 ? 0 : (taille - p) / s;
    CommencerChargementXi(xi, static_cast<uint32_t>(std::min<uint64_t>(slots, 0xFFFFFFFFu)));
  }
  // One byte left at the end is passed over without an error; two or more that do not fill a slot
  // are reported as truncated. With slots of 100 and p at 1180, a size of 1181 ends the loop and
  // 1182 gives the error.
  while (p + 1 < taille) {
    // Offsets are kept on 32 bits in the records, so a slot ending beyond that range is refused
    // like a truncated one.
    if (p + s > taille || p + s > 0xFFFFFFFFull) {
      CumulerErreur(ErreurTemporaire("LireArticle " + DonnerNom() + " : article tronqu\xE9 \xE0 la position " + Texte(int64_t(p))),
                    erreur, titre);
      break;
    }
    // The pointer holds until the next call on the source, so LireArticle must be done with it
    // before the loop goes on.
    const uint8_t* slot = source.Octets(p, static_cast<size_t>(s));
    if (slot == nullptr) {
      CumulerErreur(ErreurTemporaire("LireArticle " + DonnerNom() + " : Erreur de lecture \xE0 la position " + Texte(int64_t(p))),
                    erreur, titre);
      break;
    }
    // Loaded whole, the table has nobody to tell of each record read (see enBloc): no event.
    if (TErreur* e = LireArticle(slot, static_cast<uint32_t>(p), erreur, !enBloc)) CumulerErreur(e, erreur, titre);
    p += s;
  }
  // Both breaks above lead here, so a whole-table load that was begun is also ended after an
  // error.
  if (enBloc) {
    // The result counts the records refused when the keys were built; each gives one error, as it
    // would when added one by one.
    for (uint32_t i = TerminerChargementXi(xi); i > 0; --i)
      CumulerErreur(ErreurTemporaire("LireArticle " + DonnerNom() + " : Erreur de cr\xE9" "ation"), erreur, titre);
  }
  return erreur;
}

// Emptying the output first puts the slice at index 0; AjouterTranche alone places it after what
// the output already holds.
TErreur* TNetXi::EcrireTranche(std::vector<uint8_t>& sortie, bool sauvegarde) {
  sortie.clear();
  return AjouterTranche(sortie, sauvegarde);
}

// Appends a compact slice, without holes, in the order of cleEcriture_. With sauvegarde the
// records take their new offsets at once; without it the offsets wait in readressagesEnAttente_,
// since the bytes are not yet on disk and may never be.
TErreur* TNetXi::AjouterTranche(std::vector<uint8_t>& sortie, bool sauvegarde) {
  PXi xi = DonnerXi();
  const size_t s = static_cast<size_t>(DonnerTailleArticleFichier());
  const size_t origine = sortie.size();  // where the slice starts, at offset H in the file
  // The header's bytes are only reserved here, as zeros; the 0xFF slot follows even when there is
  // no table.
  sortie.resize(origine + DonnerTailleEntete(), 0);
  sortie.insert(sortie.end(), s, 0xFF);
  if (xi == nullptr) return nullptr;
  TErreur* erreur = nullptr;
  if (!EstActif()) {
    const std::string titre = "Erreur \xE9" "criture donn\xE9" "es de la table " + DonnerNom();
    const uint32_t nombre = DonnerNombreArticles();
    // Each record is written from its stored copy, in the writing key's order, straight into its slot of
    // the slice. Re-addressing rewrites records, so it waits until the walk is over, and only
    // the records whose slot changes are rewritten.
    const size_t debut = sortie.size();
    // Sized for all the records at once, so that conversions write in place and no growth moves
    // the bytes; the unused end is cut after the loop.
    sortie.resize(debut + size_t(nombre) * s, 0);
    std::vector<std::pair<uint32_t, uint32_t>> readresses;  // record number, new offset
    // A slice that is not the save's own still names the slots its records take once it is
    // on disk (`ApresEnregistrement`).
    const bool garder = !sauvegarde;
    uint32_t ecrits = 0;
    TParcoursXi parcours;
    CommencerParcoursXi(parcours, xi, cleEcriture_);
    const uint8_t* article = nullptr;
    while (ecrits < nombre && ParcoursSuivantAdresseXi(parcours, article)) {
      uint8_t* slot = sortie.data() + debut + size_t(ecrits) * s;
      if (TErreur* e = SerialiserArticle(article, slot, CM_Modification)) {
        CumulerErreur(e, erreur, titre);
        // ecrits has not moved, so the next record takes this same slot. It is zeroed so that no
        // byte of the failed conversion remains, and the slice has no gap.
        std::fill(slot, slot + s, 0);
        continue;
      }
      // The slot's offset in the file, whatever sortie held before the slice. With data at 64, a
      // header of 16 and slots of 100, debut - origine is 116, so the first record gets 180 and
      // the third 380.
      const uint32_t p = static_cast<uint32_t>(uint64_t(DonnerDebut()) + debut - origine + size_t(ecrits) * s);
      if (TEnteteArticleNetXi::DonnerPosition(article) != p) readresses.emplace_back(parcours.numero, p);
      ++ecrits;
    }
    sortie.resize(debut + size_t(ecrits) * s);
    // A record that could not be converted makes the count short, so it adds this error to its
    // own.
    if (ecrits != nombre)
      CumulerErreur(ErreurTemporaire("Erreur \xE9" "criture fichier : " + Texte(ecrits) + " articles \xE9" "crits sur " +
                           Texte(nombre)),
                    erreur, titre);
    if (garder) {
      readressagesEnAttente_ = TReadressagesEnAttente{std::move(readresses), nombre, erreur == nullptr};
    } else {
      ReadresserArticles(xi, readresses);
      // A complete compact slice has no holes. After an error the list is kept, as the slice does
      // not hold every record.
      if (erreur == nullptr) trous_->Vider();
    }
  }
  return erreur;
}

TErreur* TNetXi::EnregistrerFichier(const std::string& chemin, const std::vector<uint8_t>& enteteFichier) {
  // The slice's offsets count from DonnerDebut, so a header of another size would shift each
  // record away from its stored offset.
  if (enteteFichier.size() != DonnerDebut())
    return ErreurTemporaire(DonnerNom() + " : en-t\xEAte de fichier de " + Texte(int64_t(enteteFichier.size())) + " octets, " +
                  Texte(DonnerDebut()) + " attendus");
  std::vector<uint8_t> contenu(enteteFichier);
  // The slice is built without re-addressing: the records move only once the file is whole.
  if (TErreur* e = AjouterTranche(contenu, false)) return e;
  std::string detail;
  if (!TFile::EcrireEntier(chemin, contenu.data(), contenu.size(), &detail)) return ErreurTemporaire(detail);
  // Now that the file holds the compact slice, the records take the slots it gave them.
  TReadressagesEnAttente pris;
  // The pending offsets are used only if the record count is still that of the slice just written.
  if (DonnerXi() != nullptr && !EstActif() && PrendreReadressages(DonnerNombreArticles(), pris)) {
    ReadresserArticles(DonnerXi(), pris.slots);
    if (pris.sansErreur) trous_->Vider();
    return nullptr;
  }
  // Here contenu is only a work area: the slice is built again to give the records their offsets,
  // and the result is not written anywhere.
  contenu.clear();
  return EcrireTranche(contenu, true);
}

// ---------------------------------------------------------------- hooks

void TNetXi::DefinirProceduresEvenements(TProceduresNetXi procedures) { procedures_ = std::move(procedures); }

int32_t TNetXi::AvantNetModifier(uint8_t commande) {
  if (procedures_.avantModifier) procedures_.avantModifier(commande, DonnerNumeroTable());
  return 0;
}
int32_t TNetXi::ApresNetModifier(uint8_t commande) {
  if (procedures_.apresModifier) procedures_.apresModifier(commande, DonnerNumeroTable());
  return 0;
}
// The event goes out first and the procedure follows only if the base class answered 0. The
// procedure gets the buffer as writable.
int32_t TNetXi::AvantEcritureArticle(uint8_t* tampon, uint32_t numero, uint8_t commande) {
  const int32_t r = TCustomNetTable::AvantEcritureArticle(tampon, numero, commande);
  if (r == 0 && procedures_.avantEcriture) procedures_.avantEcriture(tampon, DonnerXi(), commande);
  return r;
}
int32_t TNetXi::ApresEcritureArticle(uint8_t* tampon, uint32_t numero, uint8_t commande) {
  const int32_t r = TCustomNetTable::ApresEcritureArticle(tampon, numero, commande);
  if (r == 0 && procedures_.apresEcriture) procedures_.apresEcriture(tampon, DonnerXi(), commande);
  return r;
}
// Unlike the write hooks, the procedure runs whatever the base class answered. Its mere presence
// also makes LireTrancheDepuis add the records one by one.
int32_t TNetXi::ApresLectureArticle(const uint8_t* fichier, const uint8_t* memoire) {
  const int32_t r = TCustomNetTable::ApresLectureArticle(fichier, memoire);
  if (procedures_.apresLecture) procedures_.apresLecture(fichier, memoire);
  return r;
}
TErreur* TNetXi::FaireApresChargementFichier() {
  TErreur* e = TCustomNetTable::FaireApresChargementFichier();
  // The procedure answers true for a failure. It is not called when the base class already
  // returned an error.
  if (e == nullptr && procedures_.apresChargementFichier && procedures_.apresChargementFichier())
    return ErreurTemporaire("TNetXi.FaireApresChargementFichier : " +
                  (DonnerFichier() ? DonnerFichier()->DonnerExtension() : std::string()) + " : erreur");
  return e;
}
void TNetXi::ApresChargement() {
  TCustomNetTable::ApresChargement();
  if (procedures_.apresChargement) procedures_.apresChargement();
}
void TNetXi::EmpilerPosition() {
  if (DonnerXi()) EmpilerPositionXi(DonnerXi());
}
void TNetXi::DepilerPosition() {
  if (DonnerXi()) DepilerPositionXi(DonnerXi());
}

// A null list means no tracking, and VerifierArticles then takes all the records; a list, even
// empty, limits it to the numbers inside. Asking for tracking twice keeps what was already noted.
void TNetXi::DefinirSuiviArticles(bool suivre) {
  if (!suivre)
    articlesAVerifier_.reset();
  else if (!articlesAVerifier_)
    articlesAVerifier_ = std::make_unique<std::set<uint32_t>>();
}

// Runs on the table that gives its records: it walks them and hands each number to the target. The
// event is published even when one of the tables is not a TNetXi and nothing is merged.
TResultat* TNetXi::FusionnerTable(TOptionsFusion& options) {
  TCustomNetTable::FusionnerTable(options);
  auto* cible = dynamic_cast<TNetXi*>(options.cible);
  PXi xi = DonnerXi();
  if (!cible || !dynamic_cast<TNetXi*>(options.source) || xi == nullptr) return options.erreur;
  TGardePositionXi position(xi);
  std::vector<uint32_t> numeros;
  // The numbers are collected first because a merge may move the current record, on which the walk
  // depends.
  for (bool ok = LirePremierXi(xi, 0); ok; ok = LireSuivantXi(xi, 0)) numeros.push_back(DonnerNumeroCourantXi(xi));
  for (uint32_t numero : numeros) {
    // The record is made current before the call, so that the target can read its fields from this
    // table.
    LireArticleXi(xi, numero);
    if (TErreur* e = cible->FusionnerArticle(numero, options)) AjouterErreurFusion(options, e);
    // Reads the record again from the store, dropping whatever the merge left in the current copy.
    RelireArticleCourantXi(xi);
  }
  return options.erreur;
}

void TNetXi::AjouterVerification(TVerificationArticle* verification) {
  // The first verifier creates the container that runs them all; the destructor frees it.
  if (!verifications_) verifications_ = new TVerificationArticle();
  verifications_->Add(verification);
}

TResultat* TNetXi::VerifierArticle(TOptionsVerificationArticle* options) {
  if (!verifications_) {
    // With nothing to run, Resultat is set to false, the value that ends the loop in
    // VerifierArticles.
    options->Resultat = false;
    return nullptr;
  }
  return verifications_->Verifier(options);
}

// Checks the listed records, or all of them when there is no list, and returns a single error with
// the text of each failure.
TResultat* TNetXi::VerifierArticles(TOptionsVerification* options) {
  PXi xi = DonnerXi();
  // Nothing without verifiers, options or records, or while the table's own verifiable list is
  // disabled; the bits are those the table accepts for the genre.
  if (!verifications_ || !options || xi == nullptr || options->Genre > 1 || !EstVerificationActive()) return nullptr;
  // Keeps only the options that were both asked for and accepted by the table for this genre; with
  // none left there is nothing to do.
  const TOptionsVerificationEnsemble bits =
      static_cast<TOptionsVerificationEnsemble>(DonnerOptionsVerification(options->Genre) & options->Options);
  if (!bits) return nullptr;
  TOptionsVerificationTable run(this, options->Genre, bits);
  TGardePositionXi position(xi);
  if (!articlesAVerifier_) {
    articlesAVerifier_ = std::make_unique<std::set<uint32_t>>();
    for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1))
      articlesAVerifier_->insert(DonnerNumeroCourantXi(xi));
  }
  TErreur* erreur = nullptr;
  // Walks a copy, because a verifier that changes a record through NetModifier adds to or removes
  // from the live set.
  for (uint32_t numero : std::set<uint32_t>(*articlesAVerifier_)) {
    // A record listed earlier may have been deleted since, by a verifier among others.
    if (!EstArticleXi(xi, numero)) continue;
    LireArticleXi(xi, numero);
    if (TResultat* r = VerifierArticle(&run)) {
      // One error object serves the whole run. The messages gather in run.Texte and are joined to
      // it after the loop, so each result can be freed at once.
      if (!erreur) erreur = ErreurTemporaire("Erreur Verification Articles : " + DonnerNom());
      run.Texte += "\r\n" + r->DonnerMessage();
      r->Free();
    }
    if (!run.Resultat) break;
    run.ArretDemande = false;
  }
  // After a global run the list goes away and the next run takes all the records. After the other
  // genre an empty list stays, which NetModifier fills, so the next run takes only what changed
  // since.
  if (options->Genre == OV_Globale)
    articlesAVerifier_.reset();
  else
    articlesAVerifier_->clear();
  if (erreur) erreur->DefinirLeMessage(erreur->LeMessage() + run.Texte);
  return erreur;
}

void TNetXi::CreerTableXi() {
  // Destroys the former table first, so that creating twice does not leave one behind.
  DetruireTableXi();
  if (procedures_.creation) procedures_.creation(*this);
}

void TNetXi::DetruireTableXi() {
  if (handle_ == nullptr || *handle_ == nullptr) return;
  // The procedure runs while the table still exists, so it can still use it.
  if (procedures_.destruction) procedures_.destruction(*this);
  DetruireXi(*handle_);
  // The counter and the saved state described the table that is now gone.
  compteur_ = 0;
  etatEnregistre_.reset();
}

TInfoCustomNetTable* TNetXi::CreerInfoTable() { return new TInfoNetXi(); }
void TNetXi::EcrireInfoTable(TInfoCustomNetTable* info) {
  // The cast leaves an information object of another type untouched.
  if (auto* i = dynamic_cast<TInfoNetXi*>(info)) {
    i->modeCompteur = modeCompteur_;
    i->compteur = compteur_;
  }
}
void TNetXi::LireInfoTable(TInfoCustomNetTable* info) {
  if (auto* i = dynamic_cast<TInfoNetXi*>(info)) {
    modeCompteur_ = i->modeCompteur;
    compteur_ = i->compteur;
  }
}

// ---------------------------------------------------------------- as a data item of its file

void TNetXi::LireDonnees(IFormatter& formatter, TResultat*& erreur) {
  TFlux* flux = formatter.DonnerFlux();
  if (flux == nullptr) return;
  const int64_t taille = flux->Taille();
  // The upper bound is the largest int32_t, the type of the length given to the stream's read.
  if (taille < 0 || taille > 0x7FFFFFFF) {
    CumulerErreur(ErreurTemporaire("LireDonnee " + DonnerNom() + " : fichier trop grand"), erreur, DonnerNom());
    return;
  }
  // A file on disk is read in chunks through a kept buffer (TLecteurMorceaux); any other stream
  // is copied whole.
  const auto* fichier = dynamic_cast<TFluxFichier*>(flux);
  // The chunk reader uses pread, which does not move the file's own position; the last line of the
  // method therefore sets the stream's position to the end for both paths.
  if (fichier != nullptr && fichier->Descripteur() >= 0) {
    TLecteurMorceaux lecteur(fichier->Descripteur(), static_cast<size_t>(taille));
    if (TErreur* e = LireTrancheDepuis(lecteur, static_cast<size_t>(taille))) CumulerErreur(e, erreur, DonnerNom());
  } else {
    std::vector<uint8_t> copie(static_cast<size_t>(taille));
    flux->DefinirPosition(0);
    if (taille > 0 && flux->Lire(copie.data(), static_cast<int32_t>(taille)) != taille) {
      CumulerErreur(ErreurTemporaire("LireDonnee " + DonnerNom() + " : Erreur de lecture"), erreur, DonnerNom());
      return;
    }
    if (TErreur* e = LireTranche(copie.data(), copie.size())) CumulerErreur(e, erreur, DonnerNom());
  }
  flux->DefinirPosition(taille);
}

void TNetXi::EcrireDonnees(IFormatter& formatter, TResultat*& erreur) {
  TFlux* flux = formatter.DonnerFlux();
  const int64_t attendu = int64_t(DonnerDebut()) + DonnerTailleEntete();
  // The item's own header must just have been written: with data at 64 and a header of 16, the
  // stream must stand at 80. Elsewhere nothing is written, since each slot would land at a wrong
  // offset.
  if (flux == nullptr || flux->Position() != attendu) {
    CumulerErreur(ErreurTemporaire("EcrireDonnee " + DonnerNom() + " : position " + Texte(flux ? flux->Position() : -1) +
                         ", " + Texte(attendu) + " attendue"),
                  erreur, DonnerNom());
    return;
  }
  std::vector<uint8_t> tranche;
  // Gives an empty slice, its 0xFF slot only, whatever the table holds.
  if (enteteSeul_) {
    tranche.assign(DonnerTailleEntete(), 0);
    tranche.insert(tranche.end(), static_cast<size_t>(DonnerTailleArticleFichier()), 0xFF);
  } else if (EstActif()) {
    // An active table's records are in their slots and clients know them by those positions:
    // the file is written as it stands on disk (records in place, holes as holes), never
    // compacted, so a save in service neither loses records nor moves them.
    if (TErreur* e = EcrireTrancheEnPlace(tranche)) CumulerErreur(e, erreur, DonnerNom());
  } else if (TErreur* e = EcrireTranche(tranche, false)) {
    CumulerErreur(e, erreur, DonnerNom());
  }
  // The data header (DonnerTailleEntete bytes) is the item's own header, written before.
  const size_t debut = DonnerTailleEntete();
  // What follows the header is written even when building the slice gave an error; that error is
  // already in erreur.
  const int32_t nombre = static_cast<int32_t>(tranche.size() - debut);
  if (flux->Ecrire(tranche.data() + debut, nombre) != nombre)
    CumulerErreur(ErreurTemporaire("EcrireDonnee " + DonnerNom() + " : Erreur d'\xE9" "criture"), erreur, DonnerNom());
}

// To be called once the slice is on disk: the records then take the offsets the slice gave them.
void TNetXi::ApresEnregistrement() {
  // Dropped first, so that only the path that proves the disk and memory equal sets it again.
  etatEnregistre_.reset();
  if (EstActif()) return;  // written in place: positions and holes stay
  TReadressagesEnAttente pris;
  if (DonnerXi() != nullptr && PrendreReadressages(DonnerNombreArticles(), pris)) {
    ReadresserArticles(DonnerXi(), pris.slots);
    if (pris.sansErreur) {
      trous_->Vider();
      // Taken after both steps above: re-addressing changes the records, and EtatCourant gives
      // nothing while a hole is listed. The list of modifications then starts from this state.
      etatEnregistre_ = EtatCourant();  // the records now stand as the slice on disk
      if (etatEnregistre_) MarquerModificationsXi(DonnerXi());
    }
    return;
  }
  std::vector<uint8_t> tranche;
  // The pending offsets were absent or no longer fitted, so the slice is built again only to
  // re-address the records. No saved state is kept, and EstInchangeDepuisEnregistrement answers
  // false.
  if (TErreur* e = EcrireTranche(tranche, true)) e->Free();
}

// What must stay equal for a saved slice to be still valid: the table's stamp, the counter and the
// dependencies' value. No state is given for an active table, one with holes, or one whose
// dependencies cannot be told, so such a table never counts as unchanged.
std::optional<TNetXi::TEtatEnregistre> TNetXi::EtatCourant() const {
  PXi xi = DonnerXi();
  if (xi == nullptr || const_cast<TNetXi*>(this)->EstActif() || !procedures_.dependances || trous_->DonnerNombre() != 0)
    return std::nullopt;
  TEtatEnregistre etat;
  etat.dependances = procedures_.dependances();
  if (!etat.dependances) return std::nullopt;
  etat.generation = DonnerGenerationXi(xi);
  etat.compteur = compteur_;
  return etat;
}

namespace {

// Whether the slice on disk is still what a save would write although records were modified
// since the save that wrote it (their list taken since then, `premier` the first record slot's
// offset, `s` a slot's size): only modifications (an insertion or a deletion ends the list),
// each one written to its record's slot once made (NetModifierCorps confirms it), and each
// record still at the rank of that slot in the writing order.
bool ModificationsDejaSurDisque(PXi xi, int32_t cleEcriture, uint64_t premier, uint64_t s) {
  const std::unordered_map<uint32_t, TModificationXi>* modifies = DonnerModificationsXi(xi);
  if (modifies == nullptr) return false;
  TGardePositionXi position(xi);
  for (const auto& [numero, modification] : *modifies) {
    // An unconfirmed modification is in memory only, or its write failed; a record that cannot be
    // read may be gone.
    if (!modification.confirmee || !LireArticleXi(xi, numero)) return false;
    // Ranks count from 1, and 0 means the record was not found. With the first slot at 180 and
    // slots of 100, rank 3 must have offset 380. A change to a field of the writing key can move
    // the rank, and a save would then place the record elsewhere.
    const uint32_t rang = DonnerPositionArticleXi(xi, numero, cleEcriture);
    if (rang == 0 || TEnteteArticleNetXi::DonnerPosition(xi) != premier + uint64_t(rang - 1) * s) return false;
  }
  return true;
}

}  // namespace

// Equal stamps settle it at once; with different ones, each modification since the save must be
// proved to be on disk. The counter is compared apart because it is kept here and not in the
// record table.
bool TNetXi::EstInchangeDepuisEnregistrement() const {
  if (!etatEnregistre_) return false;
  const std::optional<TEtatEnregistre> courant = EtatCourant();
  if (!courant || courant->dependances != etatEnregistre_->dependances || courant->compteur != etatEnregistre_->compteur)
    return false;
  if (courant->generation == etatEnregistre_->generation) return true;
  const uint64_t s = static_cast<uint64_t>(DonnerTailleArticleFichier());
  return ModificationsDejaSurDisque(DonnerXi(), cleEcriture_, uint64_t(DonnerDebut()) + DonnerTailleEntete() + s, s);
}

void TNetXi::ConfirmerTrancheInchangee() {
  // A slice built meanwhile for another target (a copy) names slots the records never take.
  readressagesEnAttente_.reset();
  // Takes the present state as the new reference, so the modifications already confirmed on disk
  // no longer have to be checked next time.
  etatEnregistre_ = EtatCourant();
  if (etatEnregistre_) MarquerModificationsXi(DonnerXi());
}

// Prepares a save that writes only the changed slots and a block of new ones at the end. It needs
// the slice on disk to be compact and each old record still at its rank. False means these changes
// cannot be used, and changements may then be partly filled. A moved counter is no obstacle, as
// creations move it.
bool TNetXi::PreparerChangementsTranche(TChangementsTranche& changements) {
  PXi xi = DonnerXi();
  if (xi == nullptr || EstActif() || !etatEnregistre_ || trous_->DonnerNombre() != 0) return false;
  const std::optional<TEtatEnregistre> courant = EtatCourant();
  if (!courant || courant->dependances != etatEnregistre_->dependances) return false;
  const std::unordered_map<uint32_t, TModificationXi>* modifies = nullptr;
  const std::vector<uint32_t>* ajoutes = nullptr;
  const uint32_t nombre = DonnerNombreArticles();
  if (!DonnerChangementsXi(xi, modifies, ajoutes) || ajoutes->size() > nombre) return false;
  const size_t s = static_cast<size_t>(DonnerTailleArticleFichier());
  TChangementsTranche& c = changements;
  c.debutArticles = uint64_t(DonnerDebut()) + DonnerTailleEntete() + s;
  // With 12 records of which 2 were added, anciens is 10 and the added ones must hold ranks 11 and
  // 12. From a first slot at 180 with slots of 100, they go to 1180 and 1280.
  c.anciens = nombre - static_cast<uint32_t>(ajoutes->size());
  c.slots.clear();
  c.ajout.assign(ajoutes->size() * s, 0);
  if (c.debutArticles + uint64_t(nombre) * s > 0xFFFFFFFFull) return false;
  TGardePositionXi position(xi);
  // The records added hold the last ranks of the writing order (as many ranks as records).
  const std::unordered_set<uint32_t> ajouts(ajoutes->begin(), ajoutes->end());
  std::vector<std::pair<uint32_t, uint32_t>> readresses;
  for (uint32_t i = 0; i < ajoutes->size(); ++i) {
    const uint32_t numero = DonnerArticleALaPositionXi(xi, c.anciens + 1 + i, cleEcriture_);
    // If a record at these last ranks is not an added one, an added record sorts among the old
    // ones and would shift those after it, which a block at the end cannot express.
    if (ajouts.count(numero) == 0 || !LireArticleXi(xi, numero)) return false;
    if (TErreur* e = SerialiserArticle(xi, c.ajout.data() + size_t(i) * s, CM_Modification)) {
      e->Free();
      return false;
    }
    const uint32_t p = static_cast<uint32_t>(c.debutArticles + uint64_t(c.anciens + i) * s);
    if (TEnteteArticleNetXi::DonnerPosition(xi) != p) readresses.emplace_back(numero, p);
  }
  // The others keep their ranks, hence their slots.
  for (const auto& [numero, modification] : *modifies) {
    // An added record that was later modified is already in the block, in its present state.
    if (ajouts.count(numero) != 0) continue;
    if (!LireArticleXi(xi, numero)) return false;
    const uint32_t rang = DonnerPositionArticleXi(xi, numero, cleEcriture_);
    const uint64_t p = c.debutArticles + uint64_t(rang - 1) * s;
    // Rank 0 is tested before p is compared, so the offset computed from it is never used. A rank
    // above anciens, or an offset that is not the rank's own, means the record moved.
    if (rang == 0 || rang > c.anciens || TEnteteArticleNetXi::DonnerPosition(xi) != p) return false;
    std::vector<uint8_t> slot(s, 0);
    if (TErreur* e = SerialiserArticle(xi, slot.data(), CM_Modification)) {
      e->Free();
      return false;
    }
    c.slots.emplace_back(p, std::move(slot));
  }
  // The map gives its entries in no set order; this puts the slots in rising file offset.
  std::sort(c.slots.begin(), c.slots.end());
  // Left pending as for a whole slice, so that ApresEnregistrement gives the added records their
  // offsets.
  readressagesEnAttente_ = TReadressagesEnAttente{std::move(readresses), nombre, true};
  return true;
}

// Builds the slice with each record at the slot it already has, for a table whose records must not
// move.
TErreur* TNetXi::EcrireTrancheEnPlace(std::vector<uint8_t>& sortie) {
  const uint32_t s = static_cast<uint32_t>(DonnerTailleArticleFichier());
  const uint64_t debut = uint64_t(DonnerDebut()) + DonnerTailleEntete();
  sortie.assign(DonnerTailleEntete(), 0);
  PXi xi = DonnerXi();
  const uint64_t slots = uint64_t(xi ? DonnerNombreArticles() : 0) + trous_->DonnerNombre();
  // All the bytes start as 0xFF, so the first slot and the holes are already right and only the
  // records are copied over. The extra slot is the first one.
  sortie.resize(sortie.size() + (slots + 1) * s, 0xFF);
  if (xi == nullptr) return nullptr;
  TErreur* erreur = nullptr;
  const std::string titre = "Erreur \xE9" "criture donn\xE9" "es de la table " + DonnerNom();
  TGardePositionXi position(xi);
  for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1)) {
    const uint32_t offset = TEnteteArticleNetXi::DonnerPosition(xi);
    // A record outside the known slots would be copied out of the buffer's bounds; it is reported
    // and left out.
    if (!EstPositionDeTranche(offset)) {
      CumulerErreur(ErreurTemporaire(DonnerNom() + " : article sans position dans le fichier (" + Texte(offset) + ")"), erreur,
                    titre);
      continue;
    }
    // Zeroed for each record, so that bytes the conversion does not set hold 0 and not the
    // previous record's.
    std::fill(tampon_.begin(), tampon_.end(), 0);
    if (TErreur* e = SerialiserArticle(xi, tampon_.data(), CM_Modification)) {
      CumulerErreur(e, erreur, titre);
      continue;
    }
    // Turns a file offset into an index in sortie. With data at 64, a header of 16 and slots of
    // 100, debut is 80, so offset 280 goes to 280 - 80 + 16 = 216, after the header, the 0xFF slot
    // and one record.
    std::copy(tampon_.begin(), tampon_.end(), sortie.begin() + static_cast<long>(offset - debut + DonnerTailleEntete()));
  }
  return erreur;
}

// Compares the file with memory slot by slot and stops at the first difference. The stream must
// stand just after the header, on the 0xFF slot.
TErreur* TNetXi::VerifierTranche(TFlux& flux, const std::string& classe) {
  const uint32_t s = static_cast<uint32_t>(DonnerTailleArticleFichier());
  std::vector<uint8_t> slot(s), memoire(s);
  if (flux.Lire(slot.data(), static_cast<int32_t>(s)) != static_cast<int32_t>(s))
    return ErreurTemporaire(classe + ".VerifierDonnee : Fin de fichier atteinte pr\xE9matur\xE9ment");
  if (!EstTrou(slot.data(), s)) return ErreurTemporaire(classe + ".VerifierDonnee : Erreur sur v\xE9rification de l'article vide");
  PXi xi = DonnerXi();
  if (xi == nullptr) return ErreurTemporaire("NetXi non assign\xE9");
  TGardePositionXi position(xi);
  // The records in memory by slot offset.
  std::vector<std::pair<uint32_t, uint32_t>> parOffset;  // offset, record number
  for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1))
    parOffset.emplace_back(TEnteteArticleNetXi::DonnerPosition(xi), DonnerNumeroCourantXi(xi));
  std::sort(parOffset.begin(), parOffset.end());
  auto chercher = [&](uint32_t offset) -> uint32_t {
    // Pairing the offset with 0 finds the first entry at that offset, whatever its record number.
    // A result of 0 says that memory has no record there.
    auto it = std::lower_bound(parOffset.begin(), parOffset.end(), std::make_pair(offset, 0u));
    return it != parOffset.end() && it->first == offset ? it->second : 0;
  };
  uint32_t trouves = 0;
  // p is the slot's position, from 1, as DonnerOffsetFichier counts. The loop ends at the first
  // read that does not fill a slot.
  for (uint32_t p = 1;; ++p) {
    if (flux.Lire(slot.data(), static_cast<int32_t>(s)) != static_cast<int32_t>(s)) break;
    const uint32_t numero = chercher(static_cast<uint32_t>(DonnerOffsetFichier(p)));
    std::string message;
    if (!EstTrou(slot.data(), s)) {
      if (numero == 0) {
        message = "L'article n'existe plus en m\xE9moire";
      } else {
        LireArticleXi(xi, numero);
        // Zeroed as it is before a write, so that bytes the conversion leaves alone compare equal
        // to those on disk.
        std::fill(memoire.begin(), memoire.end(), 0);
        if (TErreur* e = SerialiserArticle(xi, memoire.data(), CM_Modification)) {
          message = "SerialiserArticle en d\xE9" "faut : " + e->DonnerMessage();
          e->Free();
        } else if (memoire != slot) {
          message = "Articles diff\xE9rents";
        } else {
          ++trouves;
        }
      }
    } else if (numero != 0) {
      message = "L'article n'existe plus dans le fichier";
    }
    if (!message.empty())
      return ErreurTemporaire(message + " Donnee = " + DonnerNom() + "; Position = " + Texte(p));
  }
  // Finds what the loop cannot see: records in memory whose slots lie beyond the end of the file.
  if (trouves != DonnerNombreArticles()) return ErreurTemporaire("PB nombre articles");
  return nullptr;
}

// ---------------------------------------------------------------- changes

TErreur* TNetXi::NetModifier(uint8_t commande, uint32_t numero) {
  if (DonnerXi() != nullptr && EstArticleXi(DonnerXi(), numero)) {
    if (articlesAVerifier_) {
      // A deleted number leaves the list; one created or modified enters it and will be seen by
      // the next VerifierArticles.
      if (commande == CM_Suppression)
        articlesAVerifier_->erase(numero);
      else
        articlesAVerifier_->insert(numero);
    }
    AvantNetModifier(commande);
  }
  TErreur* e = NetModifierCorps(commande, numero);
  ApresNetModifier(commande);
  return e;
}

// Writes to the file a change to a record that memory holds: after the insertion or modification,
// but before the removal. It chooses the slot, fills tampon_, writes it and notifies.
TErreur* TNetXi::NetModifierCorps(uint8_t commande, uint32_t numero) {
  PXi xi = DonnerXi();
  if (xi == nullptr) {
    Journal("NetXi non assign\xE9", DonnerNom());
    return ErreurTemporaire("NetXi non assign\xE9");
  }
  const std::string texteCommande = DonnerNom() + " - Commande " + Texte(commande);
  TGardePositionXi position(xi);
  // A missing record is noted in the journal but is not an error for the caller.
  if (!LireArticleXi(xi, numero)) {
    Journal("Netmodifier sur article inexistant", texteCommande);
    return nullptr;
  }
  // Out of service nothing is written and nobody is notified. Past this line controle_ is known
  // not to be null.
  if (controle_ == nullptr || !controle_->EstEnService()) return nullptr;

  const uint32_t q = TEnteteArticleNetXi::DonnerPosition(xi);
  IEcrivainTranche* ecrivain = OuvrirEcrivain();
  if (ecrivain == nullptr) {
    Journal("Pas de fichier dans lequel \xE9" "crire !!", DonnerNom());
    return ErreurTemporaire("Pas de fichier dans lequel \xE9" "crire !! " + DonnerNom());
  }
  // Gives the writer back on each of the returns that follow.
  struct TLiberation {
    TNetXi* t;
    ~TLiberation() { t->FermerEcrivain(); }
  } liberation{this};

  uint32_t r = 0;
  uint64_t modification = 0;  // the table's stamp once this record took its slot
  if (commande == CM_Creation) {
    if (trous_->DonnerNombre() > 0) {
      // Holes are used before the slice grows, the first of the list first.
      r = trous_->DonnerIndice(1);
      trous_->SupprimerALaPosition(1);
    } else {
      // The new record is already counted, so the count itself is its position: with data at 64, a
      // header of 16, slots of 100 and a third record just added, the offset is 64 + 16 + 300 =
      // 380.
      const int64_t offset = DonnerOffsetFichier(DonnerNombreArticles());
      if (offset > 0xFFFFFFFFll - DonnerTailleArticleFichier()) {
        Journal("Position hors de la tranche", texteCommande);
        return ErreurTemporaire(DonnerNom() + " : position hors de la tranche du fichier (" + Texte(offset) + ")");
      }
      r = static_cast<uint32_t>(offset);
    }
  } else {
    // A living record cannot be in a slot listed as free; writing there could overwrite another
    // record's slot later on.
    if (trous_->Existe(q)) {
      Journal("Probl\xE8me de trous", texteCommande);
      return ErreurTemporaire("Probl\xE8me de trous : " + texteCommande);
    }
    if (!EstPositionDeTranche(q)) {
      Journal("Position hors de la tranche", texteCommande + " ; Position = " + Texte(q));
      return ErreurTemporaire(DonnerNom() + " : position hors de la tranche du fichier (" + Texte(q) + ")");
    }
    r = q;
  }

  if (commande == CM_Suppression) {
    // The slot joins the holes and its bytes become 0xFF, which LireArticle recognises as a hole
    // at the next load.
    trous_->AjouterTrie(r);
    std::fill(tampon_.begin(), tampon_.end(), 0xFF);
  } else {
    std::fill(tampon_.begin(), tampon_.end(), 0);
    if (TErreur* e = SerialiserArticle(xi, tampon_.data(), commande)) {
      if (commande == CM_Creation) trous_->AjouterTrie(r);  // the slot stays free
      return e;
    }
    // The offset goes into the record in memory only after the conversion succeeded. The stamp
    // taken here lets the write be confirmed below.
    TEnteteArticleNetXi::DefinirPosition(xi, r);
    if (ModifierXi(xi)) modification = DonnerGenerationXi(xi);
  }

  // Receivers know the record by its slot's offset or, in ident mode, by its ident, which must not
  // be 0.
  uint32_t designation = r;
  if (EstModeIdent()) {
    designation = TEnteteArticleNetXi::DonnerIdent(xi);
    if (designation == 0) {
      Journal("En mode ident conversion de position en ident en erreur", DonnerNom() + " - " + Texte(commande));
      return ErreurTemporaire("En mode ident conversion de position en ident en erreur " + DonnerNom());
    }
  }

  TErreur* resultat = nullptr;
  int64_t debutEntete = 0;
  // A failed header write does not stop the record's own write; the first error is the one
  // returned.
  if (commande == CM_Creation && modeCompteur_ != 0 && DoitEcrireEntete(debutEntete) &&
      !EcrireEnteteEnPlace(*ecrivain, debutEntete)) {
    const std::string texte = "Table = " + DonnerNom() + " ; Position = " + Texte(debutEntete);
    Journal("Erreur \xE9" "criture ent\xEAte mode client/radirir", texte);
    resultat = ErreurTemporaire("Erreur \xE9" "criture ent\xEAte mode client/radirir : " + texte);
  }
  if (!ecrivain->EcrireA(r, tampon_.data(), static_cast<uint32_t>(DonnerTailleArticleFichier()))) {
    const std::string texte =
        "Table = " + DonnerNom() + " ; Commande = " + Texte(commande) + "; Position = " + Texte(r);
    Journal("Erreur \xE9" "criture article mode client/radirir", texte);
    if (!resultat) resultat = ErreurTemporaire("Erreur \xE9" "criture article mode client/radirir : " + texte);
  } else if (commande == CM_Modification && resultat == nullptr && modification != 0) {
    // Confirmed only after a successful write, as ModificationsDejaSurDisque relies on it to skip
    // a save.
    ConfirmerModificationXi(xi, numero, modification);  // the record's slot on disk is as memory
  }
  if (commande == CM_Creation && modeCompteur_ == 0) controle_->SignalerParametresModifies();
  controle_->SignalerArticleEnregistre();
  // The file waits in its base's queue when the table has both; otherwise controle_ is told of the
  // pending write.
  if (DonnerBase() && DonnerFichier())
    DonnerBase()->AjouterFichierEnAttente(DonnerFichier());
  else
    controle_->SignalerEcritureEnAttente();
  // Sent even when a write above failed. For a deletion the bytes sent are all 0xFF.
  NotifierModification(commande, DonnerNumeroTable(), designation, tampon_.data(), static_cast<uint32_t>(DonnerTailleArticleFichier()));
  return resultat;
}

// Builds the header in memory first, so that nothing reaches the file unless it is complete.
// Exceptions become false, which the caller reports as an error.
bool TNetXi::EcrireEnteteEnPlace(IEcrivainTranche& ecrivain, int64_t position) {
  TBinaryFormatter f;
  try {
    if (TErreur* e = EcrireEntete(f)) {
      e->Free();
      return false;
    }
  } catch (const Exception&) {
    return false;
  }
  std::string octets = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();
  // A longer header would run over the slots and a shorter one would shift the 0xFF slot joined to
  // it below.
  if (octets.size() != DonnerTailleEntete()) return false;
  octets.append(static_cast<size_t>(DonnerTailleArticleFichier()), '\xFF');
  return ecrivain.EcrireA(position, reinterpret_cast<const uint8_t*>(octets.data()), static_cast<uint32_t>(octets.size()));
}

// Adds a copy of the caller's record, then writes it. An error returned with numero not 0 means
// that the record is in memory but its write did not go through.
TErreur* TNetXi::Creer(const uint8_t* tampon, uint32_t& numero) {
  PXi xi = DonnerXi();
  numero = 0;
  if (xi == nullptr) return ErreurTemporaire("TNetXi.Creer impossible");
  // The caller's record holds the declared size; the copy has the store's (even) size.
  std::vector<uint8_t> copie(static_cast<size_t>(DonnerTailleArticleXi(xi)), 0);
  std::memcpy(copie.data(), tampon, static_cast<size_t>(DonnerTailleDeclareeArticleXi(xi)));
  // The ident is set in the copy before AvantModification sees it, but the counter moves only once
  // the insertion succeeds, so a refused record uses up no ident.
  if (modeCompteur_ == 1) TEnteteArticleNetXi::DefinirIdent(copie.data(), compteur_ + 1);
  AvantModification(CM_Creation, 0, copie.data());
  numero = AjouterDepuisXi(xi, copie.data());
  if (numero == 0) return ErreurTemporaire("TNetXi.Creer impossible");
  // Done before NetModifier, which may write the header after a creation.
  if (modeCompteur_ == 1) ++compteur_;
  TErreur* e = NetModifier(CM_Creation, numero);
  if (controle_ != nullptr) controle_->OuvrirSession();
  ApresModification(CM_Creation, numero);
  return e;
}

// Memory is changed first and the slot is written from it. An error from NetModifier does not undo
// the change in memory.
TErreur* TNetXi::Modifier(uint32_t numero, const uint8_t* tampon) {
  PXi xi = DonnerXi();
  if (xi == nullptr) return ErreurTemporaire("TNetXi.Modifier impossible");
  AvantModification(CM_Modification, numero, tampon);
  if (!ModifierArticleXi(xi, numero, tampon)) return ErreurTemporaire("TNetXi.Modifier impossible");
  TErreur* e = NetModifier(CM_Modification, numero);
  if (controle_ != nullptr) controle_->OuvrirSession();
  ApresModification(CM_Modification, numero);
  return e;
}

TErreur* TNetXi::Detruire(uint32_t numero) {
  PXi xi = DonnerXi();
  if (xi == nullptr || !EstArticleXi(xi, numero)) return ErreurTemporaire("TNetXi.Detruire impossible");
  AvantModification(CM_Suppression, numero, nullptr);
  // The write comes before the removal, because NetModifier reads the slot's offset and the ident
  // from the record.
  TErreur* e = NetModifier(CM_Suppression, numero);
  if (!SupprimerArticleXi(xi, numero)) return ErreurTemporaire("TNetXi.Detruire impossible");
  if (controle_ != nullptr) controle_->OuvrirSession();
  ApresModification(CM_Suppression, numero);
  return e;
}

TErreur* TNetXi::CreerArticleCourant() {
  PXi xi = DonnerXi();
  if (xi == nullptr) return ErreurTemporaire("TNetXi.Creer impossible");
  // xi points to the current record's bytes, which may hold edits not yet stored. They are copied
  // before the next line reads the stored record over them.
  std::vector<uint8_t> copie(xi, xi + DonnerTailleArticleXi(xi));
  RelireArticleCourantXi(xi);
  uint32_t numero = 0;
  TErreur* e = Creer(copie.data(), numero);
  // Makes the new record current; after a failed insertion, the record read again above stays
  // current.
  if (numero != 0) LireArticleXi(xi, numero);
  return e;
}

TErreur* TNetXi::ModifierArticleCourant() {
  PXi xi = DonnerXi();
  if (xi == nullptr) return ErreurTemporaire("TNetXi.Modifier impossible");
  std::vector<uint8_t> copie(xi, xi + DonnerTailleArticleXi(xi));
  // The number is taken before the calls that may move the current record. The final read shows
  // the record as stored, whether or not the modification succeeded.
  const uint32_t numero = DonnerNumeroCourantXi(xi);
  RelireArticleCourantXi(xi);
  TErreur* e = Modifier(numero, copie.data());
  LireArticleXi(xi, numero);
  return e;
}

TErreur* TNetXi::DetruireArticleCourant() { return Detruire(DonnerNumeroCourantXi(DonnerXi())); }

// ---------------------------------------------------------------- saved copy

TErreur* TNetXi::SauverTable() {
  // The saved holes also mark that a saved copy exists: RestaurerTable and LibererTableSauvee test
  // them, as the copied table may itself be null. Saving again replaces the earlier copy.
  trousSauves_.reset(TTableauIndices::CreateCopie(trous_.get()));
  DetruireXi(copieSauvee_);
  if (DonnerXi() != nullptr) DupliquerXi(DonnerXi(), copieSauvee_);
  return nullptr;
}

// With conserver the saved copy is duplicated and can be restored again; without it the copy
// itself becomes the live table, and another call returns an error until the next SauverTable.
TErreur* TNetXi::RestaurerTable(bool conserver) {
  if (!trousSauves_) return ErreurTemporaire(DonnerNom() + ".RestaurerTable : Impossible de restaurer une table non sauv\xE9" "e");
  if (conserver) {
    trous_.reset(TTableauIndices::CreateCopie(trousSauves_.get()));
  } else {
    trous_ = std::move(trousSauves_);
  }
  if (handle_ != nullptr) {
    // The live table is destroyed here, so a PXi taken earlier must not be used afterwards; it has
    // to be asked for again.
    DetruireXi(*handle_);
    if (conserver) {
      if (copieSauvee_ != nullptr) DupliquerXi(copieSauvee_, *handle_);
    } else {
      *handle_ = copieSauvee_;
      copieSauvee_ = nullptr;
    }
  }
  return nullptr;
}

TErreur* TNetXi::LibererTableSauvee() {
  if (!trousSauves_) return ErreurTemporaire(DonnerNom() + ".LibererTableSauvee : Impossible de lib\xE9rer une table non sauv\xE9" "e");
  trousSauves_.reset();
  DetruireXi(copieSauvee_);
  return nullptr;
}

// ---------------------------------------------------------------- designations

bool TNetXi::ChercherParPosition(uint32_t position) { return chercherParPosition_ && chercherParPosition_(position); }
bool TNetXi::ChercherParIdent(uint32_t ident) { return chercherParIdent_ && chercherParIdent_(ident); }

// trouver makes the wanted record current, then one field is read from it: 0 for the offset, 1 for
// the ident, another value for the record number. sortie is 0 when nothing is found, and the guard
// covers the move.
template <class Trouver>
bool TNetXi::Convertir(Trouver trouver, int champ, uint32_t& sortie) {
  sortie = 0;
  PXi xi = DonnerXi();
  if (xi == nullptr) return false;
  TGardePositionXi position(xi);
  if (!trouver()) return false;
  sortie = champ == 0 ? TEnteteArticleNetXi::DonnerPosition(xi) : champ == 1 ? TEnteteArticleNetXi::DonnerIdent(xi) : DonnerNumeroCourantXi(xi);
  return true;
}

bool TNetXi::PositionDeIdent(uint32_t ident, uint32_t& position) {
  return Convertir([&] { return ChercherParIdent(ident); }, 0, position);
}
bool TNetXi::IdentDePosition(uint32_t position, uint32_t& ident) {
  return Convertir([&] { return ChercherParPosition(position); }, 1, ident);
}
bool TNetXi::PositionDeNumero(uint32_t numero, uint32_t& position) {
  return Convertir([&] { return LireArticleXi(DonnerXi(), numero); }, 0, position);
}
bool TNetXi::NumeroDePosition(uint32_t position, uint32_t& numero) {
  return Convertir([&] { return ChercherParPosition(position); }, 2, numero);
}
bool TNetXi::IdentDeNumero(uint32_t numero, uint32_t& ident) {
  return Convertir([&] { return LireArticleXi(DonnerXi(), numero); }, 1, ident);
}
bool TNetXi::NumeroDeIdent(uint32_t ident, uint32_t& numero) {
  return Convertir([&] { return ChercherParIdent(ident); }, 2, numero);
}

namespace {
// Values that are not found are left out, so the result may be shorter and its ranks need not
// match the input's: 5, 8 and 9 with 8 unknown give two results. The output is reset before the
// input is read, so they must be different lists.
template <class Table, class Conversion>
void ConvertirListe(Table& table, const uint32_t* valeurs, uint32_t nombre, Conversion conversion,
                    TListeNumeros& sortie) {
  ReinitialiserListeNumeros(sortie);
  if (table.DonnerXi() == nullptr) return;
  for (uint32_t i = 0; i < nombre; ++i) {
    uint32_t v = 0;
    if ((table.*conversion)(valeurs[i], v)) AjouterEnFinDeListeNumeros(v, sortie);
  }
}
}  // namespace

void TNetXi::NumerosDePositions(const TListeNumeros& positions, TListeNumeros& numeros) {
  ConvertirListe(*this, positions.valeurs, positions.nombre, &TNetXi::NumeroDePosition, numeros);
}
void TNetXi::PositionsDeNumeros(const TListeNumeros& numeros, TListeNumeros& positions) {
  ConvertirListe(*this, numeros.valeurs, numeros.nombre, &TNetXi::PositionDeNumero, positions);
}
void TNetXi::NumerosDeIdents(const TListeNumeros& idents, TListeNumeros& numeros) {
  ConvertirListe(*this, idents.valeurs, idents.nombre, &TNetXi::NumeroDeIdent, numeros);
}
void TNetXi::IdentsDeNumeros(const TListeNumeros& numeros, TListeNumeros& idents) {
  ConvertirListe(*this, numeros.valeurs, numeros.nombre, &TNetXi::IdentDeNumero, idents);
}
void TNetXi::NumerosDeTableauIdents(const TTableauIndices& idents, TListeNumeros& numeros) {
  std::vector<uint32_t> v;
  // TTableauIndices counts from 1, while the vector passed on counts from 0.
  for (int32_t i = 1; i <= idents.DonnerNombre(); ++i) v.push_back(idents.DonnerIndice(i));
  ConvertirListe(*this, v.data(), static_cast<uint32_t>(v.size()), &TNetXi::NumeroDeIdent, numeros);
}

// Returns a new array that the caller must free, empty when no ident is found. Unknown idents are
// left out.
TTableauIndices* TNetXi::TableauNumerosDeIdents(const TTableauIndices& idents) {
  auto* sortie = new TTableauIndices(16);
  for (int32_t i = 1; i <= idents.DonnerNombre(); ++i) {
    uint32_t v = 0;
    if (NumeroDeIdent(idents.DonnerIndice(i), v)) sortie->Ajouter(v);
  }
  return sortie;
}

TTableauIndices* TNetXi::TableauIdentsDeNumeros(const TTableauIndices& numeros) {
  auto* sortie = new TTableauIndices(16);
  for (int32_t i = 1; i <= numeros.DonnerNombre(); ++i) {
    uint32_t v = 0;
    if (IdentDeNumero(numeros.DonnerIndice(i), v)) sortie->Ajouter(v);
  }
  return sortie;
}

// Same rules for a list, whose values count from 0.
TTableauIndices* TNetXi::TableauIdentsDeListeNumeros(const TListeNumeros& numeros) {
  auto* sortie = new TTableauIndices(16);
  for (uint32_t i = 0; i < numeros.nombre; ++i) {
    uint32_t v = 0;
    if (IdentDeNumero(numeros.valeurs[i], v)) sortie->Ajouter(v);
  }
  return sortie;
}

// Creates the output in each case, for the caller to free. False means at least one ident was not
// found; the numbers of the others are still there.
bool TNetXi::TableauNumerosDeIdentsArray(const TArrayOfCardinal& idents, TArrayOfNumero*& numeros) {
  numeros = new TArrayOfNumero(true, false);
  bool tous = true;
  for (int32_t i = 0; i < idents.DonnerNombreElements(); ++i) {
    uint32_t v = 0;
    if (NumeroDeIdent(idents.DonnerElement(i), v))
      numeros->Ajouter(v);
    else
      tous = false;
  }
  return tous;
}

// The reverse conversion, with the same ownership and the same meaning of the result.
bool TNetXi::TableauIdentsDeNumerosArray(const TArrayOfCardinal& numeros, TArrayOfNumero*& idents) {
  idents = new TArrayOfNumero(true, false);
  bool tous = true;
  for (int32_t i = 0; i < numeros.DonnerNombreElements(); ++i) {
    uint32_t v = 0;
    if (IdentDeNumero(numeros.DonnerElement(i), v))
      idents->Ajouter(v);
    else
      tous = false;
  }
  return tous;
}

// ---------------------------------------------------------------- applied changes

TErreur* TNetXi::AppliquerModif(const TEnregistrementModification& modification) {
  PXi xi = DonnerXi();
  if (xi == nullptr) return ErreurTemporaire("NetXi non assign\xE9");
  const uint8_t commande = modification.commande;
  if (commande != CM_Suppression) {
    // The received data may be shorter or longer than a slot: the missing end stays 0 and the
    // excess is dropped.
    std::fill(tampon_.begin(), tampon_.end(), 0);
    std::memcpy(tampon_.data(), modification.donnees.data(),
                std::min(tampon_.size(), modification.donnees.size()));
  }
  uint32_t q = modification.designation;
  if (EstModeIdent()) {
    if (!PositionDeIdent(modification.designation, q)) {
      // An ident unknown here leaves nothing to modify or delete, and that is no error. For a
      // creation it is the normal case, and a slot is chosen.
      if (commande != CM_Creation) return nullptr;
      // The record is not yet in the table, hence the + 1 that NetModifierCorps does not need:
      // with data at 64, a header of 16, slots of 100 and three records, the new one goes to
      // position 4, offset 480.
      q = trous_->DonnerNombre() > 0 ? trous_->DonnerIndice(1)
                                     : static_cast<uint32_t>(DonnerOffsetFichier(DonnerNombreArticles() + 1));
    }
  }
  TGardePositionXi position(xi);
  auto texteEchec = [&](const char* cle) {
    return Traduire(cle) + " " + modification.origine + " " + Traduire("netmodifF") + " " + DonnerNom() +
           Traduire("netmodifE") + " " + Texte(-int64_t(StatutXi)) + ").\n" + Traduire("netmodifL");
  };
  if (commande == CM_Modification || commande == CM_Suppression) {
    // The search also makes the record current, which the modification and the deletion below act
    // on.
    if (!ChercherParPosition(q))
      return ErreurTemporaire(Traduire("netmodifImpo") + "\n " + Traduire("netmodifF") + " " + DonnerNom() + "'\n" +
                    Traduire("netmodifL"));
  }
  TErreur* erreur = nullptr;
  const std::string titre = Traduire("netmodifP") + " " + Traduire("netmodifd");
  switch (commande) {
    case CM_Creation:
      // The slot is about to be used, so it must no longer be offered as a hole.
      trous_->SupprimerValeur(q);
      LireArticleXi(xi, 0);
      if (TErreur* e = DeserialiserArticle(tampon_.data(), xi, CM_Creation)) CumulerErreur(e, erreur, titre);
      // Set after the conversion, which fills the record and could otherwise replace the offset.
      TEnteteArticleNetXi::DefinirPosition(xi, q);
      // An insertion must leave StatutXi at 1, while a modification or a deletion must leave it at
      // 0.
      if (!AjouterXi(xi) || StatutXi != 1)
        CumulerErreur(ErreurTemporaire(texteEchec("netmodifI")), erreur, titre);
      else if (modeCompteur_ == 1 && TEnteteArticleNetXi::DonnerIdent(xi) > compteur_)
        compteur_ = TEnteteArticleNetXi::DonnerIdent(xi);
      break;
    case CM_Modification:
      // A conversion error is noted, but the modification is still attempted.
      if (TErreur* e = DeserialiserArticle(tampon_.data(), xi, CM_Modification)) CumulerErreur(e, erreur, titre);
      if (modeCompteur_ == 1 && TEnteteArticleNetXi::DonnerIdent(xi) > compteur_) compteur_ = TEnteteArticleNetXi::DonnerIdent(xi);
      TEnteteArticleNetXi::DefinirPosition(xi, q);
      if (!ModifierXi(xi) || StatutXi != 0) CumulerErreur(ErreurTemporaire(texteEchec("netmodifIm")), erreur, titre);
      break;
    case CM_Suppression:
      // The slot joins the holes only once the record is gone; after a failure it still belongs to
      // the record.
      if (!SupprimerXi(xi) || StatutXi != 0)
        CumulerErreur(ErreurTemporaire(texteEchec("netmodifImp")), erreur, titre);
      else
        trous_->AjouterTrie(q);
      break;
    default:
      break;
  }
  return erreur;
}

}  // namespace korvale
