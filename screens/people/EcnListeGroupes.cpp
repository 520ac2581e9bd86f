/*
 * Builds the groups side list and keeps the shared groups selection in step with it.
 * `RemplirListeGroupes` rebuilds a sort table with one row per listed group, writes its keys,
 * refreshes the grid, then has `LireSelectionListeGroupes` turn the selected rows into the
 * selection of side list 4. That reading also moves the group table, updates the current group's
 * copy, and refreshes the current tab and the title. The grid owns no data: its adapter finds a
 * row in the sort table and computes the cell from the group record, and a sort request is simply
 * another refill. The sort table, the sort column and the window pointer are globals that live and
 * die with the window.
 */
#include "screens/people/EcnListeGroupes.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/KorColon.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnEleve.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

PXi TableTriGroupes = nullptr;
// Release puts this back to the name column, and creation releases first, so a new window starts
// sorted by name. In between, a refill keeps it equal to the list's sort cursor.
std::string ColonneTriGroupes = "ColGroupeNom";
// A copy of the record, so it keeps its values when the group table moves to another record.
TArticleGroupe GroupeCourantListe{};
uint8_t FiltreGroupesCahierDeTextes = 0;
TFicheListeGroupes* FicheListeGroupes = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeGroupes);

namespace {

TListeAnnexe& EcnListeGroupesEntree() { return ListesAnnexes[4]; }

// Class names joined by "/" in name order.
std::string EcnListeGroupesJoindre(std::vector<std::string> noms) {
  // Equal names must be neighbours because `unique` only drops adjacent repeats: {"6B", "6A",
  // "6B"} gives "6A/6B".
  std::sort(noms.begin(), noms.end(),
            [](const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) < 0; });
  noms.erase(std::unique(noms.begin(), noms.end()), noms.end());
  std::string texte;
  for (const std::string& n : noms) texte += (texte.empty() ? "" : "/") + n;
  return texte;
}

// Joins two sources for the current group: the classes of its students over the displayed period,
// then, in brackets, the classes attached to the group itself. Students in 6A and 6B with 6C
// attached give "6A/6B (6C)"; without any student class the result is "(6C)".
std::string EcnListeGroupesClasses() {
  const uint32_t groupe = TableGroupe().NumeroCourant();
  double debut = 0, fin = 0;
  DonnerDatesPeriodeAffichee(debut, fin);
  std::vector<std::string> deEleves, rattachees;
  if (TableClasse().Xi()) {
    TTableDomaine::TPosition position(TableClasse());
    ParcourirElevesDeGroupe(groupe, false, debut, fin, [&] {
      // A class is collected once per student found in it; the join removes the repeats. The comma
      // expression yields false so that the walk goes on to the next class.
      ParcourirClassesDeEleve(TableEleve().NumeroCourant(), false, debut, fin,
                              [&] { return deEleves.push_back(DonnerNomClasse()), false; });
      return false;
    });
    ParcourirClassesDeGroupe(groupe, [&] { return rattachees.push_back(DonnerNomClasse()), false; });
  }
  std::string texte = EcnListeGroupesJoindre(deEleves);
  if (!rattachees.empty()) texte += (texte.empty() ? "(" : " (") + EcnListeGroupesJoindre(rattachees) + ")";
  return texte;
}

// Gives a column's text for the current group, either to show or to sort by (`pourTri`). Places
// without a case of their own give the group's name, which is why place 1 serves as the second
// key.
std::string EcnListeGroupesTexte(uint8_t genre, int32_t effectif, bool pourTri) {
  switch (genre) {
    case 2: {
      const std::string t = EcnListeGroupesClasses();
      return t.empty() && pourTri ? "zzzz" : t;
    }
    // Keys are compared as text, so the subtraction puts the largest groups first: 30 students
    // give "99969", 5 give "99994", none gives "99999". Up to 89999 students the result keeps five
    // digits, and text order matches number order.
    case 3: return std::to_string(pourTri ? 99999 - effectif : effectif);
    case 4: {
      std::string libelle;
      DonnerLibelleTypeDecoupage(GroupeCourant().Notation, libelle);
      return libelle;
    }
    default: return DonnerNomGroupe();
  }
}

