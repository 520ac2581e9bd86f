/*
 * Runs the modal window in which a student's two guardians or three emergency contacts are
 * entered, and the selection lists of situations, professions and family links behind its combos.
 * The window is built from a description: tables of fields give each control its place, its Tag
 * and its bound source, and the handlers find the person and the field back from the Tag. An entry
 * follows one path: end the running entry, put the student and the guardian record back as
 * current, change the shared record buffer, write it, then show it again. Because the current
 * record of each table is shared state, it is read anew after whatever lets the user act. The
 * `Remplissage` flag keeps the program's own filling from being stored as if it were an entry.
 * Rules on rights, titles, e-mails and passwords stand apart as functions that touch no control.
 */
#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"

#include <algorithm>
#include <tuple>
#include <charconv>
#include <cstring>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/values/TexteCourt.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnCivilite.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"
#include "users/MotDePasse.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

// What was typed in the creation row while its label is still missing, in Windows-1252.
// `SaisirCelluleResp` fills and clears them, `PeintreCreationResp` shows them and the
// `Creer...Resp` functions store them. The three lists share this one pair.
std::string CodeSconetEnAttente, LibelleCourtEnAttente;

namespace {

// How the list of a value table marks the values compatible with the given one.
enum class TMarquageResp : uint8_t { Aucun, Couleur, Gras };

// One value table as its list sees it; the three lists are this description run over a table.
struct TListeValeursResp {
  // A function rather than a reference: the table is fetched at each use, so these constants can
  // be initialized without touching any table.
  TTableDomaine& (*Table)();
  // Longest code the entry accepts, in characters: 2 for professions, 1 for the other two lists.
  int32_t LongueurCode;
  const char *CleTitre, *DefautTitre, *CleRefus, *DefautRefus;
  TMarquageResp Marquage;
  bool TitreDouble;  // the title row is twice as high as the others
  // The three modifiers act on the table's current record, which must be the row being edited;
  // false leads to the refusal message `DefautRefus`.
  bool (*ModifierCode)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*ModifierCourt)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*ModifierLong)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  // Creates the value from its label and the pending code and short label.
  bool (*Creer)(const std::string& libelle);
  // Asked about the current record, like the deletion; true blocks the deletion.
  bool (*EstUtilisee)();
  bool (*Supprimer)(bool, uint8_t, IPtr<IResultatParCode>*);
  std::string (*Champ)(int colonne);  // of the current record: 0 code, 1 short label, 2 label
};

// One reader for three record types that have the same member names. `A` must be the record type
// of `table`, since the cast below is not checked by anything.
template <class A>
std::string ChampRespDe(TTableDomaine& (*table)(), int colonne) {
  // The table hands out its current record as raw storage; the reference is valid for as long as
  // that record stays current, so the field is copied into a string at once.
  const A& a = *reinterpret_cast<const A*>(table().Article());
  return colonne == 0 ? a.CodeSconet.Lire() : colonne == 1 ? a.LibelleCourt.Lire() : a.LibelleLong.Lire();
}

// Each creation sets what its order does not take in a second order, on the new record; a
// pending value left empty needs none (a new record's fields are empty).
bool EcrireSiDonne(bool (*modifier)(std::string_view, uint8_t, IPtr<IResultatParCode>*), const std::string& texte) {
  // An empty text counts as success without any order being sent, so the `&&` chains below go on
  // to their next step.
  return texte.empty() || modifier(texte, 0, nullptr);
}
// The creation order of a situation takes the label and the short label, so the code comes second.
// `&&` matters: if the creation fails, the current record is still an older one and must not
// receive the code.
bool CreerSituationResp(const std::string& libelle) {
  return CreerSituation(libelle, LibelleCourtEnAttente) &&
         EcrireSiDonne(ModifierCodeSconetSituation, CodeSconetEnAttente);
}
// Here the creation order takes the code, and the short label is the one set afterwards: the
// reverse of the situations.
bool CreerProfessionResp(const std::string& libelle) {
  return CreerProfession(libelle, CodeSconetEnAttente) &&
         EcrireSiDonne(ModifierLibelleCourtProfession, LibelleCourtEnAttente);
}
// The creation order takes the label alone, so both pending values follow, each on the record just
// created. A refused code stops the chain before the short label.
bool CreerLienParenteResp(const std::string& libelle) {
  return CreerLienParente(libelle) && EcrireSiDonne(ModifierCodeSconetLienParente, CodeSconetEnAttente) &&
         EcrireSiDonne(ModifierLibelleCourtLienParente, LibelleCourtEnAttente);
}

// The painters and entry functions of a list keep a reference to its description, so these three
// must live as long as the list can be shown; they are namespace constants for that reason.
const TListeValeursResp ListeSituationsResp{
    TableSituation, 1,
    "KorAffInfosEleveRespSelectionSituation", "S\xE9lection d'une situation",
    "KorConstSituationDejaDansListe", "Cette situation est d\xE9j\xE0 dans la liste.",
    TMarquageResp::Couleur, true,
    ModifierCodeSconetSituation, ModifierLibelleCourtSituation, ModifierLibelleLongSituation, CreerSituationResp,
    EstSituationUtilisee, SupprimerSituation,
    [](int c) { return ChampRespDe<TArticleSituation>(TableSituation, c); }};
// Compatible professions are shown in bold, where the situations use black against gray.
const TListeValeursResp ListeProfessionsResp{
    TableProfession, 2,
    "KorAffInfosEleveRespSelectionProfession", "S\xE9lection d'une profession",
    "KorConstProfessionDejaDansListe", "Cette profession est d\xE9j\xE0 dans la liste.",
    TMarquageResp::Gras, false,
    ModifierCodeSconetProfession, ModifierLibelleCourtProfession, ModifierLibelleLongProfession, CreerProfessionResp,
    EstProfessionUtilisee, SupprimerProfession,
    [](int c) { return ChampRespDe<TArticleProfession>(TableProfession, c); }};
// No marking: `ChoisirLienParente` has no related value to compare with.
const TListeValeursResp ListeLiensParenteResp{
    TableLienParente, 1,
    "KorAffInfosEleveRespSelectionLienParente", "S\xE9lection d'un lien de parent\xE9",
    "KorConstLienParenteDejaDansListe", "Ce lien de parent\xE9 est d\xE9j\xE0 dans la liste.",
    TMarquageResp::Aucun, false,
    ModifierCodeSconetLienParente, ModifierLibelleCourtLienParente, ModifierLibelleLongLienParente,
    CreerLienParenteResp, EstLienParenteCourantUtilise, SupprimerLienParente,
    [](int c) { return ChampRespDe<TArticleLienParente>(TableLienParente, c); }};

// The values compatible with the given profession or situation, while its list shows.
std::vector<uint32_t> CompatiblesResp;

// A table without its `Xi()` counts as empty, so the list opens with no value row instead of
// failing.
int32_t NombreValeursResp(const TListeValeursResp& d) {
  return d.Table().Xi() ? static_cast<int32_t>(d.Table().Nombre()) : 0;
}
// `ligne` is the rank of a value from 1, not a grid row. The argument 2 is also the one given to
// `LireSuivantXi` when the list is painted; the two must stay equal, or a row would show one
// record and select another.
bool PositionnerValeurResp(const TListeValeursResp& d, int32_t ligne) {
  return d.Table().Xi() && ligne >= 1 && PositionnerXi(d.Table().Xi(), 2, static_cast<uint32_t>(ligne));
}

// Recounts after a creation or a deletion. The number is set on the window and on its list before
// the repaint, so that no row beyond the last value is drawn. Does nothing when the selection
// window does not exist.
void ActualiserLignesResp(const TListeValeursResp& d) {
  if (FicheListeSelection == nullptr) return;
  FicheListeSelection->NombreLignes = NombreValeursResp(d);
  FicheListeSelection->Liste().DefinirNombreLignes(FicheListeSelection->NombreLignes, 1, 0);
  FicheListeSelection->Liste().InvaliderListe();
}

// Said when the base turns down a creation or a change; the text speaks of a duplicate value.
void RefuserResp(const TListeValeursResp& d) {
  Bip();
  AfficherMessage(true, TraduireCleOuDefaut(d.CleRefus, d.DefautRefus), "", kmInformation, bmOk);
}

// Enters one cell, either of an existing value or of the creation row. An existing value is
// written as soon as its cell is validated. A creation runs over three cells: the code and the
// short label are put aside in the pending strings, and the label, entered last, creates the
// record from all three.
void SaisirCelluleResp(const TListeValeursResp& d, int colonne, TLumStringList* Liste, int32_t Col, int32_t Row,
                       TypeToucheDeValidation& Touche, bool& Continuer) {
  // The default is to stay on the cell; the one path that sets it to true is a pending code or
  // short label validated with Enter.
  Continuer = false;
  const bool creation = Liste->ModeAction() == ModeCreation;
  std::string texte;
  if (!creation) {
    // The value must be current before its text is read and, later, modified. With one fixed row,
    // grid row 1 gives value 1 and row 5 gives value 5.
    if (!PositionnerValeurResp(d, Row - Liste->FixedRows() + 1)) return;
    texte = TexteBaseVersEcran(d.Champ(colonne));
  }
  // Greatest lengths: the table's own for the code, 10 for the short label, 40 for the label.
  const int32_t longueur = colonne == 0 ? d.LongueurCode : colonne == 1 ? 10 : 40;
  bool valide;
  {
    // The guard covers the entry alone. Its scope ends before the refusal message can open.
    TGardeSaisieListeSelection garde;
    valide = SaisirTexteDansCellule(Liste, TypeDonneeTexte, Col, Row, longueur, !creation, false, nullptr, Touche,
                                    texte);
  }
  // A value cannot lose its label nor be created without one, while an empty code or short label
  // is accepted.
  if (colonne == 2 && texte.empty()) valide = false;
  if (!valide) return;
  // The entry edits UTF-8; the tables hold Windows-1252.
  texte = TexteEcranVersBase(texte);
  // The creation row has no record behind it yet, hence the split between changing the current
  // record and collecting a new one.
  if (!creation) {
    const auto modifier = colonne == 0 ? d.ModifierCode : colonne == 1 ? d.ModifierCourt : d.ModifierLong;
    if (!modifier(texte, 0, nullptr)) RefuserResp(d);
  } else if (colonne < 2) {
    // The code and the short label wait for the label; only Enter keeps them and moves on.
    if (Touche != tvRetour) return;
    (colonne == 0 ? CodeSconetEnAttente : LibelleCourtEnAttente) = texte;
    // Asks the list to carry on with the next cell. No record was added, so repainting this row is
    // enough and the return skips the recount below.
    Continuer = true;
    Liste->InvaliderLigne(Row);
    return;
  } else if (!d.Creer(texte)) {
    RefuserResp(d);
  }
  // Once a label has been handled the pending values are dropped, even if the base refused the
  // creation: the next creation starts from empty cells.
  if (colonne == 2) {
    CodeSconetEnAttente.clear();
    LibelleCourtEnAttente.clear();
  }
  ActualiserLignesResp(d);
}

// Deletes the current record, the one the list's selection made current; 0 means there is none.
void SupprimerValeurResp(const TListeValeursResp& d) {
  if (!d.Table().Xi() || d.Table().NumeroCourant() == 0) return;
  // A value still in use is kept and the user is told why.
  if (d.EstUtilisee()) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("KorAffInfosEleveRespSupImp", "Suppression impossible : cette valeur est utilis\xE9" "e."),
                    "", kmInformation, bmOk);
  } else {
    d.Supprimer(false, 0, nullptr);
  }
  // Done in both cases, so the list agrees with the table whether or not a record went away.
  ActualiserLignesResp(d);
}

// A value row: compatible values marked while the given value has some.
TPeintreColonne PeintreValeurResp(const TListeValeursResp& d, int colonne) {
  // The plain text painter for this column. It reads the table's current record, so the row's
  // record must have been made current before the cell is painted. Both lambdas hold `d` by
  // reference and the column by value.
  const TPeintreColonne texte = PeintreTexteListeSelection([&d, colonne] {
    return d.Table().Xi() ? d.Champ(colonne) : std::string();
  });
  return [&d, texte](TLumStringList* l, int32_t c, int32_t r, TRect& rect, TListLumDrawState etat) {
    // An empty list of compatible values turns marking off altogether. Otherwise, opening the list
    // for a person without a profession would gray every situation.
    if (d.Marquage != TMarquageResp::Aucun && !CompatiblesResp.empty() && d.Table().Xi()) {
      const bool compatible =
          std::find(CompatiblesResp.begin(), CompatiblesResp.end(), d.Table().NumeroCourant()) != CompatiblesResp.end();
      TCanvas& canvas = l->Canvas();
      // Both outcomes are set explicitly, because the canvas keeps its font from one cell to the
      // next: without the second branch one bold value would leave the following ones bold.
      if (d.Marquage == TMarquageResp::Couleur) canvas.Font.Color = compatible ? clBlack : clGray;
      else canvas.Font.Style = compatible ? canvas.Font.Style | fsBold : canvas.Font.Style & ~fsBold;
    }
    // Drawn last, so that the text takes the color or the weight just chosen.
    texte(l, c, r, rect, etat);
  };
}

// The creation row: the pending code and short label, then "KorConstNouveau", in bold navy.
TPeintreColonne PeintreCreationResp(int colonne) {
  // Reads the pending strings at each painting, which is why `SaisirCelluleResp` merely has to
  // repaint the row to show them.
  return [colonne](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = c.Font.Style | fsBold;
    c.Font.Color = clNavy;
    c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
    const std::string texte = colonne == 0   ? CodeSconetEnAttente
                              : colonne == 1 ? LibelleCourtEnAttente
                                             : TraduireCleOuDefaut("KorConstNouveau", "Nouveau");
    DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
  };
}

