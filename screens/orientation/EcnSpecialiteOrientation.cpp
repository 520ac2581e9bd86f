/*
 * Runs three linked lists: the chosen orientation decides the specialities shown, and the selected
 * specialities decide the options shown. Each selection handler empties the lists that depend on
 * it, refills them and rewrites the captions. While a list is painted, its row callbacks put the
 * row's number in dessinee_ and the column painters read it there; the save and restore handlers
 * keep that state and the table cursors intact. Edits go straight to the base.
 * AccrocherSpecialitesOrientation docks the screen's panel in a host, and
 * RendreSpecialitesOrientation takes it back and queues the form for release.
 */
#include "screens/orientation/EcnSpecialiteOrientation.h"

#include <algorithm>
#include <tuple>

#include "database/xi/Xi.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "screens/orientation/KorOptionsOrientation.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheSpecialiteOrientation* FicheSpecialiteOrientation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSpecialiteOrientation);

namespace {

constexpr int32_t LongueurLibelleSpecialite = 40;

// Starting values for the three lists. The InitialiserListe methods later set the fixed rows of
// the speciality and option lists, which depend on the user's right.
const TLigneFiche::TPaires ProprietesListes = {
    {"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}};

// The save and restore handlers are common to the three lists because they share rang_, dessinee_
// and the table cursors. The first and advance handlers can be the same method when it finds the
// row from its coordinates alone.
TLigneFiche::TPaires Evenements(const char* premier, const char* avancer, const char* selection) {
  return {{"SurAccederAuPremier", premier},
          {"SurAvancer", avancer},
          {"SurSelection", selection},
          {"SurSauverPointeurs", "ListesSurSauverPointeurs"},
          {"SurRestaurerPointeurs", "ListesSurRestaurerPointeurs"}};
}

// A yellow title over a list.
TLigneFiche Titre(const char* nom, const char* parent, TLibelleFiche libelle) {
  return {nom, "TLumPanel", parent, Empiler(0, 0).Taille(TPlacement::Reste, 25), libelle, TPoliceFiche(9, fsBold, "Arial"),
          clYellow, 0, {{"BevelOuter", "bvNone"}}};
}

// A column of the screen: a panel `largeur` wide holding a title and its list.
TLigneFiche Colonne(const char* nom, int32_t largeur) {
  return {nom, "TPanel", "PanelListes", EmpilerLigne(5, 5).Taille(largeur, TPlacement::Reste), {}, {}, clNone, 0,
          {{"BevelOuter", "bvNone"}}};
}

// Built once, at the first call. Names must match the lookups in the constructor and the entries
// of GestionnairesSpecialiteOrientation. The column panels take 165 + 335 + 250 = 750 pixels of
// the 775 of client width, which leaves 25 for spacing; widening a column means checking that sum.
const TDescriptionFiche& DescriptionSpecialiteOrientation() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheSpecialiteOrientation", "TForm", "", Bornes(0, 0, 790, 440),
         {"EcnSpecialiteOrientationTitre", "Sp\xC3\xA9" "cialit\xC3\xA9s des orientations"}, TPoliceFiche(8, 0, "Arial"),
         clNone, 0, {{"BorderStyle", "bsSingle"}, {"ClientWidth", "775"}, {"ClientHeight", "407"}}},
        {"PanelSpecialites", "TPanel", "", Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}}},
        {"PanelListes", "TPanel", "PanelSpecialites", Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
         clNone, 0, {{"BevelOuter", "bvNone"}}},
        Colonne("PanelColonneOrientation", 165),
        Titre("LumPanel2", "PanelColonneOrientation", {"EcnSpecialiteOrientationOrientations", "Orientations"}),
        {"ListeOrientation", "TLumStringList", "PanelColonneOrientation",
         Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
         ProprietesListes,
         Evenements("ListeOrientationSurAccederAuPremier", "ListeOrientationSurAvancer", "ListeOrientationSurSelection")},
        Colonne("PanelColonneSpecialite", 335),
        Titre("PanelSpecialite", "PanelColonneSpecialite", {"", "Sp\xC3\xA9" "cialit\xC3\xA9s de "}),
        {"ListeSpecialite", "TLumStringList", "PanelColonneSpecialite",
         Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
         [] {
           // Works on a copy, so the hint is turned on for this list and not for the two others.
           // Its text comes from ListeSpecialiteSurAccederInfoFantome.
           TLigneFiche::TPaires p = ProprietesListes;
           p.push_back({"ShowLumHint", "True"});
           return p;
         }(),
         [] {
           TLigneFiche::TPaires e =
               Evenements("ListeSpecialiteSurAvancer", "ListeSpecialiteSurAvancer", "ListeSpecialiteSurSelection");
           e.push_back({"SurAccederInfoFantome", "ListeSpecialiteSurAccederInfoFantome"});
           e.push_back({"SurSuppression", "ListeSpecialiteSurSuppression"});
           return e;
         }()},
        Colonne("PanelColonneOption", 250),
        Titre("PanelOption", "PanelColonneOption", {}),
        {"LabelOption", "TLabel", "PanelOption", Empiler(4, 0).Centrer(), {"", "Options de "},
         TPoliceFiche(9, fsBold, "Arial")},
        {"ListeOption", "TLumStringList", "PanelColonneOption", Empiler(4, 0).Taille(TPlacement::Reste, TPlacement::Reste),
         {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0, ProprietesListes,
         [] {
           TLigneFiche::TPaires e = Evenements("ListeOptionSurAvancer", "ListeOptionSurAvancer", "ListeOptionSurSelection");
           e.push_back({"OnMouseMove", "ListeOptionMouseMove"});
           return e;
         }()},
        // Laid over the list's first row (the creation row), which it stands for: inside the list.
        {"PanelModifier", "TLumPanel", "ListeOption", Calculer("PlacerPanelModifier", 0, 0, 250, 20),
         {"EcnSpecialiteOptionModifier", "Modifier"}, TPoliceFiche(8, fsBold, "Arial"), clAqua, 0,
         {{"BevelOuter", "bvRaised"},
          {"BevelInner", "bvRaised"},
          {"BevelOuterShadowColor", "clBlack"},
          {"BevelOuterLightColor", "$E3E3E3"},
          {"FontColor", "clNavy"}},
         {{"OnClick", "PanelModifierClick"}}},
        {"PanelBoutons", "TPanel", "PanelSpecialites", Empiler(0, 0).Taille(TPlacement::Reste, 36), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}}},
        {"BtnMultiSelection", "TButton", "PanelBoutons", EmpilerLigne(5, 5).Taille(400, TPlacement::Reste),
         {"EcnSpecialiteOrientationBtnSecteur", "Affecter un secteur aux sp\xC3\xA9" "cialit\xC3\xA9s s\xC3\xA9lectionn\xC3\xA9" "es"},
         TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"Enabled", "False"}}, {{"OnClick", "BtnMultiSelectionClick"}}},
        {"ButtonSuppressionSpecialite", "TButton", "PanelBoutons", EmpilerLigne(5, 5).Taille(355, TPlacement::Reste),
         {"EcnSpecialiteOrientationBtnSupprimerSpecialite", "Supprimer les sp\xC3\xA9" "cialit\xC3\xA9s s\xC3\xA9lectionn\xC3\xA9" "es"},
         TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"Enabled", "False"}}, {{"OnClick", "ButtonSuppressionSpecialiteClick"}}},
    };
    return d;
  }();
  return description;
}

