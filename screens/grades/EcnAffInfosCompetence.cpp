/*
 * Lets the user view and edit the evaluations, validations and observations of one competence
 * pillar for the class or students picked in the side lists. The form keeps its data in Gestion:
 * Actualiser hands it the selection, then lays out the title, list, totals and recap from what it
 * answers. Edits go the other way: an entry handler writes to the students' records and calls
 * Actualiser again, so the screen is redrawn from stored data. MiseAJour is raised while controls
 * are filled, so their events are not taken for user input. Activation must build the form, then
 * run Initialiser (pillar and columns) before the first Actualiser.
 */
#include "screens/grades/EcnAffInfosCompetence.h"

#include <algorithm>
#include <cmath>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"
#include "ui/messages/VclDialogue.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

// Stays set after deactivation, until the queued form is destroyed, so the code outside the form
// tests it together with InfosCompetenceActive.
TFicheAffichageInfosCompetence* FicheAffichageInfosCompetence = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosCompetence);
bool InfosCompetenceActive = false;

namespace {

using P = TParametragePilierDeCompetence;

// TColor is laid out as blue, green, red from the high byte down: 8454143 is 0x80FFFF, full red
// and green with half blue, and 14803425 is 0xE1E1E1, equal parts of the three.
constexpr TColor COULEUR_ELEMENT = TColor(8454143);      // light yellow
constexpr TColor COULEUR_NON_MODIFIABLE = TColor(14803425);  // light grey
// Used both as the row height given to the two lists and by PanelListePostResize to work out
// whether the rows overflow, so the two uses must stay equal.
constexpr int32_t HAUTEUR_LIGNE = 18;

// The list's evaluation and validation columns: name and width (the label column takes the rest).
struct TLargeurColonne {
  // This is the key by which Gestion, the drawing hooks and the totals find the column; a renamed
  // column must be renamed in all of them.
  const char* Nom;
  int32_t Largeur;
};
// The order here is the order in which DeclarerColonnes adds the columns after the label. The six
// widths add up to 500 pixels when all are visible.
constexpr TLargeurColonne LARGEURS[] = {{"ValiderPar", 130}, {"DateValidation", 80}, {"Periode1", 70},
                                        {"Periode2", 70},    {"Periode3", 70},        {"Acquis", 80}};

// What the page's controls are bound to: the observation of the students kept on the pillar (one
// text; the students' own texts when they differ), and the class's threshold of acquired items, a
// percentage the track bar shows in steps of two.
constexpr const char* kTableObservations = "ObservationsPilier";
constexpr const char* kTableSeuil = "SeuilItems";
// The pillar evaluation of the kept students (0 none, else the value in a box's tag), one box per
// value bound through "Choix": checked when every student has its value, grey when it stands
// beside others; a box the user changes writes its value (0 when cleared) to every student.
constexpr const char* kTableEvaluations = "EvaluationsPilier";
constexpr const char* kConvertisseurSeuil = "PourcentageParDeux";

// The static initialiser makes the registration happen once, although both the form's constructor
// and InitialiserAffichageInfosCompetence call this. It starts from a copy of the "Entier"
// converter, which must therefore already be registered.
void EnregistrerConvertisseurSeuil() {
  static const bool fait = [] {
    TConvertisseurChamp c = *ChercherConvertisseurChamp("Entier");
    // The track bar runs from 0 to 50 for a percentage of 0 to 100: a threshold of 80 is shown at
    // position 40, and position 40 is written back as 80.
    c.VersEcran = [](const TValeurChamp& v) { return std::to_string(std::get<int64_t>(v) / 2); };
    const auto versBase = ChercherConvertisseurChamp("Entier")->VersBase;
    // The original integer parser is captured by value because c.VersBase is being replaced here.
    // Text it rejects is refused before the doubling, so std::get only meets a parsed integer.
    c.VersBase = [versBase](const std::string& e, TValeurChamp& v) {
      if (!versBase(e, v)) return false;
      v = std::get<int64_t>(v) * 2;
      return true;
    };
    EnregistrerConvertisseurChamp(kConvertisseurSeuil, c);
    return true;
  }();
  (void)fait;
}

// The lambdas hold Gestion by reference, so the source may not outlive the form that owns it.
// Reading gives one text per kept student, and a student without a relation to the pillar is
// passed over both in reading and in writing: no relation is created here.
TSourceChamps SourceObservations(TGestionAffichageInfosCompetence& gestion) {
  TSourceChamps s;
  s.LireValeurs = [&gestion](int32_t, TGenreValeurChamp, std::vector<TValeurChamp>& valeurs) {
    for (uint32_t eleve : gestion.Eleves)
      if (const uint32_t r = TRelationElevePilierDeCompetence::Rechercher(eleve, gestion.Pilier))
        valeurs.emplace_back(std::in_place_type<std::string>, TRelationElevePilierDeCompetence::DonnerObservation(r, false));
  };
  s.Ecrire = [&gestion](int32_t, uint16_t, const TValeurChamp& v) {
    for (uint32_t eleve : gestion.Eleves)
      if (const uint32_t r = TRelationElevePilierDeCompetence::Rechercher(eleve, gestion.Pilier))
        ModifierObservationRelationElevePilierDeCompetence(r, std::get<std::string>(v));
    return true;
  };
  // Text shown in the memo in place of a value when the students' observations are not all the
  // same.
  s.TexteDifferents = TexteBaseVersEcran(gestion.TexteMultiple);
  return s;
}

// Reading and writing use different places: the values come from the list held in Gestion, while a
// change goes straight to the students' relations. The list is not touched by the write, which is
// why CBEvaluationClick ends with Actualiser.
TSourceChamps SourceEvaluations(TGestionAffichageInfosCompetence& gestion) {
  TSourceChamps s;
  s.LireValeurs = [&gestion](int32_t, TGenreValeurChamp, std::vector<TValeurChamp>& valeurs) {
    for (uint8_t e : gestion.EvaluationsPilier) valeurs.emplace_back(std::in_place_type<int64_t>, e);
  };
  s.Ecrire = [&gestion](int32_t, uint16_t, const TValeurChamp& v) {
    for (uint32_t eleve : gestion.Eleves)
      if (const uint32_t r = TRelationElevePilierDeCompetence::Rechercher(eleve, gestion.Pilier))
        ModifierEvaluationRelationElevePilierDeCompetence(r, uint8_t(std::get<int64_t>(v)));
    return true;
  };
  return s;
}

// Writing does not just store the number: it goes through CompterElevesSeuilCompetence, since the
// count of students shown in the class recap depends on the threshold.
TSourceChamps SourceSeuil(TGestionAffichageInfosCompetence& gestion) {
  return {[&gestion](int32_t, TGenreValeurChamp, TValeurChamp& v) {
            v = int64_t(gestion.Seuil);
            return true;
          },
          [&gestion](int32_t, uint16_t, const TValeurChamp& v) {
            gestion.CompterElevesSeuilCompetence(int32_t(std::get<int64_t>(v)));
            return true;
          }};
}

// Number lists are counted from 1, hence the loop from 1 to nombre inclusive. The result is a
// copy, unaffected by later changes of the selection.
std::vector<uint32_t> VersVecteur(const TListeNumeros& liste) {
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= liste.nombre; ++i) v.push_back(DonnerElementListeNumeros(liste, i));
  return v;
}

