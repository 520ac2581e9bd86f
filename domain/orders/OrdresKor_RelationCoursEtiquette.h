#pragma once
// The generated orders of the course-label relations (domain/reference/KorRelationCoursEtiquette):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its
// classes under their wire names. Coded results carry module 158. A creation answers code 30
// when its course is not in the course table, 104 when its label is not in the label table
// (each with the record number given), 11 when a reference did not convert on the way, 37 with
// the relation of the same course, label and week, and 5 when the table refuses it (another
// label already holds the course that week).
#include "domain/orders/OrdresListe.h"
#include "domain/reference/KorRelationCoursEtiquette.h"

namespace korvale {

#define CHAMPS_RELATION_COURS_ETIQUETTE(X)                                                      \
  X(Ident, champ::Valeur) X(Cours, champ::Reference(".COU", "Cours r\xE9" "f\xE9renc\xE9 inexistant").Cascade()) \
  X(Etiquette, champ::Reference(".ECO", "Etiquette Cours Inexistante").Cascade()) X(Semaine, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationCoursEtiquette, TArticleRelationCoursEtiquette, CHAMPS_RELATION_COURS_ETIQUETTE)
#undef CHAMPS_RELATION_COURS_ETIQUETTE

struct TEntiteRelationCoursEtiquette {
  static constexpr const char* Extension = ".RCL";
  static constexpr uint32_t Module = MODULE_RELATION_COURS_ETIQUETTE;
  static constexpr int32_t CleUnique = 2;  // course, label and week
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroCours", TTypeParametreEntite::Reference, ChampRelationCoursEtiquette::Cours},
      {"NumeroEtiquette", TTypeParametreEntite::Reference, ChampRelationCoursEtiquette::Etiquette},
      {"Semaine", TTypeParametreEntite::Cardinal, ChampRelationCoursEtiquette::Semaine}};
  // The course (code 30) and the label (code 104) of the model exist.
  static void VerifierReferences(const uint8_t* modele);
};

#define ORDRES_RELATION_COURS_ETIQUETTE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                     \
  ORDRE(t, TOrdreCreerRelationCoursEtiquetteSurModele, TOrdreCreerSurModeleEntite<TEntiteRelationCoursEtiquette>)  \
  ORDRE(t, TOrdreCreerRelationCoursEtiquette, TOrdreCreerEntite<TEntiteRelationCoursEtiquette>)                    \
  ORDRE(t, TOrdreSupprimerRelationCoursEtiquette, TOrdreSupprimerEntite<TEntiteRelationCoursEtiquette>)            \
  ORDRE(t, TOrdreSupprimerTableauRelationsCoursEtiquette,                                                          \
      TOrdreSupprimerTableauEntite<TEntiteRelationCoursEtiquette>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_COURS_ETIQUETTE, TEntiteRelationCoursEtiquette, ChampRelationCoursEtiquette)

}  // namespace korvale
