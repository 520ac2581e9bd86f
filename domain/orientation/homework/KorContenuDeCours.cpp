/*
 * Holds the table of course contents and the rules that keep one course from having two contents
 * with exactly the same weeks. A request row decodes its fields, then calls a public routine that
 * tests the rule and writes through the table. Most routines read or change the table's current
 * record, so a caller has to make the right content current first. Initialisation registers the
 * table, sets what a deletion takes along, and installs the hooks through which courses and
 * absence conversion reach the contents. Routines that move or delete several contents collect the
 * record numbers before they touch a record.
 */
#include "domain/orientation/homework/KorContenuDeCours.h"

#include <algorithm>

#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorConversionAbsencesProfesseur.h"
#include "domain/structure/KorCours.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// The three references carry the Effacer rule: when the category, long text or course they name is
// deleted, the field returns to 0 and the content itself stays.
#define CHAMPS_CONTENU_DE_COURS(X)                                                                        \
  X(Ident, champ::Valeur) X(Titre, champ::Texte) X(Categorie, champ::Reference(".CCT").Effacer())                  \
  X(Texte, champ::Reference(".TLG").Effacer()) X(Cours, champ::Reference(".COU").Effacer()) X(Semaines, champ::Valeur)      \
  X(Publie, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampContenuDeCours, TArticleContenuDeCours, CHAMPS_CONTENU_DE_COURS)
#undef CHAMPS_CONTENU_DE_COURS

namespace {
namespace ChpCDC = ChampContenuDeCours;
using TArticleCDC = TArticleContenuDeCours;

// Number of the key declared first in CLES_CONTENU, ordered by course and then by weeks; a change
// to that list must keep this number true.
inline constexpr int32_t CLE_COURS = 2;

// Another content than record `numero` holds course `cours` and exactly week set `semaines`.
bool EstPrisParAutre(uint32_t cours, const TypeDomaineHebdomadaire& semaines, uint32_t numero) {
  TArticleCDC modele{};
  modele.Cours = cours;
  modele.Semaines = semaines;
  // The walk starts at the model on key 2, and the lambda compares the weeks byte for byte because
  // the key's comparer does not see weeks outside 1..52. The caller's own record does not count:
  // saving record 12 again with its own course and weeks finds only 12 and is accepted.
  for (uint32_t autre : TableContenuDeCours().NumerosDepuis(CLE_COURS, &modele, [&](const uint8_t* octets) {
         const TArticleCDC a = ArticleDeOctets<TArticleCDC>(octets);
         return a.Cours == cours && a.Semaines == semaines;
       }))
    if (autre != numero) return true;
  return false;
}

bool CreerContenuRecu(TContexteRequete& r) {
  TypeDomaineHebdomadaire semaines;
  // The request's layout gives 7 bytes here, which is also the size of the week set in the record,
  // so the copy fills the set entirely.
  std::copy_n(r.Octets(2), sizeof semaines.Octets, semaines.Octets);
  return CreerContenuDeCours(r.Texte(0), r.Reference(1), semaines);
}

bool ModifierContenuRecu(TContexteRequete& r) {
  TTableDomaine& t = r.Table();
  TArticleCDC a{};
  // The file record has 280 bytes against 284 in memory: the 4 bytes of the position are not sent,
  // and stay zero in this copy.
  t.VersMemoire(t.DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Modification);
  return ModifierContenuDeCoursCourant(a);
}

// An ident that names no course is refused, as every reference a request sets.
bool ModifierCoursContenuRecu(TContexteRequete& r) {
  // Ident 0 is let through and detaches the content from its course; a nonzero ident whose
  // reference comes out as 0 was not found.
  if (r.Ident(0) != 0 && r.Reference(0) == 0) return false;
  return ModifierCoursContenuDeCoursCourant(r.Reference(0));
}

// The key alone does not settle whether two week sets are the same, since its comparer leaves out
// some bits. Code that needs exact equality compares the bytes again after a search on it.
inline constexpr TCleTable CLES_CONTENU[] = {{false,
                                              {KORVALE_SEGMENT(TArticleCDC, Cours, ComparerCardinaux),
                                               KORVALE_SEGMENT(TArticleCDC, Semaines, ComparerDomaines)}}};
inline constexpr TDispositionFichier DISPOSITIONS_CONTENU[] = {{.Taille = TAILLE_FICHIER_CONTENU_DE_COURS}};
// These fields are written directly, without a test. The course, 0x0203, is kept out of this list
// and has its own row, because changing it can break the rule on equal week sets.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_CONTENU[] = {{0x0201, ChpCDC::Titre},
                                                                {0x0202, ChpCDC::Categorie},
                                                                {0x0204, ChpCDC::Texte},
                                                                {0x0205, ChpCDC::Publie}};
