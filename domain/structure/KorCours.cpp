/*
 * Holds the timetable's courses: the record layouts and sort keys of their table, the changes made
 * to them, and the walks and lookups by class, group, subject, kind, week, date or place. Many
 * functions read the table's current course, so a caller first stands on a record through a search
 * or a walk. A callback answers false to let the walk go on and true to stop it. Changes go
 * through orders run on the current course, except the direct write of a whole record. What other
 * modules know of a course is asked through hooks, which may not be set.
 */
#include "domain/structure/KorCours.h"
#include "domain/structure/ImportAutreBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "netbase/domain/NettoyageBase.h"
#include "users/DroitsSession.h"

namespace korvale {

// Subject, class and group are declared as references to records of other tables, while the other
// fields are plain values or text. The layouts below name their places through the `ChampCours`
// entries made from this list, so a field missing here cannot be placed in a file.
#define CHAMPS_COURS(X)                                                                                      \
  X(Ident, champ::Valeur) X(NumeroExterne, champ::Valeur) X(Matiere, champ::Reference(".MAT").Effacer())               \
  X(Classe, champ::Reference(".CLA").Effacer()) X(Groupe, champ::Reference(".GRO").Effacer()) X(Place, champ::Valeur)            \
  X(Duree, champ::Valeur) X(Alternance, champ::Valeur) X(Domaine, champ::Valeur) X(Salle, champ::Texte)      \
  X(DomaineAppel, champ::Valeur) X(Genre, champ::Valeur) X(DomaineAppelProfesseur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCours, TArticleCours, CHAMPS_COURS)
#undef CHAMPS_COURS

namespace {
namespace ChpCours = ChampCours;

// Layouts. Before 9.0 the record carried its first two teachers (idents at 12 and 16), which a
// base file's read turns into course-teacher relations; before 8.0.1 its kind byte meant
// nothing and reads as a normal course.
#define PLACES_COURS_8(GENRE)                                                                            \
  {ChpCours::Ident}, {ChpCours::NumeroExterne}, {ChpCours::Matiere}, Bourrage(8), {ChpCours::Classe}, {ChpCours::Groupe}, {ChpCours::Place}, \
      {ChpCours::Duree}, {ChpCours::Alternance}, {ChpCours::Domaine}, {ChpCours::Salle}, {ChpCours::DomaineAppel}, GENRE, Bourrage(1)
// The macro takes the kind byte as its argument because the two 8.x layouts differ only there.
// Ident, external number and subject fill bytes 0 to 11, so the 8 bytes of padding cover the two
// teacher idents at 12 and 16, which `ConvertirProfesseursCoursAncienFormat` reads straight from
// the file record.
inline constexpr TPlaceFichier PLACES_COURS_AVANT_801[] = {PLACES_COURS_8(Bourrage(1))};
inline constexpr TPlaceFichier PLACES_COURS_8X[] = {PLACES_COURS_8(TPlaceFichier{ChpCours::Genre})};
#undef PLACES_COURS_8
#define PLACES_COURS_9                                                                                    \
  {ChpCours::Ident}, {ChpCours::NumeroExterne}, {ChpCours::Matiere}, {ChpCours::Classe}, {ChpCours::Groupe}, {ChpCours::Place}, {ChpCours::Duree}, \
      {ChpCours::Alternance}, {ChpCours::Domaine}, {ChpCours::Salle}, {ChpCours::DomaineAppel}, {ChpCours::Genre}
inline constexpr TPlaceFichier PLACES_COURS_9X[] = {PLACES_COURS_9, Bourrage(1)};
inline constexpr TPlaceFichier PLACES_COURS[] = {PLACES_COURS_9, {ChpCours::DomaineAppelProfesseur}, Bourrage(2)};
#undef PLACES_COURS_9

// Declared ahead of its body because the layout table just below stores its address.
void ConvertirProfesseursCoursAncienFormat(const uint8_t* fichier, const uint8_t* memoire);

// The entries run from oldest to newest, each bounded by the version it stops before, and the last
// has no bound. A file of version 8.5 is past 8.0.1 but before 9.0, so it belongs to the second
// entry: the kind byte is read and the two teachers become relations once the record is in memory.
inline constexpr TDispositionFichier DISPOSITIONS_COURS[] = {
    {.Avant = {8, 0, 1, 0}, .Taille = 84, .Places = PLACES_COURS_AVANT_801,
     .ApresLecture = ConvertirProfesseursCoursAncienFormat},
    {.Avant = {9, 0, 0, 0}, .Taille = 84, .Places = PLACES_COURS_8X, .ApresLecture = ConvertirProfesseursCoursAncienFormat},
    {.Avant = {10, 0, 0, 0}, .Taille = 76, .Places = PLACES_COURS_9X},
    {.Taille = 84, .Places = PLACES_COURS}};
// A mono-file's records are 84 bytes in every version; before 9.0 in the 8.x layout, whose
// teachers are dropped.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_COURS[] = {
    {.Avant = {8, 0, 1, 0}, .Taille = 84, .Places = PLACES_COURS_AVANT_801},
    {.Avant = {9, 0, 0, 0}, .Taille = 84, .Places = PLACES_COURS_8X},
    {.Taille = 84, .Places = PLACES_COURS}};

using TAC = TArticleCours;
// Keys are known by number, and this list starts at number 2: the sixth entry from there, on place
// and subject, is key 7, and the identical-course key is 8. Inserting or moving an entry shifts
// those after it and breaks the constants below, `ClePosition`, the literal 8, 9 and 11 used
// further down, and `CLE_COURS_IDENTIQUE` in the absence conversion.
inline constexpr TCleTable CLES_COURS[] = {
    {false, {KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux), KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux), KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TAC, Place, ComparerCardinaux), KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux), KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Place, ComparerCardinaux), KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Duree, ComparerCardinaux), KORVALE_SEGMENT(TAC, Genre, ComparerZonesMemoire)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, NumeroExterne, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Place, ComparerCardinauxDecroissant)}},
    {false, {KORVALE_SEGMENT(TAC, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}}};
// Each constant is the number of a key whose first field is the one searched for, which is what
// the walks by a single field need. The two subject keys also serve the walks on subject plus
// class or subject plus group.
constexpr int32_t CLE_CLASSE = 2, CLE_GROUPE = 3, CLE_MATIERE_CLASSE = 4, CLE_MATIERE_GROUPE = 5, CLE_GENRE = 12;

// 0x0100: a course in the current file layout created; 0x0200: the course of the parameter's
// ident rewritten. A reference that names no record becomes none. Deletions go through the
// orders only.
TArticleCours CoursRecu(TContexteRequete& r) {
  // Zeroed first, so a field the file layout does not carry holds zero rather than leftover
  // memory.
  TArticleCours a{};
  r.Table().FichierVersArticle(r.Octets(0), reinterpret_cast<uint8_t*>(&a));
  return a;
}
inline constexpr TRequeteTable REQUETES_COURS[] = {
    {0x0100, lu::UN_ARTICLE, [](TContexteRequete& r) { return CreerCours(CoursRecu(r)); }},
    {0x0200, lu::UN_ARTICLE, [](TContexteRequete& r) { return ModifierCoursDeNumero(r.Parametre(), CoursRecu(r)); }},
    {0x0300, {}, Refuser},
    {0x0301, {}, Refuser},
};
void VerifierCoursApresChargement();
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_COURS = {.Extension = ".COU",
                                                        .Code = 68,
                                                        .Compteur = 69,
                                                        .Famille = 0x46,
                                                        .TailleMemoire = sizeof(TArticleCours),
                                                        .Champs = ChampCours::CHAMPS,
                                                        .Dispositions = DISPOSITIONS_COURS,
                                                        .Cles = CLES_COURS,
                                                        .ClePosition = 6,  // not the last key
                                                        .DispositionsMonoFichier = DISPOSITIONS_MONO_COURS,
                                                        .ApresChargement = VerifierCoursApresChargement,
                                                        .Requetes = REQUETES_COURS,
                                                        .FichierProfesseur = TFichierProfesseur::Passes};
// Checked at compile time, so a description that breaks the table's rules stops the build instead
// of failing when a base is read.
static_assert(EstDescriptionValide(DESCRIPTION_COURS));

