/*
 * Builds and drives a three-tab settings page in which a user edits the labels and options of
 * discipline reasons, sanction natures and punishment natures. Showing a tab clears its list, adds
 * columns made of painter and edit closures, then sets the row count from the database table.
 * Painters and closures work on the table's current record, so a row is first turned into a rank
 * and the table positioned on it before anything is read or written. The sanction and punishment
 * tabs take turns on one list, and a new punishment stays in memory between its label and its
 * kind.
 */
#include "screens/general/EcnParametreDossier.h"

#include <algorithm>

#include "database/xi/Xi.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// Starts null. AfficherParametresDossier and FermerParametresDossier hand it to the shared page
// helpers by name together with PanelDossier, so both must keep using this same variable.
TFicheParametreDossier* FicheParametreDossier = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreDossier);

namespace {

// Base settings of both lists. The two fixed rows are the title row and the creation row;
// PreparerMotifs goes down to one when the user may not enter anything.
const TLigneFiche::TPaires PdoListe = {{"FixedCols", "0"},        {"RowCount", "2"},
                                       {"FixedRows", "2"},        {"DefaultRowHeight", "19"},
                                       {"ScrollBars", "ssVertical"}};

// Each entry gives a control's name, class and parent, then its placement and texts. Parents are
// named by string and stand before their children. The names are looked up again by ControleFiche,
// so renaming one here means changing it there too. ListeCommune is declared under the sanctions
// tab but moves to whichever nature tab is shown, and it has no events here because
// PreparerNatures assigns them.
const TDescriptionFiche DescriptionParametreDossier = {
    {"FicheParametreDossier", "TForm", "", Bornes(0, 0, 520, 470),
     {"", "Param\xC3\xA8tres li\xC3\xA9s au suivi des dossiers de la vie scolaire"}, TPoliceFiche(8, 0, "Arial"), clNone,
     0, {{"ClientWidth", "512"}, {"ClientHeight", "440"}}},
    {"PanelDossier", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PageDossier", "TPageControl", "PanelDossier", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnChange", "PageGeneralChange"}, {"OnChanging", "PageDossierChanging"}}},
    {"TabMotif", "TTabSheet", "PageDossier", {}, {"EcnParametreDossierMotifs", "Motifs"}},
    {"TabSanction", "TTabSheet", "PageDossier", {}, {"EcnParametreDossierSanctions", "Sanctions"}},
    {"TabPunitions", "TTabSheet", "PageDossier", {}, {"EcnParametreDossierPunitions", "Punitions"}},
    {"PanelTitreMotifs", "TPanel", "TabMotif", Aligner(alTop, 24), {}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    // The counter, the selection count, then the category, each after the one before it.
    {"LabelTitreMotifs", "TLabel", "PanelTitreMotifs", EmpilerLigne(8, 5).Taille(250, 16)},
    {"TitreSelectionMotifs", "TPanel", "PanelTitreMotifs", EmpilerLigne(8, 2).Taille(40, 20), {}, {}, clNone, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"Label1Comportement", "TLabel", "PanelTitreMotifs", EmpilerLigne(10, 5)},
    {"Label2Comportement", "TLabel", "PanelTitreMotifs", EmpilerLigne(4, 5), {"", "COMPORTEMENT"}},
    {"PanelTitreSanctions", "TPanel", "TabSanction", Aligner(alTop, 24), {}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelTitreSanctions", "TLabel", "PanelTitreSanctions", EmpilerLigne(8, 5).Taille(300, 16)},
    {"TitreSelectionSanctions", "TPanel", "PanelTitreSanctions", EmpilerLigne(12, 2).Taille(40, 20), {}, {}, clNone, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"PanelTitrePunitions", "TPanel", "TabPunitions", Aligner(alTop, 24), {}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelTitrePunitions", "TLabel", "PanelTitrePunitions", EmpilerLigne(8, 5).Taille(300, 16)},
    {"TitreSelectionPunitions", "TPanel", "PanelTitrePunitions", EmpilerLigne(12, 2).Taille(40, 20), {}, {}, clNone, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"PanelFondCommentaire", "TPanel", "TabMotif", Aligner(alBottom, 76), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    // The tab's explanation, a line under the other.
    {"L1", "TLabel", "PanelFondCommentaire", Empiler(4, 8).Taille(TPlacement::Reste, 16)},
    {"L2", "TLabel", "PanelFondCommentaire", Empiler(1, 8).Taille(TPlacement::Reste, 16)},
    {"L3", "TLabel", "PanelFondCommentaire", Empiler(1, 8).Taille(TPlacement::Reste, 16)},
    {"L4", "TLabel", "PanelFondCommentaire", Empiler(1, 8).Taille(TPlacement::Reste, 16)},
    {"ListeComportement", "TLumStringList", "TabMotif", Bornes(8, 28, 280, 250).LargeurSelonContenu(), {}, TPoliceFiche(8, 0, "Arial"), clWhite,
     10, PdoListe,
     {{"SurAccederAuPremier", "ListeObjetSurAccederAuPremier"},
      {"SurAvancer", "ListeObjetSurAvancer"},
      {"SurSelection", "ListeObjetSurSelection"},
      {"SurSauverPointeurs", "ListeObjetSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeObjetSurRestaurerPointeurs"},
      {"SurSuppression", "ListeComportementSurSuppression"},
      {"SurAccederInfoFantome", "ListeComportementSurAccederInfoFantome"},
      {"SurAfficherInfos", "ListeMotifsSurAfficherInfos"}}},
    {"ListeCommune", "TLumStringList", "TabSanction", Bornes(8, 28, 380, 250).LargeurSelonContenu(), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     PdoListe},
};

using FPD = TFicheParametreDossier;
const TGestionnairesFiche& GestionnairesParametreDossier() {
  // Built once, at the first call. The strings must match the handler names in the description's
  // event pairs, which is how a control's event reaches its method.
  static const TGestionnairesFiche gestionnaires = {
      {"PageDossierChanging", &FPD::PageDossierChanging},
      {"PageGeneralChange", &FPD::PageGeneralChange},
      {"ListeObjetSurAccederAuPremier", &FPD::ListeObjetSurAccederAuPremier},
      {"ListeObjetSurAvancer", &FPD::ListeObjetSurAvancer},
      {"ListeObjetSurSelection", &FPD::ListeObjetSurSelection},
      {"ListeObjetSurSauverPointeurs", &FPD::ListeObjetSurSauverPointeurs},
      {"ListeObjetSurRestaurerPointeurs", &FPD::ListeObjetSurRestaurerPointeurs},
      {"ListeComportementSurSuppression", &FPD::ListeComportementSurSuppression},
      {"ListeComportementSurAccederInfoFantome", &FPD::ListeComportementSurAccederInfoFantome},
      {"ListeMotifsSurAfficherInfos", &FPD::ListeMotifsSurAfficherInfos},
  };
  return gestionnaires;
}

// Accented default texts given to the message helpers are single-byte (\xE9 for é), unlike the
// UTF-8 captions in the form description (\xC3\xA9). Keep to the encoding of the place where a
// text is added.
void PdoSignaler(const char* cle, const char* defaut) { AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk); }
bool PdoConfirmer(const std::string& texte) {
  // Any answer other than reponseOui, including a dialog closed without a choice, counts as a
  // refusal.
  return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
}
void PdoNomDejaDansListe() { PdoSignaler("KorConstNomDejaDansListe", "Ce nom est d\xE9j\xE0 dans la liste."); }

// Data row `rang` (from 1) of a nature table: its rank in label order (key 3).
bool PdoPositionnerNature(TTableDomaine& t, int32_t rang) {
  // The test on rank comes before the cast, as a negative value would become a huge unsigned one.
  // With two fixed rows, list row 0 gives rank -1 and the creation row gives 0, and both are
  // refused; row 2 gives rank 1, the first nature.
  return t.Xi() != nullptr && rang >= 1 && PositionnerXi(t.Xi(), 3, uint32_t(rang));
}
TTableDomaine& PdoNatures(bool punitions) { return punitions ? TableNaturePunition() : TableNatureSanction(); }
// Reads whatever record the chosen table stands on, so the caller must have positioned it first;
// the same holds for PdoPredefinie.
const TArticleNatureDiscipline& PdoNatureCourante(bool punitions) {
  return punitions ? NaturePunitionCourante() : NatureSanctionCourante();
}
bool PdoPredefinie(bool punitions) {
  return punitions ? EstNaturePunitionCourantePredefinie() : EstNatureSanctionCourantePredefinie();
}
std::string PdoLibelleGenre(uint8_t genre) {
  // The index is the Genre value stored in a nature: 0 is the class exclusion, 4 is "Autre".
  // Reordering these rows would relabel existing natures.
  static const char* const cles[][2] = {{"KorPunitionExclusionCours", "Exclusion de cours"},
                                        {"KorPunitionRetenue", "Retenue"},
                                        {"KorPunitionTIG", "TIG"},
                                        {"KorPunitionDevoir", "Devoir suppl\xE9mentaire"},
                                        {"KorPunitionAutre", "Autre"}};
  // A kind of 5 or more gives an empty cell instead of reading past the table.
  return genre < 5 ? TraduireCleOuDefaut(cles[genre][0], cles[genre][1]) : std::string();
}

// A cell of a nature: predefined natures are painted grey when not selected.
TPeintreColonne PdoPeintreNature(bool punitions, std::function<std::string()> texte) {
  TPeintreColonne texteSeul = PeintreTexteListeSelection(std::move(texte));
  // The closure outlives this function, so it holds its own copies of the flag and of the text
  // painter.
  return [punitions, texteSeul](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
    // The brush is set before the text painter runs, so that the cell is filled with the grey. A
    // selected cell keeps its selection colour. The test reads the current record, which the list
    // has moved to the row being drawn.
    if (!(etat & gdSelected) && PdoPredefinie(punitions)) l->Canvas().Brush.Color = RGB(225, 225, 225);
    texteSeul(l, col, row, r, etat);
  };
}

}  // namespace

void EnregistrerFicheParametreDossier() {
  EnregistrerDescriptionFiche("FicheParametreDossier", DescriptionParametreDossier, GestionnairesParametreDossier());
}

TFicheParametreDossier::TFicheParametreDossier(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups below can find them. The member pointers have no
  // value until those lookups are done, and FormCreate uses several of them, hence its place at
  // the end.
  ConstruireFiche(*this, DescriptionParametreDossier, GestionnairesParametreDossier());
  PanelDossier = &ControleFiche<TPanel>(*this, "PanelDossier");
  PageDossier = &ControleFiche<TPageControl>(*this, "PageDossier");
  TabMotif = &ControleFiche<TTabSheet>(*this, "TabMotif");
  TabSanction = &ControleFiche<TTabSheet>(*this, "TabSanction");
  TabPunitions = &ControleFiche<TTabSheet>(*this, "TabPunitions");
  PanelFondCommentaire = &ControleFiche<TPanel>(*this, "PanelFondCommentaire");
  L1 = &ControleFiche<TLabel>(*this, "L1");
  L2 = &ControleFiche<TLabel>(*this, "L2");
  L3 = &ControleFiche<TLabel>(*this, "L3");
  L4 = &ControleFiche<TLabel>(*this, "L4");
  ListeComportement = &ControleFiche<TLumStringList>(*this, "ListeComportement");
  ListeCommune = &ControleFiche<TLumStringList>(*this, "ListeCommune");
  FormCreate();
}

void TFicheParametreDossier::FormCreate() {
  ControleFiche<TLabel>(*this, "Label1Comportement")
      .SetCaption(TexteCleVersEcran("EcnParametreDossierCategorieDossier", "Cat\xE9gorie :"));
  // The caption set just above changes the width of its label, and the category name is stacked
  // after it, so the row is laid out again.
  ReplacerPile(*this, ControleFiche<TPanel>(*this, "PanelTitreMotifs"));
  // A user without the access right does not see the tab at all. The reasons tab has no such
  // condition and stays available.
  TabPunitions->SetTabVisible(AvecDroitAccesPunitions());
  TabSanction->SetTabVisible(AvecDroitAccesSanctions());
}

// Derived from the active page rather than stored, so the shared list's navigation handlers pick
// the right table after a tab change. It is false on the reasons tab as well as on the sanctions
// tab.
bool TFicheParametreDossier::Punitions() const { return PageDossier->ActivePage() == TabPunitions; }

void TFicheParametreDossier::ChoisirOngletDossier(int32_t onglet) {
  // The order of this array is the meaning of the tab numbers callers pass in.
  TTabSheet* tabs[] = {TabMotif, TabSanction, TabPunitions};
  if (onglet >= 0 && onglet <= 2) PageDossier->SetActivePage(tabs[onglet]);
}

void TFicheParametreDossier::PageDossierChanging(TComponent*, bool& AllowChange) {
  // A true result from TerminerSaisieEnCours keeps the user on the current tab. Without this, the
  // columns could be rebuilt under a cell still being edited.
  AllowChange = !TerminerSaisieEnCours(false);
}

void TFicheParametreDossier::PageGeneralChange(TComponent*) { AfficherOngletDossier(); }

void TFicheParametreDossier::AfficherOngletDossier() {
  TTabSheet* tab = PageDossier->ActivePage();
  if (!tab) return;
  // A punishment whose label was typed but whose kind was not chosen is dropped whenever a tab is
  // set up. Otherwise its label would show again on the creation row when the user came back.
  NatureEnAttente.Abandonner();
  // One comment panel serves the three tabs and moves to the one being shown.
  PanelFondCommentaire->SetParent(tab);
  if (tab == TabMotif) {
    L1->SetCaption("");
    L2->SetCaption(TexteCleVersEcran("EcnParametreDossierL2Motif", ""));
    L3->SetCaption(TexteCleVersEcran("EcnParametreDossierL3Motif", ""));
    L4->SetCaption(TexteCleVersEcran("EcnParametreDossierL4Motif", ""));
    PreparerMotifs();
  } else {
    const bool punitions = tab == TabPunitions;
    L1->SetCaption(TexteCleVersEcran(punitions ? "EcnParametreDossierL1Punition" : "EcnParametreDossierL1Sanction", ""));
    L2->SetCaption(TexteCleVersEcran(punitions ? "EcnParametreDossierL2Punition" : "EcnParametreDossierL2Sanction", ""));
    L3->SetCaption(TexteCleVersEcran(punitions ? "EcnParametreDossierL3Punition" : "EcnParametreDossierL3Sanction", ""));
    L4->SetCaption("");
    // The list changes parent before it is filled, because the layout done while filling it must
    // apply to the tab that now holds it.
    ListeCommune->SetParent(tab);
    PreparerNatures(punitions);
  }
  // Comes last because the counters read the list's row count and selection, which the preparation
  // has just changed.
  ActualiserCompteurs();
}

// ---------------------------------------------------------------- reasons

void TFicheParametreDossier::PreparerMotifs() {
  TLumStringList& l = *ListeComportement;
  // Setup runs at each display of the tab, so the old selection and columns go first; otherwise
  // the columns would pile up at every visit.
  l.ViderSelection();
  l.SupprimerColonnes();
  // The reasons serve both punishments and sanctions, so the right to enter either one is enough
  // to edit them. Without any, the list has no options and no creation row.
  const bool saisie = AvecDroitSaisiePunitions() || AvecDroitSaisieSanctions();
  l.SetLumOptions(saisie ? TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  // The row count is raised before the fixed rows are set, so that the fixed rows do not exceed
  // the rows present.
  l.SetRowCount(std::max(l.RowCount(), saisie ? 2 : 1));
  l.SetFixedRows(saisie ? 2 : 1);
  auto libelle = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
    // Ends the edit at this cell by default. The one case in this class that sets it to true is a
    // new punishment, which goes on to its kind.
    continuer = false;
    const bool creation = liste->ModeAction() == ModeCreation;
    TArticleObjetDossier article{};
    if (!creation) {
      // The row is turned back into a rank: with two fixed rows, row 5 is rank 4. In creation
      // there is no record to find, so this step is skipped and the text starts empty.
      if (!PositionnerSurObjetDossierDeRang(row - liste->FixedRows() + 1, GOD_Comportement)) return;
      article = ObjetDossierCourant();
    }
    std::string texte = creation ? std::string() : article.Nom.Lire();
    // A false result leaves before anything is saved, so the stored label stays as it was.
    if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, 40, true, false, nullptr, touche, texte)) return;
    // The reasons' one rule: trimmed, an empty label ignored, a label the category holds refused.
    MontrerResultatEdition(EnregistrerLibelleMotifDossier(GOD_Comportement, creation, texte));
    // The count is read again after every attempt, since a creation adds a row and a refused one
    // does not.
    liste->DefinirNombreLignes(int32_t(CompterObjetsDossierDuGenre(GOD_Comportement)), 1, 0);
    ReplacerControles(*this);
    ActualiserCompteurs();
  };
  auto suivi = [](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    // The follow-up flag belongs to an existing reason, so clicking it on the creation row does
    // nothing.
    if (liste->ModeAction() == ModeCreation) return;
    if (!PositionnerSurObjetDossierDeRang(row - liste->FixedRows() + 1, GOD_Comportement)) return;
    // Works on the reason just positioned. The question is passed as a callback, which leaves it
    // to the toggle to ask it.
    BasculerDossierSuiviObjetCourant([] {
      return PdoConfirmer(
          "Des dossiers seront cr\xE9\xE9s automatiquement pour les punitions de ce motif, confirmez vous l'op\xE9ration ?");
    });
    liste->InvaliderListe();
  };
  l.AjouterColonne("0", 191, PeintreTitreListeSelection("EcnParametreDossierLibelle", "Libell\xE9"),
                   PeintreCreationListeSelection([] { return std::string(); }),
                   PeintreTexteListeSelection([] { return DonnerNomObjetDossierCourant(); }), libelle, "");
  // The null painter leaves this cell blank on the creation row, in line with the edit closure,
  // which ignores that row.
  l.AjouterColonne("1", 70, PeintreTitreListeSelection("EcnParametreDossierDossierDeSuivi", "Dossier de suivi"), nullptr,
                   PeintreTexteListeSelection([] { return std::string(ObjetDossierCourant().DossierAutomatique ? "O" : "N"); }),
                   suivi, "");
  // A table without an index counts as empty, so the list shows no data rows and no count is asked
  // of it.
  l.DefinirNombreLignes(TableObjetDossier().Xi() ? int32_t(CompterObjetsDossierDuGenre(GOD_Comportement)) : 0, 1, 0);
  // The list is as wide as its columns, its bar added when its rows overflow.
  ReplacerControles(*this);
  l.InvaliderListe();
}

