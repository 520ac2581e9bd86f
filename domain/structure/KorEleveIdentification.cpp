#include "domain/structure/KorEleveIdentification.h"

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/text/TranslateurCle.h"

namespace korvale {

namespace {
}  // namespace

bool RechercherEleveParIdentite(const std::string& nom, const std::string& prenom, double naissance) {
  TArticleEleve modele{};
  modele.Nom.Ecrire(nom);
  modele.Prenom.Ecrire(prenom);
  modele.DateNaissance = naissance;
  return TableEleve().Rechercher(2, OctetsArticle(modele));
}

bool RechercherEleveParIdentifiantNational(const std::string& identifiant) {
  TArticleEleve modele{};
  modele.INE.Ecrire(identifiant);
  return TableEleve().Rechercher(6, OctetsArticle(modele));
}

bool DonnerEleveDeIdentSconet(int32_t ident, uint32_t& eleve) {
  eleve = 0;
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  TArticleEleve modele{};
  modele.IdentSconetT = ident;
  if (!t.Rechercher(12, OctetsArticle(modele))) return false;
  eleve = t.NumeroCourant();
  return true;
}

void AffecterIdentSconetEleve(int32_t ident, uint32_t eleve) {
  uint32_t detenteur = 0;
  if (ident != -1 && DonnerEleveDeIdentSconet(ident, detenteur) && detenteur != eleve)
    ExecuterOrdreEleves(TChampOrdreEleve::IdentSconetT, {detenteur}, static_cast<uint32_t>(-1));
  ExecuterOrdreEleves(TChampOrdreEleve::IdentSconetT, {eleve}, static_cast<uint32_t>(ident));
}

void TrouverEleveCorrespondant(const TArticleEleve& article, uint32_t ident, TTranslateurCle& translateur) {
  TTableDomaine& t = TableEleve();
  bool trouve = t.Rechercher(2, OctetsArticle(article));
  if (!trouve && !article.INE.EstVide()) trouve = t.Rechercher(6, OctetsArticle(article));
  if (!trouve && article.ELENOET != 0) trouve = t.Rechercher(3, OctetsArticle(article));
  if (trouve) translateur.AjouterTraduction(".ELE", ident, t.NumeroCourant());
}

}  // namespace korvale