namespace {

// Both teachers an older base file's record carried become relations of the course it made.
void ConvertirProfesseursCoursAncienFormat(const uint8_t* fichier, const uint8_t*) {
  // The course has just been read but need not be the current record, so it is looked up by the
  // ident at the start of the file record. `AjouterProfesseursACours` then works on that current
  // course, and the saved position puts the table back for whoever was reading.
  TTableDomaine& t = TableCours();
  TTableDomaine::TPosition position(t);
  // Unchecked read: a file record of this layout, whole.
  if (!t.RechercherParIdent(octets_le::LireU32(fichier))) return;
  std::vector<uint32_t> professeurs;
  for (uint16_t offset : {uint16_t(12), uint16_t(16)}) {
    int32_t ident = static_cast<int32_t>(octets_le::LireU32(fichier + offset));
    // Zero means no teacher in that slot. When ident correspondences exist the ident is translated
    // first, and one that has no translation is skipped. Zero is tested again because the
    // translation can change `ident`.
    if (ident == 0 || (ExistentCorrespondances() && !TraduireIdentFichier(ident, 13)) || ident == 0) continue;
    if (const uint32_t p = DonnerReferenceProfesseur(static_cast<uint32_t>(ident))) professeurs.push_back(p);
  }
  // `std::unique` only drops equal neighbours, hence the sort. A record naming the same teacher in
  // both slots, say record 7 twice, gives one relation and not two.
  std::sort(professeurs.begin(), professeurs.end());
  professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
  if (!professeurs.empty()) AjouterProfesseursACours(professeurs);
}

void VerifierCoursApresChargement() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // The search for duplicates depends on the version of the file that was read. A base from a
  // later file keeps its courses as they are, even two in the same slot.
  if (base != nullptr && EstVersionAnterieureANumeros(base->DonnerVersionFichier(), 6, 0, 8, 0, 3))
    SupprimerDoublonsCours();
}

}  // namespace

