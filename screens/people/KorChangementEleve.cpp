/*
 * Works out which dates a student's class or group change may take, and the texts that go with
 * them. An EtatChanger function asks the facts object about graded assignments and memberships and
 * returns a state with the allowed window, the proposed date and the modes. The Libelles functions
 * turn that state into labels, and the Affectation and Modification functions turn the chosen date
 * into the range of days to rewrite. A state with Refuse set is returned early with its window not
 * filled in, so Refuse must be tested first; MessageRefusChangementClasse words the class
 * refusals. Dates are day numbers, and both ends of a window or range are included.
 */
#include "screens/people/KorChangementEleve.h"

#include <algorithm>

#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// A date counts as set strictly between 0 and the largest date.
bool ChgDateRenseignee(double d) { return d > 0 && d < 9223372036854775807.0; }

}  // namespace

// Empty parts are dropped together with their separator, so a missing class or student name does
// not leave two blanks in a sentence.
std::string JoindreParEspaces(std::initializer_list<std::string> parties) {
  std::string texte;
  for (const std::string& p : parties) {
    if (p.empty()) continue;
    if (!texte.empty()) texte += ' ';
    texte += p;
  }
  return texte;
}

// ---------------------------------------------------------------- class change

TEtatChangementClasse EtatChangerEleveDeClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                               uint32_t nouvelleClasse) {
  TEtatChangementClasse e;
  // Asking up to DATE_SANS_FIN gives the student's last graded assignment of all. If it falls on
  // or after the last day of the year, no day remains for the change.
  const double c = f.DernierDevoir(DATE_SANS_FIN);
  if (c >= annee.Fin()) {
    e.Refuse = true;
    return e;
  }
  // The change starts the day after the last assignment. In a year 1000..1364 with the last
  // assignment on 1100, the window is 1101..1364 and 1101 is proposed.
  e.DateMin = c + 1;
  e.DateMax = annee.Fin();
  e.ModeEntree = 1;
  e.ModeDate = 0;
  if (e.DateMin >= annee.Debut) {
    e.DateDernierDevoir = c;
    e.ClasseDernierDevoir = f.ClasseALaDate(e.DateMin);
  } else {
    // An assignment from before the year does not limit the change: the window opens on the first
    // day and no assignment date is recorded, so the labels do not mention one.
    e.DateMin = annee.Debut;
  }
  e.AncienneClasse = f.ClasseALaDate(c);
  // The class held at the last assignment may already be the target, as when a student returns to
  // it. The class held on the first allowed day is then taken as the one being left.
  if (e.AncienneClasse == nouvelleClasse) e.AncienneClasse = f.ClasseALaDate(e.DateMin);
  e.NouvelleClasse = nouvelleClasse;
  e.DateChoisie = e.DateMin;
  return e;
}

TEtatChangementClasse EtatChangerDateEntreeClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                                  uint32_t classe, double debut, double fin) {
  TEtatChangementClasse e;
  const double p = f.ProchainDevoir(debut);
  // ProchainDevoir includes the day it is given, so an assignment on the entry day is found as the
  // next one. Searching from the day before keeps it from also being the previous one, which would
  // put DateMin after DateMax. With assignments on 1080 and 1100 and an entry on 1100, d is 1080
  // and p is 1100.
  const double d = (p == debut && debut > annee.Debut) ? f.DernierDevoir(debut - 1) : f.DernierDevoir(debut);
  // An entry date cannot move when assignments reach the end of the year on one side or its first
  // day on the other.
  if (d >= annee.Fin() || p <= annee.Debut) {
    e.Refuse = true;
    return e;
  }
  // Both limits first leave out the assignment days themselves. They are widened by one day below
  // when the assignment was graded in this same class.
  e.DateMin = d + 1;
  e.DateMax = p - 1;
  e.ModeEntree = 1;
  e.ModeDate = 1;
  e.AncienneClasse = e.NouvelleClasse = classe;
  fin = std::min(fin, annee.Fin());
  // The next assignment is the limit only if it comes before the membership ends or on the day
  // after. With an end on 1200, an assignment on 1150 gives a maximum of 1149, or 1150 in the same
  // class; one on 1300 leaves 1200 and is not recorded.
  if (e.DateMax <= fin) {
    e.DateProchainDevoir = p;
    e.ClasseProchainDevoir = f.ClasseALaDate(p);
    if (e.ClasseProchainDevoir == classe) e.DateMax = p;
  } else {
    e.DateMax = fin;
  }
  // The lower limit follows the same idea: an assignment inside the year is recorded and bounds
  // the entry, while an older one gives way to the first day of the year.
  if (d >= annee.Debut) {
    e.DateDernierDevoir = d;
    e.ClasseDernierDevoir = f.ClasseALaDate(d);
    if (e.ClasseDernierDevoir == classe) e.DateMin = d;
  } else {
    e.DateMin = annee.Debut;
  }
  // The proposed date is the present entry date, so the picker opens on the value being changed.
  e.DateChoisie = debut;
  return e;
}

