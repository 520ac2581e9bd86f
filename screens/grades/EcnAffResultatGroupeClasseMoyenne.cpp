/*
 * Shows the averages of the selected classes or groups as a grid of rows by service, with the
 * class figures and the group averages in two lists under it, and handles sorting, simulation and
 * rounding. ActualiserResultats is the way in: it has the results computed into Donnees, then
 * ConstruireColonnes rebuilds the columns and three display managers, which read Donnees while
 * painting. Columns are named by their place from 1, leading ones first, and ordre_ turns a
 * displayed position into a row of Donnees. Most handlers change a setting and call
 * ActualiserResultats again with the same selection.
 */
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"

#include <algorithm>
#include <numeric>

#include "domain/grades/KorNote.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/KorAffPreference.h"
#include "screens/grades/KorAffService.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

// Set at the end of the constructor and put back to null by the destructor, but only if it still
// names the window being destroyed.
TFicheAffichageResultatGroupeClasseMoyenne* FicheAffichageResultatGroupeClasseMoyenne = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageResultatGroupeClasseMoyenne);
// Called at the very end of ActualiserResultats, in simulation only and when it is set. An empty
// selection returns before that point, so the hook does not run for it.
std::function<void()> CrochetActualiserGraphesResultats;

namespace {

// The least width of a service column, and the unit of its greatest: ConstruireColonnes keeps the
// width between 40 and 3 x 40 = 120 pixels.
constexpr int32_t LARGEUR_SERVICE_RESULTAT = 40;
// The height of one line of text, not of one row: a row that shows a student with three deployed
// periods has four lines, so 4 x 18 = 72 pixels. The number of lines written in a cell and the
// height given to its row must come from the same count.
constexpr int32_t HAUTEUR_LIGNE_RESULTAT = 18;
constexpr int32_t HAUTEUR_TITRE_MOYENNES_RESULTAT = 20;
constexpr TColor FOND_FIXE_RESULTAT = 0xE1E1E1;         // RGB(225,225,225)
// A TColor holds blue in its high byte, then green, then red, the reverse of the RGB order in the
// comment: 0xF0E1FF is blue 0xF0 = 240, green 0xE1 = 225, red 0xFF = 255.
constexpr TColor FOND_MOYENNES_RESULTAT = 0xF0E1FF;     // RGB(255,225,240)
constexpr TColor FOND_MOYENNES_FIXES_RESULTAT = 0xDFBFFF;  // RGB(255,191,223)
constexpr TColor GRIS_FACULTATIF_RESULTAT = 0x808080;
constexpr TNote NOTE_DIX_RESULTAT = 0x0A00;  // 10.00

// The period division of a class, or of a group's students' classes over the selected period
// (4 when they differ, 0 when the group has none).
uint8_t DecoupageSelectionResultat(bool groupe, uint32_t numero) {
  // A class gives its reference division whatever the period; a number that is not in the table
  // gives 0, which ActualiserResultats takes as "leave the period selector as it is".
  if (!groupe) return TableClasse().Existe(numero) ? DonnerNotationClasseDeReference(numero) : 0;
  if (TableGroupe().Xi() == nullptr || !TableGroupe().Existe(numero)) return 0;
  // A group needs the selected period's dates, as its students' classes are taken between Debut
  // and Fin; the same group may therefore give another division for another period.
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  return DonnerNotationCommuneGroupe(numero, periode.Debut, periode.Fin);
}

// The rounding boxes of the description: control and mode; upward then nearest.
struct TCaseArrondiResultat {
  const char* Nom;
  // Must equal the Tag of the same box in the description: CheckBoxArrondiClick stores the Tag as
  // the rounding, while ActualiserArrondis compares the stored rounding with this value. Modes run
  // from 1 to 6, since 0 is what an unchecked box writes.
  uint8_t Mode;
};
constexpr TCaseArrondiResultat CASES_ARRONDI_RESULTAT[] = {
    {"CheckBoxArrondiPointSup", 2},   {"CheckBoxArrondiDemiSup", 1},     {"CheckBoxArrondiDixiemeSup", 3},
    {"CheckBoxArrondiDemiProche", 4}, {"CheckBoxArrondiPointProche", 5}, {"CheckBoxArrondiDixiemeProche", 6}};

// The items of the parameters menu: control, caption key and text; the Tag says which setting.
enum : intptr_t {
  // The values start at 1 because a Tag of 0 marks the menu's two separators, which get no click
  // handler. MenuParametreClick switches on these same values.
  ParamDateNaissance = 1, ParamRedoublant, ParamAbsences, ParamRetards, ParamRang, ParamStatMoyenne, ParamStatMediane,
  ParamStatHaute, ParamStatBasse, ParamEnteteTitre
};

// Builds the form's rows: name, control class, parent, placement, caption, and so on. The names
// are the link with the rest of the code: the constructor finds controls by them, and the handler
// names must be keys of GestionnairesResultatGrille. Renaming a row here means renaming it there
// too.
TDescriptionFiche DescriptionResultatGrilleConstruite() {
  TDescriptionFiche d = {
      {"FicheAffichageResultatGroupeClasseMoyenne", "TForm", "", Bornes(0, 0, 700, 420), {"", "R\xC3\xA9sultats"}},
      {"PanelAffichageResultatGroupeClasseMoyenne", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelTitre", "TPanel", "PanelAffichageResultatGroupeClasseMoyenne", Aligner(alTop, 26), {}, {0, fsBold}, clNone,
       0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"PanelGrilleNote", "TPanel", "PanelAffichageResultatGroupeClasseMoyenne", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      // The students list at its content's size, the title combo in its name column's title, the
      // averages as wide as it under it, then the rounding row.
      {"ListeEleves", "TLumSortedStringList", "PanelGrilleNote", Empiler(3, 3), {}, {},
       clNone, 0, {{"NombreTris", "1"}, {"DefaultRowHeight", std::to_string(HAUTEUR_LIGNE_RESULTAT)}, {"ShowLumHint", "True"},
                   {"ScrollBars", "ssVertical"}},
       {{"OnTopLeftChanged", "ListeElevesDefilee"}, {"OnLumHint", "ListeElevesBulle"}}},
      {"CBTitreEleve", "TComboBox", "PanelGrilleNote", SurTitreColonne("ListeEleves", ""), {}, {}, clNone, 0,
       {{"Style", "csDropDownList"}, {"Visible", "False"}}, {{"OnChange", "CBTitreEleveChange"}}},
      {"PanelAffichageMoyenne", "TPanel", "PanelGrilleNote", Empiler(0, 3).LargeurDe("ListeEleves").EcartApres(3), {}, {},
       clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelTitreMoyenne", "TPanel", "PanelAffichageMoyenne", Empiler().Taille(TPlacement::Reste, HAUTEUR_TITRE_MOYENNES_RESULTAT),
       {"EcnAffResultatGroupeClasseMoyenneTitreMoyenne", "Moyennes de "}, {0, fsBold}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"ListeMoyennes", "TLumStringList", "PanelAffichageMoyenne", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
       {{"DefaultRowHeight", std::to_string(HAUTEUR_LIGNE_RESULTAT)}, {"ScrollBars", "ssHorizontal"}},
       {{"OnTopLeftChanged", "ListeMoyennesDefilee"}}},
      {"ListeMoyennesDesGroupes", "TLumStringList", "PanelAffichageMoyenne", Empiler().Taille(TPlacement::Reste, 0), {}, {},
       clNone, 0,
       {{"Visible", "False"}, {"DefaultRowHeight", std::to_string(HAUTEUR_LIGNE_RESULTAT)}, {"ScrollBars", "ssHorizontal"}},
       {{"OnTopLeftChanged", "ListeMoyennesDefilee"}}},
      {"GroupBoxArrondi", "TGroupBox", "PanelGrilleNote", Empiler(0, 3).Taille(0, 44).EcartApres(3), {}, {}, clNone, 0,
       {{"Visible", "False"}}},
      // The rounding row: each family's label, then its three boxes 3 pixels apart (the Tag is the
      // rounding mode); the second family 5 pixels after the first.
      {"LabelArrondiSup", "TLabel", "GroupBoxArrondi", EmpilerLigne(8, 18).Taille(175, 16),
       {"EcnAffResultatGroupeClasseMoyenneArrondiSup", "Arrondir \xC3\xA0 la limite sup\xC3\xA9rieure :"}},
      {"CheckBoxArrondiPointSup", "TCheckBox", "GroupBoxArrondi", EmpilerLigne(3, 16).Taille(54, 20), {"", "1 point"}, {},
       clNone, 2, {}, {{"OnClick", "CheckBoxArrondiClick"}}},
      {"CheckBoxArrondiDemiSup", "TCheckBox", "GroupBoxArrondi", EmpilerLigne(3, 16).Taille(54, 20), {"", "1/2"}, {},
       clNone, 1, {}, {{"OnClick", "CheckBoxArrondiClick"}}},
      {"CheckBoxArrondiDixiemeSup", "TCheckBox", "GroupBoxArrondi", EmpilerLigne(3, 16).Taille(54, 20), {"", "1/10"}, {},
       clNone, 3, {}, {{"OnClick", "CheckBoxArrondiClick"}}},
      {"LabelArrondiProche", "TLabel", "GroupBoxArrondi", EmpilerLigne(5, 18).Taille(175, 16),
       {"EcnAffResultatGroupeClasseMoyenneArrondiProche", "Arrondir \xC3\xA0 la limite la plus proche :"}},
      {"CheckBoxArrondiDemiProche", "TCheckBox", "GroupBoxArrondi", EmpilerLigne(3, 16).Taille(54, 20), {"", "1/2"}, {},
       clNone, 4, {}, {{"OnClick", "CheckBoxArrondiClick"}}},
      {"CheckBoxArrondiPointProche", "TCheckBox", "GroupBoxArrondi", EmpilerLigne(3, 16).Taille(54, 20), {"", "1 point"}, {},
       clNone, 5, {}, {{"OnClick", "CheckBoxArrondiClick"}}},
      {"CheckBoxArrondiDixiemeProche", "TCheckBox", "GroupBoxArrondi", EmpilerLigne(3, 16).Taille(54, 20).EcartApres(8),
       {"", "1/10"}, {}, clNone, 6, {}, {{"OnClick", "CheckBoxArrondiClick"}}},
      // The title's buttons and message end where the students list ends (at the strip's edge
      // at the most, after the title's text at the least), so they read as the grid's own rather
      // than as a text cut by the display area's far edge (`PlacerBoutonsTitre`, once the list
      // has its width).
      {"PanelBoutonsTitre", "TPanel", "PanelTitre", Calculer("PlacerBoutonsTitre", 0, 0, 0, 26), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}}},
      {"CmdOptionSousService", "TLumSpeedButton", "PanelBoutonsTitre", Aligner(alRight, 26), {"", "S"}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"}}, {{"OnClick", "CmdOptionSousServiceClick"}}},
      {"BtnParam", "TLumSpeedButton", "PanelBoutonsTitre", Aligner(alRight, 26), {"", "..."}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"},
        {"Hint", DialogsTexte("EcnAffResultatGroupeClasseMoyenneParametres", "Param\xC3\xA8tres de l'affichage")}},
       {{"OnClick", "BtnParamClick"}}},
      {"BtnDeploiement", "TLumSpeedButton", "PanelBoutonsTitre", Aligner(alRight, 26), {}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"}, {"Visible", "False"}}, {{"OnClick", "BtnDeploiementClick"}}},
      {"PanelMessageJeuNonStandard", "TPanel", "PanelBoutonsTitre", Aligner(alRight, 250),
       {"EcnAffResultatGroupeClasseMoyenneJeuNonStandard", "* : jeu de coefficients propre \xC3\xA0 l'\xC3\xA9l\xC3\xA8ve"},
       {0, 0}, clNone, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"MenuParametres", "TPopupMenu", ""},
  };
  struct TElementParam {
    const char* Nom;
    const char* Cle;
    const char* Texte;
    intptr_t Tag;
  };
  // A literal is cut in two where an accented letter is followed by a letter from a to f, as in
  // "journ\xC3\xA9" "es": a hexadecimal escape takes every hex digit that follows, so joined up,
  // the "e" would become part of the escape.
  static constexpr TElementParam elements[] = {
      {"MenuDateNaissance", "EcnAffResultatGroupeClasseMoyenneMenuDateNaissance", "Date de naissance", ParamDateNaissance},
      {"MenuRedoublant", "EcnAffResultatGroupeClasseMoyenneMenuRedoublant", "Redoublants", ParamRedoublant},
      {"MenuAbsences", "EcnAffResultatGroupeClasseMoyenneMenuAbsences", "Demi-journ\xC3\xA9" "es d'absence", ParamAbsences},
      {"MenuRetards", "EcnAffResultatGroupeClasseMoyenneMenuRetards", "Retards", ParamRetards},
      {"MenuRang", "EcnAffResultatGroupeClasseMoyenneMenuRang", "Rang", ParamRang},
      {"MenuSeparateur", "", "-", 0},
      {"MenuStatMoyenne", "EcnAffResultatGroupeClasseMoyenneMenuMoyenne", "Moyenne de la classe", ParamStatMoyenne},
      {"MenuStatMediane", "EcnAffResultatGroupeClasseMoyenneMenuMediane", "Note m\xC3\xA9" "diane", ParamStatMediane},
      {"MenuStatHaute", "EcnAffResultatGroupeClasseMoyenneMenuHaute", "Note la plus haute", ParamStatHaute},
      {"MenuStatBasse", "EcnAffResultatGroupeClasseMoyenneMenuBasse", "Note la plus basse", ParamStatBasse},
      {"MenuSeparateur2", "", "-", 0},
      {"MenuEnteteTitre", "EcnAffResultatGroupeClasseMoyenneMenuEntete", "Titre pour une classe ou un groupe", ParamEnteteTitre},
  };
  // The menu items are added from the table so that each gets the same handler and is told apart
  // by its Tag. The separators, with Tag 0, get an empty list of events.
  for (const TElementParam& e : elements)
    d.push_back({e.Nom, "TMenuItem", "MenuParametres", {}, {e.Cle, e.Texte}, {}, clNone, e.Tag, {},
                 e.Tag != 0 ? TLigneFiche::TPaires{{"OnClick", "MenuParametreClick"}} : TLigneFiche::TPaires{}});
  return d;
}

// Built on the first call and kept for the rest of the run, shared by the registration and by each
// window. The hint of BtnParam is read through DialogsTexte during that build, so it keeps the
// text of that moment.
const TDescriptionFiche& DescriptionResultatGrille() {
  static const TDescriptionFiche d = DescriptionResultatGrilleConstruite();
  return d;
}

using TFicheResultat = TFicheAffichageResultatGroupeClasseMoyenne;

// Declared here because the registration and the constructor use it, and defined at the end of the
// file; both unnamed namespaces are the same one within this source.
const TGestionnairesFiche& GestionnairesResultatGrille();

// Gives a text in the screen's encoding. The display managers hand out cell and title texts in the
// base's encoding, so there the result goes through TexteEcranVersBase, and the painting code
// turns titles back with TexteBaseVersEcran. Captions and hints use it directly.
std::string TexteResultat(const char* cle, const char* defaut) { return DialogsTexte(cle, defaut); }

// The leading column behind grid column `nom` ("1" and on); null for a service column.
const EColonneResultat* ColonneFixeResultat(const TypeDonneesResultat& d, const std::string& nom) {
  // Column "1" is index 0. A name that is not a number gives 0 from atoi, hence -1 and null. The
  // pointer leads into ColonnesFixes, so it must not be kept across ConstruireColonnes, which
  // fills that vector anew.
  const int32_t n = std::atoi(nom.c_str()) - 1;
  return n >= 0 && static_cast<std::size_t>(n) < d.ColonnesFixes.size() ? &d.ColonnesFixes[static_cast<std::size_t>(n)]
                                                                         : nullptr;
}
bool EstColonneFixeResultat(const TypeDonneesResultat& d, const std::string& nom, EColonneResultat genre) {
  const EColonneResultat* c = ColonneFixeResultat(d, nom);
  return c != nullptr && *c == genre;
}

// The width, title key, French title and hint key of each leading column.
struct TColonneFixeResultat {
  int32_t Largeur;
  const char* Cle;
  const char* Defaut;
  // An empty key means that the column has no hint; BulleColonne tests its first character before
  // looking a text up.
  const char* CleBulle = "";
  const char* Bulle = "";
};
TColonneFixeResultat DonnerColonneFixeResultat(EColonneResultat c) {
  switch (c) {
    // No title here: DonnerTitreColonne makes the name column's title itself, from the kind of
    // list or the number of students, before it would come to this table.
    case EColonneResultat::Nom: return {140, "", ""};
    case EColonneResultat::Classe: return {45, "EcnAffResultatGroupeClasseMoyenneClasses", "Classe"};
    case EColonneResultat::DateDeNaissance: return {68, "EcnAffResultatGroupeclasseMoyenneDateNaissance", "N\xC3\xA9(e) le"};
    case EColonneResultat::Redoublant:
      return {33, "EcnAffResultatGroupeclasseMoyenneRedoublant", "Red.", "EcnAffResultatGroupeclasseMoyenneRedoublantHint",
              "Redoublant"};
    case EColonneResultat::Absences:
      return {33, "EcnAffResultatGroupeclasseMoyenneAbsence", "Abs.", "EcnAffResultatGroupeClasseMoyenneHintNbDJAbsence",
              "Nombre de demi-journ\xC3\xA9" "es d'absence"};
    case EColonneResultat::Retards:
      return {33, "EcnAffResultatGroupeclasseMoyenneRetard", "Ret.", "EcnAffResultatGroupeClasseMoyenneHintNbRetard",
              "Nombre de retards"};
    case EColonneResultat::Rang: return {33, "EcnAffResultatGroupeclasseMoyenneClassement", "Rang"};
    case EColonneResultat::MoyenneGenerale:
      return {53, "EcnAffResultatGroupeclasseMoyenneGenerale", "Moy. G.", "EcnAffResultatGroupeClasseMoyenneHintMoyGeneraleTrimestre",
              "Moyenne g\xC3\xA9n\xC3\xA9rale de la p\xC3\xA9riode"};
    case EColonneResultat::MoyenneGeneraleServices:
      return {53, "EcnAffResultatGroupeClasseMoyenneServices", "Services", "EcnAffResultatGroupeClasseMoyenneHintMoyGeneralesServices",
              "Moyenne g\xC3\xA9n\xC3\xA9rale des services sur l'ann\xC3\xA9" "e"};
    case EColonneResultat::MoyenneSimulee:
      return {53, "EcnAffResultatGroupeclasseMoyenneSimulee", "Simul\xC3\xA9" "e", "EcnAffResultatGroupeclasseMoyenneHintMoySimulee",
              "Moyenne simul\xC3\xA9" "e"};
    case EColonneResultat::MoyenneZelmark:
      return {53, "EcnAffResultatGroupeclasseMoyenneZelmark", "Zelmark", "EcnAffResultatGroupeclasseMoyenneHintZelmark",
              "Moyenne Zelmark"};
  }
  // Reached only by a value outside the cases above; it gives a plain column of 40 pixels with
  // neither title nor hint.
  return {40, "", ""};
}
// The columns that the parameters menu shows or hides. They are narrow, from 33 to 68 pixels, and
// PeindreTitreResultat writes their titles in size 7 on the strength of this test.
bool EstColonneOptionnelleResultat(EColonneResultat c) {
  return c == EColonneResultat::DateDeNaissance || c == EColonneResultat::Redoublant || c == EColonneResultat::Absences ||
         c == EColonneResultat::Retards || c == EColonneResultat::Rang;
}

// A count, empty when 0.
std::string NombreResultat(uint32_t n) { return n != 0 ? std::to_string(n) : std::string(); }

// The column of the services table behind grid column `nom` (after the leading ones); null for another.
const TypeServiceResultat* ColonneServiceResultat(const TypeDonneesResultat& d, const std::string& nom,
                                                  std::size_t* place = nullptr) {
  // The service columns come after the leading ones: with 3 leading columns, "4" gives 4 - 3 - 1 =
  // 0, the first service, and "3" gives -1, so null. The answer depends on ColonnesFixes being
  // complete, which is why ConstruireColonnes fills it before it asks for any service column.
  const int32_t n = std::atoi(nom.c_str()) - static_cast<int32_t>(d.ColonnesFixes.size()) - 1;
  if (n < 0) return nullptr;
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  // Two limits apply, as the number of columns shown can be smaller than the number of rows in the
  // services table.
  if (static_cast<std::size_t>(n) >= ordre.size() || static_cast<std::size_t>(n) >= DonnerNombreColonnesServices())
    return nullptr;
  // The place is the column's rank in display order, from 0, the form DonnerValeurResultat takes;
  // it is not the index in Services.Lignes, which is ordre[n].
  if (place != nullptr) *place = static_cast<std::size_t>(n);
  return &d.Services.Lignes[ordre[static_cast<std::size_t>(n)]];
}

// The annual detail with the periods deployed: the period rows of a student show under his row.
bool PeriodesDeployeesResultat() {
  // An unset hook counts as "not deployed". Outside the annual detail the hook is not even asked,
  // so its state can stay on while another period is selected.
  return EstAnneeDetailleeResultat() && CrochetsResultats().PeriodesDeployees && CrochetsResultats().PeriodesDeployees();
}

// The context's rows of the display row of main row `ligne`: the main row, then its period rows
// while they are deployed.
std::vector<std::size_t> LignesDeLaLigneResultat(const TypeDonneesResultat& d, std::size_t ligne) {
  // The main row is put in first, whatever follows, so callers can take rank 0 as the main line
  // and a rank above 0 as a period. An index past the rows comes back alone, as given.
  std::vector<std::size_t> lignes{ligne};
  if (ligne >= d.Lignes.size() || d.Simulation || !PeriodesDeployeesResultat()) return lignes;
  // The count includes the main row: for a division in three periods n is 4 and p goes from 1 to
  // 3.
  const uint32_t n = DonnerNombreLignesParEleve(d.Lignes[ligne].Classe);
  for (uint32_t p = 1; p < n; ++p) {
    // A period for which no row is found is left out, so a student may have fewer lines than his
    // class has periods. The rank in the result is then not the period's number; read Periode in
    // the row instead.
    const int32_t i = PositionnerLignePeriode(ligne, p);
    if (i >= 0) lignes.push_back(static_cast<std::size_t>(i));
  }
  return lignes;
}

// The label of period line `p` (from 1) of a class of division `decoupage`, prefixed by its
// coefficient when the class's period coefficients differ (Windows-1252).
std::string LibellePeriodeResultat(const TypeDonneesResultat& d, uint32_t decoupage, uint32_t p, bool cleGrille) {
  std::string t;
  // Two sources for the same label: the grid's own texts for the averages list (true), the base's
  // for the students list (false). With true, a division other than 1 or 2 gives an empty label;
  // with false, any division but 2 is read as terms.
  if (cleGrille) {
    static const char* const trimestres[3][2] = {{"EcnAffResultatGroupeclasseMoyenneTrimestre1", "Trimestre 1"},
                                                 {"EcnAffResultatGroupeclasseMoyenneTrimestre2", "Trimestre 2"},
                                                 {"EcnAffResultatGroupeclasseMoyenneTrimestre3", "Trimestre 3"}};
    static const char* const semestres[2][2] = {{"EcnAffResultatGroupeclasseMoyenneSemestre1", "Semestre 1"},
                                                {"EcnAffResultatGroupeclasseMoyenneSemestre2", "Semestre 2"}};
    if (decoupage == 1 && p >= 1 && p <= 3) t = TexteEcranVersBase(TexteResultat(trimestres[p - 1][0], trimestres[p - 1][1]));
    if (decoupage == 2 && p >= 1 && p <= 2) t = TexteEcranVersBase(TexteResultat(semestres[p - 1][0], semestres[p - 1][1]));
  } else {
    // The base's period texts count from 0.
    t = decoupage == 2 ? DonnerLibelleSemestre(static_cast<int32_t>(p) - 1) : DonnerLibelleTrimestre(static_cast<int32_t>(p) - 1);
  }
  // The prefix goes in front of whichever label was found: period 2 takes
  // CoefficientsDesPeriodes[1] and gives "(coefficient) Trimestre 2". The test on p keeps the
  // index between 0 and 2.
  if (d.CoefficientsDePeriodesDifferents && p >= 1 && p <= 3)
    t = "(" + CoefficientVersChaine(d.CoefficientsDesPeriodes[p - 1], false) + ") " + t;
  return t;
}

// An optional subject's value up to 10.00 stands between parentheses.
std::string TexteValeurResultat(TNote n, bool facultatif) {
  // The limit is included: an optional subject at exactly 10.00 gets parentheses, one at 10.50
  // does not. A value that is not a real mark is written as it is. PreparerLigne in
  // ConstruireColonnes greys values on the same test, so both must change together.
  const std::string t = NoteVersChaine(n, false, true);
  return facultatif && EstNoteReelle(n) && n <= NOTE_DIX_RESULTAT ? "(" + t + ")" : t;
}

// The lines of several rows joined on "\n".
template <class F>
std::string LignesTexteResultat(const std::vector<std::size_t>& lignes, F&& texte) {
  // The callback gets the row's index in Donnees and its rank in the cell. The break is put before
  // each line but the first, so n rows give exactly n lines, the count from which
  // ActualiserLignesEleves sets the row's height.
  std::string t;
  for (std::size_t i = 0; i < lignes.size(); ++i) t += (i ? "\n" : "") + texte(lignes[i], i);
  return t;
}

// The family's label, a grouping header's "MOY", else the service's subject (Windows-1252).
std::string TitreColonneResultat(const TypeDonneesResultat& d, const TypeServiceResultat& c) {
  // Grouping by family is looked at first, as its rows carry a family rather than a service to be
  // named. A family that is no longer in the table gives an empty title.
  if (d.Services.ParFamille)
    return TableMetaMatiere().Existe(c.Famille) ? std::string(CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), c.Famille).Libelle.Lire())
                                                : std::string();
  if (c.EnteteDeRegroupement) return TexteEcranVersBase(TexteResultat("EcnAffResultatGroupeClasseMoyenneMOY", "MOY"));
  return DonnerNomMatiereService(c.Service);
}

