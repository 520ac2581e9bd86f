/*
 * Builds and runs a modal assistant where the user picks one of six ways to create a base, then
 * starts the matching command on the host. A table of texts and a layout description, tied
 * together by control names, feed the form. Clicking a choice clears the old highlight, computes a
 * new presentation state with functions that touch no control, writes that state to the controls
 * and lays the form out again. The number of the ticked choice is read once the modal loop ends,
 * and 0 stands for a cancelled window. The text table is built once and shared, so the form and
 * its helpers can hold references into it.
 */
#include "screens/general/EcnAssistantConstructionBase.h"

#include <memory>

#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

// The latest window created, null before the first run. It still points to the closed window while
// that one waits for its deferred release.
TFicheAssistantConstructionBase* FicheAssistantConstructionBase = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAssistantConstructionBase);

// HTML for the heading view, loaded once by FormCreate because it does not depend on the choice.
const char* const EnteteConstruction =
    "<b><big>Construction d'une base KORVALE</big></b><p><small>Quel que soit le mode de construction choisi, il "
    "sera toujours possible de compléter votre base avec des données provenant d'autres logiciels (GEP, LUM, QV) "
    "ainsi qu'avec des données provenant d'une ancienne base KORVALE ou en les saisissant manuellement</small></p>";

namespace {

// ---------------------------------------------------------------- texts

// An introduction, then one item per line behind a bullet.
std::string Liste(const std::string& introduction, const std::vector<const char*>& elements) {
  // Elements go in as markup, without escaping. With the introduction "A :<br>" and the elements x
  // and y the result is "A :<br>&#8226; x<br>&#8226; y<br>": the final break lets another block
  // follow directly. An empty list leaves the introduction alone.
  std::string texte = introduction;
  for (const char* e : elements) texte += std::string("&#8226; ") + e + "<br>";
  return texte;
}

// The blocks of what can be imported later: a bold heading, then menu paths indented, each with
// its last step in bold; an empty line between blocks.
struct TChemin {
  // Menu path up to the last step, with its closing " > ", since Recuperez adds no separator of
  // its own.
  const char* Debut;
  const char* Fin;   // the last step, in bold; null: a plain indented line
};
struct TBloc {
  const char* Titre;
  std::vector<TChemin> Chemins;
};
// The values index the array in Bloc, so a block added, removed or moved here needs the same
// change there, at the same position.
enum TBlocRecuperez : uint8_t { BlocLUM, BlocAncienneBase, BlocSCONET, BlocGEP, BlocAutres };
// The array is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked: only the enumerators above may be passed.
const TBloc& Bloc(TBlocRecuperez b) {
  static const TBloc blocs[] = {
      {"<b>- Si vous avez LUM, vous pourrez :</b>", {{"Fichier > LUM > ", "Récupérer des données"}}},
      {"<b>- Si vous avez une base KORVALE de l'année dernière, vous pourrez :</b>",
       {{"Fichier > KORVALE > ", "Récupérer les informations d'une autre base"},
        {"Fichier > KORVALE > ", "Récupérer les lettres type"},
        {"Fichier > KORVALE > ", "Récupérer les moyennes d'une année précédente"}}},
      {"<b>- Si vous avez SCONET, vous pourrez :</b>", {{"Fichier > SCONET > ", "Récupérer les données des élèves"}}},
      {"<b>- Si vous utilisez encore GEP, vous pourrez :</b>",
       {{"Fichier > GEP > ", "Récupérer des données"},
        {"Attention, seules les données élèves sont disponibles dans la structure GEP alimentée par AUTOSCO", nullptr}}},
      {"<b>- Si vous avez des données dans d'autres logiciels, vous pourrez :</b>", {{"Fichier > ", "Importer en ASCII"}}},
  };
  return blocs[b];
}
// Blocks appear in the order the caller gives, which lets each choice put its most useful source
// first. An empty list gives an empty text.
std::string Recuperez(const std::vector<TBlocRecuperez>& blocs) {
  std::string texte;
  for (size_t i = 0; i < blocs.size(); ++i) {
    const TBloc& b = Bloc(blocs[i]);
    // Each block already ends with a break, so this second one makes the empty line. Skipping it
    // for the first block keeps the text from starting with a gap.
    if (i > 0) texte += "<br>";
    texte += std::string(b.Titre) + "<br>";
    // The path "Fichier > LUM > " with its last step becomes "&nbsp Fichier > LUM > <b>Récupérer
    // des données</b><br>". A null Fin must be tested before it is joined, because building a
    // string from a null pointer is undefined.
    for (const TChemin& c : b.Chemins)
      texte += std::string("&nbsp ") + c.Debut + (c.Fin ? std::string("<b>") + c.Fin + "</b>" : std::string()) + "<br>";
  }
  return texte;
}

// Advice shared by the GEP and STSWEB choices: the same HTML with the software's name put in.
std::string ConseilsGEP(const std::string& logiciel) {
  return "Avant de construire la base il est nécessaire de vérifiez que les services des enseignants sont à jour dans " +
         logiciel + "  (module Structure et services).Si vous disposez de LUMVS, effectuez le transfert de LUM vers " +
         logiciel + ". Vous aurez ainsi la garantie que les groupesportent le même nom dans " + logiciel +
         " et dans GEP. Les services de notation construits dans KORVALE seront ceux induits par l'emploi du temps et "
         "lors d'ultérieures mises à jour des données élèves depuis " +
         logiciel +
         " aucune confusion entre groupe ne sera possible.<br>Récupérez les emplois du temps de LUM si vous souhaitez "
         "gérer les absences dans KORVALE.<br>Vous pouvez récupérer des données de votre ancienne base par la commande "
         "Fichier > KORVALE > Récupérer les informations d'une autre base.";
}
std::string ConseilsLogicielDBF(const std::string& logiciel, const char* eleves, const char* rattachements,
                                const char* regroupements, const char* separateur, const char* version) {
  // Advice shared by LUM and QV, which differ in vocabulary: LUM speaks of "élèves" and "groupes",
  // QV of "étudiants" and "regroupements". The separator is a break for LUM and empty for QV, so
  // only LUM's text has an empty line before the paragraph on the DBF files.
  return "C'est encore plus efficace si votre base " + logiciel + " contient les " + eleves + " et leur affectation aux " +
         rattachements + ".<br>Vous récupérez ainsi dans KORVALE en une seule manipulation la totalité des informations sur les " +
         eleves + " : " + regroupements +
         ", services de notation et emploi du temps.<br>Une fois votre base construite, vous pouvez récupérer des données de "
         "votre ancienne base par la commande  Fichier > KORVALE > Récupérer les informations d'une autre base.<br>" +
         separateur + "La construction se fait avec les fichiers *.DBF générés avec le logiciel " + logiciel +
         " \"Fichier > Import / Export > Exporter vers KORVALE\".Si vous disposez d'une version de " + logiciel +
         " antérieure à " + version + " vous pouvez utilisez la version d'évaluation.";
}
// This vector is filled during the program's static initialisation. TextesConstruction reads it on
// its first call, so that call must not come from another source file's static initialiser, where
// the order is not guaranteed.
const std::vector<const char*> ElementsGEP = {
    "Les matières", "Les professeurs", "Les informations agents", "Les classes et leur liens avec les MEF", "Les MEF",
    "Les groupes et leurs liens avec les classes et les élèves", "Les élèves et leurs responsables",
    "Les services de notations", "Le premier jour de l'année", "La liste des devoirs et les notes"};
// Same list for GEP and STSWEB; only the name in the introduction changes.
std::string DetailsGEP(const std::string& logiciel) {
  return Liste("Si tous les fichiers sont à jour et que vous avez récupéré les données depuis LUM, vos fichiers " + logiciel +
                   " contiennent :<br>",
               ElementsGEP);
}

std::vector<TTextesConstruction> Textes() {
  // One entry per choice: its constant, radio and arrow names, the advice button's caption, the
  // summary, whether the summary wraps, then the advice, details and later import texts. The names
  // must be spelled as in DescriptionAssistant, including the lower-case b of
  // "RbConstructionStsWeb", since controls are looked up by them. LUM must stay first because
  // TextesDeChoix falls back on the first entry. The empty base has no details text, which agrees
  // with MontrerChoix hiding its details button.
  return {
      {ConstructionLUM, "RBConstructionLUM", "ImageFlecheLUM", "Conseils pour la construction à partir de LUM",
       "Vous récupérez depuis LUM toutes les données nécessaires à la notation", false,
       ConseilsLogicielDBF("LUM", "élèves", "classes et groupes", "groupes", "<br>", "8.0"),
       Liste("Si vous gérez les élèves dans LUM et que vos emplois du temps par élève sont corrects, votre base LUM "
             "contient :<br>",
             {"Les matières", "Les professeurs et leurs civilités", "Les classes, parties de classes et leurs liens avec les MEF",
              "Les groupes et leur liens avec les classes et les élèves", "Les niveaux", "Les élèves et leurs responsables",
              "Les services de notations", "Les emplois du temps", "Les jours fériés et période de notation",
              "Les informations sur l'établissement"}),
       Recuperez({BlocSCONET, BlocGEP, BlocAncienneBase})},
      {ConstructionAnneePrecedente, "RBConstructionAnneePrec", "ImageFlecheAnneePrec",
       "Conseils pour la construction à partir de\r\nla base de l'année précédente",
       "Vous conservez tous les paramètres saisis et une grande partie des données", false,
       "Si vous disposez d'LUM ou d'QV ce n'est pas la solution la plus rapide.<br>Il sera nécessaire de compléter les "
       "données relatives aux élèves : classe, groupes, emploi du temps ...",
       Liste("Vous conservez :<br>",
             {"Les matières", "Les professeurs", "Les classes et les groupes", "Les paramètres de l'orientation",
              "Les maquettes de bulletin définies", "Les lettres et SMS type",
              "Les motifs d'absences, retards, sanctions et punitions", "Les mots de passe des professeurs et responsables"}) +
           "<br>" +
           Liste("Vous pouvez conserver :<br>",
                 {"Les élèves et leurs options", "Les moyennes des élèves pour le suivi pluriannuel"}),
       Recuperez({BlocLUM, BlocSCONET, BlocGEP})},
      {ConstructionBaseVide, "RBConstructionBaseVide", "ImageFlecheBaseVide", "Conseils pour la construction d'une base vide",
       "Vous ne récupérez aucune donnée", false,
       "Si vous choisissez cette option, c'est  que vous n'avez ni LUM, ni QV ni une base de l'année précédente.<br>C'est "
       "la méthode qui demande le plus de manipulations. Il reste possible d'économiser la saisie en important les élèves "
       "d'un fichier ASCII, ou d'EXCEL.",
       "", Recuperez({BlocAutres})},
      {ConstructionQV, "RBConstructionQV", "ImageFlecheQV", "Conseils pour la construction à partir de Quorvantis",
       "Vous récupérez depuis QV toutes les données nécessaires à la notation", false,
       ConseilsLogicielDBF("QV", "étudiants", "diplômes et regroupements", "regroupements", "", "3.1.6"),
       Liste("Si vous gérez les étudiants dans QV et que vos emplois du temps par étudiant sont corrects, votre base QV "
             "contient :<br>",
             {"Les matières", "Les enseignants", "Les diplômes, TD, options de classes",
              "Les regroupements et leur liens avec les diplômes et les étudiants", "Les étudiants et leurs responsables",
              "Les services de notations", "Les emplois du temps", "Les jours fériés",
              "Les informations sur l'établissement"}),
       Recuperez({BlocSCONET, BlocGEP, BlocAncienneBase})},
      {ConstructionGEP, "RBConstructionGEP", "ImageFlecheGEP", "Conseils pour la construction à partir de GEP",
       "Si vous utilisez encore intégralement GEP (alimenté par TELEAC), vous récupérez les services de notation. "
       "Attention, si GEP est alimenté par AUTOSCO, vous récupérez uniquement les données relatives aux élèves.",
       true, ConseilsGEP("GEP"), DetailsGEP("GEP"), Recuperez({BlocLUM, BlocAncienneBase})},
      {ConstructionStsWeb, "RbConstructionStsWeb", "ImageFlecheStsWeb", "Conseils pour la construction à partir de STSWEB",
       "Vous récupérez depuis STSWEB les données nécessaires aux services", true, ConseilsGEP("STSWEB"),
       DetailsGEP("STSWEB"), Recuperez({BlocLUM, BlocAncienneBase})},
  };
}

// ---------------------------------------------------------------- the form

constexpr TColor CouleurFond = 0x667700;      // red 0, green 119, blue 102
// TColor keeps blue in the high byte and red in the low one, so the hexadecimal digits read in the
// reverse of the usual web order.
constexpr TColor CouleurPanneaux = 0xC4E192;  // red 146, green 225, blue 196
// Must stay defined above DescriptionAssistant: both are initialised at start-up in the order they
// are written, and the description copies this font.
const TPoliceFiche PoliceChoix(9, fsBold, "Arial");

// A choice: its radio button in the choices' column (one group), and the arrow shown beside the
// highlighted one, centred on it (placed from the button's place by `PlacerFleche...`).
void Choix(TDescriptionFiche& d, const char* radio, const char* fleche, int32_t ecart, int32_t hauteur, const char* texte,
           intptr_t tag) {
  // A height above 22 marks a caption that needs two lines: the 34 px buttons wrap, the 22 px ones
  // do not. The tag carries the choice's constant.
  d.push_back({radio, "TRadioButton", "PanelChoix", Empiler(ecart, 10).Taille(272, hauteur), {"", texte}, PoliceChoix,
               clNone, tag, {{"ParentColor", "True"}, {"FontColor", "clWhite"}, {"WordWrap", hauteur > 22 ? "True" : "False"}},
               {{"OnClick", "RBConstructionClick"}}});
  // The placement is a reference by name to a function that GestionnairesAssistant must provide
  // under exactly "PlacerFleche" plus the radio's name. The arrow starts hidden, and Appliquer
  // shows the one that belongs to the choice.
  d.push_back({fleche, "TImage", "PanelChoix", Calculer(std::string("PlacerFleche") + radio), {}, {}, clNone, 0,
               {{"Transparent", "True"}, {"Visible", "False"}}});
}
// Row for an HTML view without text: FormCreate or Appliquer loads the content later. It is
// returned by value, so a caller can add properties before placing it in the description.
TLigneFiche Vue(const char* nom, const char* parent, TPlacement placement, int32_t taille) {
  return {nom, "TBChtmlLite", parent, placement, {}, TPoliceFiche(taille, 0, "Arial"), clNone, 0, {{"ParentColor", "True"}}};
}

// The heading across the top; under it the choices' column (the advice button, or the advice
// panel once opened, in the same place under the choices) beside the panel of what the choice
// brings over; the button bar at the bottom. In that panel the summary, the details button, the
// details and the later import text follow one another: each moves up when the one above hides.
const TDescriptionFiche DescriptionAssistant = [] {
  // Properties of the panels that only group controls: no border, and the parent's colour showing
  // through.
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}};
  // Every row names a parent that is already listed above it, an order to keep when adding rows.
  // This first part stops at PanelChoix so that the choices can be appended right after their
  // panel.
  TDescriptionFiche d = {
      {"FicheAssistantConstructionBase", "TForm", "", Bornes(0, 0, 796, 594), {}, TPoliceFiche(8, 0, "Tahoma"), CouleurFond, 0,
       {{"BorderStyle", "bsNone"}, {"Position", "poOwnerFormCenter"}, {"ClientWidth", "796"}, {"ClientHeight", "594"}}},
      {"PanelPrincipal", "TPanel", "", Aligner(alClient), {}, {}, CouleurFond, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelBoutons", "TPanel", "PanelPrincipal", Aligner(alBottom, 33), {}, {}, clNone, 0, plat},
      {"BtnAnnuler", "TLumSpeedButton", "PanelBoutons", BoutonBarre(), {"", "Annuler"}, PoliceChoix, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
      {"BtnConstruire", "TLumSpeedButton", "PanelBoutons", BoutonBarre(), {"", "Construire"}, PoliceChoix, clNone, 0,
       {{"ModalResult", "mrOk"}}},
      {"PanelContenu", "TPanel", "PanelPrincipal", Aligner(alClient), {}, {}, clNone, 0, plat},
      [] {
        // The only view with white text and its own margin, since it stands directly on the dark
        // background.
        TLigneFiche l = Vue("BChtmlLiteConstruction", "PanelContenu", Empiler(5, 5).Taille(785, 82), 11);
        l.Proprietes.push_back({"MarginWidth", "5"});
        l.Proprietes.push_back({"FontColor", "clWhite"});
        return l;
      }(),
      {"PanelBas", "TPanel", "PanelContenu", Empiler(8).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
      {"PanelChoix", "TPanel", "PanelBas", EmpilerLigne().Taille(336, TPlacement::Reste), {}, {}, clNone, 0, plat},
  };
  // The calls run in the order the choices appear on screen. Each constant given here as the tag
  // must be the one used for the same radio name in Textes.
  Choix(d, "RBConstructionLUM", "ImageFlecheLUM", 5, 22, "Construire une base à partir de LUM", ConstructionLUM);
  Choix(d, "RBConstructionAnneePrec", "ImageFlecheAnneePrec", 6, 34,
        "Construire une base à partir de la base de l'année précédente", ConstructionAnneePrecedente);
  Choix(d, "RBConstructionBaseVide", "ImageFlecheBaseVide", 6, 22, "Construire une base vide", ConstructionBaseVide);
  Choix(d, "RBConstructionQV", "ImageFlecheQV", 6, 34, "Construire une base à partir de Quorvantis", ConstructionQV);
  Choix(d, "RBConstructionGEP", "ImageFlecheGEP", 6, 22, "Construire une base à partir de GEP", ConstructionGEP);
  Choix(d, "RbConstructionStsWeb", "ImageFlecheStsWeb", 6, 22, "Construire une base à partir de STSWEB",
        ConstructionStsWeb);
  // The advice button and the advice panel share the same offsets because only one of them is
  // visible at a time. With the details open, the later import text starts 6 + 217 - 6 = 217 px
  // under the details button: the negative gap after the panel cancels the gap before it.
  const TDescriptionFiche suite = {
      {"BtnConseilsConstruction", "TLumSpeedButton", "PanelChoix", Empiler(14, 10).Taille(319, 33), {}, PoliceChoix, clNone,
       0, {}, {{"OnClick", "BtnConseilsConstructionClick"}}},
      // The advice down to the bottom bar, "Fermer" under it, 8 px in from the right edge.
      {"PanelDesConseils", "TPanel", "PanelChoix", Empiler(14, 10).Taille(319, TPlacement::Reste), {}, {}, CouleurPanneaux,
       0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"PanelFermer", "TPanel", "PanelDesConseils", Aligner(alBottom, 38), {}, {}, clNone, 0, plat},
      {"PanelFermerDroite", "TPanel", "PanelFermer", Aligner(alRight, 83), {}, {}, clNone, 0, plat},
      {"BtnFermer", "TLumSpeedButton", "PanelFermerDroite", Empiler(8).Taille(75, 24), {"", "Fermer"}, PoliceChoix, clNone,
       0, {}, {{"OnClick", "BtnFermerClick"}}},
      {"PanelConseil", "TPanel", "PanelDesConseils", Aligner(alClient), {}, {}, clNone, 0, plat},
      Vue("BChtmlLiteConseils", "PanelConseil", Aligner(alClient), 9),
      {"Panel1", "TPanel", "PanelBas", EmpilerLigne().Taille(452, TPlacement::Reste), {}, {}, CouleurPanneaux, 0,
       {{"BevelOuter", "bvNone"}}},
      // As wide as the wrapped summary may be; as high as its text.
      {"LabelVousRecuperez", "TLabel", "Panel1", Empiler(8, 8).Taille(414, 0), {}, TPoliceFiche(0, fsBold), clNone, 0,
       {{"AutoSize", "False"}, {"Transparent", "True"}}},
      {"BtnDetailsDonnees", "TLumSpeedButton", "Panel1", Empiler(9, 8).Taille(220, 22),
       {"", "Détails des données récupérées"}, {}, clNone, 0, {}, {{"OnClick", "BtnDetailsDonneesClick"}}},
      // The later import text stands a details height under the button: the details panel's last
      // pixels lie under it.
      {"PanelDetails", "TPanel", "Panel1", Empiler(6, 8).Taille(436, 217).EcartApres(-6), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}, {"Visible", "False"}}},
      Vue("BChtmlLiteDetails", "PanelDetails", Aligner(alClient), 9),
      Vue("BChtmlLiteRecuperez", "Panel1", Empiler(0, 8).Taille(436, TPlacement::Reste), 9),
  };
  // Added after the choices, so that the advice button and panel stack below them in PanelChoix.
  d.insert(d.end(), suite.begin(), suite.end());
  return d;
}();

