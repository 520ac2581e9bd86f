#pragma once
// The generated orders of the internship masters (domain/orientation/internships/KorMaitreDeStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its
// twenty-five classes under their wire names. Coded results carry module 168 (60: no civility,
// 108: no company, 37: a master of the same names in the company, 4: a login another master
// holds or a login mode outside 0 to 2, 6: the new master's password or login not written).
#include "domain/orders/OrdresEntite.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"

namespace korvale {

namespace CMS_ = ChampMaitreDeStage;

struct TEntiteMaitreDeStage {
  static constexpr const char* Extension = ".MDS";
  static constexpr uint32_t Module = MODULE_MAITRE_DE_STAGE;
  static constexpr int32_t CleUnique = 3;  // company, name, first names
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEntreprise", TTypeParametreEntite::Reference, CMS_::NumeroEntreprise},
      {"Nom", TTypeParametreEntite::Texte, CMS_::Nom},
      {"Prenoms", TTypeParametreEntite::Texte, CMS_::Prenoms}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerMaitreDeStageSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerMaitreDeStage";
  static constexpr const char* NomModifierSurModele = "TOrdreModifierMaitreDeStageSurModele";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerMaitreDeStage";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauDeMaitresDeStage";
  static constexpr const char* NomSupprimerTous = "TOrdreSupprimerTousLesMaitresDeStage";
  // 60: the model's civility is absent; 108: its company.
  static void VerifierReferences(const uint8_t* modele);
  // The new master's password and login (code 6 on failure).
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre, TResultat* resultat);
  // What names the master goes first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
};

KORVALE_CHANGEMENT_ENTITE(TModifierNomMaitreDeStage, TEntiteMaitreDeStage, CMS_::Nom, "TOrdreModifierNomMaitreDeStage",
                          "Nom", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierPrenomsMaitreDeStage, TEntiteMaitreDeStage, CMS_::Prenoms,
                          "TOrdreModifierPrenomsMaitreDeStage", "Prenom", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierTelFixeMaitreDeStage, TEntiteMaitreDeStage, CMS_::TelephoneFixe,
                          "TOrdreModifierTelFixeMaitreDeStage", "TelFixe", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierTelPortMaitreDeStage, TEntiteMaitreDeStage, CMS_::TelephonePortable,
                          "TOrdreModifierTelPortMaitreDeStage", "TelPort", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierIndicatifMaitreDeStage, TEntiteMaitreDeStage, CMS_::Indicatif,
                          "TOrdreModifierIndicatifMaitreDeStage", "Indicatif", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierNumeroFaxMaitreDeStage, TEntiteMaitreDeStage, CMS_::Fax,
                          "TOrdreModifierNumeroFaxMaitreDeStage", "NumeroFax", Texte)
KORVALE_CHANGEMENT_ENTITE(TModifierSMSAutoriseMaitreDeStage, TEntiteMaitreDeStage, CMS_::SMSAutorise,
                          "TOrdreModifierSMSAutoriseMaitreDeStage", "SMSAutorise", Booleen)
KORVALE_CHANGEMENT_ENTITE(TModifierDestMailMaitreDeStage, TEntiteMaitreDeStage, CMS_::EmailAutorise,
                          "TOrdreModifierDestMailMaitreDeStage", "EmailAutorise", Booleen)
KORVALE_CHANGEMENT_ENTITE(TModifierDestinataireBulletinMaitreDeStage, TEntiteMaitreDeStage,
                          CMS_::DestinataireBulletin, "TOrdreModifierDestinataireBulletinMaitreDeStage",
                          "DestinataireBulletin", Booleen)
KORVALE_CHANGEMENT_ENTITE(TModifierDestinataireCourrierMaitreDeStage, TEntiteMaitreDeStage,
                          CMS_::DestinataireCourrier, "TOrdreModifierDestinataireCourrierMaitreDeStage",
                          "DestinataireCourrier", Booleen)
KORVALE_CHANGEMENT_ENTITE(TModifierCiviliteMaitreDeStage, TEntiteMaitreDeStage, CMS_::NumeroCivilite,
                          "TOrdreModifierCiviliteMaitreDeStage", "NumeroCivilite", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierNumeroEntrepriseMaitreDeStage, TEntiteMaitreDeStage, CMS_::NumeroEntreprise,
                          "TOrdreModifierNumeroEntrepriseMaitreDeStage", "NumeroEntreprise", Reference)
KORVALE_CHANGEMENT_ENTITE(TModifierNumeroFonctionMaitreDeStage, TEntiteMaitreDeStage, CMS_::NumeroFonction,
                          "TOrdreModifierNumeroFonctionMaitreDeStage", "NumeroFonction", Reference)
