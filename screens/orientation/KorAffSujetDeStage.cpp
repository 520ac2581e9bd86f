/*
 * Drives one modal label editor whose table, texts and orders all come from a TListeLibellesStage.
 * Preparer hangs the callbacks on the shared selection window; they work together through one
 * TGestionAffichageLibellesStage and through the table's current record. Since the orders act on
 * that current record, a callback first turns its row into a record with PositionnerDeRang. The
 * rule functions touch no window and answer results, which the callbacks show before Actualiser
 * refreshes the list. The choice is held as a record number because creating, renaming or deleting
 * a label can shift the rows.
 */
#include "screens/orientation/KorAffSujetDeStage.h"

#include <algorithm>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// Ranks, painting and the combo share this order: the row painted and the row edited are the same
// record only as long as they all use it.
constexpr int32_t kCleLibelle = 3;

std::string LibelleArticle(const uint8_t* article) {
  // The cast relies on the raw record having the layout of TArticleLibelle<255>; a table laid out
  // otherwise needs its own reader.
  return reinterpret_cast<const TArticleLibelle<255>*>(article)->Libelle.Lire();
}

bool EstSujetDeStageUtilise() {
  // The number is taken once, so both lookups concern the same subject; the internships are
  // searched only when no offer names it.
  const uint32_t sujet = TableSujetDeStage().NumeroCourant();
  return !DonnerOffresDeStageDuSujetDeStage(sujet).empty() ||
         !TableStage().NumerosReferant(ChampStage::NumeroSujetDeStage, sujet).empty();
}

}  // namespace

// The values are matched to the members by position. Creer and ModifierLibelle have the same type,
// so swapping them would still compile. The lambdas capture nothing, which is what lets them
// become plain function pointers.
const TListeLibellesStage ListeSujetsDeStage{
    TableSujetDeStage,
    255,
    "KorAffSujetDeStageSelectionnerOuEditerSujetDeStage",
    "S\xE9lectionner ou \xE9" "diter un sujet de stage",
    "KorAffSujetDeStageDejaDansListe",
    "Ce sujet de stage est d\xE9j\xE0 dans la liste.",
    "KorAffSujetDeStageUtiliseDansOffreDeStageOuStageEleve",
    "Ce sujet de stage est utilis\xE9 dans une offre de stage ou un stage d'\xE9l\xE8ve : il ne peut pas \xEAtre "
    "supprim\xE9.",
    EstSujetDeStageUtilise,
    [] { return DonnerLibelleSujetDeStage(); },
    [](std::string_view l, uint8_t g, IPtr<IResultatParCode>* r) { return CreerSujetDeStage(l, g, r); },
    [](std::string_view l, uint8_t g, IPtr<IResultatParCode>* r) { return ModifierLibelleSujetDeStage(l, g, r); },
    [](bool f, uint8_t g, IPtr<IResultatParCode>* r) { return SupprimerSujetDeStage(f, g, r); },
};

const TTableEnComboBox TableComboSujetDeStage{TableSujetDeStage, kCleLibelle, LibelleArticle};

// ---------------------------------------------------------------- the rules

TResultatEdition EnregistrerLibelleStage(TGestionAffichageLibellesStage& g, bool creation, const std::string& texte) {
  const TListeLibellesStage& l = *g.Liste;
  // The cut comes after the conversion to the base's single-byte text, so Longueur counts
  // characters and no accented letter is split.
  const std::string libelle = TMethodesChaine::Rogner(TexteEcranVersBase(texte)).substr(0, size_t(l.Longueur));
  if (libelle.empty()) return {};
  const TResultatEdition doublon{TIssueEdition::Refuse, l.CleDoublon, l.TexteDoublon, creation};
  if (creation) {
    if (!l.Creer(libelle, 0, nullptr)) return doublon;
    // Creer leaves the new record current, so its number must be read before anything moves the
    // table; Actualiser then finds its row from it. A renaming leaves Choisi as it was.
    g.Choisi = l.Table().NumeroCourant();
    return {TIssueEdition::Fait};
  }
  return l.ModifierLibelle(libelle, 0, nullptr) ? TResultatEdition{TIssueEdition::Fait} : doublon;
}

