/*
 * Offers the kinds of attendance events in a drop-down and turns the user's pick into the current
 * kind. Filling and reading are free functions that take the combo to work on; the form hosts one
 * combo and calls them. A pick travels as its label, converted back from screen to base text, and
 * the owner is called back afterwards.
 */
#include "screens/attendance/EcnChoixAbsRet.h"

#include <string>

#include "screens/attendance/EcnEtatAbsRet.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

const TDescriptionFiche DescriptionChoixAbsRet = {
    {"FicheChoixAbsRet", "TForm", "", Bornes(0, 0, 220, 29), {}, {}, clNone, 0,
     {{"ClientWidth", "220"}, {"ClientHeight", "29"}}},
    {"PanelChoixAbsRet", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBChoixAbsRet", "TComboBox", "PanelChoixAbsRet", Empiler(0, 4).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "CBChoixAbsRetChange"}}},
};

const TGestionnairesFiche& GestionnairesChoixAbsRet() {
  static const TGestionnairesFiche gestionnaires = {
      {"CBChoixAbsRetChange", &TFicheChoixAbsRet::CBChoixAbsRetChange},
  };
  return gestionnaires;
}

}  // namespace

void RemplirComboChoixAbsRet(TComboBox& combo, bool avecInfirmerie) {
  const TChoixComboAbsRet choix = DonnerChoixComboAbsRet(avecInfirmerie);
  combo.Items().Clear();
  for (const std::string& libelle : choix.Libelles) combo.Items().Add(TexteBaseVersEcran(libelle));
  combo.SetItemIndex(choix.Selection);
}

void LireComboChoixAbsRet(const TComboBox& combo) {
  const int32_t i = combo.ItemIndex();
  // Without a selected item the index is outside the list, and the current kind stays as it is.
  if (i < 0 || i >= combo.Items().Count()) return;
  // The label is the key because row and kind can differ: without the infirmary visits, the
  // boarding absences sit at row 4 but are kind 5.
  ChoisirAbsRetParLibelle(TexteEcranVersBase(combo.Items()[i]));
}

TFicheChoixAbsRet::TFicheChoixAbsRet(TComponent* AOwner, bool avecInfirmerie)
    : TForm(AOwner), AvecInfirmerie(avecInfirmerie) {
  ConstruireFiche(*this, DescriptionChoixAbsRet, GestionnairesChoixAbsRet());
  PanelChoixAbsRet = &ControleFiche<TPanel>(*this, "PanelChoixAbsRet");
  CBChoixAbsRet = &ControleFiche<TComboBox>(*this, "CBChoixAbsRet");
  Actualiser();
  ReplacerControles(*this);
}

void TFicheChoixAbsRet::Actualiser() { RemplirComboChoixAbsRet(*CBChoixAbsRet, AvecInfirmerie); }

void TFicheChoixAbsRet::CBChoixAbsRetChange(TComponent*) {
  LireComboChoixAbsRet(*CBChoixAbsRet);
  // The kind is already set here, so the owner refreshes with the new one; calling an unset
  // std::function would throw.
  if (SurChangement) SurChangement();
}

void EnregistrerFicheChoixAbsRet() {
  EnregistrerDescriptionFiche("FicheChoixAbsRet", DescriptionChoixAbsRet, GestionnairesChoixAbsRet());
}

}  // namespace korvale
