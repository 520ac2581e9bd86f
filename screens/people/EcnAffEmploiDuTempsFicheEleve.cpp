/*
 * Fills and docks a timetable panel whose grid follows either the selected class or the selected
 * student. The selection is first copied into the host state, and a refresh then picks the kind of
 * grid, sets the title and hands the class or student to the grid. A change in the week strip
 * stores the new week, moves the grid to it and refreshes the title. The class, the date and the
 * column of each weekday are module variables shared by all the class grids prepared here. Showing
 * and hiding are paired by a flag, and a refresh made while the panel is hidden returns at once.
 */
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnDomaine.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/people/KorGrilleBase.h"
#include "screens/people/KorJourneeCours.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"

namespace korvale {

TFicheAffEmploiDuTpsFicheEleve* FicheAffEmploiDuTpsFicheEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffEmploiDuTpsFicheEleve);
// Non-zero between showing and hiding the panel; it makes a second show or a second hide do
// nothing.
uint8_t EmploiDuTempsAffiche = 0;
// The kind of the grid built last: 1 for a student grid, 0 for a class grid. ChoisirGenreGrilleEdt
// compares it with the wanted kind to decide on a rebuild.
uint8_t ModeEleve = 0;
// The week chosen in the strip. It is not cleared when the panel is hidden, so the next showing
// comes back to the same week.
TypeDomaineHebdomadaire DomaineEmploiDuTemps;
std::array<int32_t, 8> ColonneDuJour{-1, -1, -1, -1, -1, -1, -1, -1};

// One state for the whole program, made on the first call. Whoever sets a hook or a period here
// must do it before the refresh that needs it.
TEtatHoteEmploiDuTemps& EtatHoteEmploiDuTemps() {
  static TEtatHoteEmploiDuTemps etat;
  return etat;
}