// Sets up the teachers, the course table, its orders and the course-teacher relations, then hands
// functions of this module to the hooks of subjects, calendar, base parameters and groups. Those
// modules can then change or delete courses without calling this one by name.
void InitialiserCours() {
  InitialiserProfesseur();
  EnregistrerTableDomaine(DESCRIPTION_COURS);
  InitialiserOrdresCours();
  InitialiserRelationCoursProfesseur();
  // A deleted subject leaves its courses without subject; a deleted group takes its courses.
  CrochetsMatiere().RetirerDesCours.Enregistrer("KorCours", RetirerMatiereDesCours);
  CrochetsCalendrier().DecalerCours.Enregistrer("KorCours", DecalerSemainesCours);
  // A half-day that stops being worked takes its courses.
  CrochetsParametresBase().DemiJourneeFermee.Enregistrer("KorCours", SupprimerCoursDemiJournee);
  // `SupprimerCours` serves as the walk's callback. It answers false after a successful deletion,
  // so the walk goes on through the group's courses, and a refused deletion ends it.
  CrochetsGroupe().SupprimerCours.Enregistrer("KorCours",
                                              [](uint32_t groupe) { ParcourirCoursGroupe(groupe, SupprimerCours); });
  // A new school year starts without last year's timetable. The courses are listed first: a
  // deletion may take other courses with it, which the list then skips.
  EnregistrerEtapeNettoyage("KorNettoyageCours", "KorCours", [] {
    std::vector<uint32_t> cours;
    // The comma expression adds the number and then answers false, the answer that lets the walk
    // go on. The same form is used in other callbacks of these files.
    ParcourirCours([&cours] { return cours.push_back(TableCours().NumeroCourant()), false; });
    for (uint32_t c : cours) SupprimerCoursDeReference(c);
  });
  // Another base's course adds its call weeks to the equal course here; none is created.
  ImportsAutreBase().Installer(".COU", "KorCours", [](const uint8_t* article, uint32_t, TImportateurAutreBase& i) {
    FusionnerCours(ArticleDeOctets<TArticleCours>(article), i.Translateur);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_COURS, TableCours, DESCRIPTION_COURS, ChampCours)

// ---------------------------------------------------------------- searches

uint32_t DonnerReferenceCours(uint32_t ident) {
  // The answer is 0 for ident 0 and for an ident that names no course. A successful search also
  // leaves the table standing on the course, since the number is read from the current record.
  return ident != 0 && RechercherCours(ident) ? TableCours().NumeroCourant() : 0;
}

// ---------------------------------------------------------------- server changes

bool ModifierCours(const TArticleCours& article) {
  // Writes the whole record over the current one, directly on the table and without an order,
  // unlike the functions below that change one aspect of a course. It needs an open table and a
  // current record and answers false without them.
  TTableDomaine& t = TableCours();
  if (t.Xi() == nullptr || t.NumeroCourant() == 0) return false;
  return t.ModifierArticle(OctetsArticle(article));
}

// ---------------------------------------------------------------- order forms

namespace {
// The caller owns the array and must free it. The domains keep the order in which they were given,
// so for two domains the course weeks come before the call weeks.
TArrayOfDomaine* DomainesOrdreCours(std::initializer_list<TypeDomaineHebdomadaire> domaines) {
  auto* tableau = Creer<TArrayOfDomaine>(0, 4);
  for (const TypeDomaineHebdomadaire& d : domaines) tableau->Ajouter(d);
  return tableau;
}
template <class TOrdre>
bool ExecuterOrdreDomainesCours(std::initializer_list<TypeDomaineHebdomadaire> domaines) {
  // The array has to outlive the order's execution, so the result is kept in `ok` and the array is
  // freed only afterwards, whether the order succeeded or not. The order bears on the current
  // course.
  TArrayOfDomaine* tableau = DomainesOrdreCours(domaines);
  const bool ok = ExecuterOrdreKorVale<TOrdre>(TableCours().NumeroCourant(), tableau);
  tableau->Free();
  return ok;
}
}  // namespace

bool ModifierSemaineAppelCours(int32_t semaine) {
  return ExecuterOrdreKorVale<TOrdreModifierSemaineAppelDeCours>(TableCours().NumeroCourant(), semaine,
                                                                 EstModeProfesseur());
}
bool ModifierDomaineCours(const TypeDomaineHebdomadaire& domaine) {
  return ExecuterOrdreDomainesCours<TOrdreModifierDomaineCoursDeCours>({domaine});
}
bool ModifierDomaineAppelCours(const TypeDomaineHebdomadaire& domaine) {
  return ExecuterOrdreDomainesCours<TOrdreModifierDomaineAppelDeCours>({domaine});
}
// Both domains travel in one order, so the course's weeks and its call weeks change together. Two
// separate calls would leave a moment with call weeks that do not match the course's weeks.
bool ModifierDomaineCoursEtAppel(const TypeDomaineHebdomadaire& domaine, const TypeDomaineHebdomadaire& appel) {
  return ExecuterOrdreDomainesCours<TOrdreModifierDomaineCoursEtAppelDeCours>({domaine, appel});
}
bool ModifierPlaceDureeCours(uint32_t place, uint32_t duree) {
  return ExecuterOrdreKorVale<TOrdreModifierPlaceDureeDeCours>(TableCours().NumeroCourant(), place, duree);
}
bool ModifierMatiereCours(uint32_t matiere) {
  return ExecuterOrdreKorVale<TOrdreModifierMatiereDeCours>(TableCours().NumeroCourant(), matiere);
}
// The answer is reversed on purpose for use as a walk callback: false when the course was deleted,
// so the walk goes on, and true when the order failed, which stops it. A caller testing for
// success must negate it.
bool SupprimerCours() { return !ExecuterOrdreKorVale<TOrdreSupprimerCours>(TableCours().NumeroCourant()); }

// Does nothing when the course is already gone, so a list of numbers taken beforehand can be run
// through even if one deletion carried off a later entry. The table's position is saved because
// the deletion order needs the course to be current.
void SupprimerCoursDeReference(uint32_t cours) {
  TTableDomaine& t = TableCours();
  if (!ExisteCours(cours)) return;
  TTableDomaine::TPosition position(t);
  if (LireArticleXi(t.Xi(), cours)) SupprimerCours();
}

// The hook is asked about weeks 1 to 52 at once, so content in a single week is enough. Without
// the hook, or for course 0, the answer is false, which a caller cannot tell from a course that
// has no content.
bool EstCoursAvecContenu(uint32_t cours) {
  TypeDomaineHebdomadaire annee;
  for (int32_t s = 1; s <= 52; ++s) annee.Ajouter(s);
  const auto& contenu = CrochetsCours().AContenu;
  return contenu && cours != 0 && contenu(cours, annee);
}
bool EstListeCoursAvecContenu(const std::vector<uint32_t>& cours) {
  return std::any_of(cours.begin(), cours.end(), EstCoursAvecContenu);
}

// The kind is the index in the array, so the labels must stay in the order of the kind values 0 to
// 3. Any other kind leaves `texte` untouched rather than emptying it.
void DonnerLibelleGenreCours(int32_t genre, std::string& texte) {
  static const char* const CLES[] = {"KorCoursNormal", "KorCoursAnnule", "KorCoursRemplacement", "KorCoursPermanence"};
  if (genre >= 0 && genre <= 3) texte = Traduire(CLES[genre]);
}

// Compares each course with another one of the same class, group and place, and deletes the
// visited one when weeks, alternation and kind also agree. Subject, duration and room take no
// part. With two equal courses 5 and 9, the visit of 5 finds 9 and deletes 5; the visit of 9 then
// finds no equal and keeps it.
void SupprimerDoublonsCours() {
  TTableDomaine& t = TableCours();
  if (t.Xi() == nullptr) return;
  t.Parcourir([&t] {
    // A copy, not a reference, because the search below moves the table's current record and the
    // comparison still needs this course's values.
    const TArticleCours c = CoursCourant();
    const uint32_t numero = t.NumeroCourant();
    TArticleCours modele{};
    modele.Classe = c.Classe;
    modele.Groupe = c.Groupe;
    modele.Place = c.Place;
    bool autre = false;
    {
      TTableDomaine::TPosition position(t);
      // The search can land on the visited course itself, in which case the next record of the key
      // is taken. It can also land past the slot when nothing else matches, which is why class,
      // group and place are compared again afterwards.
      if (t.RechercherDepuis(CLE_CLASSE, OctetsArticle(modele)) &&
          (t.NumeroCourant() != numero || LireSuivantXi(t.Xi(), CLE_CLASSE))) {
        const TArticleCours& o = CoursCourant();
        autre = t.NumeroCourant() != numero && o.Classe == c.Classe && o.Groupe == c.Groupe && o.Place == c.Place &&
                o.Domaine == c.Domaine && o.Alternance == c.Alternance && o.Genre == c.Genre;
      }
    }
    // The deletion comes after the inner block, once the saved position has been restored. Its own
    // result is ignored, so a refused deletion does not stop the walk.
    if (autre) SupprimerCoursDeReference(numero);
    return false;
  });
}

// ---------------------------------------------------------------- weeks and states

namespace {
// The answer of `test` on course `cours` (its record current), the position kept; `defaut` when
// it is not a course.
template <class R, class F>
R SurCours(uint32_t cours, R defaut, F&& test) {
  TTableDomaine& t = TableCours();
  if (!ExisteCours(cours)) return defaut;
  TTableDomaine::TPosition position(t);
  if (!LireArticleXi(t.Xi(), cours)) return defaut;
  return test();
}
}  // namespace

bool EstSemaineAppelCours(int32_t semaine) { return EstSemaineDansDomaine(CoursCourant().DomaineAppel, semaine); }

// Only a normal course can count as cancelled or replaced; a substitute course or a study period
// answers false at once. A hook that is not set counts as a no, so without both hooks every course
// is seen as taking place.
bool EstCoursAnnuleOuRemplaceSemaine(int32_t semaine) {
  const TArticleCours& c = CoursCourant();
  if (c.Genre != GC_Normal) return false;
  const uint32_t cours = TableCours().NumeroCourant();
  const TCrochetsCours& k = CrochetsCours();
  return (k.EstAnnuleSemaine && k.EstAnnuleSemaine(cours, semaine, false)) ||
         (k.EstRemplaceSemaine && k.EstRemplaceSemaine(cours, semaine));
}
bool EstCoursAnnuleOuRemplaceSemaineDeReference(uint32_t cours, int32_t semaine) {
  return SurCours(cours, false, [&] { return EstCoursAnnuleOuRemplaceSemaine(semaine); });
}
uint8_t DonnerGenreCours(uint32_t cours) {
  return SurCours(cours, uint8_t(0), [] { return CoursCourant().Genre; });
}
TypeDomaineHebdomadaire DonnerDomaineCours(uint32_t cours) {
  return SurCours(cours, TypeDomaineHebdomadaire{}, [] { return CoursCourant().Domaine; });
}
TypeDomaineHebdomadaire DonnerDomaineAppelCours(uint32_t cours) {
  return SurCours(cours, TypeDomaineHebdomadaire{}, [] { return CoursCourant().DomaineAppel; });
}

// Looks for a course of the given kind that overlaps the current course in that week and gives its
// record number, or 0. `duProfesseur` limits it to courses the current teacher teaches, else
// `deLEleve` limits it to the current student's classes and groups. With neither, an overlap alone
// is enough; with both, the teacher's test wins.
uint32_t ExisteCoursDeGenreChevauchant(uint8_t genre, int32_t semaine, bool duProfesseur, bool deLEleve) {
  // Copied before the walk makes other courses current. The bounds are 64-bit and inclusive, so
  // adding a duration to a 32-bit place cannot wrap around.
  const TArticleCours r = CoursCourant();
  const int64_t a = r.Place, b = int64_t(r.Place) + r.Duree - 1;
  const uint32_t professeur = DonnerTableDomaine(".PRO") ? TableProfesseur().NumeroCourant() : 0;
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  const uint32_t eleve = eleves != nullptr ? eleves->NumeroCourant() : 0;
  const TParametresBase& p = ParametresBase();
  uint32_t trouve = 0;
  ParcourirCoursDeGenre(genre, [&] {
    const TArticleCours& c = CoursCourant();
    const int64_t d = c.Place, g = int64_t(c.Place) + c.Duree - 1;
    if (!EstSemaineDansDomaine(c.Domaine, semaine)) return false;
    // True when the candidate starts or ends inside the current course, or encloses it. For a
    // course on places 10 to 13, a candidate at 13 lasting 2 overlaps, while one starting at 14
    // does not.
    if (!((d >= a && d <= b) || (g >= a && g <= b) || (a >= d && b <= g))) return false;
    if (duProfesseur) {
      if (!EstProfesseurDeCours(professeur)) return false;
    } else if (deLEleve) {
      const TServicesEleve& s = ServicesEleve();
      const auto contient = [](const std::vector<uint32_t>& v, uint32_t x) {
        return x != 0 && std::find(v.begin(), v.end(), x) != v.end();
      };
      // Memberships are taken over the whole school year, not the week asked for, so a class the
      // student belonged to for part of the year still counts here.
      const bool classe = s.ClassesDeEleve &&
                          contient(s.ClassesDeEleve(eleve, p.DebutAnneeScolaire, p.FinAnneeScolaire), c.Classe);
      const bool groupe = s.GroupesDeEleve &&
                          contient(s.GroupesDeEleve(eleve, p.DebutAnneeScolaire, p.FinAnneeScolaire), c.Groupe);
      if (!classe && !groupe) return false;
    }
    trouve = TableCours().NumeroCourant();
    return true;
  });
  return trouve;
}
bool EstCoursRemplaceParRemplacement(int32_t semaine, bool duProfesseur, bool deLEleve) {
  return ExisteCoursDeGenreChevauchant(GC_Remplacement, semaine, duProfesseur, deLEleve) != 0;
}
bool EstCoursRemplaceParPermanence(int32_t semaine, bool duProfesseur, bool deLEleve) {
  return ExisteCoursDeGenreChevauchant(GC_Permanence, semaine, duProfesseur, deLEleve) != 0;
}
// Both tests read the current course, so the first walk has to leave the table where it found it
// for the second to ask about the same course.
bool EstCoursRemplace(int32_t semaine, bool duProfesseur, bool deLEleve) {
  return EstCoursRemplaceParRemplacement(semaine, duProfesseur, deLEleve) ||
         EstCoursRemplaceParPermanence(semaine, duProfesseur, deLEleve);
}

// Sorts a substitute course by what it keeps of the normal one. 0 is all kept, 1 the same in a
// shorter slot inside the normal one, 2 the same teaching with equal duration, 3 with another
// duration. 4 is the same slot and 5 an inner slot with something else changed. 6 means no normal
// course was found, 7 anything else or a failed read.
int32_t DonnerEtatRemplacementCours(uint32_t cours) {
  TTableDomaine& t = TableCours();
  const auto& remplace = CrochetsCours().CoursRemplace;
  const uint32_t normal = remplace && ExisteCours(cours) ? remplace(cours) : 0;
  if (normal == 0) return 6;
  TArticleCours s{}, n{};
  if (!CopierArticleXi(t.Xi(), cours, &s) || !CopierArticleXi(t.Xi(), normal, &n)) return 7;
  uint32_t drapeaux = 0;
  if (s.Duree == n.Duree) drapeaux |= 0x04;
  // Bit 0x02 says the course lies within the normal slot and 0x01 that it fills it exactly.
  // Against a normal course at 10 lasting 4, a substitute at 11 lasting 2 ends at 13, before 14,
  // and gets 0x02 alone. At 10 lasting 4 it gets both.
  if (s.Place == n.Place && s.Duree == n.Duree)
    drapeaux |= 0x03;
  else if (s.Place >= n.Place && uint64_t(s.Place) + s.Duree <= uint64_t(n.Place) + n.Duree)
    drapeaux |= 0x02;
  if (s.Domaine == n.Domaine) drapeaux |= 0x100;
  if (s.Matiere == n.Matiere) drapeaux |= 0x80;
  if (s.Classe == n.Classe && s.Groupe == n.Groupe) {
    drapeaux |= 0x10;
    // Room and teachers are compared only once class and group agree, so bit 0x08 stands for the
    // same class, group, room and teachers together.
    if (s.Salle.Lire() == n.Salle.Lire() && ProfesseursDeCoursIdentiques(cours, normal)) drapeaux |= 0x08;
  }
  const auto tous = [drapeaux](uint32_t masque) { return (drapeaux & masque) == masque; };
  // The tests go from the closest match to the loosest, and the order matters. A substitute that
  // keeps everything but its weeks fails this line and falls to the next, where an equal duration
  // gives 2. A different teacher in the same slot lacks 0x08, so it reaches the third line and
  // gives 4.
  if (tous(0x02 | 0x08 | 0x80 | 0x100)) return tous(0x01) ? 0 : 1;
  if (tous(0x08 | 0x80)) return tous(0x04) ? 2 : 3;
  if (tous(0x02)) return tous(0x01) ? 4 : 5;
  return 7;
}

// The hook may supply the text itself, and its answer then stands. Otherwise the label follows the
// kind and the week, and `texte` ends up empty for a normal course that takes place, or for a
// number that names no course.
void DonnerLibelleEtatCoursSemaine(uint32_t cours, int32_t semaine, bool avecProfesseur, std::string& texte) {
  const auto& libelle = CrochetsCours().LibelleSemaine;
  if (libelle && libelle(cours, semaine, texte)) return;
  texte.clear();
  const char* cle = nullptr;
  switch (DonnerGenreCours(cours)) {
    case GC_Annule: cle = "KorCoursAnnule"; break;
    case GC_Remplacement:
      switch (DonnerEtatRemplacementCours(cours)) {
        case 0: cle = "KorCoursATraiter"; break;
        case 1: cle = "KorCoursMaintenu"; break;
        case 2: cle = "KorCoursDeplace"; break;
        case 4:
        case 5: cle = "KorCoursRemplacement"; break;
        case 6: cle = "KorCoursExceptionnel"; break;
        // Covers states 3 and 7: the same teaching with another duration, and a change that fits
        // no other case.
        default: cle = "KorCoursModifie"; break;
      }
      break;
    case GC_Permanence: cle = "KorCoursPermanence"; break;
    default:
      if (EstCoursAnnuleOuRemplaceSemaineDeReference(cours, semaine)) {
        const auto& annule = CrochetsCours().EstAnnuleSemaine;
        // The third argument of the hook is true here and false in
        // `EstCoursAnnuleOuRemplaceSemaine`. The absence label is used only when this stricter
        // question is answered yes; a course that is cancelled or replaced otherwise gets the
        // plain cancelled label.
        if (annule && annule(cours, semaine, true))
          cle = avecProfesseur ? "KorCoursAbsenceProfesseur" : "KorCoursAbsence";
        else
          cle = "KorCoursAnnule";
      }
  }
  if (cle != nullptr) texte = Traduire(cle);
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_COURS_COMPTES, TableCours)

TypeDomaineHebdomadaire IntersecterDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b) {
  TypeDomaineHebdomadaire d;
  for (size_t i = 0; i < sizeof d.Octets; ++i) d.Octets[i] = a.Octets[i] & b.Octets[i];
  return d;
}

TypeDomaineHebdomadaire UnirDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b) {
  TypeDomaineHebdomadaire d;
  for (size_t i = 0; i < sizeof d.Octets; ++i) d.Octets[i] = a.Octets[i] | b.Octets[i];
  return d;
}

