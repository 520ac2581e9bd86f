#include "domain/structure/RelationsDatees.h"

#include "domain/structure/ContexteRequete.h"
#include "foundation/system/ListeNumeros.h"
#include "netbase/NetXiKor.h"

namespace korvale {

bool ChangerDateRelationsDateesListe(TContexteRequete& requete, const std::function<void(double date)>& changer) {
  const TTableDomaine& relations = requete.Table();
  const double date = requete.Reel(0);
  TTraitementEnCours traitement(requete.Code());
  TModificationBase modification;
  TTableDomaine::TPosition position(relations);
  for (uint32_t i = 1; i <= requete.Liste().nombre; ++i)
    if (LireArticleXi(relations.Xi(), DonnerElementListeNumeros(requete.Liste(), i))) changer(date);
  return true;
}

}  // namespace korvale
