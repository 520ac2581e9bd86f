/*
 * Builds and runs the settings sheet of the selected services: a description table lays out the
 * controls, the constructor binds them to fields, and Actualiser fills them from the selection. A
 * click or a choice goes to a handler that writes the new value for the selected services, or for
 * the class in the case of the period coefficients. The host is then refreshed, which reads
 * everything back, so the controls show what is stored rather than what was clicked. The panels'
 * tags carry values between a refresh and the next click, so handlers count on a refresh having
 * run first. A flag raised during the refresh keeps the combo boxes from writing back what is
 * being displayed.
 */
#include "screens/grades/EcnFicheService.h"

#include <set>
#include <string>
#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffFicheService.h"
#include "screens/grades/KorAffService.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "users/DroitsSession.h"

namespace korvale {

// The one sheet in use: ActualiserFicheService creates it on the first refresh that finds it
// wanted, and the destructor sets this back to null. Readers must accept null before that refresh
// and after the destruction.
TFicheService* FicheParametresService = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametresService);
// Set by the screen that shows the sheet. While it is empty, a change refreshes the sheet directly
// through ActualiserFicheService.
std::function<void()> CrochetActualiserHoteFicheService;

namespace {

// The period coefficients of the class shown (a field is a panel's rank, 1 to 3; the panel's tag
// gives the period's place in the class's division).
constexpr const char* kTablePeriodesFiche = "PeriodesClasse";

// The order is the stored code minus one: the box at index i stands for code i + 1, both when it
// is ticked and when it is clicked. CBMoyenneAnneeArrondiDemiProche, at index 3, is code 4.
// Reordering the names would change the meaning of roundings already saved.
constexpr const char* FICHE_SERVICE_CASES_ARRONDI[6] = {
    "CBMoyenneAnneeArrondiDemiSup",  "CBMoyenneAnneeArrondiPointSup",  "CBMoyenneAnneeArrondiDixiemeSup",
    "CBMoyenneAnneeArrondiDemiProche", "CBMoyenneAnneeArrondiPointProche", "CBMoyenneAnneeArrondiDixiemeProche"};

// A row of the sheet: a white panel without a frame stacked in its group, `ecart` pixels under what comes before,
// `hauteur` high (0: its content's).
TLigneFiche LigneFicheService(const char* nom, const char* parent, int32_t ecart, int32_t hauteur,
                              int32_t apres = 0) {
  return {nom, "TPanel", parent, Empiler(ecart).Taille(TPlacement::Reste, hauteur).EcartApres(apres), {}, {}, clWhite, 0,
          {{"BevelOuter", "bvNone"}}};
}
// In an information row, the bold title one column wide, then its value taking the rest.
TPlacement TitreInfoService() { return EmpilerLigne(4).Taille(60, TPlacement::Reste); }
TPlacement ValeurInfoService() { return EmpilerLigne(2).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(4); }
// In a coefficient row, the caption `retrait` pixels in, then the coefficient's panel: the panels of
// every row stand in one column at x = 210, nearer when the sheet leaves the caption less room.
TPlacement LibelleCoefficientService(int32_t retrait = 4) {
  // The indent and the widest caption together make 204, and the 6 pixels before the coefficient's
  // panel bring it to 210. With an indent of 12 the caption gets at most 192, and 12 + 192 + 6 is
  // again 210, so the indented weight rows line up with the others.
  return EmpilerLigne(retrait).Taille(TPlacement::Reste, 0).AuPlus(204 - retrait, -1).Centrer();
}
// The gap of 6 is the one LibelleCoefficientService counts on to reach x = 210; changing it alone
// moves the whole column of coefficients.
TPlacement CoefficientService(int32_t hauteur) { return EmpilerLigne(6).Taille(50, hauteur).Centrer().EcartApres(4); }
// A period's column of the class's period coefficients: its title over its coefficient.
TLigneFiche ColonneCoeffPeriode(int32_t rang, int32_t ecart) {
  // The rank runs from 1 to 3 and is used unchecked as an index: rank 1 gives noms[0], the column
  // ColonneCoeffT1. The captions and coefficient panels in the table name these columns as their
  // parents, so the spellings must agree.
  static const std::string noms[3] = {"ColonneCoeffT1", "ColonneCoeffT2", "ColonneCoeffT3"};
  return {noms[rang - 1], "TPanel", "LigneCoeffPeriodes", EmpilerLigne(ecart).Taille(60, 0), {}, {}, clWhite, 0,
          {{"BevelOuter", "bvNone"}}};
}
TPlacement TitreCoeffPeriode() { return Empiler().Taille(TPlacement::Reste, 16); }
// A box of the annual rounding, at a fixed width so that both rows' boxes stand in columns.
TLigneFiche CaseArrondiAnnuel(const char* nom, const char* ligne, int32_t ecart, int32_t largeur, const char* texte) {
  // The six boxes share one handler, which finds the box clicked by comparing its sender with
  // CasesArrondiAnnuel.
  return {nom, "TCheckBox", ligne, EmpilerLigne(ecart).Taille(largeur, 17), {"", texte}, {}, clWhite, 0, {},
          {{"OnMouseUp", "CBMoyenneAnneeArrondiMouseUp"}}};
}

// The names tie three places together: a parent is named by the rows placed in it, the constructor
// looks controls up by name, and the event entries must match a key of GestionnairesFicheService.
// Parents come before their children, and the order of the rows is the order in which the groups
// stack. Captions are UTF-8 bytes; one literal is cut in two after \xA9 because the f that follows
// is a hexadecimal digit and would be read as part of the escape.
const TDescriptionFiche DescriptionFicheService = {
    {"FicheParametresService", "TForm", "", Bornes(0, 0, 290, 560),
     {"", "Param\xC3\xA8tres de la s\xC3\xA9lection"}, {}, clNone, 0,
     {{"BorderStyle", "bsToolWindow"}, {"ClientWidth", "280"}}, {{"OnClose", "FormClose"}}},
    {"PanelReduire", "TLumPanel", "", Aligner(alTop, 22)},
    {"BtnFixerFiche", "TLumSpeedButton", "PanelReduire", Aligner(alRight, 24), {"", "\xE2\x87\xB2"}, {}, clNone, 0,
     {{"Flat", "True"}}, {{"OnClick", "BtnFixerFicheClick"}}},
    // Rows of a bold title and its value.
    {"PanelInfos", "TLumPanel", "", Aligner(alTop, 54), {}, {}, clWhite},
    LigneFicheService("LigneInfoEleves", "PanelInfos", 2, 16),
    {"LabelTitreEleve", "TLabel", "LigneInfoEleves", TitreInfoService(), {"", "Cl./Gr. :"}, TPoliceFiche(8, fsBold)},
    {"LabelInfoEleves", "TLabel", "LigneInfoEleves", ValeurInfoService()},
    LigneFicheService("LigneInfoMatiere", "PanelInfos", 1, 16),
    {"LabelTitreMatiere", "TLabel", "LigneInfoMatiere", TitreInfoService(), {"", "Mati\xC3\xA8re :"}, TPoliceFiche(8, fsBold)},
    {"LabelInfoMatiere", "TLabel", "LigneInfoMatiere", ValeurInfoService()},
    LigneFicheService("LigneInfoProf", "PanelInfos", 1, 16),
    {"LabelTitreProf", "TLabel", "LigneInfoProf", TitreInfoService(), {"", "Prof. :"}, TPoliceFiche(8, fsBold)},
    {"LabelInfoProf", "TLabel", "LigneInfoProf", ValeurInfoService(), {}, {}, clNone, 0, {{"AutoSize", "False"}}},
    {"PanelPeriode", "TLumPanel", "", Aligner(alTop, 22)},
    // The period after the title, whichever title the period's kind gives.
    {"LabelTitrePeriode", "TLabel", "PanelPeriode", EmpilerLigne(4, 3), {"", "Moyenne du service :"},
     TPoliceFiche(8, fsBold)},
    {"LabelInfoPeriode", "TLabel", "PanelPeriode", EmpilerLigne(6, 3), {"", "Trimestre 1"}},
    {"PanelFicheParametres", "TLumPanel", "", Aligner(alClient)},
    // The groups stacked in a box that scrolls when the host leaves the sheet less room than they take;
    // each group as high as what it shows.
    {"BoiteParametres", "TScrollBox", "PanelFicheParametres", Aligner(alClient), {}, {}, clWhite, 0, {{"BorderStyle", "bsNone"}}},
    {"PanelParametres", "TLumPanel", "BoiteParametres", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite},
    // The coefficient in the general average and the optional flag.
    {"PanelService", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite},
    LigneFicheService("LigneCoefficient", "PanelService", 3, 20),
    {"LabelCoefficient", "TLabel", "LigneCoefficient", LibelleCoefficientService(), {"", "MOYENNE GENERALE : Coefficient"}},
    {"PanelCoefficient", "TLumPanel", "LigneCoefficient", CoefficientService(20), {"", "1,00"}, {}, clNone, 0, {},
     {{"OnClick", "PanelCoefficientClick"}}},
    {"CheckBoxFacultatif", "TCheckBox", "PanelService", Empiler(2, 4).Taille(0, 17).EcartApres(4), {"", "Service facultatif"},
     {}, clWhite, 0, {}, {{"OnMouseUp", "CheckBoxFacultatifMouseUp"}}},
    {"PanelLigne1", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 2), {}, {}, clGray},
    // How the average is made.
    {"PanelModeCalcul", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 56), {}, {}, clWhite},
    {"LabelCalculMoyenne", "TLabel", "PanelModeCalcul", Empiler(2, 4), {"", "Calcul de la moyenne du service :"}},
    {"CheckBoxMoyenneSousService", "TCheckBox", "PanelModeCalcul", Empiler(1, 12),
     {"", "Moyenne des sous-services"}, {}, clWhite, 0, {}, {{"OnMouseUp", "CheckBoxModeCalculMouseUp"}}},
    {"CheckBoxMoyenneDevoir", "TCheckBox", "PanelModeCalcul", Empiler(1, 12), {"", "Moyenne des devoirs"}, {},
     clWhite, 0, {}, {{"OnMouseUp", "CheckBoxModeCalculMouseUp"}}},
    // The report card's reference average of a group service.
    {"PanelReferenceBulletin", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 56), {}, {}, clWhite},
    {"LabelGroupes", "TLabel", "PanelReferenceBulletin", Empiler(2, 4),
     {"", "Moyenne de r\xC3\xA9""f\xC3\xA9rence du bulletin :"}},
    {"CheckBoxTousLesEleves", "TCheckBox", "PanelReferenceBulletin", Empiler(1, 12),
     {"", "Tous les \xC3\xA9l\xC3\xA8ves du groupe"}, {}, clWhite, 0, {}, {{"OnMouseUp", "CheckBoxRefBulletinMouseUp"}}},
    {"CheckBoxElevesMemeClasse", "TCheckBox", "PanelReferenceBulletin", Empiler(1, 12),
     {"", "Les \xC3\xA9l\xC3\xA8ves de la m\xC3\xAAme classe"}, {}, clWhite, 0, {},
     {{"OnMouseUp", "CheckBoxRefBulletinMouseUp"}}},
    // The assignments' average.
    {"PanelNotes", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite},
    {"CheckBoxOptionnel", "TCheckBox", "PanelNotes", Empiler(2, 4), {"", "Ne compter que les devoirs > 10"}, {},
     clWhite, 0, {}, {{"OnMouseUp", "CheckBoxOptionnelMouseUp"}}},
    {"CheckBoxBonus", "TCheckBox", "PanelNotes", Empiler(1, 4), {"", "Tenir compte des bonus / malus"}, {},
     clWhite, 0, {}, {{"OnMouseUp", "CheckBoxBonusMouseUp"}}},
    {"PanelPonderer", "TLumPanel", "PanelNotes", Empiler(1).Taille(TPlacement::Reste, 0).EcartApres(2), {}, {}, clWhite},
    {"LabelPonderer", "TLabel", "PanelPonderer", Empiler(2, 4).Taille(TPlacement::Reste, 16), {"", "Pond\xC3\xA9rer"}},
    LigneFicheService("LignePondererHaute", "PanelPonderer", 0, 18),
    {"CBNoteHaute", "TCheckBox", "LignePondererHaute", LibelleCoefficientService(12).Taille(TPlacement::Reste, 17),
     {"", "la note la + haute"}, {}, clWhite, 0, {}, {{"OnMouseUp", "CBNoteHauteMouseUp"}}},
    {"PanelCoeffHaute", "TLumPanel", "LignePondererHaute", CoefficientService(18), {"", "1,00"}, {}, clNone, 0, {},
     {{"OnClick", "PanelCoefficient2Click"}}},
    LigneFicheService("LignePondererBasse", "PanelPonderer", 0, 18),
    {"CBNoteBasse", "TCheckBox", "LignePondererBasse", LibelleCoefficientService(12).Taille(TPlacement::Reste, 17),
     {"", "la note la + basse"}, {}, clWhite, 0, {}, {{"OnMouseUp", "CBNoteBasseMouseUp"}}},
    {"PanelCoeffBasse", "TLumPanel", "LignePondererBasse", CoefficientService(18), {"", "1,00"}, {}, clNone, 0, {},
     {{"OnClick", "PanelCoefficient2Click"}}},
    // The coefficient of a sub-service.
    {"PanelCoefSousService", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 26), {}, {}, clWhite},
    {"Label1", "TLabel", "PanelCoefSousService", LibelleCoefficientService(), {"", "Coefficient sous-service"}},
    {"PanelCoefficientSousService", "TLumPanel", "PanelCoefSousService", CoefficientService(20), {"", "1,00"}, {}, clNone,
     0, {}, {{"OnClick", "PanelCoefficient2Click"}}},
    {"PanelLigne3", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 2), {}, {}, clGray},
    // Rounding of the period averages: each limit's two choices one under the other, the limit's
    // combo box level with the first.
    {"PanelArrondir", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite},
    {"LabelTitreArrondi", "TLabel", "PanelArrondir", Empiler(2, 4).Taille(TPlacement::Reste, 16),
     {"", "Arrondir la moyenne \xC3\xA0 la limite"}},
    LigneFicheService("LigneArrondiEleve", "PanelArrondir", 0, 38),
    {"LabelEleve", "TLabel", "LigneArrondiEleve", EmpilerLigne(4, 6).Taille(40, 16), {"", "El\xC3\xA8ve"}},
    {"CBEleve", "TComboBox", "LigneArrondiEleve", EmpilerLigne(0, 2).Taille(60, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "CBArrondiMoyenneChange"}}},
    {"PanelLimiteEleve", "TLumPanel", "LigneArrondiEleve", EmpilerLigne(2).Taille(168, 38), {},
     {}, clWhite},
    {"RBEleveSup", "TRadioButton", "PanelLimiteEleve", Empiler(1, 2), {"", "Sup\xC3\xA9rieure"}, {}, clWhite, 0, {},
     {{"OnMouseUp", "RBArrondiMoyenneMouseUp"}}},
    {"RBEleveProche", "TRadioButton", "PanelLimiteEleve", Empiler(2, 2), {"", "La plus proche"}, {}, clWhite, 0,
     {}, {{"OnMouseUp", "RBArrondiMoyenneMouseUp"}}},
    LigneFicheService("LigneArrondiClasse", "PanelArrondir", 2, 38, 4),
    {"LabelClasse", "TLabel", "LigneArrondiClasse", EmpilerLigne(4, 6).Taille(40, 16), {"", "Classe"}},
    {"CBClasse", "TComboBox", "LigneArrondiClasse", EmpilerLigne(0, 2).Taille(60, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "CBArrondiMoyenneChange"}}},
    {"PanelLimiteClasse", "TLumPanel", "LigneArrondiClasse", EmpilerLigne(2).Taille(168, 38), {},
     {}, clWhite},
    {"RBClasseSup", "TRadioButton", "PanelLimiteClasse", Empiler(1, 2), {"", "Sup\xC3\xA9rieure"}, {}, clWhite, 0, {},
     {{"OnMouseUp", "RBArrondiMoyenneMouseUp"}}},
    {"RBClasseProche", "TRadioButton", "PanelLimiteClasse", Empiler(2, 2), {"", "La plus proche"}, {}, clWhite, 0,
     {}, {{"OnMouseUp", "RBArrondiMoyenneMouseUp"}}},
    // The year: the class's period coefficients, each period's title over its coefficient, and the
    // annual rounding of one service.
    {"PanelPeriodeClasse", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite},
    {"LabelPeriodeClasse1", "TLabel", "PanelPeriodeClasse", Empiler(2, 4), {"", "Pour tous les services de la classe"}},
    {"LabelPeriodeClasse2", "TLabel", "PanelPeriodeClasse", Empiler(0, 4), {"", "Coefficients des p\xC3\xA9riodes"}},
    LigneFicheService("LigneCoeffPeriodes", "PanelPeriodeClasse", 4, 0, 4),
    ColonneCoeffPeriode(1, 4),
    {"LabelCoeffT1", "TLabel", "ColonneCoeffT1", TitreCoeffPeriode(), {"", "Trim 1"}},
    TLigneFiche{"CoeffT1", "TLumPanel", "ColonneCoeffT1", Empiler().Taille(50, 18), {"", "1,00"}, {}, clNone, 0, {},
     {{"OnClick", "CoeffT1Click"}}}.Lier(LierChamp(kTablePeriodesFiche, 1, 0, kConvertisseurCoefficient)),
    ColonneCoeffPeriode(2, 26),
    {"LabelCoeffT2", "TLabel", "ColonneCoeffT2", TitreCoeffPeriode(), {"", "Trim 2"}},
    TLigneFiche{"CoeffT2", "TLumPanel", "ColonneCoeffT2", Empiler().Taille(50, 18), {"", "1,00"}, {}, clNone, 0, {},
     {{"OnClick", "CoeffT1Click"}}}.Lier(LierChamp(kTablePeriodesFiche, 2, 0, kConvertisseurCoefficient)),
    ColonneCoeffPeriode(3, 26),
    {"LabelCoeffT3", "TLabel", "ColonneCoeffT3", TitreCoeffPeriode(), {"", "Trim 3"}},
    TLigneFiche{"CoeffT3", "TLumPanel", "ColonneCoeffT3", Empiler().Taille(50, 18), {"", "1,00"}, {}, clNone, 0, {},
     {{"OnClick", "CoeffT1Click"}}}.Lier(LierChamp(kTablePeriodesFiche, 3, 0, kConvertisseurCoefficient)),
    {"PanelArrondiMoyenneAnnuelle", "TLumPanel", "PanelParametres", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite},
    {"Label4", "TLabel", "PanelArrondiMoyenneAnnuelle", Empiler(2, 4).Taille(TPlacement::Reste, 16),
     {"", "Pour le service s\xC3\xA9lectionn\xC3\xA9"}},
    {"Label2", "TLabel", "PanelArrondiMoyenneAnnuelle", Empiler(2, 4).Taille(TPlacement::Reste, 16),
     {"", "Arrondir \xC3\xA0 la limite sup\xC3\xA9rieure :"}},
    LigneFicheService("LigneArrondiAnnuelSup", "PanelArrondiMoyenneAnnuelle", 0, 17),
    CaseArrondiAnnuel("CBMoyenneAnneeArrondiDemiSup", "LigneArrondiAnnuelSup", 12, 60, "1/2"),
    CaseArrondiAnnuel("CBMoyenneAnneeArrondiPointSup", "LigneArrondiAnnuelSup", 20, 70, "1 point"),
    CaseArrondiAnnuel("CBMoyenneAnneeArrondiDixiemeSup", "LigneArrondiAnnuelSup", 20, 60, "1/10"),
    {"Label3", "TLabel", "PanelArrondiMoyenneAnnuelle", Empiler(1, 4).Taille(TPlacement::Reste, 16),
     {"", "Arrondir \xC3\xA0 la limite la plus proche :"}},
    LigneFicheService("LigneArrondiAnnuelProche", "PanelArrondiMoyenneAnnuelle", 0, 17, 5),
    CaseArrondiAnnuel("CBMoyenneAnneeArrondiDemiProche", "LigneArrondiAnnuelProche", 12, 60, "1/2"),
    CaseArrondiAnnuel("CBMoyenneAnneeArrondiPointProche", "LigneArrondiAnnuelProche", 20, 70, "1 point"),
    CaseArrondiAnnuel("CBMoyenneAnneeArrondiDixiemeProche", "LigneArrondiAnnuelProche", 20, 60, "1/10"),
};

