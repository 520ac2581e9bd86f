/*
 * Builds and runs the page that ties orientations to school levels: levels on the left, every
 * orientation in the middle, those attached to the chosen level on the right. The state shared by
 * the handlers is Niveau (record number, 0 for none) and the vectors Niveaux and Orientations,
 * which turn list rows back into record numbers. The selector holds ranks into Orientations, so
 * the vector and the selector are refilled together by ActualiserSelectionOrientation. Edits
 * follow one path: test the rule, tell the user of a refusal or ask for confirmation, change the
 * base, then refresh. The free functions ahead of the form hold the rules and width sums and use
 * none of its state.
 */
#include "screens/orientation/EcnFamilleDOrientation.h"

#include <algorithm>

#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheFamilleOrientation* FicheFamilleOrientation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheFamilleOrientation);

namespace {

std::string FoTexte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
void FoSignaler(const std::string& message) { AfficherMessage(true, message, "", kmInformation, bmOk); }
bool FoConfirmer(const std::string& message) {
  return AfficherMessage(true, message, "", kmConfirmation, 1 | 2) == reponseOui;
}

// Strips spaces at both ends and no other character; text made of spaces alone gives an empty
// string. For "  2nde A " the first kept index is 2 and the last 7, so substr(2, 6) returns "2nde
// A".
std::string FoRogner(const std::string& texte) {
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

// Builds a two-line refusal: the sentence naming the orientation, then the reason. The pieces stay
// in the base's encoding, since the label comes straight from the record.
std::string MessageSuppressionImpossible(uint32_t orientation, const char* raison, const char* defaut) {
  return FoTexte("EcnFamilleDOrientationSuppressionDe", "La suppression de ") + DonnerLibelleOrientationDeReference(orientation) +
         FoTexte("EcnFamilleDOrientationImpossible", " est impossible.") + "\r\n" + FoTexte(raison, defaut);
}

// Takes text in the base's encoding and converts it at drawing time, so callers pass record labels
// as read. Bold is added to the styles already set on the canvas.
void FoPeindreTexte(TLumStringList* l, TRect& r, const std::string& texte, bool gras = false) {
  TCanvas& c = l->Canvas();
  if (gras) c.Font.Style = c.Font.Style | fsBold;
  DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
}
// The painter keeps the two pointers, not copies of the strings, and translates at each drawing.
// Pass string literals or other text that outlives the column.
TPeintreColonne FoTitre(const char* cle, const char* defaut) {
  return [cle, defaut](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = fsBold;
    DessinerTexteCentre(c, r, TexteCleVersEcran(cle, defaut), true);
  };
}

TLigneFiche FoEntete(const char* nom, const char* parent, TPlacement placement, const char* cle, const char* defaut) {
  return {nom, "TPanel", parent, placement, {cle, defaut}, TPoliceFiche(8, 1, "Arial"), clYellow, 0, {{"BevelOuter", "bvNone"}}};
}

// Controls are tied together by name: each parent is listed before its children, and the event
// values must match keys of GestionnairesFamilleOrientation. Accented captions here are UTF-8
// (\xC3\xA9), while the defaults given to FoTexte are Windows-1252 (\xE9). A literal is split
// after an escape when a letter such as e follows, because the compiler would otherwise read that
// letter as another hexadecimal digit.
const TDescriptionFiche DescriptionFamilleOrientation = {
    {"FicheFamilleOrientation", "TForm", "", Bornes(0, 0, 900, 560), {"", "Famille d'orientation"}, TPoliceFiche(8, 0, "Arial")},
    {"PanelFamilleOrientation", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}, {{"OnResize", "PanelFamilleOrientationResize"}}},
    {"SousPanel", "TPanel", "PanelFamilleOrientation", Aligner(alTop, 25), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    FoEntete("PanelNiveaux", "SousPanel", EmpilerLigne(4, 2).Taille(125, 21), "EcnFamilleDOrientationNiveaux", "Niveaux"),
    FoEntete("PanelToutesLesOrientations", "SousPanel", EmpilerLigne(64, 2).Taille(338, 21), "EcnFamilleDOrientationToutes",
             "Toutes les orientations (acad\xC3\xA9mie)"),
    FoEntete("LabelOrientation", "SousPanel", EmpilerLigne(4, 2).Taille(TPlacement::Reste, 21), "EcnFamilleDOrientationOrientationsDuNiveau",
             "Orientations du niveau"),
    {"GroupBoxClasseAffectee", "TGroupBox", "PanelFamilleOrientation", Aligner(alBottom, 70), {}, {}, clNone, 0, {}},
    {"LabelClassesAffectees", "TLabel", "GroupBoxClasseAffectee", Empiler(16, 8), {"", "  Classes affect\xC3\xA9" "es de la famille :"},
     TPoliceFiche(8, 1, "Arial")},
    {"LabelListeClasse", "TLabel", "GroupBoxClasseAffectee", Empiler(4, 8).Taille(TPlacement::Reste, 0)},
    {"PanelBouton", "TPanel", "PanelFamilleOrientation", Aligner(alBottom, 32), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ButtonSuppressionSelection", "TButton", "PanelBouton", EmpilerLigne(133, 4).Taille(180, 24),
     {"EcnFamilleDOrientationBtnSuppressionSelection", "Supprimer la s\xC3\xA9lection"}, {}, clNone, 0, {},
     {{"OnClick", "ButtonSuppressionSelectionClick"}}},
    // The levels as wide as their column, the selector taking the rest.
    {"PanelCentre", "TPanel", "PanelFamilleOrientation", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ListeFamille", "TLumStringList", "PanelCentre", EmpilerLigne().Taille(125, TPlacement::Reste), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "1"}, {"FixedRows", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
      {"ShowHint", "True"}},
     {{"SurAccederAuPremier", "ListeFamilleOrientationSurAccederAuPremier"},
      {"SurAvancer", "ListeFamilleOrientationSurAvancer"},
      {"SurSelection", "ListeFamilleOrientationSurSelection"},
      {"SurSuppression", "ListeFamilleOrientationSurSuppression"},
      {"SurAccederInfoFantome", "ListeFamilleOrientationSurAccederInfoFantome"},
      {"SurSauverPointeurs", "ListesSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListesSurRestaurerPointeurs"}}},
    {"PanelOption", "TPanel", "PanelCentre", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"SelectionOrientation", "TLumSelection", "PanelOption", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"SurRequetePassage", "SelectionOrientationSurRequetePassage"},
      {"SurPassageVersDestination", "SelectionOrientationSurPassageVersDestination"},
      {"SurPassageVersOrigine", "SelectionOrientationSurPassageVersOrigine"},
      {"SurSuppressionOrigine", "SelectionOrientationSurSuppressionOrigine"},
      {"SurSuppressionDestination", "SelectionOrientationSurSuppressionDestination"},
      {"SurAccederInfoFantomeOrigine", "SelectionOrientationSurAccederInfoFantomeOrigine"},
      {"SurAccederInfoFantomeDestination", "SelectionOrientationSurAccederInfoFantomeDestination"}}},
    {"PanelCache", "TPanel", "PanelOption", Calculer("PlacerPanelCache", 0, 0, 1, 1), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
};

