/*
 * Shows the grading services in an editable grid and writes the changes made there back to the
 * base. Opening the screen creates the form, installs the refresh hooks and docks its panel; a
 * refresh then rebuilds the columns if needed, refills and sorts the shared rows, puts the
 * selection back, updates buttons and parameters sheet, and lays everything out. Painters and
 * editors hold no data: they find their row by its index in `ListeServicesParDefaut.Lignes`
 * whenever they run. Editors that act on the table's current record must read the service first,
 * and row pointers must not be kept across a refresh. The side list's kind (`GenreListeAnnexe`)
 * and its selection decide which services show, what may be edited and what a creation fills in by
 * itself.
 */
#include "screens/grades/EcnAffService.h"

#include <algorithm>
#include <string>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorNote.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/KorSelectionPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/ListesAppreciationsFermees.h"
#include "screens/grades/EcnJeuCoefficient.h"
#include "screens/grades/KorAffFicheService.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/controls/RoutinesDessinTexte.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/entry/LumEdit.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// Null until `AfficherEcranServices` creates the form, and null again once this instance is
// destroyed. A non-null pointer does not mean that the screen shows: `FicheServicesAffichee` tells
// that.
TFicheAffichageService* FicheServices = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheServices);
// The form may exist while closed, waiting to be freed, so the refresh and layout functions test
// this flag as well as the pointer.
bool FicheServicesAffichee = false;
// A copy of the first selected row, not a pointer into the rows, so a refill cannot leave it
// dangling. It can go stale, which is why the editors reset it after they have stored a change; a
// `Service` of 0 means no current row.
TLigneService LigneCouranteServices;
// What the creation row is about to create. The buttons' refresh prefills it from the current row,
// then the subject, class or group and teacher editors overwrite their own part, and
// `CreerServicesNouvelleLigne` reads the result.
TNouveauService NouveauService;
// The largest service number before a creation, or 0 when no creation waits to be shown. The next
// refill selects the rows whose number is above it: with 41 stored, services 42 and up get
// selected. It then goes back to 0, so later refreshes keep the user's own selection.
uint32_t DernierNumeroService = 0;
// The period divisions (term, semester, continuous) offered by the period selector. An empty set
// also matters to `EditerPeriodesActives`, which refuses the edit for some kinds of side list when
// no division is known.
std::set<int32_t> DecoupagesAffiches;

namespace {

// The options panel: the period line and the docked parameters sheet under it.
constexpr int32_t HAUTEUR_OPTIONS_SERVICES = 230;

// The names are keys: the constructor looks the controls up by them, and each handler named here
// needs its entry in `GestionnairesAffichageService`. Renaming one side alone breaks the link at
// run time, not at compile time. The order counts too, since stacked controls are placed one after
// the other and a parent stands before its children.
const TDescriptionFiche DescriptionAffichageService = {
    {"FicheServices", "TForm", "", Bornes(0, 0, 900, 560), {"", "Services de notation"}, {}, clNone, 0,
     {{"BorderStyle", "bsNone"}}},
    {"PanelService", "TLumPanel", "", Calculer("PlacerPanelService", 0, 0, 900, 560)},
    // The list's window takes what the buttons' row and the docked sheet leave; the list in it is
    // as wide as its columns, the buttons share its width.
    {"PanelFenetreService", "TLumPanel", "PanelService", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)},
    {"PanelTitreService", "TLumPanel", "PanelFenetreService", Empiler().Taille(TPlacement::Reste, 20)},
    {"BtnOutil", "TLumSpeedButton", "PanelTitreService", Aligner(alRight, 24), {"", "P"}, {}, clNone, 0,
     {{"GroupIndex", "3"}, {"AllowAllUp", "True"}, {"Hint", "Param\xC3\xA8tres des services et sous-services"},
      {"ShowHint", "True"}},
     {{"OnClick", "BtnOutilClick"}}},
    {"PanelPeriode", "TLumPanel", "PanelTitreService", Aligner(alRight, 160).LargeurSelonContenu()},
    {"TitreSelectionListeSousServices", "TLumPanel", "PanelTitreService", Aligner(alLeft, 30), {"", "0"},
     TPoliceFiche(8, fsBold)},
    {"PanelTitre", "TLumPanel", "PanelTitreService", Aligner(alClient), {"", "Services de notation"},
     TPoliceFiche(9, fsBold)},
    {"PanelListeService", "TLumPanel", "PanelFenetreService", Empiler().Taille(0, TPlacement::Reste)},
    {"ListeService", "TLumSortedStringList", "PanelListeService", Empiler().Taille(0, TPlacement::Reste), {}, TPoliceFiche(8),
     clWhite, 0,
     {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}},
     {{"SurSelection", "ListeServiceSelection"}, {"SurTrierColonnes", "ListeServiceTrier"},
      {"OnListDblClick", "ListeServiceDblClick"}, {"SurContinuerEdition", "PasserALigneEditableSuivante"},
      {"SurTerminerEdition", "TerminerEditionListe"}}},
    {"PanelBoutonsService", "TPanel", "PanelService", Empiler(8).LargeurDe("PanelListeService").Taille(0, 24).EcartApres(13),
     {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnCoEnseignant", "TButton", "PanelBoutonsService", EmpilerLigne().Taille(TPlacement::Reste, 24).EcartApres(2),
     {"EcnAffServiceAjouterCoEnseignant", "Ajouter un co-enseignant"}, {}, clNone, 0, {},
     {{"OnClick", "BtnCoEnseignantClick"}}},
    {"BtnCreer", "TButton", "PanelBoutonsService", EmpilerLigne().Taille(TPlacement::Reste, 24).EcartApres(2),
     {"EcnAffServiceCreerSousService", "Cr\xC3\xA9""er un sous-service de la s\xC3\xA9lection"}, {}, clNone, 0, {},
     {{"OnClick", "BtnCreerClick"}}},
    // The longest caption takes its own width, the two others share what is left.
    {"BtnDetail", "TButton", "PanelBoutonsService", EmpilerLigne().Taille(0, 24).EcartApres(2),
     {"EcnAffServiceAfficherDetail", "Rattacher le service en groupe s\xC3\xA9lectionn\xC3\xA9"}, {}, clNone, 0, {},
     {{"OnClick", "BtnDetailClick"}}},
    // The docked sheet and the message under it, at the bottom.
    {"PanelOptions", "TLumPanel", "PanelService", Empiler().Taille(597, HAUTEUR_OPTIONS_SERVICES)},
    {"PanelLigneOptions", "TLumPanel", "PanelOptions", Aligner(alTop, 22)},
    {"BtnDetacher", "TLumSpeedButton", "PanelLigneOptions", Aligner(alRight, 24), {"", "\xE2\x87\xB1"}, {}, clNone, 0,
     {}, {{"OnClick", "BtnDetacherClick"}}},
    // Wide enough for the year's title, "Moyenne annuelle du service :".
    {"LabelTitrePeriode", "TLabel", "PanelLigneOptions", Aligner(alLeft, 170), {"", "Moyenne du service :"},
     TPoliceFiche(8, fsBold)},
    {"LabelInfoPeriode", "TLabel", "PanelLigneOptions", Aligner(alClient)},
    {"PanelMessage", "TLumPanel", "PanelService", Empiler().Taille(597, 22)},
    {"SBMessage", "TLumSpeedButton", "PanelMessage", Aligner(alClient), {}, TPoliceFiche(8, fsBold)},
};

const TGestionnairesFiche& GestionnairesAffichageService() {
  using F = TFicheAffichageService;
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for forms created later.
  static const TGestionnairesFiche gestionnaires = {
      {"PlacerPanelService", &F::PlacerPanelService},
      {"BtnCreerClick", &F::BtnCreerClick},
      {"BtnDetailClick", &F::BtnDetailClick},
      {"BtnCoEnseignantClick", &F::BtnCoEnseignantClick},
      {"BtnOutilClick", &F::BtnOutilClick},
      {"BtnDetacherClick", &F::BtnDetacherClick},
      {"ListeServiceSelection", &F::ListeServiceSelection},
      {"ListeServiceTrier", &F::ListeServiceTrier},
      {"ListeServiceDblClick", &F::ListeServiceDblClick},
      {"PasserALigneEditableSuivante", &F::PasserALigneEditableSuivante},
      {"TerminerEditionListe", &F::TerminerEditionListe},
  };
  return gestionnaires;
}

// Messages and questions take Windows-1252 texts; the screen's texts are UTF-8.
void EcnAffServiceMessage(const char* cle, const char* defaut) {
  AfficherMessage(true, TexteEcranVersBase(TexteCleVersEcran(cle, defaut)), "", kmInformation, bmOk);
}

// Any answer other than yes counts as a refusal, so callers can write to the base on a true result
// alone.
bool EcnAffServiceQuestion(const std::string& texte) {
  return AfficherMessage(true, TexteEcranVersBase(texte), "", kmConfirmation, 1 | 2) == reponseOui;
}

// A cell drawn from a style: its background (the list's colour for `Liste`), its font and text.
void EcnAffServiceDessinerStyle(TLumStringList* l, TRect r, const TStyleCelluleServices& s, TListLumDrawState etat,
                                int32_t alignement) {
  TCanvas& c = l->Canvas();
  const bool selectionne = (etat & gdSelected) != 0;
  // Selection wins over the style: a selected cell takes the caption colour and white text
  // whatever `Fond` and `Texte` say. An unselected cell takes the list's colour when `Liste` is
  // set, and `Fond` otherwise.
  c.Brush.Color = s.Liste || selectionne ? (selectionne ? clActiveCaption : l->Color()) : s.Fond;
  c.FillRect(r);
  // Bold and italic are cleared as well as set, so that a style already on the canvas font does
  // not show through in this cell. The other style bits stay as they were, and a `Taille` of 0
  // keeps the current size.
  TFontStyles style = c.Font.Style;
  style = s.Gras ? TFontStyles(style | fsBold) : TFontStyles(style & ~fsBold);
  style = s.Italique ? TFontStyles(style | fsItalic) : TFontStyles(style & ~fsItalic);
  c.Font.Style = style;
  c.Font.Color = selectionne ? clWhite : s.Texte;
  if (s.Taille != 0) c.Font.SetSize(s.Taille);
  DessinerTexteCelluleTransparent(c, r, s.Marge, s.MargeHaut, s.Valeur, alignement | DT_SINGLELINE);
}

std::string EcnAffServiceNomProfesseur(uint32_t professeur) {
  // Teacher 0 stands for none and gives an empty text without a lookup.
  return professeur == 0 ? std::string() : TexteBaseVersEcran(DonnerNomProfesseurDeReference(professeur, false, 2));
}