// The coefficient a column's title and hint show: the column's own for a service; for a
// sub-subject its parent's common sub-service coefficient, "#" (`dissemblables`) when they differ.
std::string CoefficientColonneResultat(const TypeDonneesResultat& d, const TypeServiceResultat& c, const std::string& dissemblables) {
  // PositionSousMatiere is 0 for a service of its own and not 0 for a sub-subject; only the second
  // needs its parent.
  if (c.PositionSousMatiere == 0) return CoefficientVersChaine(c.Coefficient, false);
  for (const TypeServiceResultat& p : d.Services.Lignes)
    if (p.Service == c.ServicePrincipal && p.PositionSousMatiere == 0)
      return p.CoefficientsDissemblables ? dissemblables : CoefficientVersChaine(p.CoefficientDesSousServices, false);
  // Reached by a sub-subject whose parent has no row in the table: its own coefficient is the one
  // at hand.
  return CoefficientVersChaine(c.Coefficient, false);
}

// The coefficients show with the general average (or in simulation).
bool AvecCoefficientsResultat(const TypeDonneesResultat& d) {
  // Also decides in ConstruireColonnes whether the general average gets a column, so coefficients
  // and general average appear and disappear together for classes.
  return d.Simulation || ParametresBase().AfficherMoyenneGenerale != 0;
}

