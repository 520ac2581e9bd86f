/*
 * Shows the students whose history flag is set as a side list in a host window, and lets the
 * selected ones be made current again. Showing creates the form, lends its two panels to the host,
 * declares the columns and refreshes. A refresh rebuilds the work table, then selects the
 * remembered students again, and the selection handler writes the result back to the same vector.
 * The form pointer, work table, selection and shown flag are shared by these steps, so the flag
 * has to be set before the first refresh. Hiding frees the table and queues the form, but keeps
 * the selection for the next showing.
 */
#include "screens/people/EcnAnciensEleves.h"

#include <algorithm>
#include <array>

#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheListeAnciensEleves* FicheListeAnciensEleves = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeAnciensEleves);
// Null while the list is hidden and rebuilt whole by each refresh, so no row position may be kept
// across a refresh.
PXi TableAnciensEleves = nullptr;
std::vector<uint32_t> AnciensElevesSelectionnes;

namespace {

// Gates refresh and layout, and makes a second show or hide do nothing. The form pointer cannot
// serve for this, because a hidden form may still exist while it waits in the release queue.
bool anciensElevesAffichee = false;

// The four columns' width by window width class (1 to 10).
constexpr std::array<int32_t, 10> LargeursColonnesAnciensEleves = {80, 80, 80, 120, 140, 160, 180, 180, 180, 180};
// These names link the column declaration, the width setting and the text lookup. The lookup goes
// by index: surname, first name, birth date, leaving date, so a reordering here must be repeated
// there.
const char* const ColonnesAnciensEleves[] = {"ColNomAnciensEleves", "ColPrenomAnciensEleves", "ColNaissanceAnciensEleves",
                                             "ColSortieAnciensEleves"};

// The table handle is read as a pointer to the record buffer, so the reference shows whichever row
// was read last and changes with the next read.
const TLigneAncienEleve& LigneAncienEleveCourante(PXi table) { return *reinterpret_cast<const TLigneAncienEleve*>(table); }

// A date of zero or below counts as not set and gives an empty cell.
std::string DateAncienEleve(double date) { return date > 0 ? DateCourteVersTexte(date) : std::string(); }

// Supplies the cell texts by going from the work table's current row to the student record it
// names; the row itself stores no text.
class TGestionAnciensEleves : public TGestionAffichageTableTravail {
 public:
  TGestionAnciensEleves() : TGestionAffichageTableTravail(TableAnciensEleves, ColonnesAnciensEleves[0]) {}

