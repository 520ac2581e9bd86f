/*
 * Shows the grades of one service as a grid of students by assignments, with a line of class
 * averages under it, and lets grades and bonuses be entered in the cells. Actualiser drives it: it
 * finds the selected service, loads Donnees, fills FaitsColonnes, then has ConstruireColonnes
 * rebuild both grids and ActualiserMessage set the messages. The painters hold no copies; they
 * read Donnees by row and column index, so reordering Donnees.Eleves is what sorts the grid.
 * Double clicks lead to SaisirCellule, which writes through SaisirNote or SaisirBonus and
 * recalculates the student's row. The options dialog at the end edits OptionsAffichageNotes, which
 * the next Actualiser reads.
 */
#include "screens/grades/EcnAffNote.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnDevoir.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/EcnMessageNoteImpossible.h"
#include "screens/grades/KorAffFicheService.h"
#include "screens/grades/KorAffService.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageNote* FicheAffichageNote = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageNote);
// The sort column, its direction and the choice of the name column live outside the form, so a
// form created later takes them up again. The column is kept by name because its index changes
// with the columns that a service and the options bring.
std::string ColonneTriSauveeAffNote = COLONNE_NOM_ELEVE_AFF_NOTE;
int32_t TitreEleveAffNote = 0;
bool TriInverseAffNote = false;