// Whether the connected user may see the general results of the classes: always outside teacher
// mode; a teacher only for classes he is a principal teacher of; never in teacher mode without a
// teacher record.
bool UtilisateurVoitResultatsClasses(const std::vector<uint32_t>& classes) {
  // One class he is not a principal teacher of, or one that is not in the table, is enough to hide
  // the results of the whole selection. An empty selection would give true for a teacher with a
  // record, but the callers deal with that case beforehand.
  if (!EstModeProfesseur()) return true;
  const uint32_t professeur = DonnerProfesseurConnecte();
  if (EstModeProfesseurSansFiche() || professeur == 0) return false;
  return std::all_of(classes.begin(), classes.end(), [professeur](uint32_t classe) {
    if (!TableClasse().Existe(classe)) return false;
    const TArticleClasse a = CopieArticle<TArticleClasse>(TableClasse(), classe);
    return a.Professeur1 == professeur || a.Professeur2 == professeur;
  });
}

// The grouping layout: report-card order with grouping headers (three title rows).
bool AvecEntetesResultat(const TypeDonneesResultat& d) {
  // This one test governs the third title row, the grouping titles, the black block lines and the
  // "Moy. P." title. Answering it differently in one of those places would shift the titles
  // against the rows.
  return !d.Services.ParFamille && d.Services.ControleBulletin && d.Services.AvecEntetes;
}

// The position of a row in general-average order (from 1).
uint32_t PlaceMoyenneResultat(const TypeDonneesResultat& d, const std::vector<std::size_t>& ordre, std::size_t ligne) {
  // Works on a sorted copy, so the displayed order stays as it is. Equal keys keep their displayed
  // order and get places in a row: with keys 5, 3, 3 the first row is 3rd and the other two are
  // 1st and 2nd. A row not in the order gives 0. The copy and the sort are done again for each
  // cell asked for.
  std::vector<std::size_t> tries = ordre;
  std::stable_sort(tries.begin(), tries.end(),
                   [&](std::size_t a, std::size_t b) { return d.Lignes[a].CleMoyenne < d.Lignes[b].CleMoyenne; });
  const auto it = std::find(tries.begin(), tries.end(), ligne);
  return it == tries.end() ? 0 : static_cast<uint32_t>(it - tries.begin() + 1);
}

class TGestionElevesResultat : public TGestionAffichageEnMemoire {
 public:
  // Holds references to the window's data and to its ordre_, and owns neither, so the window must
  // outlive it. ConstruireColonnes makes a new one at each refresh, as the list of column names is
  // fixed at construction.
  TGestionElevesResultat(TFicheResultat& f, std::vector<std::size_t>& ordre, std::vector<std::string> colonnes)
      : TGestionAffichageEnMemoire(std::move(colonnes)), f_(f), d_(f.Donnees), ordre_(ordre) {}
  void CompterLignes() override { NombreLignes = static_cast<int32_t>(ordre_.size()); }
  // The cursor's column becomes the sort column; the rows follow their sort values, in name
  // order among equals.
  void Trier() override {
    // An empty sort column leaves the window's remembered one in force, which is how a rebuilt
    // list finds its former order again.
    if (!ColonneTri1.empty()) f_.ColonneDeTri = ColonneTri1;
    const int32_t n = std::atoi(f_.ColonneDeTri.c_str());
    // Names count from 1 and Donnees.ColonneDeTri from 0: "3" becomes 2, and an unreadable name
    // becomes 0, the name column. It is set before CalculerClesTri, and Ordonner comes last
    // because it compares ValeurDeTri.
    d_.ColonneDeTri = n >= 1 ? static_cast<uint32_t>(n - 1) : 0;
    CalculerClesTri();
    Ordonner();
  }
  void Ordonner() {
    ordre_.clear();
    // Only main rows get a place of their own; period rows stay out of ordre_ and are joined to
    // their student by LignesDeLaLigneResultat. Adding them here would show them twice while
    // deployed.
    for (std::size_t i = 0; i < d_.Lignes.size(); ++i)
      if (d_.Lignes[i].LignePrincipale && d_.Lignes[i].Periode == 0) ordre_.push_back(i);
    // The sort must be stable: rows with the same value keep the order they have in
    // Donnees.Lignes.
    std::stable_sort(ordre_.begin(), ordre_.end(),
                     [&](std::size_t a, std::size_t b) { return d_.Lignes[a].ValeurDeTri < d_.Lignes[b].ValeurDeTri; });
    CompterLignes();
  }
  void DonnerTitreColonne(const std::string& nom, std::string& texte) override {
    texte.clear();
    if (EstColonneFixeResultat(d_, nom, EColonneResultat::Nom)) {
      // The title counts the rows shown, so it reads "1 élève" for one and "25 élèves" for 25.
      // Without students (ModeEleves 0) the rows are the classes or groups themselves and the
      // title names their kind.
      const std::size_t n = ordre_.size();
      texte = d_.ModeEleves == 0 ? TexteEcranVersBase(d_.GenreListe == GENRE_RESULTAT_GROUPES
                                                      ? TexteResultat("EcnAffResultatGroupeclasseMoyenneNomGroupe", "Groupe")
                                                      : TexteResultat("EcnAffResultatGroupeclasseMoyenneNomClasse", "Classe"))
              : n == 1 ? TexteEcranVersBase(TexteResultat("EcnAffResultatGroupeclasseMoyenne1Eleve", "1 \xC3\xA9l\xC3\xA8ve"))
                       : std::to_string(n) + " " + TexteEcranVersBase(TexteResultat("KorConstEleves", "\xC3\xA9l\xC3\xA8ves"));
    } else if (EstColonneFixeResultat(d_, nom, EColonneResultat::MoyenneGenerale) && !EstAnneeDetailleeResultat() &&
               DonnerNombreColonnesServices() < d_.Services.Lignes.size() && !AvecEntetesResultat(d_)) {
      // The general average is titled as partial when fewer columns are shown than the services
      // table has rows, for instance 8 out of 10. This branch must stay before the next one, which
      // would match the same column and give the usual title.
      texte = TexteEcranVersBase(TexteResultat("EcnAffResultatGroupeclasseMoyennePartielle", "Moy. P."));
    } else if (const EColonneResultat* c = ColonneFixeResultat(d_, nom)) {
      const TColonneFixeResultat f = DonnerColonneFixeResultat(*c);
      texte = TexteEcranVersBase(TexteResultat(f.Cle, f.Defaut));
    } else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom)) {
      texte = TitreColonneResultat(d_, *c);
    }
  }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    // Positions count from 1 in displayed order; one outside the rows leaves the text empty.
    if (position < 1 || position > ordre_.size()) return;
    const std::size_t ligne = ordre_[position - 1];
    const TypeLigneResultat& l = d_.Lignes[ligne];
    const std::vector<std::size_t> lignes = LignesDeLaLigneResultat(d_, ligne);
    const uint32_t decoupage = DonnerDecoupageClasseResultat(l.Classe);
    std::size_t place = 0;
    if (const EColonneResultat* fixe = ColonneFixeResultat(d_, nom)) {
      switch (*fixe) {
        case EColonneResultat::Nom:
          texte = LignesTexteResultat(lignes, [&](std::size_t i, std::size_t rang) -> std::string {
            // Below the first line the name column labels the periods. The number comes from the
            // row, not from the rank, as a missing period shifts the ranks.
            if (rang > 0) return LibellePeriodeResultat(d_, decoupage, d_.Lignes[i].Periode, false);
            // The choice between name, code and place counts only for students with the class
            // profile active, the same condition that shows CBTitreEleve. Elsewhere ChoixDuTitre
            // may still hold 1 or 2 and is ignored.
            const bool choix = d_.ModeEleves != 0 && CrochetsResultats().ProfilClasseActif && CrochetsResultats().ProfilClasseActif();
            if (choix && f_.ChoixDuTitre == 1) return l.Code.Lire();
            if (choix && f_.ChoixDuTitre == 2) return std::to_string(PlaceMoyenneResultat(d_, ordre_, ligne));
            return l.Nom.Lire();
          });
          break;
        case EColonneResultat::Classe:
          if (TableClasse().Existe(l.Classe)) texte = CopieArticle<TArticleClasse>(TableClasse(), l.Classe).Nom.Lire();
          break;
        case EColonneResultat::DateDeNaissance:
          if (l.DateDeNaissance > 0) {
            const std::string date = DateCourteVersTexte(l.DateDeNaissance);  // dd/mm/yyyy
            // Drops the century to fit the narrow column: "05/09/2011" keeps "05/09/" and, from
            // index 8, "11", which gives "05/09/11". A text of another length is left whole.
            texte = date.size() == 10 ? date.substr(0, 6) + date.substr(8) : date;
          }
          break;
        case EColonneResultat::Redoublant: texte = l.Redoublant ? "R" : ""; break;
        case EColonneResultat::Absences: texte = NombreResultat(l.DemiJourneesAbsence); break;
        case EColonneResultat::Retards: texte = NombreResultat(l.Retards); break;
        case EColonneResultat::Rang: texte = NombreResultat(l.Rang); break;
        case EColonneResultat::MoyenneGenerale:
          texte = LignesTexteResultat(lignes, [&](std::size_t i, std::size_t rang) {
            const TypeLigneResultat& x = d_.Lignes[i];
            // In the annual detail the main line shows the average of the periods, as the average
            // over the services has its own column just after. The lines under it show each
            // period's general average.
            return NoteVersChaine(rang == 0 && EstAnneeDetailleeResultat() ? x.MoyenneDesPeriodes : x.MoyenneGenerale, false, true);
          });
          break;
        case EColonneResultat::MoyenneGeneraleServices: texte = NoteVersChaine(l.MoyenneGenerale, false, true); break;
        case EColonneResultat::MoyenneSimulee: texte = NoteVersChaine(l.MoyenneSimulee, false, true); break;
        case EColonneResultat::MoyenneZelmark: texte = NoteVersChaine(l.MoyenneZelmark, false, true); break;
      }
    } else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom, &place)) {
      texte = LignesTexteResultat(lignes, [&](std::size_t i, std::size_t) {
        // Each line reads its own row at the same column place; the parentheses follow the
        // service's option, which is the same for all the lines of the cell.
        return TexteValeurResultat(DonnerValeurResultat(i, place), c->OptionDuService != 0);
      });
    }
  }

 private:
  TFicheResultat& f_;
  TypeDonneesResultat& d_;
  std::vector<std::size_t>& ordre_;
};

// The kinds of the averages list's lines.
enum class ELigneMoyennesResultat { Moyenne, Mediane, Haute, Basse };

// The lines of the averages list: one per statistics option (the median, highest and lowest
// outside simulation), a single one while the periods are deployed.
std::vector<ELigneMoyennesResultat> LignesMoyennesResultat(const TypeDonneesResultat& d, uint8_t options) {
  // No rows, no averages: the list is then empty whatever the options say.
  if (d.Lignes.empty()) return {};
  // Deployed, the single line holds the average and the periods under it, whatever statistics are
  // ticked. Several rows of that height would not be told apart by ActualiserMoyennes, which gives
  // all rows one height.
  if (PeriodesDeployeesResultat() && !d.Simulation) return {ELigneMoyennesResultat::Moyenne};
  std::vector<ELigneMoyennesResultat> lignes;
  // In simulation only the average is left, and only if its option is ticked; with it off the list
  // has no line at all.
  if (options & StatMoyenne) lignes.push_back(ELigneMoyennesResultat::Moyenne);
  if (!d.Simulation) {
    if (options & StatMediane) lignes.push_back(ELigneMoyennesResultat::Mediane);
    if (options & StatHaute) lignes.push_back(ELigneMoyennesResultat::Haute);
    if (options & StatBasse) lignes.push_back(ELigneMoyennesResultat::Basse);
  }
  return lignes;
}

// The number of period lines of the averages list while deployed (0 otherwise).
uint32_t PeriodesMoyennesResultat(const TypeDonneesResultat& d) {
  if (!PeriodesDeployeesResultat() || d.Simulation || d.Lignes.empty()) return 0;
  // Takes away the main row: 4 rows for a student leave 3 period lines. The first row's class
  // speaks for the whole selection, so the classes are taken to share its division.
  return DonnerNombreLignesParEleve(d.Lignes.front().Classe) - 1;
}

