/*
 * Keeps the assignments table: its memory and file layouts, keys and request handlers, and the
 * rules for creating, editing, deleting, checking and walking its records. A request is read into
 * fixed fields and routed by operation code to a function that usually acts on the table's current
 * record, so the caller has to position the table first. Larger operations open a treatment under
 * their own code, then call the simpler ones. Effects on grades and teacher statistics go out
 * through `CrochetsDevoir()`, while services and periods are held as relation records.
 * `InitialiserDevoir` has to run before the rest, since it registers the table and its deletion
 * cascade.
 */
#include "domain/grades/KorDevoir.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "domain/grades/KorListeNotesMoyenne.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// The file layouts, the field requests and the field changes name columns through the
// `ChampDevoir` values made from this list. The two indicators are declared memory-only, which is
// why no layout below gives them a place.
#define CHAMPS_DEVOIR(X)                                                                                           \
  X(Ident, champ::Valeur) X(Service, champ::Reference(".SER").Effacer()) X(Date, champ::Valeur) X(Coefficient, champ::Valeur) \
      X(Code, champ::Texte) X(Moyenne, champ::Valeur) X(EcartDessus, champ::Valeur)                                \
          X(EcartDessous, champ::Valeur) X(Genre, champ::Valeur) X(Verrouille, champ::Valeur)                      \
              X(Facultatif, champ::Valeur) X(Bonus, champ::Valeur) X(IndicateurA, champ::MemoireSeule)             \
                  X(IndicateurB, champ::MemoireSeule) X(CopieFichierProfesseur, champ::Valeur)                     \
                      X(Commentaire, champ::Texte) X(Bareme, champ::Valeur) X(RamenerSur20, champ::Valeur)         \
                          X(MarqueFichierProfesseur, champ::Valeur) X(Creation, champ::Valeur)                     \
                              X(DatePublication, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampDevoir, TArticleDevoir, CHAMPS_DEVOIR)
#undef CHAMPS_DEVOIR

namespace {
namespace CD = ChampDevoir;
using AD = TArticleDevoir;

// The order here is the byte order of the file record, and the paddings keep the offsets: Ident 0,
// Service 4, Date 8, Coefficient 16, Code 18 (11 bytes), one padding byte, Moyenne 30, the gaps 32
// and 34, then single bytes from Genre at 36 to the copy mark at 40. Commentaire takes 41 to 61,
// Bareme is at 62, and six padding bytes bring Creation to 72, ending at 80. Moving a place also
// moves the copy mark, whose offset is written as a constant below.
#define PLACES_DEVOIR_COMMUNES                                                                               \
  {CD::Ident}, {CD::Service}, {CD::Date}, {CD::Coefficient}, {CD::Code}, Bourrage(1), {CD::Moyenne},          \
      {CD::EcartDessus}, {CD::EcartDessous}, {CD::Genre}, {CD::Verrouille}, {CD::Facultatif}, {CD::Bonus},    \
      {CD::CopieFichierProfesseur}, {CD::Commentaire}, {CD::Bareme}, {CD::RamenerSur20},                      \
      {CD::MarqueFichierProfesseur}, Bourrage(6), {CD::Creation}
constexpr TPlaceFichier PLACES_DEVOIR_80[] = {PLACES_DEVOIR_COMMUNES};
constexpr TPlaceFichier PLACES_DEVOIR[] = {PLACES_DEVOIR_COMMUNES, {CD::DatePublication}};
#undef PLACES_DEVOIR_COMMUNES
// Gaps read from a file that are not real grades are 0.
bool CompleterDevoir(const uint8_t*, uint8_t* memoire) {
  // Works on the memory record after its places were filled, and leaves the average as it was
  // read.
  AD& a = *reinterpret_cast<AD*>(memoire);
  if (!EstNoteReelle(TNote(a.EcartDessus))) a.EcartDessus = 0;
  if (!EstNoteReelle(TNote(a.EcartDessous))) a.EcartDessous = 0;
  return true;
}
// The 80-byte records have no publication date: the day of their creation.
bool CompleterDevoir80(const uint8_t* fichier, uint8_t* memoire) {
  AD& a = *reinterpret_cast<AD*>(memoire);
  // Creation counts in days, so dropping the fraction gives midnight: 45000.75 becomes 45000. The
  // shared completion still has to run afterwards for the gaps.
  a.DatePublication = std::trunc(a.Creation);
  return CompleterDevoir(fichier, memoire);
}
constexpr TDispositionFichier DISPOSITIONS_DEVOIR[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 80, .Places = PLACES_DEVOIR_80, .Completer = CompleterDevoir80},
    {.Taille = 88, .Places = PLACES_DEVOIR, .Completer = CompleterDevoir}};
