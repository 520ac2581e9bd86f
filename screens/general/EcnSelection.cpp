/*
 * Runs a modal choice list whose rows live in the work table `XiSelection`. The kind `Genre`
 * indexes the arrays that give the table's filler, the options above the list and the parser that
 * turns typed text into a row. `Preparer` fills the table and sets the controls, then `Afficher`
 * shows the window and handles messages until `ModalResult` is set. List row N is the item at
 * position N of key 1, shown items first, so folding a class changes a flag and the row count. A
 * choice opened inside another sets the outer state aside in `FSauves`, and the outer loop puts it
 * back.
 */
#include "screens/general/EcnSelection.h"

#include <cmath>
#include <numeric>

#include "domain/grades/KorExamenScolaire.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/Patience.h"

namespace korvale {

PXi XiSelection = nullptr;
// This array and the three below are indexed by the kind. `Preparer` turns a kind outside them
// into 0, so the form's methods index them with `Genre` without a further check.
std::array<TOptionsGenreSelection, NombreGenresSelection> OptionsGenresSelection{};
std::array<std::function<void()>, NombreGenresSelection> RemplisseursSelection;
std::array<std::function<int32_t(const std::string& Texte)>, NombreGenresSelection> ParseursSelection;
std::array<std::function<uint32_t()>, NombreGenresSelection> NombresArticlesSelection;
bool RienParcouru = false;
// Written by `FormDeactivate` when the window loses the focus and read by `Reafficher`, which
// shows the window again if Ctrl was down at that moment.
bool CtrlEnfonceFicheSelection = false;
// While true, `FormShow` leaves the state of "Valider" as it finds it, whatever the kind.
bool CorrespondanceEnCours = false;
TFicheSelection* FicheSelection = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSelection);

// ---------------------------------------------------------------- items

void CreerTableSelection() {
  // The former table goes first, so the rows of the previous filling are lost and a fill starts
  // from an empty table.
  DetruireTableSelection();
  CreerXi(XiSelection, 0, sizeof(TElementSelection), 4);
  // The segments below are given as addresses inside this record, so the reference is taken once
  // the table exists. Key 1 gives the list's order: the descending first segment puts shown items
  // before hidden ones, then come rank, texts and number. The number comes last so that two items
  // with the same rank and texts stay distinct in this unique key.
  const TElementSelection& e = ElementSelection();
  DefinirCleXi(XiSelection, 1, 5, true);
  DefinirSegmentCleXi(XiSelection, 1, 1, &e.Affiche, 1, ComparerOctetsDecroissant);
  DefinirSegmentCleXi(XiSelection, 1, 2, &e.Rang, 4, ComparerEntiers);
  DefinirSegmentCleXi(XiSelection, 1, 3, &e.Texte1, sizeof e.Texte1, ComparerChainesSansCasse);
  DefinirSegmentCleXi(XiSelection, 1, 4, &e.Texte2, sizeof e.Texte2, ComparerChainesSansCasse);
  DefinirSegmentCleXi(XiSelection, 1, 5, &e.Numero, 4, ComparerCardinaux);
  DefinirCleXi(XiSelection, 2, 1, false);
  DefinirSegmentCleXi(XiSelection, 2, 1, &e.Numero, 4, ComparerCardinaux);
  // Rank alone, without `Affiche`: an item keeps its place here when it is hidden or shown, which
  // the folding of a class relies on.
  DefinirCleXi(XiSelection, 3, 1, false);
  DefinirSegmentCleXi(XiSelection, 3, 1, &e.Rang, 4, ComparerEntiers);
  DefinirCleXi(XiSelection, 4, 1, false);
  DefinirSegmentCleXi(XiSelection, 4, 1, &e.Coche, 1, ComparerOctets);
}

void DetruireTableSelection() {
  if (XiSelection) DetruireXi(XiSelection);
  XiSelection = nullptr;
}

bool AjouterElementSelection(const TElementSelection& element) {
  if (!XiSelection) CreerTableSelection();
  return AjouterDepuisXi(XiSelection, &element) != 0;
}

int32_t DonnerNombreLignesAffichees() {
  if (!XiSelection) return 0;
  const int32_t nombre = static_cast<int32_t>(DonnerNombreArticlesXi(XiSelection));
  // `Affiche` sorts in descending order, so the all-zero key falls after the shown items and
  // before hidden ones of rank zero or more. With 10 items of which 7 are shown, the search gives
  // position 8, a hidden item, and the result is 7; with all shown it finds nothing at or after
  // the key and the result is 10. The search overwrites the current record, so callers must read
  // theirs again.
  ElementSelection() = TElementSelection{};
  const uint32_t position = RechercherXi(XiSelection, 1);
  // The first item at or after the all-zero key: a hidden one ends the shown rows.
  if (StatutXi == 0 || position == 0 || static_cast<int32_t>(position) > nombre || ElementSelection().Affiche != 0)
    return nombre;
  return static_cast<int32_t>(position) - 1;
}

bool PositionnerLigneSelection(int32_t Ligne) {
  // On success the item is the current record, which callers read straight after through
  // `ElementSelection()`. The row is a plain position in key 1, so a number beyond the shown rows
  // can reach a hidden item.
  return XiSelection && Ligne >= 1 && PositionnerXi(XiSelection, 1, static_cast<uint32_t>(Ligne));
}

int32_t LigneDeNumeroSelection(uint32_t Numero) {
  if (!XiSelection) return 0;
  ElementSelection() = TElementSelection{};
  ElementSelection().Numero = Numero;
  RechercherXi(XiSelection, 2);
  // The search also stops on the next higher number, so only an exact match counts; otherwise the
  // result is 0. The found record is then converted from its place in key 2 to its place in key 1,
  // which is its list row.
  if (StatutXi != 1) return 0;
  return static_cast<int32_t>(DonnerPositionArticleXi(XiSelection, DonnerNumeroCourantXi(XiSelection), 1));
}

uint32_t CompterElementsCoches() {
  uint32_t n = 0;
  // Key 4 sorts the unchecked items first, so the walk goes backwards from the last one and stops
  // at the first unchecked item. With 3 checked items out of 100 it reads 4 records.
  if (XiSelection && LireDernierXi(XiSelection, 4))
    do {
      if (!ElementSelection().Coche) break;
      ++n;
    } while (LirePrecedentXi(XiSelection, 4));
  return n;
}

void DecocherElementsCochables() {
  if (!XiSelection) return;
  const uint32_t nombre = DonnerNombreArticlesXi(XiSelection);
  // The walk uses key 1, which does not contain `Coche`, so writing an item does not shift the
  // positions still to be visited; in key 4 it would. An item that is checked but not `Cochable`
  // keeps its mark, which `CliquerProfesseur` relies on.
  for (uint32_t p = 1; p <= nombre; ++p)
    if (PositionnerXi(XiSelection, 1, p) && ElementSelection().Cochable && ElementSelection().Coche) {
      ElementSelection().Coche = 0;
      ModifierXi(XiSelection);
    }
}

