/*
 * Creates disciplines and changes their code or label inside a modification bracket: a creation
 * fills a blank record and answers with its new ident, a text change finds the record by ident and
 * writes the field its template argument names.
 */
#include "domain/orders/KorOrdresDiscipline.h"

#include "domain/reference/KorDiscipline.h"
#include "netbase/NetXiKor.h"

namespace korvale {

TTableDomaine& TSuppressionDiscipline::Table() { return TableDiscipline(); }

TOrdreCreerDiscipline::TOrdreCreerDiscipline(std::string_view code, std::string_view libelle) {
  EcrireParametreCardinal(2, 0);
  EcrireParametreString(3, std::string(code.substr(0, 8)));
  EcrireParametreString(4, std::string(libelle.substr(0, 15)));
}

TResultat* TOrdreCreerDiscipline::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableDiscipline();
  TArticleDiscipline a{};
  a.Code.Ecrire(LireParametreString(3));
  a.Libelle.Ecrire(LireParametreString(4));
  // The literal is split after \xE9 because the following e is a hexadecimal digit and would be
  // taken into the escape.
  if (!t.Creer(reinterpret_cast<const uint8_t*>(&a))) return ErreurTemporaire("Impossible de cr\xE9" "er le Discipline");
  EcrireParametreCardinal(2, t.IdentCourant());
  return nullptr;
}

template <class F>
TResultat* TOrdreModifierTexteDiscipline<F>::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableDiscipline();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurTemporaire(std::string("Impossible de modifier un article inexistant (") + ClassName() + ")");
  if (!t.ModifierTexte(F::Champ, LireParametreString(3), OP_MODIFIER_ARTICLE)) return ErreurTemporaire(F::Echec);
  return nullptr;
}
// Must follow the body above: the template's Traiter is defined in this source, so its instances
// are compiled here.
KORVALE_INSTANCIER_ORDRES(ORDRES_DISCIPLINE)

void InitialiserOrdresDiscipline() {
  EnregistrerClassesOrdres<TOrdreCreerDiscipline>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_DISCIPLINE)
}

}  // namespace korvale
