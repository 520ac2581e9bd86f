/*
 * Shows orientation statistics for the pupils of the selected classes or teachers, for one or two
 * orientation steps at a time. AfficherStatOrientationClasse creates the form and docks its main
 * panel into a host, Actualiser computes the figures into a shared context, and
 * MasquerStatOrientationClasse takes the panel back and frees everything. Each step has an
 * attribute list and a percentage list, both reading their rows from that context through a
 * TGestionLignesStat. The model in use gives the order, width and visibility of the columns. User
 * choices change a global or the step state, then call LancerCalculStat, which runs the refresh
 * under a wait message.
 */
#include "screens/orientation/EcnAffStatOrientationClasse.h"

#include <algorithm>

#include "domain/orientation/KorModeleOrientation.h"
#include "foundation/system/ListeNumeros.h"
#include "screens/general/EcnListesPretes.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnPersonnalisationStatOrientation.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnChoixOrientation.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"

namespace korvale {

// True between AfficherStatOrientationClasse and MasquerStatOrientationClasse. The refresh and the
// installed hooks test it together with the form pointer before touching the form.
bool StatOrientationAffichee = false;
// Record number of the model in use. It outlives the form, so the model may have been deleted
// since; PositionnerModeleStat then replaces the number.
uint32_t ModeleStatCourant = 1;
// Index in CBChoixListe: 0 for classes, 1 for teachers. It is kept from one opening of the
// statistics form to the next, and the student file sets it back to 0.
uint8_t ChoixListeStat = 0;
TFicheAffichageStatOrientationClasse* FicheAffichageStatOrientationClasse = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageStatOrientationClasse);

namespace {

constexpr int32_t kHauteurLigneStat = 19;
constexpr int32_t kLargeurPourcentage = 45;
constexpr uint8_t kListeProfesseurs = 2, kListeClasses = 3;
// The level buttons in their order of placing, with their caption and tag.
const struct {
  const char* Nom;
  const char* Titre;
  // The tag is the depth BtnStatNiv1Click stores. Two buttons may share a caption and differ here:
  // "2" stands for depth 4 on BtnStatNiv2Bis and for depth 2 on BtnStatNiv2.
  int32_t Tag;
} kBoutonsNiveau[] = {{"BtnStatNiv1", "1", 1}, {"BtnStatNiv2Bis", "2", 4}, {"BtnStatNiv2", "2", 2},
                      {"BtnStatNiv3Bis", "3", 4}, {"BtnStatNiv3", "3", 3}, {"BtnStatNiv4", "4", 4}};

// The side list the screen counts over: the classes in the student file, the choice of the
// statistics form elsewhere.
uint8_t GenreListeStat(bool ficheEleve) {
  return ficheEleve || ChoixListeStat == 0 ? kListeClasses : kListeProfesseurs;
}

// The display's notation period (1 to 6); the year for any other choice.
int32_t PeriodeAffichee() {
  const TEtatSelectionPeriode& s = SelectionPeriodeEcrans();
  // A choice of kind 2 with number 3 gives 3, while the same kind with number 9, or another kind,
  // gives 6. The result 6 therefore covers both period 6 and the fallback.
  return s.Genre == 2 && s.Numero >= 1 && s.Numero <= 6 ? int32_t(s.Numero) : 6;
}

// Finds a column by its internal title, giving its index in the model's arrays whatever its place
// on screen. An unknown name gives -1, which callers must test before indexing.
int32_t IndiceColonneStat(const std::string& nom) {
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c)
    if (nom == TitresColonnesStatOrientation[size_t(c)]) return c;
  return -1;
}

// The models table on the model in use (its first record when that one is gone); false when the
// base holds none.
bool PositionnerModeleStat() {
  TTableDomaine& t = TableModeleOrientation();
  if (!t.Xi() || t.Nombre() == 0) return false;
  // The global itself is corrected, not just the record read, so the next calls and the models
  // combo agree on the replacement.
  if (!t.Existe(ModeleStatCourant)) ModeleStatCourant = t.Numeros(2).front();
  // The model read here becomes the table's current record, which ModeleOrientationCourant then
  // returns to the callers.
  return LireArticleXi(t.Xi(), ModeleStatCourant);
}

// The shown rows of a step: data row N is display position N of that step.
class TGestionLignesStat : public TGestionAffichageEnMemoire {
 public:
  // Keeps a reference to the form's context and not a copy: all four row sources see the same
  // computed table, and none may outlive the form.
  TGestionLignesStat(std::vector<std::string> colonnes, TContexteStatOrientation& contexte, int32_t etape,
                     bool pourcentage)
      : TGestionAffichageEnMemoire(std::move(colonnes)), contexte_(contexte), etape_(etape), pourcentage_(pourcentage) {}
  void CompterLignes() override {
    const bool avecEtape = (etape_ == 0 ? PremiereEtapeChoisie : SecondeEtapeChoisie) != 0;
    // Without a computed table or a chosen step the list is empty. Otherwise the count covers the
    // visible rows, so collapsing a group shortens both lists of the step alike.
    NombreLignes = contexte_.Table != nullptr && avecEtape ? int32_t(CompterLignesVisibles(contexte_, etape_)) : 0;
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    // Cleared first, so a position without a row or an unknown column gives an empty cell and not
    // the text of the previous one.
    texte.clear();
    const TLigneStatOrientation* l = Ligne(position);
    if (l == nullptr) return;
    // The percentage list has one figure per row, so the column name plays no part there. Both
    // branches convert to the base's encoding, unlike DessinerCellule, which draws the screen text
    // directly.
    if (pourcentage_) {
      texte = TexteEcranVersBase(DonnerTextePourcentageStat(*l));
    } else if (const int32_t c = IndiceColonneStat(nom); c >= 0) {
      texte = TexteEcranVersBase(DonnerCelluleStat(*l, c).Texte);
    }
  }
  // Moves the shared table to the row and returns a pointer to it, or null when there is none. Use
  // the row before positioning the table again, since the other lists move the same table.
  const TLigneStatOrientation* Ligne(uint32_t position) {
    if (contexte_.Table == nullptr || !PositionnerLigneEtape(contexte_, position, etape_)) return nullptr;
    return &LigneStatCourante(contexte_);
  }

