/*
 * Builds the orientation page from a table of descriptions and moves the editors' panels in and
 * out of its tabs. AfficherParametresOrientation makes the form and chooses a tab; a tab change by
 * the user passes through PageOrientationChanging, which can refuse it, then
 * PageOrientationChange, which releases the editors and calls ChoisirOngletOrientation.
 * OngletOrientation outlives the form, so a new one can reopen on the same tab. Closing releases
 * the hosted editors before the page itself.
 */
#include "screens/orientation/EcnParametreOrientation.h"

#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnEtablissementAccueil.h"
#include "screens/orientation/EcnFamilleDOrientation.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheParametreOrientation* FicheParametreOrientation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreOrientation);
// The code here stores 0, 1 or 2 in it; other values are filtered out before the assignment.
int32_t OngletOrientation = 0;

namespace {

constexpr const char* UNITE_PARAMETRE_ORIENTATION = "EcnParametreOrientation";

TLigneFiche PoOnglet(const char* nom, const char* cle, const char* titre) {
  return {nom, "TTabSheet", "PageOrientation", {}, {cle, titre}};
}

// Parents come before their children. The control names are looked up again in the constructor and
// the handler names in GestionnairesParametreOrientation, so a renaming must be made in each
// place.
const TDescriptionFiche DescriptionParametreOrientation = {
    {"FicheParametreOrientation", "TForm", "", Bornes(0, 0, 1000, 620),
     {"", "Param\xC3\xA8tres de l'\xC3\xA9tablissement / Param\xC3\xA8tres g\xC3\xA9n\xC3\xA9raux"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {}, {{"OnActivate", "FormActivate"}}},
    {"PanelOrientations", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PageOrientation", "TPageControl", "PanelOrientations", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnChange", "PageOrientationChange"}, {"OnChanging", "PageOrientationChanging"}}},
    PoOnglet("TabFamilleOrientation", "EcnParametreOrientationNiveauOrientation", "Orientations par niveau"),
    PoOnglet("TabSpecialites", "EcnParametreOrientationSpecialiteOption", "Sp\xC3\xA9" "cialit\xC3\xA9s et options"),
    PoOnglet("TabEtablissementAccueil", "EcnParametreOrientationEtablissementAccueil", "Etablissements d'accueil"),
};

using FPO = TFicheParametreOrientation;
// Built at the first call and then shared by the constructor and the registration.
const TGestionnairesFiche& GestionnairesParametreOrientation() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &FPO::FormActivate},
      {"PageOrientationChanging", &FPO::PageOrientationChanging},
      {"PageOrientationChange", &FPO::PageOrientationChange},
  };
  return gestionnaires;
}

}  // namespace

TFicheParametreOrientation::TFicheParametreOrientation(TComponent* AOwner) : TForm(AOwner) {
  // Creates the controls, so it must run before the lookups by name that follow.
  ConstruireFiche(*this, DescriptionParametreOrientation, GestionnairesParametreOrientation());
  PanelOrientations = &ControleFiche<TPanel>(*this, "PanelOrientations");
  PageOrientation = &ControleFiche<TPageControl>(*this, "PageOrientation");
  TabFamilleOrientation = &ControleFiche<TTabSheet>(*this, "TabFamilleOrientation");
  TabSpecialites = &ControleFiche<TTabSheet>(*this, "TabSpecialites");
  TabEtablissementAccueil = &ControleFiche<TTabSheet>(*this, "TabEtablissementAccueil");
}

// Closes all three editors without asking which one is open, so callers need not know the tab
// being left.
void TFicheParametreOrientation::LibererEditeurs() {
  FermerPageParamGeneraux(FicheFamilleOrientation, &TFicheFamilleOrientation::PanelFamilleOrientation);
  FermerPageParamGeneraux(FicheEtablissementAccueil, &TFicheEtablissementAccueil::PanelEtablissementAccueil);
  AppelerCrochetEcran(CrochetsEcrans().MasquerSpecialitesOrientation);
}

