#pragma once
// The report-card kinds (".BUL", table name "BULLETIN", class TNetBulletin, counter word 4,
// family 0x10): named layouts of the report card (three appreciation sections, eight text blocks,
// header, signature and certificate lines, display options). A class names one kind per period
// (the period-class relation).
//
// What is particular to the table:
// - The file record is 2008 bytes since 10.0.0; 9.x files hold 1876 bytes (no eighth text block,
//   no unused byte after option 35; class TNetBulletin9_0) and 8.x files 1744 (no third
//   certificate; TNetBulletin8_0). An older record starts from the blank record (the defaults),
//   so a 9.x kind gets the eighth block's default text, shown 0.
// - The always-one byte (`ToujoursUn`) reads and writes as 1 in the current and 9.x layouts; an
//   8.x record keeps what it stored until `MettreAJourBulletins` sets it.
// - Names are unique without case (key 3). The standard kind (named by the translation of
//   "KorBulletinStandard") is never deleted, and is created again after a load, or by the default
//   rows, when no kind bears its name; a renamed standard kind keeps its content.
// - A teacher's file brings no kind: each of its kinds is matched by ident or by name, or made
//   with the default content under its name, and the file's ident stands for the base's.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/grades/KorNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

class TTranslateurCle;

#pragma pack(push, 1)
struct TSectionBulletin {
  TTexteCourt<127> Titre;
  uint8_t Affichee;
  uint8_t Libre[2];
};
struct TBlocTexteBulletin {
  TTexteCourt<127> Texte;
  uint8_t Affiche;
  uint16_t Valeur;
};
struct TAttestationBulletin {
  TTexteCourt<127> Texte;
  uint8_t Drapeau;
  uint16_t Valeur;
  uint8_t Drapeau2;
};
// The memory record: the file position, then the current file record's fields (file offset =
// memory offset - 4).
struct TArticleBulletin {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Nom;
  uint8_t Libre1[3];
  int32_t ValeurA;  // at most 3
  TSectionBulletin Sections[3];
  uint8_t Libre2[3];
  int32_t ValeurB;  // at most 7
  int32_t ValeurC;  // at most 3
  TBlocTexteBulletin Blocs[8];
  uint8_t PhasesOrientation[7];
  uint8_t Options1a6[6];
  uint8_t ToujoursUn;
  uint8_t Options7a35[29];  // option 8 (index 1): the general average shown
  uint8_t Libre3;
  uint8_t Options36a37[2];
  uint8_t Libre4[2];
  uint32_t ValeurD;  // tenths of a point: the tolerance of the appreciations' evolution indicator
  TTexteCourt<40> Responsable;
  TTexteCourt<30> Entete;
  TAttestationBulletin Attestation1;
  uint8_t Options38a41[4];
  TAttestationBulletin Attestation2;
  TAttestationBulletin Attestation3;
};
#pragma pack(pop)
static_assert(sizeof(TSectionBulletin) == 131 && sizeof(TBlocTexteBulletin) == 131 &&
              sizeof(TAttestationBulletin) == 132);
static_assert(sizeof(TArticleBulletin) == 2012 && offsetof(TArticleBulletin, ValeurA) == 32 &&
              offsetof(TArticleBulletin, Blocs) == 440 && offsetof(TArticleBulletin, ToujoursUn) == 1501 &&
              offsetof(TArticleBulletin, Options7a35) == 1502 && offsetof(TArticleBulletin, ValeurD) == 1536 &&
              offsetof(TArticleBulletin, Attestation1) == 1612 && offsetof(TArticleBulletin, Attestation3) == 1880);

inline constexpr uint16_t TAILLE_FICHIER_BULLETIN = 2008;

