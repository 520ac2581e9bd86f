/*
 * Binds the generic two-table link to orientations and host establishments, and adds a cascade to
 * it. Deleting a link also removes the links between that establishment and the orientation's
 * specialities, which keeps the two levels of the offer consistent. The remaining functions
 * forward to the link type, with the orientation as first end and the establishment as second.
 */
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

namespace {
struct TEntiteRelationOrientationEtablissementAccueil {
  using TArticle = TArticleRelationOrientationEtablissementAccueil;
  static constexpr const char* Extension = ".ROE";
  static constexpr int16_t Code = 87, Compteur = 88;
  static constexpr uint16_t Famille = 0x58;
  static constexpr const char *NomPremier = "Orientation", *TablePremier = ".ORI";
  static constexpr const char *NomSecond = "Etablissement", *TableSecond = ".ETC";
  static TTableDomaine& Table() { return TableRelationOrientationEtablissementAccueil(); }
  static void Cascade();
  static void ApresChargement();
};
using TRelationsROE = orientation::TTableLien<TEntiteRelationOrientationEtablissementAccueil>;
static_assert(EstDescriptionValide(TRelationsROE::DESCRIPTION));

// At this establishment, the links of the orientation's specialities go too.
void TEntiteRelationOrientationEtablissementAccueil::Cascade() {
  // Both ends are copied before the walks below move other tables.
  const orientation::lien::TPaire r = TRelationsROE::Courante();
  std::vector<uint32_t> specialites;
  // The speciality walk works from the current orientation, so the link's orientation is made
  // current for its duration. If that does not happen, the list stays empty and nothing more is
  // deleted.
  TableOrientation().SurReference(r.Premier, [&specialites] {
    ParcourirSpecialitesDeLOrientation([&specialites] {
      specialites.push_back(TableSpecialite().NumeroCourant());
      // False keeps the walk going, so each speciality is collected.
      return false;
    });
    return true;
  });
  // Deletion waits until the walk is over, so the walk does not run over records being removed.
  // For orientation 4 with specialities 7 and 9 at establishment 12, the pairs (7, 12) and (9, 12)
  // go, while (7, 13) stays.
  for (uint32_t s : specialites) SupprimerRelationSpecialiteEtablissementAccueil(s, r.Second);
}
void TEntiteRelationOrientationEtablissementAccueil::ApresChargement() {
  if (!orientation::EstReparationDemandee()) return;
  // `Second` is the establishment here; 0 means the link no longer names one.
  TRelationsROE::SupprimerNumeros(
      TableRelationOrientationEtablissementAccueil().Numeros(0, [] { return TRelationsROE::Courante().Second == 0; }));
}
}  // namespace

void InitialiserRelationOrientationEtablissementAccueil() {
  InitialiserEtablissementAccueil();
  InitialiserOrientation();
  TRelationsROE::Initialiser("KorRelationOrientationEtablissementAccueil");
}
TTableDomaine& TableRelationOrientationEtablissementAccueil() {
  return TableDomaineEnregistree(TRelationsROE::DESCRIPTION, InitialiserRelationOrientationEtablissementAccueil);
}

bool CreerRelationOrientationEtablissementAccueil(uint32_t orientation, uint32_t etablissement) {
  return TRelationsROE::Creer(orientation, etablissement);
}
bool RechercherRelationOrientationEtablissementAccueil(uint32_t etablissement) {
  return TRelationsROE::RechercherAvecPremierCourant(etablissement);
}
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RELATION_ORIENTATION_ETABLISSEMENT_ACCUEIL, TableRelationOrientationEtablissementAccueil)
bool ParcourirOrientationsDeLEtablissement(const std::function<bool()>& traitement) {
  // Orientations are the first end, hence the walk over the firsts of the current second.
  return TRelationsROE::ParcourirPremiersDuSecondCourant(traitement);
}
bool ParcourirEtablissementsDeLOrientation(const std::function<bool()>& traitement) {
  return TRelationsROE::ParcourirSecondsDuPremierCourant(traitement);
}
void SupprimerRelationsOrientationEtablissementAccueilDeLEtablissement(uint32_t etablissement) {
  TRelationsROE::SupprimerNumeros(TRelationsROE::DuSecond(etablissement));
}

}  // namespace korvale
