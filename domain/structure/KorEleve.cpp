/*
 * Declares the student table to the domain engine as constant data: where each field sits in the
 * records of each format version, the sort keys, the blank record and the hooks that finish a
 * record once read. On loading, the version picks a layout, its places fill the memory record, and
 * for older layouts a completer then translates or supplies what the places leave out. Internship
 * idents have no field in the record, so they go into two process-wide maps, to be read after
 * loading and then emptied. InitialiserEleve must run at start-up: it registers the table first,
 * then the requests, lifecycle, mono-file, import and cleaning steps that rely on it.
 */
#include "domain/structure/KorEleve.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorEleveIdentification.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveMonoFichier.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorEleveScolarite.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "netbase/domain/NettoyageBase.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {
namespace C = ChampEleve;
using P = TPlaceFichier;

// The layouts name each field at its natural width on file; gaps are filler (Bourrage).

// Before 9.0.0.0 (304 bytes): no second or third first name, address or mobile number; the
// current status and the kinship links are legacy enumeration values (read by the completer);
// the internship idents at 256 and 260 are read after the record went in.
inline constexpr P PLACES_ELEVE_304[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::INE}, Bourrage(2), {C::DateNaissance}, {C::LieuNaissance},
    {C::Nationalite}, {C::Sexe}, Bourrage(7),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::DateEntree}, {C::DateSortie}, Bourrage(4), {C::ClassePrecedente}, {C::DernierEtablissement},
    {C::Responsables}, Bourrage(8), {C::Orphelin}, {C::PupilleNation}, Bourrage(2), {C::ELENOET}, Bourrage(4), {C::Appel},
    {C::Historique}, Bourrage(2), {C::SerieExamen}, {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I},
    {C::Login}, {C::MotDePasse}, {C::MotDePasseChoisi}, Bourrage(3), Bourrage(8), {C::Login2}, Bourrage(4)};
// Before 10.0.0.0 (624 bytes): the mobile number without its prefix, the schooling in 16 bytes
// a year, legacy values and internship idents as above.
inline constexpr P PLACES_ELEVE_624[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::Prenom2}, {C::Prenom3}, {C::INE}, Bourrage(6), {C::DateNaissance},
    {C::LieuNaissance}, {C::Nationalite}, {C::Sexe}, Bourrage(7), {C::Adresse1}, {C::Adresse2}, {C::Adresse3},
    {C::Adresse4}, {C::CodePostal}, {C::Ville}, {C::PaysAdresse}, {C::EMail}, {C::Portable}, {C::AccepteSMS},
    {C::AccepteEMail},
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::DateEntree}, {C::DateSortie}, Bourrage(4), {C::ClassePrecedente}, {C::DernierEtablissement},
    {C::Responsables}, Bourrage(8), {C::Orphelin}, {C::PupilleNation}, Bourrage(2), {C::ELENOET}, {C::Appel},
    {C::Historique}, Bourrage(2), {C::SerieExamen}, {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I},
    {C::Login}, {C::MotDePasse}, {C::MotDePasseChoisi}, Bourrage(3), Bourrage(8), {C::Login2}, {C::Cantine},
    {C::TitulaireAFPS}};
// From 10.0.0.0 (704 bytes): every stored field; the two marks are not stored.
inline constexpr P PLACES_ELEVE_704[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::Prenom2}, {C::Prenom3}, {C::INE}, Bourrage(6), {C::DateNaissance},
    {C::LieuNaissance}, {C::Nationalite}, {C::Sexe}, Bourrage(7), {C::Adresse1}, {C::Adresse2}, {C::Adresse3},
    {C::Adresse4}, {C::CodePostal}, {C::Ville}, {C::PaysAdresse}, {C::EMail}, {C::IndicatifPortable},
    {C::Portable}, {C::AccepteSMS}, {C::AccepteEMail}, Bourrage(3),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::StatutPrecedent}, Bourrage(4), {C::DebutScolaritePrecedente}, {C::FinScolaritePrecedente},
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::StatutCourant}, Bourrage(4), {C::DebutScolariteCourante}, {C::FinScolariteCourante},
    {C::DateEntree}, {C::DateSortie}, {C::ClassePrecedente}, {C::DernierEtablissement}, {C::Responsables},
    {C::LienParente1}, {C::LienParente2}, {C::Orphelin}, {C::PupilleNation}, Bourrage(2), {C::ELENOET}, {C::Appel},
    {C::Historique}, Bourrage(2), {C::SerieExamen}, {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I},
    {C::Login}, {C::MotDePasse}, {C::MotDePasseChoisi}, {C::Login2}, {C::Cantine}, {C::TitulaireAFPS}, Bourrage(3),
    {C::DossierMedical}, {C::Provenance}, {C::MotifSortie}, {C::AdhesionTransport}, Bourrage(3), {C::IdentSconetT}};

