/*
 * Runs the modal pick lists of the screens, all through one shared window, `FicheSelection`, and
 * its item file `XiSelection`. A `TChoixSelection` describes a pick list (kind, title, columns,
 * painting, editing), and `ExecuterChoixPrepare` turns it into a prepared window, shows it and
 * returns true only on mrOk. The answer is not returned with that result: it stays in the list's
 * selection, so callers read it afterwards with `DonnerNumeroChoisi` or `DonnerNumerosChoisis`,
 * before another choice reuses the window. Choices needing extra state, such as sorted students or
 * import correspondences, hold it in guard objects that live for the call and undo it on the way
 * out.
 */
#include "screens/general/EcnSelectionChoix.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/bases/ReassociationCahiersDeTextes.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "ui/controls/RoutinesDessin.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorRemplissageSelection.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/TableDeTri.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// The display manager of the running choice: data row N is position N of key 1 of
// `XiSelection`; each column's text comes from the choice's row.
class TGestionChoix : public TGestionAffichageListe {
 public:
  // The bound is fixed once because `CompterLignes` counts nothing here; a position without a row
  // is refused later by `PositionnerLigneSelection`.
  TGestionChoix() : TGestionAffichageListe({"1", "2"}) { NombreLignes = 1 << 30; }   // every row the list shows
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override {}
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string&, bool) override {}
  // `Tri` is set only while a `TGardeTriEleves` lives, so in the other choices a sort request does
  // nothing.
  void Trier() override {
    if (Tri) Tri();
  }
  // The text is cleared before the row is looked up, so a missing row or an unknown column gives
  // an empty cell rather than the caller's previous text. The item is copied because a column's
  // function may read other records while it builds the text.
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (!PositionnerLigneSelection(static_cast<int32_t>(position))) return;
    const TElementSelection e = ElementSelection();
    for (const TColonneChoix& c : Colonnes)
      if (c.Nom == nom && c.Texte) texte = c.Texte(e);
  }
  bool PositionnerSurLigne(uint32_t position) override { return PositionnerLigneSelection(static_cast<int32_t>(position)); }
  void EmpilerPosition() override {}
  bool DepilerPosition() override { return true; }
  // Replaced at the start of each choice and left in place when the window closes, which lets
  // `DonnerTexteCelluleChoix` still answer for the last choice.
  std::vector<TColonneChoix> Colonnes;
  std::function<void()> Tri;   // what a sort cursor moved runs
};

// A single instance serves the successive choices, so its columns are those of the latest one
// started. Two choices cannot be displayed side by side with it.
TGestionChoix& GestionChoix() {
  static TGestionChoix gestion;
  return gestion;
}


// The common steps; `preparerListe` adds what a choice sets on the list after its columns.
bool ExecuterChoixPrepare(const TChoixSelection& choix, bool avecAucun, const std::string& titre, uint32_t preselection,
                          const std::function<void()>& preparerListe);


// Numbers 0 and 1 both read as "Aucun": 0 is no record and 1 is the blank teacher. The lambda
// ignores its argument because the name is formatted from the teacher that `DeArticle` has made
// current.
std::string NomProfesseur(const TElementSelection& e) {
  if (e.Numero <= 1) return TraduireCleOuDefaut("KorConstAucun", "Aucun");
  return DeArticle<TArticleProfesseur>(TableProfesseur(), e.Numero,
                                       [](const TArticleProfesseur&) { return DonnerCiviliteNomProfesseur(false, true); });
}

// The name (rang 0) or first name (1) of a student item; the none row names itself.
std::function<std::string(const TElementSelection&)> TexteEleve(int rang) {
  // `rang` is captured by value, as the returned function outlives this call inside the column
  // list. Only the name column says "Aucun" for number 0, so the word does not appear twice on the
  // row.
  return [rang](const TElementSelection& e) -> std::string {
    if (e.Numero == 0) return rang == 0 ? TraduireCleOuDefaut("KorConstAucun", "Aucun") : "";
    return DeArticle<TArticleEleve>(TableEleve(), e.Numero,
                                    [rang](const TArticleEleve& a) { return (rang == 0 ? a.Nom : a.Prenom).Lire(); });
  };
}

// One person of a guardian record: name and space cut to 26 characters, the whole to 51.
std::function<std::string(const TElementSelection&)> TexteResponsable(int personne, const char* cleVide, const char* vide) {
  // The capture copies the two pointers, not their text, so the callers must pass strings that
  // outlive the column, as the literals below do.
  return [=](const TElementSelection& e) -> std::string {
    if (e.Numero == 0) return personne == 0 ? TraduireCleOuDefaut("KorConstAucun", "Aucun") : TraduireCleOuDefaut(cleVide, vide);
    return DeArticle<TArticleResponsable>(TableResponsable(), e.Numero, [personne](const TArticleResponsable& a) {
      const TPersonneResponsable& p = a.Personnes[personne];
      // The space is added before the cut. A 10-character name takes 11 characters ahead of the
      // first name, while a name of 26 or more fills the whole 26 and leaves 25 for the first name
      // within the total of 51.
      return ((p.Nom.Lire() + " ").substr(0, 26) + p.Prenom.Lire()).substr(0, 51);
    });
  };
}

// The item's own `GenreElement` decides between group (12) and class, not the kind of the choice,
// so one list can mix both. A record whose name is empty is shown as the none row, with the word
// in the matching gender.
std::string NomClasseOuGroupe(const TElementSelection& e) {
  if (e.GenreElement == 12) {
    const std::string nom = DonnerNomGroupeDeReference(e.Numero);
    return nom.empty() ? TraduireCleOuDefaut("KorConstAucun", "Aucun") : nom;
  }
  const std::string nom = DonnerNomClasseDeReference(e.Numero);
  return nom.empty() ? TraduireCleOuDefaut("KorConstAucune", "Aucune") : nom;
}

// `ChoixCorrespondance` reuses the second and third columns by their index, so inserting or
// reordering columns here also changes the correspondence list. Column "1" has no text function
// because it carries only a colour.
const TChoixSelection ChoixMatiere = {
    5, "EcnSelectionSelectionner", "Sélectionner",
    {{"1", 30, nullptr},
     {"2", 62, [](const TElementSelection& e) {
        return DeArticle<TArticleMatiere>(TableMatiere(), e.Numero, [](const TArticleMatiere& m) { return m.Code.Lire(); });
      }},
     {"3", 170, [](const TElementSelection& e) {
        if (e.Numero < 2) return TraduireCleOuDefaut("KorConstAucune", "Aucune");
        return DeArticle<TArticleMatiere>(TableMatiere(), e.Numero, [](const TArticleMatiere& m) { return m.Libelle.Lire(); });
      }}},
    // The first cell shows the subject's colour; the blank subject's is white.
    [](TCanvas& c, const std::string& colonne, const TElementSelection& e) {
      if (colonne == "1") c.Brush.Color = e.Numero < 2 ? clWhite : TColor(DonnerCouleurMatiereDeReference(e.Numero));
    }};