 private:
  TContexteStatOrientation& contexte_;
  int32_t etape_;
  bool pourcentage_;
};

// A step's lists: the attributes, then the percentages right after them.
void LignesListesEtape(TDescriptionFiche& d, const std::string& parent, const std::string& suffixe) {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // The suffix sets the two steps apart: an empty one gives "PanelListes", and "2" gives
  // "PanelListes2". The constructor looks the lists up under the names formed this way.
  const std::string rangee = "PanelListes" + suffixe;
  d.push_back({rangee, "TPanel", parent, Empiler(2, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
               clWhite, 0, plat});
  d.push_back({"ListeStatOrientationClasse" + suffixe, "TLumStringList", rangee,
               EmpilerLigne(0, 0).Taille(0, TPlacement::Reste), {}, {}, clNone, 0,
               {{"DefaultRowHeight", std::to_string(kHauteurLigneStat)},
                {"FixedRows", "1"},
                {"ScrollBars", "ssVertical"},
                {"Options", "goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goRangeSelect"}},
               {{"SurTailleColonneChangee", "ListeStatOrientationClasseColWidthsChanged"},
                {"OnTopLeftChanged", "ListeStatOrientationClasseTopLeftChanged"}}});
  // This list has no scroll bar: ListeStatOrientationClasseTopLeftChanged moves it with the
  // attribute list. Its row height and fixed row equal that list's, which keeps the two aligned
  // line by line.
  d.push_back({"ListeStatistiquesClasse" + suffixe, "TLumStringList", rangee,
               EmpilerLigne(0, 0).Taille(0, TPlacement::Reste), {}, {}, clNone, 0,
               {{"DefaultRowHeight", std::to_string(kHauteurLigneStat)}, {"FixedRows", "1"}, {"ScrollBars", "ssNone"}}});
}

// One description serves both the statistics form and the student file; the constructor hides or
// moves what a mode does not use. Controls refer to their parent by name, and a parent is listed
// before its children.
TDescriptionFiche ConstruireDescriptionStatOrientationClasse() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  TDescriptionFiche d = {
      {"FicheAffichageStatOrientationClasse", "TForm", "", Bornes(0, 0, 900, 560), {"", "Statistiques"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelAffichageStatOrientationClasse", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clWhite, 0, plat, {{"OnResize", "PanelAffichageStatOrientationClasseResize"}}},
      // The statistics form's title bar.
      {"PanelTitreOrientationClasse", "TPanel", "PanelAffichageStatOrientationClasse",
       Empiler(0, 0).Taille(TPlacement::Reste, 25), {}, {}, clMaroon, 0, plat},
      {"LabelTitreOrientationClasse", "TLabel", "PanelTitreOrientationClasse", EmpilerLigne(5, 5),
       {"EcnAffStatOrientationClasseStatistiques", "Statistiques d'orientation"}, TPoliceFiche(9, fsBold), clNone, 0,
       {{"Transparent", "True"}}},
      // The model's choice: in the title bar here, in the step's bar in the student file.
      {"PanelModele", "TPanel", "PanelTitreOrientationClasse", EmpilerLigne(40, 0).Taille(0, 25), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}}},
      {"LabelModeleOrientation", "TLabel", "PanelModele", EmpilerLigne(0, 6),
       {"EcnAffStatOrientationClasseModele", "Mod\xC3\xA8le :"}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"Transparent", "True"}}},
      {"CBModeleOrientation", "TComboBox", "PanelModele", EmpilerLigne(10, 2).Taille(150, 21), {}, {}, clNone, 0,
       {{"Style", "csDropDownList"}}, {{"OnChange", "CBModeleOrientationChange"}}},
      {"BtnLieuNaissance", "TButton", "PanelModele", EmpilerLigne(2, 2).Taille(22, 21), {"", "..."}, {}, clNone, 0,
       {{"Hint", "Mod\xC3\xA8les"}}, {{"OnClick", "BtnLieuNaissanceClick"}}},
      {"PanelCorps", "TPanel", "PanelAffichageStatOrientationClasse",
       Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0, plat},
      // The statistics form's left panel: classes or teachers, then the steps.
      {"PanelGauche", "TPanel", "PanelCorps", EmpilerLigne(0, 0).Taille(170, TPlacement::Reste), {}, {}, clWhite, 0,
       plat},
      {"CBChoixListe", "TComboBox", "PanelGauche", Empiler(5, 5).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
       {{"Style", "csDropDownList"}}, {{"OnChange", "CBChoixListeChange"}}},
      {"PanelEtapes", "TPanel", "PanelGauche", Empiler(10, 5).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat},
      {"PanelDroite", "TPanel", "PanelCorps", EmpilerLigne(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {},
       TPoliceFiche(9, fsBold), clWhite, 0, plat},
      {"PanelFenetreStatOrientationClasse", "TPanel", "PanelDroite",
       Empiler(5, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8, 0), clWhite, 0, plat},
      {"PanelTitreRecapClasse", "TPanel", "PanelFenetreStatOrientationClasse",
       Empiler(0, 0).Taille(TPlacement::Reste, 24), {}, {}, clWhite, 0, plat},
      {"PanelBtnOrientationClasse", "TPanel", "PanelTitreRecapClasse", EmpilerLigne(0, 2).Taille(110, 20), {}, {},
       clWhite, 0, plat},
  };
  // All the level buttons share one click handler, which tells them apart by the tag given here.
  for (const auto& b : kBoutonsNiveau)
    d.push_back({b.Nom, "TButton", "PanelBtnOrientationClasse", EmpilerLigne(0, 0).Taille(18, 20), {"", b.Titre}, {},
                 clNone, b.Tag, {}, {{"OnClick", "BtnStatNiv1Click"}}});
  const std::vector<TLigneFiche> suite = {
      {"SButtonParamOrientation", "TButton", "PanelTitreRecapClasse", EmpilerLigne(2, 2).Taille(70, 20),
       {"", "Colonnes"}, {}, clNone, 0, {{"Hint", "Personnaliser les colonnes"}},
       {{"OnClick", "SButtonParamOrientationClick"}}},
      // The student file's step choice, or the statistics form's step name.
      {"LabelTitreRecapClasse", "TLabel", "PanelTitreRecapClasse", EmpilerLigne(10, 5),
       {"EcnAffStatOrientationClasseEtapeOrientation", "Etape de l'orientation :"}, TPoliceFiche(8, fsBold)},
      {"CBChoixOrientation", "TComboBox", "PanelTitreRecapClasse", EmpilerLigne(5, 1).Taille(150, 21), {}, {}, clNone,
       0, {{"Style", "csDropDownList"}}, {{"OnChange", "CBChoixOrientationChange"}}},
      {"LabelTitreListeHaut", "TLabel", "PanelTitreRecapClasse", EmpilerLigne(10, 5), {"", "Avis du conseil"},
       TPoliceFiche(8, fsBold)},
  };
  d.insert(d.end(), suite.begin(), suite.end());
  LignesListesEtape(d, "PanelFenetreStatOrientationClasse", "");
  d.push_back({"PanelFenetreStatOrientationClasse2", "TPanel", "PanelDroite",
               Empiler(10, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8, 0), clWhite, 0, plat});
  // The literal is cut after \xA9 because a hexadecimal escape takes in every hex digit that
  // follows: joined up, the "c" of "cision" would become part of it.
  d.push_back({"LabelTitreListeBas", "TLabel", "PanelFenetreStatOrientationClasse2", Empiler(4, 2),
               {"", "D\xC3\xA9" "cision du conseil"}, TPoliceFiche(8, fsBold)});
  LignesListesEtape(d, "PanelFenetreStatOrientationClasse2", "2");
  return d;
}

