/*
 * Keeps the table of teachers' rights profiles and answers what a given teacher may do. Constants
 * for the file layouts, key, requests and default profiles are gathered into one table
 * description, which the initialiser registers and completes with a mono-file reader and a
 * deletion cascade. Older records are converted byte by byte to and from the single memory record.
 * Most readers follow the same path: teacher number, copy of the teacher's record, profile number,
 * copy of the profile, then one byte of it. Two hooks let other code supply the teachers of a
 * course and say whether the connected teacher is unrestricted.
 */
#include "domain/structure/KorAutorisationProfesseur.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// Position, the first member of the memory record, is left out of the list on purpose: it is not
// part of a file record, which starts at Ident.
#define CHAMPS_AUTORISATION_PROFESSEUR(X) \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(EnTete, champ::Valeur) X(Bloc1, champ::Valeur) X(Bloc2, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampAutorisationProfesseur, TArticleAutorisationProfesseur, CHAMPS_AUTORISATION_PROFESSEUR)
#undef CHAMPS_AUTORISATION_PROFESSEUR

namespace {
namespace CAP = ChampAutorisationProfesseur;
using TArticleAutorisation = TArticleAutorisationProfesseur;

// An older layout of a profile: where it keeps each header byte and each block byte (-1: not
// kept; the byte then takes the value every older layout gives it).
struct TFormatAutorisation {
  uint16_t Taille;
  // Offsets count from the start of the file record. The ident takes 4 bytes and the name 31
  // (length byte and 30 characters), so the header starts at 35, against 39 in memory where
  // Position comes first.
  int16_t EnTete[15];  // offsets in the record
  uint16_t Bloc1, Bloc2;
  // One table serves both blocks: the index is the byte in the memory block, the value its place
  // in the stored block, to be added to Bloc1 or Bloc2.
  int8_t Places[80];  // places inside a block
};
constexpr int8_t X = -1;
// Each stored block is 44 bytes long here (92 - 48, and 136 - 92). Block byte 48 has place 35, so
// it is read from record byte 83 for block 1 and 127 for block 2.
inline constexpr TFormatAutorisation FORMAT_AUTORISATION_136 = {
    136,
    {35, 36, 37, 38, 39, 40, X, X, 41, 42, 43, 44, 45, X, X},
    48,
    92,
    {0,  1,  2,  3,  4,  5, X,  X,  X,  6,  7,  8,  9,  X, 10, 11, 12, 13, X, X, 16, 17, 18, 19, 20, 21,
     22, 23, 24, 25, 26, X, 28, 29, X,  30, 31, 32, 33, X, 34, X,  X,  X,  X, X, X,  X,  35, 36, 37, 38,
     39, X,  X,  40, X,  X, 41, 42, 43, X,  X,  X,  X,  X, X,  X,  X,  X,  X, X, X,  X,  X,  X,  X,  X}};
// Stored blocks are 56 bytes long (104 - 48). Block byte 48 has place 41, so it lies at record
// byte 89 for block 1 and 145 for block 2.
inline constexpr TFormatAutorisation FORMAT_AUTORISATION_160 = {
    160,
    {35, 36, 37, 38, 39, 40, X, X, 41, 42, 43, 44, 45, 46, X},
    48,
    104,
    {0,  1,  2,  3,  4,  5,  X,  X,  X,  6,  7,  8,  9,  10, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
     26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, X,  39, 40, X,  X,  X,  X,  X,  X,  41, 42, 43, 44,
     45, 46, X,  48, 49, X,  50, 51, 52, X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X,  X}};
// Built by a loop because the places are the identity up to byte 68, except bytes 39 and 43. The
// last place, 68, fits the 72 bytes of a stored block (124 - 52). Bytes 39, 43 and 69 to 79 are
// not written in this layout and read back as 0.
constexpr TFormatAutorisation Format196Autorisation() {
  TFormatAutorisation f{196, {35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}, 52, 124, {}};
  for (int32_t i = 0; i < 80; ++i) f.Places[i] = i <= 68 && i != 39 && i != 43 ? static_cast<int8_t>(i) : X;
  return f;
}
inline constexpr TFormatAutorisation FORMAT_AUTORISATION_196 = Format196Autorisation();

// The value of a block byte that a layout does not keep.
void CompleterBlocAutorisation(uint8_t* bloc, const int8_t* places, bool premier) {
  // These three rights are granted when the layout has no place for them, so an older profile does
  // not lose them through the 0 that the copy loop puts there.
  for (int32_t i : {42, 61, 62})
    if (places[i] < 0) bloc[i] = 1;
  // Bytes 44 to 47 form one 32-bit number, so the place of byte 44 decides for all four. The
  // default, 5000, is stored as 88 13 00 00 in hexadecimal.
  if (places[44] < 0) octets_le::EcrireU32(bloc + 44, LIMITE_CAHIER_DE_TEXTES_DEFAUT);
  // In the first block byte 68 is taken from byte 5 whatever the layout, even the 196 one that
  // stores it. In the second block it becomes 0 only when the layout has no place for it. Byte 5
  // must therefore already be copied when this runs.
  if (premier || places[68] < 0) bloc[68] = premier ? bloc[5] : 0;
}

// Fills everything in the memory record but Position, which is left as the caller had it. The
// buffer must hold a whole record of f.Taille bytes, as no length is checked here.
bool LireFormatAutorisation(const TFormatAutorisation& f, const uint8_t* fichier, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleAutorisation*>(memoire);
  // Unchecked read: a file record of this layout, whole.
  a.Ident = octets_le::LireU32(fichier);
  a.Nom.Ecrire(LireTexteCourt(fichier + 4, 30));
  for (int32_t i = 0; i < 15; ++i) a.EnTete[i] = f.EnTete[i] >= 0 ? fichier[f.EnTete[i]] : 0;
  // The tuple holds the arrays as pointers, not copies, so writing through bloc changes the record
  // itself.
  for (const auto& [bloc, debut, premier] : {std::tuple{a.Bloc1, f.Bloc1, true}, std::tuple{a.Bloc2, f.Bloc2, false}}) {
    for (int32_t i = 0; i < 80; ++i) bloc[i] = f.Places[i] >= 0 ? fichier[debut + f.Places[i]] : 0;
    // Must follow the copy loop, which writes 0 in the bytes without a place and would wipe out
    // the values set here.
    CompleterBlocAutorisation(bloc, f.Places, premier);
  }
  return true;
}

// The reverse of the reader, without its defaults: bytes without a place are simply not written. A
// right set only in such a byte does not survive being saved in that layout.
bool EcrireFormatAutorisation(const TFormatAutorisation& f, const uint8_t* memoire, uint8_t* fichier) {
  const TArticleAutorisation a = ArticleDeOctets<TArticleAutorisation>(memoire);
  octets_le::EcrireU32(fichier, a.Ident);
  EcrireTexteCourt(fichier + 4, 30, a.Nom.Lire());
  for (int32_t i = 0; i < 15; ++i)
    if (f.EnTete[i] >= 0) fichier[f.EnTete[i]] = a.EnTete[i];
  for (const auto& [bloc, debut] : {std::pair{a.Bloc1, f.Bloc1}, std::pair{a.Bloc2, f.Bloc2}})
    for (int32_t i = 0; i < 80; ++i)
      if (f.Places[i] >= 0) fichier[debut + f.Places[i]] = bloc[i];
  return true;
}

bool Lire136Autorisation(const uint8_t* s, uint8_t* m) { return LireFormatAutorisation(FORMAT_AUTORISATION_136, s, m); }
bool Ecrire136Autorisation(const uint8_t* m, uint8_t* s) {
  return EcrireFormatAutorisation(FORMAT_AUTORISATION_136, m, s);
}
bool Lire160Autorisation(const uint8_t* s, uint8_t* m) { return LireFormatAutorisation(FORMAT_AUTORISATION_160, s, m); }
bool Ecrire160Autorisation(const uint8_t* m, uint8_t* s) {
  return EcrireFormatAutorisation(FORMAT_AUTORISATION_160, m, s);
}
bool Lire196Autorisation(const uint8_t* s, uint8_t* m) { return LireFormatAutorisation(FORMAT_AUTORISATION_196, s, m); }
bool Ecrire196Autorisation(const uint8_t* m, uint8_t* s) {
  return EcrireFormatAutorisation(FORMAT_AUTORISATION_196, m, s);
}

// The places add up to 4 + 31 + 15 + 2 + 80 + 80 = 212 bytes. The two padding bytes exist only in
// the file: the memory record has none there but has the 4 bytes of Position, hence its 214.
inline constexpr TPlaceFichier PLACES_AUTORISATION_212[] = {{CAP::Ident}, {CAP::Nom},   {CAP::EnTete},
                                                            Bourrage(2),  {CAP::Bloc1}, {CAP::Bloc2}};
// The older layouts need a pair of conversion functions because their bytes are rearranged. The
// 212 layout, the entry without a version, keeps both blocks whole and is described by its fields
// alone.
inline constexpr TDispositionFichier DISPOSITIONS_AUTORISATION[] = {
    {{9, 0, 0, 0}, 136, {}, Lire136Autorisation, Ecrire136Autorisation},
    {{10, 0, 0, 0}, 160, {}, Lire160Autorisation, Ecrire160Autorisation},
    {{10, 0, 1, 0}, 196, {}, Lire196Autorisation, Ecrire196Autorisation},
    {{}, 212, PLACES_AUTORISATION_212}};
// Mono-files are written in the 196 form.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_AUTORISATION[] = {
    {{9, 0, 0, 0}, 136, {}, Lire136Autorisation, Ecrire136Autorisation},
    {{10, 0, 0, 0}, 160, {}, Lire160Autorisation, Ecrire160Autorisation},
    {{}, 196, {}, Lire196Autorisation, Ecrire196Autorisation}};