struct TModifierCiviliteTableauMaitresDeStage : TModifierCiviliteMaitreDeStage {
  static constexpr const char* NomTableau = "TOrdreModifierCiviliteTableauMaitresDeStage";
};
// The e-mail address; the consent follows it (cleared with the address, set by a first one).
struct TModifierEMailMaitreDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr const char* Nom = "TOrdreModifierEMailMaitreDeStage";
  static constexpr TParametreEntite Parametre = {"Email", TTypeParametreEntite::Texte, CMS_::Email};
  static void AvantChangement(const uint8_t* article);
  static void ApresModificationOrdre(TSerializable& ordre, uint32_t numero, uint8_t genre);
};
// The coded login: refused (4) in every genre when another master holds it.
struct TModifierLoginCrypteMaitreDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr const char* Nom = "TOrdreModifierLoginCrypteMaitreDeStage";
  static constexpr TParametreEntite Parametre = {"LoginCrypte", TTypeParametreEntite::Texte, CMS_::Login};
  static void VerifierValeur(TSerializable& ordre, uint32_t numero);
};
// The coded password, with the mode of the session that wrote it.
struct TModifierMotDePasseMaitreDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr const char* Nom = "TOrdreModifierMotDePasseMaitreDeStage";
  static constexpr TParametreEntite Parametre = {"MotDePasse", TTypeParametreEntite::Texte, CMS_::MotDePasse};
  static void AvantEcriture(uint8_t* article);
};
// Each master of the array takes a login of the mode (0 names, 1 initials, 2 random).
struct TLoginsSelonModeMaitresDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr const char* NomTableau = "TOrdreModifierLoginCrypteSelonModeTableauMaitresDeStage";
  static constexpr TParametreEntite PARAMETRES[] = {{"OptionMode", TTypeParametreEntite::Entier}};
  static constexpr std::span<const TParametreEntite> Parametres = PARAMETRES;
  static void VerifierOrdre(TSerializable& ordre);  // 4 outside 0 to 2
  static TResultat* Executer(TSerializable& ordre, uint32_t numero, uint8_t genre);
};
// Each master of the array takes a drawn password.
struct TMotsDePasseAleatoiresMaitresDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr const char* NomTableau = "TOrdreAffecterMotDePasseAleatoireTableauMaitresDeStage";
  static constexpr std::span<const TParametreEntite> Parametres = {};
  static TResultat* Executer(TSerializable& ordre, uint32_t numero, uint8_t genre);
};

using TOrdreCreerMaitreDeStageSurModele = TOrdreCreerSurModeleEntite<TEntiteMaitreDeStage>;
using TOrdreCreerMaitreDeStage = TOrdreCreerEntite<TEntiteMaitreDeStage>;
using TOrdreModifierMaitreDeStageSurModele = TOrdreModifierSurModeleEntite<TEntiteMaitreDeStage>;
using TOrdreModifierNomMaitreDeStage = TOrdreModifierChampEntite<TModifierNomMaitreDeStage>;
using TOrdreModifierPrenomsMaitreDeStage = TOrdreModifierChampEntite<TModifierPrenomsMaitreDeStage>;
using TOrdreModifierEMailMaitreDeStage = TOrdreModifierChampEntite<TModifierEMailMaitreDeStage>;
using TOrdreModifierTelFixeMaitreDeStage = TOrdreModifierChampEntite<TModifierTelFixeMaitreDeStage>;
using TOrdreModifierTelPortMaitreDeStage = TOrdreModifierChampEntite<TModifierTelPortMaitreDeStage>;
using TOrdreModifierIndicatifMaitreDeStage = TOrdreModifierChampEntite<TModifierIndicatifMaitreDeStage>;
using TOrdreModifierNumeroFaxMaitreDeStage = TOrdreModifierChampEntite<TModifierNumeroFaxMaitreDeStage>;
using TOrdreModifierSMSAutoriseMaitreDeStage = TOrdreModifierChampEntite<TModifierSMSAutoriseMaitreDeStage>;
using TOrdreModifierDestMailMaitreDeStage = TOrdreModifierChampEntite<TModifierDestMailMaitreDeStage>;
using TOrdreModifierDestinataireBulletinMaitreDeStage =
    TOrdreModifierChampEntite<TModifierDestinataireBulletinMaitreDeStage>;
using TOrdreModifierDestinataireCourrierMaitreDeStage =
    TOrdreModifierChampEntite<TModifierDestinataireCourrierMaitreDeStage>;
