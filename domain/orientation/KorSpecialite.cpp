/*
 * Describes the speciality table to the generic table engine (fields, file layout, key, requests)
 * and adds the rules that tie a speciality to its orientation. Creation, whether from a request, a
 * caller or an import, goes through CreerSpecialite, which refuses an unknown orientation. Lists
 * by orientation come from key 2 through SpecialitesDe, which serves the count, the n-th lookup
 * and the orientation's cascade. Initialisation registers the orientation and sector tables first,
 * then this one with its deletion cascade and its importer.
 */
#include "domain/orientation/KorSpecialite.h"

#include <vector>

#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

#define CHAMPS_SPECIALITE(X)                                                                                  \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Orientation, champ::Reference(".ORI").Effacer())                \
      X(Secteur, champ::Reference(".SAC").Effacer()) X(Code, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampSpecialite, TArticleSpecialite, CHAMPS_SPECIALITE)
#undef CHAMPS_SPECIALITE

namespace {
namespace CS = ChampSpecialite;
// The single entry of CLES_SPECIALITE is addressed as key 2, so this is not an index into that
// array.
constexpr int32_t CLE_ORIENTATION_LIBELLE = 2;

// File offsets: Ident 0, Libelle 4 (a length byte and 40 characters), 3 bytes of padding,
// Orientation 48, Secteur 52, Code 56 (6 bytes), 2 bytes of padding, 64 in all. The record in
// memory is packed and has no such padding.
inline constexpr TPlaceFichier PLACES_SPECIALITE[] = {{CS::Ident},   {CS::Libelle}, Bourrage(3), {CS::Orientation},
                                                      {CS::Secteur}, {CS::Code},    Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_SPECIALITE[] = {{.Taille = 64, .Places = PLACES_SPECIALITE}};
// Orientation leads the key, so the specialities of one orientation lie together in label order.
// SpecialitesDe and the n-th lookup depend on that.
inline constexpr TCleTable CLES_SPECIALITE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleSpecialite, Orientation, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleSpecialite, Libelle, ComparerChainesSansCasse)}}};
// Padding counts as an element of the request: the text is item 0, the padding item 1 and the
// orientation item 2, which is why the creation below reads Reference(2).
inline constexpr TChampRequete LU_CREATION_SPECIALITE[] = {lu::Texte(40), lu::Bourrage(3), lu::Reference(".ORI")};
inline constexpr TRequeteTable REQUETES_SPECIALITE[] = {
    {OP_CREER, LU_CREATION_SPECIALITE, [](TContexteRequete& r) { return CreerSpecialite(r.Texte(0), r.Reference(2)); }},
    orientation::REFUS_SUPPRESSION_LISTE};

