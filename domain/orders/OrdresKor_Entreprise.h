#pragma once
// The generated orders of the companies (domain/orientation/internships/KorEntreprise): the
// entity's description for the order templates (domain/orders/OrdresEntite.h) and its twenty
// classes under their wire names. Coded results carry module 169 (69: no country, 135: no
// professional domain).
#include "domain/orders/OrdresListe.h"
#include "domain/orientation/internships/KorEntreprise.h"

namespace korvale {

struct TEntiteEntreprise {
  static constexpr const char* Extension = ".ETR";
  static constexpr uint32_t Module = MODULE_ENTREPRISE;
  static constexpr int32_t CleUnique = 0;  // two companies may share a name
  static constexpr TParametreEntite ParametresCreation[] = {
      {"RaisonSociale", TTypeParametreEntite::Texte, ChampEntreprise::RaisonSociale}};
  // A model's civility or function that did not convert is left empty.
  static constexpr bool ReferencesPerduesAdmises = true;
  // 69: the model's country is absent; 135: its professional domain.
  static void VerifierReferences(const uint8_t* modele);
  // Refused (38) while needed; its internship masters go first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
};

namespace CE_ = ChampEntreprise;
// The civility of an array of companies: its own parameter name on the wire (each record's
// change under the single order's name).
struct TModifierCiviliteTableauEntreprises {
  using Entite = TEntiteEntreprise;
  static constexpr const char* Nom = "TOrdreModifierNumeroCiviliteResponsableEntreprise";
  static constexpr TParametreEntite Parametre = {"NumeroCivilite", TTypeParametreEntite::Reference,
                                                 CE_::NumeroCiviliteResponsable};
};

#define ORDRES_ENTREPRISE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                \
  ORDRE(t, TOrdreCreerEntrepriseSurModele, TOrdreCreerSurModeleEntite<TEntiteEntreprise>)                       \
  ORDRE(t, TOrdreCreerEntreprise, TOrdreCreerEntite<TEntiteEntreprise>)                                         \
  ORDRE(t, TOrdreModifierEntrepriseSurModele, TOrdreModifierSurModeleEntite<TEntiteEntreprise>)                 \
  CHAMP(t, TModifierRaisonSocialeEntreprise, TOrdreModifierRaisonSocialeEntreprise, "RaisonSociale",            \
      Texte, RaisonSociale)                                                                                     \
  CHAMP(t, TModifierAdresse1Entreprise, TOrdreModifierAdresse1Entreprise, "Adresse1", Texte, Adresse1)          \
  CHAMP(t, TModifierAdresse2Entreprise, TOrdreModifierAdresse2Entreprise, "Adresse2", Texte, Adresse2)          \
  CHAMP(t, TModifierAdresse3Entreprise, TOrdreModifierAdresse3Entreprise, "Adresse3", Texte, Adresse3)          \
  CHAMP(t, TModifierAdresse4Entreprise, TOrdreModifierAdresse4Entreprise, "Adresse4", Texte, Adresse4)          \
  CHAMP(t, TModifierCodePostalEntreprise, TOrdreModifierCodePostalEntreprise, "CodePostal", Texte, CodePostal)  \
  CHAMP(t, TModifierVilleEntreprise, TOrdreModifierVilleEntreprise, "Ville", Texte, Ville)                      \
  CHAMP(t, TModifierNomResponsableEntreprise, TOrdreModifierNomResponsableEntreprise,                           \
      "NomResponsable", Texte, NomResponsable)                                                                  \
  CHAMP(t, TModifierPrenomResponsableEntreprise, TOrdreModifierPrenomResponsableEntreprise,                     \
      "PrenomResponsable", Texte, PrenomResponsable)                                                            \
  CHAMP(t, TModifierPaysEntreprise, TOrdreModifierPaysEntreprise, "NumeroPays", Reference, NumeroPays)          \
  CHAMP(t, TModifierDomaineProfessionnelEntreprise, TOrdreModifierDomaineProfessionnelEntreprise,               \
      "NumeroDomaineProfessionnel", Reference, NumeroDomaineProfessionnel)                                      \
  CHAMP(t, TModifierCiviliteResponsableEntreprise, TOrdreModifierNumeroCiviliteResponsableEntreprise,           \
      "NumeroCiviliteResponsable", Reference, NumeroCiviliteResponsable)                                        \
  CHAMP(t, TModifierFonctionResponsableEntreprise, TOrdreModifierNumeroFonctionResponsable,                     \
      "NumeroFonctionResponsable", Reference, NumeroFonctionResponsable)                                        \
  ORDRE(t, TOrdreModifierCiviliteTableauEntreprises,                                                            \
      TOrdreModifierChampTableauEntite<TModifierCiviliteTableauEntreprises>)                                    \
  ORDRE(t, TOrdreSupprimerEntreprise, TOrdreSupprimerEntite<TEntiteEntreprise>)                                 \
  ORDRE(t, TOrdreSupprimerTableauEntreprises, TOrdreSupprimerTableauEntite<TEntiteEntreprise>)                  \
  ORDRE(t, TOrdreSupprimerToutesLesEntreprises, TOrdreSupprimerTousEntite<TEntiteEntreprise>)
KORVALE_DECLARER_ORDRES(ORDRES_ENTREPRISE, TEntiteEntreprise, CE_)

}  // namespace korvale
