/*
 * Builds the filters of the punishment and sanction lists and tests the current record against
 * them. The initialisers fill static filters with a week's dates and with lists of record numbers;
 * the tests look numbers up by binary search, so a list has to be sorted before a test uses it.
 * Hooks installed at start-up rebuild the filters in place when natures, dossier subjects or
 * people change. A full rebuild also resets the dates and the selection, while a requester or
 * author refresh replaces only its own lists.
 */
#include "domain/schoollife/KorFiltrePunitions.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
// Binary search: `liste` must be in ascending order, which `Trier` gives. An empty list holds
// nothing, so a filter that was emptied and not refilled refuses every record.
bool Contient(const std::vector<uint32_t>& liste, uint32_t valeur) {
  return std::binary_search(liste.begin(), liste.end(), valeur);
}
// `unique` drops only neighbouring duplicates, hence the sort first: {5, 2, 5} becomes {2, 5, 5},
// then {2, 5}.
void Trier(std::vector<uint32_t>& liste) {
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
}
// Looks the key up without inserting it. A missing key gives an empty list, which is how teacher
// mode refuses the "aucun" and "personnel" cases.
std::vector<uint32_t> Demandeurs(const TFiltrePunitions& filtre, const char* cle) {
  const auto it = filtre.Demandeurs.find(cle);
  return it == filtre.Demandeurs.end() ? std::vector<uint32_t>() : it->second;
}

// The requester lists: the connected teacher alone in teacher mode; otherwise none, every teacher
// and every staff member but the regional inspectors.
void RemplirDemandeurs(TFiltrePunitions& filtre) {
  // Teacher mode fills one key only, so lists left from an earlier fill would still let other
  // requesters through.
  filtre.Demandeurs.clear();
  if (EstModeProfesseur()) {
    filtre.Demandeurs[DEMANDEURS_PROFESSEUR] = {DonnerProfesseurConnecte()};
    return;
  }
  // 0 stands for "no requester"; `EstPunitionDansFiltre` looks for it when both requester numbers
  // of a punishment are 0.
  filtre.Demandeurs[DEMANDEURS_AUCUN] = {0};
  std::vector<uint32_t>& professeurs = filtre.Demandeurs[DEMANDEURS_PROFESSEUR];
  if (DonnerTableDomaine(".PRO") != nullptr && TableProfesseur().Xi() != nullptr)
    ParcourirProfesseurs([&] {
      if (!EstProfesseurVide(ProfesseurCourant())) professeurs.push_back(TableProfesseur().NumeroCourant());
      return false;
    });
  std::vector<uint32_t>& personnel = filtre.Demandeurs[DEMANDEURS_PERSONNEL];
  if (DonnerTableDomaine(".AGE") != nullptr && TableAgent().Xi() != nullptr) {
    // 0 when the function table is absent; the walk then keeps the whole staff instead of dropping
    // those whose function number is 0.
    const uint32_t inspecteur = DonnerTableDomaine(".FCT") != nullptr ? DonnerFonctionIPR() : 0;
    TableAgent().Parcourir([&] {
      if (inspecteur == 0 || AgentCourant().Fonction != inspecteur) personnel.push_back(TableAgent().NumeroCourant());
      return false;
    });
  }
  for (auto& [cle, liste] : filtre.Demandeurs) Trier(liste);
}

// The filters' first week, over its worked days: it starts W + 7w, W the first day of week 1 and
// w the whole weeks from W to today when today lies within [W, fin], else `horsAnnee`.
std::pair<TDateTime, TDateTime> SemaineDeFiltre(TDateTime fin, int32_t horsAnnee) {
  // Both dates lose their time of day, so the difference is a whole number of days. Today 17 days
  // after W gives 17 / 7 = 2 whole weeks and a start at W + 14. Outside the year, `horsAnnee` 0
  // gives W and 1 gives W + 7.
  const TDateTime premierJour = std::floor(DebutPremiereSemaine());
  const TDateTime aujourdhui = std::floor(MaintenantCalendrier());
  const int32_t semaines =
      aujourdhui >= premierJour && aujourdhui <= fin ? int32_t((aujourdhui - premierJour) / 7) : horsAnnee;
  const TDateTime debut = premierJour + 7 * semaines;
  // The start is itself the first worked day, hence the minus one: with 5 worked days a week, 4
  // are added.
  return {debut, AjouterJoursOuvres(CompterJoursOuvresSemaine() - 1, debut)};
}
}  // namespace