// Operation 0x0201 changes the name and nothing else; the rights go through 0x0200, which replaces
// the record.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_AUTORISATION[] = {{0x0201, CAP::Nom}};
// Names are compared without case, so "PROFIL 1" and "Profil 1" are the same key.
inline constexpr TCleTable CLES_AUTORISATION[] = {
    {true, {KORVALE_SEGMENT(TArticleAutorisation, Nom, ComparerChainesSansCasse)}}};

// ---- Requests ----
// Family 0x6A changes what every teacher may do: only an administration session with the
// right to change the teachers' profiles sends it.
bool EstGestionProfilsAutorisee() { return !EstModeProfesseur() && DonnerDroitsSession().ModifProfilProfesseur != 0; }
// 0x0100: name (ShortString 30), header (15), 2 bytes, the two blocks of rights (80 each).
inline constexpr TChampRequete LU_CREATION_AUTORISATION[] = {lu::Texte(30), lu::Octets(15), lu::Bourrage(2),
                                                             lu::Octets(80), lu::Octets(80)};
// The numbers given to r are positions in the list above, padding included: 2 is the padding, so
// the blocks are 3 and 4. The local arrays are needed because the creation function takes
// references to arrays of exact size, which a pointer cannot provide.
bool CreerAutorisationRecue(TContexteRequete& r) {
  uint8_t e[15], b1[80], b2[80];
  std::memcpy(e, r.Octets(1), 15);
  std::memcpy(b1, r.Octets(3), 80);
  std::memcpy(b2, r.Octets(4), 80);
  return CreerAutorisationProfesseur(r.Texte(0), e, b1, b2);
}
// The right to manage profiles is attached entry by entry, so an operation added here needs its
// own Autorise. Entries with only these two members supply the check and no handler.
inline constexpr TRequeteTable REQUETES_AUTORISATION[] = {
    {.Operation = 0x0000, .Autorise = EstGestionProfilsAutorisee},
    {0x0100, LU_CREATION_AUTORISATION, CreerAutorisationRecue, TFormeRequete::Table, EstGestionProfilsAutorisee},
    {.Operation = 0x0200, .Autorise = EstGestionProfilsAutorisee},
    {.Operation = 0x0201, .Autorise = EstGestionProfilsAutorisee},
    {.Operation = 0x0300, .Autorise = EstGestionProfilsAutorisee},
    {0x0301, {}, Refuser},  // not a code of the family
};