// The averages list: the class average, the median, the highest and the lowest of each column.
// With `groupes`, the one line of the group averages of the group services.
class TGestionMoyennesResultat : public TGestionAffichageEnMemoire {
 public:
  // Takes the same column names as the students list, so that column n means the same thing in the
  // three lists. Two instances are made, told apart by the last argument, and neither owns the
  // data it reads.
  TGestionMoyennesResultat(const TFicheResultat& f, std::vector<std::string> colonnes, bool groupes)
      : TGestionAffichageEnMemoire(std::move(colonnes)), f_(f), d_(f.Donnees), groupes_(groupes) {}
  void CompterLignes() override {
    // The group averages take one line as soon as there are rows, even when no column has a group
    // average; whether that list shows is decided in ConstruireColonnes.
    NombreLignes = d_.Lignes.empty() ? 0 : groupes_ ? 1 : static_cast<int32_t>(LignesMoyennesResultat(d_, f_.OptionsStatistiques).size());
  }
  void DonnerTitreColonne(const std::string&, std::string& texte) override { texte.clear(); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (groupes_) {
      if (position != 1) return;
      if (EstColonneFixeResultat(d_, nom, EColonneResultat::Nom))
        texte = TexteEcranVersBase(TexteResultat("EcnAffResultatGroupeClasseMoyenneMoyenneGroupe", "Moyenne du groupe"));
      else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom))
        texte = TexteValeurResultat(c->MoyenneDuGroupe, c->OptionDuService != 0);
      return;
    }
    const std::vector<ELigneMoyennesResultat> lignes = LignesMoyennesResultat(d_, f_.OptionsStatistiques);
    if (position < 1 || position > lignes.size()) return;
    const ELigneMoyennesResultat genre = lignes[position - 1];
    // The enumeration's order is that of the tables below: average 0, median 1, highest 2, lowest
    // 3. A new kind must be added at the same place in every one of them.
    const std::size_t k = static_cast<std::size_t>(genre);
    // Only the average line can have periods under it; for the other kinds the count is 0 and
    // avecPeriodes writes a single line.
    const uint32_t periodes = genre == ELigneMoyennesResultat::Moyenne ? PeriodesMoyennesResultat(d_) : 0;
    const uint32_t decoupage = d_.Lignes.empty() ? 0 : DonnerDecoupageClasseResultat(d_.Lignes.front().Classe);
    // The first line, then one per period while deployed.
    const auto avecPeriodes = [&](const std::string& premiere, const auto& periode) {
      texte = premiere;
      // Periods count from 1 and the callbacks read index p - 1, so the cap of 3 keeps them
      // between 0 and 2 even if a class had more rows.
      for (uint32_t p = 1; p <= periodes && p <= 3; ++p) texte += "\n" + periode(p);
    };
    const bool annee = EstAnneeDetailleeResultat();
    if (EstColonneFixeResultat(d_, nom, EColonneResultat::Nom)) {
      static const char* const cles[4][2] = {{"EcnAffResultatGroupeClasseMoyenneMoyenneClasse", "Moyenne de la classe"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteMediane", "Note m\xC3\xA9" "diane :"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteHaute", "Note la plus haute :"},
                                             {"EcnAffResultatGroupeClasseMoyenneNoteBasse", "Note la plus basse :"}};
      avecPeriodes(TexteEcranVersBase(TexteResultat(cles[k][0], cles[k][1])),
                   [&](uint32_t p) { return LibellePeriodeResultat(d_, decoupage, p, true); });
    } else if (EstColonneFixeResultat(d_, nom, EColonneResultat::MoyenneGenerale)) {
      // In the annual detail this column shows the figures drawn from the periods, to match the
      // students' main lines; otherwise it shows the plain general figures. The choice is made for
      // the four kinds at once, so the lines never mix the two sources.
      const TNote valeurs[4] = {annee ? d_.MoyenneDesPeriodesDeLaClasse : d_.MoyenneGeneraleDeLaClasse,
                                annee ? d_.MedianeAnnuelle : d_.NoteMediane, annee ? d_.PlusHauteAnnuelle : d_.NoteLaPlusHaute,
                                annee ? d_.PlusBasseAnnuelle : d_.NoteLaPlusBasse};
      avecPeriodes(NoteVersChaine(valeurs[k], false, true),
                   [&](uint32_t p) { return NoteVersChaine(d_.MoyennesGeneralesDesPeriodes[p - 1], false, true); });
    } else if (EstColonneFixeResultat(d_, nom, EColonneResultat::MoyenneGeneraleServices)) {
      // The plain general figures, which the previous column leaves aside in the annual detail.
      // One line only, as the periods have no value of this sort.
      const TNote valeurs[4] = {d_.MoyenneGeneraleDeLaClasse, d_.NoteMediane, d_.NoteLaPlusHaute, d_.NoteLaPlusBasse};
      texte = NoteVersChaine(valeurs[k], false, true);
    } else if (EstColonneFixeResultat(d_, nom, EColonneResultat::MoyenneSimulee)) {
      if (genre == ELigneMoyennesResultat::Moyenne) texte = NoteVersChaine(d_.MoyenneSimuleeDeLaClasse, false, true);
    } else if (EstColonneFixeResultat(d_, nom, EColonneResultat::MoyenneZelmark)) {
      if (genre == ELigneMoyennesResultat::Moyenne) texte = NoteVersChaine(d_.MoyenneZelmarkDeLaClasse, false, true);
    } else if (const TypeServiceResultat* c = ColonneServiceResultat(d_, nom)) {
      const TNote valeurs[4] = {c->MoyenneDeClasse, c->NoteMediane, c->NoteLaPlusHaute, c->NoteLaPlusBasse};
      const bool facultatif = c->OptionDuService != 0;
      avecPeriodes(TexteValeurResultat(valeurs[k], facultatif),
                   [&](uint32_t p) { return TexteValeurResultat(c->MoyennesDesPeriodes[p - 1], facultatif); });
    }
  }

 private:
  const TFicheResultat& f_;
  const TypeDonneesResultat& d_;
  bool groupes_;
};

// The names are also the positions: "1" to "n" are turned back into numbers by ColonneFixeResultat
// and ColonneServiceResultat. The saved sort column is such a name too, so it means another column
// when the leading ones change.
std::vector<std::string> NomsColonnesResultat(std::size_t n) {
  std::vector<std::string> noms;
  for (std::size_t i = 1; i <= n; ++i) noms.push_back(std::to_string(i));
  return noms;
}

// The repeater's picture: a small red "R" in a rounded frame, drawn once.
TImageList& ImageRedoublantResultat() {
  static std::unique_ptr<TImageList> image = ImagesDessinees(12, [](TCanvas& c) {
    c.Pen.Color = clMaroon;
    c.Brush.Color = 0xE0E0FF;
    c.RoundRect(0, 0, 12, 12, 4, 4);
    c.Pen.Color = clRed;
    c.Pen.Width = 2;
    c.MoveTo(4, 9);
    c.LineTo(4, 3);
    c.LineTo(7, 3);
    c.LineTo(8, 5);
    c.LineTo(7, 6);
    c.LineTo(4, 6);
    c.MoveTo(6, 6);
    c.LineTo(9, 9);
  });
  return *image;
}

// The deploy button's arrows.
TBitmap FlecheDeploiementResultat(bool haut) {
  return GlyphesRessource(haut ? "DBFLECHEHAUT" : "DBFLECHEBAS", 12, 12, clNavy, [haut](TCanvas& c, int32_t x, TColor) {
    if (haut) c.Polygon({{x + 1, 8}, {x + 10, 8}, {x + 5, 3}});
    else c.Polygon({{x + 1, 3}, {x + 10, 3}, {x + 5, 8}});
  });
}

// The grid columns of a report-card block: the first and the last of the columns around `col`
// whose service rows share its block and grouping.
std::pair<int32_t, int32_t> BlocColonnesResultat(const TypeDonneesResultat& d, int32_t col) {
  // Grid columns count from 0 and names from 1. Leading columns and columns past the last give
  // null, which stops both loops below at the ends of the services.
  const auto bloc = [&](int32_t c) -> const TypeServiceResultat* {
    return ColonneServiceResultat(d, std::to_string(c + 1));
  };
  // The caller must pass a service column, since the loops read the block of this row without a
  // further test. With blocks A, A, B, B in columns 3 to 6, column 4 gives {3, 4} and column 5
  // gives {5, 6}.
  const TypeServiceResultat* s = bloc(col);
  int32_t premier = col, dernier = col;
  while (premier > 0 && bloc(premier - 1) && bloc(premier - 1)->NumeroDeBloc == s->NumeroDeBloc &&
         bloc(premier - 1)->PositionRegroupement == s->PositionRegroupement)
    --premier;
  while (bloc(dernier + 1) && bloc(dernier + 1)->NumeroDeBloc == s->NumeroDeBloc &&
         bloc(dernier + 1)->PositionRegroupement == s->PositionRegroupement)
    ++dernier;
  return {premier, dernier};
}

// A text in a rectangle, shortened with "." to its width.
void TexteTronqueResultat(TCanvas& canvas, const TRect& r, std::string texte, uint16_t flags) {
  // Measures with the canvas's current font, so size and style must be set before the call. The 4
  // pixels are the margins of 2 on each side used by the drawing just below.
  TBCEcrireTexte::TronquerTexte(texte, &canvas, r.Width() - 4, ".");
  DessinerTexteCelluleTransparent(canvas, r, 2, 2, texte, static_cast<uint16_t>(DT_SINGLELINE | flags));
}

// The division of the class shown, as the annual detail's first general-average column titles it.
std::string DivisionAnnuelleResultat(const TypeDonneesResultat& d) {
  std::string division;
  // With no rows the division asked for is 0. The label comes in the base's encoding and is turned
  // into screen text, as both callers draw or measure it directly.
  DonnerLibelleTypeDecoupage(static_cast<uint8_t>(d.Lignes.empty() ? 0 : DonnerDecoupageClasseResultat(d.Lignes.front().Classe)),
                             division);
  return TexteBaseVersEcran(division);
}

// The title cells of the students list.
void PeindreTitreResultat(const TypeDonneesResultat& d, TGestionAffichageListe& g, TLumStringList& l, const std::string& nom,
                          int32_t col, int32_t row, const TRect& r) {
  TCanvas& canvas = l.Canvas();
  // Title rows go from 0 to this one: two rows in the usual layout, three with grouping headers.
  const int32_t derniere = l.FixedRows() - 1;
  // Draws one part of a title that spans several cells. The grid paints cell by cell, so each cell
  // of the span runs the same drawing over the span's whole rectangle; the callback must therefore
  // place things from the rectangle it receives and not from the cell.
  const auto sur = [&](int32_t col0, int32_t col1, int32_t row0, int32_t row1, const std::function<void(const TRect&)>& f,
                       bool depuisDebut = false) {
    PeindreSurEtendue(canvas, r, EtendueCellules(l, col, row, r, col0, col1, row0, row1), f, depuisDebut);
  };
  std::string titre;
  if (const EColonneResultat* fixe = ColonneFixeResultat(d, nom)) {
    // Tells whether the two annual columns stand side by side. ConstruireColonnes adds the
    // services average right after the general one, which is what lets col - 1 stand for the first
    // of them below.
    const bool annee = std::find(d.ColonnesFixes.begin(), d.ColonnesFixes.end(), EColonneResultat::MoyenneGeneraleServices) !=
                       d.ColonnesFixes.end();
    canvas.Brush.Color = l.FixedColor();
    if (annee && (*fixe == EColonneResultat::MoyenneGenerale || *fixe == EColonneResultat::MoyenneGeneraleServices)) {
      // One title over both columns, then the division over the first and "Services" over the second.
      const int32_t premiere = *fixe == EColonneResultat::MoyenneGenerale ? col : col - 1;
      // The shared title is centred over both columns, wider than either: the second cell draws
      // it from the first's start, so that it shows whole.
      if (row < derniere) {
        sur(premiere, premiere + 1, 0, derniere - 1, [&](const TRect& e) {
          DessinerTexteCellule(canvas, e, 2, 2, TexteResultat("EcnAffResultatGroupeClasseMoyenneMoyGen", "Moy. g\xC3\xA9n\xC3\xA9rale"),
                               DT_SINGLELINE | DT_CENTER);
        }, col > premiere);
        return;
      }
      // The last row names each column apart, in size 7. ConstruireColonnes measures the division
      // in that same size to set the first column's width, so the two sizes go together.
      canvas.Font.SetSize(7);
      const std::string division = *fixe == EColonneResultat::MoyenneGenerale
                                       ? DivisionAnnuelleResultat(d)
                                       : TexteResultat("EcnAffResultatGroupeClasseMoyenneServices", "Services");
      DessinerTexteCellule(canvas, r, 2, 2, division, DT_SINGLELINE | DT_CENTER);
      return;
    }
    // Any other leading column: one cell over every title row.
    g.DonnerTitreColonne(nom, titre);
    titre = TexteBaseVersEcran(titre);
    if (EstColonneOptionnelleResultat(*fixe)) canvas.Font.SetSize(7);
    // The name's title is written from the left, the other leading ones are centred.
    sur(col, col, 0, derniere, [&](const TRect& e) {
      DessinerTexteCellule(canvas, e, 3, 2, titre, static_cast<uint16_t>(DT_SINGLELINE | (col > 0 ? DT_CENTER : DT_LEFT)));
    });
    return;
  }
  const TypeServiceResultat* c = ColonneServiceResultat(d, nom);
  if (c == nullptr) return;
  titre = TexteBaseVersEcran(TitreColonneResultat(d, *c));
  canvas.Font.SetSize(8);
  if (d.Services.ParFamille) {
    // One cell on the family's colour, inset by 2 pixels.
    const TColor couleur = TableMetaMatiere().Existe(c->Famille)
                               ? static_cast<TColor>(CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), c->Famille).Couleur)
                               : clWhite;
    sur(col, col, 0, derniere, [&](const TRect& e) {
      // The whole span is painted white first, as the coloured inset leaves a border around it.
      // The text takes a colour that contrasts with the family's, which can be light or dark.
      canvas.Brush.Color = clWhite;
      canvas.FillRect(e);
      const TRect dedans = PeindreEncart(canvas, e, 2, couleur, true);
      canvas.Font.Color = DonnerCouleurTexteContrastee(couleur);
      TexteTronqueResultat(canvas, dedans, titre, DT_CENTER | DT_VCENTER);
    });
    return;
  }
  const bool entetes = AvecEntetesResultat(d);
  canvas.Font.Color = clBlack;
  if (entetes && row == 0) {
    // The block's grouping name over its columns; white outside groupings.
    if (c->PositionRegroupement == 0) {
      // A column outside any grouping has nothing to say in this row, but it must still be
      // painted, since the list leaves all its title cells to this code.
      canvas.Brush.Color = clWhite;
      canvas.FillRect(r);
      return;
    }
    // Each column of the block computes the same limits, so the name is centred over the block
    // whichever of its cells is repainted.
    const auto [premier, dernier] = BlocColonnesResultat(d, col);
    const std::string groupe =
        CrochetsResultats().NomRegroupement ? TexteBaseVersEcran(CrochetsResultats().NomRegroupement(c->PositionRegroupement)) : "";
    sur(premier, dernier, 0, 0, [&](const TRect& e) {
      canvas.Brush.Color = clBtnFace;
      canvas.FillRect(e);
      canvas.Font.Style = fsBold;
      TexteTronqueResultat(canvas, e, groupe, DT_CENTER);
    });
    return;
  }
  if (entetes && c->EnteteDeRegroupement) {
    // "MOY" over the grouping's name, over the lower rows.
    const std::string groupe =
        CrochetsResultats().NomRegroupement ? TexteBaseVersEcran(CrochetsResultats().NomRegroupement(c->PositionRegroupement)) : "";
    sur(col, col, 1, derniere, [&](const TRect& e) {
      canvas.Brush.Color = clWhite;
      canvas.FillRect(e);
      // Two lines in the room of the lower title rows: "MOY" in bold, then the grouping's name in
      // size 7, the size for which ConstruireColonnes measures it. Without the hook the second
      // line is empty.
      PeindreDeuxLignes(e, [&](const TRect& ligne, int32_t rang) {
        canvas.Font.Style = rang == 0 ? TFontStyles(fsBold) : TFontStyles(0);
        if (rang == 1) canvas.Font.SetSize(7);
        TexteTronqueResultat(canvas, ligne, rang == 0 ? titre : groupe, DT_CENTER);
      });
    });
    return;
  }
  // With grouping headers row 0 is the grouping, row 1 the label and row 2 the coefficient;
  // without them row 0 is the label and row 1 the coefficient. Whatever is left after this test is
  // therefore the coefficient row.
  const bool ligneLibelle = row == (entetes ? 1 : 0);
  if (ligneLibelle) {
    canvas.Brush.Color = clWhite;
    canvas.FillRect(r);
    // Italic marks a sub-subject. Bold marks a main service, only outside simulation and while
    // sub-services are shown, when there is something to set it apart from.
    canvas.Font.Style = c->PositionSousMatiere != 0                              ? TFontStyles(fsItalic)
                        : c->Principal && !d.Simulation && d.Services.AvecSousServices ? TFontStyles(fsBold)
                                                                                   : TFontStyles(0);
    TexteTronqueResultat(canvas, r, titre, DT_CENTER);
    if (!entetes) {
      canvas.Pen.Color = clWhite;
      canvas.Pen.Width = 1;
      canvas.MoveTo(r.Left, r.Top);
      canvas.LineTo(r.Right, r.Top);
    }
    return;
  }
  // The coefficient row.
  canvas.Brush.Color = clWhite;
  canvas.FillRect(r);
  // The cell is already painted white at this point, so the row stays but is blank when
  // coefficients are not to be shown.
  if (!AvecCoefficientsResultat(d)) return;
  const TColor couleur = static_cast<TColor>(DonnerCouleurMatiereService(c->Service));
  // A service's coefficient on its subject's colour; a sub-subject's in a frame of it.
  const TRect dedans = PeindreEncart(canvas, r, 2, couleur, c->PositionSousMatiere == 0);
  // Only a service has the filled background that calls for a contrasting text; a sub-subject's
  // frame leaves the inside white, so the black set earlier holds.
  if (c->PositionSousMatiere == 0) canvas.Font.Color = DonnerCouleurTexteContrastee(couleur);
  canvas.Font.Style = c->PositionSousMatiere != 0 ? TFontStyles(fsItalic) : TFontStyles(0);
  DessinerTexteCelluleTransparent(canvas, dedans, 1, 1, CoefficientColonneResultat(d, *c, "#"), DT_SINGLELINE | DT_CENTER);
}