// Sets up the shared selection window for one table: columns, row access, selection and deletion.
// It is run by `ChoisirDansListeSelection`, once the window exists. The callbacks refer to `d`,
// not to a copy.
void RemplirListeResp(const TListeValeursResp& d) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = f.Liste();
  // A value row is edited in place (double click), the creation row creates.
  l.SetLumOptions(AvecCreation | AvecSuppression | AvecModification);
  // The window may still hold the columns of an earlier list; without this the three below would
  // be added after them.
  l.SupprimerColonnes();
  // In the situations list the title row is two default rows high, for example 36 pixels for rows
  // of 18.
  f.HauteurTitre = d.TitreDouble ? 2 * l.DefaultRowHeight() : 0;
  const struct {
    const char *Nom, *Cle, *Titre;
    int32_t Largeur;
  } colonnes[] = {{"1", "KorConstCode", "Code", 50},
                  {"2", "KorConstLibelleCourt", "Libell\xE9 court", 120},
                  {"3", "KorConstLibelle", "Libell\xE9", 200}};
  // The index does double duty: it picks the title here and the field in `Champ` and
  // `SaisirCelluleResp` (0 code, 1 short label, 2 label). The order of `colonnes` must follow that
  // numbering.
  for (int colonne = 0; colonne < 3; ++colonne)
    l.AjouterColonne(colonnes[colonne].Nom, colonnes[colonne].Largeur,
                     PeintreTitreListeSelection(colonnes[colonne].Cle, colonnes[colonne].Titre),
                     PeintreCreationResp(colonne), PeintreValeurResp(d, colonne),
                     [&d, colonne](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                   bool& continuer) { SaisirCelluleResp(d, colonne, liste, col, row, touche, continuer); },
                     "");
  // Direct access by rank for a starting row; the rows after it are reached one record at a time
  // by `Avancer`, which spares a search per row.
  f.AccederPremier = [&d](TLumStringList* liste, TListCoord c) {
    return PositionnerValeurResp(d, c.Y - liste->FixedRows() + 1);
  };
  f.Avancer = [&d](TLumStringList*, TListCoord) { return d.Table().Xi() && LireSuivantXi(d.Table().Xi(), 2); };
  // Keeps the selected value current in its table. Callers of `ChoisirSituation` and its siblings
  // rely on it: they read `NumeroCourant()` after the answer.
  f.Selection = [&d](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() > 0) PositionnerValeurResp(d, liste->DonnerLigneSelectionnee(1));
  };
  f.Suppression = [&d](TLumStringList*) { SupprimerValeurResp(d); };
  // The full label is given whatever the column, so a truncated label can still be read.
  f.InfoFantome = [&d](TLumStringList*, int32_t, int32_t) { return d.Table().Xi() ? d.Champ(2) : std::string(); };
  // Saving and restoring go in pairs, as pushes and pops of the base's positions: reading rows
  // moves the current record, and the selected one has to come back afterwards.
  f.SauverPositions = [](TLumStringList*) { EmpilerPositionsBase(); };
  f.RestaurerPositions = [](TLumStringList*) { DepilerPositionsBase(); };
  f.NombreLignes = NombreValeursResp(d);
}

// Opens the list and returns true when it is closed with OK; the choice itself is the table's
// current record. `d` must outlive the call, since the window's callbacks point to it.
bool ChoisirValeurResp(const TListeValeursResp& d, std::vector<uint32_t> compatibles) {
  // Set before the window opens, because the painters read it from the first row on.
  CompatiblesResp = std::move(compatibles);
  const int32_t reponse = ChoisirDansListeSelection(
      {100, 100}, TexteCleVersEcran(d.CleTitre, d.DefautTitre), "",
      [&d] { RemplirListeResp(d); });
  // The marks belong to this one opening and are dropped whatever the answer.
  CompatiblesResp.clear();
  return reponse == mrOk;
}

}  // namespace

// Situations, with those compatible with the given profession marked. With 0, no profession, an
// empty list is passed and nothing is marked.
bool ChoisirSituation(uint32_t Profession) {
  return ChoisirValeurResp(ListeSituationsResp,
                           Profession != 0 ? DonnerSituationsDeProfession(Profession) : std::vector<uint32_t>{});
}

// The mirror of `ChoisirSituation`: the professions, marked from the person's situation.
bool ChoisirProfession(uint32_t Situation) {
  return ChoisirValeurResp(ListeProfessionsResp,
                           Situation != 0 ? DonnerProfessionsDeSituation(Situation) : std::vector<uint32_t>{});
}

bool ChoisirLienParente() { return ChoisirValeurResp(ListeLiensParenteResp, {}); }

}  // namespace korvale

// ================================================================ the guardians' entry window

