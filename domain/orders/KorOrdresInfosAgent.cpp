/*
 * Writes one field at a time into the staff information record on which the table currently
 * stands, and gives callers functions that run the matching orders from a record number. The write
 * functions receive no ident, so the order that calls them must have placed the table on the right
 * record first. Each takes a copy of the whole record, changes one field in it and writes it back.
 */
#include "domain/orders/KorOrdresInfosAgent.h"

#include "domain/reference/KorInfosAgent.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_INFOS_AGENT)

namespace ordres_infos_agent {

bool EcrireAdresse(int32_t ligne, const std::string& texte) {
  TArticleInfosAgent a = InfosAgentCourant();
  TTexteCourt<32>* lignes[] = {&a.Adresse1, &a.Adresse2, &a.Adresse3, &a.Adresse4};
  if (ligne < 1 || ligne > 4) return false;
  lignes[ligne - 1]->Ecrire(texte);
  return ModifierInfosAgentCourant(a);
}

// The engine refuses a country record that does not exist (0: none passes).
bool EcrirePays(uint32_t pays) {
  TArticleInfosAgent a = InfosAgentCourant();
  a.Pays = pays;
  // The existence test stands left of the &&, so a refused country never reaches the write; only
  // the local copy has changed.
  return ExisteDansTableDomaine(".PAY", pays) && ModifierInfosAgentCourant(a);
}

bool EcrireExpediteurs(uint8_t expediteurs) {
  TArticleInfosAgent a = InfosAgentCourant();
  a.ExpediteursAutorises = expediteurs;
  return ModifierInfosAgentCourant(a);
}

TTableDomaine& Table() { return TableInfosAgent(); }

}  // namespace ordres_infos_agent

namespace {
template <class TOrdre, class V>
bool ExecuterOrdreChampInfosAgent(uint32_t numero, const V& valeur) {
  return ExecuterOrdreChampParIdent<TOrdre>(TableInfosAgent(), numero, valeur);
}
}  // namespace

bool ExecuterOrdreAdresseInfosAgent(int32_t ligne, uint32_t numero, std::string_view texte) {
  return ExecuterOrdreAdresseParIdent<TChampInfosAgent>(TableInfosAgent(), ligne, numero, texte);
}
bool ExecuterOrdrePaysInfosAgent(uint32_t numero, uint32_t pays) {
  return ExecuterOrdreChampInfosAgent<TOrdreModifierPaysInfosAgent>(numero, pays);
}
bool ExecuterOrdreExpediteursInfosAgent(uint32_t numero, uint8_t expediteurs) {
  return ExecuterOrdreChampInfosAgent<TOrdreModifierExpediteursAutorisesInfosAgent>(numero, expediteurs);
}

void InitialiserOrdresInfosAgent() {
  KORVALE_ENREGISTRER_ORDRES(ORDRES_INFOS_AGENT)
}

}  // namespace korvale