// Lets the grid read the sort table. Creating, freeing and filling are empty here because
// `RemplirListeGroupes` and `LibererFicheListeGroupes` manage that table.
class TGestionListeGroupes : public TGestionAffichageListe {
 public:
  TGestionListeGroupes() : TGestionAffichageListe({"ColGroupeNom", "ColGroupeEffectif"}) {}
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override {
    NombreLignes = TableTriGroupes ? int32_t(DonnerNombreArticlesXi(TableTriGroupes)) : 0;
  }
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  // The keys are stored in the rows, so a new sort column means rebuilding them.
  void Trier() override { RemplirListeGroupes(); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (!PositionnerSurLigne(position)) return;
    // The row is copied out; its `Valeur` is the student count taken at fill time, so drawing a
    // cell does not count the students again.
    const TLigneDeTri ligne = LigneDeTri(TableTriGroupes);
    TableGroupe().SurReference(uint32_t(ligne.Numero), [&] {
      return texte = EcnListeGroupesTexte(DonnerRangColonneGroupe(nom), ligne.Valeur, false), true;
    });
  }
  bool PositionnerSurLigne(uint32_t position) override {
    return TableTriGroupes && PositionnerXi(TableTriGroupes, 1, position);
  }
  void EmpilerPosition() override {
    if (TableTriGroupes) EmpilerPositionXi(TableTriGroupes);
  }
  bool DepilerPosition() override { return TableTriGroupes && DepilerPositionXi(TableTriGroupes); }
};

// One adapter, built on first use, serves both the window's constructor and the refills, so the
// line count set by a refill is the one the grid sees.
TGestionListeGroupes& EcnListeGroupesGestion() {
  static TGestionListeGroupes gestion;
  return gestion;
}

const TDescriptionFiche& DescriptionListeGroupes() {
  static const TDescriptionFiche d = DescriptionListeLaterale("Groupes", "", "Liste des groupes", "Groupes");
  return d;
}

// Shared by the fill and the title count, so that both apply the same rule. Value 1 filters for
// any user, value 2 only in teacher mode, and off tab 2 neither has an effect.
bool EcnListeGroupesFiltreProfesseur() {
  return OngletCourant == 2 && (FiltreGroupesCahierDeTextes == 1 || (FiltreGroupesCahierDeTextes == 2 && EstModeProfesseur()));
}

// Expects the group to be current and the sort table to exist. The keys are left blank here and
// written once the rows are in.
void EcnListeGroupesAjouter(double debut, double fin) {
  TLigneDeTri& ligne = LigneDeTri(TableTriGroupes);
  // The row is a reference into the table's own record, so it is zeroed to carry nothing over from
  // the previous row.
  std::memset(&ligne, 0, sizeof ligne);
  ligne.Numero = int32_t(TableGroupe().NumeroCourant());
  ligne.Valeur = int32_t(CompterElevesDeGroupe(TableGroupe().NumeroCourant(), debut, fin));
  AjouterXi(TableTriGroupes);
}

}  // namespace

void DonnerCleGroupe(uint8_t genre, int32_t effectif, TTexteCourt<40>& cle) {
  ChaineVersCleDeTri(EcnListeGroupesTexte(genre, effectif, true), cle);
}

TFicheListeGroupes::TFicheListeGroupes(TComponent* AOwner)
    : TFicheListeLaterale(AOwner, "Groupes", DescriptionListeGroupes(), GestionnairesListeLaterale()),
      PanelFenetreGroupes(PanelFenetre),
      PanelTitreGroupes(PanelTitre),
      TitreListeGroupes(TitreListe),
      LabelGroupes(Libelle),
      TitreSelectionListeGroupes(TitreSelectionListe),
      SButtonEditerColonnesGroupes(SButtonEditerColonnes),
      ListeGroupes(ListeTriee) {
  std::vector<TColonneTexte> colonnes = {{"ColGroupeNom", 80, "", "Nom"}, {"ColGroupeEffectif", 40, "", "Eff."}};
  DeclarerColonnesTexte(*ListeGroupes, EcnListeGroupesGestion(), colonnes);
  AppliquerGenreListe(*ListeGroupes, 4, EcnListeGroupesGestion());
  // Only one sort level is offered, as the refill reads sort column 1 alone and always uses the
  // name to separate equal rows.
  ListeGroupes->SetNombreTris(1);
  ListeGroupes->DefinirColonneTri(1, ColonneTriGroupes);
  SurSelectionListe = [] { LireSelectionListeGroupes(); };
}

