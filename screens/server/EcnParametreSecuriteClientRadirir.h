// EcnParametreSecuriteClientRadirir: the server's security parameters screen, embedded into a
// panel of the host window. It shows the security level (1 to 4) on a track bar, the address
// ranges of four lists (privileged, forbidden or controlled, HTTP servers, relays), the two
// switches and a second page for the connections (where the host embeds the control panel).
//
// - It exchanges only texts with the rest of the system: `LireTexteParametres` reads a parameters
//   text (walked through the engine's own item walk), `ConstruireTexteParametres` builds one; every
//   change by the user hands the new text to `SurTexteModifie`.
// - The screen keeps its own copy of the ranges (`Plages`): a list shows the ranges of its tag
//   whose second list is 1; the forbidden list's tag is 4 under management by prohibition, else 2.
// - A range is typed in a list's entry row, first address then second; a text that is not a
//   dotted IPv4 address is refused with "EcnParametreSecuriteClientRadirirAdresseInvalide", and a
//   second address with no valid first one pending is refused the same way: nothing is added.
// - Program changes of the controls (reading a text) never count as the user's: a filling flag.
// - `EmbarquerParametresSecurite` / `LibererParametresSecurite` follow the deferred release.
// Texts are translation keys with their French text built in. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TLumPanel;

// A range of the screen: two addresses (at most 15 characters each), its list and second list.
struct TPlageSecurite {
  std::string Premiere, Seconde;
  uint32_t Liste = 0, SecondeListe = 1;
  bool operator==(const TPlageSecurite&) const = default;
};

// The ranges of one list (its tag read at each use), in the order of their addresses.
class TGestionAffichagePlages : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichagePlages(const std::vector<TPlageSecurite>& plages, const TComponent& liste);
  void CompterLignes() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  bool PositionnerSurLigne(uint32_t position) override { return position >= 1 && position <= Rangs().size(); }
  // Indexes into the ranges of the rows shown, in row order.
  std::vector<size_t> Rangs() const;

 private:
  const std::vector<TPlageSecurite>& plages_;
  const TComponent& liste_;
};

class TFicheParametreSecuriteClientRadirir : public TForm {
 public:
  explicit TFicheParametreSecuriteClientRadirir(TComponent* AOwner);
  ~TFicheParametreSecuriteClientRadirir() override;

  // Handlers bound by name.
  void ChangerLeNiveauDeSecurite(TComponent* Sender);
  void SurModificationCheckBox(TComponent* Sender);
  void PageControlSecuriteChange(TComponent* Sender);
  void SurSuppression(TLumCustomAbstractList* Sender);
  bool SurRequeteCreation(TLumCustomAbstractList* Sender, TListCoord Cellule);

  void LireTexteParametres(const std::string& texte);
  std::string ConstruireTexteParametres() const;
  void VerrouillerParametres();
  void DeverrouillerParametres();
  void ActualiserFiltrage();
  void ReconstruireListes();
  // The level's three description lines (1 to 4; Windows-1252).
  const std::vector<std::string>& LignesNiveau(int32_t niveau) const { return lignes_.at(static_cast<size_t>(niveau - 1)); }

  std::function<void(TFicheParametreSecuriteClientRadirir* Ecran, const std::string& Texte)> SurTexteModifie;
  std::function<void(TComponent* Sender)> SurPageConnexionsAffichee;

  std::vector<TPlageSecurite> Plages;
  std::string PremiereAdresseEnAttente;
  TLumPanel* LumPanelPrincipal;
  TPageControl* PageControlSecurite;
  TTrackBar* TrackBarNiveau;
  TLumStringList *ListePrivilegiees, *ListeInterdites, *ListeNet, *ListeRelais;
  TCheckBox *CheckBoxFiltrageDesApplications, *CheckBoxKorvaleNetInterdireClient, *CheckBoxRelaisInterdireClient;
  TRadioButton *RadioButtonadresseautorisation, *RadioButtonadresseinterdiction;
  TWinControl* PanelVoirLesConnexions;

 private:
  void Signaler();
  void SaisirAdresse(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  TLumStringList* Listes(size_t i) const;
  std::vector<std::vector<std::string>> lignes_;
  std::vector<std::unique_ptr<TGestionAffichagePlages>> gestions_;
  bool remplissage_ = false;
};

// The screen embedded in the host's panel (a waiting instance is freed first) and taken back.
TFicheParametreSecuriteClientRadirir* EmbarquerParametresSecurite(TWinControl* panneau);
void LibererParametresSecurite();
extern TFicheParametreSecuriteClientRadirir* FicheParametreSecurite;
void EnregistrerFicheParametreSecurite();

}  // namespace korvale
