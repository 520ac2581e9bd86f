/*
 * Changes a student's class, or the entry or leaving date of a stay in a class, through one modal
 * window. Each opening routine takes the current student, computes a state from the school year
 * and the student's facts, then either shows a refusal or runs the window on that state. The
 * window edits its copy of the state and a work table of groups with ticks. After validation, a
 * function supplied by the opening routine reads both back and writes the change. The state must
 * be on the form before it is shown, because the show handler builds the groups and date limits
 * from it.
 */
#include "screens/people/EcnChangementClasse.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorClasseParcours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheChangementClasse* FicheChangementClasse = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheChangementClasse);

// The labels share a width of 110 so that the fields after them line up from row to row.
TPlacement EtiquetteChangement() { return EmpilerLigne(8).Taille(110, 0).Centrer(); }
// A field that fills the rest of its row keeps a gap of 8 after it; one of fixed width, such as
// the date's 120, gets none.
TPlacement ChampChangement(int32_t largeur) {
  const TPlacement p = EmpilerLigne(4).Taille(largeur, TPlacement::Reste);
  return largeur == TPlacement::Reste ? p.EcartApres(8) : p;
}
TPlacement LigneTexteChangement(int32_t ecart) { return Empiler(ecart, 8).Taille(TPlacement::Reste, 16); }


namespace {

// Event names must be keys of the handler table below. The validate and cancel buttons carry a
// modal result, so clicking them ends the modal loop by itself; the button that removes the
// leaving date has none and sets it in its handler.
const TDescriptionFiche DescriptionChangementClasse = {
    {"FicheChangementClasse", "TForm", "", Bornes(0, 0, 406, 448), {"", "Changer un \xC3\xA9l\xC3\xA8ve de classe"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "400"}, {"ClientHeight", "420"}},
     {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}}},
    {"PanelNomEleve", "TPanel", "", Aligner(alTop, 28), {}, TPoliceFiche(10, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 37), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAnnulerSortie", "TButton", "PanelBoutons", EmpilerLigne(6).Taille(0, 25).Centrer(),
     {"EcnChangementClasseAnnulerDateSortie", "Supprimer la date de sortie de classe"}, {}, clNone, 0,
     {{"Visible", "False"}}, {{"OnClick", "BtnAnnulerSortieClick"}}},
    {"BtnAnnulerFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone,
     0, {{"ModalResult", "mrCancel"}}},
    {"BtnCreerValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone,
     0, {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnCreerValiderClick"}}},
    {"PanelGroupesAffectes", "TPanel", "", Aligner(alBottom, 170), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelGroupesAffectes", "TLabel", "PanelGroupesAffectes", Empiler(2, 8).Taille(TPlacement::Reste, 0),
     {"EcnChangementClasseGroupesAffectes", "Groupes de l'\xC3\xA9l\xC3\xA8ve dans sa nouvelle classe :"}},
    {"ListeGroupesAffectes", "TLumStringList", "PanelGroupesAffectes",
     Empiler(2, 8).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(4), {},
     TPoliceFiche(8, fsBold, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
      {"LumOptions", "AvecModification"}},
     {{"SurAccederAuPremier", "ListeGroupesAffectesSurAcceder"},
      {"SurAvancer", "ListeGroupesAffectesSurAcceder"},
      {"SurSelection", "ListeGroupesAffectesSurSelection"}}},
    // Rows of a label and its field, then the lines about the assignments and the message: a
    // longer text moves what follows it down.
    {"PanelChangementClasse", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LigneAncienneClasse", "TPanel", "PanelChangementClasse", Empiler(6).Taille(TPlacement::Reste, 23), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelAncienneClasse", "TLabel", "LigneAncienneClasse", EtiquetteChangement(),
     {"EcnChangementClasseAncienneClasse", "Ancienne classe"}},
    {"PanelAncienneClasse", "TPanel", "LigneAncienneClasse", ChampChangement(TPlacement::Reste), {},
     TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"BevelOuter", "bvLowered"}}},
    {"LigneNouvelleClasse", "TPanel", "PanelChangementClasse", Empiler(5).Taille(TPlacement::Reste, 23), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelNouvelleClasse", "TLabel", "LigneNouvelleClasse", EtiquetteChangement(),
     {"EcnChangementClasseNvleClasse", "Nouvelle classe"}},
    {"PanelNouvelleClasse", "TPanel", "LigneNouvelleClasse", ChampChangement(TPlacement::Reste), {},
     TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"BevelOuter", "bvLowered"}}},
    // The last and next assignments' lines, of the student's grades or of the class's (one of
    // each pair shows); a line keeps its height when empty.
    {"LabelDateDernierDevoirNote", "TLabel", "PanelChangementClasse", LigneTexteChangement(7)},
    {"LabelDateDernierDevoirClasse", "TLabel", "PanelChangementClasse", LigneTexteChangement(7), {}, {}, clNone, 0,
     {{"Visible", "False"}}},
    {"LabelDateProchainDevoirNote", "TLabel", "PanelChangementClasse", LigneTexteChangement(2)},
    {"LabelDateProchainDevoirClasse", "TLabel", "PanelChangementClasse", LigneTexteChangement(2), {}, {}, clNone, 0,
     {{"Visible", "False"}}},
    {"LigneDateChangement", "TPanel", "PanelChangementClasse", Empiler(6).Taille(TPlacement::Reste, 23), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelDateChangement", "TLabel", "LigneDateChangement", EtiquetteChangement(),
     {"EcnChangementClasseDateChangement", "Date du changement"}},
    {"SaisieDateChangement", "TDateTimePicker", "LigneDateChangement", ChampChangement(120), {}, {}, clNone, 0,
     {}, {{"OnChange", "SaisieDateChangementChange"}}},
    {"LabelMessageAFaire", "TLabel", "PanelChangementClasse", Empiler(7, 8).Taille(TPlacement::Reste, 0), {},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
};

