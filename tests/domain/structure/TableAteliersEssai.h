#pragma once
// A table written the way a domain unit is built, whole in one unit: workshops, each with a name,
// a number of seats and the workshop it belongs to (a reference to the table itself). Three
// request codes of its own (creation, seats added to a list, the seats of one workshop
// answered), the engine's common codes, one field change, and one cascade: a workshop's
// sub-workshops go with it. It takes the pupils' place in the fixed orders (".ELE", code 38,
// counter word 35, family 0x2A). Record, fields, description and rows: 52 lines; the routines
// follow.
#include <cstdint>
#include <string_view>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale::essai {

#pragma pack(push, 1)
struct TArticleAtelier {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Nom;
  uint16_t Places;
  uint32_t Parent;  // the workshop it belongs to (record number; 0: none)
};
#pragma pack(pop)
static_assert(sizeof(TArticleAtelier) == 35);

#define CHAMPS_ATELIER(X) \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Places, champ::Valeur) X(Parent, champ::Reference(".ELE").Effacer())
KORVALE_CHAMPS_TABLE(ChampAtelier, TArticleAtelier, CHAMPS_ATELIER)
#undef CHAMPS_ATELIER

TTableDomaine& TableAteliers();
bool CreerAtelier(std::string_view nom, uint16_t places, uint32_t parent);
bool AjouterPlacesAtelier(uint16_t places);  // the current workshop
inline bool g_ateliersOuverts = true;        // the rights of 0x0205

inline constexpr TDispositionFichier DISPOSITIONS_ATELIER[] = {{.Taille = 31}};
inline constexpr TCleTable CLES_ATELIER[] = {{true, {KORVALE_SEGMENT(TArticleAtelier, Nom, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ATELIER[] = {{0x0201, ChampAtelier::Nom}};
inline constexpr TChampRequete LU_CREATION_ATELIER[] = {lu::Texte(20), lu::Mot, lu::Reference(".ELE")};
inline constexpr TChampRequete LU_PLACES_ATELIER[] = {lu::Mot, lu::Bourrage(2)};
inline constexpr TRequeteTable REQUETES_ATELIER[] = {
    // 0x0100: name (ShortString 20), seats, the parent's ident; answers the new ident.
    {0x0100, LU_CREATION_ATELIER,
     [](TContexteRequete& r) {
       return (r.Ident(2) == 0 || r.Reference(2) != 0) && CreerAtelier(r.Texte(0), r.U16(1), r.Reference(2));
     }},
    // 0x0205: seats to add (2 bytes, 2 of filler), then the workshops' ident buffer.
    {0x0205, LU_PLACES_ATELIER, [](TContexteRequete& r) { return AjouterPlacesAtelier(r.U16(0)); },
     TFormeRequete::ChaqueDeListe, [] { return g_ateliersOuverts; }},
    // 0x0206: the seats of the parameter's workshop, answered as 2 bytes.
    {0x0206, {},
     [](TContexteRequete& r) {
       r.Reponse().U16(ArticleDe<TArticleAtelier>(r.Table()).Places);
       r.Repondre(1);
       return true;
     },
     TFormeRequete::Parametre},
};
inline constexpr TDescriptionTable DESCRIPTION_ATELIER = {
    .Extension = ".ELE", .Code = 38, .Compteur = 35, .Famille = 0x2A, .RequetesChamps = CHAMPS_MODIFIES_ATELIER,
    .TailleMemoire = sizeof(TArticleAtelier), .Champs = ChampAtelier::CHAMPS, .Dispositions = DISPOSITIONS_ATELIER,
    .Cles = CLES_ATELIER, .Requetes = REQUETES_ATELIER};
static_assert(EstDescriptionValide(DESCRIPTION_ATELIER));

// ---- Routines ----
inline void InitialiserAteliers() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ATELIER);
  // The cascade: a workshop's sub-workshops are deleted first (and theirs, the same way).
  t.DefinirCascadeSuppression([] {
    TTableDomaine& ateliers = TableAteliers();
    const uint32_t atelier = ateliers.NumeroCourant();
    const auto enfant = [&] { return ArticleDe<TArticleAtelier>(ateliers).Parent == atelier; };
    ateliers.ParcourirNumeros(ateliers.Numeros(0, enfant), [&] { return ateliers.Supprimer(); });
  });
}
inline TTableDomaine& TableAteliers() { return TableDomaineEnregistree(DESCRIPTION_ATELIER, InitialiserAteliers); }
inline bool CreerAtelier(std::string_view nom, uint16_t places, uint32_t parent) {
  TArticleAtelier a{};
  a.Nom.Ecrire(nom);
  a.Places = places;
  a.Parent = parent;
  return TableAteliers().Creer(OctetsArticle(a));
}
inline bool AjouterPlacesAtelier(uint16_t places) {
  const uint16_t total = static_cast<uint16_t>(ArticleDe<TArticleAtelier>(TableAteliers()).Places + places);
  return TableAteliers().ModifierChamp(ChampAtelier::Places, &total, 0x0205);
}

}  // namespace korvale::essai
