/*
 * Creates, changes, links, deletes and repairs the records of the service table. Many operations
 * work on the table's current record, so they note its number first, reach other records through
 * SurReference, and re-read their own at the end. Two numberings meet here: lists and parameters
 * carry table references, while Pere and Lien carry the Ident of another record, which
 * DonnerServiceDeNumero turns back into a reference. A main service may have sub-services; a group
 * service also has one class part per class, and a group sub-service has mirrors. CreerService is
 * the common path for new records, and the hooks of CrochetsService reach assignments and periods.
 */
#include "domain/reference/KorServiceOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "database/xi/Xi.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/FormatSerialisation.h"
#include "foundation/text/Traduction.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
using TArticleSerOp = TArticleService;
// The record starts zeroed, so a service that cannot be read shows Ident 0, which callers test
// instead of a separate success flag.
TArticleSerOp LireServiceOp(uint32_t service) {
  TArticleSerOp a{};
  LireService(service, a);
  return a;
}
// ModifierArticleService takes no reference and writes the current record, hence the detour
// through SurReference.
bool EcrireServiceOp(uint32_t service, const TArticleSerOp& a) {
  return TableService().SurReference(service, [&a] { return ModifierArticleService(a); });
}
// The hook is optional. Without it every service counts 0 assignments, and the branches that move
// assignments or refuse because of them are not taken.
uint32_t CompterDevoirsOp(uint32_t service) {
  const auto& compter = CrochetsService().CompterDevoirsDuService;
  return compter ? compter(service) : 0;
}

// The sub-subject named after the subject of main service `principal` (found or created).
uint32_t SousMatiereNommeeDeLaMatiere(const TArticleSerOp& principal) {
  TArticleMatiere m{};
  if (!CopierArticleXi(TableMatiere().Xi(), principal.Matiere, &m)) return 0;
  TTableDomaine::TPosition position(TableSousMatiere());
  return DonnerSousMatiereDeNom(principal.Matiere, m.Libelle.Lire());
}

// The sub-service of `sousMatiere` and teacher `professeur` under main service `principal`,
// found (key 3) or created; 0 when neither.
uint32_t SousServiceDe(const TArticleSerOp& principal, uint32_t sousMatiere, uint32_t professeur) {
  // Searching before creating makes a repeated call give the same sub-service. The new record
  // copies the main service, so class, group and settings are inherited, and only the fields that
  // tell a sub-service apart are replaced. The result is read from the current position while the
  // position guard still lives.
  TTableDomaine& t = TableService();
  TTableDomaine::TPosition position(t);
  if (RechercherService(0, sousMatiere, principal.Classe, professeur, principal.Groupe)) return t.NumeroCourant();
  TArticleSerOp s = principal;
  s.ServiceMatiere = 0;
  // Pere takes the Ident of the main service, not its table reference; mixing the two would hang
  // the record under an unrelated service.
  s.Pere = principal.Ident;
  s.Matiere = sousMatiere;
  s.Professeur = professeur;
  // A sub-service carries neither the co-teaching flag nor a link; both stay with the main service
  // it was copied from.
  s.CoEnseigne = 0;
  s.Lien = 0;
  return CreerService(s, {}, false) ? t.NumeroCourant() : 0;
}

// A yes/no question to the user at the workstation that runs the operation (none at a server
// without screen: the answer is no).
bool QuestionOuiNonService(const char* cle) {
  return AfficherMessage(true, Traduire(cle), "", kmConfirmation, 1 | 2) == reponseOui;
}

// While a co-teaching change runs, the teacher changes it makes ask nothing: the change gives
// the courses their teachers itself.
int32_t& CoEnseignementEnCours() {
  // A depth rather than a flag, so that the end of an inner change does not switch the questions
  // back on while an outer one still runs.
  static int32_t profondeur = 0;
  return profondeur;
}
struct TCoEnseignementEnCours {
  TCoEnseignementEnCours() { ++CoEnseignementEnCours(); }
  ~TCoEnseignementEnCours() { --CoEnseignementEnCours(); }
  // A copy would lower the depth on destruction without having raised it.
  TCoEnseignementEnCours(const TCoEnseignementEnCours&) = delete;
  TCoEnseignementEnCours& operator=(const TCoEnseignementEnCours&) = delete;
};

// The courses (of a service) whose teachers may change: none when one of them has a content in
// the homework book.
bool CoursModifiables(const std::vector<uint32_t>& cours) { return !cours.empty() && !EstListeCoursAvecContenu(cours); }

// The courses `cours` of a service taught by `ancien` now taught by the teachers `nouveaux`
// (through the course-teacher orders). No question: the co-teaching changes always carry their
// courses along.
void ChangerProfesseursDesCours(const std::vector<uint32_t>& nouveaux, const std::vector<uint32_t>& cours) {
  if (!CoursModifiables(cours)) return;
  // The comma operator makes the lambda yield true whatever the replacement returns; a course that
  // refuses does not stop the others.
  for (uint32_t c : cours) TableCours().SurReference(c, [&nouveaux] { return RemplacerProfesseursDeCours(nouveaux, 0), true; });
}

// One class part of group service `service` for each class of its group's students.
void CreerPartiesClasseService(uint32_t service, bool repondre) {
  // Each part keeps the subject, teacher and group of the group service and differs by Classe and
  // Pere. For a service with Ident 40 whose students come from classes 5 and 7, two records are
  // asked for, both with Pere 40. The recursion into CreerService stops there, because a record
  // with a class creates no further parts.
  const TArticleSerOp a = LireServiceOp(service);
  for (uint32_t classe : ListerClassesDeGroupe(a.Groupe)) {
    TArticleSerOp partie = a;
    partie.Pere = a.Ident;
    partie.Classe = classe;
    CreerService(partie, {}, repondre);
  }
}
// One mirror of group sub-service `sousService` under each class part of its main service.
void CreerMiroirsSousService(uint32_t sousService, bool repondre) {
  // The classes come from the class parts of the main service, not from the group's students, so
  // the parts must exist before the mirrors. A mirror's Pere is the group sub-service itself; only
  // its class comes from the part.
  const TArticleSerOp a = LireServiceOp(sousService);
  const uint32_t principal = DonnerServiceDeNumero(a.Pere);
  for (uint32_t partie : ListerServicesRegroupes(principal)) {
    TArticleSerOp miroir = a;
    miroir.Pere = a.Ident;
    miroir.Classe = LireServiceOp(partie).Classe;
    CreerService(miroir, {}, repondre);
  }
}

// The teacher change's lists of changed and created services, kept while the outermost call runs.
struct TAnnulationChangementProfesseur {
  // Counts the nested calls of ChangerProfesseurService; the call that brings it back to 0 settles
  // the outcome and clears the lists.
  int32_t profondeur = 0;
  // The teacher that the outermost service had before the change, written back to the changed
  // records on failure.
  uint32_t ancien = 0;
  std::vector<uint32_t> modifies, crees;
};
TAnnulationChangementProfesseur& AnnulationChangementProfesseur() {
  static TAnnulationChangementProfesseur annulation;
  return annulation;
}
}  // namespace

