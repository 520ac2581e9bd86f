/*
 * Works out which records a teacher's file must carry, as sets of idents per table in a
 * TBlocListes. The main rule starts from the teacher's services and follows references outwards to
 * classes, groups, students, subjects and orientations; the other rules complete the block from
 * what it already holds, so they depend on the services rule having run before them.
 * TCollectePerimetre wraps the block for one rule, and its Ajouter both records an item and tells
 * whether it is new, which ends repeated visits. TElevesVisibles reuses the finished block to
 * answer whether a student may be seen.
 */
#include "domain/reference/KorPerimetreProfesseur.h"

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorRelationClasseSimulation.h"
#include "domain/grades/KorSimulation.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorSuiviFichierProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/Utilisateur.h"

namespace korvale {

namespace {

// A record of table `extension` by record number; false when the table or the record is missing.
template <class A>
bool LirePerimetre(const char* extension, uint32_t numero, A& article) {
  // The tests run from left to right, so a missing table or a reference of 0 ends the read early.
  // Callers can therefore pass reference fields straight from a record. The result is a copy,
  // which stays valid when later walks move the table's cursor.
  const TTableDomaine* t = DonnerTableDomaine(extension);
  return t != nullptr && numero != 0 && t->Xi() != nullptr && t->Existe(numero) &&
         CopierArticleXi(t->Xi(), numero, &article);
}

// The record numbers of table `extension` whose record `garder` accepts, in record order.
template <class A, class F>
std::vector<uint32_t> ListerPerimetre(const char* extension, F&& garder) {
  std::vector<uint32_t> numeros;
  const TTableDomaine* t = DonnerTableDomaine(extension);
  if (t == nullptr || t->Xi() == nullptr) return numeros;
  t->Parcourir([&] {
    // `garder` sees the record in place, for the length of the call. The numbers are returned as a
    // finished list, so callers can add records, start other walks or recurse without a walk still
    // being open on this table.
    if (garder(ArticleDe<A>(*t))) numeros.push_back(t->NumeroCourant());
    return false;
  });
  return numeros;
}

// One collection: the block being filled, the teacher (record number) and the school year.
class TCollectePerimetre {
 public:
  TCollectePerimetre(TBlocListes& bloc, int32_t identProfesseur) : bloc_(bloc) {
    const TTableDomaine* professeurs = DonnerTableDomaine(".PRO");
    // The rules receive an ident, while the tables refer to one another by record number, hence
    // the conversion. An ident of 0 or less, or a missing teacher table, leaves 0, which the rules
    // that need a teacher test for.
    professeur_ = professeurs && identProfesseur > 0 ? professeurs->DonnerReference(uint32_t(identProfesseur)) : 0;
    debut_ = ParametresBase(IndiceBaseCourante()).DebutAnneeScolaire;
    // Both bounds belong to the year: a start at day 1000 gives an end at day 1364, 365 days in
    // all.
    fin_ = debut_ + 364;
  }
  uint32_t Professeur() const noexcept { return professeur_; }

  // Adds record `numero` of table `extension` (its ident); true when it was not yet there.
  bool Ajouter(const char* extension, uint32_t numero) {
    const TTableDomaine* t = DonnerTableDomaine(extension);
    // A negative slot means that the table has no place in the block, and nothing is added.
    // Methods work with record numbers but the block stores idents, so this and the two methods
    // below are where the one is turned into the other.
    const int16_t emplacement = EmplacementMonoFichier(extension);
    if (t == nullptr || numero == 0 || emplacement < 0 || !t->Existe(numero)) return false;
    const uint32_t ident = t->DonnerIdent(numero);
    return ident != 0 && AjouterAuPerimetre(bloc_, emplacement, int32_t(ident));
  }
  bool Contient(const char* extension, uint32_t numero) const {
    const TTableDomaine* t = DonnerTableDomaine(extension);
    // A table for which nothing has been added yet has no list in the block; that counts as not
    // held.
    const auto liste = bloc_.find(EmplacementMonoFichier(extension));
    return t != nullptr && numero != 0 && liste != bloc_.end() && liste->second.count(int32_t(t->DonnerIdent(numero))) != 0;
  }
  // The record numbers of the records of table `extension` held so far.
  std::vector<uint32_t> Tenus(const char* extension) const {
    // Returns a separate list, so a caller may add to the block while going through it. Idents
    // that no longer lead to a record are dropped, and the order is that of the block's list, not
    // record order.
    std::vector<uint32_t> numeros;
    const TTableDomaine* t = DonnerTableDomaine(extension);
    const auto liste = bloc_.find(EmplacementMonoFichier(extension));
    if (t == nullptr || liste == bloc_.end()) return numeros;
    for (int32_t ident : liste->second)
      if (const uint32_t n = t->DonnerReference(uint32_t(ident))) numeros.push_back(n);
    return numeros;
  }

