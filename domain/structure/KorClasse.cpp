/*
 * Keeps the school classes of a base: the stored record, its file layouts and sort keys, the
 * numbered requests that change it, and the rules for divisions, period dates, principal teachers
 * and history. The Modifier functions work on the current record of TableClasse(), so a caller
 * positions the table first by a walk, a search or SurReference, while the lookups by record
 * number read a copy. Effects on other data go through the CrochetsClasse() hooks. Creation,
 * archiving and deletion reread the class with LireArticleXi after running hooks, since these may
 * move the current record. InitialiserClasse registers the table and installs the services that
 * students, periods and teachers call back.
 */
#include "domain/structure/KorClasse.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/TranslateurCle.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// One entry per stored field with its kind; the list is expanded once into both ChampClasse and
// TArticleClasse, so a field is added here and then placed in the file layouts below. Reserve is
// memory-only and appears in no layout. The references name the table they point into by its
// extension.
#define CHAMPS_CLASSE(X)                                                                                         \
  X(Ident, champ::Valeur)                                                                                        \
  X(Active, champ::Valeur) X(Reserve, champ::MemoireSeule) X(Visible, champ::Valeur) X(Nom, champ::Texte)        \
      X(Notation, champ::Plage(1, 3)) X(Niveau, champ::Reference(".NIV").Effacer()) X(Professeur1, champ::Reference(".PRO").Effacer())    \
          X(Professeur2, champ::Reference(".PRO").Effacer()) X(Option, champ::Valeur) X(RelevePersonnalise, champ::Valeur) \
              X(DatesConseil, champ::Valeur) X(Historique, champ::Valeur) X(Examen, champ::Reference(".EXA").Effacer())    \
                  X(Filiere, champ::Reference(".FIL").Effacer()) X(DatesPeriodes, champ::Valeur)                           \
                      X(OctetsPeriodes, champ::Valeur) X(DatesFinPeriodes, champ::Valeur)                        \
                          X(IndicateursFinPeriodes, champ::Valeur) X(Maquette, champ::Reference(".MRQ").Effacer())
KORVALE_CHAMPS_TABLE(ChampClasse, TArticleClasse, CHAMPS_CLASSE)
#undef CHAMPS_CLASSE

namespace {
namespace CC = ChampClasse;

// Table files: before 9.0.0 no personalised transcript and no template.
inline constexpr TPlaceFichier PLACES_CLASSE_AVANT_9[] = {{CC::Ident},
                                                          {CC::Nom},
                                                          {CC::Notation},
                                                          {CC::Niveau},
                                                          {CC::Professeur1},
                                                          {CC::Professeur2},
                                                          {CC::Option},
                                                          Bourrage(7),
                                                          {CC::DatesConseil},
                                                          {CC::Historique},
                                                          Bourrage(3),
                                                          {CC::Examen},
                                                          {CC::Filiere},
                                                          Bourrage(4),
                                                          {CC::DatesPeriodes},
                                                          {CC::OctetsPeriodes},
                                                          Bourrage(5),
                                                          {CC::DatesFinPeriodes},
                                                          {CC::IndicateursFinPeriodes},
                                                          Bourrage(5)};
// The two newer fields are carved out of padding: the 7 bytes after Option become
// RelevePersonnalise plus 6, and the closing 5 become 1 plus Maquette. The other fields therefore
// keep their offsets and both layouts share TAILLE_FICHIER_CLASSE. A further field has to take its
// bytes from padding in the same way.
inline constexpr TPlaceFichier PLACES_CLASSE[] = {{CC::Ident},
                                                  {CC::Nom},
                                                  {CC::Notation},
                                                  {CC::Niveau},
                                                  {CC::Professeur1},
                                                  {CC::Professeur2},
                                                  {CC::Option},
                                                  {CC::RelevePersonnalise},
                                                  Bourrage(6),
                                                  {CC::DatesConseil},
                                                  {CC::Historique},
                                                  Bourrage(3),
                                                  {CC::Examen},
                                                  {CC::Filiere},
                                                  Bourrage(4),
                                                  {CC::DatesPeriodes},
                                                  {CC::OctetsPeriodes},
                                                  Bourrage(5),
                                                  {CC::DatesFinPeriodes},
                                                  {CC::IndicateursFinPeriodes},
                                                  Bourrage(1),
                                                  {CC::Maquette}};
// Mono-files: the active and visible flags, no track; before 9.0.0.0 no personalised
// transcript and no template.
inline constexpr TPlaceFichier PLACES_MONO_CLASSE_AVANT_9[] = {{CC::Ident},
                                                               {CC::Active},
                                                               {CC::Visible},
                                                               {CC::Nom},
                                                               {CC::Notation},
                                                               Bourrage(2),
                                                               {CC::Niveau},
                                                               {CC::Professeur1},
                                                               {CC::Professeur2},
                                                               {CC::Option},
                                                               Bourrage(3),
                                                               {CC::DatesConseil},
                                                               {CC::Historique},
                                                               Bourrage(3),
                                                               {CC::Examen},
                                                               Bourrage(8),
                                                               {CC::DatesPeriodes},
                                                               {CC::OctetsPeriodes},
                                                               Bourrage(5),
                                                               {CC::DatesFinPeriodes},
                                                               {CC::IndicateursFinPeriodes},
                                                               Bourrage(5)};
// Same method as the table layout: the 3 bytes after Option become RelevePersonnalise plus 2, the
// last 5 become 1 plus Maquette. Ident has to stay the first place, because the teachers' file
// reading in InitialiserClasse takes the ident straight from the first four bytes of the record.
inline constexpr TPlaceFichier PLACES_MONO_CLASSE[] = {{CC::Ident},
                                                       {CC::Active},
                                                       {CC::Visible},
                                                       {CC::Nom},
                                                       {CC::Notation},
                                                       Bourrage(2),
                                                       {CC::Niveau},
                                                       {CC::Professeur1},
                                                       {CC::Professeur2},
                                                       {CC::Option},
                                                       {CC::RelevePersonnalise},
                                                       Bourrage(2),
                                                       {CC::DatesConseil},
                                                       {CC::Historique},
                                                       Bourrage(3),
                                                       {CC::Examen},
                                                       Bourrage(8),
                                                       {CC::DatesPeriodes},
                                                       {CC::OctetsPeriodes},
                                                       Bourrage(5),
                                                       {CC::DatesFinPeriodes},
                                                       {CC::IndicateursFinPeriodes},
                                                       Bourrage(1),
                                                       {CC::Maquette}};

inline constexpr TDispositionFichier DISPOSITIONS_CLASSE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = TAILLE_FICHIER_CLASSE, .Places = PLACES_CLASSE_AVANT_9},
    {.Taille = TAILLE_FICHIER_CLASSE, .Places = PLACES_CLASSE}};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_CLASSE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = TAILLE_FICHIER_CLASSE, .Places = PLACES_MONO_CLASSE_AVANT_9},
    {.Taille = TAILLE_FICHIER_CLASSE, .Places = PLACES_MONO_CLASSE}};

// The code numbers these keys from 2: 2 is the name, 3 is visible, active, name, 4 the first
// principal teacher, 5 the position and 6 the second principal teacher. The walks and searches
// pass these numbers as literals, so inserting or moving a key means changing them too. Key 3
// sorts its two flags in descending order, which puts visible and active classes at the front and
// lets walks stop early.
inline constexpr TCleTable CLES_CLASSE[] = {{true, {KORVALE_SEGMENT(TArticleClasse, Nom, ComparerChainesSansCasse)}},
                                            {false,
                                             {KORVALE_SEGMENT(TArticleClasse, Visible, ComparerOctetsDecroissant),
                                              KORVALE_SEGMENT(TArticleClasse, Active, ComparerOctetsDecroissant),
                                              KORVALE_SEGMENT(TArticleClasse, Nom, ComparerChainesSansCasse)}},
                                            {false, {KORVALE_SEGMENT(TArticleClasse, Professeur1, ComparerCardinaux)}},
                                            {false, {KORVALE_SEGMENT(TArticleClasse, Position, ComparerEntiers)}},
                                            {false, {KORVALE_SEGMENT(TArticleClasse, Professeur2, ComparerCardinaux)}}};

