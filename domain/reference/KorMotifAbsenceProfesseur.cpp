/*
 * Declares the table of teacher-absence reasons as compile-time data and registers it with the
 * domain tables at start-up. The field list feeds the file layout, and one description gathers
 * layout, key and requests for the generic table code. A client's creation request is parsed by
 * its descriptor and ends in the same creation routine that server code can call directly, while
 * changes and deletions are routed to a refusal. Start-up also installs the colour lookup that the
 * week grid uses.
 */
#include "domain/reference/KorMotifAbsenceProfesseur.h"

#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_MOTIF_ABSENCE_PROFESSEUR(X) \
  X(Ident, champ::Valeur) X(Couleur, champ::Valeur) X(Genre, champ::Parmi(0, 1)) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampMotifAbsenceProfesseur, TArticleMotifAbsenceProfesseur, CHAMPS_MOTIF_ABSENCE_PROFESSEUR)
#undef CHAMPS_MOTIF_ABSENCE_PROFESSEUR

namespace {
namespace ChpMAP = ChampMotifAbsenceProfesseur;
using TArticleMAP = TArticleMotifAbsenceProfesseur;

// The places add up to the 36 bytes of Taille: 4 + 4 + 1 + 26 + 1. The record in memory has 40
// because Position has no place on file.
inline constexpr TPlaceFichier PLACES_MOTIF_ABSENCE_PROFESSEUR[] = {
    {ChpMAP::Ident}, {ChpMAP::Couleur}, {ChpMAP::Genre}, {ChpMAP::Libelle}, Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_MOTIF_ABSENCE_PROFESSEUR[] = {
    {.Taille = 36, .Places = PLACES_MOTIF_ABSENCE_PROFESSEUR}};
inline constexpr TCleTable CLES_MOTIF_ABSENCE_PROFESSEUR[] = {
    {true, {KORVALE_SEGMENT(TArticleMAP, Libelle, ComparerChainesSansCasse)}}};

// The family's creation: colour (4), kind (1), label (26), one byte not read; no change nor
// deletion from a client.
inline constexpr TChampRequete LU_CREATION_MAP[] = {lu::Entier, lu::Octet, lu::Texte(25)};
// The numbers passed to r are indices into LU_CREATION_MAP (0 colour, 1 kind, 2 label), so the two
// must change together.
inline constexpr TRequeteTable REQUETES_MOTIF_ABSENCE_PROFESSEUR[] = {
    {OP_CREER, LU_CREATION_MAP,
     [](TContexteRequete& r) { return CreerMotifAbsenceProfesseur(r.Texte(2), r.U32(0), r.U8(1)); }},
    {OP_MODIFIER_ARTICLE, {}, Refuser},
    {OP_SUPPRIMER, {}, Refuser},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR = {
    .Extension = ".MAP",
    .Code = 144,
    .Compteur = 139,
    .Famille = 0x98,
    .TailleMemoire = sizeof(TArticleMAP),
    .Champs = ChpMAP::CHAMPS,
    .Dispositions = DISPOSITIONS_MOTIF_ABSENCE_PROFESSEUR,
    .Cles = CLES_MOTIF_ABSENCE_PROFESSEUR,
    .CreerParDefaut = [] {},  // the request's brackets only: a base starts without reasons
    .Requetes = REQUETES_MOTIF_ABSENCE_PROFESSEUR, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR));

void InitialiserMotifAbsenceProfesseur() {
  EnregistrerTableDomaine(DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR);
  // The week grid draws an absence in its reason's colour.
  ReglagesAffichageGrille().CouleurDeRang.Installer("KorMotifAbsenceProfesseur", [](int32_t rang, uint32_t& couleur) {
    // Rank 0 or less names no reason and leaves the caller's colour untouched.
    return rang > 0 && TableMotifAbsenceProfesseur().SurReference(uint32_t(rang), [&couleur] {
      couleur = MotifAbsenceProfesseurCourant().Couleur;
      return true;
    });
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_MOTIF_ABSENCE_PROFESSEUR, TableMotifAbsenceProfesseur,
                      DESCRIPTION_MOTIF_ABSENCE_PROFESSEUR, ChpMAP)

bool CreerMotifAbsenceProfesseur(std::string_view libelle, uint32_t couleur, uint8_t genre) {
  // Zeroed first, so that Position, Ident and Libre do not reach the table as stray stack bytes.
  TArticleMAP a{};
  a.Couleur = couleur;
  a.Genre = genre;
  a.Libelle.Ecrire(libelle);
  // The table takes the record as raw bytes, so it relies on the packed layout declared in the
  // header.
  return TableMotifAbsenceProfesseur().Creer(reinterpret_cast<const uint8_t*>(&a));
}

}  // namespace korvale
