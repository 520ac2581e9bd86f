/*
 * Keeps the infirmary visits of students: how a visit is stored and read from older files, how it
 * is worded and compared between two bases, and how it is created, changed and deleted. Changes go
 * out as orders: a writer fills an order, `Executer` runs it, and `Rendre` hands a failure to the
 * caller's result. The entity's own steps then verify references, set the out-of-course flag after
 * a creation and remove the comment before a deletion. The state shared by these functions is the
 * current record of the visit, student and course tables, so many of them need the right record
 * current beforehand. `InitialiserPassageInfirmerie` registers the table, the orders and the hooks
 * on which the rest relies.
 */
#include "domain/schoollife/KorPassageInfirmerie.h"

#include <algorithm>
#include <cmath>

#include "domain/orders/OrdresKor_PassageInfirmerie.h"
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"

namespace korvale {

// The same list feeds the registration in `InitialiserPassageInfirmerie`, so an order added to it
// is both instantiated and registered.
KORVALE_INSTANCIER_ORDRES(ORDRES_PASSAGE_INFIRMERIE)

namespace {
namespace CPI = ChampPassageInfirmerie;
// Counts from 1 with the ident as key 1, so key 3 is the second entry of `CLES_PASSAGE_INFIRMERIE`
// (student, then departure). Reordering that array changes what this number selects.
constexpr int32_t CLE_ELEVE_DEPART = 3;
// Dates count in days, so a second is 1/86400 of a unit.
constexpr double UNE_SECONDE = 1.0 / 86400.0;
// Stands beyond any real date: it closes an unlimited period when asking for a student's classes
// and groups, and starts the search for the earliest departure.
constexpr double DATE_OUVERTE = 9223372036854775808.0;  // 2^63
// The old record ends with a length byte at offset 28 and 83 characters from offset 29: 28 + 1 +
// 83 gives its full size of 112.
constexpr size_t LONGUEUR_COMMENTAIRE_AVANT_10 = 83;


// The comment of a file before 10.0.0.0 (a short string at offset 28) becomes a long text.
bool LireCommentaireAvant10(const uint8_t* fichier, uint8_t* memoire) {
  // The length byte comes from the file, so it is capped: a byte of 200 still reads 83 characters
  // and stays inside the 112-byte record.
  const size_t longueur = std::min<size_t>(fichier[28], LONGUEUR_COMMENTAIRE_AVANT_10);
  // An empty comment creates no long text; the visit keeps no comment number and the reading goes
  // on.
  if (longueur == 0) return true;
  const uint32_t texte = CreerChaineTexteLong(std::string(reinterpret_cast<const char*>(fichier + 29), longueur));
  reinterpret_cast<TArticlePassageInfirmerie*>(memoire)->NumeroCommentaire = texte;
  // A number of 0 means that the long text could not be created, and is reported as a failed
  // completion.
  return texte != 0;
}

std::string TracePassage(const uint8_t* article) {
  return DecrirePassageInfirmerie(ArticleDeOctets<TArticlePassageInfirmerie>(article));
}
}  // namespace

// The named fields fill 28 bytes (4 + 4 + 8 + 8 + 4); the padding of 84 steps over the old
// comment, which `LireCommentaireAvant10` reads straight from the file bytes.
inline constexpr TPlaceFichier PLACES_PASSAGE_INFIRMERIE_AVANT_10[] = {
    {CPI::Ident}, {CPI::NumeroEleve}, {CPI::HeureDepart}, {CPI::HeureRetour}, {CPI::NumeroAccompagnateur}, Bourrage(84)};
// Adds up to the declared 48 bytes: 28 up to the accompanist, 4 for the comment number, 1 + 3 for
// the flag and its padding, 8 for the symptom and the act, then 1 + 1 + 2. A field added here must
// take its room from the padding or change `Taille`.
inline constexpr TPlaceFichier PLACES_PASSAGE_INFIRMERIE[] = {
    {CPI::Ident},       {CPI::NumeroEleve},           {CPI::HeureDepart},       {CPI::HeureRetour},
    {CPI::NumeroAccompagnateur}, {CPI::NumeroCommentaire}, {CPI::HorsCours},   Bourrage(3),
    {CPI::NumeroSymptomeMedical}, {CPI::NumeroActeMedical}, {CPI::TypeIntervention}, {CPI::IssueIntervention},
    Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_PASSAGE_INFIRMERIE[] = {
    {.Avant = {10, 0, 0, 0},
     .Taille = 112,
     .Places = PLACES_PASSAGE_INFIRMERIE_AVANT_10,
     .Completer = LireCommentaireAvant10,
     .SuffixeClasse = "9_0_0",
     .Extension = ".INF",
     .Depuis = {9, 0, 0, 0}},
    {.Taille = 48, .Places = PLACES_PASSAGE_INFIRMERIE}};
// These entries are keys 2 to 4. Starting with the student keeps one student's visits side by
// side, which lets `ParcourirPassagesInfirmerieDeEleve` start at the first one and stop at the
// next student.
inline constexpr TCleTable CLES_PASSAGE_INFIRMERIE[] = {
    {false, {KORVALE_SEGMENT(TArticlePassageInfirmerie, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticlePassageInfirmerie, NumeroEleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticlePassageInfirmerie, HeureDepart, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TArticlePassageInfirmerie, NumeroEleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticlePassageInfirmerie, HeureRetour, ComparerReels),
      KORVALE_SEGMENT(TArticlePassageInfirmerie, HeureDepart, ComparerReels)}}};
// A visit cannot exist without its student, so a lost one, 0 included, brings the visit's
// deletion. The accompanist is optional: 0 is a normal value there and no deletion is attached.
// The literals are cut after \xE9 because a following hexadecimal letter such as f would be taken
// into the escape.
inline constexpr TVerificateurTable VERIFICATEURS_PASSAGE_INFIRMERIE[] = {
    {.Texte = "V\xE9rification PassageInfirmerie : Perte r\xE9" "f\xE9rence \xE9l\xE8ve ",
     .Champ = CPI::NumeroEleve,
     .Supprimer = SupprimerVerifie<&SupprimerPassageInfirmerie>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification PassageInfirmerie : Perte r\xE9" "f\xE9rence accompagnateur ",
     .Champ = CPI::NumeroAccompagnateur}};
inline constexpr TDescriptionTable DESCRIPTION_PASSAGE_INFIRMERIE = {.Extension = ".IFI",
                                                                     .Nom = "PASSAGEINFIRMERIE",
                                                                     .Compteur = COMPTEUR_PASSAGE_INFIRMERIE,
                                                                     .TailleMemoire = sizeof(TArticlePassageInfirmerie),
                                                                     .Champs = CPI::CHAMPS,
                                                                     .Dispositions = DISPOSITIONS_PASSAGE_INFIRMERIE,
                                                                     .Cles = CLES_PASSAGE_INFIRMERIE,
                                                                     .ClePosition = 2 /* not the last key */,
                                                                     .Depuis = {10, 0, 0, 0},
                                                                     .Forme = TFormeDeclaration::Classe,
                                                                     .Classe = "TNetPassageInfirmerie",
                                                                     .Verificateurs = VERIFICATEURS_PASSAGE_INFIRMERIE,
                                                                     .TexteTrace = TracePassage,
                                                                     .ComparerArticles = ComparerPassagesInfirmerie};
static_assert(EstDescriptionValide(DESCRIPTION_PASSAGE_INFIRMERIE));

// ---------------------------------------------------------------- texts

namespace {
std::string JourMois(TDateTime t) {
  const TDateDecodee d = DecoderDate(t);
  return DeuxChiffres(d.Jour) + "/" + DeuxChiffres(d.Mois);
}
// "hh" + "h" + "nn".
std::string HeureMinutes(TDateTime t) {
  const THeureDecodee h = DecoderHeure(t);
  return DeuxChiffres(h.Heure) + "h" + DeuxChiffres(h.Minute);
}
// The default date and time text: "dd/mm/yyyy", then " hh:nn:ss" when the time is not 0.
std::string TexteDateHeure(TDateTime t) {
  std::string texte = DateCourteVersTexte(t);
  // The whole part of a date is its day and the fraction its time, so 45000.5 gets " 12:00:00"
  // while 45000.0 shows the date alone.
  if (t != std::floor(t)) {
    const THeureDecodee h = DecoderHeure(t);
    texte += " " + DeuxChiffres(h.Heure) + ":" + DeuxChiffres(h.Minute) + ":" + DeuxChiffres(h.Seconde);
  }
  return texte;
}
// Values start at 1 and the array at 0: value 2 reads `cles[1]`, a translation key with its
// default text. 0 or anything above 3 gives an empty text instead of reading outside the array.
std::string LibelleParmi(uint8_t valeur, const char* const (&cles)[3][2]) {
  return valeur >= 1 && valeur <= 3 ? TraduireCleOuDefaut(cles[valeur - 1][0], cles[valeur - 1][1]) : std::string();
}
}  // namespace

// Describes the record it is given, not the current visit, so it also serves for raw bytes in
// `TracePassage`. The result reads like "Ident = 12;", then the student's name, then the departure
// as "05/03 09:15".
std::string DecrirePassageInfirmerie(const TArticlePassageInfirmerie& p) {
  const TArticleEleve eleve = CopieArticle<TArticleEleve>(TableEleve(), p.NumeroEleve);
  const THeureDecodee h = DecoderHeure(p.HeureDepart);
  return "Ident = " + std::to_string(p.Ident) + ";" + "El\xE8ve = " + eleve.Nom.Lire() + " " + eleve.Prenom.Lire() +
         ";" + "Heure d\xE9" "but = " + JourMois(p.HeureDepart) + " " + DeuxChiffres(h.Heure) + ":" +
         DeuxChiffres(h.Minute) + ";";
}

std::string DonnerTexteDatePassageInfirmerie() {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  std::string texte = TraduireCleOuDefaut("KorPassageInfirmerieLe", "Le ") + JourMois(p.HeureDepart);
  const std::string a = TraduireCleOuDefaut("KorPassageInfirmerieA", " \xE0 ");
  if (p.HeureRetour > 0)
    return texte + TraduireCleOuDefaut("KorPassageInfirmerieDe", " de ") + HeureMinutes(p.HeureDepart) + a +
           HeureMinutes(p.HeureRetour);
  return texte + a + HeureMinutes(p.HeureDepart);
}

std::string DonnerTexteDureePassageInfirmerie() {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  // A return of 0 marks an open visit; subtracting the departure from it would give a large
  // negative duration.
  if (p.HeureRetour == 0) return "?";
  std::string texte;
  DureeVersTexteHeuresMinutes(texte, p.HeureRetour - p.HeureDepart);
  return texte;
}

std::string DonnerCommentairePassageInfirmerie(bool uneLigne) {
  std::string texte;
  LireTexteLong(PassageInfirmerieCourant().NumeroCommentaire, texte);
  // Each CR LF pair becomes one space, so "a\r\nb" gives "a b" and two pairs in a row give two
  // spaces. The search resumes at `i + 1`, just after the space put in; a lone LF is left as it
  // is.
  if (uneLigne)
    for (size_t i = texte.find("\r\n"); i != std::string::npos; i = texte.find("\r\n", i + 1)) texte.replace(i, 2, " ");
  return texte;
}

std::string DonnerLibelleTypeIntervention(uint8_t type) {
  static const char* const CLES[3][2] = {{"KorPassageInfirmerieBreve", "Br\xE8ve"},
                                         {"KorPassageInfirmerieProlongee", "Prolong\xE9" "e"},
                                         {"KorPassageInfirmerieTemporaire", "Temporaire"}};
  return LibelleParmi(type, CLES);
}

std::string DonnerLibelleIssueIntervention(uint8_t issue) {
  static const char* const CLES[3][2] = {{"KorPassageInfirmerieHospitalisation", "Hospitalisation"},
                                         {"KorPassageInfirmerieRetourClasse", "Retour en classe"},
                                         {"KorPassageInfirmerieRetourDomicile", "Retour au domicile"}};
  return LibelleParmi(issue, CLES);
}

// ---------------------------------------------------------------- comparison with another base

TResultat* ComparerPassagesInfirmerie(const uint8_t* article1, int32_t base1, const uint8_t* article2, int32_t base2) {
  const TArticlePassageInfirmerie a = ArticleDeOctets<TArticlePassageInfirmerie>(article1);
  const TArticlePassageInfirmerie b = ArticleDeOctets<TArticlePassageInfirmerie>(article2);
  // The comparison is filed under the first record's ident; the caller is expected to pass two
  // records that stand for the same visit.
  TComparaisonDeuxBases c(a.Ident, base1, base2);
  // References go with the extension of the table they point into, so that a number can be related
  // to its record in each base. The accompanist points into the students' table too.
  c.Reference("NumeroEleve(Ident)", ".ELE", a.NumeroEleve, b.NumeroEleve);
  if (a.HeureDepart != b.HeureDepart) c.Champ("HeureDepart", TexteDateHeure(a.HeureDepart), TexteDateHeure(b.HeureDepart));
  if (a.HeureRetour != b.HeureRetour) c.Champ("HeureRetour", TexteDateHeure(a.HeureRetour), TexteDateHeure(b.HeureRetour));
  c.Reference("NumeroAccompagnateur(Ident)", ".ELE", a.NumeroAccompagnateur, b.NumeroAccompagnateur);
  c.Reference("NumeroCommentaire(Ident)", ".TLG", a.NumeroCommentaire, b.NumeroCommentaire);
  c.Champ("HorsCours", a.HorsCours ? "-1" : "0", b.HorsCours ? "-1" : "0");
  c.Reference("NumeroSymptomeMedical(Ident)", ".SYM", a.NumeroSymptomeMedical, b.NumeroSymptomeMedical);
  c.Reference("NumeroActeMedical(Ident)", ".ACM", a.NumeroActeMedical, b.NumeroActeMedical);
  // The two intervention codes are reported as a bare difference, without their values.
  if (a.TypeIntervention != b.TypeIntervention) c.Difference("Article1.TypeIntervention <> Article2.TypeIntervention");
  if (a.IssueIntervention != b.IssueIntervention) c.Difference("Article1.IssueIntervention <> Article2.IssueIntervention");
  return c.Resultat();
}

// ---------------------------------------------------------------- the orders' own steps

void TEntitePassageInfirmerie::VerifierReferences(const uint8_t* modele) {
  const TArticlePassageInfirmerie p = ArticleDeOctets<TArticlePassageInfirmerie>(modele);
  // The student is mandatory, so his number is tested even when 0, whereas the four other
  // references are tested only when set. Each refusal carries the code of the table concerned and
  // the number not found, and the first one ends the check.
  if (!ExisteEleve(p.NumeroEleve)) LeverExceptionResultatParCode(44, p.NumeroEleve);
  if (p.NumeroAccompagnateur != 0 && !ExisteEleve(p.NumeroAccompagnateur))
    LeverExceptionResultatParCode(44, p.NumeroAccompagnateur);
  if (p.NumeroSymptomeMedical != 0 && !ExisteSymptomeMedical(p.NumeroSymptomeMedical))
    LeverExceptionResultatParCode(129, p.NumeroSymptomeMedical);
  if (p.NumeroActeMedical != 0 && !ExisteActeMedical(p.NumeroActeMedical))
    LeverExceptionResultatParCode(130, p.NumeroActeMedical);
  if (p.NumeroCommentaire != 0 && !ExisteTexteLong(p.NumeroCommentaire))
    LeverExceptionResultatParCode(126, p.NumeroCommentaire);
}

TResultat* TEntitePassageInfirmerie::ApresCreation(TSerializable&, uint32_t numero, uint8_t genre, TResultat* resultat) {
  // Nothing follows a creation that gave no number, nor one of kind 1.
  if (numero == 0 || genre == 1) return resultat;
  TTableDomaine& table = TablePassageInfirmerie();
  // The steps below make the new visit current; this object holds the table's former position
  // meanwhile.
  TTableDomaine::TPosition position(table);
  if (!LireArticleXi(table.Xi(), numero)) return resultat;
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  int32_t decalage = 0;
  // Only a departure outside any course of the student calls for the flag. When a course is found
  // the visit stays as created.
  if (DonnerCoursEleveALaPlace(p.NumeroEleve, DonnerPlaceDeDateHeure(p.HeureDepart), decalage) != 0) return resultat;
  // The flag is set by an order of its own rather than by writing the record, and its outcome is
  // joined to the creation's result, so a failure here is reported with the creation.
  auto* ordre = Creer<TOrdreModifierHorsCoursPassageInfirmerie>(genre);
  ordre->EcrireParametreBooleen(2, true);
  CumulerResultatParCode(ordres_entite::ExecuterIci(ordre), resultat, {MODULE_PASSAGE_INFIRMERIE, 4, numero});
  return resultat;
}

// The long text belongs to its visit: once the visit is gone nothing would lead to it any more. A
// number of 0 means there is no comment to remove.
void TEntitePassageInfirmerie::NettoyerAvantSuppression(const uint8_t* article) {
  const uint32_t commentaire = ArticleDeOctets<TArticlePassageInfirmerie>(article).NumeroCommentaire;
  if (commentaire != 0) SupprimerTexteLong(commentaire);
}

// ---------------------------------------------------------------- table

void InitialiserPassageInfirmerie() {
  // The students' courses tell a visit's course and its out-of-course flag.
  InitialiserCours();
  InitialiserSymptomeMedical();
  InitialiserActeMedical();
  // Registered before the mono-file entry, which takes its form from this table.
  TTableDomaine& table = EnregistrerTableDomaine(DESCRIPTION_PASSAGE_INFIRMERIE);
  // The mono-file keeps the visits under their former extension.
  EnregistrerTableMonoFichier(".INF", table.FormeMonoFichier());
  KORVALE_ENREGISTRER_ORDRES(ORDRES_PASSAGE_INFIRMERIE)
  // A deleted student's visits go, and he no longer accompanies any (not when he moves to the
  // history, which keeps his record).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorPassageInfirmerie", [](uint32_t eleve, bool historique) {
    if (historique) return;
    // The numbers are gathered first and the visits deleted afterwards, so that the walk does not
    // run over a key from which records are being removed.
    std::vector<uint32_t> passages;
    // The comma expression adds the number and then returns false, which lets the walk go on to
    // the next visit.
    ParcourirPassagesInfirmerieDeEleve(eleve, [&] { return passages.push_back(TablePassageInfirmerie().NumeroCourant()), false; });
    if (!passages.empty()) SupprimerPassagesInfirmerie(passages, 0);
    // Sought after the deletion, so the list holds only visits of other students that still exist;
    // writing 0 then leaves them without an accompanist.
    std::vector<uint32_t> accompagnes = DonnerPassagesInfirmerieDAccompagnateur(eleve);
    if (!accompagnes.empty()) ModifierAccompagnateurPassagesInfirmerie(accompagnes, 0, 0);
  });
  CrochetsCalendrier().PlageDates.Enregistrer("KorPassageInfirmerie", [](bool devoirs, TDateTime& premier, TDateTime& dernier) {
    // The range asked for homework does not depend on the visits.
    if (devoirs) return;
    TDateTime debut = 0, fin = 0;
    // With no visit the bounds come back as 2^63 and 0, which the min and max below ignore, so an
    // empty table leaves the calendar's range unchanged.
    DonnerBornesPassagesInfirmerie(debut, fin);
    premier = std::min(premier, debut);
    dernier = std::max(dernier, fin);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_PASSAGE_INFIRMERIE, TablePassageInfirmerie, DESCRIPTION_PASSAGE_INFIRMERIE, CPI)

// ---------------------------------------------------------------- lookups

uint32_t DonnerCoursPassageInfirmerie() {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  int32_t decalage = 0;
  // Only the departure counts: a visit that begins in one course and ends during the next is given
  // the first one. The offset within the course is required by the call but not used here.
  return DonnerCoursEleveALaPlace(p.NumeroEleve, DonnerPlaceDeDateHeure(p.HeureDepart), decalage);
}

void DonnerInfosCoursPassageInfirmerie(uint32_t& cours, uint32_t& classe, uint32_t& groupe) {
  cours = DonnerCoursPassageInfirmerie();
  // Cleared before the early return, so the three outputs are all 0 when the student has no course
  // at his departure.
  classe = groupe = 0;
  if (cours == 0) return;
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  classe = c.Classe;
  groupe = c.Groupe;
}

// Looks for the subject by walking the courses of the student's classes, then of his groups,
// instead of using `DonnerCoursPassageInfirmerie`. Gives 0 when the place is not open or no course
// matches.
uint32_t DonnerMatierePassageInfirmerie() {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  int32_t semaine = 0;
  bool ouvre = false;
  const int32_t place = DecomposerPlaceAnnuelle(DonnerPlaceDeDateHeure(p.HeureDepart), semaine, ouvre);
  if (!ouvre) return 0;
  uint32_t matiere = 0;
  // Returns true to stop the walk at the first matching course, leaving its subject in `matiere`.
  const auto trouve = [&] {
    const TArticleCours& c = ArticleDe<TArticleCours>(TableCours());
    // A course covers its places from the first up to, but not including, `Place + Duree`: one at
    // 10 lasting 4 covers 10 to 13, so 14 is refused. It must also take place in that week, which
    // its domain tells.
    if (int32_t(c.Place) > place || place >= int32_t(c.Place + c.Duree) || !c.Domaine.Contient(semaine)) return false;
    matiere = c.Matiere;
    return true;
  };
  const TServicesEleve& services = ServicesEleve();
  // The period from 0 to 2^63 takes in the classes of any date. A service that is not set counts
  // as no class, and the groups are still tried.
  const std::vector<uint32_t> classes =
      services.ClassesDeEleve ? services.ClassesDeEleve(p.NumeroEleve, 0, DATE_OUVERTE) : std::vector<uint32_t>{};
  // A course of a class wins over one of a group, since the groups are walked only when no class
  // gave a match.
  if (std::any_of(classes.begin(), classes.end(), [&](uint32_t classe) { return ParcourirCoursClasse(classe, trouve); }))
    return matiere;
  const std::vector<uint32_t> groupes =
      services.GroupesDeEleve ? services.GroupesDeEleve(p.NumeroEleve, 0, DATE_OUVERTE) : std::vector<uint32_t>{};
  // The outcome is not needed: `matiere` is set when a course matched and remains 0 otherwise.
  std::any_of(groupes.begin(), groupes.end(), [&](uint32_t groupe) { return ParcourirCoursGroupe(groupe, trouve); });
  return matiere;
}

std::string DonnerLibelleMatierePassageInfirmerie() {
  const uint32_t matiere = DonnerMatierePassageInfirmerie();
  return matiere == 0 ? std::string() : DonnerLibelleMatiereDeReference(matiere, false);
}

// ---------------------------------------------------------------- walks

bool ParcourirPassagesInfirmerieDeEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  // The model has a departure of 0, so on key 3 it sorts ahead of the student's real visits. The
  // walk then goes in departure order and ends at the first record of another student, or as soon
  // as `traitement` returns true.
  TArticlePassageInfirmerie modele{};
  modele.NumeroEleve = eleve;
  return TablePassageInfirmerie().ParcourirDepuis(
      CLE_ELEVE_DEPART, OctetsArticle(modele),
      [eleve](const uint8_t* a) { return ArticleDeOctets<TArticlePassageInfirmerie>(a).NumeroEleve == eleve; },
      traitement);
}

bool ParcourirPassagesInfirmerieEleve(const std::function<bool()>& traitement) {
  // Depends on the student table's current record, where the function above takes the student as a
  // parameter.
  return ParcourirPassagesInfirmerieDeEleve(TableEleve().NumeroCourant(), traitement);
}

std::vector<uint32_t> DonnerPassagesInfirmerieParReference(uint32_t TArticlePassageInfirmerie::*champ,
                                                           uint32_t numero) {
  // 0 means no reference. Without this test, asking for 0 would return the visits that have none,
  // and callers would then act on them.
  if (numero == 0) return {};
  // None of the table's keys starts with a symptom, an act or an accompanist, so the visits are
  // filtered one by one; this costs a pass over the table per call.
  return TablePassageInfirmerie().Numeros(0, [&] { return PassageInfirmerieCourant().*champ == numero; });
}
std::vector<uint32_t> DonnerPassagesInfirmerieDeSymptome(uint32_t symptome) {
  return DonnerPassagesInfirmerieParReference(&TArticlePassageInfirmerie::NumeroSymptomeMedical, symptome);
}
std::vector<uint32_t> DonnerPassagesInfirmerieDeActe(uint32_t acte) {
  return DonnerPassagesInfirmerieParReference(&TArticlePassageInfirmerie::NumeroActeMedical, acte);
}
std::vector<uint32_t> DonnerPassagesInfirmerieDAccompagnateur(uint32_t eleve) {
  return DonnerPassagesInfirmerieParReference(&TArticlePassageInfirmerie::NumeroAccompagnateur, eleve);
}

namespace {
// The current visit lies within [debut, fin].
bool EstPassageInfirmerieEntreDates(TDateTime debut, TDateTime fin) {
  const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
  return p.HeureDepart >= debut && p.HeureRetour <= fin;
}
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_PASSAGE_INFIRMERIE_COMPTES, TablePassageInfirmerie)

void DonnerBornesPassagesInfirmerie(TDateTime& premier, TDateTime& dernier) {
  // Opposite extremes, so that the first visit replaces both. On an empty table they come back as
  // they are, with `premier` above `dernier`, which the caller must expect.
  premier = DATE_OUVERTE;
  dernier = 0;
  ParcourirPassagesInfirmerie([&] {
    const TArticlePassageInfirmerie& p = PassageInfirmerieCourant();
    premier = std::min(premier, p.HeureDepart);
    // The 0 of an open visit leaves the last bound where it was; only actual returns move it.
    dernier = std::max(dernier, p.HeureRetour);
    return false;
  });
}

// ---------------------------------------------------------------- through the orders

namespace {
// Runs an order: a failure starts the caller's result or joins it.
bool Rendre(bool ok, const IPtr<IResultatParCode>& sortie, IPtr<IResultatParCode>* resultat) {
  // Nothing is passed on after a success, when the caller wants no details, or when the failure
  // brought none; the caller then has just the returned value.
  if (ok || resultat == nullptr || !sortie) return ok;
  // With two failures in a row, the first becomes the caller's result and the second is added
  // under it, so a caller can pass the same pointer to several calls without losing an earlier
  // failure.
  if (*resultat)
    (*resultat)->DonnerObjet()->AjouterSousResultat(sortie->DonnerObjet());
  else
    *resultat = sortie;
  return false;
}
bool Executer(TOrdreReseau* ordre, IPtr<IResultatParCode>* resultat) {
  // The order reports into a local result, so what the caller's pointer already holds is not
  // overwritten before `Rendre` merges the two.
  IPtr<IResultatParCode> sortie;
  const bool ok = ExecuterOrdreEntite(ordre, &sortie);
  return Rendre(ok, sortie, resultat);
}
// Builds an order of type O for the current visit and lets `parametres` fill in the rest. No visit
// number is passed, so the visit to change must be current before the call.
template <class O, class F>
bool ExecuterSurCourant(uint8_t genre, IPtr<IResultatParCode>* resultat, F&& parametres) {
  auto* ordre = Creer<O>(genre);
  parametres(*ordre);
  return Executer(ordre, resultat);
}
template <class F>
bool SurPassage(uint32_t passage, IPtr<IResultatParCode>* resultat, F&& envoyer) {
  // Keeps the failure to reach the visit apart from that of `envoyer`, which has already reported
  // its own into `resultat`. When `absent` is empty, `Rendre` adds nothing, so a failure is not
  // reported twice.
  IPtr<IResultatParCode> absent;
  return SurArticleEntite<TEntitePassageInfirmerie>(passage, &absent, envoyer) || Rendre(false, absent, resultat);
}
}  // namespace

// Sends only the student and the departure. The return is given by a second order, as
// `CreerPassageInfirmerieAUnePlace` does.
bool CreerPassageInfirmerie(uint32_t eleve, TDateTime depart, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerPassageInfirmerie>(genre);
  ordre->EcrireParametreCardinal(2, eleve);
  ordre->EcrireParametreDateTime(3, depart);
  IPtr<IResultatParCode> sortie;
  const bool ok = ExecuterCreationEntite(ordre, &sortie);
  return Rendre(ok, sortie, resultat);
}

bool ModifierHeureDepartPassageInfirmerie(bool sansVerification, TDateTime depart, uint8_t genre,
                                          IPtr<IResultatParCode>* resultat) {
  // A time refused here returns false before any order is sent, and `resultat` is left untouched,
  // so callers cannot count on a message. The current departure serves as the old value for the
  // check.
  if (!sansVerification && !EstHeureDepartPassageInfirmerieValide(PassageInfirmerieCourant().HeureDepart, depart))
    return false;
  return ExecuterSurCourant<TOrdreModifierHeureDepartPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreDateTime(2, depart); });
}

