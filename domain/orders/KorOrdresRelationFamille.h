#pragma once
// The orders of the family relations (domain/reference/KorRelationFamille), run on the server.
// Records travel as idents; `Traiter` answers none on success or a TErreur with the text below.
//   TOrdreCreerRelationFamille             IdentSousFamille (2), IdentElement (3: an ident of
//                                          the table of the family's kind), IdentRelation (4,
//                                          answer only): "la sousfamille n'existe pas!",
//                                          "l'element n'existe pas!", "Impossible de créer la
//                                          relationfamille" (the element already in that family)
//   TOrdreSupprimerRelationFamille         IdentRelationFamille (2)
//   TOrdreSupprimerTableauRelationFamille  TableauIdentRelationFamille (2): one item per
//                                          failing record
// Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

class TOrdreCreerRelationFamille : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerRelationFamille, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerRelationFamille, TOrdreReseauKorVale,
                     {"IdentSousFamille", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentElement", "Cardinal", tkInteger, nullptr, 3, true},
                     {"IdentRelation", "Cardinal", tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreCreerRelationFamille(uint32_t identSousFamille, uint32_t identElement);
  uint32_t IdentRelation() { return LireParametreCardinal(4); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 4 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 4 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresRelationFamille.cpp, registered after the creation.
struct TSuppressionRelationFamille {
  static constexpr const char* ProprieteIdent = "IdentRelationFamille";
  static constexpr const char* ProprieteTableau = "TableauIdentRelationFamille";
  static constexpr const char* Format = "la relationfamille %s n'a pas \xE9t\xE9 supprim\xE9!";
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_RELATION_FAMILLE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                             \
  ORDRE(t, TOrdreSupprimerRelationFamille, TOrdreSupprimerParIdent<TSuppressionRelationFamille>)               \
  ORDRE(t, TOrdreSupprimerTableauRelationFamille, TOrdreSupprimerTableauParIdent<TSuppressionRelationFamille>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_RELATION_FAMILLE)

// Registers the three classes (start-up, after InitialiserOrdreReseauKorVale).
void InitialiserOrdresRelationFamille();

}  // namespace korvale