// Request 0x0208 needs no routine: the table writes Option itself, which is why REQUETES_CLASSE
// goes from 0x0207 to 0x0209.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_CLASSE[] = {{0x0208, CC::Option}};

// ---- Requests ----
inline constexpr TChampRequete LU_NIVEAU_CLASSE[] = {lu::Reference(".NIV")};
inline constexpr TChampRequete LU_PROFESSEUR_CLASSE[] = {lu::Reference(".PRO")};
inline constexpr TChampRequete LU_EXAMEN_CLASSE[] = {lu::Reference(".EXA")};
inline constexpr TChampRequete LU_FILIERE_CLASSE[] = {lu::Reference(".FIL")};
// Handlers address these entries by their rank in the list, padding included: here the date is 0,
// the council rank 1, the padding 2 and the flag 3, hence r.Reel(0), r.I32(1) and r.U8(3). Adding
// an entry in the middle shifts the indexes used in REQUETES_CLASSE.
inline constexpr TChampRequete LU_DATE_CONSEIL_CLASSE[] = {lu::Reel, lu::Entier, lu::Bourrage(4), lu::Octet};
inline constexpr TChampRequete LU_NIVEAU_LISTE_CLASSE[] = {lu::Reference(".NIV"), lu::Bourrage(20)};
inline constexpr TChampRequete LU_DATES_PERIODES_CLASSE[] = {lu::Octet, lu::Bourrage(7), lu::Reel};  // slots, date
inline constexpr TChampRequete LU_OCTETS_PERIODES_CLASSE[] = {lu::Octet, lu::Octet};                // slots, value

// Decodes a whole received record with the current table layout and applies it without the merge
// of a same-named history class, since it passes false for remplacerDoublon.
bool ModifierArticleClasseRecu(TContexteRequete& r) {
  // Over a copy of the stored class, so the memory-only flags keep their values.
  TArticleClasse a = ClasseCourante();
  // Set aside before the conversion and put back after it, so a received record cannot change
  // either flag.
  const uint8_t active = a.Active, reserve = a.Reserve;
  r.Table().VersMemoire(r.Table().DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Modification);
  a.Active = active;
  a.Reserve = reserve;
  return ModifierArticleClasse(a, false);
}
// 0x020C / 0x020E: the exam or track is the parameter; one that names nothing changes nothing.
template <bool (*Modifier)(uint32_t)>
bool ModifierReferenceClassesListe(TContexteRequete& r) {
  // One body serves both requests: the modifier given as template argument also decides which
  // table the parameter is looked up in.
  const uint32_t valeur = TContexteRequete::ReferenceDe(Modifier == ModifierExamenClasse ? ".EXA" : ".FIL", r.Parametre());
  // A non-zero parameter that resolves to 0 answers true without touching the list. Without this
  // test the 0 would be passed on as if the sender had asked for an empty reference. A parameter
  // that is 0 itself does go on to each listed class.
  return (r.Parametre() != 0 && valeur == 0) || r.PourChaque([valeur] { return Modifier(valeur); });
}

// Ties each request number to the way its bytes are read, the routine to run and the records it
// runs on. The routines take no class argument, as they act on the current record. Several changes
// come in pairs, one number for a single class and the next for a list, such as 0x0210 and 0x0211,
// with the same routine behind both. SupprimerClasse goes through RoutineFaite because its false
// is a walk signal and does not mean failure.
inline constexpr TRequeteTable REQUETES_CLASSE[] = {
    {0x0100, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return CreerClasse(r.Texte(0)); }},
    {0x0200, lu::UN_ARTICLE, ModifierArticleClasseRecu, TFormeRequete::Parametre},
    {0x0201, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return ModifierNomClasse(r.Texte(0)); }, TFormeRequete::Parametre},
    {0x0202, LU_NIVEAU_CLASSE, [](TContexteRequete& r) { return ModifierNiveauClasse(r.Reference(0)); }, TFormeRequete::Parametre},
    {0x0203, LU_PROFESSEUR_CLASSE, [](TContexteRequete& r) { return ModifierPremierProfesseurPrincipalClasse(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0204, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierNotationClasse(r.U8(0)); }, TFormeRequete::Parametre},
    {0x0205, {}, [](TContexteRequete& r) { return ModifierNotationClasse(static_cast<uint8_t>(r.Parametre())); },
     TFormeRequete::ChaqueDeListe},
    {0x0206, LU_DATE_CONSEIL_CLASSE,
     [](TContexteRequete& r) { return ModifierDateConseilClasse(r.I32(1), r.U8(3) != 0, r.Reel(0)); },
     TFormeRequete::Parametre},
    {0x0207, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierHistoriqueClasse(r.U8(0)); }, TFormeRequete::Parametre},
    {0x0209, LU_EXAMEN_CLASSE, [](TContexteRequete& r) { return ModifierExamenClasse(r.Reference(0)); }, TFormeRequete::Parametre},
    {0x020A, {}, Routine<PasserClasseEnHistorique>, TFormeRequete::Parametre},
    // 0x020B: the level, 20 bytes, the classes; a level ident that names nothing changes nothing.
    {0x020B, LU_NIVEAU_LISTE_CLASSE,
     [](TContexteRequete& r) {
       // The niveau is resolved once for the whole list. The comma expression answers true for
       // each class, because ModifierNiveauClasse also returns false when a class already has that
       // level, which is no failure here.
       const uint32_t niveau = r.Reference(0);
       return (r.Ident(0) != 0 && niveau == 0) || r.PourChaque([niveau] { return ModifierNiveauClasse(niveau), true; });
     },
     TFormeRequete::Liste},
    {0x020C, {}, ModifierReferenceClassesListe<ModifierExamenClasse>, TFormeRequete::Liste},
    {0x020D, LU_FILIERE_CLASSE, [](TContexteRequete& r) { return ModifierFiliereClasse(r.Reference(0)); }, TFormeRequete::Parametre},
    {0x020E, {}, ModifierReferenceClassesListe<ModifierFiliereClasse>, TFormeRequete::Liste},
    {0x020F, LU_PROFESSEUR_CLASSE, [](TContexteRequete& r) { return ModifierSecondProfesseurPrincipalClasse(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0210, LU_DATES_PERIODES_CLASSE, [](TContexteRequete& r) { return ModifierDatesPeriodesClasse(r.U8(0), r.Reel(2)); },
     TFormeRequete::Parametre},
    {0x0211, LU_DATES_PERIODES_CLASSE, [](TContexteRequete& r) { return ModifierDatesPeriodesClasse(r.U8(0), r.Reel(2)); },
     TFormeRequete::ChaqueDeListe},
    {0x0212, LU_OCTETS_PERIODES_CLASSE, [](TContexteRequete& r) { return ModifierOctetsPeriodesClasse(r.U8(0), r.U8(1)); },
     TFormeRequete::Parametre},
    {0x0213, LU_OCTETS_PERIODES_CLASSE, [](TContexteRequete& r) { return ModifierOctetsPeriodesClasse(r.U8(0), r.U8(1)); },
     TFormeRequete::ChaqueDeListe},
    {0x0214, LU_DATES_PERIODES_CLASSE, [](TContexteRequete& r) { return ModifierDatesFinPeriodesClasse(r.U8(0), r.Reel(2)); },
     TFormeRequete::Parametre},
    {0x0215, LU_DATES_PERIODES_CLASSE, [](TContexteRequete& r) { return ModifierDatesFinPeriodesClasse(r.U8(0), r.Reel(2)); },
     TFormeRequete::ChaqueDeListe},
    {0x0216, LU_OCTETS_PERIODES_CLASSE,
     [](TContexteRequete& r) { return ModifierIndicateursFinPeriodesClasse(r.U8(0), r.U8(1)); }, TFormeRequete::Parametre},
    {0x0217, LU_OCTETS_PERIODES_CLASSE,
     [](TContexteRequete& r) { return ModifierIndicateursFinPeriodesClasse(r.U8(0), r.U8(1)); },
     TFormeRequete::ChaqueDeListe},
    {0x0300, {}, RoutineFaite<SupprimerClasse>, TFormeRequete::Parametre},
    {0x0301, {}, RoutineFaite<SupprimerToutesClasses>},
    {0x0302, {}, [](TContexteRequete& r) { return SupprimerClasses(r.Liste()), true; }, TFormeRequete::Liste},
};

// Fills the three end-date slots from the division and marks a slot as used when its default is
// not 0. With notation 2, slot 1 gets 0 and indicator 0, while slots 2 and 3 receive S1 and S2.
void InitialiserDatesFinPeriodesClasse(TArticleClasse& a) {
  for (int32_t i = 0; i < 3; ++i) {
    a.DatesFinPeriodes[i] = DonnerDateFinPeriodeParDefaut(a.Notation, i + 1);
    a.IndicateursFinPeriodes[i] = a.DatesFinPeriodes[i] != 0 ? 1 : 0;
  }
}

// Starting values of a new record. The notation has to be set before the end dates, which are
// derived from it.
void InitialiserOctetsClasse(uint8_t* article) {
  auto& a = *reinterpret_cast<TArticleClasse*>(article);
  a.Active = 1;
  a.Visible = 1;
  a.Notation = DonnerParametresPeriodesClasse().NotationParDefaut;
  InitialiserDatesFinPeriodesClasse(a);
}

// Creates the blank class, the record with an empty name that walks skip and that deletion and
// archiving refuse.
void CreerClassesParDefautDansBrackets() { CreerClasse(""); }

}  // namespace