using FFO = TFicheFamilleOrientation;
// Maps the event names used in the description to member functions. The last entry is a placement
// function rather than an event: it is what Calculer("PlacerPanelCache", ...) refers to. Renaming
// a handler means changing the string on both sides.
const TGestionnairesFiche& GestionnairesFamilleOrientation() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeFamilleOrientationSurAccederAuPremier", &FFO::ListeFamilleOrientationSurAccederAuPremier},
      {"ListeFamilleOrientationSurAvancer", &FFO::ListeFamilleOrientationSurAvancer},
      {"ListeFamilleOrientationSurSelection", &FFO::ListeFamilleOrientationSurSelection},
      {"ListeFamilleOrientationSurSuppression", &FFO::ListeFamilleOrientationSurSuppression},
      {"ListeFamilleOrientationSurAccederInfoFantome", &FFO::ListeFamilleOrientationSurAccederInfoFantome},
      {"ListesSurSauverPointeurs", &FFO::ListesSurSauverPointeurs},
      {"ListesSurRestaurerPointeurs", &FFO::ListesSurRestaurerPointeurs},
      {"SelectionOrientationSurRequetePassage", &FFO::SelectionOrientationSurRequetePassage},
      {"SelectionOrientationSurPassageVersDestination", &FFO::SelectionOrientationSurPassageVersDestination},
      {"SelectionOrientationSurPassageVersOrigine", &FFO::SelectionOrientationSurPassageVersOrigine},
      {"SelectionOrientationSurSuppressionOrigine", &FFO::SelectionOrientationSurSuppressionOrigine},
      {"SelectionOrientationSurSuppressionDestination", &FFO::SelectionOrientationSurSuppressionDestination},
      {"ButtonSuppressionSelectionClick", &FFO::ButtonSuppressionSelectionClick},
      {"SelectionOrientationSurAccederInfoFantomeOrigine", &FFO::SelectionOrientationSurAccederInfoFantomeOrigine},
      {"SelectionOrientationSurAccederInfoFantomeDestination", &FFO::SelectionOrientationSurAccederInfoFantomeDestination},
      {"PanelFamilleOrientationResize", &FFO::PanelFamilleOrientationResize},
      PlaceurFiche<FFO>("PlacerPanelCache", [](FFO& f) { return f.PlacerPanelCache(); }),
  };
  return gestionnaires;
}

}  // namespace

// ---------------------------------------------------------------- rules

std::string RefusSuppressionNiveau(uint32_t niveau) {
  // The answer is the message itself: empty means the level may be deleted. Both tests look at the
  // current record, so they run inside SurReference, which works on the given level. The standard
  // level test comes first and its message wins when both apply.
  std::string refus;
  TableNiveau().SurReference(niveau, [&] {
    if (EstNiveauStandardCourant())
      refus = FoTexte("EcnFamilleDOrientationuNonSupprimable", "Ce niveau ne peut pas \xEAtre supprim\xE9.");
    else if (EstNiveauUtilise())
      refus = FoTexte("EcnParametreOrientationSupprImpossible", "Suppression impossible.") + "\r" +
              FoTexte("EcnFamilleDOrientationNiveauUtilise", "Ce niveau est utilis\xE9.");
    // The verdict travels through refus; this value is not used by the function.
    return true;
  });
  return refus;
}

std::string RefusDetachementOrientation(uint32_t orientation, uint32_t niveau) {
  // The search moves the current relation record, so the position is held for the length of the
  // function. A caller that goes on to delete the relation has to search for it again.
  TTableDomaine::TPosition position(TableRelationOrientationNiveau());
  // The search comes first because the usage test reads the relation it has just found. An
  // orientation that is not attached to the level gives an empty string, thus no refusal.
  if (!RechercherRelationOrientationNiveau(orientation, niveau) || !EstRelationOrientationNiveauUtilisee()) return {};
  return MessageSuppressionImpossible(orientation, "EcnFamilleDOrientationCetteOrientation",
                                      "Cette orientation est utilis\xE9" "e par un \xE9l\xE8ve de ce niveau.");
}

