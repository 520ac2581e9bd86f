#include "screens/general/EcnNettoyage.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "screens/general/RegistresFiches.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheNettoyage* FicheNettoyage = nullptr;

namespace {

constexpr TColor BLEU_CIEL = 0xF0CAA6;  // sky blue (red 166, green 202, blue 240)

const TDescriptionFiche DescriptionNettoyage = {
    {"FicheNettoyage", "TForm", "", Bornes(0, 0, 470, 390),
     {"EcnNettoyageReinitialiserLaBase", "R\xC3\xA9initialiser la base"}, {}, BLEU_CIEL, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "460"}, {"ClientHeight", "356"}},
     {{"OnShow", "FormShow"}}},
    {"L1", "TLabel", "", Bornes(12, 10, 436, 16),
     {"EcnNettoyageL1", "Construction de la base de l'ann\xC3\xA9" "e suivante \xC3\xA0 partir de la base :"}},
    {"L2", "TLabel", "", Bornes(12, 28, 436, 16), {}, TPoliceFiche(0, fsBold)},
    {"L3", "TLabel", "", Bornes(12, 52, 300, 16), {"EcnNettoyageL3", "Premier jour de la nouvelle ann\xC3\xA9" "e :"}},
    {"DT1erJour", "TDateTimePicker", "", Bornes(316, 48, 110, 22), {}, {}, clNone, 0, {},
     {{"OnCloseUp", "DT1erJourCloseUp"}}},
    {"L4", "TLabel", "", Bornes(12, 80, 436, 16), {"EcnNettoyageL4", "Options :"}, TPoliceFiche(0, fsBold)},
    {"CBSuppressionEleve", "TCheckBox", "", Bornes(24, 100, 420, 19),
     {"EcnNettoyageCBSuppressionEleve", "Supprimer tous les \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionEleveClick"}}},
    {"CBSuppressionOptionEleve", "TCheckBox", "", Bornes(44, 122, 400, 19),
     {"EcnNettoyageCBSuppressionOption", "Supprimer les options des \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionOptionEleveClick"}}},
    {"CBSuppressionService", "TCheckBox", "", Bornes(24, 146, 420, 19),
     {"EcnNettoyageCBSuppressionService", "Supprimer tous les services"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionServiceClick"}}},
    {"CBSuppressionSousService", "TCheckBox", "", Bornes(44, 168, 400, 19),
     {"EcnNettoyageCBSuppressionSousService", "Supprimer tous les sous-services"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBSuppressionSousServiceClick"}}},
    {"CBCompleterHistorique", "TCheckBox", "", Bornes(24, 192, 420, 19),
     {"EcnNettoyageCBHistorique", "Archiver les moyennes pour le suivi pluriannuel"}, {}, clNone, 0, {{"ParentColor", "True"}},
     {{"OnClick", "CBCompleterHistoriqueClick"}}},
    {"L5", "TLabel", "", Bornes(12, 222, 436, 32),
     {"EcnNettoyageL5", "Les devoirs, absences, retards et orientations de tous les \xC3\xA9l\xC3\xA8ves seront supprim\xC3\xA9s."},
     {}, clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"L6", "TLabel", "", Bornes(12, 258, 436, 16), {"EcnNettoyageL6", "La base d'origine n'est pas modifi\xC3\xA9" "e."}},
    {"L7", "TLabel", "", Bornes(12, 276, 436, 16),
     {"EcnNettoyageL7", "La nouvelle base sera enregistr\xC3\xA9" "e sous un autre nom."}},
    {"L8", "TLabel", "", Bornes(12, 294, 436, 16), {"EcnNettoyageL8", "Cliquez sur Valider pour construire la nouvelle base."}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, BLEU_CIEL, 0, {{"BevelOuter", "bvNone"}}},
    {"BoutonValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BoutonAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
};

const TGestionnairesFiche& GestionnairesNettoyage() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &TFicheNettoyage::FormShow},
      {"DT1erJourCloseUp", &TFicheNettoyage::DT1erJourCloseUp},
      {"CBSuppressionEleveClick", &TFicheNettoyage::CBSuppressionEleveClick},
      {"CBSuppressionOptionEleveClick", &TFicheNettoyage::CBSuppressionOptionEleveClick},
      {"CBSuppressionServiceClick", &TFicheNettoyage::CBSuppressionServiceClick},
      {"CBSuppressionSousServiceClick", &TFicheNettoyage::CBSuppressionSousServiceClick},
      {"CBCompleterHistoriqueClick", &TFicheNettoyage::CBCompleterHistoriqueClick},
  };
  return gestionnaires;
}

}  // namespace

void EnregistrerFicheNettoyage() {
  EnregistrerDescriptionFiche("FicheNettoyage", DescriptionNettoyage, GestionnairesNettoyage());
}

