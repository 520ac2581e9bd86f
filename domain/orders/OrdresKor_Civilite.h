#pragma once
// The generated orders of the civilities (domain/reference/KorCivilite): the entity's description
// for the order templates (domain/orders/OrdresEntite.h) and its classes under their wire names.
// Coded results carry module 12.
#include "domain/orders/OrdresListe.h"
#include "domain/reference/KorCivilite.h"

namespace korvale {

#define CHAMPS_CIVILITE(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCivilite, TArticleCivilite, CHAMPS_CIVILITE)
#undef CHAMPS_CIVILITE

struct TEntiteCivilite {
  static constexpr const char* Extension = ".CIV";
  static constexpr uint32_t Module = MODULE_CIVILITE;
  static constexpr int32_t CleUnique = 2;  // the label
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NomCivilite", TTypeParametreEntite::Texte, ChampCivilite::Libelle}};
  // The five default civilities, those missing only.
  static TResultat* CreerParDefaut(uint8_t genre);
  // The persons that carry the civility lose it (genre 1: checks only).
  static void MettreAJourDependants(uint32_t civilite, uint8_t genre);
};

#define ORDRES_CIVILITE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                          \
  ORDRE(t, TOrdreCreerCivilitesParDefaut, TOrdreCreerParDefautEntite<TEntiteCivilite>)  \
  ORDRE(t, TOrdreCreerCiviliteSurModele, TOrdreCreerSurModeleEntite<TEntiteCivilite>)   \
  ORDRE(t, TOrdreCreerCivilite, TOrdreCreerEntite<TEntiteCivilite>)                     \
  CHAMP(t, TModifierNomCivilite, TOrdreModifierNomCivilite, "Nom", Texte, Libelle)      \
  ORDRE(t, TOrdreSupprimerCivilite, TOrdreSupprimerEntite<TEntiteCivilite>)
KORVALE_DECLARER_ORDRES(ORDRES_CIVILITE, TEntiteCivilite, ChampCivilite)

}  // namespace korvale
