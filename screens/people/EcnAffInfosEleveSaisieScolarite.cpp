/*
 * Builds and runs the modal window in which the schooling of the selected students is entered, for
 * the current and the previous year. A static description creates the controls, and Actualiser
 * then works out from the rights and the selection what may be edited and shows the students. The
 * handlers write through the domain operations and mostly end in Ecrit, which refreshes the
 * student list and runs Actualiser again. Much of the code works on the student table's current
 * record, so it is positioned first and its place restored by a TPosition. The weekly meal table
 * exists from the opening to the closing of the window.
 */
#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorGroupe.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/KorAffInfoMedicale.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnChangementGroupe.h"
#include "screens/people/EcnChoixFicheEleve.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnRegimeEleve.h"
#include "screens/people/KorAffRepasHebdomadaires.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// The school year is the first day and the 364 that follow.
constexpr double kEcnScolariteJoursAnnee = 364;

}  // namespace

// Teacher mode, a missing right or an empty selection makes the whole window read-only. The two
// display states do not depend on the right: transport follows the teacher mode and quality
// follows the last teacher flag alone. With the right, outside teacher mode, for 3 students whose
// first has no exit date, Modifiable is true and MotifModifiable false.
TEtatsSaisieScolarite DonnerEtatsSaisieScolarite(bool droit, bool modeProfesseur, bool sansFicheProfesseur,
                                                 uint32_t nombreEleves, double dateSortiePremier) {
  TEtatsSaisieScolarite etats;
  etats.Modifiable = droit && !modeProfesseur && nombreEleves > 0;
  // A date of 0 means that none is stored, so the exit reason opens only once the first student
  // has an exit date.
  etats.MotifModifiable = etats.Modifiable && dateSortiePremier > 0;
  etats.AvecTransport = !modeProfesseur;
  etats.AvecQualite = sansFicheProfesseur;
  return etats;
}

// Read-only lists get no option at all, except the previous year's options, which get
// SansSelection. When editing is allowed, only the classes and groups accept a deletion; the
// option and meal lists can be changed but not shortened.
TLumOptions OptionsListeScolarite(TListeScolarite liste, bool modifiable) {
  if (!modifiable) return liste == TListeScolarite::OptionsAnneePrecedente ? SansSelection : 0;
  switch (liste) {
    case TListeScolarite::Classes:
    case TListeScolarite::Groupes:
      return AvecSuppression | AvecModification;
    default:
      return AvecModification;
  }
}

// Gives the date the exit calendar starts on and the earliest one it accepts. With a year starting
// on day 45000 and neither date stored, this gives 45364 and 45000; with an entry on day 45050,
// the minimum becomes 45049, the day before the entry.
TFenetreDateSortie DonnerFenetreDateSortie(double dateSortie, double dateEntree, double debutAnnee) {
  return {dateSortie > 0 ? dateSortie : debutAnnee + kEcnScolariteJoursAnnee,
          dateEntree > 0 ? dateEntree - 1 : debutAnnee};
}

// Works on the student table's current record, since the operations below take no student number,
// and puts the table back on leaving. A student without a medical file gets one first. If the
// student cannot be read, or the file cannot be created or attached, it returns false before any
// restriction is touched.
bool EcrireRestrictionsEleve(uint32_t eleve, const std::vector<uint32_t>& ajouter, const std::vector<uint32_t>& retirer) {
  TTableDomaine& t = TableEleve();
  if (!t.Xi()) return false;
  TTableDomaine::TPosition position(t);
  if (!LireArticleXi(t.Xi(), eleve)) return false;
  uint32_t dossier = EleveCourant().DossierMedical;
  if (dossier == 0) {
    if (!CreerDossierMedical("", 0)) return false;
    // CreerDossierMedical returns no number, so the new file's number is taken from the current
    // record of its table and must be read before anything moves that table.
    dossier = TableDossierMedical().NumeroCourant();
    if (!ExecuterOrdreEleve(TChampOrdreEleve::DossierMedical, dossier)) return false;
  }
  // Additions are given the medical file they go into. Removals are given none, so the numbers in
  // `retirer` have to identify by themselves the links to take away.
  if (!ajouter.empty()) CreerRelationsDossierInfoMedical(dossier, ajouter, 0);
  if (!retirer.empty()) SupprimerRelationsDossierInfoMedical(retirer, 0);
  return true;
}

// Cuts a membership to the school year, so that the rows can be compared and shown without dates
// outside it. With a year starting on day 45000, a membership from 44900 to 45500 becomes 45000 to
// 45364; one from 45010 to 45100 is unchanged.
TAppartenanceAnnee AppartenanceDansAnnee(uint32_t reference, double debut, double fin, double debutAnnee) {
  return {reference, std::max(debut, debutAnnee), std::min(fin, debutAnnee + kEcnScolariteJoursAnnee)};
}

// An end on the last day of the year is shown as an empty cell. AppartenanceDansAnnee cuts later
// ends to that same day, so a membership running on past the year also lands here: for a year
// starting on 45000, 45364 gives an empty text and 45363 gives its date.
std::string TexteFinAppartenance(double fin, double debutAnnee) {
  return fin < debutAnnee + kEcnScolariteJoursAnnee ? DateCourteVersTexte(fin) : std::string();
}

// Collects the student's class memberships that the walk reports for the school year, cut to that
// year. A student who changed class has several rows, and RemplirListeGroupes uses the dates of
// the selected one.
std::vector<TAppartenanceAnnee> DonnerClassesEleveAnnee(uint32_t eleve, double debutAnnee) {
  std::vector<TAppartenanceAnnee> lignes;
  ParcourirClassesDeEleve(eleve, true, debutAnnee, debutAnnee + kEcnScolariteJoursAnnee, [&] {
    const TArticleRelationClasseEleve& r = RelationClasseEleveCourante();
    lignes.push_back(AppartenanceDansAnnee(r.Classe, r.Debut, r.Fin, debutAnnee));
    return false;  // every membership
  });
  // Earliest end first; classes ending on the same day are ordered by record number, so that the
  // rows keep their place from one refill to the next.
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Fin, a.Reference) < std::tie(b.Fin, b.Reference);
  });
  return lignes;
}

// The period passed in only selects the memberships; the dates are cut to the school year, not to
// that period. For a class held from 45000 to 45100, a group the walk reports from 45050 to 45364
// therefore keeps 45364 as its end.
std::vector<TAppartenanceAnnee> DonnerGroupesEleveAnnee(uint32_t eleve, double debut, double fin, double debutAnnee) {
  std::vector<TAppartenanceAnnee> lignes;
  ParcourirGroupesDeEleve(eleve, true, debut, fin, [&] {
    const TArticleRelationGroupeEleve& r = RelationGroupeEleveCourante();
    lignes.push_back(AppartenanceDansAnnee(r.Groupe, r.Debut, r.Fin, debutAnnee));
    return false;  // every membership
  });
  // By end, then start, then group number. The start counts here because the same group can appear
  // more than once with different dates.
  std::stable_sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Fin, a.Debut, a.Reference) < std::tie(b.Fin, b.Debut, b.Reference);
  });
  return lignes;
}

// ---------------------------------------------------------------- the window

TFicheAffichageInfosEleveSaisieScolarite* FicheAffichageInfosEleveSaisieScolarite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveSaisieScolarite);