using FSO = TFicheSpecialiteOrientation;
// Ties the names used in the description to methods. PlacerPanelModifier goes through PlaceurFiche
// because it computes a rectangle rather than handling an event.
const TGestionnairesFiche& GestionnairesSpecialiteOrientation() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListesSurSauverPointeurs", &FSO::ListesSurSauverPointeurs},
      {"ListesSurRestaurerPointeurs", &FSO::ListesSurRestaurerPointeurs},
      {"ListeOrientationSurAccederAuPremier", &FSO::ListeOrientationSurAccederAuPremier},
      {"ListeOrientationSurAvancer", &FSO::ListeOrientationSurAvancer},
      {"ListeOrientationSurSelection", &FSO::ListeOrientationSurSelection},
      {"ListeSpecialiteSurAvancer", &FSO::ListeSpecialiteSurAvancer},
      {"ListeSpecialiteSurAccederInfoFantome", &FSO::ListeSpecialiteSurAccederInfoFantome},
      {"ListeSpecialiteSurSelection", &FSO::ListeSpecialiteSurSelection},
      {"ListeSpecialiteSurSuppression", &FSO::ListeSpecialiteSurSuppression},
      {"ListeOptionSurAvancer", &FSO::ListeOptionSurAvancer},
      {"ListeOptionSurSelection", &FSO::ListeOptionSurSelection},
      {"ListeOptionMouseMove", &FSO::ListeOptionMouseMove},
      {"BtnMultiSelectionClick", &FSO::BtnMultiSelectionClick},
      {"PanelModifierClick", &FSO::PanelModifierClick},
      PlaceurFiche<FSO>("PlacerPanelModifier", [](FSO& f) { return f.PlacerPanelModifier(); }),
      {"ButtonSuppressionSpecialiteClick", &FSO::ButtonSuppressionSpecialiteClick},
  };
  return gestionnaires;
}

// The tables whose cursors a paint pass keeps.
std::vector<PXi> TablesProtegees() {
  // Used both to save and to restore, so the two passes see the same tables in the same order. A
  // painter that reads a further table needs that table added here, or painting would move its
  // cursor.
  return {TableNiveau().Xi(),      TableOptionOrientation().Xi(),  TableOrientation().Xi(),
          TableSpecialite().Xi(),  TableSecteurDActivite().Xi(),   TableRelationSpecialiteOption().Xi()};
}