// Answers 0 for a missing record or one that is not a main service, so that no sub-service is ever
// hung under another sub-service from here. The sub-service has the main service's own teacher.
uint32_t DonnerSousServiceNommeDeLaMatiere(uint32_t principal) {
  const TArticleSerOp p = LireServiceOp(principal);
  if (p.Ident == 0 || !EstServicePrincipal(p)) return 0;
  const uint32_t sousMatiere = SousMatiereNommeeDeLaMatiere(p);
  return sousMatiere != 0 ? SousServiceDe(p, sousMatiere, p.Professeur) : 0;
}

// Stores the record, then adds what depends on it: class parts or mirrors, the co-teachers'
// sub-services, and the hooks. On success the new service is the current record, and callers rely
// on this by reading NumeroCourant right after the call. The co-teachers count only for a main
// service with CoEnseigne set.
bool CreerService(const TArticleService& modele, const std::vector<uint32_t>& coEnseignants, bool repondre) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  {
    // The inner scope closes the modification before the reply to the creation goes out.
    TModificationBase modification;
    TArticleSerOp a = modele;
    a.Supprime = 0;
    a.Perimetre = 1;
    // A main service is its own parent. The number has to be foreseen because the record is stored
    // with it: if the next Ident is 412, Pere is stored as 412. A class part keeps the Pere given
    // by its caller, the group service.
    if (a.ServiceMatiere != 0 && !EstPartieClasse(a)) a.Pere = t.ProchainIdent();  // its own number
    // Sub-services are often copied from a main service and would otherwise carry its hours along.
    if (a.ServiceMatiere == 0) a.VolumeHoraire = 0;
    cree = t.Creer(OctetsArticle(a));
    if (cree) {
      const uint32_t service = t.NumeroCourant();
      // The stored record replaces the model, because the co-teaching branch writes this copy back
      // and must keep what the creation filled in.
      a = ServiceCourant();
      // A record with a group and no class is at group level: a main service gets class parts, a
      // sub-service gets mirrors. The nested creations send replies only when the main service is
      // not co-taught.
      if (a.Classe == 0 && a.Groupe != 0 && a.ServiceMatiere != 0)
        CreerPartiesClasseService(service, a.CoEnseigne == 0);
      else if (a.Classe == 0 && a.Groupe != 0)
        CreerMiroirsSousService(service, LireServiceOp(DonnerServiceDeNumero(a.Pere)).CoEnseigne == 0);
      // The class parts of a co-taught group service pass here too, with an empty list of
      // co-teachers: they get the settings but no sub-services of their own.
      if (a.ServiceMatiere != 0 && a.CoEnseigne != 0) {
        // The same values as ModifierCoEnseignementService writes for a co-taught service; the two
        // places must stay in step.
        a.Reglage11 = 1, a.Reglage12 = 0, a.Reglage13 = 0, a.Reglage17 = 0, a.Reglage16 = 0, a.Reglage14 = 1;
        EcrireServiceOp(service, a);
        // Runs after the write above, because the sub-service creation reads the main service's
        // co-teaching flag from the table.
        CreerSousServicesCoEnseignants(service, a.Professeur, coEnseignants, false);
      }
      CrochetsService().ServiceCree.Executer(service);
      CrochetsService().ActualiserRelationsPeriodesService.Executer(service);
      if (a.ServiceMatiere == 0) CrochetsService().SousServiceCree.Executer(service);
      // The nested creations and hooks may have moved the table; this makes the new service
      // current again for the caller.
      LireArticleXi(t.Xi(), service);
    }
  }
  if (repondre) t.RepondreCreation(cree);
  return cree;
}

// Gives a class that joins a group its class parts and mirrors by copying the records at group
// level. The numbers are collected first, since the creations add records to the same table that
// is being walked.
void CreerServicesClasseDeGroupe(uint32_t groupe, uint32_t classe) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || groupe == 0 || classe == 0) return;
  TTableDomaine::TPosition position(t);
  std::vector<uint32_t> services;
  ParcourirServicesDeGroupe(groupe, false, [&] { return services.push_back(t.NumeroCourant()), false; });
  // Record-number order: a group service comes before its sub-services, so a mirror finds the
  // class part it hangs under.
  for (uint32_t service : services) {
    const TArticleSerOp a = LireServiceOp(service);
    // Records that already have a class are the parts and mirrors of other classes; copying them
    // would duplicate their role under the wrong parent.
    if (a.Classe != 0 || a.Groupe != groupe) continue;
    TArticleSerOp copie = a;
    copie.Pere = a.Ident;
    copie.Classe = classe;
    copie.Lien = 0;
    // CreerService leaves the copy current, so NumeroCourant is the new class record here. A
    // refused creation skips the hook and the loop goes on.
    if (CreerService(copie, {}, false))
      CrochetsService().LierDevoirsAuServiceDeClasse.Executer(service, t.NumeroCourant());
  }
}

// Works on the current record and returns false on every path, so the result says nothing about
// success. A service that cannot take the new class is deleted.
bool ReporterServiceSurClasse(uint32_t ancienne, uint32_t nouvelle) {
  TTableDomaine& t = TableService();
  const uint32_t service = t.Xi() != nullptr ? t.NumeroCourant() : 0;
  if (service == 0 || !t.Existe(service)) return false;
  TArticleSerOp a = ServiceCourant();
  if (a.Classe != ancienne) return false;
  a.Classe = nouvelle;
  // With nouvelle at 0 the write is not even tried and the service goes to deletion. So does one
  // whose write is refused.
  if (nouvelle != 0 && ModifierArticleService(a)) {
    CrochetsService().RecalculerPeriodesDevoirsService.Executer(service, nouvelle);
  } else if (LireArticleXi(t.Xi(), service)) {
    // The deletion takes the current record, which is why it hangs on the re-read just before
    // having succeeded.
    SupprimerService();
  }
  return false;
}

// A vers of 0 removes the class's services from the group instead of moving them. A de of 0 is
// refused, because 0 is the class of the group-level records, which must stay.
void DeplacerServicesClasseDeGroupe(uint32_t groupe, uint32_t de, uint32_t vers) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || groupe == 0 || de == 0) return;
  TTableDomaine::TPosition position(t);
  std::vector<uint32_t> services;
  ParcourirServicesDeGroupe(groupe, true, [&] {
    if (ServiceCourant().Classe == de) services.push_back(t.NumeroCourant());
    return false;
  });
  // A class part that cannot move goes with its mirrors, which are then skipped.
  for (uint32_t service : services)
    if (t.Existe(service)) t.SurReference(service, [=] { return ReporterServiceSurClasse(de, vers); });
}

