/*
 * Shows punishments in a sortable list with an entry panel that edits the selected ones, for three
 * screens: the selected students, the classes filtered by criteria, and the programmed detentions
 * and TIG. One form class serves them all, with ModeClasses and ModeProgrammees choosing the path.
 * A refresh stores the students or fills Criteres; ActualiserListe then rebuilds and sorts the
 * work table, and ActualiserSaisieDepuisSelection brings the entry panel in line with the selected
 * lines. The screens share that table, read through LignesPunitionsAffichees, and data line N of
 * the list is its row N. Selections therefore cross a rebuild or a sort as punishment numbers, not
 * as line numbers. The refresh functions at the end act only while the display flag of their
 * screen is set.
 */
#include "screens/discipline/EcnAffListePunition.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/structure/KorClasse.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/reference/KorAgent.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/KorProfesseur.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnLstSelection.h"
#include "toolkit/ui/Controls.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/PublipostageSaisie.h"
#include "screens/general/EcnListesPretes.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/people/EcnInformationsEleve.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumSpeedButton.h"
#include "toolkit/ui/ScrollBox.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "users/DroitsSession.h"

namespace korvale {

// The first two pointers hold the same class: FicheAffSaisiePunition shows the students'
// punishments, FicheAffListePunition the class list once AfficherListePunitionsClasses has set its
// ModeClasses. All three may be null, so the screen functions test them before use.
TFicheAffSaisiePunition* FicheAffSaisiePunition = nullptr;
TFicheAffSaisiePunition* FicheAffListePunition = nullptr;
TFicheAffListePunitionProg* FicheAffListePunitionProg = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffSaisiePunition);
KORVALE_VARIABLE_SUIVIE(FicheAffListePunition);
KORVALE_VARIABLE_SUIVIE(FicheAffListePunitionProg);

