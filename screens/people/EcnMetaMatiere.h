// EcnMetaMatiere: the side list of the meta-subjects (`TFicheListeMetaMatiere`), all of them or,
// in the disciplines mode, those of the exams of the selected classes' students (KorMetaMatieres).
// The form lends its window and title panels to the host while the list is shown. The chosen
// meta-subjects (`MetaMatieresSelectionnees`) survive refills: a selection keeps only the first
// selected row's meta-subject; the grade-history and brevet displays are refreshed when shown.
// Typing searches a code in the meta-subjects' code key outside the disciplines mode.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TFicheListeMetaMatiere : public TForm {
 public:
  explicit TFicheListeMetaMatiere(TComponent* AOwner);
  ~TFicheListeMetaMatiere() override;

  void ListeMetaMatiereSurSelection(TComponent* Sender);
  void ListeMetaMatiereSurAfficherInfos(TComponent* Sender);
  int32_t ListeMetaMatiereSurParseur(TComponent* Sender, const std::string& Texte);

  TPanel* PanelFenetreMetaMatiere;
  TPanel* PanelListeMetaMatiere;
  TLumSortedStringList* ListeMetaMatiere;
  TPanel* PanelTitreMetaMatiere;
  TPanel* TitreListeMetaMatiere;
  TLabel* LabelMetaMatiere;
  TPanel* TitreSelectionListeMetaMatiere;
  TGestionAffichageListe& Gestion() const { return *gestion_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};

extern TFicheListeMetaMatiere* FicheListeMetaMatiere;
extern PXi TableMetaMatieres;
extern std::vector<uint32_t> MetaMatieresSelectionnees;

// `Parent` receives the window panel, `ParentTitre` (the same when null) the title panel.
void AfficherListeMetaMatieres(TWinControl* Parent, bool Disciplines, TWinControl* ParentTitre = nullptr);
void MasquerListeMetaMatieres();
bool ListeMetaMatieresAffichee();
void RemplirListeMetaMatieres();
// The classes selected on the main display give the disciplines.
void RemplirListeDisciplines(const std::vector<uint32_t>& Classes);
void DimensionnerListeMetaMatieres();
void AfficherTitreMetaMatieres();
void EnregistrerFicheListeMetaMatiere();
void TerminerListeMetaMatieres();

}  // namespace korvale