// The black lines of the report-card blocks (left of a grouping header, right of a block's last
// column), in the titles and the cells of both lists.
void LignesBlocsResultat(const TypeDonneesResultat& d, TCanvas& canvas, int32_t col, const TRect& r) {
  if (!AvecEntetesResultat(d)) return;
  std::size_t place = 0;
  // The place is needed further down, so this asks for it along with the row. Leading columns give
  // null and get no line.
  const TypeServiceResultat* c = ColonneServiceResultat(d, std::to_string(col + 1), &place);
  if (c == nullptr) return;
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = 1;
  if (c->EnteteDeRegroupement) {
    canvas.MoveTo(r.Left, r.Top);
    canvas.LineTo(r.Left, r.Bottom);
  }
  // EstFinDeRegroupement takes a position in the order of key 2, not a displayed one, so the
  // column is carried over through its row: place 2 gives, say, row 7, and if row 7 stands at
  // position 4 of cle2, position 4 is tested.
  const std::vector<std::size_t> ordre = DonnerOrdreServicesResultat();
  const std::vector<std::size_t> cle2 = DonnerOrdreServicesResultatSelonCle(2);
  const auto it = std::find(cle2.begin(), cle2.end(), ordre[place]);
  if (it != cle2.end() && EstFinDeRegroupement(static_cast<std::size_t>(it - cle2.begin()))) {
    // The last pixel inside the cell; at r.Right the line would fall into the next column.
    canvas.MoveTo(r.Right - 1, r.Top);
    canvas.LineTo(r.Right - 1, r.Bottom);
  }
}

// The screen's fixed columns held still in a list. A list keeps one column that scrolls: with no
// service column (a class or a group with no service) every column is one of the screen's fixed
// columns, and all but the last stay still; their cells are drawn alike either way.
void FixerColonnesResultat(TLumStringList& liste, std::size_t fixes) {
  if (liste.ColCount() < 1) return;
  // With 3 leading columns and 5 services, the smaller of 3 and 7 keeps the three still; with 3
  // and no service, the smaller of 3 and 2 leaves the third one to scroll.
  liste.SetFixedCols(std::min<int32_t>(static_cast<int32_t>(fixes), liste.ColCount() - 1));
}

}  // namespace

void EnregistrerFicheAffichageResultatGroupeClasseMoyenne() {
  EnregistrerDescriptionFiche("FicheAffichageResultatGroupeClasseMoyenne", DescriptionResultatGrille(),
                              GestionnairesResultatGrille());
}

TFicheAffichageResultatGroupeClasseMoyenne::TFicheAffichageResultatGroupeClasseMoyenne(TComponent* AOwner)
    : TForm(AOwner) {
  // Creates the controls, so it comes before every ControleFiche below, which look them up by name
  // and type.
  ConstruireFiche(*this, DescriptionResultatGrille(), GestionnairesResultatGrille());
  // Its main panel fills the form (a display area takes it when it docks there).
  ReplacerPile(*this, *this);
  PanelTitre = &ControleFiche<TPanel>(*this, "PanelTitre");
  PanelBoutonsTitre = &ControleFiche<TPanel>(*this, "PanelBoutonsTitre");
  PanelGrilleNote = &ControleFiche<TPanel>(*this, "PanelGrilleNote");
  PanelAffichageMoyenne = &ControleFiche<TPanel>(*this, "PanelAffichageMoyenne");
  PanelTitreMoyenne = &ControleFiche<TPanel>(*this, "PanelTitreMoyenne");
  PanelMessageJeuNonStandard = &ControleFiche<TPanel>(*this, "PanelMessageJeuNonStandard");
  ListeEleves = &ControleFiche<TLumSortedStringList>(*this, "ListeEleves");
  ListeMoyennes = &ControleFiche<TLumStringList>(*this, "ListeMoyennes");
  ListeMoyennesDesGroupes = &ControleFiche<TLumStringList>(*this, "ListeMoyennesDesGroupes");
  CmdOptionSousService = &ControleFiche<TLumSpeedButton>(*this, "CmdOptionSousService");
  BtnDeploiement = &ControleFiche<TLumSpeedButton>(*this, "BtnDeploiement");
  BtnParam = &ControleFiche<TLumSpeedButton>(*this, "BtnParam");
  CBTitreEleve = &ControleFiche<TComboBox>(*this, "CBTitreEleve");
  GroupBoxArrondi = &ControleFiche<TGroupBox>(*this, "GroupBoxArrondi");
  MenuParametres = &ControleFiche<TPopupMenu>(*this, "MenuParametres");
  // The order of these items is the meaning of ChoixDuTitre: 0 the name, 1 the code, 2 the place.
  // CBTitreEleveChange stores the index as it is.
  for (const auto& [cle, defaut] : {std::pair{"EcnAffResultatGroupeClasseMoyenneTitreNom", "Nom"},
                                    {"EcnAffResultatGroupeClasseMoyenneTitreCode", "Code"},
                                    {"EcnAffResultatGroupeClasseMoyenneTitreClassement", "Classement"}})
    CBTitreEleve->Items().Add(TexteResultat(cle, defaut));
  CBTitreEleve->SetItemIndex(0);
  // The students list paints every cell itself: its merged title cells take no 3D line between
  // their rows.
  ListeEleves->Liste()->DefaulTLumDrawing = false;
  // The lists' pictures and lines beyond their text columns.
  ListeEleves->OnDrawCell = [this](TComponent*, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    TLumStringList& l = *ListeEleves->Liste();
    TCanvas& canvas = l.Canvas();
    LignesBlocsResultat(Donnees, canvas, col, r);
    // A selected row gets a black line along its top and its bottom edge. Title rows are left out
    // by the first test.
    if (row >= l.FixedRows() && l.EstLigneSelectionnee(row)) {
      canvas.Pen.Color = clBlack;
      canvas.Pen.Width = 1;
      canvas.MoveTo(r.Left, r.Top);
      canvas.LineTo(r.Right, r.Top);
      canvas.MoveTo(r.Left, r.Bottom - 1);
      canvas.LineTo(r.Right, r.Bottom - 1);
    }
  };
  // The list's pointer is captured by value, since the loop variable is gone when the handlers
  // run.
  for (TLumStringList* l : {ListeMoyennes, ListeMoyennesDesGroupes})
    l->OnDrawCell = [this, l](TLumCustomAbstractList*, int32_t col, int32_t, TRect& r, TListLumDrawState) {
      LignesBlocsResultat(Donnees, l->Canvas(), col, r);
    };
  DonneesResultat = &Donnees;
  ContexteServicesResultat = &Donnees.Services;
  FicheAffichageResultatGroupeClasseMoyenne = this;
  // A first pass with no selection, so that a new window opens on the "select a class" title with
  // its grid hidden rather than on lists without columns.
  ActualiserResultats(GENRE_RESULTAT_CLASSES, {}, false);
}

TFicheAffichageResultatGroupeClasseMoyenne::~TFicheAffichageResultatGroupeClasseMoyenne() {
  // The columns go first: their drawing callbacks refer to this window, its data and its managers,
  // and must not be called once these are being destroyed.
  ListeEleves->Liste()->SupprimerColonnes();
  ListeMoyennes->SupprimerColonnes();
  ListeMoyennesDesGroupes->SupprimerColonnes();
  ViderResultats();
  // Each global pointer is cleared only if it still names this window or its data, so that
  // destroying one window does not cut off another that has taken its place.
  if (DonneesResultat == &Donnees) DonneesResultat = nullptr;
  if (ContexteServicesResultat == &Donnees.Services) ContexteServicesResultat = nullptr;
  if (FicheAffichageResultatGroupeClasseMoyenne == this) FicheAffichageResultatGroupeClasseMoyenne = nullptr;
}

// As wide as its shown buttons and message; its right edge under the students list's, but not
// over the title's text and not past the strip.
TRect TFicheAffichageResultatGroupeClasseMoyenne::PlacerBoutonsTitre() {
  int32_t largeur = 0;
  // Hidden buttons take no width, so the panel must be placed again after any change of
  // visibility; ActualiserResultats ends with ReplacerControles for that reason.
  for (int i = 0; i < PanelBoutonsTitre->ControlCount(); ++i)
    if (PanelBoutonsTitre->Controls(i)->Visible()) largeur += PanelBoutonsTitre->Controls(i)->Width();
  const int32_t bande = PanelTitre->ClientWidth();
  int32_t droite = bande;
  if (PanelGrilleNote->Visible() && ListeEleves->Width() > 0) {
    // The bitmap serves only to measure the caption in the title's own font; nothing is drawn on
    // it.
    TBitmap mesure(1, 1);
    mesure.Canvas().Font = PanelTitre->Font();
    const int32_t texte = mesure.Canvas().TextWidth(PanelTitre->Caption()) + 8;   // the caption starts at the left edge
    // Example: a list ending at 500, a caption of 120 + 8 pixels, buttons of 78 and a strip of 700
    // give a right edge of 500 and a panel from 422 to 500. With a list ending at 150 the edge
    // would be 128 + 78 = 206, just after the caption.
    droite = std::clamp(PanelGrilleNote->Left() + ListeEleves->Left() + ListeEleves->Width(), texte + largeur, bande);
  }
  return Rect(std::max(0, droite - largeur), 0, droite, PanelTitre->ClientHeight());
}

TCheckBox* TFicheAffichageResultatGroupeClasseMoyenne::CaseArrondi(uint8_t mode) const {
  for (const TCaseArrondiResultat& c : CASES_ARRONDI_RESULTAT)
    if (c.Mode == mode) return &ControleFiche<TCheckBox>(*const_cast<TFicheResultat*>(this), c.Nom);
  // A mode outside the table gives null. ActualiserArrondis uses the result untested because it
  // goes through that same table.
  return nullptr;
}