// Built once and shared by the constructor and the registration, so both work from the same
// controls.
const TDescriptionFiche& DescriptionStatOrientationClasse() {
  static const TDescriptionFiche d = ConstruireDescriptionStatOrientationClasse();
  return d;
}

const TGestionnairesFiche& GestionnairesStatOrientationClasse() {
  using F = TFicheAffichageStatOrientationClasse;
  // Maps the handler names written in the description to the methods. The match is made on text,
  // so a renamed handler has to be changed in both places.
  static const TGestionnairesFiche g = {
      {"PanelAffichageStatOrientationClasseResize", &F::PanelAffichageStatOrientationClasseResize},
      {"CBChoixOrientationChange", &F::CBChoixOrientationChange},
      {"CBChoixListeChange", &F::CBChoixListeChange},
      {"CBModeleOrientationChange", &F::CBModeleOrientationChange},
      {"BtnLieuNaissanceClick", &F::BtnLieuNaissanceClick},
      {"SButtonParamOrientationClick", &F::SButtonParamOrientationClick},
      {"BtnStatNiv1Click", &F::BtnStatNiv1Click},
      {"ListeStatOrientationClasseColWidthsChanged", &F::ListeStatOrientationClasseColWidthsChanged},
      {"ListeStatOrientationClasseTopLeftChanged", &F::ListeStatOrientationClasseTopLeftChanged},
  };
  return g;
}

std::string TexteCalculStat() {
  return TexteCleVersEcran("EcnAffStatOrientationClasseCalculStat", "Calcul des statistiques...");
}

}  // namespace

