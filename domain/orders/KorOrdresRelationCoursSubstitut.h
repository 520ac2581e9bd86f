#pragma once
// The orders of the substitute-course relations (domain/reference/KorRelationCoursSubstitut).
//   TOrdreCreerRelationCoursSubstitut            IdentCoursNormal (2), IdentCoursSubstitut (3),
//                                                TabDomaine (4: element 0), IdentRelation (5,
//                                                answer only): "le CoursNormal n'existe pas!",
//                                                "le CoursSubstitut n'existe pas!", "Impossible de
//                                                créer la relationCoursSubstitut" (the pair held,
//                                                or no domain; the counter given back)
//   TOrdreModifierDomaineRelationCoursSubstitut  IdentRelationCoursSubstitut (2), TabDomaine (3)
//   TOrdreSupprimerRelationCoursSubstitut        IdentRelationCoursSubstitut (2)
//   TOrdreSupprimerTableauRelationCoursSubstitut TableauIdentRelationCoursSubstitut (2)
// Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"
#include "foundation/values/Arrays.h"

namespace korvale {

class TOrdreCreerRelationCoursSubstitut : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerRelationCoursSubstitut, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerRelationCoursSubstitut, TOrdreReseauKorVale,
                     {"IdentCoursNormal", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentCoursSubstitut", "Cardinal", tkInteger, nullptr, 3, true},
                     {"TabDomaine", "TArrayOfDomaine", tkClass, TArrayOfDomaine::ClasseStatique(), 4, true},
                     {"IdentRelation", "Cardinal", tkInteger, nullptr, 5, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // Two course record numbers.
  TOrdreCreerRelationCoursSubstitut(uint32_t normal, uint32_t substitut, TArrayOfDomaine* domaines);
  uint32_t IdentRelation() { return LireParametreCardinal(5); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 5 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 5 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

class TOrdreModifierDomaineRelationCoursSubstitut : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierDomaineRelationCoursSubstitut, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierDomaineRelationCoursSubstitut, TOrdreReseauKorVale,
                     {"IdentRelationCoursSubstitut", "Cardinal", tkInteger, nullptr, 2, true},
                     {"TabDomaine", "TArrayOfDomaine", tkClass, TArrayOfDomaine::ClasseStatique(), 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierDomaineRelationCoursSubstitut(uint32_t relation, TArrayOfDomaine* domaines);  // a record number
  TResultat* Traiter() override;
};

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresRelationCoursSubstitut.cpp, registered after the two classes above.
struct TSuppressionRelationCoursSubstitut {
  static constexpr const char* ProprieteIdent = "IdentRelationCoursSubstitut";
  static constexpr const char* ProprieteTableau = "TableauIdentRelationCoursSubstitut";
  static constexpr const char* Format = "la relationCoursSubstitut %s n'a pas \xE9t\xE9 supprim\xE9!";
  static constexpr bool ParNumero = true;  // the single order is given a record number
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_RELATION_COURS_SUBSTITUT(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                     \
  ORDRE(t, TOrdreSupprimerRelationCoursSubstitut, TOrdreSupprimerParIdent<TSuppressionRelationCoursSubstitut>) \
  ORDRE(t, TOrdreSupprimerTableauRelationCoursSubstitut,                                                       \
        TOrdreSupprimerTableauParIdent<TSuppressionRelationCoursSubstitut>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_RELATION_COURS_SUBSTITUT)

void InitialiserOrdresRelationCoursSubstitut();

}  // namespace korvale
