/*
 * Describes the category table to the engine through constant tables of fields, file layout, key
 * and requests, and supplies the creation of one category and of the defaults. The creation
 * request and the defaults both go through CreerCategorie, so the same cut and the same unique
 * label key apply to them.
 */
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_CATEGORIE_CAHIER_DE_TEXTE(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampCategorieCahierDeTexte, TArticleCategorieCahierDeTexte, CHAMPS_CATEGORIE_CAHIER_DE_TEXTE)
#undef CHAMPS_CATEGORIE_CAHIER_DE_TEXTE

namespace {
namespace ChpCCT = ChampCategorieCahierDeTexte;
using TArticleCCT = TArticleCategorieCahierDeTexte;

inline constexpr int32_t CLE_LIBELLE = 2;
// 4 bytes of ident, 151 of label (a length byte and 150 characters) and 1 of filler make the 156
// bytes of the file record.
inline constexpr TPlaceFichier PLACES_CATEGORIE[] = {{ChpCCT::Ident}, {ChpCCT::Libelle}, Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_CATEGORIE[] = {
    {.Taille = TAILLE_FICHIER_CATEGORIE_CAHIER_DE_TEXTE, .Places = PLACES_CATEGORIE}};
inline constexpr TCleTable CLES_CATEGORIE[] = {{true, {KORVALE_SEGMENT(TArticleCCT, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_CATEGORIE[] = {{0x0201, ChpCCT::Libelle}};

inline constexpr TChampRequete LU_CREATION_CATEGORIE[] = {lu::Texte(LONGUEUR_LIBELLE_CATEGORIE)};
inline constexpr TRequeteTable REQUETES_CATEGORIE[] = {
    {OP_CREER, LU_CREATION_CATEGORIE, [](TContexteRequete& r) { return CreerCategorie(r.Texte(0)); }},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_CATEGORIE_CAHIER_DE_TEXTE = {
    .Extension = ".CCT",
    .Code = 138,
    .Compteur = 142,
    .Famille = 0x92,
    .RequetesChamps = CHAMPS_MODIFIES_CATEGORIE,
    .TailleMemoire = sizeof(TArticleCCT),
    .Champs = ChpCCT::CHAMPS,
    .Dispositions = DISPOSITIONS_CATEGORIE,
    .Cles = CLES_CATEGORIE,
    .CreerParDefaut = CreerCategoriesParDefaut,
    .Requetes = REQUETES_CATEGORIE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_CATEGORIE_CAHIER_DE_TEXTE));

void InitialiserCategorieCahierDeTexte() {
  EnregistrerTableDomaine(DESCRIPTION_CATEGORIE_CAHIER_DE_TEXTE);
}

KORVALE_DEFINIR_ALIAS(ALIAS_CATEGORIE_CAHIER_DE_TEXTE, TableCategorieCahierDeTexte,
                      DESCRIPTION_CATEGORIE_CAHIER_DE_TEXTE, ChpCCT)

void CreerCategoriesParDefaut() {
  // Unlike the ranked labels, which fill only an empty table, this tests each default by its
  // label: a table lacking only TD gains that one row. Two keys translated to the same text give a
  // single category.
  for (const auto& cle : CLES_CATEGORIES_PAR_DEFAUT) {
    const std::string libelle = TraduireCleOuDefaut(cle[0], cle[1]);
    // Declared inside the loop so that the cursor, moved by the search or the creation, is put
    // back at each turn.
    TTableDomaine::TPosition position(TableCategorieCahierDeTexte());
    if (!RechercherCategorieParLibelle(libelle)) CreerCategorie(libelle);
  }
}

bool CreerCategorie(std::string_view libelle) {
  TArticleCCT a{};
  // Two labels alike in their first 150 characters become the same key, so the second is refused.
  a.Libelle.Ecrire(libelle.substr(0, LONGUEUR_LIBELLE_CATEGORIE));
  return TableCategorieCahierDeTexte().Creer(OctetsArticle(a));
}


}  // namespace korvale
