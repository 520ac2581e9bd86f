/*
 * Changes students' exit and schooling dates and keeps their class and group memberships in step
 * with the school year. The exit-date requests, single or list, end in ModifierDateSortieEleve,
 * which checks the date, writes the field and then closes memberships and periods. Work on
 * classes, groups and periods goes through hooks of ServicesEleve, tested before use, so a hook
 * not installed skips its step. Many routines act on the student table's current record, which
 * must be positioned first.
 */
#include "domain/structure/KorEleveScolarite.h"

#include <algorithm>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/system/ConversionsTexte.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

constexpr uint16_t OP_DATE_SORTIE = 0x0208, OP_DATES_SORTIE = 0x023B;
// Both ends count, so the last day is the first plus 364: a year starting on day 45000 ends on
// 45364.
constexpr double JOURS_ANNEE = 365;

double DebutAnnee() {
  const auto& debut = ServicesEleve().DebutAnneeScolaire;
  return debut ? debut() : 0;
}

// The text of the question on a too early exit date.
std::string QuestionDateSortie(double dernierDevoir) {
  const TArticleEleve& e = EleveCourant();
  const std::string date = DateVersTexte(false, dernierDevoir);
  return e.Prenom.Lire() + " " + e.Nom.Lire() + " " + Traduire("KorEleveAParticipeAUnDevoirLe") + " " + date + ".\n" +
         Traduire("KorEleveSaDateDeSortieNePeutEtreAnterieure") + "\n" + Traduire("KorEleveVoulezVousAffecterLe") + " " +
         date + " " + Traduire("KorEleveCommeDateDeSortie");
}

// The exit date and "close the memberships" (then, for the list form, the students).
inline constexpr TChampRequete LU_DATE_SORTIE[] = {lu::Reel, lu::Octet};
// The date is read first (index 0) and the flag second (index 1), while the routines take the flag
// first. The list handler answers true whatever happened to the students.
inline constexpr TRequeteTable REQUETES_SCOLARITE_ELEVE[] = {
    {OP_DATE_SORTIE, LU_DATE_SORTIE,
     [](TContexteRequete& r) { return ModifierDateSortieEleveDeNumero(r.Parametre(), r.U8(1) != 0, r.Reel(0)); }},
    {OP_DATES_SORTIE, LU_DATE_SORTIE,
     [](TContexteRequete& r) { return ModifierDateSortieEleves(r.Liste(), r.U8(1) != 0, r.Reel(0)), true; },
     TFormeRequete::Liste},
};

// Memberships of `eleve` over [debut, fin]: none in a class, out of each group it had there.
void ViderAppartenances(uint32_t eleve, double debut, double fin) {
  const TServicesEleve& s = ServicesEleve();
  if (s.AffecterEleveAClasse) s.AffecterEleveAClasse(eleve, 0, debut, fin);
  if (s.GroupesDeEleve && s.RetirerEleveDeGroupe)
    for (uint32_t groupe : s.GroupesDeEleve(eleve, debut, fin)) s.RetirerEleveDeGroupe(eleve, groupe, debut, fin);
}

void DonnerAppartenances(uint32_t eleve, uint32_t classe, const std::vector<uint32_t>& groupes, double debut,
                         double fin) {
  const TServicesEleve& s = ServicesEleve();
  // Without a class the groups are not given either, so this routine never leaves a student with
  // groups alone.
  if (classe == 0 || debut > fin) return;
  if (s.AffecterEleveAClasse) s.AffecterEleveAClasse(eleve, classe, debut, fin);
  if (s.AffecterEleveAGroupe)
    for (uint32_t groupe : groupes) s.AffecterEleveAGroupe(eleve, groupe, debut, fin);
}

