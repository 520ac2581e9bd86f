/*
 * Runs the class diary page: a week grid on one side and, on the other, the selected course's
 * content, attachments, homework and publication. Choosing a course, a week or a teacher leads to
 * AfficherCoursCahier, which finds the content record and refreshes the controls from the base.
 * Edits go the other way: a handler checks Modifiable, gets or creates the record through
 * ContenuPourSaisie, writes, then redraws from the base. The selected course and the two work
 * tables are globals that the drawing callbacks and handlers share. Pending description text must
 * be stored before the course or the week changes, because the write goes to the current ones.
 */
#include "screens/orientation/EcnAffSaisieCahier.h"

#include <algorithm>
#include <cmath>

#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnDomaine.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnCategorieCahier.h"
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"
#include "screens/people/KorGrilleBase.h"
#include "screens/people/KorJourneeCours.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

// Gates the selection hook and ActualiserSaisieCahier: both do nothing while it is false, so
// AfficherSaisieCahier sets it before it refreshes.
bool SaisieCahierAffichee = false;
uint32_t CoursCahier = 0;
// The course last shown, compared with the grid's selection to tell a real change from a repeated
// notification. It goes back to 0 when the page is hidden, so that the next selection counts as
// new.
uint32_t DernierCoursCahier = 0;
TDateTime DateCoursCahier = 0;
// 1 labels the courses by subject, 0 by class. It also decides whether the workload button looks
// at one teacher's homework or passes 0 for the teacher.
uint8_t AffichageCahierParMatiere = 0;
// Matters to the page title for a connected teacher: 1 gives the teacher's own diary, another
// value the consultation title. It is also one of the facts given to the rules on modification and
// publication.
uint8_t ModeSaisieCahierProfesseur = 0;
TTableDocumentsContenu TableDocumentsContenu;
// The homework list as drawn, title rows included: entry i is shown on list row i + 1, since row 0
// holds the column titles.
TTableLignesTAF TableLignesTAF;
TFicheAffSaisieCahier* FicheAffSaisieCahier = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffSaisieCahier);

