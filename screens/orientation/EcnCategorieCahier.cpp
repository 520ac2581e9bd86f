/*
 * Lists the homework book categories in a modal selection window where they can be created,
 * renamed, deleted or chosen. The window's callbacks work on the table's current record, turning a
 * grid row into a rank, and the rank into a category, through a fresh list in label order. They
 * share one TEditionCategories, which holds the category last selected or edited. After an edit or
 * a deletion, ActualiserCategories sends the new row count and the rank to select, and the
 * caller's variable is written only once the choice is confirmed.
 */
#include "screens/orientation/EcnCategorieCahier.h"

#include <vector>

#include "database/xi/Xi.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnLstSelection.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

constexpr TResultatEdition kCategorieEnDouble{TIssueEdition::Refuse, "EcnCategorieCahierDejaDansListe",
                                              "Cette cat\xE9gorie est d\xE9j\xE0 dans la liste.", false};

// The categories in label order (key 2).
std::vector<uint32_t> Categories() {
  return TableCategorieCahierDeTexte().Xi() ? TableCategorieCahierDeTexte().Numeros(2) : std::vector<uint32_t>();
}

// Category `numero` becomes current, positioned on key 2 (labels are unique) so that the list's
// walk continues in label order.
bool PositionnerCategorie(uint32_t numero) {
  return numero != 0 && TableCategorieCahierDeTexte().Existe(numero) &&
         RechercherCategorieParLibelle(DonnerLibelleCategorie(numero));
}

// The `rang`-th category (from 1) becomes current.
bool PositionnerCategorieDeRang(int32_t rang) {
  // The list is read again on each call because an edit can change the ranks. With three
  // categories, rank 4 answers false, and testing for 1 first keeps a negative rank away from the
  // unsigned conversion.
  const std::vector<uint32_t> c = Categories();
  return rang >= 1 && size_t(rang) <= c.size() && PositionnerCategorie(c[size_t(rang - 1)]);
}

// Inverse of PositionnerCategorieDeRang: the rank counts from 1, and 0 means the category is not
// in the list.
int32_t RangCategorie(uint32_t categorie) {
  const std::vector<uint32_t> c = Categories();
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i] == categorie) return int32_t(i) + 1;
  return 0;
}

// Lives on the stack of EditerEtSelectionnerCategorieCahier and is captured by reference, so the
// callbacks must not run after that function returns. Zero means no category.
struct TEditionCategories {
  uint32_t Courante = 0;
};

void ActualiserCategories(const TEditionCategories& e) {
  TTableDomaine::TPosition position(TableCategorieCahierDeTexte());
  ActualiserEditeur(int32_t(Categories().size()), e.Courante != 0 ? RangCategorie(e.Courante) : 0);
}

void EditerLibelleCategorie(TEditionCategories& e, TLumStringList* liste, int32_t col, int32_t row,
                            TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  const bool creation = liste->ModeAction() == ModeCreation;
  // With one fixed row, grid row 1 gives rank 1 - 1 + 1 = 1.
  if (!creation && !PositionnerCategorieDeRang(row - liste->FixedRows() + 1)) return;
  // Must be set before saving, which compares this number with the holder of the label to
  // recognise a category keeping its own.
  if (!creation) e.Courante = TableCategorieCahierDeTexte().NumeroCourant();
  std::string texte = creation ? std::string() : DonnerLibelleCategorieCourante();
  if (!SaisirLibelleEditeur(liste, col, row, touche, texte, int32_t(LONGUEUR_LIBELLE_CATEGORIE))) return;
  MontrerResultatEdition(EnregistrerLibelleCategorieCahier(creation, texte, e.Courante));
  // A rename can move the category in label order, so its rank is computed again; after a
  // creation, Courante already holds the new number.
  ActualiserCategories(e);
}

