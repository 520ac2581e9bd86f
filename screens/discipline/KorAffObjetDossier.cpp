/*
 * Fills the combos of dossier categories and subjects, applies the rules for entering or deleting
 * a subject label, and runs the modal subject editor built on them. The rule functions work on the
 * current record of the subject table, so a caller places the table first, then asks, then writes.
 * Each outcome goes back as a TResultatEdition, which the screen shows. In the editor the list
 * callbacks share one TGestionAffichageObjetDossier, whose ObjetCourant ends up as the answer.
 */
#include "screens/discipline/KorAffObjetDossier.h"

#include <algorithm>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "ui/dialogs/ChoixCouleur.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// Parameters of TUtilitaireAffichageObjetDossierVieScolaire::Remplir, set by
// RemplirComboObjetsDossier just before it fills. A direct call to Remplir lists whatever category
// was set last.
uint8_t CategorieCombo = CategorieDossierAucune;
bool AvecLigneVide = false;

namespace {

// Appends without clearing, so the caller clears first and may put its own item ahead. Nothing is
// added while the subject table is not open.
void AjouterObjets(TItemsCombo& items, uint8_t genre) {
  if (!TableObjetDossier().Xi()) return;
  ParcourirObjetsDossierDuGenre(genre, [&] {
    const std::string nom = DonnerNomObjetDossierCourant();
    // The item carries the subject's record number, which is what a selection is read back as.
    // Subjects without a name get no line.
    if (!nom.empty()) items.Add(TexteBaseVersEcran(nom), static_cast<intptr_t>(TableObjetDossier().NumeroCourant()));
    return false;
  });
}

// The refusals of a label already used, by kind (the follow-up events say "event").
TResultatEdition ObjetEnDouble(uint8_t genre) {
  if (genre == GOD_SuiviStage)
    return {TIssueEdition::Refuse, "KorAffObjetDossierEvenementDejaDansListe", "Cet \xE9v\xE9nement est d\xE9j\xE0 dans la liste.",
            true};
  return {TIssueEdition::Refuse, "KorAffObjetDossierMotifDejaDansListe", "Ce motif est d\xE9j\xE0 dans la liste.", true};
}

// No subject of the kind holds exactly `libelle` (other than `sauf`).
bool LibelleLibre(uint8_t genre, const std::string& libelle, uint32_t sauf) {
  // Keeps the table's place across the search: EnregistrerLibelleObjetDossier goes on to modify
  // the current subject afterwards.
  TTableDomaine::TPosition position(TableObjetDossier());
  const uint32_t trouve = RechercherObjetDossierDeNom(genre, libelle);
  // 0 means no holder. When subject 12 is renamed, finding 12 itself is no clash; on creation
  // `sauf` is 0 and any holder refuses the label.
  return trouve == 0 || trouve == sauf;
}

}  // namespace

void RemplirComboCategoriesDossier(TComboBox& ComboBox, bool AvecChoix) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  if (AvecChoix)
    items.Add(TexteCleVersEcran("EcnCreationDossierChoisirCategorie", "Choisissez une cat\xE9gorie"),
              CategorieDossierAucune);
  // The follow-up events are not among these categories. Each item carries its category number, so
  // the choice item may shift the indexes without harm: with it, index 1 carries category 0.
  for (uint8_t categorie = GOD_Comportement; categorie <= GOD_Divers; ++categorie)
    items.Add(TexteBaseVersEcran(DonnerLibelleGenreObjetDossier(categorie)), categorie);
}

void DessinerLigneCategorie(TComboBox& combo, TRect r, TColor pastille, TColor texte, const std::string& libelle) {
  TCanvas& c = combo.Canvas();
  c.Brush.Color = clWhite;
  c.FillRect(r);
  c.Brush.Color = pastille;
  c.FillRect({r.Left, r.Top, r.Left + 20, r.Bottom});
  // Back to white after the swatch, or the label would be drawn with the swatch's brush.
  c.Brush.Color = clWhite;
  c.Font.Color = texte;
  c.Font.Style = fsBold;
  c.TextRect({r.Left + 20, r.Top, r.Right, r.Bottom}, r.Left + 20, r.Top + 1, " " + libelle);
}

uint8_t DonnerCategorieSelectionnee(const TComboBox& ComboBox) {
  // No selection has no item value to read, so it is answered before the lookup.
  if (ComboBox.ItemIndex() < 0) return CategorieDossierAucune;
  return uint8_t(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(ComboBox));
}

