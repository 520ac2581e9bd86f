#pragma once
// The orders of the course table (domain/structure/KorCours), run on the server. Each names its
// course by `IdentCours` (2); the constructor takes the course's record number. Absent course:
// "Impossible de modifier un article inexistant (<order>)" (the subject order: "...Cours1)"),
// nothing written; a refused write: the order's own message. A domain order whose `TabDomaine`
// holds fewer elements than it reads answers its write message and writes nothing.
//   TOrdreModifierDomaineCoursDeCours          TabDomaine (3): the course domain := element 0
//   TOrdreModifierDomaineAppelDeCours          TabDomaine (3): the call domain := element 0
//   TOrdreModifierDomaineCoursEtAppelDeCours   TabDomaine (3): domain := 0, call domain := 1
//   TOrdreModifierPlaceDureeDeCours            Place (3), Duree (4)
//   TOrdreModifierSemaineAppelDeCours          Semaine (3), SaisieProf (4): a week of the call
//                                              domain leaves it (and the teacher call domain);
//                                              another joins it (and the teacher call domain
//                                              with SaisieProf); weeks above 55 change nothing
//   TOrdreModifierMatiereDeCours               IdentMatiere (3): 0 clears the subject
//   TOrdreSupprimerCours                       a course the homework book uses stays (no error);
//                                              else its dependants, then the course
// Main thread only.
#include <cstdint>
#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/Arrays.h"

namespace korvale {

// One course order: its class, parameters after `IdentCours` and constructor.
#define KORVALE_ORDRE_COURS(Classe, ...)                                                    \
  class Classe : public TOrdreReseauKorVale {                                               \
    KORVALE_CLASSE(Classe, TOrdreReseauKorVale)                                             \
    KORVALE_PROPRIETES(Classe, TOrdreReseauKorVale,                                         \
                       {"IdentCours", "Cardinal", tkInteger, nullptr, 2, true} __VA_ARGS__) \
   public:                                                                                  \
    using TOrdreReseauKorVale::TOrdreReseauKorVale;

#define KORVALE_PARAMETRE_DOMAINES \
  , {"TabDomaine", "TArrayOfDomaine", tkClass, TArrayOfDomaine::ClasseStatique(), 3, true}

KORVALE_ORDRE_COURS(TOrdreModifierDomaineCoursDeCours, KORVALE_PARAMETRE_DOMAINES)
  TOrdreModifierDomaineCoursDeCours(uint32_t cours, TArrayOfDomaine* domaines);
  TResultat* Traiter() override;
};
KORVALE_ORDRE_COURS(TOrdreModifierDomaineAppelDeCours, KORVALE_PARAMETRE_DOMAINES)
  TOrdreModifierDomaineAppelDeCours(uint32_t cours, TArrayOfDomaine* domaines);
  TResultat* Traiter() override;
};
KORVALE_ORDRE_COURS(TOrdreModifierDomaineCoursEtAppelDeCours, KORVALE_PARAMETRE_DOMAINES)
  TOrdreModifierDomaineCoursEtAppelDeCours(uint32_t cours, TArrayOfDomaine* domaines);
  TResultat* Traiter() override;
};
KORVALE_ORDRE_COURS(TOrdreModifierPlaceDureeDeCours, , {"Place", "Cardinal", tkInteger, nullptr, 3, true},
                    {"Duree", "Cardinal", tkInteger, nullptr, 4, true})
  TOrdreModifierPlaceDureeDeCours(uint32_t cours, uint32_t place, uint32_t duree);
  TResultat* Traiter() override;
};
KORVALE_ORDRE_COURS(TOrdreModifierSemaineAppelDeCours, , {"Semaine", "Cardinal", tkInteger, nullptr, 3, true},
                    {"SaisieProf", "Boolean", tkEnumeration, nullptr, 4, true})
  TOrdreModifierSemaineAppelDeCours(uint32_t cours, uint32_t semaine, bool saisieProfesseur);
  TResultat* Traiter() override;
};
KORVALE_ORDRE_COURS(TOrdreModifierMatiereDeCours, , {"IdentMatiere", "Cardinal", tkInteger, nullptr, 3, true})
  TOrdreModifierMatiereDeCours(uint32_t cours, uint32_t matiere);  // a subject record number
  TResultat* Traiter() override;
};
KORVALE_ORDRE_COURS(TOrdreSupprimerCours)
  explicit TOrdreSupprimerCours(uint32_t cours);
  TResultat* Traiter() override;
};

#undef KORVALE_PARAMETRE_DOMAINES
#undef KORVALE_ORDRE_COURS

// Elements 0 .. n - 1 of an order's domains into `sortie`; false when the array holds fewer.
bool DomainesOrdre(TArrayOfDomaine* domaines, int32_t n, TypeDomaineHebdomadaire* sortie);
// The domain orders of the tables whose record holds one weekly domain at `offset`: the record of
// `ident` takes element 0 of `domaines` (absent record: `absent`; no element or a refused write:
// `echec`, nothing written).
TResultat* ModifierDomaineArticleOrdre(TTableDomaine& table, uint32_t ident, TArrayOfDomaine* domaines, uint16_t offset,
                                       const std::string& absent, const std::string& echec);

// Registers the order classes (start-up, from the course table's).
void InitialiserOrdresCours();

}  // namespace korvale