const TChoixSelection ChoixEquipePedagogique = {
    72, "KorConstEquipePedagogique", "Équipe pédagogique", {{"2", 240, NomProfesseur}}, nullptr};

// A class whose transcript has its own subject order says so after its name; the window's
// cancel button reads "Fermer".
TChoixSelection ChoixClasse() {
  TChoixSelection c;
  c.Genre = 13;
  c.CleTitre = "KorConstClasses";
  c.TitreDefaut = "Classes";
  c.Colonnes = {{"1", 250, [](const TElementSelection& e) {
                   return DeArticle<TArticleClasse>(TableClasse(), e.Numero, [](const TArticleClasse& a) {
                     const std::string nom = a.Nom.Lire();
                     return a.RelevePersonnalise != 0
                                ? nom + " " + TraduireCleOuDefaut("EcnSelectionPersonnalise", "(personnalis\xE9)")
                                : nom;
                   });
                 }}};
  // This runs from `ExecuterChoixPrepare`, after its null test on `FicheSelection` and after
  // `Preparer`, so the window can be used without another test.
  c.PreparerListe = [] {
    FicheSelection->BoutonAnnuler->SetCaption(
        TexteCleVersEcran("KorConstFermer", "Fermer"));
  };
  return c;
}

// A class shows in bold; the blank class or group (the none choice) in bold italic; a class or
// group without any student over the screens' period in red.
void PreparerClasseOuGroupe(TCanvas& canvas, const std::string&, const TElementSelection& e) {
  const bool groupe = e.GenreElement == 12;
  // Blank is judged by the empty name, the same test as in `NomClasseOuGroupe`, so the style and
  // the "Aucun" or "Aucune" text agree. The early return below also keeps the none row from being
  // searched for students and turned red.
  const bool blanc = groupe ? DonnerNomGroupeDeReference(e.Numero).empty() : DonnerNomClasseDeReference(e.Numero).empty();
  if (blanc) {
    canvas.Font.Style = TFontStyles(fsBold | fsItalic);
    return;
  }
  if (!groupe) canvas.Font.Style = TFontStyles(fsBold);
  const TContexteSelection& c = ContexteSelection();
  const auto unEleve = [] { return true; };
  // The walk's result is used only as "a student was met", hence a visitor that accepts the first
  // one. The dates come from the shared selection context, so the same class can be red for one
  // period and not for another.
  const bool vide = groupe ? !ParcourirElevesDeGroupe(e.Numero, false, c.Debut, c.Fin, unEleve)
                           : !ParcourirElevesDeClasse(e.Numero, false, c.Debut, c.Fin, unEleve);
  if (vide) canvas.Font.Color = clRed;
}

const TChoixSelection ChoixGroupeOuClasse = {
    15, "EcnSelectionGroupesOuClasses", "Groupes ou classes", {{"1", 200, NomClasseOuGroupe}}, PreparerClasseOuGroupe};

// A level without any class shows in red; the creation panel opens the levels' parameters.
TChoixSelection ChoixNiveau() {
  TChoixSelection c;
  c.Genre = 1;
  c.CleTitre = "Niveaux";
  c.TitreDefaut = "Niveaux";
  c.Colonnes = {{"1", 150, [](const TElementSelection& e) { return DonnerNomNiveauDeReference(e.Numero, true); }}};
  c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& e) {
    // The test on 0 comes first so that the none row is not taken for a level without classes.
    if (e.Numero != 0 && !ParcourirClassesDuNiveau(e.Numero, [] { return true; })) canvas.Font.Color = clRed;
  };
  c.Creation = OuvrirParametresSelection(5, 0);
  // The function itself is stored, not its result: the mode is asked each time the window is
  // prepared, and the creation panel is offered only outside teacher mode.
  c.AvecNouveau = HorsModeProfesseurSelection;
  return c;
}

TChoixSelection ChoixEleves(TypeGenreSelection genre) {
  // The kind is left to the caller because students of a class (59) and of a group (60) are filled
  // differently but share the same two columns.
  return {genre, "KorConstElevesMaj", "ELEVES", {{"1", 100, TexteEleve(0)}, {"2", 120, TexteEleve(1)}}, nullptr};
}

const TChoixSelection ChoixResponsable = {
    43, "EcnSelectionSelectionnerResponsables", "Sélectionner les responsables",
    {{"1", 200, TexteResponsable(0, "KorConstAucun", "Aucun")},
     {"2", 200, TexteResponsable(1, "KorConstResponsable", "Responsable")}},
    nullptr};

const TChoixSelection ChoixPersonnel = {
    33, "EcnSelectionPersonnel", "Personnel",
    {{"1", 240, [](const TElementSelection& e) {
        return e.Numero == 0 ? TraduireCleOuDefaut("EcnSelectionAucun", "Aucun") : DonnerNomAgentFormateDeArticle(e.Numero, 2, false, false);
      }}},
    nullptr};

// A period the service is not graded in shows in the button-face colour.
const TChoixSelection ChoixPeriode = {
    20, "EcnSelectionSelectionner", "Sélectionner",
    {{"1", 170, [](const TElementSelection& e) {
        return e.Numero == 0 ? TraduireCleOuDefaut("EcnSelectionAucune", "Aucune") : DonnerLibellePeriode(e.Numero);
      }}},
    [](TCanvas& c, const std::string&, const TElementSelection& e) {
      // `EstElement` carries the graded mark here. In the sorted student list the same field
      // separates students from class headers, so its meaning depends on the kind.
      if (!e.EstElement) c.Font.Color = clBtnFace;
    }};

const TChoixSelection ChoixServiceDeLangue = {
    71, "EcnSelectionSelectionnerServiceDeLangue", "Sélectionner le service de langue",
    {{"1", 300, [](const TElementSelection& e) {
        return DonnerLibelleMatiereService(e.Numero) + " -- " + DonnerTexteProfesseursService(e.Numero, true, "/", 2, false);
      }}},
    nullptr};

