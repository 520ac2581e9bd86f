/*
 * Attaches labels to courses week by week: a table description with its keys and checks, look-ups
 * on it, and changes sent as orders. Start-up registers the table, then lets the course table ask
 * for a week's label text and report weeks taken away. Some look-ups leave the cursor on the
 * record found, others hold the position and answer a number or a text. Bulk deletions gather
 * record numbers first and send them in one array.
 */
#include "domain/reference/KorRelationCoursEtiquette.h"

#include "domain/orders/OrdresKor_EtiquetteCours.h"
#include "domain/orders/OrdresKor_RelationCoursEtiquette.h"
#include "domain/reference/KorEtiquetteCours.h"
#include "domain/structure/KorCours.h"
#include "foundation/values/Arrays.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_COURS_ETIQUETTE)

namespace {
using TArticleRCL = TArticleRelationCoursEtiquette;
namespace ChpRCL = ChampRelationCoursEtiquette;
// Numbers of the first two entries of CLES_RELATION_COURS_ETIQUETTE, counted from 2. They follow
// the order of that array, so an entry inserted ahead of them shifts both.
constexpr int32_t CLE_COURS_ETIQUETTE_SEMAINE = 2, CLE_COURS_SEMAINE = 3;

bool EstCoursDeRelationPresent(const uint8_t* article) {
  const uint32_t cours = ArticleDeOctets<TArticleRCL>(article).Cours;
  return cours != 0 && ExisteDansTableDomaine(".COU", cours);
}
bool EstEtiquetteDeRelationPresente(const uint8_t* article) {
  const uint32_t etiquette = ArticleDeOctets<TArticleRCL>(article).Etiquette;
  return etiquette != 0 && ExisteDansTableDomaine(".ECO", etiquette);
}
constexpr TChampTrace TRACE_RELATION_COURS_ETIQUETTE[] = {
    {"Ident", ChpRCL::Ident}, {"Cours", ChpRCL::Cours}, {"Etiquette", ChpRCL::Etiquette}};

// One layout for every file version: the memory record without its position.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_COURS_ETIQUETTE[] = {{.Taille = 16}};
// The course and week key is the strict one: with course 12 holding label 3 in week 5, a record
// (12, 4, 5) is new to the first key but refused by the second. The last key starts with the
// label, which puts one label's relations side by side.
inline constexpr TCleTable CLES_RELATION_COURS_ETIQUETTE[] = {
    {true, {KORVALE_SEGMENT(TArticleRCL, Cours, ComparerCardinaux), KORVALE_SEGMENT(TArticleRCL, Etiquette, ComparerCardinaux),
            KORVALE_SEGMENT(TArticleRCL, Semaine, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(TArticleRCL, Cours, ComparerCardinaux), KORVALE_SEGMENT(TArticleRCL, Semaine, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(TArticleRCL, Etiquette, ComparerCardinaux), KORVALE_SEGMENT(TArticleRCL, Cours, ComparerCardinaux),
            KORVALE_SEGMENT(TArticleRCL, Semaine, ComparerCardinaux)}}};
// A relation's course and label must be records of their tables: none (0) is a lost one too.
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_COURS_ETIQUETTE[] = {
    {.Texte = "V\xE9rification RelationCoursEtiquette : Perte r\xE9" "f\xE9rence cours ",
     .Champ = ChpRCL::Cours,
     .Supprimer = SupprimerVerifie<&SupprimerRelationCoursEtiquetteCourante>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationCoursEtiquette : Perte r\xE9" "f\xE9rence etiquette ",
     .Champ = ChpRCL::Etiquette,
     .Supprimer = SupprimerVerifie<&SupprimerRelationCoursEtiquetteCourante>,
     .ZeroPerdu = true}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_COURS_ETIQUETTE = {
    .Extension = ".RCL",
    .Nom = "RELATIONCOURSETIQUETTE",
    .TailleMemoire = sizeof(TArticleRCL),
    .Champs = ChpRCL::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_COURS_ETIQUETTE,
    .Cles = CLES_RELATION_COURS_ETIQUETTE,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetRelationCoursEtiquette",
    .NumerotationAutomatique = true,
    .Verificateurs = VERIFICATEURS_RELATION_COURS_ETIQUETTE,
    .ChampsTrace = TRACE_RELATION_COURS_ETIQUETTE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_COURS_ETIQUETTE));

// The course is tested first, so a record that has lost both references raises code 30 alone; code
// 104 means the course was found and the label was not. Each carries the record number that
// failed.
void TEntiteRelationCoursEtiquette::VerifierReferences(const uint8_t* modele) {
  const TArticleRCL a = ArticleDeOctets<TArticleRCL>(modele);
  if (!EstCoursDeRelationPresent(modele)) LeverExceptionResultatParCode(30, a.Cours);
  if (!EstEtiquetteDeRelationPresente(modele)) LeverExceptionResultatParCode(104, a.Etiquette);
}

namespace {
// The answer tells whether the course had relations to send, not how the order ended.
bool SupprimerRelationsCoursEtiquetteDeCours(uint32_t cours) {
  std::vector<uint32_t> relations = DonnerRelationsCoursEtiquetteDeCours(cours);
  if (relations.empty()) return false;
  SupprimerTableauRelationsCoursEtiquette(relations, 0);
  return true;
}
}  // namespace

void InitialiserRelationCoursEtiquette() {
  InitialiserCours();
  InitialiserEtiquetteCours();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_COURS_ETIQUETTE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_COURS_ETIQUETTE)
  TCrochetsCours& k = CrochetsCours();
  // The sign is tested before the cast: week -1 would otherwise become 4294967295. Answering false
  // leaves `texte` as it was.
  k.LibelleSemaine.Installer("KorRelationCoursEtiquette", [](uint32_t cours, int32_t semaine, std::string& texte) {
    const uint32_t relation = semaine > 0 ? DonnerRelationCoursEtiquetteDeCoursSemaine(cours, uint32_t(semaine)) : 0;
    if (relation == 0) return false;
    texte = DonnerLibelleRelationCoursEtiquette(relation);
    return true;
  });
  k.RetirerSemainesEtiquettes.Enregistrer("KorRelationCoursEtiquette", SupprimerRelationsCoursEtiquetteDeSemaines);
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_COURS_ETIQUETTE, TableRelationCoursEtiquette,
                      DESCRIPTION_RELATION_COURS_ETIQUETTE, ChpRCL)

bool RechercherRelationCoursEtiquetteExacte(uint32_t cours, uint32_t etiquette, uint32_t semaine) {
  // Key 2 compares only these three fields, so the rest of the model stays zero. A hit becomes the
  // current record and no position is kept here, so a caller that needs its place must save it.
  TArticleRCL m{};
  m.Cours = cours;
  m.Etiquette = etiquette;
  m.Semaine = semaine;
  return TableRelationCoursEtiquette().Rechercher(CLE_COURS_ETIQUETTE_SEMAINE, reinterpret_cast<const uint8_t*>(&m));
}

bool PositionnerRelationCoursEtiquetteCoursSemaine(uint32_t cours, uint32_t semaine) {
  TArticleRCL m{};
  m.Cours = cours;
  m.Semaine = semaine;
  return TableRelationCoursEtiquette().Rechercher(CLE_COURS_SEMAINE, reinterpret_cast<const uint8_t*>(&m));
}

uint32_t DonnerRelationCoursEtiquetteDeCoursSemaine(uint32_t cours, uint32_t semaine) {
  TTableDomaine& t = TableRelationCoursEtiquette();
  if (cours == 0 || semaine == 0 || t.Xi() == nullptr) return 0;
  // The value to return is worked out before `position` is destroyed, so NumeroCourant still reads
  // the record just found; the cursor goes back afterwards.
  TTableDomaine::TPosition position(t);
  return PositionnerRelationCoursEtiquetteCoursSemaine(cours, semaine) ? t.NumeroCourant() : 0;
}

std::string DonnerLibelleRelationCoursEtiquette(uint32_t relation) {
  TArticleRCL r{};
  const TTableDomaine& t = TableRelationCoursEtiquette();
  // The record is copied out by number instead of being made current, which leaves the cursor
  // alone. The tests run left to right, so the copy is tried only for a record that exists.
  if (relation == 0 || !t.Existe(relation) || !CopierArticleXi(t.Xi(), relation, &r)) return {};
  return DonnerLibelleEtiquetteCours(r.Etiquette);
}

std::string DonnerDescriptionRelationCoursEtiquette() {
  const TTableDomaine& t = TableRelationCoursEtiquette();
  return t.Existe(t.NumeroCourant()) ? t.TexteTraceDeclare(t.Article()) : std::string();
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationCoursEtiquette(uint32_t cours, uint32_t etiquette, uint32_t semaine, uint8_t genre,
                                 IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerRelationCoursEtiquette>(genre);
  ordre->EcrireParametreCardinal(2, cours);
  ordre->EcrireParametreCardinal(3, etiquette);
  ordre->EcrireParametreCardinal(4, semaine);
  return ExecuterCreationEntite(ordre, resultat);
}

bool SupprimerTableauRelationsCoursEtiquette(std::vector<uint32_t>& relations, uint8_t genre,
                                             IPtr<IResultatParCode>* resultat) {
  // `tableau` holds the array for the whole call because it is read again once the order has run.
  // With 7, 8 and 9 sent and 8 refused, `relations` comes back as just 8.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(relations));
  const bool ok = ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsCoursEtiquette>(tableau.get(), genre), resultat);
  relations.clear();
  for (int32_t i = 0; i < tableau->DonnerNombreElements(); ++i) relations.push_back(tableau->DonnerElement(i));
  return ok;
}

bool SupprimerRelationsCoursEtiquetteDuCours() { return SupprimerRelationsCoursEtiquetteDeCours(TableCours().NumeroCourant()); }

void SupprimerRelationsCoursEtiquetteDeSemaines(int32_t limite, const TypeDomaineHebdomadaire& domaine) {
  const TTableDomaine& t = TableRelationCoursEtiquette();
  if (t.Xi() == nullptr) return;
  std::vector<uint32_t> relations;
  // Numbers are gathered during the walk and deleted after it, so the table does not change under
  // the walk. Each relation asks its own course: with weeks 10 to 12 taken away and a course that
  // holds week 11, not kept by `limite`, its relation of week 11 goes and one of week 15 stays.
  t.Parcourir(
      [&] {
        const TArticleRCL& r = RelationCoursEtiquetteCourante();
        const uint32_t cours = r.Cours, semaine = r.Semaine;
        TypeDomaineHebdomadaire semaines;
        if (DonnerSemainesCoursHorsLimite(cours, limite, domaine, semaines) &&
            EstSemaineDansDomaine(semaines, int32_t(semaine)))
          relations.push_back(t.NumeroCourant());
        return false;
      },
      0);
  if (!relations.empty()) SupprimerTableauRelationsCoursEtiquette(relations, 0);
}

}  // namespace korvale
