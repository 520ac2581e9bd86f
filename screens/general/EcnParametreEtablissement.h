// EcnParametreEtablissement: the establishment's identity and its print header, without controls.
//
// - The print header is the 624-byte block `EnteteEtablissement` of the base parameters; the
//   base and the clients read those bytes, so `TEnTeteEtablissement` lays every field at its
//   offset (checked at compile time) and is copied in and out whole. `EnvoyerEnTeteEtablissement`
//   writes it through the parameters' setter, which marks the base modified and tells the clients.
// - The identity is the 950-byte run of texts from the establishment's name to its web site;
//   `InitialiserIdentiteEtablissement` zero-fills it, `InitialiserEnTeteEtablissement` writes the
//   header's defaults (line texts translated and cut to 50 characters; sizes 9, 9, 8, 8, 8 with
//   the screens' large-font flag, else 7, 7, 6, 6, 6).
// - The address is one 255-character field: line 1 in its first 40 characters padded with
//   blanks, line 2 after them (`AdresseAvecLigne`, `LigneAdresse`).
// - The entry chain of the identity fields runs name, address 1, address 2, postal code, city,
//   academy, department, the two phones and the fax, where it ends (`ChampIdentiteSuivant`).
// - The logo lives in a 252 x 84 box, each side at least 28: `TBornesLogo` are the ranges of the
//   two size bars, with or without kept proportions; `LargeurLogoProportionnelle` and
//   `HauteurLogoProportionnelle` move one side after the other (Delphi rounding, halves to even).
// - `ChoisirLogoEtablissement` reads a picture file, stores it as a bitmap stream and adapts the
//   header; a stream over 1,000,000 bytes is adopted only when `confirmerTaille` says so, and a file
//   the picture readers refuse changes nothing. `SupprimerLogoEtablissement` empties both.
// - `DessinerEnTeteEtablissement` draws the header on any print destination inside a rectangle:
//   the logo scaled from the 252 x 84 box, the text right of it or under it, each line in its own
//   font, cut at its end to the area's width, aligned left, centred or right; lines that no longer
//   fit in height pile up at the bottom of the area.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/reference/KorLibellesHeures.h"
#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TGraphic;
class TLumCanvasDestination;
class TLumPanel;
class TLumSpeedButton;

// The screens' large-font flag: lists, creation rows and the header's default sizes grow by one
// step when it is set. Only read by the screens.
extern bool GrandePoliceEcrans;

constexpr int32_t LARGEUR_BOITE_LOGO = 252, HAUTEUR_BOITE_LOGO = 84, COTE_MINIMUM_LOGO = 28;
constexpr size_t TAILLE_IDENTITE_ETABLISSEMENT = 950;
constexpr size_t TAILLE_LOGO_SANS_QUESTION = 1000000;
constexpr int32_t LARGEUR_LIGNE_ADRESSE_1 = 40;

#pragma pack(push, 1)
struct TEnTeteEtablissement {
  uint8_t AfficherLogo;
  TTexteCourt<200> NomFichierLogo;
  uint8_t Reserve202[2];
  int32_t LargeurLogo;  // in units of the 252 x 84 box
  int32_t HauteurLogo;
  uint8_t AfficherTexte;
  uint8_t GarderProportions;
  uint8_t TexteADroite;  // 1 right of the logo, 0 under it
  uint8_t AfficherCadre;
  TTexteCourt<50> Lignes[5];
  uint8_t OptionsLignes[5];
  TTexteCourt<50> PoliceLigne1;
  TTexteCourt<50> PoliceLignes2A5;
  int16_t Tailles[5];  // points
  int16_t Styles[5];   // 0 normal, 1 italic, 2 bold, 3 bold italic
  uint8_t Reserve598[22];
  uint8_t Alignement;  // 0 left, 1 centred, 2 right
  uint8_t Reserve621[3];
};
#pragma pack(pop)
static_assert(sizeof(TEnTeteEtablissement) == TAILLE_ENTETE_ETABLISSEMENT);
static_assert(offsetof(TEnTeteEtablissement, NomFichierLogo) == 1 && offsetof(TEnTeteEtablissement, LargeurLogo) == 204 &&
              offsetof(TEnTeteEtablissement, HauteurLogo) == 208 && offsetof(TEnTeteEtablissement, AfficherTexte) == 212 &&
              offsetof(TEnTeteEtablissement, AfficherCadre) == 215 && offsetof(TEnTeteEtablissement, Lignes) == 216 &&
              offsetof(TEnTeteEtablissement, OptionsLignes) == 471 && offsetof(TEnTeteEtablissement, PoliceLigne1) == 476 &&
              offsetof(TEnTeteEtablissement, PoliceLignes2A5) == 527 && offsetof(TEnTeteEtablissement, Tailles) == 578 &&
              offsetof(TEnTeteEtablissement, Styles) == 588 && offsetof(TEnTeteEtablissement, Alignement) == 620);