// While the options list is open the application's entry-in-progress test answers false; the
// previous test comes back on every way out.
class TGardeSaisieEnCoursSuspendue {
 public:
  // DefinirFonctionSaisieEnCours returns the function it replaces, which is kept for the
  // destructor.
  TGardeSaisieEnCoursSuspendue() : avant_(DefinirFonctionSaisieEnCours([] { return false; })) {}
  ~TGardeSaisieEnCoursSuspendue() { DefinirFonctionSaisieEnCours(avant_); }
  // A copy would put the previous test back a second time, possibly while another guard is still
  // active.
  TGardeSaisieEnCoursSuspendue(const TGardeSaisieEnCoursSuspendue&) = delete;
  TGardeSaisieEnCoursSuspendue& operator=(const TGardeSaisieEnCoursSuspendue&) = delete;

 private:
  TFonctionSaisieEnCours avant_;
};

// Gives an empty string for 0 or a number without a record, so painters and captions can call it
// without checking first.
std::string LibelleSpecialite(uint32_t specialite) {
  return specialite != 0 && TableSpecialite().Existe(specialite)
             ? CopieArticle<TArticleSpecialite>(TableSpecialite(), specialite).Libelle.Lire()
             : std::string();
}

void Message(const std::string& texte) { AfficherMessage(true, texte, "", kmInformation, bmOk); }

}  // namespace

TFicheSpecialiteOrientation::TFicheSpecialiteOrientation(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSpecialiteOrientation(), GestionnairesSpecialiteOrientation());
  PanelSpecialites = &ControleFiche<TPanel>(*this, "PanelSpecialites");
  PanelSpecialite = &ControleFiche<TLumPanel>(*this, "PanelSpecialite");
  PanelOption = &ControleFiche<TLumPanel>(*this, "PanelOption");
  PanelModifier = &ControleFiche<TLumPanel>(*this, "PanelModifier");
  LabelOption = &ControleFiche<TLabel>(*this, "LabelOption");
  ListeOrientation = &ControleFiche<TLumStringList>(*this, "ListeOrientation");
  ListeSpecialite = &ControleFiche<TLumStringList>(*this, "ListeSpecialite");
  ListeOption = &ControleFiche<TLumStringList>(*this, "ListeOption");
  BtnMultiSelection = &ControleFiche<TButton>(*this, "BtnMultiSelection");
  ButtonSuppressionSpecialite = &ControleFiche<TButton>(*this, "ButtonSuppressionSpecialite");
  // Read before the lists are set up: their options, row counts and fixed rows depend on it, as
  // does the visibility of the three buttons.
  AvecDroit = AvecDroitParametrerOrientation();

  ListeOrientation->ViderSelection();
  ListeSpecialite->ViderSelection();
  // Opened beside a student's orientation page: the orientation its cursor stands on.
  TTableDomaine& o = TableOrientation();
  // The cursor is used as a starting point only if the other form exists and the record is there;
  // otherwise orientation_ keeps its initial value.
  const uint32_t courante = o.Xi() ? o.NumeroCourant() : 0;
  if (FicheAffichageSaisieOrientation != nullptr && courante != 0 && o.Existe(courante)) orientation_ = courante;
  PanelModifier->SetVisible(AvecDroit);
  BtnMultiSelection->SetVisible(AvecDroit);
  ButtonSuppressionSpecialite->SetVisible(AvecDroit);
  // The order matters. The first call checks orientation_ against the list and may reset it to 0,
  // the second counts the specialities of that orientation, and the third reads the selection in
  // the speciality list.
  InitialiserListeOrientation();
  InitialiserListeSpecialite();
  InitialiserListeOption();
  Legender();
  ReplacerControles(*this);
}

TFicheSpecialiteOrientation::~TFicheSpecialiteOrientation() {
  // The test keeps a form being destroyed from clearing the pointer when it already names another
  // form.
  if (FicheSpecialiteOrientation == this) FicheSpecialiteOrientation = nullptr;
}

// Writes the titles of the second and third columns. It is needed when the orientation changes;
// LegenderOptions alone is enough when just the specialities do.
void TFicheSpecialiteOrientation::Legender() {
  PanelSpecialite->SetCaption(TexteCleVersEcran("EcnSpecialiteOrientationSpecialitesDe", "Sp\xE9" "cialit\xE9s de ") +
                              TexteBaseVersEcran(DonnerLibelleOrientationDeReference(orientation_)));
  LegenderOptions();
}

// Exactly one selected speciality is named in the title, several give a general plural title, and
// none gives the bare word.
void TFicheSpecialiteOrientation::LegenderOptions() {
  const std::vector<uint32_t> choisies = SpecialitesSelectionnees();
  std::string texte;
  if (choisies.size() == 1) {
    texte = TexteCleVersEcran("EcnSpecialiteOrientationOptionsDe", "Options de ") +
            TexteBaseVersEcran(LibelleSpecialite(choisies.front()));
  } else if (choisies.size() > 1) {
    texte = TexteCleVersEcran("EcnSpecialiteOrientationOptionsDes", "Options des sp\xE9" "cialit\xE9s");
  } else {
    texte = TexteCleVersEcran("EcnSpecialiteOrientationOptions", "Options");
  }
  LabelOption->SetCaption(texte);
  // The label is centred in its panel, so a new text calls for a new layout.
  ReplacerControles(*this);
}

