/*
 * Plugs the orientation options into the generic list editor. PreparerOptionsOrientation resets
 * the shared Etat, declares the columns, writes the rows and installs the form's callbacks; from
 * then on control comes in through those callbacks. Changes go to the base through the domain
 * functions, and the work table is written again in display order when rows are added, deleted or
 * sorted. The link column acts on the specialities given by CiblesOptionsOrientation.
 */
#include "screens/orientation/EcnOptionsOrientation.h"

#include <algorithm>

#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstEdition.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/orientation/EcnSpecialiteOrientation.h"
#include "screens/orientation/KorOptionsOrientation.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

// The list's state while it is open: the creation being typed, the speciality current at opening,
// a sort in progress (the cursor put back raises no second one).
struct TEtatOptions {
  // The creation row's painters read its labels while EnCours is set, so the row shows what has
  // been typed so far.
  TCreationOption Creation;
  // Stays 0 when no speciality is current; CiblesOptionsOrientation then has no target to give
  // unless the specialities screen is open.
  uint32_t Specialite = 0;
  bool Tri = false;
};
// One instance serves the whole file: the callbacks read it directly instead of capturing it, and
// PreparerOptionsOrientation resets it at each opening.
TEtatOptions Etat;

// Any answer other than reponseOui counts as a refusal.
bool QuestionOptions(const char* cle, const char* defaut) {
  return AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmConfirmation, 1 | 2) == reponseOui;
}

void MessageOptions(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}

// The cursor may stand on a number with no record, so Existe is checked too; 0 means no speciality
// to the callers.
uint32_t SpecialiteCouranteOptions() {
  TTableDomaine& t = TableSpecialite();
  const uint32_t n = t.Xi() ? t.NumeroCourant() : 0;
  return n != 0 && t.Existe(n) ? n : 0;
}

// The work table's rows in display order.
std::vector<TLigneOption> LireLignes() {
  // Work table lines count from 1 and the line number serves as sort value: the third line gives
  // {its number, 3}.
  std::vector<TLigneOption> lignes;
  const int32_t n = DonnerNombreLignesListeEdition();
  for (int32_t i = 1; i <= n; ++i) lignes.push_back({DonnerNumeroListeEdition(i), uint64_t(i)});
  return lignes;
}

// The work table made anew from `lignes`, each row's sort value its place.
void EcrireLignes(const std::vector<TLigneOption>& lignes) {
  RemplirListeEdition(GenreEditionOptions);
  for (size_t i = 0; i < lignes.size(); ++i)
    AjouterLigneListeEdition(GenreEditionOptions, lignes[i].Numero, uint32_t(i) + 1);
}

// Without a sort cursor the first label column is used, so the sorts have a column in either case.
std::string ColonneTri(const TFicheListeEdition& f) {
  return f.ListeTriee->NombreTris() > 0 ? f.ListeTriee->DonnerColonneTri(1) : std::string("1");
}

void Actualiser(TFicheListeEdition& f) { f.Actualiser(DonnerNombreLignesListeEdition()); }

// The rows again from the base (after deletions), sorted by the cursor, the selection emptied.
void Reconstruire(TFicheListeEdition& f) {
  // The sort comes before EcrireLignes because the sort value written is the place in the vector;
  // sorting afterwards would leave the old places in the table.
  std::vector<TLigneOption> lignes = RemplirLignesOptions(Etat.Specialite);
  TrierLignesOptions(lignes, ColonneTri(f), Etat.Specialite);
  EcrireLignes(lignes);
  // Selected line numbers would point at other options once the rows are rewritten. Button1
  // follows the selection and is disabled with it.
  f.ListeEdition->ViderSelection();
  f.Button1->SetEnabled(false);
  Actualiser(f);
}

// Puts the new option at its sorted place. The 0 given as its sort value is not what gets written:
// with rows A and C and a new B sorted between them, EcrireLignes numbers them 1, 2 and 3.
void AjouterLigne(TFicheListeEdition& f, uint32_t option) {
  std::vector<TLigneOption> lignes = LireLignes();
  lignes.push_back({option, 0});
  TrierLignesOptions(lignes, ColonneTri(f), Etat.Specialite);
  EcrireLignes(lignes);
  Actualiser(f);
}

