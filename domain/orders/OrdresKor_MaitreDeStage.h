#pragma once
// The generated orders of the internship masters (domain/orientation/internships/KorMaitreDeStage):
// the entity's description for the order templates (domain/orders/OrdresEntite.h) and its
// twenty-five classes under their wire names. Coded results carry module 168 (60: no civility,
// 108: no company, 37: a master of the same names in the company, 4: a login another master
// holds or a login mode outside 0 to 2, 6: the new master's password or login not written).
#include "domain/orders/OrdresListe.h"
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
  // 60: the model's civility is absent; 108: its company.
  static void VerifierReferences(const uint8_t* modele);
  // The new master's password and login (code 6 on failure).
  static TResultat* ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre, TResultat* resultat);
  // What names the master goes first.
  static void MettreAJourDependants(uint32_t numero, uint8_t genre);
};

// The e-mail address; the consent follows it (cleared with the address, set by a first one).
struct TModifierEMailMaitreDeStage {
  static constexpr TParametreEntite Parametre = {"Email", TTypeParametreEntite::Texte, CMS_::Email};
  static void AvantChangement(const uint8_t* article);
  static void ApresModificationOrdre(TSerializable& ordre, uint32_t numero, uint8_t genre);
};
// The coded login: refused (4) in every genre when another master holds it.
struct TModifierLoginCrypteMaitreDeStage {
  static constexpr TParametreEntite Parametre = {"LoginCrypte", TTypeParametreEntite::Texte, CMS_::Login};
  static void VerifierValeur(TSerializable& ordre, uint32_t numero);
};
// The coded password, with the mode of the session that wrote it.
struct TModifierMotDePasseMaitreDeStage {
  static constexpr TParametreEntite Parametre = {"MotDePasse", TTypeParametreEntite::Texte, CMS_::MotDePasse};
  static void AvantEcriture(uint8_t* article);
};
// Each master of the array takes a login of the mode (0 names, 1 initials, 2 random).
struct TLoginsSelonModeMaitresDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr TParametreEntite PARAMETRES[] = {{"OptionMode", TTypeParametreEntite::Entier}};
  static constexpr std::span<const TParametreEntite> Parametres = PARAMETRES;
  static void VerifierOrdre(TSerializable& ordre);  // 4 outside 0 to 2
  static TResultat* Executer(TSerializable& ordre, uint32_t numero, uint8_t genre);
};
// Each master of the array takes a drawn password.
struct TMotsDePasseAleatoiresMaitresDeStage {
  using Entite = TEntiteMaitreDeStage;
  static constexpr std::span<const TParametreEntite> Parametres = {};
  static TResultat* Executer(TSerializable& ordre, uint32_t numero, uint8_t genre);
};

#define ORDRES_MAITRE_DE_STAGE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                               \
  ORDRE(t, TOrdreCreerMaitreDeStageSurModele, TOrdreCreerSurModeleEntite<TEntiteMaitreDeStage>)                     \
  ORDRE(t, TOrdreCreerMaitreDeStage, TOrdreCreerEntite<TEntiteMaitreDeStage>)                                       \
  ORDRE(t, TOrdreModifierMaitreDeStageSurModele, TOrdreModifierSurModeleEntite<TEntiteMaitreDeStage>)               \
  CHAMP(t, TModifierNomMaitreDeStage, TOrdreModifierNomMaitreDeStage, "Nom", Texte, Nom)                            \
  CHAMP(t, TModifierPrenomsMaitreDeStage, TOrdreModifierPrenomsMaitreDeStage, "Prenom", Texte, Prenoms)             \
  PROPRE(t, TModifierEMailMaitreDeStage, TOrdreModifierEMailMaitreDeStage)                                          \
  CHAMP(t, TModifierTelFixeMaitreDeStage, TOrdreModifierTelFixeMaitreDeStage, "TelFixe", Texte, TelephoneFixe)      \
  CHAMP(t, TModifierTelPortMaitreDeStage, TOrdreModifierTelPortMaitreDeStage, "TelPort", Texte, TelephonePortable)  \
  CHAMP(t, TModifierIndicatifMaitreDeStage, TOrdreModifierIndicatifMaitreDeStage, "Indicatif", Texte, Indicatif)    \
  CHAMP(t, TModifierNumeroFaxMaitreDeStage, TOrdreModifierNumeroFaxMaitreDeStage, "NumeroFax", Texte, Fax)          \
  CHAMP(t, TModifierSMSAutoriseMaitreDeStage, TOrdreModifierSMSAutoriseMaitreDeStage, "SMSAutorise",                \
      Booleen, SMSAutorise)                                                                                         \
  CHAMP(t, TModifierDestMailMaitreDeStage, TOrdreModifierDestMailMaitreDeStage, "EmailAutorise",                    \
      Booleen, EmailAutorise)                                                                                       \
  CHAMP(t, TModifierDestinataireBulletinMaitreDeStage,                                                              \
      TOrdreModifierDestinataireBulletinMaitreDeStage, "DestinataireBulletin", Booleen, DestinataireBulletin)       \
  CHAMP(t, TModifierDestinataireCourrierMaitreDeStage,                                                              \
      TOrdreModifierDestinataireCourrierMaitreDeStage, "DestinataireCourrier", Booleen, DestinataireCourrier)       \
  CHAMP(t, TModifierCiviliteMaitreDeStage, TOrdreModifierCiviliteMaitreDeStage, "NumeroCivilite",                   \
      Reference, NumeroCivilite, TOrdreModifierCiviliteTableauMaitresDeStage)                                       \
  CHAMP(t, TModifierNumeroEntrepriseMaitreDeStage, TOrdreModifierNumeroEntrepriseMaitreDeStage,                     \
      "NumeroEntreprise", Reference, NumeroEntreprise)                                                              \
  CHAMP(t, TModifierNumeroFonctionMaitreDeStage, TOrdreModifierNumeroFonctionMaitreDeStage,                         \
      "NumeroFonction", Reference, NumeroFonction)                                                                  \
  PROPRE(t, TModifierLoginCrypteMaitreDeStage, TOrdreModifierLoginCrypteMaitreDeStage)                              \
  ORDRE(t, TOrdreModifierLoginCrypteSelonModeTableauMaitresDeStage,                                                 \
      TOrdreTableauParArticleEntite<TLoginsSelonModeMaitresDeStage>)                                                \
  PROPRE(t, TModifierMotDePasseMaitreDeStage, TOrdreModifierMotDePasseMaitreDeStage)                                \
  ORDRE(t, TOrdreAffecterMotDePasseAleatoireTableauMaitresDeStage,                                                  \
      TOrdreTableauParArticleEntite<TMotsDePasseAleatoiresMaitresDeStage>)                                          \
  ORDRE(t, TOrdreSupprimerMaitreDeStage, TOrdreSupprimerEntite<TEntiteMaitreDeStage>)                               \
  ORDRE(t, TOrdreSupprimerTableauDeMaitresDeStage, TOrdreSupprimerTableauEntite<TEntiteMaitreDeStage>)              \
  ORDRE(t, TOrdreSupprimerTousLesMaitresDeStage, TOrdreSupprimerTousEntite<TEntiteMaitreDeStage>)
KORVALE_DECLARER_ORDRES(ORDRES_MAITRE_DE_STAGE, TEntiteMaitreDeStage, CMS_)

}  // namespace korvale