namespace {

// The class given to the day columns. There is one value for all grids, so a later walk over
// another grid gives it the class set last.
uint32_t classeGrilleEdt = 0;
double dateGrilleEdt = 0;

const TDescriptionFiche DescriptionEmploiDuTemps = {
    {"FicheAffEmploiDuTpsFicheEleve", "TForm", "", Bornes(0, 0, 560, 470), {"", "Emploi du Temps"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}, {}},
    {"PanelFond", "TPanel", "", Aligner(alClient), {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelTitreGrille", "TPanel", "PanelFond", Aligner(alTop, 22), {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTitreGrille", "TLabel", "PanelTitreGrille", EmpilerLigne(4, 4), {}, TPoliceFiche(9, fsBold, "Arial"),
     clNone, 0, {{"Transparent", "True"}}},
    {"PanelDomaine", "TPanel", "PanelFond", Aligner(alBottom, 40), {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelGrilleVaD", "TPanel", "PanelFond", Aligner(alClient), {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
};


// Week number counted from 1: days 0 to 6 after the first date give 1, day 7 gives 2. Rounding
// down rather than toward zero puts the day before the first date in week 0, not in week 1, so
// callers can detect it.
int32_t SemaineDeDateEdt(double date, double premierJour) {
  return static_cast<int32_t>(std::floor((date - premierJour) / 7)) + 1;
}

// The week kind of a week for the days (0, 1, 2 both, 3 none).
uint8_t TypeSemaineEdt(int32_t semaine) {
  // A week outside 1 to 52 is left out, so the kind is then asked for an empty domain.
  TypeDomaineHebdomadaire d;
  if (semaine >= 1 && semaine <= 52) d.Ajouter(semaine);
  const auto& type = EtatHoteEmploiDuTemps().TypeSemaines;
  return type ? type(d) : DonnerTypeSemainesBase(d);
}

// Groups and the year's list take the student grid even when no student is selected yet; beside
// the other lists one selected student is enough.
bool GrilleEleveVoulue() {
  const TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
  return h.GenreListe == 4 || h.GenreListe == 5 || !h.Eleves.empty();
}

// The grid goes but the form stays; the pointer is cleared because its null value is what makes
// ChoisirGenreGrilleEdt build a new grid.
void LibererGrilleEdt() {
  if (!FicheAffEmploiDuTpsFicheEleve) return;
  delete FicheAffEmploiDuTpsFicheEleve->Grille;
  FicheAffEmploiDuTpsFicheEleve->Grille = nullptr;
}

// Rebuilds the grid when its kind changes.
void ChoisirGenreGrilleEdt() {
  TFicheAffEmploiDuTpsFicheEleve& f = *FicheAffEmploiDuTpsFicheEleve;
  const TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
  const uint8_t eleve = GrilleEleveVoulue() ? 1 : 0;
  // A missing grid is built even when the kind is unchanged, which is the case after the panel has
  // been hidden and shown again.
  if (f.Grille && eleve == ModeEleve) return;
  f.PanelGrilleVaD->Hide();
  LibererGrilleEdt();
  ModeEleve = eleve;
  // An empty domain has no first week, so week 1 is used; the grid needs a real week number.
  const int32_t semaine = std::max(1, TMethodesDomaine::DonnerPremiereSemaine(DomaineEmploiDuTemps));
  if (!ModeEleve) {
    const uint32_t classe = h.Classes.empty() ? 1 : h.Classes.front();
    // A date of 0 lets the grid take the first day of the week as its current date.
    CreerGrilleEmploiDuTemps(f.Grille, &f, f.PanelGrilleVaD, SourceGrilleHoraire().Grille().NombreJours, semaine,
                             classe, 0, 0);
  } else if (h.CreerGrilleEleve) {
    // The student grid takes one student at most: with none or several selected it receives 0.
    // Without the hook the grid stays null, and the next refresh tries again.
    f.Grille = h.CreerGrilleEleve(&f, f.PanelGrilleVaD, h.Eleves.size() == 1 ? h.Eleves.front() : 0);
  }
  f.PanelGrilleVaD->Show();
}

// The font is taken as a copy, changed and set back, so that only its colour differs from the one
// in the form description.
void TitreEdt(const std::string& texte, TColor couleur) {
  TLabel& l = *FicheAffEmploiDuTpsFicheEleve->LabelTitreGrille;
  TFont police = l.Font();
  police.Color = couleur;
  l.SetFont(police);
  l.SetCaption(texte);
}

// The week strip's routines: a change by the user, and the strip's content.
void SurModificationDomaineEdt(const TypeDomaineHebdomadaire& domaine) {
  // Stored first, because the refresh at the end reads this variable for the week and not the
  // parameter.
  DomaineEmploiDuTemps = domaine;
  if (FicheAffEmploiDuTpsFicheEleve && FicheAffEmploiDuTpsFicheEleve->Grille) {
    const int32_t semaine = std::max(1, TMethodesDomaine::DonnerPremiereSemaine(domaine));
    if (ModeEleve) {
      const TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
      if (h.DefinirEleveGrille)
        h.DefinirEleveGrille(FicheAffEmploiDuTpsFicheEleve->Grille, h.Eleves.size() == 1 ? h.Eleves.front() : 0, semaine);
    } else {
      // The week has to be set here for the class grid: the refresh below is called without
      // reinitialising and then changes the class only.
      DefinirSemaineGrille(*FicheAffEmploiDuTpsFicheEleve->Grille, semaine, 0);
    }
  }
  ActualiserEmploiDuTempsFicheEleve(false);
}

// The panel's domain: the base's current week when it is among the display's weeks, else the
// display's first week.
TypeDomaineHebdomadaire DomaineInitialEdt() {
  const TypeDomaineHebdomadaire affichage = DonnerDomaineAffichage();
  const auto& courant = EtatHoteEmploiDuTemps().DomaineSemaineCourante;
  TypeDomaineHebdomadaire d = courant ? courant() : DonnerDomaineSemaineCouranteBase();
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(d);
  if (semaine < 1 || !affichage.Contient(semaine)) {
    // The current week is dropped when it lies outside the displayed period. If the display has no
    // week either, the result stays empty and the users of the domain fall back on week 1.
    d = {};
    const int32_t premiere = TMethodesDomaine::DonnerPremiereSemaine(affichage);
    if (premiere >= 1) d.Ajouter(premiere);
  }
  return d;
}

}  // namespace

// The members are looked up by name in the built form, so each name must stay the same as in the
// description table. The grid is not part of it; the first refresh makes it.
TFicheAffEmploiDuTpsFicheEleve::TFicheAffEmploiDuTpsFicheEleve(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionEmploiDuTemps);
  PanelFond = &ControleFiche<TPanel>(*this, "PanelFond");
  PanelTitreGrille = &ControleFiche<TPanel>(*this, "PanelTitreGrille");
  LabelTitreGrille = &ControleFiche<TLabel>(*this, "LabelTitreGrille");
  PanelGrilleVaD = &ControleFiche<TPanel>(*this, "PanelGrilleVaD");
  PanelDomaine = &ControleFiche<TPanel>(*this, "PanelDomaine");
}

TFicheAffEmploiDuTpsFicheEleve::~TFicheAffEmploiDuTpsFicheEleve() {
  // Cleared only when the variable still names this form, so that the release of an older form
  // does not lose a newer one.
  if (FicheAffEmploiDuTpsFicheEleve == this) FicheAffEmploiDuTpsFicheEleve = nullptr;
}

// The weeks that can be shown, found by narrowing two dates: the school year first, then the
// displayed period, then the schooling dates of a single selected student. The dates become weeks
// only at the end.
TypeDomaineHebdomadaire DonnerDomaineAffichage() {
  const TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  const TValeursGrilleBase base = LireGrilleBase();
  double debut = g.DebutCalendrier;
  // Without a usable end of year the span is 364 days after the calendar start, that is 52 weeks
  // later.
  double fin = base.FinAnnee > debut ? base.FinAnnee : debut + 364;
  // The year's list keeps the whole year; the other kinds take the host's period, or the period of
  // the screens when the host gives no end date.
  if (h.GenreListe != 5) {
    double d = h.DebutPeriode, f = h.FinPeriode;
    if (f <= 0) DonnerDatesPeriodeAffichee(d, f);
    if (f > 0) debut = d, fin = f;
  }
  if (h.Eleves.size() == 1 && h.DatesScolariteEleve) {
    double entree = 0, sortie = 0;
    h.DatesScolariteEleve(h.Eleves.front(), entree, sortie);
    // An entry date outside the period changes nothing. The exit is then compared with the start
    // as already moved, so an exit earlier than the entry is ignored.
    if (entree > 0 && entree >= debut && entree <= fin) debut = entree;
    if (sortie > 0 && sortie >= debut && sortie <= fin) fin = sortie;
  }
  TypeDomaineHebdomadaire d;
  const int32_t premiere = SemaineDeDateEdt(debut, g.PremiereDateAnnee);
  const int32_t derniere = SemaineDeDateEdt(fin, g.PremiereDateAnnee);
  // When either end falls outside the 52 weeks the domain is returned empty; it is not cut down to
  // the valid part.
  if (premiere < 1 || premiere > 52 || derniere < 1 || derniere > 52) return d;
  TMethodesDomaine::DonnerDomaineEntreDates(d, debut, fin, g.PremiereDateAnnee);
  return d;
}

int32_t DonnerColonneDuJour() {
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  // Weekdays of the date from Monday (0) to Sunday (6); ColonneDuJour counts from Sunday (1).
  const int32_t depuisLundi = ((static_cast<int32_t>(std::floor(dateGrilleEdt)) - 2) % 7 + 7) % 7;
  // Looks at most seven days ahead, wrapping past Sunday. For a Saturday that is not worked, the
  // day values run 5, 6, 0, and with Sunday free as well the column of Monday is returned.
  for (int32_t k = 0; k < 7; ++k) {
    const int32_t jour = (depuisLundi + k) % 7;
    // Converts a day counted from Monday 0 into the index counted from Sunday 1: Monday 0 gives 2,
    // Saturday 5 gives 7 and Sunday 6 gives 1.
    const int32_t colonne = ColonneDuJour[size_t((jour + 1) % 7 + 1)];
    if (colonne >= 0 && g.JoursOuvres[size_t(jour)]) return colonne;
  }
  return 0;
}

void ParcourirJoursSemaineGrille(TCustomGrilleZoom& Grille, const std::function<void(TLumJourneeCours&, bool)>& Traitement) {
  ISourceGrilleHoraire& source = SourceGrilleHoraire();
  const TGrilleHoraireAffichage g = source.Grille();
  const int32_t semaine = SemaineAfficheeGrille();
  int32_t indice = 0;
  // From the first day shown, each worked calendar day takes the next day of the grid.
  for (int32_t k = Grille.PremierJour() - 1; k < 7 && indice < Grille.NombreJours(); ++k) {
    const int32_t jour = g.JourCalendaire(k);
    if (jour > 6) break;
    // In week 3, day 2 falls 16 days after the first date: two whole weeks and two days.
    const double date = g.PremiereDateAnnee + (semaine - 1) * 7 + jour;
    const bool vide = source.EstJourFerie(date) || date < g.DebutCalendrier;
    // The column index advances even when the grid has no day object there, so the following dates
    // keep their own columns.
    if (TLumJourneeCours* j = Grille.Jour(indice++)) Traitement(*j, vide);
  }
}

void AfficherClassesDesJours(TCustomGrilleZoom& Grille) {
  // Reset before the days are filled again, so that the value concerns this pass alone.
  ChevauchementTrouve() = 0;
  ParcourirJoursSemaineGrille(Grille, [](TLumJourneeCours& j, bool vide) {
    // A day that already has the wanted class is rebuilt explicitly, since the week behind it may
    // have changed. An empty day gets class 0.
    if (j.Groupe() == (vide ? 0 : classeGrilleEdt))
      j.Reconstruire();
    else
      j.DefinirGroupe(vide ? 0 : classeGrilleEdt);
  });
}

// The shown week is stored before anything else because the walk over the days reads it to compute
// their dates.
void DefinirSemaineGrille(TCustomGrilleZoom& Grille, int32_t Semaine, double Date) {
  SemaineAfficheeGrille() = Semaine;
  Grille.DefinirEtatJours(TypeSemaineEdt(Semaine));
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  if (Date > 0) {
    // The date is stored before the column is asked for, since DonnerColonneDuJour reads it.
    // Columns count from 0 and the first day of the grid from 1, hence the added 1.
    dateGrilleEdt = Date;
    Grille.DefinirPremierJour(DonnerColonneDuJour() + 1);
  } else {
    // Without a date the current one is the first day of the week, 14 days after the first date
    // for week 3. The first day shown by the grid is left as it was.
    dateGrilleEdt = g.PremiereDateAnnee + (Semaine - 1) * 7;
  }
  AfficherSemaineGrille(Grille);
  AfficherClassesDesJours(Grille);
}

void DefinirClasseGrille(TCustomGrilleZoom& Grille, uint32_t Classe) {
  classeGrilleEdt = Classe;
  AfficherClassesDesJours(Grille);
}

uint32_t ClasseGrilleEmploiDuTemps() { return classeGrilleEdt; }
double DateGrilleEmploiDuTemps() { return dateGrilleEdt; }

void CreerGrilleEmploiDuTemps(TCustomGrilleZoom*& Grille, TComponent* Proprietaire, TWinControl* Parent, int32_t NbJours,
                              int32_t Semaine, uint32_t Classe, double Date, uint8_t Option) {
  // The caller's pointer is cleared right after the release, so it does not name a freed grid
  // while the new one is being constructed.
  delete Grille;
  Grille = nullptr;
  auto* grille = new TGrilleZoom(Proprietaire, Parent, Option);
  Grille = grille;
  grille->SetAlign(alClient);
  PreparerGrilleEmploiDuTemps(*grille, NbJours, Semaine, Date);
  // The class comes after the preparation, which has set the number of days and the week; until
  // then the days carry the class of the previous grid.
  DefinirClasseGrille(*grille, Classe);
}

void PreparerGrilleEmploiDuTemps(TCustomGrilleZoom& grille, int32_t NbJours, int32_t Semaine, double Date) {
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  // Emptied first, so that a weekday no longer worked does not keep its old column.
  ColonneDuJour.fill(-1);
  int32_t colonne = 0;
  // Worked days take consecutive columns from the first day of the week. With a week starting on
  // Monday and Wednesday free, indexes 2, 3, 5 and 6 (Monday, Tuesday, Thursday, Friday) get
  // columns 0 to 3, and index 4 stays at -1.
  for (int32_t k = 0; k < 7; ++k) {
    const int32_t jour = (g.PremierJourSemaine + k) % 7;   // from Monday
    if (g.JoursOuvres[size_t(jour)]) ColonneDuJour[size_t((jour + 1) % 7 + 1)] = colonne++;
  }
  grille.SetBevelInner(bvNone);
  grille.SetBevelOuter(bvLowered);
  TFont police = grille.Font();
  police.Name = "Arial";
  police.SetSize(9);
  police.Color = clWindowText;
  grille.SetFont(police);
  grille.SetEpaisseurTitreColonnes(26);
  grille.SetEpaisseurTitreLignes(45);
  grille.SetMargeDroite(6);
  grille.SetMargeBasse(8);
  DefinirNombreJoursGrille(grille, NbJours);
  // Back to the first column before the week is set; a date above 0 then moves it to that date's
  // column, which needs the weekday table filled above.
  grille.DefinirPremierJour(1);
  grille.SetGrilleOption(TGrilleOption::go_ColSelection);
  DefinirSemaineGrille(grille, Semaine, Date);
}

void PrendreSelectionEmploiDuTemps() {
  TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
  // Copies a selection into a vector; the elements of the source list are numbered from 1.
  const auto elements = [](uint8_t genre) {
    const TListeNumeros& n = ListesAnnexes[genre].Selection;
    std::vector<uint32_t> v;
    for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
    return v;
  };
  h.GenreListe = GenreListeAnnexe;
  h.Classes = elements(3);
  // Students count beside the students list, or beside the classes or groups when picked in the
  // docked student list; a student left selected by another screen is no selection here.
  const bool eleves = GenreListeAnnexe == 5 || EtatListeElevesSelection().Affichee;
  h.Eleves = eleves ? elements(5) : std::vector<uint32_t>{};
  h.GroupeSelectionne = ListesAnnexes[4].Selection.nombre > 0;
  // A name function installed by the host is kept; the default one is put in only when there is
  // none.
  if (!h.NomEleve) h.NomEleve = [](uint32_t eleve) { return DonnerNomEleveDeReference(eleve, 3); };
}

// The kind of grid is settled first, because the title and the calls that follow depend on it. In
// class mode the week is set again only with Reinitialiser; in student mode it is passed on each
// refresh.
void ActualiserEmploiDuTempsFicheEleve(bool Reinitialiser) {
  if (!EmploiDuTempsAffiche || !FicheAffEmploiDuTpsFicheEleve) return;
  TFicheAffEmploiDuTpsFicheEleve& f = *FicheAffEmploiDuTpsFicheEleve;
  const TEtatHoteEmploiDuTemps& h = EtatHoteEmploiDuTemps();
  ChoisirGenreGrilleEdt();
  const TypeDomaineHebdomadaire affichage = DonnerDomaineAffichage();
  if (FicheDomaine && FicheDomaine->DomaineGeneral) FicheDomaine->DomaineGeneral->SetDomaineActif(affichage);
  const int32_t semaine = std::max(1, TMethodesDomaine::DonnerPremiereSemaine(DomaineEmploiDuTemps));
  const std::string trois = "   ";
  if (!ModeEleve) {
    uint32_t classe = 1;
    if (h.Classes.size() == 1) {
      classe = h.Classes.front();
      TitreEdt(TexteCleVersEcran("EcnAffEmploiDuTempsClasseEmploiDuTempsDe", "Emploi du temps de") + " " +
                   TexteBaseVersEcran(h.NomClasse ? h.NomClasse(classe) : DonnerNomClasseDeReference(classe)),
               clBlack);
    } else if (h.Classes.empty()) {
      TitreEdt(TexteCleVersEcran("EcnAffEmploiDuTempsClasseSelectionnezClasse", "S\xE9lectionnez une classe"), clRed);
    } else {
      TitreEdt(trois + std::to_string(h.Classes.size()) + " " +
                   TexteCleVersEcran("EcnAffEmploiDuTempsEleveEmploiDuTempsSelectionnes", "emplois du temps s\xE9lectionn\xE9s"),
               clBlack);
    }
    if (f.Grille) {
      if (Reinitialiser) {
        DefinirNombreJoursGrille(*f.Grille, 0);
        AfficherSemaineGrille(*f.Grille);
      }
      DefinirClasseGrille(*f.Grille, classe);
      // The week comes after the class, so that its walk over the days already uses the new class.
      if (Reinitialiser) DefinirSemaineGrille(*f.Grille, semaine, 0);
    }
    return;
  }
  // The missing group is reported before the missing student, since in the groups list a student
  // can be chosen only after the group.
  if (h.GenreListe == 4 && !h.GroupeSelectionne)
    TitreEdt(trois + TexteCleVersEcran("EcnAffEmploiDuTempsEleveSelectionnezGroupe", "S\xE9lectionnez un groupe"), clRed);
  else if (h.Eleves.empty())
    TitreEdt(trois + TexteCleVersEcran("EcnAffEmploiDuTempsEleveSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve"), clRed);
  else if (h.Eleves.size() == 1)
    TitreEdt(trois + TexteCleVersEcran("EcnAffEmploiDuTempsEleveEmploiDuTempsDe", "Emploi du temps de") + " " +
                 TexteBaseVersEcran(h.NomEleve ? h.NomEleve(h.Eleves.front()) : std::string()),
             clBlack);
  else
    TitreEdt(trois + std::to_string(h.Eleves.size()) + " " +
                 TexteCleVersEcran("EcnAffEmploiDuTempsEleveEmploiDuTempsSelectionnes", "emplois du temps s\xE9lectionn\xE9s"),
             clBlack);
  if (f.Grille && h.DefinirEleveGrille) h.DefinirEleveGrille(f.Grille, h.Eleves.size() == 1 ? h.Eleves.front() : 0, semaine);
}

// Does nothing when the panel is already shown; a new selection then needs a refresh.
void AfficherEmploiDuTempsFicheEleve(TWinControl* Parent) {
  if (EmploiDuTempsAffiche) return;
  // A form still waiting for its deferred release is withdrawn from the registry and freed now, so
  // that it is not freed a second time later.
  if (FicheAffEmploiDuTpsFicheEleve && RetirerFicheALiberer(FicheAffEmploiDuTpsFicheEleve)) {
    delete FicheAffEmploiDuTpsFicheEleve;
    FicheAffEmploiDuTpsFicheEleve = nullptr;
  }
  // Set before the refresh below, which returns at once while the flag is 0.
  EmploiDuTempsAffiche = 1;
  FicheAffEmploiDuTpsFicheEleve = new TFicheAffEmploiDuTpsFicheEleve(&Application());
  TFicheAffEmploiDuTpsFicheEleve& f = *FicheAffEmploiDuTpsFicheEleve;
  // The initial week is computed only when no week has been chosen yet.
  if (DomaineEmploiDuTemps.EstVide()) DomaineEmploiDuTemps = DomaineInitialEdt();
  AfficherPanneauDomaine(f.PanelDomaine, SurModificationDomaineEdt, DomaineEmploiDuTemps, [](TCustomDomaine* bande) {
    // The strip selects a single week, and only among the weeks of the displayed period.
    bande->SetModeEdition(meUneSeuleSemaine);
    bande->SetDomaineActif(DonnerDomaineAffichage());
  });
  // The panel joins its host before the refresh, so the grid is built inside its final parent.
  f.PanelFond->SetParent(Parent);
  ActualiserEmploiDuTempsFicheEleve(false);
  f.PanelFond->Show();
}

void MasquerEmploiDuTempsFicheEleve() {
  if (!EmploiDuTempsAffiche) return;
  TFicheAffEmploiDuTpsFicheEleve* f = FicheAffEmploiDuTpsFicheEleve;
  // Cleared first, so that a refresh triggered while the panel is being taken down does not
  // rebuild the grid.
  EmploiDuTempsAffiche = 0;
  if (!f) return;
  f->PanelFond->Hide();
  // The panel returns to its own form, so it no longer depends on the life of the host's panel.
  f->PanelFond->SetParent(f);
  f->PanelFond->Show();
  LibererGrilleEdt();
  MasquerPanneauDomaine();
  // The form is not freed on the spot but handed to the registry, along with its variable; a new
  // showing before the release takes it back.
  AjouterFicheALiberer(f, FicheAffEmploiDuTpsFicheEleve);
}

void EnregistrerFicheAffEmploiDuTpsFicheEleve() {
  // The panel binds no handler; the registry keeps the list it is given.
  static const TGestionnairesFiche aucun;
  EnregistrerDescriptionFiche("FicheAffEmploiDuTpsFicheEleve", DescriptionEmploiDuTemps, aucun);
}

}  // namespace korvale