// Byte of the teacher-file copy mark in the file record.
constexpr size_t OFFSET_COPIE_FICHIER_PROFESSEUR = 40;
// Entries are numbered from 2, so the first is key 2 and the last, on creation moment and service,
// is key 6. `.ClePosition = 5` and the search on key 6 in `ExisteDevoirCreeLe` depend on this
// order; inserting an entry shifts both.
constexpr TCleTable CLES_DEVOIR[] = {
    {false,
     {KORVALE_SEGMENT(AD, Genre, ComparerOctets), KORVALE_SEGMENT(AD, Service, ComparerCardinaux),
      KORVALE_SEGMENT(AD, Date, ComparerReels)}},
    {false, {KORVALE_SEGMENT(AD, Genre, ComparerOctets), KORVALE_SEGMENT(AD, Date, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(AD, IndicateurB, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(AD, IndicateurA, ComparerOctetsDecroissant)}},
    {false, {KORVALE_SEGMENT(AD, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(AD, Creation, ComparerReels), KORVALE_SEGMENT(AD, Service, ComparerCardinaux)}}};
// These operations are plain writes of one field. Changes that drag something else along, such as
// date, coefficient, optional state or scale, have their own handlers in `REQUETES_DEVOIR`.
constexpr TRequeteChampTable CHAMPS_MODIFIES_DEVOIR[] = {
    {0x0201, CD::Service},      {0x0204, CD::Commentaire},             {0x0205, CD::Verrouille},
    {0x020F, CD::RamenerSur20}, {0x0210, CD::MarqueFichierProfesseur}, {0x0211, CD::DatePublication}};

// The 64-byte description (service, date, coefficient, locked, optional, bonus, comment, the
// count N of service items, scale, brought to 20, publication date), then its N service items: a
// count whose items run past the block refuses the request.
constexpr TChampRequete LU_DESCRIPTION_DEVOIR[] = {
    lu::Reference(".SER"), lu::Bourrage(4), lu::Reel,  lu::Mot,         lu::Octet, lu::Octet, lu::Octet,
    lu::Texte(20),         lu::Bourrage(2), lu::Entier, lu::Mot,        lu::Octet, lu::Bourrage(5), lu::Reel};
// The field numbers are positions in `LU_DESCRIPTION_DEVOIR`, paddings included: entries 1, 8 and
// 12 are paddings, so the date is 2 and the item count 9. Adding an entry there renumbers the
// reads after it.
bool LireDescriptionRecue(TContexteRequete& r, TDescriptionDevoir& d, std::vector<TElementServiceDevoir>& items) {
  d.Service = r.Reference(0);
  d.Date = r.Reel(2);
  d.Coefficient = r.U16(3);
  d.Verrouille = r.U8(4);
  d.Facultatif = r.U8(5);
  d.Bonus = r.U8(6);
  d.Commentaire = r.Texte(7);
  const uint32_t nombre = r.U32(9);
  d.Bareme = r.U16(10);
  d.RamenerSur20 = r.U8(11);
  d.DatePublication = r.Reel(13);
  // An item is three 4-byte idents. Dividing what is left, rather than multiplying the count,
  // cannot overflow, and the test comes before `resize` so a huge count allocates nothing. With 30
  // bytes left, 30 / 12 = 2, so a count of 3 is refused.
  if (nombre > r.Lecteur().Reste() / 12) return false;
  items.resize(nombre);
  for (TElementServiceDevoir& e : items) {
    e.Service = TableService().DonnerReference(r.Lecteur().U32());
    e.Periode = TablePeriode().DonnerReference(r.Lecteur().U32());
    e.SecondePeriode = TablePeriode().DonnerReference(r.Lecteur().U32());
  }
  return r.Lecteur().Ok();
}
bool CreerDevoirRecu(TContexteRequete& r) {
  TDescriptionDevoir d;
  std::vector<TElementServiceDevoir> items;
  if (!LireDescriptionRecue(r, d, items)) return false;
  // Both operations read the same block, so the items are checked for 0x0101 too, although that
  // creation then ignores them.
  return r.Operation() == 0x0101 ? CreerDevoir(d) : CreerDevoirAvecServices(d, items);
}
bool ModifierDescriptionRecue(TContexteRequete& r) {
  TDescriptionDevoir d;
  std::vector<TElementServiceDevoir> items;
  return LireDescriptionRecue(r, d, items) && ModifierDescriptionDevoir(d, items);
}
// Options 0, 1, 2: not optional; optional as a bonus; optional as a grade.
bool OptionFacultatif(uint32_t option, uint8_t& facultatif, uint8_t& bonus) {
  // Option 0 gives (optional 0, bonus 0), 1 gives (1, 1) and 2 gives (1, 0). Above 2 the outputs
  // are left untouched and the caller has to test the result.
  if (option > 2) return false;
  facultatif = option != 0;
  bonus = option == 1;
  return true;
}

constexpr TChampRequete LU_MOT_DEVOIR[] = {lu::Mot};
constexpr TChampRequete LU_PERIODE_DEVOIR[] = {lu::Reference(".PER")};
// Handlers return false to refuse the request. Those of the list form call a void function and
// then give true, because their outcome is carried by the list itself.
constexpr TRequeteTable REQUETES_DEVOIR[] = {
    {0x0100, LU_DESCRIPTION_DEVOIR, CreerDevoirRecu},
    {0x0101, LU_DESCRIPTION_DEVOIR, CreerDevoirRecu},
    {0x0202, lu::UN_REEL, [](TContexteRequete& r) { return ModifierDateDevoir(r.Reel(0)); }, TFormeRequete::Parametre},
    {0x0203, LU_MOT_DEVOIR, [](TContexteRequete& r) { return ModifierCoefficientDevoir(r.U16(0)); },
     TFormeRequete::Parametre},
    {0x0206, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierIndicateurADevoir(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0207, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierIndicateurBDevoir(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0208, {}, Routine<CalculerStatistiquesDevoir>, TFormeRequete::Parametre},
    {0x0209, LU_DESCRIPTION_DEVOIR, ModifierDescriptionRecue, TFormeRequete::Parametre},
    {0x020A, {}, [](TContexteRequete& r) { return ModifierVerrouillageDevoirs(r.Liste(), uint8_t(r.Parametre())), true; },
     TFormeRequete::Liste},
    {0x020B, LU_PERIODE_DEVOIR,
     [](TContexteRequete& r) {
       // An ident that is set but resolves to no record is an unknown period and is refused. Ident
       // 0 passes as period 0, which for the second period means clearing it.
       if (r.Ident(0) != 0 && r.Reference(0) == 0) return false;
       return ModifierPeriodeDevoirs(r.Liste(), uint8_t(r.Parametre()), r.Reference(0)), true;
     },
     TFormeRequete::Liste},
    {0x020C, lu::UN_ENTIER,
     [](TContexteRequete& r) {
       uint8_t facultatif = 0, bonus = 0;
       return OptionFacultatif(r.U32(0), facultatif, bonus) && ModifierFacultatifDevoir(facultatif, bonus);
     },
     TFormeRequete::Parametre},
    {0x020D, {},
     [](TContexteRequete& r) {
       uint8_t facultatif = 0, bonus = 0;
       // Here the option travels in the request parameter, since the body is the list. An option
       // above 2 changes no assignment and leaves the list as it came.
       if (OptionFacultatif(r.Parametre(), facultatif, bonus)) ModifierFacultatifDevoirs(r.Liste(), facultatif, bonus);
       return true;
     },
     TFormeRequete::Liste},
    {0x020E, LU_MOT_DEVOIR, [](TContexteRequete& r) { return ModifierBaremeDevoir(r.U16(0)); },
     TFormeRequete::Parametre},
    {0x0301, {}, RoutineFaite<SupprimerDevoirEtNotes>, TFormeRequete::Parametre},
    {0x0302, {}, RoutineFaite<SupprimerTousDevoirs>},
    {0x0303, {}, [](TContexteRequete& r) { return SupprimerDevoirs(r.Liste()), true; }, TFormeRequete::Liste}};

void InitialiserArticleDevoirOctets(uint8_t* article) { InitialiserArticleDevoir(*reinterpret_cast<AD*>(article)); }
// A record read as new (a base file's, a creation notice's) gets indicator A 1 and B 0; another
// read keeps those the target buffer held.
void LireIndicateursDevoir(uint8_t commande, const uint8_t* avant, uint8_t* memoire) {
  // The indicators have no place in the file record, so their values have to be set here rather
  // than by the layout.
  AD& a = *reinterpret_cast<AD*>(memoire);
  const AD& b = *reinterpret_cast<const AD*>(avant);
  a.IndicateurA = commande == CM_Creation ? 1 : b.IndicateurA;
  a.IndicateurB = commande == CM_Creation ? 0 : b.IndicateurB;
}
// After a load the base asks its repairs of (the services' repair pass): the check pass too.
void ApresChargementDevoir() { VerifierDevoirsEnReparation(); }
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_DEVOIR = {.Extension = ".DEV",
                                                         .Nom = "DEVOIR",
                                                         .Code = 47,
                                                         .Compteur = 43,
                                                         .Famille = 0x34,
                                                         .RequetesChamps = CHAMPS_MODIFIES_DEVOIR,
                                                         .TailleMemoire = sizeof(AD),
                                                         .Champs = CD::CHAMPS,
                                                         .Dispositions = DISPOSITIONS_DEVOIR,
                                                         .Cles = CLES_DEVOIR,
                                                         .ClePosition = 5,
                                                         .Initialiser = InitialiserArticleDevoirOctets,
                                                         .LireMemoireSeule = LireIndicateursDevoir,
                                                         .ApresChargement = ApresChargementDevoir,
                                                         .Requetes = REQUETES_DEVOIR};
// Checked at compile time, so a description that breaks the table rules does not build.
static_assert(EstDescriptionValide(DESCRIPTION_DEVOIR));
KORVALE_DEFINIR_ALIAS(ALIAS_DEVOIR, TableDevoir, DESCRIPTION_DEVOIR, CD)

void InitialiserArticleDevoir(AD& a) {
  // Zero is a valid average, so the average is set to the "no grade" word instead of being left at
  // 0.
  a = AD{};
  a.Moyenne = int16_t(NOTE_AUCUNE);
  a.IndicateurA = a.IndicateurB = 1;
}

namespace {

// The record number, used for lookups and relations; it is not the ident that `IdentCourant`
// gives.
uint32_t NumeroDevoir() { return TableDevoir().NumeroCourant(); }
// `valeur` is untyped, so the caller has to point to a variable of the field's exact type: a
// `uint32_t` for Service, a `double` for Date, a `uint8_t` for a flag. `operation` is the request
// code the change goes under.
bool ModifierChampDevoir(int16_t champ, const void* valeur, uint16_t operation) {
  return TableDevoir().ModifierChamp(champ, valeur, operation);
}
// The memory-only indicators: written without a notice.
bool EcrireDevoirCourant() { return ModifierXi(TableDevoir().Xi()); }

// The teacher file's deletion of an assignment: its relations outside locked periods go with
// their class's grades, then its grades outside locked periods; the assignment goes when no
// relation remains. True when it went.
bool SupprimerDevoirFichierProfesseur() {
  // The number is taken first because the steps below work on relations and grades by assignment
  // number. A relation in a locked period yields false, which leaves it in place and lets the walk
  // go on.
  const uint32_t devoir = NumeroDevoir();
  TTableDomaine& r = TableRelationDevoirService();
  r.ParcourirNumeros(NumerosParChamp(r, 2, &TArticleRelationDevoirService::Devoir, devoir), [] {
    return !EstRelationVerrouillee(RelationDevoirServiceCourante()) && SupprimerRelationEtNotesDeClasse();
  });
  CrochetsDevoir().SupprimerNotesHorsPeriodesCloses.Executer(devoir);
  // Signalled before the remaining relations are counted, so a partial removal is reported as a
  // change too.
  SignalerBaseModifiee();
  // A relation kept for a locked period still needs its assignment, so the record stays and the
  // caller learns it from the false result.
  if (CompterServicesDuDevoir(devoir) != 0) return false;
  SupprimerDevoir();
  return true;
}

// A teacher's file: only the assignments of the connected teacher's services count; one of kind
// other than 0 deletes the assignment created at the same moment; one of kind 0 is created
// unless that assignment exists (replaced when the file marks its own), matched by the
// creation moment.
void LireDevoirsFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableDevoir();
  const uint32_t professeur = DonnerProfesseurConnecte();
  t.LireArticlesMonoFichier(flux, nombre, version, [&](const uint8_t* article, uint32_t ident) {
    // A copy is taken because records of this same table are deleted and created below while these
    // values are still needed.
    const AD lu = *reinterpret_cast<const AD*>(article);
    const int32_t identFichier = int32_t(ident);
    if (!EstProfesseurDuService(professeur, lu.Service)) return;
    TTableDomaine::TPosition position(t);
    // On success the search leaves the matching assignment current; the owner test, the deletion
    // and the ident mapping below all rely on that position.
    const bool existe = ExisteDevoirCreeLe(lu.Creation);
    const bool sien = existe && EstProfesseurDuService(professeur, DevoirCourant().Service);
    if (lu.Genre != 0) {
      if (sien) SupprimerDevoirFichierProfesseur();
    } else if (!existe || (lu.MarqueFichierProfesseur != 0 && sien && SupprimerDevoirFichierProfesseur())) {
      // Reached when no assignment has this creation moment, or when the teacher's own one was
      // removed completely. If a locked relation kept it, the deletion answered false and the last
      // branch applies instead.
      TDescriptionDevoir d{lu.Service, lu.Date,    lu.Coefficient,        lu.Verrouille, lu.Facultatif,
                           lu.Bonus,   lu.Commentaire.Lire(), lu.Bareme, lu.RamenerSur20, lu.DatePublication};
      if (CreerDevoir(d)) {
        // The file's idents are not those of this base, so the pair is recorded under table code
        // 47.
        AjouterCorrespondanceIdent(47, identFichier, int32_t(t.IdentCourant()));
        // `CreerDevoir` stamps the present moment. The file's own creation moment is put back so
        // that a later merge of the same assignment finds it again.
        AD a = DevoirCourant();
        a.MarqueFichierProfesseur = 1;
        a.Creation = lu.Creation;
        ModifierDevoir(a);
      }
    } else {
      // The existing assignment is kept as it is, and the file's ident is mapped to it so that it
      // still has a counterpart here.
      AjouterCorrespondanceIdent(47, identFichier, int32_t(t.IdentCourant()));
    }
  });
}

// The first period of the division of the service's class: 4 for semesters, 6 for the year,
// 1 otherwise.
uint32_t PremierePeriodeDuService(uint32_t service) {
  const uint8_t d = DonnerDecoupageService(service);
  return d == 2 ? 4 : d == 3 ? 6 : 1;
}
// The relation (assignment, service), or one of a sub-service of it that becomes the main
// service, or a new one.
void AssurerRelationDevoir(uint32_t devoir, uint32_t service) {
  // The searches below move the relation table, so its position is held for the caller.
  TTableDomaine::TPosition position(TableRelationDevoirService());
  if (RechercherRelationDevoirService(devoir, service)) return;
  uint32_t fils = 0;
  // Looks for a relation already held by a child of the service and stops at the first. For
  // example, with service 12 and a relation on service 15 whose parent is 12, `fils` becomes 15.
  ParcourirServicesDuDevoir(devoir, [&] {
    if (ServiceCourant().Pere == service && TableService().NumeroCourant() != service)
      fils = TableService().NumeroCourant();
    return fils != 0;
  });
  if (fils != 0) {
    // Writes the main service of the current assignment, so `devoir` has to be the current one. No
    // relation is added in this case.
    ModifierServiceDevoir(fils);
    return;
  }
  CreerRelationDevoirService(devoir, service, PremierePeriodeDuService(service), 0);
}

// One step of the check pass, run with the assignment current. The order matters: validity first,
// then the main service, then its relations. It gives false on every path, so the walk reaches the
// next assignment.
bool VerifierDevoir() {
  const uint32_t devoir = NumeroDevoir();
  TArticleService s{};
  const bool valide = DevoirAUnServiceValide(devoir);
  if (!valide) return SupprimerDevoirEtNotes();
  // At least one valid service is known to remain here, so a missing or deleted main service can
  // be replaced from the relations.
  if (!LireService(DevoirCourant().Service, s) || s.Supprime != 0) {
    uint32_t premier = 0;
    ParcourirServicesDuDevoir(devoir, [&] {
      // A service with both a group and a class is a part of a grouped service, so its parent is
      // taken: with parent 12, the main service becomes 12. Returning true stops at the first
      // service.
      premier = ServiceCourant().Groupe != 0 && ServiceCourant().Classe != 0 ? ServiceCourant().Pere
                                                                               : TableService().NumeroCourant();
      return true;
    });
    ModifierServiceDevoir(premier);
  }
  // Read again because the step above may have replaced it.
  const uint32_t principal = DevoirCourant().Service;
  LireService(principal, s);
  // A main service without a class covers several grouped services, and each of those needs its
  // own relation.
  if (s.Classe != 0)
    AssurerRelationDevoir(devoir, principal);
  else
    for (uint32_t regroupe : ListerServicesRegroupes(principal)) AssurerRelationDevoir(devoir, regroupe);
  if (EstModeFichierProfesseur() && DevoirCourant().MarqueFichierProfesseur != 0) {
    const uint8_t zero = 0;
    ModifierChampDevoir(CD::MarqueFichierProfesseur, &zero, 0x0210);
  }
  return false;
}

// `depart` is both the starting bound and the answer for an empty table, so it must lie beyond any
// date to be found. The callback gives false to visit the whole table.
double DateExtreme(bool premiere, double depart) {
  double date = depart;
  TableDevoir().Parcourir([&] {
    const double d = DevoirCourant().Date;
    if (premiere ? d < date : d > date) date = d;
    return false;
  });
  return date;
}
// The limit is inclusive: with dates 10, 20 and 30 and a limit of 20, the result is 20. It stays 0
// when no date qualifies.
double DateDernierDevoirDe(bool (*parcourir)(uint32_t, const std::function<bool()>&), uint32_t element,
                           double limite) {
  double date = 0;
  parcourir(element, [&] {
    const double d = DevoirCourant().Date;
    if (d <= limite && d > date) date = d;
    return false;
  });
  return date;
}
// Fixes the groups option so that the class walk fits the function pointer `DateDernierDevoirDe`
// takes.
bool ParcourirDevoirsDeClasseSansGroupes(uint32_t classe, const std::function<bool()>& traitement) {
  return ParcourirDevoirsDeClasse(classe, false, traitement);
}

}  // namespace

void InitialiserDevoir() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_DEVOIR);
  // Runs when an assignment record is deleted. The results have to be withdrawn before the
  // relations go, because the relations tell whose statistics they belong to.
  t.DefinirCascadeSuppression([] {
    TTableDomaine& r = TableRelationDevoirService();
    if (r.Xi() == nullptr) return;
    // Its results leave the statistics of its first live service while its relations still say
    // which that is (a rebuild no longer counts it; nothing when they are gone already).
    RetirerResultatsDevoirDesStatistiques(NumeroDevoir());
    r.ParcourirNumeros(NumerosParChamp(r, 2, &TArticleRelationDevoirService::Devoir, NumeroDevoir()),
                       SupprimerRelationDevoirService);
  });
  // Outside teacher-file mode the condition is false and the ordinary mono-file reading applies.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireDevoirsFichierProfesseur);
  DonnerServicesDomaineBase().ApresConversion.Enregistrer("KorDevoir", [](int32_t indice) {
    // The hook receives a base index, and the check works on the current base, so that index is
    // made current for the duration of the call.
    TIndiceBaseTemporaire courante(indice);
    VerifierDevoirsSiDemande();
  });
  // The copy written to a teacher's file carries the copy mark; the stored records do not.
  TTableMonoFichier forme = *DonnerTableMonoFichier(DESCRIPTION_DEVOIR.Extension);
  // The registered form is copied and its writing alone replaced, so its other members stay as
  // they were at this point.
  forme.Ecrire = [](TFlux& flux, const TListePerimetre* liste) {
    TTableDomaine& devoirs = TableDevoir();
    auto* k = dynamic_cast<TNetXiKor*>(devoirs.Table());
    const TDispositionFichier& f = devoirs.DispositionCourante();
    const bool copie = EstModeFichierProfesseur();
    // The lambda captures locals by reference and is passed by address, so it is valid for the
    // duration of the `EcrireEnregistrements` call below and must not be kept longer.
    TNetXi::TConversion conversion = [&](const uint8_t* m, uint8_t* fichier, uint8_t c) {
      if (!devoirs.VersFichier(f, m, fichier, c)) return false;
      // Set in the output bytes after the conversion, which would otherwise overwrite it with the
      // stored value.
      if (copie) fichier[OFFSET_COPIE_FICHIER_PROFESSEUR] = 1;
      return true;
    };
    return k != nullptr && k->EcrireEnregistrements(flux, liste, f.Taille, &conversion);
  };
  EnregistrerTableMonoFichier(DESCRIPTION_DEVOIR.Extension, std::move(forme));
  InitialiserRelationDevoirService();
}

// The engine's creation answers 0x0101 itself (a nested creation answers nothing).
bool CreerDevoir(const TDescriptionDevoir& d) {
  TTableDomaine& t = TableDevoir();
  t.MettreAJourCompteur();
  // Refused through the table, so the requester gets an answer under 0x0101 as it does on success.
  if (d.Service == 0 || !TableService().Existe(d.Service)) {
    t.RefuserCreation(0x0101);
    return false;
  }
  // Fields the description does not carry, such as Genre, Code and the statistics, keep their
  // initial values.
  AD a;
  InitialiserArticleDevoir(a);
  a.Service = d.Service;
  a.Date = d.Date;
  a.Coefficient = d.Coefficient;
  a.Verrouille = d.Verrouille;
  a.Facultatif = d.Facultatif;
  a.Bonus = d.Bonus;
  a.Commentaire.Ecrire(d.Commentaire);
  a.Bareme = d.Bareme;
  a.RamenerSur20 = d.RamenerSur20;
  a.DatePublication = d.DatePublication;
  a.Creation = MaintenantCalendrier();
  return t.Creer(OctetsArticle(a), 0x0101);
}

bool CreerDevoirAvecServices(const TDescriptionDevoir& d, const std::vector<TElementServiceDevoir>& items) {
  TTableDomaine& t = TableDevoir();
  // Opened before the creation so that `CreerDevoir` runs nested and leaves the answer to
  // `RepondreCreation` below.
  TTraitementEnCours traitement(t.CodeRequete(0x0100));
  TModificationBase modification;
  const bool succes = CreerDevoir(d);
  if (succes) {
    const uint32_t devoir = NumeroDevoir();
    // Taken after the creation and released before the answer, so the new assignment is current
    // again when the reply is made, wherever creating relations moved the table.
    TTableDomaine::TPosition position(t);
    for (const TElementServiceDevoir& e : items)
      if (e.Service != 0 && e.Periode != 0) CreerRelationDevoirService(devoir, e.Service, e.Periode, e.SecondePeriode);
  }
  t.RepondreCreation(succes, 0x0100);
  return succes;
}

// Service 0 or one the base does not hold changes nothing and gives false. The relations are not
// touched; a caller that needs one for the new service has to add it.
bool ModifierServiceDevoir(uint32_t service) {
  return service != 0 && TableService().Existe(service) && ModifierChampDevoir(CD::Service, &service, 0x0201);
}
bool ModifierDateDevoir(double date) {
  TTraitementEnCours traitement(TableDevoir().CodeRequete(0x0202));
  if (!ModifierChampDevoir(CD::Date, &date, 0x0202)) return false;
  // The publication date follows forward and never back: with publication at 45005, a date of
  // 45010 moves it to 45010, while a date of 45000 leaves it alone.
  if (date > DevoirCourant().DatePublication) ModifierDatePublicationDevoir(date);
  return true;
}
bool ModifierCoefficientDevoir(uint16_t coefficient) {
  const AD avant = DevoirCourant();
  if (!EstDevoirModifiable(NumeroDevoir()) || coefficient == avant.Coefficient) return false;
  TTraitementEnCours traitement(TableDevoir().CodeRequete(0x0203));
  // The results are the same before and after; just the coefficient they weigh with differs.
  // Without a real average the assignment contributes nothing, so there is nothing to move.
  if (EstNoteReelle(TNote(avant.Moyenne))) {
    const int16_t valeurs[3] = {avant.Moyenne, avant.EcartDessus, avant.EcartDessous};
    CrochetsDevoir().ModifierResultats.Executer(NumeroDevoir(), valeurs, valeurs, avant.Coefficient, coefficient);
  }
  return ModifierChampDevoir(CD::Coefficient, &coefficient, 0x0203);
}
bool ModifierIndicateurADevoir(uint8_t valeur) {
  // Written straight into the current record, then stored.
  DevoirCourant().IndicateurA = valeur;
  return EcrireDevoirCourant();
}
bool ModifierIndicateurBDevoir(uint8_t valeur) {
  DevoirCourant().IndicateurB = valeur;
  return EcrireDevoirCourant();
}

// Rebuilds the average and gaps from the grades, stores them, and passes the difference on to the
// teacher statistics. Works on the current assignment.
bool CalculerStatistiquesDevoir() {
  TTableDomaine& t = TableDevoir();
  TTraitementEnCours traitement(t.CodeRequete(0x0208));
  AD a = DevoirCourant();
  const auto& notes = CrochetsDevoir().NotesDuDevoir;
  TListeNotesMoyenne liste;
  InitialiserListeNotesMoyenne(liste);
  // Without the hook the list stays empty and no average results. Each grade enters with the same
  // arguments, so the assignment's own coefficient and scale play no part here.
  if (notes)
    for (uint16_t n : notes(a.Ident != 0 ? NumeroDevoir() : 0))
      AjouterNoteListeNotesMoyenne(n, NOTE_UN, false, false, false, NOTE_VINGT, false, liste);
  // Kept before the record is overwritten, because the hook needs the old contribution as well as
  // the new one.
  const int16_t avant[3] = {a.Moyenne, a.EcartDessus, a.EcartDessous};
  const TNote moyenne = CalculerMoyenne(liste, false, NOTE_UN, NOTE_UN, 0);
  // The gaps stay 0 when there is no real average to measure them from.
  TNote haut = 0, bas = 0;
  if (EstNoteReelle(moyenne)) CalculerEcartsMoyens(liste, moyenne, 0, haut, bas);
  LibererListeNotesMoyenne(liste);
  // Any result that is not a real grade is stored as the one "no grade" word, so later comparisons
  // see a single value for it.
  a.Moyenne = int16_t(EstNoteReelle(moyenne) ? moyenne : NOTE_AUCUNE);
  a.EcartDessus = int16_t(haut);
  a.EcartDessous = int16_t(bas);
  ModifierDevoir(a);
  const int16_t apres[3] = {a.Moyenne, a.EcartDessus, a.EcartDessous};
  // Statistics move when a real average stands on at least one side and something changed. Going
  // from (-2, 0, 0) to (3072, 256, 128), a first average of 12.00, is passed on; a recalculation
  // giving the same three values is not.
  if ((EstNoteReelle(TNote(avant[0])) || EstNoteReelle(TNote(apres[0]))) &&
      (avant[0] != apres[0] || avant[1] != apres[1] || avant[2] != apres[2]))
    CrochetsDevoir().ModifierResultats.Executer(NumeroDevoir(), avant, apres, a.Coefficient, a.Coefficient);
  return true;
}

void RecalculerStatistiquesDevoir(uint32_t devoir) {
  if (devoir != 0) TableDevoir().SurReference(devoir, [] { return CalculerStatistiquesDevoir(), false; });
}
void RecalculerStatistiquesTousDevoirs() {
  // Without an open table there is nothing to walk.
  if (TableDevoir().Xi() == nullptr) return;
  TModificationBase modification;
  TableDevoir().Parcourir([] { return CalculerStatistiquesDevoir(), false; });
}

// Applies a full edit to the current assignment; the main service in the description is not
// applied. Fields with side effects go through their own functions, and their results do not stop
// the edit.
bool ModifierDescriptionDevoir(const TDescriptionDevoir& d, const std::vector<TElementServiceDevoir>& items) {
  TTableDomaine& t = TableDevoir();
  TTraitementEnCours traitement(t.CodeRequete(0x0209));
  TModificationBase modification;
  const uint32_t devoir = NumeroDevoir();
  AD a = DevoirCourant();
  a.Verrouille = d.Verrouille;
  a.Facultatif = d.Facultatif;
  a.Bonus = d.Bonus;
  a.Commentaire.Ecrire(d.Commentaire);
  a.RamenerSur20 = d.RamenerSur20;
  ModifierDevoir(a);
  // The options were stored just above, so the modifiable test inside this call sees the record as
  // already edited.
  ModifierCoefficientDevoir(d.Coefficient);
  ModifierDateDevoir(d.Date);
  // Called for a real change, because it caps grades. Moving to 20.00 also clears the "bring back
  // to 20" flag written above: from 2560 to 5120 with the flag at 1, it ends at 0.
  if (d.Bareme != DevoirCourant().Bareme) ModifierBaremeDevoir(d.Bareme);
  // Comes after the date, whose change may push the publication date forward; the description's
  // value is the one that stands.
  ModifierDatePublicationDevoir(d.DatePublication);
  TTableDomaine::TPosition position(TableRelationDevoirService());
  for (const TElementServiceDevoir& e : items)
    if (e.Service != 0 && RechercherRelationDevoirService(devoir, e.Service)) {
      // The search has just made the relation current, and both period changes act on it.
      ModifierPeriodeRelationDevoir(e.Periode);
      ModifierSecondePeriodeRelationDevoir(e.SecondePeriode);
    }
  // Last, so that it counts grades the new scale may have lowered.
  CalculerStatistiquesDevoir();
  return true;
}
// Compares the relations held with the valid lines. With relations on services 3, 5 and 8 and
// lines for 5 and 9, those of 3 and 8 go, 5 takes its line's periods and 9 is created.
void AffecterClassesDevoir(uint32_t devoir, const std::vector<TElementServiceDevoir>& lignes) {
  std::vector<TElementServiceDevoir> valides;
  for (const TElementServiceDevoir& l : lignes)
    if (l.Service != 0 && l.Periode != 0) valides.push_back(l);
  if (valides.empty() || !TableDevoir().Existe(devoir)) return;
  TTableDomaine& r = TableRelationDevoirService();
  TTableDomaine::TPosition position(r);
  TTableDomaine::TPosition positionDevoir(TableDevoir());
  // The numbers are gathered before anything is deleted, so the deletions cannot disturb the walk.
  const std::vector<uint32_t> relations =
      r.Numeros(0, [&] { return RelationDevoirServiceCourante().Devoir == devoir; });
  for (uint32_t relation : relations) {
    const uint32_t service = CopieArticle<TArticleRelationDevoirService>(r, relation).Service;
    if (std::none_of(valides.begin(), valides.end(), [&](const TElementServiceDevoir& l) { return l.Service == service; }))
      r.SurReference(relation, [] { return SupprimerRelationEtNotesDeClasse(), true; });
  }
  // Lines are applied in order, so when a service is listed twice its last line's periods stand.
  for (const TElementServiceDevoir& l : valides) {
    if (!RechercherRelationDevoirService(devoir, l.Service)) {
      CreerRelationDevoirService(devoir, l.Service, l.Periode, l.SecondePeriode);
      continue;
    }
    // An unchanged period is not written again.
    if (RelationDevoirServiceCourante().Periode != l.Periode) ModifierPeriodeRelationDevoir(l.Periode);
    if (RelationDevoirServiceCourante().SecondePeriode != l.SecondePeriode) ModifierSecondePeriodeRelationDevoir(l.SecondePeriode);
  }
}
// Both flags go in one record write, so they change together under a single operation.
bool ModifierFacultatifDevoir(uint8_t facultatif, uint8_t bonus) {
  AD a = DevoirCourant();
  a.Facultatif = facultatif;
  a.Bonus = bonus;
  return TableDevoir().ModifierArticle(OctetsArticle(a), 0x020C);
}
bool ModifierBaremeDevoir(uint16_t bareme) {
  TTraitementEnCours traitement(TableDevoir().CodeRequete(0x020E));
  if (!ModifierChampDevoir(CD::Bareme, &bareme, 0x020E)) return false;
  // The new scale is stored first; grades are capped to it only if that write succeeded.
  CrochetsDevoir().PlafonnerNotes.Executer(NumeroDevoir(), bareme);
  if (bareme == NOTE_VINGT) ModifierRamenerSur20Devoir(0);
  return true;
}

void ModifierVerrouillageDevoirs(TListeNumeros& liste, uint8_t valeur) {
  // The callback's result decides whether the number stays in the list.
  TableDevoir().TraiterListe(liste, 0x020A, [&] { return ModifierVerrouillageDevoir(valeur); });
}
void ModifierPeriodeDevoirs(TListeNumeros& liste, uint8_t premiere, uint32_t periode) {
  TableDevoir().TraiterListe(liste, 0x020B, [&] {
    // A locked assignment is left unchanged, but its number stays in the list.
    if (DevoirCourant().Verrouille != 0) return true;
    TTableDomaine& r = TableRelationDevoirService();
    r.ParcourirNumeros(NumerosParChamp(r, 2, &TArticleRelationDevoirService::Devoir, NumeroDevoir()), [&] {
      // A copy, so the tests compare with the periods held before this step.
      const TArticleRelationDevoirService rel = RelationDevoirServiceCourante();
      if (premiere != 0) {
        // Keeps the two periods distinct: on a relation (2, 3), setting the main period to 3 first
        // clears the second and ends at (3, 0).
        if (rel.SecondePeriode == periode) ModifierSecondePeriodeRelationDevoir(0);
        ModifierPeriodeRelationDevoir(periode);
      } else if (rel.Periode != periode) {
        // Reached when the period differs from the main one; on a relation (2, 0), asking for
        // second period 2 changes nothing.
        ModifierSecondePeriodeRelationDevoir(periode);
      }
      return false;
    });
    return true;
  });
}
void ModifierFacultatifDevoirs(TListeNumeros& liste, uint8_t facultatif, uint8_t bonus) {
  TableDevoir().TraiterListe(liste, 0x020D, [&] {
    return DevoirCourant().Verrouille == 0 && ModifierFacultatifDevoir(facultatif, bonus);
  });
}
void SupprimerDevoirs(TListeNumeros& liste) {
  TableDevoir().TraiterListe(liste, 0x0303, [] {
    // True keeps the number in the list as not deleted; false after the deletion takes it out.
    if (!EstDevoirModifiable(NumeroDevoir())) return true;
    SupprimerDevoirEtNotes();
    return false;
  });
}

// Relations go first with their class's grades, then the grades left, then the record. The false
// result lets a walk over the table continue.
bool SupprimerDevoirEtNotes() {
  TTableDomaine& t = TableDevoir();
  TTraitementEnCours traitement(t.CodeRequete(0x0301));
  TModificationBase modification;
  const uint32_t devoir = NumeroDevoir();
  TTableDomaine& r = TableRelationDevoirService();
  r.ParcourirNumeros(NumerosParChamp(r, 2, &TArticleRelationDevoirService::Devoir, devoir),
                     SupprimerRelationEtNotesDeClasse);
  CrochetsDevoir().SupprimerNotes.Executer(devoir);
  // Goes back to the assignment by its saved number, since the steps above work through other
  // records.
  t.SurReference(devoir, SupprimerDevoir);
  return false;
}

namespace {
// The assignment's results leaving the statistics (`retirer`) or coming to them.
void ChangerResultatsDevoir(uint32_t devoir, bool retirer) {
  // Read by number, so the assignment need not be current.
  const AD a = CopieArticle<AD>(TableDevoir(), devoir);
  const int16_t resultats[3] = {a.Moyenne, a.EcartDessus, a.EcartDessous};
  // The same triple the statistics store when no grade counts. Withdrawing (3072, 256, 128) passes
  // it as "before" and (-2, 0, 0) as "after"; giving it back swaps the two.
  const int16_t aucun[3] = {int16_t(NOTE_AUCUNE), 0, 0};
  CrochetsDevoir().ModifierResultats.Executer(devoir, retirer ? resultats : aucun, retirer ? aucun : resultats,
                                              a.Coefficient, a.Coefficient);
}
}  // namespace

void RetirerResultatsDevoirDesStatistiques(uint32_t devoir) { ChangerResultatsDevoir(devoir, true); }
void RendreResultatsDevoirAuxStatistiques(uint32_t devoir) { ChangerResultatsDevoir(devoir, false); }

// The model has service 0, the lowest value of the key's second part, so the search lands on the
// first record at or after that moment, and the equality test rejects a later one. On success that
// assignment stays current, which callers use.
bool ExisteDevoirCreeLe(double creation) {
  AD modele{};
  modele.Creation = creation;
  return TableDevoir().RechercherDepuis(6, OctetsArticle(modele)) && DevoirCourant().Creation == creation;
}

// The class, group and teacher walks visit each service themselves.
const TOptionsDevoirsDuService SANS_SOUS_SERVICES = [] {
  TOptionsDevoirsDuService o;
  o.AvecSousServices = false;
  return o;
}();

// The inner walk's result is handed to the service walk, so a callback that returns true stops
// both. An assignment linked to several of the services is visited once for each.
bool ParcourirDevoirsDeClasse(uint32_t classe, bool avecGroupes, const std::function<bool()>& traitement) {
  return ParcourirServicesDeClasse(classe, avecGroupes, [&] {
    return ParcourirDevoirsDuService(TableService().NumeroCourant(), SANS_SOUS_SERVICES, traitement);
  });
}
bool ParcourirDevoirsDeGroupe(uint32_t groupe, const std::function<bool()>& traitement) {
  return ParcourirServicesDeGroupe(groupe, false, [&] {
    return ParcourirDevoirsDuService(TableService().NumeroCourant(), SANS_SOUS_SERVICES, traitement);
  });
}
bool ParcourirDevoirsDeProfesseur(uint32_t professeur, const std::function<bool()>& traitement) {
  return ParcourirServicesDeProfesseur(professeur, [&] {
    return ParcourirDevoirsDuService(TableService().NumeroCourant(), SANS_SOUS_SERVICES, traitement);
  });
}
// The set removes repeats: an assignment linked to two of the teacher's services is met twice but
// counts once.
uint32_t CompterDevoirsDeProfesseur(uint32_t professeur) {
  std::set<uint32_t> devoirs;
  ParcourirDevoirsDeProfesseur(professeur, [&] { return devoirs.insert(NumeroDevoir()), false; });
  return uint32_t(devoirs.size());
}
double DonnerDateDernierDevoirDeClasse(uint32_t classe, double limite) {
  return DateDernierDevoirDe(ParcourirDevoirsDeClasseSansGroupes, classe, limite);
}
double DonnerDateDernierDevoirDeGroupe(uint32_t groupe, double limite) {
  return DateDernierDevoirDe(ParcourirDevoirsDeGroupe, groupe, limite);
}
double DonnerDatePremierDevoir() { return DateExtreme(true, 9.223372036854775808e18); }
double DonnerDateDernierDevoir() { return DateExtreme(false, 0); }

void VerifierDevoirs() { TableDevoir().Parcourir(VerifierDevoir); }
void VerifierDevoirsEnReparation() {
  const auto& demandee = CrochetsService().ReparationDemandee;
  // A hook that is set decides alone; the repair option is consulted just when there is none.
  if (demandee ? demandee() : EstBaseEnOperation(OP_Reparation)) VerifierDevoirs();
}
void VerifierDevoirsSiDemande() {
  const auto& demandee = CrochetsDevoir().VerificationDemandee;
  // The table is tested first because this can be called for a base in which it is not open.
  if (TableDevoir().Xi() != nullptr && (demandee ? demandee() : EstBaseEnOperation(OP_Conversion))) VerifierDevoirs();
}

}  // namespace korvale