bool EstCoursAPlusieursProfesseurs() { return DonnerNombreProfesseursDeCours() > 1; }

TypeDomaineHebdomadaire SoustraireDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b) {
  TypeDomaineHebdomadaire d;
  // `~` works on a wider integer, so the cast brings the mask back to one byte. With bits 0111 in
  // `a` and 0010 in `b`, the result is 0101.
  for (size_t i = 0; i < sizeof d.Octets; ++i) d.Octets[i] = a.Octets[i] & uint8_t(~b.Octets[i]);
  return d;
}

// Gives the weeks of `domaine` in which the course takes place, leaving out the first week of
// `domaine` when the course is already over by `limite`. Later weeks are not compared with
// `limite`. The answer is false when the course does not exist or shares no week, but it stays
// true when removing the first week leaves `semaines` empty.
bool DonnerSemainesCoursHorsLimite(uint32_t cours, int32_t limite, const TypeDomaineHebdomadaire& domaine,
                                   TypeDomaineHebdomadaire& semaines) {
  semaines = {};
  return SurCours(cours, false, [&] {
    const TArticleCours& c = CoursCourant();
    semaines = IntersecterDomaines(domaine, c.Domaine);
    if (semaines.EstVide()) return false;
    const int32_t premiere = TMethodesDomaine::DonnerPremiereSemaine(domaine);
    // `limite` is a place of the school year. With a limit of 500, an occurrence at 494 lasting 4
    // ends at 498, so its week is removed. Lasting 6 it reaches 500, which is not below the limit,
    // and the week stays.
    if (TMethodesDomaine::DonnerPremiereSemaine(semaines) == premiere &&
        int64_t(DonnerPlaceAnnuelle(int32_t(c.Place), premiere)) + c.Duree < limite)
      semaines.Retirer(premiere);
    return true;
  });
}

// ---------------------------------------------------------------- walks

namespace {
// The courses of key `cle` whose field `champ`, the key's first, holds `valeur`.
bool ParcourirCoursCle(int32_t cle, uint32_t TArticleCours::*champ, uint32_t valeur,
                       const TTraitementCours& traitement) {
  TTableDomaine& t = TableCours();
  // The record numbers are gathered before the first callback runs. A callback may therefore
  // delete the current course, or change the very field the key is sorted on, without disturbing
  // the order of the walk.
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, valeur), traitement);
}
int32_t PlacesParJourCours() { return ParametresBase().GrilleHoraire.PlacesParJour; }
int32_t SemaineDeDateCours(TDateTime date) {
  // Weeks count from 1: the first seven days give 1 and the eighth gives 2. Rounding is toward
  // zero, so a date up to six days before the first week also gives 1.
  return static_cast<int32_t>(std::trunc((std::floor(date) - std::floor(DebutPremiereSemaine())) / 7.0)) + 1;
}
// Whether the course counts in week `semaine`: in its domain, and shown or cancelled courses taken.
bool CoursCompteSemaine(int32_t semaine, bool avecAnnules) {
  return EstSemaineDansDomaine(CoursCourant().Domaine, semaine) &&
         (avecAnnules || !EstCoursAnnuleOuRemplaceSemaine(semaine));
}
}  // namespace

bool ParcourirCoursMatiere(uint32_t matiere, const TTraitementCours& traitement) {
  return ParcourirCoursCle(CLE_MATIERE_CLASSE, &TArticleCours::Matiere, matiere, traitement);
}
bool ParcourirCoursClasse(uint32_t classe, const TTraitementCours& traitement) {
  return ParcourirCoursCle(CLE_CLASSE, &TArticleCours::Classe, classe, traitement);
}
bool ParcourirCoursGroupe(uint32_t groupe, const TTraitementCours& traitement) {
  return ParcourirCoursCle(CLE_GROUPE, &TArticleCours::Groupe, groupe, traitement);
}
bool ParcourirCoursDeGenre(uint8_t genre, const TTraitementCours& traitement) {
  TTableDomaine& t = TableCours();
  // The kind is a single byte, unlike the 32-bit fields `ParcourirCoursCle` accepts, so this walk
  // builds its list itself.
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_GENRE, &TArticleCours::Genre, genre), traitement);
}