using FC = TFicheChangementClasse;
// Lets the description name the form's methods as text; a handler added there needs an entry here.
const TGestionnairesFiche& GestionnairesChangementClasse() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &FC::FormShow},
      {"FormClose", &FC::FormClose},
      {"BtnCreerValiderClick", &FC::BtnCreerValiderClick},
      {"BtnAnnulerSortieClick", &FC::BtnAnnulerSortieClick},
      {"SaisieDateChangementChange", &FC::SaisieDateChangementChange},
      {"ListeGroupesAffectesSurAcceder", &FC::ListeGroupesAffectesSurAcceder},
      {"ListeGroupesAffectesSurSelection", &FC::ListeGroupesAffectesSurSelection},
  };
  return gestionnaires;
}

// The 1-based position of a record in a key of a table; 0 when absent.
int32_t ChcRang(TTableDomaine& table, uint32_t numero, int32_t cle) {
  // Number 0, a closed table and a missing record all give 0, so two absent records compare as
  // equal ranks.
  if (numero == 0 || table.Xi() == nullptr || !table.Existe(numero)) return 0;
  return static_cast<int32_t>(DonnerPositionArticleXi(table.Xi(), numero, cle));
}

// The domain refused the class assignment the user validated (grades given on the chosen
// period since the window opened): nothing was changed.
void ChcSignalerAffectationRefusee(uint32_t eleve) {
  std::string nom;
  // The comma expression stores the name, then answers true. If the function is not run, the name
  // stays empty.
  TableEleve().SurReference(eleve, [&nom] { return nom = EleveCourant().Nom.Lire(), true; });
  AfficherMessage(true,
                  JoindreParEspaces({TraduireCleOuDefaut("EcnChangementClasseLEleve", "L'\xE9l\xE8ve"), nom,
                                     TraduireCleOuDefaut("EcnChangementClasseAffectationRefusee",
                                                         "garde ses classes : il a des notes sur la p\xE9riode "
                                                         "choisie.")}),
                  "", kmInformation, bmOk);
}

