// TableDeTri: the temporary sort tables through which lists sort their rows. A sort table is an
// Xi table (database/xi/Xi.h) of `TLigneDeTri` rows: three sort keys, the row's ident, then the
// caller's own data.
//
// Keys: 1 the three sort keys ascending, each ignoring case (duplicates allowed; equal keys keep
// record order); 2 the ident (unique); 3 the three sort keys descending, letters A to Z lowered
// and character codes compared (duplicates allowed).
// Texts are Windows-1252, as the records'. The handle is the current-row buffer (Xi's rule).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

struct TLigneDeTri {
  TTexteCourt<40> Cle1;
  TTexteCourt<40> Cle2;
  TTexteCourt<40> Cle3;
  uint8_t Reserve;
  int32_t Numero;
  int32_t Valeur;
  uint8_t Donnees[264];
};
static_assert(offsetof(TLigneDeTri, Cle2) == 41 && offsetof(TLigneDeTri, Cle3) == 82);
static_assert(offsetof(TLigneDeTri, Numero) == 124 && offsetof(TLigneDeTri, Valeur) == 128);
static_assert(sizeof(TLigneDeTri) == 396);

// The current row of a sort table.
inline TLigneDeTri& LigneDeTri(PXi table) { return *reinterpret_cast<TLigneDeTri*>(table); }

// Frees `table` when it exists, then creates an empty sort table.
void CreerTableDeTri(PXi& table);
// Frees the table when it exists; `table` becomes null.
void LibererTableDeTri(PXi& table);
// The first 40 characters of the text.
void ChaineVersCleDeTri(const std::string& texte, TTexteCourt<40>& cle);
// "yyyymmdd", so that dates sort as texts.
void DateVersCleDeTri(TTexteCourt<40>& cle, TDateTime date);

}  // namespace korvale
