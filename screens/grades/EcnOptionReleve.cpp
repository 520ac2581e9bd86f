/*
 * Shows the subject-order editor inside a modal window built from a static description.
 * OuvrirOptionsReleve drives one opening from start to end: it deletes the previous window if that
 * one is still queued for release, creates a new one, docks the editor in its client panel, runs
 * it, then closes the editor and queues the window. The global pointer FicheOptionReleve links one
 * opening to the next.
 */
#include "screens/grades/EcnOptionReleve.h"

#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnDefinitionOrdreMatiere.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheOptionReleve* FicheOptionReleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheOptionReleve);

namespace {

const TDescriptionFiche& DescriptionOptionReleve() {
  static const TDescriptionFiche d = {
      {"FicheOptionReleve", "TForm", "", Bornes(0, 0, 326, 452), {"EcnOptionReleveTitre", "Ordre des mati\xC3\xA8res"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsSingle"}, {"Position", "poScreenCenter"}, {"ClientWidth", "326"}, {"ClientHeight", "452"}}},
      {"PanelBoutonFermer", "TPanel", "", Aligner(alBottom, 35), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnFermer", "TButton", "PanelBoutonFermer", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
      {"PanelOptionReleve", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
  };
  return d;
}

// No handler: the close button answers through its modal result. The registry keeps a reference.
const TGestionnairesFiche& GestionnairesOptionReleve() {
  static const TGestionnairesFiche g;
  return g;
}

}  // namespace

TFicheOptionReleve::TFicheOptionReleve(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionOptionReleve(), GestionnairesOptionReleve());
  PanelOptionReleve = &ControleFiche<TPanel>(*this, "PanelOptionReleve");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
}

// The global is cleared only when it still points to this window, so destroying an older one
// leaves a newer one's pointer alone.
TFicheOptionReleve::~TFicheOptionReleve() {
  if (FicheOptionReleve == this) FicheOptionReleve = nullptr;
}

void OuvrirOptionsReleve() {
  if (RetirerFicheALiberer(FicheOptionReleve)) delete FicheOptionReleve;
  FicheOptionReleve = new TFicheOptionReleve(&Application());
  TFicheOptionReleve* fiche = FicheOptionReleve;
  AfficherEditeurOrdreMatieres(fiche->PanelOptionReleve);
  fiche->ShowModal();
  // The editor is closed while the panel that hosts it still exists; the window is queued for
  // release only after that.
  FermerEditeurOrdreMatieres();
  AjouterFicheALiberer(fiche, FicheOptionReleve);
}

void InitialiserOptionReleve() { EnregistrerDescriptionFiche("FicheOptionReleve", DescriptionOptionReleve(), GestionnairesOptionReleve()); }

}  // namespace korvale
