/*
 * Builds the rows shared by the punishment and sanction entry panels and moves such a panel
 * between its list and its own window. A description begins with the rows of
 * `TeteSaisieDiscipline`, receives the mailing rows, and can then be amended by
 * `AjouterChoixModelesPublipostage`, which works on rows already present. On the built form,
 * `DockerSaisieDiscipline` changes the panel's host and `DisposerZoneSaisieDiscipline` fits the
 * docked area's width. These functions share no variables, only row and control names, so a
 * renamed row has to be renamed wherever it is looked up.
 */
#include "screens/discipline/PublipostageSaisie.h"

#include <algorithm>

#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"

namespace korvale {

void AjouterPartiePublipostageSaisie(TDescriptionFiche& d, const TDispositionPublipostageSaisie& p) {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // One common width for both labels makes the letter field and the SMS field start in the same
  // column.
  const auto etiquette = [&](const char* nom, const char* parent, TLibelleFiche texte) {
    return TLigneFiche{nom, "TLabel", parent, EmpilerLigne(8, 4).Taille(p.LargeurEtiquette, 16), std::move(texte)};
  };
  // Each row follows the row it names as parent; `p.Fond` itself has to come from the caller's
  // description. The closing bar starts hidden, and `DockerSaisieDiscipline` switches it with the
  // mode.
  const TLigneFiche lignes[] = {
      {"PanelPublipostage", "TPanel", p.Fond, p.Section, {}, {}, clNone, 0, plat},
      {"PuceTitrePublipostage", "TBCPuceTitre", "PanelPublipostage", Empiler(4, 2).Taille(TPlacement::Reste, 20), p.Titre,
       TPoliceFiche(9, fsBold, "Arial")},
      {"LigneCourrier", "TPanel", "PanelPublipostage", p.Ligne, {}, {}, clNone, 0, plat},
      etiquette("LabeCourrierType", "LigneCourrier", {"EcnSaisiePunitionCourrierType", "Courrier type :"}),
      {"LumPanelCourrierType", "TLumPanel", "LigneCourrier", EmpilerLigne(0, 1).Taille(220, 21).EcartApres(8), {}, {},
       clWhite, 0, {{"BevelOuter", "bvLowered"}}},
      {"LabelCourrierEnvoye", "TLabel", "LigneCourrier", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 16).EcartApres(8)},
      {"LigneSMS", "TPanel", "PanelPublipostage", p.Ligne, {}, {}, clNone, 0, plat},
      etiquette("LabelSMSType", "LigneSMS", {"EcnSaisiePunitionSMSType", "SMS type :"}),
      {"LumPanelSMSType", "TLumPanel", "LigneSMS", EmpilerLigne(0, 1).Taille(220, 21).EcartApres(4), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvLowered"}}},
      {"SpeedButtonSMS", p.ClasseBoutonSMS, "LigneSMS", EmpilerLigne(0, 0).Taille(40, p.HauteurBoutonSMS).EcartApres(4),
       {"EcnSaisiePunitionEnvoyerSMS", "SMS"}, {}, clNone, 0, {}, {{"OnClick", "SpeedButtonSMSClick"}}},
      {"LabelSMSEnvoye", "TLabel", "LigneSMS", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 16).EcartApres(8)},
      {"PanelBoutonFermer", "TPanel", p.Fond, Empiler(0, 4).Taille(TPlacement::Reste, 30), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"BtnFermer", "TButton", "PanelBoutonFermer", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0, {},
       {{"OnClick", "BtnFermerClick"}}},
  };
  d.insert(d.end(), std::begin(lignes), std::end(lignes));
}

