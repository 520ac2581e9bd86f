/*
 * Binds the generic two-table link to speciality-option pairs and host establishments, then
 * forwards creation, search, walks and deletions to it. The first end is itself a relation record,
 * so one link ties a speciality, an option and an establishment together. Walking an
 * establishment's options therefore takes two hops: from the link to the pair, then from the pair
 * to its option.
 */
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

namespace {
struct TEntiteRelationOptionEtablissementAccueil {
  using TArticle = TArticleRelationOptionEtablissementAccueil;
  static constexpr const char* Extension = ".ROA";
  static constexpr int16_t Code = 90, Compteur = 91;
  static constexpr uint16_t Famille = 0x5B;
  static constexpr const char *NomPremier = "RelationSpecialiteOption", *TablePremier = ".RSO";
  static constexpr const char *NomSecond = "Etablissement", *TableSecond = ".ETC";
  static constexpr bool SANS_IMPORT = true;
  static TTableDomaine& Table() { return TableRelationOptionEtablissementAccueil(); }
  static void Cascade() {}
};
using TRelationsROA = orientation::TTableLien<TEntiteRelationOptionEtablissementAccueil>;
static_assert(EstDescriptionValide(TRelationsROA::DESCRIPTION));
}  // namespace

void InitialiserRelationOptionEtablissementAccueil() {
  InitialiserEtablissementAccueil();
  InitialiserRelationSpecialiteOption();
  TRelationsROA::Initialiser("KorRelationOptionEtablissementAccueil");
}
TTableDomaine& TableRelationOptionEtablissementAccueil() {
  return TableDomaineEnregistree(TRelationsROA::DESCRIPTION, InitialiserRelationOptionEtablissementAccueil);
}

bool CreerRelationOptionEtablissementAccueil(uint32_t relationSpecialiteOption, uint32_t etablissement) {
  return TRelationsROA::Creer(relationSpecialiteOption, etablissement);
}
bool CreerRelationOptionEtablissementAccueilCourante() { return TRelationsROA::CreerCourante(); }
bool RechercherRelationOptionEtablissementAccueil(uint32_t relationSpecialiteOption) {
  return TRelationsROA::RechercherAvecSecondCourant(relationSpecialiteOption);
}
bool ParcourirEtablissementsDeLaRelationSpecialiteOption(const std::function<bool()>& traitement) {
  return TRelationsROA::ParcourirSecondsDuPremierCourant(traitement);
}
bool ParcourirOptionsDeLEtablissement(const std::function<bool()>& traitement) {
  // The link's walk makes each pair current before this step runs, which is what lets the step
  // read the option from the pair table.
  return TRelationsROA::ParcourirPremiersDuSecondCourant([&traitement] {
    const uint32_t option = RelationSpecialiteOptionCourante().Option;
    // Declared inside the step and before the read that moves the option table, so it covers one
    // pair at a time.
    TTableDomaine::TPosition position(TableOptionOrientation());
    // When the option cannot be read, `traitement` is skipped and the step answers false, which
    // lets the walk go on to the next pair; a true from `traitement` ends it.
    return LireArticleXi(TableOptionOrientation().Xi(), option) && traitement();
  });
}
void SupprimerRelationOptionEtablissementAccueil(uint32_t relationSpecialiteOption, uint32_t etablissement) {
  // Both ends are given, so unlike the search this does not depend on the current establishment.
  TRelationsROA::SupprimerPaire(relationSpecialiteOption, etablissement);
}
void SupprimerRelationsOptionEtablissementAccueilDeLEtablissement(uint32_t etablissement) {
  TRelationsROA::SupprimerNumeros(TRelationsROA::DuSecond(etablissement));
}

}  // namespace korvale