int32_t LigneDuPremierListe(const std::function<void(const std::function<bool(uint32_t)>&)>& Parcourir) {
  int32_t ligne = 0;
  // The assignment inside the return keeps the row and ends the walk at the first record that has
  // an item; records without one are passed over. When none has one, the result is the last shown
  // row, or 0 for an empty list.
  Parcourir([&](uint32_t numero) { return (ligne = LigneDeNumeroSelection(numero)) > 0; });
  return ligne > 0 ? ligne : DonnerNombreLignesAffichees();
}

namespace {

// The records of the table of `extension` in key `cle` from the lower bound of the model
// `Remplir` fills; the table's position is kept. A table no unit registered walks nothing.
std::function<void(const std::function<bool(uint32_t)>&)> ParcoursDepuis(const char* extension, int32_t cle,
                                                                        std::function<void(uint8_t*)> Remplir) {
  // The parameters are captured by value because the walk runs after this function has returned.
  // The table is looked up at that time too, not when the walk is built.
  return [extension, cle, Remplir](const std::function<bool(uint32_t)>& traiter) {
    TTableDomaine* table = DonnerTableDomaine(extension);
    if (table == nullptr || !table->Xi()) return;
    TTableDomaine& t = *table;
    TTableDomaine::TPosition position(t);
    // The model has the size of a whole record and is initialised before `Remplir` writes the key
    // fields, so the fields it leaves alone hold the table's initial values and not random bytes.
    std::vector<uint8_t> modele(t.Description().TailleMemoire);
    t.InitialiserArticle(modele.data());
    Remplir(modele.data());
    if (!t.RechercherDepuis(cle, modele.data())) return;
    do {
      // `traiter` returns true to stop. Leaving here or at the end of the key runs the destructor
      // of `position`, which puts the table back where its other users had it.
      if (traiter(t.NumeroCourant())) return;
    } while (LireSuivantXi(t.Xi(), cle));
  };
}

std::string Saisi(const std::string& texte, size_t longueur) {
  // Conversion comes before the cut: `longueur` counts characters of the base's text, the width of
  // the field that receives it, and cutting the screen text first could split a character.
  return TexteEcranVersBase(texte).substr(0, longueur);
}

}  // namespace

void InitialiserParseursSelection() {
  // Kinds given no parser below keep an empty function, which `ListeSelectionSurParseur` answers
  // with -1.
  ParseursSelection = {};
  // Levels: the place of the level at or after the text in key 2, less the blank level.
  ParseursSelection[1] = [](const std::string& texte) -> int32_t {
    TTableDomaine* table = DonnerTableDomaine(".NIV");
    if (table == nullptr || !table->Xi()) return -1;
    TTableDomaine& t = *table;
    TTableDomaine::TPosition position(t);
    TArticleNiveau m{};
    t.InitialiserArticle(reinterpret_cast<uint8_t*>(&m));
    m.Nom.Ecrire(Saisi(texte, 10));
    // No level at or after the text: the result is the number of levels instead of a failure, so
    // typing past the last name still leads to the end. This parser works from the level table
    // alone and does not look at the work table.
    if (!t.RechercherDepuis(2, reinterpret_cast<const uint8_t*>(&m))) return static_cast<int32_t>(t.Nombre());
    return static_cast<int32_t>(DonnerPositionXi(t.Xi(), 2)) - 1;
  };
  // Subjects: the row of the subject found, when it has an item.
  ParseursSelection[5] = [](const std::string& texte) -> int32_t {
    TTableDomaine* table = DonnerTableDomaine(".MAT");
    if (table == nullptr || !table->Xi()) return -1;
    TTableDomaine& t = *table;
    TTableDomaine::TPosition position(t);
    TArticleMatiere m{};
    t.InitialiserArticle(reinterpret_cast<uint8_t*>(&m));
    m.Libelle.Ecrire(Saisi(texte, 30));
    // An empty code makes the search start before the codes of subjects that share this label, so
    // the first of them is found.
    m.Code.Ecrire("");
    if (!t.RechercherDepuis(2, reinterpret_cast<const uint8_t*>(&m))) return DonnerNombreLignesAffichees();
    // Gives 0 when the subject found has no item. Unlike `LigneDuPremierListe`, it does not go on
    // to the following subjects.
    return LigneDeNumeroSelection(t.NumeroCourant());
  };
  // Shared by kinds 8 and 11. The empty first name places the start before the namesakes, so
  // typing a surname leads to the first teacher bearing it who has an item in the list.
  const auto professeurs = [](const std::string& texte) {
    return LigneDuPremierListe(ParcoursDepuis(".PRO", 2, [texte](uint8_t* a) {
      auto& p = *reinterpret_cast<TArticleProfesseur*>(a);
      p.Nom.Ecrire(Saisi(texte, 30));
      p.Prenom.Ecrire("");
    }));
  };
  ParseursSelection[8] = professeurs;
  ParseursSelection[11] = professeurs;
  // Exams: the place of the exam at or after the text in key 2.
  ParseursSelection[2] = [](const std::string& texte) -> int32_t {
    TTableDomaine* table = DonnerTableDomaine(".EXA");
    if (table == nullptr || !table->Xi()) return -1;
    TTableDomaine& t = *table;
    TTableDomaine::TPosition position(t);
    TArticleExamenScolaire m{};
    t.InitialiserArticle(reinterpret_cast<uint8_t*>(&m));
    m.Nom.Ecrire(Saisi(texte, 20));
    if (!t.RechercherDepuis(2, reinterpret_cast<const uint8_t*>(&m))) return static_cast<int32_t>(t.Nombre());
    return static_cast<int32_t>(DonnerPositionXi(t.Xi(), 2)) - 1;
  };
  // Guardians: by the first person's name (key 4), the order the list shows them in.
  ParseursSelection[43] = [](const std::string& texte) {
    return LigneDuPremierListe(ParcoursDepuis(".REP", 4, [texte](uint8_t* a) {
      auto& r = *reinterpret_cast<TArticleResponsable*>(a);
      r.Personnes[0].Nom.Ecrire(Saisi(texte, 25));
      r.Personnes[0].Prenom.Ecrire("");
    }));
  };
  ParseursSelection[12] = [](const std::string& texte) {
    return LigneDuPremierListe(ParcoursDepuis(".GRO", 2, [texte](uint8_t* a) {
      reinterpret_cast<TArticleGroupe*>(a)->Nom.Ecrire(Saisi(texte, 16));
    }));
  };
  ParseursSelection[13] = [](const std::string& texte) {
    return LigneDuPremierListe(ParcoursDepuis(".CLA", 2, [texte](uint8_t* a) {
      reinterpret_cast<TArticleClasse*>(a)->Nom.Ecrire(Saisi(texte, 30));
    }));
  };
}

// ---------------------------------------------------------------- options

void InitialiserOptionsGenresSelection() {
  OptionsGenresSelection = {};
  // Options are numbered from 1 and stored from 0. A call makes the option visible for the kind
  // and gives its starting state; `StockerOption` changes that state later, and it is kept per
  // kind from one opening to the next.
  auto montrer = [](int32_t genre, int32_t option, uint8_t coche = 0) {
    OptionsGenresSelection[genre].Options[option - 1] = {1, coche};
  };
  montrer(5, 1);
  for (int32_t genre : {8, 12, 13}) montrer(genre, 1, 1);
  montrer(15, 1);
  montrer(15, 2);
  montrer(41, 1);
  for (int32_t option : {1, 3, 4}) montrer(56, option);
}

