/*
 * Marks dossiers in the in-memory table by day window, category and ticked subjects, and runs the
 * modal window that edits those criteria. The constructor copies `CriteresExtractionDossier` into
 * the form's fields and the controls' events change only these fields. An action button gathers
 * them into new criteria, walks the dossiers, stores the criteria and refreshes the display. The
 * subject list keeps no texts: its callbacks move the subject table to a row's record, and the
 * painters and the tick toggle read whichever subject is current. A row is numbered within the
 * chosen category, a tick over all kinds.
 */
#include "screens/discipline/EcnExtractionDossier.h"

#include <algorithm>
#include <cmath>

#include "database/xi/Xi.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/EcnAffInfosEleveDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheExtractionDossier* FicheExtractionDossier = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheExtractionDossier);

namespace {

constexpr int32_t kCleObjetsExtraction = 2;  // subjects: kind, then name
constexpr int32_t kLargeurCoche = 30, kLargeurMotif = 220;
// The three labels share this width so that the two pickers and the combo start on one left edge.
constexpr int32_t kLargeurEtiquetteExtraction = 72;

TLigneFiche::TPaires PlatExtraction() { return {{"BevelOuter", "bvNone"}}; }

// Built once, on the first call. Each event is paired with a handler name that must have its entry
// in `GestionnairesExtractionDossier`, and the constructor looks controls up by the names given
// here. The numbers 1 to 3 on the action buttons are their tags and must stay equal to the values
// of `TActionExtractionDossier`, because `AppliquerExtractionDossier` casts the tag to that type.
const TDescriptionFiche& DescriptionExtractionDossier() {
  static const TDescriptionFiche description = [] {
    const TPoliceFiche gras(8, fsBold, "Arial");
    TDescriptionFiche d = {
        {"FicheExtractionDossier", "TForm", "", Bornes(0, 0, 340, 400).ReduireAuContenu(),
         {"EcnExtractionDossierTitre", "Extraction des dossiers"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
         {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "340"}}},
        {"PanelExtraction", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone, 0,
         PlatExtraction()},
        // The date window: "Entre le :" over "et le :", each with its picker.
        {"LigneDebut", "TPanel", "PanelExtraction", Empiler(8, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0, PlatExtraction()},
        {"LabelEntre", "TLabel", "LigneDebut", EmpilerLigne(8, 4).Taille(kLargeurEtiquetteExtraction, 16),
         {"EcnExtractionDossierEntre", "Entre le :"}, gras},
        {"DTDebut", "TDateTimePicker", "LigneDebut", EmpilerLigne(0, 0).Taille(110, 22), {}, gras, clNone, 0, {},
         {{"OnChange", "DTDebutChange"}}},
        {"LigneFin", "TPanel", "PanelExtraction", Empiler(4, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0, PlatExtraction()},
        {"LabelEt", "TLabel", "LigneFin", EmpilerLigne(8, 4).Taille(kLargeurEtiquetteExtraction, 16), {"EcnExtractionDossierEt", "et le :"},
         gras},
        {"DTFin", "TDateTimePicker", "LigneFin", EmpilerLigne(0, 0).Taille(110, 22), {}, gras, clNone, 0, {},
         {{"OnChange", "DTFinChange"}}},
        {"LigneCategorie", "TPanel", "PanelExtraction", Empiler(8, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
         PlatExtraction()},
        {"LabelCategorie", "TLabel", "LigneCategorie", EmpilerLigne(8, 4).Taille(kLargeurEtiquetteExtraction, 16),
         {"EcnExtractionDossierCategories", "Cat\xC3\xA9gories :"}},
        {"ComboCategorie", "TComboBox", "LigneCategorie", EmpilerLigne(0, 0).Taille(TPlacement::Reste, 21).EcartApres(8), {},
         {}, clNone, 0, {{"Style", "csOwnerDrawFixed"}},
         {{"OnChange", "ComboCategorieChange"}, {"OnDrawItem", "ComboCategorieDrawItem"}}},
        {"LabelMotif", "TLabel", "PanelExtraction", Empiler(8, 8).Taille(TPlacement::Reste, 16),
         {"EcnExtractionDossierMotifs", "Motifs :"}},
        // The tick column and the subject's label, with room for a scroll bar.
        {"ListeMotifs", "TLumStringList", "PanelExtraction",
         Empiler(4, 8).Taille(kLargeurCoche + kLargeurMotif + 4 + 2 + 18, 220).EcartApres(8), {}, gras, clWhite, 0,
         {{"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "2"}, {"DefaultRowHeight", "17"}, {"ScrollBars", "ssVertical"}},
         {{"OnMouseUp", "ListeMotifsMouseUp"},
          {"SurAccederAuPremier", "ListeMotifsSurAccederAuPremier"},
          {"SurAvancer", "ListeMotifsSurAvancer"},
          {"SurSelection", "ListeMotifsSurSelection"},
          {"SurSauverPointeurs", "ListeMotifsSurSauverPointeurs"},
          {"SurRestaurerPointeurs", "ListeMotifsSurRestaurerPointeurs"}}},
        {"PanelBas", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, 37), {}, {}, clNone, 0, PlatExtraction()},
        {"ButtonAnnuler", "TButton", "PanelBas", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
         {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
        {"ButtonAjouter", "TButton", "PanelBas", BoutonBarre(), {"EcnExtractionDossierAjouter", "Ajouter"}, {}, clNone, 1,
         {{"ModalResult", "mrOk"}}, {{"OnClick", "AppliquerExtractionDossier"}}},
        {"ButtonEnlever", "TButton", "PanelBas", BoutonBarre(), {"EcnExtractionDossierEnlever", "Enlever"}, {}, clNone, 2,
         {{"ModalResult", "mrOk"}}, {{"OnClick", "AppliquerExtractionDossier"}}},
        {"ButtonExtraire", "TButton", "PanelBas", BoutonBarre(), {"EcnExtractionDossierExtraire", "Extraire"}, {}, clNone, 3,
         {{"ModalResult", "mrOk"}}, {{"OnClick", "AppliquerExtractionDossier"}}},
    };
    return d;
  }();
  return description;
}

using FED = TFicheExtractionDossier;
const TGestionnairesFiche& GestionnairesExtractionDossier() {
  static const TGestionnairesFiche gestionnaires = {
      {"DTDebutChange", &FED::DTDebutChange},
      {"DTFinChange", &FED::DTFinChange},
      {"ComboCategorieChange", &FED::ComboCategorieChange},
      {"ComboCategorieDrawItem", &FED::ComboCategorieDrawItem},
      {"ListeMotifsMouseUp", &FED::ListeMotifsMouseUp},
      {"ListeMotifsSurAccederAuPremier", &FED::ListeMotifsSurAccederAuPremier},
      {"ListeMotifsSurAvancer", &FED::ListeMotifsSurAvancer},
      {"ListeMotifsSurSelection", &FED::ListeMotifsSurSelection},
      {"ListeMotifsSurSauverPointeurs", &FED::ListeMotifsSurSauverPointeurs},
      {"ListeMotifsSurRestaurerPointeurs", &FED::ListeMotifsSurRestaurerPointeurs},
      {"AppliquerExtractionDossier", &FED::AppliquerExtractionDossier},
  };
  return gestionnaires;
}

// Rank 0 stands for no subject, so it never counts as ticked, whatever the list holds.
bool EstMotifCoche(const std::vector<uint32_t>& coches, uint32_t rang) {
  return rang != 0 && std::find(coches.begin(), coches.end(), rang) != coches.end();
}

}  // namespace

// A missing table, the number 0 and a record that does not exist all give 0, which `EstMotifCoche`
// refuses. The rank runs over all kinds: with 5 subjects in the kinds sorted before, the first
// subject of the next kind has rank 6, although it is row 1 of its own category's list.
uint32_t DonnerRangObjetDossier(uint32_t objet) {
  TTableDomaine& t = TableObjetDossier();
  if (objet == 0 || t.Xi() == nullptr || !t.Existe(objet)) return 0;
  return DonnerPositionArticleXi(t.Xi(), objet, kCleObjetsExtraction);
}

// Both bounds and the dossier's date are cut to whole days before comparing. With `Fin` at 45000,
// a dossier dated 45000.75 becomes 45000 and is kept, while 45001.0 is refused. Once a subject is
// ticked, a dossier without a subject gets rank 0 and no longer matches.
bool EstDossierSelonCriteres(const TArticleDossier& dossier, const TCriteresExtractionDossier& criteres) {
  const double jour = std::floor(dossier.DateDossier);
  if (jour < std::floor(criteres.Debut) || jour > std::floor(criteres.Fin)) return false;
  if (dossier.GenreCategorieDossier != criteres.Categorie) return false;
  return criteres.Objets.empty() || EstMotifCoche(criteres.Objets, DonnerRangObjetDossier(dossier.NumeroObjetDossier));
}

void AppliquerCriteresExtractionDossier(const TCriteresExtractionDossier& criteres, TActionExtractionDossier action) {
  if (TableDossier().Xi() == nullptr) return;
  // The callback takes no argument: the walk makes each dossier current, and both `DossierCourant`
  // and `MarquerExtraitDossier` work on that one.
  ParcourirDossiers([&] {
    const bool respecte = EstDossierSelonCriteres(DossierCourant(), criteres);
    switch (action) {
      case TActionExtractionDossier::Ajouter:
        // Dossiers that do not match keep the mark they had, so several "Ajouter" with different
        // criteria add up; "Enlever" leaves them alone in the same way.
        if (respecte) MarquerExtraitDossier(true);
        break;
      case TActionExtractionDossier::Enlever:
        if (respecte) MarquerExtraitDossier(false);
        break;
      case TActionExtractionDossier::Extraire:
        // Marks are written only where they differ from the wanted state. A marked dossier that
        // does not match gives true against false and is unmarked; a marked one that matches is
        // not touched.
        if ((DossierCourant().Extrait != 0) != respecte) MarquerExtraitDossier(respecte);
        break;
    }
    // Returning false lets the walk go on to the next dossier.
    return false;
  });
}

TFicheExtractionDossier::TFicheExtractionDossier(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionExtractionDossier(), GestionnairesExtractionDossier());
  DTDebut = &ControleFiche<TDateTimePicker>(*this, "DTDebut");
  DTFin = &ControleFiche<TDateTimePicker>(*this, "DTFin");
  ComboCategorie = &ControleFiche<TComboBox>(*this, "ComboCategorie");
  ListeMotifs = &ControleFiche<TLumStringList>(*this, "ListeMotifs");
  ButtonAnnuler = &ControleFiche<TButton>(*this, "ButtonAnnuler");
  ButtonAjouter = &ControleFiche<TButton>(*this, "ButtonAjouter");
  ButtonEnlever = &ControleFiche<TButton>(*this, "ButtonEnlever");
  ButtonExtraire = &ControleFiche<TButton>(*this, "ButtonExtraire");

  // The fields are working copies. Nothing writes back to the kept criteria until an action button
  // is pressed, which is what lets "Annuler" leave them intact.
  const TCriteresExtractionDossier& c = CriteresExtractionDossier;
  Debut = c.Debut;
  Fin = c.Fin;
  Categorie = c.Categorie;
  MotifsCoches = c.Objets;
  const TParametresBase& p = ParametresBase();
  // A start of 0 means that no window has been kept yet, so both bounds are taken from the school
  // year together.
  if (Debut == 0) {
    Debut = p.DebutAnneeScolaire;
    Fin = p.FinAnneeScolaire;
  }
  // The limits are lifted before the date is set and the school year's are put on afterwards, so
  // that limits already on the picker do not get in the way of the new date.
  for (TDateTimePicker* dt : {DTFin, DTDebut}) {
    dt->SetMinDate(0);
    dt->SetMaxDate(0);
    dt->SetDate(dt == DTFin ? Fin : Debut);
    dt->SetMinDate(p.DebutAnneeScolaire);
    dt->SetMaxDate(p.FinAnneeScolaire);
  }

  TUtilitaireAffichageCategorieDossierVieScolaire::Remplir(*ComboCategorie);
  // The category number is held in each item's object, not deduced from its index, so the order of
  // the combo's items is free.
  for (int32_t i = 0; i < ComboCategorie->Items().Count(); ++i)
    if (uint8_t(ComboCategorie->Items().Objects(i)) == Categorie) ComboCategorie->SetItemIndex(i);

  TLumStringList& l = *ListeMotifs;
  l.ViderSelection();
  l.SupprimerColonnes();
  // This painter serves twice: as the column's title and, for a ticked subject, as the cell
  // itself.
  const TPeintreColonne coche = [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
    DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), 0);
  };
  // The cell's painter does not use its row number to find the subject. It reads the current
  // record of the subject table, which `ListeMotifsSurAccederAuPremier` or `ListeMotifsSurAvancer`
  // must have placed on that row first.
  l.AjouterColonne("1", kLargeurCoche, coche, nullptr,
                   [this, coche](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState e) {
                     if (EstMotifCoche(MotifsCoches, DonnerRangObjetDossier(TableObjetDossier().NumeroCourant())))
                       coche(liste, col, row, r, e);
                   },
                   nullptr, "");
  l.AjouterColonne("2", kLargeurMotif,
                   [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                     TCanvas& c = liste->Canvas();
                     c.Font.Style = fsBold;
                     c.Font.Color = clBlack;
                     DessinerTexteDansRect(c, r, TexteCleVersEcran("EcnExtractionDossierMotif", "Motif"),
                                           DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                   },
                   nullptr, PeintreTexteListeSelection([] { return DonnerNomObjetDossierCourant(); }), nullptr, "");
  // Comes last, once the columns exist and `Categorie` is known.
  ActualiserListe();
}

// Without a subject table the list is simply empty. This must be called after each change of
// `Categorie`, since the row callbacks read that field while the row count is only set here.
void TFicheExtractionDossier::ActualiserListe() {
  const int32_t n = TableObjetDossier().Xi() ? int32_t(CompterObjetsDossierDuGenre(Categorie)) : 0;
  ListeMotifs->DefinirNombreLignes(n, 1, 0);
  ListeMotifs->InvaliderListe();
}

// Either picker's change rereads both, so the two fields always mirror what the window shows.
void TFicheExtractionDossier::DTDebutChange(TComponent*) {
  Debut = DTDebut->Date();
  Fin = DTFin->Date();
}
void TFicheExtractionDossier::DTFinChange(TComponent* s) { DTDebutChange(s); }

void TFicheExtractionDossier::ComboCategorieChange(TComponent*) {
  const uint8_t categorie = DonnerCategorieSelectionnee(*ComboCategorie);
  // A value above the last category is no usable choice; the category, the ticks and the list then
  // stay as they are.
  if (categorie > GOD_Divers) return;
  Categorie = categorie;
  // Ticks of the former category would no longer be visible, yet they would keep `Objets` from
  // being empty and so still filter the dossiers.
  MotifsCoches.clear();
  ActualiserListe();
}

void TFicheExtractionDossier::ComboCategorieDrawItem(TComponent*, int Index, TRect Rect, TOwnerDrawState) {
  if (Index < 0 || Index >= ComboCategorie->Items().Count()) return;
  const uint8_t categorie = uint8_t(ComboCategorie->Items().Objects(Index));
  TCanvas& c = ComboCategorie->Canvas();
  // The canvas colours are saved here and put back after the line is drawn, so that the category's
  // colour does not carry over into later drawing.
  const TColor fond = c.Brush.Color, texte = c.Font.Color;
  DessinerLigneCategorie(*ComboCategorie, Rect, DonnerCouleurCategorieDossier(categorie), clBlack,
                         ComboCategorie->Items()[Index]);
  c.Brush.Color = fond;
  c.Font.Color = texte;
}

void TFicheExtractionDossier::ListeMotifsMouseUp(TComponent*, TMouseButton, TShiftState, int32_t X, int32_t) {
  // Only the tick column toggles; the list's selection has put the subject table on the row.
  if (X > 0 && X < kLargeurCoche && ListeMotifs->DonnerNombreLignesSelectionnees() > 0 &&
      PositionnerSurObjetDossierDeRang(ListeMotifs->DonnerLigneSelectionnee(1), Categorie)) {
    // The row's rank within the category has only served to reach the record; what is kept is its
    // rank over all kinds, the numbering `EstDossierSelonCriteres` compares with.
    const uint32_t rang = DonnerRangObjetDossier(TableObjetDossier().NumeroCourant());
    const auto it = std::find(MotifsCoches.begin(), MotifsCoches.end(), rang);
    if (it != MotifsCoches.end())
      MotifsCoches.erase(it);
    else if (rang != 0)
      MotifsCoches.push_back(rang);
  }
  ListeMotifs->InvaliderListe();
}

// Turns a grid row into a rank from 1 within the category: with one fixed row, row 1 gives 1 - 1 +
// 1 = 1. The result says whether such a subject exists.
bool TFicheExtractionDossier::ListeMotifsSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  return PositionnerSurObjetDossierDeRang(c.Y - l->FixedRows() + 1, Categorie);
}
// Goes straight to the row asked for instead of stepping from the current record, so it does not
// depend on where the table stood.
bool TFicheExtractionDossier::ListeMotifsSurAvancer(TLumCustomAbstractList* l, TListCoord c) {
  return PositionnerSurObjetDossierDeRang(c.Y - l->FixedRows() + 1, Categorie);
}
// Keeps the subject table on the first selected row.
void TFicheExtractionDossier::ListeMotifsSurSelection(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() > 0) PositionnerSurObjetDossierDeRang(l->DonnerLigneSelectionnee(1), Categorie);
}
// Pushes the table's position, which `ListeMotifsSurRestaurerPointeurs` pops; the two must stay
// paired or a later restore would bring back the wrong record.
void TFicheExtractionDossier::ListeMotifsSurSauverPointeurs(TLumCustomAbstractList*) {
  EmpilerPositionXi(TableObjetDossier().Xi());
}
void TFicheExtractionDossier::ListeMotifsSurRestaurerPointeurs(TLumCustomAbstractList*) {
  DepilerPositionXi(TableObjetDossier().Xi());
}

// A sender whose tag is not 1 to 3 is ignored, which keeps the cast to the action valid. The marks
// are set first, then the criteria are kept for the next opening, and the display is refreshed
// last so that it shows the new marks.
void TFicheExtractionDossier::AppliquerExtractionDossier(TComponent* Sender) {
  const auto* bouton = dynamic_cast<TComponent*>(Sender);
  if (bouton == nullptr || bouton->Tag < 1 || bouton->Tag > 3) return;
  TCriteresExtractionDossier criteres;
  criteres.Debut = Debut;
  criteres.Fin = Fin;
  criteres.Categorie = Categorie;
  criteres.Objets = MotifsCoches;
  AppliquerCriteresExtractionDossier(criteres, TActionExtractionDossier(bouton->Tag));
  CriteresExtractionDossier = criteres;
  AfficherDossiersEleve();
}

// The answer comes from the buttons' `ModalResult`: the three actions carry `mrOk`, so it is true
// even when no dossier matched.
bool OuvrirExtractionDossier() { return AfficherFicheModaleALiberer(FicheExtractionDossier) == mrOk; }

void EnregistrerFicheExtractionDossier() {
  EnregistrerDescriptionFiche("FicheExtractionDossier", DescriptionExtractionDossier(), GestionnairesExtractionDossier());
}

}  // namespace korvale
