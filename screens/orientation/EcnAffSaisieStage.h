// EcnAffSaisieStage: the internship entry window `TFicheAffichageSaisieStage`, which creates or
// modifies one internship of a student over a `TSaisieDeStage` (KorAffSaisieStage): the session and
// type shown, the offer it comes from or a company and subject entered freely, the detailed subject,
// the dates, the company's masters, the referent teacher, the state and the agreement.
// - Offer mode lists the companies of the offers of the session's type that still have places (or
//   are the internship's own offer), then that company's offers as subjects; free mode ("Nouveau")
//   lists every company and subject, each with its editor. When no offer has a place the window
//   opens in free mode without the choice.
// - A master is added by a click on the image of the masters list's title (the master window of
//   the company), removed by the list's deletion after a question; a company change empties them.
// - A new internship of a class with several sessions shows their choice in place of the session.
// - Closing asks while something differs from the base; "Valider" saves and shows what stopped it;
//   "Créer un autre stage" starts a new internship of the same student and session.
// Texts of the base are Windows-1252, the toolkit's UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "screens/orientation/KorAffSaisieStage.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// The company combo: with an internship type, the companies of that type's offers that are the
// stored offer or still have a place, each once, sorted after the empty item; without, every
// company in name order.
void RemplirEntreprisesSaisieStage(TComboBox& Combo, uint32_t Type, uint32_t OffreStockee);
// The subject combo: with a type and a company, their offers that are the stored offer or still
// have a place, as "subject - detailed subject" (the offer as object, no empty item); otherwise the
// subjects.
void RemplirSujetsSaisieStage(TComboBox& Combo, uint32_t Type, uint32_t Entreprise, uint32_t OffreStockee);
// The referent teacher combo: the empty item, then the class's teachers with a name.
void RemplirProfesseursReferents(TComboBox& Combo, uint32_t Classe);

// The width of the image at the left of the masters list's title: a click there adds a master.
inline constexpr int32_t LargeurImageTitreMaitres = 16;

class TFicheAffichageSaisieStage : public TForm {
 public:
  explicit TFicheAffichageSaisieStage(TComponent* AOwner);
  ~TFicheAffichageSaisieStage() override;

  void Actualiser();
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void RBOffreDeStageClick(TComponent* Sender);
  void CBSessionChange(TComponent* Sender);
  void CBEntrepriseChange(TComponent* Sender);
  void BtnEntrepriseClick(TComponent* Sender);
  void CBSujetDeStageChange(TComponent* Sender);
  void BtnSujetDeStageClick(TComponent* Sender);
  void PanelDateMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void MemoSujetDetailleMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeMaitreDeStageMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeMaitreDeStageSurSelection(TLumCustomAbstractList* Sender);
  void ListeMaitreDeStageSurSuppression(TLumCustomAbstractList* Sender);
  void CBProfReferentChange(TComponent* Sender);
  void RBEtatClick(TComponent* Sender);
  void CBSignatureConventionClick(TComponent* Sender);
  void BtnAutreStageClick(TComponent* Sender);
  void BtnValiderClick(TComponent* Sender);

  // The close test: true when nothing differs from the base or the user accepts to lose it.
  bool SortieAcceptee();

  TLumPanel* PanelSessionDeStage;
  TPanel *LigneSession, *LigneChoixSession;   // the session shown, or chosen for a new internship
  TComboBox* CBSession;
  TLumPanel* PanelTypeDeStage;
  TRadioButton* RBOffreDeStage;
  TRadioButton* RBNouveau;
  TLabel* LabelAucuneOffre;
  TComboBox* CBEntreprise;
  TButton* BtnEntreprise;
  TComboBox* CBSujetDeStage;
  TButton* BtnSujetDeStage;
  TLumPanel* PanelDateDebut;
  TLumPanel* PanelDateFin;
  TMemo* MemoSujetDetaille;
  TLumStringList* ListeMaitreDeStage;
  TComboBox* CBProfReferent;
  TRadioButton* RBEtat[4];
  TCheckBox* CBSignatureConvention;
  TButton* BtnAutreStage;
  TButton* BtnValider;

  TSaisieDeStage Saisie;
  bool Modifie = false, EnAffichage = false, Nouveau = true, AutreStageAutorise = false, ModeOffre = true;
  int32_t LigneMaitreSelectionnee = -1;

 private:
  void RemplirEntreprises();
  void RemplirSujets();
  void AfficherMaitres();
};

extern TFicheAffichageSaisieStage* FicheAffichageSaisieStage;

// True when the window closed with "Valider". `Stage` 0: a new internship of `Eleve` in `Session`
// (0: the session of the student's class).
bool SaisirStage(bool AutoriserAutreStage, uint32_t Stage, uint32_t Classe, uint32_t Eleve, uint32_t Session);

void EnregistrerFicheAffichageSaisieStage();

}  // namespace korvale