TDescriptionFiche TeteSaisieDiscipline(const std::string& fiche, TLibelleFiche titre, int32_t hauteur,
                                       const std::string& panelTitre) {
  // The client width of 555 goes with the panel's 550 plus the 5 of its placement, the same
  // figures `DockerSaisieDiscipline` uses when it brings the panel back here.
  return {{fiche, "TForm", "", Bornes(0, 0, 555, hauteur).ReduireAuContenu(), std::move(titre), TPoliceFiche(8, 0, "Arial"),
           clNone, 0, {{"BorderStyle", "bsToolWindow"}, {"ClientWidth", "555"}}},
          {"PanelFondSaisie", "TLumPanel", "", Empiler(5, 0).Taille(550, 0).ReduireAuContenu(), {}, {}, clNone, 0,
           {{"BevelOuter", "bvNone"}}},
          {panelTitre, "TPanel", "PanelFondSaisie", Empiler(0, 5).Taille(TPlacement::Reste, 22), {},
           TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"BevelOuter", "bvLowered"}}},
          // The pin: docked beside the list, or a window of its own.
          {"BtnFixerFiche", "TSpeedButton", panelTitre, EmpilerLigne(2, 1).Taille(20, 18),
           {"EcnSaisiePunitionDetacher", "\xC2\xBB"}, {}, clNone, 0, {}, {{"OnClick", "BtnFixerFicheClick"}}}};
}

void DockerSaisieDiscipline(TForm& saisie, TControl& fond, TWinControl& zone, uint8_t mode) {
  // Any mode other than 2 docks. The window gets the fixed width of 550, the entry area whatever
  // width remains.
  if (mode == 2)
    DockerEmpile(saisie, fond, saisie, Empiler(5, 0).Taille(550, 0).ReduireAuContenu());
  else
    DockerEmpile(saisie, fond, zone, Empiler(5, 5).Taille(TPlacement::Reste, 0).ReduireAuContenu());
  ControleFiche<TControl>(saisie, "PanelBoutonFermer").SetVisible(mode == 2);
  ControleFiche<TControl>(saisie, "BtnFixerFiche").SetCaption(mode == 2 ? "\xC2\xAB" : "\xC2\xBB");
}

void DisposerZoneSaisieDiscipline(TForm& saisie, TControl& fond, TControl& zone, const TControl& ecran) {
  // The area as designed: the panel, its margins and a vertical scroll bar; the list's least room.
  constexpr int32_t largeurPanneau = 550, largeurZone = 565, largeurListe = 185;
  // For a screen 1000 wide: max(500, 815) = 815, capped at 565. For 600: max(300, 415) = 415. For
  // 300: max(150, 115) = 150, so below 370 the half takes over. The full 565 is reached from 750
  // on.
  const int32_t largeur = std::min(largeurZone, std::max(ecran.Width() / 2, ecran.Width() - largeurListe));
  if (zone.Width() != largeur) zone.SetWidth(largeur);
  DefinirTailleEmpilee(saisie, fond, largeur >= largeurZone ? TPlacement::Reste : largeurPanneau, 0);
}

void AjouterChoixModelesPublipostage(TDescriptionFiche& d, const std::string& courrier, const std::string& sms,
                                     const std::string& boutonCourrier) {
  // The result is used directly as a row, so each name looked up must already be in `d`: call this
  // after `AjouterPartiePublipostageSaisie`.
  const auto ligne = [&d](const char* nom) {
    return std::find_if(d.begin(), d.end(), [nom](const TLigneFiche& l) { return l.Nom == nom; });
  };
  ligne("LumPanelCourrierType")->Evenements = {{"OnDblClick", courrier}};
  ligne("LumPanelSMSType")->Evenements = {{"OnDblClick", sms}};
  // A copy, not a reference: the new button inherits the SMS button's class, height and placement,
  // and the SMS row stays as it is.
  TLigneFiche bouton = *ligne("SpeedButtonSMS");
  bouton.Nom = "SpeedButtonPublipostage";
  bouton.Parent = "LigneCourrier";
  bouton.Libelle = {"", "..."};
  bouton.Placement = bouton.Placement.Taille(24, bouton.Placement.Height).EcartApres(8);
  bouton.Evenements = {{"OnClick", boutonCourrier}};
  // The field leaves the button its usual gap.
  auto champ = ligne("LumPanelCourrierType");
  champ->Placement = champ->Placement.EcartApres(4);
  // Inserted between the field and the sent letter's label. The insertion invalidates iterators
  // into `d`, so it comes last, after `champ` has been modified.
  d.insert(champ + 1, std::move(bouton));
}

bool ChoisirModelePublipostage(TControl* champ, bool sms, uint32_t categories, uint32_t& modele) {
  // `categories` counts only for letters. Without a choice `modele` keeps its previous value.
  if (!(sms ? ChoisirSMSType(champ) : ChoisirLettreType(champ, categories))) return false;
  modele = DonnerNumeroChoisi();
  return true;
}

}  // namespace korvale