namespace {

// Rows of a labelled line: a caption over a strip.
TLigneFiche PanneauCahier(const std::string& nom, const std::string& parent, TPlacement p) {
  return {nom, "TPanel", parent, p, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}

// The control names here are a contract with the constructor, which looks the controls up by the
// same strings, and the handler names one with GestionnairesSaisieCahier. The compiler checks
// neither, so a rename must be made on both sides. Captions are UTF-8, unlike the default texts
// given to TexteCleVersEcran, which use one byte per accented letter. Literals are split after an
// escape such as \xA9 when the next letter is a hexadecimal digit (c, d, e), which the escape
// would otherwise swallow.
const TDescriptionFiche& DescriptionSaisieCahier() {
  static const TDescriptionFiche description = [] {
    const int32_t R = TPlacement::Reste;
    TDescriptionFiche d = {
        {"FicheAffSaisieCahier", "TForm", "", Bornes(0, 0, 1000, 640), {"", "Cahier de textes"},
         TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
        {"PanelFond", "TPanel", "", Empiler(0, 0).Taille(R, R), {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
        // The title line: the screen's title and the date chooser.
        PanneauCahier("PanelTitre", "PanelFond", Empiler(0, 0).Taille(R, 28)),
        {"LAbelTitreAffichage", "TLabel", "PanelTitre", EmpilerLigne(4, 6).Centrer(), {"", "Cahier de textes"},
         TPoliceFiche(10, fsBold, "Arial")},
        PanneauCahier("Panel4", "PanelTitre", EmpilerLigne(10, 3).Taille(110, 22)),
        {"SaisieDate", "TDateTimePicker", "Panel4", Empiler(0, 0).Taille(R, R), {}, {}, clNone, 0, {},
         {{"OnCloseUp", "SaisieDateCloseUp"}}},
        // The courses labelled by subject (with their teachers) or by class.
        PanneauCahier("PanelBoutonsAffichage", "PanelTitre", EmpilerLigne(10, 3).Taille(110, 22)),
        {"CBParMatiere", "TCheckBox", "PanelBoutonsAffichage", Empiler(2, 0).Taille(R, 18),
         {"EcnAffSaisieCahierParMatiere", "Par mati\xC3\xA8re"}, {}, clNone, 0, {}, {{"OnClick", "CBParMatiereClick"}}},
        // The teacher whose week grid is shown.
        PanneauCahier("PanelNomProfesseur", "PanelTitre", EmpilerLigne(10, 3).Taille(R, 22)),
        {"LabelProfesseur", "TLabel", "PanelNomProfesseur", EmpilerLigne(0, 4).Centrer(),
         {"EcnAffSaisieCahierProfesseur", "Professeur"}},
        {"CBChoixCombo", "TComboBox", "PanelNomProfesseur", EmpilerLigne(4, 0).Taille(180, 21), {}, {}, clWhite, 0,
         {{"Style", "csDropDownList"}}, {{"OnChange", "CBChoixComboChange"}}},
        // The week strip.
        PanneauCahier("PanelDomaineG", "PanelFond", Empiler(0, 0).Taille(R, 40)),
        PanneauCahier("PanelDomaine", "PanelDomaineG", Empiler(0, 0).Taille(R, R)),
        // The week grid with its navigation, beside the course's detail.
        PanneauCahier("PanelCorps", "PanelFond", Empiler(4, 0).Taille(R, R)),
        PanneauCahier("PanelGrilleEtNavigation", "PanelCorps", EmpilerLigne(0, 0).Taille(R, R)),
        PanneauCahier("PanelGrille", "PanelGrilleEtNavigation", Empiler(0, 0).Taille(R, R)),
        PanneauCahier("PanelGrilleLUMProf", "PanelGrille", Empiler(0, 0).Taille(R, R)),
        {"GrilleCahier", "TGrilleZoom", "PanelGrilleLUMProf", Empiler(0, 0).Taille(R, R), {}, {}, clNone, 0,
         {{"ModeAffichage", "3"}}},
        PanneauCahier("PanelNavigation", "PanelGrilleEtNavigation", Empiler(4, 0).Taille(R, 28)),
        PanneauCahier("PanelEcartNavigation1", "PanelNavigation", EmpilerLigne(0, 2).Taille(R, 24)),
        {"BtnPrecedent", "TButton", "PanelNavigation", EmpilerLigne(0, 2).Taille(120, 24),
         {"EcnAffSaisieCahierCoursPrecedent", "cours pr\xC3\xA9" "c\xC3\xA9" "dent"}, {}, clNone, 0, {},
         {{"OnClick", "BtnPrecedentClick"}}},
        {"BtnSuivant", "TButton", "PanelNavigation", EmpilerLigne(20, 2).Taille(120, 24),
         {"EcnAffSaisieCahierCoursSuivant", "cours suivant"}, {}, clNone, 0, {}, {{"OnClick", "BtnSuivantClick"}}},
        PanneauCahier("PanelEcartNavigation2", "PanelNavigation", EmpilerLigne(0, 2).Taille(R, 24)),
        PanneauCahier("PanelDetailCDT", "PanelCorps", EmpilerLigne(6, 0).Taille(400, R)),
        {"PanelTitreCahier", "TPanel", "PanelDetailCDT", Empiler(0, 0).Taille(R, 22), {}, TPoliceFiche(8, fsBold, "Arial"),
         clNone, 0, {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}},
        {"BtnInfosDiverses", "TButton", "PanelTitreCahier", Aligner(alRight, 22), {"", "i"}, {}, clNone, 0, {},
         {{"OnClick", "BtnInfosDiversesClick"}}},
        // The course's content.
        {"GroupBoxCDT", "TGroupBox", "PanelDetailCDT", Empiler(4, 0).Taille(R, 0), {"EcnAffSaisieCahierContenu", "Contenu"}},
        PanneauCahier("LumPanel1", "GroupBoxCDT", Empiler(16, 4).Taille(R, 38)),
        PanneauCahier("PanelTitreCDT", "LumPanel1", EmpilerLigne(0, 0).Taille(R, 38)),
        {"LabelTitre", "TLabel", "PanelTitreCDT", Empiler(0, 0).Taille(R, 15), {"EcnAffSaisieCahierTitre", "Titre"}},
        PanneauCahier("PanelDetailTitreCDT", "PanelTitreCDT", Empiler(1, 0).Taille(R, 21)),
        {"EditTitre", "TPanel", "PanelDetailTitreCDT", Empiler(0, 0).Taille(R, R), {}, {}, clWhite, 0,
         {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}, {{"OnClick", "EditTitreClick"}}},
        PanneauCahier("PanelCategorie", "LumPanel1", EmpilerLigne(2, 0).Taille(130, 38)),
        {"LabelCategorie", "TLabel", "PanelCategorie", Empiler(0, 0).Taille(R, 15),
         {"EcnAffSaisieCahierCategorie", "  Cat\xC3\xA9gorie"}},
        PanneauCahier("PanelDetailCategorie", "PanelCategorie", Empiler(1, 0).Taille(R, 21)),
        {"CBCategorie", "TComboBox", "PanelDetailCategorie", EmpilerLigne(0, 0).Taille(R, 21), {}, {}, clWhite, 0,
         {{"Style", "csDropDownList"}}, {{"OnChange", "CBCategorieChange"}}},
        {"BtnCategorieCDT", "TButton", "PanelDetailCategorie", EmpilerLigne(1, 0).Taille(20, 21), {"", "..."}, {}, clNone,
         0, {}, {{"OnClick", "BtnCategorieCDTClick"}}},
        PanneauCahier("PanelContenu", "GroupBoxCDT", Empiler(4, 4).Taille(R, 22)),
        {"LabelContenu", "TLabel", "PanelContenu", EmpilerLigne(0, 0).Centrer(), {"EcnAffSaisieCahierDescription", " Description"}},
        PanneauCahier("PanelEcartContenu", "PanelContenu", EmpilerLigne(0, 0).Taille(R, 20)),
        {"BtnSaveContenu", "TButton", "PanelContenu", EmpilerLigne(0, 0).Taille(150, 22),
         {"EcnAffSaisieCahierValiderModifications", "Valider les modifications"}, {}, clNone, 0, {},
         {{"OnClick", "BtnSaveContenuClick"}}},
        PanneauCahier("PanelMemo", "GroupBoxCDT", Empiler(2, 4).Taille(R, 64)),
        {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
        {"MemoContenu", "TMemoOrthographe", "PanelMemo", Empiler(0, 0).Taille(R, R), {}, {}, clWhite, 0,
         {{"WantReturns", "True"}}, {{"OnChange", "MemoContenuChange"}, {"OnKeyDown", "MemoContenuKeyDown"}}},
        PanneauCahier("PanelPieceJointe", "GroupBoxCDT", Empiler(4, 4).Taille(R, 22)),
        {"BtnPieceJointe", "TButton", "PanelPieceJointe", EmpilerLigne(0, 0).Taille(22, 22), {"", "+"}, {}, clNone, 0, {},
         {{"OnClick", "BtnPieceJointeClick"}}},
        {"LabelPieceJointe", "TLabel", "PanelPieceJointe", EmpilerLigne(4, 0).Centrer(),
         {"EcnAffSaisieCahierPiecesJointes", "Pi\xC3\xA8" "ces jointes"}},
        {"ListePieceJointe", "TPanel", "PanelPieceJointe", EmpilerLigne(4, 0).Taille(R, 22), {}, {}, clWhite, 0,
         {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}},
        PanneauCahier("PanelSiteInternet", "GroupBoxCDT", Empiler(2, 4).Taille(R, 22).EcartApres(4)),
        {"BtnSiteInternet", "TButton", "PanelSiteInternet", EmpilerLigne(0, 0).Taille(22, 22), {"", "+"}, {}, clNone, 0,
         {}, {{"OnClick", "BtnSiteInternetClick"}}},
        {"LabelSiteInternet", "TLabel", "PanelSiteInternet", EmpilerLigne(4, 0).Centrer(),
         {"EcnAffSaisieCahierSitesInternet", "Sites internet "}},
        {"ListeSiteInternet", "TPanel", "PanelSiteInternet", EmpilerLigne(4, 0).Taille(R, 22), {}, {}, clWhite, 0,
         {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}},
        // The homework given in the course.
        PanneauCahier("PanelListeTAF", "PanelDetailCDT", Empiler(4, 0).Taille(R, 140)),
        PanneauCahier("PanelTitreTAF", "PanelListeTAF", Empiler(0, 0).Taille(R, 22)),
        {"LabelTitreTAF", "TLabel", "PanelTitreTAF", EmpilerLigne(0, 0).Centrer(), {}, TPoliceFiche(8, fsBold, "Arial")},
        PanneauCahier("PanelEcart3", "PanelTitreTAF", EmpilerLigne(0, 0).Taille(R, 20)),
        {"btnChargeTravClass", "TButton", "PanelTitreTAF", EmpilerLigne(0, 0).Taille(150, 22),
         {"EcnAffSaisieCahierChargeTravail", "Travail de la classe"}, {}, clNone, 0, {},
         {{"OnClick", "btnChargeTravClassClick"}}},
        {"ListeTAF", "TLumStringList", "PanelListeTAF", Empiler(2, 0).Taille(R, R), {}, {}, clWhite, 0,
         {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "17"}, {"ScrollBars", "ssVertical"}},
         {{"OnMouseUp", "ListeTAFMouseUp"}, {"OnMouseMove", "ListeTAFMouseMove"}}},
        {"PopupCreationElementTAF", "TPopupMenu", ""},
        // The publication.
        PanneauCahier("PanelPublication", "PanelDetailCDT", Empiler(4, 0).Taille(R, 44)),
        PanneauCahier("PanelExplicationPublie", "PanelPublication", EmpilerLigne(0, 0).Taille(R, 44)),
        {"LabelPublication", "TLabel", "PanelExplicationPublie", Empiler(0, 0).Taille(R, R),
         {"EcnAffSaisieCahierExplicationPublication",
          "Par d\xC3\xA9" "faut les cahiers de texte sont publi\xC3\xA9s au jour le jour, vous pouvez forcer la "
          "publication en cochant la case ci-contre."},
         {}, clNone, 0, {{"WordWrap", "True"}}},
        PanneauCahier("PanelImage", "PanelPublication", EmpilerLigne(4, 0).Taille(24, 44)),
        {"BtnPublie", "TPanel", "PanelImage", Empiler(11, 1).Taille(22, 22), {}, {}, clSilver, 0, {{"BevelOuter", "bvLowered"}}},
        PanneauCahier("LumPanel2", "PanelPublication", EmpilerLigne(4, 0).Taille(70, 44)),
        {"CBPublie", "TCheckBox", "LumPanel2", Empiler(12, 0).Taille(R, 20), {"EcnAffSaisieCahierPublie", "Publi\xC3\xA9"},
         {}, clNone, 0, {}, {{"OnClick", "CBPublieClick"}}},
    };
    return d;
  }();
  return description;
}

using FSC = TFicheAffSaisieCahier;
const TGestionnairesFiche& GestionnairesSaisieCahier() {
  // Binds the handler names used in the description to the methods. A new event needs both its
  // name in the description and its line here.
  static const TGestionnairesFiche gestionnaires = {
      {"BtnPrecedentClick", &FSC::BtnPrecedentClick},
      {"BtnSuivantClick", &FSC::BtnSuivantClick},
      {"CBPublieClick", &FSC::CBPublieClick},
      {"SaisieDateCloseUp", &FSC::SaisieDateCloseUp},
      {"MemoContenuChange", &FSC::MemoContenuChange},
      {"MemoContenuKeyDown", &FSC::MemoContenuKeyDown},
      {"BtnSaveContenuClick", &FSC::BtnSaveContenuClick},
      {"EditTitreClick", &FSC::EditTitreClick},
      {"CBCategorieChange", &FSC::CBCategorieChange},
      {"BtnCategorieCDTClick", &FSC::BtnCategorieCDTClick},
      {"BtnPieceJointeClick", &FSC::BtnPieceJointeClick},
      {"BtnSiteInternetClick", &FSC::BtnSiteInternetClick},
      {"ListeTAFMouseUp", &FSC::ListeTAFMouseUp},
      {"ListeTAFMouseMove", &FSC::ListeTAFMouseMove},
      {"btnChargeTravClassClick", &FSC::btnChargeTravClassClick},
      {"BtnInfosDiversesClick", &FSC::BtnInfosDiversesClick},
      {"CBChoixComboChange", &FSC::CBChoixComboChange},
      {"CBParMatiereClick", &FSC::CBParMatiereClick},
  };
  return gestionnaires;
}

// The width of a text in a control's font.
int32_t LargeurTexteCahier(const TControl& controle, const std::string& texte) {
  // One bitmap serves all the calls, so the font has to be set again before each measure: the
  // previous call may have left another control's font. Being shared and static, it ties the
  // function to the main thread.
  static TBitmap mesure(1, 1);
  mesure.Canvas().Font = controle.Font();
  return mesure.Canvas().TextWidth(texte);
}

// A text shown by a panel (UTF-8): whole when it fits, else cut to the panel's width less 10
// pixels with "...", the whole text then its hint.
void AfficherTexteCoupe(TPanel& panneau, const std::string& texte) {
  // The test uses the full width while the cut leaves 10 pixels free. In a panel of 200 pixels, a
  // text of 195 is shown whole and one of 205 is cut to fit 190.
  const bool coupe = LargeurTexteCahier(panneau, texte) > panneau.Width();
  // The hint receives the whole text even when nothing is cut. ActualiserBullesCahier reads it
  // back to cut the text again after a change of width, which the caption, possibly shortened,
  // would not allow.
  panneau.Hint = texte;
  panneau.ShowHint = coupe;
  std::string affiche = texte;
  if (coupe) {
    static TBitmap mesure(1, 1);
    mesure.Canvas().Font = panneau.Font();
    TBCEcrireTexte::TronquerTexte(affiche, &mesure.Canvas(), panneau.Width() - 10, "...");
  }
  panneau.SetCaption(affiche);
}

// A control's hint: its own text, shown only when wider than the control.
void BulleSiCoupe(TControl& controle, const std::string& texte) {
  controle.Hint = texte;
  controle.ShowHint = LargeurTexteCahier(controle, texte) > controle.Width();
}

// The week of the school year holding a date (from 1).
int32_t SemaineDeDateCahier(TDateTime date) {
  // Days 0 to 6 after the start give week 1, day 7 gives week 2. The floor matters for earlier
  // dates: the day before the start gives floor(-1/7) + 1 = 0, where a plain cast would round
  // towards zero and answer week 1.
  const double debut = LireGrilleBase().DebutPremiereSemaine;
  return static_cast<int32_t>(std::floor((date - debut) / 7)) + 1;
}

// A week outside 1 to 52 gives an empty domain rather than an error. DefinirDomaineCahier then
// sets the grid on week 1 through its std::max, while FDomaine itself stays empty.
TypeDomaineHebdomadaire DomaineDeSemaine(int32_t semaine) {
  TypeDomaineHebdomadaire d;
  if (semaine >= 1 && semaine <= 52) d.Ajouter(semaine);
  return d;
}

}  // namespace

// The controls must be built before the lookups that follow, since each pointer is found by its
// name in the description. The pointers belong to the form's control tree: the form does not
// delete them itself. The list columns and the two combos are filled last, once their controls are
// known.
TFicheAffSaisieCahier::TFicheAffSaisieCahier(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisieCahier(), GestionnairesSaisieCahier());
  PanelFond = &ControleFiche<TPanel>(*this, "PanelFond");
  PanelDomaine = &ControleFiche<TPanel>(*this, "PanelDomaine");
  PanelTitreCahier = &ControleFiche<TPanel>(*this, "PanelTitreCahier");
  PanelDetailCDT = &ControleFiche<TPanel>(*this, "PanelDetailCDT");
  PanelListeTAF = &ControleFiche<TPanel>(*this, "PanelListeTAF");
  PanelPublication = &ControleFiche<TPanel>(*this, "PanelPublication");
  PanelExplicationPublie = &ControleFiche<TPanel>(*this, "PanelExplicationPublie");
  PanelPieceJointe = &ControleFiche<TPanel>(*this, "PanelPieceJointe");
  PanelSiteInternet = &ControleFiche<TPanel>(*this, "PanelSiteInternet");
  ListePieceJointe = &ControleFiche<TPanel>(*this, "ListePieceJointe");
  ListeSiteInternet = &ControleFiche<TPanel>(*this, "ListeSiteInternet");
  EditTitre = &ControleFiche<TPanel>(*this, "EditTitre");
  BtnPublie = &ControleFiche<TPanel>(*this, "BtnPublie");
  PanelCategorie = &ControleFiche<TPanel>(*this, "PanelCategorie");
  LAbelTitreAffichage = &ControleFiche<TLabel>(*this, "LAbelTitreAffichage");
  LabelTitreTAF = &ControleFiche<TLabel>(*this, "LabelTitreTAF");
  GroupBoxCDT = &ControleFiche<TGroupBox>(*this, "GroupBoxCDT");
  BtnPrecedent = &ControleFiche<TButton>(*this, "BtnPrecedent");
  BtnSuivant = &ControleFiche<TButton>(*this, "BtnSuivant");
  BtnSaveContenu = &ControleFiche<TButton>(*this, "BtnSaveContenu");
  BtnPieceJointe = &ControleFiche<TButton>(*this, "BtnPieceJointe");
  BtnSiteInternet = &ControleFiche<TButton>(*this, "BtnSiteInternet");
  BtnCategorieCDT = &ControleFiche<TButton>(*this, "BtnCategorieCDT");
  btnChargeTravClass = &ControleFiche<TButton>(*this, "btnChargeTravClass");
  CBCategorie = &ControleFiche<TComboBox>(*this, "CBCategorie");
  CBChoixCombo = &ControleFiche<TComboBox>(*this, "CBChoixCombo");
  CBParMatiere = &ControleFiche<TCheckBox>(*this, "CBParMatiere");
  BtnInfosDiverses = &ControleFiche<TButton>(*this, "BtnInfosDiverses");
  MemoContenu = &ControleFiche<TMemoOrthographe>(*this, "MemoContenu");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  // Looked up with a cast that may give null, unlike the references above, which is why
  // ListeTAFMouseUp tests the pointer before it opens the menu.
  PopupCreationElementTAF = dynamic_cast<TPopupMenu*>(FindComponent("PopupCreationElementTAF"));
  // The description is checked as typed for a user with the right to the checker, live as the
  // user's preference says.
  if (AvecDroitCorrecteurOrthographique()) {
    MemoContenu->SetCorrecteur(Correcteur);
    MemoContenu->SetLiveSpelling(ReglagesPreferences().CorrectionAutomatique);
  }
  CBPublie = &ControleFiche<TCheckBox>(*this, "CBPublie");
  ListeTAF = &ControleFiche<TLumStringList>(*this, "ListeTAF");
  FGrille = &ControleFiche<TGrilleZoom>(*this, "GrilleCahier");

  TLumStringList& l = *ListeTAF;
  // The columns are declared in code because each one draws itself. Their names ("ColDate",
  // "ColDescription", "ColDocAttache", "ColSiteAttache") are used again by DisposerSaisieCahier,
  // AjusterLignesEtColonnesTAF and CompterLignesDescription to set or read widths.
  l.SupprimerColonnes();
  const auto titre = [](const char* cle, const char* defaut) {
    // Captures the two pointers and not the characters, and runs long after the constructor has
    // returned. Callers must therefore pass string literals or texts that outlive the list.
    return [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      DessinerTexteCellule(liste->Canvas(), r, 2, 2, TexteCleVersEcran(cle, defaut), DT_CENTER | DT_SINGLELINE);
    };
  };
  // A row's cell: the work record of the row (none for the title and the empty rows).
  const auto ligne = [](int32_t row) -> const TLigneTAF* {
    // List row 1 is entry 0 of the table. The upper bound matters because the list can have more
    // rows than the table has entries, for instance the two rows set before an empty table is
    // filled.
    return row >= 1 && size_t(row) <= TableLignesTAF.size() ? &TableLignesTAF[size_t(row - 1)] : nullptr;
  };
  // Builds the drawing of both document columns: true walks the row's files, false its web sites.
  // The row finder is captured by value since the returned function outlives the constructor.
  const auto documents = [ligne](bool fichiers) {
    return [ligne, fichiers](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Brush.Color = clWhite;
      c.FillRect(r);
      const TLigneTAF* t = ligne(row);
      if (!t) return;
      // One document per text line, each a default row height below the previous one. The row
      // itself is made tall enough by AjusterLignesEtColonnesTAF from NombreLignes.
      const int32_t h = liste->DefaultRowHeight();
      int32_t y = r.Top;
      for (uint32_t d : fichiers ? t->Fichiers : t->Sites) {
        // The table of rows holds document numbers taken when it was filled. A document that has
        // gone since is skipped before y advances, so it leaves no gap.
        if (!TableDocumentJoint().Existe(d)) continue;
        const TArticleDocumentJoint a = CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), d);
        DessinerTexteCelluleTransparent(c, Rect(r.Left, y, r.Right, y + h), 2, 1, TexteBaseVersEcran(a.LibellePublie.Lire()),
                                        DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
        y += h;
      }
    };
  };
  l.AjouterColonne("ColDate", 40, titre("EcnAffSaisieCahierPourLe", "Pour le"), nullptr,
                   [ligne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                     const TLigneTAF* t = ligne(row);
                     // Title rows and homework without a date get an empty cell. Otherwise the
                     // first five characters of the short date are kept, which leaves the column
                     // narrow.
                     const std::string texte =
                         t && t->Titre == 0 && t->Date > 0 ? DateCourteVersTexte(t->Date).substr(0, 5) : std::string();
                     DessinerTexteCellule(liste->Canvas(), r, 2, 1, texte, DT_CENTER | DT_TOP | DT_SINGLELINE);
                   },
                   nullptr, "");
  l.AjouterColonne("ColDescription", 200, titre("EcnAffSaisieCahierTravailAFaire", "Travail \xE0 faire"), nullptr,
                   [ligne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                     const TLigneTAF* t = ligne(row);
                     TCanvas& c = liste->Canvas();
                     // A title row spans no homework: it shows the heading of its kind, 1 or
                     // another, on a grey ground in bold, and returns before the lookup below.
                     if (t && t->Titre == 1) {
                       c.Brush.Color = clBtnFace;
                       c.Font.Style = fsBold;
                       DessinerTexteCellule(c, r, 2, 1,
                                            t->Genre == 1 ? TexteCleVersEcran("EcnAffSaisieCahierGenre1", "Travail \xE0 faire")
                                                          : TexteCleVersEcran("EcnAffSaisieCahierGenre2", "Autre travail"),
                                            DT_LEFT | DT_SINGLELINE);
                       return;
                     }
                     std::string texte;
                     // The search comes first because the text is then read from the table's
                     // current record. A homework that cannot be found leaves an empty cell.
                     // Reading at drawing time means the list shows the base's text and not a
                     // copy.
                     if (t && RechercherTravailAFaire(TableTravailAFaire().DonnerIdent(t->TravailAFaire)))
                       texte = TexteBaseVersEcran(DonnerTexteTravailAFaireCourant());
                     DessinerTexteCellule(c, r, 2, 1, texte, DT_LEFT | DT_TOP | DT_WORDBREAK);
                   },
                   nullptr, "");
  l.AjouterColonne("ColDocAttache", 100, titre("EcnAffSaisieCahierFichiers", "Fichiers"), nullptr, documents(true), nullptr,
                   "");
  l.AjouterColonne("ColSiteAttache", 100, titre("EcnAffSaisieCahierSites", "Sites"), nullptr, documents(false), nullptr, "");

  // Both combos are filled after the controls are bound. DefinirProfesseurCahier fills the
  // teachers again if the list is still empty at that time.
  RemplirCategories();
  RemplirProfesseurs();
}

TFicheAffSaisieCahier::~TFicheAffSaisieCahier() {
  // The work tables go with the screen.
  TTableDocumentsContenu().swap(TableDocumentsContenu);
  // Swapping with a temporary releases the memory too, which a clear would not do. The global
  // pointer is reset below for this very instance alone, so that destroying another form would not
  // unhook the one in use.
  TTableLignesTAF().swap(TableLignesTAF);
  if (FicheAffSaisieCahier == this) FicheAffSaisieCahier = nullptr;
}

// Item 0 is the blank choice; item i holds the i-th category number of Numeros(2) as its object.
// AfficherContenuDuCours computes the selected index from the same call, so both must keep using
// the same order. Clearing the items loses the selection, which the caller has to set again.
void TFicheAffSaisieCahier::RemplirCategories() {
  TItemsCombo& items = CBCategorie->Items();
  items.Clear();
  items.Add("");
  for (uint32_t c : TableCategorieCahierDeTexte().Numeros(2))
    items.Add(TexteBaseVersEcran(DonnerLibelleCategorie(c)), intptr_t(c));
}

// Gathers the facts and leaves the decision to EstSaisieCahierModifiable, so that the controls and
// the write methods apply one rule. The handlers ask again at the time of the write and do not
// rely on a control being disabled.
bool TFicheAffSaisieCahier::Modifiable() const {
  TFaitsSaisieCahier f;
  f.Droit = AvecDroitSaisieCahierDeTextes();
  f.ModeProfesseur = ModeSaisieCahierProfesseur;
  f.ProfesseurConnecte = EstModeProfesseur();
  f.Cours = CoursCahier != 0;
  // Cours is set just before because it guards this lookup: without a course there is nothing to
  // ask about. The state is that of the first week of the shown domain, so a course cancelled one
  // week can be editable in another.
  f.AnnuleOuRemplace =
      f.Cours && EstCoursAnnuleOuRemplaceSemaineDeReference(CoursCahier, TMethodesDomaine::DonnerPremiereSemaine(FDomaine));
  return EstSaisieCahierModifiable(f);
}

// ---------------------------------------------------------------- the refresh
void SurChangementCoursSelectionne() {
  const uint32_t ancien = DernierCoursCahier;
  const uint32_t nouveau = CoursSelectionneGrilleZoom();
  // Must come before CoursCahier moves: the save writes to FContenu and, if it has to create a
  // record, to CoursCahier. Done later, the text typed for the old course would be stored under
  // the new one.
  if (ancien != nouveau && FicheAffSaisieCahier) FicheAffSaisieCahier->EnregistrerDescriptionEnAttente();
  DernierCoursCahier = CoursCahier = nouveau;
  if (ancien == CoursCahier || !FicheAffSaisieCahier) return;
  // The screen's grid shows the selection moved from the old course to the new one.
  FicheAffSaisieCahier->FGrille->RafraichirCours({ancien, CoursCahier});
  FicheAffSaisieCahier->AfficherCoursCahier();
}

// Refreshes the whole detail for the grid's selection, and the order counts. FDateCours feeds the
// title, DateCoursCahier the workload button, and FContenu the content. The neighbours are found
// before ActualiserAccesSaisieCahier, which reads their dates. DernierCoursCahier is aligned here
// too, so a later notification for the same course does nothing.
void TFicheAffSaisieCahier::AfficherCoursCahier() {
  TFicheAffSaisieCahier* f = this;
  DernierCoursCahier = CoursCahier = CoursSelectionneGrilleZoom();
  f->FDateCours = DonnerDateCoursSemaine(CoursCahier, f->FDomaine);
  DateCoursCahier = f->FDateCours;
  // Reset first because a course may be missing or have no teacher. ProprietaireDocuments then
  // gives 0 as the owner when no teacher is connected.
  f->FPremierProfesseur = 0;
  if (ExisteCours(CoursCahier)) {
    const std::vector<uint32_t> professeurs = DonnerProfesseursDeCoursDeReference(CoursCahier);
    if (!professeurs.empty()) f->FPremierProfesseur = professeurs.front();
  }
  // The date chooser shows the course's date, else the week's first day.
  double debutSemaine = 0, finSemaine = 0;
  // An empty domain has no valid first week, hence the floor at 1.
  DonnerDatesSemaineBase(std::max(1, TMethodesDomaine::DonnerPremiereSemaine(FDomaine)), debutSemaine, finSemaine);
  ControleFiche<TDateTimePicker>(*this, "SaisieDate").SetDate(FDateCours > 0 ? FDateCours : debutSemaine);
  f->ListeTAF->ViderSelection();
  f->ActualiserTitreCahier();
  // The search leaves the table on the record it finds, and the number is read at once, before
  // another call moves the table. 0 stands for a course without content in the shown week.
  f->FContenu = CoursCahier != 0 && RechercherContenuDeCours(CoursCahier, f->FDomaine)
                    ? TableContenuDeCours().NumeroCourant()
                    : 0;
  const char* cle = !EstModeProfesseur() ? "EcnAffSaisieCahierTitreFicheSPR"
                    : ModeSaisieCahierProfesseur == 1 ? "EcnAffSaisieCahierTitreFicheProf"
                                                      : "EcnAffSaisieCahierTitreConsultFicheProf";
  const char* defaut = !EstModeProfesseur() ? "Cahier de textes"
                       : ModeSaisieCahierProfesseur == 1 ? "Mon cahier de textes"
                                                         : "Consultation du cahier de textes";
  f->LAbelTitreAffichage->SetCaption(" " + TexteCleVersEcran(cle, defaut) + "  ");
  // Ticking the box from code can fire its click handler, which calls this method again.
  // CBParMatiereClick returns while the flag is set.
  FEnMiseAJour = true;
  CBParMatiere->SetChecked(AffichageCahierParMatiere == 1);
  FEnMiseAJour = false;
  f->ActualiserCoursVoisins();
  f->ActualiserAccesSaisieCahier();
  f->ActualiserBoutonChargeTravailClasse();
  f->AfficherContenuDuCours();
}

void TFicheAffSaisieCahier::ActualiserTitreCahier() {
  LabelTitreTAF->SetCaption(" " + TexteCleVersEcran("EcnAffSaisieCahierTravailALaMaison", "Travail \xE0 la maison"));
  // A copy of the font is changed and set back as a whole. Both branches set the colour, since the
  // panel keeps the red of the prompt until black is given again.
  TFont police = PanelTitreCahier->Font();
  if (!ExisteCours(CoursCahier)) {
    police.Color = clRed;
    PanelTitreCahier->SetFont(police);
    PanelTitreCahier->SetCaption(" " + TexteCleVersEcran("EcnAffSaisieCahierSelectionnerCours", "S\xE9lectionnez un cours"));
    PanelTitreCahier->Hint.clear();
    PanelTitreCahier->ShowHint = false;
    return;
  }
  police.Color = clBlack;
  PanelTitreCahier->SetFont(police);
  const std::string texte = TexteBaseVersEcran(TexteTitreCahier(CoursCahier, FDateCours, AffichageCahierParMatiere == 1));
  PanelTitreCahier->SetCaption(texte);
  BulleSiCoupe(*PanelTitreCahier, texte);
}

void TFicheAffSaisieCahier::ActualiserCoursVoisins() {
  // The two methods called below disable a button but do not enable one, so both start enabled.
  // Without a course the zero dates make ActualiserAccesSaisieCahier disable them, which must
  // therefore run afterwards, as AfficherCoursCahier does.
  BtnPrecedent->SetEnabled(true);
  BtnSuivant->SetEnabled(true);
  if (!ExisteCours(CoursCahier)) {
    FCoursSuivant = FCoursPrecedent = 0;
    FDateCoursSuivant = FDateCoursPrecedent = 0;
    BtnSuivant->Hint.clear();
    BtnPrecedent->Hint.clear();
    return;
  }
  const std::string libelle = LibelleCoursVoisin(CoursCahier, AffichageCahierParMatiere == 1);
  ActualiserBoutonCoursSuivant(libelle);
  ActualiserBoutonCoursPrecedent(libelle);
}

// DonnerDateCoursSuivant returns the date and fills FCoursSuivant, which may be another course
// number than the current one. A zero date means no further occurrence; the number is then cleared
// so that AllerALOccurrence has nowhere to go. The date also serves SaisirTravailAFaire as the
// default day of new homework.
void TFicheAffSaisieCahier::ActualiserBoutonCoursSuivant(const std::string& libelle) {
  FDateCoursSuivant = DonnerDateCoursSuivant(FDomaine, CoursCahier, FCoursSuivant, false);
  if (FDateCoursSuivant == 0) {
    FCoursSuivant = 0;
    BtnSuivant->SetEnabled(false);
  }
  BtnSuivant->Hint = TexteBaseVersEcran(BulleCoursVoisin(true, AffichageCahierParMatiere == 1, libelle, FDateCoursSuivant));
  BtnSuivant->ShowHint = true;
}

void TFicheAffSaisieCahier::ActualiserBoutonCoursPrecedent(const std::string& libelle) {
  int32_t semaine = 0;
  // Mirror of the next course: date returned, course number filled in, zero for none. The hint is
  // written in both cases, so a disabled button has its text as well.
  FDateCoursPrecedent = DonnerDateCoursPrecedent(FDomaine, CoursCahier, FCoursPrecedent, false, semaine);
  if (FDateCoursPrecedent == 0) {
    FCoursPrecedent = 0;
    BtnPrecedent->SetEnabled(false);
  }
  BtnPrecedent->Hint =
      TexteBaseVersEcran(BulleCoursVoisin(false, AffichageCahierParMatiere == 1, libelle, FDateCoursPrecedent));
  BtnPrecedent->ShowHint = true;
}

// Navigation depends on the course and the neighbour dates but not on the right to modify, so a
// user who can only read may still move through the weeks. Files and sites each have two settings:
// one shows the line, the other, together with Modifiable, enables its button.
void TFicheAffSaisieCahier::ActualiserAccesSaisieCahier() {
  const bool cours = CoursCahier != 0;
  const bool modifiable = Modifiable();
  GroupBoxCDT->SetEnabled(cours && modifiable);
  BtnCategorieCDT->SetEnabled(cours && modifiable);
  BtnPrecedent->SetEnabled(cours && FDateCoursPrecedent != 0);
  BtnSuivant->SetEnabled(cours && FDateCoursSuivant != 0);
  PanelPieceJointe->SetVisible(FFichiersJointsVisibles != 0);
  BtnPieceJointe->SetEnabled(cours && FFichiersJointsAutorises && modifiable);
  PanelSiteInternet->SetVisible(FSitesInternetVisibles != 0);
  BtnSiteInternet->SetEnabled(cours && FSitesInternetAutorises && modifiable);
}

void TFicheAffSaisieCahier::ActualiserBoutonChargeTravailClasse() {
  uint32_t professeur = 0;
  // In the display by class the teacher is the record the teacher table stands on, which is why
  // DefinirProfesseurCahier reads that record when a teacher is chosen. In the display by subject,
  // 0 is passed instead.
  if (AffichageCahierParMatiere == 0 && TableProfesseur().Xi() != nullptr) professeur = TableProfesseur().NumeroCourant();
  const bool existe = ExisteTravailAFaireDuCoursPourDate(CoursCahier, professeur, DateCoursCahier);
  btnChargeTravClass->Hint =
      existe ? TexteCleVersEcran("EcnAffSaisieCahierListeTravauxDonnesPourLeCours", "Travaux donn\xE9s pour ce cours")
             : TexteCleVersEcran("EcnAffSaisieCahierAucunTAFDonnePourAujourdhui", "Aucun travail donn\xE9 pour ce jour");
  btnChargeTravClass->ShowHint = true;
  btnChargeTravClass->SetEnabled(existe);
}

// Shows what the base holds for FContenu and is called after each write, successful or not. It can
// delete the record: a content found empty is removed for a user who may modify it, which also
// clears away one that ContenuPourSaisie created for a write that then failed. Callers must read
// FContenu again afterwards, as it may have become 0.
void TFicheAffSaisieCahier::AfficherContenuDuCours() {
  const bool cours = CoursCahier != 0;
  EditTitre->SetEnabled(cours);
  FTailleMaxDocuments = EstModeProfesseur() ? DonnerLimiteCahierDeTextesProfesseur(DonnerProfesseurConnecte())
                                            : DonnerLimiteCahierDeTextesCours(CoursCahier);
  // An empty content is removed by a user who may modify the course; another user sees it empty.
  if (FContenu != 0 && Modifiable()) {
    bool vide = false;
    // The callback both keeps the answer in the local and returns it, because SurReference expects
    // a bool. The deletion waits until the callback has ended.
    TableContenuDeCours().SurReference(FContenu, [&vide] { return vide = EstContenuDeCoursVide(); });
    if (vide) {
      SupprimerContenuDeCoursParNumero(FContenu);
      FGrille->Invalidate();
      FContenu = 0;
    }
  }
  RemplirCategories();
  // The number may outlive its record. A missing record takes the branch of a course without
  // content, which puts FContenu back to 0.
  if (FContenu != 0 && TableContenuDeCours().Existe(FContenu)) {
    TArticleContenuDeCours c{};
    std::string description;
    // The accessors read the table's current record, so everything needed is copied out inside the
    // callback and the controls are filled from the copies.
    TableContenuDeCours().SurReference(FContenu, [&] {
      c = ContenuDeCoursCourant();
      description = DonnerTexteContenuDeCours();
      return true;
    });
    EditTitre->SetCaption(TexteBaseVersEcran(c.Titre.Lire()));
    // The blank item 0 shifts the positions by one. With categories 7, 3, 9 in order, a content of
    // category 3 is found at position 1 and selects item 2. A category that no longer exists falls
    // back to the blank item.
    int32_t item = 0;
    if (c.Categorie != 0) {
      const std::vector<uint32_t> ordre = TableCategorieCahierDeTexte().Numeros(2);
      const auto it = std::find(ordre.begin(), ordre.end(), c.Categorie);
      if (it != ordre.end()) item = int32_t(it - ordre.begin()) + 1;
    }
    FEnMiseAJour = true;
    CBCategorie->SetItemIndex(item);
    FEnMiseAJour = false;
    // Setting the text fires MemoContenuChange, which would enable the save button for text that
    // has just come from the base. The flag prevents it.
    FEnMiseAJour = true;
    MemoContenu->SetText(TexteBaseVersEcran(description));
    FEnMiseAJour = false;
    AfficherDocumentsContenu();
    FEnMiseAJour = true;
    CBPublie->SetChecked(c.Publie != 0);
    FEnMiseAJour = false;
  } else {
    FContenu = 0;
    EditTitre->SetCaption("");
    FEnMiseAJour = true;
    // -1 shows no choice at all, unlike item 0, which is the blank category of an existing
    // content.
    CBCategorie->SetItemIndex(-1);
    MemoContenu->SetText("");
    FEnMiseAJour = false;
    TableDocumentsContenu.clear();
    ListeSiteInternet->SetCaption("");
    ListePieceJointe->SetCaption("");
    ListeSiteInternet->ShowHint = ListePieceJointe->ShowHint = false;
  }
  // The memo now equals the base, and EnregistrerDescriptionEnAttente takes this button's state as
  // the sign of unsaved text. It is therefore disabled after both branches.
  BtnSaveContenu->SetEnabled(false);
  MemoContenu->ReadOnly = !Modifiable();
  // The row count is set before the fixed row, so that the list has a row below its title even
  // when there is no homework.
  ListeTAF->SetRowCount(2);
  ListeTAF->SetFixedRows(1);
  ActualiserPublicationContenu();
  AfficherTravauxAFaire();
  DisposerSaisieCahier();
  // Comes last: whether a text is cut depends on the widths that DisposerSaisieCahier has just
  // set.
  ActualiserBullesCahier();
}

void TFicheAffSaisieCahier::ActualiserPublicationContenu() {
  FEnMiseAJour = true;
  if (FContenu == 0) {
    CBPublie->SetChecked(false);
    CBPublie->SetEnabled(false);
  } else {
    bool publie = false;
    // The tick comes from EstContenuDeCoursPublieOuPasse and not from the Publie field, so it
    // replaces the one AfficherContenuDuCours has just set from that field and may differ from it.
    TableContenuDeCours().SurReference(FContenu, [&publie] { return publie = EstContenuDeCoursPublieOuPasse(); });
    CBPublie->SetChecked(publie);
    TFaitsSaisieCahier f;
    f.Droit = AvecDroitSaisieCahierDeTextes();
    f.ModeProfesseur = ModeSaisieCahierProfesseur;
    f.ProfesseurConnecte = EstModeProfesseur();
    f.Cours = CoursCahier != 0;
    // Whether the box can be changed also depends on the time: the end of the course in the shown
    // week is compared with the present moment by EstPublicationModifiable. The explanation beside
    // the box follows the same state.
    CBPublie->SetEnabled(
        EstPublicationModifiable(f, DonnerFinCoursSemaines(CoursCahier, FDomaine), MaintenantCalendrier()));
  }
  PanelExplicationPublie->SetVisible(CBPublie->Enabled());
  // Reads the box's tick, so it has to follow the SetChecked calls above.
  ActualiserImagePublication();
  FGrille->Invalidate();
  FEnMiseAJour = false;
}

void TFicheAffSaisieCahier::ActualiserImagePublication() {
  BtnPublie->SetColor(CBPublie->Checked() ? FImagePublie : FImageNonPublie);
}

void TFicheAffSaisieCahier::AfficherDocumentsContenu() {
  // The table is filled once and read twice: kind 1 gives the files, kind 0 the web sites.
  TableDocumentsContenu = RemplirTableDocumentsContenu(FContenu);
  AfficherTexteCoupe(*ListePieceJointe, TexteBaseVersEcran(DonnerTexteDocumentsContenu(TableDocumentsContenu, 1)));
  AfficherTexteCoupe(*ListeSiteInternet, TexteBaseVersEcran(DonnerTexteDocumentsContenu(TableDocumentsContenu, 0)));
}

int32_t TFicheAffSaisieCahier::CompterLignesDescription(const std::string& texte) {
  // The 4 pixels are the margins of 2 on both sides with which the column draws its text; the
  // wrapping measured here must match the wrapping drawn, or rows come out too short or too tall.
  // The text arrives in the base's encoding. An empty text still counts for one line, so its row
  // does not vanish.
  const int32_t largeur = ListeTAF->DonnerLargeurColonneParNom("ColDescription") - 4;
  const int32_t lignes = int32_t(TMemo::LignesTexte(TexteBaseVersEcran(texte), ListeTAF->Font(), largeur, true).size());
  return std::max(1, lignes);
}

void TFicheAffSaisieCahier::AfficherTravauxAFaire() {
  // The number of lines depends on the list's font and column width, which the table builder does
  // not know, so the count is passed in as a callback. Row heights are set afterwards, once the
  // rows exist.
  TableLignesTAF = RemplirTableLignesTAF(FContenu, [this](const std::string& t) { return CompterLignesDescription(t); });
  ListeTAF->DefinirNombreLignes(int32_t(TableLignesTAF.size()), 2, 0);
  AjusterLignesEtColonnesTAF();
}

void TFicheAffSaisieCahier::DisposerSaisieCahier() {
  // The layout is computed from the window's size and the font setting, then spread over the form.
  // The category panel gets a third of the detail's width in whole numbers less 4: 400 gives 133 -
  // 4 = 129.
  const TDispositionSaisieCahier d = CalculerDispositionSaisieCahier(
      ClasseLargeurFenetre, LargeurClientFenetre, std::max(0, HauteurUtileFenetre - 20), GrandePoliceEcrans);
  TFont police = Font();
  police.SetSize(d.TaillePolice);
  SetFont(police);
  // The week grid's day and hour titles in the same size, so that narrow days keep them whole.
  TFont policeGrille = FGrille->Font();
  policeGrille.SetSize(d.TaillePolice);
  FGrille->SetFont(policeGrille);
  DefinirTailleEmpilee(*this, *PanelListeTAF, TPlacement::Reste, d.HauteurListeTAF);
  DefinirTailleEmpilee(*this, *PanelDetailCDT, d.LargeurDetailCDT, TPlacement::Reste);
  // The category takes a third of the content's width, the title the rest.
  DefinirTailleEmpilee(*this, *PanelCategorie, d.LargeurDetailCDT / 3 - 4, 38);
  ListeTAF->DefinirLargeurColonneParNom("ColDate", d.LargeurColDate);
  ListeTAF->DefinirLargeurColonneParNom("ColDocAttache", d.LargeurColDocument);
  ListeTAF->DefinirLargeurColonneParNom("ColSiteAttache", d.LargeurColDocument);
  ListeTAF->DefinirColonneVisibleParNom("ColDocAttache", FFichiersJointsVisibles != 0);
  ListeTAF->DefinirColonneVisibleParNom("ColSiteAttache", FSitesInternetVisibles != 0);
  // A first width with no room for a scroll bar; AjusterLignesEtColonnesTAF corrects it below. The
  // minimum of 40 keeps the column usable on a narrow window.
  ListeTAF->DefinirLargeurColonneParNom(
      "ColDescription", std::max(40, LargeurColonneDescriptionTAF(d.LargeurDetailCDT, d, FFichiersJointsVisibles != 0,
                                                                  FSitesInternetVisibles != 0, 0)));
  // The controls must have their new places before the rows are adjusted, because the adjustment
  // reads the client sizes of the list and its panel.
  ReplacerControles(*this);
  AjusterLignesEtColonnesTAF();
}

void TFicheAffSaisieCahier::AjusterLignesEtColonnesTAF() {
  TLumStringList& l = *ListeTAF;
  // A row of several lines takes this step once per line, and the total adds the separator. With a
  // row height of 17 and a line of 1, a homework of 3 lines is 54 high and adds 55 to the total.
  const int32_t pas = l.DefaultRowHeight() + l.ListLineWidth();
  int32_t total = l.DonnerHauteurLigne(0) + l.ListLineWidth();
  for (size_t i = 0; i < TableLignesTAF.size(); ++i) {
    l.DefinirHauteurLigne(int32_t(i) + 1, pas * TableLignesTAF[i].NombreLignes);
    total += pas * TableLignesTAF[i].NombreLignes + l.ListLineWidth();
  }
  const TDispositionSaisieCahier d = CalculerDispositionSaisieCahier(
      ClasseLargeurFenetre, LargeurClientFenetre, std::max(0, HauteurUtileFenetre - 20), GrandePoliceEcrans);
  // The rows must be measured before the width is chosen: if they exceed the visible height the
  // list scrolls, and 17 pixels are held back from the description column for it.
  const bool depasse = total > l.ClientHeight();
  const int32_t largeur = LargeurColonneDescriptionTAF(PanelListeTAF->ClientWidth(), d, FFichiersJointsVisibles != 0,
                                                       FSitesInternetVisibles != 0, depasse ? 17 : 0);
  l.DefinirLargeurColonneParNom("ColDescription", std::max(40, largeur));
  l.Invalidate();
}

void TFicheAffSaisieCahier::ActualiserBullesCahier() {
  BulleSiCoupe(*PanelTitreCahier, PanelTitreCahier->Caption());
  const int32_t item = CBCategorie->ItemIndex();
  BulleSiCoupe(*CBCategorie, item >= 0 && item < CBCategorie->Items().Count() ? CBCategorie->Items()[item] : "");
  BulleSiCoupe(*EditTitre, EditTitre->Caption());
  // For a course without content, AfficherContenuDuCours empties the captions but leaves the hints
  // as they were. Without this test the previous course's documents would be taken from the hints
  // and shown again.
  if (FContenu != 0) {
    AfficherTexteCoupe(*ListePieceJointe, ListePieceJointe->Hint);
    AfficherTexteCoupe(*ListeSiteInternet, ListeSiteInternet->Hint);
  }
}

// ---------------------------------------------------------------- week, teacher and navigation
void TFicheAffSaisieCahier::DefinirDomaineCahier(const TypeDomaineHebdomadaire& domaine) {
  EnregistrerDescriptionEnAttente();
  FDomaine = domaine;
  const int32_t semaine = std::max(1, TMethodesDomaine::DonnerPremiereSemaine(domaine));
  DefinirSemaineGrille(*FGrille, semaine, 0);
  DefinirProfesseurCahier(professeur_);
  if (FicheDomaine) FicheDomaine->AfficherDomaine(domaine);
  // Another week shows other contents: the course is shown again.
  AfficherCoursCahier();
}

// Puts the teacher in three places: the combo, the teacher table's current record and the days of
// the grid. It does not refresh the course's detail; DefinirDomaineCahier and CBChoixComboChange
// call AfficherCoursCahier themselves afterwards.
void TFicheAffSaisieCahier::DefinirProfesseurCahier(uint32_t professeur) {
  professeur_ = professeur;
  // Choosing the item from code must not run CBChoixComboChange, which would clear the selected
  // course.
  FEnMiseAJour = true;
  if (CBChoixCombo->Items().Count() == 0) RemplirProfesseurs();
  CBChoixCombo->SetItemIndex(CBChoixCombo->Items().IndexOfObject(intptr_t(professeur)));
  FEnMiseAJour = false;
  // Leaves the table on this teacher for ActualiserBoutonChargeTravailClasse, which reads the
  // current record.
  if (professeur != 0 && TableProfesseur().Xi() != nullptr) LireArticleXi(TableProfesseur().Xi(), professeur);
  // Empty days receive teacher 0, so that nothing of the previous teacher remains on them. Days of
  // another class fail the cast and are passed over.
  ParcourirJoursSemaineGrille(*FGrille, [professeur](TLumJourneeCours& j, bool vide) {
    if (auto* jour = dynamic_cast<TJourneeCoursBase*>(&j)) jour->DefinirProfesseur(vide ? 0 : professeur);
  });
}

// The selection is moved first, but CoursCahier stays on the old course until AfficherCoursCahier
// reads it again, so the save made by DefinirDomaineCahier still reaches the course being left.
// The arguments are taken by value because that refresh recomputes the fields they come from.
// Zeros, meaning no neighbour, do nothing.
void TFicheAffSaisieCahier::AllerALOccurrence(uint32_t cours, TDateTime date) {
  if (cours == 0 || date == 0) return;
  CoursSelectionneGrilleZoom() = cours;
  DefinirDomaineCahier(DomaineDeSemaine(SemaineDeDateCahier(date)));
}

void TFicheAffSaisieCahier::BtnPrecedentClick(TComponent*) { AllerALOccurrence(FCoursPrecedent, FDateCoursPrecedent); }

void TFicheAffSaisieCahier::BtnSuivantClick(TComponent*) { AllerALOccurrence(FCoursSuivant, FDateCoursSuivant); }

void TFicheAffSaisieCahier::SaisieDateCloseUp(TComponent*) {
  const TDateTime date = ControleFiche<TDateTimePicker>(*this, "SaisieDate").Date();
  // Only the week is taken from the date: a Wednesday and a Friday of one week lead to the same
  // page, and the selected course stays selected.
  if (date > 0) DefinirDomaineCahier(DomaineDeSemaine(SemaineDeDateCahier(date)));
}

void TFicheAffSaisieCahier::CBPublieClick(TComponent*) {
  // Without content there is no record to carry the mark, and a tick set by a refresh is not a
  // user's choice.
  if (FEnMiseAJour || FContenu == 0) return;
  TableContenuDeCours().SurReference(FContenu, [this] {
    ModifierPublieContenuDeCoursCourant(CBPublie->Checked() ? 1 : 0);
    return true;
  });
  // The box is computed again from the base, since the tick shown does not depend on the stored
  // mark alone.
  ActualiserPublicationContenu();
}

// ---------------------------------------------------------------- the homework entry window
namespace {

const TDescriptionFiche& DescriptionSaisieTravailAFaire() {
  // The limit of 255 characters on the text matches the cut made in SaisirTravailAFaire. The two
  // buttons close the window through their ModalResult, which is why the handler table below is
  // empty.
  static const TDescriptionFiche description = {
      {"FicheSaisieTravailAFaire", "TForm", "", Bornes(0, 0, 490, 150), {"EcnAffSaisieCahierTravailAFaire", "Travail \xC3\xA0 faire"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}}},
      {"PanelChampsTAF", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}, {"BorderWidth", "8"}}},
      {"SaisieDateTAF", "TDateTimePicker", "PanelChampsTAF", ChampEtiquete(110),
       {"EcnAffSaisieCahierPourLeJour", "Pour le :"}},
      {"SaisieTexteTAF", "TEdit", "PanelChampsTAF", ChampEtiquete(330), {"EcnAffSaisieCahierTexteTravail", "Travail :"}, {},
       clWindow, 0, {{"MaxLength", "255"}}},
      {"PanelBoutonsTAF", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnValiderTAF", "TButton", "PanelBoutonsTAF", BoutonBarre(), {"EcnAffSaisieCahierValider", "Valider"}, {}, clNone, 0,
       {{"ModalResult", "mrOk"}}},
      {"BtnAnnulerTAF", "TButton", "PanelBoutonsTAF", BoutonBarre(), {"EcnAffSaisieCahierAnnuler", "Annuler"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
  };
  return description;
}

const TGestionnairesFiche& GestionnairesSaisieTravailAFaire() {
  static const TGestionnairesFiche gestionnaires = {};
  return gestionnaires;
}

}  // namespace

// Date and text come in as the starting values and are changed on validation alone; on a cancel
// the caller's variables keep what they held. The text is in the screen's encoding both ways. The
// flag chooses the window's caption and nothing else.
bool SaisirTravailAFaireFiche(bool creation, TDateTime& date, std::string& texte) {
  TForm fiche(&Application());
  ConstruireFiche(fiche, DescriptionSaisieTravailAFaire(), GestionnairesSaisieTravailAFaire());
  fiche.SetCaption(creation ? TexteCleVersEcran("EcnAffSaisieCahierNouveauTravail", "Nouveau travail \xE0 faire")
                            : TexteCleVersEcran("EcnAffSaisieCahierModificationTravail", "Modification du travail \xE0 faire"));
  auto& saisieDate = ControleFiche<TDateTimePicker>(fiche, "SaisieDateTAF");
  auto& saisieTexte = ControleFiche<TEdit>(fiche, "SaisieTexteTAF");
  saisieDate.SetDate(date);
  saisieTexte.SetText(texte);
  ReplacerControles(fiche);
  if (fiche.ShowModal() != mrOk) return false;
  date = saisieDate.Date();
  texte = saisieTexte.Text();
  return true;
}

// ---------------------------------------------------------------- the content's entry
namespace {

// A refusal or an information, in the program's message box (texts of the base's encoding).
void MessageCahier(const std::string& texte) { AfficherMessage(true, texte, "", kmInformation, bmOk); }

bool QuestionCahier(const std::string& texte) {
  // An answer other than yes counts as a refusal, including a window closed without choosing.
  return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
}

std::string EchecEnregistrement() {
  // The literal is split after \xE9 because the following e is a hexadecimal digit and would be
  // read as part of the escape. The text is in the base's encoding, as MessageCahier expects.
  return TraduireCleOuDefaut("EcnAffSaisieCahierEnregistrementRefuse",
                             "La modification n'a pas pu \xEAtre enregistr\xE9" "e : le cahier de textes est inchang\xE9.");
}

}  // namespace

// Creates the record at the first real entry, so that looking at a course leaves nothing in the
// base. Returns 0 when the user may not modify or the creation fails. The caller must write into
// the new record before the next refresh, because AfficherContenuDuCours deletes an empty one.
uint32_t TFicheAffSaisieCahier::ContenuPourSaisie() {
  if (FContenu != 0 && TableContenuDeCours().Existe(FContenu)) return FContenu;
  if (!Modifiable()) return 0;
  // A new content holds the shown week only, with an empty title.
  if (!CreerContenuDeCours("", CoursCahier, FDomaine)) return 0;
  // The creation leaves the table on the new record, so its number is read before anything else
  // moves the table.
  FContenu = TableContenuDeCours().NumeroCourant();
  FGrille->Invalidate();
  return FContenu;
}

// The common path of description, title and category. The callback runs on the content's record
// and answers whether the write succeeded; a false answer leads to the message. A user without the
// right gets false and no message.
bool TFicheAffSaisieCahier::EcrireContenu(const std::function<bool()>& ecriture, const std::string& echec) {
  if (!Modifiable()) return false;
  const uint32_t contenu = ContenuPourSaisie();
  const bool ecrit = contenu != 0 && TableContenuDeCours().SurReference(contenu, ecriture);
  // The refresh shows what the base holds (and deletes a content left empty).
  AfficherContenuDuCours();
  FGrille->Invalidate();
  // The message comes after the refresh, so that the page behind it already shows the values
  // really kept.
  if (!ecrit) MessageCahier(echec);
  return ecrit;
}

void TFicheAffSaisieCahier::MemoContenuChange(TComponent*) {
  if (FEnMiseAJour) return;
  // A first keystroke is enough to mark the text as unsaved; it is not compared with the stored
  // one. The mark disappears with the next refresh from the base.
  BtnSaveContenu->SetEnabled(CoursCahier != 0 && Modifiable());
}

void TFicheAffSaisieCahier::MemoContenuKeyDown(TComponent*, uint16_t& Key, TShiftState Shift) {
  // Ctrl+S stores the description as the button does.
  if ((Key == 'S' || Key == 's') && (Shift & ssCtrl) != 0 && (Shift & (ssAlt | ssShift)) == 0) {
    // Alt is excluded above because AltGr arrives as Ctrl+Alt on Windows and must go on typing
    // characters. Clearing the key keeps the memo from handling it, even when there is nothing to
    // save.
    Key = 0;
    if (BtnSaveContenu->Enabled()) BtnSaveContenuClick(BtnSaveContenu);
  }
}

// To be called before the course, week, teacher or visibility changes, while CoursCahier, FDomaine
// and FContenu still describe the text in the memo. It does nothing when there is no unsaved text.
void TFicheAffSaisieCahier::EnregistrerDescriptionEnAttente() {
  // The save button is enabled exactly while the memo holds text the base does not.
  if (BtnSaveContenu->Enabled()) BtnSaveContenuClick(BtnSaveContenu);
}

void TFicheAffSaisieCahier::BtnSaveContenuClick(TComponent*) {
  if (CoursCahier == 0 || !Modifiable()) return;
  const std::string texte = TexteEcranVersBase(MemoContenu->Text());
  // Nothing to store for a course without content whose description stays empty.
  if (texte.empty() && (FContenu == 0 || !TableContenuDeCours().Existe(FContenu))) {
    // Going further would create a record just to have the refresh delete it as empty. The button
    // is disabled here because no refresh will do it.
    BtnSaveContenu->SetEnabled(false);
    return;
  }
  EcrireContenu(
      [&texte] {
        const uint32_t avant = ContenuDeCoursCourant().Texte;
        // Long texts have records of their own, and the content keeps the number. 0 for a text
        // that is not empty means it could not be stored, so the field is left alone. An unchanged
        // number needs no second write to the content.
        const uint32_t apres = AffecterTexteLong(avant, texte);
        if (apres == 0 && !texte.empty()) return false;
        return apres == avant || ModifierTexteContenuDeCoursCourant(apres);
      },
      EchecEnregistrement());
}

void TFicheAffSaisieCahier::EditTitreClick(TComponent*) {
  if (CoursCahier == 0 || !Modifiable()) return;
  // The title is a panel and not an edit box: a click opens a question holding the current title,
  // and a cancel changes nothing.
  std::string titre = EditTitre->Caption();
  if (!InputQuery(TexteCleVersEcran("EcnAffSaisieCahierTitre", "Titre"),
                  TexteCleVersEcran("EcnAffSaisieCahierTitreDuCours", "Titre du contenu du cours :"), titre))
    return;
  // The field holds 255 characters of the base's encoding.
  const std::string base = TexteEcranVersBase(titre).substr(0, 255);
  // Compared after conversion and cutting, that is, in the form that would be stored. An unchanged
  // title therefore causes no write and creates no content. An empty title is accepted.
  if (base == TexteEcranVersBase(EditTitre->Caption())) return;
  EcrireContenu([&base] { return ModifierTitreContenuDeCoursCourant(base); }, EchecEnregistrement());
}

void TFicheAffSaisieCahier::CBCategorieChange(TComponent*) {
  if (FEnMiseAJour || CoursCahier == 0) return;
  const int32_t item = CBCategorie->ItemIndex();
  // The blank item and the absence of a choice both give category 0; the other items carry the
  // category number as their object.
  const uint32_t categorie = item > 0 ? uint32_t(CBCategorie->Items().Objects(item)) : 0;
  if (!Modifiable()) {
    // The combo already shows the refused choice, so the refresh puts the stored category back.
    AfficherContenuDuCours();
    return;
  }
  EcrireContenu([categorie] { return ModifierCategorieContenuDeCoursCourant(categorie); }, EchecEnregistrement());
}

void TFicheAffSaisieCahier::BtnCategorieCDTClick(TComponent*) {
  if (CoursCahier == 0 || !Modifiable()) return;
  // The categories edited; the one validated becomes the content's.
  uint32_t categorie = 0;
  if (FContenu != 0 && TableContenuDeCours().Existe(FContenu))
    categorie = CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), FContenu).Categorie;
  const bool choisie = EditerEtSelectionnerCategorieCahier(categorie);
  // The window may have added, renamed or removed categories whatever the answer, so the combo is
  // filled again before the answer is looked at.
  RemplirCategories();
  if (!choisie) {
    // Labels may have changed, a category may be gone.
    AfficherContenuDuCours();
    return;
  }
  EcrireContenu([categorie] { return ModifierCategorieContenuDeCoursCourant(categorie); }, EchecEnregistrement());
}

