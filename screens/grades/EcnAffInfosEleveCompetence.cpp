/*
 * Fills the student competence sheet: a title strip, a row of tabs with one competence pillar
 * each, and a panel hosting the validation page that shows the chosen pillar. The side lists'
 * selection and the connected teacher decide the tabs. Choosing a tab, or refilling them, sets the
 * current pillar, which drives the title and is passed on to the validation page. Two free
 * functions hold the tab and title rules apart from the form, taking the selection as arguments.
 * Activation creates the form, docks its panel into the host and then docks the validation page
 * inside it; deactivation undoes this in reverse and queues the form for release.
 */
#include "screens/grades/EcnAffInfosEleveCompetence.h"

#include <algorithm>
#include <map>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffInfosCompetence.h"
#include "screens/grades/KorAffInfosCompetence.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageInfosEleveCompetence* FicheAffichageInfosEleveCompetence = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveCompetence);
// Tells whether the sheet is open. The form pointer can't serve for this, since after deactivation
// it may still point at a form waiting in the release queue.
bool InfosEleveCompetenceActive = false;

namespace {

using R = TRelationElevePilierDeCompetence;
using P = TParametragePilierDeCompetence;

// A tab's room for its text: longer labels are cut and kept whole in the tab's hint.
constexpr int32_t LARGEUR_ONGLET = 160;

// Parents come before their children in the list. The tab control is only 26 pixels high, so it
// serves as a strip of tabs with empty pages; the content lives in PanelDetailCompetence, which
// takes the remaining space whichever tab is chosen.
TDescriptionFiche ConstruireDescriptionInfosEleveCompetence() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  return {
      {"FicheAffichageInfosEleveCompetence", "TForm", "", Bornes(0, 0, 860, 600), {"", "Comp\xC3\xA9tences"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelInfosEleveCompetence", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat},
      {"PanelTitreEleveCompetence", "TLumPanel", "PanelInfosEleveCompetence", Aligner(alTop, 26), {},
       TPoliceFiche(10, fsBold), clWhite, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"TabCompetence", "TPageControl", "PanelInfosEleveCompetence", Aligner(alTop, 26), {}, {}, clNone, 0,
       {{"ShowHint", "True"}}, {{"OnChange", "TabCompetenceChange"}}},
      {"PanelDetailCompetence", "TPanel", "PanelInfosEleveCompetence", Aligner(alClient), {}, {}, clNone, 0, plat},
  };
}

const TDescriptionFiche& DescriptionInfosEleveCompetence() {
  static const TDescriptionFiche d = ConstruireDescriptionInfosEleveCompetence();
  return d;
}

const TGestionnairesFiche& GestionnairesInfosEleveCompetence() {
  using F = TFicheAffichageInfosEleveCompetence;
  static const TGestionnairesFiche g = {{"TabCompetenceChange", &F::TabCompetenceChange}};
  return g;
}

}  // namespace

// ---------------------------------------------------------------- rules

std::vector<TOngletCompetence> DonnerOngletsCompetence(const std::vector<uint32_t>& classes,
                                                        const std::vector<uint32_t>& eleves, uint32_t professeur) {
  // With students selected, only the first one decides the tabs, even when several are selected;
  // with none, the first class does. Both front() calls rely on the validity test to have refused
  // a selection they can't read.
  std::vector<TOngletCompetence> onglets;
  if (!TGestionAffichageInfosCompetence::EstSelectionCompetenceValide(classes, eleves)) return onglets;
  const bool modeClasse = eleves.empty();
  const uint32_t classe = modeClasse ? classes.front() : 0, eleve = modeClasse ? 0 : eleves.front();
  const std::vector<uint32_t> piliers = modeClasse ? TRelationClassePilierDeCompetence::DonnerPiliersClasse(classe)
                                                   : R::DonnerTousPiliersEleve(eleve);
  const std::vector<uint32_t> piliersClasse =
      modeClasse ? std::vector<uint32_t>{} : TRelationClassePilierDeCompetence::DonnerPiliersClasse(ClasseAnnuelleEleveCompetence(eleve));
  std::map<std::string, int32_t> memesLibelles;
  for (uint32_t pilier : piliers) {
    // Professeur 0 means no teacher filter, so every pillar passes here. Otherwise the teacher
    // must be authorised on the pillar and also evaluate the class or the student on it.
    if (professeur != 0 &&
        (!R::ProfesseurAutoriseSurPilier(professeur, pilier) ||
         !(modeClasse ? R::ProfesseurEvalueEleveA2(classe, professeur, pilier)
                      : R::ProfesseurEvalueEleveSurPilier(eleve, professeur, pilier))))
      continue;
    // A student's own pillars can include some that the annual class doesn't have; those get no
    // tab.
    if (!modeClasse && std::find(piliersClasse.begin(), piliersClasse.end(), pilier) == piliersClasse.end()) continue;
    const std::string libelle = TPilierDeCompetence::DonnerLibelle(pilier);
    // Counted after the filters, so refused pillars leave no gap in the numbering. Two kept
    // pillars both labelled "A2" give "A2" and "A2 (2)".
    const int32_t rang = ++memesLibelles[libelle];
    onglets.push_back({pilier, rang > 1 ? libelle + " (" + std::to_string(rang) + ")" : libelle});
  }
  return onglets;
}

// Picks the title by precedence: invalid selection, then no pillar, then the named or counted
// students. With the default texts, three students give a red "3 fiches de compétences
// sélectionnées pour l'impression", but on a B2I lycée pillar a black "Compétences des 3 élèves
// sélectionnés".
TTitreInfosEleveCompetence DeciderTitreInfosEleveCompetence(const std::vector<uint32_t>& classes,
                                                           const std::vector<uint32_t>& eleves, uint32_t pilier,
                                                           bool b2iLycee) {
  TTitreInfosEleveCompetence t;
  // Texts here are in the base's single-byte encoding, where \xE9 is é, and EcrireTitre converts
  // them for the screen. The literal is split after \xE9 because a following "e" would be read as
  // one more hexadecimal digit.
  const std::string fiches = TraduireCleOuDefaut("EcnAffInfosEleveFichesCompetencesSelectionnees",
                                 "fiches de comp\xE9tences s\xE9lectionn\xE9" "es pour l'impression");
  if (!TGestionAffichageInfosCompetence::EstSelectionCompetenceValide(classes, eleves)) {
    // Red is the default for a refused selection; a single student who is refused falls to the
    // last branch, which leaves the title empty and black.
    t.Rouge = true;
    if (eleves.size() > 1)
      t.Texte = std::to_string(eleves.size()) + " " + fiches;
    else if (eleves.empty())
      t.Texte = TraduireCleOuDefaut("EcnAffInfosEleveEntrepSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve");
    else
      t.Rouge = false;
    return t;
  }
  if (pilier == 0) {
    t.Texte = TraduireCleOuDefaut("EcnAffInfosEleveCompetenceAuncuneCompetenceDefiniePour", "Aucune comp\xE9tence d\xE9" "finie");
    return t;
  }
  if (eleves.size() < 2 || b2iLycee) {
    // The text must end in "de": the plural branch appends "s " straight after it to form "des",
    // while the other two add a space and a name.
    t.Texte = TraduireCleOuDefaut("EcnAffInfosEleveCompetenceCompetencesDe", "Comp\xE9tences de");
    if (eleves.size() == 1)
      t.Texte += " " + DonnerNomEleveDeReference(eleves.front(), 3);
    else if (eleves.empty())
      t.Texte += " " + DonnerNomClasseDeReference(classes.front());
    else
      t.Texte += "s " + std::to_string(eleves.size()) + " \xE9l\xE8ves s\xE9lectionn\xE9s";
    return t;
  }
  t.Rouge = true;
  t.Texte = std::to_string(eleves.size()) + " " + fiches;
  return t;
}

// ---------------------------------------------------------------- the form

TFicheAffichageInfosEleveCompetence::TFicheAffichageInfosEleveCompetence(TComponent* AOwner) : TForm(AOwner) {
  // Builds the controls first; the lookups below find them by name, so those names must match the
  // description's.
  ConstruireFiche(*this, DescriptionInfosEleveCompetence(), GestionnairesInfosEleveCompetence());
  PanelInfosEleveCompetence = &ControleFiche<TLumPanel>(*this, "PanelInfosEleveCompetence");
  PanelTitreEleveCompetence = &ControleFiche<TLumPanel>(*this, "PanelTitreEleveCompetence");
  TabCompetence = &ControleFiche<TPageControl>(*this, "TabCompetence");
  PanelDetailCompetence = &ControleFiche<TPanel>(*this, "PanelDetailCompetence");
}

TFicheAffichageInfosEleveCompetence::~TFicheAffichageInfosEleveCompetence() {
  // Clears the global only if it still points here, so destroying an older form can't erase a
  // newer one.
  if (FicheAffichageInfosEleveCompetence == this) FicheAffichageInfosEleveCompetence = nullptr;
}

// Keeps one page per entry of Onglets, in the same order, because TabCompetenceChange uses the
// page index to read Onglets. The tab of the current pillar is selected again if it is still
// offered, otherwise the first one.
void TFicheAffichageInfosEleveCompetence::RemplirOnglets() {
  while (TabCompetence->PageCount() > 0) delete TabCompetence->Pages(TabCompetence->PageCount() - 1);
  Onglets = DonnerOngletsCompetence(ClassesSelectionneesCompetence(), ElevesSelectionnesCompetence(),
                                    DonnerProfesseurConnecte());
  // The one-pixel bitmap is never drawn; it lends a canvas that measures text in the tabs' font.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = TabCompetence->Font();
  TTabSheet* courant = nullptr;
  for (const TOngletCompetence& o : Onglets) {
    auto* page = new TTabSheet(this);
    page->SetPageControl(TabCompetence);
    std::string texte = TexteBaseVersEcran(o.Texte);
    // A label too wide for the tab is cut; the tab's hint keeps it whole.
    if (mesure.Canvas().TextWidth(texte) > LARGEUR_ONGLET - 5) {
      page->Hint = texte;
      page->ShowHint = true;
      // Only the label is shortened, so the number that tells namesakes apart survives: for "Label
      // (2)", substr past the label returns " (2)". Labels are tested against 155 pixels but cut
      // to 125, which leaves room for that suffix.
      const std::string libelle = TexteBaseVersEcran(TPilierDeCompetence::DonnerLibelle(o.Pilier));
      std::string coupe = libelle;
      TBCEcrireTexte::TronquerTexte(coupe, &mesure.Canvas(), LARGEUR_ONGLET - 35, "...");
      texte = coupe + texte.substr(libelle.size());
    }
    page->SetCaption(texte);
    if (o.Pilier == PilierCourant) courant = page;
  }
  if (!courant && TabCompetence->PageCount() > 0) courant = TabCompetence->Pages(0);
  TabCompetence->SetActivePage(courant);
  TabCompetence->SetVisible(!Onglets.empty());
  // Called directly so that the title and the validation page follow the refill, even when no tab
  // is left.
  TabCompetenceChange(nullptr);
}

void TFicheAffichageInfosEleveCompetence::TabCompetenceChange(TComponent*) {
  const int i = TabCompetence->ActivePageIndex();
  // With no active page the index is -1 and the pillar becomes 0, which the title rule reads as
  // none defined.
  PilierCourant = i >= 0 && size_t(i) < Onglets.size() ? Onglets[size_t(i)].Pilier : 0;
  OngletB2ILycee = PilierCourant != 0 && P::EstPilierB2ILycee(PilierCourant);
  EcrireTitre();
  ChoisirPilierInfosCompetence(PilierCourant);
}

void TFicheAffichageInfosEleveCompetence::EcrireTitre() {
  const TTitreInfosEleveCompetence t = DeciderTitreInfosEleveCompetence(
      ClassesSelectionneesCompetence(), ElevesSelectionnesCompetence(), PilierCourant, OngletB2ILycee);
  TFont police = PanelTitreEleveCompetence->Font();
  police.Color = t.Rouge ? clRed : clBlack;
  PanelTitreEleveCompetence->SetFont(police);
  PanelTitreEleveCompetence->SetCaption(t.Texte.empty() ? std::string() : " " + TexteBaseVersEcran(t.Texte));
}

void TFicheAffichageInfosEleveCompetence::Actualiser() {
  if (TGestionAffichageInfosCompetence::EstSelectionCompetenceValide(ClassesSelectionneesCompetence(),
                                                                     ElevesSelectionnesCompetence())) {
    RemplirOnglets();
    return;
  }
  while (TabCompetence->PageCount() > 0) delete TabCompetence->Pages(TabCompetence->PageCount() - 1);
  Onglets.clear();
  TabCompetence->SetVisible(false);
  // Forgetting the pillar means the next valid selection opens on its first tab.
  PilierCourant = 0;
  OngletB2ILycee = false;
  EcrireTitre();
  ChoisirPilierInfosCompetence(0);
}

// ---------------------------------------------------------------- activation

void ActiverInfosEleveCompetence(TWinControl* Panneau) {
  if (InfosEleveCompetenceActive || Panneau == nullptr) return;
  // A form still queued from an earlier deactivation is withdrawn and destroyed now, before the
  // global is overwritten with the new one.
  if (RetirerFicheALiberer(FicheAffichageInfosEleveCompetence)) delete FicheAffichageInfosEleveCompetence;
  InfosEleveCompetenceActive = true;
  FicheAffichageInfosEleveCompetence = new TFicheAffichageInfosEleveCompetence(&Application());
  TFicheAffichageInfosEleveCompetence& f = *FicheAffichageInfosEleveCompetence;
  f.PanelInfosEleveCompetence->SetParent(Panneau);
  f.PanelInfosEleveCompetence->SetAlign(alClient);
  // Must precede Actualiser, which hands the chosen pillar to the validation page.
  ActiverInfosCompetence(f.PanelDetailCompetence);
  f.Actualiser();
}

void DesactiverInfosEleveCompetence() {
  if (!InfosEleveCompetenceActive) return;
  // The validation page leaves first, since it is docked in a panel belonging to the form about to
  // be queued.
  DesactiverInfosCompetence();
  if (TFicheAffichageInfosEleveCompetence* f = FicheAffichageInfosEleveCompetence) {
    f->PanelInfosEleveCompetence->Hide();
    // Returning the panel to its form detaches it from the host, so it is released with the form.
    f->PanelInfosEleveCompetence->SetParent(f);
    f->PanelInfosEleveCompetence->Show();
    AjouterFicheALiberer(f, FicheAffichageInfosEleveCompetence);
  }
  InfosEleveCompetenceActive = false;
}

void ActualiserInfosEleveCompetence() {
  if (InfosEleveCompetenceActive && FicheAffichageInfosEleveCompetence) FicheAffichageInfosEleveCompetence->Actualiser();
}

void InitialiserAffichageCompetences() {
  InitialiserAffichageInfosCompetence();
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveCompetence", DescriptionInfosEleveCompetence(),
                              GestionnairesInfosEleveCompetence());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageInfosEleveCompetence.Afficher.Installer("EcnAffInfosEleveCompetence", ActiverInfosEleveCompetence);
  c.PageInfosEleveCompetence.Masquer.Installer("EcnAffInfosEleveCompetence", DesactiverInfosEleveCompetence);
  // The hook's flag is ignored: each call refills the tabs in full.
  c.PageInfosEleveCompetence.Actualiser.Installer("EcnAffInfosEleveCompetence", [](bool) { ActualiserInfosEleveCompetence(); });
  // The sheet refreshes its tabs and the validation page under them; a page docked elsewhere
  // refreshes alone.
  c.ActualiserInfosCompetenceSurSelection.Installer("EcnAffInfosEleveCompetence", [] {
    if (InfosEleveCompetenceActive)
      ActualiserInfosEleveCompetence();
    else
      ActualiserInfosCompetence();
  });
}

void TerminerAffichageCompetences() {
  DesactiverInfosEleveCompetence();
  // Closes a validation page docked elsewhere; if the sheet was hosting it, the call above has
  // already closed it and this does nothing.
  DesactiverInfosCompetence();
}

}  // namespace korvale
