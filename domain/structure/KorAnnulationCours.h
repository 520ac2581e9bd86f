#pragma once
// The course cancellations (".ANC", table code 146, counter word 141, class "TNetAnnulationCours"
// declared as a plain table, from base version 8.0.0.1, no request family: clients change it
// through the cancellation orders of domain/orders/KorOrdresAnnulationCours). One record per
// course and cause (key 3), with the weeks the course does not take place.
//
// The cause is signed: above 0 the record number of a teacher absence (".ABP"; its ident on
// file), else a code (0, -1, -2) copied as it stands. A cancellation whose course is gone is
// reported by the base's verification and deleted when it repairs. A course's deletion takes
// every cancellation of the course, whatever its cause, so none outlives it to name the course
// that takes its record number next.
// Routines keep the table's position through the Xi table's own stack. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DomaineHebdomadaire.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAnnulationCours {
  int32_t Position;
  uint32_t Ident;
  uint32_t Cours;   // ".COU"
  int32_t Cause;    // > 0: ".ABP" record number; else a code
  TypeDomaineHebdomadaire Domaine;
  uint8_t Libre;
};
#pragma pack(pop)
static_assert(sizeof(TArticleAnnulationCours) == 24 && offsetof(TArticleAnnulationCours, Domaine) == 16);

void InitialiserAnnulationCours();
#define ALIAS_ANNULATION_COURS(X, t)                            \
  X(t, Table, TableAnnulationCours, InitialiserAnnulationCours) \
  X(t, RechercherParIdent, RechercherAnnulationCours)           \
  X(t, DonnerIdent, DonnerNumeroAnnulationCours)                \
  X(t, Nombre, DonnerNombreAnnulationsCours)                    \
  X(t, Parcourir, ParcourirAnnulationsCours)                    \
  X(t, Courant, AnnulationCoursCourante, TArticleAnnulationCours)
KORVALE_DECLARER_ALIAS(ALIAS_ANNULATION_COURS)

bool RechercherAnnulationCoursDeCoursEtCause(uint32_t cours, int32_t cause);
// "Ident = %d;Cours = %s;CauseAnnulation = %s;Domaine = %s;"
std::string DonnerTexteTraceAnnulationCours(const TArticleAnnulationCours& annulation);
// The cancellation orders' guard: never holds.
inline bool EstAnnulationCoursProtegee() { return false; }

// ---- Walks (the cancellation current in each call; stop at the first true) ----
// The course's cancellations from cause -1 whose domain meets `domaine`.
bool ParcourirAnnulationsDeCours(uint32_t cours, const std::function<bool()>& traitement,
                                 const TypeDomaineHebdomadaire& domaine);
// The course's cancellations caused by a teacher absence meeting `domaine`.
bool ParcourirAbsencesAnnulantCours(uint32_t cours, const std::function<bool()>& traitement,
                                    const TypeDomaineHebdomadaire& domaine);
bool EstCoursAnnulePourAbsenceProfesseur(uint32_t cours, int32_t semaine);

// ---- Through the orders ----
// The new cancellation current on success; a cause above 0 is a teacher absence's record number.
bool CreerAnnulationCours(uint32_t cours, int32_t cause, const TypeDomaineHebdomadaire& domaine);
bool ModifierDomaineAnnulationCours(const TypeDomaineHebdomadaire& domaine);  // the current one
bool SupprimerAnnulationCours();                                               // the current one
bool SupprimerAnnulationsCours(const std::vector<uint32_t>& annulations);     // record numbers
// Every cancellation of course `cours`, whatever its cause.
bool SupprimerAnnulationsDuCours(uint32_t cours);
// The weeks of `domaine` past `limite` (a place of the school year) leave every cancellation;
// one left without week is deleted.
void RetirerSemainesAnnulationsCours(int32_t limite, const TypeDomaineHebdomadaire& domaine);

}  // namespace korvale