// ---------------------------------------------------------------- files and web sites
uint32_t TFicheAffSaisieCahier::ProprietaireDocuments() const {
  // The connected teacher's documents, else those of the course's first teacher.
  return EstModeProfesseur() ? DonnerProfesseurConnecte() : FPremierProfesseur;
}

// Links a document to the content in three steps: the content, the document made by the callback,
// the link between them. A failure in one of them gives the same message. The callback must leave
// nothing behind when it returns 0, because just a document whose number is known can be removed
// here. The callbacks capture locals by reference, which holds since they run before this method
// returns.
void TFicheAffSaisieCahier::AttacherDocument(const std::function<uint32_t()>& creer, const std::string& echec) {
  if (CoursCahier == 0 || !Modifiable()) return;
  const uint32_t contenu = ContenuPourSaisie();
  uint32_t document = contenu != 0 ? creer() : 0;
  bool lie = false;
  if (document != 0) {
    // The link is made with the identifiers of both records, whereas the rest of the page works
    // with their numbers in the table.
    lie = CreerLienDocumentJoint(TableDocumentJoint().DonnerIdent(document), 0, TableContenuDeCours().DonnerIdent(contenu));
    // A document that could not be attached is not kept.
    if (!lie) TableDocumentJoint().SurReference(document, [] { return SupprimerDocumentJointCourant(), true; });
  }
  AfficherContenuDuCours();
  FGrille->Invalidate();
  if (!lie) MessageCahier(echec);
}

