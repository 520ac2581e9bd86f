/*
 * Edits five reference lists in one window, with the differences between them held in a table of
 * descriptions. Each description names a domain table, its columns and the functions that read,
 * create, change, test and delete its current record. `PreparerSE` ties one description to the
 * window's callbacks; from there `EditerSE`, `SupprimerSE` and `DeplacerSE` change the domain
 * table and then refill `XiSecondeSelection`, the work table shared with the selection window. The
 * rows come from that work table, which holds record numbers; cell texts are read from the domain
 * table when painted.
 */
#include "screens/general/EcnSecondeEdition.h"

#include <algorithm>
#include <vector>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorSecteurDActivite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorPays.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

TFicheSecondeEdition* FicheSecondeEdition = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSecondeEdition);

// `numero` is a record number, the value a place keeps in `Departement`, and not an identifier.
// The walk stops at the first place that belongs to the departement and is itself used. Record 0
// and a closed place table both answer false.
bool EstDepartementUtilise(uint32_t numero) {
  TTableDomaine& lieux = TableLieu();
  if (numero == 0 || !lieux.Xi()) return false;
  return lieux.Parcourir([numero] { return LieuCourant().Departement == numero && EstLieuUtilise(); });
}

namespace {

// One list of the editor: its table, its columns (the field each shows, its entry limit), its
// operations on the current record and, for the ranked lists, the rank field and order.
struct TColonneSE {
  const char* Nom;
  int32_t Largeur, Limite;
};
// The functions are plain pointers and act on the table's current record, so the caller must first
// make the right record current, as `SurReference` does. Columns are counted from 1.
struct TListeSE {
  uint8_t Genre;
  const char* CleTitre;
  const char* Titre;
  TTableDomaine& (*Table)();
  std::vector<TColonneSE> Colonnes;
  std::string (*Texte)(int32_t colonne);              // the current record's field
  bool (*Creer)(int32_t colonne, const std::string&);  // the record from this field alone
  bool (*Modifier)(int32_t colonne, const std::string&);
  bool (*EstUtilise)();
  bool (*Supprimer)();                                 // the current record
  int16_t ChampRang = 0;                               // 0: no moves
  uint16_t OperationRang = 0;
};

// Works on a copy of the current record in which the label alone changes, so the rank and the
// other fields are written back as they were. The column is ignored: the lists that use this have
// a single one.
template <class A, A& (*Courant)(), bool (*Ecrire)(const A&)>
bool ModifierLibelleSE(int32_t, const std::string& texte) {
  A a = Courant();
  a.Libelle.Ecrire(texte);
  return Ecrire(a);
}
template <class A, A& (*Courant)()>
std::string LibelleSE(int32_t) {
  return Courant().Libelle.Lire();
}
// Deletion goes by identifier while the cursor gives a record number, hence the conversion.
template <TTableDomaine& (*Table)()>
bool SupprimerParIdentSE() {
  TTableDomaine& t = Table();
  return t.SupprimerDeIdent(t.DonnerIdent(t.NumeroCourant()));
}

// The flags telling where the country is used are dropped; the editor needs just yes or no.
bool EstPaysUtiliseSE() {
  uint8_t drapeaux = 0;
  return EstPaysUtilise(drapeaux);
}
std::string TextePaysSE(int32_t c) {
  const TArticlePays a = CopieArticle<TArticlePays>(TablePays(), TablePays().NumeroCourant());
  return c == 1 ? a.Code.Lire() : c == 2 ? a.Libelle.Lire() : a.Nationalite.Lire();
}
// The text goes to the clicked column's field and the other two stay empty: column 2 with "Italie"
// gives `CreerPays("", "Italie", "")`.
bool CreerPaysSE(int32_t c, const std::string& t) {
  return CreerPays(c == 1 ? t : "", c == 2 ? t : "", c == 3 ? t : "");
}
// The whole record is copied first, so the two fields not being edited keep their values.
bool ModifierPaysSE(int32_t c, const std::string& t) {
  TArticlePays a = CopieArticle<TArticlePays>(TablePays(), TablePays().NumeroCourant());
  (c == 1 ? a.Code.Ecrire(t) : c == 2 ? a.Libelle.Ecrire(t) : a.Nationalite.Ecrire(t));
  return ModifierPays(a);
}
bool SupprimerPaysSE() { return SupprimerPaysDeNumero(TablePays().DonnerIdent(TablePays().NumeroCourant())); }

std::string TexteDepartementSE(int32_t c) { return c == 1 ? DepartementCourant().Code.Lire() : DepartementCourant().Nom.Lire(); }
bool CreerDepartementSE(int32_t c, const std::string& t) { return CreerDepartement(c == 1 ? t : "", c == 2 ? t : ""); }
bool ModifierDepartementSE(int32_t c, const std::string& t) {
  TArticleDepartement a = DepartementCourant();
  (c == 1 ? a.Code.Ecrire(t) : a.Nom.Ecrire(t));
  return ModifierDepartementCourant(a);
}
bool EstDepartementUtiliseSE() { return EstDepartementUtilise(TableDepartement().NumeroCourant()); }
// Its places go with it: none of them is a birthplace, or it would be used.
bool SupprimerDepartementSE() {
  // Both values are read before anything is deleted: the places are found by record number, the
  // departement is deleted by identifier.
  const uint32_t numero = TableDepartement().NumeroCourant();
  const uint32_t ident = TableDepartement().DonnerIdent(numero);
  std::vector<uint32_t> lieux;
  if (TableLieu().Xi())
    TableLieu().Parcourir([&] {
      // The identifiers are gathered first and the places deleted after the walk, so the table
      // does not change under its own cursor. Returning false carries the walk on to the end.
      if (LieuCourant().Departement == numero) lieux.push_back(LieuCourant().Ident);
      return false;
    });
  // The places go before their departement, so none is left naming a record that no longer exists.
  for (uint32_t l : lieux) SupprimerLieu(l);
  return SupprimerDepartement(ident);
}

constexpr int16_t CHAMP_RANG = orientation::libelle_rang::Rang;
const std::vector<TListeSE>& ListesSE() {
  // Built once, at the first call, and never changed afterwards. The window's callbacks keep
  // pointers to these elements, so the vector must not be rebuilt or resized while an editor
  // exists.
  static const std::vector<TListeSE> listes = {
      {GenreSecondeSecteurs, "", "Edition des secteurs d'activit\xE9", TableSecteurDActivite, {{"0", 171, 30}},
       LibelleSE<TArticleSecteurDActivite, SecteurDActiviteCourant>, [](int32_t, const std::string& t) { return CreerSecteurDActivite(t); },
       ModifierLibelleSE<TArticleSecteurDActivite, SecteurDActiviteCourant, ModifierSecteurDActiviteCourant>,
       EstSecteurDActiviteUtilise, SupprimerParIdentSE<TableSecteurDActivite>, CHAMP_RANG, 0x0201},
      {GenreSecondeZones, "", "Edition des zones", TableZone, {{"0", 171, 20}}, LibelleSE<TArticleZone, ZoneCourante>,
       [](int32_t, const std::string& t) { return CreerZone(t); },
       ModifierLibelleSE<TArticleZone, ZoneCourante, ModifierZoneCourante>, EstZoneUtilisee, SupprimerParIdentSE<TableZone>, CHAMP_RANG,
       0x0201},
      {GenreSecondeNatures, "", "Edition des natures", TableNature, {{"0", 122, 20}},
       LibelleSE<TArticleNatureOrientation, NatureCourante>, [](int32_t, const std::string& t) { return CreerNature(t); },
       ModifierLibelleSE<TArticleNatureOrientation, NatureCourante, ModifierNatureCourante>, EstNatureOrientationUtilisee,
       SupprimerParIdentSE<TableNature>, CHAMP_RANG, 0x0201},
      {GenreSecondePays, "EcnSecondeEditionEditPays", "Edition des pays", TablePays,
       {{"0", 171, 3}, {"1", 171, 30}, {"2", 171, 30}}, TextePaysSE, CreerPaysSE, ModifierPaysSE, EstPaysUtiliseSE,
       SupprimerPaysSE},
      {GenreSecondeDepartements, "EcnSecondeEditionEditDepart", "Edition des d\xE9partements", TableDepartement,
       {{"0", 171, 2}, {"1", 171, 30}}, TexteDepartementSE, CreerDepartementSE, ModifierDepartementSE,
       EstDepartementUtiliseSE, SupprimerDepartementSE},
  };
  return listes;
}

// Null for a kind that the selection window offers but that cannot be edited here, such as the
// cycles.
const TListeSE* ListeSE(uint8_t genre) {
  for (const TListeSE& l : ListesSE())
    if (l.Genre == genre) return &l;
  return nullptr;
}

// The work table's pointer is read as its current record, so the table must exist and be
// positioned before this is called.
TElementSecondeSelection& ElementSE() { return *reinterpret_cast<TElementSecondeSelection*>(XiSecondeSelection); }
bool PositionnerSE(int32_t ligne) {
  return XiSecondeSelection && ligne >= 1 && PositionnerXi(XiSecondeSelection, 1, uint32_t(ligne));
}
// The guard keeps the work table's position around the move, so a line can be looked up in the
// middle of a painting walk. 0 means that there is no such row.
uint32_t NumeroSE(int32_t ligne) {
  if (!XiSecondeSelection) return 0;
  TGardePositionXi garde(XiSecondeSelection);
  return PositionnerSE(ligne) ? ElementSE().Numero : 0;
}
int32_t LignesSE() { return DonnerNombreLignesVisiblesSecondeSelection(); }

// The text of column `c` of the record `numero` of the list.
std::string TexteSE(const TListeSE& l, uint32_t numero, int32_t c) {
  std::string texte;
  // The text leaves through the captured variable because the callback's own result is a bool.
  // Record 0 or a closed table gives an empty text.
  if (numero && l.Table().Xi()) l.Table().SurReference(numero, [&] { return texte = l.Texte(c), true; });
  return texte;
}

// The column (from 1) whose creation cell was clicked.
int32_t ColonneCreationSE = 1;

// The work table is rebuilt from the domain table rather than patched, so a new, deleted or
// reordered record falls into place by itself. The row count is read after the refill.
void ReremplirSE(TFicheSecondeEdition& f) {
  RemplirSecondeSelection(f.Genre);
  f.Actualiser(LignesSE());
}

// Handles one cell, either of the creation row or of an existing record. The text is entered in
// screen encoding, converted back for the base and given to the list's `Creer` or `Modifier`.
// Cancelling the entry or leaving it empty changes nothing.
void EditerSE(TFicheSecondeEdition& f, const TListeSE& liste, int32_t c, TLumStringList* l, int32_t col, int32_t row,
              TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  TTableDomaine& t = liste.Table();
  if (!t.Xi()) return;
  const bool creation = l->ModeAction() == ModeCreation;
  // With the departement's name clicked, `ColonneCreationSE` is 2: column 1 sets `continuer` and
  // returns, then column 2 opens the entry. A column after the clicked one ends the walk.
  if (creation && liste.Colonnes.size() > 1 && c != ColonneCreationSE) {
    // A record of several fields is created from the one field clicked: the walk passes the others.
    continuer = c < ColonneCreationSE;
    return;
  }
  // Grid rows count from 0 and include the fixed row, work rows count from 1. With one fixed row,
  // grid row 3 is work row 3 - 1 + 1 = 3.
  const uint32_t numero = creation ? 0 : NumeroSE(row - l->FixedRows() + 1);
  if (!creation && numero == 0) return;
  std::string ecran = creation ? std::string() : TexteBaseVersEcran(TexteSE(liste, numero, c));
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, liste.Colonnes[size_t(c) - 1].Limite, true, false, nullptr, touche,
                              ecran) ||
      ecran.empty())
    return;
  const std::string texte = TexteEcranVersBase(ecran);
  TTableDomaine::TPosition position(t);
  // A creation needs no current record; a change must run inside `SurReference`, since `Modifier`
  // writes to the current one.
  const bool fait = creation ? liste.Creer(c, texte) : t.SurReference(numero, [&] { return liste.Modifier(c, texte); });
  // A false result is reported as a duplicate label. The validation key is reset, so the caller no
  // longer sees the entry as ended by a key, and the refill is skipped.
  if (!fait) {
    Bip();
    AfficherMessage(true, TraduireCleOuDefaut("EcnLstSelectionLibelleDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste."),
                    "", kmInformation, bmOk);
    touche = tvAucune;
    return;
  }
  ReremplirSE(f);
}

