/*
 * Keeps running weighted sums of assignment results for each teacher, subject family and level,
 * and can make them again from the assignments. The hooks filled at start-up bring in the changes:
 * an assignment's old and new results, a created or deleted service, a class whose level changed.
 * Each path finds the record through a service, which gives the triple, and leaves the table
 * positioned on it. The update then copies that current record, changes the sums in the copy and
 * writes it back once. The positioning must therefore come right before the read, and a
 * `TPosition` guards the caller's own place in the table.
 */
#include "domain/grades/KorRelationProfMetaMatiere.h"

#include <set>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_RPM(X)                                                                                       \
  X(Ident, champ::Valeur) X(Professeur, champ::Reference(".PRO").Effacer()) X(MetaMatiere, champ::Reference(".MTM").Effacer()) \
      X(Niveau, champ::Reference(".NIV").Effacer()) X(SommeMoyennes, champ::Valeur) X(SommeEcartsDessus, champ::Valeur)  \
          X(SommeEcartsDessous, champ::Valeur) X(SommeCoefficients, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationProfMetaMatiere, TArticleRelationProfMetaMatiere, CHAMPS_RPM)
#undef CHAMPS_RPM

namespace {
namespace CRPM = ChampRelationProfMetaMatiere;
using ARPM = TArticleRelationProfMetaMatiere;

// Eight fields of 4 bytes make the 32 bytes on file. The record in memory has 36, because it
// begins with `Position`, which is not in the field list.
constexpr TDispositionFichier DISPOSITIONS_RPM[] = {{.Taille = 32}};
// The searches below number these keys from 2: key 2 is the unique triple, key 4 starts with the
// teacher and serves the walk of one teacher's records. Reordering the entries would break the
// numbers passed to `Rechercher` and `NumerosParChamp`.
constexpr TCleTable CLES_RPM[] = {
    {true,
     {KORVALE_SEGMENT(ARPM, MetaMatiere, ComparerCardinaux), KORVALE_SEGMENT(ARPM, Niveau, ComparerCardinaux),
      KORVALE_SEGMENT(ARPM, Professeur, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(ARPM, MetaMatiere, ComparerCardinaux), KORVALE_SEGMENT(ARPM, Professeur, ComparerCardinaux),
      KORVALE_SEGMENT(ARPM, Niveau, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(ARPM, Professeur, ComparerCardinaux), KORVALE_SEGMENT(ARPM, MetaMatiere, ComparerCardinaux)}}};
// 0x0100: the idents of the teacher, the subject family and the level, each required.
constexpr TChampRequete LU_CREATION_RPM[] = {lu::Reference(".PRO"), lu::Reference(".MTM"), lu::Reference(".NIV")};
constexpr TRequeteTable REQUETES_RPM[] = {
    {0x0100, LU_CREATION_RPM, [](TContexteRequete& r) {
       // The references are taken in the order of `LU_CREATION_RPM`, which is also the order of
       // the parameters; the two lists must change together.
       return CreerStatistiqueProfesseur(r.Reference(0), r.Reference(1), r.Reference(2));
     }}};

// A mono-file record whose teacher, family or level the base does not hold is dropped.
bool GarderStatistiqueLue(const uint8_t* article) {
  const ARPM a = ArticleDeOctets<ARPM>(article);
  return a.Professeur != 0 && a.MetaMatiere != 0 && a.Niveau != 0;
}
void ApresCompteurReleveRPM() { ReconstruireStatistiques(); }
}  // namespace

// Code 22 is also the number given to `AjouterCorrespondanceIdent` when a teacher's file is read,
// so both must stay equal.
inline constexpr TDescriptionTable DESCRIPTION_RPM = {.Extension = ".RPM",
                                                      .Code = 22,
                                                      .Compteur = 19,
                                                      .Famille = 0x1B,
                                                      .TailleMemoire = sizeof(ARPM),
                                                      .Champs = CRPM::CHAMPS,
                                                      .Dispositions = DISPOSITIONS_RPM,
                                                      .Cles = CLES_RPM,
                                                      .ApresCompteurReleve = ApresCompteurReleveRPM,
                                                      .GarderMonoFichier = GarderStatistiqueLue,
                                                      .Requetes = REQUETES_RPM};
static_assert(EstDescriptionValide(DESCRIPTION_RPM));

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_PROF_META_MATIERE, TableRelationProfMetaMatiere, DESCRIPTION_RPM, CRPM)

namespace {

// The hooks stay registered whether or not the table is there, so the routines they reach test
// this before they touch a record.
bool TableRPMPresente() { return TableRelationProfMetaMatiere().Xi() != nullptr; }

// The sums are grade sum words: a subtraction that would go below 0 gives 0.
int32_t Soustraire(int32_t somme, TCumulNotes valeur) {
  // Equal values give 0 through the second branch, so the strict test loses nothing: 300 less 300
  // is 0, and 300 less 500 is 0 as well.
  const TCumulNotes s = TCumulNotes(somme);
  return s > valeur ? int32_t(DonnerEcartCumuls(s, valeur)) : 0;
}
int32_t Ajouter(int32_t somme, TCumulNotes valeur) { return int32_t(AjouterCumuls(TCumulNotes(somme), valeur)); }

// Adds (or takes away) the contribution of (average, gaps) `v` with coefficient `c`.
void Contribuer(ARPM& a, const int16_t v[3], uint16_t c, bool ajouter) {
  // The order of these pointers must match that of `v`: average, gap above, gap below. The callers
  // fill their arrays in the same order.
  int32_t* sommes[3] = {&a.SommeMoyennes, &a.SommeEcartsDessus, &a.SommeEcartsDessous};
  for (int i = 0; i < 3; ++i) {
    const TCumulNotes p = MultiplierNotes(TNote(v[i]), c);
    *sommes[i] = ajouter ? Ajouter(*sommes[i], p) : Soustraire(*sommes[i], p);
  }
  // The coefficient is summed as it is, without a product, which lets `ModifierResultatsDevoir`
  // compare this sum directly with an assignment's coefficient.
  a.SommeCoefficients = ajouter ? Ajouter(a.SommeCoefficients, c) : Soustraire(a.SommeCoefficients, c);
}

// A teacher's file: created afresh (zero sums) for an unknown triple, the file's ident standing
// for the new record; an existing triple is left alone.
void LireStatistiquesFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableRelationProfMetaMatiere();
  t.LireArticlesMonoFichier(flux, nombre, version, [&t](const uint8_t* article, uint32_t identFichier) {
    const ARPM lu = ArticleDeOctets<ARPM>(article);
    // The test for unknown references comes first, so such a record does not reach the creation.
    // Only the triple is passed on, hence the zero sums. The correspondence has to be added at
    // once, while the new record is still the current one that `IdentCourant` reads.
    if (GarderStatistiqueLue(article) && CreerStatistiqueProfesseur(lu.Professeur, lu.MetaMatiere, lu.Niveau))
      AjouterCorrespondanceIdent(22, int32_t(identFichier), int32_t(t.IdentCourant()));
  });
}

// The teachers of the class's services: their records follow the class's new level.
void ReconstruireProfesseursDeClasse(uint32_t classe, uint32_t, uint32_t) {
  if (!TableRPMPresente()) return;
  // The teachers are gathered before any rebuild, because a rebuild walks the services itself and
  // would disturb the walk in progress. The set also makes a teacher with several services in the
  // class be rebuilt once.
  std::set<uint32_t> professeurs;
  ParcourirServicesDeClasse(classe, true, [&] {
    if (ServiceCourant().Professeur != 0) professeurs.insert(ServiceCourant().Professeur);
    return false;
  });
  for (uint32_t p : professeurs) ReconstruireStatistiquesProfesseur(p);
}

}  // namespace