// Gathers what the generic table code needs to handle classes. Code has the same value, 14, as the
// first argument of the AjouterCorrespondanceIdent calls in InitialiserClasse, and ClePosition
// uses the key numbering that starts at 2.
inline constexpr TDescriptionTable DESCRIPTION_CLASSE = {.Extension = ".CLA",
                                                         .Code = 14,
                                                         .Compteur = 11,
                                                         .Famille = 0x13,
                                                         .RequetesChamps = CHAMPS_MODIFIES_CLASSE,
                                                         .TailleMemoire = sizeof(TArticleClasse),
                                                         .Champs = CC::CHAMPS,
                                                         .Dispositions = DISPOSITIONS_CLASSE,
                                                         .Cles = CLES_CLASSE,
                                                         .ClePosition = 5,  // not the last key
                                                         .Initialiser = InitialiserOctetsClasse,
                                                         .CreerParDefaut = CreerClassesParDefautDansBrackets,
                                                         .DispositionsMonoFichier = DISPOSITIONS_MONO_CLASSE,
                                                         .ApresChargement = VerifierClassesApresChargement,
                                                         .ModificationPermise = EstModificationPermiseProfesseur,
                                                         .Requetes = REQUETES_CLASSE};
// Checks the description at compile time, so one that fails the test stops the build instead of
// showing up when a base is opened.
static_assert(EstDescriptionValide(DESCRIPTION_CLASSE));

namespace {
// Record numbers, not idents, of the classes whose division differed in the last teachers' file
// read. It is emptied at the start of each such reading and stays filled afterwards for the two
// accessors below.
std::vector<uint32_t> g_notationsChangees;

bool EstClasseViergeCourante() { return ClasseCouranteExiste() && ClasseCourante().Nom.EstVide(); }

// Walks key `cle` past the blank class; `tantQue` ends the walk where it stops holding,
// `filtre` chooses the classes the step runs for. The walk's answer is the last step's.
bool ParcourirClassesSelon(int32_t cle, const std::function<bool()>& tantQue, const std::function<bool()>& filtre,
                           const std::function<bool()>& traitement) {
  // Stays false when no class reaches the step, as in an empty table or when the filter refuses
  // them all.
  bool resultat = false;
  TableClasse().Parcourir(
      [&] {
        // Tested before tantQue so that the blank class is passed over and cannot end the walk. A
        // callback that returns false lets the walk go on; true stops it.
        if (ClasseCourante().Nom.EstVide()) return false;
        // Ends the walk without touching resultat, so running out of matching classes is not
        // reported as a step that answered true.
        if (tantQue && !tantQue()) return true;
        if (filtre && !filtre()) return false;
        return resultat = traitement();
      },
      cle);
  return resultat;
}

// What the counts retain of the current class: named and not in history (and visible); of
// grading `notation`, the blank class left out.
bool EstClasseNommeeActive() { return !ClasseCourante().Nom.EstVide() && !ClasseCourante().Historique; }
bool EstClasseNommeeActiveVisible() { return EstClasseNommeeActive() && ClasseCourante().Visible; }
bool EstClasseDeNotation(uint8_t notation) { return ClasseCourante().Ident > 1 && ClasseCourante().Notation == notation; }


// Shared path of the reference fields: a target that does not exist in its table is refused before
// anything is written. The operation number travels with the write, so each caller passes its own
// request number.
bool ModifierReferenceClasse(int16_t champ, const char* extension, uint32_t reference, uint16_t operation) {
  return ExisteDansTableDomaine(extension, reference) && TableClasse().ModifierChamp(champ, &reference, operation);
}

// True when the reference leads to a teacher record that can be read and is blank. A zero
// reference, a closed table or an unreadable record gives false, so the check after loading leaves
// such references as they are.
bool EstProfesseurVideDeReference(uint32_t professeur) {
  TArticleProfesseur p{};
  return professeur != 0 && TableProfesseur().Xi() != nullptr &&
         CopierArticleXi(TableProfesseur().Xi(), professeur, &p) && EstProfesseurVide(p);
}

// Applies the slot rule of a slot set to `dates` (slots premier..dernier); `defaut` gives a slot's default.
template <size_t N>
void AppliquerEnsembleDates(double (&dates)[N], uint8_t ensemble, double date,
                            const std::function<double(int32_t)>& defaut) {
  // Bit i of the set stands for slot i and bit 0 is not used: 0x0C touches slots 2 and 3 and
  // leaves the others. A date of 1.0 asks for the slot's default, 2.0 asks for the default where
  // the slot is still empty, and any other value is stored as it is, 0 included. The values 1.0
  // and 2.0 can therefore not be stored as dates.
  for (int32_t i = 1; i <= int32_t(N); ++i) {
    if ((ensemble & (1u << i)) == 0) continue;
    if (date == 1.0)
      dates[i - 1] = defaut(i);
    else if (date == 2.0)
      dates[i - 1] = dates[i - 1] == 0 ? defaut(i) : dates[i - 1];
    else
      dates[i - 1] = date;
  }
}

// Next working day on or after `x` within the school year, else its last day.
double JourOuvreSuivant(const TParametresPeriodesClasse& p, double x) {
  // The school year is counted as 365 days from Debut, both ends included; the same 364 is used in
  // the two default-date functions.
  const double fin = p.Debut + 364;
  // A date before the year gives the last day as well, not the first.
  if (x < p.Debut || x > fin) return fin;
  // The base's own calendar decides when EstJourOuvre is set; otherwise Monday to Friday count as
  // working days. Under that fallback a Saturday inside the year moves on two days to Monday.
  const auto ouvre = [&p](double d) {
    if (p.EstJourOuvre) return p.EstJourOuvre(d);
    return JourDeSemaineIso(d) <= 5;
  };
  while (!ouvre(x) && x + 1 < fin) x += 1;
  return x;
}

}  // namespace

