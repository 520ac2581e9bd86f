#pragma once
// The orientation-establishment relation (".ROE", table code 87, counter word 88, family 0x58):
// which orientations (".ORI") a host establishment (".ETC") offers. A link of two tables
// (orientation/TablesOrientation.h). Deleting one takes, at that establishment only, the links of
// the orientation's specialities (and of their option pairs). After a load in repair, the
// relations that lost their establishment go. Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationOrientationEtablissementAccueil {
  int32_t Position;
  uint32_t Ident;
  uint32_t Orientation;    // ".ORI"
  uint32_t Etablissement;  // ".ETC"
};
#pragma pack(pop)

void InitialiserRelationOrientationEtablissementAccueil();
TTableDomaine& TableRelationOrientationEtablissementAccueil();

bool CreerRelationOrientationEtablissementAccueil(uint32_t orientation, uint32_t etablissement);
// The relation of the current orientation and `etablissement`; else the cursor stays.
bool RechercherRelationOrientationEtablissementAccueil(uint32_t etablissement);
#define ALIAS_RELATION_ORIENTATION_ETABLISSEMENT_ACCUEIL(X, t)                                                \
  X(t, Supprimer, SupprimerRelationOrientationEtablissementAccueilCourante)  /* always false (a walk step) */ \
  X(t, Parcourir, ParcourirRelationsOrientationEtablissementAccueil)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_ORIENTATION_ETABLISSEMENT_ACCUEIL)
bool ParcourirOrientationsDeLEtablissement(const std::function<bool()>& traitement);
bool ParcourirEtablissementsDeLOrientation(const std::function<bool()>& traitement);
void SupprimerRelationsOrientationEtablissementAccueilDeLEtablissement(uint32_t etablissement);
inline bool EstRelationOrientationEtablissementAccueilUtilisee() { return false; }

}  // namespace korvale
