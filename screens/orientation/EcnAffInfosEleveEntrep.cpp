/*
 * Shows a tab for each internship of the one selected student and feeds the chosen one to the
 * internship panel docked below the tabs. A change of selection enters through Actualiser, which
 * rebuilds the tabs and then shows the current one; a click on a tab goes straight to that last
 * step. Stages, ConseilsOnglets and the tab pages share one index and must be rebuilt together.
 * The inner panel has to be docked before the first refresh, or there is nothing to fill, and it
 * is released before the page that holds it.
 */
#include "screens/orientation/EcnAffInfosEleveEntrep.h"

#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffInfosEleveStage.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheAffichageInfosEleveEntrep* FicheAffichageInfosEleveEntrep = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveEntrep);
// Kept apart from the form pointer: it tells whether the page is docked, and the refresh and hide
// entries test it before acting.
bool FicheInfosEleveEntrepriseAffichee = false;

namespace {

const TDescriptionFiche& DescriptionInfosEleveEntrep() {
  static const TDescriptionFiche d = {
      {"FicheAffichageInfosEleveEntrep", "TForm", "", Bornes(0, 0, 660, 480),
       {"", "FicheAffichageInfosEleveEntreprise"}, TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelInfosEleveEntrep", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite,
       0, {{"BevelOuter", "bvNone"}}, {{"OnResize", "PanelInfosEleveEntrepResize"}}},
      {"PanelTitreEleveEntrep", "TLumPanel", "PanelInfosEleveEntrep", Empiler(1, 5).Taille(TPlacement::Reste, 20), {},
       TPoliceFiche(9, fsBold, "Arial"), clWhite, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      // The tabs' row alone: the internship panel stands below it.
      {"TabStage", "TPageControl", "PanelInfosEleveEntrep", Empiler(2, 5).Taille(TPlacement::Reste, 25), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"ShowHint", "True"}},
       {{"OnChange", "TabStageChange"}, {"OnMouseMove", "TabStageMouseMove"}}},
      {"PanelDetailStage", "TLumPanel", "PanelInfosEleveEntrep", Empiler(0, 5).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
  };
  return d;
}

using FicheEntrep = TFicheAffichageInfosEleveEntrep;
// Each name must match the one written in the description's event pairs, or the event is left
// without its method.
const TGestionnairesFiche& GestionnairesInfosEleveEntrep() {
  static const TGestionnairesFiche g = {
      {"PanelInfosEleveEntrepResize", &FicheEntrep::PanelInfosEleveEntrepResize},
      {"TabStageChange", &FicheEntrep::TabStageChange},
      {"TabStageMouseMove", &FicheEntrep::TabStageMouseMove},
  };
  return g;
}

std::vector<uint32_t> Valeurs(const TListeNumeros& l) {
  // Copies the numbers, so the caller's vector does not change if the selection does during a
  // refresh. An empty list returns before its pointer is used.
  return l.nombre == 0 ? std::vector<uint32_t>() : std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre);
}

}  // namespace

TFicheAffichageInfosEleveEntrep::TFicheAffichageInfosEleveEntrep(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionInfosEleveEntrep(), GestionnairesInfosEleveEntrep());
  PanelInfosEleveEntrep = &ControleFiche<TLumPanel>(*this, "PanelInfosEleveEntrep");
  PanelTitreEleveEntrep = &ControleFiche<TLumPanel>(*this, "PanelTitreEleveEntrep");
  PanelDetailStage = &ControleFiche<TLumPanel>(*this, "PanelDetailStage");
  TabStage = &ControleFiche<TPageControl>(*this, "TabStage");
  // The tab row stays hidden until ConstruireOnglets has pages to show.
  TabStage->SetVisible(false);
}

TFicheAffichageInfosEleveEntrep::~TFicheAffichageInfosEleveEntrep() {
  if (FicheAffichageInfosEleveEntrep == this) FicheAffichageInfosEleveEntrep = nullptr;
}

