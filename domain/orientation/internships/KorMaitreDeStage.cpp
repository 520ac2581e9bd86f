#include "domain/orientation/internships/KorMaitreDeStage.h"

#include "domain/orders/OrdresKor_MaitreDeStage.h"
#include "domain/orientation/TablesOrientation.h"
#include "netbase/NotificationsModification.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveLogins.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "users/DroitsSession.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_MAITRE_DE_STAGE)

namespace {
namespace CMS = ChampMaitreDeStage;
using AMaitre = TArticleMaitreDeStage;
constexpr int32_t CLE_MDS_ENTREPRISE_NOM = 3, CLE_MDS_NOM = 4;

const AMaitre& MaitreDe(const uint8_t* a) { return *reinterpret_cast<const AMaitre*>(a); }
AMaitre& MaitreDe(uint8_t* a) { return *reinterpret_cast<AMaitre*>(a); }

constexpr TChampTrace TRACE_MAITRE[] = {{"Ident", CMS::Ident}, {"Nom ", CMS::Nom}, {"Prenom", CMS::Prenoms}};
// A new master: marked, with the base's dialling code.
void InitialiserOctetsMaitre(uint8_t* article) {
  AMaitre& m = MaitreDe(article);
  m.Marque = 1;
  m.Indicatif.Ecrire(ParametresBase().IndicatifTelephonique.Lire());
}
// The mark is 1 on a read record; a change notice keeps the one in memory.
void LireMarqueMaitre(uint8_t commande, const uint8_t* avant, uint8_t* memoire) {
  MaitreDe(memoire).Marque = commande == CM_Creation ? 1 : MaitreDe(avant).Marque;
}
// Version-9 records knew only the French dialling code.
bool CompleterMaitreVersion9(const uint8_t*, uint8_t* memoire) {
  MaitreDe(memoire).Indicatif.Ecrire("+33");
  return true;
}

constexpr TVerificateurTable VERIFICATEURS_MAITRE[] = {
    {.Texte = "V\xE9rification MaitreDeStage : Perte r\xE9" "f\xE9rence entreprise ",
     .Champ = CMS::NumeroEntreprise, .GarderPerdue = true},
    {.Texte = "V\xE9rification MaitreDeStage : Perte r\xE9" "f\xE9rence civilite ",
     .Champ = CMS::NumeroCivilite}};

// The masters matching `garder`, in record order.
std::vector<uint32_t> MaitresOu(const std::function<bool(const AMaitre&)>& garder) {
  TTableDomaine& table = TableMaitreDeStage();
  TTableDomaine::TPosition position(table);
  return table.Numeros(0, [&] { return garder(MaitreDeStageCourant()); });
}

void DonnerEntrepriseAuxMaitresSansEntreprise();
bool EmailEtaitVide = false;  // the address before the change being written (main thread)
}  // namespace

inline constexpr TPlaceFichier PLACES_MAITRE_9[] = {
    {CMS::Ident},         {CMS::Nom},          {CMS::Prenoms},          Bourrage(1),
    {CMS::NumeroCivilite}, {CMS::Email},       {CMS::TelephoneFixe},    {CMS::TelephonePortable},
    {CMS::SMSAutorise},   Bourrage(2),         {CMS::NumeroEntreprise}, Bourrage(4),
    {CMS::DestinataireCourrier}, {CMS::DestinataireBulletin}, {CMS::EmailAutorise}, {CMS::MotDePasse},
    {CMS::MotDePasseModeProfesseur}, {CMS::Login}};
inline constexpr TPlaceFichier PLACES_MAITRE[] = {
    {CMS::Ident},          {CMS::Nom},           {CMS::Prenoms},          Bourrage(1),
    {CMS::NumeroCivilite}, {CMS::NumeroFonction}, {CMS::Email},           {CMS::TelephoneFixe},
    {CMS::Indicatif},      {CMS::TelephonePortable}, {CMS::SMSAutorise},  Bourrage(1),
    {CMS::NumeroEntreprise}, {CMS::DestinataireCourrier}, {CMS::DestinataireBulletin}, {CMS::EmailAutorise},
    {CMS::MotDePasse},     {CMS::MotDePasseModeProfesseur}, {CMS::Login}, {CMS::Fax},
    Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_MAITRE[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 216, .Places = PLACES_MAITRE_9, .Completer = &CompleterMaitreVersion9,
     .SuffixeClasse = "9_0_0"},
    {.Taille = 260, .Places = PLACES_MAITRE}};
