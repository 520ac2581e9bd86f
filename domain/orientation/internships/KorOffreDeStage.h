#pragma once
// The internship offers (class table ".ODS", "OffreDeStage", class TNetOffreDeStage, from base
// files 10.0.0.0, self-numbering): what a company proposes, a number of places of one internship
// type, optionally on a subject, with a detailed subject and a comment kept as long texts.
//
// Invariants:
//   1. An offer needs its company and its type: a model without an existing one answers 108 or
//      122; a subject or a text named but absent 123 or 126. While an offer names a company or a
//      type, that company or type is not deleted (38).
//   2. An offer is available while its places outnumber the internships that fill it (signed:
//      fewer places than internships is unavailable).
//   3. A subject change is given to the offer's internships (through `CrochetsStages()`).
//   4. The long-text changes work on the offer's own texts only (OrdreTexteLongEntite.h): a
//      client never rewrites nor deletes another record's text through them. Deleting an offer
//      deletes its two texts, then clears it from the records that name it (its internships).
//   5. The base's verification deletes an offer whose company or type is lost, and clears a lost
//      subject or text.
// Changes go through the generated orders of domain/orders/OrdresKor_OffreDeStage (coded results
// of module 180). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleOffreDeStage {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroEntreprise;    // ".ETR", required
  uint32_t NumeroTypeDeStage;   // ".TDS", required
  uint32_t NumeroSujetDeStage;  // ".SJS", 0: none
  uint32_t NumeroSujetDetaille; // ".TLG", 0: none
  uint32_t NumeroCommentaire;   // ".TLG", 0: none
  int32_t Nombre;               // places
};
#pragma pack(pop)
static_assert(sizeof(TArticleOffreDeStage) == 32);

#define CHAMPS_OFFRE_DE_STAGE(X)                                                                  \
  X(Ident, champ::Valeur) X(NumeroEntreprise, champ::Reference(".ETR", "Entreprise inexistante").Effacer()) \
  X(NumeroTypeDeStage, champ::Reference(".TDS", "Type de stage inexistant").Effacer())                      \
  X(NumeroSujetDeStage, champ::Reference(".SJS", "Sujet de stage inexistant").Effacer())                    \
  X(NumeroSujetDetaille, champ::Reference(".TLG", "Texte inexistant").Effacer())                            \
  X(NumeroCommentaire, champ::Reference(".TLG", "Texte inexistant").Effacer()) X(Nombre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampOffreDeStage, TArticleOffreDeStage, CHAMPS_OFFRE_DE_STAGE)
#undef CHAMPS_OFFRE_DE_STAGE

inline constexpr uint32_t MODULE_OFFRE_DE_STAGE = 180;

// Registers the table and its orders (start-up), after the companies and the sessions.
void InitialiserOffreDeStage();
#define ALIAS_OFFRE_DE_STAGE(X, t)                                                                     \
  X(t, Table, TableOffreDeStage, InitialiserOffreDeStage)                                              \
  X(t, TexteDuCourant, DecrireOffreDeStage, DecrireOffreArticle)  /* "Ident = n;Entreprise = x;TypeDeStage = y;" */ \
  X(t, RechercherParIdent, RechercherOffreDeStage)                                                     \
  X(t, DonnerIdent, DonnerNumeroOffreDeStage)              /* its ident, 0 when none */                \
  X(t, DonnerReference, DonnerReferenceOffreDeStage)       /* its record number, 0 when none */        \
  X(t, Courant, OffreDeStageCourante, TArticleOffreDeStage)                                            \
  X(t, NumerosPar, DonnerOffresDeStageDuTypeDeStage, CLE_TYPE_ENTREPRISE, NumeroTypeDeStage, uint32_t) \
  X(t, NumerosPar, DonnerOffresDeStageDeEntreprise, CLE_ENTREPRISE_TYPE, NumeroEntreprise, uint32_t)   \
  X(t, Existe, ExisteOffreDeStage)                                                                     \
  X(t, OrdreForce, SupprimerOffreDeStage, TOrdreSupprimerOffreDeStage)                                  \
  X(t, SurReferenceRepond, EstOffreDeStageDisponibleDeReference, EstOffreDeStageDisponible)  /* false when absent */ \
  X(t, OrdreTexte, ModifierSujetDetailleOffreDeStage, TOrdreModifierSujetDetailleOffreDeStage) \
  X(t, OrdreTexte, ModifierCommentaireOffreDeStage, TOrdreModifierCommentaireOffreDeStage)
KORVALE_DECLARER_ALIAS(ALIAS_OFFRE_DE_STAGE)

inline bool EstOffreDeStageParDefaut() { return false; }
std::vector<uint32_t> DonnerOffresDeStageDuSujetDeStage(uint32_t sujet);

bool EstOffreDeStageDisponible();
bool ExisteOffreDeStageDisponibleDuTypeDeStage(uint32_t type);
#define ALIAS_OFFRE_DE_STAGE_LIBELLES(X, t)                                                                       \
  X(t, DuChamp, DonnerRaisonSocialeEntrepriseOffreDeStage, std::string, NumeroEntreprise,                          \
    DonnerRaisonSocialeEntrepriseDeReference)                                                                      \
  X(t, DuChamp, DonnerLibelleTypeDeStageOffreDeStage, std::string, NumeroTypeDeStage, DonnerLibelleTypeDeStageDeReference) \
  X(t, DuChamp, DonnerLibelleSujetDeStageOffreDeStage, std::string, NumeroSujetDeStage, DonnerLibelleSujetDeStageDeReference)
KORVALE_DECLARER_ALIAS(ALIAS_OFFRE_DE_STAGE_LIBELLES)
// The detailed subject's text; `surUneLigne`: each line break (CR LF) a blank.
std::string DonnerSujetDetailleOffreDeStage(bool surUneLigne);

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The creations leave the table on the new offer (1 place).
bool CreerOffreDeStage(uint32_t entreprise, uint32_t type, uint32_t sujet, uint8_t genre = 0,
                       IPtr<IResultatParCode>* resultat = nullptr);
bool CreerOffreDeStageSurModele(const TArticleOffreDeStage& modele, uint8_t genre = 0,
                                IPtr<IResultatParCode>* resultat = nullptr);
// On the current offer.
bool ModifierSujetDeStageOffreDeStage(uint32_t sujet, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierTypeDeStageOffreDeStage(uint32_t type, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNombreOffreDeStage(int32_t nombre, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerOffresDeStage(const std::vector<uint32_t>& offres, uint8_t genre = 0,
                            IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
