/*
 * Describes the departement table to the shared table engine as constants: fields, file layout,
 * key and requests, gathered in one description that is checked at compile time and then
 * registered. A creation request and a direct call both end in `CreerDepartement`, so both meet
 * the same cutting and duplicate check. Most other routines come from the alias list, over the
 * same description.
 */
#include "domain/orientation/KorDepartement.h"

#include "domain/orientation/TablesOrientation.h"

namespace korvale {

#define CHAMPS_DEPARTEMENT(X) X(Ident, champ::Valeur) X(Code, champ::Texte) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampDepartement, TArticleDepartement, CHAMPS_DEPARTEMENT)
#undef CHAMPS_DEPARTEMENT

namespace {
namespace CD = ChampDepartement;
// Listed keys are numbered from 2, so this is the first row of `CLES_DEPARTEMENT`; a row put
// before it would shift the number.
constexpr int32_t CLE_CODE_DEPARTEMENT = 2;

// Ident 4 + code 3 + name 31 = 38 bytes, so 2 of filler reach the 40 of `Taille`; `Position` is
// memory only.
inline constexpr TPlaceFichier PLACES_DEPARTEMENT[] = {{CD::Ident}, {CD::Code}, {CD::Nom}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_DEPARTEMENT[] = {{.Taille = 40, .Places = PLACES_DEPARTEMENT}};
inline constexpr TCleTable CLES_DEPARTEMENT[] = {
    {true, {KORVALE_SEGMENT(TArticleDepartement, Code, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION_DEPARTEMENT[] = {lu::Texte(2), lu::Texte(30)};
inline constexpr TRequeteTable REQUETES_DEPARTEMENT[] = {
    {OP_CREER, LU_CREATION_DEPARTEMENT, [](TContexteRequete& r) { return CreerDepartement(r.Texte(0), r.Texte(1)); }},
    orientation::REFUS_SUPPRESSION_LISTE};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_DEPARTEMENT = {
    .Extension = ".DEP", .Code = 28, .Compteur = 25, .Famille = 0x21, .TailleMemoire = sizeof(TArticleDepartement),
    .Champs = CD::CHAMPS, .Dispositions = DISPOSITIONS_DEPARTEMENT, .Cles = CLES_DEPARTEMENT,
    .CreerParDefaut = [] {},  // a base starts without departements
    .Requetes = REQUETES_DEPARTEMENT,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_CODE_DEPARTEMENT};
static_assert(EstDescriptionValide(DESCRIPTION_DEPARTEMENT));

void InitialiserDepartement() {
  EnregistrerTableDomaine(DESCRIPTION_DEPARTEMENT);
}

KORVALE_DEFINIR_ALIAS(ALIAS_DEPARTEMENT, TableDepartement, DESCRIPTION_DEPARTEMENT, CD)

bool CreerDepartement(std::string_view code, std::string_view nom) {
  TArticleDepartement a{};
  a.Code.Ecrire(code);
  a.Nom.Ecrire(nom);
  // Key 2 ignores case: with "2A" stored, "2a" is refused here.
  return TableDepartement().Creer(OctetsArticle(a));
}

std::string DonnerCodeDepartement(uint32_t numero) {
  return numero != 0 ? CopieArticle<TArticleDepartement>(TableDepartement(), numero).Code.Lire() : std::string();
}

uint32_t TDepartement::RechercherParCode(std::string_view code) {
  TArticleDepartement modele{};
  modele.Code.Ecrire(code);
  // The key search ignores case and sees the cut code, so the uncut `code` goes along for the
  // exact comparison: "123" reaches "12" but does not match it.
  return orientation::RechercherTexteExact(TableDepartement(), CLE_CODE_DEPARTEMENT, OctetsArticle(modele),
                                           offsetof(TArticleDepartement, Code), 2, code);
}

}  // namespace korvale
