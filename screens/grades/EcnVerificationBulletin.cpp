/*
 * Runs the report-card verification for a chosen level, class and teacher and lists what it finds,
 * one row per record. The combos set the three filter fields, ActualiserVerificationBulletins runs
 * the check inside the wait window, and ActualiserListe then rebuilds title, columns, order and
 * selection. Display positions start at 1 and go through the copied order in gestion_ to reach a
 * record of Verification, so that copy must be renewed whenever the table or the sort changes. A
 * run starts only while VerificationAffichee is true, and layout handlers act only while
 * construite_ is true.
 */
#include "screens/grades/EcnVerificationBulletin.h"

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "printing/PatienterImp.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffListeServicesSelection.h"
#include "screens/grades/KorVerificationBulletinDomaine.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"

#include <algorithm>
#include <utility>

namespace korvale {

namespace {

// Every event here names a handler that must have the same name in
// GestionnairesVerificationBulletin. The caption literal is split after \xA9 because the next
// letter, c, is a hexadecimal digit and would otherwise be read as part of the escape.
const TDescriptionFiche DescriptionVerificationBulletin = {
    {"FicheVerificationBulletin", "TForm", "", Bornes(0, 0, 900, 420), {"", "V\xC3\xA9rification des bulletins"}, {},
     clNone, 0, {{"BorderStyle", "bsNone"}}, {{"OnShow", "FormShow"}}},
    {"PanelVerificationBulletin", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste)},
    {"PanelTitre", "TLumPanel", "PanelVerificationBulletin", Aligner(alTop, 46)},
    {"PanelTitreSup", "TLumPanel", "PanelTitre", Aligner(alTop, 24), {}, {}, clNone, 0, {},
     {{"OnPreResize", "PanelTitreSupPreResize"}}},
    {"ComboNiveau", "TComboBox", "PanelTitreSup", Aligner(alLeft, 140), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboNiveauChange"}}},
    {"ComboClasse", "TComboBox", "PanelTitreSup", Aligner(alLeft, 140), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboClasseChange"}}},
    {"ComboProf", "TComboBox", "PanelTitreSup", Aligner(alLeft, 180), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboProfChange"}}},
    {"BtnRelancerVerification", "TButton", "PanelTitreSup", Aligner(alLeft, 190),
     {"", "Continuer la v\xC3\xA9rification"}, {}, clNone, 0, {}, {{"OnClick", "BtnRelancerVerificationClick"}}},
    {"PanelPeriode", "TLumPanel", "PanelTitreSup", Aligner(alRight, 160)},
    {"PanelTitreInf", "TLumPanel", "PanelTitre", Aligner(alClient),
     {"", "Liste des appr\xC3\xA9""ciations et notes manquantes"}, TPoliceFiche(9, fsBold)},
    {"PanelFenetreVerification", "TLumPanel", "PanelVerificationBulletin", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnPreResize", "PanelFenetreVerificationPreResize"}}},
    {"ListeVerification", "TLumSortedStringList", "PanelFenetreVerification", Aligner(alClient), {}, TPoliceFiche(8),
     clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}},
     {{"OnListMouseDown", "ListeVerificationMouseDown"},
      {"OnListMouseMove", "ListeVerificationMouseMove"},
      {"OnListMouseUp", "ListeVerificationMouseUp"}}},
};

const TGestionnairesFiche& GestionnairesVerificationBulletin() {
  using F = TFicheVerificationBulletin;
  // Built on the first call and shared by the constructor and the registration, so both bind the
  // same names to the same methods.
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
      {"BtnRelancerVerificationClick", &F::BtnRelancerVerificationClick},
      {"ComboNiveauChange", &F::ComboNiveauChange},
      {"ComboClasseChange", &F::ComboClasseChange},
      {"ComboProfChange", &F::ComboProfChange},
      {"ListeVerificationMouseDown", &F::ListeVerificationMouseDown},
      {"ListeVerificationMouseMove", &F::ListeVerificationMouseMove},
      {"ListeVerificationMouseUp", &F::ListeVerificationMouseUp},
      {"PanelTitreSupPreResize", &F::PanelTitreSupPreResize},
      {"PanelFenetreVerificationPreResize", &F::PanelFenetreVerificationPreResize},
  };
  return gestionnaires;
}

// Column titles (UTF-8 defaults of the column names' keys).
const char* const EcnVerificationBulletinTitres[NOMBRE_COLONNES_VERIFICATION] = {
    "Professeur", "Classe", "\xC3\x89l\xC3\xA8ve", "Mati\xC3\xA8re", "App. A", "App. B", "App. C", "G\xC3\xA9n. A",
    "G\xC3\xA9n. B", "G\xC3\xA9n. C", "Dem. T2", "Avis T2", "Dem. T3", "D\xC3\xA9""c. T3", "CPE", "Notes",
};

// Turns the parallel arrays of names and titles into list columns. The width set here is only a
// starting value: DisposerListe sets it again from the window's size class.
std::vector<TColonneTexte> EcnVerificationBulletinColonnes() {
  std::vector<TColonneTexte> colonnes;
  for (int32_t i = 0; i < NOMBRE_COLONNES_VERIFICATION; ++i) {
    TColonneTexte c;
    c.Nom = ColonnesVerification[size_t(i)];
    // Column numbers start at 1 while the arrays start at 0, hence i + 1.
    c.Largeur = LargeurColonneVerification(i + 1, 5, false);
    c.CleTitre = c.Nom;
    c.TitreDefaut = EcnVerificationBulletinTitres[i];
    // Indices 0 to 3 are the teacher, class, student and subject texts and keep the default
    // alignment; from index 4 (column 5, "App. A") title and cells are centred.
    if (i >= 4) c.AlignementTitre = c.AlignementCellule = DT_CENTER;
    colonnes.push_back(c);
  }
  return colonnes;
}

// The wait window's progress; the window's messages are processed before the interruption is read,
// so that its button can be pressed during the run.
class EcnVerificationBulletinProgression : public TProgressionPatienterImp {
 public:
  bool EstInterrompu() override {
    Application().ProcessMessages();
    return TProgressionPatienterImp::EstInterrompu();
  }
};

// The verification over the open base (it keeps no state of its own).
ISourceVerificationBulletin& EcnVerificationBulletinSourceBase() {
  // A local static is built on first use and lasts until the program ends, so the reference that a
  // form keeps to it stays valid for the form's whole life.
  static TSourceVerificationBulletinDomaine source;
  return source;
}

}  // namespace

// Only references are kept, so the verification and the source must outlive this manager. In the
// form, Verification is declared before gestion_ and is therefore built first and destroyed last.
TGestionAffichageVerification::TGestionAffichageVerification(TVerificationBulletins& verification,
                                                             ISourceVerificationBulletin& source)
    : TGestionAffichageEnMemoire({ColonnesVerification.begin(), ColonnesVerification.end()}),
      verification_(verification),
      source_(source) {}

// Copies the table's order; until the next call, positions refer to this copy and not to the
// table.
void TGestionAffichageVerification::CompterLignes() {
  ordre_ = verification_.Table().Ordre();
  NombreLignes = int32_t(ordre_.size());
}

// An unknown column gives number 0 and leaves the order as it was. Otherwise the keys are computed
// first and the order is copied again afterwards, since ordre_ does not follow the table by
// itself.
void TGestionAffichageVerification::Trier() {
  const int32_t numero = NumeroColonneVerification(ColonneTri1);
  if (numero == 0) return;
  verification_.CalculerClesTriVerification(numero);
  CompterLignes();
}

void TGestionAffichageVerification::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                std::string& texte) {
  texte.clear();
  const int32_t numero = NumeroColonneVerification(nom);
  // Position 0 must be refused before the subtraction: being unsigned, it would wrap to a huge
  // index. A refused cell keeps the empty text set above.
  if (numero == 0 || position < 1 || position > ordre_.size()) return;
  const TLigneVerification& l = verification_.Table().Ligne(ordre_[position - 1]);
  // Columns 1 to 4 identify the row and get their text from the source; columns 5 to 16 are
  // written from the row's own content.
  texte = numero <= 4 ? source_.TexteIdentite(numero, l) : TexteCelluleVerification(l, numero);
}

