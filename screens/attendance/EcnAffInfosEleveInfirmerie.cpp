/*
 * Shows one student's infirmary page: a summary of the medical record, the list of infirmary
 * visits and the selected visit's detail. Actualiser starts a refresh from the selection in the
 * side lists and passes the student down through Eleve, the record number and Passages; the list's
 * selection then drives the detail. The domain functions work on a table's current record, so a
 * visit is held by number and read again with LirePassage before it is shown or changed.
 * AfficherInfirmerie creates the form and docks its main panel in the host; MasquerInfirmerie
 * takes the panel back before releasing the form.
 */
#include "screens/attendance/EcnAffInfosEleveInfirmerie.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnAffInfosEleveSaisieDossierMedical.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "screens/attendance/KorAffSymptomeMedical.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

// The pointer is null when no page form is held, so the functions at the end of the file test it
// before use, and the destructor compares itself with it.
TFicheAffichageInfosEleveInfirmerie* FicheAffichageInfosEleveInfirmerie = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveInfirmerie);
// Separate from the pointer: it is raised before the form is created, so a nested call to
// AfficherInfirmerie returns at once.
bool InfirmerieAffichee = false;

namespace {

// Shared by the form description, the visits list and the scroll bar estimate in
// PanelEleveInfirmerieResize; the three have to agree for that estimate to hold.
constexpr int32_t kHauteurLignePassage = 18;
constexpr int32_t kLargeurDetail = 250;

// The visits list's columns in their order: name, width, title key and French title (UTF-8).
struct TColonnePassage {
  // Nom is more than a label: the cell painter compares it to choose its text, and the resize
  // finds the column's width by it.
  const char* Nom;
  int32_t Largeur;
  const char* Cle;
  const char* Titre;
};
// The order here has to follow the enumeration below, because EditerCellule recognises a column by
// its number. The 160 of ColAccompagnateur is a starting width that the resize replaces.
constexpr TColonnePassage kColonnesPassage[] = {
    {"ColDate", 60, "KorConstDate", "Date"},
    {"ColHeureDebut", 45, "EcnAffInfosEleveInfirmerieDe", "De"},
    {"ColHeureFin", 45, "KorConst_A", "\xC3\x80"},
    {"ColAccompagnateur", 160, "EcnAffInfosEleveInfirmerieAccompagnateur", "Accompagnateur"},
    {"ColHorsCours", 30, "EcnAffInfosEleveInfirmerieHC", "HC"},
};
// Numbered from 1, as compared with the result of DonnerColonneAPosition; ColHeureFin is 3, the
// third entry of the table above. A column inserted in one has to be inserted at the same place in
// the other.
enum : int32_t { ColDate = 1, ColHeureDebut, ColHeureFin, ColAccompagnateur, ColHorsCours };

std::string TexteInfirmerie(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// The beep is left out in one case, an unreadable start time while a visit is being created, which
// also ends that creation.
void InformerPassage(const char* cle, const char* defaut, bool bip = true) {
  if (bip) Bip();
  AfficherMessage(true, TexteInfirmerie(cle, defaut), "", kmInformation, bmOk);
}

// The numbered list counts from 1 to nombre inclusive, hence the loop bounds. The result is a
// copy, empty when nothing is selected, so Actualiser works on the same students to its end.
std::vector<uint32_t> SelectionElevesInfirmerie() {
  std::vector<uint32_t> v;
  const TListeNumeros& n = ListesAnnexes[5].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

const TPlacement kLigne = Empiler(2, 0).Taille(TPlacement::Reste, 0);

// Lists the controls as data, a parent before its children. The names are the link with the rest:
// the constructor finds controls by them, and the event strings have to match the keys of
// GestionnairesInfirmerie.
TDescriptionFiche ConstruireDescriptionInfirmerie() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // No fixed rows or columns here, so row 0 is the first line of text and the painter can use the
  // row directly as an index into its vector.
  const TLigneFiche::TPaires resume = {{"FixedRows", "0"}, {"FixedCols", "0"}, {"ScrollBars", "ssNone"},
                                       {"DefaultRowHeight", std::to_string(kHauteurLignePassage)}};
  // The string is a lookup key and carries three s, as in the handler table; changing the spelling
  // in one place would break the link.
  const TLigneFiche::TPaires dbl = {{"OnDblClick", "DosssierMedicalDblClick"}};
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleveInfirmerie", "TForm", "", Bornes(0, 0, 820, 560), {"", "Infirmerie"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelEleveInfirmerie", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, 
       TPoliceFiche(10, fsBold, "Arial"), clWhite, 0, plat, {{"OnResize", "PanelEleveInfirmerieResize"}}},
      {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
      // The medical record's summary.
      {"PanelDossierMedical", "TPanel", "PanelEleveInfirmerie", Empiler(5, 10).Taille(TPlacement::Reste, 0), {}, 
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, plat},
      {"PanelTitreDossierMedical", "TPanel", "PanelDossierMedical", Empiler(0, 0).Taille(TPlacement::Reste, 22), {}, {},
       clWhite, 0, plat},
      {"TitreDossierMedical", "TBCPuceTitre", "PanelTitreDossierMedical",
       EmpilerLigne(0, 1).Taille(TPlacement::Reste, 20), {"EcnAffInfosEleveInfirmerieDossierMedical", "Dossier m\xC3\xA9" "dical"},
       TPoliceFiche(9, fsBold, "Arial")},
      {"BtnMiseAJourDossierMedical", "TLumSpeedButton", "PanelTitreDossierMedical", EmpilerLigne(4, 1).Taille(20, 20), {},
       {}, clNone, 0, {{"ShowHint", "True"}, {"Hint", "Modifier le dossier m\xC3\xA9" "dical"}},
       {{"OnClick", "BtnMiseAJourDossierMedicalClick"}}},
      {"PanelMedecin", "TPanel", "PanelDossierMedical", kLigne, {}, {}, clWhite, 0, plat},
      {"LabelMedecinTraitant", "TLabel", "PanelMedecin", EmpilerLigne(8, 0),
       {"EcnAffInfosEleveInfirmerieMedecin", "M\xC3\xA9" "decin traitant :"}, TPoliceFiche(8, fsBold)},
      {"MedecinTraitant", "TLabel", "PanelMedecin", EmpilerLigne(6, 0).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
       {}, dbl},
      {"Hospitalisation", "TLabel", "PanelDossierMedical", Empiler(2, 8),
       {"EcnAffInfosEleveInfirmerieAutorisationHospitalisation", "Autorisation d'hospitalisation"},
       TPoliceFiche(8, fsBold), clNone, 0, {}, dbl},
      {"PanelVaccinsAllergies", "TPanel", "PanelDossierMedical", Empiler(4, 0).Taille(TPlacement::Reste, 0), {}, {},
       clWhite, 0, plat},
      {"PanelVaccins", "TPanel", "PanelVaccinsAllergies", EmpilerLigne(8, 0).Taille(TPlacement::Reste, 0), {}, {},
       clWhite, 0, plat},
      {"PanelTitreVaccin", "TLabel", "PanelVaccins", Empiler(0, 0),
       {"EcnAffInfosEleveInfirmerieVaccinations", "Vaccinations"}, TPoliceFiche(8, fsBold)},
      {"Vaccins", "TLumStringList", "PanelVaccins", Empiler(2, 0).Taille(TPlacement::Reste, 0), {}, {}, clBtnFace, 0,
       resume, dbl},
      {"PanelAllergies", "TPanel", "PanelVaccinsAllergies", EmpilerLigne(12, 0).Taille(TPlacement::Reste, 0), {}, {},
       clWhite, 0, plat},
      {"PanelTitreAllergie", "TLabel", "PanelAllergies", Empiler(0, 0),
       {"EcnAffInfosEleveInfirmerieAllergies", "Allergies"}, TPoliceFiche(8, fsBold)},
      {"Allergies", "TLumStringList", "PanelAllergies", Empiler(2, 0).Taille(TPlacement::Reste, 0), {}, {}, clBtnFace,
       0, resume, {{"OnDblClick", "DosssierMedicalDblClick"}, {"OnMouseMove", "AllergiesMouseMove"}}},
      {"PanelCommentaire", "TPanel", "PanelDossierMedical", Empiler(4, 8).Taille(TPlacement::Reste, 0), {}, {},
       clWhite, 0, plat},
      {"PanelTitreCommentaire", "TLabel", "PanelCommentaire", Empiler(0, 0),
       {"EcnAffInfosEleveInfirmerieCommentaireReserveInfirmiere", "Commentaire r\xC3\xA9serv\xC3\xA9 \xC3\xA0 l'infirmi\xC3\xA8re"},
       TPoliceFiche(8, fsBold)},
      {"EditCommentaire", "TMemo", "PanelCommentaire", Empiler(2, 0).Taille(TPlacement::Reste, 48), {}, {}, clBtnFace,
       0, {{"ReadOnly", "True"}}, dbl},
      // The visits.
      {"PanelPassageInfirmerie", "TPanel", "PanelEleveInfirmerie",
       Empiler(8, 10).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0, plat},
      {"TitrePassageInfirmerie", "TBCPuceTitre", "PanelPassageInfirmerie", Empiler(0, 1).Taille(TPlacement::Reste, 20),
       {"EcnAffInfosEleveInfirmeriePassageInfirmerie", "Passages \xC3\xA0 l'infirmerie"}, TPoliceFiche(9, fsBold, "Arial")},
      {"PanelDetailPassageInfirmerie", "TPanel", "PanelPassageInfirmerie",
       Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0, plat},
      {"ListePassageInfirmerie", "TLumStringList", "PanelDetailPassageInfirmerie",
       EmpilerLigne(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       {{"DefaultRowHeight", std::to_string(kHauteurLignePassage)}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"}},
       {{"SurSelection", "ListePassageInfirmerieSurSelection"},
        {"SurSuppression", "ListePassageInfirmerieSurSuppression"},
        {"SurAccederInfoFantome", "ListePassageInfirmerieSurAccederInfoFantome"}}},
      {"PanelPassageEleve", "TPanel", "PanelDetailPassageInfirmerie",
       EmpilerLigne(8, 0).Taille(kLargeurDetail, TPlacement::Reste), {}, {}, clWhite, 0, plat},
      {"LabelTitrePassage", "TLabel", "PanelPassageEleve", Empiler(0, 0), {}, TPoliceFiche(8, fsBold)},
  };
  // The detail's four choices: a label, then the combo (and the editor's button for two of them).
  struct TChoix {
    // Label and Combo become control names, Changement a handler name. Bouton is null when the
    // choice has no editor, and the loop below then creates no button.
    const char *Label, *Cle, *Texte, *Combo, *Changement, *Bouton;
  };
  const TChoix choix[] = {
      {"LabelSymptomes", "EcnAffInfosEleveInfirmerieSymptomes", "Sympt\xC3\xB4mes", "CBSymptomes", "CBSymptomesChange", "BtnSymptomes"},
      {"LabelActes", "EcnAffInfosEleveInfirmerieActes", "Actes", "CBActes", "CBActesChange", "BtnActes"},
      {"LabelTypeIntervention", "EcnAffInfosEleveInfirmerieTypeIntervention", "Type d'intervention",
       "CBTypeIntervention", "CBTypeInterventionChange", nullptr},
      {"LabelIssueIntervention", "EcnAffInfosEleveInfirmerieIssueIntervention", "Issue de l'intervention",
       "CBIssueIntervention", "CBIssueInterventionChange", nullptr},
  };
  // A row panel is pushed before the combo and button that name it as parent. The order of the
  // array is therefore also the order of the choices in the detail.
  for (const TChoix& c : choix) {
    d.push_back({c.Label, "TLabel", "PanelPassageEleve", Empiler(6, 0), {c.Cle, c.Texte}});
    // Derived from the combo's name so that it stays unique: CBSymptomes gives
    // PanelLigneCBSymptomes.
    const std::string ligne = std::string("PanelLigne") + c.Combo;
    d.push_back({ligne, "TPanel", "PanelPassageEleve", Empiler(2, 0).Taille(TPlacement::Reste, 22), {}, {}, clWhite, 0,
                 plat});
    // A drop-down list accepts no typed text, so the value sent to the visit comes from one of the
    // items filled in by the constructor.
    d.push_back({c.Combo, "TComboBox", ligne, EmpilerLigne(0, 0).Taille(TPlacement::Reste, 21), {}, {}, clWindow, 0,
                 {{"Style", "csDropDownList"}}, {{"OnChange", c.Changement}}});
    // The click handler's name is built from the button's: BtnActes gives BtnActesClick, which
    // must be a key of the handler table.
    if (c.Bouton)
      d.push_back({c.Bouton, "TButton", ligne, EmpilerLigne(2, 0).Taille(24, 21), {"", "..."}, {}, clNone, 0, {},
                   {{"OnClick", std::string(c.Bouton) + "Click"}}});
  }
  // Pushed after the loop so that the comment comes after the four choices and its memo can take
  // the height they leave.
  d.push_back({"LabelCommentaire2", "TLabel", "PanelPassageEleve", Empiler(6, 0),
               {"EcnAffInfosEleveInfirmerieCommentaire", "Commentaire"}});
  // Read-only because nothing is typed in the memo itself: releasing the mouse on it opens an
  // entry field over the same rectangle.
  d.push_back({"EditCommentairePassage", "TMemo", "PanelPassageEleve",
               Empiler(2, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWindow, 0, {{"ReadOnly", "True"}},
               {{"OnMouseUp", "EditCommentairePassageMouseUp"}}});
  return d;
}

// Built on the first call and then kept, so the registration and the constructor work from the
// same object.
const TDescriptionFiche& DescriptionInfirmerie() {
  static const TDescriptionFiche d = ConstruireDescriptionInfirmerie();
  return d;
}

// Gives the methods behind the event names of the description. A new event needs its entry here as
// well as its string there.
const TGestionnairesFiche& GestionnairesInfirmerie() {
  using F = TFicheAffichageInfosEleveInfirmerie;
  static const TGestionnairesFiche g = {
      {"PanelEleveInfirmerieResize", &F::PanelEleveInfirmerieResize},
      {"BtnMiseAJourDossierMedicalClick", &F::BtnMiseAJourDossierMedicalClick},
      {"DosssierMedicalDblClick", &F::DosssierMedicalDblClick},
      {"AllergiesMouseMove", &F::AllergiesMouseMove},
      {"ListePassageInfirmerieSurSelection", &F::ListePassageInfirmerieSurSelection},
      {"ListePassageInfirmerieSurSuppression", &F::ListePassageInfirmerieSurSuppression},
      {"ListePassageInfirmerieSurAccederInfoFantome", &F::ListePassageInfirmerieSurAccederInfoFantome},
      {"CBSymptomesChange", &F::CBSymptomesChange},
      {"CBActesChange", &F::CBActesChange},
      {"CBTypeInterventionChange", &F::CBTypeInterventionChange},
      {"CBIssueInterventionChange", &F::CBIssueInterventionChange},
      {"BtnSymptomesClick", &F::BtnSymptomesClick},
      {"BtnActesClick", &F::BtnActesClick},
      {"EditCommentairePassageMouseUp", &F::EditCommentairePassageMouseUp},
  };
  return g;
}


}  // namespace

// ---------------------------------------------------------------- the form

TFicheAffichageInfosEleveInfirmerie::TFicheAffichageInfosEleveInfirmerie(TComponent* AOwner) : TForm(AOwner) {
  // Has to come first: the controls looked up by name below are created by this call.
  ConstruireFiche(*this, DescriptionInfirmerie(), GestionnairesInfirmerie());
  // The type given to ControleFiche repeats the class written in the description for that name, so
  // a control whose class changes has to be updated in both places.
  PanelEleveInfirmerie = &ControleFiche<TLumPanel>(*this, "PanelEleveInfirmerie");
  PanelDossierMedical = &ControleFiche<TPanel>(*this, "PanelDossierMedical");
  PanelPassageInfirmerie = &ControleFiche<TPanel>(*this, "PanelPassageInfirmerie");
  PanelCommentaire = &ControleFiche<TPanel>(*this, "PanelCommentaire");
  PanelPassageEleve = &ControleFiche<TPanel>(*this, "PanelPassageEleve");
  TitreDossierMedical = &ControleFiche<TBCPuceTitre>(*this, "TitreDossierMedical");
  TitrePassageInfirmerie = &ControleFiche<TBCPuceTitre>(*this, "TitrePassageInfirmerie");
  BtnMiseAJourDossierMedical = &ControleFiche<TLumSpeedButton>(*this, "BtnMiseAJourDossierMedical");
  MedecinTraitant = &ControleFiche<TLabel>(*this, "MedecinTraitant");
  Hospitalisation = &ControleFiche<TLabel>(*this, "Hospitalisation");
  LabelTitrePassage = &ControleFiche<TLabel>(*this, "LabelTitrePassage");
  Vaccins = &ControleFiche<TLumStringList>(*this, "Vaccins");
  Allergies = &ControleFiche<TLumStringList>(*this, "Allergies");
  ListePassageInfirmerie = &ControleFiche<TLumStringList>(*this, "ListePassageInfirmerie");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");
  EditCommentairePassage = &ControleFiche<TMemo>(*this, "EditCommentairePassage");
  CBSymptomes = &ControleFiche<TComboBox>(*this, "CBSymptomes");
  CBActes = &ControleFiche<TComboBox>(*this, "CBActes");
  CBTypeIntervention = &ControleFiche<TComboBox>(*this, "CBTypeIntervention");
  CBIssueIntervention = &ControleFiche<TComboBox>(*this, "CBIssueIntervention");
  BtnSymptomes = &ControleFiche<TButton>(*this, "BtnSymptomes");
  BtnActes = &ControleFiche<TButton>(*this, "BtnActes");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");

  // The right is read here and kept in the form; refreshes and edits test this copy rather than
  // asking the session again.
  Droit = AvecDroitInfirmerie();
  BtnMiseAJourDossierMedical->SetGlyph(GlyphesCrayon(clNavy));
  // The glyph image is to be read as two pictures side by side, not as one wide picture.
  BtnMiseAJourDossierMedical->SetNumGlyphs(2);
  BtnMiseAJourDossierMedical->SetVisible(Droit);
  for (TBCPuceTitre* t : {TitreDossierMedical, TitrePassageInfirmerie}) {
    t->SetCouleurTrait(clBlack);
    t->SetLargeurTrait(1);
  }
  // The four combos are filled before the first display, because AfficherDetailPassage selects
  // among items that must already be there.
  TUtilitaireAffichageSymptomeMedical::Remplir(*CBSymptomes);
  TUtilitaireAffichageActeMedical::Remplir(*CBActes);
  TUtilitaireAffichageTypeIntervention::Remplir(*CBTypeIntervention);
  TUtilitaireAffichageIssueIntervention::Remplir(*CBIssueIntervention);
  DeclarerListeResume(*Vaccins, true);
  DeclarerListeResume(*Allergies, false);
  // Without it the text that AllergiesMouseMove puts in Hint would not appear.
  Allergies->ShowHint = true;
  DeclarerColonnesPassages();
}

// PassageInfirmerieEdite is shared outside the form. It is reset only when the form being
// destroyed is the registered one, so that another instance going away does not wipe the number in
// use.
TFicheAffichageInfosEleveInfirmerie::~TFicheAffichageInfosEleveInfirmerie() {
  if (FicheAffichageInfosEleveInfirmerie == this) PassageInfirmerieEdite = 0;
}

// The summary's lists: one column, no selection, the rows on the button face; a vaccine row whose
// reminder is past in bold.
void TFicheAffichageInfosEleveInfirmerie::DeclarerListeResume(TLumStringList& liste, bool vaccins) {
  liste.SupprimerColonnes();
  liste.SetLumOptions(SansSelection);
  liste.SetOptions(0);
  liste.Editable = false;
  // The painter keeps the address of the member, not a copy of the lines. AfficherDossierMedical
  // can thus replace the contents and just invalidate the list, without declaring the column
  // again.
  auto* lignes = vaccins ? &lignesVaccins_ : &lignesAllergies_;
  // The width of 500 is provisional; PanelEleveInfirmerieResize fits the column to the list
  // afterwards.
  liste.AjouterColonne(
      vaccins ? "ColVaccin" : "ColAllergie", 500, nullptr, nullptr,
      [lignes](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        TCanvas& c = l->Canvas();
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        // Tested after the background is filled, so a row with no line behind it is still painted,
        // as a blank.
        if (row < 0 || size_t(row) >= lignes->size()) return;
        c.Font.Color = clBlack;
        // Set in both cases, since the canvas may still carry the bold of the row painted before.
        c.Font.Style = (*lignes)[size_t(row)].Gras ? fsBold : 0;
        DessinerTexteCellule(c, r, 2, 1, TexteBaseVersEcran((*lignes)[size_t(row)].Texte), DT_LEFT | DT_SINGLELINE);
      },
      nullptr, "");
}

// Gives each column its callbacks: the title's painter, the creation row's painter, the visit's
// painter and the cell editor. The painters read the form's state when they run, so a change in
// the visits needs a repaint but no new declaration.
void TFicheAffichageInfosEleveInfirmerie::DeclarerColonnesPassages() {
  TLumStringList& l = *ListePassageInfirmerie;
  l.SupprimerColonnes();
  l.SetFixedCols(0);
  l.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
  for (const TColonnePassage& col : kColonnesPassage) {
    const std::string nom = col.Nom;
    // The table's titles are UTF-8, while the default texts given to TexteCleVersEcran elsewhere
    // are single-byte, so the title is converted first. The result is captured by value in the
    // title painter and is not translated again at each paint.
    const std::string titre = TexteCleVersEcran(col.Cle, TexteEcranVersBase(col.Titre).c_str());
    l.AjouterColonne(
        nom, col.Largeur,
        [titre](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreTitreListe(liste, r, titre); },
        [this](TLumStringList* liste, int32_t c, int32_t row, TRect& r, TListLumDrawState) {
          // The creation row has two states. Once a date is validated, it shows that day in the
          // first cell and leaves the others blank until the start time is entered; otherwise it
          // shows the "Nouveau" text.
          if (DatePassageEnCreation != 0) {
            TCanvas& cv = liste->Canvas();
            cv.Brush.Color = clWhite;
            cv.FillRect(r);
            if (c == 0) {
              const TDateDecodee d = DecoderDate(DatePassageEnCreation);
              // Day and month on two digits take five characters, as in 05/09, plus the
              // terminating zero.
              char t[8];
              std::snprintf(t, sizeof t, "%02d/%02d", int(d.Jour), int(d.Mois));
              cv.Font.Color = clNavy;
              DessinerTexteCellule(cv, r, 2, 2, t, DT_CENTER | DT_SINGLELINE);
            }
            return;
          }
          PeindreLigneCreation(liste, c, row, r, TexteCleVersEcran("KorConstNouveau", "Nouveau"));
        },
        [this, nom](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
          TCanvas& c = liste->Canvas();
          const int32_t ligne = row - liste->FixedRows() + 1;
          // Odd lines are white and even ones grey; a selected cell keeps the brush colour it
          // arrives with.
          if (!(etat & gdSelected)) c.Brush.Color = ligne % 2 == 1 ? clWhite : TColor(0xF4F4F4);
          c.FillRect(r);
          c.Font.Style = 0;
          // Makes the line's visit the current record, on which the text functions below depend.
          // If the visit can no longer be read, the cell stays blank.
          if (!LirePassage(PassageDeLigne(ligne))) return;
          // This column draws a tick instead of text, and nothing when the flag is false.
          if (nom == "ColHorsCours") {
            if (PassageInfirmerieCourant().HorsCours)
              DessinerImageCentree(c, r, ImagesCochesEcrans(), 0);
            return;
          }
          std::string texte;
          if (nom == "ColDate") texte = DonnerTexteDatePassage(true);
          else if (nom == "ColHeureDebut") texte = DonnerTexteHeureDepart();
          else if (nom == "ColHeureFin") texte = DonnerTexteHeureRetour();
          else texte = DonnerNomAccompagnateur();
          DessinerTexteCellule(c, r, 3, 2, TexteBaseVersEcran(texte),
                               (nom == "ColAccompagnateur" ? DT_LEFT : DT_CENTER) | DT_SINGLELINE);
        },
        [this](TLumStringList* liste, int32_t c, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
          // The key is handed on with the rest, but EditerCellule does not use it; continuer is
          // the answer it gives back to the list.
          EditerCellule(liste, c, row, touche, continuer);
        },
        titre);
  }
  l.SetDefaultRowHeight(kHauteurLignePassage);
}

// ---------------------------------------------------------------- display

bool TFicheAffichageInfosEleveInfirmerie::LirePassage(uint32_t passage) const {
  // The tests go from cheapest to reading: 0 means no visit, and the record is read only once it
  // is known to exist. After a true result the visit is the current record, as
  // PassageInfirmerieCourant and the Donner and Modifier functions expect.
  return passage != 0 && TablePassageInfirmerie().Existe(passage) &&
         LireArticleXi(TablePassageInfirmerie().Xi(), passage);
}

uint32_t TFicheAffichageInfosEleveInfirmerie::PassageDeLigne(int32_t ligne) const {
  return ligne >= 1 && size_t(ligne) <= Passages.size() ? Passages[size_t(ligne - 1)] : 0;
}

// Several selected lines count as none: the detail then goes blank and its edits stop on the 0.
uint32_t TFicheAffichageInfosEleveInfirmerie::PassageSelectionne() const {
  if (ListePassageInfirmerie->DonnerNombreLignesSelectionnees() != 1) return 0;
  return PassageDeLigne(ListePassageInfirmerie->DonnerLigneSelectionnee(1));
}

// The steps depend on each other: the selection decides the student, the student the record and
// the visits, and the controls are placed last, once captions and visibility are settled.
void TFicheAffichageInfosEleveInfirmerie::Actualiser() {
  Eleves = SelectionElevesInfirmerie();
  // Stays 0 when no student, several students or a student without information is selected. The
  // edits test it, so they do nothing in those three cases.
  Eleve = 0;
  bool sansInformation = false;
  if (Eleves.size() == 1)
    TableEleve().SurReference(Eleves[0], [&] {
      // The function takes no argument and asks about the current student, so it has to run inside
      // SurReference.
      sansInformation = EstEleveSansInformation();
      return true;
    });
  const bool visible = Eleves.size() == 1 && !sansInformation;
  PanelDossierMedical->SetVisible(visible);
  PanelPassageInfirmerie->SetVisible(visible);
  // With both inner panels hidden, the main panel's own caption carries the message: red to ask
  // for a student, blue to say there is nothing to show.
  if (Eleves.size() != 1) {
    PanelEleveInfirmerie->ChangeFont([](TFont& f) { f.Color = clRed; });
    PanelEleveInfirmerie->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve"));
  } else if (sansInformation) {
    PanelEleveInfirmerie->ChangeFont([](TFont& f) { f.Color = clBlue; });
    PanelEleveInfirmerie->SetCaption(
        TexteCleVersEcran("EcnAffInfosEleveIdentAucuneInfoDisponible", "Aucune information disponible"));
  } else {
    // Emptied so that the message of an earlier selection does not remain behind the panels.
    PanelEleveInfirmerie->SetCaption("");
    Eleve = Eleves[0];
  }
  // The hand shows that a double click opens the record, which it does only for a user with the
  // right.
  const TCursor curseur = Droit ? crHandPoint : crDefault;
  for (TControl* c : std::initializer_list<TControl*>{MedecinTraitant, EditCommentaire, Vaccins, Allergies})
    c->Cursor = curseur;
  // Reset before the lookup, and set to 0 as well when the student carries the number of a record
  // that does not exist; the summary is then shown empty.
  FDossierMedical = 0;
  if (Eleve != 0) {
    TableEleve().SurReference(Eleve, [&] {
      FDossierMedical = ExisteDossierMedical(EleveCourant().DossierMedical) ? EleveCourant().DossierMedical : 0;
      return true;
    });
    AfficherDossierMedical();
  }
  // Called even when Eleve is 0, so that the previous student's visits and detail are cleared.
  ActualiserListePassages(true);
  // The controls are placed before the columns are sized, because the resize works from the client
  // widths that this placement produces.
  ReplacerControles(*this);
  PanelEleveInfirmerieResize();
}

void TFicheAffichageInfosEleveInfirmerie::AfficherDossierMedical() {
  const std::string nomEleve = DonnerNomEleveDeReference(Eleve, 3);
  TitreDossierMedical->SetCaption(TexteCleVersEcran("EcnAffInfosEleveInfirmerieDossierMedical", "Dossier m\xE9" "dical") +
                                  " " + TexteCleVersEcran("KorConstDe", "de") + " " + TexteBaseVersEcran(nomEleve));
  // These start empty and are filled only from an existing record, so a student without one does
  // not inherit the texts of the student shown before.
  std::string nom, telephone, commentaire;
  bool hospitalisation = false;
  FAutresAllergies.clear();
  if (FDossierMedical != 0)
    TableDossierMedical().SurReference(FDossierMedical, [&] {
      nom = DonnerNomMedecinDossierMedical();
      telephone = DonnerNoTelephoneMedecinDossierMedical();
      hospitalisation = DonnerHospitalisationAutoriseDossierMedical() != 0;
      commentaire = DonnerCommentaireDossierMedical();
      FAutresAllergies = DonnerCommentaireParentDossierMedical(true);
      return true;
    });
  MedecinTraitant->SetCaption(TexteBaseVersEcran(DonnerTexteMedecinTraitant(nom, telephone)));
  // The label is a fixed text, so its mere presence says that hospitalisation is authorised.
  Hospitalisation->SetVisible(hospitalisation);
  EditCommentaire->SetText(TexteBaseVersEcran(commentaire));
  // An empty comment hides its whole panel; Actualiser places the controls again afterwards to
  // account for it.
  PanelCommentaire->SetVisible(!commentaire.empty());
  // Both vectors are replaced before the row counts are set, so that a repaint finds as many lines
  // as rows.
  lignesVaccins_ = DonnerLignesVaccins(FDossierMedical, MaintenantCalendrier());
  lignesAllergies_ = DonnerLignesAllergies(FDossierMedical, FAutresAllergies);
  Vaccins->SetRowCount(int32_t(lignesVaccins_.size()));
  Allergies->SetRowCount(int32_t(lignesAllergies_.size()));
  Vaccins->InvaliderListe();
  Allergies->InvaliderListe();
}

// With reconstruire, reads the visits again and resets rows, rights and selection; without it,
// repaints the numbers already held, which is enough when neither the order nor the set of visits
// has changed. Both paths end by refreshing the detail.
void TFicheAffichageInfosEleveInfirmerie::ActualiserListePassages(bool reconstruire) {
  TLumStringList& l = *ListePassageInfirmerie;
  if (reconstruire) {
    // The visit is remembered by number, not by line, since the sort may move it. It has to be
    // read before the selection and Passages are emptied, as it is found through both.
    const uint32_t garde = PassageSelectionne();
    l.ViderSelection();
    Passages.clear();
    if (Eleve != 0) {
      std::vector<std::pair<TDateTime, uint32_t>> v;
      ParcourirPassagesInfirmerieDeEleve(Eleve, [&] {
        v.push_back({PassageInfirmerieCourant().HeureDepart, TablePassageInfirmerie().NumeroCourant()});
        return false;
      });
      // Sorts by departure, then by visit number when two departures are equal: visits 7 and 4 at
      // the same time come out as 4, 7.
      std::sort(v.begin(), v.end());
      for (const auto& p : v) Passages.push_back(p.second);
    }
    // Creation, deletion and change go together: all need the right and one displayed student,
    // otherwise the list is for reading only.
    const bool creation = Droit && Eleve != 0;
    l.SetLumOptions(creation ? (AvecCreation | AvecSuppression | AvecModification) : 0);
    l.Editable = creation;
    // One fixed row for the titles, and a second for the creation row when creation is open.
    const int32_t fixes = creation ? 2 : 1;
    // A grid must keep more rows than fixed rows, so the count is raised first: to at least 3
    // before fixing 2. DefinirNombreLignes then sets the number of visits.
    l.SetRowCount(std::max(l.RowCount(), fixes + 1));
    l.SetFixedRows(fixes);
    l.DefinirNombreLignes(int32_t(Passages.size()), 0, 0);
    // A visit that has disappeared is simply not found, and the list is left without a selection.
    if (garde != 0)
      for (size_t i = 0; i < Passages.size(); ++i)
        if (Passages[i] == garde) l.AjouterLigneSelectionnee(int32_t(i + 1));
  }
  l.InvaliderListe();
  AfficherDetailPassage();
}

// Finds the visit in Passages, so a new or moved visit has to be in the rebuilt list before this
// is called. A number that is not there leaves nothing selected and a blank detail.
void TFicheAffichageInfosEleveInfirmerie::SelectionnerPassage(uint32_t passage) {
  TLumStringList& l = *ListePassageInfirmerie;
  l.ViderSelection();
  for (size_t i = 0; i < Passages.size(); ++i)
    if (Passages[i] == passage) {
      l.AjouterLigneSelectionnee(int32_t(i + 1));
      l.RendreSelectionVisible();
    }
  l.InvaliderListe();
  AfficherDetailPassage();
}

void TFicheAffichageInfosEleveInfirmerie::AfficherDetailPassage() {
  // Raised while the controls are filled, so that a change event from a combo is not taken by
  // EnvoyerCombo for a choice of the user and written back.
  dansDetail_ = true;
  const uint32_t passage = PassageSelectionne();
  // Keeps the shared number in step with the selection, 0 included.
  PassageInfirmerieEdite = passage;
  const bool editable = Droit && passage != 0;
  for (TControl* c : std::initializer_list<TControl*>{CBSymptomes, CBActes, CBTypeIntervention, CBIssueIntervention,
                                                      BtnSymptomes, BtnActes, EditCommentairePassage})
    c->SetEnabled(editable);
  // Cleared before the visit is read, so that no selection, or an unreadable visit, leaves nothing
  // of the previous one.
  EditCommentairePassage->SetText("");
  LabelTitrePassage->SetCaption("");
  uint32_t symptome = 0, acte = 0;
  uint8_t type = 0, issue = 0;
  if (LirePassage(passage)) {
    // Copied so that the fields below remain this visit's whatever the domain calls in between do
    // to the current record.
    const TArticlePassageInfirmerie p = PassageInfirmerieCourant();
    LabelTitrePassage->SetCaption(TexteBaseVersEcran(DonnerLibelleDetailPassage()));
    DonnerBornesPassageInfirmerieDuJour(p.HeureDepart, FDebutJournee, FFinJournee);
    symptome = p.NumeroSymptomeMedical;
    acte = p.NumeroActeMedical;
    type = p.TypeIntervention;
    issue = p.IssueIntervention;
    // Without the right the comment stays blank, although the title and the four choices are still
    // shown.
    if (editable) EditCommentairePassage->SetText(TexteBaseVersEcran(DonnerCommentairePassage()));
  }
  // Done outside the test on purpose: when no visit was read, the zeros reset the four combos.
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(symptome, *CBSymptomes);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(acte, *CBActes);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(type, *CBTypeIntervention);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(issue, *CBIssueIntervention);
  dansDetail_ = false;
}

// ---------------------------------------------------------------- the list's edits

void TFicheAffichageInfosEleveInfirmerie::EditerCellule(TLumStringList* liste, int32_t col, int32_t row,
                                                        TypeToucheDeValidation&, bool& continuer) {
  // False unless EditerDateCreation validates a day, the one case where the edit goes on to the
  // next cell.
  continuer = false;
  // col counts from 0 and positions from 1. Going through the position gives the column's own
  // number, the one the enumeration compares.
  const int32_t colonne = liste->DonnerColonneAPosition(col + 1);
  if (!Droit || Eleve == 0) return;
  // A creation goes in two steps, the date and then the start time; the time is refused while no
  // date is pending, and the other cells do nothing on this row.
  if (liste->ModeAction() == ModeCreation) {
    if (colonne == ColDate) EditerDateCreation(liste, col, row, continuer);
    else if (colonne == ColHeureDebut && DatePassageEnCreation != 0) EditerHeureCreation(liste, col, row);
    return;
  }
  const uint32_t passage = PassageDeLigne(row - liste->FixedRows() + 1);
  if (passage == 0) return;
  switch (colonne) {
    case ColDate: EditerDate(liste, col, row, passage); break;
    case ColHeureDebut: EditerHeure(liste, col, row, passage, false); break;
    case ColHeureFin: EditerHeure(liste, col, row, passage, true); break;
    case ColAccompagnateur: EditerAccompagnateur(passage); break;
    case ColHorsCours:
      // Inverts the stored flag, so the visit must be read first: both the old value and the write
      // concern the current record.
      if (LirePassage(passage)) ModifierHorsCoursPassageInfirmerie(!PassageInfirmerieCourant().HorsCours, 0);
      break;
    default: break;
  }
  // A plain repaint is enough here. The date and time edits can change the order, and they rebuild
  // the list themselves.
  ActualiserListePassages(false);
}

// The creation's date: a day that is not worked (or a holiday) is refused and asked again; a
// validated day sets the departure the start cell proposes.
void TFicheAffichageInfosEleveInfirmerie::EditerDateCreation(TLumStringList* liste, int32_t col, int32_t row,
                                                             bool& continuer) {
  // Cleared first, so that giving up below leaves no creation pending and the start cell closed.
  DatePassageEnCreation = 0;
  // A date holds the day in its whole part and the time in its fraction, so rounding down keeps
  // midnight of today: 45000.75, six in the evening, becomes 45000.
  TDateTime date = std::floor(MaintenantCalendrier());
  // Loops until a worked day is given or the entry is cancelled; date keeps the refused day, which
  // is proposed again.
  for (;;) {
    TypeToucheDeValidation touche = tvAucune;
    if (!SaisirDateDansRect(liste, liste->DonnerRectCellule(col, row), true, 0, 0, false, nullptr, touche, date) ||
        (EtatSaisie & esAnnule) != 0)
      return;
    if (EstJourOuvre(true, date)) break;
    InformerPassage("EcnAffInfosEleveInfirmerieSaisieSurJourNonOuvre",
             "Vous ne pouvez pas saisir de passage sur un jour non ouvr\xE9.");
  }
  // The day's limits are needed by the proposal on the next line, and stay in the form for
  // EditerHeureCreation to check the typed time.
  DonnerBornesPassageInfirmerieDuJour(date, FDebutJournee, FFinJournee);
  // Holds both day and time. Being non-zero is also what marks a creation as pending for the
  // painter and for the start cell.
  DatePassageEnCreation = DonnerDepartPropose(date, MaintenantCalendrier(), FDebutJournee, FFinJournee);
  liste->InvaliderLigne(row);
  continuer = true;
}

void TFicheAffichageInfosEleveInfirmerie::EditerHeureCreation(TLumStringList* liste, int32_t col, int32_t row) {
  // The pending value is split: the day is fixed here, and its time becomes the text first
  // proposed for editing.
  const TDateTime jour = std::floor(DatePassageEnCreation);
  std::string texte = TexteHeurePassage(DatePassageEnCreation);
  // An out-of-day time or a clash with another visit asks again with the typed text kept. A
  // cancelled entry, an unreadable time or a failed creation leaves the loop and drops the pending
  // creation.
  for (;;) {
    TypeToucheDeValidation touche = tvAucune;
    if (!SaisirTexteMasqueDansRect(liste, TypeDonneeHeure, liste->DonnerRectCellule(col, row), "", true, false,
                                   nullptr, touche, texte) ||
        (EtatSaisie & esAnnule) != 0)
      break;
    // Both are filled by the check: it derives the return as well as the departure from the single
    // time typed.
    TDateTime depart = 0, retour = 0;
    const THoraireCreationPassage h =
        VerifierHoraireCreationPassage(jour, texte, FDebutJournee, FFinJournee, depart, retour);
    if (h == THoraireCreationPassage::NonValide) {
      InformerPassage("EcnAffInfosEleveInfirmerieHoraireNonValide", "Horaire non valide", false);
      break;
    }
    if (h == THoraireCreationPassage::HorsJournee) {
      InformerPassage("EcnAffInfosEleveInfirmerieHoraireNonValide", "Horaire non valide");
      continue;
    }
    bool existe = false;
    // The comma stores the answer in existe and still returns true to SurReference. The search
    // concerns the current student, hence the call inside it.
    TableEleve().SurReference(Eleve, [&] { return existe = ExistePassageInfirmerieEleveEntre(depart, retour), true; });
    if (existe) {
      InformerPassage("EcnAffInfosEleveInfirmerieExisteDeja", "Un passage \xE0 l'infirmerie existe d\xE9j\xE0 sur cet horaire.");
      continue;
    }
    if (CreerPassageInfirmerie(Eleve, depart, 0)) {
      // Taken straight after the creation, while the new visit is the current record; the return
      // is then written to that same record, as the creation receives only the departure.
      const uint32_t cree = TablePassageInfirmerie().NumeroCourant();
      ModifierHeureRetourPassageInfirmerie(retour, 0);
      // Cleared before the rebuild so that the creation row is painted with its "Nouveau" text
      // again.
      DatePassageEnCreation = 0;
      ActualiserListePassages(true);
      SelectionnerPassage(cree);
      return;
    }
    break;
  }
  // Common exit of an abandoned creation; the repaint removes the pending date from the row.
  DatePassageEnCreation = 0;
  liste->InvaliderListe();
}

void TFicheAffichageInfosEleveInfirmerie::EditerDate(TLumStringList* liste, int32_t col, int32_t row,
                                                     uint32_t passage) {
  if (!LirePassage(passage)) return;
  // The copy keeps the original times for the calculations below, after the entry and its checks
  // have run.
  const TArticlePassageInfirmerie p = PassageInfirmerieCourant();
  TDateTime date = std::floor(p.HeureDepart);
  TypeToucheDeValidation touche = tvAucune;
  // Giving the same day again ends here, without checks or writing.
  if (!SaisirDateDansRect(liste, liste->DonnerRectCellule(col, row), true, 0, 0, false, nullptr, touche, date) ||
      (EtatSaisie & esAnnule) != 0 || std::floor(date) == std::floor(p.HeureDepart))
    return;
  if (!EstJourOuvre(true, date)) {
    InformerPassage("EcnAffInfosEleveInfirmerieSaisieSurJourNonOuvre",
             "Vous ne pouvez pas saisir de passage sur un jour non ouvr\xE9.");
    return;
  }
  // The new day takes over the old time of day: 45000.375, nine in the morning, moved to day 45003
  // gives 45003.375. The return is handled alike, but 0 means no return yet and must stay 0.
  const TDateTime depart = std::floor(date) + (p.HeureDepart - std::floor(p.HeureDepart));
  const TDateTime retour = p.HeureRetour == 0 ? 0 : std::floor(date) + (p.HeureRetour - std::floor(p.HeureRetour));
  // Read again because the clash test and the write work on the current record, which may have
  // moved during the entry.
  if (!LirePassage(passage)) return;
  // Without a return, the period tested shrinks to the single instant of departure.
  if (ExisteAutrePassageInfirmerieEleveEntreSansLecture(depart, retour == 0 ? depart : retour)) {
    Bip();
    AfficherMessage(true,
                    TexteInfirmerie("EcnAffInfosEleveInfirmeriePbModifDate", "Impossible de modifier la date.") + "\r\n" +
                        TexteInfirmerie("EcnAffInfosEleveInfirmerieExisteDeja",
                            "Un passage \xE0 l'infirmerie existe d\xE9j\xE0 sur cet horaire."),
                    "", kmInformation, bmOk);
    return;
  }
  // The return follows only if the departure was accepted, so a refusal does not leave a return on
  // the new day with a departure on the old. The visit is read again between the two writes.
  if (ModifierHeureDepartPassageInfirmerie(true, depart, 0) && retour != 0 && LirePassage(passage))
    ModifierHeureRetourPassageInfirmerie(retour, 0);
  // The visits are sorted by departure, so a new day can move the line; the rebuild comes first
  // and the selection then finds it by number.
  ActualiserListePassages(true);
  SelectionnerPassage(passage);
}

void TFicheAffichageInfosEleveInfirmerie::EditerHeure(TLumStringList* liste, int32_t col, int32_t row,
                                                      uint32_t passage, bool retour) {
  if (!LirePassage(passage)) return;
  // The limits belong to the visit's own day, and have to be set before the entry state built from
  // them.
  DonnerBornesPassageInfirmerieDuJour(PassageInfirmerieCourant().HeureDepart, FDebutJournee, FFinJournee);
  TSaisiePassage s = DebuterSaisiePassage(FDebutJournee, FFinJournee);
  std::string texte = retour ? DonnerTexteHeureRetour() : DonnerTexteHeureDepart();
  // A visit without a return opens on an empty mask, two blanks on each side of the colon.
  if (retour && s.Retour == 0) texte = "  :  ";
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteMasqueDansRect(liste, TypeDonneeHeure, liste->DonnerRectCellule(col, row), "", true, false, nullptr,
                                 touche, texte) ||
      (EtatSaisie & esAnnule) != 0)
    return;
  // The typed text is checked against s, and the accepted time is left in it. Nothing is written
  // to the visit before both refusals below have been ruled out.
  const TResultatHeurePassage r = retour ? SaisirRetourPassage(s, texte) : SaisirDepartPassage(s, texte);
  if (r == rhpNonValide) return InformerPassage("EcnAffInfosEleveInfirmerieHoraireNonValide", "Horaire non valide");
  if (r == rhpHorsLimite)
    return InformerPassage("EcnAffInfosEleveInfirmerieHoraireEnDehorsLimite", "Horaire en dehors des limites autoris\xE9" "es");
  if (!LirePassage(passage)) return;
  // The departure is written only if it differs from the stored one, while a validated return is
  // written in any case.
  if (retour) {
    if (!ModifierHeureRetourPassageInfirmerie(s.Retour, 0))
      InformerPassage("EcnSaisiePassageInfirmeriePbModifHeureFin", "Impossible de modifier l'heure de retour.");
  } else if (s.Depart != PassageInfirmerieCourant().HeureDepart && !ModifierHeureDepartPassageInfirmerie(false, s.Depart, 0)) {
    InformerPassage("EcnSaisiePassageInfirmeriePbModifHeureDebut", "Impossible de modifier l'heure de d\xE9part.");
  }
  ActualiserListePassages(true);
  SelectionnerPassage(passage);
}

// The classmates of the visit's lesson (its group, else its class), else of the class the side
// lists show, else of the student's class that day; the visit's own student is left out and its
// accompanying student chosen first.
void TFicheAffichageInfosEleveInfirmerie::EditerAccompagnateur(uint32_t passage) {
  if (!LirePassage(passage)) return;
  const TArticlePassageInfirmerie p = PassageInfirmerieCourant();
  uint32_t cours = 0, classe = 0, groupe = 0;
  DonnerInfosCoursPassageInfirmerie(cours, classe, groupe);
  // No lesson was found, so both are reset and exactly one is looked for. Exactly one selected
  // class comes first, then exactly one selected group; otherwise the student's class on the
  // visit's date serves.
  if (cours == 0) {
    classe = groupe = 0;
    if (ListesAnnexes[3].Selection.nombre == 1) classe = DonnerElementListeNumeros(ListesAnnexes[3].Selection, 1);
    else if (ListesAnnexes[4].Selection.nombre == 1) groupe = DonnerElementListeNumeros(ListesAnnexes[4].Selection, 1);
    else classe = DonnerClasseDeEleveALaDate(p.NumeroEleve, p.HeureDepart);
  }
  PassageInfirmerieEdite = passage;
  TContexteSelection& contexte = ContexteSelection();
  // The selection context is shared with the chooser. This copy allows the four fields changed
  // below to be put back.
  const TContexteSelection avant = contexte;
  contexte.EleveSaisieMedicale = p.NumeroEleve;
  // Read from the current visit, so that the present choice can be offered first.
  contexte.EleveLieSaisieMedicale = DonnerAccompagnateurPassageCourant();
  // The classmates of the visit's day.
  contexte.Debut = contexte.Fin = std::floor(p.HeureDepart);
  const std::string titre = TexteCleVersEcran("EcnAffInfosEleveInfirmerieSelectionnezUnAccompagnateur",
                                              "S\xE9lectionnez un accompagnateur");
  bool choisi = false;
  {
    // The inner block limits the life of position, which covers the student table just while the
    // chooser runs.
    TTableDomaine::TPosition position(TableEleve());
    choisi = groupe != 0 ? ChoisirElevesDeGroupe(ListePassageInfirmerie, groupe, titre, true)
                         : ChoisirElevesDeClasse(ListePassageInfirmerie, classe, titre, true);
  }
  // Put back before the result is tested, so a cancelled choice restores the context too. Just
  // these four fields are restored, not the whole copy.
  contexte.EleveSaisieMedicale = avant.EleveSaisieMedicale;
  contexte.EleveLieSaisieMedicale = avant.EleveLieSaisieMedicale;
  contexte.Debut = avant.Debut;
  contexte.Fin = avant.Fin;
  if (!choisi) return;
  const uint32_t eleve = DonnerNumeroChoisi();
  // A student cannot accompany himself. The visit is read again since the chooser ran in between;
  // EditerCellule repaints the list afterwards.
  if (eleve != p.NumeroEleve && LirePassage(passage)) ModifierAccompagnateurPassageInfirmerie(eleve, 0);
}

void TFicheAffichageInfosEleveInfirmerie::ListePassageInfirmerieSurSelection(TLumCustomAbstractList*) {
  AfficherDetailPassage();
}

void TFicheAffichageInfosEleveInfirmerie::ListePassageInfirmerieSurSuppression(TLumCustomAbstractList*) {
  const uint32_t passage = PassageSelectionne();
  if (passage == 0 || !Droit) return;
  if (AfficherMessage(true, TexteInfirmerie("KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"), "",
                      kmConfirmation, 3) != reponseOui)
    return;
  // Read after the confirmation, so a visit that vanished while the question was open is not
  // deleted; the list is rebuilt either way.
  if (LirePassage(passage)) SupprimerPassageInfirmerie(false, 0);
  // Emptied before the rebuild, which would otherwise look for the deleted visit in order to
  // select it again.
  ListePassageInfirmerie->ViderSelection();
  ActualiserListePassages(true);
}

std::string TFicheAffichageInfosEleveInfirmerie::ListePassageInfirmerieSurAccederInfoFantome(TLumCustomAbstractList*,
                                                                                           int32_t, int32_t ARow) {
  if (!LirePassage(PassageDeLigne(ARow - ListePassageInfirmerie->FixedRows() + 1))) return {};
  return TexteBaseVersEcran(DonnerTitrePassage());
}

// ---------------------------------------------------------------- the detail

void TFicheAffichageInfosEleveInfirmerie::EnvoyerCombo(TComboBox& combo) {
  // Ignores the changes made while the detail is being filled; only a choice by the user goes on
  // to the visit.
  if (dansDetail_) return;
  const uint32_t passage = PassageSelectionne();
  if (!Droit || !LirePassage(passage)) return;
  const uint32_t valeur = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(combo);
  // The combo is recognised by its address, which decides the field written. The last two values
  // are narrowed to one byte, the size of those fields in the visit.
  if (&combo == CBSymptomes) ModifierSymptomeMedicalPassageInfirmerie(valeur, 0);
  else if (&combo == CBActes) ModifierActeMedicalPassageInfirmerie(valeur, 0);
  else if (&combo == CBTypeIntervention) ModifierTypeInterventionPassageInfirmerie(uint8_t(valeur), 0);
  else ModifierIssueInterventionPassageInfirmerie(uint8_t(valeur), 0);
  // Shows what the visit now holds, so a combo does not keep a value that was not stored.
  AfficherDetailPassage();
}

void TFicheAffichageInfosEleveInfirmerie::CBSymptomesChange(TComponent*) { EnvoyerCombo(*CBSymptomes); }
void TFicheAffichageInfosEleveInfirmerie::CBActesChange(TComponent*) { EnvoyerCombo(*CBActes); }
void TFicheAffichageInfosEleveInfirmerie::CBTypeInterventionChange(TComponent*) { EnvoyerCombo(*CBTypeIntervention); }
void TFicheAffichageInfosEleveInfirmerie::CBIssueInterventionChange(TComponent*) { EnvoyerCombo(*CBIssueIntervention); }

// The symptoms' (or acts') editor: validated, its record becomes the visit's; either way the combo
// is filled again and shows the visit's.
void TFicheAffichageInfosEleveInfirmerie::EditerListeInfirmerie(bool symptomes) {
  // An entry still open is ended first, and a true result gives up the click.
  if (TerminerSaisieEnCours(false) || !Droit) return;
  const uint32_t passage = PassageSelectionne();
  if (passage == 0) return;
  TComboBox& combo = symptomes ? *CBSymptomes : *CBActes;
  // Goes in as the combo's present choice and comes back as the record chosen in the editor.
  uint32_t article = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(combo);
  const bool valide = ChoisirOuEditerInfirmerie(symptomes ? EditeurSymptomes() : EditeurActes(), article);
  // Refilling the combo can raise a change event with a passing value; the flag keeps it from
  // being written to the visit.
  dansDetail_ = true;
  if (symptomes) TUtilitaireAffichageSymptomeMedical::Remplir(combo);
  else TUtilitaireAffichageActeMedical::Remplir(combo);
  dansDetail_ = false;
  // The visit is read again because the editor ran in between, and is changed only if the editor
  // was validated.
  if (valide && LirePassage(passage)) {
    if (symptomes) ModifierSymptomeMedicalPassageInfirmerie(article, 0);
    else ModifierActeMedicalPassageInfirmerie(article, 0);
  }
  AfficherDetailPassage();
}

void TFicheAffichageInfosEleveInfirmerie::BtnSymptomesClick(TComponent*) { EditerListeInfirmerie(true); }
void TFicheAffichageInfosEleveInfirmerie::BtnActesClick(TComponent*) { EditerListeInfirmerie(false); }

void TFicheAffichageInfosEleveInfirmerie::EditCommentairePassageMouseUp(TComponent*, TMouseButton, TShiftState,
                                                                        int32_t, int32_t) {
  if (TerminerSaisieEnCours(false) || !Droit) return;
  const uint32_t passage = PassageSelectionne();
  if (!LirePassage(passage)) return;
  // Taken from the visit rather than from the memo, so editing starts from the stored text.
  std::string texte = TexteBaseVersEcran(DonnerCommentairePassage());
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteRicheDansRect(EditCommentairePassage->Parent(), EditCommentairePassage->BoundsRect(), 1000, false,
                                true, nullptr, touche, texte, Correcteur, false))
    return;
  // The comment's number comes from the visit read again after the entry, not from before it. The
  // text is trimmed first and then converted back to the stored encoding.
  if (LirePassage(passage))
    ModifierCommentairePassageInfirmerie(PassageInfirmerieCourant().NumeroCommentaire,
                                         TexteEcranVersBase(TMethodesChaine::Rogner(texte)), 0);
  AfficherDetailPassage();
}

// ---------------------------------------------------------------- the record

void TFicheAffichageInfosEleveInfirmerie::DosssierMedicalDblClick(TComponent* Sender) {
  // The right and the student are tested first, so a double click that can lead nowhere does not
  // end an entry in progress.
  if (!Droit || Eleve == 0 || TerminerSaisieEnCours(false)) return;
  {
    TTableDomaine::TPosition position(TableEleve());
    // The argument is false when the double click comes from the allergies list and true from the
    // other controls; the update button passes true as well.
    TableEleve().SurReference(Eleve, [&] { return SaisirDossierMedical(Sender != Allergies), true; });
  }
  // A full refresh rather than just the summary: the student may now carry another record number,
  // which Actualiser looks up again.
  Actualiser();
}

void TFicheAffichageInfosEleveInfirmerie::BtnMiseAJourDossierMedicalClick(TComponent*) {
  if (!Droit || Eleve == 0 || TerminerSaisieEnCours(false)) return;
  {
    TTableDomaine::TPosition position(TableEleve());
    TableEleve().SurReference(Eleve, [&] { return SaisirDossierMedical(true), true; });
  }
  Actualiser();
}

void TFicheAffichageInfosEleveInfirmerie::AllergiesMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  const TListCoord c = Allergies->CelluleSouris(X, Y);
  // Below the last allergy the hint is emptied, or the text of the row just left would remain.
  if (c.Y < 0 || size_t(c.Y) >= lignesAllergies_.size()) {
    Allergies->Hint.clear();
    return;
  }
  const std::string texte = TexteBaseVersEcran(lignesAllergies_[size_t(c.Y)].Texte);
  // The painter changes this canvas's font, so the list's own font is set again before measuring.
  Allergies->Canvas().Font = Allergies->Font();
  // The hint is given only for a text that does not fit. The 4 pixels are the margins: in a column
  // 200 wide, a text of 197 gets a hint and one of 196 does not.
  Allergies->Hint = Allergies->Canvas().TextWidth(texte) > Allergies->DonnerLargeurColonneGrille(0) - 4 ? texte : "";
}