// Finds or creates a sub-service of a main service. A main service that already has assignments is
// refused unless forcer is set; the assignments then move, either to the new sub-service or, with
// garder, to the one named after the subject and held by the main teacher. On success the
// sub-service is left current.
bool CreerSousService(uint32_t principal, uint32_t sousMatiere, uint16_t coefficient, bool repondre,
                      uint32_t professeur, bool garder, bool forcer) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0101));
  bool resultat = false;
  uint32_t sousService = 0;
  {
    TModificationBase modification;
    TArticleSerOp m = LireServiceOp(principal);
    if (EstPartieClasse(m) && t.SurReference(principal, PositionnerServiceDeGroupeCorrespondant)) {
      TTableDomaine::TPosition position(t);
      if (PositionnerServiceDeGroupeCorrespondant()) {
        principal = t.NumeroCourant();
        m = ServiceCourant();
      }
    }
    // Read before anything is created, because this count decides both the refusal and the later
    // move.
    const uint32_t devoirs = m.Ident != 0 && m.ServiceMatiere != 0 ? CompterDevoirsOp(principal) : 0;
    if (m.Ident != 0 && m.ServiceMatiere != 0 && sousMatiere != 0 && (devoirs == 0 || forcer)) {
      // The teacher asked for counts only under a co-taught service. With main teacher 12 and
      // professeur 15, the sub-service goes to 15 if co-taught and to 12 if not; a professeur of 0
      // gives 12 in both cases.
      const uint32_t prof = m.CoEnseigne != 0 && professeur != 0 ? professeur : m.Professeur;
      // Noted before the find-or-create, which does not tell the two cases apart; an existing
      // sub-service keeps its coefficient.
      const bool existait = RechercherService(0, sousMatiere, m.Classe, prof, m.Groupe);
      sousService = SousServiceDe(m, sousMatiere, prof);
      resultat = sousService != 0;
      if (resultat && !existait) CrochetsService().FixerCoefficientSousService.Executer(sousService, coefficient);
      // Assignments can be present here only when forcer was set.
      if (resultat && devoirs > 0) {
        uint32_t cible = sousService;
        if (garder) {
          const uint32_t nommee = SousMatiereNommeeDeLaMatiere(m);
          // If this sub-service can be neither found nor created, cible becomes 0 and the
          // assignments stay on the main service. If there is no sub-subject of that name, they go
          // to the sub-service just made.
          if (nommee != 0) cible = SousServiceDe(m, nommee, m.Professeur);
        }
        const auto& deplacer = CrochetsService().DeplacerDevoirsVersSousService;
        if (cible != 0 && deplacer) deplacer(principal, cible);
      }
    }
    if (sousService != 0) LireArticleXi(t.Xi(), sousService);
  }
  // Sent after the modification has closed, and for a failure as well as a success.
  if (repondre) t.RepondreCreation(resultat, 0x0101);
  return resultat;
}

// The main service must already be marked as co-taught in the table. Otherwise CreerSousService
// ignores the teacher passed to it and every call ends on the main teacher's sub-service.
bool CreerSousServicesCoEnseignants(uint32_t principal, uint32_t professeurPrincipal,
                                    const std::vector<uint32_t>& liste, bool repondre) {
  if (liste.empty()) return true;
  const TArticleSerOp m = LireServiceOp(principal);
  const uint32_t nommee = SousMatiereNommeeDeLaMatiere(m);
  if (nommee == 0) return false;
  bool ok = true;
  // The main teacher comes first, and only when there are no sub-services yet. Forcing this
  // creation lets the existing assignments leave the main service; the co-teachers' creations
  // below do not force and would be refused while assignments remain there.
  if (ListerSousServices(principal).empty())
    ok = CreerSousService(principal, nommee, 256, repondre, professeurPrincipal, false, CompterDevoirsOp(principal) > 0);
  // The call stands before the test of ok, so one refused teacher does not keep the following ones
  // from being created.
  for (uint32_t professeur : liste) ok = CreerSousService(principal, nommee, 256, repondre, professeur, false, false) && ok;
  return ok;
}

// Writes teacher, co-teaching flag and the settings that go with it on the current main service
// and its class parts. Sub-services are not touched: a caller creates or deletes them itself.
bool ModifierCoEnseignementService(uint32_t professeur, bool coEnseigne) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t service = t.NumeroCourant();
  // A sub-service has no co-teaching state of its own, so there is nothing to do and this counts
  // as success.
  if (ServiceCourant().ServiceMatiere == 0) return true;
  TModificationBase modification;
  bool ok = true;
  std::vector<uint32_t> services = {service};
  const std::vector<uint32_t> regroupes = ListerServicesRegroupes(service);
  services.insert(services.end(), regroupes.begin(), regroupes.end());
  for (uint32_t s : services) {
    TArticleSerOp a = LireServiceOp(s);
    a.Professeur = professeur;
    a.CoEnseigne = coEnseigne ? 1 : 0;
    a.Reglage11 = 1;
    // Reglage14 is the opposite of the group 12, 13, 16 and 17. Co-taught gives 14 = 1 and the
    // four at 0; otherwise 14 = 0 and the four at 1. Reglage11 is 1 in both cases.
    const uint8_t v = coEnseigne ? 0 : 1;
    a.Reglage12 = v, a.Reglage13 = v, a.Reglage16 = v, a.Reglage17 = v;
    a.Reglage14 = coEnseigne ? 1 : 0;
    ok = EcrireServiceOp(s, a) && ok;
  }
  LireArticleXi(t.Xi(), service);
  return ok;
}

// Deletes the listed services, then brings the co-taught main services back in line with the
// teachers that remain. What each main service loses is worked out before the deletion, while the
// records can still be read.
void SupprimerServices(TListeNumeros& liste) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  // The co-taught main services whose teacher lost its last sub-service there.
  struct TPerte {
    uint32_t Principal, Professeur;
  };
  std::vector<TPerte> pertes;
  std::vector<uint32_t> supprimes;
  for (uint32_t i = 1; i <= liste.nombre; ++i) supprimes.push_back(DonnerElementListeNumeros(liste, i));
  // Sorted for the binary search below, which tells the sub-services that the list leaves from
  // those it takes.
  std::sort(supprimes.begin(), supprimes.end());
  for (uint32_t s : supprimes) {
    const TArticleSerOp a = LireServiceOp(s);
    if (a.Ident == 0 || a.ServiceMatiere != 0) continue;
    const uint32_t principal = DonnerServiceDeNumero(a.Pere);
    if (LireServiceOp(principal).CoEnseigne == 0) continue;
    // The teacher's sub-services there that the list leaves: none, and the teacher is gone
    // (two of them in the same list leave none either).
    uint32_t restent = 0;
    for (uint32_t autre : ListerSousServices(principal))
      restent += LireServiceOp(autre).Professeur == a.Professeur &&
                 !std::binary_search(supprimes.begin(), supprimes.end(), autre);
    // If teacher 15 has sub-services 30 and 31 and both are listed, each finds none left and the
    // same loss is noted twice. That changes nothing, since the second round recomputes from the
    // records as they then stand.
    if (restent == 0) pertes.push_back({principal, a.Professeur});
  }
  t.SupprimerListeAvec(liste, SupprimerServiceSansCours);
  TModificationBase modification;
  for (const TPerte& p : pertes) {
    // The main service may have been in the list itself and be gone by now.
    if (!t.Existe(p.Principal)) continue;
    const TArticleSerOp m = LireServiceOp(p.Principal);
    std::vector<uint32_t> professeurs;
    // Listed again from the table, so a sub-service whose deletion was refused still counts.
    const std::vector<uint32_t> restants = ListerSousServices(p.Principal);
    for (uint32_t s : restants) professeurs.push_back(LireServiceOp(s).Professeur);
    std::sort(professeurs.begin(), professeurs.end());
    professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
    uint32_t professeur = m.Professeur;
    // The main service changes teacher only if it belonged to the one who left; it then takes the
    // lowest teacher reference among the remaining sub-services.
    if (professeur == p.Professeur && !professeurs.empty()) professeur = professeurs.front();
    // Remaining teachers 15, 15 and 18 give two different ones, so co-teaching goes on; 18 and 18
    // give one, and it ends.
    const bool coEnseigne = restants.size() >= 2 && professeurs.size() >= 2;
    t.SurReference(p.Principal, [&] { return ModifierCoEnseignementService(professeur, coEnseigne); });
  }
}