TFicheAffichageStatOrientationClasse::TFicheAffichageStatOrientationClasse(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionStatOrientationClasse(), GestionnairesStatOrientationClasse());
  // The mode is read from the current tab once and kept as long as the form lives. It decides the
  // layout below, and later which list and which steps are used.
  ModeFicheEleve = OngletCourant == 1;
  PanelAffichageStatOrientationClasse = &ControleFiche<TLumPanel>(*this, "PanelAffichageStatOrientationClasse");
  PanelTitreOrientationClasse = &ControleFiche<TPanel>(*this, "PanelTitreOrientationClasse");
  PanelGauche = &ControleFiche<TPanel>(*this, "PanelGauche");
  PanelEtapes = &ControleFiche<TPanel>(*this, "PanelEtapes");
  PanelDroite = &ControleFiche<TPanel>(*this, "PanelDroite");
  PanelFenetreStatOrientationClasse = &ControleFiche<TPanel>(*this, "PanelFenetreStatOrientationClasse");
  PanelFenetreStatOrientationClasse2 = &ControleFiche<TPanel>(*this, "PanelFenetreStatOrientationClasse2");
  CBChoixListe = &ControleFiche<TComboBox>(*this, "CBChoixListe");
  CBChoixOrientation = &ControleFiche<TComboBox>(*this, "CBChoixOrientation");
  CBModeleOrientation = &ControleFiche<TComboBox>(*this, "CBModeleOrientation");
  BtnLieuNaissance = &ControleFiche<TButton>(*this, "BtnLieuNaissance");
  SButtonParamOrientation = &ControleFiche<TButton>(*this, "SButtonParamOrientation");
  LabelTitreListeHaut = &ControleFiche<TLabel>(*this, "LabelTitreListeHaut");
  LabelTitreListeBas = &ControleFiche<TLabel>(*this, "LabelTitreListeBas");
  ListeStatOrientationClasse = &ControleFiche<TLumStringList>(*this, "ListeStatOrientationClasse");
  ListeStatistiquesClasse = &ControleFiche<TLumStringList>(*this, "ListeStatistiquesClasse");
  ListeStatOrientationClasse2 = &ControleFiche<TLumStringList>(*this, "ListeStatOrientationClasse2");
  ListeStatistiquesClasse2 = &ControleFiche<TLumStringList>(*this, "ListeStatistiquesClasse2");
  // Filled in the order of kBoutonsNiveau, because Actualiser uses one index for both arrays.
  for (const auto& b : kBoutonsNiveau) BoutonsNiveau.push_back(&ControleFiche<TButton>(*this, b.Nom));
  SButtonParamOrientation->Hint =
      TexteCleVersEcran("EcnAffStatOrientationClasseHintParamColonnes", "Personnaliser les colonnes");
  ControleFiche<TLabel>(*this, "LabelTitreOrientationClasse").ChangeFont([](TFont& f) { f.Color = clWhite; });
  // White text suits the maroon title bar. In the student file the label moves with its panel to a
  // white bar, where it would not be readable.
  if (!ModeFicheEleve)
    ControleFiche<TLabel>(*this, "LabelModeleOrientation").ChangeFont([](TFont& f) { f.Color = clWhite; });
  // The student file's form has no title bar nor left panel; the statistics form no step combo.
  PanelTitreOrientationClasse->SetVisible(!ModeFicheEleve);
  PanelGauche->SetVisible(!ModeFicheEleve);
  ControleFiche<TLabel>(*this, "LabelTitreRecapClasse").SetVisible(ModeFicheEleve);
  CBChoixOrientation->SetVisible(ModeFicheEleve);
  LabelTitreListeHaut->SetVisible(!ModeFicheEleve);
  PanelFenetreStatOrientationClasse2->SetVisible(false);
  // The red is for the notices Actualiser writes as this panel's caption when there is nothing to
  // list.
  PanelDroite->ChangeFont([](TFont& f) { f.Color = clRed; });
  // The student file chooses the model in the step's bar, after the step.
  if (ModeFicheEleve) {
    TPanel& modele = ControleFiche<TPanel>(*this, "PanelModele");
    DockerEmpile(*this, modele, ControleFiche<TPanel>(*this, "PanelTitreRecapClasse"), EmpilerLigne(20, 0).Taille(0, 24));
    modele.SetColor(clWhite);
  }
  std::vector<std::string> noms(TitresColonnesStatOrientation.begin(), TitresColonnesStatOrientation.end());
  for (int32_t etape = 0; etape < 2; ++etape) {
    // The row sources are created before DeclarerColonnes, which takes them back from these arrays
    // and hands them to the callbacks of the lists.
    gestionAttributs_[size_t(etape)] = std::make_unique<TGestionLignesStat>(noms, Contexte, etape, false);
    gestionPourcentages_[size_t(etape)] =
        std::make_unique<TGestionLignesStat>(std::vector<std::string>{"1", "1"}, Contexte, etape, true);
    DeclarerColonnes(etape);
  }
}

TFicheAffichageStatOrientationClasse::~TFicheAffichageStatOrientationClasse() = default;

// Step 0 is the first list and other values mean the second; callers loop over 0 and 1.
TLumStringList& TFicheAffichageStatOrientationClasse::ListeAttributs(int32_t etape) const {
  return etape == 0 ? *ListeStatOrientationClasse : *ListeStatOrientationClasse2;
}
TLumStringList& TFicheAffichageStatOrientationClasse::ListePourcentages(int32_t etape) const {
  return etape == 0 ? *ListeStatistiquesClasse : *ListeStatistiquesClasse2;
}