// ---------------------------------------------------------------- geometry

TDispositionOptions DisposerOptions(int32_t W, const TOptionsGenreSelection& o, bool AvecNouveau) {
  constexpr int32_t h = 17;
  // A hidden option counts 0 and so takes no height from those below it. For W = 200 with options
  // 1 and 2 shown, the first box is at 1, the two radio buttons at 18 with a width of 95, the
  // second starting at 97, and the panel is 34 high with "Nouveau" under it at 34.
  const int32_t s1 = o.Options[0].Affiche ? 1 : 0, s2 = o.Options[1].Affiche ? 1 : 0, s3 = o.Options[2].Affiche ? 1 : 0,
                s4 = o.Options[3].Affiche ? 1 : 0, s5 = o.Options[4].Affiche ? 1 : 0;
  TDispositionOptions d;
  d.Extrait = {3, 1, W - 5, h, s1 != 0};
  d.Classes = {3, 1 + h * s1, W / 2 - 5, h, s2 != 0};
  d.Groupes = {d.Classes.Width + 2, d.Classes.Top, d.Classes.Width, h, s2 != 0};
  d.ToutesMatieres = {3, 1 + h * s1 + h * s2, W - 5, h, s4 != 0};
  d.ClassesSansPP = {3, 1 + h * s1, W - 5, h, s5 != 0};
  d.TousProfs = {3, 1 + h * s1 + h * s4, W - 5, h, s3 != 0};
  const int32_t hauteur = h * (s1 + s2 + s3 + s4 + s5);
  d.PanelCheckBox = {2, 0, W - 1, hauteur, hauteur > 0};
  d.PanelNouveau = {2, hauteur, W - 1, h, AvecNouveau};
  return d;
}

TDimensionsSelection Dimensionner(const TMesuresSelection& m) {
  TDimensionsSelection d;
  // The height the rows need, counted for at least 8 so that a short list keeps a usable window.
  // Ten rows of 17 with a line of 1 give 10 * 18 + 4 = 184, and 20 more with sort cursors.
  const int32_t L = std::max(m.NombreLignes, 8) * (m.HauteurLigne + m.LargeurTrait) + 4 + (m.AvecCurseursTri ? 20 : 0);
  d.HauteurNaturelle = 2 * m.CadreY + m.HauteurOptions + m.HauteurBoutons + L + m.HauteurNouveau + m.HauteurTitre;
  // Three cases: the current height is kept, or two thirds of the main window are taken (900 gives
  // 600), or, without a main window, the height follows the rows. The list then gets what the
  // panels, frames and caption leave.
  if (!m.Recalculer)
    d.Hauteur = m.HauteurActuelle;
  else if (m.HauteurFenetrePrincipale > 0)
    d.Hauteur = static_cast<int32_t>(std::nearbyint(2.0 / 3.0 * m.HauteurFenetrePrincipale));
  else
    d.Hauteur = d.HauteurNaturelle;
  d.HauteurListe = d.Hauteur - m.HauteurBoutons - m.HauteurOptions - m.HauteurNouveau - 2 * m.CadreY - m.HauteurTitre;
  d.Colonnes = m.Colonnes;
  int32_t W = 0;
  for (int32_t c : d.Colonnes) W += c + m.LargeurTrait;
  // Options 1 and 2 need 200 pixels for their texts, so narrower columns are stretched through the
  // last one. Columns of 60 and 50 with a line of 1 make 112: the first takes 61 and the last
  // becomes 139.
  if (W < 200 && m.OptionLarge) {
    if (d.Colonnes.size() < 2) {
      if (d.Colonnes.empty()) d.Colonnes.push_back(0);
      d.Colonnes[0] = 200;
    } else {
      int32_t autres = 0;
      for (size_t i = 0; i + 1 < d.Colonnes.size(); ++i) autres += d.Colonnes[i] + m.LargeurTrait;
      d.Colonnes.back() = 200 - autres;
    }
    W = 200;
  }
  if (m.AvecLignesFixes) W += 4;
  // The scroll bar's width is added only when the rows do not fit in the height chosen above, so
  // `HauteurListe` must be known before the width.
  if (d.HauteurListe < L && m.NombreLignes > 8) W += m.LargeurBarre;
  d.LargeurListe = W;
  d.Largeur = W + 2 * m.CadreX + 4;
  return d;
}

// ---------------------------------------------------------------- the form

namespace {

// An option box starts hidden and is shown by `DisposerOptions` for the kinds that have it. Its
// height of 17 is the row height `h` used there, and the two must stay equal for the computed
// layout to match the panel.
TLigneFiche Option(const char* nom, const char* parent, const char* texte, const char* gestionnaire, const char* evenement) {
  return {nom, "TCheckBox", parent, Empiler().Taille(TPlacement::Reste, 17), {"", texte}, {}, clNone, 0,
          {{"ParentColor", "True"}, {"FontColor", "clWhite"}, {"Visible", "False"}}, {{evenement, gestionnaire}}};
}

// Control names are looked up again by the constructor, and the handler and placer names are
// matched with `GestionnairesSelection`: a rename here has to be made in those places too. The
// order of the rows inside `PanelCheckBox` is their order from top to bottom.
const TDescriptionFiche DescriptionFicheSelection = {
    // The window's size follows its rows and columns (Dimensionner), through its placer.
    {"FicheSelection", "TForm", "", Calculer("PlacerFenetreSelection", 0, 0, 190, 400), {"", "Sélectionner"}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"BorderStyle", "bsSingle"}, {"BorderIcons", "biSystemMenu"}, {"FormStyle", "fsStayOnTop"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "182"}, {"ClientHeight", "373"}},
     {{"OnShow", "FormShow"}, {"OnDeactivate", "FormDeactivate"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 32), {}, TPoliceFiche(9), clNone, 0, {{"BevelOuter", "bvNone"}}},
    // The two buttons share the bar in halves.
    {"BoutonAnnuler", "TButton", "PanelBoutons", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}, {{"OnClick", "BoutonAnnulerClick"}}},
    {"BoutonValider", "TButton", "PanelBoutons", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BoutonValiderClick"}}},
    // The options shown, one under the other: the panel is as high as they are.
    {"PanelCheckBox", "TPanel", "", Aligner(alTop, 0).HauteurSelonContenu(), {}, {}, clGray, 0, {{"BevelOuter", "bvNone"}}},
    Option("CheckBoxExtrait", "PanelCheckBox", "Uniquement les extraits", "CheckBoxExtraitMouseUp", "OnMouseUp"),
    {"PanelClasses", "TPanel", "PanelCheckBox", Empiler().Taille(TPlacement::Reste, 17), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}, {"Visible", "False"}}},
    {"RBClasses", "TRadioButton", "PanelClasses", EmpilerLigne(3).Taille(TPlacement::Reste, TPlacement::Reste), {"KorConstClasses", "Classes"}, {}, clNone, 0,
     {{"ParentColor", "True"}, {"FontColor", "clWhite"}}, {{"OnClick", "RBClassesClick"}}},
    {"RBGroupes", "TRadioButton", "PanelClasses", EmpilerLigne(2).Taille(TPlacement::Reste, TPlacement::Reste), {"KorConstGroupes", "Groupes"}, {}, clNone, 0,
     {{"ParentColor", "True"}, {"FontColor", "clWhite"}}, {{"OnClick", "RBGroupesClick"}}},
    Option("CheckBoxClassesSansPP", "PanelCheckBox", "Classes sans professeurs principaux", "CheckBoxClassesSansPPMouseUp",
           "OnMouseUp"),
    Option("CheckBoxToutesLesMatieres", "PanelCheckBox", "Toutes les matières", "CheckBoxToutesLesMatieresMouseUp", "OnMouseUp"),
    Option("CheckBoxTousLesProfs", "PanelCheckBox", "Tous les professeurs", "CheckBoxTousLesProfsMouseUp", "OnMouseUp"),
    {"PanelNouveau", "TLumPanel", "", Aligner(alTop, 21), {"KorConstNouveau", "Nouveau"}, {}, TColor(15780004), 0,
     {{"Visible", "False"}}, {{"OnMouseUp", "PanelNouveauMouseUp"}}},
    {"ListeSelection", "TLumSortedStringList", "", Aligner(alClient), {}, TPoliceFiche(9), clNone, 0,
     {{"FixedCols", "0"}, {"DefaultRowHeight", "17"}},
     {{"SurSelection", "ListeSelectionSurSelection"}, {"SurParseur", "ListeSelectionSurParseur"},
      {"SurRequeteModification", "ListeSelectionSurRequeteModification"}, {"OnListMouseDown", "ListeSelectionMouseDown"},
      {"OnListMouseMove", "ListeSelectionMouseMove"}}},
};

