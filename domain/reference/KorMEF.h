#pragma once
// The MEFs of the national nomenclature (".MEF", table code 23, counter word 20, family 0x1C), the
// class-MEF relation (".RCM", 24, word 21, family 0x1D) and the programmes, subject-MEF pairs with a
// modality (".RMM", 25, word 22, family 0x1E). Students hold two MEF references, teaching services
// a programme.
//
// Invariants:
//   1. A MEF is unique on (training code, speciality code, label), a class follows a MEF once, a
//      programme is unique on (subject, MEF, modality): two modalities of one pair may coexist.
//   2. Deleting a MEF deletes its programmes (the services pointing to them lose their programme)
//      and its class relations, and clears the students' references to it, in the same bracket.
//   3. Base files older than 10.0.1.0 hold 60-byte MEF records without the national code, and are
//      written in that form (never more than the declared size); the single-file section always
//      uses the 60-byte form.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMEF {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<6> CodeFormation;
  TTexteCourt<6> CodeSpecialite;
  TTexteCourt<40> Libelle;
  TTexteCourt<11> CodeMEF;  // the national code
  uint8_t Inutilise;
};
struct TArticleRelationClasseMEF {
  int32_t Position;
  uint32_t Ident;
  uint32_t Classe;  // ".CLA"
  uint32_t MEF;     // ".MEF"
};
struct TArticleProgrammeMEF {
  int32_t Position;
  uint32_t Ident;
  uint32_t Matiere;  // ".MAT"
  uint32_t MEF;      // ".MEF"
  uint8_t Modalite;  // 1 S, 2 O, 3 F, 4 N, 5 X, 0 another
  uint8_t Inutilise[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleMEF) == 76 && offsetof(TArticleMEF, Libelle) == 22 && offsetof(TArticleMEF, CodeMEF) == 63);
static_assert(sizeof(TArticleRelationClasseMEF) == 16 && sizeof(TArticleProgrammeMEF) == 20);

// Registers the three tables, their requests and the national-code order (start-up).
void InitialiserMEF();
#define ALIAS_MEF(X, t)                               \
  X(t, Table, TableMEF, InitialiserMEF)               \
  X(t, Courant, MEFCourant, TArticleMEF)              \
  X(t, RechercherParIdent, PositionnerMEFSurNumero)   \
  X(t, DonnerIdent, DonnerIdentMEF)                   \
  X(t, SupprimerTous, SupprimerTousMEF, SupprimerMEF)
KORVALE_DECLARER_ALIAS(ALIAS_MEF)
#define ALIAS_RELATION_CLASSE_MEF(X, t)               \
  X(t, Table, TableRelationClasseMEF, InitialiserMEF)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_CLASSE_MEF)
#define ALIAS_PROGRAMME_MEF(X, t)                \
  X(t, Table, TableProgrammeMEF, InitialiserMEF)
KORVALE_DECLARER_ALIAS(ALIAS_PROGRAMME_MEF)

// The modality number of a letter of the national programmes ("S" 1 ... "X" 5), 0 for another.
uint8_t ModaliteProgrammeMEF(char lettre);

std::string DonnerLibelleMEFDeNumero(uint32_t numero);
// The MEF of the two codes (cut to 6), whatever its label (the first of key 2 with those codes).
bool RechercherMEF(std::string_view codeFormation, std::string_view codeSpecialite);
bool MEFEstUtilise();  // a class follows the current MEF or a student refers to it

// ---- Changes (processing bracket 0x801Cyyyy ...) ----
bool CreerMEF(std::string_view codeFormation, std::string_view codeSpecialite, std::string_view libelle);
bool SupprimerMEF();  // the current MEF, with its programmes and class relations
// The national code through the order (cut to 11).
bool ModifierCodeMEF(std::string_view code);
bool ModifierCodeMEFDeNumero(uint32_t numero, std::string_view code);

bool CreerRelationClasseMEF(uint32_t classe, uint32_t mef);  // record numbers
uint32_t DonnerMEFDeClasse(uint32_t classe);
bool CreerProgrammeMEF(uint32_t matiere, uint32_t mef, uint8_t modalite);  // record numbers
bool PositionnerProgrammeMEF(uint32_t matiere, uint32_t mef, uint8_t modalite);
bool ParcourirProgrammesDuMEF(uint32_t mef, const std::function<bool()>& traitement);
bool ParcourirClassesDuMEF(uint32_t mef, const std::function<bool()>& traitement);

}  // namespace korvale
