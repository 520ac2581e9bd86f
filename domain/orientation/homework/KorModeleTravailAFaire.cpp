/*
 * Keeps the ready-made homework texts in one domain table, described by constant tables for its
 * fields, file layout, key and requests. Creation and search build the same model record, with the
 * text cut to the same length, so that what one stores the other finds. Filling a base with the
 * default templates uses both, searching before each creation, so it can run again without
 * doubling a text.
 */
#include "domain/orientation/homework/KorModeleTravailAFaire.h"

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_MODELE_TRAVAIL_A_FAIRE(X) \
  X(Ident, champ::Valeur) X(Professeur, champ::Reference(".PRO").Effacer()) X(Texte, champ::Texte) X(Genre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampModeleTravailAFaire, TArticleModeleTravailAFaire, CHAMPS_MODELE_TRAVAIL_A_FAIRE)
#undef CHAMPS_MODELE_TRAVAIL_A_FAIRE

namespace {
namespace ChpMTF = ChampModeleTravailAFaire;
using TArticleMTF = TArticleModeleTravailAFaire;

// The first entry of `CLES_MODELE`: the listed keys count from 2, in the order of the list.
inline constexpr int32_t CLE_TEXTE = 2;
// Position has no place in the file: the 214 bytes in memory, less its 4, plus 2 of padding, make
// the 212 of the file record.
inline constexpr TPlaceFichier PLACES_MODELE[] = {
    {ChpMTF::Ident}, {ChpMTF::Professeur}, {ChpMTF::Texte}, {ChpMTF::Genre}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_MODELE[] = {
    {.Taille = TAILLE_FICHIER_MODELE_TRAVAIL_A_FAIRE, .Places = PLACES_MODELE}};
inline constexpr TCleTable CLES_MODELE[] = {{true,
                                             {KORVALE_SEGMENT(TArticleMTF, Professeur, ComparerCardinaux),
                                              KORVALE_SEGMENT(TArticleMTF, Texte, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_MODELE[] = {{0x0201, ChpMTF::Texte}};

// The teacher's ident names his record (0: ident 0 or unknown, a common template).
inline constexpr TChampRequete LU_CREATION_MODELE[] = {lu::Reference(".PRO"), lu::Texte(LONGUEUR_TEXTE_MODELE),
                                                       lu::Octet, lu::Bourrage(2)};
// Arguments are numbered by their place in the layout. Deleting the whole list has a row of its
// own that refuses it.
inline constexpr TRequeteTable REQUETES_MODELE[] = {
    {OP_CREER, LU_CREATION_MODELE,
     [](TContexteRequete& r) { return CreerModeleTravailAFaire(r.Reference(0), r.Texte(1), r.U8(2)); }},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MODELE_TRAVAIL_A_FAIRE = {
    .Extension = ".MTF",
    .Code = 140,
    .Compteur = 144,
    .Famille = 0x94,
    .RequetesChamps = CHAMPS_MODIFIES_MODELE,
    .TailleMemoire = sizeof(TArticleMTF),
    .Champs = ChpMTF::CHAMPS,
    .Dispositions = DISPOSITIONS_MODELE,
    .Cles = CLES_MODELE,
    .CreerParDefaut = CreerModelesTravailAFaireParDefaut,
    .Requetes = REQUETES_MODELE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_MODELE_TRAVAIL_A_FAIRE));

void InitialiserModeleTravailAFaire() {
  EnregistrerTableDomaine(DESCRIPTION_MODELE_TRAVAIL_A_FAIRE);
}

KORVALE_DEFINIR_ALIAS(ALIAS_MODELE_TRAVAIL_A_FAIRE, TableModeleTravailAFaire,
                      DESCRIPTION_MODELE_TRAVAIL_A_FAIRE, ChpMTF)

void CreerModelesTravailAFaireParDefaut() {
  for (const TModeleTravailParDefaut& m : MODELES_TRAVAIL_PAR_DEFAUT) {
    // The text searched is the translated one, so a template created under another language does
    // not count as present unless both languages give the same text.
    const std::string texte = TraduireCleOuDefaut(m.Cle, m.Defaut);
    // One guard for each turn, since both the search and the creation change the current record.
    TTableDomaine::TPosition position(TableModeleTravailAFaire());
    if (!RechercherModeleTravailAFaireParTexte(0, texte)) CreerModeleTravailAFaire(0, texte, m.Genre);
  }
}

bool CreerModeleTravailAFaire(uint32_t professeur, std::string_view texte, uint8_t genre) {
  TArticleMTF a{};
  a.Professeur = professeur;
  a.Texte.Ecrire(texte.substr(0, LONGUEUR_TEXTE_MODELE));
  a.Genre = genre;
  return TableModeleTravailAFaire().Creer(OctetsArticle(a));
}

bool RechercherModeleTravailAFaireParTexte(uint32_t professeur, std::string_view texte) {
  TArticleMTF modele{};
  modele.Professeur = professeur;
  // The same cut as at creation: a text of 230 characters is stored as its first 200 and is found
  // only under those 200.
  modele.Texte.Ecrire(texte.substr(0, LONGUEUR_TEXTE_MODELE));
  return TableModeleTravailAFaire().Rechercher(CLE_TEXTE, OctetsArticle(modele));
}

}  // namespace korvale
