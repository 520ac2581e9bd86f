#pragma once
// The internship sessions (class table ".SDS", "SessionDeStage", class TNetSessionDeStage, from
// base files 10.0.0.0, self-numbering): a labelled period of one internship type during which
// students do their internships; the classes taking part are the session-class relations
// (KorRelationSessionDeStageClasse).
//
// Invariants:
//   1. Sessions are not unique: two may share type, label and dates (key 3 type then label,
//      key 4 label then start date, neither unique).
//   2. A new session made from its label takes the default type (`DonnerTypeDeStageParDefaut`),
//      none when the base holds no such type; a model naming a type the base does not hold is
//      refused with code 122.
//   3. A session's type lost (a read, a deletion elsewhere) fails the base's verification, whose
//      repair gives it the default type; deleting a type leaves its sessions without type.
//   4. Deleting a session deletes its relations first (their array order, with the deletion's
//      genre; its failure refuses the deletion with code 9), and is refused (38) while a record
//      of a later table needs it (CrochetsStages.h).
//   5. Unset dates are 0; the dates asked "with default" are then the school year's start and
//      that start plus 364 days.
// Changes go through the generated orders of domain/orders/OrdresKor_SessionDeStage (coded
// results of module 178). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSessionDeStage {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<255> Libelle;
  double DateDebut;             // 0: unset
  double DateFin;               // 0: unset
  uint32_t NumeroTypeDeStage;   // ".TDS", 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleSessionDeStage) == 284 && offsetof(TArticleSessionDeStage, DateDebut) == 264);

#define CHAMPS_SESSION_DE_STAGE(X)                                                  \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(DateDebut, champ::Valeur)    \
  X(DateFin, champ::Valeur) X(NumeroTypeDeStage, champ::Reference(".TDS", "Type de stage inexistant").Effacer())
KORVALE_CHAMPS_TABLE(ChampSessionDeStage, TArticleSessionDeStage, CHAMPS_SESSION_DE_STAGE)
#undef CHAMPS_SESSION_DE_STAGE

inline constexpr uint32_t MODULE_SESSION_DE_STAGE = 178;

// Registers the table and its orders (start-up), after the types.
void InitialiserSessionDeStage();
#define ALIAS_SESSION_DE_STAGE(X, t)                                                                \
  X(t, Table, TableSessionDeStage, InitialiserSessionDeStage)                                       \
  X(t, RechercherParIdent, RechercherSessionDeStage)                                                \
  X(t, DonnerIdent, DonnerNumeroSessionDeStage)                /* its ident, 0 when none */         \
  X(t, DonnerReference, DonnerReferenceSessionDeStage)         /* its record number, 0 when none */ \
  X(t, Courant, SessionDeStageCourante, TArticleSessionDeStage)                                     \
  X(t, Texte, DonnerLibelleSessionDeStage, Libelle)                                                 \
  X(t, Existe, ExisteSessionDeStage)                                                                \
  X(t, OrdreForce, SupprimerSessionDeStage, TOrdreSupprimerSessionDeStage)                         \
  X(t, TexteTrace, DecrireSessionDeStage)  /* "Ident = n;Libelle = x;" */
KORVALE_DECLARER_ALIAS(ALIAS_SESSION_DE_STAGE)

// The first session of key 3 not below (type, label): true, and current, only when it has that
// type and exactly that label (case included).
bool RechercherSessionDeStageParTypeEtLibelle(uint32_t type, std::string_view libelle);
inline bool EstSessionDeStageParDefaut() { return false; }
uint32_t DonnerTypeDeStageParDefautSessionDeStage();

std::string DonnerLibelleSessionDeStageDeReference(uint32_t numero);  // empty when none
double DonnerDateDebutSessionDeStage(bool avecDefaut);
double DonnerDateFinSessionDeStage(bool avecDefaut);
double DonnerDateDebutSessionDeStageDeReference(uint32_t numero, bool avecDefaut);  // 0 when none
double DonnerDateFinSessionDeStageDeReference(uint32_t numero, bool avecDefaut);
#define ALIAS_SESSION_DE_STAGE_TYPE(X, t)                                                                  \
  X(t, ChampDe, DonnerTypeDeStageSessionDeStageDeReference, NumeroTypeDeStage, uint32_t)  /* 0 when none */ \
  X(t, DuChamp, DonnerLibelleTypeDeStageSessionDeStage, std::string, NumeroTypeDeStage,                    \
    DonnerLibelleTypeDeStageDeReference)                                                                   \
  X(t, ValeurSurReference, DonnerLibelleTypeDeStageSessionDeStageDeReference, std::string,                 \
    DonnerLibelleTypeDeStageSessionDeStage)
KORVALE_DECLARER_ALIAS(ALIAS_SESSION_DE_STAGE_TYPE)

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new session.
bool CreerSessionDeStage(std::string_view libelle, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool CreerSessionDeStageSurModele(const TArticleSessionDeStage& modele, uint8_t genre = 0,
                                  IPtr<IResultatParCode>* resultat = nullptr);
// On the current session.
bool ModifierLibelleSessionDeStage(std::string_view libelle, uint8_t genre = 0,
                                   IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateDebutSessionDeStage(double date, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateFinSessionDeStage(double date, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierTypeDeStageSessionDeStage(uint32_t type, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerSessionsDeStage(const std::vector<uint32_t>& sessions, uint8_t genre = 0,
                              IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
