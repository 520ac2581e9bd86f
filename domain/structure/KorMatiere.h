#pragma once
// The subject table (".MAT", table code 18, family 0x17, counter word 15): the taught matters of
// the school (code, label, long label, SCONET code) and their subject family (".MTM").
//
// Invariants:
//   1. No two subjects share label and code, without case (key 2).
//   2. Every base holds one blank subject (empty label and code); it is never deleted.
//   3. The mark and the value live in memory and mono-files: every record read from a table file
//      or created gets mark 1 and value 0x80000001; a whole-record change by request keeps them.
// Cascades into tables built elsewhere (services, exemptions, courses, levels' families,
// history) go through `CrochetsMatiere()`, in the fixed order of each operation; the
// coefficients and sub-subjects go by their subject field's rule at their step.
//
// Routines work on the current record of the current base's table; by-ident and by-record
// forms keep the position. Main thread only.
//
// ---- Subjects, groups and their relations ----
// - The 28 standard subjects are one table (`MATIERES_STANDARD`: code and label) that gives both the
//   standard families of a new base and its reference subjects.
// - The reference subjects' GEP file ("Matieres.dbf" of the program's folder) is read through
//   `CrochetsMatiereReference().LireFichierGEP`, which the dBase reader of the exchanges installs;
//   without it a new base gets the standard entries only. The label rewriting that finds a
//   subject's reference subject is one table (`NormaliserCodeMatiereReference`).
// - Cascades into tables not built here are members of `CrochetsMatiere()`, `CrochetsMetaMatiere()`,
//   `CrochetsGroupe()` and `CrochetsRelationGroupeEleve()`, one member per step so a deletion runs
//   in the order of the members; the records that only name a deleted subject or group go by
//   their reference field's rule, at the step the deletion gives them (`LibererReferencesDans`).
//   The relations fill the members of the tables they depend on (a group learns its students
//   through `ElevesDeGroupe`), and the students' services
//   (`GroupesDeEleve`, `AffecterEleveAGroupe`, `RetirerEleveDeGroupe`, `DonneesEleveSupprimees`).
// - The classes of a student come from `ServicesEleve().ClassesDeEleve` and a class's memberships
//   from `CrochetsRelationGroupeEleve().AppartenancesClasse`, both installed by the class-membership
//   relation; absent, a group has no class and its notation stays as it is.
// - A student's subject list for a year is refused a new subject when no rank from the asked one to
//   12 is free, or when the student already has it that year: nothing moves then.
// - Memberships of a group: putting a student in merges every membership that overlaps or touches
//   the period into one record (the others deleted first, so no end date collides on key 2);
//   taking a period out cuts each overlapping membership once. The group's notation and its links
//   with classes follow after the group-student relation is read (its after-load step), since the
//   group table and the group-class relation are read before it.
// - A teachers' file's records are matched with the base's by the engine's
//   `LireCorrespondancesMonoFichier` (ident, else a unique key; a creation of the table's own for
//   the records the base lacks); the records a mono-file brings that the table refuses (a link to an
//   unknown group) are dropped by the description's `GarderMonoFichier`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TTranslateurCle;

#pragma pack(push, 1)
struct TArticleMatiere {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<16> Code;
  TTexteCourt<30> Libelle;
  TTexteCourt<65> LibelleLong;
  uint8_t Marque;  // memory and mono-file
  uint8_t Libre1;
  uint32_t Valeur;       // memory and mono-file
  uint32_t MetaMatiere;  // ".MTM"
  TTexteCourt<6> CodeSconet;
  uint8_t Libre2;
};
#pragma pack(pop)
static_assert(sizeof(TArticleMatiere) == 140 && offsetof(TArticleMatiere, Libelle) == 25 &&
              offsetof(TArticleMatiere, LibelleLong) == 56 && offsetof(TArticleMatiere, Marque) == 122 &&
              offsetof(TArticleMatiere, Valeur) == 124 && offsetof(TArticleMatiere, MetaMatiere) == 128 &&
              offsetof(TArticleMatiere, CodeSconet) == 132);

inline constexpr uint32_t VALEUR_MATIERE_PAR_DEFAUT = 0x80000001u;
inline constexpr uint32_t COULEUR_MATIERE_SANS_FAMILLE = 0x949494u;