// The file is checked before a record is created, so that a refusal leaves the base as it was. The
// size limit is compared in 64 bits, as the product with 1024 could exceed 32: a limit of 500 lets
// 512000 bytes through and refuses 512001. A limit of 0 means none.
void TFicheAffSaisieCahier::BtnPieceJointeClick(TComponent*) {
  if (CoursCahier == 0 || !Modifiable() || !FFichiersJointsAutorises) return;
  TOpenDialog dialogue(this);
  dialogue.Title = TexteCleVersEcran("EcnAffSaisieCahierChoisirFichier", "Choisir le fichier \xE0 joindre");
  dialogue.Options |= ofFileMustExist;
  if (!dialogue.Execute()) return;
  const std::string chemin = dialogue.FileName;
  // The file is read and copied into the base's documents: never opened nor run.
  std::string octets;
  if (!TFile::LireContenu(chemin, octets)) {
    MessageCahier(TraduireCleOuDefaut("EcnAffSaisieCahierFichierIllisible", "Le fichier n'a pas pu \xEAtre lu."));
    return;
  }
  // The limit is in kilobytes.
  if (FTailleMaxDocuments > 0 && int64_t(octets.size()) > int64_t(FTailleMaxDocuments) * 1024) {
    MessageCahier(TraduireCleOuDefaut("EcnAffSaisieCahierFichierTropGrand", "Le fichier d\xE9passe la taille autoris\xE9" "e (") +
                  std::to_string(FTailleMaxDocuments) + " Ko).");
    return;
  }
  // The path chosen is in the screen's encoding and is used as such to read the file; the record
  // receives it converted. The label is derived from it and cut to 255 characters.
  const std::string adresse = TexteEcranVersBase(chemin);
  const std::string libelle = LibelleFichierJoint(adresse).substr(0, 255);
  AttacherDocument(
      [&] {
        if (!CreerDocumentJoint(ProprietaireDocuments(), adresse, libelle, "", int64_t(octets.size()),
                                MaintenantCalendrier(), NDJ_Fichier))
          return uint32_t(0);
        const uint32_t document = TableDocumentJoint().NumeroCourant();
        // The record is needed first because the bytes are stored under its identifier. If the
        // storage fails the record is removed again, so no document remains without its file. The
        // comma gives the callback its bool result after the deletion.
        if (StockageDocumentJoint(TableDocumentJoint().DonnerIdent(document), octets)) return document;
        TableDocumentJoint().SurReference(document, [] { return SupprimerDocumentJointCourant(), true; });
        return uint32_t(0);
      },
      TraduireCleOuDefaut("EcnAffSaisieCahierFichierRefuse",
                          "Le fichier n'a pas pu \xEAtre joint (un document de ce nom existe d\xE9j\xE0, ou son nom n'est "
                          "pas permis)."));
}