// Where an older layout keeps its legacy values and internship idents.
struct TValeursAnciennes {
  // Byte offsets from the start of the file record, not of TArticleEleve. The layouts pass over
  // these same bytes as filler, so a raw legacy ident does not land in a memory field.
  uint16_t Statut, Lien1, Lien2, Entreprise, Maitre;
};
// In the 304-byte layout DateEntree starts at 128 and DateSortie at 136, so the four filler bytes
// after them start at 144: that is the status. Responsables ends at 160, where the eight filler
// bytes hold the two links, at 160 and 164. The offsets are written by hand, so a change to an
// earlier place must be carried over here.
constexpr TValeursAnciennes ANCIENNES_304{144, 160, 164, 256, 260};
// Same reasoning for 624 bytes: DateSortie ends at 464 and Responsables at 480, and the filler
// that follows each holds the legacy values.
constexpr TValeursAnciennes ANCIENNES_624{464, 480, 484, 572, 576};

// Turns the four-byte little-endian legacy ident at `offset` into a record number of the newer
// table. The caller must guarantee that offset + 4 stays within the record.
uint32_t TraduireEnumerationEleve(const uint8_t* fichier, uint16_t offset) {
  // Unchecked read: a file record of this layout, whole.
  const uint32_t ident = octets_le::LireU32(fichier + offset);
  const TCrochetUnique<uint32_t(uint32_t)>& traduire = ServicesEleve().TraduireEnumeration;
  // An ident of 0 is not looked up, and without the service the result is 0 as well, so the record
  // loads with no status or link instead of keeping an enumeration ident that would pass for a
  // record number.
  return ident != 0 && traduire ? traduire(ident) : 0;
}

// The older layouts: the legacy status and kinship links through the enumeration, the French
// dialling prefix, no national-registry ident (the fields the layout lacks are blank already).
template <const TValeursAnciennes& V>
bool CompleterEleveAncien(const uint8_t* fichier, uint8_t* memoire) {
  // `memoire` must be a whole 704-byte memory record. The struct is packed, and the static asserts
  // beside it pin the offsets this cast relies on.
  TArticleEleve& a = *reinterpret_cast<TArticleEleve*>(memoire);
  a.StatutCourant = TraduireEnumerationEleve(fichier, V.Statut);
  a.LienParente1 = TraduireEnumerationEleve(fichier, V.Lien1);
  a.LienParente2 = TraduireEnumerationEleve(fichier, V.Lien2);
  // A fixed prefix, unlike the configurable one given to blank records: it replaces whatever the
  // blank record held, even when the student has no mobile number.
  a.IndicatifPortable.Ecrire("+33");
  a.IdentSconetT = -1;
  return true;
}

// Both maps are keyed by the student's record number. They are separate because a record may name
// a company without a master, or the reverse.
struct TMaitresDeStageLus {
  std::map<uint32_t, uint32_t> entreprises, maitres;
};
// Built on first use and kept for the life of the process. There is no lock, so it relies on the
// table's main-thread rule, and its contents last until OublierMaitresDeStageLus.
TMaitresDeStageLus& MaitresDeStage() {
  static TMaitresDeStageLus m;
  return m;
}