// ---------------------------------------------------------------- the table

TParametresPeriodesClasse DonnerParametresPeriodesClasse() {
  // The hook replaces the whole answer when it is installed. Without it, Debut is the one value
  // read from the base here, as a little-endian double at byte 112 of the parameters record.
  if (CrochetsClasse().Parametres) return CrochetsClasse().Parametres();
  TParametresPeriodesClasse p;
  // Unchecked read: the base parameters record, of fixed size.
  p.Debut = octets_le::LireDouble(DonnerInfosBase(IndiceBaseCourante()).P.data() + 112);
  return p;
}

// Registers the class table and plugs it into the services of other modules, then wraps the
// reading and writing of its mono-file form. The level table is initialised first because classes
// hold references into it. The wrappers keep the table's standard routines in lire and ecrire and
// call them for the ordinary cases.
void InitialiserClasse() {
  InitialiserNiveau();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_CLASSE);
  // Another copy of the base's class: the class of the same ident here, never created.
  ImportsAutreBase().Installer(".CLA", "KorClasse", [](const uint8_t* article, uint32_t numero, TImportateurAutreBase& i) {
    const uint32_t classe = TableClasse().DonnerReference(ArticleDeOctets<TArticleClasse>(article).Ident);
    // A class with no counterpart here gets no translation entry.
    if (classe != 0) i.Translateur.AjouterTraduction(".CLA", numero, classe);
  });
  // Has NettoyerClasses run as a step of the base cleaning.
  EnregistrerEtapeNettoyage("KorNettoyageClasse", "KorClasse", NettoyerClasses);
  ServicesEleve().LibelleClasse.Installer("KorClasse", DonnerNomClasseDeReference);
  // A list's exam series: the class's series, given to a class that has none.
  ServicesEleve().ExamenClasse.Installer("KorClasse", [](uint32_t classe) -> uint32_t {
    // Existence is checked before the copy; an unknown class has no series and gives 0.
    return TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Examen : 0;
  });
  ServicesEleve().ModifierExamenClasse.Installer("KorClasse", [](uint32_t classe, uint32_t serie) {
    // ModifierExamenClasse works on the current class, so SurReference makes the requested one
    // current for the call.
    return TableClasse().SurReference(classe, [serie] { return ModifierExamenClasse(serie); });
  });
  // The periods read a class's division from here.
  CrochetsPeriode().DonnerDecoupageClasse.Installer("KorClasse", [](uint32_t classe) -> int32_t {
    TArticleClasse c{};
    // A class that cannot be read gives -1 here, whereas TClasse::DonnerNotation gives 0 for the
    // same case.
    return scolarite::TClasse::CopierArticle(classe, c) ? c.Notation : -1;
  });
  // The class's own period ends: trimesters 1-3 in slots 1-3, semesters 4-5 in slots 2-3, the
  // year (6) in slot 3; 0 for another division or a slot the class leaves empty.
  CrochetsPeriode().DonnerFinPeriodeClasse.Installer("KorClasse", [](uint32_t classe, uint32_t numero) -> TDateTime {
    // Indexed by the period number; entry 0 is a filler so that numbers 1 to 6 can be used
    // directly.
    static constexpr int32_t SLOT[] = {0, 1, 2, 3, 2, 3, 3};
    TArticleClasse c{};
    // The bounds are checked before the table above is indexed, since the number comes from the
    // caller.
    if (numero < 1 || numero > 6 || !scolarite::TClasse::CopierArticle(classe, c)) return 0;
    // Trimesters, semesters and the year share the same slots, so without this test semester 4
    // asked of a class in trimesters would return the end of its second trimester.
    const bool division = (c.Notation == 1 && numero <= 3) || (c.Notation == 2 && (numero == 4 || numero == 5)) ||
                          (c.Notation == 3 && numero == 6);
    // For semester 4 of a class with notation 2, SLOT[4] is 2, so the date is read at index 1,
    // where DonnerDateFinPeriodeParDefaut puts S1.
    const int32_t slot = SLOT[numero] - 1;
    return division && c.IndicateursFinPeriodes[slot] != 0 ? c.DatesFinPeriodes[slot] : 0;
  });
  // The teacher leaves the principal teachers of its classes when archived or deleted.
  CrochetsProfesseur().RetirerProfesseurPrincipal.Enregistrer("KorClasse", [](uint32_t professeur) {
    // The step returns false so that the walk covers all of the teacher's classes. Its record
    // numbers are collected beforehand, which matters because the step changes the very fields the
    // walk's keys are built on.
    ParcourirClassesDuProfesseurPrincipal(professeur, [professeur] {
      const TArticleClasse& c = ClasseCourante();
      ModifierProfesseursPrincipauxClasse(c.Professeur1 == professeur ? 0 : c.Professeur1,
                                          c.Professeur2 == professeur ? 0 : c.Professeur2);
      return false;
    });
  });
  TTableMonoFichier forme = t.FormeMonoFichier();
  auto lire = forme.Lire;
  // Reading has two modes. An ordinary mono-file loads its classes through the standard routine. A
  // teachers' file loads none: its records serve to match idents with the base and to notice
  // differing divisions.
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (!EstModeFichierProfesseur()) {
      lire(flux, nombre, version);
      // Read from a mono-file: visible when not history; active too in a teacher's session.
      ParcourirClasses([] {
        // A reference to the current record: the flags are changed in place and EcrireEnMemoire
        // then stores them. The comma makes the step return false so that the walk continues.
        TArticleClasse& c = ClasseCourante();
        c.Visible = c.Historique ? 0 : 1;
        if (EstModeProfesseur()) c.Active = c.Historique ? 0 : 1;
        return TableClasse().EcrireEnMemoire(), false;
      });
      return;
    }
    // A teachers' file: each class matched with the base's (ident, else name); a class whose
    // notation differs gets its notation applied again afterwards.
    TTableDomaine& t = TableClasse();
    // The layout follows the version of the file being read, and the buffer takes its record size
    // from that layout.
    const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
    std::vector<uint8_t> tampon(f.Taille);
    std::vector<uint32_t>& changees = g_notationsChangees;
    changees.clear();
    for (int32_t i = 0; i < nombre; ++i) {
      if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
      TArticleClasse lu{};
      // Decoded into a local record, so nothing from the file enters the table.
      t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
      // Unchecked read: a mono-file record read whole.
      const uint32_t identFichier = octets_le::LireU32(tampon.data());
      // After a match the table stands on the base's class, so ClasseCourante() below is the
      // base's side of the comparison and lu the file's side.
      if (t.RechercherParIdent(identFichier) || t.Rechercher(2, OctetsArticle(lu))) {
        AjouterCorrespondanceIdent(14, int32_t(identFichier), int32_t(t.IdentCourant()));
        // Classes that the file marks as history are left out. The search in the list keeps one
        // entry per class even when two file records match the same one, for instance one by ident
        // and another by name.
        if (ClasseCourante().Notation != lu.Notation && !lu.Historique &&
            std::find(changees.begin(), changees.end(), t.NumeroCourant()) == changees.end())
          changees.push_back(t.NumeroCourant());
      } else {
        // A file class with no match is recorded with 0 as its counterpart.
        AjouterCorrespondanceIdent(14, int32_t(identFichier), 0);
      }
      VerifierLectureFichier();
    }
    // The base's division wins: its own notation is applied again, not the file's. This waits
    // until all records are read, and it runs over a copy because ModifierNotationClasse runs a
    // hook while the list itself can be changed through ClassesANotationChangeeFichierProfesseur.
    for (uint32_t classe : std::vector<uint32_t>(changees))
      t.SurReference(classe, [] { return ModifierNotationClasse(ClasseCourante().Notation); });
  };
  auto ecrire = forme.Ecrire;
  forme.Ecrire = [ecrire](TFlux& flux, const TListePerimetre* liste) {
    // Before the listed classes are written to a teachers' file, Active is set from the history
    // flag, because the mono-file layout carries it. A write without a list, or in another mode,
    // goes directly to the standard routine.
    if (liste != nullptr && EstModeFichierProfesseur())
      for (int32_t ident : *liste)
        TableClasse().SurIdent(uint32_t(ident), [] {
          ClasseCourante().Active = ClasseCourante().Historique ? 0 : 1;
          return TableClasse().EcrireEnMemoire();
        });
    return ecrire(flux, liste);
  };
  EnregistrerTableMonoFichier(".CLA", std::move(forme));
}

