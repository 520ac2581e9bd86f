/*
 * Hosts nine settings pages in one modal window, each page being a screen that another module
 * docks into a panel. The table `ParamGenerauxPages` drives it all: it says which panel a page
 * uses, how its screen is opened and closed, and whether its tab shows. Changing tab closes every
 * embedded screen, then opens the chosen one; hiding the window closes them all again and
 * refreshes the display tab behind. `AfficherParametresGeneraux` is the way in, and the page
 * number it stores outlives the window. Rights and features of other modules are asked through
 * hooks, some of which may be empty.
 */
#include "screens/general/EcnParamGeneraux.h"

#include <string>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/general/EcnParametre.h"
#include "screens/general/EcnParametreAnneeScolaire.h"
#include "screens/general/EcnParametreDossier.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnParametreFamille.h"
#include "screens/general/EcnPing.h"
#include "screens/general/EcnPreference.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheParamGeneraux* FicheParamGeneraux = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParamGeneraux);

namespace {

// Kept outside the window so that it survives it. `AfficherParametresGeneraux` stores the number
// as given, even out of range, so whoever uses it as an index must check it first, as
// `ChoisirPage` does.
int32_t ParamGenerauxPage = 0;  // the page last asked for

bool ParamGenerauxToujours() { return true; }
// An empty hook counts as no: a page whose right depends on it stays hidden, while a page change
// or the final refresh is not forbidden.
bool ParamGenerauxCrochet(const TCrochetUnique<bool()>& c) { return c && c(); }

// The site address as the base keeps it (200 characters).
constexpr int32_t kParamGenerauxLongueurSite = 200;

// A page's index is its row here, its tab's rank in the description and its number in the two
// closing orders, so all of them must change together. The number in each row is the inner tab
// opened when the user changes page: 1 for the preferences, 0 elsewhere. The lambdas read their
// hooks when called, so a hook may be installed after this table is built.
const TPageParamGeneraux ParamGenerauxPages[kNombrePagesParamGeneraux] = {
    {"PageEtablissement", "PanelEtablissement", AfficherFicheParametreEtablissement, FermerFicheParametreEtablissement, 0,
     ParamGenerauxToujours},
    {"PageGeneraux", "PanelGeneraux", [](TWinControl* p, int32_t o) { AfficherFicheParametre(p, o); }, FermerFicheParametre,
     0, [] { return !EstModeProfesseur(); }},
    {"Pagepreferences", "PanelPreferences", [](TWinControl* p, int32_t o) { AfficherFichePreference(p, o, false); },
     FermerFichePreference, 1, ParamGenerauxToujours},
    {"PageAbsences", "PanelAbsences",
     [](TWinControl* p, int32_t) { AppelerCrochetEcran(CrochetsParamGeneraux().AfficherParametresAbsences, p); },
     [] { AppelerCrochetEcran(CrochetsEcrans().FermerParametresGrilleAbsences); }, 0,
     [] { return ParamGenerauxCrochet(CrochetsParamGeneraux().AvecDroitParametresAbsences); }},
    {"PageDossier", "PanelDossier", AfficherParametresDossier, FermerParametresDossier, 0,
     [] { return AvecDroitAccesPunitions() || AvecDroitAccesSanctions(); }},
    {"PageOrientation", "PanelOrientation",
     [](TWinControl* p, int32_t o) { AppelerCrochetEcran(CrochetsParamGeneraux().AfficherParametresOrientation, p, o); },
     [] { AppelerCrochetEcran(CrochetsEcrans().FermerParametresOrientation); }, 0,
     [] { return ParamGenerauxCrochet(CrochetsParamGeneraux().AvecDroitParametresOrientation); }},
    {"PageInternet", "PanelParamInternet",
     [](TWinControl* p, int32_t) { AppelerCrochetEcran(CrochetsParamGeneraux().AfficherParametresInternet, p); },
     [] { AppelerCrochetEcran(CrochetsParamGeneraux().FermerParametresInternet); }, 0, ParamGenerauxToujours},
    {"PageAnneeScolaire", "PanelAnneeScolaire", AfficherParametresAnneeScolaire, FermerParametresAnneeScolaire, 0,
     ParamGenerauxToujours},
    {"PageFamille", "PanelFamilles", AfficherParametresFamille, FermerParametresFamille, 0, ParamGenerauxToujours},
};

TLigneFiche ParamGenerauxOnglet(const char* nom, const char* titre) {
  return {nom, "TTabSheet", "PagesGenerales", {}, {"", titre}};
}
TLigneFiche ParamGenerauxPanel(const char* nom, const char* parent) {
  return {nom, "TPanel", parent, Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}

// The tabs must stay in the order of `ParamGenerauxPages`, because the active tab's index is used
// directly as a row number. On the INTERNET page the embedded screen gets `PanelParamInternet`,
// not the whole page, so that the 96 pixel publication group under it stays in place.
const TDescriptionFiche DescriptionParamGeneraux = {
    {"FicheParamGeneraux", "TForm", "", Bornes(0, 0, 800, 640), {"EcnParamGenerauxTitre", "Param\xC3\xA8tres g\xC3\xA9n\xC3\xA9raux"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"ClientWidth", "792"}, {"ClientHeight", "610"}, {"Position", "poMainFormCenter"}},
     {{"OnActivate", "FormActivate"}, {"OnHide", "FormHide"}}},
    {"PagesGenerales", "TPageControl", "", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnChange", "PagesGeneralesChange"}, {"OnChanging", "PagesGeneralesChanging"}}},
    ParamGenerauxOnglet("PageEtablissement", "ETABLISSEMENT"),
    ParamGenerauxOnglet("PageGeneraux", "GENERAUX"),
    ParamGenerauxOnglet("Pagepreferences", "PREFERENCES"),
    ParamGenerauxOnglet("PageAbsences", "ABSENCES"),
    ParamGenerauxOnglet("PageDossier", "SANCTIONS"),
    ParamGenerauxOnglet("PageOrientation", "ORIENTATIONS"),
    ParamGenerauxOnglet("PageInternet", "INTERNET"),
    ParamGenerauxOnglet("PageAnneeScolaire", "ANNEE SCOLAIRE"),
    ParamGenerauxOnglet("PageFamille", "FAMILLES"),
    ParamGenerauxPanel("PanelEtablissement", "PageEtablissement"),
    ParamGenerauxPanel("PanelGeneraux", "PageGeneraux"),
    ParamGenerauxPanel("PanelPreferences", "Pagepreferences"),
    ParamGenerauxPanel("PanelAbsences", "PageAbsences"),
    ParamGenerauxPanel("PanelDossier", "PageDossier"),
    ParamGenerauxPanel("PanelOrientation", "PageOrientation"),
    ParamGenerauxPanel("PanelInternet", "PageInternet"),
    ParamGenerauxPanel("PanelAnneeScolaire", "PageAnneeScolaire"),
    ParamGenerauxPanel("PanelFamilles", "PageFamille"),
    // The INTERNET page: the connection parameters above, the web publication group under them.
    {"PanelPublicationWeb", "TPanel", "PanelInternet", Aligner(alBottom, 96), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    ParamGenerauxPanel("PanelParamInternet", "PanelInternet"),
    {"GBPublicationIntenet", "TGroupBox", "PanelPublicationWeb", Aligner(alClient),
     {"", "Publication sur Internet  (Korvale.net) "}},
    {"PanelAdresseHTTP", "TPanel", "GBPublicationIntenet", ChampEtiquete(500), {"", "Site internet :"}, {}, clWhite, 0,
     {{"Alignment", "taLeftJustify"}}, {{"OnClick", "PanelAdresseHTTPClick"}}},
    {"CheckBox1", "TCheckBox", "GBPublicationIntenet", Aligner(alBottom, 22),
     {"", "Activer l'envoi des fichiers tavisend vers le serveur KORVALE"}, {}, clNone, 0, {},
     {{"OnMouseUp", "CheckBox1MouseUp"}}},
};

using FPG = TFicheParamGeneraux;
const TGestionnairesFiche& GestionnairesParamGeneraux() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &FPG::FormActivate},
      {"FormHide", &FPG::FormHide},
      {"PagesGeneralesChange", &FPG::PagesGeneralesChange},
      {"PagesGeneralesChanging", &FPG::PagesGeneralesChanging},
      {"PanelAdresseHTTPClick", &FPG::PanelAdresseHTTPClick},
      {"CheckBox1MouseUp", &FPG::CheckBox1MouseUp},
  };
  return gestionnaires;
}