 protected:
  void TexteColonneLigneCourante(const std::string& colonne, std::string& texte) override {
    texte.clear();
    const uint32_t eleve = LigneAncienEleveCourante(TableAnciensEleves).Eleve;
    // The work table is a snapshot from the last refresh, so a row may name a student who has
    // since gone; its cells are then blank.
    if (!TableEleve().Existe(eleve)) return;
    const TArticleEleve a = CopieArticle<TArticleEleve>(TableEleve(), eleve);
    // Names are converted from the base's encoding to the screen's. A column name outside the four
    // leaves the text empty, as cleared above.
    if (colonne == ColonnesAnciensEleves[0]) texte = TexteBaseVersEcran(a.Nom.Lire());
    else if (colonne == ColonnesAnciensEleves[1]) texte = TexteBaseVersEcran(a.Prenom.Lire());
    else if (colonne == ColonnesAnciensEleves[2]) texte = DateAncienEleve(a.DateNaissance);
    else if (colonne == ColonnesAnciensEleves[3]) texte = DateAncienEleve(a.DateSortie);
  }
};

// Event and placement names used here must be keys of the handler table below, and the control
// names must match those the constructor looks up.
const TDescriptionFiche DescriptionListeAnciensEleves = {
    {"FicheListeAnciensEleves", "TForm", "", Bornes(0, 0, 400, 400), {"", "Anciens élèves"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    // The window stands in the side area the host allows, as wide as the list's columns; the
    // title strip over it is as wide as the window. The list comes after the title's label, which
    // paints the form as it is made.
    {"PanelFenetreAnciensEleves", "TPanel", "", Calculer("PlacerFenetreAnciensEleves", 5, 27, 380, 360).ReduireAuContenu(),
     {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelTitreAnciensEleves", "TPanel", "",
     Calculer("PlacerTitreAnciensEleves", 5, 5, 380, 20).LargeurDe("PanelFenetreAnciensEleves"), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"TitreSelectionListeAnciensEleves", "TPanel", "PanelTitreAnciensEleves", Aligner(alLeft, 40), {"", "0"},
     TPoliceFiche(0, fsBold, ""), clHighlight, 0, {{"BevelOuter", "bvNone"}}},
    {"TitreListeAnciensEleves", "TPanel", "PanelTitreAnciensEleves", Aligner(alClient), {}, TPoliceFiche(0, fsBold, ""),
     clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelAnciensEleves", "TLabel", "TitreListeAnciensEleves", EmpilerLigne(4, 3), {"", "Anciens élèves"},
     TPoliceFiche(0, fsBold, ""), clNone, 0, {{"Transparent", "True"}}},
    {"PanelListeAnciensEleves", "TPanel", "PanelFenetreAnciensEleves", Empiler().Taille(0, TPlacement::Reste), {}, {},
     clNone, 0, {{"BevelOuter", "bvLowered"}, {"BorderWidth", "1"}}},
    {"ListeAnciensEleves", "TLumStringList", "PanelListeAnciensEleves", Empiler().Taille(0, TPlacement::Reste), {},
     TPoliceFiche(8, fsBold, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"FixedRows", "1"}, {"DefaultRowHeight", "18"}},
     {{"SurSelection", "ListeAnciensElevesSurSelection"},
      {"SurAfficherInfos", "ListeAnciensElevesSurAfficherInfos"},
      {"SurParseur", "ListeAnciensElevesSurParseur"}}},
    {"PanelBoutonReintegration", "TPanel", "PanelFenetreAnciensEleves", Empiler().Taille(TPlacement::Reste, 28), {}, {},
     clNone, 0, {{"BevelOuter", "bvNone"}, {"BorderWidth", "2"}}},
    {"BoutonReintegration", "TButton", "PanelBoutonReintegration", Aligner(alClient),
     {"EcnAnciensElevesReintegration", "Réintégrer les élèves sélectionnés"}, {}, clNone, 0, {},
     {{"OnClick", "BoutonReintegrationClick"}}},
};

// The static map is built on the first call, then shared by the form's constructor and the
// registration.
const TGestionnairesFiche& GestionnairesListeAnciensEleves() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeAnciensElevesSurSelection", &TFicheListeAnciensEleves::ListeAnciensElevesSurSelection},
      {"ListeAnciensElevesSurAfficherInfos", &TFicheListeAnciensEleves::ListeAnciensElevesSurAfficherInfos},
      {"ListeAnciensElevesSurParseur", &TFicheListeAnciensEleves::ListeAnciensElevesSurParseur},
      {"BoutonReintegrationClick", &TFicheListeAnciensEleves::BoutonReintegrationClick},
      {"PlacerTitreAnciensEleves", &TFicheListeAnciensEleves::PlacerTitreAnciensEleves},
      {"PlacerFenetreAnciensEleves", &TFicheListeAnciensEleves::PlacerFenetreAnciensEleves},
  };
  return gestionnaires;
}

// Selects again the remembered students that are still listed, then takes the selection back.
void SelectionnerAnciensEleves() {
  // Dereferenced without a test because the refresh, its caller, has already returned when there
  // is no form.
  TFicheListeAnciensEleves& f = *FicheListeAnciensEleves;
  TLumStringList& liste = *f.ListeAnciensEleves;
  // Lines are counted and the display brought up to date before rows are selected, since the row
  // numbers found below belong to the freshly built table.
  f.Gestion().CompterLignes();
  ActualiserLignesTexte(liste, f.Gestion());
  liste.ViderSelection();
  // Moved to a local because the handler called at the end empties and refills this same vector.
  const std::vector<uint32_t> choix = std::move(AnciensElevesSelectionnes);
  AnciensElevesSelectionnes.clear();
  // A student missing from the rebuilt table gives row 0 and drops out: with 12 and 40 remembered
  // and 40 alone still listed, row 40's student is selected and the handler then stores {40}.
  for (uint32_t e : choix)
    if (const int32_t ligne = LigneAncienEleve(TableAnciensEleves, e); ligne > 0) liste.AjouterLigneSelectionnee(ligne);
  liste.RendreSelectionVisible();
  // Called directly so that the vector, the button, the count and the dependent displays follow
  // the restored selection. The handler ignores its sender, so null will do.
  f.ListeAnciensElevesSurSelection(nullptr);
}

}  // namespace

