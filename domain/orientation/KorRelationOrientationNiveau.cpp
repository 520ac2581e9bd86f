/*
 * Keeps which orientations a level offers, each with a nature, as a table described here in full
 * instead of through the generic link. Requests, imports and direct calls all create through the
 * same function, which checks the references before anything is stored. Two keys over the same
 * pair of fields serve the two directions: a level's orientations and an orientation's levels.
 * Walks gather the relation numbers first, then move the relation table and the linked table
 * together. The usage test goes further, down through classes and students, and relies on a hook
 * to read a student's orientation.
 */
#include "domain/orientation/KorRelationOrientationNiveau.h"

#include <vector>

#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/TablesOrientation.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"

namespace korvale {

// The level is declared with `Cascade`, orientation and nature with `Effacer`. A relation can thus
// be left with orientation 0, which readers of the field have to allow for.
#define CHAMPS_RELATION_ORIENTATION_NIVEAU(X)                                                          \
  X(Ident, champ::Valeur) X(Niveau, champ::Reference(".NIV").Cascade()) X(Orientation, champ::Reference(".ORI").Effacer()) \
      X(Nature, champ::Reference(".NAT").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationOrientationNiveau, TArticleRelationOrientationNiveau,
                     CHAMPS_RELATION_ORIENTATION_NIVEAU)
#undef CHAMPS_RELATION_ORIENTATION_NIVEAU

namespace {
namespace CRON = ChampRelationOrientationNiveau;
using TArticleRON = TArticleRelationOrientationNiveau;
// These numbers follow the order of `CLES_RON`, whose first entry is key 2; reordering the entries
// means changing them too.
constexpr int32_t CLE_NIVEAU_ORIENTATION = 2, CLE_ORIENTATION_NIVEAU = 3;

inline constexpr TDispositionFichier DISPOSITIONS_RON[] = {{.Taille = 16}};
inline constexpr TCleTable CLES_RON[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRON, Niveau, ComparerCardinaux), KORVALE_SEGMENT(TArticleRON, Orientation, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRON, Orientation, ComparerCardinaux), KORVALE_SEGMENT(TArticleRON, Niveau, ComparerCardinaux)}}};
inline constexpr TChampRequete LU_CREATION_RON[] = {lu::Reference(".NIV"), lu::Reference(".ORI"), lu::Reference(".NAT")};
inline constexpr TRequeteTable REQUETES_RON[] = {
    {OP_CREER, LU_CREATION_RON,
     [](TContexteRequete& r) {
       // The request carries level, orientation, nature, while the function takes orientation,
       // level, nature, hence the indexes 1, 0, 2. A nature that is named but does not resolve is
       // refused here, so that it cannot pass for a request without one.
       return (r.Ident(2) == 0 || r.Reference(2) != 0) && CreerRelationOrientationNiveau(r.Reference(1), r.Reference(0), r.Reference(2));
     }},
    orientation::REFUS_SUPPRESSION_LISTE};

// A mono-file relation is read only when its file record names a level and an orientation.
bool GarderRelationMonoFichier(const uint8_t* article, const TLectureArticleFichier& lecture) {
  return orientation::lien::GarderLienMonoFichier(article, lecture);
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_ORIENTATION_NIVEAU = {
    .Extension = ".RON", .Code = 77, .Compteur = 78, .Famille = 0x4E, .TailleMemoire = sizeof(TArticleRON),
    .Champs = CRON::CHAMPS, .Dispositions = DISPOSITIONS_RON, .Cles = CLES_RON, .CreerParDefaut = [] {},
    .GarderMonoFichier = GarderRelationMonoFichier, .Requetes = REQUETES_RON,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 1};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_ORIENTATION_NIVEAU));

namespace {
std::vector<uint32_t> RelationsDuNiveau(uint32_t niveau) {
  if (niveau == 0) return {};
  return NumerosParChamp(TableRelationOrientationNiveau(), CLE_NIVEAU_ORIENTATION, &TArticleRON::Niveau, niveau);
}
std::vector<uint32_t> RelationsDeLOrientation(uint32_t orientation) {
  // Without this return, 0 would match the relations whose orientation has been cleared.
  if (orientation == 0) return {};
  return NumerosParChamp(TableRelationOrientationNiveau(), CLE_ORIENTATION_NIVEAU, &TArticleRON::Orientation, orientation);
}
void SupprimerRelations(const std::vector<uint32_t>& relations) {
  // The list is complete before the first deletion, so removing records does not disturb it.
  for (uint32_t r : relations) TableRelationOrientationNiveau().SurReference(r, SupprimerRelationOrientationNiveauCourante);
}

void ImporterRelation(const uint8_t* source, uint32_t, TImportateurAutreBase& importateur) {
  const TArticleRON a = ArticleDeOctets<TArticleRON>(source);
  const uint32_t orientation = TraduireReferenceImport(importateur.Translateur, ".ORI", a.Orientation);
  const uint32_t niveau = TraduireReferenceImport(importateur.Translateur, ".NIV", a.Niveau);
  const uint32_t nature = TraduireReferenceImport(importateur.Translateur, ".NAT", a.Nature);
  // A relation is imported only when all three references have a counterpart in this base, nature
  // included.
  if (orientation == 0 || niveau == 0 || nature == 0) return;
  TTableDomaine::TPosition position(TableRelationOrientationNiveau());
  // A pair already present keeps its own nature: if orientation 5 and level 2 are linked with
  // nature 1, an imported nature 3 is ignored.
  if (!RechercherRelationOrientationNiveau(orientation, niveau)) CreerRelationOrientationNiveau(orientation, niveau, nature);
}
}  // namespace