namespace {

using TFicheScol = TFicheAffichageInfosEleveSaisieScolarite;
using ChampScol = TChampScolariteEleve;

// True from the start of an opening until the end of the closing. It is tested beside the window
// pointer because that pointer can still be set while a closed window waits for its release.
bool SaisieScolariteOuverte = false;
bool SaisieScolariteModale = false;  // the window is in its modal loop

// The table the window's dates and boxes are bound to: the first selected student (changes go to
// every selected student through the handlers).
constexpr const char* kTableScol = "Eleve";
TLiaisonChamp LierDateScol(int32_t champ) { return LierChamp(kTableScol, champ, 0, "Date"); }

// The window's size and the attached buttons' width. Every control inside the year panel is
// stacked: the lists at their content's width, the combos as wide as their row leaves after
// their button, the rows a teacher does not see hidden (they take no room).
constexpr int32_t kLargeurScol = 760, kHauteurScol = 572, kHauteurAnneeScol = 540, kBoutonScol = 22;
// Column widths by window size class (1 to 10): each column of the classes (the groups have the
// weekly meal list's), the current-year options ("1", "2", "3").
constexpr int32_t LARGEURS_CLASSES_SCOL[10] = {40, 50, 60, 70, 80, 90, 100, 110, 110, 110};
// The first index is the column and the second the size class less one: column "2" at size class 4
// is [1][3], which is 60 pixels.
constexpr int32_t LARGEURS_OPTIONS_SCOL[3][10] = {{62, 72, 72, 80, 90, 100, 110, 110, 110, 110},
                                                  {46, 54, 54, 60, 70, 80, 90, 90, 90, 90},
                                                  {60, 80, 90, 100, 110, 120, 130, 130, 130, 130}};

// Lists the controls in creation order, and each entry comes after its parent and after any
// control whose size or columns its placement refers to. The local functions push one entry or a
// small group, so the order of the calls below is also the stacking order on the screen.
TDescriptionFiche ConstruireDescriptionScol() {
  const TLigneFiche::TPaires sansBord = {{"BevelOuter", "bvNone"}};
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleveSaisieScolarite", "TForm", "", Bornes(0, 0, kLargeurScol + 8, kHauteurScol + 60), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"Position", "poMainFormCenter"}, {"ClientWidth", std::to_string(kLargeurScol)}, {"ClientHeight", std::to_string(kHauteurScol + 30)}}},
      {"PanelInfosEleveIdent", "TPanel", "", Bornes(0, 0, kLargeurScol, kHauteurScol), {}, {}, clNone, 0, sansBord},
      {"LumPanelAnneeEnCours", "TLumPanel", "PanelInfosEleveIdent", Bornes(0, 0, kLargeurScol, kHauteurAnneeScol), {},
       {}, clNone, 0, sansBord},
      // The close button stands in the panel, under the current year, so that it goes with the panel.
      {"BtnFermer", "TButton", "PanelInfosEleveIdent", Bornes(kLargeurScol - 90, kHauteurAnneeScol + 4, 80, 24), {"KorConstFermer", "Fermer"},
       {}, clNone, 0, {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnFermerClick"}}},
  };
  const std::string an = "LumPanelAnneeEnCours";
  // A borderless panel: a row of cells, a cell of stacked controls, a column.
  auto panneau = [&](const std::string& nom, const std::string& parent, const TPlacement& place) {
    d.push_back({nom, "TPanel", parent, place, {}, {}, clNone, 0, sansBord});
  };
  // A label one line high: the lists under it give way when the tab is short, never a label.
  auto label = [&](const std::string& nom, const std::string& parent, const TPlacement& place, const char* cle,
                   const char* defaut) { d.push_back({nom, "TLabel", parent, place.Taille(0, 13), {cle, defaut}}); };
  // A date under its label (Tag: the year kind).
  auto date = [&](const std::string& nom, const std::string& parent, int32_t tag, const std::string& dbl) {
    // A single click only ends an entry in progress; the double click opens the date choice. The
    // Tag matters for the schooling periods, where ChoisirDateScolarite reads the year from it.
    d.push_back({nom, "TLumPanel", parent, Empiler(2).Taille(100, 21), {}, {}, clWindow, tag,
                 {{"BevelOuter", "bvLowered"}}, {{"OnClick", "AnnulerSaisie"}, {"OnDblClick", dbl}}});
  };
  // A row of a combo (Tag: its field) as wide as the row leaves after its attached button, the
  // button 2 pixels to its right.
  auto ligneCombo = [&](const std::string& ligne, const std::string& parent, const TPlacement& place,
                        const std::string& nom, const std::string& bouton, ChampScol champ) {
    panneau(ligne, parent, place);
    // The combo and its button carry the same Tag. ComboScolariteChange and BoutonScolariteClick
    // each serve all these rows and know the field to write by this number alone.
    d.push_back({nom, "TComboBox", ligne, EmpilerLigne().Taille(TPlacement::Reste, 21), {}, {}, clNone, int32_t(champ),
                 {{"Style", "csDropDownList"}}, {{"OnChange", "ComboScolariteChange"}}});
    d.push_back({bouton, "TLumSpeedButton", ligne, EmpilerLigne(2).Taille(kBoutonScol, 21), {"", "..."}, {}, clNone,
                 int32_t(champ), {{"ShowHint", "True"}}, {{"OnClick", "BoutonScolariteClick"}}});
  };
  // A combo's row as wide as its column, one combo high.
  const TPlacement large = Empiler(2).Taille(TPlacement::Reste, 21);
  // A level row: its label over the classes' name column, the combo under their date columns.
  auto ligneNiveau = [&](const std::string& ligne, int32_t ecart, const std::string& nomLabel, const char* texte,
                         const std::string& nom, ChampScol champ) {
    // Level rows have no button, because the value written is the index of the item itself and
    // there is no table to choose from or edit.
    panneau(ligne, "ColonneGaucheAC", Empiler(ecart));
    label(nomLabel, ligne, EmpilerLigne(0, 3), "", texte);
    d.push_back({nom, "TComboBox", ligne,
                 EmpilerLigne().SousColonne("ListeClasses", "2").LargeurColonnes("ListeClasses", "2", "3").Taille(0, 21),
                 {}, {}, clNone, int32_t(champ), {{"Style", "csDropDownList"}}, {{"OnChange", "ComboScolariteChange"}}});
  };
  auto caseACocher = [&](const std::string& nom, int32_t ecart, const char* cle, const char* defaut, ChampScol champ,
                         int32_t champEleve) {
    // A box has two links: the binding to the student's field shows the stored value, and the Tag
    // tells CaseScolariteClick which field to write for the selected students.
    d.push_back({nom, "TCheckBox", "ColonneGaucheAC", Empiler(ecart), {cle, defaut}, {}, clNone, int32_t(champ), {},
                 {{"OnClick", "CaseScolariteClick"}}, LierChamp(kTableScol, champEleve, 0, "Booleen")});
  };
  // The class and group lists hint a name their column cuts.
  auto listeAppartenances = [&](const std::string& nom, int32_t hauteur) {
    d.push_back({nom, "TLumStringList", "ColonneGaucheAC", Empiler(2).Taille(0, hauteur), {}, {}, clNone, 0,
                 {{"ShowHint", "True"}}, {{"OnMouseMove", "ListeAppartenancesMouseMove"}}});
  };
  // Header: entry and exit dates, exit reason and last school, origin under the school's row.
  panneau("PanelEnteteScol", an, Empiler(8));
  panneau("CelluleDateDEntree", "PanelEnteteScol", EmpilerLigne(8));
  // The literal is cut after the accented letter because a hexadecimal escape takes in all the
  // hexadecimal digits that follow; without the cut, the "e" would be read as part of the code.
  // The same goes for the "c", "d" and "e" in the texts below.
  label("LabelDateDEntree", "CelluleDateDEntree", Empiler(), "EcnAffInfosEleveIdentDateDEntree", "Date d'entr\xC3\xA9" "e");
  date("LumPanelDateDEntree", "CelluleDateDEntree", 0, "LumPanelDateDEntreeDblClick");
  // The binding goes to the entry that `date` has just pushed, so it must follow that call
  // directly; another push in between would receive it instead.
  d.back().Liaison = LierDateScol(ChampEleve::DateEntree);
  panneau("CelluleDateDeSortie", "PanelEnteteScol", EmpilerLigne(16));
  label("LabelDateDeSortie", "CelluleDateDeSortie", Empiler(), "", "Date de sortie");
  date("LumPanelDateDeSortie", "CelluleDateDeSortie", 0, "LumPanelDateDeSortieDblClick");
  d.back().Liaison = LierDateScol(ChampEleve::DateSortie);
  // The cell's 224 pixels leave 200 for the combo once the 22 of the button and the 2 of the gap
  // are taken.
  panneau("CelluleMotifDeSortie", "PanelEnteteScol", EmpilerLigne(8).Taille(200 + 2 + kBoutonScol, 0));
  label("LabelMotifDeSortie", "CelluleMotifDeSortie", Empiler(), "", "Motif de sortie");
  ligneCombo("LigneMotifDeSortie", "CelluleMotifDeSortie", large, "CBMotifDeSortie", "BtnMotifDeSortie",
             ChampScol::MotifSortie);
  label("LabelDernierEtablissement", "CelluleMotifDeSortie", Empiler(1), "EcnAffInfosEleveIdentDernierEtab",
        "Dernier \xC3\xA9tablissement");
  ligneCombo("LigneDernierEtablissement", "CelluleMotifDeSortie", large, "CBDernierEtablissement",
             "BtnDernierEtablissement", ChampScol::DernierEtablissement);
  panneau("CelluleProvenance", "PanelEnteteScol", EmpilerLigne(8).Taille(200 + 2 + kBoutonScol, 0));
  // Brings this label level with the last school's label in the neighbouring cell: 13 for the
  // label above it, 2 for the gap, 21 for the combo and 1 for the next gap make 37.
  label("LabelProvenance", "CelluleProvenance", Empiler(37), "", "Provenance");
  ligneCombo("LigneProvenance", "CelluleProvenance", large, "CBProvenance", "BtnProvenance", ChampScol::Provenance);
  d.push_back({"PageControlAnnees", "TPageControl", an, Empiler(9, 8).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(10)});
  const std::string ac = "TabSheetAnneeEnCours", ap = "TabSheetAnneePrecedente";
  d.push_back({ac, "TTabSheet", "PageControlAnnees", {}, {"EcnAffInfosEleveIdentAnneeEnCours", "Ann\xC3\xA9" "e en cours"}});
  d.push_back({ap, "TTabSheet", "PageControlAnnees", {},
               {"EcnAffInfosEleveAnneePrecedente", "Ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"}});
  // Each year: a left column under the schooling period, a separator, a right column.
  const std::string gaucheAC = "ColonneGaucheAC", gaucheAP = "ColonneGaucheAP", col = "PanelColonneAC",
                    droiteAP = "ColonneDroiteAP";
  const TPlacement colonne = EmpilerLigne(8).Taille(0, TPlacement::Reste);
  // Creates the two date panels of one year. `annee` is 1 for the current year and 0 for the
  // previous one; it becomes the panels' Tag and picks the bound fields. The suffix keeps the
  // control names apart, as in PanelDebutScolarite and PanelDebutScolariteAP, which the
  // constructor looks up.
  auto periode = [&](const std::string& parent, const char* suffixe, int32_t annee) {
    const std::string s = suffixe, ligne = "LignePeriode" + s, debut = "CelluleDebutScolarite" + s,
                      fin = "CelluleFinScolarite" + s;
    panneau(ligne, parent, Empiler(5));
    panneau(debut, ligne, EmpilerLigne());
    label("LabelDebutScolarite" + s, debut, Empiler(), "", "D\xC3\xA9" "but scolarit\xC3\xA9");
    date("PanelDebutScolarite" + s, debut, annee, "PanelDebutScolariteDblClick");
    d.back().Liaison = LierDateScol(annee == 1 ? ChampEleve::DebutScolariteCourante : ChampEleve::DebutScolaritePrecedente);
    panneau(fin, ligne, EmpilerLigne(20));
    label("LabelFinScolarite" + s, fin, Empiler(), "", "Fin scolarit\xC3\xA9");
    date("PanelFinScolarite" + s, fin, annee, "PanelFinScolariteDblClick");
    d.back().Liaison = LierDateScol(annee == 1 ? ChampEleve::FinScolariteCourante : ChampEleve::FinScolaritePrecedente);
  };
  // Current year, left column: repeating, classes, groups, levels, first aid and transport.
  panneau(gaucheAC, ac, colonne);
  periode(gaucheAC, "", 1);
  caseACocher("CBEleveRedoublant", 3, "EcnAffInfosEleveIdentEleveRedoublant", "Redoublant", ChampScol::Redoublant,
              ChampEleve::RedoublementCourant);
  label("LabelClasseAC", gaucheAC, Empiler(3), "KorConstClasses", "Classes");
  listeAppartenances("ListeClasses", 70);
  label("LabelGroupes", gaucheAC, Empiler(5), "KorConstGroupes", "Groupes");
  listeAppartenances("ListeGroupes", 100);
  ligneNiveau("LigneB2I", 8, "LabelB2I", "B2i : ", "CBB2I", ChampScol::NiveauB2I);
  ligneNiveau("LigneASSR", 5, "LabelASSR", "ASSR : ", "CBASSR", ChampScol::NiveauASSR);
  caseACocher("CBTitulaireAFPS", 8, "EcnAffInfosEleveIdentEleveTitulaireAFPS", "Titulaire de l'AFPS",
              ChampScol::TitulaireAFPS, ChampEleve::TitulaireAFPS);
  caseACocher("CBAdhesionTransport", 3, "EcnAffInfosEleveIdentEleveAdhesionTransport",
              "Usager des transports en commun", ChampScol::AdhesionTransport, ChampEleve::AdhesionTransport);
  d.push_back({"Separateur1", "TPanel", ac, EmpilerLigne(10, 5).Taille(2, TPlacement::Reste), {}, {}, clNone, 0,
               {{"BevelOuter", "bvLowered"}}});
  // Current year, right column: formation, status, options, regime and its weekly meals; the
  // combos as wide as the options list less their button.
  panneau(col, ac, EmpilerLigne(14).Taille(0, TPlacement::Reste));
  label("LabelFormationAC", col, Empiler(5), "EcnAffInfosEleveIdentFormation", "Formation");
  ligneCombo("LigneFormationAC", col, large, "CBFormationAC", "BtnFormationAC", ChampScol::Formation);
  label("LabelStatutEleve", col, Empiler(4), "EcnAffInfosEleveIdentStatut", "Statut :");
  ligneCombo("LigneStatutEleve", col, large, "CBStatutEleve", "BtnStatutEleve", ChampScol::Statut);
  label("LabelOptions", col, Empiler(4), "EcnAffInfosEleveIdentOptions", "Options");
  d.push_back({"ListeOptions", "TLumStringList", col, Empiler(2).Taille(0, 88)});
  label("LabelQualite", col, Empiler(2), "EcnAffInfosEleveIdentQualite", "Qualit\xC3\xA9");
  ligneCombo("LigneQualite", col, large, "CBQualite", "BtnQualite", ChampScol::Regime);
  // The weekly meals at their rows' height, cut to what the tab leaves over the restrictions.
  const std::string hebdo = "PanelListeRegimeHebdomadaire";
  // Disposer shows or hides this panel as a whole, so the dietary restrictions placed under the
  // meals appear and disappear with them.
  panneau(hebdo, col, Empiler(4));
  d.push_back({"ListeRegimeHebdomadaire", "TLumStringList", hebdo, Empiler()});
  label("LabelRestrictions", hebdo, Empiler(2), "EcnAffInfosEleveIdentRestrictionsAlimentaires", "Restrictions alimentaires");
  panneau("LigneRestrictions", hebdo, large);
  // The 24 pixels left free on the right are those that the button and its gap take in the combo
  // rows, so the panel ends where the combos above it end.
  d.push_back({"PanelRestrictions", "TLumPanel", "LigneRestrictions",
               EmpilerLigne().Taille(TPlacement::Reste, 21).EcartApres(2 + kBoutonScol), {}, {}, clWindow, 0,
               {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}, {"ShowHint", "True"}},
               {{"OnClick", "AnnulerSaisie"}, {"OnDblClick", "BtnRestrictionsClick"}}});
  // Previous year: formation and options at the left, class, school and status right of the
  // separator, their combos as wide as the options list less their button.
  panneau(gaucheAP, ap, colonne);
  periode(gaucheAP, "AP", 0);
  label("LabelFormationAP", gaucheAP, Empiler(5), "EcnAffAnneePrecedenteFormation", "Formation");
  ligneCombo("LigneFormationAP", gaucheAP, large, "CBFormationAP", "BtnFormationAP", ChampScol::FormationPrecedente);
  label("LabelOptionsAP", gaucheAP, Empiler(6), "EcnAffAnneePrecedenteOptions", "Options");
  // Takes its height from the current year's options, so that both tabs show lists of the same
  // size; ListeOptions must therefore be in the description already.
  d.push_back({"ListeOptionsAnneePrecedente", "TLumStringList", gaucheAP, Empiler(2).HauteurDe("ListeOptions")});
  d.push_back({"Separateur3", "TPanel", ap, EmpilerLigne(48, 5).Taille(2, 260), {}, {}, clNone, 0,
               {{"BevelOuter", "bvLowered"}}});
  panneau(droiteAP, ap, EmpilerLigne(14).Taille(0, TPlacement::Reste));
  const TPlacement commeOptions = Empiler(2).LargeurDe("ListeOptionsAnneePrecedente").Taille(0, 21);
  label("LabelClasseAP", droiteAP, Empiler(5), "KorConstClasse", "Classe");
  ligneCombo("LigneClasseAP", droiteAP, commeOptions, "CBClasseAP", "BtnClasseAP", ChampScol::ClassePrecedente);
  label("LabelEtablissementAP", droiteAP, Empiler(5), "EcnAffAnneePrecedenteEtablissement", "Etablissement");
  ligneCombo("LigneEtablissementAP", droiteAP, commeOptions, "CBEtablissementAP", "BtnEtablissementAP",
             ChampScol::EtablissementPrecedent);
  label("LabelStatutEleveAP", droiteAP, Empiler(6), "", "Statut :");
  ligneCombo("LigneStatutEleveAP", droiteAP, commeOptions, "CBStatutEleveAP", "BtnStatutEleveAP",
             ChampScol::StatutPrecedent);
  return d;
}
// Built at the first call and kept for the rest of the program, so the constructor and the
// registration share one description by reference.
const TDescriptionFiche& DescriptionScol() {
  static const TDescriptionFiche d = ConstruireDescriptionScol();
  return d;
}

// Ties the handler names written in the description to the window's methods. An event added to the
// description needs its name here, spelled the same way.
const TGestionnairesFiche& GestionnairesScol() {
  static const TGestionnairesFiche g = {
      {"AnnulerSaisie", &TFicheScol::AnnulerSaisie},
      {"LumPanelDateDEntreeDblClick", &TFicheScol::LumPanelDateDEntreeDblClick},
      {"LumPanelDateDeSortieDblClick", &TFicheScol::LumPanelDateDeSortieDblClick},
      {"PanelDebutScolariteDblClick", &TFicheScol::PanelDebutScolariteDblClick},
      {"PanelFinScolariteDblClick", &TFicheScol::PanelFinScolariteDblClick},
      {"ComboScolariteChange", &TFicheScol::ComboScolariteChange},
      {"CaseScolariteClick", &TFicheScol::CaseScolariteClick},
      {"BoutonScolariteClick", &TFicheScol::BoutonScolariteClick},
      {"BtnFermerClick", &TFicheScol::BtnFermerClick},
      {"BtnRestrictionsClick", &TFicheScol::BtnRestrictionsClick},
      {"ListeAppartenancesMouseMove", &TFicheScol::ListeAppartenancesMouseMove},
  };
  return g;
}

// Raises a flag for the length of a scope and then puts back the value it had before, rather than
// false. A guard inside another one therefore leaves the flag raised until the outer one ends, and
// an exception lowers it as well.
class TGardeRemplissageScol {
 public:
  explicit TGardeRemplissageScol(bool& drapeau) : drapeau_(drapeau), avant_(drapeau) { drapeau_ = true; }
  ~TGardeRemplissageScol() { drapeau_ = avant_; }
  TGardeRemplissageScol(const TGardeRemplissageScol&) = delete;
  TGardeRemplissageScol& operator=(const TGardeRemplissageScol&) = delete;