std::string ParamGenerauxSite() { return TexteBaseVersEcran(ParametresBase().AdresseInternet.Lire()); }

}  // namespace

std::span<const TPageParamGeneraux, kNombrePagesParamGeneraux> PagesParamGeneraux() { return ParamGenerauxPages; }

// Closing orders, each a permutation of the nine rows with the absences (3) first. They differ
// only in the sanctions page (4), closed before the Internet page (6) on a tab change and after it
// when the window hides. A new page needs its number in both: an entry left out would be filled
// with 0, closing page 0 twice and the new one never.
const std::array<int32_t, kNombrePagesParamGeneraux> OrdreFermetureChangement = {3, 0, 1, 2, 5, 4, 6, 7, 8};
const std::array<int32_t, kNombrePagesParamGeneraux> OrdreFermetureMasquage = {3, 0, 1, 2, 5, 6, 4, 7, 8};

int32_t PageParamGenerauxMemorisee() { return ParamGenerauxPage; }

// Besides registering the description, this installs the opening function as a hook, so other
// screens can open the settings without including this module.
void EnregistrerFicheParamGeneraux() {
  EnregistrerDescriptionFiche("FicheParamGeneraux", DescriptionParamGeneraux, GestionnairesParamGeneraux());
  CrochetsEcrans().AfficherParametresGeneraux.Installer("EcnParamGeneraux", AfficherParametresGeneraux);
}