// The record numbers of the selection of side list `genre`.
std::vector<uint32_t> EcnAffServiceSelectionAnnexe(uint8_t genre) {
  std::vector<uint32_t> elements;
  // Kind 0 yields no selection, and the upper bound keeps the index inside `ListesAnnexes`.
  // Callers therefore get an empty vector for an unknown kind and need no test of their own. The
  // number list itself is read from 1, not from 0.
  if (genre == 0 || genre >= NombreListesAnnexes) return elements;
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) elements.push_back(DonnerElementListeNumeros(n, i));
  return elements;
}

// The name of a selected element of side list `genre` for the title.
std::string EcnAffServiceNomElement(uint8_t genre, uint32_t element) {
  switch (genre) {
    case GenreListeServicesMatieres: return TexteBaseVersEcran(DonnerLibelleMatiereDeReference(element, false));
    case GenreListeServicesProfesseurs: return EcnAffServiceNomProfesseur(element);
    case GenreListeServicesClasses: return TexteBaseVersEcran(DonnerNomClasseDeReference(element));
    case GenreListeServicesGroupes: return TexteBaseVersEcran(DonnerNomGroupeDeReference(element));
    case GenreListeServicesEleves: return TexteBaseVersEcran(DonnerNomEleveDeReference(element, 3));
    default: return {};
  }
}

// A window opened from a press of the list: the press's mouse capture goes, so that the
// window's own clicks reach it.
void EcnAffServiceLibererSouris() { Screen().SetCaptureControl(nullptr); }

// The sheet's host refresh goes, when it is this screen's (the grade-entry grid may hold it), and
// so does the screens' hook through which the preferences refresh the list.
void EcnAffServiceRetirerHote() {
  RetirerHoteFicheService(&ActualiserListeServices);
  // The key must be the one given to `Installer` in `AfficherEcranServices`, or the hook would
  // outlive the screen.
  CrochetsEcrans().ActualiserListeServices.Retirer("EcnAffService");
}

// A button's caption in Arial, as large as fits its width between 6 and 9 points.
void EcnAffServiceAjusterPolice(TButton& bouton) {
  // The size is measured against the button's present width and caption, so this must run after
  // the layout and after the caption is set. Called earlier, it would fit the text to the old
  // width.
  const int32_t taille = DonnerTaillePoliceAjustee(bouton, "Arial", 0, bouton.Caption(), 6, 9);
  bouton.ChangeFont([taille](TFont& f) {
    f.Name = "Arial";
    f.SetSize(taille);
  });
}

// The largest service number of the base (the counter of the next creations).
uint32_t EcnAffServiceDernierNumero() {
  uint32_t dernier = 0;
  TTableDomaine& t = TableService();
  // With no table open there is nothing to walk, and 0 also reads as "no creation pending" for
  // `DernierNumeroService`.
  if (t.Xi() == nullptr) return 0;
  // Held across the walk, which moves the current service from record to record.
  TTableDomaine::TPosition position(t);
  ParcourirTousLesServices([&] {
    dernier = std::max(dernier, ServiceCourant().Ident);
    return false;
  });
  return dernier;
}

// The service's coefficient may change for the selected period (its period is not closed).
bool EcnAffServiceCoefficientModifiable(uint32_t service) {
  const uint32_t periode = PeriodeSelectionnee();
  // Without a selected period there is no closing date to respect, so the change is allowed;
  // otherwise the selected period must still be open for this very service.
  return periode == 0 || !EstPeriodeClotureePourService(periode, service);
}

// A closed period of the service with assignments.
bool EcnAffServiceDevoirSurPeriodeCloturee(uint32_t service) {
  // Both halves are needed: a service with a closed period but no assignments can still be edited,
  // and so can one with assignments whose periods are all open.
  return !ServiceSansPeriodeCloturee(service) && CompterDevoirsDuService(service) != 0;
}

}  // namespace

void EnregistrerFicheAffichageService() {
  EnregistrerDescriptionFiche("FicheServices", DescriptionAffichageService, GestionnairesAffichageService());
  // Registers the coefficient sets' sheet in the same call, so one registration readies both.
  EnregistrerFicheJeuCoefficient();
}

TFicheAffichageService::TFicheAffichageService(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups below. From here on the member pointers are plain
  // shortcuts to controls of this form.
  ConstruireFiche(*this, DescriptionAffichageService, GestionnairesAffichageService());
  auto lum = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  PanelService = lum("PanelService");
  PanelFenetreService = lum("PanelFenetreService");
  PanelTitreService = lum("PanelTitreService");
  PanelPeriode = lum("PanelPeriode");
  PanelTitre = lum("PanelTitre");
  TitreSelectionListeSousServices = lum("TitreSelectionListeSousServices");
  PanelListeService = lum("PanelListeService");
  PanelOptions = lum("PanelOptions");
  PanelLigneOptions = lum("PanelLigneOptions");
  PanelMessage = lum("PanelMessage");
  PanelBoutonsService = &ControleFiche<TPanel>(*this, "PanelBoutonsService");
  BtnOutil = &ControleFiche<TLumSpeedButton>(*this, "BtnOutil");
  BtnDetacher = &ControleFiche<TLumSpeedButton>(*this, "BtnDetacher");
  SBMessage = &ControleFiche<TLumSpeedButton>(*this, "SBMessage");
  BtnCreer = &ControleFiche<TButton>(*this, "BtnCreer");
  BtnDetail = &ControleFiche<TButton>(*this, "BtnDetail");
  BtnCoEnseignant = &ControleFiche<TButton>(*this, "BtnCoEnseignant");
  ListeService = &ControleFiche<TLumSortedStringList>(*this, "ListeService");
  LabelTitrePeriode = &ControleFiche<TLabel>(*this, "LabelTitrePeriode");
  LabelInfoPeriode = &ControleFiche<TLabel>(*this, "LabelInfoPeriode");
  // Lets the parameters sheet refresh this list after its own changes. The call does nothing until
  // the screen shows. `AfficherEcranServices` sets the hook again, because closing the screen
  // takes it away.
  CrochetActualiserHoteFicheService = ActualiserListeServices;
}

TFicheAffichageService::~TFicheAffichageService() {
  // Hooks and globals belong to the instance in `FicheServices`; destroying another instance must
  // not unhook the screen that shows.
  if (FicheServices == this) EcnAffServiceRetirerHote();
  // The sheet's panel is owned by its own form and merely docked here. It goes back first, so that
  // it is not left as a child of a panel being destroyed.
  if (TLumPanel* panneau = PanelFicheServiceAAccueillir(); panneau != nullptr && panneau->Parent() == PanelOptions)
    panneau->SetParent(FicheParametresService);
  // Cleared last, so that a later call of `ActualiserListeServices` finds no form instead of a
  // destroyed one.
  if (FicheServices == this) {
    FicheServices = nullptr;
    FicheServicesAffichee = false;
  }
}

// ---------------------------------------------------------------- rows

int32_t TFicheAffichageService::RangeesFixes() const { return ListeService->Liste()->FixedRows(); }

// The creation row is the last of the fixed rows and exists only while the list has the creation
// option. With two fixed rows, row 0 holds the titles and row 1 is the creation row; with one
// fixed row and no option, row 0 is not mistaken for it.
bool TFicheAffichageService::EstRangeeCreation(int32_t row) const {
  const TLumStringList* l = ListeService->Liste();
  return (l->LumOptions() & AvecCreation) && row == l->FixedRows() - 1;
}

// Turns a grid row into a data row by taking off the fixed rows: with two of them, grid row 5 is
// `Lignes[3]`. Title and creation rows give a negative index and rows past the end one too large;
// both return null, which callers must test. The pointer goes into the vector, so it is valid only
// until the next refill.
TLigneService* TFicheAffichageService::LigneDeRangee(int32_t row) {
  const int32_t i = row - RangeesFixes();
  if (i < 0 || std::size_t(i) >= ListeServicesParDefaut.Lignes.size()) return nullptr;
  return &ListeServicesParDefaut.Lignes[std::size_t(i)];
}

// The editors use this to tell a change to an existing service from the steps of a creation.
bool TFicheAffichageService::EnModification() const { return ListeService->Liste()->ModeAction() == ModeModification; }

std::vector<uint32_t> TFicheAffichageService::ElementsSelectionnes() const {
  return EcnAffServiceSelectionAnnexe(GenreListeAnnexe);
}

uint32_t TFicheAffichageService::NombreElementsSelectionnes() const { return uint32_t(ElementsSelectionnes().size()); }

// ---------------------------------------------------------------- columns