// Runs the window built for `etat`: shows it, applies the change when the user validated, and
// queues it for release. `appliquer` answers false when the domain refused the change, which
// is told; the answer is then false as after a cancel.
bool ChcExecuter(uint32_t eleve, const TAnneeChangement& annee, const TEtatChangementClasse& etat,
                 const std::function<bool(const TFicheChangementClasse&)>& appliquer) {
  // A window left in the release queue by an earlier call is taken out and deleted before the
  // global is reused.
  if (RetirerFicheALiberer(FicheChangementClasse)) delete FicheChangementClasse;
  FicheChangementClasse = new TFicheChangementClasse(&Application());
  TFicheChangementClasse* fiche = FicheChangementClasse;
  // These three must be set before the window is shown: the constructor ran without them and the
  // show handler reads them.
  fiche->Eleve = eleve;
  fiche->Annee = annee;
  fiche->Etat = etat;
  bool valide = fiche->ShowModal() == mrOk;
  // Removing the leaving date also ends with mrOk, but that change has already been written by the
  // button, so the apply function is skipped and the answer stays true.
  if (valide && !fiche->SortieSupprimee && !appliquer(*fiche)) {
    ChcSignalerAffectationRefusee(eleve);
    valide = false;
  }
  // Queued once the apply function has finished reading the form's state and group table.
  AjouterFicheALiberer(fiche, FicheChangementClasse);
  return valide;
}

// Takes the name from the current student record, so it must be called before anything moves the
// student table.
void ChcRefuser(uint32_t nouvelleClasse, int32_t routine) {
  AfficherMessage(true, MessageRefusChangementClasse(EleveCourant().Nom.Lire(), nouvelleClasse, routine), "",
                  kmInformation, bmOk);
}

// 0 stands for no student table, which the opening routines treat as nothing to do.
uint32_t ChcEleveCourant() { return TableEleve().Xi() ? TableEleve().NumeroCourant() : 0; }

}  // namespace

void EnregistrerFicheChangementClasse() {
  EnregistrerDescriptionFiche("FicheChangementClasse", DescriptionChangementClasse, GestionnairesChangementClasse());
}

TAnneeChangement AnneeChangement() { return {DonnerDebutAnneeScolaireClasses()}; }

// Wraps the student's lookups as functions, so the state and label computations can ask about any
// date without knowing which student it is. The number is captured by value, so the result may
// outlive this call.
TFaitsChangementClasse FaitsChangementClasse(uint32_t eleve) {
  TFaitsChangementClasse f;
  f.DernierDevoir = [eleve](double d) { return DonnerDateDernierDevoirEleve(eleve, d); };
  f.ProchainDevoir = [eleve](double d) { return DonnerDatePremierDevoirEleve(eleve, d); };
  f.ClasseALaDate = [eleve](double d) { return DonnerClasseDeEleveALaDate(eleve, d); };
  f.NomClasse = [](uint32_t classe) { return classe == 0 ? std::string() : DonnerNomClasseDeReference(classe); };
  return f;
}

// ---------------------------------------------------------------- the window

TFicheChangementClasse::TFicheChangementClasse(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionChangementClasse, GestionnairesChangementClasse());
  PanelNomEleve = &ControleFiche<TPanel>(*this, "PanelNomEleve");
  PanelChangementClasse = &ControleFiche<TPanel>(*this, "PanelChangementClasse");
  LabelAncienneClasse = &ControleFiche<TLabel>(*this, "LabelAncienneClasse");
  PanelAncienneClasse = &ControleFiche<TPanel>(*this, "PanelAncienneClasse");
  LabelNouvelleClasse = &ControleFiche<TLabel>(*this, "LabelNouvelleClasse");
  PanelNouvelleClasse = &ControleFiche<TPanel>(*this, "PanelNouvelleClasse");
  LabelDateDernierDevoirNote = &ControleFiche<TLabel>(*this, "LabelDateDernierDevoirNote");
  LabelDateDernierDevoirClasse = &ControleFiche<TLabel>(*this, "LabelDateDernierDevoirClasse");
  LabelDateProchainDevoirNote = &ControleFiche<TLabel>(*this, "LabelDateProchainDevoirNote");
  LabelDateProchainDevoirClasse = &ControleFiche<TLabel>(*this, "LabelDateProchainDevoirClasse");
  LabelDateChangement = &ControleFiche<TLabel>(*this, "LabelDateChangement");
  SaisieDateChangement = &ControleFiche<TDateTimePicker>(*this, "SaisieDateChangement");
  LabelMessageAFaire = &ControleFiche<TLabel>(*this, "LabelMessageAFaire");
  PanelGroupesAffectes = &ControleFiche<TPanel>(*this, "PanelGroupesAffectes");
  LabelGroupesAffectes = &ControleFiche<TLabel>(*this, "LabelGroupesAffectes");
  ListeGroupesAffectes = &ControleFiche<TLumStringList>(*this, "ListeGroupesAffectes");
  BtnAnnulerSortie = &ControleFiche<TButton>(*this, "BtnAnnulerSortie");
  BtnAnnulerFermer = &ControleFiche<TButton>(*this, "BtnAnnulerFermer");
  BtnCreerValider = &ControleFiche<TButton>(*this, "BtnCreerValider");
  // Comes after the pointers are set, since it adds the columns through ListeGroupesAffectes.
  FormCreate();
}

