/*
 * Shows, in a sortable grid, the students of the selected classes or groups, or of the course
 * chosen in the week grid, under a title with their counts. ActualiserListeElevesClasse picks the
 * course, the class or group, or the empty rebuild; a rebuild creates the shared member table
 * again, and where there is something to list fills and sorts it. Cells are not stored: the grid
 * reads them from that table by row position. Positions change with a rebuild or a sort, so a
 * selection is carried across as student numbers and looked up again afterwards. EtatAffEleve
 * holds the mode and the course flags, EtatListeEleves the table and the remembered sort, and
 * ListesAnnexes the selections exchanged with the side lists.
 */
#include "screens/people/EcnAffEleve.h"

#include <algorithm>
#include <string>
#include <vector>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnChangementGroupe.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/KorEleveListe.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

// Null when no form exists; the destructor clears it. Whether the list is on display is told by
// EtatAffEleve().Affichee, not by this pointer, because a hidden form can still exist while it
// waits for release.
TFicheAffichageEleve* FicheAffichageEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageEleve);

// Replaceable choice of the students to add. AjouterElevesListeClasse stops without changing
// anything when this function is empty or answers false.
std::function<bool(TControl*, std::vector<uint32_t>&)> ChoisirElevesAAjouter = [](TControl* controle,
                                                                                std::vector<uint32_t>& eleves) {
  return ChoisirEleves(controle, &eleves);
};

// Built at the first call, so it exists whatever the initialisation order of other static objects.
// It outlives the form: mode and flags remain when the form is destroyed.
TEtatAffEleve& EtatAffEleve() {
  static TEtatAffEleve etat;
  return etat;
}

namespace {

// The text of a grading period for "au ..." (trimesters 1 to 3, semesters 4 and 5).
std::string EcnAffElevePeriode(uint32_t numero) {
  // An unknown number gives an empty text, which TitreListeElevesClasse tests in order to fall
  // back on the wording for the whole year.
  switch (numero) {
    case 1: return TraduireCleOuDefaut("KorConstTrimestre1", "1er trimestre");
    case 2: return TraduireCleOuDefaut("KorConstTrimestre2", "2\xE8me trimestre");
    case 3: return TraduireCleOuDefaut("KorConstTrimestre3", "3\xE8me trimestre");
    case 4: return TraduireCleOuDefaut("KorConstSemestre1", "1er semestre");
    case 5: return TraduireCleOuDefaut("KorConstSemestre2", "2\xE8me semestre");
    default: return {};
  }
}

}  // namespace

// Works only from the facts it receives and the translations, without reading a table. For one
// class "3A", GenrePeriode 2, NumeroPeriode 2, TouteLAnnee false and counts 24 and 26, the default
// wording gives "Elèves de la classe 3A au 2ème trimestre : 24 / 26", with the option button
// shown.
TTitreAffEleve TitreListeElevesClasse(const TFaitsTitreAffEleve& f) {
  TTitreAffEleve t;
  bool unSeul = false, avecPeriode = false;
  // A historical class gets its name and the mention only: unSeul, avecPeriode and BoutonOption
  // stay false, so neither counts, period nor option button follow.
  const auto historique = [&] {
    t.Texte = f.Nom + " " + TraduireCleOuDefaut("EcnAffElevesClasseHistorique", "(classe historique)");
  };
  // The course title names no period, since avecPeriode stays false here: the course's members are
  // listed over the school year. The two counts still follow the name.
  if (f.Mode == ModeAffEleveCours) {
    if (f.NombreSelectionnes == 0) {
      t.Texte = TraduireCleOuDefaut("EcnAffEleveSelectionnerCours", "S\xE9lectionnez un cours dans la grille");
    } else if (f.Historique) {
      historique();
    } else {
      t.Texte = f.CoursAvecGroupe ? TraduireCleOuDefaut("EcnAffElevesDuGroupe", "El\xE8ves du groupe") + " " + f.Nom
                                  : TraduireCleOuDefaut("EcnAffElevesDeLaClasse", "El\xE8ves de la classe") + " " + f.Nom;
      t.BoutonOption = true;
      unSeul = true;
    }
  } else if (f.Mode == ModeAffEleveGroupes) {
    // Groups keep the option button even with nothing selected, whereas classes get it only once a
    // selection exists that is not a single historical class.
    t.BoutonOption = true;
    if (f.NombreSelectionnes == 0) {
      t.Texte = TraduireCleOuDefaut("EcnAffElevesSelectionnezGroupeDansListe", "S\xE9lectionnez un groupe dans la liste");
    } else if (f.NombreSelectionnes > 1) {
      t.Texte = TraduireCleOuDefaut("EcnAffElevesDesGroupesSelectionnes", "El\xE8ves des groupes s\xE9lectionn\xE9s");
    } else {
      t.Texte = TraduireCleOuDefaut("EcnAffElevesDuGroupe", "El\xE8ves du groupe") + " " + f.Nom;
      unSeul = avecPeriode = true;
    }
  } else {
    if (f.NombreSelectionnes == 0) {
      t.Texte = TraduireCleOuDefaut("EcnAffEleveSelectionnezClasseDansListe", "S\xE9lectionnez une classe dans la liste");
    } else if (f.NombreSelectionnes > 1) {
      // The literal is cut after \xE9 because a hexadecimal escape takes every hex digit that
      // follows; the next "e" would otherwise become part of the character code.
      t.Texte = TraduireCleOuDefaut("EcnAffElevesDesClassesSelectionnees", "El\xE8ves des classes s\xE9lectionn\xE9" "es");
      t.BoutonOption = true;
    } else if (f.Historique) {
      historique();
    } else {
      t.Texte = TraduireCleOuDefaut("EcnAffElevesDeLaClasse", "El\xE8ves de la classe") + " " + f.Nom;
      t.BoutonOption = true;
      unSeul = avecPeriode = true;
    }
  }
  // TouteLAnnee drops the period text altogether. Otherwise GenrePeriode 0 or 1 gives the year, 2
  // the numbered period, and above that the two dates. Kind 2 with number 7 has no period text, so
  // it also reads as the year.
  if (avecPeriode && !f.TouteLAnnee) {
    if (f.GenrePeriode <= 1 || (f.GenrePeriode == 2 && EcnAffElevePeriode(f.NumeroPeriode).empty()))
      t.Texte += " " + TraduireCleOuDefaut("EcnAffEleveLAnnee", "sur l'ann\xE9" "e");
    else if (f.GenrePeriode == 2)
      t.Texte += " " + TraduireCleOuDefaut("EcnAffEleveAu", "au") + " " + EcnAffElevePeriode(f.NumeroPeriode);
    else
      t.Texte += " " + TraduireCleOuDefaut("EcnAffEleveDu", "du") + " " + DateCourteVersTexte(f.Debut) + " " +
                 TraduireCleOuDefaut("EcnAffEleveAu", "au") + " " + DateCourteVersTexte(f.Fin);
  }
  // The counts: members during the displayed period out of the members of the school year.
  if (unSeul)
    t.Texte += " : " + std::to_string(f.EffectifPeriode) + " / " + std::to_string(f.EffectifAnnee);
  return t;
}