// Students of the class or group of record `numero` in `table`, made current for the filler.
bool ChoisirMembres(TTableDomaine& table, TypeGenreSelection genre, uint32_t numero, const std::string& titre, bool avecAucun) {
  // The three refusals come before the window is touched: number 0, a table that is not open, and
  // a record that no longer exists. The caller sees them as a cancelled choice.
  if (numero == 0 || !table.Xi() || !table.Existe(numero)) return false;
  // Both position objects last until the return, thus through the whole modal choice. The class or
  // group has to stay current while the list is filled, and the caller gets its own positions back
  // afterwards.
  TTableDomaine::TPosition position(table);
  LireArticleXi(table.Xi(), numero);
  TTableDomaine::TPosition eleves(TableEleve());
  // The context's student is selected at the start if the list holds it; 0 means no preselection.
  return ExecuterChoix(ChoixEleves(genre), avecAucun, titre, ContexteSelection().EleveLieSaisieMedicale);
}

}  // namespace

std::function<void()> OuvrirParametresSelection(int32_t page, int32_t onglet) {
  // Page and tab are captured by value because the function is called later, from the open window.
  // The refresh follows the hook so that the list reflects what was changed in the parameters.
  return [page, onglet] {
    AppelerCrochetEcran(CrochetsEcrans().AfficherParametresGeneraux, page, onglet, true);
    RafraichirSelection();
  };
}

bool HorsModeProfesseurSelection() { return !EstModeProfesseur(); }

bool ExecuterChoix(const TChoixSelection& choix, bool avecAucun, const std::string& titre, uint32_t preselection) {
  return ExecuterChoixPrepare(choix, avecAucun, titre, preselection, nullptr);
}

namespace {

bool ExecuterChoixPrepare(const TChoixSelection& choix, bool avecAucun, const std::string& titre, uint32_t preselection,
                          const std::function<void()>& preparerListe) {
  TFicheSelection* f = FicheSelection;
  // Without a window the answer is false, exactly as for a cancelled choice; the callers that use
  // `FicheSelection` after a true result rely on this.
  if (f == nullptr) return false;
  // Hidden before anything is prepared: `TrierElevesSelection` reads `Visible()` to tell the
  // preparation, when the last choice is to be restored, from the user's own selection.
  f->Hide();
  // The last argument is true only when the choice has a creation action and either sets no
  // condition for it or has its condition met at this moment.
  f->Preparer(choix.Genre, choix.Creation, avecAucun, choix.Creation && (!choix.AvecNouveau || choix.AvecNouveau()));
  // A choice among plain values needs no table: with `Valeurs` at 3, items numbered 0, 1 and 2 are
  // added, each selectable and shown. Value 0 is then returned by `DonnerNumeroChoisi` just like
  // "nothing chosen", so only the boolean result tells them apart.
  for (int32_t valeur = 0; valeur < choix.Valeurs; ++valeur) {
    TElementSelection e{};
    e.Selectionnable = e.EstElement = e.Affiche = 1;
    e.Numero = static_cast<uint32_t>(valeur);
    e.Rang = valeur;
    AjouterElementSelection(e);
  }
  // The caller's title wins, then the translation of the key. The default title is used only if
  // the caption is still empty after that.
  f->SetCaption(titre.empty() ? TexteCleVersEcran(choix.CleTitre, "") : titre);
  if (f->Caption().empty()) f->SetCaption(choix.TitreDefaut);
  TLumStringList& l = *f->ListeSelection->Liste();
  // The list is shared by the successive choices, so the previous one's columns are removed before
  // the new ones are declared.
  l.SupprimerColonnes();
  TGestionChoix& gestion = GestionChoix();
  // A copy is kept because `choix` is often a temporary of the calling function, and it is needed
  // after the return by `DonnerTexteCelluleChoix`.
  gestion.Colonnes = choix.Colonnes;
  std::vector<TColonneTexte> colonnes;
  for (const TColonneChoix& c : choix.Colonnes)
    colonnes.push_back({c.Nom, c.Largeur, c.CleTitre, c.TitreDefaut, false, DT_CENTER, 0});
  TOptionsColonnesTexte options;
  // By default, editing a cell validates the window instead of opening an editor, hence
  // `continuer` set to false. A choice that supplies `Edition` replaces this entirely and decides
  // for itself whether the window ends.
  options.Editeur = choix.Edition ? choix.Edition
                                   : [](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) {
                                       continuer = false;
                                       if (FicheSelection) FicheSelection->ValiderSurEdition();
                                     };
  if (choix.TitresGras) options.PreparerTitre = [](TCanvas& c) { c.Font.Style = TFontStyles(fsBold); };
  // The list knows only positions, while the choices paint by item. The wrapper makes the row
  // current first and paints nothing special when the row does not exist.
  if (choix.PreparerCellule)
    options.PreparerCellule = [preparer = choix.PreparerCellule](TCanvas& c, const std::string& colonne, uint32_t position) {
      if (PositionnerLigneSelection(static_cast<int32_t>(position))) preparer(c, colonne, ElementSelection());
    };
  DeclarerColonnesTexte(*f->ListeSelection, gestion, colonnes, options);
  // Painters are attached after the declaration because the columns are found by name in the list.
  // A column that is not of the callback type is left with its text drawing.
  for (const TColonneChoix& c : choix.Colonnes)
    if (c.Peintre)
      if (auto* colonne = dynamic_cast<TInfoColonneCallbacks*>(l.Colonne(l.DonnerNumeroColonne(c.Nom))))
        colonne->PeintreDonnee = c.Peintre;
  l.SetLumOptions(choix.OptionsListe);
  l.SetFixedRows(choix.AvecTitres ? 1 : 0);
  // The hooks come once columns, options and title row are in place, since the student sort names
  // columns and selects rows. The caller's hook runs before the choice's own.
  if (preparerListe) preparerListe();
  if (choix.PreparerListe) choix.PreparerListe();
  // Item rows count from 1 and grid rows from 0 with the title row included. Item row 3 is
  // therefore grid row 3 under a title row (3 - 1 + 1) and grid row 2 without one. A record absent
  // from the list gives no preselection.
  const int32_t ligne = preselection != 0 ? LigneDeNumeroSelection(preselection) : 0;
  if (ligne > 0) l.SelectionnerLigne({0, ligne - 1 + l.FixedRows()});
  return f->Afficher(DonnerNombreLignesAffichees(), l.DonnerNombreLignesSelectionnees() > 0, choix.SansVerification) == mrOk;
}

}  // namespace

