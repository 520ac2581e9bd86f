// EcnParametre: the value lists of the base (levels, subject equivalences, student regimes,
// tracks, disciplines, mentions), their description and captions without controls.
//
// - `GenreParametre` 0 to 5; `DESCRIPTIONS_LISTES_PARAMETRE` gives each kind its tab caption, its
//   list title, its columns (name, width, title key, longest entry; 0 not editable), the columns a
//   creation starts in and goes on to, the label's length used by type-ahead, whether the first
//   record in label order is hidden (levels) and the purge button's captions (none: no button).
// - `LibellePurgeParametre` is the purge button's caption for n values that can go;
//   `TitreListeParametre` the list title with its counts.
// - `CodeRegimeSaisi`: a national code of one character gets a trailing blank, so a stored code is
//   always two characters.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

enum : uint8_t {
  ParametreNiveaux = 0,
  ParametreEquivalences,
  ParametreRegimes,
  ParametreFilieres,
  ParametreDisciplines,
  ParametreMentions,
};
constexpr int32_t NOMBRE_GENRES_PARAMETRE = 6;

struct TColonneParametre {
  const char* Nom;
  int32_t Largeur;
  const char* Titre;  // translation key; empty: no title
  int32_t Longueur;   // longest entry; 0: not entered as text
};

struct TDescriptionListeParametre {
  const char* CleOnglet;
  const char* CleTitre;  // empty: the regimes, titled by their own label
  std::array<TColonneParametre, 5> Colonnes;
  int32_t NombreColonnes;
  const char* ColonneCreation;
  const char* ColonneCreationSuivante;  // empty: the creation ends in the first
  int32_t LongueurLibelle;              // type-ahead cut
  uint8_t SauterPremier;                // 1: the first record in label order is never shown
  // The purge button's captions: none, one, "the n" (empty: no purge on this list).
  const char* ClePurgeAucun;
  const char* ClePurgeUn;
  const char* ClePurgePlusieurs;
};

extern const std::array<TDescriptionListeParametre, NOMBRE_GENRES_PARAMETRE> DESCRIPTIONS_LISTES_PARAMETRE;

// The purge button's caption for `nombre` values that can go ("" for a list without purge).
std::string LibellePurgeParametre(uint8_t genre, int32_t nombre);
// "<title> : <rows> / <records>" (the levels count one record less when their table is not empty).
std::string TitreListeParametre(uint8_t genre, int32_t lignes, int32_t enregistrements);
// The national code of a regime as stored: at most 2 characters, one character padded by a blank.
std::string CodeRegimeSaisi(std::string_view code);

}  // namespace korvale