// Names are joined with ", " in the order ListerClassesDeEleve returns them; a student without a
// class between the two dates gives an empty text.
std::string DonnerNomsClassesEleve(uint32_t eleve, double debut, double fin) {
  std::string noms;
  // A historical student gets a fixed label and its classes are not looked up. Existence is tested
  // first, so the record is copied only for a student the table has.
  if (TableEleve().Xi() && TableEleve().Existe(eleve) && CopieArticle<TArticleEleve>(TableEleve(), eleve).Historique != 0)
    return TraduireCleOuDefaut("KorEleveHistorique", "Ancien \xE9l\xE8ve");
  for (uint32_t classe : ListerClassesDeEleve(eleve, debut, fin)) {
    if (!noms.empty()) noms += ", ";
    noms += DonnerNomClasseDeReference(classe);
  }
  return noms;
}

namespace {

// These names are keys: the column table, the cell text, the widths and the visibility calls
// compare the same strings, so a renamed column must change in all of them.
constexpr const char* EcnAffEleveColonnes[] = {"ColNomEleve",  "ColPrenomEleve", "ColDateNaissanceEleve",
                                               "ColClasseEleve", "ColDateDebut",  "ColDateFin"};

// A reference to the table's current record, not a copy: moving in the table changes what it
// shows. EcnAffEleveReselectionner also writes its search key into it.
TEleveListe& EcnAffEleveMembre() { return EleveListeCourant(); }

// The member row at data row `ligne` of key 2.
bool EcnAffElevePositionner(uint32_t ligne) {
  PXi t = EtatListeEleves().Table;
  // Key 2 is the display order and rows count from 1, so 0 is refused before the table moves. A
  // success changes the current record; callers that must leave it in place hold a
  // TGardePositionXi.
  return t && ligne >= 1 && PositionnerXi(t, 2, ligne);
}

// The year's last day is taken throughout as this value plus 364. With a start at 1000 the end is
// 1364: an exit at 1363 appears in the grid, one at 1364 leaves the cell empty.
double EcnAffEleveDebutAnnee() { return SourceListeEleves().DebutAnnee(); }

void EcnAffElevePeriodeAffichee(double& debut, double& fin) {
  // A list kind of 0, meaning none set yet, is treated as classes.
  SourceListeEleves().DonnerPeriode(EtatListeEleves().GenreListe ? EtatListeEleves().GenreListe : GenreListeClasses,
                                    debut, fin);
}

// Supplies the grid with its row count and cell texts straight from the member table, so the grid
// has to be refreshed after the table changes, and no second copy of the members needs keeping in
// step.
class TGestionAffEleve : public TGestionAffichageEnMemoire {
 public:
  TGestionAffEleve() : TGestionAffichageEnMemoire(Noms()) {}
  static std::vector<std::string> Noms() {
    std::vector<std::string> n(std::begin(EcnAffEleveColonnes), std::end(EcnAffEleveColonnes));
    // Option columns are named by their rank written as text, "1" to "12";
    // EcnAffEleveColonnesOptions uses the same strings to show or hide them.
    for (int32_t r = 1; r <= 12; ++r) n.push_back(std::to_string(r));
    return n;
  }
  // The count is kept in NombreLignes, so it must be taken again after the table is rebuilt and
  // before ActualiserLignesTexte. Without a table there are zero rows.
  void CompterLignes() override {
    NombreLignes = EtatListeEleves().Table ? int32_t(DonnerNombreArticlesXi(EtatListeEleves().Table)) : 0;
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    // Emptied first so that an unknown position, a missing date or a column not handled below
    // gives an empty cell rather than the caller's earlier text.
    texte.clear();
    // Cells can be requested while other code is on a member or a student; the guard covers both
    // tables because the reads below may move them.
    TGardePositionXi garde({EtatListeEleves().Table, TableEleve().Xi()});
    if (!EcnAffElevePositionner(position)) return;
    // Copied because the lookups that follow may move the tables, while the name and dates must
    // remain those of this row.
    const TEleveListe l = EcnAffEleveMembre();
    TSourceListeEleves& s = SourceListeEleves();
    const uint32_t eleve = s.EleveDeRang(l.RangEleve);
    if (nom == "ColNomEleve") {
      // Outside the teacher mode the cell already includes the first name, which lets the course
      // display hide the separate first-name column.
      texte = EstModeProfesseurSansFiche() ? l.NomEleve.Lire() : l.NomEleve.Lire() + " " + s.Prenom(eleve);
    } else if (nom == "ColPrenomEleve") {
      texte = s.Prenom(eleve);
    } else if (nom == "ColDateNaissanceEleve") {
      const double d = s.DateNaissance(eleve);
      if (d > 0) texte = DateCourteVersTexte(d);
    } else if (nom == "ColClasseEleve") {
      double debut = 0, fin = 0;
      EcnAffElevePeriodeAffichee(debut, fin);
      texte = DonnerNomsClassesEleve(eleve, debut, fin);
    } else if (nom == "ColDateDebut") {
      // A date of 0 means no date and leaves the cell empty.
      if (l.DateEntree > 0) texte = DateCourteVersTexte(l.DateEntree);
    } else if (nom == "ColDateFin") {
      // An end on the year's last day is no exit.
      if (l.DateSortie > 0 && l.DateSortie < EcnAffEleveDebutAnnee() + 364) texte = DateCourteVersTexte(l.DateSortie);
    }
  }
  void DonnerTitreColonne(const std::string&, std::string& texte) override { texte.clear(); }
};

// The column table: name, width, title key and French title.
std::vector<TColonneTexte> EcnAffEleveColonnesTexte(bool cours) {
  // Read from the shared state, not passed in: ActualiserElevesDuCours sets the flag just before
  // calling, so that the date titles speak of a group or of a class.
  const bool groupe = EtatAffEleve().CoursAvecGroupe;
  std::vector<TColonneTexte> c = {
      {"ColNomEleve", 120, "KorConstNom", "Nom"},
      {"ColPrenomEleve", 90, "EcnAffElevePrenom", "Pr\xC3\xA9nom"},
      {"ColDateNaissanceEleve", 80, "EcnAffEleveNeLe", "N\xC3\xA9(e) le"},
      {"ColClasseEleve", 120, "KorConstClasse", "Classe"},
      {"ColDateDebut", cours ? 120 : 80,
       cours ? (groupe ? "EcnAffEleveDateEntreeGroupe" : "EcnAffEleveDateEntreeClasse") : "EcnAffEleveIdentEntree",
       "Entr\xC3\xA9" "e"},
      {"ColDateFin", cours ? 120 : 80,
       cours ? (groupe ? "EcnAffEleveDateSortieGroupe" : "EcnAffEleveDateSortieClasse") : "EcnAffEleveIdentSortie",
       "Sortie"},
  };
  // Twelve option columns are declared whatever the members take; EcnAffEleveColonnesOptions later
  // hides the ranks nobody uses.
  for (int32_t r = 1; r <= 12; ++r)
    c.push_back({std::to_string(r), 60, "EcnAffEleveOption" + std::to_string(r), "Option " + std::to_string(r)});
  return c;
}

// Parents stand before the controls they contain. The control names are those the constructor
// looks up, and the event strings must exist in GestionnairesAffichageEleve. NombreTris 1 provides
// the single sort cursor that EcnAffEleveTrier sets.
const TDescriptionFiche DescriptionAffichageEleve = {
    {"FicheAffichageEleve", "TForm", "", Bornes(0, 0, 560, 360), {"", "El\xC3\xA8ves"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {}, {}},
    {"PanelEleve", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelTitreEleve", "TPanel", "PanelEleve", Aligner(alTop, 22), {}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"CmdOptionEleves", "TButton", "PanelTitreEleve", Aligner(alRight, 70), {"EcnAffEleveOptions", "Options"}, {},
     clNone, 0, {}, {{"OnClick", "CmdOptionElevesClick"}}},
    {"CBOptionsAffichage", "TCheckBox", "PanelEleve", Aligner(alBottom, 20),
     {"EcnAffEleveAfficherElevesDePeriodeSelectionnee", "Afficher les \xC3\xA9l\xC3\xA8ves de la p\xC3\xA9riode"}, {},
     clNone, 0, {{"Visible", "False"}}, {{"OnClick", "CBOptionsAffichageClick"}}},
    {"ListeEleve", "TLumSortedStringList", "PanelEleve", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"NombreTris", "1"}},
     {{"SurSelection", "ListeEleveSurSelection"}, {"SurTrierColonnes", "ListeEleveSurTrierColonnes"}}},
};