// Returns the number of the first selected row, or 0 when there is no window, no selected row or
// the none row. Callers that must tell these apart test the selection themselves, as
// `ChoisirProfesseurEquipePedagogique` does. On success the item stays current in `XiSelection`.
uint32_t DonnerNumeroChoisi() {
  if (FicheSelection == nullptr) return 0;
  TLumStringList& l = *FicheSelection->ListeSelection->Liste();
  if (l.DonnerNombreLignesSelectionnees() < 1 || !PositionnerLigneSelection(l.DonnerLigneSelectionnee(1))) return 0;
  return ElementSelection().Numero;
}

std::string DonnerTexteCelluleChoix(const std::string& colonne, int32_t ligne) {
  std::string texte;
  // Rows count from 1. The test precedes the conversion because a negative row would become a very
  // large unsigned position.
  if (ligne >= 1) GestionChoix().DonnerTexteCelluleAPosition(colonne, static_cast<uint32_t>(ligne), texte);
  return texte;
}

bool ChoisirMatiere(TControl*, bool avecAucun) { return ExecuterChoix(ChoixMatiere, avecAucun); }

bool ChoisirProfesseurs(TControl*, bool toutCochable, bool plusieurs) {
  if (FicheSelection == nullptr) return false;
  // Both switches belong to the window, not to the `TChoixSelection`, so they must be set before
  // `ExecuterChoix` prepares the list.
  FicheSelection->ToutCochable = toutCochable ? 1 : 0;
  FicheSelection->CochageMultiple = plusieurs ? 1 : 0;
  // The list starts on the extracted teachers; the user may clear the option.
  OptionsGenresSelection[11].Options[0] = {1, 1};
  TChoixSelection c;
  c.Genre = 11;
  c.CleTitre = "KorConstProfesseurs";
  c.TitreDefaut = "Professeurs";
  c.AvecTitres = true;
  c.OptionsListe = plusieurs ? TLumOptions(AvecMultiSelec) : TLumOptions{};
  // The mark of a checked teacher: may change (0) or fixed (1), centred on white.
  c.Colonnes.push_back({"1", 50, nullptr, {}, {}, [](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                          TCanvas& canvas = l->Canvas();
                          // The background is painted before any return, so that a row that has
                          // lost its mark does not keep the old image.
                          canvas.Brush.Color = clWhite;
                          canvas.FillRect(r);
                          // With one title row, grid row 1 is item row 1 (1 - 1 + 1). A row that
                          // no longer exists is left white like an unchecked one.
                          if (!PositionnerLigneSelection(row - l->FixedRows() + 1) || !ElementSelection().Coche) return;
                          DessinerImageCentree(canvas, r, ImagesCochesEcrans(), ElementSelection().Cochable ? 0 : 1);
                        }});
  c.Colonnes.push_back({"2", 200, NomProfesseur, "KorConstProfesseur", "Professeur"});
  c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& e) {
    canvas.Font.Style = e.Numero <= 1 ? TFontStyles(fsBold | fsItalic) : TFontStyles(fsBold);
  };
  c.SansVerification = true;
  return ExecuterChoix(c, false);
}

bool ChoisirProfesseurEquipePedagogique(TControl*, uint32_t& professeur, bool avecAucun) {
  // Set to 0 first so that a failure does not leave an old number. True with 0 means that no
  // teacher was deliberately chosen, whereas false means cancelled or no row selected.
  professeur = 0;
  if (!ExecuterChoix(ChoixEquipePedagogique, avecAucun)) return false;
  const TLumStringList& l = *FicheSelection->ListeSelection->Liste();
  if (l.DonnerNombreLignesSelectionnees() < 1) return false;
  // The blank teacher (record 1) answers the choice with no teacher.
  const uint32_t numero = DonnerNumeroChoisi();
  if (numero > 1) professeur = numero;
  return true;
}

bool ChoisirClasse(TControl*) {
  return ExecuterChoix(ChoixClasse(), false);
}

bool ChoisirGroupeOuClasse(TControl*) { return ExecuterChoix(ChoixGroupeOuClasse, false); }

bool ChoisirNiveau() { return ExecuterChoix(ChoixNiveau(), false); }

bool ChoisirElevesDeClasse(TControl*, uint32_t classe, const std::string& titre, bool avecAucun) {
  // The kind must match the table: 59 goes with classes and 60 with groups, since the record made
  // current in that table is the one the filler reads.
  return ChoisirMembres(TableClasse(), 59, classe, titre, avecAucun);
}

bool ChoisirElevesDeGroupe(TControl*, uint32_t groupe, const std::string& titre, bool avecAucun) {
  return ChoisirMembres(TableGroupe(), 60, groupe, titre, avecAucun);
}

bool ChoisirResponsable(TControl*) { return ExecuterChoix(ChoixResponsable, true); }

bool ChoisirPersonnel(TControl*) { return ExecuterChoix(ChoixPersonnel, false); }

bool ChoisirPeriode(TControl*, bool avecAucun) { return ExecuterChoix(ChoixPeriode, avecAucun); }

bool ChoisirServiceDeLangue(TControl*, uint32_t& service) {
  // The service is 0 on a cancelled choice. It is also 0, with a true result, when the window was
  // validated without a usable row.
  service = 0;
  if (!ExecuterChoix(ChoixServiceDeLangue, false)) return false;
  service = DonnerNumeroChoisi();
  return true;
}

// ---------------------------------------------------------------- sorted students

std::string ColonnesTriEleves[2];