bool ModifierHeureRetourPassageInfirmerie(TDateTime retour, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Refused like a departure, without a result; this check has no way round it. A `retour` of 0
  // passes and reopens the visit.
  if (!EstHeureRetourPassageInfirmerieValide(PassageInfirmerieCourant().HeureRetour, retour)) return false;
  return ExecuterSurCourant<TOrdreModifierHeureRetourPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreDateTime(2, retour); });
}

// 0 removes the accompanist, as is done when the accompanying student is deleted.
bool ModifierAccompagnateurPassageInfirmerie(uint32_t eleve, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterSurCourant<TOrdreModifierAccompagnateurPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, eleve); });
}

bool ModifierCommentairePassageInfirmerie(uint32_t reference, const std::string& texte, uint8_t genre,
                                          IPtr<IResultatParCode>* resultat) {
  return Executer(Creer<TOrdreModifierCommentairePassageInfirmerie>(reference, texte, genre), resultat);
}

bool ModifierHorsCoursPassageInfirmerie(bool horsCours, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterSurCourant<TOrdreModifierHorsCoursPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreBooleen(2, horsCours); });
}

bool ModifierSymptomeMedicalPassageInfirmerie(uint32_t symptome, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterSurCourant<TOrdreModifierSymptomeMedicalPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, symptome); });
}