// The sheet is made active before its editor is docked in it. Tab 1 goes through a hook, the two
// others through OuvrirPageParamGeneraux. Any other number returns before the layout is redone.
void TFicheParametreOrientation::ChoisirOngletOrientation(int32_t onglet) {
  switch (onglet) {
    case 0:
      PageOrientation->SetActivePage(TabFamilleOrientation);
      OuvrirPageParamGeneraux(FicheFamilleOrientation, &TFicheFamilleOrientation::PanelFamilleOrientation, TabFamilleOrientation);
      break;
    case 1:
      PageOrientation->SetActivePage(TabSpecialites);
      AppelerCrochetEcran(CrochetsEcrans().AfficherSpecialitesOrientation, static_cast<TWinControl*>(TabSpecialites));
      break;
    case 2:
      PageOrientation->SetActivePage(TabEtablissementAccueil);
      OuvrirPageParamGeneraux(FicheEtablissementAccueil, &TFicheEtablissementAccueil::PanelEtablissementAccueil,
                              TabEtablissementAccueil);
      break;
    default: return;
  }
  ReplacerControles(*this);
}

void TFicheParametreOrientation::FormActivate(TComponent*) {
  // Once a page is active, a later activation of the window leaves its editor alone instead of
  // making it again.
  if (PageOrientation->ActivePage() == nullptr) ChoisirOngletOrientation(OngletOrientation);
}

void TFicheParametreOrientation::PageOrientationChanging(TComponent*, bool& AllowChange) {
  const bool selectionVisible = FicheSelection != nullptr && FicheSelection->Visible();
  // TerminerSaisieEnCours is called even when the selection window shows. If it ends an entry it
  // returns true and the tab stays: the user has to click again.
  AllowChange = !TerminerSaisieEnCours(false) && !selectionVisible;
}

void TFicheParametreOrientation::PageOrientationChange(TComponent*) {
  // Runs before the new page is looked at, so the old editors are released even if the page is
  // none of the three.
  LibererEditeurs();
  const TTabSheet* page = PageOrientation->ActivePage();
  const int32_t onglet = page == TabFamilleOrientation ? 0 : page == TabSpecialites ? 1 : page == TabEtablissementAccueil ? 2 : -1;
  if (onglet < 0) return;
  OngletOrientation = onglet;
  ChoisirOngletOrientation(onglet);
}

void AfficherParametresOrientation(TWinControl* panneau, int32_t onglet) {
  // A form still waiting for release is taken off the queue and deleted now, before the pointer is
  // given to the new form.
  if (RetirerFicheALiberer(FicheParametreOrientation)) delete FicheParametreOrientation;
  FicheParametreOrientation = new TFicheParametreOrientation(&Application());
  // A value such as -1 keeps the tab last shown.
  if (onglet >= 0 && onglet <= 2) OngletOrientation = onglet;
  FicheParametreOrientation->ChoisirOngletOrientation(OngletOrientation);
  // The panel moves to the host after its tab is filled; with a null host it stays in its own
  // form.
  if (panneau) FicheParametreOrientation->PanelOrientations->SetParent(panneau);
}

void MasquerParametresOrientation() {
  TFicheParametreOrientation* f = FicheParametreOrientation;
  if (f == nullptr) return;
  // The editors' panels sit inside this page, so they must go back to their own forms before the
  // page is closed.
  f->LibererEditeurs();
  FermerPageParamGeneraux(FicheParametreOrientation, &TFicheParametreOrientation::PanelOrientations);
}

// Also registers the two editors opened directly here; the specialities screen registers itself in
// InitialiserSpecialitesOrientation.
void EnregistrerFicheParametreOrientation() {
  EnregistrerDescriptionFiche("FicheParametreOrientation", DescriptionParametreOrientation, GestionnairesParametreOrientation());
  EnregistrerFicheFamilleOrientation();
  EnregistrerFicheEtablissementAccueil();
  CrochetsParamGeneraux().AfficherParametresOrientation.Installer(UNITE_PARAMETRE_ORIENTATION, AfficherParametresOrientation);
  // Shown to a user who reaches the orientation screens; the editors are read-only without the
  // right to change the parameters.
  CrochetsParamGeneraux().AvecDroitParametresOrientation.Installer(
      UNITE_PARAMETRE_ORIENTATION, [] { return AvecDroitAccesOrientation() || AvecDroitParametrerOrientation(); });
  CrochetsEcrans().FermerParametresOrientation.Installer(UNITE_PARAMETRE_ORIENTATION, MasquerParametresOrientation);
}

}  // namespace korvale
