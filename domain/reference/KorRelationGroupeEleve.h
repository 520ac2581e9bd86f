#pragma once
// The group-student relation (".RGE", table code 50, family 0x37, counter word 46): each record
// is one membership of one student in one group over the closed interval of days [Debut, Fin].
// Putting a student into a group (`AffecterEleveAGroupe`) and taking a period out
// (`RetirerEleveDeGroupe`) keep a student's memberships of a group apart: none overlap or touch.
//
// A membership overlaps the window [debut, fin] when Debut <= fin and Fin >= debut. Immediate
// walks visit each overlapping membership; deferred walks visit each group (or student) once,
// in record-number order. Every walk finds its next record before calling back, so the callback
// may change the relation. Consequences on tables built elsewhere (grades, class copies of the
// group's services, class memberships) go through `CrochetsRelationGroupeEleve()`.
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationGroupeEleve {
  int32_t Position;
  uint32_t Ident;
  uint32_t Groupe;  // ".GRO"
  uint32_t Eleve;   // ".ELE"
  double Debut;
  double Fin;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationGroupeEleve) == 32 && offsetof(TArticleRelationGroupeEleve, Debut) == 16);

// The window of every date.
inline constexpr double FIN_DES_TEMPS = 9223372036854775808.0;

// A student's membership of a class over [Debut, Fin].
struct TAppartenanceClasse {
  uint32_t Eleve = 0;
  double Debut = 0, Fin = 0;
};
struct TCrochetsRelationGroupeEleve {
  // The memberships of the class's students that overlap [debut, fin].
  TCrochetUnique<std::vector<TAppartenanceClasse>(uint32_t classe, double debut, double fin)> AppartenancesClasse{"TCrochetsRelationGroupeEleve::AppartenancesClasse"};
  // The student's grades of [debut, fin] given in the group's services.
  TCrochetsDomaine<void(uint32_t eleve, uint32_t groupe, double debut, double fin)> SupprimerNotesEleveDansGroupe{"TCrochetsRelationGroupeEleve::SupprimerNotesEleveDansGroupe"};
  // The class copies of the group's services with their assignment links; the deletion of the
  // group's services of a class no student of the class needs any more.
  TCrochetsDomaine<void(uint32_t groupe, uint32_t classe)> CreerServicesClasseDeGroupe,
      SupprimerServicesClasseDeGroupe;
};
KORVALE_DECLARER_CROCHETS(TCrochetsRelationGroupeEleve, CrochetsRelationGroupeEleve)

void InitialiserRelationGroupeEleve();  // registers the groups and the group-class relation too
#define ALIAS_RELATION_GROUPE_ELEVE(X, t)                                                                  \
  X(t, Table, TableRelationGroupeEleve, InitialiserRelationGroupeEleve)                                    \
  X(t, Modifier, ModifierFinRelationGroupeEleve, Fin, double)            /* 0x80370202 */                  \
  X(t, Supprimer, SupprimerRelationGroupeEleve)                          /* 0x80370300; false */           \
  X(t, Courant, RelationGroupeEleveCourante, TArticleRelationGroupeEleve)                                  \
  X(t, ModifierArticle, ModifierArticleRelationGroupeEleve, TArticleRelationGroupeEleve)  /* 0x80370200 */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_GROUPE_ELEVE)

// ---- Walks and queries (positions kept) ----
bool ParcourirGroupesDeEleve(uint32_t eleve, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement);
bool ParcourirElevesDeGroupe(uint32_t groupe, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement);
// The students in the order of the student table's key 2.
bool ParcourirElevesDeGroupeTries(uint32_t groupe, double debut, double fin, const std::function<bool()>& traitement);
bool EstEleveDansGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin);
uint32_t CompterElevesDeGroupe(uint32_t groupe, double debut, double fin);
void AjouterElevesDeGroupeAListe(uint32_t groupe, TListeNumeros& liste, double debut, double fin);
// The students of the class (over their class memberships in the window) who belong to the group
// during their class membership.
uint32_t CompterElevesDeClasseDansGroupe(uint32_t classe, uint32_t groupe, double debut, double fin);
bool EstGroupeMultiClasses(uint32_t groupe, double debut, double fin);
// The groups of the class's students over [debut, fin], each once in record-number order, the
// group table on each.
bool ParcourirGroupesDesElevesDeClasse(uint32_t classe, double debut, double fin,
                                       const std::function<bool()>& traitement);
// The student's membership of the group with the latest end among those ending on or after the
// school-year start (or overlapping the window), made current.
bool PositionnerDerniereRelationGroupeEleve(uint32_t eleve, uint32_t groupe);
bool PositionnerRelationGroupeEleveSurPeriode(uint32_t eleve, uint32_t groupe, double debut, double fin);

class TRelationGroupeEleve {
 public:
  TRelationGroupeEleve() = delete;
  // Each student of the group over the window once, in the order of key 2 (end, student).
  static void DonnerElevesDeGroupe(uint32_t groupe, std::vector<uint32_t>& eleves, double debut, double fin);
};

// ---- Changes ----
// 0x80370100: one membership as given (no merge). False when the group or student is missing.
bool CreerRelationGroupeEleve(uint32_t groupe, uint32_t eleve, double debut, double fin);
bool ModifierDebutRelationGroupeEleve(double debut);                                 // 0x80370201
// 0x80370101: the student a member of the group over [debut, fin] besides the days already
// covered; the group leaves its links with the student's classes, its notation is recomputed
// and its services get their class copies.
void AffecterEleveAGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin);
// `AffecterEleveAGroupe` for the current student and the current group; false, so it serves as
// a walk step over students or groups.
bool AffecterEleveAGroupeParDates(const double& debut, const double& fin);
// Takes [debut, fin] out of the student's memberships of the group.
void RetirerEleveDeGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin);
// Takes the window (none: the whole membership) out of the current membership: the student's
// grades of the cut days in the group go, and the group's services of a class none of whose
// students is in the group any more.
void RetirerPeriodeDeRelationGroupeEleve(std::optional<std::pair<double, double>> fenetre = std::nullopt);
// Joins the memberships of the student in the group that follow each other day after day.
void FusionnerRelationsGroupeEleve(uint32_t eleve, uint32_t groupe);

void VerifierRelationsGroupeEleveApresChargement();

}  // namespace korvale