std::string RefusSuppressionOrientation(uint32_t orientation) {
  // SurReference hands back the callback's result, here whether the orientation is in use. This
  // test concerns the orientation as a whole, whereas RefusDetachementOrientation looks at its
  // link with one level.
  const bool utilisee = TableOrientation().SurReference(orientation, [] { return EstOrientationUtilisee(); });
  if (!utilisee) return {};
  return MessageSuppressionImpossible(orientation, "EcnFamilleDOrientationOrientationUtilisee", "Cette orientation est utilis\xE9" "e.");
}

void AttacherOrientationsNiveau(const std::vector<uint32_t>& orientations, uint32_t niveau) {
  if (niveau == 0) return;
  // A single orientation that is already attached ends the call here, before the assignment below
  // passes nature 0 for a link that may already have one.
  if (orientations.size() == 1) {
    TTableDomaine::TPosition position(TableRelationOrientationNiveau());
    if (RechercherRelationOrientationNiveau(orientations.front(), niveau)) return;
  }
  for (uint32_t o : orientations) AffecterRelationOrientationNiveau(o, niveau, 0);
}

// Returns the label and cycle widths of the full list, the cycle being the label less 65. With 10
// rows of 19, (10 + 1) * (19 + 1) = 220: a list 300 high gives 131 and 66, a list 200 high gives
// 124 and 59, which leaves 14 pixels for the scroll bar.
std::pair<int32_t, int32_t> LargeursColonnesOrientations(int32_t lignes, int32_t hauteurLigne, int32_t hauteurListe) {
  const int32_t libelle = (lignes + 1) * (hauteurLigne + 1) <= hauteurListe ? 131 : 124;
  return {libelle, libelle - 65};
}

// Each column counts for its width plus 2, on top of a fixed 4. One column of 120 gives 126; with
// 10 rows of 19 the rows need 10 * 22 = 220, so a list 200 high adds largeurBarre, for instance
// 126 + 16 = 142. Rows that fit exactly add nothing.
int32_t LargeurListeNiveaux(const std::vector<int32_t>& colonnes, int32_t lignes, int32_t hauteurLigne, int32_t hauteurListe,
                            int32_t largeurBarre) {
  int32_t largeur = 4;
  for (const int32_t c : colonnes) largeur += c + 2;
  return largeur + (lignes * (hauteurLigne + 3) > hauteurListe ? largeurBarre : 0);
}

// ---------------------------------------------------------------- the form

void EnregistrerFicheFamilleOrientation() {
  EnregistrerDescriptionFiche("FicheFamilleOrientation", DescriptionFamilleOrientation, GestionnairesFamilleOrientation());
}

TFicheFamilleOrientation::TFicheFamilleOrientation(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist only once the description has been built, so this comes before the lookups
  // below, which find them by the names given there.
  ConstruireFiche(*this, DescriptionFamilleOrientation, GestionnairesFamilleOrientation());
  PanelFamilleOrientation = &ControleFiche<TPanel>(*this, "PanelFamilleOrientation");
  ListeFamille = &ControleFiche<TLumStringList>(*this, "ListeFamille");
  SelectionOrientation = &ControleFiche<TLumSelection>(*this, "SelectionOrientation");
  LabelOrientation = &ControleFiche<TPanel>(*this, "LabelOrientation");
  PanelNiveaux = &ControleFiche<TPanel>(*this, "PanelNiveaux");
  PanelCache = &ControleFiche<TPanel>(*this, "PanelCache");
  PanelToutesLesOrientations = &ControleFiche<TPanel>(*this, "PanelToutesLesOrientations");
  LabelClassesAffectees = &ControleFiche<TLabel>(*this, "LabelClassesAffectees");
  LabelListeClasse = &ControleFiche<TLabel>(*this, "LabelListeClasse");
  ButtonSuppressionSelection = &ControleFiche<TButton>(*this, "ButtonSuppressionSelection");

  // The selector's up and down panel, its two all-or-nothing buttons and the double click
  // validation are switched off; items pass through the remaining buttons and the handlers named
  // in the description.
  TLumSelection& s = *SelectionOrientation;
  s.SetPanelUpDownVisible(false);
  s.SetValiderPassageSurDblClick(false);
  s.AvecRetaillage = false;
  s.BtnTous->SetVisible(false);
  s.BtnAucun->SetVisible(false);
  // In teacher mode the academy's list is covered and its title hidden.
  const bool professeur = EstModeProfesseur();
  PanelToutesLesOrientations->SetVisible(!professeur);
  PanelCache->SetVisible(professeur);
  ButtonSuppressionSelection->SetVisible(AvecDroitParametrerOrientation());
  // Fills Niveaux, which the search for the class's level below depends on.
  InitialiserListeFamilleOrientation();
  // Beside a student's orientation page: the level of its current class, and its current
  // orientation when that level offers it.
  uint32_t orientation = 0;
  if (FicheAffichageSaisieOrientation != nullptr && TableClasse().Xi()) {
    const uint32_t classe = TableClasse().NumeroCourant();
    // The class number is checked before its record is copied, and a class that is missing gives
    // level 0, which selects nothing.
    const uint32_t niveau = classe != 0 && TableClasse().Existe(classe) ? CopieArticle<TArticleClasse>(TableClasse(), classe).Niveau : 0;
    const auto it = std::find(Niveaux.begin(), Niveaux.end(), niveau);
    if (niveau != 0 && it != Niveaux.end()) {
      ListeFamille->AjouterLigneSelectionnee(int32_t(it - Niveaux.begin()) + 1);
      // Set together with the selected row, and before InitialiserSelectionOrientation, which
      // reads Niveau to fill the attached side.
      Niveau = niveau;
      TTableDomaine& o = TableOrientation();
      const uint32_t courante = o.Xi() ? o.NumeroCourant() : 0;
      // Held so that looking up the link does not leave the relation table on another record.
      TTableDomaine::TPosition position(TableRelationOrientationNiveau());
      if (courante != 0 && o.Existe(courante) && RechercherRelationOrientationNiveau(courante, niveau)) orientation = courante;
    }
  }
  // This call fills Orientations and both sides of the selector. It has to follow the choice of
  // Niveau and precede the selection of the orientation, whose line is its index in Orientations
  // plus 1.
  InitialiserSelectionOrientation();
  if (orientation != 0) {
    const auto it = std::find(Orientations.begin(), Orientations.end(), orientation);
    if (it != Orientations.end()) SelectionOrientation->ListeOrigine()->AjouterLigneSelectionnee(int32_t(it - Orientations.begin()) + 1);
  }
  AfficherTitresNiveau();
}