namespace korvale {

// ---------------------------------------------------------------- rules without controls

TEtatSaisieResponsables CalculerEtatSaisieResponsables(const TFaitsSaisieResponsables& f) {
  // Turns the facts into what may be entered. For three students selected, with the right and with
  // information, the person fields are off and the e-mail, SMS and recipient boxes are on. For one
  // student without a guardian record, the name of person 1 is on and the remaining person fields
  // are off.
  TEtatSaisieResponsables e;
  const bool plusieurs = f.Selectionnes > 1;
  // Needs no right: a user who may not modify still gets an enabled panel, with its fields
  // disabled one by one.
  e.PanneauPersonnes = f.AvecInformation;
  // The first guardian's name is the way to create a record, so it does not ask for one.
  e.NomPremier = f.Droit && !plusieurs && f.AvecInformation;
  // Built on the previous condition, so the right, the single student and the information are all
  // required here as well.
  e.AutresChamps = e.NomPremier && f.AvecResponsable;
  for (size_t i = 0; i < 2; ++i) {
    // For one student a consent makes sense when the address or the mobile number exists. Over
    // several students the boxes stay open, since no single person's data is on show.
    e.CasesEmail[i] = f.Droit && (plusieurs || f.AvecEmail[i]);
    e.CasesSMS[i] = f.Droit && (plusieurs || f.AvecPortable[i]);
  }
  // Over several students the guardian record is not required here; `AppliquerCase` leaves out the
  // students who have none.
  e.CasesDestinataires = f.Droit && f.AvecInformation && (plusieurs || f.AvecResponsable);
  return e;
}

// Builds the window title in Windows-1252; the caller converts it for the screen. The number of
// students is tested first, so with 3 selected the title starts with "  3 " whatever the first
// student's own data.
std::string TitreSaisieResponsables(int32_t mode, int32_t selectionnes, bool avecInformation,
                                    const std::string& nomEleve) {
  if (selectionnes > 1)
    return "  " + std::to_string(selectionnes) + " " +
           TraduireCleOuDefaut("EcnAffInfosEleveRespElevesSelectionnes", "\xE9l\xE8ves s\xE9lectionn\xE9s");
  if (!avecInformation)
    return "  " + TraduireCleOuDefaut("EcnAffInfosEleveIdentAucuneInfoDisponible", "Aucune information disponible");
  // Mode 0 is the guardians' window; any other mode takes the contacts' wording.
  const std::string de = mode == 0 ? TraduireCleOuDefaut("EcnAffInfosEleveRespDe", "Responsables de")
                                   : TraduireCleOuDefaut("EcnAffInfosEleveContactsDe", "Personnes \xE0 contacter pour");
  return "  " + de + " " + nomEleve;
}

namespace {

// ASCII letters alone, whatever the locale: an accented letter is refused in a domain.
bool EstLettreEmail(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A character allowed in an unquoted part of the local name.
bool EstCaractereAtome(unsigned char c) {
  // Drops the control characters, the space and DEL. The parameter is unsigned, so bytes from 128
  // up are not taken for negative values and pass this test.
  if (c < '!' || c == 127) return false;
  // The remaining exclusions are the signs that have a role of their own in an address, such as
  // the quote, the comma and the at sign.
  return std::string_view("\"(),./:;<>@[\\]").find(static_cast<char>(c)) == std::string_view::npos;
}

// The local part: atoms or quoted strings separated by single dots.
bool EstPartieLocaleEmail(std::string_view t) {
  // Each turn of the loop reads one element, then requires the end or a dot. "a.b" is read as two
  // atoms and accepted; "a..b" fails because the second element is empty.
  size_t i = 0;
  while (true) {
    // Reached at the start of an element: it refuses an empty local part and one that ends with a
    // dot.
    if (i >= t.size()) return false;
    if (t[i] == '"') {
      // Inside quotes spaces and dots are ordinary characters. Running out of text means the
      // closing quote is missing.
      for (++i;; ++i) {
        if (i >= t.size() || t[i] == '\r') return false;
        // A backslash takes the next character as it is, so an escaped quote does not close the
        // string. There has to be a next character.
        if (t[i] == '\\') {
          if (++i >= t.size() || t[i] == '\r') return false;
        } else if (t[i] == '"') {
          // Steps over the closing quote; what follows must then be a dot or the end, so text
          // glued to a quoted string is refused.
          ++i;
          break;
        }
      }
    } else {
      const size_t debut = i;
      while (i < t.size() && EstCaractereAtome(static_cast<unsigned char>(t[i]))) ++i;
      // No character was taken: two dots in a row, a leading dot or a forbidden sign.
      if (i == debut) return false;
    }
    if (i == t.size()) return true;
    if (t[i] != '.') return false;
    ++i;
  }
}

// Labels separated by dots, at least two of them. "exemple.fr" passes with two, "exemple" alone
// fails, and so does "exemple." whose last label is empty.
bool EstDomaineEmail(std::string_view t) {
  int32_t labels = 0;
  size_t i = 0;
  while (true) {
    // Each label starts with a letter, so "1a.fr" and a numeric address are refused.
    if (i >= t.size() || !EstLettreEmail(static_cast<unsigned char>(t[i]))) return false;
    const size_t debut = i;
    while (i < t.size() && (EstLettreEmail(static_cast<unsigned char>(t[i])) || (t[i] >= '0' && t[i] <= '9') ||
                            t[i] == '-'))
      ++i;
    // The first letter has been consumed by now, which makes `t[i - 1]` valid. A label may contain
    // a hyphen but not end with one.
    if (t[i - 1] == '-' || i == debut) return false;
    ++labels;
    if (i == t.size()) return labels >= 2;
    if (t[i] != '.') return false;
    ++i;
  }
}

}  // namespace

// Cuts the address in two and checks each side. With "a@b" in quotes followed by @c.fr, the cut
// falls on the second at sign: the quoted part goes to the local rules and "c.fr" to the domain
// rules.
bool EstEmailValide(std::string_view texte) {
  // The domain holds no "@" nor quote: the last "@" separates it.
  const size_t arobase = texte.rfind('@');
  if (arobase == std::string_view::npos) return false;
  return EstPartieLocaleEmail(texte.substr(0, arobase)) && EstDomaineEmail(texte.substr(arobase + 1));
}

// Returns one line per problem, in Windows-1252, and an empty list when there is nothing to say.
// At most four lines come out: one per invalid address, one for the reports and one for the mail.
std::vector<std::string> ProblemesSaisieResponsables(const TFaitsFermetureResponsables& f) {
  std::vector<std::string> lignes;
  const char* const personnes[2][2] = {{"EcnAffInfosEleveResp1", "Responsable 1"},
                                       {"EcnAffInfosEleveResp2", "Responsable 2"}};
  for (size_t i = 0; i < 2; ++i) {
    // A missing address is not a problem; what counts is one that is filled in and malformed.
    if (f.Emails[i].empty() || EstEmailValide(f.Emails[i])) continue;
    std::string ligne = TraduireCleOuDefaut("EcnAffInfosEleveRespInvalidEmail", "L'adresse e-mail du %s n'est pas valide.");
    const std::string personne = TraduireCleOuDefaut(personnes[i][0], personnes[i][1]);
    // The person's name replaces the "%s" of the translated text. A translation without that mark
    // is shown unchanged.
    const size_t place = ligne.find("%s");
    if (place != std::string::npos) ligne.replace(place, 2, personne);
    lignes.push_back(ligne);
  }
  // One recipient out of the two is enough, so the line appears when both are unset.
  if (!f.DestinatairesBulletins[0] && !f.DestinatairesBulletins[1])
    lignes.push_back(TraduireCleOuDefaut("EcnAffInfosEleveAuMoinsUnResponsableBulletins",
                                         "Aucun responsable ne re\xE7oit les bulletins."));
  if (!f.DestinatairesCourrier[0] && !f.DestinatairesCourrier[1])
    lignes.push_back(TraduireCleOuDefaut("EcnAffInfosEleveAuMoinsUnResponsableCourrier",
                                         "Aucun responsable ne re\xE7oit le courrier."));
  return lignes;
}

void AppliquerEmailResponsable(TPersonneResponsable& p, const std::string& email) {
  // Must read the stored address before the last line overwrites it: that is how a first address
  // is recognised.
  if (p.EMail.Lire().empty()) p.AccepteEMailAdministration = 1;
  // Placed after the previous test so that it wins when both the old and the new address are
  // empty.
  if (email.empty()) p.AccepteEMailAdministration = 0;
  p.AutEmailProf = 0;
  p.EMail.Ecrire(email);
}

// Trims, checks, then puts in upper case: " abc123 " gives "ABC123". When the result is false,
// `motDePasse` is left untouched.
bool MotDePasseResponsableSaisi(const std::string& texte, std::string& motDePasse) {
  const std::string rogne = TMethodesChaine::Rogner(texte);
  // The length is taken after trimming, so spaces at the ends cannot make up the six characters.
  if (rogne.size() < 6) return false;
  motDePasse = TMethodesChaine::EnMajuscules(rogne);
  return true;
}

// Five bytes or more once trimmed: "abcde" passes, "abcd" does not.
bool EstIdentifiantResponsableAssezLong(const std::string& texte) { return TMethodesChaine::Rogner(texte).size() > 4; }

// Tells that a password exists without telling its length: eight stars or nothing. A stored code
// that decodes to an empty text counts as no password. `LumPanelMDPMouseUp` uses the same result
// to decide whether to propose one.
std::string TexteMotDePasseAffiche(const TPersonneResponsable& p) {
  const std::string code = p.MotDePasse.Lire();
  return !code.empty() && !TCustomCodage::DecoderTexte(code).empty() ? "********" : "";
}

// ---------------------------------------------------------------- the window's description

TFicheAffichageInfosResponsableSaisieIdentite* FicheAffichageInfosResponsableSaisieIdentite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosResponsableSaisieIdentite);

namespace {

using TFicheResp = TFicheAffichageInfosResponsableSaisieIdentite;

// The sources the window's controls are bound to: "Responsable1" and "Responsable2", the two
// persons of the student's guardian record (a field is a panel's field, or kChampTelephoneResp
// plus a telephone); "Contact1" to "Contact3", the student's emergency contacts (a field is a
// TTexteTelephone).
const char* const TABLES_PERSONNES_RESP[2] = {"Responsable1", "Responsable2"};
// Indexed by rank less one. These names link `LierChamp` in the description with
// `DefinirSourceChamps` in the constructor, so both sides use the same arrays.
const char* const TABLES_CONTACTS_RESP[3] = {"Contact1", "Contact2", "Contact3"};
// Lies above the panel fields, numbered 0 to 12, so a single number can name either kind: 101 is
// the second telephone, the mobile.
constexpr int32_t kChampTelephoneResp = 100;

// The person's text panels, in the order of their entry chain.
enum : int32_t {
  // These numbers index `CHAMPS_PANNEAU_RESP` and `Panneaux` and form the last two digits of a
  // panel's Tag, so they must keep the table's order and stay below 100. The fields from
  // `ChampACharge` on are the numeric ones, which the code tests with `>=`; a new text field
  // therefore goes before it.
  ChampNomResp, ChampPrenomsResp, ChampAdresse1Resp, ChampAdresse2Resp, ChampAdresse3Resp, ChampAdresse4Resp,
  ChampCPResp, ChampVilleResp, ChampEmailResp, ChampIndicatifResp, ChampACharge, ChampSecondDegre, ChampEts,
  NombreChampsPanneauResp
};
// One field of a person, for both persons at once: how it is named, where it lies in the record,
// how it is entered and where it is drawn.
struct TChampPanneauResp {
  const char* Noms[2];        // the panels of persons 1 and 2
  const char* Etiquettes[2];  // their labels ("" none)
  const char *Cle, *Defaut;   // the label's key and French text (Windows-1252)
  size_t Offset;              // in the person's block
  // Doubles as the kind of the field: 0 selects the numeric entry, reading and writing.
  size_t Capacite;            // of the text; 0 for a 32-bit number
  int32_t Longueur;           // of the entry
  // Followed by `SaisirChamp` when the entry ends with Enter or Tab.
  int32_t Suivant;            // the field the entry goes on to (-1 none)
  int32_t Ligne, Gauche, Largeur;
  bool Esperluettes;          // "&" shown as it is
};
// The capacity is the member's size less one byte, taken from the type itself, so it follows any
// change of the record.
#define RESP_TEXTE(champ) offsetof(TPersonneResponsable, champ), sizeof(TPersonneResponsable::champ) - 1
#define RESP_NOMBRE(champ) offsetof(TPersonneResponsable, champ), 0
const TChampPanneauResp CHAMPS_PANNEAU_RESP[NombreChampsPanneauResp] = {
    {{"LumPanelNomResp1", "LumPanelNomResp2"}, {"LabelNomResp1", "LabelNomResp2"}, "KorConstNom", "Nom",
     RESP_TEXTE(Nom), 25, ChampPrenomsResp, 2, 122, 300, false},
    {{"LumPanelPrenoms1", "LumPanelPrenoms2"}, {"LabelPrenoms1", "LabelPrenoms2"}, "EcnAffInfosEleveRespPrenoms",
     "Pr\xE9noms", RESP_TEXTE(Prenom), 25, ChampAdresse1Resp, 3, 122, 300, false},
    {{"LumPanelAdresse1", "LumPanelAdresse12"}, {"LabelAdresse1", "LabelAdresse2"}, "EcnAffInfosEleveRespAdresse",
     "Adresse", RESP_TEXTE(Adresse1), 32, ChampAdresse2Resp, 4, 122, 300, true},
    {{"LumPanelAdresse2", "LumPanelAdresse22"}, {"", ""}, "", "", RESP_TEXTE(Adresse2), 32, ChampAdresse3Resp, 5, 122,
     300, true},
    {{"LumPanelAdresse3", "LumPanelAdresse32"}, {"", ""}, "", "", RESP_TEXTE(Adresse3), 32, ChampAdresse4Resp, 6, 122,
     300, true},
    {{"LumPanelAdresse4", "LumPanelAdresse42"}, {"", ""}, "", "", RESP_TEXTE(Adresse4), 32, ChampCPResp, 7, 122, 300,
     true},
    {{"LumPanelCP1", "LumPanelCP2"}, {"LabelCodePostal1", "LabelCodePostal2"}, "EcnAffInfosEleveRespCodePostal",
     "Code postal", RESP_TEXTE(CodePostal), 10, ChampVilleResp, 8, 122, 80, false},
    {{"LumPanelVille1", "LumPanelVille2"}, {"LabelVille1", "LabelVille2"}, "EcnAffInfosEleveRespVille", "Ville",
     RESP_TEXTE(Ville), 32, ChampEmailResp, 9, 122, 300, true},
    {{"LumPanelEmail1", "LumPanelEmail2"}, {"LabelEmail1", "LabelEmail2"}, "EcnAffInfosEleveRespEmail", "E-mail",
     RESP_TEXTE(EMail), 60, -1, 11, 122, 300, false},
    {{"LumPanelIndicatif1", "LumPanelIndicatif2"}, {"", ""}, "", "", RESP_TEXTE(IndicatifPortable), 20, -1, 15, 122, 40,
     false},
    {{"LumPanelNbACharge", "LumPanelNbACharge2"}, {"LabelNbEnfantsACharge", "LabelNbEnfantsACharge2"},
     "EcnAffInfosEleveRespNBEnfants", "Enfants \xE0 charge", RESP_NOMBRE(NombreEnfantsACharge), 4, ChampSecondDegre,
     20, 222, 50, false},
    {{"LumPanelEnfantsDansSecondDegre", "LumPanelEnfantsDansSecondDegre2"},
     {"LabelEnfantsDansSecondDegres", "LabelEnfantsDansSecondDegres2"}, "EcnAffInfosEleveRespEnfantsDegre2",
     "Enfants dans le second degr\xE9", RESP_NOMBRE(NombreEnfantsSecondDegre), 4, ChampEts, 21, 222, 50, false},
    {{"LumPanelEnfantsDansEts", "LumPanelEnfantsDansEts2"}, {"LabelEnfantsDansEts", "LabelEnfantsDansEts2"},
     "EcnAffInfosEleveRespNBEnfantsEtab", "Enfants dans l'\xE9tablissement", RESP_NOMBRE(NombreEnfantsEtablissement), 4,
     -1, 22, 222, 50, false},
};
#undef RESP_TEXTE
#undef RESP_NOMBRE

// Writes one field into the record buffer, not into the base; the caller stores the buffer with
// `Ecrire`. The member is reached through its offset, so `c` must describe `TPersonneResponsable`.
void EcrireChampResp(const TChampPanneauResp& c, TPersonneResponsable& p, const std::string& valeur) {
  uint8_t* o = reinterpret_cast<uint8_t*>(&p) + c.Offset;
  if (c.Capacite != 0) return EcrireTexteCourt(o, c.Capacite, valeur);
  // Stays 0 when the text is empty or is not a number, since `from_chars` leaves its target alone
  // on failure.
  int32_t n = 0;
  std::from_chars(valeur.data(), valeur.data() + valeur.size(), n);
  // A byte copy asks nothing of the alignment of the field inside the record.
  std::memcpy(o, &n, sizeof n);
}

// The three telephone fields of a person: masked edit, field, the key's label.
struct TTelephoneResp {
  const char* Noms[2];
  const char* Etiquettes[2];
  const char *Cle, *Defaut;
  size_t Offset;
  int32_t Ligne, Gauche;
};
// Index in `TELEPHONES_RESP`, last digit of the edit's Tag, and offset added to
// `kChampTelephoneResp` in its binding.
enum : int32_t { TelFixeResp, TelPortableResp, TelBureauResp };
// The mobile starts at 166 where the others start at 122: its line also holds the prefix panel, 40
// pixels wide from 122 to 162.
const TTelephoneResp TELEPHONES_RESP[3] = {
    {{"MaskFixe1", "MaskFixe2"}, {"LabelFixe1", "LabelFixe2"}, "EcnAffInfosEleveRespTelFixe", "T\xE9l. fixe",
     offsetof(TPersonneResponsable, TelephoneFixe), 14, 122},
    {{"MaskPortable1", "MaskPortable2"}, {"LabelPortable1", "LabelPortable2"}, "EcnAffInfosEleveRespTelPort",
     "T\xE9l. portable", offsetof(TPersonneResponsable, TelephonePortable), 15, 166},
    {{"MaskBureau1", "MaskBureau2"}, {"LabelBureau1", "LabelBureau2"}, "EcnAffInfosEleveRespTelBureau",
     "T\xE9l. bureau", offsetof(TPersonneResponsable, TelephoneBureau), 16, 122},
};
// One capacity for the three numbers, used for reading and writing alike.
constexpr size_t kCapaciteTelephoneResp = 20;
constexpr const char* kMasqueTelephoneResp = "!99 99 99 99 99 99;0;-";

// Layout of a person's block (pixels): rows of 24 from 8.
constexpr int32_t kLigneResp = 24, kHautResp = 8, kLigneMotDePasseResp = 25, kLignesResp = 27;
// 8 + 27 x 24 + 4 = 660 pixels. The 27 lines run from 0, the title, to 26, the login; adding a
// line means raising `kLignesResp` too.
constexpr int32_t kLargeurPersonneResp = 444, kHauteurPersonnesResp = kHautResp + kLignesResp * kLigneResp + 4;
constexpr int32_t kHauteurBasResp = 41, kHauteurContactsResp = 132;
constexpr int32_t YResp(int32_t ligne) { return kHautResp + ligne * kLigneResp; }
// A control of a person's block: its line, column, width, height (0: its content's) and row.
struct TPlaceResp {
  int32_t Ligne, Gauche, Largeur, Hauteur;
  TLigneFiche Description;
};

std::string RangTexteResp(int32_t rang) { return std::to_string(rang); }

// Describes the block of one person in two stages. The controls are first collected in any order
// with a line and a column, then sorted and written out as one row panel per line. A control can
// thus be added anywhere in the first stage, provided its line and column are right.
void AjouterPersonneResp(TDescriptionFiche& d, int32_t rang) {
  const size_t i = size_t(rang - 1);
  const std::string r = RangTexteResp(rang), bloc = "PanelResp" + r;
  // Docked to the left at 444 pixels, so the two blocks take 888 of the window's 897.
  d.push_back({bloc, "TPanel", "PanelEleveResp", Aligner(alLeft, kLargeurPersonneResp), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  // The block's controls by line, each at its column; laid out as stacked rows at the end.
  std::vector<TPlaceResp> places;
  auto placer = [&](int32_t ligne, int32_t gauche, int32_t largeur, int32_t hauteur, TLigneFiche l) {
    places.push_back({ligne, gauche, largeur, hauteur, std::move(l)});
  };
  // Labels start at column 8 and are 112 wide, which ends them at 120, just before the fields at
  // 122.
  auto etiquette = [&](const std::string& nom, int32_t ligne, const char* cle, const char* defaut, int32_t largeur = 112) {
    placer(ligne, 8, largeur, 0, {nom, "TLabel", bloc, {}, {cle, TexteBaseVersEcran(defaut)}});
  };
  // A combo with its attached button ("..." beside it).
  auto combo = [&](const std::string& nom, const std::string& bouton, int32_t ligne, const std::string& changement,
                   const std::string& clic, const char* cleBulle, const char* bulle,
                   const char* style = "csDropDownList") {
    // The Tag carries the person's rank, which lets both persons share their change handlers. The
    // combo ends at 396 and its button starts at 400.
    placer(ligne, 122, 274, 21, {nom, "TComboBox", bloc, {}, {}, {}, clNone, rang, {{"Style", style}}, {{"OnChange", changement}}});
    TLigneFiche::TPaires proprietes = {{"ShowHint", "True"}};
    if (cleBulle != nullptr) proprietes.push_back({"Hint", TexteCleVersEcran(cleBulle, bulle)});
    // Same Tag as the combo: `RangBoutonResp` reads it to know whose value is being chosen.
    placer(ligne, 400, 22, 21, {bouton, "TLumSpeedButton", bloc, {}, {"", "..."}, {}, clNone, rang, proprietes, {{"OnClick", clic}}});
  };
  auto caseACocher = [&](const std::string& nom, int32_t ligne, int32_t gauche, int32_t largeur, TLibelleFiche libelle,
                         const std::string& clic) {
    placer(ligne, gauche, largeur, 17, {nom, "TCheckBox", bloc, {}, std::move(libelle), {}, clNone, rang, {}, {{"OnClick", clic}}});
  };
  placer(0, 8, 300, 0, {"LabelResp" + r, "TLabel", bloc, {}, {"EcnAffInfosEleveResp" + r, "Responsable " + r},
                        TPoliceFiche(0, fsBold)});
  etiquette("LabelCivilite" + r, 1, "EcnAffInfosEleveRespCivilite", "Civilit\xE9");
  // The names of the civility buttons do not follow the same pattern for the two persons. The
  // constructor and `GestionnairesResp` spell them the same way, so a renaming has to be made in
  // all three.
  combo("CBCivilite" + r, rang == 1 ? "OvcAttachedButtonCBCivilite1" : "OvcAttachedButtonCivilite2", 1,
        "CBCivilite" + r + "Change", rang == 1 ? "OvcAttachedButtonCBCivilite1Click" : "OvcAttachedButtonCivilite2Click",
        "EcnAffInfosEleveRespEdCivilite", "Modifier les civilit\xE9s", "csOwnerDrawFixed");
  // One label and one panel per entry of the table; adresses 2 to 4 and the prefix have an empty
  // label name and so get none.
  for (int32_t champ = 0; champ < NombreChampsPanneauResp; ++champ) {
    const TChampPanneauResp& c = CHAMPS_PANNEAU_RESP[champ];
    // The label stops 2 pixels before its field: 112 wide for a field at 122, 212 for one at 222.
    if (*c.Etiquettes[i] != '\0') etiquette(c.Etiquettes[i], c.Ligne, c.Cle, c.Defaut, c.Gauche - 10);
    const std::string nom = c.Noms[i];
    // For the numeric fields person 2 uses the handler name of person 1, the single one that
    // `GestionnairesResp` registers for them.
    const std::string gestionnaire = champ >= ChampACharge ? std::string(c.Noms[0]) + "MouseUp" : nom + "MouseUp";
    TLigneFiche::TPaires proprietes = {{"Alignment", "taLeftJustify"}, {"BevelOuter", "bvLowered"}};
    if (c.Esperluettes) proprietes.push_back({"AfficherEsperluettes", "True"});
    // Tag = rank x 100 + field: the town of person 2 gives 207, which `LumPanelChampMouseUp` takes
    // apart again. The binding carries the same field number, and the converter depends on whether
    // the field is text or a number.
    placer(c.Ligne, c.Gauche, c.Largeur, 21,
           {nom, "TLumPanel", bloc, {}, {"", champ == ChampIndicatifResp ? "+33" : ""}, {}, clWindow, rang * 100 + champ,
            proprietes, {{"OnMouseUp", gestionnaire}},
            LierChamp(TABLES_PERSONNES_RESP[i], champ, 0, c.Capacite == 0 ? "Entier" : "Texte")});
  }
  etiquette("LabelPays" + r, 10, "EcnAffInfosEleveRespPays", "Pays");
  combo("CBPays" + r, "BtnNationalite" + r, 10, "CBPays" + r + "Change", "BtnNationalite" + r + "Click",
        "EcnAffInfosEleveRespEdNationalite", "Modifier les pays");
  caseACocher("CheckBoxEmail" + r, 12, 122, 300, {"", "Accepte les e-mails de l'administration"}, "CheckBoxEmailClick");
  caseACocher("CBDEmailProf" + r, 13, 122, 300, {"", "Accepte les e-mails des professeurs"}, "CBDEmailProfClick");
  for (int32_t t = 0; t < 3; ++t) {
    const TTelephoneResp& tel = TELEPHONES_RESP[t];
    etiquette(tel.Etiquettes[i], tel.Ligne, tel.Cle, tel.Defaut);
    const std::string nom = tel.Noms[i];
    // Tag = rank x 10 + telephone: the office number of person 2 gives 22. The bound field is
    // shifted by `kChampTelephoneResp` so that the source tells it from a panel.
    placer(tel.Ligne, tel.Gauche, 120, 21,
           {nom, "TMaskEdit", bloc, {}, {}, {}, clWindow, rang * 10 + t, {{"EditMask", kMasqueTelephoneResp}},
            {{"OnExit", nom + "Exit"}, {"OnKeyUp", nom + "KeyUp"}},
            LierChamp(TABLES_PERSONNES_RESP[i], kChampTelephoneResp + t, 0, kConvertisseurTelephone)});
  }
  // Shares the line of the mobile, which ends at 286.
  placer(15, 292, 80, 17, {"CheckBoxSMSResp" + r, "TCheckBox", bloc, {}, {"", "D. SMS"}, {}, clNone,
               rang, {{"ShowHint", "True"},
                      {"Hint", TexteCleVersEcran("EcnAffInfosEleveRespDestinataireSMS", "Destinataire des SMS")}},
               {{"OnClick", "CheckBoxSMSRespClick"}}});
  // A provisional caption, already in UTF-8: `AfficherPersonne` replaces it with one that includes
  // the student's first name.
  placer(17, 8, 112, 0, {"LabelLienDeParente" + r, "TLabel", bloc, {}, {"", "Lien de parent\xC3\xA9"}});
  combo("CBLienParente" + r, "OvcAttachedCBLienParente" + r, 17, "CBLienParenteChange", "OvcAttachedCBLienDeParenteClick",
        nullptr, nullptr);
  etiquette("LabelSituation" + r, 18, "EcnAffInfosEleveRespSituation", "Situation");
  combo("CBSituation" + r, "OvcAttachedButtonCBSituation" + r, 18, "CBSituation" + r + "Change",
        "OvcAttachedButtonCBSituation" + r + "Click", "EcnAffInfosEleveRespEdSituation", "Modifier les situations");
  etiquette("LabelProfession" + r, 19, "EcnAffInfosEleveRespProfession", "Profession");
  combo("CBProfession" + r, "OvcAttachedCBProfession" + r, 19, "CBProfessionChange", "OvcAttachedCBProfessionClick",
        "EcnAffInfosEleveRespEdProfession", "Modifier les professions");
  caseACocher("CheckBoxDestinataire" + r, 23, 8, 400, {"EcnAffInfosEleveRespDestinataire", "Destinataire des bulletins"},
              "CheckBoxDestinataireClick");
  caseACocher("CheckBoxDestCourrier" + r, 24, 8, 400,
              {"EcnAffInfosEleveRespDestinataireCourrier", "Destinataire du courrier"}, "CheckBoxDestCourrierClick");
  // The password and the login, each in a row of its own (its panel).
  const std::string mdp = rang == 1 ? "PanelResp1MotDePasse1" : "PanelResp2MotDePasse";
  const std::string ident = rang == 1 ? "PanelResp1Identifiant1" : "PanelResp2Identifiant";
  placer(kLigneMotDePasseResp, 8, 112, 0, {"LabelMDP" + r, "TLabel", mdp, {}, {"EcnAffInfosEleveRespMDP", "Mot de passe"}});
  placer(kLigneMotDePasseResp, 122, 160, 21,
         {"LumPanelMDP" + r, "TLumPanel", mdp, {}, {}, {}, clWindow, rang,
          {{"Alignment", "taLeftJustify"}, {"BevelOuter", "bvLowered"}}, {{"OnMouseUp", "LumPanelMDP" + r + "MouseUp"}}});
  placer(kLigneMotDePasseResp + 1, 8, 112, 0,
         {"LabelIdentifiant" + r, "TLabel", ident, {}, {"EcnAffInfosEleveRespIdentifiant", "Identifiant"}});
  // The handler named "p" opens the entry of the login.
  placer(kLigneMotDePasseResp + 1, 122, 300, 21,
         {"LumPanelIdentifiant" + r, "TLumPanel", ident, {}, {}, {}, clWindow, rang,
          {{"Alignment", "taLeftJustify"}, {"BevelOuter", "bvLowered"}}, {{"OnMouseUp", "p"}}});
  // Each line a row of the block, at its line's height; its controls from the left, each at its
  // column (right after the one before where that one runs past it), centred on the row.
  std::stable_sort(places.begin(), places.end(),
                   [](const TPlaceResp& a, const TPlaceResp& b) { return std::tie(a.Ligne, a.Gauche) < std::tie(b.Ligne, b.Gauche); });
  int32_t basPrecedent = 0;
  // The inner loop moves `k` forward over all the controls of a line. It relies on the sort:
  // controls of one line must be neighbours, or the same row would be described twice.
  for (size_t k = 0; k < places.size();) {
    const int32_t ligne = places[k].Ligne;
    const std::string nomLigne = ligne == kLigneMotDePasseResp       ? mdp
                                 : ligne == kLigneMotDePasseResp + 1 ? ident
                                                                     : "LigneResp" + r + "_" + std::to_string(ligne);
    // The row is written before its controls, which name it as their parent.
    d.push_back({nomLigne, "TPanel", bloc, Empiler(YResp(ligne) - basPrecedent).Taille(TPlacement::Reste, 21), {}, {},
                 clNone, 0, {{"BevelOuter", "bvNone"}}});
    basPrecedent = YResp(ligne) + 21;
    // Right edge reached so far in this row, from which the gap of the next control is measured.
    int32_t droite = 0;
    for (; k < places.size() && places[k].Ligne == ligne; ++k) {
      TPlaceResp& p = places[k];
      p.Description.Parent = nomLigne;
      p.Description.Placement = EmpilerLigne(std::max(0, p.Gauche - droite)).Taille(p.Largeur, p.Hauteur).Centrer();
      droite = std::max(droite, p.Gauche) + p.Largeur;
      // The description is moved out; `places` serves no further purpose for that control.
      d.push_back(std::move(p.Description));
    }
  }
}

// The contacts panel: identity, personal, professional and mobile numbers of ranks 1 to 3.
const char* const COLONNES_CONTACT_RESP[3] = {"MaskPerso", "MaskProf", "MaskPort"};
// Handler names by column, as the description writes them; `GestionnairesResp` links the three to
// one method, and does the same for the key handlers below.
const char* const SORTIES_CONTACT_RESP[3] = {"MaskPersoExit", "MaskProfExit", "MaskPort1Exit"};
const char* const TOUCHES_CONTACT_RESP[3] = {"MaskPersoKeyUp", "MaskProfKeyUp", "MaskPort1KeyUp"};

// Describes the contacts as a title strip, a row of column titles and three rows of fields.
// Stacked, they take 24 + 22 + 25 + 26 + 26 = 123 pixels, within the 132 of the panel; a fourth
// contact would need a higher one.
void AjouterContactsResp(TDescriptionFiche& d) {
  const std::string p = "PanelEleveContact";
  // Hidden until the contacts mode shows it in place of the persons.
  d.push_back({p, "TPanel", "PanelInfosEleveResp", Aligner(alTop, kHauteurContactsResp), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}, {"Visible", "False"}, {"Width", "897"}}});
  // The title strip: where a personal number's Enter or Escape leaves the focus, on no field.
  d.push_back({"LumPanelPersonneUrgence", "TLumPanel", p, Empiler().Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({"LabelPersonneUrgence", "TLabel", "LumPanelPersonneUrgence", EmpilerLigne(8).Taille(400, 0).Centrer(),
               {"EcnAffInfosEleveRespPersonnesUrgence", "Personnes \xC3\xA0 contacter en cas d'urgence"},
               TPoliceFiche(0, fsBold)});
  // The columns: the identity, then the three numbers; each title over its column.
  constexpr int32_t kIdentiteContact = 330, kNumeroContact = 120;
  // Titles and fields both take their gap and width from here, which keeps them aligned. The
  // columns start at 8, 346, 472 and 598.
  const auto colonne = [](int32_t c, int32_t largeur) { return EmpilerLigne(c <= 1 ? 8 : 6).Taille(largeur, 0); };
  const struct {
    const char *Nom, *Cle, *Defaut;
  } titres[] = {{"LabelIdentite", "EcnAffInfosEleveRespIdentite", "Identit\xC3\xA9"},
                {"LabelTelPersonnel", "EcnAffInfosEleveRespTelPerso", "T\xC3\xA9l. personnel"},
                {"LabelTelProfession", "EcnAffInfosEleveRespTelProfession", "T\xC3\xA9l. professionnel"},
                {"LabelTelPortable", "EcnAffInfosEleveRespTelPortable", "T\xC3\xA9l. portable"}};
  d.push_back({"LigneTitresContacts", "TPanel", p, Empiler(6).Taille(TPlacement::Reste, 16), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  for (int32_t c = 0; c < 4; ++c)
    d.push_back({titres[c].Nom, "TLabel", "LigneTitresContacts", colonne(c, c == 0 ? kIdentiteContact : kNumeroContact),
                 {titres[c].Cle, titres[c].Defaut}});
  // Each rank has its own bound source, so a row needs no record of its own to be described: an
  // absent contact shows empty fields.
  for (int32_t rang = 1; rang <= 3; ++rang) {
    const std::string r = RangTexteResp(rang), ligne = "LigneContact" + r;
    const char* table = TABLES_CONTACTS_RESP[rang - 1];
    d.push_back({ligne, "TPanel", p, Empiler(rang == 1 ? 4 : 5).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    TPlacement place = colonne(0, kIdentiteContact);
    place.Height = TPlacement::Reste;
    // A double click opens the entry of the identity, while a single click ends an entry under way
    // elsewhere.
    d.push_back({"LumPanelPersonne" + r, "TLumPanel", ligne, place, {}, {}, clWindow, rang,
                 {{"Alignment", "taLeftJustify"}, {"BevelOuter", "bvLowered"}},
                 {{"OnDblClick", "LumPanelPersonneDblClick"}, {"OnClick", "AnnulerSaisie"}},
                 LierChamp(table, int32_t(TTexteTelephone::Identite))});
    // Tag = rank x 10 + column, so the professional number of contact 3 gives 31;
    // `MaskContactKeyUp` tests the last digit. The field is obtained by adding the column to
    // `Personnel`, which requires the three numbers to follow each other in `TTexteTelephone`.
    for (int32_t c = 0; c < 3; ++c) {
      place = colonne(c + 1, kNumeroContact);
      place.Height = TPlacement::Reste;
      d.push_back({COLONNES_CONTACT_RESP[c] + r, "TMaskEdit", ligne, place, {}, {}, clWindow, rang * 10 + c,
                   {{"EditMask", kMasqueTelephoneResp}}, {{"OnExit", SORTIES_CONTACT_RESP[c]}, {"OnKeyUp", TOUCHES_CONTACT_RESP[c]}},
                   LierChamp(table, int32_t(TTexteTelephone::Personnel) + c, 0, kConvertisseurTelephone)});
    }
  }
}

// Puts the whole window together, with both the persons and the contacts in it; the constructor
// then shows one of the two. The height is that of the persons' mode: 660 + 41 + 5 = 706.
TDescriptionFiche ConstruireDescriptionResp() {
  TDescriptionFiche d = {
      {"FicheAffichageInfosResponsableSaisieIdentite", "TForm", "", Bornes(0, 0, 905, 760), {}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0,
       // As high as the persons, the first mode, and the button bar.
       {{"BorderStyle", "bsDialog"}, {"Position", "poMainFormCenter"}, {"ClientWidth", "897"},
        {"ClientHeight", std::to_string(kHauteurPersonnesResp + kHauteurBasResp + 5)}},
       {{"OnCloseQuery", "FormCloseQuery"}}},
      {"PanelInfosEleveResp", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelBas", "TPanel", "PanelInfosEleveResp", Aligner(alBottom, kHauteurBasResp), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"BtnFermer", "TButton", "PanelBas", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrOk"}, {"Cancel", "True"}}},
      {"PanelEleveResp", "TPanel", "PanelInfosEleveResp", Aligner(alTop, kHauteurPersonnesResp), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
  };
  AjouterPersonneResp(d, 1);
  AjouterPersonneResp(d, 2);
  AjouterContactsResp(d);
  return d;
}

const TDescriptionFiche& DescriptionResp() {
  // Built at the first call and kept for the life of the program, so the reference handed out
  // stays valid for the window and for the registration.
  static const TDescriptionFiche d = ConstruireDescriptionResp();
  return d;
}

// Links the handler names written in the description to methods. Several names lead to one method,
// which tells the persons apart by the sender's Tag. A name used in the description has to appear
// here with the very same spelling.
const TGestionnairesFiche& GestionnairesResp() {
  static const TGestionnairesFiche g = [] {
    TGestionnairesFiche h = {
        {"FormCloseQuery", &TFicheResp::FormCloseQuery},
        {"LumPanelMDP1MouseUp", &TFicheResp::LumPanelMDPMouseUp},
        {"LumPanelMDP2MouseUp", &TFicheResp::LumPanelMDPMouseUp},
        {"p", &TFicheResp::p},
        {"CBCivilite1Change", &TFicheResp::CBCiviliteChange},
        {"CBCivilite2Change", &TFicheResp::CBCiviliteChange},
        {"CBSituation1Change", &TFicheResp::CBSituationChange},
        {"CBSituation2Change", &TFicheResp::CBSituationChange},
        {"CBPays1Change", &TFicheResp::CBPaysChange},
        {"CBPays2Change", &TFicheResp::CBPaysChange},
        {"CBProfessionChange", &TFicheResp::CBProfessionChange},
        {"CBLienParenteChange", &TFicheResp::CBLienParenteChange},
        {"OvcAttachedButtonCBCivilite1Click", &TFicheResp::OvcAttachedButtonCiviliteClick},
        {"OvcAttachedButtonCivilite2Click", &TFicheResp::OvcAttachedButtonCiviliteClick},
        {"OvcAttachedButtonCBSituation1Click", &TFicheResp::OvcAttachedButtonSituationClick},
        {"OvcAttachedButtonCBSituation2Click", &TFicheResp::OvcAttachedButtonSituationClick},
        {"OvcAttachedCBProfessionClick", &TFicheResp::OvcAttachedCBProfessionClick},
        {"OvcAttachedCBLienDeParenteClick", &TFicheResp::OvcAttachedCBLienDeParenteClick},
        {"BtnNationalite1Click", &TFicheResp::BtnNationaliteClick},
        {"BtnNationalite2Click", &TFicheResp::BtnNationaliteClick},
        {"CheckBoxDestinataireClick", &TFicheResp::CheckBoxDestinataireClick},
        {"CheckBoxDestCourrierClick", &TFicheResp::CheckBoxDestCourrierClick},
        {"CheckBoxSMSRespClick", &TFicheResp::CheckBoxSMSRespClick},
        {"CheckBoxEmailClick", &TFicheResp::CheckBoxEmailClick},
        {"CBDEmailProfClick", &TFicheResp::CBDEmailProfClick},
        {"LumPanelPersonneDblClick", &TFicheResp::LumPanelPersonneDblClick},
        {"AnnulerSaisie", &TFicheResp::AnnulerSaisie},
        {"CheckBoxSMSContactPersoMouseUp", &TFicheResp::CheckBoxSMSContactPersoMouseUp},
        {"CheckBoxSMSContactProMouseUp", &TFicheResp::CheckBoxSMSContactProMouseUp},
    };
    // Two names per text field, one per numeric field, in step with the choice of `gestionnaire`
    // in `AjouterPersonneResp`.
    for (int32_t champ = 0; champ < NombreChampsPanneauResp; ++champ)
      for (int32_t i = 0; i < (champ >= ChampACharge ? 1 : 2); ++i)
        h.push_back({std::string(CHAMPS_PANNEAU_RESP[champ].Noms[i]) + "MouseUp", &TFicheResp::LumPanelChampMouseUp});
    // Each of the six edits has its own exit and key names, all leading to the same two methods.
    for (const TTelephoneResp& t : TELEPHONES_RESP)
      for (const char* nom : t.Noms) {
        h.push_back({std::string(nom) + "Exit", &TFicheResp::MaskTelephoneExit});
        h.push_back({std::string(nom) + "KeyUp", &TFicheResp::MaskTelephoneKeyUp});
      }
    for (int32_t colonne = 0; colonne < 3; ++colonne) {
      h.push_back({SORTIES_CONTACT_RESP[colonne], &TFicheResp::MaskContactExit});
      h.push_back({TOUCHES_CONTACT_RESP[colonne], &TFicheResp::MaskContactKeyUp});
    }
    return h;
  }();
  return g;
}

void InformerResp(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}
// Said when a field that needs a guardian record is clicked and the student has none.
void InformerSansResponsable() {
  InformerResp("EcnAffInfosEleveRespAucunResponsable", "Cet \xE9l\xE8ve n'a pas de responsable.");
}

// The rectangle is relative to the panel's parent, its row. The entries are therefore opened on
// `panel->Parent()` and not on the window.
TRect RectPanneauResp(const TControl* c) { return Bounds(c->Left(), c->Top(), c->Width(), c->Height()); }

// True while the window is open, in either mode; see `SaisirResponsablesEnMode`.
bool FicheRespMontree = false;

}  // namespace

// ---------------------------------------------------------------- the window

TFicheAffichageInfosResponsableSaisieIdentite::TFicheAffichageInfosResponsableSaisieIdentite(TComponent* AOwner,
                                                                                             int32_t mode)
    : TForm(AOwner), Mode(mode) {
  // Raised while the controls are created, so that a change event fired by the building is not
  // stored as an entry.
  Remplissage = true;
  ConstruireFiche(*this, DescriptionResp(), GestionnairesResp());
  // Source of the fields of each person, for reading; it has no writing function because
  // `SaisirChamp` and `MaskTelephoneExit` store them, along with the consents and marks that
  // depend on them.
  for (int32_t rang = 1; rang <= 2; ++rang)
    DefinirSourceChamps(*this, TABLES_PERSONNES_RESP[rang - 1],
                        {[this, rang](int32_t champ, TGenreValeurChamp genre, TValeurChamp& v) {
                           // Each read starts by making the student and the guardian record
                           // current again, so a field shows this student's data even if the
                           // tables have moved. False means there is no value to show.
                           if (!PositionnerEleve() || !LireResponsable()) return false;
                           const auto* p = reinterpret_cast<const uint8_t*>(&PersonneResponsable(ResponsableCourant(), rang));
                           // From 100 up the field is a telephone; it is taken off
                           // `TELEPHONES_RESP` before the panels' table is indexed.
                           if (champ >= kChampTelephoneResp) {
                             v = LireTexteCourt(p + TELEPHONES_RESP[champ - kChampTelephoneResp].Offset, kCapaciteTelephoneResp);
                             return true;
                           }
                           const TChampPanneauResp& c = CHAMPS_PANNEAU_RESP[champ];
                           // The kind asked for must agree with the field: text asked of a number,
                           // or the reverse, returns false.
                           if (genre == TGenreValeurChamp::Texte) {
                             v = LireTexteCourt(p + c.Offset, c.Capacite);
                             return c.Capacite != 0;
                           }
                           int32_t n = 0;
                           std::memcpy(&n, p + c.Offset, sizeof n);
                           v = int64_t(n);
                           return c.Capacite == 0;
                         },
                         nullptr});
  // Source of the contacts, for reading and writing, since a contact's field has no effect on any
  // other.
  for (uint32_t rang = 1; rang <= 3; ++rang)
    DefinirSourceChamps(*this, TABLES_CONTACTS_RESP[rang - 1],
                        {[rang, this](int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
                           // Checked before the value is emptied: without a student or a table the
                           // read fails, while a missing contact succeeds with an empty text.
                           if (!PositionnerEleve() || !TableTelephone().Xi()) return false;
                           v = std::string();   // no contact of that rank yet: its fields are empty
                           if (!PositionnerTelephoneEleveCourant(rang)) return true;
                           const TArticleTelephone& t = TelephoneCourant();
                           const TTexteTelephone quoi = TTexteTelephone(champ);
                           v = quoi == TTexteTelephone::Identite       ? t.Identite.Lire()
                               : quoi == TTexteTelephone::Personnel     ? t.Personnel.Lire()
                               : quoi == TTexteTelephone::Professionnel ? t.Professionnel.Lire()
                                                                        : t.Portable.Lire();
                           return true;
                         },
                         [rang, this](int32_t champ, uint16_t, const TValeurChamp& v) {
                           // The student has to be current here too, because the contact is sought
                           // by rank among the current student's.
                           if (!PositionnerEleve() || !TableTelephone().Xi()) return false;
                           const std::string& texte = std::get<std::string>(v);
                           if (PositionnerTelephoneEleveCourant(rang))
                             return ModifierTexteTelephoneCourant(TTexteTelephone(champ), texte);
                           // The first field entered creates the contact of that rank.
                           std::string textes[4];
                           // The field number is used as an index, so the order of
                           // `TTexteTelephone` has to be that of the texts `CreerTelephone` takes.
                           // The three others stay empty.
                           textes[size_t(champ)] = texte;
                           return CreerTelephone(Eleve, rang, textes[0], textes[1], textes[2], textes[3]);
                         }});
  // From here on the controls are looked up by the names of the description and kept as plain
  // pointers, which remain the window's property.
  PanelEleveResp = &ControleFiche<TPanel>(*this, "PanelEleveResp");
  PanelEleveContact = &ControleFiche<TPanel>(*this, "PanelEleveContact");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  for (int32_t rang = 1; rang <= 2; ++rang) {
    TControlesPersonne& c = personnes_[size_t(rang - 1)];
    const std::string r = RangTexteResp(rang);
    // Pushed in the table's order, so `Panneaux[ChampEmailResp]` is the e-mail panel.
    for (const TChampPanneauResp& champ : CHAMPS_PANNEAU_RESP)
      c.Panneaux.push_back(&ControleFiche<TLumPanel>(*this, champ.Noms[rang - 1]));
    c.MotDePasse = &ControleFiche<TLumPanel>(*this, "LumPanelMDP" + r);
    c.Identifiant = &ControleFiche<TLumPanel>(*this, "LumPanelIdentifiant" + r);
    c.Civilite = &ControleFiche<TComboBox>(*this, "CBCivilite" + r);
    c.Pays = &ControleFiche<TComboBox>(*this, "CBPays" + r);
    c.Situation = &ControleFiche<TComboBox>(*this, "CBSituation" + r);
    c.Profession = &ControleFiche<TComboBox>(*this, "CBProfession" + r);
    c.LienParente = &ControleFiche<TComboBox>(*this, "CBLienParente" + r);
    c.Fixe = &ControleFiche<TMaskEdit>(*this, TELEPHONES_RESP[TelFixeResp].Noms[rang - 1]);
    c.Portable = &ControleFiche<TMaskEdit>(*this, TELEPHONES_RESP[TelPortableResp].Noms[rang - 1]);
    c.Bureau = &ControleFiche<TMaskEdit>(*this, TELEPHONES_RESP[TelBureauResp].Noms[rang - 1]);
    c.Email = &ControleFiche<TCheckBox>(*this, "CheckBoxEmail" + r);
    c.EmailProf = &ControleFiche<TCheckBox>(*this, "CBDEmailProf" + r);
    c.SMS = &ControleFiche<TCheckBox>(*this, "CheckBoxSMSResp" + r);
    c.Destinataire = &ControleFiche<TCheckBox>(*this, "CheckBoxDestinataire" + r);
    c.DestCourrier = &ControleFiche<TCheckBox>(*this, "CheckBoxDestCourrier" + r);
    c.LienDeParente = &ControleFiche<TLabel>(*this, "LabelLienDeParente" + r);
    // The attached buttons are grouped because they are treated alike: shown or hidden together
    // according to `AutresChamps`.
    for (const std::string& bouton :
         {std::string(rang == 1 ? "OvcAttachedButtonCBCivilite1" : "OvcAttachedButtonCivilite2"), "BtnNationalite" + r,
          "OvcAttachedCBLienParente" + r, "OvcAttachedButtonCBSituation" + r, "OvcAttachedCBProfession" + r})
      c.Boutons.push_back(&ControleFiche<TControl>(*this, bouton));
  }
  for (int32_t rang = 1; rang <= 3; ++rang) {
    TControlesContact& c = contacts_[size_t(rang - 1)];
    c.Identite = &ControleFiche<TLumPanel>(*this, "LumPanelPersonne" + RangTexteResp(rang));
    for (size_t colonne = 0; colonne < 3; ++colonne)
      c.Numeros[colonne] = &ControleFiche<TMaskEdit>(*this, COLONNES_CONTACT_RESP[colonne] + RangTexteResp(rang));
  }
  // Mode 0 shows the persons, mode 1 the contacts; the window is as high as what it shows.
  const int32_t hauteur = (mode == 0 ? kHauteurPersonnesResp : kHauteurContactsResp) + kHauteurBasResp + 5;
  // The height is 706 for the persons and 132 + 41 + 5 = 178 for the contacts.
  AppliquerVarianteFiche(*this, {{"PanelEleveResp", "TPanel", {{"Visible", mode == 0 ? "True" : "False"}}},
                                 {"PanelEleveContact", "TPanel", {{"Visible", mode == 1 ? "True" : "False"}}},
                                 {"", "TForm", {{"ClientHeight", std::to_string(hauteur)}}}});
  // Lowered before the first display, which raises the flag again for its own duration.
  Remplissage = false;
  // The first student selected, else the current one, else 0 for none. It is settled once here:
  // moving the student table later does not change whose data the window edits.
  Eleve = ListesAnnexes[5].Selection.nombre > 0 ? ListesAnnexes[5].Selection.valeurs[0]
          : TableEleve().Xi()                   ? TableEleve().NumeroCourant()
                                                : 0;
  ActualiserEtatSaisieResponsables();
}

// 3 selected gives 3; no selection but a current student gives 1; neither gives 0. The displays of
// a single person depend on exactly 1.
int32_t TFicheAffichageInfosResponsableSaisieIdentite::NombreSelectionnes() const {
  return std::max<int32_t>(int32_t(ListesAnnexes[5].Selection.nombre), Eleve != 0 ? 1 : 0);
}

// The students a box acts on. The selection is used from two students up; below that the window's
// own student stands for it, and the list is empty without one.
std::vector<uint32_t> TFicheAffichageInfosResponsableSaisieIdentite::ElevesConcernes() const {
  const TListeNumeros& s = ListesAnnexes[5].Selection;
  if (s.nombre > 1) return std::vector<uint32_t>(s.valeurs, s.valeurs + s.nombre);
  return Eleve != 0 ? std::vector<uint32_t>{Eleve} : std::vector<uint32_t>{};
}

// Reads the student again and makes it current. Handlers call it first because `EleveCourant()`
// means the shared current record, which lists and messages may have moved. Although const, it
// does move the table.
bool TFicheAffichageInfosResponsableSaisieIdentite::PositionnerEleve() const {
  return Eleve != 0 && TableEleve().Xi() && LireArticleXi(TableEleve().Xi(), Eleve);
}

// Leaves the student current. The order of the tests matters: `EleveCourant()` is meaningful after
// the positioning alone, and 0 means the student has no guardian record.
bool TFicheAffichageInfosResponsableSaisieIdentite::AvecResponsable() const {
  return PositionnerEleve() && EleveCourant().Responsables != 0 && TableResponsable().Xi() &&
         TableResponsable().Existe(EleveCourant().Responsables);
}

// Loads the student's guardian record into the shared buffer. On failure the buffer is blanked, so
// that a handler which goes on to fill one field and write creates a clean record and does not
// copy another family's data.
bool TFicheAffichageInfosResponsableSaisieIdentite::LireResponsable() {
  if (AvecResponsable() && LireArticleXi(TableResponsable().Xi(), EleveCourant().Responsables)) return true;
  InitialiserArticleResponsable(ResponsableCourant());
  return false;
}

// Stores the guardian buffer for the student. The student is made current again first, and without
// it nothing is written.
void TFicheAffichageInfosResponsableSaisieIdentite::Ecrire() {
  if (PositionnerEleve()) EnregistrerResponsableEleve();
}

// Refills every combo of both persons. The selections have to be set again afterwards by
// `AfficherPersonne`, as the callers do for a single student.
void TFicheAffichageInfosResponsableSaisieIdentite::RemplirCombos() {
  // The change handlers return at once while the flag is up; otherwise filling a combo could store
  // a value the user never chose.
  TGardeDrapeau garde(Remplissage);
  for (TControlesPersonne& c : personnes_) {
    TUtilitaireAffichageCivilite::Remplir(*c.Civilite);
    TUtilitaireAffichageSituation::Remplir(*c.Situation);
    TUtilitaireAffichageProfession::Remplir(*c.Profession);
    TUtilitaireAffichagePays::Remplir(*c.Pays);
    TUtilitaireAffichageLienParente::Remplir(*c.LienParente);
  }
}

// The way the program sets a box: the flag keeps the click handler from storing it. The box is
// also noted or forgotten as greyed.
void TFicheAffichageInfosResponsableSaisieIdentite::MontrerCase(TCheckBox* c, TCheckBoxState etat) {
  TGardeDrapeau garde(Remplissage);
  c->SetState(etat);
  // Removed first in every case, so a box greyed twice in a row appears once in the list.
  // `AppliquerCase` needs this note, because by the time it runs the click has already changed the
  // state.
  std::erase(grisees_, c);
  if (etat == cbGrayed) grisees_.push_back(c);
}

// Refreshes the stars alone, without touching the person's other fields.
void TFicheAffichageInfosResponsableSaisieIdentite::AfficherMotDePasse(int32_t rang) {
  TTableDomaine::TPosition position(TableResponsable());
  const bool avec = LireResponsable();
  personnes_[size_t(rang - 1)].MotDePasse->SetCaption(
      avec ? TexteMotDePasseAffiche(PersonneResponsable(ResponsableCourant(), rang)) : std::string());
}

// Shows one person from the stored record. It is called again after an entry, so what appears is
// what the base holds and not what was typed.
void TFicheAffichageInfosResponsableSaisieIdentite::AfficherPersonne(int32_t rang) {
  TGardeDrapeau garde(Remplissage);
  TTableDomaine::TPosition position(TableResponsable());
  // Without a record the fields stay as they are; `ActualiserSaisieResponsables` has emptied them
  // beforehand.
  if (!LireResponsable()) return;
  // The mark that there is no second guardian is held by the first person. Handlers that fill
  // person 2 clear it, failing which their entry would not be shown.
  if (rang == 2 && ResponsableCourant().Personnes[0].SansSecondResponsable != 0) return;
  const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
  TControlesPersonne& c = personnes_[size_t(rang - 1)];
  // The bound panels and telephones are filled through the source, which reads the same record
  // into the same buffer; `p` still designates this person afterwards.
  AfficherChampsLies(*this, TABLES_PERSONNES_RESP[rang - 1]);
  // A text set by the program is not an edit by the user.
  for (TMaskEdit* m : {c.Fixe, c.Portable, c.Bureau}) m->Modified = false;
  c.MotDePasse->SetCaption(TexteMotDePasseAffiche(p));
  // The login is stored coded. That of person 2 is shown once the person has a name.
  c.Identifiant->SetCaption(rang == 1 || !p.Nom.Lire().empty()
                                ? TexteBaseVersEcran(TCustomCodage::DecoderTexte(p.Identifiant.Lire()))
                                : std::string());
  // Each combo is set from the record number the person holds.
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(p.Civilite, *c.Civilite);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(p.Situation, *c.Situation);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(p.Profession, *c.Profession);
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(p.Pays, *c.Pays);
  // The family link belongs to the student's record, not to the guardians', hence the student read
  // here and one link field per rank. Its label ends with the student's first name.
  if (PositionnerEleve()) {
    TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(
        rang == 1 ? EleveCourant().LienParente1 : EleveCourant().LienParente2, *c.LienParente);
    c.LienDeParente->SetCaption(
        TexteBaseVersEcran(TraduireCleOuDefaut("EcnAffInfosEleveRespLienParente", "Lien avec") + " " +
                      EleveCourant().Prenom.Lire()));
  }
  // The five boxes go through `MontrerCase`, so showing them does not trigger their click
  // handlers.
  MontrerCase(c.Email, p.AccepteEMailAdministration != 0 ? cbChecked : cbUnchecked);
  MontrerCase(c.EmailProf, p.AutEmailProf != 0 ? cbChecked : cbUnchecked);
  MontrerCase(c.SMS, p.DestinataireSMS != 0 ? cbChecked : cbUnchecked);
  MontrerCase(c.Destinataire, p.DestinataireBulletin != 0 ? cbChecked : cbUnchecked);
  MontrerCase(c.DestCourrier, p.DestinataireCourrier != 0 ? cbChecked : cbUnchecked);
}

// Shows the three ranks, including the empty ones, whose fields the source returns as empty texts.
void TFicheAffichageInfosResponsableSaisieIdentite::AfficherContacts() {
  TGardeDrapeau garde(Remplissage);
  if (!PositionnerEleve() || !TableTelephone().Xi()) return;
  TTableDomaine::TPosition position(TableTelephone());
  for (int32_t rang = 1; rang <= 3; ++rang) {
    AfficherChampsLies(*this, TABLES_CONTACTS_RESP[rang - 1]);
    // Without this reset, leaving a field that was merely displayed would store it again.
    for (TMaskEdit* m : contacts_[size_t(rang - 1)].Numeros) m->Modified = false;
  }
}

namespace {
// The state all the students' person `rang` share for a flag, greyed when they differ; a student
// without a guardian record counts as unticked.
TCheckBoxState EtatCommunResp(const std::vector<uint32_t>& eleves, int32_t rang, uint8_t TPersonneResponsable::*champ) {
  // Both tables are walked through below, so their positions are held by guards for the length of
  // the count.
  TTableDomaine::TPosition eleve(TableEleve()), responsable(TableResponsable());
  // Out of three students, 3 ticked gives ticked, 0 gives unticked, 1 or 2 gives greyed. A student
  // who cannot be read still counts in the total, and an empty list gives unticked.
  int32_t coches = 0;
  for (uint32_t e : eleves) {
    if (!LireArticleXi(TableEleve().Xi(), e)) continue;
    const uint32_t r = EleveCourant().Responsables;
    if (r != 0 && TableResponsable().Xi() && LireArticleXi(TableResponsable().Xi(), r) &&
        PersonneResponsable(ResponsableCourant(), rang).*champ != 0)
      ++coches;
  }
  return coches == 0 ? cbUnchecked : coches == int32_t(eleves.size()) ? cbChecked : cbGrayed;
}
}  // namespace

// Empties every field, then gives the recipient and SMS boxes the state the selected students
// share. It is the whole display when several students are selected, and the starting point for a
// single one.
void TFicheAffichageInfosResponsableSaisieIdentite::ViderSaisieResponsables() {
  TGardeDrapeau garde(Remplissage);
  for (TControlesPersonne& c : personnes_) {
    for (TLumPanel* p : c.Panneaux) p->SetCaption("");
    c.MotDePasse->SetCaption("");
    c.Identifiant->SetCaption("");
    for (TMaskEdit* m : {c.Fixe, c.Portable, c.Bureau}) m->SetText("");
    // -1 leaves the combo with nothing selected.
    for (TComboBox* b : {c.Civilite, c.Pays, c.Situation, c.Profession, c.LienParente}) b->SetItemIndex(-1);
    MontrerCase(c.Email, cbUnchecked);
    MontrerCase(c.EmailProf, cbUnchecked);
  }
  for (TControlesContact& c : contacts_) {
    c.Identite->SetCaption("");
    for (TMaskEdit* m : c.Numeros) m->SetText("");
  }
  // With one student or none the boxes are merely unticked here; `AfficherPersonne` sets them next
  // when there is a record.
  const std::vector<uint32_t> eleves = ElevesConcernes();
  for (int32_t rang = 1; rang <= 2; ++rang) {
    TControlesPersonne& c = personnes_[size_t(rang - 1)];
    const bool plusieurs = eleves.size() > 1;
    MontrerCase(c.Destinataire,
                plusieurs ? EtatCommunResp(eleves, rang, &TPersonneResponsable::DestinataireBulletin) : cbUnchecked);
    MontrerCase(c.DestCourrier,
                plusieurs ? EtatCommunResp(eleves, rang, &TPersonneResponsable::DestinataireCourrier) : cbUnchecked);
    MontrerCase(c.SMS, plusieurs ? EtatCommunResp(eleves, rang, &TPersonneResponsable::DestinataireSMS) : cbUnchecked);
  }
}

// The order counts: emptying first removes what an absent record would not overwrite, and the
// combos must have their items before a person's values are selected in them.
void TFicheAffichageInfosResponsableSaisieIdentite::ActualiserSaisieResponsables() {
  ViderSaisieResponsables();
  RemplirCombos();
  // Several students share no single identity to show, and none has nothing to show.
  if (NombreSelectionnes() != 1) return;
  AfficherPersonne(1);
  AfficherPersonne(2);
  AfficherContacts();
}

// Brings the whole window in line with the base: title, contents, then what may be entered. Called
// at opening, when a record is created, and when an e-mail changes.
void TFicheAffichageInfosResponsableSaisieIdentite::ActualiserEtatSaisieResponsables() {
  TGardeDrapeau garde(Remplissage);
  TTableDomaine::TPosition position(TableEleve());
  TFaitsSaisieResponsables f;
  f.Selectionnes = NombreSelectionnes();
  f.Droit = AvecDroitModifFicheEleve();
  // The test on information concerns the current student, so the positioning comes first in the
  // expression.
  f.AvecInformation = PositionnerEleve() && !EstEleveSansInformation();
  f.AvecResponsable = AvecResponsable();
  SetCaption(TexteBaseVersEcran(TitreSaisieResponsables(Mode, f.Selectionnes, f.AvecInformation,
                                                   f.AvecInformation ? DonnerNomEleve(3) : std::string())));
  // Must come before the next loop, which reads the e-mail and the mobile from the controls just
  // filled.
  ActualiserSaisieResponsables();
  for (size_t i = 0; i < 2; ++i) {
    f.AvecEmail[i] = !personnes_[i].Panneaux[ChampEmailResp]->Caption().empty();
    f.AvecPortable[i] = !personnes_[i].Portable->Text().empty();
  }
  const TEtatSaisieResponsables e = CalculerEtatSaisieResponsables(f);
  PanelEleveResp->SetEnabled(e.PanneauPersonnes);
  for (int32_t rang = 1; rang <= 2; ++rang) {
    TControlesPersonne& c = personnes_[size_t(rang - 1)];
    for (TControl* champ : std::initializer_list<TControl*>{
             c.MotDePasse, c.Identifiant, c.Civilite, c.Pays, c.Situation, c.Profession, c.LienParente, c.Fixe,
             c.Portable, c.Bureau})
      champ->SetEnabled(e.AutresChamps);
    // Each panel follows `AutresChamps` except the name of person 1, which stays open without a
    // record since it is what creates one.
    for (size_t champ = 0; champ < c.Panneaux.size(); ++champ)
      c.Panneaux[champ]->SetEnabled(rang == 1 && champ == ChampNomResp ? e.NomPremier : e.AutresChamps);
    // Hidden rather than disabled, unlike the fields.
    for (TControl* b : c.Boutons) b->SetVisible(e.AutresChamps);
    c.Email->SetEnabled(e.CasesEmail[size_t(rang - 1)]);
    c.EmailProf->SetEnabled(e.CasesEmail[size_t(rang - 1)]);
    c.SMS->SetEnabled(e.CasesSMS[size_t(rang - 1)]);
    c.Destinataire->SetEnabled(e.CasesDestinataires);
    c.DestCourrier->SetEnabled(e.CasesDestinataires);
    // The masked edits get the color of the window's background when closed to entry.
    for (TMaskEdit* m : {c.Fixe, c.Portable, c.Bureau}) m->SetColor(e.AutresChamps ? clWindow : clBtnFace);
  }
  // A contact depends on the student and not on the guardians, so its fields need no guardian
  // record: they follow the same condition as the first name of the chain.
  for (TControlesContact& c : contacts_) {
    c.Identite->SetEnabled(e.NomPremier);
    for (TMaskEdit* m : c.Numeros) {
      m->SetEnabled(e.NomPremier);
      m->SetColor(e.NomPremier ? clWindow : clBtnFace);
    }
  }
}

// ---- in-place entries of the persons

void TFicheAffichageInfosResponsableSaisieIdentite::LumPanelChampMouseUp(TComponent* Sender, TMouseButton, TShiftState,
                                                                         int32_t, int32_t) {
  const auto* panel = dynamic_cast<TLumPanel*>(Sender);
  if (panel == nullptr) return;
  // Undoes the Tag of the description: 207 gives person 2 and field 7, the town.
  SaisirChamp(int32_t(panel->Tag / 100), int32_t(panel->Tag % 100));
}

// Enters one field of a person in place, stores it if it changed, then moves on to the next field
// of the chain. A number is handled like a text up to the writing; `Capacite` equal to 0 is what
// separates them.
void TFicheAffichageInfosResponsableSaisieIdentite::SaisirChamp(int32_t rang, int32_t champ) {
  // A true result stops here, leaving the entry under way as it is.
  if (TerminerSaisieEnCours(false)) return;
  if (rang < 1 || rang > 2 || champ < 0 || champ >= NombreChampsPanneauResp || !PositionnerEleve()) return;
  const TChampPanneauResp& c = CHAMPS_PANNEAU_RESP[champ];
  const bool avec = LireResponsable();
  // Only the first person's name works without a record: it creates one.
  if (!avec && !(rang == 1 && champ == ChampNomResp)) {
    // The child counts explain why nothing opens; the text fields simply do not open.
    if (c.Capacite == 0) InformerSansResponsable();
    return;
  }
  TLumPanel* panel = personnes_[size_t(rang - 1)].Panneaux[size_t(champ)];
  std::string texte;
  // The starting text comes from the bound source. Without a record it stays empty, which is the
  // case of a first name being created.
  if (avec && !LireChampLie(*this, *panel, texte)) return;
  // Kept in the base's encoding, so the comparison after the entry is made between two
  // Windows-1252 texts.
  const std::string stocke = TexteEcranVersBase(texte);
  TypeToucheDeValidation touche = tvAucune;
  const bool valide =
      c.Capacite == 0
          ? SaisirNombreDansRect(panel->Parent(), nftLongInt, RectPanneauResp(panel), "9999", false, true, false,
                                 ValiderParRetourOuTabulation, touche, texte, false)
          : SaisirTexteDansRect(panel->Parent(), TypeDonneeTexte, RectPanneauResp(panel), c.Longueur, true, false, false,
                                ValiderParRetourOuTabulation, touche, texte);
  // A cancelled entry neither stores anything nor goes on to the next field.
  if (!valide || (EtatSaisie & esAnnule) != 0) return;
  std::string nouveau = TexteEcranVersBase(texte);
  // Leading spaces are removed from a name; a name made of spaces becomes empty.
  if (champ == ChampNomResp) nouveau.erase(0, nouveau.find_first_not_of(' ') == std::string::npos
                                                 ? nouveau.size()
                                                 : nouveau.find_first_not_of(' '));
  // An empty first name stores nothing and goes no further; an empty number is abandoned.
  if ((rang == 1 && champ == ChampNomResp && nouveau.empty()) || (c.Capacite == 0 && nouveau.empty())) return;
  // An unchanged text is not written, yet the chain below still goes on: Enter can be used to walk
  // through the fields.
  if (nouveau != stocke) {
    // The user has been acting since the first read, so the student and the record are read again
    // before the buffer is changed and written back whole.
    PositionnerEleve();
    LireResponsable();
    TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
    // Has to run before `EcrireChampResp`: it compares with the address still in the buffer to
    // settle the consents.
    if (champ == ChampEmailResp) AppliquerEmailResponsable(p, nouveau);
    // The second person gets a login the first time a name is given. The test reads the old name,
    // so it too comes before the writing of the field.
    if (rang == 2 && champ == ChampNomResp && p.Nom.Lire().empty() && !nouveau.empty()) {
      std::string identifiant;
      {
        // Building a login may move the guardian table; the guard holds its position for the
        // length of that call.
        TTableDomaine::TPosition position(TableResponsable());
        identifiant = ConstruireIdentifiantResponsable(nouveau, "");
      }
      p.Identifiant.Ecrire(identifiant);
    }
    EcrireChampResp(c, p, nouveau);
    // Any field entered for person 2 means that there is one.
    if (rang == 2) ResponsableCourant().Personnes[0].SansSecondResponsable = 0;
    Ecrire();
    // A record that has just been created opens all the other fields, so the whole state is
    // computed again; otherwise showing the person is enough.
    if (!avec) ActualiserEtatSaisieResponsables();
    else AfficherPersonne(rang);
    // Having an address or not decides whether the two e-mail boxes may be ticked.
    if (champ == ChampEmailResp) ActualiserEtatSaisieResponsables();
  }
  // The chain continues after Enter or Tab, not when the entry was ended by something outside it,
  // such as a click elsewhere.
  const bool parTouche = (EtatSaisie & esFinExterieure) == 0 && (touche == tvRetour || touche == tvTabulationAvant);
  // Calls itself for the next field, so validating the name can lead down to the e-mail in nine
  // nested entries, the chain having no loop.
  if (parTouche && c.Suivant >= 0) SaisirChamp(rang, c.Suivant);
  // The prefix goes on to the mobile number, a masked field that takes the focus.
  TMaskEdit* portable = personnes_[size_t(rang - 1)].Portable;
  if (parTouche && champ == ChampIndicatifResp && portable->CanFocus()) portable->SetFocus();
}

// Enters a new password for the person of the panel's Tag. What is stored goes through
// `MotDePasseResponsableSaisi` and is then coded.
void TFicheAffichageInfosResponsableSaisieIdentite::LumPanelMDPMouseUp(TComponent* Sender, TMouseButton, TShiftState,
                                                                       int32_t, int32_t) {
  if (TerminerSaisieEnCours(false)) return;
  const auto* panel = dynamic_cast<TLumPanel*>(Sender);
  if (panel == nullptr || !PositionnerEleve()) return;
  const int32_t rang = panel->Tag == 2 ? 2 : 1;
  if (!LireResponsable()) return InformerSansResponsable();
  // The entry never starts with the stored password; a person without one is offered a drawn one.
  const bool sansMotDePasse = TexteMotDePasseAffiche(PersonneResponsable(ResponsableCourant(), rang)).empty();
  std::string texte = sansMotDePasse ? GenererMotDePasseResponsable() : std::string();
  TypeToucheDeValidation touche = tvAucune;
  const bool valide = SaisirTexteDansRect(panel->Parent(), TypeDonneeTexte, RectPanneauResp(panel), 12, true, false, false,
                                          ValiderParRetourOuTabulation, touche, texte);
  // Cancelled or empty: the stored password is kept and the panel shows its stars again. A
  // proposed password is thus lost unless it is validated.
  if (!valide || (EtatSaisie & esAnnule) != 0 || texte.empty()) return AfficherMotDePasse(rang);
  std::string motDePasse;
  // The text is converted first, so an accented letter counts as one character toward the six.
  if (!MotDePasseResponsableSaisi(TexteEcranVersBase(texte), motDePasse)) {
    InformerResp("EcnResponsableMotDePasseTropCours", "Le mot de passe doit comporter au moins 6 caract\xE8res.");
    return AfficherMotDePasse(rang);
  }
  // The record is read again after the entry, and `motDePasse` is by now trimmed and in upper
  // case.
  if (PositionnerEleve() && LireResponsable()) ModifierMotDePasseResponsable(rang, TMotDePasse::CoderTexte(motDePasse), false);
  AfficherMotDePasse(rang);
}

// Enters the login of the person, starting from the one in place, which unlike the password is
// shown in clear.
void TFicheAffichageInfosResponsableSaisieIdentite::p(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  if (TerminerSaisieEnCours(false)) return;
  auto* panel = dynamic_cast<TLumPanel*>(Sender);
  if (panel == nullptr || !PositionnerEleve()) return;
  const int32_t rang = panel->Tag == 2 ? 2 : 1;
  if (!LireResponsable()) return InformerSansResponsable();
  std::string code = PersonneResponsable(ResponsableCourant(), rang).Identifiant.Lire();
  std::string texte = TCustomCodage::DecoderTexte(code);
  // A person without a login is offered a generated one; it is not stored unless the entry is
  // validated.
  if (texte.empty()) texte = TCustomCodage::DecoderTexte(GenererIdentifiantAleatoireResponsable());
  texte = TexteBaseVersEcran(texte);
  TypeToucheDeValidation touche = tvAucune;
  const bool valide = SaisirTexteDansRect(panel->Parent(), TypeDonneeTexte, RectPanneauResp(panel), 32, true, false, false,
                                          ValiderParRetourOuTabulation, touche, texte);
  // An empty text is treated as a cancellation, so a login cannot be removed here.
  if (!valide || (EtatSaisie & esAnnule) != 0 || texte.empty()) return;
  if (!EstIdentifiantResponsableAssezLong(texte)) {
    Bip();
    return InformerResp("KorProfesseurLoginTropPetit", "L'identifiant doit comporter au moins 5 caract\xE8res.");
  }
  // The record is read again, then the change is tried; a refusal is reported and leaves the
  // former login on the panel.
  if (!PositionnerEleve() || !LireResponsable() || !ModifierIdentifiantClairResponsable(TexteEcranVersBase(texte), rang)) {
    Bip();
    return InformerResp("KorProfesseurLoginDejaExistant", "Cet identifiant est d\xE9j\xE0 utilis\xE9.");
  }
  // Updated last, once the base has accepted the login.
  panel->SetCaption(texte);
}

// ---- telephones of the persons

void TFicheAffichageInfosResponsableSaisieIdentite::MaskTelephoneExit(TComponent* Sender) {
  // Stores a telephone of a person on leaving the edit, or when `MaskTelephoneKeyUp` asks for it,
  // and shows the number back in the form its mask expects.
  auto* masque = dynamic_cast<TMaskEdit*>(Sender);
  if (masque == nullptr || Remplissage || !PositionnerEleve()) return;
  // Undoes the Tag: 22 gives person 2 and telephone 2, the office.
  const int32_t rang = int32_t(masque->Tag / 10), genre = int32_t(masque->Tag % 10);
  if (rang < 1 || rang > 2 || genre < 0 || genre > 2) return;
  // The result is not needed: without a record the buffer is blank, and the write below starts
  // from it.
  LireResponsable();
  TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
  // The number is stored without its spaces; they belong to the display.
  const std::string numero = SupprimerEspacesNumero(TexteEcranVersBase(masque->Text()));
  EcrireTexteCourt(reinterpret_cast<uint8_t*>(&p) + TELEPHONES_RESP[genre].Offset, kCapaciteTelephoneResp, numero);
  // The SMS flag goes with the mobile number in the record, and the box is brought to the same
  // state further down.
  if (genre == TelPortableResp) p.DestinataireSMS = numero.empty() ? 0 : 1;
  if (rang == 2) ResponsableCourant().Personnes[0].SansSecondResponsable = 0;
  Ecrire();
  // Setting the text and the box below must not come back as entries.
  TGardeDrapeau garde(Remplissage);
  masque->SetText(TexteBaseVersEcran(PreparerNumeroPourMasque(numero)));
  masque->Modified = false;
  if (genre == TelPortableResp) {
    TControlesPersonne& c = personnes_[size_t(rang - 1)];
    // The right is asked again because this path does not go through
    // `CalculerEtatSaisieResponsables`.
    c.SMS->SetEnabled(AvecDroitModifFicheEleve() && !numero.empty());
    MontrerCase(c.SMS, numero.empty() ? cbUnchecked : cbChecked);
  }
  if (genre != TelBureauResp || rang == 2) AfficherMotDePasse(rang);
}

void TFicheAffichageInfosResponsableSaisieIdentite::MaskTelephoneKeyUp(TComponent* Sender, uint16_t& Key, TShiftState) {
  auto* masque = dynamic_cast<TMaskEdit*>(Sender);
  if (masque == nullptr) return;
  const int32_t rang = int32_t(masque->Tag / 10), genre = int32_t(masque->Tag % 10);
  // The Control key validates as well, except in the mobile of person 2.
  const bool ctrl = Key == VK_CONTROL && !(rang == 2 && genre == TelPortableResp);
  if (Key != VK_RETURN && Key != VK_ESCAPE && !ctrl) return;
  // Stores before moving the focus, so the number is written even if the next control cannot take
  // it.
  MaskTelephoneExit(Sender);
  TControlesPersonne& c = personnes_[size_t(rang == 2 ? 1 : 0)];
  // The path followed is landline, prefix, office number, login; from the mobile it goes to the
  // office number. Where the login panel is hidden, the situation combo takes its place.
  TWinControl* suivant = genre == TelFixeResp      ? static_cast<TWinControl*>(c.Panneaux[ChampIndicatifResp])
                         : genre == TelPortableResp ? static_cast<TWinControl*>(c.Bureau)
                         : c.Identifiant->Visible() ? static_cast<TWinControl*>(c.Identifiant)
                                                    : static_cast<TWinControl*>(c.Situation);
  if (suivant->CanFocus()) suivant->SetFocus();
}

// ---- combos and their attached buttons

void TFicheAffichageInfosResponsableSaisieIdentite::CBCiviliteChange(TComponent* Sender) {
  auto* combo = dynamic_cast<TComboBox*>(Sender);
  // `Remplissage` separates a choice by the user from the selection made by `AfficherPersonne`.
  if (combo == nullptr || Remplissage || !PositionnerEleve()) return;
  const int32_t rang = combo->Tag == 2 ? 2 : 1;
  // Not checked: with no record the blanked buffer receives the civility and is then written.
  LireResponsable();
  PersonneResponsable(ResponsableCourant(), rang).Civilite = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*combo);
  if (rang == 2) ResponsableCourant().Personnes[0].SansSecondResponsable = 0;
  Ecrire();
  AfficherMotDePasse(rang);
}

void TFicheAffichageInfosResponsableSaisieIdentite::CBSituationChange(TComponent* Sender) {
  auto* combo = dynamic_cast<TComboBox*>(Sender);
  // Unlike the civility, the situation requires an existing record; the same holds for the
  // profession and the country below.
  if (combo == nullptr || Remplissage || !LireResponsable()) return;
  PersonneResponsable(ResponsableCourant(), combo->Tag == 2 ? 2 : 1).Situation =
      TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*combo);
  Ecrire();
}

void TFicheAffichageInfosResponsableSaisieIdentite::CBProfessionChange(TComponent* Sender) {
  auto* combo = dynamic_cast<TComboBox*>(Sender);
  if (combo == nullptr || Remplissage || !LireResponsable()) return;
  PersonneResponsable(ResponsableCourant(), combo->Tag == 2 ? 2 : 1).Profession =
      TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*combo);
  Ecrire();
}

void TFicheAffichageInfosResponsableSaisieIdentite::CBPaysChange(TComponent* Sender) {
  auto* combo = dynamic_cast<TComboBox*>(Sender);
  if (combo == nullptr || Remplissage || !LireResponsable()) return;
  const int32_t rang = combo->Tag == 2 ? 2 : 1;
  {
    // Holds the position of the country table while the combo's selection is read.
    TTableDomaine::TPosition pays(TablePays());
    PersonneResponsable(ResponsableCourant(), rang).Pays = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*combo);
  }
  // A country chosen for person 2 makes that person exist for the display.
  if (rang == 2) ResponsableCourant().Personnes[0].SansSecondResponsable = 0;
  Ecrire();
}

void TFicheAffichageInfosResponsableSaisieIdentite::CBLienParenteChange(TComponent* Sender) {
  auto* combo = dynamic_cast<TComboBox*>(Sender);
  if (combo == nullptr || Remplissage || !AvecResponsable()) return;
  // The link is a field of the student, so it goes through a student order with the rank and not
  // through `Ecrire`.
  ExecuterOrdreEleve(TChampOrdreEleve::LienParente, TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*combo),
                     0, combo->Tag == 2 ? 2 : 1);
}

// Run after each selection list, even a cancelled one: values may have been created, renamed or
// deleted there, in a table that serves both persons. Refilling loses the selections, so both
// persons are shown again.
void TFicheAffichageInfosResponsableSaisieIdentite::SelectionnerCombos() {
  TGardeDrapeau garde(Remplissage);
  RemplirCombos();
  AfficherPersonne(1);
  AfficherPersonne(2);
}

namespace {
// The rank of an attached button (its Tag).
int32_t RangBoutonResp(TComponent* Sender) {
  // Anything not tagged 2 counts as person 1, so the result is a valid rank whatever the sender.
  const auto* c = dynamic_cast<TControl*>(Sender);
  return c != nullptr && c->Tag == 2 ? 2 : 1;
}
}  // namespace

// The pattern of the five button handlers: end the running entry, let the user choose, store the
// table's current record for the person of the Tag, then refresh the combos.
void TFicheAffichageInfosResponsableSaisieIdentite::OvcAttachedButtonCiviliteClick(TComponent* Sender) {
  if (TerminerSaisieEnCours(false)) return;
  const int32_t rang = RangBoutonResp(Sender);
  // The guardian record is read after the list closes, since browsing the list may have moved the
  // tables and the buffer is written back whole.
  if (ChoisirCivilite() && TableCivilite().Xi() && LireResponsable()) {
    PersonneResponsable(ResponsableCourant(), rang).Civilite = TableCivilite().NumeroCourant();
    Ecrire();
  }
  SelectionnerCombos();
}

void TFicheAffichageInfosResponsableSaisieIdentite::OvcAttachedButtonSituationClick(TComponent* Sender) {
  // The record is needed before the list opens, because the person's profession decides which
  // situations are marked.
  if (TerminerSaisieEnCours(false) || !LireResponsable()) return;
  const int32_t rang = RangBoutonResp(Sender);
  // Read a second time once the list has closed, before the buffer is changed.
  if (ChoisirSituation(PersonneResponsable(ResponsableCourant(), rang).Profession) && LireResponsable()) {
    PersonneResponsable(ResponsableCourant(), rang).Situation = TableSituation().NumeroCourant();
    Ecrire();
  }
  SelectionnerCombos();
}

void TFicheAffichageInfosResponsableSaisieIdentite::OvcAttachedCBProfessionClick(TComponent* Sender) {
  if (TerminerSaisieEnCours(false) || !LireResponsable()) return;
  const int32_t rang = RangBoutonResp(Sender);
  // The counterpart of the situations: the list is marked from the person's situation.
  if (ChoisirProfession(PersonneResponsable(ResponsableCourant(), rang).Situation) && LireResponsable()) {
    PersonneResponsable(ResponsableCourant(), rang).Profession = TableProfession().NumeroCourant();
    Ecrire();
  }
  SelectionnerCombos();
}

void TFicheAffichageInfosResponsableSaisieIdentite::OvcAttachedCBLienDeParenteClick(TComponent* Sender) {
  if (TerminerSaisieEnCours(false)) return;
  // The student alone is made current, since the link is stored on the student's record.
  if (ChoisirLienParente() && PositionnerEleve())
    ExecuterOrdreEleve(TChampOrdreEleve::LienParente, TableLienParente().NumeroCourant(), 0, RangBoutonResp(Sender));
  SelectionnerCombos();
}

void TFicheAffichageInfosResponsableSaisieIdentite::BtnNationaliteClick(TComponent* Sender) {
  if (TerminerSaisieEnCours(false)) return;
  const int32_t rang = RangBoutonResp(Sender);
  // The three conditions run in this order so that the record is loaded last, right before it is
  // changed.
  if (ChoisirPays(false) && TablePays().Xi() && LireResponsable()) {
    PersonneResponsable(ResponsableCourant(), rang).Pays = TablePays().NumeroCourant();
    if (rang == 2) ResponsableCourant().Personnes[0].SansSecondResponsable = 0;
    Ecrire();
  }
  SelectionnerCombos();
}

// ---- recipient and consent boxes, over every selected student

namespace {
// The kind of a box, passed by its click handler to `AppliquerCase`.
enum : int32_t { CaseBulletinsResp, CaseCourrierResp, CaseSMSResp, CaseEmailResp, CaseEmailProfResp };
}  // namespace

// Applies a box to person `rang` of every student concerned. The click has already changed the
// box; here its state becomes a 0 or 1 written to the persons, found through the students'
// guardian records.
void TFicheAffichageInfosResponsableSaisieIdentite::AppliquerCase(TCheckBox* c, int32_t rang, int32_t genre) {
  // The box is being set by `MontrerCase`, not clicked.
  if (Remplissage) return;
  // A greyed box (the students differ) is ticked by a click.
  if (std::find(grisees_.begin(), grisees_.end(), c) != grisees_.end()) MontrerCase(c, cbChecked);
  // Read after the greyed case has been settled, so the value agrees with what is shown.
  const uint8_t valeur = c->State() == cbChecked ? 1 : 0;
  std::vector<uint32_t> personnes;
  {
    TTableDomaine::TPosition position(TableEleve());
    for (uint32_t e : ElevesConcernes()) {
      // Students who cannot be read or have no guardian record are passed over; none is created
      // for them.
      if (!TableEleve().Xi() || !LireArticleXi(TableEleve().Xi(), e) || EleveCourant().Responsables == 0) continue;
      // A person is named by one number, 2 x record + rank - 2: record 10 gives 19 for person 1
      // and 20 for person 2.
      const uint32_t personne = CoderReferencePersonneResponsable(EleveCourant().Responsables, rang);
      // Brothers and sisters may share a record; their guardian is kept once.
      if (std::find(personnes.begin(), personnes.end(), personne) == personnes.end()) personnes.push_back(personne);
    }
  }
  // The operations receive the persons in increasing order, as the list functions of the page also
  // give them.
  std::sort(personnes.begin(), personnes.end());
  switch (genre) {
    case CaseBulletinsResp: ModifierDestinataireBulletinPersonnes(personnes, valeur, false); break;
    case CaseCourrierResp: ModifierDestinataireCourrierPersonnes(personnes, valeur, false); break;
    case CaseSMSResp: ModifierDestinataireSMSPersonnes(personnes, valeur); break;
    case CaseEmailResp: ModifierAccepteEMailPersonnes(personnes, valeur); break;
    default: ModifierAutEmailProfPersonnes(personnes, valeur); break;
  }
  // An unticked recipient may have been kept by the base: show what the first student's record holds.
  if (valeur == 0 && (genre == CaseBulletinsResp || genre == CaseCourrierResp) && NombreSelectionnes() == 1) {
    // Both persons are shown again and not just the one clicked, so the two boxes reflect the
    // stored pair.
    TTableDomaine::TPosition position(TableEleve());
    if (LireResponsable())
      for (int32_t r = 1; r <= 2; ++r) {
        const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), r);
        TControlesPersonne& cp = personnes_[size_t(r - 1)];
        MontrerCase(genre == CaseBulletinsResp ? cp.Destinataire : cp.DestCourrier,
                    (genre == CaseBulletinsResp ? p.DestinataireBulletin : p.DestinataireCourrier) != 0 ? cbChecked
                                                                                                        : cbUnchecked);
      }
  }
}