inline constexpr TCleTable CLES_MAITRE[] = {
    {false, {KORVALE_SEGMENT(AMaitre, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(AMaitre, NumeroEntreprise, ComparerCardinaux), KORVALE_SEGMENT(AMaitre, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(AMaitre, Prenoms, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(AMaitre, Nom, ComparerChainesSansCasse), KORVALE_SEGMENT(AMaitre, Prenoms, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(AMaitre, Login, ComparerLoginsCodes)}}};
inline constexpr TDescriptionTable DESCRIPTION_MAITRE = {.Extension = ".MDS",
                                                        .Nom = "MAITREDESTAGE",
                                                        .Compteur = COMPTEUR_MAITRE_DE_STAGE,
                                                        .TailleMemoire = sizeof(AMaitre),
                                                        .Champs = CMS::CHAMPS,
                                                        .Dispositions = DISPOSITIONS_MAITRE,
                                                        .Cles = CLES_MAITRE,
                                                        .ClePosition = 2 /* not the last key */,
                                                        .Initialiser = &InitialiserOctetsMaitre,
                                                        .LireMemoireSeule = &LireMarqueMaitre,
                                                        .Forme = TFormeDeclaration::Classe,
                                                        .Classe = "TNetMaitreDeStage",
                                                        .ApresLecture = &DonnerEntrepriseAuxMaitresSansEntreprise,
                                                        .Verificateurs = VERIFICATEURS_MAITRE,
                                                        .ChampsTrace = TRACE_MAITRE};
static_assert(EstDescriptionValide(DESCRIPTION_MAITRE));

namespace {
// After a converted base older than 10.0.0 was read: each master without company gets one of
// his own, named by "KorMaitreDeStageEntrepriseInconnue"'s text and the next free number.
void DonnerEntrepriseAuxMaitresSansEntreprise() {
  if (!orientation::EstFichierAvant(10, 0, 0, 0) || !orientation::EstBaseConvertie()) return;
  const std::vector<uint32_t> sans = MaitresOu([](const AMaitre& m) { return m.NumeroEntreprise == 0; });
  if (sans.empty()) return;
  const std::string texte = TraduireCleOuDefaut("KorMaitreDeStageEntrepriseInconnue", "Entreprise inconnue");
  TTableDomaine& maitres = TableMaitreDeStage();
  maitres.ParcourirNumeros(sans, [&] {
    int32_t nombre = 0;
    TableEntreprise().Parcourir([&] {
      const std::string nom = EntrepriseCourante().RaisonSociale.Lire();
      if (!SontLibellesDifferents(std::string_view(nom).substr(0, texte.size()), texte)) ++nombre;
      return false;
    });
    const std::string nom = (texte + " " + std::to_string(nombre + 1)).substr(0, 50);
    uint32_t entreprise = 0;
    {
      TTableDomaine::TPosition position(TableEntreprise());
      if (CreerEntreprise(nom, 0)) entreprise = TableEntreprise().NumeroCourant();
    }
    if (entreprise != 0) ModifierReferenceMaitreDeStage(CMS::NumeroEntreprise, entreprise, 0);
    return false;
  });
}

std::string LoginSelonMode(uint32_t mode, const std::string& nom, const std::string& prenoms) {
  const auto utilise = [](const std::string& codee) { return ExisteLoginMaitreDeStage(codee); };
  switch (mode) {
    case 0: return LoginCodeUnique(TexteLoginNomPrenom(nom, prenoms), utilise);
    case 1: return LoginCodeUnique(TexteLoginCourtNomPrenom(nom, prenoms), utilise);
    default: return LoginAleatoireUnique(utilise);
  }
}
// The order `O` on master `numero` (current for it) with its text parameter, run here.
template <class O>
TResultat* EcrireCodeIci(uint32_t numero, const std::string& codee, uint8_t genre) {
  TTableDomaine& table = TableMaitreDeStage();
  TTableDomaine::TPosition position(table);
  if (!LireArticleXi(table.Xi(), numero)) return new TResultatParCode({MODULE_MAITRE_DE_STAGE, 3, numero});
  auto* ordre = Creer<O>(genre);
  ordre->EcrireParametreString(2, codee);
  return ordres_entite::ExecuterIci(ordre);
}
TResultat* EcrireMotDePasseAleatoire(uint32_t numero, uint8_t genre) {
  return EcrireCodeIci<TOrdreModifierMotDePasseMaitreDeStage>(
      numero, TMotDePasse::CoderTexte(GenererMotDePasseMaitreDeStage()), genre);
}
}  // namespace

// ---------------------------------------------------------------- the orders' own steps

void TEntiteMaitreDeStage::VerifierReferences(const uint8_t* modele) {
  const AMaitre& m = MaitreDe(modele);
  if (m.NumeroCivilite != 0 && !EstArticleCivilite(m.NumeroCivilite)) LeverExceptionResultatParCode(60, m.NumeroCivilite);
  if (m.NumeroEntreprise != 0 && !ExisteEntreprise(m.NumeroEntreprise))
    LeverExceptionResultatParCode(108, m.NumeroEntreprise);
}

TResultat* TEntiteMaitreDeStage::ApresCreation(TSerializable& ordre, uint32_t numero, uint8_t genre,
                                               TResultat* resultat) {
  if (numero == 0 || genre == 1) return resultat;
  CumulerResultatParCode(EcrireMotDePasseAleatoire(numero, genre), resultat, {MODULE_MAITRE_DE_STAGE, 6, numero});
  TTableDomaine& table = TableMaitreDeStage();
  TTableDomaine::TPosition position(table);
  if (LireArticleXi(table.Xi(), numero)) {
    const std::string login = LoginSelonMode(0, ordre.LireParametreString(3), ordre.LireParametreString(4));
    CumulerResultatParCode(EcrireCodeIci<TOrdreModifierLoginCrypteMaitreDeStage>(numero, login, genre), resultat,
                           {MODULE_MAITRE_DE_STAGE, 6, numero});
  }
  return resultat;
}

void TEntiteMaitreDeStage::MettreAJourDependants(uint32_t numero, uint8_t genre) {
  CrochetsStages().SupprimerDependantsMaitre.Executer(numero, genre);
}

void TModifierEMailMaitreDeStage::AvantChangement(const uint8_t* article) {
  EmailEtaitVide = MaitreDe(article).Email.EstVide();
}
void TModifierEMailMaitreDeStage::ApresModificationOrdre(TSerializable&, uint32_t numero, uint8_t genre) {
  const bool vide = CopieArticle<AMaitre>(TableMaitreDeStage(), numero).Email.EstVide();
  if (vide == EmailEtaitVide) return;
  TTableDomaine::TPosition position(TableMaitreDeStage());
  if (!LireArticleXi(TableMaitreDeStage().Xi(), numero)) return;
  auto* ordre = Creer<TOrdreModifierDestMailMaitreDeStage>(genre);
  ordre->EcrireParametreBooleen(2, !vide);
  IPtr<IResultat> r(ordres_entite::ExecuterIci(ordre));
  if (r && r->EstErreur()) throw TExceptionResultatParCode(r);
}

void TModifierLoginCrypteMaitreDeStage::VerifierValeur(TSerializable& ordre, uint32_t numero) {
  if (ExisteLoginMaitreDeStage(ordre.LireParametreString(2).substr(0, 36))) LeverExceptionResultatParCode(4, numero);
}

void TModifierMotDePasseMaitreDeStage::AvantEcriture(uint8_t* article) {
  MaitreDe(article).MotDePasseModeProfesseur = EstModeProfesseur() ? 1 : 0;
}

void TLoginsSelonModeMaitresDeStage::VerifierOrdre(TSerializable& ordre) {
  const int32_t mode = ordre.LireParametreInteger(2);
  if (mode < 0 || mode > 2) LeverExceptionResultatParCode(4, uint32_t(mode));
}
TResultat* TLoginsSelonModeMaitresDeStage::Executer(TSerializable& ordre, uint32_t numero, uint8_t genre) {
  TTableDomaine& table = TableMaitreDeStage();
  TTableDomaine::TPosition position(table);
  if (!LireArticleXi(table.Xi(), numero)) return new TResultatParCode({MODULE_MAITRE_DE_STAGE, 3, numero});
  const std::string login = LoginSelonMode(uint32_t(ordre.LireParametreInteger(2)), MaitreDeStageCourant().Nom.Lire(),
                                           MaitreDeStageCourant().Prenoms.Lire());
  return EcrireCodeIci<TOrdreModifierLoginCrypteMaitreDeStage>(numero, login, genre);
}

TResultat* TMotsDePasseAleatoiresMaitresDeStage::Executer(TSerializable&, uint32_t numero, uint8_t genre) {
  return EcrireMotDePasseAleatoire(numero, genre);
}

// ---------------------------------------------------------------- table

void InitialiserMaitreDeStage() {
  InitialiserEntreprise();
  InitialiserCivilite();
  InitialiserFonction();
  EnregistrerTableDomaine(DESCRIPTION_MAITRE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_MAITRE_DE_STAGE)
  // A company's masters go before it, with its deletion's genre.
  CrochetsStages().SupprimerMaitresEntreprise.Enregistrer("KorMaitreDeStage", [](uint32_t entreprise, uint8_t genre) {
    ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauDeMaitresDeStage>(DonnerMaitresDeStageDeEntreprise(entreprise),
                                                                                 genre, [](TSerializable&) {});
  });
  // A civility that goes leaves the masters, through their array order with its genre.
  CrochetsCivilite().Suppression.Enregistrer("KorMaitreDeStage", [](uint32_t civilite, uint8_t genre) {
    ordres_entite::ExecuterDependantsIci<TOrdreModifierCiviliteTableauMaitresDeStage>(
        DonnerMaitresDeStageDeCivilite(civilite), genre, [](TSerializable& ordre) {
          ordre.EcrireParametreCardinal(2, DonnerCiviliteDeRemplacement());
        });
  });
  // The base's dialling code becomes every master's.
  CrochetsParametresBase().IndicatifModifie.Enregistrer(
      "KorMaitreDeStage", [](const std::string& indicatif) { AffecterIndicatifATousLesMaitresDeStage(indicatif); });
  // An older base's student master: his company.
  ServicesEleve().EntrepriseDuMaitre.Installer("KorMaitreDeStage", DonnerEntrepriseMaitreDeStage);
}

KORVALE_DEFINIR_ALIAS(ALIAS_MAITRE_DE_STAGE, TableMaitreDeStage, DESCRIPTION_MAITRE, CMS)

bool PositionnerMaitreDeStageSurEntrepriseNom(uint32_t entreprise, std::string_view nom, std::string_view prenoms) {
  AMaitre modele{};
  modele.NumeroEntreprise = entreprise;
  modele.Nom.Ecrire(nom.substr(0, 20));
  modele.Prenoms.Ecrire(prenoms.substr(0, 25));
  return TableMaitreDeStage().Rechercher(CLE_MDS_ENTREPRISE_NOM, OctetsArticle(modele));
}
bool ExisteMaitreDeStageDeEntrepriseNom(uint32_t entreprise, std::string_view nom, std::string_view prenoms) {
  TTableDomaine::TPosition position(TableMaitreDeStage());
  return PositionnerMaitreDeStageSurEntrepriseNom(entreprise, nom, prenoms);
}
uint32_t RechercherMaitreDeStageParEntrepriseEtNom(uint32_t entreprise, std::string_view nom, std::string_view prenoms) {
  TTableDomaine& table = TableMaitreDeStage();
  TTableDomaine::TPosition position(table);
  AMaitre modele{};
  modele.NumeroEntreprise = entreprise;
  modele.Nom.Ecrire(nom.substr(0, 20));
  modele.Prenoms.Ecrire(prenoms.substr(0, 25));
  if (!table.RechercherDepuis(CLE_MDS_ENTREPRISE_NOM, OctetsArticle(modele))) return 0;
  const AMaitre& m = MaitreDeStageCourant();
  return m.NumeroEntreprise == entreprise && !SontLibellesDifferents(m.Nom.Lire(), nom) &&
                 !SontLibellesDifferents(m.Prenoms.Lire(), prenoms)
             ? table.NumeroCourant()
             : 0;
}

bool ParcourirMaitresDeStage(const std::function<bool()>& action) {
  return TableMaitreDeStage().ParcourirNumeros(TableMaitreDeStage().Numeros(), action);
}
bool ParcourirMaitresDeStageSelonMarque(uint8_t marque, const std::function<bool()>& action) {
  return TableMaitreDeStage().ParcourirNumeros(MaitresOu([marque](const AMaitre& m) { return m.Marque == marque; }),
                                               action);
}
std::vector<uint32_t> DonnerMaitresDeStageDeCivilite(uint32_t civilite) {
  return MaitresOu([civilite](const AMaitre& m) { return m.NumeroCivilite == civilite; });
}

std::string DonnerCiviliteNomPrenomsMaitreDeStageDeReference(uint32_t numero, bool avecCivilite) {
  if (!ExisteMaitreDeStage(numero)) return {};
  const AMaitre m = CopieArticle<AMaitre>(TableMaitreDeStage(), numero);
  std::string texte;
  if (avecCivilite && m.NumeroCivilite != 0) {
    const std::string civilite = DonnerLibelleCivilite(m.NumeroCivilite);
    if (!civilite.empty()) texte = civilite + " ";
  }
  return texte + m.Nom.Lire() + " " + m.Prenoms.Lire();
}
KORVALE_DEFINIR_ALIAS(ALIAS_MAITRE_DE_STAGE_CIVILITE, TableMaitreDeStage, DESCRIPTION_MAITRE, CMS)
bool EstSMSAutoriseMaitreDeStageDeReference(uint32_t numero) {
  return ExisteMaitreDeStage(numero) && CopieArticle<AMaitre>(TableMaitreDeStage(), numero).SMSAutorise != 0;
}
std::string DonnerLoginMaitreDeStage() {
  const auto& login = MaitreDeStageCourant().Login;
  return login.EstVide() ? std::string() : TLogin::DecoderTexte(login.Lire());
}
std::string DonnerMotDePasseMaitreDeStage() {
  const auto& motDePasse = MaitreDeStageCourant().MotDePasse;
  return motDePasse.EstVide() ? std::string() : TMotDePasse::DecoderTexte(motDePasse.Lire());
}

bool MarquerMaitreDeStage(uint8_t marque) {
  TTableDomaine& table = TableMaitreDeStage();
  const uint32_t numero = table.NumeroCourant();
  if (numero == 0) return false;
  MaitreDeStageCourant().Marque = marque;
  return ModifierArticleXi(table.Xi(), numero, table.Article());
}
void MarquerTousLesMaitresDeStage(uint8_t marque) {
  TTableDomaine& table = TableMaitreDeStage();
  table.ParcourirNumeros(table.Numeros(CLE_MDS_NOM), [marque] { return (MarquerMaitreDeStage(marque), false); });
}
uint32_t CompterMaitresDeStageMarques() {
  return uint32_t(MaitresOu([](const AMaitre& m) { return m.Marque == 1; }).size());
}

std::string GenererMotDePasseMaitreDeStage() { return TCustomCodage::GenererCodeAleatoire(12, true, true, false); }
std::string GenererLoginMaitreDeStage(uint32_t mode, const std::string& nom, const std::string& prenoms) {
  return LoginSelonMode(mode, nom, prenoms);
}
bool ExisteLoginMaitreDeStage(const std::string& codee) {
  TTableDomaine& table = TableMaitreDeStage();
  if (table.Xi() == nullptr) return false;
  const uint32_t courant = table.NumeroCourant();
  bool existe = false;
  table.Parcourir([&] {
    const AMaitre& m = MaitreDeStageCourant();
    existe = table.NumeroCourant() != courant && !m.Login.EstVide() &&
             TCustomCodage::ComparerChainesCodees(m.Login.Lire(), codee) == 0;
    return existe;
  });
  return existe;
}

// ---------------------------------------------------------------- through the orders

bool CreerMaitreDeStage(uint32_t entreprise, std::string_view nom, std::string_view prenoms, uint8_t genre,
                        IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerMaitreDeStage>(genre);
  ordre->EcrireParametreCardinal(2, entreprise);
  ordre->EcrireParametreString(3, std::string(nom.substr(0, 20)));
  ordre->EcrireParametreString(4, std::string(prenoms.substr(0, 25)));
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerMaitreDeStageSurModele(const AMaitre& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerMaitreDeStageSurModele>(OctetsArticle(modele), genre), resultat);
}
bool ModifierTexteMaitreDeStage(int16_t champ, std::string_view texte, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  switch (champ) {
    case CMS::Nom: return ModifierChampEntite<TModifierNomMaitreDeStage>(texte, genre, resultat);
    case CMS::Prenoms: return ModifierChampEntite<TModifierPrenomsMaitreDeStage>(texte, genre, resultat);
    case CMS::Email: return ModifierChampEntite<TModifierEMailMaitreDeStage>(texte, genre, resultat);
    case CMS::TelephoneFixe: return ModifierChampEntite<TModifierTelFixeMaitreDeStage>(texte, genre, resultat);
    case CMS::TelephonePortable: return ModifierChampEntite<TModifierTelPortMaitreDeStage>(texte, genre, resultat);
    case CMS::Indicatif: return ModifierChampEntite<TModifierIndicatifMaitreDeStage>(texte, genre, resultat);
    case CMS::Fax: return ModifierChampEntite<TModifierNumeroFaxMaitreDeStage>(texte, genre, resultat);
    default: return false;
  }
}
bool ModifierIndicateurMaitreDeStage(int16_t champ, bool valeur, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  switch (champ) {
    case CMS::EmailAutorise: return ModifierChampEntite<TModifierDestMailMaitreDeStage>(valeur, genre, resultat);
    case CMS::SMSAutorise: return ModifierChampEntite<TModifierSMSAutoriseMaitreDeStage>(valeur, genre, resultat);
    case CMS::DestinataireBulletin:
      return ModifierChampEntite<TModifierDestinataireBulletinMaitreDeStage>(valeur, genre, resultat);
    case CMS::DestinataireCourrier:
      return ModifierChampEntite<TModifierDestinataireCourrierMaitreDeStage>(valeur, genre, resultat);
    default: return false;
  }
}
bool ModifierReferenceMaitreDeStage(int16_t champ, uint32_t numero, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  switch (champ) {
    case CMS::NumeroCivilite: return ModifierChampEntite<TModifierCiviliteMaitreDeStage>(numero, genre, resultat);
    case CMS::NumeroEntreprise:
      return ModifierChampEntite<TModifierNumeroEntrepriseMaitreDeStage>(numero, genre, resultat);
    case CMS::NumeroFonction: return ModifierChampEntite<TModifierNumeroFonctionMaitreDeStage>(numero, genre, resultat);
    default: return false;
  }
}
bool ModifierLoginCrypteMaitreDeStage(const std::string& codee, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierLoginCrypteMaitreDeStage>(codee, genre, resultat);
}
bool ModifierMotDePasseMaitreDeStage(const std::string& codee, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierMotDePasseMaitreDeStage>(codee, genre, resultat);
}
bool ModifierLoginsSelonModeMaitresDeStage(const std::vector<uint32_t>& maitres, int32_t mode, uint8_t genre,
                                           IPtr<IResultatParCode>* resultat) {
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(maitres));
  auto* ordre = Creer<TOrdreModifierLoginCrypteSelonModeTableauMaitresDeStage>(tableau.get(), genre);
  ordre->EcrireParametreInteger(2, mode);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool AffecterMotsDePasseAleatoiresMaitresDeStage(const std::vector<uint32_t>& maitres, uint8_t genre,
                                                 IPtr<IResultatParCode>* resultat) {
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(maitres));
  return ExecuterOrdreEntite(Creer<TOrdreAffecterMotDePasseAleatoireTableauMaitresDeStage>(tableau.get(), genre),
                             resultat);
}
void AffecterIndicatifATousLesMaitresDeStage(std::string_view indicatif) {
  const std::string nouveau(indicatif.substr(0, 20));
  TTableDomaine& table = TableMaitreDeStage();
  table.ParcourirNumeros(MaitresOu([&](const AMaitre& m) { return m.Indicatif.Lire() != nouveau; }), [&] {
    ModifierTexteMaitreDeStage(CMS::Indicatif, nouveau, 0);
    return false;
  });
}
bool SupprimerMaitresDeStage(const std::vector<uint32_t>& maitres, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(maitres));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauDeMaitresDeStage>(tableau.get(), genre), resultat);
}

}  // namespace korvale