bool TFicheParametreDossier::ListeObjetSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  // Start of a walk through the rows. The rank is kept in rang_ for ListeObjetSurAvancer: with two
  // fixed rows, a walk starting at row 4 begins at rank 3. A false result means there is no such
  // record.
  rang_ = c.Y - l->FixedRows() + 1;
  if (l == ListeComportement) return PositionnerSurObjetDossierDeRang(rang_, GOD_Comportement);
  return PdoPositionnerNature(PdoNatures(Punitions()), rang_);
}
bool TFicheParametreDossier::ListeObjetSurAvancer(TLumCustomAbstractList* l, TListCoord) {
  // Moves on from the rank kept by the previous call and ignores the cell, so it relies on
  // ListeObjetSurAccederAuPremier having been called first.
  ++rang_;
  if (l == ListeComportement) return PositionnerSurObjetDossierDeRang(rang_, GOD_Comportement);
  return PdoPositionnerNature(PdoNatures(Punitions()), rang_);
}
void TFicheParametreDossier::ListeObjetSurSelection(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() > 0) {
    // A selected line number is already a rank counted from 1, so no fixed rows are subtracted,
    // unlike in the cell handlers. The current record then follows the user's selection.
    const int32_t ligne = l->DonnerLigneSelectionnee(1);
    if (l == ListeComportement) PositionnerSurObjetDossierDeRang(ligne, GOD_Comportement);
    else PdoPositionnerNature(PdoNatures(Punitions()), ligne);
  }
  ActualiserCompteurs();
}
// Walking the rows moves the tables' current record. This saves the positions on a stack and
// ListeObjetSurRestaurerPointeurs takes them back, so the calls must stay paired.
void TFicheParametreDossier::ListeObjetSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionsBase(); }
void TFicheParametreDossier::ListeObjetSurRestaurerPointeurs(TLumCustomAbstractList*) { DepilerPositionsBase(); }