using TOrdreModifierCiviliteMaitreDeStage = TOrdreModifierChampEntite<TModifierCiviliteMaitreDeStage>;
using TOrdreModifierNumeroEntrepriseMaitreDeStage = TOrdreModifierChampEntite<TModifierNumeroEntrepriseMaitreDeStage>;
using TOrdreModifierNumeroFonctionMaitreDeStage = TOrdreModifierChampEntite<TModifierNumeroFonctionMaitreDeStage>;
using TOrdreModifierCiviliteTableauMaitresDeStage =
    TOrdreModifierChampTableauEntite<TModifierCiviliteTableauMaitresDeStage>;
using TOrdreModifierLoginCrypteMaitreDeStage = TOrdreModifierChampEntite<TModifierLoginCrypteMaitreDeStage>;
using TOrdreModifierLoginCrypteSelonModeTableauMaitresDeStage =
    TOrdreTableauParArticleEntite<TLoginsSelonModeMaitresDeStage>;
using TOrdreModifierMotDePasseMaitreDeStage = TOrdreModifierChampEntite<TModifierMotDePasseMaitreDeStage>;
using TOrdreAffecterMotDePasseAleatoireTableauMaitresDeStage =
    TOrdreTableauParArticleEntite<TMotsDePasseAleatoiresMaitresDeStage>;
using TOrdreSupprimerMaitreDeStage = TOrdreSupprimerEntite<TEntiteMaitreDeStage>;
using TOrdreSupprimerTableauDeMaitresDeStage = TOrdreSupprimerTableauEntite<TEntiteMaitreDeStage>;
using TOrdreSupprimerTousLesMaitresDeStage = TOrdreSupprimerTousEntite<TEntiteMaitreDeStage>;

// The order classes above are compiled once, in KorMaitreDeStage.cpp (the array civility's
// unitary order with them).
#define KORVALE_ORDRES_MAITRE_DE_STAGE(prefixe)                                                 \
  prefixe class TOrdreCreerSurModeleEntite<TEntiteMaitreDeStage>;                               \
  prefixe class TOrdreCreerEntite<TEntiteMaitreDeStage>;                                        \
  prefixe class TOrdreModifierSurModeleEntite<TEntiteMaitreDeStage>;                            \
  prefixe class TOrdreModifierChampEntite<TModifierNomMaitreDeStage>;                           \
  prefixe class TOrdreModifierChampEntite<TModifierPrenomsMaitreDeStage>;                       \
  prefixe class TOrdreModifierChampEntite<TModifierEMailMaitreDeStage>;                         \
  prefixe class TOrdreModifierChampEntite<TModifierTelFixeMaitreDeStage>;                       \
  prefixe class TOrdreModifierChampEntite<TModifierTelPortMaitreDeStage>;                       \
  prefixe class TOrdreModifierChampEntite<TModifierIndicatifMaitreDeStage>;                     \
  prefixe class TOrdreModifierChampEntite<TModifierNumeroFaxMaitreDeStage>;                     \
  prefixe class TOrdreModifierChampEntite<TModifierSMSAutoriseMaitreDeStage>;                   \
  prefixe class TOrdreModifierChampEntite<TModifierDestMailMaitreDeStage>;                      \
  prefixe class TOrdreModifierChampEntite<TModifierDestinataireBulletinMaitreDeStage>;          \
  prefixe class TOrdreModifierChampEntite<TModifierDestinataireCourrierMaitreDeStage>;          \
  prefixe class TOrdreModifierChampEntite<TModifierCiviliteMaitreDeStage>;                      \
  prefixe class TOrdreModifierChampEntite<TModifierNumeroEntrepriseMaitreDeStage>;              \
  prefixe class TOrdreModifierChampEntite<TModifierNumeroFonctionMaitreDeStage>;                \
  prefixe class TOrdreModifierChampEntite<TModifierCiviliteTableauMaitresDeStage>;              \
  prefixe class TOrdreModifierChampTableauEntite<TModifierCiviliteTableauMaitresDeStage>;       \
  prefixe class TOrdreModifierChampEntite<TModifierLoginCrypteMaitreDeStage>;                   \
  prefixe class TOrdreTableauParArticleEntite<TLoginsSelonModeMaitresDeStage>;                  \
  prefixe class TOrdreModifierChampEntite<TModifierMotDePasseMaitreDeStage>;                    \
  prefixe class TOrdreTableauParArticleEntite<TMotsDePasseAleatoiresMaitresDeStage>;            \
  prefixe class TOrdreSupprimerEntite<TEntiteMaitreDeStage>;                                    \
  prefixe class TOrdreSupprimerTableauEntite<TEntiteMaitreDeStage>;                             \
  prefixe class TOrdreSupprimerTousEntite<TEntiteMaitreDeStage>;
KORVALE_ORDRES_MAITRE_DE_STAGE(extern template)

}  // namespace korvale