namespace {
bool ParcourirCoursSemaine(bool classe, uint32_t numero, int32_t semaine, const TTraitementCours& traitement) {
  const TTraitementCours filtre = [&] {
    if (!EstSemaineDansDomaine(CoursCourant().Domaine, semaine)) return false;
    // A cancelled course is passed over only when a substitute course or study period of the
    // current student overlaps it. One that is cancelled with nothing in its place is still given
    // to the callback, so that it can be shown as cancelled.
    if (EstCoursAnnuleOuRemplaceSemaine(semaine) &&
        (EstCoursRemplaceParRemplacement(semaine, false, true) || EstCoursRemplaceParPermanence(semaine, false, true)))
      return false;
    return traitement();
  };
  return classe ? ParcourirCoursClasse(numero, filtre) : ParcourirCoursGroupe(numero, filtre);
}
// Calls `traitement` at most once for each course, on the first week whose occurrence fits the
// window, however many weeks would fit. It gives courses, not occurrences.
bool ParcourirCoursEntreDates(bool classe, uint32_t numero, const TTraitementCours& traitement, bool avecAnnules,
                              TDateTime debut, TDateTime fin) {
  const int32_t w1 = SemaineDeDateCours(debut), w2 = SemaineDeDateCours(fin);
  // A day's worth of places is added to the end so that the day of `fin` is counted in. An
  // occurrence has to lie wholly between the bounds; `f` below is the place just after its last
  // one, hence the comparison with `<=`.
  const int64_t p1 = DonnerPlaceDeDateHeure(debut), p2 = int64_t(DonnerPlaceDeDateHeure(fin)) + PlacesParJourCours();
  const TTraitementCours filtre = [&] {
    const TArticleCours& c = CoursCourant();
    for (int32_t w = w1; w <= w2; ++w) {
      if (!CoursCompteSemaine(w, avecAnnules)) continue;
      const int64_t d = DonnerPlaceAnnuelle(int32_t(c.Place), w), f = DonnerPlaceAnnuelle(int32_t(c.Place + c.Duree), w);
      if (d >= p1 && f <= p2) return traitement();
    }
    return false;
  };
  return classe ? ParcourirCoursClasse(numero, filtre) : ParcourirCoursGroupe(numero, filtre);
}
// The week and weekly place of a place of the school year. A place on a day that is not worked
// has no weekly place: it stands where the next worked day of its week begins (after every
// weekly place when none follows), so the courses before it stay before and the others after.
int64_t PlaceHebdomadaireBornee(int32_t place, int32_t& semaine) {
  bool ouvre = false;
  const int32_t p = DecomposerPlaceAnnuelle(place, semaine, ouvre);
  const int32_t parJour = PlacesParJourCours();
  if (ouvre || parJour <= 0) return p;
  // Goes back to the first place of the day. The double remainder keeps this right for a negative
  // place: with 10 places a day, -3 gives a remainder of 7 and a day starting at -10.
  const int32_t debutJour = place - (place % parJour + parJour) % parJour;
  // Tries the following days, at most six, and gives up as soon as one falls in another week. With
  // 20 places a day, the value returned when no worked day is left is 140, beyond any weekly place
  // from 0 to 139.
  for (int32_t j = 1; j < 7; ++j) {
    int32_t autre = 0;
    const int32_t q = DecomposerPlaceAnnuelle(debutJour + j * parJour, autre, ouvre);
    if (autre != semaine) break;
    if (ouvre) return q;
  }
  return int64_t(7) * parJour;
}
bool ParcourirCoursEntrePlaces(bool classe, uint32_t numero, const TTraitementCours& traitement, bool avecAnnules,
                               TDateTime debut, TDateTime fin) {
  int32_t w1 = 0, w2 = 0;
  const int64_t p1 = PlaceHebdomadaireBornee(DonnerPlaceDeDateHeure(debut), w1);
  const int64_t p2 = PlaceHebdomadaireBornee(DonnerPlaceDeDateHeure(fin), w2);
  const TTraitementCours filtre = [&] {
    const TArticleCours& c = CoursCourant();
    const int64_t s = c.Place, e = int64_t(c.Place) + c.Duree - 1;
    for (int32_t w = w1; w <= w2; ++w) {
      if (!CoursCompteSemaine(w, avecAnnules)) continue;
      // In a window within one week an overlap is enough. Over several weeks only the start of the
      // course counts, against `p1` in the first week and `p2` in the last, and the weeks between
      // pass whole. With `p1` at 10, a course on 8 to 11 passes in the one-week case if it starts
      // before `p2`, but not in the first of several weeks.
      bool passe = true;
      if (w1 == w2)
        passe = (classe ? e >= p1 : e > p1) && s < p2;
      else if (w == w1)
        passe = s >= p1;
      else if (w == w2)
        passe = s <= p2;
      if (passe) return traitement();
    }
    return false;
  };
  return classe ? ParcourirCoursClasse(numero, filtre) : ParcourirCoursGroupe(numero, filtre);
}
bool ParcourirCoursService(int32_t cle, uint32_t matiere, uint32_t TArticleCours::*champ, uint32_t valeur,
                           uint32_t professeur, const TTraitementCours& traitement) {
  // A zero class or group would match the courses that have none, so the walk refuses it.
  if (valeur == 0) return false;
  TTableDomaine& t = TableCours();
  TArticleCours m{};
  m.Matiere = matiere;
  // The key holds the subject first and the class or group second, so both are fixed for the
  // search. Teachers are not fields of the course record and are checked for each course through
  // its relations.
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, valeur, m, &TArticleCours::Matiere),
                            [&] { return EstProfesseurDeCours(professeur) && traitement(); });
}
}  // namespace

bool ParcourirCoursClasseSemaine(uint32_t classe, int32_t semaine, const TTraitementCours& traitement) {
  return ParcourirCoursSemaine(true, classe, semaine, traitement);
}
bool ParcourirCoursGroupeSemaine(uint32_t groupe, int32_t semaine, const TTraitementCours& traitement) {
  return ParcourirCoursSemaine(false, groupe, semaine, traitement);
}
bool ParcourirCoursClasseEntreDates(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                    TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntreDates(true, classe, traitement, avecAnnules, debut, fin);
}
bool ParcourirCoursGroupeEntreDates(uint32_t groupe, const TTraitementCours& traitement, bool avecAnnules,
                                    TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntreDates(false, groupe, traitement, avecAnnules, debut, fin);
}
bool ParcourirCoursClasseEntrePlaces(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                     TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntrePlaces(true, classe, traitement, avecAnnules, debut, fin);
}
bool ParcourirCoursGroupeEntrePlaces(uint32_t groupe, const TTraitementCours& traitement, bool avecAnnules,
                                     TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntrePlaces(false, groupe, traitement, avecAnnules, debut, fin);
}

// A true answer ends the walk of that class or group only; the next ones are still walked, and the
// result says whether any answered true. The call must stay to the left of `||`, or the first true
// would skip the rest.
bool ParcourirCoursEleve(uint32_t eleve, const TTraitementCours& traitement, bool avecAnnules, TDateTime debut,
                         TDateTime fin) {
  const TServicesEleve& s = ServicesEleve();
  bool resultat = false;
  if (s.ClassesDeEleve)
    for (uint32_t classe : s.ClassesDeEleve(eleve, debut, fin))
      resultat = ParcourirCoursClasseEntrePlaces(classe, traitement, avecAnnules, debut, fin) || resultat;
  if (s.GroupesDeEleve)
    for (uint32_t groupe : s.GroupesDeEleve(eleve, debut, fin))
      resultat = ParcourirCoursGroupeEntrePlaces(groupe, traitement, avecAnnules, debut, fin) || resultat;
  return resultat;
}

bool ParcourirCoursEleveCourant(const TTraitementCours& traitement, bool avecAnnules, TDateTime debut, TDateTime fin) {
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  return eleves != nullptr && ParcourirCoursEleve(eleves->NumeroCourant(), traitement, avecAnnules, debut, fin);
}

bool ParcourirCoursClasseEtGroupesEntreDates(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                             TDateTime debut, TDateTime fin) {
  ParcourirCoursClasseEntreDates(classe, traitement, avecAnnules, debut, fin);
  // The groups are listed completely before their courses are walked, so the group walk is over
  // when the callbacks run. The callback's answers are not passed on: the function answers true
  // whatever they were.
  std::vector<uint32_t> groupes;
  if (DonnerTableDomaine(".GRO") != nullptr)
    ParcourirGroupesDesElevesDeClasse(classe, debut, fin,
                                      [&] { return groupes.push_back(TableGroupe().NumeroCourant()), false; });
  for (uint32_t groupe : groupes) ParcourirCoursGroupeEntreDates(groupe, traitement, avecAnnules, debut, fin);
  return true;
}

bool ParcourirCoursServiceClasse(uint32_t matiere, uint32_t classe, uint32_t professeur,
                                 const TTraitementCours& traitement) {
  return ParcourirCoursService(CLE_MATIERE_CLASSE, matiere, &TArticleCours::Classe, classe, professeur, traitement);
}
bool ParcourirCoursServiceGroupe(uint32_t matiere, uint32_t groupe, uint32_t professeur,
                                 const TTraitementCours& traitement) {
  return ParcourirCoursService(CLE_MATIERE_GROUPE, matiere, &TArticleCours::Groupe, groupe, professeur, traitement);
}

}  // namespace korvale

