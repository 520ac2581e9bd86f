/*
 * Runs the parameter page on which families and their sub-families are listed, created, renamed
 * and deleted for one genre at a time. A tab change sets the genre, drops both selections and
 * reloads the family list, and each family reload goes on to reload the sub-family list, which
 * depends on the selected family. The lists are painted from the base: a row callback makes the
 * record of a given rank current, then the column painter reads the current record's name. Entries
 * and deletions check first, write, reload the lists and end in `SignalerModification`, which
 * brings menus, filter and visible tab up to date.
 */
#include "screens/general/EcnParametreFamille.h"

#include <algorithm>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresSousFamille.h"
#include "domain/reference/KorFamille.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/KorAffParametreFamille.h"
#include "screens/general/KorMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheParametreFamille* FicheParametreFamille = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreFamille);

namespace {

// Tab index from 0 to 2. It lives outside the form, so a form that is closed and built again
// reopens on the same tab.
int32_t ParametreFamilleOngletMemorise = 0;  // the tab last shown (teachers at program start)

// The control names here are the ones the constructor looks up, and the handler names are the keys
// of `GestionnairesParametreFamille`, so a rename has to be made in both places. `PanelDetail` is
// described under `TabProfesseur` only; it is moved to the active page at each tab change.
// `ListeFamille` starts with two fixed rows, `ListeSousFamille` with one, because the latter has
// no creation row until a family is selected.
const TDescriptionFiche DescriptionParametreFamille = {
    {"FicheParametreFamille", "TForm", "", Bornes(0, 0, 420, 360), {"", "Param\xC3\xA8tres Familles"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"ClientWidth", "412"}, {"ClientHeight", "330"}},
     {{"OnActivate", "FormActivate"}}},
    {"PanelParametresFamille", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"OngletParametreFamille", "TPageControl", "PanelParametresFamille", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnChange", "OngletParametreFamilleChange"}, {"OnChanging", "OngletParametreFamilleChanging"}}},
    {"TabProfesseur", "TTabSheet", "OngletParametreFamille", {}, {"KorConstProfesseurs", "Professeurs"}},
    {"TabClasse", "TTabSheet", "OngletParametreFamille", {}, {"KorConstClasses", "Classes"}},
    {"TabEleve", "TTabSheet", "OngletParametreFamille", {}, {"KorConstElevesMaj", "El\xC3\xA8ves"}},
    {"PanelDetail", "TPanel", "TabProfesseur", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelListes", "TPanel", "PanelDetail", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ListeFamille", "TLumStringList", "PanelListes", EmpilerLigne(8, 5).Taille(160, TPlacement::Reste), {}, TPoliceFiche(8, 0, "Arial"),
     clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "2"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
      {"LumOptions", "AvecCreation,AvecSuppression,AvecModification"}},
     {{"SurAccederAuPremier", "ListeFamilleSurAccederAuPremier"},
      {"SurAvancer", "ListeFamilleSurAvancer"},
      {"SurSelection", "ListeFamilleSurSelection"},
      {"SurSuppression", "ListeFamilleSurSuppression"},
      {"SurAccederInfoFantome", "ListeFamilleSurAccederInfoFantome"},
      {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"}}},
    {"ListeSousFamille", "TLumStringList", "PanelListes", EmpilerLigne(12, 5).Taille(160, TPlacement::Reste), {}, TPoliceFiche(8, 0, "Arial"),
     clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "1"}, {"FixedRows", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
     {{"SurAccederAuPremier", "ListeSousFamilleSurAccederAuPremier"},
      {"SurAvancer", "ListeSousFamilleSurAvancer"},
      {"SurSelection", "ListeSousFamilleSurSelection"},
      {"SurSuppression", "ListeSousFamilleSurSuppression"},
      {"SurAccederInfoFantome", "ListeSousFamilleSurAccederInfoFantome"},
      {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"}}},
};

using FPF = TFicheParametreFamille;
// Ties the handler names of the description to methods. The table is static, so it is built on the
// first call and the same one serves both the registration and the constructor.
const TGestionnairesFiche& GestionnairesParametreFamille() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &FPF::FormActivate},
      {"OngletParametreFamilleChange", &FPF::OngletParametreFamilleChange},
      {"OngletParametreFamilleChanging", &FPF::OngletParametreFamilleChanging},
      {"ListeFamilleSurAccederAuPremier", &FPF::ListeFamilleSurAccederAuPremier},
      {"ListeFamilleSurAvancer", &FPF::ListeFamilleSurAvancer},
      {"ListeFamilleSurSelection", &FPF::ListeFamilleSurSelection},
      {"ListeFamilleSurSuppression", &FPF::ListeFamilleSurSuppression},
      {"ListeFamilleSurAccederInfoFantome", &FPF::ListeFamilleSurAccederInfoFantome},
      {"ListeSousFamilleSurAccederAuPremier", &FPF::ListeSousFamilleSurAccederAuPremier},
      {"ListeSousFamilleSurAvancer", &FPF::ListeSousFamilleSurAvancer},
      {"ListeSousFamilleSurSelection", &FPF::ListeSousFamilleSurSelection},
      {"ListeSousFamilleSurSuppression", &FPF::ListeSousFamilleSurSuppression},
      {"ListeSousFamilleSurAccederInfoFantome", &FPF::ListeSousFamilleSurAccederInfoFantome},
      {"ListeSurSauverPointeurs", &FPF::ListeSurSauverPointeurs},
      {"ListeSurRestaurerPointeurs", &FPF::ListeSurRestaurerPointeurs},
  };
  return gestionnaires;
}

void PfaSignaler(const std::string& cle, const char* defaut, int32_t genre = kmInformation) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", genre, bmOk);
}
bool PfaConfirmer(const char* cle, const char* defaut) {
  return AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmConfirmation, 1 | 2) == reponseOui;
}
// Picks the fallback text for a refused name. Any key other than the empty-name one gives the text
// about a name already in the list, so a new reason for refusal needs its own case here.
const char* PfaDefautRefus(const std::string& cle) {
  return cle == "EcnParametreFamilleNomVide" ? "Le nom ne peut pas \xEAtre vide." : "Ce nom est d\xE9j\xE0 dans la liste.";
}

// The n-th sub-family (from 1) of a family in name order becomes current.
bool PfaPositionnerSousFamille(uint32_t famille, int32_t rang) {
  // Walks the family's sub-families and stops when the counter reaches the rank: for rank 3 the
  // callback answers false, false, then true. The count starts again on each call, so going down a
  // list row by row walks the earlier records again. Family 0 and ranks below 1 are refused
  // without a walk.
  if (famille == 0 || rang < 1) return false;
  int32_t n = 0;
  return ParcourirSousFamillesDeFamille(famille, [&] { return ++n == rang; });
}
}  // namespace