void InitialiserListeCategories(TEditionCategories& e) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  PreparerListeLibellesEditeur(
      l, 250, PeintreTitreListeSelection("EcnCategorieCahierCategorie", "Cat\xE9gorie"),
      [] { return DonnerLibelleCategorieCourante(); },
      [&e](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        EditerLibelleCategorie(e, liste, col, row, touche, continuer);
      });
  f.AccederPremier = [](TLumStringList* liste, TListCoord c) {
    return PositionnerCategorieDeRang(c.Y - liste->FixedRows() + 1);
  };
  f.Avancer = [](TLumStringList*, TListCoord) { return LireSuivantXi(TableCategorieCahierDeTexte().Xi(), 2); };
  f.Selection = [&e](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() > 0 && PositionnerCategorieDeRang(liste->DonnerLigneSelectionnee(1)))
      e.Courante = TableCategorieCahierDeTexte().NumeroCourant();
    FicheListeSelection->BtnValider->SetEnabled(liste->DonnerNombreLignesSelectionnees() == 1);
  };
  f.Suppression = [&e](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() == 0 || !PositionnerCategorieDeRang(liste->DonnerLigneSelectionnee(1)))
      return;
    if (!AccepterSuppression({TIssueEdition::Question, "KorConstSupprimerSelection",
                              "Voulez-vous supprimer la s\xE9lection ?"}))
      return;
    SupprimerCategorieCourante();
    // Cleared before the refresh, so that rank 0 is sent and the deleted category cannot be
    // answered.
    e.Courante = 0;
    ActualiserCategories(e);
  };
  f.InfoFantome = [](TLumStringList*, int32_t, int32_t) { return DonnerLibelleCategorieCourante(); };
  f.SauverPositions = [](TLumStringList*) { EmpilerPositionXi(TableCategorieCahierDeTexte().Xi()); };
  f.RestaurerPositions = [](TLumStringList*) { DepilerPositionXi(TableCategorieCahierDeTexte().Xi()); };
  f.NombreLignes = int32_t(Categories().size());
  f.BtnValider->SetEnabled(false);
}

}  // namespace

TResultatEdition EnregistrerLibelleCategorieCahier(bool creation, const std::string& texte, uint32_t& courante) {
  // Trimming comes before the cut, so leading blanks do not use up the permitted length.
  const std::string libelle = TMethodesChaine::Rogner(texte).substr(0, LONGUEUR_LIBELLE_CATEGORIE);
  if (libelle.empty()) return {};
  TTableDomaine& t = TableCategorieCahierDeTexte();
  {
    // A label another category holds, whatever its case, is refused before any write.
    TTableDomaine::TPosition position(t);
    // Renaming category 7 to its own label in another case finds 7 itself and goes on; a creation
    // is refused on any match.
    if (RechercherCategorieParLibelle(libelle) && (creation || t.NumeroCourant() != courante)) {
      TResultatEdition r = kCategorieEnDouble;
      r.Bip = creation;
      return r;
    }
  }
  if (creation) {
    if (!CreerCategorie(libelle)) return kCategorieEnDouble;
    courante = t.NumeroCourant();
    return {TIssueEdition::Fait};
  }
  if (!PositionnerCategorie(courante)) return {};
  return ModifierCategorieCourante(libelle) ? TResultatEdition{TIssueEdition::Fait} : kCategorieEnDouble;
}

bool EditerEtSelectionnerCategorieCahier(uint32_t& categorie) {
  TEditionCategories e{categorie};
  const int32_t resultat = ChoisirDansListeSelection(
      {100, 100}, TexteCleVersEcran("EcnCategorieCahierTitre", "Cat\xE9gories du cahier de textes"), "",
      [&e] { InitialiserListeCategories(e); }, {}, {}, poScreenCenter);
  // Existence is checked again because the category held may have been deleted meanwhile.
  if (resultat != mrOk || e.Courante == 0 || !TableCategorieCahierDeTexte().Existe(e.Courante)) return false;
  categorie = e.Courante;
  return true;
}

}  // namespace korvale
