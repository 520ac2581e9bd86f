#pragma once
// The dossier subjects (".ODO", table code 121, counter word 121, family 0x89): the reasons
// under which school-life matters are filed (the subject of a punishment, a sanction, a dossier,
// an internship follow-up's event). Each has a kind (TGenreObjetDossier), a name of 40
// characters, a display colour (0x00BBGGRR, white when unset) and a flag that files each
// punishment of the subject in a dossier of its own.
//
// Invariants:
//   1. Two subjects of one kind never share a name, whatever its case (key 2: kind, name); a
//      refused creation gives its ident back. Names hold at most 40 characters on every path.
//   2. The default rows create nothing on a filled table unless the base is being converted;
//      an empty table gets the fourteen school-life subjects, and every run adds the
//      letter-sent subject (kind 4, "KorObjetDossierCourrierEnvoye") when it is missing.
//   3. A deletion is not refused at this level (the screens ask `EstObjetDossierUtilise`): the
//      record number is given to a later subject, so the records naming it lose it in the same
//      bracket, by their fields' deletion rule. Creations and deletions rebuild the list filters.
//   4. A teachers' file brings no subject: its records are matched by ident, then by kind and
//      name, and those the base does not hold are dropped.
// Keys: 1 ident, 2 kind then name, 3 file position. The family: 0x0000 defaults, 0x0100 a file
// record, 0x0200 the engine's whole record, 0x0201 the colour (int32), 0x0300 deletion (found);
// 0x0301 is refused. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleObjetDossier {
  int32_t Position;
  uint32_t Ident;
  uint8_t Genre;  // TGenreObjetDossier
  TTexteCourt<40> Nom;
  uint8_t DossierAutomatique;
  uint8_t Libre47;
  int32_t Couleur;  // 0x00BBGGRR
};
#pragma pack(pop)
static_assert(sizeof(TArticleObjetDossier) == 56 && offsetof(TArticleObjetDossier, Nom) == 9 &&
              offsetof(TArticleObjetDossier, Couleur) == 52);

enum TGenreObjetDossier : uint8_t {
  GOD_Comportement = 0,
  GOD_Sante = 1,
  GOD_Social = 2,
  GOD_Divers = 3,
  GOD_SuiviStage = 4,  // the events of internship follow-ups
  GOD_Aucun = 5,       // the kind of no subject
};
inline constexpr int32_t COULEUR_OBJET_DOSSIER_BLANC = 0xFFFFFF;
inline constexpr size_t CAPACITE_NOM_DOSSIER = 40;  // the names of subjects, places and actors

void InitialiserObjetDossier();
#define ALIAS_OBJET_DOSSIER(X, t)                                                                          \
  X(t, Table, TableObjetDossier, InitialiserObjetDossier)                                                  \
  X(t, SurIdentAvec, ModifierCouleurObjetDossierParIdent, ModifierCouleurObjetDossier, int32_t)             \
  X(t, RechercherParIdent, RechercherObjetDossier)                                                         \
  X(t, RechercherParPosition, RechercherObjetDossierParPosition)                                           \
  X(t, Nombre, DonnerNombreObjetDossier)                                                                   \
  X(t, DonnerIdent, DonnerNumeroObjetDossier)                                   /* 0 for none */           \
  X(t, DonnerReference, DonnerReferenceObjetDossier)                            /* 0 for none */           \
  X(t, CreerParDefaut, CreerArticlesParDefautObjetDossier)                      /* 0x80890000 */           \
  X(t, SurIdent, SupprimerObjetDossierParIdent, SupprimerObjetDossier)                                     \
  X(t, SurReference, SupprimerObjetDossierParReference, SupprimerObjetDossier)                             \
  X(t, Courant, ObjetDossierCourant, TArticleObjetDossier)                                                 \
  X(t, SurIdentArticle, ModifierObjetDossierParIdent, ModifierObjetDossier, TArticleObjetDossier)          \
  X(t, Modifier, ModifierCouleurObjetDossier, Couleur, int32_t)  /* 0x80890201, the current subject */     \
  X(t, ModifierArticle, ModifierObjetDossier, TArticleObjetDossier)  /* 0x80890200, the current subject */ \
  X(t, Texte, DonnerNomObjetDossierCourant, Nom)                                                            \
  X(t, ParcourirDe, ParcourirObjetsDossierDuGenre, DonnerObjetsDossierDuGenre, uint8_t)  /* The subjects of a kind in name order, each current in turn; stops at the first true. */ \
  X(t, Existe, EstObjetDossier)
KORVALE_DECLARER_ALIAS(ALIAS_OBJET_DOSSIER)

// Of a subject by record number, position kept: 5, white, false and empty for none.
uint8_t DonnerGenreObjetDossier(uint32_t objet);
int32_t DonnerCouleurObjetDossier(uint32_t objet);
bool DonnerDossierAutomatiqueObjetDossier(uint32_t objet);
std::string DonnerNomObjetDossier(uint32_t objet);
// The label of kinds 0 to 3; empty for the others.
std::string DonnerLibelleGenreObjetDossier(uint8_t genre);
// The school-life kinds as a bit set (kinds 0 to 3).
inline constexpr uint32_t DonnerGenresObjetDossierVieScolaire() { return 15; }
uint32_t CompterObjetsDossierDuGenre(uint8_t genre);
// The subjects of a kind in name order (key 2).
std::vector<uint32_t> DonnerObjetsDossierDuGenre(uint8_t genre);
// The `rang`-th (from 1) subject of the kind in name order becomes current; false when none.
bool PositionnerSurObjetDossierDeRang(int32_t rang, uint8_t genre);
// The first subject of the kind in name order; 0 when none (position kept).
uint32_t DonnerPremierObjetDossierDuGenre(uint8_t genre);
// Exact search on kind and name (cut to 40, any case); the subject then current.
bool ExisteObjetDossier(uint8_t genre, std::string_view nom);
// The first subject at or after (kind, name) has that kind and exactly that name (byte-wise):
// its record number, else 0 (position kept).
uint32_t RechercherObjetDossierDeNom(uint8_t genre, std::string_view nom);
// The letter-sent subject (kind 4, the current translation of "KorObjetDossierCourrierEnvoye").
bool EstObjetDossierCourrierEnvoye();
uint32_t DonnerObjetDossierCourrierEnvoye();
// A dossier, a punishment, a sanction or an internship follow-up names the subject.
bool EstObjetDossierUtilise();
bool EstObjetDossierUtiliseParReference(uint32_t objet);

// ---- Server-side writers (each in its code's brackets) ----
// 0x80890100 (the name cut to 40): answered with the success and the new ident.
bool CreerObjetDossier(const TArticleObjetDossier& article);
bool SupprimerObjetDossier();  // 0x80890300, the current subject; always false (a walk step)

}  // namespace korvale
