#pragma once
// The generated orders of the medical infos (domain/schoollife/KorInfoMedicale): the entity's
// description for the order templates (domain/orders/OrdresEntite.h) and its classes under their
// wire names. Coded results carry module 162.
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorInfoMedicale.h"

namespace korvale {

#define CHAMPS_INFO_MEDICALE(X) \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(TypeInfo, champ::Valeur) X(Alimentaire, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampInfoMedicale, TArticleInfoMedicale, CHAMPS_INFO_MEDICALE)
#undef CHAMPS_INFO_MEDICALE

struct TEntiteInfoMedicale {
  static constexpr const char* Extension = ".IFM";
  static constexpr uint32_t Module = MODULE_INFO_MEDICALE;
  static constexpr int32_t CleUnique = 3;  // the type, then the label
  static constexpr TParametreEntite ParametresCreation[] = {
      {"_TypeInfo", TTypeParametreEntite::Entier, ChampInfoMedicale::TypeInfo},
      {"Libelle", TTypeParametreEntite::Texte, ChampInfoMedicale::Libelle},
      {"Alimentaire", TTypeParametreEntite::Booleen, ChampInfoMedicale::Alimentaire}};
  // The 23 default infos, those missing only.
  static TResultat* CreerParDefaut(uint8_t genre);
  // The relations that carry the info, deleted first in one array order.
  static void MettreAJourDependants(uint32_t info, uint8_t genre);
  // A default info is deleted only when forced.
  static bool EstProtege(const uint8_t* article);
};
struct TModifierLibelleInfoMedicale {
  static constexpr TParametreEntite Parametre = {"Libelle", TTypeParametreEntite::Texte, ChampInfoMedicale::Libelle};
  // A default info keeps its label (its food flag may change).
  static bool EstModificationInterdite(const uint8_t* article) { return TEntiteInfoMedicale::EstProtege(article); }
};

#define ORDRES_INFO_MEDICALE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                  \
  ORDRE(t, TOrdreCreerInfosMedicalesParDefaut, TOrdreCreerParDefautEntite<TEntiteInfoMedicale>)      \
  ORDRE(t, TOrdreCreerInfoMedicaleSurModele, TOrdreCreerSurModeleEntite<TEntiteInfoMedicale>)        \
  ORDRE(t, TOrdreCreerInfoMedicale, TOrdreCreerEntite<TEntiteInfoMedicale>)                          \
  PROPRE(t, TModifierLibelleInfoMedicale, TOrdreModifierLibelleInfoMedicale)                         \
  CHAMP(t, TModifierAlimentaireInfoMedicale, TOrdreModifierAlimentaireInfoMedicale, "Alimentaire",   \
      Booleen, Alimentaire)                                                                          \
  ORDRE(t, TOrdreSupprimerInfoMedicale, TOrdreSupprimerEntite<TEntiteInfoMedicale>)                  \
  ORDRE(t, TOrdreSupprimerTableauInfosMedicales, TOrdreSupprimerTableauEntite<TEntiteInfoMedicale>)
KORVALE_DECLARER_ORDRES(ORDRES_INFO_MEDICALE, TEntiteInfoMedicale, ChampInfoMedicale)

}  // namespace korvale
