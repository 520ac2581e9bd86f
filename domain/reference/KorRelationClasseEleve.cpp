/*
 * Keeps the dated memberships that tie students to classes: declares their table, serves its
 * requests, answers who is in which class over a period, and changes memberships. An assignment
 * enters by `AffecterEleveAClasse`, which checks it, rewrites the student's memberships over the
 * window, joins adjoining ones, then tells the hook of the year's class and the class parts of the
 * groups. Dates count in days with both ends included, and FIN_DES_TEMPS stands for an open end.
 * Other units reach these functions through services and hooks installed at start-up. The record
 * writers act on the current membership, so callers must position it first.
 */
#include "domain/reference/KorRelationClasseEleve.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/RelationsDatees.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_RELATION_CLASSE_ELEVE(X)                                                                 \
  X(Ident, champ::Valeur) X(Classe, champ::Reference(".CLA").Effacer()) X(Eleve, champ::Reference(".ELE").Effacer())       \
      X(Debut, champ::Valeur) X(Fin, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationClasseEleve, TArticleRelationClasseEleve, CHAMPS_RELATION_CLASSE_ELEVE)
#undef CHAMPS_RELATION_CLASSE_ELEVE

namespace {
namespace CRCE = ChampRelationClasseEleve;
using TArticleRCE = TArticleRelationClasseEleve;

using TFormeRCE = TFormeRelationDatee<TArticleRCE, CRCE::CHAMPS>;

// The description wants a function on raw bytes; this one passes on to the typed initialiser, so
// that the open end is set in one place.
void InitialiserOctetsRelationClasseEleve(uint8_t* article) {
  InitialiserArticleRelationClasseEleve(*reinterpret_cast<TArticleRCE*>(article));
}
// Declared ahead because the request table below names them, while their bodies need functions
// defined further down.
bool CreerRelationClasseEleveRecue(TContexteRequete& r);
bool ModifierArticleRelationClasseEleveRecu(TContexteRequete& r);
bool AffecterElevesAClasseRecus(TContexteRequete& r);
bool ModifierDebutRelationsClasseEleveRecues(TContexteRequete& r);
// A membership read from a mono-file whose class or student the base does not hold is dropped.
bool GarderRelationClasseEleve(const uint8_t* article) {
  const TArticleRCE a = ArticleDeOctets<TArticleRCE>(article);
  return a.Classe != 0 && a.Eleve != 0;
}
// No default rows. Creation (0x0100) or assignment (0x0101): class and student idents, start
// and end days. The whole record, the start day (a whole day, 32 bits) or the end day of the
// parameter's membership; the assignment of a list of students (class ident, 4 bytes, start,
// end, the students); the end (0x0204) or start (0x0205) day of a list of memberships.
inline constexpr TChampRequete LU_CREATION_RELATION_CLASSE_ELEVE[] = {lu::Entier, lu::Entier, lu::Reel, lu::Reel};
// The 4 filler bytes count as a field, so the dates keep the indices 2 and 3 they have in the
// creation request.
inline constexpr TChampRequete LU_AFFECTATION_ELEVES_CLASSE[] = {lu::Entier, lu::Bourrage(4), lu::Reel, lu::Reel};
inline constexpr TRequeteTable REQUETES_RELATION_CLASSE_ELEVE[] = {
    {OP_CREER_PAR_DEFAUT, {}, [](TContexteRequete&) { return true; }},
    {0x0100, LU_CREATION_RELATION_CLASSE_ELEVE, CreerRelationClasseEleveRecue},
    {0x0101, LU_CREATION_RELATION_CLASSE_ELEVE, CreerRelationClasseEleveRecue},
    {0x0200, lu::UN_ARTICLE, ModifierArticleRelationClasseEleveRecu, TFormeRequete::Parametre},
    {0x0201, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierDebutRelationClasseEleve(double(r.U32(0))); },
     TFormeRequete::Parametre},
    {0x0202, LU_AFFECTATION_ELEVES_CLASSE, AffecterElevesAClasseRecus},
    {0x0203, lu::UN_REEL, [](TContexteRequete& r) { return ModifierFinRelationClasseEleve(r.Reel(0)); },
     TFormeRequete::Parametre},
    {0x0204, lu::UN_REEL,
     [](TContexteRequete& r) { return ChangerDateRelationsDateesListe(r, [](double d) { ModifierFinRelationClasseEleve(d); }); },
     TFormeRequete::Liste},
    {0x0205, lu::UN_REEL, ModifierDebutRelationsClasseEleveRecues, TFormeRequete::Liste},
    {OP_SUPPRIMER, {}, [](TContexteRequete&) { return SupprimerRelationClasseEleve(), true; }, TFormeRequete::Parametre}};
}  // namespace

// Ties the table to its callbacks: new records start with an open end, mono-file records lacking a
// class or a student are filtered out, and `ReparerRelationsClasseEleve` runs after a load.
inline constexpr TDescriptionTable DESCRIPTION_RELATION_CLASSE_ELEVE = {
    .Extension = ".RCE",
    .Code = 43,
    .Compteur = 39,
    .Famille = 0x2D,
    .TailleMemoire = sizeof(TArticleRCE),
    .Champs = CRCE::CHAMPS,
    .Dispositions = TFormeRCE::DISPOSITIONS,
    .Cles = TFormeRCE::CLES,
    .Initialiser = InitialiserOctetsRelationClasseEleve,
    .ApresChargement = ReparerRelationsClasseEleve,
    .GarderMonoFichier = GarderRelationClasseEleve,
    .Requetes = REQUETES_RELATION_CLASSE_ELEVE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_CLASSE_ELEVE));