TResultatEdition DemanderSuppressionLibelleStage(const TListeLibellesStage& l) {
  // Usage is tested first, so the user is not asked to confirm a deletion that would be refused.
  // Nothing is deleted here.
  if (l.EstUtilise()) return {TIssueEdition::Refuse, l.CleUtilise, l.TexteUtilise};
  return {TIssueEdition::Question, "KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"};
}

bool SupprimerLibelleStageConfirme(TGestionAffichageLibellesStage& g) {
  // Read before the deletion, after which the current record no longer tells which one was
  // removed.
  const uint32_t numero = g.Liste->Table().NumeroCourant();
  if (!g.Liste->Supprimer(false, 0, nullptr)) return false;
  if (g.Choisi == numero) g.Choisi = 0;
  return true;
}

int32_t AjusterLargeurColonneLibelles(int32_t largeur, bool tenaitAvant, bool tientApres, int32_t largeurBarre) {
  // Only a change of state moves the width: with a bar of 17, 300 becomes 283 when the rows stop
  // fitting and 300 again when they fit. Without a change, a width set by the user is kept.
  if (tenaitAvant && !tientApres) return largeur - largeurBarre;
  if (!tenaitAvant && tientApres) return largeur + largeurBarre;
  return largeur;
}

// ---------------------------------------------------------------- the editor

namespace {

std::vector<uint32_t> NumerosParLibelle(const TListeLibellesStage& l) {
  return l.Table().Xi() ? l.Table().Numeros(kCleLibelle) : std::vector<uint32_t>{};
}
// The `rang`-th record (from 1) in label order becomes current.
bool PositionnerDeRang(const TListeLibellesStage& l, int32_t rang) {
  // The order is read anew at each call, so a rank stays right after a change of labels. Rank 1
  // reads n[0]; a rank of 0 or past the end answers false without reading a record.
  const std::vector<uint32_t> n = NumerosParLibelle(l);
  return rang >= 1 && rang <= int32_t(n.size()) && LireArticleXi(l.Table().Xi(), n[size_t(rang) - 1]);
}
int32_t RangDe(const TListeLibellesStage& l, uint32_t numero) {
  const std::vector<uint32_t> n = NumerosParLibelle(l);
  const auto it = std::find(n.begin(), n.end(), numero);
  // 0 means not found, which Actualiser passes on as no row to select.
  return it == n.end() ? 0 : int32_t(it - n.begin()) + 1;
}

// Whether every row of the list shows without its vertical scroll bar.
bool LignesTiennent(const TLumStringList& liste) {
  int32_t hauteur = 0;
  // The count starts at row 0, so fixed rows are included, and each row adds its separating line:
  // 5 rows of 20 with a line of 1 need 105.
  for (int32_t r = 0; r < liste.RowCount(); ++r) hauteur += liste.DonnerHauteurLigne(r) + liste.ListLineWidth();
  return hauteur <= liste.ClientHeight();
}

void Actualiser(TGestionAffichageLibellesStage& g) {
  if (FicheListeSelection == nullptr) return;
  TLumStringList& liste = FicheListeSelection->Liste();
  // Measured before the refresh, because the old state is lost afterwards; the second measure
  // below must come after it.
  const bool avant = LignesTiennent(liste);
  {
    TTableDomaine::TPosition position(g.Liste->Table());
    // Without this, a record deleted meanwhile would remain the choice and could be answered on
    // validation.
    if (g.Choisi != 0 && !g.Liste->Table().Existe(g.Choisi)) g.Choisi = 0;
    ActualiserEditeur(int32_t(g.Liste->Table().Xi() ? g.Liste->Table().Nombre() : 0),
                      g.Choisi != 0 ? RangDe(*g.Liste, g.Choisi) : 0);
  }
  const int32_t largeur = liste.DonnerLargeurColonneParNom(NomColonneLibelleStage);
  liste.DefinirLargeurColonneParNom(
      NomColonneLibelleStage,
      AjusterLargeurColonneLibelles(largeur, avant, LignesTiennent(liste), LargeurBarreDefilement));
}

void EditerLibelle(TGestionAffichageLibellesStage& g, TLumStringList* liste, int32_t col, int32_t row,
                   TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = liste->ModeAction() == ModeCreation;
  // The current record may have moved since the row was painted, so it is set again from the row:
  // with 2 fixed rows, row 4 is rank 3. The creation row has no record to find.
  if (!creation && !PositionnerDeRang(*g.Liste, row - liste->FixedRows() + 1)) return;
  std::string texte = creation ? std::string() : TexteBaseVersEcran(g.Liste->Libelle());
  bool valide = false;
  {
    TGardeSaisieListeSelection garde;
    valide = SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, g.Liste->Longueur, !creation, false, nullptr,
                                    touche, texte);
  }
  if (!valide) return;
  MontrerResultatEdition(EnregistrerLibelleStage(g, creation, texte));
  // Runs after a refusal too, so the list shows the stored label again instead of the rejected
  // text.
  Actualiser(g);
}