// Maps the handler names written in the description to the methods. A handler added to the table
// needs its entry here under the same spelling.
const TGestionnairesFiche& GestionnairesFicheService() {
  using F = TFicheService;
  // Built on the first call and kept for the rest of the run, so the reference handed to the
  // registration and to the constructor stays valid.
  static const TGestionnairesFiche gestionnaires = {
      {"BtnFixerFicheClick", &F::BtnFixerFicheClick},
      {"CheckBoxOptionnelMouseUp", &F::CheckBoxOptionnelMouseUp},
      {"CheckBoxBonusMouseUp", &F::CheckBoxBonusMouseUp},
      {"CheckBoxModeCalculMouseUp", &F::CheckBoxModeCalculMouseUp},
      {"CheckBoxRefBulletinMouseUp", &F::CheckBoxRefBulletinMouseUp},
      {"CBNoteHauteMouseUp", &F::CBNoteHauteMouseUp},
      {"CBNoteBasseMouseUp", &F::CBNoteBasseMouseUp},
      {"RBArrondiMoyenneMouseUp", &F::RBArrondiMoyenneMouseUp},
      {"CBArrondiMoyenneChange", &F::CBArrondiMoyenneChange},
      {"CBMoyenneAnneeArrondiMouseUp", &F::CBMoyenneAnneeArrondiMouseUp},
      {"CheckBoxFacultatifMouseUp", &F::CheckBoxFacultatifMouseUp},
      {"PanelCoefficientClick", &F::PanelCoefficientClick},
      {"PanelCoefficient2Click", &F::PanelCoefficient2Click},
      {"CoeffT1Click", &F::CoeffT1Click},
      {"FormClose", &F::FormClose},
  };
  return gestionnaires;
}