 private:
  bool& drapeau_;
  bool avant_;
};

// Returns the live selection and not a copy, so a later call sees the students selected at that
// moment.
const TListeNumeros& SelectionScol() { return ListesAnnexes[5].Selection; }

// The first selected student: the student of the first selected row of the student list shown
// (`PositionnerEleveLigne`), else the selection's first record number; 0 when none is selected.
uint32_t PremierEleveScol() {
  // The record numbers need not be in the order of the rows shown, hence the detour through the
  // first selected row. With a selection of {12, 7} and student 7 on that row, the result is 7; if
  // the row leads to a student outside the selection, such as 30, the result falls back to 12.
  const TListeNumeros& s = SelectionScol();
  if (s.nombre == 0 || !TableEleve().Xi()) return 0;
  TTableDomaine::TPosition position(TableEleve());
  // Read beforehand so that, if PositionnerEleveLigne does not move the table, the current record
  // is still the selection's first student.
  LireArticleXi(TableEleve().Xi(), s.valeurs[0]);
  PositionnerEleveLigne(1);
  const uint32_t courant = TableEleve().NumeroCourant();
  uint32_t rang = 0;
  return RechercherDansListeNumeros(courant, s, rang) ? courant : s.valeurs[0];
}

// The first selected student made the student table's current record (the caller keeps the
// table's position); false when none is selected or it cannot be read.
bool PositionnerPremierEleveScol() {
  const uint32_t premier = PremierEleveScol();
  return premier != 0 && LireArticleXi(TableEleve().Xi(), premier);
}

// The first selected student read into `eleve`; false when none is selected or it cannot be read.
bool LirePremierEleveScol(TArticleEleve& eleve) {
  if (!TableEleve().Xi()) return false;
  TTableDomaine::TPosition position(TableEleve());
  if (!PositionnerPremierEleveScol()) return false;
  // The whole record is copied because the position guard takes the table back to its former place
  // on return, after which EleveCourant no longer has to be this student.
  eleve = EleveCourant();
  return true;
}

// The value of the first selected student when every other one has it too, else none.
TValeurCommune<uint32_t> ValeurCommuneScol(const TListeNumeros& s, uint32_t TArticleEleve::*champ) {
  if (s.nombre == 0 || !TableEleve().Xi()) return std::nullopt;
  TTableDomaine::TPosition position(TableEleve());
  TValeurCommune<uint32_t> valeur;
  for (uint32_t i = 0; i < s.nombre; ++i) {
    if (!LireArticleXi(TableEleve().Xi(), s.valeurs[i])) return std::nullopt;
    const uint32_t v = EleveCourant().*champ;
    // A 0 shared by all is a common value, not the lack of one: {4, 4} gives 4, {0, 0} gives 0 and
    // {4, 0} gives none. One student who cannot be read also gives none.
    if (valeur && *valeur != v) return std::nullopt;
    valeur = v;
  }
  return valeur;
}

// `nom` takes no argument and reads the table's current record. It is called while the guard still
// holds that record; the table goes back to its place once the text is made. An unreadable record
// gives an empty text.
std::string NomDansTableScol(TTableDomaine& t, uint32_t numero, std::string (*nom)()) {
  if (!t.Xi()) return {};
  TTableDomaine::TPosition position(t);
  return LireArticleXi(t.Xi(), numero) ? nom() : std::string();
}

// The name of a membership's class or group (Windows-1252), the table keeping its position.
std::string NomAppartenanceScol(bool groupe, uint32_t reference) {
  return groupe ? NomDansTableScol(TableGroupe(), reference, &DonnerNomGroupe)
                : NomDansTableScol(TableClasse(), reference, &DonnerNomClasse);
}

}  // namespace