// The readers address these fields by index: title 0, course 1, weeks 2. Inserting a field means
// renumbering them in CreerContenuRecu.
inline constexpr TChampRequete LU_CREATION_CONTENU[] = {lu::Texte(255), lu::Reference(".COU"), lu::Octets(7),
                                                        lu::Bourrage(1)};
inline constexpr TChampRequete LU_COURS_CONTENU[] = {lu::Reference(".COU")};
inline constexpr TRequeteTable REQUETES_CONTENU[] = {
    {OP_CREER, LU_CREATION_CONTENU, CreerContenuRecu},
    {OP_MODIFIER_ARTICLE, lu::UN_ARTICLE, ModifierContenuRecu, TFormeRequete::Parametre},
    {0x0203, LU_COURS_CONTENU, ModifierCoursContenuRecu, TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerContenuDeCoursCourant>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, SupprimerTousRequete<SupprimerContenuDeCoursCourant>},
    {0x0302, {}, SupprimerIdentsRequete<SupprimerContenuDeCoursCourant>}};
// A teachers' file's contents: matched by ident, else created (or the base's of that course
// and weeks).
uint32_t CreerContenuFichierProfesseur(const uint8_t* article) {
  const TArticleCDC a = ArticleDeOctets<TArticleCDC>(article);
  const bool cree = CreerContenuDeCours(a.Titre.Lire(), a.Cours, a.Semaines);
  // The condition groups as (created or found). After a refused creation the search makes the
  // existing content current, so its ident is returned; 0 remains for a creation that failed with
  // no such content in the table.
  return cree || RechercherContenuDeCours(a.Cours, a.Semaines) ? TableContenuDeCours().IdentCourant() : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_CONTENU_DE_COURS = {
    .Extension = ".CDC",
    .Code = 139,
    .Compteur = 143,
    .Famille = 0x91,
    .RequetesChamps = CHAMPS_MODIFIES_CONTENU,
    .TailleMemoire = sizeof(TArticleCDC),
    .Champs = ChpCDC::CHAMPS,
    .Dispositions = DISPOSITIONS_CONTENU,
    .Cles = CLES_CONTENU,
    .CreerParDefaut = [] {},  // a base starts without contents
    .Requetes = REQUETES_CONTENU,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 1,
    .CreerAbsentFichierProfesseur = CreerContenuFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_CONTENU_DE_COURS));

