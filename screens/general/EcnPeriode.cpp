/*
 * Keeps the application-wide period selection and shows it in a small panel that a screen docks
 * into one of its own controls. Docking copies the selection and its context from the base into
 * two static objects, then builds a form whose panel is moved under the host. A pick in the combo
 * or a new date changes those objects, refills the panel, writes the selection back to the base
 * and refreshes the current display tab, in that order. RemplirComboPeriode is the common redraw:
 * it works from the static objects alone and does nothing unless the panel is docked and no update
 * is running. Undocking queues the form for release while the selection stays for the next
 * docking.
 */
#include "screens/general/EcnPeriode.h"

#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorClasse.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheAffichagePeriode* FicheAffichagePeriode = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichagePeriode);
// True from docking to undocking. The form pointer alone does not tell this, because an undocked
// form still exists until its deferred release or the next docking; the functions that touch the
// panel therefore test both.
bool PanneauPeriodeAffiche = false;

// The object is built on first use and shared by all callers through the reference, so a change
// made by one screen is seen by the next reader. Until a base is read, the school year dates are 0
// and the three class flags are true.
TContextePeriodeEcrans& ContextePeriodeEcrans() {
  static TContextePeriodeEcrans contexte;
  return contexte;
}

TEtatSelectionPeriode& SelectionPeriodeEcrans() {
  static TEtatSelectionPeriode selection;
  return selection;
}

TColor DonnerCouleurPeriode(int32_t rang) {
  // Light green, light blue and light orange.
  static constexpr TColor COULEURS[3] = {0xC8F0C8, 0xF0DCB4, 0xB4DCFF};
  // The rank counts from 1 and the table from 0: rank 2 reads entry 1, light blue, while 0 or 4
  // gives white without touching the table. TColor holds blue in its high byte and red in its low
  // one, so 0xB4DCFF is the orange.
  return rang >= 1 && rang <= 3 ? COULEURS[rang - 1] : clWhite;
}

