#pragma once
// The history of previous years (".HIS", class table "TNetHistorique", table name "HISTORIQUE",
// counter word 94, family 0x5E): for a school year, a level, a student and a meta-subject, the
// student's annual average and the class's, with the subject, teacher, class and school they
// were obtained in.
//
// Rules of the table:
//   1. Fathers and sons: when a student had, in one year, several services under one
//      meta-subject, the history holds one record per service (the sons, `EstPere` 0) and a
//      father that sums them up (`EstPere` 1), whose subject, teacher or class is 0 where its
//      sons differ. A record alone is its own father: its `IdentHistoriquePere` is its own ident.
//      Within a year, level, student and meta-subject the father comes first in key 3 order.
//   2. `IdentHistoriquePere` holds an ident. A request (0x805E0201, or the whole record
//      0x805E0200) may set it only to an ident that designates a history record (or the
//      record's own): an unchecked ident would hang the record under nothing and break the
//      father walks.
//   3. The base file writes the records grouped by father, father first (key 5), where the
//      other tables write in ident order.
//   4. The writers change the main base only (base index 0): callers make it current first.
//   5. Six verifiers check the references (student, father, class, teacher, subject,
//      meta-subject; the student and the father are required) and delete a record that lost one.
//   6. Purging a class's year also deletes, for a "4EME" class, its students' brevet
//      appreciations without service of the class's level, and the history-only students,
//      teachers and classes left without any history.
// Walks give only the fathers unless asked for all; `TOUTES_ANNEES` (-1) walks every year.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleHistorique {
  int32_t Position;
  uint32_t Ident;
  uint32_t IdentHistoriquePere;  // an ident of this table (its own for a record alone)
  uint8_t EstPere;               // 1 father, 0 son
  uint8_t Libre[3];
  int32_t Annee;                  // the calendar year of the school year's first day
  uint32_t NumeroEleve;           // ".ELE"
  uint32_t NumeroMatiere;         // ".MAT", 0: none
  uint32_t NumeroMetaMatiere;     // ".MTM"
  uint32_t NumeroProfesseur;      // ".PRO", 0: none
  uint32_t NumeroEtablissement;   // ".ETA", 0: none
  uint32_t NumeroClasse;          // ".CLA", 0: none
  uint32_t NumeroNiveau;          // ".NIV"
  int32_t Occurrence;             // results merged into the record
  uint16_t MoyenneEleve;          // grade word
  uint16_t MoyenneClasse;         // grade word; 0xFFFE: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleHistorique) == 56 && offsetof(TArticleHistorique, Annee) == 16 &&
              offsetof(TArticleHistorique, NumeroNiveau) == 44 && offsetof(TArticleHistorique, MoyenneClasse) == 54);

inline constexpr int32_t TOUTES_ANNEES = -1;

void InitialiserHistorique();  // start-up, after the brevet appreciations
#define ALIAS_HISTORIQUE(X, t)                        \
  X(t, Table, TableHistorique, InitialiserHistorique) \
  X(t, SurIdentAvec, ModifierPereHistoriqueParIdent, ModifierPereHistorique, uint32_t) \
  X(t, RechercherParIdent, RechercherHistorique)      \
  X(t, Courant, HistoriqueCourant, TArticleHistorique) \
  X(t, SurIdentArticle, ModifierHistoriqueParIdent, ModifierHistorique, TArticleHistorique)
KORVALE_DECLARER_ALIAS(ALIAS_HISTORIQUE)

void InitialiserArticleHistorique(TArticleHistorique& article);
bool ExisteHistorique(uint32_t ident);  // position kept