// Creates the controls, ties the bound fields to the student table, fetches the controls by name
// and declares the lists' columns. No student is shown yet: that takes a call to Actualiser, which
// OuvrirSaisieScolarite makes after creating the meal table.
TFicheAffichageInfosEleveSaisieScolarite::TFicheAffichageInfosEleveSaisieScolarite(TComponent* AOwner)
    : TForm(AOwner) {
  // Setting up the controls can fire their change events; the raised flag makes the combo and box
  // handlers return without writing.
  TGardeRemplissageScol garde(Remplissage);
  ConstruireFiche(*this, DescriptionScol(), GestionnairesScol());
  // Bound fields read the table's current record, so the source is given the function that first
  // places the table on the first selected student.
  DefinirSourceChamps(*this, kTableScol, SourceTableDomaine(TableEleve(), PositionnerPremierEleveScol));
  PanelInfosEleveIdent = &ControleFiche<TPanel>(*this, "PanelInfosEleveIdent");
  // Each pair holds the address of a member and the name of its control in the description.
  // Renaming a control there means changing its name here too, and likewise in the loops below.
  for (auto [p, nom] : {std::pair{&LumPanelDateDEntree, "LumPanelDateDEntree"}, {&LumPanelDateDeSortie, "LumPanelDateDeSortie"},
                        {&PanelDebutScolarite, "PanelDebutScolarite"}, {&PanelFinScolarite, "PanelFinScolarite"},
                        {&PanelDebutScolariteAP, "PanelDebutScolariteAP"}, {&PanelFinScolariteAP, "PanelFinScolariteAP"},
                        {&PanelRestrictions, "PanelRestrictions"}})
    *p = &ControleFiche<TLumPanel>(*this, nom);
  for (auto [c, nom] : {std::pair{&CBMotifDeSortie, "CBMotifDeSortie"}, {&CBDernierEtablissement, "CBDernierEtablissement"},
                        {&CBProvenance, "CBProvenance"}, {&CBB2I, "CBB2I"}, {&CBASSR, "CBASSR"},
                        {&CBFormationAC, "CBFormationAC"}, {&CBQualite, "CBQualite"}, {&CBStatutEleve, "CBStatutEleve"},
                        {&CBStatutEleveAP, "CBStatutEleveAP"}, {&CBFormationAP, "CBFormationAP"},
                        {&CBClasseAP, "CBClasseAP"}, {&CBEtablissementAP, "CBEtablissementAP"}})
    *c = &ControleFiche<TComboBox>(*this, nom);
  for (auto [c, nom] : {std::pair{&CBEleveRedoublant, "CBEleveRedoublant"}, {&CBTitulaireAFPS, "CBTitulaireAFPS"},
                        {&CBAdhesionTransport, "CBAdhesionTransport"}})
    *c = &ControleFiche<TCheckBox>(*this, nom);
  for (auto [l, nom] : {std::pair{&ListeClasses, "ListeClasses"}, {&ListeGroupes, "ListeGroupes"},
                        {&ListeOptions, "ListeOptions"}, {&ListeOptionsAnneePrecedente, "ListeOptionsAnneePrecedente"},
                        {&ListeRegimeHebdomadaire, "ListeRegimeHebdomadaire"}})
    *l = &ControleFiche<TLumStringList>(*this, nom);
  PageControlAnnees = &ControleFiche<TPageControl>(*this, "PageControlAnnees");
  // These default texts are in Windows-1252, unlike the UTF-8 ones of the description, and go
  // through TexteCleVersEcran before they reach a control.
  const struct {
    const char *Nom, *Cle, *Defaut;
  } bulles[] = {{"BtnDernierEtablissement", "EcnAffInfosEleveIdentEdDernierEtab", "Modifier les \xE9tablissements"},
                {"BtnFormationAC", "EcnAffInfosEleveIdentEdFormationAC", "Modifier les formations"},
                {"BtnQualite", "EcnAffInfosEleveIdentEdQualite", "Modifier les r\xE9gimes"},
                {"BtnStatutEleve", "EcnAffInfosEleveIdentEdStatut", "Modifier les statuts"}};
  for (const auto& b : bulles)
    ControleFiche<TControl>(*this, b.Nom).Hint = TexteCleVersEcran(b.Cle, b.Defaut);
  // The restrictions open on a double click: the application's double-click cursor.
  PanelRestrictions->SetCursor(TCursor(1));
  // Comes after the lookups, since it goes through the list pointers they set.
  DeclarerListes();
  PageControlAnnees->SetActivePage(&ControleFiche<TTabSheet>(*this, "TabSheetAnneeEnCours"));
}

// Actualiser enables or disables the combos through this list, so a new combo has to be added here
// to follow the editing right.
std::vector<TComboBox*> TFicheAffichageInfosEleveSaisieScolarite::Combos() const {
  return {CBMotifDeSortie, CBDernierEtablissement, CBProvenance, CBB2I, CBASSR, CBFormationAC, CBQualite,
          CBStatutEleve, CBStatutEleveAP, CBFormationAP, CBClasseAP, CBEtablissementAP};
}

// ---- lists

