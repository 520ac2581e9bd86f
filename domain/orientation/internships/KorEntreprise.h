#pragma once
// The companies hosting internships (class table ".ETR", "ENTREPRISE", class TNetEntreprise,
// counter word 31): a name, four address lines, a postal code, a town, a country, a
// professional domain and a responsible person (civility, name, first name, staff function).
//
// Invariants:
//   1. Names are not unique (key 3, the name whatever its case, is not): two companies may share
//      one.
//   2. Idents come from the base's counter 31, given back when an insertion fails.
//   3. Base files before 9.0.0.0 hold 200-byte records (TNetEntreprise8_0_0): no country, and
//      an address of two parts of 50 characters, joined (at most 100 characters) and cut at
//      spaces into the four lines of 32 (each trimmed; a word longer than a line is cut at 32;
//      what the fourth line cannot hold is dropped). Files before 10.0.0 hold 236-byte records
//      (TNetEntreprise9_0_0): no domain nor responsible person. Both are read only; the table is
//      written in the 300-byte layout.
//   4. A creation from a model refuses a country (69) or a domain (135) the base does not hold;
//      the civility and function it could not convert are left empty. The other changes refuse a
//      reference that does not convert (11).
//   5. Deleting a company deletes its internship masters first (`CrochetsStages()`; one refusing
//      keeps the company, code 9), is refused (38) while an offer or an internship needs it, and
//      clears the references that may be empty. Deleting a civility or a country clears it
//      from the companies (the civility through its array order, with the deletion's genre).
//   6. A company whose country was lost fails the base's verification ("Vérification
//      Entreprise : Perte référence pays "); the repair leaves it without country.
// Changes go through the generated orders of domain/orders/OrdresKor_Entreprise (coded results of
// module 169). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEntreprise {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<50> RaisonSociale;
  TTexteCourt<32> Adresse1;
  TTexteCourt<32> Adresse2;
  TTexteCourt<32> Adresse3;
  TTexteCourt<32> Adresse4;
  TTexteCourt<10> CodePostal;
  TTexteCourt<30> Ville;
  uint32_t NumeroPays;                  // ".PAY", 0: none
  uint32_t NumeroDomaineProfessionnel;  // ".DOP", 0: none
  uint32_t NumeroCiviliteResponsable;   // ".CIV", 0: none
  TTexteCourt<25> NomResponsable;
  TTexteCourt<25> PrenomResponsable;
  uint32_t NumeroFonctionResponsable;   // ".FCT", 0: none
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleEntreprise) == 304 && offsetof(TArticleEntreprise, NumeroPays) == 233 &&
              offsetof(TArticleEntreprise, NumeroFonctionResponsable) == 297);

#define CHAMPS_ENTREPRISE(X)                                                                              \
  X(Ident, champ::Valeur) X(RaisonSociale, champ::Texte) X(Adresse1, champ::Texte) X(Adresse2, champ::Texte) \
  X(Adresse3, champ::Texte) X(Adresse4, champ::Texte) X(CodePostal, champ::Texte) X(Ville, champ::Texte)      \
  X(NumeroPays, champ::Reference(".PAY", "Pays inexistant").Effacer())                                               \
  X(NumeroDomaineProfessionnel, champ::Reference(".DOP", "Activit\xE9 inexistante").Effacer())                       \
  X(NumeroCiviliteResponsable, champ::Reference(".CIV", "Civilite inexistante").Effacer())                           \
  X(NomResponsable, champ::Texte) X(PrenomResponsable, champ::Texte)                                       \
  X(NumeroFonctionResponsable, champ::Reference(".FCT", "Fonction inexistante").Effacer())
KORVALE_CHAMPS_TABLE(ChampEntreprise, TArticleEntreprise, CHAMPS_ENTREPRISE)
#undef CHAMPS_ENTREPRISE

inline constexpr uint32_t MODULE_ENTREPRISE = 169;
inline constexpr int16_t COMPTEUR_ENTREPRISE = 31;

