#pragma once
// The question a GEP import asks once when a new student's class is missing from the base:
// import such students or not. Three lines of explanation, two choices (not importing them is
// chosen at first), "Fermer". `InstallerFicheMessageTransfert` makes the GEP import ask it
// (`DemanderImportNouveauxEleves`). Main thread only.
#include "toolkit/ui/Forms.h"

namespace korvale {

class TFormMessageTransfert : public TForm {
 public:
  explicit TFormMessageTransfert(TComponent* AOwner);
  // True when "import these students" is chosen.
  bool Importer() const;
};

// Installs the window on `ServicesChangementsClasse().DemanderImportNouveauxEleves`, makes it the
// GEP student reader's question (`ServicesGEP().ImporterClassesInconnues`) and registers its
// description (called by `InitialiserEcrans`).
void InstallerFicheMessageTransfert();

}  // namespace korvale
