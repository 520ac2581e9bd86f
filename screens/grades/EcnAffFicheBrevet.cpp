/*
 * Shows and edits the brevet sheet of the selected student, and the evaluations and opinion of
 * several students at once. ActualiserDepuisSelection is the centre: it turns the selection into
 * facts, lets DeciderTitreFicheBrevet choose title and mode, builds, recalculates or empties the
 * shared EtatPage, then has the lists, boxes and total redrawn from it. Entries write through the
 * domain functions and refresh afterwards. MiseAJour is raised while controls are filled so that
 * their handlers do not write back. ActiverFicheBrevet must come first, and DesactiverFicheBrevet
 * empties the state and releases the form.
 */
#include "screens/grades/EcnAffFicheBrevet.h"

#include <algorithm>
#include <bit>

#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffBulletin.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumSpeedButton.h"
#include "screens/grades/EcnAffectationMatiereBrevet.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/KorAffBulletin.h"
#include "screens/grades/KorAffFicheBrevet.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageFicheBrevet* FicheAffichageFicheBrevet = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageFicheBrevet);
// Raised by ActiverFicheBrevet and lowered at the end of DesactiverFicheBrevet; the refresh
// functions do nothing while it is false.
bool FicheBrevetActive = false;

namespace {

// The sheet the page shows while it is active.
TEtatFicheBrevet EtatPage;
// True from the first refresh until the page is deactivated, even when the selection gives no
// sheet and EtatPage is empty. Code that needs a student must therefore also test EtatPage.Eleve.
bool EtatPresent = false;

// The height of one text line. Row heights are multiples of it plus a margin, and
// EcrireLignesBrevet steps by it, so the two must change together.
constexpr int32_t kHauteurLigneBrevet = 14;
constexpr TColor kCouleurPoints = TColor(15786495);
constexpr TColor kCouleurGrise = TColor(14869218);

// The widths of the size classes 1 to 9 (entry 0 unused).
constexpr int32_t kLargeurDiscipline[10] = {150, 150, 150, 160, 170, 180, 190, 200, 210, 220};
// Used for both the class's and the student's average columns.
constexpr int32_t kLargeurMoyenne[10] = {45, 45, 45, 50, 50, 55, 60, 65, 65, 65};
constexpr int32_t kLargeurPoints[10] = {60, 60, 60, 65, 70, 75, 80, 85, 85, 85};


// The sheet's parameters, the base's: the rounding of the marks up to the next limit (0 none,
// 1 half a point, 2 a point).
constexpr const char* kTableParametresBrevet = "ParametresBrevet";
constexpr int32_t kChampArrondiBrevet = 1;
constexpr uint32_t kCodeArrondiBrevet = 0x80060009;
const TSourceChamps SourceParametresBrevet = {
    [](int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
      // An unknown field answers false and leaves the value untouched.
      if (champ != kChampArrondiBrevet) return false;
      v = int64_t(ParametresBase().ArrondiSuperieurBrevet);
      return true;
    },
    [](int32_t champ, uint16_t, const TValeurChamp& v) {
      // Only an explicit refusal counts as a failure; any other result of the change is taken as
      // success.
      return champ == kChampArrondiBrevet &&
             ModifierParametreOctet(kCodeArrondiBrevet, uint8_t(std::get<int64_t>(v))) != TResultatModification::Refuse;
    }};

// The brevet records of the students the page writes to (`ElevesConcernes`): the B2I and A2
// evaluations (0 none, 1 acquired, 2 not acquired, 3 absent, 4 not evaluated) and the principal's
// opinion (0 none, 1 favourable, 2 must prove himself; a student without record gives none). One
// box per value, bound through "Choix": checked when every student has its value, grey when it
// stands beside others; a box the user changes writes its value (or 0) to every student.
constexpr const char* kTableBrevetEleves = "BrevetEleves";
constexpr int32_t kChampB2I = 1, kChampA2 = 2, kChampAvis = 3;

// The source keeps a reference to the page and asks it for its students at each read and write, so
// it follows the selection without being registered again. It must not be used after the page is
// destroyed.
TSourceChamps SourceBrevetEleves(const TFicheAffichageFicheBrevet& page) {
  TSourceChamps s;
  s.LireValeurs = [&page](int32_t champ, TGenreValeurChamp, std::vector<TValeurChamp>& valeurs) {
    for (uint32_t eleve : page.ElevesConcernes()) {
      // The opinion comes as a bit mask, and the position of its lowest bit is the value: mask 2
      // gives 1, favourable, and mask 4 gives 2. Mask 0 is skipped first, because it has no set
      // bit to give a position.
      const uint8_t avis = champ == kChampAvis ? DonnerAvisBrevetEleves({eleve}) : 0;
      if (champ == kChampAvis && avis == 0) continue;
      const int64_t v = champ == kChampB2I  ? DonnerEvaluationB2IEleve(eleve)
                        : champ == kChampA2 ? DonnerEvaluationA2Eleve(eleve)
                                            : std::countr_zero(avis);
      // The integer alternative is named outright, since readers of the value take it out with
      // std::get<int64_t>.
      valeurs.emplace_back(std::in_place_type<int64_t>, v);
    }
  };
  // Each value goes in one call to the whole list of students, so a box changed for several
  // students writes the same value to them all.
  s.Ecrire = [&page](int32_t champ, uint16_t, const TValeurChamp& v) {
    const uint8_t valeur = uint8_t(std::get<int64_t>(v));
    const std::vector<uint32_t> eleves = page.ElevesConcernes();
    switch (champ) {
      case kChampB2I: return ModifierEvaluationB2IEleves(eleves, valeur);
      case kChampA2: return ModifierEvaluationA2Eleves(eleves, valeur);
      case kChampAvis: return ModifierAvisBrevetEleves(eleves, valeur);
      default: return false;
    }
  };
  return s;
}

// Wraps a base text at a width in the lists' font as a memo that wide would show it, in base text:
// the cell keeps 4 pixels, the memo's frame and text margins 8 more.
class TMesureTexteBrevet : public IMesureTexteBulletin {
 public:
  // The font is copied, so the measure does not depend on the control it came from.
  explicit TMesureTexteBrevet(const TFont& police) : police_(police) {}
  std::vector<std::string> Couper(const std::string& texte, int32_t largeur) override {
    const std::string ecran = TexteBaseVersEcran(texte);
    const std::u32string points = VersCodePoints(ecran);
    std::vector<std::string> lignes;
    // A column of 530 pixels wraps at 530 - 4 - 8 = 518. The 20 keeps a very narrow column at 12
    // pixels instead of zero or less.
    for (const TMemo::TLigneAffichee& l : TMemo::LignesTexte(ecran, police_, std::max(largeur - 4, 20) - 8, true)) {
      // The text is cut as code points and not as UTF-8 bytes, so an accented letter counts as one
      // position and is never split. The blanks and line ends at the cut are then dropped.
      std::u32string ligne = points.substr(size_t(l.Debut), size_t(l.Longueur));
      while (!ligne.empty() && (ligne.back() == U' ' || ligne.back() == U'\r' || ligne.back() == U'\n')) ligne.pop_back();
      lignes.push_back(TexteEcranVersBase(VersUtf8(ligne)));
    }
    return lignes;
  }