// Registers the table and its orders, and the civilities' and countries' deletion steps
// (start-up), after the professional domains.
void InitialiserEntreprise();
#define ALIAS_ENTREPRISE(X, t)                                                            \
  X(t, Table, TableEntreprise, InitialiserEntreprise)                                     \
  X(t, RechercherParIdent, PositionnerEntrepriseSurNumero)                                \
  X(t, DonnerReference, DonnerReferenceEntreprise)          /* 0 when none */             \
  X(t, DonnerIdent, DonnerNumeroEntreprise)                 /* 0 when none */             \
  X(t, Courant, EntrepriseCourante, TArticleEntreprise)                                   \
  X(t, Texte, DonnerRaisonSocialeEntreprise, RaisonSociale)                               \
  X(t, Existe, ExisteEntreprise)                                                          \
  X(t, OrdreForce, SupprimerEntreprise, TOrdreSupprimerEntreprise)                        \
  X(t, OrdreParGenre, SupprimerToutesLesEntreprises, TOrdreSupprimerToutesLesEntreprises)  \
  X(t, RechercherParTexte, PositionnerEntrepriseSurRaisonSociale, CLE_RAISON_SOCIALE, RaisonSociale)  /* Cut to 50; true, and current, on a match whatever the case. */ \
  X(t, TexteTrace, DonnerTexteTraceEntreprise)  /* "Ident         = n;RaisonSociale = x;CodePostal    = x;Ville         = x;" */
KORVALE_DECLARER_ALIAS(ALIAS_ENTREPRISE)

inline bool EstEntrepriseParDefaut() { return false; }

// Walks in record order, each company current in turn (`action` answering true stops; it may
// delete the current company).
bool ParcourirEntreprises(const std::function<bool()>& action);
std::vector<uint32_t> DonnerEntreprisesDuDomaineProfessionnel(uint32_t domaine);
std::vector<uint32_t> DonnerEntreprisesDeCivilite(uint32_t civilite);
std::vector<uint32_t> DonnerEntreprisesDePays(uint32_t pays);

// Of the current company, and of a company by record number (empty when none).
#define ALIAS_ENTREPRISE_LECTURES(X, t)                                                                   \
  X(t, ChampDe, DonnerRaisonSocialeEntrepriseDeReference, RaisonSociale, std::string)                      \
  X(t, DuChamp, DonnerLibelleDomaineProfessionnelEntreprise, std::string, NumeroDomaineProfessionnel,      \
    DonnerLibelleDomaineProfessionnelDeReference)                                                         \
  X(t, ValeurSurReference, DonnerLibelleDomaineProfessionnelEntrepriseDeReference, std::string,            \
    DonnerLibelleDomaineProfessionnelEntreprise)
KORVALE_DECLARER_ALIAS(ALIAS_ENTREPRISE_LECTURES)

// The four address lines of a joined address (at most 100 characters): cut at spaces into lines
// of at most 32 characters, each trimmed, a longer word cut at 32, the rest past the fourth
// line dropped.
std::vector<std::string> RepartirAdresseEntreprise(std::string_view adresse);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new company.
bool CreerEntreprise(std::string_view raisonSociale, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool CreerEntrepriseSurModele(const TArticleEntreprise& modele, uint8_t genre = 0,
                              IPtr<IResultatParCode>* resultat = nullptr);
// On the current company.
bool ModifierEntrepriseSurModele(const TArticleEntreprise& modele, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierTexteEntreprise(int16_t champ, std::string_view texte, uint8_t genre = 0,
                             IPtr<IResultatParCode>* resultat = nullptr);  // a text field of ChampEntreprise
bool ModifierPaysEntreprise(uint32_t pays, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDomaineProfessionnelEntreprise(uint32_t domaine, uint8_t genre = 0,
                                            IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierCiviliteResponsableEntreprise(uint32_t civilite, uint8_t genre = 0,
                                           IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierFonctionResponsableEntreprise(uint32_t fonction, uint8_t genre = 0,
                                           IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerEntreprises(const std::vector<uint32_t>& entreprises, uint8_t genre = 0,
                          IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