namespace {
// Gives a copy, so a caller can change the fields and write the record back without touching the
// table in between.
TArticleRCE LireRCE(uint32_t relation) { return CopieArticle<TArticleRCE>(TableRelationClasseEleve(), relation); }

// The memberships of a class (`champ` Classe) or of a student (Eleve) overlapping [debut, fin],
// in end-date order; none for 0.
std::vector<uint32_t> RelationsClasseEleve(uint32_t TArticleRCE::*champ, uint32_t valeur, double debut, double fin) {
  if (valeur == 0) return {};
  return RelationsDateesDe(TableRelationClasseEleve(), champ, valeur, debut, fin);
}
std::vector<uint32_t> DistinctsRCE(const std::vector<uint32_t>& relations, uint32_t TArticleRCE::*champ) {
  return ValeursDistinctes(TableRelationClasseEleve(), relations, champ);
}
// Writes over the current membership. A caller that holds only a number must make it current
// first, as `SurReference` does.
bool EcrireRCE(const TArticleRCE& a) { return ModifierRelationClasseEleve(a); }

// The class of the latest end among the memberships (equal ends: the highest class number).
uint32_t DerniereRelation(const std::vector<uint32_t>& relations) {
  // The result is the number of the membership, not of its class, and 0 for an empty list. With
  // ends 1100 (class 5), 1364 (class 3) and 1364 (class 8), the third is returned.
  uint32_t meilleure = 0;
  TArticleRCE m{};
  for (uint32_t r : relations) {
    const TArticleRCE a = LireRCE(r);
    if (meilleure == 0 || a.Fin > m.Fin || (a.Fin == m.Fin && a.Classe > m.Classe)) {
      meilleure = r;
      m = a;
    }
  }
  return meilleure;
}

// The group unit answers through a service that may not be installed; the student then counts as
// having no group, and the steps that follow groups do nothing.
std::vector<uint32_t> GroupesDeEleveRCE(uint32_t eleve, double debut, double fin) {
  const auto& groupes = ServicesEleve().GroupesDeEleve;
  return groupes ? groupes(eleve, debut, fin) : std::vector<uint32_t>();
}

// Whether a class still has a student of the group during the school year.
bool ClasseAElevesDuGroupe(uint32_t classe, uint32_t groupe) {
  // Counts over the whole school year, not the window of the change: a class keeps its part in the
  // group as long as one student of the group belongs to it at some time of the year. The answer
  // reflects the memberships as stored, so callers ask after writing them.
  return CompterElevesDeClasseDansGroupe(classe, groupe, DonnerDebutAnneeScolaireClasses(),
                                         DonnerFinAnneeScolaireClasses()) != 0;
}

// The class parts of the student's groups follow the classes the student left (`quittees`)
// and joined (`rejointes`).
void SuivrePartiesClasseDesGroupes(uint32_t eleve, std::vector<uint32_t> quittees, std::vector<uint32_t> rejointes,
                                   double debut, double fin) {
  // Classes found on both sides cancel out, since the student was there before and still is. Left
  // {A, B} and joined {B, C} become {A} and {C}. The lists are taken by value because they are
  // consumed here.
  for (auto it = quittees.begin(); it != quittees.end();) {
    const auto trouve = std::find(rejointes.begin(), rejointes.end(), *it);
    if (trouve == rejointes.end()) {
      ++it;
      continue;
    }
    rejointes.erase(trouve);
    it = quittees.erase(it);
  }
  if (quittees.empty() && rejointes.empty()) return;
  TCrochetsRelationGroupeEleve& groupes = CrochetsRelationGroupeEleve();
  for (uint32_t groupe : GroupesDeEleveRCE(eleve, debut, fin)) {
    std::vector<uint32_t> a, b;
    // A class left matters to the group only when no other student of the group stays in it; a
    // class joined, only when the stored memberships do place a student of the group there.
    for (uint32_t c : quittees)
      if (!ClasseAElevesDuGroupe(c, groupe)) a.push_back(c);
    for (uint32_t c : rejointes)
      if (ClasseAElevesDuGroupe(c, groupe)) b.push_back(c);
    // Classes left and joined are paired by rank, so that a class part can move from one to the
    // other rather than be deleted and created again. Without the moving hook, the pair is handled
    // as a deletion followed by a creation. With a = {A, D} and b = {C}, A moves to C and D is
    // deleted.
    for (size_t i = 0; i < a.size(); ++i) {
      if (i >= b.size()) {
        groupes.SupprimerServicesClasseDeGroupe.Executer(groupe, a[i]);
      } else if (CrochetsRelationClasseEleve().DeplacerPartiesClasseDuGroupe) {
        CrochetsRelationClasseEleve().DeplacerPartiesClasseDuGroupe(groupe, a[i], b[i]);
      } else {
        groupes.SupprimerServicesClasseDeGroupe.Executer(groupe, a[i]);
        groupes.CreerServicesClasseDeGroupe.Executer(groupe, b[i]);
      }
    }
    // Classes joined beyond the number left have no part to take over, so theirs are created.
    for (size_t i = a.size(); i < b.size(); ++i) groupes.CreerServicesClasseDeGroupe.Executer(groupe, b[i]);
  }
}

// The student in class `classe` over [d, f]: each turn settles the first membership that ends
// on or after `cur`; every branch moves `cur` forward or takes that membership out of [cur, f].
void PasserDansClasse(uint32_t eleve, uint32_t classe, double d, double f) {
  TTableDomaine& t = TableRelationClasseEleve();
  // First day not yet settled. Example: class B over [10, 20] for a student in class A from day 1
  // with an open end. A is cut to [1, 9], B is created over [10, 20], A again from day 21, and
  // `cur` becomes 21, which ends the loop.
  double cur = d;
  bool termine = false;  // the window's days are all settled (an open end was reached)
  auto creer = [&](double debut, double fin) {
    // An empty span creates nothing, so the branches and the final fill need not test their
    // bounds.
    if (debut <= fin) CreerRelationClasseEleve(classe, eleve, debut, fin);
  };
  // `cur` goes past day `jour`; past an open end nothing is left.
  auto passer = [&](double jour) {
    cur = jour + 1;
    termine = jour >= FIN_DES_TEMPS;
  };
  auto ecrire = [&t](uint32_t r, const TArticleRCE& m) { t.SurReference(r, [&m] { return EcrireRCE(m); }); };
  // The last membership met and the day it was met at; the same pair twice in a row means that no
  // progress was made.
  uint32_t dernier = 0;
  double curDernier = 0;
  while (!termine && cur <= f) {
    // Read again each turn, because the previous one may have shortened, moved or created
    // memberships. The search runs past `f` to the end of time, so the first result may also start
    // after the window.
    const std::vector<uint32_t> suivantes = RelationsClasseEleve(&TArticleRCE::Eleve, eleve, cur, FIN_DES_TEMPS);
    if (suivantes.empty()) break;
    const uint32_t r = suivantes.front();
    // Met again at the same day, it could not be shortened (memberships created overlapping,
    // two of one class then ending on the same day): the walk ends there rather than forever.
    if (r == dernier && cur == curDernier) break;
    dernier = r;
    curDernier = cur;
    TArticleRCE m = LireRCE(r);
    const double s = m.Debut, e = m.Fin;
    // The nearest membership starts after the window: the days left are free and take the class in
    // one piece.
    if (s > f) {
      creer(cur, f);
      passer(f);
    } else if (cur <= s && e <= f) {
      // Inside the window: it takes the class. The days before it take the class too.
      if (m.Classe != classe) {
        // The record is kept and only its class changes. With the window [10, 20] and a membership
        // [12, 15], that one takes the class, [10, 11] is created before it and `cur` becomes 16.
        m.Classe = classe;
        ecrire(r, m);
      }
      if (cur < s) creer(cur, s - 1);
      passer(e);
    } else if (s < cur) {
      // `cur` jumps past the membership's end, hence past `f`: the loop stops and the final fill
      // has nothing to create.
      if (e > f && m.Classe == classe) {
        passer(e);  // already in the class over the whole window
        continue;
      }
      // It began before the unsettled days, so it keeps its past and stops the day before `cur`.
      // When it ended inside the window `cur` does not move: the next turn no longer meets it, and
      // its freed days go to what follows. If it was already of the wanted class, the later merge
      // joins the pieces.
      m.Fin = cur - 1;
      ecrire(r, m);
      if (e > f) {
        // It keeps its days after the window, in its own class.
        creer(cur, f);
        // `m` still holds the old class here, only its end having been changed; `e` keeps the
        // original end, open or not.
        CreerRelationClasseEleve(m.Classe, eleve, f + 1, e);
        passer(f);
      }
    } else if (s == cur) {  // and e > f
      if (m.Classe != classe) {
        // The membership outlasts the window: its start goes back to the day after it before the
        // window's own membership is created, so the two do not overlap.
        m.Debut = f + 1;
        ecrire(r, m);
        creer(cur, f);
      }
      passer(m.Classe == classe ? e : f);
    } else if (m.Classe == classe) {  // cur < s <= f < e
      // Already the wanted class and running beyond the window: stretching its start back to `cur`
      // covers the remaining days without a new record.
      m.Debut = cur;
      ecrire(r, m);
      passer(e);
    } else {
      // Only the free days before it are filled. `cur` then equals its start, so the next turn
      // settles it in the branch for a start on `cur`.
      creer(cur, s - 1);
      cur = s;
    }
  }
  // Days after the last membership met. A student without any gets the whole window here.
  if (!termine) creer(cur, f);
}

// The membership pass of an assignment: the student in class `classe` (0: none) over [d, f].
void PasserAppartenances(uint32_t eleve, uint32_t classe, double d, double f) {
  TTableDomaine& t = TableRelationClasseEleve();
  const double annee0 = DonnerDebutAnneeScolaireClasses(), annee1 = DonnerFinAnneeScolaireClasses();
  // The classes over the window and the year's class must be read before the memberships change,
  // as both are compared with the new state below.
  const std::vector<uint32_t> avant = ListerClassesDeEleve(eleve, d, f);
  const uint32_t annuelleAvant = DonnerDerniereClasseDeEleve(eleve, annee0, annee1);
  if (classe != 0) {
    PasserDansClasse(eleve, classe, d, f);
  } else {
    // In no class: the window's days are taken out of each membership.
    t.ParcourirNumeros(DonnerRelationsDeEleve(eleve, d, f), [&t, d, f] {
      // Deletion, rewriting and creation are all handed over, because a window may cover a
      // membership entirely, trim one side of it or fall in its middle and leave two pieces.
      CouperRelationDatee(ArticleDe<TArticleRCE>(t), d, f, &TArticleRCE::Classe, SupprimerRelationClasseEleve,
                          EcrireRCE, CreerRelationClasseEleve);
      return false;
    });
  }
  // `PasserDansClasse` can leave adjoining pieces of one class, such as [10, 11], [12, 15] and
  // [16, 20]; they become one membership here.
  FusionnerRelationsClasseEleve(eleve);
  const uint32_t annuelleApres = DonnerDerniereClasseDeEleve(eleve, annee0, annee1);
  // The hook runs only when the class of the year differs, not for each assignment: a change
  // limited to earlier weeks can leave the latest class as it was.
  if (annuelleApres != annuelleAvant)
    CrochetsRelationClasseEleve().ClasseAnnuelleChangee.Executer(eleve, annuelleApres, annuelleAvant);
  // Comes after the memberships are written, since the group's presence in a class is counted from
  // the stored records.
  SuivrePartiesClasseDesGroupes(eleve, avant, ListerClassesDeEleve(eleve, d, f), d, f);
  CrochetsRelationClasseEleve().MettreAJourAppreciationsServicesEleve.Executer(eleve);
}

// Fills the services by which the student, group, pillar and class units use memberships without
// including this one. `InitialiserRelationClasseEleve` calls it once those units and the table are
// registered.
void InstallerServicesRelationClasseEleve() {
  const char* unite = "KorRelationClasseEleve";
  TServicesEleve& s = ServicesEleve();
  s.AffecterEleveAClasse.Installer(unite, AffecterEleveAClasse);
  // The school year of the base parameters: a student created into a class, or searched by his
  // class of the year, is dated from it.
  s.DebutAnneeScolaire.Installer(unite, DonnerDebutAnneeScolaireClasses);
  s.ClassesDeEleve.Installer(unite, ListerClassesDeEleve);
  s.DerniereClasseSurAnnee.Installer(unite, DonnerClasseAnnuelleDeEleve);
  s.ClasseDeEleveALaDate.Installer(unite, DonnerClasseDeEleveALaDate);
  s.DerniereAppartenanceClasse.Installer(unite, [](uint32_t eleve, double debut, double fin, double& de, double& a) {
    const std::vector<uint32_t> r = DonnerRelationsDeEleve(eleve, debut, fin);
    if (r.empty()) return false;
    // The dates are those stored, not clipped to the period asked for; a student without
    // membership in it leaves `de` and `a` untouched and gets false.
    const TArticleRCE derniere = LireRCE(DerniereRelation(r));
    de = derniere.Debut, a = derniere.Fin;
    return true;
  });
  s.ClasseExtremeDeEleve.Installer(unite, [](uint32_t eleve, bool derniere) {
    const std::vector<uint32_t> r = DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS);
    if (r.empty()) return 0u;
    // The first class is that of the earliest end, the list being in end-date order; the last one
    // follows the tie rule of `DerniereRelation`.
    return derniere ? LireRCE(DerniereRelation(r)).Classe : LireRCE(r.front()).Classe;
  });
  // The memberships that run to the end of the school year end at `date`.
  s.CloturerAppartenancesEleve.Installer(unite, [](uint32_t eleve, double date) {
    const double fin = DonnerFinAnneeScolaireClasses();
    for (uint32_t r : DonnerRelationsDeEleve(eleve, date, FIN_DES_TEMPS)) {
      TArticleRCE a = LireRCE(r);
      // With a year ending on day 1364 and a closing on day 1200, [1000, 1364] and [1000, open]
      // end on day 1200. [1000, 1250] is left alone because it already stops before the year's
      // end, [1220, 1364] because it starts after the closing.
      if (a.Fin >= fin && a.Debut <= date) {
        a.Fin = date;
        TableRelationClasseEleve().SurReference(r, [&a] { return EcrireRCE(a); });
      }
    }
  });
  s.DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    // A student sent to history keeps its memberships; otherwise they all go, whatever their
    // dates.
    if (!historique)
      TableRelationClasseEleve().ParcourirNumeros(DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS),
                                                  SupprimerRelationClasseEleve);
  });
  CrochetsRelationGroupeEleve().AppartenancesClasse.Installer(unite, [](uint32_t classe, double debut, double fin) {
    std::vector<TAppartenanceClasse> liste;
    for (uint32_t r : DonnerRelationsDeClasse(classe, debut, fin)) {
      const TArticleRCE a = LireRCE(r);
      liste.push_back({a.Eleve, a.Debut, a.Fin});
    }
    return liste;
  });
  CrochetsPiliers().ElevesDeClasseSurAnnee.Installer(unite, [](uint32_t classe) {
    return ListerElevesDeClasse(classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  });
  // The student's pillar relations follow its class of the year, once their tables are served.
  CrochetsRelationClasseEleve().ClasseAnnuelleChangee.Enregistrer(
      "KorRelationsPiliers", [](uint32_t eleve, uint32_t nouvelle, uint32_t ancienne) {
        // Both pillar tables must be registered before the change is handed over; until then it is
        // ignored.
        if (DonnerTableDomaine(".RCI") != nullptr && DonnerTableDomaine(".REI") != nullptr)
          TraiterChangementClasseAnnuelle(eleve, nouvelle, ancienne);
      });
  // A class made history or deleted loses its memberships.
  CrochetsClasse().QuitterClasse.Enregistrer(unite, [](uint32_t classe) {
    TableRelationClasseEleve().ParcourirNumeros(DonnerRelationsDeClasse(classe, 0, FIN_DES_TEMPS),
                                                SupprimerRelationClasseEleve);
  });
}
}  // namespace