namespace korvale {

// ---------------------------------------------------------------- grid and calendar maintenance

bool EstConversionGrillePossible(const TGrilleHoraire& ancienne, const TGrilleHoraire& nouvelle) {
  // Both the places per day and the time step are used as divisors when a place is converted, so a
  // grid with either at zero or below is refused.
  return ancienne.PlacesParJour > 0 && ancienne.PasHoraire > 0 && nouvelle.PlacesParJour > 0 && nouvelle.PasHoraire > 0;
}

// Keeps the day and rescales the position in the day by the ratio of the steps. From 10 places of
// 60 to 20 places of 30, place 23 is day 2, position 3, and becomes 6 + 40 = 46; a duration of 2
// becomes 4. The answer says whether the course still ends within its day, here 4 + 6 against 20.
bool ConvertirPlaceCours(const TGrilleHoraire& ancienne, const TGrilleHoraire& nouvelle, uint32_t& place,
                         uint32_t& duree) {
  if (!EstConversionGrillePossible(ancienne, nouvelle)) return false;
  const int64_t a = ancienne.PlacesParJour, d = ancienne.PasHoraire, l = nouvelle.PasHoraire, n = nouvelle.PlacesParJour;
  // Divisions round down, so a duration can fall to 0: one place of 30 on a grid of 60 gives 30 /
  // 60. `place` and `duree` are overwritten even when the answer is false, unless the grids
  // themselves were refused.
  const int64_t p = ((int64_t(place) % a) * d) / l + (int64_t(place) / a) * n, t = (int64_t(duree) * d) / l;
  place = uint32_t(p);
  duree = uint32_t(t);
  return n >= t + p % n;
}

namespace {
// Expects the new grid to be in the base parameters already, with the old one passed in. With
// `supprimer`, a course that no longer fits its day is deleted, and a refused deletion stops the
// walk. Without it, such a course, or one whose duration falls to 0, keeps its old place and
// duration.
void RecalculerPlacesCoursAvec(const TGrilleHoraire& ancienne, bool supprimer) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  if (!EstConversionGrillePossible(ancienne, g)) return;
  TModificationBase modification;
  ParcourirCours([&] {
    const TArticleCours& c = CoursCourant();
    // Copies, because the conversion writes into them while the record must keep its values until
    // the order changes it.
    uint32_t place = c.Place, duree = c.Duree;
    const bool tient = ConvertirPlaceCours(ancienne, g, place, duree);
    if (supprimer) {
      if (!tient) return SupprimerCours();
    } else if (!tient || duree == 0) {
      return false;
    }
    ModifierPlaceDureeCours(place, duree);
    return false;
  });
}
// The courses overlapping the half-day, each current in turn, until `traitement` answers true.
bool ParcourirCoursDemiJournee(int32_t jour, int32_t demiJournee, const TTraitementCours& traitement) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  const int64_t n = g.PlacesParJour, m = g.PremierePlaceApresMidi;
  int64_t debut = 0, fin = 0;
  if (demiJournee == 0) {
    debut = jour * n;
    fin = jour * n + m;
  } else if (demiJournee == 1) {
    debut = jour * n + m;
    fin = (jour + 1) * n;
  }
  if (debut >= fin) return false;
  return ParcourirCours([&] {
    const TArticleCours& c = CoursCourant();
    return int64_t(c.Place) < fin && debut < int64_t(c.Place) + c.Duree && traitement();
  });
}
}  // namespace

void RecalculerPlacesCours(const TGrilleHoraire& ancienne) { RecalculerPlacesCoursAvec(ancienne, true); }
void RecalculerPlacesCoursSansSuppression(const TGrilleHoraire& ancienne) { RecalculerPlacesCoursAvec(ancienne, false); }

bool ExisteCoursDemiJournee(int32_t jour, int32_t demiJournee) {
  return ParcourirCoursDemiJournee(jour, demiJournee, [] { return true; });
}
void SupprimerCoursDemiJournee(int32_t jour, int32_t demiJournee) {
  ParcourirCoursDemiJournee(jour, demiJournee, SupprimerCours);
}

// Moves the weeks by the whole weeks between the two dates, forward when `autre` is the later one.
// With 14 days between them, week 1 becomes 3. Weeks that would land below 1 or above 51 are
// dropped, so week 50 disappears in that case. A gap of less than seven days changes nothing.
void DecalerSemainesCours(TDateTime premiere, TDateTime autre) {
  const int32_t n = static_cast<int32_t>((std::floor(autre) - std::floor(premiere)) / 7.0);  // toward zero
  if (n == 0) return;
  ParcourirCours([n] {
    const TArticleCours& c = CoursCourant();
    // The shifted domains are built apart and written at the end in one order. Shifting in place
    // would let a week already moved be moved again.
    TypeDomaineHebdomadaire domaine, appel;
    for (int32_t i = 1; i <= 52; ++i) {
      const int32_t t = i + n;
      if (t < 1 || t > 51) continue;
      if (c.Domaine.Contient(i)) domaine.Ajouter(t);
      if (c.DomaineAppel.Contient(i)) appel.Ajouter(t);
    }
    ModifierDomaineCoursEtAppel(domaine, appel);
    return false;
  });
}

}  // namespace korvale