// ---------------------------------------------------------------- orientations

void TFicheSpecialiteOrientation::InitialiserListeOrientation() {
  TLumStringList& l = *ListeOrientation;
  // Columns are removed first so that a second call would not add them twice.
  l.SupprimerColonnes();
  l.SetLumOptions(0);
  l.AjouterColonne("0", 140, nullptr, nullptr,
                   PeintreTexteListeSelection([this] { return DonnerLibelleOrientationDeReference(dessinee_); }), nullptr, "");
  ActualiserListeOrientation();
  // The search needs orientations_, which ActualiserListeOrientation has just filled.
  const auto it = std::find(orientations_.begin(), orientations_.end(), orientation_);
  if (it == orientations_.end()) {
    // An orientation that is not in the list is dropped, and the speciality list then comes up
    // empty.
    orientation_ = 0;
  } else {
    l.AjouterLigneSelectionnee(int32_t(it - orientations_.begin()) + 1);
    LireArticleXi(TableOrientation().Xi(), orientation_);
  }
}

void TFicheSpecialiteOrientation::ActualiserListeOrientation() {
  // Keeps the numbers in memory so that painting and selection index the same order, even if the
  // table changes in between. A table that is not open gives an empty list.
  orientations_ = TableOrientation().Xi() ? TableOrientation().Numeros(2) : std::vector<uint32_t>{};
  ListeOrientation->DefinirNombreLignes(int32_t(orientations_.size()), 1, 0);
  ListeOrientation->InvaliderListe();
}

// Works out the row from its coordinates. This list has no fixed row, so Y = 0 gives rank 1 and
// orientations_[0]; with three orientations, Y = 3 gives rank 4, dessinee_ 0 and a false result.
bool TFicheSpecialiteOrientation::ListeOrientationSurAccederAuPremier(TLumCustomAbstractList*, TListCoord c) {
  rang_ = c.Y - ListeOrientation->FixedRows() + 1;
  dessinee_ = rang_ >= 1 && rang_ <= int32_t(orientations_.size()) ? orientations_[size_t(rang_) - 1] : 0;
  return dessinee_ != 0;
}
// Each row is found from its own coordinates, so advancing needs nothing from the row before. The
// sender is not read, hence nullptr.
bool TFicheSpecialiteOrientation::ListeOrientationSurAvancer(TLumCustomAbstractList*, TListCoord c) {
  return ListeOrientationSurAccederAuPremier(nullptr, c);
}

// Starts the chain of updates: the orientation is read from the selected line, then the two
// dependent lists are emptied, refilled and titled. With no line selected, orientation_ becomes 0
// and both come out empty.
void TFicheSpecialiteOrientation::ListeOrientationSurSelection(TLumCustomAbstractList*) {
  const int32_t ligne = ListeOrientation->DonnerNombreLignesSelectionnees() > 0 ? ListeOrientation->DonnerLigneSelectionnee(1) : 0;
  orientation_ = ligne >= 1 && ligne <= int32_t(orientations_.size()) ? orientations_[size_t(ligne) - 1] : 0;
  if (orientation_ != 0) LireArticleXi(TableOrientation().Xi(), orientation_);
  // Must come before the refills: the selected line numbers belong to the previous orientation and
  // would name other specialities in the new one.
  ListeSpecialite->ViderSelection();
  ListeOption->ViderSelection();
  BtnMultiSelection->SetEnabled(false);
  ButtonSuppressionSpecialite->SetEnabled(false);
  ActualiserListeSpecialite();
  ActualiserListeOption();
  Legender();
  // Comes after Legender, which writes this caption too and would replace it.
  LabelOption->SetCaption(TexteCleVersEcran("EcnSpecialiteOrientationOptionsDe", "Options de "));
  ReplacerControles(*this);
}

// ---------------------------------------------------------------- specialities

uint32_t TFicheSpecialiteOrientation::SpecialiteDeLigne(int32_t ligne) const {
  // Line numbers count from 1. The guards cover the rows above the first one, a missing
  // orientation and a table that is not open; each gives 0, which callers read as no speciality.
  if (orientation_ == 0 || ligne < 1 || !TableSpecialite().Xi()) return 0;
  // Finding the Nth speciality moves the table's cursor. The guard puts it back on return, after
  // the number has been read, so callers can use this method in the middle of other work on the
  // table.
  TGardePositionXi garde(TableSpecialite().Xi());
  return PositionnerNiemeSpecialiteDeLOrientation(uint32_t(ligne), orientation_) ? TableSpecialite().NumeroCourant() : 0;
}

// Follows the selection order, so front() is the speciality of the first selected line. Lines that
// lead to no speciality are skipped. Lines are resolved by rank at each call: after rows have
// moved, the same selection would give other specialities.
std::vector<uint32_t> TFicheSpecialiteOrientation::SpecialitesSelectionnees() const {
  std::vector<uint32_t> specialites;
  for (int32_t n = 1; n <= ListeSpecialite->DonnerNombreLignesSelectionnees(); ++n)
    if (const uint32_t s = SpecialiteDeLigne(ListeSpecialite->DonnerLigneSelectionnee(n))) specialites.push_back(s);
  return specialites;
}

