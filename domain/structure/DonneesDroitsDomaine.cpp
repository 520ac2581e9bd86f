/*
 * Answers the session's rights queries from the domain's tables and base parameters. Start-up
 * hands one shared object to the session, which then calls it through its interface. The methods
 * hold no state of their own: answers follow the tables and current records at the time of the
 * call, with 0 or false when there is nothing to give.
 */
#include "domain/structure/DonneesDroitsDomaine.h"

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"

namespace korvale {

bool TDonneesDroitsDomaine::AvecDroitProfil(uint32_t professeur, int32_t octet) const {
  return DonnerOctetDroitProfilProfesseur(professeur, octet) != 0;
}

bool TDonneesDroitsDomaine::EstProfesseurPrincipal(uint32_t professeur) const {
  return ParcourirClassesDuProfesseurPrincipal(professeur, [] { return true; });
}

bool TDonneesDroitsDomaine::EstProfesseurPrincipalTroisieme(uint32_t professeur) const {
  // The callback gets no argument and reads the current class, so it relies on the walk having
  // positioned the class table first.
  return ParcourirClassesDuProfesseurPrincipal(professeur,
                                               [] { return EstNiveauTroisieme(ClasseCourante().Niveau); });
}

bool TDonneesDroitsDomaine::EstProfesseurPrincipalDeClasse(uint32_t professeur, uint32_t classe) const {
  // The namespace qualifier is required: without it the name would resolve to this method, which
  // would call itself endlessly.
  return korvale::EstProfesseurPrincipalDeClasse(professeur, classe);
}

bool TDonneesDroitsDomaine::BaseAvecCours(int32_t base) const {
  // Only the current base's tables are loaded here: another base answers no course.
  return base == IndiceBaseCourante() && TableCours().Xi() != nullptr && TableCours().Nombre() > 0;
}

bool TDonneesDroitsDomaine::AvecFicheEntreprise() const { return ParametresBase().GestionEntreprise != 0; }
bool TDonneesDroitsDomaine::AvecOptionAssistantSaisie() const { return ParametresBase().OptionParametre2A != 0; }

uint32_t TDonneesDroitsDomaine::DonnerClasseCourante() const {
  const TTableDomaine& t = TableClasse();
  return t.Xi() != nullptr && t.Existe(t.NumeroCourant()) ? t.NumeroCourant() : 0;
}

double TDonneesDroitsDomaine::DonnerDernierJourAnneeScolaire() const {
  const double debut = DonnerParametresPeriodesClasse().Debut;
  // A start of 0 means none is set and stays 0 instead of becoming 364; a start of 1000 gives
  // 1364, the 365th day counting the first.
  return debut != 0 ? debut + 364 : 0;
}

uint32_t TDonneesDroitsDomaine::DonnerProfesseurDeIdent(int32_t ident) const {
  // Testing the sign before the cast matters, as -1 would turn into 4294967295.
  return ident > 0 ? DonnerReferenceProfesseur(static_cast<uint32_t>(ident)) : 0;
}

void InstallerDonneesDroitsDomaine() {
  // Static because the session is given its address, which must outlive this call.
  static TDonneesDroitsDomaine donnees;
  DefinirDonneesDroitsSession(&donnees);
  InstallerSansRestrictionSession();
}

void InstallerSansRestrictionSession() {
  // A connected teacher works without restriction when, at login, it was first or second
  // principal teacher of a class; an administration session never does.
  ProfesseurConnecteSansRestriction().Installer("DonneesDroitsDomaine",
                                                [] { return EstProfesseurConnectePrincipalSession(); });
}

}  // namespace korvale