// Plain controls take visibility and enabling only. The overloads below add the state of a check
// box, or set a combo box together with its two radio buttons.
void FicheServiceAppliquer(TControl* c, const TControleFiche& e) {
  c->SetVisible(e.Visible);
  c->SetEnabled(e.Actif);
}

void FicheServiceAppliquer(TCheckBox* c, const TCaseFiche& e) {
  c->SetVisible(e.Visible);
  c->SetEnabled(e.Actif);
  c->AllowGrayed = e.GrisAutorise;
  // The three display states map one to one onto the toolkit's. A grey box reads as not checked in
  // FicheServiceCochee, so grey is a state to show and not a value to write.
  c->SetState(e.Etat == TEtatCoche::Grisee ? cbGrayed : e.Etat == TEtatCoche::Cochee ? cbChecked : cbUnchecked);
}

// Element is an index into the list the constructor gives both combo boxes. The two radio buttons
// are set independently, so neither need be checked when the display has no single choice to show.
void FicheServiceAppliquer(TComboBox* combo, TRadioButton* sup, TRadioButton* proche, const TModeArrondiAffiche& m) {
  combo->SetItemIndex(m.Element);
  sup->SetChecked(m.Superieure);
  proche->SetChecked(m.Proche);
}

// The periods a change is written for: the selected one, or for the year each period of the
// service's divisions (the yearly record too).
std::vector<uint32_t> FicheServicePeriodesConcernees(uint32_t service) {
  // Kind 1 is the year. For the other kinds the list holds just the selected period, which lets
  // FicheServiceEcrire loop in the same way in both cases.
  if (GenreSelectionPeriode() != 1) return {PeriodeSelectionnee()};
  return PeriodesAnneeService(service);
}

