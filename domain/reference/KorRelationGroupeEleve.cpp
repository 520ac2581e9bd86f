/*
 * Manages dated memberships of students in groups and carries their consequences to grades, group
 * notations, class links and services. Assigning a student widens or creates a membership, then
 * merges neighbours; withdrawing cuts days out of each membership met. Queries first collect the
 * record numbers that overlap a window, then walk or count them, so a callback may change the
 * table. Most single-record changes act on the current membership, so callers position the table
 * before calling them. Initialisation installs hooks through which the student and group code
 * reach these functions, and the load check brings notations and class links back in line with the
 * memberships.
 */
#include "domain/reference/KorRelationGroupeEleve.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/RelationsDatees.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_RELATION_GROUPE_ELEVE(X)                                                                  \
  X(Ident, champ::Valeur) X(Groupe, champ::Reference(".GRO").Effacer()) X(Eleve, champ::Reference(".ELE").Effacer())        \
      X(Debut, champ::Valeur) X(Fin, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationGroupeEleve, TArticleRelationGroupeEleve, CHAMPS_RELATION_GROUPE_ELEVE)
#undef CHAMPS_RELATION_GROUPE_ELEVE

namespace {
namespace CGE = ChampRelationGroupeEleve;
using TArticleRGE = TArticleRelationGroupeEleve;

using TFormeRGE = TFormeRelationDatee<TArticleRGE, CGE::CHAMPS>;
// The full code joins the family and the operation: 0x37 and 0x0202 give 0x80370202, the code of
// `ModifierFinRelationGroupeEleve`.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_RELATION_GROUPE_ELEVE[] = {{0x0202, CGE::Fin}};
// Declared ahead because the request table takes its address; the body is at the end.
bool CreerRelationGroupeEleveRecue(TContexteRequete& r);
// A mono-file's membership of an unknown student or group, or that ends before it starts, is
// not kept.
bool GarderRelationGroupeEleve(const uint8_t* article) {
  // Equal days are accepted, since the interval is closed: 10 to 10 is a membership of one day,
  // while 10 to 9 is dropped.
  const TArticleRelationGroupeEleve a = ArticleDeOctets<TArticleRelationGroupeEleve>(article);
  return a.Groupe != 0 && a.Eleve != 0 && a.Debut <= a.Fin;
}
// Creation (0x0100) or assignment (0x0101): group and student idents, start and end days. The
// start day of the parameter's membership (a whole day, 32 bits); the end (0x0203) or start
// (0x0204) day of a list of memberships.
inline constexpr TChampRequete LU_CREATION_RELATION_GROUPE_ELEVE[] = {lu::Entier, lu::Entier, lu::Reel, lu::Reel};
// Creation and assignment read the same four values and share one handler, which tells them apart
// by the operation code.
inline constexpr TRequeteTable REQUETES_RELATION_GROUPE_ELEVE[] = {
    {0x0100, LU_CREATION_RELATION_GROUPE_ELEVE, CreerRelationGroupeEleveRecue},
    {0x0101, LU_CREATION_RELATION_GROUPE_ELEVE, CreerRelationGroupeEleveRecue},
    {0x0201, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierDebutRelationGroupeEleve(double(r.U32(0))); },
     TFormeRequete::Parametre},
    {0x0203, lu::UN_REEL,
     [](TContexteRequete& r) { return ChangerDateRelationsDateesListe(r, [](double d) { ModifierFinRelationGroupeEleve(d); }); },
     TFormeRequete::Liste},
    {0x0204, lu::UN_REEL,
     [](TContexteRequete& r) {
       return ChangerDateRelationsDateesListe(r, [](double d) { ModifierDebutRelationGroupeEleve(d); });
     },
     TFormeRequete::Liste}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_GROUPE_ELEVE = {
    .Extension = ".RGE",
    .Code = 50,
    .Compteur = 46,
    .Famille = 0x37,
    .RequetesChamps = CHAMPS_MODIFIES_RELATION_GROUPE_ELEVE,
    .TailleMemoire = sizeof(TArticleRGE),
    .Champs = CGE::CHAMPS,
    .Dispositions = TFormeRGE::DISPOSITIONS,
    .Cles = TFormeRGE::CLES,
    .ApresChargement = VerifierRelationsGroupeEleveApresChargement,
    .GarderMonoFichier = GarderRelationGroupeEleve,
    .Requetes = REQUETES_RELATION_GROUPE_ELEVE,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 1};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_GROUPE_ELEVE));