// The five handlers differ by the kind they pass; the person comes from the Tag.
void TFicheAffichageInfosResponsableSaisieIdentite::CheckBoxDestinataireClick(TComponent* Sender) {
  if (auto* c = dynamic_cast<TCheckBox*>(Sender)) AppliquerCase(c, c->Tag == 2 ? 2 : 1, CaseBulletinsResp);
}
void TFicheAffichageInfosResponsableSaisieIdentite::CheckBoxDestCourrierClick(TComponent* Sender) {
  if (auto* c = dynamic_cast<TCheckBox*>(Sender)) AppliquerCase(c, c->Tag == 2 ? 2 : 1, CaseCourrierResp);
}
void TFicheAffichageInfosResponsableSaisieIdentite::CheckBoxSMSRespClick(TComponent* Sender) {
  if (auto* c = dynamic_cast<TCheckBox*>(Sender)) AppliquerCase(c, c->Tag == 2 ? 2 : 1, CaseSMSResp);
}
void TFicheAffichageInfosResponsableSaisieIdentite::CheckBoxEmailClick(TComponent* Sender) {
  if (auto* c = dynamic_cast<TCheckBox*>(Sender)) AppliquerCase(c, c->Tag == 2 ? 2 : 1, CaseEmailResp);
}
void TFicheAffichageInfosResponsableSaisieIdentite::CBDEmailProfClick(TComponent* Sender) {
  if (auto* c = dynamic_cast<TCheckBox*>(Sender)) AppliquerCase(c, c->Tag == 2 ? 2 : 1, CaseEmailProfResp);
}