// Each line names its parent in the third field, and a parent stands before its children.
// PanelRecapEleve and PanelRecapClasse fill the same area of PanelRecapitulatif, so Actualiser
// decides through their visibility which one is seen. Accented captions are written here as UTF-8
// bytes.
TDescriptionFiche ConstruireDescriptionInfosCompetence() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // The four boxes are bound to the same field and differ only by the value in their tag, 1 to 4.
  // That value is what gets stored for the pillar, so it must remain in step with the stored
  // evaluations.
  const auto caseEvaluation = [](const char* nom, const char* cle, const char* libelle, intptr_t valeur) {
    return TLigneFiche{nom, "TCheckBox", "PanelDetailEvaluation", Aligner(alTop, 22), {cle, libelle}, {}, clNone, valeur,
                       {}, {{"OnClick", "CBEvaluationClick"}}}
        .Lier(LierChamp(kTableEvaluations, 1, 0, "Choix"));
  };
  return {
      {"FicheAffichageInfosCompetence", "TForm", "", Bornes(0, 0, 820, 520), {"", "Comp\xC3\xA9tences"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelInfosCompetence", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat},
      {"PanelTitre", "TLumPanel", "PanelInfosCompetence", Aligner(alTop, 24), {}, TPoliceFiche(10, fsBold), clWhite,
       0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"PanelRecapitulatif", "TPanel", "PanelInfosCompetence", Aligner(alBottom, 122), {}, {}, clNone, 0, plat},
      {"PanelRecapEleve", "TPanel", "PanelRecapitulatif", Aligner(alClient), {}, {}, clNone, 0, plat},
      {"PanelEvaluation", "TPanel", "PanelRecapEleve", Aligner(alRight, 250), {}, {}, clNone, 0, plat},
      {"LabelEvaluation", "TLabel", "PanelEvaluation", Aligner(alTop, 18),
       {"EcnAffInfosCompetenceEvaluationB2I", "Validation du B2I :"}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"AutoSize", "False"}}},
      {"PanelDetailEvaluation", "TPanel", "PanelEvaluation", Aligner(alClient), {}, {}, clNone, 0, plat},
      caseEvaluation("CBAcquis", "KorEvaluationCompetenceAcquis", "Acquis", 1),
      caseEvaluation("CBNonAcquis", "KorEvaluationCompetenceNonAcquis", "Non acquis", 2),
      caseEvaluation("CBAbsent", "KorEvaluationCompetenceAbsent", "Absent", 3),
      caseEvaluation("CBNonEvalue", "KorEvaluationCompetenceNonEvalue", "Non \xC3\xA9valu\xC3\xA9", 4),
      {"PanelObservation", "TPanel", "PanelRecapEleve", Aligner(alClient), {}, {}, clNone, 0, plat},
      {"LabelObservation", "TLabel", "PanelObservation", Aligner(alTop, 18),
       {"EcnAffInfosCompetenceObservations", "Observations :"}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"AutoSize", "False"}}},
      TLigneFiche{"MemoObservation", "TMemo", "PanelObservation", Aligner(alClient), {}, {}, clNone, 0,
                  {{"WordWrap", "True"}}, {{"OnMouseUp", "MemoObservationMouseUp"}}}
          .Lier(LierChamp(kTableObservations, 1)),
      {"PanelRecapClasse", "TGroupBox", "PanelRecapitulatif", Aligner(alClient),
       {"EcnAffInfosCompetenceAcquisitionB2ICollege", "Acquisition du B2I coll\xC3\xA8ge"}, {}, clNone, 0,
       {{"Visible", "False"}}},  // in place of the student recap, for a class
      {"PanelItems", "TPanel", "PanelRecapClasse", Aligner(alLeft, 300), {}, {}, clNone, 0, plat},
      {"PanelMarqueHaut", "TLabel", "PanelItems", Aligner(alTop, 18),
       {"EcnAffInfosCompetencePourcentageItemsValides", "   Pourcentage des items valid\xC3\xA9s"}, {}, clNone, 0,
       {{"AutoSize", "False"}}},
      TLigneFiche{"TauxItemsValides", "TTrackBar", "PanelItems", Aligner(alTop, 30), {}, {}, clNone, 0,
                  {{"Max", "50"}, {"Position", "25"}}, {{"OnChange", "TauxItemsValidesChange"}}}
          .Lier(LierChamp(kTableSeuil, 1, 0, kConvertisseurSeuil)),
      {"PanelMarques", "TPanel", "PanelItems", Aligner(alTop, 18), {}, {}, clNone, 0, plat},
      {"LabelMarque0", "TLabel", "PanelMarques", Repartir(30, 14, 0), {"", "0"}, {}, clNone, 0, {}},
      {"LabelMarque50", "TLabel", "PanelMarques", Repartir(30, 14, 0), {"", "50"}, {}, clNone, 0,
       {{"AutoSize", "False"}, {"Alignment", "taCenter"}}},
      {"LabelMarque100", "TLabel", "PanelMarques", Repartir(30, 14, 0), {"", "100"}, {}, clNone, 0,
       {{"AutoSize", "False"}, {"Alignment", "taRightJustify"}}},
      {"PanelResultats", "TPanel", "PanelRecapClasse", Aligner(alClient), {}, {}, clNone, 0, plat},
      {"LabelTitreA2", "TLabel", "PanelResultats", Aligner(alClient), {}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"AutoSize", "False"}, {"WordWrap", "True"}}},
      {"PanelListe", "TPanel", "PanelInfosCompetence", Aligner(alClient), {}, {}, clNone, 0, plat,
       {{"OnResize", "PanelListePostResize"}}},
      {"PanelTotaux", "TPanel", "PanelListe", Aligner(alBottom, 24), {}, {}, clNone, 0, plat},
      {"ListeTotaux", "TLumStringList", "PanelTotaux", Aligner(alRight, 80), {}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"DefaultRowHeight", std::to_string(HAUTEUR_LIGNE)}, {"FixedRows", "0"}, {"LumOptions", "SansSelection"}}},
      {"PanelTitreTotaux", "TLumPanel", "PanelTotaux", Aligner(alClient), {"KorConstTotaux", "Totaux :  "},
       TPoliceFiche(8, fsBold), clNone, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taRightJustify"}}},
      {"ListeInfosCompetence", "TLumStringList", "PanelListe", Aligner(alClient), {}, TPoliceFiche(8), clNone, 0,
       {{"DefaultRowHeight", std::to_string(HAUTEUR_LIGNE)}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"},
        {"LumOptions", "AvecMultiSelec AvecModification"}, {"ShowLumHint", "True"}},
       {{"OnMouseDown", "ListeInfosCompetenceMouseDown"}, {"OnMouseMove", "ListeInfosCompetenceMouseMove"}}},
      {"EvaluationPopUpMenu", "TPopupMenu", "", {}, {}, {}, clNone, 0, {}},
      // The observation's in-place entry checks its words with it (under the spelling right).
      {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
  };
}

