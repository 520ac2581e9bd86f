#pragma once
// The infirmary's two label tables: the medical symptoms a student shows (".SYM",
// "SYMPTOMEMEDICAL", KorSymptomeMedical) and the acts the nurse performs (".ACM",
// "ACTEMEDICAL", KorActeMedical). A visit (KorPassageInfirmerie) names at most one of each.
//
// Both are label tables changed through their generated orders (domain/orders/TableLibelle.h):
// a label of at most 40 characters, 48 bytes on file, a default order (which creates nothing
// unless the table has default records). What the family adds, given E::ChampPassage (the
// visits' field that names a record of the table) and E::TOrdreEffacerDansPassages (the visits'
// array order that sets that field): deleting a record first clears it from the visits that
// name it (one array order; a failure there refuses the deletion with code 9), and a record
// named by a visit is in use.
// Main thread only.
#include <cstdint>

#include "domain/orders/OrdresKor_PassageInfirmerie.h"
#include "domain/orders/TableLibelle.h"

namespace korvale {

using TArticleLibelleMedical = TArticleLibelle<40>;

namespace libelles_medicaux {

template <class E>
bool EstUtilise() {
  return !DonnerPassagesInfirmerieParReference(E::ChampPassage, libelles::TTable<E>::Moteur().NumeroCourant())
              .empty();
}
// The visits that name the record get none, in one array order with the deletion's genre.
template <class E>
void EffacerDansPassages(uint32_t numero, uint8_t genre) {
  ordres_entite::ExecuterDependantsIci<typename E::TOrdreEffacerDansPassages>(
      DonnerPassagesInfirmerieParReference(E::ChampPassage, numero), genre,
      [](TSerializable& ordre) { ordre.EcrireParametreCardinal(2, 0); });
}

}  // namespace libelles_medicaux

// The order entity of one table (KORVALE_ENTITE_LIBELLE) with the family's members, from its
// singular and plural (SymptomeMedical, SymptomesMedicals), and its default order
// TOrdreCreer<Pluriel>ParDefaut. The trailing members are the table's own (its default records,
// its protection). The classes are compiled once, in the table's unit
// (KORVALE_DEFINIR_ROUTINES_LIBELLE_MEDICAL).
#define KORVALE_ENTITE_LIBELLE_MEDICAL(Entite, Pluriel, extension, nom, module, ...)                        \
  KORVALE_ENTITE_LIBELLE(                                                                                 \
      Entite, Pluriel, extension, nom, module, 40, 48,                                                    \
      static constexpr uint32_t TArticlePassageInfirmerie::*ChampPassage =                                \
          &TArticlePassageInfirmerie::Numero##Entite;                                                     \
      using TOrdreEffacerDansPassages = TOrdreModifierChampTableauEntite<TModifier##Entite##PassageInfirmerie>; \
      static void MettreAJourDependants(uint32_t numero, uint8_t genre) {                                 \
        libelles_medicaux::EffacerDansPassages<TEntite##Entite>(numero, genre);                           \
      } static constexpr const char* NomCreerParDefaut = "TOrdreCreer" #Pluriel "ParDefaut";             \
      __VA_ARGS__)                                                                                        \
  using TOrdreCreer##Pluriel##ParDefaut = TOrdreCreerParDefautEntite<TEntite##Entite>;                    \
  extern template class TOrdreCreerParDefautEntite<TEntite##Entite>;

// The routines of one table (KORVALE_DECLARER_ROUTINES_LIBELLE) and the family's own: the
// current record, whether it is in use, whether it may not go, and the default records.
#define KORVALE_DECLARER_ROUTINES_LIBELLE_MEDICAL(Entite, Pluriel)                                         \
  KORVALE_DECLARER_ROUTINES_LIBELLE(Entite)                                                               \
  TArticleLibelleMedical& Entite##Courant();                                                              \
  bool Est##Entite##Utilise();                                                                            \
  bool Est##Entite##NonSupprimable();                                                                     \
  bool Creer##Pluriel##ParDefaut(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

#define KORVALE_DEFINIR_ROUTINES_LIBELLE_MEDICAL(Entite, Pluriel)                                          \
  template class TOrdreCreerParDefautEntite<TEntite##Entite>;                                             \
  KORVALE_DEFINIR_ROUTINES_LIBELLE(Entite)                                                                \
  TArticleLibelleMedical& Entite##Courant() { return ArticleDe<TArticleLibelleMedical>(Table##Entite()); } \
  bool Est##Entite##Utilise() { return libelles_medicaux::EstUtilise<TEntite##Entite>(); }               \
  bool Est##Entite##NonSupprimable() { return Est##Entite##ParDefaut() || Est##Entite##Utilise(); }       \
  bool Creer##Pluriel##ParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {                      \
    return ExecuterOrdreEntite(Creer<TOrdreCreer##Pluriel##ParDefaut>(genre), resultat);                  \
  }

}  // namespace korvale