namespace korvale {

// ---------------------------------------------------------------- occurrences between places

namespace {
int32_t PlacesParSemaineCours() { return ParametresBase().GrilleHoraire.PlacesParSemaine; }
// The teacher table's current record (0 when the table is not there).
uint32_t ProfesseurCourantCours() { return DonnerTableDomaine(".PRO") != nullptr ? TableProfesseur().NumeroCourant() : 0; }
}  // namespace

// Turns two places of the school year into the weeks they fall in and the weekly places where the
// first week starts and the last one ends. Without a usable grid, or with `fin` before `debut`,
// the window is returned as created.
TFenetrePlaces DonnerFenetrePlaces(int32_t debut, int32_t fin) {
  TFenetrePlaces f;
  const int32_t parSemaine = PlacesParSemaineCours();
  if (parSemaine <= 0 || fin < debut) return f;
  // Weeks count from 1: with 140 places a week, a day starting at place 300 gives 300 / 140 + 1 =
  // 3.
  f.PremiereSemaine = DonnerPlaceDeDate(DonnerDateDePlace(debut)) / parSemaine + 1;
  f.DerniereSemaine = DonnerPlaceDeDate(DonnerDateDePlace(fin)) / parSemaine + 1;
  f.Fin = parSemaine;
  // A place on a day that is not worked has no weekly place, so the search moves forward from
  // `debut` to the first worked one. The loop after it does the same backward from `fin`.
  for (int32_t p = debut; p <= fin; ++p) {
    int32_t semaine = 0;
    bool ouvre = false;
    const int32_t q = DecomposerPlaceAnnuelle(p, semaine, ouvre);
    if (ouvre) {
      f.Debut = q;
      break;
    }
  }
  for (int32_t p = fin; p >= debut; --p) {
    int32_t semaine = 0;
    bool ouvre = false;
    const int32_t q = DecomposerPlaceAnnuelle(p, semaine, ouvre);
    if (ouvre) {
      f.Fin = q;
      break;
    }
  }
  return f;
}

bool EstOccurrenceCoursDansFenetre(const TFenetrePlaces& f, int32_t semaine) {
  const TArticleCours& c = CoursCourant();
  if (!EstSemaineDansDomaine(c.Domaine, semaine) || !EstPlaceOuvree(DonnerPlaceAnnuelle(int32_t(c.Place), semaine)))
    return false;
  // The window's places bind only in its first and last weeks; a week between them is open from
  // end to end. An overlap is enough: with `Debut` at 30, a course on 28 to 30 counts in the first
  // week.
  const int64_t bas = semaine == f.PremiereSemaine ? f.Debut : 0;
  const int64_t haut = semaine == f.DerniereSemaine ? f.Fin : PlacesParSemaineCours();
  return int64_t(c.Place) + c.Duree - 1 >= bas && int64_t(c.Place) <= haut;
}

namespace {
// Each occurrence (course, week) of the subject's courses that the current teacher teaches
// between the two places, in key `cle` order; stops at the first true unless `tous`, and
// answers the last answer.
bool ParcourirOccurrencesMatiere(uint32_t matiere, int32_t cle, int32_t debut, int32_t fin, bool tous,
                                 const TTraitementOccurrence& traitement) {
  TTableDomaine& t = TableCours();
  if (t.Xi() == nullptr) return false;
  const TFenetrePlaces f = DonnerFenetrePlaces(debut, fin);
  if (f.DerniereSemaine < f.PremiereSemaine) return false;
  const uint32_t professeur = ProfesseurCourantCours();
  TArticleCours m{};
  // Key 11 sorts places from high to low, so the search must start from the highest possible
  // value. Starting from 0 would begin behind the subject's courses and miss them.
  if (cle == 11) m.Place = UINT32_MAX;
  bool resultat = false;
  t.ParcourirNumeros(NumerosParChamp(t, cle, &TArticleCours::Matiere, matiere, m), [&] {
    if (!EstProfesseurDeCours(professeur)) return false;
    for (int32_t w = f.PremiereSemaine; w <= f.DerniereSemaine; ++w) {
      if (!EstOccurrenceCoursDansFenetre(f, w)) continue;
      resultat = traitement(w);
      if (resultat && !tous) return true;
    }
    return false;
  });
  return resultat;
}
}  // namespace

// Visits all the occurrences, whatever the callback answers, and gives its last answer. Without
// `avecSemaine` the callback receives 0 in place of the week, but is still called once per
// occurrence.
bool ParcourirOccurrencesCoursProfesseur(uint32_t matiere, const TTraitementOccurrence& traitement, int32_t debut,
                                         int32_t fin, bool avecSemaine) {
  return ParcourirOccurrencesMatiere(matiere, 9, debut, fin, true,
                                     [&](int32_t semaine) { return traitement(avecSemaine ? semaine : 0); });
}

bool ParcourirCoursProfesseurEntrePlaces(uint32_t matiere, const TTraitementCours& traitement, int32_t debut,
                                         int32_t fin, int32_t cle) {
  // Only the two keys on subject and place are accepted: 9 goes from the earliest place to the
  // latest, 11 the other way. Here the walk stops at the first true.
  if (cle != 9 && cle != 11) return false;
  return ParcourirOccurrencesMatiere(matiere, cle, debut, fin, false, [&](int32_t) { return traitement(); });
}

bool ParcourirCoursDuProfesseurSansSemaine(const TTraitementCours& traitement, int32_t debut, int32_t fin,
                                           bool avecAnnules) {
  return ParcourirCoursDuProfesseurEntrePlaces([&](int32_t) { return traitement(); }, debut, fin, avecAnnules, false);
}

// ---------------------------------------------------------------- lookups at a place

uint32_t DonnerCoursProfesseurALaPlace(int32_t place, int32_t semaine) {
  const uint32_t professeur = ProfesseurCourantCours();
  uint32_t trouve = 0;
  ParcourirTousCoursDuProfesseur([&] {
    const TArticleCours& c = CoursCourant();
    // The negative test comes first because the conversion to unsigned would turn -1 into a huge
    // place.
    if (place < 0 || uint32_t(place) < c.Place || int64_t(place) >= int64_t(c.Place) + c.Duree) return false;
    if (!EstProfesseurDeCours(professeur) || !EstSemaineDansDomaine(c.Domaine, semaine)) return false;
    // A cancelled course gives way only to an overlapping substitute course taught by this
    // teacher; a study period does not hide it. The student's lookup below takes both into
    // account.
    if (EstCoursAnnuleOuRemplaceSemaine(semaine) && EstCoursRemplaceParRemplacement(semaine, true, false)) return false;
    trouve = TableCours().NumeroCourant();
    return true;
  });
  return trouve;
}

namespace {
// The course of the class (group) at weekly place `place` of week `semaine` shown to the current
// student; 0 when none.
uint32_t CoursALaPlacePourEleve(bool classe, uint32_t numero, int32_t place, int32_t semaine) {
  uint32_t trouve = 0;
  const TTraitementCours test = [&] {
    const TArticleCours& c = CoursCourant();
    // The cast relies on `place` not being negative, which `CoursEleveALaPlace` checks before
    // calling.
    if (uint32_t(place) < c.Place || int64_t(place) >= int64_t(c.Place) + c.Duree) return false;
    if (!EstSemaineDansDomaine(c.Domaine, semaine)) return false;
    if (EstCoursAnnuleOuRemplaceSemaine(semaine) && EstCoursRemplace(semaine, false, true)) return false;
    trouve = TableCours().NumeroCourant();
    return true;
  };
  classe ? ParcourirCoursClasse(numero, test) : ParcourirCoursGroupe(numero, test);
  return trouve;
}
// The student's course at weekly place `place` of week `semaine`: its classes on the day, then
// its groups (the student current, when the student table is there).
uint32_t CoursEleveALaPlace(uint32_t eleve, int32_t place, int32_t semaine) {
  if (place < 0) return 0;
  // The memberships of the course's day only: a class the student joins or leaves another day
  // has no say at this place.
  const TDateTime jour = std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(place, semaine)));
  const TServicesEleve& s = ServicesEleve();
  // Classes are tried before groups, so when both have a course at this place the class's course
  // is the answer.
  if (s.ClassesDeEleve)
    for (uint32_t classe : s.ClassesDeEleve(eleve, jour, jour))
      if (const uint32_t c = CoursALaPlacePourEleve(true, classe, place, semaine)) return c;
  if (s.GroupesDeEleve)
    for (uint32_t groupe : s.GroupesDeEleve(eleve, jour, jour))
      if (const uint32_t c = CoursALaPlacePourEleve(false, groupe, place, semaine)) return c;
  return 0;
}
uint32_t EleveCourantCours() {
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  return eleves != nullptr ? eleves->NumeroCourant() : 0;
}
}  // namespace

uint32_t DonnerCoursEleveCourantALaPlaceSemaine(int32_t place, int32_t semaine) {
  return CoursEleveALaPlace(EleveCourantCours(), place, semaine);
}

// `place` is a place of the school year and `decalage` tells how far into the course it falls: for
// weekly place 23 and a course starting at 21 it is 2. A day that is not worked gives 0 for both.
uint32_t DonnerCoursEleveALaPlace(uint32_t eleve, int32_t place, int32_t& decalage) {
  decalage = 0;
  int32_t semaine = 0;
  bool ouvre = false;
  const int32_t p = DecomposerPlaceAnnuelle(place, semaine, ouvre);
  if (!ouvre) return 0;
  uint32_t cours = 0;
  if (const TTableDomaine* eleves = DonnerTableDomaine(".ELE"); eleves != nullptr && eleves->Xi() != nullptr) {
    // The tests for replaced courses read the current student, so the student table is moved to
    // `eleve` during the search. A number that names no student makes this fail, and the answer is
    // 0.
    if (!eleves->SurReference(eleve, [&] { return cours = CoursEleveALaPlace(eleve, p, semaine), true; })) return 0;
  } else {
    cours = CoursEleveALaPlace(eleve, p, semaine);
  }
  TArticleCours c{};
  if (cours != 0 && CopierArticleXi(TableCours().Xi(), cours, &c)) decalage = p - int32_t(c.Place);
  return cours;
}

uint32_t DonnerProchainCoursEleveDuJour(int32_t place) {
  int32_t semaine = 0;
  bool ouvre = false;
  const int32_t p = DecomposerPlaceAnnuelle(place, semaine, ouvre);
  const int32_t parJour = PlacesParJourCours();
  if (!ouvre || parJour <= 0) return 0;
  // Tries each place from the given one to the end of the same day: with 10 places a day, place 23
  // leads to 23 up to 29. A course already under way at the starting place is found at once, so
  // the answer is not necessarily a course yet to begin.
  for (int32_t q = p; q < (p / parJour + 1) * parJour; ++q)
    if (const uint32_t cours = CoursEleveALaPlace(EleveCourantCours(), q, semaine)) return cours;
  return 0;
}

// ---------------------------------------------------------------- next and previous occurrence

TDateTime DonnerDateOccurrenceCours(const TypeDomaineHebdomadaire& domaine, uint32_t cours, bool suivant,
                                    bool memeDate, int32_t sauter, int32_t limitePlace, uint32_t& trouve,
                                    int32_t& semaine) {
  // Cleared before any test, so each failure leaves `trouve` and `semaine` at 0 along with a date
  // of 0.
  trouve = 0;
  semaine = 0;
  TTableDomaine& t = TableCours();
  int32_t f = TMethodesDomaine::DonnerPremiereSemaine(domaine);
  TArticleCours c{};
  if (f == 0 || DonnerTableDomaine(".PRO") == nullptr || !ExisteCours(cours) || !CopierArticleXi(t.Xi(), cours, &c))
    return 0;
  TTableDomaine& professeurs = TableProfesseur();
  // The walk uses the current teacher, which may have to be replaced below by the course's first
  // teacher. Both tables are therefore put back on the way out, including the early returns.
  TTableDomaine::TPosition positionCours(t), positionProfesseur(professeurs);
  // The current teacher when it teaches the course, else the course's first teacher.
  if (!EstProfesseurDeCoursDeReference(ProfesseurCourantCours(), cours)) {
    uint32_t premier = 0;
    t.SurReference(cours, [&] { return premier = DonnerPremierProfesseurDeCours(), true; });
    if (premier == 0 || !LireArticleXi(professeurs.Xi(), premier)) return 0;
  }
  const int32_t parJour = PlacesParJourCours();
  const TDateTime reference = std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(c.Place), f)));
  TDateTime debut = 0, fin = 0;
  DonnerDatesDuDomaine(-1, domaine, debut, fin);
  TDateTime date = 0;
  // Goes week by week until an occurrence is accepted or the weeks run out. Forward it uses the
  // ascending key and backward the descending one, so the first accepted occurrence of a week is
  // the one nearest the starting point.
  for (bool premierPassage = true; f >= 1 && f <= 52; premierPassage = false) {
    // Only the occurrences of week F count (its place there worked, within the dates).
    ParcourirOccurrencesMatiere(
        c.Matiere, suivant ? 9 : 11, DonnerPlaceDeDate(debut), DonnerPlaceDeDate(fin) + parJour - 1, false,
        [&](int32_t w) {
          const TArticleCours& o = CoursCourant();
          if (w != f || o.Classe != c.Classe || o.Groupe != c.Groupe) return false;
          // The limit on the place bears only on the first week searched, and a negative limit
          // means none. In later weeks any place is acceptable, since the whole week already lies
          // on the right side.
          if (premierPassage && limitePlace >= 0 &&
              (suivant ? o.Place < uint32_t(limitePlace) : o.Place > uint32_t(limitePlace)))
            return false;
          if (EstCoursAnnuleOuRemplaceSemaine(f) && EstCoursRemplace(f, true, false)) return false;
          const TDateTime jour = std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(o.Place), f)));
          if (!memeDate && jour == reference) return false;
          // Comes after the other tests, so only occurrences that would have been accepted are
          // counted. The count carries over from week to week: with `sauter` at 1, the second
          // acceptable occurrence is returned.
          if (sauter > 0) return --sauter, false;
          date = jour;
          trouve = t.NumeroCourant();
          return true;
        });
    if (trouve != 0) {
      semaine = f;
      return date;
    }
    // One week further, its dates stretched back (or forward) to the reference date.
    f += suivant ? 1 : -1;
    TypeDomaineHebdomadaire une;
    une.Ajouter(f);
    DonnerDatesDuDomaine(-1, une, debut, fin);
    if (suivant)
      debut = std::min(debut, reference);
    else
      fin = std::max(fin, reference);
  }
  return 0;
}

