/*
 * Declares the event-type table to the generic table layer, seeds its default types and answers,
 * through two hooks, what the student events ask about types. `InitialiserEvenementSuivi`
 * registers the description and installs the hooks; the table layer then gets the seeding and the
 * creation request from that description. The course-exclusion type has no fixed ident: it is
 * found by its category and its translated label, built by the same helpers that created it.
 * Lookups work by moving the current record of this table or of the category table, so a
 * `TPosition` guards whichever one the caller must find unmoved.
 */
#include "domain/schoollife/KorEvenementSuivi.h"

#include <string>

#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_EVENEMENT_SUIVI(X) X(Ident, champ::Valeur) X(Categorie, champ::Reference(".CAT").Effacer()) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampEvenementSuivi, TArticleEvenementSuivi, CHAMPS_EVENEMENT_SUIVI)
#undef CHAMPS_EVENEMENT_SUIVI

namespace {
namespace CES = ChampEvenementSuivi;
using TAES = TArticleEvenementSuivi;
// Key 1 is the ident and is not listed in `CLES_EVENEMENT_SUIVI`, so the first entry of that array
// is key 2.
constexpr int32_t CLE_CATEGORIE_LIBELLE = 2;

struct TEvenementParDefaut {
  size_t Categorie;  // rank of the default category (record number - 1 in a new base)
  const char* Cle;
  const char* Defaut;
};
inline constexpr const char* CLE_EXCLUSION_COURS = "KorEvenementExclusionCours";
// Zero-based rank in the default categories; the matching record number in a new base is 4, hence
// the `+ 1` where a category number is wanted.
inline constexpr size_t RANG_SANCTION = 3;
// The course exclusion must stay the last row, because `EvenementExclusionCours` takes the last
// element. Rows are matched by `Categorie`, so within a category their order here is the order of
// creation. Some literals are cut after `\xE9` because a following `c` or `f` is a hexadecimal
// digit and would be read as part of the escape.
inline constexpr TEvenementParDefaut EVENEMENTS_PAR_DEFAUT[] = {
    {0, "KorEvenementDecesParent", "D\xE9" "c\xE8s d'un parent"},
    {0, "KorEvenementDecesFratrie", "D\xE9" "c\xE8s dans la fratrie"},
    {0, "KorEvenementAccident", "Accident"},
    {0, "KorEvenementMaladieParent", "Maladie d'un parent"},
    {0, "KorEvenementDivorce", "Divorce"},
    {0, "KorEvenementDemenagement", "D\xE9m\xE9nagement"},
    {1, "KorEvenementHospitalisation", "Hospitalisation"},
    {1, "KorEvenementLongueMaladie", "Longue maladie"},
    {2, "KorEvenementViolencePhysique", "Violence physique"},
    {2, "KorEvenementViolenceVerbale", "Violence verbale"},
    {3, "KorEvenementAvertissement", "Avertissement"},
    {3, "KorEvenementRetenue", "Retenue"},
    {3, "KorEvenementExcTemp", "Exclusion temporaire"},
    {3, "KorEvenementExcDef", "Exclusion d\xE9" "finitive"},
    {3, "KorEvenementConseilDiscilpline", "Conseil de discipline"},
    {3, CLE_EXCLUSION_COURS, "Exclusion de cours"}};

std::string LibelleEvenementParDefaut(const TEvenementParDefaut& e) { return TraduireCleOuDefaut(e.Cle, e.Defaut); }
const TEvenementParDefaut& EvenementExclusionCours() { return EVENEMENTS_PAR_DEFAUT[std::size(EVENEMENTS_PAR_DEFAUT) - 1]; }

// A new base: each default category that exists gets its event types, given its record number
// as a new base numbers it. A base with event types gains the course exclusion only.
void CreerEvenementsSuiviParDefaut() {
  // The label searches below move the category table's current record; the guard puts it back on
  // every way out.
  TTableDomaine::TPosition categories(TableCategorieSuivi());
  if (TableEvenementSuivi().Nombre() != 0) {
    // Tried each time the routine runs on a filled table. The result is ignored: when the type is
    // already there, the unique key 2 refuses the second one and nothing changes.
    if (RechercherCategorieSuiviParLibelle(LibelleCategorieSuiviParDefaut(RANG_SANCTION)))
      CreerEvenementSuivi(LibelleEvenementParDefaut(EvenementExclusionCours()), RANG_SANCTION + 1);
    return;
  }
  for (size_t c = 0; c < std::size(CLES_CATEGORIES_SUIVI); ++c) {
    // A missing category is skipped without shifting the others: the number passed stays `c + 1`,
    // so rank 2 still gives category 3 when rank 1 is absent.
    if (!RechercherCategorieSuiviParLibelle(LibelleCategorieSuiviParDefaut(c))) continue;
    for (const TEvenementParDefaut& e : EVENEMENTS_PAR_DEFAUT)
      if (e.Categorie == c) CreerEvenementSuivi(LibelleEvenementParDefaut(e), uint32_t(c + 1));
  }
}

// 0x0100: the label (ShortString 50), one byte, the category's ident.
bool CreerEvenementSuiviRecu(TContexteRequete& r) {
  // The indexes count the entries of `LU_CREATION_EVENEMENT_SUIVI`, padding included: 0 is the
  // label, 1 the skipped byte, 2 the category. A zero reference stops the request before anything
  // is created.
  return r.Reference(2) != 0 && CreerEvenementSuivi(r.Texte(0), r.Reference(2));
}

// The file order differs from the memory order, so the places are spelled out. They add up to the
// declared 60 bytes: ident 4, label 51 (length byte and 50 characters), padding 1, category 4.
inline constexpr TPlaceFichier PLACES_EVENEMENT_SUIVI[] = {{CES::Ident}, {CES::Libelle}, Bourrage(1), {CES::Categorie}};
inline constexpr TDispositionFichier DISPOSITIONS_EVENEMENT_SUIVI[] = {{.Taille = 60, .Places = PLACES_EVENEMENT_SUIVI}};
// Category comes first so that the types of one category lie together, which
// `EvenementsDeCategorieCourante` relies on; the label is compared without case, so "Retenue" and
// "RETENUE" collide within a category.
inline constexpr TCleTable CLES_EVENEMENT_SUIVI[] = {
    {true, {KORVALE_SEGMENT(TAES, Categorie, ComparerCardinaux), KORVALE_SEGMENT(TAES, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION_EVENEMENT_SUIVI[] = {lu::Texte(50), lu::Bourrage(1), lu::Reference(".CAT")};
inline constexpr TRequeteTable REQUETES_EVENEMENT_SUIVI[] = {
    {OP_CREER, LU_CREATION_EVENEMENT_SUIVI, CreerEvenementSuiviRecu},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_EVENEMENT_SUIVI = {.Extension = ".EVT",
                                                                  .Code = 100,
                                                                  .Compteur = 101,
                                                                  .Famille = 0x64,
                                                                  .TailleMemoire = sizeof(TAES),
                                                                  .Champs = CES::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_EVENEMENT_SUIVI,
                                                                  .Cles = CLES_EVENEMENT_SUIVI,
                                                                  .CreerParDefaut = CreerEvenementsSuiviParDefaut,
                                                                  .Requetes = REQUETES_EVENEMENT_SUIVI};
// A description that breaks the table layer's rules stops the build instead of failing at
// start-up.
static_assert(EstDescriptionValide(DESCRIPTION_EVENEMENT_SUIVI));

void InitialiserEvenementSuivi() {
  EnregistrerTableDomaine(DESCRIPTION_EVENEMENT_SUIVI);
  // The student events find their course-exclusion type and the category of a type here.
  TCrochetsEvenementEleve& c = CrochetsEvenementEleve();
  c.EvenementSuiviExclusionCours.Installer("KorEvenementSuivi", []() -> uint32_t {
    // The search leaves the found type current. Its number is read into the return value before
    // the guard is destroyed, so the caller gets the number and the table gets its old position
    // back.
    TTableDomaine::TPosition position(TableEvenementSuivi());
    return RechercherEvenementExclusionCours() ? TableEvenementSuivi().NumeroCourant() : 0;
  });
  c.CategorieEvenementSuivi.Installer("KorEvenementSuivi", [](uint32_t evenement) -> uint32_t {
    uint32_t categorie = 0;
    // The comma expression stores the category and then answers true. When the type does not exist
    // the lambda leaves no trace and the answer stays 0, the same as for a type without category.
    TableEvenementSuivi().SurReference(evenement, [&categorie] { return categorie = EvenementSuiviCourant().Categorie, true; });
    return categorie;
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_EVENEMENT_SUIVI, TableEvenementSuivi, DESCRIPTION_EVENEMENT_SUIVI, CES)

bool CreerEvenementSuivi(std::string_view libelle, uint32_t categorie) {
  TAES a{};
  a.Categorie = categorie;
  // `substr` from 0 accepts a shorter or empty label; a longer one loses what follows its 50th
  // character.
  a.Libelle.Ecrire(libelle.substr(0, 50));
  TTableDomaine& t = TableEvenementSuivi();
  if (t.Creer(OctetsArticle(a))) return true;
  if (t.Xi() != nullptr) t.InitialiserArticle(t.Article());
  return false;
}

namespace {
// The numbers are gathered before the walk starts, so the callers may delete the records they
// visit without upsetting it.
std::vector<uint32_t> EvenementsDeCategorieCourante() {
  return NumerosParChamp(TableEvenementSuivi(), CLE_CATEGORIE_LIBELLE, &TAES::Categorie,
                         TableCategorieSuivi().NumeroCourant());
}
}  // namespace

void SupprimerEvenementsSuiviDeCategorie() {
  // `SupprimerEvenementSuivi` answers false, which keeps the walk going to the last number.
  TableEvenementSuivi().ParcourirNumeros(EvenementsDeCategorieCourante(), SupprimerEvenementSuivi);
}

bool ParcourirEvenementsSuiviDeCategorieSuivi(const std::function<bool()>& traitement) {
  bool dernier = false;
  // The answer is kept in `dernier` as well as returned to the walk; a category without types
  // leaves it false.
  TableEvenementSuivi().ParcourirNumeros(EvenementsDeCategorieCourante(), [&] { return dernier = traitement(); });
  return dernier;
}

bool RechercherEvenementExclusionCours() {
  // Only the category table is guarded. The event-type table is left on the record found, which is
  // the purpose of the call; a caller that needs its old position must hold its own guard, as the
  // hook above does.
  TTableDomaine::TPosition categories(TableCategorieSuivi());
  if (!RechercherCategorieSuiviParLibelle(LibelleCategorieSuiviParDefaut(RANG_SANCTION))) return false;
  // Only the two fields of key 2 are filled; the others take no part in the comparison.
  TAES modele{};
  modele.Categorie = TableCategorieSuivi().NumeroCourant();
  modele.Libelle.Ecrire(LibelleEvenementParDefaut(EvenementExclusionCours()));
  return TableEvenementSuivi().Rechercher(CLE_CATEGORIE_LIBELLE, OctetsArticle(modele));
}

bool LireCategorieDEvenementSuivi(uint32_t evenement) {
  uint32_t categorie = 0;
  if (!TableEvenementSuivi().SurReference(evenement, [&categorie] { return categorie = EvenementSuiviCourant().Categorie, true; }))
    return false;
  // A type without category answers false and leaves the category table where it was.
  return categorie != 0 && LireArticleXi(TableCategorieSuivi().Xi(), categorie);
}

}  // namespace korvale