namespace {

constexpr const char* UNITE_LISTE_PUNITIONS = "EcnAffListePunition";
// This and LISTE_CLASSES_PUNITIONS are indexes into ListesAnnexes, from which
// SelectionAnnexePunitions reads the selected students or classes.
constexpr uint8_t LISTE_ELEVES_PUNITIONS = 5;
// One flag per screen, set when it is displayed and cleared when it is hidden. A refresh that
// arrives for a hidden screen stops at its flag; without that it would refill the shared row table
// under the list on display.
bool ecranPunitionsElevesAffiche = false;
bool ecranPunitionsClassesAffiche = false;
bool ecranPunitionsProgAffiche = false;
constexpr uint8_t LISTE_CLASSES_PUNITIONS = 3;
constexpr int32_t kPhotoPunitions = 7;  // the floating photo's place for a student's punishments

// The column names are keys, not only labels: DonnerTexteColonnePunition compares the same strings
// to choose a cell's text, and ActualiserListe uses them to hide columns and to pick the sort. A
// renamed column has to change in those places too, or its cells come out empty.
const std::vector<TColonneTexte>& ColonnesPunitionsEleves() {
  // Some literals are cut in two after an accent because a hexadecimal escape takes every
  // hexadecimal digit that follows it: in "Demand\xC3\xA9" "e le" the "e" would otherwise be read
  // as part of the last escape.
  static const std::vector<TColonneTexte> colonnes = {
      {"ColNomClasse", 50, "EcnAffListePunitionColClasse", "Classe"},
      {"ColNomEleve", 100, "EcnAffListePunitionColEleve", "\xC3\x89l\xC3\xA8ve"},
      {"ColDateDemandePunition", 76, "EcnAffListePunitionColDateDemande", "Demand\xC3\xA9" "e le"},
      {"ColGenrePunition", 120, "EcnAffListePunitionColPunition", "Punition"},
      {"ColMotifPunition", 90, "EcnAffListePunitionColMotif", "Motif"},
      {"ColDemandeurPunition", 130, "EcnAffListePunitionColDemandeur", "Demandeur"},
      {"ColDureePunition", 44, "EcnAffListePunitionColDuree", "Dur\xC3\xA9" "e"},
      {"ColDateExecution", 76, "EcnAffListePunitionColDateExecution", "Pr\xC3\xA9vue le"},
      {"ColEffectuee", 64, "EcnAffListePunitionColEffectuee", "R\xC3\xA9" "alis\xC3\xA9" "e"},
  };
  return colonnes;
}

std::vector<std::string> NomsColonnesPunitionsEleves() {
  std::vector<std::string> noms;
  for (const TColonneTexte& c : ColonnesPunitionsEleves()) noms.push_back(c.Nom);
  return noms;
}

// A date of 0 or less stands for no date and gives an empty cell.
std::string TexteDatePunition(double date) { return date > 0 ? DateCourteVersTexte(date) : std::string(); }

// The rows of a criterion: its label, its count, its "..." button; a date field chosen by a
// double click; a step of realisation.
TLigneFiche EtiquetteCritere(const char* nom, int32_t marge, int32_t largeur, TLibelleFiche texte,
                             const char* parent = "PanelCriteres") {
  // Of a criterion's label, count and button, the label is the one that may start a new line, so a
  // narrow window breaks before a criterion rather than inside it.
  return {nom, "TLabel", parent, EmpilerLigne(marge, 4).Taille(largeur, 16).ALaLigneSiEtroit(), std::move(texte)};
}
TLigneFiche CompteCritere(const char* nom) {
  return {nom, "TLabel", "PanelCriteres", EmpilerLigne(0, 4).Taille(110, 16).EcartApres(4)};
}
TLigneFiche BoutonCritere(const char* nom, const char* clic) {
  return {nom, "TButton", "PanelCriteres", EmpilerLigne(0, 1).Taille(24, 21).EcartApres(12), {"", "..."}, {}, clNone, 0, {},
          {{"OnClick", clic}}};
}
// The date field is a panel, not an editor: its caption is written by ActualiserCriteresEtTitre,
// and the date changes only through the calendar window opened by a double click.
TLigneFiche DateCritere(const char* nom, const char* choix, const char* parent) {
  return {nom, "TLumPanel", parent, EmpilerLigne(0, 1).Taille(90, 21).EcartApres(4), {}, {}, clWhite, 0,
          {{"BevelOuter", "bvLowered"}}, {{"OnDblClick", choix}}};
}
TLigneFiche RadioEtape(const char* nom, int32_t largeur, TLibelleFiche texte) {
  return {nom, "TRadioButton", "PanelEtape", EmpilerLigne(4, 2).Taille(largeur, 17).ALaLigneSiEtroit(), std::move(texte), {},
          clNone, 0, {},
          {{"OnClick", "RBEtapeClick"}}};
}

// One description serves the three screens. The criteria, date and step panels start hidden and
// are shown by ActualiserCriteresEtTitre, which the students' screen does not run; the photo
// button starts hidden and is shown by ActualiserListeEleves. The names given here are those the
// ControleFiche calls look up, and the handler names are those of GestionnairesPunitionsEleves.
const TDescriptionFiche& DescriptionPunitionsEleves() {
  static const TDescriptionFiche d = {
      {"FicheAffSaisiePunition", "TForm", "", Bornes(0, 0, 1100, 600),
       {"EcnAffListePunitionTitreFenetre", "Punitions de l'\xC3\xA9l\xC3\xA8ve"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ClientWidth", "1100"}, {"ClientHeight", "600"}}},
      {"PanelAffSaisiePunition", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelTitre", "TPanel", "PanelAffSaisiePunition", Aligner(alTop, 24), {}, TPoliceFiche(10, fsBold, "Arial"), clNone,
       0, {{"BevelOuter", "bvNone"}}},
      {"LabelTitre", "TLabel", "PanelTitre", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 17),
       {"EcnAffListePunitionRecapitulatif", "  R\xC3\xA9" "capitulatif des punitions"}, TPoliceFiche(10, fsBold, "Arial"),
       clNone, 0, {{"EndEllipsis", "True"}}},
      // A student's punishments: the floating photo and the guardians-and-contacts sheet of the
      // student.
      {"BtnPhoto", "TLumSpeedButton", "PanelTitre", EmpilerLigne(8, 2).Taille(44, 20).EcartApres(8),
       {"EcnAffListePunitionPhoto", "Photo"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"GroupIndex", "7"}, {"AllowAllUp", "True"}, {"Hint", "Afficher la photo de l'\xC3\xA9l\xC3\xA8ve s\xC3\xA9lectionn\xC3\xA9"},
        {"ShowHint", "True"}, {"Visible", "False"}},
       {{"OnClick", "BtnPhotoClick"}}},
      BoutonRespEtContacts("PanelTitre"),
      // The criteria of the class lists: classes, natures (the programmed list: its two kinds),
      // requesters and reasons, each with its count and its "..." choice.
      // Each row of criteria goes on more lines in a narrow window.
      {"PanelCriteres", "TPanel", "PanelAffSaisiePunition", Aligner(alTop, 24).HauteurSelonContenu(), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      EtiquetteCritere("LabelClasses", 8, 50, {"EcnAffListePunitionClasses", "Classes :"}),
      CompteCritere("LabelClassesChoisies"),
      BoutonCritere("BtnSelectionClasses", "BtnSelectionClassesClick"),
      EtiquetteCritere("LabelNaturePunitions", 0, 60, {"EcnAffListePunitionNatures", "Punitions :"}),
      CompteCritere("LabelNaturePunitionsChoisies"),
      BoutonCritere("BtnSelectionPunition", "BtnSelectionPunitionClick"),
      {"CBTIG", "TCheckBox", "PanelCriteres", EmpilerLigne(0, 3).Taille(46, 17).ALaLigneSiEtroit(), {"EcnAffListePunitionProgTIG", "TIG"}, {},
       clNone, 0, {{"Visible", "False"}, {"Checked", "True"}}, {{"OnClick", "CBGenreProgClick"}}},
      {"CBRetenue", "TCheckBox", "PanelCriteres", EmpilerLigne(0, 3).Taille(70, 17).EcartApres(8),
       {"EcnAffListePunitionProgRetenues", "Retenues"}, {}, clNone, 0, {{"Visible", "False"}, {"Checked", "True"}},
       {{"OnClick", "CBGenreProgClick"}}},
      EtiquetteCritere("LabelDemandeurs", 0, 75, {"EcnAffListePunitionDemandeurs", "Demandeurs :"}),
      CompteCritere("LabelDemandeursChoisis"),
      BoutonCritere("BtnSelectionDemandeur", "BtnSelectionDemandeurClick"),
      EtiquetteCritere("LabelMotifs", 0, 45, {"EcnAffListePunitionMotifs", "Motifs :"}),
      CompteCritere("LabelMotifsChoisis"),
      BoutonCritere("BtnSelctionMotif", "BtnSelctionMotifClick"),
      // The class lists' entry panel shown beside the list (down) or hidden, the list then as wide
      // as the screen.
      {"BtnAfficherInterfaceSaisie", "TLumSpeedButton", "PanelCriteres", EmpilerLigne(0, 1).Taille(60, 21).ALaLigneSiEtroit(),
       {"EcnAffListePunitionSaisie", "Saisie"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"GroupIndex", "9"}, {"AllowAllUp", "True"},
        {"Hint", "Afficher le mode de saisie par punition"}, {"ShowHint", "True"}},
       {{"OnClick", "BtnAfficherInterfaceSaisieClick"}}},
      // The period, and the punishment list's step of realisation.
      {"PanelDates", "TPanel", "PanelAffSaisiePunition", Aligner(alTop, 26), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      EtiquetteCritere("LabelPeriode", 8, 50, {"EcnAffListePunitionDu", "Du :"}, "PanelDates"),
      DateCritere("DTDateDebut", "DTDateDebutDblClick", "PanelDates"),
      EtiquetteCritere("LabelPeriodeFin", 6, 20, {"EcnAffListePunitionAu", "au"}, "PanelDates"),
      DateCritere("DTDateFin", "DTDateFinDblClick", "PanelDates"),
      {"PanelEtape", "TPanel", "PanelAffSaisiePunition", Aligner(alTop, 24).HauteurSelonContenu(), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"CBCritereEtape", "TCheckBox", "PanelEtape", EmpilerLigne(8, 2).Taille(160, 17),
       {"EcnAffListePunitionUniquement", "Uniquement les punitions :"}, {}, clNone, 0, {}, {{"OnClick", "CBCritereEtapeClick"}}},
      RadioEtape("RBAProgrammer", 90, {"EcnAffListePunitionAProgrammer", "\xC3\xA0 programmer"}),
      RadioEtape("RBAEffectuer", 80, {"EcnAffListePunitionARealiser", "\xC3\xA0 r\xC3\xA9" "aliser"}),
      RadioEtape("RBEffectuees", 75, {"EcnAffListePunitionRealisees", "r\xC3\xA9" "alis\xC3\xA9" "es"}),
      RadioEtape("RBSelonDate", 110, {"EcnAffListePunitionProgrammeesLe", "programm\xC3\xA9" "es le :"}),
      DateCritere("DTDateCritereDate", "DTDateCritereDateDblClick", "PanelEtape"),
      // The entry area at the right: the entry panel's 550 pixels and their margins.
      {"PanelInterfaceDeSaisie", "TPanel", "PanelAffSaisiePunition", Aligner(alRight, 565), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"ScrollBoxInterfaceDeSaisie", "TScrollBox", "PanelInterfaceDeSaisie", Aligner(alClient), {}, {}, clNone, 0,
       {{"BorderStyle", "bsNone"}}},
      {"PanelFondListe", "TPanel", "PanelAffSaisiePunition", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"ListePunition", "TLumSortedStringList", "PanelFondListe", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
       clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssBoth"}},
       {{"SurSelection", "ListePunitionSurSelection"}}},
  };
  return d;
}

// Ties the handler names written in the description to the methods. The strings are matched as
// they are spelled, "BtnSelctionMotif" included, so a rename has to be made in the description,
// here and in the lookups together.
const TGestionnairesFiche& GestionnairesPunitionsEleves() {
  static const TGestionnairesFiche g = {
      {"ListePunitionSurSelection", &TFicheAffSaisiePunition::ListePunitionSurSelection},
      {"BtnRespEtContactClick", &TFicheAffSaisiePunition::BtnRespEtContactClick},
      {"BtnPhotoClick", &TFicheAffSaisiePunition::BtnPhotoClick},
      {"BtnAfficherInterfaceSaisieClick", &TFicheAffSaisiePunition::BtnAfficherInterfaceSaisieClick},
      {"BtnSelectionClassesClick", &TFicheAffSaisiePunition::BtnSelectionClassesClick},
      {"BtnSelectionPunitionClick", &TFicheAffSaisiePunition::BtnSelectionPunitionClick},
      {"BtnSelectionDemandeurClick", &TFicheAffSaisiePunition::BtnSelectionDemandeurClick},
      {"BtnSelctionMotifClick", &TFicheAffSaisiePunition::BtnSelctionMotifClick},
      {"CBGenreProgClick", &TFicheAffSaisiePunition::CBGenreProgClick},
      {"CBCritereEtapeClick", &TFicheAffSaisiePunition::CBCritereEtapeClick},
      {"RBEtapeClick", &TFicheAffSaisiePunition::RBEtapeClick},
      {"DTDateDebutDblClick", &TFicheAffSaisiePunition::DTDateDebutDblClick},
      {"DTDateFinDblClick", &TFicheAffSaisiePunition::DTDateFinDblClick},
      {"DTDateCritereDateDblClick", &TFicheAffSaisiePunition::DTDateCritereDateDblClick},
  };
  return g;
}

// A staff member's number in the requesters' tick list, told from a teacher's.
constexpr uint32_t kMarqueDemandeurPersonnel = 0x80000000u;
// Packs a requester into one number for the tick list: teacher 12 stays 12, staff member 12
// becomes 0x8000000C. This works as long as real numbers stay below 0x80000000.
// BtnSelectionDemandeurClick undoes it.
uint32_t CodeDemandeurCritere(const std::string& cle, uint32_t numero) {
  return cle == DEMANDEURS_PERSONNEL ? numero | kMarqueDemandeurPersonnel : numero;
}
// Every key other than the "none" and staff ones is taken as a teacher's. A teacher without a
// first name gets the last name alone, with no trailing space.
std::string LibelleDemandeurCritere(const std::string& cle, uint32_t numero) {
  if (cle == DEMANDEURS_AUCUN)
    return TraduireCleOuDefaut("EcnAffListePunitionSansDemandeur", "Sans demandeur");
  if (cle == DEMANDEURS_PERSONNEL) return DonnerNomAgentDeArticle(numero);
  const auto p = CopieArticle<TArticleProfesseur>(TableProfesseur(), numero);
  const std::string nom = p.Nom.Lire(), prenom = p.Prenom.Lire();
  return prenom.empty() ? nom : nom + " " + prenom;
}
// Adds up the lists of all requester keys. "No requester" counts as one entry when its list holds
// the number 0: with that entry, 3 teachers and 2 staff members the result is 6.
size_t CompterDemandeurs(const TFiltrePunitions& filtre) {
  size_t n = 0;
  for (const auto& [cle, numeros] : filtre.Demandeurs) n += numeros.size();
  return n;
}
std::string LibelleMotifCritere(uint32_t objet) {
  return objet == 0 ? TraduireCleOuDefaut("EcnAffListePunitionSansMotif", "Sans motif") : DonnerNomObjetDossier(objet);
}
// Number lists are read from position 1 to `nombre`. The copy is sorted, so the criteria chosen in
// a tick list are stored in ascending order, like the classes and the programmed natures.
std::vector<uint32_t> LireListeNumeros(const TListeNumeros& liste) {
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= liste.nombre; ++i) v.push_back(DonnerElementListeNumeros(liste, i));
  std::sort(v.begin(), v.end());
  return v;
}
// Under the control clicked, or at the screen's default place.
TPoint PointSousControle(TComponent* composant) {
  // The cast gives null for a null sender as well as for a component that is not a control, and
  // both then get the fixed point.
  const auto* c = dynamic_cast<TControl*>(composant);
  return c ? c->ClientToScreen({0, c->Height()}) : TPoint{100, 100};
}
// A criterion's tick list under its button; `liste` holds the ticks before, and after a validation.
bool ChoisirDansCochesCritere(TComponent* bouton, const char* cle, const char* defaut, const std::function<void()>& remplir,
                              TListeNumeros& liste) {
  // True only when the window was validated. On any other answer the callers return at once and
  // leave the criterion as it was.
  return ChoisirCoches(PointSousControle(bouton), TexteCleVersEcran(cle, defaut), "", remplir, 1, false, liste, 220) ==
         mrOk;
}
// A criterion's date in the calendar window under its field, within the school year.
bool ChoisirDateCritere(TComponent* champ, const char* cle, const char* defaut, double& date, double proposee) {
  // The calendar opens on the date already chosen, or on `proposee` when there is none yet (0 or
  // less). `date` is written only after a validation, and without its time of day: 45200.75 would
  // be stored as 45200.
  TDateTime choisie = date > 0 ? date : proposee;
  if (!ChoisirDate(TraduireCleOuDefaut(cle, defaut), PointSousControle(champ), choisie, ParametresBase().DebutAnneeScolaire,
                   ParametresBase().FinAnneeScolaire, 1))
    return false;
  date = std::floor(choisie);
  return true;
}

// Unlike LireListeNumeros this keeps the side list's own order, so the students reach the list and
// its title in the order of the selection.
std::vector<uint32_t> SelectionAnnexePunitions(uint8_t genre) {
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  std::vector<uint32_t> v;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}

}  // namespace