void InitialiserFiltrePunitionsUnite() {
  CrochetsPunition().RafraichirFiltres.Enregistrer("KorFiltrePunitions", RafraichirFiltresPunitions);
  CrochetsPunition().RafraichirDemandeurs.Enregistrer("KorFiltrePunitions", RafraichirDemandeursFiltresPunitions);
  // A change in the people lists touches both the punishments' requesters and the sanctions'
  // authors, so one hook refreshes the two.
  CrochetsAgent().ListesPersonnesModifiees.Enregistrer("KorFiltrePunitions", [] {
    RafraichirDemandeursFiltresPunitions();
    RafraichirAgentsFiltreSanctions();
  });
  CrochetsNatureSanction().RafraichirFiltresSanctions.Enregistrer("KorFiltrePunitions", RafraichirFiltresSanctions);
}

// Built empty on the first call and kept for the whole run. Rebuilding assigns into the same
// object, so references already handed out see the new content.
TFiltrePunitions& FiltrePunitionsDateDemande() {
  static TFiltrePunitions filtre;
  return filtre;
}
TFiltrePunitions& FiltrePunitionsDateExecution() {
  static TFiltrePunitions filtre;
  return filtre;
}

// Empties the filter first, because the lists below are appended to. Both date ranges receive the
// same week; `ParDateDemande` decides which of them is tested.
void InitialiserFiltrePunitions(TFiltrePunitions& filtre, bool parDateDemande) {
  LibererFiltrePunitions(filtre);
  // The current school week (the first outside the year).
  const auto [debut, fin] = SemaineDeFiltre(ParametresBase().FinAnneeScolaire, 0);
  filtre.DebutDemande = filtre.DebutExecution = debut;
  filtre.FinDemande = filtre.FinExecution = fin;
  filtre.ParDateDemande = parDateDemande ? 1 : 0;
  filtre.SelectionEtat = 0;
  if (DonnerTableDomaine(".CLA") != nullptr && TableClasse().Xi() != nullptr)
    ParcourirClassesVisibles([&] {
      filtre.Classes.push_back(TableClasse().NumeroCourant());
      return false;
    });
  // 0 lets punishments without a dossier subject pass. It is the only entry when no function is
  // installed in the hook.
  filtre.ObjetsDossier = {0};
  if (const auto& objets = CrochetsPunition().ObjetsDossierDuGenre) {
    const std::vector<uint32_t> duGenre = objets(0);
    filtre.ObjetsDossier.insert(filtre.ObjetsDossier.end(), duGenre.begin(), duGenre.end());
  }
  if (TableNaturePunition().Xi() != nullptr) filtre.Natures = TableNaturePunition().Numeros();
  Trier(filtre.Classes);
  Trier(filtre.ObjetsDossier);
  Trier(filtre.Natures);
  RemplirDemandeurs(filtre);
}

// Refills only a filter that holds the three lists. One not yet initialised, or one built in
// teacher mode, lacks a key and stays as it is.
void MettreAJourDemandeursFiltrePunitions(TFiltrePunitions& filtre) {
  for (const char* cle : {DEMANDEURS_AUCUN, DEMANDEURS_PROFESSEUR, DEMANDEURS_PERSONNEL})
    if (!filtre.Demandeurs.contains(cle)) return;
  RemplirDemandeurs(filtre);
}

void RafraichirFiltresPunitions() {
  InitialiserFiltrePunitions(FiltrePunitionsDateDemande(), true);
  InitialiserFiltrePunitions(FiltrePunitionsDateExecution(), false);
}

void RafraichirDemandeursFiltresPunitions() {
  MettreAJourDemandeursFiltrePunitions(FiltrePunitionsDateDemande());
  MettreAJourDemandeursFiltrePunitions(FiltrePunitionsDateExecution());
}

void LibererFiltrePunitions(TFiltrePunitions& filtre) { filtre = TFiltrePunitions{}; }

