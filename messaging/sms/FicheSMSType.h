#pragma once
// The SMS types panel (TFicheSMSType): the types of the hosting form's recipients in a list
// (label, category) with a "new" row that creates one, the selected type's text in an editor with
// an insert menu of its merge fields, a label changed in place, a category chooser for the hosts
// that fix no recipients, and a delete button (or the Delete key on the list). A consultation-only
// session gets a read-only list without the "new" row. Shown inside the SMS edition and sending
// form, which sets its list kind. Its display logic is KorAffSMSType's. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "messaging/sms/KorAffSMSType.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TMemo;
class TLabel;
class TButton;
class TPopupMenu;

// The list's rows: the shown types, their label and category.
class TGestionAffichageSMSTypes : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageSMSTypes();
  void Remplir(int32_t genreListe);
  uint32_t TypeDeLigne(uint32_t position) const;  // 0 when none
  uint32_t LigneDeType(uint32_t type) const;      // 0 when not shown
  void CompterLignes() override { NombreLignes = static_cast<int32_t>(types_.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;

 private:
  std::vector<uint32_t> types_;
};

// The category chooser's rows: the four category labels.
class TGestionAffichageChoixCategorie : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageChoixCategorie();
  void CompterLignes() override { NombreLignes = static_cast<int32_t>(lignes_.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;

 private:
  std::vector<std::string> lignes_;
};

class TFicheSMSType : public TForm {
 public:
  TFicheSMSType(TComponent* AOwner, int32_t genreListe);
  ~TFicheSMSType() override;

  void ListeSMSTypeSurSelection(TLumCustomAbstractList* Sender);
  void BtnSupprimerClick(TComponent* Sender);
  bool ListeSMSTypeSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeSMSTypeSurSuppression(TLumCustomAbstractList* Sender);
  void LumSBInsererRubriqueSMSClick(TComponent* Sender);
  void MemoTexteEnter(TComponent* Sender);
  void MemoTexteExit(TComponent* Sender);
  // The category chooser: a row chosen applies its category; closing changes nothing.
  void ListeChoixCategorieSurSelection(TLumCustomAbstractList* Sender);
  void BtnFermerChoixCategorieClick(TComponent* Sender);
  // The editor's text, cut to 160, written to the selected type when it changed; true when written.
  bool SauverMemoSMS();
  // The list rebuilt, the selected type selected again when still shown.
  void ConstruireListeSMSTypes();
  // The host's save-and-send command follows the editor's focus.
  std::function<void(bool actif)> SurCommandeEnvoi;

  uint32_t TypeSelectionne() const { return type_; }
  TLumStringList* Liste() const { return liste_; }
  TMemo* Memo() const { return memo_; }
  TPopupMenu* MenuRubriques() const { return menu_; }
  TLumStringList* ChoixCategorie() const { return choix_; }
  const TGestionAffichageSMSTypes& Gestion() const { return gestion_; }

 private:
  void AfficherSMSTypeSelectionne();
  void ConstruireMenuRubriques();
  void EditerCellule(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void EditerLibelle(TLumStringList* liste, int32_t col, int32_t row, uint32_t type, TypeToucheDeValidation& touche,
                     bool& continuer);
  void EditerCategorie(uint32_t type);
  void AppliquerCategorie(uint32_t type, uint8_t categorie, uint8_t genreResponsables);
  void FermerChoixCategorie();

  int32_t genreListe_;
  bool lectureSeule_ = false;
  uint32_t type_ = 0;
  TGestionAffichageSMSTypes gestion_;
  TGestionAffichageChoixCategorie gestionChoix_;
  std::string libelleNouveau_;  // the new row's label, Windows-1252, kept for the creation
  uint32_t typeChoix_ = 0;      // the type the open chooser re-categorises; 0: the new row's
  TLumStringList* liste_ = nullptr;
  TMemo* memo_ = nullptr;
  TLabel* titreListe_ = nullptr;
  TLabel* titreEdition_ = nullptr;
  TButton* inserer_ = nullptr;
  TPopupMenu* menu_ = nullptr;
  TLumStringList* choix_ = nullptr;
  TControl* panneauChoix_ = nullptr;
};

// Whether the session is consultation only (the users' side installs it; absent: no).
TCrochetUnique<bool()>& CrochetSessionEnConsultation();

// Registers the panel's description (start-up).
void EnregistrerFicheSMSType();

}  // namespace korvale