// The display manager over the work table: row N of the list is row N of the table, sorted by the
// cursors' columns through the rows' sort values.
class TGestionPunitionsAffichees : public TGestionAffichageEnMemoire {
 public:
  TGestionPunitionsAffichees() : TGestionAffichageEnMemoire(NomsColonnesPunitionsEleves()) {}
  // The count is a stored copy, not read from the table at each use, so it has to be taken again
  // after every rebuild; ActualiserListe does so before it sorts and refreshes the lines.
  void CompterLignes() override { NombreLignes = int32_t(LignesPunitionsAffichees().size()); }
  // A sort moves the rows: the lines of the selected punishments are selected again after it.
  void Trier() override {
    // The selection is read as punishment numbers before the table is reordered, because a line
    // number designates another punishment afterwards. Both callbacks are optional: left empty,
    // the sort runs without touching a selection.
    std::vector<uint32_t> selection;
    if (Selection) Selection(selection);
    TrierLignesPunitions(ColonneTri1, ColonneTri2);
    if (Reselectionner) Reselectionner(selection);
  }
  std::function<void(std::vector<uint32_t>&)> Selection;
  std::function<void(const std::vector<uint32_t>&)> Reselectionner;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    // Positions start at 1, so position 1 reads lignes[0]. Position 0, or one past the end of a
    // table that has just shrunk, gives an empty text instead of reading outside the vector.
    const auto& lignes = LignesPunitionsAffichees();
    texte = position >= 1 && position <= lignes.size() ? DonnerTexteColonnePunition(nom, lignes[position - 1]) : "";
  }
};

