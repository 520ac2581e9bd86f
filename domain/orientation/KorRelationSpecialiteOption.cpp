/*
 * Stores which options can be combined with a speciality, as a link table built on the shared
 * template with the speciality first and the option second. Creation, searches, walks and grouped
 * deletions forward to that template, several of them starting from the record on which the
 * speciality or option table stands. The file adds a clean-up after a converted base is loaded and
 * a lookup of the n-th option in option code order, which the link keys alone do not give.
 */
#include "domain/orientation/KorRelationSpecialiteOption.h"

#include <algorithm>
#include <vector>

#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

namespace {
struct TEntiteRelationSpecialiteOption {
  using TArticle = TArticleRelationSpecialiteOption;
  static constexpr const char* Extension = ".RSO";
  static constexpr int16_t Code = 89, Compteur = 90;
  static constexpr uint16_t Famille = 0x5A;
  static constexpr const char *NomPremier = "Specialite", *TablePremier = ".SPE";
  static constexpr const char *NomSecond = "Option", *TableSecond = ".OPT";
  static TTableDomaine& Table() { return TableRelationSpecialiteOption(); }
  static void ApresChargement();
};
using TRelations = orientation::TTableLien<TEntiteRelationSpecialiteOption>;
static_assert(EstDescriptionValide(TRelations::DESCRIPTION));

// After a base was converted, the relations that lost their speciality or option go.
void TEntiteRelationSpecialiteOption::ApresChargement() {
  // Ordinary loads leave here, so incomplete relations are looked for only in a converted base.
  if (!orientation::EstBaseConvertie()) return;
  // The filter reads the current relation, and the matching numbers are collected before the first
  // deletion, so the scan does not run over a table that is losing records. A relation (0, 12) or
  // (5, 0) goes, (5, 12) stays.
  TRelations::SupprimerNumeros(TableRelationSpecialiteOption().Numeros(0, [] {
    const auto& r = RelationSpecialiteOptionCourante();
    return r.Specialite == 0 || r.Option == 0;
  }));
}
}  // namespace

void InitialiserRelationSpecialiteOption() {
  InitialiserSpecialite();
  InitialiserOptionOrientation();
  TRelations::Initialiser("KorRelationSpecialiteOption");
}

TTableDomaine& TableRelationSpecialiteOption() {
  return TableDomaineEnregistree(TRelations::DESCRIPTION, InitialiserRelationSpecialiteOption);
}
TArticleRelationSpecialiteOption& RelationSpecialiteOptionCourante() {
  return ArticleDe<TArticleRelationSpecialiteOption>(TableRelationSpecialiteOption());
}

// The parameters come option first, the template wants the speciality first, hence the swap. Both
// are uint32_t, so the compiler would not notice a mistake in the order.
bool CreerRelationSpecialiteOption(uint32_t option, uint32_t specialite) { return TRelations::Creer(specialite, option); }
bool CreerRelationSpecialiteOptionCourante() { return TRelations::CreerCourante(); }
bool RechercherRelationSpecialiteOption(uint32_t option) { return TRelations::RechercherAvecPremierCourant(option); }
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RELATION_SPECIALITE_OPTION, TableRelationSpecialiteOption)
std::vector<uint32_t> NumerosRelationsSpecialiteOptionDeLaSpecialite(uint32_t specialite) {
  // These are the numbers of the relations, not of the options. The cascade of the
  // speciality-establishment relation uses them as the pair half of its option links.
  return TRelations::DuPremier(specialite);
}
void SupprimerRelationsSpecialiteOptionDeLaSpecialite(uint32_t specialite) {
  TRelations::SupprimerNumeros(TRelations::DuPremier(specialite));
}
void SupprimerRelationsSpecialiteOptionDeLOption(uint32_t option) {
  TRelations::SupprimerNumeros(TRelations::DuSecond(option));
}

bool ParcourirOptionsDeLaSpecialite(const std::function<bool()>& traitement) {
  return TRelations::ParcourirSecondsDuPremierCourant(traitement);
}
bool ParcourirSpecialitesDeLOption(const std::function<bool()>& traitement) {
  return TRelations::ParcourirPremiersDuSecondCourant(traitement);
}
uint32_t DonnerNombreOptionsDeLaSpecialite() {
  return uint32_t(TRelations::DuPremier(TableSpecialite().NumeroCourant()).size());
}

bool PositionnerNiemeOptionDeLaSpecialite(uint32_t n) {
  const std::vector<uint32_t> liens = TRelations::DuPremier(TableSpecialite().NumeroCourant());
  // The binary search below needs these option numbers in ascending order, so this relies on
  // ValeursDistinctes returning them sorted.
  std::vector<uint32_t> options = ValeursDistinctes(TableRelationSpecialiteOption(), liens,
                                                    &TArticleRelationSpecialiteOption::Option);
  // In the order of the options' codes (key 2).
  const std::vector<uint32_t> ordre = TableOptionOrientation().Numeros(2);
  std::vector<uint32_t> liees;
  // Walking the code order and keeping the linked options gives the result its order. With ordre
  // 9, 4, 7 and options 4, 9, liees becomes 9, 4.
  for (uint32_t o : ordre)
    if (std::binary_search(options.begin(), options.end(), o)) liees.push_back(o);
  // Zero is refused before n - 1 is computed, as the unsigned subtraction would wrap. With two
  // linked options, n = 2 reads liees[1] and n = 3 answers false without reading a record.
  return n != 0 && n <= liees.size() && LireArticleXi(TableOptionOrientation().Xi(), liees[n - 1]);
}

}  // namespace korvale
