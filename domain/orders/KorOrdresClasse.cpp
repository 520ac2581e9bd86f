/*
 * Changes the personalised-transcript flag and the transcript template of classes. The single and
 * the array flag orders both end in EcrireRelevePersonnalise, which rewrites whichever class is
 * current, so the class has to be found first. Start-up also installs hooks that take record
 * numbers, turn them into idents and execute the matching order.
 */
#include "domain/orders/KorOrdresClasse.h"

#include "domain/structure/KorClasse.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_CLASSE)

namespace ordres_classe {
TTableDomaine& Table() { return TableClasse(); }
bool EcrireRelevePersonnalise(bool valeur) {
  // The whole record is copied, so the fields other than the flag are written back as they were.
  TArticleClasse a = ClasseCourante();
  a.RelevePersonnalise = valeur ? 1 : 0;
  return TableClasse().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}
}  // namespace ordres_classe

TResultat* TOrdreModifierRelevePersonnaliseTableauClasses::Traiter() {
  TModificationBase modification;
  const bool valeur = LireParametreBooleen(3);
  // The lambda ignores its argument and writes to the current class, so it relies on the table
  // standing on the ident being handled.
  return TraiterTableauIdentsOrdre(GetTableauIdent(2), TableClasse().Xi(), "TOrdreModifierRelevePersonnaliseTableauClasses",
                                   "La classe %s n'a pas \xE9t\xE9 modifi\xE9!",
                                   [valeur](uint32_t) { return ordres_classe::EcrireRelevePersonnalise(valeur); });
}

TResultat* TOrdreModifierMaquetteReleveClasse::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableClasse();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire("Impossible de modifier un article inexistant (TOrdreModifierMaquetteReleveClasse)");
  const TTableDomaine* maquettes = DonnerTableDomaine(".MRQ");
  const uint32_t ident = LireParametreCardinal(3);
  const uint32_t maquette = ident != 0 && maquettes != nullptr ? maquettes->DonnerReference(ident) : 0;
  // Tested after the class lookup: an unknown class is still an error, while an unknown template
  // ends quietly with no write.
  if (maquette == 0) return nullptr;
  TArticleClasse a = ClasseCourante();
  a.Maquette = maquette;
  if (!t.ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false))
    return ErreurTemporaire("Impossible de changer la MaquetteReleve");
  return nullptr;
}

void InitialiserOrdresClasse() {
  KORVALE_ENREGISTRER_ORDRES(ORDRES_CLASSE)
  EnregistrerClassesOrdres<TOrdreModifierRelevePersonnaliseTableauClasses, TOrdreModifierMaquetteReleveClasse>();
  CrochetsClasse().ModifierRelevePersonnalise.Installer("KorOrdresClasse", [](uint32_t classe, uint8_t valeur) {
    return ExecuterOrdreChampParIdent<TOrdreModifierRelevePersonnaliseClasse>(TableClasse(), classe, valeur != 0);
  });
  CrochetsClasse().ModifierMaquetteReleve.Installer("KorOrdresClasse", [](uint32_t classe, uint32_t maquette) {
    const TTableDomaine* maquettes = DonnerTableDomaine(".MRQ");
    // Template 0 stays ident 0, which Traiter takes as nothing to write.
    const uint32_t ident = maquette != 0 && maquettes != nullptr ? maquettes->DonnerIdent(maquette) : 0;
    return ExecuterOrdreKorVale<TOrdreModifierMaquetteReleveClasse>(TableClasse().DonnerIdent(classe), ident);
  });
}

}  // namespace korvale
