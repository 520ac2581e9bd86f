/*
 * Answers the questions an appreciation entry raises from plain values, without touching a control
 * or a record. The column gives the kind and the facts known at the start give the refusal; after
 * the cut, the text's emptiness and the existence of a record choose the write. For a move,
 * DeplacerSaisieVerticale returns a grid row and a navigation code, which ChoisirDetailSaisie
 * turns into a detail row there.
 */
#include "screens/grades/KorAffSaisieAppreciationBulletin.h"

#include "screens/grades/KorAffBulletin.h"

namespace korvale {

int32_t DonnerGenreAppreciationColonne(std::string_view colonne, bool carteClasse) {
  if (colonne == "ColAffichageAppreciation1") return carteClasse ? 9 : 1;
  if (colonne == "ColAffichageAppreciation2") return 2;
  if (colonne == "ColAffichageAppreciation3") return 3;
  if (colonne == "ColAffichageEvolutionEleve") return 8;
  return 1;
}

bool EstGenreAppreciationSaisissable(int32_t genre, uint8_t modeEvolution) { return genre != 8 || modeEvolution == 0; }

TRefusSaisie DeciderRefusSaisieAppreciation(const TFaitsSaisieAppreciation& f) {
  // In the general list the line's flag is not looked at, and a session without a connected
  // teacher passes.
  if (f.ListeGenerale ? f.ProfesseurConnecte && !f.ProfesseurPrincipal : !f.LigneAutorisee) return TRefusSaisie::Silencieux;
  if (f.PeriodeFermee) return TRefusSaisie::PeriodeFermee;
  return TRefusSaisie::Aucun;
}

std::string CouperAppreciationService(const std::string& texte, int32_t colonnesActives) {
  return texte.substr(0, size_t(DonnerLongueurMaxAppreciation(colonnesActives)));
}

std::string CouperAppreciationGenerale(const std::string& texte) { return texte.substr(0, 255); }

TEcritureAppreciation DeciderEcritureAppreciation(bool existe, const std::string& texte) {
  if (existe) return texte.empty() ? TEcritureAppreciation::Supprimer : TEcritureAppreciation::Modifier;
  return texte.empty() ? TEcritureAppreciation::Rien : TEcritureAppreciation::Creer;
}

int32_t ChoisirDetailSaisie(int32_t navigation, int32_t courant, int32_t nombre) {
  int32_t detail = courant;
  switch (navigation) {
    case -2: detail = 0; break;
    case -1: detail = courant - 1; break;
    case 1: detail = courant + 1; break;
    case 2: detail = nombre - 1; break;
    default: break;
  }
  // This also refuses a line without rows: for `nombre` 0, navigation 2 gives -1, and -2 gives 0,
  // which fails 0 < 0.
  return detail >= 0 && detail < nombre ? detail : -1;
}

TDeplacementSaisie DeplacerSaisieVerticale(bool versLeBas, int32_t rangee, int32_t premiereRangee, int32_t detail,
                                           int32_t nombreDetails) {
  if (versLeBas) {
    if (detail + 1 < nombreDetails) return {rangee, 1};
    return {rangee + 1, -2};
  }
  if (detail > 0) return {rangee, -1};
  if (rangee <= premiereRangee) return {rangee, 0};
  return {rangee - 1, 2};
}

}  // namespace korvale