void ConstruireTableAnciensEleves(PXi& table) {
  if (table) DetruireXi(table);
  CreerXi(table, 0, sizeof(TLigneAncienEleve), 2);
  // Key segments are given as addresses inside the record buffer, so the table must exist before
  // its keys are defined.
  auto& l = *reinterpret_cast<TLigneAncienEleve*>(table);
  // The rank in key 1 is used as the list's row number throughout; key 2 serves the reverse
  // search, from student to row.
  DefinirCleXi(table, 1, 1, true);
  DefinirSegmentCleXi(table, 1, 1, &l.Position, sizeof l.Position, ComparerCardinaux);
  DefinirCleXi(table, 2, 1, false);
  DefinirSegmentCleXi(table, 2, 1, &l.Eleve, sizeof l.Eleve, ComparerCardinaux);
  PXi eleves = TableEleve().Xi();
  // The table and its keys exist by now, so without a student table the result is an empty table
  // rather than a null one.
  if (!eleves) return;
  ParcourirEleves([&] {
    if (EleveCourant().Historique != 0) {
      // The stored position is the rank among all students, so it has gaps: if ranks 3, 7 and 9
      // are flagged, those values are stored, while the list rows are 1, 2 and 3.
      const TLigneAncienEleve ligne{DonnerPositionXi(eleves, 2), TableEleve().NumeroCourant()};
      AjouterDepuisXi(table, &ligne);
    }
    // False lets the walk go on to the next student.
    return false;
  });
}

// Finds the student through key 2, then asks for the same record's rank in key 1, which is the
// list row.
int32_t LigneAncienEleve(PXi table, uint32_t eleve) {
  if (!table) return 0;
  // Taken before the search value is written, since that write overwrites the current row's
  // buffer.
  TGardePositionXi position(table);
  reinterpret_cast<TLigneAncienEleve*>(table)->Eleve = eleve;
  const uint32_t p = RechercherXi(table, 2);
  // The search may stop past the end or on another student, so the row reached must carry the
  // wanted number before its rank is used.
  if (p == 0 || p > DonnerNombreArticlesXi(table) || LigneAncienEleveCourante(table).Eleve != eleve) return 0;
  return int32_t(DonnerPositionXi(table, 1));
}

void ReintegrerEleves(std::vector<uint32_t>& eleves) {
  if (eleves.empty()) return;
  // The numbers are copied into the list type that the domain call takes. It is initialised and
  // released here, and an empty selection returns before it is needed.
  TListeNumeros liste{};
  InitialiserListeNumeros(liste);
  for (uint32_t e : eleves) AjouterDansListeNumeros(e, liste);
  ReactiverEleves(liste);
  LibererListeNumeros(liste);
  // The caller passes the remembered selection itself; emptying it keeps the next refresh from
  // looking for these students again.
  eleves.clear();
}

TFicheListeAnciensEleves::TFicheListeAnciensEleves(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionAnciensEleves>()) {
  ConstruireFiche(*this, DescriptionListeAnciensEleves, GestionnairesListeAnciensEleves());
  // The pointers are filled once the whole description is built, so an event fired during the
  // build still finds them null.
  PanelFenetreAnciensEleves = &ControleFiche<TPanel>(*this, "PanelFenetreAnciensEleves");
  PanelListeAnciensEleves = &ControleFiche<TPanel>(*this, "PanelListeAnciensEleves");
  ListeAnciensEleves = &ControleFiche<TLumStringList>(*this, "ListeAnciensEleves");
  PanelBoutonReintegration = &ControleFiche<TPanel>(*this, "PanelBoutonReintegration");
  BoutonReintegration = &ControleFiche<TButton>(*this, "BoutonReintegration");
  PanelTitreAnciensEleves = &ControleFiche<TPanel>(*this, "PanelTitreAnciensEleves");
  TitreListeAnciensEleves = &ControleFiche<TPanel>(*this, "TitreListeAnciensEleves");
  LabelAnciensEleves = &ControleFiche<TLabel>(*this, "LabelAnciensEleves");
  TitreSelectionListeAnciensEleves = &ControleFiche<TPanel>(*this, "TitreSelectionListeAnciensEleves");
}