// ---- Writers (the main base; each in its code's brackets) ----
bool CreerHistorique(const TArticleHistorique& article);   // 0x805E0100; the new record current
bool ModifierHistorique(const TArticleHistorique& article);  // 0x805E0200
// 0x805E0201: refused for an ident that designates no history record but the record's own.
bool ModifierPereHistorique(uint32_t ident);
bool ModifierClasseHistorique(uint32_t classe);            // 0x805E0202: exists or 0
bool ModifierMetaMatiereHistorique(uint32_t metaMatiere);  // 0x805E0203
bool ModifierNiveauHistorique(uint32_t niveau);            // 0x805E0204
bool ModifierEleveHistorique(uint32_t eleve);              // 0x805E0205
bool ModifierProfesseurHistorique(uint32_t professeur);    // 0x805E0206
bool ModifierMoyenneEleveHistorique(uint16_t note);        // 0x805E0207
bool ModifierMoyenneClasseHistorique(uint16_t note);       // 0x805E0208
bool SupprimerHistorique();                                // 0x805E0300; always false (a walk step)
bool SupprimerHistoriqueParIdent(uint32_t ident);
bool SupprimerHistoriqueDeReference(uint32_t numero);
void SupprimerTableauHistoriques(const std::vector<uint32_t>& numeros);
void SupprimerHistoriquesEleve(uint32_t eleve);
// 0x805E0301: the class's records of that year (rule 6).
void PurgerHistoriqueClasse(uint32_t classe, int32_t annee);

// ---- Searches (the record found current) ----
bool RechercherHistoriquePere();
bool RechercherHistoriqueEleveAnnee(int32_t annee, uint32_t eleve);
bool RechercherHistoriqueClasseAnnee(int32_t annee, uint32_t classe);
std::string DonnerDerniereAnneeHistoriqueEleve(uint32_t eleve);  // empty when none

// ---- Walks (position kept; only fathers unless `tous`) ----
using TTraitementHistorique = std::function<bool()>;
bool ParcourirHistoriquesAnnee(const TTraitementHistorique& traitement, int32_t annee, bool tous);
// Of the current record of the student, teacher, class, level, meta-subject or subject table.
bool ParcourirHistoriquesEleve(const TTraitementHistorique& traitement, int32_t annee, bool tous);
bool ParcourirHistoriquesProfesseur(const TTraitementHistorique& traitement, int32_t annee, bool tous);
bool ParcourirHistoriquesClasse(const TTraitementHistorique& traitement, int32_t annee, bool tous);
bool ParcourirHistoriquesNiveau(const TTraitementHistorique& traitement, int32_t annee, bool tous);
bool ParcourirHistoriquesMetaMatiere(const TTraitementHistorique& traitement, int32_t annee, bool tous);
bool ParcourirHistoriquesMatiere(const TTraitementHistorique& traitement, int32_t annee, bool tous);
bool ParcourirFilsHistorique(const TTraitementHistorique& traitement);  // the current record's father's sons

// ---- Other routines ----
uint32_t DonnerProfesseurPereHistorique();
uint32_t DonnerMatierePereHistorique();
int32_t DonnerNombreAnneesHistorique();
int32_t DonnerNombreAnneesHistoriqueClasse();  // of the current class
bool ExisteHistoriqueEleve(uint32_t eleve);
bool ExisteHistoriqueProfesseur(uint32_t professeur);
bool ExisteHistoriqueClasse(uint32_t classe);
bool ExisteHistoriqueNiveau(uint32_t niveau);
bool ExisteHistoriqueMetaMatiere(uint32_t metaMatiere);
bool ExisteHistoriqueEtablissement(uint32_t etablissement);
// The setter on every record of the current subject, class, student, teacher or class.
void ModifierMetaMatiereHistoriquesMatiere(uint32_t metaMatiere);
void ModifierNiveauHistoriquesClasse(uint32_t niveau);
void ModifierEleveHistoriquesEleve(uint32_t eleve);
void ModifierProfesseurHistoriquesProfesseur(uint32_t professeur);
void ModifierClasseHistoriquesClasse(uint32_t classe);
int32_t AnneeDeDate(TDateTime date);  // 1 when the date cannot be decoded
bool EstAnneePrecedente(TDateTime date);
bool EstAnneeAvantPrecedente(TDateTime date);
std::string TexteAnneeHistorique(int32_t annee);  // "2008 - 2009"
#define ALIAS_HISTORIQUE_ANNEE(X, t) X(t, DuChamp, TexteAnneeHistorique, std::string, Annee, TexteAnneeHistorique)  /* of the current record */
KORVALE_DECLARER_ALIAS(ALIAS_HISTORIQUE_ANNEE)
std::string TexteAnneesHistorique();              // every year of the fathers, joined by ", "
std::string DecrireHistorique(const TArticleHistorique& article);

}  // namespace korvale