// Connects the names written in the description to the form's methods. Each OnClick and each
// computed placement used there needs an entry here under the same name.
const TGestionnairesFiche GestionnairesAssistant = [] {
  using F = TFicheAssistantConstructionBase;
  TGestionnairesFiche g = {
      {"RBConstructionClick", &F::RBConstructionClick},
      {"BtnDetailsDonneesClick", &F::BtnDetailsDonneesClick},
      {"BtnConseilsConstructionClick", &F::BtnConseilsConstructionClick},
      {"BtnFermerClick", &F::BtnFermerClick},
  };
  // Each arrow 4 px right of its button, centred on its height.
  for (const char* radio : {"RBConstructionLUM", "RBConstructionAnneePrec", "RBConstructionBaseVide", "RBConstructionQV",
                            "RBConstructionGEP", "RbConstructionStsWeb"})
    g.push_back(PlaceurFiche<F>(std::string("PlacerFleche") + radio, [radio](F& f) {
      // The lambda keeps only the pointer to the name, which is valid for the whole run because it
      // points to a string literal. The button's bounds are read at each call, so the arrow
      // follows a button that has moved.
      const TControl& b = ControleFiche<TControl>(f, radio);
      // The arrow is 20 px high: a 22 px button at top 5 gives 5 + 2 / 2 = 6, and a 34 px one at
      // the same top gives 5 + 14 / 2 = 12.
      const int32_t haut = b.Top() + (b.Height() - 20) / 2;
      return TRect{b.Left() + b.Width() + 4, haut, b.Left() + b.Width() + 45, haut + 20};
    }));
  return g;
}();