// After a change: the host's refresh, which refreshes the sheet; the sheet's own without host.
void FicheServiceActualiserHote() {
  // The branch without a host still honours the stored visibility: ActualiserFicheService returns
  // at once when the sheet is not wanted, as happens just after FormClose.
  if (CrochetActualiserHoteFicheService)
    CrochetActualiserHoteFicheService();
  else
    ActualiserFicheService();
}

// `ecrire` on the period-service record of every selected service and period concerned (a
// class part writes its group service's), then the host refreshes.
void FicheServiceEcrire(const std::function<bool(uint32_t service)>& ecrire) {
  // The write functions passed in take a value and no record number: they act on the record the
  // search has just made current. Searching and writing must therefore stay paired, and a service
  // with no record for a period is passed over without a write.
  ParcourirServicesSelectionnes([&] {
    // The number is taken from the service table's current record, which the walk sets for each
    // selected service.
    const uint32_t service = TableService().NumeroCourant();
    // Keeps the place of the period-service table, because the searches below move its current
    // record and other code may be standing on it.
    TTableDomaine::TPosition garde(TableRelationPeriodeService());
    for (uint32_t periode : FicheServicePeriodesConcernees(service))
      if (periode != 0 && RechercherRelationPeriodeServicePourService(periode, service)) ecrire(service);
    // False lets the walk go on to the next selected service; the annual rounding returns true
    // instead, to stop after one.
    return false;
  });
  // One refresh after the whole walk. Refreshing inside the loop would redraw the sheet from a
  // selection only partly written.
  FicheServiceActualiserHote();
}

// Only the fully checked state counts, so a grey box gives false like an unchecked one.
bool FicheServiceCochee(const TCheckBox* c) { return c->State() == cbChecked; }

}  // namespace

void EnregistrerFicheService() {
  // Registers the form under the name its first table row bears, with the same table and handlers
  // the constructor uses, so both see one description.
  EnregistrerDescriptionFiche("FicheParametresService", DescriptionFicheService, GestionnairesFicheService());
}

TFicheService::~TFicheService() {
  // The comparison keeps the destruction of another instance from clearing the pointer to the
  // sheet in use. Once it is null, the next wanted refresh builds a new sheet.
  if (FicheParametresService == this) FicheParametresService = nullptr;
}