TFicheListeAnciensEleves::~TFicheListeAnciensEleves() {
  // Clears the global only when it still designates this form, so destroying an older form cannot
  // wipe the pointer to a newer one.
  if (FicheListeAnciensEleves == this) FicheListeAnciensEleves = nullptr;
}

// The selected rows' students, in the list's order; the student table is left on the last one.
void TFicheListeAnciensEleves::ListeAnciensElevesSurSelection(TLumCustomAbstractList*) {
  AnciensElevesSelectionnes.clear();
  TLumStringList& l = *ListeAnciensEleves;
  if (TableAnciensEleves)
    for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k)
      if (PositionnerXi(TableAnciensEleves, 1, uint32_t(l.DonnerLigneSelectionnee(k)))) {
        const uint32_t e = LigneAncienEleveCourante(TableAnciensEleves).Eleve;
        if (TableEleve().Xi()) LireArticleXi(TableEleve().Xi(), e);
        // Inserting at the lower bound keeps the vector ascending whatever the row order: rows
        // giving 40, 12 and 25 produce {12, 25, 40}.
        AnciensElevesSelectionnes.insert(
            std::lower_bound(AnciensElevesSelectionnes.begin(), AnciensElevesSelectionnes.end(), e), e);
      }
  // Based on the rebuilt vector, not on the list's selected row count, so rows that could not be
  // read do not enable the button.
  BoutonReintegration->SetEnabled(!AnciensElevesSelectionnes.empty());
  ListeAnciensElevesSurAfficherInfos(nullptr);
  // The hooks come last so that the screens behind them find the selection already updated.
  AppelerCrochetEcran(CrochetsEcrans().ActualiserHistoriqueNotes, false);
  AppelerCrochetEcran(CrochetsEcrans().ActualiserAppreciationsBrevet);
}

void TFicheListeAnciensEleves::ListeAnciensElevesSurAfficherInfos(TLumCustomAbstractList*) {
  if (!LabelAnciensEleves || !TitreSelectionListeAnciensEleves || !ListeAnciensEleves) return;
  // \xE9 is é in Windows-1252. The byte escapes must stay, since the accented letter typed in a
  // UTF-8 source would become two bytes.
  LabelAnciensEleves->SetCaption(TexteCleVersEcran("EcnAnciensElevesAnciensEleves", "Anciens \xE9l\xE8ves"));
  TitreSelectionListeAnciensEleves->SetCaption(std::to_string(ListeAnciensEleves->DonnerNombreLignesSelectionnees()));
}

// The first former student whose name is at or after the typed text (the last student of the
// name order past the end); -1 when that one is not listed or is the blank record.
int32_t TFicheListeAnciensEleves::ListeAnciensElevesSurParseur(TLumCustomAbstractList*, const std::string& Texte) {
  PXi t = TableEleve().Xi();
  if (!t || !TableAnciensEleves) return -1;
  TTableDomaine::TPosition position(TableEleve());
  auto& modele = *reinterpret_cast<TArticleEleve*>(t);
  // The record buffer serves as the search value. The surname is cut to 25 characters after
  // conversion, and the empty first name and zero birth date aim at the first of several students
  // with the same surname.
  modele.Nom.Ecrire(TexteEcranVersBase(Texte).substr(0, 25));
  modele.Prenom.Ecrire("");
  modele.DateNaissance = 0;
  const uint32_t p = RechercherXi(t, 2);
  // Position 0 or one beyond the count means there is nobody at or after the text. The loop that
  // follows then skips current students, who have no row in this list.
  bool trouve = p != 0 && p <= DonnerNombreArticlesXi(t);
  while (trouve && EleveCourant().Historique == 0) trouve = LireSuivantXi(t, 2);
  // The fallback takes the last record whatever its history flag; if that is a current student,
  // the row lookup below gives 0 and the answer is -1.
  if (!trouve && !LireDernierXi(t, 2)) return -1;
  if (TableEleve().IdentCourant() <= 1) return -1;
  const int32_t ligne = LigneAncienEleve(TableAnciensEleves, TableEleve().NumeroCourant());
  // Converts the row from 1 into a grid row from 0 that counts the header: with one fixed row, row
  // 3 gives 3 + 1 - 1 = 3.
  return ligne > 0 ? ligne + ListeAnciensEleves->FixedRows() - 1 : -1;
}