struct TCrochetsMatiere {
  // Deletion steps, in this order between the rules' steps (`SupprimerMatiere`): (coefficients,
  // sub-subjects), teaching services, (the students' subjects of every year), exemptions,
  // courses (left without subject), timetable correspondences.
  TCrochetsDomaine<void(uint32_t matiere)> SupprimerServices, SupprimerDispenses, RetirerDesCours,
      SupprimerCorrespondancesImport;
  // A new subject's sub-subject of that label.
  TCrochetUnique<void(uint32_t matiere, const std::string& libelle)> CreerSousMatiere{"TCrochetsMatiere::CreerSousMatiere"};
  // A family change, in this order: the level-family relations of the levels of the subject's
  // services; the per-level records of its services; history and appreciations.
  TCrochetsDomaine<void(uint32_t matiere, uint32_t ancienne, uint32_t nouvelle)> RelationsNiveauxMetaMatiere,
      NiveauxMetaMatiereServices, HistoriqueMetaMatiere;
  // The SCONET-code order; absent, the code is written here as the order does on the server.
  TCrochetUnique<bool(uint32_t matiere, const std::string& code)> OrdreModifierCodeSconet{"TCrochetsMatiere::OrdreModifierCodeSconet"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsMatiere, CrochetsMatiere)

void InitialiserMatiere();  // registers the families and the reference subjects too
void InitialiserArticleMatiere(TArticleMatiere& article);

// ---- Changes (current subject) ----
// 0x80170100: code cut to 16, label to 30; `metaMatiere` kept only when it names a family. A
// subject with code and label and no family gets one from the reference subjects (colour
// `couleur`). The new subject current.
bool CreerMatiere(std::string_view libelle, std::string_view code, uint32_t metaMatiere, bool avecSousMatieres,
                  uint32_t couleur);
// The current subject's code and label, as requests 0x0201 and 0x0202.
#define ALIAS_MATIERE(X, t)                                                                                           \
  X(t, Table, TableMatiere, InitialiserMatiere)                                                                       \
  X(t, SurIdentAvec, ModifierCodeMatiereDeNumero, ModifierCodeMatiere, std::string_view)                               \
  X(t, SurIdentAvec, ModifierLibelleMatiereDeNumero, ModifierLibelleMatiere, std::string_view)                         \
  X(t, SurIdentAvec, ModifierMetaMatiereDeMatiereDeNumero, ModifierMetaMatiereDeMatiere, uint32_t)                     \
  X(t, Courant, MatiereCourante, TArticleMatiere)                                                                     \
  X(t, CreerParDefaut, CreerMatieresParDefaut)                       /* 0x80170000: the blank subject when missing */ \
  X(t, ModifierArticle, ModifierMatiere, TArticleMatiere)            /* 0x80170200 */                                 \
  X(t, SurReference, SupprimerMatiereDeReference, SupprimerMatiere)                                                   \
  X(t, SurIdent, SupprimerMatiereDeNumero, SupprimerMatiere)                                                          \
  X(t, SupprimerTous, SupprimerToutesMatieres, SupprimerMatiere)     /* 0x80170301 */                                 \
  X(t, RechercherParIdent, RechercherMatiere)                                                                         \
  X(t, Nombre, DonnerNombreMatieres)                                                                                  \
  X(t, DonnerIdent, DonnerNumeroMatiere)                                                                              \
  X(t, Parcourir, ParcourirMatieres)                                                                                  \
  X(t, Modifier, ModifierCodeMatiere, Code, std::string_view)                                                         \
  X(t, Modifier, ModifierLibelleMatiere, Libelle, std::string_view)                                                   \
  X(t, SurIdentArticle, ModifierMatiereDeNumero, ModifierMatiere, TArticleMatiere)                                    \
  X(t, Existe, ExisteMatiere)                                                                                         \
  X(t, TexteSiCourant, DonnerLibelleMatiere, Libelle)                                                                  \
  X(t, SupprimerListe, SupprimerMatieres, SupprimerMatiere)          /* 0x80170302 */                                  \
  X(t, ReferenceRecherchee, DonnerReferenceMatiere)                  /* the subject left current */                    \
  X(t, CourantExiste, MatiereCouranteExiste)
KORVALE_DECLARER_ALIAS(ALIAS_MATIERE)
bool ModifierCodeSconetMatiere(std::string_view code);
// 0x80170203: the family field alone (0, or a family that exists).
bool ModifierMetaMatiereDeMatiere(uint32_t metaMatiere);
// 0x80170204: the family change with its cascades; nothing when the family is the same. Always
// false.
bool ModifierMetaMatiereMatiere(uint32_t& metaMatiere);
void ModifierMetaMatiereMatieres(TListeNumeros& liste, uint32_t metaMatiere);  // 0x80170205
bool SupprimerMatiere();  // 0x80170300; never the blank subject; always false
// Every subject but the blank one without family gets one from the reference subjects.
void AffecterMetaMatieresManquantes();

// ---- Accessors ----
bool RechercherMatiereParLibelleEtCode(std::string_view libelle, std::string_view code);
bool EstMatiereVide();
// With `avecCode` and a code, "code - label".
std::string DonnerLibelleMatiereDeReference(uint32_t matiere, bool avecCode);
uint32_t DonnerCouleurMatiere();                         // the colour of its family
uint32_t DonnerCouleurMatiereDeReference(uint32_t matiere);  // 0x949494 for none
uint32_t DonnerMetaMatiereDeMatiere(uint32_t matiere);       // 0 for none
std::string DonnerCodeMetaMatiereDeMatiereCourante();
std::string DonnerCodeMetaMatiereDeMatiere(uint32_t matiere);
bool EstMatiereLV1(uint32_t matiere);
bool EstMatiereLV2(uint32_t matiere);
bool EstMatiereLV3(uint32_t matiere);
bool EstMatiereLangueVivante(uint32_t matiere);
// The subjects of family `metaMatiere` (key 4), each current in turn.
bool ParcourirMatieresDeMetaMatiere(uint32_t metaMatiere, const std::function<bool()>& traitement);
bool ExisteMatiereDeMetaMatiere(uint32_t metaMatiere);
// The ident of the subject of that label and code; with an empty code, of the only subject of
// that label. 0 when none or ambiguous.
uint32_t DonnerNumeroMatiereParLibelleEtCode(std::string_view code, std::string_view libelle);
// Another base's subject: when one of its label and code exists, its ident translates to it.
void FusionnerMatiere(const TArticleMatiere& article, uint32_t numero, TTranslateurCle& translateur);

void VerifierMatieresApresChargement();

}  // namespace korvale