// The default texts of the title functions carry single-byte accents (\xE9), unlike the UTF-8
// column titles above. The callers pass the result through TexteBaseVersEcran before it reaches a
// label, and a new caller has to do the same.
std::string DonnerTitreListePunitionsEleves(const std::vector<uint32_t>& eleves) {
  if (eleves.empty())
    return "  " + TraduireCleOuDefaut("EcnAffListePunitionSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  if (eleves.size() > 1)
    return "  " + TraduireCleOuDefaut("EcnAffListePunitionElevesSelectionnes", "Punitions des \xE9l\xE8ves s\xE9lectionn\xE9s");
  return "  " + TraduireCleOuDefaut("EcnAffListePunitionPunitionDe", "Punitions de") + " " +
         DonnerNomEleveDeReference(eleves.front(), 3);
}

// Builds a criterion's short text and its hint. With 2 of 5 chosen and the labels 3A and 3B the
// text is "(2/5 : 3A...)" and the hint "3A-3B"; without labels it is "(2/5)" with an empty hint.
// When the two counts are equal, 0 of 0 included, both are the "all" text. Only the counts are
// compared, so `total` must come from the set the choice was made in.
TTexteCritere DonnerTexteCritere(size_t choisis, size_t total, const std::vector<std::string>& libelles,
                                 const char* cleTous, const char* defautTous) {
  if (choisis == total) {
    const std::string tous = "(" + TraduireCleOuDefaut(cleTous, defautTous) + ")";
    return {tous, tous};
  }
  std::string texte = "(" + std::to_string(choisis) + "/" + std::to_string(total);
  std::string conseil;
  if (!libelles.empty()) {
    texte += " : " + libelles.front() + "...";
    for (const std::string& l : libelles) conseil += (conseil.empty() ? "" : "-") + l;
  }
  return {texte + ")", conseil};
}

// `lignes` is the number of rows of the table, where a multiple detention can have session rows
// besides its own, so the figure may exceed the number of distinct punishments.
std::string DonnerTitreListePunitions(size_t lignes) {
  // A connected teacher sees the punishments he may see, under his name.
  const std::string titre =
      EstModeProfesseur()
          ? TraduireFormat("EcnAffListePunitionTitreEnseignant", "Liste des punitions de %s",
                           {DonnerNomProfesseurDeReference(DonnerProfesseurConnecte(), true, 3)})
          : TraduireCleOuDefaut("EcnAffListePunitionTitre", "Liste des punitions");
  return "  " + titre + " (" + std::to_string(lignes) +
         " " + TraduireCleOuDefaut("EcnAffListePunitionPunitions", "punitions") + ")";
}

// With no box ticked the title asks for a kind and shows no count. Otherwise the participle
// follows the gender: TIG alone or both kinds give "programmés", detentions alone "programmées".
// Both kinds with 4 rows give " TIG et Retenues programmés (4 punitions)"; the space before
// "punitions" is part of that default text.
std::string DonnerTitreListePunitionsProg(bool tig, bool retenues, size_t lignes) {
  if (!tig && !retenues)
    return TraduireCleOuDefaut("EcnAffListePunitionProgSelectionnezUnGenre", "S\xE9lectionnez un genre de punition");
  const std::string t = TraduireCleOuDefaut("EcnAffListePunitionProgTitreTIG", "TIG"),
                    r = TraduireCleOuDefaut("EcnAffListePunitionProgTitreRetenues", "Retenues");
  const std::string genres =
      tig ? t + (retenues ? " et " + r : std::string()) + " " +
                TraduireCleOuDefaut("EcnAffListePunitionProgTitreProgrammes", "programm\xE9s")
          : r + " " + TraduireCleOuDefaut("EcnAffListePunitionProgTitreProgrammees", "programm\xE9" "es");
  return " " + genres + " (" + std::to_string(lignes) +
         TraduireCleOuDefaut("EcnAffListePunitionProgPunitions", " punitions") + ")";
}

// With both boxes clear no nature matches and the result is empty. ActualiserCriteresEtTitre puts
// that empty list in the filter as it is, whereas an empty NaturesChoisies on the punishment list
// restricts nothing.
std::vector<uint32_t> DonnerNaturesPunitionsProg(bool tig, bool retenues) {
  std::vector<uint32_t> natures;
  if (TableNaturePunition().Xi() == nullptr) return natures;
  TTableDomaine::TPosition position(TableNaturePunition());
  ParcourirNaturesPunition([&] {
    const uint32_t n = TableNaturePunition().NumeroCourant();
    const uint8_t genre = DonnerGenreNaturePunition(n);
    if ((tig && genre == GNP_TIG) || (retenues && genre == GNP_Retenue)) natures.push_back(n);
    return false;
  });
  std::sort(natures.begin(), natures.end());
  return natures;
}

// Chooses the row the entry panel shows; all indexes here start at 0, and -1 means nothing to
// show. If the current row is a session (Seance 31) of a multiple detention whose own row is at
// index 3, the result is 3 with `seance` 31. A row that is itself the detention's own row is
// returned directly with `seance` 0.
int32_t DonnerLigneSaisieDepuisSelection(const std::vector<size_t>& selection, int32_t courante, uint32_t& seance) {
  seance = 0;
  const auto& lignes = LignesPunitionsAffichees();
  if (selection.empty() || courante < 0 || size_t(courante) >= lignes.size()) return -1;
  const TLignePunitionAffichee& c = lignes[size_t(courante)];
  if (c.RetenueMultiple && c.Seance == 0) return courante;
  for (size_t i : selection) {
    if (i >= lignes.size() || !lignes[i].RetenueMultiple) continue;
    // Session 0 designates the detention's own row. When that row is not in the table the next
    // selected line is tried, and when none fits the current line is shown as it is.
    const int32_t propre = LigneDeSeance(lignes[i].Punition, 0);
    if (propre < 0) continue;
    seance = c.Seance;
    return propre;
  }
  return courante;
}

// Gives the cell text of a column by its name; an unknown name gives an empty text.
std::string DonnerTexteColonnePunition(const std::string& colonne, const TLignePunitionAffichee& l) {
  if (colonne == "ColNomClasse") return l.NomClasse;
  if (colonne == "ColNomEleve") return l.NomEleve;
  if (colonne == "ColDateDemandePunition") return TexteDatePunition(l.DateDemande);
  if (colonne == "ColGenrePunition") return l.LibelleNature;
  if (colonne == "ColMotifPunition") return l.LibelleMotif;
  if (colonne == "ColDemandeurPunition") return l.TexteDemandeur;
  // An exclusion from class shows no duration, and neither does a duration of 0 or less.
  if (colonne == "ColDureePunition")
    return l.Genre == GNP_ExclusionCours || l.Duree <= 0 ? std::string() : TexteDureeMinutes(l.Duree);
  // One cell cannot hold several dates, so a row with more than one session shows "..." instead of
  // its execution date.
  if (colonne == "ColDateExecution") return l.Seances.size() > 1 ? "..." : TexteDatePunition(l.DateExecution);
  // Etat 1 reads as done and 2 as not done; every other value leaves the cell empty.
  if (colonne == "ColEffectuee")
    return l.Etat == 1 ? TraduireCleOuDefaut("EcnAffListePunitionOui", "Oui")
                       : l.Etat == 2 ? TraduireCleOuDefaut("EcnAffListePunitionNon", "Non") : std::string();
  return {};
}

TFicheAffSaisiePunition::TFicheAffSaisiePunition(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionPunitionsAffichees>()) {
  // The form has to be built first: the ControleFiche lookups that follow return references to
  // controls created here.
  ConstruireFiche(*this, DescriptionPunitionsEleves(), GestionnairesPunitionsEleves());
  PanelAffSaisiePunition = &ControleFiche<TPanel>(*this, "PanelAffSaisiePunition");
  PanelInterfaceDeSaisie = &ControleFiche<TPanel>(*this, "PanelInterfaceDeSaisie");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  BtnRespEtContact = &ControleFiche<TLumSpeedButton>(*this, "BtnRespEtContact");
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhoto");
  // Paired with RetirerBoutonPhoto in the destructor, so the register does not keep a pointer to a
  // destroyed button.
  EnregistrerBoutonPhoto(BtnPhoto);
  ListePunition = &ControleFiche<TLumSortedStringList>(*this, "ListePunition");
  ScrollBoxInterfaceDeSaisie = &ControleFiche<TScrollBox>(*this, "ScrollBoxInterfaceDeSaisie");
  CBTIG = &ControleFiche<TCheckBox>(*this, "CBTIG");
  CBRetenue = &ControleFiche<TCheckBox>(*this, "CBRetenue");
  // The entry form is created without an owner because the unique_ptr alone releases it; an owner
  // would release it a second time.
  Saisie = std::make_unique<TFicheSaisiePunition>(nullptr);
  // The students' screen is the default host. AfficherListePunitionsClasses and the constructor of
  // TFicheAffListePunitionProg replace it for theirs.
  Saisie->Hote = lhpEleve;
  Saisie->RepeindreListe = [this] { ListePunition->Liste()->InvaliderListe(); };
  // GarderSelection is raised before the refresh because ActualiserListe reads it before
  // rebuilding. The edited punishments then stay selected even when the change moves their lines,
  // and the entry panel goes on showing them.
  Saisie->ReconstruireListe = [this] {
    GarderSelection = true;
    ActualiserListe(true);
  };
  Saisie->ChangerModeAffichage = [this](uint8_t mode) { ChangerModeAffichage(mode); };
  DockerPanneauSaisie();
  Saisie->PanelFondSaisie->SetVisible(false);
  // A click on the creation line makes the punishments at once; the panel then edits them.
  TOptionsColonnesTexte options;
  PreparerLigneCreationImmediate(options, *ListePunition->Liste(),
                                 TexteCleVersEcran("EcnAffListePunitionNouvelle", "Nouvelle"),
                                 [this] { CreerPunitionsEleves(); });
  DeclarerColonnesTexte(*ListePunition, *gestion_, ColonnesPunitionsEleves(), options);
  // The display manager knows neither the list control nor its selection, so it reaches both
  // through these two callbacks. They capture this form, which owns the manager, and so they last
  // no longer than it does.
  gestion_->Selection = [this](std::vector<uint32_t>& punitions) { DonnerPunitionsSelectionnees(punitions); };
  gestion_->Reselectionner = [this](const std::vector<uint32_t>& punitions) { SelectionnerPunitions(punitions); };
  ListePunition->SetNombreTris(1);
}

void TFicheAffSaisiePunition::DockerPanneauSaisie() {
  // Docked, the panel takes the area's width (less a vertical scroll bar when the area is too low
  // for it); floating, it goes home to its own window with its close button.
  DockerSaisieDiscipline(*Saisie, *Saisie->PanelFondSaisie, *ScrollBoxInterfaceDeSaisie, ModeAffichage);
  // The entry form keeps its own copy of the mode, renewed at each docking so that the two stay
  // equal.
  Saisie->ModeAffichage = ModeAffichage;
}

// Mode 0 hides the entry panel, 1 docks it at the right of the list and 2 floats it in its own
// window. The mode is stored first because the docking reads it; the selection refresh comes last
// because it sets the visibility of what was just docked.
void TFicheAffSaisiePunition::ChangerModeAffichage(uint8_t mode) {
  ModeAffichage = mode;
  DockerPanneauSaisie();
  ActualiserSaisieDepuisSelection();
}

TFicheAffSaisiePunition::~TFicheAffSaisiePunition() {
  // This runs while the controls still exist. Saisie is a member, destroyed after this body and
  // before the base form, which is why its panel has to be back in its own window by the end of
  // the body.
  RetirerBoutonPhoto(BtnPhoto);
  // The docked panel goes home before its host goes.
  if (Saisie)
    DockerEmpile(*Saisie, *Saisie->PanelFondSaisie, *Saisie, Empiler(5, 0).Taille(550, 0).ReduireAuContenu());
  ListePunition->Liste()->ViderSelection();
}

// Turns the selected lines into distinct punishment numbers in ascending order. Several lines can
// belong to one multiple detention: lines holding 12, 12 and 7 give {7, 12}. The sort serves
// std::unique here and the binary search of SelectionnerPunitions. Line numbers are read against
// the table as it stands, so call this before a rebuild. The result is always true; callers test
// the vector for emptiness.
bool TFicheAffSaisiePunition::DonnerPunitionsSelectionnees(std::vector<uint32_t>& punitions) const {
  punitions.clear();
  const auto& lignes = LignesPunitionsAffichees();
  TLumStringList& l = *ListePunition->Liste();
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t ligne = l.DonnerLigneSelectionnee(n);
    if (ligne >= 1 && size_t(ligne) <= lignes.size()) punitions.push_back(lignes[size_t(ligne) - 1].Punition);
  }
  std::sort(punitions.begin(), punitions.end());
  punitions.erase(std::unique(punitions.begin(), punitions.end()), punitions.end());
  return true;
}