void InitialiserArticleRelationClasseEleve(TArticleRelationClasseEleve& article) {
  article = TArticleRCE{};
  // A new membership has no end until one is given; the other fields stay at 0.
  article.Fin = FIN_DES_TEMPS;
}

void InitialiserRelationClasseEleve() {
  // The student, class and group units come first: the table refers to students and classes, and
  // the installation fills services and hooks of all three.
  InitialiserEleve();
  InitialiserClasse();
  InitialiserRelationGroupeEleve();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_CLASSE_ELEVE);
  InstallerServicesRelationClasseEleve();
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_CLASSE_ELEVE, TableRelationClasseEleve,
                      DESCRIPTION_RELATION_CLASSE_ELEVE, CRCE)

double DonnerDebutAnneeScolaireClasses() { return DonnerParametresPeriodesClasse().Debut; }
// Both ends belong to the year, so 364 is added for 365 days: a start on day 1000 gives an end on
// day 1364.
double DonnerFinAnneeScolaireClasses() { return DonnerParametresPeriodesClasse().Debut + 364; }

// ---------------------------------------------------------------- walks

bool ParcourirClassesDeEleve(uint32_t eleve, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationClasseEleve(), DonnerRelationsDeEleve(eleve, debut, fin), TableClasse(),
                       &TArticleRCE::Classe, traitement, !immediat);
}
bool ParcourirElevesDeClasse(uint32_t classe, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement) {
  std::vector<uint32_t> relations = DonnerRelationsDeClasse(classe, debut, fin);
  // A student record that no longer exists is skipped.
  std::erase_if(relations, [](uint32_t r) { return !ExisteEleve(LireRCE(r).Eleve); });
  return ParcourirLies(TableRelationClasseEleve(), relations, TableEleve(), &TArticleRCE::Eleve, traitement, !immediat);
}
bool ParcourirElevesDeClasseParOrdre(uint32_t classe, double debut, double fin,
                                     const std::function<bool()>& traitement) {
  // Built from the distinct students, so one who left the class and came back stands once in the
  // list.
  return TableEleve().ParcourirParmi(ListerElevesDeClasse(classe, debut, fin), traitement, 2);
}