namespace {
// Returns a copy, so the values stay usable after the table has moved or the record has been
// rewritten.
TArticleRGE Lire(uint32_t relation) { return CopieArticle<TArticleRGE>(TableRelationGroupeEleve(), relation); }

// The memberships overlapping [debut, fin], in end-date order: of a group (key 2), of a student
// (key 3), of a student in a group (key 4; with group 0, of the student).
std::vector<uint32_t> RelationsDeGroupe(uint32_t groupe, double debut, double fin) {
  return RelationsDateesDe(TableRelationGroupeEleve(), &TArticleRGE::Groupe, groupe, debut, fin);
}
std::vector<uint32_t> RelationsDeEleve(uint32_t eleve, double debut, double fin) {
  return RelationsDateesDe(TableRelationGroupeEleve(), &TArticleRGE::Eleve, eleve, debut, fin);
}
std::vector<uint32_t> RelationsEleveGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin) {
  return RelationsDateesDeEleveDans(TableRelationGroupeEleve(), eleve, groupe != 0 ? &TArticleRGE::Groupe : nullptr,
                                    groupe, debut, fin);
}
// The students of a group over [debut, fin], each once, ascending.
std::vector<uint32_t> ElevesDistinctsDeGroupe(uint32_t groupe, double debut, double fin) {
  // A student who left and came back has several records: memberships 1 to 10 and 20 to 30 in the
  // window still give one entry.
  return ValeursDistinctes(TableRelationGroupeEleve(), RelationsDeGroupe(groupe, debut, fin), &TArticleRGE::Eleve);
}
// Empty when no provider is installed. The sort must come before unique, which only drops
// neighbours; without it a class met twice would have its hooks run twice.
std::vector<uint32_t> ClassesDeEleve(uint32_t eleve, double debut, double fin) {
  const auto& classes = ServicesEleve().ClassesDeEleve;
  std::vector<uint32_t> liste = classes ? classes(eleve, debut, fin) : std::vector<uint32_t>();
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  return liste;
}
// Overwrites the current membership, so the caller must have positioned the table on the right
// record. It gives the shared dated-relation helpers a plain function to call back.
bool EcrireRelation(const TArticleRGE& a) { return ModifierArticleRelationGroupeEleve(a); }
// The whole current membership taken out, as a walk step that goes on to the next.
bool RetirerToutePeriode() { return RetirerPeriodeDeRelationGroupeEleve(), false; }

}  // namespace

// Students, then groups and group-class links, are registered before this table, which refers to
// them. Installing ElevesDeGroupe also gives the group-class relation the test it needs to find
// groups with students.
void InitialiserRelationGroupeEleve() {
  InitialiserEleve();
  InitialiserRelationGroupeClasse();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_GROUPE_ELEVE);
  const char* unite = "KorRelationGroupeEleve";
  CrochetsGroupe().ElevesDeGroupe.Installer(unite, [](uint32_t groupe, double debut, double fin) {
    return ElevesDistinctsDeGroupe(groupe, debut, fin);
  });
  // A deleted group, or a student deleted or put in history, loses every membership.
  CrochetsGroupe().SupprimerRelationsEleves.Enregistrer(unite, [](uint32_t groupe) {
    // The window from 0 to FIN_DES_TEMPS covers past and future memberships. Each goes through the
    // full withdrawal rather than a bare deletion, so that grades and class services follow.
    TableRelationGroupeEleve().ParcourirNumeros(RelationsDeGroupe(groupe, 0, FIN_DES_TEMPS), RetirerToutePeriode);
  });
  TServicesEleve& s = ServicesEleve();
  s.DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool) {
    TableRelationGroupeEleve().ParcourirNumeros(RelationsDeEleve(eleve, 0, FIN_DES_TEMPS), RetirerToutePeriode);
  });
  s.GroupesDeEleve.Installer(unite, [](uint32_t eleve, double debut, double fin) {
    return ValeursDistinctes(TableRelationGroupeEleve(), RelationsDeEleve(eleve, debut, fin), &TArticleRGE::Groupe);
  });
  s.AffecterEleveAGroupe.Installer(unite, AffecterEleveAGroupe);
  s.LibelleGroupe.Installer(unite, DonnerNomGroupeDeReference);
  s.RetirerEleveDeGroupe.Installer(unite, RetirerEleveDeGroupe);
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_GROUPE_ELEVE, TableRelationGroupeEleve,
                      DESCRIPTION_RELATION_GROUPE_ELEVE, CGE)

