/*
 * Shows the dossier subjects in four lists side by side, one per category, and lets a user with
 * the right create, rename and delete them in place. One set of handlers serves all four lists;
 * each handler learns its category from the list's `Tag`. The lists hold no texts: callbacks move
 * the shared subject table to a row's record, and painting, editing and deletion then act on the
 * current subject. A completed edit or a deletion attempt recounts every list and lays the columns
 * out again.
 */
#include "screens/discipline/EcnMotifDossier.h"

#include <algorithm>

#include "database/xi/Xi.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/discipline/EcnAffInfosEleveDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheMotifDossier* FicheMotifDossier = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheMotifDossier);

namespace {

// The index is the category number. Both tables must keep the order of the tags given to
// `AjouterCategorie`, because `PreparerListe` uses a list's tag to pick its swatch.
constexpr const char* kListesMotifs[4] = {"ListeComportement", "ListeSante", "ListeSocial", "ListeDivers"};
constexpr const char* kPastillesMotifs[4] = {"Panel1Comportement", "Panel1Sante", "Panel1Social", "Panel1Divers"};

const TLigneFiche::TPaires ProprietesListeMotifs = {
    {"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}};
// Shared by the four lists, so a handler can tell them apart only by the sender.
const TLigneFiche::TPaires EvenementsListeMotifs = {{"SurAccederAuPremier", "ListeObjetSurAccederAuPremier"},
                                                        {"SurAvancer", "ListeObjetSurAvancer"},
                                                        {"SurSelection", "ListeObjetSurSelection"},
                                                        {"SurSauverPointeurs", "ListeObjetSurSauverPointeurs"},
                                                        {"SurRestaurerPointeurs", "ListeObjetSurRestaurerPointeurs"},
                                                        {"SurSuppression", "ListeObjetSurSuppression"},
                                                        {"SurAccederInfoFantome", "ListeObjetSurAccederInfoFantome"}};

// One category's column at the design's place: its header (a white panel with "Catégorie de
// dossier :", the category's name in bold and its colour swatch) over its list, as wide as its
// column and its scroll bar when the reasons overflow it, as far as the column's place allows.
void AjouterCategorie(TDescriptionFiche& d, int32_t x, const char* suffixe, const char* nom, intptr_t tag) {
  // The suffix makes the control names unique per category. "Liste" and "Panel1" followed by it
  // must give the names in `kListesMotifs` and `kPastillesMotifs`, which the constructor looks up.
  const std::string s = suffixe;
  d.push_back({"PanelCategorie" + s, "TPanel", "PanelFondMotif", Bornes(x, 8, 176, 377), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"PanelTitre" + s, "TPanel", "PanelCategorie" + s, Empiler().Taille(171, 41), {}, {}, clWhite, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"Label1" + s, "TLabel", "PanelTitre" + s, Bornes(5, 4, 130, 15),
               {"EcnParametreDossierCategorieDossier", "Cat\xC3\xA9gorie de dossier :"}});
  d.push_back({"Label2" + s, "TLabel", "PanelTitre" + s, Bornes(5, 21, 130, 15), {"", nom}, TPoliceFiche(8, fsBold, "Arial")});
  d.push_back({"Panel1" + s, "TPanel", "PanelTitre" + s, Bornes(141, 9, 25, 23), {}, {}, clNone, 0,
               {{"BevelOuter", "bvLowered"}}});
  d.push_back({"Liste" + s, "TLumStringList", "PanelCategorie" + s, Empiler(4).Taille(0, 332), {}, TPoliceFiche(8, 0, "Arial"),
               clWhite, tag, ProprietesListeMotifs, EvenementsListeMotifs});
}

const TDescriptionFiche& DescriptionMotifDossier() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheMotifDossier", "TForm", "", Bornes(0, 0, 755, 470), {"EcnMotifDossierTitre", "Motifs des dossiers"},
         TPoliceFiche(8, 0, "Arial"), clNone, 0,
         {{"BorderStyle", "bsSingle"}, {"Position", "poScreenCenter"}, {"ClientWidth", "747"}, {"ClientHeight", "430"}}},
        {"PanelFondMotif", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
        {"PanelBoutons", "TPanel", "PanelFondMotif", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
        {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstFermer", "Fermer"}, TPoliceFiche(8, fsBold, "Arial"),
         clNone, 0, {{"ModalResult", "mrCancel"}}},
    };
    // Each column is 176 wide, so the last one ends at 571 + 176 = 747, exactly the form's client
    // width. The final argument is the category number that becomes the list's tag.
    AjouterCategorie(d, 5, "Comportement", "COMPORTEMENT", 0);
    AjouterCategorie(d, 194, "Sante", "SANTE", 1);
    AjouterCategorie(d, 382, "Social", "FAMILLE/SOCIAL", 2);
    AjouterCategorie(d, 571, "Divers", "DIVERS", 3);
    return d;
  }();
  return description;
}

using FMD = TFicheMotifDossier;
const TGestionnairesFiche& GestionnairesMotifDossier() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeObjetSurAccederAuPremier", &FMD::ListeObjetSurAccederAuPremier},
      {"ListeObjetSurAvancer", &FMD::ListeObjetSurAvancer},
      {"ListeObjetSurSelection", &FMD::ListeObjetSurSelection},
      {"ListeObjetSurSauverPointeurs", &FMD::ListeObjetSurSauverPointeurs},
      {"ListeObjetSurRestaurerPointeurs", &FMD::ListeObjetSurRestaurerPointeurs},
      {"ListeObjetSurSuppression", &FMD::ListeObjetSurSuppression},
      {"ListeObjetSurAccederInfoFantome", &FMD::ListeObjetSurAccederInfoFantome},
  };
  return gestionnaires;
}

