/*
 * Keeps the table of reference subjects and uses it to give a subject its family. The table's
 * description drives its file layout, its code key, its creation request and its default content,
 * and initialisation registers it along with a mono-file reader of its own. To assign a family,
 * the current subject's label is rewritten to a reference code and looked up; the short label
 * found, or else the subject's own label, is the code of the family to find or create. These
 * routines work on the tables' current records, so the subject must be current beforehand.
 */
#include "domain/structure/KorMatiereReference.h"

#include <filesystem>
#include <initializer_list>
#include <string>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_MATIERE_REFERENCE(X) \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(LibelleCourt, champ::Texte) X(LibelleLong, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampMatiereReference, TArticleMatiereReference, CHAMPS_MATIERE_REFERENCE)
#undef CHAMPS_MATIERE_REFERENCE

namespace {
namespace CMR = ChampMatiereReference;

// With texts of 30, 30 and 50 characters, each preceded by a length byte, the record takes 4 + 31
// + 31 + 51 = 117 bytes; the 3 of padding bring it to the 120 declared below.
inline constexpr TPlaceFichier PLACES_MATIERE_REFERENCE[] = {
    {CMR::Ident}, {CMR::Code}, {CMR::LibelleCourt}, {CMR::LibelleLong}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_MATIERE_REFERENCE[] = {
    {.Taille = 120, .Places = PLACES_MATIERE_REFERENCE}};
// Compares codes without case. Searches name this key by the number 2.
inline constexpr TCleTable CLES_MATIERE_REFERENCE[] = {
    {true, {KORVALE_SEGMENT(TArticleMatiereReference, Code, ComparerChainesSansCasse)}}};

void CreerMatieresReferenceParDefautDansBrackets() {
  // A standard entry has its code as short label too, so a family derived from it is looked up by
  // that code.
  for (const TMatiereStandard& m : MATIERES_STANDARD) CreerMatiereReference(m.Code, m.Code, m.Libelle);
  const std::filesystem::path fichier = std::filesystem::path(DonnerRepertoireProgramme()) / "Matieres.dbf";
  std::error_code erreur;
  // The overload taking an error code makes an unreadable path count as an absent file instead of
  // throwing.
  if (const auto& lire = CrochetsMatiereReference().LireFichierGEP; lire && std::filesystem::exists(fichier, erreur))
    lire(fichier.string(), CreerMatiereReferenceGEP);
}

// 0x0100: code (ShortString 30), short label (30), long label (50).
inline constexpr TChampRequete LU_CREATION_MATIERE_REFERENCE[] = {lu::Texte(30), lu::Texte(30), lu::Texte(50)};
inline constexpr TRequeteTable REQUETES_MATIERE_REFERENCE[] = {
    {0x0100, LU_CREATION_MATIERE_REFERENCE,
     [](TContexteRequete& r) { return CreerMatiereReference(r.Texte(0), r.Texte(1), r.Texte(2)); }}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MATIERE_REFERENCE = {
    .Extension = ".CMM",
    .Code = 103,
    .Compteur = 104,
    .Famille = 0x67,
    .TailleMemoire = sizeof(TArticleMatiereReference),
    .Champs = CMR::CHAMPS,
    .Dispositions = DISPOSITIONS_MATIERE_REFERENCE,
    .Cles = CLES_MATIERE_REFERENCE,
    .CreerParDefaut = CreerMatieresReferenceParDefautDansBrackets,
    .Requetes = REQUETES_MATIERE_REFERENCE};
static_assert(EstDescriptionValide(DESCRIPTION_MATIERE_REFERENCE));

void InitialiserMatiereReference() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MATIERE_REFERENCE);
  // A teachers' file brings no reference subject.
  TTableMonoFichier forme = t.FormeMonoFichier();
  // The original reader is copied before being replaced, as the new one still calls it outside
  // teachers' file mode.
  auto lire = forme.Lire;
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (!EstModeFichierProfesseur()) return lire(flux, nombre, version);
    // The records are still read, 120 bytes each, and thrown away: skipping the reads would leave
    // the stream in the middle of this table for whatever is read next. A short read is reported
    // as a failure.
    std::vector<uint8_t> tampon(DISPOSITIONS_MATIERE_REFERENCE[0].Taille);
    for (int32_t i = 0; i < nombre; ++i) {
      if (flux.Lire(tampon.data(), int32_t(tampon.size())) != int32_t(tampon.size())) VerifierLectureFichier(-1);
      VerifierLectureFichier();
    }
  };
  EnregistrerTableMonoFichier(".CMM", std::move(forme));
}

KORVALE_DEFINIR_ALIAS(ALIAS_MATIERE_REFERENCE, TableMatiereReference, DESCRIPTION_MATIERE_REFERENCE, CMR)