// Reads the current punishment and moves on to the next criterion only when the previous one
// passes: date, nature, state, dossier subject, requester.
bool EstPunitionDansFiltre(const TFiltrePunitions& filtre) {
  const TArticlePunition& p = PunitionCourante();
  const uint32_t punition = TablePunition().NumeroCourant();
  // Only one date criterion applies: the request date, both bounds included, or else the existence
  // of a schedule between the execution dates.
  if (filtre.ParDateDemande != 0) {
    if (p.DateDemande < filtre.DebutDemande || p.DateDemande > filtre.FinDemande) return false;
  } else if (!ExisteProgrammationEntreDates(punition, filtre.DebutExecution, filtre.FinExecution)) {
    return false;
  }
  if (!Contient(filtre.Natures, p.NumeroNaturePunition)) return false;
  bool etat = false;
  // Selection 5 reuses the range test with the same day as both bounds. A value without a case,
  // such as 4, falls to the default and refuses.
  switch (filtre.SelectionEtat) {
    case 0: etat = true; break;
    case 1:
      etat = DonnerGenreNaturePunition(p.NumeroNaturePunition) != GNP_ExclusionCours &&
             ExisteProgrammationSansDate(punition);
      break;
    case 2: etat = ExisteProgrammationNonRealisee(punition); break;
    case 3: etat = ExisteProgrammationRealisee(punition); break;
    case 5: etat = ExisteProgrammationEntreDates(punition, filtre.Date, filtre.Date); break;
    default: etat = false;
  }
  if (!etat || !Contient(filtre.ObjetsDossier, p.NumeroObjetDossier)) return false;
  // Without any requester, the punishment passes only if the "aucun" list holds 0. With a staff
  // member and a teacher both set, one match is enough; a number left at 0 is not looked up.
  if (p.NumeroAgentDemandeur == 0 && p.NumeroProfesseurDemandeur == 0)
    return Contient(Demandeurs(filtre, DEMANDEURS_AUCUN), 0);
  return (p.NumeroAgentDemandeur != 0 && Contient(Demandeurs(filtre, DEMANDEURS_PERSONNEL), p.NumeroAgentDemandeur)) ||
         (p.NumeroProfesseurDemandeur != 0 &&
          Contient(Demandeurs(filtre, DEMANDEURS_PROFESSEUR), p.NumeroProfesseurDemandeur));
}

// ---------------------------------------------------------------- the sanctions' filter

TFiltreSanctions& FiltreSanctions() {
  static TFiltreSanctions filtre;
  return filtre;
}

void ViderFiltreSanctions(TFiltreSanctions& filtre) { filtre = TFiltreSanctions{}; }

// Replaces the authors alone and leaves dates, classes and natures as they are. The leading 0
// admits sanctions without an author.
void RafraichirAgentsFiltreSanctions() {
  TFiltreSanctions& filtre = FiltreSanctions();
  filtre.Agents = {0};
  if (DonnerTableDomaine(".AGE") != nullptr && TableAgent().Xi() != nullptr)
    ParcourirAgentsParNom([&] {
      filtre.Agents.push_back(TableAgent().NumeroCourant());
      return false;
    });
  // The walk's order need not be that of the record numbers, which the binary search requires.
  Trier(filtre.Agents);
}

// The year runs here from W to W + 364 inclusive. On day 364 the week index is 52; a day later it
// falls back to 1, so the filter starts at W + 7.
void RafraichirFiltresSanctions() {
  TFiltreSanctions& filtre = FiltreSanctions();
  ViderFiltreSanctions(filtre);
  // A week of the year: the current one, the second when today lies outside the year.
  std::tie(filtre.Debut, filtre.Fin) = SemaineDeFiltre(std::floor(DebutPremiereSemaine()) + 364, 1);
  // Has to follow the emptying above, which would otherwise wipe the authors.
  RafraichirAgentsFiltreSanctions();
  if (DonnerTableDomaine(".CLA") != nullptr && TableClasse().Xi() != nullptr) filtre.Classes = TableClasse().Numeros();
  // 0 admits sanctions without a nature, even when the nature table is not loaded.
  filtre.Natures = {0};
  if (TableNatureSanction().Xi() != nullptr) {
    const std::vector<uint32_t> natures = TableNatureSanction().Numeros();
    filtre.Natures.insert(filtre.Natures.end(), natures.begin(), natures.end());
  }
  Trier(filtre.Classes);
  Trier(filtre.Natures);
}

// Both date bounds are included. The current sanction must pass the date, author and nature tests
// together.
bool EstSanctionDansFiltre(const TFiltreSanctions& filtre) {
  const TArticleSanction& s = SanctionCourante();
  return s.DateSanction >= filtre.Debut && s.DateSanction <= filtre.Fin && Contient(filtre.Agents, s.NumeroAgent) &&
         Contient(filtre.Natures, s.NumeroNatureSanction);
}

}  // namespace korvale