void TFicheListeAnciensEleves::BoutonReintegrationClick(TComponent*) {
  // Reinstating must come before the refresh, which reads the history flags again to decide who is
  // listed.
  ReintegrerEleves(AnciensElevesSelectionnes);
  ActualiserListeAnciensEleves();
}

// The title strip stands at the top of the side area (as wide as the window, by the description).
TRect TFicheListeAnciensEleves::PlacerTitreAnciensEleves() { return Rect(5, 5, 6, 25); }

// The window takes at most the side area's allowed width (its list's columns narrow it) and the
// host's available height.
TRect TFicheListeAnciensEleves::PlacerFenetreAnciensEleves() {
  const int32_t w = std::max(EtatHoteListeClasses().LargeurAutorisee, 0);
  // The top, 27, leaves 2 below the title strip, which ends at 25. The height has a floor of 60:
  // 500 available gives 480, and 70 gives 60 instead of 50.
  return Rect(5, 27, 5 + w, 27 + std::max(HauteurDisponibleFenetre - 20, 60));
}

bool ListeAnciensElevesAffichee() { return anciensElevesAffichee; }

void AfficherListeAnciensEleves(TWinControl* Hote) {
  if (anciensElevesAffichee) return;
  // A form hidden earlier may still be queued for release. It is taken out of the queue before
  // being deleted here, so that it is not freed twice.
  if (FicheListeAnciensEleves && RetirerFicheALiberer(FicheListeAnciensEleves)) {
    delete FicheListeAnciensEleves;
    FicheListeAnciensEleves = nullptr;
  }
  // Set before the refresh below, which returns at once while the flag is false.
  anciensElevesAffichee = true;
  FicheListeAnciensEleves = new TFicheListeAnciensEleves(&Application());
  TFicheListeAnciensEleves& f = *FicheListeAnciensEleves;
  // Both panels stay hidden while they change parent and the list is filled.
  f.PanelFenetreAnciensEleves->Hide();
  f.PanelTitreAnciensEleves->Hide();
  if (OngletCourant < NombreOngletsAffichage) f.TitreListeAnciensEleves->SetColor(OngletsAffichage[OngletCourant].CouleurTitre);
  f.PanelFenetreAnciensEleves->SetParent(Hote);
  f.PanelTitreAnciensEleves->SetParent(Hote);
  TLumStringList& liste = *f.ListeAnciensEleves;
  liste.SetLumOptions(AvecMultiSelec);
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };
  // The list is captured by reference, so this painter must not outlive the form. Unselected rows
  // are forced to white, while selected ones keep the brush they arrive with.
  options.PreparerCellule = [&liste](TCanvas& c, const std::string&, uint32_t position) {
    c.Font.Style = fsBold;
    if (!liste.EstLigneDonneeSelectionnee(int32_t(position))) c.Brush.Color = clWhite;
  };
  // The widths of 90 are starting values; the layout step replaces them with those of the size
  // class.
  DeclarerColonnesTexte(liste, f.Gestion(),
                        {{ColonnesAnciensEleves[0], 90, "EcnAnciensElevesNom", "Nom"},
                         {ColonnesAnciensEleves[1], 90, "EcnAnciensElevesPrenom", "Prénom"},
                         {ColonnesAnciensEleves[2], 90, "EcnAnciensElevesNaissance", "Naissance"},
                         {ColonnesAnciensEleves[3], 90, "EcnAnciensElevesSortieEtab", "Sortie"}},
                        options);
  ActualiserListeAnciensEleves();
  // The grade history page shows its own title over the list.
  f.PanelTitreAnciensEleves->SetVisible(!AppelerCrochetEcran(CrochetsEcrans().HistoriqueNotesAffiche));
  f.PanelFenetreAnciensEleves->Show();
  f.PanelBoutonReintegration->Show();
  // Laid out once shown: a hidden window's stack waits.
  DisposerListeAnciensEleves();
  f.BoutonReintegration->SetCaption(
      TexteCleVersEcran("EcnAnciensElevesReintegration", "R\xE9int\xE9grer les \xE9l\xE8ves s\xE9lectionn\xE9s"));
  f.BoutonReintegration->SetEnabled(liste.DonnerNombreLignesSelectionnees() > 0);
}