void TFicheAffSaisieCahier::BtnSiteInternetClick(TComponent*) {
  if (CoursCahier == 0 || !Modifiable() || !FSitesInternetAutorises) return;
  std::string adresse;
  if (!InputQuery(TexteCleVersEcran("EcnAffSaisieCahierSiteInternet", "Site internet"),
                  TexteCleVersEcran("EcnAffSaisieCahierAdresseSite", "Adresse du site :"), adresse))
    return;
  const std::string base = TexteEcranVersBase(adresse).substr(0, 255);
  // An address made of spaces alone is treated like a cancel. Otherwise the same text serves below
  // as address and label, with a size of 0.
  if (base.find_first_not_of(' ') == std::string::npos) return;
  AttacherDocument(
      [&] {
        // The address is kept as text: the program never opens it.
        if (!CreerDocumentJoint(ProprietaireDocuments(), base, base, "", 0, MaintenantCalendrier(), NDJ_URL))
          return uint32_t(0);
        return TableDocumentJoint().NumeroCourant();
      },
      TraduireCleOuDefaut("EcnAffSaisieCahierSiteRefuse", "Ce site n'a pas pu \xEAtre joint (il l'est peut-\xEAtre d\xE9j\xE0)."));
}

// ---------------------------------------------------------------- the homework list
uint32_t TFicheAffSaisieCahier::TravailDeLigneTAF(int32_t ligne, uint8_t* genre) const {
  if (ligne < 1 || size_t(ligne) > TableLignesTAF.size()) return 0;
  const TLigneTAF& l = TableLignesTAF[size_t(ligne - 1)];
  if (genre) *genre = l.Genre;
  return l.Titre == 1 ? 0 : l.TravailAFaire;
}

