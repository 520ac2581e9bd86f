#pragma once
// The host establishments (".ETC", table code 83, counter word 84, family 0x54): the schools that
// may receive a student after the orientation procedure, each with a code (8), a name (30), a
// departement number (2), a town (20) and a zone (".ZON", 0 for none). No key is unique but the
// ident: two establishments may share code and name (key 2 code then name, key 3 departement then
// name, key 4 name then departement).
//
// The family answers its default rows (none), the creation [code 9][name 31][departement 3]
// [town 21] (an establishment without zone), the whole record (72 bytes) and the deletion.
// Deleting an establishment takes, in this order, its orientation links (each with its speciality
// and option links there), its speciality links, its option links and its language links; the
// students' orientation records that name it lose it. Another base's establishment is the one of
// exactly its code and name, else a new one. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleEtablissementDAccueil {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<8> Code;
  TTexteCourt<30> Nom;
  TTexteCourt<2> Departement;
  TTexteCourt<20> Ville;
  uint32_t Zone;  // ".ZON", 0 for none
};
#pragma pack(pop)
static_assert(sizeof(TArticleEtablissementDAccueil) == 76 && offsetof(TArticleEtablissementDAccueil, Zone) == 72);

void InitialiserEtablissementAccueil();
#define ALIAS_ETABLISSEMENT_ACCUEIL(X, t)                                                                    \
  X(t, Table, TableEtablissementDAccueil, InitialiserEtablissementAccueil)                                   \
  X(t, RechercherParIdent, RechercherEtablissementDAccueil)                                                  \
  X(t, Supprimer, SupprimerEtablissementDAccueilCourant)                    /* always false (a walk step) */ \
  X(t, Parcourir, ParcourirEtablissementsDAccueil)                                                           \
  X(t, Courant, EtablissementDAccueilCourant, TArticleEtablissementDAccueil)                                 \
  X(t, ModifierArticle, ModifierEtablissementDAccueilCourant, TArticleEtablissementDAccueil)
KORVALE_DECLARER_ALIAS(ALIAS_ETABLISSEMENT_ACCUEIL)

// The texts cut to their fields, no zone. The new establishment current.
bool CreerEtablissementDAccueil(std::string_view code, std::string_view nom, std::string_view departement,
                                std::string_view ville);
bool EstEtablissementDAccueilUtilise();  // a student's orientation record names the current one

}  // namespace korvale
