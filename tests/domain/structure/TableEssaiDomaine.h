#pragma once
// A test table declared only as a description: 20 fields (two references to itself, three
// texts, one memory-only byte), 3 keys and 2 file layouts (before 10.0.0.4 and current). It takes
// the pupils' place in the fixed orders (".ELE", code 38, counter word 35, family 0x2A).
#include "domain/structure/DescriptionTable.h"
#include "foundation/values/TexteCourt.h"

namespace korvale::essai {

#pragma pack(push, 1)
struct TArticleEssai {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Nom, Prenom;
  uint8_t Sexe;
  double Naissance;
  uint32_t Parent;  // record number of another record of the table
  int32_t Rang;
  uint8_t Redoublant;
  uint16_t Annee;
  TTexteCourt<10> Code;
  double Entree, Sortie;
  uint32_t Frere;
  uint8_t Regime, Domaine[7];
  int32_t Points;
  TTexteCourt<30> Ville;
  uint8_t Transport, Marque;  // Marque: memory only
};
#pragma pack(pop)
static_assert(sizeof(TArticleEssai) == 146 && offsetof(TArticleEssai, Ville) == 113);

#define CHAMPS_ESSAI(X)                                                                                  \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Prenom, champ::Texte) X(Sexe, champ::Valeur)           \
  X(Naissance, champ::Valeur) X(Parent, champ::Reference(".ELE").Effacer()) X(Rang, champ::Valeur)               \
  X(Redoublant, champ::Valeur) X(Annee, champ::Valeur) X(Code, champ::Texte) X(Entree, champ::Valeur)   \
  X(Sortie, champ::Valeur) X(Frere, champ::Reference(".ELE").Effacer()) X(Regime, champ::Valeur)                 \
  X(Domaine, champ::Valeur) X(Points, champ::Valeur) X(Ville, champ::Texte)                             \
  X(Transport, champ::Parmi(0, 1, 2)) X(Marque, champ::MemoireSeule)
KORVALE_CHAMPS_TABLE(ChampEssai, TArticleEssai, CHAMPS_ESSAI)

// Before 10.0.0.4: a 15-character name, no schooling data, 4 bytes of filler before the town.
inline constexpr TPlaceFichier PLACES_ESSAI_9[] = {
    {ChampEssai::Ident}, {ChampEssai::Nom, 16}, {ChampEssai::Prenom}, {ChampEssai::Sexe}, {ChampEssai::Naissance},
    {ChampEssai::Parent}, {ChampEssai::Rang}, {AUCUN_CHAMP, 4}, {ChampEssai::Ville}};
inline constexpr TDispositionFichier DISPOSITIONS_ESSAI[] = {{{10, 0, 0, 4}, 93, PLACES_ESSAI_9}, {{}, 141}};
inline constexpr TCleTable CLES_ESSAI[] = {
    {true, {KORVALE_SEGMENT(TArticleEssai, Ident, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(TArticleEssai, Nom, ComparerChainesSansCasse),
            KORVALE_SEGMENT(TArticleEssai, Prenom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleEssai, Position, ComparerEntiers)}}};
inline constexpr TRequeteChampTable REQUETES_ESSAI[] = {
    {0x0201, ChampEssai::Nom},
    {0x0202, ChampEssai::Parent},
    {0x0203, ChampEssai::Points, true},
    {0x0204, ChampEssai::Transport},
    {0x0205, ChampEssai::Transport, true, true}};
inline void InitialiserArticleEssai(uint8_t* article) { reinterpret_cast<TArticleEssai*>(article)->Marque = 7; }

inline constexpr TDescriptionTable DESCRIPTION_ESSAI = {
    .Extension = ".ELE", .Code = 38, .Compteur = 35, .Famille = 0x2A, .RequetesChamps = REQUETES_ESSAI,
    .TailleMemoire = sizeof(TArticleEssai), .Champs = ChampEssai::CHAMPS, .Dispositions = DISPOSITIONS_ESSAI,
    .Cles = CLES_ESSAI, .ClePosition = 3, .Initialiser = InitialiserArticleEssai};
static_assert(EstDescriptionValide(DESCRIPTION_ESSAI));

}  // namespace korvale::essai
