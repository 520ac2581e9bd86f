/*
 * Describes the table of coefficient sets to the generic table layer (fields, file layout, unique
 * key, requests) and adds the creation, walks, labels and cascades that layer can't derive.
 * Requests and teachers' files both create through the same function, which normalises the period
 * and checks the references. Deletions pass through the table, whose cascade removes what depends
 * on the current set. Walks gather record numbers first and then visit them, so a step may delete
 * the set it stands on. The table must be registered at start-up before anything else is called.
 */
#include "domain/grades/KorJeuCoefficient.h"

#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_JEU_COEFFICIENT(X)                                                                     \
  X(Ident, champ::Valeur) X(Genre, champ::Valeur) X(Classe, champ::Reference(".CLA").Effacer()) \
  X(Periode, champ::Reference(".PER").Cascade()) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampJeuCoefficient, TArticleJeuCoefficient, CHAMPS_JEU_COEFFICIENT)
#undef CHAMPS_JEU_COEFFICIENT

namespace {
using AJeu = TArticleJeuCoefficient;
namespace CJeu = ChampJeuCoefficient;

// Key 1 is the ident, so the only key described below is number 2.
constexpr int32_t CLE_JEU_CLASSE = 2;  // kind, class, period, label
// The stored form takes 32 bytes: 4 + 1 + 3 unused + 4 + 4 + 13 for the label + 3 unused. The
// record in memory is packed to 30 and also begins with its position, which is not stored.
constexpr TPlaceFichier PLACES_JEU_COEFFICIENT[] = {{CJeu::Ident},   {CJeu::Genre},   Bourrage(3), {CJeu::Classe},
                                                    {CJeu::Periode}, {CJeu::Libelle}, Bourrage(3)};
constexpr TDispositionFichier DISPOSITIONS_JEU_COEFFICIENT[] = {{{}, 32, PLACES_JEU_COEFFICIENT}};
constexpr TCleTable CLES_JEU_COEFFICIENT[] = {
    {true,
     {KORVALE_SEGMENT(AJeu, Genre, ComparerOctets), KORVALE_SEGMENT(AJeu, Classe, ComparerCardinaux),
      KORVALE_SEGMENT(AJeu, Periode, ComparerCardinaux), KORVALE_SEGMENT(AJeu, Libelle, ComparerChainesSansCasse)}}};
constexpr TRequeteChampTable CHAMPS_MODIFIES_JEU_COEFFICIENT[] = {{0x0201, CJeu::Libelle}};
// 0x0100: the class's and the period's idents (both must name a record), the label (a length
// byte, 12 characters, 3 unused bytes); 0x0301: the set of the parameter with its dependencies.
constexpr TChampRequete LU_CREATION_JEU_COEFFICIENT[] = {lu::Reference(".CLA"), lu::Reference(".PER"), lu::Texte(12),
                                                         lu::Bourrage(3)};
constexpr TRequeteTable REQUETES_JEU_COEFFICIENT[] = {
    {0x0100, LU_CREATION_JEU_COEFFICIENT,
     [](TContexteRequete& r) {
       // The indexes follow the order of the fields read: 0 the class, 1 the period, 2 the label.
       // A reference that names no record reads as 0 and refuses the request.
       return r.Reference(0) != 0 && r.Reference(1) != 0 && CreerJeuCoefficient(r.Reference(0), r.Texte(2), r.Reference(1));
     }},
    {0x0301, {}, RoutineFaite<SupprimerJeuCoefficientEtDependances>, TFormeRequete::Parametre}};
// A teachers' file: its sets are the base's of the same ident or key 2, else created.
uint32_t CreerJeuFichierProfesseur(const uint8_t* lu) {
  const AJeu a = ArticleDeOctets<AJeu>(lu);
  // Relies on a successful creation leaving the new set current; 0 reports the refusal.
  return CreerJeuCoefficient(a.Classe, a.Libelle.Lire(), a.Periode) ? TableJeuCoefficient().IdentCourant() : 0u;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_JEU_COEFFICIENT = {
    .Extension = ".JEU", .Code = 37, .Compteur = 34, .Famille = 0x29, .RequetesChamps = CHAMPS_MODIFIES_JEU_COEFFICIENT,
    .TailleMemoire = sizeof(AJeu), .Champs = CJeu::CHAMPS, .Dispositions = DISPOSITIONS_JEU_COEFFICIENT,
    .Cles = CLES_JEU_COEFFICIENT, .Requetes = REQUETES_JEU_COEFFICIENT,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_JEU_CLASSE,
    .CreerAbsentFichierProfesseur = CreerJeuFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_JEU_COEFFICIENT));

namespace {

// A set goes with every student's relation to it and its coefficients.
void SupprimerDependancesJeuCoefficient() {
  // Works on the current record, so the set being deleted must still be current when the cascade
  // runs.
  const uint32_t jeu = TableJeuCoefficient().NumeroCourant();
  SupprimerRelationsJeuCoefficientDeJeu(jeu);
  SupprimerCoefficientsDuJeu(jeu);
}

// The sets of `classe` (kind 0) for `periode` (normalised), in label order.
std::vector<uint32_t> JeuxDeClasse(uint32_t classe, uint32_t periode) {
  NormaliserNumeroPeriode(periode);
  // The model leaves the kind at 0 and carries the period; class and period together select one
  // run of key 2, whose next segment is the label, hence the order.
  AJeu modele{};
  modele.Periode = periode;
  return NumerosParChamp(TableJeuCoefficient(), CLE_JEU_CLASSE, &AJeu::Classe, classe, modele, &AJeu::Periode);
}

}  // namespace

void InitialiserJeuCoefficient() {
  const char* unite = "KorJeuCoefficient";
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_JEU_COEFFICIENT);
  // Tied to the table itself, so a deletion by either code takes the dependencies along.
  t.DefinirCascadeSuppression(SupprimerDependancesJeuCoefficient);
  CrochetsClasse().QuitterClasse.Enregistrer(unite, SupprimerJeuxCoefficientsDeClasse);
}