TEtatChangementClasse EtatChangerDateSortieClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                                  uint32_t classe, double fin, double debut) {
  TEtatChangementClasse e;
  const double d = f.DernierDevoir(fin);
  // Mirror of the entry case: an assignment on the exit day is already the previous one, so the
  // next is looked for from the following day. On the last day of the year the search stays on
  // that day.
  const double p = (d == fin && fin < annee.Fin()) ? f.ProchainDevoir(fin + 1) : f.ProchainDevoir(fin);
  if (d >= annee.Fin() || p <= annee.Debut) {
    e.Refuse = true;
    return e;
  }
  // ModeSortie is what allows LibellesChangementClasse to offer the cancelling of the exit;
  // ModeEntree 0 selects its exit wording.
  e.ModeSortie = 1;
  e.DateMin = d + 1;
  e.DateMax = p - 1;
  e.ModeEntree = 0;
  e.ModeDate = 1;
  e.AncienneClasse = e.NouvelleClasse = classe;
  debut = std::max(debut, annee.Debut);
  // The exit may not come before the entry. With an entry on 1100, a last assignment on 1150 gives
  // a minimum of 1150 in this class or 1151 in another, while one on 1050 gives 1100 and is not
  // recorded.
  if (e.DateMin >= debut) {
    e.DateDernierDevoir = d;
    e.ClasseDernierDevoir = f.ClasseALaDate(d);
    if (e.ClasseDernierDevoir == classe) e.DateMin = d;
  } else {
    e.DateMin = debut;
  }
  // A next assignment after the year is ignored, and the exit may then go up to the last day.
  if (p <= annee.Fin()) {
    e.DateProchainDevoir = p;
    e.ClasseProchainDevoir = f.ClasseALaDate(p);
    if (e.ClasseProchainDevoir == classe) e.DateMax = p;
  } else {
    e.DateMax = annee.Fin();
  }
  e.DateChoisie = fin;
  return e;
}

TAffectationClasse AffectationDateEntreeClasse(uint32_t classe, double debut, double dateChoisie) {
  // An earlier entry adds the days before; a later one leaves the student without a class
  // between the old and the new entry date.
  if (dateChoisie < debut) return {classe, dateChoisie, debut - 1};
  // Moving the entry from 1100 to 1110 clears 1100..1109. An unchanged date gives 1100..1099, a
  // range that ends before it starts.
  return {0, debut, dateChoisie - 1};
}

TAffectationClasse AffectationDateSortieClasse(uint32_t classe, double fin, double dateChoisie, uint32_t classeApres) {
  // A later exit adds the days after; an earlier one gives the days given up to the class that
  // followed (or to no class).
  if (dateChoisie > fin) return {classe, fin + 1, dateChoisie};
  // Moving the exit from 1200 to 1190 hands 1191..1200 to the following class. An unchanged date
  // gives 1201..1200, again a range without days.
  return {classeApres, dateChoisie + 1, fin};
}

