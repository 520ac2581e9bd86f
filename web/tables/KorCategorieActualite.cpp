#include "web/tables/KorCategorieActualite.h"

#include <array>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPhoto.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/KorCours.h"
#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "platform/ImageJpeg.h"

namespace korvale {

#define CHAMPS_CATEGORIE_ACTUALITE(X) \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Code, champ::Texte) X(IndicateurA, champ::Valeur) X(IndicateurB, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCategorieActualite, TArticleCategorieActualite, CHAMPS_CATEGORIE_ACTUALITE)
#undef CHAMPS_CATEGORIE_ACTUALITE

namespace {
namespace CCA = ChampCategorieActualite;
using TArticleCCA = TArticleCategorieActualite;

constexpr uint32_t MESSAGE_IMAGE_CATEGORIE_CHANGEE = 0x80730003;
constexpr int32_t CLE_LIBELLE = 2, CLE_CODE = 3;

// The default categories: translation keys, with their texts when the dictionary has none.
constexpr std::array<std::array<const char*, 2>, 4> CATEGORIES_PAR_DEFAUT = {{
    {"KorInternetCategorieSorties", "Sorties"},
    {"KorInternetCategorieEvenementsSportifs", "Ev\xE9nements sportifs"},
    {"KorInternetCategorieEvenementsArtistiques", "Ev\xE9nements artistiques"},
    {"KorInternetCategorieDivers", "Divers"},
}};

bool RechercherTexte(int32_t cle, int16_t champ, std::string_view texte) {
  TArticleCCA modele{};
  (champ == CCA::Libelle ? modele.Libelle : modele.Code).Ecrire(texte);
  return TableCategorieActualite().Rechercher(cle, OctetsArticle(modele));
}

// The whole file, bounded by the photos' limit; false when it is missing, larger or unreadable.
bool LireFichierBorne(const std::string& nom, std::string& octets) {
  return TFile::Existe(nom) && TFile::LireContenu(nom, octets) && octets.size() <= TAILLE_MAX_PHOTO;
}

// The picture decoded (without warning: a truncated file only warns) and encoded again; throws
// EImageJpeg for anything else.
std::vector<uint8_t> ReencoderJpeg(const std::string& octets) {
  if (octets.size() > TAILLE_MAX_PHOTO) throw EImageJpeg("Invalid JPEG image: larger than the limit");
  const TImageRGBA image = DecoderJpeg(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
  if (image.Avertissements > 0) throw EImageJpeg("Invalid JPEG image: truncated or damaged data");
  return EncoderJpeg(image.Largeur, image.Hauteur, image.Pixels.data());
}

// The image of the current category: the base folder's file, else the default folder's.
std::string ImageCourante() {
  const std::string nom = std::to_string(CategorieActualiteCourante().Ident) + ".jpg";
  for (const std::string& dossier : {DonnerRepertoireImagesCategoriesBase(), DonnerRepertoireImagesCategoriesParDefaut()}) {
    std::string octets;
    if (LireFichierBorne(dossier + nom, octets)) return octets;
  }
  return {};
}

// 0x0001: every category in label order, its image re-encoded (size 0 without one, or with a
// file that is no picture).
bool EnvoyerImagesRecu(TContexteRequete& r) {
  TTableDomaine& t = TableCategorieActualite();
  t.Parcourir(
      [&r] {
        r.Reponse().U32(CategorieActualiteCourante().Ident);
        std::vector<uint8_t> jpeg;
        try {
          const std::string octets = ImageCourante();
          if (!octets.empty()) jpeg = ReencoderJpeg(octets);
        } catch (const EImageJpeg&) {
          jpeg.clear();
        }
        uint8_t taille[8];
        octets_le::EcrireU64(taille, jpeg.size());
        r.Reponse().Ecrire(taille, 8);
        r.Reponse().Ecrire(jpeg.data(), jpeg.size());
        return false;
      },
      CLE_LIBELLE);
  r.Repondre(1);
  return true;
}

// 0x0002: the request's bytes as the parameter's category image; message 0x80730003 whatever
// the result.
bool StockerImageRecu(TContexteRequete& r) {
  TLecteurOctets& lecteur = r.Lecteur();
  const size_t taille = lecteur.Reste();
  const uint8_t* donnees = taille > 0 ? lecteur.Prendre(taille) : nullptr;
  const uint32_t numero = r.Table().NumeroCourant();
  bool resultat = false;
  const std::string dossier = DonnerRepertoireImagesCategoriesBase();
  if (donnees != nullptr) {
    try {
      const std::vector<uint8_t> jpeg = ReencoderJpeg(std::string(reinterpret_cast<const char*>(donnees), taille));
      resultat = (TDirectory::Existe(dossier) || TDirectory::Creer(dossier)) &&
                 TFile::EcrireEntier(DonnerCheminImageCategorie(numero) + ".jpg", jpeg.data(), jpeg.size());
    } catch (const EImageJpeg&) {
      resultat = false;
    }
  }
  EnvoyerOrdreAuClientCourant(MESSAGE_IMAGE_CATEGORIE_CHANGEE, numero, 0, nullptr, true);
  r.Repondre(resultat ? 1 : 0);
  return resultat;
}

// 0x0004: the base folder's file as it stands, or nothing.
bool EnvoyerImageRecu(TContexteRequete& r) {
  std::string octets;
  if (LireFichierBorne(DonnerCheminImageCategorie(r.Table().NumeroCourant()) + ".jpg", octets))
    r.Reponse().Ecrire(octets.data(), octets.size());
  r.Repondre(1);
  return true;
}

// 0x0100: the file record without its ident; the code sent is not used.
inline constexpr TChampRequete LU_CREATION_CATEGORIE[] = {lu::Texte(50), lu::Texte(50), lu::Octet, lu::Octet};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_CATEGORIE[] = {
    {0x0201, CCA::Libelle}, {0x0202, CCA::IndicateurA}, {0x0203, CCA::IndicateurB}};
inline constexpr TRequeteTable REQUETES_CATEGORIE[] = {
    {0x0001, {}, EnvoyerImagesRecu},
    {0x0002, {}, StockerImageRecu, TFormeRequete::Parametre},
    {0x0004, {}, EnvoyerImageRecu, TFormeRequete::Parametre},
    {OP_CREER, LU_CREATION_CATEGORIE,
     [](TContexteRequete& r) { return CreerCategorieActualite(r.Texte(0), r.U8(2), r.U8(3), false); }},
    {OP_SUPPRIMER_LISTE, {}, Refuser},
};
inline constexpr TDispositionFichier DISPOSITIONS_CATEGORIE[] = {{.Taille = 108}};
inline constexpr TCleTable CLES_CATEGORIE[] = {{true, {KORVALE_SEGMENT(TArticleCCA, Libelle, ComparerChainesSansCasse)}},
                                     {true, {KORVALE_SEGMENT(TArticleCCA, Code, ComparerChainesSansCasse)}}};
inline constexpr TDescriptionTable DESCRIPTION_CATEGORIE = {
    .Extension = ".ICA", .Code = 110, .Compteur = 130, .Famille = 0x73, .RequetesChamps = CHAMPS_MODIFIES_CATEGORIE,
    .TailleMemoire = sizeof(TArticleCCA), .Champs = CCA::CHAMPS, .Dispositions = DISPOSITIONS_CATEGORIE, .Cles = CLES_CATEGORIE,
    .CreerParDefaut = CreerCategoriesActualiteParDefaut, .Requetes = REQUETES_CATEGORIE,
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_CATEGORIE));

std::string RepertoireImages() { return DonnerRepertoireProgramme() + "Image/CategorieDesActualites/"; }

// A category's image goes with it (the items naming it lose it by their field's rule).
void SupprimerDependancesCategorie() {
  const uint32_t numero = TableCategorieActualite().NumeroCourant();
  const std::string image = DonnerCheminImageCategorie(numero) + ".jpg";
  if (TFile::Existe(image)) TFile::Supprimer(image);
}
}  // namespace

void InitialiserCategoriesActualite() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_CATEGORIE);
  t.DefinirCascadeSuppression(SupprimerDependancesCategorie);
}

