// The product's version record and the texts made from it: the application title, the
// version line of the about box, the version of an offered update.
//
// The product's record is "KORVALE Radirir" 10.0.1.10. Its name and its major and minor
// numbers also make the program's settings key ("Software\Belcroft\KORVALE Radirir\10.0\").
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/objects/Version.h"
#include "foundation/system/Registre.h"

namespace korvale {

// Clears the record and fills it with the product's values.
void InitialiserVersionProduit(TypeVersion& version);
// The product's record.
TypeVersion DonnerVersionProduit();
// The product's values as the settings store's start-up asks for them.
void DonnerInfosProduit(TInfosProduit& infos);

// "2008" for major 10, otherwise the decimal of major + 1998.
std::string DonnerAnneeVersion(uint32_t majeur);

// The version as shown to the user. Majors up to 8: "KORVALE " and the major (then "." at
// levels above 1), the VS marker and the year ignored. Later majors: " Radirir KORVALE" with
// `avecRadirir` (leading blank included), else "KORVALE"; then " VS " with `avecVS`, a blank
// and the year with `avecAnnee`, " - " at levels above 1. Then the numbers by level: 1 none,
// 2 the minor, 3 minor.release, any other level (0 included) minor.release.build.
std::string FormaterVersionProduit(const TypeVersion& version, bool avecRadirir, int32_t niveau, bool avecVS,
                                   bool avecAnnee);
// `FormaterVersionProduit` of the product's record with the server wording.
std::string DonnerTitreVersion(int32_t niveau, bool avecVS, bool avecAnnee);

// The about box's texts (the box itself is drawn by the window toolkit).
struct TTextesAPropos {
  std::string Titre;       // mode 1 only: key "EcnAproposKorvaleRadirir"; empty otherwise
  int32_t Hauteur = 0;     // mode 1 only: 597; 0 keeps the form's own height
  std::string Numero;      // "KORVALE 2008 - 0.1.10 - " + key "EcnAproposVersionReseau"
  std::string Version;     // key "EcnAproposLogicielGestionNotes"
  std::string BoutonFermer;  // key "KorConstFermer"
};
TTextesAPropos DonnerTextesAPropos(uint8_t mode);

}  // namespace korvale
