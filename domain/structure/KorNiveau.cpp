#include "domain/structure/KorNiveau.h"

#include <string>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"

namespace korvale {

#define CHAMPS_NIVEAU(X)  \
  X(Ident, champ::Valeur) \
  X(Nom, champ::Texte) X(Utilisateur, champ::Valeur) X(Texte, champ::Texte) X(Option, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampNiveau, TArticleNiveau, CHAMPS_NIVEAU)
#undef CHAMPS_NIVEAU

namespace {
namespace CN = ChampNiveau;

inline constexpr TPlaceFichier PLACES_NIVEAU[] = {{CN::Ident}, {CN::Nom},    {CN::Utilisateur},
                                                  {CN::Texte}, {CN::Option}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_NIVEAU[] = {
    {.Taille = TAILLE_FICHIER_NIVEAU, .Places = PLACES_NIVEAU}};
inline constexpr TCleTable CLES_NIVEAU[] = {{true, {KORVALE_SEGMENT(TArticleNiveau, Nom, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_NIVEAU[] = {
    {0x0201, CN::Nom}, {0x0203, CN::Texte}, {0x0204, CN::Option}};
inline constexpr TChampRequete LU_CREATION_NIVEAU[] = {lu::Texte(10), lu::Octet};
inline constexpr TRequeteTable REQUETES_NIVEAU[] = {
    {0x0100, LU_CREATION_NIVEAU, [](TContexteRequete& r) { return CreerNiveau(r.Texte(0), r.U8(1)); }},
    {0x0300, {}, RoutineFaite<SupprimerNiveau>, TFormeRequete::Parametre},
    {0x0301, {}, RoutineFaite<SupprimerTousNiveaux>},
    {0x0302, {}, Routine<SupprimerNiveau>, TFormeRequete::ChaqueDeListe},
};

void InitialiserOctetsNiveau(uint8_t* article) { reinterpret_cast<TArticleNiveau*>(article)->Utilisateur = 1; }

void CreerNiveauxParDefautDansBrackets() {
  for (const char* nom : NOMS_NIVEAUX_STANDARD)
    if (DonnerReferenceNiveauDeNom(nom) == 0) CreerNiveau(nom, 0);
}

}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_NIVEAU = {.Extension = ".NIV",
                                                         .Code = 3,
                                                         .Compteur = 1,
                                                         .Famille = 0x0E,
                                                         .RequetesChamps = CHAMPS_MODIFIES_NIVEAU,
                                                         .TailleMemoire = sizeof(TArticleNiveau),
                                                         .Champs = CN::CHAMPS,
                                                         .Dispositions = DISPOSITIONS_NIVEAU,
                                                         .Cles = CLES_NIVEAU,
                                                         .Initialiser = InitialiserOctetsNiveau,
                                                         .CreerParDefaut = CreerNiveauxParDefautDansBrackets,
                                                         .Requetes = REQUETES_NIVEAU};
static_assert(EstDescriptionValide(DESCRIPTION_NIVEAU));

namespace {

struct TNiveauCaractere {
  char Caractere;
  const char* Cle;
  const char* Defaut;
};
inline constexpr TNiveauCaractere NIVEAUX_CARACTERE[] = {
    {'6', "KorNiveau6EME", "6EME"},          {'5', "KorNiveau5EME", "5EME"}, {'4', "KorNiveau4EME", "4EME"},
    {'3', "KorNiveau3EME", "3EME"},          {'2', "KorNiveau2NDE", "2NDE"}, {'1', "KorNiveau1ERE", "1ERE"},
    {'T', "KorNiveauTERMINALE", "TERMINALE"}};

bool PositionnerNiveauStandard(int32_t numero) { return PositionnerNiveauSurNom(NOMS_NIVEAUX_STANDARD[numero]); }

std::string TexteNiveau(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

}  // namespace

void InitialiserNiveau() {
  EnregistrerTableDomaine(DESCRIPTION_NIVEAU);
}

KORVALE_DEFINIR_ALIAS(ALIAS_NIVEAU, TableNiveau, DESCRIPTION_NIVEAU, CN)

// ---------------------------------------------------------------- changes

bool CreerNiveau(std::string_view nom, uint8_t utilisateur) {
  TArticleNiveau a{};
  TableNiveau().InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
  a.Nom.Ecrire(nom);
  a.Utilisateur = utilisateur;
  return TableNiveau().Creer(OctetsArticle(a));
}

bool SupprimerNiveau() {
  TTableDomaine& t = TableNiveau();
  if (!t.Existe(t.NumeroCourant()) || EstNiveauStandardCourant()) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER));
  TModificationBase modification;
  const uint32_t niveau = t.NumeroCourant();
  // Its classes lose the level (their students' orientation wishes first).
  ParcourirClassesDuNiveau(niveau, [] {
    CrochetsNiveau().SupprimerVoeuxElevesClasse.Executer(TableClasse().NumeroCourant());
    ModifierNiveauClasse(0);
    return false;
  });
  // Then its links to subject families, to orientations and its level relations go, in this
  // order, by their fields' rules.
  for (const char* liens : {".RNM", ".RON", ".RNP"}) LibererReferencesDans(".NIV", niveau, liens);
  if (LireArticleXi(t.Xi(), niveau)) t.Supprimer();
  return false;
}

void SupprimerNiveaux(TListeNumeros& liste) { TableNiveau().TraiterListe(liste, 0x0302, SupprimerNiveau); }

void SupprimerTousNiveaux() {
  TTableDomaine& t = TableNiveau();
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  t.Parcourir(SupprimerNiveau);
}

void SupprimerNiveauxNonUtilises() {
  TListeNumerosLocale liste;
  TableNiveau().Parcourir(
      [&liste] {
        if (!EstNiveauProtege()) AjouterDansListeNumeros(TableNiveau().NumeroCourant(), liste.liste);
        return false;
      },
      1);
  SupprimerNiveaux(liste.liste);
}

bool SupprimerNiveauxAvecConfirmation(TListeNumeros& liste) {
  if (liste.nombre == 0) return false;
  TListeNumerosLocale proteges;
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    const uint32_t niveau = DonnerElementListeNumeros(liste, i);
    if (EstNiveauProtegeDeReference(niveau)) AjouterDansListeNumeros(niveau, proteges.liste);
  }
  const uint32_t nombre = proteges.liste.nombre;
  if (nombre == liste.nombre) {
    std::string message;
    if (nombre > 1)
      message = TexteNiveau("KorNiveauPasSupprimesCarUtilises",
                            "Ces niveaux sont utilis\xE9s : ils ne seront pas supprim\xE9s.");
    else if (EstNiveauUtilisateur(DonnerElementListeNumeros(liste, 1)))
      message = TexteNiveau("KorNiveauPasSupprimeCarUtilise", "Ce niveau est utilis\xE9 : il ne sera pas supprim\xE9.");
    else
      message = TexteNiveau("KorNiveauNiveauNonSupprimable", "Ce niveau ne peut pas \xEAtre supprim\xE9.");
    AfficherMessage(true, message, "", kmInformation, bmOk);
    return false;
  }
  std::string question;
  if (nombre > 0) {
    question = std::to_string(nombre) + " " + TexteNiveau("KorNiveau", "niveau(x)");
    question += nombre == 1 ? " " + TexteNiveau("KorNiveauNeSeraPasSupprime", "ne sera pas supprim\xE9.")
                            : TexteNiveau("KorNiveauNeSerontPasSupprimes", " ne seront pas supprim\xE9s.");
    question +=
        "\r\n" + TexteNiveau("KorNiveauVoulezVousSupprimerLeReste", "Voulez-vous supprimer les autres niveaux ?");
  } else {
    question = TexteNiveau("KorNiveauVoulezVousSupprimer", "Voulez-vous supprimer les niveaux s\xE9lectionn\xE9s ?");
  }
  if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return false;
  for (uint32_t i = 1; i <= liste.nombre; ++i) {
    const uint32_t niveau = DonnerElementListeNumeros(liste, i);
    if (!EstNiveauProtegeDeReference(niveau)) SupprimerNiveauDeReference(niveau);
  }
  SignalerBaseModifiee();
  LibererListeNumeros(liste);  // the copy takes a released list
  CopierListeNumeros(proteges.liste, liste);
  return true;
}

// ---------------------------------------------------------------- accessors

bool PositionnerNiveauSixieme() { return PositionnerNiveauStandard(1); }
bool PositionnerNiveauQuatrieme() { return PositionnerNiveauStandard(3); }
bool PositionnerNiveauTroisieme() { return PositionnerNiveauStandard(4); }
bool PositionnerNiveauSeconde() { return PositionnerNiveauStandard(5); }
bool PositionnerNiveauTerminale() { return PositionnerNiveauStandard(7); }

uint32_t DonnerReferenceNiveauDeNom(std::string_view nom) {
  TTableDomaine& t = TableNiveau();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  return PositionnerNiveauSurNom(nom) ? t.NumeroCourant() : 0;
}

uint32_t DonnerReferenceNiveauQuatriemeOuTroisieme(int32_t choix) {
  if (choix != 0 && choix != 1) return 0;
  return DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[choix == 0 ? 3 : 4]);
}

bool EstNiveauTroisieme(uint32_t niveau) {
  const uint32_t troisieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[4]);
  return troisieme != 0 && troisieme == niveau;
}

uint32_t DonnerNumeroNiveauDeNom(std::string_view nom) {
  return TableNiveau().DonnerIdent(DonnerReferenceNiveauDeNom(nom));
}

uint8_t EstNiveauUtilisateur(uint32_t niveau) {
  TArticleNiveau a{};
  return TNiveau::CopierArticle(niveau, a) ? a.Utilisateur : 0;
}

bool EstNiveauStandardCourant() { return NiveauCourant().Utilisateur == 0; }

bool EstNiveauUtilise() {
  const uint32_t niveau = TableNiveau().NumeroCourant();
  const auto& historique = CrochetsNiveau().NiveauDansHistorique;
  return DonnerNombreClassesDuNiveau(niveau) > 0 || (historique && historique(niveau));
}

bool EstNiveauProtege() { return EstNiveauStandardCourant() || EstNiveauUtilise(); }

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_NIVEAU_COMPTES, TableNiveau)

std::string DonnerNomNiveau(bool avecRang) {
  std::string nom = NiveauCourant().Nom.Lire();
  if (avecRang)
    for (int32_t n = 1; n <= 7; ++n)
      if (nom == NOMS_NIVEAUX_STANDARD[n]) return nom + " (" + std::to_string(n) + ")";
  return nom;
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_NIVEAU_DE_REFERENCE, TableNiveau)

std::string DonnerNomNiveauDeCaractere(std::string_view caractere) {
  if (caractere.size() == 1)
    for (const TNiveauCaractere& n : NIVEAUX_CARACTERE)
      if (caractere[0] == n.Caractere) return TexteNiveau(n.Cle, n.Defaut);
  return std::string(caractere);
}

bool TNiveau::CopierArticle(uint32_t niveau, TArticleNiveau& article) {
  TTableDomaine& t = TableNiveau();
  return niveau != 0 && t.Xi() != nullptr && CopierArticleXi(t.Xi(), niveau, &article);
}

bool TNiveau::EstNiveauStandard(uint32_t niveau, int32_t numero) {
  TArticleNiveau a{};
  return numero >= 0 && numero <= 7 && CopierArticle(niveau, a) && a.Nom.Lire() == NOMS_NIVEAUX_STANDARD[numero];
}

}  // namespace korvale