// The internship company and master an older record names, entered under the student's record
// number when they designate records.
template <const TValeursAnciennes& V>
void NoterMaitresDeStageEleve(const uint8_t* fichier, const uint8_t* /*memoire*/) {
  // The key is the record number, which the student has only once inserted; this is why the work
  // is done after reading and not in the completer. The student just read must still be the
  // table's current record.
  const uint32_t eleve = TableEleve().NumeroCourant();
  if (eleve == 0) return;
  const auto noter = [&](const char* extension, uint16_t offset, std::map<uint32_t, uint32_t>& association) {
    // Unchecked read: a file record of this layout, whole.
    const uint32_t ident = octets_le::LireU32(fichier + offset);
    // The lookup needs the referenced table registered and its records already present; otherwise
    // nothing is noted and the ident is dropped.
    const TTableDomaine* table = ident != 0 ? DonnerTableDomaine(extension) : nullptr;
    // Only a non-zero number is entered, so a value found in the maps designates a record. For
    // example, if student 12 names ident 345 and that ident is record 7 of the table,
    // association[12] becomes 7. A second note for the same student replaces the first.
    if (const uint32_t numero = table ? table->DonnerReference(ident) : 0) association[eleve] = numero;
  };
  noter(".ETR", V.Entreprise, MaitresDeStage().entreprises);
  noter(".MDS", V.Maitre, MaitresDeStage().maitres);
}

inline constexpr TDispositionFichier DISPOSITIONS_ELEVE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 304, .Places = PLACES_ELEVE_304,
     .ApresLecture = NoterMaitresDeStageEleve<ANCIENNES_304>, .Completer = CompleterEleveAncien<ANCIENNES_304>},
    {.Avant = {10, 0, 0, 0}, .Taille = 624, .Places = PLACES_ELEVE_624,
     .ApresLecture = NoterMaitresDeStageEleve<ANCIENNES_624>, .Completer = CompleterEleveAncien<ANCIENNES_624>},
    {.Taille = 704, .Places = PLACES_ELEVE_704}};

// ---- Mono-files ----
// The full record (688 bytes from 10.0.0.0, 624 and 344 before): the address country and the
// kinship links are record numbers taken as stored, the two marks are stored; no login,
// password or canteen days.
inline constexpr P PLACES_MONO_ELEVE_344[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::INE}, Bourrage(2), {C::DateNaissance}, {C::LieuNaissance},
    {C::Nationalite}, {C::Sexe}, Bourrage(7),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(27),
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(27),
    {C::DateEntree}, {C::DateSortie}, Bourrage(4), {C::ClassePrecedente}, {C::DernierEtablissement},
    {C::Responsables}, PlaceBrute(C::LienParente1), PlaceBrute(C::LienParente2), {C::Orphelin}, {C::PupilleNation},
    Bourrage(2), {C::ELENOET}, PlaceBrute(C::Marque), PlaceBrute(C::MarqueCourant), {C::Appel}, {C::Historique},
    {C::SerieExamen}, {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I}, Bourrage(100)};
// Same size as the table's own 624-byte layout but not interchangeable with it. NiveauB2I ends at
// 516, and the 107 filler bytes span what the table's layout uses for logins, password, internship
// idents and canteen days; 516 + 107 = 623, the last byte, holds TitulaireAFPS.
inline constexpr P PLACES_MONO_ELEVE_624[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::Prenom2}, {C::Prenom3}, {C::INE}, Bourrage(6), {C::DateNaissance},
    {C::LieuNaissance}, {C::Nationalite}, {C::Sexe}, Bourrage(7), {C::Adresse1}, {C::Adresse2}, {C::Adresse3},
    {C::Adresse4}, {C::CodePostal}, {C::Ville}, {C::PaysAdresse}, {C::EMail}, {C::Portable}, {C::AccepteSMS},
    {C::AccepteEMail},
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::DateEntree}, {C::DateSortie}, Bourrage(4), {C::ClassePrecedente}, {C::DernierEtablissement},
    {C::Responsables}, PlaceBrute(C::LienParente1), PlaceBrute(C::LienParente2), {C::Orphelin}, {C::PupilleNation},
    Bourrage(2), {C::ELENOET}, {C::Appel}, {C::Historique}, Bourrage(2), {C::SerieExamen}, {C::Octet572},
    {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I}, Bourrage(107), {C::TitulaireAFPS}};