TRect TFicheFamilleOrientation::PlacerPanelCache() {
  // The selector less the attached orientations' side: the pass buttons and the academy's list.
  // Everything left of the attached orientations' side.
  const TLumSelection& s = *SelectionOrientation;
  // The attached list may sit inside panels of the selector. The climb stops at the ancestor
  // placed directly in the selector, because Left() is relative to the parent and only that
  // ancestor's value is measured from the selector's edge. If none is found, the cover takes the
  // full width.
  const TControl* attachees = s.ListeDestination();
  while (attachees != nullptr && attachees->Parent() != &s) attachees = attachees->Parent();
  const int32_t largeur = attachees != nullptr ? attachees->Left() : s.Width();
  return Bounds(s.Left(), s.Top(), std::max(largeur, 0), s.Height());
}

// Ranks count from 1, so rank 1 is Orientations[0]. Rank 0 or a rank past the end gives 0, which
// callers treat as no orientation.
uint32_t TFicheFamilleOrientation::OrientationDeRang(uint32_t rang) const {
  return rang >= 1 && rang <= Orientations.size() ? Orientations[rang - 1] : 0;
}

// Goes from a grid row to a record number in two steps: the row less the fixed rows indexes the
// side's element array, and the rank found there indexes Orientations. With 2 fixed rows, row 4 is
// element 2 of the full list. Fixed rows and rows past the end give 0. A list other than the
// origin one is read as the destination.
uint32_t TFicheFamilleOrientation::OrientationDeLigne(TLumStringList* l, int32_t row) const {
  const TypeTableauIndices& e = l == SelectionOrientation->ListeOrigine() ? SelectionOrientation->ElementsOrigine()
                                                                           : SelectionOrientation->ElementsDestination();
  const int32_t i = row - l->FixedRows();
  return i >= 0 && uint32_t(i) < e.nombre ? OrientationDeRang(e.valeurs[i]) : 0;
}

void TFicheFamilleOrientation::InitialiserListeFamilleOrientation() {
  const bool droit = AvecDroitParametrerOrientation();
  ListeFamille->SetLumOptions(droit ? TLumOptions(AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  // The one fixed row here is the creation row, not a title, since the title is a separate panel.
  // It disappears without the setup right and in teacher mode, so row numbers must be turned into
  // indexes through FixedRows().
  ListeFamille->SetFixedRows(EstModeProfesseur() || !droit ? 0 : 1);
  ListeFamille->SupprimerColonnes();
  ListeFamille->AjouterColonne(
      "0", 120, nullptr,
      PeintreCreationListeSelection([] { return FoTexte("EcnFamilleDOrientationNouveau", "Nouveau"); }),
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const int32_t i = row - l->FixedRows();
        if (i >= 0 && size_t(i) < Niveaux.size()) FoPeindreTexte(l, r, DonnerNomNiveauDeReference(Niveaux[size_t(i)], false));
      },
      droit ? TEditeurColonne([this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& t, bool& c) {
        SaisirNomNiveau(l, col, row, t, c);
      })
            : TEditeurColonne(),
      "");
  ActualiserListeFamilleOrientation();
}

void TFicheFamilleOrientation::ActualiserListeFamilleOrientation() {
  // The blank level, first in name order, is not listed.
  Niveaux = TableNiveau().Numeros(2);
  if (!Niveaux.empty()) Niveaux.erase(Niveaux.begin());
  // Follows the refill of Niveaux, as the painter and the selection handler index that vector by
  // row. The width comes next because the row count decides whether a scroll bar is allowed for.
  ListeFamille->DefinirNombreLignes(int32_t(Niveaux.size()), 1, 0);
  AjusterLargeurNiveaux();
  ListeFamille->InvaliderListe();
}

void TFicheFamilleOrientation::AjusterLargeurNiveaux() {
  // ReplacerControles can resize the panel, whose resize handler calls this method again. The flag
  // makes that inner call return at once instead of looping.
  if (ajustement_) return;
  // As wide as its column (with a scroll bar once laid out and too short for its rows); the title
  // above it follows.
  const int32_t hauteur = ListeFamille->Height();
  const int32_t largeur = LargeurListeNiveaux({ListeFamille->DonnerLargeurColonne(1)}, ListeFamille->RowCount(),
                                              ListeFamille->DefaultRowHeight(), hauteur > 0 ? hauteur : 1 << 20);
  // Leaving early when nothing changes spares a new layout at each resize.
  if (largeur == ListeFamille->Width()) return;
  TGardeDrapeau garde(ajustement_);
  DefinirTailleEmpilee(*this, *ListeFamille, largeur, TPlacement::Reste);
  DefinirTailleEmpilee(*this, *PanelNiveaux, largeur, 21);
  ReplacerControles(*this);
}

// The page's height decides whether the levels need a scroll bar, so the width is worked out again
// at each resize.
void TFicheFamilleOrientation::PanelFamilleOrientationResize(TComponent*) { AjusterLargeurNiveaux(); }

void TFicheFamilleOrientation::AfficherTitresNiveau() {
  // Existence is checked as well as 0, so a level that is no longer in the table falls back to the
  // neutral titles.
  if (Niveau != 0 && TableNiveau().Existe(Niveau)) {
    const std::string nom = DonnerNomNiveauDeReference(Niveau, true);
    // The translated text and the level's name are joined in the base's encoding and converted
    // once, as a whole.
    LabelOrientation->SetCaption(TexteBaseVersEcran(FoTexte("EcnFamilleDOrientationOrientationsDe", "Orientations de ") + nom));
    LabelListeClasse->SetCaption(TexteBaseVersEcran(DonnerClassesDuNiveau(Niveau)));
    LabelClassesAffectees->SetCaption(
        TexteBaseVersEcran(FoTexte("EcnFamilleDOrientationClassesAffectees", "  Classes affect\xE9" "es de ") + nom + " :"));
  } else {
    LabelOrientation->SetCaption(TexteCleVersEcran("EcnFamilleDOrientationOrientationsDuNiveau", "Orientations du niveau"));
    LabelListeClasse->SetCaption("");
    LabelClassesAffectees->SetCaption("");
  }
  // The labels take the size of their new texts.
  ReplacerControles(*this);
}

void TFicheFamilleOrientation::InitialiserSelectionOrientation() {
  const bool droit = AvecDroitParametrerOrientation();
  TLumSelection& s = *SelectionOrientation;
  s.BtnEnlever->SetVisible(true);
  TLumStringList& toutes = *s.ListeOrigine();
  TLumStringList& attachees = *s.ListeDestination();
  // Creation is offered on the full list alone: a new orientation is created there and then
  // attached. Without the right, neither side accepts a selection.
  toutes.SetLumOptions(droit ? TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification) : TLumOptions(SansSelection));
  attachees.SetLumOptions(droit ? TLumOptions(AvecMultiSelec | AvecSuppression | AvecModification) : TLumOptions(SansSelection));
  ActualiserSelectionOrientation();
}

