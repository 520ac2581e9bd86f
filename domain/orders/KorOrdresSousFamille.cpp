#include "domain/orders/KorOrdresSousFamille.h"

#include "domain/reference/KorFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_SOUS_FAMILLE)
TTableDomaine& TSuppressionSousFamille::Table() { return TableSousFamille(); }

namespace {
// The failure of a change whose sub-family does not exist.
TErreur* ErreurSousFamilleInexistante(const char* ordre) {
  return ErreurTemporaire(std::string("Impossible de modifier un article inexistant (") + ordre + ")");
}
}  // namespace

TOrdreCreerSousFamille::TOrdreCreerSousFamille(uint32_t identFamille, const std::string& nom) {
  EcrireParametreCardinal(2, identFamille);
  EcrireParametreString(3, nom);
  EcrireParametreCardinal(4, 0);
}

TResultat* TOrdreCreerSousFamille::Traiter() {
  TModificationBase modification;
  TTableDomaine& familles = TableFamille();
  TTableDomaine::TPosition position(familles);
  if (!familles.RechercherParIdent(LireParametreCardinal(2))) return ErreurTemporaire("la famille n'existe pas!");
  TArticleSousFamille a{};
  a.Famille = familles.NumeroCourant();
  a.Nom.Ecrire(LireParametreString(3));
  TTableDomaine& t = TableSousFamille();
  if (!t.Creer(reinterpret_cast<const uint8_t*>(&a))) return ErreurTemporaire("Impossible de cr\xE9" "er la sousfamille");
  EcrireParametreCardinal(4, t.IdentCourant());
  return nullptr;
}

TOrdreModifierNomSousFamille::TOrdreModifierNomSousFamille(uint32_t identSousFamille, const std::string& nom) {
  EcrireParametreCardinal(2, identSousFamille);
  EcrireParametreString(3, nom);
}

TResultat* TOrdreModifierNomSousFamille::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableSousFamille();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurSousFamilleInexistante("TOrdreModifierNomSousFamille");
  if (!t.ModifierTexte(ChampSousFamille::Nom, LireParametreString(3), OP_MODIFIER_ARTICLE))
    return ErreurTemporaire("Impossible de renommer la sousfamille");
  return nullptr;
}

TOrdreModifierFamilleSousFamille::TOrdreModifierFamilleSousFamille(uint32_t identSousFamille, uint32_t identFamille) {
  EcrireParametreCardinal(2, identSousFamille);
  EcrireParametreCardinal(3, identFamille);
}

TResultat* TOrdreModifierFamilleSousFamille::Traiter() {
  TModificationBase modification;
  TTableDomaine& t = TableSousFamille();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(LireParametreCardinal(2)))
    return ErreurSousFamilleInexistante("TOrdreModifierFamilleSousFamille");
  const uint32_t famille = TableFamille().DonnerReference(LireParametreCardinal(3));
  if (famille == 0) return nullptr;
  if (!t.ModifierChamp(ChampSousFamille::Famille, &famille, OP_MODIFIER_ARTICLE)) return ErreurTemporaire("Impossible de changer la famille");
  return nullptr;
}

void InitialiserOrdresSousFamille() {
  EnregistrerClassesOrdres<TOrdreCreerSousFamille, TOrdreModifierNomSousFamille, TOrdreModifierFamilleSousFamille>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_SOUS_FAMILLE)
}

}  // namespace korvale
