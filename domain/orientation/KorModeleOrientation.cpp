/*
 * Builds and reads named column layouts for a 15-column grid. A blank model is filled first, then
 * named and created; the default CSP and sector models are created that way and then have their
 * ranks rewritten. The two reading functions at the end work on the current model, which the
 * caller must have chosen. Ranks and column numbers count from 1 while the arrays count from 0,
 * hence the shifts by one.
 */
#include "domain/orientation/KorModeleOrientation.h"

#include <algorithm>

#include "domain/orientation/TablesOrientation.h"
#include "domain/structure/KorCours.h"

namespace korvale {

#define CHAMPS_MODELE_ORIENTATION(X) \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Rangs, champ::Valeur) X(Visibles, champ::Valeur) X(Largeurs, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampModeleOrientation, TArticleModeleOrientation, CHAMPS_MODELE_ORIENTATION)
#undef CHAMPS_MODELE_ORIENTATION

namespace {
namespace CMO = ChampModeleOrientation;
using TArticleMOO = TArticleModeleOrientation;
// The alias list uses this constant for the search by label, so it must stay declared above
// KORVALE_DEFINIR_ALIAS.
constexpr int32_t CLE_LIBELLE_MODELE = 2;

// The filler byte after the 11-byte label brings the ranks to offset 16, and the one after the 15
// flags brings the widths to 92. With 600 bytes of widths that makes 692.
inline constexpr TPlaceFichier PLACES_MODELE[] = {{CMO::Ident},    {CMO::Libelle}, Bourrage(1), {CMO::Rangs},
                                                  {CMO::Visibles}, Bourrage(1),    {CMO::Largeurs}};
inline constexpr TDispositionFichier DISPOSITIONS_MODELE[] = {{.Taille = 692, .Places = PLACES_MODELE}};
inline constexpr TCleTable CLES_MODELE[] = {{true, {KORVALE_SEGMENT(TArticleMOO, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION_MODELE[] = {lu::Texte(10)};
inline constexpr TRequeteTable REQUETES_MODELE[] = {
    {OP_CREER, LU_CREATION_MODELE, [](TContexteRequete& r) { return CreerModeleOrientation(r.Texte(0)); }},
    orientation::REFUS_SUPPRESSION_LISTE};

// The default widths of a column: three for the small sizes, then one for the seven others.
struct TLargeursColonne {
  int32_t Petites[3];
  int32_t Autres;
};
// One row per column, in column order. Column 1 is 50, 60 and 80 wide in the first three sizes,
// then 120 in the seven others.
inline constexpr TLargeursColonne LARGEURS[COLONNES_MODELE_ORIENTATION] = {
    {{50, 60, 80}, 120},  {{60, 60, 80}, 112}, {{80, 80, 80}, 82},    {{60, 60, 80}, 112}, {{60, 60, 80}, 112},
    {{50, 60, 80}, 120},  {{30, 30, 30}, 40},  {{50, 60, 80}, 120},   {{50, 60, 80}, 120}, {{50, 60, 80}, 120},
    {{50, 60, 80}, 120},  {{80, 80, 80}, 100}, {{85, 85, 85}, 50},    {{50, 60, 80}, 120}, {{40, 40, 50}, 60}};

// Adapts the typed initialiser to the byte signature the description expects. The buffer must hold
// a whole record; the structure is packed, so it asks for no particular alignment.
void InitialiserOctetsModele(uint8_t* article) {
  InitialiserArticleModeleOrientation(*reinterpret_cast<TArticleMOO*>(article));
}

// The default models after the standard one: the columns in the order they rank (column
// numbers from 1).
struct TModeleParDefaut {
  TTexteParDefaut Nom;
  uint8_t Ordre[COLONNES_MODELE_ORIENTATION];
};
// Each list must hold the numbers 1 to 15 once. A column left out would keep its blank rank and
// share it with another, and a 0 would write before the array. In CSP, column 11 ranks first and
// column 6 seventh.
inline constexpr TModeleParDefaut MODELES_PAR_DEFAUT[] = {
    {{"KorModeleOrientationCSP", "CSP"}, {11, 3, 4, 5, 1, 2, 6, 7, 8, 9, 10, 12, 13, 14, 15}},
    {{"KorModeleOrientationSecteur", "Secteur"}, {10, 4, 5, 7, 3, 1, 2, 6, 8, 9, 11, 12, 13, 14, 15}}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MODELE_ORIENTATION = {
    .Extension = ".MOO", .Code = 91, .Compteur = 92, .Famille = 0x5C, .TailleMemoire = sizeof(TArticleMOO),
    .Champs = CMO::CHAMPS, .Dispositions = DISPOSITIONS_MODELE, .Cles = CLES_MODELE,
    .Initialiser = InitialiserOctetsModele, .CreerParDefaut = CreerModelesOrientationParDefaut,
    .Requetes = REQUETES_MODELE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_MODELE_ORIENTATION));

void InitialiserModeleOrientation() {
  EnregistrerTableDomaine(DESCRIPTION_MODELE_ORIENTATION);
}

KORVALE_DEFINIR_ALIAS(ALIAS_MODELE_ORIENTATION, TableModeleOrientation, DESCRIPTION_MODELE_ORIENTATION, CMO)

void InitialiserArticleModeleOrientation(TArticleModeleOrientation& article) {
  // Clears the ident, the position and the label too, so a caller must write the name after this
  // call, as CreerModeleOrientation does.
  article = TArticleMOO{};
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) {
    article.Rangs[c] = uint32_t(c + 1);
    article.Visibles[c] = 1;
    for (int32_t taille = 0; taille < TAILLES_MODELE_ORIENTATION; ++taille)
      article.Largeurs[c][taille] = taille < 3 ? LARGEURS[c].Petites[taille] : LARGEURS[c].Autres;
  }
}

bool CreerModeleOrientation(std::string_view libelle) {
  TArticleMOO a;
  InitialiserArticleModeleOrientation(a);
  a.Libelle.Ecrire(libelle);
  return TableModeleOrientation().Creer(OctetsArticle(a));
}

// Inside the bracket of request 0x805C0000: each default model that is not there.
void CreerModelesOrientationParDefaut() {
  // No search is needed here: the unique label refuses a second one, and the blank ranks are
  // already the standard order.
  CreerModeleOrientation(TraduireCleOuDefaut("KorModeleOrientationStandard", "Standard"));
  for (const TModeleParDefaut& m : MODELES_PAR_DEFAUT) {
    const std::string nom = TraduireCleOuDefaut(m.Nom.Cle, m.Nom.Defaut);
    // A model already there is skipped whole, so ranks changed by the user are not reset. Past
    // this line the new model is the current one.
    if (RechercherModeleOrientationParLibelle(nom) || !CreerModeleOrientation(nom)) continue;
    TArticleMOO a = ModeleOrientationCourant();
    // Turns the order list into ranks: for Secteur, Ordre[0] is 10, so Rangs[9] becomes 1, and
    // Ordre[7] is 6, so Rangs[5] becomes 8.
    for (int32_t rang = 0; rang < COLONNES_MODELE_ORIENTATION; ++rang) a.Rangs[m.Ordre[rang] - 1] = uint32_t(rang + 1);
    ModifierModeleOrientationCourant(a);
  }
}

void DonnerPremiersRangsModeleOrientation(uint32_t& r1, uint32_t& r2, uint32_t& r3, uint32_t& r4) {
  // Starting from 14 fills the missing places and, with the strict comparison below, keeps out
  // ranks of 14 and more. Shown ranks 5, 2, 9, 1, 7 give 1, 2, 5, 9 after four columns; 7 then
  // takes the place of 9, for 1, 2, 5, 7.
  uint32_t r[4] = {14, 14, 14, 14};
  const TArticleMOO& m = ModeleOrientationCourant();
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) {
    if (m.Visibles[c] == 0) continue;
    // Into its place among the four, the larger ones moved down, the last dropped.
    const uint32_t v = m.Rangs[c];
    uint32_t* place = std::find_if(r, r + 4, [v](uint32_t x) { return v < x; });
    if (place == r + 4) continue;
    // The source and target overlap by one place, so the copy runs from the end. When the place is
    // the last of the four, the range is empty and the old value is simply overwritten.
    std::copy_backward(place, r + 3, r + 4);
    *place = v;
  }
  r1 = r[0], r2 = r[1], r3 = r[2], r4 = r[3];
}

// The arguments are tried in order, so the first match wins when two are equal. In a blank model
// the student's column has rank 6: called with 4, 6, 9 this answers 2.
int32_t DonnerPlaceColonneEleve(uint32_t a, uint32_t b, uint32_t c) {
  const uint32_t rang = ModeleOrientationCourant().Rangs[COLONNE_ELEVE_MODELE_ORIENTATION - 1];
  return rang == a ? 1 : rang == b ? 2 : rang == c ? 3 : 0;
}

}  // namespace korvale