// `FormCreate` is called by hand and last, since the description binds no creation event and the
// method needs the controls built and `PanelAdresseHTTP` set.
TFicheParamGeneraux::TFicheParamGeneraux(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionParamGeneraux, GestionnairesParamGeneraux());
  PagesGenerales = &ControleFiche<TPageControl>(*this, "PagesGenerales");
  PanelAdresseHTTP = &ControleFiche<TPanel>(*this, "PanelAdresseHTTP");
  CheckBox1 = &ControleFiche<TCheckBox>(*this, "CheckBox1");
  FormCreate();
}

void TFicheParamGeneraux::FormCreate() {
  // The visibility tests run once per window, so a right that changes while it is open shows at
  // the next opening.
  for (const TPageParamGeneraux& p : ParamGenerauxPages) ControleFiche<TTabSheet>(*this, p.Page).SetTabVisible(p.Visible());
  ControleFiche<TTabSheet>(*this, "PageFamille").SetCaption(MajusculesAscii(TraduireCleOuDefaut("EcnParametreFamilles", "Familles")));
  // The reference that `FormHide` compares with to learn whether the first day of the year was
  // moved while the window was open.
  PremierJourCreation = ParametresBase().DebutAnneeScolaire;
  PanelAdresseHTTP->SetCaption(ParamGenerauxSite());
}

// A number outside 0 to 8 is ignored and the current page stays.
void TFicheParamGeneraux::ChoisirPage(int32_t page) {
  if (page < 0 || page >= kNombrePagesParamGeneraux) return;
  PagesGenerales->SetActivePage(&ControleFiche<TTabSheet>(*this, ParamGenerauxPages[page].Page));
}

// Runs at each activation, not just the first. As `PagesGeneralesChange` keeps the stored page up
// to date, coming back to the window selects the page the user was on.
void TFicheParamGeneraux::FormActivate(TComponent*) { ChoisirPage(ParamGenerauxPage); }

// Calls the closing function of every page, opened or not, so each of them must accept a call when
// its screen is not shown.
void TFicheParamGeneraux::FermerEcransEmbarques(const std::array<int32_t, kNombrePagesParamGeneraux>& ordre) {
  for (int32_t page : ordre) ParamGenerauxPages[page].Fermer();
}

// Refuses to leave the page when ending the entry in progress answers true or when the hook
// forbids it. `AllowChange` is only ever lowered, and the hook is not asked once the entry has
// refused.
void TFicheParamGeneraux::PagesGeneralesChanging(TComponent*, bool& AllowChange) {
  if (TerminerSaisieEnCours(false) || ParamGenerauxCrochet(CrochetsParamGeneraux().ChangementPageInterdit))
    AllowChange = false;
}

