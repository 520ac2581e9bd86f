/*
 * Admits or refuses IPv4 addresses by combining numbered lists of address ranges with a points
 * score kept per address. Events enter through SignalerEvenement, which turns a declared reason
 * into points, or directly through CompterEvenement, which applies them to the address record and
 * then to the identification record; AdmettreAdresse later reads both lists and score. The four Xi
 * table pointers also give the address of their record buffer, so a change is made by filling the
 * buffer, searching, checking StatutXi, and then modifying or adding. Reports, state queries and
 * range searches walk the tables with iterators instead. The bounds in bornes_ must stay in step
 * with the ranges table, so AjouterPlage and ViderListes update both.
 */
#include "network/transport/BlackListageClientRadirir.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "foundation/system/ComparateursCles.h"
#include "foundation/text/EntiteSgml.h"

namespace korvale {

namespace {

// ---- Records of the four tables (memory layouts, offsets checked) ----

struct TRaison {
  // Texts are stored with a leading length byte and zero padding, a layout EcrireChaineCourte and
  // LireChaineCourte must both respect. The key segment covers all 201 bytes.
  uint8_t nom[201];  // length byte + 200 characters
  uint8_t libre[3];
  int32_t ajoutes;
  int32_t retires;
};
static_assert(offsetof(TRaison, ajoutes) == 204 && offsetof(TRaison, retires) == 208 &&
              sizeof(TRaison) == 212);

// One table holds three kinds of record, told apart by the flags: a range start has debut 1 and
// regle 1, a range end has fin 1 and regle 0, and a list reference has both flags 0. Code that
// walks the table must test the flags before it interprets lien, liste or regle.
struct TPlage {
  uint32_t octets[4];
  uint8_t debut;
  uint8_t fin;
  uint8_t libre[2];
  uint32_t lien;   // record number of the end record (start records)
  uint32_t liste;  // the list; for a reference, the list referenced
  uint32_t regle;  // 1 start, 0 end; for a reference, the list it applies to
};
static_assert(offsetof(TPlage, debut) == 16 && offsetof(TPlage, lien) == 20 &&
              offsetof(TPlage, liste) == 24 && offsetof(TPlage, regle) == 28 && sizeof(TPlage) == 32);

// Each octet takes a full 32-bit cell, so the 16-byte key compares cell by cell from the first
// octet. The libre fields make the padding explicit: they keep instant on an 8-byte boundary and
// are zeroed with the rest by a value-initialised record.
struct TAdresse {
  uint32_t octets[4];
  uint8_t blackliste;
  uint8_t libre[3];
  int32_t points;
  int32_t suspensions;
  uint32_t libre2;
  double instant;    // monotonic ms of the last event (key 2)
  double dateHeure;  // wall time of the last event, for display
};
static_assert(offsetof(TAdresse, blackliste) == 16 && offsetof(TAdresse, points) == 20 &&
              offsetof(TAdresse, suspensions) == 24 && offsetof(TAdresse, instant) == 32 &&
              offsetof(TAdresse, dateHeure) == 40 && sizeof(TAdresse) == 48);

// The text occupies 17 bytes, so 3 filler bytes bring octets to offset 20; libre3 fills offsets 52
// to 55 so that instant starts at 56. Moving a field means updating the asserts, while the key
// segments follow through offsetof.
struct TIdentification {
  uint8_t texte[17];  // length byte + 16 characters
  uint8_t libre[3];
  uint32_t octets[4];  // last address
  uint32_t changements;
  uint8_t blackliste;
  uint8_t libre2[3];
  int32_t points;
  int32_t suspensions;
  uint32_t libre3;
  double instant;
  double dateHeure;
};
static_assert(offsetof(TIdentification, octets) == 20 && offsetof(TIdentification, changements) == 36 &&
              offsetof(TIdentification, blackliste) == 40 && offsetof(TIdentification, points) == 44 &&
              offsetof(TIdentification, suspensions) == 48 && offsetof(TIdentification, instant) == 56 &&
              offsetof(TIdentification, dateHeure) == 64 && sizeof(TIdentification) == 72);
// Lire and Ecrire move records as raw bytes, which is valid only for trivially copyable types;
// adding a std::string to a record would break them.
static_assert(std::is_trivially_copyable_v<TRaison> && std::is_trivially_copyable_v<TPlage> &&
              std::is_trivially_copyable_v<TAdresse> && std::is_trivially_copyable_v<TIdentification>);

// The table pointer addresses the record buffer itself, so this copies out the current record. The
// result is a snapshot: changes to it reach the table only after Ecrire followed by ModifierXi or
// AjouterXi.
template <class T>
T Lire(PXi table) {
  T r;
  std::memcpy(&r, table, sizeof r);
  return r;
}
template <class T>
void Ecrire(PXi table, const T& r) {
  std::memcpy(table, &r, sizeof r);
}

// Text beyond the capacity is cut, and the remainder is zeroed so that no bytes of an earlier
// value stay in the field. With capacity 16, "abc" gives the length byte 3, the three letters and
// 13 zeros. The capacity must not exceed 255, the largest value of the length byte.
void EcrireChaineCourte(uint8_t* champ, size_t capacite, std::string_view texte) {
  const size_t n = std::min(texte.size(), capacite);
  champ[0] = static_cast<uint8_t>(n);
  std::memcpy(champ + 1, texte.data(), n);
  std::memset(champ + 1 + n, 0, capacite - n);
}
std::string LireChaineCourte(const uint8_t* champ, size_t capacite) {
  // Limiting the length byte to the capacity keeps the read inside the field whatever the byte
  // holds.
  const size_t n = std::min<size_t>(champ[0], capacite);
  return std::string(reinterpret_cast<const char*>(champ + 1), n);
}

uint32_t Valeur32(const uint32_t octets[4]) {
  return (octets[0] << 24) | (octets[1] << 16) | (octets[2] << 8) | octets[3];
}
uint32_t Valeur32(const TOctetsAdresse& o) { return Valeur32(o.data()); }

bool MemesOctets(const uint32_t a[4], const TOctetsAdresse& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// The sum is made in 64 bits and then clamped, so a score saturates instead of wrapping:
// 2147483640 plus 100 gives 2147483647. Wrapping to a negative number would drop a high score
// below the threshold.
int32_t Ajouter(int32_t points, int32_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{points} + n, INT32_MIN, INT32_MAX));
}

// Points after an event: a suspicious one adds, a success removes (not below 0).
int32_t PointsApres(int32_t points, bool suspect, int32_t n) {
  return suspect ? Ajouter(points, n) : std::max(0, Ajouter(points, -n));
}

std::string TexteEtat(bool blackliste) { return blackliste ? "En Black-Liste" : "No Black-Liste"; }

std::string CelluleEtat(bool blackliste) {
  return blackliste ? "<TD align=\"center\" bgcolor=\"#FF0000\" class=contenu>S</TD>"
                    : "<TD class=contenu>&nbsp;</TD>";
}

// Clears the table's buffer (no current record), ready for a search key.
void ViderTampon(PXi table) { LireArticleXi(table, 0); }

// Positions on the address record of these octets; True when found.
bool TrouverAdresse(PXi table, const TOctetsAdresse& octets) {
  ViderTampon(table);
  TAdresse cle{};
  std::copy(octets.begin(), octets.end(), cle.octets);
  Ecrire(table, cle);
  RechercherXi(table, 1);
  // StatutXi is not tied to a table argument, so it is read straight after the search, before
  // another Xi call can change it. On success the buffer holds the record found, ready for Lire
  // and ModifierXi.
  return StatutXi == 1;
}

bool TrouverIdentification(PXi table, std::string_view texte) {
  ViderTampon(table);
  TIdentification cle{};
  // The key is cut to 16 characters and compared without case, so identifications that differ only
  // in case or after the sixteenth character share one record.
  EcrireChaineCourte(cle.texte, 16, texte);
  Ecrire(table, cle);
  RechercherXi(table, 1);
  return StatutXi == 1;
}

}  // namespace

