/*
 * Fills the shared list window with one of two editable tables, the civilities or the countries,
 * and writes what is typed there back to the base. Each chooser passes a filling routine to
 * `ChoisirDansListeSelection`; that routine declares the columns and sets the callbacks on
 * `FicheListeSelection`. A callback first moves the table to the record of a row, counted from 1,
 * and the reading, renaming or deleting that follows works on that current record. Country rows
 * are positions of key 2, while civility rows are found by walking key 3 past the blank labels.
 * After a change the rows are counted again.
 */
#include "screens/people/EcnCivilite.h"

#include <algorithm>

#include "domain/reference/KorCivilite.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnLstSelection.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

uint32_t PaysCourant = 0;
TArticlePays PaysEnSaisie{};

namespace {

// Trims spaces alone, not tabs or line breaks. "  Mme " has its first other character at 2 and its
// last at 4, so 3 characters are kept. A text of spaces has to leave early, because `substr`
// throws when given `npos` as its start.
std::string SansEspaces(const std::string& texte) {
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

void Signaler(const char* cle, const char* defaut) { AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk); }

// The row count follows the table after a change.
void ActualiserNombreLignes(int32_t nombre) {
  if (FicheListeSelection == nullptr) return;
  FicheListeSelection->NombreLignes = std::max(0, nombre);
  FicheListeSelection->Liste().DefinirNombreLignes(FicheListeSelection->NombreLignes, 1, 0);
  FicheListeSelection->Liste().InvaliderListe();
}

// The list's positions of every table, saved while it paints.
void SauverPositions(TLumStringList*) { EmpilerPositionsBase(); }
void RestaurerPositions(TLumStringList*) { DepilerPositionsBase(); }

// ---------------------------------------------------------------- civilities

TTableDomaine& Civilites() { return TableCivilite(); }
// The blank civility (a label of spaces) is never listed, wherever its label sorts.
bool EstCiviliteListee() { return !SansEspaces(DonnerLibelleCiviliteCourante()).empty(); }
// Leaves the table on the next civility with a visible label, or returns false at the end of the
// key. Both the row lookup and the painting step through it, so they skip the same records.
bool AvancerCivilite() {
  while (LireSuivantXi(Civilites().Xi(), 3))
    if (EstCiviliteListee()) return true;
  return false;
}
// Data row `ligne` (from 1): the ligne-th listed civility in label order (key 3).
bool PositionnerCivilite(int32_t ligne) {
  // A key position would also count the blank label, so the row is reached by walking. With a
  // blank, "M." and "Mme" in that order, row 2 starts at n = 0, reaches "M." with 1 and "Mme" with
  // 2.
  if (!Civilites().Xi() || ligne < 1 || !LirePremierXi(Civilites().Xi(), 3)) return false;
  int32_t n = EstCiviliteListee() ? 1 : 0;
  while (n < ligne)
    if (!AvancerCivilite()) return false;
    else ++n;
  return true;
}
int32_t NombreCivilites() {
  if (!Civilites().Xi()) return 0;
  // The count moves the table's current record at each step, hence the position object held until
  // it ends. Each turn also restarts from the first record, so the cost grows with the square of
  // the number of civilities, which suits a short table.
  TTableDomaine::TPosition position(Civilites());
  int32_t n = 0;
  while (PositionnerCivilite(n + 1)) ++n;
  return n;
}

// Edits the label of one row or, in creation mode, types a new one from an empty text. On an
// existing row the table is first put on the civility concerned, since the rename further down is
// given no record number.
void SaisirCivilite(TLumStringList* Liste, int32_t Col, int32_t Row, TypeToucheDeValidation& Touche, bool& Continuer) {
  Continuer = false;
  const bool creation = Liste->ModeAction() == ModeCreation;
  std::string texte;
  if (!creation) {
    if (!PositionnerCivilite(Row - Liste->FixedRows() + 1)) return;
    texte = DonnerLibelleCiviliteCourante();
  }
  bool valide;
  {
    // The block ends the entry guard before any message is shown or the list is refreshed.
    TGardeSaisieListeSelection garde;
    // The entry works in UTF-8, the table stores Windows-1252.
    texte = TexteBaseVersEcran(texte);
    valide = SaisirTexteDansCellule(Liste, TypeDonneeTexte, Col, Row, 20, true, false, nullptr, Touche, texte);
  }
  if (!valide) return;
  // Trimming comes before the empty test so that a text of spaces is refused too. Once stored,
  // such a label would be left out by `EstCiviliteListee` and its row would vanish from the list.
  texte = SansEspaces(TexteEcranVersBase(texte));
  if (texte.empty()) {
    Signaler("EcnCiviliteSaisieCiviliteVide", "La civilit\xE9 ne peut pas \xEAtre vide.");
    return;
  }
  IPtr<IResultatParCode> resultat;
  const bool fait = creation ? CreerCivilite(texte, resultat, 0) : ModifierNomCivilite(texte, resultat, 0);
  if (!fait) Signaler("KorConstNomDejaDansListe", "Ce nom est d\xE9j\xE0 dans la liste.");
  ActualiserNombreLignes(NombreCivilites());
}

// The first five civilities stay; the request is ignored without a message.
void SupprimerCiviliteCourante(TLumStringList*) {
  // The limit bears on record numbers, not on places in the list: a civility sorted second with
  // record 9 can go, while one sorted last with record 4 stays.
  const uint32_t civilite = Civilites().Xi() ? Civilites().NumeroCourant() : 0;
  if (civilite >= 1 && civilite <= 5) return;
  IPtr<IResultatParCode> resultat;
  SupprimerCivilite(civilite, resultat, 0);
  ActualiserNombreLignes(NombreCivilites());
}

// Runs while the list window exists, since it writes straight into `FicheListeSelection`.
// `AccederPremier` reaches the first row wanted and `Avancer` moves on from there, so both must
// follow key 3 and skip the blank label alike.
void RemplirListeCivilites() {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  l.SetLumOptions(AvecCreation | AvecSuppression);
  l.SupprimerColonnes();
  l.AjouterColonne("1", 200, PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"), PeintreCreationListeSelection(),
                   PeintreTexteListeSelection([] { return DonnerLibelleCiviliteCourante(); }), SaisirCivilite, "");
  f.AccederPremier = [](TLumStringList* liste, TListCoord c) { return PositionnerCivilite(c.Y - liste->FixedRows() + 1); };
  f.Avancer = [](TLumStringList*, TListCoord) { return Civilites().Xi() && AvancerCivilite(); };
  f.Selection = [](TLumStringList* liste) {
    // Moving the table here is what leaves it on the chosen civility when the window is validated.
    if (liste->DonnerNombreLignesSelectionnees() > 0) PositionnerCivilite(liste->DonnerLigneSelectionnee(1));
  };
  f.Suppression = SupprimerCiviliteCourante;
  f.InfoFantome = [](TLumStringList*, int32_t, int32_t) { return DonnerLibelleCiviliteCourante(); };
  // Painting walks the table row by row. Without these two callbacks a repaint could leave it on
  // the last painted row, and a rename or deletion would then hit another record than the selected
  // one.
  f.SauverPositions = SauverPositions;
  f.RestaurerPositions = RestaurerPositions;
  f.NombreLignes = NombreCivilites();
}

// ---------------------------------------------------------------- countries

TTableDomaine& Pays() { return TablePays(); }
int32_t NombrePays() { return Pays().Xi() ? static_cast<int32_t>(Pays().Nombre()) : 0; }
bool PositionnerPays(int32_t ligne) {
  return Pays().Xi() && ligne >= 1 && PositionnerXi(Pays().Xi(), 2, static_cast<uint32_t>(ligne));
}
// The reference looks into the table's own record, so its content changes when the table moves.
// Copy it, as the entry does, to keep a country.
const TArticlePays& PaysLu() { return *reinterpret_cast<const TArticlePays*>(Pays().Article()); }

// The list after a change: its rows, and the current country selected again when it exists.
void ActualiserListePays() {
  ActualiserNombreLignes(NombrePays());
  if (FicheListeSelection == nullptr) return;
  TLumStringList& l = FicheListeSelection->Liste();
  // The row is searched again from the record number because key 2 follows the country's label: a
  // renamed country may now stand at another position, and a created one has no known row yet.
  l.ViderSelection();
  if (PaysCourant != 0 && Pays().Xi() && Pays().Existe(PaysCourant)) {
    // Called from a cell edit, when the list grants no selection request: the row is set.
    const uint32_t position = DonnerPositionArticleXi(Pays().Xi(), PaysCourant, 2);
    if (position > 0 && l.AjouterLigneSelectionnee(static_cast<int32_t>(position))) l.NotifierSelection();
  }
}

// The three columns: code, country, nationality.
std::string LireChamp(const TArticlePays& a, int colonne) {
  return colonne == 0 ? a.Code.Lire() : colonne == 1 ? a.Libelle.Lire() : a.Nationalite.Lire();
}
void EcrireChamp(TArticlePays& a, int colonne, const std::string& texte) {
  if (colonne == 0) a.Code.Ecrire(texte);
  else if (colonne == 1) a.Libelle.Ecrire(texte);
  else a.Nationalite.Ecrire(texte);
}

// Entry limits by column index. The 30 for the country matches the length to which the type-ahead
// cuts its text.
const int32_t LongueursPays[] = {3, 30, 30};

// One routine serves the three columns in both modes. On an existing row the validated field is
// written at once; on the creation row it waits in `PaysEnSaisie` until the last column. Unlike
// the civilities, an empty text is not refused here.
void SaisirChampPays(int colonne, TLumStringList* Liste, int32_t Col, int32_t Row, TypeToucheDeValidation& Touche,
                     bool& Continuer) {
  Continuer = false;
  const bool creation = Liste->ModeAction() == ModeCreation;
  if (!creation) {
    if (!PositionnerPays(Row - Liste->FixedRows() + 1)) {
      Continuer = false;
      return;
    }
    // The existing country goes through the working copy so that the reading below is the same in
    // both modes.
    PaysEnSaisie = PaysLu();
  }
  std::string texte = TexteBaseVersEcran(LireChamp(PaysEnSaisie, colonne));
  bool valide;
  {
    TGardeSaisieListeSelection garde;
    valide = SaisirTexteDansCellule(Liste, TypeDonneeTexte, Col, Row, LongueursPays[colonne], true, false, nullptr,
                                    Touche, texte);
  }
  texte = TexteEcranVersBase(texte);
  if (!valide) {
    Continuer = false;
    return;
  }
  if (!creation) {
    const bool fait = colonne == 0 ? ModifierCodePays(texte) : colonne == 1 ? ModifierLibellePays(texte)
                                                                           : ModifierNationalitePays(texte);
    if (!fait) Signaler("KorConstNomDejaDansListe", "Ce nom est d\xE9j\xE0 dans la liste.");
  } else {
    EcrireChamp(PaysEnSaisie, colonne, texte);
    // The creation row goes on to the next column: the list keeps its rows meanwhile.
    if (colonne < 2) {
      // For "FRA" in column 0 and then "France" in column 1, `Continuer` leads to the next column
      // and nothing reaches the base. The early return also skips the refresh, which would clear
      // the list's selection in the middle of the entry.
      Continuer = true;
      Liste->InvaliderLigne(Row);
      return;
    }
    // The country exists once its nationality, the last column, is validated.
    {
      Continuer = false;
      if (CreerPays(PaysEnSaisie.Code.Lire(), PaysEnSaisie.Libelle.Lire(), PaysEnSaisie.Nationalite.Lire())) {
        // The new number is noted before the refresh, which then selects that row. The working
        // copy is emptied after a success alone, so a refused country keeps its typed fields.
        PaysCourant = Pays().NumeroCourant();
        PaysEnSaisie = TArticlePays{};
      } else {
        Signaler("KorConstNomDejaDansListe", "Ce nom est d\xE9j\xE0 dans la liste.");
      }
    }
  }
  ActualiserListePays();
}

void SupprimerPaysCourant(TLumStringList*) {
  if (PaysCourant == 0 || !Pays().Xi() || !Pays().Existe(PaysCourant)) return;
  TTableDomaine::TPosition position(Pays());
  // The use test and the deletion take no record number, so the table must be on the remembered
  // country before either runs.
  LireArticleXi(Pays().Xi(), PaysCourant);
  uint8_t drapeaux = 0;
  // The use test comes first because it fills `drapeaux`, from which the question is built. A
  // country that is not used is deleted without any question.
  if (EstPaysUtilise(drapeaux) &&
      AfficherMessage(true, QuestionSuppressionPays(drapeaux), "", kmConfirmation, 1 | 2) != reponseOui)
    return;
  SupprimerPays();
  PaysCourant = 0;
  ActualiserListePays();
}

void RemplirListePays() {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  l.SupprimerColonnes();
  const struct {
    const char *Nom, *Cle, *Titre;
    int32_t Largeur;
  } colonnes[] = {{"1", "KorConstCode", "Code", 72},
                  {"2", "KorAffInfosEleveIdentPays", "Pays", 200},
                  {"3", "KorAffInfosEleveIdentNationalite", "Nationalit\xE9", 200}};
  // Each lambda copies `colonne`, since the list calls it long after this loop has ended.
  for (int colonne = 0; colonne < 3; ++colonne)
    l.AjouterColonne(
        colonnes[colonne].Nom, colonnes[colonne].Largeur, PeintreTitreListeSelection(colonnes[colonne].Cle, colonnes[colonne].Titre),
        PeintreCreationListeSelection([colonne] { return LireChamp(PaysEnSaisie, colonne); }),
        PeintreTexteListeSelection([colonne] { return Pays().Xi() ? LireChamp(PaysLu(), colonne) : std::string(); }),
        [colonne](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
          SaisirChampPays(colonne, liste, col, row, touche, continuer);
        },
        "");
  f.AccederPremier = [](TLumStringList* liste, TListCoord c) { return PositionnerPays(c.Y - liste->FixedRows() + 1); };
  f.Avancer = [](TLumStringList*, TListCoord) { return Pays().Xi() && LireSuivantXi(Pays().Xi(), 2); };
  // With no usable selection the remembered country and the half-typed creation are both dropped.
  f.Selection = [](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() > 0 && PositionnerPays(liste->DonnerLigneSelectionnee(1))) {
      PaysCourant = Pays().NumeroCourant();
    } else {
      PaysCourant = 0;
      PaysEnSaisie = TArticlePays{};
    }
  };
  f.InfoFantome = [](TLumStringList*, int32_t, int32_t) { return DonnerNationalitePays(PaysCourant); };
  f.Parseur = [](TLumStringList*, const std::string& texte) -> int32_t {
    if (!Pays().Xi()) return -1;
    // The search value is written into the table's own record, which is cleared first so that no
    // field of the previous country takes part in the search on key 2.
    TArticlePays& a = *reinterpret_cast<TArticlePays*>(Pays().Xi());
    a = TArticlePays{};
    a.Libelle.Ecrire(texte.substr(0, 30));
    const uint32_t position = RechercherXi(Pays().Xi(), 2);
    // A text sorting after every label selects the last row: with 200 countries, position 0 or 201
    // gives 200. An empty table gives 0.
    return position == 0 || position > static_cast<uint32_t>(NombrePays()) ? NombrePays() : static_cast<int32_t>(position);
  };
  f.Suppression = SupprimerPaysCourant;
  f.SauverPositions = SauverPositions;
  f.RestaurerPositions = RestaurerPositions;
  f.NombreLignes = NombrePays();
}

}  // namespace