void InitialiserRelationProfMetaMatiere() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_RPM);
  // The detour replaces the ordinary mono-file reading only while a teacher's file is being read;
  // otherwise `GarderStatistiqueLue` filters the records.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireStatistiquesFichierProfesseur);
  CrochetsDevoir().ModifierResultats.Enregistrer("KorRelationProfMetaMatiere", ModifierResultatsDevoir);
  // A new service gets its record at once, with zero sums, before it has an assignment. If its
  // teacher, family or level is 0 the creation is refused, and the hook ignores that answer.
  CrochetsService().ServiceCree.Enregistrer("KorRelationProfMetaMatiere", [](uint32_t service) {
    if (TableRPMPresente()) PositionnerStatistiqueDuService(service, true);
  });
  CrochetsService().SupprimerStatistiquesService.Enregistrer("KorRelationProfMetaMatiere",
                                                             SupprimerStatistiqueDuService);
  CrochetsClasse().NiveauChange.Enregistrer("KorRelationProfMetaMatiere", ReconstruireProfesseursDeClasse);
}

bool CreerStatistiqueProfesseur(uint32_t professeur, uint32_t metaMatiere, uint32_t niveau) {
  TTableDomaine& t = TableRelationProfMetaMatiere();
  if (professeur == 0 || metaMatiere == 0 || niveau == 0 || !ExisteDansTableDomaine(".PRO", professeur) ||
      !ExisteDansTableDomaine(".MTM", metaMatiere) || !ExisteDansTableDomaine(".NIV", niveau)) {
    t.RefuserCreation();
    return false;
  }
  // The sums start at 0 from the initialisation. A triple already present is not looked for here:
  // the unique key makes `Creer` fail.
  ARPM a{};
  a.Professeur = professeur;
  a.MetaMatiere = metaMatiere;
  a.Niveau = niveau;
  return t.Creer(OctetsArticle(a));
}

