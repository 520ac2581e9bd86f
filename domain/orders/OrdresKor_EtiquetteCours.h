#pragma once
// The generated orders of the course labels (domain/reference/KorEtiquetteCours): the entity's
// description for the order templates (domain/orders/OrdresEntite.h) and its classes under
// their wire names. Coded results carry module 157. No label is protected or refused a change,
// so codes 8 and 38 never arise; a creation whose text a label already has (whatever its case)
// answers code 37 with that label.
#include "domain/orders/OrdresListe.h"
#include "domain/reference/KorEtiquetteCours.h"

namespace korvale {

#define CHAMPS_ETIQUETTE_COURS(X) X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampEtiquetteCours, TArticleEtiquetteCours, CHAMPS_ETIQUETTE_COURS)
#undef CHAMPS_ETIQUETTE_COURS

struct TEntiteEtiquetteCours {
  static constexpr const char* Extension = ".ECO";
  static constexpr uint32_t Module = MODULE_ETIQUETTE_COURS;
  static constexpr int32_t CleUnique = 2;  // the label
  static constexpr TParametreEntite ParametresCreation[] = {
      {"Libelle", TTypeParametreEntite::Texte, ChampEtiquetteCours::Libelle}};
};

#define ORDRES_ETIQUETTE_COURS(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                       \
  ORDRE(t, TOrdreCreerEtiquetteCoursSurModele, TOrdreCreerSurModeleEntite<TEntiteEtiquetteCours>)           \
  ORDRE(t, TOrdreCreerEtiquetteCours, TOrdreCreerEntite<TEntiteEtiquetteCours>)                             \
  CHAMP(t, TModifierLibelleEtiquetteCours, TOrdreModifierLibelleEtiquetteCours, "Libelle", Texte, Libelle)  \
  ORDRE(t, TOrdreSupprimerEtiquetteCours, TOrdreSupprimerEntite<TEntiteEtiquetteCours>)                     \
  ORDRE(t, TOrdreSupprimerTableauEtiquettesCours, TOrdreSupprimerTableauEntite<TEntiteEtiquetteCours>)
KORVALE_DECLARER_ORDRES(ORDRES_ETIQUETTE_COURS, TEntiteEtiquetteCours, ChampEtiquetteCours)

}  // namespace korvale
