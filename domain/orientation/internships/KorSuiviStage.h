#pragma once
// The internship follow-ups (class table ".SVS", "SUIVISTAGE", class TNetSuiviStage, from base
// files 10.0.0.0, self-numbering): one dated event of a student's internship, filed under a
// dossier subject, optionally at a dossier place, with a comment kept as a long text, the
// letter type or SMS type sent and the internship master concerned.
//
// Invariants:
//   1. A follow-up needs its student, its internship and, at creation, its dossier subject (44,
//      128, 112); the other references, when named, must exist (72 place, 113 letter type, 114
//      SMS type, 127 master, 126 comment). The letter type -1 is a free letter: kept as it
//      stands on file and on the wire, never looked up.
//   2. The comment order works on the follow-up's own text only (OrdreTexteLongEntite.h).
//      Deleting a follow-up deletes its comment first; deleting an internship deletes its
//      follow-ups (`CrochetsStages().SupprimerDependantsStage`, with its genre).
//   3. The verification deletes a follow-up whose student or internship is lost, keeps a lost
//      place, and clears the other lost references.
// Changes go through the generated orders of domain/orders/OrdresKor_SuiviStage (coded results of
// module 184). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSuiviStage {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroEleve;         // ".ELE", required
  uint32_t NumeroStage;         // ".STA", required
  uint32_t NumeroObjetDossier;  // ".ODO", required at creation
  uint8_t Libre20[4];
  double Date;
  uint32_t NumeroLieuDossier;   // ".LDO", 0: none
  uint32_t NumeroCommentaire;   // ".TLG", 0: none
  uint32_t NumeroLettreType;    // ".LTY", 0: none, LETTRE_LIBRE_SUIVI_STAGE: a free letter
  uint32_t NumeroSMSType;       // ".STY", 0: none
  uint32_t NumeroMaitreDeStage; // ".MDS", 0: none
  uint8_t Libre52[4];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSuiviStage) == 56 && offsetof(TArticleSuiviStage, Date) == 24 &&
              offsetof(TArticleSuiviStage, NumeroMaitreDeStage) == 48);

inline constexpr uint32_t LETTRE_LIBRE_SUIVI_STAGE = 0xFFFFFFFFu;  // -1 on file and on the wire

#define CHAMPS_SUIVI_STAGE(X)                                                                                \
  X(Ident, champ::Valeur) X(NumeroEleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())  \
  X(NumeroStage, champ::Reference(".STA", "Stage inexistant").Effacer())                                               \
  X(NumeroObjetDossier, champ::Reference(".ODO", "Objet dossier inexistant").Effacer()) X(Date, champ::Valeur)         \
  X(NumeroLieuDossier, champ::Reference(".LDO", "Lieu inexistant").Effacer())                                          \
  X(NumeroCommentaire, champ::Reference(".TLG", "Texte inexistant").Effacer())                                         \
  X(NumeroLettreType, champ::ReferenceGardant(".LTY", "Lettre type inexistante", LETTRE_LIBRE_SUIVI_STAGE).Effacer()) \
  X(NumeroSMSType, champ::Reference(".STY", "SMS type inexistant").Effacer())                                          \
  X(NumeroMaitreDeStage, champ::Reference(".MDS", "Maitre de stage inexistant").Effacer())
KORVALE_CHAMPS_TABLE(ChampSuiviStage, TArticleSuiviStage, CHAMPS_SUIVI_STAGE)
#undef CHAMPS_SUIVI_STAGE

inline constexpr uint32_t MODULE_SUIVI_STAGE = 184;

// Registers the table and its orders, and its steps in the internships' and dossiers' rules
// (start-up), after the internship-master relation.
void InitialiserSuiviStage();
#define ALIAS_SUIVI_STAGE(X, t)                                    \
  X(t, Table, TableSuiviStage, InitialiserSuiviStage)              \
  X(t, TexteDuCourant, DonnerTexteTraceSuiviStage, TracerSuivi)  /* "Ident  = n;Eleve = NOM Prenom;Stage = company;ObjetDossier = subject;" */ \
  X(t, RechercherParIdent, PositionnerSuiviStageSurNumero)         \
  X(t, Courant, SuiviStageCourant, TArticleSuiviStage)             \
  X(t, NumerosPar, DonnerSuivisDuStage, CLE_SVS_STAGE_DATE, NumeroStage, uint32_t)  /* An internship's follow-ups in date order. */ \
  X(t, Existe, ExisteSuiviStage)                                   \
  X(t, OrdreForce, SupprimerSuiviStage, TOrdreSupprimerSuiviStage)                     \
  X(t, OrdreTexte, ModifierCommentaireSuiviStage, TOrdreModifierCommentaireSuiviStage)
KORVALE_DECLARER_ALIAS(ALIAS_SUIVI_STAGE)

inline bool EstSuiviStageParDefaut() { return false; }
// Each follow-up filed under the dossier subject or at the place, current in turn, until
// `traitement` answers true (then true).
bool ParcourirSuivisStageDeObjetDossier(uint32_t objet, const std::function<bool()>& traitement);
bool ParcourirSuivisStageDeLieuDossier(uint32_t lieu, const std::function<bool()>& traitement);
int32_t DonnerCouleurSuiviStage(uint32_t numero);        // its subject's colour; 0xFFFFFF when absent
// Its comment; under the "letter sent" subject without comment, the letter's text (a free one,
// or the letter type's label in "KorSuiviStageCourrierEnvoye"'s format).
std::string DonnerCommentaireSuiviStage();
// Of the current follow-up (the "DeReference" forms: of a given one, empty or 0 when absent).
#define ALIAS_SUIVI_STAGE_LECTURES(X, t)                                                                           \
  X(t, ChampDe, DonnerObjetDossierSuiviStage, NumeroObjetDossier, uint32_t)                                        \
  X(t, ChampDe, DonnerLettreTypeSuiviStage, NumeroLettreType, uint32_t)                                            \
  X(t, DuChamp, DonnerLibelleObjetDossierSuiviStage, std::string, NumeroObjetDossier, DonnerNomObjetDossier)       \
  X(t, DuChamp, DonnerLibelleLieuDossierSuiviStage, std::string, NumeroLieuDossier, DonnerNomLieuDossier)          \
  X(t, DuChamp, DonnerDateSuiviStage, std::string, Date, DateSuivi)  /* "dd mmm yy", empty when not positive */     \
  X(t, ValeurSurReference, DonnerDateSuiviStageDeReference, std::string, DonnerDateSuiviStage)                     \
  X(t, ValeurSurReference, DonnerCommentaireSuiviStageDeReference, std::string, DonnerCommentaireSuiviStage)
KORVALE_DECLARER_ALIAS(ALIAS_SUIVI_STAGE_LECTURES)

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new follow-up.
bool CreerSuiviStage(uint32_t eleve, uint32_t stage, uint32_t objetDossier, double date, uint8_t genre = 0,
                     IPtr<IResultatParCode>* resultat = nullptr);
bool CreerSuiviStageSurModele(const TArticleSuiviStage& modele, uint8_t genre = 0,
                              IPtr<IResultatParCode>* resultat = nullptr);
// On the current follow-up; `champ` a reference field of ChampSuiviStage (the letter type may be
// LETTRE_LIBRE_SUIVI_STAGE).
bool ModifierReferenceSuiviStage(int16_t champ, uint32_t numero, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateSuiviStage(double date, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerSuivisStage(const std::vector<uint32_t>& suivis, uint8_t genre = 0,
                          IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
