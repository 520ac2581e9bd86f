#pragma once
// The report-card verification screen: the list of what is missing on the report cards of the
// selected period, filled by a run in the print wait window that the user may interrupt and
// continue ("Continuer la vérification"). The rules are in KorAffVerificationBulletin.
#include <cstdint>
#include <memory>
#include <string>

#include "screens/grades/KorAffVerificationBulletin.h"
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
  TFicheVerificationBulletin(TComponent* AOwner, ISourceVerificationBulletin& source);

  void BtnRelancerVerificationClick(TComponent* Sender);
  void ComboNiveauChange(TComponent* Sender);
  void ComboClasseChange(TComponent* Sender);
  void ComboProfChange(TComponent* Sender);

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

 private:
  ISourceVerificationBulletin& source_;
  TGestionAffichageVerification gestion_;
};

void EnregistrerFicheVerificationBulletin();

}  // namespace korvale