uint8_t CategorieListe(const TLumCustomAbstractList* liste) { return uint8_t(liste->Tag); }
// Without a subject table every category counts as empty.
int32_t NombreMotifs(uint8_t categorie) {
  return TableObjetDossier().Xi() ? int32_t(CompterObjetsDossierDuGenre(categorie)) : 0;
}

}  // namespace

TFicheMotifDossier::TFicheMotifDossier(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionMotifDossier(), GestionnairesMotifDossier());
  for (int32_t c = 0; c < 4; ++c) {
    Listes[c] = &ControleFiche<TLumStringList>(*this, kListesMotifs[c]);
    Pastilles[c] = &ControleFiche<TPanel>(*this, kPastillesMotifs[c]);
  }
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  // The right must be read before the lists are prepared: `PreparerListe` decides from it whether
  // a list gets its creation row.
  AvecModification = DonnerDroitModificationDossiers(OngletCourant);
  for (TLumStringList* l : Listes) PreparerListe(*l);
}

// Sets up one list from its tag: columns, creation row, swatch colour and row count. The fixed
// rows are dropped to 0 first and set again only once the row count is large enough.
void TFicheMotifDossier::PreparerListe(TLumStringList& l) {
  const uint8_t categorie = CategorieListe(&l);
  l.ViderSelection();
  l.SupprimerColonnes();
  l.SetLumOptions(AvecModification ? TLumOptions(AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  l.SetFixedRows(0);
  // The painter shows the name of the current subject, so the table must stand on the row being
  // drawn. The last function makes the cell editable through `EditerLibelle`.
  l.AjouterColonne("0", 166, nullptr, PeintreCreationListeSelection(),
                   PeintreTexteListeSelection([] { return DonnerNomObjetDossierCourant(); }),
                   [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                     EditerLibelle(liste, col, row, touche, continuer);
                   },
                   "");
  // The creation row is the list's one fixed row; without the right there is none.
  l.SetRowCount(std::max(l.RowCount(), AvecModification ? 2 : 1));
  l.SetFixedRows(AvecModification ? 1 : 0);
  Pastilles[categorie]->SetColor(DonnerCouleurCategorieDossier(categorie));
  l.DefinirNombreLignes(NombreMotifs(categorie), 1, 0);
  // Placed after the row count, since the list's width depends on whether its rows overflow.
  ReplacerControles(*this);
  l.InvaliderListe();
}

// Recounts all four lists, whichever one was changed, and redraws them.
void TFicheMotifDossier::ActualiserListes() {
  for (TLumStringList* l : Listes) {
    l->DefinirNombreLignes(NombreMotifs(CategorieListe(l)), 1, 0);
    l->InvaliderListe();
  }
  // A list whose reasons now overflow it takes its scroll bar's room.
  ReplacerControles(*this);
}

void TFicheMotifDossier::EditerLibelle(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                       bool& continuer) {
  // Set before anything else, so that each early return below also leaves it false.
  continuer = false;
  const uint8_t categorie = CategorieListe(liste);
  const bool creation = liste->ModeAction() == ModeCreation;
  // An existing subject must be made current before its name is read and saved, as
  // `EnregistrerLibelleMotifDossier` receives no record number. A creation has no record yet and
  // skips this.
  if (!creation && !PositionnerSurObjetDossierDeRang(row - liste->FixedRows() + 1, categorie)) return;
  std::string texte = creation ? std::string() : DonnerNomObjetDossierCourant();
  // The entry starts from the current name, or empty for a creation, and is limited to
  // `LongueurLibelleDossier`. When it returns false nothing is saved.
  if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, int32_t(LongueurLibelleDossier), true, false, nullptr, touche,
                              texte))
    return;
  const TResultatEdition r = EnregistrerLibelleMotifDossier(categorie, creation, texte);
  MontrerResultatEdition(r);
  // The lists are recounted only when the edit went through; otherwise the subjects have not
  // changed.
  if (r.Issue == TIssueEdition::Fait) ActualiserListes();
}

