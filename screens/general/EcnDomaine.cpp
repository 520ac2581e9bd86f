/*
 * Provides a strip of school weeks that other screens dock into a parent of their own.
 * AfficherPanneauDomaine creates the form, moves its strip into the host and fills it;
 * MasquerPanneauDomaine takes it back and queues the form for release. Between the two, a user's
 * edit passes through the pre-modification handler, which saves the last selected week, then the
 * post-modification handler, which makes the selection continuous, shows it and tells the host.
 * PanneauDomaineAncre and FicheDomaine are shared by all these functions, and the updates from
 * outside do nothing while the panel is not docked.
 */
#include "screens/general/EcnDomaine.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheDomaine* FicheDomaine = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheDomaine);
// True from AfficherPanneauDomaine until MasquerPanneauDomaine. It is tested along with
// FicheDomaine because a pointer alone does not say that the strip is docked.
bool PanneauDomaineAncre = false;

namespace {

// Limits both the length of the strip and the weeks looked up in SemainesAlternees.
constexpr int32_t SEMAINES_MAX = 52;

const TDescriptionFiche DescriptionDomaine = {
    {"FicheDomaine", "TForm", "", Bornes(0, 0, 640, 80), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
    {"DomaineGeneral", "TCustomDomaine", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"AfficherTotal", "True"},
      {"CellHint", "True"},
      {"CouleurFondMois", "clYellow"},
      {"CouleurSelection", "clLime"},
      {"Libelle", "Semaines"},
      {"InfosMois", "True"},
      {"ModeEdition", "meDomaineCommeListe"},
      {"ValeurMinimale", "1"},
      {"ValeurMaximale", "53"},
      {"AvecCouleursParametrables", "True"},
      {"FeriesSurCroixSouples", "False"}},
     {{"SurAccederInfoFantome", "DomaineGeneralSurAccederInfoFantome"},
      {"SurPreModificationDomaine", "DomaineGeneralSurPreModificationDomaine"},
      {"SurPostModificationDomaine", "DomaineGeneralSurPostModificationDomaine"},
      {"SurCouleurCelluleInerte", "DomaineGeneralSurCouleurCelluleInerte"},
      {"SurCouleurCelluleActive", "DomaineGeneralSurCouleurCelluleActive"}}},
};

const TGestionnairesFiche& GestionnairesDomaine() {
  static const TGestionnairesFiche gestionnaires = {
      {"DomaineGeneralSurAccederInfoFantome", &TFicheDomaine::DomaineGeneralSurAccederInfoFantome},
      {"DomaineGeneralSurPreModificationDomaine", &TFicheDomaine::DomaineGeneralSurPreModificationDomaine},
      {"DomaineGeneralSurPostModificationDomaine", &TFicheDomaine::DomaineGeneralSurPostModificationDomaine},
      {"DomaineGeneralSurCouleurCelluleInerte", &TFicheDomaine::DomaineGeneralSurCouleurCelluleInerte},
      {"DomaineGeneralSurCouleurCelluleActive", &TFicheDomaine::DomaineGeneralSurCouleurCelluleActive},
  };
  return gestionnaires;
}

// Week w is of kind A in the time grid's alternation of the current base.
bool EstSemaineA(int32_t semaine) {
  // Weeks count from 1 and the array from 0, so week 1 reads element 0. The range test comes first
  // to protect the access; a week such as 0 or 53 simply counts as not A.
  return semaine >= 1 && semaine <= SEMAINES_MAX && ParametresBase().GrilleHoraire.SemainesAlternees[semaine - 1] != 0;
}

}  // namespace

void EnregistrerFicheDomaine() { EnregistrerDescriptionFiche("FicheDomaine", DescriptionDomaine, GestionnairesDomaine()); }

// Counts the week of the last day as a whole one: 300 days apart gives 300 / 7 = 42, plus 1, so 43
// weeks. At 364 days the sum is 53 and the limit brings it back to 52.
int32_t NombreSemainesStrip(TDateTime premierJour, TDateTime finAnnee) {
  return std::min(SEMAINES_MAX, static_cast<int32_t>(std::trunc(finAnnee - premierJour)) / 7 + 1);
}