namespace {

// The combo's width, compact or not, the free dates' row's, and the height of a row of the
// selector laid in a column (a title bar's cell).
constexpr int32_t LargeurComboPeriode = 168, LargeurComboCompacte = 100, LargeurDatesPeriode = 233;
constexpr int32_t HauteurLignePeriode = 26;

// Each entry gives a control's name, class and parent. The constructor fetches the controls by
// these names and the events are bound by the names in GestionnairesAffichagePeriode, so renaming
// one means changing both places.
const TDescriptionFiche DescriptionAffichagePeriode = {
    {"FicheAffichagePeriode", "TForm", "", Bornes(0, 0, 520, 40), {}, {}, clNone, 0,
     {{"ClientWidth", "520"}, {"ClientHeight", "40"}}},
    {"PanelPeriode", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    // Left to right: the combo, the free dates when chosen, the chosen period's dates; in a host
    // narrower than that row, top to bottom (`PositionnerPanneauPeriodeEnColonne`).
    {"PanelCBPeriode", "TPanel", "PanelPeriode", EmpilerLigne().Taille(LargeurComboPeriode, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBPeriode", "TComboBox", "PanelCBPeriode", Aligner(alTop, 21), {}, {}, clNone, 0,
     {{"Style", "csOwnerDrawFixed"}}, {{"OnChange", "CBPeriodeChange"}}},
    {"PanelDates", "TPanel", "PanelPeriode", EmpilerLigne().Taille(LargeurDatesPeriode, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    {"Label1", "TLabel", "PanelDates", EmpilerLigne(4, 3).Taille(28, 16), {"EcnPeriodeDuMaj", "Du : "}},
    {"SaisieDateDebutPeriode", "TDateTimePicker", "PanelDates", EmpilerLigne().Taille(83, 20), {}, {}, clNone, 0, {},
     {{"OnChange", "SaisieDateDebutPeriodeChange"}}},
    {"Label2", "TLabel", "PanelDates", EmpilerLigne(5, 3).Taille(28, 16), {"EcnPeriodeAu", "au : "}},
    {"SaisieDateFinPeriode", "TDateTimePicker", "PanelDates", EmpilerLigne().Taille(83, 20), {}, {}, clNone, 0, {},
     {{"OnChange", "SaisieDateFinPeriodeChange"}}},
    {"LabelDatesPeriode", "TLabel", "PanelPeriode", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone,
     0, {}},
};

const TGestionnairesFiche& GestionnairesAffichagePeriode() {
  static const TGestionnairesFiche gestionnaires = {
      {"CBPeriodeChange", &TFicheAffichagePeriode::CBPeriodeChange},
      {"SaisieDateDebutPeriodeChange", &TFicheAffichagePeriode::SaisieDateDebutPeriodeChange},
      {"SaisieDateFinPeriodeChange", &TFicheAffichagePeriode::SaisieDateFinPeriodeChange},
  };
  return gestionnaires;
}

// "d mmmm yyyy".
std::string DateLongue(double date) {
  const TDateDecodee d = DecoderDate(date);
  // The day is written without a leading zero: the third of a month gives "3", not "03".
  return std::to_string(d.Jour) + " " + DonnerNomMois(d.Mois, true) + " " + std::to_string(d.Annee);
}

// The selector's keys with their built-in French texts (Windows-1252).
const std::pair<const char*, const char*> TextesPeriodes[] = {
    {"EcnPeriodeTousLesDevoirs", "Tous les devoirs"},
    {"EcnPeriodeTousLesServices", "Tous les services"},
    {"EcnPeriodeAnnee3Trim", "Ann\xE9" "e (3 trim.)"},
    {"EcnPeriodeAnnee3Trimestres", "Ann\xE9" "e (3 trimestres)"},
    {"EcnPeriodeAnnee2Semestres", "Ann\xE9" "e (2 semestres)"},
    {"EcnPeriodeAnneeContinue", "Ann\xE9" "e continue"},
    {"EcnPeriodeAnneeComplete", "Ann\xE9" "e compl\xE8te"},
    {"EcnPeriodeAuChoix", "Au choix"},
    {"KorConstTrimestre1", "Trimestre 1"},
    {"KorConstTrimestre2", "Trimestre 2"},
    {"KorConstTrimestre3", "Trimestre 3"},
    {"KorConstSemestre1", "Semestre 1"},
    {"KorConstSemestre2", "Semestre 2"},
    {"EcnPeriodeDu", "Du"},
};

// The text of a key of an item list (custom periods as they are).
std::string TexteItem(const std::string& item) {
  // The "* " prefix marks a custom period's name, which is not a translation key and must come
  // back unchanged.
  if (item.rfind("* ", 0) == 0) return item;
  for (const auto& [cle, texte] : TextesPeriodes)
    if (item == cle) return TraduireCleOuDefaut(item, texte);
  // A key absent from the table serves as its own fallback text, so a missing entry shows up as
  // the raw key.
  return TraduireCleOuDefaut(item, item.c_str());
}

// With a base open, the selector works on the base's selection: its kind and period, the period
// remembered per division, the free dates, the custom periods and the classes' divisions.
bool AvecBase() { return TablePeriode().Xi() != nullptr; }

// Called at docking, before the form is built, since the constructor takes its division from the
// selection filled here. Without a base both objects keep what the screens put in them.
void LireSelectionDeBase() {
  if (!AvecBase()) return;
  TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  const TParametresBase& p = ParametresBase();
  e.DebutAnnee = p.DebutAnneeScolaire;
  e.FinAnnee = p.FinAnneeScolaire;
  e.DebutPeriodeAuChoix = p.DebutSelectionDates;
  e.FinPeriodeAuChoix = p.FinSelectionDates;
  // Divisions are numbered from 1, so entry 0 of the memory is not copied.
  for (int32_t d = 1; d <= 4; ++d) s.Memoire[d] = p.PeriodeCouranteParDecoupage[d];
  // The kinds handled in this code are 2 for a notation period, 3 for the freely chosen dates and
  // 4 for a custom period.
  s.Genre = GenreSelectionPeriode();
  s.Numero = PeriodeSelectionnee();
  s.Decoupage = DecoupageSelection();
  // The context outlives the panel, so without this clearing each docking would add the custom
  // periods a second time.
  e.Personnalisees.clear();
  TTableDomaine& t = TablePeriode();
  t.Parcourir(
      [&] {
        const TArticlePeriode& a = *reinterpret_cast<const TArticlePeriode*>(t.Article());
        // Records 1 to 6 are the notation periods, so custom ones start at 7. The record number is
        // kept with the name because the selection refers to a custom period by that number.
        if (t.NumeroCourant() > 6 && a.Libre != 0) e.Personnalisees.push_back({t.NumeroCourant(), a.Libelle.Lire()});
        return false;
      },
      3);
  // With no class table the three flags keep their earlier values.
  if (TableClasse().Xi()) {
    e.ClassesTrimestre = DonnerNombreClassesDeNotation(DecoupageTrimestre) > 0;
    e.ClassesSemestre = DonnerNombreClassesDeNotation(DecoupageSemestre) > 0;
    e.ClassesContinu = DonnerNombreClassesDeNotation(DecoupageContinu) > 0;
  }
  // The function captures nothing and reads the period when called, so the label shows the dates
  // the base holds at that moment, not those at docking.
  e.DatesPeriode = [](uint32_t periode) {
    TDescriptionPeriode d;
    LirePeriode(periode, d);
    return std::pair{d.Debut, d.Fin};
  };
}

// The selection goes back to the base through its setters.
void EcrireSelectionDansBase() {
  if (!AvecBase()) return;
  const TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  const TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  // Only the divisions whose remembered period differs go through the setter.
  for (int32_t d = 1; d <= 4; ++d)
    if (ParametresBase().PeriodeCouranteParDecoupage[d] != s.Memoire[d]) ModifierPeriodeCouranteDecoupage(d, s.Memoire[d]);
  ModifierParametreDate(CodeModifierDebutSelectionDates, e.DebutPeriodeAuChoix);
  ModifierParametreDate(CodeModifierFinSelectionDates, e.FinPeriodeAuChoix);
  SelectionnerPeriode(s.Genre, s.Numero);
  // Selecting a notation period remembers it as the base's; the screens' memory stays the one set.
  for (int32_t d = 1; d <= 4; ++d)
    if (ParametresBase().PeriodeCouranteParDecoupage[d] != s.Memoire[d]) ModifierPeriodeCouranteDecoupage(d, s.Memoire[d]);
}

// The current display tab is shown again and laid out for the new selection.
void ActualiserAffichage(uint8_t parametre) {
  // The base is written first, so that a tab reading the period from it while refreshing finds the
  // new selection. The layout comes last, once the tab's content is up to date.
  EcrireSelectionDansBase();
  ActualiserOngletCourant(false, parametre);
  RetaillerOngletCourant();
}

}  // namespace

void EnregistrerFicheAffichagePeriode() {
  EnregistrerDescriptionFiche("FicheAffichagePeriode", DescriptionAffichagePeriode, GestionnairesAffichagePeriode());
}

TFicheAffichagePeriode::TFicheAffichagePeriode(TComponent* AOwner) : TForm(AOwner) {
  // While this flag is set RemplirComboPeriode returns at once, so a control event raised during
  // construction cannot start a fill on controls not yet fetched.
  MiseAJour = true;
  ConstruireFiche(*this, DescriptionAffichagePeriode, GestionnairesAffichagePeriode());
  PanelPeriode = &ControleFiche<TLumPanel>(*this, "PanelPeriode");
  PanelCBPeriode = &ControleFiche<TPanel>(*this, "PanelCBPeriode");
  CBPeriode = &ControleFiche<TComboBox>(*this, "CBPeriode");
  PanelDates = &ControleFiche<TPanel>(*this, "PanelDates");
  SaisieDateDebutPeriode = &ControleFiche<TDateTimePicker>(*this, "SaisieDateDebutPeriode");
  SaisieDateFinPeriode = &ControleFiche<TDateTimePicker>(*this, "SaisieDateFinPeriode");
  LabelDatesPeriode = &ControleFiche<TLabel>(*this, "LabelDatesPeriode");
  LabelDatesPeriode->Transparent = true;
  // This height is read back in RemplirComboPeriode to work out how many rows the list can drop.
  CBPeriode->SetItemHeight(14);
  const uint8_t d = SelectionPeriodeEcrans().Decoupage;
  // The selector needs one definite division, so an undetermined or multiple one starts as
  // continuous.
  Decoupage = d == DecoupageIndetermine || d == DecoupageMultiple ? uint8_t(DecoupageContinu) : d;
  PanelPeriode->SetVisible(false);
  MiseAJour = false;
}

// Gathers the form's settings and the shared context afresh at each call. The fill and the pick
// both use it, so the index picked in CBPeriodeChange is interpreted with the same rules that
// built the list.
TContexteSelecteurPeriode TFicheAffichagePeriode::Contexte() const {
  const TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  TContexteSelecteurPeriode c;
  c.Mode = Mode;
  c.Decoupage = Decoupage;
  c.ProposeTrimestre = ProposeTrimestre;
  c.ProposeSemestre = ProposeSemestre;
  c.ProposeContinu = ProposeContinu;
  c.ClassesTrimestre = e.ClassesTrimestre;
  c.ClassesSemestre = e.ClassesSemestre;
  c.ClassesContinu = e.ClassesContinu;
  c.Onglet = OngletCourant;
  c.Personnalisees = e.Personnalisees;
  return c;
}

void TFicheAffichagePeriode::DefinirDecoupagesProposes(bool Trimestre, bool Semestre, bool Continu) {
  // Offering no division means offering all three: (false, false, false) sets the three flags,
  // while (true, false, false) leaves only the trimesters.
  const bool aucun = !Trimestre && !Semestre && !Continu;
  ProposeTrimestre = Trimestre || aucun;
  ProposeSemestre = Semestre || aucun;
  ProposeContinu = Continu || aucun;
  RemplirComboPeriode();
}

void TFicheAffichagePeriode::DefinirDecoupage(uint8_t ADecoupage) {
  if (ADecoupage == DecoupageIndetermine) ADecoupage = DecoupageContinu;
  // The undetermined value is replaced before this comparison, so passing it to a form already on
  // continuous changes nothing and refills nothing.
  if (ADecoupage == Decoupage) return;
  Decoupage = ADecoupage;
  RemplirComboPeriode();
}

void TFicheAffichagePeriode::DefinirMode(uint8_t AMode) {
  Mode = AMode;
  RemplirComboPeriode();
}

namespace {
// Lays out again the form whose control holds the docked selector.
void ReplacerHotePeriode(TFicheAffichagePeriode& f) {
  TWinControl* hote = f.PanelPeriode->Parent();
  // Nothing to lay out when the panel is undocked, since its parent is then its own form, or when
  // the host control has no owner.
  if (hote == nullptr || hote == &f || hote->Owner() == nullptr) return;
  ReplacerControles(*hote->Owner());
}

// The selector's fields in a row, each as high as the host's cell, or in a column: the combo's
// cell as high as a title bar's, the dates and the label as high as their content, so that a host
// whose cell follows its content grows with the dates shown. A compact combo fills its cell.
void DisposerChampsPeriode(TFicheAffichagePeriode& f) {
  // Height 0 makes a field as high as its content, for the column; in a row the field takes the
  // rest of the cell's height.
  const int32_t hauteur = f.EnColonne ? 0 : TPlacement::Reste;
  DefinirSensPile(f, *f.PanelPeriode, f.EnColonne ? alTop : alLeft);
  DefinirTailleEmpilee(f, *f.PanelCBPeriode, f.Compact ? LargeurComboCompacte : LargeurComboPeriode,
                       f.EnColonne ? HauteurLignePeriode : TPlacement::Reste);
  DefinirTailleEmpilee(f, *f.PanelDates, LargeurDatesPeriode, hauteur);
  DefinirTailleEmpilee(f, *f.LabelDatesPeriode, TPlacement::Reste, hauteur);
  f.CBPeriode->SetAlign(f.Compact ? alClient : alTop);
  // The selector is laid out before its host, because a host cell that follows its content needs
  // the new sizes.
  ReplacerControles(f);
  ReplacerHotePeriode(f);
}
}  // namespace

// Rebuilds the whole panel from the selection: items, item shown, date fields, label, then layout.
// It can be called at any time, as it returns at once when the panel is not docked or when a fill
// is already running.
void RemplirComboPeriode() {
  TFicheAffichagePeriode* f = FicheAffichagePeriode;
  if (!PanneauPeriodeAffiche || f == nullptr || f->MiseAJour) return;
  // In mode 3 with no division offered, the combo keeps its present content.
  if (f->Mode == 3 && !f->ProposeTrimestre && !f->ProposeSemestre && !f->ProposeContinu) return;
  // Filling the combo and the date fields may raise their change events, and the layouts below may
  // call back here; the flag stops a nested fill until it is cleared on the last line.
  f->MiseAJour = true;
  TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  const TContexteSelecteurPeriode c = f->Contexte();
  const TItemsPeriode items = DonnerItemsPeriode(c);
  f->CBPeriode->Items().Clear();
  for (const std::string& item : items.Textes) f->CBPeriode->Items().Add(TexteBaseVersEcran(TexteItem(item)));
  // Keeps the position of the free dates item as given for this list; it has to be renewed at each
  // fill because the items vary with the context.
  f->ItemAuChoix = items.AuChoix;
  f->CBPeriode->SetItemIndex(DonnerItemAffiche(c, s));
  // However little room the monitor leaves, the list drops at least one row.
  const TPoint haut = f->CBPeriode->ClientToScreen({0, 0});
  f->CBPeriode->DropDownCount = NombreItemsDeroules(static_cast<int32_t>(items.Textes.size()), Screen().Height,
                                                    f->CBPeriode->Height(), haut.Y, f->CBPeriode->ItemHeight());
  // The date fields show for the dates chosen freely.
  const TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  const bool dates = s.Genre == 3;
  f->PanelDates->SetVisible(dates);
  if (dates) {
    for (TDateTimePicker* p : {f->SaisieDateDebutPeriode, f->SaisieDateFinPeriode}) {
      // The limits are set before the dates so that the pickers receive them under the current
      // school year. A limit of 0 means the year is not known and leaves the picker's own limit.
      if (e.DebutAnnee > 0) p->SetMinDate(e.DebutAnnee);
      if (e.FinAnnee > 0) p->SetMaxDate(e.FinAnnee);
    }
    f->SaisieDateDebutPeriode->SetDate(e.DebutPeriodeAuChoix);
    f->SaisieDateFinPeriode->SetDate(e.FinPeriodeAuChoix);
  }
  std::string libelle;
  // Only a notation period gets a text, for example " du 2 septembre 2024 au 30 novembre 2024".
  // For other kinds the text stays empty, which erases the one left by the previous selection.
  if (s.Decoupage != DecoupageIndetermine && s.Genre == 2 && e.DatesPeriode) {
    const auto [debut, fin] = e.DatesPeriode(s.Numero);
    libelle = " du " + DateLongue(debut) + " au " + DateLongue(fin);
  }
  f->LabelDatesPeriode->SetCaption(TexteBaseVersEcran(libelle));
  f->LabelDatesPeriode->SetVisible(f->AvecDates);
  // The fields shown or hidden give or take their room, in the selector and in the host's
  // layout, whose cell follows the selector's content.
  ReplacerControles(*f);
  ReplacerHotePeriode(*f);
  f->MiseAJour = false;
}

void TFicheAffichagePeriode::CBPeriodeChange(TComponent*) {
  // The selection in memory changes first, then the panel is redrawn from it, and only then is it
  // written to the base and the tab refreshed.
  ChoisirItemPeriode(Contexte(), CBPeriode->ItemIndex(), MiseAJour, SelectionPeriodeEcrans());
  RemplirComboPeriode();
  ActualiserAffichage(1);
}

void TFicheAffichagePeriode::SaisieDateDebutPeriodeChange(TComponent*) {
  TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  // A date equal to the stored one is no change. This also ends the event that RemplirComboPeriode
  // may raise when it puts the stored date back into the field.
  if (SaisieDateDebutPeriode->Date() == e.DebutPeriodeAuChoix) return;
  // Both ends are passed along with the new date; the last argument tells which one was entered,
  // false for the start and true for the end. The refill below then shows the pair as it now
  // stands.
  ModifierDatesAuChoix(e.DebutPeriodeAuChoix, e.FinPeriodeAuChoix, SaisieDateDebutPeriode->Date(), false);
  if (MiseAJour) return;
  RemplirComboPeriode();
  ActualiserAffichage(0);
}

void TFicheAffichagePeriode::SaisieDateFinPeriodeChange(TComponent*) {
  TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  if (SaisieDateFinPeriode->Date() == e.FinPeriodeAuChoix) return;
  ModifierDatesAuChoix(e.DebutPeriodeAuChoix, e.FinPeriodeAuChoix, SaisieDateFinPeriode->Date(), true);
  // During a fill the stored dates may change, but the redraw and the tab refresh are left out.
  if (MiseAJour) return;
  RemplirComboPeriode();
  ActualiserAffichage(0);
}

void AfficherPanneauPeriode(TWinControl* Parent, uint8_t Mode, bool AvecDates) {
  // A second call while docked is ignored, with its parent, mode and dates option. To move the
  // selector or change host, call MasquerPanneauPeriode first.
  if (PanneauPeriodeAffiche) return;
  // A form still waiting for its deferred release is taken off the queue and freed here, before
  // the pointer is overwritten with the new form.
  if (RetirerFicheALiberer(FicheAffichagePeriode)) delete FicheAffichagePeriode;
  // Must be set before DefinirMode, whose fill does nothing while the flag is false.
  PanneauPeriodeAffiche = true;
  LireSelectionDeBase();
  FicheAffichagePeriode = new TFicheAffichagePeriode(&Application());
  TFicheAffichagePeriode* f = FicheAffichagePeriode;
  // Set before the first fill, which uses it to show or hide the dates label.
  f->AvecDates = AvecDates;
  f->PanelPeriode->SetVisible(false);
  f->PanelPeriode->SetParent(Parent);
  f->PanelPeriode->SetAlign(alClient);
  f->DefinirMode(Mode);
  f->LabelDatesPeriode->SetVisible(AvecDates);
  RemplirComboPeriode();
  f->PanelPeriode->SetVisible(true);
  f->PanelPeriode->BringToFront();
  ReplacerHotePeriode(*f);
}

void MasquerPanneauPeriode() {
  if (!PanneauPeriodeAffiche || FicheAffichagePeriode == nullptr) return;
  TFicheAffichagePeriode* f = FicheAffichagePeriode;
  f->PanelPeriode->SetVisible(false);
  // The panel goes back under its own form so that it no longer depends on the host, which may be
  // destroyed before this form is released.
  f->PanelPeriode->SetParent(f);
  f->PanelPeriode->SetVisible(true);
  // The release is deferred, so undocking from within one of this form's own events does not free
  // the form while its code is running.
  AjouterFicheALiberer(f, FicheAffichagePeriode);
  PanneauPeriodeAffiche = false;
}

void PositionnerPanneauPeriode(bool Compact) {
  TFicheAffichagePeriode* f = FicheAffichagePeriode;
  if (!PanneauPeriodeAffiche || f == nullptr) return;
  f->Compact = Compact;
  DisposerChampsPeriode(*f);
}

void PositionnerPanneauPeriodeEnColonne() {
  TFicheAffichagePeriode* f = FicheAffichagePeriode;
  if (!PanneauPeriodeAffiche || f == nullptr) return;
  // Nothing here sets this back to false: a later PositionnerPanneauPeriode changes the combo but
  // keeps the column, and the row returns with the new form made at the next docking.
  f->EnColonne = true;
  DisposerChampsPeriode(*f);
}

void ChangerDecoupagePeriode(uint8_t Decoupage) {
  TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  ChangerDecoupage(Decoupage, OngletCourant, s);
  // Written even when no selector is docked, since the selection exists without the panel. The
  // current tab is not refreshed here, unlike after a pick.
  EcrireSelectionDansBase();
  if (FicheAffichagePeriode && FicheAffichagePeriode->Decoupage != s.Decoupage)
    FicheAffichagePeriode->DefinirDecoupage(s.Decoupage);
  else
    RemplirComboPeriode();
}

void DonnerLibellePeriodeSelectionnee(std::string& Texte) {
  const TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  const TContextePeriodeEcrans& e = ContextePeriodeEcrans();
  switch (s.Genre) {
    case 3:
      Texte = TexteItem("EcnPeriodeDu") + " " + DateCourteVersTexte(e.DebutPeriodeAuChoix) + " " +
              TraduireCleOuDefaut("EcnPeriodeAu", "au") + " " + DateCourteVersTexte(e.FinPeriodeAuChoix);
      return;
    case 4:
      // Cleared first, so a custom period no longer in the list gives an empty text rather than
      // the caller's old one.
      Texte.clear();
      for (const auto& [numero, nom] : e.Personnalisees)
        if (numero == s.Numero) Texte = nom;
      return;
    default: {
      // The other kinds are named through a key: KorConstTrimestre2, for instance, falls back to
      // "Trimestre 2" when it has no translation.
      Texte = TexteItem(DonnerClePeriodeSelectionnee(s));
    }
  }
}

}  // namespace korvale