void TFicheParametreDossier::ListeComportementSurSuppression(TLumCustomAbstractList* l) {
  // The order of the tests matters: the first selected line is asked for only when there is a
  // selection.
  if (l->DonnerNombreLignesSelectionnees() == 0 ||
      !PositionnerSurObjetDossierDeRang(l->DonnerLigneSelectionnee(1), GOD_Comportement))
    return;
  // Answers whether the current reason may be deleted, without deleting it. A refusal is explained
  // straight away and the user is not asked to confirm.
  const TResultatEdition r = DemanderSuppressionMotifDossier();
  if (r.Issue == TIssueEdition::Refuse) {
    MontrerResultatEdition(r);
  } else if (PdoConfirmer(TraduireCleOuDefaut("EcnParametreDossierConfirmationSuppression", "Confirmez-vous la suppression ?"))) {
    SupprimerObjetDossier();
    // The rows below move up after a deletion, so a selection left in place would point at a
    // different reason.
    l->ViderSelection();
  }
  ListeComportement->DefinirNombreLignes(int32_t(CompterObjetsDossierDuGenre(GOD_Comportement)), 1, 0);
  ReplacerControles(*this);
  ActualiserCompteurs();
}

std::string TFicheParametreDossier::ListeComportementSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  // The cell coordinates are not used: the name comes from the record the list has already
  // positioned.
  return DonnerNomObjetDossierCourant();
}