// The header block of base `indice` (-1: the current base), copied out of the parameters.
TEnTeteEtablissement LireEnTeteEtablissement(int32_t indice = -1);
// Writes the block as the current base's header and tells the clients.
void EnvoyerEnTeteEtablissement(const TEnTeteEtablissement& enTete);

// The defaults of base `indice`'s header, written directly (a new base).
void InitialiserEnTeteEtablissement(int32_t indice);
// Zero-fills base `indice`'s identity block.
void InitialiserIdentiteEtablissement(int32_t indice);

// ---- Identity ----
// Identity fields by their panel's tag: 1 name, 2 address line 1, 3 address line 2, 4 postal
// code, 5 city, 6 academy, 7 department, 8 secretariat phone, 9 schooling phone, 10 fax.
enum : int32_t { ChampIdentiteNom = 1, ChampIdentiteAdresse1, ChampIdentiteAdresse2, ChampIdentiteFax = 10 };
// The field whose entry opens after `champ` ended by Enter or Tab (0: none, after the fax).
int32_t ChampIdentiteSuivant(int32_t champ);
// The stored text of a field (address lines cut out of the address; line 1 with its padding).
std::string TexteChampIdentite(int32_t champ);
// The longest entry of a field.
int32_t LongueurSaisieIdentite(int32_t champ);
// Line 1 (numero 1: the first 40 characters, padding included) or 2 (what follows) of an address.
std::string LigneAdresse(std::string_view adresse, int32_t numero);
// The address with line `numero` replaced: line 1 padded with blanks to 40 characters (also
// under a new line 2, so that line 2 always starts at the 41st character).
std::string AdresseAvecLigne(std::string_view adresse, int32_t numero, std::string_view ligne);
// Writes a validated entry through the field's setter; true when the stored value changed.
bool ModifierChampIdentite(int32_t champ, std::string_view texte);

// ---- Logo size ----
struct TRapportsLogo {
  double LargeurSurHauteur = 1, HauteurSurLargeur = 1;
};
TRapportsLogo RapportsLogo(int32_t largeurImage, int32_t hauteurImage);
struct TBornesLogo {
  int32_t MinLargeur, MaxLargeur, MinHauteur, MaxHauteur;
};
TBornesLogo DeterminerBornesLogo(bool proportions, const TRapportsLogo& rapports);
int32_t HauteurLogoProportionnelle(int32_t largeur, const TRapportsLogo& rapports);
int32_t LargeurLogoProportionnelle(int32_t hauteur, const TRapportsLogo& rapports);

// ---- Logo choice ----
enum class TChoixLogo : uint8_t { Adopte, Refuse, Illisible };
bool TailleLogoDemandeConfirmation(size_t taille);
// Reads the picture file (a UTF-8 path), stores it as the base's logo (a bitmap stream) and its
// name (in Windows-1252, cut to 200 characters) in the header, with the size bars' defaults
// (height at its maximum). `confirmerTaille` is asked for a stream over 1,000,000 bytes; a file
// the picture readers refuse gives `Illisible` and changes nothing.
TChoixLogo ChoisirLogoEtablissement(const std::string& chemin, const std::function<bool(size_t taille)>& confirmerTaille);
void SupprimerLogoEtablissement();
// The picture to show for the current base: its logo, or the program's resource "LOGO".
std::unique_ptr<TGraphic> ImageLogoEtablissement();

// ---- Drawing ----
void DessinerEnTeteEtablissement(TLumCanvasDestination& destination, const TRect& rect, const TEnTeteEtablissement& enTete,
                                 TGraphic* logo);