// Rebuilds the selector from the tables: columns, fixed rows, then elements. Every edit of an
// orientation or a link ends here, so ranks and rows read earlier no longer hold once it returns;
// turn them into record numbers first.
void TFicheFamilleOrientation::ActualiserSelectionOrientation() {
  const bool droit = AvecDroitParametrerOrientation();
  TLumSelection& s = *SelectionOrientation;
  Orientations = TableOrientation().Numeros(2);
  // Emptied along with the refill of Orientations, since the old elements are ranks into the
  // previous order.
  s.Vider();
  TLumStringList& toutes = *s.ListeOrigine();
  TLumStringList& attachees = *s.ListeDestination();
  // Shared by both sides, as OrientationDeLigne works out from the list which element array to
  // read. The column painters keep their own copy because they run long after this function has
  // returned.
  const auto cycle = [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
    const uint32_t o = OrientationDeLigne(l, row);
    if (o != 0) FoPeindreTexte(l, r, DonnerLibelleCycle(CopieArticle<TArticleOrientation>(TableOrientation(), o).Type));
  };
  // All the orientations: the label in bold, grey for those already attached to the level.
  // The label column narrower once the rows need the scroll bar.
  const auto [largeurLibelle, largeurCycle] =
      LargeursColonnesOrientations(int32_t(Orientations.size()) + toutes.FixedRows(), toutes.DefaultRowHeight(),
                                   toutes.Height() > 0 ? toutes.Height() : 1 << 20);
  toutes.AjouterColonne(
      "1", largeurLibelle, FoTitre("EcnLstSelectionLibelleOr", "Libell\xE9"),
      PeintreCreationListeSelection([this] { return LibelleEnAttente; }),
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
        const uint32_t o = OrientationDeLigne(l, row);
        if (o == 0) return;
        // The link is looked up for each row drawn, within a held position so that painting does
        // not move the current relation. Without a level nothing is grey.
        const bool attachee = Niveau != 0 && [&] {
          TTableDomaine::TPosition position(TableRelationOrientationNiveau());
          return RechercherRelationOrientationNiveau(o, Niveau);
        }();
        // A selected row keeps its selection colour even when attached, so that it stays readable.
        if (attachee && !(etat & gdSelected)) l->Canvas().Font.Color = clGray;
        FoPeindreTexte(l, r, DonnerLibelleOrientationDeReference(o), true);
      },
      droit ? TEditeurColonne([this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& t, bool& c) {
        SaisirLibelleOrientation(l, col, row, t, c);
      })
            : TEditeurColonne(),
      "");
  toutes.AjouterColonne("2", largeurCycle, FoTitre("EcnLstSelectionCycleOr", "Cycle"), nullptr, cycle,
                        droit ? TEditeurColonne([this](TLumStringList* l, int32_t, int32_t row, TypeToucheDeValidation&, bool& c) {
                          // Nothing is typed in this column: the edit ends at once and a list of
                          // cycles is opened instead.
                          c = false;
                          SaisirCycle(l, row);
                        })
                              : TEditeurColonne(),
                        "");
  // Gives the attached side its grey background in the label and cycle columns. It has to run
  // before the text is drawn, since it fills the whole cell, and it leaves selected rows to the
  // list's own colour.
  const auto grise = [](TLumStringList* l, TRect& r, TListLumDrawState etat) {
    if (etat & gdSelected) return;
    l->Canvas().Brush.Color = TColor(0xE2E2E2);
    l->Canvas().FillRect(r);
  };
  attachees.AjouterColonne(
      "1", 131, FoTitre("EcnLstSelectionLibelleOr", "Libell\xE9"), nullptr,
      [this, grise](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
        const uint32_t o = OrientationDeLigne(l, row);
        if (o == 0) return;
        grise(l, r, etat);
        FoPeindreTexte(l, r, DonnerLibelleOrientationDeReference(o));
      },
      nullptr, "");
  attachees.AjouterColonne(
      "2", 66, FoTitre("EcnLstSelectionCycleOr", "Cycle"), nullptr,
      [cycle, grise](TLumStringList* l, int32_t c, int32_t row, TRect& r, TListLumDrawState etat) {
        grise(l, r, etat);
        cycle(l, c, row, r, etat);
      },
      nullptr, "");
  attachees.AjouterColonne(
      "3", 95, FoTitre("EcnLstSelectionNatureOr", "Nature"), nullptr,
      [this](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const uint32_t o = OrientationDeLigne(l, row);
        TTableDomaine::TPosition position(TableRelationOrientationNiveau());
        // The test on o comes first, so a row without an orientation makes no search. After a
        // successful search the relation found is the current one, which the next line reads.
        if (o == 0 || !RechercherRelationOrientationNiveau(o, Niveau)) return;
        const uint32_t nature = RelationOrientationNiveauCourante().Nature;
        // A link whose nature is not in the table, such as one attached without a choice, leaves
        // the cell blank.
        if (TableNature().Existe(nature))
          FoPeindreTexte(l, r, CopieArticle<TArticleNatureOrientation>(TableNature(), nature).Libelle.Lire());
      },
      droit ? TEditeurColonne([this](TLumStringList* l, int32_t, int32_t row, TypeToucheDeValidation&, bool& c) {
        c = false;
        SaisirNature(l, row);
      })
            : TEditeurColonne(),
      "");
  // The fixed rows drop to 0 before the row counts are raised, so that there are at no moment more
  // fixed rows than rows. On the full list the second fixed row is the creation row under the
  // title, present with the setup right outside teacher mode.
  toutes.SetFixedRows(0);
  attachees.SetFixedRows(0);
  toutes.SetRowCount(std::max(toutes.RowCount(), 2));
  toutes.SetFixedRows(droit && !EstModeProfesseur() ? 2 : 1);
  attachees.SetRowCount(std::max(attachees.RowCount(), 1));
  attachees.SetFixedRows(1);
  for (uint32_t rang = 1; rang <= Orientations.size(); ++rang) {
    // Each orientation goes to the full side, and again to the attached side when the level has
    // it. An attached orientation is therefore on both sides, greyed on the first.
    s.AjouterElement(rang, false);
    if (Niveau != 0) {
      TTableDomaine::TPosition position(TableRelationOrientationNiveau());
      if (RechercherRelationOrientationNiveau(Orientations[rang - 1], Niveau)) s.AjouterElement(rang, true);
    }
  }
  s.MettreAJour();
  s.DisposerControles();
  s.Invalidate();
}