namespace {

// The chosen students, kept across the sorts and from one choice to the next.
std::vector<uint32_t> ElevesRetenus;

// The subject in option slot `rang` (1 to 12) of the student, this year; 0 when none.
uint32_t MatiereOptionEleve(uint32_t eleve, uint32_t rang) {
  TTableDomaine& t = TableRelationMatiereEleve();
  if (!t.Xi()) return 0;
  // The relation table's position is put back on return, so drawing a cell or computing a sort
  // text does not disturb a caller walking the same table.
  TTableDomaine::TPosition position(t);
  return PositionnerRelationMatiereEleveDeRang(rang, eleve) ? RelationMatiereEleveCourante().Matiere : 0;
}

// The codes of the student's subjects in slots `de` to `a`, joined by ", " (the blank subject left out).
std::string CodesOptionsEleve(uint32_t eleve, uint32_t de, uint32_t a) {
  std::string texte;
  for (uint32_t rang = de; rang <= a; ++rang) {
    const uint32_t matiere = MatiereOptionEleve(eleve, rang);
    const std::string code = matiere == 0 ? std::string()
        : DeArticle<TArticleMatiere>(TableMatiere(), matiere, [](const TArticleMatiere& m) { return m.Code.Lire(); });
    // The separator is added only once some text exists, so empty slots leave no stray comma:
    // codes "A", none and "B" give "A, B".
    if (!code.empty()) texte += (texte.empty() ? "" : ", ") + code;
  }
  return texte;
}

// A student's cell of column `numero` (1 name, 2 first name, 3 to 5 option slots 1 to 3, 6 the
// slots from 4 on); a class header shows its class in the first column only.
std::function<std::string(const TElementSelection&)> TexteEleveTrie(int numero) {
  return [numero](const TElementSelection& e) -> std::string {
    // On a header, `Numero` is a class number rather than a student number, so the student tables
    // must not be read with it.
    if (!e.EstElement) return numero == 1 ? DonnerNomClasseDeReference(e.Numero) : std::string();
    if (numero <= 2) return TexteEleve(numero - 1)(e);
    // The column number less 2 is the slot: column 4 reads slot 2 alone.
    if (numero <= 5) return CodesOptionsEleve(e.Numero, numero - 2, numero - 2);
    return CodesOptionsEleve(e.Numero, 4, RANG_MATIERE_ELEVE_MAXIMUM);
  };
}

// The order is shared: entry i is column i + 1 in `TexteEleveTrie` and in `TexteTriEleve`, and it
// lines up with the titles and widths of `ChoixElevesTries`. The names are also what the sort
// cursors store.
const char* const ColonnesEleves[] = {"Nom", "Prenom", "Option1", "Option2", "Option3", "Autres"};

// The sort text of a student for the column named `colonne`: name, first name, or the label of
// the subject in option slot 1 to 4.
std::string TexteTriEleve(uint32_t eleve, const std::string& colonne) {
  int numero = 0;
  for (int i = 0; i < 6; ++i)
    if (colonne == ColonnesEleves[i]) numero = i + 1;
  // An unknown or empty column name gives an empty sort text, so that criterion puts the students
  // on an equal footing.
  if (numero == 0) return {};
  if (numero <= 2) {
    TElementSelection e{};
    e.Numero = eleve;
    return TexteEleve(numero - 1)(e);
  }
  // "Option2" is entry 4 and gives slot 2; "Autres" is entry 6 and gives slot 4, the first of the
  // slots its cell joins. The sort uses the subject's label although the cell shows its code, so
  // the visible codes may not look alphabetical.
  const uint32_t matiere = MatiereOptionEleve(eleve, static_cast<uint32_t>(numero - 2));
  return matiere == 0 ? std::string()
      : DeArticle<TArticleMatiere>(TableMatiere(), matiere, [](const TArticleMatiere& m) { return m.Libelle.Lire(); });
}

TChoixSelection ChoixElevesTries() {
  const char* const titres[][2] = {{"EcnSelectionNom", "Nom"},         {"EcnSelectionPrenom", "Prénom"},
                                   {"EcnSelectionOption1", "Option 1"}, {"EcnSelectionOption2", "Option 2"},
                                   {"EcnSelectionOption3", "Option 3"}, {"EcnSelectionAutres", "Autres"}};
  const int32_t largeurs[] = {100, 100, 60, 60, 60, 100};
  TChoixSelection c;
  c.Genre = 18;
  c.CleTitre = "KorConstElevesMaj";
  c.TitreDefaut = "ELEVES";
  for (int i = 0; i < 6; ++i)
    c.Colonnes.push_back({ColonnesEleves[i], largeurs[i], TexteEleveTrie(i + 1), titres[i][0], titres[i][1]});
  // Class headers: white on grey, or on blue for the classes of the shown group's members.
  c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& e) {
    if (e.EstElement) return;
    // `EnEvidence` on the header item selects blue; the text is white on both backgrounds.
    canvas.Brush.Color = e.EnEvidence ? clBlue : clGray;
    canvas.Font.Color = clWhite;
  };
  c.OptionsListe = AvecMultiSelec | AvecModification;
  c.AvecTitres = true;
  return c;
}

// The sorted mode lasts for the choice: whatever ends it, the list loses its cursors, its title
// row and its sort routine.
class TGardeTriEleves {
 public:
  // Only the routine is installed here. The cursors are set later, by the preparation step of
  // `ChoisirElevesTries`, because they need the columns to exist.
  TGardeTriEleves() { GestionChoix().Tri = TrierElevesSelection; }
  ~TGardeTriEleves() {
    GestionChoix().Tri = nullptr;
    // The routine is cleared before this test so that it is removed even if the window has gone in
    // the meantime.
    if (FicheSelection == nullptr) return;
    TLumSortedStringList& ls = *FicheSelection->ListeSelection;
    ls.DefinirColonneTri(1, "");
    ls.DefinirColonneTri(2, "");
    ls.SetNombreTris(0);
    ls.SurTrierColonnes = nullptr;
    ls.Liste()->SetFixedRows(0);
  }
  // Copying is forbidden because the destruction of a copy would end the sorted mode while the
  // choice is still running.
  TGardeTriEleves(const TGardeTriEleves&) = delete;
  TGardeTriEleves& operator=(const TGardeTriEleves&) = delete;
};

}  // namespace

std::vector<uint32_t> DonnerNumerosChoisis() {
  std::vector<uint32_t> numeros;
  if (FicheSelection == nullptr) return numeros;
  const TLumStringList& l = *FicheSelection->ListeSelection->Liste();
  // Class headers can be part of a multiple selection and are skipped, because their number is a
  // class. The walk moves the current item of `XiSelection`.
  for (int32_t i = 1; i <= l.DonnerNombreLignesSelectionnees(); ++i)
    if (PositionnerLigneSelection(l.DonnerLigneSelectionnee(i)) && ElementSelection().EstElement)
      numeros.push_back(uint32_t{ElementSelection().Numero});   // by value: a packed field
  return numeros;
}