void TUtilitaireAffichageObjetDossierVieScolaire::Remplir(TComboBox& ComboBox) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  // Added before the category test, so that the empty item is there even when no category is
  // chosen. Its value 0 is the number used for "no subject".
  if (AvecLigneVide) items.Add("", 0);
  if (CategorieCombo == CategorieDossierAucune) return;
  AjouterObjets(items, CategorieCombo);
}

// The kind is fixed here: CategorieCombo and AvecLigneVide play no part, even when the call comes
// through RemplirComboObjetsDossier, which sets them.
void TUtilitaireAffichageEvenementSuiviStage::Remplir(TComboBox& ComboBox) {
  ComboBox.Items().Clear();
  AjouterObjets(ComboBox.Items(), GOD_SuiviStage);
}

TArticleObjetDossier NouvelArticleObjetDossier(uint8_t genre) {
  TArticleObjetDossier a{};
  a.Genre = genre;
  a.Couleur = int32_t(genre == GOD_SuiviStage ? CouleurNouvelEvenementSuivi : clWhite);
  return a;
}

bool EstObjetDossierFixe() { return EstObjetDossierCourrierEnvoye(); }

TColor DonnerCouleurLibelleObjetDossier(bool fixe, bool selectionne) {
  return fixe && !selectionne ? CouleurObjetDossierFixe : clWhite;
}

// An empty result means nothing was written and nothing needs telling; Refuse and Fait are the two
// other outcomes. Without `creation` the subject to rename must already be the current record of
// the table.
TResultatEdition EnregistrerLibelleObjetDossier(TGestionAffichageObjetDossier& g, bool creation, const std::string& texte) {
  // Cleaned before every test, so a label made of spaces counts as empty and the duplicate search
  // sees the text exactly as it would be stored.
  const std::string libelle = NettoyerLibelleDossier(texte);
  if (libelle.empty()) return {};
  if (creation) {
    if (!LibelleLibre(g.Genre, libelle, 0)) return ObjetEnDouble(g.Genre);
    TArticleObjetDossier a = NouvelArticleObjetDossier(g.Genre);
    a.Nom.Ecrire(libelle);
    if (!CreerObjetDossier(a)) return {TIssueEdition::Refuse, "", "", true};
    // The new subject is the current record after its creation; remembering its number lets
    // ActualiserObjets select its row.
    g.ObjetCourant = TableObjetDossier().NumeroCourant();
    return {TIssueEdition::Fait};
  }
  if (EstObjetDossierFixe()) return {};
  TArticleObjetDossier a = ObjetDossierCourant();
  // Tested before the duplicate search, so leaving the cell with the same label is neither a write
  // nor a refusal.
  if (!SontLibellesDifferents(a.Nom.Lire(), libelle)) return {};
  // Taken before the search and passed as the exception, so that the subject does not clash with
  // itself.
  const uint32_t courant = TableObjetDossier().NumeroCourant();
  if (!LibelleLibre(g.Genre, libelle, courant)) return ObjetEnDouble(g.Genre);
  a.Nom.Ecrire(libelle);
  if (!ModifierObjetDossier(a)) return {TIssueEdition::Refuse, "", "", true};
  return {TIssueEdition::Fait};
}

// Only answers; nothing is deleted here. Use is tested before the fixed event, so a fixed event
// that is also in use gets the "used" message.
TResultatEdition DemanderSuppressionObjetDossier(uint8_t genre) {
  const bool evenement = genre == GOD_SuiviStage;
  if (EstObjetDossierUtilise())
    return evenement ? TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierImpossibleSupprimerUtiliseSuiviStage",
                                        "Cet \xE9v\xE9nement est utilis\xE9 par un suivi de stage : il ne peut pas \xEAtre supprim\xE9."}
                     : TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierImpossibleSupprimerMotifUtilise",
                                        "Ce motif est utilis\xE9 : il ne peut pas \xEAtre supprim\xE9."};
  if (EstObjetDossierFixe())
    return evenement ? TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierSuppressionImpossibleEvenement",
                                        "Cet \xE9v\xE9nement ne peut pas \xEAtre supprim\xE9."}
                     : TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierSuppressionImpossibleMotif",
                                        "Ce motif ne peut pas \xEAtre supprim\xE9."};
  return {TIssueEdition::Question, "KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"};
}

