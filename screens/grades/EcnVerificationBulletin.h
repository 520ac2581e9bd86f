#pragma once
// The report-card verification screen: the list of what is missing on the report cards of the
// selected period, filled by a run in the print wait window that the user may interrupt and
// continue ("Continuer la vérification"). The rules are in KorAffVerificationBulletin.
#include <cstdint>
#include <memory>
#include <string>

#include "screens/grades/KorAffVerificationBulletin.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

// The list's manager: the rows of the verification in sort-key order.
class TGestionAffichageVerification : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageVerification(TVerificationBulletins& verification, ISourceVerificationBulletin& source);
  void CompterLignes() override;
  void Trier() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  // The record number of the row at display position `position` (from 1).
  size_t NumeroDeLigne(uint32_t position) const { return ordre_.at(position - 1); }
  size_t NombreLignesOrdonnees() const { return ordre_.size(); }

 private:
  TVerificationBulletins& verification_;
  ISourceVerificationBulletin& source_;
  std::vector<size_t> ordre_;
};

class TFicheVerificationBulletin : public TForm {
 public:
  // Over the open base; the other form takes the source it is given.
  explicit TFicheVerificationBulletin(TComponent* AOwner);
  TFicheVerificationBulletin(TComponent* AOwner, ISourceVerificationBulletin& source);
  ~TFicheVerificationBulletin() override;

  // Shown: the verification runs anew; hidden, refreshes do nothing.
  void FormShow(TComponent* Sender);
  void BtnRelancerVerificationClick(TComponent* Sender);
  // The level chosen (its classes offered in the class combo), the class, the teacher: the run
  // starts anew.
  void ComboNiveauChange(TComponent* Sender);
  void ComboClasseChange(TComponent* Sender);
  void ComboProfChange(TComponent* Sender);
  // A click on a column title (press and release on the same title) sorts on that column; over
  // an item that does not apply to its row the cursor says nothing can be entered there.
  void ListeVerificationMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeVerificationMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ListeVerificationMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // The title line's font, and the list's font, row height and column widths, by the window's
  // size classes.
  void PanelTitreSupPreResize(TComponent* Sender);
  void PanelFenetreVerificationPreResize(TComponent* Sender);

  // The combos filled again from the base, the kept level, class and teacher chosen (one that
  // no longer exists goes back to "all").
  void ActualiserChoix();
  // The refresh: nothing unless the screen shows; `recommencer` starts the run anew.
  void ActualiserVerificationBulletins(bool recommencer);
  // The title, the columns shown and their widths, the rows in sort order with the selection kept.
  void ActualiserListe();

  TLumPanel* PanelVerificationBulletin;
  TLumPanel* PanelTitre;
  TLumPanel* PanelTitreSup;
  TLumPanel* PanelPeriode;
  TLumPanel* PanelTitreInf;
  TLumPanel* PanelFenetreVerification;
  TComboBox* ComboNiveau;
  TComboBox* ComboClasse;
  TComboBox* ComboProf;
  TButton* BtnRelancerVerification;
  TLumSortedStringList* ListeVerification;

  bool VerificationAffichee = false;
  int32_t NiveauVerifie = 0;
  uint32_t ClasseVerifiee = 0;
  int32_t ProfesseurVerifie = 0;
  std::string ColonneTriVerification = "ColVerifProfesseur";
  TVerificationBulletins Verification;

 protected:
  void DoHide() override;

 private:
  void DisposerListe();
  // The column name under (x, y) of the inner list and the row there (0: a title row).
  std::string ColonneSous(int32_t x, int32_t y, int32_t& ligne) const;
  ISourceVerificationBulletin& source_;
  TGestionAffichageVerification gestion_;
  std::string titrePresse_;  // the title pressed, until the button is released
  bool construite_ = false;  // the controls are known (and not going)
};

void EnregistrerFicheVerificationBulletin();

}  // namespace korvale