void TFicheAffichageService::CreerColonnesListeServices() {
  TFaitsColonnesServices f;
  f.GenreListe = GenreListeAnnexe;
  f.ModeProfesseur = EstModeProfesseur();
  f.NombreProfesseurs = TableProfesseur().Xi() != nullptr ? TableProfesseur().Nombre() : 0;
  f.Onglet = OngletCourant;
  // Both tests are needed: a period number of 0 alone does not mean that nothing is selected,
  // since the selection's kind may still be set.
  f.AucunePeriode = PeriodeSelectionnee() == 0 && GenreSelectionPeriode() == 0;
  if (f.AucunePeriode) {
    // With no period selected, the coefficient is shown period by period. The same list goes to
    // the context and to the column builder, so the columns and the rows' data speak of the same
    // periods.
    ListeServicesParDefaut.Periodes = PeriodesAvecCoefficient();
    f.Periodes = ListeServicesParDefaut.Periodes;
  }
  Colonnes = ColonnesEcranServices(f);
  TLumStringList* l = ListeService->Liste();
  // The old columns go first, because the loop below adds a full new set.
  l->SupprimerColonnes();
  const bool groupeDAbord = GenreListeAnnexe == GenreListeServicesGroupes;
  for (const TColonneEcranServices& c : Colonnes) {
    // Each closure takes its own copy of the column. The closures live as long as the list's
    // columns, well beyond this loop, and `Colonnes` is replaced at the next rebuild.
    const TColonneEcranServices colonne = c;
    // The title is worked out at each paint, so the coefficient column follows the selected period
    // without a rebuild. A period column is recognised by its `Periode`, tested before the column
    // code.
    TPeintreColonne titre = [colonne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      std::string texte;
      if (colonne.Periode != 0)
        texte = "Coeff. " + TexteBaseVersEcran(DonnerLibellePeriode(colonne.Periode));
      else if (colonne.Colonne == ColServiceNombreDevoirs)
        texte = TexteCleVersEcran("EcnAffServiceTitreDevoir", "Devoirs");
      else if (colonne.Colonne == ColServiceVolumeHoraire)
        texte = TexteCleVersEcran("EcnAffServiceTitreVolumeHoraire", "Vol. hor.");
      else if (colonne.Colonne == ColServiceCoefficientGeneral)
        texte = PeriodeSelectionnee() < 7
                    ? TexteCleVersEcran("EcnAffServiceTitreCoefficient", "Coeff.")
                    : TexteCleVersEcran("EcnAffServiceTitreCoefficientCourt", "Coef.") + " " +
                          TexteBaseVersEcran(DonnerLibellePeriode(PeriodeSelectionnee()));
      else if (colonne.Colonne == ColServicePeriodesActives)
        texte = TexteCleVersEcran("EcnAffServicePeriodes", "P\xE9riodes");
      else
        texte = TexteTitreColonneService(colonne.Colonne);
      liste->Canvas().Brush.Color = clBtnFace;
      liste->Canvas().FillRect(r);
      DessinerTitreColonneService(liste->Canvas(), r, row, texte, liste->Enabled());
    };
    // Draws the creation row. At rest it shows one word in the subject column and leaves the
    // others empty. During a creation it shows what `NouveauService` holds so far, and the side
    // list's selection for the part which that list decides.
    TPeintreColonne creation = [this, colonne](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& cv = liste->Canvas();
      cv.Brush.Color = liste->CreateColor();
      cv.FillRect(r);
      cv.Font.Style = TFontStyles(cv.Font.Style | fsBold);
      cv.Font.Color = clNavy;
      const bool enCreation = liste->ModeAction() == ModeCreation;
      const uint8_t genre = GenreListeAnnexe;
      const std::vector<uint32_t> elements = ElementsSelectionnes();
      std::string texte;
      if (colonne.Colonne == ColServiceMatiere) {
        if (!enCreation) {
          cv.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
          texte = TexteCleVersEcran("KorConstNouveau", "Nouveau");
        } else if (genre == GenreListeServicesMatieres && elements.size() > 1) {
          // Several selected subjects create one service each, so no single name would be right
          // here. The class, group and teacher cells follow the same rule for their own side list.
          texte = TexteCleVersEcran("EcnAffServiceSelection", "S\xE9lection");
        } else if (NouveauService.Matiere != 0) {
          texte = TexteBaseVersEcran(DonnerLibelleMatiereDeReference(NouveauService.Matiere, false));
        }
      } else if (colonne.Colonne == ColServiceEleve && enCreation && genre != GenreListeServicesEleves) {
        // The side list's class or group appears only once the subject is known, since the
        // creation goes through the subject cell first. Without such a side list, the group chosen
        // so far is shown before the class; the editor sets one and zeroes the other.
        if ((genre == GenreListeServicesClasses || genre == GenreListeServicesGroupes) && NouveauService.Matiere != 0) {
          texte = elements.size() > 1 ? TexteCleVersEcran("EcnAffServiceSelection", "S\xE9lection")
                  : elements.empty()  ? std::string()
                                      : EcnAffServiceNomElement(genre, elements.front());
        } else if (NouveauService.Groupe != 0) {
          texte = TexteBaseVersEcran(DonnerNomGroupeDeReference(NouveauService.Groupe));
        } else if (NouveauService.Classe != 0) {
          texte = TexteBaseVersEcran(DonnerNomClasseDeReference(NouveauService.Classe));
        }
      } else if (colonne.Colonne == ColServiceProfesseur && enCreation) {
        if (genre == GenreListeServicesProfesseurs && NouveauService.Matiere != 0)
          texte = elements.size() > 1 ? TexteCleVersEcran("EcnAffServiceSelection", "S\xE9lection")
                  : elements.empty()  ? std::string()
                                      : EcnAffServiceNomProfesseur(elements.front());
        else
          texte = EcnAffServiceNomProfesseur(NouveauService.Professeur);
      }
      DessinerTexteCelluleTransparent(cv, r, 5, 2, texte, DT_LEFT | DT_SINGLELINE);
    };
    TPeintreColonne donnee = [this, colonne, groupeDAbord](TLumStringList* liste, int32_t, int32_t row, TRect& r,
                                                            TListLumDrawState etat) {
      // The row is looked up at each paint, not captured, because a refill replaces the rows while
      // the painters stay. A grid row without data is just wiped in the list's colour.
      const TLigneService* ligne = LigneDeRangee(row);
      TCanvas& cv = liste->Canvas();
      if (ligne == nullptr) {
        cv.Brush.Color = liste->Color();
        cv.FillRect(r);
        return;
      }
      const uint8_t genre = GenreListeAnnexe;
      // Period columns leave before the switch: their `Periode` says what they show. They read the
      // stored coefficient of that service and period, where the general column further down uses
      // the row's own value.
      if (colonne.Periode != 0) {
        const TStyleCelluleServices s = StyleCelluleCoefficientServices(
            *ligne, EtatPeriodeLigne(*ligne, colonne.Periode), genre == GenreListeServicesProfesseurs, false,
            TexteCoefficientPeriodeServices(*ligne, RechercherCoefficientLigne(ligne->Service, colonne.Periode)),
            TexteCleVersEcran("EcnAffServiceMulti", "Multi"));
        return EcnAffServiceDessinerStyle(liste, r, s, etat, DT_CENTER);
      }
      switch (colonne.Colonne) {
        case ColServiceMatiere: return DessinerCelluleMatiere(cv, r, *ligne, etat);
        case ColServiceEleve: return DessinerCelluleClasseGroupe(cv, r, *ligne, etat, groupeDAbord);
        case ColServiceProfesseur: return DessinerCelluleProfesseur(cv, r, *ligne, etat);
        case ColServiceFacultatif: return DessinerCelluleFacultatif(cv, r, *ligne, etat);
        case ColServiceJeuCoefficient: return DessinerCelluleCoefficientJeu(cv, r, *ligne, etat);
        case ColServiceNombreDevoirs:
          return EcnAffServiceDessinerStyle(
              liste, r,
              StyleCelluleCompteServices(*ligne, genre,
                                         TexteNombreDevoirsServices(*ligne, CompterDevoirsDuService(ligne->Service),
                                                                    genre == GenreListeServicesEleves)),
              etat, DT_CENTER);
        case ColServiceVolumeHoraire: {
          TArticleService a{};
          LireService(ligne->Service, a);
          // A record with both a class and a group is one class's part of a group service, and its
          // hours are those of the parent service. `EditerVolumeHoraire` refuses the edit on such
          // a row for the same reason.
          const uint32_t service = a.Classe != 0 && a.Groupe != 0 ? DonnerServicePere(ligne->Service) : ligne->Service;
          return EcnAffServiceDessinerStyle(
              liste, r, StyleCelluleCompteServices(*ligne, genre, TexteBaseVersEcran(DonnerTexteVolumeHoraireService(service))),
              etat, DT_CENTER);
        }
        case ColServiceCoefficientGeneral: {
          TArticleService a{};
          LireService(ligne->Service, a);
          // The comparison of the class's coefficient sets makes sense only beside the classes
          // list and for a service with a class, so it is not run for other rows. The order of the
          // tests keeps the costly call last.
          const bool differents = genre == GenreListeServicesClasses && a.Classe != 0 &&
                                  JeuxCoefficientsDifferents(a.Classe, PeriodeSelectionnee(), ligne->Service,
                                                             ligne->CoefficientGeneral);
          const TStyleCelluleServices s = StyleCelluleCoefficientServices(
              *ligne, EtatPeriodeLigne(*ligne), genre == GenreListeServicesProfesseurs, differents,
              TexteCoefficientLigne(*ligne), TexteCleVersEcran("EcnAffServiceMulti", "Multi"));
          return EcnAffServiceDessinerStyle(liste, r, s, etat, DT_CENTER);
        }
        case ColServicePeriodesActives: {
          TArticleService a{};
          LireService(ligne->Service, a);
          // As for the hours, a class's part of a group service takes its active periods from the
          // parent, and `EditerPeriodesActives` sends the user there from most side lists.
          const bool duPere = a.Classe != 0 && a.Groupe != 0;
          return EcnAffServiceDessinerStyle(
              liste, r, StyleCellulePeriodesActivesServices(*ligne, TextePeriodesActivesService(ligne->Service, duPere)),
              etat, DT_LEFT);
        }
        default: return;
      }
    };
    // Left empty for columns without a case below, such as the coefficient set, which therefore
    // get no editor. Only the subject, class or group and teacher editors use `continuer`, with
    // which a creation passes from one cell to the next.
    TEditeurColonne editeur;
    if (colonne.Periode != 0) {
      editeur = [this, colonne](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool&) {
        EditerCoefficient(col, row, colonne.Periode);
      };
    } else {
      switch (colonne.Colonne) {
        case ColServiceMatiere:
          editeur = [this](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
            EditerCelluleMatiere(row, continuer);
          };
          break;
        case ColServiceEleve:
          editeur = [this](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
            EditerCelluleClasseGroupe(row, continuer);
          };
          break;
        case ColServiceProfesseur:
          editeur = [this](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
            EditerCelluleProfesseur(row, continuer);
          };
          break;
        case ColServiceFacultatif:
          editeur = [this](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool&) {
            EditerCelluleFacultatif(row);
          };
          break;
        case ColServiceVolumeHoraire:
          editeur = [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool&) {
            EditerVolumeHoraire(col, row);
          };
          break;
        case ColServiceCoefficientGeneral:
          editeur = [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool&) {
            // Period 0 stands for the period selected on the screen; the period columns pass their
            // own number instead.
            EditerCoefficient(col, row, 0);
          };
          break;
        case ColServicePeriodesActives:
          editeur = [this](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool&) {
            EditerPeriodesActives(row);
          };
          break;
        case ColServiceNombreDevoirs:
          // The number of assignments is computed and cannot be typed in, so an edit request here
          // opens the group's services when that button is available.
          editeur = [this](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool&) { OuvrirDetailService(); };
          break;
        default: break;
      }
    }
    l->AjouterColonne(c.Nom, c.Largeur, titre, creation, donnee, editeur, "");
  }
  // Read-only until the fill sets the options.
  l->SetLumOptions(TLumOptions(AvecMultiSelec));
}

// ---------------------------------------------------------------- refresh

void ActualiserListeServices() {
  // Called through hooks from other screens, which cannot know whether this one is open; with the
  // screen closed it does nothing.
  if (FicheServices != nullptr && FicheServicesAffichee) FicheServices->Actualiser();
}

