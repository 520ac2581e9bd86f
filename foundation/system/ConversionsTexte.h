#pragma once
// Conversions between texts and values: tokens, Booleans, integers, dates, colours,
// alignments, font styles and weekly domains. Conversions that have a default answer it on
// bad input; TexteVersDate throws EConvertError for a date or time that does not exist.
// Texts are Windows-1252 bytes. Thread-safety: pure functions (the regional date
// separator is read).
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/text/EnsembleCardinal.h"

namespace korvale {

// As TMethodesChaine::ExtraireJeton, on the text up to its first zero character.
void ExtraireJusqua(std::string& texte, const std::string& separateur, std::string& jeton);
bool ExtraireChaine(std::string& texte, const std::string& separateur, std::string& jeton);
// True only for a decimal integer >= 0, which is then stored; the output is left as it
// was otherwise.
bool ExtraireEntier(std::string& texte, const std::string& separateur, int32_t& nombre);

// "1" and "TRUE" in any case.
bool TexteVersBooleen(const std::string& texte);
std::string BooleenVersTexte(bool b);
// 0 when the text is not a 32-bit signed integer.
int32_t TexteVersEntierDef(const std::string& texte);
// The low 32 bits of the text read as a 64-bit integer (0 when it is not one).
uint32_t TexteVersCardinalDef(const std::string& texte);
// Zeros in front up to the width ("-" first for a negative number: -5 on 3 is "-05").
std::string EntierVersTexteZeros(int32_t nombre, int32_t largeur);

// "dd/mm/yyyy", then " hh:nn:ss" with the time when it is not midnight.
std::string DateVersTexte(bool avecHeure, TDateTime date);
// "5.9.2008", "05/09/2008 8:30". Missing numbers count as 0.
TDateTime TexteVersDate(const std::string& texte, bool avecHeure);

// A colour holding red in its low byte: "#RRGGBB".
std::string CouleurVersTexteHTML(int32_t couleur);
// A colour as the stored colour texts write it (red in the low byte): the name of one of the
// sixteen standard colours ("clRed"), else "$" and 8 hexadecimal digits ("$00E4E4E4").
std::string CouleurVersTexte(uint32_t couleur);
// The other way; false (`couleur` untouched) for a text that is neither.
bool TexteVersCouleur(const std::string& texte, uint32_t& couleur);
std::string AlignementVersTexte(int32_t alignement);
// Bits 1 bold, 2 italic, 4 underline, 8 strike-out: "fsBoldfsUnderline".
std::string StyleVersTexte(uint8_t style);
// 52 characters, "1" for a week of the domain.
std::string DomaineVersTexteBinaire(const TypeDomaineHebdomadaire& d);
void TexteBinaireVersDomaine(const std::string& texte, TypeDomaineHebdomadaire& d);

// Sorted sets of strings, in ascending byte order without duplicates.
using TEnsembleString = TEnsemble<std::string>;

// Binary search from index bas: True with the index, else False with the insertion index.
bool ChercherDansEnsembleString(const TEnsembleString& ensemble, const std::string& chaine,
                                int32_t& indice, int32_t bas);
bool EstDansEnsembleString(const TEnsembleString& ensemble, const std::string& chaine);
// True when added.
bool AjouterDansEnsembleString(TEnsembleString& ensemble, const std::string& chaine);
// Inserts at an index (the following strings move up). An index out of 0..count, or one that
// would break the order, throws ERangeError and leaves the set as it was.
void InsererDansEnsembleString(TEnsembleString& ensemble, int32_t indice, const std::string& chaine);
void ViderEnsembleString(TEnsembleString& ensemble);
void UnionEnsemblesString(const TEnsembleString& a, const TEnsembleString& b, TEnsembleString& c);

}  // namespace korvale
