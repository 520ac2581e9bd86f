#pragma once
// The internships (class table ".STA", "STAGE", class TNetStage, from base files 10.0.0.0,
// self-numbering): a student's placement in a company during an internship session, with the
// offer it fills, dates, a subject and its detailed text, a referent teacher, a state and the
// agreement's signature.
//
// Invariants:
//   1. An internship needs its student and its session (44, 124 on a model); the other
//      references, when named, must exist (125 offer, 108 company, 123 subject, 41 teacher, 126
//      text). While an internship names a session, the session is not deleted (38).
//   2. The state is one of 0 to come, 1 in progress, 2 interrupted, 3 finished: any other value
//      is refused (code 4, nothing written).
//   3. Deleting an internship deletes its master relations and follow-ups first
//      (`CrochetsStages().SupprimerDependantsStage`; a failure keeps it), then its detailed
//      text, then itself; the student's deletion takes its internships.
//   4. An offer's subject change is given to its internships; an offer counts its internships.
//   5. The verification deletes an internship whose student is lost and clears a lost text or
//      teacher.
// Changes go through the generated orders of domain/orders/OrdresKor_Stage (coded results of
// module 182). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleStage {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroEleve;          // ".ELE", required
  uint32_t NumeroSessionDeStage; // ".SDS", required
  uint32_t NumeroOffreDeStage;   // ".ODS", 0: none
  uint32_t NumeroEntreprise;     // ".ETR", 0: none
  double DateDebut;              // 0: unset
  double DateFin;
  uint32_t NumeroSujetDeStage;   // ".SJS", 0: none
  uint32_t NumeroSujetDetaille;  // ".TLG", 0: none
  uint32_t NumeroProfesseur;     // ".PRO", the referent teacher, 0: none
  uint8_t Etat;                  // TEtatStage
  uint8_t SignatureConvention;   // 1: the agreement is signed
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleStage) == 56 && offsetof(TArticleStage, DateDebut) == 24);

enum TEtatStage : uint8_t { ES_Avenir = 0, ES_EnCours = 1, ES_Interrompu = 2, ES_Termine = 3 };

#define CHAMPS_STAGE(X)                                                                                   \
  X(Ident, champ::Valeur) X(NumeroEleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer()) \
  X(NumeroSessionDeStage, champ::Reference(".SDS", "Session de stage inexistante").Effacer())                       \
  X(NumeroOffreDeStage, champ::Reference(".ODS", "Offre de stage inexistante").Effacer())                           \
  X(NumeroEntreprise, champ::Reference(".ETR", "Entreprise inexistante").Effacer()) X(DateDebut, champ::Valeur)     \
  X(DateFin, champ::Valeur) X(NumeroSujetDeStage, champ::Reference(".SJS", "Sujet de stage inexistant").Effacer())  \
  X(NumeroSujetDetaille, champ::Reference(".TLG", "Texte inexistant").Effacer())                                    \
  X(NumeroProfesseur, champ::Reference(".PRO", "Professeur inexistant").Effacer()) X(Etat, champ::Plage(0, 3))     \
  X(SignatureConvention, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampStage, TArticleStage, CHAMPS_STAGE)
#undef CHAMPS_STAGE

inline constexpr uint32_t MODULE_STAGE = 182;

// Registers the table and its orders, and its steps in the students', offers' and sessions'
// rules (start-up), after the offers.
void InitialiserStage();
#define ALIAS_STAGE(X, t)                                                                                  \
  X(t, Table, TableStage, InitialiserStage)                                                                \
  X(t, TexteDuCourant, DecrireStage, DecrireStageArticle)  /* "Ident = n;Eleve = NOM Prenom;Session = x;" */ \
  X(t, RechercherParIdent, RechercherStage)                                                                \
  X(t, DonnerIdent, DonnerNumeroStage)         /* its ident, 0 when none */                                \
  X(t, DonnerReference, DonnerReferenceStage)  /* its record number, 0 when none */                        \
  X(t, Courant, StageCourant, TArticleStage)                                                               \
  X(t, NumerosPar, DonnerStagesDeOffreDeStage, CLE_OFFRE, NumeroOffreDeStage, uint32_t)                    \
  X(t, NumerosPar, DonnerStagesDeEleve, CLE_ELEVE_DEBUT, NumeroEleve, uint32_t)  /* in start-date order */ \
  X(t, NumerosPar, DonnerStagesDeSessionDeStage, CLE_SESSION_ELEVE, NumeroSessionDeStage, uint32_t)        \
  X(t, Existe, ExisteStage)                                                                                \
  X(t, OrdreForce, SupprimerStage, TOrdreSupprimerStage)                                                   \
  X(t, OrdreParGenre, SupprimerTousLesStages, TOrdreSupprimerTousLesStages)      \
  X(t, OrdreTexte, ModifierSujetDetailleStage, TOrdreModifierSujetDetailleStage)
KORVALE_DECLARER_ALIAS(ALIAS_STAGE)

inline bool EstStageParDefaut() { return false; }
std::vector<uint32_t> DonnerStagesNonInterrompusDeEleve(uint32_t eleve);
bool EleveAStageNonInterrompu(uint32_t eleve);
// The state's text; empty for a value outside 0 to 3.
std::string DonnerLibelleEtatStage(uint8_t etat);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new internship (to come, not signed).
bool CreerStage(uint32_t session, uint32_t eleve, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool CreerStageSurModele(const TArticleStage& modele, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// On the current internship; `champ` a reference field of ChampStage.
bool ModifierReferenceStage(int16_t champ, uint32_t numero, uint8_t genre = 0,
                            IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateDebutStage(double date, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateFinStage(double date, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierEtatStage(int32_t etat, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierSignatureConventionStage(bool signee, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierSujetDeStageStages(const std::vector<uint32_t>& stages, uint32_t sujet, uint8_t genre = 0,
                                IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerTableauStages(const std::vector<uint32_t>& stages, uint8_t genre = 0,
                            IPtr<IResultatParCode>* resultat = nullptr);
// The student's internships deleted (genre 0), when it has any: the student deletion's step.
void SupprimerStagesDeEleve(uint32_t eleve);
// An older base's company and internship master of a student made an internship: in the
// session of the default type labelled by "KorGestionDeStageStage"'s text and `texte` (made
// for the school year when missing), related to the student's last class of the year (none:
// nothing is made), on the subject labelled by "KorStageSujetInconnu"'s text (made when
// missing), then related to the master. Filled into `ServicesEleve().CreerStage`.
void CreerStageDeReprise(std::string_view texte, uint32_t eleve, uint32_t entreprise, uint32_t maitre);

}  // namespace korvale
