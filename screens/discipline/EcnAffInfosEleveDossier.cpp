/*
 * Lists the dossiers of the students selected in the side lists, with their elements under them,
 * and lets the user add to, publish, edit and delete them. Showing the page docks the form's panel
 * and calls AfficherDossiers, which reads the selection, decides the title, then fills the class
 * recap or calls ActualiserListe. The latter loads the shared row table and copies it into Lignes,
 * where painters, mouse zones and actions find a row by its position from 1. An action changes the
 * records and refills Lignes, so positions and references taken before it no longer hold.
 */
#include "screens/discipline/EcnAffInfosEleveDossier.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "foundation/objects/ResultatParCode.h"
#include "platform/AffichageMessage.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/system/ListeNumeros.h"
#include "domain/reference/KorPeriode.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnDoubleSelection.h"  // the contact action's picture
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/discipline/EcnCreationElementDossier.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/discipline/EcnExtractionDossier.h"
#include "screens/discipline/EcnMotifDossier.h"
#include "screens/discipline/NewEcnCreationDossier.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/ImagesFenetrePrincipale.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionCourante.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/BCDecoration.h"
#include "toolkit/ui/Menus.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageInfosEleveDossier* FicheAffichageInfosEleveDossier = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveDossier);
// Set when the page starts to show and cleared once it has been taken down. The refresh hooks and
// the resize handler test it, so they do nothing while the page is away.
bool FicheDossierEleveAffichee = false;
// Number of the dossier whose frame is painted in the highlight colour, 0 for none. It follows the
// list's selection and is reset when AfficherDossiers replaces the rows.
uint32_t DossierSurligne = 0;