// Lists the positions of the bytes to set to 1, not the bytes themselves. The counts are required:
// unused array elements are 0, which would otherwise be taken for position 0.
struct TProfilParDefaut {
  const char* Nom;
  std::array<uint8_t, 7> EnTete;
  std::array<uint8_t, 17> Bloc1;
  std::array<uint8_t, 2> Bloc2;
  size_t NombreEnTete, NombreBloc1, NombreBloc2;
};
// The order matters: "Profil 1" must be created first to become record 1, the one that the
// deletion cascade falls back on. Each count must be kept equal to the length of its list.
inline constexpr TProfilParDefaut PROFILS_PAR_DEFAUT[] = {
    {"Profil 1", {0, 1, 4, 5}, {0, 1, 3, 14, 15, 40, 61, 62}, {0, 3}, 4, 8, 2},
    {"Profil 2",
     {0, 1, 4, 5, 8, 11, 12},
     {0, 1, 2, 4, 9, 14, 15, 16, 29, 40, 48, 50, 51, 52, 58, 61, 62},
     {0},
     7,
     17,
     1}};

void CreerAutorisationsParDefautDansBrackets() {
  for (const TProfilParDefaut& p : PROFILS_PAR_DEFAUT) {
    // Declared inside the loop so that each profile starts from zeros and inherits nothing from
    // the one before.
    uint8_t enTete[15] = {}, bloc1[80] = {}, bloc2[80] = {};
    for (size_t i = 0; i < p.NombreEnTete; ++i) enTete[p.EnTete[i]] = 1;
    for (size_t i = 0; i < p.NombreBloc1; ++i) bloc1[p.Bloc1[i]] = 1;
    for (size_t i = 0; i < p.NombreBloc2; ++i) bloc2[p.Bloc2[i]] = 1;
    CreerAutorisationProfesseur(p.Nom, enTete, bloc1, bloc2);
  }
}

}  // namespace

