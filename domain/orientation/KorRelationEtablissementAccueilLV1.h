#pragma once
// The establishment-language relation (".REL", table code 86, counter word 87, family 0x57):
// which first languages (".LV1") a host establishment (".ETC") teaches. A link of two tables
// (orientation/TablesOrientation.h). After a load, the relations that lost their language go
// when the base file is older than 8.0.0.12, a repair was asked or the base was converted.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationEtablissementAccueilLV1 {
  int32_t Position;
  uint32_t Ident;
  uint32_t Etablissement;  // ".ETC"
  uint32_t LV1;            // ".LV1"
};
#pragma pack(pop)

void InitialiserRelationEtablissementAccueilLV1();
TTableDomaine& TableRelationEtablissementAccueilLV1();

bool CreerRelationEtablissementAccueilLV1(uint32_t etablissement, uint32_t lv1);
bool CreerRelationEtablissementAccueilLV1Courante();
// The relation of the current establishment and `lv1`; else the cursor stays.
bool RechercherRelationEtablissementAccueilLV1(uint32_t lv1);
bool ParcourirLV1DeLEtablissement(const std::function<bool()>& traitement);
bool ParcourirEtablissementsDeLaLV1(const std::function<bool()>& traitement);
// The current establishment's languages, in relation order, joined by ", ".
std::string DonnerListeLV1EtablissementAccueil();
void SupprimerRelationsEtablissementAccueilLV1DeLEtablissement(uint32_t etablissement);
void SupprimerRelationsEtablissementAccueilLV1DeLaLV1(uint32_t lv1);
inline bool EstRelationEtablissementAccueilLV1Utilisee() { return false; }

}  // namespace korvale