const TGestionnairesFiche GestionnairesSelection = {
    PlaceurFenetre<TFicheSelection>("PlacerFenetreSelection", [](TFicheSelection& f) { return f.PlaceFenetre(); }),
    {"FormShow", &TFicheSelection::FormShow},
    {"FormDeactivate", &TFicheSelection::FormDeactivate},
    {"BoutonAnnulerClick", &TFicheSelection::BoutonAnnulerClick},
    {"BoutonValiderClick", &TFicheSelection::BoutonValiderClick},
    {"PanelNouveauMouseUp", &TFicheSelection::PanelNouveauMouseUp},
    {"ListeSelectionSurSelection", &TFicheSelection::ListeSelectionSurSelection},
    {"ListeSelectionSurParseur", &TFicheSelection::ListeSelectionSurParseur},
    {"ListeSelectionSurRequeteModification", &TFicheSelection::ListeSelectionSurRequeteModification},
    {"ListeSelectionMouseDown", &TFicheSelection::ListeSelectionMouseDown},
    {"ListeSelectionMouseMove", &TFicheSelection::ListeSelectionMouseMove},
    {"CheckBoxExtraitMouseUp", &TFicheSelection::CheckBoxExtraitMouseUp},
    {"RBClassesClick", &TFicheSelection::RBClassesClick},
    {"RBGroupesClick", &TFicheSelection::RBGroupesClick},
    {"CheckBoxTousLesProfsMouseUp", &TFicheSelection::CheckBoxTousLesProfsMouseUp},
    {"CheckBoxToutesLesMatieresMouseUp", &TFicheSelection::CheckBoxToutesLesMatieresMouseUp},
    {"CheckBoxClassesSansPPMouseUp", &TFicheSelection::CheckBoxClassesSansPPMouseUp},
};

// The deactivation handler is detached while a filler runs under its wait window (the wait window
// takes the focus) and attached again on every way out.
class TGardeDesactivation {
 public:
  // The handler is copied in the initialiser list, before the body clears it. Without the guard,
  // the wait window taking the focus would run `FormDeactivate`, which cancels the choice and
  // hides the window. Guards may be nested: the inner one saves and restores an empty handler, and
  // the outer one brings the real one back.
  explicit TGardeDesactivation(TCustomForm& f) : f_(f), gestionnaire_(f.OnDeactivate) { f.OnDeactivate = nullptr; }
  ~TGardeDesactivation() { f_.OnDeactivate = gestionnaire_; }
  TGardeDesactivation(const TGardeDesactivation&) = delete;
  TGardeDesactivation& operator=(const TGardeDesactivation&) = delete;

 private:
  TCustomForm& f_;
  TNotifyEvent gestionnaire_;
};

void RemplirSelection(TypeGenreSelection genre) {
  // The table is made anew even when nothing fills it, so kind 0 and a kind without a filler end
  // with an empty table and not with the rows of the previous choice.
  CreerTableSelection();
  if (genre != 0 && genre < NombreGenresSelection && RemplisseursSelection[genre]) RemplisseursSelection[genre]();
}

bool EstChoisissable(const TElementSelection& e) { return e.Selectionnable != 0 || e.EstElement != 0; }

}  // namespace

// An outer choice kept while an inner one runs.
struct TFicheSelection::TEtatSauve {
  TypeGenreSelection Genre;
  std::function<void()> Creation;
  uint8_t AvecAucun, AvecNouveau;
  bool ModeGroupe, RienParcouru;
  PXi Elements = nullptr;
  std::string Titre;
  int32_t NombreLignes;
};

TFicheSelection::TFicheSelection(TComponent* AOwner) : TForm(AOwner) {
  // The controls must be built before they can be fetched by name, and the pointers set before
  // `DisposerOptions` at the end uses them.
  ConstruireFiche(*this, DescriptionFicheSelection, GestionnairesSelection);
  ListeSelection = &ControleFiche<TLumSortedStringList>(*this, "ListeSelection");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  PanelCheckBox = &ControleFiche<TPanel>(*this, "PanelCheckBox");
  PanelNouveau = &ControleFiche<TLumPanel>(*this, "PanelNouveau");
  BoutonAnnuler = &ControleFiche<TButton>(*this, "BoutonAnnuler");
  BoutonValider = &ControleFiche<TButton>(*this, "BoutonValider");
  CheckBoxExtrait = &ControleFiche<TCheckBox>(*this, "CheckBoxExtrait");
  RBClasses = &ControleFiche<TRadioButton>(*this, "RBClasses");
  RBGroupes = &ControleFiche<TRadioButton>(*this, "RBGroupes");
  CheckBoxTousLesProfs = &ControleFiche<TCheckBox>(*this, "CheckBoxTousLesProfs");
  CheckBoxToutesLesMatieres = &ControleFiche<TCheckBox>(*this, "CheckBoxToutesLesMatieres");
  CheckBoxClassesSansPP = &ControleFiche<TCheckBox>(*this, "CheckBoxClassesSansPP");
  TLumStringList& l = *ListeSelection->Liste();
  l.SetFixedRows(0);
  l.SetDefaultColWidth(74);
  l.SetScrollBars(ssVertical);
  l.SetLumOptions(AvecModification);
  RBClasses->SetChecked(true);
  DisposerOptions();
}

TFicheSelection::~TFicheSelection() {
  // States still waiting own their copied tables, so both the table and the state are freed.
  for (TEtatSauve* e : FSauves) {
    if (e->Elements) DetruireXi(e->Elements);
    delete e;
  }
}

void TFicheSelection::RemplirSousAttente() {
  TGardeDesactivation garde(*this);
  // Kind 0 has no filling to wait for and goes without the wait window. The guard lasts until the
  // method ends, after the wait window has closed.
  if (Genre != 0) ExecuterAvecPatience(TexteCleVersEcran("EcnSelectionEnCours", "S\xE9lection en cours..."), [this] { RemplirSelection(Genre); });
  else RemplirSelection(Genre);
}