const TGestionnairesFiche& GestionnairesAffichageEleve() {
  static const TGestionnairesFiche g = {
      {"CBOptionsAffichageClick", &TFicheAffichageEleve::CBOptionsAffichageClick},
      {"CmdOptionElevesClick", &TFicheAffichageEleve::CmdOptionElevesClick},
      {"ListeEleveSurSelection", &TFicheAffichageEleve::ListeEleveSurSelection},
      {"ListeEleveSurTrierColonnes", &TFicheAffichageEleve::ListeEleveSurTrierColonnes},
  };
  return g;
}

// True while code, not the user, sets the checkbox. CBOptionsAffichageClick then returns at once;
// otherwise setting the box could start another refresh inside the one running.
bool EcnAffEleveRemplissage = false;

TLumStringList* EcnAffEleveListe() {
  return FicheAffichageEleve ? FicheAffichageEleve->ListeEleve->Liste() : nullptr;
}

// Elements are numbered from 1. The result is a separate copy, so it keeps its content when the
// side list's selection is changed later in the same refresh.
std::vector<uint32_t> EcnAffEleveVecteur(const TListeNumeros& l) {
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= l.nombre; ++i) v.push_back(DonnerElementListeNumeros(l, i));
  return v;
}

// The course of the week grid, when one is selected and exists: its class and group (1 and 0
// are none).
bool EcnAffEleveCours(uint32_t& classe, uint32_t& groupe) {
  const uint32_t cours = CoursSelectionneGrilleZoom();
  // On false the two outputs are left untouched, so callers set them to 0 beforehand. A course
  // with Classe 1 and Groupe 7 answers true with class 0 and group 7.
  if (cours == 0 || !TableCours().Xi() || !ExisteCours(cours)) return false;
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  classe = c.Classe > 1 ? c.Classe : 0;
  groupe = c.Groupe > 1 ? c.Groupe : 0;
  return true;
}

bool EcnAffEleveHistorique(uint32_t classe) {
  if (classe == 0 || !TableClasse().Xi() || !ExisteClasse(classe)) return false;
  // EstClasseHistorique takes no argument and judges the current class, so the record must be read
  // first; the position object surrounds that move of the class table.
  TTableDomaine::TPosition position(TableClasse());
  return LireArticleXi(TableClasse().Xi(), classe) && EstClasseHistorique();
}

