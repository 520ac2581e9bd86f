/*
 * Keeps the table of coloured follow-up categories and ties their deletion to that of their event
 * types. Registration gives the engine the record layout, keys, requests and default rows, then
 * installs the step that runs before a category is deleted. Default labels come from translation
 * keys in the header, matched by rank with the fallback texts and colours here. Creation always
 * starts from the default colour; another colour is a second change on the category just created.
 */
#include "domain/schoollife/KorCategorieSuivi.h"

#include <string>

#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/text/Traduction.h"

namespace korvale {

#define CHAMPS_CATEGORIE_SUIVI(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Couleur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCategorieSuivi, TArticleCategorieSuivi, CHAMPS_CATEGORIE_SUIVI)
#undef CHAMPS_CATEGORIE_SUIVI

namespace {
namespace CCS = ChampCategorieSuivi;
using TACS = TArticleCategorieSuivi;

struct TCategorieParDefaut {
  const char* Defaut;  // the label when the language has no text for the key
  int32_t Couleur;
};
// Colours read 0x00BBGGRR: 0x0099FF99 is blue 99, green FF, red 99, a light green. Rows follow the
// order of CLES_CATEGORIES_SUIVI.
inline constexpr TCategorieParDefaut CATEGORIES_PAR_DEFAUT[] = {
    {"Familial", 0x0099FF99}, {"Sant\xE9", 0x00CC99FF}, {"Comportement", 0x00FFCC99}, {"Sanction", COULEUR_CATEGORIE_SUIVI_DEFAUT}};
// Guards the count only; swapping two rows in one array would still compile and pair a label with
// the wrong colour.
static_assert(std::size(CATEGORIES_PAR_DEFAUT) == std::size(CLES_CATEGORIES_SUIVI));

// Every default category whose label is missing, with its colour; an existing label fails on key 2.
void CreerCategoriesSuiviParDefaut() {
  // The tests run left to right: a label that exists fails to be created and keeps the colour it
  // has. The fourth row already has the creation colour, so it needs no second write.
  for (size_t i = 0; i < std::size(CATEGORIES_PAR_DEFAUT); ++i)
    if (CreerCategorieSuivi(LibelleCategorieSuiviParDefaut(i)) &&
        CATEGORIES_PAR_DEFAUT[i].Couleur != COULEUR_CATEGORIE_SUIVI_DEFAUT)
      ModifierCouleurCategorieSuivi(CATEGORIES_PAR_DEFAUT[i].Couleur);
}

inline constexpr TPlaceFichier PLACES_CATEGORIE_SUIVI[] = {{CCS::Ident}, {CCS::Libelle}, Bourrage(3), {CCS::Couleur}};
// 52 bytes: ident 4, label 41, padding 3, colour 4. The packed memory record has no padding, so
// the colour sits at 49 there and at 48 in the file.
inline constexpr TDispositionFichier DISPOSITIONS_CATEGORIE_SUIVI[] = {{.Taille = 52, .Places = PLACES_CATEGORIE_SUIVI}};
inline constexpr TCleTable CLES_CATEGORIE_SUIVI[] = {{true, {KORVALE_SEGMENT(TACS, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_CATEGORIE_SUIVI[] = {{0x0202, CCS::Couleur}};
inline constexpr TChampRequete LU_CREATION_CATEGORIE_SUIVI[] = {lu::Texte(40)};
inline constexpr TRequeteTable REQUETES_CATEGORIE_SUIVI[] = {
    {OP_CREER, LU_CREATION_CATEGORIE_SUIVI, [](TContexteRequete& r) { return CreerCategorieSuivi(r.Texte(0)); }},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerCategorieSuivi>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_CATEGORIE_SUIVI = {.Extension = ".CAT",
                                                                  .Code = 99,
                                                                  .Compteur = 100,
                                                                  .Famille = 0x63,
                                                                  .RequetesChamps = CHAMPS_MODIFIES_CATEGORIE_SUIVI,
                                                                  .TailleMemoire = sizeof(TACS),
                                                                  .Champs = CCS::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_CATEGORIE_SUIVI,
                                                                  .Cles = CLES_CATEGORIE_SUIVI,
                                                                  .CreerParDefaut = CreerCategoriesSuiviParDefaut,
                                                                  .Requetes = REQUETES_CATEGORIE_SUIVI};
static_assert(EstDescriptionValide(DESCRIPTION_CATEGORIE_SUIVI));

// `rang` is not checked and must be below 4, the size of both arrays.
std::string LibelleCategorieSuiviParDefaut(size_t rang) {
  return TraduireCleOuDefaut(CLES_CATEGORIES_SUIVI[rang], CATEGORIES_PAR_DEFAUT[rang].Defaut);
}

void InitialiserCategorieSuivi() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_CATEGORIE_SUIVI);
  // A category's event types go before it, each deleted (and announced) on its own.
  t.DefinirCascadeSuppression([] {
    // The number is kept because deleting the event types may change the current category. Reading
    // the record again makes this category current for the deletion that follows.
    const uint32_t numero = TableCategorieSuivi().NumeroCourant();
    SupprimerEvenementsSuiviDeCategorie();
    LireArticleXi(TableCategorieSuivi().Xi(), numero);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_CATEGORIE_SUIVI, TableCategorieSuivi, DESCRIPTION_CATEGORIE_SUIVI, CCS)

bool CreerCategorieSuivi(std::string_view libelle) {
  TACS a{};
  a.Libelle.Ecrire(libelle.substr(0, 40));
  // The default colour is set explicitly, since a zeroed record would otherwise hold 0, which is
  // black.
  a.Couleur = COULEUR_CATEGORIE_SUIVI_DEFAUT;
  return TableCategorieSuivi().Creer(OctetsArticle(a));
}

}  // namespace korvale