const TDescriptionFiche& DescriptionInfosCompetence() {
  // Built on first use and kept, so the form's constructor and the registration at start-up share
  // one description.
  static const TDescriptionFiche d = ConstruireDescriptionInfosCompetence();
  return d;
}

const TGestionnairesFiche& GestionnairesInfosCompetence() {
  using F = TFicheAffichageInfosCompetence;
  // The names on the left must match the handler names written as strings in the description. The
  // popup's handler appears in no description line: ConstruireMenuEvaluations attaches it to each
  // item directly.
  static const TGestionnairesFiche g = {
      {"CliquerEvaluationPopUpMenu", &F::CliquerEvaluationPopUpMenu},
      {"ListeInfosCompetenceMouseDown", &F::ListeInfosCompetenceMouseDown},
      {"ListeInfosCompetenceMouseMove", &F::ListeInfosCompetenceMouseMove},
      {"PanelListePostResize", &F::PanelListePostResize},
      {"CBEvaluationClick", &F::CBEvaluationClick},
      {"MemoObservationMouseUp", &F::MemoObservationMouseUp},
      {"TauxItemsValidesChange", &F::TauxItemsValidesChange},
  };
  return g;
}

// Today, or the first day of the school year when today lies outside it.
double DateValidationDuJour() {
  // The whole part of a date is the day and the fraction the time, so the floor drops the time of
  // day.
  const double aujourdhui = std::floor(MaintenantCalendrier());
  const double debut = DonnerDebutAnneeScolaireClasses();
  // With a year starting on day 45000, days 45000 to 45364 are accepted as they are; day 44999 or
  // 45365 gives 45000. A validation date proposed by the page thus lies within those 365 days.
  return aujourdhui < debut || aujourdhui > debut + 364 ? debut : aujourdhui;
}

// A tick (acquired) or a cross (not acquired) centred in the cell.
void DessinerMarque(TCanvas& canvas, const TRect& r, bool acquis) {
  const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  canvas.Pen.Width = 2;
  // Blue is the high byte, so 0x008000 is a green tick and 0x0000C0 a red cross.
  canvas.Pen.Color = acquis ? TColor(0x008000) : TColor(0x0000C0);
  if (acquis) {
    canvas.MoveTo(cx - 5, cy);
    canvas.LineTo(cx - 1, cy + 4);
    canvas.LineTo(cx + 6, cy - 4);
  } else {
    canvas.MoveTo(cx - 4, cy - 4);
    canvas.LineTo(cx + 5, cy + 5);
    canvas.MoveTo(cx + 4, cy - 4);
    canvas.LineTo(cx - 5, cy + 5);
  }
  // The canvas goes on to serve other drawing, so the thicker pen must not be left on it.
  canvas.Pen.Width = 1;
}

}  // namespace

// Side list 3 holds the classes and side list 5 the students. Both functions read the live
// selection at each call, so Actualiser and ActualiserTitre must run without a selection change
// between them.
std::vector<uint32_t> ClassesSelectionneesCompetence() { return VersVecteur(ListesAnnexes[3].Selection); }
std::vector<uint32_t> ElevesSelectionnesCompetence() { return VersVecteur(ListesAnnexes[5].Selection); }

// ---------------------------------------------------------------- the form

TFicheAffichageInfosCompetence::TFicheAffichageInfosCompetence(TComponent* AOwner) : TForm(AOwner) {
  // Registered before the form is built because the description binds the track bar to this
  // converter by name.
  EnregistrerConvertisseurSeuil();
  ConstruireFiche(*this, DescriptionInfosCompetence(), GestionnairesInfosCompetence());
  // The sources are attached once the controls exist. They keep a reference to the Gestion member,
  // which lives as long as the form.
  DefinirSourceChamps(*this, kTableObservations, SourceObservations(Gestion));
  DefinirSourceChamps(*this, kTableSeuil, SourceSeuil(Gestion));
  DefinirSourceChamps(*this, kTableEvaluations, SourceEvaluations(Gestion));
  PanelInfosCompetence = &ControleFiche<TLumPanel>(*this, "PanelInfosCompetence");
  PanelTitre = &ControleFiche<TLumPanel>(*this, "PanelTitre");
  PanelTitreTotaux = &ControleFiche<TLumPanel>(*this, "PanelTitreTotaux");
  PanelListe = &ControleFiche<TPanel>(*this, "PanelListe");
  PanelTotaux = &ControleFiche<TPanel>(*this, "PanelTotaux");
  PanelRecapitulatif = &ControleFiche<TPanel>(*this, "PanelRecapitulatif");
  PanelRecapEleve = &ControleFiche<TPanel>(*this, "PanelRecapEleve");
  PanelEvaluation = &ControleFiche<TPanel>(*this, "PanelEvaluation");
  PanelItems = &ControleFiche<TPanel>(*this, "PanelItems");
  PanelResultats = &ControleFiche<TPanel>(*this, "PanelResultats");
  PanelRecapClasse = &ControleFiche<TGroupBox>(*this, "PanelRecapClasse");
  ListeInfosCompetence = &ControleFiche<TLumStringList>(*this, "ListeInfosCompetence");
  ListeTotaux = &ControleFiche<TLumStringList>(*this, "ListeTotaux");
  MemoObservation = &ControleFiche<TMemo>(*this, "MemoObservation");
  LabelObservation = &ControleFiche<TLabel>(*this, "LabelObservation");
  LabelEvaluation = &ControleFiche<TLabel>(*this, "LabelEvaluation");
  PanelMarqueHaut = &ControleFiche<TLabel>(*this, "PanelMarqueHaut");
  LabelTitreA2 = &ControleFiche<TLabel>(*this, "LabelTitreA2");
  CBAcquis = &ControleFiche<TCheckBox>(*this, "CBAcquis");
  CBNonAcquis = &ControleFiche<TCheckBox>(*this, "CBNonAcquis");
  CBAbsent = &ControleFiche<TCheckBox>(*this, "CBAbsent");
  CBNonEvalue = &ControleFiche<TCheckBox>(*this, "CBNonEvalue");
  TauxItemsValides = &ControleFiche<TTrackBar>(*this, "TauxItemsValides");
  // Looked up by hand rather than through ControleFiche, and may come out null; the menu's
  // construction and the destructor both test for it.
  EvaluationPopUpMenu = dynamic_cast<TPopupMenu*>(FindComponent("EvaluationPopUpMenu"));
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  // Outside tab 3 the page counts as included in another one, and Actualiser then hides its own
  // title strip.
  Incluse = OngletCourant != 3;
  ConstruireMenuEvaluations();
}