// Deletes the first selected row. The usage test comes before the question, so the user is not
// asked to confirm a deletion that would then be refused.
void SupprimerSE(TFicheSecondeEdition& f, const TListeSE& liste, TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() == 0) return;
  const uint32_t numero = NumeroSE(l->DonnerLigneSelectionnee(1));
  TTableDomaine& t = liste.Table();
  // The work table holds a copied number, so the record's existence is checked before it is used.
  if (numero == 0 || !t.Existe(numero)) return;
  TTableDomaine::TPosition position(t);
  bool utilise = false;
  // The answer is carried out by the capture and the callback returns true, which keeps "not used"
  // apart from a failed positioning.
  t.SurReference(numero, [&] { return utilise = liste.EstUtilise(), true; });
  if (utilise) {
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnLstSelectionSuppressionImpossibleLibelleOr",
                                        "Suppression impossible : ce libell\xE9 est utilis\xE9."),
                    "", kmInformation, bmOk);
  } else if (AfficherMessage(true, TraduireCleOuDefaut("KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"),
                             "", kmConfirmation, 3) == reponseOui) {
    t.SurReference(numero, [&] { return liste.Supprimer(), true; });
    // After the refill the same line would stand for another record, so it must not stay selected.
    l->ViderSelection();
  }
  ReremplirSE(f);
}