void TFicheAffichageInfosEleveSaisieScolarite::DeclarerListes() {
  // Makes the drawing function of a column title. It keeps the two pointers and not the texts,
  // which holds because the callers pass literals, and it translates the key at each drawing.
  auto titre = [](const char* cle, const char* defaut) {
    return [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Font.Style = c.Font.Style | fsBold;
      c.Font.Color = liste->Enabled() ? clBlack : clGray;
      DessinerTexteCellule(c, r, 0, 2, TexteCleVersEcran(cle, defaut), DT_CENTER | DT_SINGLELINE);
    };
  };
  // Classes and groups: name, start, end; a date cell opens the class (group) change window.
  for (const bool groupes : {false, true}) {
    // The drawing and entry functions keep the address of the member vector. RemplirListeClasses
    // and RemplirListeGroupes refill that vector in place, so the address stays good as long as
    // the window lives.
    TLumStringList& l = groupes ? *ListeGroupes : *ListeClasses;
    std::vector<TAppartenanceAnnee>* lignes = groupes ? &Groupes : &Classes;
    // Turns a list row into its membership, or null for the title row and for rows past the end.
    // With one fixed row, row 1 is element 0 and row 0 gives -1, hence null. Callers must test the
    // result.
    auto ligne = [lignes](TLumStringList* liste, int32_t row) -> const TAppartenanceAnnee* {
      const int32_t i = row - liste->FixedRows();
      return i >= 0 && size_t(i) < lignes->size() ? &(*lignes)[size_t(i)] : nullptr;
    };
    l.SupprimerColonnes();
    // The names "1", "2" and "3" are used elsewhere: Disposer sets the widths by them, the hint
    // looks for "1", and the level combos are aligned under "2" and "3".
    l.AjouterColonne("1", 80, titre("KorConstNom", "Nom"), nullptr,
                     [ligne, groupes](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                       const TAppartenanceAnnee* a = ligne(liste, row);
                       if (!a) return;
                       DessinerTexteCellule(liste->Canvas(), r, 2, 2, TexteBaseVersEcran(NomAppartenanceScol(groupes, a->Reference)),
                                            DT_LEFT | DT_SINGLELINE);
                     },
                     nullptr, "");
    for (const bool fin : {false, true}) {
      l.AjouterColonne(
          fin ? "3" : "2", 80,
          fin ? titre("EcnAffInfosEleveIdentSortie", "Sortie") : titre("EcnAffInfosEleveIdentEntree", "Entr\xE9" "e"),
          nullptr,
          [ligne, fin](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
            const TAppartenanceAnnee* a = ligne(liste, row);
            if (!a) return;
            const double debutAnnee = DonnerDebutAnneeScolaireClasses();
            const std::string texte = fin ? TexteFinAppartenance(a->Fin, debutAnnee) : DateCourteVersTexte(a->Debut);
            DessinerTexteCellule(liste->Canvas(), r, 2, 2, texte, DT_CENTER | DT_SINGLELINE);
          },
          [this, ligne, fin, groupes](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&,
                                      bool& continuer) {
            // Set before the first test, so the cell's own entry goes no further whatever the
            // outcome; the change itself is made in a separate window.
            continuer = false;
            const TAppartenanceAnnee* a = ligne(liste, row);
            TArticleEleve premier;
            if (!Etats.Modifiable || !a || !LirePremierEleveScol(premier)) return;
            // Copied because the refills below clear the vector that `a` points into, while the
            // group's number is still needed afterwards.
            const TAppartenanceAnnee m = *a;
            // The change functions are given a class or group but no student; they rely on the
            // first selected student being the table's current record.
            TTableDomaine::TPosition position(TableEleve());
            if (!PositionnerPremierEleveScol()) return;
            // The date being changed comes first and the other bound second: end then start for an
            // exit, start then end for an entry.
            if (!groupes) {
              // A class date change always rebuilds, refused or not.
              fin ? ChangerDateSortieClasse(m.Reference, m.Fin, m.Debut) : ChangerDateEntreeClasse(m.Reference, m.Debut, m.Fin);
              return RemplirListeClasses();
            }
            // A refused group change leaves the lists; an accepted one selects the group again.
            if (!(fin ? ChangerDateSortieGroupe(m.Reference, m.Fin, m.Debut)
                      : ChangerDateEntreeGroupe(m.Reference, m.Debut, m.Fin)))
              return;
            // Refilling the classes selects their first row and rebuilds the groups from it, so
            // the group can only be selected again after this call.
            RemplirListeClasses();
            ReselectionnerGroupe(m.Reference);
          },
          "");
    }
    // The dragged row shows the class (group) name.
    l.SurAccederInfoFantome = [ligne, groupes](TLumCustomAbstractList* liste, int32_t, int32_t row) {
      const TAppartenanceAnnee* a = ligne(static_cast<TLumStringList*>(liste), row);
      return a ? TexteBaseVersEcran(NomAppartenanceScol(groupes, a->Reference)) : std::string();
    };
    // This test and the next one accept only rows that hold a membership, which keeps out the
    // title and any row past the end.
    l.SurAccederAuPremier = [ligne](TLumCustomAbstractList* liste, TListCoord c) {
      return ligne(static_cast<TLumStringList*>(liste), c.Y) != nullptr;
    };
    l.SurAvancer = [ligne](TLumCustomAbstractList* liste, TListCoord c) {
      return ligne(static_cast<TLumStringList*>(liste), c.Y) != nullptr;
    };
    // The groups shown are those of the selected class's period, so choosing another class row
    // refills them.
    if (!groupes) l.SurSelection = [this](TLumCustomAbstractList*) { RemplirListeGroupes(); };
    // Delete: the class removal of the student actions, or the group change window's removal.
    l.SurSuppression = [this, lignes, groupes](TLumCustomAbstractList* liste) {
      // The list counts its rows from 1 under the title, the vector from 0. Row 1 gives 0, and a
      // row of 0 gives -1, which the next test refuses. A deletion also requires exactly one
      // selected student.
      const int32_t i = liste->DonnerLigneSelectionnee(1) - 1;
      if (!Etats.Modifiable || i < 0 || size_t(i) >= lignes->size() || SelectionScol().nombre != 1) return;
      const TAppartenanceAnnee m = (*lignes)[size_t(i)];
      bool change;
      {
        // The inner block puts the student table back before Ecrit refreshes the lists, and the
        // membership was copied because that refresh rebuilds the vector.
        TTableDomaine::TPosition position(TableEleve());
        if (!PositionnerPremierEleveScol()) return;
        change = groupes ? EnleverEleveDuGroupe(m.Reference) : RetirerEleveDeClasse(m.Reference, m.Debut, m.Fin);
      }
      if (change) Ecrit(0);
    };
  }
  // Options of the current year: the first selected student's alone.
  TParametresListeOptions ac;
  ac.Options = &OptionsAC;
  // Genre 1 is the current year and 0 the previous one, the same numbers that AfficherScolarite
  // passes to DonnerOptionsEleve.
  ac.Genre = 1;
  ac.CleRang = "EcnAffInfosEleveIdentOption";
  ac.DefautRang = "Option";
  // With several students this list has no rows, so editing is limited to a selection of one to
  // match what is shown.
  ac.Modifiable = [this] { return Etats.Modifiable && SelectionScol().nombre == 1; };
  ac.Eleves = [] { return std::vector<uint32_t>{PremierEleveScol()}; };
  ac.Apres = [this] { Ecrit(0); };
  DeclarerColonnesOptions(*ListeOptions, std::move(ac));
  TParametresListeOptions ap;
  ap.Options = &OptionsAP;
  ap.Genre = 0;
  ap.CleRang = "EcnAffAnneePrecedenteIdentOption";
  ap.DefautRang = "Option";
  ap.Modifiable = [this] { return Etats.Modifiable; };
  // Unlike the current year's options, these are written for all the selected students. The
  // selection is read again when the list asks for it, not when the columns are declared.
  ap.Eleves = [] {
    const TListeNumeros& s = SelectionScol();
    return std::vector<uint32_t>(s.valeurs, s.valeurs + s.nombre);
  };
  ap.Apres = [this] { Ecrit(0); };
  DeclarerColonnesOptions(*ListeOptionsAnneePrecedente, std::move(ap));
  // A change in the weekly meals refreshes only the student list; it does not go through Ecrit, so
  // the window itself is not filled again.
  DeclarerColonnesRegimeHebdomadaire(
      *ListeRegimeHebdomadaire, [this] { return Etats.Modifiable; }, &SelectionScol,
      [] { ActualiserListeSelectionCourante(); });
}

// Memberships are shown for a single student; with none or several selected, the list is empty. It
// ends by refilling the groups, which depend on the class selected here, so a caller needs no
// separate call for them.
void TFicheAffichageInfosEleveSaisieScolarite::RemplirListeClasses() {
  Classes.clear();
  const TListeNumeros& s = SelectionScol();
  if (s.nombre == 1) Classes = DonnerClassesEleveAnnee(PremierEleveScol(), DonnerDebutAnneeScolaireClasses());
  ListeClasses->ViderSelection();
  ListeClasses->DefinirNombreLignes(int32_t(Classes.size()), 1, 0);
  // Row 1 is the first one under the title. Selecting it gives RemplirListeGroupes a period to
  // work with.
  if (!Classes.empty()) ListeClasses->AjouterLigneSelectionnee(1);
  ListeClasses->InvaliderListe();
  RemplirListeGroupes();
}