TFicheVerificationBulletin::TFicheVerificationBulletin(TComponent* AOwner)
    : TFicheVerificationBulletin(AOwner, EcnVerificationBulletinSourceBase()) {}

TFicheVerificationBulletin::TFicheVerificationBulletin(TComponent* AOwner, ISourceVerificationBulletin& source)
    : TForm(AOwner), Verification(source), source_(source), gestion_(Verification, source) {
  // Creates the controls, so it must come before every ControleFiche lookup below. Resizing during
  // this step may already call the pre-resize handlers, which do nothing because construite_ is
  // still false.
  ConstruireFiche(*this, DescriptionVerificationBulletin, GestionnairesVerificationBulletin());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  auto lum = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  PanelVerificationBulletin = lum("PanelVerificationBulletin");
  PanelTitre = lum("PanelTitre");
  PanelTitreSup = lum("PanelTitreSup");
  PanelPeriode = lum("PanelPeriode");
  PanelTitreInf = lum("PanelTitreInf");
  PanelFenetreVerification = lum("PanelFenetreVerification");
  ComboNiveau = &ControleFiche<TComboBox>(*this, "ComboNiveau");
  ComboClasse = &ControleFiche<TComboBox>(*this, "ComboClasse");
  ComboProf = &ControleFiche<TComboBox>(*this, "ComboProf");
  BtnRelancerVerification = &ControleFiche<TButton>(*this, "BtnRelancerVerification");
  ListeVerification = &ControleFiche<TLumSortedStringList>(*this, "ListeVerification");
  // Stays hidden until a run ends without having completed.
  BtnRelancerVerification->SetVisible(false);
  // Items that do not apply to a row are greyed.
  TOptionsColonnesTexte options;
  // Runs for each cell drawn. Columns that carry no item give a negative number and keep their
  // normal colour, as do positions outside the current order.
  options.PreparerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    const int32_t item = ItemDeColonneVerification(NumeroColonneVerification(colonne));
    if (item < 0 || position < 1 || position > gestion_.NombreLignesOrdonnees()) return;
    if (Verification.Table().Ligne(gestion_.NumeroDeLigne(position)).Items[size_t(item)].NonConcerne)
      canvas.Brush.Color = clBtnFace;
  };
  DeclarerColonnesTexte(*ListeVerification, gestion_, EcnVerificationBulletinColonnes(), options);
  ListeVerification->SetNombreTris(1);
  // The sort column is held in three places: the list, the manager and ColonneTriVerification.
  // ActualiserListe brings them back into step, with the field as the reference.
  ListeVerification->DefinirColonneTri(1, ColonneTriVerification);
  gestion_.ColonneTri1 = ColonneTriVerification;
  // A cursor put on another column sorts on it, the selection kept.
  ListeVerification->SurTrierColonnes = [this](TLumSortedStringList* l, TypeTrisChanges) {
    ColonneTriVerification = l->DonnerColonneTri(1);
    ActualiserListe();
  };
  ActualiserChoix();
  // The hook captures this form, so the destructor has to clear it. On a restart the combos are
  // refilled even when the screen is hidden; the run itself is then skipped by
  // ActualiserVerificationBulletins.
  CrochetsImpressionBulletins().ActualiserVerificationBulletins = [this](bool recommencer) {
    if (recommencer) ActualiserChoix();
    ActualiserVerificationBulletins(recommencer);
  };
  // Set last, once every control pointer used by the layout handlers has its value.
  construite_ = true;
}