// Two sets of layouts are given because their final forms differ: 212 bytes in the table's own
// file, 196 in a mono-file.
inline constexpr TDescriptionTable DESCRIPTION_AUTORISATION_PROFESSEUR = {
    .Extension = ".AUP",
    .Code = 11,
    .Compteur = 8,
    .Famille = 0x6A,
    .RequetesChamps = CHAMPS_MODIFIES_AUTORISATION,
    .TailleMemoire = sizeof(TArticleAutorisationProfesseur),
    .Champs = CAP::CHAMPS,
    .Dispositions = DISPOSITIONS_AUTORISATION,
    .Cles = CLES_AUTORISATION,
    .CreerParDefaut = CreerAutorisationsParDefautDansBrackets,
    .DispositionsMonoFichier = DISPOSITIONS_MONO_AUTORISATION,
    .Requetes = REQUETES_AUTORISATION};
// An inconsistent description stops the build here instead of failing when the table is
// registered.
static_assert(EstDescriptionValide(DESCRIPTION_AUTORISATION_PROFESSEUR));

namespace {

// The profile of teacher `professeur` (both tables' positions untouched); false when none.
bool LireProfilDuProfesseur(uint32_t professeur, TArticleAutorisation& profil) {
  // Two lookups in a row: the teacher's record gives the profile number, then the profile is
  // copied. The tests stop at the first failure, so a null table is never passed on. Callers must
  // check the result before using profil.
  TArticleProfesseur p{};
  return professeur != 0 && TableProfesseur().Xi() != nullptr &&
         CopierArticleXi(TableProfesseur().Xi(), professeur, &p) &&
         TAutorisationProfesseur::Lire(p.AutorisationProfesseur, profil);
}

}  // namespace

void InitialiserAutorisationProfesseur() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_AUTORISATION_PROFESSEUR);
  // A teacher file's profiles are read and dropped.
  TTableMonoFichier forme = t.FormeMonoFichier();
  // The standard reader is saved before forme.Lire is replaced, and captured by value because the
  // lambda outlives this function. Calling forme.Lire from inside would not reach the standard
  // reader.
  auto lire = forme.Lire;
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (!EstModeFichierProfesseur()) return lire(flux, nombre, version);
    // The size to skip depends on the version that wrote the file: three records take 480 bytes in
    // the 160 layout but 588 in the 196 one. Each record must still be consumed, or whatever
    // follows in the stream would be read from the wrong place.
    const uint16_t taille = TableAutorisationProfesseur().DispositionMonoFichierDeVersion(version).Taille;
    std::vector<uint8_t> tampon(taille);
    for (int32_t i = 0; i < nombre; ++i) {
      if (flux.Lire(tampon.data(), taille) != taille) VerifierLectureFichier(-1);
      VerifierLectureFichier();
    }
  };
  EnregistrerTableMonoFichier(".AUP", std::move(forme));
  // Deleting a profile moves its teachers to the profile of record 1, or to none.
  t.DefinirCascadeSuppression([] {
    const uint32_t supprime = TableAutorisationProfesseur().NumeroCourant();
    // Deleting profile 4 gives 1 while record 1 exists and 0 otherwise. Deleting profile 1 gives
    // 0, since its teachers cannot be moved to the record being deleted.
    const uint32_t remplacant = supprime != 1 && TableAutorisationProfesseur().Existe(1) ? 1 : 0;
    TableProfesseur().Parcourir([&] {
      if (ProfesseurCourant().AutorisationProfesseur == supprime) ModifierAutorisationDuProfesseur(remplacant);
      return false;
    });
  });
}

