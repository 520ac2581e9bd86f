/*
 * Keeps one shared record of attendance choices for the student screens and answers questions
 * about it. The record is filled from the current base: the current week gives the displayed
 * weeks, the list period and the criteria's dates, and the reason tables give the accepted
 * reasons. `InitialiserEtatAbsRet` installs the hooks first and then builds the state, so later
 * changes of reasons or calendar reach the same record. The period tests compare current table
 * records with the list period, and the kind functions turn `ChoixAbsRet` into counts or combo
 * entries.
 */
#include "screens/attendance/EcnEtatAbsRet.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorRetard.h"
#include "exchange/bases/ImportEmploiDuTemps.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"

namespace korvale {

bool PanneauAbsencesEleveAncre = false;

namespace {
constexpr const char* UNITE_ETAT_ABS_RET = "EcnEtatAbsRet";

// The kinds' translation keys and the texts shown when the dictionary has none.
const char* const CLES_CHOIX[NOMBRE_CHOIX_ABS_RET][2] = {
    {"EcnAffEleveAbsentAbsencesEtRetards", "Absences et retards"},
    {"EcnAffEleveAbsentAbsences", "Absences"},
    {"EcnAffEleveAbsentRetards", "Retards"},
    {"EcnAffEleveAbsentAbsenceRepas", "Absences aux repas"},
    {"EcnAffEleveAbsentPassageInfirmerie", "Passages \xE0 l'infirmerie"},
    {"EcnAffEleveAbsentAbsenceInternat", "Absences \xE0 l'internat"}};

// Every reason of a table, after 0 (no reason).
template <typename Parcours, typename Table>
void RemplirMotifs(CriteresSelectionAbsRet& criteres, Parcours parcourir, Table& table) {
  // The list restarts with 0 alone, so reasons left from an earlier base disappear, and "no
  // reason" stays accepted even when the table is empty.
  criteres.Motifs.assign(1, 0);
  parcourir([&] {
    AjouterMotifCriteres(criteres, table.NumeroCourant());
    return false;
  });
}

// Today bounded by the school year.
TDateTime JourCourantAnnee() {
  const TParametresBase& p = ParametresBase();
  const TDateTime aujourdhui = std::trunc(MaintenantCalendrier());
  // `std::clamp` needs its lower bound not above its upper one, hence the `max`: with a first day
  // of 100 and a last day of 0, the bounds become 100 and 100 and the answer is 100. `trunc` drops
  // the time of day from the dates.
  return std::clamp(aujourdhui, std::trunc(p.DebutAnneeScolaire), std::max(std::trunc(p.DebutAnneeScolaire),
                                                                            std::trunc(p.FinAnneeScolaire)));
}
}  // namespace

TEtatAbsRet& EtatAbsRet() {
  // Built on the first call and kept until the program ends, so the returned reference may be
  // held; a reset changes its fields in place.
  static TEtatAbsRet etat;
  return etat;
}

void AjouterMotifCriteres(CriteresSelectionAbsRet& criteres, uint32_t motif) {
  std::vector<uint32_t>& m = criteres.Motifs;
  // The binary search relies on the list being sorted. Adding 5 to {0, 3, 7} finds 7 and inserts
  // before it; adding 7 finds it present and changes nothing.
  const auto it = std::lower_bound(m.begin(), m.end(), motif);
  if (it == m.end() || *it != motif) m.insert(it, motif);
}

void RetirerMotifCriteres(CriteresSelectionAbsRet& criteres, uint32_t motif) {
  std::vector<uint32_t>& m = criteres.Motifs;
  // `lower_bound` may stop on a larger reason, so the equality test is needed: removing 5 from {0,
  // 3, 7} stops on 7 and must leave it there.
  const auto it = std::lower_bound(m.begin(), m.end(), motif);
  if (it != m.end() && *it == motif) m.erase(it);
}

void ReinitialiserSemainesAffichees(int32_t indice) {
  EtatAbsRet().SemainesAffichees = DonnerDomaineSemaineCourante(indice);
}

void ReinitialiserPeriodeAbsences(int32_t indice) {
  TEtatAbsRet& e = EtatAbsRet();
  DonnerSemaineCourante(indice, e.PeriodeAbsencesDebut, e.PeriodeAbsencesFin);
}

void ReinitialiserSemainesEtPeriodeAbsences() {
  ReinitialiserSemainesAffichees(IndiceBaseCourante());
  ReinitialiserPeriodeAbsences(IndiceBaseCourante());
}

void ConstruireEtatAbsRet() {
  // When either table answers null the state is left as it was, because the reset below walks both
  // tables to fill the criteria.
  if (TableMotifAbsence().Xi() == nullptr || TableMotifRetard().Xi() == nullptr) return;
  ReinitialiserEtatAbsences();
  // The reset writes the displayed weeks and the criteria but not the period the lists filter on,
  // which therefore needs its own call.
  ReinitialiserPeriodeAbsences(IndiceBaseCourante());
}

void ReinitialiserEtatAbsences() {
  TEtatAbsRet& e = EtatAbsRet();
  e.MotifAbsenceCourant = 0;
  e.MotifRetardCourant = 0;
  ReinitialiserSemainesAffichees(IndiceBaseCourante());
  const TDateTime jour = JourCourantAnnee();
  TDateTime debut = 0, fin = 0;
  DonnerSemaineCourante(IndiceBaseCourante(), debut, fin);

  CriteresSelectionAbsRet& a = e.CriteresAbsences;
  a.PeriodeDebut = debut;
  a.PeriodeFin = fin;
  a.DateDuJour = jour;
  a.AvecFiltreMotifs = true;
  // The filter is on with the full list of reasons, so it excludes none of them until a reason is
  // taken out of the list.
  RemplirMotifs(a, ParcourirMotifsAbsence, TableMotifAbsence());
  // In these masks 3 sets both bits, so both sides of the test pass; `Reglee` at 2 sets only bit 1
  // and keeps the unsettled events.
  a.Recevable = 3;
  a.Sante = 3;
  a.HorsEtablissement = 3;
  a.Duree = 1;
  a.Reglee = 2;
  a.UniquementUrgents = false;
  a.AvecNombreCourriers = false;
  a.NombreCourriersMin = 1;
  a.SansReponse = false;

  CriteresSelectionAbsRet& r = e.CriteresRetards;
  r.PeriodeDebut = debut;
  r.PeriodeFin = fin;
  r.DateDuJour = jour;
  RemplirMotifs(r, ParcourirMotifsRetard, TableMotifRetard());
  r.Reserve = 1;
  r.Reglee = 2;
  r.NombreCourriersMin = 1;
}

bool ChevauchePeriodeAbsences(TDateTime debut, TDateTime fin) {
  const TEtatAbsRet& e = EtatAbsRet();
  // Two closed intervals overlap when each starts no later than the other ends. With a period of
  // 10 to 16, an event from 16 to 20 passes and one from 17 to 20 does not.
  return debut <= e.PeriodeAbsencesFin && fin >= e.PeriodeAbsencesDebut;
}

bool AbsenceDansPeriodeAbsences() {
  const TArticleAbsence& a = AbsenceCourante();
  return ChevauchePeriodeAbsences(DonnerDateDePlace(int32_t(a.PlaceDebut)),
                                  DonnerDateDePlace(int32_t(DonnerFinEffective(a))));
}

bool AbsenceRepasDansPeriodeAbsences() {
  // A meal has a single day, given as both start and end, which turns the overlap test into "lies
  // in the period".
  const TDateTime date = AbsenceRepasCourante().Date;
  return ChevauchePeriodeAbsences(date, date);
}

bool RetardDansPeriodeAbsences() {
  const TDateTime date = DonnerDateDePlace(int32_t(RetardCourant().Place));
  return ChevauchePeriodeAbsences(date, date);
}

bool AbsenceInternatDansPeriodeAbsences() {
  const TArticleAbsenceInternat& a = AbsenceInternatCourante();
  return ChevauchePeriodeAbsences(a.DateDebut, a.DateFin);
}

bool ExisteAbsencesInternat() { return TableAbsenceInternat().Nombre() > 0; }

bool EstEleveAbsentEntre(TDateTime debut, TDateTime fin) {
  switch (EtatAbsRet().ChoixAbsRet) {
    case carAbsencesEtRetards:
      // The counts stop at the first that is not zero. Infirmary visits are not part of this kind
      // and are found only under their own.
      return CompterAbsencesEleveEntreDates(debut, fin) != 0 || CompterRetardsEleveEntreDates(debut, fin) != 0 ||
             CompterRepasAbsentsEleveEntreDates(debut, fin) != 0 ||
             CompterAbsencesInternatEleveEntreDates(debut, fin) != 0;
    case carAbsences: return CompterAbsencesEleveEntreDates(debut, fin) != 0;
    case carRetards: return CompterRetardsEleveEntreDates(debut, fin) != 0;
    case carAbsencesRepas: return CompterRepasAbsentsEleveEntreDates(debut, fin) != 0;
    case carPassagesInfirmerie: return CompterPassagesInfirmerieEleveEntreDates(debut, fin) != 0;
    case carAbsencesInternat: return CompterAbsencesInternatEleveEntreDates(debut, fin) != 0;
    default: return false;
  }
}

std::vector<std::string> LibellesChoixAbsRet() {
  std::vector<std::string> libelles;
  for (const auto& cle : CLES_CHOIX) libelles.push_back(TraduireCleOuDefaut(cle[0], cle[1]));
  return libelles;
}

TChoixComboAbsRet DonnerChoixComboAbsRet(bool avecInfirmerie) {
  const std::vector<std::string> libelles = LibellesChoixAbsRet();
  TChoixComboAbsRet choix;
  for (uint8_t genre = 0; genre < NOMBRE_CHOIX_ABS_RET; ++genre) {
    // Kinds below the infirmary are always offered, so `Libelles` has an entry from the first turn
    // on.
    const bool offert = genre < carPassagesInfirmerie || (genre == carPassagesInfirmerie && avecInfirmerie) ||
                        (genre == carAbsencesInternat && ExisteAbsencesInternat());
    if (offert) {
      choix.Libelles.push_back(libelles[genre]);
      choix.Genres.push_back(genre);
    }
    // Taken after the possible push, so it points to the last label added. With kind 5 current but
    // not offered and the infirmary offered, five labels exist and the selection is 4.
    if (genre == EtatAbsRet().ChoixAbsRet) choix.Selection = int32_t(choix.Libelles.size()) - 1;
  }
  return choix;
}

void ChoisirAbsRetParLibelle(const std::string& libelle) {
  const std::vector<std::string> libelles = LibellesChoixAbsRet();
  // The loop does not stop at a match, which is why the last of two equal labels wins.
  for (uint8_t genre = 0; genre < NOMBRE_CHOIX_ABS_RET; ++genre)
    if (libelles[genre] == libelle) EtatAbsRet().ChoixAbsRet = genre;
}

void InitialiserEtatAbsRet() {
  TCrochetsEcrans& ecrans = CrochetsEcrans();
  // Answers false when both bounds are still 0, that is before a period was ever set.
  ecrans.PeriodeAffichageAbsences.Installer(UNITE_ETAT_ABS_RET, [](double& debut, double& fin) {
    const TEtatAbsRet& e = EtatAbsRet();
    debut = e.PeriodeAbsencesDebut;
    fin = e.PeriodeAbsencesFin;
    return debut != 0 || fin != 0;
  });
  ecrans.ReinitialiserSelectionsAbsences.Installer(UNITE_ETAT_ABS_RET, [] {
    ReinitialiserEtatAbsences();
    ReinitialiserPeriodeAbsences(IndiceBaseCourante());
  });
  // These four hooks keep the criteria lists in step with single reasons, without the full refill
  // a reset makes.
  CrochetsMotifAbsence().AjouterAuxFiltres.Enregistrer(
      UNITE_ETAT_ABS_RET, [](uint32_t motif) { AjouterMotifCriteres(EtatAbsRet().CriteresAbsences, motif); });
  CrochetsMotifAbsence().RetirerDesFiltres.Enregistrer(
      UNITE_ETAT_ABS_RET, [](uint32_t motif) { RetirerMotifCriteres(EtatAbsRet().CriteresAbsences, motif); });
  CrochetsMotifRetard().AjouterAuxSelections.Enregistrer(
      UNITE_ETAT_ABS_RET, [](uint32_t motif) { AjouterMotifCriteres(EtatAbsRet().CriteresRetards, motif); });
  CrochetsMotifRetard().RetirerDesSelections.Enregistrer(
      UNITE_ETAT_ABS_RET, [](uint32_t motif) { RetirerMotifCriteres(EtatAbsRet().CriteresRetards, motif); });
  ServicesImportEmploiDuTemps().GrilleImportee.Installer(UNITE_ETAT_ABS_RET, ReinitialiserSemainesEtPeriodeAbsences);
  // The screens start over the base the server serves: the state it derives is built now.
  ConstruireEtatAbsRet();
}

}  // namespace korvale