// Changes the teacher of the current service, its class parts and the sub-services of the old
// teacher. With annuler, a failed step gives false and the outermost call takes everything back.
// Without it the result is true even if a step failed, and nothing is undone; the nested calls for
// sub-services run this way.
bool ChangerProfesseurService(uint32_t nouveau, bool annuler, bool repondre) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t service = t.NumeroCourant();
  const TArticleSerOp s = ServiceCourant();
  // Class parts are refused here because they change with their group service. This return, like
  // the one above, stands before the depth is raised, so the count stays balanced.
  if (nouveau == 0 || EstPartieClasse(s)) return false;
  TAnnulationChangementProfesseur& annulation = AnnulationChangementProfesseur();
  const bool exterieur = annulation.profondeur == 0;
  // The outermost call sees 0, and the assignment then sets the depth to 1 with empty lists and
  // this service's teacher as the one to restore. A nested call only raises it, for example from 1
  // to 2, and adds to the same lists.
  if (annulation.profondeur++ == 0) annulation = {1, s.Professeur, {}, {}};
  // Taken before the teacher changes. Nested calls and co-teaching changes get an empty list,
  // which makes CoursModifiables false and so suppresses the question at the end.
  const std::vector<uint32_t> cours =
      exterieur && CoEnseignementEnCours() == 0 ? ListerCoursDuService(service) : std::vector<uint32_t>();
  TModificationBase modification;
  const uint32_t ancien = s.Professeur;
  bool ok = true;
  auto changer = [&](uint32_t numero) {
    TArticleSerOp a = LireServiceOp(numero);
    // A record that already has the new teacher counts as done but is not noted, so a rollback
    // does not overwrite it.
    if (a.Professeur == nouveau) return true;
    a.Professeur = nouveau;
    const bool ecrit = EcrireServiceOp(numero, a);
    if (ecrit) annulation.modifies.push_back(numero);
    return ecrit;
  };
  auto changerAvecRegroupes = [&] {
    bool fait = changer(service);
    for (uint32_t r : ListerServicesRegroupes(service)) fait = changer(r) && fait;
    return fait;
  };
  if (s.ServiceMatiere != 0) {
    const std::vector<uint32_t> sous = ListerSousServices(service);
    if (!sous.empty()) {
      // Only the sub-services of the old teacher follow; those of other teachers stay as they are.
      // The main service is changed after them.
      for (uint32_t ss : sous)
        if (ok && LireServiceOp(ss).Professeur == ancien)
          ok = t.SurReference(ss, [&] { return ChangerProfesseurService(nouveau, false, true); });
      ok = ok && changerAvecRegroupes();
    } else {
      // With no sub-services yet, assignments sit directly on the main service. They belong to the
      // old teacher, so one sub-service is made for each of the two teachers and the assignments
      // go to the old one's.
      ok = changerAvecRegroupes();
      if (ok && CompterDevoirsOp(service) > 0) {
        // The service keeps its assignments under the old teacher's sub-service.
        const TArticleSerOp m = LireServiceOp(service);
        const uint32_t nommee = SousMatiereNommeeDeLaMatiere(m);
        const uint32_t pourNouveau = nommee != 0 ? SousServiceDe(m, nommee, nouveau) : 0;
        const uint32_t pourAncien = nommee != 0 ? SousServiceDe(m, nommee, ancien) : 0;
        // Noted for the rollback even when only one of the two could be made.
        for (uint32_t c : {pourNouveau, pourAncien})
          if (c != 0) annulation.crees.push_back(c);
        ok = pourNouveau != 0 && pourAncien != 0;
        const auto& deplacer = CrochetsService().DeplacerDevoirsVersSousService;
        // The move is the last step and runs only when both sub-services exist, so a rollback has
        // no assignments to bring back.
        if (ok && deplacer) deplacer(service, pourAncien);
      }
    }
  } else if (CompterDevoirsOp(service) > 0) {
    // A sub-service with assignments keeps its teacher. With annuler the new teacher gets a
    // sub-service of the same sub-subject beside it; without annuler nothing changes and the call
    // still succeeds.
    if (annuler) {
      const uint32_t principal = DonnerServiceDeNumero(s.Pere);
      const uint32_t cree = SousServiceDe(LireServiceOp(principal), s.Matiere, nouveau);
      if (cree != 0) annulation.crees.push_back(cree);
      ok = cree != 0;
    }
  } else {
    ok = changer(service);
  }
  const bool resultat = ok || !annuler;
  if (--annulation.profondeur == 0) {
    if (!resultat) {
      // The outermost call failed: every change goes back and every creation goes.
      for (uint32_t m : annulation.modifies) {
        TArticleSerOp a = LireServiceOp(m);
        a.Professeur = annulation.ancien;
        EcrireServiceOp(m, a);
      }
      // The created sub-services are deleted after the teachers have been written back.
      for (uint32_t c : annulation.crees) t.SurReference(c, SupprimerService);
    }
    annulation = {};
  }
  (void)repondre;
  // The courses of the old teacher follow the change when the user says so.
  if (resultat && CoursModifiables(cours) && QuestionOuiNonService("KorServiceMessageModifCoursProfesseur")) {
    TTableDomaine& relations = TableRelationCoursProfesseur();
    for (uint32_t c : cours) {
      TTableDomaine::TPosition position(relations);
      // Only the old teacher's relation is rewritten, so the other teachers of a course keep
      // theirs; a course without that relation is passed over.
      if (!RechercherRelationCoursProfesseurParCoursEtProfesseur(c, ancien)) continue;
      TArticleRelationCoursProfesseur r = RelationCoursProfesseurCourante();
      r.Professeur = nouveau;
      ModifierRelationCoursProfesseurDeNumero(r.Ident, r);
    }
  }
  if (t.Existe(service)) LireArticleXi(t.Xi(), service);
  return resultat;
}

// Links the current class part to the service cible; any other kind of service is refused. A cible
// that cannot be read has Ident 0, so the link is cleared.
bool LierService(uint32_t cible) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t service = t.NumeroCourant();
  TArticleSerOp a = ServiceCourant();
  if (!EstPartieClasse(a)) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x020C));
  TModificationBase modification;
  const TArticleSerOp x = LireServiceOp(cible);
  if (x.Ident != 0 && ListerSousServices(cible).empty()) {
    // The target's assignments move to a sub-service of the sub-subject named after its subject.
    const uint32_t nommee = SousMatiereNommeeDeLaMatiere(x);
    const uint32_t sous = nommee != 0 ? SousServiceDe(x, nommee, x.Professeur) : 0;
    const auto& deplacer = CrochetsService().DeplacerDevoirsVersSousService;
    if (sous != 0 && deplacer) deplacer(cible, sous);
  }
  // Read again because the sub-service creation and the move may have changed the table since the
  // first copy was taken.
  a = LireServiceOp(service);
  a.Lien = x.Ident;
  return EcrireServiceOp(service, a) && LireArticleXi(t.Xi(), service);
}

namespace {
// The sub-services of the current main service whose teacher is `professeur`.
std::vector<uint32_t> SousServicesDuProfesseur(uint32_t principal, uint32_t professeur) {
  std::vector<uint32_t> liste = ListerSousServices(principal);
  std::erase_if(liste, [professeur](uint32_t s) { return LireServiceOp(s).Professeur != professeur; });
  return liste;
}
}  // namespace

