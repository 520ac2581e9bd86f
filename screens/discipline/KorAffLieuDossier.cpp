/*
 * Fills combos with the dossier places of one kind and runs a modal list where those places are
 * created, renamed, deleted and picked. List rows are turned into ranks, and a rank into a place
 * by scanning the kind in order, which leaves that place as the table's current record; labels,
 * renames and deletions then act on that record, so positioning has to come first. The outcome of
 * an edit travels as a result value that separate helpers display. The place last created or
 * selected is kept in a state object shared by the list's handlers, and the caller receives it
 * only on validation.
 */
#include "screens/discipline/KorAffLieuDossier.h"

#include <utility>

#include "database/xi/Xi.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

void RemplirLieux(TComboBox& ComboBox, uint8_t genre) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  items.Add("", 0);
  // Without an open table the combo still offers its empty item, whose 0 means no place.
  if (!TableLieuDossier().Xi()) return;
  ParcourirLieuxDossierDuGenre(genre, [&] {
    const std::string nom = DonnerNomLieuDossierCourant();
    if (!nom.empty()) items.Add(TexteBaseVersEcran(nom), static_cast<intptr_t>(TableLieuDossier().NumeroCourant()));
    // Returning false keeps the scan going, so a place without a label is skipped and the next
    // ones are still read.
    return false;
  });
}

// Shared by creation and renaming, with the beep off; a refused creation turns it on in its own
// copy.
constexpr TResultatEdition kLieuEnDouble{TIssueEdition::Refuse, "KorAffLieuDossierDejaDansListe",
                                         "Ce lieu est d\xE9j\xE0 dans la liste.", false};

}  // namespace

void TUtilitaireAffichageLieuDossierVieScolaire::Remplir(TComboBox& ComboBox) { RemplirLieux(ComboBox, GLD_VieScolaire); }
void TUtilitaireAffichageLieuDossierStage::Remplir(TComboBox& ComboBox) { RemplirLieux(ComboBox, GLD_Stage); }

// Trimming comes before the cut, so leading blanks do not use up the permitted length.
std::string NettoyerLibelleDossier(const std::string& texte) {
  return TMethodesChaine::Rogner(texte).substr(0, LongueurLibelleDossier);
}

TResultatEdition EnregistrerLibelleLieuDossier(TGestionAffichageLieuDossier& g, bool creation, const std::string& texte) {
  const std::string libelle = NettoyerLibelleDossier(texte);
  // A label made only of blanks is empty once trimmed; the default result has the issue Rien, for
  // which no message is shown.
  if (libelle.empty()) return {};
  if (creation) {
    if (!CreerLieuDossier(g.Genre, libelle)) {
      TResultatEdition r = kLieuEnDouble;
      r.Bip = true;
      return r;
    }
    // The new record's number is kept so that the refresh that follows can find its row and select
    // it.
    g.LieuCourant = TableLieuDossier().NumeroCourant();
    return {TIssueEdition::Fait};
  }
  // The rename applies to the table's current record, so the caller must have positioned it on the
  // edited place.
  return RenommerLieuDossier(libelle) ? TResultatEdition{TIssueEdition::Fait} : kLieuEnDouble;
}

TResultatEdition DemanderSuppressionLieuDossier() {
  if (EstLieuDossierUtilise())
    return {TIssueEdition::Refuse, "KorAffLieuDossierUtilise", "Ce lieu est utilis\xE9 : il ne peut pas \xEAtre supprim\xE9."};
  return {TIssueEdition::Question, "KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"};
}

void SupprimerLieuDossierConfirme(TGestionAffichageLieuDossier& g) {
  SupprimerLieuDossier();
  // Forgetting the number makes the next refresh select no row, and validating with 0 returns no
  // place.
  g.LieuCourant = 0;
}


// ---------------------------------------------------------------- the editors' steps

void MontrerResultatEdition(const TResultatEdition& r) {
  if (r.Issue != TIssueEdition::Refuse) return;
  if (r.Bip) Bip();
  AfficherMessage(true, *r.Cle ? TraduireCleOuDefaut(r.Cle, r.Texte) : std::string(), "", kmInformation, bmOk);
}