TFicheVerificationBulletin::~TFicheVerificationBulletin() {
  // The controls' going resizes panels: their handlers have nothing left to lay out.
  construite_ = false;
  // Without this the hook would keep a pointer to a destroyed form.
  CrochetsImpressionBulletins().ActualiserVerificationBulletins = nullptr;
}

// Levels are filled first because the classes offered depend on the level that was kept. Each
// filter field takes the value returned by the fill, so field and combo always agree.
void TFicheVerificationBulletin::ActualiserChoix() {
  const auto remplir = [](TComboBox& combo, const char* cle, const char* defaut,
                          const std::vector<TChoixVerification>& choix, int64_t garde) {
    combo.Items().Clear();
    // The "all" entry is at index 0 and carries the value 0, which is also the field value meaning
    // no filter.
    combo.Items().Add(TraduireCleOuDefaut(cle, defaut), 0);
    for (const TChoixVerification& c : choix) combo.Items().Add(c.Libelle, intptr_t(c.Valeur));
    // With entries carrying 0, 2 and 3, a kept value of 3 is found at index 2 and stays. If 3 has
    // gone, the search gives -1, index 0 is selected and the filter returns to 0.
    const int index = combo.Items().IndexOfObject(intptr_t(garde));
    combo.SetItemIndex(std::max(index, 0));
    return index > 0 ? garde : 0;
  };
  NiveauVerifie = int32_t(remplir(*ComboNiveau, "EcnVerificationBulletinTousNiveaux", "Tous les niveaux",
                                  source_.ChoixNiveaux(), NiveauVerifie));
  ClasseVerifiee = uint32_t(remplir(*ComboClasse, "EcnVerificationBulletinToutesClasses", "Toutes les classes",
                                    source_.ChoixClasses(NiveauVerifie), ClasseVerifiee));
  ProfesseurVerifie = int32_t(remplir(*ComboProf, "EcnVerificationBulletinTousProfesseurs", "Tous les professeurs",
                                      source_.ChoixProfesseurs(), ProfesseurVerifie));
}

