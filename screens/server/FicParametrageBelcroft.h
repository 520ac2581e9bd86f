// FicParametrageBelcroft: the options editor ("Configuration"), a grid of the options of one or
// several option sets (server/OptionsKORVALE.h, foundation/system/OptionsWrapper.h): identifier,
// description, type and value, bold when the value is not the default.
//
// - Modeless (`OuvrirEditeurOptions`, the main window's "Options debug"): the window owns its
//   sets, every accepted change is written into the live variables at once, closing frees it.
//   Modal (`EditerOptionsTest`, the "Exemple" button): the caller writes the values after OK.
// - A Boolean is inverted in place; other kinds go through the generic value window titled
//   "Modification de %s (%s)" (the set's own rule).
// - The column widths are process-wide (`LargeursColonnesOptions`), read when a window declares
//   its columns and written back when it closes; the placement is kept in the settings store.
// - A selection index left from an earlier filling that no longer names a set falls back to the
//   first set; one set hides the chooser.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/OptionsWrapper.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

extern int32_t LargeursColonnesOptions[4];

// The options of the set shown, as a display manager (row N is option N - 1).
class TGestionAffichageOptions : public TGestionAffichageListe {
 public:
  TGestionAffichageOptions();
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override { NombreLignes = Jeu ? Jeu->DonnerNombreOptions() : 0; }
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  void Trier() override {}
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  bool PositionnerSurLigne(uint32_t position) override { return position >= 1 && int32_t(position) <= NombreLignes; }
  void EmpilerPosition() override {}
  bool DepilerPosition() override { return true; }
  TOptionsWrapper* Jeu = nullptr;
};

class TFicheParametrageBelcroft : public TForm {
 public:
  explicit TFicheParametrageBelcroft(TComponent* AOwner);
  ~TFicheParametrageBelcroft() override;

  void FormShow(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void FormResize(TComponent* Sender);
  void ComboOptionsChange(TComponent* Sender);
  void BtnValeursParDefautClick(TComponent* Sender);
  void CmdValeurParDefautClick(TComponent* Sender);
  void BtnSaveClick(TComponent* Sender);
  void BCbsSkinButton1Click(TComponent* Sender);
  void BtnDemoClick(TComponent* Sender);
  void BtnFermerClick(TComponent* Sender);
  int32_t ListeParamSurParseur(TLumCustomAbstractList* Sender, const std::string& Texte);

  // Adds a set (the window owns it when modeless) and makes the window its value editor.
  void AjouterJeu(TOptionsWrapper* jeu);
  TOptionsWrapper* JeuCourant() const;
  // Edits option `indice` of the set shown (a Boolean inverted, the others asked).
  void ModifierOption(int32_t indice);

  bool NonModal = false;
  std::vector<TOptionsWrapper*> Jeux;
  TComboBox* ComboOptions;
  TLumStringList* ListeParam;

 private:
  void Redessiner();
  void Ecrire();
  std::vector<std::unique_ptr<TOptionsWrapper>> possedes_;
  TGestionAffichageOptions gestion_;
  int indexPrecedent_ = -1;
};

TFicheParametrageBelcroft* CreerEditeurOptions(const std::string& Titre, bool AvecExemple);
// The modeless editor over `jeux` (taken over by the window).
TFicheParametrageBelcroft* OuvrirEditeurOptions(std::vector<std::unique_ptr<TOptionsWrapper>> jeux,
                                                const std::string& Titre, bool AvecExemple);
// The modal editor over one set (the caller's), freed when it closes; answers its result.
TModalResult EditerOptions(TOptionsWrapper& jeu, const std::string& Titre, bool AvecExemple);
void EnregistrerFicheParametrageBelcroft();

}  // namespace korvale
