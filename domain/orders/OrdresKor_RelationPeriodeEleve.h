#pragma once
// The generated orders of the period-student relations (domain/grades/KorRelationPeriodeEleve):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its
// classes under their wire names. Coded results carry module 161. The creation from fields
// carries the student as an ident and the period and mention as record numbers, as its peers
// send them; a period or a mention that designates no record where it runs answers code 11.
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

#define CHAMPS_RELATION_PERIODE_ELEVE(X)                                                            \
  X(Ident, champ::Valeur) X(Periode, champ::Reference(".PER").Cascade()) X(Eleve, champ::Reference(".ELE").Effacer()) \
  X(Mention, champ::Reference(".MET").Effacer()) X(Commentaire, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampRelationPeriodeEleve, TArticleRelationPeriodeEleve, CHAMPS_RELATION_PERIODE_ELEVE)
#undef CHAMPS_RELATION_PERIODE_ELEVE

struct TEntiteRelationPeriodeEleve {
  static constexpr const char* Extension = ".RPE";
  static constexpr uint32_t Module = MODULE_RELATION_PERIODE_ELEVE;
  static constexpr int32_t CleUnique = 3;  // student and period
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Eleve},
      {"NumeroPeriode", TTypeParametreEntite::Cardinal, ChampRelationPeriodeEleve::Periode},
      {"NumeroMention", TTypeParametreEntite::Cardinal, ChampRelationPeriodeEleve::Mention}};
  // A relation names a student (code 44 otherwise) and a period (code 11).
  static void VerifierModele(const uint8_t* modele);
};

// The report-card screens' orders: a mention (with a comment) given to a student for a period,
// every reference an ident on the wire, through the relation's creation from a model; and the
// deletion of the order's relation, whose three parameters travel but are not used.
struct TEntiteMentionEleveSurPeriode : TEntiteRelationPeriodeEleve {
  using Modele = TEntiteRelationPeriodeEleve;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroMention", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Mention},
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Eleve},
      {"NumeroPeriode", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Periode},
      {"Commentaire", TTypeParametreEntite::Texte, ChampRelationPeriodeEleve::Commentaire}};
  static constexpr TParametreEntite ParametresSuppression[] = {
      {"NumeroMention", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Mention},
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Eleve},
      {"NumeroPeriode", TTypeParametreEntite::Reference, ChampRelationPeriodeEleve::Periode}};
};

#define ORDRES_RELATION_PERIODE_ELEVE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                        \
  ORDRE(t, TOrdreCreerRelationPeriodeEleveSurModele, TOrdreCreerSurModeleEntite<TEntiteRelationPeriodeEleve>)       \
  ORDRE(t, TOrdreCreerRelationPeriodeEleve, TOrdreCreerEntite<TEntiteRelationPeriodeEleve>)                         \
  CHAMP(t, TModifierPeriodeRelationPeriodeEleve, TOrdreModifierPeriodeRelationPeriodeEleve,                         \
      "NumeroPeriode", Reference, Periode)                                                                          \
  CHAMP(t, TModifierMentionRelationPeriodeEleve, TOrdreModifierMentionRelationPeriodeEleve,                         \
      "NumeroMention", Reference, Mention)                                                                          \
  CHAMP(t, TModifierCommentaireRelationPeriodeEleve, TOrdreModifierCommentaireRelationPeriodeEleve,                 \
      "Commentaire", Texte, Commentaire)                                                                            \
  ORDRE(t, TOrdreSupprimerRelationPeriodeEleve, TOrdreSupprimerEntite<TEntiteRelationPeriodeEleve>)                 \
  ORDRE(t, TOrdreSupprimerTableauRelationsPeriodeEleve, TOrdreSupprimerTableauEntite<TEntiteRelationPeriodeEleve>)  \
  ORDRE(t, TOrdreAjouterMentionALEleveSurLaPeriode, TOrdreCreerEntite<TEntiteMentionEleveSurPeriode>)               \
  ORDRE(t, TOrdreSupprimerMentionDeLEleveSurLaPeriode, TOrdreSupprimerEntite<TEntiteMentionEleveSurPeriode>)
KORVALE_DECLARER_ORDRES(ORDRES_RELATION_PERIODE_ELEVE, TEntiteRelationPeriodeEleve, ChampRelationPeriodeEleve)

}  // namespace korvale