bool CreerMatiereReference(std::string_view code, std::string_view libelleCourt, std::string_view libelleLong) {
  TArticleMatiereReference a{};
  a.Code.Ecrire(code);
  a.LibelleCourt.Ecrire(libelleCourt);
  a.LibelleLong.Ecrire(libelleLong);
  return TableMatiereReference().Creer(reinterpret_cast<const uint8_t*>(&a));
}

void CreerMatiereReferenceGEP(const std::string& code, const std::string& libelleCourt) {
  // A row without short label is dropped, since that label is what later serves as family code.
  if (!libelleCourt.empty()) CreerMatiereReference(code, libelleCourt, "");
}

std::string NormaliserCodeMatiereReference(std::string_view texte) {
  struct TReecriture {
    bool Debut;  // begins with a variant; otherwise contains one
    std::initializer_list<const char*> Variantes;
    const char* Code;
  };
  // The accented literals are split after \xE7 because the "a" that follows is a hexadecimal digit
  // and would be taken into the escape.
  static const TReecriture REECRITURES[] = {
      {true, {"FRANCAIS", "Fran\xE7" "ais", "Francais", "fran\xE7" "ais", "francais"}, "FRANCAIS"},
      {true, {"MATH", "Math", "math"}, "MATHEMATIQUES"},
      {false, {"LV1", "lv1"}, "LV1"},
      {false, {"LV2", "lv2"}, "LV2"},
      {false, {"LV3", "lv3"}, "LV3"},
      {false, {"chimie", "CHIMIE"}, "PHYSIQUE-CHIMIE"},
      {false, {"techno", "TECHNO", "technologie", "TECHNOLOGIE"}, "TECHNOLOGIE"},
  };
  const size_t debut = texte.find_first_not_of(' ');
  // Only leading spaces go, and the cut to 30 comes before matching, so a variant beyond it is not
  // seen.
  std::string code(debut == std::string_view::npos ? std::string_view() : texte.substr(debut).substr(0, 30));
  // Matching is by exact case, on the listed spellings. The break leaves only the inner loop, so
  // later rules test the rewritten code; none of them changes it to another, hence the first
  // matching rule wins: "Maths LV1" gives "MATHEMATIQUES", "Anglais LV1" gives "LV1". A text that
  // matches nothing is returned trimmed and cut.
  for (const TReecriture& r : REECRITURES)
    for (const char* v : r.Variantes)
      if (r.Debut ? code.rfind(v, 0) == 0 : code.find(v) != std::string::npos) {
        code = r.Code;
        break;
      }
  return code;
}

// Takes its text from the Code of the current reference record, which the caller fills beforehand.
// The result is true only for a match on the normalised code; the second search leaves it false.
bool RechercherMatiereReferenceNormalisee() {
  TTableDomaine& t = TableMatiereReference();
  if (t.Xi() == nullptr) return false;
  TArticleMatiereReference modele{};
  modele.Code.Ecrire(NormaliserCodeMatiereReference(MatiereReferenceCourante().Code.Lire()));
  const uint8_t* octets = reinterpret_cast<const uint8_t*>(&modele);
  if (t.Rechercher(2, octets)) return true;
  t.RechercherDepuis(2, octets);
  return false;
}

void AffecterMetaMatiereSelonReference(uint32_t couleur) {
  TTableDomaine& familles = TableMetaMatiere();
  TTableDomaine& references = TableMatiereReference();
  if (familles.Xi() == nullptr || TableMatiere().Xi() == nullptr) return;
  // The family lookup and creation below move the current family, hence the position held for the
  // whole routine.
  TTableDomaine::TPosition position(familles);
  const std::string libelle = MatiereCourante().Libelle.Lire();
  std::string code = libelle;
  if (references.Xi() != nullptr) {
    TTableDomaine::TPosition positionReference(references);
    // The label is placed in the current record merely as input for the search that follows.
    // Without a match, the family code remains the subject's whole label.
    MatiereReferenceCourante().Code.Ecrire(libelle);
    if (RechercherMatiereReferenceNormalisee()) code = MatiereReferenceCourante().LibelleCourt.Lire();
  }
  // When the family is neither found nor created, the subject keeps the family it had.
  if (!PositionnerMetaMatiereSurCode(code) && !CreerMetaMatiere(code, "", 1)) return;
  TArticleMetaMatiere famille = MetaMatiereCourante();
  // Applies to a family that already existed as well as to a new one.
  famille.Couleur = couleur;
  ModifierArticleMetaMatiere(famille);
  uint32_t reference = familles.NumeroCourant();
  ModifierMetaMatiereMatiere(reference);
  // Comes last, once the subject refers to its family: before that, a family just created would
  // have no subject yet.
  SupprimerMetaMatieresNonUtilisees();
}

}  // namespace korvale