void Preparer(TGestionAffichageLibellesStage& g) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  // The window is shared by several lists, so columns left from an earlier use go before this one
  // is added.
  l.SupprimerColonnes();
  l.AjouterColonne(NomColonneLibelleStage, LargeurColonneLibelleStage,
                   PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"), PeintreCreationListeSelection(),
                   PeintreTexteListeSelection([&g] { return g.Liste->Libelle(); }),
                   [&g](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
                     EditerLibelle(g, liste, col, row, touche, continuer);
                   },
                   "");
  f.AccederPremier = [&g](TLumStringList* liste, TListCoord c) {
    return PositionnerDeRang(*g.Liste, c.Y - liste->FixedRows() + 1);
  };
  // Painting places the first row with AccederPremier, then steps from the current record; both
  // must follow the same key.
  f.Avancer = [&g](TLumStringList*, TListCoord) { return LireSuivantXi(g.Liste->Table().Xi(), kCleLibelle); };
  f.Selection = [&g](TLumStringList* liste) {
    const bool une = liste->DonnerNombreLignesSelectionnees() > 0;
    // Selected rows are already ranks from 1, so FixedRows is not subtracted here. With several
    // rows selected the first is kept, but the button below stays disabled.
    g.Choisi = une && PositionnerDeRang(*g.Liste, liste->DonnerLigneSelectionnee(1)) ? g.Liste->Table().NumeroCourant() : 0;
    FicheListeSelection->BtnValider->SetEnabled(liste->DonnerNombreLignesSelectionnees() == 1);
  };
  f.Suppression = [&g](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() == 0 ||
        !PositionnerDeRang(*g.Liste, liste->DonnerLigneSelectionnee(1)))
      return;
    if (!AccepterSuppression(DemanderSuppressionLibelleStage(*g.Liste))) return;
    SupprimerLibelleStageConfirme(g);
    // After a deletion the following labels move up, so the old selection would point at another
    // record.
    liste->ViderSelection();
    Actualiser(g);
  };
  f.InfoFantome = [&g](TLumStringList*, int32_t, int32_t) { return g.Liste->Libelle(); };
  f.SauverPositions = [&g](TLumStringList*) { EmpilerPositionXi(g.Liste->Table().Xi()); };
  f.RestaurerPositions = [&g](TLumStringList*) { DepilerPositionXi(g.Liste->Table().Xi()); };
  f.NombreLignes = g.Liste->Table().Xi() ? int32_t(g.Liste->Table().Nombre()) : 0;
  f.BtnValider->SetEnabled(false);
}

}  // namespace

bool ChoisirLibelleStage(const TListeLibellesStage& liste, uint32_t& Choisi) {
  // The callbacks hold a reference to this local, which is valid because the call below returns
  // only once the modal window is closed.
  TGestionAffichageLibellesStage g{&liste, 0};
  const int32_t resultat = ChoisirDansListeSelection({100, 100}, TexteCleVersEcran(liste.CleTitre, liste.TitreDefaut), "",
                                                     [&g] { Preparer(g); }, {}, {}, poDesigned);
  // The caller's Choisi is left untouched on this path, but labels already created, renamed or
  // deleted in the window stay so.
  if (resultat != mrOk || g.Choisi == 0) return false;
  Choisi = g.Choisi;
  return true;
}

bool ChoisirSujetDeStage(uint32_t& Sujet) { return ChoisirLibelleStage(ListeSujetsDeStage, Sujet); }

}  // namespace korvale