// The one refresh of the screen, called after nearly every change. Its steps depend on each other:
// context, columns, rows, visibility of the period columns, then layout.
void TFicheAffichageService::Actualiser() {
  // Filling the list raises selection events and may lead back here. The flag stops that
  // recursion, and `ListeServiceSelection` tests it as well.
  if (miseAJour_) return;
  miseAJour_ = true;
  // Lowers the flag when the function is left, by an exception too; a flag left up would block
  // each later refresh.
  struct TFin {
    bool& drapeau;
    ~TFin() { drapeau = false; }
  } fin{miseAJour_};
  ContexteListeServices = &ListeServicesParDefaut;
  // Columns depend on the selected period and on the level-period associations, so both are
  // compared with those of the last build. Creating an association in `EditerCoefficient` changes
  // the count, which can bring the columns up to date.
  const TSelectionColonnesServices maintenant{GenreSelectionPeriode(), int32_t(PeriodeSelectionnee())};
  const int32_t associations =
      TableRelationNiveauPeriode().Xi() != nullptr ? int32_t(TableRelationNiveauPeriode().Nombre()) : 0;
  if (ColonnesServicesAReconstruire(SelectionColonnes, maintenant, AssociationsColonnes, associations)) {
    CreerColonnesListeServices();
    AssociationsColonnes = associations;
  }
  // A remembered `Numero` of -1 is replaced even if the comparison reports no change, so that the
  // next refresh has a real selection to compare with.
  if (SelectionColonnesServicesChangee(SelectionColonnes, maintenant, AssociationsColonnes, associations) ||
      SelectionColonnes.Numero == -1)
    SelectionColonnes = maintenant;
  RemplirSelonListeAnnexe();
  TLumStringList* l = ListeService->Liste();
  // Must follow the fill: whether a period column shows depends on the rows and on the
  // coefficients just loaded.
  for (const TColonneEcranServices& c : Colonnes)
    if (c.Periode != 0)
      l->DefinirColonneVisibleParNom(
          c.Nom, ColonnePeriodeServicesVisible(ListeServicesParDefaut.Lignes, ListeServicesParDefaut.Coefficients, c.Periode));
  BtnOutil->SetDown(LireParametresServiceVisibles());
  // While the screen shows, the side list next to it is laid out too; otherwise this form alone
  // is.
  if (FicheServices == this && FicheServicesAffichee)
    DisposerEcranServices();
  else
    Disposer();
}

void TFicheAffichageService::RemplirSelonListeAnnexe() {
  // A kind beyond the known ones is treated like 0, no side list, so the rest of the function
  // handles a bounded value.
  const uint8_t genre = GenreListeAnnexe < NombreListesAnnexes && GenreListeAnnexe <= 5 ? GenreListeAnnexe : 0;
  const TReglageTriServices tri = ReglageTriServices(genre, EstModeProfesseurSansFiche());
  // The number of cursors is set before their labels and columns, since the second cursor is
  // addressed only when the setting asks for two.
  ListeService->SetNombreTris(tri.Curseurs);
  ListeService->DefinirLibelleTri(1, TexteCleVersEcran(tri.Libelle1, tri.Curseurs == 1 ? "Tri" : "Tri 1"));
  ListeService->DefinirColonneTri(1, tri.Colonne1);
  if (tri.Curseurs == 2) {
    ListeService->DefinirLibelleTri(2, TexteCleVersEcran(tri.Libelle2, "Tri 2"));
    ListeService->DefinirColonneTri(2, tri.Colonne2);
  }
  if (genre == GenreListeServicesMatieres) {
    DecoupagesAffiches.clear();
  } else if (genre == GenreListeServicesProfesseurs) {
    DecoupagesAffiches.clear();
    const std::vector<uint32_t> profs = ElementsSelectionnes();
    // Only the first selected teacher's services feed the divisions offered, even when several
    // teachers are selected.
    if (!profs.empty())
      for (uint32_t s : ListerServicesDeProfesseur(profs.front())) DonnerDecoupagesService(s, DecoupagesAffiches);
  }
  // The period selector offers the divisions of the services shown (all of them when none is known).
  if (PanneauPeriodeAffiche && FicheAffichagePeriode != nullptr) {
    const std::set<int32_t>& d = DecoupagesAffiches;
    FicheAffichagePeriode->DefinirDecoupagesProposes(d.count(DecoupageTrimestre) != 0, d.count(DecoupageSemestre) != 0,
                                                     d.count(DecoupageContinu) != 0);
  }
  const std::vector<uint32_t> selection = ElementsSelectionnes();
  RemplirListeServices(genre, selection, true, 0);
  TLumStringList* l = ListeService->Liste();
  // The list's selection consists of line numbers, which would point at other services after the
  // refill. It is emptied here and put back further down, once the rows are sorted.
  l->ViderSelection();
  // A side list with nothing selected leaves the title row alone and removes creation, change and
  // deletion: there is no element a new service could belong to.
  if (genre != 0 && selection.empty()) {
    l->SetLumOptions(TLumOptions(AvecMultiSelec));
    l->SetRowCount(1);
    l->SetFixedRows(1);
  } else if (genre != GenreListeServicesEleves) {
    // A teacher's session, unless it is the variant without sheet, has one fixed row and hence no
    // creation row, and deletes only with the right to do so. The other sessions get two fixed
    // rows, the second being the creation row that `EstRangeeCreation` looks for.
    if (EstModeProfesseur() && !EstModeProfesseurSansFiche()) {
      TLumOptions o = TLumOptions(AvecMultiSelec | AvecModification);
      if (AvecDroitServicesProfesseur()) o = TLumOptions(o | AvecSuppression);
      l->SetRowCount(std::max(l->RowCount(), 1));
      l->SetFixedRows(1);
      l->SetLumOptions(o);
    } else {
      // The row count is raised before the fixed rows are set, so that two fixed rows fit even in
      // a list that was empty.
      l->SetRowCount(std::max(l->RowCount(), 2));
      l->SetFixedRows(2);
      l->SetLumOptions(TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification));
    }
  }
  ActualiserTitre();
  std::string cle1, cle2;
  // Besides remembering the cursors, this call fills the two sort keys that the next one needs.
  MemoriserTriServices(genre, ListeService->NombreTris(), ListeService->DonnerColonneTri(1),
                       ListeService->DonnerColonneTri(2), cle1, cle2);
  // From here the order is strict: sort the rows, match the selection to their new places, give
  // the list its final number of rows, then select lines. Selecting before the count is set could
  // name lines that the list does not have yet.
  CalculerClesTriListeServices(cle1, cle2, genre == GenreListeServicesGroupes);
  ResynchroniserSelectionServices();
  l->SetRowCount(l->FixedRows() + int32_t(ListeServicesParDefaut.Lignes.size()));
  AppliquerSelectionALaListe(*l);
  AjusterHauteursLignesServices(*l);
  if (DernierNumeroService != 0) {
    l->ViderSelection();
    for (std::size_t i = 0; i < ListeServicesParDefaut.Lignes.size(); ++i)
      if (TableService().DonnerIdent(ListeServicesParDefaut.Lignes[i].Service) > DernierNumeroService)
        l->AjouterLigneSelectionnee(int32_t(i) + 1);
    DernierNumeroService = 0;
  }
  // Reads the list's selection, so it has to come after the last change made to it.
  ActualiserEtatBoutonsServices();
  l->InvaliderListe();
}

void TFicheAffichageService::ActualiserTitre() {
  const uint8_t genre = GenreListeAnnexe <= 5 ? GenreListeAnnexe : 0;
  const std::vector<uint32_t> elements = ElementsSelectionnes();
  // Counts principal rows rather than all rows, so sub-services do not swell the number in the
  // title. The element's name is looked up only when exactly one is selected, as a title for
  // several has no single name.
  const uint32_t principales = CompterLignesPrincipales(ListeServicesParDefaut.Lignes);
  const char* cle = CleTitreEcranServices(genre, uint32_t(elements.size()), principales);
  const std::string nom = elements.size() == 1 ? EcnAffServiceNomElement(genre, elements.front()) : std::string();
  const char* defaut = DefautTitreEcranServices(genre, uint32_t(elements.size()), principales);
  PanelTitre->SetCaption(TitreEcranServices(genre, uint32_t(elements.size()), principales, TexteCleVersEcran(cle, defaut), nom));
}

// Rebuilds from the list's selection all that depends on it: the selected services, the button
// states, the current row, the creation defaults, the parameters sheet and the side lists. The two
// vectors are emptied first, and entries are pushed to both together, so they stay parallel.
void TFicheAffichageService::ActualiserEtatBoutonsServices() {
  TLumStringList* l = ListeService->Liste();
  TFaitsBoutonsServices f;
  f.GenreListe = GenreListeAnnexe;
  f.DroitSousServices = !EstModeProfesseur() || AvecDroitServicesProfesseur();
  f.ModeProfesseur = EstModeProfesseur();
  LigneCouranteServices = {};
  ServicesSelectionnes.clear();
  LignesSelectionnees.clear();
  const uint32_t connecte = DonnerProfesseurConnecte();
  for (int32_t n = 1; n <= l->DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t ligne = l->DonnerLigneSelectionnee(n);
    // Selected lines count from 1. A line outside the present rows is skipped, not clamped, so no
    // button acts on a service that the user did not pick.
    if (ligne < 1 || std::size_t(ligne) > ListeServicesParDefaut.Lignes.size()) continue;
    const TLigneService& r = ListeServicesParDefaut.Lignes[std::size_t(ligne - 1)];
    LignesSelectionnees.push_back(std::size_t(ligne));
    ServicesSelectionnes.push_back(r.Service);
    TArticleService a{};
    LireService(r.Service, a);
    TFaitsLigneBoutonsServices fl;
    fl.Principale = r.Principale;
    fl.SousMatiere = r.RangSousMatiere != 0;
    fl.AvecClasse = a.Classe != 0;
    fl.AvecGroupe = a.Groupe != 0;
    fl.EnseigneParConnecte = EstProfesseurDuService(connecte, r.Service);
    fl.PeriodeOuverte = ServiceAUnePeriodeOuverte(r.Service);
    fl.CoEnseigne = r.CoEnseignement;
    fl.SansPeriodeCloturee = ServiceSansPeriodeCloturee(r.Service);
    fl.ProfesseursSousServices = CompterProfesseursSousServices(r.Service);
    f.Lignes.push_back(fl);
  }
  const TEtatBoutonsServices e = CalculerEtatBoutonsServices(f);
  // Compared before the visibilities are set, because afterwards the two sides would be equal. A
  // new layout is made only when a button appears or goes, which spares the screen a full layout
  // at every click.
  const bool memesBoutons = BtnCreer->Visible() == e.CreerVisible && BtnDetail->Visible() == e.DetailVisible &&
                            BtnCoEnseignant->Visible() == e.CoEnseignantVisible;
  BtnCreer->SetVisible(e.CreerVisible);
  BtnCreer->SetEnabled(e.CreerActif);
  BtnDetail->SetVisible(e.DetailVisible);
  BtnDetail->SetEnabled(e.DetailActif);
  BtnCoEnseignant->SetVisible(e.CoEnseignantVisible);
  BtnCoEnseignant->SetEnabled(e.CoEnseignantActif);
  // The shown buttons share the row's width.
  if (!memesBoutons) ReplacerControles(*this);
  ModeCoEnseignant = e.ModeCoEnseignant;
  // In the modify mode the text received is already the caption and is used as it stands; in the
  // other modes it is a key to look up, with a default by mode.
  BtnCoEnseignant->SetCaption(e.ModeCoEnseignant == CoEnseignantModifier
                                  ? std::string(e.CleCoEnseignant)
                                  : TexteCleVersEcran(e.CleCoEnseignant, e.ModeCoEnseignant == CoEnseignantGerer
                                                                           ? "G\xE9rer en co-enseignement"
                                                                           : "Ajouter un co-enseignant"));
  // After the layout and the new caption, since the font size depends on both.
  EcnAffServiceAjusterPolice(*BtnCoEnseignant);
  if (e.LigneCourante) {
    LigneCouranteServices = ListeServicesParDefaut.Lignes[LignesSelectionnees.front() - 1];
    TArticleService a{};
    if (LireService(LigneCouranteServices.Service, a)) {
      // The creation row starts from the current row's values, so a similar service needs few
      // changes. When the record does not have `ServiceMatiere` set, the subject is looked up
      // through the service instead of being read from the record.
      NouveauService.Matiere = a.ServiceMatiere ? a.Matiere : DonnerMatiereService(LigneCouranteServices.Service);
      NouveauService.Classe = a.Classe;
      NouveauService.Groupe = a.Groupe;
      NouveauService.Professeur = a.Professeur;
    }
  }
  CalculerEtatSelectionServices();
  // Comes after the selection's state is computed, because the sheet shows the selected services.
  AppliquerFicheService();
  MettreAJourListesAnnexesDepuisSelection();
  TitreSelectionListeSousServices->SetCaption(std::to_string(l->DonnerNombreLignesSelectionnees()));
}