// Only the three fields of key 2 matter in the model. On success the found record is current, and
// the callers rely on that.
bool PositionnerStatistiqueProfesseur(uint32_t professeur, uint32_t metaMatiere, uint32_t niveau) {
  ARPM modele{};
  modele.Professeur = professeur;
  modele.MetaMatiere = metaMatiere;
  modele.Niveau = niveau;
  return TableRPMPresente() && TableRelationProfMetaMatiere().Rechercher(2, OctetsArticle(modele));
}
bool PositionnerStatistiqueDuService(uint32_t service, bool creer) {
  TArticleService s{};
  if (!LireService(service, s)) return false;
  const uint32_t famille = DonnerMatiereDeReferenceService(service), niveau = DonnerNiveauDeService(service);
  // The search comes before the creation, so an existing record keeps its sums. Both branches
  // leave the wanted record current when they succeed.
  return PositionnerStatistiqueProfesseur(s.Professeur, famille, niveau) ||
         (creer && CreerStatistiqueProfesseur(s.Professeur, famille, niveau));
}
void SupprimerStatistiqueDuService(uint32_t service) {
  TArticleService s{};
  if (!TableRPMPresente() || !LireService(service, s) || s.Professeur == 0) return;
  const uint32_t famille = DonnerMatiereDeReferenceService(service), niveau = DonnerNiveauDeService(service);
  // Two services share a record when family and level agree; the teacher is compared separately in
  // the walk.
  const auto memeCase = [&](uint32_t autre) {
    return DonnerMatiereDeReferenceService(autre) == famille && DonnerNiveauDeService(autre) == niveau;
  };
  // The teacher's walk also brings the other teachers' services of a co-taught main service.
  if (ParcourirServicesDeProfesseur(s.Professeur, [&] {
        const uint32_t autre = TableService().NumeroCourant();
        return autre != service && ServiceCourant().Professeur == s.Professeur && memeCase(autre);
      }))
    return;
  // The guard is set only once the deletion is decided, and keeps the caller's place in the table
  // through the search and the deletion.
  TTableDomaine::TPosition position(TableRelationProfMetaMatiere());
  if (PositionnerStatistiqueProfesseur(s.Professeur, famille, niveau)) SupprimerStatistiqueProfesseur();
}
bool PositionnerStatistiqueDuDevoir(uint32_t devoir, bool creer) {
  const uint32_t premier = DonnerPremierServiceDuDevoir(devoir);
  return premier != 0 && PositionnerStatistiqueDuService(premier, creer);
}
bool ParcourirStatistiquesDuProfesseur(uint32_t professeur, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationProfMetaMatiere();
  if (!TableRPMPresente()) return false;
  // The record numbers are collected before the walk starts, so `traitement` may delete the
  // current record, as the rebuild does.
  return t.ParcourirNumeros(NumerosParChamp(t, 4, &ARPM::Professeur, professeur), traitement);
}