// The current base's header with its logo.
void DessinerEnTeteEtablissement(TLumCanvasDestination& destination, const TRect& rect);

// ---- The screen ----
// Docked by the general-parameters window: `PanelParametresEtablissement` moves into its panel.
// Tab 0 the identity (click-to-edit panels: a click first ends an entry in progress and does
// nothing more then; Enter or Tab opens the next field's entry, the fax ends the chain), tab 1 the
// header (every change written at once, the preview redrawn). Nothing is written while the
// controls are filled (`Chargement`).
class TFicheParametreEtablissement : public TForm {
 public:
  explicit TFicheParametreEtablissement(TComponent* AOwner);
  ~TFicheParametreEtablissement() override;

  void ActiverOngletGenre(int32_t Genre);
  void FormActivate();
  void OngletParametreEtablissementChanging(TComponent* Sender, bool& AllowChange);
  void OngletParametreEtablissementChange();
  void EditIdentiteEtablissementMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void PanelNomEtablissementClick();
  void PanelNumeroEtablissementClick();
  void PanelSiteInternetClick();
  void AffichageTexte();
  void DeterminerLesMaximas();
  void ScrollWChange();
  void ScrollHChange();
  void Fer_GaucheClick();
  void Fer_CentrerClick();
  void Fer_DroitClick();
  void ButtonModifierClick();
  void ButtonSupprimerClick();

  // Fills the identity panels and the header controls from the base.
  void AfficherIdentite();
  void AfficherEnTeteEtablissement();
  void RedessinerApercu();

  // The picture dialog's answer (tests replace it): the chosen file, or none.
  std::function<bool(std::string& chemin)> ChoisirFichierLogo;

  TPanel* PanelParametresEtablissement = nullptr;
  TPageControl* OngletParametreEtablissement = nullptr;
  TTabSheet* TabFicheBrevet = nullptr;
  TTabSheet* TabEnTete = nullptr;
  std::array<TLumPanel*, 10> PanelsIdentite{};  // tags 1 to 10
  TLumPanel* PanelNomEtablissement = nullptr;
  TLumPanel* PanelNumeroEtablissement = nullptr;
  TLumPanel* PanelSiteInternet = nullptr;
  TPanel* Cadre = nullptr;
  TImage* CadreCanvas = nullptr;
  TImage* Image1 = nullptr;
  TCheckBox* AffLogoType = nullptr;
  TCheckBox* AffTexte = nullptr;
  TCheckBox* Proportion = nullptr;
  TCheckBox* CBAffichageCadre = nullptr;
  TRadioButton* AffichageTexteDroite = nullptr;
  TRadioButton* AffichageTexteDessous = nullptr;
  TScrollBar* ScrollW = nullptr;
  TScrollBar* ScrollH = nullptr;
  std::array<TEdit*, 5> Lignes{};
  std::array<TComboBox*, 5> Tailles{};
  std::array<TComboBox*, 5> Styles{};
  TFontComboBox* Police1 = nullptr;
  TFontComboBox* Police2 = nullptr;
  std::array<TPanel*, 3> Fonts{};  // Font3 to Font5
  TLumSpeedButton* Fer_Gauche = nullptr;
  TLumSpeedButton* Fer_Centrer = nullptr;
  TLumSpeedButton* Fer_Droit = nullptr;
  std::unique_ptr<TLumCanvasDestination> Destination;

  bool Chargement = false;
  bool BarreEnMouvement = false;
  TRapportsLogo Rapports;

 private:
  // The in-place entry over a panel; `champ` 1 to 10, or 11 abbreviated name, 12 number, 13 web site.
  void SaisirChamp(TLumPanel* panel, int32_t champ, TPoint point);
  void ModifierAlignement(uint8_t alignement);
  void EnvoyerEnTete();
  TEnTeteEtablissement EnTete;
};

extern TFicheParametreEtablissement* FicheParametreEtablissement;
// The recorded tab (0 identity, 1 header); it outlives the form.
extern int32_t OngletParametreEtablissementCourant;
void AfficherFicheParametreEtablissement(TWinControl* Panel, int32_t Genre);
void FermerFicheParametreEtablissement();
// Registers the form's description (the screens' start-up).
void EnregistrerFicheParametreEtablissement();

}  // namespace korvale