void DeplacerSE(TFicheSecondeEdition& f, const TListeSE& liste, int32_t pas) {
  const int32_t p = f.LigneSelectionneeUnique(), q = p + pas;
  if (p < 1 || q < 1 || q > LignesSE()) return;
  TTableDomaine& t = liste.Table();
  const uint32_t numeroP = NumeroSE(p), numeroQ = NumeroSE(q);
  // The ranks are the records' positions in the (rank, label) order.
  const int32_t rangP = int32_t(DonnerPositionArticleXi(t.Xi(), numeroP, 3));
  const int32_t rangQ = int32_t(DonnerPositionArticleXi(t.Xi(), numeroQ, 3));
  // The ranks are passed crosswise: if P stands at 3 and Q at 2, P receives 2 and Q receives 3.
  // Both positions are read beforehand, because the first write would already shift them.
  EchangerRangsEdition(t, liste.ChampRang, liste.OperationRang, numeroP, rangQ, numeroQ, rangP);
  RemplirSecondeSelection(f.Genre);
  // The selection follows the moved record to its new line, so the same button can be pressed
  // again.
  f.SelectionnerLigne(q);
  f.Actualiser(LignesSE());
}

// Gives the window its rows, its columns and its actions. The callbacks capture the window by
// reference and the description by pointer, so both must live as long as they can be called.
void PreparerSE(TFicheSecondeEdition& f, const TListeSE& liste) {
  TLumStringList& l = *f.ListeEdition;
  l.SetLumOptions(TLumOptions(AvecCreation | AvecSuppression | AvecModification));
  // At least two rows are set before one is made fixed, which leaves an ordinary row below the
  // creation row.
  l.SetRowCount(std::max(l.RowCount(), 2));
  l.SetFixedRows(1);
  f.AccederAuPremier = [](TLumCustomAbstractList* ls, TListCoord c) { return PositionnerSE(c.Y - ls->FixedRows() + 1); };
  f.Avancer = [](TLumCustomAbstractList*, TListCoord) { return XiSecondeSelection && LireSuivantXi(XiSecondeSelection, 1); };
  f.Selection = [](TLumCustomAbstractList* ls) {
    if (ls->DonnerNombreLignesSelectionnees() > 0) PositionnerSE(ls->DonnerLigneSelectionnee(1));
  };
  // These two work as a stack on the work table's position, so each save needs its restore.
  f.SauverPointeurs = [](TLumCustomAbstractList*) { EmpilerPositionXi(XiSecondeSelection); };
  f.RestaurerPointeurs = [](TLumCustomAbstractList*) { DepilerPositionXi(XiSecondeSelection); };
  const TListeSE* pl = &liste;
  for (int32_t c = 1; c <= int32_t(liste.Colonnes.size()); ++c) {
    const TColonneSE& col = liste.Colonnes[size_t(c) - 1];
    // The creation row shows its prompt in the first column and blanks in the others. The cell
    // painter reads the current work record, which `AccederAuPremier` and `Avancer` must have
    // reached beforehand.
    l.AjouterColonne(col.Nom, col.Largeur, nullptr,
                     c == 1 ? PeintreCreationListeSelection() : PeintreCelluleEdition([] { return std::string(); }),
                     PeintreCelluleEdition([pl, c] { return XiSecondeSelection ? TexteSE(*pl, ElementSE().Numero, c) : std::string(); }),
                     [&f, pl, c](TLumStringList* ls, int32_t x, int32_t y, TypeToucheDeValidation& touche, bool& continuer) {
                       EditerSE(f, *pl, c, ls, x, y, touche, continuer);
                     },
                     "");
  }
  ColonneCreationSE = 1;
  // Notes the clicked column before `EditerSE` is called for the cells; grid columns count from 0,
  // hence the + 1.
  l.SurRequeteCreation = [](TLumCustomAbstractList*, TListCoord cellule) {
    ColonneCreationSE = cellule.X + 1;
    return true;
  };
  f.Suppression = [&f, pl](TLumCustomAbstractList* ls) { SupprimerSE(f, *pl, ls); };
  // Without a rank field the move actions stay unset, and the openers ask for no up and down
  // buttons.
  if (liste.ChampRang) {
    f.MonterLigne = [&f, pl] { DeplacerSE(f, *pl, -1); };
    f.DescendreLigne = [&f, pl] { DeplacerSE(f, *pl, 1); };
  }
  f.TexteBulle = [pl](int32_t ligne) { return TexteSE(*pl, NumeroSE(ligne), 1); };
}

}  // namespace