void TFicheParametreDossier::ListeMotifsSurAfficherInfos(TLumCustomAbstractList*) { ActualiserCompteurs(); }

// ---------------------------------------------------------------- natures

void TFicheParametreDossier::PreparerNatures(bool punitions) {
  TLumStringList& l = *ListeCommune;
  // The list still carries the columns of the other nature tab, which differ in number and in
  // handlers, so it is emptied before being set up for this one.
  l.ViderSelection();
  l.SupprimerColonnes();
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  l.SetFixedRows(2);
  TTableDomaine& table = PdoNatures(punitions);
  // Common ending of the edits that can add, rename or remove a nature. The table is captured by
  // reference to the object itself, not to the local name, so the closure can still use it after
  // this method returns.
  auto rafraichir = [this, &table](TLumStringList* liste) {
    liste->DefinirNombreLignes(table.Xi() ? int32_t(table.Nombre()) : 0, 1, 0);
    ReplacerControles(*this);
    liste->InvaliderListe();
    ActualiserCompteurs();
  };
  // On the creation row the rank comes out as 0 and the call returns false, so an edit cannot
  // reach a record from there.
  auto positionner = [&table](TLumStringList* liste, int32_t row) {
    return PdoPositionnerNature(table, row - liste->FixedRows() + 1);
  };
  auto libelle = [this, punitions, positionner, rafraichir](TLumStringList* liste, int32_t col, int32_t row,
                                                           TypeToucheDeValidation& touche, bool& continuer) {
    continuer = false;
    const bool creation = liste->ModeAction() == ModeCreation;
    if (!creation && !positionner(liste, row)) return;
    // The predefined test is skipped in creation, where the current record has nothing to do with
    // the nature being typed.
    if (punitions && !PeutModifierLibelleNaturePunition(!creation && PdoPredefinie(true), creation)) return;
    std::string texte = creation ? std::string() : PdoNatureCourante(punitions).Libelle.Lire();
    if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, 50, true, false, nullptr, touche, texte)) return;
    if (creation && punitions) {
      // The nature waits for its kind, chosen in the next column.
      if (!NatureEnAttente.Saisir(texte, [](std::string_view t) {
            // The duplicate search moves the table; the position object covers just that search,
            // so the table is not left on another nature.
            TTableDomaine::TPosition position(TableNaturePunition());
            return RechercherNaturePunitionParLibelle(t);
          })) {
        // Saisir also refuses an empty label. That case ends silently, and only a non-empty
        // refusal is reported as a duplicate.
        if (!texte.empty()) PdoNomDejaDansListe();
        return;
      }
      // Nothing is in the database yet. The edit continues in the kind column, and the row is
      // repainted so that the creation cell shows the pending label.
      continuer = true;
      liste->InvaliderLigne(row);
      return;
    }
    // A modification starts from a copy of the whole record, so changing the label keeps the kind,
    // letter and SMS already set.
    TArticleNatureDiscipline article = creation ? TArticleNatureDiscipline{} : PdoNatureCourante(punitions);
    article.Libelle.Ecrire(texte.substr(0, 50));
    // A new punishment has already left above, so a creation here is a sanction, made with a fixed
    // kind. A failed write is reported as a name already in use.
    const bool fait = creation ? CreerNatureSanction(texte, GENRE_NATURE_SANCTION_CREEE)
                               : punitions ? ModifierNaturePunition(article) : ModifierNatureSanction(article);
    if (!fait) PdoNomDejaDansListe();
    rafraichir(liste);
  };
  auto genre = [this, positionner, rafraichir](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&,
                                               bool& continuer) {
    continuer = false;
    const bool creation = liste->ModeAction() == ModeCreation;
    if (!creation && (!positionner(liste, row) || !PeutModifierGenreNaturePunition(PdoPredefinie(true), false))) return;
    // In creation the kind means nothing without a label, so a click on this cell before one has
    // been typed is ignored.
    if (creation && !NatureEnAttente.EstEnAttente()) return;
    // The identifier is taken before the choice window opens, because the current record may have
    // moved by the time it closes. It is looked up again before the change is written.
    const uint32_t ident = creation ? 0 : TableNaturePunition().IdentCourant();
    if (!ChoisirGenrePunition(liste)) {
      // Giving up the choice also gives up the new punishment, label included; the refresh then
      // clears it from the creation row.
      NatureEnAttente.Abandonner();
      rafraichir(liste);
      return;
    }
    // The number chosen is used directly as the Genre value, the same one PdoLibelleGenre indexes.
    const uint8_t choisi = uint8_t(DonnerNumeroChoisi());
    // For a new punishment, this is where the record is finally created, from the label kept since
    // the previous column and the kind just chosen.
    if (creation)
      NatureEnAttente.ChoisirGenre(choisi, [](std::string_view l, uint8_t g) { return CreerNaturePunition(l, g); });
    else if (RechercherNaturePunition(ident))
      ModifierGenreNaturePunition(choisi);
    rafraichir(liste);
  };
  auto lettre = [punitions, positionner](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&,
                                         bool& continuer) {
    continuer = false;
    if (liste->ModeAction() == ModeCreation || !positionner(liste, row)) return;
    const uint32_t ident = PdoNatures(punitions).IdentCourant();
    // The letters offered for a punishment depend on its kind, so they are worked out while the
    // table still stands on it. Sanctions share one fixed set.
    const uint32_t categories = punitions ? CategoriesLettreTypeNaturePunition(NaturePunitionCourante().Genre)
                                          : CATEGORIES_LETTRE_TYPE_SANCTION;
    if (!ChoisirLettreType(liste, categories)) return;
    const uint32_t choisi = DonnerNumeroChoisi();
    // If the nature can no longer be found, nothing is written, rather than changing whichever
    // record happens to be current.
    if (punitions ? !RechercherNaturePunition(ident) : !RechercherNatureSanction(ident)) return;
    punitions ? ModifierLettreTypeNaturePunition(choisi) : ModifierLettreTypeNatureSanction(choisi);
    liste->InvaliderListe();
  };
  // Follows the same steps as the letter choice: position, keep the identifier, choose, find
  // again, write. No category narrows the list here.
  auto sms = [punitions, positionner](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    if (liste->ModeAction() == ModeCreation || !positionner(liste, row)) return;
    const uint32_t ident = PdoNatures(punitions).IdentCourant();
    if (!ChoisirSMSType(liste)) return;
    const uint32_t choisi = DonnerNumeroChoisi();
    if (punitions ? !RechercherNaturePunition(ident) : !RechercherNatureSanction(ident)) return;
    punitions ? ModifierSMSTypeNaturePunition(choisi) : ModifierSMSTypeNatureSanction(choisi);
    liste->InvaliderListe();
  };
  const auto titre = [](const char* cle, const char* defaut) { return PeintreTitreListeSelection(cle, defaut); };
  // The record holds a number for the letter; the painter turns it into a label at each drawing,
  // so a repaint is enough to show a new choice.
  auto lettreTexte = [punitions] { return DonnerLibelleLettreType(PdoNatureCourante(punitions).LettreType); };
  auto smsTexte = [punitions] { return DonnerLibelleSMSTypeDeReference(PdoNatureCourante(punitions).SMSType); };
  // Punishments have an extra kind column, so their letter and SMS columns take the next
  // identifiers. The label column is narrower to make room: 155 + 116 + 77 + 77 = 425 for
  // punishments, 200 + 70 + 70 = 340 for sanctions.
  l.AjouterColonne("0", punitions ? 155 : 200, titre("EcnParametreDossierLibelle", "Libell\xE9"),
                   PeintreCreationListeSelection([this, punitions] {
                     return punitions && NatureEnAttente.EstEnAttente() ? NatureEnAttente.Libelle() : std::string();
                   }),
                   PdoPeintreNature(punitions, [punitions] { return PdoNatureCourante(punitions).Libelle.Lire(); }), libelle,
                   "");
  if (punitions)
    l.AjouterColonne("1", 116, titre("EcnParametreDossierGenre", "Genre"), nullptr,
                     PdoPeintreNature(true, [] { return PdoLibelleGenre(NaturePunitionCourante().Genre); }), genre, "");
  l.AjouterColonne(punitions ? "2" : "1", punitions ? 77 : 70, titre("EcnParametreDossierLettreType", "Lettre type"), nullptr,
                   PdoPeintreNature(punitions, lettreTexte), lettre, "");
  l.AjouterColonne(punitions ? "3" : "2", punitions ? 77 : 70, titre("EcnParametreDossierSMSType", "SMS type"), nullptr,
                   PdoPeintreNature(punitions, smsTexte), sms, "");
  // The shared list's handlers follow the tab.
  l.SurAccederAuPremier = [this](TLumCustomAbstractList* s, TListCoord c) { return ListeObjetSurAccederAuPremier(s, c); };
  l.SurAvancer = [this](TLumCustomAbstractList* s, TListCoord c) { return ListeObjetSurAvancer(s, c); };
  // This and the two navigation handlers above find their table through the active tab, while the
  // information and deletion handlers below keep the flag given to this method. Both agree because
  // this method runs again for each nature tab shown.
  l.SurSelection = [this](TLumCustomAbstractList* s) { ListeObjetSurSelection(s); };
  l.SurSauverPointeurs = [](TLumCustomAbstractList*) { EmpilerPositionsBase(); };
  l.SurRestaurerPointeurs = [](TLumCustomAbstractList*) { DepilerPositionsBase(); };
  l.SurAfficherInfos = [this](TLumCustomAbstractList*) { ActualiserCompteurs(); };
  l.SurAccederInfoFantome = [punitions](TLumCustomAbstractList*, int32_t, int32_t) {
    return PdoNatureCourante(punitions).Libelle.Lire();
  };
  l.SurSuppression = [this, punitions, rafraichir](TLumCustomAbstractList* s) {
    if (s->DonnerNombreLignesSelectionnees() == 0 || !PdoPositionnerNature(PdoNatures(punitions), s->DonnerLigneSelectionnee(1)))
      return;
    // Usage is asked of the nature just positioned. The rule then looks at the predefined flag for
    // a punishment and at the kind for a sanction.
    const bool utilisee = punitions ? EstNaturePunitionUtilisee() : EstNatureSanctionUtilisee();
    const bool permise = punitions ? PeutSupprimerNaturePunition(PdoPredefinie(true), utilisee)
                                   : PeutSupprimerNatureSanction(NatureSanctionCourante().Genre, utilisee);
    if (!permise) {
      punitions ? PdoSignaler("EcnParametreDossierNaturePunitionUtilisee", "Cette nature de punition est utilis\xE9" "e.")
                : PdoSignaler("EcnParametreDossierNatureSanctionUtilisee", "Cette nature de sanction est utilis\xE9" "e.");
      return;
    }
    if (!PdoConfirmer(TraduireCleOuDefaut("EcnParametreDossierConfirmationSuppression", "Confirmez-vous la suppression ?"))) return;
    punitions ? SupprimerNaturePunition() : SupprimerNatureSanction();
    // The selection is dropped before the refresh, so that the counters do not include the line
    // just removed.
    s->ViderSelection();
    rafraichir(ListeCommune);
  };
  // The first fill waits for the columns and handlers, as drawing the rows depends on them.
  rafraichir(&l);
}