TDateTime DonnerDateCoursSuivant(const TypeDomaineHebdomadaire& domaine, uint32_t cours, uint32_t& trouve,
                                 bool memeDate) {
  int32_t semaine = 0;
  return DonnerDateOccurrenceCours(domaine, cours, true, memeDate, 0, -1, trouve, semaine);
}

TDateTime DonnerDateCoursPrecedent(const TypeDomaineHebdomadaire& domaine, uint32_t cours, uint32_t& trouve,
                                   bool memeDate, int32_t& semaine) {
  return DonnerDateOccurrenceCours(domaine, cours, false, memeDate, 0, -1, trouve, semaine);
}

// ---------------------------------------------------------------- timetable maintenance

bool ExisteCoursAvecContenuDemiJournee(int32_t jour, int32_t demiJournee, bool& avecCours) {
  avecCours = false;
  return ParcourirCoursDemiJournee(jour, demiJournee, [&] {
    avecCours = true;
    return EstCoursAvecContenu(TableCours().NumeroCourant());
  });
}

void RetirerMatiereDesCours(uint32_t matiere) {
  // The change alters the field this walk is keyed on, which the list of numbers taken beforehand
  // allows. The order's result is dropped, so one refused change does not leave the remaining
  // courses untouched.
  ParcourirCoursMatiere(matiere, [] { return ModifierMatiereCours(0), false; });
}

void RetirerSemainesDesCours(const TypeDomaineHebdomadaire& domaine, TDateTime dateHeure) {
  // Cancellations, substitution relations and labels are trimmed with the same limit first, while
  // the courses still hold their weeks. The courses' own domains are cut last.
  const int32_t limite = DonnerPlaceDeDateHeure(dateHeure);
  RetirerSemainesAnnulationsCours(limite, domaine);
  RetirerSemainesRelationsCoursSubstitut(limite, domaine);
  CrochetsCours().RetirerSemainesEtiquettes.Executer(limite, domaine);
  ParcourirCours([&] {
    TypeDomaineHebdomadaire semaines;
    if (DonnerSemainesCoursHorsLimite(TableCours().NumeroCourant(), limite, domaine, semaines))
      ModifierDomaineCours(SoustraireDomaines(CoursCourant().Domaine, semaines));
    return false;
  });
}

// Gives back to each normal course what was entered on its substitutes: their contents through the
// hook, and their call weeks added to its own. Must run before the substitutes are deleted.
void RecupererAppelsEtContenusDesRemplacements() {
  TypeDomaineHebdomadaire annee;
  for (int32_t s = 1; s <= 52; ++s) annee.Ajouter(s);
  const auto& rendre = CrochetsCours().RendreContenus;
  ParcourirCoursDeGenre(GC_Normal, [&] {
    const uint32_t normal = TableCours().NumeroCourant();
    TypeDomaineHebdomadaire appels;
    // The course table stands on each substitute course in turn, then on the normal one again.
    ParcourirRelationsCoursSubstitutDeCoursNormal(
        normal,
        [&] {
          appels = UnirDomaines(appels, CoursCourant().DomaineAppel);
          if (rendre) rendre(TableCours().NumeroCourant(), normal);
          return false;
        },
        annee);
    // Adds to the course's own call weeks rather than replacing them, and sends no order when the
    // substitutes brought none.
    if (!appels.EstVide()) ModifierDomaineAppelCours(UnirDomaines(appels, CoursCourant().DomaineAppel));
    return false;
  });
}

void SupprimerRemplacementsEtPermanences() {
  ParcourirCoursDeGenre(GC_Remplacement, SupprimerCours);
  ParcourirCoursDeGenre(GC_Permanence, SupprimerCours);
}

// A full replacement first saves calls and contents, then converts the grid, deletes substitutes
// and study periods, trims the weeks and clears teacher absences. Saving has to come before the
// deletion, or what was entered on the substitutes would go with them. With `partielle`, or
// without `remplacer`, only the grid conversion and the trimming run.
void AppliquerMiseAJourEmploiDuTemps(bool remplacer, bool partielle, const TypeDomaineHebdomadaire& domaine,
                                     const TGrilleHoraire& ancienne, TDateTime dateHeure) {
  const bool toutRemplacer = remplacer && !partielle;
  if (toutRemplacer) RecupererAppelsEtContenusDesRemplacements();
  const TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  // Places need converting only when the places per day or the time step changed. Courses that do
  // not fit the new grid are left as they are, not deleted.
  if (ancienne.PlacesParJour != grille.PlacesParJour || ancienne.PasHoraire != grille.PasHoraire)
    RecalculerPlacesCoursSansSuppression(ancienne);
  if (toutRemplacer) SupprimerRemplacementsEtPermanences();
  RetirerSemainesDesCours(domaine, dateHeure);
  if (toutRemplacer) CrochetsCours().SupprimerToutesAbsencesProfesseur.Executer();
}

void ListerContenusEtSupprimerCoursVides(std::vector<uint32_t>& liste) {
  liste.clear();
  const auto& lister = CrochetsCours().ListerContenus;
  ParcourirCours([&] {
    const uint32_t cours = TableCours().NumeroCourant();
    // The domain is copied because the record may be deleted below. Contents are listed before
    // that deletion, while the course can still be asked for them.
    const TypeDomaineHebdomadaire domaine = CoursCourant().Domaine;
    if (lister) lister(cours, domaine, domaine.EstVide(), liste);
    if (domaine.EstVide()) SupprimerCours();
    return false;
  });
}

void FusionnerCours(const TArticleCours& article, TTranslateurCle& translateur) {
  // Works on a copy whose references are translated to this base's records. The class is tried
  // only when the group does not translate, and without a subject and one of the two there is
  // nothing to match, so the course is ignored.
  TArticleCours a = article;
  const bool matiere = translateur.Traduire(".MAT", a.Matiere);
  const bool groupe = translateur.Traduire(".GRO", a.Groupe);
  const bool classe = !groupe && translateur.Traduire(".CLA", a.Classe);
  TTableDomaine& t = TableCours();
  if (!matiere || (!groupe && !classe) || t.Xi() == nullptr) return;
  TTableDomaine::TPosition position(t);
  // The search may stop on the next course of key 8 when no equal one exists, so each field is
  // compared again. The weeks are not in the key, and a course with different weeks is not merged.
  if (!t.RechercherDepuis(8, OctetsArticle(a))) return;
  const TArticleCours c = CoursCourant();
  if (c.Classe != a.Classe || c.Groupe != a.Groupe || c.Matiere != a.Matiere || c.Place != a.Place ||
      c.Duree != a.Duree || c.Genre != a.Genre || !(c.Domaine == a.Domaine))
    return;
  const uint32_t cours = t.NumeroCourant();
  // Only missing call weeks are added and none is removed: with weeks 3 and 5 here and 5 and 7 in
  // the other base, 7 is added. The course is made current for each order.
  for (int32_t s = 1; s <= 53; ++s)
    if (a.DomaineAppel.Contient(s) && !c.DomaineAppel.Contient(s))
      t.SurReference(cours, [s] { return ModifierSemaineAppelCours(s); });
}

bool AjouterCoursDansListe(std::vector<uint32_t>& liste) {
  liste.push_back(TableCours().NumeroCourant());
  return false;
}

}  // namespace korvale
