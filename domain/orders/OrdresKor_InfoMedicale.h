#pragma once
// The generated orders of the medical infos (domain/schoollife/KorInfoMedicale): the entity's
// description for the order templates (domain/orders/OrdresEntite.h) and its classes under their
// wire names. Coded results carry module 162.
#include "domain/orders/OrdresEntite.h"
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
  static constexpr const char* NomCreerParDefaut = "TOrdreCreerInfosMedicalesParDefaut";
  static constexpr const char* NomCreerSurModele = "TOrdreCreerInfoMedicaleSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerInfoMedicale";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerInfoMedicale";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauInfosMedicales";
  // The 23 default infos, those missing only.
  static TResultat* CreerParDefaut(uint8_t genre);
  // The relations that carry the info, deleted first in one array order.
  static void MettreAJourDependants(uint32_t info, uint8_t genre);
  // A default info is deleted only when forced.
  static bool EstProtege(const uint8_t* article);
};
struct TModifierLibelleInfoMedicale {
  using Entite = TEntiteInfoMedicale;
  static constexpr const char* Nom = "TOrdreModifierLibelleInfoMedicale";
  static constexpr TParametreEntite Parametre = {"Libelle", TTypeParametreEntite::Texte, ChampInfoMedicale::Libelle};
  // A default info keeps its label (its food flag may change).
  static bool EstModificationInterdite(const uint8_t* article) { return TEntiteInfoMedicale::EstProtege(article); }
};
struct TModifierAlimentaireInfoMedicale {
  using Entite = TEntiteInfoMedicale;
  static constexpr const char* Nom = "TOrdreModifierAlimentaireInfoMedicale";
  static constexpr TParametreEntite Parametre = {"Alimentaire", TTypeParametreEntite::Booleen,
                                                 ChampInfoMedicale::Alimentaire};
};

using TOrdreCreerInfosMedicalesParDefaut = TOrdreCreerParDefautEntite<TEntiteInfoMedicale>;
using TOrdreCreerInfoMedicaleSurModele = TOrdreCreerSurModeleEntite<TEntiteInfoMedicale>;
using TOrdreCreerInfoMedicale = TOrdreCreerEntite<TEntiteInfoMedicale>;
using TOrdreModifierLibelleInfoMedicale = TOrdreModifierChampEntite<TModifierLibelleInfoMedicale>;
using TOrdreModifierAlimentaireInfoMedicale = TOrdreModifierChampEntite<TModifierAlimentaireInfoMedicale>;
using TOrdreSupprimerInfoMedicale = TOrdreSupprimerEntite<TEntiteInfoMedicale>;
using TOrdreSupprimerTableauInfosMedicales = TOrdreSupprimerTableauEntite<TEntiteInfoMedicale>;

// The order classes above are compiled once, in KorInfoMedicale.cpp.
#define KORVALE_ORDRES_INFO_MEDICALE(prefixe)                                 \
  prefixe class TOrdreCreerParDefautEntite<TEntiteInfoMedicale>;              \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteInfoMedicale>;              \
  prefixe class TOrdreCreerEntite<TEntiteInfoMedicale>;                       \
  prefixe class TOrdreModifierChampEntite<TModifierLibelleInfoMedicale>;      \
  prefixe class TOrdreModifierChampEntite<TModifierAlimentaireInfoMedicale>;  \
  prefixe class TOrdreSupprimerEntite<TEntiteInfoMedicale>;                   \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteInfoMedicale>;
KORVALE_ORDRES_INFO_MEDICALE(extern template)

}  // namespace korvale
