/*
 * Supplies a report-card check with its data from the database: classes, services, pupils, missing
 * appraisals and orientations, and the texts of its rows and choice lists. Records are paired with
 * their place in name order; helpers convert a record number to a place and back, so rows can be
 * sorted by number and turned into text later. Results depend on the selected period and on the
 * session's rights. Several domain functions work on a table's current record, so a search or
 * SurReference must come before the call that reads it.
 */
#include "screens/grades/KorVerificationBulletinDomaine.h"

#include "database/xi/Xi.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ChaineUnicode.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

#include <algorithm>

namespace korvale {

bool AppreciationServiceManquanteDansBase(uint32_t service, uint32_t eleve, int32_t creneau, uint32_t periode,
                                          uint32_t classe) {
  TTableDomaine::TPosition position(TableAppreciation());
  // The emptiness test takes no argument and reads the record the search has just found. The order
  // of the two operands therefore matters: when nothing is found, the short circuit returns true
  // without testing an unrelated record.
  return !RechercherAppreciationService(service, eleve, creneau, periode, classe) || EstAppreciationVide();
}

// Same rule as for a service appraisal: a record that exists but is empty counts as missing, like
// one that was not found.
bool AppreciationGeneraleManquanteDansBase(uint32_t eleve, int32_t genre, uint32_t classe, uint32_t periode) {
  TTableDomaine::TPosition position(TableAppreciation());
  return !RechercherAppreciationGenerale(eleve, genre, classe, periode) || EstAppreciationVide();
}

TDevoirsEleveVerifie DevoirsEleveDansBase(uint32_t service, uint32_t eleve) {
  TDevoirsEleveVerifie d;
  d.Total = int32_t(CompterDevoirsServicePeriode(service));
  d.Notes = int32_t(NombreDevoirsNotesEleveService(service, eleve));
  return d;
}

namespace {

// Every table keeps its records in name order in key 2.
constexpr int32_t kCleNomVerification = 2;

// Returns the record's place in name order, counted from 1, or 0 when there is no such record. A
// place is a rank, so adding or renaming records can shift it; it should not be kept as a lasting
// identifier.
int32_t KorVerificationPosition(const TTableDomaine& table, uint32_t numero) {
  if (numero == 0 || table.Xi() == nullptr || !table.Existe(numero)) return 0;
  return int32_t(DonnerPositionArticleXi(table.Xi(), numero, kCleNomVerification));
}

// Inverse of KorVerificationPosition. Place 0 gives record 0, so an unset field in a row passes
// through as "none".
uint32_t KorVerificationArticle(const TTableDomaine& table, int32_t position) {
  if (position <= 0 || table.Xi() == nullptr) return 0;
  return DonnerArticleALaPositionXi(table.Xi(), uint32_t(position), kCleNomVerification);
}

// The records of a table in name order.
std::vector<uint32_t> KorVerificationParNom(const TTableDomaine& table) {
  std::vector<uint32_t> numeros;
  if (table.Xi() == nullptr) return numeros;
  const uint32_t n = table.Nombre();
  // Places start at 1, hence the inclusive upper bound. A place that yields record 0 is left out
  // of the list.
  for (uint32_t p = 1; p <= n; ++p)
    if (const uint32_t numero = DonnerArticleALaPositionXi(table.Xi(), p, kCleNomVerification)) numeros.push_back(numero);
  return numeros;
}

TDescriptionPeriode KorVerificationPeriode() {
  TDescriptionPeriode d;
  DonnerDatesPeriodeSelectionnee(d);
  return d;
}

// Returns 0 when the session has no teacher record, and callers treat 0 as no teacher at all.
uint32_t KorVerificationProfesseurConnecte() {
  return AvecFicheProfesseur() ? DonnerProfesseurConnecte() : 0;
}

TProfesseurVerifie KorVerificationProfesseur(uint32_t professeur) {
  return {professeur, KorVerificationPosition(TableProfesseur(), professeur)};
}

TClasseVerifiee KorVerificationClasse(uint32_t classe) { return {classe, KorVerificationPosition(TableClasse(), classe)}; }

TEleveVerifie KorVerificationEleve(uint32_t eleve, uint32_t classe) {
  return {eleve, KorVerificationPosition(TableEleve(), eleve), KorVerificationClasse(classe)};
}

std::string KorVerificationLibelleMatiere(uint32_t matiere) {
  std::string libelle;
  // The comma expression stores the label and then yields true as the callback's result. If the
  // callback does not run, the label stays empty.
  TableMatiere().SurReference(matiere, [&] { return libelle = DonnerLibelleMatiere(), true; });
  return libelle;
}

// A class the run takes: not in history, of the selected period's division, and one the
// session may check.
bool KorVerificationClasseRetenue(uint32_t classe) {
  const TArticleClasse a = CopieArticle<TArticleClasse>(TableClasse(), classe);
  if (a.Nom.Lire().empty() || a.Historique != 0) return false;
  // Only the low byte holds the value compared here: 0x0102 would give 2. Classes are filtered for
  // values 1 to 3; with another value the division excludes none.
  const uint8_t decoupage = uint8_t(DonnerDecoupageRangPeriode(PeriodeSelectionnee()) & 0xFF);
  if (decoupage >= 1 && decoupage <= 3 && a.Notation != decoupage) return false;
  if (EstModeAdministration()) return true;
  const uint32_t professeur = KorVerificationProfesseurConnecte();
  // Outside administration mode, a class is taken only if the connected teacher is one of its main
  // teachers, so a session without a teacher gets none.
  return professeur != 0 && EstProfesseurPrincipalDeClasse(professeur, classe);
}

// The levels at `niveau` (a position), or every level but the first record.
std::vector<uint32_t> KorVerificationNiveaux(int32_t niveau) {
  if (niveau != 0) {
    // The parameter is a place, not a record number; a place without a record gives an empty list
    // instead of falling back to the full one.
    const uint32_t n = KorVerificationArticle(TableNiveau(), niveau);
    return n != 0 ? std::vector<uint32_t>{n} : std::vector<uint32_t>{};
  }
  std::vector<uint32_t> niveaux = KorVerificationParNom(TableNiveau());
  // This removes the record numbered 1 wherever its name sorts, not the first element of the list.
  std::erase(niveaux, 1u);
  return niveaux;
}

}  // namespace

// Resolves which subject a service is shown under and which service decides its period. The
// sub-service case is tested first, so a link on a sub-service is not followed. Example: a service
// of subject 7 linked to one of subject 4 gets the place of 4 as its subject and the place of 7 as
// its complement.
TServiceVerifie TSourceVerificationBulletinDomaine::ServiceVerifie(uint32_t service) {
  TServiceVerifie s;
  s.Service = service;
  // For an unknown service the result carries its number and default values elsewhere.
  if (!TableService().Existe(service)) return s;
  const TArticleService a = CopieArticle<TArticleService>(TableService(), service);
  s.Professeur = KorVerificationProfesseur(a.Professeur);
  // The period test below uses this service, which becomes the parent or the linked service in the
  // first two cases.
  uint32_t reference = service;
  if (a.ServiceMatiere == 0) {
    // A sub-service: its main service's subject, its sub-subject as complement.
    reference = a.Pere;
    const TArticleService pere = CopieArticle<TArticleService>(TableService(), a.Pere);
    s.PositionMatiere = KorVerificationPosition(TableMatiere(), pere.Matiere);
    // In a sub-service, Matiere is a number in the sub-subject table, so it must not be looked up
    // among the subjects.
    s.PositionComplement = KorVerificationPosition(TableSousMatiere(), a.Matiere);
  } else if (a.Lien != 0 && TableService().Existe(a.Lien)) {
    // A linked service: the subject of the service it is linked to, its own as complement.
    reference = a.Lien;
    // TexteIdentite needs this flag to know which table the complement's place refers to.
    s.Lie = true;
    s.PositionMatiere =
        KorVerificationPosition(TableMatiere(), CopieArticle<TArticleService>(TableService(), a.Lien).Matiere);
    s.PositionComplement = KorVerificationPosition(TableMatiere(), a.Matiere);
  } else {
    s.PositionMatiere = KorVerificationPosition(TableMatiere(), a.Matiere);
  }
  // Graded in the selected period, and that period is one of the service's division.
  const uint32_t periode = PeriodeSelectionnee();
  s.DansPeriode = EstServiceNoteDansPeriode(reference, periode) && EstPeriodeCompatibleAvecService(reference, periode);
  return s;
}

// A given class is returned if it exists, without the checks on history, division and rights;
// those apply when classes are gathered by level.
std::vector<TClasseVerifiee> TSourceVerificationBulletinDomaine::Classes(uint32_t classe, int32_t niveau) {
  std::vector<TClasseVerifiee> classes;
  if (TableClasse().Xi() == nullptr) return classes;
  if (classe != 0) {
    if (TableClasse().Existe(classe)) classes.push_back(KorVerificationClasse(classe));
    return classes;
  }
  for (uint32_t n : KorVerificationNiveaux(niveau))
    ParcourirClassesDuNiveau(n, [&] {
      // The number is taken from the current record before the other lookups, which then work by
      // number.
      const uint32_t c = TableClasse().NumeroCourant();
      if (KorVerificationClasseRetenue(c)) classes.push_back(KorVerificationClasse(c));
      return false;
    });
  // Classes were gathered level by level; sorting by place puts them in one name order across the
  // levels.
  std::sort(classes.begin(), classes.end(),
            [](const TClasseVerifiee& a, const TClasseVerifiee& b) { return a.Position < b.Position; });
  return classes;
}

// The teacher is given as a place in name order, but the class as a record number.
std::vector<TServiceVerifie> TSourceVerificationBulletinDomaine::ServicesDeProfesseur(int32_t professeur,
                                                                                       uint32_t classe) {
  std::vector<TServiceVerifie> services;
  const uint32_t p = KorVerificationArticle(TableProfesseur(), professeur);
  if (p == 0) return services;
  for (uint32_t s : ListerServicesDeProfesseur(p)) {
    const TArticleService a = CopieArticle<TArticleService>(TableService(), s);
    // With a class, its own services are kept; with 0, services attached to some class are kept
    // and those with Classe 0 are dropped. Services whose record names another teacher are dropped
    // in both cases.
    if (a.Professeur != p || (classe != 0 ? a.Classe != classe : a.Classe == 0)) continue;
    services.push_back(ServiceVerifie(s));
  }
  return services;
}

// Pupils are taken over the dates of the selected period, unlike ElevesDeClasse, which covers the
// school year.
std::vector<TEleveVerifie> TSourceVerificationBulletinDomaine::ElevesDeService(const TServiceVerifie& service) {
  std::vector<TEleveVerifie> eleves;
  const TDescriptionPeriode periode = KorVerificationPeriode();
  const uint32_t classeService = CopieArticle<TArticleService>(TableService(), service.Service).Classe;
  ParcourirElevesDuService(service.Service, periode.Debut, periode.Fin, [&] {
    const uint32_t e = TableEleve().NumeroCourant();
    // A service without a class takes pupils from several classes, so each pupil's last class in
    // the period is used. A pupil with no class there is left out, since the later appraisal
    // searches need one.
    const uint32_t c = classeService != 0 ? classeService : DonnerDerniereClasseDeEleve(e, periode.Debut, periode.Fin);
    if (c != 0) eleves.push_back(KorVerificationEleve(e, c));
    return false;
  });
  return eleves;
}

std::vector<TEleveVerifie> TSourceVerificationBulletinDomaine::ElevesDeClasse(const TClasseVerifiee& classe) {
  std::vector<TEleveVerifie> eleves;
  for (uint32_t e : ListerElevesDeClasse(classe.Classe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()))
    eleves.push_back(KorVerificationEleve(e, classe.Classe));
  return eleves;
}

// The list covers the whole school year; DansPeriode, set by ServiceVerifie, tells which services
// count in the selected period.
std::vector<TServiceVerifie> TSourceVerificationBulletinDomaine::ServicesDeEleve(const TEleveVerifie& eleve) {
  std::vector<TServiceVerifie> services;
  for (uint32_t s :
       ListerServicesDeEleve(eleve.Eleve, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses()))
    services.push_back(ServiceVerifie(s));
  return services;
}

// Tells which parts the class's report card displays. A class without a report card gets the
// default usage.
TUsageBulletinVerification TSourceVerificationBulletinDomaine::Usage(const TClasseVerifiee& classe) {
  TUsageBulletinVerification u;
  const uint32_t bulletin = DonnerBulletinDeClasse(classe.Classe);
  if (bulletin == 0) return u;
  const TArticleBulletin b = CopieArticle<TArticleBulletin>(TableBulletin(), bulletin);
  for (size_t i = 0; i < 3; ++i) {
    // The same index reads two separate arrays: sections for the service appraisals and blocks 0
    // to 2 for the general ones. Block 6 is read apart, below.
    u.Service[i] = b.Sections[i].Affichee != 0;
    u.Generale[i] = b.Blocs[i].Affiche != 0;
  }
  u.CPE = b.Blocs[6].Affiche != 0;
  const std::array<bool, 4> phase = OrientationsDeLaPeriode();
  // The record's phases are read from index 1 while the period's start at 0: k = 0 pairs
  // PhasesOrientation[1] with phase[0]. Both must hold, so a displayed phase outside the selected
  // period is not required.
  for (size_t k = 0; k < 4; ++k) u.Orientation[k] = b.PhasesOrientation[k + 1] != 0 && phase[k];
  return u;
}

// The two slots keep their meaning: if the first teacher does not exist, entry 0 is empty and the
// second stays in entry 1.
std::array<TProfesseurVerifie, 2> TSourceVerificationBulletinDomaine::ProfesseursPrincipaux(
    const TClasseVerifiee& classe) {
  if (!TableClasse().Existe(classe.Classe)) return {};
  const TArticleClasse a = CopieArticle<TArticleClasse>(TableClasse(), classe.Classe);
  const auto principal = [](uint32_t p) {
    return TableProfesseur().Existe(p) ? KorVerificationProfesseur(p) : TProfesseurVerifie{};
  };
  return {principal(a.Professeur1), principal(a.Professeur2)};
}

bool TSourceVerificationBulletinDomaine::EstProfesseurPrincipal(const TProfesseurVerifie& professeur,
                                                                const TClasseVerifiee& classe) {
  return professeur.Professeur != 0 && EstProfesseurPrincipalDeClasse(professeur.Professeur, classe.Classe);
}

bool TSourceVerificationBulletinDomaine::AppreciationServiceManquante(const TServiceVerifie& service,
                                                                     const TEleveVerifie& eleve, int32_t creneau) {
  // The class comes from the pupil, not from the service, so it must be filled even for services
  // that have no class of their own.
  return AppreciationServiceManquanteDansBase(service.Service, eleve.Eleve, creneau, PeriodeSelectionnee(),
                                              eleve.Classe.Classe);
}

bool TSourceVerificationBulletinDomaine::AppreciationGeneraleManquante(const TEleveVerifie& eleve, int32_t genre) {
  return AppreciationGeneraleManquanteDansBase(eleve.Eleve, genre, eleve.Classe.Classe, PeriodeSelectionnee());
}

bool TSourceVerificationBulletinDomaine::OrientationManquante(const TEleveVerifie& eleve, int32_t genre) {
  // Without an open orientation table nothing can be found, so the orientation counts as missing.
  if (TableOrientationEleve().Xi() == nullptr) return true;
  uint32_t nombre = 0;
  // The count is made on the pupil that SurReference makes current. It stays 0, hence missing, if
  // the callback does not run.
  TableEleve().SurReference(eleve.Eleve, [&] { return nombre = DonnerNombreOrientationsEleveDeGenre(uint8_t(genre)), true; });
  return nombre == 0;
}

TDevoirsEleveVerifie TSourceVerificationBulletinDomaine::Devoirs(const TServiceVerifie& service,
                                                                 const TEleveVerifie& eleve) {
  return DevoirsEleveDansBase(service.Service, eleve.Eleve);
}

bool TSourceVerificationBulletinDomaine::DroitSaisieGenerale() {
  const uint32_t professeur = KorVerificationProfesseurConnecte();
  // A session without a teacher record has no entry right here, whatever its mode; the teacher
  // test also avoids asking for the rights of record 0.
  return professeur != 0 && DonnerDroitSaisieProfesseur(professeur, false) != 0;
}

bool TSourceVerificationBulletinDomaine::SessionProfesseur() { return EstModeProfesseur(); }

// Phases are numbered 1 to 4 and stored at index 0 to 3. With no selected period the four entries
// are false.
std::array<bool, 4> TSourceVerificationBulletinDomaine::OrientationsDeLaPeriode() {
  std::array<bool, 4> o{};
  const uint32_t periode = PeriodeSelectionnee();
  for (size_t k = 0; k < 4; ++k) o[k] = periode != 0 && EstPeriodeDeLaPhaseOrientation(periode, uint8_t(k + 1));
  return o;
}

// Turns the places stored in a row back into records and then into text. Texts are returned
// without the TexteBaseVersEcran conversion that the choice lists apply.
std::string TSourceVerificationBulletinDomaine::TexteIdentite(int32_t numeroColonne, const TLigneVerification& l) {
  switch (numeroColonne) {
    case 1: {
      const uint32_t p = KorVerificationArticle(TableProfesseur(), l.PositionProfesseur);
      return p != 0 ? DonnerNomProfesseurDeReference(p, false, 2) : std::string();
    }
    case 2: return DonnerNomClasseDeReference(KorVerificationArticle(TableClasse(), l.PositionClasse));
    case 3: {
      const uint32_t e = KorVerificationArticle(TableEleve(), l.PositionEleve);
      return e != 0 ? DonnerNomEleveDeReference(e, 2) : std::string();
    }
    case 4: {
      std::string texte = KorVerificationLibelleMatiere(KorVerificationArticle(TableMatiere(), l.PositionMatiere));
      // The complement follows the subject after a slash, as in "A / B". For a linked service it
      // is another subject, otherwise a sub-subject; reading the place in the wrong table would
      // show an unrelated name.
      if (l.PositionComplement != 0) {
        const std::string complement =
            l.ServiceLie ? KorVerificationLibelleMatiere(KorVerificationArticle(TableMatiere(), l.PositionComplement))
                         : DonnerNomSousMatiere(KorVerificationArticle(TableSousMatiere(), l.PositionComplement));
        texte += " / " + complement;
      }
      return texte;
    }
    default: return {};
  }
}

// The value of a choice is the level's place, as expected by the level parameter of Classes and
// ChoixClasses.
std::vector<TChoixVerification> TSourceVerificationBulletinDomaine::ChoixNiveaux() {
  std::vector<TChoixVerification> choix;
  for (uint32_t n : KorVerificationNiveaux(0))
    choix.push_back({TexteBaseVersEcran(DonnerNomNiveauDeReference(n, false)),
                     KorVerificationPosition(TableNiveau(), n)});
  return choix;
}

// Here the value is the class's record number, unlike the places given for levels and teachers,
// and fits the class parameter of Classes and ServicesDeProfesseur.
std::vector<TChoixVerification> TSourceVerificationBulletinDomaine::ChoixClasses(int32_t niveau) {
  std::vector<TChoixVerification> choix;
  for (const TClasseVerifiee& c : Classes(0, niveau))
    choix.push_back({TexteBaseVersEcran(DonnerNomClasseDeReference(c.Classe)), int64_t(c.Classe)});
  return choix;
}

std::vector<TChoixVerification> TSourceVerificationBulletinDomaine::ChoixProfesseurs() {
  std::vector<TChoixVerification> choix;
  const uint32_t connecte = KorVerificationProfesseurConnecte();
  // A teacher session without a known teacher gets an empty list; without this return, the filter
  // below would let the other teachers through.
  if (EstModeProfesseur() && connecte == 0) return choix;
  for (uint32_t p : KorVerificationParNom(TableProfesseur())) {
    const TArticleProfesseur a = CopieArticle<TArticleProfesseur>(TableProfesseur(), p);
    // Former teachers are skipped, as are records with neither surname nor first name; one of the
    // two is enough to be listed.
    if (a.Historique != 0 || (a.Nom.Lire().empty() && a.Prenom.Lire().empty())) continue;
    // When a teacher is connected the list is reduced to that person.
    if (connecte != 0 && p != connecte) continue;
    choix.push_back({TexteBaseVersEcran(DonnerNomProfesseurDeReference(p, false, 2)),
                     KorVerificationPosition(TableProfesseur(), p)});
  }
  return choix;
}

}  // namespace korvale