TFicheService::TFicheService(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups further down, which take their addresses by name.
  ConstruireFiche(*this, DescriptionFicheService, GestionnairesFicheService());
  // The source of the three period coefficients: the first function reads a value for display, the
  // second writes one. Both capture the sheet and look at CoeffT and classeCoefficients_ when they
  // are called, not now, since CoeffT is filled further down in this constructor.
  DefinirSourceChamps(*this, kTablePeriodesFiche,
                      {[this](int32_t rang, TGenreValeurChamp, TValeurChamp& v) {
                         // Field ranks start at 1, so field 2 reads CoeffT[1]. The panel's tag
                         // then says which period place it stands for at the moment: the same
                         // panel can serve a trimester or a semester.
                         const intptr_t place = CoeffT[size_t(rang - 1)]->Tag;
                         // No class or no place means no value. The class is 0 whenever the panel
                         // of period coefficients is hidden.
                         if (classeCoefficients_ == 0 || place <= 0) return false;
                         // The value goes out as int64_t because CoeffT1Click takes that
                         // alternative back with std::get, which throws on any other type.
                         v = int64_t(DonnerValeurPeriodeDeClasse(classeCoefficients_, uint32_t(place)));
                         return true;
                       },
                       [this](int32_t rang, uint16_t, const TValeurChamp& v) {
                         const intptr_t place = CoeffT[size_t(rang - 1)]->Tag;
                         if (classeCoefficients_ == 0 || place <= 0) return false;
                         // Keeps the place of the class's period table while the search below
                         // moves it to the record to change.
                         TTableDomaine::TPosition garde(TableRelationPeriodeClasse());
                         // The change applies to the record just found, so it must come second.
                         // When there is no such record the && stops before writing and the false
                         // result reports the failure.
                         return RechercherRelationPeriodeClasse(classeCoefficients_, uint32_t(place)) &&
                                ModifierCoefficientRelationPeriodeClasse(TNoteMot(std::get<int64_t>(v)));
                       }});
  // These short functions fetch a control of a given type by its name in the description. Renaming
  // a row of the table without its lookup here breaks the binding.
  auto lum = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  auto etiquette = [this](const char* nom) { return &ControleFiche<TLabel>(*this, nom); };
  auto caseFiche = [this](const char* nom) { return &ControleFiche<TCheckBox>(*this, nom); };
  auto radio = [this](const char* nom) { return &ControleFiche<TRadioButton>(*this, nom); };
  LabelInfoEleves = etiquette("LabelInfoEleves");
  LabelInfoMatiere = etiquette("LabelInfoMatiere");
  LabelInfoProf = etiquette("LabelInfoProf");
  LabelTitreEleve = etiquette("LabelTitreEleve");
  LabelTitrePeriode = etiquette("LabelTitrePeriode");
  LabelInfoPeriode = etiquette("LabelInfoPeriode");
  LabelCoefficient = etiquette("LabelCoefficient");
  LabelCalculMoyenne = etiquette("LabelCalculMoyenne");
  PanelFicheParametres = lum("PanelFicheParametres");
  PanelParametres = lum("PanelParametres");
  PanelService = lum("PanelService");
  PanelLigne1 = lum("PanelLigne1");
  PanelLigne3 = lum("PanelLigne3");
  PanelModeCalcul = lum("PanelModeCalcul");
  PanelReferenceBulletin = lum("PanelReferenceBulletin");
  PanelNotes = lum("PanelNotes");
  PanelCoefficient = lum("PanelCoefficient");
  PanelCoefSousService = lum("PanelCoefSousService");
  PanelCoefficientSousService = lum("PanelCoefficientSousService");
  PanelPonderer = lum("PanelPonderer");
  PanelCoeffHaute = lum("PanelCoeffHaute");
  PanelCoeffBasse = lum("PanelCoeffBasse");
  PanelArrondir = lum("PanelArrondir");
  PanelLimiteEleve = lum("PanelLimiteEleve");
  PanelLimiteClasse = lum("PanelLimiteClasse");
  PanelPeriodeClasse = lum("PanelPeriodeClasse");
  PanelArrondiMoyenneAnnuelle = lum("PanelArrondiMoyenneAnnuelle");
  CheckBoxFacultatif = caseFiche("CheckBoxFacultatif");
  CheckBoxMoyenneSousService = caseFiche("CheckBoxMoyenneSousService");
  CheckBoxMoyenneDevoir = caseFiche("CheckBoxMoyenneDevoir");
  CheckBoxTousLesEleves = caseFiche("CheckBoxTousLesEleves");
  CheckBoxElevesMemeClasse = caseFiche("CheckBoxElevesMemeClasse");
  CheckBoxOptionnel = caseFiche("CheckBoxOptionnel");
  CheckBoxBonus = caseFiche("CheckBoxBonus");
  CBNoteHaute = caseFiche("CBNoteHaute");
  CBNoteBasse = caseFiche("CBNoteBasse");
  CBEleve = &ControleFiche<TComboBox>(*this, "CBEleve");
  CBClasse = &ControleFiche<TComboBox>(*this, "CBClasse");
  RBEleveSup = radio("RBEleveSup");
  RBEleveProche = radio("RBEleveProche");
  RBClasseSup = radio("RBClasseSup");
  RBClasseProche = radio("RBClasseProche");
  BtnFixerFiche = &ControleFiche<TLumSpeedButton>(*this, "BtnFixerFiche");
  // Indexes start at 0 and names at 1: i = 0 binds LabelCoeffT1 and CoeffT1.
  for (int i = 0; i < 3; ++i) {
    LabelCoeffT[i] = etiquette(("LabelCoeffT" + std::to_string(i + 1)).c_str());
    CoeffT[i] = lum(("CoeffT" + std::to_string(i + 1)).c_str());
  }
  // Keeps the order of the name list, on which the rounding codes 1 to 6 rest.
  for (int i = 0; i < 6; ++i) CasesArrondiAnnuel[i] = caseFiche(FICHE_SERVICE_CASES_ARRONDI[i]);
  // The position in this list is what CodeArrondi receives and what the refresh selects: 0 is no
  // rounding, 1 a tenth, 2 a half and 3 a whole point. Both lists must keep this order, whatever
  // the wording.
  for (TComboBox* combo : {CBEleve, CBClasse})
    combo->Items().Assign({"Sans", "1/10", "1/2", "1 pt"});
}