TFicheAffichageInfosCompetence::~TFicheAffichageInfosCompetence() {
  if (EvaluationPopUpMenu) EvaluationPopUpMenu->Items()->Clear();
  // The test keeps the destruction of an older form from clearing the pointer to a newer one.
  if (FicheAffichageInfosCompetence == this) FicheAffichageInfosCompetence = nullptr;
}

// The values of a pillar that is not B2I, each item calling the popup's handler with its value.
void TFicheAffichageInfosCompetence::ConstruireMenuEvaluations() {
  if (!EvaluationPopUpMenu) return;
  TMenuItem* racine = EvaluationPopUpMenu->Items();
  // Emptied first, so that calling this again rebuilds the menu instead of doubling its items.
  racine->Clear();
  for (const TElementMenuEvaluation& e : Gestion.DonnerMenuEvaluations()) {
    auto* item = new TMenuItem(EvaluationPopUpMenu);
    item->Caption = TexteBaseVersEcran(e.Libelle);
    // The tag is read back by CliquerEvaluationPopUpMenu and cut to eight bits, so a value must
    // fit in 0 to 255.
    item->Tag = e.Valeur;
    item->OnClick = [this](TComponent* s) { CliquerEvaluationPopUpMenu(s); };
    racine->Add(item);
  }
}

// Declares both lists over the same Gestion, which answers by column name. Three hooks complete
// the main list: one opens the page's own entry, one sets a cell's colours and font, and one draws
// marks in place of text.
void TFicheAffichageInfosCompetence::DeclarerColonnes() {
  TLumStringList& l = *ListeInfosCompetence;
  l.SupprimerColonnes();
  std::vector<TColonneTexte> colonnes = {{"Competence", 350, "", ""}};
  for (const TLargeurColonne& c : LARGEURS) colonnes.push_back({c.Nom, c.Largeur, "", "", false, DT_CENTER, DT_CENTER});
  TOptionsColonnesTexte options;
  options.Editeur = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    // The list's own entry is stopped here, since EditerCellule opens whatever entry suits the
    // column.
    continuer = false;
    std::string nom;
    liste->DonnerNomColonneAPosition(col + 1, nom);
    // Grid rows count from 0 with the header included, data rows from 1. With one fixed row, grid
    // row 3 is data row 3 and the header gives 0, which the test below turns away.
    const int32_t ligne = row - liste->FixedRows() + 1;
    if (ligne >= 1) EditerCellule(nom, uint32_t(ligne));
  };
  options.PreparerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    // A selected row keeps the selection's colour, so the yellow and grey backgrounds are applied
    // only to the others; bold and italic apply in both cases.
    const bool selectionnee = ListeInfosCompetence->EstLigneDonneeSelectionnee(int32_t(position));
    if (Gestion.EstLigneElement(position)) {
      if (!selectionnee) canvas.Brush.Color = COULEUR_ELEMENT;
      canvas.Font.Style = fsBold;
      return;
    }
    // Grey marks the cells EditerCellule would refuse, using the same test. In class mode it is
    // left out, as it would say nothing about a single student.
    if (colonne != "Competence" && !Gestion.EstModeClasse() &&
        !Gestion.EstCelluleCompetenceModifiable(colonne, position) && !selectionnee)
      canvas.Brush.Color = COULEUR_NON_MODIFIABLE;
    std::string texte;
    Gestion.DonnerTexteCelluleAPosition(colonne, position, texte);
    if (texte == Gestion.TexteMultiple) canvas.Font.Style = fsItalic;
  };
  // Returns true when it has dealt with the cell, false to leave it to the ordinary text. Class
  // mode, element rows and an empty student set keep their text.
  options.DessinerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    const TLigneInfosCompetence* l = Gestion.Ligne(position);
    if (!l || l->Competence == 0 || Gestion.EstModeClasse() || Gestion.Eleves.empty()) return false;
    const uint32_t professeur = DonnerProfesseurConnecte();
    // A connected teacher sees a tick only on his own validations; the rows validated by someone
    // else fall through and show their text.
    if (colonne == "ValiderPar" && professeur != 0 && l->Professeur == int64_t(professeur)) {
      DessinerMarque(canvas, r, true);
      return true;
    }
    // Gives the place of the column in the row's Evaluations: the three periods at 0 to 2, Acquis
    // at 3. The value -1 stands for columns without a mark.
    const int c = colonne == "Periode1" ? 0 : colonne == "Periode2" ? 1 : colonne == "Periode3" ? 2
                  : colonne == "Acquis" ? 3 : -1;
    if (c < 0) return false;
    const uint8_t v = l->Evaluations[size_t(c)];
    if (v == TEC_Acquis || v == TEC_NonAcquis) {
      DessinerMarque(canvas, r, v == TEC_Acquis);
      return true;
    }
    if (v == TEC_Absent) {
      canvas.Font.Style = fsBold;
      // DrawText needs a rectangle it can modify, and r is constant.
      TRect zone = r;
      canvas.DrawText(TexteCleVersEcran("KorConstAbs", "Abs"), zone, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // An evaluation column is claimed even when its value calls for no mark, so nothing is drawn
    // for the remaining values.
    return true;
  };
  DeclarerColonnesTexte(l, Gestion, colonnes, options);
  TLumStringList& t = *ListeTotaux;
  t.SupprimerColonnes();
  std::vector<TColonneTexte> totaux;
  for (const char* nom : {"Total1", "Total2", "Total3", "Total4"}) totaux.push_back({nom, 50, "", "", false, DT_CENTER, DT_CENTER});
  TOptionsColonnesTexte optionsTotaux;
  DeclarerColonnesTexte(t, Gestion, totaux, optionsTotaux);
  // The totals list has no header, so its single row is the row of totals.
  t.SetRowCount(1);
}