bool ModifierActeMedicalPassageInfirmerie(uint32_t acte, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterSurCourant<TOrdreModifierActeMedicalPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, acte); });
}

bool ModifierTypeInterventionPassageInfirmerie(uint8_t type, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterSurCourant<TOrdreModifierTypeInterventionPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreInteger(2, type); });
}

bool ModifierIssueInterventionPassageInfirmerie(uint8_t issue, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterSurCourant<TOrdreModifierIssueInterventionPassageInfirmerie>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreInteger(2, issue); });
}

bool SupprimerPassageInfirmerie(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return Executer(Creer<TOrdreSupprimerPassageInfirmerie>(forcer, genre), resultat);
}

bool ModifierHeureDepartPassageInfirmerieDeReference(uint32_t passage, TDateTime depart, uint8_t genre,
                                                     IPtr<IResultatParCode>* resultat) {
  // The visit has to be current before the call, because both the time check and the order work on
  // the current one. The departure is checked here, `sansVerification` being false.
  return SurPassage(passage, resultat,
                    [&] { return ModifierHeureDepartPassageInfirmerie(false, depart, genre, resultat); });
}
bool ModifierHeureRetourPassageInfirmerieDeReference(uint32_t passage, TDateTime retour, uint8_t genre,
                                                     IPtr<IResultatParCode>* resultat) {
  return SurPassage(passage, resultat, [&] { return ModifierHeureRetourPassageInfirmerie(retour, genre, resultat); });
}
bool ModifierAccompagnateurPassageInfirmerieDeReference(uint32_t passage, uint32_t eleve, uint8_t genre,
                                                        IPtr<IResultatParCode>* resultat) {
  return SurPassage(passage, resultat, [&] { return ModifierAccompagnateurPassageInfirmerie(eleve, genre, resultat); });
}
bool SupprimerPassageInfirmerieDeReference(uint32_t passage, bool forcer, uint8_t genre,
                                           IPtr<IResultatParCode>* resultat) {
  return SurPassage(passage, resultat, [&] { return SupprimerPassageInfirmerie(forcer, genre, resultat); });
}