TFicheChangementClasse::~TFicheChangementClasse() {
  // The group table lives as long as the form, not just while the window is open, because the
  // apply function reads the ticks after the window has closed.
  if (XiGroupes) DetruireXi(XiGroupes);
  XiGroupes = nullptr;
}

// Declares the list's columns and their painters. The painters draw the work table's current row,
// which the list's access handler sets from the grid row.
void TFicheChangementClasse::FormCreate() {
  Etat.ModeSortie = 0;
  TLumStringList& l = *ListeGroupesAffectes;
  l.SupprimerColonnes();
  // The scroll arrow's size is taken from column 1 and given to the empty column 3, so the total
  // stays 278: with 17, the widths are 161 + 100 + 17.
  const int32_t fleche = GetSystemMetrics(SM_CYVSCROLL);
  // Returns a header painter that keeps the two pointers, not the texts, so they must point to
  // lasting strings such as literals.
  auto titre = [](const char* cle, const char* defaut) {
    return [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Font.Style = c.Font.Style | fsBold;
      c.Font.Color = clBlack;
      DessinerTexteCellule(c, r, 2, 2, TexteCleVersEcran(cle, defaut), DT_CENTER | DT_SINGLELINE);
    };
  };
  // Column 1: the tick and the group's name, in the regular style for a group of the new class.
  l.AjouterColonne("1", 178 - fleche, titre("EcnChangementClasseNomGroupe", "Groupe"), nullptr,
                   [this](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
                     // The table is null when the show handler had no groups to load.
                     if (!XiGroupes) return;
                     TCanvas& c = liste->Canvas();
                     // Paints over the selection highlight: selecting a row here is just the click
                     // that toggles its tick.
                     if (etat & gdSelected) {
                       c.Brush.Color = liste->Color();
                       c.FillRect(r);
                       c.Font.Color = liste->Font().Color;
                     }
                     const TGroupeAffecte& g = GroupeAffecte();
                     if (g.Coche) {
                       DessinerImageAlignee(c, r, ImagesCochesEcrans(), 0, taLeftJustify, 2);
                     }
                     // A group listed for both classes holds -1, which matches no class rank, so
                     // it stays bold like those of the old class.
                     if (g.RangClasse == ChcRang(TableClasse(), Etat.NouvelleClasse, 2))
                       c.Font.Style = c.Font.Style & ~fsBold;
                     TRect texte = r;
                     // A square as wide as the row is high is reserved for the tick even when
                     // there is none, so the names line up.
                     texte.Left += r.Height();
                     DessinerTexteCellule(c, texte, 2, 2, TexteBaseVersEcran(DonnerNomGroupeDeReference(g.Groupe)),
                                          DT_LEFT | DT_SINGLELINE);
                   },
                   nullptr, "");
  // Column 2: the classes of the group's students over the bounds, in the classes' name order.
  l.AjouterColonne("2", 100, titre("KorConstClasses", "Classes"), nullptr,
                   [this](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                     if (!XiGroupes) return;
                     // Worked out at each paint rather than stored in the row, using the state's
                     // date bounds.
                     std::vector<uint32_t> classes =
                         ListerClassesDesElevesDuGroupe(GroupeAffecte().Groupe, Etat.DateMin, Etat.DateMax);
                     std::sort(classes.begin(), classes.end(), [](uint32_t a, uint32_t b) {
                       return ChcRang(TableClasse(), a, 2) < ChcRang(TableClasse(), b, 2);
                     });
                     std::string noms;
                     for (uint32_t c : classes) noms += (noms.empty() ? "" : " ") + DonnerNomClasseDeReference(c);
                     TCanvas& c = liste->Canvas();
                     c.Font.Style = c.Font.Style & ~fsBold;
                     DessinerTexteCellule(c, r, 10, 2, TexteBaseVersEcran(noms), DT_LEFT | DT_SINGLELINE);
                   },
                   nullptr, "");
  l.AjouterColonne("3", fleche, nullptr, nullptr, nullptr, nullptr, "");
}