void InitialiserContenuDeCours() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_CONTENU_DE_COURS);
  // Its homework (by their field's rule) and links first, then its description.
  t.DefinirCascadeSuppression([] {
    // The number is taken once at the start, and the later steps use it instead of the current
    // record, which the work on homework and links could move.
    const uint32_t numero = TableContenuDeCours().NumeroCourant();
    LibererReferencesDans(".CDC", numero, ".TAF");
    CrochetsContenuDeCours().SupprimerDependants.Executer(numero);
    // The long text's number is copied to a local before that text is deleted, so the step does
    // not depend on the reference field afterwards.
    const uint32_t texte = CopieArticle<TArticleCDC>(TableContenuDeCours(), numero).Texte;
    if (texte != 0) SupprimerTexteLong(texte);
  });

  TCrochetsCours& cours = CrochetsCours();
  // This hook counts only contents that meet the given weeks. EstUtilise below passes true for
  // `tous`, so its empty week set is not compared and a content in any week makes the course used.
  cours.AContenu.Installer("KorContenuDeCours", [](uint32_t c, const TypeDomaineHebdomadaire& domaine) {
    return !DonnerContenusDuCours(c, domaine, false).empty();
  });
  cours.EstUtilise.Installer("KorContenuDeCours",
                             [](uint32_t c) { return !DonnerContenusDuCours(c, {}, true).empty(); });
  cours.SupprimerContenus.Enregistrer("KorContenuDeCours", SupprimerContenusDuCours);
  cours.ListerContenus.Installer("KorContenuDeCours", [](uint32_t c, const TypeDomaineHebdomadaire& domaine,
                                                         bool tous, std::vector<uint32_t>& contenus) {
    // The numbers are added to the caller's list, and what it already holds is kept.
    for (uint32_t n : DonnerContenusDuCours(c, domaine, tous)) contenus.push_back(n);
  });
  // A content that the other course already holds for its weeks stays where it is.
  cours.RendreContenus.Installer("KorContenuDeCours", [](uint32_t de, uint32_t vers) {
    // The list is complete before the first move: changing a content's course changes its place on
    // key 2, the very key the listing walks. The step answers false so that a refused move does
    // not stop the others.
    TableContenuDeCours().ParcourirNumeros(DonnerContenusDuCours(de, {}, true), [vers] {
      ModifierCoursContenuDeCoursCourant(vers);
      return false;
    });
  });
  CrochetsConversionAbsencesProfesseur().DeplacerContenus.Installer(
      "KorContenuDeCours", [](uint32_t normal, uint32_t nouveau, int32_t semaine) {
        TableContenuDeCours().ParcourirNumeros(DonnerContenusDuCours(normal, {}, true), [=] {
          // A content moves whole or not at all, by its first week. For week 12, weeks {12, 13} go
          // to the new course while {11, 12} stay on the normal one.
          if (TMethodesDomaine::DonnerPremiereSemaine(ContenuDeCoursCourant().Semaines) == semaine)
            ModifierCoursContenuDeCoursCourant(nouveau);
          return false;
        });
      });
}

// Expands the list in the header into the table accessor, the current-record accessor, the plain
// field changes and the deletion routines used throughout this unit.
KORVALE_DEFINIR_ALIAS(ALIAS_CONTENU_DE_COURS, TableContenuDeCours, DESCRIPTION_CONTENU_DE_COURS, ChpCDC)

TypeDomaineHebdomadaire ToutesLesSemaines() {
  TypeDomaineHebdomadaire annee;
  // The full set sorts first because the comparer favours the set that holds the first differing
  // week. Against {1, 2}, the first difference is week 3, held by the full set, so it comes
  // before.
  for (int32_t s = 1; s <= 52; ++s) annee.Ajouter(s);
  return annee;
}

bool CreerContenuDeCours(std::string_view titre, uint32_t cours, const TypeDomaineHebdomadaire& semaines) {
  TTableDomaine& t = TableContenuDeCours();
  // A null Xi ends the creation before the search, and without going through RefuserCreation.
  if (t.Xi() == nullptr) return false;
  // A successful search also makes the holder of these weeks the current content, and it is still
  // current when the refusal is reported.
  if (RechercherContenuDeCours(cours, semaines)) {
    t.RefuserCreation();
    return false;
  }
  // What is not set below stays zero: the new content starts with no category, no description and
  // unpublished.
  TArticleCDC a{};
  a.Titre.Ecrire(titre);
  a.Cours = cours;
  a.Semaines = semaines;
  return t.Creer(OctetsArticle(a));
}

