/*
 * Writes and reads a base, or one teacher's share of it, as a single stream: a header part, then
 * the records of each registered table in an order fixed by the file's version. Nothing in the
 * stream separates two tables, so the counts in the header are the reader's only guide; the size,
 * the counts and the writing therefore go through the same order and the same mode tests. A read
 * commits the header part first and the tables second, and undoes both when a table fails.
 * Process-wide flags choose the teacher form and record failure. The last part gathers the
 * identifiers a teacher's file will hold.
 */
#include "netbase/files/MonoFichier.h"

#include <algorithm>

#include "database/xi/Xi.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"
#include <cstring>

namespace korvale {
namespace {

using namespace octets_le;

// Changes both directions: a write takes its counts and lists from the perimeter and leaves the
// picture out, a read neither commits parameters nor empties tables.
bool modeProfesseur_ = false;
bool baseRestreinte_ = false;
// Stays set until something clears it, and VerifierLectureFichier throws for as long as it is set;
// EcrireMonoFichier and LireMonoFichier therefore clear it before they start.
bool lectureEchouee_ = false;

bool AvantVersionMono(const TypeVersion& v, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return EstVersionAnterieureANumeros(v, a, b, c, d, 4);
}

// Also selects the table order for the size, the counts record and the write loop. It must stay
// within the limits of VerifierVersionMonoFichier, or the files written here would be refused on
// reading.
const TypeVersion VERSION_ECRITE{"", 10, 0, 0, 20};
// The tables in this slot and the next are written whole even in a teacher's file; the perimeter
// is not consulted for them.
constexpr int16_t EMPLACEMENT_PER = 33;
constexpr int16_t EMPLACEMENT_SAB = 56;

// The map is built on first call, so a unit may register from a static initialiser whatever the
// initialisation order. It iterates by extension, which is not the file order.
std::map<std::string, TTableMonoFichier>& Tables() {
  static std::map<std::string, TTableMonoFichier> tables;
  return tables;
}

TCrochetsParCle<void(TBlocListes& bloc, int32_t professeur)>& Regles() {
  static TCrochetsParCle<void(TBlocListes& bloc, int32_t professeur)> regles{"ReglePerimetre"};
  return regles;
}

// Entries of the per-base arrays: C + 1 from the count at P+1452 (none for a negative count).
size_t TailleTableau(const TParametresBaseFichier& p) {
  // A count of 3 gives 4 entries and -1 gives none; anything lower is caught by the test, before
  // the conversion to size_t could turn it into a huge size.
  const int32_t c = static_cast<int32_t>(LireU32(p.P.data() + P_COMPTE_TABLEAUX));
  return c >= -1 ? size_t(c + 1) * TAILLE_ENTREE_TABLEAU_PARAMETRES : 0;
}

// The record count written for the slot of a registered table.
int32_t NombreEcrit(const TBaseMonoFichier& base, const TEntreeMonoFichier& e, const TTableMonoFichier& t) {
  // The slot without an extension has no table behind it, and EcrireMonoFichier skips it, so its
  // count has to be 0.
  if (e.Emplacement == 54) return 0;
  if (!EstModeFichierProfesseur() || e.Emplacement == EMPLACEMENT_PER || e.Emplacement == EMPLACEMENT_SAB)
    return t.Nombre ? t.Nombre() : 0;
  // In teacher mode a missing perimeter or a missing list means no record, not every record.
  if (base.Perimetre == nullptr) return 0;
  const auto it = base.Perimetre->find(e.Emplacement);
  return it == base.Perimetre->end() ? 0 : static_cast<int32_t>(it->second.size());
}

// Has to take the same branches as NombreEcrit: the list returned here must hold as many records
// as the count announced there, or a reader would lose its place in the stream.
const TListePerimetre* ListeEcrite(const TBaseMonoFichier& base, const TEntreeMonoFichier& e) {
  static const TListePerimetre vide;
  if (!EstModeFichierProfesseur() || e.Emplacement == EMPLACEMENT_PER || e.Emplacement == EMPLACEMENT_SAB)
    return nullptr;
  // An empty list rather than null, because null tells a table's writer to write every record.
  if (base.Perimetre == nullptr) return &vide;
  const auto it = base.Perimetre->find(e.Emplacement);
  return it == base.Perimetre->end() ? &vide : &it->second;
}

// Status bits accumulate, while the message key is replaced by the latest one.
void Echec(TEnteteMonoFichierLu& lu, uint16_t statut, const std::string& cle) {
  lectureEchouee_ = true;
  lu.Statut |= statut;
  lu.CleMessage = cle;
}

// A literal text where the other failures give a key; the accented letters are written as single
// Latin-1 bytes, so the source file's encoding does not matter.
const char* const CLE_FICHIER_ALTERE = "Chargement impossible : le fichier est alt\xE9r\xE9 !";

}  // namespace

// .FCT, .TLG and .ENV stand twice, with places that exclude each other, so a given version keeps
// one of the two: a version 10 file has .FCT after .DSP, an 8.x file has it after .HIS. Moving a
// row changes where records are expected in existing files. The number of rows must equal
// NOMBRE_ENTREES_MONO_FICHIER, since a missing row would leave an entry with a null Extension.
const std::array<TEntreeMonoFichier, NOMBRE_ENTREES_MONO_FICHIER> ORDRE_TABLES_MONO_FICHIER = [] {
  using P = TPlaceMonoFichier;
  return std::array<TEntreeMonoFichier, NOMBRE_ENTREES_MONO_FICHIER>{{
    {".CIV", 0, P::Toujours},
    {".FAM", 63, P::Toujours},
    {".SFM", 64, P::Toujours},
    {".NIV", 1, P::Toujours},
    {".EXA", 2, P::Toujours},
    {".FIL", 3, P::Toujours},
    {".BUL", 4, P::Toujours},
    {".MRQ", 5, P::Toujours},
    {".MET", 6, P::Toujours},
    {".DSP", 7, P::Toujours},
    {".FCT", 95, P::DepuisV10},
    {".AUP", 8, P::Toujours},
    {".IFP", 9, P::Toujours},
    {".PRO", 10, P::Toujours},
    {".CLA", 11, P::Toujours},
    {".GRO", 12, P::Toujours},
    {".MTM", 13, P::Toujours},
    {".SRM", 14, P::Toujours},
    {".MAT", 15, P::Toujours},
    {".TLG", 110, P::DepuisV10},
    {".SSM", 16, P::Toujours},
    {".RNM", 17, P::Toujours},
    {".REM", 18, P::Toujours},
    {".RPM", 19, P::Toujours},
    {".MEF", 20, P::Toujours},
    {".RCM", 21, P::Toujours},
    {".RMM", 22, P::Toujours},
    {".ETA", 23, P::Toujours},
    {".PAY", 24, P::Toujours},
    {".DEP", 25, P::Toujours},
    {".LIE", 26, P::Toujours},
    {".ENU", 27, P::Avant10},
    {".RGM", 28, P::Toujours},
    {".SIT", 29, P::Toujours},
    {".REP", 30, P::Toujours},
    {".ETR", 31, P::Toujours},
    {".MDS", 32, P::Toujours},
    {".PER", 33, P::Toujours},
    {".JEU", 34, P::Toujours},
    {".ELE", 35, P::Toujours},
    {".REJ", 36, P::Toujours},
    {".TEL", 37, P::Toujours},
    {".RFM", 65, P::Toujours},
    {".RME", 38, P::Toujours},
    {".RCE", 39, P::Toujours},
    {".SER", 40, P::Toujours},
    {".RPS", 41, P::Toujours},
    {".RES", 42, P::Toujours},
    {".DEV", 43, P::Toujours},
    {".RDS", 44, P::Toujours},
    {".RGC", 45, P::Toujours},
    {".RGE", 46, P::Toujours},
    {".NOE", 47, P::Toujours},
    {".APS", 48, P::Toujours},
    {".APA", 49, P::Toujours},
    {".SIM", 50, P::Toujours},
    {".COE", 51, P::Toujours},
    {".RCS", 52, P::Toujours},
    {".JFE", 53, P::Toujours},
    {".LTY", 57, P::Toujours},
    {".ENV", 58, P::Avant9},
    {".STY", 59, P::Toujours},
    {".SMS", 60, P::Toujours},
    {"", 54, P::Toujours},
    {".SAB", 56, P::Toujours},
    {".MOS", 62, P::Toujours},
    {".ABE", 61, P::Toujours},
    {".RPC", 68, P::Toujours},
    {".MOR", 67, P::Toujours},
    {".ABF", 55, P::Toujours},
    {".RET", 66, P::Toujours},
    {".ABI", 150, P::Toujours},
    {".COU", 69, P::Toujours},
    {".RCP", 70, P::Toujours},
    {".RCR", 71, P::Toujours},
    {".ABR", 72, P::Toujours},
    {".SQG", 73, P::Toujours},
    {".SEQ", 74, P::Toujours},
    {".COR", 75, P::Toujours},
    {".ORI", 76, P::Toujours},
    {".NAT", 77, P::Toujours},
    {".RON", 78, P::Toujours},
    {".SAC", 79, P::Toujours},
    {".SPE", 80, P::Toujours},
    {".CMT", 81, P::Toujours},
    {".OPT", 82, P::Toujours},
    {".ZON", 83, P::Toujours},
    {".ETC", 84, P::Toujours},
    {".ORE", 85, P::Toujours},
    {".LV1", 86, P::Toujours},
    {".REL", 87, P::Toujours},
    {".ROE", 88, P::Toujours},
    {".RSE", 89, P::Toujours},
    {".RSO", 90, P::Toujours},
    {".ROA", 91, P::Toujours},
    {".MOO", 92, P::Toujours},
    {".BAP", 93, P::Toujours},
    {".HIS", 94, P::Toujours},
    {".FCT", 95, P::Avant10},
    {".IFA", 96, P::Toujours},
    {".AGE", 97, P::Toujours},
    {".RAD", 98, P::Toujours},
    {".ENV", 58, P::DepuisV9},
    {".ADS", 99, P::Toujours},
    {".CAT", 100, P::Toujours},
    {".EVT", 101, P::Toujours},
    {".EVE", 102, P::Toujours},
    {".SUI", 103, P::Toujours},
    {".CMM", 104, P::Toujours},
    {".FGN", 105, P::Toujours},
    {".AGN", 106, P::Toujours},
    {".EXC", 107, P::Toujours},
    {".IBA", 108, P::Toujours},
    {".DIS", 109, P::Toujours},
    {".TLG", 110, P::Avant10},
    {".ICA", 130, P::Toujours},
    {".IEN", 111, P::Toujours},
    {".IID", 112, P::Toujours},
    {".ILR", 113, P::Toujours},
    {".IRQ", 114, P::Toujours},
    {".IRC", 115, P::Toujours},
    {".IRG", 116, P::Toujours},
    {".STU", 117, P::Toujours},
    {".STP", 118, P::Toujours},
    {".IAL", 131, P::Toujours},
    {".IRE", 132, P::Toujours},
    {".IEV", 134, P::Toujours},
    {".IEC", 135, P::Toujours},
    {".IEG", 136, P::Toujours},
    {".IEP", 137, P::Toujours},
    {".PSI", 138, P::Toujours},
    {".MAP", 139, P::Toujours},
    {".ABP", 140, P::Toujours},
    {".ANC", 141, P::Toujours},
    {".CCT", 142, P::Toujours},
    {".CDC", 143, P::Toujours},
    {".MTF", 144, P::Toujours},
    {".TAF", 145, P::Toujours},
    {".DOJ", 146, P::Toujours},
    {".RDT", 147, P::Toujours},
    {".RNP", 148, P::Toujours},
    {".INF", 149, P::Toujours},
    {".LDO", 119, P::Toujours},
    {".ADO", 120, P::Toujours},
    {".ODO", 121, P::Toujours},
    {".DOS", 122, P::Toujours},
    {".CMO", 123, P::Toujours},
    {".DSA", 124, P::Avant9},
    {".NAP", 125, P::Toujours},
    {".PUN", 126, P::Toujours},
    {".NAS", 127, P::Toujours},
    {".SAN", 128, P::Toujours},
    {".EDO", 129, P::Toujours},
    {".CDP", 151, P::Toujours},
    {".RPE", 152, P::Toujours},
    {".IBE", 153, P::Toujours}
  }};
}();

bool EstModeFichierProfesseur() { return modeProfesseur_; }
void DefinirModeFichierProfesseur(bool valeur) { modeProfesseur_ = valeur; }
bool EstBaseRestreinteProfesseur() { return baseRestreinte_; }
void DefinirBaseRestreinteProfesseur(bool valeur) { baseRestreinte_ = valeur; }
bool EstLectureFichierEchouee() { return lectureEchouee_; }
void DefinirLectureFichierEchouee(bool valeur) { lectureEchouee_ = valeur; }

void VerifierLectureFichier(int32_t statutXi) {
  // The flag is tested as well as the status, so a failure recorded through
  // DefinirLectureFichierEchouee without an exception still stops the load at the next check.
  if (lectureEchouee_ || statutXi < 0) {
    lectureEchouee_ = true;
    throw EReadLumError("KorFichierChargementImpossible");
  }
}

std::vector<TEntreeMonoFichier> TablesMonoFichierDeVersion(const TypeVersion& v) {
  const bool avant9 = AvantVersionMono(v, 9, 0, 0, 0), avant10 = AvantVersionMono(v, 10, 0, 0, 0);
  std::vector<TEntreeMonoFichier> entrees;
  for (const TEntreeMonoFichier& e : ORDRE_TABLES_MONO_FICHIER) {
    bool garder = true;
    switch (e.Place) {
      case TPlaceMonoFichier::Toujours: break;
      case TPlaceMonoFichier::Avant9: garder = avant9; break;
      case TPlaceMonoFichier::DepuisV9: garder = !avant9; break;
      case TPlaceMonoFichier::Avant10: garder = avant10; break;
      case TPlaceMonoFichier::DepuisV10: garder = !avant10; break;
    }
    if (garder) entrees.push_back(e);
  }
  return entrees;
}

// The first match is enough, because both rows of a repeated extension carry the same slot. The
// empty extension is excluded, so asking for "" gives -1 and not 54.
int16_t EmplacementMonoFichier(const std::string& extension) {
  for (const TEntreeMonoFichier& e : ORDRE_TABLES_MONO_FICHIER)
    if (!extension.empty() && extension == e.Extension) return e.Emplacement;
  return -1;
}

// Registering an extension again silently replaces its table. One that is missing from the order
// is still snapshotted, emptied and restored by a load, but its records are neither written nor
// read.
void EnregistrerTableMonoFichier(const std::string& extension, TTableMonoFichier table) {
  Tables()[extension] = std::move(table);
}
void OublierTablesMonoFichier() { Tables().clear(); }
// The pointer goes into the map: other registrations leave it valid, OublierTablesMonoFichier does
// not.
const TTableMonoFichier* DonnerTableMonoFichier(const std::string& extension) {
  const auto it = Tables().find(extension);
  return it == Tables().end() ? nullptr : &it->second;
}

// The upper limit depends on the kind of file. A whole base is compared down to the revision, so
// 10.0.1 passes and 10.0.2 is too recent; a teacher's file has its revision set to 0 first, so
// 10.0.2 passes and 10.1 does not. The build number never counts. At the other end 7.0 is too old
// and 7.1 passes.
uint16_t VerifierVersionMonoFichier(const TypeVersion& v, bool fichierProfesseur) {
  const bool recente = fichierProfesseur ? EstVersionPosterieure(TypeVersion{"", v.Majeur, v.Mineur, 0, 0}, 10, 0, 0, 0)
                                          : EstVersionPosterieure(TypeVersion{"", v.Majeur, v.Mineur, v.Revision, 0}, 10, 0, 1, 0);
  if (recente) return STATUT_VERSION_RECENTE;
  if (v.Majeur < 7 || (v.Majeur == 7 && v.Mineur == 0)) return STATUT_VERSION_ANCIENNE;
  return 1;
}

// The stream must stand on the header itself, which in a mono-file begins 4 bytes after the start.
// Offset 10 is word 5, where EcrireEnteteMonoFichier puts NumeroBase.
uint16_t LireNumeroBaseFichier(TFlux& flux) {
  TLecteurOctets l(flux);
  const uint8_t* h = l.Prendre(64);
  return h == nullptr ? 0 : LireU16(h + 10);
}

// ---------------------------------------------------------------- size and writing

int64_t DonnerTailleMonoFichier(const TBaseMonoFichier& base) {
  const TParametresBaseFichier& p = *base.Parametres;
  // Follows EcrireEnteteMonoFichier term by term: marker words, header, parameter section with its
  // arrays, three counter records, picture length, final block. The 4 bytes of the picture length
  // count in a teacher's file too, where only the bytes of the picture are absent. A change to the
  // header part must be made in both places.
  int64_t taille = 4 + 64 + TAILLE_SECTION_MONO_FICHIER + 2 * int64_t(TailleTableau(p)) + 3 * TAILLE_COMPTEURS + 4 + 64;
  if (!EstModeFichierProfesseur()) taille += static_cast<int64_t>(p.Image.size());
  for (const TEntreeMonoFichier& e : TablesMonoFichierDeVersion(VERSION_ECRITE)) {
    const TTableMonoFichier* t = DonnerTableMonoFichier(e.Extension);
    if (t == nullptr || !t->Taille) continue;
    taille += t->Taille(NombreEcrit(base, e, *t));
  }
  return taille;
}

bool EcrireEnteteMonoFichier(TFlux& flux, TBaseMonoFichier& base) {
  TParametresBaseFichier& p = *base.Parametres;
  const bool prof = EstModeFichierProfesseur();
  TEcrivainOctets e(flux);
  e.U16(0xFFFF);
  e.U16(10);
  uint8_t h[64];
  EcrireEnteteParametres(p, VERSION_ECRITE, h, FP_MonoFichier);
  // These three words are set after EcrireEnteteParametres has filled the header, so that the
  // values of this file replace whatever it put there.
  EcrireU16(h + 8, base.Professeur);
  EcrireU16(h + 10, base.NumeroBase);
  EcrireU16(h + 52, base.NombreDevoirsProfesseur);
  e.Ecrire(h, 64);
  // The parameter section; the teacher file keeps the base's save date as it was.
  EcrireSectionParametres(e, p, {FP_MonoFichier, base.NombreDonnees, base.Maintenant, prof});
  // Counts record, then the ident counters twice.
  TCompteursBase nombres{};
  // Slots without a registered table keep the 0 of the initialisation. NombreEcrit is evaluated
  // here and the records are written later, so the tables and the perimeter must not change
  // between the two.
  for (const TEntreeMonoFichier& t : TablesMonoFichierDeVersion(VERSION_ECRITE)) {
    const TTableMonoFichier* table = DonnerTableMonoFichier(t.Extension);
    if (table != nullptr) nombres[t.Emplacement] = NombreEcrit(base, t, *table);
  }
  // Both identifier records are written from Compteurs; Compteurs2 is not stored as such.
  if (!e.Ok() || !EcrireCompteurs(flux, nombres) || !EcrireCompteurs(flux, p.Compteurs) ||
      !EcrireCompteurs(flux, p.Compteurs))
    return false;
  // A teacher's file still gets the length field, as 0, which lets the reader treat both kinds of
  // file alike.
  e.Bloc32(p.Image.data(), prof ? 0 : p.Image.size());
  uint8_t bloc[64];
  EcrireBlocDemiPension(p, bloc);
  std::memset(bloc + 24, 0, 2);  // w12: zero in this file (the record's tail follows it)
  e.Ecrire(bloc, 64);
  return e.Ok();
}

namespace {
const TBaseMonoFichier* baseEnEcriture_ = nullptr;
}  // namespace
const TBaseMonoFichier* DonnerBaseMonoFichierEnEcriture() { return baseEnEcriture_; }

bool EcrireMonoFichier(TFlux& flux, TBaseMonoFichier& base) {
  // Puts the former pointer back rather than null, on every way out, so a write started within
  // another one does not make the outer one lose its base.
  struct TEnEcriture {
    const TBaseMonoFichier* avant = baseEnEcriture_;
    explicit TEnEcriture(const TBaseMonoFichier& b) { baseEnEcriture_ = &b; }
    ~TEnEcriture() { baseEnEcriture_ = avant; }
  } enEcriture(base);
  lectureEchouee_ = false;
  bool ok = EcrireEnteteMonoFichier(flux, base);
  for (const TEntreeMonoFichier& e : TablesMonoFichierDeVersion(VERSION_ECRITE)) {
    if (!ok) break;
    const TTableMonoFichier* t = DonnerTableMonoFichier(e.Extension);
    // A table skipped here puts no byte in the stream, so its count in the header has to be 0.
    if (t == nullptr || e.Emplacement == 54 || !t->Ecrire) continue;
    try {
      // In teacher mode the writer gets the perimeter's list for its slot; otherwise it gets null
      // and writes every record.
      ok = t->Ecrire(flux, ListeEcrite(base, e));
    } catch (const Exception&) {
      ok = false;
    }
  }
  if (!ok) lectureEchouee_ = true;
  return ok;
}

// ---------------------------------------------------------------- reading

bool LireEnteteMonoFichier(TFlux& flux, TBaseMonoFichier& base, TEnteteMonoFichierLu& lu) {
  const bool prof = EstModeFichierProfesseur();
  lu = TEnteteMonoFichierLu{};
  flux.DefinirPosition(0);
  TLecteurOctets l(flux);
  const uint16_t marque = l.U16();
  // The second word of the marker is passed over without a check.
  l.Sauter(2);
  if (!l.Ok() || marque != 0xFFFF) {
    Echec(lu, STATUT_FICHIER_INCONNU, "KorFichierFichierInconnu");
    return false;
  }
  uint8_t h[64];
  if (!l.Lire(h, 64)) {
    Echec(lu, STATUT_FICHIER_INCONNU, CLE_FICHIER_ALTERE);
    return false;
  }
  auto w = [&h](int i) { return LireU16(h + 2 * i); };
  // The build number is left at 0 for the verdict, which ignores it, and filled in once the
  // version is accepted; the version-dependent steps after that receive all four numbers.
  lu.Version = TypeVersion{"", w(0), w(1), w(2), 0};
  const uint16_t verdict = VerifierVersionMonoFichier(lu.Version, prof);
  if (verdict == STATUT_VERSION_RECENTE) {
    Echec(lu, verdict, "KorFichierBaseVersionPlusRecente");
    return false;
  }
  if (verdict == STATUT_VERSION_ANCIENNE) {
    Echec(lu, verdict, "KorOldFichierFichierTavisendInferieureAKorvale8");
    return false;
  }
  lu.Version.Construction = w(3);
  lu.NumeroBase = w(5);
  lu.NombreDevoirs = w(26);
  const TypeVersion& v = lu.Version;
  // Everything below goes into a copy, committed only once the header part is whole.
  TParametresBaseFichier p = *base.Parametres;
  LireEnteteParametres(h, v, p, lu.Professeur, FP_MonoFichier);
  int32_t compteTableaux = 0;
  if (LireSectionParametres(l, v, FP_MonoFichier, p, compteTableaux) != TLectureSectionParametres::Lue) {
    Echec(lu, STATUT_FICHIER_INCONNU, CLE_FICHIER_ALTERE);
    return false;
  }
  // The three counter records.
  int32_t compte = 0;
  TCompteursBase nombres{};
  TCompteursBase idents = p.Compteurs, idents2 = p.Compteurs2;
  // The file's first identifier record goes into a variable of its own, so `lu` receives it in
  // both modes while only a whole base takes it over into its own counters.
  TCompteursBase identsFichier = prof ? idents2 : idents;
  if (!l.Ok() || !LireCompteurs(flux, nombres, compte, v, prof) ||
      !LireCompteurs(flux, identsFichier, compte, v, prof) || !LireCompteurs(flux, idents2, compte, v, prof)) {
    Echec(lu, STATUT_FICHIER_INCONNU, CLE_FICHIER_ALTERE);
    return false;
  }
  if (!prof) idents = identsFichier;
  for (size_t i = 0; i < nombres.size(); ++i) lu.NombresArticles[i] = nombres[i];
  for (size_t i = 0; i < identsFichier.size() && i < lu.CompteursIdents.size(); ++i)
    lu.CompteursIdents[i] = identsFichier[i];
  p.Compteurs = idents;
  p.Compteurs2 = idents2;
  // The picture: a read error inside it leaves the base's picture as it was.
  std::vector<uint8_t> octets;
  if (!l.Bloc32(octets)) {
    Echec(lu, STATUT_FICHIER_INCONNU, CLE_FICHIER_ALTERE);
    return false;
  }
  if (!prof) p.Image = std::move(octets);
  // Keeps the option as it stood before the block is read, so that reading the block cannot change
  // it.
  const uint8_t demiPension = p.P[P_DEMI_PENSION_OPTION];
  LireBlocDemiPension(flux, v, p);  // a short block leaves the parameters as they were
  p.P[P_DEMI_PENSION_OPTION] = demiPension;
  // In teacher mode the copy is dropped here with everything read into it, and only `lu` carries
  // results to the caller.
  if (!prof) {
    *base.Parametres = std::move(p);
    base.NumeroBase = lu.NumeroBase;
    base.Professeur = lu.Professeur;
  }
  // The stream now stands on the first table record, which is where ChargerTablesMonoFichier
  // expects it.
  return true;
}

namespace {
const TEnteteMonoFichierLu* enteteEnLecture_ = nullptr;
}  // namespace

const TEnteteMonoFichierLu* DonnerEnteteMonoFichierEnLecture() { return enteteEnLecture_; }

// Needs the stream where LireEnteteMonoFichier left it and the `lu` that call filled. It does not
// clear the read-failed flag: if the flag is already set on entry the load fails and the tables
// are restored, even when every count is 0.
bool ChargerTablesMonoFichier(TFlux& flux, const TEnteteMonoFichierLu& lu) {
  struct TEnLecture {
    const TEnteteMonoFichierLu* avant = enteteEnLecture_;
    explicit TEnLecture(const TEnteteMonoFichierLu& e) { enteteEnLecture_ = &e; }
    ~TEnLecture() { enteteEnLecture_ = avant; }
  } enLecture(lu);
  // Snapshot of every registered table, so a bad record puts the whole base back.
  std::map<std::string, std::vector<uint8_t>> instantanes;
  // Taken before the tables are emptied or read, since afterwards the old records would be gone. A
  // table that gives no Instantane is not put back on failure.
  for (const auto& [extension, table] : Tables())
    if (table.Instantane) instantanes[extension] = table.Instantane();
  AvantChargementBase();
  try {
    // A teacher's file is merged into the records in place, so its tables are not emptied first.
    if (!EstModeFichierProfesseur())
      for (const auto& [extension, table] : Tables())
        if (table.Vider) table.Vider();
    // The order comes from the version of the file being read, not from the version this program
    // writes.
    for (const TEntreeMonoFichier& e : TablesMonoFichierDeVersion(lu.Version)) {
      // Counts are found by slot, not by position in the order: .TLG follows .MAT in a version 10
      // file, yet its count is at index 110.
      const int32_t nombre = lu.NombresArticles[e.Emplacement];
      // Tested before the lookup, so a table nobody registered is accepted as long as the file
      // holds none of its records.
      if (nombre == 0) continue;
      // The size test refuses an impossible count before any record is read: 1000 records of 40
      // bytes need 40000 bytes, so with 30000 left the load stops here.
      const TTableMonoFichier* t = DonnerTableMonoFichier(e.Extension);
      // A negative count, a table this program cannot read, or more records than bytes left.
      if (nombre < 0 || t == nullptr || !t->Lire || (t->Taille && t->Taille(nombre) > flux.Restant()))
        VerifierLectureFichier(-1);
      // The reader must consume exactly this many records. Reading too few or too many would make
      // every later table start at the wrong byte.
      t->Lire(flux, nombre, lu.Version);
      // Catches a reader that set the flag and returned normally, before the next table is
      // touched.
      VerifierLectureFichier();
    }
  } catch (const Exception&) {
    // The exception ends here; the flag alone carries the failure to the rollback below.
    lectureEchouee_ = true;
  }
  if (lectureEchouee_) {
    AbandonnerChargementBase();
    for (const auto& [extension, instantane] : instantanes) {
      const TTableMonoFichier* t = DonnerTableMonoFichier(extension);
      if (t != nullptr && t->Restaurer) t->Restaurer(instantane);
    }
    // Only the tables are back at this point; the parameters that LireEnteteMonoFichier committed
    // are the caller's to restore, as LireMonoFichier does.
    return false;
  }
  // The base-wide passes of a read, given the file's version: the tables' counters, the units'
  // after-read steps (a step that would rework the whole base by the file's version keeps out of
  // a teacher's file merged into a live base), the caches.
  ApresLectureBase(lu.Version, false, false);
  return true;
}

bool LireMonoFichier(TFlux& flux, TBaseMonoFichier& base, TEnteteMonoFichierLu& lu) {
  lectureEchouee_ = false;
  // Copied before the header is read, because a whole base's parameters are committed before the
  // first table record is known to be good. A header failure needs no restoring, since nothing has
  // been committed by then.
  const TParametresBaseFichier avant = *base.Parametres;
  const uint16_t numero = base.NumeroBase, professeur = base.Professeur;
  if (!LireEnteteMonoFichier(flux, base, lu)) return false;
  if (ChargerTablesMonoFichier(flux, lu)) return true;
  *base.Parametres = avant;
  base.NumeroBase = numero;
  base.Professeur = professeur;
  // A failure in the tables leaves `lu.Statut` at 0, so callers must go by the return value and
  // not by the status bits.
  if (lu.CleMessage.empty()) lu.CleMessage = "KorFichierChargementImpossible";
  return false;
}

// ---------------------------------------------------------------- perimeter

const std::vector<std::string> REGLES_PERIMETRE = {
    "KorServicesProfesseur",    "KorSousMatieresPerimetre", "KorNotesPerimetre", "KorProfesseursMetaMatieresPerimetre",
    "KorNiveauxMetaMatieresPerimetre", "KorSimulationsPerimetre", "KorClassesPerimetre",
    "KorAppreciationsGeneriquesPerimetre"};

std::vector<std::string> ReglesPerimetreNonEnregistrees() {
  std::vector<std::string> manquantes;
  for (const std::string& nom : REGLES_PERIMETRE)
    if (Regles().Trouver(nom) == nullptr) manquantes.push_back(nom);
  return manquantes;
}

void EnregistrerReglePerimetre(const std::string& nom, const std::string& unite, TRegleePerimetre regle) {
  Regles().Installer(nom, unite, std::move(regle));
}
void OublierReglesPerimetre() { Regles().Vider(); }

// The list is created on its first use. The slot is not checked: the -1 that
// EmplacementMonoFichier gives for an unknown extension would create a list that no table of the
// order ever reads.
bool AjouterAuPerimetre(TBlocListes& bloc, int16_t emplacement, int32_t ident) {
  return bloc[emplacement].insert(ident).second;
}

TCrochetUnique<int32_t(int32_t professeur)>& ProfilProfesseurPerimetre() {
  static TCrochetUnique<int32_t(int32_t professeur)> profil{"ProfilProfesseurPerimetre"};
  return profil;
}

// Adds to `bloc` without clearing it, so a caller wanting only this teacher's records must pass an
// empty one. The rules run last and may build on what the earlier steps and rules put in the
// lists.
void CollecterPerimetreProfesseur(TBlocListes& bloc, int32_t professeur) {
  for (const char* graine : {".PRO", ".CLA", ".GRO", ".MAT", ".NIV"})
    AjouterAuPerimetre(bloc, EmplacementMonoFichier(graine), 1);
  // Every civility: a walk that leaves the table's current record alone. Domain records open
  // with their position and then their identifier.
  const int16_t civilites = EmplacementMonoFichier(".CIV");
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // Without a current base or an open .CIV table no civility is added, and the collection goes on.
  if (auto* table = base && civilites >= 0 ? dynamic_cast<TNetXi*>(base->RechercherTableNetXi(".CIV")) : nullptr;
      table && table->DonnerXi()) {
    TParcoursXi parcours;
    CommencerParcoursXi(parcours, table->DonnerXi(), 0);
    for (const uint8_t* article = nullptr; ParcoursSuivantAdresseXi(parcours, article);)
      AjouterAuPerimetre(bloc, civilites, static_cast<int32_t>(octets_le::LireU32(article + 4)));
  }
  // For 0 or a negative identifier neither the profile nor the teacher is added, yet the rules
  // still run and receive that value.
  if (professeur > 0) {
    if (const auto& profil = ProfilProfesseurPerimetre()) {
      if (const int32_t aup = profil(professeur); aup > 0) AjouterAuPerimetre(bloc, EmplacementMonoFichier(".AUP"), aup);
    }
    AjouterAuPerimetre(bloc, EmplacementMonoFichier(".PRO"), professeur);
  }
  const auto regles = Regles().Tous();  // a rule may register others while it runs
  // The outer loop runs over the fixed names, so these rules keep their order whatever order they
  // were registered in. A name without a rule is passed over silently;
  // ReglesPerimetreNonEnregistrees is the way to find it.
  for (const std::string& nom : REGLES_PERIMETRE)
    for (const auto& [cle, regle] : regles)
      if (cle == nom) regle(bloc, professeur);
  // The remaining rules run once each, after the fixed ones; the search keeps a fixed rule from
  // running a second time.
  for (const auto& [cle, regle] : regles)
    if (std::find(REGLES_PERIMETRE.begin(), REGLES_PERIMETRE.end(), cle) == REGLES_PERIMETRE.end()) regle(bloc, professeur);
}

KORVALE_ATTEINDRE_CROCHETS(MonoFichier_ProfilProfesseurPerimetre, ProfilProfesseurPerimetre())

}  // namespace korvale