void InitialiserRelationOrientationNiveau() {
  // The three referenced tables are initialised before the relation is registered.
  InitialiserNiveau();
  InitialiserOrientation();
  InitialiserNature();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_ORIENTATION_NIVEAU);
  ImportsAutreBase().Installer(".RON", "KorRelationOrientationNiveau", ImporterRelation);
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_ORIENTATION_NIVEAU, TableRelationOrientationNiveau,
                      DESCRIPTION_RELATION_ORIENTATION_NIVEAU, CRON)

bool CreerRelationOrientationNiveau(uint32_t orientation, uint32_t niveau, uint32_t nature) {
  if (orientation == 0 || niveau == 0 || !TableOrientation().Existe(orientation) || !TableNiveau().Existe(niveau) ||
      !ExisteDansTableDomaine(".NAT", nature))
    return false;
  // The article holds the level before the orientation, the reverse of the parameters. Both are
  // plain numbers, so a swap would compile without a word.
  const TArticleRON a{0, 0, niveau, orientation, nature};
  return TableRelationOrientationNiveau().Creer(OctetsArticle(a));
}

bool AffecterRelationOrientationNiveau(uint32_t orientation, uint32_t niveau, uint32_t nature) {
  // A successful search leaves the relation current, and the lines below read and change that
  // record.
  if (!RechercherRelationOrientationNiveau(orientation, niveau))
    return CreerRelationOrientationNiveau(orientation, niveau, nature);
  // Same nature: success without writing the record.
  if (RelationOrientationNiveauCourante().Nature == nature) return true;
  // The whole article is written back, so the change is made on a copy that keeps the other
  // fields.
  TArticleRON a = RelationOrientationNiveauCourante();
  a.Nature = nature;
  return TableRelationOrientationNiveau().ModifierArticle(OctetsArticle(a));
}

bool RechercherRelationOrientationNiveau(uint32_t orientation, uint32_t niveau) {
  // Nature stays 0 because the key compares level and orientation only.
  const TArticleRON modele{0, 0, niveau, orientation, 0};
  return TableRelationOrientationNiveau().Rechercher(CLE_NIVEAU_ORIENTATION, OctetsArticle(modele));
}
bool RechercherRelationDuNiveauCourant(uint32_t orientation) {
  return RechercherRelationOrientationNiveau(orientation, TableNiveau().NumeroCourant());
}
void SupprimerRelationsDeLOrientation(uint32_t orientation) { SupprimerRelations(RelationsDeLOrientation(orientation)); }

bool ParcourirOrientationsDuNiveau(const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationOrientationNiveau(), RelationsDuNiveau(TableNiveau().NumeroCourant()), TableOrientation(),
                       &TArticleRON::Orientation, traitement);
}
bool ParcourirNiveauxDeLOrientation(const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationOrientationNiveau(), RelationsDeLOrientation(TableOrientation().NumeroCourant()), TableNiveau(),
                       &TArticleRON::Niveau, traitement);
}

bool PositionnerNiemeOrientationDuNiveau(uint32_t n) {
  const std::vector<uint32_t> relations = RelationsDuNiveau(TableNiveau().NumeroCourant());
  // `n` counts from 1: with three relations, 3 reads index 2, while 0 and 4 answer false and leave
  // the orientation table where it was.
  if (n == 0 || n > relations.size()) return false;
  const uint32_t orientation = CopieArticle<TArticleRON>(TableRelationOrientationNiveau(), relations[n - 1]).Orientation;
  // On success the orientation table stays on the record found, which is the purpose of the call.
  return orientation != 0 && LireArticleXi(TableOrientation().Xi(), orientation);
}

bool EstRelationOrientationNiveauUtilisee() {
  const TCrochetsOrientation& c = CrochetsOrientation();
  const uint32_t relation = TableRelationOrientationNiveau().NumeroCourant();
  // Without the hook no student can be examined, and the answer is false.
  if (!c.EleveAOrientation || !TableRelationOrientationNiveau().Existe(relation)) return false;
  // Copied before the walks, which need the level first and the orientation for each student.
  const TArticleRON r = RelationOrientationNiveauCourante();
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  return ParcourirClassesDuNiveau(r.Niveau, [&] {
    // Only students of the class within the selected period's dates count. The first one holding
    // the orientation answers true, which ends the student walk, then the class walk, and becomes
    // the result.
    return ParcourirElevesDeClasse(TableClasse().NumeroCourant(), false, periode.Debut, periode.Fin, [&] {
      return c.EleveAOrientation(TableEleve().NumeroCourant(), r.Orientation);
    });
  });
}

}  // namespace korvale