// Shows the groups of the selected class's period, or nothing when no class row is selected or the
// selection is not one student. The window is laid out again at the end, so each refill of the
// classes or groups also runs Disposer.
void TFicheAffichageInfosEleveSaisieScolarite::RemplirListeGroupes() {
  Groupes.clear();
  const TListeNumeros& s = SelectionScol();
  const int32_t i = ListeClasses->DonnerLigneSelectionnee(1) - 1;
  if (s.nombre == 1 && i >= 0 && size_t(i) < Classes.size())
    Groupes = DonnerGroupesEleveAnnee(PremierEleveScol(), Classes[size_t(i)].Debut, Classes[size_t(i)].Fin,
                                      DonnerDebutAnneeScolaireClasses());
  ListeGroupes->DefinirNombreLignes(int32_t(Groupes.size()), 1, 0);
  ListeGroupes->InvaliderListe();
  Disposer();
}

// Selects the first row of the given group. If the student has it twice, that is the row ending
// first; if it is no longer listed, the selection stays empty.
void TFicheAffichageInfosEleveSaisieScolarite::ReselectionnerGroupe(uint32_t groupe) {
  ListeGroupes->ViderSelection();
  const auto trouve = std::find_if(Groupes.begin(), Groupes.end(),
                                   [groupe](const TAppartenanceAnnee& a) { return a.Reference == groupe; });
  if (trouve != Groupes.end()) ListeGroupes->AjouterLigneSelectionnee(int32_t(trouve - Groupes.begin()) + 1);
  ListeGroupes->InvaliderListe();
}

// The hint of a name cell cut by its column: the whole class (group) name.
void TFicheAffichageInfosEleveSaisieScolarite::ListeAppartenancesMouseMove(TComponent* Sender, TShiftState, int32_t X,
                                                                            int32_t Y) {
  auto* liste = dynamic_cast<TLumStringList*>(Sender);
  if (liste == nullptr) return;
  const bool groupes = liste == ListeGroupes;
  const std::vector<TAppartenanceAnnee>& lignes = groupes ? Groupes : Classes;
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [&](int32_t position, int32_t ligne, std::string& colonne) {
    // Cleared first so that the hint of the previous cell does not stay over a date, the title or
    // the empty area. `colonne` is filled in only when there is a name to show.
    liste->Hint.clear();
    std::string nom;
    liste->DonnerNomColonneAPosition(position, nom);
    if (nom != "1" || ligne < 1 || size_t(ligne) > lignes.size()) return;
    liste->Hint = TexteBaseVersEcran(NomAppartenanceScol(groupes, lignes[size_t(ligne - 1)].Reference));
    colonne = nom;
  });
}

// Applies the column widths of the window's size class, shows or hides the meal panel and places
// the controls again. A size class outside 1 to 10 is brought back to the nearest end: 0 uses the
// first width and 12 the tenth.
void TFicheAffichageInfosEleveSaisieScolarite::Disposer() {
  const size_t classe = size_t(std::clamp(ClasseLargeurFenetre, 1, 10) - 1);
  for (size_t c = 0; c < 3; ++c) {
    const std::string nom = std::to_string(c + 1);
    ListeClasses->DefinirLargeurColonneParNom(nom, LARGEURS_CLASSES_SCOL[classe]);
    ListeGroupes->DefinirLargeurColonneParNom(nom, LargeursColonneRepasHebdomadaire[classe]);
    ListeRegimeHebdomadaire->DefinirLargeurColonneParNom(nom, LargeursColonneRepasHebdomadaire[classe]);
    ListeOptions->DefinirLargeurColonneParNom(nom, LARGEURS_OPTIONS_SCOL[c][classe]);
    ListeOptionsAnneePrecedente->DefinirLargeurColonneParNom(nom, LargeursColonnesOptionsAnneePrecedente[c][classe]);
  }
  // The font of the width size class, the rows of the height size class.
  for (TLumStringList* l : {ListeClasses, ListeGroupes, ListeOptions, ListeOptionsAnneePrecedente, ListeRegimeHebdomadaire})
    AppliquerClassesTailleListe(*l);
  ControleFiche<TControl>(*this, "PanelListeRegimeHebdomadaire").SetVisible(AvecListeHebdomadaire);
  // Comes last because the placements use the column widths and the visibility set just above; the
  // level combos, for instance, take the width of the class list's two date columns.
  ReplacerControles(*this);
}

// ---- showing the selection

void TFicheAffichageInfosEleveSaisieScolarite::Actualiser() {
  // Safe order for a refresh: the states are worked out first, then applied to the controls, and
  // the values are shown last. The states come from the first selected student for the exit date
  // and from the whole selection for the rest.
  const TListeNumeros& s = SelectionScol();
  TArticleEleve premier{};
  const bool lu = LirePremierEleveScol(premier);
  Etats = DonnerEtatsSaisieScolarite(AvecDroitModifFicheEleve(), EstModeProfesseur(), EstSansFicheProfesseur(),
                                     s.nombre, lu ? premier.DateSortie : 0);
  const bool e = Etats.Modifiable;
  for (TComboBox* c : Combos()) c->SetEnabled(e);
  // Must follow the loop, which has just given the exit reason the general state; its own state
  // also requires an exit date.
  CBMotifDeSortie->SetEnabled(Etats.MotifModifiable);
  for (TControl* c : std::initializer_list<TControl*>{CBEleveRedoublant, CBTitulaireAFPS, CBAdhesionTransport,
                                                       LumPanelDateDEntree, LumPanelDateDeSortie, PanelDebutScolarite,
                                                       PanelFinScolarite, PanelDebutScolariteAP, PanelFinScolariteAP,
                                                       ListeRegimeHebdomadaire, ListeClasses, ListeGroupes, ListeOptions,
                                                       ListeOptionsAnneePrecedente})
    c->SetEnabled(e);
  // The buttons are hidden and not greyed when editing is not allowed. The exit reason's button is
  // left out here because it follows its own state below.
  for (const char* b : {"BtnDernierEtablissement", "BtnFormationAC", "BtnQualite", "BtnStatutEleve", "BtnStatutEleveAP",
                        "BtnProvenance", "BtnFormationAP", "BtnClasseAP", "BtnEtablissementAP"})
    ControleFiche<TControl>(*this, b).SetVisible(e);
  ControleFiche<TControl>(*this, "BtnMotifDeSortie").SetVisible(Etats.MotifModifiable);
  // The list edit options follow the right, as every other control.
  ListeClasses->SetLumOptions(OptionsListeScolarite(TListeScolarite::Classes, e));
  ListeGroupes->SetLumOptions(OptionsListeScolarite(TListeScolarite::Groupes, e));
  ListeOptions->SetLumOptions(OptionsListeScolarite(TListeScolarite::Options, e));
  ListeOptionsAnneePrecedente->SetLumOptions(OptionsListeScolarite(TListeScolarite::OptionsAnneePrecedente, e));
  ListeRegimeHebdomadaire->SetLumOptions(OptionsListeScolarite(TListeScolarite::RegimeHebdomadaire, e));
  // The rows a teacher does not see take no room: the options come up under the formation.
  for (const char* n : {"CBAdhesionTransport", "LabelStatutEleve", "LigneStatutEleve", "CBStatutEleve"})
    ControleFiche<TControl>(*this, n).SetVisible(Etats.AvecTransport);
  for (const char* n : {"LabelQualite", "LigneQualite", "CBQualite", "CBStatutEleveAP"})
    ControleFiche<TControl>(*this, n).SetVisible(Etats.AvecQualite);
  AfficherScolarite();
}