void SupprimerObjetDossierConfirme(TGestionAffichageObjetDossier& g) {
  SupprimerObjetDossier();
  // With 0 the next ActualiserObjets selects no row instead of looking for a deleted subject.
  g.ObjetCourant = 0;
}

TResultatEdition EnregistrerLibelleMotifDossier(uint8_t categorie, bool creation, const std::string& texte) {
  // A throwaway state: the rule needs only the kind, and the number of a created subject is
  // dropped with it.
  TGestionAffichageObjetDossier g{categorie, 0};
  TResultatEdition r = EnregistrerLibelleObjetDossier(g, creation, texte);
  // Replaces the text of each refusal, including that of a failed write, which comes without any
  // text. The other outcomes pass through unchanged.
  if (r.Issue == TIssueEdition::Refuse)
    r = {TIssueEdition::Refuse, "KorConstNomDejaDansListe", "Ce nom est d\xE9j\xE0 dans la liste.", true};
  return r;
}

// Fait here means the deletion is allowed, not that it has been carried out. The fixed event is of
// kind 4, outside the categories, so only use is tested.
TResultatEdition DemanderSuppressionMotifDossier() {
  if (EstObjetDossierUtilise())
    return {TIssueEdition::Refuse, "EcnParametreDossierObjetDossierUtilise", "Ce motif est utilis\xE9."};
  return {TIssueEdition::Fait};
}


// ---------------------------------------------------------------- the subject editor