// The arrow beside the highlighted choice: white, on a transparent ground.
std::unique_ptr<TBitmap> ImageFleche() {
  // 41 by 20 is also the size of the rectangle computed by the arrow placers (45 - 4 wide, 20
  // high); change both together.
  auto b = std::make_unique<TBitmap>(41, 20);
  TCanvas& c = b->Canvas();
  // Fuchsia serves as the key colour: whatever is still fuchsia after drawing becomes transparent,
  // so the arrow itself must not use it.
  c.Brush.Color = clFuchsia;
  c.FillRect({0, 0, 41, 20});
  c.Brush.Color = clWhite;
  // The pen is white too, otherwise the polygon's outline would be drawn in the pen's former
  // colour.
  c.Pen.Color = clWhite;
  // Symmetric about y = 10: the shaft runs from 7 to 13, the head from 2 to 18, with the tip at x
  // = 38.
  c.Polygon({{2, 7}, {26, 7}, {26, 2}, {38, 10}, {26, 18}, {26, 13}, {2, 13}});
  b->MakeTransparent(clFuchsia);
  return b;
}

}  // namespace

const std::vector<TTextesConstruction>& TextesConstruction() {
  // Built on the first call and never changed afterwards, so references to its entries stay valid
  // until the program ends.
  static const std::vector<TTextesConstruction> textes = Textes();
  return textes;
}

