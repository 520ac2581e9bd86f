#include "domain/structure/RelationsDatees.h"

#include "foundation/system/ListeNumeros.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"

namespace korvale {

uint8_t ChangerDateRelationsDateesListe(const TTableDomaine& relations, uint32_t code, uint32_t longueur,
                                        const uint8_t* donnees, const std::function<void(double date)>& changer) {
  TLecteurOctets lecteur(donnees, donnees != nullptr ? longueur : 0);
  const double date = lecteur.Double();
  TListeNumerosLocale liste;
  if (!lecteur.Ok() || !relations.LireTamponIdents(donnees, longueur, liste.liste, 8)) return 0;
  TTraitementEnCours traitement(code);
  TModificationBase modification;
  TTableDomaine::TPosition position(relations);
  for (uint32_t i = 1; i <= liste.liste.nombre; ++i)
    if (LireArticleXi(relations.Xi(), DonnerElementListeNumeros(liste.liste, i))) changer(date);
  return 1;
}

}  // namespace korvale
