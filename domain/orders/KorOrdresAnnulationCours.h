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

class TOrdreSupprimerAnnulationCours : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerAnnulationCours, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerAnnulationCours, TOrdreReseauKorVale,
                     {"IdentAnnulationCours", "Cardinal", tkInteger, nullptr, 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerAnnulationCours(uint32_t annulation);  // a record number
  TResultat* Traiter() override;
};

class TOrdreSupprimerTableauAnnulationCours : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerTableauAnnulationCours, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerTableauAnnulationCours, TOrdreReseauKorVale,
                     {"TableauIdentAnnulationCours", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2,
                      true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerTableauAnnulationCours(TTableauIndices* idents);  // kept, not owned
  TResultat* Traiter() override;
};

void InitialiserOrdresAnnulationCours();

}  // namespace korvale