void TFicheAffSaisieCahier::ListeTAFMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  // The hint gives the full text from the base, since the cell may be too small for it. Title and
  // empty rows clear the hint, or the one of the previous row would stay.
  const uint32_t travail = TravailDeLigneTAF(ListeTAF->CelluleSouris(X, Y).Y);
  std::string bulle;
  if (travail != 0 && TableTravailAFaire().Existe(travail))
    bulle = TexteBaseVersEcran(CopieArticle<TArticleTravailAFaire>(TableTravailAFaire(), travail).Texte.Lire());
  ListeTAF->Hint = bulle;
  ListeTAF->ShowHint = !bulle.empty();
}

void TFicheAffSaisieCahier::ListeTAFMouseUp(TComponent*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
  if (CoursCahier == 0 || !Modifiable() || PopupCreationElementTAF == nullptr) return;
  const int32_t ligne = ListeTAF->CelluleSouris(X, Y).Y;
  // The column titles and the area below the last entry open no menu.
  if (ligne < 1 || size_t(ligne) > TableLignesTAF.size()) return;
  // The kind and the homework under the mouse are kept in fields because the menu's choice arrives
  // later, in PopupCreationElementTAFClick, when the position is no longer known.
  genreMenu_ = 1;
  travailMenu_ = TravailDeLigneTAF(ligne, &genreMenu_);
  TMenuItem* racine = PopupCreationElementTAF->Items();
  // The menu is rebuilt at each click since its entries depend on the row: a heading offers the
  // addition alone, a homework also its modification and deletion.
  racine->Clear();
  const auto ajouter = [this, racine](const std::string& libelle, int32_t action) {
    auto* item = new TMenuItem(PopupCreationElementTAF);
    item->Caption = libelle;
    // The tag carries the action to PopupCreationElementTAFClick: 1 adds, 2 modifies, 3 deletes.
    // The numbers here and in its switch must agree.
    item->Tag = action;
    item->OnClick = [this](TComponent* s) { PopupCreationElementTAFClick(s); };
    racine->Add(item);
  };
  ajouter(genreMenu_ == 2 ? TexteCleVersEcran("EcnAffSaisieCahierAjouterAutreTravail", "Ajouter un autre travail")
                          : TexteCleVersEcran("EcnAffSaisieCahierAjouterTravail", "Ajouter un travail \xE0 faire"),
          1);
  if (travailMenu_ != 0) {
    ajouter(TexteCleVersEcran("EcnAffSaisieCahierModifierTravail", "Modifier ce travail"), 2);
    ajouter(TexteCleVersEcran("EcnAffSaisieCahierSupprimerTravail", "Supprimer ce travail"), 3);
  }
  // The mouse position is relative to the list, while the menu opens at screen coordinates.
  const TPoint ecran = ListeTAF->ClientToScreen({X + 3, Y});
  PopupCreationElementTAF->Popup(ecran.X, ecran.Y);
}