// The facts of the title for the mode and what it shows.
TFaitsTitreAffEleve EcnAffEleveFaits(uint8_t mode, const std::vector<uint32_t>& liste, uint32_t coursClasse,
                                     uint32_t coursGroupe, bool coursSelectionne) {
  // The name and counts are filled only when exactly one class or group is concerned; with none or
  // several they keep their defaults, and the title then uses a general wording.
  TFaitsTitreAffEleve f;
  TEtatAffEleve& e = EtatAffEleve();
  f.Mode = mode;
  f.TouteLAnnee = EtatListeEleves().AfficherTousLesEleves != 0;
  f.CoursAvecGroupe = e.CoursAvecGroupe;
  f.GenrePeriode = SelectionPeriodeEcrans().Genre;
  f.NumeroPeriode = SelectionPeriodeEcrans().Numero;
  // The course mode has no period of its own and takes that of the classes.
  SourceListeEleves().DonnerPeriode(mode == ModeAffEleveGroupes ? GenreListeGroupes : GenreListeClasses, f.Debut, f.Fin);
  const double annee = EcnAffEleveDebutAnnee();
  uint32_t classe = 0, groupe = 0;
  if (mode == ModeAffEleveCours) {
    f.NombreSelectionnes = coursSelectionne ? 1 : 0;
    // The flag decides which of the two is kept, so it must be up to date before the call; at most
    // one of classe and groupe is then nonzero.
    classe = e.CoursAvecGroupe ? 0 : coursClasse;
    groupe = e.CoursAvecGroupe ? coursGroupe : 0;
  } else {
    f.NombreSelectionnes = uint32_t(liste.size());
    // The conditional picks the variable to assign: the single number goes to groupe in group mode
    // and to classe otherwise.
    if (liste.size() == 1) (mode == ModeAffEleveGroupes ? groupe : classe) = liste[0];
  }
  if (groupe != 0) {
    f.Nom = DonnerNomGroupeDeReference(groupe);
    f.EffectifPeriode = CompterElevesDeGroupe(groupe, f.Debut, f.Fin);
    // The second count covers the whole year, start to start + 364, whatever period is displayed;
    // it is the right-hand number of the title.
    f.EffectifAnnee = CompterElevesDeGroupe(groupe, annee, annee + 364);
  } else if (classe != 0) {
    f.Nom = DonnerNomClasseDeReference(classe);
    f.Historique = EcnAffEleveHistorique(classe);
    f.EffectifPeriode = CompterElevesDeClasse(classe, f.Debut, f.Fin);
    f.EffectifAnnee = CompterElevesDeClasse(classe, annee, annee + 364);
  }
  return f;
}

void EcnAffEleveTitre(const TFaitsTitreAffEleve& f) {
  if (!FicheAffichageEleve) return;
  const TTitreAffEleve t = TitreListeElevesClasse(f);
  FicheAffichageEleve->PanelTitreEleve->SetCaption(TexteBaseVersEcran(t.Texte));
  FicheAffichageEleve->CmdOptionEleves->SetVisible(t.BoutonOption);
}

// Sort cursor 1 on the remembered column (else the name), then the member table sorted by it.
void EcnAffEleveTrier() {
  TEtatListeEleves& m = EtatListeEleves();
  TLumSortedStringList& l = *FicheAffichageEleve->ListeEleve;
  if (l.NombreTris() > 0) {
    // The remembered column may be missing from the columns now declared; the name column then
    // takes over, and becomes the remembered one.
    std::string colonne = m.ColonneTri;
    if (colonne.empty() || l.Liste()->DonnerNumeroColonne(colonne) < 0) colonne = "ColNomEleve";
    l.DefinirColonneTri(1, colonne);
    l.DefinirLibelleTri(1, TexteCleVersEcran("KorConstTri", "Tri"));
    // At most 30 characters are remembered. The longest name declared here, ColDateNaissanceEleve,
    // has 21, so none is cut.
    m.ColonneTri = colonne.substr(0, 30);
    m.IndiceColonneTri = l.Liste()->DonnerNumeroColonne(colonne);
  }
  // Sorting follows the update of ColonneTri and IndiceColonneTri, so that the member table is
  // ordered by the column the grid announces.
  TrierTableMembres();
}

// The rows of the students to find again are selected.
void EcnAffEleveReselectionner(const std::vector<uint32_t>& eleves) {
  TLumStringList* l = EcnAffEleveListe();
  PXi t = EtatListeEleves().Table;
  if (!l || !t) return;
  // The old rows are dropped first, since their numbers may now denote other students. A student
  // no longer in the table is simply not selected again.
  l->ViderSelection();
  TSourceListeEleves& s = SourceListeEleves();
  for (uint32_t eleve : eleves) {
    TEleveListe& cle = EcnAffEleveMembre();
    // The search key is written into the table's own record, and RechercherXi then looks it up
    // through key 1. Rank 0 means the student has no rank to search for.
    cle.RangEleve = s.RangEleve(eleve);
    if (cle.RangEleve == 0) continue;
    const uint32_t p = RechercherXi(t, 1);
    // A position alone does not prove a match, so the record found is read and its rank compared
    // with the one wanted; a different member would otherwise be selected.
    if (p == 0 || p > DonnerNombreArticlesXi(t) || !PositionnerXi(t, 1, p) || EcnAffEleveMembre().RangEleve != s.RangEleve(eleve))
      continue;
    // The member found through key 1 is translated to its place in key 2, which is its row in the
    // grid. This is why the function has to run after the sort.
    const uint32_t ligne = DonnerPositionArticleXi(t, DonnerNumeroCourantXi(t), 2);
    if (ligne > 0) l->AjouterLigneSelectionnee(int32_t(ligne));
  }
}

// The students of the selected rows become the selected students; their classes and groups
// are selected in the side lists.
void EcnAffElevePrendreSelection() {
  TLumStringList* l = EcnAffEleveListe();
  if (!l) return;
  TListeNumeros eleves;
  InitialiserListeNumeros(eleves);
  uint32_t dernier = 0;
  // Selected rows are numbered from 1. Rows that lead to no student are left out, and dernier ends
  // as the last valid student.
  for (int32_t k = 1; k <= l->DonnerNombreLignesSelectionnees(); ++k) {
    const uint32_t eleve = EleveLigneListeClasse(l->DonnerLigneSelectionnee(k));
    if (eleve == 0) continue;
    AjouterEnFinDeListeNumeros(eleve, eleves);
    dernier = eleve;
  }
  // The list's own selection is what is kept: entry 5 receives it, the side list's rows do not.
  std::vector<int32_t> lignes;
  for (int32_t k = 1; k <= l->DonnerNombreLignesSelectionnees(); ++k) lignes.push_back(l->DonnerLigneSelectionnee(k));
  // The collected numbers are handed over before the local list is released, and before the
  // classes and groups are derived from the selected students.
  DefinirElevesSelectionnes(eleves);
  LibererListeNumeros(eleves);
  // With no valid student selected, EleveCopie keeps the record of the previous selection.
  if (dernier != 0 && TableEleve().Xi() && TableEleve().Existe(dernier))
    EtatAffEleve().EleveCopie = CopieArticle<TArticleEleve>(TableEleve(), dernier);
  ReporterClassesDesElevesSelectionnes();
  // On a course the group selection is left alone: ActualiserElevesDuCours has set it to the
  // course's group, and following the students' other groups would replace it.
  if (!EtatAffEleve().CoursAvecGroupe && !EtatAffEleve().CoursSansGroupe) SelectionnerGroupesDesElevesSelectionnes();
}

