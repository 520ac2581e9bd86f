#include "domain/schoollife/KorFiltrePunitions.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
bool Contient(const std::vector<uint32_t>& liste, uint32_t valeur) {
  return std::binary_search(liste.begin(), liste.end(), valeur);
}
void Trier(std::vector<uint32_t>& liste) {
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
}
std::vector<uint32_t> Demandeurs(const TFiltrePunitions& filtre, const char* cle) {
  const auto it = filtre.Demandeurs.find(cle);
  return it == filtre.Demandeurs.end() ? std::vector<uint32_t>() : it->second;
}

// The requester lists: the connected teacher alone in teacher mode; otherwise none, every teacher
// and every staff member but the regional inspectors.
void RemplirDemandeurs(TFiltrePunitions& filtre) {
  filtre.Demandeurs.clear();
  if (EstModeProfesseur()) {
    filtre.Demandeurs[DEMANDEURS_PROFESSEUR] = {DonnerProfesseurConnecte()};
    return;
  }
  filtre.Demandeurs[DEMANDEURS_AUCUN] = {0};
  std::vector<uint32_t>& professeurs = filtre.Demandeurs[DEMANDEURS_PROFESSEUR];
  if (DonnerTableDomaine(".PRO") != nullptr && TableProfesseur().Xi() != nullptr)
    ParcourirProfesseurs([&] {
      if (!EstProfesseurVide(ProfesseurCourant())) professeurs.push_back(TableProfesseur().NumeroCourant());
      return false;
    });
  std::vector<uint32_t>& personnel = filtre.Demandeurs[DEMANDEURS_PERSONNEL];
  if (DonnerTableDomaine(".AGE") != nullptr && TableAgent().Xi() != nullptr) {
    const uint32_t inspecteur = DonnerTableDomaine(".FCT") != nullptr ? DonnerFonctionIPR() : 0;
    TableAgent().Parcourir([&] {
      if (inspecteur == 0 || AgentCourant().Fonction != inspecteur) personnel.push_back(TableAgent().NumeroCourant());
      return false;
    });
  }
  for (auto& [cle, liste] : filtre.Demandeurs) Trier(liste);
}
}  // namespace

void InitialiserFiltrePunitionsUnite() {
  CrochetsPunition().RafraichirFiltres.Enregistrer("KorFiltrePunitions", RafraichirFiltresPunitions);
  CrochetsPunition().RafraichirDemandeurs.Enregistrer("KorFiltrePunitions", RafraichirDemandeursFiltresPunitions);
  CrochetsAgent().ListesPersonnesModifiees.Enregistrer("KorFiltrePunitions", RafraichirDemandeursFiltresPunitions);
}

TFiltrePunitions& FiltrePunitionsDateDemande() {
  static TFiltrePunitions filtre;
  return filtre;
}
TFiltrePunitions& FiltrePunitionsDateExecution() {
  static TFiltrePunitions filtre;
  return filtre;
}

void InitialiserFiltrePunitions(TFiltrePunitions& filtre, bool parDateDemande) {
  LibererFiltrePunitions(filtre);
  // The current school week: from its first day, over its worked days.
  const TDateTime premierJour = std::floor(DebutPremiereSemaine());
  const TDateTime aujourdhui = std::floor(MaintenantCalendrier());
  const int32_t semaines = aujourdhui >= premierJour && aujourdhui <= ParametresBase().FinAnneeScolaire
                               ? int32_t((aujourdhui - premierJour) / 7)
                               : 0;
  const TDateTime debut = premierJour + 7 * semaines;
  const TDateTime fin = AjouterJoursOuvres(CompterJoursOuvresSemaine() - 1, debut);
  filtre.DebutDemande = filtre.DebutExecution = debut;
  filtre.FinDemande = filtre.FinExecution = fin;
  filtre.ParDateDemande = parDateDemande ? 1 : 0;
  filtre.SelectionEtat = 0;
  if (DonnerTableDomaine(".CLA") != nullptr && TableClasse().Xi() != nullptr)
    ParcourirClassesVisibles([&] {
      filtre.Classes.push_back(TableClasse().NumeroCourant());
      return false;
    });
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

bool EstPunitionDansFiltre(const TFiltrePunitions& filtre) {
  const TArticlePunition& p = PunitionCourante();
  const uint32_t punition = TablePunition().NumeroCourant();
  if (filtre.ParDateDemande != 0) {
    if (p.DateDemande < filtre.DebutDemande || p.DateDemande > filtre.FinDemande) return false;
  } else if (!ExisteProgrammationEntreDates(punition, filtre.DebutExecution, filtre.FinExecution)) {
    return false;
  }
  if (!Contient(filtre.Natures, p.NumeroNaturePunition)) return false;
  bool etat = false;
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
  if (p.NumeroAgentDemandeur == 0 && p.NumeroProfesseurDemandeur == 0)
    return Contient(Demandeurs(filtre, DEMANDEURS_AUCUN), 0);
  return (p.NumeroAgentDemandeur != 0 && Contient(Demandeurs(filtre, DEMANDEURS_PERSONNEL), p.NumeroAgentDemandeur)) ||
         (p.NumeroProfesseurDemandeur != 0 &&
          Contient(Demandeurs(filtre, DEMANDEURS_PROFESSEUR), p.NumeroProfesseurDemandeur));
}

}  // namespace korvale