// Takes a record number, as stored by the reading of a teachers' file.
bool EstClasseANotationChangeeFichierProfesseur(uint32_t classe) {
  return std::find(g_notationsChangees.begin(), g_notationsChangees.end(), classe) != g_notationsChangees.end();
}
// Hands out the list itself, not a copy: changes made by the caller stay until the next teachers'
// file empties it.
std::vector<uint32_t>& ClassesANotationChangeeFichierProfesseur() { return g_notationsChangees; }

KORVALE_DEFINIR_ALIAS(ALIAS_CLASSE, TableClasse, DESCRIPTION_CLASSE, CC)

void InitialiserArticleClasse(TArticleClasse& article) {
  TableClasse().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

// Gives the default end of the period kept in slot 1 to 3. Trimesters fill the three slots,
// semesters slots 2 and 3, and the year slot 3 alone. A 0 means that the division does not use the
// slot, and InitialiserDatesFinPeriodesClasse and ModifierNotationClasse turn it into an indicator
// of 0. A notation outside 1 to 3 gives the start of the year for each slot.
double DonnerDateFinPeriodeParDefaut(uint8_t notation, int32_t rang) {
  const TParametresPeriodesClasse p = DonnerParametresPeriodesClasse();
  if (rang < 1 || rang > 3) return 0;
  switch (notation) {
    case 1:
      return rang == 1 ? p.T1 : rang == 2 ? p.T2 : p.T3;
    case 2:
      return rang == 1 ? 0 : rang == 2 ? p.S1 : p.S2;
    case 3:
      return rang == 3 ? p.Debut + 364 : 0;
    default:
      return p.Debut;
  }
}

// Gives the default for one of the six slots of DatesPeriodes, which ModifierDatesPeriodesClasse
// uses when asked for defaults. Ranks 1 to 4 come from the base's period parameters. For
// trimesters and semesters, ranks 5 and 6 follow a council date where one is set. A rank outside 1
// to 6 gives 0 for the three known divisions.
double DonnerDatePeriodeParDefaut(const TArticleClasse& c, int32_t rang) {
  const TParametresPeriodesClasse p = DonnerParametresPeriodesClasse();
  // A set council date leads to the next working day strictly after it: a council on a Friday
  // inside the year gives the following Monday under the weekday fallback. With no council, the
  // given parameter date is used.
  const auto apres = [&p](double conseil, double sinon) {
    return conseil != 0 ? JourOuvreSuivant(p, conseil + 1) : sinon;
  };
  const double fin = p.Debut + 364;
  switch (c.Notation) {
    case 1: {
      // Rank 5 looks at the third council date and rank 6 at the first; semesters below use the
      // second and the third. The indexes differ between divisions, so they cannot be shared.
      const double t[6] = {p.T1, p.T2, p.T2, p.T3, apres(c.DatesConseil[2], p.T2), apres(c.DatesConseil[0], p.T3)};
      return rang >= 1 && rang <= 6 ? t[rang - 1] : 0;
    }
    case 2: {
      const double s[6] = {
          p.Debut, p.S1, p.S1, p.S2, apres(c.DatesConseil[1], p.Debut), apres(c.DatesConseil[2], p.S2)};
      return rang >= 1 && rang <= 6 ? s[rang - 1] : 0;
    }
    case 3: {
      // The year uses rank 3 for its start and rank 4 for its last day; ranks 1, 2 and 5 are
      // empty.
      const double a[6] = {0, 0, p.Debut, fin, 0, c.DatesConseil[0] != 0 ? JourOuvreSuivant(p, fin) : fin};
      return rang >= 1 && rang <= 6 ? a[rang - 1] : 0;
    }
    default:
      return p.Debut;
  }
}

// ---------------------------------------------------------------- creation

bool CreerClasse(std::string_view nom) {
  // When the creation is refused and the name belongs to a class in history, taking that class out
  // of history counts as success; a class of that name that is not in history makes the call fail.
  // A level, period relations and, for a new class, a template and a grid place follow before the
  // answer is sent.
  TTableDomaine& t = TableClasse();
  if (t.Xi() == nullptr) return false;
  TArticleClasse a{};
  InitialiserArticleClasse(a);
  a.Nom.Ecrire(nom);
  const uint32_t code = t.CodeRequete(OP_CREER);
  bool succes = false;
  {
    TTraitementEnCours traitement(code);
    TModificationBase modification;
    const bool creee = t.Creer(OctetsArticle(a));
    succes =
        creee || (t.Rechercher(2, OctetsArticle(a)) && ClasseCourante().Historique != 0 && ModifierHistoriqueClasse(0));
    if (succes) {
      const uint32_t classe = t.NumeroCourant();
      // A level reference of 0 or 1 is treated as not chosen yet. A class brought back from
      // history with a real level keeps it.
      if (ClasseCourante().Niveau <= 1) AffecterNiveauSelonNomClasse();
      CrochetsClasse().CreerRelationsPeriodes.Executer(classe);
      // A class brought back from history skips these steps and keeps the template it had. The
      // blank class gets a template but is not added to the grid.
      if (creee) {
        AffecterMaquetteReleveStandardClasses(false);
        if (!ClasseCourante().Nom.EstVide()) CrochetsClasse().AjouterAGrille.Executer(classe);
      }
      // The hooks and the possible creation of a level may have moved or changed the current
      // record, and the answer below takes its ident from it.
      LireArticleXi(t.Xi(), classe);
    }
    // The answer carries the ident as four little-endian bytes and is sent while the treatment and
    // the modification are still open.
    uint8_t ident[4];
    octets_le::EcrireU32(ident, t.IdentCourant());
    EnvoyerReponseRequete(code, succes ? 1 : 0, 4, ident, false);
  }
  return succes;
}

// Derives the level from the first character of the name, in upper case: "3B" is looked up with
// "3" and "tb" with "T". A level missing from the base is created. The blank class is left alone,
// as it has no first character.
void AffecterNiveauSelonNomClasse() {
  if (!ClasseCouranteExiste() || ClasseCourante().Nom.EstVide()) return;
  // The cast to unsigned char is required: toupper is undefined for negative values, which an
  // accented letter can give where char is signed.
  const char premier = static_cast<char>(std::toupper(static_cast<unsigned char>(ClasseCourante().Nom.Lire()[0])));
  // The search and the creation use the same text cut to 10 characters, so a level created here is
  // found again for the next class.
  const std::string nom = DonnerNomNiveauDeCaractere(std::string(1, premier)).substr(0, 10);
  uint32_t niveau = DonnerReferenceNiveauDeNom(nom);
  if (niveau == 0) {
    // Holds the position of the level table around the creation; the new level's number has to be
    // read inside this block, while that record is current.
    TTableDomaine::TPosition position(TableNiveau());
    if (CreerNiveau(nom, 1)) niveau = TableNiveau().NumeroCourant();
  }
  if (niveau != 0) ModifierNiveauClasse(niveau);
}

// Removes the principal teachers and the council dates and keeps the rest of each class. It works
// on a copy because ModifierArticleClasse takes a whole record, and the false return keeps the
// walk going.
void NettoyerClasses() {
  ParcourirClasses([] {
    TArticleClasse c = ClasseCourante();
    c.Professeur1 = c.Professeur2 = 0;
    std::memset(c.DatesConseil, 0, sizeof c.DatesConseil);
    ModifierArticleClasse(c, false);
    return false;
  });
}

// ---------------------------------------------------------------- changes

bool ModifierArticleClasse(const TArticleClasse& article, bool remplacerDoublon) {
  // Writes a whole record over the current class. If that is refused and remplacerDoublon is set,
  // a history class holding the wanted name is merged into this one and deleted, and the write is
  // tried a second time. A class of that name that is not in history is never removed.
  TTableDomaine& t = TableClasse();
  TTraitementEnCours traitement(t.CodeRequete(OP_MODIFIER_ARTICLE));
  if (t.ModifierArticle(OctetsArticle(article))) return true;
  if (!remplacerDoublon || !ClasseCouranteExiste()) return false;
  // A history class of that name gives its history to this class and goes.
  const uint32_t note = t.NumeroCourant();
  // The search moves the table to the class found, which is why this class's number was noted
  // first.
  const bool trouve = t.Rechercher(2, OctetsArticle(article));
  const uint32_t historique = t.NumeroCourant();
  // Finding this same class means the refusal had another cause than a duplicate name. In each of
  // these cases the table goes back to the original class before false is returned.
  if (!trouve || historique == note || ClasseCourante().Historique == 0) {
    LireArticleXi(t.Xi(), note);
    return false;
  }
  // The history has to move while its class still exists. SupprimerClasse then deletes the current
  // record, so the hook must leave the history class current.
  CrochetsClasse().DeplacerHistorique.Executer(historique, note);
  SupprimerClasse();
  // Back on the original class, whose new name is now free for the second attempt.
  LireArticleXi(t.Xi(), note);
  return t.ModifierArticle(OctetsArticle(article));
}

// Tries the simple text change first and falls back on the whole-record change, which can absorb a
// history class. Renaming to "6A" while a history "6A" exists thus takes over its history instead
// of failing.
bool ModifierNomClasse(std::string_view nom) {
  if (!ClasseCouranteExiste()) return false;
  // Copied before the first attempt, so the fallback starts from the class as it was, with the new
  // name alone changed.
  TArticleClasse a = ClasseCourante();
  a.Nom.Ecrire(nom);
  TTraitementEnCours traitement(TableClasse().CodeRequete(0x0201));
  return TableClasse().ModifierTexte(CC::Nom, nom, 0x0201) || ModifierArticleClasse(a, true);
}

// Returns false for an unchanged level as well as for an unknown one, so false does not always
// mean an error. The hook runs after the write and receives both the old and the new level.
bool ModifierNiveauClasse(uint32_t niveau) {
  TTableDomaine& t = TableClasse();
  if (!ClasseCouranteExiste() || !ExisteDansTableDomaine(".NIV", niveau)) return false;
  const uint32_t ancien = ClasseCourante().Niveau;
  if (ancien == niveau) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0202));
  if (!t.ModifierChamp(CC::Niveau, &niveau, 0x0202)) return false;
  CrochetsClasse().NiveauChange.Executer(t.NumeroCourant(), ancien, niveau);
  return true;
}