void TFicheChangementClasse::FormShow(TComponent*) {
  // The old minimum is lifted first, so that it cannot conflict with the new maximum; the real
  // minimum is set last.
  SaisieDateChangement->SetMinDate(0);
  SaisieDateChangement->SetMaxDate(Etat.DateMax);
  SaisieDateChangement->SetMinDate(Etat.DateMin);
  // Without a new class, or in another date mode, the group table stays null, and the painters,
  // the handlers and the apply step all skip the groups.
  if (Etat.ModeDate == 0 && Etat.NouvelleClasse != 0) {
    CreerTableGroupesAffectes();
    {
      TTableDomaine::TPosition positionGroupes(TableGroupe());
      const int32_t rangAncienne = ChcRang(TableClasse(), Etat.AncienneClasse, 2);
      // Numbers are gathered during the walk and added afterwards, because adding a group looks it
      // up in the group table that the walk is moving through.
      std::vector<uint32_t> groupes;
      // The same date is given as both bounds, so the groups are those of that single day.
      ParcourirGroupesDeEleve(Eleve, false, Etat.DateDernierDevoir, Etat.DateDernierDevoir, [&] {
        groupes.push_back(TableGroupe().NumeroCourant());
        return false;
      });
      for (uint32_t g : groupes) AjouterGroupeAffecte(g, rangAncienne);
      const int32_t rangNouvelle = ChcRang(TableClasse(), Etat.NouvelleClasse, 2);
      groupes.clear();
      ParcourirGroupesDesElevesDeClasse(Etat.NouvelleClasse, Etat.DateChoisie, Annee.Fin(), [&] {
        groupes.push_back(TableGroupe().NumeroCourant());
        return false;
      });
      // The second pass sets the ticks. If the student has groups 5 and 8 and the new class has 8
      // and 9, each met once per pass, then 8 is met again and ticked, while 5 and 9 stay
      // unticked.
      for (uint32_t g : groupes) AjouterGroupeAffecte(g, rangNouvelle);
    }
  }
  // Follows the loading of the groups, since the list's row count is taken from their table.
  Actualiser();
  // The cancel button is the active control at opening.
  if (BtnAnnulerFermer->CanFocus()) BtnAnnulerFermer->SetFocus();
}

// The form is not released here: ChcExecuter still needs it after it closes.
void TFicheChangementClasse::FormClose(TComponent*, TCloseAction&) {}

// The button's modal result closes the window and ChcExecuter then applies the change, so no work
// is needed at the click.
void TFicheChangementClasse::BtnCreerValiderClick() {}

void TFicheChangementClasse::CreerTableGroupesAffectes() {
  // Showing the same form again starts from an empty table.
  if (XiGroupes) DetruireXi(XiGroupes);
  CreerXi(XiGroupes, 0, sizeof(TGroupeAffecte), 1);
  // Key 1 holds each group once and also sets the display order: list row k is position k in this
  // key.
  DefinirCleXi(XiGroupes, 1, 1, true);
  DefinirSegmentCleXi(XiGroupes, 1, 1, &GroupeAffecte().Groupe, 4, ComparerEntiers);
}

