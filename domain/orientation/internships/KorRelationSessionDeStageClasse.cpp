/*
 * Keeps the table that pairs internship sessions with classes. Its keys, verifiers and trace
 * fields are gathered into one constant description, checked at compile time and registered at
 * start-up. Lookups go straight to the table, while creations and deletions are wrapped in orders
 * and executed; the entity supplies the check of both references. A class's deletion arrives
 * through a registered hook, a session's through a direct call, and both end in the same array
 * order.
 */
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"

#include "domain/orders/OrdresKor_RelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/structure/KorClasse.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_SESSION_DE_STAGE_CLASSE)

namespace {
namespace CRS = ChampRelationSessionDeStageClasse;
using ARelation = TArticleRelationSessionDeStageClasse;
// Key n is entry n - 2 of CLES_RELATION_SESSION_CLASSE: key 2 is the position, key 3 is entry 1,
// key 4 is entry 2. Reordering that array means renumbering these and ClePosition.
constexpr int32_t CLE_SESSION_CLASSE = 3, CLE_CLASSE_SESSION = 4;

// A view on the caller's bytes, not a copy: they must hold a whole packed article and outlive the
// reference.
const ARelation& RelationDe(const uint8_t* a) { return *reinterpret_cast<const ARelation*>(a); }
constexpr TChampTrace TRACE_RELATION[] = {
    {"Ident", CRS::Ident}, {"SessionDeStage", CRS::NumeroSessionDeStage}, {"Classe", CRS::NumeroClasse}};
constexpr TVerificateurTable VERIFICATEURS_RELATION[] = {
    {.Texte = "V\xE9rification RelationSessionDeStageClasse : Perte r\xE9" "f\xE9rence sessiondestage ",
     .Champ = CRS::NumeroSessionDeStage,
     .Supprimer = &SupprimerVerifie<&SupprimerRelationSessionDeStageClasse>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationSessionDeStageClasse : Perte r\xE9" "f\xE9rence classe ",
     .Champ = CRS::NumeroClasse,
     .Supprimer = &SupprimerVerifie<&SupprimerRelationSessionDeStageClasse>,
     .ZeroPerdu = true}};
}  // namespace

// 12 = the three 4-byte fields Ident, session and class; the 16-byte article in memory has
// Position on top.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_SESSION_CLASSE[] = {{.Taille = 12}};
// The two pair keys hold the same fields in opposite order, so that the relations of one session,
// or of one class, lie side by side in one of them.
inline constexpr TCleTable CLES_RELATION_SESSION_CLASSE[] = {
    {false, {KORVALE_SEGMENT(ARelation, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(ARelation, NumeroSessionDeStage, ComparerCardinaux),
      KORVALE_SEGMENT(ARelation, NumeroClasse, ComparerCardinaux)}},
    {true,
     {KORVALE_SEGMENT(ARelation, NumeroClasse, ComparerCardinaux),
      KORVALE_SEGMENT(ARelation, NumeroSessionDeStage, ComparerCardinaux)}}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_SESSION_DE_STAGE_CLASSE = {
    .Extension = ".RSC",
    .Nom = "RELATIONSESSIONDESTAGECLASSE",
    .TailleMemoire = sizeof(ARelation),
    .Champs = CRS::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_SESSION_CLASSE,
    .Cles = CLES_RELATION_SESSION_CLASSE,
    .ClePosition = 2 /* not the last key */,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetRelationSessionDeStageClasse",
    .NumerotationAutomatique = true,
    .Verificateurs = VERIFICATEURS_RELATION,
    .ChampsTrace = TRACE_RELATION};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_SESSION_DE_STAGE_CLASSE));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteRelationSessionDeStageClasse::VerifierReferences(const uint8_t* modele) {
  // The session is tested first: a model lacking both records answers 124, not 54.
  const ARelation& r = RelationDe(modele);
  if (!ExisteSessionDeStage(r.NumeroSessionDeStage)) LeverExceptionResultatParCode(124, r.NumeroSessionDeStage);
  if (!ExisteClasse(r.NumeroClasse)) LeverExceptionResultatParCode(54, r.NumeroClasse);
}

void SupprimerRelationsDeSessionAvant(uint32_t session, uint8_t genre) {
  // The caller's genre is passed on, so checking a session's deletion (genre 1) leaves its
  // relations in place.
  ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauRelationsSessionDeStageClasse>(
      DonnerRelationsDeSessionDeStage(session), genre, [](TSerializable&) {});
}

void SupprimerRelationsSessionDeStageDeClasse(uint32_t classe) {
  // The numbers are collected before anything is deleted, so the deletion does not disturb a walk
  // of the key. A class without relations sends no order.
  const std::vector<uint32_t> relations = DonnerRelationsDeClasse(classe);
  if (!relations.empty()) SupprimerTableauRelationsSessionDeStageClasse(relations, 0);
}

// ---------------------------------------------------------------- table

void InitialiserRelationSessionDeStageClasse() {
  InitialiserSessionDeStage();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_SESSION_DE_STAGE_CLASSE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_SESSION_DE_STAGE_CLASSE)
  CrochetsClasse().SupprimerDependancesClasse.Enregistrer("KorRelationSessionDeStageClasse",
                                                          SupprimerRelationsSessionDeStageDeClasse);
}

// The alias list names the two CLE_ constants, which exist only in this file, so this expansion
// must stay below them.
KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_SESSION_DE_STAGE_CLASSE, TableRelationSessionDeStageClasse,
                      DESCRIPTION_RELATION_SESSION_DE_STAGE_CLASSE, CRS)

bool RechercherRelationSessionDeStageClasseParSessionEtClasse(uint32_t session, uint32_t classe) {
  // Only the two fields of key 3 matter to the search; Position and Ident stay 0.
  ARelation modele{};
  modele.NumeroSessionDeStage = session;
  modele.NumeroClasse = classe;
  return TableRelationSessionDeStageClasse().Rechercher(CLE_SESSION_CLASSE, OctetsArticle(modele));
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationSessionDeStageClasse(uint32_t session, uint32_t classe, uint8_t genre,
                                       IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerRelationSessionDeStageClasse>(genre);
  // Parameters are addressed by number and both are cardinals: swapping 2 and 3 would still
  // compile but relate the wrong records.
  ordre->EcrireParametreCardinal(2, session);
  ordre->EcrireParametreCardinal(3, classe);
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerRelationSessionDeStageClasseSurModele(const ARelation& modele, uint8_t genre,
                                                IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerRelationSessionDeStageClasseSurModele>(OctetsArticle(modele), genre),
                                resultat);
}
bool SupprimerTableauRelationsSessionDeStageClasse(const std::vector<uint32_t>& relations, uint8_t genre,
                                                   IPtr<IResultatParCode>* resultat) {
  // The local owner keeps the array alive until the order has been executed.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(relations));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsSessionDeStageClasse>(tableau.get(), genre),
                             resultat);
}

}  // namespace korvale