  // ---- Services ----
  void Services() {
    if (professeur_ == 0 || DonnerTableDomaine(".SER") == nullptr || TableService().Xi() == nullptr) return;
    // The starts are the teacher's own services and those of the classes he is principal teacher
    // of. A service that falls under both is listed twice, but its second closure comes out empty
    // because Fermer has already marked it.
    std::vector<uint32_t> departs;
    ParcourirServicesDeProfesseur(professeur_, [&] { return departs.push_back(TableService().NumeroCourant()), false; });
    std::vector<uint32_t> classes;
    ParcourirClassesDuProfesseurPrincipal(professeur_, [&] { return classes.push_back(TableClasse().NumeroCourant()), false; });
    for (uint32_t classe : classes)
      ParcourirServicesDeClasse(classe, true, [&] { return departs.push_back(TableService().NumeroCourant()), false; });
    for (uint32_t depart : departs) {
      std::vector<uint32_t> fermeture;
      // The closure starts from the top of the parent chain, so a start on a sub-service also
      // brings in the main service and its other sub-services. It is completed before the rules
      // are applied to its members.
      Fermer(Sommet(depart), fermeture);
      for (uint32_t s : fermeture) RegleService(s);
    }
  }

 private:
  // The top of the service's parent chain: the service that is its own parent. A parent number
  // that designates no service, or a chain that loops, stops the climb where it is.
  static uint32_t Sommet(uint32_t service) {
    // The set stops a chain that loops. With A and B as each other's parent, a climb from A goes
    // to B, finds A already seen and returns B.
    std::set<uint32_t> vus{service};
    for (;;) {
      TArticleService a{};
      // A service at the top names its own ident as parent. The comparison is made on idents,
      // whereas DonnerServicePere gives the record number needed for the next turn.
      if (!LireService(service, a) || a.Pere == a.Ident) return service;
      const uint32_t pere = DonnerServicePere(service);
      if (pere == 0 || !vus.insert(pere).second) return service;
      service = pere;
    }
  }

  // The closure of a service, each service once over the whole collection (the scratch list of
  // positions), in the order found.
  void Fermer(uint32_t service, std::vector<uint32_t>& fermeture) {
    // The service is marked before the recursion, so services that refer to one another do not
    // call each other without end. The set lasts for the whole collection: a service met from an
    // earlier start is not listed again.
    if (service == 0 || !vusFermeture_.insert(service).second) return;
    fermeture.push_back(service);
    TArticleService a{};
    if (!LireService(service, a)) return;
    if (a.Groupe != 0)
      for (uint32_t s : ListerServicesRegroupes(service)) Fermer(s, fermeture);
    if (a.ServiceMatiere != 0)
      for (uint32_t s : ListerSousServices(service)) Fermer(s, fermeture);
    // The linked services are listed first because the recursive calls walk the same table and
    // move its cursor.
    std::vector<uint32_t> lies;
    ParcourirServicesLies(service, [&] { return lies.push_back(TableService().NumeroCourant()), false; });
    // A linked service is taken from the top of its own chain, while the one named by Lien is
    // entered directly. Should either conversion give 0, the first test of Fermer stops it.
    for (uint32_t s : lies) Fermer(Sommet(s), fermeture);
    if (a.Lien != 0) Fermer(DonnerServiceDeNumero(a.Lien), fermeture);
  }