void TFicheAffichageInfosEleveEntrep::ConstruireOnglets(uint32_t eleve) {
  Stages = DonnerStagesDeEleve(eleve);
  while (TabStage->PageCount() > 0) delete TabStage->Pages(TabStage->PageCount() - 1);
  // The hints go with the pages just deleted; leftover entries would shift the texts against the
  // new tabs. ShowHint is lowered too, and raised again below if at least one label was cut.
  ConseilsOnglets.clear();
  TabStage->ShowHint = false;
  if (Stages.empty()) OngletCourant = 0;
  std::vector<std::string> sessions;
  // One label is pushed per internship, in the order of Stages and without merging equal sessions,
  // so that the index of a tab leads back to its internship.
  for (uint32_t stage : Stages)
    sessions.push_back(TexteBaseVersEcran(DonnerLibelleSessionDeStageDeReference(
        CopieArticle<TArticleStage>(TableStage(), stage).NumeroSessionDeStage)));
  // Widths are measured in the tabs' own font, since another font would cut labels at the wrong
  // place against the limit of 150.
  const TFont police = TabStage->Font();
  const std::vector<TOngletStage> onglets = DonnerOngletsStages(sessions, LargeurOngletStage, [&](const std::string& t) {
    return TBCRetaillageObjet::DonnerLargeurTexte(police, t);
  });
  for (const TOngletStage& o : onglets) {
    // The sheet is allocated here and attached to TabStage; the loop above deletes it at the next
    // rebuild.
    auto* feuille = new TTabSheet(TabStage);
    feuille->SetPageControl(TabStage);
    feuille->SetCaption(o.Libelle);
    ConseilsOnglets.push_back(o.Conseil);
    if (!o.Conseil.empty()) TabStage->ShowHint = true;
  }
  // EleveCourant still holds the student of the previous refresh here. For the same student, tab 2
  // out of 3 internships stays chosen; if one has been deleted, 2 is no longer below the count of
  // 2 and the choice returns to 0.
  if (eleve != EleveCourant || OngletCourant >= int32_t(Stages.size())) OngletCourant = 0;
  if (!Stages.empty()) TabStage->SetActivePageIndex(OngletCourant);
  AfficherOnglet();
  TabStage->SetVisible(!Stages.empty());
}

// The chosen tab's internship in the panel, with the class the student was in over its dates.
void TFicheAffichageInfosEleveEntrep::AfficherOnglet() {
  // Without the inner panel's form there is nowhere to show the internship.
  if (FicheAffichageInfosEleveStage == nullptr) return;
  const std::vector<uint32_t> eleves = Valeurs(ListesAnnexes[5].Selection);
  const std::vector<uint32_t> classes = Valeurs(ListesAnnexes[3].Selection);
  // With no valid tab the panel still receives the number of students, the first student and the
  // class, but internship 0, so it shows its empty state with a title that fits.
  if (OngletCourant < 0 || OngletCourant >= int32_t(Stages.size()) || eleves.empty()) {
    FicheAffichageInfosEleveStage->Afficher(int32_t(eleves.size()), 0, eleves.empty() ? 0 : eleves.front(),
                                            classes.size() == 1 ? classes.front() : 0, 0);
    return;
  }
  const uint32_t stage = Stages[size_t(OngletCourant)];
  uint32_t classe = 0;
  // Exactly one selected class is taken as it is. With none or several, the class is looked up for
  // the student over the internship's dates, since the selection does not say which one applies.
  if (classes.size() == 1) {
    classe = classes.front();
  } else {
    const TArticleStage a = CopieArticle<TArticleStage>(TableStage(), stage);
    classe = DonnerDerniereClasseDeEleve(eleves.front(), a.DateDebut, a.DateFin);
  }
  FicheAffichageInfosEleveStage->Afficher(int32_t(eleves.size()), stage, eleves.front(), classe, 0);
}

void TFicheAffichageInfosEleveEntrep::Actualiser() {
  // The old tabs and panel are cleared before the selection is read. When the selection is not one
  // student, AfficherOnglet is not called, and this clearing is what leaves the panel empty.
  TabStage->SetVisible(false);
  Stages.clear();
  if (FicheAffichageInfosEleveStage != nullptr) FicheAffichageInfosEleveStage->Vider();
  const std::vector<uint32_t> eleves = Valeurs(ListesAnnexes[5].Selection);
  if (eleves.size() == 1) {
    ConstruireOnglets(eleves.front());
    // Must come after ConstruireOnglets, which compares the new student with the previous one to
    // decide whether to keep the tab.
    EleveCourant = eleves.front();
  } else {
    while (TabStage->PageCount() > 0) delete TabStage->Pages(TabStage->PageCount() - 1);
    ConseilsOnglets.clear();
    // Forgetting the student makes a later return to the same one start on the first tab.
    EleveCourant = 0;
    OngletCourant = 0;
  }
  const TTitreInfosEleveEntreprise t = DonnerTitreInfosEleveEntreprise(
      int32_t(eleves.size()), !Stages.empty(), TexteBaseVersEcran(DonnerNomEleveDeReference(EleveCourant, 3)));
  // The font is changed on a copy and set back whole, so only its colour differs.
  TFont police = PanelTitreEleveEntrep->Font();
  police.Color = t.Couleur;
  PanelTitreEleveEntrep->SetFont(police);
  PanelTitreEleveEntrep->SetCaption(" " + t.Texte);
  ReplacerControles(*this);
  // The tabs' row shown or hidden changes the room below it: the internship panel, laid out by
  // the tab's display before, takes the new room.
  if (FicheInfosEleveStageAffichee && FicheAffichageInfosEleveStage != nullptr) FicheAffichageInfosEleveStage->Disposer();
}

