#pragma once
// The letter types (".LTY", table code 59, family 0x6C, counter word 57): named letter models of
// a category (to whom and about what), with the document that holds their text in the letters
// folder and an optional next letter type of a chain of reminders with its delay.
//
// Invariants:
//   1. Names are unique whatever their case (key 3): a creation or a renaming that repeats one
//      fails, the counter given back.
//   2. A new base holds the 23 default letter types; the default routine makes only those
//      missing; a default letter type (its exact name) never goes.
//   3. Base files before 9.0.0.0 hold the unmodified flag inverted (byte 305: 1 = modified); it
//      reads in today's meaning and is written so.
//   4. A document name that a client sends (creation, whole record, new name) is a bare file name
//      ending ".COU" (any case) or empty: anything else is refused, since the document is renamed
//      and deleted in the letters folder.
//   5. Deleting a letter type is refused (false, the reason through the message interface) while
//      it is a default one or an absence, follow-up, sanction, sanction nature, punishment or
//      punishment genre names it. Otherwise the letter types chained to it lose their next
//      letter type and delay, every record of every table naming it loses it (reasons, base
//      parameters' templates, sent letters, meal and boarding absences, internship follow-ups
//      ...), its document goes (`CrochetsLettreType().SupprimerDocument`), then the record.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleLettreType {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Libelle;
  uint8_t Categorie;
  int32_t LettreTypeSuivante;  // ident of the next letter type, 0: none
  int32_t Delai;
  TTexteCourt<255> NomFichier;
  double DateFichier;
  uint8_t AvecDocument;
  uint8_t NonModifiee;
  uint8_t EnUsage;  // memory only, 1
  uint8_t Libre[7];
};
#pragma pack(pop)
static_assert(sizeof(TArticleLettreType) == 312 && offsetof(TArticleLettreType, NomFichier) == 38 &&
              offsetof(TArticleLettreType, DateFichier) == 294);

inline constexpr uint8_t NOMBRE_CATEGORIES_LETTRE_TYPE = 23;

// What the letters' documents do for the table (Letter documents, letter import and the letter
// file service); absent: nothing.
struct TCrochetsLettreType {
  // The document `nom` of the letters folder removed; renamed from `ancien` to `nouveau`.
  TCrochetUnique<void(const std::string& nom)> SupprimerDocument{"TCrochetsLettreType::SupprimerDocument"};
  TCrochetUnique<void(const std::string& ancien, const std::string& nouveau)> RenommerDocument{"TCrochetsLettreType::RenommerDocument"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsLettreType, CrochetsLettreType)

void InitialiserLettreType();
#define ALIAS_LETTRE_TYPE(X, t)                                                     \
  X(t, Table, TableLettreType, InitialiserLettreType)                               \
  X(t, Courant, LettreTypeCourante, TArticleLettreType)                             \
  X(t, RechercherParIdent, RechercherLettreType)                                    \
  X(t, DonnerReference, DonnerReferenceLettreType)  /* 0 when none */               \
  X(t, DonnerIdent, DonnerNumeroLettreType)  /* 0 when none */                      \
  X(t, Nombre, DonnerNombreLettresTypes)                                            \
  X(t, Modifier, ModifierCategorieLettreType, Categorie, uint8_t)                   \
  X(t, Modifier, ModifierLettreTypeSuivante, LettreTypeSuivante, int32_t)           \
  X(t, Modifier, ModifierDelaiLettreType, Delai, int32_t)                           \
  X(t, ModifierCode, ModifierAvecDocumentLettreType, AvecDocument, uint8_t, 0x0206) \
  X(t, Existe, ExisteLettreType)                                                    \
  X(t, CreerParDefaut, CreerLettresTypesParDefaut)  /* 0x806C0000: the defaults that are missing */ \
  X(t, Parcourir, ParcourirLettresTypes)                                            \
  X(t, ChampDe, DonnerLibelleLettreType, Libelle, std::string)  /* empty when none */
KORVALE_DECLARER_ALIAS(ALIAS_LETTRE_TYPE)

bool RechercherLettreTypeParLibelle(std::string_view libelle);  // cut to 20, any case
bool EstLettreTypeParDefaut();                         // the current one
// A category's text (empty outside 0 to 22), its internship-master form, its rank in lists.
std::string DonnerLibelleCategorieLettreType(uint8_t categorie);
std::string DonnerLibelleCategorieLettreTypeMaitreDeStage(uint8_t categorie);
uint32_t DonnerRangCategorieLettreType(uint8_t categorie);
// The recipient list of a category: 0 students and guardians, 1 teachers, 2 internship masters,
// 3 staff, 4 inspectors, with its sub-kind.
void DonnerGenreListeLettreType(uint8_t categorie, uint8_t& genre, uint8_t& sousGenre);
bool EstLettreTypePourMaitreDeStage(uint8_t categorie);
bool EstLettreTypeAbsenceMaitreDeStage(uint8_t categorie);
// The category's rank x 10000 + the record's place in name order (key 3), of record `numero`.
uint32_t DonnerCleTriLettreType(uint32_t numero);
// A bare file name ending ".COU" (any case), or empty.
bool EstNomDocumentLettreValide(std::string_view nom);

// 0x806C0100: the new letter type current; false when its name is taken or its document name
// is not a bare ".COU" name.
bool CreerLettreType(const TArticleLettreType& modele);
// On the current letter type (0x806C0200 ... 0x806C0206).
bool ModifierLettreType(const TArticleLettreType& modele);
bool ModifierLibelleLettreType(std::string_view libelle);
bool ModifierNomFichierLettreType(std::string_view nom);  // the document renamed, AvecDocument set
// The refusal's reason (empty: the letter type may go) of the current one.
std::string DonnerRaisonRefusSuppressionLettreType();
// 0x806C0300: false when refused (the message shown) or absent.
bool SupprimerLettreTypeCourante();
void SupprimerToutesLesLettresTypes();  // 0x806C0301: every one that may go

}  // namespace korvale