void TFicheAffichageInfosEleveSaisieScolarite::AfficherScolarite() {
  // Filling a combo or a box can fire its handler. Without the raised flag, showing a student
  // would write the first one's values to the whole selection.
  TGardeRemplissageScol garde(Remplissage);
  const TListeNumeros& s = SelectionScol();
  // The combos are refilled before any selection, since an entry can be selected only once it is
  // in the list.
  RemplirComboEtablissements(*CBDernierEtablissement);
  RemplirComboEtablissements(*CBEtablissementAP);
  RemplirComboFormations(*CBFormationAC);
  RemplirComboFormations(*CBFormationAP);
  RemplirComboRegimes(*CBQualite);
  TUtilitaireAffichageStatutEleve::Remplir(*CBStatutEleve);
  TUtilitaireAffichageStatutEleve::Remplir(*CBStatutEleveAP);
  TUtilitaireAffichageProvenance::Remplir(*CBProvenance);
  TUtilitaireAffichageMotifDeSortie::Remplir(*CBMotifDeSortie);
  RemplirComboNiveauxB2I(*CBB2I);
  RemplirComboNiveauxASSR(*CBASSR);
  RemplirComboClasses(*CBClasseAP);
  TArticleEleve a{};
  const bool lu = LirePremierEleveScol(a);
  if (TableEleve().Xi()) {
    TTableDomaine::TPosition position(TableEleve());
    AfficherChampsLies(*this);
  }
  // Reset before the student is looked at, so the meals and restrictions are hidden when no
  // student could be read.
  AvecListeHebdomadaire = false;
  PanelRestrictions->SetCaption("");
  // The current year's combos show the first selected student even when several are selected,
  // whereas a change made in them is written to the whole selection.
  if (lu) {
    auto choisir = [](TComboBox& c, uint32_t article) { TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(article, c); };
    choisir(*CBDernierEtablissement, a.DernierEtablissement);
    choisir(*CBFormationAC, a.MEFCourant);
    choisir(*CBQualite, a.RegimeCourant);
    choisir(*CBStatutEleve, a.StatutCourant);
    choisir(*CBStatutEleveAP, a.StatutPrecedent);
    choisir(*CBProvenance, a.Provenance);
    choisir(*CBMotifDeSortie, a.MotifSortie);
    // The level is the item's index, as ComboScolariteChange writes it; a stored level above 3 is
    // shown as item 3.
    CBB2I->SetItemIndex(std::min<int32_t>(a.NiveauB2I, 3));
    CBASSR->SetItemIndex(std::min<int32_t>(a.NiveauASSR, 3));
    // DonnerTexteRestrictionsEleve is given no student and reads the current record, so the table
    // is placed on the first selected one again. Without both medical tables the caption stays
    // empty.
    if (TableInfoMedicale().Xi() && TableRelationDossierInfoMedical().Xi()) {
      TTableDomaine::TPosition position(TableEleve());
      if (PositionnerPremierEleveScol()) {
        const std::string texte = TexteBaseVersEcran(DonnerTexteRestrictionsEleve());
        PanelRestrictions->SetCaption(texte);
        PanelRestrictions->Hint = texte;
      }
    }
    // The weekly list and the restrictions concern only a regime with half board or with boarding;
    // a student with no regime, number 0, has neither shown.
    AvecListeHebdomadaire = a.RegimeCourant != 0 && (EstRegimeAvecDemiPension(a.RegimeCourant) ||
                                                     EstRegimeAvecHebergement(a.RegimeCourant));
  }
  // The previous year: what every selected student has in common, else nothing.
  const TValeurCommune<uint32_t> formationAP = ValeurCommuneScol(s, &TArticleEleve::MEFPrecedent),
                                 classeAP = ValeurCommuneScol(s, &TArticleEleve::ClassePrecedente),
                                 etablissementAP = ValeurCommuneScol(s, &TArticleEleve::EtablissementPrecedent);
  // Differing students leave the combo without a selection. ComboScolariteChange ignores an index
  // of -1, so this empty state is not taken for a choice.
  if (formationAP) TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(*formationAP, *CBFormationAP);
  else CBFormationAP->SetItemIndex(-1);
  SelectionnerClasseDansCombo(classeAP.value_or(0), *CBClasseAP);
  if (etablissementAP) TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(*etablissementAP, *CBEtablissementAP);
  else CBEtablissementAP->SetItemIndex(-1);
  // Lists.
  RemplirTableRepasHebdomadaires(std::span<const uint32_t>(s.valeurs, s.nombre));
  // The meal table has just been filled for the selection; the rows are counted from it, with 0
  // when its index does not exist.
  ListeRegimeHebdomadaire->ViderSelection();
  ListeRegimeHebdomadaire->DefinirNombreLignes(
      XiRepasHebdomadaires != nullptr ? int32_t(DonnerNombreArticlesXi(XiRepasHebdomadaires)) : 0, 1, 0);
  // The current year's options are read for a lone student and are otherwise empty. Both option
  // lists have 12 rows or none: this one for exactly one student, the previous year's for at least
  // one.
  const TOptionsEleve premieres = lu && s.nombre == 1 ? DonnerOptionsEleve(PremierEleveScol(), 1) : TOptionsEleve{};
  for (size_t i = 0; i < 12; ++i) OptionsAC[i] = premieres[i];
  ListeOptions->DefinirNombreLignes(s.nombre == 1 ? 12 : 0, 1, 0);
  std::vector<TOptionsEleve> options;
  for (uint32_t i = 0; i < s.nombre; ++i) options.push_back(DonnerOptionsEleve(s.valeurs[i], 0));
  // Reduces the students' previous-year options to the ones they share, in keeping with the three
  // combos above.
  OptionsAP = CalculerOptionsCommunes(options);
  ListeOptionsAnneePrecedente->DefinirNombreLignes(s.nombre > 0 ? 12 : 0, 1, 0);
  for (TLumStringList* l : {ListeRegimeHebdomadaire, ListeOptions, ListeOptionsAnneePrecedente}) l->InvaliderListe();
  // Kept last: it leads through the groups to Disposer, which needs the AvecListeHebdomadaire
  // worked out above to show or hide the meal panel.
  RemplirListeClasses();
}

// ---- writes

void TFicheAffichageInfosEleveSaisieScolarite::Ecrit(int32_t refuses) {
  // Common end of the writes. `refuses` is the number of refused writes and brings up a message
  // when above 0; callers with nothing to count pass 0. The student list is refilled before the
  // window because the window finds its first student through that list.
  if (refuses > 0) AfficherMessage(true, MessageEcrituresRefusees(refuses), "", kmInformation, bmOk);
  ActualiserListeSelectionCourante();
  Actualiser();
}

void TFicheAffichageInfosEleveSaisieScolarite::AnnulerSaisie(TComponent*) { TerminerSaisieEnCours(false); }

void TFicheAffichageInfosEleveSaisieScolarite::ComboScolariteChange(TComponent* Sender) {
  auto* c = dynamic_cast<TComboBox*>(Sender);
  // Leaves at once while the program fills the combos, when editing is not allowed, or when no
  // item is selected.
  if (Remplissage || !Etats.Modifiable || c == nullptr || c->ItemIndex() < 0) return;
  const auto champ = ChampScol(c->Tag);
  uint32_t valeur;
  // The item becomes a value in one of three ways. A level is the index itself; a previous class
  // is found by its place in the class table, where item 0 asks for position 2 and item 3 for
  // position 5; for the other fields it is the record tied to the item.
  if (champ == ChampScol::NiveauB2I || champ == ChampScol::NiveauASSR) valeur = uint32_t(c->ItemIndex());
  else if (champ == ChampScol::ClassePrecedente) valeur = ArticleALaPositionCle(TableClasse(), 2, c->ItemIndex() + 2);
  else valeur = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*c);
  Ecrit(EcrireChampScolariteEleves(SelectionScol(), champ, valeur));
}

void TFicheAffichageInfosEleveSaisieScolarite::CaseScolariteClick(TComponent* Sender) {
  auto* c = dynamic_cast<TCheckBox*>(Sender);
  // TerminerSaisieEnCours comes first so that an entry in progress is ended even when the click
  // has nothing to write. When it returns true, the click goes no further.
  if (TerminerSaisieEnCours(false) || Remplissage || !Etats.Modifiable || c == nullptr) return;
  Ecrit(EcrireChampScolariteEleves(SelectionScol(), ChampScol(c->Tag), c->Checked() ? 1 : 0));
}

// Opens the choice window of the button's field, then writes the chosen record to the whole
// selection. The current and previous year share the same windows for the school, formation and
// status; the Tag alone decides which field receives the choice.
void TFicheAffichageInfosEleveSaisieScolarite::BoutonScolariteClick(TComponent* Sender) {
  auto* b = dynamic_cast<TControl*>(Sender);
  if (TerminerSaisieEnCours(false) || !Etats.Modifiable || b == nullptr) return;
  const auto champ = ChampScol(b->Tag);
  bool choisi = false;
  uint32_t valeur = 0;
  switch (champ) {
    case ChampScol::MotifSortie: choisi = ChoisirMotifDeSortie(); break;
    case ChampScol::Provenance: choisi = ChoisirProvenance(); break;
    case ChampScol::DernierEtablissement:
    case ChampScol::EtablissementPrecedent: choisi = ChoisirEtablissement(); break;
    case ChampScol::Formation:
    case ChampScol::FormationPrecedente: choisi = ChoisirFormation(); break;
    case ChampScol::Statut:
    case ChampScol::StatutPrecedent: choisi = ChoisirStatutEleve(); break;
    case ChampScol::ClassePrecedente: choisi = ChoisirClasse(); break;
    // The regime leaves the switch by itself because its choice is read through
    // DonnerNumeroChoisi, while the other windows give theirs through ArticleChoixFiche.
    case ChampScol::Regime:
      if (ChoisirRegime()) return Ecrit(EcrireChampScolariteEleves(SelectionScol(), champ, DonnerNumeroChoisi()));
      return Actualiser();
    default: return;
  }
  // Even without a choice the window is filled again, so the combos take up what their tables now
  // hold.
  if (!choisi) return Actualiser();
  valeur = ArticleChoixFiche();
  Ecrit(EcrireChampScolariteEleves(SelectionScol(), champ, valeur));
}

// ---- dates

void TFicheAffichageInfosEleveSaisieScolarite::LumPanelDateDEntreeDblClick(TComponent*) {
  // The calendar opens on the first student's entry date, or on today when none is stored, but the
  // date chosen is written to all the selected students.
  TArticleEleve premier;
  if (!Etats.Modifiable || !LirePremierEleveScol(premier)) return;
  TDateTime date = premier.DateEntree > 0 ? premier.DateEntree : double(JourEntier(MaintenantCalendrier()));
  // The panel's top right corner in screen coordinates, so that the calendar opens beside the
  // date; the other dates do the same.
  const TPoint point = LumPanelDateDEntree->ClientToScreen({LumPanelDateDEntree->Width(), 0});
  if (!ChoisirDate(TexteCleVersEcran("EcnClasseDateDEntree", "Date d'entr\xE9" "e"), point, date, 0, 0,
                   0))
    return;
  Ecrit(ModifierChampEleves<double>(SelectionScol(), ChampEleve::DateEntree, &TArticleEleve::DateEntree, date, 0x023D));
}

