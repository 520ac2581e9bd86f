/*
 * Describes the internship session table to the domain store and finds, reads, creates, changes
 * and deletes its records. The constant descriptions fix the file layout, the keys and the repair
 * of a lost type, and they have to be registered before the table is used. Reads go straight to
 * the table, either on its current record or on a copy taken by number. Writes build an order
 * instead, and the TEntiteSessionDeStage steps give that order its default type, its check of the
 * type and its handling of dependants.
 */
#include "domain/orientation/internships/KorSessionDeStage.h"

#include "domain/orders/OrdresKor_SessionDeStage.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/reference/KorParametresBase.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SESSION_DE_STAGE)

namespace {
namespace CSS = ChampSessionDeStage;
using ASession = TArticleSessionDeStage;
// Keys are numbered from 2 in CLES_SESSION_DE_STAGE, whose first entry is the position key, so 3
// is the second entry. Reordering the entries means changing this constant.
constexpr int32_t CLE_TYPE_LIBELLE = 3;
// Added to the first day it gives the 365th: day 0 leads to day 364, both included.
constexpr double JOURS_ANNEE = 364;

const ASession& SessionDe(const uint8_t* a) { return *reinterpret_cast<const ASession*>(a); }
constexpr TChampTrace TRACE_SESSION[] = {{"Ident", CSS::Ident}, {"Libelle", CSS::Libelle}};
// The repair gives the session the default type (none when the base holds none).
void DonnerTypeParDefaut(uint8_t* a, int32_t) {
  // Writes into the record's own bytes; the unnamed second parameter plays no part in the choice.
  reinterpret_cast<ASession*>(a)->NumeroTypeDeStage = DonnerTypeDeStageParDefautSessionDeStage();
}
// The literal is split after \xE9 because the f that follows is a hexadecimal digit and would be
// read as part of the escape.
constexpr TVerificateurTable VERIFICATEURS_SESSION[] = {
    {.Texte = "V\xE9rification SessionDeStage : Perte r\xE9" "f\xE9rence typedestage ",
     .Champ = CSS::NumeroTypeDeStage,
     .Reparer = &DonnerTypeParDefaut}};

// Only an unset date is replaced, and only on request. With a school year starting at 45000, a 0
// becomes 45000 for a gap of 0 and 45364 for a gap of 364; without the request it stays 0.
double AvecDefaut(double date, bool avecDefaut, double ecart) {
  return date == 0 && avecDefaut ? ParametresBase().DebutAnneeScolaire + ecart : date;
}
}  // namespace

// Position is not stored. The first padding brings the dates to an 8-byte boundary: 4 + 256 + 4 =
// 264. The two dates, the type and the last padding then make 264 + 16 + 4 + 4 = 288, the size
// declared below.
inline constexpr TPlaceFichier PLACES_SESSION_DE_STAGE[] = {{CSS::Ident},   {CSS::Libelle}, Bourrage(4),
                                                   {CSS::DateDebut}, {CSS::DateFin}, {CSS::NumeroTypeDeStage},
                                                   Bourrage(4)};