void TFicheAffichageService::AppliquerFicheService() {
  ActualiserFicheService();
  const bool fiche = LireParametresServiceVisibles();
  TLumPanel* panneau = PanelFicheServiceAAccueillir();
  // The sheet is docked only when the setting shows it, it is not detached and its panel exists.
  // In the other cases an existing panel goes back to its own form, so it never stays behind in a
  // hidden `PanelOptions`.
  const bool accueillie = fiche && !LireModeFicheDetache() && panneau != nullptr;
  if (panneau != nullptr) {
    // The cast gives both branches of the conditional one type, as the panel and the form are
    // different classes.
    panneau->SetParent(accueillie ? static_cast<TWinControl*>(PanelOptions) : FicheParametresService);
    if (accueillie) panneau->SetAlign(alClient);
  }
  PanelOptions->SetVisible(accueillie);
  PanelMessage->SetVisible(accueillie);
  // The period line is kept up to date for a detached sheet too, although its panel is hidden
  // then, so docking the sheet again shows no outdated text.
  if (fiche) {
    const uint8_t genrePeriode = GenreSelectionPeriode();
    const TLignePeriodeFiche lp = CalculerLignePeriodeFiche(
        genrePeriode, genrePeriode == 2 || genrePeriode == 4 ? TexteBaseVersEcran(DonnerLibellePeriode(PeriodeSelectionnee()))
                                                             : std::string());
    LabelTitrePeriode->SetVisible(lp.TitreVisible);
    LabelTitrePeriode->SetCaption(lp.Titre);
    LabelInfoPeriode->SetCaption(lp.TextePeriode);
    PanelLigneOptions->SetColor(lp.FondBlanc ? clWhite : clBtnFace);
  }
}

// ---------------------------------------------------------------- layout

void TFicheAffichageService::MettreEnPageListeServices() {
  TLumStringList* l = ListeService->Liste();
  // The size class is held between 1 and 10, the range the font and width rules are called with
  // here, even if the window's class has not been set to such a value.
  const int32_t classe = std::clamp<int32_t>(ClasseLargeurFenetre, 1, 10);
  l->ChangeFont([classe](TFont& f) { f.SetSize(TailleFonteListeClasses(uint8_t(classe))); });
  for (const TColonneEcranServices& c : Colonnes) {
    // `Colonnes` describes the wanted columns; one that the list does not hold is passed over
    // instead of being sized.
    if (l->DonnerNumeroColonne(c.Nom) < 0) continue;
    l->DefinirLargeurColonneParNom(c.Nom, LargeurColonneEcranServices(c.Colonne, c.Periode != 0, GenreListeAnnexe, classe));
  }
  const int32_t hauteur = HauteurLigneListeClasses(uint8_t(std::clamp<int32_t>(ClasseHauteurFenetre, 1, 10)));
  // The common height comes first, then the exceptions: the title row at three lines (19 gives
  // 57), then the rows that need more room. Setting the default last could undo them.
  l->SetDefaultRowHeight(hauteur);
  if (l->RowCount() > 0) l->DefinirHauteurLigne(0, 3 * hauteur);
  AjusterHauteursLignesServices(*l);
  TitreSelectionListeSousServices->SetCaption(std::to_string(l->DonnerNombreLignesSelectionnees()));
}

void TFicheAffichageService::Disposer() {
  MettreEnPageListeServices();
  // Beside the students side list the screen shows no buttons' row.
  PanelBoutonsService->SetVisible(GenreListeAnnexe != GenreListeServicesEleves);
  // The captions depend on the window's width class and on whether the detail button shows, so the
  // button states must already be up to date here.
  const TLibellesBoutonsServices b = LibellesBoutonsServices(ClasseLargeurFenetre, BtnDetail->Visible());
  BtnCreer->SetCaption(TexteCleVersEcran(b.Creer, "Cr\xE9""er un sous-service de la s\xE9lection"));
  BtnDetail->SetCaption(TexteCleVersEcran(b.Detail, "Rattacher le service en groupe s\xE9lectionn\xE9"));
  // The period selector first: its cell is as wide as the selector's fields.
  if (PanneauPeriodeAffiche) PositionnerPanneauPeriode(true);
  ReplacerControles(*this);
  // The fonts are fitted last, when captions and widths are final. All three buttons are done, as
  // a change of one button's width changes the share of the others.
  for (TButton* bouton : {BtnCoEnseignant, BtnCreer, BtnDetail}) EcnAffServiceAjusterPolice(*bouton);
}

void DisposerEcranServices() {
  if (FicheServices == nullptr || !FicheServicesAffichee) return;
  FicheServices->Disposer();
  // The side list beside the screen lays itself out in the width the screen leaves it.
  const uint8_t genre = GenreListeAnnexe;
  // No side list stands beside the screen in these two cases: none is chosen, or a teacher's
  // session is on the teachers list.
  if (genre == 0 || (EstModeProfesseur() && genre == GenreListeServicesProfesseurs)) return;
  // Set before the switch, so that the side list finds its allowed width when it lays itself out.
  EtatHoteListeClasses().LargeurAutorisee = LargeurListeAnnexeServices(ClasseLargeurFenetre);
  switch (genre) {
    case GenreListeServicesMatieres: DisposerListeAnnexeMatieres(); break;
    case GenreListeServicesProfesseurs: RetaillerListeProfesseurs(); break;
    case GenreListeServicesClasses: DisposerListeClasses(); break;
    case GenreListeServicesGroupes: RetaillerListeGroupes(); break;
    case GenreListeServicesEleves: RetaillerListeEleves(); break;
    default: break;
  }
}

// The subjects side list (when the host installed one): its font and row height by size class.
void MettreEnPageListeAnnexeMatieres() {
  // The same list may serve other screens, so its font and heights are touched only while this
  // screen shows with the subjects list beside it.
  if (FicheServices == nullptr || !FicheServicesAffichee || GenreListeAnnexe != GenreListeServicesMatieres) return;
  TLumSortedStringList* liste = ListesAnnexes[GenreListeServicesMatieres].Liste;
  if (liste == nullptr) return;
  AppliquerClassesTailleListe(*liste->Liste());
}

void DisposerListeAnnexeMatieres() { MettreEnPageListeAnnexeMatieres(); }

// Standing in its own form the panel fills the client area. Docked in a host it gives up 30 pixels
// at the bottom, except when there is no side list: a height of 560 gives 530 with a list and 560
// without.
TRect TFicheAffichageService::PlacerPanelService() {
  const TWinControl* parent = PanelService->Parent();
  const int32_t w = parent != nullptr ? parent->ClientWidth() : ClientWidth();
  const int32_t h = parent != nullptr ? parent->ClientHeight() : ClientHeight();
  if (parent == this) return Rect(0, 0, w, h);
  const bool pleine = GenreListeAnnexe == 0 || (EstModeProfesseur() && GenreListeAnnexe == GenreListeServicesProfesseurs);
  const int32_t moins = pleine && !(EstModeProfesseur() && GenreListeAnnexe == GenreListeServicesProfesseurs) ? 0 : 30;
  // On this tab the panel starts at (10, 5); the maximum keeps the bottom from rising above the
  // top in a very low host, where `h - moins` could fall under 5.
  if (OngletCourant == 1) return Rect(10, 5, w, std::max(h - moins, 5));
  return Rect(0, 0, w, std::max(h - moins, 0));
}

// ---------------------------------------------------------------- list events

void TFicheAffichageService::ListeServiceSelection(TComponent*) {
  // A refill empties and restores the selection, which can raise this event many times on
  // half-built rows. Those calls are ignored, and the refill updates the buttons itself at its
  // end.
  if (miseAJour_) return;
  ActualiserEtatBoutonsServices();
  ActualiserListeAppreciationsBulletinService();
  ActualiserListeAppreciationsReleveService();
}

// A cursor moved: its column is remembered for the side list's kind before the refill reads it.
void TFicheAffichageService::ListeServiceTrier(TLumSortedStringList*, TypeTrisChanges) {
  const uint8_t genre = GenreListeAnnexe <= 5 ? GenreListeAnnexe : 0;
  std::string cle1, cle2;
  // Only the remembering counts here. The two keys are dropped, as the refill sets the cursors
  // from the remembered columns and computes the keys again.
  MemoriserTriServices(genre, ListeService->NombreTris(), ListeService->DonnerColonneTri(1),
                       ListeService->DonnerColonneTri(2), cle1, cle2);
  Actualiser();
}

void TFicheAffichageService::ListeServiceDblClick(TComponent*) {}

// Chooses where an edit goes after a validation key. A creation, or a move along the row, keeps
// the list's default step; a move up or down skips the rows that cannot be edited.
void TFicheAffichageService::PasserALigneEditableSuivante(TLumStringList* Sender, TListCoord cellule,
                                                          TypeToucheDeValidation touche, TListCoord& offset) {
  offset = Sender->EtapeEditionParDefaut(touche);
  if (Sender->ModeAction() == ModeCreation || offset.Y == 0) return;
  // The search works on data rows, so the fixed rows are taken off. With two fixed rows, cell row
  // 4 is data row 2; if the next editable one is 5, the offset becomes 3. Without any, the row
  // count is large enough to land past the end.
  const int32_t depart = cellule.Y - Sender->FixedRows();
  const int32_t suivante = LigneEditableSuivanteServices(ListeServicesParDefaut.Lignes, depart, offset.Y);
  offset.Y = suivante < 0 ? Sender->RowCount() : suivante - depart;  // past the end: the edit stops
}

