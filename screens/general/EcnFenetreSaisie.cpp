#include "screens/general/EcnFenetreSaisie.h"

#include <cmath>

#include "foundation/system/CustomTime.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/RegistresFiches.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheFenetreSaisie* FicheFenetreSaisie = nullptr;

namespace {
constexpr int32_t MINUTES_PAR_JOUR = 1440;

const TDescriptionFiche DescriptionFenetreSaisie = {
    {"FicheFenetreSaisie", "TForm", "", Bornes(0, 0, 286, 166), {"", "Fen\xC3\xAAtre de saisie"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "270"}, {"ClientHeight", "128"}},
     {{"OnActivate", "FormActivate"}}},
    {"LabelAffecter", "TLabel", "", Bornes(8, 8, 254, 32), {"", "Veuillez entrer l'heure et les minutes"}, {}, clNone,
     0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"PanelApport", "TPanel", "", Bornes(85, 46, 100, 30), {}, {}, clWhite, 0,
     {{"BevelOuter", "bvLowered"}, {"Alignment", "taCenter"}}, {{"OnClick", "PanelApportClick"}}},
    {"BtnValider", "TButton", "", Bornes(52, 92, 75, 25), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}, {"Default", "True"}}},
    {"BtnAnnuler", "TButton", "", Bornes(143, 92, 75, 25), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
};

const TGestionnairesFiche& GestionnairesFenetreSaisie() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &TFicheFenetreSaisie::FormActivate},
      {"PanelApportClick", &TFicheFenetreSaisie::PanelApportClick},
  };
  return gestionnaires;
}
}  // namespace

void EnregistrerFicheFenetreSaisie() {
  EnregistrerDescriptionFiche("FicheFenetreSaisie", DescriptionFenetreSaisie, GestionnairesFenetreSaisie());
}

TFicheFenetreSaisie::TFicheFenetreSaisie(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionFenetreSaisie, GestionnairesFenetreSaisie());
  LabelAffecter = &ControleFiche<TLabel>(*this, "LabelAffecter");
  LabelAffecter->Alignment = taCenter;
  PanelApport = &ControleFiche<TPanel>(*this, "PanelApport");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  AfficherValeur();
}

int32_t TFicheFenetreSaisie::Minutes() const {
  return static_cast<int32_t>(std::nearbyint(Valeur * MINUTES_PAR_JOUR));
}

void TFicheFenetreSaisie::AfficherValeur() { PanelApport->SetCaption(TCustomTime::MinutesVersTexte(Minutes())); }

bool TFicheFenetreSaisie::SaisirSurPanneau() {
  // While the entry is open, Escape belongs to it and the window cannot be validated.
  BtnValider->SetEnabled(false);
  BtnAnnuler->Cancel = false;
  int32_t minutes = Minutes();
  const bool saisie = SaisirDuree(PanelApport, PanelApport->ClientRect(), true, false, 0, 0, MinutesMaximum, minutes);
  BtnValider->SetEnabled(true);
  BtnAnnuler->Cancel = true;
  if (!saisie) return false;
  Valeur = double(minutes) / MINUTES_PAR_JOUR;
  AfficherValeur();
  if (Visible()) BtnValider->SetFocus();
  return true;
}

void TFicheFenetreSaisie::FormActivate() {
  if (activee_) return;
  activee_ = true;
  SaisirSurPanneau();
}

void TFicheFenetreSaisie::PanelApportClick() { SaisirSurPanneau(); }

namespace {
int32_t Saisir(TDateTime& valeur, const std::string& titre, const std::string& libelle, int32_t maximum) {
  if (RetirerFicheALiberer(FicheFenetreSaisie)) delete FicheFenetreSaisie;
  FicheFenetreSaisie = new TFicheFenetreSaisie(&Application());
  TFicheFenetreSaisie* fiche = FicheFenetreSaisie;
  fiche->MinutesMaximum = maximum;
  fiche->Valeur = valeur;
  fiche->AfficherValeur();
  fiche->SetCaption(PageDeCodeVersUTF8(titre, kPageDeCode1252));
  fiche->LabelAffecter->SetCaption(PageDeCodeVersUTF8(libelle, kPageDeCode1252));
  const int32_t resultat = fiche->ShowModal();
  if (resultat == mrOk) valeur = fiche->Valeur;
  AjouterFicheALiberer(fiche, FicheFenetreSaisie);
  return resultat;
}
}  // namespace

int32_t SaisirHeure(TDateTime& valeur, const std::string& titre, const std::string& libelle) {
  return Saisir(valeur, titre, libelle, MINUTES_PAR_JOUR - 1);
}

int32_t SaisirDureeFenetre(TDateTime& valeur, const std::string& titre, const std::string& libelle) {
  return Saisir(valeur, titre, libelle, 30000000);
}

}  // namespace korvale
