// EcnAdmin: the user administration window. Three lists show the groups of the users base by
// kind (modification and administration, consultation, absence entry), each group followed by
// its users; the rights panel shows and edits the rights of the group of the current line,
// category by category. Users and groups are created, renamed, given codes and passwords in
// place in the lists, moved or deleted by dragging their lines.
//
// The window is a view: every change goes through the users base's own operations (the
// `Sync...` wrappers), whose refusals it reports; the lines, categories and rights states come
// from KorAffAdmin. A password is never shown: a set password shows a fixed mask, the default one
// an empty cell, and its entry always starts empty.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screens/server/KorAffAdmin.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"
#include "users/BaseUtilisateurs.h"

namespace korvale {

class IDialogueConnexion;
class TScrollBar;

// The cells of one of the three lists, read from its lines.
class TGestionAffichageAdministration : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionAffichageAdministration(const TLignesListe& lignes);
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  // A password cell holds a value when the user's password is not the default one.
  bool EstCelluleRenseignee(const std::string& nom, uint32_t position) override;
  bool PositionnerSurLigne(uint32_t position) override { return lignes_.DonnerLigne(position) != nullptr; }

 private:
  const TLignesListe& lignes_;
};

// The names of the category list.
class TGestionAffichageCategories : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageCategories() : TGestionAffichageEnMemoire({"1", "2"}) {}
  std::vector<uint8_t> Categories;
  void CompterLignes() override { NombreLignes = static_cast<int32_t>(Categories.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
};

class TFicheAdministrationUtilisateurs : public TForm {
 public:
  explicit TFicheAdministrationUtilisateurs(TComponent* AOwner);
  ~TFicheAdministrationUtilisateurs() override;

  TLumStringList* ListeGroupesModif;
  TLumStringList* ListeGroupesConsult;
  TLumStringList* ListeGroupesAutreAcces;
  TLumStringList* ListeCategories;
  TLumPanel* PanelAutorisations;
  TLumPanel* PanelTitreAutorisations;
  TLumPanel* PanelAccueilGroupBox;
  TButton* BtnFermer;

  // The lists by Tag (1 modification, 2 consultation, 3 absence entry).
  TLumStringList* Liste(int32_t tag) const;
  const TLignesAdministration& Lignes() const { return lignes_; }
  const TLigneAdministration& LigneCourante() const { return ligneCourante_; }
  int32_t ListeCourante() const { return listeCourante_; }
  const TPanneauDroits& Panneau() const { return panneau_; }
  const std::vector<uint8_t>& Categories() const { return categories_.Categories; }
  uint8_t CategorieAffichee() const { return categorieAffichee_; }
  uint32_t UtilisateurEnCreation() const { return utilisateurEnCreation_; }

  // --- The users base, the window disabled meanwhile (enabled again on every way out) ---
  bool SyncCreerUtilisateur(const std::string& code);
  bool SyncModifierUtilisateurCourant(const TypeUtilisateur& utilisateur);
  bool SyncSupprimerUtilisateurCourant();
  bool SyncCreerGroupeUtilisateurs(const std::string& nom);
  bool SyncModifierGroupeUtilisateursCourant(const TypeGroupeUtilisateurs& groupe);
  bool SyncSupprimerGroupeUtilisateursCourant();
  bool SyncAffecterUtilisateurAuProfilUtilPourPrfSrv(uint32_t identUtilisateur, uint32_t identGroupe);

  // --- Lines, selection, refresh ---
  void RemplirListesGroupesUtilisateurs();
  void RafraichirListesGroupes(TLumStringList* liste, bool toutes);
  void GererSelection(TLumStringList* liste);
  void SelectionnerLigneUtilisateur(TLumStringList* liste, uint32_t identUtilisateur, bool toutes);
  void SelectionnerLigneGroupe(TLumStringList* liste, uint32_t identGroupe);
  void ActualiserFenetre();

  // --- Entries (the columns' editors) ---
  void SaisirCodeUtilisateur(TLumStringList* liste, int32_t col, int32_t row, bool& continuer);
  void SaisirNom(TLumStringList* liste, int32_t col, int32_t row, bool& continuer);
  void SaisirMotDePasseUtilisateur(TLumStringList* liste, int32_t col, int32_t row, bool& continuer);

  // --- Drops: the line of `source`'s current selection dropped on `cible` at data row `rang`
  // (none: outside the target lists, a deletion) ---
  void DeposerLigne(TLumStringList* source, TLumStringList* cible, int32_t rang);

  // --- Rights ---
  void MettreAJourCategories(uint8_t typeListe);
  void AfficherCategorie(uint8_t categorie);
  void AfficherAutorisations();
  void AppliquerAutorisations();

  // --- Handlers bound by name ---
  void GererSelectionListeGroupesModif(TLumCustomAbstractList* Sender);
  void GererSelectionListeGroupesConsult(TLumCustomAbstractList* Sender);
  void GererSelectionListeGroupesAutreAcces(TLumCustomAbstractList* Sender);
  void ListeGroupesMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeGroupesSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeGroupesSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t Col, int32_t Row);
  void ListeGroupesSurAccederCouleursFantome(TLumCustomAbstractList* Sender, TColor& Fond, TColor& Texte);
  void ListeGroupesSurContinuerEdition(TLumStringList* Sender, TListCoord Cellule, TypeToucheDeValidation Touche,
                                       TListCoord& Offset);
  void ListeCategoriesSurSelection(TLumCustomAbstractList* Sender);
  void BtnCreerGroupesClick(TComponent* Sender);
  void BtnRecupereClick(TComponent* Sender);
  void SBDroitClick(TComponent* Sender);
  void UpDownAvantClick(TComponent* Sender);
  void UpDownApresClick(TComponent* Sender);

 private:
  void DeclarerColonnes(TLumStringList& liste, TGestionAffichageAdministration& gestion);
  void EditerCellule(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  bool LireLigne(const TLigneAdministration& ligne);   // positions the users base on the line's records
  void Disposer();
  void AfficherSemaines();
  int32_t Tag(const TLumCustomAbstractList* liste) const;

  TLignesAdministration lignes_;
  TLigneAdministration ligneCourante_;
  int32_t listeCourante_ = 0;
  std::unique_ptr<TGestionAffichageAdministration> gestions_[3];
  TGestionAffichageCategories categories_;
  TPanneauDroits panneau_;
  uint8_t dernierTypeListe_ = 1;
  uint8_t categorieAffichee_ = 0xFF;
  uint32_t utilisateurEnCreation_ = 0;   // ident of the user created by a click, until its entry ends
  uint32_t groupeEnCreation_ = 0;
  int32_t codeDeplacement_ = 0;          // 0 same cell, 1 next row, 11 next column
  bool dansSelection_ = false;
  bool actualisationPrevue_ = false;
  uint32_t jetons_[3] = {0, 0, 0};   // the users base's change subscriptions
  std::vector<TLumSpeedButton*> boutons_, seconds_;   // by row of the rights table
  std::vector<TWinControl*> boites_;                  // by category
  TWinControl* scrollBox_ = nullptr;
  TLumPanel* semaineAvant_ = nullptr;
  TLumPanel* semaineApres_ = nullptr;
  TScrollBar* upDownAvant_ = nullptr;
  TScrollBar* upDownApres_ = nullptr;
};

extern TFicheAdministrationUtilisateurs* FicheAdministrationUtilisateurs;

// Opens the window modally. Unless `sansLogin`, the supervisor ("SPR", code locked) logs in
// first through `dialogue` (none: nothing opens); a failed or cancelled login opens nothing.
// Answers whether the window was shown.
bool OuvrirAdministrationUtilisateurs(bool sansLogin, IDialogueConnexion* dialogue = nullptr);
// Refreshes the open window after a change of the users base made elsewhere.
void ActualiserFenetreAdministration();
void EnregistrerFicheAdministrationUtilisateurs();

}  // namespace korvale