TLibellesChangementClasse LibellesChangementClasse(const TAnneeChangement& annee, const TFaitsChangementClasse& f,
                                                   const TEtatChangementClasse& e, double maximumSaisie) {
  TLibellesChangementClasse l;
  // A recorded assignment takes precedence as the reason for the lower limit. Without one, a
  // window that opens after the first day of the year is explained by the entry date, and a window
  // that opens with the year needs no line.
  if (ChgDateRenseignee(e.DateDernierDevoir)) {
    l.DernierDevoir = " " + JoindreParEspaces({TraduireCleOuDefaut("EcnChangementClasseDernierDevoirNote1", "Dernier devoir not\xE9 en"),
                                               f.NomClasse(e.ClasseDernierDevoir),
                                               TraduireCleOuDefaut("EcnChangementClasseDernierDevoirNote2", "le"),
                                               DateCourteVersTexte(e.DateDernierDevoir)});
  } else if (e.DateMin > annee.Debut) {
    // The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the next letter, e, is one. Joining the two pieces would change the character.
    l.DernierDevoir = " " + JoindreParEspaces({TraduireCleOuDefaut("EcnChangementClasseDateEntreeEleve", "Date d'entr\xE9" "e de l'\xE9l\xE8ve :"),
                                               DateCourteVersTexte(e.DateMin)});
  }
  // Same order for the upper limit: the next assignment if there is one, else an exit date when
  // the window closes before the year does.
  if (ChgDateRenseignee(e.DateProchainDevoir)) {
    l.ProchainDevoir = " " + JoindreParEspaces({TraduireCleOuDefaut("EcnChangementClasse1erDevoirNoteEleve1", "Premier devoir not\xE9 suivant en"),
                                                f.NomClasse(e.ClasseProchainDevoir),
                                                TraduireCleOuDefaut("EcnChangementClasseDernierDevoirNote2", "le"),
                                                DateCourteVersTexte(e.DateProchainDevoir)});
  } else if (e.DateMax < annee.Fin()) {
    l.ProchainDevoir = " " + JoindreParEspaces({TraduireCleOuDefaut("EcnChangementClasseDateSortieEleve", "Date de sortie de l'\xE9l\xE8ve :"),
                                                DateCourteVersTexte(e.DateMax)});
  }
  const std::string classe = TraduireCleOuDefaut("EcnChangementClasseClasse", "Classe");
  if (e.ModeDate == 1) {
    // The blanks on both sides let this word sit between "La date" and the rule chosen below.
    const std::string mot = " " +
                            (e.ModeEntree == 1 ? TraduireCleOuDefaut("EcnChangementClasseDEntree", "d'entr\xE9" "e")
                                               : TraduireCleOuDefaut("EcnChangementClasseDeSortie", "de sortie")) +
                            " ";
    // The sentence depends on which sides are narrower than the year. With a year 1000..1364, a
    // window 1101..1364 gives only the "not before" rule. A window covering the whole year leaves
    // `cle` null and the message empty.
    const bool apresDebut = e.DateMin > annee.Debut, avantFin = e.DateMax < annee.Fin();
    const char* cle = nullptr;
    const char* defaut = nullptr;
    if (apresDebut && avantFin) {
      cle = "EcnChangementClasseDateCompriseEntre2Dates", defaut = "doit \xEAtre comprise entre ces deux dates.";
    } else if (apresDebut) {
      cle = "EcnChangementClasseDateNonAnterieure", defaut = "ne peut pas \xEAtre ant\xE9rieure \xE0 cette date.";
    } else if (avantFin) {
      cle = "EcnChangementClasseDateNonUlterieure", defaut = "ne peut pas \xEAtre ult\xE9rieure \xE0 cette date.";
    }
    if (cle) l.MessageAFaire = " " + TraduireCleOuDefaut("EcnChangementClasseLaDate", "La date") + mot + TraduireCleOuDefaut(cle, defaut);
    l.Titre = e.ModeEntree == 1
                  ? TraduireCleOuDefaut("EcnChangementClasseChangerDateEntreeEleve", "Changer la date d'entr\xE9" "e de l'\xE9l\xE8ve")
                  : TraduireCleOuDefaut("EcnChangementClasseChangerDateSortieEleve", "Changer la date de sortie de l'\xE9l\xE8ve");
    l.AncienneClasse = classe;
  } else if (e.NouvelleClasse != 0) {
    l.Titre = TraduireCleOuDefaut("EcnChangementClasseChangerEleveDeClasse", "Changer un \xE9l\xE8ve de classe");
    l.MessageAFaire =
        " " + (e.ClasseDernierDevoir == e.NouvelleClasse
                   ? TraduireCleOuDefaut("EcnChangementClasseReaffectationClasseNonAnterieure",
                          "La r\xE9" "affectation ne peut pas \xEAtre ant\xE9rieure au dernier devoir not\xE9.")
                   : TraduireCleOuDefaut("EcnChangementClasseReaffectationNouvelleClasseNonAnterieure",
                          "L'affectation \xE0 la nouvelle classe ne peut pas \xEAtre ant\xE9rieure au dernier devoir not\xE9."));
    l.AncienneClasse = TraduireCleOuDefaut("EcnChangementClasseAncienneClasse", "Ancienne classe");
    l.AvecNouvelleClasse = true;
  } else {
    l.Titre = TraduireCleOuDefaut("EcnChangementClasseEnleverEleveDuneClasse", "Enlever un \xE9l\xE8ve d'une classe");
    l.AncienneClasse = classe;
    l.MessageAFaire = " " + TraduireCleOuDefaut("EcnChangementClasseRetraitAncienneClasseNonAnterieure",
                                 "Le retrait de la classe ne peut pas \xEAtre ant\xE9rieur au dernier devoir not\xE9.");
  }
  // Cancelling an exit means moving it to the end of the year, so it is offered only if the exit
  // is earlier than that and the picker's maximum reaches the last day.
  l.AnnulerSortieVisible = e.ModeSortie == 1 && e.DateChoisie < annee.Fin() && maximumSaisie >= annee.Fin();
  return l;
}