// From DateNaissance (128) to NiveauB2I (583) the file offsets equal those of TArticleEleve: the
// file has no Position, and six filler bytes after INE instead of two make up its four bytes.
// After that the two part ways.
inline constexpr P PLACES_MONO_ELEVE_688[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::Prenom2}, {C::Prenom3}, {C::INE}, Bourrage(6), {C::DateNaissance},
    {C::LieuNaissance}, {C::Nationalite}, {C::Sexe}, Bourrage(7), {C::Adresse1}, {C::Adresse2}, {C::Adresse3},
    {C::Adresse4}, {C::CodePostal}, {C::Ville}, PlaceBrute(C::PaysAdresse), {C::EMail}, {C::IndicatifPortable},
    {C::Portable}, {C::AccepteSMS}, {C::AccepteEMail}, Bourrage(3),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::StatutPrecedent}, Bourrage(4), {C::DebutScolaritePrecedente}, {C::FinScolaritePrecedente},
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::StatutCourant}, Bourrage(4), {C::DebutScolariteCourante}, {C::FinScolariteCourante},
    {C::DateEntree}, {C::DateSortie}, {C::ClassePrecedente}, {C::DernierEtablissement}, {C::Responsables},
    PlaceBrute(C::LienParente1), PlaceBrute(C::LienParente2), {C::Orphelin}, {C::PupilleNation}, Bourrage(2),
    {C::ELENOET}, PlaceBrute(C::Marque), PlaceBrute(C::MarqueCourant), {C::Appel}, {C::Historique},
    {C::SerieExamen}, {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I}, Bourrage(96),
    {C::TitulaireAFPS}, Bourrage(7)};
// A teacher's restricted copy (544 bytes from 10.0.0.0, 472 and 176 before): no previous class,
// guardian record, kinship link, ELENOET, orphan flags or marks (its students are off the roll).
inline constexpr P PLACES_MONO_ELEVE_176[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::INE}, Bourrage(10), {C::DateNaissance}, {C::LieuNaissance},
    {C::Nationalite}, {C::Sexe}, Bourrage(7),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::DateEntree}, Bourrage(8), {C::DernierEtablissement}, {C::Appel}, {C::Historique}, Bourrage(6),
    {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I}};
// The 271 filler bytes are the 7 after Sexe plus 264, the length of the address, mail and mobile
// fields in the 624-byte layout (152 to 416). Nothing is read from them, so those fields stay as
// the blank record has them.
inline constexpr P PLACES_MONO_ELEVE_472[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, Bourrage(28), {C::INE}, Bourrage(6), {C::DateNaissance}, {C::LieuNaissance},
    {C::Nationalite}, {C::Sexe}, Bourrage(271),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::DateEntree}, Bourrage(8), {C::DernierEtablissement}, {C::Appel}, {C::Historique}, Bourrage(6),
    {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I}, Bourrage(8)};