bool ModifierContenuDeCoursCourant(const TArticleContenuDeCours& article) {
  TTableDomaine& t = TableContenuDeCours();
  // Course and weeks are tested together as they will be after the change, since either or both
  // may differ from the current record.
  if (EstPrisParAutre(article.Cours, article.Semaines, t.NumeroCourant())) return false;
  return t.ModifierArticle(OctetsArticle(article), OP_MODIFIER_ARTICLE, false);
}
bool ModifierCoursContenuDeCoursCourant(uint32_t cours) {
  TTableDomaine& t = TableContenuDeCours();
  // The weeks come from the current record and only the course is new. Course 0 goes through the
  // same test as any other.
  if (EstPrisParAutre(cours, ContenuDeCoursCourant().Semaines, t.NumeroCourant())) return false;
  return t.ModifierChamp(ChpCDC::Cours, &cours, 0x0203);
}

void SupprimerContenusDuCours(uint32_t cours) {
  TListeNumerosLocale liste;
  for (uint32_t n : DonnerContenusDuCours(cours, {}, true)) AjouterDansListeNumeros(n, liste.liste);
  TableContenuDeCours().SupprimerListeAvec(liste.liste, SupprimerContenuDeCoursCourant);
}

bool RechercherContenuDeCours(uint32_t cours, const TypeDomaineHebdomadaire& semaines) {
  TArticleCDC modele{};
  modele.Cours = cours;
  modele.Semaines = semaines;
  // The key's comparer ignores the weeks outside 1..52: the found record must equal on all bytes.
  return TableContenuDeCours().Rechercher(CLE_COURS, OctetsArticle(modele)) &&
         ContenuDeCoursCourant().Cours == cours && ContenuDeCoursCourant().Semaines == semaines;
}

bool ParcourirContenusDeCoursDuCours(uint32_t cours, const std::function<bool()>& traitement) {
  TArticleCDC modele{};
  modele.Cours = cours;
  modele.Semaines = ToutesLesSemaines();
  // Key 2 sorts by course first, so the walk starts at the course's earliest possible entry and
  // ends at the first record of another course. For course 7 it begins at (7, all weeks) and stops
  // on reaching course 8.
  return TableContenuDeCours().ParcourirDepuis(
      CLE_COURS, OctetsArticle(modele),
      [cours](const uint8_t* octets) { return ArticleDeOctets<TArticleCDC>(octets).Cours == cours; },
      traitement);
}
std::vector<uint32_t> DonnerContenusDuCours(uint32_t cours, const TypeDomaineHebdomadaire& domaine, bool tous) {
  std::vector<uint32_t> contenus;
  if (TableContenuDeCours().Xi() == nullptr) return contenus;
  ParcourirContenusDeCoursDuCours(cours, [&] {
    // `tous` is tested first, so callers may pass an empty week set with it. Without it an empty
    // set selects nothing, while {4, 5} selects a content of weeks {3, 4}.
    if (tous || !IntersecterDomaines(ContenuDeCoursCourant().Semaines, domaine).EstVide())
      contenus.push_back(TableContenuDeCours().NumeroCourant());
    return false;
  });
  return contenus;
}

TDateTime DonnerFinCoursSemaines(uint32_t cours, const TypeDomaineHebdomadaire& semaines) {
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(semaines);
  // A first week below 1 covers a week set with no usable week. The 0 returned here is what
  // EstContenuDeCoursPublieOuPasse takes as "no end known".
  if (cours == 0 || semaine < 1 || !ExisteCours(cours)) return 0;
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  const int32_t place = int32_t(c.Place);
  // The slot's date and a time of day are added. A course at slot 20 with duration 4 fills slots
  // 20 to 23, so the time is asked for slot 24.
  return DonnerDateDePlace(DonnerPlaceAnnuelle(place, semaine)) +
         HeureTexteVersDateTime(DonnerLibelleHeureLimitePlace(place + int32_t(c.Duree)));
}

bool EstContenuDeCoursPublieOuPasse() {
  const TArticleCDC& c = ContenuDeCoursCourant();
  if (c.Publie != 0) return true;
  const TDateTime fin = DonnerFinCoursSemaines(c.Cours, c.Semaines);
  // Without a known end an unpublished content does not count as past; at the exact moment of the
  // end it does not either.
  return fin != 0 && MaintenantCalendrier() > fin;
}