void TFicheSelection::DefinirLignes(int32_t NombreLignes, int32_t Mode) {
  TLumStringList& l = *ListeSelection->Liste();
  // Mode 2 scrolls only when the first selected row is out of view.
  int32_t premiere = 0;
  // Selected rows count from 1 without the fixed rows, grid rows from 0 with them. With no fixed
  // rows, selected row 5 is grid row 4: if the top row is 10, `premiere` becomes 5; if the row is
  // in view it stays 0.
  if (Mode == 2 && l.DonnerNombreLignesSelectionnees() > 0) {
    const int32_t ligne = l.DonnerLigneSelectionnee(1), grille = ligne - 1 + l.FixedRows();
    if (grille < l.TopRow() || grille >= l.TopRow() + l.VisibleRowCount()) premiere = ligne;
  }
  l.DefinirNombreLignes(NombreLignes, Mode, premiere);
}

void TFicheSelection::Preparer(TypeGenreSelection AGenre, std::function<void()> ACreation, bool AAvecAucun, bool AAvecNouveau) {
  // Inside a running choice, the outer one is kept until the inner one ends.
  if (!FMemeChoix && FProfondeur > static_cast<int32_t>(FSauves.size())) {
    auto* e = new TEtatSauve{Genre, Creation, AvecAucun, AvecNouveau, ModeGroupe, RienParcouru, nullptr, Caption(),
                             ListeSelection->Liste()->RowCount() - ListeSelection->Liste()->FixedRows()};
    // The copy must be made before `CreerTableSelection` below, which destroys the outer choice's
    // rows.
    if (XiSelection) DupliquerXi(XiSelection, e->Elements);
    FSauves.push_back(e);
  }
  CreerTableSelection();
  // Set before the fill, because setting it later would overwrite what a filler left in it.
  // `EstSelectionVide` reads it for kinds 5, 8, 12 and 13.
  RienParcouru = true;
  Genre = AGenre < NombreGenresSelection ? AGenre : 0;
  Creation = std::move(ACreation);
  AvecAucun = AAvecAucun;
  AvecNouveau = AAvecNouveau;
  if (Genre == 5 || Genre == 13) {
    CheckBoxExtrait->SetCaption(TexteCleVersEcran("EcnSelectionUniquementExtraites", "Uniquement les extraites"));
  } else if (Genre == 56) {
    CheckBoxExtrait->SetCaption(TexteCleVersEcran("EcnSelectionToutesLesClasses", "Toutes les classes"));
    CheckBoxTousLesProfs->SetCaption(TexteCleVersEcran("EcnSelectionToutesLesJours", "Tous les jours"));
    CheckBoxToutesLesMatieres->SetCaption(TexteCleVersEcran("EcnSelectionToutesLesMatieres", "Toutes les mati\xE8res"));
  } else {
    CheckBoxExtrait->SetCaption(TexteCleVersEcran("EcnSelectionUniquementExtraits", "Uniquement les extraits"));
    CheckBoxTousLesProfs->SetCaption(TexteCleVersEcran("EcnSelectionTousLesProfs", "Tous les professeurs"));
  }
  // Comes after the chain above because kind 41 passes through its last branch and would otherwise
  // get the general caption.
  if (Genre == 41) CheckBoxExtrait->SetCaption(TexteCleVersEcran("EcnSelectionUniquementEtablissement", "Uniquement l'\xE9tablissement"));
  RemplirSousAttente();
  DisposerOptions();
  TLumStringList& l = *ListeSelection->Liste();
  l.SetFixedRows(0);
  l.SetFixedCols(0);
  l.ViderSelection();
  DefinirLignes(DonnerNombreLignesAffichees(), 1);
  // Kind 18 keeps both buttons but its cancel button reads "Fermer". Kind 21 has a single button:
  // "Valider" renamed "Fermer" and enabled at once, since no row has to be chosen. The other kinds
  // start with "Valider" disabled until a row allows it.
  const bool fermer18 = Genre == 18, seul21 = Genre == 21;
  BoutonAnnuler->SetVisible(!seul21);
  BoutonAnnuler->SetCaption(fermer18 ? TexteCleVersEcran("KorConstFermer", "Fermer") : TexteCleVersEcran("KorConstAnnuler", "Annuler"));
  BoutonValider->SetEnabled(seul21);
  BoutonValider->SetCaption(seul21 ? TexteCleVersEcran("KorConstFermer", "Fermer") : TexteCleVersEcran("KorConstValider", "Valider"));
}

bool TFicheSelection::EstSelectionVide() const {
  // Consulted when there are no rows to show. Kinds 5, 8, 12 and 13 have an option that limits the
  // list to the extracts, so an empty list does not prove that nothing exists: with more than one
  // record in the source the window still opens, and unticking the option can fill it. Kind 0 has
  // no source and is judged by the grid's own rows.
  switch (Genre) {
    case 0: return ListeSelection->Liste()->RowCount() - ListeSelection->Liste()->FixedRows() <= 0;
    case 5: case 8: case 12: case 13:
      if (RienParcouru) return true;
      return !NombresArticlesSelection[Genre] || NombresArticlesSelection[Genre]() <= 1;
    default: return false;
  }
}

int32_t TFicheSelection::Afficher(int32_t NombreLignes, bool GarderSelection, bool SansVerification) {
  // Nothing to choose: the message replaces the window and the result is 0, neither validated nor
  // cancelled. This exit comes before the depth is raised, so there is nothing to undo.
  if (NombreLignes == 0 && !SansVerification && EstSelectionVide()) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnSelectionPasDElement", "Aucun \xE9l\xE9ment \xE0 s\xE9lectionner"), "",
                    kmInformation, bmOk);
    Hide();
    return 0;
  }
  TLumStringList& l = *ListeSelection->Liste();
  // With the selection kept, the selection handler is called directly to bring "Valider" in line
  // with the rows, as no click will do it.
  if (GarderSelection) {
    DefinirLignes(NombreLignes, 2);
    ListeSelectionSurSelection(ListeSelection);
  } else {
    l.ViderSelection();
    DefinirLignes(NombreLignes, 1);
  }
  CtrlEnfonceFicheSelection = false;
  Dimensionner(true);
  ModalResult = mrNone;
  // Taken before the increment, it is the level of this loop: 0 for the outermost. When an inner
  // choice saves this one, `FSauves` grows to 1, which is above 0 here but not above the inner
  // loop's own level of 1, so only the outer loop restores itself.
  const size_t profondeur = static_cast<size_t>(FProfondeur);
  ++FProfondeur;
  int32_t resultat = mrCancel;
  {
    // The destructor lowers the depth on an exception too. A depth left too high would make the
    // next `Preparer` save a choice that no longer runs.
    struct TNiveau {
      int32_t& p;
      ~TNiveau() { --p; }
    } niveau{FProfondeur};
    // As for a modal showing: a press that opened the choice (a double click on a list cell)
    // keeps no mouse capture, so the window's own rows get the clicks.
    Screen().SetCaptureControl(nullptr);
    Show();
    TBoucleOuverte boucle("FicheSelection");
    while (ModalResult == mrNone) {
      Application().HandleMessage();
      // A choice made inside this one (from the creation panel) has ended and its caller has read
      // its result: this choice gets its kind, flags, items and rows back and goes on.
      if (FSauves.size() > profondeur) RestaurerChoixExterne();
      if (Application().Terminated()) ModalResult = mrCancel;
      if (ModalResult != mrNone && Visible()) Hide();
    }
    resultat = ModalResult;
  }
  return resultat;
}