// The second and third first names take 14 bytes here against 26 in the full layouts: Prenom ends
// at 56, and 56 + 14 + 14 = 84 is where INE starts. With the natural width, everything after them
// would be read 24 bytes too far.
inline constexpr P PLACES_MONO_ELEVE_544[] = {
    {C::Ident}, {C::Nom}, {C::Prenom}, {C::Prenom2, 14}, {C::Prenom3, 14}, {C::INE}, Bourrage(6),
    {C::DateNaissance}, {C::LieuNaissance}, {C::Nationalite}, {C::Sexe}, Bourrage(7), {C::Adresse1}, {C::Adresse2},
    {C::Adresse3}, {C::Adresse4}, {C::CodePostal}, {C::Ville}, PlaceBrute(C::PaysAdresse), {C::EMail},
    {C::IndicatifPortable}, {C::Portable}, {C::AccepteSMS}, {C::AccepteEMail}, Bourrage(3),
    {C::MEFPrecedent}, {C::EtablissementPrecedent}, {C::RegimePrecedent}, {C::RedoublementPrecedent}, Bourrage(3),
    {C::StatutPrecedent}, Bourrage(4), {C::DebutScolaritePrecedente}, {C::FinScolaritePrecedente},
    {C::MEFCourant}, {C::EtablissementCourant}, {C::RegimeCourant}, {C::RedoublementCourant}, Bourrage(3),
    {C::StatutCourant}, Bourrage(4), {C::DebutScolariteCourante}, {C::FinScolariteCourante},
    {C::DateEntree}, {C::DateSortie}, {C::DernierEtablissement}, {C::Appel}, {C::Historique}, Bourrage(2),
    {C::SerieExamen}, {C::Octet572}, {C::NiveauASSR}, {C::CodeRNE}, {C::NiveauB2I}, {C::TitulaireAFPS},
    Bourrage(7)};

// What a mono-file record lacks: the current status as a legacy enumeration value (its offset,
// 0 none), the dialling prefix (older records), the current-roll mark (restricted copies).
struct TCompletionMonoEleve {
  // Offset 0 can stand for none because the record's own ident occupies it in these layouts.
  uint16_t Statut;
  // Independent flags: an older restricted copy needs both the prefix and the cleared mark.
  bool Ancien, Restreint;
};
// In the 344-byte record each year takes 40 bytes, so the current year runs from 136 to 176, the
// two dates end at 192, and the status follows there.
constexpr TCompletionMonoEleve MONO_ELEVE_344{192, true, false}, MONO_ELEVE_624{464, true, false},
    MONO_ELEVE_ANCIEN_RESTREINT{0, true, true}, MONO_ELEVE_RESTREINT{0, false, true};
// One instance is compiled per constant, so each layout row gets a plain function pointer with its
// settings built in. The kinship links are not translated here, since the mono-file places already
// take them as record numbers.
template <const TCompletionMonoEleve& V>
bool CompleterEleveMonoFichier(const uint8_t* fichier, uint8_t* memoire) {
  TArticleEleve& a = *reinterpret_cast<TArticleEleve*>(memoire);
  // With offset 0 the field is left alone; in the 544-byte copy this keeps the status its places
  // have just read.
  if (V.Statut != 0) a.StatutCourant = TraduireEnumerationEleve(fichier, V.Statut);
  if (V.Ancien) a.IndicatifPortable.Ecrire("+33");
  // A blank record starts with this mark at 1 and the restricted copy has no place for it, so
  // without this line its students would count as current.
  if (V.Restreint) a.MarqueCourant = 0;
  return true;
}

// The 688-byte row has no completer: status, prefix and marks all have places of their own.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_ELEVE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 344, .Places = PLACES_MONO_ELEVE_344,
     .Completer = CompleterEleveMonoFichier<MONO_ELEVE_344>},
    {.Avant = {10, 0, 0, 0}, .Taille = 624, .Places = PLACES_MONO_ELEVE_624,
     .Completer = CompleterEleveMonoFichier<MONO_ELEVE_624>},
    {.Taille = 688, .Places = PLACES_MONO_ELEVE_688}};
// Kept out of the table's description and handed out by DispositionsMonoFichierEleveRestreint.
// Here even the newest row needs a completer, to clear the current-student mark.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_ELEVE_RESTREINT[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 176, .Places = PLACES_MONO_ELEVE_176,
     .Completer = CompleterEleveMonoFichier<MONO_ELEVE_ANCIEN_RESTREINT>},
    {.Avant = {10, 0, 0, 0}, .Taille = 472, .Places = PLACES_MONO_ELEVE_472,
     .Completer = CompleterEleveMonoFichier<MONO_ELEVE_ANCIEN_RESTREINT>},
    {.Taille = 544, .Places = PLACES_MONO_ELEVE_544, .Completer = CompleterEleveMonoFichier<MONO_ELEVE_RESTREINT>}};