void TFicheAffichageStatOrientationClasse::DeclarerColonnes(int32_t etape) {
  // While this flag is set, the width handler ignores what it receives. Without it, the default
  // widths given here could be taken for a user's change and written to the model.
  ConstructionColonnes = true;
  std::vector<TColonneTexte> colonnes;
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c)
    colonnes.push_back({TitresColonnesStatOrientation[size_t(c)], 90, TitresCellulesStatOrientation[c].Cle,
                        TexteBaseVersEcran(TitresCellulesStatOrientation[c].Texte), false, DT_CENTER, DT_LEFT});
  // The cast relies on the constructor, which stores nothing but TGestionLignesStat objects in
  // these arrays.
  auto* attributs = static_cast<TGestionLignesStat*>(gestionAttributs_[size_t(etape)].get());
  auto* pourcentages = static_cast<TGestionLignesStat*>(gestionPourcentages_[size_t(etape)].get());
  TLumStringList& liste = ListeAttributs(etape);
  TLumStringList& listePourcentages = ListePourcentages(etape);
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  // The callbacks keep the form, a row source and a list by address, so they are valid only as
  // long as the form lives.
  options.PreparerCellule = [this, attributs, &liste](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    const TLigneStatOrientation* l = attributs->Ligne(position);
    if (l == nullptr) return;
    const int32_t numero = liste.DonnerNumeroColonne(colonne);
    // Colours depend on the place on screen and not on the column's index in the model. Display
    // positions start at 1, so the third displayed column passes 2; a name the list does not know
    // passes 0.
    const int32_t c = numero > 0 ? liste.DonnerPositionAffichageColonne(numero) - 1 : 0;
    const TCouleursCelluleStat k =
        DonnerCouleursCelluleStat(NiveauLigneStat(*l), c, Contexte.NiveauEleve, false, liste.Color());
    canvas.Font.Color = k.Texte;
    canvas.Brush.Color = k.Fond;
    // The titles are drawn in bold, so the style is reset for the ordinary cells.
    canvas.Font.Style = 0;
  };
  // A count stands on the right, a sex in the middle.
  options.DessinerCellule = [attributs](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    const TLigneStatOrientation* l = attributs->Ligne(position);
    const int32_t c = IndiceColonneStat(colonne);
    if (l == nullptr || c < 0) return false;
    const TCelluleStat cellule = DonnerCelluleStat(*l, c);
    // Returning false leaves the cell to the list's ordinary drawing, which suits left-aligned
    // text. The other alignments are drawn here, after a fill that uses the brush colour of the
    // cell.
    if (cellule.Alignement == TAlignementStat::Gauche) return false;
    canvas.FillRect(r);
    DessinerTexteCellule(canvas, r, 3, 2, cellule.Texte,
                         (cellule.Alignement == TAlignementStat::Droite ? DT_RIGHT : DT_CENTER) | DT_SINGLELINE);
    return true;
  };
  // A double click expands or collapses the row's group; nothing is edited in place.
  options.Editeur = [this, etape](TLumStringList* l, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    // Set before the early return, so that a double click never opens an entry field, even when no
    // row is found.
    continuer = false;
    // Converts a grid row into a data position counted from 1. With one fixed row, grid row 3
    // gives 3 - 1 + 1 = 3.
    if (Contexte.Table == nullptr || !PositionnerLigneEtape(Contexte, uint32_t(row - l->FixedRows() + 1), etape))
      return;
    // Acts on the row just positioned. The figures do not change, so the rows are counted and
    // drawn again without a new calculation.
    BasculerDetailLigne(Contexte);
    ActualiserLignes();
  };
  DeclarerColonnesTexte(liste, *attributs, colonnes, options);
  liste.SetLumOptions(TLumOptions(AvecModification));
  // Editable although nothing is typed, because expanding and collapsing go through the Editeur
  // callback set above.
  liste.Editable = true;
  TOptionsColonnesTexte optionsPourcentage;
  optionsPourcentage.PreparerTitre = options.PreparerTitre;
  optionsPourcentage.PreparerCellule = [this, pourcentages, &listePourcentages](TCanvas& canvas, const std::string&,
                                                                               uint32_t position) {
    const TLigneStatOrientation* l = pourcentages->Ligne(position);
    if (l == nullptr) return;
    const TCouleursCelluleStat k =
        DonnerCouleursCelluleStat(NiveauLigneStat(*l), 0, Contexte.NiveauEleve, true, listePourcentages.Color());
    canvas.Font.Color = k.Texte;
    canvas.Brush.Color = k.Fond;
  };
  DeclarerColonnesTexte(listePourcentages, *pourcentages,
                        {{"1", kLargeurPourcentage, "", "%", false, DT_CENTER, DT_RIGHT}}, optionsPourcentage);
  listePourcentages.SetLumOptions(TLumOptions(SansSelection));
  ConstructionColonnes = false;
}

// The model's columns: in their display order, at their width for the window's size class, shown
// or hidden.
void TFicheAffichageStatOrientationClasse::AppliquerModele(TLumStringList& l) {
  // Without a model the list keeps the order, widths and visibility it already has.
  if (!PositionnerModeleStat()) return;
  const TArticleModeleOrientation modele = ModeleOrientationCourant();
  std::vector<int32_t> ordre(COLONNES_MODELE_ORIENTATION);
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c) ordre[size_t(c)] = c;
  // Sorts the column indices by their rank in the model: ranks 2, 0, 1 give the order 1, 2, 0.
  // Columns of equal rank keep their natural order thanks to the stable sort.
  std::stable_sort(ordre.begin(), ordre.end(), [&modele](int32_t a, int32_t b) { return modele.Rangs[a] < modele.Rangs[b]; });
  // Turns the window's size class, counted from 1, into an index. Class 2 gives 1, class 0 is
  // raised to 1 and gives 0, and a class that is too large takes the last size.
  const size_t taille = size_t(std::clamp(ClasseLargeurFenetre, 1, TAILLES_MODELE_ORIENTATION) - 1);
  // The earlier value is put back at the end and not simply false, so a caller that had set the
  // flag keeps it.
  const bool avant = ConstructionColonnes;
  ConstructionColonnes = true;
  for (size_t position = 0; position < ordre.size(); ++position) {
    const int32_t c = ordre[position];
    const std::string nom = TitresColonnesStatOrientation[size_t(c)];
    // Columns are placed from left to right, with position 0 going to display position 1. The
    // column's number is asked for again by name each time, as the moves before it may have
    // changed the numbers.
    l.DeplacerColonne(l.DonnerNumeroColonne(nom), int32_t(position) + 1);
    // A width of 0 in the model means that none is stored for this size class, so the present one
    // stays.
    if (modele.Largeurs[c][taille] > 0) l.DefinirLargeurColonneParNom(nom, modele.Largeurs[c][taille]);
    l.DefinirColonneVisibleParNom(nom, modele.Visibles[c] != 0);
  }
  ConstructionColonnes = avant;
}

