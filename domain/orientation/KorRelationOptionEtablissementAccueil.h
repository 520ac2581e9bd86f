#pragma once
// The speciality-option-establishment relation (".ROA", table code 90, counter word 91, family
// 0x5B): which speciality-option pairs (".RSO") a host establishment (".ETC") offers. A link of
// two tables (orientation/TablesOrientation.h), never taken from another base. Main thread only.
#include <cstdint>
#include <functional>

#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationOptionEtablissementAccueil {
  int32_t Position;
  uint32_t Ident;
  uint32_t RelationSpecialiteOption;  // ".RSO"
  uint32_t Etablissement;             // ".ETC"
};
#pragma pack(pop)

void InitialiserRelationOptionEtablissementAccueil();
TTableDomaine& TableRelationOptionEtablissementAccueil();

bool CreerRelationOptionEtablissementAccueil(uint32_t relationSpecialiteOption, uint32_t etablissement);
bool CreerRelationOptionEtablissementAccueilCourante();
// The relation of that pair and the current establishment; else the cursor stays.
bool RechercherRelationOptionEtablissementAccueil(uint32_t relationSpecialiteOption);
bool ParcourirEtablissementsDeLaRelationSpecialiteOption(const std::function<bool()>& traitement);
// The current establishment's pairs: the pair table on each, and the option table on its option.
bool ParcourirOptionsDeLEtablissement(const std::function<bool()>& traitement);
void SupprimerRelationOptionEtablissementAccueil(uint32_t relationSpecialiteOption, uint32_t etablissement);
void SupprimerRelationsOptionEtablissementAccueilDeLEtablissement(uint32_t etablissement);
inline bool EstRelationOptionEtablissementAccueilUtilisee() { return false; }

}  // namespace korvale
