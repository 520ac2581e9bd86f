/*
 * Finds, changes or creates a user's profile assignment in a context through one shared set of
 * callbacks. The lookup goes straight to the Xi table by context and user, while writes are handed
 * to the installed services. A callback that is not installed is tested before the call, so it
 * yields False or no action.
 */
#include "database/xi/AffectationsProfils.h"

#include <cstring>

namespace korvale {

namespace {
TServicesAffectationsProfils& Services() {
  static TServicesAffectationsProfils services;
  return services;
}

TypeAffectationProfil Lire(PXi tampon) {
  TypeAffectationProfil a;
  std::memcpy(&a, tampon, sizeof a);
  return a;
}
void Ecrire(PXi tampon, const TypeAffectationProfil& a) { std::memcpy(tampon, &a, sizeof a); }
}  // namespace

TServicesAffectationsProfils& DonnerServicesAffectationsProfils() { return Services(); }

bool AffecterProfilUtilisateur(uint32_t utilisateur, uint32_t profil, uint32_t contexte) {
  const TServicesAffectationsProfils& s = Services();
  PXi table = s.Table ? s.Table() : nullptr;
  if (!table) return false;
  // Declared before the buffer is touched, so each return below, including those after a write,
  // restores the caller's position.
  TGardePositionXi position(table);
  TypeAffectationProfil cle = Lire(table);
  cle.Contexte = contexte;
  cle.Utilisateur = utilisateur;
  Ecrire(table, cle);
  RechercherXi(table, kCleAffectationContexteUtilisateur);
  // Status 2 means the search stopped on the next higher key. With only (context 5, user 9)
  // stored, looking for user 7 loads user 9's record, which must not be changed; creation follows
  // instead.
  if (StatutXi == 1) {
    // Read again because the search loaded the stored record, whose Ident the rewrite needs.
    TypeAffectationProfil trouvee = Lire(table);
    if (trouvee.Profil == profil) return true;
    trouvee.Profil = profil;
    return ModifierAffectationProfil(trouvee);
  }
  TypeAffectationProfil nouvelle;
  nouvelle.Contexte = contexte;
  nouvelle.Profil = profil;
  nouvelle.Utilisateur = utilisateur;
  return CreerAffectationProfil(nouvelle);
}

bool CreerAffectationProfil(TypeAffectationProfil affectation) {
  const auto& creer = Services().CreerAffectationProfilUtilisateur;
  return creer && creer(affectation);
}

bool ModifierAffectationProfil(TypeAffectationProfil affectation) {
  const auto& modifier = Services().ModifierAffectationProfilUtilisateur;
  return modifier && modifier(affectation);
}

bool UtilisateurAProfilDansContexte(uint32_t utilisateur, uint32_t contexte) {
  const auto& a = Services().UtilisateurAUnProfilDansContexte;
  return a && a(utilisateur, contexte);
}

void EcrireAffectationsProfils(TFlux& flux) {
  if (const auto& ecrire = Services().EcrireTableAffectationsProfils) ecrire(flux);
}

void DefinirSuppressionUtilisateurSansAffectation(bool supprimer) {
  if (const auto& affecter = Services().AffecterSuppressionUtilisateurSansAffectation) affecter(supprimer);
}

KORVALE_ATTEINDRE_CROCHETS(AffectationsProfils_Services, Services())

}  // namespace korvale