// Brings the four lists in line with the context without computing anything. The counts come first
// because the lists are then refreshed from them, and the layout is redone last.
void TFicheAffichageStatOrientationClasse::ActualiserLignes() {
  for (int32_t etape = 0; etape < 2; ++etape) {
    TGestionAffichageListe& a = *gestionAttributs_[size_t(etape)];
    TGestionAffichageListe& p = *gestionPourcentages_[size_t(etape)];
    a.CompterLignes();
    p.CompterLignes();
    ActualiserLignesTexte(ListeAttributs(etape), a);
    ActualiserLignesTexte(ListePourcentages(etape), p);
    ListeAttributs(etape).Invalidate();
    ListePourcentages(etape).Invalidate();
  }
  ReplacerControles(*this);
}

// Turns the selection of the side list into pupils. The kind must be the one used to read the
// selection, since the same numbers mean classes in one case and teachers in the other.
std::vector<uint32_t> TFicheAffichageStatOrientationClasse::ElevesChoisis() const {
  const uint8_t genre = GenreListeStat(ModeFicheEleve);
  const std::vector<uint32_t> selection = DonnerSelectionListeAnnexe(genre);
  return genre == kListeClasses ? DonnerElevesClassesStat(selection) : DonnerElevesProfesseursStat(selection);
}

void TFicheAffichageStatOrientationClasse::RemplirModeles() {
  CBModeleOrientation->Items().Clear();
  // Stays at -1, so nothing is selected, when the model in use is not in the list. Items follow
  // the order of Numeros(2), on which CBModeleOrientationChange relies to go back from index to
  // record.
  int32_t index = -1;
  for (const uint32_t modele : TableModeleOrientation().Numeros(2)) {
    if (modele == ModeleStatCourant) index = CBModeleOrientation->Items().Count();
    CBModeleOrientation->Items().Add(
        TexteBaseVersEcran(CopieArticle<TArticleModeleOrientation>(TableModeleOrientation(), modele).Libelle.Lire()));
  }
  CBModeleOrientation->SetItemIndex(index);
}

// Settles the steps, then the panels and titles, then computes the figures, applies the model and
// refreshes the rows. The order matters: the level buttons need the pupils' level from the
// calculation, and the rows need the computed table.
void TFicheAffichageStatOrientationClasse::Actualiser() {
  // The statistics form's steps follow the classes' period mode.
  if (!ModeFicheEleve) ActualiserListeEtapes();
  const uint8_t genre = GenreListeStat(ModeFicheEleve);
  const std::vector<uint32_t> selection = DonnerSelectionListeAnnexe(genre);
  // The period mode is read from the selected classes even when the pupils are counted by teacher.
  const uint8_t mode = DonnerModePeriodesClasses(DonnerSelectionListeAnnexe(kListeClasses));
  if (ModeFicheEleve) {
    const int32_t periode = PeriodeAffichee();
    // The combo is not refilled at each refresh, because a refill goes back to the first step and
    // would undo the user's choice.
    if (DoitRemplirEtapesFicheEleve(periode, Etapes.PeriodeEtapes)) {
      RemplirEtapesFicheEleve(Etapes, periode, mode);
      CBChoixOrientation->Items().Clear();
      for (const std::string& texte : Etapes.Textes) CBChoixOrientation->Items().Add(texte);
      CBChoixOrientation->SetItemIndex(Etapes.Textes.empty() ? -1 : 0);
    }
  }
  // Removes the notice of an earlier refresh, which would otherwise stay behind the lists.
  PanelDroite->SetCaption("");
  const bool avecEtape = PremiereEtapeChoisie != 0 && !selection.empty();
  // The second step counts only along with a first one and a selection, so its panel cannot appear
  // alone.
  const bool avecSeconde = avecEtape && SecondeEtapeChoisie != 0;
  PanelFenetreStatOrientationClasse->SetVisible(avecEtape);
  PanelFenetreStatOrientationClasse2->SetVisible(avecSeconde);
  if (PremiereEtapeChoisie == 0 && ModeFicheEleve)
    PanelDroite->SetCaption(TexteCleVersEcran("EcnAffStatOrientationClasseOrientationNonEffectivePourPeriodeTrimestre1",
                                              "Orientation non effective pour le premier trimestre"));
  if (avecEtape) {
    std::string titre;
    DonnerLibelleEtapeOrientation(PremiereEtapeChoisie, 1, mode, titre);
    LabelTitreListeHaut->SetCaption(titre);
    DonnerLibelleEtapeOrientation(SecondeEtapeChoisie, 1, mode, titre);
    LabelTitreListeBas->SetCaption(titre);
    // Makes the model the current record, which is read below to see whether it shows a column,
    // and notes whether there is one at all.
    const bool avecModele = PositionnerModeleStat();
    CalculerStatistiquesOrientation(Contexte, ElevesChoisis(), avecSeconde);
    // Without a model every column shows.
    bool colonneAffichee = !avecModele;
    if (avecModele)
      for (const uint8_t v : ModeleOrientationCourant().Visibles) colonneAffichee = colonneAffichee || v != 0;
    for (int32_t etape = 0; etape < 2; ++etape) {
      // The model is applied to the attribute lists; the percentage lists just appear or disappear
      // with them.
      AppliquerModele(ListeAttributs(etape));
      ListeAttributs(etape).SetVisible(colonneAffichee);
      ListePourcentages(etape).SetVisible(colonneAffichee);
    }
    // A model that shows no column says so in place of the lists.
    if (!colonneAffichee)
      PanelDroite->SetCaption(
          TexteCleVersEcran("EcnAffStatOrientationClassePasDeRubrique", "Aucune rubrique \xE0 afficher"));
    const std::vector<std::string> boutons = DonnerBoutonsNiveauStat(Contexte.NiveauEleve);
    // The buttons offered depend on the level found by the calculation. Those not named for it are
    // hidden, and index i stands for the same button in both arrays.
    for (size_t i = 0; i < BoutonsNiveau.size(); ++i)
      BoutonsNiveau[i]->SetVisible(std::find(boutons.begin(), boutons.end(), kBoutonsNiveau[i].Nom) != boutons.end());
  }
  // Also runs when no step is chosen, so that the lists are emptied and the controls placed again.
  ActualiserLignes();
}

