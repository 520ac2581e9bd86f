// EcnInformationsEleve: the floating windows that accompany the student sheet (the information
// window, the contact sheet) and the state of the sheet's toolbar.
// - Each window remembers, per position slot, whether it shows and where (`TEmplacementsFenetre`):
//   changing slot saves the window's position into the slot it was showing and gives the new
//   slot's position.
// - The information window's values and the toolbar's buttons are computed without a control.
// - The two windows (`TFicheAffichageInformationsEleve`, `TFicheContactEleve`) are descriptions:
//   fixed rows, the contact sheet's groups stacked and hidden when empty, the sheet as high as
//   they are. The photo and recap
//   windows belong to later screens and are reached through `CrochetsEcrans()`.
// Texts are Windows-1252 (UTF-8 on the controls). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

class TEmplacementsFenetre {
 public:
  struct TEmplacement {
    bool Visible = false;
    int32_t Gauche = 0, Haut = 0;
  };
  explicit TEmplacementsFenetre(int32_t nombre) : emplacements_(nombre) {}
  // The window now at (gauche, haut) moves to `emplacement`: its position is kept for the slot it
  // was showing, and the new slot's state is returned (an unknown slot shows nothing).
  TEmplacement Changer(int32_t emplacement, int32_t gauche, int32_t haut);
  TEmplacement& operator[](int32_t emplacement) { return emplacements_.at(emplacement); }
  int32_t Courant() const { return courant_; }

 private:
  std::vector<TEmplacement> emplacements_;
  int32_t courant_ = -1;
};

// A regime's or a school's label, or "EcnInformationEleveNonRenseigne" when there is none.
std::string ValeurInformationEleve(const std::string& libelle);

// The toolbar of the student sheet, in the bar's order.
enum TBoutonFicheEleve { bfePremier, bfeSecond, bfeContact, bfePhoto, bfeClasse, bfeDernier, bfeNombre };
struct TFaitsBarreFicheEleve {
  int32_t Selectionnes = 0;        // selected students
  int32_t ClassesSelectionnees = 0;
  int32_t Mode = 0;                // the sheet's mode
  bool ClasseAvecMaquette = false; // the first selected class has its transcript-template flag
  bool ContactVisible = false, PhotoVisible = false;
};
struct TEtatBoutonFicheEleve {
  bool Visible = true, Actif = false, Enfonce = false;
};
std::array<TEtatBoutonFicheEleve, bfeNombre> EtatBoutonsFicheEleve(const TFaitsBarreFicheEleve& f);

// ---------------------------------------------------------------- the information window

class TFicheAffichageInformationsEleve : public TForm {
 public:
  explicit TFicheAffichageInformationsEleve(TComponent* AOwner);
  void ImagePetiteCroixClick(TComponent* Sender);
  TLabel *LabelTitre, *DateNaissance, *ValeurRedoublant, *ValeurRegime, *ValeurEtablissement;
  TImage* ImagePetiteCroix;
  TPoint Place{0, 0};   // where its slot puts the window (screen)
};
extern TFicheAffichageInformationsEleve* FicheAffichageInformationsEleve;
TEmplacementsFenetre& EmplacementsInformationsEleve();
// Fills the window for student `Eleve` (record number; 0: none).
void AfficherInformationsEleve(uint32_t Eleve);
void PositionnerFenetreInformationsEleve(uint32_t Eleve, int32_t Emplacement);

// ---------------------------------------------------------------- the contact sheet

// What the sheet shows (Windows-1252): each responsible person's three numbers (home, mobile,
// office, formatted), name and SMS consent; the student's three contact lines (ranks 1 to 3).
struct TTextesFicheContact {
  struct TPersonne {
    std::array<std::string, 3> Numeros;
    std::string Nom;  // name, space, first name, space
    bool Drapeau = false;
  };
  struct TLigne {
    bool Trouvee = false;
    std::string Libelle;
    std::array<std::string, 2> Numeros;
    std::string Autre;
  };
  std::array<TPersonne, 2> Responsables;
  std::array<TLigne, 3> Eleve;
  bool AvecNumerosEleve = false;
};
TTextesFicheContact RemplirFicheContact(uint32_t eleve);