TypeDomaineHebdomadaire DerniereSemaineDomaine(const TypeDomaineHebdomadaire& domaine) {
  TypeDomaineHebdomadaire d;
  if (!domaine.EstVide()) d.Ajouter(TMethodesDomaine::DonnerDerniereSemaine(domaine));
  return d;
}

// Fills the gaps between the first and last weeks: {5, 9} becomes 5 to 9. An edit that empties the
// selection falls back on the saved week, so clearing {9} gives {9} again. The result is empty
// only when both arguments are.
TypeDomaineHebdomadaire DomaineApresModification(const TypeDomaineHebdomadaire& domaine,
                                                 const TypeDomaineHebdomadaire& sauve) {
  const TypeDomaineHebdomadaire& base = domaine.EstVide() ? sauve : domaine;
  TypeDomaineHebdomadaire d;
  if (base.EstVide()) return d;
  const int32_t derniere = TMethodesDomaine::DonnerDerniereSemaine(base);
  for (int32_t w = TMethodesDomaine::DonnerPremiereSemaine(base); w <= derniere; ++w) d.Ajouter(w);
  return d;
}

TColor CouleurSemaineActive(bool semaineA) { return semaineA ? clYellow : clLime; }

// Inactivity is tested first, so an inactive week is silver whatever its kind.
TColor CouleurSemaineInerte(bool active, bool semaineA) {
  if (!active) return clSilver;
  return semaineA ? clOlive : clGreen;
}

namespace {

// Where an eighth of the strip is too narrow, its title keeps room for its colour square and its
// whole text.
void GarderPlaceTitre(TCustomDomaine& strip) {
  // A value other than -1 is a width already fixed and is kept, as is a strip without a title.
  if (strip.Libelle().empty() || strip.LeftDomaine() != -1) return;
  // The bitmap is never drawn; it only lends a canvas on which the title can be measured in its
  // own font.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = strip.FontLibelle;
  // With a title box 12 high and a text 50 wide, this is 1 + 12 + 8 + 50 + 2 = 73, so a strip
  // narrower than 584 gets a fixed 73.
  const int32_t titre = 1 + strip.BoiteTitre()->Height() + 8 + mesure.Canvas().TextWidth(strip.Libelle()) + 2;
  if (strip.Width() / 8 < titre) strip.SetLeftDomaine(titre);
}

}  // namespace

TFicheDomaine::TFicheDomaine(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionDomaine, GestionnairesDomaine());
  DomaineGeneral = &ControleFiche<TCustomDomaine>(*this, "DomaineGeneral");
  GarderPlaceTitre(*DomaineGeneral);
}

// Shows a selection without calling SurModification, so code can change the strip without
// notifying the host as if the user had edited it.
void TFicheDomaine::AfficherDomaine(const TypeDomaineHebdomadaire& domaine) {
  DomaineGeneral->SetDomaine(domaine);
  DomaineGeneral->Invalidate();
}

std::string TFicheDomaine::DomaineGeneralSurAccederInfoFantome(TComponent*, int32_t Cellule) {
  std::string texte;
  DonnerLibelleSemaine(Cellule, texte);
  return TexteBaseVersEcran(texte);
}

void TFicheDomaine::DomaineGeneralSurPreModificationDomaine() {
  // Only the last week is kept, since it serves solely as the fallback when the edit leaves
  // nothing selected.
  DomaineSauve = DerniereSemaineDomaine(DomaineGeneral->Domaine);
}

void TFicheDomaine::DomaineGeneralSurPostModificationDomaine() {
  const TypeDomaineHebdomadaire domaine = DomaineApresModification(DomaineGeneral->Domaine, DomaineSauve);
  // The completed selection is shown before the host is told, so a host that reads the strip in
  // its callback finds the same weeks as in the argument.
  AfficherDomaine(domaine);
  if (SurModification) SurModification(domaine);
}

TColor TFicheDomaine::DomaineGeneralSurCouleurCelluleInerte(TComponent*, int32_t Cellule) {
  return CouleurSemaineInerte(DomaineGeneral->DomaineActif.Contient(Cellule), EstSemaineA(Cellule));
}

TColor TFicheDomaine::DomaineGeneralSurCouleurCelluleActive(TComponent*, int32_t Cellule) {
  return CouleurSemaineActive(EstSemaineA(Cellule));
}