// Pairs a field of the memory record with its comparison function; undefined again after the keys.
#define SEGMENT_ELEVE(champ, comparer) KORVALE_SEGMENT(TArticleEleve, champ, comparer)
// Row order fixes the key numbers, counting from 2: the first row is key 2, the only unique one,
// and the seventh, on Position, is key 8. Inserting or moving a row shifts the later numbers,
// including the one given as ClePosition. The descending comparison on the marks puts marked
// students first, and within them the names run alphabetically.
inline constexpr TCleTable CLES_ELEVE[] = {
    {true, {SEGMENT_ELEVE(Nom, ComparerChainesSansCasse), SEGMENT_ELEVE(Prenom, ComparerChainesSansCasse),
            SEGMENT_ELEVE(DateNaissance, ComparerReels)}},
    {false, {SEGMENT_ELEVE(ELENOET, ComparerCardinaux), SEGMENT_ELEVE(CodeRNE, ComparerChainesSansCasse)}},
    {false, {SEGMENT_ELEVE(Marque, ComparerOctetsDecroissant), SEGMENT_ELEVE(Nom, ComparerChainesSansCasse),
             SEGMENT_ELEVE(Prenom, ComparerChainesSansCasse)}},
    {false, {SEGMENT_ELEVE(MarqueCourant, ComparerOctetsDecroissant), SEGMENT_ELEVE(Nom, ComparerChainesSansCasse),
             SEGMENT_ELEVE(Prenom, ComparerChainesSansCasse)}},
    {false, {SEGMENT_ELEVE(INE, ComparerChainesSansCasse)}},
    {false, {SEGMENT_ELEVE(Historique, ComparerOctetsDecroissant)}},
    {false, {SEGMENT_ELEVE(Position, ComparerEntiers)}},
    {false, {SEGMENT_ELEVE(Responsables, ComparerCardinaux)}},
    {false, {SEGMENT_ELEVE(Login2, ComparerLoginsCodes)}},
    {false, {SEGMENT_ELEVE(Login, ComparerLoginsCodes)}},
    {false, {SEGMENT_ELEVE(IdentSconetT, ComparerCardinaux)}}};
#undef SEGMENT_ELEVE

// Adapter for the engine, which handles records as raw bytes; `article` must point to a whole
// TArticleEleve.
void InitialiserArticleEleveBrut(uint8_t* article) { InitialiserArticleEleve(*reinterpret_cast<TArticleEleve*>(article)); }

}  // namespace

// The header's extern declaration gives this constant external linkage, so other units share this
// one object. The arrays it refers to have static storage and outlive any use of it.
constexpr TDescriptionTable DESCRIPTION_ELEVE = {
    .Extension = ".ELE", .Code = 38, .Compteur = 35, .Famille = 0x2A, .RequetesChamps = REQUETES_CHAMPS_ELEVE,
    .TailleMemoire = sizeof(TArticleEleve), .Champs = ChampEleve::CHAMPS, .Dispositions = DISPOSITIONS_ELEVE,
    .Cles = CLES_ELEVE, .ClePosition = 8 /* not the last key */, .Initialiser = InitialiserArticleEleveBrut,
    .DispositionsMonoFichier = DISPOSITIONS_MONO_ELEVE, .ApresChargement = VerifierElevesApresChargementBase};
// Evaluated by the compiler, so a layout or key edit that breaks the engine's rules stops the
// build instead of misreading a base.
static_assert(EstDescriptionValide(DESCRIPTION_ELEVE));
// The restricted copy's layouts, checked against the table's fields like the others.
static_assert(SontDispositionsValides(DESCRIPTION_ELEVE, DISPOSITIONS_MONO_ELEVE_RESTREINT));

// A view of a static array: the caller owns nothing and may keep it.
std::span<const TDispositionFichier> DispositionsMonoFichierEleveRestreint() { return DISPOSITIONS_MONO_ELEVE_RESTREINT; }