// The class at `date` and, when there is one, the groups then; else, when `autreCas`, the
// class at the year's edge (`derniere`) without groups.
uint32_t ClasseALaDate(uint32_t eleve, double date, bool autreCas, bool derniere, std::vector<uint32_t>& groupes) {
  const TServicesEleve& s = ServicesEleve();
  uint32_t classe = s.ClasseDeEleveALaDate ? s.ClasseDeEleveALaDate(eleve, date) : 0;
  if (classe != 0 && s.GroupesDeEleve) groupes = s.GroupesDeEleve(eleve, date, date);
  if (classe == 0 && autreCas && s.ClasseExtremeDeEleve) classe = s.ClasseExtremeDeEleve(eleve, derniere);
  return classe;
}

}  // namespace

void EnregistrerScolariteEleve() {
  EnregistrerFamilleLignes(TableEleve(), REQUETES_SCOLARITE_ELEVE);
}

// A date of 0 means no exit and passes unchecked. With a last assignment on 45100 and a date of
// 45090, the silent form gives 45100; otherwise the user is asked, and yes gives 45100 while any
// other answer gives -1.
double ControlerDateSortieEleve(bool silencieux, double date) {
  const auto& devoir = ServicesEleve().DateDernierDevoirEleve;
  const double dernier = devoir ? devoir(TableEleve().NumeroCourant()) : 0;
  if (date == 0 || date >= dernier) return date;
  if (silencieux) return dernier;
  return AfficherMessage(true, QuestionDateSortie(dernier), "", kmConfirmation, 1 | 2) == reponseOui ? dernier : -1;
}

bool ModifierDateSortieEleve(bool silencieux, bool cloturer, double date) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  const double d = ControlerDateSortieEleve(silencieux, date);
  // A refusal is settled before the brackets below are opened, so nothing has been written at this
  // point.
  if (d == -1) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_DATE_SORTIE));
  TModificationBase modification;
  // A failed write stops here, with memberships, periods and leaving reason untouched.
  if (!t.ModifierChamp(ChampEleve::DateSortie, &d, OP_DATE_SORTIE)) return false;
  const TServicesEleve& s = ServicesEleve();
  const uint32_t eleve = t.NumeroCourant();
  const double debut = DebutAnnee();
  TTableDomaine::TPosition position(t);
  if (cloturer && s.CloturerAppartenancesEleve) s.CloturerAppartenancesEleve(eleve, d != 0 ? d : debut + JOURS_ANNEE - 1);
  // The test d > 0 matters when DebutAnnee gives 0 for lack of a hook: a cleared date would
  // otherwise count as a day of the year.
  if (d > 0 && d >= debut && d <= debut + JOURS_ANNEE - 1 && s.CloturerPeriodesEleve) s.CloturerPeriodesEleve(eleve, d);
  // The order's result is ignored: the date is already written, so the answer stays true.
  if (d == 0) ExecuterOrdreEleves(TChampOrdreEleve::MotifSortie, {eleve}, 0);
  return true;
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ELEVE_SCOLARITE, TableEleve)

bool ModifierDateSortieEleveDeNumero(uint32_t ident, bool cloturer, double date) {
  return TableEleve().SurIdent(ident, [&] { return ModifierDateSortieEleve(true, cloturer, date); });
}

void ModifierDateSortieEleves(TListeNumeros& liste, bool cloturer, double date) {
  TableEleve().TraiterListe(liste, OP_DATES_SORTIE, [&] { return ModifierDateSortieEleve(true, cloturer, date); });
}

bool ModifierDateDebutScolariteEleve(int32_t annee, double date) {
  return ExecuterOrdreEleve(TChampOrdreEleve::DebutScolarite, 0, date, annee);
}

bool ModifierDateFinScolariteEleve(int32_t annee, double date) {
  return ExecuterOrdreEleve(TChampOrdreEleve::FinScolarite, 0, date, annee);
}

uint32_t DonnerDonneesEleveEntreDates(double debut, double fin) {
  const auto& donnees = ServicesEleve().DonneesEleveEntreDates;
  const uint32_t eleve = TableEleve().NumeroCourant();
  return donnees && ExisteEleve(eleve) ? donnees(eleve, debut, fin, true) : 0;
}

