#include "screens/discipline/PublipostageSaisie.h"

namespace korvale {

void AjouterPartiePublipostageSaisie(TDescriptionFiche& d, const TDispositionPublipostageSaisie& p) {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const auto etiquette = [&](const char* nom, const char* parent, TLibelleFiche texte) {
    return TLigneFiche{nom, "TLabel", parent, EmpilerLigne(8, 4).Taille(p.LargeurEtiquette, 16), std::move(texte)};
  };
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

void DockerSaisieDiscipline(TForm& saisie, TControl& fond, TWinControl& zone, uint8_t mode) {
  if (mode == 2)
    DockerEmpile(saisie, fond, saisie, Empiler(5, 0).Taille(550, 0).ReduireAuContenu());
  else
    DockerEmpile(saisie, fond, zone, Empiler(5, 5).Taille(TPlacement::Reste, 0).ReduireAuContenu());
  ControleFiche<TControl>(saisie, "PanelBoutonFermer").SetVisible(mode == 2);
  ControleFiche<TControl>(saisie, "BtnFixerFiche").SetCaption(mode == 2 ? "\xC2\xAB" : "\xC2\xBB");
}

}  // namespace korvale