inline constexpr TDispositionFichier DISPOSITIONS_SESSION_DE_STAGE[] = {{.Taille = 288, .Places = PLACES_SESSION_DE_STAGE}};
inline constexpr TCleTable CLES_SESSION_DE_STAGE[] = {
    {false, {KORVALE_SEGMENT(ASession, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(ASession, NumeroTypeDeStage, ComparerCardinaux),
      KORVALE_SEGMENT(ASession, Libelle, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(ASession, Libelle, ComparerChainesSansCasse), KORVALE_SEGMENT(ASession, DateDebut, ComparerReels)}}};
inline constexpr TDescriptionTable DESCRIPTION_SESSION_DE_STAGE = {.Extension = ".SDS",
                                                                  .Nom = "SessionDeStage",
                                                                  .TailleMemoire = sizeof(ASession),
                                                                  .Champs = CSS::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_SESSION_DE_STAGE,
                                                                  .Cles = CLES_SESSION_DE_STAGE,
                                                                  .ClePosition = 2 /* not the last key */,
                                                                  .Depuis = {10, 0, 0, 0},
                                                                  .Forme = TFormeDeclaration::Classe,
                                                                  .Classe = "TNetSessionDeStage",
                                                                  .NumerotationAutomatique = true,
                                                                  .Verificateurs = VERIFICATEURS_SESSION,
                                                                  .ChampsTrace = TRACE_SESSION};
static_assert(EstDescriptionValide(DESCRIPTION_SESSION_DE_STAGE));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteSessionDeStage::PreparerModele(TSerializable&, uint8_t* modele) {
  reinterpret_cast<ASession*>(modele)->NumeroTypeDeStage = DonnerTypeDeStageParDefautSessionDeStage();
}

// Type 0 passes, as a session may have no type. Any other number must exist: a missing type 7
// raises code 122 with 7 as its detail.
void TEntiteSessionDeStage::VerifierReferences(const uint8_t* modele) {
  const uint32_t type = SessionDe(modele).NumeroTypeDeStage;
  if (type != 0 && !ExisteTypeDeStage(type)) LeverExceptionResultatParCode(122, type);
}

void TEntiteSessionDeStage::MettreAJourDependants(uint32_t numero, uint8_t genre) {
  // The refusal comes before the relations are touched; the other way round, a session that is
  // kept could already have lost its classes.
  stages::RefuserSiNecessaire(".SDS", numero);
  SupprimerRelationsDeSessionAvant(numero, genre);
}

// ---------------------------------------------------------------- table

void InitialiserSessionDeStage() {
  // The types come first because the session's type field refers to their table.
  InitialiserTypeDeStage();
  EnregistrerTableDomaine(DESCRIPTION_SESSION_DE_STAGE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SESSION_DE_STAGE)
}

KORVALE_DEFINIR_ALIAS(ALIAS_SESSION_DE_STAGE, TableSessionDeStage, DESCRIPTION_SESSION_DE_STAGE, CSS)

bool RechercherSessionDeStageParTypeEtLibelle(uint32_t type, std::string_view libelle) {
  ASession modele{};
  modele.NumeroTypeDeStage = type;
  // The label is cut to the 255 characters the field holds, and the final test reads it back from
  // the model, so a 300-character label is compared on its first 255.
  modele.Libelle.Ecrire(libelle.substr(0, 255));
  TTableDomaine& table = TableSessionDeStage();
  // The search stops at the first record not below the model, which may have another type or
  // label. The key also ignores case, so looking for "stage" can land on "Stage", which the exact
  // comparison then rejects. The table's position can move even when the answer is false.
  if (!table.RechercherDepuis(CLE_TYPE_LIBELLE, OctetsArticle(modele))) return false;
  const ASession& s = SessionDeStageCourante();
  return s.NumeroTypeDeStage == type && s.Libelle.Lire() == modele.Libelle.Lire();
}

uint32_t DonnerTypeDeStageParDefautSessionDeStage() { return DonnerTypeDeStageParDefaut(); }

std::string DonnerLibelleSessionDeStageDeReference(uint32_t numero) {
  return ExisteSessionDeStage(numero) ? CopieArticle<ASession>(TableSessionDeStage(), numero).Libelle.Lire()
                                      : std::string();
}
double DonnerDateDebutSessionDeStage(bool avecDefaut) {
  return AvecDefaut(SessionDeStageCourante().DateDebut, avecDefaut, 0);
}
double DonnerDateFinSessionDeStage(bool avecDefaut) {
  return AvecDefaut(SessionDeStageCourante().DateFin, avecDefaut, JOURS_ANNEE);
}
double DonnerDateDebutSessionDeStageDeReference(uint32_t numero, bool avecDefaut) {
  // A missing session gives 0 even when the default is asked for; the default serves only a
  // session that exists without a date.
  if (!ExisteSessionDeStage(numero)) return 0;
  return AvecDefaut(CopieArticle<ASession>(TableSessionDeStage(), numero).DateDebut, avecDefaut, 0);
}
double DonnerDateFinSessionDeStageDeReference(uint32_t numero, bool avecDefaut) {
  if (!ExisteSessionDeStage(numero)) return 0;
  // The default end counts from the school year's start, not from the session's own: with a year
  // starting at 45000, a session starting at 45100 without an end gets 45364.
  return AvecDefaut(CopieArticle<ASession>(TableSessionDeStage(), numero).DateFin, avecDefaut, JOURS_ANNEE);
}
KORVALE_DEFINIR_ALIAS(ALIAS_SESSION_DE_STAGE_TYPE, TableSessionDeStage, DESCRIPTION_SESSION_DE_STAGE, CSS)

// ---------------------------------------------------------------- through the orders

bool CreerSessionDeStage(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerSessionDeStage>(genre);
  // Cut to what Libelle can hold before it enters the order.
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, 255)));
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerSessionDeStageSurModele(const ASession& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerSessionDeStageSurModele>(OctetsArticle(modele), genre), resultat);
}
bool ModifierLibelleSessionDeStage(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierLibelleSessionDeStage>(libelle, genre, resultat);
}
bool ModifierDateDebutSessionDeStage(double date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierDateDebutSessionDeStage>(date, genre, resultat);
}
bool ModifierDateFinSessionDeStage(double date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierDateFinSessionDeStage>(date, genre, resultat);
}
bool ModifierTypeDeStageSessionDeStage(uint32_t type, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierTypeDeStageSessionDeStage>(type, genre, resultat);
}
bool SupprimerSessionsDeStage(const std::vector<uint32_t>& sessions, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Owns the array of numbers until the function returns, so it outlives the order's execution.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(sessions));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauSessionsDeStage>(tableau.get(), genre), resultat);
}

}  // namespace korvale