  void RegleService(uint32_t service) {
    // A service already in the block is not expanded again. The steps that follow lean on this
    // order: the class, the group and their students go in first, because the period points and
    // the appreciations are filtered on what is held.
    if (!Ajouter(".SER", service)) return;
    TArticleService a{};
    if (!LireService(service, a)) return;
    Ajouter(".PRO", a.Professeur);
    if (a.Classe != 0) RegleClasseDuService(a.Classe);
    if (a.Groupe != 0) {
      Ajouter(".GRO", a.Groupe);
      // Students are taken from the group here when the service is a class's part of it, and just
      // those who are in that class during the year. In a group of 24 with 10 from this class, 10
      // memberships are added. For a service with a group and no class, the group record alone is
      // added.
      if (a.Classe != 0) {
        std::vector<std::pair<uint32_t, uint32_t>> appartenances;  // (membership, student)
        ParcourirElevesDeGroupe(a.Groupe, true, debut_, fin_, [&] {
          // The walk places both the student and the membership tables on the pair being visited,
          // so the two numbers are noted together. They are used after the walk, since RegleEleve
          // reads many tables.
          const uint32_t eleve = TableEleve().NumeroCourant();
          if (EstEleveDansClasse(eleve, a.Classe, debut_, fin_))
            appartenances.emplace_back(TableRelationGroupeEleve().NumeroCourant(), eleve);
          return false;
        });
        for (auto [relation, eleve] : appartenances)
          if (Ajouter(".RGE", relation)) RegleEleve(eleve);
      }
    }
    // The subject: a main service without subject takes subject record 1, saved, first.
    if (a.ServiceMatiere != 0) {
      if (a.Matiere == 0 && DonnerTableDomaine(".MAT") != nullptr && TableMatiere().Existe(1)) {
        // This step writes to the service table during the collection. The position is restored at
        // the end of the block, and the processing and modification objects have to live until
        // ModifierArticleService has returned.
        TTableDomaine::TPosition position(TableService());
        if (LireArticleXi(TableService().Xi(), service)) {
          TTraitementEnCours traitement(0x80310200);
          TModificationBase modification;
          TArticleService m = ServiceCourant();
          m.Matiere = 1;
          // The local copy follows the record when the change is accepted. Otherwise a.Matiere
          // stays 0 and AjouterMatiere adds nothing for it.
          if (ModifierArticleService(m)) a.Matiere = 1;
        }
      }
      AjouterMatiere(a.Matiere);
    } else {
      // In a sub-service the Matiere field designates a sub-subject (.SSM), not a subject. The
      // subject itself is reached through that record, so reading the field as a .MAT number would
      // bring in an unrelated subject.
      TArticleSousMatiere ssm{};
      Ajouter(".SSM", a.Matiere);
      if (LirePerimetre(".SSM", a.Matiere, ssm)) Ajouter(".MAT", ssm.Matiere);
    }
    Ajouter(".SRM", a.SRM);
    TArticleProgrammeMEF programme{};
    Ajouter(".RMM", a.Programme);
    // The programme record leads to a second subject, which may differ from that of the service,
    // and to its MEF.
    if (LirePerimetre(".RMM", a.Programme, programme)) {
      AjouterMatiere(programme.Matiere);
      Ajouter(".MEF", programme.MEF);
    }
    // The assignments of a class's service, each through its relation.
    if (a.Classe != 0)
      for (uint32_t rds : ListerPerimetre<TArticleRelationDevoirService>(
               ".RDS", [service](const TArticleRelationDevoirService& r) { return r.Service == service; })) {
        // The assignment is read through the relation that was just added, so one shared by
        // several services is reached from each of them and stored once.
        TArticleRelationDevoirService r{};
        if (Ajouter(".RDS", rds) && LirePerimetre(".RDS", rds, r)) Ajouter(".DEV", r.Devoir);
      }
    RelationsPeriodes(service, a);
    for (uint32_t aps : ListerPerimetre<TArticleAppreciation>(
             ".APS", [service](const TArticleAppreciation& x) { return x.Service == service; }))
      AjouterAppreciation(aps);
    // Annual appreciations depend on the class being in the block, which RegleClasseDuService has
    // attempted above. A service without a class brings none.
    if (a.Classe != 0 && Contient(".CLA", a.Classe))
      for (uint32_t apa : ListerPerimetre<TArticleAppreciationBrevet>(
               ".APA", [service](const TArticleAppreciationBrevet& x) { return x.Service == service; }))
        AjouterAppreciationAnnuelle(apa);
  }

 public:
  bool EstEleveDeClasseDansAnnee(uint32_t eleve, uint32_t classe) const {
    return EstEleveDansClasse(eleve, classe, debut_, fin_);
  }
  // An appreciation (.APS) of a class already held, or of none, that passes the appreciation
  // test: without a student, of kind 9 or general; of a student, one not of the history who has a
  // class in the school year.
  void AjouterAppreciation(uint32_t aps) {
    TArticleAppreciation x{};
    // An appreciation that names a class waits for that class to be held, so the class must be
    // added before this is called.
    if (!LirePerimetre(".APS", aps, x) || (x.Classe != 0 && !Contient(".CLA", x.Classe))) return;
    if (x.Eleve == 0) {
      // Without a student, kind 9 passes whatever its service, and another kind passes when
      // Service is 0. An appreciation of kind 4 on service 12 is refused; the same one with
      // Service 0 is kept.
      if (x.Genre != 9 && x.Service != 0) return;
    } else {
      TArticleEleve e{};
      if (!LirePerimetre(".ELE", x.Eleve, e) || e.Historique != 0 || DonnerDerniereClasseDeEleve(x.Eleve, debut_, fin_) == 0)
        return;
    }
    Ajouter(".APS", aps);
  }
  // An annual appreciation (.APA) that names a level, with its level and meta-subject.
  void AjouterAppreciationAnnuelle(uint32_t apa) {
    TArticleAppreciationBrevet x{};
    // An appreciation without a level is left out entirely. The level and the meta-subject are
    // added on the first visit, so a second call for the same record changes nothing.
    if (!LirePerimetre(".APA", apa, x) || x.Niveau == 0) return;
    if (Ajouter(".APA", apa)) {
      Ajouter(".NIV", x.Niveau);
      Ajouter(".MTM", x.MetaMatiere);
    }
  }
  // The class's coefficients (.COE) of the subjects held, each with its set (.JEU).
  void AjouterCoefficients(uint32_t classe, uint32_t simulation) {
    // The simulation must match exactly: 0 selects the coefficients that belong to no simulation.
    // Subjects are tested against the block, so a coefficient whose subject comes in later is
    // missed by this call.
    for (uint32_t coe : ListerPerimetre<TArticleCoefficient>(".COE", [&](const TArticleCoefficient& x) {
           return x.Classe == classe && x.Simulation == simulation && Contient(".MAT", x.Matiere);
         })) {
      TArticleCoefficient x{};
      if (Ajouter(".COE", coe) && LirePerimetre(".COE", coe, x)) Ajouter(".JEU", x.Jeu);
    }
  }

 private:

  // The period records of the service (of the group's own service for a class part of a group)
  // and the points of the students already held.
  void RelationsPeriodes(uint32_t service, const TArticleService& a) {
    if (DonnerTableDomaine(".RPS") == nullptr || TableRelationPeriodeService().Xi() == nullptr) return;
    // For a class's part of a group the periods are those of the group's own service, looked up
    // from the current service; when no such service is found, the part's own periods are used.
    // The cursor is placed on the service first because the lookup starts from it, and it is
    // restored afterwards.
    uint32_t cible = service;
    if (a.Classe != 0 && a.Groupe != 0) {
      TTableDomaine::TPosition position(TableService());
      if (LireArticleXi(TableService().Xi(), service) && PositionnerServiceDeGroupeCorrespondant())
        cible = TableService().NumeroCourant();
    }
    std::vector<uint32_t> relations;
    ParcourirPeriodesDeService(cible, [&] { return relations.push_back(TableRelationPeriodeService().NumeroCourant()), false; });
    for (uint32_t rps : relations) {
      Ajouter(".RPS", rps);
      // Looks up the points filed under this period record; each entry pairs the .RES record with
      // its student. Students must be in the block by now, which is why RegleService calls this
      // method after the class and group steps.
      for (auto [it, fin] = PointsParRelation().equal_range(rps); it != fin; ++it)
        if (Contient(".ELE", it->second.second)) Ajouter(".RES", it->second.first);
    }
  }
  // The student-service records by period-service record: (record, student), read once.
  const std::multimap<uint32_t, std::pair<uint32_t, uint32_t>>& PointsParRelation() {
    // The whole .RES table is read at the first request and indexed by period record, which spares
    // a full walk for each service. The flag, rather than an empty map, tells that the reading is
    // done, so a table without records is not read again.
    if (!pointsLus_) {
      pointsLus_ = true;
      for (uint32_t res : ListerPerimetre<TArticleRelationEleveService>(".RES", [](const TArticleRelationEleveService&) { return true; })) {
        TArticleRelationEleveService r{};
        if (LirePerimetre(".RES", res, r)) points_.emplace(r.RelationPeriodeService, std::make_pair(res, r.Eleve));
      }
    }
    return points_;
  }

  void AjouterMatiere(uint32_t matiere) {
    // The subject goes in with its meta-subject, on which the rules for levels and for the
    // teacher's averages later filter.
    Ajouter(".MAT", matiere);
    TArticleMatiere m{};
    if (LirePerimetre(".MAT", matiere, m)) Ajouter(".MTM", m.MetaMatiere);
  }

  void RegleClasseDuService(uint32_t classe) {
    // The result of Ajouter is not used: a class met through several services is gone through
    // again, and its students and orientations stop at their own tests because they are already
    // held.
    Ajouter(".CLA", classe);
    TArticleClasse c{};
    if (!LirePerimetre(".CLA", classe, c)) return;
    // The second teacher is looked at when there is a first one.
    if (c.Professeur1 != 0) {
      Ajouter(".PRO", c.Professeur1);
      Ajouter(".PRO", c.Professeur2);
    }
    Ajouter(".NIV", c.Niveau);
    if (const uint32_t niveau = c.Niveau; niveau != 0) {
      // Orientations hang on the level, so two classes of the same level meet the same relations;
      // RegleOrientation expands them the first time and returns at once the next.
      for (uint32_t ron : ListerPerimetre<TArticleRelationOrientationNiveau>(
               ".RON", [niveau](const TArticleRelationOrientationNiveau& r) { return r.Niveau == niveau; }))
        RegleOrientation(ron);
    }
    Ajouter(".EXA", c.Examen);
    if (DonnerTableDomaine(".RCE") != nullptr && TableRelationClasseEleve().Xi() != nullptr)
      for (uint32_t relation : DonnerRelationsDeClasse(classe, debut_, fin_)) {
        TArticleRelationClasseEleve r{};
        // The membership is read before it is added, and the student follows when the membership
        // is new. A student who was in the class twice in the year has two memberships but is
        // expanded once, by RegleEleve's own test.
        if (LirePerimetre(".RCE", relation, r) && Ajouter(".RCE", relation)) RegleEleve(r.Eleve);
      }
    Ajouter(".MRQ", c.Maquette);
    for (uint32_t rpc : ListerPerimetre<TArticleRelationPeriodeClasse>(
             ".RPC", [classe](const TArticleRelationPeriodeClasse& r) { return r.Classe == classe; })) {
      TArticleRelationPeriodeClasse r{};
      if (Ajouter(".RPC", rpc) && LirePerimetre(".RPC", rpc, r)) Ajouter(".BUL", r.Bulletin);
    }
  }