// The list in the header drives both the declarations and these definitions, among them the table
// accessor, the current record and the modification functions called in this source.
KORVALE_DEFINIR_ALIAS(ALIAS_AUTORISATION_PROFESSEUR, TableAutorisationProfesseur,
                      DESCRIPTION_AUTORISATION_PROFESSEUR, CAP)

bool CreerAutorisationProfesseur(std::string_view nom, const uint8_t (&enTete)[15], const uint8_t (&bloc1)[80],
                                 const uint8_t (&bloc2)[80]) {
  // Starts from zeros, leaving Ident and Position unset. The sizes copied below are guaranteed by
  // the array reference parameters.
  TArticleAutorisation a{};
  a.Nom.Ecrire(nom);
  std::memcpy(a.EnTete, enTete, 15);
  std::memcpy(a.Bloc1, bloc1, 80);
  std::memcpy(a.Bloc2, bloc2, 80);
  return TableAutorisationProfesseur().Creer(OctetsArticle(a));
}

void ModifierAbsencesOuvertesAutorisationsProfesseur(uint8_t valeur) {
  TableAutorisationProfesseur().Parcourir([valeur] {
    TArticleAutorisation a = AutorisationProfesseurCourante();
    a.Bloc1[31] = a.Bloc2[31] = valeur;
    // The comma drops the result of the change and returns false, so a refused change does not end
    // the walk over the profiles.
    return ModifierAutorisationProfesseur(a), false;
  });
}

// ---------------------------------------------------------------- readers

uint8_t DonnerOctetDroitProfesseur(uint32_t professeur, bool secondBloc, int32_t octet, int32_t octetEnTete) {
  TArticleAutorisation profil{};
  // The index is checked before the lookup. An unknown teacher or a missing profile gives the same
  // 0 as a right that is refused, so callers cannot tell these cases apart.
  if (octet < 0 || octet >= 80 || !LireProfilDuProfesseur(professeur, profil)) return 0;
  // With a teachers' file the header byte wins, even over a request for block 2. For octet 48 and
  // octetEnTete 8 the answer is EnTete[8] in that mode and block byte 48 otherwise. The default of
  // -1 always leads to the block.
  if (octetEnTete >= 0 && octetEnTete < 15 && EstModeFichierProfesseur()) return profil.EnTete[octetEnTete];
  return (secondBloc ? profil.Bloc2 : profil.Bloc1)[octet];
}

uint8_t DonnerOctetDroitProfilProfesseur(uint32_t professeur, int32_t place) {
  TArticleAutorisation profil{};
  // Both candidates are computed and at most one is in range. Place 53 gives header byte 14;
  // places 54 and 55 give 15 or 16 and -2 or -1, so neither; place 135 gives block byte 79, the
  // last one. Block 2 cannot be reached this way.
  const int32_t enTete = place - PLACE_EN_TETE_PROFIL, bloc = place - PLACE_BLOC1_PROFIL;
  const bool dansEnTete = enTete >= 0 && enTete < int32_t(sizeof profil.EnTete);
  const bool dansBloc = bloc >= 0 && bloc < int32_t(sizeof profil.Bloc1);
  if ((!dansEnTete && !dansBloc) || !LireProfilDuProfesseur(professeur, profil)) return 0;
  return dansEnTete ? profil.EnTete[enTete] : profil.Bloc1[bloc];
}