// ---------------------------------------------------------------- walks and queries

bool ParcourirGroupesDeEleve(uint32_t eleve, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement) {
  // The last argument asks for the deferred form, hence the negation. With two memberships of the
  // same group in the window, the immediate walk calls back twice and the deferred one once.
  return ParcourirLies(TableRelationGroupeEleve(), RelationsDeEleve(eleve, debut, fin), TableGroupe(),
                       &TArticleRGE::Groupe, traitement, !immediat);
}
bool ParcourirElevesDeGroupe(uint32_t groupe, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationGroupeEleve(), RelationsDeGroupe(groupe, debut, fin), TableEleve(),
                       &TArticleRGE::Eleve, traitement, !immediat);
}

bool ParcourirElevesDeGroupeTries(uint32_t groupe, double debut, double fin, const std::function<bool()>& traitement) {
  return TableEleve().ParcourirParmi(ElevesDistinctsDeGroupe(groupe, debut, fin), traitement, 2);
}

bool EstEleveDansGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin) {
  // The zero tests come first because `RelationsEleveGroupe` reads group 0 as no filter on the
  // group: without them, a student in any group would pass for a member of group 0.
  return eleve != 0 && groupe != 0 && !RelationsEleveGroupe(eleve, groupe, debut, fin).empty();
}
uint32_t CompterElevesDeGroupe(uint32_t groupe, double debut, double fin) {
  return static_cast<uint32_t>(ElevesDistinctsDeGroupe(groupe, debut, fin).size());
}
void AjouterElevesDeGroupeAListe(uint32_t groupe, TListeNumeros& liste, double debut, double fin) {
  for (uint32_t eleve : ElevesDistinctsDeGroupe(groupe, debut, fin))
    AjouterDansListeNumeros(eleve, liste);
}

// Each class membership is cut down to the window before the group is tested. In a window of 1 to
// 365, a student in the class from 100 to 200 and in the group from 1 to 50 is tested over 100 to
// 200 and not counted. Without a provider of class memberships the count is 0.
uint32_t CompterElevesDeClasseDansGroupe(uint32_t classe, uint32_t groupe, double debut, double fin) {
  const auto& appartenances = CrochetsRelationGroupeEleve().AppartenancesClasse;
  if (!appartenances) return 0;
  std::vector<uint32_t> eleves;
  for (const TAppartenanceClasse& a : appartenances(classe, debut, fin))
    if (EstEleveDansGroupe(a.Eleve, groupe, std::max(debut, a.Debut), std::min(fin, a.Fin))) eleves.push_back(a.Eleve);
  // A student with two class memberships in the window can be pushed twice; sorting puts the
  // repeats side by side so that unique can count each student once.
  std::sort(eleves.begin(), eleves.end());
  return static_cast<uint32_t>(std::unique(eleves.begin(), eleves.end()) - eleves.begin());
}

// Stops at the first class that differs from the one before. A single student who changes class in
// the window is enough: class 4 sets `premiere`, then class 7 returns true. A group without
// students or classes gives false.
bool EstGroupeMultiClasses(uint32_t groupe, double debut, double fin) {
  uint32_t premiere = 0;
  for (uint32_t eleve : ElevesDistinctsDeGroupe(groupe, debut, fin))
    for (uint32_t classe : ClassesDeEleve(eleve, debut, fin)) {
      if (premiere != 0 && classe != premiere) return true;
      premiere = classe;
    }
  return false;
}