void TFicheSelection::RestaurerChoixExterne() {
  TEtatSauve* e = FSauves.back();
  FSauves.pop_back();
  Genre = e->Genre;
  Creation = e->Creation;
  AvecAucun = e->AvecAucun;
  AvecNouveau = e->AvecNouveau;
  ModeGroupe = e->ModeGroupe;
  RienParcouru = e->RienParcouru;
  // Frees the inner choice's rows, then takes over the saved copy, so deleting `e` below must not
  // free `Elements`. The last state saved is the first restored, which matches the nesting of the
  // loops.
  DetruireTableSelection();
  XiSelection = e->Elements;
  SetCaption(e->Titre);
  // The saved count is used and not `DonnerNombreLignesAffichees()`, because kind 0 gets its row
  // count from its caller and has no items to count.
  const int32_t lignes = e->NombreLignes;
  delete e;
  DisposerOptions();
  Reafficher(lignes, 1);
  Show();
  ModalResult = mrNone;
}

void TFicheSelection::Reafficher(int32_t NombreLignes, int32_t Mode) {
  const bool visible = Visible();
  Hide();
  // Cleared after hiding, because losing the focus can run `FormDeactivate`, which sets `mrCancel`
  // and would end the running loop.
  ModalResult = mrNone;
  // With the selection emptied first, mode 2 finds no selected row in `DefinirLignes` and asks for
  // no scrolling.
  ListeSelection->Liste()->ViderSelection();
  DefinirLignes(NombreLignes, Mode);
  Dimensionner(true);
  if (visible || CtrlEnfonceFicheSelection) Show();
}

void TFicheSelection::DisposerOptions() {
  // The namespace is written out because the method of the same name hides the free function;
  // `Dimensionner` does the same.
  const TDispositionOptions d =
      korvale::DisposerOptions(ListeSelection->Width(), OptionsGenresSelection[Genre], AvecNouveau != 0);
  // The description stacks the rows at the top of their panel, the panel as high as the rows
  // shown: only visibility changes.
  CheckBoxExtrait->SetVisible(d.Extrait.Visible);
  ControleFiche<TPanel>(*this, "PanelClasses").SetVisible(d.Classes.Visible);
  CheckBoxClassesSansPP->SetVisible(d.ClassesSansPP.Visible);
  CheckBoxToutesLesMatieres->SetVisible(d.ToutesMatieres.Visible);
  CheckBoxTousLesProfs->SetVisible(d.TousProfs.Visible);
  PanelCheckBox->SetVisible(d.PanelCheckBox.Visible);
  PanelNouveau->SetVisible(d.PanelNouveau.Visible);
  ReplacerControles(*this);
}

TRect TFicheSelection::PlaceFenetre() const {
  // Before the first `Dimensionner` there is no computed size, so the placer answers with the
  // present bounds. Afterwards the position is kept and only the size changes.
  if (TailleFenetre.X <= 0) return BoundsRect();
  return Bounds(Left(), Top(), TailleFenetre.X, TailleFenetre.Y);
}

void TFicheSelection::Dimensionner(bool Recalculer) {
  TLumStringList& l = *ListeSelection->Liste();
  TMesuresSelection m;
  m.NombreLignes = l.RowCount() - l.FixedRows();
  m.HauteurLigne = l.DefaultRowHeight();
  m.LargeurTrait = l.ListLineWidth();
  m.AvecCurseursTri = ListeSelection->NombreTris() > 0;
  IHoteEcrans* hote = HoteEcrans();
  TCustomForm* principale = hote ? hote->FenetrePrincipale() : nullptr;
  // Without a host or a main window the height is 0, which makes the free function fall back on
  // the height the rows need.
  m.HauteurFenetrePrincipale = principale ? principale->Height() : 0;
  m.CadreX = GetSystemMetrics(SM_CXDLGFRAME);
  m.CadreY = GetSystemMetrics(SM_CYDLGFRAME);
  m.HauteurTitre = CaptionHeight();
  // The panels are measured as they stand, so the options of the kind must already have been laid
  // out, which `Preparer` does before the window is shown.
  m.HauteurOptions = PanelCheckBox->Visible() ? PanelCheckBox->Height() : 0;
  m.HauteurNouveau = PanelNouveau->Visible() ? PanelNouveau->Height() : 0;
  m.HauteurBoutons = PanelBoutons->Height();
  m.Recalculer = Recalculer;
  m.HauteurActuelle = Height();
  for (int32_t c = 0; c < l.ColCount(); ++c) m.Colonnes.push_back(l.DonnerLargeurColonneGrille(c));
  const TOptionsGenreSelection& o = OptionsGenresSelection[Genre];
  m.OptionLarge = o.Options[0].Affiche || o.Options[1].Affiche;
  m.AvecLignesFixes = l.FixedRows() > 0;
  m.LargeurBarre = GetSystemMetrics(SM_CXVSCROLL);
  const TDimensionsSelection d = korvale::Dimensionner(m);
  // Only changed columns are written back. The second bound skips the column that the computation
  // adds when the grid has none.
  for (size_t c = 0; c < d.Colonnes.size() && c < m.Colonnes.size(); ++c)
    if (d.Colonnes[c] != m.Colonnes[c]) l.DefinirLargeurColonneGrille(static_cast<int32_t>(c), d.Colonnes[c]);
  // Set before `ReplacerControle`, which gets the window's rectangle from `PlaceFenetre`, and that
  // method reads this size.
  TailleFenetre = {d.Largeur, d.Hauteur};
  ReplacerControle(*this, *this);
  DisposerOptions();
}

void TFicheSelection::FormShow(TComponent*) {
  const TOptionsGenreSelection& o = OptionsGenresSelection[Genre];
  // The box takes the state stored for the kind, since the same box serves several kinds and may
  // still show the previous one's.
  if (o.Options[0].Affiche && CheckBoxExtrait->Checked() != (o.Options[0].Coche != 0))
    CheckBoxExtrait->SetChecked(o.Options[0].Coche != 0);
  ListeSelection->Liste()->InvaliderListe();
  if (ListeSelection->Liste()->CanFocus()) ListeSelection->Liste()->SetFocus();
  // These kinds keep the state "Valider" had before the showing. For the others each showing
  // disables it again, including the one made by `Reafficher`, until a row is selected.
  static constexpr TypeGenreSelection Gardes[] = {1, 2, 21, 32, 33, 35, 37, 41, 56};
  if (!CorrespondanceEnCours && std::find(std::begin(Gardes), std::end(Gardes), Genre) == std::end(Gardes))
    BoutonValider->SetEnabled(false);
}