// Setting touche to tvAucune cancels the key that ended the entry, so the caller does not act on
// it after a refusal.
void Refuser(TypeToucheDeValidation& touche) {
  Bip();
  MessageOptions("EcnLstSelectionLibelleDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste.");
  touche = tvAucune;
}

uint32_t OptionDeRangee(const TLumStringList* l, int32_t row) { return DonnerNumeroListeEdition(row - l->FixedRows() + 1); }

// A click toggles the link at once and no text entry follows, hence continuer false. The targets
// are asked for at each click, and the row is repainted without a new sort.
void EditerLien(TLumStringList* l, int32_t row, bool& continuer) {
  continuer = false;
  if (const uint32_t option = OptionDeRangee(l, row)) {
    BasculerLienOption(option, CiblesOptionsOrientation());
    l->InvaliderLigne(row);
  }
}

// Handles two cases. On the creation row, labels gather in Etat.Creation from one column to the
// next until the option is created or refused. On an ordinary row, one label of an existing option
// is changed.
void EditerLibelle(TFicheListeEdition& f, TLumStringList* liste, int32_t colonne, int32_t col, int32_t row,
                   TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  TCreationOption& creation = Etat.Creation;
  if (liste->ModeAction() == ModeCreation) {
    // Reaching the third column can settle the creation before any text is asked for. Creee adds
    // the row and ends here; after Refusee, EnCours decides just below whether an entry still
    // opens.
    if (colonne == 3 && creation.EnCours) {
      const TIssueCreationOption issue = AtteindreColonne3Option(creation);
      if (issue == TIssueCreationOption::Creee) return AjouterLigne(f, creation.Creee);
      if (issue == TIssueCreationOption::Refusee) Refuser(touche);
    }
    // Columns 2 and 3 need a creation begun in column 1; entered directly, they do nothing.
    if (colonne > 1 && !creation.EnCours) return;
    std::string texte;
    if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurLibelleOption, false, false, nullptr, touche,
                                texte) ||
        (colonne == 1 && texte.empty())) {
      // A cancelled entry in any column, or an empty first label, drops the whole creation. An
      // empty second or third label is passed on to SaisirCreationOption.
      creation.Vider();
      liste->InvaliderLigne(row);
      return;
    }
    const TIssueCreationOption issue = SaisirCreationOption(creation, colonne, TexteEcranVersBase(texte));
    // The entry moves on to the next column, and the row is repainted to show the label just
    // accepted.
    if (issue == TIssueCreationOption::Continuer) {
      continuer = true;
      liste->InvaliderLigne(row);
    } else if (issue == TIssueCreationOption::Creee) {
      AjouterLigne(f, creation.Creee);
    } else {
      Refuser(touche);
      liste->InvaliderLigne(row);
    }
    return;
  }
  const uint32_t option = OptionDeRangee(liste, row);
  if (option == 0 || !EstColonneOptionSaisissable(option, colonne)) return;
  // Columns 1 to 3 map to indexes 0 to 2. The label is edited in the screen's encoding and
  // converted back before it is stored.
  std::string texte = TexteBaseVersEcran(DonnerLibellesOption(option).Libelles[colonne - 1]);
  if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurLibelleOption, true, false, nullptr, touche, texte))
    return;
  // An empty first label leaves the option as it was; the other two columns may be emptied as far
  // as this test goes.
  if (colonne == 1 && texte.empty()) return;
  if (!ModifierLibelleOption(option, colonne, TexteEcranVersBase(texte))) return Refuser(touche);
  // The rows are not sorted again, so a renamed option keeps its line until the next sort or
  // rebuild.
  Actualiser(f);
}

// The options of the selected rows, in selection order.
std::vector<uint32_t> OptionsSelectionnees(const TLumStringList& l) {
  // Selected line numbers are used as work table lines directly, without the FixedRows shift that
  // OptionDeRangee applies to grid rows.
  std::vector<uint32_t> options;
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n)
    if (const uint32_t o = DonnerNumeroListeEdition(l.DonnerLigneSelectionnee(n))) options.push_back(o);
  return options;
}