uint8_t DonnerDroit01Professeur(uint32_t professeur, bool secondBloc) {
  return DonnerOctetDroitProfesseur(professeur, secondBloc, 1);
}
uint8_t ProfesseurVoitDonneesAutresProfesseurs(uint32_t professeur, bool secondBloc) {
  return DonnerOctetDroitProfesseur(professeur, secondBloc, 2);
}
uint8_t ProfesseurSansDroitAppreciationsClasse(uint32_t professeur, bool secondBloc) {
  TArticleAutorisation profil{};
  // Reads the profile itself instead of inverting the common reader, whose 0 also means "no
  // profile". Here a teacher without a profile answers 0, not 1.
  if (!LireProfilDuProfesseur(professeur, profil)) return 0;
  return (secondBloc ? profil.Bloc2 : profil.Bloc1)[3] != 0 ? 0 : 1;
}
uint8_t DonnerDroit10Professeur(uint32_t professeur) { return DonnerOctetDroitProfesseur(professeur, false, 10, 3); }
// The mode alone chooses between header and block; whether a teachers' file is open plays no part,
// unlike in the common reader.
uint8_t DonnerDroitCorrecteurProfesseur(uint32_t professeur, int32_t mode) {
  TArticleAutorisation profil{};
  if (!LireProfilDuProfesseur(professeur, profil)) return 0;
  return mode == 1 ? profil.EnTete[5] : mode == 2 ? profil.Bloc1[15] : 0;
}
uint8_t DonnerDroitAbsencesOuvertesProfesseur(uint32_t professeur) {
  // Teacher 0 is granted this only while the profile table is there; without it the common reader
  // answers 0.
  if (professeur == 0 && TableAutorisationProfesseur().Xi() != nullptr) return 1;
  return DonnerOctetDroitProfesseur(professeur, false, 31);
}
// The number is returned as stored, so a profile holding 0 gives 0 and not the default.
int32_t DonnerLimiteCahierDeTextesProfesseur(uint32_t professeur) {
  if (TableAutorisationProfesseur().Xi() == nullptr || professeur == 0) return LIMITE_CAHIER_DE_TEXTES_DEFAUT;
  TArticleAutorisation profil{};
  // Unchecked read: a block of the copied memory record.
  // A teacher without a rights profile has the default limit, as no teacher at all.
  return LireProfilDuProfesseur(professeur, profil) ? static_cast<int32_t>(octets_le::LireU32(profil.Bloc1 + 44))
                                                    : LIMITE_CAHIER_DE_TEXTES_DEFAUT;
}
int32_t DonnerLimiteCahierDeTextesProfesseurs(const std::vector<uint32_t>& professeurs) {
  // Must come before front(), which is undefined on an empty vector.
  if (professeurs.empty()) return 0;
  int32_t limite = DonnerLimiteCahierDeTextesProfesseur(professeurs.front());
  // Limits of 5000, 3000 and a teacher without a profile (5000) give 3000.
  for (uint32_t p : professeurs) limite = std::min(limite, DonnerLimiteCahierDeTextesProfesseur(p));
  return limite;
}
// A static inside the function is built on first call, so the hook can be reached from other
// sources' static initialisers whatever their order.
TCrochetUnique<bool(uint32_t cours, std::vector<uint32_t>& professeurs)>& ProfesseursDeCoursAutorisation() {
  static TCrochetUnique<bool(uint32_t cours, std::vector<uint32_t>& professeurs)> crochet{"ProfesseursDeCoursAutorisation"};
  return crochet;
}
int32_t DonnerLimiteCahierDeTextesCours(uint32_t cours) {
  std::vector<uint32_t> professeurs;
  // The hook is tested before it is called. The empty list is caught here because the function
  // below would give 0 for it, where a course without teachers must have the default limit.
  if (!ProfesseursDeCoursAutorisation() || !ProfesseursDeCoursAutorisation()(cours, professeurs) || professeurs.empty())
    return LIMITE_CAHIER_DE_TEXTES_DEFAUT;
  return DonnerLimiteCahierDeTextesProfesseurs(professeurs);
}
uint8_t DonnerDroitSaisieProfesseur(uint32_t professeur, bool secondBloc) {
  return DonnerOctetDroitProfesseur(professeur, secondBloc, 48, 8);
}
uint8_t DonnerDroit49Professeur(uint32_t professeur) { return DonnerOctetDroitProfesseur(professeur, false, 49, 9); }
uint8_t DonnerDroitOrientationProfesseur(uint32_t professeur, bool secondBloc) {
  return DonnerOctetDroitProfesseur(professeur, secondBloc, 52, 12);
}
uint8_t DonnerDroitOrientationProfesseurEleve(uint32_t professeur, bool secondBloc) {
  return DonnerDroitOrientationProfesseur(professeur, secondBloc) != 0 && EstProfesseurPrincipalDeEleveCourant(professeur)
             ? 1
             : 0;
}
// The check below depends on the current student, so SurIdent makes this student current while the
// lambda runs. Only block 1 is consulted.
uint8_t DonnerDroitOrientationProfesseurDeEleve(uint32_t professeur, uint32_t eleve) {
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  return eleves != nullptr &&
                 eleves->SurIdent(eleve, [&] { return DonnerDroitOrientationProfesseurEleve(professeur, false) != 0; })
             ? 1
             : 0;
}
uint8_t DonnerDroitModeSaisieProfesseurConnecte(int32_t mode) {
  const uint32_t connecte = DonnerProfesseurConnecte();
  // Record numbers 0 and 1 both count as no connected teacher and answer 1 for any mode, before a
  // profile is looked up.
  if (connecte <= 1) return 1;
  TArticleAutorisation profil{};
  if (!LireProfilDuProfesseur(connecte, profil)) return 0;
  return mode == 1 ? profil.EnTete[0] : mode == 2 ? profil.Bloc1[0] : mode == 3 ? profil.Bloc2[0] : 0;
}
uint8_t DonnerDroitModeSaisieProfesseurCourant(int32_t mode) {
  TArticleAutorisation profil{};
  // Uses the current teacher record directly, so the table must already be positioned on the right
  // teacher. Record 1 has no exemption here.
  if (TableProfesseur().Xi() == nullptr || !TAutorisationProfesseur::Lire(ProfesseurCourant().AutorisationProfesseur, profil))
    return 0;
  return mode == 1 ? profil.EnTete[0] : mode == 2 ? profil.Bloc1[0] : mode == 3 ? profil.Bloc2[0] : 0;
}