void ModifierResultatsDevoir(uint32_t devoir, const int16_t avant[3], const int16_t apres[3], uint16_t coefAvant,
                             uint16_t coefApres) {
  // The average alone decides whether a side counts; the gaps beside a code average are ignored.
  // With no real average on either side there is nothing to change.
  const bool ancien = EstNoteReelle(TNote(avant[0])), nouveau = EstNoteReelle(TNote(apres[0]));
  if ((!ancien && !nouveau) || !TableRPMPresente()) return;
  TTableDomaine::TPosition position(TableRelationProfMetaMatiere());
  // With different coefficients a missing record stays missing, and the change is dropped here.
  if (!PositionnerStatistiqueDuDevoir(devoir, coefAvant == coefApres)) return;
  ARPM a = StatistiqueProfesseurCourante();
  // The only contributor leaves zero sums behind, whatever rounding the products carried.
  if (ancien) {
    // With a coefficient sum of 300 and `coefAvant` at 100, the old products are subtracted and
    // 200 remains. With a sum of 100 the assignment was alone, and all four sums are set to 0.
    if (a.SommeCoefficients == int32_t(coefAvant))
      a.SommeMoyennes = a.SommeEcartsDessus = a.SommeEcartsDessous = a.SommeCoefficients = 0;
    else
      Contribuer(a, avant, coefAvant, false);
  }
  // The new contribution must come after the old one is out: added first, it would raise the
  // coefficient sum and spoil the test for a single contributor.
  if (nouveau) Contribuer(a, apres, coefApres, true);
  ModifierStatistiqueProfesseur(a);
}

// This adds without taking anything out, so calling it twice for one assignment counts it twice.
// The rebuild may use it because it deletes the teacher's records first.
void AjouterResultatsDevoir(uint32_t devoir) {
  const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), devoir);
  if (!TableRPMPresente() || !DevoirAUnServiceValide(devoir)) return;
  TTableDomaine::TPosition position(TableRelationProfMetaMatiere());
  // The positioning is evaluated before the average, so an assignment without a real average still
  // gets its record created, with nothing added to the sums.
  if (!PositionnerStatistiqueDuDevoir(devoir, true) || !EstNoteReelle(TNote(d.Moyenne))) return;
  ARPM a = StatistiqueProfesseurCourante();
  const int16_t valeurs[3] = {d.Moyenne, d.EcartDessus, d.EcartDessous};
  Contribuer(a, valeurs, d.Coefficient, true);
  ModifierStatistiqueProfesseur(a);
}

void ReconstruireStatistiquesProfesseur(uint32_t professeur) {
  // Without the assignments table the sums could not be made again, so the routine leaves before
  // deleting anything.
  if (!TableRPMPresente() || TableDevoir().Xi() == nullptr) return;
  ParcourirStatistiquesDuProfesseur(professeur, SupprimerStatistiqueProfesseur);
  // An assignment reached through several of the teacher's services enters the set once, and so is
  // added once.
  std::set<uint32_t> devoirs;
  TOptionsDevoirsDuService options;
  options.AvecSousServices = false;
  ParcourirServicesDeProfesseur(professeur, [&] {
    ParcourirDevoirsDuService(TableService().NumeroCourant(), options,
                              [&] { return devoirs.insert(TableDevoir().NumeroCourant()), false; });
    return false;
  });
  for (uint32_t devoir : devoirs) {
    TArticleService s{};
    // If assignment 12 is met while teacher 9 is rebuilt but its first service belongs to teacher
    // 7, it is skipped here and added during the rebuild of teacher 7.
    if (LireService(DonnerPremierServiceDuDevoir(devoir), s) && s.Professeur == professeur) AjouterResultatsDevoir(devoir);
  }
}
// Each rebuild deletes and fills the records of its own teacher only, so the order of the teachers
// does not matter.
void ReconstruireStatistiques() {
  const TTableDomaine* professeurs = DonnerTableDomaine(".PRO");
  if (professeurs == nullptr) return;
  for (uint32_t professeur : professeurs->Numeros()) ReconstruireStatistiquesProfesseur(professeur);
}

}  // namespace korvale