// Looks through the rows before adding, which keeps the key's uniqueness; group 0 is ignored. Each
// row is read into the record buffer to be compared, so a match is already current when it is
// changed.
void TFicheChangementClasse::AjouterGroupeAffecte(uint32_t groupe, int32_t rangClasse) {
  if (!XiGroupes || groupe == 0) return;
  const uint32_t nombre = DonnerNombreArticlesXi(XiGroupes);
  for (uint32_t p = 1; p <= nombre; ++p) {
    const uint32_t numero = DonnerArticleALaPositionXi(XiGroupes, p, 1);
    if (!LireArticleXi(XiGroupes, numero) || GroupeAffecte().Groupe != groupe) continue;
    // Listed a second time: ticked, and for both classes when the other listing differs.
    TGroupeAffecte& a = GroupeAffecte();
    a.Coche = 1;
    if (a.RangClasse != rangClasse) a.RangClasse = -1;
    ModifierXi(XiGroupes);
    return;
  }
  TGroupeAffecte& a = GroupeAffecte();
  // The whole record is assigned because the buffer still holds the last row compared. A group
  // listed for the first time starts unticked.
  a = TGroupeAffecte{groupe, ChcRang(TableGroupe(), groupe, 2), rangClasse, 0};
  AjouterXi(XiGroupes);
}

// Recomputes the texts from the state at each call. The wording and the visible parts are decided
// by LibellesChangementClasse; this method applies them to the controls.
void TFicheChangementClasse::Actualiser() {
  const TFaitsChangementClasse faits = FaitsChangementClasse(Eleve);
  const TLibellesChangementClasse l = LibellesChangementClasse(Annee, faits, Etat, SaisieDateChangement->MaxDate());
  LabelDateDernierDevoirNote->SetCaption(TexteBaseVersEcran(l.DernierDevoir));
  LabelDateProchainDevoirNote->SetCaption(TexteBaseVersEcran(l.ProchainDevoir));
  LabelDateDernierDevoirClasse->SetVisible(false);
  LabelDateProchainDevoirClasse->SetVisible(false);
  {
    // The name is built from the current record, so the student is read in first; the position
    // object is created before that move. The caption stays blank when the student is missing.
    TTableDomaine::TPosition position(TableEleve());
    std::string nom;
    if (Eleve != 0 && TableEleve().Existe(Eleve) && LireArticleXi(TableEleve().Xi(), Eleve)) nom = DonnerNomPrenomEleve();
    PanelNomEleve->SetCaption(TexteBaseVersEcran(nom));
  }
  PanelAncienneClasse->SetCaption(TexteBaseVersEcran(faits.NomClasse(Etat.AncienneClasse)));
  LabelMessageAFaire->SetCaption(TexteBaseVersEcran(l.MessageAFaire));
  SetCaption(TexteBaseVersEcran(l.Titre));
  LabelAncienneClasse->SetCaption(TexteBaseVersEcran(l.AncienneClasse));
  // The new class's row, with its label and panel.
  PanelNouvelleClasse->Parent()->SetVisible(l.AvecNouvelleClasse);
  if (l.AvecNouvelleClasse) {
    PanelNouvelleClasse->SetCaption(TexteBaseVersEcran(faits.NomClasse(Etat.NouvelleClasse)));
    const int32_t lignes = XiGroupes ? static_cast<int32_t>(DonnerNombreArticlesXi(XiGroupes)) : 0;
    // The header counts as a row: one fixed row and four groups give 5.
    ListeGroupesAffectes->SetRowCount(ListeGroupesAffectes->FixedRows() + lignes);
  } else {
    // Without groups: the window loses the groups panel's height (once).
    if (!groupesRetires_) {
      // This method can run again on the same form, after the leaving date button for instance;
      // without the flag the window would be shortened each time.
      groupesRetires_ = true;
      const int32_t hauteur = PanelGroupesAffectes->Height();
      PanelGroupesAffectes->SetVisible(false);
      SetClientSize(ClientWidth(), ClientHeight() - hauteur);
    }
  }
  // The state is the reference for the date: the picker is set from it here, and edits return to
  // it through the change handler.
  SaisieDateChangement->SetDate(Etat.DateChoisie);
  BtnAnnulerSortie->SetVisible(l.AnnulerSortieVisible);
  // The rows shown, the texts set: the stacks follow.
  ReplacerControles(*this);
}