namespace {

// A TColor holds red in its low byte and blue in its high byte, the reverse of the usual RRGGBB
// writing: 0x0080FF below is orange, not a blue.
constexpr TColor AFF_NOTE_GRIS_CLAIR = 0xE1E1E1;  // red, green and blue 225
constexpr TColor AFF_NOTE_GRIS = 0x808080;
constexpr TColor AFF_NOTE_ROSE = 0xDFBFFF;        // red 255, green 191, blue 223
constexpr TColor AFF_NOTE_ORANGE = 0x0080FF;      // red 255, green 128, blue 0
constexpr TColor AFF_NOTE_LIME = 0x00FF00;
// Grid rows 0 to 2 are titles, so student i of Donnees.Eleves stands on grid row i + 3. The
// conversions between rows and students below go through this constant.
constexpr int32_t AFF_NOTE_LIGNES_TITRE = 3;

// A control names its parent in the third field and comes after it in the list; the constructor
// finds controls by the names in the first field, and the event values must match names in
// GestionnairesAffichageNote. The texts here are UTF-8, unlike the Windows-1252 literals of the
// code below. A literal is cut after an escape such as \xA9 when the next letter is a hexadecimal
// digit: without the cut, the "e" of "er" would be read as part of the escape.
const TDescriptionFiche DescriptionAffichageNote = {
    {"FicheAffichageNote", "TForm", "", Bornes(0, 0, 760, 540), {"", "Notes"}, {}, clNone, 0,
     {{"BorderStyle", "bsNone"}}},
    {"PanelNote", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)},
    {"PanelTitre", "TLumPanel", "PanelNote", Aligner(alTop, 22)},
    {"BtnCreer", "TLumSpeedButton", "PanelTitre", Aligner(alLeft, 110), {"", "Cr\xC3\xA9""er un devoir"},
     {}, clNone, 0, {}, {{"OnClick", "BtnCreerClick"}}},
    {"BtnOutil", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 24), {"", "P"}, {}, clNone, 0,
     {{"GroupIndex", "3"}, {"AllowAllUp", "True"}, {"Hint", "Param\xC3\xA8tres des services et sous-services"},
      {"ShowHint", "True"}},
     {{"OnClick", "BtnOutilClick"}}},
    {"BtnAfficherColonnesSousServices", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 24), {"", "SS"}, {}, clNone, 0,
     {}, {{"OnClick", "BtnAfficherColonnesSousServicesClick"}}},
    {"BtnParametresAffichage", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 24), {"", "..."}, {}, clNone, 0, {},
     {{"OnClick", "BtnParametresAffichageClick"}}},
    {"BtnOrdreChronologiqueInverse", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 24), {"", "\xE2\x86\x90"}, {},
     clNone, 0, {{"GroupIndex", "1"}}, {{"OnClick", "BtnOrdreChronologiqueClick"}}},
    {"BtnOrdreChronologique", "TLumSpeedButton", "PanelTitre", Aligner(alRight, 24), {"", "\xE2\x86\x92"}, {}, clNone, 0,
     {{"GroupIndex", "1"}}, {{"OnClick", "BtnOrdreChronologiqueClick"}}},
    {"PanelTitreNote", "TLumPanel", "PanelTitre", Aligner(alClient), {"", "Notes de "}, TPoliceFiche(9, fsBold)},
    {"PanelMessage", "TLumPanel", "PanelNote", Aligner(alTop, 22)},
    {"SBMessage", "TLumSpeedButton", "PanelMessage", Aligner(alClient), {}, TPoliceFiche(8, fsBold)},
    // The status bar at the very bottom, the docked sheet's place above it.
    {"StatusBarInfos", "TLumPanel", "PanelNote", Aligner(alBottom, 24)},
    // "Colonne des élèves :" then its choice, both centred in the bar.
    {"LabelTitreEleve", "TLabel", "StatusBarInfos", EmpilerLigne(6).Centrer(), {"", "Colonne des \xC3\xA9l\xC3\xA8ves :"}},
    {"CBTitreEleve", "TComboBox", "StatusBarInfos", EmpilerLigne(6).Taille(170, 21).Centrer(), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "CBTitreEleveChange"}}},
    {"PanelOptions", "TLumPanel", "PanelNote", Aligner(alBottom, 230)},
    {"PanelPeriode", "TLumPanel", "PanelOptions", Aligner(alTop, 22)},
    {"BtnDetacher", "TLumSpeedButton", "PanelPeriode", Aligner(alRight, 24), {"", "\xE2\x87\xB1"}, {}, clNone, 0, {},
     {{"OnClick", "BtnDetacherClick"}}},
    // Wide enough for the year's title, "Moyenne annuelle du service :".
    {"LabelTitrePeriode", "TLabel", "PanelPeriode", Aligner(alLeft, 170), {"", "Moyenne du service :"},
     TPoliceFiche(8, fsBold)},
    {"LabelInfoPeriode", "TLabel", "PanelPeriode", Aligner(alClient)},
    // The grid at its content's size with the hint at its right, then the class averages under it:
    // the label as wide as the name column, the averages from under the net average column.
    {"PanelGrilleNote", "TLumPanel", "PanelNote", Aligner(alClient)},
    {"PanelLigneEleves", "TPanel", "PanelGrilleNote", Empiler(3), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}}},
    {"ListeEleves", "TLumSortedStringList", "PanelLigneEleves", EmpilerLigne(3), {},
     TPoliceFiche(8), clWhite, 0, {{"NombreTris", "1"}, {"FixedCols", "0"}, {"DefaultRowHeight", "19"}},
     {{"OnListMouseDown", "ListeElevesMouseDown"}, {"OnListMouseMove", "ListeElevesMouseMove"},
      {"SurTrierColonnes", "ListeElevesTrierColonnes"}, {"SurInverserTri", "ListeElevesInverserTri"}, {"OnTopLeftChanged", "ListeElevesTopLeftChanged"}}},
    {"LabelMessage", "TLabel", "PanelLigneEleves", EmpilerLigne(6).Taille(TPlacement::Reste, 40).Centrer().EcartApres(20)},
    {"PanelLigneMoyennes", "TPanel", "PanelGrilleNote", Empiler(2).EcartApres(6), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}}},
    {"PanelMoyenneClasse", "TLumPanel", "PanelLigneMoyennes",
     EmpilerLigne().SousColonne("ListeEleves", COLONNE_NOM_ELEVE_AFF_NOTE).LargeurColonnes("ListeEleves", COLONNE_NOM_ELEVE_AFF_NOTE).Taille(0, 25),
     {"", "Moyenne de la classe"}, TPoliceFiche(8, fsBold)},
    {"ListeMoyennes", "TLumStringList", "PanelLigneMoyennes",
     EmpilerLigne().SousColonne("ListeEleves", COLONNE_MOY_NETTE_AFF_NOTE).EcartApres(3), {}, TPoliceFiche(8), clWhite, 0,
     {{"FixedCols", "0"}, {"FixedRows", "0"}, {"RowCount", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssHorizontal"}},
     {{"OnTopLeftChanged", "ListeMoyennesTopLeftChanged"}, {"OnMouseMove", "ListeMoyennesMouseMove"}}},
};

const TGestionnairesFiche& GestionnairesAffichageNote() {
  using F = TFicheAffichageNote;
  // Built at the first call and then shared: the registration and the form's constructor both
  // receive this same table by reference. A handler named in the description needs its entry here.
  static const TGestionnairesFiche gestionnaires = {
      {"BtnCreerClick", &F::BtnCreerClick},
      {"BtnOrdreChronologiqueClick", &F::BtnOrdreChronologiqueClick},
      {"BtnParametresAffichageClick", &F::BtnParametresAffichageClick},
      {"BtnOutilClick", &F::BtnOutilClick},
      {"BtnDetacherClick", &F::BtnDetacherClick},
      {"BtnAfficherColonnesSousServicesClick", &F::BtnAfficherColonnesSousServicesClick},
      {"CBTitreEleveChange", &F::CBTitreEleveChange},
      {"ListeElevesMouseDown", &F::ListeElevesMouseDown},
      {"ListeElevesMouseMove", &F::ListeElevesMouseMove},
      {"ListeElevesTrierColonnes", &F::ListeElevesTrierColonnes},
      {"ListeElevesInverserTri", &F::ListeElevesInverserTri},
      {"ListeElevesTopLeftChanged", &F::ListeElevesTopLeftChanged},
      {"ListeMoyennesTopLeftChanged", &F::ListeMoyennesTopLeftChanged},
      {"ListeMoyennesMouseMove", &F::ListeMoyennesMouseMove},
  };
  return gestionnaires;
}

int32_t AfficherMessageAffNote(const char* cle, const char* defaut) {
  return AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}

void AffNoteTexte(TCanvas& c, const TRect& r, TColor fond, const std::string& texte) {
  // The background goes first since it would cover the text. With an empty text the result is a
  // plain coloured cell, which the painters use for blank and ungraded cells.
  c.Brush.Color = fond;
  c.FillRect(r);
  DessinerTexteDansRect(c, r, texte, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A title spanning the three title rows (or its title group), blue, centred and word-wrapped.
void AffNoteTitre(TLumStringList* l, const std::string& nom, int32_t col, int32_t row, const TRect& r,
                  const std::string& texte, int32_t taille = 9, TColor fond = clBtnFace) {
  TCanvas& c = l->Canvas();
  c.Font.Color = clBlue;
  c.Font.SetSize(taille);
  c.Brush.Color = fond;
  // The text is centred in e, the whole extent that the title covers, and not in r, the single
  // cell being painted. A title over three rows therefore reads as one text, although the grid
  // asks for its cells one at a time.
  PeindreTitreSurEtendue(*l, nom, col, row, r, [&](const TRect& e) { DessinerTexteCentre(c, e, texte, true); });
}

// The text of a hint key (empty: none).
std::string AffNoteTexteBulle(const char* cle) {
  static const std::pair<const char*, const char*> DEFAUTS[] = {
      {"EcnAffNoteNbNotesSupMoyClasse", "Nombre de notes sup\xE9rieures ou \xE9gales \xE0 la moyenne de la classe"},
      {"EcnAffNoteNbNotesSup", "Nombre de notes sup\xE9rieures ou \xE9gales \xE0 10"},
      {"EcnAffNoteHintMNette", "Moyenne de l'\xE9l\xE8ve sur la p\xE9riode, pond\xE9rations comprises"},
      {"EcnAffNoteHintMNette1", "Moyenne annuelle de l'\xE9l\xE8ve, pond\xE9rations comprises"},
      {"EcnAffNoteHintMBrute", "Moyenne des notes de l'\xE9l\xE8ve sur la p\xE9riode, sans pond\xE9ration"},
      {"EcnAffNoteHintMBrute1", "Moyenne annuelle des notes de l'\xE9l\xE8ve, sans pond\xE9ration"},
      {"EcnAffNoteHintMoyDesMoyEleves", "Moyenne des moyennes des \xE9l\xE8ves"},
  };
  // Compared as string_view, because == on two const char* would compare addresses and not
  // characters. A key that is not in the table gives an empty text, hence no hint.
  for (const auto& [c, defaut] : DEFAUTS)
    if (std::string_view(c) == cle) return TexteCleVersEcran(c, defaut);
  return {};
}

// The text of a cell in parentheses reads grey.
void AffNoteMoyenne(TLumStringList* l, const TRect& r, const std::string& texte, TColor fond) {
  TCanvas& c = l->Canvas();
  c.Font.Style = c.Font.Style | fsBold;
  // The colour and the bold style are set on the canvas before AffNoteTexte, which draws with
  // whatever font it finds there. The test for an empty text must come before front(), which has
  // no meaning on an empty string.
  c.Font.Color = !texte.empty() && texte.front() == '(' ? clGray : clBlack;
  AffNoteTexte(c, r, fond, texte);
}

uint32_t AffNoteClasseDuService(uint32_t service) {
  // A service that cannot be read gives class 0, the value that stands for no class elsewhere in
  // this code.
  TArticleService s{};
  return LireService(service, s) ? s.Classe : 0;
}

}  // namespace

void EnregistrerFicheAffichageNote() {
  // Registers the description of this form and, through the last call, that of its options dialog.
  // The hook lets other screens ask for a refresh without knowing the form;
  // ActualiserAffichageNotes does nothing while no form exists.
  EnregistrerDescriptionFiche("FicheAffichageNote", DescriptionAffichageNote, GestionnairesAffichageNote());
  CrochetActualiserAffichageNotes = ActualiserAffichageNotes;
  EnregistrerFicheOptionAffichageNote();
}

TFicheAffichageNote::TFicheAffichageNote(TComponent* AOwner) : TForm(AOwner) {
  // The controls must be built before the lookups below, which find them by their description
  // names. A control renamed in the description has to be renamed here too.
  ConstruireFiche(*this, DescriptionAffichageNote, GestionnairesAffichageNote());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  auto lum = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  auto bouton = [this](const char* nom) { return &ControleFiche<TLumSpeedButton>(*this, nom); };
  PanelNote = lum("PanelNote");
  PanelTitre = lum("PanelTitre");
  PanelTitreNote = lum("PanelTitreNote");
  PanelGrilleNote = lum("PanelGrilleNote");
  PanelMoyenneClasse = lum("PanelMoyenneClasse");
  StatusBarInfos = lum("StatusBarInfos");
  PanelMessage = lum("PanelMessage");
  PanelOptions = lum("PanelOptions");
  PanelPeriode = lum("PanelPeriode");
  BtnCreer = bouton("BtnCreer");
  BtnOrdreChronologique = bouton("BtnOrdreChronologique");
  BtnOrdreChronologiqueInverse = bouton("BtnOrdreChronologiqueInverse");
  BtnParametresAffichage = bouton("BtnParametresAffichage");
  BtnOutil = bouton("BtnOutil");
  BtnAfficherColonnesSousServices = bouton("BtnAfficherColonnesSousServices");
  SBMessage = bouton("SBMessage");
  BtnDetacher = bouton("BtnDetacher");
  // Two views of one control: ListeElevesTriee carries the sort state, ListeEleves is its inner
  // list, used for columns, cells and painting.
  ListeElevesTriee = &ControleFiche<TLumSortedStringList>(*this, "ListeEleves");
  ListeEleves = ListeElevesTriee->Liste();
  ListeMoyennes = &ControleFiche<TLumStringList>(*this, "ListeMoyennes");
  LabelMessage = &ControleFiche<TLabel>(*this, "LabelMessage");
  LabelTitrePeriode = &ControleFiche<TLabel>(*this, "LabelTitrePeriode");
  LabelInfoPeriode = &ControleFiche<TLabel>(*this, "LabelInfoPeriode");
  CBTitreEleve = &ControleFiche<TComboBox>(*this, "CBTitreEleve");
  // The order of the items matters: the index is stored in TitreEleveAffNote, and TexteDonnee
  // shows the national number for index 1 and the name otherwise.
  CBTitreEleve->Items().Assign({TexteCleVersEcran("EcnAffNoteTitreNomEleve", "Nom et pr\xE9nom"),
                                TexteCleVersEcran("EcnAffNoteTitreINE", "Identifiant national")});
  CBTitreEleve->SetItemIndex(TitreEleveAffNote);
  LabelMessage->SetWordWrap(true);
  ListeEleves->ShowHint = true;
  ListeMoyennes->ShowHint = true;
  // The functions that load, calculate and give the cell texts take no data argument; they are
  // pointed at this form's Donnees through this shared pointer. The hook after it makes this form
  // the one refreshed for the service sheet.
  DonneesAffNote = &Donnees;
  CrochetActualiserHoteFicheService = ActualiserAffichageNotes;
  // Set last: the scroll handlers return while it is false, since they use both grids and can be
  // called while the form is still being built.
  construite_ = true;
}

TFicheAffichageNote::~TFicheAffichageNote() {
  // Undoes the hook set by the constructor, so that the service sheet no longer asks this host for
  // a refresh.
  RetirerHoteFicheService(&ActualiserAffichageNotes);
  // A docked sheet goes back to its own window before the options panel goes.
  if (TLumPanel* panneau = PanelFicheServiceAAccueillir(); panneau != nullptr && panneau->Parent() == PanelOptions)
    panneau->SetParent(FicheParametresService);
  // The pointer may have been given to other data since; in that case it is left alone.
  // ViderDonneesNotes has to run before the pointer is cleared, as it is given no other way to
  // find the data.
  if (DonneesAffNote == &Donnees) {
    ViderDonneesNotes();
    DonneesAffNote = nullptr;
  }
  if (FicheAffichageNote == this) FicheAffichageNote = nullptr;
}

// Rebuilds the whole page from the current selection, and is called after a change of options as
// well as through the hooks. The order counts: the data come first, then the facts on the columns,
// then the grids, then the messages that depend on them, and the layout last.
void TFicheAffichageNote::Actualiser() {
  // Set again at each refresh, before anything is loaded or calculated, because the pointer is
  // shared and may name other data by now.
  DonneesAffNote = &Donnees;
  const TLigneService* ligne = nullptr;
  if (!ServicesSelectionnes.empty())
    for (const TLigneService& l : ListeServicesParDefaut.Lignes)
      if (l.Service == ServicesSelectionnes.front()) ligne = &l;
  // The first selected service counts, and only if it is in the list of services; otherwise
  // Service is 0 and the page is shown empty. The branch below relies on ligne being non-null
  // whenever Service is not 0.
  Service = ligne != nullptr ? ligne->Service : 0;
  const uint8_t genrePeriode = GenreSelectionPeriode();
  TFaitsTitreAffNote titre;
  titre.AvecService = Service != 0;
  titre.ClasseTaille = ClasseLargeurFenetre;
  titre.SelectionAnnexe = GenreListeAnnexe < NombreListesAnnexes && ListesAnnexes[GenreListeAnnexe].Selection.nombre != 0;
  titre.GenreListeAnnexe = GenreListeAnnexe;
  // Defaults for the cases where nothing is loaded. Without them, a page with no service or an
  // inactive one would keep the colour, the notation mode and the right of entry of the service
  // shown before.
  modeNotation_ = 1;
  couleurMatiere_ = clBtnFace;
  Saisissable = false;
  BtnCreer->SetEnabled(false);
  if (Service != 0) {
    MoyenneBrute = OptionsAffichageNotes.MoyenneBrute;
    titre.ServiceInactif = ligne->Inactif;
    titre.LibellePeriode = TexteBaseVersEcran(DonnerLibellePeriode(PeriodeSelectionnee()));
    TArticleService s{};
    LireService(Service, s);
    if (s.Classe != 0) {
      titre.Classe = TexteBaseVersEcran(DonnerNomClasseDeReference(s.Classe));
      modeNotation_ = DonnerNotationClasseDeReference(s.Classe);
    }
    // The subject's colour is taken only for a service that has ServiceMatiere at 1 and a subject;
    // the others keep the button face colour set above.
    if (s.ServiceMatiere == 1 && s.Matiere != 0) couleurMatiere_ = TColor(DonnerCouleurMatiereDeReference(s.Matiere));
    if (s.Groupe != 0) titre.Groupe = TexteBaseVersEcran(DonnerNomGroupeDeReference(s.Groupe));
    titre.ListeClasses = GenreListeAnnexe == GenreListeServicesClasses;
    titre.TexteService = DonnerLibelleMatiereLigne(*ligne, false);
    libelleService_ = DonnerLibelleCourtMatiereLigne(*ligne);
    PanelGrilleNote->SetVisible(!ligne->Inactif);
    BtnCreer->SetVisible(AvecDroitSaisieNotes() && !ligne->Inactif);
    // An inactive service keeps its title, but its data are emptied and the grid is hidden.
    // Saisissable stays false, so no entry can start.
    if (ligne->Inactif) {
      ViderDonneesNotes();
    } else {
      std::vector<uint32_t> selection;
      if (GenreListeAnnexe < NombreListesAnnexes) {
        const TListeNumeros& n = ListesAnnexes[GenreListeAnnexe].Selection;
        // Elements of a TListeNumeros are numbered from 1, hence the loop up to and including
        // n.nombre.
        for (uint32_t i = 1; i <= n.nombre; ++i) selection.push_back(DonnerElementListeNumeros(n, i));
      }
      // The load takes the chronological order as an argument, which is why a change of that
      // option goes through a full refresh and not a mere repaint.
      ChargerDonneesNotes(GenreListeAnnexe, Service, selection, OptionsAffichageNotes.OrdreChronologique,
                          ligne->NombreServicesLies != 0);
      Saisissable = DevoirModifiablePour(Service);
      const uint32_t periode = PeriodeSelectionnee();
      // Period 0 means that no single period is selected, and it counts as open here. For a
      // selected period the service must be graded in the selection and the period must not be
      // closed for it.
      const bool periodeOuverte = periode == 0 || (EstServiceNoteDansSelection(Service) && !EstPeriodeClotureePourService(periode, Service));
      // Creation needs at least one student as well. It is refused on a main service that has
      // sub-services: with Principale set and NombreSousServices at 2 the button stays disabled,
      // with 0 it follows the other conditions.
      BtnCreer->SetEnabled(Saisissable && periodeOuverte && !Donnees.Eleves.empty() &&
                           !(ligne->Principale && ligne->NombreSousServices != 0));
      // The class figures come from the students' data, so they are calculated once the load is
      // over and before any cell is drawn.
      CalculerStatistiquesClasse();
    }
  } else {
    ViderDonneesNotes();
    PanelGrilleNote->SetVisible(true);
  }
  const TTitreAffNote t = CalculerTitreAffNote(titre);
  PanelTitreNote->SetCaption(t.Titre);
  // An empty label leaves the caption of the averages panel as it was.
  if (!t.LibelleMoyenne.empty()) PanelMoyenneClasse->SetCaption(t.LibelleMoyenne);

  // Starts from an empty structure, so nothing is left over from the previous service. With no
  // service the counts below are 0 and the grid keeps its title rows without any student.
  FaitsColonnes = {};
  FaitsColonnes.MoyenneBrute = MoyenneBrute;
  FaitsColonnes.Classement = OptionsAffichageNotes.Classement;
  // One column serves both counts; OptionsAffichageNotes decides again, when the title is drawn,
  // which of the two it announces.
  FaitsColonnes.NombreNotes = OptionsAffichageNotes.NombreNotesSupMoyenneClasse || OptionsAffichageNotes.NombreNotesSupDix;
  FaitsColonnes.ColonneClasse = Donnees.ColonneClasse;
  FaitsColonnes.Chronologique = OptionsAffichageNotes.OrdreChronologique;
  CalculerColonnesPeriodes(genrePeriode == 1, modeNotation_, FaitsColonnes.Periodes);
  FaitsColonnes.SousServices = Service != 0 ? Donnees.SousServices.size() : 0;
  FaitsColonnes.Devoirs = Service != 0 ? Donnees.Devoirs.size() : 0;
  FaitsColonnes.Eleves = Service != 0 ? Donnees.Eleves.size() : 0;
  // The bonus column needs two things at once: loaded data to which a bonus applies, and a service
  // that takes the bonus into account.
  FaitsColonnes.Bonus = Service != 0 && Donnees.BonusApplicable && DonnerPrendreEnCompteBonusCourant(Service) != 0;
  BtnOrdreChronologique->SetDown(OptionsAffichageNotes.OrdreChronologique);
  BtnOrdreChronologiqueInverse->SetDown(!OptionsAffichageNotes.OrdreChronologique);
  // Builds from FaitsColonnes, so it must follow the lines above. ActualiserMessage comes after
  // both, as it reads the number of assignments and whether BtnCreer is enabled.
  ConstruireColonnes();
  ActualiserMessage();
  ActualiserFicheService();
  // The sheet docked in the options panel, or back in its own window; its period line repeated.
  const bool fiche = LireParametresServiceVisibles();
  TLumPanel* panneau = PanelFicheServiceAAccueillir();
  // The sheet is docked only if it is to be shown, is not in detached mode and its panel exists.
  // Otherwise the panel is given back to FicheParametresService and the options area is hidden,
  // which leaves its height to the grid.
  const bool accueillie = fiche && !LireModeFicheDetache() && panneau != nullptr;
  if (panneau != nullptr) panneau->SetParent(accueillie ? static_cast<TWinControl*>(PanelOptions) : FicheParametresService);
  PanelOptions->SetVisible(accueillie);
  if (fiche) {
    // The period's label is given for the selection kinds 2 and 4 only; the other kinds pass an
    // empty text.
    const TLignePeriodeFiche l = CalculerLignePeriodeFiche(
        genrePeriode, genrePeriode == 2 || genrePeriode == 4
                          ? TexteBaseVersEcran(DonnerLibellePeriode(PeriodeSelectionnee()))
                          : std::string());
    LabelTitrePeriode->SetVisible(l.TitreVisible);
    LabelTitrePeriode->SetCaption(l.Titre);
    LabelInfoPeriode->SetCaption(l.TextePeriode);
    PanelOptions->SetColor(l.FondBlanc ? clWhite : clBtnFace);
  }
  // Last, because the visibility of the panels, the captions and the column widths have all
  // changed. The class averages are placed under columns of ListeEleves, so their position depends
  // on the new columns.
  ReplacerControles(*this);
}

void TFicheAffichageNote::ConstruireColonnes() {
  // While this is true the sort handlers return at once. Setting the sort column below can notify
  // them, and ListeElevesTrierColonnes would then clear the reversed order that the user had
  // chosen.
  construction_ = true;
  ColonnesEleves = ColonnesListeEleves(FaitsColonnes);
  ColonnesMoyennes = ColonnesListeMoyennes(FaitsColonnes);
  ListeEleves->SupprimerColonnes();
  for (std::size_t i = 0; i < ColonnesEleves.size(); ++i) {
    // Copied, and captured by value in the painters: they stay in the grid after this loop,
    // whereas ColonnesEleves is replaced at the next refresh, which would leave a reference
    // dangling.
    const TColonneAffNote c = ColonnesEleves[i];
    TPeintreColonne titre = [this, c](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
      TCanvas& cv = l->Canvas();
      // The canvas is shared by the cells, so the style left by the cell drawn before is cleared
      // first.
      cv.Font.Style = 0;
      switch (c.Genre) {
        case TGenreColonneAffNote::NomEleve: return AffNoteTitre(l, c.Nom, col, row, r, TitreColonneNomEleve(Donnees.Eleves.size()));
        case TGenreColonneAffNote::NomClasse:
          return AffNoteTitre(l, c.Nom, col, row, r, TitreColonneNomClasse(Donnees.Eleves.size()));
        case TGenreColonneAffNote::Classement:
          return AffNoteTitre(l, c.Nom, col, row, r, TexteCleVersEcran("EcnAffNoteClassement", "Rang"));
        case TGenreColonneAffNote::NombreNotes:
          return AffNoteTitre(l, c.Nom, col, row, r,
                              OptionsAffichageNotes.NombreNotesSupMoyenneClasse
                                  ? TexteCleVersEcran("EcnAffNoteNbNotesSupMoyenneClasse", "Nb >= moy.")
                                  : TexteCleVersEcran("EcnAffNoteNbNotesSupDix", "Nb >= 10"));
        case TGenreColonneAffNote::MoyenneNette:
          return AffNoteTitre(l, c.Nom, col, row, r, TexteCleVersEcran("EcnAffNoteMoyNette", "Moy."));
        case TGenreColonneAffNote::MoyenneBrute:
          return AffNoteTitre(l, c.Nom, col, row, r, TexteCleVersEcran("EcnAffNoteMoyenneBrute", "Brute"));
        case TGenreColonneAffNote::SousService: {
          // Row 0 spans every sub-service column (their title group); rows 1 and 2 are the column's.
          const std::string t = row == 0   ? TexteCleVersEcran("EcnAffNoteMoySousService", "Moy. sous-services")
                                : row == 1 ? DonnerLibelleSousService(std::size_t(c.Indice))
                                           : DonnerTexteCoefficientSousService(std::size_t(c.Indice));
          return AffNoteTitre(l, c.Nom, col, row, r, t, 8);
        }
        case TGenreColonneAffNote::Periode: {
          // The offset 13 in the built-in text skips the fixed first part of the key. A key with a
          // first part of another length would give a wrong label, and a shorter key would be read
          // past its end.
          const char* cle = ClePeriodeAffNote(c.Indice, modeNotation_);
          // The built-in text: "Moy. T1" ... from the key's last two characters.
          std::string t = TexteCleVersEcran(cle, ("Moy. " + std::string(cle + 13)).c_str());
          if (Donnees.CoefficientsDifferents)
            t += "\n" + CoefficientVersChaine(Donnees.CoefficientsPeriodes[c.Indice - 1], false);
          return AffNoteTitre(l, c.Nom, col, row, r, t, 9, DonnerCouleurPeriode(c.Indice));
        }
        case TGenreColonneAffNote::Bonus: return AffNoteTitre(l, c.Nom, col, row, r, TexteCleVersEcran("EcnAffNoteBonus", "Bonus"));
        case TGenreColonneAffNote::Devoir: return DessinerTitreDevoir(l, std::size_t(c.Indice), row, r);
      }
    };
    TPeintreColonne donnee = [this, c](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
      TCanvas& cv = l->Canvas();
      // Grid row 3 gives student 0. TexteDonnee checks the index against the loaded students, so a
      // row without a student is drawn empty.
      const std::size_t ligne = std::size_t(row - AFF_NOTE_LIGNES_TITRE);
      const bool choisie = (etat & gdSelected) != 0;
      cv.Font.Style = 0;
      switch (c.Genre) {
        case TGenreColonneAffNote::NomEleve:
        case TGenreColonneAffNote::NomClasse:
          cv.Font.Style = fsBold;
          cv.Font.SetSize(9);
          cv.Font.Color = choisie ? clWhite : clBlack;
          return AffNoteTexte(cv, r, choisie ? clActiveCaption : clBtnFace, TexteDonnee(c, ligne));
        case TGenreColonneAffNote::Classement:
        case TGenreColonneAffNote::NombreNotes:
        case TGenreColonneAffNote::Bonus:
          cv.Font.Color = clBlack;
          return AffNoteTexte(cv, r, c.Genre == TGenreColonneAffNote::Bonus ? clWhite : clBtnFace, TexteDonnee(c, ligne));
        case TGenreColonneAffNote::MoyenneNette:
        case TGenreColonneAffNote::MoyenneBrute:
        case TGenreColonneAffNote::SousService:
        case TGenreColonneAffNote::Periode: return AffNoteMoyenne(l, r, TexteDonnee(c, ligne), AFF_NOTE_GRIS_CLAIR);
        // Grades have their own painter because an empty text is not enough there: it tells apart
        // a student who is not concerned and one who is not graded.
        case TGenreColonneAffNote::Devoir: return DessinerNote(l, std::size_t(c.Indice), ligne, r, choisie);
      }
    };
    // Columns are then addressed by name, for their visibility, title group and sorting, so the
    // names have to differ from one another.
    ListeEleves->AjouterColonne(c.Nom, c.Largeur, titre, nullptr, donnee, nullptr, "");
    ListeEleves->DefinirColonneVisibleParNom(c.Nom, c.Visible);
    // The sub-services' common title over their columns on the first title row.
    if (c.Genre == TGenreColonneAffNote::SousService) ListeEleves->DefinirGroupeTitre(c.Nom, 1, 0);
  }
  // The selection holds row numbers of the former list, which would now point at other students.
  // The row count is the titles plus the students: 25 students give 28 rows.
  ListeEleves->ViderSelection();
  ListeEleves->SetRowCount(AFF_NOTE_LIGNES_TITRE + int32_t(FaitsColonnes.Eleves));
  ListeEleves->SetFixedRows(AFF_NOTE_LIGNES_TITRE);
  // The students' columns stay while the assignments scroll.
  const int32_t fixesEleves = NombreColonnesFixesListeEleves(FaitsColonnes);
  // At least one column must be left to scroll. If the fixed columns would take up the whole grid,
  // none is fixed: 4 fixed out of 4 gives 0, 4 out of 10 gives 4.
  ListeEleves->SetFixedCols(fixesEleves < ListeEleves->ColCount() ? fixesEleves : 0);
  // ColonneTriAffNote gives the column to sort on among the present ones. If that is not the saved
  // one, the reversed direction is dropped, since it was chosen for another column.
  const std::string tri = ColonneTriAffNote(ColonnesEleves, ColonneTriSauveeAffNote);
  if (tri != ColonneTriSauveeAffNote) TriInverseAffNote = false;
  ColonneTriSauveeAffNote = tri;
  ListeElevesTriee->DefinirColonneTri(1, ColonneTriSauveeAffNote);
  // The load brought the students in its own order, so they are sorted again even when the sort
  // column has not changed.
  TrierEleves();

  ListeMoyennes->SupprimerColonnes();
  for (const TColonneAffNote& c : ColonnesMoyennes) {
    // Captures the column by value for the same reason as above. It does not need the form, as the
    // texts come from functions on the shared data.
    TPeintreColonne donnee = [c](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& cv = l->Canvas();
      cv.Font.Style = fsBold;
      cv.Font.Color = clRed;
      switch (c.Genre) {
        case TGenreColonneAffNote::MoyenneNette: return AffNoteTexte(cv, r, AFF_NOTE_ROSE, DonnerTexteMoyenneNetteClasse());
        case TGenreColonneAffNote::MoyenneBrute: return AffNoteTexte(cv, r, AFF_NOTE_ROSE, DonnerTexteMoyenneBruteClasse());
        case TGenreColonneAffNote::SousService:
          return AffNoteMoyenne(l, r, DonnerTexteMoyenneSousService(std::size_t(c.Indice)), AFF_NOTE_GRIS_CLAIR);
        case TGenreColonneAffNote::Periode:
          return AffNoteTexte(cv, r, AFF_NOTE_ROSE, DonnerTexteMoyennePeriodeClasse(c.Indice));
        case TGenreColonneAffNote::Devoir: {
          const std::string t = DonnerTexteMoyenneDevoir(std::size_t(c.Indice));
          // Undoes the bold red set before the switch: an assignment's average is drawn plain and
          // black. An assignment without an average gets a grey cell.
          cv.Font.Style = 0;
          cv.Font.Color = clBlack;
          return AffNoteTexte(cv, r, t.empty() ? AFF_NOTE_GRIS_CLAIR : clWhite, t);
        }
        // Keeps the averages line aligned with the grid above: a column kind that has no class
        // average is drawn as a blank cell.
        default: return AffNoteTexte(cv, r, clBtnFace, "");
      }
    };
    ListeMoyennes->AjouterColonne(c.Nom, c.Largeur, nullptr, nullptr, donnee, nullptr, "");
    ListeMoyennes->DefinirColonneVisibleParNom(c.Nom, c.Visible);
  }
  const int32_t fixesMoyennes = NombreColonnesFixesListeMoyennes(FaitsColonnes);
  ListeMoyennes->SetFixedCols(fixesMoyennes < ListeMoyennes->ColCount() ? fixesMoyennes : 0);
  // Without an assignment or a student there is nothing to average. ListeElevesTopLeftChanged
  // tests this visibility and leaves a hidden line alone.
  const bool moyennesVisibles = FaitsColonnes.Devoirs != 0 && FaitsColonnes.Eleves != 0;
  ListeMoyennes->SetVisible(moyennesVisibles);
  ListeMoyennes->InvaliderListe();
  construction_ = false;
}

// The student's cell text of a column other than an assignment's, as drawn.
std::string TFicheAffichageNote::TexteDonnee(const TColonneAffNote& c, std::size_t ligne) const {
  // Used for drawing and for the hints of truncated cells, so that both show the same text. The
  // assignment case at the end serves the hints, since DessinerNote draws grades itself.
  const TypeEleveAffNote* e = ligne < Donnees.Eleves.size() ? &Donnees.Eleves[ligne] : nullptr;
  if (e == nullptr) return {};
  switch (c.Genre) {
    case TGenreColonneAffNote::NomEleve:
      return TitreEleveAffNote == 1 ? TexteBaseVersEcran(e->NumeroNational.Lire())
                                    : DonnerNomEleveAffNote(ligne);
    case TGenreColonneAffNote::NomClasse: return DonnerNomClasseAffNote(ligne);
    case TGenreColonneAffNote::Classement:
    case TGenreColonneAffNote::NombreNotes: {
      // "-" for a student without a real average.
      if (e->MoyenneBrute >= 0xFFF0) return "-";
      return std::to_string(c.Genre == TGenreColonneAffNote::Classement ? e->Rang : e->NombreNotes);
    }
    case TGenreColonneAffNote::MoyenneNette: return DonnerTexteMoyenneNette(ligne);
    case TGenreColonneAffNote::MoyenneBrute: return DonnerTexteMoyenneBrute(ligne);
    case TGenreColonneAffNote::SousService: return DonnerTexteMoyenneSousServiceEleve(std::size_t(c.Indice), ligne);
    case TGenreColonneAffNote::Periode: return DonnerTexteMoyennePeriode(c.Indice, ligne);
    case TGenreColonneAffNote::Bonus: return DonnerTexteBonus(ligne);
    case TGenreColonneAffNote::Devoir: return DonnerTexteNoteEleve(std::size_t(c.Indice), ligne);
  }
  return {};
}

std::string TFicheAffichageNote::TexteCellule(int32_t col, int32_t row) const {
  // Title rows give an empty text. The row test must precede the subtraction, which would
  // otherwise turn a negative number into a huge unsigned index.
  const TColonneAffNote* c = ColonneDeGrille(col);
  if (c == nullptr || row < AFF_NOTE_LIGNES_TITRE) return {};
  return TexteDonnee(*c, std::size_t(row - AFF_NOTE_LIGNES_TITRE));
}

// The three title rows of an assignment: its date with the locked and optional marks, its
// service's label shortened to the column in a frame of the subject's colour, its coefficient
// (and scale) on the bands of its periods in the year view.
void TFicheAffichageNote::DessinerTitreDevoir(TLumStringList* l, std::size_t d, int32_t row, const TRect& r) {
  TCanvas& cv = l->Canvas();
  cv.Font.SetSize(8);
  cv.Font.Color = clBlack;
  if (d >= Donnees.Devoirs.size()) return;
  const TypeDevoirAffNote& devoir = Donnees.Devoirs[d];
  if (devoir.RangSousMatiere != 0) cv.Font.Style = fsItalic;
  if (row == 0) {
    AffNoteTexte(cv, r, clWhite, DonnerTexteDateDevoir(d));
    bool verrouille = false;
    // The lambda reads the current assignment, then returns true through the comma operator. If it
    // is not run, verrouille keeps its false and no mark is drawn.
    TableDevoir().SurReference(devoir.Devoir, [&] { return verrouille = DevoirCourant().Verrouille != 0, true; });
    if (verrouille) {
      cv.Brush.Color = clRed;
      cv.FillRect({r.Left, r.Top, r.Left + 19, r.Top + 4});
    }
    if (devoir.FacultatifNote || devoir.FacultatifBonus) {
      // One mark at the right for both optional kinds; when both flags are set, the bonus colour
      // wins.
      cv.Brush.Color = devoir.FacultatifBonus ? AFF_NOTE_LIME : AFF_NOTE_ORANGE;
      cv.FillRect({r.Right - 19, r.Top, r.Right, r.Top + 4});
    }
  } else if (row == 1) {
    // The service's own label unless the assignment belongs to one of its sub-services. It is cut
    // to the cell width less 4 pixels, so an 80 pixel column leaves 76 for the text inside the
    // frame.
    std::string libelle = libelleService_;
    for (const TypeSousServiceAffNote& ss : Donnees.SousServices)
      if (ss.Service == devoir.ServiceDuDevoir) libelle = TexteBaseVersEcran(ss.Libelle.Lire());
    TBCEcrireTexte::TronquerTexte(libelle, &cv, r.Width() - 4, ".");
    cv.Brush.Color = couleurMatiere_;
    cv.FillRect(r);
    TRect cadre = r;
    cv.Frame3D(cadre, clWhite, clGray, 1);
    cv.Font.Color = DonnerCouleurTexteContrastee(couleurMatiere_);
    DessinerTexteDansRect(cv, r, libelle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    TNote coefficient = NOTE_UN;
    TableDevoir().SurReference(devoir.Devoir, [&] { return coefficient = DevoirCourant().Coefficient, true; });
    cv.Brush.Color = clWhite;
    cv.FillRect(r);
    // In the year view an assignment may count in more than one period, and each one adds a colour
    // to the bands. They are painted over the white background and before the text.
    if (Donnees.VueAnnuelle) {
      std::vector<TColor> couleurs;
      for (int32_t periode : PeriodesDevoir(devoir.DansPeriode)) couleurs.push_back(DonnerCouleurPeriode(periode));
      PeindreBandes(cv, r, couleurs);
    }
    DessinerTexteDansRect(cv, r, TexteCoefficientBaremeDevoir(coefficient, devoir.Bareme),
                          DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// A grade cell: the text on the row's colour, bold for the student's weighted highest or lowest
// grade; a light grey "?" cell where he is not concerned, dark grey where he is not graded.
void TFicheAffichageNote::DessinerNote(TLumStringList* l, std::size_t d, std::size_t ligne, const TRect& r, bool choisie) {
  TCanvas& cv = l->Canvas();
  const std::string texte = DonnerTexteNoteEleve(d, ligne);
  if (!texte.empty()) {
    // Rows 1, 3, 5 counted from 0, that is the second, fourth and sixth students, take the
    // alternate colour of the preferences.
    const TColor fond = ligne % 2 == 1 ? TColor(ReglagesPreferences().CouleurAlternance) : clWhite;
    const TypeEleveAffNote& e = Donnees.Eleves[ligne];
    // The indices of the highest and lowest grades count assignments from 1, hence d + 1 for an
    // index that starts at 0.
    if (NoteEnGras(int32_t(d) + 1, e.IndiceNoteHaute, Donnees.NoteHautePonderee, e.IndiceNoteBasse,
                   Donnees.NoteBassePonderee))
      cv.Font.Style = fsBold;
    const bool clair = DonnerCouleurTexteContrastee(fond) == clBlack;
    // A text in parentheses turns grey only on a light background. On a dark alternate colour grey
    // would be hard to read, so it keeps the contrasting colour.
    cv.Font.Color = texte.front() == '(' && clair ? clGray : DonnerCouleurTexteContrastee(fond);
    AffNoteTexte(cv, r, fond, texte);
  } else if (DonnerNoteEleve(d, ligne) == NOTE_NON_DEFINIE) {
    AffNoteTexte(cv, r, AFF_NOTE_GRIS_CLAIR, "");
    cv.Font.SetSize(6);
    cv.Font.Style = fsBold;
    cv.Font.Color = clBlack;
    const int32_t cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    // The "?" goes into a small area right of the centre: in a cell from 0 to 40 wide and 0 to 18
    // high, cx is 20 and cy is 9, so it is drawn between 28 and 40, down to 17.
    DessinerTexteDansRect(cv, {cx + 8, r.Top, r.Right, cy + 8}, "?", DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  } else {
    AffNoteTexte(cv, r, AFF_NOTE_GRIS, "");
  }
  // The marks of a selected cell are two lines one pixel high, drawn last because each branch
  // above fills the whole cell.
  if (choisie) {
    cv.Brush.Color = clBlack;
    cv.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
    cv.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  }
}

void TFicheAffichageNote::TrierEleves() {
  // Translates the saved column name into an index of ColonnesEleves, 0 if the name is not found.
  // The order is then reversed in the vector itself, so a row index taken before this call may
  // name another student after it.
  Donnees.ColonneTri = 0;
  for (std::size_t i = 0; i < ColonnesEleves.size(); ++i)
    if (ColonnesEleves[i].Nom == ColonneTriSauveeAffNote) Donnees.ColonneTri = int32_t(i);
  CalculerClesTriEleves();
  if (TriInverseAffNote) std::reverse(Donnees.Eleves.begin(), Donnees.Eleves.end());
  ListeEleves->InvaliderListe();
}

void TFicheAffichageNote::ListeElevesTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges) {
  if (construction_) return;
  ColonneTriSauveeAffNote = ColonneTriAffNote(ColonnesEleves, Sender->DonnerColonneTri(1));
  // A newly chosen sort column starts in its normal direction; reversing it goes through
  // ListeElevesInverserTri.
  TriInverseAffNote = false;
  TrierEleves();
}

void TFicheAffichageNote::ListeElevesInverserTri(TLumSortedStringList*, TypeTrisChanges) {
  if (construction_) return;
  TriInverseAffNote = !TriInverseAffNote;
  TrierEleves();
}

void TFicheAffichageNote::ListeElevesMouseMove(TComponent*, TShiftState, int32_t x, int32_t y) {
  // The callback receives positions and data rows counted from 1: row 1 becomes 1 - 1 + 3, grid
  // row 3, the first student. A result other than 0 means that the truncated cell's hint was
  // handled, so the title hint must not replace it.
  if (AfficherBulleCelluleTronqueeListeTrieeParMethode(ListeElevesTriee, x, y, [this](int32_t position, int32_t ligne, std::string& nom) {
        ListeEleves->DonnerNomColonneAPosition(position, nom);
        ListeEleves->Hint = TexteCellule(position - 1, ligne - 1 + AFF_NOTE_LIGNES_TITRE);
      }) != 0)
    return;
  // Over a title: the column's own hint, shown by the list's hint as the pointer rests.
  int32_t col = -1, row = -1;
  ListeEleves->DonnerCelluleSouris(x, y, col, row);
  const TColonneAffNote* c = row >= 0 && row < AFF_NOTE_LIGNES_TITRE ? ColonneDeGrille(col) : nullptr;
  // Cleared away from the titles, or the hint of the last title would stay while the pointer is
  // over the cells.
  ListeEleves->Hint = c != nullptr ? AffNoteTexteBulle(CleBulleTitreAffNote(c->Genre, Donnees.VueAnnuelle,
                                                                            OptionsAffichageNotes.NombreNotesSupMoyenneClasse))
                                   : std::string();
}

void TFicheAffichageNote::ListeMoyennesMouseMove(TComponent*, TShiftState, int32_t x, int32_t y) {
  std::string nom;
  ListeMoyennes->DonnerNomColonneSousX(x, nom);
  (void)y;
  ListeMoyennes->Hint = nom == "MoyenneNette" ? AffNoteTexteBulle("EcnAffNoteHintMoyDesMoyEleves") : std::string();
}

void TFicheAffichageNote::ListeElevesTopLeftChanged(TComponent*) {
  if (!construite_ || synchronisation_ || !ListeMoyennes->Visible()) return;
  // Moving the other grid can raise its own scroll event, whose handler would move this one in
  // return; the flag stops that exchange.
  synchronisation_ = true;
  // The grids differ in their number of fixed columns, so what is shared is the distance from the
  // first scrolling column. With 5 fixed and column 8 at the left the distance is 3; with 2 fixed
  // in the averages, column 5 goes to the left, limited to the last column.
  const int32_t decalage = ListeEleves->LeftCol() - ListeEleves->FixedCols();
  ListeMoyennes->DefinirColonneGauche(std::min(ListeMoyennes->FixedCols() + decalage, ListeMoyennes->ColCount() - 1));
  synchronisation_ = false;
}

void TFicheAffichageNote::ListeMoyennesTopLeftChanged(TLumCustomAbstractList*) {
  if (!construite_ || synchronisation_) return;
  synchronisation_ = true;
  const int32_t decalage = ListeMoyennes->LeftCol() - ListeMoyennes->FixedCols();
  ListeEleves->DefinirColonneGauche(std::min(ListeEleves->FixedCols() + decalage, ListeEleves->ColCount() - 1));
  synchronisation_ = false;
}

void TFicheAffichageNote::CBTitreEleveChange(TComponent*) {
  // With nothing chosen ItemIndex is -1, which is brought back to 0, the name. A repaint is
  // enough, since the texts are read when the cells are drawn.
  TitreEleveAffNote = std::max(0, CBTitreEleve->ItemIndex());
  ListeEleves->InvaliderListe();
}

void TFicheAffichageNote::ActualiserMessage() {
  const bool fiche = LireParametresServiceVisibles();
  BtnOutil->SetDown(fiche);
  TFaitsMessageAffNote f;
  f.AvecService = Service != 0;
  const uint32_t professeur = DonnerProfesseurConnecte();
  // Numbers 0 and 1 are left out, so this concerns a connected teacher with a higher number who
  // does not teach the service.
  f.ProfesseurAutre = professeur > 1 && !EstProfesseurDuService(professeur, Service);
  f.FicheVisible = fiche;
  f.PeriodeSelectionnee = PeriodeSelectionnee() != 0;
  f.VueAnnuelle = GenreSelectionPeriode() == 1;
  const uint32_t service = Service;
  // The test on Service comes first and spares the period lookups for a service 0. The year view
  // passes the service's periods of the year, the other views an empty list.
  f.ToutesPeriodesCloturees =
      Service != 0 && ToutesPeriodesClotureesAffNote(f.VueAnnuelle, PeriodeSelectionnee(),
                                                     f.VueAnnuelle ? PeriodesAnneeService(Service) : std::vector<uint32_t>{},
                                                     [service](uint32_t p) { return EstPeriodeClotureePourService(p, service); });
  const TMessageAffNote m = CalculerMessageAffNote(f);
  SBMessage->SetCaption(m.Cle.empty() ? std::string() : TexteCleVersEcran(m.Cle.c_str(), m.Cle.c_str()));
  PanelMessage->SetVisible(m.Visible);
  PanelMessage->SetEnabled(m.Actif);
  // Depends on BtnCreer->Enabled(), so Actualiser must have settled the button before this runs.
  const std::string cle = CleMessageCreerDevoir(Service != 0, FaitsColonnes.Devoirs, BtnCreer->Enabled());
  LabelMessage->SetCaption(cle.empty() ? std::string()
                                       : TexteCleVersEcran(cle.c_str(), "Cliquez sur \"Cr\xE9""er un devoir\" pour saisir des notes."));
  LabelMessage->SetVisible(!cle.empty());
  PanelMoyenneClasse->SetVisible(Service != 0 && FaitsColonnes.Devoirs != 0);
}

const TColonneAffNote* TFicheAffichageNote::ColonneDeGrille(int32_t col) const {
  std::string nom;
  // Grid columns count from 0 and display positions from 1. The search goes through the name
  // because hidden columns make a position differ from the index in ColonnesEleves. The pointer
  // returned is valid until ConstruireColonnes replaces that vector, so it must not be kept across
  // a refresh.
  ListeEleves->DonnerNomColonneAPosition(col + 1, nom);
  for (const TColonneAffNote& c : ColonnesEleves)
    if (c.Nom == nom) return &c;
  return nullptr;
}

int32_t TFicheAffichageNote::ColonneGrille(const std::string& nom) const {
  const int32_t numero = ListeEleves->DonnerNumeroColonne(nom);
  // The reverse of ColonneDeGrille: an unknown or hidden column gives -1, as it has no place in
  // the grid.
  if (numero < 0 || !ListeEleves->EstColonneVisible(numero)) return -1;
  return ListeEleves->DonnerPositionAffichageColonne(numero) - 1;
}

void TFicheAffichageNote::RecalculerEleve(std::size_t ligne) {
  // The student first, as the class figures are calculated from the students. The rows are not
  // sorted again here, so the caller's row index still names the same student.
  CalculerNotesEleve(ligne);
  CalculerStatistiquesClasse();
  ListeEleves->InvaliderListe();
  ListeMoyennes->InvaliderListe();
}

bool TFicheAffichageNote::SaisirNote(std::size_t d, std::size_t ligne, const TRect& r, TypeToucheDeValidation& touche) {
  // Set before the first return, so that a refused entry leaves no move behind. The result tells
  // SaisirCellule whether to go on: false ends the series of entries, true lets touche choose the
  // next cell.
  touche = tvAucune;
  if (d >= Donnees.Devoirs.size() || ligne >= Donnees.Eleves.size()) return false;
  // Copies and not references: a reload of Donnees would replace the vectors, and these values are
  // still used after the entry to write the grade.
  const TypeDevoirAffNote devoir = Donnees.Devoirs[d];
  const TypeEleveAffNote eleve = Donnees.Eleves[ligne];
  bool verrouille = false;
  TNote bareme = NOTE_VINGT;
  TableDevoir().SurReference(devoir.Devoir, [&] {
    verrouille = DevoirCourant().Verrouille != 0;
    // Read by value: the field is not aligned in the packed record.
    const TNote lu = DevoirCourant().Bareme;
    // A scale of 0 in the record means that none is set, and NOTE_VINGT is then the highest value
    // accepted.
    bareme = lu != 0 ? lu : NOTE_VINGT;
    return true;
  });
  bool cloturee = false;
  {
    TTableDomaine::TPosition position(TableRelationDevoirService());
    // An assignment can have one relation per class, so the period is looked up through the
    // student's class. It counts as closed if either of its two periods is closed; a second period
    // of 0 does not exist. Without a relation, cloturee stays false.
    if (PositionnerRelationDuDevoirPourClasse(devoir.Devoir, eleve.Classe)) {
      const TArticleRelationDevoirService rel = RelationDevoirServiceCourante();
      cloturee = EstPeriodeClotureePourService(rel.Periode, rel.Service) ||
                 (rel.SecondePeriode != 0 && EstPeriodeClotureePourService(rel.SecondePeriode, rel.Service));
    }
  }
  const TNote actuelle = DonnerNoteEleve(d, ligne);
  const TDecisionSaisieAffNote decision = DecisionSaisieNote(verrouille, cloturee, actuelle);
  // A refusal may carry a message or be silent: the message is shown here, the silent case is
  // dealt with just below.
  if (*decision.Message != 0) {
    AfficherMessageAffNote(decision.Message, verrouille ? "Ce devoir est verrouill\xE9." : "La p\xE9riode est cl\xF4tur\xE9""e.");
    return false;
  }
  if (!decision.Saisir) return false;
  TNoteMot note = actuelle;
  if (!SaisirNoteDansRect(ListeEleves, r, true, 0, 0, bareme, ValiderParToucheDeDeplacement, touche, note)) return false;
  // Searched after the entry and right before the write: deleting and modifying act on the current
  // record, which this search sets.
  const bool existante = RechercherNoteDEleve(devoir.Devoir, eleve.Eleve);
  bool ecrit = true;
  switch (EcritureNote(existante, note)) {
    // Nothing to write, but the result is still true, so the validation key moves on to the next
    // cell.
    case TEcritureNote::Rien: return true;
    case TEcritureNote::Supprimer: ecrit = SupprimerNoteDEleve(true); break;
    case TEcritureNote::Modifier: {
      TArticleNoteDEleve a = NoteDEleveCourante();
      a.Note = int16_t(note);
      ecrit = ModifierNoteDEleve(a);
      break;
    }
    case TEcritureNote::Creer: ecrit = CreerNoteDEleve(note, eleve.Eleve, devoir.Devoir, true); break;
  }
  if (!ecrit) AfficherMessageAffNote("EcnAffNoteEcritureRefusee", "La note n'a pas pu \xEAtre enregistr\xE9""e.");
  // Done after a refused write as well; the message has then already been shown, and the entry
  // goes on.
  RecalculerEleve(ligne);
  return true;
}

bool TFicheAffichageNote::SaisirBonus(std::size_t ligne, const TRect& r, TypeToucheDeValidation& touche) {
  touche = tvAucune;
  if (ligne >= Donnees.Eleves.size()) return false;
  const uint32_t periode = PeriodeSelectionnee();
  // A bonus belongs to one period, so the decision needs to know whether one is selected. The test
  // on 0 also spares the closing lookup for a period that does not exist.
  const TDecisionSaisieAffNote decision =
      DecisionSaisieBonus(periode != 0, periode != 0 && EstPeriodeClotureePourService(periode, Service));
  if (*decision.Message != 0) {
    AfficherMessageAffNote(decision.Message, periode == 0 ? "Choisissez une p\xE9riode pour saisir un bonus."
                                                          : "La p\xE9riode est cl\xF4tur\xE9""e.");
    return false;
  }
  const TypeEleveAffNote eleve = Donnees.Eleves[ligne];
  // A stored bonus of 0 means none and is offered as an empty field; in return, an emptied field
  // is stored as 0.
  TNoteMot bonus = eleve.Bonus != 0 ? eleve.Bonus : NOTE_AUCUNE;
  // Negative grades are a sign bit added to the absolute value, not two's complement, so the lower
  // limit is built with | and not with a minus sign.
  constexpr TNoteMot MOINS_VINGT = BIT_SIGNE_NOTE | NOTE_VINGT;
  if (!SaisirNoteDansRect(ListeEleves, r, true, 0, MOINS_VINGT, NOTE_VINGT, ValiderParToucheDeDeplacement, touche, bonus))
    return false;
  const TNote valeur = bonus == NOTE_AUCUNE ? 0 : bonus;
  // An unchanged bonus is not written, yet true is returned so that the key still moves to the
  // next cell.
  if (valeur == eleve.Bonus) return true;
  if (!DefinirBonusEleveServicePeriode(eleve.Eleve, Service, valeur, periode))
    AfficherMessageAffNote("EcnAffNoteEcritureRefusee", "La note n'a pas pu \xEAtre enregistr\xE9""e.");
  RecalculerEleve(ligne);
  return true;
}

void TFicheAffichageNote::SaisirCellule(int32_t col, int32_t row) {
  // A turn enters one cell, then moves by the key that validated it. From row 4, Enter goes to row
  // 5; from row 3, the up arrow gives row 2, a title, and the loop ends. The column is looked up
  // again at each turn, and one that is neither an assignment nor the bonus ends the series.
  while (Saisissable && row >= AFF_NOTE_LIGNES_TITRE && row < ListeEleves->RowCount()) {
    const TColonneAffNote* c = ColonneDeGrille(col);
    if (c == nullptr) return;
    const std::size_t ligne = std::size_t(row - AFF_NOTE_LIGNES_TITRE);
    const TRect r = ListeEleves->DonnerRectCellule(col, row);
    TypeToucheDeValidation touche = tvAucune;
    if (c->Genre == TGenreColonneAffNote::Devoir) {
      if (!SaisirNote(std::size_t(c->Indice), ligne, r, touche)) return;
    } else if (c->Genre == TGenreColonneAffNote::Bonus) {
      if (!SaisirBonus(ligne, r, touche)) return;
    } else {
      return;
    }
    switch (touche) {
      case tvRetour: case tvFlecheBas: case tvPageBas: ++row; break;
      case tvFlecheHaut: case tvPageHaut: --row; break;
      case tvTabulationAvant: case tvFlecheDroite: case tvFin: ++col; break;
      case tvTabulationArriere: case tvFlecheGauche: case tvDebut: --col; break;
      default: return;
    }
  }
}

void TFicheAffichageNote::ListeElevesMouseDown(TComponent*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (b != mbLeft || Service == 0) return;
  int32_t col = -1, row = -1;
  ListeEleves->DonnerCelluleSouris(x, y, col, row);
  const TColonneAffNote* c = ColonneDeGrille(col);
  if (c == nullptr) return;
  if (s & ssDouble) {
    if (row >= 0 && row < AFF_NOTE_LIGNES_TITRE && c->Genre == TGenreColonneAffNote::Devoir) {
      if (std::size_t(c->Indice) >= Donnees.Devoirs.size()) return;
      // The form is opened without being told which assignment to show, so its record must first
      // be read and made current. If that fails, nothing opens.
      const uint32_t devoir = Donnees.Devoirs[std::size_t(c->Indice)].Devoir;
      if (TableDevoir().Xi() != nullptr && LireArticleXi(TableDevoir().Xi(), devoir)) OuvrirFicheDevoir(false);
      return;
    }
    if (row >= AFF_NOTE_LIGNES_TITRE) {
      SaisirCellule(col, row);
      // The entries over, the rows take the order of their new values.
      TrierEleves();
    }
    return;
  }
  // Also covers the row -1 kept when the pointer is not on a cell. From here on the click is a
  // single one on a student's row.
  if (row < AFF_NOTE_LIGNES_TITRE) return;
  const std::size_t ligne = std::size_t(row - AFF_NOTE_LIGNES_TITRE);
  if (c->Genre != TGenreColonneAffNote::Devoir) {
    if (c->Genre == TGenreColonneAffNote::NomEleve || c->Genre == TGenreColonneAffNote::NomClasse) {
      ListeEleves->ViderSelection();
      // The list numbers its selected rows from 1 without the titles: student 0 is row 1.
      ListeEleves->AjouterLigneSelectionnee(int32_t(ligne) + 1);
      ListeEleves->InvaliderListe();
    }
    return;
  }
  const std::size_t d = std::size_t(c->Indice);
  if (d >= Donnees.Devoirs.size() || ligne >= Donnees.Eleves.size()) return;
  // Copied because they are still read after the message window, as in SaisirNote.
  const TypeDevoirAffNote devoir = Donnees.Devoirs[d];
  const TypeEleveAffNote eleve = Donnees.Eleves[ligne];
  bool verrouille = false;
  TableDevoir().SurReference(devoir.Devoir, [&] { return verrouille = DevoirCourant().Verrouille != 0, true; });
  if (!ClicOuvreMessageNoteImpossible(verrouille, DonnerNoteEleve(d, ligne), DonnerMotifNoteEleve(d, ligne))) return;
  // The class of the assignment's service for the student: the service of the relation of his
  // class, else the assignment's own.
  uint32_t serviceClasse = devoir.ServiceDuDevoir;
  {
    TTableDomaine::TPosition position(TableRelationDevoirService());
    if (PositionnerRelationDuDevoirPourClasse(devoir.Devoir, eleve.Classe))
      serviceClasse = RelationDevoirServiceCourante().Service;
  }
  // The result 1 calls for a new calculation of the student's row; other results leave the grid as
  // it is.
  if (AfficherMessageNoteImpossible(eleve.Eleve, devoir.Devoir, AffNoteClasseDuService(serviceClasse), 0) == 1)
    RecalculerEleve(ligne);
}

void TFicheAffichageNote::BtnCreerClick(TComponent*) {
  if (Service != 0) OuvrirFicheCreationDevoir(Service);
}

void TFicheAffichageNote::BtnOrdreChronologiqueClick(TComponent* Sender) {
  // Both arrow buttons share this handler, and the sender tells which order was chosen. The data
  // are loaded again, as the order is settled by the load.
  OptionsAffichageNotes.OrdreChronologique = Sender == BtnOrdreChronologique;
  Actualiser();
}

void TFicheAffichageNote::BtnParametresAffichageClick(TComponent*) {
  // When mrOk comes back, BtnValiderClick has already written the options. Cancelling leaves them
  // untouched, so no refresh is needed.
  if (AfficherFicheModaleALiberer(FicheOptionAffichageNote) == mrOk) Actualiser();
}

// ---------------------------------------------------------------- the display options

TFicheOptionAffichageNote* FicheOptionAffichageNote = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheOptionAffichageNote);

namespace {

// The ModalResult of the two buttons is what the caller receives. The accepting button also runs
// BtnValiderClick, the one place in this dialog that writes the options.
const TDescriptionFiche DescriptionOptionAffichageNote = {
    {"FicheOptionAffichageNote", "TForm", "", Bornes(0, 0, 340, 196), {"", "Options d'affichage"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientHeight", "180"}}},
    // The options one under the other; the two choices of the count stand under their box, indented.
    {"CBAfficherMoyenneBrute", "TCheckBox", "", Empiler(10, 12).Taille(0, 17),
     {"", "Afficher la moyenne brute de l'\xC3\xA9l\xC3\xA8ve"}},
    {"CBAfficherClassementEleve", "TCheckBox", "", Empiler(5, 12).Taille(0, 17),
     {"", "Afficher le classement de l'\xC3\xA9l\xC3\xA8ve"}},
    {"CBAfficherNombreNotes", "TCheckBox", "", Empiler(5, 12).Taille(0, 17), {"", "Afficher le nombre de notes"}, {}, clNone, 0,
     {}, {{"OnClick", "CBAfficherNombreNotesClick"}}},
    {"RBAfficherNbNotesSupMoyenneClasse", "TRadioButton", "", Empiler(3, 32).Taille(0, 17),
     {"", ">= \xC3\xA0 la moyenne de la classe"}},
    {"RBAfficherNbNotesSupDix", "TRadioButton", "", Empiler(3, 32).Taille(0, 17), {"", ">= \xC3\xA0 la moyenne"}},
    {"CBAfficherColonnesSS", "TCheckBox", "", Empiler(7, 12).Taille(0, 17),
     {"", "Afficher les colonnes moyennes par sous services"}},
    {"PanelBoutonsOptions", "TPanel", "", Aligner(alBottom, 40), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAnnuler", "TButton", "PanelBoutonsOptions", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnValider", "TButton", "PanelBoutonsOptions", BoutonBarre(), {"", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnValiderClick"}}},
};

const TGestionnairesFiche& GestionnairesOptionAffichageNote() {
  using F = TFicheOptionAffichageNote;
  static const TGestionnairesFiche gestionnaires = {
      {"CBAfficherNombreNotesClick", &F::CBAfficherNombreNotesClick},
      {"BtnValiderClick", &F::BtnValiderClick},
  };
  return gestionnaires;
}

}  // namespace

void EnregistrerFicheOptionAffichageNote() {
  EnregistrerDescriptionFiche("FicheOptionAffichageNote", DescriptionOptionAffichageNote,
                              GestionnairesOptionAffichageNote());
}

TFicheOptionAffichageNote::TFicheOptionAffichageNote(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionOptionAffichageNote, GestionnairesOptionAffichageNote());
  CBAfficherMoyenneBrute = &ControleFiche<TCheckBox>(*this, "CBAfficherMoyenneBrute");
  CBAfficherClassementEleve = &ControleFiche<TCheckBox>(*this, "CBAfficherClassementEleve");
  CBAfficherNombreNotes = &ControleFiche<TCheckBox>(*this, "CBAfficherNombreNotes");
  CBAfficherColonnesSS = &ControleFiche<TCheckBox>(*this, "CBAfficherColonnesSS");
  RBAfficherNbNotesSupMoyenneClasse = &ControleFiche<TRadioButton>(*this, "RBAfficherNbNotesSupMoyenneClasse");
  RBAfficherNbNotesSupDix = &ControleFiche<TRadioButton>(*this, "RBAfficherNbNotesSupDix");
  const TOptionsAffichageNotes& o = OptionsAffichageNotes;
  // The boxes start from the current options and nothing is written back until the dialog is
  // accepted.
  CBAfficherMoyenneBrute->SetChecked(o.MoyenneBrute);
  CBAfficherClassementEleve->SetChecked(o.Classement);
  CBAfficherNombreNotes->SetChecked(o.NombreNotesSupMoyenneClasse || o.NombreNotesSupDix);
  RBAfficherNbNotesSupDix->SetChecked(o.NombreNotesSupDix);
  // The class average choice is preselected when neither count is on, so ticking the box gives a
  // complete choice at once.
  RBAfficherNbNotesSupMoyenneClasse->SetChecked(!o.NombreNotesSupDix);
  CBAfficherColonnesSS->SetChecked(o.ColonnesSousServices);
  // Called directly so that the two choices are enabled or greyed to match the box from the start.
  CBAfficherNombreNotesClick(nullptr);
}

void TFicheOptionAffichageNote::CBAfficherNombreNotesClick(TComponent*) {
  RBAfficherNbNotesSupMoyenneClasse->SetEnabled(CBAfficherNombreNotes->Checked());
  RBAfficherNbNotesSupDix->SetEnabled(CBAfficherNombreNotes->Checked());
}

void TFicheOptionAffichageNote::BtnValiderClick(TComponent*) {
  TOptionsAffichageNotes& o = OptionsAffichageNotes;
  o.MoyenneBrute = CBAfficherMoyenneBrute->Checked();
  o.Classement = CBAfficherClassementEleve->Checked();
  const bool nombre = CBAfficherNombreNotes->Checked();
  // At most one of the two flags is set: box ticked with the second choice gives true and false,
  // ticked with the first gives false and true, and unticked gives false for both. The constructor
  // reads this state back in the same way.
  o.NombreNotesSupDix = nombre && RBAfficherNbNotesSupDix->Checked();
  o.NombreNotesSupMoyenneClasse = nombre && !RBAfficherNbNotesSupDix->Checked();
  o.ColonnesSousServices = CBAfficherColonnesSS->Checked();
}

void TFicheAffichageNote::BtnOutilClick(TComponent*) {
  // Flips the stored setting and not the button's state; the refresh then docks or hides the sheet
  // and sets the button down to match.
  EcrireParametresServiceVisibles(!LireParametresServiceVisibles());
  Actualiser();
}

void TFicheAffichageNote::BtnDetacherClick(TComponent*) {
  // Records the detached mode first, as the refresh reads it to move the sheet's panel back to its
  // own window and hide the options area.
  EcrireModeFicheDetache(true);
  Actualiser();
}

void TFicheAffichageNote::BtnAfficherColonnesSousServicesClick(TComponent*) {
  // Changes the same option as the last box of the options dialog, which therefore opens with the
  // state chosen here.
  OptionsAffichageNotes.ColonnesSousServices = !OptionsAffichageNotes.ColonnesSousServices;
  Actualiser();
}

void ActualiserAffichageNotes() {
  // Reached through the hooks, which can be called when no form exists; the test makes that call
  // do nothing.
  if (FicheAffichageNote != nullptr) FicheAffichageNote->Actualiser();
}

}  // namespace korvale