bool ModifierAccompagnateurPassagesInfirmerie(std::vector<uint32_t>& passages, uint32_t eleve, uint8_t genre,
                                              IPtr<IResultatParCode>* resultat) {
  // A working array separate from the caller's list, because the order rewrites it. With {4, 7, 9}
  // sent and {7} left in it, the caller's list ends as {4, 9}: the visits that were changed.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(passages));
  auto* ordre = Creer<TOrdreModifierAccompagnateurTableauPassageInfirmerie>(tableau.get(), genre);
  ordre->EcrireParametreCardinal(2, eleve);
  const bool ok = Executer(ordre, resultat);
  // The array now holds the visits that failed: they leave the caller's list.
  for (int32_t i = 0; i < tableau->DonnerNombreElements(); ++i) std::erase(passages, tableau->DonnerElement(i));
  return ok;
}

bool SupprimerPassagesInfirmerie(const std::vector<uint32_t>& passages, uint8_t genre,
                                 IPtr<IResultatParCode>* resultat) {
  // The caller's list is const here: unlike the accompanist's change, the visits that could not be
  // deleted are told only through `resultat`.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(passages));
  return Executer(Creer<TOrdreSupprimerTableauPassagesInfirmeries>(tableau.get(), genre), resultat);
}

bool SupprimerTousLesPassagesInfirmerie(uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return Executer(Creer<TOrdreSupprimerTousLesPassagesInfirmeries>(genre), resultat);
}