// The groups are looked up over the whole window, not only over the days spent in the class,
// unlike `CompterElevesDeClasseDansGroupe`. A group the student left before joining the class is
// therefore visited too.
bool ParcourirGroupesDesElevesDeClasse(uint32_t classe, double debut, double fin,
                                       const std::function<bool()>& traitement) {
  const auto& appartenances = CrochetsRelationGroupeEleve().AppartenancesClasse;
  if (!appartenances) return false;
  std::vector<uint32_t> relations;
  for (const TAppartenanceClasse& a : appartenances(classe, debut, fin)) {
    const std::vector<uint32_t> r = RelationsDeEleve(a.Eleve, debut, fin);
    relations.insert(relations.end(), r.begin(), r.end());
  }
  // The list may hold the same membership twice, for a student with two class memberships; the
  // deferred form still visits each group once.
  return ParcourirLies(TableRelationGroupeEleve(), relations, TableGroupe(), &TArticleRGE::Groupe, traitement, true);
}

bool PositionnerRelationGroupeEleveSurPeriode(uint32_t eleve, uint32_t groupe, double debut, double fin) {
  // The list is in end-date order, so its last entry is the membership with the latest end.
  return PositionnerDerniere(TableRelationGroupeEleve(), RelationsEleveGroupe(eleve, groupe, debut, fin));
}
bool PositionnerDerniereRelationGroupeEleve(uint32_t eleve, uint32_t groupe) {
  return PositionnerRelationGroupeEleveSurPeriode(eleve, groupe, DonnerParametresPeriodesClasse().Debut, FIN_DES_TEMPS);
}

void TRelationGroupeEleve::DonnerElevesDeGroupe(uint32_t groupe, std::vector<uint32_t>& eleves, double debut,
                                                double fin) {
  // Replaces the previous content of `eleves`. Students keep the order of the memberships, by end
  // date, whereas `ElevesDistinctsDeGroupe` sorts them by number.
  eleves = ValeursDistinctesDansOrdre(TableRelationGroupeEleve(), RelationsDeGroupe(groupe, debut, fin),
                                      &TArticleRGE::Eleve);
}

// ---------------------------------------------------------------- changes

bool CreerRelationGroupeEleve(uint32_t groupe, uint32_t eleve, double debut, double fin) {
  // Takes the group before the student, the reverse of `AffecterEleveAGroupe`; both are 32-bit
  // numbers, so a swap compiles. The existence test is handed over as a function for the shared
  // creation code to call.
  return CreerRelationDatee(
      TableRelationGroupeEleve(), &TArticleRGE::Groupe, groupe, eleve, debut, fin,
      [=] { return TableGroupe().Existe(groupe) && ExisteEleve(eleve); }, false);
}

bool ModifierDebutRelationGroupeEleve(double debut) {
  // Writes the start of the current membership alone: nothing here compares it with the end or
  // joins neighbours.
  return TableRelationGroupeEleve().ModifierChamp(CGE::Debut, &debut, 0x0201);
}

void AffecterEleveAGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin) {
  TTableDomaine& t = TableRelationGroupeEleve();
  // A reversed interval is refused here, before any processing is opened; debut equal to fin is
  // one day and goes on.
  if (t.Xi() == nullptr || debut > fin) return;
  TTraitementEnCours traitement(t.CodeRequete(0x0101));
  TTableDomaine::TPosition groupes(TableGroupe()), eleves(TableEleve()), relations(t);
  TModificationBase modification;
  if (groupe == 0 || eleve == 0 || !TableGroupe().Existe(groupe) || !ExisteEleve(eleve)) return;
  // The memberships that overlap or touch [debut, fin] and the interval become their union,
  // kept in the first of them; the others go first, so that no end date meets its own again.
  std::vector<uint32_t> touchees = RelationsEleveGroupe(eleve, groupe, debut - 1, fin + 1);
  // To add 10 to 20 when 1 to 9 and 15 to 30 exist, the search runs over 9 to 21 and finds both,
  // the first through day 9 alone. The union is 1 to 30: the record 15 to 30 is deleted, then 1 to
  // 9 is rewritten as 1 to 30.
  double union0 = debut, union1 = fin;
  for (uint32_t r : touchees) {
    const TArticleRGE a = Lire(r);
    union0 = std::min(union0, a.Debut);
    union1 = std::max(union1, a.Fin);
  }
  if (touchees.empty()) {
    CreerRelationGroupeEleve(groupe, eleve, debut, fin);
  } else {
    for (size_t i = 1; i < touchees.size(); ++i) t.SurReference(touchees[i], SupprimerRelationGroupeEleve);
    TArticleRGE gardee = Lire(touchees[0]);
    // When the kept membership already covers the union, nothing is written to it.
    if (gardee.Debut != union0 || gardee.Fin != union1) {
      gardee.Debut = union0;
      gardee.Fin = union1;
      t.SurReference(touchees[0], [&gardee] { return EcrireRelation(gardee); });
    }
  }
  // Memberships made by `CreerRelationGroupeEleve` are not merged, so the union may still touch
  // one that lay outside the search window. In the example above, a membership of day 0 alone
  // would be joined here.
  FusionnerRelationsGroupeEleve(eleve, groupe);
  // The group now takes its classes from its students; its services get their class copies.
  const std::vector<uint32_t> classes = ClassesDeEleve(eleve, debut, fin);
  // Only the links with the student's classes over [debut, fin] go. The notation is recomputed
  // after them, and the class copies of the services are created last, in a loop of their own.
  for (uint32_t classe : classes) SupprimerRelationGroupeClasseDe(classe, groupe);
  RecalculerNotationGroupeDeReference(groupe);
  for (uint32_t classe : classes) CrochetsRelationGroupeEleve().CreerServicesClasseDeGroupe.Executer(groupe, classe);
  SignalerBaseModifiee();
}

bool AffecterEleveAGroupeParDates(const double& debut, const double& fin) {
  // The pair comes from the current positions of the two tables: a walk moves one while the caller
  // holds the other in place.
  const TTableDomaine& eleves = TableEleve();
  const TTableDomaine& groupes = TableGroupe();
  if (eleves.Xi() != nullptr && groupes.Xi() != nullptr)
    AffecterEleveAGroupe(eleves.NumeroCourant(), groupes.NumeroCourant(), debut, fin);
  return false;
}

// Looks at every date, not only at a recent change, so it also joins older neighbours.
void FusionnerRelationsGroupeEleve(uint32_t eleve, uint32_t groupe) {
  // Memberships that overlap or touch become one.
  JoindreRelationsDatees<TArticleRGE>(
      TableRelationGroupeEleve(), RelationsEleveGroupe(eleve, groupe, 0, FIN_DES_TEMPS),
      [](const TArticleRGE& avant, const TArticleRGE& courante) { return courante.Debut <= avant.Fin + 1; },
      SupprimerRelationGroupeEleve,
      [](const TArticleRGE& avant, const TArticleRGE& courante) {
        // Only the start is rewritten because the list runs by end date and the later record
        // already has the greater end. From 1 to 9 and 10 to 20, the test 10 <= 9 + 1 holds and 1
        // to 20 remains; 1 to 8 and 10 to 20 stay apart.
        return ModifierDebutRelationGroupeEleve(std::min(avant.Debut, courante.Debut));
      });
}

// With group 0, the list holds the student's memberships of every group met by the window. Each
// cut recomputes the notation of its own group, and the last line that of the group passed in.
void RetirerEleveDeGroupe(uint32_t eleve, uint32_t groupe, double debut, double fin) {
  TTableDomaine& t = TableRelationGroupeEleve();
  if (t.Xi() == nullptr) return;
  TTableDomaine::TPosition relations(t), groupes(TableGroupe());
  // A cut leaves only days outside the window, so each membership met is cut once.
  for (uint32_t r : RelationsEleveGroupe(eleve, groupe, debut, fin))
    t.SurReference(r, [&] { return RetirerPeriodeDeRelationGroupeEleve(std::pair{debut, fin}), true; });
  RecalculerNotationGroupeDeReference(groupe);
}

