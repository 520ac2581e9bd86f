#include "domain/grades/KorCategorieService.h"

#include <set>
#include <vector>

#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_CATEGORIE_SERVICE(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampCategorieService, TArticleCategorieService, CHAMPS_CATEGORIE_SERVICE)
#undef CHAMPS_CATEGORIE_SERVICE

namespace {
namespace CS = ChampCategorieService;
using ACs = TArticleCategorieService;

constexpr TPlaceFichier PLACES_CATEGORIE[] = {{CS::Ident}, {CS::Libelle}, Bourrage(3)};
constexpr TDispositionFichier DISPOSITIONS_CATEGORIE[] = {{{}, 20, PLACES_CATEGORIE}};
constexpr TCleTable CLES_CATEGORIE[] = {{true, {KORVALE_SEGMENT(ACs, Libelle, ComparerChainesSansCasse)}}};
constexpr TRequeteChampTable CHAMPS_MODIFIES_CATEGORIE[] = {{0x0201, CS::Libelle}};
// 0x0100: the label, a length byte and its characters; 0x0301: every category.
constexpr TRequeteTable REQUETES_CATEGORIE[] = {
    {0x0100, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return CreerCategorieService(r.Texte(0)); }},
    {0x0301, {}, RoutineFaite<SupprimerToutesCategoriesService>}};
// A teachers' file: matched by ident, then by label; created only when the base has neither.
uint32_t CreerCategorieFichierProfesseur(const uint8_t* article) {
  const ACs a = ArticleDeOctets<ACs>(article);
  return CreerCategorieService(a.Libelle.Lire()) ? TableCategorieService().IdentCourant() : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_CATEGORIE_SERVICE = {
    .Extension = ".SRM", .Code = 17, .Compteur = 14, .Famille = 0x16, .RequetesChamps = CHAMPS_MODIFIES_CATEGORIE,
    .TailleMemoire = sizeof(ACs), .Champs = CS::CHAMPS, .Dispositions = DISPOSITIONS_CATEGORIE,
    .Cles = CLES_CATEGORIE, .Requetes = REQUETES_CATEGORIE,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerCategorieFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_CATEGORIE_SERVICE));

namespace {
// The services grouped under a group service lose their category, whatever it was, and so on
// down the groups (each service once, however the groups are linked).
void RetirerCategorieDesRegroupes(uint32_t service, std::set<uint32_t>& vus) {
  ParcourirServicesRegroupes(service, [&] {
    const uint32_t numero = TableService().NumeroCourant();
    if (!vus.insert(numero).second) return false;
    TArticleService a = ServiceCourant();
    if (a.SRM != 0) {
      a.SRM = 0;
      ModifierArticleService(a);
    }
    if (a.Classe == 0) RetirerCategorieDesRegroupes(numero, vus);
    return false;
  });
}

// Before a category goes: the grouped services of the group services that carry it lose theirs
// (every record that names it then loses it by its field's rule).
void RetirerCategorieDesServices() {
  const uint32_t categorie = TableCategorieService().NumeroCourant();
  if (DonnerTableDomaine(".SER") != nullptr && TableService().Xi() != nullptr) {
    std::vector<uint32_t> groupes;
    ParcourirServicesDeSRM(categorie, [&] {
      if (ServiceCourant().Classe == 0) groupes.push_back(TableService().NumeroCourant());
      return false;
    });
    std::set<uint32_t> vus;
    for (uint32_t groupe : groupes) RetirerCategorieDesRegroupes(groupe, vus);
  }
}

}  // namespace

void InitialiserCategorieService() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_CATEGORIE_SERVICE);
  t.DefinirCascadeSuppression(RetirerCategorieDesServices);
}

KORVALE_DEFINIR_ALIAS(ALIAS_CATEGORIE_SERVICE, TableCategorieService, DESCRIPTION_CATEGORIE_SERVICE, CS)

void InitialiserArticleCategorieService(ACs& article) {
  TableCategorieService().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

bool CreerCategorieService(std::string_view libelle) {
  ACs a;
  InitialiserArticleCategorieService(a);
  a.Libelle.Ecrire(libelle);
  return TableCategorieService().Creer(reinterpret_cast<const uint8_t*>(&a));
}


}  // namespace korvale