bool AccepterSuppression(const TResultatEdition& r) {
  if (r.Issue == TIssueEdition::Refuse) {
    MontrerResultatEdition(r);
    return false;
  }
  // Fait and Rien answer false here without any question being displayed, because the second test
  // is not reached.
  return r.Issue == TIssueEdition::Question &&
         AfficherMessage(true, TraduireCleOuDefaut(r.Cle, r.Texte), "", kmConfirmation, 3) == reponseOui;
}

bool SaisirLibelleEditeur(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                          std::string& texte, int32_t longueur) {
  TGardeSaisieListeSelection garde;
  return SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, longueur, true, false, nullptr, touche, texte);
}

void PreparerListeLibellesEditeur(TLumStringList& l, int32_t largeur, TPeintreColonne titre,
                                  std::function<std::string()> texte, TEditeurColonne editeur) {
  l.SetLumOptions(AvecCreation | AvecSuppression);
  l.SetOptions(goFixedVertLine | goFixedHorzLine | goHorzLine | goRangeSelect);
  l.SupprimerColonnes();
  l.AjouterColonne("1", largeur, std::move(titre), PeintreCreationListeSelection(),
                   PeintreTexteListeSelection(std::move(texte)), std::move(editeur), "");
}

void ActualiserEditeur(int32_t nombre, int32_t rangCourant) {
  // The selection window may not exist, in which case there is nothing to refresh.
  if (FicheListeSelection == nullptr) return;
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  f.NombreLignes = nombre;
  l.ViderSelection();
  l.DefinirNombreLignes(nombre, 1, 0);
  // A rank of 0 or beyond the row count selects nothing, and no selection is notified; the
  // button's state is therefore set separately just below.
  if (rangCourant > 0 && rangCourant <= nombre && l.AjouterLigneSelectionnee(rangCourant)) l.NotifierSelection();
  f.BtnValider->SetEnabled(l.DonnerNombreLignesSelectionnees() == 1);
  l.InvaliderListe();
}

// ---------------------------------------------------------------- the place editor

