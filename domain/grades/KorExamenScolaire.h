#pragma once
// School exams (".EXA", table code 4, counter word 2, family 0x0F) and their subjects (".REM",
// table code 21, counter word 18, family 0x1A). An exam is a series of the lower-secondary
// diploma with an option; its name and description together are unique (key 2, case ignored).
// An exam-subject relation gives, for one exam and one subject family (unique pair, key 2),
// the subject's order, its national code, its coefficient in 256ths and two marks.
//
// Defaults: the 18 default exams and, for each of the 28 standard subject families and each of
// them, the entry of the default matrix (order, code, coefficient, marks; no code: no relation).
// Both tables' default rows run again after every read, so a default exam the user renamed is
// created again beside it; a pair that exists is left as it is. A base older than 9.0.1.0 (or
// one whose repair is asked) has its relations rebuilt from the defaults after loading.
//
// Deleting an exam deletes its relations and clears the classes and students that designate it;
// deleting a subject family deletes its relations. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleExamenScolaire {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Nom;  // series code, "SC-LV2"
  TTexteCourt<50> Serie;
  TTexteCourt<80> Description;
  TTexteCourt<50> Option;
};
struct TArticleExamenMatiere {
  int32_t Position;
  uint32_t Ident;
  uint32_t Examen;      // ".EXA"
  uint32_t MetaMatiere;  // ".MTM"
  int32_t Ordre;
  TTexteCourt<3> Code;
  uint16_t Coefficient;  // 256 = 1
  uint8_t Option;
  uint8_t Exclu;  // excluded from the total
};
#pragma pack(pop)
static_assert(sizeof(TArticleExamenScolaire) == 212 && offsetof(TArticleExamenScolaire, Description) == 80 &&
              offsetof(TArticleExamenScolaire, Option) == 161);
static_assert(sizeof(TArticleExamenMatiere) == 28 && offsetof(TArticleExamenMatiere, Code) == 20 &&
              offsetof(TArticleExamenMatiere, Coefficient) == 24);

inline constexpr size_t NOMBRE_EXAMENS_PAR_DEFAUT = 18;
inline constexpr size_t NOMBRE_MATIERES_EXAMENS = 28;

struct TExamenParDefaut {
  const char* Nom;
  const char* Serie;
  const char* Description;
  const char* Option;
};
extern const TExamenParDefaut EXAMENS_PAR_DEFAUT[NOMBRE_EXAMENS_PAR_DEFAUT];

// One entry of the default matrix; `Code` empty: the family is not examined in that exam.
struct TEntreeExamenMatiere {
  int32_t Ordre = 0;
  std::string Code;
  uint16_t Coefficient = 256;
  uint8_t Option = 0, Exclu = 0;
};
// Entry (standard family f, default exam e), both from 0, in the orders of MATIERES_STANDARD and
// EXAMENS_PAR_DEFAUT.
const TEntreeExamenMatiere& DonnerEntreeMatriceExamensMatieres(size_t famille, size_t examen);

struct TCrochetsExamen {
  // The base's state asks for repairs after loading (the relations rebuilt); absent: no.
  TCrochetUnique<bool()> ReparationDemandee{"TCrochetsExamen::ReparationDemandee"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsExamen, CrochetsExamen)

// Registers both tables and their after-load conversion (start-up; the subject families first).
void InitialiserExamenScolaire();
#define ALIAS_EXAMEN_SCOLAIRE(X, t)                                                                     \
  X(t, Table, TableExamenScolaire, InitialiserExamenScolaire)                                           \
  X(t, RechercherParIdent, PositionnerExamenScolaireSurNumero)                                          \
  X(t, Supprimer, SupprimerExamenScolaire)                      /* 0x800F0300; always False */          \
  X(t, SupprimerDeIdent, SupprimerExamenScolaireDeNumero)                                               \
  X(t, CreerParDefaut, CreerExamensScolairesParDefaut)          /* 0x800F0000 */                        \
  X(t, Courant, ExamenScolaireCourant, TArticleExamenScolaire)                                          \
  X(t, SurIdentArticle, ModifierExamenScolaireDeNumero, ModifierExamenScolaire, TArticleExamenScolaire) \
  X(t, Texte, DonnerNomExamenScolaire, Nom)                                                             \
  X(t, Texte, DonnerOptionExamenScolaire, Option)                                                        \
  X(t, ModifierArticle, ModifierExamenScolaire, TArticleExamenScolaire)  /* 0x800F0200 */
KORVALE_DECLARER_ALIAS(ALIAS_EXAMEN_SCOLAIRE)
#define ALIAS_EXAMEN_MATIERE(X, t)                                                           \
  X(t, Table, TableExamenMatiere, InitialiserExamenScolaire)                                 \
  X(t, Supprimer, SupprimerExamenMatiere)                     /* 0x801A0300; always False */ \
  X(t, SupprimerDeIdent, SupprimerExamenMatiereDeNumero)                                     \
  X(t, CreerParDefaut, CreerExamensMatieresParDefaut)         /* 0x801A0000 */               \
  X(t, Parcourir, ParcourirExamensMatieres)                                                  \
  X(t, Courant, ExamenMatiereCourant, TArticleExamenMatiere)                                 \
  X(t, SurIdentArticle, ModifierExamenMatiereDeNumero, ModifierExamenMatiere, TArticleExamenMatiere) \
  X(t, ModifierArticle, ModifierExamenMatiere, TArticleExamenMatiere)  /* 0x801A0200 */
KORVALE_DECLARER_ALIAS(ALIAS_EXAMEN_MATIERE)

// ---- Exams ----
// 0x800F0100: texts cut to 20, 50, 80, 50; the new exam current.
bool CreerExamenScolaire(std::string_view nom, std::string_view serie, std::string_view description,
                         std::string_view option);
// "KorExamenScolaireSerie", a space, then the series label (`avecSerie`) or the description.
std::string DonnerLibelleExamenScolaire(bool avecSerie);
bool EstExamenSciencesPhysiques(uint32_t examen);

// ---- Exam subjects (record numbers) ----
// 0x801A0100: both records must exist; an existing pair is left as it is and answers True.
bool CreerExamenMatiere(uint32_t metaMatiere, uint32_t examen, int32_t ordre, uint8_t option, uint8_t exclu,
                        uint16_t coefficient, std::string_view code);
// The relations of the current exam in order, the subject-family table on each one's family.
bool ParcourirMatieresDeLExamen(const std::function<bool()>& traitement);
// After a load: before 9.0.1.0, or when repairs are asked, every relation deleted and the
// defaults created again.
void ConvertirExamensMatieres(const TypeVersion& version);

}  // namespace korvale