// A mono-file speciality is read only when its file record names an orientation.
bool GarderSpecialiteMonoFichier(const uint8_t*, const TLectureArticleFichier& lecture) {
  // Offset 48 is the place of Orientation in PLACES_SPECIALITE and must follow any change of that
  // layout. When there is no file record to inspect, the speciality is kept.
  return lecture.Fichier == nullptr || octets_le::LireU32(lecture.Fichier + 48) != 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SPECIALITE = {
    .Extension = ".SPE", .Code = 79, .Compteur = 80, .Famille = 0x50, .TailleMemoire = sizeof(TArticleSpecialite),
    .Champs = CS::CHAMPS, .Dispositions = DISPOSITIONS_SPECIALITE, .Cles = CLES_SPECIALITE, .CreerParDefaut = [] {},
    .GarderMonoFichier = GarderSpecialiteMonoFichier, .Requetes = REQUETES_SPECIALITE,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_ORIENTATION_LIBELLE};
static_assert(EstDescriptionValide(DESCRIPTION_SPECIALITE));

namespace {
std::vector<uint32_t> SpecialitesDe(uint32_t orientation) {
  // Orientation 0 means none, so it gives an empty list instead of a key search.
  if (orientation == 0) return {};
  return NumerosParChamp(TableSpecialite(), CLE_ORIENTATION_LIBELLE, &TArticleSpecialite::Orientation, orientation);
}
// Its option links go first; then its establishment links go and the students' orientation
// records lose it, by their fields' rules.
void SupprimerDependantsSpecialite() {
  // The cascade works on the current record, so the table must still stand on the speciality being
  // deleted.
  const uint32_t specialite = TableSpecialite().NumeroCourant();
  SupprimerRelationsSpecialiteOptionDeLaSpecialite(specialite);
}
// Only the label and the orientation are passed on, so the sector and code of the source record
// are not set by this creation.
bool CreerSpecialiteDeModele(const uint8_t* source) {
  const TArticleSpecialite a = ArticleDeOctets<TArticleSpecialite>(source);
  return CreerSpecialite(a.Libelle.Lire(), a.Orientation);
}
// References are translated before the import by key, because key 2 must be compared using this
// base's orientation idents. A speciality whose orientation has no counterpart is dropped, whereas
// an untranslated sector just becomes 0, meaning none.
void ImporterSpecialite(const uint8_t* source, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TArticleSpecialite a = ArticleDeOctets<TArticleSpecialite>(source);
  a.Orientation = TraduireReferenceImport(importateur.Translateur, ".ORI", a.Orientation);
  if (a.Orientation == 0) return;
  a.Secteur = TraduireReferenceImport(importateur.Translateur, ".SAC", a.Secteur);
  orientation::ImporterParCle(TableSpecialite(), OctetsArticle(a), identifiant, importateur, CLE_ORIENTATION_LIBELLE,
                              CreerSpecialiteDeModele);
}
}  // namespace

void InitialiserSpecialite() {
  InitialiserOrientation();
  InitialiserSecteurDActivite();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_SPECIALITE);
  // The cascade is set on the table that registration returns, so it can only come after it.
  t.DefinirCascadeSuppression(SupprimerDependantsSpecialite);
  ImportsAutreBase().Installer(".SPE", "KorSpecialite", ImporterSpecialite);
}

KORVALE_DEFINIR_ALIAS(ALIAS_SPECIALITE, TableSpecialite, DESCRIPTION_SPECIALITE, CS)

bool CreerSpecialite(std::string_view libelle, uint32_t orientation) {
  if (orientation == 0 || !TableOrientation().Existe(orientation)) return false;
  // The sector starts at 0 through the zero initialisation; the caller fills it in later if there
  // is one.
  TArticleSpecialite a{};
  a.Libelle.Ecrire(libelle);
  a.Orientation = orientation;
  return TableSpecialite().Creer(OctetsArticle(a));
}
void SupprimerSpecialitesDeLOrientation(uint32_t orientation) {
  // The list of numbers is complete before the first deletion, so removing records does not
  // disturb the loop. Each speciality is made current in turn, as its deletion and cascade act on
  // the current record.
  for (uint32_t s : SpecialitesDe(orientation)) TableSpecialite().SurReference(s, SupprimerSpecialiteCourante);
}
bool EstSpecialiteUtilisee() {
  const TCrochetsOrientation& c = CrochetsOrientation();
  const uint32_t specialite = TableSpecialite().NumeroCourant();
  // The student orientation test is a hook that may not be installed; it is checked before the
  // call, and without it the speciality counts as unused.
  return specialite != 0 && c.NommeParOrientationEleve && c.NommeParOrientationEleve(".SPE", specialite);
}

uint32_t DonnerNombreSpecialitesDeLOrientation(uint32_t orientation) {
  return uint32_t(SpecialitesDe(orientation).size());
}
bool PositionnerNiemeSpecialiteDeLOrientation(uint32_t n, uint32_t orientation) {
  const std::vector<uint32_t> specialites = SpecialitesDe(orientation);
  // For an orientation with 3 specialities, n from 1 to 3 reads entries 0 to 2; n = 0 or n = 4
  // answers false before any indexing.
  return n != 0 && n <= specialites.size() && LireArticleXi(TableSpecialite().Xi(), specialites[n - 1]);
}

}  // namespace korvale