void TFicheSpecialiteOrientation::InitialiserListeSpecialite() {
  TLumStringList& l = *ListeSpecialite;
  l.SupprimerColonnes();
  l.SetFixedRows(0);
  // Without the right no option is set, so the list offers no creation, deletion or change.
  l.SetLumOptions(AvecDroit ? TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  l.AjouterColonne(
      "1", 200,
      [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        PeindreTitreListe(liste, r, TexteCleVersEcran("EcnLstSelectionLibelleOr", "Libell\xE9"));
      },
      PeintreCreationListeSelection(), PeintreTexteListeSelection([this] { return LibelleSpecialite(dessinee_); }),
      [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        EditerLibelle(liste, col, row, touche, continuer);
      },
      "");
  l.AjouterColonne(
      "2", 106,
      [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        PeindreTitreListe(liste, r, TexteCleVersEcran("EcnSpecialiteOrientationSecteur", "Secteur d'activit\xE9"));
      },
      PeintreTexteListeSelection([] { return std::string(); }),
      PeintreTexteListeSelection([this] {
        // The sector is looked up through the speciality's record at each paint. A speciality
        // without a sector, or whose sector has no record, shows an empty cell.
        const uint32_t secteur =
            dessinee_ != 0 ? CopieArticle<TArticleSpecialite>(TableSpecialite(), dessinee_).Secteur : 0;
        return secteur != 0 && TableSecteurDActivite().Existe(secteur)
                   ? CopieArticle<TArticleSecteurDActivite>(TableSecteurDActivite(), secteur).Libelle.Lire()
                   : std::string();
      }),
      [this](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
        EditerSecteur(liste, row, continuer);
      },
      "");
  // Leaves one ordinary row below the fixed ones: 3 rows for a title and a creation row, 2 for a
  // title alone. The count is raised before SetFixedRows for that reason.
  l.SetRowCount(std::max(l.RowCount(), AvecDroit ? 3 : 2));
  l.SetFixedRows(AvecDroit ? 2 : 1);
  ActualiserListeSpecialite();
}

void TFicheSpecialiteOrientation::ActualiserListeSpecialite() {
  const int32_t nombre = orientation_ != 0 ? int32_t(DonnerNombreSpecialitesDeLOrientation(orientation_)) : 0;
  const int32_t premiere = ListeSpecialite->DonnerNombreLignesSelectionnees() > 0 ? ListeSpecialite->DonnerLigneSelectionnee(1) : 0;
  ListeSpecialite->DefinirNombreLignes(nombre, 1, std::min(premiere, nombre));
  ListeSpecialite->InvaliderListe();
}

// Looks the speciality up in the base for each row, where the two other lists read a vector. With
// the right there are two fixed rows, so Y = 2 is rank 1; without it Y = 1 is.
bool TFicheSpecialiteOrientation::ListeSpecialiteSurAvancer(TLumCustomAbstractList*, TListCoord c) {
  rang_ = c.Y - ListeSpecialite->FixedRows() + 1;
  dessinee_ = SpecialiteDeLigne(rang_);
  return dessinee_ != 0;
}

std::string TFicheSpecialiteOrientation::ListeSpecialiteSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t ARow) {
  // Finds the row itself instead of reading dessinee_, which belongs to painting. Over a title row
  // with two fixed rows, 0 - 2 + 1 = -1 gives no speciality and an empty hint.
  return TexteBaseVersEcran(LibelleSpecialite(SpecialiteDeLigne(ARow - ListeSpecialite->FixedRows() + 1)));
}

void TFicheSpecialiteOrientation::ListeSpecialiteSurSelection(TLumCustomAbstractList*) {
  const std::vector<uint32_t> choisies = SpecialitesSelectionnees();
  // Leaves the table's cursor on the first selected speciality. The options list reads that cursor
  // when it opens, for its title and its current speciality.
  if (!choisies.empty()) LireArticleXi(TableSpecialite().Xi(), choisies.front());
  BtnMultiSelection->SetEnabled(!choisies.empty());
  ButtonSuppressionSpecialite->SetEnabled(!choisies.empty());
  // The option lines chosen before belong to the former set of specialities, so they are dropped
  // before the list is refilled.
  ListeOption->ViderSelection();
  ActualiserListeOption();
  LegenderOptions();
}