KORVALE_DEFINIR_ALIAS(ALIAS_JEU_COEFFICIENT, TableJeuCoefficient, DESCRIPTION_JEU_COEFFICIENT, CJeu)

void InitialiserArticleJeuCoefficient(AJeu& article) { article = AJeu{}; }

bool CreerJeuCoefficient(uint32_t classe, std::string_view libelle, uint32_t periode) {
  TTableDomaine& t = TableJeuCoefficient();
  // Normalised before the checks: a request for period 3 looks for period 1 and stores 1.
  NormaliserNumeroPeriode(periode);
  if (classe == 0 || !ExisteDansTableDomaine(".CLA", classe) || !ExisteDansTableDomaine(".PER", periode)) {
    t.RefuserCreation();
    return false;
  }
  AJeu a{};
  a.Classe = classe;
  a.Periode = periode;
  a.Libelle.Ecrire(libelle);
  return t.Creer(OctetsArticle(a));
}
bool SupprimerJeuCoefficientEtDependances() {
  TTableDomaine& t = TableJeuCoefficient();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  // The deletion answers false as a walk step does, so the result doesn't tell whether a set was
  // removed. Both brackets are still open while it runs.
  return SupprimerJeuCoefficient();
}

bool ParcourirJeuxCoefficientsDeClasse(const std::function<bool()>& traitement) {
  TTableDomaine& t = TableJeuCoefficient();
  const uint32_t classe = DonnerNumeroCourantTableDomaine(".CLA");
  if (t.Xi() == nullptr || classe == 0) return false;
  // The numbers are collected before the first call, so `traitement` may rename or delete sets
  // without upsetting the walk.
  return t.ParcourirNumeros(JeuxDeClasse(classe, DonnerNumeroCourantTableDomaine(".PER")), traitement);
}
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_JEU_COEFFICIENT_COMPTES, TableJeuCoefficient)

uint32_t DonnerPositionJeuCoefficient(uint32_t classe, uint32_t periode) {
  TTableDomaine& t = TableJeuCoefficient();
  if (t.Xi() == nullptr) return 0;
  NormaliserNumeroPeriode(periode);
  // The model has kind 0 and an empty label, which sorts before the other labels of the same class
  // and period.
  AJeu modele{};
  modele.Classe = classe;
  modele.Periode = periode;
  TTableDomaine::TPosition position(t);
  // When the search finds nothing, the answer is one past the end: 5 in a table of 4 sets.
  return t.RechercherDepuis(CLE_JEU_CLASSE, OctetsArticle(modele)) ? DonnerPositionXi(t.Xi(), CLE_JEU_CLASSE)
                                                                  : t.Nombre() + 1;
}

std::string DonnerLibelleJeuCoefficient(uint32_t position) {
  if (position == 0) {
    const uint32_t periode = DonnerNumeroCourantTableDomaine(".PER");
    // Period 7 gives its own label, period 3 the translated standard one.
    return periode > 6 ? DonnerLibellePeriode(periode) : TraduireCleOuDefaut("KorJeuCoefficientStandard", "Standard");
  }
  AJeu a{};
  const TTableDomaine& t = TableJeuCoefficient();
  return t.Xi() != nullptr && CopierArticleALaPositionXi(t.Xi(), CLE_JEU_CLASSE, position, &a) != 0 ? a.Libelle.Lire()
                                                                                                    : std::string();
}

void SupprimerJeuxCoefficientsDeClasse(uint32_t classe) {
  TTableDomaine& t = TableJeuCoefficient();
  if (classe == 0 || t.Xi() == nullptr) return;
  // No period is given, so the class's sets go whatever their period. The step returns false,
  // which lets the walk continue to the last one.
  t.ParcourirNumeros(NumerosParChamp(t, CLE_JEU_CLASSE, &AJeu::Classe, classe), SupprimerJeuCoefficient);
}
void SupprimerJeuxCoefficientsDePeriode(uint32_t periode) {
  TTableDomaine& t = TableJeuCoefficient();
  if (periode == 0 || t.Xi() == nullptr) return;
  // The period is not the leading part of key 2, so the whole table is scanned. The value is
  // compared as passed with the normalised one in the record: callers give the stored form.
  t.ParcourirNumeros(t.Numeros(0, [periode] { return JeuCoefficientCourant().Periode == periode; }),
                     SupprimerJeuCoefficient);
}

}  // namespace korvale
