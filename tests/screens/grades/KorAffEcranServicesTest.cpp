/*
 * Checks the rules behind a services grid without opening a window: which columns it declares and
 * how wide they are, its title, sort cursors, buttons, edit navigation, typed hourly volumes, cell
 * styles and coefficient-set layout. Tests fill plain fact structs or rows by hand, call a free
 * function and compare the value it returns, so cases can be added without a database or a form.
 * Several tests keep changing one struct from block to block, so the order of their statements
 * matters. The remembered sort columns are the exception to this statelessness: they outlive a
 * call, and the sort test resets them before and after its work.
 */
#include "screens/grades/KorAffEcranServices.h"

#include <gtest/gtest.h>

#include "domain/grades/KorNote.h"

#include <string>
#include <vector>

namespace korvale {
namespace {

// Reduces the columns to their names in declaration order, so that one vector comparison catches a
// missing, extra or misplaced column.
std::vector<std::string> NomsColonnesEcranServices(const std::vector<TColonneEcranServices>& colonnes) {
  std::vector<std::string> noms;
  for (const TColonneEcranServices& c : colonnes) noms.push_back(c.Nom);
  return noms;
}

// The declared columns follow the side list, the teacher mode and the period selection; the
// period columns stand before the active periods.
TEST(EcranServicesColonnes, TheTableDeclaresTheColumnsOfTheSituation) {
  // The same facts are edited step by step below: each block inherits what the previous one set,
  // until the struct is reset for the students.
  TFaitsColonnesServices f;
  f.GenreListe = GenreListeServicesClasses;
  f.NombreProfesseurs = 10;
  f.AucunePeriode = true;
  // A period column is named "C" followed by its period number, hence C8 and C9 in the expected
  // list.
  f.Periodes = {8, 9};
  EXPECT_EQ(NomsColonnesEcranServices(ColonnesEcranServices(f)),
            (std::vector<std::string>{"ColServiceMatiere", "ColServiceEleve", "ColServiceProfesseur", "ColServiceFacultatif",
                                      "ColServiceNombreDevoirs", "ColServiceVolumeHoraire",
                                      "ColServiceCoefficientGeneral", "C8", "C9", "ColServicePeriodesActives"}));
  // Index 7 is the first period column because seven fixed columns, from ColServiceMatiere (0) to
  // ColServiceCoefficientGeneral (6), stand before it.
  EXPECT_EQ(ColonnesEcranServices(f)[7].Periode, 8u);
  EXPECT_EQ(ColonnesEcranServices(f)[7].Largeur, 60);

  f.AucunePeriode = false;  // a period selected: no period column
  // The ten columns above less C8 and C9 leave eight, although Periodes still holds both numbers:
  // AucunePeriode decides, not the list.
  EXPECT_EQ(ColonnesEcranServices(f).size(), 8u);

  f.ModeProfesseur = true;  // teacher mode with two teachers: neither teacher nor optional
  f.NombreProfesseurs = 2;
  EXPECT_EQ(NomsColonnesEcranServices(ColonnesEcranServices(f)),
            (std::vector<std::string>{"ColServiceMatiere", "ColServiceEleve", "ColServiceNombreDevoirs",
                                      "ColServiceVolumeHoraire", "ColServiceCoefficientGeneral",
                                      "ColServicePeriodesActives"}));

  // Back to the defaults, otherwise teacher mode and the two teachers would still hide the teacher
  // and optional columns expected below.
  f = {};
  f.GenreListe = GenreListeServicesEleves;  // students: the set column on tab 1 only, no coefficients
  f.AucunePeriode = true;
  f.Periodes = {8};
  f.Onglet = 1;
  // Period 8 is supplied and no period is selected, yet neither C8 nor the active periods column
  // appears: the students side list drops both along with the general coefficient.
  EXPECT_EQ(NomsColonnesEcranServices(ColonnesEcranServices(f)),
            (std::vector<std::string>{"ColServiceMatiere", "ColServiceEleve", "ColServiceProfesseur", "ColServiceFacultatif",
                                      "ColServiceNombreDevoirs", "ColServiceVolumeHoraire", "ColServiceJeuCoefficient"}));
  f.Onglet = 2;
  // Seven columns on tab 1 less ColServiceJeuCoefficient make six.
  EXPECT_EQ(ColonnesEcranServices(f).size(), 6u);
}

// Two period columns exist; each shows only when a listed row has a coefficient for its period.
TEST(EcranServicesColonnes, APeriodColumnShowsWhenARowHasACoefficient) {
  std::vector<TLigneService> lignes(2);
  lignes[0].Service = 4;
  lignes[1].Service = 5;
  // Each entry reads service, period, coefficient. Both listed services hold -2 for period 8 and
  // the column stays hidden, so an entry alone is not enough; for period 9 the 512 of service 5
  // suffices, though service 4 has no entry.
  const std::vector<TCoefficientPeriodeLigne> coefficients = {{4, 8, -2}, {5, 8, -2}, {5, 9, 512}, {7, 10, 256}};
  EXPECT_FALSE(ColonnePeriodeServicesVisible(lignes, coefficients, 8));
  EXPECT_TRUE(ColonnePeriodeServicesVisible(lignes, coefficients, 9));
  EXPECT_FALSE(ColonnePeriodeServicesVisible(lignes, coefficients, 10));  // service 7 is not listed
}

TEST(EcranServicesColonnes, ColumnsAreRebuiltOnlyToOrFromNoPeriodOrForNewAssociations) {
  // Two answers are checked for each move: whether the columns must be rebuilt, and whether
  // anything changed at all. Changed without rebuild means that the existing columns stay and
  // their contents are refilled. A selection is a kind followed by a number, where number 0 means
  // no period, and the association count is -1 before the first build.
  struct TCas {
    TSelectionColonnesServices avant, maintenant;
    int32_t associationsAvant, associationsMaintenant;
    bool reconstruire, changee;
  } cas[] = {
      {{0, -1}, {2, 1}, -1, 0, true, true},   // the first build
      {{2, 1}, {2, 2}, 0, 0, false, true},    // trimester to trimester: refill only
      {{2, 1}, {0, 0}, 0, 0, true, true},     // to no period
      {{0, 0}, {2, 1}, 0, 0, true, true},     // from no period
      {{2, 1}, {2, 1}, 0, 1, true, true},     // an association more
      {{2, 1}, {2, 1}, 1, 1, false, false},   // nothing moved
      {{1, 0}, {3, 0}, 1, 1, false, true},    // both 0 with another kind: the year kept
  };
  for (const TCas& c : cas) {
    EXPECT_EQ(ColonnesServicesAReconstruire(c.avant, c.maintenant, c.associationsAvant, c.associationsMaintenant),
              c.reconstruire)
        << int(c.avant.Genre) << "/" << c.avant.Numero << " -> " << int(c.maintenant.Genre) << "/" << c.maintenant.Numero;
    // The second answer must stay true when the first is false but the selection moved, as from
    // {2, 1} to {2, 2}; a caller testing the rebuild alone would keep showing the old period.
    EXPECT_EQ(SelectionColonnesServicesChangee(c.avant, c.maintenant, c.associationsAvant, c.associationsMaintenant),
              c.changee);
  }
}

TEST(EcranServicesColonnes, WidthsFollowTheSizeClassAndTheSideList) {
  struct TCas {
    TColonneService colonne;
    bool periode;
    uint8_t genre;
    // Here classe is the display size class, not a school class; values outside 1 to 10 are
    // brought back to the nearest bound, as the rows with 0 and 12 show.
    int32_t classe, largeur;
  } cas[] = {
      {ColServiceMatiere, false, GenreListeServicesClasses, 3, 128},
      {ColServiceMatiere, false, GenreListeServicesEleves, 3, 160},
      {ColServiceEleve, false, 0, 1, 62},
      {ColServiceProfesseur, false, GenreListeServicesClasses, 3, 124},
      {ColServiceProfesseur, false, 0, 3, 150},
      {ColServiceVolumeHoraire, false, 0, 10, 60},
      {ColServiceCoefficientGeneral, false, 0, 0, 30},   // clamped to class 1
      {ColServiceCoefficientGeneral, true, 0, 8, 100},   // a period column
      {ColServicePeriodesActives, false, 0, 12, 100},    // clamped to class 10
  };
  // The side list matters for some columns: at size class 3 the subject column takes 128 beside
  // the classes but 160 beside the students, and the teacher column 124 beside the classes but 150
  // with kind 0.
  for (const TCas& c : cas)
    EXPECT_EQ(LargeurColonneEcranServices(c.colonne, c.periode, c.genre, c.classe), c.largeur)
        << NomColonneService(c.colonne) << " " << c.classe;
  EXPECT_EQ(LargeurListeAnnexeServices(7), 1400);
}

// ---------------------------------------------------------------- title

TEST(EcranServicesTitre, TheKeyFollowsTheSideListTheSelectionAndThePrincipalRows) {
  // The number of selected elements picks the family of key: none asks for a selection, one names
  // the element, several name the selection. The number of principal rows then picks singular or
  // plural: 0 and 1 take "Service", 2 and more take "Services". Kind 0 has no side list, so its
  // general key comes back even with 0 elements. The trailing space in the subject selection key
  // belongs to the key, and the string comparison fails if it is trimmed.
  struct TCas {
    uint8_t genre;
    uint32_t elements, lignes;
    const char* cle;
  } cas[] = {
      {0, 0, 5, "EcnServiceTitreGeneral"},
      {GenreListeServicesMatieres, 1, 1, "EcnServiceTitrePourMatiere"},
      {GenreListeServicesMatieres, 2, 1, "EcnServiceTitrePourSelectionMatiere "},
      {GenreListeServicesProfesseurs, 1, 2, "EcnServicesTitrePourProfesseur"},
      {GenreListeServicesClasses, 3, 4, "EcnServicesTitrePourSelectionClasse"},
      {GenreListeServicesGroupes, 0, 0, "EcnServiceTitreSelectionnezUneGroupe"},
      {GenreListeServicesEleves, 1, 0, "EcnServiceTitrePourEleve"},
  };
  for (const TCas& c : cas) EXPECT_STREQ(CleTitreEcranServices(c.genre, c.elements, c.lignes), c.cle) << c.cle;
  // The title starts with a space and is put together from count, label and element name. The name
  // is added for exactly one selected element, so "6A" is dropped when two are selected. With a
  // side list and nothing selected the count goes too, whereas kind 0 keeps its count with 0
  // elements.
  EXPECT_EQ(TitreEcranServices(GenreListeServicesClasses, 1, 3, "services de", "6A"), " 3 services de 6A");
  EXPECT_EQ(TitreEcranServices(GenreListeServicesClasses, 2, 3, "services", "6A"), " 3 services");
  EXPECT_EQ(TitreEcranServices(GenreListeServicesClasses, 0, 0, "Choisissez", ""), " Choisissez");
  EXPECT_EQ(TitreEcranServices(0, 0, 7, "services", ""), " 7 services");
}

// A principal row with its sub-subject rows counts once: the singular key.
TEST(EcranServicesTitre, SubSubjectRowsDoNotCount) {
  std::vector<TLigneService> lignes(3);
  lignes[0].Principale = true;
  const uint32_t n = CompterLignesPrincipales(lignes);
  EXPECT_EQ(n, 1u);
  EXPECT_STREQ(CleTitreEcranServices(GenreListeServicesClasses, 1, n), "EcnServiceTitrePourClasse");
}

// ---------------------------------------------------------------- sort cursors

TEST(EcranServicesTri, CursorsStartOnTheRememberedColumns) {
  // The remembered columns are shared by all callers, so the defaults checked below hold only
  // after a reset.
  ReinitialiserColonnesTriServices();
  TReglageTriServices r = ReglageTriServices(0, false);
  EXPECT_EQ(r.Curseurs, 2);
  EXPECT_EQ(r.Colonne1, "ColServiceMatiere");
  EXPECT_EQ(r.Colonne2, "ColServiceProfesseur");
  // The same kind 0 falls from two cursors to one when the flag is true, so the cursor count
  // depends on both arguments.
  EXPECT_EQ(ReglageTriServices(0, true).Curseurs, 1);
  r = ReglageTriServices(GenreListeServicesClasses, false);
  EXPECT_EQ(r.Curseurs, 1);
  EXPECT_STREQ(r.Libelle1, "KorConstTri");

  // One cursor remembers the dummy second column: the second cursor comes back elsewhere.
  std::string cle1, cle2;
  // The last two arguments are outputs that receive the keys to remember; the empty second column
  // comes back in cle2 as the dummy name instead of an empty string.
  MemoriserTriServices(0, 1, "ColServiceEleve", "", cle1, cle2);
  EXPECT_EQ(cle2, "ColServiceBidon");
  r = ReglageTriServices(0, false);
  EXPECT_EQ(r.Colonne1, "ColServiceEleve");
  // The second cursor takes a column different from the first: with the student column first it
  // falls on the subject, and with the subject first, below, it falls on the student. Without this
  // both cursors would sort on the same column.
  EXPECT_EQ(r.Colonne2, "ColServiceMatiere");
  MemoriserTriServices(0, 1, "ColServiceMatiere", "", cle1, cle2);
  EXPECT_EQ(ReglageTriServices(0, false).Colonne2, "ColServiceEleve");
  // Each kind keeps its own.
  MemoriserTriServices(GenreListeServicesProfesseurs, 1, "ColServiceVolumeHoraire", "", cle1, cle2);
  EXPECT_EQ(ReglageTriServices(GenreListeServicesProfesseurs, false).Colonne1, "ColServiceVolumeHoraire");
  // Nothing was stored for the classes since the reset, so they still start on the subject,
  // whatever kinds 0 and the teachers have stored.
  EXPECT_EQ(ReglageTriServices(GenreListeServicesClasses, false).Colonne1, "ColServiceMatiere");
  // Leaves the shared memory as it was found at the start, so that later tests do not inherit
  // these columns.
  ReinitialiserColonnesTriServices();
}

// ---------------------------------------------------------------- buttons

TFaitsLigneBoutonsServices LigneClasseEcranServices() {
  // The baseline row, principal, with a class, an open period and no closed one, passes the checks
  // for a new sub-service and a co-teacher. Tests copy it and change a fact or two, so a refusal
  // can be traced to that change.
  TFaitsLigneBoutonsServices l;
  l.Principale = true;
  l.AvecClasse = true;
  l.PeriodeOuverte = true;
  l.SansPeriodeCloturee = true;
  return l;
}

TEST(EcranServicesBoutons, TwoRowsClearTheCurrentRowAndDisableTheDetail) {
  TFaitsBoutonsServices f;
  f.GenreListe = GenreListeServicesClasses;
  f.DroitSousServices = true;
  TFaitsLigneBoutonsServices groupe = LigneClasseEcranServices();
  groupe.AvecGroupe = true;
  groupe.AvecClasse = false;
  f.Lignes = {groupe};
  TEtatBoutonsServices e = CalculerEtatBoutonsServices(f);
  EXPECT_TRUE(e.LigneCourante);
  EXPECT_TRUE(e.DetailActif);
  EXPECT_FALSE(e.CreerActif);  // the classes side list wants a class without group
  f.Lignes = {groupe, LigneClasseEcranServices()};
  e = CalculerEtatBoutonsServices(f);
  EXPECT_FALSE(e.LigneCourante);
  EXPECT_FALSE(e.DetailActif);
  EXPECT_FALSE(e.CoEnseignantActif);
  // Creation does not need a current row: two class rows leave it active, while detail and
  // co-teacher need a single row.
  f.Lignes = {LigneClasseEcranServices(), LigneClasseEcranServices()};
  EXPECT_TRUE(CalculerEtatBoutonsServices(f).CreerActif);
}

TEST(EcranServicesBoutons, TheCoTeacherButtonTakesItsModeFromTheRow) {
  TFaitsBoutonsServices f;
  f.GenreListe = GenreListeServicesClasses;
  f.DroitSousServices = true;
  TFaitsLigneBoutonsServices l = LigneClasseEcranServices();
  f.Lignes = {l};
  TEtatBoutonsServices e = CalculerEtatBoutonsServices(f);
  EXPECT_EQ(e.ModeCoEnseignant, CoEnseignantAjouter);
  EXPECT_STREQ(e.CleCoEnseignant, "EcnAffServiceAjouterCoEnseignant");
  EXPECT_TRUE(e.CoEnseignantActif);

  // The mode comes from the row's facts: no co-teacher means add, CoEnseigne means modify, and two
  // sub-service teachers mean manage.
  f.Lignes[0].CoEnseigne = true;
  e = CalculerEtatBoutonsServices(f);
  EXPECT_EQ(e.ModeCoEnseignant, CoEnseignantModifier);
  EXPECT_STREQ(e.CleCoEnseignant, "Modifier les co-enseignants");
  EXPECT_TRUE(e.CoEnseignantActif);
  // The co-teacher button is greyed by a closed period even though the row still has an open one,
  // since PeriodeOuverte stays true.
  f.Lignes[0].SansPeriodeCloturee = false;  // a closed period
  EXPECT_FALSE(CalculerEtatBoutonsServices(f).CoEnseignantActif);

  // Starts again from the untouched copy; otherwise CoEnseigne and the closed period set above
  // would still weigh on the result.
  f.Lignes = {l};
  f.Lignes[0].ProfesseursSousServices = 2;
  EXPECT_EQ(CalculerEtatBoutonsServices(f).ModeCoEnseignant, CoEnseignantGerer);

  f.Lignes[0] = l;
  f.Lignes[0].Principale = false;
  f.Lignes[0].SousMatiere = true;
  EXPECT_FALSE(CalculerEtatBoutonsServices(f).CoEnseignantActif);

  f.GenreListe = GenreListeServicesEleves;  // no button with the students side list
  e = CalculerEtatBoutonsServices(f);
  // Visibility depends on the side list, unlike the active flags above, which follow the rows. The
  // three flags are joined with "or", so a single visible button fails the check.
  EXPECT_FALSE(e.CreerVisible || e.DetailVisible || e.CoEnseignantVisible);
}

TEST(EcranServicesBoutons, TeacherModeNeedsTheConnectedTeacher) {
  TFaitsLigneBoutonsServices l = LigneClasseEcranServices();
  l.EnseigneParConnecte = false;
  // The last argument is teacher mode: a row not taught by the connected teacher is accepted
  // outside it and refused inside it.
  EXPECT_TRUE(LignePeutRecevoirSousService(l, GenreListeServicesClasses, false));
  EXPECT_FALSE(LignePeutRecevoirSousService(l, GenreListeServicesClasses, true));
  l = LigneClasseEcranServices();
  l.PeriodeOuverte = false;
  EXPECT_FALSE(LignePeutRecevoirSousService(l, 0, false));
  l = LigneClasseEcranServices();
  l.AvecGroupe = true;  // a class part
  EXPECT_FALSE(LignePeutRecevoirSousService(l, 0, false));
  // Removing the class turns the refused class part, which had both class and group, into a plain
  // group service, and that is accepted here. The same kind of row leaves creation off beside the
  // classes, as the first button test shows.
  l.AvecClasse = false;  // a group service outside the classes side list
  EXPECT_TRUE(LignePeutRecevoirSousService(l, GenreListeServicesGroupes, false));
}

// ---------------------------------------------------------------- continue-edit

TEST(EcranServicesEdition, TheNextEditableRowIsOfTheSameKind) {
  // Row 4 is principal but its coefficient flag is left at the default, which must mean locked:
  // the search forward from row 3 relies on it to find nothing. Row 1 is the lone secondary row
  // and is editable through its own flag, CoefficientSousServiceApplicable.
  std::vector<TLigneService> lignes(5);
  for (TLigneService& l : lignes) l.Principale = true;
  lignes[1].Principale = false;
  lignes[1].CoefficientSousServiceApplicable = true;
  lignes[2].CoefficientGeneralModifiable = false;
  lignes[3].CoefficientGeneralModifiable = true;
  lignes[0].CoefficientGeneralModifiable = true;
  EXPECT_EQ(LigneEditableSuivanteServices(lignes, 0, 1), 3);   // skips the secondary and the locked rows
  // Going backwards from row 3 passes the locked row 2 and the secondary row 1 before reaching row
  // 0.
  EXPECT_EQ(LigneEditableSuivanteServices(lignes, 3, -1), 0);
  EXPECT_EQ(LigneEditableSuivanteServices(lignes, 3, 1), -1);  // the list ends first
  EXPECT_EQ(LigneEditableSuivanteServices(lignes, 1, 1), -1);  // no other secondary row
  // Index 9 lies beyond the five rows and must give -1 rather than a read outside the vector.
  EXPECT_EQ(LigneEditableSuivanteServices(lignes, 9, 1), -1);
}

// ---------------------------------------------------------------- hourly volume

TEST(EcranServicesVolumeHoraire, TheTextBecomesSlotsOfTheGrid) {
  using G = TGenreVolumeHoraire;
  // The second field is the number of slots per hour and the last the resulting number of slots.
  // "02:45" with 4 slots per hour is 165 minutes in slots of 15, so 11; "01:20" with 2 does not
  // fall on a 30-minute boundary and is refused. Erasing, refusal and invalid text all carry 0 as
  // the result, so a caller must look at Genre before using Tranches.
  struct TCas {
    const char* texte;
    int32_t tranches;
    G genre;
    int32_t resultat;
  } cas[] = {
      {"01:30", 2, G::Tranches, 3},
      {"01:20", 2, G::HorsTranche, 0},   // no slot: refused, never 0
      {"01:00", 2, G::Tranches, 2},
      {"  :  ", 2, G::Effacer, 0},
      {"__:__", 4, G::Effacer, 0},
      {"", 2, G::Effacer, 0},            // a text of nothing is blanks
      {"1 :30", 2, G::Tranches, 3},      // a single hour digit is the units
      {" 1:30", 2, G::Tranches, 3},
      {"1", 2, G::Tranches, 2},          // read no further than the text
      {"12:3", 2, G::Tranches, 25},      // "3" in the tens place: 30 minutes
      {"02:45", 4, G::Tranches, 11},
      {"00:15", 4, G::Tranches, 1},
      {"02:10", 6, G::Tranches, 13},
      {"01:30", 1, G::HorsTranche, 0},
      {"03:00", 1, G::Tranches, 3},
      {"01:70", 2, G::Invalide, 0},      // minutes tens above 5
      {"0a:00", 2, G::Invalide, 0},
      {"01:3x", 2, G::Invalide, 0},
      {"01:30", 0, G::HorsTranche, 0},   // no grid
  };
  for (const TCas& c : cas) {
    const TVolumeHoraireLu lu = LireTexteVolumeHoraire(c.texte, c.tranches);
    EXPECT_EQ(lu.Genre, c.genre) << "'" << c.texte << "' " << c.tranches;
    EXPECT_EQ(lu.Tranches, c.resultat) << "'" << c.texte << "' " << c.tranches;
  }
}

TEST(EcranServicesVolumeHoraire, DurationsAndSlotsConvert) {
  EXPECT_EQ(TexteSaisieVolumeHoraire(90), "01:30");
  EXPECT_EQ(TexteSaisieVolumeHoraire(0), "00:00");
  EXPECT_EQ(MinutesDeTranches(3, 2), 90);
  // Without a grid the conversion gives 0 minutes instead of dividing by zero.
  EXPECT_EQ(MinutesDeTranches(3, 0), 0);
  // Round trip: 7 slots of 15 minutes are 105 minutes, written "01:45" and read back as 7.
  EXPECT_EQ(LireTexteVolumeHoraire(TexteSaisieVolumeHoraire(MinutesDeTranches(7, 4)), 4).Tranches, 7);
}

// ---------------------------------------------------------------- cell styles

TEST(EcranServicesCellules, AssignmentCountsReadTheRowForTheSideList) {
  // The second argument is the figure after the slash, and 0 there empties the text even though
  // the row has 2 assignments. The flag switches the first figure from the period's count to the
  // students' count, where -1 is shown as "xx".
  TLigneService l;
  l.NombreDevoirsPeriode = 2;
  l.NombreDevoirsEleves = -1;
  EXPECT_EQ(TexteNombreDevoirsServices(l, 0, false), "");
  EXPECT_EQ(TexteNombreDevoirsServices(l, 5, false), "2/5");
  EXPECT_EQ(TexteNombreDevoirsServices(l, 5, true), "xx/5");
  l.NombreDevoirsEleves = 4;
  EXPECT_EQ(TexteNombreDevoirsServices(l, 5, true), "4/5");

  l.Principale = true;
  l.NombreSousServices = 1;
  // A principal row with a sub-service has its count drawn in clBtnFace beside the classes but in
  // black with kind 0.
  EXPECT_EQ(StyleCelluleCompteServices(l, GenreListeServicesClasses, "").Texte, clBtnFace);
  EXPECT_EQ(StyleCelluleCompteServices(l, 0, "").Texte, clBlack);
  EXPECT_EQ(StyleCelluleCompteServices(l, 0, "").Fond, COULEUR_LIGNE_PRINCIPALE);
}

TEST(EcranServicesCellules, CoefficientCellsFollowThePeriodTest) {
  // One row is styled under changing arguments, so each difference comes from the argument: the
  // fourth one replaces the coefficient by the "Multi" text, 0x7FFF replaces it by "x,xx" with its
  // own size and margin, and 1 with the third argument true blanks the cell on the inactive
  // background.
  TLigneService l;
  l.Principale = true;
  l.NombreClasses = 1;
  l.CoefficientGeneralModifiable = true;
  TStyleCelluleServices s = StyleCelluleCoefficientServices(l, 0, false, false, "2,00", "Multi");
  EXPECT_EQ(s.Valeur, "2,00");
  EXPECT_EQ(s.Texte, clRed);
  EXPECT_EQ(s.Fond, COULEUR_LIGNE_PRINCIPALE);
  EXPECT_EQ(StyleCelluleCoefficientServices(l, 0, false, true, "2,00", "Multi").Valeur, "Multi");
  s = StyleCelluleCoefficientServices(l, 0x7FFF, false, false, "2,00", "Multi");
  EXPECT_EQ(s.Valeur, "x,xx");
  EXPECT_EQ(s.Taille, 10);
  EXPECT_EQ(s.MargeHaut, 0);
  s = StyleCelluleCoefficientServices(l, 1, true, false, "2,00", "Multi");
  EXPECT_EQ(s.Valeur, "");
  EXPECT_EQ(s.Fond, COULEUR_LIGNE_INACTIVE);
  // A row without any class is blank and inactive even with the arguments that showed "2,00" at
  // the start.
  l.NombreClasses = 0;
  s = StyleCelluleCoefficientServices(l, 0, false, false, "2,00", "Multi");
  EXPECT_EQ(s.Valeur, "");
  EXPECT_EQ(s.Fond, COULEUR_LIGNE_INACTIVE);

  TLigneService p;
  p.NombreClasses = 1;
  p.CoefficientGeneralModifiable = true;
  // Coefficients are integers where 256 stands for 1, so 512 is 2. A stored -1 is shown as "#",
  // while a null pointer, meaning no entry for the period, reads as 256.
  const TCoefficientPeriodeLigne differe{1, 8, -1}, deux{1, 8, 512};
  EXPECT_EQ(TexteCoefficientPeriodeServices(p, &differe), "#");
  EXPECT_EQ(TexteCoefficientPeriodeServices(p, nullptr), CoefficientVersChaine(256, false));
  EXPECT_EQ(TexteCoefficientPeriodeServices(p, &deux), CoefficientVersChaine(512, false));
  // The lock wins over the stored value: the same entry of 512 now gives an empty text.
  p.CoefficientGeneralModifiable = false;
  EXPECT_EQ(TexteCoefficientPeriodeServices(p, &deux), "");
}

// ---------------------------------------------------------------- coefficient sets

TEST(JeuxCoefficients, TheLayoutFollowsTheNumberOfSets) {
  // There is one column more than there are sets. Up to six columns the list is as wide as its
  // columns, each with 1 pixel extra, plus 3: two sets give 3 * 111 + 3 = 336. Seven columns would
  // need 500, so the list stays at 420 and scrolls. The window is 70 wider than the list in both
  // situations.
  struct TCas {
    uint32_t jeux;
    int32_t colonnes, largeur, liste;
    bool defilement;
  } cas[] = {
      {0, 1, 110, 1 * (110 + 1) + 3, false},
      {1, 2, 165, 2 * (165 + 1) + 3, false},
      {2, 3, 110, 3 * (110 + 1) + 3, false},
      {5, 6, 70, 6 * (70 + 1) + 3, false},
      {6, 7, 70, 420, true},
  };
  for (const TCas& c : cas) {
    const TMiseEnPageJeux m = MettreEnPageJeux(c.jeux, 1);
    EXPECT_EQ(m.Colonnes, c.colonnes) << c.jeux;
    EXPECT_EQ(m.LargeurColonne, c.largeur) << c.jeux;
    EXPECT_EQ(m.LargeurListe, c.liste) << c.jeux;
    EXPECT_EQ(m.Defilement, c.defilement) << c.jeux;
    EXPECT_EQ(m.LargeurFenetre, c.liste + 70) << c.jeux;
  }
  EXPECT_EQ(MettreEnPageJeux(6, 1).HauteurListe, 56);
}

TEST(JeuxCoefficients, StandardPeriodsReadUnderOneAndColoursTellADifference) {
  // Periods 0, 2 and 6 share the sets stored under period 1, while 8 keeps its own; code that
  // looks up a set must normalise the period first or it will miss them.
  EXPECT_EQ(NormaliserPeriodeJeux(0), 1u);
  EXPECT_EQ(NormaliserPeriodeJeux(2), 1u);
  EXPECT_EQ(NormaliserPeriodeJeux(6), 1u);
  EXPECT_EQ(NormaliserPeriodeJeux(8), 8u);
  // Both colours are outputs. The second call reuses the variables holding white and black, so its
  // checks also prove that each one is written again when the values differ.
  TColor fond = 0, texte = 0;
  CouleursCelluleJeu(512, 512, fond, texte);
  EXPECT_EQ(fond, clWhite);
  EXPECT_EQ(texte, clBlack);
  CouleursCelluleJeu(256, 512, fond, texte);
  EXPECT_EQ(fond, TColor(0x80FFFF));
  EXPECT_EQ(texte, clRed);
}

}  // namespace
}  // namespace korvale
