/*
 * Keeps the table of orientations and derives the texts and the default cycle that go with them.
 * Creation by request, by import or by direct call goes through one function, and deletion first
 * runs a cascade over the level relations and the specialities. The cycle is a small number, 0 to
 * 2, that the label functions turn into translated text and that can be guessed from an
 * orientation's label. The usage test looks at the current orientation and asks the students'
 * records through a hook.
 */
#include "domain/orientation/KorOrientation.h"

#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/TablesOrientation.h"
#include "foundation/text/Traduction.h"

namespace korvale {

#define CHAMPS_ORIENTATION(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Type, champ::Parmi(0, 1, 2))
KORVALE_CHAMPS_TABLE(ChampOrientation, TArticleOrientation, CHAMPS_ORIENTATION)
#undef CHAMPS_ORIENTATION

namespace {
namespace CO = ChampOrientation;
constexpr int32_t CLE_LIBELLE_ORIENTATION = 2;

// Bytes in the file: ident 4, label 13 (a length byte and 12 characters), cycle 1, padding 2, so
// 20 in all.
inline constexpr TPlaceFichier PLACES_ORIENTATION[] = {{CO::Ident}, {CO::Libelle}, {CO::Type}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_ORIENTATION[] = {{.Taille = 20, .Places = PLACES_ORIENTATION}};
inline constexpr TCleTable CLES_ORIENTATION[] = {
    {true, {KORVALE_SEGMENT(TArticleOrientation, Libelle, ComparerChainesSansCasse)}}};
// The request's fields are read by their place in this list: the label is field 0 and the cycle
// field 1, so a change of order here must be carried to the call below.
inline constexpr TChampRequete LU_CREATION_ORIENTATION[] = {lu::Texte(12), lu::Octet};
inline constexpr TRequeteTable REQUETES_ORIENTATION[] = {
    {OP_CREER, LU_CREATION_ORIENTATION, [](TContexteRequete& r) { return CreerOrientation(r.Texte(0), r.U8(1)); }},
    orientation::REFUS_SUPPRESSION_LISTE};

// The labels of the long-cycle orientations, compared in this order, and the apprenticeship's.
inline constexpr TTexteParDefaut ORIENTATIONS_CYCLE_LONG[] = {
    {"KorOrientation3G", "3EME"},        {"KorOrientation1ADBTN", "1ADAPT BTN"}, {"KorOrientation1ADBT", "1ADAPT BT"},
    {"KorOrientation1BT", "1BT"},        {"KorOrientation2GTSHN", "2GT SHN"},   {"KorOrientation2DAN", "2GT DANSE"},
    {"KorOrientation2INS", "2GT INS"},   {"KorOrientation2HOT", "2HOTELLERIE"}, {"KorOrientation2GTIN", "2GT INDUS"},
    {"KorOrientation2GTEU", "2GT EURO"}, {"KorOrientation2GT", "2GT"}};
inline constexpr TTexteParDefaut ORIENTATION_APPRENTISSAGE = {"KorOrientationAPPREN", "APPRENTISS."};

// The translation is made at each call, so the comparisons that use it follow the language in
// force at that moment.
std::string Texte(const TTexteParDefaut& t) { return TraduireCleOuDefaut(t.Cle, t.Defaut); }

// An orientation's dependants go first; then its host-establishment links go and what still
// names it loses it, by their fields' rules.
void SupprimerDependantsOrientation() {
  // The number is kept in a local because both deletions below need it, and neither should depend
  // on where the orientation cursor stands after the first.
  const uint32_t orientation = TableOrientation().NumeroCourant();
  SupprimerRelationsDeLOrientation(orientation);
  SupprimerSpecialitesDeLOrientation(orientation);
}

bool CreerOrientationDeModele(const uint8_t* source) {
  // Label and cycle alone are carried over; the source's ident serves the import's matching, not
  // the new record.
  const TArticleOrientation a = ArticleDeOctets<TArticleOrientation>(source);
  return CreerOrientation(a.Libelle.Lire(), a.Type);
}
void ImporterOrientation(const uint8_t* source, uint32_t identifiant, TImportateurAutreBase& importateur) {
  orientation::ImporterParCle(TableOrientation(), source, identifiant, importateur, CLE_LIBELLE_ORIENTATION,
                              CreerOrientationDeModele);
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ORIENTATION = {
    .Extension = ".ORI", .Code = 75, .Compteur = 76, .Famille = 0x4C, .TailleMemoire = sizeof(TArticleOrientation),
    .Champs = CO::CHAMPS, .Dispositions = DISPOSITIONS_ORIENTATION, .Cles = CLES_ORIENTATION,
    .CreerParDefaut = [] {}, .Requetes = REQUETES_ORIENTATION,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_LIBELLE_ORIENTATION};
static_assert(EstDescriptionValide(DESCRIPTION_ORIENTATION));

void InitialiserOrientation() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ORIENTATION);
  // The cascade is set on the table that the registration has just returned, so the registration
  // has to come first.
  t.DefinirCascadeSuppression(SupprimerDependantsOrientation);
  ImportsAutreBase().Installer(".ORI", "KorOrientation", ImporterOrientation);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ORIENTATION, TableOrientation, DESCRIPTION_ORIENTATION, CO)

bool CreerOrientation(std::string_view libelle, uint8_t type) {
  TArticleOrientation a{};
  a.Libelle.Ecrire(libelle);
  a.Type = type;
  return TableOrientation().Creer(OctetsArticle(a));
}

std::string DonnerLibelleTypeOrientation(uint8_t type) {
  static constexpr TTexteParDefaut TYPES[] = {
      {"KorOrientationAucun", "Aucun"}, {"KorOrientationCourtCC", "Cycle court"}, {"KorOrientationLongCL", "Cycle long"}};
  // The bound follows the array's size: types 0, 1 and 2 have a text, and 3 or more gives an empty
  // string instead of reading past the end.
  return type < std::size(TYPES) ? Texte(TYPES[type]) : std::string();
}

std::string DonnerLibelleOrientationDeReference(uint32_t orientation) {
  // Number 0 and a number without a record are both ruled out before the record is copied.
  return orientation != 0 && TableOrientation().Existe(orientation)
             ? CopieArticle<TArticleOrientation>(TableOrientation(), orientation).Libelle.Lire()
             : std::string();
}
std::string DonnerAbreviationTypeOrientation(uint8_t type) {
  if (type == 1) return TraduireCleOuDefaut("KorOrientationCC", "CC");
  if (type == 2) return TraduireCleOuDefaut("KorOrientationCL", "CL");
  return {};
}

uint8_t DonnerTypeOrientationParDefaut(std::string_view libelle) {
  // The text is cut to the 12 characters a stored label can hold, so a longer entry is compared as
  // it would be kept.
  const std::string texte(libelle.substr(0, 12));
  for (const TTexteParDefaut& t : ORIENTATIONS_CYCLE_LONG)
    if (texte == Texte(t)) return 2;
  if (texte == Texte(ORIENTATION_APPRENTISSAGE)) return 0;
  // Reached only by labels outside both lists. With the default texts, "1BT" has already given 2
  // from the list; "2GT MUSIQUE" gives 2 by its first character; "CAP" and an empty label give 1.
  return !texte.empty() && texte[0] == '2' ? 2 : 1;
}

bool EstOrientationUtilisee() {
  const TCrochetsOrientation& c = CrochetsOrientation();
  const uint32_t orientation = TableOrientation().NumeroCourant();
  // Without a current orientation or without an installed hook the answer is false; the hook is
  // called only once both are known to be there.
  return orientation != 0 && c.NommeParOrientationEleve && c.NommeParOrientationEleve(".ORI", orientation);
}

}  // namespace korvale