void RetirerPeriodeDeRelationGroupeEleve(std::optional<std::pair<double, double>> fenetre) {
  TTableDomaine& t = TableRelationGroupeEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return;
  // The number and a copy of the record are taken now, because the hooks below may move the table
  // away from this membership.
  const uint32_t relation = t.NumeroCourant();
  const TArticleRGE m = RelationGroupeEleveCourante();
  double s = m.Debut, e = m.Fin;
  if (fenetre) {
    // A window entirely before or after the membership changes nothing. Otherwise only the shared
    // days are treated: for a membership of 1 to 30 and a window of 20 to 50, s is 20 and e is 30.
    if (fenetre->second < m.Debut || fenetre->first > m.Fin) return;
    s = std::max(fenetre->first, m.Debut);
    e = std::min(fenetre->second, m.Fin);
  }
  TTableDomaine::TPosition groupes(TableGroupe()), eleves(TableEleve());
  TModificationBase modification;
  // Grades go and classes are read while the membership still exists; the cut comes after.
  CrochetsRelationGroupeEleve().SupprimerNotesEleveDansGroupe.Executer(m.Eleve, m.Groupe, s, e);
  const std::vector<uint32_t> classes = ClassesDeEleve(m.Eleve, s, e);
  // Brings the table back onto the membership, since the cut acts on the current record; if it can
  // no longer be read, the work stops here.
  if (!LireArticleXi(t.Xi(), relation)) return;
  // Cutting 10 to 20 out of 1 to 30 leaves 1 to 9 and 21 to 30, which takes one rewrite and one
  // creation. When no day is left, the record is deleted.
  CouperRelationDatee(m, s, e, &TArticleRGE::Groupe, SupprimerRelationGroupeEleve, EcrireRelation,
                      CreerRelationGroupeEleve);
  // The group's services of a class none of whose students is in the group any more go.
  const double debutAnnee = DonnerParametresPeriodesClasse().Debut;
  for (uint32_t classe : classes)
    if (CompterElevesDeClasseDansGroupe(classe, m.Groupe, debutAnnee, debutAnnee + 364) == 0)
      CrochetsRelationGroupeEleve().SupprimerServicesClasseDeGroupe.Executer(m.Groupe, classe);
  RecalculerNotationGroupeDeReference(m.Groupe);
}

// ---------------------------------------------------------------- load

void VerifierRelationsGroupeEleveApresChargement() {
  TTableDomaine& t = TableRelationGroupeEleve();
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // Removing incomplete memberships and fitting dates to the year are limited to a conversion; the
  // recomputations at the end run on each load.
  if (t.Xi() != nullptr && base != nullptr && base->EstOperationEnCours(OP_Conversion)) {
    const double debut = DonnerParametresPeriodesClasse().Debut, fin = debut + 364;
    t.Parcourir([] {
      const TArticleRGE& a = RelationGroupeEleveCourante();
      // The fields are read through a reference to the current record, so all the tests come
      // before the deletion.
      if (a.Groupe == 0 || a.Eleve == 0 || EstGroupeViergeDeReference(a.Groupe)) SupprimerRelationGroupeEleve();
      return false;
    });
    // Comes after the removals, so that only the memberships kept are fitted to the 365 days of
    // the school year.
    BornerRelationsDatees(t, debut, fin, EcrireRelation);
  }
  // The group table and the group-class relation were read before this table: the groups'
  // notations and links follow their students.
  RecalculerNotationsGroupes();
  // Works through the ElevesDeGroupe hook, which reads this table, so the memberships must be
  // loaded and corrected first.
  SupprimerRelationsGroupeClasseDesGroupesPeuples();
}

// ---------------------------------------------------------------- requests

namespace {
bool CreerRelationGroupeEleveRecue(TContexteRequete& r) {
  const uint32_t identGroupe = r.U32(0), identEleve = r.U32(1);
  // An ident of 0 gives record number 0 without a search.
  const uint32_t groupe = identGroupe != 0 ? TableGroupe().DonnerReference(identGroupe) : 0;
  const uint32_t eleve = identEleve != 0 ? DonnerReferenceEleve(identEleve) : 0;
  // Creation reports whether the record was made. Assignment has no result to pass on, so its
  // request returns true even when `AffecterEleveAGroupe` left early, for instance on a reversed
  // interval.
  if (r.Operation() == 0x0100) return CreerRelationGroupeEleve(groupe, eleve, r.Reel(2), r.Reel(3));
  AffecterEleveAGroupe(eleve, groupe, r.Reel(2), r.Reel(3));
  return true;
}
}  // namespace

}  // namespace korvale