// ---- closing

void TFicheAffichageInfosResponsableSaisieIdentite::FormCloseQuery(TComponent*, bool& CanClose) {
  // Closing is allowed unless the question at the end is answered otherwise; the early returns
  // rely on this.
  CanClose = true;
  // The entry under way is ended first, so the checks below are made on a record that no open
  // field is still changing.
  TerminerSaisieEnCours(false);
  // The checks concern the guardians: the contacts' mode and a student without a record close
  // without a question.
  if (Mode == 1 || !LireResponsable()) return;
  TFaitsFermetureResponsables f;
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const size_t i = size_t(rang - 1);
    // The address is taken from the record, the two recipient states from the boxes.
    f.Emails[i] = PersonneResponsable(ResponsableCourant(), rang).EMail.Lire();
    f.DestinatairesBulletins[i] = personnes_[i].Destinataire->State() == cbChecked;
    f.DestinatairesCourrier[i] = personnes_[i].DestCourrier->State() == cbChecked;
  }
  const std::vector<std::string> problemes = ProblemesSaisieResponsables(f);
  if (problemes.empty()) return;
  std::string message = TraduireCleOuDefaut("EcnAffInfosEleveRespErreur", "La saisie des responsables est incompl\xE8te :");
  for (const std::string& ligne : problemes) message += "\n" + ligne;
  message += "\n" + TraduireCleOuDefaut("EcnAffInfosResponsableSaisieIdentiteVoulezVousContinuer",
                                        "Voulez-vous fermer la fen\xEAtre ?");
  // Any answer other than yes keeps the window open.
  CanClose = AfficherMessage(true, message, "", kmConfirmation, 1 | 2) == reponseOui;
}