// Starts a walk over the levels: rang_ becomes the data row of the first cell and its record is
// read. Fixed rows give a negative rank and are turned down before the vector is indexed.
bool TFicheFamilleOrientation::ListeFamilleOrientationSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  rang_ = c.Y - l->FixedRows();
  return rang_ >= 0 && size_t(rang_) < Niveaux.size() && TableNiveau().Existe(Niveaux[size_t(rang_)]) &&
         LireArticleXi(TableNiveau().Xi(), Niveaux[size_t(rang_)]);
}
// Goes on from the rank left by ListeFamilleOrientationSurAccederAuPremier, so it has a meaning
// only after that call.
bool TFicheFamilleOrientation::ListeFamilleOrientationSurAvancer(TLumCustomAbstractList*, TListCoord) {
  ++rang_;
  return size_t(rang_) < Niveaux.size() && LireArticleXi(TableNiveau().Xi(), Niveaux[size_t(rang_)]);
}
void TFicheFamilleOrientation::ListeFamilleOrientationSurSelection(TLumCustomAbstractList* l) {
  // A level counts as chosen only when exactly one line is selected; none or several give Niveau
  // 0, which empties the attached side and restores the neutral titles.
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  Niveau = ligne > 0 && size_t(ligne) <= Niveaux.size() ? Niveaux[size_t(ligne - 1)] : 0;
  // The selections are lines, and the attached side is about to change with the level, so they are
  // dropped before the refill.
  SelectionOrientation->ListeOrigine()->ViderSelection();
  SelectionOrientation->ListeDestination()->ViderSelection();
  AfficherTitresNiveau();
  ActualiserSelectionOrientation();
}
std::string TFicheFamilleOrientation::ListeFamilleOrientationSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  return Niveau != 0 ? TexteBaseVersEcran(DonnerNomNiveauDeReference(Niveau, false)) : std::string();
}
// Saving and restoring work as a stack: each push here needs its pop in
// ListesSurRestaurerPointeurs, or later restores would take the wrong positions.
void TFicheFamilleOrientation::ListesSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionsBase(); }
void TFicheFamilleOrientation::ListesSurRestaurerPointeurs(TLumCustomAbstractList*) { DepilerPositionsBase(); }