void EnregistrerFicheParametreFamille() {
  EnregistrerDescriptionFiche("FicheParametreFamille", DescriptionParametreFamille, GestionnairesParametreFamille());
}

TFicheParametreFamille::TFicheParametreFamille(TComponent* AOwner) : TForm(AOwner) {
  // The controls have to exist before they are looked up by name below, and `FormCreate` uses the
  // two list pointers, so it comes last.
  ConstruireFiche(*this, DescriptionParametreFamille, GestionnairesParametreFamille());
  PanelParametresFamille = &ControleFiche<TPanel>(*this, "PanelParametresFamille");
  OngletParametreFamille = &ControleFiche<TPageControl>(*this, "OngletParametreFamille");
  PanelDetail = &ControleFiche<TPanel>(*this, "PanelDetail");
  PanelListes = &ControleFiche<TPanel>(*this, "PanelListes");
  ListeFamille = &ControleFiche<TLumStringList>(*this, "ListeFamille");
  ListeSousFamille = &ControleFiche<TLumStringList>(*this, "ListeSousFamille");
  FormCreate();
}

void TFicheParametreFamille::FormCreate() {
  FamilleSelectionnee = SousFamilleSelectionnee = 0;
  // Makes the cell editor of either list; the flag is captured and decides which entry method
  // runs. The editor also captures the form, so the columns must not be used after the form is
  // gone.
  auto editeur = [this](bool famille) -> TEditeurColonne {
    return [this, famille](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
      famille ? SaisirNomFamille(l, col, row, touche, continuer) : SaisirNomSousFamille(l, col, row, touche, continuer);
    };
  };
  ListeFamille->SupprimerColonnes();
  ListeFamille->AjouterColonne("NomFamille", 130, PeintreTitreListeSelection("EcnParametreFamilles", "Familles"),
                               PeintreCreationListeSelection(),
                               PeintreTexteListeSelection([] { return DonnerNomFamilleCourante(); }), editeur(true), "");
  ListeSousFamille->SupprimerColonnes();
  ListeSousFamille->AjouterColonne("NomSousFamille", 130,
                                   PeintreTitreListeSelection("EcnParametreFamilleRubriques", "Rubriques"),
                                   PeintreCreationListeSelection(),
                                   PeintreTexteListeSelection([] { return DonnerNomSousFamilleCourante(); }),
                                   editeur(false), "");
  // Replaces the width of 130 given above. Both columns follow the width of the family list: 160
  // less 5 gives 155.
  for (TLumStringList* l : {ListeFamille, ListeSousFamille})
    l->DefinirLargeurColonneParNom(l == ListeFamille ? "NomFamille" : "NomSousFamille", ListeFamille->Width() - 5);
}