// ---------------------------------------------------------------- time checks

namespace {
// The end of a visit's extent: its return when later than its departure, else its departure.
TDateTime FinPassage(const TArticlePassageInfirmerie& p) {
  // An open visit has a return of 0, so it shrinks to the instant of its departure.
  return p.HeureRetour > p.HeureDepart ? p.HeureRetour : p.HeureDepart;
}
// The first visit of `eleve` other than `exclu` that overlaps (avant, apres) strictly; 0: none.
uint32_t PassageEleveEntre(uint32_t eleve, uint32_t exclu, TDateTime avant, TDateTime apres) {
  TTableDomaine& table = TablePassageInfirmerie();
  // Goes through the visits in departure order and reads copies, so the current visit stays in
  // place. The validity checks need this, since the order sent after them applies to that same
  // visit.
  for (uint32_t n : NumerosParChamp(table, CLE_ELEVE_DEPART, &TArticlePassageInfirmerie::NumeroEleve, eleve)) {
    if (n == exclu) continue;
    const TArticlePassageInfirmerie w = CopieArticle<TArticlePassageInfirmerie>(table, n);
    // Touching ends do not overlap: a visit from 9:00 to 9:30 leaves 9:30 to 10:00 free, because
    // 9:30 is not later than 9:30.
    if (w.HeureDepart < apres && FinPassage(w) > avant) return n;
  }
  return 0;
}
// A visit overlaps place P when it departs no later than one second before P's end and,
// its return taken one second early (or its departure when later), ends at P's start or after.
bool EstPassageALaPlace(const TArticlePassageInfirmerie& p, int32_t place) {
  const TDateTime debut = DonnerDateHeureDePlace(place, false);
  const TDateTime fin = DonnerDateHeureDePlace(place, true);
  // The second taken off keeps neighbouring places apart. For a place from 9:00 to 10:00, a visit
  // from 8:30 to 9:00 ends at 8:59:59 and is left out, and one departing at 10:00 is after
  // 9:59:59. An open visit counts as its departure alone, so it belongs to the place where it
  // began.
  return p.HeureDepart <= fin - UNE_SECONDE && std::max(p.HeureRetour - UNE_SECONDE, p.HeureDepart) >= debut;
}
}  // namespace