// The rank depends on the right to modify: with the creation row, grid row 1 gives 1 - 1 + 1 = 1;
// without it, row 0 gives 0 - 0 + 1 = 1.
bool TFicheMotifDossier::ListeObjetSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  return PositionnerSurObjetDossierDeRang(c.Y - l->FixedRows() + 1, CategorieListe(l));
}
bool TFicheMotifDossier::ListeObjetSurAvancer(TLumCustomAbstractList* l, TListCoord c) {
  return PositionnerSurObjetDossierDeRang(c.Y - l->FixedRows() + 1, CategorieListe(l));
}
void TFicheMotifDossier::ListeObjetSurSelection(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() > 0) PositionnerSurObjetDossierDeRang(l->DonnerLigneSelectionnee(1), CategorieListe(l));
}
// The four lists move one shared table, so its position is pushed here and popped by
// `ListeObjetSurRestaurerPointeurs`; the calls must stay paired.
void TFicheMotifDossier::ListeObjetSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionXi(TableObjetDossier().Xi()); }
void TFicheMotifDossier::ListeObjetSurRestaurerPointeurs(TLumCustomAbstractList*) {
  DepilerPositionXi(TableObjetDossier().Xi());
}

// Deletes the first selected subject. It is made current first because neither the request nor
// `SupprimerObjetDossier` takes a record number. The record leaves the table only when the request
// is done, and the selection is emptied with it since its row no longer stands for the same
// subject. The lists are refreshed even when the request fails.
void TFicheMotifDossier::ListeObjetSurSuppression(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() == 0 ||
      !PositionnerSurObjetDossierDeRang(l->DonnerLigneSelectionnee(1), CategorieListe(l)))
    return;
  const TResultatEdition r = DemanderSuppressionMotifDossier();
  MontrerResultatEdition(r);
  if (r.Issue == TIssueEdition::Fait) {
    SupprimerObjetDossier();
    l->ViderSelection();
  }
  ActualiserListes();
}

// The list and cell are ignored: the name comes from the current subject, so a subject called
// "Retard" gives "Suppression de Retard" with the default text.
std::string TFicheMotifDossier::ListeObjetSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  return TraduireCleOuDefaut("EcnMotifDossierSuppressionDe", "Suppression de ") + DonnerNomObjetDossierCourant();
}

// "Fermer" carries `mrCancel`, so closing with it returns false even after changes; each edit is
// saved when it is made, not on closing.
bool OuvrirMotifsDossier() { return AfficherFicheModaleALiberer(FicheMotifDossier) == mrOk; }

void EnregistrerFicheMotifDossier() {
  EnregistrerDescriptionFiche("FicheMotifDossier", DescriptionMotifDossier(), GestionnairesMotifDossier());
}

}  // namespace korvale
