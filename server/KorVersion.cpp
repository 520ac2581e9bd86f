/*
 * Holds the product's version numbers in one place and derives from them the year, the application
 * title and the about box texts. The title and the about box start from the same record, so a
 * change to the numbers where that record is filled shows in both.
 */
#include "server/KorVersion.h"

#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"

namespace korvale {

void InitialiserVersionProduit(TypeVersion& version) {
  version = TypeVersion{};
  version.Nom = "KORVALE Radirir";
  version.Majeur = 10;
  version.Mineur = 0;
  version.Revision = 1;
  version.Construction = 10;
}

TypeVersion DonnerVersionProduit() {
  TypeVersion v;
  InitialiserVersionProduit(v);
  return v;
}

void DonnerInfosProduit(TInfosProduit& infos) {
  const TypeVersion v = DonnerVersionProduit();
  infos.nom = v.Nom;
  infos.majeur = static_cast<int32_t>(v.Majeur);
  infos.mineur = static_cast<int32_t>(v.Mineur);
  // Here version carries the revision, 1, and edition the build number, 10.
  infos.version = static_cast<int32_t>(v.Revision);
  infos.edition = static_cast<int32_t>(v.Construction);
}

std::string DonnerAnneeVersion(uint32_t majeur) {
  if (majeur == 10) return "2008";
  // Widening to 64 bits first keeps a very large major from wrapping round in the addition; major
  // 11 gives 2009.
  return std::to_string(static_cast<uint64_t>(majeur) + 1998);
}

std::string FormaterVersionProduit(const TypeVersion& version, bool avecRadirir, int32_t niveau, bool avecVS,
                                   bool avecAnnee) {
  std::string texte;
  if (version.Majeur <= 8) {
    texte = "KORVALE " + std::to_string(version.Majeur);
    if (niveau > 1) texte += ".";
  } else {
    texte = avecRadirir ? " Radirir KORVALE" : "KORVALE";
    if (avecVS) texte += " VS ";
    if (avecAnnee) texte += " " + DonnerAnneeVersion(version.Majeur);
    if (niveau > 1) texte += " - ";
  }
  // The text built above fills the first %s and the level decides how many numbers follow: for the
  // product's record without marker or year, level 3 gives " Radirir KORVALE - 0.1" when
  // avecRadirir is set.
  const char* format = niveau == 1 ? "%s" : niveau == 2 ? "%s%d" : niveau == 3 ? "%s%d.%d" : "%s%d.%d.%d";
  return FormaterTexte(format, {texte, version.Mineur, version.Revision, version.Construction});
}

std::string DonnerTitreVersion(int32_t niveau, bool avecVS, bool avecAnnee) {
  return FormaterVersionProduit(DonnerVersionProduit(), true, niveau, avecVS, avecAnnee);
}

TTextesAPropos DonnerTextesAPropos(uint8_t mode) {
  TTextesAPropos t;
  if (mode == 1) {
    t.Titre = Traduire("EcnAproposKorvaleRadirir");
    t.Hauteur = 597;
  }
  t.Numero = FormaterVersionProduit(DonnerVersionProduit(), false, 4, false, true) + " - " +
             Traduire("EcnAproposVersionReseau");
  t.Version = Traduire("EcnAproposLogicielGestionNotes");
  t.BoutonFermer = Traduire("KorConstFermer");
  return t;
}

}  // namespace korvale