std::string MessageRefusChangementClasse(const std::string& nomEleve, uint32_t nouvelleClasse, int32_t routine) {
  const std::string debut = TraduireCleOuDefaut("EcnChangementClasseLEleve", "L'\xE9l\xE8ve");
  // `routine` names the refused operation: 0 the class change or removal, 1 the entry date, any
  // other value the exit date.
  switch (routine) {
    case 0:
      return JoindreParEspaces(
          {debut, nomEleve, TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPas", "ne peut pas"),
           nouvelleClasse != 0 ? TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPasChangerDe", "changer de classe")
                               : TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPasEtreEnleveDeLa", "\xEAtre enlev\xE9 de la classe"),
           TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPasEtreEnleveDeLaClasseCar",
                "car il a des notes jusqu'\xE0 la fin de l'ann\xE9" "e scolaire.")});
    case 1:
      return JoindreParEspaces({debut, nomEleve,
                                TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPasChangerDateEntree",
                                     "ne peut pas changer de date d'entr\xE9" "e dans la classe"),
                                TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPasChangerDateEntreeCarIlaNotes",
                                     "car il a des notes sur toute l'ann\xE9" "e scolaire.")});
    default:
      return JoindreParEspaces({debut, nomEleve,
                                TraduireCleOuDefaut("EcnChangementClasseLElevePeutPasChangerDateSortie",
                                     "ne peut pas changer de date de sortie de la classe"),
                                TraduireCleOuDefaut("EcnChangementClasseLEleveNePeutPasChangerDateEntreeCarIlaNotesDernierJour",
                                     "car il a des notes au dernier jour de l'ann\xE9" "e scolaire.")});
  }
}