void TFicheAffichageInfosEleveInfirmerie::PanelEleveInfirmerieResize() {
  // The summary's two lists share their panel's width; the visits list's accompanying column takes
  // what the others leave.
  for (TLumStringList* l : {Vaccins, Allergies})
    l->DefinirLargeurColonneParNom(l == Vaccins ? "ColVaccin" : "ColAllergie", std::max(50, l->ClientWidth() - 4));
  TLumStringList& l = *ListePassageInfirmerie;
  int32_t autres = 0;
  // Measured on the list rather than taken from the table, so that present widths count. With the
  // declared ones the sum is 60 + 45 + 45 + 30 = 180.
  for (const TColonnePassage& c : kColonnesPassage)
    if (std::string(c.Nom) != "ColAccompagnateur") autres += l.DonnerLargeurColonneParNom(c.Nom);
  // A row takes its 18 pixels plus one for the line, so 20 rows need 380.
  const int32_t lignes = l.RowCount() * (kHauteurLignePassage + 1);
  // Room for the scroll bar is kept back only when the rows exceed the visible height.
  const int32_t barre = lignes > l.ClientHeight() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  // Five columns are bordered by six lines. With 500 pixels, 180 for the others, lines of 1 and no
  // scroll bar, 314 remain; the column does not go below 70, even if the total then exceeds the
  // list.
  l.DefinirLargeurColonneParNom("ColAccompagnateur",
                                std::max(70, l.ClientWidth() - autres - 6 * l.ListLineWidth() - barre));
}