namespace {

int32_t NombreObjets(uint8_t genre) { return TableObjetDossier().Xi() ? int32_t(CompterObjetsDossierDuGenre(genre)) : 0; }
// Rank counted from 1, or 0 when the subject is not of the kind: in the list 12, 7, 31 subject 7
// has rank 2. The order must be that of PositionnerSurObjetDossierDeRang, as both speak of the
// same rows.
int32_t RangObjetDansGenre(uint8_t genre, uint32_t objet) {
  const std::vector<uint32_t> objets = DonnerObjetsDossierDuGenre(genre);
  const auto i = std::find(objets.begin(), objets.end(), objet);
  return i == objets.end() ? 0 : int32_t(i - objets.begin()) + 1;
}

// Gives the list its row count and the row to select, rank 0 for none. The guard keeps the current
// subject in place meanwhile.
void ActualiserObjets(TGestionAffichageObjetDossier& g) {
  TTableDomaine::TPosition position(TableObjetDossier());
  ActualiserEditeur(NombreObjets(g.Genre), g.ObjetCourant != 0 ? RangObjetDansGenre(g.Genre, g.ObjetCourant) : 0);
}

void EditerLibelleObjet(TGestionAffichageObjetDossier& g, TLumStringList* liste, int32_t col, int32_t row,
                        TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = liste->ModeAction() == ModeCreation;
  // The grid row becomes a rank from 1: with one fixed row, row 3 is rank 3. Positioning comes
  // first because the fixed-event test reads the current subject; the creation row has no subject
  // behind it and skips both.
  if (!creation && (!PositionnerSurObjetDossierDeRang(row - liste->FixedRows() + 1, g.Genre) || EstObjetDossierFixe()))
    return;
  std::string texte = creation ? std::string() : DonnerNomObjetDossierCourant();
  if (!SaisirLibelleEditeur(liste, col, row, touche, texte)) return;
  MontrerResultatEdition(EnregistrerLibelleObjetDossier(g, creation, texte));
  // Done after a refusal too, so that the list shows what the table holds and not the text typed.
  ActualiserObjets(g);
}

// The colour cell: the main window's colour dialog on the subject's colour.
// On the creation row the entry goes on to the label: a new subject takes its kind's colour.
void EditerCouleurObjet(TGestionAffichageObjetDossier& g, TLumStringList* liste, int32_t row, bool& continuer) {
  continuer = liste->ModeAction() == ModeCreation;
  if (continuer || !PositionnerSurObjetDossierDeRang(row - liste->FixedRows() + 1, g.Genre)) return;
  TColor couleur = TColor(ObjetDossierCourant().Couleur);
  // A cancelled dialog leaves the stored colour alone.
  if (!ChoixCouleurDialogue(FicheListeSelection)(couleur)) return;
  ModifierCouleurObjetDossier(int32_t(couleur));
  ActualiserObjets(g);
}

// Runs when the window opens. The callbacks hold `g` by reference, so it must live until the
// window closes; EditerEtSelectionnerObjetDossier ensures this by waiting on the modal call.
void InitialiserListeObjets(TGestionAffichageObjetDossier& g) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  l.SupprimerColonnes();
  l.AjouterColonne("0", 20, PeintreTitreListeSelection("", ""), PeintreCreationListeSelection([] { return std::string(" "); }),
                   [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
                     TCanvas& c = liste->Canvas();
                     c.Brush.Color = clWhite;
                     c.FillRect(r);
                     // Cells are painted from the current subject: AccederPremier and Avancer must
                     // have moved the table to the row being drawn.
                     c.Brush.Color = TColor(ObjetDossierCourant().Couleur);
                     c.FillRect({r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3});
                   },
                   [&g](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
                     EditerCouleurObjet(g, liste, row, continuer);
                   },
                   "");
  // Captured by value below, since the column outlives this local.
  const TPeintreColonne texte = PeintreTexteListeSelection([] { return DonnerNomObjetDossierCourant(); });
  l.AjouterColonne("1", 300, PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"), PeintreCreationListeSelection(),
                   [texte](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
                     // The fixed event on light grey unless selected (the selection keeps its colour).
                     if (!liste->EstLigneDonneeSelectionnee(row - liste->FixedRows() + 1))
                       liste->Canvas().Brush.Color = DonnerCouleurLibelleObjetDossier(EstObjetDossierFixe(), false);
                     texte(liste, col, row, r, etat);
                   },
                   [&g](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                     EditerLibelleObjet(g, liste, col, row, touche, continuer);
                   },
                   "");
  f.AccederPremier = [&g](TLumStringList* liste, TListCoord c) {
    return PositionnerSurObjetDossierDeRang(c.Y - liste->FixedRows() + 1, g.Genre);
  };
  // Follows key 2 from the place set by AccederPremier, without testing the kind; NombreLignes is
  // what keeps the drawing within the kind's subjects.
  f.Avancer = [](TLumStringList*, TListCoord) { return LireSuivantXi(TableObjetDossier().Xi(), 2); };
  // Only the first selected line is remembered, and an empty selection leaves ObjetCourant as it
  // was. Validation therefore needs exactly one selected line.
  f.Selection = [&g](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() > 0 &&
        PositionnerSurObjetDossierDeRang(liste->DonnerLigneSelectionnee(1), g.Genre))
      g.ObjetCourant = TableObjetDossier().NumeroCourant();
    FicheListeSelection->BtnValider->SetEnabled(liste->DonnerNombreLignesSelectionnees() == 1);
  };
  f.Suppression = [&g](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() == 0 ||
        !PositionnerSurObjetDossierDeRang(liste->DonnerLigneSelectionnee(1), g.Genre))
      return;
    // The answer concerns the current subject, so positioning comes before the question and the
    // deletion acts on that same record.
    if (!AccepterSuppression(DemanderSuppressionObjetDossier(g.Genre))) return;
    SupprimerObjetDossierConfirme(g);
    ActualiserObjets(g);
  };
  f.InfoFantome = [](TLumStringList*, int32_t, int32_t) { return DonnerNomObjetDossierCourant(); };
  // Paired with RestaurerPositions: each push needs its pop, so that the current subject survives
  // the list's own reading.
  f.SauverPositions = [](TLumStringList*) { EmpilerPositionXi(TableObjetDossier().Xi()); };
  f.RestaurerPositions = [](TLumStringList*) { DepilerPositionXi(TableObjetDossier().Xi()); };
  f.NombreLignes = NombreObjets(g.Genre);
  f.BtnValider->SetEnabled(false);
}

}  // namespace

bool EditerEtSelectionnerObjetDossier(uint8_t Genre, uint32_t& Objet) {
  TGestionAffichageObjetDossier g{Genre, 0};
  const std::string titre =
      Genre == GOD_SuiviStage
          ? TraduireCleOuDefaut("KorAffObjetDossierTitreSelectionEvenement", "\xC9v\xE9nements de suivi")
          : TraduireCleOuDefaut("EcnLstSelectionTitreObjetDossier", "Motifs des dossiers");
  const int32_t resultat = ChoisirDansListeSelection({100, 100}, TexteBaseVersEcran(titre), "",
                                                     [&g] { InitialiserListeObjets(g); }, {}, {}, poScreenCenter);
  // Both are needed: the window validated, and a subject selected or created in it.
  if (resultat != mrOk || g.ObjetCourant == 0) return false;
  Objet = g.ObjetCourant;
  return true;
}

}  // namespace korvale