// Creates a speciality from the creation row or renames an existing one. Both end with the same
// refresh, or with the same message when the label is refused.
void TFicheSpecialiteOrientation::EditerLibelle(TLumStringList* liste, int32_t col, int32_t row,
                                                TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  if (orientation_ == 0) return;
  const bool creation = liste->ModeAction() == ModeCreation;
  // On the creation row there is no speciality to find, and 0 stands for the one to be made.
  const uint32_t specialite = creation ? 0 : SpecialiteDeLigne(row - liste->FixedRows() + 1);
  if (!creation && specialite == 0) return;
  std::string texte = creation ? std::string() : TexteBaseVersEcran(LibelleSpecialite(specialite));
  // A cancelled entry or an empty text leaves the base untouched and shows no message.
  if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurLibelleSpecialite, !creation, false, nullptr, touche,
                              texte) ||
      texte.empty())
    return;
  const std::string libelle = TexteEcranVersBase(texte);
  bool fait = false;
  if (creation) {
    fait = CreerSpecialite(libelle, orientation_);
  } else {
    // SurReference runs the function with the given speciality as the current record. The record
    // is copied, changed and written back whole, so the sector is kept.
    fait = TableSpecialite().SurReference(specialite, [&libelle] {
      TArticleSpecialite a = SpecialiteCourante();
      a.Libelle.Ecrire(libelle);
      return ModifierSpecialiteCourante(a);
    });
  }
  // A false result from either path is reported as a label already in use, and touche is cleared
  // so that the key has no further effect.
  if (!fait) {
    Bip();
    Message(" " + TraduireCleOuDefaut("EcnParametreOrientationLibelleAttribue", "Ce libell\xE9 est d\xE9j\xE0 attribu\xE9."));
    touche = tvAucune;
    return;
  }
  // A creation adds a row, so the count is redone. The options title may name the speciality just
  // renamed, so it is written again as well.
  ActualiserListeSpecialite();
  LegenderOptions();
}

// The sector is picked in a window and not typed, hence continuer false. On the creation row
// nothing happens, as no speciality exists yet to receive it.
void TFicheSpecialiteOrientation::EditerSecteur(TLumStringList* liste, int32_t row, bool& continuer) {
  continuer = false;
  if (liste->ModeAction() == ModeCreation || orientation_ == 0) return;
  if (const uint32_t specialite = SpecialiteDeLigne(row - liste->FixedRows() + 1)) ChoisirSecteur(liste, {specialite});
}

// Gives one chosen sector to each speciality of the list; a click in a cell passes one and the
// button passes the whole selection. If the choice is cancelled, no record is changed.
void TFicheSpecialiteOrientation::ChoisirSecteur(TControl* controle, const std::vector<uint32_t>& specialites) {
  if (ChoisirSecteurDActivite(controle)) {
    // Read before LibererTableSecondeSelection, which frees the table behind the choice. That call
    // is made after a cancelled choice too.
    const uint32_t secteur = DonnerNumeroSecondeSelection();
    for (const uint32_t s : specialites)
      TableSpecialite().SurReference(s, [secteur] {
        TArticleSpecialite a = SpecialiteCourante();
        a.Secteur = secteur;
        return ModifierSpecialiteCourante(a);
      });
  }
  LibererTableSecondeSelection();
  ActualiserListeSpecialite();
}

void TFicheSpecialiteOrientation::BtnMultiSelectionClick(TComponent*) {
  const std::vector<uint32_t> choisies = SpecialitesSelectionnees();
  if (!choisies.empty()) ChoisirSecteur(BtnMultiSelection, choisies);
}

void TFicheSpecialiteOrientation::SupprimerSpecialiteChoisie() {
  const std::vector<uint32_t> choisies = SpecialitesSelectionnees();
  if (choisies.empty()) return;
  const uint32_t specialite = choisies.front();
  // Kept before anything is deleted, for the message shown on refusal.
  const std::string libelle = LibelleSpecialite(specialite);
  // EstSpecialiteUtilisee takes no argument and looks at the current record, so it has to run
  // inside SurReference.
  if (TableSpecialite().SurReference(specialite, [] { return EstSpecialiteUtilisee(); })) {
    Message(TraduireCleOuDefaut("EcnSpecialiteOrientationSuppressionDe", "Suppression de ") + libelle +
            TraduireCleOuDefaut("EcnSpecialiteOrientationImpossible", " impossible : ") + "\n" +
            TraduireCleOuDefaut("EcnSpecialiteOrientationUtilisee", "cette sp\xE9" "cialit\xE9 est utilis\xE9" "e."));
    return;
  }
  SupprimerSpecialite(TableSpecialite().DonnerIdent(specialite));
  // The rows after the deleted one moved up: the selection no longer names what was chosen.
  ListeSpecialite->ViderSelection();
  ActualiserListeSpecialite();
  // Without a selection the options list comes out empty and its title falls back to the bare
  // word.
  ActualiserListeOption();
  LegenderOptions();
}

void TFicheSpecialiteOrientation::ListeSpecialiteSurSuppression(TLumCustomAbstractList*) {
  SupprimerSpecialiteChoisie();
  BtnMultiSelection->SetEnabled(false);
  ButtonSuppressionSpecialite->SetEnabled(false);
}

// With nothing selected it asks for a selection instead of deleting. In both cases the selection
// ends empty, so the buttons, the options and their title are brought into line with that.
void TFicheSpecialiteOrientation::ButtonSuppressionSpecialiteClick(TComponent*) {
  if (ListeSpecialite->DonnerNombreLignesSelectionnees() == 0)
    Message(TraduireCleOuDefaut("EcnSpecialiteOrientationSelectionnez", "S\xE9lectionnez une sp\xE9" "cialit\xE9"));
  else
    SupprimerSpecialiteChoisie();
  ListeSpecialite->ViderSelection();
  BtnMultiSelection->SetEnabled(false);
  ButtonSuppressionSpecialite->SetEnabled(false);
  ActualiserListeOption();
  LegenderOptions();
}