void TFicheAffichageResultatGroupeClasseMoyenne::ActualiserResultats(uint8_t genre, const std::vector<uint32_t>& selection,
                                                                     bool simulation) {
  // Set again at every refresh, not just in the constructor: the computing functions called from
  // here are not given the data, and another window may have set these pointers to its own.
  DonneesResultat = &Donnees;
  ContexteServicesResultat = &Donnees.Services;
  selection_ = selection;
  Donnees.GenreListe = genre;
  Donnees.Simulation = simulation;
  const bool groupes = genre == GENRE_RESULTAT_GROUPES;
  // One class or group: the docked period selector follows its division (a group's, that of its
  // students' classes over the period) before the results are read for the period it shows.
  if (selection.size() == 1 && PanneauPeriodeAffiche) {
    // The result 0 leaves the selector alone. The 4 of a group whose classes differ is not 0, so
    // it is passed on as a division like the others. This must come before CalculerResultats, as
    // changing the division can change the selected period.
    const uint8_t decoupage = DecoupageSelectionResultat(groupes, selection[0]);
    if (decoupage != 0 && decoupage != SelectionPeriodeEcrans().Decoupage) ChangerDecoupagePeriode(decoupage);
  }
  CalculerResultats(selection, false);
  // An unset hook counts as "profile not active", which hides the deploy button, the title combo,
  // the rounding box and the message.
  const bool profil = CrochetsResultats().ProfilClasseActif && CrochetsResultats().ProfilClasseActif();
  CmdOptionSousService->SetVisible(!simulation);
  CmdOptionSousService->Hint =
      Donnees.Services.AvecSousServices
          ? TexteResultat("EcnAffResultatGroupeClasseMoyenneEnleverSousService", "Enlever les sous-services")
      : Donnees.Services.ControleBulletin
          ? TexteResultat("EcnAffResultatGroupeClasseMoyenneAffSousServiceBulletin", "Afficher les sous-services du bulletin")
          : TexteResultat("EcnAffResultatGroupeClasseMoyenneAffSousService", "Afficher les sous-services");
  if (selection.empty()) {
    PanelTitre->SetCaption(groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneSelectionnerGroupe", "S\xC3\xA9lectionnez un groupe")
                                   : TexteResultat("EcnAffResultatGroupeclasseMoyenneSelectionnerClasse", "S\xC3\xA9lectionnez une classe"));
    // Hiding the grid's panel also hides the title combo and the rounding box, which are its
    // children. The method then returns without touching the columns, so the lists keep their
    // former ones, unseen, until the next selection.
    PanelGrilleNote->SetVisible(false);
    PanelAffichageMoyenne->SetVisible(false);
    CmdOptionSousService->SetEnabled(false);
    BtnParam->SetEnabled(false);
    BtnDeploiement->SetVisible(false);
    PanelMessageJeuNonStandard->SetVisible(false);
    ReplacerControles(*this);
    return;
  }
  CmdOptionSousService->SetEnabled(true);
  BtnParam->SetEnabled(true);
  // The deploy button: one class of the profile panel with the year selected.
  const bool deployable = profil && !groupes && selection.size() == 1 && GenreSelectionPeriode() <= 1;
  // A kind of period selection of 0 or 1 stands for the year here; ConstruireColonnes uses the
  // opposite test, above 1, for the group averages, so the two are not offered together.
  BtnDeploiement->SetVisible(deployable);
  if (deployable) {
    const bool deployees = CrochetsResultats().PeriodesDeployees && CrochetsResultats().PeriodesDeployees();
    // The arrow points up while the periods are deployed, when a click folds them, and down
    // otherwise. The hint follows the same state.
    BtnDeploiement->SetGlyph(FlecheDeploiementResultat(deployees));
    BtnDeploiement->Hint = deployees ? TexteResultat("EcnAffResultatGroupeclasseMoyennePasDeployerPeriodes", "Ne pas d\xC3\xA9ployer les p\xC3\xA9riodes")
                                     : TexteResultat("EcnAffResultatGroupeclasseMoyenneDeployerPeriodes", "D\xC3\xA9ployer les p\xC3\xA9riodes");
  }
  if (selection.size() == 1) {
    const std::string nom = groupes ? std::string(CopieArticle<TArticleGroupe>(TableGroupe(), selection[0]).Nom.Lire())
                                    : std::string(CopieArticle<TArticleClasse>(TableClasse(), selection[0]).Nom.Lire());
    const std::string titre =
        simulation ? (groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneSimulationZelmarksGroupe", "Simulation avec Zelmarks du groupe ")
                              : TexteResultat("EcnAffResultatGroupeclasseMoyenneSimulationAvecZelmarks", "Simulation avec Zelmarks de la classe "))
                   : (groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneElevesDuGroupe", "\xC3\x89l\xC3\xA8ves du groupe ")
                              : TexteResultat("EcnAffResultatGroupeclasseMoyenneElevesDeClasse", "\xC3\x89l\xC3\xA8ves de la classe "));
    PanelTitre->SetCaption(titre + TexteBaseVersEcran(nom));
  } else {
    PanelTitre->SetCaption((groupes ? TexteResultat("EcnAffResultatGroupeclasseMoyenneGroupesSelect", "Groupes s\xC3\xA9lectionn\xC3\xA9s")
                                    : TexteResultat("EcnAffResultatGroupeclasseMoyenneClassesSelect", "Classes s\xC3\xA9lectionn\xC3\xA9" "es")) +
                           " ");
  }
  PanelTitreMoyenne->SetCaption(
      (EnteteDeTitre ? (groupes ? TexteResultat("EcnAffResultatGroupeClasseMoyenneDuGroupe", "Moyennes du groupe")
                                : TexteResultat("EcnAffResultatGroupeClasseMoyenneDeLaClasse", "Moyennes de la classe"))
                     : (groupes ? TexteResultat("EcnAffResultatGroupeClasseMoyenneGroupes", "Moyennes des groupes")
                                : TexteResultat("EcnAffResultatGroupeClasseMoyenneDesClasses", "Moyennes des classes"))) +
      " ");
  // Needs the rows computed above and the new selection_, from which it decides the leading
  // columns.
  ConstruireColonnes();
  PanelMessageJeuNonStandard->SetVisible(
      profil && std::any_of(Donnees.Lignes.begin(), Donnees.Lignes.end(),
                            [](const TypeLigneResultat& l) { return l.JeuDeCoefficientsPropre != 0; }));
  CBTitreEleve->SetVisible(profil && Donnees.ModeEleves != 0);
  ActualiserArrondis();
  const bool lignes = !Donnees.Lignes.empty();
  PanelGrilleNote->SetVisible(lignes);
  // The averages list needs both rows and service columns; without services ConstruireColonnes
  // gives the students list its own horizontal bar instead.
  PanelAffichageMoyenne->SetVisible(lignes && DonnerNombreColonnesServices() > 0);
  // Last among the layout steps: the places depend on the captions, the widths of the columns and
  // the visibilities set before.
  ReplacerControles(*this);
  if (simulation && CrochetActualiserGraphesResultats) CrochetActualiserGraphesResultats();
}

