/*
 * Replaces an error object by a translated one carrying a status; the error received is freed, so
 * callers must not use it again.
 */
#include "foundation/system/ErreurStatut.h"

#include "foundation/text/Traduction.h"

namespace korvale {

TErreurStatut* TErreurStatut::CreerDepuisSystemeBaseDeDonnees(TObject* erreur, TypeStatutErreur statut) {
  if (!erreur) return nullptr;
  erreur->Free();
  return new TErreurStatut(Traduire("TErreurStatutErreurDepuisSystemeBaseDeDonnees"), statut);
}

void InitialiserErreurStatut() { TSerializable::DonnerMetaInfo(TErreurStatut::ClasseStatique()); }

}  // namespace korvale