// The option columns of the ranks some member has an option of.
void EcnAffEleveColonnesOptions() {
  TEtatAffEleve& e = EtatAffEleve();
  // Options is indexed by the rank itself, so entries 1 to 12 are used and entry 0 is not. Without
  // a table all stay false and every option column is hidden.
  std::fill(e.Options.begin(), e.Options.end(), false);
  PXi t = EtatListeEleves().Table;
  TSourceListeEleves& s = SourceListeEleves();
  if (t) {
    // The loop walks the whole table, so the guard surrounds it for the sake of the code that was
    // on a particular member.
    TGardePositionXi garde(t);
    for (bool ok = LirePremierXi(t, 1); ok; ok = LireSuivantXi(t, 1)) {
      const uint32_t eleve = s.EleveDeRang(EcnAffEleveMembre().RangEleve);
      for (int32_t r = 1; r <= 12; ++r)
        if (!e.Options[size_t(r)] && s.RangMatiereOption(eleve, r) > 0) e.Options[size_t(r)] = true;
    }
  }
  if (TLumStringList* l = EcnAffEleveListe())
    for (int32_t r = 1; r <= 12; ++r) l->DefinirColonneVisibleParNom(std::to_string(r), e.Options[size_t(r)]);
}

void EcnAffEleveVider() {
  TLumStringList* l = EcnAffEleveListe();
  // The table is emptied by creating it again, even when there is no form, so that members of an
  // earlier display do not remain.
  CreerTableMembres();
  EtatAffEleve().Mode = 0;
  if (!l) return;
  l->ViderSelection();
  FicheAffichageEleve->Gestion().CompterLignes();
  ActualiserLignesTexte(*l, FicheAffichageEleve->Gestion());
  FicheAffichageEleve->PanelTitreEleve->SetCaption("");
}

// The class and group refresh.
void EcnAffEleveClassesOuGroupes(uint8_t genre) {
  // Needs an existing form, which its caller ActualiserListeElevesClasse has tested.
  TFicheAffichageEleve& f = *FicheAffichageEleve;
  TLumStringList& l = *f.ListeEleve->Liste();
  TEtatAffEleve& e = EtatAffEleve();
  // The list kind is stored directly as the mode, so the two sets of constants must agree for
  // classes and groups.
  e.Mode = genre;
  e.CoursAvecGroupe = e.CoursSansGroupe = false;
  // Copied at the start because EcnAffElevePrendreSelection, at the end, may change the side
  // lists' selections.
  const std::vector<uint32_t> liste = EcnAffEleveVecteur(ListesAnnexes[genre].Selection);
  // The students selected now are selected again after the rebuild.
  std::vector<uint32_t> retrouver = e.ElevesARetrouver;
  // Students just added come first; otherwise the current student selection, kept in entry 5, is
  // restored. The request is cleared below so that it serves one rebuild only.
  if (retrouver.empty()) retrouver = EcnAffEleveVecteur(ListesAnnexes[5].Selection);
  e.ElevesARetrouver.clear();
  // The class column appears where classes can differ between rows: for several classes, or for
  // groups outside the teacher mode. For a single class it would repeat one name.
  l.DefinirColonneVisibleParNom("ColClasseEleve", (genre == GenreListeGroupes && !EstModeProfesseurSansFiche()) ||
                                                       (genre == GenreListeClasses && liste.size() > 1));
  l.DefinirColonneVisibleParNom("ColDateNaissanceEleve", true);
  l.ViderSelection();
  // The order matters from here: create, fill, sort, count, redraw, then find the students again,
  // since their rows are known only once the table is sorted.
  CreerTableMembres();
  PreparerListeSansEdition(*f.ListeEleve);
  const TFaitsTitreAffEleve faits = EcnAffEleveFaits(genre, liste, 0, 0, false);
  if (liste.size() == 1 && OngletCourant == 1) PreparerListeSelonAffichage(*f.ListeEleve);
  RemplirTableMembres(genre, liste, false);
  EcnAffEleveTrier();
  f.Gestion().CompterLignes();
  ActualiserLignesTexte(l, f.Gestion());
  EcnAffEleveReselectionner(retrouver);
  // The selected rows are taken back as the student selection, so that students who are not in the
  // new list leave it too.
  EcnAffElevePrendreSelection();
  EcnAffEleveTitre(faits);
}

}  // namespace

// Row numbers count from 1; 0 is the answer for no table, no such row or no student. The table's
// position is guarded, so callers may use this inside a loop.
uint32_t EleveLigneListeClasse(int32_t ligne) {
  PXi t = EtatListeEleves().Table;
  if (!t) return 0;
  TGardePositionXi garde(t);
  if (!EcnAffElevePositionner(uint32_t(ligne))) return 0;
  return SourceListeEleves().EleveDeRang(EcnAffEleveMembre().RangEleve);
}

