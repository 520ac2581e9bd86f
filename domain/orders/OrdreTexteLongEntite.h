#pragma once
// The generated change of a long-text field (a label, an observation, a comment kept in the
// long-text store, KorTexteLong): one order class per field, from the field's description `C`:
//   C::Entite    the entity (OrdresEntite.h: Extension, Module, optional EstModificationInterdite)
//   C::Nom       the wire class name
//   C::NomNumero the published name of parameter 2, the ident of the text being replaced
//   C::NomTexte  the published name of parameter 3, the new text
//   C::Champ     the record's field (a reference to ".TLG")
// Processing: 3 when the record is absent, 8 when its changes are forbidden; 11 when the text
// named by parameter 2 is not the record's own (an ident that did not convert, or another
// record's text), so an order never orphans the record's text nor rewrites another record's;
// then the text is stored over the record's chain (new chain when it has none, rewritten when
// it differs, deleted when the new text is empty) and the record rewritten (4 on failure).
// Main thread only.
#include <cstdint>
#include <span>
#include <string>

#include "domain/orders/OrdresEntite.h"
#include "domain/reference/KorTexteLong.h"
#include "foundation/values/Octets.h"

namespace korvale {

template <class C>
struct TParametresTexteLongEntite {
  static constexpr const char* Extension = TNomsChangement<C>::Entite::Extension;
  static constexpr TParametreEntite LISTE[] = {{C::NomNumero, TTypeParametreEntite::Reference, C::Champ},
                                              {C::NomTexte, TTypeParametreEntite::Texte, AUCUN_CHAMP}};
  static std::span<const TParametreEntite> Liste() { return LISTE; }
};

template <class C>
class TOrdreModifierTexteLongEntite
    : public TOrdreParametresEntite<TOrdreDBReseauUnitaire, TParametresTexteLongEntite<C>> {
  using D = typename TNomsChangement<C>::Entite;
  using TBase = TOrdreParametresEntite<TOrdreDBReseauUnitaire, TParametresTexteLongEntite<C>>;
  KORVALE_CLASSE_NOMMEE(TOrdreModifierTexteLongEntite, TBase,
                        KORVALE_NOM_VERBE(TOrdreModifierTexteLongEntite, TNomsChangement<C>::Nom))
 public:
  TOrdreModifierTexteLongEntite(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TBase(temporaire, conteneur, detruireAZero) {}
  // On the table's current record: `numero`, the text's first piece (record number, 0: none).
  TOrdreModifierTexteLongEntite(uint32_t numero, const std::string& texte, uint8_t genre)
      : TBase(ordres_entite::TableObjet(D::Extension), genre) {
    this->EcrireParametreCardinal(2, numero);
    this->EcrireParametreString(3, texte);
  }

  TResultat* Traiter() override {
    TTableDomaine& table = ordres_entite::Table(D::Extension);
    TGardePositionXi position(table.Xi());
    return ordres_entite::TraiterAvecCodes(D::Module, [&]() -> TResultat* {
      const uint32_t article = this->article_;
      ordres_entite::LireArticleModifiable<D>(table, article);
      const uint16_t offset = table.Description().Champs[size_t(C::Champ)].Offset;
      const uint32_t propre = octets_le::LireU32(table.Article() + offset);
      const uint32_t numero = this->LireParametreCardinal(2);
      if (this->erreurIdent_ || (numero != 0 && numero != propre)) LeverExceptionResultatParCode(11, numero);
      if (this->genre_ == 1) return nullptr;
      const std::string texte = this->LireParametreString(3);
      const uint32_t reference = AffecterTexteLong(propre, texte);
      if (!LireArticleXi(table.Xi(), article)) LeverExceptionResultatParCode(3, article);
      if (reference == 0 && !texte.empty()) LeverExceptionResultatParCode(4, article);
      octets_le::EcrireU32(table.Article() + offset, reference);
      ordres_entite::ModifierArticleCourant(table);
      return nullptr;
    });
  }
};

}  // namespace korvale
