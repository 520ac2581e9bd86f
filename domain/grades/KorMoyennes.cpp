/*
 * Computes averages of grades for a student, a service, a class, a group or a level, as a trio of
 * plain, weighted and harmonised values. A student's grades are gathered per service into rows,
 * reduced to a service average, then combined into subject or general averages; averages over
 * several students repeat that work with each student made current. The functions share the
 * selected period and the tables' current records, so a caller must set the student, class, group
 * or level that a function reads before calling it. Yearly results come from moving the selection
 * under a guard that restores it. The harmonised value is filled only while its switch is on.
 */
#include "domain/grades/KorMoyennes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"

namespace korvale {

namespace moyennes {

bool Harmonisation() { return ModeHarmonisation() != 0; }

// The three lists a computation fills, harmonised entries only while the switch is on.
struct TListes {
  // The three lists receive their entries in step, but each has its own coefficient, so a service
  // can weigh 3 in the weighted list and 1 in the others.
  TListeNotesMoyenne Brute, Ponderee, Harmonisee;
  TListes() {
    InitialiserListeNotesMoyenne(Brute);
    InitialiserListeNotesMoyenne(Ponderee);
    InitialiserListeNotesMoyenne(Harmonisee);
  }
  // One average per list with its coefficient, scale 20.00, no flag but `bonus`.
  void Ajouter(const TMoyennes& m, TNote coefBrute, TNote coefPonderee, TNote coefHarmonisee, bool bonus = false) {
    // The arguments after the coefficient are, in order: optional grade, bonus, optional service,
    // scale, and whether to bring the grade back to 20. Averages are already out of 20, so that
    // last one stays false.
    AjouterNoteListeNotesMoyenne(m.Brute, coefBrute, false, bonus, false, NOTE_VINGT, false, Brute);
    AjouterNoteListeNotesMoyenne(m.Ponderee, coefPonderee, false, bonus, false, NOTE_VINGT, false, Ponderee);
    if (Harmonisation())
      AjouterNoteListeNotesMoyenne(m.Harmonisee, coefHarmonisee, false, bonus, false, NOTE_VINGT, false, Harmonisee);
  }
  void Ajouter(const TMoyennes& m, bool bonus = false) { Ajouter(m, NOTE_UN, NOTE_UN, NOTE_UN, bonus); }
};

// `false` makes the engine ignore the coefficients stored in the list, and the two factors of 1
// leave the best and worst grades as they are.
TNote MoyenneSimple(const TListeNotesMoyenne& l) { return CalculerMoyenne(l, false, NOTE_UN, NOTE_UN, 0); }
TNote MoyennePonderee(const TListeNotesMoyenne& l, uint8_t arrondi) {
  return CalculerMoyenne(l, true, NOTE_UN, NOTE_UN, arrondi);
}
// The plain means of the three lists (the harmonised one while the switch is on).
TMoyennes MoyennesSimples(const TListes& l) {
  TMoyennes m;
  m.Brute = MoyenneSimple(l.Brute);
  m.Ponderee = MoyenneSimple(l.Ponderee);
  if (Harmonisation()) m.Harmonisee = MoyenneSimple(l.Harmonisee);
  return m;
}

const TDescriptionPeriode& Selection() { return DescriptionSelection(); }
uint32_t NumeroEleveCourant() { return TableEleve().NumeroCourant(); }

// Runs `calcul` with each student of `eleves` current; what every student's grades ask of an
// assignment's services is answered once for them all.
template <typename F>
void PourChaqueEleve(const std::vector<uint32_t>& eleves, F&& calcul) {
  // This object is not named again: it works by being alive during the loop. Declared inside the
  // loop, it would lose its answers between students.
  TReponsesServiceAvecPeriode reponses;
  for (uint32_t eleve : eleves) TableEleve().SurReference(eleve, [&] { return calcul(eleve), false; });
}
// `t` must be the table that the walk moves, because the numbers are read from its current record.
// Returning false continues the walk to its end. Taking the numbers first lets callers do work
// that moves the same table without disturbing the walk.
std::vector<uint32_t> Collecter(const std::function<bool(const std::function<bool()>&)>& parcours, TTableDomaine& t) {
  std::vector<uint32_t> numeros;
  parcours([&] { return numeros.push_back(t.NumeroCourant()), false; });
  return numeros;
}
// Membership is judged over the selected dates, so the same class can give different students when
// the selection changes. Class 0 gives an empty list.
std::vector<uint32_t> ElevesDeClasse(uint32_t classe) {
  if (classe == 0) return {};
  return Collecter([&](const auto& f) { return ParcourirElevesDeClasse(classe, false, Selection().Debut, Selection().Fin, f); },
                   TableEleve());
}
std::vector<uint32_t> ElevesDeGroupe(uint32_t groupe) {
  if (groupe == 0) return {};
  return Collecter([&](const auto& f) { return ParcourirElevesDeGroupe(groupe, false, Selection().Debut, Selection().Fin, f); },
                   TableEleve());
}
std::vector<uint32_t> ElevesDuService(uint32_t service) {
  return Collecter([&](const auto& f) { return ParcourirElevesDuService(service, Selection().Debut, Selection().Fin, f); },
                   TableEleve());
}

// ---- The work table of a service computation ----
// Key: subject, sub-subject, group, teacher (unsigned, unique).
using TCleLigne = std::array<uint32_t, 4>;
// `ParSousService` decides how the row is used. When true, the row is reduced to one average that
// enters the service's average with `Coefficient`; when false, its grades go up one by one and the
// row's coefficient, factors and rounding are not used.
struct TLigneMoyennes {
  bool ParSousService = false, ServiceFacultatif = false;
  TNote Coefficient = NOTE_UN, FacteurMeilleure = NOTE_UN, FacteurPire = NOTE_UN;
  uint8_t Arrondi = 0;
  TMoyennes Moyennes;
  TListeNotesMoyenne Notes, NotesHarmonisees;
};
using TTableMoyennesServices = std::map<TCleLigne, TLigneMoyennes>;

// The row of service `g`, made with its period settings when it is new.
TLigneMoyennes& LigneDuService(TTableMoyennesServices& table, uint32_t g, const TArticleService& a) {
  // A sub-service is filed under its parent's subject. A main service of subject 12 gets the key
  // {12, 0, group, teacher}; its sub-service of subject 30 gets {12, 30, group, teacher}.
  uint32_t matiere = a.Matiere, sousMatiere = 0;
  if (a.ServiceMatiere == 0) {
    TArticleService pere{};
    LireService(DonnerServiceDeNumero(a.Pere), pere);
    matiere = pere.Matiere;
    sousMatiere = a.Matiere;
  }
  // Services with the same four values, such as linked ones, share a row. The first to arrive
  // fixes the row's settings, and later ones only add grades, so the order given by
  // ServicesRassembles matters.
  const auto [it, nouvelle] = table.try_emplace(TCleLigne{matiere, sousMatiere, a.Groupe, a.Professeur});
  TLigneMoyennes& ligne = it->second;
  if (nouvelle) {
    ligne.ParSousService = DonnerMoyenneDesSousServicesCourant(g);
    ligne.ServiceFacultatif = DonnerParametrePeriodeServiceCourant(g) != 0;
    ligne.Coefficient = DonnerCoefficientSousServiceCourant(g);
    ligne.FacteurMeilleure = DonnerCoefficientMeilleureNoteCourant(g);
    ligne.FacteurPire = DonnerCoefficientMoinsBonneNoteCourant(g);
    ligne.Arrondi = DonnerArrondiElevePeriodeServiceCourant(g);
    InitialiserListeNotesMoyenne(ligne.Notes);
    InitialiserListeNotesMoyenne(ligne.NotesHarmonisees);
  }
  return ligne;
}

// The student's grades of service `g`'s assignments appended to the row.
void AjouterNotesDuService(TLigneMoyennes& ligne, uint32_t g, uint32_t classe) {
  const uint32_t eleve = NumeroEleveCourant();
  // A student whom the service does not concern in these dates leaves one undefined entry with
  // coefficient 1 in the row, and the assignments are not walked.
  if (!EstEleveConcerneParServicePeriode(g, classe, Selection().Debut, Selection().Fin)) {
    AjouterNoteListeNotesMoyenne(NOTE_NON_DEFINIE, NOTE_UN, false, false, false, NOTE_VINGT, false, ligne.Notes);
    if (Harmonisation())
      AjouterNoteListeNotesMoyenne(NOTE_NON_DEFINIE, NOTE_UN, false, false, false, NOTE_VINGT, false,
                                   ligne.NotesHarmonisees);
    return;
  }
  TOptionsDevoirsDuService options;
  // ServicesRassembles already lists the sub-services and linked services, and each gets its own
  // call. Letting this walk include them as well would count their grades twice.
  options.AvecSousServices = false;
  options.AvecServicesLies = false;
  TNotesDevoirsDansClasse notes(eleve, classe);
  const bool harmonisation = Harmonisation();
  ParcourirArticlesDevoirsDuService(g, options, [&](uint32_t devoir, const TArticleDevoir& d) {
    TNote note = NOTE_AUCUNE;
    // An assignment that yields no grade for this student in this class is skipped without an
    // entry. Returning false moves on to the next assignment.
    if (!notes.Donner(devoir, d, note)) return false;
    // The bonus mark counts only on an optional assignment: Facultatif 1 with Bonus 0 is optional,
    // 1 with 1 is bonus, and 0 with 1 is an ordinary grade. The two flags are never both true.
    const bool facultatif = d.Facultatif != 0 && d.Bonus == 0, bonus = d.Facultatif != 0 && d.Bonus != 0;
    AjouterNoteListeNotesMoyenne(note, d.Coefficient, facultatif, bonus, ligne.ServiceFacultatif, d.Bareme,
                                 d.RamenerSur20 != 0, ligne.Notes);
    if (harmonisation)
      AjouterNoteListeNotesMoyenne(CalculerNoteHarmonisee(note, devoir), d.Coefficient, facultatif, bonus,
                                   ligne.ServiceFacultatif, d.Bareme, d.RamenerSur20 != 0, ligne.NotesHarmonisees);
    return false;
  });
}

// S, its sub-services, the main services linked to it (each with its own sub-services).
std::vector<uint32_t> ServicesRassembles(uint32_t service, bool avecSousServices, bool avecServicesLies) {
  // The requested service comes first, so its settings win in a shared row. With sub-services 11
  // and 12 under 10, and a linked 20 that has 21, the result is 10, 11, 12, 20, 21.
  std::vector<uint32_t> services{service};
  const auto ajouterSous = [&](uint32_t s) {
    if (!avecSousServices) return;
    for (uint32_t sous : ListerSousServices(s)) services.push_back(sous);
  };
  ajouterSous(service);
  if (avecServicesLies)
    for (uint32_t lie : Collecter([&](const auto& f) { return ParcourirServicesLies(service, f); }, TableService())) {
      services.push_back(lie);
      ajouterSous(lie);
    }
  return services;
}

// The class whose settings a student's computation reads: the one given, the service's, or the
// student's class at the selection's last day.
uint32_t ClasseDeReference(uint32_t service, uint32_t classe) {
  // The last fallback depends on the current student and on the selection's end date, so this must
  // be called before the selection is moved to another period.
  if (classe != 0) return classe;
  TArticleService a{};
  if (LireService(service, a) && a.Classe != 0) return a.Classe;
  return DonnerClasseDeEleveALaDate(NumeroEleveCourant(), Selection().Fin);
}

// The periods of the base's division.
std::vector<uint32_t> PeriodesDuDecoupage() {
  // Division 1 gives three periods and division 2 gives two. Any other value gives period 6 alone,
  // which MoyennesAnnuelles selects as the whole year.
  switch (ParametresBase().DecoupageParDefaut) {
    case 1: return {1, 2, 3};
    case 2: return {4, 5};
    default: return {6};
  }
}

// A yearly average: `periode` computed for each period of the division (the year period with
// kind 1), weighted by the class's period coefficient; `arrondiPeriode` rounds each period's
// weighted result first (none: 0xFF).
template <typename F>
TMoyennes MoyennesAnnuelles(uint32_t classe, uint8_t arrondiAnnuel, TListeNotesMoyenne* liste, F&& periode,
                            bool arrondirPeriodes) {
  TListes l;
  {
    // The guard sits in an inner block so that the caller's selection is back before the final
    // means are taken, whichever periods were selected in the loop.
    TSelectionPeriodeSauvee garde;
    for (uint32_t p : PeriodesDuDecoupage()) {
      SelectionnerPeriode(p == 6 ? 1 : 2, p);
      TMoyennes m = periode();
      // Period averages of 12, 14 and 10 with coefficients 1, 1 and 2 give (12 + 14 + 20) / 4 =
      // 11.50 weighted. The plain value stays (12 + 14 + 10) / 3 = 12.00, since MoyenneSimple
      // ignores coefficients.
      const TNote coefficient = p == 6 ? NOTE_UN : DonnerValeurPeriodeDeClasse(classe, p);
      // Only the weighted value is rounded, and before it enters the list, so the yearly average
      // is built from the rounded period averages. General averages ask for this; service averages
      // do not.
      if (arrondirPeriodes) ArrondirNote(m.Ponderee, DonnerIndicateurPeriodeDeClasse(classe, p));
      l.Ajouter(m, coefficient, coefficient, coefficient);
    }
  }
  TMoyennes r;
  r.Brute = MoyenneSimple(l.Brute);
  r.Ponderee = MoyennePonderee(l.Ponderee, arrondiAnnuel);
  if (Harmonisation()) r.Harmonisee = MoyennePonderee(l.Harmonisee, arrondiAnnuel);
  // The caller's list gets the weighted entries, one per period, with any period rounding already
  // applied.
  if (liste != nullptr) CopierListeNotesMoyenne(l.Ponderee, *liste);
  return r;
}

// The student's general averages over main services `services`.
TMoyennes MoyennesGenerales(const std::vector<uint32_t>& services, uint32_t professeur, uint32_t classe,
                            bool coefficientsDeRepli, bool pondererHarmonisee, uint8_t arrondi) {
  TMoyennes r;
  if (services.empty()) return r;
  // Reading services and coefficients moves these tables' current records, so both positions are
  // kept for the caller.
  TTableDomaine::TPosition pServices(TableService()), pCoefficients(TableCoefficient());
  const uint32_t periode = PeriodeSelectionnee();
  const uint32_t jeu = DonnerJeuCoefficientEleve(periode);
  TListes l;
  for (uint32_t s : services) {
    TArticleService a{};
    // Sub-services are passed over here, as their grades already reach the average through their
    // main service.
    if (!LireService(s, a) || a.ServiceMatiere == 0) continue;
    const bool o = DonnerOptionServicePrincipal(s) != 0;
    // Only the weighted list receives the service's coefficient from the student's coefficient
    // set. A service marked optional enters all three lists as a bonus.
    l.Ajouter(CalculerMoyennesEleveDansService(s, professeur, classe), NOTE_UN, DonnerCoefficientDuService(s, jeu, periode),
              NOTE_UN, o);
  }
  r.Brute = MoyenneSimple(l.Brute);
  // When several services are present but their coefficients add up to 0, each real average is
  // given coefficient 1 in place of a division by zero weight: 10.00 and 14.00, both at 0, then
  // give 12.00. A single entry is left as it is.
  if (coefficientsDeRepli && l.Ponderee.nombre > 1 && l.Ponderee.nombreNormales > 0 &&
      DonnerSommeCoefficients(l.Ponderee) == 0)
    for (TEntreeNoteMoyenne& e : l.Ponderee.entrees)
      if (EstEntreeNoteReelle(e)) e.coefficient = NOTE_UN;
  r.Ponderee = MoyennePonderee(l.Ponderee, arrondi);
  // Harmonised entries all carry coefficient 1, so this choice does not bring the services'
  // coefficients in; it decides whether the rounding is passed on.
  if (Harmonisation())
    r.Harmonisee = pondererHarmonisee ? MoyennePonderee(l.Harmonisee, arrondi) : MoyenneSimple(l.Harmonisee);
  return r;
}

// The current student's main services in the selection that `garder` keeps.
std::vector<uint32_t> ServicesDeEleve(const std::function<bool(const TArticleService&)>& garder) {
  std::vector<uint32_t> services;
  for (uint32_t s : ListerServicesDeEleve(NumeroEleveCourant(), Selection().Debut, Selection().Fin)) {
    TArticleService a{};
    if (LireService(s, a) && garder(a)) services.push_back(s);
  }
  return services;
}
bool DeMatieres(const TArticleService& a, const std::vector<uint32_t>& matieres, uint32_t professeur) {
  // Professor 0 accepts any teacher. A sub-service is refused even when its own subject is in the
  // list.
  return a.ServiceMatiere != 0 && (professeur == 0 || a.Professeur == professeur) &&
         std::find(matieres.begin(), matieres.end(), a.Matiere) != matieres.end();
}

// Averages over students, each computed by `calcul` with the student current; the weighted
// list is averaged by `moyenne`, the rank of `interesse` taken on it.
template <typename F>
TMoyennes MoyennesDesEleves(const std::vector<uint32_t>& eleves, F&& calcul, bool bonus,
                            const std::function<TNote(const TListeNotesMoyenne&)>& moyenne, uint32_t interesse,
                            int32_t* rang, TListeNotesMoyenne* liste) {
  TListes l;
  // Stays undefined when the student of interest is not among `eleves`; the rank is then asked for
  // an undefined grade.
  TNote sienne = NOTE_NON_DEFINIE;
  PourChaqueEleve(eleves, [&](uint32_t eleve) {
    const TMoyennes m = calcul(eleve);
    l.Ajouter(m, bonus);
    if (eleve == interesse) sienne = m.Ponderee;
  });
  TMoyennes r = MoyennesSimples(l);
  // Replaces the plain mean just computed for the weighted list by the caller's rule, which may
  // add rounding. The other two values stay plain means.
  r.Ponderee = moyenne(l.Ponderee);
  if (rang != nullptr) *rang = interesse == 0 ? 0 : DonnerRangNote(sienne, NOTE_VINGT, l.Ponderee);
  if (liste != nullptr) {
    // The output list is emptied first and rebuilt with coefficient 1 and no bonus flag, so the
    // averages of an optional service are handed over as ordinary grades.
    InitialiserListeNotesMoyenne(*liste);
    for (const TEntreeNoteMoyenne& e : l.Ponderee.entrees)
      AjouterNoteListeNotesMoyenne(e.note, NOTE_UN, false, false, false, NOTE_VINGT, false, *liste);
  }
  return r;
}

TMoyennes MoyennesClasseOuGroupeService(uint32_t service, const std::vector<uint32_t>& eleves, bool groupe,
                                        uint32_t interesse, int32_t* rang, TListeNotesMoyenne* liste) {
  const bool o = DonnerOptionServicePrincipal(service) != 0;
  const uint8_t arrondi = DonnerArrondiClassePeriodeServiceCourant(service);
  // The class is read once, before students are walked. A group can mix classes, so there each
  // student is computed with their own class at the selection's last day.
  const uint32_t classe = groupe ? 0 : TableClasse().NumeroCourant();
  return MoyennesDesEleves(
      eleves,
      [&](uint32_t eleve) {
        const uint32_t c = groupe ? DonnerClasseDeEleveALaDate(eleve, Selection().Fin) : classe;
        return CalculerMoyennesEleveDansService(service, 0, c);
      },
      o, [arrondi](const TListeNotesMoyenne& l) { return MoyennePonderee(l, arrondi); }, interesse, rang, liste);
}

const std::function<TNote(const TListeNotesMoyenne&)> MOYENNE_SIMPLE = [](const TListeNotesMoyenne& l) {
  return MoyenneSimple(l);
};

// The class has a main service of one of `matieres` taught by `professeur` (0: anyone).
bool ClasseAServiceDeMatieres(uint32_t classe, const std::vector<uint32_t>& matieres, uint32_t professeur) {
  // The walk stops at the first service for which the callback returns true, and that result
  // becomes the answer. Class 0 is refused without a walk.
  return classe != 0 &&
         ParcourirServicesDeClasse(classe, true, [&] { return DeMatieres(ServiceCourant(), matieres, professeur); });
}
TMoyennes MoyennesClasseMatieres(uint32_t classe, const std::vector<uint32_t>& matieres, uint32_t professeur) {
  // A class that does not teach these subjects gets the initial averages at once, without
  // computing each of its students.
  if (!ClasseAServiceDeMatieres(classe, matieres, professeur)) return {};
  return MoyennesDesEleves(
      ElevesDeClasse(classe),
      [&](uint32_t) { return CalculerMoyennesEleveMatieres(matieres, professeur, classe); }, false, MOYENNE_SIMPLE, 0,
      nullptr, nullptr);
}

// With the selection covering the whole year.
template <typename F>
TMoyennes SurAnnee(F&& calcul) {
  TSelectionPeriodeSauvee garde;
  // The period number is kept and only the kind becomes 1. CalculerMoyennesEleveDansService then
  // takes its yearly path for each service below. The guard restores the selection after `calcul`
  // has returned its result.
  SelectionnerPeriode(1, PeriodeSelectionnee());
  return calcul();
}

}  // namespace moyennes

using namespace moyennes;

TMoyennes CalculerMoyennesEleveService(uint32_t service, uint32_t professeur, uint32_t classe, bool avecSousServices,
                                       bool avecServicesLies) {
  // Professor 0 must become an empty list, which means no filter. A list holding 0 would keep only
  // services whose teacher number is 0.
  return CalculerMoyennesEleveService(service, professeur != 0 ? std::vector<uint32_t>{professeur} : std::vector<uint32_t>{},
                                      classe, avecSousServices, avecServicesLies);
}

TMoyennes CalculerMoyennesEleveService(uint32_t service, const std::vector<uint32_t>& professeurs, uint32_t classe,
                                       bool avecSousServices, bool avecServicesLies) {
  TMoyennes r;
  TArticleService s{};
  if (!LireService(service, s) ||
      !EstEleveConcerneParServicePeriode(service, classe, Selection().Debut, Selection().Fin))
    return r;
  // Gathering grades walks these four tables. Their positions are kept so that callers which are
  // themselves walking services are not disturbed.
  TTableDomaine::TPosition pServices(TableService()), pDevoirs(TableDevoir()),
      pRelations(TableRelationDevoirService()), pNotes(TableNoteDEleve());
  const uint8_t arrondi = DonnerArrondiElevePeriodeServiceCourant(service);

  TTableMoyennesServices table;
  // The teacher filter is applied to each gathered service separately, so a sub-service taught by
  // someone else drops out even when its main service stays.
  for (uint32_t g : ServicesRassembles(service, avecSousServices, avecServicesLies)) {
    TArticleService a{};
    if (!LireService(g, a) ||
        (!professeurs.empty() && std::find(professeurs.begin(), professeurs.end(), a.Professeur) == professeurs.end()))
      continue;
    AjouterNotesDuService(LigneDuService(table, g, a), g, classe);
  }

  TListes l;
  for (auto& [cle, ligne] : table) {
    // Here grades are pooled, so a row with more grades weighs more. Rows {8, 10} and {15}, all at
    // coefficient 1, give 33 / 3 = 11.00, whereas averaging each row first gives 9 and 15, hence
    // 12.00.
    if (!ligne.ParSousService) {
      AjouterNotesFiltreesListeNotesMoyenne(ligne.Notes, l.Brute, true, true, true, true, false);
      AjouterNotesFiltreesListeNotesMoyenne(ligne.Notes, l.Ponderee, true, true, true, true, false);
      if (Harmonisation())
        AjouterNotesFiltreesListeNotesMoyenne(ligne.NotesHarmonisees, l.Harmonisee, true, true, true, true, false);
      continue;
    }
    TMoyennes& m = ligne.Moyennes;
    m.Brute = CalculerMoyenne(ligne.Notes, false, NOTE_UN, NOTE_UN, 0);
    // The row's best and worst grade factors act inside the row, before its average is weighed
    // against the others. Sub-service averages of 12 and 15 with coefficients 1 and 2 then give
    // (12 + 30) / 3 = 14.00.
    m.Ponderee = CalculerMoyenne(ligne.Notes, true, ligne.FacteurMeilleure, ligne.FacteurPire, ligne.Arrondi);
    if (Harmonisation())
      m.Harmonisee =
          CalculerMoyenne(ligne.NotesHarmonisees, true, ligne.FacteurMeilleure, ligne.FacteurPire, ligne.Arrondi);
    l.Ajouter(m, NOTE_UN, ligne.Coefficient, ligne.Coefficient);
  }

  // With pooled grades the factors have not been applied yet, so they are applied once over the
  // whole weighted list, before its average is taken. When the service averages by sub-service,
  // its rows have already used theirs.
  if (s.ServiceMatiere != 0 && !DonnerMoyenneDesSousServicesCourant(service))
    AppliquerFacteursMeilleurePireNote(l.Ponderee, DonnerCoefficientMeilleureNoteCourant(service),
                                       DonnerCoefficientMoinsBonneNoteCourant(service));
  r.Brute = CalculerMoyenne(l.Brute, false, NOTE_UN, NOTE_UN, 0);
  r.Ponderee = CalculerMoyenne(l.Ponderee, true, NOTE_UN, NOTE_UN, arrondi);
  if (Harmonisation()) r.Harmonisee = CalculerMoyenne(l.Harmonisee, true, NOTE_UN, NOTE_UN, 0);
  // The student's bonus is applied last, on the rounded weighted average alone, and the result is
  // not rounded again. It is looked up for the selected period, so a yearly average takes in each
  // period's own bonus.
  r.Ponderee = AppliquerAjustementNote(r.Ponderee, DonnerBonusEleveService(NumeroEleveCourant(), service, PeriodeSelectionnee(), false));
  return r;
}

TMoyennes CalculerMoyennesAnnuellesEleveService(uint32_t service, uint32_t professeur, uint32_t classe,
                                                TListeNotesMoyenne* liste) {
  return CalculerMoyennesAnnuellesEleveService(
      service, professeur != 0 ? std::vector<uint32_t>{professeur} : std::vector<uint32_t>{}, classe, liste);
}

TMoyennes CalculerMoyennesAnnuellesEleveService(uint32_t service, const std::vector<uint32_t>& professeurs,
                                                uint32_t classe, TListeNotesMoyenne* liste) {
  // The class and the yearly rounding are worked out as arguments, before the selection starts
  // moving. The callback calls the period computation directly: going through
  // CalculerMoyennesEleveDansService would recurse without end when the division is the whole
  // year.
  return MoyennesAnnuelles(
      ClasseDeReference(service, classe), DonnerArrondiEleveAnnuel(service), liste,
      [&] { return CalculerMoyennesEleveService(service, professeurs, classe, true, true); }, false);
}

TMoyennes CalculerMoyennesEleveServicePeriode(uint32_t service, uint32_t professeur, uint32_t classe, uint8_t genre,
                                              uint32_t periode) {
  TSelectionPeriodeSauvee garde;
  SelectionnerPeriode(genre, periode);
  return CalculerMoyennesEleveService(service, professeur, classe, true, true);
}

TMoyennes CalculerMoyennesEleveDansService(uint32_t service, uint32_t professeur, uint32_t classe) {
  // Selection kind 1 is the whole year, computed from the periods of the division; other kinds use
  // the grades of the selected dates directly.
  if (GenreSelectionPeriode() == 1) return CalculerMoyennesAnnuellesEleveService(service, professeur, classe);
  return CalculerMoyennesEleveService(service, professeur, classe, true, true);
}

TMoyennes CalculerMoyennesGeneralesEleveServices(const std::vector<uint32_t>& services, uint32_t professeur,
                                                 uint32_t classe) {
  // This path enables the fallback to coefficient 1 and passes 0 as rounding.
  // CalculerMoyennesGeneralesEleve does neither: it passes the class's rounding and leaves zero
  // coefficients alone.
  return MoyennesGenerales(services, professeur, classe, true, false, 0);
}

TMoyennes CalculerMoyennesGeneralesEleve(uint32_t professeur, uint32_t classe) {
  // With a class given, its own services and those without a class (group services) are kept. A
  // student who moved from class 7 to class 5 is thus averaged for class 5 without class 7's
  // services.
  const std::vector<uint32_t> services =
      ServicesDeEleve([classe](const TArticleService& a) { return classe == 0 || a.Classe == 0 || a.Classe == classe; });
  const uint32_t c = classe != 0 ? classe : DonnerClasseDeEleveALaDate(NumeroEleveCourant(), Selection().Fin);
  return MoyennesGenerales(services, professeur, classe, false, true,
                           DonnerIndicateurPeriodeDeClasse(c, PeriodeSelectionnee()));
}

TMoyennes CalculerMoyennesGeneralesAnnuellesEleve(uint32_t professeur, uint32_t classe, TListeNotesMoyenne* liste) {
  const uint32_t c = classe != 0 ? classe : DonnerClasseDeEleveALaDate(NumeroEleveCourant(), Selection().Fin);
  return MoyennesAnnuelles(
      c, DonnerIndicateurPeriodeDeClasse(c, 0), liste,
      [&] { return CalculerMoyennesGeneralesEleve(professeur, classe); }, true);
}

TMoyennes CalculerMoyennesEleveMatieres(const std::vector<uint32_t>& matieres, uint32_t professeur, uint32_t classe) {
  return CalculerMoyennesGeneralesEleveServices(
      ServicesDeEleve([&](const TArticleService& a) { return DeMatieres(a, matieres, professeur); }), professeur,
      classe);
}
TMoyennes CalculerMoyennesEleveMatiere(uint32_t matiere, uint32_t professeur, uint32_t classe) {
  return CalculerMoyennesEleveMatieres({matiere}, professeur, classe);
}
TMoyennes CalculerMoyennesAnnuellesEleveMatiere(uint32_t matiere, uint32_t professeur, uint32_t classe) {
  // Here each service is averaged over the year first and the services are combined afterwards.
  // CalculerMoyennesGeneralesAnnuellesEleve works the other way round, averaging the periods'
  // general averages, so the two need not agree.
  return SurAnnee([&] { return CalculerMoyennesEleveMatiere(matiere, professeur, classe); });
}
TMoyennes CalculerMoyennesAnnuellesEleveMatieres(const std::vector<uint32_t>& matieres, uint32_t professeur,
                                                 uint32_t classe) {
  return SurAnnee([&] { return CalculerMoyennesEleveMatieres(matieres, professeur, classe); });
}

TMoyennes CalculerMoyennesService(uint32_t professeur, uint32_t classe) {
  // Read before the students are walked, because each computation reads other services. The caller
  // must have made the service current.
  const uint32_t service = TableService().NumeroCourant();
  return MoyennesDesEleves(
      ElevesDuService(service), [&](uint32_t) { return CalculerMoyennesEleveDansService(service, professeur, classe); },
      false, MOYENNE_SIMPLE, 0, nullptr, nullptr);
}

TMoyennes CalculerMoyennesClasseService(uint32_t service, uint32_t eleve, int32_t* rang, TListeNotesMoyenne* liste) {
  // Works on the current class, which the caller must set; the group variant below reads the
  // current group in the same way.
  return MoyennesClasseOuGroupeService(service, ElevesDeClasse(TableClasse().NumeroCourant()), false, eleve, rang,
                                       liste);
}
TMoyennes CalculerMoyennesGroupeService(uint32_t service, uint32_t eleve, int32_t* rang, TListeNotesMoyenne* liste) {
  return MoyennesClasseOuGroupeService(service, ElevesDeGroupe(TableGroupe().NumeroCourant()), true, eleve, rang,
                                       liste);
}
TMoyennes CalculerMoyennesClasseServicePeriode(uint32_t service, uint32_t periode, uint8_t genre,
                                              TListeNotesMoyenne* liste) {
  TSelectionPeriodeSauvee garde;
  SelectionnerPeriode(genre, periode);
  return CalculerMoyennesClasseService(service, 0, nullptr, liste);
}

TMoyennes CalculerMoyennesGeneralesClasse(uint32_t professeur, uint32_t eleve, int32_t* rang) {
  const uint32_t classe = TableClasse().NumeroCourant();
  return MoyennesDesEleves(
      ElevesDeClasse(classe), [&](uint32_t) { return CalculerMoyennesGeneralesEleve(professeur, classe); }, false,
      MOYENNE_SIMPLE, eleve, rang, nullptr);
}
TMoyennes CalculerMoyennesGeneralesClassePeriode(uint32_t professeur, uint32_t periode) {
  TSelectionPeriodeSauvee garde;
  SelectionnerPeriode(2, periode);
  return CalculerMoyennesGeneralesClasse(professeur, 0, nullptr);
}

TMoyennes CalculerMoyennesClasseMatiere(uint32_t matiere, uint32_t professeur) {
  return MoyennesClasseMatieres(TableClasse().NumeroCourant(), {matiere}, professeur);
}
TMoyennes CalculerMoyennesClasseMatieres(const std::vector<uint32_t>& matieres, uint32_t professeur) {
  return MoyennesClasseMatieres(TableClasse().NumeroCourant(), matieres, professeur);
}
TMoyennes CalculerMoyennesAnnuellesClasseService(uint32_t service) {
  return SurAnnee([&] { return CalculerMoyennesClasseService(service, 0); });
}
TMoyennes CalculerMoyennesAnnuellesGroupeService(uint32_t service) {
  return SurAnnee([&] { return CalculerMoyennesGroupeService(service, 0); });
}

TMoyennes CalculerMoyennesAnnuellesClasseMatiere(uint32_t matiere, uint32_t professeur) {
  return SurAnnee([&] { return CalculerMoyennesClasseMatiere(matiere, professeur); });
}

TMoyennes CalculerMoyennesGroupeMatiere(uint32_t matiere, uint32_t professeur) {
  const uint32_t groupe = TableGroupe().NumeroCourant();
  std::vector<uint32_t> eleves;
  ParcourirServicesDeGroupe(groupe, false, [&] {
    const TArticleService& a = ServiceCourant();
    // Only services without a class count as the group's. A student found in several of them is
    // added once and so weighs once in the average.
    if (a.Classe == 0 && DeMatieres(a, {matiere}, professeur))
      for (uint32_t e : ElevesDuService(TableService().NumeroCourant()))
        if (std::find(eleves.begin(), eleves.end(), e) == eleves.end()) eleves.push_back(e);
    return false;
  });
  return MoyennesDesEleves(
      eleves,
      [&](uint32_t eleve) {
        // The students come from the group's services, but each average covers all of that
        // student's services in the subject, including those outside the group.
        return CalculerMoyennesEleveMatiere(matiere, professeur, DonnerClasseDeEleveALaDate(eleve, Selection().Fin));
      },
      false, MOYENNE_SIMPLE, 0, nullptr, nullptr);
}

TMoyennes CalculerMoyennesNiveauMatiereParClasse(uint32_t matiere, uint32_t professeur) {
  TListes l;
  ParcourirClassesDuNiveau(TableNiveau().NumeroCourant(), [&] {
    // Each class counts once whatever its size: 30 students averaging 10 and 10 students averaging
    // 14 give 12.00 here, while the per-student variant gives (300 + 140) / 40 = 11.00.
    l.Ajouter(CalculerMoyennesClasseMatiere(matiere, professeur));
    return false;
  });
  return MoyennesSimples(l);
}

TMoyennes CalculerMoyennesNiveauFamille(uint32_t famille, uint32_t professeur) {
  std::vector<uint32_t> matieres;
  TableMatiere().Parcourir([&] {
    // The subjects are gathered once, as they are the same for each class. A family without
    // subjects leaves the list empty, so no class matches and each adds only initial averages.
    if (MatiereCourante().MetaMatiere == famille) matieres.push_back(TableMatiere().NumeroCourant());
    return false;
  });
  TListes l;
  ParcourirClassesDuNiveau(TableNiveau().NumeroCourant(), [&] {
    l.Ajouter(CalculerMoyennesClasseMatieres(matieres, professeur));
    return false;
  });
  return MoyennesSimples(l);
}

TMoyennes CalculerMoyennesNiveauMatiereParEleve(uint32_t matiere, uint32_t professeur) {
  TListes l;
  const std::vector<uint32_t> classes =
      Collecter([](const auto& f) { return ParcourirClassesDuNiveau(TableNiveau().NumeroCourant(), f); }, TableClasse());
  // The classes are listed before any student is computed, so the walk over the level is finished
  // by then. Classes without the subject are skipped and their students add no entry.
  for (uint32_t classe : classes) {
    if (!ClasseAServiceDeMatieres(classe, {matiere}, professeur)) continue;
    PourChaqueEleve(ElevesDeClasse(classe), [&](uint32_t) {
      l.Ajouter(CalculerMoyennesEleveMatiere(matiere, professeur, classe));
    });
  }
  return MoyennesSimples(l);
}

TExtremesMoyennes DonnerExtremesMoyennesService(uint32_t service) {
  TListes l;
  PourChaqueEleve(ElevesDuService(service),
                  [&](uint32_t) { l.Ajouter(CalculerMoyennesEleveDansService(service, 0, 0)); });
  // The engine's maximum is 0.00 when no entry holds a real grade: that is "none" (-1), while a
  // real best average of 0.00 stays 0.00.
  const auto maximum = [](const TListeNotesMoyenne& liste) {
    // The test looks for a real grade among the entries, not at the maximum's value, which is 0.00
    // in both cases.
    const bool reelle = std::any_of(liste.entrees.begin(), liste.entrees.end(), EstEntreeNoteReelle);
    return reelle ? DonnerNoteMaximale(liste) : NOTE_NON_DEFINIE;
  };
  TExtremesMoyennes r;
  r.Minimum.Brute = DonnerNoteMinimale(l.Brute);
  r.Minimum.Ponderee = DonnerNoteMinimale(l.Ponderee);
  r.Maximum.Brute = maximum(l.Brute);
  r.Maximum.Ponderee = maximum(l.Ponderee);
  if (Harmonisation()) {
    r.Minimum.Harmonisee = DonnerNoteMinimale(l.Harmonisee);
    r.Maximum.Harmonisee = maximum(l.Harmonisee);
  }
  return r;
}

}  // namespace korvale