// Registers the table (start-up; after the period-class relation, whose kinds it names).
void InitialiserBulletin();
#define ALIAS_BULLETIN(X, t)                                                       \
  X(t, Table, TableBulletin, InitialiserBulletin)                                  \
  X(t, SupprimerTous, SupprimerTousBulletins, SupprimerBulletin)  /* 0x80100301 */ \
  X(t, Parcourir, ParcourirBulletins)                                              \
  X(t, Courant, BulletinCourant, TArticleBulletin)                                  \
  X(t, ModifierArticle, ModifierBulletin, TArticleBulletin)       /* 0x80100200, position and ident kept */
KORVALE_DECLARER_ALIAS(ALIAS_BULLETIN)
// The blank record: zeros and the defaults (translated texts cut to their capacity).
void InitialiserArticleBulletin(TArticleBulletin& article);
std::string NomBulletinStandard();

bool EstBulletinStandard();  // the current kind
bool RechercherBulletinParNom(std::string_view nom);
// 0x80100100: the name cut to 20; false (nothing made) for a name already used.
bool CreerBulletin(std::string_view nom);
// 0x80100000 and after a load: the standard kind when no kind bears its name.
void CreerBulletinsParDefaut();
bool RenommerBulletin(std::string_view nom);             // 0x80100201
// 0x80100300: the current kind, unless it is the standard one; always false (a walk step).
bool SupprimerBulletin();

uint32_t CompterSectionsAppreciationBulletin();  // of the current kind
std::string DonnerTitreSectionBulletin(int32_t section);  // 1 to 3
std::string DonnerNomBulletin(uint32_t bulletin);         // empty when none
// The kind the class takes for the selected period (the first kind in name order when it takes
// none); 0 when the base holds no kind.
uint32_t DonnerBulletinDeClasse(uint32_t classe);
// The evolution indicator shown (option 20) and how it is given (option 21: 0 entered as an
// appreciation of column 8, 1 and 2 computed from the averages).
inline constexpr int32_t OPTION_EVOLUTION_BULLETIN = 20, OPTION_MODE_EVOLUTION_BULLETIN = 21;
// What the appreciation grid reads of the kind the class takes for slot `periode` (none when the
// slot is not of the class's division or the class takes no kind there): its shown appreciation
// sections as columns 1 to 3, the evolution indicator shown and its mode.
struct TBulletinPeriode;
TBulletinPeriode DonnerBulletinPeriodePourAppreciations(uint32_t classe, uint32_t periode);
// Value D of the kind the class takes for the selected period (the first kind in name order
// when it takes none), as a grade word; 0 when D is 0.
TNote DonnerValeurDBulletinDeClasse(uint32_t classe);
// What the kinds ask of units built later: whether the selected period belongs to orientation
// phase `phase` (absent: no).
struct TCrochetsBulletin {
  TCrochetUnique<bool(int32_t phase)> EstPeriodeDeLaPhaseOrientation{"TCrochetsBulletin::EstPeriodeDeLaPhaseOrientation"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsBulletin, CrochetsBulletin)
// The current kind shows orientation phase `phase` (0 to 6) and the selected period is in it.
bool AfficherPhaseOrientationBulletin(int32_t phase);
// The kinds of the current group's students over the description's dates: each student's last
// class there, and the kind that class takes for the description's period (no repeat).
void CollecterBulletinsDesEleves(TListeNumeros& liste, const TDescriptionPeriode& periode);
// Option 8 (the general average shown) set or cleared on every kind.
void DefinirAffichageMoyenneGenerale(bool afficher);
// From another base: the kind of that name (made when missing) takes the record's content, and
// the translator's "BULLETIN" table records it for the other base's ident; false when no kind
// could be had.
bool ImporterBulletin(const TArticleBulletin& article, std::string_view nom, TTranslateurCle& translateur);
// After an older base was converted, or after a load in repair mode without conversion (the
// table's after-load step, with the base's own version): values out of range brought back, the
// always-one byte set, the old certificate text replaced.
void MettreAJourBulletins(const TypeVersion& version, bool reparation);

}  // namespace korvale