// Brings the list in line with the table, rebuilding the table first when `reconstruire` is set.
// The steps depend on their order: the kept selection is read from the old table, then come the
// rebuild, the columns and sort, the row count, the sorting, the new selection and last the entry
// panel, which reads that selection.
void TFicheAffSaisiePunition::ActualiserListe(bool reconstruire) {
  TLumStringList& l = *ListePunition->Liste();
  std::vector<uint32_t> gardees;
  if (GarderSelection) DonnerPunitionsSelectionnees(gardees);
  if (reconstruire && ModeClasses) {
    // The class lists take their rows from Criteres, so ActualiserCriteresEtTitre has to fill it
    // before it calls this method.
    ConstruireLignesClasses(Criteres, ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire);
  } else if (reconstruire) {
    std::vector<TEleveEtClasse> eleves;
    // Each student is paired with the class DonnerClasseAnnuelleDeEleve gives for them, which goes
    // into the rows with the student.
    for (uint32_t e : Eleves) eleves.push_back({e, DonnerClasseAnnuelleDeEleve(e)});
    ConstruireLignesEleves(eleves);
  }
  // A student's list offers its creation line (below the titles) to a user who enters
  // punishments, once a student is chosen.
  OffrirLigneCreation(l, !ModeClasses && !Eleves.empty() && AvecDroitSaisiePunitions());
  // The students' names only when there are several students; the classes in the class list.
  const bool plusieurs = ModeClasses || Eleves.size() > 1;
  ListePunition->Liste()->DefinirColonneVisibleParNom("ColNomEleve", plusieurs);
  ListePunition->Liste()->DefinirColonneVisibleParNom("ColNomClasse", ModeClasses);
  // A sort on a column that has just been hidden is replaced: by the student's name when several
  // students may appear, by the date of request for one student. For example, a list of three
  // students sorted by name goes to the date of request when a single student is chosen.
  const std::string tri = ListePunition->DonnerColonneTri(1);
  const bool triValide = !tri.empty() && (tri != "ColNomEleve" || plusieurs) && (tri != "ColNomClasse" || ModeClasses);
  const std::string colonneTri = triValide ? tri : plusieurs ? "ColNomEleve" : "ColDateDemandePunition";
  ListePunition->DefinirColonneTri(1, colonneTri);
  gestion_->ColonneTri1 = colonneTri;
  // The list has a single sort level (SetNombreTris(1)), so no second column may linger in the
  // manager.
  gestion_->ColonneTri2.clear();
  gestion_->CompterLignes();
  // The selection is emptied before the sort because Trier saves and restores it: the old line
  // numbers would be read against the new table and would select unrelated punishments.
  l.ViderSelection();
  gestion_->Trier();
  // The kept punishments are looked up after the sort, when their final lines are known. One that
  // has left the table is simply no longer selected.
  if (GarderSelection) SelectionnerPunitions(gardees);
  ActualiserLignesTexte(l, *gestion_);
  ActualiserSaisieDepuisSelection();
  l.InvaliderListe();
}

void TFicheAffSaisiePunition::SelectionnerPunitions(const std::vector<uint32_t>& punitions) {
  // The lines of those punishments, wherever the order put them.
  TLumStringList& l = *ListePunition->Liste();
  // Replaces the selection with every line of the given punishments, session lines included.
  // `punitions` must be in ascending order for the binary search. The entry panel is not refreshed
  // here; the caller does that.
  l.ViderSelection();
  const auto& lignes = LignesPunitionsAffichees();
  for (size_t i = 0; i < lignes.size(); ++i)
    if (std::binary_search(punitions.begin(), punitions.end(), lignes[i].Punition)) l.AjouterLigneSelectionnee(int32_t(i) + 1);
  l.InvaliderListe();
}

void TFicheAffSaisiePunition::ActualiserListeEleves(const std::vector<uint32_t>& eleves) {
  // Eleves is stored first because ActualiserListe and EleveUnique both read it.
  Eleves = eleves;
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreListePunitionsEleves(eleves)));
  ActualiserListe(true);
  // The floating photo and the guardians-and-contacts sheet follow the one student shown.
  BtnPhoto->SetVisible(true);
  BtnPhoto->SetEnabled(AvecDroitPhotosEleves());
  // The photo is updated only if its window already exists, so a change of selection does not open
  // it. With no student or several, EleveUnique passes 0.
  if (FichePhotoCreee()) AfficherFichePhoto(EleveUnique(), kPhotoPunitions);
  BtnRespEtContact->SetVisible(true);
  // The contacts sheet is refreshed only for the students' form while its screen is displayed, not
  // for another instance of the class.
  if (ecranPunitionsElevesAffiche && this == FicheAffSaisiePunition)
    AfficherFicheRespEtContacts(BtnRespEtContact, kContactsPunitions, EleveUnique());
}

