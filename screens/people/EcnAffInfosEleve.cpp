/*
 * Runs the student file, a window of tabs whose pages are screens made elsewhere and docked into
 * one panel each. A table of tabs gives each page a rule for the class layout and one for the
 * student layout, and the current selection and the session's rights decide which tabs are
 * visible. Activating a tab hides the page screens, then docks the chosen one. A change of
 * selection applies the layout again, moves to another page if the current one has gone, then
 * refreshes the pages. The tab table, the screen table and the window's arrays share the same page
 * number as index.
 */
#include "screens/people/EcnAffInfosEleve.h"

#include <vector>

#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorClasseParcours.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/people/EcnAffInfosEleveIdentite.h"
#include "screens/people/EcnAffInfosResponsableIdentite.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// ---------------------------------------------------------------- tab rules

namespace {

using TRegleOngletFicheEleve = TRegleOnglet;

// Fills the right's place in rows whose rules do not consult a right, so that the function can
// still be called for each page.
bool InfosEleveToujours() { return true; }

// The position of a row is its page number. The table of page screens and the page constants
// follow the same order, so a tab added or moved here must be added or moved there too.
const std::array<TOngletFicheEleve, kNombrePagesFicheEleve> kOngletsFicheEleve = {{
    {"TabIdentite", "EcnAffInfosEleveTabIdentite", "Identit\xC3\xA9 et scolarit\xC3\xA9", "PanelIdentiteEleve", true,
     TRegleOngletFicheEleve::Masque, TRegleOngletFicheEleve::Offert, InfosEleveToujours},
    {"TabResponsables", "EcnAffInfosEleveTabResponsables", "Responsables", "PanelResponsablesEleve", true, TRegleOngletFicheEleve::Masque,
     TRegleOngletFicheEleve::Offert, InfosEleveToujours},
    {"TabEntrep", "EcnAffInfosEleveTabEntrep", "Entreprise", "PanelEntrepriseEleve", false, TRegleOngletFicheEleve::Masque, TRegleOngletFicheEleve::Droit,
     AvecDroitAccesFicheStage},
    {"TabEmploiDuTemps", "EcnAffInfosEleveTabEmploiDuTemps", "Emploi du temps", "PanelEmploiDuTemps", false, TRegleOngletFicheEleve::Droit,
     TRegleOngletFicheEleve::Droit, AvecDroitAccesEmploiDuTempsEleve},
    {"TabReleveDeNotes", "EcnAffInfosEleveTabReleveDeNotes", "Relev\xC3\xA9 de notes", "PanelReleveNotes", false,
     TRegleOngletFicheEleve::Masque, TRegleOngletFicheEleve::Droit, AvecDroitAccesReleveEleve},
    {"TabCompetence", "EcnAffInfosEleveTabCompetence", "Comp\xC3\xA9tences", "PanelCompetence", false, TRegleOngletFicheEleve::Competence,
     TRegleOngletFicheEleve::Competence, InfosEleveToujours},
    {"TabBulletin", "EcnAffInfosEleveTabBulletin", "Bulletin", "PanelBulletin", false, TRegleOngletFicheEleve::Droit, TRegleOngletFicheEleve::Droit,
     AvecDroitAccesBulletinEleve},
    {"TabSuiviPluriannuel", "EcnAffInfosEleveTabSuiviPluriannuel", "Suivi Pluriannuel", "PanelSuiviPluriannuel", false,
     TRegleOngletFicheEleve::Droit, TRegleOngletFicheEleve::Droit, AvecDroitAccesSuiviPluriannuelEleve},
    {"TabBrevet", "EcnAffInfosEleveTabBrevet", "Fiche Brevet", "PanelBrevet", false, TRegleOngletFicheEleve::Masque, TRegleOngletFicheEleve::DroitPuisBrevet,
     AvecDroitAccesFicheBrevetEleve},
    {"TabOrientation", "EcnAffInfosEleveTabOrientation", "Fiche Orientation", "PanelOrientation", false, TRegleOngletFicheEleve::Droit,
     TRegleOngletFicheEleve::Droit, AvecDroitAccesOrientationEleve},
    {"TabSuivis", "EcnAffInfosEleveTabSuivis", "Suivis", "PanelDossier", false, TRegleOngletFicheEleve::Droit, TRegleOngletFicheEleve::Droit,
     AvecDroitAccesSuiviAdministratif},
    {"TabAbsences", "EcnAffInfosEleveTabAbsences", "Absences et retards", "PanelAbsencesEleve", false, TRegleOngletFicheEleve::Droit,
     TRegleOngletFicheEleve::Droit, AvecDroitAccesAbsencesEleve},
    {"TabSanctions", "EcnAffInfosEleveTabSanctions", "Sanctions", "PanelSanctions", false, TRegleOngletFicheEleve::Droit, TRegleOngletFicheEleve::Droit,
     AvecDroitAccesSanctionsEleve},
    {"TabProfil", "EcnAffInfosEleveTabProfil", "Profil", "PanelProfil", false, TRegleOngletFicheEleve::HorsProfesseur, TRegleOngletFicheEleve::Masque,
     InfosEleveToujours},
    {"TabInfirmerie", "EcnAffInfosEleveTabInfirmerie", "Sant\xC3\xA9", "PanelInfirmerie", false, TRegleOngletFicheEleve::Masque, TRegleOngletFicheEleve::Droit,
     AvecDroitAccesInfirmerieEleve},
}};

// The order in which the page to activate is looked for when the remembered one is hidden.
constexpr std::array<int32_t, 13> kOrdrePagesVisibles = {
    PageFicheIdentite, PageFicheEmploiDuTemps, PageFicheReleve, PageFicheCompetence, PageFicheBulletin,
    PageFicheSuiviPluriannuel, PageFicheOrientation, PageFicheSuivis, PageFicheAbsences, PageFicheSanctions,
    PageFicheBrevet, PageFicheProfil, PageFicheInfirmerie};

// Turns one rule into a yes or no. The facts are functions, so a costly search runs only for a
// rule that asks for it.
bool RegleOngletOfferte(TRegleOnglet regle, int32_t page, const TFaitsOngletsFicheEleve& f) {
  switch (regle) {
    case TRegleOngletFicheEleve::Masque: return false;
    case TRegleOngletFicheEleve::Offert: return true;
    case TRegleOngletFicheEleve::Droit: return f.Droit(page);
    // The right is tested first; without it the selection is not searched for a suitable class.
    case TRegleOngletFicheEleve::DroitPuisBrevet: return f.Droit(page) && f.Brevet();
    case TRegleOngletFicheEleve::Competence: return f.Competence();
    case TRegleOngletFicheEleve::HorsProfesseur: return !f.ModeProfesseur;
  }
  // A rule without a case above hides the tab.
  return false;
}

// Returns a copy, so that the searches do not depend on the live selection. An empty list is
// answered without touching its pointer.
std::vector<uint32_t> ValeursListeInfosEleve(const TListeNumeros& l) {
  return l.nombre == 0 ? std::vector<uint32_t>() : std::vector<uint32_t>(l.valeurs, l.valeurs + l.nombre);
}

}  // namespace

