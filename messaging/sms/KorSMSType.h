#pragma once
// The SMS types (".STY", table code 60, family 0x6E, counter word 59): named SMS text models of
// one recipient category, whose merge fields («Date», «Nom de l'établissement», and the name of
// the recipient of each kind) are filled for each recipient.
//
// Invariants:
//   1. One label per category, whatever its case (key 3, unique): a creation or a renaming that
//      repeats it fails. Labels hold 20 characters, texts 160.
//   2. A new base holds the two default types of category 1 (absence and lateness); the default
//      routine makes only those missing.
//   3. Base files before 9.0.0 hold only the category byte: 0 reads as guardians of students,
//      n as category n with other guardians; the table is written in today's meaning.
//   4. Deleting a type is refused (false, the reason shown through the message interface) while
//      an absence, a lateness or a follow-up names it; otherwise every record of every table that
//      names it loses it first (reasons, sent SMS, meal absences, punishments, sanctions,
//      internship follow-ups ...), since its record number goes to the next type created.
//
// The SMS types panel (`TFicheSMSType`, messaging/sms/FicheSMSType) is a form description over the
// control-free logic of messaging/sms/KorAffSMSType; its hosting form registers its description
// (`EnregistrerFicheSMSType`), and the messaging tests compare its PNG like the screens'. Its
// list's "new" row keeps the typed label; the category cell then creates the type
// (`AppliquerCategorieSMSType`, number 0) or re-categorises an existing one, with the category the
// host's recipient kind fixes, else the row picked in the chooser panel of the same description
// (shown while a choice is open; closing it changes nothing).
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
struct TArticleSMSType {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Libelle;
  TTexteCourt<160> Texte;
  uint8_t Categorie;          // TCategorieSMSType
  uint8_t GenreResponsables;  // category 1: 0 guardians of students, 1 other guardians; else 1
};
#pragma pack(pop)
static_assert(sizeof(TArticleSMSType) == 192 && offsetof(TArticleSMSType, Texte) == 29 &&
              offsetof(TArticleSMSType, Categorie) == 190);

enum TCategorieSMSType : uint8_t { CST_Responsables = 1, CST_Professeurs = 2, CST_Personnels = 3 };
// The recipient kinds of a sent SMS, which choose the name field filled.
enum TGenreDestinataireSMS : uint8_t {
  GDS_ResponsableEleve = 0,
  GDS_Professeur = 1,
  GDS_PersonneResponsable = 2,
  GDS_Personnel = 3,
  GDS_MaitreDeStage = 4,
};

// The merge fields, written «label» in a text: one per recipient kind (its name), then the two
// that every kind takes.
enum TRubriqueSMS : uint8_t {
  RS_PrenomEleve = GDS_ResponsableEleve,
  RS_NomProfesseur = GDS_Professeur,
  RS_NomResponsable = GDS_PersonneResponsable,
  RS_NomPersonne = GDS_Personnel,
  RS_NomMaitreDeStage = GDS_MaitreDeStage,
  RS_Date,
  RS_NomEtablissement,
};
inline constexpr const char* LIBELLES_RUBRIQUES_SMS[] = {
    "Pr\xE9nom de l'\xE9l\xE8ve", "Nom du professeur", "Nom du responsable",    "Nom de la personne",
    "Nom du ma\xEEtre de stage",    "Date",              "Nom de l'\xE9tablissement"};
// "«label»" of a merge field.
std::string TexteRubriqueSMS(TRubriqueSMS rubrique);

// What the composition asks of units built later (absent: the field stays as written).
struct TCrochetsSMSType {
  // The guardian person of an entry of the guardian persons list: civility, a blank, name.
  TCrochetUnique<std::string(uint32_t entree)> NomPersonneResponsable{"TCrochetsSMSType::NomPersonneResponsable"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsSMSType, CrochetsSMSType)

void InitialiserSMSType();
#define ALIAS_SMS_TYPE(X, t)                                                               \
  X(t, Table, TableSMSType, InitialiserSMSType)                                            \
  X(t, Courant, SMSTypeCourant, TArticleSMSType)                                           \
  X(t, RechercherParIdent, RechercherSMSType)                                              \
  X(t, DonnerReference, DonnerReferenceSMSType)  /* 0 when none */                         \
  X(t, DonnerIdent, DonnerNumeroSMSType)  /* 0 when none */                                \
  X(t, Nombre, DonnerNombreSMSTypes)                                                       \
  X(t, Modifier, ModifierCategorieSMSType, Categorie, uint8_t)                 \
  X(t, Modifier, ModifierGenreResponsablesSMSType, GenreResponsables, uint8_t)            \
  X(t, CreerParDefaut, CreerSMSTypesParDefaut)  /* 0x806E0000: the default types that are missing */ \
  X(t, Parcourir, ParcourirSMSTypes)
KORVALE_DECLARER_ALIAS(ALIAS_SMS_TYPE)

// Key 3: cut to 20; a match whatever its case becomes current.
bool RechercherSMSTypeParLibelle(std::string_view libelle, uint8_t categorie);
std::string DonnerLibelleSMSTypeDeReference(uint32_t numero);  // empty when none
// The category's text ("KorSMSTypeResponsablesEleves" ...).
std::string DonnerLibelleCategorieSMSType(uint8_t categorie, uint8_t genreResponsables);

// 0x806E0100: label cut to 20, text to 160; the new type current. False when the category holds
// the label.
bool CreerSMSType(std::string_view libelle, uint8_t categorie, uint8_t genreResponsables, std::string_view texte);
// 0x806E0201 ... 0x806E0204 on the current type.
bool ModifierLibelleSMSType(std::string_view libelle);
bool ModifierTexteSMSType(std::string_view texte);
// The refusal's reason (empty: the type may go) of the current type.
std::string DonnerRaisonRefusSuppressionSMSType();
// 0x806E0300 on the current type: false when refused (the message shown) or absent.
bool SupprimerSMSTypeCourant();
// 0x806E0301: every type that may go.
void SupprimerTousLesSMSTypes();

// The text with its merge fields filled (case ignored): «Date» today's short date, «Nom de
// l'établissement», then the name field of the recipient kind for record `destinataire`; the
// fields of other kinds stay as written.
std::string ComposerTexteSMS(std::string_view texte, uint8_t genre, uint32_t destinataire);

}  // namespace korvale