// ---------------------------------------------------------------- activation

void AfficherInfirmerie(TWinControl* Parent) {
  if (InfirmerieAffichee || Parent == nullptr) return;
  InfirmerieAffichee = true;
  CreerFicheMemorisee(FicheAffichageInfosEleveInfirmerie);
  TFicheAffichageInfosEleveInfirmerie& f = *FicheAffichageInfosEleveInfirmerie;
  // Hidden while it changes parent, so that the move is not seen half done.
  f.PanelEleveInfirmerie->Hide();
  // Only the panel goes into the host; the form still holds the controls and the handlers.
  DockerEmpile(f, *f.PanelEleveInfirmerie, *Parent, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelEleveInfirmerie->Show();
  ReplacerControles(f);
  f.Actualiser();
}

void ActualiserInfirmerie() {
  // Can be called whether or not the page is displayed; it does nothing when it is not.
  if (!InfirmerieAffichee || FicheAffichageInfosEleveInfirmerie == nullptr) return;
  FicheAffichageInfosEleveInfirmerie->Actualiser();
}

void MasquerInfirmerie() {
  if (!InfirmerieAffichee) return;
  TFicheAffichageInfosEleveInfirmerie* f = FicheAffichageInfosEleveInfirmerie;
  if (f != nullptr) {
    f->PanelEleveInfirmerie->Hide();
    // The panel goes back under its own form before the form is released, so the host's parent is
    // not left holding a control that is about to disappear.
    DockerEmpile(*f, *f->PanelEleveInfirmerie, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelEleveInfirmerie->Show();
    // The visit numbers and the shared edited visit are dropped before the release, so nothing
    // refers to a visit of a page no longer shown.
    f->Passages.clear();
    PassageInfirmerieEdite = 0;
    LibererFicheMemorisee(FicheAffichageInfosEleveInfirmerie);
  }
  // Lowered even if no form was found, so that the page can be displayed again.
  InfirmerieAffichee = false;
}

// Connects the page to the application: it registers the form's description and installs the three
// hooks through which the host shows, hides and refreshes the page. It has to run before the host
// uses those hooks.
void InitialiserAffichageInfosEleveInfirmerie() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveInfirmerie", DescriptionInfirmerie(), GestionnairesInfirmerie());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageInfirmerieEleve.Afficher.Installer("EcnAffInfosEleveInfirmerie", AfficherInfirmerie);
  c.PageInfirmerieEleve.Masquer.Installer("EcnAffInfosEleveInfirmerie", MasquerInfirmerie);
  // The hook passes a flag that this page ignores: a refresh here goes through the whole of
  // Actualiser.
  c.PageInfirmerieEleve.Actualiser.Installer("EcnAffInfosEleveInfirmerie", [](bool) { ActualiserInfirmerie(); });
}

}  // namespace korvale