bool EstContenuDeCoursVide() {
  const TArticleCDC& c = ContenuDeCoursCourant();
  if (c.Categorie != 0 || c.Texte != 0 || !c.Titre.EstVide()) return false;
  bool utilise = false;
  // The record's own fields are tested first, so the hook runs only for a content that looks
  // empty. Handlers set the flag to true, hence the false start value.
  CrochetsContenuDeCours().Dependants.Executer(TableContenuDeCours().NumeroCourant(), utilise);
  return !utilise;
}

bool ContenuDeCoursConcerneSemaines(uint32_t contenu, const TypeDomaineHebdomadaire& semaines) {
  // Existence is tested before the record is copied, so an unknown number gives false.
  return TableContenuDeCours().Existe(contenu) && contenu != 0 &&
         !IntersecterDomaines(CopieArticle<TArticleCDC>(TableContenuDeCours(), contenu).Semaines, semaines).EstVide();
}

bool ContenuDeCoursATravailPourDate(double date) {
  const auto& crochet = CrochetsContenuDeCours().ATravailPourDate;
  // As long as no unit has filled the hook, no content has homework due.
  return crochet && crochet(TableContenuDeCours().NumeroCourant(), date);
}

bool ExisteTravailAFaireDuCoursPourDate(uint32_t cours, uint32_t professeur, double date) {
  // Written as a negation so that a NaN date is refused too.
  if (cours == 0 || !(date > 0) || !ExisteCours(cours)) return false;
  // The model is a copy because the walks below make other courses current; `c` in the lambda
  // refers to those.
  const TArticleCours modele = CopieArticle<TArticleCours>(TableCours(), cours);
  TTableDomaine::TPosition position(TableCours());
  const auto compte = [&] {
    const TArticleCours& c = CoursCourant();
    // Group must match even in a walk by class: for a model of class 3 without group, a course of
    // class 3 with group 2 is passed over. False means continue with the next course.
    if (c.Matiere != modele.Matiere || c.Classe != modele.Classe || c.Groupe != modele.Groupe) return false;
    if (professeur != 0 && !EstProfesseurDeCours(professeur)) return false;
    // True from the first matching homework ends both the inner and the outer walk, and becomes
    // the answer.
    return ParcourirContenusDeCoursDuCours(TableCours().NumeroCourant(),
                                           [date] { return ContenuDeCoursATravailPourDate(date); });
  };
  // A course with both a class and a group is searched through its class; one with neither has no
  // walk and answers false.
  if (modele.Classe != 0) return ParcourirCoursClasse(modele.Classe, compte);
  if (modele.Groupe != 0) return ParcourirCoursGroupe(modele.Groupe, compte);
  return false;
}

void DonnerContenusDeCoursHorsSemainesDuCours(std::vector<std::pair<uint32_t, uint32_t>>& association) {
  ParcourirContenusDeCours([&] {
    const TArticleCDC& c = ContenuDeCoursCourant();
    // Contents without course are left out. A content with an empty week set is reported, as its
    // intersection is empty whatever the course's weeks are.
    if (c.Cours != 0 && IntersecterDomaines(c.Semaines, DonnerDomaineCours(c.Cours)).EstVide())
      association.emplace_back(c.Cours, TableContenuDeCours().NumeroCourant());
    return false;
  });
}

void NettoyerContenusDeCoursApresChargement() {
  // The numbers are gathered before the first deletion, which would otherwise change the table
  // under the walk.
  for (uint32_t n : TableContenuDeCours().Numeros(0, [] { return ContenuDeCoursCourant().Cours == 0; }))
    SupprimerContenuDeCoursParNumero(n);
}

std::string DonnerTexteContenuDeCours() {
  std::string texte;
  if (ContenuDeCoursCourant().Texte != 0) LireTexteLong(ContenuDeCoursCourant().Texte, texte);
  return texte;
}
KORVALE_DEFINIR_ALIAS(ALIAS_CONTENU_DE_COURS_CATEGORIE, TableContenuDeCours, DESCRIPTION_CONTENU_DE_COURS, ChpCDC)

}  // namespace korvale