TFicheListeGroupes::~TFicheListeGroupes() {
  // Clears the global when the window is destroyed by something other than
  // `LibererFicheListeGroupes`, so that the null tests elsewhere stay meaningful.
  if (FicheListeGroupes == this) FicheListeGroupes = nullptr;
}

TFicheListeGroupes* CreerFicheListeGroupes() {
  LibererFicheListeGroupes();
  FicheListeGroupes = new TFicheListeGroupes(&Application());
  // The global is set first because the refill handed over here returns at once while it is null.
  InstallerListeLaterale(4, *FicheListeGroupes, &TableTriGroupes, RemplirListeGroupes);
  return FicheListeGroupes;
}

void LibererFicheListeGroupes() {
  // Unregistered before the window and the sort table go, since the registration was given both.
  // The function also runs with no window, as on a first creation, where deleting null does
  // nothing.
  DesinstallerListeLaterale(4);
  delete FicheListeGroupes;
  FicheListeGroupes = nullptr;
  LibererTableDeTri(TableTriGroupes);
  ColonneTriGroupes = "ColGroupeNom";
  GroupeCourantListe = {};
}

void EnregistrerFicheListeGroupes() {
  EnregistrerDescriptionFiche("FicheListeGroupes", DescriptionListeGroupes(), GestionnairesListeLaterale());
}

void RemplirListeGroupes() {
  if (FicheListeGroupes == nullptr) return;
  TFicheListeGroupes& f = *FicheListeGroupes;
  {
    // The inner block ends this guard's life before the selection is read back below.
    TGardeSelectionListeAnnexe garde;
    CreerTableDeTri(TableTriGroupes);
    double debut = 0, fin = 0;
    DonnerDatesPeriodeAffichee(debut, fin);
    if (TableGroupe().Xi()) {
      TTableDomaine::TPosition position(TableGroupe());
      if (EcnListeGroupesFiltreProfesseur()) {
        // The homework book's filter: the groups of which the connected teacher teaches a course.
        const uint32_t professeur = DonnerProfesseurConnecte();
        // This branch walks the groups without the active-and-visible restriction of the other
        // one. The course walk only answers whether one course matches, so a teacher with three
        // courses in a group still gets one row.
        scolarite::ParcourirGroupes([&] {
          if (!EstGroupeVierge() && TableCours().Xi() &&
              ParcourirCoursGroupe(TableGroupe().NumeroCourant(), [professeur] { return EstProfesseurDeCours(professeur); }))
            EcnListeGroupesAjouter(debut, fin);
          return false;
        });
      } else {
        ParcourirGroupesActifsVisibles([&] {
          if (!EstGroupeVierge()) EcnListeGroupesAjouter(debut, fin);
          return false;
        });
      }
    }
    const std::string colonne = f.ListeGroupes->DonnerColonneTri(1);
    // An empty answer from the list keeps the previous column. The name is cut to 30 characters.
    if (!colonne.empty()) ColonneTriGroupes = colonne.substr(0, 30);
    const uint8_t genre = DonnerRangColonneGroupe(ColonneTriGroupes);
    // The keys are computed from the current group and the row's stored count, so the rows must
    // already be filled. Groups with equal first keys fall back to name order.
    EcrireClesDeTri(TableTriGroupes, TableGroupe(), [genre](TLigneDeTri& ligne) {
      DonnerCleGroupe(genre, ligne.Valeur, ligne.Cle1);
      DonnerCleGroupe(1, ligne.Valeur, ligne.Cle2);
    });
    EcnListeGroupesGestion().CompterLignes();
    ActualiserLignesTexte(f.Liste(), EcnListeGroupesGestion());
    AjusterColonnesListeLaterale(f);
  }
  LireSelectionListeGroupes();
}

