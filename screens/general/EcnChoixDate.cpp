/*
 * Builds and runs the modal window that asks for a day, no date or an immediate date. The
 * description and the handler table meet by name: the first names the controls and events, the
 * second supplies the methods. ChoisirDate drives an opening in a fixed order: release of the
 * earlier window, construction, layout, texts, position, bounds, starting day, then ShowModal. The
 * buttons only write DateChoisie and end the modal loop, and ChoisirDate copies that value to its
 * caller on mrOk. FicheChoixDate keeps pointing to the window after it closes, which is how the
 * next call finds it.
 */
#include "screens/general/EcnChoixDate.h"

#include <algorithm>
#include <vector>

#include "foundation/text/ChaineUnicode.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheChoixDate* FicheChoixDate = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheChoixDate);

namespace {

// Travels in the same variable as a real day, as does 0 for no date, so a caller offering these
// answers must test for both values before treating the result as a calendar day.
constexpr TDateTime DATE_IMMEDIATE = 1.0;

// The control names are keys: the constructor's lookups and the layout variants use the same
// strings, so a rename has to be made in all three places. PanelCoches and PanelComment start at
// 256, just below the client area of that height. The literal of Bouton1 is cut after its accent
// because the following d would otherwise be read as part of the hexadecimal escape.
const TDescriptionFiche DescriptionChoixDate = {
    {"FicheChoixDate", "TForm", "", Calculer("PlacerFenetreChoixDate", 0, 0, 227, 294), {"", "Choix de la date"}, {}, clNone, 0,
     {{"BorderStyle", "bsSingle"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poDesigned"},
      {"ClientWidth", "211"}, {"ClientHeight", "256"}}},
    {"Calendrier", "TMonthCalendar", "", Bornes(4, 40, 203, 178)},
    {"Bouton1", "TPanel", "", Bornes(4, 8, 100, 25), {"EcnChoixDateImmediate", "Imm\xC3\xA9" "diatement"}, {}, clNone, 0,
     {{"BevelOuter", "bvRaised"}}, {{"OnClick", "Bouton1Click"}}},
    {"PanelAucune", "TPanel", "", Bornes(107, 8, 100, 25), {"EcnChoixDateAucuneDate", "Aucune date"}, {}, clNone, 0,
     {{"BevelOuter", "bvRaised"}}, {{"OnClick", "PanelAucuneClick"}}},
    {"BtnOk", "TButton", "", Bornes(26, 224, 75, 25), {"KorConstOK", "OK"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}, {"Default", "True"}}, {{"OnClick", "BtnOkClick"}}},
    {"BtnCancel", "TButton", "", Bornes(110, 224, 75, 25), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
    {"PanelCoches", "TPanel", "", Bornes(4, 256, 203, 25), {}, {}, clNone, 0, {{"Visible", "False"}}},
    {"PanelComment", "TPanel", "", Bornes(4, 256, 203, 40), {}, {}, clNone, 0, {{"Visible", "False"}}},
    {"LabelCommentaire1", "TLabel", "PanelComment", Aligner(alTop, 18)},
    {"LabelCommentaire2", "TLabel", "PanelComment", Aligner(alTop, 18)},
};

// The three layouts, as changes of the designed state.
const std::vector<TVarianteFiche> Dispositions[] = {
    {{"PanelAucune", "TPanel", {{"Left", "55"}}}, {"", "TForm", {{"ClientHeight", "256"}}},
     {"Bouton1", "TPanel", {{"Visible", "False"}}}},
    {{"Calendrier", "TMonthCalendar", {{"Top", "0"}}},
     {"BtnOk", "TButton", {{"Top", "184"}}},
     {"BtnCancel", "TButton", {{"Top", "184"}}},
     {"", "TForm", {{"ClientHeight", "212"}}},
     {"PanelAucune", "TPanel", {{"Visible", "False"}}},
     {"Bouton1", "TPanel", {{"Visible", "False"}}}},
    {{"", "TForm", {{"ClientHeight", "256"}}},
     {"PanelAucune", "TPanel", {{"Visible", "True"}}},
     {"Bouton1", "TPanel", {{"Visible", "True"}}}},
};

// Built on the first call and then shared by the registration and by each window. The last entry
// answers the Calculer name of the description, so the form's bounds come from PlaceFenetre.
const TGestionnairesFiche& GestionnairesChoixDate() {
  static const TGestionnairesFiche gestionnaires = {
      {"BtnOkClick", &TFicheChoixDate::BtnOkClick},
      {"PanelAucuneClick", &TFicheChoixDate::PanelAucuneClick},
      {"Bouton1Click", &TFicheChoixDate::Bouton1Click},
      PlaceurFenetre<TFicheChoixDate>("PlacerFenetreChoixDate", [](TFicheChoixDate& f) { return f.PlaceFenetre(); }),
  };
  return gestionnaires;
}

}  // namespace

void EnregistrerFicheChoixDate() { EnregistrerDescriptionFiche("FicheChoixDate", DescriptionChoixDate, GestionnairesChoixDate()); }

TFicheChoixDate::TFicheChoixDate(TComponent* AOwner) : TForm(AOwner) {
  // Has to come first: the lookups below search by name among the controls it creates.
  ConstruireFiche(*this, DescriptionChoixDate, GestionnairesChoixDate());
  Calendrier = &ControleFiche<TMonthCalendar>(*this, "Calendrier");
  Bouton1 = &ControleFiche<TPanel>(*this, "Bouton1");
  PanelAucune = &ControleFiche<TPanel>(*this, "PanelAucune");
  BtnOk = &ControleFiche<TButton>(*this, "BtnOk");
  BtnCancel = &ControleFiche<TButton>(*this, "BtnCancel");
  PanelCoches = &ControleFiche<TPanel>(*this, "PanelCoches");
  PanelComment = &ControleFiche<TPanel>(*this, "PanelComment");
  LabelCommentaire1 = &ControleFiche<TLabel>(*this, "LabelCommentaire1");
  LabelCommentaire2 = &ControleFiche<TLabel>(*this, "LabelCommentaire2");
  // Beside the docked student absences, an entry that ended there leaves no end state for the
  // next entry to read as its own.
  if (PanneauAbsencesEleveAncre) EtatSaisie = 0;
}

// A genre outside 0 to 2 applies no variant and leaves the designed window with both answer
// panels. In layout 0 the lone panel is centred: (211 - 100) / 2 gives 55. In layout 1 the
// calendar rises by 40 to the top, so the buttons move from 224 to 184.
void TFicheChoixDate::Disposer(int32_t genre) {
  if (genre >= 0 && genre < static_cast<int32_t>(std::size(Dispositions))) AppliquerVarianteFiche(*this, Dispositions[genre]);
  PanelCoches->SetVisible(false);
  PanelComment->SetVisible(false);
}

// Sets no ModalResult, since the description already gives mrOk to this button; the two panels
// have none there and set it themselves.
void TFicheChoixDate::BtnOkClick() { DateChoisie = Calendrier->Date(); }

void TFicheChoixDate::PanelAucuneClick() {
  DateChoisie = 0;
  ModalResult = mrOk;
}

void TFicheChoixDate::Bouton1Click() {
  DateChoisie = DATE_IMMEDIATE;
  ModalResult = mrOk;
}

// With a main window spanning 0 to 1000, a width of 227 asked at 900 gives min(900, 773) = 773. A
// width of 1200 gives min(900, -200) = -200, which the outer max brings back to 0.
TPoint PositionDansFenetrePrincipale(TPoint point, int32_t largeur, int32_t hauteur, const TRect& principale) {
  // The right and bottom edges first, then the left and top ones: a window larger than the main
  // window keeps its caption inside it.
  return {std::max(principale.Left, std::min(point.X, principale.Right - largeur)),
          std::max(principale.Top, std::min(point.Y, principale.Bottom - hauteur))};
}

TRect TFicheChoixDate::PlaceFenetre() const {
  if (PointDemande.X == 0 && PointDemande.Y == 0) return BoundsRect();
  TCustomForm* principale = HoteEcrans() ? HoteEcrans()->FenetrePrincipale() : nullptr;
  // Without a host or a main window, the whole screen serves as the limiting area.
  const TRect zone = principale ? principale->BoundsRect() : TRect{0, 0, Screen().Width, Screen().Height};
  const TPoint p = PositionDansFenetrePrincipale(PointDemande, Width(), Height(), zone);
  return {p.X, p.Y, p.X + Width(), p.Y + Height()};
}

bool ChoisirDate(const std::string& titre, TPoint point, TDateTime& date, TDateTime dateMin, TDateTime dateMax,
                 int32_t genre, const std::string& commentaire1, const std::string& commentaire2) {
  // Deleted only once it has been taken out of the deferred-release list, so that the list cannot
  // free it a second time.
  if (RetirerFicheALiberer(FicheChoixDate)) delete FicheChoixDate;
  FicheChoixDate = new TFicheChoixDate(&Application());
  TFicheChoixDate* fiche = FicheChoixDate;
  fiche->Disposer(genre);
  fiche->LabelCommentaire1->SetCaption(TexteBaseVersEcran(commentaire1));
  fiche->LabelCommentaire2->SetCaption(TexteBaseVersEcran(commentaire2));
  fiche->SetCaption(titre.empty() ? DialogsTexte("EcnChoixDateTitreFenetre", "Choix de la date")
                                  : TexteBaseVersEcran(titre));
  fiche->PointDemande = point;
  fiche->Position = point.X == 0 && point.Y == 0 ? poScreenCenter : poDesigned;
  // Comes after PointDemande and Position are set, because PlaceFenetre reads the point to work
  // out the bounds.
  ReplacerControles(*fiche);
  if (dateMin > 0) fiche->Calendrier->SetMinDate(dateMin);
  if (dateMax > 0) fiche->Calendrier->SetMaxDate(dateMax);
  const bool refusee = (dateMin > 0 && date < dateMin) || (dateMax > 0 && date > dateMax);
  // A date outside the bounds opens on dateMin: with bounds 45000 and 45010, both 44990 and 45020
  // open on 45000. Without a dateMin the date goes to the calendar unchanged.
  fiche->Calendrier->SetDate(refusee && dateMin > 0 ? dateMin : date);
  fiche->DateChoisie = fiche->Calendrier->Date();
  const bool valide = fiche->ShowModal() == mrOk;
  if (valide) date = fiche->DateChoisie;
  AjouterFicheALiberer(fiche, FicheChoixDate);
  return valide;
}

}  // namespace korvale
