/*
 * Binds the generic two-table link to host establishments and first languages: a small descriptor
 * struct names the file, codes and both ends, and the public functions forward to the link type
 * built from it. The establishment is the first end and the language the second, which decides
 * whether a call goes to the "Premier" or "Second" variant. Walks and the search start from a
 * current record, so the caller positions that table first; the two bulk deletions take a record
 * number instead.
 */
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

namespace {
struct TEntiteRelationEtablissementAccueilLV1 {
  using TArticle = TArticleRelationEtablissementAccueilLV1;
  static constexpr const char* Extension = ".REL";
  static constexpr int16_t Code = 86, Compteur = 87;
  static constexpr uint16_t Famille = 0x57;
  static constexpr const char *NomPremier = "Etablissement", *TablePremier = ".ETC";
  static constexpr const char *NomSecond = "LV1", *TableSecond = ".LV1";
  static TTableDomaine& Table() { return TableRelationEtablissementAccueilLV1(); }
  static void Cascade() {}
  static void ApresChargement();
};
using TRelationsLV1 = orientation::TTableLien<TEntiteRelationEtablissementAccueilLV1>;
static_assert(EstDescriptionValide(TRelationsLV1::DESCRIPTION));

void TEntiteRelationEtablissementAccueilLV1::ApresChargement() {
  // Any one of the three conditions is enough to go on to the clean-up.
  if (!orientation::EstFichierAvant(8, 0, 0, 12) && !orientation::EstReparationDemandee() &&
      !orientation::EstBaseConvertie())
    return;
  // `Second` is the language here, so 0 marks a relation without one. The numbers are collected
  // before the deletion starts.
  TRelationsLV1::SupprimerNumeros(
      TableRelationEtablissementAccueilLV1().Numeros(0, [] { return TRelationsLV1::Courante().Second == 0; }));
}
}  // namespace

void InitialiserRelationEtablissementAccueilLV1() {
  // Both ends are initialised before the relation that refers to them.
  InitialiserEtablissementAccueil();
  InitialiserLV1();
  TRelationsLV1::Initialiser("KorRelationEtablissementAccueilLV1");
}
TTableDomaine& TableRelationEtablissementAccueilLV1() {
  return TableDomaineEnregistree(TRelationsLV1::DESCRIPTION, InitialiserRelationEtablissementAccueilLV1);
}

bool CreerRelationEtablissementAccueilLV1(uint32_t etablissement, uint32_t lv1) {
  return TRelationsLV1::Creer(etablissement, lv1);
}
bool CreerRelationEtablissementAccueilLV1Courante() { return TRelationsLV1::CreerCourante(); }
bool RechercherRelationEtablissementAccueilLV1(uint32_t lv1) { return TRelationsLV1::RechercherAvecPremierCourant(lv1); }
bool ParcourirLV1DeLEtablissement(const std::function<bool()>& traitement) {
  return TRelationsLV1::ParcourirSecondsDuPremierCourant(traitement);
}
bool ParcourirEtablissementsDeLaLV1(const std::function<bool()>& traitement) {
  return TRelationsLV1::ParcourirPremiersDuSecondCourant(traitement);
}
std::string DonnerListeLV1EtablissementAccueil() {
  std::string liste;
  for (uint32_t r : TRelationsLV1::DuPremier(TableEtablissementDAccueil().NumeroCourant())) {
    // The separator waits for text to exist: one language gives its label alone, three give two
    // separators, and no relation gives an empty string.
    if (!liste.empty()) liste += ", ";
    liste += DonnerLibelleLV1(TRelationsLV1::Paire(r).Second);
  }
  return liste;
}
void SupprimerRelationsEtablissementAccueilLV1DeLEtablissement(uint32_t etablissement) {
  TRelationsLV1::SupprimerNumeros(TRelationsLV1::DuPremier(etablissement));
}
void SupprimerRelationsEtablissementAccueilLV1DeLaLV1(uint32_t lv1) {
  TRelationsLV1::SupprimerNumeros(TRelationsLV1::DuSecond(lv1));
}

}  // namespace korvale
