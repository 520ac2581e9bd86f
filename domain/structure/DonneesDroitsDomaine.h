#pragma once
// What the session's rights queries (users/DroitsSession) read of the domain's tables: the
// teacher of a session's ident, its profile's rights, its classes as principal teacher.
// The answers about tables not built yet (students, services, competences, the base's
// other options) are False, 0 or none until their units answer them here. Installed once at start-up
// (`InstallerDonneesDroitsDomaine`); reads only, positions kept. Main thread only.
#include "users/DroitsSession.h"

namespace korvale {

class TDonneesDroitsDomaine : public IDonneesDroitsSession {
 public:
  bool AvecDroitProfil(uint32_t professeur, int32_t octet) const override;
  bool EstBaseFichierProfesseur() const override { return false; }
  bool EstProfesseurPrincipal(uint32_t professeur) const override;
  bool EstProfesseurPrincipalTroisieme(uint32_t professeur) const override;
  bool EstProfesseurPrincipalDeClasse(uint32_t professeur, uint32_t classe) const override;
  bool EstProfesseurPrincipalClasseEleveCourant(uint32_t) const override { return false; }
  bool EvalueCompetences(uint32_t) const override { return false; }
  uint32_t DonnerClasseCourante() const override;
  uint32_t DonnerServiceCourant() const override { return 0; }
  bool EstProfesseurDuService(uint32_t, uint32_t) const override { return false; }
  bool ServiceAccepteAppreciations(uint32_t) const override { return false; }
  bool BaseAvecCours(int32_t base) const override;
  // The base's option that turns the students' company records on.
  bool AvecFicheEntreprise() const override;
  bool AvecIdentifiantsENT() const override { return false; }
  // The base's option that turns the appreciations' entry assistant on (its option byte 0x2A).
  bool AvecOptionAssistantSaisie() const override;
  double DonnerPremierJourSemaine1() const override { return 0; }
  double DonnerDernierJourAnneeScolaire() const override;
  bool MasquerOngletZelmark() const override { return false; }
  uint32_t DonnerProfesseurDeIdent(int32_t ident) const override;
};

// Installs the domain's answers as the session's data (once; again replaces nothing else).
void InstallerDonneesDroitsDomaine();
// Its part that answers whether the connected teacher works without restriction (from the
// session's flag set at login).
void InstallerSansRestrictionSession();

}  // namespace korvale
