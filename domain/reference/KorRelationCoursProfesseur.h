#pragma once
// The course-teacher relation (".RCP", table code 69, family 0x47, counter word 70, class
// "TNetRelationCoursProfesseur" declared as a plain table, from base version 9.0.0.0): one
// record per (course, teacher) pair. Older bases held the first two teachers in the course
// record; the course table turns them into relations when a base file is read.
//
// Invariants: one relation per pair (key 2). A relation whose course or teacher is gone is
// reported by the base's verification and, when it repairs, deleted.
// The current course and the current teacher are the current records of the course and teacher
// tables, which the caller positions. Walks save and restore the positions of every table they
// move; a step may delete the relation it is given. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationCoursProfesseur {
  int32_t Position;
  uint32_t Ident;
  uint32_t Cours;       // ".COU"
  uint32_t Professeur;  // ".PRO"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationCoursProfesseur) == 16);

void InitialiserRelationCoursProfesseur();
#define ALIAS_RELATION_COURS_PROFESSEUR(X, t)                                   \
  X(t, Table, TableRelationCoursProfesseur, InitialiserRelationCoursProfesseur) \
  X(t, RechercherParIdent, RechercherRelationCoursProfesseur)                   \
  X(t, DonnerIdent, DonnerNumeroRelationCoursProfesseur)                        \
  X(t, Nombre, DonnerNombreRelationsCoursProfesseur)                            \
  X(t, Supprimer, SupprimerRelationCoursProfesseur)                              /* 0x80470300, the current relation; false */ \
  X(t, SupprimerDeIdent, SupprimerRelationCoursProfesseurDeNumero)              \
  X(t, Courant, RelationCoursProfesseurCourante, TArticleRelationCoursProfesseur) \
  X(t, ModifierArticle, ModifierRelationCoursProfesseur, TArticleRelationCoursProfesseur) \
  X(t, SurIdentArticle, ModifierRelationCoursProfesseurDeNumero, ModifierRelationCoursProfesseur, \
    TArticleRelationCoursProfesseur)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_COURS_PROFESSEUR)

bool RechercherRelationCoursProfesseurParCoursEtProfesseur(uint32_t cours, uint32_t professeur);
// "IdentRelation = %d;NoCours = %d;NoProf = %d;" of a relation.
std::string DonnerTexteTraceRelationCoursProfesseur(const TArticleRelationCoursProfesseur& relation);

// ---- Server operations (record numbers) ----
// 0x80470100: false when the course or the teacher is missing or the pair exists (the counter
// then stays where it was); answered with the ident.
bool CreerRelationCoursProfesseur(uint32_t cours, uint32_t professeur);
void SupprimerRelationsDuProfesseur();  // every relation of the current teacher

// ---- A course's teachers changed through the orders ----
bool AjouterProfesseursACours(const std::vector<uint32_t>& professeurs);
// Deletes the current course's relations whose teacher is not `professeur` (0: all); stops at
// the first order that fails; true when none failed.
bool SupprimerAutresProfesseursDeCours(uint32_t professeur);
void RemplacerProfesseursDeCours(const std::vector<uint32_t>& professeurs, uint32_t professeur);

// ---- Teachers of a course, courses of a teacher ----
using TTraitementRelation = std::function<bool()>;
// The current course's relations in teacher order, the teacher table read on each.
bool ParcourirProfesseursDeCours(const TTraitementRelation& traitement);
std::vector<uint32_t> DonnerProfesseursDeCours();
// Empty when `cours` designates no course (`existe` false).
std::vector<uint32_t> DonnerProfesseursDeCoursDeReference(uint32_t cours, bool* existe = nullptr);
uint32_t DonnerPremierProfesseurDeCours();
bool EstProfesseurDeCours(uint32_t professeur);
bool EstProfesseurDeCoursDeReference(uint32_t professeur, uint32_t cours);
bool ProfesseursDeCoursIdentiques(uint32_t cours1, uint32_t cours2);
std::string DonnerNomsProfesseursDeCours(bool option1, const std::string& separateur, int32_t option2);
uint32_t DonnerNombreProfesseursDeCours();
// The current teacher's relations in course order, the course table read on each.
bool ParcourirCoursDuProfesseur(const TTraitementRelation& traitement);
// The whole course table in place order, the courses the current teacher teaches.
bool ParcourirTousCoursDuProfesseur(const TTraitementRelation& traitement);
// The same, for the courses of week `semaine` (a cancelled or replaced one only when no
// substitute course or study period of the teacher overlaps it).
bool ParcourirCoursDuProfesseurDeSemaine(int32_t semaine, const TTraitementRelation& traitement);
// The current teacher's courses between two places of the school year: `traitement` gets the
// week when `avecSemaine` (else 0).
bool ParcourirCoursDuProfesseurEntrePlaces(const std::function<bool(int32_t semaine)>& traitement, int32_t placeDebut,
                                           int32_t placeFin, bool avecAnnules, bool avecSemaine);

// ---- The current week ----
// The domain of the current week and its first and last dates, kept here.
struct TSemaineCouranteCours {
  TypeDomaineHebdomadaire Domaine;
  TDateTime Debut = 0, Fin = 0;
};
const TSemaineCouranteCours& DonnerSemaineCouranteCours();
// What the current week hands to the screens' settings: the global display mode, and the
// current period's dates, given the week's dates when that mode is 2 (absent: nothing).
struct TCrochetsSemaineCouranteCours {
  TCrochetUnique<uint8_t()> ModeAffichage{
      "TCrochetsSemaineCouranteCours::ModeAffichage",
      TRempliParRien{"absent, the global display mode is 0"}};
  TCrochetUnique<void(TDateTime debut, TDateTime fin)> DefinirDatesPeriodeCourante{
      "TCrochetsSemaineCouranteCours::DefinirDatesPeriodeCourante",
      TRempliParRien{"absent, the screens' settings keep their period dates"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsSemaineCouranteCours, CrochetsSemaineCouranteCours)
// The week's domain recomputed for base `base`; when it changed, its dates too, handed to the
// current period in display mode 2. Run when the school-year start changes.
void RecalculerDomaineSemaineCourante(int32_t base);

}  // namespace korvale