const std::array<TOngletFicheEleve, kNombrePagesFicheEleve>& OngletsFicheEleve() { return kOngletsFicheEleve; }

// Groups and the year's list take the student layout even with nothing selected; the other lists
// take it only when students count as selected.
bool EstDispositionEleve(uint8_t genreListe, bool elevesSelectionnes) {
  return genreListe == 4 || genreListe == 5 || elevesSelectionnes;
}

// Evaluates each page's rule for one layout and touches no control, so the result can be computed
// from given facts alone.
TOngletsOfferts OngletsOfferts(bool dispositionEleve, const TFaitsOngletsFicheEleve& faits) {
  TOngletsOfferts offerts{};
  for (int32_t page = 0; page < kNombrePagesFicheEleve; ++page) {
    const TOngletFicheEleve& o = kOngletsFicheEleve[size_t(page)];
    offerts[size_t(page)] = RegleOngletOfferte(dispositionEleve ? o.Eleve : o.Classe, page, faits);
  }
  return offerts;
}

// The remembered page wins when it is offered. Otherwise the first offered page of the fixed order
// is taken, and 0 is returned when none of them is offered.
int32_t DonnerPageVisible(int32_t pageMemorisee, const TOngletsOfferts& offerts) {
  if (pageMemorisee >= 0 && pageMemorisee < kNombrePagesFicheEleve && offerts[size_t(pageMemorisee)])
    return pageMemorisee;
  // This order leaves out the PageFicheResponsables and PageFicheEntreprise pages: they can be
  // kept when remembered but are not chosen as a replacement.
  for (int32_t page : kOrdrePagesVisibles)
    if (offerts[size_t(page)]) return page;
  return 0;
}

