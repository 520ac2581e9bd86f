// LignesSaisieStage: what the company and master entry windows share: their rows of a label and
// a field (a combo with its button, a clickable text panel), their foot (the mandatory-entry
// notice over the "Annuler" / "Valider" bar), the in-place entry of a text over a panel and the
// test of the pointer over a button (a window left towards "Annuler" is cancelled).
// Texts of the base are Windows-1252, the toolkit's UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/Controls.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

inline constexpr int32_t LargeurEtiquetteSaisieStage = 110;

// A row `ligne` stacked in the form: its label, its control taking the rest, then its "..." button
// when one is named.
void AjouterLigneSaisieStage(TDescriptionFiche& d, const std::string& ligne, const std::string& etiquette,
                             TLibelleFiche texte, TLigneFiche controle, const std::string& bouton = {},
                             const std::string& clicBouton = {});
// A combo row: editable (its text typed) or a list.
TLigneFiche ComboSaisieStage(const std::string& nom, bool editable, TLigneFiche::TPaires evenements);
// A clickable text panel stacked in `parent`.
TLigneFiche PanneauSaisieStage(const std::string& nom, const std::string& parent, intptr_t tag,
                               TLigneFiche::TPaires evenements);
// The mandatory-entry notice (none without a text), then the bar of "Annuler" (cancel) and "Valider" (`clicValider`).
void AjouterPiedSaisieStage(TDescriptionFiche& d, TLibelleFiche obligatoire, const std::string& clicValider);

// Whether the pointer is over `c` (its edges included).
bool PointeurSurControle(const TControl& c);

// The in-place entry over `panel` of at most `longueur` characters, from `valeur`, validated by
// Enter or Tab; validated, the trimmed text goes to the panel and to `valeur`, and `suivante` tells
// whether a key (not a click elsewhere) validated it.
bool SaisirTexteDansPanneau(TLumPanel& panel, int32_t longueur, std::string& valeur, bool& suivante);
template <size_t N>
bool SaisirTexteDansPanneau(TLumPanel& panel, int32_t longueur, TTexteCourt<N>& champ, bool& suivante) {
  std::string valeur = champ.Lire();
  if (!SaisirTexteDansPanneau(panel, longueur, valeur, suivante)) return false;
  champ.Ecrire(valeur);
  return true;
}

}  // namespace korvale
