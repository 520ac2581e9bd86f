/*
 * Builds the shared pieces of the entry windows as form descriptions and runs the in-place text
 * entry. The row, combo, panel and foot functions create no control themselves: they fill or
 * return description lines that a form is later built from. The text entry works on a live panel
 * and converts between the base's encoding and the screen's on the way in and out.
 */
#include "screens/orientation/LignesSaisieStage.h"

#include "foundation/system/MethodesChaine.h"
#include "toolkit/ui/Forms.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

void AjouterLigneSaisieStage(TDescriptionFiche& d, const std::string& ligne, const std::string& etiquette,
                             TLibelleFiche texte, TLigneFiche controle, const std::string& bouton,
                             const std::string& clicBouton) {
  d.push_back({ligne, "TPanel", "", Empiler(4, 8).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  d.push_back({etiquette, "TLabel", ligne, EmpilerLigne(0, 0).Taille(LargeurEtiquetteSaisieStage, 16), std::move(texte)});
  // Parent and placement are set here, whatever the caller put in them, which is why
  // ComboSaisieStage leaves both empty.
  controle.Parent = ligne;
  controle.Placement = EmpilerLigne(0, 0).Taille(TPlacement::Reste, 24).EcartApres(bouton.empty() ? 0 : 2);
  d.push_back(std::move(controle));
  if (!bouton.empty())
    d.push_back({bouton, "TButton", ligne, EmpilerLigne(0, 0).Taille(24, 24), {"", "..."}, {}, clNone, 0, {},
                 {{"OnClick", clicBouton}}});
}

TLigneFiche ComboSaisieStage(const std::string& nom, bool editable, TLigneFiche::TPaires evenements) {
  return {nom, "TComboBox", "", {}, {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
          {{"Style", editable ? "csDropDown" : "csDropDownList"}, {"DropDownCount", "12"}}, std::move(evenements)};
}

TLigneFiche PanneauSaisieStage(const std::string& nom, const std::string& parent, intptr_t tag,
                               TLigneFiche::TPaires evenements) {
  return {nom, "TLumPanel", parent, Empiler(2, 0).Taille(TPlacement::Reste, 20), {}, TPoliceFiche(8, 0, "Arial"), clWhite, tag,
          {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}, std::move(evenements)};
}

void AjouterPiedSaisieStage(TDescriptionFiche& d, TLibelleFiche obligatoire, const std::string& clicValider) {
  if (!obligatoire.Defaut.empty())
    d.push_back({"LabelSaisieObligatoire", "TLabel", "", Empiler(6, 8).Taille(TPlacement::Reste, 16),
                 std::move(obligatoire), TPoliceFiche(8, 0, "Arial")});
  d.push_back({"PanelBoutons", "TPanel", "", Empiler(4, 0).Taille(TPlacement::Reste, 33), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
               {{"ModalResult", "mrOk"}}, {{"OnClick", clicValider}}});
  d.push_back({"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
               {{"ModalResult", "mrCancel"}}});
}

bool PointeurSurControle(const TControl& c) {
  // The pointer is brought into the control's own coordinates, so the test starts at 0; a control
  // 24 wide accepts X from 0 to 24.
  const TPoint p = c.ScreenToClient(Screen().CursorPos());
  return p.X >= 0 && p.Y >= 0 && p.X <= c.Width() && p.Y <= c.Height();
}

bool SaisirTexteDansPanneau(TLumPanel& panel, int32_t longueur, std::string& valeur, bool& suivante) {
  suivante = false;
  std::string texte = TexteBaseVersEcran(valeur);
  TypeToucheDeValidation touche = tvAucune;
  // The rectangle is in the coordinates of the panel's parent, which is where the entry is opened.
  const TRect r = Bounds(panel.Left(), panel.Top(), panel.Width(), panel.Height());
  // A refused or cancelled entry returns before `valeur` and the caption are touched, with
  // `suivante` already false.
  if (!SaisirTexteDansRect(panel.Parent(), TypeDonneeTexte, r, longueur, true, false, false, ValiderParRetourOuTabulation,
                           touche, texte) ||
      (EtatSaisie & esAnnule) != 0)
    return false;
  // Trimmed and cut after the conversion, because the base's encoding has one byte per character:
  // "\xE9t\xE9" is 3 bytes there but 5 in UTF-8, where a cut at 3 would lose a letter.
  valeur = TMethodesChaine::Rogner(TexteEcranVersBase(texte)).substr(0, size_t(longueur));
  panel.SetCaption(TexteBaseVersEcran(valeur));
  // Both conditions are needed: the entry must not have ended from outside, and the key must be
  // Enter or forward Tab.
  suivante = (EtatSaisie & esFinExterieure) == 0 && (touche == tvRetour || touche == tvTabulationAvant);
  return true;
}

}  // namespace korvale
