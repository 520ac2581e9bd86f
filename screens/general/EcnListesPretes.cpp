/*
 * Opens ready-made choice windows on one shared selection window, in two families: tick lists
 * drawn from the tick table, and editing lists drawn straight from a domain table. A constant
 * description gives each list its texts, sizes and operations, and a fill routine handed to
 * ChoisirDansListeSelection turns it into columns, callbacks and a row count. Tick choices given a
 * number list fill the tick table from it, show the window and write the list back only on
 * validation; ChoisirNiveaux neither fills nor reads the table itself. Editing lists apply each
 * creation, rename or deletion at once, so their result only tells how the window was closed.
 */
#include "screens/general/EcnListesPretes.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/orientation/KorModeleOrientation.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/UtilitairesEcrans.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// ---------------------------------------------------------------- tick lists

// The tick column's title: the tick itself.
void DessinerTitreCoche(TLumStringList* Liste, int32_t, int32_t, TRect& Rect, TListLumDrawState) {
  DessinerImageCentree(Liste->Canvas(), Rect, ImagesCochesEcrans(), 0);
}

// Reads the tick table's current record, so the list must already stand on the row being drawn;
// without a table the text is empty.
std::string LibelleCoche() { return XiCoches ? ArticleCoche().Libelle.Lire() : std::string(); }

// A row's name, left-aligned in the normal style.
void DessinerNomCoche(TLumStringList* Liste, int32_t Col, int32_t Row, TRect& Rect, TListLumDrawState State) {
  TCanvas& c = Liste->Canvas();
  // Only the bold bit is cleared; other style bits already on the canvas stay as they are.
  c.Font.Style = static_cast<TFontStyles>(c.Font.Style & ~fsBold);
  PeintreTexteListeSelection(LibelleCoche)(Liste, Col, Row, Rect, State);
}

// A level's name: a locked level in the button face's colour, the others white on a selected
// row and black otherwise.
void DessinerNiveau(TLumStringList* Liste, int32_t Col, int32_t Row, TRect& Rect, TListLumDrawState State) {
  // The locked test comes first, so a locked level keeps the button-face colour even on a selected
  // row. XiCoches is tested before the record is read.
  Liste->Canvas().Font.Color = ModeRestreint && XiCoches && !ArticleCoche().Modifiable ? clBtnFace
                               : (State & gdSelected)                                 ? clWhite
                                                                                      : clBlack;
  DessinerNomCoche(Liste, Col, Row, Rect, State);
}

// One tick list: its columns, mode and the standard callbacks of the tick table.
struct TListeCochesPrete {
  // In each Cle/Defaut pair the first is a translation key and the second the Windows-1252 text to
  // use in its absence.
  const char* CleFenetre;
  const char* DefautFenetre;
  bool CocheDAbord;  // the levels' layout: "Select" 30 then "1" 160
  const char *CleNom, *DefautNom;
  const char *CleCoche, *DefautCoche;  // null: no title
  uint8_t Mode;
};

// The one list with the tick column first, hence the one that turns ModeRestreint on while it is
// shown.
const TListeCochesPrete ListeNiveaux{"EcnLstSelectionNiveaux", "Niveaux", true, "EcnLstSelectionNom", "Nom",
                                     nullptr, nullptr, 2};
const TListeCochesPrete ListeSanctions{"EcnCriteresSelectionAbsRetSelectionNatureSanctions",
                                       "S\xE9lection des natures de sanctions", false, "EcnLstSelectionSanctions",
                                       "Sanctions", "EcnLstSelectionSel", "S\xE9l.", 1};
const TListeCochesPrete ListePunitions{"EcnCriteresSelectionAbsRetSelectionNaturePunitions",
                                       "S\xE9lection des natures de punitions", false,
                                       "EcnCriteresSelectionAbsRetNaturePunition", "Nature de punition",
                                       "EcnLstSelectionSel", "S\xE9l.", 1};
// The literals are split after \xE9 because a hex escape swallows every hex digit that follows:
// written in one piece, the "c" of "cideurs" would become part of the escape.
const TListeCochesPrete ListeDecideurs{"EcnAffListeSanctionSelectionDecideurs", "S\xE9lection des d\xE9" "cideurs", false,
                                       "EcnAffListeSanctionColDecideur", "D\xE9" "cideur", "EcnLstSelectionSel", "S\xE9l.", 1};