  // ---- Orientations of a level: once per orientation-level relation ----
  // The orientation, its specialities with their sector, options and receiving schools, and the
  // receiving schools of the orientation with what they offer of the specialities held, their
  // first languages and their zone.
  void RegleOrientation(uint32_t ron) {
    TArticleRelationOrientationNiveau r{};
    // The level relation serves as the mark that this orientation was handled for the level. An
    // orientation shared by two levels is expanded again for the second relation, and what it
    // names is already in the block.
    if (!Ajouter(".RON", ron) || !LirePerimetre(".RON", ron, r) || r.Orientation == 0) return;
    const uint32_t orientation = r.Orientation;
    Ajouter(".ORI", orientation);
    // The specialities must be added before the receiving schools are examined, because the .RSE
    // filter further down asks whether the speciality is held.
    for (uint32_t spe : ListerPerimetre<TArticleSpecialite>(
             ".SPE", [orientation](const TArticleSpecialite& x) { return x.Orientation == orientation; })) {
      TArticleSpecialite x{};
      Ajouter(".SPE", spe);
      if (LirePerimetre(".SPE", spe, x)) Ajouter(".SAC", x.Secteur);
      for (uint32_t rso : ListerPerimetre<TArticleRelationSpecialiteOption>(
               ".RSO", [spe](const TArticleRelationSpecialiteOption& o) { return o.Specialite == spe; })) {
        TArticleRelationSpecialiteOption o{};
        // An option relation that cannot be read is passed over with its receiving schools, since
        // both the option and the .ROA search belong to it.
        if (!LirePerimetre(".RSO", rso, o)) continue;
        Ajouter(".OPT", o.Option);
        Ajouter(".RSO", rso);
        for (uint32_t roa : ListerPerimetre<TArticleRelationOptionEtablissementAccueil>(
                 ".ROA", [rso](const TArticleRelationOptionEtablissementAccueil& a) { return a.RelationSpecialiteOption == rso; })) {
          TArticleRelationOptionEtablissementAccueil a{};
          if (LirePerimetre(".ROA", roa, a)) Ajouter(".ETC", a.Etablissement);
          Ajouter(".ROA", roa);
        }
      }
    }
    for (uint32_t roe : ListerPerimetre<TArticleRelationOrientationEtablissementAccueil>(
             ".ROE", [orientation](const TArticleRelationOrientationEtablissementAccueil& e) {
               return e.Orientation == orientation && e.Etablissement != 0;
             })) {
      TArticleRelationOrientationEtablissementAccueil e{};
      if (!LirePerimetre(".ROE", roe, e)) continue;
      const uint32_t etablissement = e.Etablissement;
      Ajouter(".ETC", etablissement);
      Ajouter(".ROE", roe);
      // What a school offers is limited to the specialities in the block, so a .RSE record that
      // names a speciality outside it is not taken.
      for (uint32_t rse : ListerPerimetre<TArticleRelationSpecialiteEtablissementAccueil>(
               ".RSE", [&](const TArticleRelationSpecialiteEtablissementAccueil& x) {
                 return x.Etablissement == etablissement && Contient(".SPE", x.Specialite);
               }))
        Ajouter(".RSE", rse);
      for (uint32_t rel : ListerPerimetre<TArticleRelationEtablissementAccueilLV1>(
               ".REL", [etablissement](const TArticleRelationEtablissementAccueilLV1& x) {
                 return x.Etablissement == etablissement;
               })) {
        TArticleRelationEtablissementAccueilLV1 x{};
        Ajouter(".REL", rel);
        if (LirePerimetre(".REL", rel, x)) Ajouter(".LV1", x.LV1);
      }
      TArticleEtablissementDAccueil a{};
      if (LirePerimetre(".ETC", etablissement, a)) Ajouter(".ZON", a.Zone);
    }
  }

  // ---- Students: once each ----
  void RegleEleve(uint32_t eleve) {
    TArticleEleve e{};
    // The first visit does the work and later ones stop here, whether the student came through a
    // class or a group.
    if (!Ajouter(".ELE", eleve) || !LirePerimetre(".ELE", eleve, e)) return;
    // Annee 1 is the current year, as opposed to 0 for the previous one; the subjects chosen last
    // year are left out.
    for (uint32_t rme : ListerPerimetre<TArticleRelationMatiereEleve>(
             ".RME", [eleve](const TArticleRelationMatiereEleve& r) { return r.Eleve == eleve && r.Annee == 1; })) {
      TArticleRelationMatiereEleve r{};
      if (Ajouter(".RME", rme) && LirePerimetre(".RME", rme, r)) Ajouter(".MAT", r.Matiere);
    }
    for (uint32_t rej : ListerPerimetre<TArticleRelationEleveJeuCoefficient>(
             ".REJ", [eleve](const TArticleRelationEleveJeuCoefficient& r) { return r.Eleve == eleve; })) {
      TArticleRelationEleveJeuCoefficient r{};
      if (Ajouter(".REJ", rej) && LirePerimetre(".REJ", rej, r)) Ajouter(".JEU", r.Jeu);
    }
    // The same school may appear in the three fields, or a field may be 0; Ajouter ignores both
    // the repeat and the zero.
    for (uint32_t etablissement : {e.EtablissementPrecedent, e.EtablissementCourant, e.DernierEtablissement})
      Ajouter(".ETA", etablissement);
    Ajouter(".MEF", e.MEFPrecedent);
    Ajouter(".MEF", e.MEFCourant);
    // The principal teacher of the student's class of the year carries the student's school life.
    if (professeur_ != 0 && EstProfesseurPrincipalDeClasse(professeur_, DonnerDerniereClasseDeEleve(eleve, debut_, fin_))) {
      for (uint32_t abe : ListerPerimetre<TArticleAbsence>(".ABE", [eleve](const TArticleAbsence& x) { return x.Eleve == eleve; }))
        Ajouter(".ABE", abe);
      for (uint32_t ret : ListerPerimetre<TArticleRetard>(".RET", [eleve](const TArticleRetard& x) { return x.Eleve == eleve; }))
        Ajouter(".RET", ret);
      for (uint32_t pun :
           ListerPerimetre<TArticlePunition>(".PUN", [eleve](const TArticlePunition& x) { return x.NumeroEleve == eleve; }))
        Ajouter(".PUN", pun);
      for (uint32_t san :
           ListerPerimetre<TArticleSanction>(".SAN", [eleve](const TArticleSanction& x) { return x.NumeroEleve == eleve; }))
        Ajouter(".SAN", san);
      // The right to the complete history is a flag of the teacher's profile that no profile byte
      // is known to hold: the principal teacher carries the selective history.
      AjouterHistoriqueSelectif(eleve, e);
    }
    for (uint32_t ore : ListerPerimetre<TArticleOrientationEleve>(
             ".ORE", [eleve](const TArticleOrientationEleve& x) { return x.Eleve == eleve; })) {
      TArticleOrientationEleve x{};
      if (!Ajouter(".ORE", ore) || !LirePerimetre(".ORE", ore, x)) continue;
      Ajouter(".CMT", x.Commentaire);
      Ajouter(".ZON", x.Zone);
    }
    // The student's exam series adds the exam and its meta-subjects, separately from the exam
    // named by his class.
    if (e.SerieExamen != 0) {
      Ajouter(".EXA", e.SerieExamen);
      AjouterMatieresExamen(e.SerieExamen);
    }
  }

