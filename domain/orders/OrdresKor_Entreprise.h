#pragma once
// The generated orders of the companies (domain/orientation/internships/KorEntreprise): the
// entity's description for the order templates (domain/orders/OrdresEntite.h) and its twenty
// classes under their wire names. Coded results carry module 169 (69: no country, 135: no
// professional domain).
#include "domain/orders/OrdresEntite.h"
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
  static constexpr const char* NomCreerSurModele = "TOrdreCreerEntrepriseSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerEntreprise";
  static constexpr const char* NomModifierSurModele = "TOrdreModifierEntrepriseSurModele";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerEntreprise";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauEntreprises";
  static constexpr const char* NomSupprimerTous = "TOrdreSupprimerToutesLesEntreprises";
  // 69: the model's country is absent; 135: its professional domain.
  static void VerifierReferences(const uint8_t* modele);
  // Refused (38) while needed; its internship masters go first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
};

namespace CE_ = ChampEntreprise;
KORVALE_CHANGEMENT_ENTITE(TModifierRaisonSocialeEntreprise, TEntiteEntreprise, CE_::RaisonSociale,
                          "TOrdreModifierRaisonSocialeEntreprise", "RaisonSociale", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierAdresse1Entreprise, TEntiteEntreprise, CE_::Adresse1,
                          "TOrdreModifierAdresse1Entreprise", "Adresse1", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierAdresse2Entreprise, TEntiteEntreprise, CE_::Adresse2,
                          "TOrdreModifierAdresse2Entreprise", "Adresse2", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierAdresse3Entreprise, TEntiteEntreprise, CE_::Adresse3,
                          "TOrdreModifierAdresse3Entreprise", "Adresse3", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierAdresse4Entreprise, TEntiteEntreprise, CE_::Adresse4,
                          "TOrdreModifierAdresse4Entreprise", "Adresse4", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierCodePostalEntreprise, TEntiteEntreprise, CE_::CodePostal,
                          "TOrdreModifierCodePostalEntreprise", "CodePostal", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierVilleEntreprise, TEntiteEntreprise, CE_::Ville, "TOrdreModifierVilleEntreprise",
                          "Ville", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierNomResponsableEntreprise, TEntiteEntreprise, CE_::NomResponsable,
                          "TOrdreModifierNomResponsableEntreprise", "NomResponsable", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierPrenomResponsableEntreprise, TEntiteEntreprise, CE_::PrenomResponsable,
                          "TOrdreModifierPrenomResponsableEntreprise", "PrenomResponsable", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierPaysEntreprise, TEntiteEntreprise, CE_::NumeroPays, "TOrdreModifierPaysEntreprise",
                          "NumeroPays", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierDomaineProfessionnelEntreprise, TEntiteEntreprise, CE_::NumeroDomaineProfessionnel,
                          "TOrdreModifierDomaineProfessionnelEntreprise", "NumeroDomaineProfessionnel", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierCiviliteResponsableEntreprise, TEntiteEntreprise, CE_::NumeroCiviliteResponsable,
                          "TOrdreModifierNumeroCiviliteResponsableEntreprise", "NumeroCiviliteResponsable", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierFonctionResponsableEntreprise, TEntiteEntreprise, CE_::NumeroFonctionResponsable,
                          "TOrdreModifierNumeroFonctionResponsable", "NumeroFonctionResponsable", Reference)
// The civility of an array of companies: its own parameter name on the wire.
struct TModifierCiviliteTableauEntreprises : TModifierCiviliteResponsableEntreprise {
  static constexpr const char* NomTableau = "TOrdreModifierCiviliteTableauEntreprises";
  static constexpr TParametreEntite Parametre = {"NumeroCivilite", TTypeParametreEntite::Reference,
                                                 CE_::NumeroCiviliteResponsable};
};