namespace {

// The `rang`-th place (from 1) of the kind in label order becomes current.
bool PositionnerLieuDeRang(uint8_t genre, int32_t rang) {
  int32_t n = 0;
  // The scan stops when the callback answers true. For rank 3 it answers false, false, then true,
  // leaving the third place current; with fewer places the result is false.
  return rang >= 1 && ParcourirLieuxDossierDuGenre(genre, [&] { return ++n == rang; });
}
// The inverse of PositionnerLieuDeRang: counts places up to the one sought and stops there, or
// gives 0 when the kind does not contain it.
int32_t RangLieuDansGenre(uint8_t genre, uint32_t lieu) {
  int32_t n = 0, rang = 0;
  ParcourirLieuxDossierDuGenre(genre, [&] {
    ++n;
    if (TableLieuDossier().NumeroCourant() == lieu) rang = n;
    return rang != 0;
  });
  return rang;
}
int32_t NombreLieux(uint8_t genre) { return TableLieuDossier().Xi() ? int32_t(CompterLieuxDossierDuGenre(genre)) : 0; }

void ActualiserLieux(TGestionAffichageLieuDossier& g) {
  TTableDomaine::TPosition position(TableLieuDossier());
  ActualiserEditeur(NombreLieux(g.Genre), g.LieuCourant != 0 ? RangLieuDansGenre(g.Genre, g.LieuCourant) : 0);
}

void EditerLibelleLieu(TGestionAffichageLieuDossier& g, TLumStringList* liste, int32_t col, int32_t row,
                       TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = liste->ModeAction() == ModeCreation;
  // Grid rows become ranks from 1: with one fixed row, row 1 gives 1 - 1 + 1 = 1. The creation row
  // has no record behind it, so it skips this step.
  if (!creation && !PositionnerLieuDeRang(g.Genre, row - liste->FixedRows() + 1)) return;
  std::string texte = creation ? std::string() : DonnerNomLieuDossierCourant();
  if (!SaisirLibelleEditeur(liste, col, row, touche, texte)) return;
  MontrerResultatEdition(EnregistrerLibelleLieuDossier(g, creation, texte));
  // Runs even after a refusal, so the list is redrawn from the table's labels.
  ActualiserLieux(g);
}

// The handlers hold `g` by reference, so it must outlive their use; the caller keeps it on its
// stack during the modal call.
void InitialiserListeLieux(TGestionAffichageLieuDossier& g) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  PreparerListeLibellesEditeur(
      l, 350, PeintreTitreListeSelection("KorConstCode", "Code"), [] { return DonnerNomLieuDossierCourant(); },
      [&g](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        EditerLibelleLieu(g, liste, col, row, touche, continuer);
      });
  f.AccederPremier = [&g](TLumStringList* liste, TListCoord c) {
    return PositionnerLieuDeRang(g.Genre, c.Y - liste->FixedRows() + 1);
  };
  f.Avancer = [](TLumStringList*, TListCoord) { return LireSuivantXi(TableLieuDossier().Xi(), 3); };
  f.Selection = [&g](TLumStringList* liste) {
    // With several rows selected the first one is remembered, but the button stays disabled until
    // exactly one is left.
    if (liste->DonnerNombreLignesSelectionnees() > 0 && PositionnerLieuDeRang(g.Genre, liste->DonnerLigneSelectionnee(1)))
      g.LieuCourant = TableLieuDossier().NumeroCourant();
    FicheListeSelection->BtnValider->SetEnabled(liste->DonnerNombreLignesSelectionnees() == 1);
  };
  f.Suppression = [&g](TLumStringList* liste) {
    // Only the first selected row is deleted. It is made current first, since both the usage check
    // and the deletion work on the current record.
    if (liste->DonnerNombreLignesSelectionnees() == 0 ||
        !PositionnerLieuDeRang(g.Genre, liste->DonnerLigneSelectionnee(1)))
      return;
    if (!AccepterSuppression(DemanderSuppressionLieuDossier())) return;
    SupprimerLieuDossierConfirme(g);
    ActualiserLieux(g);
  };
  f.InfoFantome = [](TLumStringList*, int32_t, int32_t) { return DonnerNomLieuDossierCourant(); };
  f.SauverPositions = [](TLumStringList*) { EmpilerPositionXi(TableLieuDossier().Xi()); };
  f.RestaurerPositions = [](TLumStringList*) { DepilerPositionXi(TableLieuDossier().Xi()); };
  f.NombreLignes = NombreLieux(g.Genre);
  f.BtnValider->SetEnabled(false);
}

}  // namespace

bool EditerEtSelectionnerLieuDossier(uint8_t Genre, const std::string& Titre, uint32_t& Lieu) {
  TGestionAffichageLieuDossier g{Genre, 0};
  const int32_t resultat =
      ChoisirDansListeSelection({100, 100}, Titre, "", [&g] { InitialiserListeLieux(g); }, {}, {}, poScreenCenter);
  // Validation alone is not enough: with no place remembered the answer is false and `Lieu` is
  // left untouched.
  if (resultat != mrOk || g.LieuCourant == 0) return false;
  Lieu = g.LieuCourant;
  return true;
}

bool EditerEtSelectionnerLieuDossierVieScolaire(uint32_t& Lieu) {
  return EditerEtSelectionnerLieuDossier(
      GLD_VieScolaire,
      TexteBaseVersEcran(TraduireCleOuDefaut("EcnCreationDossierEditerEtSelLieuDossier", "Lieux")), Lieu);
}
bool EditerEtSelectionnerLieuDossierStage(uint32_t& Lieu) {
  return EditerEtSelectionnerLieuDossier(
      GLD_Stage, TexteBaseVersEcran(TraduireCleOuDefaut("EcnCreationDossierEditerEtSelLieuDossier", "Lieux")), Lieu);
}

}  // namespace korvale