  // The level of that name ("3EME", "4EME"), 0 when the base has none.
  static uint32_t NiveauDeNom(const char* nom) {
    // The name must match exactly, capitals included. If several levels have it, the first in
    // record order is taken.
    const std::vector<uint32_t> niveaux =
        ListerPerimetre<TArticleNiveau>(".NIV", [nom](const TArticleNiveau& n) { return n.Nom.Lire() == nom; });
    return niveaux.empty() ? 0 : niveaux.front();
  }

  // A student of a "3EME" class of the year: his flagged "4EME" history entries of the year before
  // (two years before for a student repeating his year), each with what it names.
  void AjouterHistoriqueSelectif(uint32_t eleve, const TArticleEleve& e) {
    TArticleClasse classe{};
    const uint32_t troisieme = NiveauDeNom("3EME"), quatrieme = NiveauDeNom("4EME");
    // Both levels must exist and the student's last class of the year must be at the "3EME" level;
    // otherwise no history is added.
    if (troisieme == 0 || quatrieme == 0 || !LirePerimetre(".CLA", DonnerDerniereClasseDeEleve(eleve, debut_, fin_), classe) ||
        classe.Niveau != troisieme)
      return;
    // Starts from the calendar year in which the school year begins: for one starting in September
    // 2024, 2023 is searched, or 2022 when the student repeats his year.
    const int32_t annee = DecoderDate(debut_).Annee - (e.RedoublementCourant != 0 ? 2 : 1);
    for (uint32_t his : ListerPerimetre<TArticleHistorique>(".HIS", [&](const TArticleHistorique& h) {
           return h.NumeroEleve == eleve && h.EstPere != 0 && h.Annee == annee && h.NumeroNiveau == quatrieme;
         })) {
      TArticleHistorique h{};
      if (!Ajouter(".HIS", his) || !LirePerimetre(".HIS", his, h)) continue;
      Ajouter(".MTM", h.NumeroMetaMatiere);
      Ajouter(".MAT", h.NumeroMatiere);
      Ajouter(".NIV", h.NumeroNiveau);
      Ajouter(".PRO", h.NumeroProfesseur);
      Ajouter(".CLA", h.NumeroClasse);
      Ajouter(".ETA", h.NumeroEtablissement);
      Ajouter(".ELE", eleve);
    }
  }

  void AjouterMatieresExamen(uint32_t examen) {
    // Adds the exam's subject relations with the meta-subject of each; the subjects (.MAT)
    // themselves are not added here.
    for (uint32_t rem : ListerPerimetre<TArticleExamenMatiere>(
             ".REM", [examen](const TArticleExamenMatiere& r) { return r.Examen == examen; })) {
      TArticleExamenMatiere r{};
      Ajouter(".REM", rem);
      if (LirePerimetre(".REM", rem, r)) Ajouter(".MTM", r.MetaMatiere);
    }
  }