bool ModifierPremierProfesseurPrincipalClasse(uint32_t professeur) {
  return ModifierReferenceClasse(CC::Professeur1, ".PRO", professeur, 0x0203);
}
bool ModifierSecondProfesseurPrincipalClasse(uint32_t professeur) {
  return ModifierReferenceClasse(CC::Professeur2, ".PRO", professeur, 0x020F);
}
// Keeps the rule that a lone principal teacher sits in the first place. With 7 and 9 stored and 7
// leaving, the call receives 0 and 9, swaps them and stores 9 and 0. A place whose value does not
// change is not written.
bool ModifierProfesseursPrincipauxClasse(uint32_t premier, uint32_t second) {
  if (!ClasseCouranteExiste()) return false;
  if (premier == 0 && second != 0) std::swap(premier, second);
  bool ok = true;
  // The modifier stands before && ok, so the second place is still tried when the first one fails.
  if (ClasseCourante().Professeur1 != premier) ok = ModifierPremierProfesseurPrincipalClasse(premier) && ok;
  if (ClasseCourante().Professeur2 != second) ok = ModifierSecondProfesseurPrincipalClasse(second) && ok;
  return ok;
}

// There is no early return for an unchanged notation: the teachers' file reading calls this with
// the class's own value so that the dates are settled and the hook runs again.
bool ModifierNotationClasse(uint8_t notation) {
  TTableDomaine& t = TableClasse();
  if (!ClasseCouranteExiste()) return false;
  TArticleClasse& c = ClasseCourante();
  const uint8_t ancienne = c.Notation;
  // The end dates follow the new division; a date the user set stays where both divisions use
  // its slot. Written with the notation.
  for (int32_t i = 0; i < 3; ++i) {
    const double ancienDefaut = DonnerDateFinPeriodeParDefaut(ancienne, i + 1);
    const double nouveauDefaut = DonnerDateFinPeriodeParDefaut(notation, i + 1);
    const uint8_t utilise = nouveauDefaut != 0 ? 1 : 0;
    // Going from trimesters to semesters, slot 1 is no longer used and becomes 0. In slot 2, a
    // date equal to T2 was a default and becomes S1, while a date the user chose stays. The
    // indicator read here is still the old one, so it must be updated after this test.
    if (!(utilise && c.IndicateursFinPeriodes[i] && c.DatesFinPeriodes[i] != ancienDefaut))
      c.DatesFinPeriodes[i] = nouveauDefaut;
    c.IndicateursFinPeriodes[i] = utilise;
  }
  TTraitementEnCours traitement(t.CodeRequete(0x0204));
  if (!t.ModifierChamp(CC::Notation, &notation, 0x0204)) return false;
  CrochetsClasse().NotationChangee.Executer(t.NumeroCourant(), ancienne, notation);
  return true;
}

// The field is an array, so the three dates are written together with one of them replaced. With
// periode set, the hook runs before the write: it finds the old dates in the class and receives
// both values as arguments, and it must leave this class current for the write that follows.
bool ModifierDateConseilClasse(int32_t rang, bool periode, double date) {
  TTableDomaine& t = TableClasse();
  if (rang < 1 || rang > 3 || !ClasseCouranteExiste()) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0206));
  double dates[3];
  std::memcpy(dates, ClasseCourante().DatesConseil, sizeof(dates));
  const double ancienne = dates[rang - 1];
  dates[rang - 1] = date;
  if (periode) CrochetsClasse().DateConseilChangee.Executer(t.NumeroCourant(), rang, ancienne, date);
  return t.ModifierChamp(CC::DatesConseil, dates, 0x0206);
}

// Moves a class into or out of history and keeps Active opposite to it: 0 makes the class active
// again, which CreerClasse uses to bring one back.
bool ModifierHistoriqueClasse(uint8_t valeur) {
  if (!ClasseCouranteExiste()) return false;
  ClasseCourante().Active = valeur != 0 ? 0 : 1;  // written with the flag
  return TableClasse().ModifierChamp(CC::Historique, &valeur, 0x0207);
}

// The full archiving: unlike ModifierHistoriqueClasse, it first runs QuitterClasse to undo the
// class's ties. The blank class is refused.
bool PasserClasseEnHistorique() {
  TTableDomaine& t = TableClasse();
  if (!ClasseCouranteExiste() || EstClasseViergeCourante()) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x020A));
  TModificationBase modification;
  const uint32_t classe = t.NumeroCourant();
  CrochetsClasse().QuitterClasse.Executer(classe);
  // The hook may have moved the table, so the class is read again; if that fails, the flag is not
  // written to whatever record is current.
  if (!LireArticleXi(t.Xi(), classe)) return false;
  const uint8_t un = 1;
  return t.ModifierChamp(CC::Historique, &un, 0x020A);
}