const TTextesConstruction& TextesDeChoix(uint8_t Choix) {
  for (const TTextesConstruction& t : TextesConstruction())
    if (t.Choix == Choix) return t;
  // An unknown value, ConstructionAucune included, gets the first entry, LUM. Callers therefore
  // always receive usable texts and control names, but cannot tell from the result that the value
  // was not found.
  return TextesConstruction().front();
}

// Works on a copy and returns the new state; the caller stores it and calls Appliquer. With the
// details open, going to the empty base gives AvecDetails true and DetailsVisibles false; going on
// to LUM then copies AvecDetails back, and the details open again.
TPresentationAssistant MontrerChoix(TPresentationAssistant Etat, uint8_t Choix) {
  Etat.Choix = Choix;
  if (Choix == ConstructionBaseVide) {
    // The user's details setting is kept for the next choice that has details.
    Etat.AvecDetails = Etat.DetailsVisibles;
    Etat.BoutonDetailsVisible = Etat.DetailsVisibles = false;
  } else {
    Etat.BoutonDetailsVisible = true;
    Etat.DetailsVisibles = Etat.AvecDetails;
  }
  return Etat;
}

// Both flags change together: DetailsVisibles is what shows now, AvecDetails is what MontrerChoix
// restores at the next choice. Setting only the first would lose the user's setting on the next
// click.
TPresentationAssistant BasculerDetails(TPresentationAssistant Etat) {
  Etat.DetailsVisibles = !Etat.DetailsVisibles;
  Etat.AvecDetails = Etat.DetailsVisibles;
  return Etat;
}