// The internship panel docked below the tabs follows the page's size.
void TFicheAffichageInfosEleveEntrep::PanelInfosEleveEntrepResize(TComponent*) {
  ReplacerControles(*this);
  if (FicheInfosEleveStageAffichee && FicheAffichageInfosEleveStage != nullptr) FicheAffichageInfosEleveStage->Disposer();
}

void TFicheAffichageInfosEleveEntrep::TabStageChange(TComponent*) {
  // The index is checked before use because no page may be active.
  OngletCourant = TabStage->ActivePageIndex();
  if (OngletCourant >= 0 && OngletCourant < int32_t(Stages.size())) AfficherOnglet();
}

void TFicheAffichageInfosEleveEntrep::TabStageMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  if (!TabStage->ShowHint) return;
  // Bounded by both the pages and the hints, in case their counts differ. The right and bottom
  // edges are excluded, so a point on the border of two adjoining tabs belongs to one. Outside the
  // tabs the previous hint is left as it was.
  for (int i = 0; i < TabStage->PageCount() && size_t(i) < ConseilsOnglets.size(); ++i) {
    const TRect r = TabStage->TabRect(i);
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
      TabStage->Hint = ConseilsOnglets[size_t(i)];
      return;
    }
  }
}

// ---------------------------------------------------------------- docking

void AfficherInfosEleveEntreprise(TWinControl* Parent, TControl* Apres) {
  // A second call does nothing until the page has been hidden, which prevents docking it twice.
  if (FicheInfosEleveEntrepriseAffichee || Parent == nullptr) return;
  TFicheAffichageInfosEleveEntrep& f = DockerFicheStage(
      FicheAffichageInfosEleveEntrep, &TFicheAffichageInfosEleveEntrep::PanelInfosEleveEntrep, *Parent, Apres);
  // The inner panel is docked before Actualiser runs, because AfficherOnglet returns at once when
  // that form does not exist.
  AfficherInfosEleveStage(f.PanelDetailStage);
  FicheInfosEleveEntrepriseAffichee = true;
  f.Actualiser();
}

void MasquerInfosEleveEntreprise() {
  if (!FicheInfosEleveEntrepriseAffichee) return;
  // Lowered first, so that a refresh requested while the page is being taken down does nothing.
  FicheInfosEleveEntrepriseAffichee = false;
  // The inner panel sits inside this page, so it is given back before its host.
  MasquerInfosEleveStage();
  if (FicheAffichageInfosEleveEntrep != nullptr) FicheAffichageInfosEleveEntrep->Stages.clear();
  RendreFicheStage(FicheAffichageInfosEleveEntrep, &TFicheAffichageInfosEleveEntrep::PanelInfosEleveEntrep);
}

void ActualiserInfosEleveEntreprise() {
  if (FicheInfosEleveEntrepriseAffichee && FicheAffichageInfosEleveEntrep != nullptr)
    FicheAffichageInfosEleveEntrep->Actualiser();
}

void InitialiserAffichageInfosEleveEntreprise() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveEntrep", DescriptionInfosEleveEntrep(),
                              GestionnairesInfosEleveEntrep());
  // The inner panel's description is registered here too, since this page is what docks it.
  EnregistrerFicheAffichageInfosEleveStage();
  TCrochetsPageEcran& page = CrochetsEcrans().PageEntrepriseEleve;
  // The hook passes a parent only, so Apres keeps its null default and the page is docked without
  // a strip above it.
  page.Afficher.Installer("EcnAffInfosEleveEntrep", [](TWinControl* Parent) { AfficherInfosEleveEntreprise(Parent); });
  page.Masquer.Installer("EcnAffInfosEleveEntrep", MasquerInfosEleveEntreprise);
  page.Actualiser.Installer("EcnAffInfosEleveEntrep", [](bool) { ActualiserInfosEleveEntreprise(); });
}

}  // namespace korvale