// ---------------------------------------------------------------- options

TColor TFicheSpecialiteOrientation::CouleurOption(uint32_t option) const {
  // Black means that all the selected specialities have the option. Rows without any link are
  // filtered out by ActualiserListeOption, so silver marks an option that some of them have.
  return DonnerMarqueOption(option, SpecialitesSelectionnees()) == TMarqueOption::Complete ? clBlack : clSilver;
}

void TFicheSpecialiteOrientation::InitialiserListeOption() {
  TLumStringList& l = *ListeOption;
  l.SupprimerColonnes();
  // Without the right the list cannot be selected in; it just shows the options.
  l.SetLumOptions(AvecDroit ? TLumOptions(AvecCreation) : TLumOptions(SansSelection));
  // With the right the first row is the creation row, under "Modifier".
  l.SetRowCount(std::max(l.RowCount(), 2));
  l.SetFixedRows(AvecDroit ? 1 : 0);
  l.AjouterColonne("5", 222, nullptr, nullptr,
                   [this](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
                     // A selected row keeps the colour the list has set for it, so that its text
                     // stays readable on the selection background.
                     if (!(etat & gdSelected)) liste->Canvas().Font.Color = CouleurOption(dessinee_);
                     PeintreTexteListeSelection([this] { return DonnerLibelleOptionOrientation(dessinee_); })(
                         liste, 0, 0, r, etat);
                   },
                   nullptr, "");
  ActualiserListeOption();
}

// Lists each option that at least one selected speciality has. If one has options 1 and 2 and
// another has 2 and 3, the list holds 1, 2 and 3: CouleurOption paints 2 black and the others
// silver.
void TFicheSpecialiteOrientation::ActualiserListeOption() {
  const std::vector<uint32_t> choisies = SpecialitesSelectionnees();
  options_.clear();
  if (!choisies.empty() && TableOptionOrientation().Xi())
    for (const uint32_t o : TableOptionOrientation().Numeros(2))
      if (DonnerMarqueOption(o, choisies) != TMarqueOption::Aucune) options_.push_back(o);
  ListeOption->DefinirNombreLignes(int32_t(options_.size()), 1, 0);
  // The same panel offers to add options when the list is empty and to modify them otherwise.
  PanelModifier->SetCaption(options_.empty()
                                ? TexteCleVersEcran("EcnSpecialiteOptionAjouter", "Ajouter des options")
                                : TexteCleVersEcran("EcnSpecialiteOptionModifier", "Modifier"));
  ListeOption->InvaliderListe();
}

bool TFicheSpecialiteOrientation::ListeOptionSurAvancer(TLumCustomAbstractList*, TListCoord c) {
  // With the creation row as one fixed row, Y = 1 is rank 1; without the right there is none and Y
  // = 0 is. Ranks outside options_ give 0 and a false result.
  rang_ = c.Y - ListeOption->FixedRows() + 1;
  dessinee_ = rang_ >= 1 && rang_ <= int32_t(options_.size()) ? options_[size_t(rang_) - 1] : 0;
  return dessinee_ != 0;
}

void TFicheSpecialiteOrientation::ListeOptionSurSelection(TLumCustomAbstractList*) {
  const int32_t ligne = ListeOption->DonnerNombreLignesSelectionnees() > 0 ? ListeOption->DonnerLigneSelectionnee(1) : 0;
  // Just moves the option table's cursor; no other list depends on the chosen option.
  if (ligne >= 1 && ligne <= int32_t(options_.size())) LireArticleXi(TableOptionOrientation().Xi(), options_[size_t(ligne) - 1]);
}

void TFicheSpecialiteOrientation::ListeOptionMouseMove(TComponent*, TShiftState, int32_t, int32_t) {
  // Checked at each move of the mouse, so the pointer shape follows the present state.
  ListeOption->SetCursor(AvecFicheProfesseur() ? crNoDrop : crDefault);
}

TRect TFicheSpecialiteOrientation::PlacerPanelModifier() {
  // In the list's client area: its whole width, the first row's height and its grid line.
  const TLumStringList& l = *ListeOption;
  // With the default row height of 19 this gives 20, the height in the description. It is computed
  // from the list, so the panel follows a change of its width.
  return Bounds(0, 0, l.ClientWidth(), l.DefaultRowHeight() + 1);
}

void TFicheSpecialiteOrientation::PanelModifierClick(TComponent*) {
  // The options list works on the selected specialities, so it is not opened when there are none.
  if (SpecialitesSelectionnees().empty()) return;
  {
    // The block limits the guard to the call: the previous test is back before the list is
    // refreshed, and also if the call throws.
    TGardeSaisieEnCoursSuspendue garde;
    AppelerCrochetEcran(CrochetsEcrans().EditerOptionsOrientation);
  }
  // Links may have been added or removed while the options list was open, so the rows and the
  // panel's caption are worked out again.
  ActualiserListeOption();
}

