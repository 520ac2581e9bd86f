/*
 * Keeps the activity sectors as a ranked-label table: the shared template does the creation,
 * ordering and default rows, and the functions here mostly forward to it. Beside the table, a
 * count per base remembers how many sectors the last whole base file announced. It is set before
 * the sectors are read from a mono-file and consulted later, when a teacher's right to delete a
 * sector is decided. Whether a sector is in use is found by walking the specialities.
 */
#include "domain/orientation/KorSecteurDActivite.h"

#include <algorithm>

#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorSpecialite.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
struct TEntiteSecteur {
  using TArticle = TArticleSecteurDActivite;
  static constexpr const char* Extension = ".SAC";
  static constexpr int16_t Code = 78, Compteur = 79;
  static constexpr uint16_t Famille = 0x4F;
  // Accented letters are single-byte escapes (E9 for é, F4 for ô). A hexadecimal escape takes in
  // every hex digit that follows, so a label with a letter from a to f right after one must be
  // split into two literals.
  static constexpr TTexteParDefaut DEFAUTS[] = {
      {"KorSecteurDActiviteEnsAgricole", "Enseignement agricole"},
      {"KorSecteurDActiviteEnsGeneral", "Enseignement g\xE9n\xE9ral"},
      {"KorSecteurDActiviteEnsTechHotelier", "Ens. technique h\xF4telier"},
      {"KorSecteurDActiviteEnsTechIndustriel", "Ens. technique industriel"},
      {"KorSecteurDActiviteEnsTechTertiaire", "Ens. technique tertiaire"}};
  static TTableDomaine& Table() { return TableSecteurDActivite(); }
  static void AvantLectureMonoFichier();
};
using TSecteurs = orientation::TTableLibelleRang<TEntiteSecteur>;
static_assert(EstDescriptionValide(TSecteurs::DESCRIPTION));

// The number of sectors the last base file read announced, per base.
uint32_t g_secteursAnnonces[NOMBRE_BASES] = {};

// A whole base file read (not a teachers' file merged) tells how many sectors it holds.
void TEntiteSecteur::AvantLectureMonoFichier() {
  // With no header, a teachers' file or no slot for this table in the header's counts, the count
  // already held for the base is kept.
  const TEnteteMonoFichierLu* entete = DonnerEnteteMonoFichierEnLecture();
  const int16_t emplacement = EmplacementMonoFichier(".SAC");
  if (entete == nullptr || EstModeFichierProfesseur() || emplacement < 0 || size_t(emplacement) >= entete->NombresArticles.size())
    return;
  // A negative count becomes 0 before the conversion: -1 would otherwise turn into 4294967295, and
  // every sector would pass for one the file held.
  g_secteursAnnonces[IndiceBaseCourante()] = uint32_t(std::max(entete->NombresArticles[size_t(emplacement)], 0));
}
}  // namespace

void InitialiserSecteurDActivite() { TSecteurs::Initialiser("KorSecteurDActivite"); }
TTableDomaine& TableSecteurDActivite() {
  return TableDomaineEnregistree(TSecteurs::DESCRIPTION, InitialiserSecteurDActivite);
}
TArticleSecteurDActivite& SecteurDActiviteCourant() { return TSecteurs::Courant(); }

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_SECTEUR_D_ACTIVITE, TableSecteurDActivite)
bool CreerSecteurDActivite(std::string_view libelle) { return TSecteurs::Creer(libelle); }
bool ModifierSecteurDActiviteCourant(const TArticleSecteurDActivite& article) {
  return TableSecteurDActivite().ModifierArticle(OctetsArticle(article));
}
bool AffecterRangSecteurDActivite(int32_t rang) { return TSecteurs::AffecterRang(rang); }
bool AffecterRangSecteurDActiviteParIdent(uint32_t ident, int32_t rang) {
  return TSecteurs::AffecterRangParIdent(ident, rang);
}

bool EstSecteurDActiviteUtilise() {
  const uint32_t secteur = TableSecteurDActivite().NumeroCourant();
  // The number is captured before the walk starts. Zero must be refused first, since a speciality
  // without a sector also holds 0 and would match.
  return secteur != 0 && ParcourirSpecialites([secteur] { return SpecialiteCourante().Secteur == secteur; });
}

bool EstSecteurDActiviteNonSupprimable() {
  // With 5 sectors announced, a teacher gets false for ident 3 even if a speciality names it,
  // while ident 6 goes on to the usage test. Until a file sets it the count is 0, which no nonzero
  // ident satisfies.
  if (AvecFicheProfesseur() && SecteurDActiviteCourant().Ident <= g_secteursAnnonces[IndiceBaseCourante()]) return false;
  return EstSecteurDActiviteUtilise();
}

}  // namespace korvale
