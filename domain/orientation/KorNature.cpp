/*
 * Gives the table of natures its description struct and hands the work to the shared ranked-label
 * template: registration, creation, the current record and the order all pass through it.
 * Modification and the usage test act on the table's current record, so a caller positions the
 * table first. The abbreviation takes a record number instead, and the default nature needs only a
 * level's label.
 */
#include "domain/orientation/KorNature.h"

#include "domain/orientation/KorRelationOrientationNiveau.h"

namespace korvale {

namespace {
struct TEntiteNature {
  using TArticle = TArticleNatureOrientation;
  static constexpr const char* Extension = ".NAT";
  static constexpr int16_t Code = 76, Compteur = 77;
  static constexpr uint16_t Famille = 0x4D;
  // The texts are single-byte, so \xE9 is one character, an e with an acute accent; the
  // abbreviations below must spell it the same way to match.
  static constexpr TTexteParDefaut DEFAUTS[] = {{"KorNatureApprentissage", "Apprentissage"},
                                                {"KorNaturePassage", "Passage"},
                                                {"KorNatureRedoublement", "Redoublement"},
                                                {"KorNatureReorientation", "R\xE9orientation"},
                                                {"KorNatureVieActive", "Vie Active"}};
  static TTableDomaine& Table() { return TableNature(); }
};
using TNatures = orientation::TTableLibelleRang<TEntiteNature>;
static_assert(EstDescriptionValide(TNatures::DESCRIPTION));
}  // namespace

void InitialiserNature() { TNatures::Initialiser("KorNature"); }
TTableDomaine& TableNature() { return TableDomaineEnregistree(TNatures::DESCRIPTION, InitialiserNature); }
TArticleNatureOrientation& NatureCourante() { return TNatures::Courant(); }

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_NATURE, TableNature)
bool CreerNature(std::string_view libelle) { return TNatures::Creer(libelle); }
bool ModifierNatureCourante(const TArticleNatureOrientation& article) {
  return TableNature().ModifierArticle(OctetsArticle(article));
}
bool AffecterRangNatureOrientation(int32_t rang) { return TNatures::AffecterRang(rang); }
bool AffecterRangNatureOrientationParIdent(uint32_t ident, int32_t rang) {
  return TNatures::AffecterRangParIdent(ident, rang);
}
bool EstNatureOrientationUtilisee() {
  const uint32_t nature = TableNature().NumeroCourant();
  // The test for 0 comes first: without it, having no current nature would match a relation whose
  // Nature is 0.
  return nature != 0 && ParcourirRelationsOrientationNiveau([nature] { return RelationOrientationNiveauCourante().Nature == nature; });
}

std::string DonnerNatureParDefaut(std::string_view niveau) {
  return niveau == "3G" || niveau == "3TEC" ? "Redoublement" : "Passage";
}

std::string DonnerAbreviationNature(uint32_t nature) {
  static constexpr std::pair<const char*, const char*> ABREVIATIONS[] = {{"Redoublement", "Redoubl."},
                                                                         {"R\xE9orientation", "R\xE9orient."},
                                                                         {"Vie Active", "Vie Act."},
                                                                         {"Apprentissage", "Apprent."}};
  if (!TableNature().Existe(nature)) return {};
  const std::string libelle = TNatures::DonnerLibelle(nature);
  // The comparison is exact, case included. A label outside the list falls through to the cut:
  // "Passage" has 7 characters and comes back whole.
  for (const auto& [complet, court] : ABREVIATIONS)
    if (libelle == complet) return court;
  return libelle.substr(0, 8);
}

}  // namespace korvale
