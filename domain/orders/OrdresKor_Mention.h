#pragma once
// The generated orders of the report-card mentions (domain/grades/KorMention): the entity's
// description for the order templates (domain/orders/OrdresEntite.h) and its classes under their
// wire names. Coded results carry module 160.
#include "domain/grades/KorMention.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

#define CHAMPS_MENTION(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampMention, TArticleMention, CHAMPS_MENTION)
#undef CHAMPS_MENTION

struct TEntiteMention {
  static constexpr const char* Extension = ".MET";
  static constexpr uint32_t Module = MODULE_MENTION;
  static constexpr int32_t CleUnique = 3;  // the label
  static constexpr TParametreEntite ParametresCreation[] = {{"Libelle", TTypeParametreEntite::Texte, ChampMention::Libelle}};
  // The four default mentions, those missing only.
  static TResultat* CreerParDefaut(uint8_t genre);
  // The relations that give the mention, deleted first in one array order.
  static void MettreAJourDependants(uint32_t mention, uint8_t genre);
};

#define ORDRES_MENTION(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                 \
  ORDRE(t, TOrdreCreerMentionsParDefaut, TOrdreCreerParDefautEntite<TEntiteMention>)          \
  ORDRE(t, TOrdreCreerMentionSurModele, TOrdreCreerSurModeleEntite<TEntiteMention>)           \
  ORDRE(t, TOrdreCreerMention, TOrdreCreerEntite<TEntiteMention>)                             \
  CHAMP(t, TModifierLibelleMention, TOrdreModifierLibelleMention, "Libelle", Texte, Libelle)  \
  ORDRE(t, TOrdreSupprimerMention, TOrdreSupprimerEntite<TEntiteMention>)                     \
  ORDRE(t, TOrdreSupprimerTableauMentions, TOrdreSupprimerTableauEntite<TEntiteMention>)
KORVALE_DECLARER_ORDRES(ORDRES_MENTION, TEntiteMention, ChampMention)

}  // namespace korvale