void TFicheVerificationBulletin::ActualiserVerificationBulletins(bool recommencer) {
  if (!VerificationAffichee) return;
  // Skipped when continuing, so that the run goes on with the rows and progress already held by
  // Verification.
  if (recommencer) Verification.Recommencer();
  // The list is hidden while its rows change, because the run processes window messages and a
  // repaint could come in the middle.
  PanelFenetreVerification->SetVisible(false);
  // Selected positions mean nothing once the rows change. As the selection is emptied here,
  // ActualiserListe restores one only when it is called for a sort.
  ListeVerification->Liste()->ViderSelection();
  ExecuterAvecPatienceImpression(
      "",
      [this] {
        EcnVerificationBulletinProgression progression;
        // There may be no current wait window, hence the test before its gauge is coloured.
        if (TPatienterImp* f = PatienterImpCourant()) f->Jauge->SetCouleurGauche(clBlue);
        Verification.VerifierBulletins(ProfesseurVerifie, ClasseVerifiee, NiveauVerifie, &progression);
      },
      true, true);
  // An interrupted run leaves VerificationTerminee false, and the button then offers to continue
  // it.
  BtnRelancerVerification->SetVisible(!Verification.VerificationTerminee);
  PanelFenetreVerification->SetVisible(true);
  ActualiserListe();
}

// Sets the font classes and the sixteen column widths, without touching rows or order, so a resize
// can call it alone.
void TFicheVerificationBulletin::DisposerListe() {
  TLumStringList* l = ListeVerification->Liste();
  AppliquerClassesTailleListe(*l);
  const std::array<bool, 4> orientations = source_.OrientationsDeLaPeriode();
  // One flag covers both orientation columns of the first pair: it is true as soon as either is in
  // use for the period. The size class is raised to at least 1 below, so 0 gives the widths of
  // class 1.
  const bool demandes = orientations[0] || orientations[1];
  for (int32_t colonne = 1; colonne <= NOMBRE_COLONNES_VERIFICATION; ++colonne)
    l->DefinirLargeurColonneParNom(ColonnesVerification[size_t(colonne - 1)],
                                   LargeurColonneVerification(colonne, std::max(ClasseLargeurFenetre, 1), demandes));
}