void TFicheSelection::FormDeactivate(TComponent*) {
  // The high bit of the key state makes it negative while Ctrl is down. It is read before hiding
  // so that the flag reflects the moment the focus was lost.
  CtrlEnfonceFicheSelection = GetKeyState(VK_CONTROL) < 0;
  // Leaving the window counts as cancelling, but a result already set, such as `mrOk` from
  // "Valider", is kept.
  if (ModalResult == mrNone) ModalResult = mrCancel;
  if (Visible()) Hide();
}

void TFicheSelection::BoutonAnnulerClick(TComponent*) {
  CtrlEnfonceFicheSelection = false;
  Hide();
}

void TFicheSelection::BoutonValiderClick(TComponent*) {
  // Hiding comes first because it can run `FormDeactivate`, which records the Ctrl key; clearing
  // the flag afterwards discards that record. The result itself comes from the button's
  // `ModalResult` in the description.
  Hide();
  CtrlEnfonceFicheSelection = false;
}

void TFicheSelection::PanelNouveauMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // A copy runs: the callback may open another choice, which replaces the window's own.
  if (const std::function<void()> creation = Creation) creation();
}

void TFicheSelection::ListeSelectionSurSelection(TComponent*) {
  // In group mode the marks decide, and `CliquerEleveGroupe` sets both the selection and
  // "Valider".
  if (Genre == 18 && ModeGroupe) return;
  TLumStringList& l = *ListeSelection->Liste();
  int32_t n = l.DonnerNombreLignesSelectionnees();
  // For these two kinds a selected row is enough, and no work item is read.
  if (n > 0 && (Genre == 0 || Genre == 21)) {
    BoutonValider->SetEnabled(true);
  } else if (n > 0 && PositionnerLigneSelection(l.DonnerLigneSelectionnee(1))) {
    // The record number is kept because the walks below move the current record. Unlike a
    // position, it stays valid when items change place in key 1.
    const uint32_t premier = DonnerNumeroCourantXi(XiSelection);
    if (Genre == 18 && ElementSelection().EstElement == 0 && !(DernierEtatTouches & ssCtrl)) {
      // A class header folds or unfolds its students; the selection is emptied.
      const uint32_t position = DonnerPositionArticleXi(XiSelection, premier, 3);
      // The walk goes by rank: the students follow their header there whether shown or not. In key
      // 1, changing `Affiche` would move each item during the walk. It stops at the next header or
      // at the end of the table.
      PositionnerXi(XiSelection, 3, position);
      while (LireSuivantXi(XiSelection, 3) && ElementSelection().EstElement != 0) {
        ElementSelection().Affiche = ElementSelection().Affiche ? 0 : 1;
        ModifierXi(XiSelection);
      }
      Reafficher(DonnerNombreLignesAffichees(), 2);
      BoutonValider->SetEnabled(false);
      return;
    }
    bool tous = true;
    for (int32_t i = 1; i <= n && tous; ++i)
      tous = PositionnerLigneSelection(l.DonnerLigneSelectionnee(i)) && EstChoisissable(ElementSelection());
    if (!tous && n > 1) {
      // A header among the chosen rows: the first chosen row stays alone.
      l.ViderSelection();
      LireArticleXi(XiSelection, premier);
      const int32_t ligne = static_cast<int32_t>(DonnerPositionArticleXi(XiSelection, premier, 1));
      l.SelectionnerLigne({0, ligne - 1 + l.FixedRows()});
      // Read again so that the switch below judges the row that stays selected. If rows 3, a
      // student, and 5, a header, were chosen, only 3 remains and "Valider" is enabled; if the
      // first one is a header that cannot be chosen, it is disabled.
      LireArticleXi(XiSelection, premier);
      n = 1;
    }
    switch (Genre) {
      // For kind 11 the marks decide, not the selected row: `CliquerProfesseur` sets the button.
      case 11: break;
      case 20: BoutonValider->SetEnabled(ElementSelection().EstElement != 0); break;
      case 56: BoutonValider->SetEnabled(true); break;
      default: BoutonValider->SetEnabled(tous || EstChoisissable(ElementSelection())); break;
    }
  }
  // The focus and the default state let Enter confirm at once. Kind 11 keeps the focus in the
  // list, where marks are still being set, and kind 21 has nothing to confirm.
  if (BoutonValider->Enabled() && Genre != 11 && Genre != 21) {
    if (BoutonValider->CanFocus()) BoutonValider->SetFocus();
    BoutonValider->SetDefault(true);
  }
}

bool TFicheSelection::ListeSelectionSurRequeteModification(TComponent*, TListCoord) {
  const bool permis = Genre == 11 || BoutonValider->Enabled();
  // An edit request on a row serves as validation: the result ends the loop of `Afficher`. Kind 11
  // accepts the request without closing, even with "Valider" disabled; kind 21 does not close
  // either.
  if (permis && Genre != 11 && Genre != 21) ModalResult = mrOk;
  return permis;
}

int32_t TFicheSelection::ListeSelectionSurParseur(TComponent*, const std::string& Texte) {
  return ParseursSelection[Genre] ? ParseursSelection[Genre](Texte) : -1;
}

int32_t TFicheSelection::LigneSouris(int32_t X, int32_t Y) const {
  const TLumStringList& l = *ListeSelection->Liste();
  const TListCoord c = l.CelluleSouris(X, Y);
  // Gives 0 outside the cells and on the fixed rows. With one fixed row, grid row 3 is data row 3;
  // with none, it is data row 4.
  return c.X < 0 || c.Y < l.FixedRows() ? 0 : c.Y - l.FixedRows() + 1;
}

void TFicheSelection::ListeSelectionMouseDown(TComponent*, TMouseButton, TShiftState Shift, int32_t X, int32_t Y) {
  const int32_t ligne = LigneSouris(X, Y);
  if (ligne < 1) return;
  if (Genre == 18 && ModeGroupe) CliquerEleveGroupe(ligne, Shift);
  else if (Genre == 11) CliquerProfesseur(ligne);
}

void TFicheSelection::ListeSelectionMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  if (Genre != 11) return;
  TLumStringList& l = *ListeSelection->Liste();
  const TListCoord c = l.CelluleSouris(X, Y);
  l.SetCursor(c.Y >= l.FixedRows() ? TCursor(28) : crDefault);
}

void TFicheSelection::CliquerProfesseur(int32_t Ligne) {
  // A single choice moves the mark; a checked teacher that may not be unchecked keeps it and
  // blocks any other.
  if (!CochageMultiple) DecocherElementsCochables();
  if ((CochageMultiple || CompterElementsCoches() == 0) && PositionnerLigneSelection(Ligne) && ElementSelection().Cochable) {
    ElementSelection().Coche = ElementSelection().Coche ? 0 : 1;
    ModifierXi(XiSelection);
  }
  BoutonValider->SetEnabled(CompterElementsCoches() > 0);
  ListeSelection->Liste()->InvaliderListe();
}