void ActualiserElevesDuCours() {
  TEtatAffEleve& e = EtatAffEleve();
  if (!e.Affichee || !FicheAffichageEleve) return;
  TFicheAffichageEleve& f = *FicheAffichageEleve;
  TLumStringList& l = *f.ListeEleve->Liste();
  // 1. The students of the rows selected now.
  std::vector<uint32_t> retrouver;
  // Must come before CreerTableMembres: once the table is rebuilt, the same row numbers can stand
  // for other students.
  for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k)
    if (const uint32_t eleve = EleveLigneListeClasse(l.DonnerLigneSelectionnee(k))) retrouver.push_back(eleve);
  e.CoursAvecGroupe = e.CoursSansGroupe = false;
  e.Mode = ModeAffEleveCours;
  uint32_t classe = 0, groupe = 0;
  const bool cours = EcnAffEleveCours(classe, groupe);
  // A class takes precedence over a group: class 5 with group 7 lists the class and leaves this
  // false; class 0 with group 7 makes it true.
  const bool avecGroupe = cours && classe == 0 && groupe != 0;
  // 2. On the course display the columns are declared again.
  if (GenreListeAnnexe == GenreListeClasses && OngletCourant == 6) {
    // Lent to EcnAffEleveColonnesTexte for the choice of date titles, then lowered again until the
    // group has been selected in step 4.
    e.CoursAvecGroupe = avecGroupe;
    l.SupprimerColonnes();
    DeclarerColonnesTexte(l, f.Gestion(), EcnAffEleveColonnesTexte(true), f.OptionsColonnes());
    e.CoursAvecGroupe = false;
    l.DefinirColonneVisibleParNom("ColPrenomEleve", false);
    l.DefinirColonneVisibleParNom("ColDateNaissanceEleve", false);
    // A course with a class needs no class column; a group's students may come from several
    // classes.
    l.DefinirColonneVisibleParNom("ColClasseEleve", cours && classe == 0);
    // Lasts to the end of this block, so setting the box to match the stored option is not taken
    // for a click.
    TGardeDrapeau remplissage(EcnAffEleveRemplissage);
    f.CBOptionsAffichage->SetChecked(EtatListeEleves().AfficherTousLesEleves == 0);
    f.CBOptionsAffichage->SetCaption(TexteCleVersEcran("EcnAffEleveAfficherElevesDePeriodeSelectionnee", "Afficher les \xE9l\xE8ves de la p\xE9riode"));
    f.CBOptionsAffichage->SetVisible(true);
  }
  // 3. The members of the course's class, or of its group, over the school year.
  PreparerListeSansEdition(*f.ListeEleve);
  if (cours && OngletCourant == 1) PreparerListeSelonAffichage(*f.ListeEleve);
  CreerTableMembres();
  if (cours) {
    // The course must be the current record before the fill: the list passed to
    // RemplirTableMembres is empty, so the course itself has to tell which members to take.
    TTableDomaine::TPosition position(TableCours());
    LireArticleXi(TableCours().Xi(), CoursSelectionneGrilleZoom());
    RemplirTableMembres(classe ? GenreListeClasses : GenreListeGroupes, {}, true);
  }
  f.Gestion().CompterLignes();
  ActualiserLignesTexte(l, f.Gestion());
  EcnAffEleveTrier();
  // Comes after the row count is known, since the name column's width depends on whether the rows
  // exceed the list's height.
  DimensionnerListeElevesClasse();
  // 4. The course's group becomes the only selected group.
  if (cours && avecGroupe) {
    e.CoursAvecGroupe = true;
    TListeNumeros& groupes = ListesAnnexes[GenreListeGroupes].Selection;
    // Emptied before the addition so that the group is the only one selected.
    ReinitialiserListeNumeros(groupes);
    AjouterDansListeNumeros(groupe, groupes);
  } else if (cours) {
    // Tells EcnAffElevePrendreSelection that a course is displayed, although no group flag is set,
    // and so keeps it from changing the selected groups.
    e.CoursSansGroupe = true;
  } else {
    l.ViderSelection();
  }
  // 5. The title; the remembered rows selected again.
  EcnAffEleveTitre(EcnAffEleveFaits(ModeAffEleveCours, {}, classe, groupe, cours));
  EcnAffEleveReselectionner(retrouver);
}

void ActualiserListeElevesClasse() {
  // Does nothing while the list is not displayed, so callers can ask for a refresh after a change
  // without testing that themselves.
  if (!EtatAffEleve().Affichee || !FicheAffichageEleve) return;
  if (GenreListeAnnexe == GenreListeClasses && OngletCourant == 6)
    ActualiserElevesDuCours();
  else if (GenreListeAnnexe == GenreListeClasses || GenreListeAnnexe == GenreListeGroupes)
    EcnAffEleveClassesOuGroupes(GenreListeAnnexe);
  else
    EcnAffEleveVider();
  // Needs the member table filled, and the columns already declared again on the course display,
  // where deleting them loses their visibility.
  EcnAffEleveColonnesOptions();
  RetaillerOngletCourant();
}

void DimensionnerListeElevesClasse() {
  if (!FicheAffichageEleve) return;
  TFicheAffichageEleve& f = *FicheAffichageEleve;
  TLumStringList& l = *f.ListeEleve->Liste();
  // Width classes from 3 up get taller rows and wider columns.
  const bool grand = IndiceClasseLargeur >= 3;
  l.SetDefaultRowHeight(grand ? 18 : 16);
  if (EtatAffEleve().Mode != ModeAffEleveCours) {
    for (const char* c : {"ColDateDebut", "ColDateFin"}) l.DefinirLargeurColonneParNom(c, grand ? 80 : 70);
    l.DefinirLargeurColonneParNom("ColClasseEleve", grand ? 120 : 90);
    // Outside the course display the name column keeps its width; only the class and date columns
    // are set here.
    return;
  }
  // The course display: the name column takes what the other shown columns leave.
  int32_t autres = 0;
  for (const char* c : {"ColClasseEleve", "ColDateDebut", "ColDateFin"}) {
    l.DefinirLargeurColonneParNom(c, grand ? 120 : 100);
    if (l.EstColonneVisibleParNom(c)) autres += l.DonnerLargeurColonneParNom(c);
  }
  // With a panel of 560, the larger sizes and only the two date columns shown, the others take 240
  // and the name gets 560 - 240 - 14 = 306, or 290 when the rows overflow the height. It never
  // goes below 40.
  int32_t largeur = f.PanelEleve->Width() - autres - 4 - 10;
  if (int64_t(l.RowCount()) * l.DefaultRowHeight() > f.ListeEleve->Height()) largeur -= 16;
  l.DefinirLargeurColonneParNom("ColNomEleve", std::max(40, largeur));
}

std::vector<uint32_t> AjouterElevesAClasseOuGroupe(const std::vector<uint32_t>& eleves, bool modeClasse, uint32_t classe,
                                                   uint32_t groupe) {
  // Assignments run over the whole school year, whatever period is displayed.
  const double debut = EcnAffEleveDebutAnnee(), fin = debut + 364;
  TListeNumeros directs;
  InitialiserListeNumeros(directs);
  std::vector<uint32_t> traites;
  for (uint32_t eleve : eleves) {
    if (!TableEleve().Xi() || !TableEleve().Existe(eleve)) continue;
    // The windows work on the current student.
    const auto courant = [eleve] { return LireArticleXi(TableEleve().Xi(), eleve); };
    if (modeClasse) {
      // The grade counter is a hook and may be empty; students are then put in the direct list
      // without this check.
      const auto& notes = CrochetsRelationClasseEleve().CompterNotesEleveEntreDates;
      // A student who already has a class and grades this year goes through the class change, one
      // at a time; the others are gathered for one common assignment below.
      if (CompterClassesDeEleve(eleve, debut, fin) > 0 && notes && notes(eleve, debut, fin) > 0) {
        if (courant()) ChangerEleveDeClasse(classe);
      } else {
        AjouterDansListeNumeros(eleve, directs);
      }
    } else if (groupe != 0 && courant()) {
      AjouterEleveAuGroupe(groupe);
    }
    // Added whatever came of the class change or group window, since the result serves to select
    // these students again. Numbers missing from the table were skipped earlier and are not
    // returned.
    traites.push_back(eleve);
  }
  // A student the assignment refuses (grades in the year, its class not seen by the check above)
  // goes through the class change like the others with grades.
  if (modeClasse && classe != 0 && directs.nombre > 0)
    for (uint32_t eleve : AffecterElevesAClasse(directs, classe, debut, fin))
      if (LireArticleXi(TableEleve().Xi(), eleve)) ChangerEleveDeClasse(classe);
  // Released only now because AffecterElevesAClasse reads it above.
  LibererListeNumeros(directs);
  return traites;
}

