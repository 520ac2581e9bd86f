/*
 * Stores which specialities each host establishment offers by handing the pair's table names,
 * codes and order to the shared link template, to which the public functions forward. What it adds
 * of its own is the cascade, which joins this table to two others: the speciality's option pairs
 * are looked up in the speciality-option relation, and their links to the same establishment are
 * deleted. Both linked tables are initialised before this one.
 */
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

namespace {
struct TEntiteRelationSpecialiteEtablissementAccueil {
  using TArticle = TArticleRelationSpecialiteEtablissementAccueil;
  static constexpr const char* Extension = ".RSE";
  static constexpr int16_t Code = 88, Compteur = 89;
  static constexpr uint16_t Famille = 0x59;
  // Premier and Second fix the order of the two idents wherever the template takes or gives a
  // pair, so swapping these lines would also swap what Cascade reads.
  static constexpr const char *NomPremier = "Specialite", *TablePremier = ".SPE";
  static constexpr const char *NomSecond = "Etablissement", *TableSecond = ".ETC";
  static TTableDomaine& Table() { return TableRelationSpecialiteEtablissementAccueil(); }
  static void Cascade();
};
using TRelationsRSE = orientation::TTableLien<TEntiteRelationSpecialiteEtablissementAccueil>;
static_assert(EstDescriptionValide(TRelationsRSE::DESCRIPTION));

// At this establishment, the links of the speciality's option pairs go too.
void TEntiteRelationSpecialiteEtablissementAccueil::Cascade() {
  // Reads the pair from the current relation, so the relation being deleted must still be current
  // here. The pair is kept in a local because the loop deletes records of another table.
  const orientation::lien::TPaire r = TRelationsRSE::Courante();
  // For speciality 4 at establishment 9 with option pairs 11 and 15, the links (11, 9) and (15, 9)
  // go, while pair 11 keeps its links with other establishments.
  for (uint32_t paire : NumerosRelationsSpecialiteOptionDeLaSpecialite(r.Premier))
    SupprimerRelationOptionEtablissementAccueil(paire, r.Second);
}
}  // namespace

void InitialiserRelationSpecialiteEtablissementAccueil() {
  InitialiserEtablissementAccueil();
  InitialiserSpecialite();
  TRelationsRSE::Initialiser("KorRelationSpecialiteEtablissementAccueil");
}
TTableDomaine& TableRelationSpecialiteEtablissementAccueil() {
  return TableDomaineEnregistree(TRelationsRSE::DESCRIPTION, InitialiserRelationSpecialiteEtablissementAccueil);
}

bool CreerRelationSpecialiteEtablissementAccueil(uint32_t specialite, uint32_t etablissement) {
  return TRelationsRSE::Creer(specialite, etablissement);
}
bool CreerRelationSpecialiteEtablissementAccueilCourante() { return TRelationsRSE::CreerCourante(); }
// Only the speciality is passed: the establishment is the one its own table stands on, which the
// caller must position first.
bool RechercherRelationSpecialiteEtablissementAccueil(uint32_t specialite) {
  return TRelationsRSE::RechercherAvecSecondCourant(specialite);
}
bool ParcourirEtablissementsDeLaSpecialite(const std::function<bool()>& traitement) {
  return TRelationsRSE::ParcourirSecondsDuPremierCourant(traitement);
}
bool ParcourirSpecialitesDeLEtablissement(const std::function<bool()>& traitement) {
  return TRelationsRSE::ParcourirPremiersDuSecondCourant(traitement);
}
void SupprimerRelationSpecialiteEtablissementAccueil(uint32_t specialite, uint32_t etablissement) {
  TRelationsRSE::SupprimerPaire(specialite, etablissement);
}
void SupprimerRelationsSpecialiteEtablissementAccueilDeLEtablissement(uint32_t etablissement) {
  TRelationsRSE::SupprimerNumeros(TRelationsRSE::DuSecond(etablissement));
}

}  // namespace korvale