// Serves both the first access and each advance, since it finds the row from the cell's
// coordinates and not from the previous row.
bool TFicheChangementClasse::ListeGroupesAffectesSurAcceder(TLumCustomAbstractList* Sender, TListCoord Cellule) {
  if (!XiGroupes) return false;
  // Turns a grid row into a key position from 1: with one fixed row, Y = 1 gives 1 - 1 + 1 = 1,
  // and the header, Y = 0, gives 0 and is refused. Without a sender, one fixed row is assumed.
  const int32_t position = Cellule.Y - (Sender ? Sender->FixedRows() : 1) + 1;
  if (position < 1 || !PositionnerXi(XiGroupes, 1, static_cast<uint32_t>(position))) return false;
  const uint32_t groupe = GroupeAffecte().Groupe;
  // Makes the group the current record of the group table too, in step with the work table's row.
  if (TableGroupe().Existe(groupe)) LireArticleXi(TableGroupe().Xi(), groupe);
  return true;
}

void TFicheChangementClasse::ListeGroupesAffectesSurSelection(TLumCustomAbstractList* Sender) {
  if (!Sender || !XiGroupes) return;
  // A selection is treated as a click on its first row: it flips that row's tick and is then
  // cleared, so the same row can be clicked again.
  const int32_t ligne = Sender->DonnerLigneSelectionnee(1);
  if (ligne > 0 && PositionnerXi(XiGroupes, 1, static_cast<uint32_t>(ligne))) {
    GroupeAffecte().Coche = GroupeAffecte().Coche ? 0 : 1;
    ModifierXi(XiGroupes);
  }
  Sender->ViderSelection();
  Sender->InvaliderListe();
}

void TFicheChangementClasse::SaisieDateChangementChange() {
  // Drops the time of day, so that dates compare as whole days: 45000.75 becomes 45000.
  Etat.DateChoisie = std::trunc(SaisieDateChangement->Date());
}

void TFicheChangementClasse::BtnAnnulerSortieClick() {
  {
    TTableDomaine::TPosition position(TableRelationClasseEleve());
    const uint32_t relation = DonnerRelationClasseEleveALaDate(Eleve, Etat.DateMin);
    bool supprimee = false;
    if (relation != 0 && LireArticleXi(TableRelationClasseEleve().Xi(), relation)) {
      // The end may be moved to the year's end only if no other class follows, as the stays would
      // otherwise overlap: for a stay ending on day 100, relations are searched from day 101. The
      // new end applies to the relation just read, which must still be current.
      const double fin = RelationClasseEleveCourante().Fin;
      if (DonnerRelationsDeEleve(Eleve, fin + 1, Annee.Fin()).empty())
        supprimee = ModifierFinRelationClasseEleve(Annee.Fin());
    }
    if (supprimee) {
      // Tells ChcExecuter that the write is done, so that it does not apply a date change on top.
      SortieSupprimee = true;
    } else {
      // The literal is cut after \xE9 because the next letter, e, is a hexadecimal digit and would
      // be read as part of the escape.
      AfficherMessage(true,
                      TraduireCleOuDefaut("EcnAffEleveDateSortieNonSupprimable",
                                          "La date de sortie ne peut pas \xEAtre supprim\xE9" "e : l'\xE9l\xE8ve a une "
                                          "classe apr\xE8s celle-ci."),
                      "", kmInformation, bmOk);
    }
  }
  Actualiser();
  ModalResult = mrOk;
}

// ---------------------------------------------------------------- opening routines