TFicheSecondeEdition::TFicheSecondeEdition(TComponent* AOwner) : TFicheEditeurListe(AOwner) {}

TFicheSecondeEdition::~TFicheSecondeEdition() {
  // A window made by `CreerFicheSecondeEditionDe` is not held in the global, so its end must not
  // clear another window's pointer.
  if (FicheSecondeEdition == this) FicheSecondeEdition = nullptr;
}

// The window is queued for release instead of being deleted at once; `OuvrirSecondeEdition` takes
// it back from the queue if it opens again first.
void TFicheSecondeEdition::Liberer() { AjouterFicheALiberer(this, FicheSecondeEdition); }

// The order matters: old columns are removed before `Preparer` adds its own, and rows are counted
// and the window laid out once the columns are known. `Genre` is first taken from the selection
// window and may be replaced by `Preparer`.
TFicheSecondeEdition* CreerFicheSecondeEdition(const std::string& Titre, bool AvecBoutonsHautBas,
                                               const TPreparerSecondeEdition& Preparer) {
  auto* f = new TFicheSecondeEdition(&Application());
  f->Genre = FicheSecondeSelection ? FicheSecondeSelection->Genre : 0;
  f->SetCaption(TexteBaseVersEcran(Titre));
  f->BtnQuitter->SetCaption(TexteCleVersEcran("EcnLstEditionQuitterLEdition", "Quitter l'\xE9" "dition"));
  f->ListeEdition->SupprimerColonnes();
  Preparer(*f);
  f->ListeEdition->DefinirNombreLignes(LignesSE(), 1, 0);
  f->Disposer(AvecBoutonsHautBas, false, false);
  return f;
}