 private:
  TFont police_;
};

// What the sheet's builds need of the page: the wrapping in its font at the page's widths.
struct TSourcesPage {
  // Sources.Mesure points at this object's own Mesure. The object must stay where it was made and
  // outlive the build that uses it; a copy would still point at the first one.
  explicit TSourcesPage(TFicheAffichageFicheBrevet& page, TLargeursFicheBrevet largeurs, int32_t avis)
      : Mesure(page.PanelAffichageFicheBrevet->Font()) {
    Sources.Mesure = &Mesure;
    Sources.LargeurAppreciation = largeurs.Appreciation;
    Sources.LargeurAvis = avis;
  }
  TMesureTexteBrevet Mesure;
  TSourcesFicheBrevet Sources;
};

TDescriptionFiche ConstruireDescriptionFicheBrevet() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // Builds one evaluation box. The tag is the value it stands for, which the "Choix" binding
  // compares and writes, and the caption is only the control's name until the constructor sets the
  // real text.
  const auto caseB2I = [](const char* nom, const char* parent, intptr_t tag, int32_t champ) {
    return TLigneFiche{nom, "TCheckBox", parent, EmpilerLigne(6, 2).Taille(110, 18), {"", nom}, {}, clNone, tag, {},
                       {{"OnClick", "CaseBrevetClick"}}}
        .Lier(LierChamp(kTableBrevetEleves, champ, 0, "Choix"));
  };
  // A child names its parent, and siblings are stacked in the order written here, so moving an
  // entry moves the control. The constructor finds controls by these names and the handler table
  // by the method names, so a renamed entry must be changed there too. Accented captions are UTF-8
  // here, while the defaults given to TexteCleVersEcran elsewhere use single-byte characters.
  TDescriptionFiche d = {
      {"FicheAffichageFicheBrevet", "TForm", "", Bornes(0, 0, 900, 620), {"", "Fiche brevet"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelAffichageFicheBrevet", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat},
      {"PanelTitreFicheBrevet", "TLumPanel", "PanelAffichageFicheBrevet", Empiler().Taille(TPlacement::Reste, 20), {}, {},
       clWhite, 0, plat},
      {"LabelTitreFicheBrevet", "TLabel", "PanelTitreFicheBrevet", EmpilerLigne(4, 3).Taille(TPlacement::Reste, 15),
       {"EcnAffFicheBrevetTitre", "Fiche Scolaire brevet"}, TPoliceFiche(10, fsBold), clNone, 0, {{"AutoSize", "False"}}},
      {"BtnOrthographe", "TLumSpeedButton", "PanelTitreFicheBrevet", EmpilerLigne(4).Taille(20, 20).EcartApres(4), {}, {},
       clNone, 0, {{"Hint", "V\xC3\xA9rifier l'orthographe des appr\xC3\xA9" "ciations"}},
       {{"OnClick", "BtnOrthographeClick"}}},
      {"PanelFenetreFicheBrevet", "TPanel", "PanelAffichageFicheBrevet",
       Empiler(2).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0, plat,
       {{"OnResize", "PanelFenetreFicheBrevetResize"}, {"OnExit", "PanelFenetreFicheBrevetExit"}}},
      {"ListeBrevet1", "TLumStringList", "PanelFenetreFicheBrevet", Empiler(0, 4).Taille(TPlacement::Reste, TPlacement::Reste),
       {}, {}, clNone, 0,
       {{"DefaultRowHeight", std::to_string(2 * kHauteurLigneBrevet + 4)}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"},
        {"LumOptions", "AvecModification"}}},
      {"PanelLigneTotal", "TPanel", "PanelFenetreFicheBrevet", Empiler(2, 4).Taille(TPlacement::Reste, 22), {}, {}, clWhite,
       0, plat},
      // The total's label, then the total as wide as the points column (set with the widths).
      {"LabelTotalPoints", "TLabel", "PanelLigneTotal", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste),
       {"EcnAffFicheBrevetTotalDePoints", "Total de points "}, TPoliceFiche(8, fsBold), clNone, 0,
       {{"AutoSize", "False"}, {"Alignment", "taRightJustify"}}},
      {"PanelNoteGlobale", "TLumPanel", "PanelLigneTotal", EmpilerLigne().Taille(90, TPlacement::Reste), {"", "120/200"},
       TPoliceFiche(10, fsBold), kCouleurPoints, 0, {}},
      {"LabelATitreIndicatif", "TLabel", "PanelFenetreFicheBrevet", Empiler(4, 4),
       {"EcnAffFicheBrevetATitreIndicatif", "A titre indicatif"}, TPoliceFiche(8, fsBold)},
      {"ListeBrevet2", "TLumStringList", "PanelFenetreFicheBrevet", Empiler(2, 4).Taille(TPlacement::Reste, 0), {}, {},
       clNone, 0,
       {{"DefaultRowHeight", std::to_string(2 * kHauteurLigneBrevet + 4)}, {"FixedRows", "0"}, {"ScrollBars", "ssVertical"},
        {"LumOptions", "AvecModification"}}},
      {"LabelTitreCompetences", "TLabel", "PanelFenetreFicheBrevet", Empiler(4, 4),
       {"EcnAffFicheBrevetCompetences", "Comp\xC3\xA9tences"}, TPoliceFiche(8, fsBold)},
      {"PanelBlocCompetences", "TLumPanel", "PanelFenetreFicheBrevet", Empiler(2, 4).Taille(TPlacement::Reste, 0), {}, {},
       clWhite, 0, {}},
      {"LumPanelB2I", "TLumPanel", "PanelBlocCompetences", Empiler(2, 2).Taille(TPlacement::Reste, 24), {}, {}, clWhite, 0,
       plat},
      {"LabelTitreB2I", "TLabel", "LumPanelB2I", EmpilerLigne(4, 4).Taille(120, 16), {"EcnAffFicheBrevetLabelTitreB2I", " B2I"}},
      caseB2I("CBB2IAcquis", "LumPanelB2I", 1, kChampB2I),
      caseB2I("CBB2iNonAcquis", "LumPanelB2I", 2, kChampB2I),
      caseB2I("CBB2IAbsent", "LumPanelB2I", 3, kChampB2I),
      caseB2I("CBB2INonEvalue", "LumPanelB2I", 4, kChampB2I),
      {"LumPanelNiveauA2", "TLumPanel", "PanelBlocCompetences", Empiler(2, 2).Taille(TPlacement::Reste, 24).EcartApres(2), {},
       {}, clWhite, 0, plat},
      {"LabelNiveauA2", "TLabel", "LumPanelNiveauA2", EmpilerLigne(4, 4),
       {"EcnAffFicheBrevetLabelTitreNiveauA2", " Niveau A2 de langue"}, {}, clNone, 0, {}},
      {"LumPanelLangueEtrangere", "TLumPanel", "LumPanelNiveauA2", EmpilerLigne(4, 0).Taille(170, 22), {}, {}, clWhite, 0,
       plat},
      {"CBLangueChoisie", "TComboBox", "LumPanelLangueEtrangere", Empiler(1, 0).Taille(TPlacement::Reste, 20), {}, {},
       clNone, 0, {{"Style", "csDropDownList"}}, {{"OnChange", "CBLangueChoisieChange"}}},
      caseB2I("CBNA2Acquis", "LumPanelNiveauA2", 1, kChampA2),
      caseB2I("CBNA2NonAcquis", "LumPanelNiveauA2", 2, kChampA2),
      caseB2I("CBNA2Absent", "LumPanelNiveauA2", 3, kChampA2),
      {"LabelAvisDuChefDEtablissement", "TLabel", "PanelFenetreFicheBrevet", Empiler(4, 4),
       {"EcnAffFicheBrevetAvisDuChef", " Avis du chef d'\xC3\xA9tablissement"}, TPoliceFiche(8, fsBold)},
      {"PanelAvisDuChef", "TLumPanel", "PanelFenetreFicheBrevet", Empiler(2, 4).Taille(TPlacement::Reste, 56), {}, {},
       clWhite, 0, {}},
      {"PanelCBAvis", "TLumPanel", "PanelAvisDuChef", EmpilerLigne(2, 2).Taille(170, TPlacement::Reste), {}, {}, clWhite, 0,
       plat},
      TLigneFiche{"CBAvisFavorable", "TCheckBox", "PanelCBAvis", Empiler(4, 4).Taille(160, 18),
                  {"EcnAffFicheBrevetFavorable", "Favorable"}, {}, clNone, 1, {}, {{"OnClick", "CaseBrevetClick"}}}
          .Lier(LierChamp(kTableBrevetEleves, kChampAvis, 0, "Choix")),
      TLigneFiche{"CBAvisPreuves", "TCheckBox", "PanelCBAvis", Empiler(2, 4).Taille(160, 18),
                  {"EcnAffFicheBrevetDoitFaireSesPreuves", "Doit faire ses preuves"}, {}, clNone, 2, {},
                  {{"OnClick", "CaseBrevetClick"}}}
          .Lier(LierChamp(kTableBrevetEleves, kChampAvis, 0, "Choix")),
      {"ListeBrevet3", "TLumStringList", "PanelAvisDuChef", EmpilerLigne(4, 2).Taille(TPlacement::Reste, 0).Centrer(),
       {}, {}, clNone, 0,
       {{"DefaultRowHeight", std::to_string(3 * kHauteurLigneBrevet + 2)}, {"FixedRows", "0"}, {"ScrollBars", "ssVertical"},
        {"LumOptions", "AvecModification"}}},
      {"GroupBoxParametresBrevet", "TGroupBox", "PanelFenetreFicheBrevet", Empiler(8, 4).Taille(TPlacement::Reste, 40),
       {"EcnAffFicheBrevetParametres", "Param\xC3\xA8tres de la fiche brevet"}},
      {"LabelArrondirSuperieur", "TLabel", "GroupBoxParametresBrevet", EmpilerLigne(8, 17).Taille(260, 16),
       {"EcnAffFicheBrevetArrondirSuperieur", "Arrondir les notes \xC3\xA0 la limite sup\xC3\xA9rieure :"}},
      // The rounding: one button per value of the base's parameter (its tag).
      TLigneFiche{"RBDemiPointSuperieur", "TRadioButton", "GroupBoxParametresBrevet", EmpilerLigne(4, 16).Taille(80, 18),
                  {"", "1/2 point"}, {}, clNone, 1, {}, {{"OnClick", "RBArrondiClick"}}}
          .Lier(LierChamp(kTableParametresBrevet, kChampArrondiBrevet, 0, "Entier")),
      TLigneFiche{"RBPointSuperieur", "TRadioButton", "GroupBoxParametresBrevet", EmpilerLigne(4, 16).Taille(80, 18),
                  {"", "1 point"}, {}, clNone, 2, {}, {{"OnClick", "RBArrondiClick"}}}
          .Lier(LierChamp(kTableParametresBrevet, kChampArrondiBrevet, 0, "Entier")),
      {"LabelMessageBrevet", "TLabel", "PanelFenetreFicheBrevet", Empiler(2, 4).EcartApres(4),
       {"EcnAffFicheBrevetAucunServiceDeCetteMetaMatiere",
        "* : aucun service de notation de la classe n'est rattach\xC3\xA9 \xC3\xA0 cette discipline"},
       {}, clNone, 0, {}},
      // The spelling walk's checker and its field, shown over one cell at a time.
      {"CorrecteurOrthographique", "TCorrecteurOrthographique", "", {}},
      {"AddictRichEditCorrecteur", "TMemoOrthographe", "PanelFenetreFicheBrevet", SurCellule(), {},
       TPoliceFiche(8), clWhite, 0, {{"Visible", "False"}}},
  };
  return d;
}

const TDescriptionFiche& DescriptionFicheBrevet() {
  // Built on the first call and kept, so the form's constructor and the registration share one
  // description.
  static const TDescriptionFiche d = ConstruireDescriptionFicheBrevet();
  return d;
}

const TGestionnairesFiche& GestionnairesFicheBrevet() {
  using F = TFicheAffichageFicheBrevet;
  // The keys must match the event names written in the description.
  static const TGestionnairesFiche g = {
      {"CaseBrevetClick", &F::CaseBrevetClick},
      {"CBLangueChoisieChange", &F::CBLangueChoisieChange},
      {"RBArrondiClick", &F::RBArrondiClick},
      {"BtnOrthographeClick", &F::LancerLeCorrecteur},
      {"PanelFenetreFicheBrevetResize", &F::PanelFenetreFicheBrevetResize},
      {"PanelFenetreFicheBrevetExit", &F::PanelFenetreFicheBrevetExit},
  };
  return g;
}

uint32_t ClasseDeLAnneeBrevet(uint32_t eleve) {
  const double debut = ParametresBase().DebutAnneeScolaire;
  // The window runs from the school year's first day to 364 days later: a start at day 45000 ends
  // at day 45364. The student's last class within it is taken.
  return DonnerDerniereClasseDeEleve(eleve, debut, debut + 364);
}

uint32_t SerieDeClasseBrevet(uint32_t classe) {
  // Stays 0 when the class is not found or has no exam, which callers read as no brevet series.
  uint32_t serie = 0;
  TableClasse().SurReference(classe, [&] { return serie = ClasseCourante().Examen, true; });
  return serie;
}

// Paints text lines in a cell, one per line height.
void EcrireLignesBrevet(TCanvas& c, const TRect& r, const std::vector<std::string>& lignes, uint32_t alignement) {
  // Text starts 2 pixels under the top, and a line that would cross the bottom is not painted. In
  // a cell 32 pixels high, lines stand at 2 and 16 and end at 30, and a third would end at 44, so
  // two are shown.
  int32_t haut = r.Top + 2;
  for (const std::string& l : lignes) {
    if (haut + kHauteurLigneBrevet > r.Bottom) break;
    TRect z{r.Left + 4, haut, r.Right - 4, haut + kHauteurLigneBrevet};
    c.DrawText(l, z, alignement | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    haut += kHauteurLigneBrevet;
  }
}

// The discipline's label on two lines when it does not fit: the first line takes characters
// while it stays narrower than the width and ends at the last blank reached.
std::vector<std::string> CouperSurDeuxLignes(TCanvas& c, const std::string& texte, int32_t largeur) {
  // A label that fits stays whole, and so does one without a usable blank, which the painting then
  // ends with an ellipsis. The second part is not measured again, so it may be shortened in the
  // same way.
  if (c.TextWidth(texte) <= largeur) return {texte};
  size_t blanc = std::string::npos;
  for (size_t i = 1; i <= texte.size(); ++i) {
    if (c.TextWidth(texte.substr(0, i)) >= largeur) break;
    if (texte[i - 1] == ' ') blanc = i - 1;
  }
  if (blanc == std::string::npos || blanc == 0) return {texte};
  // The blank itself belongs to neither line. With "Histoire et arts" and room up to the "t" of
  // "et", the last blank reached is the one after "Histoire", which gives "Histoire" and "et
  // arts".
  return {texte.substr(0, blanc), texte.substr(blanc + 1)};
}

// One entry per column in column order, each with its translation key and default text.
// DeclarerColonnes and PeindreTitre index it with the same number.
const char* const kTitresColonnes[5][2] = {
    {"EcnAffFicheBrevetDiscipline", "Discipline"},
    {"EcnAffFicheBrevetClasse", "Classe"},
    {"EcnAffFicheBrevetEleve", "\xC9l\xE8ve"},
    {"EcnAffFicheBrevetAppProf", "Appr\xE9" "ciation du professeur"},
    {"EcnAffFicheBrevetNoteGlobale", "Points"},
};

}  // namespace

// ---------------------------------------------------------------- rules

TTitreFicheBrevet DeciderTitreFicheBrevet(const TFaitsFicheBrevet& f) {
  // Mode starts from its default and is set to 1 for one student or 2 for several; the page shows
  // its panel only when it is not 0. The tests go from no student to one and then several, and
  // each case returns, so their order decides which message wins.
  TTitreFicheBrevet t;
  const auto rouge = [&t](const char* cle, const char* defaut) {
    t.Texte = TexteCleVersEcran(cle, defaut);
    t.Rouge = true;
  };
  if (f.Eleves == 0) {
    if (f.Classes == 0 && !f.OngletEleves) {
      rouge("EcnAffFicheBrevetSelectionnezClasse", "S\xE9lectionnez une classe");
      return t;
    }
    // A class without a brevet series gets its message in black, since no choice by the user is
    // awaited.
    if (f.Classes == 1 && !f.ClasseAvecSerie) {
      t.Texte = TexteCleVersEcran("EcnAffFicheBrevetAucunBrevetDefini", "Aucun brevet n'est d\xE9" "fini pour cette classe");
      return t;
    }
    // One class with a series and no student: its sheet is still calculated, but Mode is unchanged
    // and the title asks for a student.
    t.CalculClasse = f.Classes == 1;
    rouge("EcnAffFicheBrevetSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve");
    return t;
  }
  if (f.Eleves == 1) {
    if (!f.EleveAvecSerie) {
      t.Texte = TexteCleVersEcran("EcnAffFicheBrevetAucunBrevet", "L'\xE9l\xE8ve n'a pas de s\xE9rie de brevet");
      return t;
    }
    t.Texte = TexteCleVersEcran("EcnAffFicheBrevetFicheScolaire", "Fiche scolaire brevet de") + " " + f.NomEleve + " - " + f.LibelleSerie;
    t.Mode = 1;
    return t;
  }
  t.Texte = std::to_string(f.Eleves) + " " + TexteCleVersEcran("EcnAffFicheBrevetElevesSelectionnes", "\xE9l\xE8ves s\xE9lectionn\xE9s");
  t.Mode = 2;
  // Several students rest on the sheet of one class, the first student's, and only when that class
  // has a series.
  t.CalculClasse = f.ClasseAvecSerie;
  return t;
}

TLargeursFicheBrevet CalculerLargeursFicheBrevet(int32_t classeTaille, int32_t largeurPanneau) {
  // The size class is brought into 1 to 9, so 0 reads entry 1 and 12 reads entry 9.
  const size_t i = size_t(std::clamp(classeTaille, 1, 9));
  TLargeursFicheBrevet l{kLargeurDiscipline[i], kLargeurMoyenne[i], kLargeurMoyenne[i], 0, kLargeurPoints[i]};
  // The appreciation takes the width left: the other columns, the lines between the columns, the
  // list's margins and its scroll bar.
  l.Appreciation = std::max(largeurPanneau - (l.Discipline + l.Classe + l.Eleve + l.Points) - 4 - 2 * 4 - 25, 120);
  return l;
}

// ---------------------------------------------------------------- the form

TFicheAffichageFicheBrevet::TFicheAffichageFicheBrevet(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before the lookups by name below, and the field sources are attached
  // to the built form.
  ConstruireFiche(*this, DescriptionFicheBrevet(), GestionnairesFicheBrevet());
  DefinirSourceChamps(*this, kTableParametresBrevet, SourceParametresBrevet);
  DefinirSourceChamps(*this, kTableBrevetEleves, SourceBrevetEleves(*this));
  const auto p = [this](const char* nom) { return &ControleFiche<TLumPanel>(*this, nom); };
  const auto l = [this](const char* nom) { return &ControleFiche<TLabel>(*this, nom); };
  const auto c = [this](const char* nom) { return &ControleFiche<TCheckBox>(*this, nom); };
  PanelAffichageFicheBrevet = p("PanelAffichageFicheBrevet");
  PanelTitreFicheBrevet = p("PanelTitreFicheBrevet");
  PreparerBoutonOrthographe(ControleFiche<TLumSpeedButton>(*this, "BtnOrthographe"));
  PanelNoteGlobale = p("PanelNoteGlobale");
  PanelBlocCompetences = p("PanelBlocCompetences");
  PanelAvisDuChef = p("PanelAvisDuChef");
  LumPanelB2I = p("LumPanelB2I");
  LumPanelNiveauA2 = p("LumPanelNiveauA2");
  LumPanelLangueEtrangere = p("LumPanelLangueEtrangere");
  PanelCBAvis = p("PanelCBAvis");
  PanelFenetreFicheBrevet = &ControleFiche<TPanel>(*this, "PanelFenetreFicheBrevet");
  LabelTitreFicheBrevet = l("LabelTitreFicheBrevet");
  LabelTotalPoints = l("LabelTotalPoints");
  LabelATitreIndicatif = l("LabelATitreIndicatif");
  LabelTitreCompetences = l("LabelTitreCompetences");
  LabelAvisDuChefDEtablissement = l("LabelAvisDuChefDEtablissement");
  LabelTitreB2I = l("LabelTitreB2I");
  LabelNiveauA2 = l("LabelNiveauA2");
  LabelMessageBrevet = l("LabelMessageBrevet");
  ListeBrevet1 = &ControleFiche<TLumStringList>(*this, "ListeBrevet1");
  ListeBrevet2 = &ControleFiche<TLumStringList>(*this, "ListeBrevet2");
  ListeBrevet3 = &ControleFiche<TLumStringList>(*this, "ListeBrevet3");
  Correcteur = &ControleFiche<TCorrecteurOrthographique>(*this, "CorrecteurOrthographique");
  CBB2IAcquis = c("CBB2IAcquis");
  CBB2iNonAcquis = c("CBB2iNonAcquis");
  CBB2IAbsent = c("CBB2IAbsent");
  CBB2INonEvalue = c("CBB2INonEvalue");
  CBNA2Acquis = c("CBNA2Acquis");
  CBNA2NonAcquis = c("CBNA2NonAcquis");
  CBNA2Absent = c("CBNA2Absent");
  CBAvisFavorable = c("CBAvisFavorable");
  CBAvisPreuves = c("CBAvisPreuves");
  CBLangueChoisie = &ControleFiche<TComboBox>(*this, "CBLangueChoisie");
  GroupBoxParametresBrevet = &ControleFiche<TGroupBox>(*this, "GroupBoxParametresBrevet");
  RBDemiPointSuperieur = &ControleFiche<TRadioButton>(*this, "RBDemiPointSuperieur");
  RBPointSuperieur = &ControleFiche<TRadioButton>(*this, "RBPointSuperieur");
  // The evaluation boxes read the texts of the evaluations.
  const std::pair<TCheckBox*, std::pair<const char*, const char*>> textes[] = {
      {CBB2IAcquis, {"EcnAffFicheBrevetAcquis", "Acquis"}},
      {CBB2iNonAcquis, {"EcnAffFicheBrevetNonAcquis", "Non acquis"}},
      {CBB2IAbsent, {"EcnAffFicheBrevetAbsent", "Absent"}},
      {CBB2INonEvalue, {"EcnAffFicheBrevetNonEvalue", "Non \xE9valu\xE9"}},
      {CBNA2Acquis, {"EcnAffFicheBrevetAcquis", "Acquis"}},
      {CBNA2NonAcquis, {"EcnAffFicheBrevetNonAcquis", "Non acquis"}},
      {CBNA2Absent, {"EcnAffFicheBrevetAbsent", "Absent"}},
  };
  for (const auto& [caseACocher, texte] : textes) caseACocher->SetCaption(TexteCleVersEcran(texte.first, texte.second));
  LabelMessageBrevet->ChangeFont([](TFont& f) { f.Color = clRed; });
  // The sheet stays hidden until a refresh finds one or more students to show.
  PanelFenetreFicheBrevet->SetVisible(false);
  // Comes last because it uses the list pointers set above.
  DeclarerColonnes();
}

TFicheAffichageFicheBrevet::~TFicheAffichageFicheBrevet() {
  // The global is cleared only when it names this form, so destroying another instance leaves it
  // alone.
  if (FicheAffichageFicheBrevet == this) FicheAffichageFicheBrevet = nullptr;
}

void TFicheAffichageFicheBrevet::DeclarerColonnes() {
  for (TLumStringList* liste : {ListeBrevet1, ListeBrevet2}) {
    // Existing columns are removed first, so a second call does not double them. Columns are named
    // by their index plus 1, the names DefinirLargeurs and the spelling walk use: the appreciation
    // is index 3, name "4".
    liste->SupprimerColonnes();
    for (int32_t i = 0; i < 5; ++i) {
      const std::string nom = std::to_string(i + 1);
      // The index and the list are captured by value, as the painting functions run long after
      // this loop. The second list has no fixed row and gets an empty title.
      liste->AjouterColonne(
          nom, 60, [this, i](TLumStringList*, int32_t, int32_t, TRect& r, TListLumDrawState) { PeindreTitre(i, r); }, {},
          [this, liste, i](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) {
            PeindreCellule(liste, i, row, r);
          },
          EditeurColonne(i),
          liste == ListeBrevet1 ? TexteCleVersEcran(kTitresColonnes[i][0], kTitresColonnes[i][1]) : std::string());
    }
  }
  ListeBrevet3->SupprimerColonnes();
  ListeBrevet3->AjouterColonne(
      "1", 300, {}, {}, [this](TLumStringList*, int32_t, int32_t row, TRect& r, TListLumDrawState) { PeindreAvis(row, r); },
      [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        continuer = false;
        SaisirAvisDuChefBrevet(liste, col, row, 1, touche);
      },
      "");
}

// The discipline's column opens the subjects' assignment of its discipline, the appreciation's
// column the third form's entry; the counted rows only with the right to enter the sheet.
TEditeurColonne TFicheAffichageFicheBrevet::EditeurColonne(int32_t colonne) {
  if (colonne != 0 && colonne != 3) return {};
  return [this, colonne](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
    continuer = false;
    // Tested when the cell is opened and not when the columns are declared, because the state and
    // the selection change in between.
    if (!EtatPresent || Multiple || (l == ListeBrevet1 && !AvecDroitSaisieFicheBrevet())) return;
    if (colonne == 3) {
      SaisirAppreciationDisciplineBrevet(l, col, row, 1, touche);
      return;
    }
    const TLigneFicheBrevet* ligne = LigneDeListe(l, row);
    if (ligne != nullptr) OuvrirAffectationMatiereBrevet(ligne->Discipline, 0);
  };
}

const TLigneFicheBrevet* TFicheAffichageFicheBrevet::LigneDeListe(TLumStringList* liste, int32_t row) const {
  if (!EtatPresent) return nullptr;
  const int32_t n = row - liste->FixedRows();
  return liste == ListeBrevet1 ? DonnerLigneComptee(EtatPage, n) : DonnerLigneIndicative(EtatPage, n);
}

void TFicheAffichageFicheBrevet::SaisirAppreciationDisciplineBrevet(TLumStringList* liste, int32_t col, int32_t row,
                                                                    int32_t niveau, TypeToucheDeValidation& touche) {
  const TLigneFicheBrevet* ligne = LigneDeListe(liste, row);
  if (ligne == nullptr || !AppreciationBrevetSaisissable(EtatPage, *ligne, niveau)) return;
  // The line's place in the sheet is the distance from the start of Lignes. This holds because
  // `ligne` points into that same vector, and it is taken before the entry opens.
  const size_t indice = size_t(ligne - EtatPage.Lignes.data());
  std::string texte = LireTexteFicheBrevet(EtatPage, ligne->Discipline, niveau);
  const int32_t longueur = int32_t(LONGUEUR_APPRECIATION_BREVET);
  // With the assistant on, a choice gives base text, converted here to match the field's. A cancel
  // ends the entry, and a refusal of the assistant falls back to typing. With the assistant off,
  // the rich field with the spelling checker is used directly.
  if (AvecAssistantSaisieBulletin() && !AssistantAppreciationsDesactive()) {
    std::string choisi;
    bool annule = false;
    if (ChoisirAppreciationDansCellule({ListeSaisie, RectangleSaisie}, liste, col, row, 11, choisi, annule))
      texte = TexteBaseVersEcran(choisi);
    else if (annule || !SaisirTexteLongDansCellule(liste, col, row, longueur, false, true, true, nullptr, touche, texte))
      return;
  } else if (!SaisirTexteRicheDansCellule(liste, col, row, longueur, false, true, true, nullptr, touche, texte,
                                          Correcteur, 0)) {
    return;
  }
  // The sheet wraps the stored text itself, so it is given the page's present widths.
  const TSourcesPage sources(*this, LargeursPage(), LargeurAvisPage());
  // A refusal beeps, and the page is redrawn in both cases, so the cell shows what the sheet holds
  // and not what was typed.
  if (EnregistrerAppreciationDisciplineBrevet(EtatPage, indice, niveau, texte, sources.Sources) ==
      TResultatSaisieBrevet::Refusee)
    Bip();
  ActualiserFicheBrevet();
}

void TFicheAffichageFicheBrevet::SaisirAvisDuChefBrevet(TLumStringList* liste, int32_t col, int32_t row, int32_t niveau,
                                                        TypeToucheDeValidation& touche) {
  if (!EtatPresent || Multiple || !AvisDuChefBrevetSaisissable(EtatPage, niveau)) return;
  // Discipline 0 stands for the principal's opinion in the sheet's text functions.
  std::string texte = LireTexteFicheBrevet(EtatPage, 0, niveau);
  if (!SaisirTexteRicheDansCellule(liste, col, row, int32_t(LONGUEUR_AVIS_BREVET), false, true, true, nullptr, touche,
                                   texte, Correcteur, 0))
    return;
  const TSourcesPage sources(*this, LargeursPage(), LargeurAvisPage());
  if (EnregistrerAvisDuChefBrevet(EtatPage, niveau, texte, sources.Sources) == TResultatSaisieBrevet::Refusee) Bip();
  ActualiserFicheBrevet();
}

// The sheet stands in the docked panel, 4 pixels from its sides.
TLargeursFicheBrevet TFicheAffichageFicheBrevet::LargeursPage() const {
  // A size class not yet known, below 1, counts as 1. The 8 pixels are the two side margins.
  return CalculerLargeursFicheBrevet(std::max(ClasseLargeurFenetre, 1), PanelAffichageFicheBrevet->ClientWidth() - 8);
}

// Beside the opinion boxes (170 pixels and the gaps).
int32_t TFicheAffichageFicheBrevet::LargeurAvisPage() const {
  // The 186 pixels are the boxes' 170 and 16 of gaps. A page 900 wide leaves 900 - 8 - 186 = 706
  // for the opinion, and 100 is the least.
  return std::max(PanelAffichageFicheBrevet->ClientWidth() - 8 - 186, 100);
}

void TFicheAffichageFicheBrevet::DefinirLargeurs() {
  const TLargeursFicheBrevet l = LargeursPage();
  // In the order of the column names "1" to "5", so both lists get the same widths and their
  // columns line up.
  const int32_t largeurs[5] = {l.Discipline, l.Classe, l.Eleve, l.Appreciation, l.Points};
  for (TLumStringList* liste : {ListeBrevet1, ListeBrevet2})
    for (int32_t i = 0; i < 5; ++i) liste->DefinirLargeurColonneParNom(std::to_string(i + 1), largeurs[i]);
  // The opinion's column fills its list once laid out.
  const int32_t avis = ListeBrevet3->ClientWidth() > 0 ? ListeBrevet3->ClientWidth() - 4 : LargeurAvisPage();
  ListeBrevet3->DefinirLargeurColonneParNom("1", std::max(avis, 100));
  // The total is as wide as the points column plus 2 pixels, to stand under it, and its row is
  // then laid out again.
  DefinirTailleEmpilee(*this, *PanelNoteGlobale, l.Points + 2, TPlacement::Reste);
  ReplacerPile(*this, *PanelNoteGlobale->Parent());
}

void TFicheAffichageFicheBrevet::PeindreTitre(int32_t colonne, TRect r) {
  // The first list's canvas is right here because it is the one with a heading row.
  TCanvas& c = ListeBrevet1->Canvas();
  c.Brush.Color = clBtnFace;
  c.FillRect(r);
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  TRect z = r;
  z.Left += 2;
  z.Right -= 2;
  c.DrawText(TexteCleVersEcran(kTitresColonnes[colonne][0], kTitresColonnes[colonne][1]), z,
             DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
  c.Font.Style = 0;
}

void TFicheAffichageFicheBrevet::PeindreCellule(TLumStringList* liste, int32_t colonne, int32_t row, TRect r) {
  TCanvas& c = liste->Canvas();
  const int32_t n = row - liste->FixedRows();
  const TLigneFicheBrevet* l =
      !EtatPresent ? nullptr : liste == ListeBrevet1 ? DonnerLigneComptee(EtatPage, n) : DonnerLigneIndicative(EtatPage, n);
  // The averages are grey and the points have their own colour. The appreciation is white only
  // when bit 2 is set both in the line's entry levels and in the sheet's, and the discipline has a
  // service; otherwise it is grey, as a sign that it cannot be typed.
  TColor fond = clWhite;
  if (colonne == 1 || colonne == 2) fond = kCouleurGrise;
  else if (colonne == 4) fond = kCouleurPoints;
  else if (colonne == 3 && l != nullptr && ((l->NiveauxSaisie & 2) == 0 || (EtatPage.NiveauxSaisie & 2) == 0 || l->SansService))
    fond = kCouleurGrise;
  // Tested last, so the yellow of a cell open in the assistant replaces white or grey.
  if (colonne == 3 && EstCelluleSousAssistant(ListeSaisie, RectangleSaisie, liste, r)) fond = clYellow;
  c.Brush.Color = fond;
  c.FillRect(r);
  // The background is painted even without a line, which wipes what the cell showed before.
  if (l == nullptr) return;
  c.Font.Color = clBlack;
  c.Font.Style = 0;
  switch (colonne) {
    case 0: {
      // Red marks a discipline without service, the colour of the message under the lists that
      // explains it.
      c.Font.Color = l->SansService ? clRed : clBlack;
      c.Font.Style = fsBold;
      const std::string libelle = DonnerLibelleDisciplineFicheBrevet(EtatPage, *l);
      // The 8 pixels are the 4 that EcrireLignesBrevet leaves on each side, so the measured width
      // is the painted one.
      EcrireLignesBrevet(c, r, CouperSurDeuxLignes(c, libelle, r.Right - r.Left - 8), DT_LEFT);
      break;
    }
    case 1: EcrireLignesBrevet(c, r, {DonnerTexteNoteFicheBrevet(l->MoyenneClasse[1])}, DT_CENTER); break;
    case 2: EcrireLignesBrevet(c, r, {DonnerTexteNoteFicheBrevet(l->MoyenneEleve[1])}, DT_CENTER); break;
    case 3: EcrireLignesBrevet(c, r, l->Lignes[1], DT_LEFT); break;
    default: {
      std::string bas;
      // An optional discipline shows its bonus, another one its scale when the coefficient is not
      // one. Otherwise the second line stays empty.
      if (l->Optionnel) bas = DonnerBonusDisciplineFicheBrevet(*l);
      else if (l->Coefficient != NOTE_UN) bas = DonnerBaremeDisciplineFicheBrevet(*l);
      c.Font.Style = fsBold;
      EcrireLignesBrevet(c, r, {DonnerPointsDisciplineFicheBrevet(*l)}, DT_CENTER);
      c.Font.Style = 0;
      TRect z = r;
      // Starts one line lower, so the second text stands right under the points.
      z.Top += kHauteurLigneBrevet;
      EcrireLignesBrevet(c, z, {bas}, DT_CENTER);
    }
  }
  // The canvas is shared by the cells, so the style and colour are put back for the next one.
  c.Font.Style = 0;
  c.Font.Color = clBlack;
}

void TFicheAffichageFicheBrevet::PeindreAvis(int32_t, TRect r) {
  TCanvas& c = ListeBrevet3->Canvas();
  const bool editable = EtatPresent && AvisDuChefBrevetSaisissable(EtatPage, 1);
  c.Brush.Color = editable ? clWhite : kCouleurGrise;
  c.FillRect(r);
  c.Font.Color = clBlack;
  if (EtatPresent) EcrireLignesBrevet(c, r, EtatPage.LignesAvis[1], DT_LEFT);
}

void TFicheAffichageFicheBrevet::AfficherCompetences() {
  // Filling the boxes can fire their click events, and the flag makes CaseBrevetClick ignore them.
  // It is a plain flag and not a counter: a caller that raised it must lower it before calling
  // here, as this method leaves it false.
  MiseAJour = true;
  AfficherChampsLies(*this, kTableBrevetEleves);
  for (TCheckBox* b : {CBB2IAcquis, CBB2iNonAcquis, CBB2IAbsent, CBB2INonEvalue}) b->SetEnabled(AvecDroitSaisieFicheBrevet());
  // With a physical science exam the language choice and its boxes are hidden, and the label says
  // that the student is not registered. Exam 0 is not asked about.
  const bool sansLangue = EtatPage.Examen != 0 && EstExamenSciencesPhysiques(EtatPage.Examen);
  LabelNiveauA2->SetCaption(" " + (sansLangue ? TexteCleVersEcran("EcnAffFicheBrevetNiveauA2EleveNonInscrit", "Niveau A2 de langue : l'\xE9l\xE8ve n'est pas inscrit")
                                              : TexteCleVersEcran("EcnAffFicheBrevetLabelTitreNiveauA2", "Niveau A2 de langue")));
  LumPanelLangueEtrangere->SetVisible(!sansLangue);
  for (TCheckBox* b : {CBNA2Acquis, CBNA2NonAcquis, CBNA2Absent}) {
    b->SetVisible(!sansLangue);
    b->SetEnabled(AvecDroitSaisieFicheBrevet());
  }
  RemplirLangues();
  // The list offers one student's own language services, so it is closed when several are
  // selected.
  CBLangueChoisie->SetEnabled(AvecDroitSaisieFicheBrevet() && !Multiple);
  MiseAJour = false;
}

void TFicheAffichageFicheBrevet::RemplirLangues() {
  CBLangueChoisie->Items().Clear();
  for (uint32_t s : ServicesLangue) {
    TArticleService a{};
    if (!LireService(s, a)) continue;
    std::string texte;
    TableMatiere().SurReference(a.Matiere, [&] {
      return texte = TexteBaseVersEcran(MatiereCourante().Libelle.Lire()) + " (" +
                     TexteBaseVersEcran(DonnerCodeMetaMatiereDeMatiereCourante()) + ")",
             true;
    });
    // The service number travels with the entry. A service that cannot be read is skipped, so
    // positions in this list may differ from those in ServicesLangue, and the change handler must
    // use the attached number.
    CBLangueChoisie->Items().Add(texte, intptr_t(s));
  }
  // The record keeps a subject and not a service. If entries 1 and 2 both teach it, the loop ends
  // on 2, the last match; with no match or no stored subject, -1 leaves the choice empty.
  int32_t choisi = -1;
  for (int32_t k = 0; k < CBLangueChoisie->Items().Count(); ++k) {
    TArticleService a{};
    if (EtatPage.Infos.MatiereA2 != 0 && LireService(uint32_t(CBLangueChoisie->Items().Objects(k)), a) &&
        a.Matiere == EtatPage.Infos.MatiereA2)
      choisi = k;
  }
  CBLangueChoisie->SetItemIndex(choisi);
}

void TFicheAffichageFicheBrevet::AfficherAvis() {
  MiseAJour = true;
  AfficherChampsLies(*this, kTableBrevetEleves);
  // The opinion has its own right, apart from the right to enter the sheet that governs the
  // evaluation boxes.
  for (TCheckBox* b : {CBAvisFavorable, CBAvisPreuves}) b->SetEnabled(AvecDroitModifAvisBrevet());
  MiseAJour = false;
}

void TFicheAffichageFicheBrevet::ActualiserFicheBrevet() {
  MiseAJour = true;
  // Redraws the page from EtatPage without building the sheet again. Widths come first; heights,
  // counts and visibility follow, then the boxes, the layout and at last the repaint.
  DefinirLargeurs();
  const int32_t comptees = DonnerNombreLignesComptees(EtatPage);
  ListeBrevet1->SetRowCount(1 + comptees);
  // The heading is two and a half lines high, 14 * 5 / 2 = 35 pixels, so a title can wrap.
  ListeBrevet1->DefinirHauteurLigne(0, kHauteurLigneBrevet * 5 / 2);
  // A line of 2 text lines is 2 * 14 + 4 = 32 pixels high, and one of 3 is 46. The + 1 passes over
  // the heading row.
  for (int32_t i = 0; i < comptees; ++i)
    ListeBrevet1->DefinirHauteurLigne(i + 1, DonnerLigneComptee(EtatPage, i)->NombreLignes * kHauteurLigneBrevet + 4);
  const bool indicatives = EtatPage.NombreIndicatives != 0;
  LabelATitreIndicatif->SetVisible(indicatives);
  ListeBrevet2->SetVisible(indicatives);
  ListeBrevet2->SetRowCount(EtatPage.NombreIndicatives);
  for (int32_t i = 0; i < EtatPage.NombreIndicatives; ++i)
    ListeBrevet2->DefinirHauteurLigne(i, DonnerLigneIndicative(EtatPage, i)->NombreLignes * kHauteurLigneBrevet + 4);
  ListeBrevet3->SetRowCount(1);
  // The opinion shows at most three lines: 2 lines give 30 pixels, while 3 or 5 give 44.
  ListeBrevet3->DefinirHauteurLigne(0, std::min(EtatPage.NombreLignesAvis, 3) * kHauteurLigneBrevet + 2);
  PanelNoteGlobale->SetCaption(DonnerTotalPointsFicheBrevet(EtatPage));
  LabelMessageBrevet->SetVisible(EtatPage.AucunService);
  // With several students there is no single text to show or enter, so the lists are closed.
  for (TLumStringList* l : {ListeBrevet1, ListeBrevet2, ListeBrevet3}) l->SetEnabled(!Multiple);
  // Lowered here because the two calls below raise and lower the flag themselves.
  MiseAJour = false;
  AfficherCompetences();
  AfficherAvis();
  ReplacerControles(*this);
  // Run a second time because the opinion list's width is known only after the layout just above.
  DefinirLargeurs();
  for (TLumStringList* l : {ListeBrevet1, ListeBrevet2, ListeBrevet3}) l->InvaliderListe();
}

void TFicheAffichageFicheBrevet::AfficherParametresFicheBrevet() {
  MiseAJour = true;
  const bool admin = EstModeAdministration();
  // The rounding is a parameter of the whole base, so only the administration mode sees its
  // buttons. They are filled under MiseAJour, or showing the value would write it back.
  GroupBoxParametresBrevet->SetVisible(admin);
  GroupBoxParametresBrevet->SetEnabled(admin);
  AfficherChampsLies(*this, kTableParametresBrevet);
  MiseAJour = false;
}

void TFicheAffichageFicheBrevet::DefinirModeSelectionMultiple(bool multiple) {
  Multiple = multiple;
  // Merges the records of the selected students. It must run after the sheet is built or emptied,
  // since both would replace Infos; with one student the infos of the build are kept.
  if (multiple) EtatPage.Infos = DonnerInfosBrevetEleves(DonnerSelectionListeAnnexe(5));
}

std::vector<uint32_t> TFicheAffichageFicheBrevet::ElevesConcernes() const {
  // Several students come from the selection, one from the sheet itself. A class sheet gives an
  // empty list, so the bound boxes have nothing to read or write.
  if (Multiple) return DonnerSelectionListeAnnexe(5);
  if (EtatPresent && EtatPage.Eleve != 0) return {EtatPage.Eleve};
  return {};
}

void TFicheAffichageFicheBrevet::LancerLeCorrecteur() {
  if (!FicheBrevetActive || TerminerSaisieCourante(false)) return;
  // The sheet is read again first, so the rows and texts the walk lists match what is stored. The
  // mode is tested only afterwards because this refresh decides it.
  ActualiserDepuisSelection();
  if (!EtatPresent || Titre.Mode != 1 || EtatPage.Eleve == 0) return;
  // Whatever happens, the sheet shows what is stored, wrapped at the page's widths.
  struct TGarde {
    TFicheAffichageFicheBrevet& Fiche;
    ~TGarde() { Fiche.ActualiserDepuisSelection(); }
  } garde{*this};
  TMemoOrthographe* champ = &ControleFiche<TMemoOrthographe>(*this, "AddictRichEditCorrecteur");
  // Default sources, without a measure or widths: the walk needs the texts stored and not wrapped,
  // and the guard's refresh wraps them at the end.
  const TSourcesFicheBrevet sources;
  // The field over a cell of the appreciation column, scrolled into the list (over the indicative
  // list's rows down to its bottom).
  const auto cellule = [](TLumStringList* liste, int32_t row, bool hauteurListe) {
    // The cell is worked out when its text's turn comes, so the scrolling follows the order of the
    // walk. A counted row asks for 100 pixels, an indicative one for the list's visible height, at
    // least 40.
    return [=]() -> TCelluleSuivie {
      DefilerPourChamp(*liste, row, hauteurListe ? std::max(liste->ClientHeight(), 40) : 100);
      return {liste, row, "4", {1, 0}, 40, hauteurListe ? TPlacement::Reste : 100};
    };
  };
  std::vector<TTexteCorrection> textes;
  for (const bool indicatives : {false, true}) {
    TLumStringList* liste = indicatives ? ListeBrevet2 : ListeBrevet1;
    const int32_t nombre = indicatives ? EtatPage.NombreIndicatives : DonnerNombreLignesComptees(EtatPage);
    for (int32_t n = 0; n < nombre; ++n) {
      const TLigneFicheBrevet* l = indicatives ? DonnerLigneIndicative(EtatPage, n) : DonnerLigneComptee(EtatPage, n);
      // The line's index and discipline are kept for the functions below instead of the pointer,
      // which would depend on the vector staying where it is.
      const size_t indice = size_t(l - EtatPage.Lignes.data());
      const uint32_t discipline = l->Discipline;
      // Both levels are checked over the same cell, though the page paints only level 1. A level
      // that may not be entered is passed over.
      for (int32_t niveau = 0; niveau < 2; ++niveau) {
        if (!AppreciationBrevetSaisissable(EtatPage, *l, niveau)) continue;
        // Level 1 of a list's last row is marked to open even without a misspelt word, provided it
        // may be entered.
        textes.push_back({champ, [=] { return LireTexteFicheBrevet(EtatPage, discipline, niveau); },
                          n == nombre - 1 && niveau == 1, cellule(liste, n + liste->FixedRows(), indicatives),
                          [=](const std::string& texte) {
                            // Only a stored text is corrected: the walk creates and deletes nothing.
                            if (!texte.empty() && !LireTexteFicheBrevet(EtatPage, discipline, niveau).empty())
                              EnregistrerAppreciationDisciplineBrevet(EtatPage, indice, niveau, texte, sources);
                          }});
      }
    }
  }
  // The opinion comes after both lists, read and stored as discipline 0, with its field over the
  // single row of its list.
  for (int32_t niveau = 0; niveau < 2; ++niveau) {
    if (!AvisDuChefBrevetSaisissable(EtatPage, niveau)) continue;
    textes.push_back({champ, [=] { return LireTexteFicheBrevet(EtatPage, 0, niveau); }, niveau == 1,
                      [this]() -> TCelluleSuivie { return {ListeBrevet3, 0, "", {1, 0}, 40, TPlacement::Reste}; },
                      [=](const std::string& texte) {
                        if (!texte.empty() && !LireTexteFicheBrevet(EtatPage, 0, niveau).empty())
                          EnregistrerAvisDuChefBrevet(EtatPage, niveau, texte, sources);
                      }});
  }
  ParcourirCorrection(*Correcteur, textes, CrochetCorrectionAutomatique && CrochetCorrectionAutomatique());
}

void TFicheAffichageFicheBrevet::ActualiserDepuisSelection() {
  TTableDomaine::TPosition pEleve(TableEleve()), pClasse(TableClasse());
  const std::vector<uint32_t> classes = DonnerSelectionListeAnnexe(3), eleves = DonnerSelectionListeAnnexe(5);
  TFaitsFicheBrevet f;
  // On the students' tab the selected classes are ignored, and the class comes from the student
  // alone.
  f.OngletEleves = GenreListeAnnexe == 5;
  f.Eleves = int32_t(eleves.size());
  f.Classes = f.OngletEleves ? 0 : int32_t(classes.size());
  uint32_t classe = classes.size() == 1 && !f.OngletEleves ? classes[0] : 0;
  if (!eleves.empty()) {
    // A selected student overrides the class selection: with 3 classes and 1 student, Classes
    // becomes 1, or 0 when he has no class this year. With several students, the first one's class
    // serves for them all.
    classe = ClasseDeLAnneeBrevet(eleves[0]);
    f.Classes = classe != 0 ? 1 : 0;
  }
  f.ClasseAvecSerie = classe != 0 && SerieDeClasseBrevet(classe) != 0;
  uint32_t serie = 0;
  // The name and series are read for a single student only; with several, the series stays 0 and
  // the title gives their number.
  if (eleves.size() == 1)
    TableEleve().SurReference(eleves[0], [&] {
      serie = EleveCourant().SerieExamen;
      f.NomEleve = TexteBaseVersEcran(DonnerNomEleve(4));
      return true;
    });
  f.EleveAvecSerie = serie != 0;
  if (serie != 0)
    TableExamenScolaire().SurReference(serie, [&] {
      f.LibelleSerie = TexteBaseVersEcran(DonnerLibelleExamenScolaire(false));
      // Leading blanks are removed. A label of blanks alone gives npos, and erase then empties it.
      f.LibelleSerie.erase(0, f.LibelleSerie.find_first_not_of(' '));
      return true;
    });
  Titre = DeciderTitreFicheBrevet(f);
  LabelTitreFicheBrevet->SetCaption(Titre.Texte);
  LabelTitreFicheBrevet->ChangeFont([this](TFont& font) { font.Color = Titre.Rouge ? clRed : clBlack; });
  // Holds the text measure used by the build, so it must live until the end of the method;
  // `sources` is only a reference into it.
  const TSourcesPage page(*this, LargeursPage(), LargeurAvisPage());
  const TSourcesFicheBrevet& sources = page.Sources;
  // Set before the mode is looked at, because ElevesConcernes and the painting rely on it, with a
  // sheet or without.
  EtatPresent = true;
  ServicesLangue.clear();
  if (Titre.Mode == 1) {
    // The lines are built anew when there are none or the exam differs. Otherwise only the
    // student's part is recalculated on the lines present, so going from one student to the next
    // with the same exam keeps them. ReconstruireFicheBrevet clears the lines to force the full
    // build.
    const bool complet = EtatPage.Lignes.empty() || EtatPage.Examen != serie;
    if (complet) ConstruireFicheBrevet(EtatPage, 0, eleves[0], sources);
    else RecalculerFicheBrevetEleve(EtatPage, eleves[0], sources);
    // The services of the three language groups are joined and sorted by number, the order in
    // which the language list shows them.
    std::vector<uint32_t> lv1, lv2, lv3;
    RepartirServicesDeEleve(eleves[0], lv1, lv2, lv3);
    for (const auto* v : {&lv1, &lv2, &lv3}) ServicesLangue.insert(ServicesLangue.end(), v->begin(), v->end());
    std::sort(ServicesLangue.begin(), ServicesLangue.end());
    DefinirModeSelectionMultiple(false);
    AfficherParametresFicheBrevet();
  } else if (Titre.CalculClasse) {
    ConstruireFicheBrevet(EtatPage, classe, 0, sources);
    DefinirModeSelectionMultiple(Titre.Mode == 2);
  } else {
    // The table is freed while the state still holds it; replacing the state first would lose what
    // there is to free.
    LibererTableFicheBrevet(EtatPage);
    EtatPage = TEtatFicheBrevet{};
    DefinirModeSelectionMultiple(Titre.Mode == 2);
  }
  if (Titre.Mode == 2) AfficherParametresFicheBrevet();
  // In mode 0 the title stands alone, while the lists are still refreshed behind the hidden panel.
  PanelFenetreFicheBrevet->SetVisible(Titre.Mode != 0);
  ActualiserFicheBrevet();
}

// ---------------------------------------------------------------- handlers

// A box of the evaluations or of the opinion: the bindings write its value (its tag, 0 when
// cleared) to every student concerned; the merged information is read again, the boxes redrawn.
void TFicheAffichageFicheBrevet::CaseBrevetClick(TComponent* Sender) {
  auto* b = dynamic_cast<TCheckBox*>(Sender);
  // Clicks that come from filling the boxes are ignored here, or each refresh would write to the
  // students.
  if (MiseAJour || b == nullptr) return;
  MiseAJour = true;   // the boxes of its group follow the write
  EcrireControleLie(*this, *b);
  MiseAJour = false;
  // Read again from the store, so the boxes show what was accepted, even if the write was refused.
  EtatPage.Infos = DonnerInfosBrevetEleves(ElevesConcernes());
  AfficherCompetences();
  AfficherAvis();
}

void TFicheAffichageFicheBrevet::CBLangueChoisieChange(TComponent*) {
  const int32_t i = CBLangueChoisie->ItemIndex();
  // A change needs one student and a chosen entry. Filling the list also changes its index, which
  // MiseAJour filters out.
  if (MiseAJour || Multiple || !EtatPresent || EtatPage.Eleve == 0 || i < 0) return;
  TArticleService a{};
  if (!LireService(uint32_t(CBLangueChoisie->Items().Objects(i)), a)) return;
  // The service chosen gives its subject, which is what the student's record keeps. The sheet's
  // copy changes only when the operation succeeds, and the redraw below otherwise puts the former
  // choice back.
  if (OperationBrevetEleve(EtatPage.Eleve, 0x024E, a.Matiere)) EtatPage.Infos.MatiereA2 = a.Matiere;
  AfficherCompetences();
}

void TFicheAffichageFicheBrevet::RBArrondiClick(TComponent* Sender) {
  auto* b = dynamic_cast<TRadioButton*>(Sender);
  // The button that loses its check is ignored, so one change of rounding writes once. The mode is
  // tested again here in addition to the hidden group.
  if (MiseAJour || b == nullptr || !b->Checked() || !EstModeAdministration()) return;
  EcrireControleLie(*this, *b);
  // Every mark follows the new rounding.
  ReconstruireFicheBrevet();
}

void TFicheAffichageFicheBrevet::PanelFenetreFicheBrevetResize() {
  // The layout can resize the panel while the page is not active, and there are then no widths to
  // set.
  if (!FicheBrevetActive) return;
  DefinirLargeurs();
}

// Leaving the panel ends an entry still open in a cell.
void TFicheAffichageFicheBrevet::PanelFenetreFicheBrevetExit() { TerminerSaisieCourante(false); }

// ---------------------------------------------------------------- activation

const TEtatFicheBrevet* FicheBrevetAffichee() { return FicheBrevetActive && EtatPresent ? &EtatPage : nullptr; }

void ActiverFicheBrevet(TWinControl* Panneau, TControl* Apres) {
  if (FicheBrevetActive || Panneau == nullptr) return;
  // Raised before the form is created, so a second call during the docking returns at once. The
  // panel is hidden while it changes parent.
  FicheBrevetActive = true;
  CreerFicheMemorisee(FicheAffichageFicheBrevet);
  TFicheAffichageFicheBrevet& f = *FicheAffichageFicheBrevet;
  f.PanelAffichageFicheBrevet->Hide();
  DockerEmpile(f, *f.PanelAffichageFicheBrevet, *Panneau, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), Apres);
  f.PanelAffichageFicheBrevet->Show();
  // The layout must come before the refresh, which wraps the texts at the panel's width.
  ReplacerControles(f);
  f.ActualiserDepuisSelection();
}

void DesactiverFicheBrevet() {
  if (!FicheBrevetActive) return;
  TFicheAffichageFicheBrevet* f = FicheAffichageFicheBrevet;
  // The table is released through the state before the state is reset, and EtatPresent falls with
  // them, so the painting that may follow finds no sheet.
  LibererTableFicheBrevet(EtatPage);
  EtatPage = TEtatFicheBrevet{};
  EtatPresent = false;
  if (f != nullptr) {
    f->PanelAffichageFicheBrevet->Hide();
    // The panel returns to its own form before that form is released; it would otherwise remain in
    // the host's panel.
    DockerEmpile(*f, *f->PanelAffichageFicheBrevet, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelAffichageFicheBrevet->Show();
    LibererFicheMemorisee(FicheAffichageFicheBrevet);
  }
  // Lowered last, after the panel has left the host and the form is released; ActiverFicheBrevet
  // can then start again.
  FicheBrevetActive = false;
}

void ActualiserAffichageFicheBrevet() {
  // Hooks may call this at any time, so without an active page it does nothing.
  if (!FicheBrevetActive || FicheAffichageFicheBrevet == nullptr) return;
  FicheAffichageFicheBrevet->ActualiserDepuisSelection();
}

void ReconstruireFicheBrevet() {
  if (!FicheBrevetActive || FicheAffichageFicheBrevet == nullptr) return;
  // An empty line list makes the refresh take its full build for a student; recalculating on the
  // old lines would not be enough after a change of rounding.
  EtatPage.Lignes.clear();
  FicheAffichageFicheBrevet->ActualiserDepuisSelection();
}

void InitialiserAffichageFicheBrevet() {
  // Connects the page to the program at start-up without creating it. Other screens reach it
  // through the hooks installed here under one name, and the form is made on the first activation.
  InitialiserAffectationMatiereBrevet();
  EnregistrerDescriptionFiche("FicheAffichageFicheBrevet", DescriptionFicheBrevet(), GestionnairesFicheBrevet());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageFicheBrevet.Afficher.Installer("EcnAffFicheBrevet", [](TWinControl* p) { ActiverFicheBrevet(p); });
  c.PageFicheBrevet.Masquer.Installer("EcnAffFicheBrevet", DesactiverFicheBrevet);
  c.PageFicheBrevet.Actualiser.Installer("EcnAffFicheBrevet", [](bool) { ActualiserAffichageFicheBrevet(); });
  c.ActualiserFicheBrevetSurSelection.Installer("EcnAffFicheBrevet", ActualiserAffichageFicheBrevet);
  // Answers with the active flag alone, so it is true even when the selection gives no sheet.
  c.FicheBrevetAffichee.Installer("EcnAffFicheBrevet", [] { return FicheBrevetActive; });
  // A change of the subjects' families or of the former students redraws the shown sheet.
  c.ActualiserAppreciationsBrevet.Installer("EcnAffFicheBrevet", ActualiserAffichageFicheBrevet);
  // A teacher's file brings the appreciations of every service when his profile lets him change
  // every discipline of the sheet, as the sheet itself lets him.
  CrochetsAppreciationBrevet().DroitAppreciationsTousServices.Installer(
      "EcnAffFicheBrevet", [](uint32_t professeur) { return AvecDroitModifFichesBrevetsDuProfesseur(professeur); });
}

}  // namespace korvale