const TListeCochesPrete ListeClasses{"EcnCriteresSelectionAbsRetSelectionClasses", "S\xE9lection des classes", false,
                                     "EcnCriteresSelectionAbsRetClasse", "Classe", nullptr, nullptr, 1};

void RemplirListeCoches(const TListeCochesPrete& d) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  // Options and columns are cleared before anything is added, so the window shows this list's
  // columns alone.
  l.SetLumOptions(0);
  l.SupprimerColonnes();
  const TPeintreColonne titreNom = PeintreTitreListeSelection(d.CleNom, d.DefautNom);
  if (d.CocheDAbord) {
    // Here only the tick column carries BasculerCoche; the name column has no click action, unlike
    // in the other layout.
    l.AjouterColonne("Select", 30, DessinerTitreCoche, nullptr, DessinerCoche, BasculerCoche, "");
    l.AjouterColonne("1", 160, titreNom, nullptr, DessinerNiveau, nullptr, "");
  } else {
    // A click on the name ticks too.
    l.AjouterColonne("1", 180, titreNom, nullptr, DessinerNomCoche, BasculerCoche, "");
    // A null key gives the column no title painter, as for the classes; the ticks are still drawn
    // and toggled.
    l.AjouterColonne("2", 40, d.CleCoche ? PeintreTitreListeSelection(d.CleCoche, d.DefautCoche) : nullptr, nullptr,
                     DessinerCoche, BasculerCoche, "");
  }
  f.AccederPremier = AccederLigneCoches;
  f.Avancer = AvancerCoches;
  f.SauverPositions = SauverPositionCoches;
  f.RestaurerPositions = RestaurerPositionCoches;
  // The count is taken once, at this point, so the tick table must be filled before the window is
  // opened.
  f.NombreLignes = static_cast<int32_t>(DonnerNombreArticlesXi(XiCoches));
  f.Mode = d.Mode;
  // Set for DessinerNiveau while the window is up; MontrerListeCoches clears it after the window
  // returns.
  ModeRestreint = d.CocheDAbord;
}

bool MontrerListeCoches(const TListeCochesPrete& d, TPoint point, const std::string& commentaire, TPosition placement) {
  // The fill lambda holds the description by reference, which the namespace-level constants allow.
  const int32_t resultat = ChoisirDansListeSelection(point, TexteCleVersEcran(d.CleFenetre, d.DefautFenetre), commentaire,
                                                     [&d] { RemplirListeCoches(d); }, {}, {}, placement);
  // Reset whatever the answer, so that a later list does not start in the levels' restricted mode.
  ModeRestreint = false;
  return resultat == mrOk;
}

// The nature and class lists: the tick table lives for the call only; `Liste` receives the
// ticks on validation.
bool ChoisirDansTableCoches(const TListeCochesPrete& d, const std::string& commentaire,
                            const std::function<void()>& remplir, TListeNumeros& Liste) {
  // Declared before the fill, so it is destroyed on leaving the function, after the ticks have
  // been read.
  TGardeTableCoches garde;
  remplir();
  const bool valide = MontrerListeCoches(d, {100, 100}, commentaire, poScreenCenter);
  // On a cancelled window the caller's list is not written here.
  if (valide) LireTableCoches(Liste);
  return valide;
}

// ---------------------------------------------------------------- editing lists

// One editing list over a domain table shown in its key 2 order.
struct TListeEditee {
  // A function rather than a stored reference: the table is asked for at each use, and building
  // the constants at start-up touches none.
  std::function<TTableDomaine&()> Table;
  std::function<std::string()> Nom;  // the current record's
  // Longest name in bytes, used both as the entry's limit and to cut the text entered.
  int32_t Longueur;
  // Shown when Creer or Renommer answers false.
  const char *CleDoublon, *DefautDoublon;
  const char *CleUtilise, *DefautUtilise;
  std::function<bool(const std::string&)> Creer, Renommer;  // on the current record for a rename
  // Both act on the current record, so the table must be positioned first; EstUtilise is asked
  // before Supprimer.
  std::function<bool()> EstUtilise, Supprimer;
  bool AjusterLargeur;  // the window follows the columns' width after a change
};