// One editor serves two cases, told apart by the list's mode: on the creation row it creates a
// level, elsewhere it renames the level of the row. Text goes to the screen encoding for typing
// and returns to the base's encoding, trimmed, before it is stored.
void TFicheFamilleOrientation::SaisirNomNiveau(TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                               bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  uint32_t niveau = 0;
  std::string texte;
  if (!creation) {
    const int32_t i = row - l->FixedRows();
    if (i < 0 || size_t(i) >= Niveaux.size()) return;
    niveau = Niveaux[size_t(i)];
    // Only levels for which this test is not 0 can be renamed; the others are refused before the
    // cell opens.
    if (EstNiveauUtilisateur(niveau) == 0) {
      FoSignaler(FoTexte("EcnFamilleDOrientationNiveauNonModifiable", "Ce niveau ne peut pas \xEAtre modifi\xE9."));
      return;
    }
    texte = TexteBaseVersEcran(DonnerNomNiveauDeReference(niveau, false));
  }
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 10, true, true, nullptr, touche, texte)) return;
  const std::string nom = FoRogner(TexteEcranVersBase(texte));
  bool fait = false;
  if (creation)
    fait = !nom.empty() && CreerNiveau(nom, 1);
  else
    fait = !nom.empty() && TableNiveau().SurReference(niveau, [&] { return ModifierNomNiveau(nom); });
  if (!fait) {
    Bip();
    FoSignaler(FoTexte("EcnParametreLibelleDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste."));
  }
  // Refreshed after a failure too, so the list shows the names held in the base. The titles follow
  // because the renamed level may be the one selected.
  ActualiserListeFamilleOrientation();
  AfficherTitresNiveau();
}

void TFicheFamilleOrientation::ListeFamilleOrientationSurSuppression(TLumCustomAbstractList*) {
  if (Niveau != 0) {
    const std::string refus = RefusSuppressionNiveau(Niveau);
    if (!refus.empty()) {
      FoSignaler(refus);
    } else if (FoConfirmer(FoTexte("EcnFamilleDOrientationConfirmerSuppressionNiveau", "Voulez-vous supprimer ce niveau ?"))) {
      // SupprimerNiveau takes no argument and acts on the current record, which SurReference sets.
      TableNiveau().SurReference(Niveau, [] { return SupprimerNiveau(); });
      ListeFamille->ViderSelection();
      // Cleared before the refreshes below, which would otherwise look for links of a level that
      // has just been deleted.
      Niveau = 0;
    }
  }
  ActualiserListeFamilleOrientation();
  AfficherTitresNiveau();
  ActualiserSelectionOrientation();
}

// A label typed on the creation row waits for its cycle: the orientation is created only once a
// cycle is chosen. On an existing orientation the label is renamed.
void TFicheFamilleOrientation::SaisirLibelleOrientation(TLumStringList* l, int32_t col, int32_t row,
                                                        TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  const uint32_t orientation = creation ? 0 : OrientationDeLigne(l, row);
  if (!creation && orientation == 0) return;
  std::string texte = creation ? std::string() : TexteBaseVersEcran(DonnerLibelleOrientationDeReference(orientation));
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 12, true, true, nullptr, touche, texte)) return;
  const std::string libelle = FoRogner(TexteEcranVersBase(texte));
  bool fait = true;
  if (creation) {
    // Leaves before the guard exists: an empty label asks for no cycle and changes nothing.
    if (libelle.empty()) return;
    // The label waits on the creation row while its cycle is chosen.
    struct TGardeAttente {
      TFicheFamilleOrientation& f;
      TLumStringList* liste;
      ~TGardeAttente() {
        f.LibelleEnAttente.clear();
        liste->InvaliderListe();
      }
    } garde{*this, l};
    LibelleEnAttente = libelle;
    l->InvaliderListe();
    // The chosen number is read before the table of choices is released on the next line.
    // Abandoning the choice leaves fait true, so no duplicate message appears.
    if (ChoisirCycle(l)) fait = CreerOrientation(libelle, uint8_t(DonnerNumeroSecondeSelection()));
    LibererTableSecondeSelection();
  } else if (libelle != DonnerLibelleOrientationDeReference(orientation)) {
    fait = TableOrientation().SurReference(orientation, [&] {
      // The whole record is copied, one field changed and the copy handed back, so its other
      // fields keep their values.
      TArticleOrientation a = OrientationCourante();
      a.Libelle.Ecrire(libelle);
      return ModifierOrientationCourante(a);
    });
  }
  if (!fait) {
    Bip();
    FoSignaler(FoTexte("EcnLstSelectionLibelleDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste."));
  }
  ActualiserSelectionOrientation();
}

// Changes the cycle of an existing orientation. The orientation's number is taken before the
// choice opens, and the table of choices is released whether or not something was chosen.
void TFicheFamilleOrientation::SaisirCycle(TLumStringList* l, int32_t row) {
  const uint32_t orientation = OrientationDeLigne(l, row);
  if (orientation == 0) return;
  if (ChoisirCycle(l)) {
    const uint8_t cycle = uint8_t(DonnerNumeroSecondeSelection());
    TableOrientation().SurReference(orientation, [cycle] {
      TArticleOrientation a = OrientationCourante();
      a.Type = cycle;
      return ModifierOrientationCourante(a);
    });
  }
  LibererTableSecondeSelection();
  ActualiserSelectionOrientation();
  AfficherTitresNiveau();
}

// The nature belongs to the link between the orientation and the level, not to the orientation, so
// the same orientation may have another nature at another level. Without a level no choice is
// opened.
void TFicheFamilleOrientation::SaisirNature(TLumStringList* l, int32_t row) {
  const uint32_t orientation = OrientationDeLigne(l, row);
  if (orientation != 0 && Niveau != 0 && ChoisirNatureOrientation(l))
    AffecterRelationOrientationNiveau(orientation, Niveau, DonnerNumeroSecondeSelection());
  LibererTableSecondeSelection();
  ActualiserSelectionOrientation();
}