// An index outside 0 to 2 falls back to the first tab. The change handler is called directly so
// that the lists are reloaded even when the requested tab is already the active one.
void TFicheParametreFamille::ChoisirOnglet(int32_t onglet) {
  if (onglet < 0 || onglet > 2) onglet = 0;
  OngletParametreFamille->SetActivePageIndex(onglet);
  OngletParametreFamilleChange(OngletParametreFamille);
}

// Each activation goes through a full tab change, so the lists are read again and the selections
// are lost.
void TFicheParametreFamille::FormActivate(TComponent*) { ChoisirOnglet(ParametreFamilleOngletMemorise); }

// An entry in progress is ended first; when `TerminerSaisieEnCours` answers true, the tab does not
// change.
void TFicheParametreFamille::OngletParametreFamilleChanging(TComponent*, bool& AllowChange) {
  AllowChange = !TerminerSaisieEnCours(false);
}

void TFicheParametreFamille::OngletParametreFamilleChange(TComponent*) {
  // With no active page the index is negative and counts as the first tab.
  const int32_t onglet = std::max(0, OngletParametreFamille->ActivePageIndex());
  ParametreFamilleOngletMemorise = onglet;
  // Genres are numbered from 1: tab 0 gives genre 1 and tab 2 gives genre 3.
  Genre = static_cast<uint8_t>(onglet + 1);
  // One pair of lists serves the three tabs, so its panel moves under the page being shown.
  PanelDetail->SetParent(OngletParametreFamille->Pages(onglet));
  // The selected numbers belong to the previous genre. They are cleared before the reload because
  // `RechargerSousFamilles` reads `FamilleSelectionnee`.
  FamilleSelectionnee = SousFamilleSelectionnee = 0;
  ListeFamille->ViderSelection();
  RechargerFamilles();
}

// Keeps `FamilleSelectionnee` as it is; a caller that changes genre or deletes the family has to
// clear it beforehand.
void TFicheParametreFamille::RechargerFamilles() {
  const int32_t nombre = TableFamille().Xi() ? int32_t(CompterFamillesDeGenre(Genre)) : 0;
  ListeFamille->DefinirNombreLignes(nombre, 1, 0);
  ListeFamille->InvaliderListe();
  RechargerSousFamilles();
}