void LireSelectionListeGroupes() {
  TListeNumeros& selection = EcnListeGroupesEntree().Selection;
  ReinitialiserListeNumeros(selection);
  if (FicheListeGroupes != nullptr) {
    const std::vector<uint32_t> groupes = LireLignesSelectionneesDeTri(FicheListeGroupes->Liste(), TableTriGroupes);
    for (uint32_t g : groupes) AjouterDansListeNumeros(g, selection);
    if (!groupes.empty()) {
      double debut = 0, fin = 0;
      DonnerDatesPeriodeAffichee(debut, fin);
      // The period division follows the first selected group only; with nothing selected it is
      // left alone.
      ChangerDecoupagePeriode(DonnerNotationCommuneGroupe(groupes.front(), debut, fin));
    }
  }
  // The group table is deliberately left on the chosen record, with no position guard. With a
  // selection that is its first group; without one, the read in order 2 steps over a leading blank
  // group to the next.
  if (TableGroupe().Xi()) {
    if (selection.nombre > 0 && LireArticleXi(TableGroupe().Xi(), DonnerElementListeNumeros(selection, 1)))
      GroupeCourantListe = GroupeCourant();
    else if (LirePremierXi(TableGroupe().Xi(), 2) && EstGroupeVierge() && LireSuivantXi(TableGroupe().Xi(), 2))
      GroupeCourantListe = GroupeCourant();
  }
  ActualiserOngletCourant(false, 1);
  AfficherNombreGroupes();
}

void AfficherNombreGroupes() {
  if (FicheListeGroupes == nullptr) return;
  const TLumStringList& l = FicheListeGroupes->Liste();
  const int32_t lignes = l.RowCount() - l.FixedRows();
  uint32_t total = 0;
  // A filtered teacher sees the row count as the total, so the title does not count other
  // teachers' groups. Otherwise the total covers the groups except the blank one, including those
  // the list does not show.
  if (EstModeProfesseur() && EcnListeGroupesFiltreProfesseur()) {
    total = uint32_t(lignes);
  } else if (TableGroupe().Xi()) {
    TTableDomaine::TPosition position(TableGroupe());
    scolarite::ParcourirGroupes([&] { return total += EstGroupeVierge() ? 0 : 1, false; });
  }
  AfficherTitreListeLaterale(*FicheListeGroupes,
                             TexteCleVersEcran("KorConstGroupes", "Groupes"),
                             EstModeProfesseur(), lignes, int32_t(total), " / ");
}

void RetaillerListeGroupes() {
  // Does nothing unless the groups are the side list on display.
  if (GenreListeAnnexe != 4 || FicheListeGroupes == nullptr) return;
  DisposerListeLaterale(*FicheListeGroupes, 4, EtatHoteListeClasses().LargeurAutorisee);
  AfficherNombreGroupes();
}

void SelectionnerGroupesDesElevesSelectionnes() {
  const TListeNumeros& eleves = ListesAnnexes[5].Selection;
  if (GenreListeAnnexe == 4 || eleves.nombre == 0 || !TableEleve().Xi()) return;
  TTableDomaine::TPosition position(TableEleve());
  TListeNumeros& groupes = EcnListeGroupesEntree().Selection;
  // The grid's own highlighted rows are dropped because the selection now comes from the students,
  // not from the rows.
  if (FicheListeGroupes != nullptr) FicheListeGroupes->Liste().ViderSelection();
  ReinitialiserListeNumeros(groupes);
  double debut = 0, fin = 0;
  DonnerDatesPeriodeAffichee(debut, fin);
  // Positions in a number list start at 1.
  for (uint32_t i = 1; i <= eleves.nombre; ++i)
    ParcourirGroupesDeEleve(DonnerElementListeNumeros(eleves, i), false, debut, fin,
                            [&groupes] { return AjouterDansListeNumeros(TableGroupe().NumeroCourant(), groupes), false; });
}

}  // namespace korvale