namespace {

constexpr int32_t kHauteurLigneDossier = 26;
// Starting height of the title, creation and element rows. Retailler replaces it by the height of
// the window's size class, while the 26 pixels of dossier rows stay.
constexpr int32_t kHauteurLigneElement = 19;
constexpr TColor kCouleurCelluleGrise = TColor(0xE1E1E1);
constexpr TColor kCouleurTitreBleu = clBlue;
constexpr TColor kCouleurTitreConseil = TColor(0xF8AB11);   // RGB 11ABF8, the class-council display
// The tab on which the right to change dossiers and the title panel's colour differ from the other
// tabs, and the reasons button is hidden.
constexpr uint8_t kOngletConseilClasse = 13;
constexpr int32_t kCoteImage = CoteImageFenetrePrincipale;
// A dossier band: the add-element mark, the category picture, then the title.
constexpr int32_t kXAjoutElement = 3, kXImageCategorie = 22, kXTitreDossier = 50;


// The list's columns: name, title key and French title.
struct TColonneDossier {
  const char* Nom;
  const char* Cle;
  const char* Titre;
};
// The index in this table is the column number used in the cell texts, the widths, the painters
// and the cases of ListeDossierEleveEditerCellule. Moving a line means changing those places and
// the two constants below.
constexpr TColonneDossier kColonnes[] = {
    {"ColNomElement", "EcnAffInfosEleveDossierSuivi", "Suivi"},
    {"ColDate", "EcnAffInfosEleveDossierDate", "Date"},
    {"ColRespAdm", "EcnAffInfosEleveDossierRespAdm", "Resp. adm."},
    {"ColRespEleve", "EcnAffInfosEleveDossierRespEleve", "Resp. \xC3\xA9l\xC3\xA8ve"},
    {"ColCommentaire", "EcnAffInfosEleveDossierCom", "Commentaire"},
    {"ColWeb", "EcnAffInfosEleveDossierPub", "Pub."},
};
constexpr size_t kNombreColonnes = std::size(kColonnes);
constexpr size_t kColonneCommentaire = 4, kColonneWeb = 5;

// Gives -1 for an unknown name; the switch in DonnerTexteCelluleAPosition then falls to its
// default and leaves the cell empty.
int32_t IndiceColonne(const std::string& nom) {
  for (size_t i = 0; i < kNombreColonnes; ++i)
    if (nom == kColonnes[i].Nom) return int32_t(i);
  return -1;
}

// Widths of the fixed columns by size class 1 to 10 (entry 0 unused).
constexpr int32_t kLargeurNom[11] = {90, 90, 90, 100, 110, 115, 115, 115, 115, 115, 115};
// A period's date text ("Du 02/09 au 03/09") needs 110 pixels: no size class goes under it.
constexpr int32_t kLargeurDate[11] = {110, 110, 110, 110, 110, 110, 110, 110, 110, 110, 110};
constexpr int32_t kLargeurResp[11] = {90, 90, 90, 100, 110, 125, 125, 130, 130, 130, 130};
constexpr int32_t kLargeurWeb = 40;  // its bold title whole

// Indexed by element kind, like PanelsRecap and NombresElementsDossier. The order on screen is a
// separate matter, taken from OrdreRecapitulatifsDossier.
const char* const kPanneauxRecap[6] = {"PanelRecapAbsence", "PanelRecapRetard", "PanelRecapDispense",
                                       "PanelRecapPunition", "PanelRecapSanction", "PanelRecapCourrier"};

// Each child names its parent in the third field. The visible controls hang under
// PanelInfosEleveDossier because that panel alone is docked into the host window. GBListe and
// PanelRecapitulatifClasse both take the remaining room, and AfficherDossiers shows one of them at
// a time.
TDescriptionFiche ConstruireDescriptionDossierEleve() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleveDossier", "TForm", "", Bornes(0, 0, 800, 500), {"", "Dossiers"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelInfosEleveDossier", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat, {{"OnResize", "PanelInfosEleveDossierResize"}}},
      {"PanelTitreEleveDossier", "TLumPanel", "PanelInfosEleveDossier", Empiler(1, 5).Taille(TPlacement::Reste, 20),
       {"", "Identit\xC3\xA9 et scolarit\xC3\xA9 de"}, TPoliceFiche(9, fsBold, "Arial"), clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      // The reasons window's button, on the right of the title.
      {"BtnOutils", "TLumSpeedButton", "PanelTitreEleveDossier", Aligner(alRight, 20), {}, {}, clNone, 0,
       {{"ShowHint", "True"}}, {{"OnClick", "BtnOutilsClick"}}},
      // The per-subject recap window's button and the extraction window's, left of it.
      {"BtnDetailMatieres", "TLumSpeedButton", "PanelTitreEleveDossier", Aligner(alRight, 80),
       {"EcnAffInfosEleveDossierDetailMatieres", "Par mati\xC3\xA8re"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ShowHint", "True"}, {"Flat", "True"}}, {{"OnClick", "BtnDetailMatieresClick"}}},
      {"BtnExtraction", "TLumSpeedButton", "PanelTitreEleveDossier", Aligner(alRight, 70),
       {"EcnAffInfosEleveDossierExtraction", "Extraction"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ShowHint", "True"}, {"Flat", "True"}}, {{"OnClick", "BtnExtractionClick"}}},
      // As high as its recap's lines (more than one in a narrow window), the list 5 pixels further.
      {"GBRecap", "TPanel", "PanelInfosEleveDossier", Empiler(4, 5).Taille(TPlacement::Reste, 0).EcartApres(5), {}, {},
       clWhite, 0, plat},
      {"TitreRecap", "TBCPuceTitre", "GBRecap", Empiler(0, 0).Taille(TPlacement::Reste, 20),
       {"EcnAffInfosEleveDossierTitreGBRecap", "R\xC3\xA9" "capitulatif de l'ann\xC3\xA9" "e"},
       TPoliceFiche(9, fsBold, "Arial")},
      {"PanelRecapitulatif", "TPanel", "GBRecap", Empiler(4, 0).Taille(TPlacement::Reste, 0), {}, {}, clWhite, 0,
       plat},
      {"GBListe", "TPanel", "PanelInfosEleveDossier", Empiler(4, 5).Taille(TPlacement::Reste, TPlacement::Reste), {},
       {}, clWhite, 0, plat},
      {"TitreListe", "TBCPuceTitre", "GBListe", Empiler(0, 0).Taille(TPlacement::Reste, 20),
       {"EcnAffInfosEleveDossierTitreGBListe", "Liste des dossiers"}, TPoliceFiche(9, fsBold, "Arial")},
      {"ListeDossierEleve", "TLumStringList", "GBListe", Empiler(4, 8).Taille(TPlacement::Reste, TPlacement::Reste), {},
       {}, clNone, 0, {{"DefaultRowHeight", std::to_string(kHauteurLigneElement)}, {"FixedRows", "1"},
                       {"ScrollBars", "ssVertical"}},
       {{"OnListDblClick", "ListeDossierEleveDblClick"},
        {"SurSelection", "ListeDossierEleveSurSelection"},
        {"SurRequeteCreation", "ListeDossierEleveSurRequeteCreation"},
        {"SurRequeteSuppression", "ListeDossierEleveSurRequeteSuppression"},
        {"SurSuppression", "ListeDossierEleveSurSuppression"},
        {"OnMouseUp", "ListeDossierEleveMouseUp"},
        {"OnMouseMove", "ListeDossierEleveMouseMove"},
        {"SurAccederInfoFantome", "ListeDossierEleveSurAccederInfoFantome"}}},
      {"PopUpCreationElement", "TPopupMenu", "", {}, {}, {}, clNone, 0, {}},
      {"PanelRecapitulatifClasse", "TPanel", "PanelInfosEleveDossier",
       Empiler(4, 5).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
  };
  // The recap panels on one line in their screen order, 3 pixels apart; on more lines where the
  // line is too short.
  for (size_t i = 0; i < 6; ++i) {
    // The kind goes into the panel's Tag, which PanelsRecapitulatifsClick reads back to know what
    // to list. On one line the six panels need 8 + 5 * 92 + 119 + 5 * 3 = 602 pixels.
    const uint8_t genre = OrdreRecapitulatifsDossier[i];
    d.push_back({kPanneauxRecap[genre], "TLumPanel", "PanelRecapitulatif",
                 EmpilerLigne(i == 0 ? 8 : 3, 1).Taille(genre == 5 ? 119 : 92, 25).ALaLigneSiEtroit(), {}, {}, clBtnFace,
                 genre, {},
                 {{"OnClick", "PanelsRecapitulatifsClick"}}});
  }
  return d;
}

// Built once, at the first call, then shared by the registration and the form's constructor.
const TDescriptionFiche& DescriptionDossierEleve() {
  static const TDescriptionFiche d = ConstruireDescriptionDossierEleve();
  return d;
}

// Each key must equal the handler name written in the description, as the two are matched by their
// text.
const TGestionnairesFiche& GestionnairesDossierEleve() {
  using F = TFicheAffichageInfosEleveDossier;
  static const TGestionnairesFiche g = {
      {"PanelInfosEleveDossierResize", &F::PanelInfosEleveDossierResize},
      {"ListeDossierEleveDblClick", &F::ListeDossierEleveDblClick},
      {"ListeDossierEleveSurRequeteCreation", &F::ListeDossierEleveSurRequeteCreation},
      {"ListeDossierEleveSurSelection", &F::ListeDossierEleveSurSelection},
      {"ListeDossierEleveSurRequeteSuppression", &F::ListeDossierEleveSurRequeteSuppression},
      {"ListeDossierEleveSurSuppression", &F::ListeDossierEleveSurSuppression},
      {"ListeDossierEleveMouseUp", &F::ListeDossierEleveMouseUp},
      {"ListeDossierEleveMouseMove", &F::ListeDossierEleveMouseMove},
      {"ListeDossierEleveSurAccederInfoFantome", &F::ListeDossierEleveSurAccederInfoFantome},
      {"ClickerPopUpCreationElement", &F::ClickerPopUpCreationElement},
      {"BtnOutilsClick", &F::BtnOutilsClick},
      {"BtnExtractionClick", &F::BtnExtractionClick},
      {"BtnDetailMatieresClick", &F::BtnDetailMatieresClick},
      {"PanelsRecapitulatifsClick", &F::PanelsRecapitulatifsClick},
  };
  return g;
}

// AfficherDossiers asks for kind 5 to get the selected students and for kind 3 to get the selected
// classes.
std::vector<uint32_t> SelectionAnnexe(uint8_t genre) { return DonnerSelectionListeAnnexe(genre); }


// The name of a dossier category (0 behaviour, 1 health, 2 social, 3 miscellaneous), UTF-8.
std::string LibelleCategorieDossier(uint8_t categorie) {
  static const char* const libelles[4][2] = {
      {"EcnAffInfosEleveDossierComportement", "Comportement"},
      {"EcnAffInfosEleveDossierSante", "Sant\xE9"},
      {"EcnAffInfosEleveDossierSocial", "Social"},
      {"EcnAffInfosEleveDossierDivers", "Divers"},
  };
  // Guards the table of four names; a category outside it shows as blank.
  if (categorie >= 4) return {};
  return TexteCleVersEcran(libelles[categorie][0], libelles[categorie][1]);
}

}  // namespace

// The list's cells from the rows the page holds.
class TGestionLignesDossierEleve : public TGestionAffichageEnMemoire {
 public:
  // Keeps a reference to the page's Lignes, not a copy: the vector must outlive this object, and
  // after each refill CompterLignes has to run again. The column names are built inside the
  // initialiser because the base class takes them on construction.
  explicit TGestionLignesDossierEleve(const std::vector<TLigneDossierEleve>& lignes)
      : TGestionAffichageEnMemoire([] {
          std::vector<std::string> noms;
          for (const TColonneDossier& c : kColonnes) noms.push_back(c.Nom);
          return noms;
        }()),
        lignes_(lignes) {}
  void CompterLignes() override { NombreLignes = int32_t(lignes_.size()); }
  // `position` counts from 1, and one outside the rows gives an empty text. A dossier row answers
  // only for its title and its context. The publication column has no text in either kind of row,
  // since it is drawn as a tick.
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (position < 1 || position > lignes_.size()) return;
    const TLigneDossierEleve& l = lignes_[position - 1];
    switch (IndiceColonne(nom)) {
      case 0: texte = l.EstLigneDossier ? l.Titre.Lire() : l.NomElement.Lire(); break;
      case 1: texte = l.EstLigneDossier ? std::string() : l.TexteDate.Lire(); break;
      case 2: texte = l.EstLigneDossier ? std::string() : l.RespAdministratif.Lire(); break;
      case 3: texte = l.EstLigneDossier ? std::string() : l.RespEleve.Lire(); break;
      case 4: texte = l.EstLigneDossier ? l.Contexte.Lire() : l.CommentaireElement.Lire(); break;
      default: break;
    }
  }

 private:
  const std::vector<TLigneDossierEleve>& lignes_;
};

// ---------------------------------------------------------------- rules

TTitreDossierEleve DeciderTitreDossierEleve(const TFaitsDossierEleve& f) {
  // Works from the facts alone, without touching a control, and returns base-encoded text that
  // AfficherDossiers converts for the screen.
  TTitreDossierEleve t;
  const std::string blancs = "   ";
  // Translations arrive as screen text and are converted back, because the class and student names
  // joined to them are in the base's encoding; a mix of the two would spoil the accents when the
  // whole title is converted for display.
  const auto rouge = [&](const char* cle, const char* defaut) {
    t.Texte = blancs + TexteEcranVersBase(TexteCleVersEcran(cle, defaut));
    t.Couleur = TCouleurTitreDossier::Rouge;
  };
  // Class mode needs the classes list and no selected student; one selected student is enough to
  // return to the student titles. With 3 classes the text reads "Vie scolaire des élèves des 3
  // classes sélectionnées".
  if (f.ListeClasses && f.Eleves == 0) {
    t.ModeClasse = true;
    if (f.Classes == 0) {
      rouge("EcnAffInfosEleveDossierSelectionnezUneClasse", "S\xE9lectionnez une classe");
    } else if (f.Classes == 1) {
      t.Texte = blancs + TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveDossierVieScolaireDesElevesDeLaClasse", "Vie scolaire des \xE9l\xE8ves de la classe")) +
                " " + f.NomClasse;
    } else {
      t.Texte = blancs +
                TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveDossierVieScolaireDesElevesDes", "Vie scolaire des \xE9l\xE8ves des")) +
                " " + std::to_string(f.Classes) + " " +
                TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveDossiersClassesSelectionnees", "classes s\xE9lectionn\xE9" "es"));
    }
    return t;
  }
  // No student asks for a selection in red, one gives his name, several give their number. A
  // single student without information gets the blue message, the one case here that hides the
  // count panels.
  if (f.Eleves == 0) {
    rouge("EcnAffInfosEleveDossierSelectionnesUnEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  } else if (f.Eleves == 1 && f.EleveSansInformation) {
    t.Texte = blancs + TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveIdentAucuneInfoDisponible", "Aucune information disponible"));
    t.Couleur = TCouleurTitreDossier::Bleu;
    t.RecapitulatifsVisibles = false;
  } else if (f.Eleves == 1) {
    t.Texte = blancs + TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveDossierDossierDe", "Dossiers de")) + " " + f.NomEleve;
  } else {
    t.Texte = blancs + TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveDossierDossierDes", "Dossiers des")) + " " +
              std::to_string(f.Eleves) + " " +
              TexteEcranVersBase(TexteCleVersEcran("EcnAffInfosEleveDossiersSelectionnes", "\xE9l\xE8ves s\xE9lectionn\xE9s"));
  }
  return t;
}

// The comment column takes what the fixed ones leave. For size class 5, a width of 900 and 1-pixel
// lines: 900 - 5 - 4 = 891, minus 115 + 110 + 125 + 125 + 40 = 515, leaves 376; a 17-pixel scroll
// bar brings it to 359. A size class outside 1 to 10 is brought to the nearest end, and a list
// that is too narrow gives the comment 0 pixels rather than a negative width.
std::vector<int32_t> DonnerLargeursColonnesDossier(int32_t classeTaille, int32_t largeur, int32_t largeurLigne,
                                                   bool debordement, int32_t largeurBarre) {
  const size_t s = size_t(std::clamp(classeTaille, 1, 10));
  std::vector<int32_t> l = {kLargeurNom[s], kLargeurDate[s], kLargeurResp[s], kLargeurResp[s], 0, kLargeurWeb};
  int32_t reste = largeur - int32_t(kNombreColonnes - 1) * largeurLigne - 4;
  for (size_t i = 0; i < l.size(); ++i)
    if (i != kColonneCommentaire) reste -= l[i];
  if (debordement) reste -= largeurBarre;
  l[kColonneCommentaire] = std::max(reste, 0);
  return l;
}

// -1 means no picture, for element rows and for dossiers without elements, which have nothing to
// expand. Otherwise 0 is the closed folder and 1 the open one, the order in which
// DessinerImagesCategorieDossier draws them.
int32_t DonnerImageCategorieDossier(const TLigneDossierEleve& ligne) {
  if (ligne.EstLigneDossier == 0 || ligne.AvecElements == 0) return -1;
  return ligne.Deploye != 0 ? 1 : 0;
}

// Draws the two pictures side by side in a bitmap two sides wide, which the image list takes as
// images 0 and 1. The shapes use fixed pixel coordinates; only the offset `x` of the second
// follows kCoteImage.
TBitmap DessinerImagesCategorieDossier(uint8_t categorie) {
  TBitmap b = BitmapTransparent(2 * kCoteImage, kCoteImage);
  TCanvas& c = b.Canvas();
  const TColor couleur = DonnerCouleurCategorieDossier(categorie);
  c.Pen.Width = 1;
  c.Pen.Color = TColor(0x404040);
  c.Brush.Style = bsSolid;
  // Image 0, a closed folder: its tab, its body, a label in the category's colour.
  c.Brush.Color = clWhite;
  c.Rectangle(1, 2, 8, 6);
  c.Rectangle(1, 4, 15, 14);
  c.Brush.Color = couleur;
  c.FillRect({4, 7, 12, 10});
  // Image 1, an open folder: the back with its tab, the front flap tilted in the category's colour.
  const int32_t x = kCoteImage;
  c.Brush.Color = clWhite;
  c.Rectangle(x + 1, 2, x + 8, 6);
  c.Rectangle(x + 1, 4, x + 14, 14);
  c.Brush.Color = EclaircirCouleur(true, couleur);
  c.Polygon({{x + 4, 8}, {x + 15, 8}, {x + 12, 13}, {x + 1, 13}});
  b.Modified();
  return b;
}

// The frame round a dossier's group is shared out among its cells. An element row gives the left
// edge to column 0, the right edge to the publication column and, on the dossier's last row, a
// bottom edge to each column. A dossier row is already a coloured band, so only its publication
// cell gets an edge, the right one. A highlighted dossier takes the highlight colour on its
// element rows too.
TCadreCelluleDossier DonnerCadreCelluleDossier(const TLigneDossierEleve& ligne, int32_t colonne, uint32_t dossierSurligne) {
  TCadreCelluleDossier cadre;
  const bool element = ligne.EstLigneDossier == 0;
  if (!element && colonne != int32_t(kColonneWeb)) return cadre;
  cadre.Couleur = dossierSurligne != 0 && ligne.NumeroDossier == dossierSurligne ? clHighlight : ligne.CouleurCategorie;
  cadre.Gauche = colonne == 0;
  cadre.Droite = colonne == int32_t(kColonneWeb);
  cadre.Bas = element && ligne.EstDerniereLigneDossier != 0;
  return cadre;
}

// The period is added only for lists 3 and 4, where the page follows the selected period. Kind 1
// gives "Liste des dossiers de l'année", kinds 2 and 3 append the label handed in, and another
// kind appends nothing. The note on the criteria comes last and does not depend on the list.
std::string DonnerTitreListeDossier(const TFaitsTitreListeDossier& f) {
  std::string titre = TexteCleVersEcran("EcnAffInfosEleveDossierTitreGBListe", "Liste des dossiers");
  if (f.GenreListe == 3 || f.GenreListe == 4) {
    switch (f.GenrePeriode) {
      case 1: titre += " " + TexteCleVersEcran("EcnAffInfosEleveDossierDeLAnnee", "de l'ann\xE9" "e"); break;
      case 2: titre += " " + TexteCleVersEcran("EcnPeriodeDu", "du") + " " + f.LibellePeriode; break;
      case 3: titre += "  " + f.LibellePeriode; break;
      default: break;
    }
  }
  if (f.SelonCriteres) titre += " " + TexteCleVersEcran("EcnAffInfosEleveDossierSelonCriteres", "selon crit\xE8res");
  return titre;
}

// The large-font setting adds 1 to the text size only: the row height comes from the size class
// and is the same with or without it.
TPoliceListeDossier DonnerPoliceListeDossier(int32_t classeTaille, bool grandePolice) {
  const uint8_t s = uint8_t(std::clamp(classeTaille, 1, 10));
  return {TailleFonteListeClasses(s) + (grandePolice ? 1 : 0), HauteurLigneListeClasses(s)};
}

// The class-council tab has a right of its own; holding one of the two rights gives nothing on the
// tabs ruled by the other.
bool DonnerDroitModificationDossiers(uint8_t onglet) {
  return onglet == kOngletConseilClasse ? AvecDroitCDCSaisieDossierVieScolaire() : AvecDroitModifSuiviAdministratif();
}

// ---------------------------------------------------------------- the user's actions

TZoneLigneDossier DonnerZoneLigneDossier(const TFaitsZoneLigneDossier& f) {
  using Z = TZoneLigneDossier;
  // The tests run from left to right and the first that fits decides. Pixels 1 to 18 are the add
  // mark, 20 to 39 the folder. With the right to change, a strip near the right edge opens the
  // dossier: in a list 800 pixels wide, x from 731 to 769. Without it, the detail mark opens the
  // dossier instead. An add mark the user may not use answers Aucune.
  if (f.X >= 1 && f.X <= 18) return f.Droit ? Z::AjoutElement : Z::Aucune;
  if (f.X >= 20 && f.X <= 39) return f.AvecElements ? Z::Deploiement : Z::Aucune;
  if (f.Droit) return f.X > f.LargeurListe - 70 && f.X < f.LargeurListe - 30 ? Z::Modification : Z::Aucune;
  return f.SurMarqueDetail ? Z::Detail : Z::Aucune;
}

// The empty text for Aucune is what makes ListeDossierEleveMouseMove switch the hint off.
std::string DonnerBulleZoneLigneDossier(TZoneLigneDossier zone) {
  switch (zone) {
    case TZoneLigneDossier::AjoutElement:
      return TexteCleVersEcran("EcnAffInfosEleveDossierHintAjoutElement", "Ajouter un \xE9l\xE9ment au dossier");
    case TZoneLigneDossier::Deploiement:
      return TexteCleVersEcran("EcnAffInfosEleveDossierHintDeployerDossier", "D\xE9plier ou replier le dossier");
    case TZoneLigneDossier::Modification:
      return TexteCleVersEcran("EcnAffInfosEleveDossierHintModification", "Modifier le dossier");
    case TZoneLigneDossier::Detail:
      return TexteCleVersEcran("EcnAffInfosEleveDossierHintDetail", "Voir le d\xE9tail du dossier");
    case TZoneLigneDossier::Aucune: break;
  }
  return {};
}

namespace {

// A key's text in lower case (the kind names inside a question).
std::string EnMinuscules(std::string texte) {
  // Changes A to Z only. The text is UTF-8, whose accented letters are made of bytes above 127, so
  // they pass unchanged.
  for (char& c : texte)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return texte;
}

// The element kinds' words of a removal question: the demonstrative (masculine or feminine) and
// the kind's name; by punishment kind for punishments (0 to 3).
struct TMotElementDossier {
  // Chooses between "cette" and "ce" in QuestionEnlever.
  bool Feminin;
  const char* Cle;
  const char* Defaut;
};
// Indexed directly by GenreElement in DonnerSuppressionLigneDossier, so the lines must keep the
// order absence, lateness, exemption.
constexpr TMotElementDossier kMotsGenres[3] = {
    {true, "EcnAffInfosEleveDossierAbsence", "Absence"},
    {false, "EcnAffInfosEleveDossierRetard", "Retard"},
    {true, "EcnAffInfosEleveDossierDispense", "Dispense"},
};
// DonnerSuppressionLigneDossier checks that the punishment's kind is under 4 before reading here,
// and falls back on the element's own name above that.
constexpr TMotElementDossier kMotsPunitions[4] = {
    {true, "EcnAffInfosEleveDossierExclusion", "Exclusion"},
    {true, "EcnAffInfosEleveDossierRetenue", "Retenue"},
    {false, "EcnAffInfosEleveDossierDossierTIG", "TIG"},
    {false, "EcnAffInfosEleveDossierDossierDevoir", "Devoir"},
};

// Gives screen text, ready for hints and menus; a question or failure text built from it is
// converted back to the base's encoding for AfficherMessage.
std::string TexteDossier(const char* cle, const char* defaut) { return TexteCleVersEcran(cle, defaut); }

// "Voulez-vous enlever cette absence du dossier"
std::string QuestionEnlever(const TMotElementDossier& mot) {
  // Returns the sentence without its question mark, which the caller adds: a lateness gives
  // "Voulez-vous enlever ce retard du dossier". The TIG is recognised by its key, not by its text,
  // so the test holds in a translated interface too.
  const std::string ce = mot.Feminin ? TexteDossier("EcnAffInfosEleveDossierCette", "cette") : TexteDossier("EcnAffInfosEleveDossierCe", "ce");
  std::string cle = mot.Cle;
  std::string nom = TexteDossier(mot.Cle, mot.Defaut);
  // The TIG keeps its capitals: an acronym.
  if (cle != "EcnAffInfosEleveDossierDossierTIG") nom = EnMinuscules(nom);
  return TexteDossier("EcnAffInfosEleveDossierVoulezVousEnlever", "Voulez-vous enlever") + " " + ce + " " + nom + " " +
         TexteDossier("EcnAffInfosEleveDossierDuDossier", "du dossier");
}

}  // namespace

// Pairs the question with the action that a yes triggers, so the wording and the effect are
// decided in one place from the same facts. ListeDossierEleveSurSuppression gathers the facts,
// asks, and hands the action to ExecuterSuppressionLigneDossier.
TSuppressionLigneDossier DonnerSuppressionLigneDossier(const TFaitsSuppressionLigneDossier& f) {
  using A = TActionSuppressionDossier;
  const std::string cr = "\r";
  if (f.EstLigneDossier) {
    std::string question =
        TexteDossier("EcnAffInfosEleveDossierVoulezVousSupprimerDossier", "Voulez-vous supprimer le dossier") + " " + f.Titre + " ?";
    // The sanction warning takes the place of the one about punishments: a dossier with both shows
    // only the first. Otherwise 1 linked punishment is named in the singular, 3 give "les 3
    // punitions liées à ce dossier.", and with none the question stands alone.
    if (f.DossierAvecSanction) {
      question += cr + cr +
                  TexteDossier("EcnAffInfosEleveDossierAvertissementSuppressionSanction",
                    "Attention, la sanction de ce dossier sera supprim\xE9" "e avec lui.");
    } else if (f.PunitionsNecessitantDossier > 0) {
      question += cr + cr + TexteDossier("EcnAffInfosEleveDossierAvertissementSuppression", "Attention, cette suppression concerne aussi") + " ";
      if (f.PunitionsNecessitantDossier == 1)
        question += TexteDossier("EcnAffInfosEleveDossierDeLaPunitionLiee", "la punition li\xE9" "e");
      else
        question += TexteDossier("EcnAffInfosEleveDossierDes", "les") + " " + std::to_string(f.PunitionsNecessitantDossier) + " " +
                    TexteDossier("EcnAffInfosEleveDossierPunitionsLiees", "punitions li\xE9" "es");
      question += " " + TexteDossier("EcnAffInfosEleveDossierACeDossier", "\xE0 ce dossier.");
    }
    return {question, A::SupprimerDossier};
  }
  // For an absence, a lateness or an exemption the action takes the element out of the dossier and
  // no more; a sanction is itself deleted, and a punishment depends on its reason.
  switch (f.GenreElement) {
    case GED_Absence:
    case GED_Retard:
    case GED_Dispense:
      return {QuestionEnlever(kMotsGenres[f.GenreElement]) + " ?", A::EnleverElement};
    case GED_Punition: {
      std::string question =
          f.GenrePunition < 4 ? QuestionEnlever(kMotsPunitions[f.GenrePunition])
                              : TexteDossier("EcnAffInfosEleveDossierVoulezVousSupprimerElementDossier", "Voulez-vous supprimer l'\xE9l\xE9ment") +
                                    " " + f.NomElement + " " + TexteDossier("EcnAffInfosEleveDossierDuDossier", "du dossier");
      question += " ?";
      // When the punishment's reason demands a dossier, the action changes from taking it out to
      // deleting the punishment itself, and the question says so.
      if (!f.PunitionNecessitantDossier) return {question, A::EnleverElement};
      return {question + cr + cr +
                  TexteDossier("EcnAffInfosEleveDossierAvertissementSuppressionPunitionNecessitantCreationDUnDossier",
                    "Le motif de cette punition demande un dossier : la punition elle-m\xEAme sera supprim\xE9" "e."),
              A::SupprimerPunition};
    }
    case GED_Sanction:
      return {TexteDossier("EcnAffInfosEleveDossierVoulezVousSupprimerSanction", "Voulez-vous supprimer cette sanction ?"),
              A::SupprimerSanction};
    case GED_Communication:
      return {TexteDossier("EcnAffInfosEleveDossierVoulezVousEnlever", "Voulez-vous enlever") + " " +
                  TexteDossier("EcnAffInfosEleveDossierCette", "cette") + " " +
                  EnMinuscules(TexteDossier("EcnAffInfosEleveDossierCorrespondance", "Correspondance")) + " " +
                  TexteDossier("EcnAffInfosEleveDossierDuDossier", "du dossier") + " ?",
              A::SupprimerCommunication};
    default:
      return {TexteDossier("EcnAffInfosEleveDossierVoulezVousSupprimerElementDossier", "Voulez-vous supprimer l'\xE9l\xE9ment") + " " +
                  f.NomElement + " " + TexteDossier("EcnAffInfosEleveDossierDuDossier", "du dossier") + " ?",
              A::EnleverElement};
  }
}

// Goes through the dossier's elements and counts the valid punishments whose reason opens a
// dossier by itself. The validity test stands before CopiePunition, so a zero or stale number is
// skipped rather than read. The count serves the warning in the removal question.
uint32_t CompterPunitionsNecessitantDossier(uint32_t dossier) {
  uint32_t n = 0;
  for (uint32_t e : DonnerElementsDossier(dossier)) {
    const TArticleElementDossier a = CopieArticle<TArticleElementDossier>(TableElementDossier(), e);
    if (a.GenreElement == GED_Punition && a.NumeroElement != 0 && EstPunitionValide(a.NumeroElement) &&
        DonnerDossierAutomatiqueObjetDossier(CopiePunition(a.NumeroElement).NumeroObjetDossier))
      ++n;
  }
  return n;
}

namespace {

// The whole text of an element row's cell in column `colonne`, as its hint shows it.
std::string TexteBulleElement(const TLigneDossierEleve& l, size_t colonne) {
  // The texts stored in the row are base-encoded and converted here; the fixed words are screen
  // text already. A communication's date is made from DateCommunication instead of the cell's
  // text, and the publication state, drawn as a tick in the list, is put into words.
  const std::string quatre(4, ' ');
  switch (colonne) {
    case 0: {
      std::string debut;
      if (l.GenreElement == GED_Punition)
        debut = TexteDossier("EncAffInfosEleveDossierLAPunition", "La punition") + " - ";
      else if (l.GenreElement == GED_Sanction)
        debut = TexteDossier("EncAffInfosEleveDossierLASanction", "La sanction") + " - ";
      else if (l.GenreElement == GED_Communication)
        debut = (l.EstRecue ? TexteDossier("EncAffInfosEleveDossierLaCommunicationReception", "La communication re\xE7ue")
                            : TexteDossier("EncAffInfosEleveDossierLaCommunication", "La communication")) +
                " - ";
      return debut + TexteBaseVersEcran(l.NomElement.Lire()) + std::string(11, ' ');
    }
    case 1:
      return (l.GenreElement == GED_Communication ? TexteBaseVersEcran(DateCourteVersTexte(l.DateCommunication))
                                                  : TexteBaseVersEcran(l.TexteDate.Lire())) +
             quatre;
    case 2: return TexteBaseVersEcran(l.RespAdministratif.Lire()) + quatre;
    case 3: return TexteBaseVersEcran(l.RespEleve.Lire()) + quatre;
    case kColonneCommentaire: return TexteBaseVersEcran(l.CommentaireElement.Lire()) + quatre;
    case kColonneWeb:
      return (l.Publie ? TexteDossier("EcnAffInfosEleveDossierO", "Publi\xE9") : TexteDossier("EcnAffInfosEleveDossierN", "Non publi\xE9")) +
             quatre;
    default: return {};
  }
}

// The record an element row files (0 for none).
uint32_t ElementDeLigne(const TLigneDossierEleve& l) {
  // An element row holds the number of the link record, not that of the absence or punishment
  // filed; this reads the second through the first. A link that no longer exists gives 0, as when
  // it was deleted after the list was filled.
  if (l.NumeroElementDossier == 0 || !TableElementDossier().Existe(l.NumeroElementDossier)) return 0;
  return CopieArticle<TArticleElementDossier>(TableElementDossier(), l.NumeroElementDossier).NumeroElement;
}

// What failed: the order's message, else a generic text.
std::string TexteEchec(const IPtr<IResultatParCode>& resultat) {
  // An order that fails without a message, and a caller that passes no result, get the generic
  // sentence. A failure needs some text, because the callers take an empty one for success.
  if (resultat) {
    const std::string message = resultat->DonnerMessage();
    if (!message.empty()) return TexteBaseVersEcran(message);
  }
  return TexteDossier("EcnAffInfosEleveDossierEchecOperation", "L'op\xE9ration n'a pas pu \xEAtre faite.");
}

}  // namespace

// Returns an empty text on success, otherwise what to show. The first two actions run an order on
// the dossier or on its link record; the other three delete the filed record, found through
// ElementDeLigne. The calls for sanctions and communications are given no result to fill, so their
// failures get the generic text. `fait` starts false, so an action without a case counts as a
// failure.
std::string ExecuterSuppressionLigneDossier(const TLigneDossierEleve& ligne, TActionSuppressionDossier action) {
  using A = TActionSuppressionDossier;
  IPtr<IResultatParCode> resultat;
  bool fait = false;
  switch (action) {
    case A::SupprimerDossier:
      fait = SurArticleEntite<TEntiteDossier>(ligne.NumeroDossier, &resultat, [&] {
        return ExecuterOrdreEntite(Creer<TOrdreSupprimerDossier>(false, uint8_t{0}), &resultat);
      });
      break;
    case A::EnleverElement:
      fait = SurArticleEntite<TEntiteElementDossier>(ligne.NumeroElementDossier, &resultat, [&] {
        return ExecuterOrdreEntite(Creer<TOrdreSupprimerElementDossier>(false, uint8_t{0}), &resultat);
      });
      break;
    case A::SupprimerPunition:
      fait = SupprimerPunitionDeNumero(ElementDeLigne(ligne), false, 0, &resultat);
      break;
    case A::SupprimerSanction:
      fait = SupprimerSanctionParReference(ElementDeLigne(ligne));
      break;
    case A::SupprimerCommunication:
      fait = SupprimerCommunicationDeReference(ElementDeLigne(ligne));
      break;
  }
  return fait ? std::string() : TexteEchec(resultat);
}

// Writes the opposite of the state held in `ligne`, which is the state when the list was last
// filled, so the list must be refreshed before the next toggle. Dossiers and elements have
// separate orders: both take the new state in parameter 2, and the dossier's order also gets true
// in parameter 3.
std::string InverserPublicationLigneDossier(const TLigneDossierEleve& ligne) {
  IPtr<IResultatParCode> resultat;
  const bool publier = ligne.Publie == 0;
  const bool fait =
      ligne.EstLigneDossier
          ? SurArticleEntite<TEntiteDossier>(ligne.NumeroDossier, &resultat,
                                             [&] {
                                               auto* ordre = Creer<TOrdreModifierPublicationWebDossier>(uint8_t{0});
                                               ordre->EcrireParametreBooleen(2, publier);
                                               ordre->EcrireParametreBooleen(3, true);
                                               return ExecuterOrdreEntite(ordre, &resultat);
                                             })
          : SurArticleEntite<TEntiteElementDossier>(ligne.NumeroElementDossier, &resultat, [&] {
              auto* ordre = Creer<TOrdreModifierPublicationWebElementDossier>(uint8_t{0});
              ordre->EcrireParametreBooleen(2, publier);
              return ExecuterOrdreEntite(ordre, &resultat);
            });
  return fait ? std::string() : TexteEchec(resultat);
}

// The order of the result is the order of the menu. Correspondence is offered even with a count of
// 0, and sanctions are not offered. With 1 lateness and 2 exemptions and nothing else, the result
// is lateness, correspondence, exemption.
std::vector<uint8_t> DonnerGenresMenuCreationElement(const std::array<int32_t, NOMBRE_GENRES_ELEMENT>& nombres) {
  std::vector<uint8_t> genres;
  for (uint8_t g : {GED_Punition, GED_Absence, GED_Retard})
    if (nombres[g] != 0) genres.push_back(g);
  genres.push_back(GED_Communication);
  if (nombres[GED_Dispense] != 0) genres.push_back(GED_Dispense);
  return genres;
}

// Used twice for a menu item, in its caption and by its painter, so both show the same words. A
// kind the menu does not offer gives an empty text.
std::string TexteMenuCreationElement(uint8_t genre) {
  switch (genre) {
    case GED_Absence: return TexteDossier("EcnAffInfosEleveDossierAbsence", "Absence");
    case GED_Retard: return TexteDossier("EcnAffInfosEleveDossierRetard", "Retard");
    case GED_Dispense: return TexteDossier("EcnAffInfosEleveDossierDispense", "Dispense");
    case GED_Punition: return TexteDossier("EcnAffInfosEleveDossierPunition", "Punition");
    case GED_Communication: return TexteDossier("EcnAffInfosEleveDossierCorrespondance", "Correspondance");
    default: return {};
  }
}

// Titles of the read-only lists opened from the count panels. They include the sanctions, which
// have a panel but no entry in the creation menu.
std::string TitreRecapitulatifElement(uint8_t genre) {
  switch (genre) {
    case GED_Absence: return TexteDossier("EcnAffInfosEleveDossierRecapAbsence", "Absences");
    case GED_Retard: return TexteDossier("EcnAffInfosEleveDossierRecapRetard", "Retards");
    case GED_Dispense: return TexteDossier("EcnAffInfosEleveDossierRecapDispense", "Dispenses");
    case GED_Punition: return TexteDossier("EcnAffInfosEleveDossierRecapPunition", "Punitions");
    case GED_Sanction: return TexteDossier("EcnAffInfosEleveDossierRecapSanction", "Sanctions");
    case GED_Communication: return TexteDossier("EcnAffInfosEleveDossierRecapeCommunication", "Courriers et communications");
    default: return {};
  }
}

// Titles of the dialog that adds to a dossier; they cover the kinds
// DonnerGenresMenuCreationElement can return.
std::string TitreCreationElement(uint8_t genre) {
  switch (genre) {
    case GED_Absence: return TexteDossier("EcnAffInfosEleveDossierCreationAbsence", "Ajouter des absences au dossier");
    case GED_Retard: return TexteDossier("EcnAffInfosEleveDossierCreationRetard", "Ajouter des retards au dossier");
    case GED_Dispense: return TexteDossier("EcnAffInfosEleveDossierCreationDispense", "Ajouter des dispenses au dossier");
    case GED_Punition: return TexteDossier("EcnAffInfosEleveDossierCreationPunition", "Ajouter des punitions au dossier");
    case GED_Communication:
      return TexteDossier("EcnAffInfosEleveDossierCreationAbsenceCommunication", "Ajouter une correspondance au dossier");
    default: return {};
  }
}

// ---------------------------------------------------------------- the form

TFicheAffichageInfosEleveDossier::TFicheAffichageInfosEleveDossier(TComponent* AOwner) : TForm(AOwner) {
  // The order in this constructor matters: the controls exist once ConstruireFiche has run,
  // gestion_ must exist before DeclarerColonnes binds the list to it, and Retailler needs the
  // declared columns to set their widths. The rows come later, with AfficherDossiers.
  ConstruireFiche(*this, DescriptionDossierEleve(), GestionnairesDossierEleve());
  PanelInfosEleveDossier = &ControleFiche<TLumPanel>(*this, "PanelInfosEleveDossier");
  PanelTitreEleveDossier = &ControleFiche<TLumPanel>(*this, "PanelTitreEleveDossier");
  GBRecap = &ControleFiche<TPanel>(*this, "GBRecap");
  PanelRecapitulatif = &ControleFiche<TPanel>(*this, "PanelRecapitulatif");
  GBListe = &ControleFiche<TPanel>(*this, "GBListe");
  PanelRecapitulatifClasse = &ControleFiche<TPanel>(*this, "PanelRecapitulatifClasse");
  TitreRecap = &ControleFiche<TBCPuceTitre>(*this, "TitreRecap");
  TitreListe = &ControleFiche<TBCPuceTitre>(*this, "TitreListe");
  // Stored by element kind, not by place on the line, so PanelsRecap[genre] goes with
  // NombresElementsDossier[genre].
  for (uint8_t genre = 0; genre < 6; ++genre) PanelsRecap[genre] = &ControleFiche<TLumPanel>(*this, kPanneauxRecap[genre]);
  ListeDossierEleve = &ControleFiche<TLumStringList>(*this, "ListeDossierEleve");
  BtnOutils = &ControleFiche<TLumSpeedButton>(*this, "BtnOutils");
  BtnOutils->SetGlyph(GlypheParametres());
  BtnOutils->SetNumGlyphs(2);
  BtnOutils->Hint = TexteCleVersEcran("EcnAffInfosEleveDossierParametresCreation", "Motifs des dossiers");
  BtnOutils->SetVisible(OngletCourant != kOngletConseilClasse);
  BtnExtraction = &ControleFiche<TLumSpeedButton>(*this, "BtnExtraction");
  BtnExtraction->Hint = TexteCleVersEcran("EcnExtractionDossierTitre", "Extraction des dossiers");
  BtnDetailMatieres = &ControleFiche<TLumSpeedButton>(*this, "BtnDetailMatieres");
  BtnDetailMatieres->Hint = TexteCleVersEcran("EcnAbsRetEleveTitre", "Absences et retards de l'\xE9l\xE8ve");
  // The menu is not a control, so it is looked up as a component by name; the pointer may be null,
  // and AfficherPopUp checks it. OwnerDraw is what lets the items paint their colour swatch
  // through OnDrawItem.
  PopUpCreationElement = dynamic_cast<TPopupMenu*>(FindComponent("PopUpCreationElement"));
  if (PopUpCreationElement != nullptr) PopUpCreationElement->OwnerDraw = true;
  // Read once and kept for the form's life: the painters, the mouse zones and the actions use this
  // member rather than asking again.
  DroitModification = DonnerDroitModificationDossiers(OngletCourant);
  // The category pictures, image 0 collapsed and 1 expanded.
  for (uint8_t categorie = 0; categorie < 4; ++categorie) {
    // The form owns each image list and frees it; the index is the dossier's category.
    ImagesCategorie[categorie] = new TImageList(this, kCoteImage, kCoteImage);
    ImagesCategorie[categorie]->Add(DessinerImagesCategorieDossier(categorie));
  }
  if (OngletCourant == kOngletConseilClasse) PanelTitreEleveDossier->SetColor(kCouleurTitreConseil);
  for (TBCPuceTitre* t : {TitreRecap, TitreListe}) {
    t->SetCouleurTrait(clBlack);
    t->SetLargeurTrait(1);
  }
  // On the class-council display the recap covers the selected period.
  if (GenreListeAnnexe == 3 || GenreListeAnnexe == 4)
    TitreRecap->SetCaption(TexteCleVersEcran("EcnAffInfosEleveDossierTitreGBRecapAnnee", "R\xE9" "capitulatif"));
  ListeDossierEleve->SetFixedCols(0);
  // Editable for the creation row's request alone: no column has an in-place editor.
  ListeDossierEleve->Editable = true;
  ListeDossierEleve->ShowLumHint = true;
  gestion_ = std::make_unique<TGestionLignesDossierEleve>(Lignes);
  DeclarerColonnes();
  Retailler();
}

// Defined here because gestion_ is a unique_ptr to a class defined above in this source:
// destroying it needs the complete type.
TFicheAffichageInfosEleveDossier::~TFicheAffichageInfosEleveDossier() = default;

void TFicheAffichageInfosEleveDossier::DeclarerColonnes() {
  // Sets up what the list draws. For a cell, PreparerCellule chooses font and brush, then
  // DessinerCellule draws with them and returns true, or returns false when it has drawn nothing.
  // The width 148 is provisional, as Retailler sets the real ones.
  std::vector<TColonneTexte> colonnes;
  for (const TColonneDossier& c : kColonnes)
    colonnes.push_back({c.Nom, 148, c.Cle, c.Titre, false, DT_CENTER, DT_LEFT});
  colonnes[kColonneWeb].Largeur = kLargeurWeb;
  colonnes[kColonneWeb].AlignementCellule = DT_CENTER;
  colonnes[kColonneWeb].TitreCourt = "P";
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  options.PreparerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    // The canvas is shared by the cells, so font and brush are reset first; otherwise the bold
    // white text of a dossier row would carry over to the next cell drawn.
    canvas.Font.Color = clBlack;
    canvas.Font.Style = 0;
    canvas.Brush.Color = clWhite;
    if (position < 1 || position > Lignes.size()) return;
    const TLigneDossierEleve& l = Lignes[position - 1];
    const int32_t c = IndiceColonne(colonne);
    if (l.EstLigneDossier) {
      canvas.Brush.Color = l.CouleurCategorie;
      canvas.Font.Color = clWhite;
      canvas.Font.Style = fsBold;
    } else if (c >= 1 && c <= 4 && l.GenreElement != 5) {
      // Grey falls on the kinds that cannot be edited in place: ListeDossierEleveEditerCellule
      // accepts only communications, the kind 5 tested above.
      canvas.Brush.Color = kCouleurCelluleGrise;  // communications stay white
    }
  };
  // The creation row: one band across every column, its text 20 pixels from the left.
  options.PeintreCreation = [](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    PeindreLigneCreation(liste, col, row, r, TexteCleVersEcran("EcnAffInfosEleveDossierNouveau", "Nouveau"));
  };
  options.DessinerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    if (position < 1 || position > Lignes.size()) return false;
    const TLigneDossierEleve& l = Lignes[position - 1];
    const int32_t c = IndiceColonne(colonne);
    // Handled before the test for a dossier row, because the band of such a row stops at the
    // comment column: this cell is drawn on its own for both kinds of row.
    if (c == int32_t(kColonneWeb)) {
      canvas.FillRect(r);
      if (l.Publie)
        DessinerImageFenetrePrincipale(canvas, (r.Left + r.Right - kCoteImage) / 2, (r.Top + r.Bottom - kCoteImage) / 2,
                                       TImageFenetrePrincipale::Coche);
      PeindreCadre(canvas, l, c, r);
      return true;
    }
    if (l.EstLigneDossier) {
      PeindreLigneDossier(canvas, colonne, position, r);
      return true;
    }
    if (c != 0) {
      std::string texte;
      gestion_->DonnerTexteCelluleAPosition(colonne, position, texte);
      DessinerTexteCellule(canvas, r, 3, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
      PeindreCadre(canvas, l, c, r);
      return true;
    }
    // The kind's letter on the kind's colour, then the element's name on white.
    canvas.FillRect(r);
    // Saved so that the brush returns to the cell's background after the letter; the blank area
    // under the contact picture is filled with it.
    const TColor fond = canvas.Brush.Color;
    canvas.Brush.Color = l.CouleurGenre;
    TRect lettre{r.Left, r.Top, r.Left + 13, r.Bottom};
    canvas.FillRect(lettre);
    canvas.Font.Style = fsBold;
    canvas.DrawText(TexteBaseVersEcran(l.LettreGenre.Lire()), lettre, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Brush.Color = fond;
    canvas.Font.Style = 0;
    // The name starts 2 pixels after the 13-pixel letter and gives way to the marks on its right.
    // In a cell from 0 to 115 it ends at 113, at 98 for a received communication, and at 92 when
    // there is a contact picture.
    TRect nom{r.Left + 15, r.Top, l.EstRecue ? r.Right - 17 : r.Right - 2, r.Bottom};
    if (l.ActionSuivi != 0) nom.Right = std::min(nom.Right, r.Right - 23);
    canvas.DrawText(TexteBaseVersEcran(l.NomElement.Lire()), nom, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // A communication's contact action: its picture on a blank area over the end of the name.
    if (l.ActionSuivi != 0) {
      const TRect icone{r.Right - 23, r.Top, l.EstRecue ? r.Right - 17 : r.Right, r.Bottom};
      canvas.FillRect(icone);
      DessinerIconeActionDeSuivi(canvas, {icone.Left, icone.Top, icone.Left + kCoteImage + 2, icone.Bottom}, l.ActionSuivi);
    }
    if (l.EstRecue) {
      canvas.Font.Color = clRed;
      canvas.Font.Style = fsBold | fsItalic;
      TRect recue{r.Right - 17, r.Top, r.Right, r.Bottom};
      canvas.DrawText(" R", recue, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // The frame comes last: drawn earlier, its left edge would be covered by the letter's fill.
    PeindreCadre(canvas, l, c, r);
    return true;
  };
  options.Editeur = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                           bool& continuer) { ListeDossierEleveEditerCellule(liste, col, row, touche, continuer); };
  DeclarerColonnesTexte(*ListeDossierEleve, *gestion_, colonnes, options);
  ListeDossierEleve->SetDefaultRowHeight(kHauteurLigneElement);
}

// The group's frame: a 4-pixel pen centred on the cell's edge, of which the cell shows its half.
void TFicheAffichageInfosEleveDossier::PeindreCadre(TCanvas& c, const TLigneDossierEleve& l, int32_t colonne,
                                                    const TRect& r) const {
  const TCadreCelluleDossier cadre = DonnerCadreCelluleDossier(l, colonne, DossierSurligne);
  if (!cadre.Gauche && !cadre.Droite && !cadre.Bas) return;
  const int32_t e = EpaisseurCadreDossier / 2;
  // The edges are plain fills, so the brush has to change colour; the caller gets its own back.
  const TColor avant = c.Brush.Color;
  c.Brush.Color = cadre.Couleur;
  if (cadre.Gauche) c.FillRect({r.Left, r.Top, r.Left + e, r.Bottom});
  if (cadre.Droite) c.FillRect({r.Right - e, r.Top, r.Right, r.Bottom});
  if (cadre.Bas) c.FillRect({r.Left, r.Bottom - e, r.Right, r.Bottom});
  c.Brush.Color = avant;
}

// A dossier row: one band of the category's colour across every column but the web one: the
// add-element mark (with the right to change dossiers), the category picture (when the dossier
// has elements), the title in bold, the context after it, the category's name and the detail mark
// on the right.
void TFicheAffichageInfosEleveDossier::PeindreLigneDossier(TCanvas& c, const std::string& colonne, uint32_t position,
                                                          const TRect& r) {
  // Called for each cell from the name to the comment, it lays the row out in the coordinates of
  // the whole band, so the title and the context run across the column borders instead of being
  // cut at each. With 2 fixed rows, position 1 is list row 2.
  const TLigneDossierEleve& l = Lignes[position - 1];
  const int32_t col = IndiceColonne(colonne);
  const int32_t row = int32_t(position) + ListeDossierEleve->FixedRows() - 1;
  const TRect bande = EtendueCellules(*ListeDossierEleve, col, row, r, 0, int32_t(kColonneCommentaire), row, row);
  AbscisseTitreDossier = bande.Left + kXTitreDossier;
  PeindreSurEtendue(c, r, bande, [&](const TRect& e) {
    c.Brush.Color = l.CouleurCategorie;
    c.FillRect(e);
    const int32_t yImage = (e.Top + e.Bottom - kCoteImage) / 2;
    if (DroitModification)
      DessinerImageFenetrePrincipale(c, e.Left + kXAjoutElement, yImage, TImageFenetrePrincipale::AjoutElement);
    const int32_t image = DonnerImageCategorieDossier(l);
    // ImagesCategorie has four entries, hence the test on the category. A dossier without elements
    // leaves the place of the picture empty, so the titles stay aligned.
    if (image >= 0 && l.Categorie < 4) ImagesCategorie[l.Categorie]->Draw(c, e.Left + kXImageCategorie, yImage, image);
    // From here the band is laid out from the right: the detail mark, the category's name before
    // it, then what is left for title and context.
    const int32_t xDetail = e.Right - kCoteImage - 3;
    DessinerImageFenetrePrincipale(c, xDetail, yImage, TImageFenetrePrincipale::Detail);
    c.Font.Color = clWhite;
    const int32_t taille = c.Font.Size();
    c.Font.SetSize(7);
    c.Font.Style = 0;
    const std::string categorie = LibelleCategorieDossier(l.Categorie);
    const int32_t largeurCategorie = c.TextWidth(categorie) + 10;
    TRect zoneCategorie{xDetail - largeurCategorie, e.Top, xDetail - 5, e.Bottom - 3};
    c.DrawText(categorie, zoneCategorie, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The normal size and the bold style must be back before the title is measured below, or the
    // context would start at the wrong place.
    c.Font.SetSize(taille);
    c.Font.Style = fsBold;
    const std::string titre = TexteBaseVersEcran(l.Titre.Lire());
    // In a narrow band the category's name can reach over the start of the title; the maximum then
    // gives a zone of width 0, not a negative one.
    TRect zoneTitre{e.Left + kXTitreDossier, e.Top, std::max(e.Left + kXTitreDossier, zoneCategorie.Left), e.Bottom};
    c.DrawText(titre, zoneTitre, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    const int32_t finTitre = zoneTitre.Left + c.TextWidth(titre) + 10;
    c.Font.Style = 0;
    // The context needs room after the title and its 10-pixel gap; a title that fills the zone is
    // cut with dots and the context is left out.
    if (!l.Contexte.EstVide() && finTitre < zoneTitre.Right) {
      TRect zoneContexte{finTitre, e.Top, zoneTitre.Right, e.Bottom};
      c.DrawText(TexteBaseVersEcran(l.Contexte.Lire()), zoneContexte, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }, true);
}

void TFicheAffichageInfosEleveDossier::PanelInfosEleveDossierResize() {
  if (!FicheDossierEleveAffichee) return;
  Retailler();
}

// A double click on a dossier row expands or collapses it. The row is the one under the mouse: a
// cell edited by the same double click may have rebuilt the list and moved the current row.
void TFicheAffichageInfosEleveDossier::ListeDossierEleveDblClick() {
  const TPoint p = ListeDossierEleve->ScreenToClient(Screen().CursorPos());
  int32_t col = -1, row = -1;
  ListeDossierEleve->DonnerCelluleSouris(p.X, p.Y, col, row);
  // Position 1 is the first row under the fixed ones. The title row and the creation row give 0 or
  // less and are ignored, as are element rows.
  const int32_t position = row - ListeDossierEleve->FixedRows() + 1;
  if (position < 1 || size_t(position) > Lignes.size() || !Lignes[size_t(position) - 1].EstLigneDossier) return;
  InverserDeploiement(Lignes[size_t(position) - 1].NumeroDossier);
}

// Expands or collapses `dossier`'s row; the list is refilled when it changed.
void TFicheAffichageInfosEleveDossier::InverserDeploiement(uint32_t dossier) {
  // The state is changed in the row table, not in Lignes, which is only a copy of it; returning
  // true stops the walk at the dossier's own row. The list is left alone when the dossier is not
  // found or InverserDeploiementLigneDossier answers false.
  bool inverse = false;
  ParcourirLignesDossierEleve([&] {
    const TLigneDossierEleve& l = LigneDossierEleveCourante();
    if (l.EstLigneDossier && l.NumeroDossier == dossier) {
      inverse = InverserDeploiementLigneDossier();
      return true;
    }
    return false;
  });
  if (inverse) ActualiserListe();
}

// The creation row opens the dossier form for the selected students, the date within the displayed
// window; the list is refilled when the form was validated. No row is created in place.
bool TFicheAffichageInfosEleveDossier::ListeDossierEleveSurRequeteCreation(TLumCustomAbstractList*, TListCoord) {
  // The form gets a sorted copy, so Eleves keeps the order of the selection. A new dossier reaches
  // the list through the refill.
  if (!DroitModification || Eleves.empty()) return false;
  std::vector<uint32_t> eleves = Eleves;
  std::sort(eleves.begin(), eleves.end());
  if (OuvrirFicheCreationDossier(eleves, 0, DebutPeriodeAffichee, FinPeriodeAffichee) == 1) ActualiserListe();
  return false;
}

// The first selected row's dossier is highlighted when that row is the dossier's own.
void TFicheAffichageInfosEleveDossier::ListeDossierEleveSurSelection(TLumCustomAbstractList*) {
  // Selecting an element row, or nothing, clears the highlight. The list is repainted only when
  // the highlighted dossier changed, since the colour of its frame is what depends on it.
  const int32_t position = ListeDossierEleve->DonnerLigneSelectionnee(1);
  const uint32_t avant = DossierSurligne;
  DossierSurligne = 0;
  if (position >= 1 && size_t(position) <= Lignes.size() && Lignes[size_t(position) - 1].EstLigneDossier)
    DossierSurligne = Lignes[size_t(position) - 1].NumeroDossier;
  if (DossierSurligne != avant) ListeDossierEleve->InvaliderListe();
}

// ---------------------------------------------------------------- the user's actions on the list

TZoneLigneDossier TFicheAffichageInfosEleveDossier::DonnerZone(int32_t x, int32_t y, uint32_t& position) const {
  // `position` is set for a row of Lignes even when the answer is Aucune: the callers need it for
  // the publication column and for the hints of element rows. It stays 0 over the fixed rows.
  position = 0;
  const TLumStringList& l = *ListeDossierEleve;
  int32_t col = -1, row = -1;
  l.DonnerCelluleSouris(x, y, col, row);
  const int32_t p = row - l.FixedRows() + 1;
  if (col < 0 || p < 1 || size_t(p) > Lignes.size()) return TZoneLigneDossier::Aucune;
  position = uint32_t(p);
  const TLigneDossierEleve& ligne = Lignes[size_t(p) - 1];
  if (!ligne.EstLigneDossier) return TZoneLigneDossier::Aucune;
  TFaitsZoneLigneDossier f;
  f.X = x;
  f.LargeurListe = l.Width();
  f.Droit = DroitModification;
  f.AvecElements = ligne.AvecElements != 0;
  if (col == int32_t(kColonneCommentaire)) {
    const TRect r = l.DonnerRectCellule(col, row);
    // The mark is drawn at the end of the band's last column, so it is looked for only there. The
    // test starts 2 pixels before the picture, which PeindreLigneDossier puts 3 pixels from the
    // edge.
    f.SurMarqueDetail = x >= r.Right - kCoteImage - 5;
  }
  return DonnerZoneLigneDossier(f);
}

void TFicheAffichageInfosEleveDossier::OuvrirDossierLigne(uint32_t position) {
  if (position < 1 || position > Lignes.size()) return;
  // A copy, since ActualiserListe below empties Lignes. The student is taken from the dossier's
  // record because several may be selected; a dossier that no longer exists opens nothing.
  const TLigneDossierEleve ligne = Lignes[position - 1];
  uint32_t eleve = 0;
  if (EstDossier(ligne.NumeroDossier)) eleve = CopieArticle<TArticleDossier>(TableDossier(), ligne.NumeroDossier).NumeroEleve;
  if (eleve == 0) return;
  OuvrirFicheCreationDossier({eleve}, ligne.NumeroDossier, DebutPeriodeAffichee, FinPeriodeAffichee);
  ActualiserListe();
}

// The zones of a dossier row: the add-element mark, the expansion picture, the detail mark; the
// publication cell of any row publishes or withdraws it (with the right).
void TFicheAffichageInfosEleveDossier::ListeDossierEleveMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                                int32_t Y) {
  if (Button != mbLeft) return;
  int32_t col = -1, row = -1;
  ListeDossierEleve->DonnerCelluleSouris(X, Y, col, row);
  uint32_t position = 0;
  // The call is needed first for the position, but the publication column is tested before the
  // zone is used: the strip that opens a dossier is measured from the list's right edge and can
  // reach into that column.
  const TZoneLigneDossier zone = DonnerZone(X, Y, position);
  if (position == 0) return;
  if (col == int32_t(kColonneWeb)) {
    if (!DroitModification) return;
    const std::string echec = InverserPublicationLigneDossier(Lignes[position - 1]);
    // The list is refilled before the message, so it shows the stored state behind the message box
    // whether or not the order succeeded.
    ActualiserListe();
    if (!echec.empty()) AfficherMessage(true, TexteEcranVersBase(echec), "", kmInformation, bmOk);
    return;
  }
  switch (zone) {
    case TZoneLigneDossier::Deploiement:
      InverserDeploiement(Lignes[position - 1].NumeroDossier);
      break;
    case TZoneLigneDossier::Modification:
    case TZoneLigneDossier::Detail:
      OuvrirDossierLigne(position);
      break;
    case TZoneLigneDossier::AjoutElement: {
      // AfficherPopUp takes screen coordinates; the menu opens 3 pixels to the right of the
      // pointer.
      const TPoint ecran = ListeDossierEleve->ClientToScreen({X + 3, Y});
      AfficherPopUp(position, ecran.X, ecran.Y);
      break;
    }
    case TZoneLigneDossier::Aucune:
      break;
  }
}

// The hint of the zone under the cursor, with the hand over the marks.
void TFicheAffichageInfosEleveDossier::ListeDossierEleveMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  uint32_t position = 0;
  const TZoneLigneDossier zone = DonnerZone(X, Y, position);
  TLumStringList& l = *ListeDossierEleve;
  if (position != 0 && !Lignes[position - 1].EstLigneDossier) {
    // An element row: a cell's whole text when the column cuts it.
    l.Cursor = crDefault;
    l.ShowHint = true;
    // The callback counts columns and rows from 1, while kColonnes and Lignes count from 0. The
    // hint is cleared first so that a place outside the rows does not keep the text of the last
    // cell.
    AfficherBulleCelluleTronqueeParMethode(&l, X, Y, [&](int32_t colonne, int32_t ligne, std::string& nom) {
      l.Hint.clear();
      if (ligne < 1 || size_t(ligne) > Lignes.size() || colonne < 1 || colonne > int32_t(kNombreColonnes)) return;
      nom = kColonnes[colonne - 1].Nom;
      l.Hint = TexteBulleElement(Lignes[size_t(ligne) - 1], size_t(colonne - 1));
    });
    return;
  }
  // Reached for dossier rows and outside the rows, where the zone is Aucune and the hint goes off.
  // The hand shows over the add mark and the folder; the zones that open the dossier keep the
  // arrow.
  l.Hint = DonnerBulleZoneLigneDossier(zone);
  l.ShowHint = !l.Hint.empty();
  l.Cursor = zone == TZoneLigneDossier::AjoutElement || zone == TZoneLigneDossier::Deploiement ? crHandPoint : crDefault;
}

std::string TFicheAffichageInfosEleveDossier::ListeDossierEleveSurAccederInfoFantome(TLumCustomAbstractList*, int32_t,
                                                                                    int32_t ARow) {
  // Puts the word for a dossier or an element before the row's title or name; the fixed rows give
  // an empty text.
  const int32_t p = ARow - ListeDossierEleve->FixedRows() + 1;
  if (p < 1 || size_t(p) > Lignes.size()) return {};
  const TLigneDossierEleve& l = Lignes[size_t(p) - 1];
  return l.EstLigneDossier
             ? TexteDossier("EcnAffInfosEleveDossierDossier", "Dossier") + " " + TexteBaseVersEcran(l.Titre.Lire())
             : TexteDossier("EcnAffInfosEleveDossierElementDossier", "El\xE9ment") + " " + TexteBaseVersEcran(l.NomElement.Lire());
}

namespace {
// The communication an element row files; 0 on any other row.
uint32_t CommunicationDeLigne(const TLigneDossierEleve& ligne) {
  // 0 also covers a link that is gone, a closed communication table and a deleted communication,
  // so the caller has one value to test before copying the record.
  if (ligne.EstLigneDossier || ligne.GenreElement != GED_Communication) return 0;
  const uint32_t communication = ElementDeLigne(ligne);
  return TableCommunication().Xi() != nullptr && TableCommunication().Existe(communication) ? communication : 0;
}

// The guardian text of a communication of `eleve`: typed over the cell when the student has no
// guardian record or "Autre" is chosen, otherwise the chosen person's civility and names.
bool SaisirInterlocuteurCommunication(TLumStringList* liste, int32_t col, int32_t row, uint32_t eleve,
                                      std::string& texte) {
  bool choixPersonne = false;
  int32_t personne = 0;
  TableEleve().SurReference(eleve, [&] {
    if (DonnerResponsableEleve(eleve) == 0) return true;
    choixPersonne = true;
    personne = ChoisirResponsableEleve(liste) ? DonnerLigneChoisieSecondeSelection() : -1;
    return true;
  });
  if (choixPersonne && personne <= 0) return false;
  if (choixPersonne && personne > 1) {
    std::string nom;
    // The comma makes the lambda answer true whatever the name call returns. The name is then cut
    // to 80 characters, the same limit as the typed entry.
    TableEleve().SurReference(eleve, [&] { return DonnerCivilitePrenomNomResponsableEleve(personne - 1, nom), true; });
    texte = nom.substr(0, 80);
    return true;
  }
  TypeToucheDeValidation touche = tvAucune;
  return SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, 80, true, false, nullptr, touche, texte) &&
         (EtatSaisie & esAnnule) == 0;
}
}  // namespace

void TFicheAffichageInfosEleveDossier::ListeDossierEleveEditerCellule(TLumStringList* liste, int32_t col, int32_t row,
                                                                      TypeToucheDeValidation&, bool& continuer) {
  // Only the cells of a communication are edited. The record is copied, one field of the copy is
  // changed, and the copy is written back whole at the end; a cancelled entry returns before the
  // write, so changes made to the copy are dropped.
  continuer = false;
  const int32_t p = row - liste->FixedRows() + 1;
  if (!DroitModification || p < 1 || size_t(p) > Lignes.size()) return;
  const TLigneDossierEleve ligne = Lignes[size_t(p) - 1];
  const uint32_t communication = CommunicationDeLigne(ligne);
  if (communication == 0) return;
  TArticleCommunication c = CopieArticle<TArticleCommunication>(TableCommunication(), communication);
  TypeToucheDeValidation touche = tvAucune;
  bool valide = false;
  switch (col) {
    case 1: {  // "ColDate"
      // The day changes; the hour of the contact stays.
      TDateTime date = std::floor(c.Date);
      valide = SaisirDateDansRect(liste, liste->DonnerRectCellule(col, row), true, 0, 0, true, nullptr, touche, date) &&
               (EtatSaisie & esAnnule) == 0;
      // A date is a whole day plus a fraction for the hour: 45000.60 with day 45003 chosen becomes
      // 45003.60.
      c.Date = std::floor(date) + (c.Date - std::floor(c.Date));
      break;
    }
    case 2:  // "ColRespAdm"
      // A confirmed choice without a person counts as cancelled, so Agent is not overwritten with
      // 0.
      valide = ChoisirPersonnel(liste) && DonnerNumeroChoisi() != 0;
      if (valide) c.Agent = DonnerNumeroChoisi();
      break;
    case 3: {  // "ColRespEleve"
      std::string texte = ligne.RespEleve.Lire();
      valide = SaisirInterlocuteurCommunication(liste, col, row, c.Eleve, texte);
      c.Interlocuteur.Ecrire(texte.substr(0, 80));
      break;
    }
    case int32_t(kColonneCommentaire): {
      std::string texte = ligne.CommentaireElement.Lire();
      valide = SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, 50, true, false, nullptr, touche, texte) &&
               (EtatSaisie & esAnnule) == 0;
      c.Commentaire.Ecrire(texte.substr(0, 50));
      break;
    }
    // The name and the publication state have no entry here; the second is toggled in
    // ListeDossierEleveMouseUp.
    default:
      return;
  }
  if (!valide) return;
  // LireCommunication goes first, and when it fails the write is not tried; both failures give the
  // same generic message. The list is refilled either way.
  if (!LireCommunication(communication) || !ModifierCommunication(c))
    AfficherMessage(true, TexteEcranVersBase(TexteEchec(nullptr)), "", kmInformation, bmOk);
  ActualiserListe();
}

// The creation menu: one item per kind the students have and the dialog adds, each drawn with
// its kind's colour on the left.
void TFicheAffichageInfosEleveDossier::AfficherPopUp(uint32_t position, int32_t X, int32_t Y) {
  if (PopUpCreationElement == nullptr || position < 1 || position > Lignes.size()) return;
  // The click on an item comes later and carries only the kind, so the dossier is kept here for
  // ClickerPopUpCreationElement.
  DossierPopUp = Lignes[position - 1].NumeroDossier;
  TMenuItem* racine = PopUpCreationElement->Items();
  // The menu is rebuilt at each opening, because the counts behind it can change. A kind appears
  // when DonnerGenresMenuCreationElement returns it and EstGenreElementAjoutable accepts it.
  racine->Clear();
  for (uint8_t genre : DonnerGenresMenuCreationElement(NombresElementsDossier)) {
    if (!EstGenreElementAjoutable(genre)) continue;
    auto* item = new TMenuItem(PopUpCreationElement);
    // The communication's caption keeps eleven leading spaces (the menu measures its width on the
    // captions); the painter draws the kind's own text.
    item->Caption = (genre == GED_Communication ? std::string(11, ' ') : std::string()) + TexteMenuCreationElement(genre);
    item->Tag = genre;
    item->OnClick = [this](TComponent* s) { ClickerPopUpCreationElement(s); };
    item->OnDrawItem = [genre](TComponent*, TCanvas& c, TRect r, bool) {
      // The kind's swatch up to x 20, then the item's text.
      const TColor avant = c.Brush.Color;
      c.Brush.Color = DonnerCouleurGenreElement(genre);
      c.FillRect({r.Left + 1, r.Top - 1, 20, r.Bottom + 1});
      c.Brush.Color = avant;
      c.Pen.Color = clBlack;
      TRect texte{20, r.Top, r.Right, r.Bottom};
      // A clear brush keeps the text from painting a box over the menu's background; the brush is
      // solid again afterwards.
      c.Brush.Style = bsClear;
      DessinerTexteDansRect(c, texte, "  " + TexteMenuCreationElement(genre), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      c.Brush.Style = bsSolid;
    };
    racine->Add(item);
  }
  PopUpCreationElement->Popup(X, Y);
}

void TFicheAffichageInfosEleveDossier::ClickerPopUpCreationElement(TComponent* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (item == nullptr || DossierPopUp == 0) return;
  const uint8_t genre = uint8_t(item->Tag);
  OuvrirAjoutElementsDossier(genre, DossierPopUp, TitreCreationElement(genre), 2);
}

void TFicheAffichageInfosEleveDossier::OuvrirAjoutElementsDossier(uint8_t Genre, uint32_t Dossier, const std::string& Titre,
                                                                 uint8_t Mode) {
  // Mode 2 adds to `Dossier` and so takes the one student it belongs to, even when several are
  // selected; a dossier deleted meanwhile ends the call. Other modes work on a sorted copy of the
  // selection: the count panels come here with mode 0 and no dossier. Only an answer of 1 refills
  // the list.
  std::vector<uint32_t> eleves;
  if (Mode == 2) {
    if (!EstDossier(Dossier)) return;
    eleves.push_back(CopieArticle<TArticleDossier>(TableDossier(), Dossier).NumeroEleve);
  } else {
    eleves = Eleves;
    std::sort(eleves.begin(), eleves.end());
  }
  if (ChoisirElementsDossier(Titre, Genre, eleves, Mode, Dossier) == 1) ActualiserListe();
}

// A recap panel that counts something lists what it counts, read-only.
void TFicheAffichageInfosEleveDossier::PanelsRecapitulatifsClick(TComponent* Sender) {
  // The panel's Tag is its element kind. The range test protects the array read below, and a count
  // of 0 ignores the click, in line with the plain cursor AfficherRecapitulatifs gives such a
  // panel.
  auto* panneau = dynamic_cast<TControl*>(Sender);
  if (panneau == nullptr || panneau->Tag < 0 || panneau->Tag > 5) return;
  const uint8_t genre = uint8_t(panneau->Tag);
  if (NombresElementsDossier[genre] == 0 || !EstGenreElementConsultable(genre)) return;
  OuvrirAjoutElementsDossier(genre, 0, TitreRecapitulatifElement(genre), 0);
}

// The extraction window rebuilds the list itself when an action was applied.
void TFicheAffichageInfosEleveDossier::BtnExtractionClick(TComponent*) { OuvrirExtractionDossier(); }

void TFicheAffichageInfosEleveDossier::BtnDetailMatieresClick(TComponent*) {
  // The window is about one student: with none or several selected it gets 0, which shows "?" for
  // the name and no event.
  OuvrirAbsRetEleve(Eleves.size() == 1 ? Eleves[0] : 0);
}

// The reasons window, then the page again (the reasons' names and colours may have changed).
void TFicheAffichageInfosEleveDossier::BtnOutilsClick(TComponent*) {
  OuvrirMotifsDossier();
  AfficherDossiers();
}

// Removal: always granted here; the question and what it does follow the current row's kind.
bool TFicheAffichageInfosEleveDossier::ListeDossierEleveSurRequeteSuppression(TLumCustomAbstractList*, TListCoord) {
  // The right to change dossiers is the only condition here; what happens to the row is settled
  // later, by the question ListeDossierEleveSurSuppression asks.
  return DroitModification;
}

void TFicheAffichageInfosEleveDossier::ListeDossierEleveSurSuppression(TLumCustomAbstractList*) {
  const int32_t p = ListeDossierEleve->Courant().Y - ListeDossierEleve->FixedRows() + 1;
  if (!DroitModification || p < 1 || size_t(p) > Lignes.size()) return;
  // Copied so that the question and the order work on the same row even if Lignes is refilled
  // while the message box waits.
  const TLigneDossierEleve ligne = Lignes[size_t(p) - 1];
  TFaitsSuppressionLigneDossier f;
  f.EstLigneDossier = ligne.EstLigneDossier != 0;
  f.Titre = TexteBaseVersEcran(ligne.Titre.Lire());
  f.NomElement = TexteBaseVersEcran(ligne.NomElement.Lire());
  f.GenreElement = ligne.GenreElement;
  // Gathers the facts the question depends on. For a dossier they are its sanction and the number
  // of punishments tied to it; for a punishment, its kind and whether its reason demands a
  // dossier.
  if (f.EstLigneDossier) {
    if (EstDossier(ligne.NumeroDossier))
      TableDossier().SurReference(ligne.NumeroDossier, [&] { return f.DossierAvecSanction = DossierCourantContientSanction(); });
    f.PunitionsNecessitantDossier = CompterPunitionsNecessitantDossier(ligne.NumeroDossier);
  } else if (ligne.GenreElement == GED_Punition) {
    const uint32_t punition = ElementDeLigne(ligne);
    if (EstPunitionValide(punition)) {
      const TArticlePunition a = CopiePunition(punition);
      // 4 lies outside the four named kinds, so a punishment without a nature is called by the
      // element's name in the question.
      f.GenrePunition = a.NumeroNaturePunition != 0 ? DonnerGenreNaturePunition(a.NumeroNaturePunition) : 4;
      f.PunitionNecessitantDossier = DonnerDossierAutomatiqueObjetDossier(a.NumeroObjetDossier);
    }
  }
  const TSuppressionLigneDossier s = DonnerSuppressionLigneDossier(f);
  if (AfficherMessage(true, TexteEcranVersBase(s.Question), "", kmConfirmation, 1 | 2) == reponseOui) {
    const std::string echec = ExecuterSuppressionLigneDossier(ligne, s.Action);
    if (!echec.empty()) AfficherMessage(true, TexteEcranVersBase(echec), "", kmInformation, bmOk);
  }
  // The page is rebuilt even after a no or a failure, so that the rows match the records again.
  AfficherDossiersEleve();
}

void TFicheAffichageInfosEleveDossier::DefinirPeriodeAffichee() {
  // The dossier form, the row table and the class recap take their dates from these two members,
  // so this must run before the rows or the recap are loaded. Lists 3 and 4 follow the selected
  // period, the others the school year.
  if (GenreListeAnnexe == 3 || GenreListeAnnexe == 4) {
    TDescriptionPeriode periode;
    DonnerDatesPeriodeSelectionnee(periode);
    DebutPeriodeAffichee = periode.Debut;
    FinPeriodeAffichee = periode.Fin;
  } else {
    DebutPeriodeAffichee = DonnerDebutAnneeScolaireClasses();
    FinPeriodeAffichee = DonnerFinAnneeScolaireClasses();
  }
}

std::string TFicheAffichageInfosEleveDossier::DonnerTitreListe() const {
  // The label is fetched only for period kinds 2 and 3, the two whose title prints it. Extraction
  // criteria count as active once their start date is above 0.
  TFaitsTitreListeDossier f;
  f.GenreListe = GenreListeAnnexe;
  f.GenrePeriode = SelectionPeriodeEcrans().Genre;
  if (f.GenrePeriode == 2 || f.GenrePeriode == 3) {
    std::string libelle;
    DonnerLibellePeriodeSelectionnee(libelle);
    f.LibellePeriode = TexteBaseVersEcran(libelle);
  }
  f.SelonCriteres = CriteresExtractionDossier.Debut > 0;
  return DonnerTitreListeDossier(f);
}

void TFicheAffichageInfosEleveDossier::AfficherDossiers() {
  // Rebuilds the page from the side lists' selection: the facts, the title, what is visible, then
  // the rows or the class recap. The layout comes last, because the column widths depend on
  // whether the rows overflow the list.
  Eleves = SelectionAnnexe(5);
  const std::vector<uint32_t> classes = SelectionAnnexe(3);
  TFaitsDossierEleve f;
  f.ListeClasses = GenreListeAnnexe == 3;
  f.Classes = int32_t(classes.size());
  f.Eleves = int32_t(Eleves.size());
  // A name is looked up only for a single class or student, as the titles for several give their
  // number.
  if (classes.size() == 1) f.NomClasse = DonnerNomClasseDeReference(classes[0]);
  if (Eleves.size() == 1) {
    TableEleve().SurReference(Eleves[0], [&] {
      f.NomEleve = DonnerNomEleve(3);
      f.EleveSansInformation = EstEleveSansInformation();
      return true;
    });
  }
  Titre = DeciderTitreDossierEleve(f);
  // The per-subject recap window, when it shows, follows the page's student.
  ActualiserRecapitulatifVieScolaireEleve(Eleves.size() == 1 ? Eleves[0] : 0);
  ModeClasse = Titre.ModeClasse;
  PanelTitreEleveDossier->SetCaption(TexteBaseVersEcran(Titre.Texte));
  PanelTitreEleveDossier->ChangeFont([this](TFont& p) {
    p.Color = Titre.Couleur == TCouleurTitreDossier::Rouge  ? clRed
              : Titre.Couleur == TCouleurTitreDossier::Bleu ? kCouleurTitreBleu
                                                            : clBlack;
  });
  PanelRecapitulatif->SetVisible(Titre.RecapitulatifsVisibles);
  GBListe->SetVisible(!ModeClasse);
  PanelRecapitulatifClasse->SetVisible(ModeClasse);
  // Selection and highlight belong to the rows about to be replaced; left in place, the selection
  // could fall on other dossiers.
  ListeDossierEleve->ViderSelection();
  DossierSurligne = 0;
  if (ModeClasse) {
    // The selected classes' dossiers, grouped by the class recap.
    DefinirPeriodeAffichee();
    TitreListe->SetCaption(DonnerTitreListe());
    ExecuterMethodeAvecPatience(TexteCleVersEcran("KorConstTraitementEnCours", "Traitement en cours..."),
                                [&] { CalculerRecapitulatifClasse(classes); });
    // The recap panel is created on first use, after its nodes are loaded. Its level 4 equals the
    // one CalculerRecapitulatifClasse takes before the panel exists; the two must stay equal, or
    // the nodes would first be loaded for another level than the panel shows.
    if (RecapitulatifClasse == nullptr) {
      RecapitulatifClasse = new TPanelRecapitulatifElevesClasse(this, grcDossiers);
      RecapitulatifClasse->SetParent(PanelRecapitulatifClasse);
      RecapitulatifClasse->NiveauDeploiement = 4;
    }
    RecapitulatifClasse->Actualiser();
    RecapitulatifClasse->DefinirTitre(TitreListe->Caption());
    // The dossier list is hidden in class mode, so Lignes is emptied and the count panels are
    // refreshed here; in the other branch ActualiserListe takes care of both.
    Lignes.clear();
    AfficherRecapitulatifs();
  } else {
    ActualiserListe();
  }
  Retailler();
}

// The class recap's nodes of the selected classes' dossiers over the displayed window, at the
// deployment level the panel shows (4 before it exists).
void TFicheAffichageInfosEleveDossier::CalculerRecapitulatifClasse(const std::vector<uint32_t>& classes) {
  // The loading call below has no parameter for the classes, so they are put in SelectionCourante
  // before it. Each recap kind gets the same deployment level.
  SelectionCourante().Classes = classes;
  const int32_t niveau = RecapitulatifClasse != nullptr ? RecapitulatifClasse->NiveauDeploiement : 4;
  std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF> deploiements{};
  deploiements.fill(niveau);
  ChargerRecapitulatifElevesClasse(1, deploiements, DebutPeriodeAffichee, FinPeriodeAffichee);
}

void TFicheAffichageInfosEleveDossier::ActualiserListe() {
  // The steps depend on each other: the period, the row table, its copy Lignes, the options and
  // fixed rows, the row count, and only then the heights, which are set row by row.
  // RemplirTableLignesDossierEleve is passed the period's end before its start.
  DefinirPeriodeAffichee();
  RemplirTableLignesDossierEleve(Eleves, FinPeriodeAffichee, DebutPeriodeAffichee);
  Lignes.clear();
  ParcourirLignesDossierEleve([&] {
    Lignes.push_back(LigneDossierEleveCourante());
    return false;
  });
  // With the right and a student, a creation row under the title row.
  TLumStringList& l = *ListeDossierEleve;
  const bool creation = DroitModification && !Eleves.empty();
  // The creation row counts as a fixed row: with it the first dossier is list row 2, without it
  // row 1, which is why positions are computed through FixedRows(). Without the right or a student
  // the list also loses multiple selection, removal and editing.
  l.SetLumOptions(creation ? TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification) : TLumOptions(0));
  l.SetFixedRows(creation ? 2 : 1);
  // gestion_ must count the new rows before ActualiserLignesTexte takes the list's rows from it.
  gestion_->CompterLignes();
  ActualiserLignesTexte(l, *gestion_);
  AppliquerHauteursLignes();
  l.InvaliderListe();
  CalculerRecapitulatifElevesSelectionnes(Eleves);
  AfficherRecapitulatifs();
}

// Dossier rows 26 pixels high, the others the list's default height.
void TFicheAffichageInfosEleveDossier::AppliquerHauteursLignes() {
  TLumStringList& l = *ListeDossierEleve;
  const int32_t fixes = l.FixedRows();
  // The fixed rows are set too: when the creation row comes or goes, a list row that held a
  // dossier can become a fixed one and would keep its 26 pixels.
  for (int32_t r = 0; r < fixes; ++r) l.DefinirHauteurLigne(r, l.DefaultRowHeight());
  for (size_t i = 0; i < Lignes.size(); ++i)
    l.DefinirHauteurLigne(fixes + int32_t(i), Lignes[i].EstLigneDossier ? kHauteurLigneDossier : l.DefaultRowHeight());
}

void TFicheAffichageInfosEleveDossier::AfficherRecapitulatifs() {
  // A panel with something to count takes its kind's colour and the hand, one with 0 the button
  // colour and the arrow; PanelsRecapitulatifsClick makes the same test on the count.
  for (uint8_t genre = 0; genre < 6; ++genre) {
    std::string texte;
    DonnerTexteRecapitulatif(genre, texte);  // UTF-8
    TLumPanel& p = *PanelsRecap[genre];
    p.SetCaption(texte);
    const bool compte = NombresElementsDossier[genre] != 0;
    p.Cursor = compte ? crHandPoint : crDefault;
    p.SetColor(compte ? DonnerCouleurGenreElement(genre) : clBtnFace);
  }
  TitreListe->SetCaption(DonnerTitreListe());
}

void TFicheAffichageInfosEleveDossier::Retailler() {
  // The controls are placed first because the column widths are computed from the list's new
  // client width.
  ReplacerControles(*this);
  TLumStringList& l = *ListeDossierEleve;
  // The size class's font and row height.
  const TPoliceListeDossier police = DonnerPoliceListeDossier(ClasseLargeurFenetre, GrandePoliceEcrans);
  // Font and default height are touched only when the size class or the large-font setting gives
  // new values. The canvas has a font of its own and gets the new one as well, and the heights are
  // applied again so that dossier rows have their 26 pixels.
  if (l.Font().Size() != police.Taille || l.DefaultRowHeight() != police.HauteurLigne) {
    TFont f = l.Font();
    f.SetSize(police.Taille);
    l.SetFont(f);
    l.Canvas().Font = f;
    l.SetDefaultRowHeight(police.HauteurLigne);
    AppliquerHauteursLignes();
  }
  const int32_t ligne = l.ListLineWidth();
  // Adds up the row heights to tell whether the list overflows, in which case the comment column
  // leaves room for the scroll bar: 21 rows of 19 pixels with 1-pixel lines make 2 + 21 * 20 =
  // 422, too much for a list 400 pixels high.
  int32_t hauteurLignes = 2;
  for (int32_t r = 0; r < l.RowCount(); ++r) hauteurLignes += l.DonnerHauteurLigne(r) + ligne;
  const std::vector<int32_t> largeurs = DonnerLargeursColonnesDossier(
      ClasseLargeurFenetre, l.ClientWidth(), ligne, hauteurLignes > l.Height(), GetSystemMetrics(SM_CYVSCROLL));
  for (size_t i = 0; i < kNombreColonnes; ++i) l.DefinirLargeurColonneParNom(kColonnes[i].Nom, largeurs[i]);
  if (RecapitulatifClasse != nullptr) RecapitulatifClasse->Retailler();
}

// ---------------------------------------------------------------- activation

void AfficherFicheDossierEleve(TWinControl* Panneau) {
  // A second call while the page shows does nothing, so the panel is docked once. It is hidden
  // during the move, and the content is loaded last, when the panel has its place in the host
  // window.
  if (FicheDossierEleveAffichee || Panneau == nullptr) return;
  FicheDossierEleveAffichee = true;
  CreerFicheMemorisee(FicheAffichageInfosEleveDossier);
  TFicheAffichageInfosEleveDossier& f = *FicheAffichageInfosEleveDossier;
  f.PanelInfosEleveDossier->Hide();
  DockerEmpile(f, *f.PanelInfosEleveDossier, *Panneau, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f.PanelInfosEleveDossier->Show();
  ReplacerControles(f);
  f.AfficherDossiers();
}

void AfficherDossiersEleve() {
  if (!FicheDossierEleveAffichee || FicheAffichageInfosEleveDossier == nullptr) return;
  FicheAffichageInfosEleveDossier->AfficherDossiers();
}

void MasquerFicheDossierEleve() {
  // Undoes AfficherFicheDossierEleve. The class recap is deleted before its node table is
  // released, and the panel goes back to its own form before the form is freed, so the host window
  // does not keep a panel that belongs to a freed form. The flag falls last.
  if (!FicheDossierEleveAffichee) return;
  TFicheAffichageInfosEleveDossier* f = FicheAffichageInfosEleveDossier;
  if (f != nullptr) {
    f->PanelInfosEleveDossier->Hide();
    delete f->RecapitulatifClasse;
    f->RecapitulatifClasse = nullptr;
    LibererTableRecapitulatif(TableRecapitulatifElevesClasse);
    DockerEmpile(*f, *f->PanelInfosEleveDossier, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
    f->PanelInfosEleveDossier->Show();
    f->Lignes.clear();
    DetruireTableLignesDossierEleve();
    LibererFicheMemorisee(FicheAffichageInfosEleveDossier);
  }
  FicheDossierEleveAffichee = false;
}

void InitialiserAffichageInfosEleveDossier() {
  // Only registers the description and the hooks; the form itself is created by the Afficher hook.
  // A refresh hook may therefore run before the form exists, and AfficherDossiersEleve then
  // returns at once.
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveDossier", DescriptionDossierEleve(), GestionnairesDossierEleve());
  TCrochetsEcrans& c = CrochetsEcrans();
  c.PageDossierEleve.Afficher.Installer("EcnAffInfosEleveDossier", AfficherFicheDossierEleve);
  c.PageDossierEleve.Masquer.Installer("EcnAffInfosEleveDossier", MasquerFicheDossierEleve);
  c.PageDossierEleve.Actualiser.Installer("EcnAffInfosEleveDossier", [](bool) { AfficherDossiersEleve(); });
  c.ActualiserDossierEleveSurSelection.Installer("EcnAffInfosEleveDossier", AfficherDossiersEleve);
  // The class recap of the page follows the classes list's selection.
  c.ActualiserRecapitulatifElevesClasse.Installer("EcnAffInfosEleveDossier", [] {
    if (FicheDossierEleveAffichee && FicheAffichageInfosEleveDossier != nullptr &&
        FicheAffichageInfosEleveDossier->ModeClasse)
      AfficherDossiersEleve();
  });
}

}  // namespace korvale