void TFicheAffSaisieCahier::PopupCreationElementTAFClick(TComponent* Sender) {
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (item == nullptr) return;
  switch (item->Tag) {
    case 1:
      SaisirTravailAFaire(0, genreMenu_);
      break;
    case 2:
      SaisirTravailAFaire(travailMenu_, genreMenu_);
      break;
    case 3:
      SupprimerTravailAFaireLigne(travailMenu_);
      break;
    default:
      break;
  }
}

// Homework 0 means a creation. The kind serves for a creation alone; an existing homework keeps
// its own. The proposed date is the course's next occurrence, or the course's date plus 7 when
// there is none, so 45000 proposes 45007.
bool TFicheAffSaisieCahier::SaisirTravailAFaire(uint32_t travail, uint8_t genre) {
  if (CoursCahier == 0 || !Modifiable()) return false;
  TArticleTravailAFaire avant{};
  if (travail != 0) {
    if (!TableTravailAFaire().Existe(travail)) return false;
    avant = CopieArticle<TArticleTravailAFaire>(TableTravailAFaire(), travail);
  } else {
    // For the course's next occurrence, else a week later.
    avant.Date = FDateCoursSuivant > 0 ? FDateCoursSuivant : FDateCours + 7;
    avant.Genre = genre;
  }
  TDateTime date = avant.Date;
  std::string texte = TexteBaseVersEcran(avant.Texte.Lire());
  if (!SaisirTravailAFaireFiche(travail == 0, date, texte)) return false;
  // Cut to the 255 characters of the field before the checks, so that the comparison with the
  // stored text further down concerns what would really be written.
  const std::string base = TexteEcranVersBase(texte).substr(0, 255);
  if (base.find_first_not_of(' ') == std::string::npos) {
    MessageCahier(TraduireCleOuDefaut("EcnAffSaisieCahierTravailVide", "Le travail \xE0 faire n'a pas de texte."));
    return false;
  }
  bool ecrit = false;
  if (travail == 0) {
    const uint32_t contenu = ContenuPourSaisie();
    // The floor drops the time of day the date chooser may carry, so the homework is stored for a
    // whole day.
    ecrit = contenu != 0 && CreerTravailAFaire(base, genre, contenu, std::floor(date));
  } else {
    // The date, then the text; a text refused puts the date back.
    ecrit = TableTravailAFaire().SurReference(travail, [&] {
      // Whole days are compared, so a different time on the same day is not a change. With the old
      // date 45000.0 and 45000.6 returned, nothing is written for the date and the text is
      // examined next.
      if (std::floor(date) != std::floor(avant.Date) && !ModifierDateTravailAFaireCourant(std::floor(date))) return false;
      if (base == avant.Texte.Lire() || ModifierTexteTravailAFaireCourant(base)) return true;
      ModifierDateTravailAFaireCourant(avant.Date);
      return false;
    });
  }
  // Refreshed after a failure too: ContenuPourSaisie may have created a content that holds
  // nothing, which the refresh removes.
  AfficherContenuDuCours();
  ActualiserBoutonChargeTravailClasse();
  FGrille->Invalidate();
  if (!ecrit)
    MessageCahier(TraduireCleOuDefaut("EcnAffSaisieCahierTravailRefuse",
                                      "Ce travail n'a pas pu \xEAtre enregistr\xE9 : le m\xEAme travail est d\xE9j\xE0 "
                                      "donn\xE9 pour ce jour."));
  return ecrit;
}