void TFicheVerificationBulletin::ActualiserListe() {
  TLumStringList* l = ListeVerification->Liste();
  // The selected rows by record number, to select them again after the re-sort.
  std::vector<size_t> selection;
  // Must happen before the sort, while the manager's order still matches the rows on screen. Rows
  // beyond that order are ignored.
  for (int32_t n = 1; n <= l->DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t ligne = l->DonnerLigneSelectionnee(n);
    if (ligne >= 1 && size_t(ligne) <= gestion_.NombreLignesOrdonnees())
      selection.push_back(gestion_.NumeroDeLigne(uint32_t(ligne)));
  }
  const TTitreVerification titre = DonnerTitreVerification(Verification.VerificationTerminee, Verification.Table().Nombre());
  PanelTitreInf->SetCaption(titre.Texte);
  PanelTitreInf->ChangeFont([&titre](TFont& f) { f.Color = titre.Rouge ? clRed : clBlack; });
  const std::array<bool, 4> orientations = source_.OrientationsDeLaPeriode();
  // Columns 11 to 14 are the four orientation columns, "Dem. T2" to "Déc. T3". Their item numbers
  // less ivOrientation1 index the four flags, so these items must stay consecutive and in the same
  // order as the flags.
  for (int32_t colonne = 11; colonne <= 14; ++colonne)
    l->DefinirColonneVisibleParNom(ColonnesVerification[size_t(colonne - 1)],
                                   orientations[size_t(ItemDeColonneVerification(colonne) - ivOrientation1)]);
  DisposerListe();
  // A name that is not a known column falls back to the first one, the teacher.
  if (NumeroColonneVerification(ColonneTriVerification) == 0) ColonneTriVerification = ColonnesVerification[0];
  // Written only when different: when the list itself reported the new sort, it already holds this
  // column and is not set a second time.
  if (ListeVerification->DonnerColonneTri(1) != ColonneTriVerification)
    ListeVerification->DefinirColonneTri(1, ColonneTriVerification);
  gestion_.ColonneTri1 = ColonneTriVerification;
  gestion_.Trier();
  // Trier returns early on an unknown column; reading the order again here keeps the row count
  // right in that case too.
  gestion_.CompterLignes();
  ActualiserLignesTexte(*l, gestion_);
  l->ViderSelection();
  // Selects records, not places: if record 7 stood at position 2 and the sort moves it to position
  // 5, position 5 is selected. Records that are no longer in the order simply drop out.
  for (uint32_t position = 1; position <= gestion_.NombreLignesOrdonnees(); ++position)
    if (std::find(selection.begin(), selection.end(), gestion_.NumeroDeLigne(position)) != selection.end())
      l->AjouterLigneSelectionnee(int32_t(position));
  if (!selection.empty()) l->RendreSelectionVisible();
  l->InvaliderListe();
}

void TFicheVerificationBulletin::FormShow(TComponent*) {
  // Has to be set before the call, which returns at once while this flag is false.
  VerificationAffichee = true;
  ActualiserVerificationBulletins(true);
}

void TFicheVerificationBulletin::DoHide() {
  TForm::DoHide();
  VerificationAffichee = false;
}

void TFicheVerificationBulletin::BtnRelancerVerificationClick(TComponent*) { ActualiserVerificationBulletins(false); }

namespace {

// Gives the value attached to the chosen entry, or 0, meaning all, when nothing is chosen.
int64_t EcnVerificationBulletinChoix(const TComboBox& combo) {
  const int index = combo.ItemIndex();
  return index >= 0 && index < combo.Items().Count() ? int64_t(combo.Items().Objects(index)) : 0;
}

}  // namespace

void TFicheVerificationBulletin::ComboNiveauChange(TComponent*) {
  NiveauVerifie = int32_t(EcnVerificationBulletinChoix(*ComboNiveau));
  // The class is dropped before the refill, so a new level starts on all its classes even if the
  // former class belongs to it.
  ClasseVerifiee = 0;
  ActualiserChoix();
  ActualiserVerificationBulletins(true);
}