// Called by a click on the creation line. It refuses without a student, without the entry right
// and on the class lists, the same conditions under which ActualiserListe offers no creation line.
// It returns true only when something was created and no creation failed.
bool TFicheAffSaisiePunition::CreerPunitionsEleves() {
  if (ModeClasses || Eleves.empty() || !AvecDroitSaisiePunitions() || TableNaturePunition().Xi() == nullptr) return false;
  // A new punishment starts as a detention, the first nature of the table standing in when there
  // is none of that kind. The user then changes it in the entry panel.
  uint32_t nature = DonnerNaturePunitionDuGenre(GNP_Retenue);
  if (nature == 0) {
    const std::vector<uint32_t> natures = TableNaturePunition().Numeros();
    if (!natures.empty()) nature = natures.front();
  }
  bool toutes = true;
  const std::vector<uint32_t> creees = CreerPourChaqueEleve(Eleves, [nature](uint32_t eleve, uint32_t& cree) {
    TArticlePunition p{};
    p.NumeroEleve = eleve;
    p.NumeroNaturePunition = nature;
    // The date of request is a day without time, as the criteria's dates are.
    p.DateDemande = std::floor(MaintenantCalendrier());
    if (!CreerPunition(p, false, 0)) return false;
    // The new number is read from the table's current record straight after the creation; a table
    // access between the two could move that record.
    cree = TablePunition().NumeroCourant();
    return true;
  }, toutes);
  // The new punishments have no line until the table is rebuilt, so the selection follows. The
  // panel is refreshed once more because the rebuild refreshed it for the earlier selection.
  ActualiserListe(true);
  SelectionnerPunitions(creees);
  ActualiserSaisieDepuisSelection();
  return toutes && !creees.empty();
}

// 0 stands for "not exactly one student", whether none or several are selected.
uint32_t TFicheAffSaisiePunition::EleveUnique() const { return Eleves.size() == 1 ? Eleves.front() : 0; }

void TFicheAffSaisiePunition::BtnAfficherInterfaceSaisieClick(TComponent*) {
  // Any mode other than 0 goes back to 0, so a click also closes a floating panel (mode 2), and
  // the next click docks it.
  ChangerModeAffichage(ModeAffichage == 0 ? 1 : 0);
}

void TFicheAffSaisiePunition::BtnPhotoClick(TComponent*) { BasculerFichePhoto(*BtnPhoto, EleveUnique(), kPhotoPunitions); }

void TFicheAffSaisiePunition::BtnRespEtContactClick(TComponent*) {
  BasculerFicheRespEtContacts(*BtnRespEtContact, kContactsPunitions, EleveUnique());
}

// Decides whether the entry panel is shown, for which row and in which place. It is shown when the
// mode is not 0, at least one punishment is selected and the mask common to the selection holds
// MPU_Modifiables. An empty selection takes the mask 0 without computing one.
void TFicheAffSaisiePunition::ActualiserSaisieDepuisSelection() {
  std::vector<uint32_t> selection;
  DonnerPunitionsSelectionnees(selection);
  const uint32_t masque = selection.empty() ? 0 : CalculerMasqueCommunPunitions(selection);
  const bool visible = ModeAffichage != 0 && !selection.empty() && (masque & MPU_Modifiables) != 0;
  if (visible) {
    TLumStringList& l = *ListePunition->Liste();
    const auto& lignes = LignesPunitionsAffichees();
    // The current line when it is selected, else the first selected one; in the class list a
    // session line of a multiple detention shows the detention's own row with that session.
    int32_t courante = l.Courant().Y - l.FixedRows() + 1;
    // The current line can lie outside the selection; the first selected line then takes its
    // place. Lines count from 1 here, while the table and DonnerLigneSaisieDepuisSelection count
    // from 0, hence the "- 1" in the lines that follow.
    if (!l.EstLigneDonneeSelectionnee(courante)) courante = l.DonnerLigneSelectionnee(1);
    std::vector<size_t> choisies;
    for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) choisies.push_back(size_t(l.DonnerLigneSelectionnee(n) - 1));
    uint32_t seance = 0;
    const int32_t montree = ModeClasses ? DonnerLigneSaisieDepuisSelection(choisies, courante - 1, seance) : courante - 1;
    // The panel receives the whole selection and its common mask together with the displayed row.
    // The bounds test leaves out the -1 that DonnerLigneSaisieDepuisSelection returns when there
    // is nothing to show.
    if (montree >= 0 && size_t(montree) < lignes.size())
      Saisie->AfficherSaisiePunition(lignes[size_t(montree)], selection, masque, seance);
  }
  // The class lists' display-mode button: usable once lines are selected, down while the panel shows.
  auto& mode = ControleFiche<TLumSpeedButton>(*this, "BtnAfficherInterfaceSaisie");
  mode.SetEnabled(!selection.empty());
  mode.SetDown(ModeAffichage != 0);
  // The panel itself is visible in both modes and its container depends on the mode: the area at
  // the right in mode 1, the entry form's own window in mode 2. In mode 0 all three are hidden.
  Saisie->PanelFondSaisie->SetVisible(visible && ModeAffichage != 0);
  PanelInterfaceDeSaisie->SetVisible(visible && ModeAffichage == 1);
  Saisie->SetVisible(visible && ModeAffichage == 2);
  // The layout comes after the visibility is set, because DisposerPanneauSaisie tests whether the
  // docked area is visible.
  DisposerPanneauSaisie();
  ReplacerControles(*Saisie);
}

void TFicheAffSaisiePunition::DisposerPanneauSaisie() {
  ReplacerControles(*this);
  // Only the docked panel needs its area arranged; the other modes stop after the first layout.
  // The form is laid out again once the area has been arranged, so the list takes the remaining
  // width.
  if (ModeAffichage != 1 || !PanelInterfaceDeSaisie->Visible()) return;
  DisposerZoneSaisieDiscipline(*Saisie, *Saisie->PanelFondSaisie, *PanelInterfaceDeSaisie,
                               ControleFiche<TControl>(*this, "PanelAffSaisiePunition"));
  ReplacerControles(*this);
}

void TFicheAffSaisiePunition::ListePunitionSurSelection(TComponent*) { ActualiserSaisieDepuisSelection(); }

