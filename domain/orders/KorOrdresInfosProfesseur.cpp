/*
 * Writes single fields of the teacher information and subject records, and connects two kinds of
 * order to the hooks of those domains. No write function receives an ident: each works on the
 * current record of its table, which the calling order must have set. The whole record is copied,
 * one field changed and the whole handed back, so the other fields return as they were read.
 */
#include "domain/orders/KorOrdresInfosProfesseur.h"

#include "domain/structure/KorInfosProfesseur.h"
#include "domain/structure/KorMatiere.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_INFOS_PROFESSEUR)

namespace ordres_infos_professeur {

TTableDomaine& TableInfos() { return TableInfosProfesseur(); }
TTableDomaine& TableMatieres() { return TableMatiere(); }

bool EcrireAdresse(int32_t ligne, const std::string& texte) {
  TArticleInfosProfesseur a = ArticleDe<TArticleInfosProfesseur>(TableInfos());
  TTexteCourt<32>* lignes[] = {&a.Adresse1, &a.Adresse2, &a.Adresse3, &a.Adresse4};
  if (ligne < 1 || ligne > 4) return false;
  lignes[ligne - 1]->Ecrire(texte);
  return TableInfos().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}

// The value is a country record number: one that designates nothing is refused (0: none).
bool EcrirePays(uint32_t pays) {
  if (!ExisteDansTableDomaine(".PAY", pays)) return false;
  TArticleInfosProfesseur a = ArticleDe<TArticleInfosProfesseur>(TableInfos());
  a.NumeroPays = pays;
  return TableInfos().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}

bool EcrireLibelleLong(const std::string& texte) {
  TArticleMatiere a = MatiereCourante();
  a.LibelleLong.Ecrire(texte);
  return TableMatieres().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}

bool EcrireCodeSconet(const std::string& texte) {
  TArticleMatiere a = MatiereCourante();
  a.CodeSconet.Ecrire(texte);
  return TableMatieres().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}

}  // namespace ordres_infos_professeur

void InitialiserOrdresInfosProfesseur() {
  KORVALE_ENREGISTRER_ORDRES(ORDRES_INFOS_PROFESSEUR)
  ModificationAdresseInfosProfesseur().Installer(
      "KorOrdresInfosProfesseur", [](uint32_t reference, int32_t ligne, const std::string& adresse) {
        return ExecuterOrdreAdresseParIdent<TChampInfosProfesseur>(TableInfosProfesseur(), ligne, reference, adresse);
      });
  // Of the two subject orders only the SCONET code gets a hook here; the long label's order is
  // registered and nothing more. The order's `Parametrer` takes a view and cuts it, so "ABCDEFGH"
  // travels as "ABCDEF".
  CrochetsMatiere().OrdreModifierCodeSconet.Installer("KorOrdresInfosProfesseur", [](uint32_t matiere, const std::string& code) {
    return ExecuterOrdreChampParIdent<TOrdreModifierCodeSconetMatiere>(TableMatiere(), matiere, std::string_view(code));
  });
}

}  // namespace korvale