// ---------------------------------------------------------------- queries

std::vector<uint32_t> DonnerRelationsDeEleve(uint32_t eleve, double debut, double fin) {
  return RelationsClasseEleve(&TArticleRCE::Eleve, eleve, debut, fin);
}
std::vector<uint32_t> DonnerRelationsDeClasse(uint32_t classe, double debut, double fin) {
  return RelationsClasseEleve(&TArticleRCE::Classe, classe, debut, fin);
}
uint32_t CompterClassesDeEleve(uint32_t eleve, double debut, double fin) {
  return uint32_t(DistinctsRCE(DonnerRelationsDeEleve(eleve, debut, fin), &TArticleRCE::Classe).size());
}
uint32_t CompterElevesDeClasse(uint32_t classe, double debut, double fin) {
  return uint32_t(ListerElevesDeClasse(classe, debut, fin).size());
}
uint32_t DonnerRelationClasseEleveALaDate(uint32_t eleve, double date) {
  const std::vector<uint32_t> r = DonnerRelationsDeEleve(eleve, date, date);
  // If memberships overlap on that day, the one that ends first is taken.
  return r.empty() ? 0 : r.front();
}
uint32_t DonnerClasseDeEleveALaDate(uint32_t eleve, double date) {
  const uint32_t r = DonnerRelationClasseEleveALaDate(eleve, date);
  return r != 0 ? LireRCE(r).Classe : 0;
}
uint32_t DonnerPremiereClasseDeEleve(uint32_t eleve, double debut, double fin) {
  const std::vector<uint32_t> r = DonnerRelationsDeEleve(eleve, debut, fin);
  // First by end date, not by start: among overlapping memberships the one that stops earliest
  // gives the class.
  return r.empty() ? 0 : LireRCE(r.front()).Classe;
}
uint32_t DonnerDerniereClasseDeEleve(uint32_t eleve, double debut, double fin) {
  const uint32_t r = DerniereRelation(DonnerRelationsDeEleve(eleve, debut, fin));
  return r != 0 ? LireRCE(r).Classe : 0;
}
double DonnerDebutDerniereClasseDeEleve(uint32_t eleve, double debut, double fin) {
  const uint32_t r = DerniereRelation(DonnerRelationsDeEleve(eleve, debut, fin));
  // The stored start, which may precede `debut`; 0 when the student has no membership in the
  // period.
  return r != 0 ? LireRCE(r).Debut : 0;
}
double DonnerFinDerniereClasseDeEleve(uint32_t eleve, double debut, double fin) {
  const uint32_t r = DerniereRelation(DonnerRelationsDeEleve(eleve, debut, fin));
  return r != 0 ? LireRCE(r).Fin : 0;
}
uint32_t DonnerClasseAnnuelleDeEleve(uint32_t eleve) {
  return DonnerDerniereClasseDeEleve(eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
}
void DonnerDatesScolariteEleve(uint32_t eleve, double& debut, double& fin) {
  const double s = DonnerDebutAnneeScolaireClasses(), e = DonnerFinAnneeScolaireClasses();
  // The bounds start crossed so that the first membership sets both. With a year [1000, 1364],
  // memberships [900, 1100] and [1200, open] give 1000 and 1364; gaps between them do not show. A
  // student without any keeps debut after fin, which is how a caller can tell.
  debut = e;
  fin = s;
  for (uint32_t r : DonnerRelationsDeEleve(eleve, s, e)) {
    const TArticleRCE a = LireRCE(r);
    debut = std::min(debut, std::max(a.Debut, s));
    fin = std::max(fin, std::min(a.Fin, e));
  }
}
bool EstEleveDansClasse(uint32_t eleve, uint32_t classe, double debut, double fin) {
  for (uint32_t r : DonnerRelationsDeEleve(eleve, debut, fin))
    if (LireRCE(r).Classe == classe) return true;
  return false;
}
bool ElevesOntMemeClasseAnnuelle(uint32_t& classe, const std::vector<uint32_t>& eleves) {
  classe = 0;
  for (size_t i = 0; i < eleves.size(); ++i) {
    const uint32_t c = DonnerClasseAnnuelleDeEleve(eleves[i]);
    // The first student sets the class and the others must match it. Students who all lack a class
    // agree too: the answer is then true with `classe` at 0. An empty list gives false.
    if (i > 0 && c != classe) {
      classe = 0;
      return false;
    }
    classe = c;
  }
  return !eleves.empty();
}
std::vector<uint32_t> ListerClassesDeEleve(uint32_t eleve, double debut, double fin) {
  return ValeursDistinctesDansOrdre(TableRelationClasseEleve(), DonnerRelationsDeEleve(eleve, debut, fin),
                                    &TArticleRCE::Classe);
}
std::vector<uint32_t> ListerElevesDeClasse(uint32_t classe, double debut, double fin) {
  return DistinctsRCE(DonnerRelationsDeClasse(classe, debut, fin), &TArticleRCE::Eleve);
}
std::vector<uint32_t> ListerElevesDontDerniereClasseEst(uint32_t classe, double debut, double fin) {
  std::vector<uint32_t> eleves = ListerElevesDeClasse(classe, debut, fin);
  // Removes students who were in the class during the period but whose latest membership in it is
  // of another class.
  std::erase_if(eleves, [&](uint32_t e) { return DonnerDerniereClasseDeEleve(e, debut, fin) != classe; });
  return eleves;
}

bool PositionnerRelationClasseEleveSurPeriode(uint32_t eleve, uint32_t classe, double debut, double fin) {
  TTableDomaine& t = TableRelationClasseEleve();
  return eleve != 0 &&
         PositionnerDerniere(t, RelationsDateesDeEleveDans(t, eleve, &TArticleRCE::Classe, classe, debut, fin));
}
bool PositionnerRelationClasseEleve(uint32_t eleve, uint32_t classe) {
  // Searches from the start of the school year with an open end, so a membership reaching past the
  // year is found too.
  return PositionnerRelationClasseEleveSurPeriode(eleve, classe, DonnerDebutAnneeScolaireClasses(), FIN_DES_TEMPS);
}

std::string DonnerTexteDatesRelationClasseEleve(uint32_t relation, bool avecAnnee) {
  if (!TableRelationClasseEleve().Existe(relation)) return {};
  const TArticleRCE a = LireRCE(relation);
  auto texte = [avecAnnee](double date) {
    const std::string t = DateCourteVersTexte(date);  // dd/mm/yyyy
    // From "05/09/2023" the text keeps "05/09/23" with the year, "05/09" without.
    return avecAnnee ? t.substr(0, 6) + t.substr(8, 2) : t.substr(0, 5);
  };
  // The dates shown are held within the school year, so an open end appears as the year's last
  // day.
  return Traduire("KorConstDu") + " " + texte(std::max(a.Debut, DonnerDebutAnneeScolaireClasses())) + " " +
         Traduire("KorConstAu") + " " + texte(std::min(a.Fin, DonnerFinAnneeScolaireClasses()));
}
std::string DonnerTexteClasseEtDatesRelationClasseEleve(uint32_t relation, bool avecAnnee) {
  if (!TableRelationClasseEleve().Existe(relation)) return {};
  return DonnerNomClasseDeReference(LireRCE(relation).Classe) + " " +
         DonnerTexteDatesRelationClasseEleve(relation, avecAnnee);
}

// ---------------------------------------------------------------- changes

bool CreerRelationClasseEleve(uint32_t classe, uint32_t eleve, double debut, double fin) {
  // Class first, then student: the reverse of `AffecterEleveAClasse`, and both are plain numbers
  // that the compiler cannot tell apart. The function passed along checks that both records exist.
  return CreerRelationDatee(
      TableRelationClasseEleve(), &TArticleRCE::Classe, classe, eleve, debut, fin,
      [=] { return ExisteClasse(classe) && ExisteEleve(eleve); }, true);
}

bool AffectationEleveAClasseRefusee(uint32_t eleve, uint32_t classe, double debut, double fin) {
  TTableDomaine& t = TableRelationClasseEleve();
  // A table that is not loaded or crossed dates also count as a refusal, so a caller that asks
  // first needs no other test.
  if (t.Xi() == nullptr || debut > fin) return true;
  TTableDomaine::TPosition classes(TableClasse()), eleves(TableEleve()), relations(t);
  if ((classe != 0 && !ExisteClasse(classe)) || eleve == 0 || !ExisteEleve(eleve)) return true;
  // The grades keep the student where they were given (the class change moves them).
  const auto& notes = CrochetsRelationClasseEleve().CompterNotesEleveEntreDates;
  // Grades in the window refuse the change only when the student has a membership in the school
  // year; one with grades but no class that year can still be given one. Without the grades' hook
  // nothing is refused on this ground.
  return notes && notes(eleve, debut, fin) != 0 &&
         !DonnerRelationsDeEleve(eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()).empty();
}

bool AffecterEleveAClasse(uint32_t eleve, uint32_t classe, double debut, double fin) {
  TTableDomaine& t = TableRelationClasseEleve();
  if (t.Xi() == nullptr || debut > fin) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0101));
  TTableDomaine::TPosition classes(TableClasse()), eleves(TableEleve()), relations(t);
  TModificationBase modification;
  if (AffectationEleveAClasseRefusee(eleve, classe, debut, fin)) return false;
  // Class 0 takes the student out of classes, and out of its groups over the same days. This is
  // done while the memberships still stand.
  if (classe == 0)
    for (uint32_t groupe : GroupesDeEleveRCE(eleve, debut, fin)) RetirerEleveDeGroupe(eleve, groupe, debut, fin);
  PasserAppartenances(eleve, classe, debut, fin);
  SignalerBaseModifiee();
  return true;
}

