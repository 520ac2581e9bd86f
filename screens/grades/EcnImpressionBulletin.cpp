/*
 * Builds the printing page from a table of controls and keeps its title in step with the side
 * lists' selection. The title is recomputed when the page shows, when the students page asks for a
 * refresh and when the docked list reports a change; each path ends in `ActualiserTitre`. Showing
 * and hiding also set two shared flags in `EtatImpressionBulletins`, and the docked list's path
 * reads one of them before touching the title.
 */
#include "screens/grades/EcnImpressionBulletin.h"

#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheImpressionBulletin* FicheImpressionBulletin = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheImpressionBulletin);

namespace {

const TDescriptionFiche DescriptionImpressionBulletin = {
    {"FicheImpressionBulletin", "TForm", "", Bornes(0, 0, 600, 300), {"", "Impression des bulletins"}, {}, clNone, 0,
     {{"BorderStyle", "bsNone"}}, {{"OnShow", "FormShow"}}},
    {"PanelImpressionBulletin", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)},
    {"PanelTitreImpressionBulletin", "TLumPanel", "PanelImpressionBulletin", Aligner(alTop, 24),
     {"EcnImpressionBulletinSelectionnezClasse", "S\xC3\xA9lectionnez une ou plusieurs classes"},
     TPoliceFiche(9, fsBold)},
    {"PanelPageImpression", "TLumPanel", "PanelImpressionBulletin", Aligner(alClient)},
};

const TGestionnairesFiche& GestionnairesImpressionBulletin() {
  using F = TFicheImpressionBulletin;
  // The key must equal the OnShow value in the description, which names its handler by text.
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
  };
  return gestionnaires;
}

// The elements selected in side list `genre` (none when another list is current for classes).
std::vector<uint32_t> EcnImpressionBulletinSelection(uint8_t genre) {
  std::vector<uint32_t> elements;
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  // Positions count from 1: a selection of 3 reads 1, 2 and 3, and an empty one gives an empty
  // vector.
  for (uint32_t i = 1; i <= n.nombre; ++i) elements.push_back(DonnerElementListeNumeros(n, i));
  return elements;
}

}  // namespace

TFicheImpressionBulletin::TFicheImpressionBulletin(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionImpressionBulletin, GestionnairesImpressionBulletin());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  PanelImpressionBulletin = &ControleFiche<TLumPanel>(*this, "PanelImpressionBulletin");
  PanelTitreImpressionBulletin = &ControleFiche<TLumPanel>(*this, "PanelTitreImpressionBulletin");
  PanelPageImpression = &ControleFiche<TLumPanel>(*this, "PanelPageImpression");
  // List 3 has to be the current one: a selection kept there while another list is current does
  // not count.
  ClassesSelectionnees = [] { return GenreListeAnnexe == 3 && ListesAnnexes[3].Selection.nombre > 0; };
  ElevesSelectionnes = [] { return EcnImpressionBulletinSelection(5); };
  FicheImpressionBulletin = this;
  // The students page's own refresh is its title's.
  CrochetsImpressionBulletins().ActualiserPageEleves = [this](bool) { ActualiserTitre(); };
}

TFicheImpressionBulletin::~TFicheImpressionBulletin() {
  // A page already replaced by a newer one leaves at once, since the pointer, the hook and the
  // flags then belong to its successor.
  if (FicheImpressionBulletin != this) return;
  FicheImpressionBulletin = nullptr;
  // The hook's lambda holds this page's address, so it must not outlive the page.
  CrochetsImpressionBulletins().ActualiserPageEleves = nullptr;
  EtatImpressionBulletins().ImpressionAffichee = EtatImpressionBulletins().ImpressionActive = false;
}

void TFicheImpressionBulletin::FormShow(TComponent*) {
  TEtatImpressionBulletins& etat = EtatImpressionBulletins();
  etat.ImpressionAffichee = etat.ImpressionActive = true;
  ActualiserTitre();
}

void TFicheImpressionBulletin::DoHide() {
  TForm::DoHide();
  TEtatImpressionBulletins& etat = EtatImpressionBulletins();
  etat.ImpressionAffichee = etat.ImpressionActive = false;
}

// Students are asked for only when classes are selected; otherwise the title gets an empty list,
// whatever list 5 holds. Both functions are public and may be unset, and calling an empty
// std::function would throw.
void TFicheImpressionBulletin::ActualiserTitre() {
  const bool classes = ClassesSelectionnees && ClassesSelectionnees();
  PanelTitreImpressionBulletin->SetCaption(
      TitreImpressionBulletin(classes, classes && ElevesSelectionnes ? ElevesSelectionnes() : std::vector<uint32_t>{}));
}

// A hidden page is left alone, as `FormShow` recomputes its title at the next showing.
void ActualiserImpressionBulletinSurSelection() {
  if (EtatImpressionBulletins().ImpressionAffichee && FicheImpressionBulletin != nullptr)
    FicheImpressionBulletin->ActualiserTitre();
}

void EnregistrerFicheImpressionBulletin() {
  EnregistrerDescriptionFiche("FicheImpressionBulletin", DescriptionImpressionBulletin, GestionnairesImpressionBulletin());
  // The students picked in the docked list change what the shown printing page prints.
  CrochetsEcrans().ActualiserImpressionBulletinSurSelection.Installer("EcnImpressionBulletin",
                                                                      ActualiserImpressionBulletinSurSelection);
}

}  // namespace korvale
