#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"

#include <algorithm>
#include <tuple>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

namespace {

// The school year is the first day and the 364 that follow.
constexpr double kEcnScolariteJoursAnnee = 364;

}  // namespace

TEtatsSaisieScolarite DonnerEtatsSaisieScolarite(bool droit, bool modeProfesseur, bool sansFicheProfesseur,
                                                 uint32_t nombreEleves, double dateSortiePremier) {
  TEtatsSaisieScolarite etats;
  etats.Modifiable = droit && !modeProfesseur && nombreEleves > 0;
  etats.MotifModifiable = etats.Modifiable && dateSortiePremier > 0;
  etats.AvecTransport = !modeProfesseur;
  etats.AvecQualite = sansFicheProfesseur;
  return etats;
}

TLumOptions OptionsListeScolarite(TListeScolarite liste, bool modifiable) {
  if (!modifiable) return liste == TListeScolarite::OptionsAnneePrecedente ? SansSelection : 0;
  switch (liste) {
    case TListeScolarite::Classes:
    case TListeScolarite::Groupes:
      return AvecSuppression | AvecModification;
    default:
      return AvecModification;
  }
}

TFenetreDateSortie DonnerFenetreDateSortie(double dateSortie, double dateEntree, double debutAnnee) {
  return {dateSortie > 0 ? dateSortie : debutAnnee + kEcnScolariteJoursAnnee,
          dateEntree > 0 ? dateEntree - 1 : debutAnnee};
}

TAppartenanceAnnee AppartenanceDansAnnee(uint32_t reference, double debut, double fin, double debutAnnee) {
  return {reference, std::max(debut, debutAnnee), std::min(fin, debutAnnee + kEcnScolariteJoursAnnee)};
}

std::string TexteFinAppartenance(double fin, double debutAnnee) {
  return fin < debutAnnee + kEcnScolariteJoursAnnee ? DateCourteVersTexte(fin) : std::string();
}

std::vector<TAppartenanceAnnee> DonnerClassesEleveAnnee(uint32_t eleve, double debutAnnee) {
  std::vector<TAppartenanceAnnee> lignes;
  ParcourirClassesDeEleve(eleve, true, debutAnnee, debutAnnee + kEcnScolariteJoursAnnee, [&] {
    const TArticleRelationClasseEleve& r = RelationClasseEleveCourante();
    lignes.push_back(AppartenanceDansAnnee(r.Classe, r.Debut, r.Fin, debutAnnee));
    return false;  // every membership
  });
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Fin, a.Reference) < std::tie(b.Fin, b.Reference);
  });
  return lignes;
}

std::vector<TAppartenanceAnnee> DonnerGroupesEleveAnnee(uint32_t eleve, double debut, double fin, double debutAnnee) {
  std::vector<TAppartenanceAnnee> lignes;
  ParcourirGroupesDeEleve(eleve, true, debut, fin, [&] {
    const TArticleRelationGroupeEleve& r = RelationGroupeEleveCourante();
    lignes.push_back(AppartenanceDansAnnee(r.Groupe, r.Debut, r.Fin, debutAnnee));
    return false;  // every membership
  });
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Fin, a.Debut, a.Reference) < std::tie(b.Fin, b.Debut, b.Reference);
  });
  return lignes;
}

TLargeursScolarite AjusterLargeursScolarite(int32_t classes, int32_t groupes, int32_t options, int32_t largeurPanneau) {
  TLargeursScolarite l{classes, groupes, options, std::max(classes, groupes)};
  const int32_t exces = l.Options + l.Large + 32 - largeurPanneau;
  if (exces > 0) {
    const int32_t retrait = (exces + 1) / 2;
    l.Classes -= retrait;
    l.Groupes -= retrait;
    l.Options -= retrait;
  }
  return l;
}

}  // namespace korvale