void FusionnerRelationsClasseEleve(uint32_t eleve) {
  // Over all the student's classes in end-date order: two memberships of one class join when
  // the later starts the day after the earlier ends.
  JoindreRelationsDatees<TArticleRCE>(
      TableRelationClasseEleve(), DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS),
      [](const TArticleRCE& avant, const TArticleRCE& courante) {
        return avant.Classe == courante.Classe && courante.Debut == avant.Fin + 1;
      },
      SupprimerRelationClasseEleve,
      [](const TArticleRCE& avant, TArticleRCE courante) {
        // The later record survives with the start of the earlier: [1, 9] and [10, 20] of one
        // class become [1, 20].
        courante.Debut = avant.Debut;
        return EcrireRCE(courante);
      });
}

bool ModifierRelationClasseEleve(const TArticleRCE& article) {
  // The base is marked as modified only after a successful write. This writer and the two below do
  // not run the hook of the year's class themselves; `PasserAppartenances` does it for an
  // assignment.
  const bool ok = TableRelationClasseEleve().ModifierArticle(OctetsArticle(article));
  if (ok) SignalerBaseModifiee();
  return ok;
}
bool ModifierDebutRelationClasseEleve(double debut) {
  TArticleRCE a = RelationClasseEleveCourante();
  a.Debut = debut;
  // The request code names the change as one of the start day alone, unlike the whole-record write
  // above.
  const bool ok = TableRelationClasseEleve().ModifierArticle(OctetsArticle(a), 0x0201);
  if (ok) SignalerBaseModifiee();
  return ok;
}
bool ModifierFinRelationClasseEleve(double fin) {
  TArticleRCE a = RelationClasseEleveCourante();
  a.Fin = fin;
  const bool ok = TableRelationClasseEleve().ModifierArticle(OctetsArticle(a), 0x0203);
  if (ok) SignalerBaseModifiee();
  return ok;
}