int32_t NombreEdite(const TListeEditee& d) { return d.Table().Xi() ? static_cast<int32_t>(d.Table().Nombre()) : 0; }
// Rows count from 1 in key 2 order. With 3 records, rows 1 to 3 are accepted while 0 and 4 answer
// false without moving the table; the lower bound also keeps a negative row out of the unsigned
// cast.
bool PositionnerEdite(const TListeEditee& d, int32_t ligne) {
  return d.Table().Xi() && ligne >= 1 && ligne <= NombreEdite(d) && PositionnerXi(d.Table().Xi(), 2, uint32_t(ligne));
}

// The list after a change: its rows, the current record's row selected, the window's width.
void ActualiserListeEditee(const TListeEditee& d, bool selectionner) {
  if (FicheListeSelection == nullptr) return;
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  f.NombreLignes = NombreEdite(d);
  // The row count is updated before the selection, so that the row of a record just created exists
  // when it is selected.
  l.DefinirNombreLignes(f.NombreLignes, 1, 0);
  if (selectionner && d.Table().Xi() && d.Table().NumeroCourant() != 0) {
    // The row is found again from the record number, because a creation or rename may place the
    // record elsewhere than the edited row. A record number of 0 means there is nothing to select.
    const uint32_t position = DonnerPositionArticleXi(d.Table().Xi(), d.Table().NumeroCourant(), 2);
    l.ViderSelection();
    // Called from a cell edit, when the list grants no selection request: the row is set.
    if (position > 0 && l.AjouterLigneSelectionnee(static_cast<int32_t>(position))) l.NotifierSelection();
  }
  if (d.AjusterLargeur) f.ElargirAuxColonnes();
  l.InvaliderListe();
}

// Serves both creation and rename: a creation starts from an empty text and calls Creer, a rename
// starts from the stored name and calls Renommer on the record of the row.
void SaisirNomEdite(const TListeEditee& d, TLumStringList* Liste, int32_t Col, int32_t Row,
                    TypeToucheDeValidation& Touche, bool& Continuer) {
  // Set before the first return, so every path leaves it false.
  Continuer = false;
  const bool creation = Liste->ModeAction() == ModeCreation;
  // Converts a grid row to a table row: with one fixed row, grid row 1 gives 1 - 1 + 1 = 1, the
  // first record. The creation row has no record, so it is not positioned.
  if (!creation && !PositionnerEdite(d, Row - Liste->FixedRows() + 1)) return;
  // Nom reads the current record, hence the positioning just above.
  std::string texte = creation ? std::string() : d.Nom();
  TFicheListeSelection& f = *FicheListeSelection;
  // The window cannot be validated by its button while a cell is being typed in.
  f.BtnValider->SetEnabled(false);
  bool valide;
  {
    // The inner block ends the guard as soon as the entry is over, before any message or list
    // refresh.
    TGardeSaisieListeSelection garde;
    valide = SaisirTexteDansCellule(Liste, TypeDonneeTexte, Col, Row, d.Longueur, true, false, nullptr, Touche, texte);
  }
  if (valide) {
    // Cuts to the description's length: a 12-byte model label keeps its first 10 bytes.
    texte = texte.substr(0, static_cast<size_t>(d.Longueur));
    if (!(creation ? d.Creer(texte) : d.Renommer(texte))) {
      Bip();
      AfficherMessage(true, TraduireCleOuDefaut(d.CleDoublon, d.DefautDoublon), "", kmInformation, bmOk);
      // Nothing was written: the cell shows the stored name again.
      Liste->InvaliderLigne(Row);
    }
    // Runs after a refusal as well as a success, and reselects the table's current record.
    ActualiserListeEditee(d, true);
  }
  // Worked out again rather than simply re-enabled, since the refresh may have changed the
  // selection; with no row selected the button stays disabled.
  f.BtnValider->SetEnabled(Liste->DonnerNombreLignesSelectionnees() > 0);
}

void SupprimerEdite(const TListeEditee& d, TLumStringList* Liste) {
  // Only the first selected row is handled. Its number already counts from 1, so it needs no
  // fixed-row correction.
  if (Liste->DonnerNombreLignesSelectionnees() == 0 || !PositionnerEdite(d, Liste->DonnerLigneSelectionnee(1))) return;
  // A record in use is refused with a message, and both the table and the selection are left
  // alone.
  if (d.EstUtilise()) {
    AfficherMessage(true, TraduireCleOuDefaut(d.CleUtilise, d.DefautUtilise), "", kmInformation, bmOk);
    return;
  }
  d.Supprimer();
  // Rows move up after a deletion: with row 2 of 3 removed, row 2 now shows the former third
  // record. The selection is emptied so that it does not pass to that neighbour, and the refresh
  // is told to select nothing.
  Liste->ViderSelection();
  ActualiserListeEditee(d, false);
}