void TFicheParametreFamille::RechargerSousFamilles() {
  // Without a selected family the sub-family list has neither a creation row nor editing.
  const bool avecFamille = FamilleSelectionnee != 0 && ExisteFamille(FamilleSelectionnee);
  // A selected family that no longer exists is forgotten here, so the later callbacks find 0 and
  // not a stale number.
  if (!avecFamille) FamilleSelectionnee = 0;
  ListeSousFamille->SetLumOptions(avecFamille ? TLumOptions(AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  // Two fixed rows are the title and the creation row; without a family only the title remains.
  // The row callbacks subtract this number to get a rank, so it must agree with the options set
  // above.
  const int32_t fixes = avecFamille ? 2 : 1;
  const int32_t nombre = avecFamille ? int32_t(CompterSousFamillesDeFamille(FamilleSelectionnee)) : 0;
  // The list refuses more fixed rows than rows: the rows first.
  ListeSousFamille->SetRowCount(std::max(ListeSousFamille->RowCount(), fixes));
  ListeSousFamille->SetFixedRows(fixes);
  ListeSousFamille->SetEnabled(avecFamille);
  ListeSousFamille->ViderSelection();
  // The sub-family selection does not survive a reload, even after a simple rename.
  SousFamilleSelectionnee = 0;
  ListeSousFamille->DefinirNombreLignes(nombre, 1, 0);
  ListeSousFamille->InvaliderListe();
}

// The two arguments describe the change for the family filter: old rank and number after a rename,
// old rank and 0 after a deletion. 0 and 0 leave the filter alone, as for a creation or any
// sub-family change. The filter is adjusted before the visible tab is refreshed, so the refresh
// comes after the new filter is in place.
void TFicheParametreFamille::SignalerModification(int32_t rang, uint32_t famille) {
  if (Genre == 1) ConstruireMenusFamillesProfesseurs();
  if (rang != 0 || famille != 0) AjusterFiltreFamille(Genre, rang, famille);
  if (OngletCourant == 2 || OngletCourant == 3 || OngletCourant == 5) ActualiserOngletCourant(false, 0);
}

bool TFicheParametreFamille::ListeFamilleSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  // Turns a grid row into a rank from 1: with two fixed rows, row 2 is rank 1 and row 4 is rank 3.
  // The rank is kept for `ListeFamilleSurAvancer`.
  rangFamille_ = c.Y - l->FixedRows() + 1;
  // A row inside the fixed rows gives a rank of 0 or less. The floor at 0 comes before the cast,
  // as -1 would turn into a huge unsigned rank.
  return PositionnerFamilleDeRang(uint32_t(std::max(0, rangFamille_)), Genre);
}
bool TFicheParametreFamille::ListeFamilleSurAvancer(TLumCustomAbstractList*, TListCoord) {
  // Continues from the rank left by `ListeFamilleSurAccederAuPremier` and ignores the coordinates,
  // so the two must be called in that order.
  return PositionnerFamilleDeRang(uint32_t(++rangFamille_), Genre);
}
void TFicheParametreFamille::ListeFamilleSurSelection(TLumCustomAbstractList* l) {
  // Only a single selected line counts; none or several give 0, which empties and disables the
  // sub-family list.
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  // The number is read only once the positioning has succeeded; otherwise it would be that of
  // whichever record was current before.
  FamilleSelectionnee = ligne > 0 && PositionnerFamilleDeRang(uint32_t(ligne), Genre) ? TableFamille().NumeroCourant() : 0;
  RechargerSousFamilles();
}
std::string TFicheParametreFamille::ListeFamilleSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  return FamilleSelectionnee ? DonnerNomFamille(FamilleSelectionnee) : std::string();
}

bool TFicheParametreFamille::ListeSousFamilleSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  rangSousFamille_ = c.Y - l->FixedRows() + 1;
  // No floor is needed here, since the helper takes a signed rank and refuses anything below 1.
  return PfaPositionnerSousFamille(FamilleSelectionnee, rangSousFamille_);
}
bool TFicheParametreFamille::ListeSousFamilleSurAvancer(TLumCustomAbstractList*, TListCoord) {
  return PfaPositionnerSousFamille(FamilleSelectionnee, ++rangSousFamille_);
}
// Same rule as for families: anything but one selected line leaves no current sub-family, and
// deletion then does nothing.
void TFicheParametreFamille::ListeSousFamilleSurSelection(TLumCustomAbstractList* l) {
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  SousFamilleSelectionnee =
      ligne > 0 && PfaPositionnerSousFamille(FamilleSelectionnee, ligne) ? TableSousFamille().NumeroCourant() : 0;
}
std::string TFicheParametreFamille::ListeSousFamilleSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  return SousFamilleSelectionnee ? DonnerNomSousFamille(SousFamilleSelectionnee) : std::string();
}