// To be called once, before the first Actualiser: the pillar decides what Gestion answers, and
// Actualiser goes through the columns declared here.
void TFicheAffichageInfosCompetence::Initialiser() {
  Gestion.ChoisirPilierManager(false, false);
  AfficherChampsLies(*this, kTableSeuil);
  DeclarerColonnes();
}

void TFicheAffichageInfosCompetence::ChoisirPilier(uint32_t pilier) {
  // Pillar 0 means no pillar chosen; it is not looked up and counts as neither kind of B2I.
  Gestion.ChoisirPilierManager(pilier != 0 && P::EstPilierB2ICollege(pilier), pilier != 0 && P::EstPilierB2ILycee(pilier));
  // Moving the track bar fires its change event, which would write the displayed threshold back as
  // if the user had set it.
  MiseAJour = true;
  AfficherChampsLies(*this, kTableSeuil);
  MiseAJour = false;
  Actualiser();
}

// Rebuilds the whole page from the side lists, and is the common end of nearly every entry.
// MiseAJour is a plain flag, not a counter: it is false on return whatever it was on entry, so a
// caller cannot rely on it staying raised across this call.
void TFicheAffichageInfosCompetence::Actualiser() {
  MiseAJour = true;
  const std::vector<uint32_t> classes = ClassesSelectionneesCompetence(), eleves = ElevesSelectionnesCompetence();
  Gestion.DefinirClasseEtElevesCompetence(classes, eleves);
  Gestion.Initialiser();
  // Gestion.Eleves holds the students kept for the pillar, which may differ from those selected.
  // If students are selected but none is kept, both flags are false and the list and the recap are
  // hidden.
  const bool avecEleve = !Gestion.Eleves.empty();
  const bool classeSeule = Gestion.EstModeClasse() && eleves.empty();
  PanelTitre->SetVisible(!Incluse);
  PanelListe->SetVisible(avecEleve || classeSeule);
  PanelTotaux->SetVisible(Gestion.Eleves.size() == 1);
  PanelRecapitulatif->SetVisible(avecEleve || classeSeule);
  PanelRecapClasse->SetVisible(Gestion.EstModeClasse());
  PanelRecapEleve->SetVisible(avecEleve);
  // Comes after the visibility of PanelListe has been set, because the title's wording depends on
  // it.
  ActualiserTitre();
  TLumStringList& l = *ListeInfosCompetence;
  ActualiserLignesTexte(l, Gestion);
  for (int32_t i = 1; i <= l.DonnerNombreColonnes(); ++i) {
    std::string nom;
    l.DonnerNomColonne(i, nom);
    l.DefinirColonneVisible(i, Gestion.EstColonneCompetenceVisible(nom));
  }
  // Class mode takes away multiple selection; with students, an entry can apply to several rows at
  // once.
  l.SetLumOptions(Gestion.EstModeClasse() ? TLumOptions(AvecModification) : TLumOptions(AvecMultiSelec | AvecModification));
  // Widths are computed only now because they depend on which columns are visible and on the
  // number of rows, both settled just above.
  PanelListePostResize(nullptr);
  ActualiserTotaux();
  ActualiserRecapEleve();
  ActualiserRecapClasse();
  l.InvaliderListe();
  MiseAJour = false;
}

