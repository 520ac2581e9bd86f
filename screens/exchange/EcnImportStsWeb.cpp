/*
 * Shows the STS-Web import's file dialog over a TChoixFichierStsWeb and registers that function as
 * the import's ChoisirFichier service. Captions are converted to UTF-8 on the way in, and the
 * choice is written back only after confirmation.
 */
#include "screens/exchange/EcnImportStsWeb.h"

#include "foundation/text/ChaineUnicode.h"
#include "ui/dialogs/VclDlgs.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

bool ChoisirFichierStsWeb(TChoixFichierStsWeb& choix) {
  const std::vector<TCaseStsWeb>& cases = CasesStsWeb();
  TCheckBoxOpenDialog dialogue(nullptr);
  dialogue.InitialDir = choix.Dossier;
  dialogue.Filter = TexteBaseVersEcran(choix.Filtre);
  dialogue.Title = TexteBaseVersEcran(choix.Titre);
  dialogue.PanelHautVisible = false;
  dialogue.GroupBoxParametre->SetCaption(TexteBaseVersEcran(choix.Legende));
  dialogue.SetNombreDeParametre(static_cast<uint32_t>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    // Parametre counts from 1, so case 0 is box 1.
    TCheckBox* c = dialogue.Parametre(static_cast<int32_t>(i + 1));
    c->SetCaption(TexteBaseVersEcran(cases[i].Libelle));
    // A box beyond the end of choix.Cases starts checked, so an empty list checks them all.
    c->SetChecked(i >= choix.Cases.size() || choix.Cases[i]);
  }
  if (!dialogue.Execute()) return false;
  choix.NomFichier = dialogue.FileName;
  choix.Cases.resize(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) choix.Cases[i] = dialogue.Parametre(static_cast<int32_t>(i + 1))->Checked();
  return true;
}

void InitialiserEcranImportStsWeb() {
  ServicesImportStsWeb().ChoisirFichier.Installer("EcnImportStsWeb", &ChoisirFichierStsWeb);
}

}  // namespace korvale