// Decides whether a pass between the sides may start; Element is a rank. Without a level it is
// refused. The search for an existing link is made only for one line selected in the full list and
// none among the attached, so taking items back out is not blocked by it.
bool TFicheFamilleOrientation::SelectionOrientationSurRequetePassage(TComponent*, uint32_t Element) {
  if (Niveau == 0) return false;
  // One orientation already attached, selected alone among all: nothing to pass.
  TLumStringList& toutes = *SelectionOrientation->ListeOrigine();
  if (toutes.DonnerNombreLignesSelectionnees() == 1 && SelectionOrientation->ListeDestination()->DonnerNombreLignesSelectionnees() == 0) {
    const uint32_t o = OrientationDeRang(Element);
    TTableDomaine::TPosition position(TableRelationOrientationNiveau());
    if (o != 0 && RechercherRelationOrientationNiveau(o, Niveau)) return false;
  }
  return true;
}

// The ranks become record numbers before anything is attached, and ranks that match no orientation
// are left out. The refresh comes last because it rebuilds the vector the ranks point into.
void TFicheFamilleOrientation::SelectionOrientationSurPassageVersDestination(TComponent*, const TypeTableauIndices& Elements) {
  std::vector<uint32_t> orientations;
  for (uint32_t i = 0; i < Elements.nombre; ++i)
    if (const uint32_t o = OrientationDeRang(Elements.valeurs[i])) orientations.push_back(o);
  AttacherOrientationsNiveau(orientations, Niveau);
  ActualiserSelectionOrientation();
}

void TFicheFamilleOrientation::SelectionOrientationSurPassageVersOrigine(TComponent*, const TypeTableauIndices& Elements) {
  // Each orientation is judged separately: a refusal is shown and the loop goes on to the next.
  // Orientations stays as it is until the refresh after the loop, so the remaining ranks hold.
  for (uint32_t i = 0; i < Elements.nombre && Niveau != 0; ++i) {
    const uint32_t o = OrientationDeRang(Elements.valeurs[i]);
    if (o == 0) continue;
    const std::string refus = RefusDetachementOrientation(o, Niveau);
    if (!refus.empty()) {
      FoSignaler(refus);
      continue;
    }
    // The link is searched for again because the refusal test made its own search within a held
    // position, and the deletion acts on the current relation.
    if (RechercherRelationOrientationNiveau(o, Niveau)) SupprimerRelationOrientationNiveauCourante();
  }
  ActualiserSelectionOrientation();
}

// The Delete key among the attached orientations detaches the current one after a question.
void TFicheFamilleOrientation::SelectionOrientationSurSuppressionDestination(TComponent*) {
  TLumStringList& attachees = *SelectionOrientation->ListeDestination();
  // With several lines selected, only the first is handled.
  const int32_t ligne = attachees.DonnerNombreLignesSelectionnees() > 0 ? attachees.DonnerLigneSelectionnee(1) : 0;
  const uint32_t o = ligne > 0 ? OrientationDeLigne(&attachees, ligne - 1 + attachees.FixedRows()) : 0;
  if (o != 0 && Niveau != 0) {
    const std::string refus = RefusDetachementOrientation(o, Niveau);
    if (!refus.empty()) {
      FoSignaler(refus);
    } else if (FoConfirmer(FoTexte("EcnFamilleDOrientationConfirmerSuppressionOrientationDuNiveau",
                                   "Voulez-vous retirer cette orientation du niveau") +
                           " " + DonnerNomNiveauDeReference(Niveau, true) + "?") &&
               RechercherRelationOrientationNiveau(o, Niveau)) {
      SupprimerRelationOrientationNiveauCourante();
    }
  }
  ActualiserSelectionOrientation();
}

// The full label is given as the hint, for labels wider than their column; title and creation rows
// have no orientation and give an empty text.
std::string TFicheFamilleOrientation::SelectionOrientationSurAccederInfoFantomeOrigine(TComponent*, int32_t, int32_t ARow) {
  const uint32_t o = OrientationDeLigne(SelectionOrientation->ListeOrigine(), ARow);
  return o != 0 ? TexteBaseVersEcran(DonnerLibelleOrientationDeReference(o)) : std::string();
}
std::string TFicheFamilleOrientation::SelectionOrientationSurAccederInfoFantomeDestination(TComponent*, int32_t, int32_t ARow) {
  const uint32_t o = OrientationDeLigne(SelectionOrientation->ListeDestination(), ARow);
  return o != 0 ? TexteBaseVersEcran(DonnerLibelleOrientationDeReference(o)) : std::string();
}

void TFicheFamilleOrientation::SelectionOrientationSurSuppressionOrigine(TComponent*) { SupprimerOrientationSelectionnee(); }
void TFicheFamilleOrientation::ButtonSuppressionSelectionClick(TComponent*) { SupprimerOrientationSelectionnee(); }

// Deletes the orientation itself, unlike the attached side, where only the link goes. The Delete
// key on the full list and the button both come here, and the first selected line alone is
// handled.
void TFicheFamilleOrientation::SupprimerOrientationSelectionnee() {
  TLumStringList& toutes = *SelectionOrientation->ListeOrigine();
  const int32_t ligne = toutes.DonnerNombreLignesSelectionnees() > 0 ? toutes.DonnerLigneSelectionnee(1) : 0;
  const uint32_t o = ligne > 0 ? OrientationDeLigne(&toutes, ligne - 1 + toutes.FixedRows()) : 0;
  if (o != 0) {
    const std::string refus = RefusSuppressionOrientation(o);
    if (!refus.empty())
      FoSignaler(refus);
    else if (FoConfirmer(FoTexte("EcnFamilleDOrientationConfirmerSuppressionOrientation", "Voulez-vous supprimer cette orientation ?")))
      SupprimerOrientation(TableOrientation().DonnerIdent(o));
  }
  // The selection is a line number, which may fall on another orientation after the refill, so it
  // is dropped even when the deletion was refused or declined.
  toutes.ViderSelection();
  ActualiserSelectionOrientation();
}

}  // namespace korvale