void TFicheAffichageInfosCompetence::ActualiserTitre() {
  const std::vector<uint32_t> classes = ClassesSelectionneesCompetence(), eleves = ElevesSelectionnesCompetence();
  TFont police = PanelTitre->Font();
  police.Color = clRed;
  std::string titre;
  // Red is a prompt and black a real title. No class and no student asks for a class; any student,
  // or a single class, gives the title computed by Gestion; two classes without a student ask for
  // a student.
  if (classes.empty() && eleves.empty()) {
    // Default texts given to the translation calls are written in a single-byte encoding, unlike
    // the UTF-8 captions of the description, so a text cannot be copied from one place to the
    // other as it is.
    titre = TexteCleVersEcran("EcnAffInfosCompetenceSelectionnerClasse", "S\xE9lectionnez une classe");
  } else if (!eleves.empty() || classes.size() < 2) {
    titre = TexteBaseVersEcran(Gestion.DonnerTitreInfosCompetence(int32_t(eleves.size()), PanelListe->Visible()));
    police.Color = clWindowText;
  } else {
    titre = TexteCleVersEcran("EcnAffInfosCompetenceSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  }
  PanelTitre->SetFont(police);
  PanelTitre->SetCaption(" " + titre);
}

void TFicheAffichageInfosCompetence::ActualiserTotaux() {
  PanelTitreTotaux->SetCaption(TexteBaseVersEcran(Gestion.DonnerTitreTotauxCompetence()));
  TLumStringList& t = *ListeTotaux;
  for (int32_t i = 1; i <= 4; ++i) {
    const std::string nom = "Total" + std::to_string(i);
    const bool visible = Gestion.EstColonneCompetenceVisible(nom);
    t.DefinirColonneVisibleParNom(nom, visible);
    // Each total stands under its evaluation column.
    const char* sous = i == 4 ? (Gestion.EstPilierB2IAffiche() ? "ValiderPar" : "Acquis")
                              : i == 3 && Gestion.EstModeClasse() ? "ValiderPar"
                                                                  : (i == 1 ? "Periode1" : i == 2 ? "Periode2" : "Periode3");
    // Takes the width the column above has at this moment, so the widths of the main list must be
    // set first; PanelListePostResize therefore calls this method last. A column without a width
    // falls back to 50.
    const int32_t l = ListeInfosCompetence->DonnerLargeurColonneParNom(sous);
    t.DefinirLargeurColonneParNom(nom, l > 0 ? l : 50);
  }
  // The totals start under the first evaluation column; the caption fills the room to their left.
  const TRect libelle = ListeInfosCompetence->DonnerEtendueColonnes("Competence");
  // The list is aligned to the right, so its width alone fixes where it starts. With a panel of
  // 800, the main list at 0 and the label column ending at 300, it takes 500; it never goes below
  // 40.
  t.SetWidth(std::max(PanelTotaux->ClientWidth() - (ListeInfosCompetence->Left() + libelle.Right), 40));
  t.InvaliderListe();
}

void TFicheAffichageInfosCompetence::ActualiserRecapEleve() {
  if (Gestion.Eleves.empty()) return;
  if (Gestion.EstPilierLVEA2Affiche()) {
    LabelEvaluation->SetCaption(TexteBaseVersEcran(TraduireFormat(
        "EcnAffInfosCompetenceEvaluationLVEA2", "Niveau A2 en %s :", {DonnerLibelleMatiereService(Gestion.ServiceA2)})));
  } else {
    LabelEvaluation->SetCaption(TexteCleVersEcran("EcnAffInfosCompetenceEvaluationB2I", "Validation du B2I :"));
  }
  // The A2 level offers three values only, so the fourth box is for B2I pillars.
  CBNonEvalue->SetVisible(!Gestion.EstPilierLVEA2Affiche());
  // Filling the boxes can fire their click handler, which stays quiet only because Actualiser has
  // raised MiseAJour around this call.
  AfficherChampsLies(*this, kTableObservations);
  AfficherChampsLies(*this, kTableEvaluations);
}

// Works only from what Gestion holds, so it can be called alone after a threshold change, without
// rebuilding the list.
void TFicheAffichageInfosCompetence::ActualiserRecapClasse() {
  if (!Gestion.EstModeClasse()) return;
  const bool b2i = Gestion.EstPilierB2IAffiche();
  PanelMarqueHaut->SetCaption(b2i ? TexteCleVersEcran("EcnAffInfosCompetencePourcentageItemsValides", "   Pourcentage des items valid\xE9s")
                                  : TexteCleVersEcran("EcnAffInfosCompetencePourcentageItemsAcquis", "   Pourcentage des items acquis"));
  // The literal for the upper school is split before its last letter because a hexadecimal escape
  // takes in every hexadecimal digit that follows: joined, the final e would become part of the
  // escape.
  PanelRecapClasse->SetCaption(
      !b2i ? TexteCleVersEcran("EcnAffInfosCompetenceAcquisitionLVEA2", "Acquisition du niveau A2")
      : Gestion.EstPilierB2ICollegeAffiche() ? TexteCleVersEcran("EcnAffInfosCompetenceAcquisitionB2ICollege", "Acquisition du B2I coll\xE8ge")
                                             : TexteCleVersEcran("EcnAffInfosCompetenceAcquisitionB2ILycee", "Acquisition du B2I lyc\xE9" "e"));
  // Both formats below take these four values in the same order: count, class, threshold, rate.
  // The percent sign is added to the argument, so a threshold of 80 arrives as "80%" through a
  // plain %s.
  const TArgsFormat args = {Gestion.NombreAuSeuil, DonnerNomClasseDeReference(Gestion.Classe),
                            std::to_string(Gestion.Seuil) + "%", Gestion.DonnerTexteTauxItems()};
  LabelTitreA2->SetCaption(TexteBaseVersEcran(
      b2i ? TraduireFormat("EcnAffInfosCompetencePourcentageValides",
                           "%d \xE9l\xE8ves de %s ont valid\xE9 au moins %s des items (%s)", args)
          : TraduireFormat("EcnAffInfosCompetencePourcentageAcquisition",
                           "%d \xE9l\xE8ves de %s ont acquis au moins %s des items (%s)", args)));
}

void TFicheAffichageInfosCompetence::PanelListePostResize(TComponent*) {
  TLumStringList& l = *ListeInfosCompetence;
  // The panel can be resized while it is being built or docked, before Initialiser has declared
  // any column.
  if (l.DonnerNombreColonnes() == 0) return;
  // The label column gets what the visible columns leave. With a client width of 800, all six
  // columns and lines of 1 pixel: 795 - 506 = 289, or 273 when the rows overflow. It stays at 120
  // or more, even if the columns then exceed the list.
  int32_t reste = l.ClientWidth() - 5;
  int32_t visibles = 0;
  for (const TLargeurColonne& c : LARGEURS)
    if (Gestion.EstColonneCompetenceVisible(c.Nom)) {
      l.DefinirLargeurColonneParNom(c.Nom, c.Largeur);
      reste -= c.Largeur + l.ListLineWidth();
      ++visibles;
    }
  // Leaves room for the vertical scroll bar. RowCount includes the header: in a height of 360, 20
  // rows fit exactly and the 21st, making 378, triggers the reduction.
  if (HAUTEUR_LIGNE * l.RowCount() > l.ClientHeight()) reste -= 16;
  l.DefinirLargeurColonneParNom("Competence", std::max(reste, 120));
  ActualiserTotaux();
  (void)visibles;
}

std::vector<uint32_t> TFicheAffichageInfosCompetence::LignesSelectionnees() const {
  std::vector<uint32_t> lignes;
  // Selected lines are numbered from 1 by the list; the values returned are data rows, as Gestion
  // expects them.
  for (int32_t n = 1; n <= ListeInfosCompetence->DonnerNombreLignesSelectionnees(); ++n)
    lignes.push_back(uint32_t(ListeInfosCompetence->DonnerLigneSelectionnee(n)));
  return lignes;
}

std::string TFicheAffichageInfosCompetence::ColonneSous(int32_t x) const {
  std::string nom;
  ListeInfosCompetence->DonnerNomColonneSousX(x, nom);
  return nom;
}

// ---------------------------------------------------------------- entries

void TFicheAffichageInfosCompetence::EditerCellule(const std::string& colonne, uint32_t ligne) {
  // The clicked cell decides whether an entry opens and what it starts from, but the value entered
  // is applied to all the selected rows that may be changed.
  if (colonne == "Competence" || !Gestion.EstCelluleCompetenceModifiable(colonne, ligne)) return;
  const TLigneInfosCompetence* l = Gestion.Ligne(ligne);
  const uint32_t professeur = DonnerProfesseurConnecte();
  if (colonne == "ValiderPar") {
    // The direction of the toggle comes from the clicked row alone. For teacher 12, clicking a row
    // he validated passes 0 and withdraws his validation from the selection; clicking one that is
    // not his passes 12.
    if (professeur != 0) {
      // A teacher toggles his own validation.
      ValiderCompetencesSelectionnees(l->Professeur == int64_t(professeur) ? 0 : professeur);
      return;
    }
    // Both 0 and 1 coming back from the choice are passed on as no teacher, which removes the
    // validation; a larger value is the teacher's number.
    uint32_t choisi = 0;
    if (ChoisirProfesseurEquipePedagogique(ListeInfosCompetence, choisi, true))
      ValiderCompetencesSelectionnees(choisi > 1 ? choisi : 0);
    return;
  }
  if (colonne == "DateValidation") {
    // Turns the column name into its displayed position, counted from 1, then into a grid column
    // counted from 0, so the entry opens over the right cell even if the columns were moved.
    const int32_t col = ListeInfosCompetence->DonnerPositionAffichageColonne(ListeInfosCompetence->DonnerNumeroColonne(colonne)) - 1;
    const TRect r = ListeInfosCompetence->DonnerRectCellule(col, int32_t(ligne) + ListeInfosCompetence->FixedRows() - 1);
    // A stored date of 0 or 1 counts as not set, and the entry then starts from the proposed day.
    TDateTime date = l->DateValidation == 1.0 || l->DateValidation == 0 ? DateValidationDuJour() : l->DateValidation;
    TypeToucheDeValidation touche{};
    if (SaisirDateDansRect(ListeInfosCompetence, r, true, 0, 0, true, nullptr, touche, date))
      ModifierDateValidationCompetences(std::floor(date));
    return;
  }
  // The columns left are the periods and Acquis, whose choice of values depends on the pillar.
  uint8_t valeur = 0;
  if (ChoisirEvaluationCompetence(Gestion.Pilier, valeur)) EvaluerCompetencesSelectionnees(colonne, valeur);
}

void TFicheAffichageInfosCompetence::ValiderCompetencesSelectionnees(uint32_t professeur) {
  // Rows that cannot be changed in this column drop out here, so a mixed selection is handled in
  // part rather than refused.
  const std::vector<uint32_t> competences = Gestion.ListerCompetencesModifiables("ValiderPar", LignesSelectionnees());
  if (competences.empty()) return;
  // Read once, so that all the students of one operation receive the same date.
  const double date = DateValidationDuJour();
  const uint32_t connecte = DonnerProfesseurConnecte();
  // Every selected student of a class may take a while: under the wait window.
  ExecuterMethodeAvecPatience(TexteCleVersEcran("KorConstTraitementEnCours", "Traitement en cours..."), [&] {
    for (uint32_t eleve : Gestion.Eleves) {
      std::vector<uint32_t> siennes;
      TArticleRelationEleveCompetence a;
      for (uint32_t c : competences) {
        // The filter is redone for each student, since the same competence may be validated by
        // different teachers. For teacher 12, a competence without a record, one without a
        // validator and one of his own are kept; one validated by teacher 15 is left out. Without
        // a connected teacher, all are kept.
        const uint32_t r = TRelationEleveCompetence::Rechercher(eleve, c, 0);
        // A teacher changes only what is free or his.
        if (connecte == 0 || r == 0 || !TRelationEleveCompetence::Lire(r, a) || a.Professeur == 0 || a.Professeur == connecte)
          siennes.push_back(c);
      }
      // A validation carries the acquired evaluation with it, and removing the teacher also resets
      // the evaluation to 0.
      ValiderCompetencesEleve(eleve, siennes, professeur, professeur != 0 ? TEC_Acquis : 0, date);
    }
  });
  Actualiser();
}

void TFicheAffichageInfosCompetence::ModifierDateValidationCompetences(double date) {
  const uint32_t connecte = DonnerProfesseurConnecte();
  std::vector<uint32_t> relations;
  TArticleRelationEleveCompetence a;
  for (uint32_t c : Gestion.ListerCompetencesModifiables("DateValidation", LignesSelectionnees()))
    for (uint32_t eleve : Gestion.Eleves) {
      // Only existing records that have a validator can receive a date, and a connected teacher
      // reaches only his own. Unlike a validation, a change of date therefore creates nothing.
      const uint32_t r = TRelationEleveCompetence::Rechercher(eleve, c, 0);
      if (r != 0 && TRelationEleveCompetence::Lire(r, a) &&
          (connecte == 0 ? a.Professeur != 0 : a.Professeur == connecte))
        relations.push_back(r);
    }
  if (!relations.empty())
    ExecuterMethodeAvecPatience(TexteCleVersEcran("KorConstTraitementEnCours", "Traitement en cours..."),
                                [&] { ModifierDateRelationsEleveCompetence(relations, date); });
  Actualiser();
}

void TFicheAffichageInfosCompetence::EvaluerCompetencesSelectionnees(const std::string& colonne, uint8_t valeur) {
  const std::vector<uint32_t> competences = Gestion.ListerCompetencesModifiables(colonne, LignesSelectionnees());
  // Evaluations by period are entered for one student at a time; with several students, or none,
  // nothing is written.
  if (competences.empty() || Gestion.Eleves.size() != 1) return;
  EvaluerCompetencesEleve(Gestion.Eleves.front(), competences, Gestion.DonnerPeriodeColonneCompetence(colonne), valeur);
  Actualiser();
}

void TFicheAffichageInfosCompetence::CliquerEvaluationPopUpMenu(TComponent* Sender) {
  // The column is the one remembered by the right click that opened the menu, since the item
  // itself knows only its value.
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) EvaluerCompetencesSelectionnees(ColonneClicDroit, uint8_t(item->Tag));
}

void TFicheAffichageInfosCompetence::ListeInfosCompetenceMouseDown(TComponent*, TMouseButton Button, TShiftState,
                                                                   int32_t X, int32_t Y) {
  if (Button != mbRight) return;
  TLumStringList& l = *ListeInfosCompetence;
  // The cell and column are taken from the press itself, so the menu acts on the place clicked and
  // not on the cell that had the focus.
  const TListCoord c = l.CelluleSouris(X, Y);
  const std::string colonne = ColonneSous(X);
  bool permis = false;
  if (c.Y >= l.FixedRows() && !colonne.empty() && colonne != "Competence" && Gestion.EstMenuEvaluationPermis()) {
    const int32_t ligne = c.Y - l.FixedRows() + 1;
    // A right click inside the selection leaves it whole, so the menu applies to all its rows;
    // outside it, the clicked row becomes the target.
    if (!l.EstLigneDonneeSelectionnee(ligne)) l.SelectionnerLigne(c);
    permis = !Gestion.ListerCompetencesModifiables(colonne, LignesSelectionnees()).empty();
  }
  // Both are set at each right press, so a press where no evaluation is allowed also takes away
  // the menu and column left by an earlier one.
  ColonneClicDroit = permis ? colonne : std::string();
  l.SetPopupMenu(permis ? EvaluationPopUpMenu : nullptr);
}

void TFicheAffichageInfosCompetence::ListeInfosCompetenceMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  TLumStringList& l = *ListeInfosCompetence;
  const TListCoord c = l.CelluleSouris(X, Y);
  const std::string colonne = ColonneSous(X);
  if (c.Y < l.FixedRows() || colonne.empty()) return;
  // The hint follows the mouse: the grid row is turned into a data row, so with one fixed row,
  // grid row 1 asks for the hint of row 1.
  l.Hint = TexteBaseVersEcran(Gestion.DonnerIndicationCellule(colonne, uint32_t(c.Y - l.FixedRows() + 1)));
}