namespace EcnDomaine {
void InitialiserDomaine(int32_t indice, const TypeDomaineHebdomadaire& domaine) {
  if (!PanneauDomaineAncre || FicheDomaine == nullptr) return;
  TCustomDomaine& strip = *FicheDomaine->DomaineGeneral;
  // The time of day is dropped so that whole days are counted. From 45000.5 to 45007 the
  // difference would truncate to 6 days, one week; from 45000 it is 7 days, two weeks.
  const TDateTime premier = std::floor(DebutPremiereSemaine(indice));
  strip.SetPremierJour(DateCourteVersTexte(premier));
  strip.SetNombreSemaines(NombreSemainesStrip(premier, ParametresBase(indice).FinAnneeScolaire));
  // An empty selection is replaced by the current week of the base.
  FicheDomaine->AfficherDomaine(domaine.EstVide() ? DonnerDomaineSemaineCourante(indice) : domaine);
}
}  // namespace EcnDomaine

bool AfficherPanneauDomaine(TWinControl* parent, const TSurModificationDomaine& surModification,
                            const TypeDomaineHebdomadaire& domaine, const TSurCreationDomaine& surCreation) {
  // When the panel is already docked the arguments are ignored, including the new parent and
  // callbacks; a host that wants the strip must have it hidden first.
  if (PanneauDomaineAncre) return true;
  if (RetirerFicheALiberer(FicheDomaine)) delete FicheDomaine;
  // Must be set before InitialiserDomaine, which returns at once while it is false and would leave
  // the strip unfilled.
  PanneauDomaineAncre = true;
  FicheDomaine = new TFicheDomaine(&Application());
  TCustomDomaine* strip = FicheDomaine->DomaineGeneral;
  strip->SetVisible(false);
  strip->SetParent(parent);
  strip->SetAlign(alClient);
  strip->SetVisible(true);
  strip->SetModeEdition(meDomaineCommeListe);
  EcnDomaine::InitialiserDomaine(IndiceBaseCourante(), domaine);
  // The host adjusts the strip once it is filled and before the title is measured, so a title or
  // font changed here is taken into account.
  if (surCreation) surCreation(strip);
  // The title's room is measured again in the host.
  strip->SetLeftDomaine(-1);
  GarderPlaceTitre(*strip);
  // Attached last, so nothing done while setting up the strip reaches this callback.
  if (surModification) FicheDomaine->SurModification = surModification;
  return true;
}

void MasquerPanneauDomaine() {
  if (!PanneauDomaineAncre || FicheDomaine == nullptr) return;
  TCustomDomaine* strip = FicheDomaine->DomaineGeneral;
  strip->SetVisible(false);
  // The strip goes back to its form before that form is queued, so the host keeps no control of a
  // form awaiting release.
  strip->SetParent(FicheDomaine);
  AjouterFicheALiberer(FicheDomaine, FicheDomaine);
  PanneauDomaineAncre = false;
}

// Shows the weeks as given: gaps are not filled here, unlike after a user's edit.
void AffecterDomaine(const TypeDomaineHebdomadaire& domaine) {
  if (PanneauDomaineAncre && FicheDomaine) FicheDomaine->AfficherDomaine(domaine);
}

// Changes domaine only when it shares no week with actives. With 10 to 20 active, 18 to 25 is kept
// whole and not cut at 20, whereas 1 to 5 becomes {10}. Without active weeks it becomes empty.
// SurModification is not called: the caller reads the outcome from its own variable.
void LimiterDomaine(const TypeDomaineHebdomadaire& actives, TypeDomaineHebdomadaire& domaine) {
  if (!PanneauDomaineAncre || FicheDomaine == nullptr) return;
  TCustomDomaine& strip = *FicheDomaine->DomaineGeneral;
  strip.SetDomaineActif(actives);
  bool commun = false;
  for (int32_t w = 0; w <= 55 && !commun; ++w) commun = actives.Contient(w) && domaine.Contient(w);
  if (commun) return;
  domaine = TypeDomaineHebdomadaire{};
  if (!actives.EstVide()) domaine.Ajouter(TMethodesDomaine::DonnerPremiereSemaine(actives));
  FicheDomaine->AfficherDomaine(domaine);
}

}  // namespace korvale
