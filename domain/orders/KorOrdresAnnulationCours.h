#pragma once
// The orders of the course cancellations (domain/structure/KorAnnulationCours), run on the server.
//   TOrdreCreerAnnulationCours            IdentCours (2), IdentCauseAnnulation (3: above 0 a
//                                         teacher absence's ident, else a code), TabDomaine (4:
//                                         element 0), IdentAnnulationCours (5, answer only): "le
//                                         Cours n'existe pas!", "l'abs prof n'existe pas!",
//                                         "Impossible de créer l'AnnulationCours" (the course and
//                                         cause already cancelled, or no domain; the counter
//                                         given back)
//   TOrdreModifierDomaineAnnulationCours  IdentAnnulationCours (2), TabDomaine (3: element 0)
//   TOrdreSupprimerAnnulationCours        IdentAnnulationCours (2)
//   TOrdreSupprimerTableauAnnulationCours TableauIdentAnnulationCours (2): one item per failure
// Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"
#include "foundation/values/Arrays.h"

namespace korvale {

class TOrdreCreerAnnulationCours : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerAnnulationCours, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerAnnulationCours, TOrdreReseauKorVale,
                     {"IdentCours", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentCauseAnnulation", "Integer", tkInteger, nullptr, 3, true},
                     {"TabDomaine", "TArrayOfDomaine", tkClass, TArrayOfDomaine::ClasseStatique(), 4, true},
                     {"IdentAnnulationCours", "Cardinal", tkInteger, nullptr, 5, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // A course record number; a cause above 0 is a teacher absence's record number.
  TOrdreCreerAnnulationCours(uint32_t cours, int32_t cause, TArrayOfDomaine* domaines);
  uint32_t IdentAnnulationCours() { return LireParametreCardinal(5); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 5 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 5 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

class TOrdreModifierDomaineAnnulationCours : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierDomaineAnnulationCours, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierDomaineAnnulationCours, TOrdreReseauKorVale,
                     {"IdentAnnulationCours", "Cardinal", tkInteger, nullptr, 2, true},
                     {"TabDomaine", "TArrayOfDomaine", tkClass, TArrayOfDomaine::ClasseStatique(), 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierDomaineAnnulationCours(uint32_t annulation, TArrayOfDomaine* domaines);  // a record number
  TResultat* Traiter() override;
};

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresAnnulationCours.cpp, registered after the two classes above.
struct TSuppressionAnnulationCours {
  static constexpr const char* ProprieteIdent = "IdentAnnulationCours";
  static constexpr const char* ProprieteTableau = "TableauIdentAnnulationCours";
  static constexpr const char* Format = "l'annulationcours %s n'a pas \xE9t\xE9 supprim\xE9!";
  static constexpr bool ParNumero = true;  // the single order is given a record number
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_ANNULATION_COURS(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                             \
  ORDRE(t, TOrdreSupprimerAnnulationCours, TOrdreSupprimerParIdent<TSuppressionAnnulationCours>)               \
  ORDRE(t, TOrdreSupprimerTableauAnnulationCours, TOrdreSupprimerTableauParIdent<TSuppressionAnnulationCours>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_ANNULATION_COURS)

void InitialiserOrdresAnnulationCours();

}  // namespace korvale