void TFicheAffichageResultatGroupeClasseMoyenne::ConstruireColonnes() {
  const std::size_t services = DonnerNombreColonnesServices();
  TLumStringList& eleves = *ListeEleves->Liste();
  // The old columns are taken off the three lists before the managers they draw from are replaced
  // further down; the other way round, a repaint could reach a destroyed manager.
  eleves.SupprimerColonnes();
  ListeMoyennes->SupprimerColonnes();
  ListeMoyennesDesGroupes->SupprimerColonnes();
  // The leading columns: the name, the class of a group's students, the optional columns of a
  // single class or group outside simulation, the general averages.
  const bool seul = Donnees.ModeEleves != 0 && selection_.size() == 1;
  const bool classes = Donnees.GenreListe == GENRE_RESULTAT_CLASSES;
  // Filled completely before any service column is looked up, since a service's name starts after
  // the size of this vector. The order of the additions is the order on the screen.
  Donnees.ColonnesFixes = {EColonneResultat::Nom};
  if (seul && !classes) Donnees.ColonnesFixes.push_back(EColonneResultat::Classe);
  if (seul && !Donnees.Simulation) {
    const std::pair<bool, EColonneResultat> optionnelles[] = {
        {AvecDateDeNaissance, EColonneResultat::DateDeNaissance}, {AvecRedoublant, EColonneResultat::Redoublant},
        {AvecAbsences, EColonneResultat::Absences}, {AvecRetards, EColonneResultat::Retards},
        {AvecRang, EColonneResultat::Rang}};
    for (const auto& [avec, colonne] : optionnelles)
      if (avec) Donnees.ColonnesFixes.push_back(colonne);
  }
  // Groups never get the general average column. For classes it depends on the coefficients being
  // shown and on the user's right to see the results of every selected class.
  if (classes && AvecCoefficientsResultat(Donnees) && UtilisateurVoitResultatsClasses(selection_)) {
    Donnees.ColonnesFixes.push_back(EColonneResultat::MoyenneGenerale);
    if (EstAnneeDetailleeResultat() && !Donnees.Simulation) Donnees.ColonnesFixes.push_back(EColonneResultat::MoyenneGeneraleServices);
  }
  if (Donnees.Simulation) {
    // These two are added whatever the kind of list, after the general average if there is one.
    Donnees.ColonnesFixes.push_back(EColonneResultat::MoyenneSimulee);
    Donnees.ColonnesFixes.push_back(EColonneResultat::MoyenneZelmark);
  }
  const std::size_t fixes = Donnees.ColonnesFixes.size();
  auto gestionEleves = std::make_unique<TGestionElevesResultat>(*this, ordre_, NomsColonnesResultat(fixes + services));
  // A reference kept before the move, because the callbacks below need the exact type. It is valid
  // as long as gestionEleves_ holds this manager, that is until the next ConstruireColonnes.
  TGestionElevesResultat& ge = *gestionEleves;
  gestionEleves_ = std::move(gestionEleves);
  gestionMoyennes_ = std::make_unique<TGestionMoyennesResultat>(*this, NomsColonnesResultat(fixes + services), false);
  gestionGroupes_ = std::make_unique<TGestionMoyennesResultat>(*this, NomsColonnesResultat(fixes + services), true);
  std::vector<TColonneTexte> colonnes;
  // A subject's column is as wide as its title in bold asks, up to three times the usual width
  // (a longer title is then shortened with a dot).
  TFont policeTitre = ListeEleves->Liste()->Font();
  // Measured in bold, the widest style a service title can take, so a title still fits when it
  // turns bold.
  policeTitre.SetSize(8);
  policeTitre.Style = fsBold;
  for (std::size_t i = 0; i < fixes + services; ++i) {
    TColonneTexte c{std::to_string(i + 1), LARGEUR_SERVICE_RESULTAT, "", ""};
    if (i < fixes) {
      c.Largeur = DonnerColonneFixeResultat(Donnees.ColonnesFixes[i]).Largeur;
      // In the annual detail the first general-average column shows the class's division under
      // the shared title, in small type, centred: as wide as that text with the cell's margins and
      // the room a centred text keeps on each side.
      if (Donnees.ColonnesFixes[i] == EColonneResultat::MoyenneGenerale && i + 1 < fixes &&
          Donnees.ColonnesFixes[i + 1] == EColonneResultat::MoyenneGeneraleServices) {
        TFont petite = policeTitre;
        petite.SetSize(7);
        petite.Style = 0;
        // The text's width, the cell's margin of 2 on both sides and 4 more: a division of 60
        // pixels asks for 68. The usual 53 remains the least.
        c.Largeur = std::max(c.Largeur, TBCRetaillageObjet::DonnerLargeurTexte(petite, DivisionAnnuelleResultat(Donnees)) + 2 * 2 + 4);
      }
    } else if (const TypeServiceResultat* s = ColonneServiceResultat(Donnees, c.Nom)) {
      // Goes through TitreColonneResultat, as the painting does, so the width is measured on the
      // very text that will be drawn.
      int32_t titre = TBCRetaillageObjet::DonnerLargeurTexte(policeTitre, TexteBaseVersEcran(TitreColonneResultat(Donnees, *s)));
      // A grouping's average column shows the grouping's name under its title, in small type.
      if (s->EnteteDeRegroupement && CrochetsResultats().NomRegroupement) {
        TFont petite = policeTitre;
        petite.SetSize(7);
        petite.Style = 0;
        titre = std::max(titre, TBCRetaillageObjet::DonnerLargeurTexte(
                                    petite, TexteBaseVersEcran(CrochetsResultats().NomRegroupement(s->PositionRegroupement))));
      }
      // With 12 pixels of room, a title of 20 gives 32 and is raised to 40, one of 70 gives 82,
      // and one of 130 gives 142 and is brought down to 120, where the painting shortens it.
      c.Largeur = std::clamp(titre + 12, LARGEUR_SERVICE_RESULTAT, 3 * LARGEUR_SERVICE_RESULTAT);
    }
    if (i > 0) c.AlignementTitre = c.AlignementCellule = DT_CENTER;
    colonnes.push_back(c);
  }
  // The callbacks capture d and ge by reference, which is right although both names are local:
  // they refer to the window's member and to the manager it owns, and these live on after the
  // method returns.
  TypeDonneesResultat& d = Donnees;
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) {
    canvas.Font.Color = clBlue;
    canvas.Font.SetSize(8);
    canvas.Font.Style = 0;
  };
  options.PeindreTitre = [&d, &ge](TLumStringList& l, const std::string& nom, int32_t col, int32_t row, const TRect& r) {
    PeindreTitreResultat(d, ge, l, nom, col, row, r);
  };
  // A local pointer, so unlike d and ge it has to be captured by value: a reference to it would
  // dangle as soon as this method ends.
  TLumSortedStringList* liste = ListeEleves;
  // Sets the background and the default font of the whole cell. PreparerLigne then adjusts the
  // font for each line in it, so what it leaves alone stays as chosen here.
  options.PreparerCellule = [this, &d, liste](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    if (position < 1 || position > ordre_.size()) return;
    const std::size_t ligne = ordre_[position - 1];
    const bool selectionnee = liste->Liste()->EstLigneDonneeSelectionnee(static_cast<int32_t>(position));
    canvas.Font.Color = clBlack;
    canvas.Font.Style = 0;
    canvas.Font.SetSize(8);
    std::size_t place = 0;
    if (const EColonneResultat* fixe = ColonneFixeResultat(d, colonne)) {
      canvas.Brush.Color = FOND_FIXE_RESULTAT;
      if (*fixe == EColonneResultat::Nom) {
        canvas.Brush.Color = clBtnFace;
        canvas.Font.Style = fsBold;
        canvas.Font.SetSize(9);
      }
      if (selectionnee) {
        canvas.Brush.Color = clActiveCaption;
        canvas.Font.Color = clWhite;
      }
      return;
    }
    if (ColonneServiceResultat(d, colonne, &place) == nullptr) return;
    // Three steps, the last one winning: white or the alternate colour on even positions, then
    // grey for an undefined value, then the selection's colour. With periods deployed, the grey
    // depends on the main row alone.
    canvas.Brush.Color = position % 2 == 0 && AvecAlternanceCouleur() ? static_cast<TColor>(ReglagesPreferences().CouleurAlternance) : clWhite;
    if (DonnerValeurResultat(ligne, place) == NOTE_NON_DEFINIE) canvas.Brush.Color = FOND_FIXE_RESULTAT;
    if (selectionnee) canvas.Brush.Color = clActiveCaption;
  };
  // Each line of a cell: its font and colour.
  options.PreparerLigne = [this, &d, liste](TCanvas& canvas, const std::string& colonne, uint32_t position, uint32_t rang) {
    if (position < 1 || position > ordre_.size()) return;
    // The same rows in the same order as the cell's text, so rank n here is the n-th line written
    // by DonnerTexteCelluleAPosition.
    const std::vector<std::size_t> lignes = LignesDeLaLigneResultat(d, ordre_[position - 1]);
    if (rang >= lignes.size()) return;
    const std::size_t ligne = lignes[rang];
    const TypeLigneResultat& l = d.Lignes[ligne];
    const bool selectionnee = liste->Liste()->EstLigneDonneeSelectionnee(static_cast<int32_t>(position));
    std::size_t place = 0;
    if (const EColonneResultat* fixe = ColonneFixeResultat(d, colonne)) {
      if (*fixe == EColonneResultat::Nom) {
        canvas.Font.Style = rang == 0 ? TFontStyles(fsBold) : TFontStyles(0);
        // The name column sets size and style but not the colour, so on a selected row the white
        // chosen by PreparerCellule remains.
        canvas.Font.SetSize(rang == 0 ? 9 : 8);
        return;
      }
      // On a selected row the leading columns keep the white text; the colours below would not
      // read on the selection's background.
      if (selectionnee) return;
      const bool annee = EstAnneeDetailleeResultat();
      canvas.Font.Style = rang == 0 ? TFontStyles(fsBold) : TFontStyles(0);
      canvas.Font.Color = clBlack;
      if (*fixe == EColonneResultat::MoyenneGenerale && rang == 0) {
        if (d.Simulation)
          canvas.Font.Color = static_cast<TColor>(DonnerCouleurEcartZelmark(l.MoyenneGenerale, l.MoyenneZelmark));
        else if (annee && l.PeriodesSuperieures)
          canvas.Font.Color = clBlue;
      } else if (*fixe == EColonneResultat::MoyenneGeneraleServices) {
        // The two annual averages share out the blue: the general one takes it when
        // PeriodesSuperieures is set, this one when it is not set and the two differ. When they
        // are equal and the flag is not set, both stay black.
        canvas.Font.Color = l.PeriodesSuperieures || l.MoyenneGenerale == l.MoyenneDesPeriodes ? clBlack : clBlue;
      } else if (*fixe != EColonneResultat::MoyenneGenerale && *fixe != EColonneResultat::MoyenneSimulee &&
                 *fixe != EColonneResultat::MoyenneZelmark) {
        canvas.Font.Style = 0;
      }
      return;
    }
    const TypeServiceResultat* s = ColonneServiceResultat(d, colonne, &place);
    if (s == nullptr) return;
    const TNote valeur = DonnerValeurResultat(ligne, place);
    canvas.Font.Color = selectionnee ? clWhite : clBlack;
    canvas.Font.Style = 0;
    if (d.Simulation) {
      // In simulation bold marks a simulated choice, and the other cells are coloured by their gap
      // from the Zelmark value. A selected row keeps white for both.
      if (EstChoixSimule(ligne, place))
        canvas.Font.Style = fsBold;
      else if (!selectionnee)
        canvas.Font.Color = static_cast<TColor>(DonnerCouleurEcartZelmark(valeur, DonnerValeurZelmarkResultat(ligne, place)));
    } else if (s->EnteteDeRegroupement) {
      canvas.Font.Style = fsBold;
    } else if (!d.Services.ParFamille) {
      const bool premiere = rang == 0;
      if (s->PositionSousMatiere != 0)
        canvas.Font.Style = premiere && lignes.size() > 1 ? TFontStyles(fsBold | fsItalic) : TFontStyles(fsItalic);
      else if (s->Principal && d.Services.AvecSousServices && premiere)
        canvas.Font.Style = fsBold;
    }
    // Comes last so that the grey of an optional subject up to 10.00 replaces any colour given
    // above, the simulation's included. White on a selected row is kept.
    if (s->OptionDuService && EstNoteReelle(valeur) && valeur <= NOTE_DIX_RESULTAT && !selectionnee)
      canvas.Font.Color = GRIS_FACULTATIF_RESULTAT;
  };
  // The repeater's picture, centred.
  options.DessinerCellule = [this, &d](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    // False leaves the cell to the usual text drawing. For the repeater's column the answer is
    // true even without a picture, otherwise the "R" that the manager gives as text would be drawn
    // too.
    if (!EstColonneFixeResultat(d, colonne, EColonneResultat::Redoublant)) return false;
    canvas.FillRect(r);
    if (position >= 1 && position <= ordre_.size() && d.Lignes[ordre_[position - 1]].Redoublant) {
      DessinerImageCentree(canvas, r, ImageRedoublantResultat(), 0, HAUTEUR_LIGNE_RESULTAT);
    }
    return true;
  };
  if (Donnees.Simulation) {
    options.Editeur = [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      // Set to false before any test: a cell here is toggled, not typed in, so no ordinary edit
      // follows on any path.
      continuer = false;
      // Grid rows include the titles: with two title rows, row 2 is position 2 - 2 + 1 = 1. A
      // request on a title gives 0 or less and is dropped.
      const int32_t position = row - l->FixedRows() + 1;
      std::size_t place = 0;
      if (position < 1 || static_cast<std::size_t>(position) > ordre_.size()) return;
      if (ColonneServiceResultat(Donnees, std::to_string(col + 1), &place) == nullptr) return;
      const std::size_t ligne = ordre_[static_cast<std::size_t>(position) - 1];
      // A cell with no real Zelmark value has nothing to switch to.
      if (!EstNoteReelle(DonnerValeurZelmarkResultat(ligne, place))) return;
      // The rows are only redrawn after the switch, not sorted again, so the edited student stays
      // under the cursor even when the sort column's values have changed.
      BasculerMoyenneSimulee(ligne, place);
      ActualiserMoyennes();
      ListeEleves->Liste()->Invalidate();
    };
  }
  eleves.SetFixedRows(1);
  DeclarerColonnesTexte(*ListeEleves, ge, colonnes, options);
  // An edit request (a double click) reaches the simulation's editor; never outside simulation.
  eleves.SetLumOptions(Donnees.Simulation ? eleves.LumOptions() | AvecModification : eleves.LumOptions() & ~AvecModification);
  FixerColonnesResultat(eleves, fixes);
  // The sort column back on its saved name ("1" when it is gone), the rows in its order.
  if (std::atoi(ColonneDeTri.c_str()) < 1 || static_cast<std::size_t>(std::atoi(ColonneDeTri.c_str())) > fixes + services)
    ColonneDeTri = "1";
  // An empty sort column in the manager makes Trier fall back on ColonneDeTri, the saved one just
  // checked.
  ge.ColonneTri1.clear();
  ListeEleves->DefinirColonneTri(1, ColonneDeTri);
  // Fills ordre_ for the new data; ActualiserLignesEleves must follow, as it takes the number of
  // rows and their heights from it.
  ge.Trier();
  ActualiserLignesEleves();
  TOptionsColonnesTexte moyennes;
  // The three preparing steps of the averages lists work as for the students: background and
  // default colour for the cell, then font and colour for each line.
  moyennes.PreparerCellule = [&d](TCanvas& canvas, const std::string& colonne, uint32_t) {
    const bool fixe = ColonneFixeResultat(d, colonne) != nullptr;
    canvas.Brush.Color = fixe ? FOND_MOYENNES_FIXES_RESULTAT : FOND_MOYENNES_RESULTAT;
    canvas.Font.Color = fixe ? clRed : clBlack;
    canvas.Font.Style = 0;
  };
  moyennes.PreparerLigne = [&d](TCanvas& canvas, const std::string& colonne, uint32_t position, uint32_t rang) {
    const bool premiere = position == 1 && rang == 0;
    if (const EColonneResultat* fixe = ColonneFixeResultat(d, colonne)) {
      canvas.Font.Style = premiere ? TFontStyles(fsBold) : TFontStyles(0);
      if (premiere && EstAnneeDetailleeResultat() && *fixe == EColonneResultat::MoyenneGenerale)
        canvas.Font.Color = d.PeriodesSuperieures ? clBlue : d.MoyenneDesPeriodesDeLaClasse == d.MoyenneGeneraleDeLaClasse ? clBlack : clRed;
      else if (premiere && *fixe == EColonneResultat::MoyenneGeneraleServices)
        canvas.Font.Color = d.PeriodesSuperieures ? clRed : d.MoyenneDesPeriodesDeLaClasse == d.MoyenneGeneraleDeLaClasse ? clBlack : clBlue;
      else
        canvas.Font.Color = *fixe == EColonneResultat::Nom ? clRed : clBlack;
      return;
    }
    const TypeServiceResultat* s = ColonneServiceResultat(d, colonne);
    if (s == nullptr) return;
    canvas.Font.Color = clBlack;
    // A grouping's average is bold on each line, a main service only on the first line of the
    // list.
    canvas.Font.Style = s->EnteteDeRegroupement || (s->Principal && premiere) ? TFontStyles(fsBold)
                        : s->PositionSousMatiere != 0                        ? TFontStyles(fsItalic)
                                                                             : TFontStyles(0);
    // Compares the column's class average with its simulated one; this overrides the black set
    // just above and has no effect on bold or italic.
    if (d.Simulation) canvas.Font.Color = static_cast<TColor>(DonnerCouleurEcartZelmark(s->MoyenneDeClasse, s->MoyenneSimulee));
  };
  // The three lists are given the same columns, hence the same widths, which keeps the figures
  // under their subjects. They also hold the same number of columns, as Synchroniser expects.
  DeclarerColonnesTexte(*ListeMoyennes, *gestionMoyennes_, colonnes, moyennes);
  ListeMoyennes->SetFixedRows(0);
  FixerColonnesResultat(*ListeMoyennes, fixes);
  DeclarerColonnesTexte(*ListeMoyennesDesGroupes, *gestionGroupes_, colonnes, moyennes);
  ListeMoyennesDesGroupes->SetFixedRows(0);
  FixerColonnesResultat(*ListeMoyennesDesGroupes, fixes);
  // The count comes before the rows are set from it. The group averages are filled here even if
  // their list is to stay hidden.
  gestionGroupes_->CompterLignes();
  ActualiserLignesTexte(*ListeMoyennesDesGroupes, *gestionGroupes_);
  // The group averages: for the classes of the profile panel outside the year, when a column is
  // a group service whose group spans several classes; the averages list then has no bar.
  const bool groupesVisibles = services > 0 && GenreSelectionPeriode() > 1 && Donnees.GenreListe == GENRE_RESULTAT_CLASSES &&
                               CrochetsResultats().ProfilClasseActif && CrochetsResultats().ProfilClasseActif() &&
                               ExisteServiceGroupeMultiClasses();
  ListeMoyennesDesGroupes->SetVisible(groupesVisibles);
  // When both lists show, the bar is left to the lower one so that it stands once, at the bottom.
  ListeMoyennes->SetScrollBars(groupesVisibles ? ssNone : ssHorizontal);
  // Without averages list the students list scrolls across by itself.
  eleves.SetScrollBars(services > 0 ? ssVertical : ssBoth);
  // The averages come last, when managers, columns and data are all in place; the simulation's
  // editor calls this same method alone after a switch.
  ActualiserMoyennes();
}

void TFicheAffichageResultatGroupeClasseMoyenne::ActualiserLignesEleves() {
  TLumStringList& eleves = *ListeEleves->Liste();
  // Two title rows, three with the report-card groupings; each data row as high as its lines.
  eleves.SetFixedRows(1);
  // The rows are set up with one title row first, and the true number of rows and titles is put in
  // afterwards.
  gestionEleves_->CompterLignes();
  ActualiserLignesTexte(eleves, *gestionEleves_);
  const int32_t titres = AvecEntetesResultat(Donnees) ? 3 : 2;
  // With grouping headers and 25 students, 3 + 25 = 28 rows. The number of rows is set before the
  // title rows are fixed, so that there is room for them.
  eleves.SetRowCount(titres + gestionEleves_->NombreLignes);
  eleves.SetFixedRows(titres);
  for (int32_t row = 0; row < eleves.RowCount(); ++row) {
    // Negative for the title rows, which count as one line. With three deployed periods a
    // student's row gets 4 x 18 = 72 pixels; each row is measured apart, as the number of lines
    // may differ.
    const int32_t position = row - titres;
    const std::size_t lignes =
        position >= 0 && static_cast<std::size_t>(position) < ordre_.size() ? LignesDeLaLigneResultat(Donnees, ordre_[static_cast<std::size_t>(position)]).size() : 1;
    eleves.DefinirHauteurLigne(row, static_cast<int32_t>(lignes) * HAUTEUR_LIGNE_RESULTAT);
  }
  eleves.InvaliderListe();
}

void TFicheAffichageResultatGroupeClasseMoyenne::ActualiserMoyennes() {
  // No manager yet before the first ConstruireColonnes: there is nothing to show.
  if (!gestionMoyennes_) return;
  gestionMoyennes_->CompterLignes();
  ActualiserLignesTexte(*ListeMoyennes, *gestionMoyennes_);
  // One height for the whole list: 18 pixels, or (1 + 3) x 18 = 72 with three periods deployed,
  // when the list has a single row.
  const int32_t hauteur = static_cast<int32_t>(1 + PeriodesMoyennesResultat(Donnees)) * HAUTEUR_LIGNE_RESULTAT;
  for (int32_t row = 0; row < ListeMoyennes->RowCount(); ++row) ListeMoyennes->DefinirHauteurLigne(row, hauteur);
  ListeMoyennes->Invalidate();
}