// The row callbacks move the current records of the base. The positions are stacked here and
// unstacked by the next handler, so the calls have to stay paired.
void TFicheParametreFamille::ListeSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionsBase(); }
void TFicheParametreFamille::ListeSurRestaurerPointeurs(TLumCustomAbstractList*) { DepilerPositionsBase(); }

// Serves both creation and renaming, told apart by the list's action mode. The steps are: find the
// record and its present name, run the cell entry, check the name, write, reload. Leaving at any
// check writes nothing.
void TFicheParametreFamille::SaisirNomFamille(TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                              bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  // Stays 0 in creation, so the duplicate test below excludes no existing family.
  uint32_t famille = 0;
  std::string texte;
  if (!creation) {
    if (!PositionnerFamilleDeRang(uint32_t(row - l->FixedRows() + 1), Genre)) return;
    famille = TableFamille().NumeroCourant();
    texte = DonnerNomFamilleCourante();
  }
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 16, true, false, nullptr, touche, texte)) return;
  // The search for a namesake moves the table's current record, hence the position object around
  // it. The family being renamed is not its own duplicate: family 7 may keep its name, but is
  // refused one that family 9 of the same genre holds.
  const TVerificationNomFamille v = VerifierNomFamille(texte, [&](std::string_view nom) {
    TTableDomaine::TPosition position(TableFamille());
    return PositionnerFamilleSurNom(Genre, nom) && TableFamille().NumeroCourant() != famille;
  });
  if (!v.Accepte()) {
    PfaSignaler(v.CleRefus, PfaDefautRefus(v.CleRefus));
    return;
  }
  if (creation) {
    // The creation itself can still fail after the check has passed; the user then gets the
    // duplicate message and the lists are not reloaded.
    if (!CreerFamille(Genre, v.Nom)) return PfaSignaler("KorConstNomDejaDansListe", PfaDefautRefus(""));
    RechargerFamilles();
    SignalerModification(0, 0);
    return;
  }
  // Read before the rename, because the filter adjustment needs the rank the family had until now.
  const int32_t ancienRang = int32_t(DonnerRangFamille(famille));
  // `RenommerFamilleCourante` acts on the current record, and the entry and the check have run
  // since it was first positioned, so the family is found again by its number. If it cannot be
  // found, nothing is written.
  if (!PositionnerFamilleSurNumero(DonnerNumeroFamille(famille)) || !RenommerFamilleCourante(v.Nom)) return;
  RechargerFamilles();
  SignalerModification(ancienRang, famille);
}

void TFicheParametreFamille::SaisirNomSousFamille(TLumStringList* l, int32_t col, int32_t row,
                                                  TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  // A sub-family is created and searched within a family, so there is nothing to enter without
  // one.
  if (FamilleSelectionnee == 0) return;
  const bool creation = l->ModeAction() == ModeCreation;
  uint32_t sousFamille = 0;
  std::string texte;
  if (!creation) {
    if (!PfaPositionnerSousFamille(FamilleSelectionnee, row - l->FixedRows() + 1)) return;
    sousFamille = TableSousFamille().NumeroCourant();
    texte = DonnerNomSousFamilleCourante();
  }
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 16, true, false, nullptr, touche, texte)) return;
  const uint32_t famille = FamilleSelectionnee;
  // The name has to be unique within the selected family only; two families may each have a
  // sub-family of the same name.
  const TVerificationNomFamille v = VerifierNomFamille(texte, [&](std::string_view nom) {
    TTableDomaine::TPosition position(TableSousFamille());
    return PositionnerSousFamilleSurNom(famille, nom) && TableSousFamille().NumeroCourant() != sousFamille;
  });
  if (!v.Accepte()) {
    PfaSignaler(v.CleRefus, PfaDefautRefus(v.CleRefus));
    return;
  }
  // Sub-families are written through orders, which carry the number given by `DonnerNumeroFamille`
  // or `DonnerNumeroSousFamille`, whereas families are written by direct calls.
  if (creation)
    ExecuterOrdreKorVale<TOrdreCreerSousFamille>(DonnerNumeroFamille(famille), v.Nom);
  else
    ExecuterOrdreKorVale<TOrdreModifierNomSousFamille>(DonnerNumeroSousFamille(sousFamille), v.Nom);
  RechargerSousFamilles();
  SignalerModification(0, 0);
}