// ---- the emergency contacts

void TFicheAffichageInfosResponsableSaisieIdentite::LumPanelPersonneDblClick(TComponent* Sender) {
  auto* panel = dynamic_cast<TLumPanel*>(Sender);
  if (panel == nullptr || !PositionnerEleve() || !TableTelephone().Xi()) return;
  std::string texte;
  // The starting text also comes from the source; an absent contact gives an empty one.
  if (!LireChampLie(*this, *panel, texte)) return;
  TypeToucheDeValidation touche = tvAucune;
  // Enter is the one key asked for here, where the persons' fields also accept Tab: a contact's
  // identity has no chain to follow.
  if (!SaisirTexteDansRect(panel->Parent(), TypeDonneeTexte, RectPanneauResp(panel), 45, true, false, false,
                           ValiderParRetour, touche, texte) ||
      (EtatSaisie & esAnnule) != 0)
    return;
  EcrireChampLie(*this, *panel, texte);
}

// Bound to the single click on an identity panel; it ends the running entry with the same call the
// other handlers begin with.
void TFicheAffichageInfosResponsableSaisieIdentite::AnnulerSaisie(TComponent*) { TerminerSaisieEnCours(false); }

// Stores a number of a contact through its bound source.
void TFicheAffichageInfosResponsableSaisieIdentite::MaskContactExit(TComponent* Sender) {
  auto* masque = dynamic_cast<TMaskEdit*>(Sender);
  // `Modified` matters here: without it, passing through the empty fields of an unused rank would
  // create a contact there.
  if (masque == nullptr || Remplissage || !masque->Modified || !PositionnerEleve() || !TableTelephone().Xi()) return;
  TGardeDrapeau garde(Remplissage);
  EcrireChampLie(*this, *masque, masque->Text());
  // The number is now stored; leaving the edit after `MaskContactKeyUp` will not write it a second
  // time.
  masque->Modified = false;
}