void TFicheAffichageStatOrientationClasse::CBChoixOrientationChange() {
  // The chosen step is recorded before the calculation starts, since Actualiser reads the step
  // globals and not the combo.
  ChoisirEtapeFicheEleve(Etapes, CBChoixOrientation->ItemIndex());
  LancerCalculStat();
}

// The side list of the other kind: classes or teachers.
void TFicheAffichageStatOrientationClasse::CBChoixListeChange() {
  // No selection (-1) counts as classes. The global changes first, because GenreListeStat reads it
  // both for the list displayed next and for the calculation.
  ChoixListeStat = CBChoixListe->ItemIndex() == 1 ? 1 : 0;
  AfficherListeAnnexe(GenreListeStat(false), PanelGauche, 0);
  LancerCalculStat();
}

void TFicheAffichageStatOrientationClasse::CBModeleOrientationChange() {
  const std::vector<uint32_t> modeles = TableModeleOrientation().Numeros(2);
  const int32_t index = CBModeleOrientation->ItemIndex();
  // The index is matched against the numbers read again in the order used to fill the combo. An
  // index out of range gives 0, and PositionnerModeleStat then falls back on the first model if no
  // record has that number.
  ModeleStatCourant = index >= 0 && size_t(index) < modeles.size() ? modeles[size_t(index)] : 0;
  LancerCalculStat();
}

// The models' editor; validated, the model it was left on is the one in use.
void TFicheAffichageStatOrientationClasse::BtnLieuNaissanceClick() {
  if (!EditerModelesOrientation()) return;
  // The number is read before RemplirModeles goes through the table's records; the combo then
  // selects it among the refreshed names.
  ModeleStatCourant = TableModeleOrientation().NumeroCourant();
  RemplirModeles();
  LancerCalculStat();
}

void TFicheAffichageStatOrientationClasse::SButtonParamOrientationClick() {
  // The model in use is made current before the customisation opens. The statistics are then run
  // again, which applies the model's columns as they stand afterwards.
  PositionnerModeleStat();
  OuvrirPersonnalisationStatOrientation();
  LancerCalculStat();
}

void TFicheAffichageStatOrientationClasse::BtnStatNiv1Click(TComponent* Sender) {
  // One handler serves all the level buttons. A sender that is not a button is ignored, as its tag
  // would be no depth.
  auto* bouton = dynamic_cast<TButton*>(Sender);
  if (bouton == nullptr) return;
  ProfondeurStat = int32_t(bouton->Tag);
  LancerCalculStat();
}

// A column the user widened in the first list: its width for the window's size class goes into
// the model (written to the base while the statistics show), and the second list follows.
void TFicheAffichageStatOrientationClasse::ListeStatOrientationClasseColWidthsChanged(TLumCustomAbstractList* Sender,
                                                                                     int32_t) {
  // Leaves out the changes made while columns are declared or a model is applied, those of the
  // second list, which follows the first, and the case where there is no model to write to.
  if (ConstructionColonnes || Sender != ListeStatOrientationClasse || !PositionnerModeleStat()) return;
  int32_t largeurs[COLONNES_MODELE_ORIENTATION];
  for (int32_t c = 0; c < COLONNES_MODELE_ORIENTATION; ++c)
    largeurs[c] = ListeStatOrientationClasse->DonnerLargeurColonneParNom(TitresColonnesStatOrientation[size_t(c)]);
  TArticleModeleOrientation modele = ModeleOrientationCourant();
  // A false result ends the handler here, with nothing written and the second list left as it is.
  if (!CopierLargeursColonnesStat(modele, largeurs, ClasseLargeurFenetre)) return;
  if (PanelDroite->Visible()) ModifierModeleOrientationCourant(modele);
  // AppliquerModele reads the model from the table again, so the write has to come before it for
  // the second list to take the new width.
  AppliquerModele(*ListeStatOrientationClasse2);
  ReplacerControles(*this);
}