void TFicheParametreFamille::ListeFamilleSurSuppression(TLumCustomAbstractList*) {
  const uint32_t famille = FamilleSelectionnee;
  // The use test and the sub-family count below both read the current family, so it must be
  // positioned first.
  if (famille == 0 || !PositionnerFamilleSurNumero(DonnerNumeroFamille(famille))) return;
  // A family in use is refused before any question is put to the user.
  if (EstFamilleCouranteUtilisee()) {
    PfaSignaler("EcnParametreFamilleUtilisee", "Cette famille est utilis\xE9" "e.");
    return;
  }
  // Decides which question is asked, so that the user is told when sub-families are at stake too.
  const bool avecRubriques = CompterSousFamillesDeFamilleCourante() > 0;
  if (!(avecRubriques ? PfaConfirmer("EcnParametreFamilleConfirmerSuppressionFamilleAvecRubrique",
                                     "Voulez-vous supprimer cette famille et ses rubriques ?")
                      : PfaConfirmer("EcnParametreFamilleConfirmerSuppressionFamille", "Voulez-vous supprimer cette famille ?")))
    return;
  // The rank has to be taken while the family still exists.
  const int32_t ancienRang = int32_t(DonnerRangFamille(famille));
  SupprimerFamille(DonnerNumeroFamille(famille));
  ListeFamille->ViderSelection();
  // Cleared before the reload, so the sub-family list goes back to its state without a family.
  FamilleSelectionnee = 0;
  RechargerFamilles();
  SignalerModification(ancienRang, 0);
}

void TFicheParametreFamille::ListeSousFamilleSurSuppression(TLumCustomAbstractList*) {
  const uint32_t sousFamille = SousFamilleSelectionnee;
  if (sousFamille == 0 || !ExisteSousFamille(sousFamille)) return;
  // The test takes the number directly, so no positioning is needed, unlike the family deletion
  // above.
  const bool utilisee = SousFamilleARelation(sousFamille);
  if (utilisee) {
    PfaSignaler("EcnParametreRubriqueUtilisee", "Cette rubrique est utilis\xE9" "e.");
    return;
  }
  if (!PfaConfirmer("EcnParametreFamilleConfirmerSuppressionRubrique", "Voulez-vous supprimer cette rubrique ?")) return;
  ExecuterOrdreKorVale<TOrdreSupprimerSousFamille>(DonnerNumeroSousFamille(sousFamille));
  RechargerSousFamilles();
  SignalerModification(0, 0);
}

void AfficherParametresFamille(TWinControl* parent, int32_t onglet) {
  // Set before the page is opened: if opening activates the form, `FormActivate` already finds the
  // requested tab. `ChoisirOnglet` then corrects an index out of range, and the change handler
  // records the corrected one.
  ParametreFamilleOngletMemorise = onglet;
  OuvrirPageParamGeneraux(FicheParametreFamille, &TFicheParametreFamille::PanelParametresFamille, parent)
      .ChoisirOnglet(onglet);
}

// The remembered tab is left untouched by the closing.
void FermerParametresFamille() {
  FermerPageParamGeneraux(FicheParametreFamille, &TFicheParametreFamille::PanelParametresFamille);
}

}  // namespace korvale