void TFicheService::Actualiser() {
  // Raised until the last line so that CBArrondiMoyenneChange ignores changes made by the refresh
  // itself. An early return added in between would leave it raised, and the user's later choices
  // in the combo boxes would be dropped.
  miseAJour_ = true;
  // The form's own window shows only in detached mode. Otherwise it stays hidden, yet everything
  // below is still updated because a host can take its PanelFicheParametres.
  SetVisible(LireModeFicheDetache());
  const uint8_t genre = GenreSelectionPeriode();
  // A period label is fetched for kinds 2 and 4 only; for the others CalculerLignePeriodeFiche
  // gets an empty text and works from the kind.
  const TLignePeriodeFiche ligne = CalculerLignePeriodeFiche(
      genre, genre == 2 || genre == 4 ? TexteBaseVersEcran(DonnerLibellePeriode(PeriodeSelectionnee())) : "");
  LabelTitrePeriode->SetVisible(ligne.TitreVisible);
  LabelTitrePeriode->SetCaption(ligne.Titre);
  LabelInfoPeriode->SetCaption(ligne.TextePeriode);
  PanelParametres->SetColor(ligne.FondBlanc ? clWhite : clBtnFace);

  const std::size_t lignes = LignesSelectionnees.size();
  TContexteFicheService c;
  c.GenrePeriode = genre;
  c.NombreLignes = lignes;
  c.ListeEleves = GenreListeAnnexe == GenreListeServicesEleves;
  c.ProfesseurSansFiche = EstModeProfesseurSansFiche();
  c.ModeSelectionPeriode = genre;
  // Selected rows are numbered from 1, so row 3 is Lignes[2]. An empty selection, a 0 or a number
  // past the end of the list gives null, which the code below takes as having no first row to
  // describe.
  const TLigneService* premiere =
      lignes != 0 && LignesSelectionnees[0] >= 1 && LignesSelectionnees[0] <= ListeServicesParDefaut.Lignes.size()
          ? &ListeServicesParDefaut.Lignes[LignesSelectionnees[0] - 1]
          : nullptr;
  // The subject, teacher and class lines describe a single row. With none or several selected they
  // are emptied, so that nothing remains from the previous selection.
  if (lignes == 1 && premiere != nullptr) {
    LabelInfoMatiere->SetCaption(DonnerLibelleMatiereLigne(*premiere, true));
    // A co-taught row names all its teachers; the hint repeats them when the label cuts them.
    const std::string professeurs =
        premiere->CoEnseignement
            ? TexteBaseVersEcran(DonnerTexteProfesseursService(premiere->Service, true, ", ", 2, false))
            : DonnerLibelleProfesseurLigne(*premiere, true);
    LabelInfoProf->SetCaption(professeurs);
    LabelInfoProf->Hint = premiere->CoEnseignement ? professeurs : std::string();
    // The label does not size itself (AutoSize is False in the table), so its width is the room
    // the layout gives it. The hint is turned on only if the text, measured in the label's own
    // font, is wider than that.
    LabelInfoProf->ShowHint = premiere->CoEnseignement &&
                              TBCRetaillageObjet::DonnerLargeurTexte(LabelInfoProf->Font(), professeurs) > LabelInfoProf->Width();
    LabelInfoEleves->SetCaption(DonnerLibelleClasseGroupeLigne(*premiere, GenreListeAnnexe == GenreListeServicesGroupes));
    // Zeroed first, so that if the read fills nothing the class is 0 and the title falls back to
    // the group wording.
    TArticleService s{};
    LireService(premiere->Service, s);
    LabelTitreEleve->SetCaption(s.Classe != 0 ? TexteCleVersEcran("EcnFicheServiceClasse", "Classe :")
                                              : TexteCleVersEcran("EcnFicheServiceGroupe", "Groupe :"));
  } else {
    LabelInfoMatiere->SetCaption("");
    LabelInfoProf->SetCaption("");
    LabelInfoProf->Hint.clear();
    LabelInfoProf->ShowHint = false;
    LabelInfoEleves->SetCaption("");
  }
  // The work runs in three steps: the facts of the selected services are gathered (for the year
  // when the kind is 1), merged into one set, then turned with the context into the state of every
  // control. The lines that follow only apply that result, so a change to a display rule belongs
  // in the calculation and not here.
  const TFusionFicheService f = FusionnerFicheService(FaitsFicheService(genre == 1));
  if (lignes != 0) c.ModeIdentiqueAnnee = EstMemeModeCalculSurDecoupage(ListeServicesParDefaut.Lignes[LignesSelectionnees.back() - 1].Service);
  const TAffichageFicheService a = CalculerAffichageFicheService(f, c);
  // Kept for PanelCoefficientClick, which opens the entry on this value. The panel's caption is
  // text and is not read back.
  CoefficientGeneralAffiche = f.CoefficientGeneral;
  FicheServiceAppliquer(PanelFicheParametres, a.PanelFicheParametres);
  FicheServiceAppliquer(PanelService, a.PanelService);
  FicheServiceAppliquer(PanelLigne1, a.PanelLigne1);
  FicheServiceAppliquer(PanelLigne3, a.PanelLigne3);
  FicheServiceAppliquer(PanelModeCalcul, a.PanelModeCalcul);
  FicheServiceAppliquer(PanelReferenceBulletin, a.PanelReferenceBulletin);
  FicheServiceAppliquer(PanelNotes, a.PanelNotes);
  FicheServiceAppliquer(LabelCoefficient, a.LabelCoefficient);
  FicheServiceAppliquer(PanelCoefficient, a.PanelCoefficient);
  PanelCoefficient->SetCaption(a.TexteCoefficient);
  FicheServiceAppliquer(PanelCoefSousService, a.PanelCoefSousService);
  FicheServiceAppliquer(PanelCoefficientSousService, a.PanelCoefficientSousService);
  PanelCoefficientSousService->SetCaption(a.TexteCoefficientSousService);
  // The caption is for reading, the tag for computing: PanelCoefficient2Click starts its entry
  // from the tag, and the two weight boxes reuse the tags of their panels in the same way. Caption
  // and tag must be set together, or a click would start from another number than the one shown.
  PanelCoefficientSousService->Tag = a.TagCoefficientSousService;
  FicheServiceAppliquer(LabelCalculMoyenne, a.LabelCalculMoyenne);
  FicheServiceAppliquer(PanelPonderer, a.PanelPonderer);
  FicheServiceAppliquer(PanelCoeffHaute, a.PanelCoeffHaute);
  PanelCoeffHaute->SetCaption(a.TexteCoeffHaute);
  PanelCoeffHaute->Tag = a.TagCoeffHaute;
  FicheServiceAppliquer(PanelCoeffBasse, a.PanelCoeffBasse);
  PanelCoeffBasse->SetCaption(a.TexteCoeffBasse);
  PanelCoeffBasse->Tag = a.TagCoeffBasse;
  FicheServiceAppliquer(PanelArrondir, a.PanelArrondir);
  FicheServiceAppliquer(PanelLimiteEleve, a.PanelLimiteEleve);
  FicheServiceAppliquer(PanelLimiteClasse, a.PanelLimiteClasse);
  FicheServiceAppliquer(CheckBoxFacultatif, a.CheckBoxFacultatif);
  FicheServiceAppliquer(CheckBoxMoyenneSousService, a.CheckBoxMoyenneSousService);
  FicheServiceAppliquer(CheckBoxMoyenneDevoir, a.CheckBoxMoyenneDevoir);
  FicheServiceAppliquer(CheckBoxTousLesEleves, a.CheckBoxTousLesEleves);
  FicheServiceAppliquer(CheckBoxElevesMemeClasse, a.CheckBoxElevesMemeClasse);
  FicheServiceAppliquer(CheckBoxOptionnel, a.CheckBoxOptionnel);
  FicheServiceAppliquer(CheckBoxBonus, a.CheckBoxBonus);
  FicheServiceAppliquer(CBNoteHaute, a.CBNoteHaute);
  FicheServiceAppliquer(CBNoteBasse, a.CBNoteBasse);
  FicheServiceAppliquer(CBEleve, RBEleveSup, RBEleveProche, a.ArrondiEleve);
  FicheServiceAppliquer(CBClasse, RBClasseSup, RBClasseProche, a.ArrondiClasse);
  // The annual rounding is offered for exactly one selected row, and only when that row is a main
  // one.
  const bool unePrincipale = lignes == 1 && premiere != nullptr && premiere->Principale;
  // Must come before the restacking below, since it shows or hides two more groups and the
  // coefficient columns, whose heights count in the stack.
  ActualiserPanneauxAnnee(unePrincipale, premiere != nullptr ? premiere->Service : 0);
  // The groups shown are stacked again (the box scrolls over what its host's height cuts).
  ReplacerControles(*this);
  miseAJour_ = false;
}

