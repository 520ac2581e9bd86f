#pragma once
// PublipostageSaisie: the mailing part the punishment and sanction entry panels share, as rows of
// their form descriptions: the section and its title, the letter template with the sent letter's
// label, the SMS template with its sending button and the sent SMS's label; then the closing bar
// ("Fermer") shown when the panel floats in its own window. And the pin's switch of a panel
// between its list's entry area and its own window.
#include <cstdint>
#include <string>

#include "ui/forms/ConstructeurFiches.h"

namespace korvale {
class TControl;
}

namespace korvale {

struct TDispositionPublipostageSaisie {
  std::string Fond;             // the panel's background: parent of the section and of the closing bar
  TPlacement Section, Ligne;    // the section's placement, each of its rows'
  int32_t LargeurEtiquette = 0; // the labels' column, as the panel's other labels
  TLibelleFiche Titre;          // the section's title
  std::string ClasseBoutonSMS;  // the SMS button's class and height, as the panel's other buttons
  int32_t HauteurBoutonSMS = 22;
};

// The rows a panel's description starts with: its own window `fiche` (caption `titre`, `hauteur`
// high, as wide as the panel), the panel's background "PanelFondSaisie", its title bar
// `panelTitre` and the pin "BtnFixerFiche" (its click "BtnFixerFicheClick") first in that bar, the
// names `DockerSaisieDiscipline` works on.
TDescriptionFiche TeteSaisieDiscipline(const std::string& fiche, TLibelleFiche titre, int32_t hauteur,
                                       const std::string& panelTitre);

// Appends the rows (controls "PanelPublipostage", "LumPanelCourrierType", "LabelCourrierEnvoye",
// "LumPanelSMSType", "SpeedButtonSMS" (its click "SpeedButtonSMSClick"), "LabelSMSEnvoye",
// "PanelBoutonFermer", "BtnFermer" (its click "BtnFermerClick")) to `d`.
void AjouterPartiePublipostageSaisie(TDescriptionFiche& d, const TDispositionPublipostageSaisie& p);

// The panel's main part `fond` docked in its list's entry area `zone` (mode 1, the area's width)
// or back in its own window `saisie` (mode 2) with the closing bar shown; the pin "BtnFixerFiche"
// reads the way back ("\xC2\xBB" detach, "\xC2\xAB" dock).
void DockerSaisieDiscipline(TForm& saisie, TControl& fond, TWinControl& zone, uint8_t mode);
// The docked entry area `zone` (aligned right in the list's screen `ecran`) sized to the host: the
// panel's width and margins where the list keeps the room of its first columns beside it; in a
// narrower host what the list leaves, at least half the screen. Where the area is narrower than the
// panel, the panel `fond` keeps its own width and the area's scroll box scrolls over it.
void DisposerZoneSaisieDiscipline(TForm& saisie, TControl& fond, TControl& zone, const TControl& ecran);
// The choice of the templates in those rows: a double click on the letter field calls the handler
// named `courrier`, one on the SMS field `sms`, and a "..." button after the letter field
// ("SpeedButtonPublipostage", as tall as the SMS button) calls `boutonCourrier`.
void AjouterChoixModelesPublipostage(TDescriptionFiche& d, const std::string& courrier, const std::string& sms,
                                     const std::string& boutonCourrier);
// The template a panel's mailing field takes: a letter template of `categories`, or an SMS template,
// chosen in the selection window; false when the window was left without a choice. `modele` then
// holds the chosen record (0: the "none" row).
bool ChoisirModelePublipostage(TControl* champ, bool sms, uint32_t categories, uint32_t& modele);

}  // namespace korvale