void SupprimerSelectionnees(TFicheListeEdition& f) {
  const std::vector<uint32_t> options = OptionsSelectionnees(*f.ListeEdition);
  if (options.empty()) return;
  // The question and the refusal message are passed as callbacks, so the domain function decides
  // when each is shown.
  SupprimerOptionsChoisies(
      options,
      [] {
        return QuestionOptions("EcnLstEditionSupprOptionsSelec", "Voulez-vous supprimer les options s\xE9lectionn\xE9" "es ?");
      },
      [](uint32_t) {
        MessageOptions("EcnLstSelectionSuppressionImpossibleLibelleOr",
                       "Suppression impossible : ce libell\xE9 est utilis\xE9.");
      });
  // Runs whatever was answered or refused, so the selection is empty afterwards even if nothing
  // was deleted.
  Reconstruire(f);
}

void SupprimerJamaisUtilisees(TFicheListeEdition& f) {
  if (!QuestionOptions("EcnLstEditionSupprOptionsNonUtilisees",
                       "Voulez-vous supprimer les options qui ne sont jamais utilis\xE9" "es ?"))
    return;
  SupprimerOptionsOrientationNonUtilisees();
  Reconstruire(f);
}

void Trier(TFicheListeEdition& f, TLumSortedStringList* liste) {
  if (Etat.Tri) return;
  // DefinirColonneTri below can call back into Trier; the flag makes that inner call return at
  // once.
  TGardeDrapeau garde(Etat.Tri);
  const std::string colonne = liste->DonnerColonneTri(1);
  std::vector<TLigneOption> lignes = LireLignes();
  const std::string tri = TrierLignesOptions(lignes, colonne, Etat.Specialite);
  // TrierLignesOptions returns the column it really sorted on. When that differs from the one
  // asked for, the cursor is moved so that it matches the order shown.
  if (tri != colonne) liste->DefinirColonneTri(1, tri);
  EcrireLignes(lignes);
  Actualiser(f);
}

// A label column holds 12 characters of the editor's bold 9-point font (93 pixels cut the widest).
constexpr int32_t kLargeurLibelleOption = 100;

// The callbacks keep a reference to f, so the form must outlive them. Painters find their row
// through NumeroCourantListeEdition, not through the row argument.
void DeclarerColonnes(TFicheListeEdition& f) {
  TLumStringList& l = *f.ListeEdition;
  l.AjouterColonne(
      "0", 23,
      [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), 0);
      },
      nullptr,
      [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        const TMarqueOption m = DonnerMarqueOption(NumeroCourantListeEdition(), CiblesOptionsOrientation());
        if (m != TMarqueOption::Aucune)
          DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), m == TMarqueOption::Complete ? 0 : 1);
      },
      [](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
        // On the creation row the creation goes on.
        if (liste->ModeAction() == ModeCreation) {
          // Lets the entry pass to the first label without toggling a link, as there is no option
          // yet.
          continuer = true;
          return;
        }
        EditerLien(liste, row, continuer);
      },
      "");
  static const char* const kTitres[3][2] = {
      {"EcnLstEditionOpt1", "Option 1"}, {"EcnLstEditionOpt2", "Option 2"}, {"EcnLstEditionOpt3", "Option 3"}};
  for (int32_t c = 1; c <= 3; ++c) {
    // c is captured by value because the painters run long after the loop has ended. Outside a
    // creation they give an empty string.
    const TPeintreColonne creation =
        c == 1 ? PeintreCreationListeSelection([] { return Etat.Creation.EnCours ? Etat.Creation.Libelles[0] : std::string(); })
               : PeintreTexteListeSelection([c] { return Etat.Creation.EnCours ? Etat.Creation.Libelles[c - 1] : std::string(); });
    l.AjouterColonne(
        std::to_string(c), kLargeurLibelleOption, PeintreTitreListeSelection(kTitres[c - 1][0], kTitres[c - 1][1]), creation,
        PeintreTexteListeSelection([c] { return DonnerLibellesOption(NumeroCourantListeEdition()).Libelles[c - 1]; }),
        [&f, c](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
          EditerLibelle(f, liste, c, col, row, touche, continuer);
        },
        "");
  }
}

}  // namespace