bool ExisteAutrePassageInfirmerieEleveEntreSansLecture(TDateTime avant, TDateTime apres) {
  const TTableDomaine& table = TablePassageInfirmerie();
  // Excludes the current visit, which would otherwise overlap its own extent, and leaves it
  // current.
  return PassageEleveEntre(PassageInfirmerieCourant().NumeroEleve, table.NumeroCourant(), avant, apres) != 0;
}

bool ExisteAutrePassageInfirmerieEleveEntre(TDateTime avant, TDateTime apres) {
  const TTableDomaine& table = TablePassageInfirmerie();
  const uint32_t autre = PassageEleveEntre(PassageInfirmerieCourant().NumeroEleve, table.NumeroCourant(), avant, apres);
  // The visit found becomes the current one, so the caller loses the visit it started from; the
  // variant above avoids this.
  return autre != 0 && LireArticleXi(table.Xi(), autre);
}

bool ExistePassageInfirmerieEleveEntre(TDateTime avant, TDateTime apres) {
  // No visit is excluded, 0 matching no number; the student is the current one of his table.
  return PassageEleveEntre(TableEleve().NumeroCourant(), 0, avant, apres) != 0;
}

// `actuel` must be the departure of the current visit, whose return is read here. Only the time
// that the change adds or crosses is checked, not the whole visit.
bool EstHeureDepartPassageInfirmerieValide(TDateTime actuel, TDateTime nouveau) {
  if (nouveau == actuel) return true;
  const TDateTime retour = PassageInfirmerieCourant().HeureRetour;
  // A later departure shortens a finished visit, so it need only stay at or before the return. An
  // open visit has no such limit, and it may not jump over another visit of the student instead.
  if (nouveau > actuel)
    return retour == 0 ? !ExisteAutrePassageInfirmerieEleveEntreSansLecture(actuel, nouveau) : nouveau <= retour;
  // An earlier departure must find the added time free: going from 9:00 back to 8:30 is refused if
  // another visit runs from 8:00 to 8:45.
  return !ExisteAutrePassageInfirmerieEleveEntreSansLecture(nouveau, actuel);
}

