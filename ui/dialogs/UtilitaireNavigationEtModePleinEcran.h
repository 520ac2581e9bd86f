// UtilitaireNavigationEtModePleinEcran: the navigation panel of a record screen in full-screen
// mode (a period selector, a class list, a student list with previous and next buttons), and the
// standard handlers that fill those lists and apply a choice.
//
// - `TPanelNavigationEleve` only lays out and drives its controls; it asks the screen, through its
//   events, to fill the lists and to act on a choice. Controls are named for scripts:
//   "ComboClasses", "ComboEleves", "BoutonElevePrecedent", "BoutonEleveSuivant", "PanelPeriode".
// - The class list may start with the multiple-classes entry ("KorConstMultiple"), which goes after
//   the first class chosen; the student list starts with the all-students entry ("KorConstTousMAJ").
// - `TUtilitaireModePleinEcran` reaches the class table, the class and student selections and the
//   period selector through `ISourceNavigationEleve`, which the screens install at start-up
//   (`DefinirSourceNavigationEleve`); without one its handlers fill nothing and apply nothing.
// - A press on an arrow while an in-place entry is open only ends that entry.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// What the screens give the full-screen handlers.
class ISourceNavigationEleve {
 public:
  virtual ~ISourceNavigationEleve() = default;
  struct TClasse {
    uint32_t Ident;
    std::string Nom;
  };
  // The classes in the class table's first-key order.
  virtual std::vector<TClasse> Classes() = 0;
  // The idents of the class screen's selected classes.
  virtual std::vector<uint32_t> ClassesSelectionnees() = 0;
  // The class becomes current and the only one selected; the class screen applies it.
  virtual void SelectionnerClasse(uint32_t ident) = 0;
  // The current student list's display names, in its order.
  virtual std::vector<std::string> Eleves() = 0;
  virtual int32_t NombreElevesSelectionnes() = 0;
  // The current student's rank in that list (from 0).
  virtual int32_t RangEleveCourant() = 0;
  // Selects the student of that rank (from 1; 0: none) in the student screen, which applies it.
  virtual void SelectionnerEleve(int32_t rang) = 0;
  // The periods screen's selector: put into a panel, given back, compact layout.
  virtual void InsererSelecteurPeriode(TPanel* panel) = 0;
  virtual void RetirerSelecteurPeriode() = 0;
  virtual void DisposerSelecteurPeriodeCompact() = 0;
};
void DefinirSourceNavigationEleve(ISourceNavigationEleve* source);
ISourceNavigationEleve* SourceNavigationEleve();

using TComboEvent = std::function<void(TComboBox* Combo)>;
using TEchapEvent = std::function<void(TComponent* Sender, uint16_t& Key)>;

class TPanelNavigationEleve : public TPanel {
 public:
  explicit TPanelNavigationEleve(TComponent* AOwner) : TPanelNavigationEleve(AOwner, true, true, true) {}
  TPanelNavigationEleve(TComponent* AOwner, bool avecClasse, bool avecEleve, bool avecPeriode);
  ~TPanelNavigationEleve() override;
  static TPanelNavigationEleve* CreateAvecPeriode(TComponent* AOwner, bool avecPeriode) {
    return new TPanelNavigationEleve(AOwner, true, true, avecPeriode);
  }

  void Actualiser();
  void DisposerControles();
  void AfficherPeriode();
  void RetirerPeriode();
  void RemplirClasses();
  void RemplirEleves();
  void ElevePrecedent();
  void EleveSuivant();

  const bool AvecPeriode, AvecClasse, AvecEleve;
  bool AvecEntreeMultiple = false;
  TPanel* PanelPeriode = nullptr;
  TLabel* LabelClasse = nullptr;
  TComboBox* ComboClasses = nullptr;
  TLabel* LabelEleve = nullptr;
  TComboBox* ComboEleves = nullptr;
  TSpeedButton *BoutonPrecedent = nullptr, *BoutonSuivant = nullptr;

  TNotifyEvent SurAfficherPeriode, SurClasseChoisie, SurEleveChoisi;
  TComboEvent SurRemplirClasses, SurRemplirEleves;
  TEchapEvent SurEchapClasse, SurEchapEleve;

 private:
  void CreerControles();
  void SurChangementClasse();
  void SurChangementEleve();
  void MettreAJourBoutonsEleve();
  TComboBox* CreerListe(const char* nom, TEchapEvent TPanelNavigationEleve::*echap);
  TLabel* CreerLibelle(const std::string& texte);
  bool periodeInseree_ = false;
};

// The standard handlers of the panel's events (no instances).
class TUtilitaireModePleinEcran {
 public:
  TUtilitaireModePleinEcran() = delete;
  static void RemplirClasses(TComboBox* combo);
  static void ChoisirClasse(TComboBox* combo);
  static void RemplirEleves(TComboBox* combo);
  static void ChoisirEleve(TComboBox* combo);
  static int32_t DonnerPositionClasse();
  static int32_t DonnerPositionEleve();
};

// The panel's lists bound to the standard handlers (the classes and students of the source),
// Escape in either list calling `fermer` (the screen leaves full screen).
void LierNavigationPleinEcran(TPanelNavigationEleve& panneau, const std::function<void()>& fermer);

// The entries' texts.
std::string TexteEntreeMultiple();
std::string TexteEntreeTous();

}  // namespace korvale
