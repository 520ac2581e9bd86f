/*
 * Records which teachers give which course, answers who teaches what, and keeps the current week
 * of the courses. Many questions take the current course or teacher as a silent argument, so the
 * caller positions that table first; the forms ending in DeReference place the course table
 * themselves. The lists of a course's teachers come from ParcourirProfesseursDeCours. Creation on
 * request writes the table directly, while the functions that add or replace a course's teachers
 * go through orders.
 */
#include "domain/reference/KorRelationCoursProfesseur.h"

#include <algorithm>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresRelationCoursProfesseur.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_RELATION_COURS_PROFESSEUR(X) \
  X(Ident, champ::Valeur) X(Cours, champ::Reference(".COU").Cascade()) X(Professeur, champ::Reference(".PRO").Cascade())
KORVALE_CHAMPS_TABLE(ChampRelationCoursProfesseur, TArticleRelationCoursProfesseur, CHAMPS_RELATION_COURS_PROFESSEUR)
#undef CHAMPS_RELATION_COURS_PROFESSEUR

namespace {
using TArticleRCP = TArticleRelationCoursProfesseur;
namespace ChpRCP = ChampRelationCoursProfesseur;
constexpr int32_t CLE_COURS_PROFESSEUR = 2, CLE_PROFESSEUR_COURS = 3;

inline constexpr TDispositionFichier DISPOSITIONS_RELATION_COURS_PROFESSEUR[] = {{.Taille = 12}};
// The pair is unique through the first key: teachers 9 and 12 on course 4 make two records, and a
// second (4, 9) is refused. The other key holds the same pairs teacher first, to find a teacher's
// courses.
inline constexpr TCleTable CLES_RELATION_COURS_PROFESSEUR[] = {
    {true, {KORVALE_SEGMENT(TArticleRCP, Cours, ComparerCardinaux), KORVALE_SEGMENT(TArticleRCP, Professeur, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleRCP, Professeur, ComparerCardinaux), KORVALE_SEGMENT(TArticleRCP, Cours, ComparerCardinaux)}}};
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_COURS_PROFESSEUR[] = {
    {.Texte = "V\xE9rification RelationCoursProfesseur : Perte r\xE9" "f\xE9rence cours ",
     .Champ = ChpRCP::Cours,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification RelationCoursProfesseur : Perte r\xE9" "f\xE9rence professeur ",
     .Champ = ChpRCP::Professeur,
     .SupprimerArticle = true}};

constexpr TChampTrace TRACE_RELATION_COURS_PROFESSEUR[] = {
    {"IdentRelation", ChpRCP::Ident}, {"NoCours", ChpRCP::Cours}, {"NoProf", ChpRCP::Professeur}};

// 0x0100: course ident and teacher ident; refused (no answer of its own) when either is unknown.
inline constexpr TChampRequete LU_CREATION_RELATION_COURS_PROFESSEUR[] = {lu::Reference(".COU"), lu::Reference(".PRO")};
inline constexpr TRequeteTable REQUETES_RELATION_COURS_PROFESSEUR[] = {
    {OP_CREER, LU_CREATION_RELATION_COURS_PROFESSEUR, [](TContexteRequete& r) {
       return r.Reference(0) != 0 && r.Reference(1) != 0 && CreerRelationCoursProfesseur(r.Reference(0), r.Reference(1));
     }}};
// The ident is read straight after the creation, while the new relation is still the current
// record; 0 reports a refusal.
uint32_t CreerRelationCoursProfesseurFichierProfesseur(const uint8_t* article) {
  const TArticleRCP a = ArticleDeOctets<TArticleRCP>(article);
  return CreerRelationCoursProfesseur(a.Cours, a.Professeur) ? TableRelationCoursProfesseur().IdentCourant() : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_COURS_PROFESSEUR = {
    .Extension = ".RCP",
    .Code = 69,
    .Compteur = 70,
    .Famille = 0x47,
    .TailleMemoire = sizeof(TArticleRCP),
    .Champs = ChampRelationCoursProfesseur::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_COURS_PROFESSEUR,
    .Cles = CLES_RELATION_COURS_PROFESSEUR,
    .Depuis = {9, 0, 0, 0},
    .Forme = TFormeDeclaration::ClasseCommeSimple,
    .Classe = "TNetRelationCoursProfesseur",
    .Verificateurs = VERIFICATEURS_RELATION_COURS_PROFESSEUR,
    .ChampsTrace = TRACE_RELATION_COURS_PROFESSEUR,
    .Requetes = REQUETES_RELATION_COURS_PROFESSEUR,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_COURS_PROFESSEUR,
    .CreerAbsentFichierProfesseur = CreerRelationCoursProfesseurFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_COURS_PROFESSEUR));

namespace {
// The relations of a course (key CLE_COURS_PROFESSEUR) or of a teacher (CLE_PROFESSEUR_COURS).
std::vector<uint32_t> RelationsDuCours(uint32_t cours) {
  return NumerosParChamp(TableRelationCoursProfesseur(), CLE_COURS_PROFESSEUR, &TArticleRCP::Cours, cours);
}
std::vector<uint32_t> RelationsDuProfesseur(uint32_t professeur) {
  return NumerosParChamp(TableRelationCoursProfesseur(), CLE_PROFESSEUR_COURS, &TArticleRCP::Professeur,
                           professeur);
}
uint32_t CoursCourantRelation() { return TableCours().Xi() != nullptr ? TableCours().NumeroCourant() : 0; }

}  // namespace

// Started by the course table's start-up.
void InitialiserRelationCoursProfesseur() {
  InitialiserOrdresRelationCoursProfesseur();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_COURS_PROFESSEUR);
  // The teachers of a class's courses are teachers of the class.
  CrochetsProfesseur().CollecterProfesseursDeClasse.Enregistrer(
      "KorRelationCoursProfesseur", [](uint32_t classe, std::vector<uint32_t>& professeurs) {
        // The walk ends before any teacher is looked up, because the look-up repositions the
        // course table that the walk is using. A teacher who has two of the class's courses is
        // added twice.
        std::vector<uint32_t> cours;
        // push_back gives no value, so the comma leaves false as the answer and the walk goes on.
        ParcourirCoursClasse(classe, [&] { return cours.push_back(TableCours().NumeroCourant()), false; });
        for (uint32_t c : cours)
          for (uint32_t p : DonnerProfesseursDeCoursDeReference(c)) professeurs.push_back(p);
      });
  // A new school-year start moves the current week.
  CrochetsCalendrier().RafraichirCalendrier.Enregistrer("KorRelationCoursProfesseur",
                                                         [] { RecalculerDomaineSemaineCourante(IndiceBaseCourante()); });
  ProfesseursDeCoursAutorisation().Installer("KorRelationCoursProfesseur", [](uint32_t cours, std::vector<uint32_t>& professeurs) {
    // `existe` separates a course that was not found from one that has no teacher: both give an
    // empty list, but only the first answers false.
    bool existe = false;
    professeurs = DonnerProfesseursDeCoursDeReference(cours, &existe);
    return existe;
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_COURS_PROFESSEUR, TableRelationCoursProfesseur,
                      DESCRIPTION_RELATION_COURS_PROFESSEUR, ChampRelationCoursProfesseur)

bool RechercherRelationCoursProfesseurParCoursEtProfesseur(uint32_t cours, uint32_t professeur) {
  TArticleRCP m{};
  m.Cours = cours;
  m.Professeur = professeur;
  return TableRelationCoursProfesseur().Rechercher(CLE_COURS_PROFESSEUR, reinterpret_cast<const uint8_t*>(&m));
}

std::string DonnerTexteTraceRelationCoursProfesseur(const TArticleRCP& r) {
  return TexteTraceDeclare(DESCRIPTION_RELATION_COURS_PROFESSEUR, OctetsArticle(r));
}

// ---------------------------------------------------------------- server operations

bool CreerRelationCoursProfesseur(uint32_t cours, uint32_t professeur) {
  TTableDomaine& t = TableRelationCoursProfesseur();
  // Without its Xi the table gives up before the processing bracket opens, so this path sends no
  // answer. Past it, RepondreCreation runs for a refusal, such as a pair already held, as well as
  // for a success.
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  if (ExisteCours(cours) && professeur != 0 && TableProfesseur().Existe(professeur)) {
    TArticleRCP a{};
    a.Cours = cours;
    a.Professeur = professeur;
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  t.RepondreCreation(cree);
  return cree;
}

void SupprimerRelationsDuProfesseur() {
  if (DonnerTableDomaine(".PRO") == nullptr) return;
  LibererReferencesDans(".PRO", TableProfesseur().NumeroCourant(), ".RCP");
}

// ---------------------------------------------------------------- through the orders

bool AjouterProfesseursACours(const std::vector<uint32_t>& professeurs) {
  // The order carries idents, not record numbers, so each teacher is translated first and one
  // whose ident is 0 is dropped.
  TTableauIndices idents;
  for (uint32_t p : professeurs)
    if (const uint32_t ident = TableProfesseur().DonnerIdent(p)) idents.Ajouter(ident);
  return ExecuterOrdreKorVale<TOrdreCreerRelationCoursProfesseur>(CoursCourantRelation(), &idents);
}

bool SupprimerAutresProfesseursDeCours(uint32_t professeur) {
  TTableDomaine& r = TableRelationCoursProfesseur();
  if (r.Xi() == nullptr) return true;
  // One order per relation, stopping at the first that fails; deletions already made stay. With
  // teachers 4, 7 and 9 and 7 to keep, the relations of 4 and 9 go. Passing 0 keeps nobody.
  for (uint32_t relation : RelationsDuCours(CoursCourantRelation())) {
    TArticleRCP a{};
    if (!CopierArticleXi(r.Xi(), relation, &a) || a.Professeur == professeur) continue;
    if (!ExecuterOrdreKorVale<TOrdreSupprimerRelationCoursProfesseur>(relation)) return false;
  }
  return true;
}

void RemplacerProfesseursDeCours(const std::vector<uint32_t>& professeurs, uint32_t professeur) {
  // The additions wait for the deletions: if one of these fails, no teacher is added. An empty
  // list only removes the others.
  if (SupprimerAutresProfesseursDeCours(professeur) && !professeurs.empty()) AjouterProfesseursACours(professeurs);
}

// ---------------------------------------------------------------- walks

bool ParcourirProfesseursDeCours(const TTraitementRelation& traitement) {
  if (TableRelationCoursProfesseur().Xi() == nullptr || DonnerTableDomaine(".PRO") == nullptr) return false;
  // Each relation is made current in turn with the teacher table placed on its teacher, so the
  // callback can read either. During a call the teacher cursor is therefore the walk's, not the
  // caller's.
  return ParcourirLies(TableRelationCoursProfesseur(), RelationsDuCours(CoursCourantRelation()), TableProfesseur(),
                       &TArticleRCP::Professeur, traitement);
}

std::vector<uint32_t> DonnerProfesseursDeCours() {
  std::vector<uint32_t> professeurs;
  ParcourirProfesseursDeCours([&] { return professeurs.push_back(RelationCoursProfesseurCourante().Professeur), false; });
  return professeurs;
}

std::vector<uint32_t> DonnerProfesseursDeCoursDeReference(uint32_t cours, bool* existe) {
  std::vector<uint32_t> professeurs;
  // The lambda answers true even for an empty list, so `lu` says whether the course was reached
  // and nothing about its teachers.
  const bool lu = TableCours().SurReference(cours, [&] { return professeurs = DonnerProfesseursDeCours(), true; });
  if (existe != nullptr) *existe = lu;
  return professeurs;
}

uint32_t DonnerPremierProfesseurDeCours() {
  const std::vector<uint32_t> professeurs = DonnerProfesseursDeCours();
  return professeurs.empty() ? 0 : professeurs.front();
}

bool EstProfesseurDeCours(uint32_t professeur) {
  if (professeur == 0) return false;
  const std::vector<uint32_t> professeurs = DonnerProfesseursDeCours();
  return std::find(professeurs.begin(), professeurs.end(), professeur) != professeurs.end();
}
bool EstProfesseurDeCoursDeReference(uint32_t professeur, uint32_t cours) {
  return cours != 0 && TableCours().SurReference(cours, [&] { return EstProfesseurDeCours(professeur); });
}

bool ProfesseursDeCoursIdentiques(uint32_t cours1, uint32_t cours2) {
  if (cours1 == 0 || cours2 == 0) return false;
  // Sorting makes the order of the relations irrelevant: 9, 4 equals 4, 9. Two existing courses
  // without teachers are identical too, whereas record 0 is never identical to anything.
  std::vector<uint32_t> a = DonnerProfesseursDeCoursDeReference(cours1), b = DonnerProfesseursDeCoursDeReference(cours2);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

std::string DonnerNomsProfesseursDeCours(bool option1, const std::string& separateur, int32_t option2) {
  std::string texte;
  for (uint32_t p : DonnerProfesseursDeCours()) {
    if (!texte.empty()) texte += separateur;
    texte += DonnerNomProfesseurDeReference(p, option1, option2);
  }
  return texte;
}

uint32_t DonnerNombreProfesseursDeCours() { return static_cast<uint32_t>(DonnerProfesseursDeCours().size()); }

bool ParcourirCoursDuProfesseur(const TTraitementRelation& traitement) {
  if (TableRelationCoursProfesseur().Xi() == nullptr || DonnerTableDomaine(".PRO") == nullptr) return false;
  return ParcourirLies(TableRelationCoursProfesseur(), RelationsDuProfesseur(TableProfesseur().NumeroCourant()),
                       TableCours(), &TArticleRCP::Cours, traitement);
}

bool ParcourirTousCoursDuProfesseur(const TTraitementRelation& traitement) {
  if (DonnerTableDomaine(".PRO") == nullptr) return false;
  // Read once before the walk, because EstProfesseurDeCours takes the teacher table through the
  // teachers of each course; reading the cursor inside the walk could give another teacher.
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  TArticleCours m{};
  // The zero model is the starting point on key 7 and the filter accepts every record, so courses
  // come in that key's order, where ParcourirCoursDuProfesseur goes through the teacher's
  // relations instead. `traitement` is called for the teacher's courses alone, and its true stops
  // the walk.
  return TableCours().ParcourirDepuis(
      7, reinterpret_cast<const uint8_t*>(&m), [](const uint8_t*) { return true; },
      [&] { return EstProfesseurDeCours(professeur) && traitement(); });
}

bool ParcourirCoursDuProfesseurDeSemaine(int32_t semaine, const TTraitementRelation& traitement) {
  return ParcourirTousCoursDuProfesseur([&] {
    if (!EstSemaineDansDomaine(CoursCourant().Domaine, semaine)) return false;
    // Being cancelled is not enough to be passed over: the course is skipped only when a
    // remplacement or a permanence also takes its place that week. One that meets the first test
    // and neither of the others still reaches `traitement`.
    if (EstCoursAnnuleOuRemplaceSemaine(semaine) &&
        (EstCoursRemplaceParRemplacement(semaine, true, false) || EstCoursRemplaceParPermanence(semaine, true, false)))
      return false;
    return traitement();
  });
}

bool ParcourirCoursDuProfesseurEntrePlaces(const std::function<bool(int32_t semaine)>& traitement, int32_t placeDebut,
                                           int32_t placeFin, bool avecAnnules, bool avecSemaine) {
  const TFenetrePlaces f = DonnerFenetrePlaces(placeDebut, placeFin);
  // An inverted window holds no week, and answers false like a walk that was never stopped.
  if (f.DerniereSemaine < f.PremiereSemaine) return false;
  return ParcourirCoursDuProfesseur([&] {
    for (int32_t w = f.PremiereSemaine; w <= f.DerniereSemaine; ++w) {
      if (!EstOccurrenceCoursDansFenetre(f, w) || (!avecAnnules && EstCoursAnnuleOuRemplaceSemaine(w))) continue;
      // The callback runs once per week kept, not once per course: over weeks 5 to 7, all in the
      // window, it gets 5, 6, 7 with `avecSemaine` and 0 three times without. True leaves the week
      // loop and ends the walk over courses too.
      if (traitement(avecSemaine ? w : 0)) return true;
    }
    return false;
  });
}

// ---------------------------------------------------------------- the current week

namespace {
// Written by RecalculerDomaineSemaineCourante alone; others see it through a const reference,
// which follows later recalculations, so a value to be compared must be copied.
TSemaineCouranteCours g_semaineCouranteCours;
}  // namespace

const TSemaineCouranteCours& DonnerSemaineCouranteCours() { return g_semaineCouranteCours; }

void RecalculerDomaineSemaineCourante(int32_t base) {
  const TypeDomaineHebdomadaire domaine = DonnerDomaineSemaineCourante(base);
  TSemaineCouranteCours& s = g_semaineCouranteCours;
  // An unchanged domain stops here, without touching the dates or calling the display.
  if (domaine == s.Domaine) return;
  s.Domaine = domaine;
  DonnerDatesDuDomaine(base, domaine, s.Debut, s.Fin);
  // The state is complete before the hooks are called, so one that reads
  // DonnerSemaineCouranteCours gets the new week. Both hooks are tested before use because they
  // may be unfilled, and the dates are passed on only when ModeAffichage answers 2.
  const TCrochetsSemaineCouranteCours& k = CrochetsSemaineCouranteCours();
  if (k.ModeAffichage && k.ModeAffichage() == 2 && k.DefinirDatesPeriodeCourante)
    k.DefinirDatesPeriodeCourante(s.Debut, s.Fin);
}

}  // namespace korvale