// Decides from the facts alone. In the groups list, selected students send the question to the
// class test, while groups without students go to the group test.
bool AvecOngletBrevet(const TSelectionOnglets& s, const TFaitsBrevet& f) {
  if (!f.Droit || !f.ClassesDeTroisieme) return false;
  if ((s.Genre == 5 && s.Eleves > 0) || (s.Genre == 3 && s.Classes > 0) || (s.Genre == 4 && s.Eleves > 0))
    return f.ClasseSelectionneeDeTroisieme();
  if (s.Genre == 4 && s.Groupes > 0) return f.GroupeSelectionneAvecTroisieme();
  // With nothing to judge by, the tab stays offered: list kind 5 with 0 students ends here, once
  // the right and the existence of a suitable class are established.
  return true;
}

// Selected students take precedence over the kind of list. Unlike the other tab's rule above, an
// empty selection hides this one: kind 3 with 0 classes gives false.
bool AvecOngletCompetence(const TSelectionOnglets& s, const TFaitsCompetence& f) {
  if (!f.Droit) return false;
  if (s.Eleves > 0) return f.EleveAvecPiliers();
  if (s.Genre == 3) return s.Classes > 0 && f.ClasseAvecPiliers();
  if (s.Genre == 4) return s.Groupes > 0 && f.GroupeAvecPiliers();
  return false;
}

// The values are given by position: kind of list, then the counts of students, classes and groups.
// They must stay in the order of the structure's fields.
TSelectionOnglets SelectionOngletsCourante() {
  return {GenreListeAnnexe, ListesAnnexes[5].Selection.nombre, ListesAnnexes[3].Selection.nombre,
          ListesAnnexes[4].Selection.nombre};
}

// Supplies the session's facts to the rule above. The two searches are passed as functions and run
// only if the rule reaches them.
bool AvecOngletBrevet() {
  TFaitsBrevet f;
  f.Droit = AvecDroitAccesFicheBrevet();
  // The classes are looked through only when the right is held.
  f.ClassesDeTroisieme = f.Droit && ExisteClasseDeTroisieme();
  f.ClasseSelectionneeDeTroisieme = [] {
    return EstSelectionAvecClasseDeTroisieme(ValeursListeInfosEleve(ListesAnnexes[3].Selection));
  };
  // A group has no class of its own, so the classes of its students over the displayed period are
  // tested, stopping at the first match.
  f.GroupeSelectionneAvecTroisieme = [] {
    double debut = 0, fin = 0;
    DonnerDatesPeriodeAffichee(debut, fin);
    for (uint32_t groupe : ValeursListeInfosEleve(ListesAnnexes[4].Selection))
      for (uint32_t classe : ListerClassesDesElevesDuGroupe(groupe, debut, fin))
        if (EstClasseDeTroisieme(classe)) return true;
    return false;
  };
  return AvecOngletBrevet(SelectionOngletsCourante(), f);
}

// Same arrangement for the competences: the right is read at once, and the three searches wait
// until the rule picks one of them.
bool AvecOngletCompetence() {
  TFaitsCompetence f;
  f.Droit = AvecDroitEvaluationCompetences();
  // Read once and captured by value, so the three searches use the same teacher.
  const uint32_t professeur = DonnerProfesseurConnecte();
  f.EleveAvecPiliers = [professeur] {
    return TRelationElevePilierDeCompetence::UnEleveDeListeAvecPiliersEvaluables(
        ValeursListeInfosEleve(ListesAnnexes[5].Selection), professeur);
  };
  // The selection holds record numbers while the relation is searched by identifier, hence the
  // conversion through the class table.
  f.ClasseAvecPiliers = [professeur] {
    std::vector<uint32_t> idents;
    for (uint32_t classe : ValeursListeInfosEleve(ListesAnnexes[3].Selection))
      idents.push_back(TableClasse().DonnerIdent(classe));
    return TRelationClassePilierDeCompetence::UneClasseAvecPiliers(idents, professeur);
  };
  f.GroupeAvecPiliers = [professeur] {
    return TRelationElevePilierDeCompetence::UnGroupeAvecPiliersEvaluables(
        ValeursListeInfosEleve(ListesAnnexes[4].Selection), professeur);
  };
  return AvecOngletCompetence(SelectionOngletsCourante(), f);
}