bool SupprimerRelationClasseEleve() {
  TTableDomaine& t = TableRelationClasseEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  // Copied now, because the class and the student are still needed once the record is gone.
  const TArticleRCE m = RelationClasseEleveCourante();
  const double s = DonnerDebutAnneeScolaireClasses(), e = DonnerFinAnneeScolaireClasses();
  TModificationBase modification;
  // The hook runs while the membership still exists, with 0 as the new class, and only if this
  // class is the student's latest in the year.
  if (m.Classe != 0 && m.Classe == DonnerDerniereClasseDeEleve(m.Eleve, s, e))
    CrochetsRelationClasseEleve().ClasseAnnuelleChangee.Executer(m.Eleve, 0, m.Classe);
  t.Supprimer();
  // After the deletion, so that the count no longer includes this membership: a group's part in
  // the class goes when none of its students is left there.
  for (uint32_t groupe : GroupesDeEleveRCE(m.Eleve, s, e))
    if (m.Classe != 0 && !ClasseAElevesDuGroupe(m.Classe, groupe))
      CrochetsRelationGroupeEleve().SupprimerServicesClasseDeGroupe.Executer(groupe, m.Classe);
  SignalerBaseModifiee();
  // False even after a deletion: the function serves directly as a walk's step, where false means
  // continue. The deletion request returns true on its own account.
  return false;
}