bool ModifierExamenClasse(uint32_t examen) { return ModifierReferenceClasse(CC::Examen, ".EXA", examen, 0x0209); }
// An unchanged track returns false without a write, a test that ModifierExamenClasse does not
// make.
bool ModifierFiliereClasse(uint32_t filiere) {
  return ClasseCouranteExiste() && ClasseCourante().Filiere != filiere &&
         ModifierReferenceClasse(CC::Filiere, ".FIL", filiere, 0x020D);
}

// Bits 1 to 6 of the set choose the slots: 0x30 with a date of 1.0 resets slots 4 and 5 to their
// defaults. The defaults are computed from a copy of the class, since they depend on its notation
// and council dates.
bool ModifierDatesPeriodesClasse(uint8_t ensemble, double date) {
  if (!ClasseCouranteExiste()) return false;
  const TArticleClasse c = ClasseCourante();
  double dates[6];
  std::memcpy(dates, c.DatesPeriodes, sizeof(dates));
  AppliquerEnsembleDates(dates, ensemble, date, [&c](int32_t i) { return DonnerDatePeriodeParDefaut(c, i); });
  return TableClasse().ModifierChamp(CC::DatesPeriodes, dates, 0x0210);
}

// Changes the dates alone. The indicators have their own request, and a date whose indicator is 0
// is ignored by the period-end service installed in InitialiserClasse.
bool ModifierDatesFinPeriodesClasse(uint8_t ensemble, double date) {
  if (!ClasseCouranteExiste()) return false;
  const uint8_t notation = ClasseCourante().Notation;
  double dates[3];
  std::memcpy(dates, ClasseCourante().DatesFinPeriodes, sizeof(dates));
  AppliquerEnsembleDates(dates, ensemble, date,
                         [notation](int32_t i) { return DonnerDateFinPeriodeParDefaut(notation, i); });
  return TableClasse().ModifierChamp(CC::DatesFinPeriodes, dates, 0x0214);
}

namespace {
// Sets the chosen slots of a three-byte field to one value: a set of 0x0A changes slots 1 and 3.
// The field is reached through its offset in the record, so champ must name a field of exactly
// three bytes.
bool ModifierOctetsSlotsClasse(int16_t champ, uint8_t ensemble, uint8_t valeur, uint16_t operation) {
  if (!ClasseCouranteExiste()) return false;
  uint8_t octets[3];
  std::memcpy(octets, reinterpret_cast<uint8_t*>(&ClasseCourante()) + CC::CHAMPS[champ].Offset, 3);
  for (int32_t i = 1; i <= 3; ++i)
    if (ensemble & (1u << i)) octets[i - 1] = valeur;
  return TableClasse().ModifierChamp(champ, octets, operation);
}
}  // namespace

bool ModifierOctetsPeriodesClasse(uint8_t ensemble, uint8_t valeur) {
  return ModifierOctetsSlotsClasse(CC::OctetsPeriodes, ensemble, valeur, 0x0212);
}
bool ModifierIndicateursFinPeriodesClasse(uint8_t ensemble, uint8_t valeur) {
  return ModifierOctetsSlotsClasse(CC::IndicateursFinPeriodes, ensemble, valeur, 0x0216);
}

// Returns false whether or not the class was deleted, because it serves directly as a walk step,
// where true would stop the walk at the first class.
bool SupprimerClasse() {
  TTableDomaine& t = TableClasse();
  if (!ClasseCouranteExiste() || EstClasseViergeCourante()) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER));
  TModificationBase modification;
  const uint32_t classe = t.NumeroCourant();
  // Its web-information and agenda links first, by their fields' rule; then what leaving takes,
  // then the rest of its dependants.
  for (const char* liens : {".IRC", ".IEC"}) LibererReferencesDans(".CLA", classe, liens);
  CrochetsClasse().QuitterClasse.Executer(classe);
  CrochetsClasse().SupprimerDependancesClasse.Executer(classe);
  // Deletes only after the class has been read again, since the hooks may have left the table on
  // another record.
  if (LireArticleXi(t.Xi(), classe)) t.Supprimer();
  return false;
}

// The blank class survives, as SupprimerClasse refuses it.
void SupprimerToutesClasses() {
  TTraitementEnCours traitement(TableClasse().CodeRequete(0x0301));
  TModificationBase modification;
  ParcourirClasses(SupprimerClasse);
}

// For each listed class the hook decides whether it goes to history or is deleted. Without the
// hook, the listed classes are deleted.
void SupprimerClasses(TListeNumeros& liste) {
  TableClasse().TraiterListe(liste, 0x0302, [] {
    const auto& aHistorique = CrochetsClasse().AHistorique;
    if (aHistorique && aHistorique(TableClasse().NumeroCourant()))
      PasserClasseEnHistorique();
    else
      SupprimerClasse();
    return false;
  });
}

// The write itself belongs to the hook; without one, nothing changes and false is returned.
bool ModifierRelevePersonnaliseClasse(uint8_t valeur) {
  const auto& ordre = CrochetsClasse().ModifierRelevePersonnalise;
  return ClasseCouranteExiste() && ordre && ordre(TableClasse().NumeroCourant(), valeur);
}

bool ModifierMaquetteReleveClasse(uint32_t maquette) {
  const auto& ordre = CrochetsClasse().ModifierMaquetteReleve;
  return ClasseCouranteExiste() && ordre && ordre(TableClasse().NumeroCourant(), maquette);
}

// With toutes false, gives the standard template to the current class if it has none, as after a
// creation. With toutes true, it replaces the template of the classes walked, including those
// already chosen.
void AffecterMaquetteReleveStandardClasses(bool toutes) {
  if (!CrochetsClasse().ModifierMaquetteReleve) return;
  const auto& standard = CrochetsClasse().DonnerMaquetteReleveStandard;
  // Template 1 stands in when no hook names the standard one.
  const uint32_t maquette = standard ? standard() : 1;
  if (!toutes) {
    if (ClasseCourante().Maquette == 0) ModifierMaquetteReleveClasse(maquette);
    return;
  }
  TableClasse().Parcourir([maquette] { return ModifierMaquetteReleveClasse(maquette), false; }, 2);
}

// ---------------------------------------------------------------- walks and counts

bool ParcourirClassesActivesVisibles(const std::function<bool()>& traitement) {
  // Key 3 sorts by visible, then active, both descending, so the wanted classes form the first
  // block and the walk can stop at the first one that fails the test.
  return ParcourirClassesSelon(
      3, [] { return ClasseCourante().Visible && ClasseCourante().Active; }, nullptr, traitement);
}
bool ParcourirClassesVisibles(const std::function<bool()>& traitement) {
  return ParcourirClassesSelon(
      3, [] { return ClasseCourante().Visible != 0; }, nullptr, traitement);
}
// History is not part of key 3, so this walk goes through all classes by name and filters them
// instead of stopping early.
bool ParcourirClassesVisiblesNonHistoriques(const std::function<bool()>& traitement) {
  return ParcourirClassesSelon(
      2, nullptr, [] { return ClasseCourante().Visible && !ClasseCourante().Historique; }, traitement);
}
bool ParcourirClassesDuNiveau(uint32_t niveau, const std::function<bool()>& traitement) {
  return ParcourirClassesSelon(
      2, nullptr, [niveau] { return ClasseCourante().Niveau == niveau; }, traitement);
}
bool ParcourirClassesDeTroisieme(const std::function<bool()>& traitement) {
  const uint32_t troisieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[4]);
  // Without such a level in the base no class can have it, so the walk is skipped.
  if (troisieme == 0) return false;
  return ParcourirClassesSelon(
      2, nullptr,
      [troisieme] {
        const TArticleClasse& c = ClasseCourante();
        return c.Niveau == troisieme && c.Active && c.Visible && !c.Historique;
      },
      traitement);
}