bool EstHeureRetourPassageInfirmerieValide(TDateTime actuel, TDateTime nouveau) {
  // A return of 0 reopens the visit and is accepted without looking at the others.
  if (nouveau == 0 || nouveau == actuel) return true;
  const TDateTime depart = PassageInfirmerieCourant().HeureDepart;
  // A return before the departure is refused whether or not the visit had one.
  if (nouveau < depart) return false;
  // An earlier return only gives time back, so no other visit can be in the way. An open visit,
  // with `actuel` at 0, does not stop here.
  if (nouveau < actuel) return true;
  // Checks only the time gained: from the old return when there was one (9:30 to 10:00 when moving
  // between these), else from the departure.
  return !ExisteAutrePassageInfirmerieEleveEntreSansLecture(actuel != 0 ? actuel : depart, nouveau);
}

// ---------------------------------------------------------------- at a place

bool RechercherPassageInfirmerieEleveALaPlace(int32_t place) {
  // Works for the current student. The first matching visit in departure order becomes current,
  // ready for a change or a deletion; when none matches, the position is not moved.
  TTableDomaine& table = TablePassageInfirmerie();
  for (uint32_t n :
       NumerosParChamp(table, CLE_ELEVE_DEPART, &TArticlePassageInfirmerie::NumeroEleve, TableEleve().NumeroCourant()))
    if (EstPassageALaPlace(CopieArticle<TArticlePassageInfirmerie>(table, n), place)) return LireArticleXi(table.Xi(), n);
  return false;
}