void AjouterElevesListeClasse() {
  TEtatAffEleve& e = EtatAffEleve();
  if (!FicheAffichageEleve) return;
  std::vector<uint32_t> choisis;
  if (!ChoisirElevesAAjouter || !ChoisirElevesAAjouter(FicheAffichageEleve->ListeEleve, choisis)) return;
  const bool cours = e.Mode == ModeAffEleveCours;
  // A course shown through its class works like the class mode; one shown through its group adds
  // to that group.
  const bool modeClasse = (e.Mode == ModeAffEleveClasses) || (cours && !e.CoursAvecGroupe);
  uint32_t classe = 0, groupe = 0;
  if (cours) {
    uint32_t c = 0, g = 0;
    if (EcnAffEleveCours(c, g)) classe = c, groupe = g;
  }
  const TListeNumeros& classes = ListesAnnexes[GenreListeClasses].Selection;
  const TListeNumeros& groupes = ListesAnnexes[GenreListeGroupes].Selection;
  // The course's class comes first; otherwise the first selected class is used. It stays 0 when
  // there is neither.
  if (classe == 0 && classes.nombre > 0) classe = DonnerElementListeNumeros(classes, 1);
  if (!(cours && e.CoursAvecGroupe) && groupes.nombre > 0 && e.Mode == ModeAffEleveGroupes)
    groupe = DonnerElementListeNumeros(groupes, 1);
  const std::vector<uint32_t> retrouver = AjouterElevesAClasseOuGroupe(choisis, modeClasse, classe, groupe);
  // Set before the refresh so that a class or group rebuild selects the added students instead of
  // the previous ones.
  e.ElevesARetrouver = retrouver;
  ActualiserListeElevesClasse();
  ActualiserOngletCourant(true, 0);
  // Cleared here too, because the course rebuild does not consume it and a later refresh would
  // pick it up.
  e.ElevesARetrouver.clear();
  // The course rebuild brings back only the rows selected before, so the added students are
  // selected explicitly once the refreshes are over.
  EcnAffEleveReselectionner(retrouver);
  EcnAffElevePrendreSelection();
}

void ModifierDateListeClasse(int32_t ligne, bool sortie) {
  TEtatAffEleve& e = EtatAffEleve();
  PXi t = EtatListeEleves().Table;
  if (!t || !FicheAffichageEleve) return;
  // Copied out so that the dates are still those of the row after the guard ends and other records
  // are read.
  TEleveListe membre{};
  {
    TGardePositionXi garde(t);
    if (!EcnAffElevePositionner(uint32_t(ligne))) return;
    membre = EcnAffEleveMembre();
  }
  const uint32_t eleve = SourceListeEleves().EleveDeRang(membre.RangEleve);
  // The student must be the current record: the date functions below receive the class or group
  // but not the student.
  if (eleve == 0 || !LireArticleXi(TableEleve().Xi(), eleve)) return;
  uint32_t classe = 0, groupe = 0;
  // The answer is not needed, since both numbers stay 0 when there is no course.
  EcnAffEleveCours(classe, groupe);
  if (e.CoursAvecGroupe || (classe == 0 && e.Mode == ModeAffEleveGroupes)) {
    if (groupe == 0 && ListesAnnexes[GenreListeGroupes].Selection.nombre > 0)
      groupe = DonnerElementListeNumeros(ListesAnnexes[GenreListeGroupes].Selection, 1);
    if (groupe == 0) return;
    // The date to change is passed first and the other bound second, hence the reversed arguments
    // in the two calls.
    if (sortie)
      ChangerDateSortieGroupe(groupe, membre.DateSortie, membre.DateEntree);
    else
      ChangerDateEntreeGroupe(groupe, membre.DateEntree, membre.DateSortie);
  } else {
    // A class selected in the side list takes precedence over the course's own class.
    if (ListesAnnexes[GenreListeClasses].Selection.nombre > 0)
      classe = DonnerElementListeNumeros(ListesAnnexes[GenreListeClasses].Selection, 1);
    if (classe == 0) return;
    if (sortie)
      ChangerDateSortieClasse(classe, membre.DateSortie, membre.DateEntree);
    else
      ChangerDateEntreeClasse(classe, membre.DateEntree, membre.DateSortie);
  }
  ActualiserListeElevesClasse();
}

// ---------------------------------------------------------------- the form

