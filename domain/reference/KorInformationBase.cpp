#include "domain/reference/KorInformationBase.h"

#include <cstdio>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_INFORMATION_BASE(X) \
  X(Ident, champ::Valeur) X(Genre, champ::Valeur) X(Code, champ::Texte) X(Date, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampInformationBase, TArticleInformationBase, CHAMPS_INFORMATION_BASE)
#undef CHAMPS_INFORMATION_BASE

namespace {
namespace ChpIBA = ChampInformationBase;
using TArticleIBA = TArticleInformationBase;

inline constexpr uint16_t TAILLE_FICHIER_INFORMATION_BASE = 32;
inline constexpr TPlaceFichier PLACES_INFORMATION_BASE[] = {{ChpIBA::Ident}, {ChpIBA::Genre}, {ChpIBA::Code},
                                                            Bourrage(6),     {ChpIBA::Date}};
inline constexpr TDispositionFichier DISPOSITIONS_INFORMATION_BASE[] = {
    {.Taille = TAILLE_FICHIER_INFORMATION_BASE, .Places = PLACES_INFORMATION_BASE}};
inline constexpr TCleTable CLES_INFORMATION_BASE[] = {
    CLE_IDENT_TABLE,
    CLE_POSITION_TABLE,
    {false,
     {KORVALE_SEGMENT(TArticleIBA, Date, ComparerReels), KORVALE_SEGMENT(TArticleIBA, Genre, ComparerOctets),
      KORVALE_SEGMENT(TArticleIBA, Code, ComparerZonesMemoire)}}};
inline constexpr int32_t CLE_INFORMATION_DATE = 3;

// The add request: family (1), code (13), two bytes not read, date (8). Rewriting an entry
// (0x0200) and deleting one (0x0300) are the engine's rows; a list deletion is not served.
inline constexpr TChampRequete LU_AJOUT_IBA[] = {lu::Octet, lu::Texte(12), lu::Bourrage(2), lu::Reel};
inline constexpr TRequeteTable REQUETES_INFORMATION_BASE[] = {
    {OP_CREER, LU_AJOUT_IBA, [](TContexteRequete& r) { return AjouterInformationBase(r.U8(0), r.Texte(1), r.Reel(3)); }},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_INFORMATION_BASE = {
    .Extension = ".IBA",
    .Code = 107,
    .Compteur = 108,
    .Famille = 0x70,
    .TailleMemoire = sizeof(TArticleIBA),
    .Champs = ChpIBA::CHAMPS,
    .Dispositions = DISPOSITIONS_INFORMATION_BASE,
    .Cles = CLES_INFORMATION_BASE,
    .ClePosition = 2,
    .CreerParDefaut = [] {},  // an empty base modification: a base starts with no entry
    .Requetes = REQUETES_INFORMATION_BASE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_INFORMATION_BASE));

namespace {
constexpr const char* UNITE_INFORMATION_BASE = "KorInformationBase";

// The labels' translation keys by family and operation number.
struct TLibelleInformation {
  uint8_t Genre;
  int32_t Numero;
  const char* Cle;
};
inline constexpr TLibelleInformation LIBELLES_INFORMATION[] = {
    {0, 0, "EcnAffInformationBaseBaseVide"},
    {0, 1, "EcnAffInformationBaseBaseAP"},
    {0, 2, "EcnAffInformationBaseImportAbsBase"},
    {0, 22, "EcnAffInformationBaseImportAbsBase"},
    {0, 3, "EcnAffInformationBaseImportAbsDBF"},
    {0, 4, "EcnAffInformationBaseImportMoyennes"},
    {0, 5, "EcnAffInformationBaseImportAPP"},
    {0, 6, "EcnAffInformationBaseImportMaquette"},
    {0, 66, "EcnAffInformationBaseImportMaquette"},
    {0, 7, "EcnAffInformationBaseImportAsciiEleve"},
    {0, 8, "EcnAffInformationBaseImportAsciiLiensGroupeEleve"},
    {0, 9, "EcnAffInformationBaseImportOrientation"},
    {0, 99, "EcnAffInformationBaseImportOrientation"},
    {0, 10, "EcnAffInformationBaseImportMotifAbsRet"},
    {0, 1010, "EcnAffInformationBaseImportMotifAbsRet"},
    {0, 11, "EcnAffInformationBaseImportAppreciation"},
    {0, 1111, "EcnAffInformationBaseImportAppreciation"},
    {1, 0, "EcnAffInformationBaseBaseGEP"},
    {1, 1, "EcnAffInformationBaseEleveGEP"},
    {1, 2, "EcnAffInformationBaseMAJEleveGEP"},
    {1, 3, "EcnAffInformationBaseMAJProfGEP"},
    {1, 4, "EcnAffInformationBaseAbsenceGEP"},
    {1, 5, "EcnAffInformationBaseOrientationGEP"},
    {1, 6, "EcnAffInformationBaserofGEP"},
    {2, 0, "EcnAffInformationBaseBaseLUM"},
    {2, 1, "EcnAffInformationBaseImportLUM"},
    {2, 2, "EcnAffInformationBaseImportLUMMAJDonneeEleve"},
    {2, 3, "EcnAffInformationBaseImportLUMImportNouveauxEleve"},
    {2, 4, "EcnAffInformationBaseImportLUMMAJProfessur"},
    {2, 5, "EcnAffInformationBaseImportLUMAbsenceProfessur"},
    {2, 6, "EcnAffInformationBaseImportLUMProfessur"},
    {2, 7, "EcnAffInformationBaseImportAutoLUM"},
    {4, 0, "EcnAffInformationBaseImportAbsenceCOBA"},
    {5, 0, "EcnAffInformationBaseBaseQV"},
    {5, 1, "EcnAffInformationBaseImportQV"},
    {5, 2, "EcnAffInformationBaseImportQVMAJDonneeEleve"},
    {5, 3, "EcnAffInformationBaseImportQVImportNouveauxEleve"},
    {5, 4, "EcnAffInformationBaseImportAutoQV"},
    {6, 0, "EcnAffInformationBaseSconet"},
    {6, 1, "EcnAffInformationBaseSconetImport"},
    {6, 2, "EcnAffInformationBaseSconetMAJ"},
    {7, 0, "EcnAffInformationBaseStsWebImport"},
    {7, 1, "EcnAffInformationBaseStsWebMAJ"},
};

constexpr const char* TEXTE_INFORMATION_NON_DISPONIBLE = "Information non disponible";
constexpr const char* TEXTE_ECHEC_OPERATION = " Echec de l'op\xE9ration :";
constexpr std::string_view MARQUE_ECHEC = "-1:";

std::string_view Rogner(std::string_view t) {
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
  return t;
}

// A decimal integer (an optional sign, then digits only), as the code's number.
bool LireEntier(std::string_view t, int32_t& valeur) {
  if (t.empty()) return false;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size() || t.size() - i > 9) return false;
  int32_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  valeur = t[0] == '-' ? -v : v;
  return true;
}
}  // namespace

