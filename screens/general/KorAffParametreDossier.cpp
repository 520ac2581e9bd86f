/*
 * Holds the edit and delete rules of the punishment and sanction natures, and switches a reason's
 * follow-up-dossier flag. The rule functions work on plain values and callbacks; the others read
 * the current record of the domain tables, so the caller must have placed the table first. In a
 * switch, the reason's punishments are listed, the pure rule decides and may create dossiers, and
 * the reason's record is rewritten last.
 */
#include "screens/general/KorAffParametreDossier.h"

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "foundation/objects/Resultat.h"

namespace korvale {

uint32_t CategoriesLettreTypeNaturePunition(uint8_t genre) {
  // Each entry is 256 plus one bit of its own (288 = 256 + 32, 264 = 256 + 8), so a kind past the
  // table, such as 5, keeps only the common 256.
  static constexpr uint32_t parGenre[] = {288, 272, 320, 264, 384};
  return genre < std::size(parGenre) ? parGenre[genre] : 256;
}

// The creation row wins over the predefined flag.
bool PeutModifierLibelleNaturePunition(bool predefinie, bool ligneCreation) { return ligneCreation || !predefinie; }
bool PeutModifierGenreNaturePunition(bool predefinie, bool ligneCreation) { return ligneCreation || !predefinie; }
bool PeutSupprimerNaturePunition(bool predefinie, bool utilisee) { return !predefinie && !utilisee; }
bool PeutSupprimerNatureSanction(uint8_t genre, bool utilisee) {
  return genre == GENRE_NATURE_SANCTION_CREEE && !utilisee;
}

std::optional<bool> BasculerDossierSuivi(bool actuel, const std::vector<TPunitionMotif>& punitions,
                                         const std::function<bool()>& confirmer,
                                         const std::function<void(uint32_t)>& creer) {
  // Clearing leaves existing dossiers alone: neither callback is called.
  if (actuel) return false;
  if (punitions.empty()) return true;
  // The question comes even when every punishment already has its dossier.
  if (!confirmer()) return std::nullopt;
  for (const TPunitionMotif& p : punitions)
    if (!p.ADossier) creer(p.Punition);
  return true;
}

std::vector<TPunitionMotif> PunitionsDuMotif(uint32_t objet) {
  std::vector<TPunitionMotif> punitions;
  if (objet == 0) return punitions;
  TTableDomaine::TPosition position(TablePunition());
  // With the hook unset, every punishment counts as having no dossier.
  const auto& aDossier = CrochetsPunition().ADossier;
  ParcourirPunitionsDObjetDossier(objet, [&] {
    const uint32_t p = TablePunition().NumeroCourant();
    punitions.push_back({p, aDossier && aDossier(p)});
    return false;
  });
  return punitions;
}

bool BasculerDossierSuiviObjetCourant(const std::function<bool()>& confirmer) {
  TTableDomaine& t = TableObjetDossier();
  const uint32_t objet = t.NumeroCourant();
  if (objet == 0) return false;
  // Kept because the question and the dossier creations run before the rewrite; the subject is
  // found again by this ident, and its record copied only then.
  const uint32_t ident = t.IdentCourant();
  const std::optional<bool> nouveau =
      BasculerDossierSuivi(ObjetDossierCourant().DossierAutomatique != 0, PunitionsDuMotif(objet), confirmer,
                           [](uint32_t punition) { IPtr<IResultat> r(CreerDossierPourPunition(punition, 0)); });
  if (!nouveau || !RechercherObjetDossier(ident)) return false;
  TArticleObjetDossier article = ObjetDossierCourant();
  article.DossierAutomatique = *nouveau ? 1 : 0;
  return ModifierObjetDossier(article);
}

bool EstNaturePunitionCourantePredefinie() {
  return TableNaturePunition().NumeroCourant() != 0 && EstNaturePunitionParDefaut();
}
bool EstNatureSanctionCourantePredefinie() {
  return TableNatureSanction().NumeroCourant() != 0 && EstNatureSanctionParDefaut(NatureSanctionCourante());
}

}  // namespace korvale