// The coefficient editors store their value without a refresh, so that the edit can move on to the
// next cell. The refresh made here, when the edit ends, brings derived cells, sort order and
// buttons up to date.
void TFicheAffichageService::TerminerEditionListe(TLumStringList*) { Actualiser(); }

// ---------------------------------------------------------------- creation

bool TFicheAffichageService::CreerServicesNouvelleLigne() {
  // Read before the first creation, so that all services made below have larger numbers.
  DernierNumeroService = EcnAffServiceDernierNumero();
  // A teacher creates services in their own name, whatever the creation row held before.
  if (EstModeProfesseur()) NouveauService.Professeur = DonnerProfesseurConnecte();
  // The single 0 makes the loop run once with `NouveauService` as it is. Beside a subjects,
  // teachers, classes or groups list the selection replaces it, and an empty selection then
  // creates nothing.
  std::vector<uint32_t> elements = {0};
  const uint8_t genre = GenreListeAnnexe;
  if (genre >= GenreListeServicesMatieres && genre <= GenreListeServicesGroupes) elements = ElementsSelectionnes();
  const std::vector<uint32_t> coEnseignants(CoEnseignantsChoisis.begin(), CoEnseignantsChoisis.end());
  uint32_t crees = 0;
  for (uint32_t element : elements) {
    // A fresh copy for each element: the switch replaces one field and must not leave it for the
    // next element. With three classes selected, the three records differ by their class alone.
    TNouveauService n = NouveauService;
    switch (genre) {
      case GenreListeServicesMatieres: n.Matiere = element; break;
      case GenreListeServicesProfesseurs: n.Professeur = element; break;
      case GenreListeServicesClasses: n.Classe = element; break;
      case GenreListeServicesGroupes: n.Groupe = element; break;
      default: break;
    }
    // A service needs a subject; elements without one are skipped and not counted.
    if (n.Matiere == 0) continue;
    TArticleService modele{};
    InitialiserArticleService(modele);
    modele.Matiere = n.Matiere;
    modele.Professeur = n.Professeur;
    modele.Classe = n.Classe;
    modele.Groupe = n.Groupe;
    modele.CoEnseigne = coEnseignants.empty() ? 0 : 1;
    if (CreerService(modele, coEnseignants, false)) ++crees;
  }
  // The message appears only when no service at all was created. If two out of three succeed, the
  // two are shown and the third is passed over silently. The stored number is reset, since there
  // is nothing new for the next refresh to select.
  if (crees == 0) {
    DernierNumeroService = 0;
    EcnAffServiceMessage("EcnAffServiceExisteDeja", "Ce service existe d\xE9j\xE0.");
    return false;
  }
  LigneCouranteServices = {};
  Actualiser();
  return true;
}

// ---------------------------------------------------------------- edit requests

void TFicheAffichageService::OuvrirDetailService() {
  // Posted, not called: this runs inside the list's edit request, while the button's action
  // refreshes the whole list. The button's own state is tested, so a double-click cannot do what
  // the button would refuse.
  if (BtnDetail->Enabled() && BtnDetail->Visible())
    Application().PostToComponent(BtnDetail, [this] { BtnDetailClick(BtnDetail); });
}

// Edits a subject cell, or takes the subject of a new service. `continuer` becomes true only in a
// creation that has found its subject, which lets the list go on to the next cell; each refusal or
// cancelled choice leaves it false.
void TFicheAffichageService::EditerCelluleMatiere(int32_t row, bool& continuer) {
  continuer = false;
  const bool creation = EstRangeeCreation(row);
  TLigneService* ligne = LigneDeRangee(row);
  if (!creation && ligne == nullptr) return;
  if (EnModification()) {
    // Beside the subjects list the subject is that of the selection, so it is not changed from the
    // row.
    if (GenreListeAnnexe == GenreListeServicesMatieres) return;
    // In this session a teacher may change only the sub-subject rows that they teach; on any other
    // row the request goes to the group's detail.
    if (EstModeProfesseur() && !EstModeProfesseurSansFiche() &&
        !(ligne->RangSousMatiere != 0 && EstProfesseurDuService(DonnerProfesseurConnecte(), ligne->Service)))
      return OuvrirDetailService();
    TArticleService a{};
    // The three refusals below protect linked data: assignments with a closed period, a class's
    // part that follows its group service, and a service that still has sub-services.
    LireService(ligne->Service, a);
    if (EcnAffServiceDevoirSurPeriodeCloturee(ligne->Service))
      return EcnAffServiceMessage("EcnAffServiceRempMatiereImpossible1", "Le service a des devoirs sur une p\xE9riode cl\xF4tur\xE9""e.");
    if (a.Classe != 0 && a.Groupe != 0)
      return EcnAffServiceMessage("EcnAffServiceRempMatiereImpossible2", "Modifiez le service du groupe.");
    if (ligne->NombreSousServices != 0)
      return EcnAffServiceMessage("EcnAffServiceRempMatiereImpossible3", "Le service a des sous-services.");
  }
  if (GenreListeAnnexe == GenreListeServicesMatieres) {
    const std::vector<uint32_t> matieres = ElementsSelectionnes();
    NouveauService.Matiere = matieres.empty() ? 0 : matieres.front();
    // The subject comes from the side list without a choice window; the first one stands for the
    // selection here, and the creation later goes through all of them.
    continuer = creation && NouveauService.Matiere != 0;
    return;
  }
  if (creation || ligne->RangSousMatiere == 0) {
    EcnAffServiceLibererSouris();
    if (!ChoisirMatiere(ListeService, false)) return;
    const uint32_t matiere = DonnerNumeroChoisi();
    if (matiere == 0) return;
    if (creation) {
      NouveauService.Matiere = matiere;
      continuer = true;
      return;
    }
    // `ChangerMatiereService` is given just the new subject and works on the current record, so
    // the service is read first. If it no longer exists, cannot be read or cannot take the
    // subject, the message is shown and the list is refreshed all the same.
    TTableDomaine::TPosition position(TableService());
    if (!TableService().Existe(ligne->Service) || !LireArticleXi(TableService().Xi(), ligne->Service) ||
        !ChangerMatiereService(matiere)) {
      AfficherMessage(true, TexteEcranVersBase(TexteCleVersEcran("EcnAffServiceRempMatiere", "Remplacement par") + " '" +
                          TexteBaseVersEcran(DonnerLibelleMatiereDeReference(matiere, false)) + "' " +
                          TexteCleVersEcran("EcnAffServiceImpossible", "impossible") + "\r\n" +
                          TexteCleVersEcran("EcnAffServiceExisteDeja", "Ce service existe d\xE9j\xE0.")), "", kmInformation, bmOk);
    }
  } else {
    // A sub-subject row changes its sub-subject, not its subject. The choice works on the current
    // record, hence the read before it.
    TTableDomaine::TPosition position(TableService());
    if (LireArticleXi(TableService().Xi(), ligne->Service)) ChoisirSousMatiere();
  }
  Actualiser();
}

// Picks the class or group of a new service; an existing service keeps its own, and the request
// opens the detail instead. Class and group exclude each other here: setting one zeroes the other,
// so a value left from the previous row cannot join the new one.
void TFicheAffichageService::EditerCelluleClasseGroupe(int32_t row, bool& continuer) {
  continuer = false;
  if (EnModification()) return OuvrirDetailService();
  if (!EstRangeeCreation(row)) return;
  const std::vector<uint32_t> elements = ElementsSelectionnes();
  if (GenreListeAnnexe == GenreListeServicesClasses) {
    NouveauService.Classe = elements.empty() ? 0 : elements.front();
    NouveauService.Groupe = 0;
  } else if (GenreListeAnnexe == GenreListeServicesGroupes) {
    NouveauService.Groupe = elements.empty() ? 0 : elements.front();
    NouveauService.Classe = 0;
  } else {
    EcnAffServiceLibererSouris();
    if (!ChoisirGroupeOuClasse(ListeService)) return;
    // Zero or not, the number alone does not tell a class from a group, so the kind is read from
    // the first selected line of the choice window.
    const uint32_t numero = DonnerNumeroChoisi();
    // The choice's items carry classes or groups; a group item is of kind 12.
    const int32_t choisie = FicheSelection != nullptr ? FicheSelection->ListeSelection->Liste()->DonnerLigneSelectionnee(1) : 0;
    const bool groupe = PositionnerLigneSelection(choisie) && ElementSelection().GenreElement == 12;
    NouveauService.Classe = groupe ? 0 : numero;
    NouveauService.Groupe = groupe ? numero : 0;
  }
  // In this session the teacher is already known, so the service is created at once instead of
  // going on to the teacher cell.
  if (EstModeProfesseur() && !EstModeProfesseurSansFiche()) {
    CreerServicesNouvelleLigne();
    return;
  }
  continuer = true;
}