// The callbacks installed here keep `d` by reference and run long after this function returns, so
// the description must outlive the window's use of them; both existing ones are namespace-level
// constants.
void RemplirListeEditee(const TListeEditee& d, int32_t largeur, TPeintreColonne titre, TPeintreColonne creation,
                        TLumOptions options, std::function<void(TLumStringList*)> sauver,
                        std::function<void(TLumStringList*)> restaurer) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  l.SetLumOptions(options);
  l.SupprimerColonnes();
  // The single column draws the current record's name and sends cell entries, creations included,
  // to SaisirNomEdite.
  l.AjouterColonne("1", largeur, std::move(titre), std::move(creation),
                   PeintreTexteListeSelection([&d] { return d.Table().Xi() ? d.Nom() : std::string(); }),
                   [&d](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                        bool& continuer) { SaisirNomEdite(d, liste, col, row, touche, continuer); },
                   "");
  f.AccederPremier = [&d](TLumStringList* liste, TListCoord c) { return PositionnerEdite(d, c.Y - liste->FixedRows() + 1); };
  // Steps from wherever the table stands, so it relies on AccederPremier having positioned it, and
  // on nothing moving it between two rows.
  f.Avancer = [&d](TLumStringList*, TListCoord) { return d.Table().Xi() && LireSuivantXi(d.Table().Xi(), 2); };
  // Keeps the table on the first selected row's record.
  f.Selection = [&d](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() > 0) PositionnerEdite(d, liste->DonnerLigneSelectionnee(1));
  };
  f.Suppression = [&d](TLumStringList* liste) { SupprimerEdite(d, liste); };
  f.InfoFantome = [&d](TLumStringList*, int32_t, int32_t) { return d.Table().Xi() ? d.Nom() : std::string(); };
  // Drawing and selecting move the table, so the caller supplies the pair that saves and restores
  // positions.
  f.SauverPositions = std::move(sauver);
  f.RestaurerPositions = std::move(restaurer);
  f.NombreLignes = NombreEdite(d);
}

// Values follow the field order of TListeEditee; inserting a field there shifts everything after
// it here.
const TListeEditee ModelesOrientation{
    TableModeleOrientation,
    [] { return ModeleOrientationCourant().Libelle.Lire(); },
    10,
    "EcnLstSelectionLibelleDejaDansListe",
    "Ce libell\xE9 est d\xE9j\xE0 dans la liste.",
    "EcnLstSelectionSuppressionImpossibleModeleOrientation",
    "Ce mod\xE8le est utilis\xE9 : il ne peut pas \xEAtre supprim\xE9.",
    [](const std::string& nom) { return CreerModeleOrientation(nom); },
    [](const std::string& nom) {
      // Works on a copy of the current record and changes the label alone, so the other fields are
      // handed back as read.
      TArticleModeleOrientation a = ModeleOrientationCourant();
      a.Libelle.Ecrire(nom);
      return ModifierModeleOrientationCourant(a);
    },
    [] { return EstModeleOrientationUtilise(); },
    [] { return SupprimerModeleOrientationCourant(); },
    false};

// Same layout as the models, with names of up to 40 bytes and a window that widens to its columns
// after a change.
const TListeEditee ActeursDossier{
    TableActeurDossier,
    [] { return DonnerNomActeurDossierCourant(); },
    40,
    "KorConstNomDejaDansListe",
    "Ce nom est d\xE9j\xE0 dans la liste.",
    "KorAffInfosEleveRespSupImp",
    "Suppression impossible : cette personne est utilis\xE9" "e.",
    [](const std::string& nom) { return CreerActeurDossier(nom); },
    [](const std::string& nom) { return RenommerActeurDossier(nom); },
    [] { return EstActeurDossierUtilise(); },
    [] { return SupprimerActeurDossier(); },
    true};

// The models' creation row: "Nouveau" in navy, not bold.
void DessinerCreationModele(TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState state) {
  l->Canvas().Font.Color = clNavy;
  PeintreTexteListeSelection([] { return TraduireCleOuDefaut("KorConstNouveau", "Nouveau"); })(l, col, row, r, state);
}

}  // namespace