// Turns the current main service into a co-taught one with the teachers of liste beside its own.
// The order matters: the courses are listed before anything changes, the flag is written before
// the sub-services, and the courses get their teachers last, once the full set can be read from
// the service.
bool PasserEnCoEnseignement(const std::vector<uint32_t>& liste) {
  TCoEnseignementEnCours coEnseignement;
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant()) || ServiceCourant().ServiceMatiere == 0) return false;
  const uint32_t service = t.NumeroCourant();
  TModificationBase modification;
  const uint32_t professeur = ServiceCourant().Professeur;
  const std::vector<uint32_t> cours = ListerCoursDuService(service);
  if (!ModifierCoEnseignementService(professeur, true)) return false;
  const bool ok = CreerSousServicesCoEnseignants(service, professeur, liste, true);
  if (ok) ChangerProfesseursDesCours(DonnerProfesseursService(service, true), cours);
  LireArticleXi(t.Xi(), service);
  return ok;
}

// Replaces one set of co-teachers by another with as few new records as possible. With nouveaux
// {4, 7, 9} and anciens {7, 2}, 7 is in both and drops out; the sub-services of 2 pass to 4; 9
// gets a new one. The lists are taken by value because they are consumed here.
bool ModifierCoEnseignants(std::vector<uint32_t> nouveaux, std::vector<uint32_t> anciens) {
  TCoEnseignementEnCours coEnseignement;
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t service = t.NumeroCourant();
  TModificationBase modification;
  const std::vector<uint32_t> cours = ListerCoursDuService(service);
  for (auto it = nouveaux.begin(); it != nouveaux.end();) {
    const auto commun = std::find(anciens.begin(), anciens.end(), *it);
    if (commun == anciens.end()) {
      ++it;
      continue;
    }
    // One entry leaves each list per match, so a teacher named twice on one side and once on the
    // other still keeps one entry.
    anciens.erase(commun);
    it = nouveaux.erase(it);
  }
  // Pairing old with new teachers keeps the existing sub-services, with what hangs on them, rather
  // than deleting and recreating them.
  const size_t paires = std::min(nouveaux.size(), anciens.size());
  bool ok = true;
  for (size_t i = 0; i < paires; ++i)
    for (uint32_t s : SousServicesDuProfesseur(service, anciens[i]))
      ok = t.SurReference(s, [&] { return ChangerProfesseurService(nouveaux[i], false, true); }) && ok;
  const uint32_t nommee = SousMatiereNommeeDeLaMatiere(LireServiceOp(service));
  // A subject without a usable sub-subject makes the result false, but the old teachers'
  // sub-services below are still deleted.
  for (size_t i = paires; i < nouveaux.size(); ++i)
    ok = nommee != 0 && CreerSousService(service, nommee, 256, true, nouveaux[i], false, false) && ok;
  for (size_t i = paires; i < anciens.size(); ++i)
    for (uint32_t s : SousServicesDuProfesseur(service, anciens[i])) t.SurReference(s, SupprimerService);
  // After all the changes above, so that the courses receive the new set of teachers.
  ChangerProfesseursDesCours(DonnerProfesseursService(service, true), cours);
  LireArticleXi(t.Xi(), service);
  return ok;
}

// Ends co-teaching on the current service: the sub-services of the teachers in liste go, garde
// becomes the teacher unless it is 0, and the flag is cleared. The teacher change asks no question
// about the courses, because the co-teaching depth is raised; they get their teachers at the end.
bool QuitterCoEnseignement(const std::vector<uint32_t>& liste, uint32_t garde) {
  TCoEnseignementEnCours coEnseignement;
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t service = t.NumeroCourant();
  TModificationBase modification;
  const std::vector<uint32_t> cours = ListerCoursDuService(service);
  for (uint32_t professeur : liste)
    for (uint32_t s : SousServicesDuProfesseur(service, professeur)) t.SurReference(s, SupprimerService);
  // ServiceCourant is read just below, and the deletions may have left the table elsewhere.
  LireArticleXi(t.Xi(), service);
  if (garde != 0 && ServiceCourant().Professeur != garde) ChangerProfesseurService(garde, false, false);
  LireArticleXi(t.Xi(), service);
  // Uses the teacher found on the record, so the flag is cleared with the old teacher still in
  // place if the change did not go through.
  ModifierCoEnseignementService(ServiceCourant().Professeur, false);
  // A lone sub-service of the sub-subject named after the subject, with nothing under it, goes.
  const std::vector<uint32_t> restants = ListerSousServices(service);
  // With a single teacher, such a sub-service divides nothing. It stays if it holds assignments,
  // sub-services or regrouped services.
  if (restants.size() == 1) {
    const TArticleSerOp seul = LireServiceOp(restants[0]);
    const uint32_t nommee = SousMatiereNommeeDeLaMatiere(LireServiceOp(service));
    if (seul.Matiere == nommee && CompterDevoirsOp(restants[0]) == 0 && ListerSousServices(restants[0]).empty() &&
        ListerServicesRegroupes(restants[0]).empty())
      t.SurReference(restants[0], SupprimerService);
  }
  ChangerProfesseursDesCours(DonnerProfesseursService(service, true), cours);
  LireArticleXi(t.Xi(), service);
  return true;
}

// Gives the current service a new subject and offers to carry its courses along. The courses are
// listed before the subject changes.
bool ChangerMatiereService(uint32_t matiere) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant()) || matiere == 0) return false;
  const uint32_t service = t.NumeroCourant();
  TModificationBase modification;
  const std::vector<uint32_t> cours = ListerCoursDuService(service);
  std::vector<uint32_t> services = {service};
  // Only a service without a class has class parts to take along; a class part is changed alone.
  if (ServiceCourant().Classe == 0) {
    const std::vector<uint32_t> regroupes = ListerServicesRegroupes(service);
    services.insert(services.end(), regroupes.begin(), regroupes.end());
  }
  bool ok = true;
  for (uint32_t s : services) {
    TArticleSerOp a = LireServiceOp(s);
    a.Matiere = matiere;
    ok = EcrireServiceOp(s, a) && ok;
    if (ok) CrochetsService().ServiceCree.Executer(s);  // the level-family relation of the new subject
  }
  // The courses take the new subject when the user says so.
  if (ok && CoursModifiables(cours) && QuestionOuiNonService("KorServiceMessageModifCoursMatiere"))
    for (uint32_t c : cours) TableCours().SurReference(c, [matiere] { return ModifierMatiereCours(matiere); });
  LireArticleXi(t.Xi(), service);
  return ok;
}

// Writes the optional flag on the listed services, and on the class parts of the group main
// services among them.
void ModifierFacultatifServices(TListeNumeros& liste, uint8_t valeur) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  // The flag of the current record, written under the list's code.
  auto ecrire = [&t, valeur] {
    TArticleSerOp a = ServiceCourant();
    // An unchanged record counts as success without a write.
    if (a.Facultatif == valeur) return true;
    a.Facultatif = valeur;
    return t.ModifierArticle(OctetsArticle(a), 0x0206);
  };
  t.TraiterListe(liste, 0x0206, [&t, ecrire] {
    const uint32_t service = t.NumeroCourant();
    const TArticleSerOp a = ServiceCourant();
    const bool ok = ecrire();
    // The parts are written outside the result: only the listed service's own write decides what
    // the list treatment is told.
    if (a.ServiceMatiere != 0 && a.Classe == 0 && a.Groupe != 0)
      for (uint32_t partie : ListerServicesRegroupes(service)) t.SurReference(partie, ecrire);
    LireArticleXi(t.Xi(), service);
    return ok;
  });
}