TFicheAssistantConstructionBase::TFicheAssistantConstructionBase(TComponent* AOwner) : TForm(AOwner) {
  // Has to come first: the lookups below search by name among the controls this call creates.
  ConstruireFiche(*this, DescriptionAssistant, GestionnairesAssistant);
  PanelDesConseils = &ControleFiche<TPanel>(*this, "PanelDesConseils");
  PanelDetails = &ControleFiche<TPanel>(*this, "PanelDetails");
  Panel1 = &ControleFiche<TPanel>(*this, "Panel1");
  LabelVousRecuperez = &ControleFiche<TLabel>(*this, "LabelVousRecuperez");
  BtnDetailsDonnees = &ControleFiche<TLumSpeedButton>(*this, "BtnDetailsDonnees");
  BtnConseilsConstruction = &ControleFiche<TLumSpeedButton>(*this, "BtnConseilsConstruction");
  BChtmlLiteConseils = &ControleFiche<TBChtmlLite>(*this, "BChtmlLiteConseils");
  BChtmlLiteDetails = &ControleFiche<TBChtmlLite>(*this, "BChtmlLiteDetails");
  BChtmlLiteRecuperez = &ControleFiche<TBChtmlLite>(*this, "BChtmlLiteRecuperez");
  // Each arrow gets a bitmap of its own, because the picture takes ownership of the one it is
  // given.
  for (const TTextesConstruction& t : TextesConstruction()) {
    TImage& fleche = ControleFiche<TImage>(*this, t.Fleche);
    fleche.Picture().SetGraphic(ImageFleche());
    fleche.PictureChanged();
  }
  // Called last, since it goes through the member pointers set above.
  FormCreate(this);
}