TFicheAffichageEleve::TFicheAffichageEleve(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionAffEleve>()) {
  // Creates the controls, so it must precede the lookups by name below.
  ConstruireFiche(*this, DescriptionAffichageEleve, GestionnairesAffichageEleve());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  PanelEleve = &ControleFiche<TPanel>(*this, "PanelEleve");
  PanelTitreEleve = &ControleFiche<TPanel>(*this, "PanelTitreEleve");
  CmdOptionEleves = &ControleFiche<TButton>(*this, "CmdOptionEleves");
  CBOptionsAffichage = &ControleFiche<TCheckBox>(*this, "CBOptionsAffichage");
  ListeEleve = &ControleFiche<TLumSortedStringList>(*this, "ListeEleve");
  TLumStringList& l = *ListeEleve->Liste();
  // Kept in the form rather than in a local, because ActualiserElevesDuCours declares the columns
  // again with the same options.
  TOptionsColonnesTexte& options = options_;
  options.PreparerTitre = [](TCanvas& c) {
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
  };
  // The captured reference is to the form's own list, and the options holding this function belong
  // to the same form.
  options.PreparerCellule = [&l](TCanvas& c, const std::string&, uint32_t position) {
    c.Font.Color = l.EstLigneDonneeSelectionnee(int32_t(position)) ? clWhite : clBlack;
    // Painting must not leave the table on the row just drawn. Members marked HorsPeriode appear
    // in italics, the others upright.
    TGardePositionXi garde(EtatListeEleves().Table);
    c.Font.Style = EcnAffElevePositionner(position) && EcnAffEleveMembre().HorsPeriode ? fsItalic : 0;
  };
  options.PeintreCreation = [](TLumStringList* liste, int32_t col, int32_t, TRect& r, TListLumDrawState) {
    std::string nom;
    liste->DonnerNomColonneAPosition(col + 1, nom);
    // The invitation to add is written once in the creation row, under the name column.
    if (nom != "ColNomEleve") return;
    TCanvas& c = liste->Canvas();
    const bool nouveau = EstModeProfesseurSansFiche() && EtatAffEleve().Mode != ModeAffEleveGroupes;
    const std::string texte = nouveau ? TraduireCleOuDefaut("KorConstNouveau", "Nouveau") : TraduireCleOuDefaut("KorConstAjouter", "Ajouter");
    c.Font.Style = fsBold;
    c.Font.Color = clNavy;
    c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
    DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(texte), DT_CENTER | DT_SINGLELINE);
  };
  options.Editeur = [](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    // Refuses the grid's own editing in all cases; changes go through the windows opened below.
    continuer = false;
    std::string nom;
    liste->DonnerNomColonneAPosition(col + 1, nom);
    // Grid rows count from 0 and include the fixed ones, data rows from 1: with one fixed row,
    // grid row 1 is data row 1. A result of 0 or less, or a row past the last, leads to adding
    // students.
    const int32_t ligne = row - liste->FixedRows() + 1;
    if (ligne <= 0 || row >= liste->RowCount()) {
      if (nom == "ColNomEleve" || nom == "ColClasseEleve") AjouterElevesListeClasse();
    } else if (EtatAffEleve().Mode == ModeAffEleveCours && (nom == "ColDateDebut" || nom == "ColDateFin")) {
      ModifierDateListeClasse(ligne, nom == "ColDateFin");
    }
  };
  DeclarerColonnesTexte(l, *gestion_, EcnAffEleveColonnesTexte(false), options);
  // Lets other code ask whether the list is displayed and make a selected student current. The
  // number passed is a rank within the selection, not a grid row: with rows 4 and 9 selected, 2
  // leads to row 9.
  ListeElevesDeClasse() = {[] { return EtatAffEleve().Affichee; },
                           [](int32_t ligne) {
                             TLumStringList* l = EcnAffEleveListe();
                             if (!l || ligne < 1 || ligne > l->DonnerNombreLignesSelectionnees()) return;
                             if (const uint32_t eleve = EleveLigneListeClasse(l->DonnerLigneSelectionnee(ligne)))
                               LireArticleXi(TableEleve().Xi(), eleve);
                           }};
}

TFicheAffichageEleve::~TFicheAffichageEleve() {
  // Cleared only if it still designates this form, so that destroying another instance leaves the
  // current one reachable.
  if (FicheAffichageEleve == this) FicheAffichageEleve = nullptr;
  // Removes the access functions with the form, so the list is no longer offered once it is gone.
  ListeElevesDeClasse() = {};
}

void TFicheAffichageEleve::CBOptionsAffichageClick(TComponent*) {
  if (EcnAffEleveRemplissage) return;
  // The box means "only the period", the stored value means "all", hence the inversion.
  EtatListeEleves().AfficherTousLesEleves = CBOptionsAffichage->Checked() ? 0 : 1;
  ActualiserListeElevesClasse();
}

void TFicheAffichageEleve::CmdOptionElevesClick(TComponent*) {
  // The box is aligned with the stored option before being shown or hidden, and the flag keeps
  // that from counting as a user's click.
  TGardeDrapeau remplissage(EcnAffEleveRemplissage);
  CBOptionsAffichage->SetChecked(EtatListeEleves().AfficherTousLesEleves == 0);
  CBOptionsAffichage->SetVisible(!CBOptionsAffichage->Visible());
}

void TFicheAffichageEleve::ListeEleveSurSelection(TComponent*) { EcnAffElevePrendreSelection(); }

void TFicheAffichageEleve::ListeEleveSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges) {
  TEtatListeEleves& m = EtatListeEleves();
  m.ColonneTri = Sender->DonnerColonneTri(1).substr(0, 30);
  m.IndiceColonneTri = Sender->Liste()->DonnerNumeroColonne(m.ColonneTri);
  // The students are noted before TrierTableMembres, which moves the rows. The number of rows does
  // not change, so no new count is needed before redrawing.
  std::vector<uint32_t> retrouver;
  TLumStringList& l = *Sender->Liste();
  for (int32_t k = 1; k <= l.DonnerNombreLignesSelectionnees(); ++k)
    if (const uint32_t eleve = EleveLigneListeClasse(l.DonnerLigneSelectionnee(k))) retrouver.push_back(eleve);
  TrierTableMembres();
  EcnAffEleveReselectionner(retrouver);
  l.InvaliderListe();
}

TFicheAffichageEleve* AfficherFicheAffichageEleve() {
  // A form still waiting for release is withdrawn from that queue and destroyed here, so the
  // display starts from a new one and the queue does not keep a deleted form.
  if (FicheAffichageEleve && RetirerFicheALiberer(FicheAffichageEleve)) {
    delete FicheAffichageEleve;
    FicheAffichageEleve = nullptr;
  }
  if (!FicheAffichageEleve) FicheAffichageEleve = new TFicheAffichageEleve(&Application());
  // Must be set before the refresh below, which returns at once while this is false.
  EtatAffEleve().Affichee = true;
  FicheAffichageEleve->Show();
  ActualiserListeElevesClasse();
  return FicheAffichageEleve;
}

void MasquerFicheAffichageEleve() {
  TEtatAffEleve& e = EtatAffEleve();
  if (!e.Affichee) return;
  // Lowered first, so that a refresh requested during the rest of the closing does nothing. The
  // member table goes next, and the functions reading it accept its absence.
  e.Affichee = false;
  DetruireListeEleves();
  if (!FicheAffichageEleve) return;
  FicheAffichageEleve->Hide();
  // The form is only queued for release, not deleted here; AfficherFicheAffichageEleve can meet it
  // still waiting.
  AjouterFicheALiberer(FicheAffichageEleve, FicheAffichageEleve);
}

void EnregistrerFicheAffichageEleve() {
  EnregistrerDescriptionFiche("FicheAffichageEleve", DescriptionAffichageEleve, GestionnairesAffichageEleve());
}

}  // namespace korvale