// Rights and searches are evaluated when a rule calls them; only the teacher mode is fixed when
// the facts are built. The facts should therefore be used at once, not kept across a change of
// user or selection.
TFaitsOngletsFicheEleve FaitsOngletsSession() {
  TFaitsOngletsFicheEleve f;
  f.Droit = [](int32_t page) { return kOngletsFicheEleve[size_t(page)].Droit(); };
  f.Brevet = [] { return AvecOngletBrevet(); };
  f.Competence = [] { return AvecOngletCompetence(); };
  f.ModeProfesseur = EstModeProfesseur();
  return f;
}

// ---------------------------------------------------------------- the page screens

namespace {

// A page screen: shown docked into its panel, hidden, refreshed (`recharger` passed on only to
// the pages that reload).
struct TEcranPageFicheEleve {
  std::function<void(TWinControl*)> Afficher;
  std::function<void()> Masquer;
  std::function<void(bool recharger)> Actualiser;
};

// Makes a page from a member of the screen hooks. The member is looked up again at each call, so a
// hook installed after the table was built still takes effect.
TEcranPageFicheEleve EcranCrochetFiche(TCrochetsPageEcran TCrochetsEcrans::*page, bool avecRecharger) {
  return {[page](TWinControl* hote) { AppelerCrochetEcran((CrochetsEcrans().*page).Afficher, hote); },
          [page] { AppelerCrochetEcran((CrochetsEcrans().*page).Masquer); },
          [page, avecRecharger](bool recharger) {
            // A page built with avecRecharger false receives false even when a reload is
            // requested.
            AppelerCrochetEcran((CrochetsEcrans().*page).Actualiser, avecRecharger && recharger);
          }};
}

// Built on first use, with one entry per page number in the order of the tab table. An entry out
// of place would dock a screen under another page's tab.
const std::array<TEcranPageFicheEleve, kNombrePagesFicheEleve>& EcransPagesFicheEleve() {
  static const std::array<TEcranPageFicheEleve, kNombrePagesFicheEleve> ecrans = {{
      {AfficherFicheIdentiteEleve, RetirerFicheIdentiteEleve, [](bool) { ActualiserFicheIdentiteEleve(); }},
      {AfficherOngletResponsables, MasquerOngletResponsables, [](bool) { ActualiserOngletResponsables(); }},
      EcranCrochetFiche(&TCrochetsEcrans::PageEntrepriseEleve, false),
      {[](TWinControl* panneau) {
         // The selection is copied before the panel is shown, because showing it ends with a
         // refresh that reads this copy.
         PrendreSelectionEmploiDuTemps();
         AfficherEmploiDuTempsFicheEleve(panneau);
       },
       MasquerEmploiDuTempsFicheEleve,
       [](bool reinitialiser) {
         // Taken again before each refresh; otherwise the timetable would keep showing the class
         // or student selected earlier.
         PrendreSelectionEmploiDuTemps();
         ActualiserEmploiDuTempsFicheEleve(reinitialiser);
       }},
      EcranCrochetFiche(&TCrochetsEcrans::PageReleve, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageInfosEleveCompetence, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageBulletin, false),
      {AfficherHistoriqueNotes, MasquerHistoriqueNotes, [](bool) { ActualiserHistoriqueNotes(false); }},
      EcranCrochetFiche(&TCrochetsEcrans::PageFicheBrevet, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageSaisieOrientation, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageDossierEleve, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageAbsencesElevesVS, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageRecapPunitionSanction, false),
      EcranCrochetFiche(&TCrochetsEcrans::PageProfilClasse, true),
      EcranCrochetFiche(&TCrochetsEcrans::PageInfirmerieEleve, false),
  }};
  return ecrans;
}

// The order the pages are hidden in before one is shown, and refreshed in after a selection change.
constexpr std::array<int32_t, kNombrePagesFicheEleve> kOrdreMasquageFiche = {
    PageFicheIdentite, PageFicheResponsables, PageFicheAbsences, PageFicheSuivis, PageFicheEntreprise,
    PageFicheReleve, PageFicheBulletin, PageFicheSuiviPluriannuel, PageFicheBrevet, PageFicheOrientation,
    PageFicheSanctions, PageFicheEmploiDuTemps, PageFicheProfil, PageFicheInfirmerie, PageFicheCompetence};
// Differs from the hiding order in one place: the PageFicheSuiviPluriannuel page is refreshed
// after the PageFicheBrevet and PageFicheOrientation pages, not before them.
constexpr std::array<int32_t, kNombrePagesFicheEleve> kOrdreActualisationFiche = {
    PageFicheIdentite, PageFicheResponsables, PageFicheAbsences, PageFicheSuivis, PageFicheEntreprise,
    PageFicheReleve, PageFicheBulletin, PageFicheBrevet, PageFicheOrientation, PageFicheSuiviPluriannuel,
    PageFicheSanctions, PageFicheEmploiDuTemps, PageFicheProfil, PageFicheInfirmerie, PageFicheCompetence};

// Calls each page, docked or not, so a page's hide function must do nothing when it is not shown,
// as the timetable's does by testing its flag.
void MasquerPagesFicheEleve() {
  for (int32_t page : kOrdreMasquageFiche) EcransPagesFicheEleve()[size_t(page)].Masquer();
}

}  // namespace

