#include "screens/people/EcnInformationsEleve.h"

#include "foundation/text/Traduction.h"

namespace korvale {

TEmplacementsFenetre::TEmplacement TEmplacementsFenetre::Changer(int32_t emplacement, int32_t gauche,
                                                                 int32_t haut) {
  const auto connu = [&](int32_t e) { return e >= 0 && e < static_cast<int32_t>(emplacements_.size()); };
  if (connu(courant_)) {
    emplacements_[courant_].Gauche = gauche;
    emplacements_[courant_].Haut = haut;
  }
  courant_ = emplacement;
  return connu(emplacement) ? emplacements_[emplacement] : TEmplacement{false, gauche, haut};
}

std::string ValeurInformationEleve(const std::string& libelle) {
  return libelle.empty() ? TraduireCleOuDefaut("EcnInformationEleveNonRenseigne", "EcnInformationEleveNonRenseigne") : libelle;
}

std::array<TEtatBoutonFicheEleve, bfeNombre> EtatBoutonsFicheEleve(const TFaitsBarreFicheEleve& f) {
  std::array<TEtatBoutonFicheEleve, bfeNombre> b{};
  const bool regle = f.Selectionnes == 1 && f.Mode != 7;
  b[bfePremier].Actif = regle;
  b[bfeSecond].Actif = regle;
  b[bfeContact].Actif = regle;
  b[bfeContact].Enfonce = f.ContactVisible;
  b[bfePhoto].Actif = regle;
  b[bfePhoto].Enfonce = f.PhotoVisible;
  auto& classe = b[bfeClasse];
  if (f.Mode == 2) {
    classe.Visible = !f.ClasseAvecMaquette;
    classe.Actif = f.ClassesSelectionnees == 1;
  } else if (f.Mode == 3 || f.Mode == 6) {
    classe.Actif = true;
  } else {
    classe.Visible = false;
  }
  b[bfeDernier].Visible = classe.Visible;
  b[bfeDernier].Actif = classe.Visible;
  return b;
}

TPlacementBarre PlacerBarreFicheEleve(int32_t largeurHote, const std::array<TEtatBoutonFicheEleve, bfeNombre>& etats,
                                      const std::array<int32_t, bfeNombre>& largeurs) {
  TPlacementBarre p;
  for (int32_t i = 0; i < bfeNombre; ++i)
    if (etats[i].Visible) p.Largeur += largeurs[i];
  p.Gauche = largeurHote - 4 - p.Largeur;
  return p;
}

}  // namespace korvale