// A teacher reference of 0 is refused, as it would otherwise match the classes that have no
// principal teacher. A step that answers true ends both passes.
bool ParcourirClassesDuProfesseurPrincipal(uint32_t professeur, const std::function<bool()>& traitement) {
  if (professeur == 0) return false;
  TTableDomaine& t = TableClasse();
  // The first principal teacher's classes (key 4), then the second's (key 6), each from its
  // first class; the next records are taken before each step.
  for (const auto& [cle, champ] :
       {std::pair{4, &TArticleClasse::Professeur1}, std::pair{6, &TArticleClasse::Professeur2}})
    if (t.ParcourirNumeros(NumerosParChamp(t, cle, champ, professeur), traitement)) return true;
  return false;
}

bool ParcourirClassesVisiblesDuProfesseurPrincipal(uint32_t professeur, const std::function<bool()>& traitement) {
  // A hidden class gives false, which skips it and lets the walk continue.
  return ParcourirClassesDuProfesseurPrincipal(professeur,
                                               [&traitement] { return ClasseCourante().Visible != 0 && traitement(); });
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_CLASSE_COMPTES, TableClasse)

// ---------------------------------------------------------------- searches and accessors

bool EstClasseVierge() { return EstClasseViergeCourante(); }
std::string DonnerNomClasseDeReference(uint32_t classe) {
  TArticleClasse c{};
  return scolarite::TClasse::CopierArticle(classe, c) ? c.Nom.Lire() : std::string();
}
bool EstClasseHistorique() { return ClasseCouranteExiste() && ClasseCourante().Historique != 0; }
uint8_t DonnerNotationClasseDeReference(uint32_t classe) { return scolarite::TClasse::DonnerNotation(classe); }
bool EstClasseAvecNotationPeriodique(uint32_t classe) { return scolarite::TClasse::EstEnTrimestresOuSemestres(classe); }
std::string DonnerTexteNotationClasse(uint32_t classe) {
  // The default case also covers the 0 that DonnerNotation returns for an unreadable class.
  switch (scolarite::TClasse::DonnerNotation(classe)) {
    case 1:
      return "Trimestres";
    case 2:
      return "Semestres";
    default:
      return "Continue";
  }
}

namespace {
// The numero is the rank of a standard level, 3 for quatrième and 4 for troisième. A class without
// a level is refused before the comparison.
bool EstClasseDuNiveauStandard(uint32_t classe, int32_t numero) {
  TArticleClasse c{};
  return scolarite::TClasse::CopierArticle(classe, c) && c.Niveau != 0 && TNiveau::EstNiveauStandard(c.Niveau, numero);
}
}  // namespace

bool EstClasseDeQuatrieme(uint32_t classe) { return EstClasseDuNiveauStandard(classe, 3); }
bool EstClasseDeTroisieme(uint32_t classe) { return EstClasseDuNiveauStandard(classe, 4); }
bool ExisteClasseDeTroisieme() {
  const uint32_t troisieme = DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[4]);
  return troisieme != 0 && DonnerNombreClassesDuNiveau(troisieme) > 0;
}
uint32_t DonnerMaquetteReleveClasse(uint32_t classe) {
  TArticleClasse c{};
  return scolarite::TClasse::CopierArticle(classe, c) ? c.Maquette : 0;
}
std::string DonnerNomNiveauDeClasse(bool avecRang) {
  return ClasseCouranteExiste() && ClasseCourante().Niveau != 0
             ? DonnerNomNiveauDeReference(ClasseCourante().Niveau, avecRang)
             : std::string();
}
// Gives the names as one text such as "3A, 3B", in the order of the walk, and an empty text for
// level 0.
std::string DonnerClassesDuNiveau(uint32_t niveau) {
  std::string noms;
  if (niveau == 0) return noms;
  ParcourirClasses([&] {
    if (ClasseCourante().Niveau == niveau) noms += (noms.empty() ? "" : ", ") + ClasseCourante().Nom.Lire();
    return false;
  });
  return noms;
}

// ---------------------------------------------------------------- perimeter

void MasquerToutesClasses() {
  // The blank class is skipped and keeps its visibility.
  ParcourirClasses([] {
    if (!ClasseCourante().Nom.EstVide()) AffecterVisibiliteClasse(0);
    return false;
  });
}
void AfficherClasseCourante() {
  if (ClasseCouranteExiste() && ClasseCourante().Visible == 0) AffecterVisibiliteClasse(1);
}
// Stores the flag with EcrireEnMemoire, without the operation number and treatment that the
// Modifier functions use for their changes.
bool AffecterVisibiliteClasse(uint8_t valeur) {
  if (!ClasseCouranteExiste()) return false;
  ClasseCourante().Visible = valeur;
  return TableClasse().EcrireEnMemoire();
}

// ---------------------------------------------------------------- TClasse

bool scolarite::TClasse::CopierArticle(uint32_t classe, TArticleClasse& article) {
  TTableDomaine& t = TableClasse();
  return classe != 0 && t.Xi() != nullptr && CopierArticleXi(t.Xi(), classe, &article);
}
// The 0 for an unreadable class lies outside the stored range of 1 to 3, so it cannot be confused
// with a division.
uint8_t scolarite::TClasse::DonnerNotation(uint32_t classe) {
  TArticleClasse c{};
  return CopierArticle(classe, c) ? c.Notation : 0;
}
// Adds to the end of the list without emptying it, so several levels can be gathered in one list.
// Blank and history classes are left out.
void scolarite::TClasse::DonnerClassesDeNiveauStandard(int32_t numero, TListeNumeros& liste) {
  TableClasse().Parcourir(
      [&] {
        const TArticleClasse& c = ClasseCourante();
        if (!c.Nom.EstVide() && !c.Historique && c.Niveau != 0 && TNiveau::EstNiveauStandard(c.Niveau, numero))
          AjouterEnFinDeListeNumeros(TableClasse().NumeroCourant(), liste);
        return false;
      },
      2);
}
namespace {
// Empties the list first, unlike the function it calls; the four functions below replace the
// caller's list for this reason.
void ClassesDeNiveauStandardSeules(int32_t numero, TListeNumeros& liste) {
  ReinitialiserListeNumeros(liste);
  scolarite::TClasse::DonnerClassesDeNiveauStandard(numero, liste);
}
}  // namespace
void scolarite::TClasse::DonnerClassesDeTroisieme(TListeNumeros& liste) { ClassesDeNiveauStandardSeules(4, liste); }
void scolarite::TClasse::DonnerClassesDeSeconde(TListeNumeros& liste) { ClassesDeNiveauStandardSeules(5, liste); }
void scolarite::TClasse::DonnerClassesDePremiere(TListeNumeros& liste) { ClassesDeNiveauStandardSeules(6, liste); }
void scolarite::TClasse::DonnerClassesDeTerminale(TListeNumeros& liste) { ClassesDeNiveauStandardSeules(7, liste); }

// ---------------------------------------------------------------- load

void VerifierClassesApresChargement() {
  if (TableClasse().Xi() == nullptr) return;
  TableClasse().Parcourir(
      [] {
        const TArticleClasse& c = ClasseCourante();
        uint32_t premier = EstProfesseurVideDeReference(c.Professeur1) ? 0 : c.Professeur1;
        uint32_t second = EstProfesseurVideDeReference(c.Professeur2) ? 0 : c.Professeur2;
        if (c.Historique) premier = second = 0;
        // Classes that need no repair are not written. When the first teacher alone is dropped,
        // the call moves the second into the first place.
        if (premier != c.Professeur1 || second != c.Professeur2) ModifierProfesseursPrincipauxClasse(premier, second);
        return false;
      },
      2);
}

}  // namespace korvale