void OuvrirSecondeEdition(TPoint Position, const std::string& Titre, bool AvecBoutonsHautBas,
                          const TPreparerSecondeEdition& Preparer) {
  if (!Preparer) return;
  if (RetirerFicheALiberer(FicheSecondeEdition)) delete FicheSecondeEdition;
  // However the editor ends, the selection window's list shows its rows as they now stand.
  struct TGarde {
    ~TGarde() {
      if (!FicheSecondeSelection) return;
      FicheSecondeSelection->ListeSecondeSelection->DefinirNombreLignes(DonnerNombreLignesVisiblesSecondeSelection(), 1, 0);
      FicheSecondeSelection->ListeSecondeSelection->InvaliderListe();
    }
  } garde;
  // Built after the guard is in place, so an exception during construction refreshes the selection
  // window too.
  FicheSecondeEdition = CreerFicheSecondeEdition(Titre, AvecBoutonsHautBas, Preparer);
  FicheSecondeEdition->Montrer(Position);
}

namespace {
// `Genre` is set here because `ReremplirSE` uses it to choose which list to refill.
TPreparerSecondeEdition PreparationSE(const TListeSE& liste) {
  return [&liste](TFicheSecondeEdition& f) {
    f.Genre = liste.Genre;
    PreparerSE(f, liste);
  };
}
std::string TitreSE(const TListeSE& liste) {
  return *liste.CleTitre ? TraduireCleOuDefaut(liste.CleTitre, liste.Titre) : std::string(liste.Titre);
}
}  // namespace

