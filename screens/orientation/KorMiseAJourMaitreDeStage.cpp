/*
 * Turns single-field changes to an internship master into calls on the masters' order functions.
 * Text fields pass through ModifierTexteCoupe, which looks up their width and cuts them, while
 * references and the mail flag go straight on. The one-field routines work on the current master;
 * the last two functions take a record number and do their work inside SurArticleEntite.
 */
#include "screens/orientation/KorMiseAJourMaitreDeStage.h"

#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_MaitreDeStage.h"
#include "foundation/system/MethodesChaine.h"
#include "users/Login.h"

namespace korvale {

namespace {

namespace CMS = ChampMaitreDeStage;

// The text fields these routines write and the width each is cut to.
struct TChampTexteMaitre {
  int16_t Champ;
  size_t Largeur;
};
// A text field needs a row here before ModifierTexteCoupe will write it.
constexpr TChampTexteMaitre CHAMPS_TEXTE[] = {
    {CMS::Email, 50}, {CMS::TelephoneFixe, 20}, {CMS::TelephonePortable, 20}, {CMS::Indicatif, 20}, {CMS::Fax, 20},
};

bool ModifierTexteCoupe(int16_t champ, std::string_view texte, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  // A 60-byte e-mail is sent as its first 50 bytes; a shorter text passes unchanged. A field
  // absent from the table gives false without touching the result.
  for (const TChampTexteMaitre& c : CHAMPS_TEXTE)
    if (c.Champ == champ) return ModifierTexteMaitreDeStage(champ, texte.substr(0, c.Largeur), genre, resultat);
  return false;
}

}  // namespace

bool ModifierCiviliteMaitreDeStage(uint32_t civilite, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  // The order functions take genre before the result, the reverse of the routines here.
  return ModifierReferenceMaitreDeStage(CMS::NumeroCivilite, civilite, genre, resultat);
}
bool ModifierEMailMaitreDeStage(std::string_view email, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierTexteCoupe(CMS::Email, email, resultat, genre);
}
bool ModifierTelFixeMaitreDeStage(std::string_view numero, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierTexteCoupe(CMS::TelephoneFixe, numero, resultat, genre);
}
bool ModifierTelPortMaitreDeStage(std::string_view numero, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierTexteCoupe(CMS::TelephonePortable, numero, resultat, genre);
}
bool ModifierIndicatifMaitreDeStage(std::string_view indicatif, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierTexteCoupe(CMS::Indicatif, indicatif, resultat, genre);
}
bool ModifierNumeroFaxMaitreDeStage(std::string_view numero, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierTexteCoupe(CMS::Fax, numero, resultat, genre);
}
bool ModifierDestMailMaitreDeStage(uint8_t destMail, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  // Exactly 1 turns mail on; any other value, 2 included, turns it off.
  return ModifierIndicateurMaitreDeStage(CMS::EmailAutorise, destMail == 1, genre, resultat);
}
bool ModifierNumeroEntrepriseMaitreDeStage(uint32_t entreprise, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierReferenceMaitreDeStage(CMS::NumeroEntreprise, entreprise, genre, resultat);
}

bool DefinirLoginMaitreDeStage(std::string_view login) {
  // Trimmed and upper-cased before coding, so " abc " and "ABC" give the same coded login.
  const std::string clair = TMethodesChaine::EnMajuscules(TMethodesChaine::Rogner(login));
  // With no result passed, a refusal shows only in the returned value.
  return ModifierLoginCrypteMaitreDeStage(TLogin::CoderTexte(clair), 0, nullptr);
}

bool ModifierEntrepriseDeMaitreDeStage(uint32_t maitre, uint32_t entreprise, IPtr<IResultatParCode>* resultat,
                                       uint8_t genre) {
  // The inner routine acts on the current master, hence the call from within SurArticleEntite.
  return SurArticleEntite<TEntiteMaitreDeStage>(
      maitre, resultat, [&] { return ModifierNumeroEntrepriseMaitreDeStage(entreprise, resultat, genre); });
}

bool ModifierMaitreDeStageSurModele(uint32_t maitre, const TArticleMaitreDeStage& modele,
                                    IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return SurArticleEntite<TEntiteMaitreDeStage>(maitre, resultat, [&] {
    // The record's bytes go whole into the order, so the width table above does not apply to the
    // model's texts.
    return ExecuterOrdreEntite(Creer<TOrdreModifierMaitreDeStageSurModele>(OctetsArticle(modele), genre), resultat);
  });
}

}  // namespace korvale