TFicheNettoyage::TFicheNettoyage(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionNettoyage, GestionnairesNettoyage());
  L2 = &ControleFiche<TLabel>(*this, "L2");
  DT1erJour = &ControleFiche<TDateTimePicker>(*this, "DT1erJour");
  CBSuppressionEleve = &ControleFiche<TCheckBox>(*this, "CBSuppressionEleve");
  CBSuppressionOptionEleve = &ControleFiche<TCheckBox>(*this, "CBSuppressionOptionEleve");
  CBSuppressionService = &ControleFiche<TCheckBox>(*this, "CBSuppressionService");
  CBSuppressionSousService = &ControleFiche<TCheckBox>(*this, "CBSuppressionSousService");
  CBCompleterHistorique = &ControleFiche<TCheckBox>(*this, "CBCompleterHistorique");
}

void TFicheNettoyage::FormShow(TComponent*) {
  remplissage_ = true;
  const TParametresBase& p = ParametresBase();
  const std::string nom = (p.NomBase.Lire() + " ").substr(0, 41);
  L2->SetCaption(PageDeCodeVersUTF8(nom + TraduireCleOuDefaut("EcnNettoyageL2", "de l'ann\xE9" "e") + " " +
                                        p.LibelleAnneeScolaire.Lire(),
                                    kPageDeCode1252));
  TOptionsNettoyage& o = DonnerOptionsNettoyage();
  o.DebutAnneeScolaire = std::floor(p.DebutAnneeScolaire) + 365;
  DT1erJour->SetDate(o.DebutAnneeScolaire);
  CBSuppressionEleve->SetChecked(o.SupprimerTousEleves != 0);
  CBSuppressionOptionEleve->SetChecked(o.SupprimerOptionsEleves != 0);
  CBSuppressionOptionEleve->SetEnabled(o.SupprimerTousEleves == 0);
  CBSuppressionService->SetChecked(o.NettoyerServices != 0);
  CBSuppressionSousService->SetChecked(o.NettoyerSousServices != 0);
  CBSuppressionSousService->SetEnabled(o.NettoyerServices == 0);
  CBCompleterHistorique->SetChecked(o.ArchiverMoyennes != 0);
  remplissage_ = false;
}

void TFicheNettoyage::DT1erJourCloseUp(TComponent*) {
  if (remplissage_) return;
  DonnerOptionsNettoyage().DebutAnneeScolaire = std::floor(DT1erJour->Date());
}

void TFicheNettoyage::CBSuppressionEleveClick(TComponent*) {
  if (remplissage_) return;
  TOptionsNettoyage& o = DonnerOptionsNettoyage();
  o.SupprimerTousEleves = CBSuppressionEleve->Checked() ? 1 : 0;
  if (o.SupprimerTousEleves) {
    o.SupprimerOptionsEleves = 1;
    CBSuppressionOptionEleve->SetChecked(true);
  }
  CBSuppressionOptionEleve->SetEnabled(o.SupprimerTousEleves == 0);
}

void TFicheNettoyage::CBSuppressionOptionEleveClick(TComponent*) {
  if (!remplissage_) DonnerOptionsNettoyage().SupprimerOptionsEleves = CBSuppressionOptionEleve->Checked() ? 1 : 0;
}

void TFicheNettoyage::CBSuppressionServiceClick(TComponent*) {
  if (remplissage_) return;
  TOptionsNettoyage& o = DonnerOptionsNettoyage();
  o.NettoyerServices = CBSuppressionService->Checked() ? 1 : 0;
  if (o.NettoyerServices && !o.NettoyerSousServices) {
    o.NettoyerSousServices = 1;
    CBSuppressionSousService->SetChecked(true);
  }
  CBSuppressionSousService->SetEnabled(o.NettoyerServices == 0);
}

void TFicheNettoyage::CBSuppressionSousServiceClick(TComponent*) {
  if (!remplissage_) DonnerOptionsNettoyage().NettoyerSousServices = CBSuppressionSousService->Checked() ? 1 : 0;
}

void TFicheNettoyage::CBCompleterHistoriqueClick(TComponent*) {
  if (!remplissage_) DonnerOptionsNettoyage().ArchiverMoyennes = CBCompleterHistorique->Checked() ? 1 : 0;
}

bool DemanderOptionsNettoyage() {
  if (RetirerFicheALiberer(FicheNettoyage)) delete FicheNettoyage;
  FicheNettoyage = new TFicheNettoyage(&Application());
  const bool valide = FicheNettoyage->ShowModal() == mrOk;
  AjouterFicheALiberer(FicheNettoyage, FicheNettoyage);
  return valide;
}

void InstallerDemandeOptionsNettoyage() {
  DonnerServicesGestionnaireFichier().ConfirmerOptionsNettoyage.Installer("EcnNettoyage", DemanderOptionsNettoyage);
}

}  // namespace korvale