void TFicheVerificationBulletin::ComboClasseChange(TComponent*) {
  // No refill is needed here, since neither of the other combos depends on the class.
  ClasseVerifiee = uint32_t(EcnVerificationBulletinChoix(*ComboClasse));
  ActualiserVerificationBulletins(true);
}

void TFicheVerificationBulletin::ComboProfChange(TComponent*) {
  ProfesseurVerifie = int32_t(EcnVerificationBulletinChoix(*ComboProf));
  ActualiserVerificationBulletins(true);
}

// Converts a mouse point into a column name and a display position. With one fixed row, grid row 0
// gives 0, the title, and grid row 1 gives 1, the first record. Outside the cells the name is
// empty and the row is -1.
std::string TFicheVerificationBulletin::ColonneSous(int32_t x, int32_t y, int32_t& ligne) const {
  const TLumStringList* l = ListeVerification->Liste();
  int32_t col = -1;
  ligne = -1;
  l->DonnerCelluleSouris(x, y, col, ligne);
  std::string nom;
  if (col >= 0 && ligne >= 0) l->DonnerNomColonneSousX(x, nom);
  ligne = ligne < 0 ? -1 : ligne - l->FixedRows() + 1;
  return nom;
}

void TFicheVerificationBulletin::ListeVerificationMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                            int32_t Y) {
  int32_t ligne = 0;
  const std::string nom = ColonneSous(X, Y, ligne);
  // Any other press, such as another button or a data row, clears the remembered title, so a later
  // release cannot sort by mistake.
  titrePresse_ = Button == mbLeft && ligne == 0 && NumeroColonneVerification(nom) != 0 ? nom : std::string();
}

void TFicheVerificationBulletin::ListeVerificationMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                          int32_t Y) {
  int32_t ligne = 0;
  const std::string nom = ColonneSous(X, Y, ligne);
  // The remembered title is taken and cleared before any test, so it serves for one release only,
  // even when the pointer has moved to another title.
  const std::string presse = std::exchange(titrePresse_, std::string());
  if (Button != mbLeft || presse.empty() || ligne != 0 || nom != presse) return;
  ColonneTriVerification = nom;
  ActualiserListe();
}

void TFicheVerificationBulletin::ListeVerificationMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  int32_t ligne = 0;
  const std::string nom = ColonneSous(X, Y, ligne);
  // Starts from the default on each move, so leaving a title or a greyed cell restores the normal
  // cursor.
  TCursor curseur = crDefault;
  if (ligne == 0 && NumeroColonneVerification(nom) != 0) {
    curseur = crHandPoint;
  } else if (const int32_t item = ItemDeColonneVerification(NumeroColonneVerification(nom));
             item >= 0 && ligne >= 1 && size_t(ligne) <= gestion_.NombreLignesOrdonnees()) {
    if (Verification.Table().Ligne(gestion_.NumeroDeLigne(uint32_t(ligne))).Items[size_t(item)].NonConcerne)
      curseur = crNoDrop;
  }
  ListeVerification->Liste()->SetCursor(curseur);
}

void TFicheVerificationBulletin::PanelTitreSupPreResize(TComponent*) {
  // Resizes also occur while the controls are being built or destroyed, when these pointers cannot
  // be used.
  if (construite_) AppliquerClasseTaillePolices({ComboNiveau, ComboClasse, ComboProf, BtnRelancerVerification});
}

void TFicheVerificationBulletin::PanelFenetreVerificationPreResize(TComponent*) {
  if (construite_) DisposerListe();
}

// Registers the same description and handlers as the constructor uses, under the name of the
// description's root form.
void EnregistrerFicheVerificationBulletin() {
  EnregistrerDescriptionFiche("FicheVerificationBulletin", DescriptionVerificationBulletin,
                              GestionnairesVerificationBulletin());
}

}  // namespace korvale