TCrochetUnique<bool()>& ProfesseurConnecteSansRestriction() {
  static TCrochetUnique<bool()> crochet{"ProfesseurConnecteSansRestriction"};
  return crochet;
}
bool EstProfesseurConnecteSansRestriction() {
  // The first pair of parentheses fetches the hook, the last one calls it; without an installed
  // hook the answer is no.
  return ProfesseurConnecteSansRestriction() && ProfesseurConnecteSansRestriction()();
}
uint8_t DonnerDroit04OuSansRestrictionProfesseur(uint32_t professeur) {
  // The unrestricted state belongs to the connected teacher, not to the one passed in, so it can
  // give 1 even for a teacher without a profile.
  return DonnerOctetDroitProfesseur(professeur, false, 4) != 0 || EstProfesseurConnecteSansRestriction() ? 1 : 0;
}

#define KORVALE_DROIT_PROFESSEUR(nom, octet) \
  uint8_t nom(uint32_t professeur) { return DonnerOctetDroitProfesseur(professeur, false, octet); }
#define KORVALE_DROIT_BLOC_PROFESSEUR(nom, octet) \
  uint8_t nom(uint32_t professeur, bool secondBloc) { return DonnerOctetDroitProfesseur(professeur, secondBloc, octet); }
// Has the same signature as the two-block readers so that callers can treat them alike, but block
// 2 is answered 0 without a lookup.
#define KORVALE_DROIT_BLOC1_SEUL_PROFESSEUR(nom, octet) \
  uint8_t nom(uint32_t professeur, bool secondBloc) {   \
    return secondBloc ? 0 : DonnerOctetDroitProfesseur(professeur, false, octet); \
  }
// Both conditions are needed here: the connected teacher is unrestricted, and the byte of the
// teacher passed in is set.
#define KORVALE_DROIT_SANS_RESTRICTION_PROFESSEUR(nom, octet) \
  uint8_t nom(uint32_t professeur) {                           \
    return EstProfesseurConnecteSansRestriction() ? DonnerOctetDroitProfesseur(professeur, false, octet) : 0; \
  }
// Teacher 0 gets 1 without any test that the table exists.
#define KORVALE_DROIT_ADMINISTRATION_PROFESSEUR(nom, octet) \
  uint8_t nom(uint32_t professeur) { return professeur == 0 ? 1 : DonnerOctetDroitProfesseur(professeur, false, octet); }
// The header expands these same lists into declarations, so a new one-byte reader is one added
// entry there and nothing here.
KORVALE_DROITS_BLOC1_PROFESSEUR(KORVALE_DROIT_PROFESSEUR)
KORVALE_DROITS_BLOCS_PROFESSEUR(KORVALE_DROIT_BLOC_PROFESSEUR)
KORVALE_DROITS_BLOC1_SEUL_PROFESSEUR(KORVALE_DROIT_BLOC1_SEUL_PROFESSEUR)
KORVALE_DROITS_SANS_RESTRICTION_PROFESSEUR(KORVALE_DROIT_SANS_RESTRICTION_PROFESSEUR)
KORVALE_DROITS_ADMINISTRATION_PROFESSEUR(KORVALE_DROIT_ADMINISTRATION_PROFESSEUR)
#undef KORVALE_DROIT_PROFESSEUR
#undef KORVALE_DROIT_BLOC_PROFESSEUR
#undef KORVALE_DROIT_BLOC1_SEUL_PROFESSEUR
#undef KORVALE_DROIT_SANS_RESTRICTION_PROFESSEUR
#undef KORVALE_DROIT_ADMINISTRATION_PROFESSEUR

