#pragma once
// The reference files of a timetable or planning export matched against (or created in) the base:
// the rules that the record routines of those files apply.
#include <cstdint>
#include <string_view>

#include "exchange/bases/DBase.h"

namespace korvale {

// The departement of a town's code (record number; 0: none): the code trimmed; empty, or above "970" and
// below "990" (the overseas communities), gives none; otherwise the departement whose code is the
// 2nd and 3rd characters, created with the whole code as its name when the base lacks it.
uint32_t DonnerDepartementDeCode(std::string_view code);

// The base subject (record number; 0: none) of an export subject: the one with that label and
// code; with an empty code, the only one with that label (none when several have it).
uint32_t TrouverMatiereLum(std::string_view libelle, std::string_view code);

// Record routines: civilities and levels matched by name, disciplines by code (created when the
// base lacks a coded one), each pair of export ident and base record into its working table;
// the regime matched by label, else created (a boarders' regime when its label
// is the boarders' text); the MEF created, else looked up (a record without code or label is
// dropped); the school's identity into the base parameters; the holidays and period calendars
// into the import's working tables.
void LireCivilite(TFichierDBase& f);
void LireNiveau(TFichierDBase& f);
void LireDiscipline(TFichierDBase& f);
// A town of an export of version 14 or later keeps the base's place of its name up to date: its
// departement ("CODEDPT") set when it has none, the place created when missing, and its commune
// code ("CODECOMINS", 5 characters) written.
void LireVille(TFichierDBase& f);
// The country labelled "NOM", else the one of nationality "NAT", else a new one.
void LirePays(TFichierDBase& f);
void LireRegime(TFichierDBase& f);
void LireMef(TFichierDBase& f);
void LireEtablissement(TFichierDBase& f);
void LireJourFerie(TFichierDBase& f);
void LireCalendrier(TFichierDBase& f);

// The MEF (ident; 0: none) of the last `LireMef` record, the regime of the last `LireRegime`,
// the country of the last `LirePays`.
uint32_t DernierMefLum();
uint32_t DernierRegimeLum();
uint32_t DernierPaysLum();

// Installs the routines above as the plan's readers.
void InitialiserLecteursReferencesLum();

}  // namespace korvale