// Refreshes the class or programmed list from the criteria. The filter starts with all values, the
// stored choices replace them one by one, the labels and controls then show the result, and the
// list and its title come last. The choices live in their own members, so they survive a change of
// classes.
void TFicheAffSaisiePunition::ActualiserCriteresEtTitre(const std::vector<uint32_t>& classes) {
  BtnRespEtContact->SetVisible(false);
  // Every value the criteria may take, then those chosen on the screen.
  InitialiserFiltrePunitions(Criteres, !ModeProgrammees);
  // This copy has to be taken before the choices are applied: its sizes are the totals against
  // which DonnerTexteCritere counts.
  const TFiltrePunitions tous = Criteres;
  // A bound of 0 means the user has chosen none, and the school year's bound applies.
  const double debut = DebutPeriode > 0 ? DebutPeriode : ParametresBase().DebutAnneeScolaire;
  const double fin = FinPeriode > 0 ? FinPeriode : ParametresBase().FinAnneeScolaire;
  // The punishment list by the date of request, the programmed list by the sessions' dates.
  Criteres.DebutDemande = Criteres.DebutExecution = debut;
  // Both pairs of dates receive the same period, so each list finds its bounds in the pair it
  // filters on.
  Criteres.FinDemande = Criteres.FinExecution = fin;
  Criteres.Classes = classes;
  std::sort(Criteres.Classes.begin(), Criteres.Classes.end());
  if (ModeProgrammees)
    Criteres.Natures = DonnerNaturesPunitionsProg(CBTIG->Checked(), CBRetenue->Checked());
  else if (!NaturesChoisies.empty())
    Criteres.Natures = NaturesChoisies;
  // An unset choice leaves all reasons, while a choice validated with nothing ticked is kept as an
  // empty list. The requesters work the same way. An empty NaturesChoisies differs: it leaves
  // every nature in the filter.
  if (MotifsChoisis) Criteres.ObjetsDossier = *MotifsChoisis;
  if (DemandeursChoisis) Criteres.Demandeurs = *DemandeursChoisis;
  // The programmed list hides the step panel, so a stored step is not applied to it.
  Criteres.SelectionEtat = ModeProgrammees ? 0 : Etape;
  Criteres.Date = DateEtape;

  const auto afficher = [this](const char* nom, const TTexteCritere& t) {
    TLabel& label = ControleFiche<TLabel>(*this, nom);
    label.SetCaption(TexteBaseVersEcran(t.Texte));
    label.Hint = TexteBaseVersEcran(t.Conseil);
  };
  std::vector<std::string> noms;
  for (uint32_t c : Criteres.Classes) noms.push_back(CopieArticle<TArticleClasse>(TableClasse(), c).Nom.Lire());
  afficher("LabelClassesChoisies",
           DonnerTexteCritere(classes.size(), tous.Classes.size(), noms, "EcnAffRecapRepasAbsRetToutes", "Toutes"));
  std::vector<std::string> natures;
  for (uint32_t n : Criteres.Natures) natures.push_back(DonnerLibelleNaturePunition(n));
  afficher("LabelNaturePunitionsChoisies", DonnerTexteCritere(Criteres.Natures.size(), tous.Natures.size(), natures,
                                                              "EcnAffRecapRepasAbsRetToutes", "Toutes"));
  // The requesters are passed without labels, so this criterion shows its count alone and has no
  // hint.
  afficher("LabelDemandeursChoisis", DonnerTexteCritere(CompterDemandeurs(Criteres), CompterDemandeurs(tous), {},
                                                         "EcnAffListePunitionTous", "Tous"));
  std::vector<std::string> motifs;
  for (uint32_t m : Criteres.ObjetsDossier) motifs.push_back(LibelleMotifCritere(m));
  afficher("LabelMotifsChoisis", DonnerTexteCritere(Criteres.ObjetsDossier.size(), tous.ObjetsDossier.size(), motifs,
                                                    "EcnAffListePunitionTous", "Tous"));
  ControleFiche<TCustomPanel>(*this, "DTDateDebut").SetCaption(" " + DateCourteVersTexte(debut));
  ControleFiche<TCustomPanel>(*this, "DTDateFin").SetCaption(" " + DateCourteVersTexte(fin));

  // The step of realisation, set without taking the controls' events for the user's.
  MiseAJourCriteres = true;
  // While MiseAJourCriteres is set, the step handlers return at once. Otherwise a change of a box
  // made here could alter Etape and call this method again from within itself. It goes back to
  // false after the block, or the user's own clicks would be ignored.
  TCheckBox& etape = ControleFiche<TCheckBox>(*this, "CBCritereEtape");
  etape.SetChecked(Etape != 0);
  // These step values are repeated in RBEtapeClick and go into Criteres.SelectionEtat, so the two
  // tables must stay the same.
  const std::pair<const char*, uint8_t> radios[] = {
      {"RBAProgrammer", 1}, {"RBAEffectuer", 2}, {"RBEffectuees", 3}, {"RBSelonDate", 5}};
  for (const auto& [nom, valeur] : radios) {
    TRadioButton& rb = ControleFiche<TRadioButton>(*this, nom);
    rb.SetEnabled(Etape != 0);
    rb.SetChecked(Etape == valeur);
  }
  TCustomPanel& date = ControleFiche<TCustomPanel>(*this, "DTDateCritereDate");
  date.SetEnabled(Etape == 5);
  date.SetCaption(Etape == 5 && DateEtape > 0 ? " " + DateCourteVersTexte(DateEtape) : "");
  MiseAJourCriteres = false;

  // The natures' choice in the punishment list, the two kinds' boxes in the programmed list.
  for (const char* nom : {"LabelNaturePunitions", "LabelNaturePunitionsChoisies", "BtnSelectionPunition"})
    ControleFiche<TControl>(*this, nom).SetVisible(!ModeProgrammees);
  CBTIG->SetVisible(ModeProgrammees);
  CBRetenue->SetVisible(ModeProgrammees);
  // Shown in their order: each top-aligned panel goes under those shown before it.
  ControleFiche<TPanel>(*this, "PanelCriteres").SetVisible(true);
  ControleFiche<TPanel>(*this, "PanelDates").SetVisible(true);
  ControleFiche<TControl>(*this, "PanelEtape").SetVisible(!ModeProgrammees);
  // The list is rebuilt before the title, which shows the number of rows just built.
  ActualiserListe(true);
  const size_t lignes = LignesPunitionsAffichees().size();
  LabelTitre->SetCaption(TexteBaseVersEcran(ModeProgrammees
                                                ? DonnerTitreListePunitionsProg(CBTIG->Checked(), CBRetenue->Checked(), lignes)
                                                : DonnerTitreListePunitions(lignes)));
  ReplacerControles(*this);
}

void TFicheAffSaisiePunition::ActualiserCriteres() {
  // The classes are read from the side list at each refresh, not stored. On the students' form
  // ModeClasses is false and nothing happens.
  if (ModeClasses) ActualiserCriteresEtTitre(SelectionAnnexePunitions(LISTE_CLASSES_PUNITIONS));
}

void TFicheAffSaisiePunition::BtnSelectionClassesClick(TComponent*) {
  // The classes are those of the classes side list.
  if (ChoisirClassesCochees()) ActualiserCriteres();
}

