// EcnParamGeneraux: the general parameters window `TFicheParamGeneraux`, the modal window that
// gathers the parameter screens, one page each in `PagesGenerales`. Its pages are one table
// (`PagesParamGeneraux`): the page and its panel, the embedded screen's open and close routines,
// the tab a page change opens, and the condition under which the page is shown. Each embedded
// screen's main panel is moved into its page's panel while the page is shown; a page change and
// the window's hiding take every embedded screen back (`OrdreFermeture...`) before anything else,
// so at most one lives at a time. The screens that belong to later areas (attendance grid and
// orientation parameters, the connection parameters, the students' classes moved to a new year,
// the states that forbid a page change) come through `CrochetsParamGeneraux()`; an empty hook is a
// screen not shown, a right not given, a state not set.
// The INTERNET page holds the establishment's web site (entered in place, kept to the 200
// characters the base stores) and the switch that sends the teachers' grade files through the
// transfer window (EcnPing.h). Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TWinControl;

struct TCrochetsParamGeneraux {
  TCrochetUnique<void(TWinControl* Parent)> AfficherParametresAbsences{"TCrochetsParamGeneraux::AfficherParametresAbsences"};
  TCrochetUnique<void(TWinControl* Parent, int32_t Onglet)> AfficherParametresOrientation{
      "TCrochetsParamGeneraux::AfficherParametresOrientation"};
  // The connection parameters (the messaging's window, given by the program's screens start-up,
  // programs/EcransServeur): shown in the INTERNET page over the stored settings, stored again
  // when the page closes.
  TCrochetUnique<void(TWinControl* Parent)> AfficherParametresInternet{"TCrochetsParamGeneraux::AfficherParametresInternet"};
  TCrochetUnique<void()> FermerParametresInternet{"TCrochetsParamGeneraux::FermerParametresInternet"};
  TCrochetUnique<bool()> AvecDroitParametresAbsences{"TCrochetsParamGeneraux::AvecDroitParametresAbsences"};
  TCrochetUnique<bool()> AvecDroitParametresOrientation{"TCrochetsParamGeneraux::AvecDroitParametresOrientation"};
  // The students' class relations moved to the year that starts on `nouveau` (from `ancien`);
  // the program's screens start-up gives the students' own move (programs/EcransServeur).
  TCrochetUnique<void(TDateTime nouveau, TDateTime ancien)> RecalerClassesEleves{
      "TCrochetsParamGeneraux::RecalerClassesEleves"};
  // A page change is refused while the multi-criteria selection is in use or a dossier
  // creation window is open; the main screen's tab is not refreshed on hiding while another
  // screen's state says so.
  TCrochetUnique<bool()> ChangementPageInterdit{"TCrochetsParamGeneraux::ChangementPageInterdit"};
  TCrochetUnique<bool()> ActualisationInterdite{
      "TCrochetsParamGeneraux::ActualisationInterdite",
      TRempliParRien{"absent, no other screen forbids the refresh of the main tab"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsParamGeneraux, CrochetsParamGeneraux)

// One page of the window.
struct TPageParamGeneraux {
  const char* Page;
  const char* Panel;
  void (*Afficher)(TWinControl* panel, int32_t onglet);
  void (*Fermer)();
  int32_t OngletChangement;  // the tab a page change opens
  bool (*Visible)();
};
constexpr int32_t kNombrePagesParamGeneraux = 9;
std::span<const TPageParamGeneraux, kNombrePagesParamGeneraux> PagesParamGeneraux();
// A page's screen joins the window: its form made anew (an instance still waiting for its release
// is freed first), its main panel (aligned to its client area) moved into `page`, the window's
// panel for it; without `page` the panel stays in its form (a test, a snapshot). The caller then
// chooses the screen's tab.
template <class F>
F& OuvrirPageParamGeneraux(F*& fiche, TPanel* F::*panneau, TWinControl* page) {
  if (RetirerFicheALiberer(fiche)) delete fiche;
  fiche = new F(&Application());
  if (page) (fiche->*panneau)->SetParent(page);
  return *fiche;
}
// Its panel back in its form, and the form queued for release (never freed from its own events).
template <class F>
void FermerPageParamGeneraux(F*& fiche, TPanel* F::*panneau) {
  if (fiche == nullptr) return;
  (fiche->*panneau)->SetParent(fiche);
  AjouterFicheALiberer(fiche, fiche);
}

// The pages whose screens are taken back, in order, on a page change and on hiding.
extern const std::array<int32_t, kNombrePagesParamGeneraux> OrdreFermetureChangement, OrdreFermetureMasquage;

class TFicheParamGeneraux : public TForm {
 public:
  explicit TFicheParamGeneraux(TComponent* AOwner);

  // Makes page 0..8 active; another value changes nothing.
  void ChoisirPage(int32_t page);

  void FormActivate(TComponent* Sender);
  void FormHide(TComponent* Sender);
  void PagesGeneralesChanging(TComponent* Sender, bool& AllowChange);
  void PagesGeneralesChange(TComponent* Sender);
  void PanelAdresseHTTPClick(TComponent* Sender);
  void CheckBox1MouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  TPageControl* PagesGenerales;
  TPanel* PanelAdresseHTTP;
  TCheckBox* CheckBox1;
  TDateTime PremierJourCreation = 0;  // the first day of the school year when the window was made

 private:
  void FormCreate();
  void FermerEcransEmbarques(const std::array<int32_t, kNombrePagesParamGeneraux>& ordre);
};

extern TFicheParamGeneraux* FicheParamGeneraux;
// Opens the window modally on `page` (0..8), its screen on `onglet`; with `avecPositions` the
// tables' positions are kept around it.
void AfficherParametresGeneraux(int32_t page, int32_t onglet, bool avecPositions = false);
// The page last asked for (0 at program start).
int32_t PageParamGenerauxMemorisee();
void EnregistrerFicheParamGeneraux();

}  // namespace korvale