// Chooses the teachers of an existing service, or completes a creation, whose last step this is.
// The main teacher and the co-teachers are separated here, then either a new service is created or
// the current record is changed.
void TFicheAffichageService::EditerCelluleProfesseur(int32_t row, bool& continuer) {
  continuer = false;
  const bool creation = EstRangeeCreation(row);
  TLigneService* ligne = LigneDeRangee(row);
  if (!creation && ligne == nullptr) return;
  const bool doubleClic = EnModification();
  uint32_t service = ligne != nullptr ? ligne->Service : 0;
  // These refusals concern existing services. They are skipped beside the teachers list, where the
  // next block ends the edit anyway, and for a co-taught sub-subject row.
  if (doubleClic && GenreListeAnnexe != GenreListeServicesProfesseurs &&
      !(ligne->CoEnseignement && ligne->RangSousMatiere != 0)) {
    TArticleService a{};
    LireService(service, a);
    const bool devoirs = CompterDevoirsDuService(service) != 0;
    if (EcnAffServiceDevoirSurPeriodeCloturee(service))
      return EcnAffServiceMessage("EcnAffServiceRempProfesseurImpossible1",
                                  "Le service a des devoirs sur une p\xE9riode cl\xF4tur\xE9""e.");
    if (a.Classe != 0 && a.Groupe != 0)
      return EcnAffServiceMessage("EcnAffServiceRempProfesseurImpossible2", "Modifiez le service du groupe.");
    if (ligne->CoEnseignement && devoirs)
      return EcnAffServiceMessage("EcnAffServiceImpossibleModifierCoEnseignantSiDevoir",
                                  "Impossible de modifier les co-enseignants d'un service qui a des devoirs.");
    if (ligne->CoEnseignement && !ServiceSansPeriodeCloturee(service))
      return EcnAffServiceMessage("EcnAffServiceImpossibleModifierCoEnseignantSiPeriodeCloturee",
                                  "Impossible de modifier les co-enseignants : une p\xE9riode est cl\xF4tur\xE9""e.");
  }
  // Beside the teachers list the selection gives the teacher, so there is no choice window: a
  // creation is carried out directly, and an existing row is left alone. The co-teachers of an
  // earlier choice are cleared, or they would be added to the new service.
  if (GenreListeAnnexe == GenreListeServicesProfesseurs) {
    if (doubleClic) return;
    const std::vector<uint32_t> profs = ElementsSelectionnes();
    NouveauService.Professeur = profs.empty() ? 0 : profs.front();
    CoEnseignantsChoisis.clear();
    if (creation) CreerServicesNouvelleLigne();
    return;
  }
  // Several teachers may be chosen for a class or group with students, or for a principal row
  // whose periods are all open and which can be co-taught.
  bool plusieurs = false;
  if (creation) {
    // The dates are day counts: the start plus 364 is the last day of a 365-day span, so start
    // 1000 asks for the pupils from day 1000 to day 1364.
    const double debut = DonnerDebutAnneeScolaireClasses();
    plusieurs = (NouveauService.Classe != 0 && CompterElevesDeClasse(NouveauService.Classe, debut, debut + 364) != 0) ||
                (NouveauService.Groupe != 0 && !ListerClassesDeGroupe(NouveauService.Groupe).empty());
  } else if (ligne->Principale && LignesSelectionnees.size() == 1 && ServiceSansPeriodeCloturee(service) &&
             (!doubleClic || CompterDevoirsDuService(service) == 0)) {
    // A service not yet co-taught qualifies only while its sub-services have fewer than two
    // teachers.
    plusieurs = ligne->CoEnseignement || CompterProfesseursSousServices(service) < 2;
  }
  std::vector<uint32_t> choisis;
  {
    // The choice window works from the current service, so the record is read before it opens. The
    // block ends this position before the record is read again for the change.
    TTableDomaine::TPosition position(TableService());
    if (service != 0) LireArticleXi(TableService().Xi(), service);
    EcnAffServiceLibererSouris();
    if (!ChoisirProfesseurs(ListeService, creation, plusieurs)) return;
    for (int32_t r = 1; r <= DonnerNombreLignesAffichees(); ++r)
      if (PositionnerLigneSelection(r) && ElementSelection().Coche && ElementSelection().Numero > 1)
        choisis.push_back(uint32_t{ElementSelection().Numero});   // by value: a packed field
    // Without any ticked line, the single choice is taken. Numbers 0 and 1 are passed over in both
    // ways of choosing.
    if (choisis.empty() && DonnerNumeroChoisi() > 1) choisis.push_back(DonnerNumeroChoisi());
  }
  if (choisis.empty()) return;
  TArticleService a{};
  if (service != 0) LireService(service, a);
  // The present teacher stays the main one if chosen again, otherwise the first choice takes over.
  // With teacher 12 in place, choosing 7, 12 and 15 keeps 12 with co-teachers 7 and 15; choosing 7
  // and 15 makes 7 the main teacher.
  uint32_t principal = choisis.front();
  for (uint32_t p : choisis)
    if (!creation && service != 0 && p == a.Professeur) principal = p;
  CoEnseignantsChoisis.clear();
  for (uint32_t p : choisis)
    if (p != principal) CoEnseignantsChoisis.insert(p);
  NouveauService.Professeur = principal;
  // The creation reads the teacher and the co-teachers from the two globals just set.
  if (!doubleClic) {
    CreerServicesNouvelleLigne();
    return;
  }
  TTableDomaine::TPosition position(TableService());
  // The change functions below work on the current record, which the choice window may have moved,
  // so the service is read again.
  if (!LireArticleXi(TableService().Xi(), service)) return;
  // A service that is co-taught, or becomes so, goes through the co-teacher change even when a
  // single teacher remains. The other branch replaces one teacher by another and asks first if
  // assignments would pass to the new one.
  if (ligne->CoEnseignement || !CoEnseignantsChoisis.empty()) {
    ModifierCoEnseignantsService(principal, CoEnseignantsChoisis);
  } else {
    bool confirme = true;
    if (CompterDevoirsDuService(service) != 0) {
      const bool sous = ligne->RangSousMatiere != 0;
      const std::string texte =
          TexteCleVersEcran(sous ? "EcnAffServiceConfirmerModifProfSousService1" : "EcnAffServiceConfirmerModifProf1",
                          "Les devoirs du service passent \xE0") +
          " " + TexteBaseVersEcran(DonnerNomProfesseurDeReference(principal, false, 0)) + " " +
          TexteBaseVersEcran(DonnerNomProfesseurDeReference(principal, false, 1)) + ". \r\n" +
          TexteCleVersEcran(sous ? "EcnAffServiceConfirmerModifProfSousService2" : "EcnAffServiceConfirmerModifProf2",
                          "Voulez-vous continuer ?");
      confirme = EcnAffServiceQuestion(texte);
    }
    if (confirme) ConfirmerModificationProfesseurs(principal, false, true);
  }
  Actualiser();
}

void TFicheAffichageService::EditerCelluleFacultatif(int32_t row) {
  TLigneService* ligne = LigneDeRangee(row);
  // The optional mark belongs to principal services whose general coefficient can be changed; on
  // other rows the request is ignored.
  if (ligne == nullptr || !ligne->Principale || !ligne->CoefficientGeneralModifiable) return;
  if (EcnAffServiceDevoirSurPeriodeCloturee(ligne->Service)) {
    SignalerDevoirNoteFacultatifNonModifiable(int32_t(ligne->Service));
    return;
  }
  // The change works on a list of services, so the single row goes in a list of one. The new value
  // is the opposite of the one shown.
  TListeNumeros liste;
  AjouterDansListeNumeros(ligne->Service, liste);
  ModifierFacultatifServices(liste, ligne->Facultatif ? 0 : 1);
  ReinitialiserListeNumeros(liste);
  LigneCouranteServices = {};
  Actualiser();
}

void TFicheAffichageService::EditerVolumeHoraire(int32_t col, int32_t row) {
  TLigneService* ligne = LigneDeRangee(row);
  if (ligne == nullptr) return;
  TArticleService a{};
  if (!LireService(ligne->Service, a)) return;
  if (a.Classe != 0 && a.Groupe != 0)
    return EcnAffServiceMessage("EcnAffServiceModifVHServiceGroupe",
                                "Le volume horaire se modifie sur le service du groupe.");
  // The volume is stored in timetable slots but typed in as a duration. With 4 slots to the hour a
  // slot lasts 15 minutes, so 1 h 30 makes 6 slots while 1 h 40 makes no whole number and is
  // refused below.
  const int32_t tranchesParHeure = ParametresBase().GrilleHoraire.PlacesParHeure;
  int32_t minutes = MinutesDeTranches(a.VolumeHoraire, tranchesParHeure);
  // Kept apart so that the write does not depend on the row pointer after the entry. The entry
  // allows up to 5999 minutes, that is 99 h 59.
  const uint32_t service = ligne->Service;
  if (!SaisirDuree(ListeService->Liste(), ListeService->Liste()->DonnerRectCellule(col, row), true, false, 0, 0, 99 * 60 + 59,
                   minutes))
    return;
  const TVolumeHoraireLu lu =
      LireTexteVolumeHoraire(minutes == 0 ? std::string() : TexteSaisieVolumeHoraire(minutes), tranchesParHeure);
  if (lu.Genre == TGenreVolumeHoraire::Invalide) return;
  if (lu.Genre == TGenreVolumeHoraire::HorsTranche) {
    // A duration that no whole number of slots makes keeps the stored volume.
    EcnAffServiceMessage("EcnAffServiceVolumeHoraireHorsTranche",
                         "Ce volume horaire ne correspond pas \xE0 un nombre entier de places de la grille.");
    return;
  }
  TableService().SurReference(service, [&] {
    // The whole record is copied and one field changed, so the rewrite keeps the others as they
    // are.
    TArticleService m = ServiceCourant();
    m.VolumeHoraire = lu.Tranches;
    return ModifierArticleService(m);
  });
  Actualiser();
}

void TFicheAffichageService::EditerPeriodesActives(int32_t row) {
  TLigneService* ligne = LigneDeRangee(row);
  if (ligne == nullptr) return;
  const uint8_t genre = GenreListeAnnexe;
  TArticleService a{};
  LireService(ligne->Service, a);
  // Beside the groups list this refusal does not apply, unlike beside the three kinds tested here.
  if ((genre == 0 || genre == GenreListeServicesProfesseurs || genre == GenreListeServicesClasses) && a.Classe != 0 &&
      a.Groupe != 0)
    return EcnAffServiceMessage("EcnAffServiceChangerPeriodesActivesImpossible",
                                "Les p\xE9riodes actives se modifient sur le service du groupe.");
  if (ligne->CoEnseignement && ligne->RangSousMatiere != 0)
    return EcnAffServiceMessage("EcnAffServiceChangerPeriodesActivesImpossiblePourCoEnseignement",
                                "Les p\xE9riodes actives se modifient sur le service co-enseign\xE9.");
  // Beside the other side lists the divisions must be known, since without them there is no
  // telling which periods to offer; the message then asks for a period.
  if (genre == 0 || genre == GenreListeServicesClasses || genre == GenreListeServicesEleves || !DecoupagesAffiches.empty()) {
    {
      // The choice acts on the current service, so it opens only if the record could be read. The
      // refresh follows even after a cancelled choice.
      TTableDomaine::TPosition position(TableService());
      EcnAffServiceLibererSouris();
      if (LireArticleXi(TableService().Xi(), ligne->Service)) ChoisirPeriodesActives(ListeService);
    }
    Actualiser();
    return;
  }
  EcnAffServiceMessage("EcnAffServiceChangerPeriodesActivesImpossibleSansGenreNotation",
                       "Choisissez une p\xE9riode pour modifier les p\xE9riodes actives.");
}

