#pragma once
// The speciality-establishment relation (".RSE", table code 88, counter word 89, family 0x59):
// which specialities (".SPE") a host establishment (".ETC") offers. A link of two tables
// (orientation/TablesOrientation.h). Deleting one takes, at that establishment only, the links of
// the speciality's option pairs. Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationSpecialiteEtablissementAccueil {
  int32_t Position;
  uint32_t Ident;
  uint32_t Specialite;     // ".SPE"
  uint32_t Etablissement;  // ".ETC"
};
#pragma pack(pop)

void InitialiserRelationSpecialiteEtablissementAccueil();
TTableDomaine& TableRelationSpecialiteEtablissementAccueil();

bool CreerRelationSpecialiteEtablissementAccueil(uint32_t specialite, uint32_t etablissement);
bool CreerRelationSpecialiteEtablissementAccueilCourante();
// The relation of `specialite` and the current establishment; else the cursor stays.
bool RechercherRelationSpecialiteEtablissementAccueil(uint32_t specialite);
bool ParcourirEtablissementsDeLaSpecialite(const std::function<bool()>& traitement);
bool ParcourirSpecialitesDeLEtablissement(const std::function<bool()>& traitement);
// The relation of that pair, when there is one, deleted with its option links there.
void SupprimerRelationSpecialiteEtablissementAccueil(uint32_t specialite, uint32_t etablissement);
void SupprimerRelationsSpecialiteEtablissementAccueilDeLEtablissement(uint32_t etablissement);
inline bool EstRelationSpecialiteEtablissementAccueilUtilisee() { return false; }

}  // namespace korvale