KORVALE_DEFINIR_ALIAS(ALIAS_CATEGORIE_ACTUALITE, TableCategorieActualite, DESCRIPTION_CATEGORIE, CCA)

bool CreerCategorieActualite(std::string_view libelle, uint8_t indicateurA, uint8_t indicateurB, bool libelleCommeCode) {
  TTableDomaine& t = TableCategorieActualite();
  TArticleCCA a{};
  a.Libelle.Ecrire(libelle);
  a.IndicateurA = indicateurA;
  a.IndicateurB = indicateurB;
  // The code of a default category is its label, unless a renamed category still holds it.
  const bool codeLibre = libelleCommeCode && !RechercherTexte(CLE_CODE, CCA::Code, a.Libelle.Lire());
  a.Code.Ecrire(codeLibre ? a.Libelle.Lire() : std::to_string(t.ProchainIdent()));
  return t.Creer(OctetsArticle(a));
}

void CreerCategoriesActualiteParDefaut() {
  if (EstModeFichierProfesseur() || TableCategorieActualite().Xi() == nullptr) return;
  TTableDomaine::TPosition position(TableCategorieActualite());
  for (const auto& [cle, defaut] : CATEGORIES_PAR_DEFAUT) {
    TTexteCourt<50> libelle;
    libelle.Ecrire(TraduireCleOuDefaut(cle, defaut));
    if (!ExisteLibelleCategorieActualite(libelle.Lire())) CreerCategorieActualite(libelle.Lire(), 1, 1, true);
  }
}

bool ExisteLibelleCategorieActualite(std::string_view libelle) {
  TTableDomaine::TPosition position(TableCategorieActualite());
  return RechercherTexte(CLE_LIBELLE, CCA::Libelle, libelle);
}

std::string DonnerRepertoireImagesCategoriesBase() {
  return RepertoireImages() + std::to_string(LireNumeroInfosBase(DonnerInfosBase(IndiceBaseCourante()))) + "/";
}
std::string DonnerRepertoireImagesCategoriesParDefaut() { return RepertoireImages() + "Defaut/"; }

std::string DonnerCheminImageCategorie(uint32_t numero) {
  return DonnerRepertoireImagesCategoriesBase() + std::to_string(TableCategorieActualite().DonnerIdent(numero));
}

}  // namespace korvale