// The attribute list carries the scroll bar: its percentages follow its top row.
void TFicheAffichageStatOrientationClasse::ListeStatOrientationClasseTopLeftChanged(TLumCustomAbstractList* Sender) {
  for (int32_t etape = 0; etape < 2; ++etape)
    if (Sender == &ListeAttributs(etape)) {
      // Row N of the percentages belongs to row N of the attributes, so both lists must start at
      // the same top row, for instance after scrolling with the wheel or the bar.
      ListePourcentages(etape).DefinirLigneHaut(ListeAttributs(etape).TopRow());
      ListePourcentages(etape).Invalidate();
    }
}

void TFicheAffichageStatOrientationClasse::PanelAffichageStatOrientationClasseResize() { ReplacerControles(*this); }

// ---------------------------------------------------------------- activation

void LancerCalculStat() {
  // The refresh runs inside the wait helper and does nothing when the statistics are not
  // displayed, so callers need not check first.
  ExecuterAvecPatience(TexteCalculStat(), [] { ActualiserStatOrientationClasse(); });
}

// Creates and docks the screen but computes no figure: these come with
// ActualiserStatOrientationClasse. A second call while the screen is shown, or a null host,
// changes nothing.
void AfficherStatOrientationClasse(TWinControl* Panneau, TControl* Apres) {
  if (StatOrientationAffichee || Panneau == nullptr) return;
  StatOrientationAffichee = true;
  CreerFicheMemorisee(FicheAffichageStatOrientationClasse);
  TFicheAffichageStatOrientationClasse& f = *FicheAffichageStatOrientationClasse;
  // The panel stays hidden while it is moved and its combos are filled, and is shown once all is
  // in place.
  f.PanelAffichageStatOrientationClasse->Hide();
  DockerEmpile(f, *f.PanelAffichageStatOrientationClasse, *Panneau, Empiler().Taille(TPlacement::Reste, TPlacement::Reste),
               Apres);
  f.RemplirModeles();
  if (!f.ModeFicheEleve) {
    f.CBChoixListe->Items().Clear();
    f.CBChoixListe->Items().Add(TexteCleVersEcran("EcnAffStatOrientationClasseClasses", "Classes"));
    f.CBChoixListe->Items().Add(TexteCleVersEcran("EcnAffStatOrientationClasseProfesseurs", "Professeurs"));
    // The global is used directly as an index, so the two items above must stay in this order: 0
    // for classes, 1 for teachers.
    f.CBChoixListe->SetItemIndex(ChoixListeStat);
    AfficherListeAnnexe(GenreListeStat(false), f.PanelGauche, 0);
    AfficherListeEtapes(f.PanelEtapes);
  } else {
    // The student file has no side-list choice, so a teacher choice left by the statistics form is
    // dropped.
    ChoixListeStat = 0;
  }
  f.PanelAffichageStatOrientationClasse->Show();
  ReplacerControles(f);
}

void ActualiserStatOrientationClasse() {
  if (!StatOrientationAffichee || FicheAffichageStatOrientationClasse == nullptr) return;
  FicheAffichageStatOrientationClasse->Actualiser();
}

// Undoes AfficherStatOrientationClasse and may be called when nothing is shown. The computed table
// and the docked steps list go while the form still exists, and the flag is cleared last.
void MasquerStatOrientationClasse() {
  if (!StatOrientationAffichee) return;
  TFicheAffichageStatOrientationClasse* f = FicheAffichageStatOrientationClasse;
  if (f != nullptr) {
    f->PanelAffichageStatOrientationClasse->Hide();
    DetruireTableStat(f->Contexte);
    if (!f->ModeFicheEleve) MasquerListeEtapes();
    // The main panel returns from the host to its own form before the form is freed, so the host
    // keeps no control belonging to a freed form.
    DockerEmpile(*f, *f->PanelAffichageStatOrientationClasse, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelAffichageStatOrientationClasse->Show();
    LibererFicheMemorisee(FicheAffichageStatOrientationClasse);
  }
  StatOrientationAffichee = false;
}

void InitialiserAffichageStatOrientationClasse() {
  EnregistrerDescriptionFiche("FicheAffichageStatOrientationClasse", DescriptionStatOrientationClasse(),
                              GestionnairesStatOrientationClasse());
  EnregistrerFicheListeChoixOrientation();
  // The steps chosen in the docked steps list: the classes' statistics shown are computed again.
  CrochetsChoixOrientation().CalculEtapesChoisies.Installer("EcnAffStatOrientationClasse", [] {
    // The hook stays installed whether or not the screen is open, so it checks at each call. The
    // student file is left out because its step comes from its own combo.
    if (StatOrientationAffichee && FicheAffichageStatOrientationClasse != nullptr &&
        !FicheAffichageStatOrientationClasse->ModeFicheEleve)
      LancerCalculStat();
  });
  ServicesPersonnalisationStatOrientation().ListesStatistiques.Installer("EcnAffStatOrientationClasse", [] {
    std::vector<TLumStringList*> listes;
    // Gives the customisation the attribute lists of both steps, looked up at the time of the
    // call. When the screen is closed the result is empty, so no pointer to a freed list is handed
    // out.
    if (StatOrientationAffichee && FicheAffichageStatOrientationClasse != nullptr)
      listes = {FicheAffichageStatOrientationClasse->ListeStatOrientationClasse,
                FicheAffichageStatOrientationClasse->ListeStatOrientationClasse2};
    return listes;
  });
}

}  // namespace korvale