// Adds one indented line for each use found. Flags for a student's nationality and a guardian's
// address together give two lines between the opening sentence and the final question.
std::string QuestionSuppressionPays(uint8_t drapeaux) {
  std::string texte = TraduireCleOuDefaut("EcnPaysPaysUtilise", "Ce pays est utilis\xE9 :");
  if (drapeaux & (PAYS_UTILISE_ELEVE_1))
    texte += "\r\n   - " + TraduireCleOuDefaut("EcnPaysNationaliteEleve", "nationalit\xE9 d'un \xE9l\xE8ve");
  if (drapeaux & PAYS_UTILISE_ELEVE_2) texte += "\r\n   - " + TraduireCleOuDefaut("EcnPaysAdresseEleve", "adresse d'un \xE9l\xE8ve");
  if (drapeaux & PAYS_UTILISE_RESPONSABLE)
    texte += "\r\n   - " + TraduireCleOuDefaut("EcnPaysAdresseResponsable", "adresse d'un responsable");
  return texte + "\r\n" + TraduireCleOuDefaut("EcnPaysVoulezVousVraimentLeSupprimer", "Voulez-vous vraiment le supprimer ?");
}

bool ChoisirCivilite() {
  // The title is cut into two literals because a hexadecimal escape takes in every hex digit that
  // follows: joined up, the "d" of "diter" would become part of it.
  return ChoisirDansListeSelection({100, 100}, TexteCleVersEcran("EcnCiviliteSelectionnerOuEditerCivilite",
                                                                          "S\xE9lectionner ou \xE9" "diter une civilit\xE9"),
                                   "", RemplirListeCivilites) == mrOk;
}

bool ChoisirPays(bool ModePays) {
  // Cleared before the window opens, so that a cancelled choice reads as no country and not as
  // that of an earlier run. Both modes show the same list and differ by caption alone.
  PaysCourant = 0;
  PaysEnSaisie = TArticlePays{};
  const std::string titre = ModePays ? TraduireCleOuDefaut("EcnPaysSelectionPays", "S\xE9lection d'un pays")
                                     : TraduireCleOuDefaut("KorAffInfosEleveIdentSelectionNationalite", "S\xE9lection d'une nationalit\xE9");
  return ChoisirDansListeSelection({100, 100}, TexteBaseVersEcran(titre), "", RemplirListePays) == mrOk;
}

}  // namespace korvale