// The single instance into which owners install their services and from which the student rules
// read them. Being created on first call, it does not depend on the initialisation order of the
// units.
TServicesEleve& ServicesEleve() {
  static TServicesEleve services;
  return services;
}

// Clears the whole record first, then sets the fields whose blank value is not zero; reversing the
// order would wipe them. The record must stay plain data for the memset to be valid.
void InitialiserArticleEleve(TArticleEleve& a) {
  std::memset(&a, 0, sizeof(a));
  // Login fields hold coded text, and their keys compare them with ComparerLoginsCodes, so even a
  // blank one is written in coded form rather than left as zero bytes.
  a.Login.Ecrire(TLogin::CoderTexte(std::string()));
  a.Login2.Ecrire(TLogin::CoderTexte(std::string()));
  a.MotDePasse.Ecrire(TMotDePasse::CoderTexte(TCustomCodage::DonnerMotDePasseParDefaut()));
  // A new student counts as current from the start, and so sorts ahead of the unmarked ones in the
  // key on this field.
  a.MarqueCourant = 1;
  const TCrochetUnique<std::string()>& indicatif = ServicesEleve().IndicatifParDefaut;
  // Without the service the prefix stays empty from the memset.
  if (indicatif) a.IndicatifPortable.Ecrire(indicatif());
}

// The table comes first because the student units then add their request rows to it. In the
// cleaning step, the comma operator discards the result of SupprimerEleve and returns false, the
// value that lets the walk continue; returning the deletion's own result could end the walk early.
void InitialiserEleve() {
  EnregistrerTableDomaine(DESCRIPTION_ELEVE);
  EnregistrerRequetesEleve();
  EnregistrerCycleDeVieEleve();
  EnregistrerScolariteEleve();
  EnregistrerParcoursEleve();
  InstallerMonoFichierEleve();
  // Another base's student stands for the student of this base it designates; none is created.
  ImportsAutreBase().Installer(".ELE", "KorEleve", [](const uint8_t* article, uint32_t numero, TImportateurAutreBase& i) {
    TrouverEleveCorrespondant(ArticleDeOctets<TArticleEleve>(article), numero, i.Translateur);
  });
  // The new year's cleaning with "delete all students": each goes with its dependent records; a
  // student that refuses stays and the walk goes on.
  EnregistrerEtapeNettoyage("KorNettoyageEleve", "KorEleve",
                            [] { ParcourirEleves([] { return SupprimerEleve(), false; }); });
}

void OublierRequetesEleve() {
  // Goes through the extension and tests the pointer, so a call made while the table is not
  // registered does nothing.
  if (TTableDomaine* t = DonnerTableDomaine(".ELE")) t->OublierRequetes();
}

// Generates the accessors listed in ALIAS_ELEVE, such as EleveCourant or RechercherEleve; a new
// one is added to that list, not written here.
KORVALE_DEFINIR_ALIAS(ALIAS_ELEVE, TableEleve, DESCRIPTION_ELEVE, ChampEleve)

bool ParcourirEleves(const std::function<bool()>& traitement, int32_t cle) {
  // The callback receives no argument and works on the table's current student. It returns false
  // to go on to the next, as the cleaning step does.
  return TableEleve().Parcourir(traitement, cle);
}

// Returns the live map, not a copy: clearing the associations empties it under anyone still
// holding the reference. Students read from the current layout have no entry from the reading.
const std::map<uint32_t, uint32_t>& EntreprisesDeStageLues() { return MaitresDeStage().entreprises; }
const std::map<uint32_t, uint32_t>& MaitresDeStageLus() { return MaitresDeStage().maitres; }
// To be called once the conversion has used the maps. Entries are keyed by record number alone, so
// one left for student 12 would be taken for student 12 of the next base read.
void OublierMaitresDeStageLus() {
  MaitresDeStage().entreprises.clear();
  MaitresDeStage().maitres.clear();
}

KORVALE_ATTEINDRE_CROCHETS(KorEleve_ServicesEleve, ServicesEleve())

}  // namespace korvale