bool TFicheAffSaisieCahier::SupprimerTravailAFaireLigne(uint32_t travail) {
  if (travail == 0 || !Modifiable() || !TableTravailAFaire().Existe(travail)) return false;
  // The question comes after the checks, so the user is not asked to confirm a deletion that
  // cannot take place.
  if (!QuestionCahier(TraduireCleOuDefaut("EcnAffSaisieCahierConfirmerSuppressionTravail",
                                          "Voulez-vous supprimer ce travail \xE0 faire ?")))
    return false;
  TableTravailAFaire().SurReference(travail, [] { return SupprimerTravailAFaireCourant(), true; });
  // Success is judged by the record being gone, not by the callback, whose answer is a constant
  // true.
  const bool supprime = !TableTravailAFaire().Existe(travail);
  AfficherContenuDuCours();
  ActualiserBoutonChargeTravailClasse();
  FGrille->Invalidate();
  if (!supprime) MessageCahier(EchecEnregistrement());
  return supprime;
}

// ---------------------------------------------------------------- the class's workload, the course, the teacher
void TFicheAffSaisieCahier::btnChargeTravClassClick(TComponent*) {
  const std::vector<std::string> travaux = DonnerTravauxClassePourDate(CoursCahier, DateCoursCahier);
  // Built with TraduireCleOuDefaut and left unconverted because MessageCahier takes texts in the
  // base's encoding. The date line is followed by one line per homework, or by a single line
  // saying there is none.
  std::string texte = TraduireCleOuDefaut("EcnAffSaisieCahierTravauxDuJour", "Travail donn\xE9 pour le") + " " +
                      DateLongueCahier(DateCoursCahier) + " :";
  if (travaux.empty()) texte += "\n" + TraduireCleOuDefaut("EcnAffSaisieCahierAucunTravail", "aucun travail.");
  for (const std::string& t : travaux) texte += "\n- " + t;
  MessageCahier(texte);
}

void TFicheAffSaisieCahier::BtnInfosDiversesClick(TComponent*) {
  if (!ExisteCours(CoursCahier)) return;
  MessageCahier(TexteInfosCours(CoursCahier, FDateCours));
}

void TFicheAffSaisieCahier::RemplirProfesseurs() {
  TItemsCombo& items = CBChoixCombo->Items();
  items.Clear();
  // Without an open teacher table the combo stays empty, and DefinirProfesseurCahier tries again
  // at its next call.
  if (TableProfesseur().Xi() == nullptr) return;
  std::vector<std::pair<std::string, uint32_t>> professeurs;
  // Every teacher with a name, "NAME First name", alphabetically.
  for (uint32_t p : TableProfesseur().Numeros()) {
    const std::string nom = DonnerNomProfesseurDeReference(p, false, 2);
    if (nom.find_first_not_of(' ') != std::string::npos) professeurs.emplace_back(nom, p);
  }
  // Sorting pairs orders teachers of the same name by number, which keeps their order the same
  // from one filling to the next.
  std::sort(professeurs.begin(), professeurs.end());
  for (const auto& [nom, p] : professeurs) items.Add(TexteBaseVersEcran(nom), intptr_t(p));
}

void TFicheAffSaisieCahier::CBChoixComboChange(TComponent*) {
  if (FEnMiseAJour) return;
  const int32_t item = CBChoixCombo->ItemIndex();
  if (item < 0) return;
  const uint32_t professeur = uint32_t(CBChoixCombo->Items().Objects(item));
  // Choosing the teacher already shown must not clear the selected course, which the lines below
  // would do.
  if (professeur == professeur_) return;
  // Stored before the teacher changes and the selection is cleared: after that the page has no
  // course to write to, and the memo is emptied.
  EnregistrerDescriptionEnAttente();
  DefinirProfesseurCahier(professeur);
  // The other teacher's grid: no course selected yet.
  CoursSelectionneGrilleZoom() = 0;
  AfficherCoursCahier();
}

void TFicheAffSaisieCahier::CBParMatiereClick(TComponent*) {
  if (FEnMiseAJour) return;
  // The mode changes the title, the hints of the neighbouring courses and the workload button, so
  // the course is shown again as a whole.
  AffichageCahierParMatiere = CBParMatiere->Checked() ? 1 : 0;
  AfficherCoursCahier();
}

// ---------------------------------------------------------------- showing
void AfficherSaisieCahier() {
  TFicheAffSaisieCahier* f = FicheAffSaisieCahier;
  if (!f) return;
  SaisieCahierAffichee = true;
  // A week already chosen is kept, so hiding and showing the page brings the user back to it.
  if (f->FDomaine.EstVide()) {
    // The base's current week, else the school year's first.
    f->FDomaine = DonnerDomaineSemaineCouranteBase();
    if (TMethodesDomaine::DonnerPremiereSemaine(f->FDomaine) < 1) f->FDomaine = DomaineDeSemaine(1);
  }
  AfficherPanneauDomaine(
      f->PanelDomaine,
      [](const TypeDomaineHebdomadaire& domaine) {
        // The strip keeps this callback, so it looks the form up through the global pointer, which
        // the destructor resets, and does not capture f.
        if (FicheAffSaisieCahier) FicheAffSaisieCahier->DefinirDomaineCahier(domaine);
      },
      f->FDomaine, [](TCustomDomaine* bande) { bande->SetModeEdition(meUneSeuleSemaine); });
  PreparerGrilleEmploiDuTemps(*f->FGrille, 0, std::max(1, TMethodesDomaine::DonnerPremiereSemaine(f->FDomaine)), 0);
  ActualiserSaisieCahier();
  f->AfficherCoursCahier();
}

void MasquerSaisieCahier() {
  if (!SaisieCahierAffichee) return;
  // The text is stored while the course and week are still those of the page. The early return
  // above makes a second call harmless to another page's week strip.
  if (FicheAffSaisieCahier) FicheAffSaisieCahier->EnregistrerDescriptionEnAttente();
  SaisieCahierAffichee = false;
  DernierCoursCahier = 0;
  MasquerPanneauDomaine();
}

// Follows a change in the side list: the first selected teacher is shown, or 0 when there is none.
// It leaves the course's detail alone; AfficherSaisieCahier refreshes that itself just after
// calling it.
void ActualiserSaisieCahier() {
  TFicheAffSaisieCahier* f = FicheAffSaisieCahier;
  if (!f || !SaisieCahierAffichee) return;
  f->EnregistrerDescriptionEnAttente();
  const std::vector<uint32_t> professeurs = DonnerSelectionListeAnnexe(2);
  f->DefinirProfesseurCahier(professeurs.empty() ? 0 : professeurs.front());
}

void EnregistrerFicheAffSaisieCahier() {
  EnregistrerDescriptionFiche("FicheAffSaisieCahier", DescriptionSaisieCahier(), GestionnairesSaisieCahier());
  EnregistrerDescriptionFiche("FicheSaisieTravailAFaire", DescriptionSaisieTravailAFaire(), GestionnairesSaisieTravailAFaire());
  // Assigning the hook replaces the one set before. The grid data is reached through a global, so
  // the hook tests the page's state at each call and ignores selections made while the page is
  // hidden.
  DonneesGrilleZoom().CoursSelectionneChange = [] {
    if (SaisieCahierAffichee) SurChangementCoursSelectionne();
  };
}

}  // namespace korvale