// The rounding box: for the classes of the profile panel when the general average shows; each box
// checked when every selected class rounds that way for the period, grey when some do.
void TFicheAffichageResultatGroupeClasseMoyenne::ActualiserArrondis() {
  const bool profil = CrochetsResultats().ProfilClasseActif && CrochetsResultats().ProfilClasseActif();
  const bool visible = profil && Donnees.GenreListe == GENRE_RESULTAT_CLASSES && !selection_.empty() &&
                       ParametresBase().AfficherMoyenneGenerale != 0 && UtilisateurVoitResultatsClasses(selection_);
  GroupBoxArrondi->SetVisible(visible);
  if (!visible) return;
  // 0 stands for the whole year, which the caption then names instead of a period.
  const uint32_t periode = PeriodeSelectionnee();
  const std::string texte = TexteResultat("EcnAffResultatGroupeClasseMoyenneParamMoyGene", "Arrondi de la moyenne g\xC3\xA9n\xC3\xA9rale");
  GroupBoxArrondi->SetCaption(periode != 0 ? " " + texte + " " + TexteBaseVersEcran(DonnerLibellePeriode(periode)) + " "
                                           : " " + texte + " " + TexteResultat("EcnAffResultatGroupeClasseMoyenne3Periodes", "de l'ann\xC3\xA9" "e") + " ");
  // Held while the states are set, so that a click event raised by SetState is ignored by
  // CheckBoxArrondiClick. Without it, showing the boxes could write roundings and start another
  // refresh.
  miseAJourArrondis_ = true;
  for (const TCaseArrondiResultat& c : CASES_ARRONDI_RESULTAT) {
    const std::size_t n = static_cast<std::size_t>(std::count_if(selection_.begin(), selection_.end(), [&](uint32_t classe) {
      return DonnerIndicateurPeriodeDeClasse(classe, periode) == c.Mode;
    }));
    // With three classes of which two have mode 2 and one has mode 5, boxes 2 and 5 are grey and
    // the others unchecked; with all three on mode 2, its box is checked.
    CaseArrondi(c.Mode)->SetState(n == 0 ? cbUnchecked : n == selection_.size() ? cbChecked : cbGrayed);
  }
  miseAJourArrondis_ = false;
}

void TFicheAffichageResultatGroupeClasseMoyenne::CheckBoxArrondiClick(TComponent* Sender) {
  auto* boite = dynamic_cast<TCheckBox*>(Sender);
  // Leaves early while ActualiserArrondis is setting the boxes, or when the sender is not a check
  // box.
  if (miseAJourArrondis_ || boite == nullptr) return;
  const uint8_t mode = static_cast<uint8_t>(boite->Tag);
  const uint32_t periode = PeriodeSelectionnee();
  // Checked: every selected class takes the mode; unchecked: the classes that had it take none.
  const bool coche = boite->State() == cbChecked;
  // Remembers a failure without stopping the loop: the other classes are still handled, and one
  // message is shown at the end however many failed.
  bool refus = false;
  {
    TTableDomaine::TPosition position(TableRelationPeriodeClasse());
    for (uint32_t classe : selection_) {
      // When a box is unchecked, a class that rounds another way keeps its rounding; it would be
      // set to none otherwise.
      if (!coche && DonnerIndicateurPeriodeDeClasse(classe, periode) != mode) continue;
      // A class may have no record for the period yet. It is then created and looked up again,
      // because the lines below read and change the table's current record.
      if (!RechercherRelationPeriodeClasse(classe, periode) &&
          !(CreerRelationPeriodeClasse(periode, classe) && RechercherRelationPeriodeClasse(classe, periode))) {
        refus = true;
        continue;
      }
      // Writes only when the value changes: mode when checking, 0 when unchecking. A class that
      // already has it is left alone.
      if (RelationPeriodeClasseCourante().Arrondi != (coche ? mode : 0) && !ModifierArrondiRelationPeriodeClasse(coche ? mode : 0))
        refus = true;
    }
  }
  if (refus)
    AfficherMessage(true, TexteEcranVersBase(TexteResultat("EcnAffResultatGroupeClasseMoyenneArrondiRefuse",
                                                       "L'arrondi n'a pas pu \xC3\xAAtre enregistr\xC3\xA9 pour toutes les classes.")),
                    "", 0, 0);
  // A copy, because ActualiserResultats takes its argument by reference and assigns selection_
  // itself.
  const std::vector<uint32_t> selection = selection_;
  // Computes the averages with the new roundings and sets the boxes again from the stored values,
  // so that after a refusal they show what was really kept.
  ActualiserResultats(Donnees.GenreListe, selection, Donnees.Simulation);
}

std::string TFicheAffichageResultatGroupeClasseMoyenne::TexteEleve(const std::string& colonne, uint32_t ligne) const {
  std::string t;
  // The line counts from 1 in displayed order. The text is that of the list, in the base's
  // encoding, with "\n" between deployed periods, and is empty before any column is built.
  if (gestionEleves_) gestionEleves_->DonnerTexteCelluleAPosition(colonne, ligne, t);
  return t;
}

std::string TFicheAffichageResultatGroupeClasseMoyenne::TexteMoyenne(const std::string& colonne, uint32_t ligne) const {
  std::string t;
  if (gestionMoyennes_) gestionMoyennes_->DonnerTexteCelluleAPosition(colonne, ligne, t);
  return t;
}

std::string TFicheAffichageResultatGroupeClasseMoyenne::TexteMoyenneGroupe(const std::string& colonne) const {
  std::string t;
  if (gestionGroupes_) gestionGroupes_->DonnerTexteCelluleAPosition(colonne, 1, t);
  return t;
}

std::string TFicheAffichageResultatGroupeClasseMoyenne::BulleColonne(const std::string& colonne) const {
  const TypeDonneesResultat& d = Donnees;
  if (const EColonneResultat* fixe = ColonneFixeResultat(d, colonne)) {
    const TColonneFixeResultat f = DonnerColonneFixeResultat(*fixe);
    // A leading column's hint does not depend on the selection, unlike a service's, which needs
    // exactly one class or group.
    return *f.CleBulle ? TexteResultat(f.CleBulle, f.Bulle) : std::string();
  }
  const TypeServiceResultat* c = ColonneServiceResultat(d, colonne);
  if (c == nullptr || selection_.size() != 1 || c->EnteteDeRegroupement) return {};
  // The subject's code and long name, the sub-subject, the coefficient.
  const uint32_t matiere = DonnerMatiereService(c->Service);
  std::string t;
  if (TableMatiere().Existe(matiere)) {
    const TArticleMatiere m = CopieArticle<TArticleMatiere>(TableMatiere(), matiere);
    // Cut to 49 characters while still in the base's encoding, one byte per character; after the
    // conversion to screen text the cut could fall inside an accented letter.
    t = (std::string(m.Code.Lire()) + "   " + std::string(m.LibelleLong.Lire())).substr(0, 49);
  }
  t = TexteBaseVersEcran(t) + "  ";
  TArticleService a;
  // For a sub-subject's service the Matiere field is looked up in the sub-subjects table, not in
  // the subjects table. If the service cannot be read or the number is not there, the name is left
  // out and the rest of the hint stays.
  const bool sous = c->PositionSousMatiere != 0 && LireService(c->Service, a) && TableSousMatiere().Existe(a.Matiere);
  if (sous)
    t += TexteResultat("EcnAffResultatGroupeclasseMoyenneSousMatiere", "Sous-mati\xC3\xA8re :") + " " +
         TexteBaseVersEcran(CopieArticle<TArticleSousMatiere>(TableSousMatiere(), a.Matiere).Nom.Lire());
  if (AvecCoefficientsResultat(d))
    t += std::string(sous ? "  " : "") + TexteResultat("EcnAffResultatGroupeclasseMoyenneCoeff", "Coeff.") + " " +
         CoefficientColonneResultat(d, *c, TexteResultat("EcnAffResultatGroupeclasseMoyenneDissemblables", "dissemblables"));
  return t;
}

void TFicheAffichageResultatGroupeClasseMoyenne::CmdOptionSousServiceClick(TComponent*) {
  // Only the flag changes here; the refresh computes the services again and also updates the
  // button's hint.
  Donnees.Services.AvecSousServices = !Donnees.Services.AvecSousServices;
  const std::vector<uint32_t> selection = selection_;
  ActualiserResultats(Donnees.GenreListe, selection, Donnees.Simulation);
}

void TFicheAffichageResultatGroupeClasseMoyenne::BtnDeploiementClick(TComponent*) {
  const bool deployees = CrochetsResultats().PeriodesDeployees && CrochetsResultats().PeriodesDeployees();
  // The state belongs to the hook's owner and not to this window: it is asked to switch, then the
  // refresh reads the state back. With no hook the refresh runs and nothing changes.
  if (CrochetsResultats().DeployerPeriodes) CrochetsResultats().DeployerPeriodes(!deployees);
  const std::vector<uint32_t> selection = selection_;
  ActualiserResultats(Donnees.GenreListe, selection, Donnees.Simulation);
}

// The parameters menu under the button, its items checked as the settings stand.
void TFicheAffichageResultatGroupeClasseMoyenne::BtnParamClick(TComponent*) {
  const std::pair<const char*, bool> etats[] = {
      {"MenuDateNaissance", AvecDateDeNaissance}, {"MenuRedoublant", AvecRedoublant}, {"MenuAbsences", AvecAbsences},
      {"MenuRetards", AvecRetards}, {"MenuRang", AvecRang}, {"MenuStatMoyenne", (OptionsStatistiques & StatMoyenne) != 0},
      {"MenuStatMediane", (OptionsStatistiques & StatMediane) != 0}, {"MenuStatHaute", (OptionsStatistiques & StatHaute) != 0},
      {"MenuStatBasse", (OptionsStatistiques & StatBasse) != 0}, {"MenuEnteteTitre", EnteteDeTitre}};
  // The check marks are set just before the menu opens, so they follow settings that were changed
  // elsewhere.
  for (const auto& [nom, coche] : etats) ControleFiche<TMenuItem>(*this, nom).Checked = coche;
  const TPoint p = BtnParam->ClientToScreen({0, BtnParam->Height()});
  MenuParametres->Popup(p.X, p.Y);
}

void TFicheAffichageResultatGroupeClasseMoyenne::MenuParametreClick(TComponent* Sender) {
  auto* element = dynamic_cast<TMenuItem*>(Sender);
  if (element == nullptr) return;
  // Flips one bit and leaves the others: with the average and the median on, choosing the median
  // leaves the average alone.
  const auto statistique = [&](uint8_t bit) { OptionsStatistiques = static_cast<uint8_t>(OptionsStatistiques ^ bit); };
  switch (element->Tag) {
    case ParamDateNaissance: AvecDateDeNaissance = !AvecDateDeNaissance; break;
    case ParamRedoublant: AvecRedoublant = !AvecRedoublant; break;
    case ParamAbsences: AvecAbsences = !AvecAbsences; break;
    case ParamRetards: AvecRetards = !AvecRetards; break;
    case ParamRang: AvecRang = !AvecRang; break;
    case ParamStatMoyenne: statistique(StatMoyenne); break;
    case ParamStatMediane: statistique(StatMediane); break;
    case ParamStatHaute: statistique(StatHaute); break;
    case ParamStatBasse: statistique(StatBasse); break;
    case ParamEnteteTitre: EnteteDeTitre = !EnteteDeTitre; break;
    // An unknown Tag leaves before the refresh, since no setting was changed.
    default: return;
  }
  const std::vector<uint32_t> selection = selection_;
  ActualiserResultats(Donnees.GenreListe, selection, Donnees.Simulation);
}

void TFicheAffichageResultatGroupeClasseMoyenne::CBTitreEleveChange(TComponent*) {
  // With no item chosen the index is -1 and becomes 0, the name.
  ChoixDuTitre = static_cast<uint8_t>(std::clamp(CBTitreEleve->ItemIndex(), 0, 2));
  // A redraw is enough, as the three texts are made when a cell is painted. The rows are not
  // sorted again, so the order stays the one of the sort column.
  ListeEleves->Liste()->InvaliderListe();
}

// The lists scroll across together.
void TFicheAffichageResultatGroupeClasseMoyenne::Synchroniser(TLumCustomAbstractList* source) {
  // Moving another list's left column can raise its own scroll event, which comes back here; the
  // flag stops that second call, which would otherwise answer the first.
  if (synchronisation_ || source == nullptr) return;
  synchronisation_ = true;
  for (TLumDrawAbstractList* l : {static_cast<TLumDrawAbstractList*>(ListeEleves->Liste()),
                                  static_cast<TLumDrawAbstractList*>(ListeMoyennes),
                                  static_cast<TLumDrawAbstractList*>(ListeMoyennesDesGroupes)})
    if (l != source && l->LeftCol() != source->LeftCol() && source->LeftCol() < l->ColCount()) l->DefinirColonneGauche(source->LeftCol());
  synchronisation_ = false;
}

void TFicheAffichageResultatGroupeClasseMoyenne::ListeElevesDefilee(TComponent*) { Synchroniser(ListeEleves->Liste()); }
void TFicheAffichageResultatGroupeClasseMoyenne::ListeMoyennesDefilee(TLumCustomAbstractList* liste) { Synchroniser(liste); }
std::string TFicheAffichageResultatGroupeClasseMoyenne::ListeElevesBulle(TComponent*, int32_t col, int32_t) {
  // The row plays no part: each cell of a column gives the column's hint. The list counts columns
  // from 0, the names from 1.
  return BulleColonne(std::to_string(col + 1));
}

namespace {

const TGestionnairesFiche& GestionnairesResultatGrille() {
  // The keys are the handler names written in the description; a handler renamed there must be
  // renamed here too. PlacerBoutonsTitre is no event but the method that computes the place of the
  // title's buttons.
  static const TGestionnairesFiche gestionnaires = {
      {"CmdOptionSousServiceClick", &TFicheResultat::CmdOptionSousServiceClick},
      {"BtnDeploiementClick", &TFicheResultat::BtnDeploiementClick},
      {"BtnParamClick", &TFicheResultat::BtnParamClick},
      {"MenuParametreClick", &TFicheResultat::MenuParametreClick},
      {"CBTitreEleveChange", &TFicheResultat::CBTitreEleveChange},
      {"CheckBoxArrondiClick", &TFicheResultat::CheckBoxArrondiClick},
      {"ListeElevesDefilee", &TFicheResultat::ListeElevesDefilee},
      {"ListeMoyennesDefilee", &TFicheResultat::ListeMoyennesDefilee},
      {"ListeElevesBulle", &TFicheResultat::ListeElevesBulle},
      {"PlacerBoutonsTitre", &TFicheResultat::PlacerBoutonsTitre},
  };
  return gestionnaires;
}

}  // namespace

}  // namespace korvale