// ---------------------------------------------------------------- cursors

void TFicheSpecialiteOrientation::ListesSurSauverPointeurs(TLumCustomAbstractList*) {
  // Positions go on a stack because passes can nest, one list being painted while another is. Each
  // save must be matched by one restore.
  for (PXi t : TablesProtegees()) EmpilerPositionXi(t);
  // The three lists share these two fields, so a nested pass would otherwise leave the outer one
  // with the wrong row.
  sauves_.push_back({rang_, dessinee_});
}

void TFicheSpecialiteOrientation::ListesSurRestaurerPointeurs(TLumCustomAbstractList*) {
  const std::vector<PXi> tables = TablesProtegees();
  // Taken back in the reverse order of the saving, last in and first out.
  for (auto it = tables.rbegin(); it != tables.rend(); ++it) DepilerPositionXi(*it);
  if (!sauves_.empty()) {
    std::tie(rang_, dessinee_) = sauves_.back();
    sauves_.pop_back();
  }
}

// ---------------------------------------------------------------- host

namespace {
// The window the screen is docked in and its own resize handler, given back on leaving.
TWinControl* HoteSpecialites = nullptr;
KORVALE_VARIABLE_SUIVIE(HoteSpecialites);
// Empty when the host had no handler of its own, hence the test before it is called.
TNotifyEvent ResizeHoteAvant;
}  // namespace

// Docks the screen's panel in the host, making the form if needed. Each call needs its
// RendreSpecialitesOrientation before the next one, so that the handler saved here is the host's
// own.
TFicheSpecialiteOrientation& AccrocherSpecialitesOrientation(TWinControl& hote) {
  // A form queued for release is deleted and a new one made; a form that exists and is not queued
  // is used again.
  if (FicheSpecialiteOrientation && RetirerFicheALiberer(FicheSpecialiteOrientation)) {
    delete FicheSpecialiteOrientation;
    FicheSpecialiteOrientation = nullptr;
  }
  if (!FicheSpecialiteOrientation) FicheSpecialiteOrientation = new TFicheSpecialiteOrientation(&Application());
  TFicheSpecialiteOrientation& f = *FicheSpecialiteOrientation;
  // Hidden during the move, so that the panel is not shown half laid out.
  f.PanelSpecialites->Hide();
  DockerEmpile(f, *f.PanelSpecialites, hote, Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelSpecialites->Show();
  ReplacerControles(f);
  // The host's later size changes (its page laid out once shown) lay the screen out again.
  HoteSpecialites = &hote;
  ResizeHoteAvant = hote.OnResize;
  // The host's own handler runs first, so its layout is settled before the screen is fitted to it.
  // The function captures nothing and tests the global pointer, so a resize with no form left does
  // no harm.
  hote.OnResize = [](TComponent* sender) {
    if (ResizeHoteAvant) ResizeHoteAvant(sender);
    if (FicheSpecialiteOrientation != nullptr) ReplacerControles(*FicheSpecialiteOrientation);
  };
  return f;
}

// Undoes AccrocherSpecialitesOrientation, and does nothing when there is no form.
void RendreSpecialitesOrientation() {
  TFicheSpecialiteOrientation* f = FicheSpecialiteOrientation;
  if (!f) return;
  if (HoteSpecialites != nullptr) {
    // Given back first, so that resizes of the host no longer reach a form that is leaving it.
    HoteSpecialites->OnResize = ResizeHoteAvant;
    HoteSpecialites = nullptr;
    ResizeHoteAvant = nullptr;
  }
  f->PanelSpecialites->Hide();
  // The panel returns to its own form before the form is queued; left in the host, it would stay
  // there while its form waits for release.
  DockerEmpile(*f, *f->PanelSpecialites, *f, Empiler(0, 0).Taille(TPlacement::Reste, TPlacement::Reste));
  f->PanelSpecialites->Show();
  ReplacerControles(*f);
  // The form is queued and not deleted here, so code still running in one of its handlers can
  // finish. The next docking looks in that queue.
  AjouterFicheALiberer(f, FicheSpecialiteOrientation);
}

void InitialiserSpecialitesOrientation() {
  EnregistrerDescriptionFiche("FicheSpecialiteOrientation", DescriptionSpecialiteOrientation(),
                              GestionnairesSpecialiteOrientation());
  // Lets the orientation parameters page show this screen without depending on its class; a null
  // host is ignored.
  CrochetsEcrans().AfficherSpecialitesOrientation.Installer("EcnSpecialiteOrientation", [](TWinControl* hote) {
    if (hote != nullptr) AccrocherSpecialitesOrientation(*hote);
  });
  // The parameters page calls this at each release of its editors, whichever tab was open, so the
  // form may not exist.
  CrochetsEcrans().MasquerSpecialitesOrientation.Installer("EcnSpecialiteOrientation", [] {
    if (FicheSpecialiteOrientation != nullptr) RendreSpecialitesOrientation();
  });
}

}  // namespace korvale