// ---------------------------------------------------------------- group change

TEtatChangementGroupe EtatChangerEleveDeGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                               bool ajouter) {
  TEtatChangementGroupe e;
  e.Ajouter = ajouter ? 1 : 0;
  e.ModeDate = 0;
  // Recorded for adding and for removing alike; LibellesChangementGroupe shows it in both cases
  // when it is set.
  e.DateDernierDevoirGroupe = f.DernierDevoirGroupe(DATE_SANS_FIN);
  e.DateMax = annee.Fin();
  if (ajouter) {
    e.DateMin = annee.Debut;
    // Adding is open from the first day of the year, but the proposed date is the later of the
    // group's last assignment and the start of the student's last class. With 1040 and 1100, 1100
    // is proposed.
    e.DateChoisie = std::max(e.DateDernierDevoirGroupe, f.DebutDerniereClasse());
  } else {
    // A removal is bounded by the student's own last assignment: one on 1150 opens the window on
    // 1151. One from before the year is not recorded, and the window opens with the year.
    const double y = f.DernierDevoirEleve(DATE_SANS_FIN);
    if (y >= annee.Debut) {
      e.DateMin = y + 1;
      e.DateDernierDevoirNote = y;
    } else {
      e.DateMin = annee.Debut;
    }
    e.DateChoisie = e.DateMin;
  }
  return e;
}

TEtatChangementGroupe EtatChangerDateEntreeGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                                  double debut, double fin) {
  TEtatChangementGroupe e;
  // The bounds of the class membership around the entry date frame the whole search: assignments
  // outside them belong to another class and must not limit this entry.
  e.DebutClasse = f.DebutClasse(debut);
  e.FinClasse = f.FinClasse(debut);
  // The search stops the day before the entry, so an assignment on the entry day counts as the
  // next one and not as the previous one.
  double g = f.DernierDevoirEleve(debut - 1);
  if (g < e.DebutClasse) g = 0;
  double l = f.ProchainDevoirEleve(debut);
  // DATE_SANS_FIN takes the place of an assignment beyond the class, so that the minimum taken
  // below falls back to the end of the class.
  if (l > e.FinClasse) l = DATE_SANS_FIN;
  e.ModeSortie = 0;
  e.ClasseALaDate = f.ClasseALaDate(debut);
  // Unlike the class change, the assignment days themselves stay selectable. In a class 1000..1300
  // with assignments on 1050 and 1120, the window is 1050..1120.
  e.DateMin = std::max(g, e.DebutClasse);
  e.DateMax = std::min(l, e.FinClasse);
  e.Ajouter = 1;
  e.ModeDate = 1;
  fin = std::min(fin, annee.Fin());
  // When the group membership or the year ends first, that end is the limit, and the next
  // assignment is not recorded because it is not what holds the date back.
  if (e.DateMax > fin) {
    e.DateMax = fin;
  } else {
    e.DateProchainDevoirNote = l;
  }
  // 0 counts as no date for the labels, so an assignment from before the year is not mentioned.
  e.DateDernierDevoirNote = g >= annee.Debut ? g : 0;
  e.DateDernierDevoirGroupe = f.DernierDevoirGroupe(debut);
  e.DateChoisie = debut;
  return e;
}