  // The block belongs to the caller and has to outlive the collector. What one rule adds reaches
  // the next through it, whereas the fields below start afresh with each collector.
  TBlocListes& bloc_;
  uint32_t professeur_ = 0;
  double debut_ = 0, fin_ = 0;
  // Services already placed in a closure, by record number; shared by the closures of one
  // collection.
  std::set<uint32_t> vusFermeture_;
  bool pointsLus_ = false;
  std::multimap<uint32_t, std::pair<uint32_t, uint32_t>> points_;
};

// The four counts of a generation of the teacher's file: its assignments reached through its
// services (each once), their grades, the appreciations on its services, the orientation records.
void CompterFichierProfesseur(uint32_t professeur, uint32_t (&comptes)[4]) {
  // Sets, because an assignment can be tied to several services and must be counted once. The
  // services here are the teacher's own: neither those of the classes he is principal teacher of
  // nor linked ones are included, so the counts can cover less than the file.
  std::set<uint32_t> services, devoirs;
  if (DonnerTableDomaine(".SER") != nullptr && TableService().Xi() != nullptr)
    ParcourirServicesDeProfesseur(professeur, [&] { return services.insert(TableService().NumeroCourant()), false; });
  if (DonnerTableDomaine(".RDS") != nullptr && TableRelationDevoirService().Xi() != nullptr)
    for (uint32_t service : services)
      ParcourirDevoirsDuService(service, {}, [&] { return devoirs.insert(TableDevoir().NumeroCourant()), false; });
  // An unavailable table leaves its count at 0. Three assignments with 25, 25 and 24 grades give 3
  // here and 74 in the next count.
  comptes[0] = uint32_t(devoirs.size());
  comptes[1] = 0;
  if (DonnerTableDomaine(".NOE") != nullptr && TableNoteDEleve().Xi() != nullptr)
    for (uint32_t devoir : devoirs) comptes[1] += CompterNotesDuDevoir(devoir);
  comptes[2] = uint32_t(ListerPerimetre<TArticleAppreciation>(".APS", [&](const TArticleAppreciation& a) {
                          return services.count(uint32_t{a.Service}) != 0;
                        }).size());
  const TTableDomaine* orientations = DonnerTableDomaine(".ORE");
  // Counts the whole orientation table, without a filter on the teacher.
  comptes[3] = orientations != nullptr && orientations->Xi() != nullptr ? orientations->Nombre() : 0;
}

}  // namespace

void InitialiserPerimetreProfesseur() {
  const std::string unite = "KorPerimetreProfesseur";
  CrochetsSuiviFichierProfesseur().Comptes.Installer(unite, CompterFichierProfesseur);
  // A generation records the login of the user connected to the server application.
  CrochetsSuiviFichierProfesseur().NomUtilisateur.Installer(unite, [] { return G_CodeUtilisateurConnecte.substr(0, 30); });
  // The services rule fills the block from the teacher alone. The rules below it that read the
  // block through Tenus or Contient see what is there when they run, so it has to come first.
  EnregistrerReglePerimetre("KorServicesProfesseur", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    collecte.Services();
  });
  EnregistrerReglePerimetre("KorSousMatieresPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    if (DonnerTableDomaine(".SSM") == nullptr || TableSousMatiere().Xi() == nullptr) return;
    // Adds the sub-subjects of the subjects held, including those that no service of the perimeter
    // uses.
    for (uint32_t matiere : collecte.Tenus(".MAT"))
      ParcourirSousMatieresDeLaMatiere(matiere, [&] { return collecte.Ajouter(".SSM", TableSousMatiere().NumeroCourant()), false; });
  });
  EnregistrerReglePerimetre("KorNiveauxMetaMatieresPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    const std::vector<uint32_t> familles = collecte.Tenus(".MTM");
    // The meta-subjects are turned into a set once, so that the filter does not look each
    // relation's meta-subject up in the block again. Both the meta-subject and the level must be
    // held.
    const std::set<uint32_t> tenues(familles.begin(), familles.end());
    for (uint32_t rnm : ListerPerimetre<TArticleRelationNiveauMetaMatiere>(
             ".RNM", [&](const TArticleRelationNiveauMetaMatiere& r) {
               return tenues.count(uint32_t{r.MetaMatiere}) != 0 && collecte.Contient(".NIV", r.Niveau);
             }))
      collecte.Ajouter(".RNM", rnm);
  });
  EnregistrerReglePerimetre("KorSimulationsPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    const uint32_t p = collecte.Professeur();
    if (p == 0) return;
    for (uint32_t classe : collecte.Tenus(".CLA")) {
      TArticleClasse c{};
      // Simulations are for the principal teacher of a named class; a class with an empty name is
      // skipped even if it is held.
      if (!LirePerimetre(".CLA", classe, c) || c.Nom.Lire().empty() || !EstProfesseurPrincipalDeClasse(p, classe)) continue;
      for (uint32_t rcs : ListerPerimetre<TArticleRelationClasseSimulation>(
               ".RCS", [classe](const TArticleRelationClasseSimulation& r) { return r.Classe == classe; })) {
        TArticleRelationClasseSimulation r{};
        TArticleSimulation s{};
        if (!LirePerimetre(".RCS", rcs, r) || !LirePerimetre(".SIM", r.Simulation, s)) continue;
        // A simulation without a teacher is open to this one, while one that belongs to somebody
        // else is left out. The simulations kept here are needed by the classes rule, which
        // collects their coefficients.
        if (s.Professeur != 0 && s.Professeur != p) continue;
        if (collecte.Ajouter(".RCS", rcs)) collecte.Ajouter(".SIM", r.Simulation);
      }
    }
  });
  // The grades of the assignments held whose student is held.
  EnregistrerReglePerimetre("KorNotesPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    const std::vector<uint32_t> devoirs = collecte.Tenus(".DEV");
    // Without an assignment no grade can qualify, so the walk through the grades is avoided.
    if (devoirs.empty()) return;
    const std::set<uint32_t> tenus(devoirs.begin(), devoirs.end());
    for (uint32_t noe : ListerPerimetre<TArticleNoteDEleve>(".NOE", [&](const TArticleNoteDEleve& n) {
           return tenus.count(uint32_t{n.Devoir}) != 0 && collecte.Contient(".ELE", n.Eleve);
         }))
      collecte.Ajouter(".NOE", noe);
  });
  // The teacher's averages records of the meta-subjects and levels held.
  EnregistrerReglePerimetre("KorProfesseursMetaMatieresPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    const uint32_t p = collecte.Professeur();
    if (p == 0) return;
    for (uint32_t rpm : ListerPerimetre<TArticleRelationProfMetaMatiere>(".RPM", [&](const TArticleRelationProfMetaMatiere& r) {
           // The three conditions go together: a record of this teacher for a meta-subject or a
           // level outside the block is not taken.
           return r.Professeur == p && collecte.Contient(".MTM", r.MetaMatiere) && collecte.Contient(".NIV", r.Niveau);
         }))
      collecte.Ajouter(".RPM", rpm);
  });
  // Each named class held: its coefficients; for its principal teacher, its students' and its own
  // appreciations.
  EnregistrerReglePerimetre("KorClassesPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    const uint32_t p = collecte.Professeur();
    for (uint32_t classe : collecte.Tenus(".CLA")) {
      TArticleClasse c{};
      if (!LirePerimetre(".CLA", classe, c) || c.Nom.Lire().empty()) continue;
      // The ordinary coefficients go to whichever teacher holds the class. Those of simulations
      // and the appreciations below are reserved for its principal teacher.
      collecte.AjouterCoefficients(classe, 0);
      if (p == 0 || !EstProfesseurPrincipalDeClasse(p, classe)) continue;
      // Takes the simulations held at this point, so the simulations rule must have run before.
      // AjouterCoefficients matches the class as well, so a simulation tied to another class adds
      // nothing for this one.
      for (uint32_t sim : collecte.Tenus(".SIM")) collecte.AjouterCoefficients(classe, sim);
      // The appreciations of the class and of its students name the class.
      for (uint32_t aps :
           ListerPerimetre<TArticleAppreciation>(".APS", [classe](const TArticleAppreciation& x) { return x.Classe == classe; }))
        collecte.AjouterAppreciation(aps);
      // These records are selected by student, through his membership of the class during the
      // year, not by a class number.
      for (uint32_t apa : ListerPerimetre<TArticleAppreciationBrevet>(".APA", [&](const TArticleAppreciationBrevet& x) {
             return x.Eleve != 0 && collecte.EstEleveDeClasseDansAnnee(x.Eleve, classe);
           }))
        collecte.AjouterAppreciationAnnuelle(apa);
    }
  });
  EnregistrerReglePerimetre("KorAppreciationsGeneriquesPerimetre", unite, [](TBlocListes& bloc, int32_t professeur) {
    TCollectePerimetre collecte(bloc, professeur);
    const uint32_t p = collecte.Professeur();
    // Takes the appreciations without an owner and those of this teacher. When the teacher is
    // unknown, p is 0 and the two tests come to the same thing.
    for (uint32_t agn : ListerPerimetre<TArticleAppreciationGenerique>(
             ".AGN", [p](const TArticleAppreciationGenerique& a) { return a.Proprietaire == 0 || a.Proprietaire == p; })) {
      TArticleAppreciationGenerique a{};
      TArticleFamilleGenerique f{};
      // An appreciation whose family cannot be read is left out. With the family comes its owner,
      // who may be another teacher.
      if (!LirePerimetre(".AGN", agn, a) || !LirePerimetre(".FGN", a.Famille, f)) continue;
      collecte.Ajouter(".FGN", a.Famille);
      collecte.Ajouter(".PRO", f.Proprietaire);
      collecte.Ajouter(".AGN", agn);
    }
  });
}

TElevesVisibles::TElevesVisibles() : professeur_(DonnerProfesseurFusion()) {
  // The perimeter is collected once, when the object is built. Records changed afterwards do not
  // alter its answers, so a new object is needed to take them into account. With no teacher
  // nothing is collected.
  if (professeur_ != 0) CollecterPerimetreProfesseur(perimetre_, professeur_);
}

bool TElevesVisibles::Voit(uint32_t eleve) const {
  // Teacher 0 means that there is no restriction, and the answer is true even for student 0. With
  // a teacher, student 0 is refused, as is every student when the block has no student list.
  if (professeur_ == 0) return true;
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  const auto liste = perimetre_.find(EmplacementMonoFichier(".ELE"));
  // The block holds idents, so the record number received is converted before the search; compared
  // directly, it could match another student's ident.
  return eleve != 0 && eleves != nullptr && liste != perimetre_.end() &&
         liste->second.count(static_cast<int32_t>(eleves->DonnerIdent(eleve))) != 0;
}

}  // namespace korvale