class TFicheContactEleve : public TForm {
 public:
  explicit TFicheContactEleve(TComponent* AOwner);
  TPanel* PanelTitreContact;
  std::array<TPanel*, 2> GBResp{};
  std::array<TLabel*, 2> NomsResp{};
  std::array<std::array<TLabel*, 3>, 2> TelephonesResp{};
  std::array<TCheckBox*, 2> DrapeauxResp{};
  TPanel* GBEleveContact;
  std::array<TLabel*, 3> LignesEleve{};
  TPoint Place{0, 0};   // where its slot puts the sheet (screen)
};
extern TFicheContactEleve* FicheContactEleve;
TEmplacementsFenetre& EmplacementsFicheContact();
void AfficherFicheContact(uint32_t Eleve, int32_t Emplacement);
void AfficherTextesFicheContact(const TTextesFicheContact& textes, const std::string& nomEleve);
void PlacerFicheContact(int32_t Emplacement);

// ---------------------------------------------------------------- the contact sheet over other screens

// The punishments' and the sanctions' students screens show the same sheet ("guardians and
// contacts") in slots of their own; their toggle button says whether the sheet shows there.
inline constexpr int32_t kContactsPunitions = 3, kContactsSanctions = 4;
// The sheet (made when missing, or taken back from the deferred release) moves to slot `Genre`,
// shows student `Eleve` and is visible when the slot wants it and there is a student (0: none or
// several selected). A slot never placed puts the sheet under `Source`, right edges aligned;
// `Source`, when it is a toggle button, is down exactly while the slot wants the sheet.
void AfficherFicheRespEtContacts(TControl* Source, int32_t Genre, uint32_t Eleve);
// A screen's toggle button for the sheet, in its row panel `parent` (cells left to right), its
// click bound to the screen's "BtnRespEtContactClick".
TLigneFiche BoutonRespEtContacts(const char* parent);
// A click on a screen's toggle: the slot wants the sheet when the button is down; then as above.
void BasculerFicheRespEtContacts(TControl& Source, int32_t Genre, uint32_t Eleve);
// The screen of slot `Genre` goes: the sheet showing that slot is hidden and queued for release.
void MasquerFicheRespEtContacts(int32_t Genre);

// The two windows made hidden (once), and freed.
void CreerFenetresFicheEleve();
void LibererFenetresFicheEleve();

// ---------------------------------------------------------------- the student sheet's toolbar

// The host's bar: its buttons in the bar's order.
struct TBarreFicheEleve {
  std::array<TControl*, bfeNombre> Boutons{};
  std::array<TEtatBoutonFicheEleve, bfeNombre> Etats{};  // as last applied
};
// The bar in a host's description: in the host's row panel `ligne` (its cells laid left to right),
// a spacer taking what is left, then the bar's panel `nom` 4 pixels from the row's right edge, as
// wide as its visible buttons (the host's rows in `nom`, `EmpilerLigne` cells: a hidden button
// takes no room).
TDescriptionFiche LignesBarreFicheEleve(const std::string& ligne, const std::string& nom);
// What the sheet's host tells: its mode, whether the photo window shows, its bar (none: no bar).
struct TEtatHoteFicheEleve {
  int32_t Mode = 0;
  std::function<bool()> PhotoVisible;
  TBarreFicheEleve* Barre = nullptr;
};
TEtatHoteFicheEleve& EtatHoteFicheEleve();
// Applies the toolbar's rule to the bar's buttons, then lays out the host (`ReplacerControles`
// of the bar's owner).
void ActualiserBoutonsFicheEleve(TBarreFicheEleve& Barre);
// Display kind 13 only: the bar, the photo window (slot 11), the contact sheet (slot 7), the
// information window (slot 0) and the recap window.
void ActualiserFenetresFicheEleve();
void EnregistrerFenetresFicheEleve();

}  // namespace korvale