// While the specialities screen exists its selection wins even when empty; there is no fallback to
// Etat.Specialite in that case.
std::vector<uint32_t> CiblesOptionsOrientation() {
  if (FicheSpecialiteOrientation != nullptr) return FicheSpecialiteOrientation->SpecialitesSelectionnees();
  return Etat.Specialite != 0 ? std::vector<uint32_t>{Etat.Specialite} : std::vector<uint32_t>{};
}

void PreparerOptionsOrientation(TFicheListeEdition& f) {
  Etat = TEtatOptions{};
  Etat.Specialite = SpecialiteCouranteOptions();
  TLumStringList& l = *f.ListeEdition;
  LierLignesListeEdition(f);
  l.SetLumOptions(TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification));
  // Keeps at least one ordinary row below the two fixed ones, so the count is raised before
  // SetFixedRows.
  l.SetRowCount(std::max(l.RowCount(), 3));
  l.SetFixedRows(2);
  DeclarerColonnes(f);
  if (f.ListeTriee->NombreTris() > 0) f.ListeTriee->DefinirColonneTri(1, "1");
  EcrireLignes(RemplirLignesOptions(Etat.Specialite));
  f.Button1->SetCaption(TexteCleVersEcran("EcnLstEditionSupprimerOptionsSelectionnees",
                                          "Supprimer les options s\xE9lectionn\xE9" "es"));
  f.Button2->SetCaption(TexteCleVersEcran("EcnLstEditionSupprimerOptionsJamaisUtilisees",
                                          "Supprimer les options jamais utilis\xE9" "es"));
  f.Button1->SetEnabled(false);
  f.Button2->SetEnabled(true);
  // The handler already in the slot is copied and called first; replacing it outright would lose
  // what it does for the generic editor.
  const auto selection = f.Selection;
  f.Selection = [&f, selection](TLumCustomAbstractList* liste) {
    selection(liste);
    f.Button1->SetEnabled(liste->DonnerNombreLignesSelectionnees() > 0);
  };
  f.Suppression = [&f](TLumCustomAbstractList*) { SupprimerSelectionnees(f); };
  f.ActionBouton1 = [&f] { SupprimerSelectionnees(f); };
  f.ActionBouton2 = [&f] { SupprimerJamaisUtilisees(f); };
  f.Trier = [&f](TLumSortedStringList* liste) { Trier(f, liste); };
  // The rows are read at each search, so the result follows the present order rather than the one
  // at opening.
  f.Rechercher = [](const std::string& texte) { return RechercherLigneOption(LireLignes(), TexteEcranVersBase(texte)); };
  f.TexteBulle = [](int32_t ligne) { return DonnerBulleOption(DonnerNumeroListeEdition(ligne)); };
}

void EditerOptionsOrientation() {
  std::string titre = TraduireCleOuDefaut("EcnLstEditionSelectionDesOptions", "S\xE9lection des options de ");
  // Without a current speciality the title stays at its opening words.
  if (const uint32_t s = SpecialiteCouranteOptions())
    titre += CopieArticle<TArticleSpecialite>(TableSpecialite(), s).Libelle.Lire();
  // At the general selection window's corner while it shows, else inside the active window's.
  TPoint p{20, 20};
  if (FicheSelection != nullptr && FicheSelection->Visible()) p = {FicheSelection->Left(), FicheSelection->Top()};
  else if (TForm* active = dynamic_cast<TForm*>(Screen().ActiveForm())) p = {active->Left() + 20, active->Top() + 20};
  OuvrirListeEdition(p, titre, false, true, true, true, PreparerOptionsOrientation, GenreEditionOptions);
}

void InitialiserOptionsOrientation() {
  // Other screens open the list through this hook, as PanelModifierClick does in the specialities
  // screen.
  CrochetsEcrans().EditerOptionsOrientation.Installer("EcnOptionsOrientation", EditerOptionsOrientation);
}

}  // namespace korvale