TEtatChangementGroupe EtatChangerDateSortieGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                                  double fin, double debut) {
  TEtatChangementGroupe e;
  e.DebutClasse = f.DebutClasse(fin);
  e.FinClasse = f.FinClasse(fin);
  // Here the exit day is included: an assignment on that day was taken while still in the group,
  // so the exit may not move before it.
  double g = f.DernierDevoirEleve(fin);
  if (g < e.DebutClasse) g = 0;
  // An assignment on the last day of the year leaves no earlier day to choose.
  if (g >= annee.Fin()) {
    e.Refuse = true;
    return e;
  }
  e.ModeSortie = 1;
  e.ClasseALaDate = f.ClasseALaDate(fin);
  e.DateMin = std::max(g, e.DebutClasse);
  // A later class membership lets the exit reach its end; the picker stays inside the year.
  const double finApres = f.FinClasseApres(fin + 1);
  // With an exit on 1200 and a later class ending on 1400, in a year that ends on 1364, the
  // maximum is 1364. A result of 0 or less means no later membership, and the class around the
  // exit sets the limit.
  e.DateMax = finApres > 0 ? std::min(finApres, annee.Fin()) : e.FinClasse;
  e.Ajouter = 0;
  e.ModeDate = 1;
  debut = std::max(debut, annee.Debut);
  // The assignment is recorded only when the lower limit is not before the entry into the group;
  // otherwise the entry itself is the limit.
  if (e.DateMin >= debut) {
    e.DateDernierDevoirNote = g;
  } else {
    e.DateMin = debut;
  }
  e.DateDernierDevoirGroupe = f.DernierDevoirGroupe(fin);
  e.DateChoisie = fin;
  return e;
}

TModificationGroupe ModificationDateEntreeGroupe(double debut, double dateChoisie) {
  // The flag tells whether the days are added or taken away. From an entry on 1100, choosing 1090
  // adds 1090..1099 and choosing 1110 takes away 1100..1109.
  if (dateChoisie < debut) return {true, dateChoisie, debut - 1};
  return {false, debut, dateChoisie - 1};
}

TModificationGroupe ModificationDateSortieGroupe(double fin, double dateChoisie) {
  if (dateChoisie > fin) return {true, fin + 1, dateChoisie};
  // An unchanged exit date ends up here with a range starting the day after `fin`, so it holds no
  // days.
  return {false, dateChoisie + 1, fin};
}