bool TerminerClasseEleve(uint32_t eleve) {
  TTableDomaine& t = TableRelationClasseEleve();
  if (t.Xi() == nullptr || !ExisteEleve(eleve)) return false;
  TArticleEleve e{};
  CopierArticleXi(TableEleve().Xi(), eleve, &e);
  const double s = DonnerDebutAnneeScolaireClasses(), fin = DonnerFinAnneeScolaireClasses();
  // Without a leaving date the student stays until the end of the school year.
  const double sortie = e.DateSortie != 0 ? e.DateSortie : fin;
  std::vector<uint32_t> relations = DonnerRelationsDeEleve(eleve, s, fin);
  // A membership ending on or before the first day of the year belongs to the previous one and
  // must not be the one closed.
  std::erase_if(relations, [s](uint32_t r) { return LireRCE(r).Fin <= s; });
  const uint32_t r = DerniereRelation(relations);
  if (r == 0) return false;
  const TArticleRCE m = LireRCE(r);
  TModificationBase modification;
  {
    TTableDomaine::TPosition positionGroupes(TableRelationGroupeEleve());
    // The groups are searched over the membership's own dates and their memberships end on the
    // same day as the class one.
    for (uint32_t groupe : GroupesDeEleveRCE(eleve, m.Debut, m.Fin))
      if (PositionnerRelationGroupeEleveSurPeriode(eleve, groupe, m.Debut, m.Fin)) ModifierFinRelationGroupeEleve(sortie);
  }
  // The end writer acts on the current record, so the chosen membership is made current for the
  // call.
  return t.SurReference(r, [sortie] { return ModifierFinRelationClasseEleve(sortie); });
}

// ---------------------------------------------------------------- load

void ReparerRelationsClasseEleve() {
  TTableDomaine& t = TableRelationClasseEleve();
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // The repair belongs to the conversion of a base; on an ordinary load the memberships are left
  // as read.
  if (t.Xi() == nullptr || base == nullptr || !base->EstOperationEnCours(OP_Conversion)) return;
  const double s = DonnerDebutAnneeScolaireClasses(), e = DonnerFinAnneeScolaireClasses();
  const auto& notes = CrochetsRelationClasseEleve().CompterNotesEleveEntreDates;
  t.Parcourir([&] {
    const TArticleRCE a = RelationClasseEleveCourante();
    if (a.Classe == 0 || a.Eleve == 0) return SupprimerRelationClasseEleve();
    TArticleEleve eleve{};
    // Memberships of students who are not in history stay; false goes on to the next one.
    if (!CopierArticleXi(TableEleve().Xi(), a.Eleve, &eleve) || eleve.Historique == 0) return false;
    // A student in history with grades in the school year is brought out of history and keeps the
    // membership; without such grades, the membership is removed below.
    if (notes && notes(a.Eleve, s, e) != 0) {
      TableEleve().SurReference(a.Eleve, [] { return ModifierHistoriqueEleve(0); });
      return false;
    }
    // The grades since the end of the student's previous membership go with this one.
    double depuis = 0;
    for (uint32_t r : DonnerRelationsDeEleve(a.Eleve, 0, FIN_DES_TEMPS)) {
      const TArticleRCE p = LireRCE(r);
      // With memberships ending on days 1100 and 1364, the removal of the second takes the grades
      // from day 1100 to 1364; that of the first starts from 0.
      if (p.Fin < a.Fin) depuis = std::max(depuis, p.Fin);
    }
    CrochetsRelationClasseEleve().SupprimerNotesEleveEntreDates.Executer(a.Eleve, depuis, a.Fin);
    return SupprimerRelationClasseEleve();
  });
  // Comes after the walk, so that only the memberships kept are handled against the bounds of the
  // school year.
  BornerRelationsDatees(t, s, e, EcrireRCE);
}

// ---------------------------------------------------------------- requests

namespace {
bool CreerRelationClasseEleveRecue(TContexteRequete& r) {
  const uint32_t identClasse = r.U32(0);
  const uint32_t classe = identClasse != 0 ? TableClasse().DonnerReference(identClasse) : 0;
  const uint32_t eleve = DonnerReferenceEleve(r.U32(1));
  // An ident other than 0 that matches no class is refused here; otherwise it would pass for 0,
  // which means "no class" in an assignment.
  if (eleve == 0 || (identClasse != 0 && classe == 0)) return false;
  // The two requests share one layout: 0x0100 creates a membership as given and needs a class,
  // while 0x0101 goes through the full assignment, where class 0 is allowed.
  if (r.Operation() == 0x0100) return classe != 0 && CreerRelationClasseEleve(classe, eleve, r.Reel(2), r.Reel(3));
  return AffecterEleveAClasse(eleve, classe, r.Reel(2), r.Reel(3));
}

bool ModifierArticleRelationClasseEleveRecu(TContexteRequete& r) {
  TArticleRCE a{};
  if (!r.Table().FichierVersArticle(r.Octets(0), reinterpret_cast<uint8_t*>(&a))) return false;
  // Position and Ident stay those of the current membership, whatever the sender put in the
  // record, so the write cannot give it another identity.
  a.Position = RelationClasseEleveCourante().Position;
  a.Ident = RelationClasseEleveCourante().Ident;
  return ModifierRelationClasseEleve(a);
}

// The students of the ident buffer, each assigned to the class (none: 0) over the dates; the
// students found are answered.
bool AffecterElevesAClasseRecus(TContexteRequete& r) {
  if (!r.LireListe(TableEleve(), r.Liste())) return false;
  const uint32_t identClasse = r.U32(0);
  AffecterElevesAClasse(r.Liste(), identClasse != 0 ? TableClasse().DonnerReference(identClasse) : 0, r.Reel(2), r.Reel(3));
  return true;
}

// The student's group memberships that started before the new start follow it.
bool ModifierDebutRelationsClasseEleveRecues(TContexteRequete& r) {
  return ChangerDateRelationsDateesListe(r, [](double date) {
    // Copied before the write, because the groups are searched over the old dates. With a start
    // moved from 1000 to 1050, a group membership from 1000 moves to 1050 and one from 1100 stays.
    const TArticleRCE m = RelationClasseEleveCourante();
    ModifierDebutRelationClasseEleve(date);
    for (uint32_t groupe : GroupesDeEleveRCE(m.Eleve, m.Debut, m.Fin))
      if (PositionnerRelationGroupeEleveSurPeriode(m.Eleve, groupe, m.Debut, m.Fin) &&
          RelationGroupeEleveCourante().Debut < date)
        ModifierDebutRelationGroupeEleve(date);
  });
}
}  // namespace