void MasquerListeAnciensEleves() {
  if (!anciensElevesAffichee) return;
  TFicheListeAnciensEleves* f = FicheListeAnciensEleves;
  // Cleared first, so a refresh or layout requested during the teardown does nothing.
  anciensElevesAffichee = false;
  if (TableAnciensEleves) DetruireXi(TableAnciensEleves);
  TableAnciensEleves = nullptr;
  if (!f) return;
  f->PanelFenetreAnciensEleves->Hide();
  f->PanelTitreAnciensEleves->Hide();
  // The panels go back to their form before it is queued, so that the host does not keep children
  // belonging to a form about to be freed.
  f->PanelFenetreAnciensEleves->SetParent(f);
  f->PanelTitreAnciensEleves->SetParent(f);
  f->PanelFenetreAnciensEleves->Show();
  f->PanelTitreAnciensEleves->Show();
  // Queued rather than deleted at once; the next showing or the final cleanup may still take it
  // back out and delete it.
  AjouterFicheALiberer(f, FicheListeAnciensEleves);
}

void ActualiserListeAnciensEleves() {
  if (!anciensElevesAffichee || !FicheListeAnciensEleves) return;
  ConstruireTableAnciensEleves(TableAnciensEleves);
  SelectionnerAnciensEleves();
}

void DisposerListeAnciensEleves() {
  if (!anciensElevesAffichee || !FicheListeAnciensEleves) return;
  TFicheListeAnciensEleves& f = *FicheListeAnciensEleves;
  TLumStringList& liste = *f.ListeAnciensEleves;
  // The size class is clamped to 1 to 10, then shifted to an index from 0: class 0 or 1 gives 80,
  // class 5 gives 140, and 12 is treated as 10 and gives 180.
  const size_t classe = std::clamp<size_t>(IndiceClasseLargeur, 1, LargeursColonnesAnciensEleves.size()) - 1;
  TFont police = liste.Font();
  police.SetSize(TailleFonteListeClasses(IndiceClasseLargeur));
  liste.SetFont(police);
  for (const char* c : ColonnesAnciensEleves) liste.DefinirLargeurColonneParNom(c, LargeursColonnesAnciensEleves[classe]);
  liste.SetDefaultRowHeight(IndiceClasseLargeur <= 1 ? 16 : 18);
  // Comes last because the window shrinks to its content, so the column widths must already be set
  // when places are computed.
  ReplacerControles(f);
}

void EnregistrerFicheListeAnciensEleves() {
  EnregistrerDescriptionFiche("FicheListeAnciensEleves", DescriptionListeAnciensEleves, GestionnairesListeAnciensEleves());
}

// Works whether the list is shown, hidden or was not opened. The form leaves the release queue
// before it is deleted, and its destructor resets the global pointer. Unlike hiding, this also
// forgets the selection.
void TerminerListeAnciensEleves() {
  anciensElevesAffichee = false;
  if (TableAnciensEleves) DetruireXi(TableAnciensEleves);
  TableAnciensEleves = nullptr;
  if (FicheListeAnciensEleves) {
    RetirerFicheALiberer(FicheListeAnciensEleves);
    delete FicheListeAnciensEleves;
  }
  AnciensElevesSelectionnes.clear();
}

}  // namespace korvale