TLibellesChangementGroupe LibellesChangementGroupe(const TAnneeChangement& annee, const TFaitsChangementGroupe& f,
                                                   const TEtatChangementGroupe& e, const std::string& nomGroupe,
                                                   double maximumSaisie) {
  TLibellesChangementGroupe l;
  // Ajouter has two readings: in date mode, 1 is the entry date and 0 the exit date; otherwise it
  // tells adding from removing.
  if (e.ModeDate == 1) {
    l.Titre = e.Ajouter ? TraduireCleOuDefaut("EcnChangementGroupeChangerDateEntreeEleveGroupe",
                               "Changer la date d'entr\xE9" "e de l'\xE9l\xE8ve dans le groupe")
                        : TraduireCleOuDefaut("EcnChangementGroupeChangerDateSortieEleveGroupe",
                               "Changer la date de sortie de l'\xE9l\xE8ve du groupe");
    l.Groupe = TraduireCleOuDefaut("EcnChangementGroupeGroupe", "Groupe");
    if (e.Ajouter) {
      // The assignment is named first as the limit. The start of the class is used only in its
      // absence, and only if it falls inside the year, since a class that began with the year does
      // not narrow the choice.
      if (ChgDateRenseignee(e.DateProchainDevoirNote)) {
        l.DevoirNote = JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeProchainDevoirNoteDeLEleve",
                                               "Prochain devoir not\xE9 de l'\xE9l\xE8ve en"),
                                          nomGroupe, TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirNoteDeLEleve2", "le"),
                                          DateCourteVersTexte(e.DateProchainDevoirNote)});
        l.MessageAFaire = TraduireCleOuDefaut("EcnChangementGroupeDateEntreeDansGroupeNonUlterieure",
                               "La date d'entr\xE9" "e dans le groupe ne peut pas \xEAtre ult\xE9rieure \xE0 ce devoir.");
      } else if (e.DebutClasse > annee.Debut && e.DebutClasse < annee.Fin()) {
        l.DevoirNote = JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeEleveEntreDansClasse", "L'\xE9l\xE8ve est entr\xE9 en"),
                                          f.NomClasse(e.ClasseALaDate),
                                          TraduireCleOuDefaut("EcnChangementGroupeEleveEntreDansClasseLe", "le"),
                                          DateCourteVersTexte(e.DebutClasse)});
        l.MessageAFaire = TraduireCleOuDefaut("EcnChangementGroupeDateEntreeGroupeNonUlterieure",
                               "La date d'entr\xE9" "e dans le groupe ne peut pas \xEAtre ant\xE9rieure \xE0 cette date.");
      }
    } else {
      // The exit follows the same order, with the last assignment first and then the end of the
      // class.
      if (ChgDateRenseignee(e.DateDernierDevoirNote)) {
        l.DevoirNote = JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirNoteEleve",
                                               "Dernier devoir not\xE9 de l'\xE9l\xE8ve en"),
                                          nomGroupe, TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirNoteEleveDateDu", "du"),
                                          DateCourteVersTexte(e.DateDernierDevoirNote)});
        l.MessageAFaire = TraduireCleOuDefaut("EcnChangementGroupeDateSortieNonAnterieure",
                               "La date de sortie du groupe ne peut pas \xEAtre ant\xE9rieure \xE0 ce devoir.");
      } else if (e.FinClasse > annee.Debut && e.FinClasse < annee.Fin()) {
        l.DevoirNote = JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeEleveSortiDeLaClasse", "L'\xE9l\xE8ve est sorti de"),
                                          f.NomClasse(e.ClasseALaDate),
                                          TraduireCleOuDefaut("EcnChangementGroupeEleveEntreDansClasseLe", "le"),
                                          DateCourteVersTexte(e.FinClasse)});
        l.MessageAFaire = TraduireCleOuDefaut("EcnChangementGroupeDateSortieGroupeNonUlterieure",
                               "La date de sortie du groupe ne peut pas \xEAtre ult\xE9rieure \xE0 cette date.");
      }
    }
  } else {
    l.Titre = e.Ajouter ? TraduireCleOuDefaut("EcnChangementGroupeAjouterEleveAGroupe", "Ajouter un \xE9l\xE8ve \xE0 un groupe")
                        : TraduireCleOuDefaut("EcnChangementGroupeEnleverEleveGroupe", "Enlever un \xE9l\xE8ve d'un groupe");
    l.Groupe = e.Ajouter ? TraduireCleOuDefaut("EcnChangementGroupeNouveauGroupe", "Nouveau groupe")
                         : TraduireCleOuDefaut("EcnChangementGroupeAncienGroupe", "Ancien groupe");
    // Only a removal is held back by the student's last assignment, so adding shows no such line.
    if (!e.Ajouter && ChgDateRenseignee(e.DateDernierDevoirNote)) {
      l.DevoirNote = JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirNoteDeLEleve1",
                                             "Dernier devoir not\xE9 de l'\xE9l\xE8ve en"),
                                        nomGroupe, TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirNoteDeLEleve2", "le"),
                                        DateCourteVersTexte(e.DateDernierDevoirNote)});
      l.MessageAFaire = TraduireCleOuDefaut("EcnChangementGroupeRetraitAncienGroupeNonAnterieur",
                             "Le retrait du groupe ne peut pas \xEAtre ant\xE9rieur \xE0 ce devoir.");
    }
    if (ChgDateRenseignee(e.DateDernierDevoirGroupe)) {
      l.DernierDevoirGroupe = JoindreParEspaces({TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirRealiseDeLEleve1",
                                                      "Dernier devoir r\xE9" "alis\xE9 en"),
                                                 nomGroupe, TraduireCleOuDefaut("EcnChangementGroupeDernierDevoirNoteDeLEleve2", "le"),
                                                 DateCourteVersTexte(e.DateDernierDevoirGroupe)});
    }
  }
  // ModeSortie is set only by EtatChangerDateSortieGroupe, so cancelling is not offered for an
  // entry, an addition or a removal.
  l.AnnulerSortieVisible = e.ModeSortie == 1 && e.DateChoisie < annee.Fin() && maximumSaisie >= annee.Fin();
  return l;
}

}  // namespace korvale