void TFicheSelection::CliquerEleveGroupe(int32_t Ligne, TShiftState Shift) {
  TLumStringList& l = *ListeSelection->Liste();
  // The rank tells the two sorts of row apart: a header has a multiple of 10000 and its students
  // that value plus 1, for example 30000 and 30001.
  auto estEleve = [] { return ElementSelection().Rang % 10000 == 1; };
  auto cocher = [](uint8_t valeur) {
    if (ElementSelection().Coche != valeur) {
      ElementSelection().Coche = valeur;
      ModifierXi(XiSelection);
    }
  };
  if (!PositionnerLigneSelection(Ligne)) return;
  const uint32_t clique = DonnerNumeroCourantXi(XiSelection);
  if (ElementSelection().Rang % 10000 == 0) {
    // A class header folds or unfolds its students; a student hidden loses its mark.
    PositionnerXi(XiSelection, 3, DonnerPositionArticleXi(XiSelection, clique, 3));
    while (LireSuivantXi(XiSelection, 3) && ElementSelection().EstElement != 0) {
      ElementSelection().Affiche = ElementSelection().Affiche ? 0 : 1;
      if (!ElementSelection().Affiche) ElementSelection().Coche = 0;
      ModifierXi(XiSelection);
    }
  } else if (estEleve()) {
    const bool shift = Shift & ssShift, ctrl = Shift & ssCtrl;
    // With Ctrl held as well, the click counts as a Ctrl click.
    if (shift && !ctrl) {
      // The selection mirrors the marks (the list has already moved its own to the clicked row):
      // the first and last selected rows are the first and last checked ones.
      int32_t premiere = 0, derniere = 0;
      for (int32_t r = 1; r <= DonnerNombreLignesAffichees(); ++r)
        if (PositionnerLigneSelection(r) && ElementSelection().Coche) {
          if (premiere == 0) premiere = r;
          derniere = r;
        }
      // The range runs from the outermost marks to the clicked row. With 4 and 6 checked, a click
      // on 9 checks 4 to 9 and a click on 2 checks 2 to 6, headers left out. Without a mark there
      // is no start, and nothing is checked, not even the clicked row.
      if (premiere > 0)
        for (int32_t r = std::min(premiere, Ligne); r <= std::max(derniere, Ligne); ++r)
          if (PositionnerLigneSelection(r) && estEleve()) cocher(1);
    } else if (ctrl) {
      LireArticleXi(XiSelection, clique);
      cocher(ElementSelection().Coche ? 0 : 1);
    } else {
      // A plain click clears the marks over the whole table, hidden rows included, before the
      // clicked student is read again and checked.
      const int32_t nombre = static_cast<int32_t>(DonnerNombreArticlesXi(XiSelection));
      for (int32_t r = 1; r <= nombre; ++r)
        if (PositionnerLigneSelection(r) && estEleve()) cocher(0);
      LireArticleXi(XiSelection, clique);
      cocher(1);
    }
  }
  // The list's selection follows the marks.
  l.ViderSelection();
  const int32_t affiches = DonnerNombreLignesAffichees();
  // The last checked row decides whether "Valider" is enabled; with no mark left it stays
  // disabled.
  bool dernierChoisissable = false;
  for (int32_t r = 1; r <= affiches; ++r)
    if (PositionnerLigneSelection(r) && ElementSelection().Coche) {
      l.AjouterLigneSelectionnee(r);
      dernierChoisissable = EstChoisissable(ElementSelection());
    }
  BoutonValider->SetEnabled(dernierChoisissable);
  DefinirLignes(affiches, 2);
  Dimensionner(true);
}

bool TFicheSelection::ValiderSurEdition() {
  BoutonValiderClick(this);
  return false;
}

void TFicheSelection::StockerOption(int32_t Option, bool Coche, bool Redimensionner) {
  // Stored before the refill so that a filler reading the option finds the new value. `Option`
  // counts from 1, the array from 0.
  OptionsGenresSelection[Genre].Options[Option - 1].Coche = Coche ? 1 : 0;
  RafraichirSelection();
  if (!Redimensionner) return;
  Dimensionner(true);
  if (ListeSelection->Liste()->CanFocus()) ListeSelection->Liste()->SetFocus();
}

void TFicheSelection::CheckBoxExtraitMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  StockerOption(1, CheckBoxExtrait->Checked(), true);
}
// Both radio buttons write option 2: unchecked means classes, checked means groups. Neither
// resizes the window.
void TFicheSelection::RBClassesClick(TComponent*) { StockerOption(2, false, false); }
void TFicheSelection::RBGroupesClick(TComponent*) { StockerOption(2, true, false); }
void TFicheSelection::CheckBoxTousLesProfsMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  StockerOption(3, CheckBoxTousLesProfs->Checked(), true);
}
void TFicheSelection::CheckBoxToutesLesMatieresMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  StockerOption(4, CheckBoxToutesLesMatieres->Checked(), true);
}
void TFicheSelection::CheckBoxClassesSansPPMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  StockerOption(5, CheckBoxClassesSansPP->Checked(), true);
}

// ---------------------------------------------------------------- the instance

void CreerFicheSelection() { CreerFicheMemorisee(FicheSelection); }

void RafraichirSelection() {
  TFicheSelection* f = FicheSelection;
  if (f == nullptr) return;
  RienParcouru = true;
  {
    TGardeDesactivation garde(*f);
    ExecuterAvecPatience(TexteCleVersEcran("EcnSelectionEnCours", "S\xE9lection en cours..."), [f] { RemplirSelection(f->Genre); });
  }
  f->DisposerOptions();
  f->ListeSelection->Liste()->ViderSelection();
  f->ListeSelection->Liste()->DefinirNombreLignes(DonnerNombreLignesAffichees(), 1, 0);
  // The selection has just been emptied, so there is no chosen row left to validate.
  f->BoutonValider->SetEnabled(false);
}

namespace {
struct TEtatMemorise {
  bool Present = false;
  TypeGenreSelection Genre = 0;
  std::function<void()> Creation;
  uint8_t AvecAucun = 0, AvecNouveau = 0;
} EtatMemorise;
// Kind 0 is excluded because its rows come from its caller: `Preparer` could not fill them again.
bool EtatRestituable() { return FicheSelection && FicheSelection->Visible() && FicheSelection->Genre != 0; }
}  // namespace

void MemoriserEtatSelection() {
  // Emptied first, so that when there is nothing to keep, `Present` stays false and a later
  // restoration does nothing. There is a single slot: memorising again replaces the former state.
  EtatMemorise = {};
  if (!EtatRestituable()) return;
  EtatMemorise = {true, FicheSelection->Genre, FicheSelection->Creation, FicheSelection->AvecAucun, FicheSelection->AvecNouveau};
}

void RestaurerEtatSelection() {
  if (!EtatRestituable() || !EtatMemorise.Present) return;
  // The window may be running its loop at this point. Without the flag, `Preparer` would take this
  // for an inner choice and save the outer one, and the loop would then bring the old rows back
  // over the new ones. `TFin` clears the flag on every way out.
  FicheSelection->FMemeChoix = true;
  struct TFin {
    ~TFin() { FicheSelection->FMemeChoix = false; }
  } fin;
  // The rows are filled again from their source, so they follow changes made since. The selection
  // is not kept.
  FicheSelection->Preparer(EtatMemorise.Genre, EtatMemorise.Creation, EtatMemorise.AvecAucun != 0, EtatMemorise.AvecNouveau != 0);
  FicheSelection->Reafficher(DonnerNombreLignesAffichees(), 2);
}

void EnregistrerFicheSelection() {
  EnregistrerDescriptionFiche("FicheSelection", DescriptionFicheSelection, GestionnairesSelection);
}

}  // namespace korvale