void TFicheService::ActualiserPanneauxAnnee(bool avecArrondiAnnuel, uint32_t service) {
  const TListeNumeros& classes = ListesAnnexes[GenreListeServicesClasses].Selection;
  // A class is retained only when exactly one is selected; list elements are numbered from 1. With
  // none or several it is 0, and the division passed on is 0 too.
  const uint32_t classe = classes.nombre == 1 ? DonnerElementListeNumeros(classes, 1) : 0;
  const int32_t decoupage = classe != 0 ? int32_t(DonnerNotationClasseDeReference(classe)) : 0;
  const TPanneauxAnneeFiche p =
      CalculerPanneauxAnneeFiche(GenreSelectionPeriode(), GenreListeAnnexe == GenreListeServicesClasses, classes.nombre,
                                 decoupage, avecArrondiAnnuel, GenreListeAnnexe == GenreListeServicesEleves,
                                 service != 0 ? DonnerArrondiEleveAnnuel(service) : 0);
  PanelPeriodeClasse->SetVisible(p.PanelPeriodeClasse);
  // Doubles as a switch: 0 makes the bound fields answer that they have no value and makes
  // CoeffT1Click return at once, so a hidden panel cannot write to a class selected earlier.
  classeCoefficients_ = p.PanelPeriodeClasse ? classe : 0;
  // Ordered by period place: places 1 to 3 are the trimesters, 4 and 5 the semesters.
  static const char* const CLES[5][2] = {{"EcnFicheServiceTrim1", "Trim 1"}, {"EcnFicheServiceTrim2", "Trim 2"},
                                         {"EcnFicheServiceTrim3", "Trim 3"}, {"EcnFicheServiceSem1", "Sem 1"},
                                         {"EcnFicheServiceSem2", "Sem 2"}};
  for (int i = 0; i < 3; ++i) {
    const bool visible = i < p.PairesCoefficients;
    LabelCoeffT[i]->SetVisible(visible);
    CoeffT[i]->SetVisible(visible);
    if (!visible) continue;
    // The place must stay between 1 and 5, the size of the caption table. If PremierePlace is 4
    // and there are two pairs, i = 1 gives place 5, caption CLES[4], "Sem 2", and CoeffT2 carries
    // the tag 5.
    const uint32_t place = p.PremierePlace + uint32_t(i);
    LabelCoeffT[i]->SetCaption(TexteCleVersEcran(CLES[place - 1][0], CLES[place - 1][1]));
    CoeffT[i]->Tag = int32_t(place);
  }
  // Comes after the class and the tags are set, because the source defined in the constructor
  // reads both to find each coefficient. Called earlier, it would show the values of the previous
  // class or division.
  AfficherChampsLies(*this, kTablePeriodesFiche);
  PanelArrondiMoyenneAnnuelle->SetVisible(p.PanelArrondiMoyenneAnnuelle);
  for (int i = 0; i < 6; ++i) {
    CasesArrondiAnnuel[i]->SetEnabled(p.CasesArrondiActives);
    // Code 0 leaves the six boxes unchecked; code 4 checks index 3, the half point to the nearest
    // limit. At most one box ends up checked, so the refresh also clears the box that a new choice
    // replaces.
    CasesArrondiAnnuel[i]->SetChecked(p.ArrondiAnnuel == i + 1);
  }
}

// Closing the detached window hides the sheet: the host takes its tool button up again.
void TFicheService::FormClose(TComponent*, TCloseAction& Action) {
  // Hiding instead of freeing keeps the sheet and its panels alive, so FicheParametresService and
  // the panel lent to a host remain valid.
  Action = caHide;
  // Stored before the refresh: ActualiserFicheService reads this flag, and with the old value it
  // would bring the window straight back.
  EcrireParametresServiceVisibles(false);
  FicheServiceActualiserHote();
}

void TFicheService::BtnFixerFicheClick(TComponent*) {
  // Only the stored mode is flipped here; the window appears or disappears when the refresh
  // reaches Actualiser, which reads the mode again.
  EcrireModeFicheDetache(!LireModeFicheDetache());
  FicheServiceActualiserHote();
}

void TFicheService::CheckBoxOptionnelMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // The state is read once, before any write, and the same 0 or 1 goes to all the records
  // concerned. The service number is not needed by the write, as the record is already current.
  const uint8_t v = FicheServiceCochee(CheckBoxOptionnel);
  FicheServiceEcrire([v](uint32_t) { return ModifierDevoirsOptionnelsRelationPeriodeService(v); });
}

void TFicheService::CheckBoxBonusMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  const uint8_t v = FicheServiceCochee(CheckBoxBonus);
  FicheServiceEcrire([v](uint32_t) { return ModifierPrendreEnCompteBonusRelationPeriodeService(v); });
}

void TFicheService::CheckBoxModeCalculMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  // The two boxes are the two sides of one setting.
  const bool sousServices = Sender == CheckBoxMoyenneSousService ? FicheServiceCochee(CheckBoxMoyenneSousService)
                                                                  : !FicheServiceCochee(CheckBoxMoyenneDevoir);
  FicheServiceEcrire([sousServices](uint32_t) { return ModifierMoyenneDesSousServicesRelationPeriodeService(sousServices); });
}

void TFicheService::CheckBoxRefBulletinMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  // Same reading as for the calculation mode: the box clicked gives the answer, directly for the
  // same class and inverted for all the pupils of the group.
  const bool memeClasse = Sender == CheckBoxElevesMemeClasse ? FicheServiceCochee(CheckBoxElevesMemeClasse)
                                                             : !FicheServiceCochee(CheckBoxTousLesEleves);
  FicheServiceEcrire([memeClasse](uint32_t) { return ModifierReferenceElevesMemeClasseRelationPeriodeService(memeClasse); });
}

// A weight box unchecked gives back 1.00; checked keeps the weight shown, or 2.00 when none is.
void TFicheService::CBNoteHauteMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // The weight shown is taken from the panel's tag, which must lie between 1 and 0x7FFF to count;
  // anything else means there is no usable common value and the default applies.
  const uint16_t v = !FicheServiceCochee(CBNoteHaute) ? NOTE_UN
                     : (PanelCoeffHaute->Tag > 0 && PanelCoeffHaute->Tag < 0x8000) ? uint16_t(PanelCoeffHaute->Tag) : 2 * NOTE_UN;
  FicheServiceEcrire([v](uint32_t) { return ModifierCoefficientMeilleureNoteRelationPeriodeService(v); });
}

void TFicheService::CBNoteBasseMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // Works as for the highest grade, except that the default is half of 1.00, that is 0.50, so that
  // ticking the box makes the lowest grade count for less.
  const uint16_t v = !FicheServiceCochee(CBNoteBasse) ? NOTE_UN
                     : (PanelCoeffBasse->Tag > 0 && PanelCoeffBasse->Tag < 0x8000) ? uint16_t(PanelCoeffBasse->Tag) : NOTE_UN / 2;
  FicheServiceEcrire([v](uint32_t) { return ModifierCoefficientMoinsBonneNoteRelationPeriodeService(v); });
}

void TFicheService::CBArrondiMoyenneChange(TComponent* Sender) {
  // Setting the index during a refresh can raise this event; without the test, showing a selection
  // would write its rounding back to every selected service.
  if (miseAJour_) return;
  const bool eleve = Sender == CBEleve;
  TComboBox* combo = eleve ? CBEleve : CBClasse;
  TRadioButton* proche = eleve ? RBEleveProche : RBClasseProche;
  // The code joins the limit chosen in the list with the side given by the radio buttons. If
  // neither button is checked, the nearest-limit choice reads false and the upper limit is used.
  const uint8_t code = CodeArrondi(combo->ItemIndex(), proche->Checked());
  FicheServiceEcrire([code, eleve](uint32_t) {
    return eleve ? ModifierArrondiEleveRelationPeriodeService(code) : ModifierArrondiClasseRelationPeriodeService(code);
  });
}

void TFicheService::RBArrondiMoyenneMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  const bool eleve = Sender == RBEleveSup || Sender == RBEleveProche;
  TComboBox* combo = eleve ? CBEleve : CBClasse;
  // The side comes from the button clicked, not from the buttons' states, so the result does not
  // depend on whether they have already been updated. The limit is the one the combo box shows.
  const bool proche = Sender == RBEleveProche || Sender == RBClasseProche;
  const uint8_t code = CodeArrondi(combo->ItemIndex(), proche);
  FicheServiceEcrire([code, eleve](uint32_t) {
    return eleve ? ModifierArrondiEleveRelationPeriodeService(code) : ModifierArrondiClasseRelationPeriodeService(code);
  });
}