void TrierElevesSelection() {
  if (FicheSelection == nullptr || !XiSelection) return;
  TLumSortedStringList& ls = *FicheSelection->ListeSelection;
  // The columns are stored outside the window, cut to 40 characters, so the next choice can open
  // with the same sort.
  for (int n = 1; n <= 2; ++n) ColonnesTriEleves[n - 1] = ls.DonnerColonneTri(n).substr(0, 40);
  // While the window shows, the user's choice is the one to keep; before, the last one is.
  if (FicheSelection->Visible()) ElevesRetenus = DonnerNumerosChoisis();
  const std::vector<uint32_t>& choisis = ElevesRetenus;
  // The item numbers are gathered before anything is modified, because rewriting an item while
  // walking a key could move it ahead of the cursor and have it met twice or missed.
  std::vector<uint32_t> articles;
  if (LirePremierXi(XiSelection, 2))
    do {
      if (ElementSelection().GenreElement == 18) articles.push_back(DonnerNumeroCourantXi(XiSelection));
    } while (LireSuivantXi(XiSelection, 2));
  // A class holding a kept student unfolds, so that the student shows chosen.
  std::set<int32_t> deplies;
  // This needs its own pass, since the whole class must unfold and its first students come before
  // the kept one may be found. If a kept student is hidden with `Rang` 3, the next loop shows the
  // items of rank 3.
  for (uint32_t article : articles)
    if (LireArticleXi(XiSelection, article) && !ElementSelection().Affiche &&
        std::find(choisis.begin(), choisis.end(), uint32_t{ElementSelection().Numero}) != choisis.end())
      deplies.insert(int32_t{ElementSelection().Rang});
  for (uint32_t article : articles) {
    if (!LireArticleXi(XiSelection, article)) continue;
    // `e` refers to the current item's buffer, which `ModifierXi` writes back. Nothing may move
    // `XiSelection` between the reading and that call.
    TElementSelection& e = ElementSelection();
    ChaineVersCleDeTri(TexteTriEleve(e.Numero, ColonnesTriEleves[0]), e.Texte1);
    ChaineVersCleDeTri(TexteTriEleve(e.Numero, ColonnesTriEleves[1]), e.Texte2);
    if (deplies.count(e.Rang)) e.Affiche = 1;
    ModifierXi(XiSelection);
  }
  // The same students stay chosen in their new rows; the first one is brought into view.
  TLumStringList& l = *ls.Liste();
  // The old selection can be dropped here because `choisis` refers to the kept numbers and not to
  // the list.
  l.ViderSelection();
  const int32_t lignes = DonnerNombreLignesAffichees();
  int32_t premiere = 0;
  // Only displayed rows are visited, after the unfolding above has made the kept students' rows
  // exist. `premiere` stays 0 when none of them is in this list.
  for (int32_t r = 1; r <= lignes; ++r)
    if (PositionnerLigneSelection(r) && ElementSelection().EstElement &&
        std::find(choisis.begin(), choisis.end(), uint32_t{ElementSelection().Numero}) != choisis.end()) {
      l.AjouterLigneSelectionnee(r);
      if (premiere == 0) premiere = r;
    }
  l.DefinirNombreLignes(lignes, 2, premiere);
  l.InvaliderListe();
}

bool ChoisirEleves(TControl* controle, std::vector<uint32_t>* eleves) { return ChoisirElevesTries(controle, eleves); }

bool ChoisirElevesTries(TControl*, std::vector<uint32_t>* eleves) {
  // The guard comes first so that the sort routine is in place for the preparation, and it
  // outlives the reading of the result below.
  TGardeTriEleves garde;
  // No preselection is passed, because `TrierElevesSelection` restores the whole set of kept
  // students at the end of the preparation.
  const bool valide = ExecuterChoixPrepare(ChoixElevesTries(), false, {}, 0, [] {
    TLumSortedStringList& ls = *FicheSelection->ListeSelection;
    ls.SetNombreTris(2);
    for (int n = 0; n < 2; ++n) {
      std::string& nom = ColonnesTriEleves[n];
      // On first use the sort takes the name of the list's own column n + 1; later choices find
      // the name already stored.
      if (nom.empty()) ls.Liste()->DonnerNomColonne(n + 1, nom);
      ls.DefinirColonneTri(n + 1, nom.substr(0, 40));
    }
    ls.DefinirLibelleTri(1, TexteCleVersEcran("KorConstTri1", "Tri 1"));
    ls.DefinirLibelleTri(2, TexteCleVersEcran("KorConstTri2", "Tri 2"));
    // The window is still hidden at this point, so the sort keeps the students of the last choice
    // instead of reading an empty selection.
    TrierElevesSelection();
  });
  if (valide) ElevesRetenus = DonnerNumerosChoisis();
  // The caller's list is replaced in both cases, and emptied on a cancelled choice. The pointer
  // may be null when only the boolean matters.
  if (eleves) *eleves = valide ? ElevesRetenus : std::vector<uint32_t>{};
  return valide;
}

// ---------------------------------------------------------------- check marks and active periods

TImageList& ImagesCochesEcrans() {
  // Built at the first call and kept until the program ends, so the returned reference can be used
  // freely by the painters.
  static std::unique_ptr<TImageList> images = [] {
    auto liste = std::make_unique<TImageList>(nullptr, 12, 12);
    // The order fixes the image numbers used by the painters: 0 is black for a mark that may
    // change, 1 is grey for a fixed one.
    for (TColor couleur : {clBlack, clGray}) {
      TBitmap image(12, 12);
      TCanvas& c = image.Canvas();
      c.Brush.Color = clWhite;
      c.FillRect(Rect(0, 0, 12, 12));
      c.Pen.Color = couleur;
      c.Pen.Width = 2;
      c.MoveTo(2, 6);
      c.LineTo(5, 9);
      c.LineTo(10, 2);
      // White is the mask colour, so only the stroke is drawn over the cell.
      liste->AddMasked(image, clWhite);
    }
    return liste;
  }();
  return *images;
}