void InitialiserInformationBase() {
  EnregistrerTableDomaine(DESCRIPTION_INFORMATION_BASE);
  DonnerServicesGestionnaireFichier().AjouterInformationBase.Installer(
      UNITE_INFORMATION_BASE,
      [](uint8_t genre, const std::string& code, double date) { AjouterInformationBase(genre, code, date); });
  DonnerServicesNettoyage().NettoyerInformationsBase.Installer(UNITE_INFORMATION_BASE, ViderInformationsBase);
}

KORVALE_DEFINIR_ALIAS(ALIAS_INFORMATION_BASE, TableInformationBase, DESCRIPTION_INFORMATION_BASE, ChpIBA)

bool AjouterInformationBase(uint8_t genre, std::string_view code, double date) {
  TArticleIBA a{};
  a.Genre = genre;
  a.Code.Ecrire(code);
  a.Date = date;
  return TableInformationBase().Creer(reinterpret_cast<const uint8_t*>(&a));
}

bool ModifierInformationBase(uint32_t ident, const TArticleIBA& entree) {
  TTableDomaine& t = TableInformationBase();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(ident)) return false;
  TArticleIBA a = InformationBaseCourante();
  a.Genre = entree.Genre;
  a.Code = entree.Code;
  a.Date = entree.Date;
  return t.ModifierArticle(reinterpret_cast<const uint8_t*>(&a));
}

void ViderInformationsBase() {
  TTableDomaine& t = TableInformationBase();
  if (t.Xi() == nullptr) return;
  TTableDomaine::TPosition position(t);
  for (uint32_t numero : t.Numeros())
    if (LireArticleXi(t.Xi(), numero)) t.Supprimer();
}

bool RecalerCompteurInformationBase() {
  if (TableInformationBase().Xi() == nullptr || !TableInformationBase().MettreAJourCompteur()) return false;
  SignalerBaseModifiee();
  return true;
}

std::string DonnerLibelleInformation(uint8_t genre, std::string_view code) {
  if (genre == GIB_Conversion) return "Conversion de la base " + std::string(code);
  if (code.empty()) return TEXTE_INFORMATION_NON_DISPONIBLE;
  std::string prefixe, reste(code);
  if (const size_t echec = reste.find(MARQUE_ECHEC); echec != std::string::npos) {
    prefixe = TEXTE_ECHEC_OPERATION;
    reste.erase(echec, MARQUE_ECHEC.size());
  }
  int32_t numero = 0;
  if (!LireEntier(Rogner(reste), numero)) return prefixe + TEXTE_INFORMATION_NON_DISPONIBLE;
  for (const TLibelleInformation& l : LIBELLES_INFORMATION)
    if (l.Genre == genre && l.Numero == numero) return prefixe + Traduire(l.Cle);
  return prefixe + " ";
}

std::string DonnerLibelleInformation() {
  const TArticleIBA& a = InformationBaseCourante();
  return DonnerLibelleInformation(a.Genre, a.Code.Lire());
}

std::string TexteDateInformation(double date) {
  if (!(date > 0)) return {};
  const TDateDecodee j = DecoderDate(date);
  const THeureDecodee h = DecoderHeure(date);
  char texte[32];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d %02d:%02d", j.Jour, j.Mois, j.Annee, h.Heure, h.Minute);
  return texte;
}

KORVALE_DEFINIR_ALIAS(ALIAS_INFORMATION_BASE_DATE, TableInformationBase, DESCRIPTION_INFORMATION_BASE, ChpIBA)

}  // namespace korvale