void MettreAJourVolumesHorairesServices() {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || TableCours().Xi() == nullptr) return;
  // The new volumes first: a walk does not write what it walks.
  std::vector<std::pair<uint32_t, int32_t>> volumes;
  t.Parcourir([&] {
    const TArticleSerOp& a = ServiceCourant();
    if (a.ServiceMatiere == 0 || EstPartieClasse(a)) return false;
    // Rounded to the nearest whole number, halves away from zero: 107.5 becomes 108. Comparing
    // after rounding avoids a write when only the fraction differs.
    const int32_t volume = int32_t(std::lround(CalculerVolumeCoursService(t.NumeroCourant())));
    if (volume != a.VolumeHoraire) volumes.emplace_back(t.NumeroCourant(), volume);
    return false;
  });
  // With nothing to write, no modification is opened.
  if (volumes.empty()) return;
  TModificationBase modification;
  for (const auto& [service, volume] : volumes)
    t.SurReference(service, [&t, volume = volume] {
      TArticleSerOp a = ServiceCourant();
      a.VolumeHoraire = volume;
      return t.ModifierArticle(OctetsArticle(a), 0x0207);
    });
}

// Copies bulletin rank and visibility from the main services of the class source to those of the
// other classes, matched by subject. Services with a link are left out on both sides.
void CopierRangsBulletinClasse(uint32_t source, const std::vector<uint32_t>& classes) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  TTraitementEnCours traitement(t.CodeRequete(0x020F));
  TModificationBase modification;
  auto principauxSansLien = [](uint32_t classe) {
    std::vector<uint32_t> liste;
    ParcourirServicesDeClasse(classe, true, [&liste] {
      const TArticleSerOp& a = ServiceCourant();
      if (a.ServiceMatiere != 0 && a.Lien == 0) liste.push_back(TableService().NumeroCourant());
      return false;
    });
    return liste;
  };
  const std::vector<uint32_t> modeles = principauxSansLien(source);
  for (uint32_t classe : classes) {
    if (classe == source) continue;
    for (uint32_t s : principauxSansLien(classe)) {
      TArticleSerOp a = LireServiceOp(s);
      // The values for a subject that the source class lacks: no rank, and shown.
      // DonnerOrdreReleveService reads -1 as having no rank of its own.
      int32_t rang = -1;
      uint8_t indicateur = 1;
      for (uint32_t m : modeles)
        if (LireServiceOp(m).Matiere == a.Matiere) {
          rang = LireServiceOp(m).RangBulletin;
          indicateur = LireServiceOp(m).IndicateurBulletin;
          // If the source class has several services of one subject, the first one listed gives
          // the values.
          break;
        }
      if (a.RangBulletin == rang && a.IndicateurBulletin == indicateur) continue;
      a.RangBulletin = rang;
      a.IndicateurBulletin = indicateur;
      EcrireServiceOp(s, a);
    }
  }
}

namespace {
// The listed services whose record differs from `voulu` by `champ`, written under `operation`.
template <typename Champ>
void ModifierChampServices(const std::vector<uint32_t>& services, Champ TArticleSerOp::*champ, Champ voulu,
                           uint16_t operation) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  // Filtering first means that a call which changes nothing opens neither a treatment nor a
  // modification. Zero and missing references are dropped here too.
  std::vector<uint32_t> aChanger;
  for (uint32_t s : services)
    if (s != 0 && t.Existe(s) && LireServiceOp(s).*champ != voulu) aChanger.push_back(s);
  if (aChanger.empty()) return;
  TTraitementEnCours traitement(t.CodeRequete(operation));
  TModificationBase modification;
  for (uint32_t s : aChanger)
    t.SurReference(s, [&t, champ, voulu, operation] {
      // The record is taken afresh, so the other fields are written back as they stand now.
      TArticleSerOp a = ServiceCourant();
      a.*champ = voulu;
      return t.ModifierArticle(OctetsArticle(a), operation);
    });
}
}  // namespace

// An ordre of -1 takes the rank away, and the service falls back to the place of its subject.
void ModifierOrdreServices(const std::vector<uint32_t>& services, int32_t ordre) {
  ModifierChampServices(services, &TArticleSerOp::RangBulletin, ordre, 0x020E);
}

void ModifierVisibiliteServices(const std::vector<uint32_t>& services, bool visible) {
  ModifierChampServices(services, &TArticleSerOp::IndicateurBulletin, uint8_t(visible ? 1 : 0), 0x0211);
}

// A service's own rank wins, including 0. With -1 the result is the position of its subject in key
// 2 of the subject table, or 0 when it has no subject.
int32_t DonnerOrdreReleveService(uint32_t service) {
  const TArticleSerOp a = LireServiceOp(service);
  if (a.RangBulletin != -1) return a.RangBulletin;
  uint32_t position = 0;
  TTableDomaine& m = TableMatiere();
  if (a.Matiere != 0 && m.Xi() != nullptr)
    m.SurReference(a.Matiere, [&] { return position = DonnerPositionXi(m.Xi(), 2), true; });
  return int32_t(position);
}

bool EstServiceVisibleReleve(uint32_t service) { return LireServiceOp(service).IndicateurBulletin != 0; }

// Rebuilds the marks of what a teacher may see: the teacher's own services, then all services of
// the chosen classes. Every mark is first cleared, then set again along with the records each
// service depends on.
void MarquerPerimetreProfesseur(uint32_t professeur, bool classesPrincipales, bool classesVisibles) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  // Collected before all classes are hidden below; afterwards the list of visible classes would be
  // lost.
  std::vector<uint32_t> visibles;
  if (classesVisibles)
    ParcourirClassesVisibles([&visibles] { return visibles.push_back(TableClasse().NumeroCourant()), false; });
  // Memory marks only: written in place, announced to nobody.
  auto marquer = [&t](uint32_t service, uint8_t valeur) {
    if (service == 0 || !t.Existe(service)) return;
    // The function is also called from inside a walk of the same table, whose position must
    // survive it.
    TTableDomaine::TPosition position(t);
    // Only a differing mark is written.
    if (LireArticleXi(t.Xi(), service) && ServiceCourant().Perimetre != valeur) {
      ServiceCourant().Perimetre = valeur;
      ModifierXi(t.Xi());
    }
  };
  t.Parcourir([&] { return marquer(t.NumeroCourant(), 0), false; });
  MasquerToutesClasses();
  MasquerTousGroupes();
  // Marks a service with its class, its group and the services above or linked to it, so that none
  // is visible without its context. marquer ignores 0, so a missing parent or link needs no test.
  auto marquerService = [&](uint32_t service) {
    const TArticleSerOp a = LireServiceOp(service);
    marquer(service, 1);
    if (a.Classe != 0) AffecterVisibiliteClasseDeReference(a.Classe, 1);
    if (a.Groupe != 0) AffecterVisibiliteGroupeDeReference(a.Groupe, 1);
    marquer(DonnerServiceDeNumero(a.Pere), 1);
    // One level further for a sub-service: from a mirror through its group sub-service up to the
    // group main service.
    if (a.ServiceMatiere == 0) marquer(DonnerServiceDeNumero(LireServiceOp(DonnerServiceDeNumero(a.Pere)).Pere), 1);
    marquer(DonnerServiceDeNumero(a.Lien), 1);
    if (EstPartieClasse(a) || EstMiroir(a)) {
      TTableDomaine::TPosition position(t);
      // The search for the group service starts from the current record, so the service is read
      // again first.
      if (LireArticleXi(t.Xi(), service) && PositionnerServiceDeGroupeCorrespondant()) marquer(t.NumeroCourant(), 1);
    }
  };
  // Numbers first, marks afterwards, so that the walk is over before its records are written.
  std::vector<uint32_t> siens;
  ParcourirServicesDeProfesseur(professeur, [&siens] { return siens.push_back(TableService().NumeroCourant()), false; });
  for (uint32_t s : siens) marquerService(s);
  // A class that is both visible and led by the teacher is handled twice, with the same marks as a
  // result.
  std::vector<uint32_t> classes = visibles;
  if (classesPrincipales)
    ParcourirClassesDuProfesseurPrincipal(professeur, [&classes] { return classes.push_back(TableClasse().NumeroCourant()), false; });
  for (uint32_t classe : classes) {
    AffecterVisibiliteClasseDeReference(classe, 1);
    std::vector<uint32_t> services;
    ParcourirServicesDeClasse(classe, true, [&services] { return services.push_back(TableService().NumeroCourant()), false; });
    for (uint32_t s : services) marquerService(s);
  }
}