void TFicheAssistantConstructionBase::FormCreate(TComponent*) {
  ReinitialiserPresentation();
  ControleFiche<TBChtmlLite>(*this, "BChtmlLiteConstruction").ChargerTexte(EnteteConstruction);
  // The presentation is computed afresh below from a default state, so the opening display does
  // not depend on whether ticking the button here runs the click handler.
  ControleFiche<TRadioButton>(*this, TextesDeChoix(ConstructionLUM).Radio).SetChecked(true);
  PanelDesConseils->SetVisible(false);
  PanelDetails->SetVisible(false);
  // Whether the details show at opening comes from the default of AvecDetails: MontrerChoix copies
  // it into DetailsVisibles, and Appliquer then sets the panel by it, whatever was set just above.
  FPresentation = MontrerChoix(TPresentationAssistant{}, ConstructionLUM);
  Appliquer();
  PlacerDonnees();
}

uint8_t TFicheAssistantConstructionBase::ChoixCoche() const {
  // In the order the click handler tests them.
  for (uint8_t choix : {ConstructionStsWeb, ConstructionGEP, ConstructionLUM, ConstructionQV, ConstructionAnneePrecedente,
                        ConstructionBaseVide})
    if (ControleFiche<TRadioButton>(*this, TextesDeChoix(choix).Radio).Checked()) return choix;
  // Reached when no button is ticked. Through TextesDeChoix this value would show LUM's texts.
  return ConstructionAucune;
}