// The annual rounding of the one selected service: its yearly record; unchecking gives none.
void TFicheService::CBMoyenneAnneeArrondiMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  // Stays 0, no rounding, when the clicked box has just been unchecked. Checking the third box
  // gives code 3, and its neighbours' states are not looked at because only the sender can match.
  uint8_t code = 0;
  for (int i = 0; i < 6; ++i)
    if (CasesArrondiAnnuel[i] == Sender && CasesArrondiAnnuel[i]->Checked()) code = uint8_t(i + 1);
  // The yearly record is the one found under period 0. Returning true ends the walk after the
  // first service.
  ParcourirServicesSelectionnes([code] {
    if (RechercherRelationPeriodeServicePourService(0, TableService().NumeroCourant()))
      ModifierArrondiEleveRelationPeriodeService(code);
    return true;
  });
  FicheServiceActualiserHote();
}

void TFicheService::CheckBoxFacultatifMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  const uint8_t v = FicheServiceCochee(CheckBoxFacultatif);
  // The flag belongs to the service itself, so it holds for all periods and no period record is
  // searched. The whole record is read, changed in one field and written back, which leaves the
  // other fields as they were.
  ParcourirServicesSelectionnes([v] {
    TArticleService a = ServiceCourant();
    a.Facultatif = v;
    ModifierArticleService(a);
    return false;
  });
  FicheServiceActualiserHote();
}

// The general coefficient typed over its panel, for every selected service in the selected period.
void TFicheService::PanelCoefficientClick(TComponent*) {
  TypeToucheDeValidation touche = tvAucune;
  // A negative value means there is no coefficient to propose, and the entry then opens on 1.00.
  TNoteMot coefficient = CoefficientGeneralAffiche >= 0 ? TNoteMot(CoefficientGeneralAffiche) : NOTE_UN;
  // The last argument is both the starting value and the answer. When the entry returns false the
  // method leaves before anything is written or refreshed.
  if (!SaisirCoefficientDansRect(PanelService, PanelCoefficient->BoundsRect(), true, 0, 0, 99 * 256, false, nullptr, touche,
                                 coefficient))
    return;
  // Taken once before the walk, so that all the services are written for the same period
  // description.
  const TDescriptionPeriode periode = DescriptionSelection();
  ParcourirServicesSelectionnes([coefficient, &periode] {
    ModifierCoefficientGeneralService(TableService().NumeroCourant(), coefficient, periode);
    return false;
  });
  FicheServiceActualiserHote();
}

// A weight or the sub-service coefficient typed over its panel (the value shown first, 1.00 when
// they differ), written for every selected service and period concerned.
void TFicheService::PanelCoefficient2Click(TComponent* Sender) {
  // One handler serves the two weight panels and the sub-service coefficient, so it needs the
  // sender to know which. A sender of another type, a null one or a disabled panel ends the click
  // without effect.
  TLumPanel* panneau = dynamic_cast<TLumPanel*>(Sender);
  if (panneau == nullptr || !panneau->Enabled()) return;
  TypeToucheDeValidation touche = tvAucune;
  TNoteMot valeur = panneau->Tag > 0 && panneau->Tag < 0x8000 ? TNoteMot(panneau->Tag) : NOTE_UN;
  if (!SaisirCoefficientDansRect(panneau->Parent(), panneau->BoundsRect(), true, 0, 0, 99 * 256, false, nullptr, touche,
                                 valeur))
    return;
  // The last branch stands for PanelCoefficientSousService, the only other panel the description
  // ties to this handler. A fourth panel bound to it would write the sub-service coefficient
  // unless it is given its own branch.
  if (panneau == PanelCoeffHaute)
    FicheServiceEcrire([valeur](uint32_t) { return ModifierCoefficientMeilleureNoteRelationPeriodeService(valeur); });
  else if (panneau == PanelCoeffBasse)
    FicheServiceEcrire([valeur](uint32_t) { return ModifierCoefficientMoinsBonneNoteRelationPeriodeService(valeur); });
  else
    FicheServiceEcrire([valeur](uint32_t) { return ModifierCoefficientSousServiceRelationPeriodeService(valeur); });
}

// Lets a host withdraw without disturbing another that has since taken its place: the hook is
// cleared only if it still holds this very function.
void RetirerHoteFicheService(void (*hote)()) {
  using TRafraichir = void (*)();
  // target gives null when the hook is empty or holds something other than a plain function
  // pointer, such as a lambda; the hook is then left alone.
  const TRafraichir* cible = CrochetActualiserHoteFicheService.target<TRafraichir>();
  if (cible != nullptr && *cible == hote) CrochetActualiserHoteFicheService = nullptr;
}

// The entry point for a refresh. Nothing is built while the sheet is not wanted, and the first
// wanted call creates it with the application as owner.
void ActualiserFicheService() {
  if (!LireParametresServiceVisibles()) return;
  if (FicheParametresService == nullptr) FicheParametresService = new TFicheService(&Application());
  FicheParametresService->Actualiser();
}

// Gives the host the panel to show in its own window, or null while no sheet exists. The panel
// still belongs to the sheet, so a host must not keep using it once the sheet is destroyed.
TLumPanel* PanelFicheServiceAAccueillir() {
  return FicheParametresService != nullptr ? FicheParametresService->PanelFicheParametres : nullptr;
}

// A period coefficient of the class typed over its panel, for every service of the class: the
// class's record of that period slot. A refusal of the base is reported.
void TFicheService::CoeffT1Click(TComponent* Sender) {
  TLumPanel* panneau = dynamic_cast<TLumPanel*>(Sender);
  // On these panels the tag is a period place and not a coefficient, so 0 or less means that no
  // period has been assigned yet.
  if (panneau == nullptr || !panneau->Enabled() || classeCoefficients_ == 0 || panneau->Tag <= 0) return;
  TypeToucheDeValidation touche = tvAucune;
  TValeurChamp stocke;
  // The current value is read through the field's source, from the class's record, since neither
  // the tag nor the caption holds it as a number. Without a value there is nothing to edit and the
  // click ends here.
  if (!LireValeurLiee(*this, *panneau, stocke)) return;
  const auto avant = TNoteMot(std::get<int64_t>(stocke));
  TNoteMot valeur = avant;
  // Retyping the same coefficient counts as a cancellation: no write and no refresh.
  if (!SaisirCoefficientDansRect(panneau->Parent(), panneau->BoundsRect(), true, 0, 0, 99 * 256, false, nullptr, touche,
                                 valeur) ||
      valeur == avant)
    return;
  // False covers both a missing record and a refused change. The message text is in single-byte
  // Windows-1252, unlike the UTF-8 captions of the description. The refresh that follows runs in
  // either case, so after a refusal the panel returns to the stored coefficient.
  if (!EcrireValeurLiee(*this, *panneau, int64_t(valeur)))
    AfficherMessage(true, TraduireCleOuDefaut("EcnFicheServiceCoefficientRefuse", "Le coefficient n'a pas pu \xEAtre enregistr\xE9."),
                    "", kmInformation, bmOk);
  FicheServiceActualiserHote();
}

}  // namespace korvale