// The calendar opens on the stored exit date, or on the last day of the school year when there is
// none, and its minimum comes from the first student's entry date. The date chosen then goes to
// all the selected students.
void TFicheAffichageInfosEleveSaisieScolarite::LumPanelDateDeSortieDblClick(TComponent*) {
  TArticleEleve premier;
  if (!Etats.Modifiable || !LirePremierEleveScol(premier)) return;
  const TFenetreDateSortie f =
      DonnerFenetreDateSortie(premier.DateSortie, premier.DateEntree, DonnerDebutAnneeScolaireClasses());
  TDateTime date = f.Depart;
  const TPoint point = LumPanelDateDeSortie->ClientToScreen({LumPanelDateDeSortie->Width(), 0});
  if (!ChoisirDate(TexteCleVersEcran("EcnClasseDateDeSortie", "Date de sortie"), point, date,
                   f.Minimum, 0, 0))
    return;
  // The stored date is read again: the window may have let another change through.
  TArticleEleve relu;
  const double stockee = LirePremierEleveScol(relu) ? relu.DateSortie : 0;
  // Asked once before the writes, from the first student's date; the answer holds for the whole
  // selection.
  const bool reporter = DemanderReportDateSortie(stockee, date);
  const double valeur = date;
  Ecrit(EcrireElevesSelection(
      SelectionScol(), [reporter, valeur](TListeNumeros& l) { ModifierDateSortieEleves(l, reporter, valeur); },
      [](const TArticleEleve&) { return true; }));
}

// Serves the four schooling dates: the panel's Tag gives the year, 1 for the current one and 0 for
// the previous, and `fin` the end or the start. The calendar opens on the stored date, or on today
// when there is none.
void TFicheAffichageInfosEleveSaisieScolarite::ChoisirDateScolarite(TLumPanel* panel, bool fin) {
  TArticleEleve premier;
  if (!Etats.Modifiable || panel == nullptr || !LirePremierEleveScol(premier)) return;
  const int32_t annee = panel->Tag;
  const double stockee = fin ? (annee == 1 ? premier.FinScolariteCourante : premier.FinScolaritePrecedente)
                             : (annee == 1 ? premier.DebutScolariteCourante : premier.DebutScolaritePrecedente);
  TDateTime date = stockee > 0 ? stockee : double(JourEntier(MaintenantCalendrier()));
  const TPoint point = panel->ClientToScreen({panel->Width(), 0});
  const std::string titre = fin ? TraduireCleOuDefaut("EcnClasseDateDeSortie", "Date de sortie")
                                : TraduireCleOuDefaut("EcnClasseDateDEntree", "Date d'entr\xE9" "e");
  if (!ChoisirDate(TexteBaseVersEcran(titre), point, date, 0, 0, 0)) return;
  // Only the first selected student.
  {
    // The modification is given a year and a date but no student, so the table must be on the
    // first selected one. The block puts it back before Ecrit refreshes the lists.
    TTableDomaine::TPosition position(TableEleve());
    if (PositionnerPremierEleveScol())
      fin ? ModifierDateFinScolariteEleve(annee, date) : ModifierDateDebutScolariteEleve(annee, date);
  }
  Ecrit(0);
}

void TFicheAffichageInfosEleveSaisieScolarite::PanelDebutScolariteDblClick(TComponent* Sender) {
  ChoisirDateScolarite(dynamic_cast<TLumPanel*>(Sender), false);
}
void TFicheAffichageInfosEleveSaisieScolarite::PanelFinScolariteDblClick(TComponent* Sender) {
  ChoisirDateScolarite(dynamic_cast<TLumPanel*>(Sender), true);
}

// The window is closed by the ModalResult that the description gives the button. This handler only
// ends the entry in progress, with true where the other handlers pass false.
void TFicheAffichageInfosEleveSaisieScolarite::BtnFermerClick(TComponent*) { TerminerSaisieEnCours(true); }

void TFicheAffichageInfosEleveSaisieScolarite::BtnRestrictionsClick(TComponent*) {
  TArticleEleve premier;
  // Opens the choice under the panel with the first student's medical file, which is 0 when there
  // is none; EcrireRestrictionsEleve then creates it. The restrictions are written for that
  // student alone, and the window is refreshed even if the choice is given up.
  if (TerminerSaisieEnCours(false) || !Etats.Modifiable || !LirePremierEleveScol(premier)) return;
  std::vector<uint32_t> ajouter, retirer;
  const TPoint point = PanelRestrictions->ClientToScreen({0, PanelRestrictions->Height()});
  if (ChoisirRestrictions(point, premier.DossierMedical, ajouter, retirer))
    EcrireRestrictionsEleve(PremierEleveScol(), ajouter, retirer);
  Ecrit(0);
}

// ---- entry routines

int32_t OuvrirSaisieScolarite(bool AnneeEnCours) {
  // Only one such window can be open: a second call returns 2 at once and leaves the first one as
  // it is.
  if (SaisieScolariteOuverte) return 2;
  TFicheAffichageInfosEleveSaisieScolarite*& f = FicheAffichageInfosEleveSaisieScolarite;
  // A window closed earlier may still be waiting for its release. It is taken off the waiting list
  // before being deleted, so that it is not freed a second time. `f` refers to the global pointer,
  // which the new window then replaces.
  if (RetirerFicheALiberer(f)) delete f;
  SaisieScolariteOuverte = true;
  f = new TFicheAffichageInfosEleveSaisieScolarite(&Application());
  // Needed before Actualiser, which fills this table with the selection's meals and counts its
  // rows; FermerSaisieScolarite releases it.
  CreerTableRepasHebdomadaires();
  f->Actualiser();
  f->PanelInfosEleveIdent->SetVisible(true);
  std::string nom;
  // The title ends with the first selected student's name, which stays empty when no student can
  // be read.
  if (TableEleve().Xi()) {
    TTableDomaine::TPosition position(TableEleve());
    if (PositionnerPremierEleveScol()) nom = DonnerNomEleve(3);
  }
  f->SetCaption(TexteBaseVersEcran(
      TraduireCleOuDefaut("EcnAffInfosEleveSaisieScolariteMiseAJourScolarite", "Mise \xE0 jour de la scolarit\xE9 de") +
      " " + nom));
  f->PageControlAnnees->SetActivePage(
      &ControleFiche<TTabSheet>(*f, AnneeEnCours ? "TabSheetAnneeEnCours" : "TabSheetAnneePrecedente"));
  TModalResult resultat = mrNone;
  // While this is true, a call to FermerSaisieScolarite only asks the loop to end.
  SaisieScolariteModale = true;
  try {
    resultat = f->ShowModal();
  } catch (...) {
    // Lowered before the closing; otherwise FermerSaisieScolarite would take the loop to be still
    // running, set the modal result and return, leaving the window marked as open. The normal exit
    // below follows the same order.
    SaisieScolariteModale = false;
    FermerSaisieScolarite();
    throw;
  }
  SaisieScolariteModale = false;
  FermerSaisieScolarite();
  return resultat;
}

void ActualiserSaisieScolarite() {
  // The flag is tested as well as the pointer, because a closed window can keep its pointer until
  // it is released and must not be filled without its meal table.
  if (SaisieScolariteOuverte && FicheAffichageInfosEleveSaisieScolarite != nullptr)
    FicheAffichageInfosEleveSaisieScolarite->Actualiser();
}

// Runs in two steps when called from within the modal loop: the first call sets the result that
// ends the loop, and OuvrirSaisieScolarite calls again once ShowModal has returned. On a closed
// window it does nothing.
void FermerSaisieScolarite() {
  if (!SaisieScolariteOuverte || FicheAffichageInfosEleveSaisieScolarite == nullptr) return;
  TFicheAffichageInfosEleveSaisieScolarite* f = FicheAffichageInfosEleveSaisieScolarite;
  // Inside the modal loop the window is only told to end it: the opening finishes the closing
  // once the loop has returned, so that nothing frees the window under it.
  if (SaisieScolariteModale) {
    f->ModalResult = mrCancel;
    return;
  }
  // The panel goes back on its own form and the window waits for its deferred release.
  TPanel& panel = *f->PanelInfosEleveIdent;
  // Hidden before the meal table is released, so that the weekly list is not drawn without its
  // rows.
  panel.SetVisible(false);
  LibererTableRepasHebdomadaires();
  panel.SetParent(f);
  panel.SetVisible(true);
  AjouterFicheALiberer(f, FicheAffichageInfosEleveSaisieScolarite);
  // From here a new opening is accepted, even if this window is still waiting for its release;
  // OuvrirSaisieScolarite then disposes of it first.
  SaisieScolariteOuverte = false;
  // The identity page shows the schooling that was entered here.
  AppelerCrochetEcran(CrochetsEcrans().ActualiserFicheInfosEleveIdentite);
}

// Registers the same description and handlers that the constructor uses, so a change to the layout
// reaches both.
void EnregistrerFicheSaisieScolariteEleve() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveSaisieScolarite", DescriptionScol(), GestionnairesScol());
}

}  // namespace korvale