bool ProfesseurAProfil(uint32_t professeur) {
  TArticleAutorisation profil{};
  return LireProfilDuProfesseur(professeur, profil);
}

bool TAutorisationProfesseur::Lire(uint32_t autorisation, TArticleAutorisationProfesseur& article) {
  TTableDomaine& t = TableAutorisationProfesseur();
  // Profile number 0 means "no profile" and is refused before the table is consulted.
  return autorisation != 0 && t.Xi() != nullptr && CopierArticleXi(t.Xi(), autorisation, &article);
}
// Reads the byte without asking whether the connected teacher is unrestricted, unlike
// DonnerDroitEvaluationB2IProfesseur, which uses the same byte 65. The two can therefore differ
// for one teacher.
uint8_t TAutorisationProfesseur::PeutEvaluerB2I(uint32_t professeur) {
  return DonnerOctetDroitProfesseur(professeur, false, 65);
}
uint8_t TAutorisationProfesseur::PeutEvaluerLVEA2(uint32_t professeur) {
  return DonnerOctetDroitProfesseur(professeur, false, 66);
}

bool TAutorisationProfesseur::PeutEvaluerPilier(uint32_t professeur, uint32_t pilier) {
  if (professeur == 0 || pilier == 0) return false;
  using P = TParametragePilierDeCompetence;
  // A pillar of neither special kind ends in false, whereas EvaluePilier accepts it for a teacher
  // concerned by it.
  if (P::EstPilierLVEA2(pilier)) return AutoriseLVEA2(professeur);
  return P::EstPilierB2I(pilier) && AutoriseB2I(professeur);
}
bool TAutorisationProfesseur::EvalueB2ICollege(uint32_t professeur) {
  // The right is tested first, so the relation is searched only for teachers who hold it.
  return AutoriseB2I(professeur) && TRelationClassePilierDeCompetence::ProfesseurConcerneParB2ICollege(professeur);
}
bool TAutorisationProfesseur::EvalueB2ILycee(uint32_t professeur) {
  return AutoriseB2I(professeur) && TRelationClassePilierDeCompetence::ProfesseurConcerneParB2ILycee(professeur);
}
bool TAutorisationProfesseur::EvalueLVEA2(uint32_t professeur) {
  return AutoriseLVEA2(professeur) && TRelationElevePilierDeCompetence::ProfesseurAvecServiceDeRelation(professeur);
}
bool TAutorisationProfesseur::EvaluePilier(uint32_t professeur, uint32_t pilier) {
  if (professeur == 0 || pilier == 0) return false;
  using P = TParametragePilierDeCompetence;
  // The special pillars must be tested before the last line, which checks no right: reaching it, a
  // teacher without the B2I or A2 right could be accepted just for being concerned by the pillar.
  if (P::EstPilierLVEA2(pilier)) return EvalueLVEA2(professeur);
  if (P::EstPilierB2ICollege(pilier)) return EvalueB2ICollege(professeur);
  if (P::EstPilierB2ILycee(pilier)) return EvalueB2ILycee(professeur);
  return TRelationClassePilierDeCompetence::ProfesseurConcerneParPilier(professeur, pilier);
}
bool TAutorisationProfesseur::EvalueUnPilierParticulier(uint32_t professeur) {
  // Teacher 0 needs no test of its own, as the right checked first in each of the three is 0 for
  // it.
  return EvalueB2ICollege(professeur) || EvalueB2ILycee(professeur) || EvalueLVEA2(professeur);
}

KORVALE_ATTEINDRE_CROCHETS(KorAutorisationProfesseur_ProfesseursDeCoursAutorisation, ProfesseursDeCoursAutorisation())
KORVALE_ATTEINDRE_CROCHETS(KorAutorisationProfesseur_ProfesseurConnecteSansRestriction, ProfesseurConnecteSansRestriction())

}  // namespace korvale