void TFicheParametreDossier::ActualiserCompteurs() {
  TTabSheet* tab = PageDossier->ActivePage();
  if (!tab) return;
  const char* cle = tab == TabMotif ? "EcnParametreDossierListeDesMotifs"
                    : tab == TabSanction ? "EcnParametreDossierListeDesSanctions"
                                         : "EcnParametreDossierListeDesPunitions";
  const char* defaut = tab == TabMotif ? "Liste des motifs" : tab == TabSanction ? "Liste des sanctions" : "Liste des punitions";
  const char* label = tab == TabMotif ? "LabelTitreMotifs" : tab == TabSanction ? "LabelTitreSanctions" : "LabelTitrePunitions";
  const char* selection =
      tab == TabMotif ? "TitreSelectionMotifs" : tab == TabSanction ? "TitreSelectionSanctions" : "TitreSelectionPunitions";
  TLumStringList& l = tab == TabMotif ? *ListeComportement : *ListeCommune;
  // Fixed rows are not data. With 14 rows, 2 of them fixed, and 12 reasons stored, the title reads
  // "Liste des motifs : 12 / 12".
  const int32_t lignes = l.RowCount() - l.FixedRows();
  // The total comes from the database, not from the list, and stays at 0 while the table has no
  // index.
  uint32_t total = 0;
  if (tab == TabMotif) total = TableObjetDossier().Xi() ? CompterObjetsDossierDuGenre(GOD_Comportement) : 0;
  else total = PdoNatures(tab == TabPunitions).Xi() ? PdoNatures(tab == TabPunitions).Nombre() : 0;
  ControleFiche<TLabel>(*this, label)
      .SetCaption(TexteCleVersEcran(cle, defaut) + " : " + std::to_string(std::max(0, lignes)) + " / " + std::to_string(total));
  ControleFiche<TPanel>(*this, selection).SetCaption(std::to_string(l.DonnerNombreLignesSelectionnees()));
}

void AfficherParametresDossier(TWinControl* parent, int32_t onglet) {
  TFicheParametreDossier& f = OuvrirPageParamGeneraux(FicheParametreDossier, &TFicheParametreDossier::PanelDossier, parent);
  // The tab is chosen first because the next call sets up whichever page is active. A number
  // outside 0 to 2 leaves the page on its present tab, which is then refreshed.
  f.ChoisirOngletDossier(onglet);
  f.AfficherOngletDossier();
}

void FermerParametresDossier() {
  // Takes the same variable and panel as the opening, so the helper closes the page that was
  // opened.
  FermerPageParamGeneraux(FicheParametreDossier, &TFicheParametreDossier::PanelDossier);
}

}  // namespace korvale