using TOrdreCreerEntrepriseSurModele = TOrdreCreerSurModeleEntite<TEntiteEntreprise>;
using TOrdreCreerEntreprise = TOrdreCreerEntite<TEntiteEntreprise>;
using TOrdreModifierEntrepriseSurModele = TOrdreModifierSurModeleEntite<TEntiteEntreprise>;
using TOrdreModifierRaisonSocialeEntreprise = TOrdreModifierChampEntite<TModifierRaisonSocialeEntreprise>;
using TOrdreModifierAdresse1Entreprise = TOrdreModifierChampEntite<TModifierAdresse1Entreprise>;
using TOrdreModifierAdresse2Entreprise = TOrdreModifierChampEntite<TModifierAdresse2Entreprise>;
using TOrdreModifierAdresse3Entreprise = TOrdreModifierChampEntite<TModifierAdresse3Entreprise>;
using TOrdreModifierAdresse4Entreprise = TOrdreModifierChampEntite<TModifierAdresse4Entreprise>;
using TOrdreModifierCodePostalEntreprise = TOrdreModifierChampEntite<TModifierCodePostalEntreprise>;
using TOrdreModifierVilleEntreprise = TOrdreModifierChampEntite<TModifierVilleEntreprise>;
using TOrdreModifierNomResponsableEntreprise = TOrdreModifierChampEntite<TModifierNomResponsableEntreprise>;
using TOrdreModifierPrenomResponsableEntreprise = TOrdreModifierChampEntite<TModifierPrenomResponsableEntreprise>;
using TOrdreModifierPaysEntreprise = TOrdreModifierChampEntite<TModifierPaysEntreprise>;
using TOrdreModifierDomaineProfessionnelEntreprise = TOrdreModifierChampEntite<TModifierDomaineProfessionnelEntreprise>;
using TOrdreModifierNumeroCiviliteResponsableEntreprise =
    TOrdreModifierChampEntite<TModifierCiviliteResponsableEntreprise>;
using TOrdreModifierNumeroFonctionResponsable = TOrdreModifierChampEntite<TModifierFonctionResponsableEntreprise>;
using TOrdreModifierCiviliteTableauEntreprises = TOrdreModifierChampTableauEntite<TModifierCiviliteTableauEntreprises>;
using TOrdreSupprimerEntreprise = TOrdreSupprimerEntite<TEntiteEntreprise>;
using TOrdreSupprimerTableauEntreprises = TOrdreSupprimerTableauEntite<TEntiteEntreprise>;
using TOrdreSupprimerToutesLesEntreprises = TOrdreSupprimerTousEntite<TEntiteEntreprise>;

// The order classes above are compiled once, in KorEntreprise.cpp (the array civility's unitary
// order with them).
#define KORVALE_ORDRES_ENTREPRISE(prefixe)                                                 \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteEntreprise>;                             \
  prefixe class TOrdreCreerEntite<TEntiteEntreprise>;                                      \
  prefixe class TOrdreModifierSurModeleEntite<TEntiteEntreprise>;                          \
  prefixe class TOrdreModifierChampEntite<TModifierRaisonSocialeEntreprise>;               \
  prefixe class TOrdreModifierChampEntite<TModifierAdresse1Entreprise>;                    \
  prefixe class TOrdreModifierChampEntite<TModifierAdresse2Entreprise>;                    \
  prefixe class TOrdreModifierChampEntite<TModifierAdresse3Entreprise>;                    \
  prefixe class TOrdreModifierChampEntite<TModifierAdresse4Entreprise>;                    \
  prefixe class TOrdreModifierChampEntite<TModifierCodePostalEntreprise>;                  \
  prefixe class TOrdreModifierChampEntite<TModifierVilleEntreprise>;                       \
  prefixe class TOrdreModifierChampEntite<TModifierNomResponsableEntreprise>;              \
  prefixe class TOrdreModifierChampEntite<TModifierPrenomResponsableEntreprise>;           \
  prefixe class TOrdreModifierChampEntite<TModifierPaysEntreprise>;                        \
  prefixe class TOrdreModifierChampEntite<TModifierDomaineProfessionnelEntreprise>;        \
  prefixe class TOrdreModifierChampEntite<TModifierCiviliteResponsableEntreprise>;         \
  prefixe class TOrdreModifierChampEntite<TModifierFonctionResponsableEntreprise>;         \
  prefixe class TOrdreModifierChampEntite<TModifierCiviliteTableauEntreprises>;            \
  prefixe class TOrdreModifierChampTableauEntite<TModifierCiviliteTableauEntreprises>;     \
  prefixe class TOrdreSupprimerEntite<TEntiteEntreprise>;                                  \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteEntreprise>;                           \
  prefixe class TOrdreSupprimerTousEntite<TEntiteEntreprise>;
KORVALE_ORDRES_ENTREPRISE(extern template)

}  // namespace korvale