void TFicheAffSaisiePunition::BtnSelectionPunitionClick(TComponent*) {
  TListeNumerosLocale natures;
  // The natures now in the filter are ticked beforehand, which means all of them as long as none
  // was chosen. A cancelled window keeps the previous choice.
  for (uint32_t n : Criteres.Natures) AjouterEnFinDeListeNumeros(n, natures.liste);
  if (!ChoisirNaturesPunitions(natures.liste, {GNP_ExclusionCours, GNP_Retenue, GNP_TIG, GNP_Devoir, GNP_Autre})) return;
  NaturesChoisies = LireListeNumeros(natures.liste);
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::BtnSelectionDemandeurClick(TComponent* Sender) {
  // The tick list holds teachers and staff members: a staff member's number carries a mark bit.
  TListeNumerosLocale coches;
  for (const auto& [cle, numeros] : Criteres.Demandeurs)
    for (uint32_t n : numeros) AjouterEnFinDeListeNumeros(CodeDemandeurCritere(cle, n), coches.liste);
  // The lines offered come from a fresh complete filter and not from Criteres, so that a requester
  // unticked earlier can be ticked again. The order is no requester, teachers, staff, with one
  // rank running through the three groups.
  const auto remplir = [&coches] {
    TFiltrePunitions tous;
    InitialiserFiltrePunitions(tous, true);
    int32_t rang = 0;
    for (const char* cle : {DEMANDEURS_AUCUN, DEMANDEURS_PROFESSEUR, DEMANDEURS_PERSONNEL})
      for (uint32_t n : tous.Demandeurs[cle])
        AjouterCoche(coches.liste, true, ++rang, CodeDemandeurCritere(cle, n), LibelleDemandeurCritere(cle, n));
  };
  if (!ChoisirDansCochesCritere(Sender, "EcnAffListePunitionChoixDemandeurs", "Demandeurs", remplir, coches.liste)) return;
  // The three keys are present even when nothing is ticked under them, so each has its own list,
  // possibly empty.
  std::map<std::string, std::vector<uint32_t>> choisis = {
      {DEMANDEURS_AUCUN, {}}, {DEMANDEURS_PROFESSEUR, {}}, {DEMANDEURS_PERSONNEL, {}}};
  for (uint32_t code : LireListeNumeros(coches.liste)) {
    // The reverse of CodeDemandeurCritere: 0 goes to "no requester", 0x8000000C to staff member 12
    // and 12 to teacher 12. Zero is tested first because it has no mark bit and would otherwise
    // pass for a teacher.
    const char* cle = code == 0 ? DEMANDEURS_AUCUN : (code & kMarqueDemandeurPersonnel) ? DEMANDEURS_PERSONNEL : DEMANDEURS_PROFESSEUR;
    choisis[cle].push_back(code & ~kMarqueDemandeurPersonnel);
  }
  for (auto& [cle, numeros] : choisis) std::sort(numeros.begin(), numeros.end());
  DemandeursChoisis = std::move(choisis);
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::BtnSelctionMotifClick(TComponent* Sender) {
  TListeNumerosLocale coches;
  for (uint32_t m : Criteres.ObjetsDossier) AjouterEnFinDeListeNumeros(m, coches.liste);
  const auto remplir = [&coches] {
    TFiltrePunitions tous;
    InitialiserFiltrePunitions(tous, true);
    std::vector<std::pair<std::string, uint32_t>> motifs;
    // Reason 0 gets an empty sort label, which puts it ahead of all the others; the text shown is
    // computed again when the line is added. Two reasons with the same label are ordered by
    // number.
    for (uint32_t m : tous.ObjetsDossier) motifs.push_back({m == 0 ? std::string() : LibelleMotifCritere(m), m});
    // The punishments without reason first, then the reasons in label order.
    std::sort(motifs.begin(), motifs.end());
    int32_t rang = 0;
    for (const auto& [libelle, m] : motifs) AjouterCoche(coches.liste, true, ++rang, m, LibelleMotifCritere(m));
  };
  if (!ChoisirDansCochesCritere(Sender, "EcnAffListePunitionChoixMotifs", "Motifs", remplir, coches.liste)) return;
  MotifsChoisis = LireListeNumeros(coches.liste);
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::CBGenreProgClick(TComponent*) {
  if (!MiseAJourCriteres) ActualiserCriteres();
}

void TFicheAffSaisiePunition::CBCritereEtapeClick(TComponent*) {
  if (MiseAJourCriteres) return;
  // Checked: the punishments still to be programmed, until another step is chosen.
  Etape = ControleFiche<TCheckBox>(*this, "CBCritereEtape").Checked() ? 1 : 0;
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::RBEtapeClick(TComponent* Sender) {
  // The radio buttons mean nothing while the step box is clear, and ActualiserCriteresEtTitre
  // disables them then.
  if (MiseAJourCriteres || Etape == 0) return;
  const std::pair<const char*, uint8_t> radios[] = {
      {"RBAProgrammer", 1}, {"RBAEffectuer", 2}, {"RBEffectuees", 3}, {"RBSelonDate", 5}};
  for (const auto& [nom, valeur] : radios)
    if (Sender == &ControleFiche<TComponent>(*this, nom)) Etape = valeur;
  // The dated step needs a date at once, so today's is taken until the user picks another.
  if (Etape == 5 && DateEtape <= 0) DateEtape = std::floor(MaintenantCalendrier());
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::DTDateDebutDblClick(TComponent* Sender) {
  if (!ChoisirDateCritere(Sender, "EcnAffListePunitionDebutPeriode", "D\xE9" "but de la p\xE9riode", DebutPeriode,
                          ParametresBase().DebutAnneeScolaire))
    return;
  // Keeps the period in order: with an end of 10 March chosen, picking a start of 20 March moves
  // the end to 20 March as well. An end that was never chosen stays at 0 and goes on following the
  // school year.
  if (FinPeriode > 0 && FinPeriode < DebutPeriode) FinPeriode = DebutPeriode;
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::DTDateFinDblClick(TComponent* Sender) {
  if (!ChoisirDateCritere(Sender, "EcnAffListePunitionFinPeriode", "Fin de la p\xE9riode", FinPeriode,
                          ParametresBase().FinAnneeScolaire))
    return;
  // The same rule from the other side. A start that was never chosen is 0, so it cannot exceed the
  // end and stays unset.
  if (DebutPeriode > FinPeriode) DebutPeriode = FinPeriode;
  ActualiserCriteres();
}

void TFicheAffSaisiePunition::DTDateCritereDateDblClick(TComponent* Sender) {
  // Outside the dated step the test stops before the calendar opens.
  if (Etape != 5 || !ChoisirDateCritere(Sender, "EcnAffListePunitionProgrammeesLe", "Programm\xE9" "es le :", DateEtape,
                                        std::floor(MaintenantCalendrier())))
    return;
  ActualiserCriteres();
}

void AfficherListePunitionsClasses() {
  // Without a form the flag stays false and the refresh below does nothing. ModeClasses has to be
  // set before that refresh, because ActualiserCriteres ignores a form that is not in class mode.
  ecranPunitionsClassesAffiche = FicheAffListePunition != nullptr;
  if (FicheAffListePunition) {
    FicheAffListePunition->ModeClasses = true;
    FicheAffListePunition->Saisie->Hote = lhpListe;
  }
  ActualiserListePunitionsClasses();
}
void MasquerListePunitionsClasses() { ecranPunitionsClassesAffiche = false; }
void ActualiserListePunitionsClasses() {
  if (ecranPunitionsClassesAffiche && FicheAffListePunition)
    FicheAffListePunition->ActualiserCriteres();
}

TFicheAffListePunitionProg::TFicheAffListePunitionProg(TComponent* AOwner) : TFicheAffSaisiePunition(AOwner) {
  // Both flags are set once the base constructor has built the form and hold for its lifetime.
  // ModeProgrammees only refines the class mode, so it needs ModeClasses as well.
  ModeClasses = true;
  ModeProgrammees = true;
  Saisie->Hote = lhpProgrammees;
}

void AfficherListePunitionsProg() {
  ecranPunitionsProgAffiche = FicheAffListePunitionProg != nullptr;
  ActualiserListePunitionsProg();
}
void LibererListePunitionsProg() {
  // A call while the screen is not displayed has no effect. The form itself is kept, along with
  // the criteria chosen on it.
  if (!ecranPunitionsProgAffiche) return;
  ecranPunitionsProgAffiche = false;
  // The floating entry window goes with its screen.
  if (FicheAffListePunitionProg) FicheAffListePunitionProg->Saisie->Hide();
}
void ActualiserListePunitionsProg() {
  if (ecranPunitionsProgAffiche && FicheAffListePunitionProg) FicheAffListePunitionProg->ActualiserCriteres();
}

void AfficherListePunitionsEleves() {
  ecranPunitionsElevesAffiche = FicheAffSaisiePunition != nullptr;
  RafraichirListesPunitions();
}

void MasquerListePunitionsEleves() {
  // The contacts sheet is hidden only if this screen was displayed, so the flag is tested before
  // it is cleared.
  if (ecranPunitionsElevesAffiche) MasquerFicheRespEtContacts(kContactsPunitions);
  ecranPunitionsElevesAffiche = false;
}

void RafraichirListesPunitions() {
  // The selection is read from the side list at each call. An empty one still goes through, so
  // that the list empties and its title asks for a student.
  if (ecranPunitionsElevesAffiche && FicheAffSaisiePunition) FicheAffSaisiePunition->ActualiserListeEleves(SelectionAnnexePunitions(LISTE_ELEVES_PUNITIONS));
}

void EnregistrerFicheAffSaisiePunition() {
  EnregistrerDescriptionFiche("FicheAffSaisiePunition", DescriptionPunitionsEleves(), GestionnairesPunitionsEleves());
  EnregistrerFicheSaisiePunition();
  TCrochetsEcrans& c = CrochetsEcrans();
  // The hooks capture nothing and read the global form pointers and flags when they run, so they
  // can be installed before any form exists.
  c.ActualiserListePunitionSurSelection.Installer(UNITE_LISTE_PUNITIONS, RafraichirListesPunitions);
  // The class list of punishments hands the SMS sending to the lists' launcher (once there is
  // one); a student's punishments send for the punishments selected in them.
  c.ListesPunitionsSanctionsAffichees.Installer(UNITE_LISTE_PUNITIONS, [] {
    return ecranPunitionsClassesAffiche && FicheAffListePunition && bool(CrochetsEcrans().LancerSMSListesPunitionsSanctions);
  });
  c.SaisiePunitionEnModeSMS.Installer(UNITE_LISTE_PUNITIONS, [] {
    std::vector<uint32_t> punitions;
    // DonnerPunitionsSelectionnees always returns true, so the emptiness test after it is what
    // decides.
    return ecranPunitionsElevesAffiche && FicheAffSaisiePunition && FicheAffSaisiePunition->DonnerPunitionsSelectionnees(punitions) &&
           !punitions.empty();
  });
}

}  // namespace korvale