bool ExistePassageInfirmerieElevesALaPlace(const std::vector<uint32_t>& eleves, int32_t place) {
  // The search makes the visit it finds current, so the visits' position is held here; callers
  // learn only whether there is one.
  TTableDomaine::TPosition passages(TablePassageInfirmerie());
  // The walk makes each student current in turn, which the search relies on, and stops at the
  // first one who has a visit at the place.
  const bool present = TableEleve().ParcourirNumeros(eleves, [&] { return RechercherPassageInfirmerieEleveALaPlace(place); });
  return present;
}

bool CreerPassageInfirmerieAUnePlace(uint32_t eleve, int32_t place, int32_t dernierePlace, uint8_t genre,
                                     IPtr<IResultatParCode>* resultat) {
  TTableDomaine::TPosition eleves(TableEleve());
  if (ExisteEleve(eleve)) LireArticleXi(TableEleve().Xi(), eleve);
  // An unknown student is the creation order's refusal (code 44).
  if (!CreerPassageInfirmerie(eleve, DonnerDateHeureDePlace(place, false), genre, resultat)) return false;
  TTableDomaine::TPosition cours(TableCours());
  // 0 asks for the visit to last until the end of the course under way; any other value is the
  // last place, included.
  int32_t fin = dernierePlace;
  if (fin == 0) {
    int32_t decalage = 0;
    const uint32_t c = DonnerCoursEleveALaPlace(eleve, place, decalage);
    // With a course of 4 places and an offset of 2 at place 20, the last place is 20 + 4 - 2 - 1 =
    // 21. Without a course the visit covers the one place.
    fin = c == 0 ? place : place + int32_t(CopieArticle<TArticleCours>(TableCours(), c).Duree) - decalage - 1;
  }
  // If another visit of the student blocks the wanted return, the end of the first place is tried
  // instead. Both calls act on the current visit, which must be the one just created. The function
  // answers true even if both are refused, since the visit exists.
  if (!ModifierHeureRetourPassageInfirmerie(DonnerDateHeureDePlace(fin, true), genre, resultat))
    ModifierHeureRetourPassageInfirmerie(DonnerDateHeureDePlace(place, true), genre, resultat);
  return true;
}

void BasculerPassagesInfirmerieALaPlace(const std::vector<uint32_t>& eleves, int32_t place) {
  TTableDomaine& table = TableEleve();
  TTableDomaine::TPosition position(table);
  // One visit among the students is enough to switch to deletion: with three students of whom one
  // has a visit, that visit is deleted and none is created for the other two. Visits are created
  // only when nobody has one.
  if (ExistePassageInfirmerieElevesALaPlace(eleves, place)) {
    table.ParcourirNumeros(eleves, [&] {
      // The search leaves the visit current, and the deletion acts on it. It takes one visit per
      // student, the first at that place.
      if (RechercherPassageInfirmerieEleveALaPlace(place)) SupprimerPassageInfirmerie(false, 0);
      return false;
    });
    return;
  }
  // The last place is 0, so each visit runs to the end of that student's own course.
  for (uint32_t eleve : eleves) CreerPassageInfirmerieAUnePlace(eleve, place, 0, 0);
}

void RecalerPassagesInfirmerieSurGrille() {
  const int32_t placesParJour = ParametresBase().GrilleHoraire.PlacesParJour;
  // Without a grid there are no opening hours to align the visits on.
  if (placesParJour <= 0) return;
  const TDateTime premiere = HeureTexteVersDateTime(DonnerLibelleHeurePlace(0));
  // The label after the last place is the hour at which the day ends. Both hours are fractions of
  // a day, so adding one to a floored date gives that hour on that day.
  const TDateTime derniere = HeureTexteVersDateTime(DonnerLibelleHeurePlace(placesParJour));
  TTableDomaine& table = TablePassageInfirmerie();
  TModificationBase modification;
  table.Parcourir([&] {
    // Kept because the orders below may move the table's position; it is used to find the visit
    // again.
    const uint32_t numero = table.NumeroCourant();
    TArticlePassageInfirmerie p = PassageInfirmerieCourant();
    const TDateTime jourDepart = std::floor(p.HeureDepart);
    // With a grid starting at 8:00, a visit from 7:30 to 9:00 is moved to 8:00, while one from
    // 7:30 to 7:45 lies wholly before the grid and is deleted.
    if (jourDepart + premiere > p.HeureDepart) {
      // A visit with no return yet is moved like one that returned within the grid.
      if (p.HeureRetour != 0 && std::floor(p.HeureRetour) + premiere > p.HeureRetour)
        return SupprimerPassageInfirmerie(false, 0), false;
      ModifierHeureDepartPassageInfirmerie(false, jourDepart + premiere, 0);
      // The copy is read again after the order, so that the end is judged on what the visit now
      // holds; a visit that can no longer be read is passed over.
      if (!LireArticleXi(table.Xi(), numero)) return false;
      p = PassageInfirmerieCourant();
    }
    // With a grid ending at 18:00, a visit from 17:30 to 18:30 is cut to 18:00, and one that
    // departed at 18:10 is deleted. The return and the departure are each measured against their
    // own day, and an open visit has no end to cut.
    if (p.HeureRetour != 0 && std::floor(p.HeureRetour) + derniere < p.HeureRetour) {
      if (std::floor(p.HeureDepart) + derniere >= p.HeureDepart)
        ModifierHeureRetourPassageInfirmerie(std::floor(p.HeureRetour) + derniere, 0);
      else
        SupprimerPassageInfirmerie(false, 0);
    }
    return false;
  });
}

}  // namespace korvale