// ---------------------------------------------------------------- repair

namespace {
void RetirerDeListe(std::vector<uint32_t>& liste, uint32_t service) { std::erase(liste, service); }
// Keeps 0 and repeats out, so callers may pass the result of a failed search.
void AjouterAListe(std::vector<uint32_t>& liste, uint32_t service) {
  if (service != 0 && std::find(liste.begin(), liste.end(), service) == liste.end()) liste.push_back(service);
}
// The group service (key 3, no class) of a class part's fields; 0 when none.
uint32_t ServiceDeGroupeDe(const TArticleSerOp& a) {
  TTableDomaine::TPosition position(TableService());
  return RechercherService(1, a.Matiere, 0, a.Professeur, a.Groupe) ? TableService().NumeroCourant() : 0;
}
// The main service of `matiere`, class and group, preferring teacher `professeur`; 0 when none.
uint32_t ServicePrincipalPour(uint32_t matiere, uint32_t classe, uint32_t groupe, uint32_t professeur) {
  TTableDomaine& t = TableService();
  TTableDomaine::TPosition position(t);
  if (RechercherService(1, matiere, classe, professeur, groupe)) return t.NumeroCourant();
  // Second try without regard to the teacher: Professeur stays 0 in the starting record, and the
  // test below compares only subject, class and group. The first match is taken.
  TArticleSerOp m{};
  m.ServiceMatiere = 1;
  m.Matiere = matiere;
  m.Classe = classe;
  m.Groupe = groupe;
  const std::vector<uint32_t> trouves = t.NumerosDepuis(3, reinterpret_cast<const uint8_t*>(&m), [&](const uint8_t* o) {
    const TArticleSerOp a = ArticleDeOctets<TArticleSerOp>(o);
    return a.Supprime == 0 && a.ServiceMatiere == 1 && a.Matiere == matiere && a.Classe == classe && a.Groupe == groupe;
  });
  return trouves.empty() ? 0 : trouves.front();
}
// A sound mirror has as parent a sub-service at group level with the same group and the same
// subject; the teacher is not compared.
bool EstMiroirSain(const TArticleSerOp& a, const TArticleSerOp& pere) {
  return EstMiroir(a) && pere.Ident != 0 && pere.ServiceMatiere == 0 && pere.Classe == 0 && pere.Groupe == a.Groupe &&
         pere.Matiere == a.Matiere;
}
}  // namespace

// Repairs the current service in numbered steps, or deletes it when no fitting parent can be
// found. Group-level services go into collectes, and ReparerServices later recreates their parts
// and mirrors. It returns false on every path, so the result says nothing about the repair.
bool ReparerService(std::vector<uint32_t>& collectes) {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const uint32_t r = t.NumeroCourant();
  TArticleSerOp a = ServiceCourant();
  auto ecrire = [&] {
    EcrireServiceOp(r, a);
    // Read back after the write, so that the later steps see what the table holds even if the
    // write was refused.
    a = LireServiceOp(r);
  };
  // 1. A parent that is no service is none.
  if (a.Pere != 0 && DonnerServiceDeNumero(a.Pere) == 0) {
    a.Pere = 0;
    ecrire();
  }
  // 2.
  CrochetsService().ActualiserRelationsPeriodesService.Executer(r);
  const uint32_t matiere = DonnerMatiereService(r);
  const bool partie = EstPartieClasse(a);
  // 3, 4. A parent found for a record without one.
  if (!partie) {
    if (a.Groupe != 0 && !EstMiroir(a)) AjouterAListe(collectes, r);
    if (a.Pere == 0) {
      // A main service becomes its own parent. A sub-service looks for a main service with its
      // subject, class and group, and the reference found is turned into an Ident.
      a.Pere = a.ServiceMatiere != 0 ? a.Ident : DonnerNumeroDeService(ServicePrincipalPour(matiere, a.Classe, a.Groupe, a.Professeur));
      if (a.Pere != 0 && (a.ServiceMatiere != 0 || DonnerServiceDeNumero(a.Pere) != 0)) ecrire();
    }
  } else if (a.Pere == 0) {
    a.Pere = DonnerNumeroDeService(ServiceDeGroupeDe(a));
    if (a.Pere != 0) ecrire();
  }
  // 5. The record checked against its parent P.
  const TArticleSerOp p = LireServiceOp(DonnerServiceDeNumero(a.Pere));
  bool garde = true;
  if (partie) {
    if (p.Ident != 0 && p.ServiceMatiere != 0 && p.Matiere == a.Matiere && p.Groupe == a.Groupe) {
      const std::vector<uint32_t> classes = ListerClassesDeGroupe(a.Groupe);
      // The parent fits, but the part is kept only while the group still has students of its
      // class.
      garde = std::find(classes.begin(), classes.end(), a.Classe) != classes.end();
    } else if (const uint32_t groupe = ServiceDeGroupeDe(a)) {
      a.Pere = DonnerNumeroDeService(groupe);
      ecrire();
    } else {
      garde = false;
    }
    if (!garde) {
      RetirerDeListe(collectes, r);
      // The group service is queued when its part is dropped, so that the parts it should have are
      // created again; a parent that does not exist gives 0 and is not added.
      AjouterAListe(collectes, DonnerServiceDeNumero(p.Ident));
    }
  } else if (EstMiroirSain(a, p)) {
    // A mirror hangs on its group sub-service: nothing to mend.
  } else if (a.Pere != 0 && p.Ident != 0 && p.Classe == a.Classe && p.Groupe == a.Groupe) {
    // A sub-service of a sub-subject of another subject takes a "Correction" sub-subject of its
    // main service's subject: the first name that the service accepts.
    const uint32_t matierePere = DonnerMatiereService(DonnerServiceDeNumero(p.Ident));
    if (a.ServiceMatiere == 0 && matiere != matierePere && matierePere != 0) {
      for (int32_t n = 1; n <= 1000; ++n) {
        const uint32_t sousMatiere = DonnerSousMatiereDeNom(matierePere, "Correction" + std::to_string(n));
        if (sousMatiere == 0) break;
        TArticleSerOp b = LireServiceOp(r);
        b.Matiere = sousMatiere;
        // A refused write leads to the next name: if Correction1 is refused, Correction2 is tried.
        // If no name is accepted, the record keeps its subject.
        if (EcrireServiceOp(r, b)) break;
      }
      a = LireServiceOp(r);
    }
  } else {
    // The parent does not fit. A matching main service is looked for and, failing that, created as
    // a copy of this record with the main subject. A record still without a parent goes straight
    // to deletion.
    uint32_t cible = 0;
    if (a.Pere != 0) {
      cible = ServicePrincipalPour(matiere, a.Classe, a.Groupe, a.Professeur);
      if (cible == 0 && matiere != 0) {
        TArticleSerOp copie = a;
        copie.ServiceMatiere = 1;
        copie.Matiere = matiere;
        copie.Lien = 0;
        TTableDomaine::TPosition position(t);
        if (CreerService(copie, {}, true)) cible = t.NumeroCourant();
      }
    }
    if (cible != 0) {
      // A main service found itself: it is its own parent.
      a = LireServiceOp(r);
      a.Pere = DonnerNumeroDeService(cible);
      ecrire();
    } else {
      garde = false;
    }
  }
  // Out of collectes first, so that the second pass does not create parts for a service that is
  // gone.
  if (!garde) {
    RetirerDeListe(collectes, r);
    t.SurReference(r, SupprimerService);
    return false;
  }
  // 6. A record numbered before its parent takes the next number (its mirrors follow it).
  const uint32_t numeroPere = a.Pere;
  // Children are expected to have a higher Ident than their parent. A record with Ident 12 and
  // Pere 30 takes the next number, say 57, and the children that named 12 are changed to 57. A
  // main service is its own parent, so the two are equal and it is left alone.
  if (numeroPere != 0 && a.Ident < numeroPere && LireArticleXi(t.Xi(), r)) {
    const uint32_t ancien = a.Ident;
    // Listed while they can still be found under the old number.
    const std::vector<uint32_t> enfants = ListerServicesRegroupes(r);
    // The listing may have moved the table, and the new number is written straight into the
    // current record's buffer.
    LireArticleXi(t.Xi(), r);
    const uint32_t nouveau = t.ProchainIdent();
    // ProchainIdent only reads the next number; the counter has to advance here, or the next
    // creation would get the same one.
    ++t.Compteur();
    // The Ident sits at byte 4 of the raw record, little-endian. It is patched in the buffer and
    // stored with ModifierXi, without the usual write path, hence the explicit signal that the
    // base has changed.
    octets_le::EcrireU32(t.Article() + 4, nouveau);
    ModifierXi(t.Xi());
    SignalerBaseModifiee();
    for (uint32_t enfant : enfants) {
      TArticleSerOp e = LireServiceOp(enfant);
      if (e.Pere != ancien) continue;
      e.Pere = nouveau;
      EcrireServiceOp(enfant, e);
    }
  }
  if (t.Existe(r)) LireArticleXi(t.Xi(), r);
  return false;
}