// Enter and Escape both store the number; Escape does not cancel it.
void TFicheAffichageInfosResponsableSaisieIdentite::MaskContactKeyUp(TComponent* Sender, uint16_t& Key, TShiftState) {
  if (Key != VK_RETURN && Key != VK_ESCAPE) return;
  MaskContactExit(Sender);
  // A personal number's entry ends there: the focus leaves the row's fields.
  const auto* masque = dynamic_cast<const TMaskEdit*>(Sender);
  // The last digit of the Tag is the column, 0 being the personal number. The two other columns
  // keep the focus.
  if (masque == nullptr || masque->Tag % 10 != 0) return;
  auto& titre = ControleFiche<TLumPanel>(*this, "LumPanelPersonneUrgence");
  if (titre.CanFocus()) titre.SetFocus();
}

void TFicheAffichageInfosResponsableSaisieIdentite::ModifierAccordSMSContact(TComponent* Sender, bool professionnel) {
  const auto* caseACocher = dynamic_cast<TCheckBox*>(Sender);
  if (caseACocher == nullptr || caseACocher->Tag < 1 || caseACocher->Tag > 3 || !PositionnerEleve() ||
      !TableTelephone().Xi())
    return;
  const uint32_t rang = uint32_t(caseACocher->Tag);
  if (!PositionnerTelephoneEleveCourant(rang) && !CreerTelephone(Eleve, rang, "", "", "", "")) return;
  ModifierAccordSMSTelephoneCourant(professionnel, caseACocher->Checked());
}
void TFicheAffichageInfosResponsableSaisieIdentite::CheckBoxSMSContactPersoMouseUp(TComponent* Sender, TMouseButton,
                                                                                   TShiftState, int32_t, int32_t) {
  ModifierAccordSMSContact(Sender, false);
}
void TFicheAffichageInfosResponsableSaisieIdentite::CheckBoxSMSContactProMouseUp(TComponent* Sender, TMouseButton,
                                                                                 TShiftState, int32_t, int32_t) {
  ModifierAccordSMSContact(Sender, true);
}

// ---------------------------------------------------------------- opening

namespace {
int32_t SaisirResponsablesEnMode(int32_t mode) {
  // One window at a time, whichever the mode: a second request returns 2 without opening anything.
  if (FicheRespMontree) return 2;
  FicheRespMontree = true;
  // Lowers the flag in a destructor, so it is reset on an exception too; left up, it would keep
  // the window from opening again until the program ends.
  struct TFin {
    ~TFin() { FicheRespMontree = false; }
  } fin;
  // The mode reaches the constructor, which shows the persons or the contacts accordingly.
  return AfficherFicheModaleALiberer(FicheAffichageInfosResponsableSaisieIdentite, mode);
}
}  // namespace

// The two ways in: 0 opens the window on the guardians, 1 on the emergency contacts.
int32_t SaisirIdentiteResponsables() { return SaisirResponsablesEnMode(0); }
int32_t SaisirContactsUrgence() { return SaisirResponsablesEnMode(1); }

// Registers the window under the name of its root control, with the same description and handler
// table that the constructor builds from.
void EnregistrerFicheSaisieResponsables() {
  EnregistrerDescriptionFiche("FicheAffichageInfosResponsableSaisieIdentite", DescriptionResp(), GestionnairesResp());
}

}  // namespace korvale