// Edits the general coefficient for a column's period, or for the selected period when `periode`
// is 0. The tests go from the most general obstacle to the most particular, and the entry opens
// only when none of them has sent the request elsewhere.
void TFicheAffichageService::EditerCoefficient(int32_t col, int32_t row, uint32_t periode) {
  TLigneService* ligne = LigneDeRangee(row);
  if (ligne == nullptr) return;
  const int32_t etat = EtatPeriodeLigne(*ligne, periode);
  if (etat == 0x7FFF) return;
  const uint32_t service = ligne->Service;
  // No specific coefficient is defined for this period yet. The user may link the period to the
  // service's level, after which the refresh shows the coefficient as editable; a service without
  // a level creates no link.
  if (etat == 1) {
    if (GenreListeAnnexe == GenreListeServicesProfesseurs) return;
    const uint32_t p = periode != 0 ? periode : PeriodeSelectionnee();
    std::string texte = TexteCleVersEcran("EcnAffServiceCoeffSpecifiqueNonDefini",
                                        "Aucun coefficient sp\xE9""cifique n'est d\xE9""fini pour %s. L'associer au niveau ?");
    const std::string libelle = TexteBaseVersEcran(DonnerLibellePeriode(p));
    // A plain replacement, not a format call: a translated text without the marker is shown as it
    // is.
    if (const std::size_t i = texte.find("%s"); i != std::string::npos) texte.replace(i, 2, libelle);
    if (EcnAffServiceQuestion(texte)) {
      const uint32_t niveau = DonnerNiveauDeService(service);
      if (niveau != 0) CreerRelationNiveauPeriode(p, niveau);
      Actualiser();
    }
    return;
  }
  TArticleService a{};
  LireService(service, a);
  // When the class has coefficient sets for the selected period, the value is edited in their own
  // sheet. That sheet needs the class as current record and the service row as current line, so
  // both are set before it opens.
  if (GenreListeAnnexe == GenreListeServicesClasses && a.Classe != 0 && a.ServiceMatiere != 0 &&
      !EstServiceLie(service) && !ListerJeuxClassePeriode(a.Classe, PeriodeSelectionnee()).empty()) {
    TTableDomaine::TPosition positionClasse(TableClasse());
    LireArticleXi(TableClasse().Xi(), a.Classe);
    const std::size_t place = std::size_t(row - RangeesFixes()) + 1;
    PositionnerLigneService(place);
    EcnAffServiceLibererSouris();
    AfficherJeuxCoefficients();
    Actualiser();
    return;
  }
  // A general coefficient that is fixed, or that differs between the services it covers, has no
  // single value to type; the request then goes to the sub-service's coefficient.
  if (!ligne->CoefficientGeneralModifiable || ligne->CoefficientGeneralDivers)
    return EditerCoefficientSousService(col, row);
  if (!EcnAffServiceCoefficientModifiable(service)) return SignalerDevoirNoteCoefficientNonModifiable(int32_t(service));
  if (ligne->NombreClasses == 0) return SignalerCoefficientNonSaisissable(int32_t(service));
  // The entry starts from the row's value for the general column and from the stored one for a
  // period column. A missing or negative period coefficient starts at 256.
  TNoteMot valeur = TNoteMot(ligne->CoefficientGeneral);
  if (periode != 0) {
    const TCoefficientPeriodeLigne* c = RechercherCoefficientLigne(service, periode);
    valeur = c != nullptr && c->Coefficient >= 0 ? TNoteMot(c->Coefficient) : TNoteMot(256);
  }
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirCoefficientDansRect(ListeService->Liste(), ListeService->Liste()->DonnerRectCellule(col, row), true, 0, 0,
                                 0x6300, false, ValiderParToucheDeDeplacement, touche, valeur))
    return;
  // The description tells the write which periods to change. It starts from the screen's
  // selection, and a period column then puts in its own period, or the value would go to the
  // selection instead.
  TDescriptionPeriode description;
  DonnerDatesPeriodeSelectionnee(description);
  if (periode != 0) {
    description.Genre = 4;
    description.NumeroPeriode = periode;
  } else {
    // There is no refresh here, so the row in memory takes the new value itself and the cell shows
    // it until the edit ends.
    ligne->CoefficientGeneral = int16_t(valeur);
  }
  ModifierCoefficientGeneralService(service, uint16_t(valeur), description);
  LigneCouranteServices = {};
}

void TFicheAffichageService::EditerCoefficientSousService(int32_t col, int32_t row) {
  TLigneService* ligne = LigneDeRangee(row);
  if (ligne == nullptr) return;
  // Rows to which no sub-service coefficient applies open the detail; the two tests after it
  // explain their refusal to the user. The entry then follows the same path as the general
  // coefficient, with a negative value again starting at 256.
  if (!ligne->CoefficientSousServiceApplicable) return OuvrirDetailService();
  if (!EcnAffServiceCoefficientModifiable(ligne->Service)) return SignalerCoefficientSousServiceNonEditable();
  if (ligne->NombreClasses == 0) return SignalerCoefficientNonSaisissable(int32_t(ligne->Service));
  TNoteMot valeur = ligne->CoefficientSousService < 0 ? TNoteMot(256) : TNoteMot(ligne->CoefficientSousService);
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirCoefficientDansRect(ListeService->Liste(), ListeService->Liste()->DonnerRectCellule(col, row), true, 0, 0,
                                 0x6300, false, ValiderParToucheDeDeplacement, touche, valeur))
    return;
  // Kept in the row for the display, as no refresh follows, then written for the periods of the
  // screen's selection.
  ligne->CoefficientSousService = int16_t(valeur);
  ModifierCoefficientSousServicePourPeriodes(ligne->Service, uint16_t(valeur), GenreSelectionPeriode(), PeriodeSelectionnee());
  LigneCouranteServices = {};
}

// ---------------------------------------------------------------- buttons

void TFicheAffichageService::BtnCreerClick(TComponent*) {
  // A sub-service of the subject's own sub-subject under every selected service.
  const std::vector<uint32_t> services = ServicesSelectionnes;
  // Read before the loop creates anything, so the refresh can pick out the new sub-services. If
  // none was created, the number goes back to 0 and the user's selection stays.
  DernierNumeroService = EcnAffServiceDernierNumero();
  uint32_t crees = 0;
  for (uint32_t s : services)
    if (DonnerSousServiceNommeDeLaMatiere(s) != 0) ++crees;
  if (crees == 0) DernierNumeroService = 0;
  Actualiser();
}

void TFicheAffichageService::BtnDetailClick(TComponent*) {
  // The services of the row's group: the groups side list on that group.
  TArticleService a{};
  // Without a current row, or when its service has no group, there is no group to open.
  if (!LireService(LigneCouranteServices.Service, a) || a.Groupe == 0) return;
  const uint32_t groupe = a.Groupe;
  // The groups list's selection is emptied before the group is added, so the screen shows that
  // group alone. This has to precede the switch of list, which relies on the selection.
  ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesGroupes].Selection);
  AjouterDansListeNumeros(groupe, ListesAnnexes[GenreListeServicesGroupes].Selection);
  // If the host installed the groups list, it opens in the place of the present side list.
  // Otherwise only the kind changes, which is enough for the refresh to show the group's services.
  if (ListesAnnexes[GenreListeServicesGroupes].Activer)
    AfficherListeAnnexe(GenreListeServicesGroupes, ListesAnnexes[GenreListeAnnexe].Liste != nullptr
                                                      ? ListesAnnexes[GenreListeAnnexe].Liste->Parent()
                                                      : nullptr,
                        0);
  else
    GenreListeAnnexe = GenreListeServicesGroupes;
  Actualiser();
}

void TFicheAffichageService::BtnCoEnseignantClick(TComponent*) {
  if (LigneCouranteServices.Service == 0) return;
  const uint32_t service = LigneCouranteServices.Service;
  std::vector<uint32_t> choisis;
  {
    // The choice works on the current service. The block ends this position before the second one,
    // around the write, is taken.
    TTableDomaine::TPosition position(TableService());
    if (!LireArticleXi(TableService().Xi(), service)) return;
    if (!ChoisirProfesseurs(BtnCoEnseignant, false, true)) return;
    for (int32_t r = 1; r <= DonnerNombreLignesAffichees(); ++r)
      if (PositionnerLigneSelection(r) && ElementSelection().Coche && ElementSelection().Numero > 1)
        choisis.push_back(uint32_t{ElementSelection().Numero});   // by value: a packed field
  }
  if (choisis.empty()) return;
  TArticleService a{};
  LireService(service, a);
  // Same rule as in the teacher cell: the present teacher stays the main one if still ticked,
  // otherwise the first ticked one takes over. The set keeps the others without repetition.
  uint32_t principal = choisis.front();
  for (uint32_t p : choisis)
    if (p == a.Professeur) principal = p;
  std::set<uint32_t> autres;
  for (uint32_t p : choisis)
    if (p != principal) autres.insert(p);
  {
    TTableDomaine::TPosition position(TableService());
    // Read again after the choice window, because the change applies to the current record.
    if (LireArticleXi(TableService().Xi(), service)) ModifierCoEnseignantsService(principal, autres);
  }
  Actualiser();
}

void TFicheAffichageService::BtnOutilClick(TComponent*) {
  // Only the setting is turned over here. The refresh draws the button pressed or not from it and
  // shows or hides the sheet, so the two cannot disagree.
  EcrireParametresServiceVisibles(!LireParametresServiceVisibles());
  Actualiser();
}

void TFicheAffichageService::BtnDetacherClick(TComponent*) {
  // The refresh sees the sheet as detached and gives its panel back to its own form, which hides
  // the docking area.
  EcrireModeFicheDetache(true);
  Actualiser();
}

// ---------------------------------------------------------------- opening

void AfficherEcranServices(TWinControl* parent) {
  // A form closed earlier may still wait to be freed. It is taken off the queue and deleted now,
  // so the screen starts with a new one. This must precede the hooks below, since the destructor
  // removes them.
  if (FicheServices != nullptr && RetirerFicheALiberer(FicheServices)) {
    delete FicheServices;
    FicheServices = nullptr;
  }
  if (FicheServices == nullptr) FicheServices = new TFicheAffichageService(&Application());
  ContexteListeServices = &ListeServicesParDefaut;
  CrochetActualiserHoteFicheService = ActualiserListeServices;
  // While the screen shows, the preferences (other teachers' data hidden) refresh it.
  CrochetsEcrans().ActualiserListeServices.Installer("EcnAffService", ActualiserListeServices);
  // In a host, only the content panel moves and the form itself is not shown, so the period
  // selector is docked in the title bar; without a host the form opens as a window.
  if (parent != nullptr) {
    FicheServices->PanelService->SetParent(parent);
    AfficherPanneauPeriode(FicheServices->PanelPeriode, 0, false);
  } else {
    FicheServices->Show();
  }
  // Raised before the refresh, which lays out the side list as well only when the screen counts as
  // shown.
  FicheServicesAffichee = true;
  FicheServices->Actualiser();
}

void FermerEcranServices() {
  if (FicheServices == nullptr) return;
  // Lowered first, so that a refresh raised by the steps below finds the screen closed and does
  // nothing.
  FicheServicesAffichee = false;
  EcnAffServiceRetirerHote();
  // Sheet and period selector are on loan from other forms. Both go back before this form is
  // queued, as they must outlive it.
  if (TLumPanel* panneau = PanelFicheServiceAAccueillir(); panneau != nullptr && panneau->Parent() == FicheServices->PanelOptions)
    panneau->SetParent(FicheParametresService);
  // The period selector docked in the title bar goes back to its own form first.
  if (PanneauPeriodeAffiche && FicheAffichagePeriode != nullptr &&
      FicheAffichagePeriode->PanelPeriode->Parent() == FicheServices->PanelPeriode)
    MasquerPanneauPeriode();
  // The content panel returns to its form, so the host is left empty and the panel goes with its
  // owner. The form is queued, not deleted on the spot; reopening the screen first takes it off
  // the queue.
  FicheServices->PanelService->SetParent(FicheServices);
  AjouterFicheALiberer(FicheServices, FicheServices);
}

}  // namespace korvale