void TFicheAffichageInfosCompetence::CBEvaluationClick(TComponent* Sender) {
  auto* caseEvaluation = dynamic_cast<TCheckBox*>(Sender);
  if (MiseAJour || !caseEvaluation) return;
  if (Gestion.EstSaisieA2Impossible()) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAffInfosCompetenceImpossibleSaisir",
                                "Saisie impossible : l'\xE9l\xE8ve n'a aucun service de langue."),
                    "", 0, 0, nullptr, 0, 0, 0, false);
    // The click has already changed the box on screen; refreshing puts back the stored value.
    Actualiser();
    return;
  }
  // Writing one box changes the state of the others bound to the same field, and their click
  // events must not write in turn. The flag is lowered before Actualiser, which manages it itself.
  MiseAJour = true;   // the other boxes follow the write
  EcrireControleLie(*this, *caseEvaluation);
  MiseAJour = false;
  Actualiser();
}

void TFicheAffichageInfosCompetence::MemoObservationMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // A click is also dropped when TerminerSaisieEnCours answers true, so no second entry is opened
  // over the memo.
  if (MiseAJour || TerminerSaisieEnCours(false)) return;
  if (Gestion.EstSaisieA2Impossible()) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAffInfosCompetenceImpossibleSaisir",
                                "Saisie impossible : l'\xE9l\xE8ve n'a aucun service de langue."),
                    "", 0, 0, nullptr, 0, 0, 0, false);
    return;
  }
  // The students' common observation to start from; none where their texts differ.
  std::string commune;
  if (!LireChampLie(*this, *MemoObservation, commune)) commune.clear();
  std::string texte = commune;
  TypeToucheDeValidation touche{};
  const TRect r = MemoObservation->BoundsRect();
  // An entry that is not confirmed ends here, with nothing stored.
  if (!SaisirTexteRicheDansRect(MemoObservation->Parent(), r, 1000, false, true, nullptr, touche, texte, Correcteur, false))
    return;
  // Blanks and line ends are cut at both ends: two spaces, "Bon travail" and a line end become
  // "Bon travail". A text made only of blanks becomes empty, which deletes a common observation.
  const auto debut = texte.find_first_not_of(" \r\n\t"), fin = texte.find_last_not_of(" \r\n\t");
  const std::string garde = debut == std::string::npos ? std::string() : texte.substr(debut, fin - debut + 1);
  // Left as it started: differing texts stay each student's own.
  if (garde == commune) return;
  // Goes through the bound source, so the text replaces the observation of all the kept students
  // who have a relation to the pillar, including texts that differed before.
  EcrireChampLie(*this, *MemoObservation, garde);
  Actualiser();
}