// All screens are closed before the new one opens, so two never stand docked together. Choosing
// the third tab gives index 2: the preferences open in their panel on inner tab 1, and 2 becomes
// the stored page. Without an active page the screens are closed and the stored page is kept.
void TFicheParamGeneraux::PagesGeneralesChange(TComponent*) {
  FermerEcransEmbarques(OrdreFermetureChangement);
  const int32_t page = PagesGenerales->ActivePageIndex();
  if (page < 0 || page >= kNombrePagesParamGeneraux) return;
  const TPageParamGeneraux& p = ParamGenerauxPages[page];
  p.Afficher(&ControleFiche<TWinControl>(*this, p.Panel), p.OngletChangement);
  ParamGenerauxPage = page;
}

void TFicheParamGeneraux::FormHide(TComponent*) {
  const TDateTime premierJour = ParametresBase().DebutAnneeScolaire;
  if (premierJour != PremierJourCreation) {
    // Gets the new day, then the old one, so the gap can be worked out: from 45170 to 45173 the
    // year starts three days later. It runs before the embedded screens close.
    AppelerCrochetEcran(CrochetsParamGeneraux().RecalerClassesEleves, premierJour, PremierJourCreation);
    // Without this, hiding the same window again would apply the same move a second time.
    PremierJourCreation = premierJour;  // moved once
  }
  FermerEcransEmbarques(OrdreFermetureMasquage);
  // Comes after the closing, so the tab behind is redrawn once the embedded screens are gone.
  if (!ParamGenerauxCrochet(CrochetsParamGeneraux().ActualisationInterdite)) ActualiserOngletCourant(false, 0);
}

void TFicheParamGeneraux::PanelAdresseHTTPClick(TComponent*) {
  // The panel serves as the entry field, limited to 200 characters; the lambda reads the address
  // from the base itself, not from the caption.
  SaisirParametreTexteSurPanel(PanelAdresseHTTP, 0x8002000c, kParamGenerauxLongueurSite,
                               [] { return ParametresBase().AdresseInternet.Lire(); });
}

// Acts only when the click leaves the box ticked. Being bound to the mouse button, it is not set
// off by the `SetChecked` calls below.
void TFicheParamGeneraux::CheckBox1MouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (!CheckBox1->Checked()) return;
  // The box stays ticked only when the file is sent: unticked at once when the upload cannot
  // start, or when it ends in failure (the window may be gone by then).
  const bool demarre = EnvoyerFichiersTavisend(PanelAdresseHTTP->Caption(), [](bool envoye) {
    // Captures nothing and reaches the box through the global, tested for null, because `this`
    // might no longer exist when the upload ends.
    if (!envoye && FicheParamGeneraux) FicheParamGeneraux->CheckBox1->SetChecked(false);
  });
  if (!demarre) CheckBox1->SetChecked(false);
}

// Blocks until the window closes. With `avecPositions` the base's positions are pushed before
// anything else and popped at the very end, so the two calls must stay paired on every path
// through here.
void AfficherParametresGeneraux(int32_t page, int32_t onglet, bool avecPositions) {
  if (avecPositions) EmpilerPositionsBase();
  if (RetirerFicheALiberer(FicheParamGeneraux)) delete FicheParamGeneraux;
  // Set before the window is made, because `FormActivate` selects the tab from it during
  // `ShowModal`.
  ParamGenerauxPage = page;
  FicheParamGeneraux = new TFicheParamGeneraux(&Application());
  if (page >= 0 && page < kNombrePagesParamGeneraux) {
    const TPageParamGeneraux& p = ParamGenerauxPages[page];
    // The first screen is opened here with the inner tab the caller asked for, whereas a later tab
    // change uses the table's own number. With a page out of range the window still opens, but no
    // screen is docked at this point.
    p.Afficher(&ControleFiche<TWinControl>(*FicheParamGeneraux, p.Panel), onglet);
  }
  FicheParamGeneraux->ShowModal();
  // Freeing is left to the list, so the window object may outlast this call; the next opening
  // takes it off the list and deletes it.
  AjouterFicheALiberer(FicheParamGeneraux, FicheParamGeneraux);
  if (avecPositions) DepilerPositionsBase();
}

}  // namespace korvale
