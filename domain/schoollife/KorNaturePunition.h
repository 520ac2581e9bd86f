#pragma once
// The punishment natures (".NAP", table code 125, counter word 125, family 0x8C): the "what" of
// a punishment, a label, a kind that drives the punishments that use it (TGenreNaturePunition)
// and the letter and SMS types used when the family is told. Punishments (KorPunition) name a
// nature by record number.
//
// Invariants:
//   1. Labels are unique whatever their case (key 3), and so are kind and label (key 4); a
//      refused creation gives its ident back. Labels hold at most 50 characters.
//   2. The four default natures (kinds 0 to 3, labelled by the translations of
//      "KorPunitionExclusionCours", "KorPunitionRetenue", "KorPunitionTIG", "KorPunitionDevoir")
//      are created by the default rows, each only when no nature holds its label; a default
//      nature renamed comes back under its label.
//   3. The blank record's kind is 4 ("other"), which is also the kind of no nature.
//   4. A nature's deletion is not refused when punishments use it (the screens ask first): its
//      record number is given to a later nature, so the punishments naming it lose it in the same
//      bracket by their field's deletion rule.
// The table, its keys and its family are those of the discipline natures
// (TableNaturesDiscipline.h). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/schoollife/TableNaturesDiscipline.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

using TArticleNaturePunition = TArticleNatureDiscipline;

enum TGenreNaturePunition : uint8_t {
  GNP_ExclusionCours = 0,
  GNP_Retenue = 1,
  GNP_TIG = 2,
  GNP_Devoir = 3,
  GNP_Autre = 4,
};

void InitialiserNaturePunition();
TTableDomaine& TableNaturePunition();
TArticleNaturePunition& NaturePunitionCourante();

#define ALIAS_NATURE_PUNITION(X, t)                                \
  X(t, RechercherParIdent, RechercherNaturePunition)               \
  X(t, RechercherParPosition, RechercherNaturePunitionParPosition) \
  X(t, Nombre, DonnerNombreNaturePunition)                         \
  X(t, Parcourir, ParcourirNaturesPunition)
KORVALE_DECLARER_ALIAS(ALIAS_NATURE_PUNITION)
// Label cut to 50 characters, exact search on key 3 (any case).
bool RechercherNaturePunitionParLibelle(std::string_view libelle);
// The first nature of the kind in label order becomes current; false when none.
bool RechercherNaturePunitionDuGenre(uint8_t genre);
// Position kept; 0 when none.
uint32_t DonnerNaturePunitionDuGenre(uint8_t genre);
// The default exclusion-from-class nature (kind 0, the translated default label); 0 when none.
uint32_t DonnerNaturePunitionExclusionCours();
uint32_t DonnerReferenceNaturePunition(uint32_t ident);
uint32_t DonnerNumeroNaturePunition(uint32_t nature);
std::string DonnerLibelleNaturePunitionCourante();
// Of a nature by record number, position kept: empty, 4, 0 and 0 when there is none.
std::string DonnerLibelleNaturePunition(uint32_t nature);
uint8_t DonnerGenreNaturePunition(uint32_t nature);
uint32_t DonnerLettreTypeNaturePunition(uint32_t nature);
uint32_t DonnerSMSTypeNaturePunition(uint32_t nature);
bool EstNaturePunitionValide(uint32_t nature);
// The label of default kind `genre` (0..3) in the current language, cut to 50 characters.
std::string DonnerLibelleNaturePunitionParDefaut(uint8_t genre);
// The current nature's label is one of the four default labels (exactly).
bool EstNaturePunitionParDefaut();
// A punishment names the current nature.
bool EstNaturePunitionUtilisee();
bool EstNaturePunitionNonSupprimable();

// ---- Server-side writers (each in its code's brackets; true on success) ----
// The four defaults that are missing (0x808C0000).
void CreerArticlesParDefautNaturePunition();
// 0x808C0100: answered with the success and the new ident; the filters are rebuilt.
bool CreerNaturePunition(std::string_view libelle, uint8_t genre);
// 0x808C0200: every field but the position and ident of the current nature.
bool ModifierNaturePunition(const TArticleNaturePunition& article);
// 0x808C0201 / 0x808C0202: a record number of the letter (SMS) type table, or 0.
bool ModifierLettreTypeNaturePunition(uint32_t lettreType);
bool ModifierSMSTypeNaturePunition(uint32_t smsType);
bool ModifierGenreNaturePunition(uint8_t genre);  // 0x808C0203
// 0x808C0300, the current nature; the filters are rebuilt.
bool SupprimerNaturePunition();
// The same on the nature of an ident, the position kept; false when there is none.
#define ALIAS_NATURE_PUNITION_DE_IDENT(X, t)                                                               \
  X(t, SurIdentAvec, ModifierNaturePunitionDeIdent, ModifierNaturePunition, const TArticleNaturePunition&) \
  X(t, SurIdentAvec, ModifierLettreTypeNaturePunitionDeIdent, ModifierLettreTypeNaturePunition, uint32_t)  \
  X(t, SurIdentAvec, ModifierSMSTypeNaturePunitionDeIdent, ModifierSMSTypeNaturePunition, uint32_t)        \
  X(t, SurIdentAvec, ModifierGenreNaturePunitionDeIdent, ModifierGenreNaturePunition, uint8_t)             \
  X(t, SurIdentRepond, SupprimerNaturePunitionDeIdent, SupprimerNaturePunition)
KORVALE_DECLARER_ALIAS(ALIAS_NATURE_PUNITION_DE_IDENT)

}  // namespace korvale