namespace {

// The relation of a period-service item, read; false when it no longer exists.
bool LireRelationElement(const TElementSelection& e, TArticleRelationPeriodeService& relation) {
  return e.Numero != 0 && LireRelationPeriodeService(e.Numero, relation);
}

TChoixSelection ChoixPeriodesActives() {
  TChoixSelection c;
  c.Genre = 21;
  c.CleTitre = "EcnSelectionPeriodesActives";
  c.TitreDefaut = "Périodes actives";
  c.Colonnes.push_back({"1", 100, [](const TElementSelection& e) -> std::string {
                          TArticleRelationPeriodeService r{};
                          if (!LireRelationElement(e, r)) return {};
                          // Stays 0 if the period cannot be read, in which case the ordinary label
                          // is used. A value of 3 is shown as the continuous year instead of the
                          // period's own label.
                          uint8_t decoupage = 0;
                          TablePeriode().SurReference(r.Periode, [&] { return decoupage = PeriodeCourante().Decoupage, true; });
                          return decoupage == 3 ? TraduireCleOuDefaut("EcnSelectionAnneeContinue", "Ann\xE9" "e continue")
                                                : DonnerLibellePeriode(r.Periode);
                        }});
  // The mark of an active period, centred: may change (0) or fixed (1).
  c.Colonnes.push_back({"2", 50, nullptr, {}, {}, [](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                          TCanvas& canvas = l->Canvas();
                          canvas.Brush.Color = clWhite;
                          canvas.FillRect(r);
                          TArticleRelationPeriodeService relation{};
                          if (!PositionnerLigneSelection(row - l->FixedRows() + 1)) return;
                          const TElementSelection e = ElementSelection();
                          // The relation is read again at each drawing, not taken from the item,
                          // so a change made by `BasculerPeriodeSelectionnee` shows at the next
                          // repaint.
                          if (!LireRelationElement(e, relation) || !relation.Note) return;
                          DessinerImageCentree(canvas, r, ImagesCochesEcrans(), e.Cochable ? 0 : 1);
                        }});
  c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& e) {
    if (!e.Cochable) canvas.Font.Color = clBtnFace;
  };
  // Editing toggles the period and leaves the window open, unlike the default action, which
  // validates. Several periods can thus be changed in one visit.
  c.Edition = [](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    BasculerPeriodeSelectionnee();
  };
  c.SansVerification = true;
  return c;
}

}  // namespace

void BasculerPeriodeSelectionnee() {
  const uint32_t relation = DonnerNumeroChoisi();
  // A number other than 0 already proves that the window and a selected row exist, hence the
  // direct use of `FicheSelection`. The row is made current again in order to read its `Cochable`
  // mark: a fixed period is left unchanged.
  if (relation == 0 || !PositionnerLigneSelection(FicheSelection->ListeSelection->Liste()->DonnerLigneSelectionnee(1)) ||
      !ElementSelection().Cochable)
    return;
  TTableDomaine& t = TableRelationPeriodeService();
  if (!t.Xi()) return;
  // The new value is stored in the relation at once, not when the window is validated. Any value
  // other than 0 becomes 0, and 0 becomes 1.
  t.SurReference(relation, [] { return ModifierNoteRelationPeriodeService(RelationPeriodeServiceCourante().Note ? 0 : 1); });
  FicheSelection->ListeSelection->Liste()->InvaliderListe();
}

bool ChoisirPeriodesActives(TControl*) { return ExecuterChoix(ChoixPeriodesActives(), false); }

// ---------------------------------------------------------------- correspondences of an import

namespace {

// The correspondence flag lasts for the choice, whatever ends it.
class TGardeCorrespondance {
 public:
  TGardeCorrespondance() { CorrespondanceEnCours = true; }
  ~TGardeCorrespondance() { CorrespondanceEnCours = false; }
  TGardeCorrespondance(const TGardeCorrespondance&) = delete;
  TGardeCorrespondance& operator=(const TGardeCorrespondance&) = delete;
};

TChoixSelection ChoixCorrespondance(uint8_t genre) {
  TChoixSelection c;
  // The order 0 to 3 (subjects, teachers, classes, groups) is also that of the table array in
  // `ChoisirCorrespondant`; both must change together.
  switch (genre) {
    case 0:
      c = ChoixMatiere;
      // The subject's code and label, without its colour.
      c.Colonnes = {ChoixMatiere.Colonnes[1], ChoixMatiere.Colonnes[2]};
      c.Colonnes[0].Nom = "1";
      c.Colonnes[1].Nom = "2";
      // This must replace the copied painter, which fills column "1" with the subject's colour:
      // that name now belongs to the code.
      c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& e) {
        if (e.Numero < 2) canvas.Font.Style = TFontStyles(fsBold | fsItalic);
      };
      c.TitreDefaut = "Mati\xC3\xA8res de KORVALE";
      break;
    case 1:
      c.Genre = 8;
      c.Colonnes = {{"1", 200, NomProfesseur}};
      c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& e) {
        canvas.Font.Style = e.Numero <= 1 ? TFontStyles(fsBold | fsItalic) : TFontStyles(fsBold);
      };
      c.TitreDefaut = "Professeurs de KORVALE";
      break;
    case 2:
    case 3:
      c = ChoixGroupeOuClasse;
      // Only the filling changes with the kind. Names and styles keep working because they look at
      // each item's `GenreElement`.
      c.Genre = genre == 2 ? 13 : 12;
      c.TitreDefaut = genre == 2 ? "Classes de KORVALE" : "Groupe de KORVALE";
      break;
    default:
      break;
  }
  c.CleTitre = "";
  return c;
}

}  // namespace

bool ChoisirCorrespondance(TControl*, uint8_t genre, const std::function<uint32_t(bool extraits)>& proposer) {
  // Refused before the guard is created, so an unknown kind never raises the correspondence flag.
  if (genre > 3) return false;
  TGardeCorrespondance garde;
  const TChoixSelection c = ChoixCorrespondance(genre);
  // The record the correspondence screen proposes is chosen first, among the extracted records
  // when option 1 of the kind asks for them.
  const uint32_t propose = proposer ? proposer(OptionsGenresSelection[c.Genre].Options[0].Coche != 0) : 0;
  return ExecuterChoix(c, true, {}, propose);
}

bool ChoisirCorrespondant(TControl* controle, TFicheCorrespondanceLum& fiche) {
  const uint8_t genre = fiche.GenreSelection();
  // On a cancelled choice the sheet's correspondent is not changed.
  if (!ChoisirCorrespondance(controle, genre, [&fiche](bool extraits) { return fiche.PositionnerSurEntiteProche(extraits); }))
    return false;
  // Indexed by `genre`, which is at most 3 here because `ChoisirCorrespondance` has already
  // refused anything higher.
  TTableDomaine& (*const tables[])() = {TableMatiere, TableProfesseur, TableClasse, TableGroupe};
  const uint32_t numero = DonnerNumeroChoisi();
  // The blank first record (record 1), like no row, answers "no correspondent".
  const uint32_t ident = numero > 1 ? tables[genre]().DonnerIdent(numero) : 0;
  if (ident == 0) fiche.SansCorrespondant();
  else fiche.ChoisirCorrespondant(ident);
  return true;
}

// ---------------------------------------------------------------- courses for a homework entry