void TFicheAffichageInfosCompetence::TauxItemsValidesChange(TComponent*) {
  if (MiseAJour) return;
  // At position 40 the converter yields 80, the source recounts the students for it, and the class
  // recap is then redrawn from the new count. The list does not depend on the threshold, so it is
  // left alone.
  EcrireControleLie(*this, *TauxItemsValides);
  ActualiserRecapClasse();
}

// ---------------------------------------------------------------- activation

void ActiverInfosCompetence(TWinControl* Panneau) {
  if (InfosCompetenceActive || Panneau == nullptr) return;
  // A form still waiting to be released from an earlier activation is taken off the queue and
  // deleted at once. This must come before the new form is created, as both use the same global
  // pointer.
  if (RetirerFicheALiberer(FicheAffichageInfosCompetence)) delete FicheAffichageInfosCompetence;
  InfosCompetenceActive = true;
  FicheAffichageInfosCompetence = new TFicheAffichageInfosCompetence(&Application());
  TFicheAffichageInfosCompetence& f = *FicheAffichageInfosCompetence;
  // Only the main panel moves into the host; the form itself is never shown and serves as owner of
  // the controls and handlers.
  f.PanelInfosCompetence->SetParent(Panneau);
  f.PanelInfosCompetence->SetAlign(alClient);
  f.Initialiser();
  f.Actualiser();
}

void DesactiverInfosCompetence() {
  if (!InfosCompetenceActive) return;
  if (TFicheAffichageInfosCompetence* f = FicheAffichageInfosCompetence) {
    // The panel is hidden and given back to its form before the form is queued, so the host no
    // longer contains a control about to be destroyed. Show restores its own visibility inside the
    // form, which is not displayed.
    f->PanelInfosCompetence->Hide();
    f->PanelInfosCompetence->SetParent(f);
    f->PanelInfosCompetence->Show();
    // The deletion is put off, and the global pointer is handed over with the form so that it can
    // be followed until then.
    AjouterFicheALiberer(f, FicheAffichageInfosCompetence);
  }
  InfosCompetenceActive = false;
}

void ActualiserInfosCompetence() {
  if (InfosCompetenceActive && FicheAffichageInfosCompetence) FicheAffichageInfosCompetence->Actualiser();
}

void ChoisirPilierInfosCompetence(uint32_t pilier) {
  // A pillar chosen while the page is inactive is not remembered: a newly activated page starts
  // with the pillar set by Initialiser.
  if (InfosCompetenceActive && FicheAffichageInfosCompetence) FicheAffichageInfosCompetence->ChoisirPilier(pilier);
}

void InitialiserAffichageInfosCompetence() {
  // The converter comes before the description, which refers to it by name.
  EnregistrerConvertisseurSeuil();
  EnregistrerDescriptionFiche("FicheAffichageInfosCompetence", DescriptionInfosCompetence(),
                              GestionnairesInfosCompetence());
  TCrochetsEcrans& c = CrochetsEcrans();
  // The hooks capture nothing and look at the global state when called, so they remain valid while
  // forms are created and destroyed.
  c.EcranCompetencesAffiche.Installer("EcnAffInfosCompetence", [] { return InfosCompetenceActive; });
  c.CompetencesSurPilierLVEA2.Installer("EcnAffInfosCompetence", [] {
    return InfosCompetenceActive && FicheAffichageInfosCompetence &&
           FicheAffichageInfosCompetence->Gestion.EstPilierLVEA2Affiche();
  });
  // A student is concerned by the pillar shown when the connected teacher evaluates him on it.
  c.EleveConcerneParPilierCompetences.Installer("EcnAffInfosCompetence", [](uint32_t eleve) {
    // Without this page on screen there is no pillar to judge by, so no student is ruled out.
    if (!InfosCompetenceActive || !FicheAffichageInfosCompetence) return true;
    return TRelationElevePilierDeCompetence::ProfesseurEvalueEleveSurPilier(
        eleve, DonnerProfesseurConnecte(), FicheAffichageInfosCompetence->Gestion.Pilier);
  });
}

}  // namespace korvale