// Takes the highlight off every choice without needing to know which one had it. It must run
// before Appliquer, which only adds the bold and the arrow to the current choice and removes
// nothing from the previous one.
void TFicheAssistantConstructionBase::ReinitialiserPresentation() {
  for (const TTextesConstruction& t : TextesConstruction()) {
    ControleFiche<TRadioButton>(*this, t.Radio).ChangeFont([](TFont& f) { f.Style = 0; });
    ControleFiche<TImage>(*this, t.Fleche).SetVisible(false);
  }
  LabelVousRecuperez->SetWordWrap(false);
}

// Writes FPresentation and the choice's texts to the controls. It moves nothing, so PlacerDonnees
// has to follow: showing or hiding the details and changing the summary alter the room the other
// controls need.
void TFicheAssistantConstructionBase::Appliquer() {
  const TTextesConstruction& t = TextesDeChoix(FPresentation.Choix);
  ControleFiche<TRadioButton>(*this, t.Radio).ChangeFont([](TFont& f) { f.Style = fsBold; });
  ControleFiche<TImage>(*this, t.Fleche).SetVisible(true);
  BtnDetailsDonnees->SetVisible(FPresentation.BoutonDetailsVisible);
  PanelDetails->SetVisible(FPresentation.DetailsVisibles);
  LabelVousRecuperez->SetCaption(t.Resume);
  // Only the GEP summary is marked long; the others stay on one line.
  LabelVousRecuperez->SetWordWrap(t.ResumeLong);
  BtnConseilsConstruction->SetCaption(t.Conseil);
  BChtmlLiteConseils->ChargerTexte(t.Conseils);
  BChtmlLiteDetails->ChargerTexte(t.Details);
  BChtmlLiteRecuperez->ChargerTexte(t.Recuperez);
}