uint32_t DonnerEvenementsEleveEntreDates(uint32_t eleve, double debut, double fin) {
  if (!ExisteEleve(eleve)) return 0;
  TTableDomaine::TPosition position(TableEleve());
  // Absences, punishments, sanctions and exclusions are counted from dates alone, so the student
  // must be loaded as current first; only the grade count takes the number. One absence and one
  // sanction give 1 | 8 = 9.
  if (!LireArticleXi(TableEleve().Xi(), eleve)) return 0;
  uint32_t evenements = 0;
  if (CompterAbsencesEleveEntreDates(debut, fin) > 0) evenements |= 1;
  if (CompterNotesEleveEntreDates(eleve, debut, fin) > 0) evenements |= 2;
  if (CompterPunitionsHorsExclusionEleveEntreDates(debut, fin) > 0) evenements |= 4;
  if (CompterSanctionsEleveEntreDates(debut, fin) > 0) evenements |= 8;
  if (CompterExclusionsEleveCourantEntreDates(debut, fin) > 0) evenements |= 16;
  return evenements;
}

void InstallerDonneesEleveEntreDates() {
  // The unnamed flag is ignored, so the true passed by DonnerDonneesEleveEntreDates has no effect
  // here.
  ServicesEleve().DonneesEleveEntreDates.Installer("KorEleveScolarite", [](uint32_t eleve, double debut, double fin, bool) {
    return DonnerEvenementsEleveEntreDates(eleve, debut, fin);
  });
}

void DeplacerAnneeScolaireEleves(double nouveauDebut, double ancienDebut) {
  TTableDomaine& t = TableEleve();
  if (nouveauDebut == ancienDebut || t.Xi() == nullptr) return;
  const double N = nouveauDebut, O = ancienDebut, fin = JOURS_ANNEE - 1;
  TModificationBase modification;
  ParcourirEleves([&] {
    const uint32_t eleve = t.NumeroCourant();
    std::vector<uint32_t> groupes;
    // With O = 45000 and N = 44990, days 45355 to 45364 are emptied and the class of day 45000 is
    // given from 44990 to 44999.
    if (N < O) {
      // Earlier: the days past the new year's end leave it; the class at the old start covers
      // the days gained at the start.
      const uint32_t classe = ClasseALaDate(eleve, O, O > N + fin, false, groupes);
      ViderAppartenances(eleve, N + JOURS_ANNEE, O + fin);
      DonnerAppartenances(eleve, classe, groupes, N, std::min(N + fin, O - 1));
    } else {
      // Later: the days before the new start leave the year; the class at the old end covers the
      // days gained at the end.
      const uint32_t classe = ClasseALaDate(eleve, O + fin, N > O + fin, true, groupes);
      ViderAppartenances(eleve, O, N - 1);
      // With O = 45000 and N = 45010, days 45000 to 45009 are emptied and 45365 to 45374 are
      // given. The max keeps a move longer than a year from giving days before the new start.
      DonnerAppartenances(eleve, classe, groupes, std::max(N, O + JOURS_ANNEE), N + fin);
    }
    return false;
  });
}

uint32_t CloturerScolaritesElevesSortis() {
  TTableDomaine& t = TableEleve();
  const TServicesEleve& s = ServicesEleve();
  uint32_t sortis = 0;
  if (t.Xi() == nullptr) return 0;
  const double finAnnee = DebutAnnee() + JOURS_ANNEE - 1;
  TModificationBase modification;
  ParcourirEleves([&] {
    const double sortie = EleveCourant().DateSortie;
    if (sortie <= 0) return false;
    ++sortis;
    const uint32_t eleve = t.NumeroCourant();
    const double devoir = s.DateDernierDevoirEleve ? s.DateDernierDevoirEleve(eleve) : 0;
    // An exit after the last assignment is used as it is, without the year-end cap. With a year
    // end of 45364 and an exit on 45100, an assignment on 45120 gives 45120 and one on 45400 gives
    // 45364.
    const double cloture = sortie > devoir ? sortie : std::min(devoir, finAnnee);
    if (s.CloturerAppartenancesEleve) s.CloturerAppartenancesEleve(eleve, cloture);
    return false;
  });
  return sortis;
}

}  // namespace korvale