bool ChangerEleveDeClasse(uint32_t NouvelleClasse) {
  const uint32_t eleve = ChcEleveCourant();
  if (eleve == 0) return false;
  const TAnneeChangement annee = AnneeChangement();
  const TEtatChangementClasse etat = EtatChangerEleveDeClasse(annee, FaitsChangementClasse(eleve), NouvelleClasse);
  // The refusal is settled before any window is made, so nothing has been changed when it is
  // shown.
  if (etat.Refuse) {
    ChcRefuser(NouvelleClasse, 0);
    return false;
  }
  return ChcExecuter(eleve, annee, etat, [eleve, annee](const TFicheChangementClasse& f) {
    // Refused, the student keeps his groups too.
    if (!AffecterEleveAClasse(eleve, f.Etat.NouvelleClasse, f.Etat.DateChoisie, annee.Fin())) return false;
    // Without a group table, the class assignment is the whole change.
    if (!f.XiGroupes) return true;
    // Collected first: the changes below move the group tables.
    std::vector<std::pair<uint32_t, bool>> groupes;
    for (bool ok = LirePremierXi(f.XiGroupes, 0); ok; ok = LireSuivantXi(f.XiGroupes, 0))
      groupes.emplace_back(f.GroupeAffecte().Groupe, f.GroupeAffecte().Coche != 0);
    // Unticked groups are withdrawn, not skipped. With 5 and 9 unticked and 8 ticked, the student
    // is assigned to 8 and removed from 5 and 9, from the chosen date to the end of the year.
    for (auto [groupe, coche] : groupes) {
      if (coche)
        AffecterEleveAGroupe(eleve, groupe, f.Etat.DateChoisie, annee.Fin());
      else
        RetirerEleveDeGroupe(eleve, groupe, f.Etat.DateChoisie, annee.Fin());
    }
    return true;
  });
}

bool ChangerDateEntreeClasse(uint32_t Classe, double Debut, double Fin) {
  const uint32_t eleve = ChcEleveCourant();
  // The student must be in the class on the start date itself, hence the same date for both
  // bounds.
  if (eleve == 0 || !EstEleveDansClasse(eleve, Classe, Debut, Debut)) return false;
  const TAnneeChangement annee = AnneeChangement();
  const TEtatChangementClasse etat = EtatChangerDateEntreeClasse(annee, FaitsChangementClasse(eleve), Classe, Debut, Fin);
  if (etat.Refuse) {
    ChcRefuser(Classe, 1);
    return false;
  }
  return ChcExecuter(eleve, annee, etat, [eleve, Classe, Debut](const TFicheChangementClasse& f) {
    const TAffectationClasse a = AffectationDateEntreeClasse(Classe, Debut, f.Etat.DateChoisie);
    // A start after the end means that there is nothing to assign, which counts as success;
    // otherwise the domain's answer decides.
    return a.Debut > a.Fin || AffecterEleveAClasse(eleve, a.Classe, a.Debut, a.Fin);
  });
}

bool ChangerDateSortieClasse(uint32_t Classe, double Fin, double Debut) {
  const uint32_t eleve = ChcEleveCourant();
  if (eleve == 0 || !EstEleveDansClasse(eleve, Classe, Fin, Fin)) return false;
  const TAnneeChangement annee = AnneeChangement();
  // The class that follows is read the day after the leaving date, before the window can change
  // anything. When the stay runs to the year's end there is no such day in the year, so it is 0.
  const uint32_t classeApres = Fin < annee.Fin() ? DonnerClasseDeEleveALaDate(eleve, Fin + 1) : 0;
  const TEtatChangementClasse etat = EtatChangerDateSortieClasse(annee, FaitsChangementClasse(eleve), Classe, Fin, Debut);
  if (etat.Refuse) {
    ChcRefuser(Classe, 2);
    return false;
  }
  return ChcExecuter(eleve, annee, etat, [eleve, Classe, Fin, classeApres](const TFicheChangementClasse& f) {
    const TAffectationClasse a = AffectationDateSortieClasse(Classe, Fin, f.Etat.DateChoisie, classeApres);
    // Uses the class computed with the assignment, not the parameter, because the following class
    // also enters that computation. An empty range again succeeds without a write.
    return a.Debut > a.Fin || AffecterEleveAClasse(eleve, a.Classe, a.Debut, a.Fin);
  });
}

}  // namespace korvale