// ---------------------------------------------------------------- the window

bool FicheInfosEleveAffichee = false;
// The page activated last. It outlives the window, which is how a reopened file returns to the
// same tab if that tab is still offered.
uint8_t PageInfosEleve = 0;
TFicheAffichageInfosEleve* FicheAffichageInfosEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleve);

namespace {

// The side area: a side list's room.
constexpr int32_t kLargeurCoteInfosEleve = 240;

// The fixed part of the window is listed first, then a sheet and its panel for each row of the tab
// table.
TDescriptionFiche ConstruireDescriptionInfosEleveFiche() {
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleve", "TForm", "", Bornes(0, 0, 688, 453), {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ClientWidth", "688"}, {"ClientHeight", "453"}}},
      {"PanelInfosEleve", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      // The page control keeps 8 pixels free on its right.
      {"PanelMargeDroite", "TPanel", "PanelInfosEleve", Aligner(alRight, 8), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      // Room a page may ask for besides its panel: a side area on the left, a strip on top.
      {"PanelCoteInfosEleve", "TPanel", "PanelInfosEleve", Aligner(alLeft, kLargeurCoteInfosEleve), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelBandeauInfosEleve", "TPanel", "PanelInfosEleve", Aligner(alTop, 30), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"OngletInfosEleve", "TPageControl", "PanelInfosEleve", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {}, {{"OnChange", "OngletInfosEleveChange"}}},
  };
  // The sheets are added in table order, which makes the index of the active sheet equal to the
  // page number; ActiverPageFicheEleve relies on it. Each sheet precedes its panel because the
  // panel names it as parent.
  for (const TOngletFicheEleve& o : kOngletsFicheEleve) {
    d.push_back({o.Onglet, "TTabSheet", "OngletInfosEleve", {}, {o.CleTitre, o.Titre}});
    d.push_back({o.Panneau, "TLumPanel", o.Onglet, Aligner(alClient), {},
                 o.PoliceIdentite ? TPoliceFiche(9, fsBold, "Arial") : TPoliceFiche(), clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
  }
  return d;
}

const TDescriptionFiche& DescriptionInfosEleveFiche() {
  static const TDescriptionFiche d = ConstruireDescriptionInfosEleveFiche();
  return d;
}

// The key must match the handler name given to the page control's OnChange in the description.
const TGestionnairesFiche& GestionnairesInfosEleveFiche() {
  static const TGestionnairesFiche g = {
      {"OngletInfosEleveChange", &TFicheAffichageInfosEleve::OngletInfosEleveChange},
  };
  return g;
}

}  // namespace

// The sheets and panels are found by the names in the tab table and stored by page number, so the
// rest of the code needs no search by name.
TFicheAffichageInfosEleve::TFicheAffichageInfosEleve(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionInfosEleveFiche(), GestionnairesInfosEleveFiche());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  PanelInfosEleve = &ControleFiche<TLumPanel>(*this, "PanelInfosEleve");
  PanelCoteInfosEleve = &ControleFiche<TPanel>(*this, "PanelCoteInfosEleve");
  PanelBandeauInfosEleve = &ControleFiche<TPanel>(*this, "PanelBandeauInfosEleve");
  OngletInfosEleve = &ControleFiche<TPageControl>(*this, "OngletInfosEleve");
  for (size_t page = 0; page < kOngletsFicheEleve.size(); ++page) {
    Onglets[page] = &ControleFiche<TTabSheet>(*this, kOngletsFicheEleve[page].Onglet);
    Panneaux[page] = &ControleFiche<TLumPanel>(*this, kOngletsFicheEleve[page].Panneau);
  }
}

TFicheAffichageInfosEleve::~TFicheAffichageInfosEleve() {
  // The page screen docked here goes back to its own form before the panels go; a page screen
  // shown elsewhere (a display tab) is left alone.
  for (int32_t page : kOrdreMasquageFiche)
    if (Panneaux[size_t(page)] != nullptr && Panneaux[size_t(page)]->ControlCount() > 0)
      EcransPagesFicheEleve()[size_t(page)].Masquer();
  // The variable and the flag are reset only when they stand for this window.
  // FermerFicheInfosEleve counts on this and resets nothing itself.
  if (FicheAffichageInfosEleve == this) {
    FicheAffichageInfosEleve = nullptr;
    FicheInfosEleveAffichee = false;
  }
}

// A tab chosen by the user follows the same path as one chosen by the code.
void TFicheAffichageInfosEleve::OngletInfosEleveChange(TComponent*) { ActiverPageFicheEleve(*this); }

// An open window is returned as it is: the owner passed is then ignored, and neither the layout
// nor the page is refreshed.
TFicheAffichageInfosEleve& OuvrirFicheInfosEleve(TComponent* Proprietaire) {
  if (FicheAffichageInfosEleve != nullptr) return *FicheAffichageInfosEleve;
  // Assigned before the page is chosen, because DonnerPageVisibleFicheEleve reads this variable
  // and answers 0 while it is null.
  FicheAffichageInfosEleve = new TFicheAffichageInfosEleve(Proprietaire);
  FicheInfosEleveAffichee = true;
  TFicheAffichageInfosEleve& f = *FicheAffichageInfosEleve;
  // The layout first, then the remembered page (or the first offered one) made active once.
  AppliquerDispositionSelection(f);
  f.OngletInfosEleve->SetActivePage(f.Onglets[size_t(DonnerPageVisibleFicheEleve())]);
  ActiverPageFicheEleve(f);
  return f;
}

// Also valid when no window is open, since deleting a null pointer does nothing.
void FermerFicheInfosEleve() { delete FicheAffichageInfosEleve; }

namespace {
// The facts are built anew at each application, so a changed right or selection shows on the next
// call.
void AppliquerDispositionInfosEleve(TFicheAffichageInfosEleve& Fiche, bool eleve) {
  const TOngletsOfferts offerts = OngletsOfferts(eleve, FaitsOngletsSession());
  for (size_t page = 0; page < offerts.size(); ++page) Fiche.Onglets[page]->SetTabVisible(offerts[page]);
}
}  // namespace

void AppliquerDispositionClasse(TFicheAffichageInfosEleve& Fiche) { AppliquerDispositionInfosEleve(Fiche, false); }
void AppliquerDispositionEleve(TFicheAffichageInfosEleve& Fiche) { AppliquerDispositionInfosEleve(Fiche, true); }

void AppliquerDispositionSelection(TFicheAffichageInfosEleve& Fiche) {
  // Beside the classes list, students count only when picked in the docked student list: one left
  // selected by the student file or another screen is no selection of the class file.
  const bool eleves = ListesAnnexes[5].Selection.nombre > 0 && (GenreListeAnnexe != 3 || EtatListeElevesSelection().Affichee);
  // In list kind 3, two students left selected by another screen give the class layout while the
  // student list is not docked, and the student layout once it is. Kind 4 gives the student layout
  // in both cases.
  Fiche.AvecDispositionEleve = EstDispositionEleve(GenreListeAnnexe, eleves);
  if (Fiche.AvecDispositionEleve) AppliquerDispositionEleve(Fiche);
  else AppliquerDispositionClasse(Fiche);
}

namespace {
// Reads the visibility of the tabs instead of evaluating the rules again, so the layout must have
// been applied beforehand.
int32_t PageVisibleInfosEleve(const TFicheAffichageInfosEleve& Fiche) {
  TOngletsOfferts offerts{};
  for (size_t page = 0; page < offerts.size(); ++page) offerts[page] = Fiche.Onglets[page]->TabVisible();
  return DonnerPageVisible(PageInfosEleve, offerts);
}
}  // namespace

int32_t DonnerPageVisibleFicheEleve() {
  return FicheAffichageInfosEleve == nullptr ? 0 : PageVisibleInfosEleve(*FicheAffichageInfosEleve);
}

// Keeps the current page as long as its tab is visible, without docking its screen again.
void ActualiserOngletsFicheEleve(TFicheAffichageInfosEleve& Fiche) {
  AppliquerDispositionSelection(Fiche);
  if (Fiche.Onglets[PageInfosEleve]->TabVisible()) return;
  const int32_t page = PageVisibleInfosEleve(Fiche);
  Fiche.OngletInfosEleve->SetActivePage(Fiche.Onglets[size_t(page)]);
  // Activation also records the replacement as the remembered page. If the earlier tab becomes
  // visible again on a later selection, the window therefore stays on the replacement.
  ActiverPageFicheEleve(Fiche);
}

namespace {
// The page panel's window when it is the open student file's.
TFicheAffichageInfosEleve* FicheDuPanneau(const TWinControl* Panneau) {
  // Page screens can also be docked in other hosts. The panel is compared with this window's own,
  // and any other one gives null, which tells the caller there is no extra room here.
  TFicheAffichageInfosEleve* f = FicheInfosEleveAffichee ? FicheAffichageInfosEleve : nullptr;
  if (f == nullptr || Panneau == nullptr) return nullptr;
  for (const TLumPanel* p : f->Panneaux)
    if (p == Panneau) return f;
  return nullptr;
}
}  // namespace

// Shows the area on the left of the tabs and returns it for the page to fill; the result is null
// when the panel is not one of this window's. It stays visible until MasquerCoteFicheEleve is
// called, which each page activation does.
TPanel* AfficherCoteFicheEleve(const TWinControl* Panneau) {
  TFicheAffichageInfosEleve* f = FicheDuPanneau(Panneau);
  if (f == nullptr) return nullptr;
  f->PanelCoteInfosEleve->SetVisible(true);
  return f->PanelCoteInfosEleve;
}

// Works as the side area does, for the strip above the tabs.
TPanel* AfficherBandeauFicheEleve(const TWinControl* Panneau) {
  TFicheAffichageInfosEleve* f = FicheDuPanneau(Panneau);
  if (f == nullptr) return nullptr;
  f->PanelBandeauInfosEleve->SetVisible(true);
  return f->PanelBandeauInfosEleve;
}

// Hides both areas together, whichever one the page had asked for.
void MasquerCoteFicheEleve() {
  if (FicheAffichageInfosEleve == nullptr) return;
  FicheAffichageInfosEleve->PanelCoteInfosEleve->SetVisible(false);
  FicheAffichageInfosEleve->PanelBandeauInfosEleve->SetVisible(false);
}

// The order matters: the old screens leave their panels first, then the extra areas close, and
// only then is the new screen docked. A page may ask for an area while it is being shown, so
// closing them afterwards would undo its request.
void ActiverPageFicheEleve(TFicheAffichageInfosEleve& Fiche) {
  MasquerPagesFicheEleve();
  MasquerCoteFicheEleve();
  const int32_t page = Fiche.OngletInfosEleve->ActivePageIndex();
  // Recorded before the screen is shown, so code run during the docking already finds the new page
  // number.
  PageInfosEleve = uint8_t(page);
  if (page >= 0 && page < kNombrePagesFicheEleve)
    EcransPagesFicheEleve()[size_t(page)].Afficher(Fiche.Panneaux[size_t(page)]);
  AppelerCrochetEcran(CrochetsEcrans().PreparerEditionListeElevesSelection, false);
  // Comes last, when the docked screen and any area it opened are in place to be sized.
  AdapterTaillesALaFenetre(true);
}

void MasquerEcransPagesFicheEleve() { MasquerPagesFicheEleve(); }

// The tabs are settled first, which may change the active page, and the pages are refreshed
// afterwards. Each page is called, even those not docked, so a refresh must have no visible effect
// on a hidden page; the timetable returns on its flag.
void ActualiserFicheEleveSurSelection(bool Recharger) {
  if (!FicheInfosEleveAffichee || FicheAffichageInfosEleve == nullptr) return;
  ActualiserOngletsFicheEleve(*FicheAffichageInfosEleve);
  for (int32_t page : kOrdreActualisationFiche) EcransPagesFicheEleve()[size_t(page)].Actualiser(Recharger);
}

void EnregistrerFicheAffichageInfosEleve() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleve", DescriptionInfosEleveFiche(), GestionnairesInfosEleveFiche());
}

}  // namespace korvale
