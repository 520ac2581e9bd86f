/*
 * Shows a modal window that explains, with worked figures, how averages are calculated: either the
 * two ways of counting optional homework, or the effect of bringing marks to a scale of 20. One
 * form holds the panels for both subjects, all hidden at first. `AfficherInfosDevoirsFacultatifs`
 * makes a new form, stores the mode in a global and runs the form; its show event then calls
 * `Disposer`, which reveals the panels for that mode and fits the window's height to them.
 */
#include "screens/grades/EcnInfosDevoirsFacultatifs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

TFicheInfosDevoirsFacultatifs* FicheInfosDevoirsFacultatifs = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheInfosDevoirsFacultatifs);
// 0 selects the two optional-homework panels, any other value the marking-scale panel. It is read
// when the window shows, so it must be set before `ShowModal`.
uint8_t ModeInfosDevoirsFacultatifs = 0;

namespace {

// Client width in pixels, from which the label widths and the centred button are derived: (560 -
// 75) / 2 puts the button at 242.
constexpr int32_t LARGEUR_INFOS = 560;
constexpr int32_t MARGE_HAUTEUR_INFOS = 25;
const char* const TITRE_INFOS_DEFAUT = "Calcul de moyenne avec des devoirs facultatifs";

// One explanation line: its label, panel, place and text; headings are bold.
struct TLigneInfos {
  const char* Nom;
  const char* Panel;
  // Relative to the panel. Two lines with the same panel and the same Haut form one row, a heading
  // with its text to the right, and the width calculation relies on that equality.
  int32_t Gauche, Haut, Hauteur;
  const char* Cle;
  const char* Defaut;
  bool Titre;
};

// The figures in the texts must stay consistent. As a bonus, 14 adds its 4 points above 10 and the
// divisor stays 2; 8 adds nothing. As a mark, 17 joins both sum and divisor, 45 / 3 = 15, while 12
// would give 40 / 3, below 14, and is dropped. On scales, 26/60 gives 8,67 out of 20 and 21/35
// gives 12. Some literals are cut after an accented letter because a hexadecimal escape takes in
// every hex digit that follows: an "e" or "c" right after \xA9 would become part of it.
const TLigneInfos LignesInfos[] = {
    {"Label1", "PanelFondInfoBonus", 8, 6, 18, "EcnInfosDevoirsFacultatifsCommentaire1", "M\xC3\xA9thode 1 : Comme un bonus", true},
    {"Label2", "PanelFondInfoBonus", 8, 26, 32, "EcnInfosDevoirsFacultatifsCommentaire2",
     "Seuls les points sup\xC3\xA9rieurs \xC3\xA0 10 des devoirs facultatifs sont pris en compte dans le calcul de la "
     "moyenne du service ou sous-service.", false},
    {"Label3", "PanelFondInfoBonus", 8, 60, 18, "EcnInfosDevoirsFacultatifsCommentaire3",
     "Moyenne des devoirs non facultatifs (12+16) / 2 = 14", false},
    {"Label4", "PanelFondInfoBonus", 8, 80, 18, "EcnInfosDevoirsFacultatifsCommentaire4", "Exemple 1 :", true},
    {"Label5", "PanelFondInfoBonus", 90, 80, 18, "EcnInfosDevoirsFacultatifsCommentaire5",
     "Devoir facultatif : 14, Moyenne : (12+16+4) / 2 = 16", false},
    {"Label6", "PanelFondInfoBonus", 8, 100, 18, "EcnInfosDevoirsFacultatifsCommentaire6", "Exemple 2 :", true},
    {"Label7", "PanelFondInfoBonus", 90, 100, 18, "EcnInfosDevoirsFacultatifsCommentaire7",
     "Devoir facultatif : 8, Moyenne : (12+16+0) / 2 = 14", false},
    {"Label8", "PanelFondInfoNote", 8, 6, 18, "EcnInfosDevoirsFacultatifsCommentaire8", "M\xC3\xA9thode 2 : Comme une note", true},
    {"Label9", "PanelFondInfoNote", 8, 26, 32, "EcnInfosDevoirsFacultatifsCommentaire9",
     "Les devoirs facultatifs sont pris en compte, dans la moyenne du service ou sous-service, uniquement s'ils "
     "am\xC3\xA9liorent la moyenne de l'\xC3\xA9l\xC3\xA8ve.", false},
    {"Label10", "PanelFondInfoNote", 8, 60, 18, "EcnInfosDevoirsFacultatifsCommentaire10",
     "Moyenne des devoirs non facultatifs (12+16) / 2 = 14", false},
    {"Label11", "PanelFondInfoNote", 8, 80, 18, "EcnInfosDevoirsFacultatifsCommentaire11", "Exemple 1 :", true},
    {"Label12", "PanelFondInfoNote", 90, 80, 18, "EcnInfosDevoirsFacultatifsCommentaire12",
     "Devoir facultatif : 17, Moyenne : (12+16+17) /  (2+1)  = 15", false},
    {"Label13", "PanelFondInfoNote", 8, 100, 18, "EcnInfosDevoirsFacultatifsCommentaire13", "Exemple 2 :", true},
    {"Label14", "PanelFondInfoNote", 90, 100, 18, "EcnInfosDevoirsFacultatifsCommentaire14",
     "Devoir facultatif : 12, Moyenne : (12+16+0) /  (2+0)  = 14", false},
    {"Label15", "PanelFondInfosMoyenne", 8, 6, 32, "EcnInfosDevoirsFacultatifsCommentaire15",
     "Un devoir not\xC3\xA9 sur un bar\xC3\xA8me de notation diff\xC3\xA9rent de 20 peut \xC3\xAAtre pris en compte de "
     "deux fa\xC3\xA7ons dans le calcul de la moyenne du service :", true},
    {"Label16", "PanelFondInfosMoyenne", 8, 42, 32, "EcnInfosDevoirsFacultatifsCommentaire16",
     "- la case \"Ramener les notes sur 20 lors du calcul de la moyenne\" coch\xC3\xA9" "e : chaque note est ramen\xC3\xA9" "e "
     "sur 20 avant le calcul de la moyenne du service ;", false},
    {"Label17", "PanelFondInfosMoyenne", 8, 76, 32, "EcnInfosDevoirsFacultatifsCommentaire17",
     "- la case d\xC3\xA9" "coch\xC3\xA9" "e : chaque devoir compte selon son bar\xC3\xA8me, un devoir sur 10 compte deux "
     "fois moins qu'un devoir sur 20.", false},
    {"Label18", "PanelFondInfosMoyenne", 8, 114, 18, "EcnInfosDevoirsFacultatifsExemple", "EXEMPLE", true},
    {"Label19", "PanelFondInfosMoyenne", 8, 134, 18, "EcnInfosDevoirsFacultatifsCommentaire19",
     "Vous avez trois notes, 18/20, 2/10 et 1/5", false},
    {"Label20", "PanelFondInfosMoyenne", 8, 154, 18, "EcnInfosDevoirsFacultatifsCommentaire20",
     "Case coch\xC3\xA9" "e : 18/20 + 4/20 + 4/20 = 26/60, soit 8,67 sur 20", false},
    {"Label21", "PanelFondInfosMoyenne", 8, 174, 18, "EcnInfosDevoirsFacultatifsCommentaire21",
     "Case d\xC3\xA9" "coch\xC3\xA9" "e : 18/20 + 2/10 + 1/5 = 21/35, soit 12 sur 20", false},
};

// Fixed entries come first, then one label per explanation line, appended by the loop because its
// width depends on its neighbours.
TDescriptionFiche ConstruireDescriptionInfos() {
  TDescriptionFiche d = {
      {"FicheInfosDevoirsFacultatifs", "TForm", "", Bornes(0, 0, LARGEUR_INFOS + 16, 400), {"", TITRE_INFOS_DEFAUT}, {},
       clNone, 0,
       {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", std::to_string(LARGEUR_INFOS)}},
       {{"OnShow", "FormShow"}}},
      // The panels stack from the top in this order; each stays hidden until its mode shows it.
      {"PanelFondInfoBonus", "TPanel", "", Aligner(alTop, 124), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelFondInfoNote", "TPanel", "", Aligner(alTop, 124), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelFondInfosMoyenne", "TPanel", "", Aligner(alTop, 198), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelBoutonFermer", "TPanel", "", Aligner(alTop, 40), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"BtnFermer", "TButton", "PanelBoutonFermer", Bornes((LARGEUR_INFOS - 75) / 2, 8, 75, 25), {"", "Fermer"}, {},
       clNone, 0, {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
  };
  for (const TLigneInfos& l : LignesInfos) {
    // A label reaches the form's margin, or stops short of the next label on its line.
    int32_t droite = LARGEUR_INFOS - 8;
    // "Exemple 1 :" at 8 has a neighbour at 90, so it stops at 86 and is 78 wide; the text at 90
    // has none and runs to 552, 462 wide. Panel names are compared as std::string, since comparing
    // the char pointers would compare addresses.
    for (const TLigneInfos& voisine : LignesInfos)
      if (std::string(voisine.Panel) == l.Panel && voisine.Haut == l.Haut && voisine.Gauche > l.Gauche)
        droite = std::min(droite, voisine.Gauche - 4);
    // With AutoSize off, a longer text wraps inside its rectangle instead of changing the layout;
    // the 32-high lines leave room for a second row.
    d.push_back({l.Nom, "TLabel", l.Panel, Bornes(l.Gauche, l.Haut, droite - l.Gauche, l.Hauteur),
                 {l.Cle, l.Defaut}, {0, l.Titre ? TFontStyles(fsBold) : TFontStyles(0)}, clNone, 0,
                 {{"AutoSize", "False"}, {"WordWrap", "True"}}});
  }
  return d;
}

const TDescriptionFiche& DescriptionInfos() {
  // Built at the first call and kept for the whole run, so registration and every form use the
  // same table.
  static const TDescriptionFiche description = ConstruireDescriptionInfos();
  return description;
}

const TGestionnairesFiche& GestionnairesInfos() {
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &TFicheInfosDevoirsFacultatifs::FormShow},
  };
  return gestionnaires;
}

}  // namespace

void EnregistrerFicheInfosDevoirsFacultatifs() {
  EnregistrerDescriptionFiche("FicheInfosDevoirsFacultatifs", DescriptionInfos(), GestionnairesInfos());
}

TFicheInfosDevoirsFacultatifs::TFicheInfosDevoirsFacultatifs(TComponent* AOwner) : TForm(AOwner) {
  // Creates the controls, so it must come before the lookups by name below.
  ConstruireFiche(*this, DescriptionInfos(), GestionnairesInfos());
  PanelFondInfoBonus = &ControleFiche<TPanel>(*this, "PanelFondInfoBonus");
  PanelFondInfoNote = &ControleFiche<TPanel>(*this, "PanelFondInfoNote");
  PanelFondInfosMoyenne = &ControleFiche<TPanel>(*this, "PanelFondInfosMoyenne");
  PanelBoutonFermer = &ControleFiche<TPanel>(*this, "PanelBoutonFermer");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
}

// The layout waits for the show event because the mode is set after the form is constructed.
void TFicheInfosDevoirsFacultatifs::FormShow() { Disposer(); }

// Panels are only turned on here, never off, so this counts on a form whose panels are still
// hidden, as a newly built one has them.
void TFicheInfosDevoirsFacultatifs::Disposer() {
  if (ModeInfosDevoirsFacultatifs == 0) {
    PanelFondInfoBonus->SetVisible(true);
    PanelFondInfoNote->SetVisible(true);
    SetCaption(DialogsTexte("EcnInfosDevoirsFacultatifsTitre", TITRE_INFOS_DEFAUT));
  } else {
    PanelFondInfosMoyenne->SetVisible(true);
    SetCaption(DialogsTexte("EcnInfosDevoirsFacultatifsTitreMoyenne", TITRE_INFOS_DEFAUT));
  }
  PanelBoutonFermer->SetVisible(true);
  int32_t hauteur = 0;
  // Only visible panels count, so this must follow the choice above. Mode 0 gives 124 + 124 + 40 =
  // 288 with the close bar, the other modes 198 + 40 = 238.
  for (TPanel* p : {PanelFondInfoBonus, PanelFondInfoNote, PanelFondInfosMoyenne}) {
    if (p->Visible()) hauteur += p->Height();
  }
  hauteur += PanelBoutonFermer->Height();
  // The window's frame and title allowance; where the frame takes more, the window grows so that
  // the close bar stays whole inside it.
  SetHeight(hauteur + MARGE_HAUTEUR_INFOS);
  // For a content of 288 the height was set to 313; if the frame takes 39, the client area is 274
  // and the window grows by the missing 14, to 327.
  if (ClientHeight() < hauteur) SetHeight(Height() + hauteur - ClientHeight());
  BtnFermer->SetCaption(DialogsTexte("KorConstFermer", "Fermer"));
}

// Returns the modal result, mrCancel when the close button or Escape ends the window. The form is
// not deleted on return but handed to `AjouterFicheALiberer`.
int32_t AfficherInfosDevoirsFacultatifs(uint8_t mode) {
  // The window of an earlier call is deleted here only if `RetirerFicheALiberer` returns true for
  // it.
  if (RetirerFicheALiberer(FicheInfosDevoirsFacultatifs)) delete FicheInfosDevoirsFacultatifs;
  FicheInfosDevoirsFacultatifs = new TFicheInfosDevoirsFacultatifs(&Application());
  // Keeps hold of this window by a local pointer, as other code runs during the modal loop and
  // could change the global.
  TFicheInfosDevoirsFacultatifs* fiche = FicheInfosDevoirsFacultatifs;
  ModeInfosDevoirsFacultatifs = mode;
  const int32_t resultat = fiche->ShowModal();
  AjouterFicheALiberer(fiche, FicheInfosDevoirsFacultatifs);
  return resultat;
}

}  // namespace korvale