// Runs in three passes: each service is repaired, then parts and mirrors are created for the group
// services collected, then the hooks run over the result. The middle pass waits until all repairs
// are done, so that it builds on settled parents.
void ReparerServices() {
  TTableDomaine& t = TableService();
  if (t.Xi() == nullptr) return;
  TModificationBase modification;
  std::vector<uint32_t> collectes;
  // A list of numbers rather than a live walk, because a repair can delete or create services,
  // including ones still to come; hence the test for existence before each.
  std::vector<uint32_t> tous;
  t.Parcourir([&] { return tous.push_back(t.NumeroCourant()), false; });
  for (uint32_t s : tous)
    if (t.Existe(s)) t.SurReference(s, [&collectes] { return ReparerService(collectes); });
  for (uint32_t s : collectes) {
    if (!t.Existe(s)) continue;
    const TArticleSerOp a = LireServiceOp(s);
    if (a.Supprime != 0) continue;
    if (a.ServiceMatiere != 0)
      CreerPartiesClasseService(s, true);
    else
      CreerMiroirsSousService(s, true);
  }
  // Collected again, since the first two passes have added and removed records.
  tous.clear();
  t.Parcourir([&] { return tous.push_back(t.NumeroCourant()), false; });
  for (uint32_t s : tous) {
    if (!t.Existe(s)) continue;
    if (LireServiceOp(s).Professeur != 0) CrochetsService().ServiceCree.Executer(s);
    CrochetsService().ActualiserRelationsPeriodesService.Executer(s);
  }
}

// Field 0 is the Ident of the main service and is converted first. Fields 4 and 5 reach
// CreerSousService in reverse order: 5 is garder and 4 is forcer. An unknown main service or
// sub-subject is refused before CreerSousService, which would otherwise send the reply.
bool CreerSousServiceRecu(TContexteRequete& r) {
  const uint32_t principal = DonnerServiceDeNumero(r.U32(0));
  if (principal == 0 || r.Reference(1) == 0) return false;
  return CreerSousService(principal, r.Reference(1), r.U16(3), true, r.Reference(2), r.U8(5) != 0, r.U8(4) != 0);
}

// Reads a creation request made of a serialized array of co-teacher identifiers followed directly
// by the service record. The length of the array is known only after the formatter has read it, so
// its final position marks where the record starts.
bool CreerServiceRecu(TContexteRequete& r) {
  TTableDomaine& t = r.Table();
  // The whole block, taken from the checked reader: the formatter reads the array, the record
  // follows it.
  const size_t longueur = r.Lecteur().Reste();
  const uint8_t* donnees = r.Lecteur().Prendre(longueur);
  if (donnees == nullptr || longueur == 0) return false;
  TBinaryFormatter formatter;
  formatter.DonnerFlux()->Ecrire(donnees, static_cast<int32_t>(longueur));
  formatter.DonnerFlux()->DefinirPosition(0);
  TTableauIndices idents;
  try {
    TCustomFormatSerialisation::Lire(Mode<TFSComplet>(), &idents, formatter);
  } catch (const Exception&) {
    return false;
  }
  const int64_t position = formatter.DonnerFlux()->Position();
  // The whole 72-byte record must fit behind the array. In a block of 100 bytes, a record starting
  // at 28 is accepted and one at 29 is refused. The sign is tested before the conversion to
  // unsigned, where a negative position would become huge.
  if (position < 0 || uint64_t(position) + 72 > longueur) return false;
  TArticleSerOp a{};
  if (!t.FichierVersArticle(donnees + position, reinterpret_cast<uint8_t*>(&a))) {
    // A reference that did not convert is none; the record is created with what remains.
  }
  std::vector<uint32_t> coEnseignants;
  // The indices start at 1. An identifier that matches no teacher gives 0 and is dropped, and the
  // service is created with the others.
  for (int32_t i = 1; i <= idents.DonnerNombre(); ++i)
    if (const uint32_t p = DonnerReferenceProfesseur(idents.DonnerIndice(i))) coEnseignants.push_back(p);
  return CreerService(a, coEnseignants, true);
}

}  // namespace korvale