// A coordinate of 0 means the default, separately for each axis: (0, 50) opens at (300, 50). The
// tick table must already hold the levels, and the caller reads the ticks itself when the answer
// is true.
bool ChoisirNiveaux(int32_t X, int32_t Y, TPosition Placement) {
  std::string periode;
  DonnerLibellePeriodeSelectionnee(periode);
  const std::string commentaire = TraduireFormat("EcnLstSelectionCochezLesNiveaux",
                                                 "Cochez les niveaux pour la p\xE9riode %s", {periode});
  return MontrerListeCoches(ListeNiveaux, {X == 0 ? 300 : X, Y == 0 ? 400 : Y}, TexteBaseVersEcran(commentaire), Placement);
}

// `Liste` is both the starting ticks and, on validation, the result.
bool ChoisirNaturesSanctions(TListeNumeros& Liste) {
  return ChoisirDansTableCoches(ListeSanctions, "", [&Liste] { RemplirCochesNaturesSanctions(Liste); }, Liste);
}

bool ChoisirDecideursSanctions(TListeNumeros& Liste) {
  return ChoisirDansTableCoches(ListeDecideurs, "", [&Liste] { RemplirCochesDecideursSanctions(Liste); }, Liste);
}

// Lets a caller holding a plain vector use the choosers that take a TListeNumeros. If {7, 3} is
// passed and 9 and 2 are ticked, the vector becomes {2, 9}; on cancel it keeps its content and its
// order.
bool ChoisirNumerosTries(std::vector<uint32_t>& numeros, const std::function<bool(TListeNumeros&)>& choisir) {
  TListeNumeros liste{};
  for (uint32_t n : numeros) AjouterEnFinDeListeNumeros(n, liste);
  const bool valide = choisir(liste);
  if (valide) {
    numeros.clear();
    // Elements of a TListeNumeros are numbered from 1 to `nombre` inclusive.
    for (uint32_t i = 1; i <= liste.nombre; ++i) numeros.push_back(DonnerElementListeNumeros(liste, i));
    std::sort(numeros.begin(), numeros.end());
  }
  // The working list is freed whether or not the choice was validated.
  LibererListeNumeros(liste);
  return valide;
}

// `Genres` goes only to the routine that fills the table; reading the ticks back does not use it.
bool ChoisirNaturesPunitions(TListeNumeros& Liste, const std::set<uint8_t>& Genres) {
  return ChoisirDansTableCoches(ListePunitions, "", [&] { RemplirCochesNaturesPunitions(Liste, Genres); }, Liste);
}

bool ChoisirClassesCochees() {
  // Taken by reference: the classes side list's own selection supplies the ticks and is
  // overwritten on validation.
  TListeNumeros& selection = ListesAnnexes[3].Selection;
  return ChoisirDansTableCoches(
      ListeClasses,
      TexteCleVersEcran("EcnCriteresSelectionAbsRetSelectionCocherClasses", "Cochez les classes \xE0 s\xE9lectionner"),
      [&selection] { RemplirCochesClasses(selection, true); }, selection);
}

// Closing without validating does not undo changes already made to the models.
bool EditerModelesOrientation() {
  return ChoisirDansListeSelection(
             {300, 400}, TexteCleVersEcran("EcnLstSelectionEditerModeleOrientation", "Mod\xE8les d'orientation"), "",
             [] {
               // Positions are saved for the whole base here, whereas the actors' list below saves
               // only its own table's.
               RemplirListeEditee(ModelesOrientation, 190, PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"),
                                  DessinerCreationModele, AvecCreation | AvecSuppression | AvecModification,
                                  [](TLumStringList*) { EmpilerPositionsBase(); },
                                  [](TLumStringList*) { DepilerPositionsBase(); });
             }) == mrOk;
}

bool EditerActeursDossier() {
  return ChoisirDansListeSelection(
             {100, 100}, TexteCleVersEcran("EcnCreationDossierActeurDossier", "Acteurs des dossiers"), "",
             [] {
               // AvecModification is not among this list's options, unlike the models'.
               RemplirListeEditee(ActeursDossier, 200, PeintreTitreListeSelection("KorConstNom", "Nom"),
                                  PeintreCreationListeSelection(), AvecCreation | AvecSuppression,
                                  [](TLumStringList*) { EmpilerPositionXi(TableActeurDossier().Xi()); },
                                  [](TLumStringList*) { DepilerPositionXi(TableActeurDossier().Xi()); });
             }) == mrOk;
}

}  // namespace korvale
