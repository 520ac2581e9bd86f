#pragma once
// The column names of two lists, in their order (a column's number is its place here): the
// guardian persons list (list 14) and the staff list. The screens' column table and the
// messaging's sort keys read the same names.
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/text/ComparaisonChaines.h"

namespace korvale {

// The place of the column named `nom` (case ignored) among `noms`, -1 when none.
inline int32_t NumeroColonneNommee(std::span<const char* const> noms, std::string_view nom) {
  for (size_t i = 0; i < noms.size(); ++i)
    if (ComparerTextesSansCasse(nom, noms[i]) == 0) return static_cast<int32_t>(i);
  return -1;
}

inline constexpr const char* NOMS_COLONNES_RESPONSABLES[] = {
    "ColResponsableBidon",     "ColResponsableNom",          "ColResponsablePrenoms",     "ColResponsableAdresse1",
    "ColResponsableAdresse2",  "ColResponsableAdresse3",     "ColResponsableAdresse4",    "ColResponsableCodePostal",
    "ColResponsableVille",     "ColResponsablePays",         "ColResponsableAdressePrivee", "ColResponsableFixe",
    "ColResponsableIndicatif", "ColResponsablePortable",     "ColResponsableBureau",      "ColResponsableEmail",
    "ColResponsableSituation", "ColResponsableCategorie",    "ColResponsableCivilite",    "ColResponsableMotDePasse",
    "ColResponsableLogin",     "ColResponsableLoginENT",     "ColResponsableDestBulletin", "ColResponsableDestCourrier",
    "ColResponsableDestEmail", "ColResponsableDestEmailProf", "ColResponsableSMSAutorise"};

inline constexpr const char* NOMS_COLONNES_PERSONNELS[] = {
    "ColPersonnelBidon",       "ColPersonnelFonction",  "ColPersonnelCivilite",     "ColPersonnelNom",
    "ColPersonnelPrenoms",     "ColPersonnelAdresse1",  "ColPersonnelAdresse2",     "ColPersonnelAdresse3",
    "ColPersonnelAdresse4",    "ColPersonnelCodePostal", "ColPersonnelVille",       "ColPersonnelFixe",
    "ColPersonnelIndicatif",   "ColPersonnelPortable",  "ColPersonnelSMSAutorise",  "ColPersonnelEmail",
    "ColPersonnelDestEmail",   "ColPersonnelAutoSanction", "ColPersonnelLogin",     "ColPersonnelMotDePasse",
    "ColPersonnelCodeUsr",     "ColPersonnelCorrespParentEleve"};

}  // namespace korvale