// ---- Texts of addresses ----

bool EstTexteAdresseIPv4(std::string_view texte) { return DecouperAdresse(texte).has_value(); }

std::optional<TOctetsAdresse> DecouperAdresse(std::string_view texte) {
  TOctetsAdresse octets{};
  size_t groupe = 0, chiffres = 0;
  uint32_t valeur = 0;
  for (char c : texte) {
    if (c == '.') {
      // An empty group, as in "1..2.3", or a fourth dot ends the parse here.
      if (chiffres == 0 || groupe == 3) return std::nullopt;
      octets[groupe++] = valeur;
      valeur = 0;
      chiffres = 0;
    } else if (c >= '0' && c <= '9') {
      valeur = valeur * 10 + static_cast<uint32_t>(c - '0');
      ++chiffres;
      // Testing after each digit, not at the end of the group, also keeps valeur from overflowing
      // on a long run of digits: it never exceeds 255 before the next multiplication. Leading
      // zeros pass, so "010" reads as decimal 10.
      if (valeur > 255) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // The last group has no dot after it, so it is checked and stored here. "1.2.3" fails because
  // only two dots were counted, and "1.2.3." because no digit follows the third.
  if (groupe != 3 || chiffres == 0) return std::nullopt;
  octets[3] = valeur;
  return octets;
}

std::string TexteAdresse(const TOctetsAdresse& o) {
  return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." +
         std::to_string(o[3]);
}

// ---- Creation ----

TClassBlackListageClientRadirir::TClassBlackListageClientRadirir(IHorloge& horloge,
                                                                 IHorlogeMurale& murale)
    : horloge_(horloge), murale_(murale) {
  // Key segments are given as addresses inside the record buffer, so CreerXi must have set the
  // table pointer before the segments are defined.
  CreerXi(raisons_, -1, sizeof(TRaison), 1);
  DefinirCleXi(raisons_, 1, 1, true);
  DefinirSegmentCleXi(raisons_, 1, 1, raisons_ + offsetof(TRaison, nom), 201, ComparerChainesSansCasse);

  CreerTablePlages();

  CreerXi(adresses_, -1, sizeof(TAdresse), 2);
  DefinirCleXi(adresses_, 1, 1, true);
  DefinirSegmentCleXi(adresses_, 1, 1, adresses_ + offsetof(TAdresse, octets), 16, ComparerZonesCardinaux);
  // Key 2 orders the records by their last recorded event, oldest first. Elaguer, the purge in
  // EstBlackliste and the exports all rely on that order and on this key number.
  DefinirCleXi(adresses_, 2, 1, false);
  DefinirSegmentCleXi(adresses_, 2, 1, adresses_ + offsetof(TAdresse, instant), 8, ComparerReels);

  CreerXi(identifications_, -1, sizeof(TIdentification), 2);
  DefinirCleXi(identifications_, 1, 1, true);
  DefinirSegmentCleXi(identifications_, 1, 1, identifications_ + offsetof(TIdentification, texte), 17,
                      ComparerChainesSansCasse);
  DefinirCleXi(identifications_, 2, 1, false);
  DefinirSegmentCleXi(identifications_, 2, 1, identifications_ + offsetof(TIdentification, instant), 8,
                      ComparerReels);
}

// Key 1: list, rule, start flag, octets (the start records of a list in
// address order). Key 2: start flag, end flag, octets (list references first).
void TClassBlackListageClientRadirir::CreerTablePlages() {
  CreerXi(plages_, -1, sizeof(TPlage), 2);
  DefinirCleXi(plages_, 1, 4, false);
  DefinirSegmentCleXi(plages_, 1, 1, plages_ + offsetof(TPlage, liste), 4, ComparerCardinaux);
  DefinirSegmentCleXi(plages_, 1, 2, plages_ + offsetof(TPlage, regle), 4, ComparerCardinaux);
  DefinirSegmentCleXi(plages_, 1, 3, plages_ + offsetof(TPlage, debut), 1, ComparerOctets);
  DefinirSegmentCleXi(plages_, 1, 4, plages_ + offsetof(TPlage, octets), 16, ComparerZonesCardinaux);
  DefinirCleXi(plages_, 2, 3, false);
  DefinirSegmentCleXi(plages_, 2, 1, plages_ + offsetof(TPlage, debut), 1, ComparerOctets);
  DefinirSegmentCleXi(plages_, 2, 2, plages_ + offsetof(TPlage, fin), 1, ComparerOctets);
  DefinirSegmentCleXi(plages_, 2, 3, plages_ + offsetof(TPlage, octets), 16, ComparerZonesCardinaux);
}

TClassBlackListageClientRadirir::~TClassBlackListageClientRadirir() {
  DetruireXi(raisons_);
  DetruireXi(plages_);
  DetruireXi(adresses_);
  DetruireXi(identifications_);
}

int64_t TClassBlackListageClientRadirir::Ms(TDateTime duree) const {
  // Durations are fractions of a day, and a day has 86400000 ms: 1.0 / 1440 gives 60000. Rounding
  // matters because the product may fall just under the whole number, which a plain cast would cut
  // to 59999.
  return std::llround(duree * 86400000.0);
}

// ---- Reasons and events ----

void TClassBlackListageClientRadirir::DeclarerRaison(std::string_view nom, int32_t ajoutes,
                                                     int32_t retires) {
  // The buffer serves first as search key and then as record. When the name is found, the stored
  // record is read back before its two values are replaced; otherwise r, which already holds the
  // name, is added as a new record.
  ViderTampon(raisons_);
  TRaison r{};
  EcrireChaineCourte(r.nom, 200, nom);
  Ecrire(raisons_, r);
  RechercherXi(raisons_, 1);
  const bool present = StatutXi == 1;
  if (present) r = Lire<TRaison>(raisons_);  // the name stays as first declared
  r.ajoutes = ajoutes;
  r.retires = retires;
  Ecrire(raisons_, r);
  if (present)
    ModifierXi(raisons_);
  else
    AjouterXi(raisons_);
}

void TClassBlackListageClientRadirir::SignalerEvenement(std::string_view raison,
                                                        std::string_view adresseIp, bool suspect,
                                                        std::string_view identification) {
  ViderTampon(raisons_);
  TRaison cle{};
  EcrireChaineCourte(cle.nom, 200, raison);
  Ecrire(raisons_, cle);
  RechercherXi(raisons_, 1);
  if (StatutXi != 1) return;
  const TRaison r = Lire<TRaison>(raisons_);
  // The table search ignores case, so this second comparison enforces the exact text. It also
  // drops a reason longer than 200 characters, since the stored name was cut and can no longer
  // equal it.
  if (LireChaineCourte(r.nom, 200) != raison) return;  // declared under another case
  CompterEvenement(adresseIp, suspect, suspect ? r.ajoutes : r.retires, identification);
}

// After an insertion: while the table holds more than the maximum, deletes its
// oldest record (first in key 2), never the one just inserted.
void TClassBlackListageClientRadirir::Elaguer(PXi table) {
  // The record number is taken while the inserted record is still current; the reads below move
  // the position. Callers must therefore call this directly after AjouterXi.
  const uint32_t insere = DonnerNumeroCourantXi(table);
  // A MaximumEntrees of 0 means no limit. The count is tested again after each deletion, so
  // lowering the maximum at run time brings the table down to size at the next insertion.
  while (DonnerNombreArticlesXi(table) > MaximumEntrees && MaximumEntrees > 0) {
    if (!LirePremierXi(table, 2)) break;
    // The new record can come first in key 2, for example when several records share the same
    // millisecond. The walk then steps to the next one, and stops if there is none.
    if (DonnerNumeroCourantXi(table) == insere && !LireSuivantXi(table, 2)) break;
    SupprimerXi(table);
  }
}

// Used for privileged addresses and while blacklisting is switched off. The address is still
// recorded, with its time refreshed, so it appears in the reports; its points and blacklist mark
// are cleared, but its count of suspensions is kept. An identification is reset along with it,
// including its suspensions.
void TClassBlackListageClientRadirir::RemettreAZero(const TOctetsAdresse& octets,
                                                   std::string_view identification) {
  const double maintenant = static_cast<double>(horloge_.MaintenantMs());
  TAdresse a{};
  const bool present = TrouverAdresse(adresses_, octets);
  if (present) a = Lire<TAdresse>(adresses_);
  std::copy(octets.begin(), octets.end(), a.octets);
  a.points = 0;
  a.blackliste = 0;
  a.instant = maintenant;
  a.dateHeure = murale_.Maintenant();
  Ecrire(adresses_, a);
  if (present) {
    ModifierXi(adresses_);
  } else {
    AjouterXi(adresses_);
    Elaguer(adresses_);
  }
  if (!identification.empty()) CompterIdentification(octets, false, 0, identification, true);
}

void TClassBlackListageClientRadirir::CompterIdentification(const TOctetsAdresse& octets, bool suspect,
                                                            int32_t points,
                                                            std::string_view identification,
                                                            bool remiseAZero) {
  const double maintenant = static_cast<double>(horloge_.MaintenantMs());
  if (TrouverIdentification(identifications_, identification)) {
    TIdentification r = Lire<TIdentification>(identifications_);
    if (remiseAZero) {
      r.points = 0;
      r.suspensions = 0;
      r.blackliste = 0;
    } else if (!r.blackliste) {
      r.points = PointsApres(r.points, suspect, points);
      if (r.points >= SeuilIdentification) {
        r.blackliste = 1;
        ++r.suspensions;
      }
    }
    // Counts changes from one address to the next, not distinct addresses: A, B, A gives 2, and an
    // identification seen from a single address stays at 0.
    if (!MemesOctets(r.octets, octets)) {
      std::copy(octets.begin(), octets.end(), r.octets);
      ++r.changements;
    }
    r.instant = maintenant;
    r.dateHeure = murale_.Maintenant();
    Ecrire(identifications_, r);
    ModifierXi(identifications_);
    return;
  }
  // The event that creates the record leaves it at 0 points, whatever its own points were; scoring
  // starts with the next event.
  TIdentification r{};
  EcrireChaineCourte(r.texte, 16, identification);
  std::copy(octets.begin(), octets.end(), r.octets);
  r.instant = maintenant;
  r.dateHeure = murale_.Maintenant();
  Ecrire(identifications_, r);
  AjouterXi(identifications_);
  Elaguer(identifications_);
}

void TClassBlackListageClientRadirir::CompterEvenement(std::string_view adresseIp, bool suspect,
                                                       int32_t points,
                                                       std::string_view identification) {
  const auto octets = DecouperAdresse(adresseIp);
  if (!octets) return;
  // Tested before any scoring, so a privileged address cannot gather points, and one that was
  // blacklisted before it became privileged is cleared at its next event.
  if (BlacklistageInactif || EstDansListe(*octets, ListeAdressesPrivilegiees)) {
    RemettreAZero(*octets, identification);
    return;
  }
  const double maintenant = static_cast<double>(horloge_.MaintenantMs());
  if (!TrouverAdresse(adresses_, *octets)) {
    TAdresse a{};
    std::copy(octets->begin(), octets->end(), a.octets);
    // A success has nothing to subtract from on a first event, so the score starts at 0 rather
    // than below it.
    a.points = suspect ? points : 0;
    if (a.points >= SeuilAdresse) {
      a.blackliste = 1;
      a.suspensions = 1;
    }
    a.instant = maintenant;
    a.dateHeure = murale_.Maintenant();
    Ecrire(adresses_, a);
    AjouterXi(adresses_);
    Elaguer(adresses_);
  } else {
    TAdresse a = Lire<TAdresse>(adresses_);
    if (!a.blackliste) {  // a blacklisted record is left as it is until its release
      // With a threshold of 10 and suspicious events of 4 points, the score goes 4, 8, 12: the
      // third event blacklists the address and adds one suspension. A success of 3 points after
      // the second event would bring it to 5 instead.
      a.points = PointsApres(a.points, suspect, points);
      if (a.points >= SeuilAdresse) {
        a.blackliste = 1;
        ++a.suspensions;
      }
      // Not refreshed once the address is blacklisted, so the blacklist duration runs from the
      // event that reached the threshold, and further attempts do not prolong it.
      a.instant = maintenant;
      a.dateHeure = murale_.Maintenant();
      Ecrire(adresses_, a);
      ModifierXi(adresses_);
    }
  }
  // Reached even when the address is already blacklisted and its own record was left alone, so the
  // identification goes on being scored.
  if (!identification.empty()) CompterIdentification(*octets, suspect, points, identification, false);
}

// ---- Admission ----

bool TClassBlackListageClientRadirir::EstBlackliste(std::string_view adresseIp) {
  const auto octets = DecouperAdresse(adresseIp);
  return octets && EstBlackliste(*octets);
}

// Besides answering, this changes the table: it may purge the oldest record and it releases an
// address whose time is up. There is no timer, so an expired blacklisting stays marked until this
// test runs for that address.
bool TClassBlackListageClientRadirir::EstBlackliste(const TOctetsAdresse& octets) {
  if (BlacklistageInactif) return false;
  const int64_t maintenant = horloge_.MaintenantMs();
  // Purge: one record past its lifetime per test.
  if (LirePremierXi(adresses_, 2) &&
      maintenant - static_cast<int64_t>(Lire<TAdresse>(adresses_).instant) > Ms(DureeVieEntree))
    SupprimerXi(adresses_);
  // The purge may have just removed this very address, which then counts as not blacklisted. It
  // does not spare blacklisted records, so DureeVieEntree has to be longer than DureeBlacklistage
  // for the full duration to apply; the defaults are 10 minutes and 1 minute.
  if (!TrouverAdresse(adresses_, octets)) return false;
  TAdresse a = Lire<TAdresse>(adresses_);
  if (!a.blackliste) return false;
  if (maintenant - static_cast<int64_t>(a.instant) > Ms(DureeBlacklistage)) {
    a.blackliste = 0;
    // The points kept decide how soon the address is blacklisted again: with a threshold of 10 and
    // 6 points kept, one suspicious event of 4 is enough. The refreshed instant also gives the
    // record a new lifetime.
    a.points = PointsGardesAdresse;
    a.instant = static_cast<double>(maintenant);
    a.dateHeure = murale_.Maintenant();
    Ecrire(adresses_, a);
    ModifierXi(adresses_);
    return false;
  }
  return true;
}

bool TClassBlackListageClientRadirir::EstAdresseAutorisee(std::string_view adresseIp,
                                                          std::string_view /*identification*/) {
  return AdmettreAdresse(adresseIp, true);
}

bool TClassBlackListageClientRadirir::EstAdresseAutoriseeParListes(std::string_view adresseIp) {
  return AdmettreAdresse(adresseIp, false);
}

bool TClassBlackListageClientRadirir::AdmettreAdresse(std::string_view adresseIp, bool points) {
  const auto octets = DecouperAdresse(adresseIp);
  if (!octets) return false;
  // The privileged list goes first, so it wins over the forbidden list and over the score. The
  // blacklist is consulted last, and only when the lists would admit the address, because that
  // test can modify the table.
  if (EstDansListe(*octets, ListeAdressesPrivilegiees)) return true;
  if (!GererParInterdiction)
    return EstDansListe(*octets, ListeAdressesControlees) && !(points && EstBlackliste(*octets));
  if (EstDansListe(*octets, ListeAdressesInterdites)) return false;
  return !(points && EstBlackliste(*octets));
}

bool TClassBlackListageClientRadirir::EstAdresseAutoriseePourListe(std::string_view adresseIp,
                                                                   uint32_t liste) {
  // With filtering off, the answer is yes before the text is even parsed, so malformed addresses
  // are accepted here too.
  if (!FiltrageDesApplications) return true;
  const auto octets = DecouperAdresse(adresseIp);
  if (!octets) return false;
  // These two lists work as allow lists: an empty one refuses everybody. Client filtering below
  // works the other way, refusing on a match.
  if (liste == ListeAdressesServeursHttp || liste == ListeAdressesRelais)
    return EstDansListe(*octets, liste);
  if (liste != ListeAdressesClients) return true;
  // Clients: refused when in a list that a reference applying to clients names.
  TParcoursXi p;
  // This walk has its own iterator, so the range searches that EstDansListe starts inside the loop
  // do not move it.
  CommencerParcoursXi(p, plages_, 2);
  TPlage r;
  while (ParcoursSuivantXi(p, &r)) {
    if (r.debut || r.fin) break;  // references come first in key 2
    if (r.regle == ListeAdressesClients && EstDansListe(*octets, r.liste)) return false;
  }
  return true;
}

bool TClassBlackListageClientRadirir::EstDansListe(std::string_view adresseIp, uint32_t liste) {
  const auto octets = DecouperAdresse(adresseIp);
  return octets && EstDansListe(*octets, liste);
}

bool TClassBlackListageClientRadirir::EstDansListe(const TOctetsAdresse& octets, uint32_t liste) {
  // These two answers depend on the mode, not on the ranges: when managing by prohibition every
  // address counts as controlled, and otherwise none counts as forbidden, even if ranges were
  // loaded for those lists.
  if (liste == ListeAdressesControlees && GererParInterdiction) return true;
  if (liste == ListeAdressesInterdites && !GererParInterdiction) return false;
  if (liste >= bornes_.size()) return false;
  const uint32_t v = Valeur32(octets);
  if (v < bornes_[liste].basse || v > bornes_[liste].haute) return false;
  return ChercherPlage(octets, liste);
}

// Walks the start records of the list in address order (an iterator: the
// table's current record is not disturbed) while they are not above the
// address, and tests the address against each one's end record.
bool TClassBlackListageClientRadirir::ChercherPlage(const TOctetsAdresse& octets, uint32_t liste) {
  const uint32_t v = Valeur32(octets);
  // The walk begins at the first key not below list, rule 1, start flag 1 and octets 0, which
  // skips the end records and references of the same list.
  TPlage depuis{};
  depuis.liste = liste;
  depuis.regle = 1;
  depuis.debut = 1;
  TParcoursXi p;
  CommencerParcoursDepuisXi(p, plages_, 1, &depuis);
  TPlage debut, fin;
  while (ParcoursSuivantXi(p, &debut)) {
    if (debut.liste != liste || debut.regle != 1 || debut.debut != 1) break;
    if (Valeur32(debut.octets) > v) break;
    if (CopierArticleXi(plages_, debut.lien, &fin) && v <= Valeur32(fin.octets)) return true;
  }
  return false;
}

// ---- Lists ----

bool TClassBlackListageClientRadirir::AjouterPlage(std::string_view premiere, std::string_view seconde,
                                                   uint32_t liste) {
  auto a = DecouperAdresse(premiere), b = DecouperAdresse(seconde);
  if (!a || !b || liste >= bornes_.size()) return false;
  // The two ends may be given in either order; they are swapped so that the start record always
  // holds the lower address. Equal ends make a range of one address.
  if (Valeur32(*b) < Valeur32(*a)) std::swap(a, b);
  // The end record goes in first because the start record needs its number in lien, read from the
  // table while the end record is still current.
  TPlage fin{};
  std::copy(b->begin(), b->end(), fin.octets);
  fin.fin = 1;
  fin.liste = liste;
  Ecrire(plages_, fin);
  if (!AjouterXi(plages_)) return false;
  TPlage debut{};
  std::copy(a->begin(), a->end(), debut.octets);
  debut.debut = 1;
  debut.lien = DonnerNumeroCourantXi(plages_);
  debut.liste = liste;
  debut.regle = 1;
  Ecrire(plages_, debut);
  if (!AjouterXi(plages_)) return false;
  // Widened only once both records are in. Without this step EstDansListe would reject addresses
  // of the new range before searching for them.
  bornes_[liste].basse = std::min(bornes_[liste].basse, Valeur32(*a));
  bornes_[liste].haute = std::max(bornes_[liste].haute, Valeur32(*b));
  return true;
}

void TClassBlackListageClientRadirir::AjouterReferenceListe(uint32_t listeReferencee,
                                                            uint32_t appliqueeA) {
  // The octets and both flags stay 0, which places references first in key 2, where
  // EstAdresseAutoriseePourListe looks for them.
  TPlage r{};
  r.liste = listeReferencee;
  r.regle = appliqueeA;
  Ecrire(plages_, r);
  AjouterXi(plages_);
}

void TClassBlackListageClientRadirir::ViderListes() {
  DetruireXi(plages_);
  CreerTablePlages();
  // The bounds go back to their empty state together with the table, which also held the list
  // references.
  bornes_.fill(TBornes{});
}

// ---- Exports and reports ----

std::string TClassBlackListageClientRadirir::ExporterAdresses() const {
  std::string t;
  TParcoursXi p;
  CommencerParcoursXi(p, adresses_, 2);
  TAdresse a;
  while (ParcoursSuivantXi(p, &a)) {
    // Every field, the last included, is followed by the separator, and nothing else marks the end
    // of a record: a reader must count five fields per address.
    for (const std::string& champ :
         {TexteEtat(a.blackliste), TexteAdresse({a.octets[0], a.octets[1], a.octets[2], a.octets[3]}),
          TexteHeureLongue(a.dateHeure), std::to_string(a.suspensions), std::to_string(a.points)}) {
      t += champ;
      t += Separateur;
    }
  }
  return t;
}

std::string TClassBlackListageClientRadirir::ExporterIdentifications() const {
  std::string t;
  TParcoursXi p;
  CommencerParcoursXi(p, identifications_, 2);
  TIdentification r;
  while (ParcoursSuivantXi(p, &r)) {
    // Seven fields per identification, again with no record mark. The last two are the latest
    // address and the number of address changes.
    for (const std::string& champ :
         {TexteEtat(r.blackliste), LireChaineCourte(r.texte, 16), TexteHeureLongue(r.dateHeure),
          std::to_string(r.suspensions), std::to_string(r.points),
          TexteAdresse({r.octets[0], r.octets[1], r.octets[2], r.octets[3]}),
          std::to_string(r.changements)}) {
      t += champ;
      t += Separateur;
    }
  }
  return t;
}

std::string TClassBlackListageClientRadirir::RapportAdressesHtml() const {
  std::string h =
      "<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR align=center>"
      "<TD class=titre width=74px>Heure</TD><TD class=titre width=100px>IP</TD>"
      "<TD class=titre width=34px>Etat</TD><TD class=titre width=48px>Nb. sus.</TD>"
      "<TD class=titreborddroit width=48px>Points</TD></TR>";
  TParcoursXi p;
  CommencerParcoursXi(p, adresses_, 2);
  TAdresse a;
  while (ParcoursSuivantXi(p, &a)) {
    h += "<TR><TD class=contenubordgauche>" + TexteHeureLongue(a.dateHeure) + "</TD>";
    h += "<TD class=contenu>" + TexteAdresse({a.octets[0], a.octets[1], a.octets[2], a.octets[3]}) + "</TD>";
    h += CelluleEtat(a.blackliste);
    h += "<TD align=\"center\" class=contenu>" + std::to_string(a.suspensions) + "</TD>";
    h += "<TD align=\"center\" class=contenuborddroit>" + std::to_string(a.points) + "</TD></TR>";
  }
  h += "</TABLE>";
  return h;
}

std::string TClassBlackListageClientRadirir::RapportIdentificationsHtml() const {
  std::string h =
      "<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR>"
      "<TD class=titre width=74px>Heure</TD><TD class=titre width=120px>identification</TD>"
      "<TD class=titre width=100px>Der.IP</TD><TD class=titre width=45px>Nb IP</TD>"
      "<TD class=titre width=33px>Etat</TD><TD class=titreborddroit width=47px>Nb. sus.</TD></TR>";
  TParcoursXi p;
  CommencerParcoursXi(p, identifications_, 2);
  TIdentification r;
  while (ParcoursSuivantXi(p, &r)) {
    h += "<TR><TD class=contenuborddroit>" + TexteHeureLongue(r.dateHeure) + "</TD>";
    // The identification text came from a peer.
    h += "<TD class=contenu>" + EncoderEntitesDeBase(LireChaineCourte(r.texte, 16), true) + "</TD>";
    h += "<TD class=contenu>" + TexteAdresse({r.octets[0], r.octets[1], r.octets[2], r.octets[3]}) + "</TD>";
    h += "<TD class=contenu>" + std::to_string(r.changements) + "</TD>";
    h += CelluleEtat(r.blackliste);
    h += "<TD class=contenubordgauche>" + std::to_string(r.suspensions) + "</TD></TR>";
  }
  h += "</TABLE>";
  return h;
}

// ---- Reading the tables ----

std::optional<TClassBlackListageClientRadirir::TEtat> TClassBlackListageClientRadirir::DonnerEtatAdresse(
    std::string_view adresseIp) const {
  const auto octets = DecouperAdresse(adresseIp);
  if (!octets) return std::nullopt;
  TAdresse cle{};
  std::copy(octets->begin(), octets->end(), cle.octets);
  TParcoursXi p;
  CommencerParcoursDepuisXi(p, adresses_, 1, &cle);
  TAdresse a;
  if (!ParcoursSuivantXi(p, &a) || !MemesOctets(a.octets, *octets)) return std::nullopt;
  // The mark is reported as stored: an address whose blacklist duration has passed still shows as
  // blacklisted until EstBlackliste releases it.
  return TEtat{a.blackliste != 0, a.points, a.suspensions, a.dateHeure, {}, 0};
}

std::optional<TClassBlackListageClientRadirir::TEtat>
TClassBlackListageClientRadirir::DonnerEtatIdentification(std::string_view identification) const {
  TIdentification cle{};
  EcrireChaineCourte(cle.texte, 16, identification);
  TParcoursXi p;
  CommencerParcoursDepuisXi(p, identifications_, 1, &cle);
  TIdentification r;
  // Compares with the same function and length as key 1, so a match here means the same thing as
  // in TrouverIdentification, including the cut to 16 characters.
  if (!ParcoursSuivantXi(p, &r) || ComparerChainesSansCasse(r.texte, cle.texte, 17) != 0)
    return std::nullopt;
  return TEtat{r.blackliste != 0, r.points, r.suspensions, r.dateHeure,
               TexteAdresse({r.octets[0], r.octets[1], r.octets[2], r.octets[3]}), r.changements};
}

}  // namespace korvale