// ---------------------------------------------------------------- lists, groups, coefficient sets

std::vector<uint32_t> AffecterElevesAClasse(const TListeNumeros& eleves, uint32_t classe, double debut, double fin) {
  TTableDomaine& t = TableRelationClasseEleve();
  std::vector<uint32_t> refuses;
  if (t.Xi() == nullptr) return refuses;
  const uint32_t code = t.CodeRequete(0x0202);
  TTraitementEnCours traitement(code);
  TModificationBase modification;
  TListeNumerosLocale traites;
  // List elements count from 1. A number that is 0 or has no student is passed over and does not
  // appear among the refusals.
  for (uint32_t i = 1; i <= eleves.nombre; ++i) {
    const uint32_t eleve = DonnerElementListeNumeros(eleves, i);
    if (eleve == 0 || !ExisteEleve(eleve)) continue;
    // Each student is judged alone: one refusal does not stop the others. The students assigned go
    // into the answer, those refused are returned to the caller.
    if (AffecterEleveAClasse(eleve, classe, debut, fin))
      AjouterEnFinDeListeNumeros(eleve, traites.liste);
    else
      refuses.push_back(eleve);
  }
  TableEleve().RepondreIdents(code, traites.liste);
  return refuses;
}

uint32_t CompterElevesDuGroupeDansClasse(uint32_t classe, double debut, double fin) {
  const TTableDomaine& groupes = TableGroupe();
  // Depends on the group table's cursor; without a current group the count is 0.
  if (groupes.Xi() == nullptr || !groupes.Existe(groupes.NumeroCourant())) return 0;
  return CompterElevesDeClasseDansGroupe(classe, groupes.NumeroCourant(), debut, fin);
}

bool ClasseAElevesAvecJeuCoefficient(uint32_t classe) {
  // The students' coefficient sets belong to the grades: until that unit answers through the
  // student services, no student has one.
  const auto& jeu = ServicesEleve().JeuCoefficientEleve;
  if (!jeu) return false;
  const std::vector<uint32_t> eleves =
      ListerElevesDeClasse(classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  return std::any_of(eleves.begin(), eleves.end(), [&jeu](uint32_t eleve) { return jeu(eleve, 1) != 0; });
}

double DonnerDebutClasseALaDate(uint32_t eleve, double date) {
  const uint32_t r = DonnerRelationClasseEleveALaDate(eleve, date);
  // Held to the start of the school year, as the end below is to its last day; 0 means that the
  // student had no class on that date.
  return r != 0 ? std::max(LireRCE(r).Debut, DonnerDebutAnneeScolaireClasses()) : 0;
}
double DonnerFinClasseALaDate(uint32_t eleve, double date) {
  const uint32_t r = DonnerRelationClasseEleveALaDate(eleve, date);
  return r != 0 ? std::min(LireRCE(r).Fin, DonnerFinAnneeScolaireClasses()) : 0;
}

namespace {
uint32_t CompterElevesDesClasses(bool (*parcourir)(uint32_t, const std::function<bool()>&), uint32_t professeur,
                                 double debut, double fin) {
  // The walk meets a class twice when the teacher is both its first and second principal teacher.
  if (professeur == 0) return 0;
  std::vector<uint32_t> classes;
  parcourir(professeur, [&classes] { return classes.push_back(TableClasse().NumeroCourant()), false; });
  // Sorted first because `unique` removes only neighbours: classes 7, 3, 7 become 3, 7, and class
  // 7 is counted once.
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  uint32_t nombre = 0;
  // The counts are added class by class, so a student who was in two of these classes during the
  // period counts twice.
  for (uint32_t classe : classes) nombre += CompterElevesDeClasse(classe, debut, fin);
  return nombre;
}
}  // namespace

uint32_t CompterElevesDesClassesDuProfesseurPrincipal(uint32_t professeur, double debut, double fin) {
  return CompterElevesDesClasses(&ParcourirClassesDuProfesseurPrincipal, professeur, debut, fin);
}
uint32_t CompterElevesDesClassesVisiblesDuProfesseurPrincipal(uint32_t professeur, double debut, double fin) {
  return CompterElevesDesClasses(&ParcourirClassesVisiblesDuProfesseurPrincipal, professeur, debut, fin);
}
bool PositionnerClasseAnnuelleDeEleve(uint32_t eleve) {
  const uint32_t classe = DonnerClasseAnnuelleDeEleve(eleve);
  // Reading the record makes the class current; when the student has none for the year, the cursor
  // is not moved.
  return classe != 0 && LireArticleXi(TableClasse().Xi(), classe);
}
bool EstEleveDansClasseSurAnnee(uint32_t eleve, uint32_t classe) {
  // The test on 0 keeps a student without a class from matching class 0.
  return classe != 0 && DonnerClasseAnnuelleDeEleve(eleve) == classe;
}

namespace {
bool EstClasseAnnuelleDuNiveau(uint32_t eleve, std::string_view nom) {
  const uint32_t classe = DonnerClasseAnnuelleDeEleve(eleve);
  const uint32_t niveau = DonnerReferenceNiveauDeNom(nom);
  // A level name unknown to the base gives 0 and must fail here, or classes without a level would
  // match it.
  return classe != 0 && niveau != 0 && CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau == niveau;
}
}  // namespace
bool EstEleveEnSixieme(uint32_t eleve) { return EstClasseAnnuelleDuNiveau(eleve, "6EME"); }
bool EstEleveEnTroisieme(uint32_t eleve) { return EstClasseAnnuelleDuNiveau(eleve, "3EME"); }
bool EstEleveEnSeconde(uint32_t eleve) { return EstClasseAnnuelleDuNiveau(eleve, "2NDE"); }

}  // namespace korvale