namespace {

// The entry of a re-linking line, for the kind-56 filler, for the time of the choice.
class TGardeEntreeReliee {
 public:
  TGardeEntreeReliee(const TFicheCorrespondanceCahierTexte& fiche, int32_t rang) {
    TEntreeCahierTexteReliee& e = ContexteSelection().EntreeReliee;
    // Emptied before the rank is tested, so a rank outside the lines leaves a blank entry and not
    // that of an earlier choice.
    e = {};
    if (rang < 0 || rang >= fiche.NombreLignes()) return;
    const TLigneReassociation& l = fiche.Ligne(rang);
    e.Professeurs = l.Professeurs;
    e.Matiere = l.Matiere;
    e.Contenu = l.Contenu;
    // The old course is looked up in the copy held by the sheet. If it is not there,
    // `AvecCoursInitial` stays false and `CoursInitial` must not be relied on.
    if (const TCoursCopie* ancien = fiche.Copie().Chercher(l.AncienCours)) {
      e.AvecCoursInitial = true;
      e.CoursInitial = ancien->Article;
    }
    // A new course is proposed only for a line that had an old one; 0 means that nothing will be
    // preselected.
    e.CoursPropose = l.AncienCours != 0 ? fiche.DonnerNouveauCoursPropose(rang) : 0;
  }
  ~TGardeEntreeReliee() { ContexteSelection().EntreeReliee = {}; }
  TGardeEntreeReliee(const TGardeEntreeReliee&) = delete;
  TGardeEntreeReliee& operator=(const TGardeEntreeReliee&) = delete;
};

// A text of a course, read with the course current (its position kept); empty for the none row.
std::function<std::string(const TElementSelection&)> SelectionChoixTexteCours(std::function<std::string(const TArticleCours&)> lire) {
  return [lire](const TElementSelection& e) -> std::string {
    if (e.Numero == 0) return {};
    return DeArticle<TArticleCours>(TableCours(), e.Numero, lire);
  };
}

}  // namespace

std::string DonnerTextePlaceCours(uint32_t place) {
  const int32_t annuelle = DonnerPlaceAnnuelle(static_cast<int32_t>(place), 1);
  const TDateTime dateHeure = DonnerDateHeureDePlace(annuelle, false);
  // A place with no yearly counterpart or no valid date gives an empty text, so the cell stays
  // blank.
  if (annuelle < 0 || !(dateHeure > 0)) return {};
  const THeureDecodee h = DecoderHeure(dateHeure);
  char heure[16];
  // The hour is not padded but the minutes are: five past eight gives "8:05", placed after the day
  // name and a hyphen.
  std::snprintf(heure, sizeof heure, "%d:%02d", int(h.Heure), int(h.Minute));
  return DonnerNomJour(JourDeSemaineIso(dateHeure), true) + "-" + heure;
}

bool ChoisirCoursCahierTexte(TControl*, const TFicheCorrespondanceCahierTexte& fiche, int32_t rang) {
  // Must exist before the next lines: the columns depend on the entry's teachers, the filler reads
  // the entry, and `e` refers to it until the return.
  TGardeEntreeReliee entree(fiche, rang);
  const TEntreeCahierTexteReliee& e = ContexteSelection().EntreeReliee;
  TChoixSelection c;
  c.Genre = 56;
  c.CleTitre = "EcnSelectionTitreSelectionCorrespondanceCahierTexte";
  c.TitreDefaut = "Cours du nouvel emploi du temps";
  c.AvecTitres = true;
  c.TitresGras = true;
  c.Colonnes.push_back({"1", 120, [](const TElementSelection& x) {
                          // The none row gets its word here, since the shared course reader gives
                          // it an empty text in the other columns.
                          if (x.Numero == 0) return TraduireCleOuDefaut("KorConstAucun", "Aucun");
                          // A course belongs to a class or to a group; the group is named only
                          // when the class number is 0.
                          return SelectionChoixTexteCours([](const TArticleCours& a) {
                            return a.Classe != 0 ? DonnerNomClasseDeReference(a.Classe) : DonnerNomGroupeDeReference(a.Groupe);
                          })(x);
                        }, "KorConstclasse", "Classe"});
  c.Colonnes.push_back({"2", 110, SelectionChoixTexteCours([](const TArticleCours& a) { return DonnerLibelleMatiereDeReference(a.Matiere, false); }),
                        "KorConstMatiere", "Mati\xC3\xA8re"});
  // The teachers' column is added only when the entry has at least two; with one or none, the list
  // is shown without it.
  if (e.Professeurs.size() > 1)
    c.Colonnes.push_back({"Prof", 150, SelectionChoixTexteCours([](const TArticleCours&) { return DonnerNomsProfesseursDeCours(false, ",", 0); }),
                          "KorConstProfesseur", "Professeur"});
  c.Colonnes.push_back({"Place", 110, SelectionChoixTexteCours([](const TArticleCours& a) { return DonnerTextePlaceCours(a.Place); }),
                        "KorConstPlace", "Place"});
  c.Colonnes.push_back({"Duree", 50, SelectionChoixTexteCours([](const TArticleCours& a) {
                          std::string texte;
                          // A duration of 0 is left blank instead of being converted.
                          if (a.Duree != 0) NombrePlacesVersTexteDuree(static_cast<int32_t>(a.Duree), texte);
                          return texte;
                        }), "KorConstDuree", "Dur\xC3\xA9" "e"});
  c.Colonnes.push_back({"Statut", 80, SelectionChoixTexteCours([](const TArticleCours& a) {
                          // The dash stays when the course has no kind; otherwise the label
                          // replaces it.
                          std::string texte = " - ";
                          if (a.Genre != 0) DonnerLibelleGenreCours(a.Genre, texte);
                          return texte;
                        }), "KorConstStatut", "Statut"});
  c.Colonnes.push_back({"Salle", 80, SelectionChoixTexteCours([](const TArticleCours& a) { return a.Salle.Lire(); }), "KorConstSalle", "Salle"});
  c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection& x) {
    if (x.Numero == 0) canvas.Font.Style = TFontStyles(fsItalic);
  };
  // Only "Valider" (or a click outside) ends the choice: a double click does not.
  c.OptionsListe = TLumOptions{};
  c.Edition = [](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) { continuer = false; };
  // The none row is offered, so a true result can also mean that no course was picked, with
  // `DonnerNumeroChoisi` giving 0.
  return ExecuterChoix(c, true, {}, e.CoursPropose);
}

}  // namespace korvale