// Recomputes the places of the whole form, arrows included. The click handlers call it last, once
// visibility and texts are final.
void TFicheAssistantConstructionBase::PlacerDonnees() { ReplacerControles(*this); }

void TFicheAssistantConstructionBase::RBConstructionClick(TComponent*) {
  ReinitialiserPresentation();
  // Taken from the panel itself, so that MontrerChoix remembers what is really on screen when the
  // empty base is chosen. An open advice panel stays open across the change, and Appliquer reloads
  // its text.
  FPresentation.DetailsVisibles = PanelDetails->Visible();
  FPresentation = MontrerChoix(FPresentation, ChoixCoche());
  Appliquer();
  PlacerDonnees();
}

// Only the panel's visibility changes here: Appliquer already loaded the details text when the
// choice was made, even if the panel was hidden.
void TFicheAssistantConstructionBase::BtnDetailsDonneesClick(TComponent*) {
  FPresentation.DetailsVisibles = PanelDetails->Visible();
  FPresentation = BasculerDetails(FPresentation);
  PanelDetails->SetVisible(FPresentation.DetailsVisibles);
  PlacerDonnees();
}

// The panel takes the place of the button that opened it, and BtnFermerClick does the reverse.
// This state is held by the two controls alone, not by FPresentation.
void TFicheAssistantConstructionBase::BtnConseilsConstructionClick(TComponent*) {
  PanelDesConseils->SetVisible(true);
  BtnConseilsConstruction->SetVisible(false);
  PlacerDonnees();
}

void TFicheAssistantConstructionBase::BtnFermerClick(TComponent*) {
  BtnConseilsConstruction->SetVisible(true);
  PanelDesConseils->SetVisible(false);
  PlacerDonnees();
}

int32_t ExecuterAssistantConstructionBase() {
  // The earlier window is deleted here only if it could be withdrawn from the deferred release;
  // otherwise it would risk being freed twice.
  if (FicheAssistantConstructionBase != nullptr && RetirerFicheALiberer(FicheAssistantConstructionBase)) {
    delete FicheAssistantConstructionBase;
    FicheAssistantConstructionBase = nullptr;
  }
  FicheAssistantConstructionBase = new TFicheAssistantConstructionBase(&Application());
  int32_t choix = 0;
  // The buttons must be read before the window is handed over for release. Any result other than
  // mrOk leaves 0, which LancerConstructionBase ignores.
  if (FicheAssistantConstructionBase->ShowModal() == mrOk) choix = FicheAssistantConstructionBase->ChoixCoche();
  // The window is not deleted on the spot but left to the deferred release, or to the next call of
  // this function if that comes first.
  AjouterFicheALiberer(FicheAssistantConstructionBase, FicheAssistantConstructionBase);
  return choix;
}

// The numbers must agree with the constants that Textes and the description use for the choices,
// since ChoixCoche returns those constants. For example, 4 creates an empty base and 5 builds from
// QV.
void LancerConstructionBase(int32_t Choix, IHoteEcrans& Hote) {
  // By the choice's Tag, 1 to 6; any other value starts nothing.
  switch (Choix) {
    case 1: Hote.CmdRadirirDebutConstruireDepuisGEPClick(); break;
    case 2: Hote.CmdRadirirDebutCreerBaseDepuisLUMClick(); break;
    case 3: Hote.CmdConstruireDepuisAnneePrecedenteDebutClick(); break;
    case 4: Hote.NouvelleBaseClick(); break;
    case 5: Hote.CmdRadirirDebutCreerBaseDepuisQVClick(); break;
    case 6: Hote.ConstruirelabasedepuisSTSWEB1Click(); break;
    default: break;
  }
}

// The assistant has closed by the time the host's command starts, because the inner call returns
// only after the modal loop. Cancelling passes 0, so no command runs.
void ButtonCreerUneBaseClick(IHoteEcrans& Hote) { LancerConstructionBase(ExecuterAssistantConstructionBase(), Hote); }

void EnregistrerFicheAssistantConstructionBase() {
  // Registers the same two tables the constructor uses, so the registered description and the real
  // window cannot differ.
  EnregistrerDescriptionFiche("FicheAssistantConstructionBase", DescriptionAssistant, GestionnairesAssistant);
}

}  // namespace korvale