// Does not fill the work table: the rows counted are those the selection window has already put
// there.
bool EditerSecondeSelection(uint8_t genre) {
  const TListeSE* liste = ListeSE(genre);
  if (!liste) return false;
  const TPoint p = FicheSecondeSelection ? TPoint{FicheSecondeSelection->Left(), FicheSecondeSelection->Top()} : TPoint{};
  OuvrirSecondeEdition(p, TitreSE(*liste), liste->ChampRang != 0, PreparationSE(*liste));
  return true;
}

TFicheSecondeEdition* CreerFicheSecondeEditionDe(uint8_t genre) {
  const TListeSE* liste = ListeSE(genre);
  if (!liste) return nullptr;
  // Must come before the window is built, which counts the work rows.
  RemplirSecondeSelection(genre);
  return CreerFicheSecondeEdition(TitreSE(*liste), liste->ChampRang != 0, PreparationSE(*liste));
}

bool EditerSecteursDActivite() { return EditerSecondeSelection(GenreSecondeSecteurs); }
bool EditerZones() { return EditerSecondeSelection(GenreSecondeZones); }
bool EditerNatures() { return EditerSecondeSelection(GenreSecondeNatures); }
bool EditerPays() { return EditerSecondeSelection(GenreSecondePays); }
bool EditerDepartements() { return EditerSecondeSelection(GenreSecondeDepartements); }

// The selection window reaches the editor through this hook alone, so it needs no knowledge of the
// editor's class.
void EnregistrerFicheSecondeEdition() {
  CrochetsSecondeSelection().EditerListe.Installer("EcnSecondeEdition", [](uint8_t genre) { EditerSecondeSelection(genre); });
}

}  // namespace korvale
